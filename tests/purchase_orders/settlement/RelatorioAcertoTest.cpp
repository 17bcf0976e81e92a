// The settlement statement of the fixture's pending order (dead weight, company 1 buying by the
// arroba) for two of its three lots, in both layouts, written to PDF and read with pdftotext;
// and the statement window's advance box and buttons.
#include "CalendarWindow.h"

#include "forms/numedit/TNumEdit.h"
#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/files/PrivateFolder.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/Viewer.h"
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRelAdiantamento.h"
#include "support/PdfText.h"
#include "support/QtApp.h"
#include "support/ReportFit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMap>
#include <QToolButton>

using namespace orders_test;

namespace {

// Shared ground for the statement tests: SetUp stores one order's lots, prices and settlements,
// janela opens the window on them, pdf turns the window's current fields into text and contem
// searches that text. Inserted rows carry fixed ids such as 99007xx, so expected amounts can be
// traced to a row and limpa can delete by id.
class RelatorioAcertoTest : public CalendarWindow
{
protected:
    void SetUp() override
    {
        // The base goes first because the session and the pending order used below come from it. A
        // skip raised inside it only ends its own SetUp, so IsSkipped has to be asked here before
        // any SQL runs.
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // Each column is passed to keep before the UPDATEs below overwrite it. A test that changes
        // a further parameter does the same first, as the bonus programme and age tests do.
        keep("kelmo_pec.parametros", "layout_acerto");
        keep("kelmo_pec.parametros", "imprime_inss");
        keep("kelmo_pec.parametros", "descricao_funrural");
        keep("kelmo_pec.parametros", "digita_funrural_ordem_compra");
        keep("kelmo_pec.parametro_ordem_compra_gado", "unidade_compra");
        // Printing INSS is what brings the Funrural line, under the description stored here.
        // LayoutAPrintsTheChosenLotsGroupedWithTheirDeductions turns these flags round halfway, so
        // its later expectations have no Funrural line and read "Descontos" instead of "Despesas".
        exec("UPDATE kelmo_pec.parametros SET imprime_inss = 1, descricao_funrural = 'ZZ Funrural', digita_funrural_ordem_compra = 0"
             " WHERE codigo_empresa = 1");
        // With '@' the price is per 15 kg: 2700 kg are 180 arrobas, and at 300 they are worth
        // 54000.00.
        exec("UPDATE kelmo_pec.parametro_ordem_compra_gado SET unidade_compra = '@' WHERE codigo_empresa = 1");
        exec("INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (9900901, 'ZZBOI')");
        // The discounts 10 and 5 reappear as 10,00 and 5,00 on the printed lines. The third type
        // has graxaria 1, which keeps its prices off layout A until the window's rendering box is
        // checked.
        exec("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, graxaria, desconto, id_especie_gado) VALUES"
             " (9900901, 'ZZNOVILHO', 'N', 0, 10, 9900901), (9900902, 'ZZVACA', 'V', 0, 5, 9900901),"
             " (9900903, 'ZZGRAXARIA', 'G', 1, 0, 9900901)");
        // lots 501 and 502 are chosen, 777 is not
        exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data_inicio,"
                            " observacoes_acerto) VALUES (9900711, %1, 501, 1, TIMESTAMP '2026-03-02 07:30:00', 'ZZ sem avarias'),"
                            " (9900712, %1, 502, 2, TIMESTAMP '2026-03-02 09:00:00', NULL), (9900713, %1, 777, 3, NULL, NULL)")
                 .arg(pendente));
        // the heads in the started lots' pens
        exec(QStringLiteral("INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9900531, %1)")
                 .arg(pendente));
        // These quantities decide whether a started lot counts. Setting item 9900532 to 0 later
        // empties lot 502's pen and drops the lot from the statement.
        exec("INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) VALUES"
             " (9900531, 9900531, 10), (9900532, 9900531, 10)");
        // Lot 501 is tied to the first receiving item and lot 502 to the second, so one pen can be
        // emptied without touching the other lot.
        exec("INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral) VALUES"
             " (9900531, 9900711, 9900531, 'ZZ1'), (9900532, 9900712, 9900532, 'ZZ2')");
        // Net weights are stored, not worked out from the type's discount: 1600 kg less 10 % would
        // be 1440, while the row holds 1500. The expected 4.200,000 for ZZNOVILHO is 2700 + 1500,
        // taken from lots 501 and 502 and merged into one line.
        exec("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_tipificacao_gado, tipo_peso, quantidade,"
             " peso, peso_liquido, valor_unitario) VALUES"
             " (9900711, 9900711, 9900901, 'M', 10, 3000, 2700, 300),"
             " (9900712, 9900711, 9900902, 'M', 0, 0, 0, 270),"            // no heads: never printed
             " (9900713, 9900712, 9900901, 'M', 5, 1600, 1500, 300),"
             " (9900714, 9900712, 9900902, 'M', 4, 1000, 900, 270),"
             " (9900715, 9900712, 9900903, 'M', 1, 220, 200, 100),"         // rendering
             " (9900716, 9900713, 9900901, 'M', 7, 2000, 1900, 300)");      // a lot not chosen
        // the stored advances: 500.00 of the valid settlement, the cancelled one's never counted;
        // the expenses of the chosen lots' settlements: 100.00 of lot 502's, never those of lot
        // 777's settlement nor of the cancelled one
        exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento, valor_despesas)"
                            " VALUES (9900521, %1, 0, 500, 100), (9900522, %1, 1, 900, 50), (9900524, %1, 0, 0, 40)").arg(pendente));
        // Lot 501 belongs to no settlement here, which is why choosing it alone gives expenses of
        // 0,00. RelatorioAcertoValoresTest adds a settlement holding both lots, and lot 502 is
        // then in two valid ones.
        exec("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900521, 9900521, 9900712),"
             " (9900522, 9900522, 9900712), (9900525, 9900524, 9900713)");
        // The chosen lots are rows under key 1, the same key janela puts in vFILTRA_LOTE_ABATE.
        // The key is cleared first so that a leftover number cannot join the selection; tests
        // narrow the choice by deleting a row of it.
        LimpaClausulaIn(1);
        GravaClausulaIn(1, 9900711);
        GravaClausulaIn(1, 9900712);
    }
    void TearDown() override
    {
        // The window goes before the base tears down what it was opened on. Deleting a null
        // pointer does nothing, so a test that opened no window needs no special case. Tests that
        // end with "delete w" rely on this global being null again by now.
        delete F_OrdemCompraDetalheRelAdiantamento;
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        // All deletes go by fixed key or id, so they can run whatever a test inserted and match
        // nothing when it inserted none. Cattle types are removed before the species because each
        // type row carries its species' id.
        exec("DELETE FROM kelmo.clausula_in WHERE chave = 1");
        exec("DELETE FROM kelmo_pec.acerto_forma_pagamento WHERE id_acerto_forma_pagamento BETWEEN 9900500 AND 9900599");
        exec("DELETE FROM kelmo_pec.tipificacao_gado WHERE id_tipificacao_gado BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_pec.pesagem_feto WHERE id_pesagem_feto BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem = 9900951");
        exec("DELETE FROM kelmo_pec.qualidade_carcaca WHERE id_qualidade_carcaca = 9900951");
        exec("DELETE FROM kelmo_pec.qualidade_carcaca WHERE id_qualidade_carcaca = 9900952");
        exec("DELETE FROM kelmo_pec.faixa_idade WHERE id_idade IN (9900951, 9900952)");
    }
    void exec(const QString &sql) { session->exec(sql); }
    // Literals are read as UTF-8 because some hold accented text, such as the city 'Cuiabá' of the
    // e-mail tests.
    void exec(const char *sql) { session->exec(QString::fromUtf8(sql)); }

    // A null letter stores SQL NULL, the state of a company that has chosen no layout; otherwise
    // the letter is put between quotes. The statement follows the stored value at each call, so a
    // test may switch layouts while one window stays open.
    void layout(const char *letra)
    {
        exec(QStringLiteral("UPDATE kelmo_pec.parametros SET layout_acerto = %1 WHERE codigo_empresa = 1")
                 .arg(letra ? QStringLiteral("'%1'").arg(QLatin1String(letra)) : QStringLiteral("NULL")));
    }

    // Opens the window for the pending order and the lots under key 1. The fields are filled
    // before show, and the window then comes up with the order's stored advance of 500.00 in its
    // edit. The 1.5 rate gives the Funrural where the chosen lots' settlements bring none:
    // 54000.00 x 1.5 % = 810.00.
    TF_OrdemCompraDetalheRelAdiantamento *janela(bool reciboUnico = false)
    {
        auto *w = ui::Form::create(F_OrdemCompraDetalheRelAdiantamento, nullptr);
        w->vORDEM_COMPRA = pendente;
        w->vFILTRA_LOTE_ABATE = 1;
        w->vIMPRIME_RECIBO_UNICO = reciboUnico ? 1 : 0;
        w->vALIQUOTA_FUNRURAL = 1.5;
        w->show();
        EXPECT_EQ(testsupport::deadControls(w), QStringList());
        return w;
    }

    // The statement of the window's fields as pdftotext reads it, blanks folded.
    static QString pdf(TF_OrdemCompraDetalheRelAdiantamento *w)
    {
        // The parameters are read from the window's fields at the moment of the call, so a test
        // can click a box or type an advance and call pdf again on the same window. With
        // vINFORMA_ADTO at 1 the typed advance counts, otherwise the stored ones.
        RelatorioAcerto::Parametros p{qint64(w->vORDEM_COMPRA), true, w->vIMPRIME_RECIBO_UNICO == 1, w->vINFORMA_ADTO == 1,
                                      w->edtValorAdiantamento->Value(), w->ckbImprimirGraxaria->isChecked(), w->vALIQUOTA_FUNRURAL,
                                      w->ckbImprimirContasBancarias->isChecked()};
        report::Report *r = w->relatorio().PreparaRelatorio(p);
        // A missing report becomes a marker text, so the caller's contem fails and shows it
        // instead of the test crashing on a null pointer.
        if (!r)
            return QStringLiteral("<no report>");
        // The print time is fixed before the export so that the expected "Emissão: 11/03/2026
        // 14:05" does not depend on the clock.
        r->printTime = QDateTime(QDate(2026, 3, 11), QTime(14, 5));
        // The folder and its PDF disappear when dir goes out of scope, which is after the text has
        // been read into the returned string.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("acerto.pdf"));
        report::exportPdf(*r, arquivo);
        return reporttest::pdfTextFolded(arquivo);
    }
    // Looks for each part as a plain substring and keeps going after a miss, so one run lists all
    // missing parts with the whole text. A part that is the beginning of a longer amount also
    // matches the longer one; where that matters the part ends in a line break or a second check
    // excludes the longer form.
    static void contem(const QString &texto, const QStringList &partes, const char *tag)
    {
        for (const QString &parte : partes)
            EXPECT_TRUE(texto.contains(parte)) << tag << ": " << parte.toStdString() << "\n" << texto.toStdString();
    }
};

