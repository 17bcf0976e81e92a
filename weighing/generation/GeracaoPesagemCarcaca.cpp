/*
 * Writes, rewrites and deletes weighings of one slaughter lot whose weights are drawn instead of
 * measured. Creating and rewriting share one path: parameters, user right and head count are
 * checked before the transaction opens, then each carcass gets drawn side weights and a
 * classification by their sum, the lightest ones get other qualities, and a log row is added
 * before the commit. Deleting checks the right only and ends with the same kind of log row. The
 * random source belongs to the caller and is shared by reference, so successive calls continue one
 * sequence of draws.
 */
#include "weighing/generation/GeracaoPesagemCarcaca.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "weighing/generation/SorteioPeso.h"

#include <algorithm>

namespace {

const QString kParametros = QStringLiteral("É necessário informar os parâmetros!");
const QString kUltrapassa = QStringLiteral("Valor ultrapassa a Quantidade de Cabeças existente no Lote!");
const QString kSemDireito = QStringLiteral("Usuário sem permissão para gerar pesagens de carcaças!");
const QString kSemGeradas = QStringLiteral("Não há pesagens geradas no Lote selecionado para substituir!");

using Parametros = QList<std::pair<QString, QVariant>>;

// Works on a query whose SQL is already set, so a loop can set the text once and run it for each
// row. The loops here pass the full parameter set on every call, leaving no value to carry over
// from the row before.
void executa(db::Query &q, const Parametros &params)
{
    for (const auto &[nome, valor] : params)
        q.paramByName(nome).setValue(valor);
    q.execSQL();
}

void executa(const QString &sql, const Parametros &params)
{
    db::Query q;
    q.setSql(sql);
    executa(q, params);
}

// Stops with an error when the alias is not registered, so callers can use the reference without a
// null check.
db::Database &base()
{
    db::Database *d = db::Database::byAlias(QStringLiteral("Data_Base"));
    if (!d)
        throw db::Error(QStringLiteral("Banco de dados Data_Base não conectado."));
    return *d;
}

} // namespace

// Only keeps the lot and a reference to the random source, which must therefore outlive this
// object; nothing is read from the database yet.
GeracaoPesagemCarcaca::GeracaoPesagemCarcaca(qint64 idLoteAbate, SorteioPeso &sorteio)
    : m_lote(idLoteAbate), m_sorteio(sorteio)
{
}

// Names are compared trimmed and in upper case, and a blank name is refused without a query.
// Employees with a dismissal date do not count. MAX folds several matching employees into one row
// and still yields a row, with a null, when nobody matches. Only the value 1 grants the right.
bool GeracaoPesagemCarcaca::temDireito(const QString &usuario)
{
    const QString nome = usuario.trimmed().toUpper();
    if (nome.isEmpty())
        return false;
    auto q = AbreQuery(QStringLiteral("SELECT MAX(f.gera_pesagem_carcaca) direito FROM kelmo_rh.funcionario f\n"
                                      " WHERE UPPER(f.username) = :USUARIO AND f.data_demissao IS NULL"),
                       {{QStringLiteral("USUARIO"), nome}});
    return q->fieldByName(QStringLiteral("DIREITO"))->asInteger() == 1;
}

// The lot leads to its purchase order and the quantities of all items of that order are added up,
// so two lots of one order both get the full sum. An order without items gives 0, which makes any
// positive head count fail the limit check.
int GeracaoPesagemCarcaca::quantidadePrevista() const
{
    auto q = AbreQuery(QStringLiteral("SELECT NVL(SUM(i.quantidade), 0) quantidade\n"
                                      "  FROM kelmo_pec.lote_abate l\n"
                                      "  JOIN kelmo_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
                                      " WHERE l.id_lote_abate = :ID_LOTE_ABATE"),
                       {{QStringLiteral("ID_LOTE_ABATE"), m_lote}});
    return int(q->fieldByName(QStringLiteral("QUANTIDADE"))->asInteger());
}

