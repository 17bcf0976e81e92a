/*
 * Prints the weighing report of one lot: a header, a list of carcasses in two columns and a
 * summary by product. The first escreve reads the lot and its carcasses, sorts them and passes
 * them to the second, which resets the page and writes the three parts in order. The page object
 * holds the current line, while m_linhaColuna, m_deslocamento and m_colunaDireita hold the list's
 * place in its columns. quebra ties the two together: on a full page it starts a new one, clears
 * the column state and prints the header again.
 */
#include "weighing/slips/RomaneioLayoutG.h"

#include "frame/SharedRoutines.h"
#include "frame/TextUtils.h"
#include "platform/db/Query.h"

#include <QMap>

#include <cmath>

namespace {

// 64 - 8 = 56 rows per column, so a full page lists 112 carcasses.
constexpr int kLinhasPorColuna = PaginaRomaneio::LimitePagina - 8;   // rows 9 to 64
constexpr int kLarguraProduto = 20;

double arredonda1(double v)
{
    return std::round(v * 10) / 10;
}

const QString kCabecalho = QStringLiteral(
    "SELECT o.data_abate, a.nome assessor, p.nome pecuarista, l.numero_lote lote,\n"
    "       TO_CHAR(l.data_inicio, 'HH24:MI') hora_inicio, TO_CHAR(l.data_fim, 'HH24:MI') hora_fim\n"
    "  FROM kelmo_pec.lote_abate l\n"
    "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
    "  LEFT JOIN kelmo_ven.entidade a ON a.id_entidade = o.id_entidade_acessor\n"
    "  LEFT JOIN kelmo_ven.entidade p ON p.id_entidade = o.id_entidade_proprietario\n"
    " WHERE l.id_lote_abate = :ID_LOTE_ABATE");

// The product is the species with its class, or with its quality when that is not "NORMAL"; the
// list adds the typification of a carcass it condemns with a discount.
const QString kCarcacas = QStringLiteral(
    "SELECT SUBSTR(e.descricao || ' ' || CASE WHEN q.descricao = 'NORMAL' THEN k.descricao ELSE q.descricao END, 1, 18) base,\n"
    "       CASE WHEN NVL(t.condenacao, 0) = 1 AND NVL(t.desconto, 0) > 0 THEN 1 ELSE 0 END condenado,\n"
    "       CASE WHEN NVL(t.condenacao, 0) = 1 AND NVL(t.desconto, 0) <> 0 THEN 1 ELSE 0 END condenado_lista,\n"
    "       t.descricao tipificacao,\n"
    "       CASE WHEN NVL(t.condenacao, 0) = 1 AND NVL(t.desconto, 0) > 0\n"
    "            THEN CASE t.descricao WHEN 'TF' THEN 3 WHEN 'CONSERVA' THEN 4 ELSE 5 END\n"
    "            ELSE CASE q.descricao WHEN 'NORMAL' THEN 0 WHEN 'REGULAR' THEN 1 WHEN 'FRACO' THEN 2 ELSE 5 END END ordenacao,\n"
    "       c.peso1, NVL(c.peso2, 0) peso2\n"
    "  FROM kelmo_pec.carcaca_pesagem c\n"
    "  JOIN kelmo_pec.especie_gado e ON e.id_especie_gado = c.id_especie_gado\n"
    "  JOIN kelmo_pec.classificacao_pesagem k ON k.id_classificacao_pesagem = c.id_classificacao_pesagem\n"
    "  JOIN kelmo_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = c.id_qualidade_carcaca\n"
    "  JOIN kelmo_pec.tipificacao_gado t ON t.id_tipificacao_gado = c.id_tipificacao_gado\n"
    " WHERE c.id_lote_abate = :ID_LOTE_ABATE\n"
    " ORDER BY c.id_carcaca_pesagem");

} // namespace

RomaneioLayoutG::RomaneioLayoutG(PaginaRomaneio &pagina, bool papel, const QLocale &locale)
    : m_pagina(pagina), m_papel(papel), m_locale(locale)
{
}

QString RomaneioLayoutG::numero(const QVariant &v, const char *mascara) const
{
    return formataNumero(v, QString::fromLatin1(mascara), m_locale);
}

// Writes at the column as given: the page's own offset of 39 plays no part, and the list adds
// m_deslocamento, 0 or 40, itself.
void RomaneioLayoutG::imp(int linha, int coluna, const QString &texto)
{
    m_pagina.rdprint().Imp(linha, coluna, texto);
}

void RomaneioLayoutG::comprimido(int linha, int coluna, const QString &texto)
{
    m_pagina.rdprint().ImpF(linha, coluna, texto, comp17);
}

