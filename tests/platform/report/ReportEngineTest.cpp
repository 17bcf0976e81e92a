/*
 * Lays out small reports and reads the finished pages back as texts and positions. Most tests take
 * the lot listing below, change its bands, groups or handlers, call generate() and look at the
 * returned document; the others build a bare report over a row source of their own. The report
 * reads its rows through a pointer when it is generated, so the source has to outlive that call.
 * Expected page breaks follow from band heights in millimetres, and expected totals from the
 * weights and quantities of the generated lots, so changing either moves both.
 */
#include "ReportTestSupport.h"

#include "platform/report/ReportError.h"
#include "support/QtApp.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

class ReportEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureQtApp(); }   // fonts need the application
};

// A listing of lots: page header with the title, column titles, one line per lot, totals, and a
// footer with the page of pages. Detail lines are 5 mm; 50 fit on a page.
struct LotReport
{
    // Owns the rows that the report merely points to. Declared first, so it is destroyed after the
    // report.
    std::unique_ptr<TableRowSource> rows;
    Report report;

    explicit LotReport(int count, int lotsPerSpecies = 10) : rows(reporttest::lotRows(count, lotsPerSpecies))
    {
        report.body.source = rows.get();
        // A fixed time keeps the footer text predictable.
        report.printTime = QDateTime(QDate(2026, 3, 5), QTime(14, 30));
        report.pageHeader.height = 10;
        report.pageHeader.addLabel("Titulo", {0, 0, 190, 8}, "Relação de Lotes", HAlign::Center, true);
        report.body.columnHeader.height = 6;
        report.body.columnHeader.addLabel("lEspecie", {0, 0, 40, 5}, "Espécie", HAlign::Left, true);
        report.body.columnHeader.addLabel("lPeso", {100, 0, 40, 5}, "Peso", HAlign::Right, true);
        // The 277 mm between the margins, less 10 for the header, 8 for the footer and 6 for the
        // column titles, leave 253 mm: 50 lines take 250, a 51st would need 255.
        report.body.detail.height = 5;
        report.body.detail.addData("dEspecie", {0, 0, 40, 5}, "ESPECIE");
        report.body.detail.addData("dLote", {50, 0, 20, 5}, "LOTE", {}, HAlign::Right);
        report.body.detail.addData("dPeso", {100, 0, 40, 5}, "PESO_LIQUIDO", {}, HAlign::Right);
        report.body.summary.height = 6;
        report.body.summary.addLabel("lTotal", {0, 0, 40, 5}, "Totais", HAlign::Left, true);
        // Without an aggregate given, the calculated field sums its column over the rows of its
        // band's scope: here the whole report.
        report.body.summary.addCalc("cPeso", {100, 0, 40, 5}, "PESO_LIQUIDO");
        report.pageFooter.height = 8;
        report.pageFooter.addSystem("sEmissao", {0, 0, 60, 5}, SystemText::Variable::PrintDateTime);
        report.pageFooter.addSystem("sPagina", {150, 0, 40, 5}, SystemText::Variable::PageOfPages, "Pag.: %1 de %2",
                                    HAlign::Right);
    }
};

// Joins the texts in the order they were printed, so a search for "a|b" also proves that b comes
// right after a.
QString joined(const Document &doc, int page)
{
    return doc.pageTexts(page).join('|');
}

TEST_F(ReportEngineTest, PageBreaksRepeatHeadersAndNumberPagesOfTotal)
{
    LotReport lots(120);
    const auto doc = lots.report.generate();
    ASSERT_EQ(doc->pageCount(), 3);   // 50 + 50 + 20 lines
    for (int page = 0; page < 3; ++page) {
        const QStringList texts = doc->pageTexts(page);
        EXPECT_EQ(texts.first(), "Relação de Lotes") << page;
        EXPECT_EQ(texts.at(1), "Espécie") << page;
        EXPECT_EQ(texts.last(), QString("Pag.: %1 de 3").arg(page + 1)) << page;
        EXPECT_TRUE(texts.contains("05/03/2026 14:30")) << page;
    }
    // contains() on a list compares whole texts, so 51 is not found inside a weight.
    EXPECT_TRUE(doc->pageTexts(1).contains("51"));          // the first lot of page 2
    EXPECT_FALSE(doc->pageTexts(0).contains("51"));
    // 120 rows of 1234.56 + i/100: 148147.20 + 71.40
    EXPECT_TRUE(joined(*doc, 2).contains("Totais|148.218,60")) << joined(*doc, 2).toStdString();
}

