/*
 * Checks how a listing is built from a row source, a list of columns and a grid kind. The fixture
 * fills three rows and a listing, CriaRelatorio places titles and data texts in the bands, and the
 * tests read those bands back. Positions are compared in millimetres after scaling grid units with
 * listingMmPerUnit. Where the printed result matters, the listing also goes through generate or
 * exportPdf, which must come after CriaRelatorio, and the resulting text is examined. Further
 * tests compare the older and newer forms and call the static helpers for alignment and column
 * conversion directly.
 */
#include "forms/reports/TF_Listagem.h"
#include "forms/reports/TF_Listagem5.h"
#include "platform/db/DataSource.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/GridColumn.h"
#include "support/QtApp.h"
#include "../../platform/report/ReportTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = ListingBuilder::GridKind;

class ListingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        rows.addColumn("NOME");
        rows.addColumn("QUANTIDADE", db::FieldKind::Integer);
        rows.addColumn("VALOR", db::FieldKind::Decimal, "#,##0.00");
        rows.addColumn("DATA", db::FieldKind::DateTime);
        // The decimal is an unscaled integer plus a scale of 2, so row 3 holds 450075, that is
        // 4500.75. The dates run from 5 to 7 March.
        for (int i = 0; i < 3; ++i)
            rows.addRow({QString("Fornecedor %1").arg(i + 1), qint64(i + 1), QVariant::fromValue(db::Decimal(150025 * (i + 1), 2)),
                         QDateTime(QDate(2026, 3, 5 + i), QTime(0, 0))});
        // Counts its calls so that a test can tell a cached logo from one that is loaded again. It
        // draws the image in memory, so no test here depends on a picture from elsewhere.
        listing.logoLoader = [this] {
            ++logoLoads;
            QImage logo(40, 20, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            return logo;
        };
        // A fixed print time makes the footer text predictable; tests expect it as 05/03/2026
        // 10:00:00.
        listing.printTime = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
        listing.lblTitulo->text = "Fornecedores";
    }

    // Lets a test write its columns as short tuples of title, field name, width in grid units and
    // visibility. Alignments keep the defaults of ListingColumn.
    QList<ListingColumn> columns(std::initializer_list<std::tuple<const char *, const char *, int, bool>> list)
    {
        QList<ListingColumn> out;
        for (const auto &[title, field, width, visible] : list) {
            ListingColumn c;
            c.title = title;
            c.fieldName = field;
            c.width = width;
            c.visible = visible;
            out << c;
        }
        return out;
    }
    // Reads the title band in element order, which is the order the columns were placed in. The
    // cast is unchecked, so it holds only while that band contains nothing but labels.
    QStringList titles() const
    {
        QStringList out;
        for (const auto &e : listing.bndTitulosColunas.elements())
            out << static_cast<const report::Label &>(*e).text;
        return out;
    }

    // Declared before the listing, which is handed a pointer to it; members are destroyed in
    // reverse order, so the rows outlive the listing.
    report::TableRowSource rows;
    TF_Listagem5 listing;
    int logoLoads = 0;
    // Receives the exported PDFs and deletes them with the fixture.
    QTemporaryDir dir;
};

TEST_F(ListingTest, ColumnsSitSideBySideTenUnitsApart)
{
    listing.CriaRelatorio(&rows, columns({{"Nome", "NOME", 200, true}, {"Qtde", "QUANTIDADE", 60, true}}), Kind::DBGrid);
    const auto &labels = listing.bndTitulosColunas.elements();
    const auto &texts = listing.bndDetalhe.elements();
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    // The first column starts at unit 1. The second starts at 1 + 200 + 10 = 211, the 10 being the
    // gap between columns.
    EXPECT_NEAR(labels[0]->rect.left(), 1 * listingMmPerUnit, 1e-9);
    EXPECT_NEAR(labels[0]->rect.width(), 200 * listingMmPerUnit, 1e-9);
    EXPECT_NEAR(labels[1]->rect.left(), 211 * listingMmPerUnit, 1e-9);
    // Exact equality is meant here: a data text must share the very left edge of its title, not
    // one calculated separately.
    EXPECT_EQ(texts[1]->rect.left(), labels[1]->rect.left());
    EXPECT_TRUE(labels[0]->font.bold);
    EXPECT_EQ(listing.orientation, QPageLayout::Portrait);
}

