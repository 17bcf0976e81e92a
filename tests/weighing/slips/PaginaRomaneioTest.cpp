/*
 * Writes rows through PaginaRomaneio into a TRDprint document and reads the pages back as strings,
 * to check line counting, page breaks and columns. The document and the page object each keep
 * state, so a test that starts over calls Abrir and reinicia together. Rows follow a fixed order
 * of break test, text and advance, on which the expected row numbers of each page depend. The
 * other cases cover number masks, the closing of the document and the line count of the exported
 * text file.
 */
#include "weighing/slips/PaginaRomaneio.h"

#include "frame/TextUtils.h"
#include "support/QtApp.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PaginaRomaneioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        // The size is set before Abrir; the 66 lines return below as index 65 of a page and as 66
        // lines per page in the text file.
        m_rd.TamanhoQteLinhas = 66;
        m_rd.TamanhoQteColunas = 90;
        m_rd.Abrir();
        m_pagina.reinicia();
    }

    // A detail row as the slips write it: the break is tested before the row.
    void linhaDetalhe(int n)
    {
        // Testing first means that a page is opened only when another row really comes: after
        // exactly 63 rows the document still has one page.
        m_pagina.QuebraPaginaRomaneio();
        // Pads with zeros to four digits, so row 7 prints as 0007 and can be found by its number.
        m_pagina.imp(1, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
        m_pagina.avanca();
    }

    // Declared before m_pagina, whose initializer takes it; members are built in the order of
    // declaration.
    TRDprint m_rd;
    PaginaRomaneio m_pagina{m_rd};
};

TEST_F(PaginaRomaneioTest, rowAfterLine63StartsOnLine2OfANewPageWithLine1Empty)
{
    for (int n = 1; n <= 63; ++n)
        linhaDetalhe(n);
    EXPECT_EQ(m_rd.paginaAtual(), 1);
    EXPECT_EQ(m_rd.textoPagina(1).at(62), QStringLiteral("0063"));
    EXPECT_TRUE(m_pagina.PaginaCheia());

    linhaDetalhe(64);
    ASSERT_EQ(m_rd.paginaAtual(), 2);
    const QStringList segunda = m_rd.textoPagina(2);
    EXPECT_EQ(segunda.at(0), QString());
    EXPECT_EQ(segunda.at(1), QStringLiteral("0064"));
    EXPECT_EQ(m_pagina.linha(), 3);
    // nothing of the first page went below the full-page line
    EXPECT_EQ(m_rd.textoPagina(1).at(63), QString());
}

TEST_F(PaginaRomaneioTest, pageBreakIsTestedOnlyAtTheLimit)
{
    m_pagina.setLinha(63);
    m_pagina.QuebraPaginaRomaneio();
    EXPECT_EQ(m_rd.paginaAtual(), 1);
    bool chamado = false;
    // Both callbacks set the same flag, so neither the reset nor the header may run below the
    // limit.
    m_pagina.QuebraPaginaComCabecalho([&] { chamado = true; }, [&] { chamado = true; });
    EXPECT_FALSE(chamado);
    // a block written after one test may run past line 64 and stays on its page
    m_pagina.imp(1, QStringLiteral("a"));
    m_pagina.avanca(3);
    m_pagina.imp(1, QStringLiteral("b"));
    EXPECT_EQ(m_rd.textoPagina(1).at(65), QStringLiteral("b"));
    EXPECT_EQ(m_rd.paginaAtual(), 1);
}

