#include "weighing/slips/RomaneioLayoutG.h"

#include "support/QtApp.h"
#include "weighing/slips/Golden.h"

#include <gtest/gtest.h>

namespace {

using golden::comparaComGolden;

// The records carry no sequence number; the printed one comes from the position in the list. With
// equal weights each row reads 120,0 + 119,5 = 239,5.
QList<CarcacaLayoutG> carcacas(int n)
{
    QList<CarcacaLayoutG> r;
    for (int i = 0; i < n; ++i)
        r.append({QStringLiteral("BOI PESADO"), 0, false, QString(), 120.0, 119.5});
    return r;
}

class RomaneioLayoutGTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        m_rd.TamanhoQteLinhas = 66;
        m_rd.TamanhoQteColunas = 80;
        m_rd.Abrir();
    }
    void escreve(int n)
    {
        // The empty text is the end time, which one test relies on to find the end label absent.
        CabecalhoLayoutG c{QDate(2026, 3, 2), QStringLiteral("ASSESSOR"), QStringLiteral("PECUARISTA"), QStringLiteral("07:45"),
                           QString(), 7};
        // The layout is built anew for each call, here in its paper form, and writes to the page
        // object of the fixture.
        RomaneioLayoutG(m_pagina, true, QLocale(QLocale::Portuguese, QLocale::Brazil)).escreve(c, carcacas(n));
    }
    // The sequence printed at the start of each column of a line ("" when none). The right
    // column's row stands at column 41 on paper; in the text it follows the left row at the
    // list's compressed pitch (17 to the page's 10 per inch), from cell 69.
    std::pair<QString, QString> linha(int pagina, int numero)
    {
        // value() gives an empty string for a line the page does not have, where at() would go out
        // of bounds; left and mid also accept short lines.
        const QString t = m_rd.textoPagina(pagina).value(numero - 1);
        return {t.left(3), t.mid(68, 3)};
    }

    TRDprint m_rd;
    PaginaRomaneio m_pagina{m_rd};
};

TEST(RomaneioLayoutG, lastPageSplitKeepsTheLeftColumnAtLeastAsLongAsTheRight)
{
    struct Caso { const char *tag; int n; int divisao; };
    // The result is the sequence number of the last row in the left column of the last page. For
    // 150, the first page takes 112 and 38 remain; half of them is 19, so 112 + 19 = 131. For 7
    // the odd row goes left, giving 4.
    const Caso casos[] = {{"one", 1, 1}, {"seven", 7, 4}, {"one-full-page", 112, 56}, {"two-pages", 150, 131}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(RomaneioLayoutG::divisaoUltimaPagina(c.n), c.divisao);
    }
}

TEST_F(RomaneioLayoutGTest, sevenCarcassesFillFourLeftThreeRightAndTheSummaryFollows)
{
    escreve(7);
    EXPECT_EQ(linha(1, 9), std::make_pair(QStringLiteral("001"), QStringLiteral("005")));
    // The left column is one row longer, so the fourth line has nothing on its right.
    EXPECT_EQ(linha(1, 12), std::make_pair(QStringLiteral("004"), QString()));
    EXPECT_EQ(linha(1, 11).second, QStringLiteral("007"));
    EXPECT_EQ(m_rd.textoPagina(1).at(12), QString(80, QLatin1Char('=')));
    EXPECT_TRUE(m_rd.textoPagina(1).at(13).contains(QStringLiteral("RESUMO DE PESAGENS")));
    // each row whole, its product in 20 characters, under the column titles
    EXPECT_EQ(m_rd.textoPagina(1).at(6), QStringLiteral("SEQ  PRODUTO             PESO KGS") + QString(35, QLatin1Char(' '))
                                             + QStringLiteral("SEQ  PRODUTO             PESO KGS"));
    EXPECT_EQ(m_rd.textoPagina(1).at(8), QStringLiteral("001  BOI PESADO          120,0 + 119,5 = 239,5") + QString(22, QLatin1Char(' '))
                                             + QStringLiteral("005  BOI PESADO          120,0 + 119,5 = 239,5"));
    EXPECT_EQ(m_rd.textoPagina(1).at(4).mid(59), QString());   // no end time: no "TERMINO:"
}

