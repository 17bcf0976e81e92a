// The slaughter romaneio of a lot in layout N against its records: three slaughter records of
// lot 501 (one a rendering carcass) with its farm and plant weights, prices and an occurrence,
// and lot 502 weighed neither at the farm nor on the plant's scale.
#include "CalendarWindow.h"

#include "forms/reports/TF_Preview.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/Viewer.h"
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRomaneioAbate.h"
#include "support/PdfText.h"

#include <QTemporaryDir>

using namespace orders_test;

namespace {

// Every row these tests insert takes an id from 9900000 upwards, the range limpa deletes by. The
// lots hang on the order id in pendente, which comes from the base fixture, and janela is the
// window of the running test.
class RomaneioAbateTest : public CalendarWindow
{
protected:
    void SetUp() override
    {
        // The base goes first because exec needs its session. A skip raised in the base SetUp only
        // ends that function, so IsSkipped is asked here before any insert runs.
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        exec("INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (9900901, 'ZZBOI')");
        // The third type is the rendering one (graxaria 1). Carcass 9900903 carries it in its
        // weighing while its slaughter record names type 9900901, so the third printed row shows
        // the sign G beside the destination ZZNOVILHO.
        exec("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, graxaria, id_especie_gado) VALUES"
             " (9900901, 'ZZNOVILHO', 'N', 0, 9900901), (9900902, 'ZZVACA', 'V', 0, 9900901), (9900903, 'ZZGRAXARIA', 'G', 1, 9900901)");
        exec("INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao) VALUES"
             " (9900901, 9900901, 'ZZ PESADO')");
        exec("INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (9900901, 'ZZ PRECOCE')");
        exec("INSERT INTO kelmo_pec.faixa_idade (id_idade, codigo, descricao) VALUES (9900901, '01', 'ZZ ATE 12 MESES')");
        exec("INSERT INTO kelmo_pec.camara_fria (id_camara_fria, codigo, descricao) VALUES (9900901, 'C1', 'ZZ CAMARA')");
        exec("INSERT INTO kelmo_pec.endereco_estoque (id_endereco_estoque, id_camara_fria) VALUES (9900901, 9900901)");
        // desconto_quilo separates the two occurrences: HEM has 1 and is listed in the occurrence
        // section, OBS has 0 and must not be.
        exec("INSERT INTO kelmo_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao, desconto_quilo) VALUES"
             " (9900901, 'HEM', 'ZZ HEMATOMA', 1), (9900902, 'OBS', 'ZZ SEM DESCONTO', 0)");
        // Lot 502 has a NULL farm weight and gets no pesagem_balancao row below, so both weights
        // that its yields and loss would be divided by are absent.
        exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, peso_fazenda)"
                            " VALUES (9900711, %1, 501, 1, 1600), (9900712, %1, 502, 2, NULL)").arg(pendente));
        // Two scale rows make the report sum them: gross 1000 + 500 = 1500, net 950 + 500 = 1450,
        // discounts 20 + 10 = 30. The discounts come off the farm weight as well, 1600 - 30 =
        // 1570.
        exec("INSERT INTO kelmo_pec.pesagem_balancao (id_pesagem_balancao, id_lote_abate, peso_bruto, peso_liquido, desconto_quilos)"
             " VALUES (9900901, 9900711, 1000, 950, 20), (9900902, 9900711, 500, 500, 10)");
        // A carcass weighs peso1 + peso2, so the first is 120 + 118 = 238 kg. Its unequal halves
        // would show up a report that doubled one of them.
        exec("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, id_tipificacao_gado,"
             " id_classificacao_pesagem, id_qualidade_carcaca, peso1, peso2) VALUES"
             " (9900901, 9900711, 9900901, 9900901, 9900901, 9900901, 120, 118),"
             " (9900902, 9900711, 9900901, 9900902, 9900901, 9900901, 100, 100),"
             " (9900903, 9900711, 9900901, 9900903, 9900901, 9900901, 60, 60),"
             " (9900904, 9900712, 9900901, 9900901, 9900901, 9900901, 110, 110)");
        // The slaughter sequence runs against the ids: record 9900902 is number 1 and 9900901
        // number 2, so rows printed in id order would fail the test. The third record has no
        // storage address, and its row therefore ends at the destination with no chamber.
        exec("INSERT INTO kelmo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate, sexo, id_idade,"
             " id_tipificacao_gado, id_endereco_estoque) VALUES"
             " (9900901, 9900711, 9900901, 2, 'M', 9900901, 9900901, 9900901),"
             " (9900902, 9900711, 9900902, 1, 'F', 9900901, 9900902, 9900901),"
             " (9900903, 9900711, 9900903, 3, 'M', 9900901, 9900901, NULL),"
             " (9900904, 9900712, 9900904, 1, 'M', 9900901, 9900901, NULL)");
        // The 2.5 kg occurrence belongs to the head slaughtered first. The second head has only
        // the one without discount: its row still says Sim under Ocorrência, though the occurrence
        // section leaves it out.
        exec("INSERT INTO kelmo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate, id_ocorrencia_qualidade,"
             " desconto_quilos) VALUES (9900901, 9900902, 9900901, 2.5), (9900902, 9900901, 9900902, 0)");
        // Only tipo_peso M enters the summary: 2 + 1 = 3 heads and 430 + 195 = 625 kg. The V row
        // repeats the keys of the first price, so the weight kind alone keeps its 999 kg out.
        exec("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_tipificacao_gado, id_classificacao_pesagem,"
             " id_qualidade_carcaca, id_idade, tipo_peso, quantidade, peso_liquido) VALUES"
             " (9900901, 9900711, 9900901, 9900901, 9900901, 9900901, 'M', 2, 430),"
             " (9900902, 9900711, 9900902, 9900901, 9900901, 9900901, 'M', 1, 195),"
             " (9900903, 9900711, 9900901, 9900901, 9900901, 9900901, 'V', 2, 999)");   // live weight: not summarised
    }
    void TearDown() override
    {
        // The window is created without a parent, so no other object deletes it. It stays null in
        // a test that never opened it, and deleting null does nothing.
        delete janela;
        janela = nullptr;
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        // Each entry is a table and its key column joined by a colon, split below to build one
        // DELETE over the id range. A new table filled with ids of this range needs an entry here
        // unless the base fixture already clears it.
        for (const char *tabela : {"kelmo_pec.tipificacao_gado:id_tipificacao_gado", "kelmo_pec.especie_gado:id_especie_gado",
                                   "kelmo_pec.classificacao_pesagem:id_classificacao_pesagem",
                                   "kelmo_pec.qualidade_carcaca:id_qualidade_carcaca", "kelmo_pec.faixa_idade:id_idade",
                                   "kelmo_pec.camara_fria:id_camara_fria", "kelmo_pec.endereco_estoque:id_endereco_estoque",
                                   "kelmo_pec.ocorrencia_qualidade:id_ocorrencia_qualidade",
                                   "kelmo_pec.registro_abate_ocorrencia:id_registro_abate_ocorrencia",
                                   "kelmo_pec.pesagem_balancao:id_pesagem_balancao", "kelmo_pec.fundesa_especie:id_fundesa_especie"}) {
            const QStringList t = QString::fromLatin1(tabela).split(QLatin1Char(':'));
            exec(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN 9900000 AND 9999999").arg(t[0], t[1]));
        }
    }
    void exec(const QString &sql) { session->exec(sql); }
    // Plain literals pick this overload and are read as UTF-8; statements built with
    // QStringLiteral and arg take the other one.
    void exec(const char *sql) { session->exec(QString::fromUtf8(sql)); }

    // The romaneio of a lot as pdftotext reads it, blanks folded.
    QString romaneio(qint64 lote)
    {
        // The window is made on the first call and reused by later ones in the same test, so a
        // second call also checks that abre replaces what the first one loaded.
        if (!janela)
            janela = new TF_OrdemCompraDetalheRomaneioAbate(nullptr);
        janela->abre(lote);
        // The print time is fixed after the lot is opened and before the export, which makes the
        // issue line predictable: 11/03/2026 9:05, with no leading zero on the hour.
        janela->rbRelatorio.printTime = QDateTime(QDate(2026, 3, 11), QTime(9, 5));
        // The directory and the PDF in it are removed when this function returns, so the text has
        // to be extracted before that.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("romaneio.pdf"));
        report::exportPdf(janela->rbRelatorio, arquivo);
        return reporttest::pdfTextFolded(arquivo);
    }
    // The check uses EXPECT rather than ASSERT, so one run reports every missing part, each with
    // the tag and the whole text it was looked for in.
    static void contem(const QString &texto, const QStringList &partes, const char *tag)
    {
        for (const QString &parte : partes)
            EXPECT_TRUE(texto.contains(parte)) << tag << ": " << parte.toStdString() << "\n" << texto.toStdString();
    }
    TF_OrdemCompraDetalheRomaneioAbate *janela = nullptr;
};