TEST_F(RelatorioAcertoTest, AdvanceBoxPresetsTheStoredAdvancesAndUncheckedClearsTheEdit)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    EXPECT_TRUE(w->ckbInformaValorAdiantamento->isChecked());
    EXPECT_FALSE(w->ckbImprimirGraxaria->isChecked());
    // Only settlement 9900521 contributes: the 900 of the cancelled 9900522 is left out and
    // 9900524 holds 0.
    EXPECT_DOUBLE_EQ(w->edtValorAdiantamento->Value(), 500.0);
    EXPECT_EQ(w->vINFORMA_ADTO, 1);
    EXPECT_FALSE(w->edtValorAdiantamento->isReadOnly());

    // Unchecking has to clear both the edit and vVALOR_ADIANTAMENTO and drop vINFORMA_ADTO to 0.
    // That flag is what sends pdf back to the stored advances.
    w->ckbInformaValorAdiantamento->click();
    EXPECT_DOUBLE_EQ(w->edtValorAdiantamento->Value(), 0.0);
    EXPECT_TRUE(w->edtValorAdiantamento->isReadOnly());
    EXPECT_EQ(w->vINFORMA_ADTO, 0);
    EXPECT_DOUBLE_EQ(w->vVALOR_ADIANTAMENTO, 0.0);

    w->ckbInformaValorAdiantamento->click();
    // After checking the box again, a value set in the edit must reach vVALOR_ADIANTAMENTO without
    // any further action.
    w->edtValorAdiantamento->setValue(2000);
    EXPECT_DOUBLE_EQ(w->vVALOR_ADIANTAMENTO, 2000.0);
}

// Layout A, per arroba: N 15 heads, 4200 kg net at 300 = 84000.0000 and V 4 heads, 900 kg at 270
// = 16200.0000; total 100200.00; Funrural 1.5 % per line 1260.00 + 243.00 = 1503.00; expenses
// 100.00 of the valid settlement; grand total 100200 - 100 - advance - 1503.
TEST_F(RelatorioAcertoTest, LayoutAPrintsTheChosenLotsGroupedWithTheirDeductions)
{
    layout("A");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    w->edtValorAdiantamento->setValue(2000);
    const QString digitado = pdf(w);
    // The grand total is 100200 - 100 - 2000 - 1503 = 96597.00. The mean price 294,7065 comes from
    // rounding the price per kilo first: 100200 / 5100 = 19.6471, times 15. Dividing by the 340
    // arrobas directly would give 294,7059. Date, time and remarks are those of lot 501, the first
    // chosen lot.
    contem(digitado, {QStringLiteral("Acerto"), QStringLiteral("Ordem Compra: 9900010"), QStringLiteral("Lote: 501,502"),
                      QStringLiteral("Cidade: Barra do Garças"),
                      QStringLiteral("Data: 02/03/2026"), QStringLiteral("Hora: 07:30:00"),
                      QStringLiteral("ZZBOI ZZNOVILHO 15 10,00 4.600,000 4.200,000 300,00 84.000,00"),
                      QStringLiteral("ZZBOI ZZVACA 4 5,00 1.000,000 900,000 270,00 16.200,00"),
                      QStringLiteral("Totais 19 5.600,000 5.100,000 100.200,00"), QStringLiteral("Despesas 100,00"),
                      QStringLiteral("Adiantamento 2.000,00"), QStringLiteral("ZZ Funrural 1.503,00"),
                      QStringLiteral("Total Geral 96.597,00"), QStringLiteral("Valor Unitário Médio 294,7065"),
                      QStringLiteral("Observações: ZZ sem avarias"), QStringLiteral("KORVANTA Software"),
                      QStringLiteral("Emissão: 11/03/2026 14:05")},
           "typed-advance");
    // Both strings must be absent from the whole text, amounts included. Lot 777 would otherwise
    // also show up as 7 more heads in the ZZNOVILHO line.
    for (const char *fora : {"ZZGRAXARIA", "777"})
        EXPECT_FALSE(digitado.contains(QLatin1String(fora))) << fora;

    // unchecked: the stored advances (500.00) and, with rendering, its 200 kg at 100 = 1333.3333
    w->ckbInformaValorAdiantamento->click();
    w->ckbImprimirGraxaria->setChecked(true);
    // Both flags change together, so the statement that follows has no Funrural to deduct and
    // carries the other caption for the expenses.
    exec("UPDATE kelmo_pec.parametros SET imprime_inss = 0, digita_funrural_ordem_compra = 1 WHERE codigo_empresa = 1");
    // With rendering the totals grow by 1 head, 220 kg gross and 200 kg net. The grand total is
    // 101533.33 - 100 - 500 = 100933.33, with no Funrural taken off.
    const QString gravado = pdf(w);
    contem(gravado, {QStringLiteral("ZZBOI ZZGRAXARIA 1 0,00 220,000 200,000 100,00 1.333,33"), QStringLiteral("Descontos 100,00"),
                     QStringLiteral("Adiantamento 500,00"), QStringLiteral("Totais 20 5.820,000 5.300,000 101.533,33"),
                     QStringLiteral("Total Geral 100.933,33")},
           "stored-advance");
    EXPECT_FALSE(gravado.contains(QStringLiteral("ZZ Funrural"))) << "Funrural shown only when the company prints INSS";

    // lot 502 started with its pens empty: left out, with its settlement's expenses; it counts
    // again while its slaughter has not started
    exec("UPDATE kelmo_pec.item_recebimento_gado SET quantidade = 0 WHERE id_item_recebimento_gado = 9900532");
    const QString vazio = pdf(w);
    // What remains is lot 501: 10 heads and 2700 kg, 180 arrobas at 300. The line break after
    // "Lote: 501" matters, because without it the text "Lote: 501,502" would match as well.
    contem(vazio, {QStringLiteral("Lote: 501\n"), QStringLiteral("Totais 10 3.000,000 2.700,000 54.000,00"),
                   QStringLiteral("Descontos 0,00")}, "empty-pens");
    // The pen is still empty here. Clearing the start date alone brings the lot back, with the
    // same totals as before it was emptied.
    exec("UPDATE kelmo_pec.lote_abate SET data_inicio = NULL WHERE id_lote_abate = 9900712");
    contem(pdf(w), {QStringLiteral("Lote: 501,502"), QStringLiteral("Totais 20 5.820,000 5.300,000 101.533,33")}, "not-started");

    // lot 501 alone: its lots' settlements have no expenses
    exec("DELETE FROM kelmo.clausula_in WHERE chave = 1 AND numero = 9900712");
    contem(pdf(w), {QStringLiteral("Descontos 0,00")}, "lot-501-alone");
}

// Layout B: lot 501/1 alone (N 2700 kg = 180.00 @ at 300 = 54000.0000, Funrural 810.00) and lot
// 502/2 (N 100 @ = 30000 + V 60 @ = 16200, Funrural 693.00), each less the 500.00 advance; one
// receipt for both gives sequence 0 with 100200 - 1503 - 500.
// "Vencimento(s):" lists the due dates of the chosen lots' settlements, not those of the order's
// other lots nor of a cancelled settlement; "Total Geral" and the line above it come with the
// bonus programme, the amount always.
TEST_F(RelatorioAcertoTest, LayoutADueDatesAreThoseOfTheChosenLotsAndTheTotalCaptionFollowsTheBonusProgramme)
{
    layout("A");
    keep("kelmo_pec.parametro_ordem_compra_gado", "programa_bonus");
    // The dates of the chosen lot are stored with the later one first, while the statement is
    // expected to list 10/04/2026 before 25/04/2026. Insertion order therefore cannot produce the
    // right text.
    exec("INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data) VALUES"
         " (9900521, 9900521, DATE '2026-04-25'), (9900523, 9900521, DATE '2026-04-10'),"   // lot 502, chosen
         " (9900522, 9900522, DATE '2026-04-15'),"                                            // cancelled
         " (9900524, 9900524, DATE '2026-05-30')");                                           // lot 777, not chosen
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    w->edtValorAdiantamento->setValue(2000);
    // The same window serves both values, so the parameter has to be read again for each
    // statement. The amount 96.597,00 is expected both times and only its caption comes and goes.
    for (int programa : {1, 0}) {
        SCOPED_TRACE(programa);
        exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET programa_bonus = %1 WHERE codigo_empresa = 1").arg(programa));
        const QString texto = pdf(w);
        contem(texto, {QStringLiteral("Vencimento(s): 10/04/2026,25/04/2026"), QStringLiteral("96.597,00")}, "chosen-lots");
        for (const char *fora : {"15/04/2026", "30/05/2026"})
            EXPECT_FALSE(texto.contains(QLatin1String(fora))) << fora;
        EXPECT_EQ(texto.contains(QStringLiteral("Total Geral")), programa == 1);
    }
}

