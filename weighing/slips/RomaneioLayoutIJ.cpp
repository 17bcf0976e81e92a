/*
 * Prints one lot's slaughter report on a shared page, in a full or a reduced form picked by
 * m_completo. The entry that takes a lot id runs three queries, copies their rows into plain
 * structs and passes them to the second entry, which touches no database and can be fed ready
 * data. That one keeps the header, resets the page and then prints header, list and summary in
 * this order. The current row lives in the page object, so each step starts where the previous one
 * left it. Nearly all rounding is done in the SQL; only the reduced form's arroba figures are
 * partly divided here.
 */
#include "weighing/slips/RomaneioLayoutIJ.h"

#include "frame/SharedRoutines.h"
#include "frame/TextUtils.h"
#include "platform/db/Query.h"
#include "weighing/slips/FonteRomaneioBanco.h"


namespace {

// The order, its company and its rural property are inner joins, so a lot missing one of them
// yields no row at all. The owner, the buyer and the city are outer joins: without them the row
// still comes, with those names null.
const QString kCabecalho = QStringLiteral(
    "SELECT emp.razao_social razao_empresa, l.numero_lote lote, TRUNC(SYSDATE) data_impressa, o.data_abate,\n"
    "       pe.nome pecuarista, a.nome assessor, p.descricao fazenda, cid.descricao cidade,\n"
    "       o.id_ordem_compra_gado contrato\n"
    "  FROM kelmo_pec.lote_abate l\n"
    "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "  JOIN kelmo_fis.empresa emp ON emp.codigo_empresa = o.codigo_empresa\n"
    "  JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural\n"
    "  LEFT JOIN kelmo_ven.entidade pe ON pe.id_entidade = o.id_entidade_proprietario\n"
    "  LEFT JOIN kelmo_ven.entidade a ON a.id_entidade = o.id_entidade_acessor\n"
    "  LEFT JOIN kelmo_fin.cep cep ON cep.cep = p.cep\n"
    "  LEFT JOIN kelmo_fin.cidade cid ON cid.id_cidade = cep.codigo_cidade\n"
    " WHERE l.id_lote_abate = :ID_LOTE_ABATE");

// Carcasses without a slaughter registration come after the registered ones. The discounts are
// the server's: a half cent rounds away from zero there, where a binary double rounds it down.
const QString kCarcacas = QStringLiteral(
    "SELECT x.*, x.peso_total - ROUND(x.peso_total * x.desconto / 100, 2) peso_total_descontado,\n"
    "       ROUND((x.peso_total - ROUND(x.peso_total * x.desconto / 100, 2)) / 15, 2) peso_arroba\n"
    "  FROM (SELECT r.sequencia_abate, e.descricao especie, c.peso1, NVL(c.peso2, 0) peso2,\n"
    "               c.peso1 + NVL(c.peso2, 0) peso_total, NVL(c.percentual_desconto_peso, 0) desconto,\n"
    "               c.peso1 - ROUND(c.peso1 * NVL(c.percentual_desconto_peso, 0) / 100, 2) peso1_descontado,\n"
    "               NVL(c.peso2, 0) - ROUND(NVL(c.peso2, 0) * NVL(c.percentual_desconto_peso, 0) / 100, 2) peso2_descontado,\n"
    "               t.descricao destino, k.descricao classificacao, c.id_carcaca_pesagem\n"
    "          FROM kelmo_pec.carcaca_pesagem c\n"
    "          JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado\n"
    "          JOIN kelmo_pec.classificacao_pesagem k ON k.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    "          JOIN kelmo_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = c.id_qualidade_carcaca\n"
    "          JOIN kelmo_pec.tipificacao_gado t ON t.id_tipificacao_gado = c.id_tipificacao_gado\n"
    "          LEFT JOIN kelmo_pec.registro_abate r ON r.id_carcaca_pesagem = c.id_carcaca_pesagem\n"
    "         WHERE c.id_lote_abate = :ID_LOTE_ABATE) x\n"
    " ORDER BY CASE WHEN x.sequencia_abate IS NULL THEN 1 ELSE 0 END, x.sequencia_abate, x.id_carcaca_pesagem");

// Groups by species, destination (the typification), class and discount percentage; a group's
// weight discount is taken from its gross sum, and every row repeats the lot's totals.
const QString kGrupos = QStringLiteral(
    "SELECT y.*, SUM(y.qtde_cabecas) OVER () qtde_cabecas_total, SUM(y.peso_bruto) OVER () peso_bruto_total,\n"
    "       SUM(y.peso_liquido) OVER () peso_liquido_total,\n"
    "       SUM(y.peso_bruto) OVER () - SUM(y.peso_liquido) OVER () quebra_peso_total,\n"
    "       ROUND(SUM(y.peso_liquido) OVER () / SUM(y.qtde_cabecas) OVER (), 2) media_kg_total\n"
    "  FROM (SELECT x.*, x.peso_bruto - x.quebra_peso peso_liquido,\n"
    "               ROUND((x.peso_bruto - x.quebra_peso) / x.qtde_cabecas, 2) media_kg,\n"
    "               ROUND(ROUND((x.peso_bruto - x.quebra_peso) / x.qtde_cabecas, 2) / 15, 2) media_kg_arroba\n"
    "          FROM (SELECT e.descricao especie, t.descricao destino, k.descricao classificacao,\n"
    "                       NVL(c.percentual_desconto_peso, 0) desconto, COUNT(*) qtde_cabecas,\n"
    "                       SUM(c.peso1 + NVL(c.peso2, 0)) peso_bruto,\n"
    "                       ROUND(SUM(c.peso1 + NVL(c.peso2, 0)) * NVL(c.percentual_desconto_peso, 0) / 100, 2) quebra_peso\n"
    "                  FROM kelmo_pec.carcaca_pesagem c\n"
    "                  JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado\n"
    "                  JOIN kelmo_pec.classificacao_pesagem k ON k.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    "                  JOIN kelmo_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = c.id_qualidade_carcaca\n"
    "                  JOIN kelmo_pec.tipificacao_gado t ON t.id_tipificacao_gado = c.id_tipificacao_gado\n"
    "                 WHERE c.id_lote_abate = :ID_LOTE_ABATE\n"
    "                 GROUP BY e.descricao, t.descricao, k.descricao, NVL(c.percentual_desconto_peso, 0)) x) y\n"
    " ORDER BY y.especie, y.destino, y.classificacao, y.desconto");

// As wide as the 90 column page, so a rule printed from column 1 closes off both forms alike.
const QString kTraco = QString(90, QLatin1Char('-'));

} // namespace