TEST(RomaneioLayoutG, aCondemnedCarcassKeepsItsProductAndClassAndAddsItsTypification)
{
    // The list column is 20 characters wide: the 16 of the product, a blank and the first three
    // letters of CONSERVA fill it exactly.
    const CarcacaLayoutG k{QStringLiteral("BOI GORDO PESADO"), 3, true, QStringLiteral("CONSERVA"), 120, 118, true};
    EXPECT_EQ(RomaneioLayoutG::produtoLista(k), QStringLiteral("BOI GORDO PESADO CON"));
    EXPECT_EQ(RomaneioLayoutG::produtoResumo(k), QStringLiteral("BOI GORDO PESADO-C"));
    // A short typification is added whole, and the text is padded with blanks to 20 so that the
    // weights stay in their column.
    const CarcacaLayoutG tf{QStringLiteral("VACA BOA"), 3, true, QStringLiteral("TF"), 120, 118, true};
    EXPECT_EQ(RomaneioLayoutG::produtoLista(tf), QStringLiteral("VACA BOA TF         "));
    const CarcacaLayoutG normal{QStringLiteral("BOI GORDO PESADO"), 0, false, QString(), 120, 118};
    EXPECT_EQ(RomaneioLayoutG::produtoLista(normal), QStringLiteral("BOI GORDO PESADO    "));
}

// 80 carcasses: the list ends on line 48, the weighings' five products and their totals end on
// line 61, and the sequestered animals' block (titles, row, totals and grand total, ten lines)
// would run past line 66: it starts page 2. Paper and file as whole golden files.
TEST_F(RomaneioLayoutGTest, aSummaryBlockThatWouldPassTheFootOfThePageStartsTheNextPage)
{
    const char *const especies[] = {"BOI", "VACA", "NOVILHA", "TOURO", "BUFALO"};
    QList<CarcacaLayoutG> lista;
    // Every tenth carcass is condemned, eight in all, and since i % 10 == 9 implies i % 5 == 4
    // they are all BUFALO. Eight other BUFALO carcasses are not, so the weighings keep five
    // products and the second block has a single row. Weights vary with the index: i = 9 gives
    // 102.0 and 103.5.
    for (int i = 0; i < 80; ++i) {
        const QString produto = QString::fromLatin1(especies[i % 5]) + QStringLiteral(" PESADO");
        const bool condenado = i % 10 == 9;
        lista.append({produto, condenado ? 3 : 0, condenado, condenado ? QStringLiteral("TF") : QString(), 100.0 + i % 7, 99.5 + i % 5,
                      condenado});
    }
    CabecalhoLayoutG c{QDate(2026, 3, 2), QStringLiteral("ASSESSOR"), QStringLiteral("PECUARISTA"), QStringLiteral("07:45"),
                       QStringLiteral("11:20"), 7};
    for (const bool papel : {true, false}) {
        SCOPED_TRACE(papel ? "paper" : "file");
        // Each form gets a document and page of its own, so no line or page count carries over
        // from paper to file.
        TRDprint rd;
        rd.TamanhoQteLinhas = 66;
        rd.TamanhoQteColunas = 80;
        rd.Abrir();
        PaginaRomaneio pagina(rd);
        RomaneioLayoutG(pagina, papel, QLocale(QLocale::Portuguese, QLocale::Brazil)).escreve(c, lista);
        ASSERT_EQ(rd.paginaAtual(), 2);
        // A page holds 66 entries even when partly filled; more would mean that text was written
        // below its foot.
        for (int p = 1; p <= rd.paginaAtual(); ++p)
            EXPECT_EQ(rd.paginas().at(p - 1).size(), 66) << "page " << p << " ran past its last line";
        // A missing golden file ends only this helper, not the test, so the other form is still
        // compared.
        comparaComGolden(rd.textoDocumento().toLatin1(), papel ? "layout_g_resumo_papel.txt" : "layout_g_resumo_arquivo.txt");
    }
}

TEST_F(RomaneioLayoutGTest, oneHundredFiftyCarcassesSplitTheSecondPageEvenly)
{
    escreve(150);
    EXPECT_EQ(linha(1, 9), std::make_pair(QStringLiteral("001"), QStringLiteral("057")));
    EXPECT_EQ(linha(1, 64), std::make_pair(QStringLiteral("056"), QStringLiteral("112")));
    EXPECT_TRUE(m_rd.textoPagina(2).at(0).contains(QStringLiteral("RELATORIO DE PESAGENS")));   // the header again
    EXPECT_TRUE(m_rd.textoPagina(2).at(2).startsWith(QStringLiteral("DATA......:  02/03/2026")));
    EXPECT_TRUE(m_rd.textoPagina(2).at(6).startsWith(QStringLiteral("SEQ  PRODUTO")));
    EXPECT_EQ(linha(2, 9), std::make_pair(QStringLiteral("113"), QStringLiteral("132")));
    EXPECT_EQ(linha(2, 27), std::make_pair(QStringLiteral("131"), QStringLiteral("150")));
}

} // namespace