// Simple form: only the first page carries the slip's header. Header form: every page repeats
// it from line 1, after the layout's counters were reset.
TEST_F(PaginaRomaneioTest, headerRepeatsOnlyWithTheHeaderForm)
{
    int zerados = 0;
    const auto cabecalho = [&] {
        m_pagina.setLinha(1);
        m_pagina.imp(1, QStringLiteral("ROMANEIO DE ABATE"));
        m_pagina.avanca();
        m_pagina.imp(1, QStringLiteral("CARCACA   PESO"));
        m_pagina.avanca();
    };
    // The first header is written by the caller; the break form writes only those of later pages.
    // That is why three pages give two resets.
    cabecalho();
    for (int n = 1; n <= 130; ++n) {
        m_pagina.QuebraPaginaComCabecalho([&] { ++zerados; }, cabecalho);
        m_pagina.imp(1, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
        m_pagina.avanca();
    }
    // 130 rows at 61 a page make 61 + 61 + 8.
    ASSERT_EQ(m_rd.paginaAtual(), 3);
    EXPECT_EQ(zerados, 2);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QStringList linhas = m_rd.textoPagina(p);
        EXPECT_EQ(linhas.at(0), QStringLiteral("ROMANEIO DE ABATE"));
        EXPECT_EQ(linhas.at(1), QStringLiteral("CARCACA   PESO"));
    }
    // 61 rows on each page (lines 3 to 63)
    EXPECT_EQ(m_rd.textoPagina(2).at(2), QStringLiteral("0062"));

    // the same rows with the simple form: the header stays on page 1 only
    m_rd.Abrir();
    m_pagina.reinicia();
    cabecalho();
    for (int n = 1; n <= 130; ++n)
        linhaDetalhe(n);
    ASSERT_EQ(m_rd.paginaAtual(), 3);
    EXPECT_EQ(m_rd.textoPagina(1).at(0), QStringLiteral("ROMANEIO DE ABATE"));
    EXPECT_EQ(m_rd.textoPagina(2).at(0), QString());
    EXPECT_EQ(m_rd.textoPagina(2).at(1), QStringLiteral("0062"));
    EXPECT_EQ(m_rd.textoPagina(3).at(1), QStringLiteral("0124"));
}