// One aggregate row comes back even for a lot without weighings, and NVL turns its nulls into
// zeros, so numbering can start at side 1. Each maximum needs its own NVL because GREATEST gives
// null as soon as one argument is null: with sides (1, 2) and (3, null) the result is 3.
ContagemPesagens GeracaoPesagemCarcaca::contagem() const
{
    auto q = AbreQuery(QStringLiteral("SELECT COUNT(*) quantidade, NVL(SUM(CASE WHEN c.gerada = 1 THEN 1 ELSE 0 END), 0) geradas,\n"
                                      "       GREATEST(NVL(MAX(c.carcaca1), 0), NVL(MAX(c.carcaca2), 0)) maior_carcaca\n"
                                      "  FROM kelmo_pec.carcaca_pesagem c WHERE c.id_lote_abate = :ID_LOTE_ABATE"),
                       {{QStringLiteral("ID_LOTE_ABATE"), m_lote}});
    // The values fill the struct by position, so their order must follow its fields.
    return {int(q->fieldByName(QStringLiteral("QUANTIDADE"))->asInteger()),
            int(q->fieldByName(QStringLiteral("GERADAS"))->asInteger()),
            int(q->fieldByName(QStringLiteral("MAIOR_CARCACA"))->asInteger())};
}

// The null test sits in the UPDATE itself, so a second call matches no row and the first start
// time stays. It opens no transaction of its own.
void GeracaoPesagemCarcaca::gravaInicioAbate(const QDateTime &inicio) const
{
    executa(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_inicio = :DATA_INICIO\n"
                           " WHERE id_lote_abate = :ID_LOTE_ABATE AND data_inicio IS NULL"),
            {{QStringLiteral("DATA_INICIO"), inicio}, {QStringLiteral("ID_LOTE_ABATE"), m_lote}});
}

// Species 0 counts as not chosen; heads and average must both be above zero.
void GeracaoPesagemCarcaca::exigeParametros(int cabecas, qint64 especie, double media) const
{
    if (cabecas <= 0 || especie == 0 || media <= 0)
        throw db::Error(kParametros);
}

void GeracaoPesagemCarcaca::exigeDireito(const QString &usuario) const
{
    if (!temDireito(usuario))
        throw db::Error(kSemDireito);
}

// The limit itself is allowed: 50 heads pass on an order of 50 and 51 are refused.
void GeracaoPesagemCarcaca::exigeCabecas(int cabecas) const
{
    if (cabecas > quantidadePrevista())
        throw db::Error(kUltrapassa);
}

// Expects the weight of the whole carcass, both sides added, and looks at active ranges of the
// species only. The callers treat 0 as no matching range and store a null classification for it.
qint64 GeracaoPesagemCarcaca::classificacao(double pesoCarcaca, qint64 especie) const
{
    // both ends of a range belong to it: on a common end the lowest identifier wins
    auto q = AbreQuery(QStringLiteral("SELECT MIN(k.id_classificacao_pesagem) id FROM kelmo_pec.classificacao_pesagem k\n"
                                      " WHERE k.ativo = 1 AND k.id_especie_gado = :ID_ESPECIE_GADO\n"
                                      "   AND :PESO_TOTAL BETWEEN k.peso_inicial AND k.peso_final"),
                       {{QStringLiteral("ID_ESPECIE_GADO"), especie}, {QStringLiteral("PESO_TOTAL"), pesoCarcaca}});
    return q->fieldByName(QStringLiteral("ID"))->asInteger();
}

