/*
 * Reconciles a lot's declared dead animals with its graded weighings and its received heads, and
 * stores the counts only when they agree. One query gathers the company's two typifications, the
 * carcasses weighed under each, and the heads received in the pens. The rules run in a fixed order
 * and the first one broken supplies the warning, so an empty text means that all passed. The
 * writing step repeats the whole check itself, so callers need not run it first.
 */
#include "purchase_orders/weighings/ConferenciaMortosLote.h"

#include "platform/db/TransactionGuard.h"
#include "purchase_orders/order/Comandos.h"

namespace mortos_lote {

QString confere(const MortosLote &m)
{
    // Scalar subqueries keep the result at one row per parameter row even when the lot has no
    // weighings or pens: the counts then come back as 0, and NVL turns the empty sum into 0.
    const auto q = comandos::abre(
        QStringLiteral(
            "SELECT p.tipificacao_mortos, p.tipificacao_sequestro,\n"
            "       (SELECT COUNT(*) FROM kelmo_pec.carcaca_pesagem c\n"
            "         WHERE c.id_lote_abate = :ID_LOTE_ABATE AND c.id_tipificacao_gado = p.tipificacao_mortos) pesadas_viagem,\n"
            "       (SELECT COUNT(*) FROM kelmo_pec.carcaca_pesagem c\n"
            "         WHERE c.id_lote_abate = :ID_LOTE_ABATE AND c.id_tipificacao_gado = p.tipificacao_sequestro) pesadas_sequestro,\n"
            "       (SELECT NVL(SUM(NVL(lc.quantidade_morto, 0) + NVL(lc.quantidade, 0)), 0) FROM kelmo_pec.lote_abate_curral lc\n"
            "         WHERE lc.id_lote_abate = :ID_LOTE_ABATE) recebidas\n"
            "  FROM kelmo_pec.parametros p\n"
            " WHERE p.codigo_empresa = :CODIGO_EMPRESA"),
        {{"ID_LOTE_ABATE", m.idLoteAbate}, {"CODIGO_EMPRESA", m.codigoEmpresa}});
    const auto campo = [&](const char *nome) { return comandos::campo(q.get(), nome); };
    // A null typification converts to 0 and stops here. It has to precede the count comparisons,
    // because SQL equality with null matches no weighing and the count would read 0 whatever was
    // weighed.
    if (campo("TIPIFICACAO_MORTOS").toLongLong() == 0)
        return QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de "
                              "Compra Gado! Verifique!");
    if (campo("TIPIFICACAO_SEQUESTRO").toLongLong() == 0)
        return QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de "
                              "Compra Gado! Verifique!");
    // The match must be exact in both directions: 2 declared against 1 weighed is refused, and so
    // is 1 against 2.
    if (m.mortosSequestro != campo("PESADAS_SEQUESTRO").toInt())
        return QStringLiteral("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
                              "cadastradas para este Lote! Verifique!");
    if (m.mortosViagem != campo("PESADAS_VIAGEM").toInt())
        return QStringLiteral("\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas "
                              "para este Lote! Verifique!");
    const int recebidas = qRound(campo("RECEBIDAS").toDouble());   // a NUMBER sum comes back with decimals
    // Only an excess is refused: with 40 received, 38 weighed passes and 41 does not. Received
    // heads are the dead plus the other quantity, summed over the lot's pens.
    if (recebidas < m.pesadas)
        return QStringLiteral("\"Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a quantidade Recebida(%2)!")
            .arg(m.pesadas)
            .arg(recebidas);
    return {};
}

QString grava(const MortosLote &m)
{
    const QString aviso = confere(m);
    if (!aviso.isEmpty())
        return aviso;
    // The transaction opens after the check, so a refusal returns without having started one.
    db::TransactionGuard transacao(*db::Query().database());
    comandos::executa(QStringLiteral("UPDATE kelmo_pec.lote_abate SET qtde_mortos_viagem = :QTDE_MORTOS_VIAGEM,\n"
                                     "       qtde_mortos_sequestro = :QTDE_MORTOS_SEQUESTRO\n"
                                     " WHERE id_lote_abate = :ID_LOTE_ABATE"),
                      {{"QTDE_MORTOS_VIAGEM", m.mortosViagem}, {"QTDE_MORTOS_SEQUESTRO", m.mortosSequestro},
                       {"ID_LOTE_ABATE", m.idLoteAbate}});
    transacao.commit();
    return {};
}

} // namespace mortos_lote