TEST_F(ReportEngineTest, EmptyReportStillPrintsTitleAndSummary)
{
    LotReport lots(0);
    const auto doc = lots.report.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    // "Totais" is followed directly by the print time: a sum over no rows prints no text, not
    // 0,00.
    EXPECT_EQ(joined(*doc, 0), "Relação de Lotes|Espécie|Peso|Totais|05/03/2026 14:30|Pag.: 1 de 1");
}

TEST_F(ReportEngineTest, GroupFootersTotalTheirOwnRows)
{
    // A group ends when the value changes from one row to the next, so the second run of BOI is a
    // group of its own and is not merged with the first.
    LotReport lots(30, 10);   // BOI 1-10, VACA 11-20, BOI 21-30: three groups
    Group &group = lots.report.body.addGroup("ESPECIE");
    group.header.height = 6;
    group.header.addData("gEspecie", {0, 0, 40, 5}, "ESPECIE")->font.bold = true;
    group.footer.height = 6;
    group.footer.addLabel("gTotal", {0, 0, 40, 5}, "Total do grupo");
    group.footer.addCalc("gCount", {60, 0, 20, 5}, "LOTE", {}, CalcText::Aggregate::Count);
    group.footer.addCalc("gPeso", {100, 0, 40, 5}, "PESO_LIQUIDO");
    const auto doc = lots.report.generate();
    // All fits on one page: 150 mm of lines, 36 of group bands and 6 of summary, out of 253.
    ASSERT_EQ(doc->pageCount(), 1);
    const QString text = joined(*doc, 0);
    // rows 1..10 weigh 1234.56..1234.65
    EXPECT_TRUE(text.contains("Total do grupo|10|12.346,05")) << text.toStdString();
    // Each row weighs 0.01 more than the one before, so ten rows further on a group weighs 10 x
    // 0.10 = 1.00 more.
    EXPECT_TRUE(text.contains("Total do grupo|10|12.347,05")) << text.toStdString();
    EXPECT_TRUE(text.contains("Total do grupo|10|12.348,05")) << text.toStdString();
    EXPECT_EQ(doc->pageTexts(0).count("BOI"), 22);   // 2 group headers + 20 lines
    EXPECT_TRUE(text.contains("Totais|37.041,15")) << text.toStdString();
}

TEST_F(ReportEngineTest, GroupsStartingOnNewPagesAndPageFooterTotals)
{
    LotReport lots(30, 10);
    // Three groups must give three pages: the break before the first group must not leave an empty
    // page in front.
    lots.report.body.addGroup("ESPECIE").startNewPage = true;
    // In a page footer the sum starts again on each page.
    lots.report.pageFooter.addCalc("pPeso", {100, 4, 40, 4}, "PESO_LIQUIDO");
    const auto doc = lots.report.generate();
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_TRUE(doc->pageTexts(0).contains("12.346,05"));   // the page's own ten rows
    EXPECT_TRUE(doc->pageTexts(1).contains("12.347,05"));
    EXPECT_TRUE(doc->pageTexts(1).contains("VACA"));
    EXPECT_FALSE(doc->pageTexts(1).contains("BOI"));
}

