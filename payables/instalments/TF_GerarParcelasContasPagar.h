#pragma once
// The instalment window of the title detail window: how many instalments, how their due dates
// are set and whether they keep the title's origin or become forecasts; the instalments
// themselves are GeradorParcelas'. Created by the detail window and lives as long as it, keeping
// what the user chose between uses but what each opening sets again.

#include "forms/dialogs/TFilter.h"

#include <QDate>
#include <QVariant>

class QLabel;

namespace widgets {
class Edit;
class ExDateEdit;
class RadioGroup;
class SpeedButton;
}

class TF_GerarParcelasContasPagar : public TFilter
{
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget *owner = nullptr);
    ~TF_GerarParcelasContasPagar() override;

    widgets::Edit *edtParcelas, *edtPrazo, *edtDiaFixo, *edtEmpresaLocal;
    widgets::RadioGroup *rdgModoData, *rdgOrigem;
    widgets::ExDateEdit *edtDataBase, *edtEmissao;
    widgets::SpeedButton *btnLocal;
    QWidget *pnlPrevisao;
    QLabel *lblNomeLocal, *lblValorParcela;

    qint64 v_new_sequencial = 0;                            // the last instalment written; 0 when none

    // The title split, as the detail window opens the window for it.
    struct Titulo
    {
        qint64 chave = 0;
        double valor = 0;
        QDate vencimentoOriginal;
        QVariant empresaLocal;
        QString nomeLocal;
        QDate emissao;
        bool conferirRateio = true;                         // the apportionment is checked before each instalment
    };
    void abre(const Titulo &titulo);

    void FormShow();
    void onModoDataClick();
    void onOrigemClick();
    void onParcelasExit();
    void onLocalExit();
    void btnLocalClick();
    void B_OKClick();

private:
    Titulo m_titulo;
};

extern TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar;