// Lot 501: carcasses 238 + 200 + 120 (rendering) = 558 kg; farm 1600 less the scale's 30 kg =
// 1570; plant 1500 gross, 1450 net; loss 100 kg. Plant yield (558 - 120) / 1450 = 30.21 %, farm
// yield 558 / 1570 = 35.54 %, loss 100 / 1600 = 6.25 %.
TEST_F(RomaneioAbateTest, PrintsTheLotsRecordsWeightsYieldsSummaryAndOccurrences)
{
    const QString texto = romaneio(9900711);
    // The averages divide by the 3 heads: 1570 / 3 = 523,33 and 1450 / 3 = 483,33 for the net
    // weights, 558 / 3 = 186 for the carcass and 100 / 3 = 33,33 for the loss. The loss itself is
    // the farm's 1600 less the scale's gross 1500. A row's type sign comes from the weighing and
    // its destination from the slaughter record.
    contem(texto, {QStringLiteral("Romaneio Abate"), QStringLiteral("Ordem de Compra: 9900010"), QStringLiteral("Lote: 501"),
                   QStringLiteral("Seq. Peso Sexo Idade Tipificação Qualidade Classificação Ocorrência Destino Câmara"),
                   QStringLiteral("1 200,00 FÊMEA 01 - ZZ ATE 12 MESES V 9900901 - ZZ PRECOCE ZZ PESADO Sim ZZVACA C1 - ZZ CAMARA"),
                   QStringLiteral("2 238,00 MACHO 01 - ZZ ATE 12 MESES N 9900901 - ZZ PRECOCE ZZ PESADO Sim ZZNOVILHO C1 - ZZ CAMARA"),
                   QStringLiteral("3 120,00 MACHO 01 - ZZ ATE 12 MESES G 9900901 - ZZ PRECOCE ZZ PESADO Não ZZNOVILHO"),
                   QStringLiteral("Peso Balança 1.600,00 1.500,00"), QStringLiteral("Peso Liquido 1.570,00 1.450,00"),
                   QStringLiteral("Média Peso Liquido 523,33 483,33"), QStringLiteral("Rendimento/Quebra 35,54 % 30,21 %"),
                   QStringLiteral("Peso Carcaça 558,00"), QStringLiteral("Média Carcaça 186,00"), QStringLiteral("Quebra 100,00"),
                   QStringLiteral("Média Quebra 33,33"), QStringLiteral("% Quebra 6,25 %"), QStringLiteral("Cabeças 3"),
                   QStringLiteral("Resumo do Abate"), QStringLiteral("ZZBOI ZZNOVILHO ZZ PESADO ZZ PRECOCE ZZ ATE 12 MESES 2 430,00"),
                   QStringLiteral("ZZBOI ZZVACA ZZ PESADO ZZ PRECOCE ZZ ATE 12 MESES 1 195,00"), QStringLiteral("3 625,00"),
                   QStringLiteral("Ocorrências Abate"), QStringLiteral("1 ZZBOI ZZ HEMATOMA HEM 2,50"),
                   QStringLiteral("KORVANTA Software"), QStringLiteral("Emissão: 11/03/2026 9:05")},
           "lot-501");
    EXPECT_FALSE(texto.contains(QStringLiteral("999,00"))) << "live-weight prices are not summarised";
    EXPECT_FALSE(texto.contains(QStringLiteral("ZZ SEM DESCONTO"))) << "occurrences without a kilo discount are left out";
}

