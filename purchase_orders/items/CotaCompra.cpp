#include "purchase_orders/items/CotaCompra.h"
#include "purchase_orders/order/Comandos.h"

#include <QLocale>

namespace cota {

Cota valorCota(const QDate &data, const QVariant &empresa, const QVariant &uf, const QVariant &especie, bool trava)
{
    QString sql = QStringLiteral("SELECT /*PRG# 3362*/ I.PRECO_AVISTA, I.PRECO_APRAZO\n"
                                 "  FROM KELMO_PEC.ITEM_COTA_COMPRA_GADO I\n"
                                 "  JOIN KELMO_PEC.COTA_COMPRA_GADO C ON C.ID_COTA_COMPRA_GADO = I.ID_COTA_COMPRA_GADO\n"
                                 " WHERE C.DATA = :DATA_EMISSAO\n"
                                 "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                 "   AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
                                 "   AND I.UF = :UF\n"
                                 " ORDER BY C.ID_COTA_COMPRA_GADO DESC");
    if (trava)
        sql += QStringLiteral("\n   FOR UPDATE");
    const auto q = comandos::abre(sql, {{"DATA_EMISSAO", data}, {"CODIGO_EMPRESA", empresa}, {"ID_ESPECIE_GADO", especie}, {"UF", uf}});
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

Situacao situacaoItem(const QString &metodo, const QString &formaPagamento, double preco, const Cota &c, const Liberacao &l)
{
    const bool avista = formaPagamento == u"VI";
    // the permitted prices: a release raises the price of its own payment kind
    double permitidoVista = c.avista, permitidoPrazo = c.aprazo;
    if (l.existe && l.formaPagamento != u"VI")
        permitidoPrazo = l.valor;
    else if (l.existe)
        permitidoVista = l.valor;
    const auto formata = [](double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); };
    if (metodo == u"G") {
        if (!c.existe)
            return {QString(), QStringLiteral("Não existe Cota para esta data! ")};
        if (avista && preco > permitidoVista)
            return {QString(), QStringLiteral("Valor ultrapassa a Cota! O Valor à Vista permitido é ") + formata(permitidoVista)};
        if (formaPagamento == u"PR" && preco > permitidoPrazo)
            return {QString(), QStringLiteral("Valor ultrapassa a Cota! O Valor à Prazo permitido é ") + formata(permitidoPrazo)};
    } else {
        if (!c.existe)
            return {QStringLiteral("A"), QString()};
        if ((avista && preco > permitidoVista) || (formaPagamento == u"PR" && preco > permitidoPrazo))
            return {QStringLiteral("A"), QString()};
    }
    const double cota = avista ? c.avista : c.aprazo;
    return {preco > cota ? QStringLiteral("L") : QStringLiteral("O"), QString()};
}

} // namespace cota