RomaneioLayoutIJ::RomaneioLayoutIJ(PaginaRomaneio &pagina, bool completo, const QLocale &locale)
    : m_pagina(pagina), m_completo(completo), m_locale(locale)
{
}

// The double is what the SQL has already rounded, except for the divisions by 15 in the summary,
// where the mask alone cuts the value to two decimals.
QString RomaneioLayoutIJ::numero(double v, const char *mascara) const
{
    return formataNumero(v, QString::fromLatin1(mascara), m_locale);
}

// Prints on the page's current row and does not move it, so a line is built by several calls with
// rising columns and ended by one m_pagina.avanca().
void RomaneioLayoutIJ::imp(int coluna, const QString &texto)
{
    m_pagina.rdprint().Imp(m_pagina.linha(), coluna, texto);
}

// Follows the same row rule as imp. The full form uses it for the discounted weights, which sets
// them apart from the gross ones with the same titles.
void RomaneioLayoutIJ::negrito(int coluna, const QString &texto)
{
    m_pagina.rdprint().ImpF(m_pagina.linha(), coluna, texto, TTipoFonte::negrito);
}

// Gathers everything before a single character is printed, so an exception raised while reading
// leaves the page untouched.
void RomaneioLayoutIJ::escreve(qint64 idLoteAbate)
{
    // Each of the three statements has this one placeholder, so the same list binds them all.
    const QList<std::pair<QString, QVariant>> lote{{QStringLiteral("ID_LOTE_ABATE"), idLoteAbate}};
    CabecalhoLayoutIJ c;
    auto cab = AbreQuery(kCabecalho, lote);
    // Without a row the struct keeps its defaults: empty names, a null lot and invalid dates,
    // which Qt turns into empty text. The report is still printed, with blanks after the labels.
    if (!cab->isEmpty()) {
        c.empresa = cab->fieldByName(QStringLiteral("RAZAO_EMPRESA"))->asString();
        // Kept as a variant so that a null lot stays distinct from lot 0 when the header is
        // printed.
        c.lote = cab->fieldByName(QStringLiteral("LOTE"))->value();
        c.dataImpressa = cab->fieldByName(QStringLiteral("DATA_IMPRESSA"))->value().toDate();
        c.dataAbate = cab->fieldByName(QStringLiteral("DATA_ABATE"))->value().toDate();
        c.pecuarista = cab->fieldByName(QStringLiteral("PECUARISTA"))->asString();
        c.assessor = cab->fieldByName(QStringLiteral("ASSESSOR"))->asString();
        c.fazenda = cab->fieldByName(QStringLiteral("FAZENDA"))->asString();
        c.cidade = cab->fieldByName(QStringLiteral("CIDADE"))->asString();
        c.contrato = cab->fieldByName(QStringLiteral("CONTRATO"))->value();
        c.usuario = UsuarioBanco().trimmed();
    }
    // Has to follow the copy above, since it overwrites three of the names read there. Company,
    // buyer, contract and dates stay those of kCabecalho. It does not depend on that query having
    // found a row.
    if (!m_completo) {
        // the reduced form names the lot's producer, property and city as its weighing slips do
        const CabecalhoRomaneio pesagem = FonteRomaneioBanco(0, idLoteAbate, FormaRomaneio::Arquivo).cabecalho();
        c.pecuarista = pesagem.pecuarista;
        c.fazenda = pesagem.propriedade;
        c.cidade = pesagem.cidade;
    }
    QList<CarcacaLayoutIJ> carcacas;
    auto q = AbreQuery(kCarcacas, lote);
    // The order of the statement is the order of print; nothing sorts the list afterwards.
    for (q->first(); !q->eof(); q->next()) {
        CarcacaLayoutIJ k;
        k.sequencia = q->fieldByName(QStringLiteral("SEQUENCIA_ABATE"))->value();
        k.especie = q->fieldByName(QStringLiteral("ESPECIE"))->asString();
        k.destino = q->fieldByName(QStringLiteral("DESTINO"))->asString();
        k.classificacao = q->fieldByName(QStringLiteral("CLASSIFICACAO"))->asString();
        k.peso1 = q->fieldByName(QStringLiteral("PESO1"))->asFloat();
        k.peso2 = q->fieldByName(QStringLiteral("PESO2"))->asFloat();
        k.total = q->fieldByName(QStringLiteral("PESO_TOTAL"))->asFloat();
        // Each side is discounted and rounded by itself, and so is the total, so the sides may
        // miss the total by a cent. Two sides of 100.20 at 2.5% lose 2.51 each and leave 97.69 +
        // 97.69 = 195.38, while the total of 200.40 loses 5.01 and leaves 195.39.
        k.peso1Descontado = q->fieldByName(QStringLiteral("PESO1_DESCONTADO"))->asFloat();
        k.peso2Descontado = q->fieldByName(QStringLiteral("PESO2_DESCONTADO"))->asFloat();
        k.totalDescontado = q->fieldByName(QStringLiteral("PESO_TOTAL_DESCONTADO"))->asFloat();
        // Taken from the discounted total at 15 kg to the arroba: 195.39 / 15 = 13.026, stored as
        // 13.03. The reduced form prints this same figure beside its gross weights.
        k.arroba = q->fieldByName(QStringLiteral("PESO_ARROBA"))->asFloat();
        carcacas.append(k);
    }
    QList<GrupoLayoutIJ> grupos;
    // Stays all zero when the lot has no carcasses, and the summary then prints a total line of
    // zeros.
    GrupoLayoutIJ total;
    auto g = AbreQuery(kGrupos, lote);
    // Captures the query by reference, so each call reads the row the loop stands on.
    auto valor = [&g](const char *campo) { return g->fieldByName(QString::fromLatin1(campo))->asFloat(); };
    for (g->first(); !g->eof(); g->next()) {
        GrupoLayoutIJ x;
        x.especie = g->fieldByName(QStringLiteral("ESPECIE"))->asString();
        x.destino = g->fieldByName(QStringLiteral("DESTINO"))->asString();
        x.classificacao = g->fieldByName(QStringLiteral("CLASSIFICACAO"))->asString();
        x.cabecas = int(g->fieldByName(QStringLiteral("QTDE_CABECAS"))->asInteger());
        x.bruto = valor("PESO_BRUTO");
        // Rounded once on the group's gross sum, not added up from the carcasses, so the net
        // weights in the list may differ by cents from the group's.
        x.quebra = valor("QUEBRA_PESO");
        x.liquido = valor("PESO_LIQUIDO");
        x.mediaKg = valor("MEDIA_KG");
        // Derived from the average already rounded: 980.00 kg net over 3 heads gives 326.67, and
        // 326.67 / 15 = 21.778 gives 21.78.
        x.mediaArroba = valor("MEDIA_KG_ARROBA");
        grupos.append(x);
        // every row carries the lot's totals
        total.cabecas = int(g->fieldByName(QStringLiteral("QTDE_CABECAS_TOTAL"))->asInteger());
        total.bruto = valor("PESO_BRUTO_TOTAL");
        total.quebra = valor("QUEBRA_PESO_TOTAL");
        total.liquido = valor("PESO_LIQUIDO_TOTAL");
        // The query has no lot average in arrobas, so total.mediaArroba stays 0; the summary
        // divides this value instead of reading that field.
        total.mediaKg = valor("MEDIA_KG_TOTAL");
    }
    escreve(c, carcacas, grupos, total);
}

