/*
 * Writes the default slip from top to bottom: header, weighings, grand total, the sub-layout's
 * block and the summary, taking values from m_fonte and placing them through m_pagina. Lines are
 * moved by proxima, while quebra gives the page the chance to break before more is written, so the
 * two are called in step. The form chooses the header's pairs and the number masks. The sub-layout
 * state is set by escreve alone; a slip that calls the shared pieces directly gets the empty
 * sub-layout and the full, not short, number format.
 */
#include "weighing/slips/RomaneioPesagemTexto.h"

#include "frame/TextUtils.h"
#include "platform/db/Variant.h"

namespace {

const QString kTotalGeral = QStringLiteral("TOTAL GERAL");
// From column 14, 75 characters end at column 88, within a document of 90 columns.
constexpr int kLarguraObservacao = 75;

} // namespace

RomaneioPesagemTexto::RomaneioPesagemTexto(PaginaRomaneio &pagina, FonteRomaneio &fonte, const QLocale &locale,
                                           FormaRomaneio forma)
    : m_pagina(pagina), m_fonte(fonte), m_locale(locale), m_forma(forma)
{
}

QString RomaneioPesagemTexto::numero(const QVariant &v, const char *mascara) const
{
    return formataNumero(v, QString::fromLatin1(mascara), m_locale);
}

QString RomaneioPesagemTexto::separador() const
{
    // LAYOUT_D gets the longer rule because its combined table runs to column 78; the other blocks
    // go under 74 dashes.
    return RepeteCaractere(QLatin1Char('-'), m_subLayout == QLatin1String("LAYOUT_D") ? 80 : 74);
}

void RomaneioPesagemTexto::escreve(const QString &subLayout)
{
    // Both fields must be set before the first line is written: separador reads the sub-layout and
    // kgBloco the short-block flag.
    m_subLayout = subLayout;
    m_blocoCurto = subLayout == QLatin1String("LAYOUT_B");
    m_pagina.reinicia();
    cabecalho(m_subLayout == QLatin1String("LAYOUT_A"));
    pesagens();

    quebra();
    m_pagina.imp(1, separador());
    quebra();
    // The line of pieces belongs to these three sub-layouts. LAYOUT_A and unknown values go
    // straight on to the grand total.
    if (m_subLayout == QLatin1String("LAYOUT_B") || m_subLayout == QLatin1String("LAYOUT_C")
        || m_subLayout == QLatin1String("LAYOUT_D"))
        totalPecas();
    proxima();
    quebra();
    proxima();
    m_pagina.imp(1, Centraliza(kTotalGeral, 80));
    proxima();
    quebra();

    // LAYOUT_D replaces the blocks by species with one table of all combinations; LAYOUT_B takes
    // the short blocks, and any other value the full ones.
    if (m_subLayout == QLatin1String("LAYOUT_D"))
        tabelaCombinada();
    else
        blocosEspecie(m_subLayout == QLatin1String("LAYOUT_B"));

    proxima(2);
    quebra();
    // A lot without weighed species ends after its block. The test is made here because resumo
    // itself writes its totals line unconditionally.
    if (m_fonte.quantidadeEspeciesPesadas() > 0)
        resumo();
}

