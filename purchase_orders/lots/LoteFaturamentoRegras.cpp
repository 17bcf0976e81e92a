/*
 * Checks whether a slaughter lot may go to billing, and releases it, undoes the release or changes
 * its status. The Verifica and validar functions show a message and answer with a bool, while
 * verificaPrecos and the functions that change a lot refuse by throwing through recusa. Those
 * changes go through Trava, which opens a transaction and locks the lot's row, so the state is
 * tested and changed under one lock. The checks are not called from the changing functions, apart
 * from temAcerto, so the caller has to run them first.
 */
#include "purchase_orders/lots/LoteFaturamentoRegras.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/items/CotaCompra.h"
#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/lots/LotePrecoSql.h"
#include "purchase_orders/order/Comandos.h"

#include <QStringList>

namespace LoteFaturamentoRegras {

namespace {

const QString kInterrompido = QStringLiteral("\rProcesso Interrompido");

// Shows the reason and then throws, so no statement after a call to it runs. When a Trava is in
// scope, the throw leaves it without reaching commit. The exception carries no text because the
// user has already seen the message.
[[noreturn]] void recusa(const QString &texto)
{
    ui::dialogs().message(ui::MessageKind::Warning, texto, ui::Buttons::Ok, QStringLiteral("Atenção"));
    throw db::SilentAbort();
}

// Counts over the lot's price rows of one weight kind, rendering typifications left out.
const char *const kSqlVerificaPrecos =
    "SELECT /*PRG# 3362*/\n"
    "       SUM(CASE WHEN ROUND(P.VALOR_UNITARIO, 2) IS NULL OR ROUND(P.VALOR_UNITARIO, 2) <= 0 THEN 1 ELSE 0 END) VALOR_UN_NULL,\n"
    "       SUM(CASE WHEN P.ID_ESPECIE_GADO_NOTA IS NULL THEN 1 ELSE 0 END) ESPECIE_NOTA_NULL,\n"
    "       SUM(CASE WHEN P.ESPECIE_PAUTA IS NULL THEN 1 ELSE 0 END) ESPECIE_PAUTA_NULL,\n"
    "       SUM(CASE WHEN P.DESCONTO IS NULL THEN 1 ELSE 0 END) DESCONTO_NULL,\n"
    "       SUM(CASE WHEN P.PESO_LIQUIDO IS NULL OR FLOOR(P.PESO_LIQUIDO) <= 0 THEN 1 ELSE 0 END) PESO_LIQUIDO_NULL,\n"
    "       (SELECT NVL(MAX(L.SITUACAO), 'A') FROM KELMO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE) SITUACAO_LOTE\n"
    "  FROM KELMO_PEC.LOTE_ABATE_PRECO P\n"
    "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"
    " WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE AND P.TIPO_PESO = :TIPO_PESO AND P.QUANTIDADE > 0\n"
    "   AND NVL(T.GRAXARIA, 0) <> 1";


// Per invoice species, the live heads against the weighed carcass heads.
const char *const kSqlQuantidadesVivoMorto =
    "SELECT /*PRG# 3362*/ E.DESCRICAO,\n"
    "       NVL(SUM(CASE WHEN P.TIPO_PESO = 'V' THEN P.QUANTIDADE END), 0) VIVO,\n"
    "       NVL(SUM(CASE WHEN P.TIPO_PESO = 'M' AND P.PESO > 0 THEN P.QUANTIDADE END), 0) MORTO\n"
    "  FROM KELMO_PEC.LOTE_ABATE_PRECO P\n"
    "  JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA\n"
    " WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    " GROUP BY E.DESCRICAO\n"
    " ORDER BY E.DESCRICAO";

// The lot's billing state, read again and held until the change is committed.
struct Trava
{
    // The transaction has to be open before the SELECT ... FOR UPDATE runs, as the row lock lasts
    // until that transaction ends. Either of the two release dates counts as a release, and a null
    // status reads as 'A'.
    explicit Trava(const QVariant &idLote)
        : transacao(*db::Query().database()),
          estado(comandos::abre(QStringLiteral("SELECT /*PRG# 3362*/ NVL(DATA_LIBERACAO_FAT, DATA_LIBERACAO_FAT_WF) DATA_LIBERACAO_FAT,\n"
                                               "       NVL(SITUACAO, 'A') SITUACAO\n"
                                               "  FROM KELMO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE FOR UPDATE"),
                                {{"ID_LOTE_ABATE", idLote}}))
    {
    }
    // A lot that is not found counts as not released, and its status reads as an empty string.
    bool liberado() const { return !estado->isEmpty() && !estado->field(0)->isNull(); }
    QString situacao() const { return estado->isEmpty() ? QString() : estado->field(1)->asString(); }
    // Members are initialised in the order of declaration, so transacao must stay above estado;
    // swapped, the locking query would run before the guard exists.
    db::TransactionGuard transacao;
    std::unique_ptr<db::Query> estado;
};

} // namespace

// True means a problem was found and shown: pens of this order still have no lot.
// VerificaLoteEncerrado answers the other way round, with true for a lot that may go on.
bool VerificaCurralNaoAlocado(const QVariant &idOrdem, const QVariant &codigoEmpresa, const QVariant &dataAbate)
{
    // The date must equal the order's own DATA_ABATE; with another date the query finds nothing
    // and the answer is false.
    const auto q = comandos::abre(QStringLiteral("SELECT /*PRG# 3362*/ C.CURRAL||' - '||'( '||E.DESCRICAO||' )' \"CurralNaoAlocado\"\n"
                                                 "  FROM KELMO_PEC.LOTE_ABATE_CURRAL C\n"
                                                 "  JOIN KELMO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
                                                 "  JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
                                                 "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
                                                 "  LEFT JOIN KELMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
                                                 " WHERE O.DATA_ABATE = :DATA_ABATE AND C.ID_LOTE_ABATE IS NULL\n"
                                                 "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                                                 " ORDER BY C.CURRAL"),
                                  {{"DATA_ABATE", dataAbate}, {"CODIGO_EMPRESA", codigoEmpresa}, {"ID_ORDEM_COMPRA_GADO", idOrdem}});
    if (q->isEmpty())
        return false;
    QStringList linhas{QStringLiteral("Atenção!"), QString(), QStringLiteral("Existe Curral não alocado para o Abate:")};
    for (q->first(); !q->eof(); q->next())
        linhas << q->field(0)->asString();
    linhas << QString() << QStringLiteral("Verifique a Escala do Abate!");
    ui::dialogs().message(ui::MessageKind::Warning, linhas.join(QLatin1Char('\r')), ui::Buttons::Ok, QStringLiteral("Atenção"));
    return true;
}

bool VerificaLoteEncerrado(const QVariant &idLote)
{
    const QVariant encerrado = comandos::valor(QStringLiteral(" SELECT DISTINCT 1 encerrado \n"
                                                              "   FROM kelmo_pec.lote_abate \n"
                                                              "  WHERE data_encerramento IS NOT NULL \n"
                                                              "    AND usuario_encerramento IS NOT NULL \n"
                                                              "    AND id_lote_abate = :id_lote_abate "),
                                               {{"id_lote_abate", idLote}});
    // Closing needs both a date and a user on the lot. With either missing no row comes back, the
    // value converts to 0 and the warning follows.
    if (encerrado.toInt() == 1)
        return true;
    ui::dialogs().message(ui::MessageKind::Warning,
                          QStringLiteral("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate."),
                          ui::Buttons::Ok, QStringLiteral("Atenção"));
    return false;
}

// The tests run in a fixed order and the first failure throws, so the user sees one reason at a
// time. Returning normally means that all of them passed.
void verificaPrecos(const Liberacao &l)
{
    if (l.controleDesconto == 1) {
        // Only the first missing discount negotiation is named, even if the query returns several.
        const auto faltando = OrdemCompraTabelaDesconto::VerificaTabelaDesconto(l.idOrdem);
        if (!faltando->isEmpty())
            recusa(QStringLiteral("Operação não permitida! Não existe negociação de desconto cadastrada para a \r\rEspécie: %1\r"
                                  "Classificação: %2\rTipificação: %3\rQualidade: %4\rProcesso Interrompido")
                       .arg(faltando->field(0)->asString(), faltando->field(1)->asString(), faltando->field(2)->asString(),
                            faltando->field(3)->asString()));
    }

    // One query gathers the counts for the weight kind being billed, 'V' or 'M'. The price is
    // rounded to two places before the test, so 0.004 becomes 0 and is refused while 0.005 becomes
    // 0.01 and passes. The net weight is cut to whole units, so 0.9 is refused and 1.2 passes.
    const auto contagem = comandos::abre(QString::fromUtf8(kSqlVerificaPrecos),
                                         {{"ID_LOTE_ABATE", l.idLote}, {"TIPO_PESO", l.pesoVivo ? QStringLiteral("V") : QStringLiteral("M")}});
    auto conta = [&](const char *campo) { return contagem->fieldByName(QString::fromUtf8(campo))->asInteger(); };
    if (conta("VALOR_UN_NULL") > 0)
        recusa(QStringLiteral("Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.") + kInterrompido);
    if (conta("ESPECIE_NOTA_NULL") > 0 && contagem->fieldByName(QStringLiteral("SITUACAO_LOTE"))->asString() == u"C")
        recusa(QStringLiteral("Existe Classificação sem Espécie Nota Preenchida.") + kInterrompido);
    if (conta("ESPECIE_PAUTA_NULL") > 0)
        recusa(QStringLiteral("Existe Classificação sem Espécie Pauta Preenchida.") + kInterrompido);
    if (conta("DESCONTO_NULL") > 0)
        recusa(QStringLiteral("Existe Classificação sem Desconto Preenchido.") + kInterrompido);
    if (conta("PESO_LIQUIDO_NULL") > 0)
        recusa(QStringLiteral("Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.") + kInterrompido);

    // the rows of the page: the schedule species must be the slaughtered one, and typified
    const auto linhas = comandos::abre(QStringLiteral("SELECT /*PRG# 3362*/ P.ESPECIE_PAUTA, C.ID_ESPECIE_GADO, P.ID_TIPIFICACAO_GADO\n"
                                                      "  FROM KELMO_PEC.LOTE_ABATE_PRECO P\n"
                                                      "  LEFT JOIN KELMO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM\n"
                                                      " WHERE P.ID_LOTE_ABATE = :ID_LOTE_ABATE AND P.QUANTIDADE > 0 AND P.TIPO_PESO = :TIPO_PESO\n"
                                                      " ORDER BY P.ID_LOTE_ABATE_PRECO"),
                                       {{"ID_LOTE_ABATE", l.idLote}, {"TIPO_PESO", l.pesoVivo ? QStringLiteral("V") : QStringLiteral("M")}});
    // This query has no rendering filter, unlike the counts above, so those rows must also have
    // matching species and a typification. The classification comes through a left join, so a row
    // without one stays in the list and is still tested.
    for (linhas->first(); !linhas->eof(); linhas->next()) {
        if (linhas->field(0)->asInteger() != linhas->field(1)->asInteger())
            recusa(QStringLiteral("Existe Espécie Pauta diferente da Espécie Abatida.") + kInterrompido);
        if (linhas->field(2)->isNull())
            recusa(QStringLiteral("Tipificação das Pesagens não informada.") + kInterrompido);
    }

    // A lot billed on live weight may not have more carcasses than live heads in a species: 20
    // live and 21 weighed is refused, 20 and 19 passes. Carcass rows count only with a weight
    // above zero, and rows without an invoice species drop out of the comparison through the inner
    // join.
    if (l.pesoVivo) {
        const auto especies = comandos::abre(QString::fromUtf8(kSqlQuantidadesVivoMorto), {{"ID_LOTE_ABATE", l.idLote}});
        for (especies->first(); !especies->eof(); especies->next())
            if (especies->field(2)->asFloat() > especies->field(1)->asFloat())
                recusa(QStringLiteral("Quantidades divergentes entre peso vivo e peso morto da Espécie ") + especies->field(0)->asString()
                       + QStringLiteral(".") + kInterrompido);
    }

    // A commission of 0 passes; only a null or empty value is refused, and only while the
    // commission is visible.
    if (l.comissaoVisivel && (l.valorComissao.isNull() || l.valorComissao.toString().isEmpty()))
        recusa(QStringLiteral("É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!") + kInterrompido);
}

void ValidaCotaLiberacaoPreco(const Cota &c)
{
    // The quota check runs when price release is in use, whatever the other two settings say, or
    // when quota validation is on with method "F". With release at 0, validation at 1 and another
    // method, nothing is checked.
    if (!(c.utilizaLiberacaoPreco == 1 || (c.validarCotaOc == 1 && c.validarCotaMetodo == u"F")))
        return;
    // The price rows are selected under c.empresa, while the order built below carries
    // c.empresaLinha; keep the two apart when changing either.
    const auto precos = comandos::abre(LotePrecoSql::precos(), {{"ID_LOTE_ABATE", c.idLote},
                                                                 {"ADIANTAMENTO", 0},
                                                                 {"ID_ORDEM_COMPRA_GADO", c.idOrdem},
                                                                 {"CODIGO_EMPRESA", c.empresa},
                                                                 {"TIPO_PESO", c.pesoVivo ? QStringLiteral("V") : QStringLiteral("M")}});
    cota::Ordem ordem;
    ordem.id = c.idOrdem;
    ordem.empresa = c.empresaLinha;                         // quotas and releases are the line's company's
    ordem.uf = c.uf;
    // A non-zero cotaAbateDataDigitacao selects the order's date for the quota, and 0 selects the
    // slaughter date.
    ordem.data = (c.cotaAbateDataDigitacao != 0 ? c.dataOrdem : c.dataAbate).toDate();
    ordem.validarCotaOc = c.validarCotaOc;
    ordem.validarCotaMetodo = c.validarCotaMetodo;
    ordem.utilizaLiberacaoPreco = c.utilizaLiberacaoPreco;
    cota::ValidaCotaLiberacaoPreco(ordem, *precos);
}

// True lets the caller go on. The test covers the whole order, so one closed lot among several is
// enough to refuse.
bool validarLoteEncerradoComNegociacaoOC(int validarEspecieNegociadaOc, const QVariant &idOrdem)
{
    if (validarEspecieNegociadaOc != 1)
        return true;
    // MAX without a match still gives one row, holding null, which converts to 0 and lets the
    // caller go on.
    const QVariant encerrado = comandos::valor(QStringLiteral(" SELECT max(1) encerrado \n"
                                                              "   FROM kelmo_pec.lote_abate \n"
                                                              "  WHERE data_encerramento IS NOT NULL \n"
                                                              "    AND usuario_encerramento IS NOT NULL \n"
                                                              "    AND id_ordem_compra_gado = :id_ordem_compra_gado "),
                                               {{"id_ordem_compra_gado", idOrdem}});
    if (encerrado.toInt() != 1)
        return true;
    ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("Atenção!! O Lote já foi encerrado."), ui::Buttons::Ok, QStringLiteral("Atenção"));
    return false;
}

// True while the order has no settlement with cancelado = 0. This looks at the order itself,
// whereas temAcerto follows the link table to a single lot.
bool HabilitaDesconsideraDespesa(const QVariant &idOrdem)
{
    return comandos::valor(QStringLiteral(" select 1 \n   from kelmo_pec.acerto a \n where a.id_ordem_compra_gado = :id_ordem_compra_gado \n"
                                          "   and a.cancelado = 0 "),
                           {{"id_ordem_compra_gado", idOrdem}})
        .isNull();
}

// A null CANCELADO is read as 0, so such a settlement still counts as standing and blocks undoing
// the release.
bool temAcerto(const QVariant &idLote)
{
    return !comandos::valor(QStringLiteral("SELECT /*PRG# 3362*/ 1 FROM KELMO_PEC.ACERTO A\n"
                                           "  JOIN KELMO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO\n"
                                           " WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE AND NVL(A.CANCELADO, 0) = 0"),
                            {{"ID_LOTE_ABATE", idLote}})
                .isNull();
}

void libera(const QVariant &idLote)
{
    // The lock comes before the test. If two users release the same lot, the second waits here
    // until the first commits, then reads the new date and is refused instead of releasing it
    // twice.
    Trava trava(idLote);
    if (trava.liberado())
        recusa(QStringLiteral("Este lote já foi liberado para o faturamento por outro usuário."));
    comandos::executa(QStringLiteral("BEGIN\n  kelmo_pec.pkg_lote_abate.liberar_faturamento(:id_lote_abate); \nEND;"), {{"id_lote_abate", idLote}});
    // Until this commit the lot's row stays locked, so nothing that waits for the user belongs
    // between the server call and this line.
    trava.transacao.commit();
}

void desfazLiberacao(const QVariant &idLote)
{
    Trava trava(idLote);
    // Mirrors the test in libera: here the release must still be there when the lock is obtained.
    if (!trava.liberado())
        recusa(QStringLiteral("A liberação deste lote para o faturamento já foi desfeita por outro usuário."));
    // Asked while the lot's row is held, and before the server call, so a lot with a standing
    // settlement keeps its release.
    if (temAcerto(idLote))
        recusa(QStringLiteral("Este lote já possui acerto; a liberação para o faturamento não pode ser desfeita."));
    comandos::executa(QStringLiteral("BEGIN\n  kelmo_pec.pkg_lote_abate.desfazer_liberacao_faturamento(:id_lote_abate); \nEND;"),
                      {{"id_lote_abate", idLote}});
    trava.transacao.commit();
}

void alteraSituacao(const QVariant &idLote, const QString &situacao, int ativaAlcadaCompra, const QString &situacaoOrdem,
                    const QVariant &empresa, const QVariant &idOrdem)
{
    Trava trava(idLote);
    // The status is compared with the one requested, not with what the caller's screen showed. A
    // null status reads as 'A', so asking for "A" on such a lot is refused as already returned.
    if (trava.situacao() == situacao)
        recusa(situacao == u"C" ? QStringLiteral("Este lote já foi cancelado para o faturamento por outro usuário.")
                                : QStringLiteral("Este lote já foi retornado para o faturamento por outro usuário."));
    comandos::executa(QStringLiteral(" update kelmo_pec.lote_abate set situacao = :situacao \n  where id_lote_abate = :id_lote_abate "),
                      {{"situacao", situacao}, {"id_lote_abate", idLote}});
    // Passing false keeps COMMIT out of the recalculation block. With true, the server would
    // commit the status change and drop the row lock before the guard's own commit. The update
    // comes first so that the recalculation, in the same transaction, works on the new status.
    // Nothing is recalculated when the company does not use the budget or the order is "PE" or
    // "CA", but the status change is still committed.
    LoteAbateRegras::reprocessaAlcada(ativaAlcadaCompra, situacaoOrdem, empresa, idOrdem, false);
    trava.transacao.commit();
}

} // namespace LoteFaturamentoRegras
