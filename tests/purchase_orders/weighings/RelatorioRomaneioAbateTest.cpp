// The page-report slips on the stand-in's weighed lot, written to PDF and read with pdftotext.

#include "purchase_orders/weighings/RelatorioRomaneioAbateH.h"

#include "platform/report/ReportOutput.h"
#include "support/PdfText.h"
#include "support/QtApp.h"
#include "weighing/slips/LotePesado.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

class RelatorioRomaneioAbate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        session = std::make_unique<testdb::Session>();
        fixture = std::make_unique<LotePesado>(*session);
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data = DATE '2026-03-02' WHERE id_lote_abate = %1").arg(lote));
        banda = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo_pec.parametros"),
                                                    QStringLiteral("utiliza_desclassificacao_banda"), QStringLiteral("codigo_empresa = 96"));
    }
    void TearDown() override
    {
        banda.reset();
        fixture.reset();
        session.reset();
        QLocale::setDefault(QLocale::c());
    }
    QString pdf(report::Report &r)
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("romaneio.pdf"));
        report::exportPdf(r, arquivo);
        return reporttest::pdfTextFolded(arquivo);
    }
    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<LotePesado> fixture;
    std::unique_ptr<testdb::KeepValue> banda;
};

} // namespace

TEST_F(RelatorioRomaneioAbate, layoutHListsHalvesClassRangesAndSummaries)
{
    session->exec(QStringLiteral("INSERT IGNORE INTO kelmo_pec.parametros (codigo_empresa) VALUES (96)"));
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET utiliza_desclassificacao_banda = 0 WHERE codigo_empresa = 96"));
    RelatorioRomaneioAbateH h;
    h.logotipo = {};
    ASSERT_TRUE(h.abre(lote));
    const QString texto = pdf(h.rbRelatorioRomaneioAbate);
    for (const char *linha : {
             "Romaneio de Abate",
             "Estabelecimento:",
             "Pecuarista: JOAO DA BALANCA OC: 9600001",
             "Propriedade: FAZENDA BOA PESAGEM",
             "Cidade: CAMPO GRANDE",
             "Quantidade: 5",
             "Lote: 7",
             "Data de Abate: 02/03/2026",
             "Curral: C-1",
             "Categoria CG Banda Um Kilos Banda Dois Kilos Total Desde Até",
             "BOI GORDO N 0001 120,50 0002 130,00 250,50 240,00 -",      // the end weight above 999.98 prints as a dash
             "BOI GORDO C 0003 110,00 0004 112,50 222,50 0,00 239,99",
             "VACA N 0005 95,00 0006 97,50 192,50 0,00 -",
             "TOTAL 550,50 565,00 1.115,50",
             "BOI GORDO MEDIO C BOA 1,0 222,50 222,50",
             "3,0 723,50 241,17",
             "Total Geral 5,0 1.115,50 223,10",
             "VACA 2 392,00 196,00",
             "Quantidade de Animais Total 5 1.115,50 Kg",
             "Korvanta - Sistemas Corporativos Usuário: COMPRAS",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
}

TEST_F(RelatorioRomaneioAbate, layoutHWithSideGradingCountsEachSideAsHalfAHead)
{
    session->exec(QStringLiteral("INSERT IGNORE INTO kelmo_pec.parametros (codigo_empresa) VALUES (96)"));
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET utiliza_desclassificacao_banda = 1 WHERE codigo_empresa = 96"));
    RelatorioRomaneioAbateH h;
    h.logotipo = {};
    ASSERT_TRUE(h.abre(lote));
    const QString texto = pdf(h.rbRelatorioRomaneioAbate);
    // the second steer: side A (110,00) under its own grading, side B (112,50) under its side-B grading
    for (const char *linha : {"BOI GORDO MEDIO C BOA 0,5 110,00 220,00", "BOI GORDO MEDIO N REGULAR 0,5 112,50 225,00",
                              "Total Geral 5,0 1.115,50 223,10"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
}

TEST_F(RelatorioRomaneioAbate, layoutHOfALotWithoutWeighingsHasNothingToOpen)
{
    RelatorioRomaneioAbateH h;
    EXPECT_FALSE(h.abre(loteVazio));
}