void RomaneioLayoutIJ::escreve(const CabecalhoLayoutIJ &c, const QList<CarcacaLayoutIJ> &carcacas,
                               const QList<GrupoLayoutIJ> &grupos, const GrupoLayoutIJ &total)
{
    // Copied into the object because every later page break prints the header again, long after
    // this call has begun the list.
    m_cabecalho = c;
    // Comes before the header, which writes at fixed rows and expects a fresh page.
    m_pagina.reinicia();
    cabecalho();
    lista(carcacas);
    resumo(grupos, total);
}

// Runs for page 1 and again from quebra for each further page. It uses fixed rows 1 to 7 and
// leaves the page at row 8, where the list or summary goes on.
void RomaneioLayoutIJ::cabecalho()
{
    TRDprint &rd = m_pagina.rdprint();
    const CabecalhoLayoutIJ &c = m_cabecalho;
    const QString data = QStringLiteral("dd/MM/yyyy");
    // The two title lines go straight to the printer object with their own row, since imp offers
    // no choice of font.
    rd.ImpF(1, 2, c.empresa, TTipoFonte::expandido);
    rd.ImpF(2, 25, QStringLiteral("ROMANEIO DE ABATE"), TTipoFonte::expandido);
    m_pagina.setLinha(3);
    imp(1, QStringLiteral("LOTE......:"));
    imp(13, c.lote.isNull() ? QString() : numero(c.lote.toDouble(), "00000"));
    imp(20, QStringLiteral("DATA:"));
    imp(27, c.dataAbate.toString(data));
    imp(50, QStringLiteral("IMPRESSO EM:"));
    imp(63, c.dataImpressa.toString(data));
    m_pagina.setLinha(4);
    imp(1, QStringLiteral("PECUARISTA:"));
    // 36 characters from column 13 end at column 48, one short of the gap before the second label
    // at column 50. The property and the buyer are cut the same way.
    imp(13, c.pecuarista.left(36));
    imp(50, QStringLiteral("USUARIO....:"));
    imp(63, c.usuario);
    m_pagina.setLinha(5);
    imp(1, QStringLiteral("FAZENDA...:"));
    imp(13, c.fazenda.left(36));
    imp(50, QStringLiteral("CIDADE.....:"));
    // Ends at column 86 at the latest, inside the 90 columns.
    imp(63, c.cidade.left(24));
    m_pagina.setLinha(6);
    imp(1, QStringLiteral("COMPRADOR.:"));
    imp(13, c.assessor.left(36));
    imp(50, QStringLiteral("CONTRATO...:"));
    imp(63, c.contrato.toString());
    m_pagina.setLinha(7);
    imp(1, kTraco);
    m_pagina.setLinha(8);
}