TEST_F(RelatorioAcertoTest, LayoutBPrintsOneStatementPerSequenceOrOneForAll)
{
    layout("B");
    struct Caso { const char *tag; bool unico; QStringList partes; };
    // The last figure of a line is arrobas per head: 180 / 10 = 18,00, 60 / 4 = 15,00 and 160 / 9
    // = 17,78. Layout B takes off Funrural and advance but not the 100.00 of expenses: 46200 - 693
    // - 500 = 45007. The single receipt takes the advance once, giving 98197.00, where the two
    // statements together take it twice and add up to 97697.00.
    const Caso casos[] = {
        {"one-per-sequence", false,
         {QStringLiteral("Lote / Sequencia: 501 / 1"), QStringLiteral("Lote / Sequencia: 502 / 2"),
          QStringLiteral("ZZBOI ZZNOVILHO 10,00 10 2.700,000 300,00 180,00 54.000,00 18,00"),
          QStringLiteral("Funrural: 810,00"), QStringLiteral("Valor Líquido: 52.690,00"),
          QStringLiteral("ZZBOI ZZVACA 5,00 4 900,000 270,00 60,00 16.200,00 15,00"),
          QStringLiteral("9 2.400,000 160,00 46.200,00 17,78"), QStringLiteral("Média Unitário: 288,7500"),
          QStringLiteral("Funrural: 693,00"), QStringLiteral("Adiantamento 500,00"), QStringLiteral("Valor Líquido: 45.007,00")}},
        {"single-receipt", true,
         {QStringLiteral("Lote / Sequencia: 501"), QStringLiteral("19 5.100,000 340,00 100.200,00"),
          QStringLiteral("Funrural: 1.503,00"), QStringLiteral("Valor Líquido: 98.197,00")}},
    };
    for (const Caso &c : casos) {
        TF_OrdemCompraDetalheRelAdiantamento *w = janela(c.unico);
        // The box opens checked, so one click unchecks it and vINFORMA_ADTO becomes 0.
        w->ckbInformaValorAdiantamento->click();            // the stored advances
        const QString texto = pdf(w);
        contem(texto, c.partes, c.tag);
        EXPECT_FALSE(texto.contains(QStringLiteral("ZZGRAXARIA"))) << c.tag;
        EXPECT_FALSE(texto.contains(QStringLiteral("777"))) << c.tag;
        // The window is dropped so that the next case opens a new one with its own single-receipt
        // setting.
        delete w;
    }
}

// The purchase-order parameters store the arroba as "A" as well as "@".
// Lot 501's price in a weight class, a carcass finish and an age band: both layouts print them,
// the age only for a company that settles by the animals' age.
TEST_F(RelatorioAcertoTest, BothLayoutsPrintTheClassItsRangeTheFinishAndTheAge)
{
    keep("kelmo_pec.parametro_ordem_compra_gado", "acerto_por_idade_animal");
    // The fractional lower bound shows that the range is printed with two decimals, as "270,50 até
    // 400,00". Only layout A prints the range; layout B gives the class name alone.
    exec("INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, peso_inicial, peso_final) VALUES"
         " (9900951, 'ZZPESADO', 270.5, 400)");
    exec("INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (9900951, 'ZZMEDIANA')");
    exec("INSERT INTO kelmo_pec.faixa_idade (id_idade, descricao) VALUES (9900951, 'ZZ24M')");
    // Only lot 501's ZZNOVILHO price gets the class, finish and age. It then no longer groups with
    // lot 502's price of the same type, so the expected line has 10 heads and 54.000,00 instead of
    // the merged 15 heads and 84.000,00.
    exec("UPDATE kelmo_pec.lote_abate_preco SET id_classificacao_pesagem = 9900951, id_qualidade_carcaca = 9900951,"
         " id_idade = 9900951 WHERE id_lote_abate_preco = 9900711");
    struct Caso { const char *layout; int idade; const char *linha; };
    // Each layout is tried with the age parameter on and off. The two lines of a pair differ only
    // by ZZ24M between the finish and the next figure, so an age printed by mistake breaks the
    // match.
    const Caso casos[] = {
        {"A", 1, "ZZBOI ZZPESADO 270,50 até 400,00 ZZNOVILHO ZZMEDIANA ZZ24M 10 10,00 3.000,000 2.700,000 300,00 54.000,00"},
        {"A", 0, "ZZBOI ZZPESADO 270,50 até 400,00 ZZNOVILHO ZZMEDIANA 10 10,00 3.000,000 2.700,000 300,00 54.000,00"},
        {"B", 1, "ZZBOI ZZPESADO ZZNOVILHO ZZMEDIANA ZZ24M 10,00 10 2.700,000 300,00 180,00 54.000,00 18,00"},
        {"B", 0, "ZZBOI ZZPESADO ZZNOVILHO ZZMEDIANA 10,00 10 2.700,000 300,00 180,00 54.000,00 18,00"},
    };
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    for (const Caso &c : casos) {
        layout(c.layout);
        exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET acerto_por_idade_animal = %1 WHERE codigo_empresa = 1")
                 .arg(c.idade));
        const QString texto = pdf(w);
        const QString tag = QStringLiteral("%1-age-%2").arg(QLatin1String(c.layout)).arg(c.idade);
        // qPrintable yields a pointer into a temporary that lives until the end of the full
        // expression, which covers the whole call to contem. Storing that pointer in a variable
        // would leave it dangling.
        contem(texto, {QString::fromUtf8(c.linha), QStringLiteral("Classificação")}, qPrintable(tag));
        // The column title has to vanish along with the value, which the line check alone would
        // not notice.
        EXPECT_EQ(texto.contains(QStringLiteral("Idade")), c.idade == 1) << qPrintable(tag);
    }
}

// Layout B closes each statement with its sequence's prices per carcass finish (rendering left
// out) and its slaughter records per age; the report ends with the order's latest due date.
TEST_F(RelatorioAcertoTest, LayoutBSummarisesEachStatementByFinishAndAgeAndEndsWithTheDueDate)
{
    layout("B");
    // ZZBOA has the higher id yet is expected first in the summary, so ordering by id would fail.
    // The same holds for ZZ12M against ZZ24M in the ages below.
    exec("INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (9900951, 'ZZMEDIANA'), (9900952, 'ZZBOA')");
    exec("INSERT INTO kelmo_pec.faixa_idade (id_idade, descricao, meses_inicio) VALUES (9900951, 'ZZ24M', 24), (9900952, 'ZZ12M', 12)");
    exec("UPDATE kelmo_pec.lote_abate_preco SET id_qualidade_carcaca = 9900951 WHERE id_lote_abate_preco = 9900713");
    // The rendering price 9900715 gets ZZBOA on purpose. If it were counted, that finish would
    // show 5 heads and 1100 kg instead of the expected 4 heads and 900 kg.
    exec("UPDATE kelmo_pec.lote_abate_preco SET id_qualidade_carcaca = 9900952 WHERE id_lote_abate_preco IN (9900714, 9900715)");
    // A carcass weighs the sum of its two halves: 250, 280 and 210 kg.
    exec("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2) VALUES"
         " (9900951, 9900712, 130, 120), (9900952, 9900712, 140, 140), (9900953, 9900712, 100, 110)");
    // Each record joins a carcass to an age. ZZ24M gets the first two, 530 kg, so 265,00 per head
    // and 265 / 15 = 17,67 arrobas; ZZ12M gets the third, 210 kg or 14,00 arrobas.
    exec("INSERT INTO kelmo_pec.registro_abate (id_registro_abate, id_lote_abate, id_idade, id_carcaca_pesagem) VALUES"
         " (9900951, 9900712, 9900951, 9900951), (9900952, 9900712, 9900951, 9900952), (9900953, 9900712, 9900952, 9900953)");
    exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, data)"
                        " VALUES (9900951, %1, DATE '2026-04-25'), (9900952, %1, DATE '2026-04-10')").arg(pendente));
    const QString texto = pdf(janela());
    // Only the text from lot 502's heading onward is searched, so nothing printed in lot 501's
    // statement can satisfy the checks.
    const QString lote502 = texto.mid(texto.indexOf(QStringLiteral("502 / 2")));
    // For ZZBOA, 900 kg over 4 heads is 225,00 kg or 15,00 arrobas each, and 4 of 9 heads is 44 %.
    // ZZMEDIANA has 1500 kg over 5 heads: 300,00 kg, 20,00 arrobas and 56 %. Of the order's two
    // due dates only the later one is expected.
    contem(lote502, {QStringLiteral("Resumo por Acabamento de Carcaça"), QStringLiteral("ZZBOA 4 900,000 225,00 15,00 44"),
                     QStringLiteral("ZZMEDIANA 5 1.500,000 300,00 20,00 56"), QStringLiteral("Resumo por Idade do Animal"),
                     QStringLiteral("ZZ12M 1 210,000 210,00 14,00\nZZ24M 2 530,000 265,00 17,67"),
                     QStringLiteral("Vencimento: 25/04/2026")},
           "lot-502");
    EXPECT_EQ(texto.count(QStringLiteral("Resumo por Acabamento de Carcaça")), 1) << "lot 501's prices have no finish";
}

