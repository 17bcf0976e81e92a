#pragma once
// The payment forms of a cattle order and its ICMS collection guides, without a window: the
// instalments split the order's value by payment form, title kind, due date and percentage and
// are written one by one as they are posted. The detail window's payment-forms page lends the
// order row, the checks that belong to the calendar and the look-up window through Contexto.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QObject>
#include <functional>

class OrdemCompraFormaPagamento : public QObject
{
    Q_OBJECT
public:
    struct Contexto
    {
        db::DataSet *ordem = nullptr;                       // the calendar's row being edited
        db::DataSet *parametros = nullptr;                  // the company's KELMO_PEC.PARAMETROS row; none: no daily budget
        std::function<bool()> verificaSituacao;             // the calendar's situation check, receipts aside
        std::function<void()> gravaOrdem;                   // saves an order still in insert, back in edit
        std::function<QVariant()> loteAtual;                // id_lote_abate of the lot chosen in the window
        std::function<bool()> atualizandoSituacao;          // the window writes the situation: no checks
        std::function<void()> atualizaParcelaCaixa;         // instalment value and the day's cash
        std::function<QString()> titulo;                    // caption of the error boxes
        // The company of the calendar's chosen line: the business days and the day's cash are
        // that company's. Unset, the order's own company.
        std::function<QVariant()> empresaLinha;
        // The due-date column takes typing exactly when told true (no daily budget).
        std::function<void(bool)> aplicaDataEditavel;
        // The look-up window over sql: column campoResultado (1-based) of the chosen row, Null
        // when nothing was chosen; campoPadrao is the column searched first.
        std::function<QVariant(const QString &sql, int campoResultado, int campoPadrao)> pesquisa;
    };

    explicit OrdemCompraFormaPagamento(Contexto contexto, QObject *parent = nullptr);

    db::Query *Q_Forma_Pagamento, *Q_Porcentagem, *Q_Consulta_Acerto, *Q_FormaPagamentoCodigo, *Q_Especie,
        *Q_DiasMinimos, *Qr_OrdemComprasGuia;
    db::DataSource *DS_Forma_Pagamento, *DS_OrdemComprasGuia;
    db::UpdateSQL UpdForma_Pagamento;
    double PercentualAnterior = 0;
    bool dataEditavel = false;                              // the due date is typed only without the daily budget

    void abre();                                            // the order's rows, for the row's company
    void abreGuias();
    // Posts the row still in edit or insert once it has a payment form; its after-post writes it.
    // Called by the detail window's save.
    void gravaPendente();
    // onIncluiFormaPagamentoClick / onExcluiFormaPagamentoClick
    void inclui();
    void exclui();
    // The payment form chosen in the look-up (code button) or typed into the code column;
    // the look-up's choice also refreshes the instalment.
    void formaPagamentoEscolhida(const QVariant &codigo, bool recalculaParcela);
    void pesquisaFormaPagamento();
    // The title kind chosen in the look-up or typed.
    void especieEscolhida(const QString &codigo);
    void pesquisaEspecie();
    // The grid's focus moved off column `anterior` (a field name) onto a row.
    void colunaFocadaMudou(const QString &anterior);

    // The instalment of the row in edit or insert: its value from the order's total, the day's
    // available cash and whether it fits ("OK") or not ("Excedido").
    void AtualizaParcelaCaixa();
    // Rewrites the stored instalment values of all rows from the order's total (no commit of its
    // own), then re-reads them; nothing while a row is being edited.
    void AtualizaParcelasFormaPagamento();

    static const char *const sqlPesquisaFormaPagamento;
    static const char *const sqlPesquisaEspecie;

    // The rules every payment-form row of a cattle purchase obeys, the settlement's too; each
    // refusal shows its warning and ends with a silent abort. The share must be set and above 0,
    // and the stored shares (somaGravada), less the row's stored share (anterior, 0 for a new
    // row), plus this one may not pass 100 %.
    static void verificaPercentual(const db::Field *percentual, double somaGravada, double anterior);
    // A due date may not fall before the slaughter; either date missing passes.
    static void verificaVencimento(const QDate &abate, const QDate &vencimento);

private:
    void beforePost(db::DataSet &set);
    void afterPost(db::DataSet &set);
    void afterInsert(db::DataSet &set);
    void verificaDiasMinimos(db::DataSet &set);
    void garanteEdicao();
    QVariant ordemId() const;
    QVariant empresaLinha() const;
    db::Field *daOrdem(const char *nome) const;
    db::Field *campo(const char *nome) const;

    Contexto m_ctx;
};
