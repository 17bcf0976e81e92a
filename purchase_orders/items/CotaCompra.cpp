/*
 * Decides whether a cattle price fits the purchase quota or needs a price release. valorCota and
 * liberacaoCota each read one row into a small struct whose existe tells whether a row was found.
 * Single items go through situacaoItem, which touches no database and only weighs the two structs
 * against a price. ValidaCotaLiberacaoPreco walks the lot prices of an order with comparisons of
 * its own, stops at the first refusal and stores the outcome on the order's items through
 * AtualizaSituacaoItens.
 */
#include "purchase_orders/items/CotaCompra.h"
#include "purchase_orders/order/Comandos.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

namespace cota {

namespace {

// the "###,###0.00" of the quota messages
QString formatado(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

} // namespace

Cota valorCota(const QDate &data, const QVariant &empresa, const QVariant &uf, const QVariant &especie, bool trava)
{
    // The descending sort puts the highest quota id first and only that row is read, so several
    // quotas registered for one date do not mix.
    QString sql = QStringLiteral("SELECT /*PRG# 3362*/ I.PRECO_AVISTA, I.PRECO_APRAZO\n"
                                 "  FROM KELMO_PEC.ITEM_COTA_COMPRA_GADO I\n"
                                 "  JOIN KELMO_PEC.COTA_COMPRA_GADO C ON C.ID_COTA_COMPRA_GADO = I.ID_COTA_COMPRA_GADO\n"
                                 " WHERE C.DATA = :DATA_EMISSAO\n"
                                 "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                 "   AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
                                 "   AND I.UF = :UF\n"
                                 " ORDER BY C.ID_COTA_COMPRA_GADO DESC");
    // The row lock ends with the transaction, so a caller passing trava must keep one open until
    // its own write is done.
    if (trava)
        sql += QStringLiteral("\n   FOR UPDATE");
    const auto q = comandos::abre(sql, {{"DATA_EMISSAO", data}, {"CODIGO_EMPRESA", empresa}, {"ID_ESPECIE_GADO", especie}, {"UF", uf}});
    // Without a row existe stays false and both prices stay 0; existe has to be tested first,
    // because the zeros alone would read as a quota of zero.
    Cota c;
    if (!q->isEmpty()) {
        c.existe = true;
        c.avista = q->field(0)->asFloat();
        c.aprazo = q->field(1)->asFloat();
    }
    return c;
}

Liberacao liberacaoCota(const QVariant &empresa, const QVariant &ordem, const QVariant &especie, const QString &formaPagamento,
                        const QDate &data, const QVariant &loteAbatePreco)
{
    const auto q = comandos::abre(QStringLiteral(
                                      "SELECT /*PRG# 3362*/ CHAVE, VALOR_ARROBA_LIBERADO, FORMA_PAGAMENTO\n"
                                      "  FROM (SELECT L.ID_LIBERACAO_COTA CHAVE, L.VALOR_ARROBA_LIBERADO, L.FORMA_PAGAMENTO\n"
                                      "          FROM KELMO_PEC.LIBERACAO_COTA L\n"
                                      "         WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                      "           AND L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                                      "           AND L.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
                                      "           AND L.FORMA_PAGAMENTO = :FORMA_PAGAMENTO\n"
                                      "           AND L.DATA_VENCIMENTO = :DATA_ABATE\n"
                                      "        UNION ALL\n"
                                      "        SELECT P.ID_LOTE_ABATE_PRECO_LIBERADO, P.PRECO_LIBERADO, 'V'\n"
                                      "          FROM KELMO_PEC.LOTE_ABATE_PRECO_LIBERADO P\n"
                                      "         WHERE P.ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO) T\n"
                                      " ORDER BY CHAVE DESC"),
                                  {{"CODIGO_EMPRESA", empresa},
                                   {"ID_ORDEM_COMPRA_GADO", ordem},
                                   {"ID_ESPECIE_GADO", especie},
                                   {"FORMA_PAGAMENTO", formaPagamento},
                                   {"DATA_ABATE", data},
                                   {"ID_LOTE_ABATE_PRECO", loteAbatePreco}});
    Liberacao l;
    if (!q->isEmpty()) {
        l.existe = true;
        l.valor = q->field(1)->asFloat();
        l.formaPagamento = q->field(2)->asString();
    }
    return l;
}

// The release and the plain quota count at different steps: the release sets the limit of its
// payment kind, while the last comparison is with the quota itself. With a cash quota of 300 and a
// cash release of 310, a cash price of 300 gives "O", 305 gives "L", and 312 is refused under "G"
// or gives "A" under another method.
Situacao situacaoItem(const QString &metodo, const QString &formaPagamento, double preco, const Cota &c, const Liberacao &l)
{
    const bool avista = formaPagamento == u"VI";
    // the permitted prices: a release raises the price of its own payment kind
    double permitidoVista = c.avista, permitidoPrazo = c.aprazo;
    if (l.existe && l.formaPagamento != u"VI")
        permitidoPrazo = l.valor;
    else if (l.existe)
        permitidoVista = l.valor;
    if (metodo == u"G") {
        if (!c.existe)
            return {QString(), QStringLiteral("Não existe Cota para esta data! ")};
        if (avista && preco > permitidoVista)
            return {QString(), QStringLiteral("Valor ultrapassa a Cota! O Valor à Vista permitido é ") + formatado(permitidoVista)};
        if (formaPagamento == u"PR" && preco > permitidoPrazo)
            return {QString(), QStringLiteral("Valor ultrapassa a Cota! O Valor à Prazo permitido é ") + formatado(permitidoPrazo)};
    } else {
        // The missing quota is tested before the prices, so an item with a release but no quota
        // still waits as "A".
        if (!c.existe)
            return {QStringLiteral("A"), QString()};
        if ((avista && preco > permitidoVista) || (formaPagamento == u"PR" && preco > permitidoPrazo))
            return {QStringLiteral("A"), QString()};
    }
    // A cash or term price that gets here is within its permitted limit, so one above the plain
    // quota was let through by a release.
    const double cota = avista ? c.avista : c.aprazo;
    return {preco > cota ? QStringLiteral("L") : QStringLiteral("O"), QString()};
}

void AtualizaSituacaoItens(const QVariant &ordem, const QString &situacao)
{
    comandos::executa(QStringLiteral("BEGIN\n"
                                     "  UPDATE kelmo_pec.item_ordem_compra_gado SET situacao = :situacao\n"
                                     "   WHERE id_ordem_compra_gado = :id_ordem_compra_gado;\n"
                                     "END;"),
                      {{"situacao", situacao}, {"id_ordem_compra_gado", ordem}});
}

void ValidaCotaLiberacaoPreco(const Ordem &ordem, db::DataSet &precos)
{
    // With neither price releases in use nor the quota check set to method "F", the items keep the
    // situation they have.
    if (!(ordem.utilizaLiberacaoPreco == 1 || (ordem.validarCotaOc == 1 && ordem.validarCotaMetodo == u"F")))
        return;
    // The code after each call relies on the throw: once existe is found false, the quota prices
    // must not be used.
    const auto recusa = [&ordem](const QString &texto) {
        ui::dialogs().showWarning(texto);
        AtualizaSituacaoItens(ordem.id, QStringLiteral("A"));
        throw db::SilentAbort();
    };
    // Aggregates without GROUP BY return one row even when the order has no payment form, so both
    // flags can be read without an isEmpty test.
    const auto formas = comandos::abre(QStringLiteral("SELECT NVL(MAX(DECODE(FORMA_PAGAMENTO, 'VI', 1, 0)), 0),\n"
                                                      "       NVL(MAX(DECODE(FORMA_PAGAMENTO, 'PR', 1, 0)), 0)\n"
                                                      "  FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = :ORDEM"),
                                       {{"ORDEM", ordem.id}});
    // Cash takes precedence: an order with both "VI" and "PR" forms is checked against the cash
    // quota and cash releases only.
    const bool avista = formas->field(0)->asInteger() == 1;
    if (!avista && formas->field(1)->asInteger() == 0) {
        ui::dialogs().showWarning(QStringLiteral("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"));
        throw db::SilentAbort();
    }
    auto valor = [&precos](const char *nome) { return precos.fieldByName(QString::fromUtf8(nome))->asFloat(); };
    for (precos.first(); !precos.eof(); precos.next()) {
        const QVariant especie = precos.fieldByName(QStringLiteral("ID_ESPECIE_GADO"))->value();
        // Stays 0 when quotas are not validated, so a positive unit price above its calculated
        // price then needs a release.
        double quota = 0;
        if (ordem.validarCotaOc == 1) {
            const Cota c = valorCota(ordem.data, ordem.empresa, ordem.uf, especie);
            if (!c.existe)
                recusa(QStringLiteral("Não Existe Cota Cadastrada para esta Data!"));
            quota = avista ? c.avista : c.aprazo;
            // The originally negotiated price must fit the quota itself; the release is looked up
            // only afterwards and cannot lift this limit.
            if (valor("VALOR_UNITARIO_ORIGINAL") > quota)
                recusa(QStringLiteral("O Valor Negociado Ultrapassa o valor da cota ") + formatado(quota) + QStringLiteral(" !"));
        }
        const Liberacao l = liberacaoCota(ordem.empresa, ordem.id, especie, avista ? QStringLiteral("VI") : QStringLiteral("PR"),
                                          ordem.data, precos.fieldByName(QStringLiteral("ID_LOTE_ABATE_PRECO"))->value());
        const double unitario = valor("VALOR_UNITARIO");
        const double calculado = valor("UNITARIO_CALCULADO");
        // A unit price above the quota needs a release only if it also exceeds the calculated
        // price. With a quota of 300 and no release, 305 against a calculated 302 is refused,
        // while 305 against 305 passes.
        if (unitario > quota && calculado < unitario && !l.existe)
            recusa(QStringLiteral("É Necessário Fazer a Liberação de Preço para este Lote!"));
        const double permitido = l.existe ? l.valor : quota;
        // Only a lot with a release can fail here, as one without was already stopped by the same
        // test above. With a release of 310, a price of 315 against a calculated 305 is refused.
        if (unitario > permitido && calculado < unitario)
            recusa(QStringLiteral("Valor ultrapassa a Liberação de Preço! O Valor à ") + (avista ? QStringLiteral("Vista") : QStringLiteral("Prazo"))
                   + QStringLiteral(" permitido é ") + formatado(permitido));
    }
    // Reached only when no lot was refused, which includes an empty precos.
    AtualizaSituacaoItens(ordem.id, QStringLiteral("L"));
}

} // namespace cota