// The foetuses weighed in the slaughter of layout A's first lot, or of each statement's lot in
// layout B, with their totals; a reversed weighing never prints.
TEST_F(RelatorioAcertoTest, BothLayoutsPrintTheFoetusWeighingsOfTheirLot)
{
    // The slaughter sequences run against the ids, 14 for the first and 12 for the second. The
    // expected rows start with 12, so the order comes from the sequence.
    exec("INSERT INTO kelmo_pec.registro_abate (id_registro_abate, id_lote_abate, sequencia_abate) VALUES"
         " (9900961, 9900711, 14), (9900962, 9900711, 12)");
    // The stored weight is the net one and the gross adds the tare: 30.5 + 1.5 = 32,000. The
    // totals 50,500, 53,000 and 2,500 cover the first two rows; the third has a reversal date and
    // would add 99 kg if it were counted.
    exec("INSERT INTO kelmo_pec.pesagem_feto (id_pesagem_feto, id_registro_abate, peso, tara, data_estorno) VALUES"
         " (9900961, 9900961, 20, 1, NULL), (9900962, 9900962, 30.5, 1.5, NULL), (9900963, 9900962, 99, 9, DATE '2026-03-03')");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    for (const char *l : {"A", "B"}) {
        layout(l);
        const QString texto = pdf(w);
        contem(texto, {QStringLiteral("Sequência Carcaça Pesagem Feto Peso Líquido Peso Bruto Tara"),
                       QStringLiteral("12 9900962 30,500 32,000 1,500\n14 9900961 20,000 21,000 1,000\n"),
                       QStringLiteral("50,500 53,000 2,500")}, l);
        EXPECT_FALSE(texto.contains(QStringLiteral("9900963"))) << l;
        EXPECT_EQ(texto.count(QStringLiteral("Sequência Carcaça")), 1) << l << ": lot 502 had no foetus";
    }
}

TEST_F(RelatorioAcertoTest, APurchaseUnitStoredAsAIsTheArroba)
{
    layout("A");
    // Only the stored letter differs from the other layout A tests. The same total and mean price
    // as with '@' show that weights are still divided by 15.
    exec("UPDATE kelmo_pec.parametro_ordem_compra_gado SET unidade_compra = 'A' WHERE codigo_empresa = 1");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    contem(pdf(w), {QStringLiteral("Totais 19 5.600,000 5.100,000 100.200,00"), QStringLiteral("Valor Unitário Médio 294,7065")},
           "stored-A");
}

TEST_F(RelatorioAcertoTest, VisualizaPreviewsTheCompanyLayoutAndRefusesWithoutOne)
{
    layout("A");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    QStringList paginas;
    // The click does not return until the modal preview is closed, so the preview has to be
    // examined from inside this handler. It copies the page texts out for the checks that follow.
    ui::dialogs().setModalHandler([&](QWidget *janelaModal) {
        if (auto *preview = qobject_cast<TF_Preview *>(janelaModal)) {
            EXPECT_EQ(testsupport::deadControls(preview), QStringList());
            if (auto documento = preview->vwrRelatorio->document())
                paginas = documento->pageTexts(0);
        }
    });
    w->B_Visualiza->click();
    EXPECT_TRUE(paginas.join(QLatin1Char(' ')).contains(QStringLiteral("84.000,00"))) << paginas.join(QLatin1Char('|')).toStdString();
    // The preview must not remain as a child of the window once the click is over.
    EXPECT_TRUE(w->findChildren<TF_Preview *>().isEmpty());

    layout(nullptr);
    // Emptied so that the next check speaks for the second click alone; the texts of the first
    // preview would otherwise still be there.
    paginas.clear();
    w->B_Visualiza->click();
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Layout do Acerto não informado nos parâmetros da empresa."));
}

// The deductions and additions under layout A's totals: a settlement of both chosen lots with
// its Funrural, its entry invoice's taxes, funds and TFSA discount, the adviser's commission, the
// freight and the receipts' GTA, the bonus program; the order's currency; the bank accounts.
class RelatorioAcertoValoresTest : public RelatorioAcertoTest
{
protected:
    void SetUp() override
    {
        RelatorioAcertoTest::SetUp();
        // The parent's SetUp returns normally even when the test has been skipped, so each level
        // asks again before it adds its own rows.
        if (IsSkipped())
            return;
        layout("A");
        keep("kelmo_pec.parametros", "impr_frete_comiss_despesa_gta");
        keep("kelmo_pec.parametros", "descricao_campo_fundepec");
        keep("kelmo_pec.parametro_ordem_compra_gado", "programa_bonus");
        keep("kelmo_pec.parametro_ordem_compra_gado", "conta_bancaria_favorecido");
        // The configuration row is updated without a company condition, so the condition passed
        // here takes in the whole table.
        keep("kelmo.config_kelmo", "codigo_pais_empresa", "1 = 1");
        exec("UPDATE kelmo_pec.parametros SET impr_frete_comiss_despesa_gta = 1, descricao_campo_fundepec = 'ZZ Fundepec'"
             " WHERE codigo_empresa = 1");
        exec("UPDATE kelmo_pec.parametro_ordem_compra_gado SET programa_bonus = 1, conta_bancaria_favorecido = 0 WHERE codigo_empresa = 1");
        exec("UPDATE kelmo.config_kelmo SET codigo_pais_empresa = 55");
        exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET participa_programa_bonus = 1 WHERE id_ordem_compra_gado = %1")
                 .arg(pendente));
        // Only lot 501 is enabled for the EU. Once it leaves the choice, the EU bonus line is
        // expected at 0,00 %.
        exec("UPDATE kelmo_pec.lote_abate SET habilitado_ue = 1 WHERE id_lote_abate = 9900711");
        // Funrural 2 % of lot 501's 54000.00 = 1080.00 and lot 502's 46200.00 = 924.00; the
        // settlement's 2004.05 leaves 0.05 to its first lot
        exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, aliquota_funrural, valor_funrural,"
                            " aliquota_fundepec, aliquota_fundeinfra, valor_fundesa_cabeca) VALUES (9900523, %1, 0, 2, 2004.05, 0.5, 0.1, 0)")
                 .arg(pendente));
        // The expenses stay at 100.00, because this settlement is stored without any and 9900521
        // still covers lot 502.
        exec("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900523, 9900523, 9900711),"
             " (9900524, 9900523, 9900712)");
        // its invoice and a complementary one whose taxes never count
        exec("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, nota_entrada, desconto_tfsa) VALUES"
             " (9900601, 9900601, 4455, 12.34), (9900602, 9900602, 4456, 99)");
        // The note type tells the two invoices apart: 'N' is the settlement's own, whose 12.34 of
        // TFSA counts, and 'C' the complementary one, whose 99 does not.
        exec("INSERT INTO kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_entrada, tipo_nota) VALUES"
             " (9900601, 9900523, 9900601, 'N'), (9900602, 9900523, 9900602, 'C')");
        // On the settlement's invoice the 150 is printed as IRRF and the 90 as CSLL. The 999
        // differs from the 150 only in codigo_tipo_tributacao, and the 777 only in its invoice;
        // neither may reach the statement.
        exec("INSERT INTO kelmo_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,"
             " codigo_tipo_tributacao, imposto_creditado) VALUES (9900601, 9900601, 5, 1, 150), (9900602, 9900601, 11, 1, 90),"
             " (9900603, 9900601, 5, 2, 999), (9900604, 9900602, 5, 1, 777)");
        // Fundepec 19 heads x 100.00 x 0.5 % = 9.50; Fundeinfra 19 x 200.00 x 0.1 % = 3.80
        exec("INSERT INTO kelmo_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, id_especie_gado, quantidade,"
             " valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra) VALUES (9900601, 9900601, 9900901, 19, 100, 200)");
        // commission 300 credited less 50 debited (one invoiced entry left out); freight 400 on
        // the invoice and 100 on the receipt (one on another document left out); GTA 75.00
        exec("INSERT INTO kelmo_fin.especie_comissao (id_especie_comissao, descricao, operacao) VALUES"
             " (9900901, 'ZZ CREDITO', 'C'), (9900902, 'ZZ DEBITO', 'D')");
        // Freight entries are tied to the settlement by the text in documento: '4455' is the
        // invoice's number and '9900901' the id of the receipt inserted next. '123456' matches
        // neither, so its 999 stays out. The commission of 1000 stays out because it already has
        // an outgoing invoice number.
        exec("INSERT INTO kelmo_ven.conta_corrente_entidade (id_conta_corrente_entidade, id_acerto, tipo_entidade, tipo,"
             " id_especie_comissao, documento, sequencial_nota_saida, valor) VALUES"
             " (9900901, 9900523, 10, 'CG', 9900901, NULL, NULL, 300), (9900902, 9900523, 10, 'CG', 9900902, NULL, NULL, 50),"
             " (9900903, 9900523, 10, 'CG', 9900901, NULL, 1, 1000), (9900904, 9900523, 7, 'FG', 9900901, '4455', NULL, 400),"
             " (9900905, 9900523, 7, 'FG', 9900901, '9900901', NULL, 100), (9900906, 9900523, 7, 'FG', 9900901, '123456', NULL, 999)");
        exec(QStringLiteral("INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9900901, %1)")
                 .arg(pendente));
        // The GTA value reaches the statement through the order's receipt, not through the
        // settlement.
        exec("INSERT INTO kelmo_pec.gta (id_gta, id_recebimento_gado, valor_gta) VALUES (9900901, 9900901, 75)");
        // bonuses of lot 501: fidelity 1 %, EU 2 % (the lot is EU-enabled), quality 0.5 + 0.25 + 0.25 %
        exec("INSERT INTO kelmo_pec.bonus_pecuarista (id_bonus_pecuarista, bonus_fidelidade, bonus_ue, bonus_peso, bonus_acabamento,"
             " bonus_idade) VALUES (9900801, 1, 2, 0.5, 0.25, 0.25)");
        // The bonus is linked to lot 501 alone, yet with both lots chosen its percentages apply to
        // the whole 98195.95.
        exec("INSERT INTO kelmo_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate) VALUES"
             " (9900801, 9900801, 9900711)");
    }
    void limpa() override
    {
        // The parent's cleaning is called explicitly because an override replaces it; without the
        // call the rows of the inherited SetUp would stay.
        RelatorioAcertoTest::limpa();
        // Each entry is a table and its id column joined by a colon, split below to build the
        // DELETE. A new table with ids in the shared range needs only one more entry.
        for (const char *tabela : {"kelmo_mat.nota_entrada:id_nota_entrada", "kelmo_mat.tributacao_entrada:id_tributacao_entrada",
                                   "kelmo_pec.acerto_nota_fiscal:id_acerto_nota_fiscal",
                                   "kelmo_pec.item_especie_nota:id_item_especie_nota",
                                   "kelmo_fin.especie_comissao:id_especie_comissao",
                                   "kelmo_ven.conta_corrente_entidade:id_conta_corrente_entidade", "kelmo_pec.gta:id_gta",
                                   "kelmo_pec.bonus_pecuarista:id_bonus_pecuarista",
                                   "kelmo_pec.bonus_pecuarista_lote:id_bonus_pecuarista_lote",
                                   "kelmo_fin.conta_corrente_entidade:id_conta_corrente_entidade"}) {
            const QStringList t = QString::fromLatin1(tabela).split(QLatin1Char(':'));
            exec(QStringLiteral("DELETE FROM %1 WHERE %2 BETWEEN 9900000 AND 9999999").arg(t[0], t[1]));
        }
        // Bank and currency codes lie outside the id range used above, so they are deleted by
        // their exact values.
        exec("DELETE FROM kelmo_fin.banco WHERE codigo_banco = 99901");
        exec("DELETE FROM kelmo_fin.indice WHERE codigo_indice IN (99901, 99902)");
    }
};

