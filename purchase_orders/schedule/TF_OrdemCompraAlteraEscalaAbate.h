#pragma once
// "Altera Escala de Abate": the slaughter schedule of one day and production line, opened from
// the order detail window's lots page. The buyer moves a lot earlier or later in the day's
// sequence, adds a lot for the open order at the end of the day, or deletes a lot that has no
// pens allocated. A day already exported to the schedule exporter (schema DODA) is left alone.
// The lots page hands over the order (the detail window's OrdemCompraContexto) and its lot data
// set, whose lot gives the day and which is read again after a delete.
#include "forms/browse/TF_EntryGrid5.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/order/OrdemCompraContexto.h"

#include <QLabel>

// The designed base: a browse window without change and print.
class TCF_AlteraEscalaAbate : public TF_EntryGrid5
{
    Q_OBJECT
public:
    explicit TCF_AlteraEscalaAbate(QWidget *owner = nullptr);
};

class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate
{
    Q_OBJECT
public:
    TF_OrdemCompraAlteraEscalaAbate(QWidget *owner, const OrdemCompraContexto &ordem, db::Query *lotes);
    ~TF_OrdemCompraAlteraEscalaAbate() override;

    db::Query *Q_Empresa, *Q_Total, *Q_Sequencia, *Q_Parametros, *Q_CarcacaPesagem, *Q_Usuario, *Q_DODA;
    widgets::ComboBox *cboLinhaProducao;                   // "Linha Produção"
    widgets::ExDateEdit *edtDataAbate;                       // "Data do Abate"
    QLabel *lblBois, *lblVacas, *lblTotalGado, *lblTotalPrevisto;
    widgets::DBGrid *grdEscala;
    widgets::SpeedButton *btnAdianta;                     // earlier
    widgets::SpeedButton *btnRetarda;                     // later

    void FormShow();
    void B_LocalizaClick();
    void B_NovoClick();
    void B_ExcluiClick();
    void onAdiantaClick();
    void onRetardaClick();
    void AtivaBotoes();
    void DataEscala();
    int UltimaSequencia();
    void Reposiciona_Registro();
    void Grava();

private:
    QVariant linhaEscolhida(const char *campo) const;       // of the line box's row of Q_Empresa
    void abreDoDia(db::Query *q);
    void verificaExportacao();
    void move(const char *procedimento);
    void aplica();

    OrdemCompraContexto m_ordem;
    db::Query *m_lotes;                                     // the detail window's Q_LoteAbate
};

extern TF_OrdemCompraAlteraEscalaAbate *F_OrdemCompraAlteraEscalaAbate;