// The first callback is empty and the second prints the header. The column titles are not among
// what is repeated, so a continued list resumes with its rows right under the header's rule.
void RomaneioLayoutIJ::quebra()
{
    m_pagina.QuebraPaginaComCabecalho([] {}, [this] { cabecalho(); });
}

// Expects the page at the row after the header. The titles and the rows repeat the same column
// numbers, so a column moved in one must be moved in the other, in both forms.
void RomaneioLayoutIJ::lista(const QList<CarcacaLayoutIJ> &carcacas)
{
    imp(1, QStringLiteral("SEQ"));
    imp(5, QStringLiteral("DESCRICAO"));
    imp(15, QStringLiteral("BANDA1"));
    imp(22, QStringLiteral("BANDA2"));
    imp(29, QStringLiteral("PESO"));
    if (m_completo) {
        negrito(36, QStringLiteral("BANDA1"));
        negrito(43, QStringLiteral("BANDA2"));
        negrito(50, QStringLiteral("PESO"));
        imp(57, QStringLiteral("@/CAB"));
        imp(63, QStringLiteral("DESTINO"));
        imp(73, QStringLiteral("CLASSIFICACAO"));
    } else {
        imp(36, QStringLiteral("@/CAB"));
        imp(44, QStringLiteral("CLASSIFICACAO"));
    }
    m_pagina.avanca();
    imp(1, kTraco);
    m_pagina.avanca();
    for (const CarcacaLayoutIJ &k : carcacas) {
        // A carcass without a slaughter registration gets number 0 instead of a blank; the query
        // puts such rows last.
        imp(1, numero(k.sequencia.isNull() ? 0 : k.sequencia.toDouble(), "000"));
        // Ten characters fill columns 5 to 14, right up to the first weight at 15; a longer cut
        // would be overwritten by it or run into it.
        imp(5, k.especie.left(10));
        // The mask gives six characters, as in 098.50, which leaves one blank before the next
        // weight seven columns on.
        imp(15, numero(k.peso1, "000.00"));
        imp(22, numero(k.peso2, "000.00"));
        imp(29, numero(k.total, "000.00"));
        if (m_completo) {
            negrito(36, numero(k.peso1Descontado, "000.00"));
            negrito(43, numero(k.peso2Descontado, "000.00"));
            negrito(50, numero(k.totalDescontado, "000.00"));
            imp(57, numero(k.arroba, "00.00"));
            imp(63, k.destino.left(9));
            // The widest line of the list: 17 characters from column 73 end at 89, within the
            // rule.
            imp(73, k.classificacao.left(17));
        } else {
            imp(36, numero(k.arroba, "00.00"));
            imp(44, k.classificacao.left(17));
        }
        m_pagina.avanca();
        // Tested after the advance, so the next row or the closing rule finds the page already
        // turned. A break after the last carcass therefore sends the rule to the new page.
        quebra();
    }
    imp(1, kTraco);
    m_pagina.avanca();
}

