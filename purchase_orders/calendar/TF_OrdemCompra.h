#pragma once
// The purchase-order calendar, the main window of Brelvex (opened by Ex_F_OrdemCompra): the
// orders of one production line by slaughter date, 14 days either side of the chosen date, and
// the starting point of every order action. Its MainTable row is the row of the whole order
// flow: the calendar creates every detail window with contexto(), through which the detail window
// and its companions edit that row; the header rules find the open detail window through
// F_OrdemCompraDetalhe.

#include "forms/browse/TF_EntryGrid5.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/planner/DBPlanner.h"
#include "purchase_orders/order/OrdemCompraCalendario.h"
#include "purchase_orders/order/OrdemCompraContexto.h"
#include "purchase_orders/order/OrdemCompraLista.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <memory>

class TF_OrdemCompraPesquisa;
class OrdemCompraRelatorio;

class TF_OrdemCompra : public TF_EntryGrid5, public OrdemCompraLista
{
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget *owner = nullptr);
    ~TF_OrdemCompra() override;

    // Data the order flow reads through F_OrdemCompra, besides the base's MainTable,
    // DS_MainTable and UPD_MainTable.
    db::Query *Q_Empresa;
    db::DataSource *DS_Linha;
    db::Query *Q_Parametros;
    db::Query *Q_Parametro_Compra;
    db::Query *Q_Permissao;
    OrdemCompraRegras Regras;                               // the header rules bound to MainTable

    // What a detail window of this calendar is created with.
    OrdemCompraContexto contexto();

    // Tool bars, besides the base's buttons.
    widgets::SpeedButton *b_enviar, *btnReprogramar, *btnFecharPrevisao;
    widgets::SpeedButton *btnFechar, *btnCancelar, *btnCalcular, *btnAprovar;
    widgets::ComboBox *cboLinhaProducao;                  // production line over Q_Empresa
    widgets::ExDateEdit *edtDataBase;
    planner::DBPlanner *plnOrdens;
    QLabel *lblTotal;

    void FormShow();
    void B_LocalizaClick();
    void B_NovoClick(QObject *Sender);
    void AtivaBotoes(db::DataSet &query);
    void ReposicionarCalendario();
    void MainTableAfterScroll();
    bool direitoAprovar() const;                            // the approval right read at show time
    QIcon imagem(OrdemCompraCalendario::Imagem imagem) const;

    // State buttons: close or reopen, cancel or undo, approve or undo; the server's part runs on a
    // detail window made for the call, then the selected row takes the new situation.
    void onFecharClick();
    void onCancelarClick();
    void onAprovarClick();
    // The slaughter-forecast closing and the move of an order to another slaughter day.
    void btnFecharPrevisaoClick();
    void btnReprogramarClick();
    // Closing gates and steps of the close button.
    void validaFormaPagamento(qint64 idOrdemCompra) override;
    bool ValidaPlanejamentos() override;
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela() override;
    void fecharOrdemCompraGado() override;
    // The order report on screen, its e-mail to the producer, the approval attachment and the
    // forward-market acceptance PDF, all from the report data of one order.
    void B_PrintClick();
    void b_enviarClick();
    void gerarAnexoParaAprovacao() override;
    void gravaPDFOrdemCompra(qint64 idOrdemCompra) override;
    OrdemCompraRelatorio &relatorio();
    void InsereLog(const QString &tipo, qint64 id) override;

    // The registry consult of the header rules; by default a TF_SEFAZ window owned by this one,
    // which stays until the calendar is destroyed, one per consult.
    std::function<int(const QString &cnpj, const QString &uf, qint64 codigoEmpresa)> &consultaCNPJ() { return Regras.consultaCNPJ; }

private:
    void buildDesign();
    void fillLines();
    void openCompany(db::Query *query);
    void positionCalendar();
    void prepareListing();                                  // company parameters, listing parameters, period
    QDate chosenDate() const;
    void updateTotal();
    int parametroCompra(const char *campo) const;
    void gravaLinha();

    TF_OrdemCompraPesquisa *m_pesquisa = nullptr;
    bool m_utilizaFechamentoPrevisao = false;
    QDate m_mesDaData;                                      // the date whose month the calendar shows
    std::shared_ptr<OrdemCompraRelatorio> m_relatorio;     // made at the first print
};

extern TF_OrdemCompra *F_OrdemCompra;