// One expectation for dataAlignment: the same field type can align differently depending on the
// grid kind, so both are part of the case.
struct AlignCase
{
    const char *tag;
    Kind grid;
    db::FieldKind field;
    report::HAlign expected;
};

// For DBGrid, numbers go right and text and dates left. The two view kinds put text and dates
// right as well, while a memo in a TableView stays left.
const AlignCase alignCases[] = {
    {"grid-number-right", Kind::DBGrid, db::FieldKind::Decimal, report::HAlign::Right},
    {"grid-integer-right", Kind::DBGrid, db::FieldKind::Integer, report::HAlign::Right},
    {"grid-text-left", Kind::DBGrid, db::FieldKind::String, report::HAlign::Left},
    {"grid-datetime-left", Kind::DBGrid, db::FieldKind::DateTime, report::HAlign::Left},
    {"view-text-right", Kind::TableView, db::FieldKind::String, report::HAlign::Right},
    {"view-datetime-right", Kind::TableView, db::FieldKind::DateTime, report::HAlign::Right},
    {"banded-text-right", Kind::BandedTableView, db::FieldKind::String, report::HAlign::Right},
    {"view-memo-left", Kind::TableView, db::FieldKind::Memo, report::HAlign::Left},
};

TEST_F(ListingTest, AlignmentFollowsTheFieldTypeInTheNewerListing)
{
    // One column serves for all the cases. It asks for right alignment, so each expected Left also
    // proves that the request was not followed.
    ListingColumn column;
    column.alignment = Qt::AlignRight;   // ignored by the newer listing
    for (const auto &c : alignCases)
        EXPECT_EQ(ListingBuilder::dataAlignment(c.field, column, c.grid), c.expected) << c.tag;
    // the older listing takes the grid's own alignments
    column.titleAlignment = Qt::AlignHCenter;
    // The field types are chosen against the result: a string would go left by its type, and a
    // decimal title would hardly be centred by it, so both values must come from the column.
    EXPECT_EQ(ListingBuilder::dataAlignment(db::FieldKind::String, column, Kind::OlderDBGrid), report::HAlign::Right);
    EXPECT_EQ(ListingBuilder::titleAlignment(db::FieldKind::Decimal, column, Kind::OlderDBGrid), report::HAlign::Center);
}

TEST_F(ListingTest, HiddenColumnsAreListedByTheNewerListingOnly)
{
    // The hidden column sits in the middle, so leaving it out shows up as a missing title between
    // two others.
    const auto list = columns({{"Nome", "NOME", 100, true}, {"Qtde", "QUANTIDADE", 60, false}, {"Valor", "VALOR", 80, true}});
    listing.CriaRelatorio(&rows, list, Kind::DBGrid);
    EXPECT_EQ(titles(), QStringList({"Nome", "Qtde", "Valor"}));

    TF_Listagem older;
    older.CriaRelatorio(&rows, list, Kind::OlderDBGrid);
    QStringList olderTitles;
    for (const auto &e : older.bndTitulosColunas.elements())
        olderTitles << static_cast<const report::Label &>(*e).text;
    EXPECT_EQ(olderTitles, QStringList({"Nome", "Valor"}));

    // The grid kind matters as well as the form: with BandedTableView the newer listing leaves the
    // hidden column out too, and two titles remain.
    TF_Listagem5 banded;
    banded.CriaRelatorio(&rows, list, Kind::BandedTableView);
    EXPECT_EQ(banded.bndTitulosColunas.elements().size(), 2u);
}

