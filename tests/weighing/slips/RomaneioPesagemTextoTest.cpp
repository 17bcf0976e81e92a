/*
 * Checks the layout of the weighing slip's text without a database. Each test fills an in-memory
 * lot, has RomaneioPesagemTexto write it through a page object onto an open TRDprint, and reads
 * the printed pages back as lists of lines. Most checks name exact line and column positions, so a
 * change in the header's height moves many expected indexes.
 */
#include "weighing/slips/RomaneioPesagemTexto.h"

#include "support/QtApp.h"

#include <gtest/gtest.h>

namespace {

// A lot held in memory, as the slip's queries would return it.
struct LoteEmMemoria final : FonteRomaneio
{
    // The name has 34 characters, so a cut at 30 drops LTDA.
    QString empresa = QStringLiteral("FRIGORIFICO EXEMPLO DE CARNES LTDA");
    CabecalhoRomaneio cab;
    QList<PesagemRomaneio> lista;
    QList<EspecieRomaneio> listaEspecies{{1, QStringLiteral("BOI")}};
    TotaisRomaneio geral;

    QString nomeEmpresa() override { return empresa; }
    CabecalhoRomaneio cabecalho() override { return cab; }
    QList<PesagemRomaneio> pesagens() override { return lista; }
    // The same totals come back for each species, and they are not computed from lista. A test
    // that adds weighings gets only the figures set in geral.
    TotaisRomaneio totais(qint64) override { return geral; }
    QList<EspecieRomaneio> especies() override { return listaEspecies; }
    // Follows listaEspecies, so clearing that list also brings this count to zero.
    int quantidadeEspeciesPesadas() override { return int(listaEspecies.size()); }
    QList<LinhaResumoRomaneio> classificacoes(qint64) override { return {{QStringLiteral("MACHO"), 2, 500.0, 250.0}}; }
    QList<LinhaResumoRomaneio> tipificacoes(qint64) override { return {{QStringLiteral("BOI"), 2, 500.0, {}}}; }
    QList<LinhaResumoRomaneio> qualidades(qint64) override { return {{QStringLiteral("A"), 2, 500.0, 250.0}}; }
    QList<LinhaCombinadaRomaneio> combinado() override { return {}; }

    void pesagensBoi(int n)
    {
        // Carcass i takes the numbers 2i - 1 and 2i, so the third is 5 and 6. Each weighs 120.5 +
        // 130.0 = 250.5.
        for (int i = 1; i <= n; ++i)
            lista.append({2 * i - 1, 120.5, 2 * i, 130.0, 250.5, QStringLiteral("BOI GORDO"), QStringLiteral("N"), false});
    }
};

class RomaneioPesagemTextoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        m_rd.TamanhoQteLinhas = 66;
        m_rd.TamanhoQteColunas = 90;
        m_rd.Abrir();
        m_lote.cab.pecuarista = QStringLiteral("JOSE DA SILVA");
        m_lote.cab.numeroLote = 7;
        m_lote.cab.dataInicio = QStringLiteral("02/03/2024");
        m_lote.cab.horaInicio = QStringLiteral("07:45");
        // The last three figures fit sixty carcasses of pesagensBoi: 60 x 250.5 = 15030, and 15030
        // / 60 / 15 = 16.7.
        m_lote.geral = {500.0, 2, 250.0, 60, 15030.0, 16.7};
    }
    QStringList escreve(const QString &subLayout)
    {
        // The explicit Brazilian locale gives decimal commas whatever the machine's settings. Only
        // page 1 is returned.
        RomaneioPesagemTexto(m_pagina, m_lote, QLocale(QLocale::Portuguese, QLocale::Brazil)).escreve(subLayout);
        return m_rd.textoPagina(1);
    }
    // Returns a line number counted from 1, so 0 means the text is absent and list indexes need
    // linha - 1.
    static int linhaCom(const QStringList &linhas, const QString &texto)
    {
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas.at(i).contains(texto))
                return i + 1;
        return 0;
    }

    TRDprint m_rd;
    // Declared after m_rd because members are initialised in order of declaration and this one is
    // built from it.
    PaginaRomaneio m_pagina{m_rd};
    LoteEmMemoria m_lote;
};

TEST_F(RomaneioPesagemTextoTest, layoutAPutsTwoWeighingsPerLineAndAnOddLastOneAlone)
{
    m_lote.pesagensBoi(5);
    const QStringList l = escreve(QStringLiteral("LAYOUT_A"));
    EXPECT_EQ(l.at(0).trimmed(), QStringLiteral("FRIGORIFICO EXEMPLO DE CARNES"));   // 30 characters, centred
    EXPECT_EQ(l.at(2).left(26), QStringLiteral("PECUARISTA:  JOSE DA SILVA"));
    EXPECT_EQ(l.at(2).mid(64), QStringLiteral("LOTE:7"));
    EXPECT_EQ(l.at(9), QString(74, QLatin1Char('-')));
    // lines 11 to 13: carcasses 1+2 and 3+4 side by side, then 5 alone
    EXPECT_EQ(l.at(10), QStringLiteral("0001 120,50 0002 130,00 = 250,50 BO") + QString(4, QLatin1Char(' '))
                            + QStringLiteral("0003 120,50 0004 130,00 = 250,50 BO"));
    // Each carcass takes 35 characters, with BOI GORDO cut to BO. Two of them with four spaces
    // between fill the 74 columns of the rule.
    EXPECT_EQ(l.at(12), QStringLiteral("0009 120,50 0010 130,00 = 250,50 BO"));
    EXPECT_EQ(l.at(13), QString(74, QLatin1Char('-')));
    EXPECT_EQ(linhaCom(l, QStringLiteral("Total Pecas")), 0);
    EXPECT_GT(linhaCom(l, QStringLiteral("RESUMO")), linhaCom(l, QStringLiteral("TOTAL GERAL")));
}