void RomaneioPesagemTexto::cabecalho(bool linhaEmpresa)
{
    const QString empresa = m_fonte.nomeEmpresa().left(30);
    const CabecalhoRomaneio c = m_fonte.cabecalho();
    if (linhaEmpresa) {
        m_pagina.imp(1, Centraliza(empresa, 80));
        m_pagina.setLinha(2);
    }
    // The recorded start date wins over the slaughter date, and blanks count as missing. A start
    // time of "07:35:20" prints as "07:35", a missing one as "00:00".
    const QString data = c.dataInicio.trimmed().isEmpty() ? c.dataAbate.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : c.dataInicio.trimmed();
    const QString hora = c.horaInicio.trimmed().isEmpty() ? QStringLiteral("00:00") : c.horaInicio.trimmed().left(5);
    struct Par { int coluna; QString texto; };
    const QList<QList<Par>> linhasPapel = {
        {{1, QStringLiteral("PECUARISTA:")}, {14, c.pecuarista}, {65, QStringLiteral("LOTE:")}, {70, c.numeroLote.toString()}},
        {{1, QStringLiteral("PROPRIEDADE:")}, {14, c.propriedade}, {60, QStringLiteral("SEQUENCIA:")}, {70, c.sequencia.toString()}},
        {{1, QStringLiteral("CIDADE:")}, {14, c.cidade}, {65, QStringLiteral("OC:")}, {70, c.ordemCompra.toString()}},
        {{1, QStringLiteral("QUANTIDADE:")}, {14, c.cabecas.toString()}, {65, QStringLiteral("UF:")}, {70, c.uf}},
        {{1, QStringLiteral("ESPECIE:")}, {14, c.especie}, {65, QStringLiteral("DATA:")}, {70, data}},
        {{1, QStringLiteral("DESTINO:")}, {14, c.destino}, {65, QStringLiteral("HORA:")}, {70, hora}},
        {{1, QStringLiteral("OBS:")}, {14, c.observacoes.left(kLarguraObservacao)}},
    };
    // Used by the text file and by SemDestino alike, which is how the latter loses the lot's
    // sequence; its destination line is dropped in the loop below.
    const QList<QList<Par>> linhasArquivo = {
        {{1, QStringLiteral("PECUARISTA:")}, {14, c.pecuarista}, {65, QStringLiteral("LOTE:")}, {70, c.numeroLote.toString()}},
        {{1, QStringLiteral("PROPRIEDADE:")}, {14, c.propriedade}, {65, QStringLiteral("OC:")}, {70, c.ordemCompra.toString()}},
        {{1, QStringLiteral("CIDADE:")}, {14, c.cidade}, {65, QStringLiteral("UF:")}, {70, c.uf}},
        {{1, QStringLiteral("QUANTIDADE:")}, {14, c.cabecas.toString()}, {35, QStringLiteral("DATA:")}, {41, data},
         {65, QStringLiteral("HORA:")}, {70, hora}},
        {{1, QStringLiteral("ESPECIE:")}, {14, c.especie}},
        {{1, QStringLiteral("DESTINO:")}, {14, c.destino}},
        {{1, QStringLiteral("OBS:")}, {14, c.observacoes.left(kLarguraObservacao)}},
    };
    for (const auto &linha : m_forma == FormaRomaneio::Papel ? linhasPapel : linhasArquivo) {
        // The line is recognised by its first label, so renaming "DESTINO:" in the list must be
        // done here too. Skipping before proxima leaves no blank line in its place.
        if (m_forma == FormaRomaneio::SemDestino && linha.first().texto == QLatin1String("DESTINO:"))
            continue;
        proxima();
        for (const Par &par : linha)
            m_pagina.imp(par.coluna, par.texto);
    }
    // Observations of exactly 75 characters take no second line. With 100, the remaining 25 go on
    // the next line, under the first ones.
    if (c.observacoes.size() > kLarguraObservacao) {
        proxima();
        m_pagina.imp(14, c.observacoes.mid(kLarguraObservacao, 2 * kLarguraObservacao));
    }
    proxima();
    m_pagina.imp(1, separador());
    proxima();
}

// Columns of a weighing: one per line, or one of two side by side (then plus the offset); a
// width of -1 writes the whole text.
struct ColunasPesagem
{
    // Columns are 1-based, as imp takes them. The pair carcaca2 and peso2 holds the second side
    // and is left blank for a single weighing.
    int carcaca1, peso1, carcaca2, peso2, igual, total, especie, larguraEspecie, sigla, larguraSigla;
    int sequenciaAbate = 0;   // 0: not printed
};

namespace {

const ColunasPesagem kUmaPorLinha{1, 9, 32, 40, 47, 49, 58, 10, 69, 10};
// The slaughter sequence is written last, at columns 71 to 74, over whatever a long sigla starting
// at 68 has put there.
const ColunasPesagem kUmaPorLinhaPapel{1, 9, 32, 40, 47, 49, 58, 10, 68, 10, 71};
// A record ends its fixed part at column 35: numbers at 1 and 13, weights at 6 and 18, the total
// at 27 and two letters of the species at 34. The sigla follows at 37, uncut.
const ColunasPesagem kDuasPorLinha{1, 6, 13, 18, 25, 27, 34, 2, 37, -1};

} // namespace

void RomaneioPesagemTexto::pesagens()
{
    // The page places the records: pesagem writes the same columns for either half of the line and
    // knows nothing of the offset.
    const bool duasColunas = m_subLayout == QLatin1String("LAYOUT_A");
    for (const PesagemRomaneio &p : m_fonte.pesagens()) {
        quebra();
        if (duasColunas)
            m_pagina.registroEmDuasColunas([&] { pesagem(p, kDuasPorLinha); });
        else
            m_pagina.registroEmUmaColuna(
                [&] { pesagem(p, m_forma == FormaRomaneio::Papel ? kUmaPorLinhaPapel : kUmaPorLinha); });
    }
    m_pagina.fechaColunas();
}