TEST_F(PaginaRomaneioTest, oddRecordCountInTwoColumnsEndsWithTheLeftHalfAndNextBlockOneLineLower)
{
    for (int n = 1; n <= 5; ++n) {
        m_pagina.QuebraPaginaRomaneio();
        // The callback writes at the same columns for each record; the page shifts every second
        // one to the right half and moves down only after it.
        m_pagina.registroEmDuasColunas([&] {
            m_pagina.imp(1, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
            m_pagina.imp(6, QStringLiteral("100,00"));
        });
    }
    EXPECT_TRUE(m_pagina.metadeEsquerdaOcupada());
    m_pagina.fechaColunas();
    m_pagina.imp(1, RepeteCaractere(QLatin1Char('-'), 74));
    const QStringList linhas = m_rd.textoPagina(1);
    // The left text has 11 characters and 28 blanks follow, so the right half starts 39 columns
    // further on, at index 39.
    EXPECT_EQ(linhas.at(0), QStringLiteral("0001 100,00") + QString(28, QLatin1Char(' ')) + QStringLiteral("0002 100,00"));
    EXPECT_EQ(linhas.at(1).mid(39, 4), QStringLiteral("0004"));
    EXPECT_EQ(linhas.at(2), QStringLiteral("0005 100,00"));
    EXPECT_EQ(linhas.at(3), RepeteCaractere(QLatin1Char('-'), 74));
    EXPECT_EQ(m_pagina.deslocamento(), 0);

    // an even count closes its last line itself
    m_rd.Abrir();
    m_pagina.reinicia();
    for (int n = 1; n <= 4; ++n)
        m_pagina.registroEmDuasColunas([&] { m_pagina.imp(1, QStringLiteral("x")); });
    m_pagina.fechaColunas();
    EXPECT_EQ(m_pagina.linha(), 3);
}

// Right-aligned values of several rows end in the same column, whatever their length.
TEST_F(PaginaRomaneioTest, rightAlignedColumnsLineUp)
{
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    const double pesos[] = {0, 7.5, 1234.567, 98765432.1};
    for (double peso : pesos) {
        m_pagina.imp(1, AlinhaEsquerda(QStringLiteral("BOI"), 15));
        // A width of 15 from column 16 ends in column 30, so the last digit of every value stands
        // at index 29.
        m_pagina.imp(16, AlinhaDireita(formataNumero(peso, QStringLiteral("########0.00"), ptBR), 15));
        m_pagina.imp(35, Centraliza(QStringLiteral("Kg"), 6));
        m_pagina.avanca();
    }
    const QStringList linhas = m_rd.textoPagina(1);
    EXPECT_EQ(linhas.at(0), QStringLiteral("BOI                       0,00      Kg"));
    EXPECT_EQ(linhas.at(2), QStringLiteral("BOI                    1234,57      Kg"));
    EXPECT_EQ(linhas.at(3), QStringLiteral("BOI                98765432,10      Kg"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas.at(i).lastIndexOf(QRegularExpression(QStringLiteral("\\d"))), 29) << i;
}

struct MascaraCase
{
    const char *tag;
    // A QVariant lets whole numbers, decimals and null go through the same call.
    QVariant valor;
    const char *mascara;
    const char *esperado;
};

// Zeros in a mask force digits and # leaves them out, but digits that do not fit are kept: 12345
// with 0000 stays 12345.
TEST(FormataNumeroTest, slipMasksWithTheWorkstationSeparators)
{
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    const MascaraCase casos[] = {
        {"carcass-number-zero-padded", 7, "0000", "0007"},
        {"carcass-number-wider-than-mask", 12345, "0000", "12345"},
        {"side-weight", 12.5, "000.00", "012,50"},
        {"side-weight-rounds-to-2", 245.678, "000.00", "245,68"},
        {"sides-on-paper", 120, "00000.0", "00120,0"},
        {"sides-in-text-file", 120, "00000", "00120"},
        {"kg-total-no-grouping", 1234567.891, "########0.00", "1234567,89"},
        {"kg-total-zero-keeps-one-digit", 0.0, "########0.00", "0,00"},
        {"kg-total-grouped", 1234567.891, "#,##0.00", "1.234.567,89"},
        {"grouped-small", 15.0, "#,##0.00", "15,00"},
        {"half-carcass-quantity", 2.5, "0000.0", "0002,5"},
        {"null-is-empty", QVariant(), "0000", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        // Masks are written with a decimal point and a grouping comma, and the locale supplies the
        // printed signs: #,##0.00 gives 1.234.567,89.
        EXPECT_EQ(formataNumero(c.valor, QString::fromLatin1(c.mascara), ptBR), QString::fromUtf8(c.esperado));
    }
}

TEST_F(PaginaRomaneioTest, documentIsClosedAlsoWhenPrintingFails)
{
    // The document, opened in SetUp, must be closed on the way out while the exception still
    // reaches the caller.
    EXPECT_THROW(imprimeDocumento(m_rd, [&] {
                     m_pagina.imp(1, QStringLiteral("meio"));
                     throw std::runtime_error("falha no meio");
                 }),
                 std::runtime_error);
    EXPECT_FALSE(m_rd.aberto());

    m_rd.Abrir();
    imprimeDocumento(m_rd, [&] { m_pagina.imp(1, QStringLiteral("ok")); });
    EXPECT_FALSE(m_rd.aberto());
}

// Every page of the text file holds exactly its 66 lines, so the page breaks of a text file and
// of paper fall on the same rows.
TEST_F(PaginaRomaneioTest, textFileFillsEveryPageToItsLines)
{
    for (int n = 1; n <= 150; ++n)
        linhaDetalhe(n);
    // The directory and the file in it are removed at the end of the test; f is declared later and
    // so is closed before that.
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("romaneio.txt"));
    m_rd.gerarTXT(nome);
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // 150 rows fill 63, 62 and 25 lines of three pages, and the last page is padded to 66 as well.
    ASSERT_EQ(linhas.size(), 3 * 66 + 1);   // the last CR LF leaves an empty piece
    EXPECT_EQ(linhas.at(62), QByteArray("0063\r"));
    EXPECT_EQ(linhas.at(66), QByteArray("\r"));
    EXPECT_EQ(linhas.at(67), QByteArray("0064\r"));
    EXPECT_EQ(linhas.at(2 * 66 + 1), QByteArray("0126\r"));
}

} // namespace
