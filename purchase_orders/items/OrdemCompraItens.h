#pragma once
// The items of a cattle order without a window: the item data set with its defaults and the
// rules of its save (required values, breed and species registered, one item per species, the
// price situation, the weighing classification, the adviser's commission), the commission per
// species and the order totals the items produce. The detail window's items page lends the order
// row, the company's parameters and what its item editor shows through Contexto.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QDate>
#include <functional>
#include <optional>
#include <vector>

// The commission settings of an order's adviser.
struct TComissaoEspecie
{
    int idEspecieComissao = 0;
    int utiliza = 0;                                        // 1: a percentage per species applies
    int permite_alterar_aliquota = 0;
};

class OrdemCompraItens : public QObject
{
    Q_OBJECT
public:
    struct Contexto
    {
        db::DataSet *ordem = nullptr;                       // the calendar's row being edited
        db::DataSet *parametroCompra = nullptr;             // Q_Parametro_Compra of the line's company
        db::DataSet *parametros = nullptr;                  // the detail window's Q_Parametros
        std::function<bool()> justificativaExigida;         // the item editor shows its justification
        std::function<bool()> liberandoFaturamento;         // the window is releasing the billing
    };

    explicit OrdemCompraItens(Contexto contexto, QObject *parent = nullptr);

    const Contexto &contexto() const { return m_ctx; }

    db::Query *Q_Item_Ordem_Compra_Gado;
    db::DataSource *DS_Item_Ordem_Compra_Gado;
    db::UpdateSQL UpdItem;

    // Approved or reopened orders take new items under a quota or a negotiated-species check.
    bool habilitaBotaoInclui() const;
    static TComissaoEspecie ComissaoEspecie(const QString &codigoAssessor);
    static double aliquotaComissaoEspecie(int idTipoComissao, int idEspecie);
    // Gives the saved items the commission of the row's adviser when a modification or an
    // extension lets it change; assessorAnterior is the adviser they were last given it for.
    void AtualizaComissaoItens(int &assessorAnterior);
    bool comissaoVisivel() const { return m_comissaoVisivel; }   // the adviser's commission is per species
    // The order row's totals, ICMS and Funrural from the saved items; puts the row in edit.
    void CalculaTotais();

private:
    void afterInsert(db::DataSet &item);
    void validaItem(db::DataSet &item);
    void situacaoPreco(db::DataSet &item);
    db::Field *daOrdem(const char *nome) const;
    db::Field *parametroCompra(const char *nome) const;

    // The discount-table change an accepted item brings (a new species copies the company's
    // rows, a species left behind loses them), made when the item is written, in its transaction.
    struct MudancaDesconto
    {
        QVariant item, ordem, empresa, especie, especieAnterior;
    };
    bool controlaDesconto() const;
    // What the purchase-quota check of an item read, to check it again when the item is written.
    struct QuotaItem
    {
        QString metodo, formaPagamento, situacao;
        QDate data;
        QVariant empresa, uf, ordem, item, especie;
        double preco = 0;
    };
    QuotaItem quotaDoItem(db::DataSet &item) const;
    void confirmaQuota();
    void aplicaItem(db::DataSet &item, db::UpdateKind kind);

    Contexto m_ctx;
    std::optional<QuotaItem> m_quota;                       // of the item last posted, until written
    bool m_comissaoVisivel = true;                          // the commission column, kept over each reopening
    std::vector<MudancaDesconto> m_descontos;               // of the item last posted, until written
};