TEST_F(RomaneioAbateTest, ALotWeighedNeitherAtTheFarmNorOnTheScaleShowsNoLossAndZeroYields)
{
    // The carcass weight still prints, 110 + 110 = 220, because it needs neither the farm nor the
    // scale. This call also has to come first: it creates the window and loads the lot that the
    // next check reads through janela.
    contem(romaneio(9900712), {QStringLiteral("Lote: 502"), QStringLiteral("Quebra 0,00"), QStringLiteral("Peso Carcaça 220,00")},
           "lot-502");
    // the printed texts themselves (pdftotext runs a lone "0 %" together)
    const QStringList textos = janela->rbRelatorio.generate()->pageTexts(0);
    // The count takes only texts that are exactly "0 %", so a value such as "10 %" cannot make up
    // the three.
    EXPECT_EQ(textos.count(QStringLiteral("0 %")), 3) << "farm and plant yields and the loss percentage: "
                                                      << textos.join(QLatin1Char('|')).toStdString();
}

// Both dead-weight prices of lot 501 at 300.00 per arroba make one line: 625 kg = 41.67 @ =
// 12500.00; the producer's own Funrural 1.5 % = 187.50 and the state's Fundesa 2.50 x 3 heads.
TEST_F(RomaneioAbateTest, NegotiationGroupsTheOrderWeightKindPricesByInvoiceSpeciesAndUnitValue)
{
    // The condition picks the producer who owns the pending order. It is held as bytes in a local
    // because keep takes its constData pointer, and the UPDATE further down reuses the same
    // condition.
    const QByteArray dono = QStringLiteral("id_entidade = (SELECT id_entidade_proprietario FROM kelmo_pec.ordem_compra_gado "
                                           "WHERE id_ordem_compra_gado = %1)").arg(pendente).toUtf8();
    // These rows exist outside the id range that limpa deletes, so each column is handed to keep
    // before an UPDATE changes it. A further column changed in this test needs its own keep.
    keep("kelmo_pec.parametros", "agrupar_itens_valor_unitario");
    keep("kelmo_pec.parametro_ordem_compra_gado", "unidade_compra");
    for (const char *coluna : {"destaca_funrural", "incidencia_funrural", "aliquota_funrural"})
        keep("kelmo_pec.pecuarista", coluna, dono.constData());
    keep("kelmo_pec.propriedade_rural", "uf", "id_propriedade_rural = 4001");
    // With '@' as the purchase unit the price is per arroba of 15 kg. The total comes from the
    // unrounded quotient, 625 / 15 x 300 = 12500,00, whereas the rounded 41,67 would give
    // 12501,00.
    exec("UPDATE kelmo_pec.parametro_ordem_compra_gado SET unidade_compra = '@' WHERE codigo_empresa = 1");
    exec(QStringLiteral("UPDATE kelmo_pec.pecuarista SET destaca_funrural = 1, incidencia_funrural = 'F', aliquota_funrural = 1.5 WHERE %1")
             .arg(QString::fromUtf8(dono)));
    exec("UPDATE kelmo_pec.propriedade_rural SET uf = 'RS' WHERE id_propriedade_rural = 4001");
    // The rate is found by state and species, so its uf has to match the RS just given to the
    // property.
    exec("INSERT INTO kelmo_pec.fundesa_especie (id_fundesa_especie, uf, id_especie_gado, valor_cabeca) VALUES (9900901, 'RS', 9900901, 2.5)");
    // Gross weights become 430 + 15 = 445 and 195 + 15 = 210, together 655, with discounts of 10 +
    // 10 = 20. The net printed is the stored 625, not 655 - 20 = 635, so the three columns are
    // told apart. The live-weight row gets the same values and would show as 1014.
    exec("UPDATE kelmo_pec.lote_abate_preco SET id_especie_gado_nota = 9900901, valor_unitario = 300, peso = peso_liquido + 15,"
         " desconto_peso = 10 WHERE id_lote_abate_preco BETWEEN 9900901 AND 9900903");

    // The setting is tried off first and then on with the same window and data, so the section's
    // appearance depends on this parameter alone.
    exec("UPDATE kelmo_pec.parametros SET agrupar_itens_valor_unitario = 0 WHERE codigo_empresa = 1");
    EXPECT_FALSE(romaneio(9900711).contains(QStringLiteral("Negociação"))) << "only for a company that groups by unit value";

    exec("UPDATE kelmo_pec.parametros SET agrupar_itens_valor_unitario = 1 WHERE codigo_empresa = 1");
    const QString texto = romaneio(9900711);
    // The last figure is the total less both charges: 12500 - 187,50 - 7,50 = 12305. The two
    // prices differ in animal type, yet they share species and unit value and so make one line of
    // 3 heads.
    contem(texto, {QStringLiteral("Negociação Peso de Carcaça (Morto) Funrural: 1,50% Fundesa por Cabeça: R$ 2,50"),
                   QStringLiteral("Espécie Destino Cabeças Peso Bruto Ocorrências (Kg) Peso Líquido Valor (@) Total Bruto Funrural Fundesa"),
                   QStringLiteral("ZZBOI ZZVACA 3 655,00 20,00 625,00 300,00 12.500,00 187,50 7,50 12.305,00")},
           "negotiation");
    EXPECT_FALSE(texto.contains(QStringLiteral("1.014,00"))) << "the live-weight price stays out";
}

TEST_F(RomaneioAbateTest, VisualizarRomaneioPreviewsTheLotWithoutShowingTheWindow)
{
    janela = new TF_OrdemCompraDetalheRomaneioAbate(nullptr);
    QStringList paginas;
    // The page texts are copied while the preview is open, since it no longer exists once
    // visualizarRomaneio returns. If no preview or document appears, paginas stays empty and the
    // check after the call fails.
    ui::dialogs().setModalHandler([&](QWidget *modal) {
        if (auto *preview = qobject_cast<TF_Preview *>(modal)) {
            EXPECT_EQ(testsupport::deadControls(preview), QStringList());
            EXPECT_EQ(preview->parentWidget(), janela);
            if (auto documento = preview->vwrRelatorio->document())
                paginas = documento->pageTexts(0);
        }
    });
    janela->visualizarRomaneio(9900711);
    EXPECT_TRUE(paginas.join(QLatin1Char(' ')).contains(QStringLiteral("C1 - ZZ CAMARA"))) << paginas.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(janela->isVisible());
    // The preview is a child of the window, so one left behind would be found here.
    EXPECT_TRUE(janela->findChildren<TF_Preview *>().isEmpty());
}

} // namespace