// 100200.00 - expenses 100.00 - advance 2000.00 - Funrural 2004.05 - IRRF 150.00 - CSLL 90.00
// + bonuses of (100200 - 2004.05) = 98195.95: fidelity 981.96, EU 1963.92, quality 981.96
// + commission 250.00 + freight 500.00 + GTA 75.00 - TFSA 12.34 = 100596.45; less the funds.
TEST_F(RelatorioAcertoValoresTest, LayoutADeductsTaxesAndFundsAndAddsBonusesCommissionFreightAndGta)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    w->edtValorAdiantamento->setValue(2000);
    struct Caso { const char *tag; const char *preparo; QStringList partes; QStringList ausentes; };
    // The cases build on one another, since no change is undone before the next. The printed
    // Funrural includes the TFSA: 2004.05 + 12.34 = 2.016,39. Fundesa per head replaces Fundepec,
    // 19 x 1.50 = 28,50 for 9,50, which lowers the total by 19.00. With lot 502 alone it is 9 x
    // 1.50 = 13,50 and the Funrural 924.00 + 12.34 = 936,34.
    const Caso casos[] = {
        {"all-lines", nullptr,
         {QStringLiteral("Totais 19 5.600,000 5.100,000 100.200,00"), QStringLiteral("IRRF 150,00"), QStringLiteral("CSLL 90,00"),
          QStringLiteral("ZZ Funrural 2.016,39"), QStringLiteral("ZZ Fundepec 9,50"), QStringLiteral("Fundeinfra 3,80"),
          QStringLiteral("Bônus U.E. 2,00 % 1.963,92"), QStringLiteral("Bônus Qualidade 1,00 % 981,96"),
          QStringLiteral("Bônus Fidelidade 1,00 % 981,96"), QStringLiteral("Valor GTA 75,00"),
          QStringLiteral("Valor Comissão 250,00"), QStringLiteral("Valor Frete 500,00"), QStringLiteral("Total Geral 100.583,15")},
         {QStringLiteral("Moneda")}},
        {"fundesa-per-head-replaces-fundepec",
         "UPDATE kelmo_pec.acerto SET valor_fundesa_cabeca = 1.5 WHERE id_acerto = 9900523",
         {QStringLiteral("Fundesa 28,50"), QStringLiteral("Total Geral 100.564,15")}, {QStringLiteral("ZZ Fundepec")}},
        {"only-lot-502-takes-its-own-funrural-share",
         "DELETE FROM kelmo.clausula_in WHERE chave = 1 AND numero = 9900711",
         {QStringLiteral("ZZ Funrural 936,34"), QStringLiteral("Fundesa 13,50"), QStringLiteral("Bônus U.E. 0,00 % 0,00")}, {}},
        // lot 502 alone: 46200.00 - 100.00 - 2000.00 - 924.00 - 150.00 - 90.00 - 12.34 - 13.50 - 3.80
        {"without-the-program-and-the-freight-parameter",
         "UPDATE kelmo_pec.parametro_ordem_compra_gado SET programa_bonus = 0 WHERE codigo_empresa = 1;"
         "UPDATE kelmo_pec.parametros SET impr_frete_comiss_despesa_gta = 0 WHERE codigo_empresa = 1",
         {QStringLiteral("42.906,36")},
         {QStringLiteral("Bônus"), QStringLiteral("Valor GTA"), QStringLiteral("Valor Comissão"), QStringLiteral("Valor Frete"),
          QStringLiteral("Total Geral")}},
    };
    for (const Caso &c : casos) {
        // A preparation may hold several statements, run one at a time after splitting at the
        // semicolons, so none of them may contain a semicolon inside a text value. A null
        // preparation leaves the data as it is.
        if (c.preparo)
            for (const QString &sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';')))
                exec(sql);
        const QString texto = pdf(w);
        contem(texto, c.partes, c.tag);
        for (const QString &fora : c.ausentes)
            EXPECT_FALSE(texto.contains(fora)) << c.tag << ": " << fora.toStdString();
    }
}

// Layout B with the settlement: lot 501 takes 1080.00 + the 0.05 difference, lot 502 924.00;
// each statement of a lot of the settlement shows its invoice's funds; the stored advance 500.00.
TEST_F(RelatorioAcertoValoresTest, LayoutBTakesTheSettlementsFunruralSharesAndFunds)
{
    layout("B");
    struct Caso { const char *tag; bool unico; const char *preparo; QStringList partes; };
    // The invoice's funds are taken in full from each statement: 54000 - 1080.05 - 13.30 - 500 =
    // 52406.65 and 46200 - 924 - 13.30 - 500 = 44762.70. The single receipt takes them once:
    // 100200 - 2004.05 - 13.30 - 500 = 97682.65. With Fundesa the 9.50 becomes 28.50, which gives
    // 97663.65.
    const Caso casos[] = {
        {"one-per-sequence", false, nullptr,
         {QStringLiteral("Funrural: 1.080,05"), QStringLiteral("FundePec: 9,50"), QStringLiteral("FundeInfra 3,80"),
          QStringLiteral("Valor Líquido: 52.406,65"), QStringLiteral("Funrural: 924,00"), QStringLiteral("Valor Líquido: 44.762,70")}},
        {"single-receipt", true, nullptr, {QStringLiteral("Funrural: 2.004,05"), QStringLiteral("Valor Líquido: 97.682,65")}},
        {"fundesa-per-head", true, "UPDATE kelmo_pec.acerto SET valor_fundesa_cabeca = 1.5 WHERE id_acerto = 9900523",
         {QStringLiteral("Fundesa: 28,50"), QStringLiteral("Valor Líquido: 97.663,65")}},
    };
    for (const Caso &c : casos) {
        // The change stays in the database for whatever follows, so the case that makes one is the
        // last.
        if (c.preparo)
            exec(c.preparo);
        TF_OrdemCompraDetalheRelAdiantamento *w = janela(c.unico);
        w->ckbInformaValorAdiantamento->click();            // the stored advances
        contem(pdf(w), c.partes, c.tag);
        delete w;
    }
}

