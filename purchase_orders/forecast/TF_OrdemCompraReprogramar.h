#pragma once
// Moves one order to a new slaughter and embarkation date; its payment forms fall due as many
// days after the new slaughter date as before, and with the daily purchase budget in use the
// budget of every old and new due date is recalculated with the move.

#include "forms/dialogs/TF_Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/widgets/Edits.h"

#include <QDate>

class QToolButton;

class TF_OrdemCompraReprogramar : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget *owner, qint64 idOrdemCompraGado);

    widgets::ExDateEdit *edtDataAbate, *edtDataEmbarque;
    QToolButton *btnReprogramar;

    db::Query Q_OrdemCompra;
    db::Query Q_Parametro;
    db::Query Q_FormaPagamento;
    db::Query Q_FormaPagamentoOLD;
    db::Query Q_CaixaDisponivel;
    db::Query Q_ExecutaAlteracao;

    void btnReprogramarClick();

private:
    bool datasValidas(const QDate &abate, const QDate &embarque) const;
    bool ordemPodeMover();
    bool caixaSuficiente(const QDate &abate);
    void move(const QDate &abate, const QDate &embarque, bool alcada);
    void ajustaSaldos(const QDate &abate);
    void abreFormasPagamento(const QDate &abate);

    qint64 FIDOrdemCompraGado;
};
