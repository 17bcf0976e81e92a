/*
 * Prints a lot's weighing slip: header, one line per weighing, then a block per species and a
 * closing summary. The header, species titles, tables and summary are borrowed from
 * RomaneioPesagemTexto, while the weighing lines and the priced classes are laid out here. Both
 * write to the same page object, which holds the current row, so the calls must stay in print
 * order. Printing never moves the row; proxima does, and quebra then gives the page its chance to
 * break.
 */
#include "weighing/slips/RomaneioLayoutL.h"

#include "frame/TextUtils.h"
#include "weighing/slips/RomaneioPesagemTexto.h"

namespace {

// One width per column, matching in number and order the titles passed with them to tabela: three
// here, four for the qualities.
const QList<int> kLargurasTipificacao{15, 8, 15};
const QList<int> kLargurasQualidade{15, 8, 15, 15};

} // namespace

// Page and source are kept by reference, so both must outlive this object.
RomaneioLayoutL::RomaneioLayoutL(PaginaRomaneio &pagina, FonteRomaneio &fonte, const QLocale &locale)
    : m_pagina(pagina), m_fonte(fonte), m_locale(locale)
{
}

QString RomaneioLayoutL::numero(const QVariant &v, const char *mascara) const
{
    return formataNumero(v, QString::fromLatin1(mascara), m_locale);
}

// Leaves the row where it is; the caller advances.
void RomaneioLayoutL::regua()
{
    m_pagina.imp(1, RepeteCaractere(QLatin1Char('-'), 74));
}

void RomaneioLayoutL::escreve()
{
    // the header is the text file's, the blocks have the masks of the slip without destination
    RomaneioPesagemTexto texto(m_pagina, m_fonte, m_locale, FormaRomaneio::SemDestino);
    m_pagina.reinicia();
    // A temporary is enough for the header, because the row it reaches is kept in the page and not
    // in the writer.
    RomaneioPesagemTexto(m_pagina, m_fonte, m_locale, FormaRomaneio::Arquivo).cabecalho(true);
    pesagens();

    quebra();
    regua();
    quebra();
    proxima();
    quebra();
    proxima();
    m_pagina.imp(1, Centraliza(QStringLiteral("TOTAL GERAL"), 80));
    proxima();
    quebra();

    for (const EspecieRomaneio &e : m_fonte.especies()) {
        const TotaisRomaneio t = m_fonte.totais(e.id);
        texto.tituloEspecie(e.descricao, t);
        proxima();
        m_pagina.imp(29, QStringLiteral("TOTAL@:"));
        m_pagina.imp(35, AlinhaDireita(kg(t.totalArroba), 10));
        m_pagina.imp(47, QStringLiteral("@"));
        m_pagina.imp(51, QStringLiteral("MÉDIA POR CAB.:"));
        // the value starts inside the label's width, as the slip has always printed it
        m_pagina.imp(63, AlinhaDireita(kg(t.mediaArroba) + QStringLiteral("@"), 10));
        proxima(2);
        quebra();

        classificacoes(e.id);
        texto.tabela(m_fonte.tipificacoes(e.id), kLargurasTipificacao,
                     {QStringLiteral("TIPIFICACAO"), QStringLiteral("QTD."), QStringLiteral("PESO")}, false);
        proxima();
        quebra();
        texto.tabela(m_fonte.qualidades(e.id), kLargurasQualidade,
                     {QStringLiteral("QUALIDADE"), QStringLiteral("QTD."), QStringLiteral("PESO"), QStringLiteral("MEDIA")}, false);
    }

    proxima(2);
    quebra();
    // A lot without weighed species ends after the blank lines, with no summary.
    if (m_fonte.quantidadeEspeciesPesadas() > 0)
        texto.resumo();
}

void RomaneioLayoutL::pesagens()
{
    struct Titulo { int coluna; const char *texto; };
    const Titulo titulos[] = {{1, "Seq."},    {7, "Especie"}, {20, "Banda A"}, {29, "Peso A"},   {38, "Banda B"},
                              {46, "Peso B"}, {53, "="},      {56, "Total(KG)"}, {68, "Peso @"}};
    for (const Titulo &t : titulos)
        m_pagina.imp(t.coluna, QString::fromLatin1(t.texto));
    proxima();
    regua();
    proxima();
    // Counts every weighing, single ones included, though only the two-sided rows print it; single
    // rows take their number from the page's own counter.
    int item = 0;
    for (const PesagemRomaneio &p : m_fonte.pesagens()) {
        ++item;
        quebra();
        // A single weighing has no species or side numbers and puts its weight at column 6. From
        // the equals sign on, both kinds of row share their columns.
        if (p.pesagemUnica) {
            m_pagina.imp(1, numero(m_pagina.proximoItem(), "0000"));
            m_pagina.imp(6, numero(p.peso1, "000.00"));
        } else {
            m_pagina.imp(1, CompletaDireita(numero(item, "0"), 5));
            m_pagina.imp(7, p.especie.left(10));
            m_pagina.imp(20, numero(p.carcaca1, "0000"));
            m_pagina.imp(29, numero(p.peso1, "000.00"));
            m_pagina.imp(38, numero(p.carcaca2, "0000"));
            m_pagina.imp(46, numero(p.peso2, "000.00"));
        }
        m_pagina.imp(53, QStringLiteral("="));
        m_pagina.imp(56, numero(p.total, "000.00"));
        m_pagina.imp(68, numero(p.pesoArroba, "00.00") + QStringLiteral(" @"));
        proxima();
    }
}

// A species without classes prints nothing, not even the titles or a blank line.
void RomaneioLayoutL::classificacoes(qint64 especie)
{
    const QList<LinhaPrecoRomaneio> linhas = m_fonte.classificacoesComPreco(especie);
    if (linhas.isEmpty())
        return;
    m_pagina.imp(1, AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) + AlinhaDireita(QStringLiteral("QTD."), 8)
                        + AlinhaDireita(QStringLiteral("PESO"), 12) + AlinhaDireita(QStringLiteral("MEDIA"), 12)
                        + AlinhaDireita(QStringLiteral("MEDIA@"), 12) + AlinhaDireita(QStringLiteral("VALOR@"), 12));
    proxima();
    quebra();
    regua();
    proxima();
    quebra();
    for (const LinhaPrecoRomaneio &l : linhas) {
        m_pagina.imp(1, AlinhaEsquerda(l.descricao, 15));
        m_pagina.imp(16, AlinhaDireita(numero(l.quantidade, "0000"), 8));
        const QVariant valores[] = {l.peso, l.media, l.mediaArroba, l.valorArroba};
        // Description and count fill columns 1 to 23, so the four values start at 24, 36, 48 and
        // 60 and the last ends at 71. These steps must match the widths in the title line, which
        // is built as one string.
        int coluna = 24;
        for (const QVariant &v : valores) {
            m_pagina.imp(coluna, AlinhaDireita(kg(v), 12));
            coluna += 12;
        }
        proxima();
        quebra();
    }
    proxima();
    quebra();
}