TEST_F(RelatorioAcertoValoresTest, LayoutAFormatsTheGrandTotalInTheOrderCurrency)
{
    exec("INSERT INTO kelmo_fin.indice (codigo_indice, descricao) VALUES (99901, 'DOLAR'), (99902, 'GUARANI')");
    struct Caso { const char *tag; int indice; int pais; QStringList partes; bool moeda; };
    // The guarani total is printed without decimals, so 100583.15 becomes 100.583. In the last
    // case neither the "Moneda" caption nor a currency sign is expected.
    const Caso casos[] = {
        {"dollar-abroad", 99901, 595, {QStringLiteral("Moneda: DOLAR"), QStringLiteral("Total Geral USD 100.583,15")}, true},
        {"guarani-whole", 99902, 595, {QStringLiteral("Moneda: GUARANI"), QStringLiteral("Total Geral GS 100.583")}, true},
        {"real-in-brazil", 1, 55, {QStringLiteral("Total Geral 100.583,15")}, false},
    };
    for (const Caso &c : casos) {
        // Order currency and company country are both set in each case, so no case depends on what
        // the previous one left.
        exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET codigo_indice = %1 WHERE id_ordem_compra_gado = %2")
                 .arg(c.indice).arg(pendente));
        exec(QStringLiteral("UPDATE kelmo.config_kelmo SET codigo_pais_empresa = %1").arg(c.pais));
        TF_OrdemCompraDetalheRelAdiantamento *w = janela();
        w->edtValorAdiantamento->setValue(2000);
        const QString texto = pdf(w);
        contem(texto, c.partes, c.tag);
        EXPECT_EQ(texto.contains(QStringLiteral("Moneda")), c.moeda) << c.tag;
        // The expected "GS 100.583" is also the beginning of "GS 100.583,15", so the search above
        // cannot tell them apart. The comma here rules out the form with decimals.
        EXPECT_EQ(texto.contains(QStringLiteral("GS 100.583,")), false) << c.tag;
        delete w;
    }
}

TEST_F(RelatorioAcertoValoresTest, LayoutAPrintsTheProducersAccountsInTheHeaderOrTheChosenOnesInTheSummary)
{
    // The accounts hang on the producer, not on the order, so the owner's id is looked up before
    // they are inserted.
    const qint64 dono = session->value(QStringLiteral("SELECT id_entidade_proprietario FROM kelmo_pec.ordem_compra_gado "
                                                     "WHERE id_ordem_compra_gado = %1").arg(pendente)).toLongLong();
    exec("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (99901, 'ZZBANCO')");
    // One account of each type, each with its own holder. The summary prints type 1 as Corrente
    // and type 2 as Poupança, and the holder's name shows which account was picked.
    exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, agencia,"
                        " digito_agencia, conta, digito_conta, tipo_conta, nome, cnpj_cpf_favorecido) VALUES"
                        " (9900901, 99901, %1, '1234', '5', '99887', '6', 1, 'ZZ CORRENTISTA', '12345678901'),"
                        " (9900902, 99901, %1, '4321', '0', '55443', '2', 2, 'ZZ POUPADOR', '10987654321')").arg(dono));
    struct Caso { const char *tag; bool cabecalho; int favorecido; bool escolhida; QStringList partes; QStringList ausentes; };
    // The header box wins even when an account is chosen and the parameter is on: both accounts
    // appear above and none in the summary. With the box off, the parameter decides whether
    // accounts print at all, and the choice narrows them to one. Without a choice all the
    // producer's accounts are listed, under SR2 instead of SR5.
    const Caso casos[] = {
        {"header-whatever-the-parameter", true, 1, true,
         {QStringLiteral("CONTAS BANCÁRIAS"), QStringLiteral("Banco: 99901 - ZZBANCO Agência: 1234-5 Conta Corrente: 99887-6"),
          QStringLiteral("Agência: 4321-0 Conta Corrente: 55443-2")},
         {QStringLiteral("SR5"), QStringLiteral("SR2")}},
        {"chosen-payee-account", false, 1, true,
         {QStringLiteral("Contas Bancárias: SR5"), QStringLiteral("99901 - ZZBANCO 4321 0 55443 2 Poupança ZZ POUPADOR 10987654321")},
         {QStringLiteral("CONTAS BANCÁRIAS"), QStringLiteral("ZZ CORRENTISTA")}},
        {"none-chosen-all-of-the-producer", false, 1, false,
         {QStringLiteral("Contas Bancárias: SR2"), QStringLiteral("99901 - ZZBANCO 1234 5 99887 6 Corrente ZZ CORRENTISTA 12345678901"),
          QStringLiteral("ZZ POUPADOR")},
         {QStringLiteral("SR5")}},
        {"parameter-off-no-accounts", false, 0, true, {}, {QStringLiteral("ZZBANCO")}},
    };
    for (const Caso &c : casos) {
        exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = %1 WHERE codigo_empresa = 1")
                 .arg(c.favorecido));
        // Any choice made by the previous case is removed first, so the case with none chosen
        // really starts without one.
        exec("DELETE FROM kelmo_pec.acerto_conta_bancaria WHERE id_acerto_conta_bancaria BETWEEN 9900000 AND 9999999");
        // The chosen account is the second one, ZZ POUPADOR; picking simply the first account
        // would therefore fail.
        if (c.escolhida)
            exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,"
                                " id_conta_corrente_entidade) VALUES (9900901, %1, 9900902)").arg(pendente));
        TF_OrdemCompraDetalheRelAdiantamento *w = janela();
        w->ckbImprimirContasBancarias->setChecked(c.cabecalho);
        const QString texto = pdf(w);
        contem(texto, c.partes, c.tag);
        for (const QString &fora : c.ausentes)
            EXPECT_FALSE(texto.contains(fora)) << c.tag << ": " << fora.toStdString();
        delete w;
    }
}

} // namespace

