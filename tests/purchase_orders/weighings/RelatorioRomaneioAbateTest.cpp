// The page-report slips on the stand-in's weighed lot, written to PDF and read with pdftotext.

#include "purchase_orders/weighings/RelatorioRomaneioAbateH.h"
#include "purchase_orders/weighings/RelatorioRomaneioAbateM.h"

#include "platform/report/ReportOutput.h"
#include "support/PdfText.h"
#include "weighing/slips/LotePesado.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

// Puts the lot in a known state before each test and gives the tests one way to turn a report into
// searchable text. The expected lines depend on the lot the base fixture supplies, so a change to
// its weights shows up in the numbers below.
class RelatorioRomaneioAbate : public TesteLotePesado
{
protected:
    void SetUp() override
    {
        TesteLotePesado::SetUp();
        // A skip in the base set-up only returns from that function, so this one has to stop by
        // itself before it runs any SQL.
        if (IsSkipped())
            return;
        // The slips print this date, so it is pinned: 2026-03-02 has to come out as 02/03/2026.
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data = DATE '2026-03-02' WHERE id_lote_abate = %1").arg(lote));
        // Deleting first leaves a single settings row for the company even if an earlier run ended
        // before its TearDown.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 96"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.parametros (codigo_empresa) VALUES (96)"));
    }
    void TearDown() override
    {
        // googletest calls TearDown after a skipped SetUp too, so the session may be empty here.
        // The delete goes before the base tear-down because it still needs that session.
        if (session)
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.parametros WHERE codigo_empresa = 96"));
        TesteLotePesado::TearDown();
    }
    // Each line must stand in the text as pdftotext laid it out, blanks folded.
    static void contem(const QString &texto, std::initializer_list<const char *> linhas)
    {
        // EXPECT instead of ASSERT lets one run report each missing line, together with the whole
        // extracted text.
        for (const char *linha : linhas)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
    }
    QString pdf(report::Report &r)
    {
        // The directory and the PDF in it are removed when this object goes out of scope, so the
        // text has to be extracted before the return.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("romaneio.pdf"));
        report::exportPdf(r, arquivo);
        return reporttest::pdfTextFolded(arquivo);
    }
    // Layout H of the lot with the company grading sides apart (1) or not (0).
    QString textoH(int bandaB)
    {
        // Stored before the report is opened, so that opening and printing both run under the
        // requested setting.
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET utiliza_desclassificacao_banda = %1 WHERE codigo_empresa = 96")
                          .arg(bandaB));
        RelatorioRomaneioAbateH h;
        h.logotipo = {};
        // An ASSERT macro returns without a value and does not compile in a function that returns
        // a QString, hence EXPECT.
        EXPECT_TRUE(h.abre(lote));
        return pdf(h.rbRelatorioRomaneioAbate);
    }
};

} // namespace

TEST_F(RelatorioRomaneioAbate, layoutHListsHalvesClassRangesAndSummaries)
{
    // Sides of 120,50 and 130,00 make 250,50, which belongs to the range from 240,00 up; 222,50
    // belongs to 0,00 to 239,99. Averages are weight over head: 723,50 / 3 = 241,17, 392,00 / 2 =
    // 196,00 and 1.115,50 / 5 = 223,10.
    contem(textoH(0), {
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
         });
}

// The single line of 222,50 kg splits in two, and the average is still per whole head: 110,00 /
// 0,5 = 220,00 and 112,50 / 0,5 = 225,00. The grand total must not move.
TEST_F(RelatorioRomaneioAbate, layoutHWithSideGradingCountsEachSideAsHalfAHead)
{
    // the second steer: side A (110,00) under its own grading, side B (112,50) under its side-B grading
    contem(textoH(1), {"BOI GORDO MEDIO C BOA 0,5 110,00 220,00", "BOI GORDO MEDIO N REGULAR 0,5 112,50 225,00",
                       "Total Geral 5,0 1.115,50 223,10"});
}

TEST_F(RelatorioRomaneioAbate, layoutHOfALotWithoutWeighingsHasNothingToOpen)
{
    RelatorioRomaneioAbateH h;
    EXPECT_FALSE(h.abre(loteVazio));
}

TEST_F(RelatorioRomaneioAbate, layoutMPrintsBySpeciesWithTheLotsSummaries)
{
    // Quantity and weight agree with the three BOI GORDO head. Their value in the summary is
    // 723,50 / 15 * 312,50 = 15.072,92.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET quantidade = 3, peso = 723.5 WHERE id_lote_abate_preco = 9600001"));
    RelatorioRomaneioAbateM m;
    int logos = 0;
    m.logotipo = [&] { ++logos; return QImage(); };
    ASSERT_TRUE(m.abre(lote));
    m.abreTotalGeral();
    const QString texto = pdf(m.ppLayout_M);
    // One @ is 15 kg, so 250,50 kg print as 16,700. PESADO comes to 501,00 / 15 * 312,50 =
    // 10.437,50; MEDIO shows no price, so it adds to the product's weight but not to its value.
    contem(texto, {
             "Romaneio de Abate",
             "Pecuarista: JOAO DA BALANCA",
             "Quantidade: 0005,0",
             "Lote: 7",
             "Data: 02/03/2026",
             "Hora: 07:45",
             "Seq Produto Peso A Peso B Peso Liquído Peso @",
             "1 BOI GORDO 120,50 130,00 250,50 16,700",
             "Qtd. de Animais: 0003,0 Total Kg: 723,50 Total @: 48,233",
             "Média por cabeça @: 16,078 Média Kg: 241,167",
             "MEDIO 0001,0 222,50 222,50 14,833",
             "PESADO 0002,0 501,00 250,50 16,700 312,50 10.437,50",
             "Total Produto: 723,50 10.437,50",
             "CASTRADO 0001,0 199,50",                             // the sanitary slaughter counts one head,
             "NORMAL 0002,5 613,50",
             "Total Geral: 0003,0 723,50 48,233",
             "BOI GORDO 15.072,92",
             "Total Romaneio 15.072,92",
             "Total Condenados: 0 0,0",
             "Qtd. de Animais: 0005,0 Total Kg: 1.115,50 Total @: 74,367",
             "KORVANTA Software",
             "Nome Usuário: COMPRAS",
         });
    // A second export of the same object, run just for its effect on the logo counter; the text is
    // not needed.
    pdf(m.ppLayout_M);
    EXPECT_EQ(logos, 1);                                    // loaded once per report object
}

TEST_F(RelatorioRomaneioAbate, layoutMListsRenderingCarcassesApartFromTheClasses)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.tipificacao_gado SET graxaria = 1 WHERE id_tipificacao_gado = 9600002"));
    RelatorioRomaneioAbateM m;
    m.logotipo = {};
    ASSERT_TRUE(m.abre(lote));
    m.abreTotalGeral();
    const QString texto = pdf(m.ppLayout_M);
    // With the 222,50 kg of MEDIO taken out, the product total falls from 723,50 to 501,00. The
    // condemned total is 222,50 + 199,50 = 422,0.
    contem(texto, {"PESADO 0002,0 501,00 250,50", "Total Produto: 501,00", "MEDIO 0001,0 222,50 14,833", "LEVE 0001,0 199,50 13,300",
                              "Total Condenados: 2 422,0"});
    // The class table prints weight and average side by side, the rendering list weight and @, so
    // this exact row could only come from the class table.
    EXPECT_FALSE(texto.contains(QStringLiteral("MEDIO 0001,0 222,50 222,50"))) << "a rendering carcass is not priced by class";
}