// Runs inside the caller's transaction, so the log row is committed together with the rows it
// describes. The letter tells the action: G from gera, S from sobrepoe, D from desfaz. The user is
// stored in the same trimmed upper-case form that the right was checked with.
void GeracaoPesagemCarcaca::registra(QChar operacao, qint64 especie, int quantidade, const QString &usuario) const
{
    executa(QStringLiteral("INSERT INTO kelmo_pec.geracao_pesagem_carcaca\n"
                           "       (id_geracao_pesagem_carcaca, id_lote_abate, id_especie_gado, operacao, quantidade, usuario, data)\n"
                           "VALUES (kelmo_pec.sq_geracao_pesagem_carcaca.NEXTVAL, :ID_LOTE_ABATE, :ID_ESPECIE_GADO, :OPERACAO,\n"
                           "        :QUANTIDADE, :USUARIO, SYSDATE)"),
            {{QStringLiteral("ID_LOTE_ABATE"), m_lote}, {QStringLiteral("ID_ESPECIE_GADO"), especie},
             {QStringLiteral("OPERACAO"), QString(operacao)}, {QStringLiteral("QUANTIDADE"), quantidade},
             {QStringLiteral("USUARIO"), usuario.trimmed().toUpper()}});
}

void GeracaoPesagemCarcaca::gera(int cabecas, qint64 especie, double media, const QString &usuario)
{
    exigeParametros(cabecas, especie, media);
    exigeDireito(usuario);
    const ContagemPesagens atual = contagem();
    // Weighings already in the lot count against the order, whether generated or from the scale.
    // With 50 heads ordered and 30 weighed, 20 more pass and 21 are refused.
    exigeCabecas(cabecas + atual.quantidade);

    db::TransactionGuard transacao(base());
    db::Query insere;
    insere.setSql(QStringLiteral(
        "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_classificacao_pesagem, carcaca1, carcaca2, peso1, peso2,\n"
        "       id_qualidade_carcaca, id_tipificacao_gado, id_lote_abate, id_especie_gado, origem, modificado, gerada)\n"
        "VALUES (:ID_CARCACA_PESAGEM, :ID_CLASSIFICACAO_PESAGEM, :CARCACA1, :CARCACA2, :PESO1, :PESO2,\n"
        "        :ID_QUALIDADE_CARCACA, :ID_TIPIFICACAO_GADO, :ID_LOTE_ABATE, :ID_ESPECIE_GADO, 'M', 0, 1)"));
    // Each carcass takes two consecutive side numbers. If the highest so far is 12, the first new
    // carcass gets 13 and 14 and the next one 15 and 16.
    int numero = atual.maiorCarcaca;
    qint64 ultima = 0;
    for (int i = 0; i < cabecas; ++i) {
        // A single head keeps the average exactly as given, without rounding to the half kilogram,
        // and uses up no draw.
        const PesosLados pesos = cabecas == 1 ? PesosLados{media, media} : sorteiaLados(media, m_sorteio);
        // The identifier is fetched before the insert so that the last one is known when the
        // commit needs it.
        const qint64 id = qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_CARCACA_PESAGEM")));
        ultima = id;
        const qint64 classe = classificacao(pesos.peso1 + pesos.peso2, especie);
        executa(insere, {{QStringLiteral("ID_CARCACA_PESAGEM"), id},
                         {QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), classe ? QVariant(classe) : QVariant()},
                         {QStringLiteral("CARCACA1"), numero + 1}, {QStringLiteral("CARCACA2"), numero + 2},
                         {QStringLiteral("PESO1"), pesos.peso1}, {QStringLiteral("PESO2"), pesos.peso2},
                         {QStringLiteral("ID_QUALIDADE_CARCACA"), QualidadePadrao},
                         {QStringLiteral("ID_TIPIFICACAO_GADO"), TipificacaoPadrao},
                         {QStringLiteral("ID_LOTE_ABATE"), m_lote}, {QStringLiteral("ID_ESPECIE_GADO"), especie}});
        numero += 2;
    }
    // Must follow the inserts, because it picks the lightest among the generated rows stored for
    // the lot. Rows generated by earlier calls compete too, although the number picked depends on
    // this call's heads alone.
    qualidadesMaisLeves(cabecas);
    registra(QLatin1Char('G'), especie, cabecas, usuario);
    // a commit cut mid-way is looked up by the last weighing written
    transacao.commit({QStringLiteral("SELECT 1 FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = :ID"), {{QStringLiteral("ID"), ultima}}});
}