void RomaneioLayoutIJ::resumo(const QList<GrupoLayoutIJ> &grupos, const GrupoLayoutIJ &total)
{
    // The list has just advanced past its rule, so the page is tested once here before the title
    // and the column headings, which are then printed without further tests.
    quebra();
    m_pagina.avanca();
    negrito(36, QStringLiteral("RESUMO DO ROMANEIO"));
    m_pagina.avanca();
    // the class and everything after it sit 10 columns further right in the full form
    const int d = m_completo ? 10 : 0;
    imp(1, QStringLiteral("ESPECIE"));
    if (m_completo)
        imp(9, QStringLiteral("DESTINO"));
    // In the full form this lands on column 19, with the heads at 37 and the gross weight at 42,
    // which frees columns 9 to 18 for the destination.
    imp(9 + d, QStringLiteral("CLASSIFICACAO"));
    imp(27 + d, QStringLiteral("CBCS"));
    imp(32 + d, QStringLiteral("PESO BRUTO"));
    if (m_completo) {
        imp(54, QStringLiteral("QUEBRA"));
        imp(62, QStringLiteral("PESO LIQUIDO"));
        imp(76, QStringLiteral("MED. KG"));
        imp(84, QStringLiteral("MED. @"));
    } else {
        imp(46, QStringLiteral("@"));
        imp(54, QStringLiteral("MED. KG"));
        imp(62, QStringLiteral("MED. @"));
    }
    m_pagina.avanca();
    for (const GrupoLayoutIJ &g : grupos) {
        // Tested before the row here, not after it as in the list; the advance after the last
        // group is covered by the test ahead of the total line.
        quebra();
        imp(1, g.especie.left(8));
        if (m_completo)
            imp(9, g.destino.left(9));
        // Cut to 17 characters, it ends two columns before the head count in both forms: at 25
        // before 27, or at 35 before 37.
        imp(9 + d, g.classificacao.left(17));
        imp(27 + d, numero(g.cabecas, "0000"));
        imp(32 + d, numero(g.bruto, "0000.00"));
        if (m_completo) {
            imp(54, numero(g.quebra, "000.00"));
            imp(62, numero(g.liquido, "0000.00"));
            imp(76, numero(g.mediaKg, "000.00"));
            imp(84, numero(g.mediaArroba, "00.00"));
        } else {
            // Arrobas of the gross weight: 450.00 kg prints as 30.00. The two averages beside it
            // come from the query, which bases them on the net weight.
            imp(46, numero(g.bruto / 15, "00.00"));
            imp(54, numero(g.mediaKg, "000.00"));
            imp(62, numero(g.mediaArroba, "00.00"));
        }
        m_pagina.avanca();
    }
    imp(1, kTraco);
    m_pagina.avanca();
    quebra();
    negrito(9 + d, QStringLiteral("TOTAL:"));
    imp(27 + d, numero(total.cabecas, "0000"));
    imp(32 + d, numero(total.bruto, "0000.00"));
    if (m_completo) {
        imp(54, numero(total.quebra, "000.00"));
        imp(62, numero(total.liquido, "0000.00"));
        // The full form ends its total line here; the arroba average at column 84 is given for the
        // groups only.
        imp(76, numero(total.mediaKg, "000.00"));
    } else {
        imp(46, numero(total.bruto / 15, "00.00"));
        imp(54, numero(total.mediaKg, "000.00"));
        // Same sum as the query does for a group, with the last rounding left to the mask: 326.67
        // / 15 prints as 21.78.
        imp(62, numero(total.mediaKg / 15, "00.00"));
    }
}