// A row of the list (46 characters) is wider than its half of the page at the page's pitch: the
// right column's row is placed where it stands on paper, after the left one's.
void RomaneioLayoutG::comprimidoLista(int linha, int coluna, const QString &texto)
{
    if (coluna > 1)
        m_pagina.rdprint().ImpFNoPasso(linha, coluna, texto, comp17);
    else
        comprimido(linha, coluna, texto);
}

QString RomaneioLayoutG::produtoLista(const CarcacaLayoutG &k)
{
    const QString produto = k.produto.left(18);
    return AlinhaEsquerda(k.condenadoLista ? produto + QLatin1Char(' ') + k.tipificacao : produto, kLarguraProduto);
}

QString RomaneioLayoutG::produtoResumo(const CarcacaLayoutG &k)
{
    // The cut to 18 characters comes after the typification is added, so a long product can lose
    // part or all of it; resumo therefore keeps the typification in its key as well.
    return (k.condenado ? k.produto + QLatin1Char('-') + k.tipificacao : k.produto).left(18);
}

// Gives the number of the last carcass in the left column of the final page, so that its two
// columns come out even. For 150: 2 pages, 150 - 112 = 38 on the last, 150 - 19 = 131, hence 113
// to 131 left and 132 to 150 right. Of an odd number the left column takes the extra one. For n =
// 0 the result has no meaning, and the loop in lista does not run.
int RomaneioLayoutG::divisaoUltimaPagina(int n)
{
    const int porPagina = 2 * kLinhasPorColuna;
    const int paginas = (n + porPagina - 1) / porPagina;
    const int ultima = n - porPagina * (paginas - 1);
    return n - ultima / 2;
}

void RomaneioLayoutG::escreve(qint64 idLoteAbate)
{
    CabecalhoLayoutG c;
    auto cab = AbreQuery(kCabecalho, {{QStringLiteral("ID_LOTE_ABATE"), idLoteAbate}});
    if (!cab->isEmpty()) {
        c.dataAbate = cab->fieldByName(QStringLiteral("DATA_ABATE"))->value().toDate();
        c.assessor = cab->fieldByName(QStringLiteral("ASSESSOR"))->asString();
        c.pecuarista = cab->fieldByName(QStringLiteral("PECUARISTA"))->asString();
        c.lote = cab->fieldByName(QStringLiteral("LOTE"))->value();
        c.horaInicio = cab->fieldByName(QStringLiteral("HORA_INICIO"))->asString();
        c.horaFim = cab->fieldByName(QStringLiteral("HORA_FIM"))->asString();
    }
    QList<CarcacaLayoutG> carcacas;
    // The inner joins leave out a carcass without species, class, quality or typification.
    auto q = AbreQuery(kCarcacas, {{QStringLiteral("ID_LOTE_ABATE"), idLoteAbate}});
    for (q->first(); !q->eof(); q->next()) {
        CarcacaLayoutG k;
        const QString base = q->fieldByName(QStringLiteral("BASE"))->asString();
        k.condenado = q->fieldByName(QStringLiteral("CONDENADO"))->asInteger() == 1;
        k.condenadoLista = q->fieldByName(QStringLiteral("CONDENADO_LISTA"))->asInteger() == 1;
        k.tipificacao = q->fieldByName(QStringLiteral("TIPIFICACAO"))->asString();
        k.ordenacao = int(q->fieldByName(QStringLiteral("ORDENACAO"))->asInteger());
        k.peso1 = q->fieldByName(QStringLiteral("PESO1"))->asFloat();
        k.peso2 = q->fieldByName(QStringLiteral("PESO2"))->asFloat();
        k.produto = base;
        carcacas.append(k);
    }
    // the list's order: quality or condemnation, product, heaviest first
    std::stable_sort(carcacas.begin(), carcacas.end(), [](const CarcacaLayoutG &a, const CarcacaLayoutG &b) {
        if (a.ordenacao != b.ordenacao)
            return a.ordenacao < b.ordenacao;
        const QString pa = produtoLista(a), pb = produtoLista(b);
        if (pa != pb)
            return pa < pb;
        // Equal weights compare false both ways, so stable_sort keeps them in weighing order.
        return a.peso1 + a.peso2 > b.peso1 + b.peso2;
    });
    escreve(c, carcacas);
}

void RomaneioLayoutG::escreve(const CabecalhoLayoutG &c, const QList<CarcacaLayoutG> &carcacas)
{
    // Kept in a member because quebra prints the header again on later pages.
    m_cabecalho = c;
    m_pagina.reinicia();
    cabecalho();
    lista(carcacas);
    resumo(carcacas);
}