void GeracaoPesagemCarcaca::sobrepoe(int cabecas, qint64 especie, double media, const QString &usuario)
{
    exigeParametros(cabecas, especie, media);
    exigeDireito(usuario);
    const ContagemPesagens atual = contagem();
    exigeCabecas(cabecas + (cabecas - atual.quantidade));
    // Past this point there is at least one generated row for the numbering below to start from.
    if (atual.geradas == 0)
        throw db::Error(kSemGeradas);

    db::TransactionGuard transacao(base());
    auto geradas = AbreQuery(QStringLiteral("SELECT c.id_carcaca_pesagem, GREATEST(NVL(c.carcaca1, 0), NVL(c.carcaca2, 0)) maior\n"
                                            "  FROM kelmo_pec.carcaca_pesagem c\n"
                                            " WHERE c.id_lote_abate = :ID_LOTE_ABATE AND c.gerada = 1\n"
                                            " ORDER BY c.id_carcaca_pesagem"),
                             {{QStringLiteral("ID_LOTE_ABATE"), m_lote}});
    db::Query atualiza;
    // Also puts quality and typification back to their defaults, so a rewritten row loses the
    // quality an earlier run gave it before the lightest are chosen again.
    atualiza.setSql(QStringLiteral(
        "UPDATE kelmo_pec.carcaca_pesagem\n"
        "   SET id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, carcaca1 = :CARCACA1, carcaca2 = :CARCACA2,\n"
        "       peso1 = :PESO1, peso2 = :PESO2, id_qualidade_carcaca = :ID_QUALIDADE_CARCACA,\n"
        "       id_tipificacao_gado = :ID_TIPIFICACAO_GADO, id_especie_gado = :ID_ESPECIE_GADO, modificado = 0\n"
        " WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM AND gerada = 1"));
    // Starts two below the higher side of the oldest generated row, so that row keeps its numbers:
    // with sides 13 and 14 this gives 12, and the loop writes 13 and 14 again. The following rows
    // are numbered on from there, whatever numbers they had.
    int numero = int(geradas->fieldByName(QStringLiteral("MAIOR"))->asInteger()) - 2;
    // each generated row is rewritten once; heads beyond them find no row to take their weights
    const int linhas = std::min(cabecas, geradas->recordCount());
    // The counter and the record move together, so each pass rewrites the next oldest row.
    for (int i = 0; i < linhas; ++i, geradas->next()) {
        const PesosLados pesos = sorteiaLados(media, m_sorteio);
        const qint64 classe = classificacao(pesos.peso1 + pesos.peso2, especie);
        executa(atualiza, {{QStringLiteral("ID_CARCACA_PESAGEM"), geradas->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->value()},
                           {QStringLiteral("ID_CLASSIFICACAO_PESAGEM"), classe ? QVariant(classe) : QVariant()},
                           {QStringLiteral("CARCACA1"), numero + 1}, {QStringLiteral("CARCACA2"), numero + 2},
                           {QStringLiteral("PESO1"), pesos.peso1}, {QStringLiteral("PESO2"), pesos.peso2},
                           {QStringLiteral("ID_QUALIDADE_CARCACA"), QualidadePadrao},
                           {QStringLiteral("ID_TIPIFICACAO_GADO"), TipificacaoPadrao},
                           {QStringLiteral("ID_ESPECIE_GADO"), especie}});
        numero += 2;
    }
    qualidadesMaisLeves(cabecas);
    // Logs the rows really rewritten, which can be fewer than the heads asked for.
    registra(QLatin1Char('S'), especie, linhas, usuario);
    transacao.commit();
}

