/*
 * Reads one slaughter lot from the database and hands it out as plain structures for the weighing
 * slips. The SQL is built from shared pieces: kFaixa filters the weighings, kSanitario the
 * sanitary slaughters, and pecas turns both into countable rows for the summaries. The constructor
 * opens the header and the weighings and takes the lot and the code range from them. The totals,
 * species and summary methods then go through abre, which binds those values and reruns the query,
 * while the header and weighing methods reread the result already open.
 */
#include "weighing/slips/FonteRomaneioBanco.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Query.h"

namespace {

// The producer and property come from the lot's settlement (its entry invoice's supplier), else
// from the cattle receipt of the lot's pens. A cancelled settlement or a cancelled entry invoice
// ("C") gives neither, so the header falls back to the receipt.
const QString kCabecalho = QStringLiteral(
    "SELECT l.id_lote_abate lote, l.numero_lote, l.sequencia, NVL(ac.fornecedor, rc.proprietario) pecuarista,\n"
    "       p.descricao propriedade_rural, cid.descricao cidade, cid.uf,\n"
    "       (SELECT SUM(i.quantidade) FROM kelmo_pec.lote_abate_curral lc\n"
    "          JOIN kelmo_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
    "         WHERE lc.id_lote_abate = l.id_lote_abate) cabecas,\n"
    "       kelmo_pec.pkg_especie_gado.especie_gado(o.id_ordem_compra_gado, l.id_lote_abate, NULL) especie,\n"
    "       o.id_ordem_compra_gado ordem_compra,\n"
    "       TO_CHAR(l.data_inicio, 'DD/MM/YYYY') data_inicio, TO_CHAR(l.data_inicio, 'HH24:MI') hora_inicio,\n"
    "       o.data_abate, d.id_destino_abate || ' - ' || d.descricao descricao_destino, l.observacoes\n"
    "  FROM kelmo_pec.lote_abate l\n"
    "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "  LEFT JOIN (SELECT al.id_lote_abate, MAX(e.nome) fornecedor, MAX(a.id_propriedade_rural) id_propriedade_rural\n"
    "               FROM kelmo_pec.acerto_lote al\n"
    "               JOIN kelmo_pec.acerto a ON a.id_acerto = al.id_acerto\n"
    "               LEFT JOIN kelmo_pec.acerto_nota_fiscal anf ON anf.id_acerto = a.id_acerto\n"
    "               LEFT JOIN kelmo_mat.nota_entrada ne ON ne.id_nota_entrada = anf.id_nota_entrada\n"
    "               LEFT JOIN kelmo_ven.entidade e ON e.id_entidade = ne.codigo_fornecedor\n"
    "              WHERE al.id_lote_abate = :ID_LOTE_ABATE AND NVL(a.cancelado, 0) = 0 AND NVL(ne.situacao, 'N') <> 'C'\n"
    "              GROUP BY al.id_lote_abate) ac ON ac.id_lote_abate = l.id_lote_abate\n"
    "  LEFT JOIN (SELECT lc.id_lote_abate, MAX(e.nome) proprietario, MAX(r.id_propriedade_rural) id_propriedade_rural\n"
    "               FROM kelmo_pec.lote_abate_curral lc\n"
    "               JOIN kelmo_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado\n"
    "               JOIN kelmo_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado\n"
    "               LEFT JOIN kelmo_ven.entidade e ON e.id_entidade = r.id_entidade_proprietario\n"
    "              WHERE lc.id_lote_abate = :ID_LOTE_ABATE\n"
    "              GROUP BY lc.id_lote_abate) rc ON rc.id_lote_abate = l.id_lote_abate\n"
    "  LEFT JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = NVL(ac.id_propriedade_rural, rc.id_propriedade_rural)\n"
    "  LEFT JOIN kelmo_fin.cep cep ON cep.cep = p.cep\n"
    "  LEFT JOIN kelmo_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade\n"
    "  LEFT JOIN kelmo_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate\n"
    " WHERE l.id_lote_abate = :ID_LOTE_ABATE");

// The order by id_carcaca_pesagem is relied on: the constructor takes the first and last rows as
// the ends of the range. A missing peso2 counts as 0, so a single weighing still gets a total. The
// arroba figure divides by 15 and rounds to two places: 150 + 147 = 297 kg gives 19.8.
const QString kPesagens = QStringLiteral(
    "SELECT c.id_carcaca_pesagem, e.descricao especie, c.carcaca1, c.peso1, c.carcaca2, c.peso2,\n"
    "       c.peso1 + NVL(c.peso2, 0) total, ROUND((c.peso1 + NVL(c.peso2, 0)) / 15, 2) peso_arroba,\n"
    "       c.id_tipificacao_gado, t.sigla, e.pesagem pesagem_unica,\n"
    "       (SELECT MAX(r.sequencia_abate) FROM kelmo_pec.registro_abate r\n"
    "         WHERE r.id_carcaca_pesagem = c.id_carcaca_pesagem) sequencia_abate_registro\n"
    "  FROM kelmo_pec.carcaca_pesagem c\n"
    "  LEFT JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado\n"
    "  LEFT JOIN kelmo_pec.tipificacao_gado t ON t.id_tipificacao_gado = c.id_tipificacao_gado\n"
    " WHERE c.id_lote_abate = :ID_LOTE_ABATE\n"
    " ORDER BY c.id_carcaca_pesagem");

// The weighings of the lot in the range, of one species or all (0).
const QString kFaixa = QStringLiteral(
    "c.id_lote_abate = :ID_LOTE_ABATE AND c.id_carcaca_pesagem BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA\n"
    "   AND (:ID_ESPECIE_GADO = 0 OR c.id_especie_gado = :ID_ESPECIE_GADO)");
// No range here: sanitary slaughters count in full even when the caller shortens the range. This
// constant and kFaixa have to stay above the queries that insert them, since constants of one
// source file are initialized in the order they are written.
const QString kSanitario = QStringLiteral(
    "s.id_lote_abate = :ID_LOTE_ABATE AND (:ID_ESPECIE_GADO = 0 OR s.id_especie_gado = :ID_ESPECIE_GADO)");

// item is 1 for a weighing and 0 for a sanitary slaughter, so the _itens columns leave the latter
// out. With weighings of 300 and 270 kg and a sanitary average of 240, total_final is 810 over 3
// head and total_final_itens 570 over 2, on average 18 and 19 arrobas. NULLIF makes the averages
// null when nothing is counted. total_arroba is cut, not rounded: 100 kg gives 6.66.
const QString kTotais = QStringLiteral(
    "SELECT SUM(x.peso) total_final, COUNT(*) qtde_cabecas, ROUND(SUM(x.peso) / NULLIF(COUNT(*), 0), 2) media,\n"
    "       SUM(x.item) qtde_cabecas_itens, SUM(x.item * x.peso) total_final_itens,\n"
    "       ROUND(SUM(x.item * x.peso) / NULLIF(SUM(x.item), 0) / 15, 2) media_arroba_item,\n"
    "       ROUND(SUM(x.peso) / NULLIF(COUNT(*), 0) / 15, 2) media_arroba, FLOOR(SUM(x.peso) * 100 / 15) / 100 total_arroba\n"
    "  FROM (SELECT 1 item, c.peso1 + NVL(c.peso2, 0) peso FROM kelmo_pec.carcaca_pesagem c WHERE %1\n"
    "        UNION ALL\n"
    "        SELECT 0, s.peso_medio FROM kelmo_pec.abate_sanitario s WHERE %2) x").arg(kFaixa, kSanitario);

// UNION drops repeats. A species is listed if it has weighings in the range or sanitary slaughters
// in the lot, so one without any weighing can still appear.
const QString kEspecies = QStringLiteral(
    "SELECT e.id_especie_gado, e.descricao FROM kelmo_pec.especie_gado e\n"
    " WHERE e.id_especie_gado IN (SELECT c.id_especie_gado FROM kelmo_pec.carcaca_pesagem c WHERE %1\n"
    "                             UNION\n"
    "                             SELECT s.id_especie_gado FROM kelmo_pec.abate_sanitario s WHERE %2)\n"
    " ORDER BY e.descricao").arg(kFaixa, kSanitario);

// Sanitary slaughters are left out, so this can be lower than the number of rows from kEspecies.
const QString kEspeciesPesadas = QStringLiteral(
    "SELECT COUNT(DISTINCT c.id_especie_gado) quantidade FROM kelmo_pec.carcaca_pesagem c WHERE %1").arg(kFaixa);

// The inner join leaves out weighings without a classification, and sanitary slaughters are not
// read at all, so the rows may add up to less than kTotais. COUNT(*) cannot be 0 inside a group,
// hence no NULLIF.
const QString kClassificacao = QStringLiteral(
    "SELECT k.descricao, COUNT(*) quantidade, SUM(c.peso1 + NVL(c.peso2, 0)) peso,\n"
    "       ROUND(SUM(c.peso1 + NVL(c.peso2, 0)) / COUNT(*), 2) media\n"
    "  FROM kelmo_pec.carcaca_pesagem c\n"
    "  JOIN kelmo_pec.classificacao_pesagem k ON k.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    " WHERE %1\n"
    " GROUP BY k.descricao\n"
    " ORDER BY k.descricao DESC").arg(kFaixa);

// A class shows up only when the lot has a price row for it, and grouping by the price as well
// keeps each row at one price. media_arroba is cut to three places: 800 kg over 3 head gives
// 17.777.
const QString kClassificacaoPreco = QStringLiteral(
    "SELECT k.descricao, COUNT(*) quantidade, SUM(c.peso1 + NVL(c.peso2, 0)) peso,\n"
    "       ROUND(SUM(c.peso1 + NVL(c.peso2, 0)) / COUNT(*), 2) media,\n"
    "       FLOOR(SUM(c.peso1 + NVL(c.peso2, 0)) * 1000 / 15 / COUNT(*)) / 1000 media_arroba, p.valor_unitario valor_arroba\n"
    "  FROM kelmo_pec.carcaca_pesagem c\n"
    "  JOIN kelmo_pec.classificacao_pesagem k ON k.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    "  JOIN kelmo_pec.lote_abate_preco p ON p.id_lote_abate = c.id_lote_abate\n"
    "                                   AND p.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    " WHERE %1\n"
    " GROUP BY k.descricao, p.valor_unitario\n"
    " ORDER BY k.descricao").arg(kFaixa);

// Arrobas are truncated (weights are never negative, so FLOOR does it in both dialects).
// What the summaries count, one row per counted piece: the text file counts a carcass once under
// side A; the printed slip counts each side as half (a single weighing, without side B, as one),
// side B under its own typification and quality when it has them. The combined table keeps the
// carcass's quality for both sides. Sanitary slaughters count once, without classification.
QString pecas(FormaRomaneio forma)
{
    // The columns of a UNION ALL match by position and take their names from the first SELECT, so
    // this part needs no aliases but must keep the order: species, classification, typification,
    // quality, carcass quality, quantity, weight.
    const QString sanitario = QStringLiteral(
        "SELECT s.id_especie_gado, NULL, s.id_tipificacao_gado, s.id_qualidade_carcaca, s.id_qualidade_carcaca,\n"
        "       1, s.peso_medio FROM kelmo_pec.abate_sanitario s WHERE %1").arg(kSanitario);
    if (forma == FormaRomaneio::Arquivo)
        return QStringLiteral(
            "SELECT c.id_especie_gado especie, c.id_classificacao_pesagem classificacao, c.id_tipificacao_gado tipificacao,\n"
            "       c.id_qualidade_carcaca qualidade, c.id_qualidade_carcaca qualidade_carcaca,\n"
            "       1 quantidade, c.peso1 + NVL(c.peso2, 0) peso\n"
            "  FROM kelmo_pec.carcaca_pesagem c WHERE %1\n"
            "UNION ALL\n%2").arg(kFaixa, sanitario);
    // A carcass of 150 + 146 kg with another typification on side B gives 0.5 and 150 under A's,
    // then 0.5 and 146 under B's: together 1 head and 296 kg. A single weighing gives one row of
    // quantity 1, and the test on peso2 keeps it out of the second SELECT, where it would add
    // another half.
    return QStringLiteral(
        "SELECT c.id_especie_gado especie, c.id_classificacao_pesagem classificacao, c.id_tipificacao_gado tipificacao,\n"
        "       c.id_qualidade_carcaca qualidade, c.id_qualidade_carcaca qualidade_carcaca,\n"
        "       CASE WHEN c.peso2 IS NULL THEN 1 ELSE 0.5 END quantidade, c.peso1 peso\n"
        "  FROM kelmo_pec.carcaca_pesagem c WHERE %1\n"
        "UNION ALL\n"
        "SELECT c.id_especie_gado, c.id_classificacao_pesagem, NVL(c.id_tipificacao_gado_b, c.id_tipificacao_gado),\n"
        "       NVL(c.id_qualidade_carcaca_b, c.id_qualidade_carcaca), c.id_qualidade_carcaca, 0.5, c.peso2\n"
        "  FROM kelmo_pec.carcaca_pesagem c WHERE %1 AND c.peso2 IS NOT NULL\n"
        "UNION ALL\n%2").arg(kFaixa, sanitario);
}

QString porTabela(FormaRomaneio forma, const QString &tabela, const QString &chave, const QString &coluna)
{
    // Pieces with no value in the chosen column drop out through the inner join. The average is
    // per whole carcass: a group holding one side of 146 kg has quantity 0.5 and shows 292. The
    // table, key and column go into the SQL as text, so they have to be fixed names like those the
    // constructor passes.
    return QStringLiteral(
        "SELECT t.descricao, SUM(x.quantidade) quantidade, SUM(x.peso) peso,\n"
        "       ROUND(SUM(x.peso) / SUM(x.quantidade), 2) media\n"
        "  FROM (%1) x\n"
        "  JOIN %2 t ON t.%3 = x.%4\n"
        " GROUP BY t.descricao\n"
        " ORDER BY t.descricao").arg(pecas(forma), tabela, chave, coluna);
}

// A group of one side only averages the side's weight itself.
QString combinadoSql(FormaRomaneio forma)
{
    // Left joins keep sanitary slaughters, which have no classification, and carcasses lacking a
    // typification or quality. GREATEST stops the divisor from going below 1, so one side of 146
    // kg shows 146 here where porTabela would show 292.
    return QStringLiteral(
        "SELECT e.descricao especie, k.descricao classificacao, t.descricao tipificacao, q.descricao qualidade,\n"
        "       SUM(x.quantidade) quantidade, SUM(x.peso) peso, ROUND(SUM(x.peso) / GREATEST(SUM(x.quantidade), 1), 2) media\n"
        "  FROM (%1) x\n"
        "  LEFT JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = x.especie\n"
        "  LEFT JOIN kelmo_pec.classificacao_pesagem k ON k.id_classificacao_pesagem = x.classificacao\n"
        "  LEFT JOIN kelmo_pec.tipificacao_gado t ON t.id_tipificacao_gado = x.tipificacao\n"
        "  LEFT JOIN kelmo_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = x.qualidade_carcaca\n"
        " GROUP BY e.descricao, k.descricao, t.descricao, q.descricao\n"
        " ORDER BY 1, 2, 3, 4").arg(pecas(forma));
}

std::unique_ptr<db::Query> cria(const QString &sql)
{
    auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    query->setSql(sql);
    return query;
}

QVariant valor(const db::Query &query, const char *campo)
{
    return query.fieldByName(QString::fromLatin1(campo))->value();
}

QString texto(const db::Query &query, const char *campo)
{
    return query.fieldByName(QString::fromLatin1(campo))->asString();
}

} // namespace

// forma is not kept: it only shapes the SQL of the typification, quality and combined summaries
// here, so one object serves one form of slip.
FonteRomaneioBanco::FonteRomaneioBanco(qint64 codigoEmpresa, qint64 idLoteAbate, FormaRomaneio forma, double ultimaCabeca)
    : m_empresa(codigoEmpresa),
      m_cabecalho(cria(kCabecalho)),
      m_pesagens(cria(kPesagens)),
      m_totais(cria(kTotais)),
      m_especies(cria(kEspecies)),
      m_especiesPesadas(cria(kEspeciesPesadas)),
      m_classificacao(cria(kClassificacao)),
      m_tipificacao(cria(porTabela(forma, QStringLiteral("kelmo_pec.tipificacao_gado"), QStringLiteral("id_tipificacao_gado"),
                                   QStringLiteral("tipificacao")))),
      m_qualidade(cria(porTabela(forma, QStringLiteral("kelmo_pec.qualidade_carcaca"), QStringLiteral("id_qualidade_carcaca"),
                                 QStringLiteral("qualidade")))),
      m_combinado(cria(combinadoSql(forma))),
      m_classificacaoPreco(cria(kClassificacaoPreco))
{
    m_cabecalho->paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    m_cabecalho->open();
    // Without a header row the lot stays 0 and the later queries bind that 0, although the
    // weighings below are still read with idLoteAbate.
    if (!m_cabecalho->isEmpty())
        m_loteCabecalho = m_cabecalho->fieldByName(QStringLiteral("LOTE"))->asInteger();
    m_pesagens->paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    m_pesagens->open();
    // With no weighings both ends of the range stay 0, even when ultimaCabeca was given.
    if (!m_pesagens->isEmpty()) {
        m_pesagens->last();
        // Codes from 501 to 540 give the range 501 to 540; with ultimaCabeca 520 it ends at 520.
        // The totals and summaries follow it, but the open weighings still hold the whole lot.
        m_ultima = ultimaCabeca != 0 ? ultimaCabeca : m_pesagens->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->asFloat();
        m_pesagens->first();
        m_primeira = m_pesagens->fieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->asFloat();
    }
}

// Defined here because the header only forward declares db::Query, and unique_ptr needs the full
// type to delete it.
FonteRomaneioBanco::~FonteRomaneioBanco() = default;

QString FonteRomaneioBanco::nomeEmpresa()
{
    return RazaoSocialEmpresa(m_empresa);
}

CabecalhoRomaneio FonteRomaneioBanco::cabecalho()
{
    CabecalhoRomaneio c;
    if (m_cabecalho->isEmpty())
        return c;
    const db::Query &q = *m_cabecalho;
    c.pecuarista = texto(q, "PECUARISTA");
    c.propriedade = texto(q, "PROPRIEDADE_RURAL");
    c.cidade = texto(q, "CIDADE");
    c.uf = texto(q, "UF");
    c.especie = texto(q, "ESPECIE");
    c.destino = texto(q, "DESCRICAO_DESTINO");
    c.observacoes = texto(q, "OBSERVACOES");
    c.numeroLote = valor(q, "NUMERO_LOTE");
    c.sequencia = valor(q, "SEQUENCIA");
    c.ordemCompra = valor(q, "ORDEM_COMPRA");
    c.cabecas = valor(q, "CABECAS");
    c.dataInicio = texto(q, "DATA_INICIO");
    c.horaInicio = texto(q, "HORA_INICIO");
    c.dataAbate = valor(q, "DATA_ABATE").toDate();
    return c;
}

QList<PesagemRomaneio> FonteRomaneioBanco::pesagens()
{
    QList<PesagemRomaneio> lista;
    db::Query &q = *m_pesagens;
    // first() rewinds the result opened by the constructor, so the list can be built more than
    // once without running the SQL again.
    for (q.first(); !q.eof(); q.next()) {
        PesagemRomaneio p;
        p.carcaca1 = valor(q, "CARCACA1");
        p.peso1 = valor(q, "PESO1");
        p.carcaca2 = valor(q, "CARCACA2");
        p.peso2 = valor(q, "PESO2");
        p.total = valor(q, "TOTAL");
        p.especie = texto(q, "ESPECIE");
        p.sigla = texto(q, "SIGLA");
        p.pesagemUnica = texto(q, "PESAGEM_UNICA") == QLatin1String("U");
        p.sequenciaAbate = valor(q, "SEQUENCIA_ABATE_REGISTRO");
        p.pesoArroba = valor(q, "PESO_ARROBA");
        lista.append(p);
    }
    return lista;
}

// The rows belong to the query passed in and last until it is opened again, so callers copy them
// out before they return. An especie of 0 means all species, through the tests in kFaixa and
// kSanitario.
db::Query &FonteRomaneioBanco::abre(db::Query &query, qint64 especie)
{
    query.close();
    query.paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(m_loteCabecalho);
    query.paramByName(QStringLiteral("PRIMEIRA_CABECA")).setValue(m_primeira);
    query.paramByName(QStringLiteral("ULTIMA_CABECA")).setValue(m_ultima);
    if (db::Param *p = query.findParam(QStringLiteral("ID_ESPECIE_GADO")))
        p->setValue(especie);
    query.open();
    return query;
}

TotaisRomaneio FonteRomaneioBanco::totais(qint64 especie)
{
    const db::Query &q = abre(*m_totais, especie);
    // The values fill the structure by position, so their order must follow its fields. No loop or
    // emptiness test is needed: an aggregate without GROUP BY gives one row, with a COUNT of 0 and
    // null sums when nothing matches.
    return {valor(q, "TOTAL_FINAL"),        valor(q, "QTDE_CABECAS"),      valor(q, "MEDIA"),
            valor(q, "QTDE_CABECAS_ITENS"), valor(q, "TOTAL_FINAL_ITENS"), valor(q, "MEDIA_ARROBA_ITEM"),
            valor(q, "MEDIA_ARROBA"),       valor(q, "TOTAL_ARROBA")};
}

QList<EspecieRomaneio> FonteRomaneioBanco::especies()
{
    QList<EspecieRomaneio> lista;
    db::Query &q = abre(*m_especies, 0);
    for (q.first(); !q.eof(); q.next())
        lista.append({q.fieldByName(QStringLiteral("ID_ESPECIE_GADO"))->asInteger(), texto(q, "DESCRICAO")});
    return lista;
}

int FonteRomaneioBanco::quantidadeEspeciesPesadas()
{
    return int(abre(*m_especiesPesadas, 0).fieldByName(QStringLiteral("QUANTIDADE"))->asInteger());
}

// Serves three summaries because their queries share the aliases descricao, quantidade, peso and
// media; a query without one of them cannot be passed here.
QList<LinhaResumoRomaneio> FonteRomaneioBanco::resumo(db::Query &query, qint64 especie)
{
    QList<LinhaResumoRomaneio> lista;
    db::Query &q = abre(query, especie);
    for (q.first(); !q.eof(); q.next())
        lista.append({texto(q, "DESCRICAO"), valor(q, "QUANTIDADE"), valor(q, "PESO"), valor(q, "MEDIA")});
    return lista;
}

QList<LinhaResumoRomaneio> FonteRomaneioBanco::classificacoes(qint64 especie)
{
    return resumo(*m_classificacao, especie);
}

QList<LinhaResumoRomaneio> FonteRomaneioBanco::tipificacoes(qint64 especie)
{
    return resumo(*m_tipificacao, especie);
}

QList<LinhaResumoRomaneio> FonteRomaneioBanco::qualidades(qint64 especie)
{
    return resumo(*m_qualidade, especie);
}

QList<LinhaCombinadaRomaneio> FonteRomaneioBanco::combinado()
{
    QList<LinhaCombinadaRomaneio> lista;
    // Runs over all species, since the species is itself a column of the result.
    db::Query &q = abre(*m_combinado, 0);
    for (q.first(); !q.eof(); q.next())
        lista.append({texto(q, "ESPECIE"), texto(q, "CLASSIFICACAO"), texto(q, "TIPIFICACAO"), texto(q, "QUALIDADE"),
                      valor(q, "QUANTIDADE"), valor(q, "PESO"), valor(q, "MEDIA")});
    return lista;
}

QList<LinhaPrecoRomaneio> FonteRomaneioBanco::classificacoesComPreco(qint64 especie)
{
    QList<LinhaPrecoRomaneio> lista;
    db::Query &q = abre(*m_classificacaoPreco, especie);
    for (q.first(); !q.eof(); q.next())
        lista.append({texto(q, "DESCRICAO"), valor(q, "QUANTIDADE"), valor(q, "PESO"), valor(q, "MEDIA"), valor(q, "MEDIA_ARROBA"),
                      valor(q, "VALOR_ARROBA")});
    return lista;
}