void RomaneioLayoutG::cabecalho()
{
    m_pagina.setLinha(1);
    m_pagina.rdprint().ImpF(1, 20, QStringLiteral("RELATORIO DE PESAGENS"), expandido);
    imp(3, 1, QStringLiteral("DATA......:"));
    imp(3, 14, m_cabecalho.dataAbate.toString(QStringLiteral("dd/MM/yyyy")));
    imp(3, 60, QStringLiteral("LOTE...:"));
    imp(3, 70, numero(m_cabecalho.lote, "0000"));
    imp(4, 1, QStringLiteral("FORNECEDOR:"));
    imp(4, 14, m_cabecalho.assessor);
    imp(4, 60, QStringLiteral("INICIO.:"));
    imp(4, 70, m_cabecalho.horaInicio);
    imp(5, 1, QStringLiteral("PECUARISTA:"));
    imp(5, 14, m_cabecalho.pecuarista);
    if (!m_cabecalho.horaFim.trimmed().isEmpty()) {
        imp(5, 60, QStringLiteral("TERMINO:"));
        imp(5, 70, m_cabecalho.horaFim);
    }
    m_pagina.setLinha(6);
}

void RomaneioLayoutG::quebra()
{
    m_pagina.QuebraPaginaComCabecalho(
        [this] {
            m_linhaColuna = 1;
            m_deslocamento = 0;
            m_colunaDireita = false;
        },
        [this] { cabecalho(); });
}

void RomaneioLayoutG::lista(const QList<CarcacaLayoutG> &carcacas)
{
    m_linhaColuna = 1;
    m_deslocamento = 0;
    m_colunaDireita = false;
    const int n = int(carcacas.size());
    // With 150 carcasses metade is 75, which a column of 56 rows never reaches: the full page ends
    // the first left column at 56 and divisao the second at 131. With 10, both limits fall on 5.
    const int metade = (n + 1) / 2;
    const int divisao = divisaoUltimaPagina(n);
    int linhaGuardada = 0;
    for (int indice = 1; indice <= n; ++indice) {
        const CarcacaLayoutG &k = carcacas.at(indice - 1);
        if (m_linhaColuna == 1) {
            imp(6, m_deslocamento + 1, RepeteCaractere(QLatin1Char('='), 40));
            comprimidoLista(7, m_deslocamento + 1, QStringLiteral("SEQ  PRODUTO             PESO KGS"));
            imp(8, m_deslocamento + 1, RepeteCaractere(QLatin1Char('='), 40));
            m_pagina.setLinha(9);
        }
        // 3 + 2 + 20 + 5 + 3 + 5 + 3 + 5 gives the 46 characters of a row.
        comprimidoLista(m_pagina.linha(), m_deslocamento + 1,
                   numero(indice, "000") + QStringLiteral("  ") + produtoLista(k) + numero(k.peso1, "000.0")
                       + QStringLiteral(" + ") + numero(k.peso2, "000.0") + QStringLiteral(" = ")
                       + numero(k.peso1 + k.peso2, "000.0"));
        ++m_linhaColuna;
        // Tested after the row is written, so the carcass that fills the column stays in it. Only
        // the left column switches here; a full right column is ended by quebra below.
        if (!m_colunaDireita && (m_linhaColuna > metade || m_pagina.PaginaCheia() || indice == divisao)) {
            // The right column starts again at the top, so the line under the left one is saved
            // for the closing rule: the left column of the last page is never the shorter.
            linhaGuardada = m_pagina.linha() + 1;
            // 8 so that avanca below gives 9; m_linhaColuna at 1 then brings the titles over the
            // right column.
            m_pagina.setLinha(8);
            m_linhaColuna = 1;
            m_deslocamento = 40;
            m_colunaDireita = true;
        }
        quebra();
        m_pagina.avanca();
    }
    imp(linhaGuardada, 1, RepeteCaractere(QLatin1Char('='), 80));
    m_pagina.setLinha(linhaGuardada);
}