TEST_F(ListingTest, WideGridTurnsLandscapeOnceMovesFooterAndDropsWhatStillDoesNotFit)
{
    // Both positions are read before CriaRelatorio, since building the listing is what moves the
    // footer.
    const double dateLeft = listing.sysEmissao->rect.left();
    const double systemLeft = listing.lblSistema->rect.left();
    // 1 + 500 + 10 + 400 passes a portrait page (718 units); 921 + 700 passes a landscape one
    // (1047 units); the narrow last column still fits after the wide one was left out
    listing.CriaRelatorio(&rows,
                          columns({{"Nome", "NOME", 500, true},
                                   {"Qtde", "QUANTIDADE", 400, true},
                                   {"Valor", "VALOR", 700, true},
                                   {"Data", "DATA", 100, true}}),
                          Kind::DBGrid);
    EXPECT_EQ(listing.orientation, QPageLayout::Landscape);
    // The shift is the gain in width in whole units, from about 718 to about 1047. Date and page
    // number move by it once, although more than one column passes the portrait edge.
    EXPECT_NEAR(listing.sysEmissao->rect.left() - dateLeft, 328 * listingMmPerUnit, 1e-9);
    EXPECT_NEAR(listing.lblPagina->rect.left() - (160), 328 * listingMmPerUnit, 1e-9);
    EXPECT_EQ(listing.lblSistema->rect.left(), systemLeft);
    // Valor would start at 921 and end at 1621, so it is dropped without using up its place. Data
    // then starts at 921 and ends at 1021, inside the landscape page.
    EXPECT_EQ(titles(), QStringList({"Nome", "Qtde", "Data"}));
    for (const auto &e : listing.bndDetalhe.elements())
        EXPECT_LE(e->rect.right(), listing.bandWidth() + 1e-9);

    // Exporting proves that the orientation reaches the real page size and that the dropped column
    // leaves no trace in the text.
    const QString file = dir.filePath("largo.pdf");
    report::exportPdf(listing, file);
    const QSizeF size = reporttest::pdfPageSize(file);
    EXPECT_GT(size.width(), size.height());
    const QString text = reporttest::pdfText(file);
    EXPECT_TRUE(text.contains("Fornecedores"));
    EXPECT_TRUE(text.contains("Fornecedor 3"));
    EXPECT_FALSE(text.contains("Valor"));
    // Caption and value are separate elements, so the amount of white space between them in the
    // extracted text is not fixed.
    EXPECT_TRUE(text.contains(QRegularExpression("Emissão:\\s+05/03/2026 10:00:00")));
    EXPECT_TRUE(text.contains(QRegularExpression("Página:\\s+1")));
}

// The page's width is 718.1 units upright and 1046.9 lying; a column starting at 1 ends at 1 + its width.
TEST_F(ListingTest, AColumnTurnsThePageOnlyOnceItEndsPastTheBand)
{
    // The ends are 718, 719, 1046 and 1047 units. Only the second and fourth pass a limit, 718.1
    // and 1046.9. In the last case the page has already turned when the column is found too wide,
    // so it stays landscape with an empty detail band.
    const struct { const char *tag; int width; QPageLayout::Orientation orientation; bool listed; } cases[] = {
        {"ends-inside-the-portrait-band", 717, QPageLayout::Portrait, true},
        {"ends-past-the-portrait-band", 718, QPageLayout::Landscape, true},
        {"ends-inside-the-landscape-band", 1045, QPageLayout::Landscape, true},
        {"ends-past-the-landscape-band", 1046, QPageLayout::Landscape, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case needs its own listing, because a page already turned by an earlier case would
        // hide whether this width turns it.
        TF_Listagem5 fresh;
        fresh.CriaRelatorio(&rows, columns({{"Nome", "NOME", c.width, true}}), Kind::DBGrid);
        EXPECT_EQ(fresh.orientation, c.orientation);
        EXPECT_EQ(fresh.bndDetalhe.elements().size(), c.listed ? 1u : 0u);
    }
}

TEST_F(ListingTest, ListingOfNumbersPrintsThemInBrazilianStyle)
{
    listing.CriaRelatorio(&rows, columns({{"Nome", "NOME", 150, true}, {"Valor", "VALOR", 100, true}}), Kind::DBGrid);
    const QString file = dir.filePath("valores.pdf");
    report::exportPdf(listing, file);
    const QString text = reporttest::pdfText(file);
    // Row 3 holds 4500.75, printed with a point for thousands and a comma for decimals although
    // the column's format is written as #,##0.00.
    EXPECT_TRUE(text.contains(QRegularExpression("Fornecedor 3\\s+4\\.500,75"))) << text.toStdString();
    EXPECT_EQ(reporttest::pdfPages(file), 1);
}

TEST_F(ListingTest, WithoutDataTheListingHasTitleAndFooterOnly)
{
    // The cast gives the null pointer the row source type that the call has to resolve to. A null
    // source leaves out the columns altogether, so even the titles are missing.
    listing.CriaRelatorio(static_cast<report::RowSource *>(nullptr), columns({{"Nome", "NOME", 100, true}}), Kind::DBGrid);
    EXPECT_TRUE(listing.bndTitulosColunas.elements().empty());
    // A page must still come out without rows; its texts are listed in the order title, then
    // footer.
    const auto doc = listing.generate();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->pageTexts(0), QStringList({"Fornecedores", " KELMO - Sistemas Corporativos", "Emissão:",
                                              "05/03/2026 10:00:00", "Página:", "1"}));
}