namespace {

// The statement queued by e-mail: the notification row and its attachment read back from a
// second connection, the refusals, and a failure between the rows leaving nothing queued.
class AcertoEmailTest : public RelatorioAcertoTest
{
protected:
    void SetUp() override
    {
        RelatorioAcertoTest::SetUp();
        if (IsSkipped())
            return;
        layout("B");
        proprietario = session->value(QStringLiteral("SELECT id_entidade_proprietario FROM kelmo_pec.ordem_compra_gado "
                                                     "WHERE id_ordem_compra_gado = %1").arg(pendente)).toLongLong();
        // The condition is held in a named variable so that the pointer from constData stays valid
        // for the call that uses it.
        const QByteArray onde = QStringLiteral("id_entidade = %1").arg(proprietario).toUtf8();
        keep("kelmo_ven.entidade", "email", onde.constData());
        keep("kelmo.processo_notificacao", "remetente_default", "id_processo_notificacao = 8");
        keep("kelmo.auto_texto", "assunto", "id_processo_notificacao = 8");
        keep("kelmo.auto_texto", "mensagem", "id_processo_notificacao = 8");
        keep("kelmo_fis.empresa", "nome_fantasia");
        keep("kelmo_fis.empresa", "cidade");
        keep("kelmo_fis.empresa", "uf");
        keep("kelmo_fis.empresa", "e_mail_comprador");
        // Writes the starting values only after the keep calls have seen the columns it
        // overwrites.
        padrao();
        // NVL turns the missing maximum of an empty table into 0, so the comparisons by id also
        // work when nothing has ever been queued.
        antes = session->value(QStringLiteral("SELECT NVL(MAX(id_notificacao), 0) FROM kelmo.notificacao")).toLongLong();
    }
    void limpa() override
    {
        RelatorioAcertoTest::limpa();
        exec("DELETE FROM kelmo_ven.entidade_email WHERE id_entidade_email BETWEEN 9900000 AND 9999999");
        // Until SetUp has read the highest id, antes is -1 and a delete of ids above it would
        // empty both tables. The attachments go first because they refer to their notification.
        if (antes >= 0) {
            exec(QStringLiteral("DELETE FROM kelmo.notificacao_anexo WHERE id_notificacao > %1").arg(antes));
            exec(QStringLiteral("DELETE FROM kelmo.notificacao WHERE id_notificacao > %1").arg(antes));
        }
    }
    // The sender, template, company texts and producer e-mails every case starts from.
    void padrao()
    {
        exec("UPDATE kelmo_fis.empresa SET nome_fantasia = 'ZZ FRIGO', cidade = 'Cuiabá', uf = 'MT', e_mail_comprador = 'comprador@zz.test'"
             " WHERE codigo_empresa = 1");
        exec("UPDATE kelmo.processo_notificacao SET remetente_default = 'compras@zz.test' WHERE id_processo_notificacao = 8");
        exec("UPDATE kelmo.auto_texto SET assunto = 'Acerto <DATA_ABATE> <NOME_FANTASIA_EMPRESA>',"
             " mensagem = 'Prezado <NOME_PECUARISTA>, <CIDADE_EMPRESA>/<UF_EMPRESA>' WHERE id_processo_notificacao = 8");
        exec(QStringLiteral("UPDATE kelmo_ven.entidade SET email = ' dono@zz.test ' WHERE id_entidade = %1").arg(proprietario));
        exec("DELETE FROM kelmo_ven.entidade_email WHERE id_entidade_email BETWEEN 9900000 AND 9999999");
        exec(QStringLiteral("INSERT INTO kelmo_ven.entidade_email (id_entidade_email, id_entidade, email, tipo) VALUES"
                            " (9900901, %1, 'pessoal1@zz.test', 'PE'), (9900902, %1, 'comercial@zz.test', 'CO'),"
                            " (9900903, %1, 'pessoal2@zz.test', 'PE')").arg(proprietario));
    }
    // Rows queued since the test began, as another session sees them.
    int queued(const char *tabela)
    {
        testdb::Session outra(QStringLiteral("Outra"));
        return outra.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id_notificacao > %2").arg(QLatin1String(tabela)).arg(antes))
            .toInt();
    }
    // What the libraries' private folder holds (files and the subfolders of named files).
    static QStringList arquivosPrivados()
    {
        return QDir(files::privateFolder().path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A stored PDF as pdftotext reads it, blanks folded.
    static QString textoPdf(const QByteArray &bytes)
    {
        QTemporaryDir dir;
        QFile arquivo(dir.filePath(QStringLiteral("lido.pdf")));
        // A short write gives a marker text instead of half a PDF, so the caller's check shows
        // what went wrong.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size())
            return QStringLiteral("<not written>");
        // Closing flushes the buffered bytes; pdftotext opens the file by name and could otherwise
        // read an incomplete one.
        arquivo.close();
        return reporttest::pdfTextFolded(arquivo.fileName());
    }
    // Clicks "Envia" answering the question.
    void envia(TF_OrdemCompraDetalheRelAdiantamento *w, int resposta = ui::mrYes)
    {
        answer = resposta;
        w->B_Envia->click();
        answer = ui::mrOk;
    }
    qint64 proprietario = 0;
    // Holds -1 until SetUp has read the highest notification id; limpa deletes no queued rows
    // while it is negative.
    qint64 antes = -1;
};

TEST_F(AcertoEmailTest, QueuesOneNotificationWithTheStatementPdfReadBackFromASecondConnection)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    EXPECT_TRUE(w->B_Envia->isVisible());
    const QStringList arquivosAntes = arquivosPrivados();
    envia(w);
    // The count must be exactly 1 before the row is read. On failure the last message is shown,
    // since a refusal or an error is reported there.
    ASSERT_EQ(queued("kelmo.notificacao"), 1) << lastMessage().toStdString();
    // The question being still the last message also means that no error message followed it.
    EXPECT_EQ(lastMessage(), QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?"));

    testdb::Session outra(QStringLiteral("Outra"));
    // The query runs on the second connection through its name. It is declared after that session
    // and so destroyed before it.
    db::Query n(QStringLiteral("Outra"));
    n.setSql(QStringLiteral("SELECT n.id_notificacao, n.id_processo_notificacao, n.tipo, n.remetente, n.destinatario, n.assunto,"
                            " n.mensagem, n.enviado, n.tabela, n.chave, n.codigo_empresa, n.usuario_criacao,"
                            " n.data_criacao, a.nome_arquivo, a.anexo"
                            "  FROM kelmo.notificacao n JOIN kelmo.notificacao_anexo a ON a.id_notificacao = n.id_notificacao"
                            " WHERE n.id_notificacao > :antes"));
    n.paramByName(QStringLiteral("antes")).setValue(antes);
    n.open();
    // The join yields one row per attachment, so this also shows that only the statement is
    // attached when the romaneio box is left alone.
    ASSERT_EQ(n.recordCount(), 1);
    const auto texto = [&n](const char *campo) { return n.fieldByName(QLatin1String(campo))->asString(); };
    EXPECT_EQ(texto("id_processo_notificacao"), QStringLiteral("8"));
    EXPECT_EQ(texto("tipo"), QStringLiteral("E"));
    EXPECT_EQ(texto("remetente"), QStringLiteral("compras@zz.test"));
    // The producer's own address comes first, without its blanks, followed by the two personal
    // ones in order of id.
    EXPECT_EQ(texto("destinatario"), QStringLiteral("dono@zz.test;pessoal1@zz.test;pessoal2@zz.test"));
    EXPECT_EQ(texto("assunto"), QStringLiteral("Acerto 02/03/2026 ZZ FRIGO"));
    EXPECT_EQ(texto("mensagem"), QStringLiteral("Prezado %1, Cuiabá/MT").arg(session->value(
                                     QStringLiteral("SELECT nome FROM kelmo_ven.entidade WHERE id_entidade = %1").arg(proprietario)).toString()));
    EXPECT_EQ(texto("enviado"), QStringLiteral("0"));
    EXPECT_EQ(texto("tabela"), QStringLiteral("KELMO_PEC.LOTE_ABATE"));
    EXPECT_EQ(texto("chave"), QStringLiteral("0"));
    EXPECT_EQ(texto("codigo_empresa"), QStringLiteral("1"));
    // The creating user is the database user of the connection in upper case, whatever case the
    // environment variable has.
    EXPECT_EQ(texto("usuario_criacao"), qEnvironmentVariable("BRELVEX_DB_USER").toUpper());
    EXPECT_EQ(texto("nome_arquivo"), QStringLiteral("ACERTO_OC9900010.PDF"));

    // the stored bytes are the statement: pdftotext reads layout B's values from them
    const QByteArray bytes = n.fieldByName(QStringLiteral("anexo"))->asBytes();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    const QString lido = textoPdf(bytes);
    // This is lot 501's statement with the preset advance: 54000 - 810 - 500 = 52690.
    EXPECT_TRUE(lido.contains(QStringLiteral("Valor Líquido: 52.690,00"))) << lido.toStdString();
    n.close();

    // no file of the e-mail is left behind
    EXPECT_EQ(arquivosPrivados(), arquivosAntes);
}

TEST_F(AcertoEmailTest, SenderRecipientAndSubjectRules)
{
    // With a column name in campo, the queued row's column is compared with esperado. With none,
    // the send must be refused and esperado is the message shown. filas is the number of rows
    // expected in each of the two tables, 1 or 0.
    struct Caso { const char *tag; const char *preparo; int filas; const char *campo; QString esperado; };
    // The producer's own address on its own keeps a trailing semicolon, while personal ones on
    // their own have none. An address made only of blanks counts as missing. A company address
    // stands in for a missing sender, and only when both are empty is the send refused.
    const Caso casos[] = {
        {"no-subject-gets-the-fixed-one", "UPDATE kelmo.auto_texto SET assunto = NULL WHERE id_processo_notificacao = 8", 1,
         "assunto", QStringLiteral("Falha envio/estrutura Integração Safe Trace")},
        {"no-template-sender-takes-the-buyer", "UPDATE kelmo.processo_notificacao SET remetente_default = NULL"
                                               " WHERE id_processo_notificacao = 8", 1, "remetente", QStringLiteral("comprador@zz.test")},
        {"only-personal-emails", "UPDATE kelmo_ven.entidade SET email = NULL WHERE id_entidade = %1", 1, "destinatario",
         QStringLiteral("pessoal1@zz.test;pessoal2@zz.test")},
        {"own-email-alone-ends-in-semicolon", "DELETE FROM kelmo_ven.entidade_email WHERE id_entidade = %1", 1, "destinatario",
         QStringLiteral("dono@zz.test;")},
        {"no-sender-refused", "UPDATE kelmo.processo_notificacao SET remetente_default = NULL WHERE id_processo_notificacao = 8;"
                              "UPDATE kelmo_fis.empresa SET e_mail_comprador = NULL WHERE codigo_empresa = 1", 0, nullptr,
         QStringLiteral("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
                        "E-Mail Setor Compras)")},
        {"no-recipient-refused", "UPDATE kelmo_ven.entidade SET email = '  ' WHERE id_entidade = %1;"
                                 "UPDATE kelmo_ven.entidade_email SET tipo = 'CO' WHERE id_entidade = %1", 0, nullptr,
         QStringLiteral("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\nnos Dados Gerais da "
                        "Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\ncadastrados.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        padrao();
        // The producer's id is filled in per statement; one without a placeholder comes through
        // arg unchanged.
        for (const QString &sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';')))
            exec(sql.arg(proprietario));
        TF_OrdemCompraDetalheRelAdiantamento *w = janela();
        envia(w);
        EXPECT_EQ(queued("kelmo.notificacao"), c.filas);
        EXPECT_EQ(queued("kelmo.notificacao_anexo"), c.filas);
        if (c.campo)
            EXPECT_EQ(session->value(QStringLiteral("SELECT %1 FROM kelmo.notificacao WHERE id_notificacao > %2")
                                         .arg(QLatin1String(c.campo)).arg(antes)).toString(), c.esperado);
        else
            EXPECT_EQ(lastMessage(), c.esperado);
        delete w;
        // The rows are removed before the next case, because queued counts everything since the
        // test began and would otherwise add up across cases.
        exec(QStringLiteral("DELETE FROM kelmo.notificacao_anexo WHERE id_notificacao > %1").arg(antes));
        exec(QStringLiteral("DELETE FROM kelmo.notificacao WHERE id_notificacao > %1").arg(antes));
    }
}

// The personal e-mails are joined into at most 200 characters, the own e-mail ahead of them.
TEST(AcertoEmailRecipients, PersonalEmailsKeepTwoHundredCharacters)
{
    // 100 letters, a semicolon and 99 letters make exactly 200. Adding one more letter gives 201
    // and only that letter is cut. The own address with its semicolon is not part of the limit:
    // the longest expected result has 208 characters.
    const QString a(100, u'a'), b(99, u'b');
    const struct { const char *tag; QString proprio; QStringList pessoais; QString esperado; } casos[] = {
        {"personal-of-exactly-200", QStringLiteral("dono@zz"), {a, b}, QStringLiteral("dono@zz;") + a + u';' + b},
        {"personal-of-201-loses-its-last", QStringLiteral("dono@zz"), {a, b + u'c'}, QStringLiteral("dono@zz;") + a + u';' + b},
        {"only-personal-of-201", QString(), {a, b + u'c'}, a + u';' + b},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AcertoEmail::destinatarios(c.proprio, c.pessoais), c.esperado) << c.tag;
}

TEST_F(AcertoEmailTest, NoAnswerOrAFailureBetweenTheRowsQueuesNothing)
{
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    const QStringList arquivosAntes = arquivosPrivados();
    // Answering no must leave both the tables and the private folder untouched.
    envia(w, ui::mrNo);
    EXPECT_EQ(queued("kelmo.notificacao"), 0);

    for (int quebra : {1, 2}) {                             // after the notification row, after the attachment
        SCOPED_TRACE(quebra);
        int gravadas = 0;
        // The hook runs after each row is written, so counting its calls places the failure
        // exactly after row 1 or row 2. Both rows must then be gone for another session, which
        // holds only if they share one transaction.
        w->email().aposGravarLinha = [&] {
            if (++gravadas == quebra)
                throw db::Error(QStringLiteral("falha de teste"));
        };
        envia(w);
        EXPECT_EQ(lastMessage(), QStringLiteral("Erro ao gerar Notificação. Erro: falha de teste"));
        EXPECT_EQ(queued("kelmo.notificacao"), 0);
        EXPECT_EQ(queued("kelmo.notificacao_anexo"), 0);
    }
    // Without the hook the same window sends normally, which shows that the two failed attempts
    // left nothing behind that blocks a later one.
    w->email().aposGravarLinha = {};
    envia(w);
    EXPECT_EQ(queued("kelmo.notificacao"), 1);
    EXPECT_EQ(queued("kelmo.notificacao_anexo"), 1);
    EXPECT_EQ(arquivosPrivados(), arquivosAntes);
}

// With the romaneio box the e-mail also carries the romaneio of the chosen lots: one text file
// per lot in the plant's text layouts, one PDF in layout H; all in the same notification, none
// left in the private folder.
class AcertoEmailRomaneioTest : public AcertoEmailTest
{
protected:
    void SetUp() override
    {
        AcertoEmailTest::SetUp();
        if (IsSkipped())
            return;
        keep("kelmo.config_kelmo", "layout_romaneio_ordem_compra", "1 = 1");
        // The two classes meet just below 200 kg, so the carcasses below fall into both. The upper
        // limit 9999 is printed as a dash in layout H.
        exec("INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao, peso_inicial, peso_final)"
             " VALUES (9900901, 9900901, 'ZZ PESADO', 200, 9999), (9900902, 9900901, 'ZZ LEVE', 150, 199.99)");
        // Halves are stored per carcass: 120.5 + 118 = 238.50 is in the heavy class and 90.25 +
        // 89.75 = 180.00 in the light one. Lot 777's carcass weighs 300 on each half so that it
        // would be easy to spot in the text.
        exec("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, id_tipificacao_gado,"
             " id_classificacao_pesagem, peso1, peso2) VALUES"
             " (9900901, 9900711, 9900901, 9900901, 9900901, 120.5, 118),"
             " (9900902, 9900711, 9900901, 9900901, 9900902, 90.25, 89.75),"
             " (9900903, 9900712, 9900901, 9900902, 9900901, 110, 111),"
             " (9900904, 9900713, 9900901, 9900902, 9900901, 300, 300)");   // lot 777 is not chosen
    }
    void limpa() override
    {
        AcertoEmailTest::limpa();
        exec("DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9900000 AND 9999999");
    }
    // Null stores SQL NULL, which stands for the default text layout.
    void romaneio(const char *layout)
    {
        exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_romaneio_ordem_compra = %1")
                 .arg(layout ? QStringLiteral("'%1'").arg(QLatin1String(layout)) : QStringLiteral("NULL")));
    }
    // The attachments queued since the test began, by name, as another session reads them.
    QMap<QString, QByteArray> anexos()
    {
        testdb::Session outra(QStringLiteral("Outra"));
        db::Query a(QStringLiteral("Outra"));
        a.setSql(QStringLiteral("SELECT nome_arquivo, anexo FROM kelmo.notificacao_anexo WHERE id_notificacao > :antes"));
        a.paramByName(QStringLiteral("antes")).setValue(antes);
        a.open();
        QMap<QString, QByteArray> lidos;
        for (a.first(); !a.eof(); a.next())
            lidos.insert(a.fieldByName(QStringLiteral("nome_arquivo"))->asString(), a.fieldByName(QStringLiteral("anexo"))->asBytes());
        return lidos;
    }
    // Removes what one send queued so that the next count and the next reading of attachments
    // begin at zero. The attachments go before their notification.
    void esvazia()
    {
        exec(QStringLiteral("DELETE FROM kelmo.notificacao_anexo WHERE id_notificacao > %1").arg(antes));
        exec(QStringLiteral("DELETE FROM kelmo.notificacao WHERE id_notificacao > %1").arg(antes));
    }
};

TEST_F(AcertoEmailRomaneioTest, TextLayoutsAttachOneFilePerChosenLot)
{
    const QString lote1 = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC9900010LOTE_9900711.txt");
    const QString lote2 = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC9900010LOTE_9900712.txt");
    // (layout G lists carcasses with their slaughter records, which these lots have none of)
    for (const char *layout : {"LAYOUT_I", "LAYOUT_J", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(layout ? layout : "default");
        romaneio(layout);
        TF_OrdemCompraDetalheRelAdiantamento *w = janela();
        w->chkRomaneioDoAbate->setChecked(true);
        const QStringList arquivosAntes = arquivosPrivados();
        envia(w);
        EXPECT_EQ(queued("kelmo.notificacao"), 1) << lastMessage().toStdString();
        const QMap<QString, QByteArray> lidos = anexos();
        EXPECT_EQ(lidos.keys(), (QStringList{QStringLiteral("ACERTO_OC9900010.PDF"), lote1, lote2}));
        for (const QString &nome : {lote1, lote2})
            EXPECT_TRUE(lidos.value(nome).contains("\r\n")) << nome.toStdString();
        // The field is written again for each lot, so after the send it holds the name of the last
        // one.
        EXPECT_EQ(w->email().nomeArquivoRomaneioLotes, lote2);
        EXPECT_EQ(arquivosPrivados(), arquivosAntes);
        delete w;
        esvazia();
    }
}

// Layout H: the carcasses of lots 501 and 502 numbered 1..3 with their halves 1..6.
TEST_F(AcertoEmailRomaneioTest, LayoutHAttachesOnePdfOfTheChosenLotsCarcasses)
{
    // The layout name is stored in lower case here and still has to select layout H.
    romaneio("layout_h");
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    w->chkRomaneioDoAbate->setChecked(true);
    const QStringList arquivosAntes = arquivosPrivados();
    envia(w);
    const QString nome = QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC9900010.PDF");
    const QMap<QString, QByteArray> lidos = anexos();
    ASSERT_EQ(lidos.keys(), (QStringList{QStringLiteral("ACERTO_OC9900010.PDF"), nome})) << lastMessage().toStdString();
    EXPECT_EQ(w->email().nomeArquivoRomaneio, nome);
    EXPECT_EQ(arquivosPrivados(), arquivosAntes);

    const QString texto = textoPdf(lidos.value(nome));
    // The totals are those of the three chosen carcasses: 320.75 + 318.75 = 639.50 kg, and 639.50
    // / 3 = 213,17 on average. Carcass and half numbers run on from lot 501 into lot 502 without
    // starting again.
    contem(texto, {QStringLiteral("Romaneo de Faena"), QStringLiteral("OC: 9900010"), QStringLiteral("Lote: 501, 502"),
                   QStringLiteral("Quantidade: 3"),
                   QStringLiteral("1 0001 120,50 0002 118,00 238,50 ZZBOI N 200,00 -"),
                   QStringLiteral("2 0003 90,25 0004 89,75 180,00 ZZBOI N 150,00 199,99"),
                   QStringLiteral("3 0005 110,00 0006 111,00 221,00 ZZBOI V 200,00 -"),
                   QStringLiteral("TOTAL 320,75 318,75 639,50"),
                   QStringLiteral("ZZBOI 200,00 - N 1 238,50 238,50"), QStringLiteral("ZZBOI 150,00 199,99 N 1 180,00 180,00"),
                   QStringLiteral("ZZBOI 3 639,50 213,17"), QStringLiteral("Korvanta - Sistemas Corporativos")},
           "layout-h");
    EXPECT_FALSE(texto.contains(QStringLiteral("300,00"))) << "lot 777 is not chosen";
    delete w;
}

TEST_F(AcertoEmailRomaneioTest, AFailureAfterTheRomaneioRowsQueuesNothing)
{
    // The default text layout gives one file per lot, so two chosen lots bring the rows to four.
    romaneio(nullptr);
    TF_OrdemCompraDetalheRelAdiantamento *w = janela();
    w->chkRomaneioDoAbate->setChecked(true);
    const QStringList arquivosAntes = arquivosPrivados();
    int gravadas = 0;
    w->email().aposGravarLinha = [&] {
        if (++gravadas == 4)                                // the notification, the statement and both lots
            throw db::Error(QStringLiteral("falha de teste"));
    };
    envia(w);
    // Confirms that the failure came at the last row. An earlier error would also queue nothing
    // and pass the checks below without trying this case.
    EXPECT_EQ(gravadas, 4);
    EXPECT_EQ(lastMessage(), QStringLiteral("Erro ao gerar Notificação. Erro: falha de teste"));
    EXPECT_EQ(queued("kelmo.notificacao"), 0);
    EXPECT_EQ(queued("kelmo.notificacao_anexo"), 0);
    EXPECT_EQ(arquivosPrivados(), arquivosAntes);
    delete w;
}

} // namespace


// Every caption of both layouts, the column titles first of all, fits the room its design gives it.
TEST(RelatorioAcertoDesign, EveryCaptionFitsItsRoom)
{
    // There is no fixture here to create the Qt application, so it has to exist before the report
    // and its labels are built.
    ensureQtApp();
    RelatorioAcerto statement;
    // The captions that do not fit are joined into one text and compared with an empty one, so a
    // failure names each of them.
    EXPECT_EQ(testsupport::cutLabels(statement.ppReportA).join(QLatin1Char('\n')).toStdString(), "") << "layout A";
    EXPECT_EQ(testsupport::cutLabels(statement.ppReportB).join(QLatin1Char('\n')).toStdString(), "") << "layout B";
}