// Relies on the rows of the running transaction being written already, with the default quality.
// It goes through them from the lightest side B upward and hands out the other qualities in
// identifier order.
void GeracaoPesagemCarcaca::qualidadesMaisLeves(int cabecas) const
{
    // Integer arithmetic rounds down: 10 heads give 3, 9 give 2, and 3 or fewer give 0 and change
    // nothing. Multiplying first matters, since 30 / 100 alone would be 0.
    const int n = cabecas * 30 / 100;
    if (n == 0)
        return;
    // The identifier breaks ties between equal weights, so the same rows are picked each time.
    auto pesagens = AbreQuery(QStringLiteral("SELECT c.id_carcaca_pesagem FROM kelmo_pec.carcaca_pesagem c\n"
                                             " WHERE c.id_lote_abate = :ID_LOTE_ABATE AND c.gerada = 1\n"
                                             " ORDER BY c.peso2, c.id_carcaca_pesagem"),
                              {{QStringLiteral("ID_LOTE_ABATE"), m_lote}});
    auto qualidades = AbreQuery(QStringLiteral("SELECT q.id_qualidade_carcaca FROM kelmo_pec.qualidade_carcaca q\n"
                                               " WHERE q.id_qualidade_carcaca <> :PADRAO ORDER BY q.id_qualidade_carcaca"),
                                {{QStringLiteral("PADRAO"), QualidadePadrao}});
    // With no quality besides the default one there is nothing to hand out, and the rows stay as
    // they are.
    if (qualidades->isEmpty())
        return;
    db::Query atualiza;
    atualiza.setSql(QStringLiteral("UPDATE kelmo_pec.carcaca_pesagem SET id_qualidade_carcaca = :ID_QUALIDADE_CARCACA,\n"
                                   "       id_tipificacao_gado = :ID_TIPIFICACAO_GADO\n"
                                   " WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM"));
    // once the qualities run out the last one goes to the remaining carcasses
    for (int i = 0; i < n && !pesagens->eof(); ++i) {
        executa(atualiza, {{QStringLiteral("ID_QUALIDADE_CARCACA"), qualidades->fieldByName(QStringLiteral("ID_QUALIDADE_CARCACA"))->value()},
                           {QStringLiteral("ID_TIPIFICACAO_GADO"), TipificacaoPadrao},
                           {QStringLiteral("ID_CARCACA_PESAGEM"), pesagens->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->value()}});
        pesagens->next();
        // Stops on the last quality instead of moving past it. Five carcasses and three qualities
        // get the first, the second, and then the third three times.
        if (qualidades->recNo() < qualidades->recordCount())
            qualidades->next();
    }
}

// Takes rows of this species only, highest identifier first, and stops at the requested heads or
// when the rows run out: asking for 8 where 5 exist deletes 5 and returns 5. Even when nothing is
// deleted, a log row with quantity 0 is written. If the deleted rows held the lot's highest side
// numbers, the next gera uses those numbers again.
int GeracaoPesagemCarcaca::desfaz(int cabecas, qint64 especie, const QString &usuario)
{
    exigeDireito(usuario);
    db::TransactionGuard transacao(base());
    auto geradas = AbreQuery(QStringLiteral("SELECT c.id_carcaca_pesagem FROM kelmo_pec.carcaca_pesagem c\n"
                                            " WHERE c.id_lote_abate = :ID_LOTE_ABATE AND c.id_especie_gado = :ID_ESPECIE_GADO\n"
                                            "   AND c.gerada = 1\n"
                                            " ORDER BY c.id_carcaca_pesagem DESC"),
                             {{QStringLiteral("ID_LOTE_ABATE"), m_lote}, {QStringLiteral("ID_ESPECIE_GADO"), especie}});
    db::Query exclui;
    exclui.setSql(QStringLiteral("DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = :ID_CARCACA_PESAGEM AND gerada = 1"));
    int excluidas = 0;
    for (; excluidas < cabecas && !geradas->eof(); ++excluidas, geradas->next())
        executa(exclui, {{QStringLiteral("ID_CARCACA_PESAGEM"), geradas->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->value()}});
    registra(QLatin1Char('D'), especie, excluidas, usuario);
    transacao.commit();
    return excluidas;
}