TEST_F(ListingTest, LogoIsLoadedOncePerListingAndAFailingLoadIsIgnored)
{
    listing.CriaRelatorio(&rows, columns({{"Nome", "NOME", 100, true}}), Kind::DBGrid);
    listing.generate();
    listing.generate();
    // Building once and generating twice must still load the logo a single time, so the image has
    // to be kept between runs.
    EXPECT_EQ(logoLoads, 1);
    EXPECT_FALSE(listing.imgLogotipo->image.isNull());

    TF_Listagem5 failing;
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void, which does not fit a loader that yields an image.
    failing.logoLoader = []() -> QImage { throw std::runtime_error("sem conexão"); };
    failing.CriaRelatorio(&rows, columns({{"Nome", "NOME", 100, true}}), Kind::DBGrid);
    // The exception must not escape from CriaRelatorio or generate: the page is produced and the
    // image just stays null.
    EXPECT_EQ(failing.generate()->pageCount(), 1);
    EXPECT_TRUE(failing.imgLogotipo->image.isNull());
}

TEST_F(ListingTest, OlderFormHasNoLeadingBlankInItsSystemName)
{
    TF_Listagem older;
    // The two forms differ in this text by one leading blank, so the strings cannot be shared
    // between them.
    EXPECT_EQ(older.lblSistema->text, "KELMO - Sistemas Corporativos");
    EXPECT_EQ(listing.lblSistema->text, " KELMO - Sistemas Corporativos");
    EXPECT_FALSE(older.linCabecalho->visible);
    EXPECT_FALSE(older.linRodape->visible);
}

TEST_F(ListingTest, GridColumnsBecomeListingColumns)
{
    widgets::GridColumn shown;
    shown.fieldName = "NOME";
    shown.caption = "Nome do Fornecedor";
    shown.width = 120;
    // This column gets no caption, so its title has to fall back to the field name, VALOR. It is
    // also kept in the list with its visibility, leaving the choice to CriaRelatorio.
    widgets::GridColumn hidden;
    hidden.fieldName = "VALOR";
    hidden.visible = false;
    hidden.alignment = Qt::AlignRight;
    const QList<ListingColumn> list = TF_Listagem5::listingColumns({shown, hidden}, nullptr);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].title, "Nome do Fornecedor");
    EXPECT_EQ(list[0].width, 120);
    EXPECT_EQ(list[1].title, "VALOR");
    EXPECT_FALSE(list[1].visible);
    // Tested as a flag, since an alignment value may carry a vertical part as well.
    EXPECT_TRUE(list[1].alignment & Qt::AlignRight);
}

} // namespace
