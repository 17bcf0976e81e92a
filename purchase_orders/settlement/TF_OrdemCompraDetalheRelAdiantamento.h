#pragma once
// "Relatório de Acerto": the settlement statement of one order for the lots its caller chose,
// previewed or printed in the company's layout. The caller sets the order, the lot filter, the
// single-receipt box and the order's Funrural rate before showing it.

#include "forms/reports/TF_Print_Form5.h"
#include "purchase_orders/settlement/AcertoEmail.h"
#include "purchase_orders/settlement/RelatorioAcerto.h"

class QCheckBox;
class TNumEdit;

class TF_OrdemCompraDetalheRelAdiantamento : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRelAdiantamento(QWidget *owner = nullptr);
    ~TF_OrdemCompraDetalheRelAdiantamento() override;

    double vORDEM_COMPRA = 0;
    double vFILTRA_LOTE_ABATE = 0;
    double vIMPRIME_RECIBO_UNICO = 0;
    double vINFORMA_ADTO = 0;
    double vVALOR_ADIANTAMENTO = 0;
    double vIMPRIME_GRAXARIA = 0;
    double vALIQUOTA_FUNRURAL = 0;                          // in %, the detail window's rate of the order

    TNumEdit *edtValorAdiantamento;
    QCheckBox *ckbInformaValorAdiantamento;
    QCheckBox *ckbImprimirGraxaria;
    QCheckBox *ckbImprimirContasBancarias;
    QCheckBox *chkRomaneioDoAbate;

    RelatorioAcerto &relatorio() { return m_relatorio; }
    AcertoEmail &email() { return m_email; }

    void FormShow();
    void ckbInformaValorAdiantamentoClick();
    void B_VisualizaClick(QObject *Sender);                 // both "Visualiza" and "Imprime"
    void B_EnviaClick();
    // Queues the statement by e-mail to the producer, after asking.
    void EnviarEmail();

private:
    void buildControls();
    RelatorioAcerto::Parametros parametros() const;
    RelatorioAcerto m_relatorio;
    AcertoEmail m_email{m_relatorio};
};

extern TF_OrdemCompraDetalheRelAdiantamento *F_OrdemCompraDetalheRelAdiantamento;