void RomaneioPesagemTexto::pesagem(const PesagemRomaneio &p, const ColunasPesagem &c)
{
    // a single weighing has one side only and numbers its rows itself
    if (p.pesagemUnica) {
        m_pagina.imp(c.carcaca1, numero(m_pagina.proximoItem(), "0000"));
    } else {
        m_pagina.imp(c.carcaca1, numero(p.carcaca1, "0000"));
        m_pagina.imp(c.carcaca2, numero(p.carcaca2, "0000"));
        m_pagina.imp(c.peso2, numero(p.peso2, "000.00"));
    }
    m_pagina.imp(c.peso1, numero(p.peso1, "000.00"));
    m_pagina.imp(c.igual, QStringLiteral("="));
    m_pagina.imp(c.total, numero(p.total, "000.00"));
    m_pagina.imp(c.especie, p.especie.left(c.larguraEspecie));
    // A sigla of exactly "N" is left out and its columns stay blank.
    if (p.sigla != QLatin1String("N"))
        m_pagina.imp(c.sigla, p.sigla.left(c.larguraSigla));
    // a carcass not registered at slaughter has sequence 0
    if (c.sequenciaAbate > 0)
        m_pagina.imp(c.sequenciaAbate, numero(db::isNull(p.sequenciaAbate) ? QVariant(0) : p.sequenciaAbate, "0000"));
}

void RomaneioPesagemTexto::totalPecas()
{
    proxima();
    // The id 0 asks for the totals of all species together; blocosEspecie passes a species' own id
    // instead.
    const TotaisRomaneio t = m_fonte.totais(0);
    const QVariant lados = t.qtdeCabecasItens.isNull() ? QVariant() : QVariant(t.qtdeCabecasItens.toDouble() * 2);
    // On paper the count reaches column 20, where the weight's padding starts: the count is
    // written last so that its final digit stays.
    m_pagina.imp(20, AlinhaDireita(kg(t.totalFinalItens), 15) + QStringLiteral("  Kg"));
    m_pagina.imp(1, QStringLiteral("Total Pecas: ") + cabecas(lados));
    m_pagina.imp(42, QStringLiteral("Media Arroba: ") + AlinhaDireita(kg(t.mediaArrobaItem), 8));
}

void RomaneioPesagemTexto::tituloEspecie(const QString &descricao, const TotaisRomaneio &t)
{
    proxima(2);
    // The break is requested after moving down and before writing, so the species title starts on
    // the page that follows when one is begun.
    quebra();
    m_pagina.imp(1, descricao);
    quebra();
    proxima();
    m_pagina.imp(1, RepeteCaractere(QLatin1Char('-'), 74));
    proxima();
    quebra();
    linhaTotais(t);
}

void RomaneioPesagemTexto::linhaTotais(const TotaisRomaneio &t)
{
    m_pagina.imp(1, QStringLiteral("QUANT. DE ANIMAIS:"));
    m_pagina.imp(20, AlinhaDireita(cabecas(t.qtdeCabecas), 7));
    m_pagina.imp(29, QStringLiteral("TOTAL:"));
    // Only the total goes through kgBloco and can get thousands separators; the average beside it
    // keeps the plain mask in every form.
    m_pagina.imp(35, AlinhaDireita(kgBloco(t.totalFinal), 10));
    m_pagina.imp(47, QStringLiteral("Kg"));
    m_pagina.imp(51, QStringLiteral("MEDIA:"));
    m_pagina.imp(57, AlinhaDireita(kg(t.media), 10));
    m_pagina.imp(69, QStringLiteral("Kg"));
}

// Columns of a summary table: a left-aligned description, then right-aligned values; the
// widths give both the heading and the rows.
void RomaneioPesagemTexto::tabela(const QList<LinhaResumoRomaneio> &linhas, const QList<int> &larguras,
                                  const QStringList &titulos, bool soComLinhas, bool quantidadeInteira)
{
    // With soComLinhas an empty table drops its heading and rule too; otherwise both are written
    // with no rows under them.
    if (soComLinhas && linhas.isEmpty())
        return;
    QString titulo = AlinhaEsquerda(titulos.at(0), larguras.at(0));
    // Each title needs a width at the same index, so titulos must not be longer than larguras.
    for (int i = 1; i < titulos.size(); ++i)
        titulo += AlinhaDireita(titulos.at(i), larguras.at(i));
    m_pagina.imp(1, titulo);
    proxima();
    quebra();
    m_pagina.imp(1, RepeteCaractere(QLatin1Char('-'), 74));
    proxima();
    quebra();
    for (const LinhaResumoRomaneio &l : linhas) {
        // Held in the order of the value columns. There are three, so larguras may have four
        // entries at most; with three, as for TIPIFICACAO, the average is left out.
        const QString valores[] = {quantidadeInteira ? numero(l.quantidade, "0000") : quantidade(l.quantidade), kgBloco(l.peso),
                                   kg(l.media)};
        m_pagina.imp(1, AlinhaEsquerda(l.descricao, larguras.at(0)));
        // Each value starts where the previous width ended: widths 15, 8, 15 and 15 put the values
        // at columns 16, 24 and 39, and the last one ends at 53.
        int coluna = 1 + larguras.at(0);
        for (int i = 1; i < larguras.size(); ++i) {
            m_pagina.imp(coluna, AlinhaDireita(valores[i - 1], larguras.at(i)));
            coluna += larguras.at(i);
        }
        proxima();
        quebra();
    }
}