// Page totals add up to the report's total: a row counts on the page that printed it, also when
// the band that opens the next page is a group footer or the summary, and the last page has its own.
TEST_F(ReportEngineTest, PageTotalsAddUpToTheReportTotal)
{
    struct Case { const char *tag; int rows; double groupFooter; QString page2First; };
    // The summary needs 6 mm and finds 3. In the second case a group takes 50 + 15 mm; three of
    // them and the lines of the fourth come to 245, which leaves 8 mm for a footer of 15.
    const Case cases[] = {
        // 50 lines fill page 1; the summary alone opens page 2
        {"summary-opens-the-page", 50, 0, "Totais"},
        // groups of ten lines with a 15 mm footer: the fourth footer no longer fits on page 1
        {"group-footer-opens-the-page", 100, 15, "Total do grupo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        LotReport lots(c.rows, 10);
        if (c.groupFooter > 0) {
            Group &group = lots.report.body.addGroup("ESPECIE");
            group.footer.height = c.groupFooter;
            group.footer.addLabel("gTotal", {0, 0, 40, 5}, "Total do grupo");
        }
        // The quoted prefix makes the total easy to find among the page's texts, and the plain 0
        // keeps thousands separators out, so that toInt() can read it.
        lots.report.pageFooter.addCalc("pQtde", {100, 4, 40, 4}, "QUANTIDADE", "\"Qtde: \"0");
        const auto doc = lots.report.generate();
        ASSERT_GE(doc->pageCount(), 2);
        // The title and the two column titles come first on a page, so index 3 is the first text
        // of the band that opened it.
        EXPECT_EQ(doc->pageTexts(1).value(3), c.page2First) << joined(*doc, 1).toStdString();
        int expected = 0;
        // The quantities run 10 to 14 and start over, 12 on average: 600 for 50 rows, 1200 for
        // 100.
        for (int i = 0; i < c.rows; ++i)
            expected += 10 + i % 5;
        int printed = 0;
        for (int page = 0; page < doc->pageCount(); ++page) {
            const QStringList totals = doc->pageTexts(page).filter(QRegularExpression("^Qtde: "));
            // One per page, the last page included; a missing or doubled total stops the test
            // here.
            ASSERT_EQ(totals.size(), 1) << "page " << page + 1 << ": " << joined(*doc, page).toStdString();
            printed += totals.first().mid(6).toInt();
        }
        EXPECT_EQ(printed, expected);
    }
}

// A group header that does not fit at the foot of a page prints once at the top of the next,
// not once as the repeated header and again as the group's own.
TEST_F(ReportEngineTest, RepeatedGroupHeaderIsNotDoubledWhenTheGroupStartsANewPage)
{
    // Species alternate from group to group, so the odd thirteenth is BOI again, which gives the
    // three BOI lines expected on page 2.
    LotReport lots(39, 3);                                  // thirteen groups of three lines
    Group &group = lots.report.body.addGroup("ESPECIE");
    // Puts both ways of printing a header into play at the top of page 2: the repeat for a new
    // page and the group's own start.
    group.reprintHeaderOnNewPage = true;
    group.header.height = 6;
    group.header.addLabel("gTitulo", {60, 0, 40, 5}, "Grupo");
    const auto doc = lots.report.generate();
    // twelve groups of 6 + 15 mm fill 252 of the page's 253 mm; the thirteenth header no longer fits
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(doc->pageTexts(0).count("Grupo"), 12);
    EXPECT_EQ(doc->pageTexts(1).count("Grupo"), 1) << joined(*doc, 1).toStdString();
    EXPECT_EQ(doc->pageTexts(1).count("BOI"), 3);
}

TEST_F(ReportEngineTest, StretchingMemoPushesTheNextLineDown)
{
    TableRowSource rows;
    rows.addColumn("CHAVE");
    rows.addColumn("DESCRICAO_ERRO", db::FieldKind::Memo);
    const QString longText = QString("conta contábil sem centro de custo ").repeated(8).trimmed();
    rows.addRow({"A", longText});
    rows.addRow({"B", "curta"});
    Report report;
    report.body.source = &rows;
    report.body.detail.height = 5;
    report.body.detail.addData("dChave", {0, 0, 20, 5}, "CHAVE");
    auto *memo = report.body.detail.addData("dDescricao", {30, 0, 60, 5}, "DESCRICAO_ERRO");
    // Stretching lets the box grow past its 5 mm, and wrapping breaks the text at its 60 mm width.
    memo->stretch = true;
    memo->wordWrap = true;
    const auto doc = report.generate();
    const QStringList texts = doc->pageTexts(0);
    // This report has no headers, so the texts are "A", the memo's lines, "B", "curta". Whatever
    // lies between "A" and "B" is the memo.
    ASSERT_GT(texts.size(), 5);
    // every word of the memo is printed, on several lines
    QStringList memoLines = texts.mid(1, texts.indexOf("B") - 1);
    EXPECT_GT(memoLines.size(), 3);
    // Lines break at blanks, so joining them with one blank gives back the whole text if no word
    // was lost.
    EXPECT_EQ(memoLines.join(' '), longText);
    const Primitive *p = doc->pageBegin(0);
    float yA = 0, yB = 0, yLastMemo = 0;
    for (int i = 0; i < doc->pagePrimitiveCount(0); ++i) {
        if (p[i].text == "A") yA = p[i].y;
        if (p[i].text == "B") yB = p[i].y;
        // Picks the memo's lines by their column, with 1 mm of tolerance, and leaves out the short
        // text of row B, which stands in the same column.
        if (p[i].x >= 30 - 1 && p[i].text != "curta") yLastMemo = std::max(yLastMemo, p[i].y);
    }
    EXPECT_GT(yB, yLastMemo);
    // Without stretching B would lie 5 mm below A.
    EXPECT_GT(yB - yA, 10.f);
}

TEST_F(ReportEngineTest, SubReportPrintsItsRowsBelowItsBandAndSkipsWhenEmpty)
{
    LotReport lots(3);
    TableRowSource advances;
    advances.addColumn("FAVORECIDO");
    advances.addColumn("VALOR", db::FieldKind::Decimal, "#,##0.00");
    advances.addRow({"Banco A", QVariant::fromValue(db::Decimal(50000, 2))});
    advances.addRow({"Banco B", QVariant::fromValue(db::Decimal(25050, 2))});
    // Height 0 because the sub-report takes its room from the rows it prints.
    auto *sub = lots.report.body.summary.add<SubReport>("srAdiantamentos", {10, 0, 180, 0});
    sub->body().source = &advances;
    sub->body().title.height = 5;
    sub->body().title.addLabel("lAdto", {0, 0, 60, 5}, "Adiantamentos", HAlign::Left, true);
    sub->body().detail.height = 5;
    sub->body().detail.addData("dFav", {0, 0, 60, 5}, "FAVORECIDO");
    sub->body().detail.addData("dValor", {60, 0, 30, 5}, "VALOR", {}, HAlign::Right);
    sub->body().summary.height = 5;
    sub->body().summary.addLabel("lTotAdto", {0, 0, 60, 5}, "Total Adiantamento");
    sub->body().summary.addCalc("cTotAdto", {60, 0, 30, 5}, "VALOR");
    auto doc = lots.report.generate();
    // The band's own texts come first, then the whole sub-report with its own title, rows and
    // summary. Its total covers its own rows, 500.00 + 250.50, while the outer one still sums the
    // three lots.
    EXPECT_TRUE(joined(*doc, 0).contains("Totais|3.703,71|Adiantamentos|Banco A|500,00|Banco B|250,50|Total Adiantamento|750,50"))
        << joined(*doc, 0).toStdString();

    // The sub-report points to this source, so the next generate() sees it empty. Title and
    // summary are then left out as well, unlike in the main report, which prints them without
    // rows.
    advances.clear();
    doc = lots.report.generate();
    EXPECT_FALSE(joined(*doc, 0).contains("Adiantamentos"));
}

TEST_F(ReportEngineTest, HiddenSectionLetsTheSectionsBelowMoveUp)
{
    LotReport lots(1);
    // Both sections are placed at y 0, so their final position comes from stacking them in the
    // order they were added. They have no source, and their title band still prints.
    auto section = [&](const QString &name, const QString &text) {
        auto *sub = lots.report.body.summary.add<SubReport>(name, {0, 0, 190, 0});
        sub->body().title.height = 12;
        sub->body().title.addLabel(name + "Label", {0, 0, 80, 5}, text);
        return sub;
    };
    SubReport *bonus = section("rgBonus", "Bônus Fidelidade");
    section("rgTotal", "Total Geral");
    // Gives -1 for a text that is not on the page, so a negative result below means not printed.
    auto topOf = [](const Document &doc, const QString &text) {
        const Primitive *p = doc.pageBegin(0);
        for (int i = 0; i < doc.pagePrimitiveCount(0); ++i)
            if (p[i].text == text)
                return p[i].y;
        return -1.f;
    };
    auto doc = lots.report.generate();
    const float shown = topOf(*doc, "Total Geral");
    EXPECT_GT(topOf(*doc, "Bônus Fidelidade"), 0);
    bonus->visible = false;
    doc = lots.report.generate();
    EXPECT_LT(topOf(*doc, "Bônus Fidelidade"), 0);
    // The section moves up by exactly the 12 mm of the hidden one, leaving no gap.
    EXPECT_NEAR(shown - topOf(*doc, "Total Geral"), 12, 1e-3);
}

TEST_F(ReportEngineTest, HandlersSetTextsAndHideBandsBeforeTheyPrint)
{
    LotReport lots(2);
    int starts = 0;
    // Runs once per generate(), before the first band is laid out, so the new title is already on
    // page 1.
    lots.report.beforePrint = [&] {
        ++starts;
        lots.report.findAs<Label>("Titulo")->text = "Acerto";
    };
    // The band hides itself in its own handler, so its visibility has to be read after the handler
    // has run.
    lots.report.body.summary.beforePrint = [&] { lots.report.body.summary.visible = false; };
    const auto doc = lots.report.generate();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(doc->pageTexts(0).first(), "Acerto");
    EXPECT_FALSE(doc->pageTexts(0).contains("Totais"));
}

TEST_F(ReportEngineTest, TextsLongerThanTheirBoxAreCut)
{
    TableRowSource rows;
    rows.addColumn("NOME");
    rows.addRow({"Pecuarista com um nome muito comprido para a coluna"});
    Report report;
    report.body.source = &rows;
    report.body.detail.height = 5;
    report.body.detail.addData("dNome", {0, 0, 20, 5}, "NOME");
    const auto doc = report.generate();
    const QString shown = doc->pageTexts(0).value(0);
    EXPECT_FALSE(shown.isEmpty());
    // What is shown must be a plain beginning of the name: no ellipsis, nothing dropped from the
    // middle. The full name has 51 characters and the box is 20 mm wide.
    EXPECT_TRUE(QString("Pecuarista com um nome muito comprido para a coluna").startsWith(shown));
    EXPECT_LT(shown.size(), 20);
}

TEST_F(ReportEngineTest, MissingColumnIsReportedWithItsName)
{
    LotReport lots(1);
    // Adding a field for an unknown column is accepted; the error comes when the report is
    // generated.
    lots.report.body.detail.addData("dFalta", {150, 0, 20, 5}, "NAO_EXISTE");
    try {
        lots.report.generate();
        FAIL() << "no error";
    } catch (const report::Error &e) {
        EXPECT_TRUE(e.message().contains("NAO_EXISTE"));
    }
}

TEST_F(ReportEngineTest, LongReportsReportProgressUpToTheLastRow)
{
    LotReport lots(1000);
    std::vector<int> seen;
    lots.report.progress = [&](int done, int total) {
        EXPECT_EQ(total, 1000);
        seen.push_back(done);
    };
    lots.report.generate();
    // Guards back(), which needs at least one call to have been made.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1000);
    // Calls need not come for every row and may repeat a count, but the count must not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(ReportEngineTest, LandscapePagesAreWiderThanTall)
{
    Report report;
    report.orientation = QPageLayout::Landscape;
    // A4 on its side is 297 mm wide; two margins of 10 mm leave 277 for the bands.
    EXPECT_NEAR(report.pageSize().width(), 297, 0.5);
    EXPECT_NEAR(report.bandWidth(), 277, 0.5);
    // A report without source or bands still gives one page, so there is a document whose size can
    // be checked.
    const auto doc = report.generate();
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_GT(doc->pageSize.width(), doc->pageSize.height());
}

} // namespace
