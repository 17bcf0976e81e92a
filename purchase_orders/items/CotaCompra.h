#pragma once
// The purchase quota of a species: the highest cash and term unit price a company allows on a
// date in a state, the price releases that let an order pay more, and the item situation they
// give ("O" within the quota, "L" within a release, "A" awaiting one).

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace cota {

struct Cota
{
    bool existe = false;
    double avista = 0, aprazo = 0;                          // PRECO_AVISTA, PRECO_APRAZO
};

struct Liberacao
{
    bool existe = false;
    double valor = 0;                                       // VALOR_ARROBA_LIBERADO
    QString formaPagamento;
};

// The situation of an item, or the refusal text of the strict method "G" (situacao empty).
struct Situacao
{
    QString situacao;
    QString recusa;
};

// Q_ValorCota: the newest quota of the date. With `trava` the quota row is read locked, so two
// saves against it follow one another (inside the caller's transaction).
Cota valorCota(const QDate &data, const QVariant &empresa, const QVariant &uf, const QVariant &especie, bool trava = false);
// Q_LiberacaoCota: the newest release of the order's species and payment kind on the date, or of
// the lot price (0: none).
Liberacao liberacaoCota(const QVariant &empresa, const QVariant &ordem, const QVariant &especie, const QString &formaPagamento,
                        const QDate &data, const QVariant &loteAbatePreco = 0);
// The item rule: a "VI" (cash) or "PR" (term) item at `preco` against the quota and release.
Situacao situacaoItem(const QString &metodo, const QString &formaPagamento, double preco, const Cota &c, const Liberacao &l);

// What the billing release of a lot checks against quotas and price releases.
struct Ordem
{
    QVariant id, empresa, uf;
    QDate data;                                             // of quotas and releases ("Data" or "Data Abate")
    int validarCotaOc = 0;
    QString validarCotaMetodo;
    int utilizaLiberacaoPreco = 0;
};
// Checks every lot price of `precos` (ID_LOTE_ABATE_PRECO, ID_ESPECIE_GADO, VALOR_UNITARIO_ORIGINAL,
// VALOR_UNITARIO, UNITARIO_CALCULADO) against the quota of the order's payment kind and its
// releases. Passing marks the order's items "L"; a refusal shows its warning, marks them "A"
// and ends with a silent abort; an order without payment forms is refused as it stands. Runs on
// the caller's transaction and commits nothing.
void ValidaCotaLiberacaoPreco(const Ordem &ordem, db::DataSet &precos);
void AtualizaSituacaoItens(const QVariant &ordem, const QString &situacao);

} // namespace cota