void RomaneioPesagemTexto::blocosEspecie(bool curto)
{
    // The short block spreads its columns wider, ending at column 66 instead of 53, and has no
    // table of qualities.
    const QList<int> classificacao = curto ? QList<int>{15, 12, 18, 21} : QList<int>{15, 8, 15, 15};
    const QList<int> tipificacao = curto ? QList<int>{15, 12, 18} : QList<int>{15, 8, 15};
    for (const EspecieRomaneio &especie : m_fonte.especies()) {
        tituloEspecie(especie.descricao, m_fonte.totais(especie.id));
        proxima(2);
        quebra();

        // Species without classifications get no heading here. In the short block of SemDestino
        // the quantities of this table take the four-digit mask without a decimal, in place of the
        // form's own.
        tabela(m_fonte.classificacoes(especie.id), classificacao,
               {QStringLiteral("CLASSIFICACAO"), QStringLiteral("QTD."), QStringLiteral("PESO"), QStringLiteral("MEDIA")},
               true, curto && m_forma == FormaRomaneio::SemDestino);
        proxima();
        quebra();
        tabela(m_fonte.tipificacoes(especie.id), tipificacao,
               {QStringLiteral("TIPIFICACAO"), QStringLiteral("QTD."), QStringLiteral("PESO")}, false);
        if (!curto)
            tabela(m_fonte.qualidades(especie.id), classificacao,
                   {QStringLiteral("QUALIDADE"), QStringLiteral("QTD."), QStringLiteral("PESO"), QStringLiteral("MEDIA")},
                   false);
    }
}

void RomaneioPesagemTexto::tabelaCombinada()
{
    proxima();
    // The widths add up to 78 and are repeated in the rows below as fixed columns: 15 and 15 put
    // the third column at 31, 12 more the fourth at 43. A width changed here must move each later
    // column there.
    m_pagina.imp(1, AlinhaEsquerda(QStringLiteral("ESPECIE"), 15) + AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15)
                        + AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 12) + AlinhaEsquerda(QStringLiteral("QUALIDADE"), 10)
                        + AlinhaDireita(QStringLiteral("QTD."), 6) + AlinhaDireita(QStringLiteral("PESO"), 10)
                        + AlinhaDireita(QStringLiteral("MEDIA"), 10));
    proxima();
    quebra();
    m_pagina.imp(1, RepeteCaractere(QLatin1Char('-'), 80));
    proxima();
    quebra();
    for (const LinhaCombinadaRomaneio &l : m_fonte.combinado()) {
        m_pagina.imp(1, AlinhaEsquerda(l.especie, 15));
        m_pagina.imp(16, AlinhaEsquerda(l.classificacao, 15));
        m_pagina.imp(31, AlinhaEsquerda(l.tipificacao, 12));
        m_pagina.imp(43, AlinhaEsquerda(l.qualidade, 10));
        m_pagina.imp(53, AlinhaDireita(quantidade(l.quantidade), 6));
        // The plain mask, so this table shows no thousands separators even on paper.
        m_pagina.imp(59, AlinhaDireita(kg(l.peso), 10));
        m_pagina.imp(69, AlinhaDireita(kg(l.media), 10));
        proxima();
        quebra();
    }
}

void RomaneioPesagemTexto::resumo()
{
    // Asks for all species again and reuses linhaTotais, so its columns line up with those of the
    // species blocks above.
    const TotaisRomaneio t = m_fonte.totais(0);
    m_pagina.imp(1, QStringLiteral("RESUMO"));
    proxima();
    quebra();
    m_pagina.imp(1, separador());
    quebra();
    proxima();
    quebra();
    linhaTotais(t);
}
