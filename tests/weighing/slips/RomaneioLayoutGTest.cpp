#include "weighing/slips/RomaneioLayoutG.h"

#include "support/QtApp.h"

#include <gtest/gtest.h>

namespace {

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
        CabecalhoLayoutG c{QDate(2026, 3, 2), QStringLiteral("ASSESSOR"), QStringLiteral("PECUARISTA"), QStringLiteral("07:45"),
                           QString(), 7};
        RomaneioLayoutG(m_pagina, true, QLocale(QLocale::Portuguese, QLocale::Brazil)).escreve(c, carcacas(n));
    }
    // The sequence printed at the start of each column of a line ("" when none).
    std::pair<QString, QString> linha(int pagina, int numero)
    {
        const QString t = m_rd.textoPagina(pagina).value(numero - 1);
        return {t.left(3), t.mid(40, 3)};
    }

    TRDprint m_rd;
    PaginaRomaneio m_pagina{m_rd};
};

TEST(RomaneioLayoutG, lastPageSplitKeepsTheLeftColumnAtLeastAsLongAsTheRight)
{
    struct Caso { const char *tag; int n; int divisao; };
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
    EXPECT_EQ(linha(1, 12), std::make_pair(QStringLiteral("004"), QString()));
    EXPECT_EQ(linha(1, 11).second, QStringLiteral("007"));
    EXPECT_EQ(m_rd.textoPagina(1).at(12), QString(80, QLatin1Char('=')));
    EXPECT_TRUE(m_rd.textoPagina(1).at(13).contains(QStringLiteral("RESUMO DE PESAGENS")));
    // each row fits its half of the line, the total included
    EXPECT_EQ(m_rd.textoPagina(1).at(8), QStringLiteral("001  BOI PESADO   120,0 + 119,5 = 239,5 ")
                                             + QStringLiteral("005  BOI PESADO   120,0 + 119,5 = 239,5"));
    EXPECT_EQ(m_rd.textoPagina(1).at(4).mid(59), QString());   // no end time: no "TERMINO:"
}

TEST(RomaneioLayoutG, aCondemnedCarcassKeepsItsTypificationInTheListAndTheSummary)
{
    const CarcacaLayoutG k{QStringLiteral("BOI GORDO PESADO"), 3, true, QStringLiteral("CONSERVA"), 120, 118};
    EXPECT_EQ(RomaneioLayoutG::produtoLista(k), QStringLiteral("BOI CONSERVA"));
    EXPECT_EQ(RomaneioLayoutG::produtoResumo(k), QStringLiteral("BOI GORDO PESADO-C"));
    const CarcacaLayoutG normal{QStringLiteral("BOI GORDO PESADO"), 0, false, QString(), 120, 118};
    EXPECT_EQ(RomaneioLayoutG::produtoLista(normal), QStringLiteral("BOI GORDO PE"));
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