void RomaneioLayoutG::resumo(const QList<CarcacaLayoutG> &carcacas)
{
    struct Grupo { bool condenado; int ordenacao; QString produto; QString tipificacao; double peso = 0; int quantidade = 0; };
    // grouped by block, order and product (and the typification of a sequestered animal)
    QMap<std::tuple<bool, int, QString, QString>, Grupo> grupos;
    for (const CarcacaLayoutG &k : carcacas) {
        // QMap walks its keys in order, false before true, so the ordinary products come before
        // the condemned ones and each block is contiguous, which the row counting below needs.
        const auto chave = std::make_tuple(k.condenado, k.ordenacao, produtoResumo(k), k.condenado ? k.tipificacao : QString());
        Grupo &g = grupos[chave];
        g.condenado = k.condenado;
        g.ordenacao = k.ordenacao;
        g.produto = produtoResumo(k);
        g.peso += k.peso1 + k.peso2;
        ++g.quantidade;
    }
    struct Total { double peso = 0; int quantidade = 0; int linhas = 0; };
    Total blocos[2], geral;
    QList<Grupo> linhas;
    for (Grupo g : grupos) {
        // Rounded before it is added, so the printed totals equal the sum of the printed rows:
        // 100.04 and 100.04 give 200.0, not 200.1.
        g.peso = arredonda1(g.peso);
        Total &b = blocos[g.condenado ? 1 : 0];
        b.peso += g.peso;
        b.quantidade += g.quantidade;
        ++b.linhas;
        geral.peso += g.peso;
        geral.quantidade += g.quantidade;
        linhas.append(g);
    }
    const char *mascaraQuantidade = m_papel ? "0000.0" : "0000";
    auto valores = [&](int linha, const QString &rotulo, int quantidade, double peso) {
        comprimido(linha, 1, rotulo);
        comprimido(linha, 25, numero(quantidade, mascaraQuantidade));
        comprimido(linha, 41, numero(peso, "00000.0"));
        // 812.5 kg over 3 head gives 270.8; a quantity of 0 gives 0.0 instead of a division by
        // zero.
        comprimido(linha, 60, numero(quantidade ? arredonda1(peso / quantidade) : 0.0, "0000.0"));
    };

    quebra();
    m_pagina.avanca();
    m_deslocamento = 0;
    // Row number within the current block. Reaching the block's linhas prints its totals, and the
    // 0 set there becomes 1 at the end of the loop.
    int linhaBloco = 1;
    int indice = 1;
    bool iniciado[2] = {false, false};
    const int linhasPagina = m_pagina.rdprint().TamanhoQteLinhas;
    for (const Grupo &g : linhas) {
        quebra();
        const int bloco = g.condenado ? 1 : 0;
        // what the row brings (its block's titles, its block's totals, the grand total) goes on
        // the page: otherwise the row starts the next one, at line 7
        const int precisa = (iniciado[bloco] ? 0 : 4) + 1 + (blocos[bloco].linhas == linhaBloco ? 3 : 0)
                            + (indice == int(linhas.size()) ? 2 : 0);
        if (m_pagina.linha() + precisa - 1 > linhasPagina) {
            m_pagina.setLinha(PaginaRomaneio::LimitePagina);
            quebra();
            m_pagina.avanca();
        }
        if (!iniciado[bloco]) {
            iniciado[bloco] = true;
            m_pagina.rdprint().ImpF(m_pagina.linha(), bloco ? 10 : 20,
                                    bloco ? QStringLiteral("RESUMO DE ANIMAIS SEQUESTRADOS") : QStringLiteral("RESUMO DE PESAGENS"),
                                    expandido);
            m_pagina.avanca();
            imp(m_pagina.linha(), 1, RepeteCaractere(QLatin1Char('='), 80));
            m_pagina.avanca();
            comprimido(m_pagina.linha(), 1, QStringLiteral("TIPO"));
            comprimido(m_pagina.linha(), 21, QStringLiteral("QTD.ANIMAIS"));
            comprimido(m_pagina.linha(), 41, QStringLiteral("PESO KGS"));
            comprimido(m_pagina.linha(), 60, QStringLiteral(" MEDIA"));
            m_pagina.avanca();
            imp(m_pagina.linha(), 1, RepeteCaractere(QLatin1Char('='), 80));
            m_pagina.avanca();
        }
        valores(m_pagina.linha(), g.produto, g.quantidade, g.peso);
        if (blocos[bloco].linhas == linhaBloco) {
            m_pagina.avanca();
            imp(m_pagina.linha(), 1, RepeteCaractere(QLatin1Char('-'), 80));
            m_pagina.avanca();
            valores(m_pagina.linha(), QStringLiteral("TOTAIS:"), blocos[bloco].quantidade, blocos[bloco].peso);
            m_pagina.avanca();
            imp(m_pagina.linha(), 1, RepeteCaractere(QLatin1Char('='), 80));
            linhaBloco = 0;
        }
        if (m_pagina.linha() + 1 >= PaginaRomaneio::LimitePagina) {
            // the next line would not fit: a new page now, its rows from line 7
            m_pagina.setLinha(PaginaRomaneio::LimitePagina);
            quebra();
        }
        // indice counts over both blocks, so the grand total follows the last row whichever block
        // that is in.
        if (indice == int(linhas.size())) {
            m_pagina.avanca();
            valores(m_pagina.linha(), QStringLiteral("TOTAL GERAL:"), geral.quantidade, geral.peso);
            m_pagina.avanca();
            imp(m_pagina.linha(), 1, RepeteCaractere(QLatin1Char('*'), 80));
        }
        ++linhaBloco;
        m_pagina.avanca();
        ++indice;
    }
}