TEST_F(RomaneioPesagemTextoTest, singleWeighingPrintsRunningItemsAndHidesTypificationN)
{
    m_lote.lista = {{51, 240.0, {}, {}, 240.0, QStringLiteral("SUINO"), QStringLiteral("N"), true},
                    {52, 230.0, {}, {}, 230.0, QStringLiteral("SUINO"), QStringLiteral("X"), true}};
    const QStringList l = escreve(QString());
    EXPECT_EQ(l.at(9), QStringLiteral("0001    240,00") + QString(32, QLatin1Char(' ')) + QStringLiteral("= 240,00   SUINO"));
    EXPECT_EQ(l.at(10).left(4), QStringLiteral("0002"));
    EXPECT_EQ(l.at(10).mid(68), QStringLiteral("X"));
    // With no sub-layout the company line is missing, so the header starts one line higher than
    // under LAYOUT_A.
    EXPECT_EQ(linhaCom(l, QStringLiteral("FRIGORIFICO")), 0);
    EXPECT_EQ(l.at(1).left(11), QStringLiteral("PECUARISTA:"));
}

TEST_F(RomaneioPesagemTextoTest, observationsOf75StayOnOneLineAnd76TakeTwo)
{
    m_lote.cab.observacoes = QString(75, QLatin1Char('a'));
    QStringList l = escreve(QString());
    EXPECT_EQ(l.at(7).mid(13), QString(75, QLatin1Char('a')));
    EXPECT_EQ(l.at(8), QString(74, QLatin1Char('-')));

    // Opening the printer again starts a new document, so page 1 holds only the second slip.
    m_rd.Abrir();
    m_lote.cab.observacoes = QString(75, QLatin1Char('a')) + QStringLiteral("b");
    l = escreve(QString());
    // The overflow is indented by 13 columns, under the start of the text, and pushes the rule
    // down one line.
    EXPECT_EQ(l.at(8), QString(13, QLatin1Char(' ')) + QStringLiteral("b"));
    EXPECT_EQ(l.at(9), QString(74, QLatin1Char('-')));
}

TEST_F(RomaneioPesagemTextoTest, lotWithoutStartTakesTheSlaughterDateAndMidnight)
{
    m_lote.cab.dataInicio.clear();
    m_lote.cab.horaInicio.clear();
    // The start fields are ready-made strings, but this is a QDate that the writer has to format
    // itself.
    m_lote.cab.dataAbate = QDate(2024, 3, 5);
    const QStringList l = escreve(QString());
    EXPECT_EQ(l.at(4).mid(34, 16), QStringLiteral("DATA: 05/03/2024"));
    EXPECT_EQ(l.at(4).mid(64), QStringLiteral("HORA:00:00"));
}

TEST_F(RomaneioPesagemTextoTest, sixtyCarcassesCountAsOneHundredTwentySides)
{
    m_lote.pesagensBoi(60);
    // Called directly because escreve returns page 1, and the totals land on page 2.
    RomaneioPesagemTexto(m_pagina, m_lote, QLocale(QLocale::Portuguese, QLocale::Brazil)).escreve(QStringLiteral("LAYOUT_B"));
    ASSERT_EQ(m_rd.paginaAtual(), 2);
    const QStringList l = m_rd.textoPagina(2);
    const int linha = linhaCom(l, QStringLiteral("Total Pecas"));
    ASSERT_GT(linha, 0);
    EXPECT_EQ(l.at(linha - 1).toStdString(), QStringLiteral("Total Pecas: 00120        15030,00  Kg   Media Arroba:    16,70").toStdString());
    // weighings on lines 10 to 63 of page 1 (the 54th is carcass 107), then page 2 from line 2
    EXPECT_EQ(l.at(0), QString());
    // Page 1 holds 54 carcasses, and the 54th starts with number 2 x 54 - 1 = 107. The next, 109,
    // opens page 2.
    EXPECT_EQ(m_rd.textoPagina(1).at(62).left(4), QStringLiteral("0107"));
    EXPECT_EQ(l.at(1).left(4), QStringLiteral("0109"));
}

TEST_F(RomaneioPesagemTextoTest, noWeighedSpeciesLeavesOutTheSummary)
{
    // The totals in geral remain set, so TOTAL GERAL is still printed.
    m_lote.listaEspecies.clear();
    const QStringList l = escreve(QStringLiteral("LAYOUT_C"));
    EXPECT_GT(linhaCom(l, QStringLiteral("TOTAL GERAL")), 0);
    EXPECT_EQ(linhaCom(l, QStringLiteral("RESUMO")), 0);
}

} // namespace
