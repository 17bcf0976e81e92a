#pragma once
// Closes, or reopens, the slaughter-schedule forecast of one production line and one slaughter
// day; opened by the calendar's forecast button, whose caption decides the direction.

#include "forms/dialogs/TF_Single_Form5.h"
#include "platform/widgets/Edits.h"

#include <QDate>

class QToolButton;

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget *owner = nullptr);

    QDate vDataAbate;                                      // the calendar's order day, put in edtDataAbate on show
    qint64 vIdLinhaProducao = 0;

    widgets::ExDateEdit *edtDataAbate;
    QToolButton *btnFechar;                                // caption "&Fechar Previsão Abate" closes, any other reopens

    void FormShow();
    void btnFecharClick();

private:
    bool fechar(const QDate &data);
    bool reabrir(const QDate &data);
    // The package call; it commits by itself.
    bool executa(const QString &procedimento, const QDate &data);
};
