/*
 * Builds small reports and hand-placed pages, sends them through the PDF writer, the printer and
 * the on-screen viewer, and checks what comes out. buildBalance fills a report whose totals and
 * texts can be worked out by hand, while blankA4 gives an empty page on which a test places
 * primitives at known millimetres. Produced files are read back with poppler's tools as text, page
 * size or pixels, so a check sees the finished file and not the writer's own state. A report keeps
 * only the address of its rows, so the rows must live until its pages are generated.
 */
#include "ReportTestSupport.h"

#include "platform/report/Document.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Dialogs.h"
#include "support/QtApp.h"

#include <QApplication>
#include <QPrinter>
#include <QProgressDialog>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A document of one empty A4 page, for placing primitives by hand.
Document blankA4()
{
    Document document;
    // Sizes and positions in these tests are in millimetres; the readers of PDF files answer in
    // points or pixels, so checks convert.
    document.pageSize = QSizeF(210, 297);
    document.newPage();
    return document;
}

class ReportPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt's fonts, images and widgets need an application object, so this comes before the test
        // body touches any of them. A failed assertion in SetUp makes googletest skip the body.
        ensureQtApp();
        ASSERT_TRUE(m_dir.isValid());
    }
    // The dialogs object is shared between tests, and a modal handler may capture a test's locals
    // by reference, so it must not stay installed after the test ends.
    void TearDown() override { ui::dialogs().reset(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The balance report's shape: a day per group with its amounts, lines under it, totals.
    void buildBalance(Report &report, TableRowSource &rows, int days)
    {
        // Each addRow call gives its values in the order in which these columns are added.
        rows.addColumn("DATA_ALCADA");
        rows.addColumn("ORDEM");
        rows.addColumn("PARCELA", db::FieldKind::Decimal, "#,##0.00");
        // Three lines per day, with amounts starting again at 1000.00 each day: 1000.00, 1000.01
        // and 1000.02, together 3000.03. Order numbers run on across days, so day 0 has OC 100 to
        // 102 and day 1 has OC 103 to 105.
        for (int d = 0; d < days; ++d)
            for (int i = 0; i < 3; ++i)
                rows.addRow({QString("%1/03/2026").arg(d + 1, 2, 10, QChar('0')), QString("OC %1").arg(100 + d * 3 + i),
                             QVariant::fromValue(db::Decimal(100000 + i, 2))});
        report.printTime = QDateTime(QDate(2026, 3, 5), QTime(9, 15));
        // Only the address is kept, so the caller's rows have to outlive every generation or
        // export of this report.
        report.body.source = &rows;
        report.pageHeader.height = 12;
        report.pageHeader.addLabel("lTitulo", {0, 0, 190, 6}, "Relatório de Caixa Disponível (Analitico)", HAlign::Center,
                                   true)->font.pointSize = 12;
        report.pageHeader.addLabel("lCodigo", {160, 6, 30, 5}, "ABT05", HAlign::Right);
        // A new group starts when DATA_ALCADA changes from one row to the next. Rows are added day
        // by day, so each day makes a single group.
        Group &day = report.body.addGroup("DATA_ALCADA");
        day.header.height = 6;
        day.header.addData("dData", {0, 0, 40, 5}, "DATA_ALCADA")->font.bold = true;
        report.body.detail.height = 5;
        report.body.detail.addData("dOrdem", {10, 0, 40, 5}, "ORDEM");
        report.body.detail.addData("dParcela", {100, 0, 40, 5}, "PARCELA", {}, HAlign::Right);
        report.body.summary.height = 6;
        report.body.summary.addLabel("lTotal", {0, 0, 40, 5}, "TOTAL", HAlign::Left, true);
        // Sums PARCELA over all rows for the summary; for 30 days that is 30 × 3000.03 = 90000.90.
        report.body.summary.addCalc("cTotal", {100, 0, 40, 5}, "PARCELA");
        report.pageFooter.height = 6;
        report.pageFooter.addLabel("lRodape", {0, 0, 60, 5}, "KORVANTA Software");
        // %1 takes the page's number and %2 the count of the whole document, which is known only
        // once all pages are laid out.
        report.pageFooter.addSystem("sPag", {150, 0, 40, 5}, SystemText::Variable::PageOfPages, "Pag.: %1/%2", HAlign::Right);
    }

    // googletest makes a new fixture for every test, so each has its own folder, removed with its
    // files at the end; the same file name in two tests does not clash.
    QTemporaryDir m_dir;
};

TEST_F(ReportPdfTest, PdfHoldsTitleTotalsAndEveryPage)
{
    Report report;
    TableRowSource rows;
    // The bands alone take 30 × 6 + 90 × 5 + 6 = 636 mm, more than two A4 heights (594 mm) even
    // before page headers, footers and margins.
    buildBalance(report, rows, 30);   // 30 day headers + 90 lines: three pages
    const QString file = path("balanco.pdf");
    exportPdf(report, file);
    const int pages = reporttest::pdfPages(file);
    EXPECT_EQ(pages, 3);
    const QString text = reporttest::pdfText(file);
    // The title stands in the page header, so it must occur exactly once for each page.
    EXPECT_EQ(text.count("Relatório de Caixa Disponível (Analitico)"), pages);
    EXPECT_TRUE(text.contains("Pag.: 3/3"));
    EXPECT_TRUE(text.contains(QRegularExpression("TOTAL\\s+90\\.000,90")));   // 30 × (1000 + 1000.01 + 1000.02)
    // The mask #,##0.00 comes out with Brazilian separators: 1000.00 reads 1.000,00. The pattern
    // allows any run of blanks because pdftotext decides how wide the gap between columns becomes.
    EXPECT_TRUE(text.contains(QRegularExpression("OC 100\\s+1\\.000,00")));
    const QSizeF size = reporttest::pdfPageSize(file);
    // A4 in points: 210 / 25.4 × 72 = 595.3 and 297 / 25.4 × 72 = 841.9.
    EXPECT_NEAR(size.width(), 595.3, 1.0);
    EXPECT_NEAR(size.height(), 841.9, 1.0);
}

// Written to a file already open (as the private folder hands them out), the device stays open
// for reading back and holds the same pages as the export to a named file.
TEST_F(ReportPdfTest, PdfToAnOpenDeviceMatchesTheNamedFileAndLeavesItOpen)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 30);
    exportPdf(report, path("nome.pdf"));
    QFile aberto(path("aberto.pdf"));
    // Read access is needed as well, since the test reads the PDF back through this same device.
    ASSERT_TRUE(aberto.open(QIODevice::ReadWrite));
    exportPdf(report, aberto);
    ASSERT_TRUE(aberto.isOpen());
    // pdfinfo and pdftotext open the file by its name and see only what has left QFile's buffer.
    ASSERT_TRUE(aberto.flush());
    // Writing leaves the position after the last byte, so reading has to go back to the start to
    // find the %PDF signature.
    ASSERT_TRUE(aberto.seek(0));
    EXPECT_TRUE(aberto.readAll().startsWith("%PDF"));
    EXPECT_EQ(reporttest::pdfPages(aberto.fileName()), 3);
    EXPECT_EQ(reporttest::pdfText(aberto.fileName()), reporttest::pdfText(path("nome.pdf")));
}

// The PDF places each text where the layout measured it and reads back as written, whether its
// characters go out as glyph runs (Latin-1 in the report's font), through drawText (a character
// beyond Latin-1, an underlined font) or both on one line.
TEST_F(ReportPdfTest, PdfTextsStartAndEndWhereTheLayoutMeasuredThem)
{
    // x is the left edge of the text in millimetres; the baselines are given out by the loop
    // below.
    struct TextCase { const char *tag; QString text; bool bold; bool underline; double x; };
    const TextCase cases[] = {
        {"latin1-run", QStringLiteral("Pecuarista: 9500123 - JOSÉ DA SILVA"), false, false, 10},
        {"bold-amount", QStringLiteral("1.234.567,89"), true, false, 120},
        {"beyond-latin1", QStringLiteral("Peso→Líquido"), false, false, 10},
        {"underlined", QStringLiteral("Emissão"), false, true, 120},
    };
    Document document = blankA4();
    TextMeasure measure;
    double baseline = 20;
    for (const TextCase &c : cases) {
        FontSpec font;
        font.bold = c.bold;
        font.underline = c.underline;
        Primitive p;
        p.font = quint16(document.fontIndex(font));
        // fontIndex may enter a new font in the document, so the measure is brought up to date
        // after it and before it is asked about that index.
        measure.sync(document);
        p.x = float(c.x);
        p.y = float(baseline);
        p.h = float(measure.ascent(p.font));
        p.text = c.text;
        document.add(p);
        // Baselines 10 mm apart (20, 30, 40, 50) keep each case on its own line, so the words come
        // back in the order of the cases.
        baseline += 10;
    }
    const QString file = path("medidas.pdf");
    writePdf(document, file);
    // pdftotext -bbox: one <word xMin= yMin= xMax= yMax=>text</word> per word, in points
    const QString boxes = reporttest::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // Captures the left edge, the right edge and the text of each word; the vertical edges are
    // matched but not kept, as only horizontal placement is compared.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QStringList words;
    std::vector<std::pair<double, double>> spans;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        words << m.captured(3);
        spans.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    constexpr double ptPerMm = 72 / 25.4;
    // Index of the current case's first word. The first case has six words (0 to 5), so the second
    // starts at 6.
    size_t w = 0;
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // pdftotext writes the words into markup and escapes them, so the expected text is escaped
        // the same way before it is split at blanks.
        const QStringList expected = c.text.toHtmlEscaped().split(' ');
        // Stops the test when words are missing, since the lines below index spans without
        // checking its size.
        ASSERT_LE(w + size_t(expected.size()), spans.size()) << boxes.toStdString();
        EXPECT_EQ(words.mid(qsizetype(w), expected.size()), expected);
        FontSpec font;
        font.bold = c.bold;
        font.underline = c.underline;
        // Relies on an equal FontSpec giving back the index it got in the first loop: the measure
        // is not synced again before width uses it.
        const int index = document.fontIndex(font);
        EXPECT_NEAR(spans[w].first, c.x * ptPerMm, 0.3);
        // The last word's right edge is compared with the measured width of the whole text, so an
        // error in any advance or blank adds up here. The tolerance of 0.3 pt is about 0.1 mm.
        EXPECT_NEAR(spans[w + size_t(expected.size()) - 1].second, (c.x + measure.width(index, c.text)) * ptPerMm, 0.3);
        w += size_t(expected.size());
    }
}

namespace {

// A page of every kind of primitive, each in its own strip 12 mm high, for comparing the PDF with
// the screen drawing strip by strip.
struct Piece
{
    const char *tag;
    Primitive::Kind kind;
    QString text;
    FontSpec font;
    // documentOf reads fill only for a box and picture only for a picture; other kinds leave both
    // at their defaults.
    QRgb fill = 0;
    QImage picture;
};

std::vector<Piece> allKinds()
{
    FontSpec bold12;
    bold12.bold = true;
    bold12.pointSize = 12;
    FontSpec underlined;
    underlined.underline = true;
    FontSpec italic;
    italic.italic = true;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage halfClear(40, 20, QImage::Format_ARGB32);
    halfClear.fill(Qt::transparent);
    // The right half, columns 20 to 39, becomes opaque blue and the left half stays transparent.
    // Drawn 16 mm wide from x = 10, the picture is clear from 10 to 18 mm and blue from 18 to 26
    // mm.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            halfClear.setPixel(x, y, qRgb(0, 0, 255));
    // The order fixes the strips: entry n stands in the strip starting at 10 + 12 × n mm. The
    // colour samples in PdfPagesShowWhatQtsPdfEngineShows use the positions 6, 8 and 9 of this
    // list, so an entry put before those moves them.
    return {
        {"accented-composites", Primitive::Kind::Text, QStringLiteral("ÂÊÎÔÛ ÃÕÑ ÄËÏÖÜ ÁÉÍÓÚ Ç àèìòù"), {}},
        {"bold-12pt", Primitive::Kind::Text, QStringLiteral("Relatório de Caixa Disponível 1.234.567,89"), bold12},
        {"italic", Primitive::Kind::Text, QStringLiteral("Observação do pecuarista"), italic},
        {"underlined", Primitive::Kind::Text, QStringLiteral("Emissão sublinhada"), underlined},
        {"beyond-latin1", Primitive::Kind::Text, QStringLiteral("Peso → Líquido ≥ 5 €"), {}},
        {"page-number-right", Primitive::Kind::PageText, QStringLiteral("Pag.: %1 / %2"), {}},
        {"grey-box", Primitive::Kind::Box, {}, {}, qRgb(160, 160, 160)},
        {"line", Primitive::Kind::Line, {}, {}},
        {"opaque-picture", Primitive::Kind::Picture, {}, {}, 0, red},
        {"picture-half-clear", Primitive::Kind::Picture, {}, {}, 0, halfClear},
    };
}

Document documentOf(const std::vector<Piece> &pieces)
{
    Document document = blankA4();
    TextMeasure measure;
    double top = 10;
    for (const Piece &piece : pieces) {
        Primitive p;
        p.kind = piece.kind;
        p.font = quint16(document.fontIndex(piece.font));
        measure.sync(document);
        p.x = 10;
        // Leaves 2 mm free at the top of the strip, so a piece's ink does not run into the strip
        // above.
        p.y = float(top + 2);
        p.text = piece.text;
        switch (piece.kind) {
        case Primitive::Kind::Text:                    // y is the baseline, h the ascent
            p.h = float(measure.ascent(p.font));
            p.y += p.h;
            break;
        case Primitive::Kind::PageText:
            // The text is aligned inside a box from 10 to 110 mm, so it has to end near 110 mm
            // whatever the width of the numbers.
            p.w = 100, p.h = 5, p.align = HAlign::Right;
            break;
        case Primitive::Kind::Box:
            p.w = 60, p.h = 8, p.pen = 0.5f, p.fill = piece.fill;
            break;
        case Primitive::Kind::Line:
            // The line runs level from 10 to 160 mm in the middle of its strip, 6 mm below the
            // top; its height stays unset.
            p.y += 4, p.w = 150, p.pen = 0.4f;
            break;
        case Primitive::Kind::Picture:
            p.w = 16, p.h = 8, p.picture = document.pictureIndex(piece.picture);
            break;
        }
        document.add(p);
        // The same 12 mm are used by inkOf and by the loop over the strips; all three have to
        // change together.
        top += 12;
    }
    return document;
}

// Ink of one strip of a page image: how many pixels are darker than the paper, where they
// start and end.
struct Ink
{
    int pixels = 0;
    // Both stay -1 when the strip has no ink.
    int left = -1, right = -1;
};

Ink inkOf(const QImage &page, double topMm, double dpi)
{
    const double k = dpi / 25.4;
    Ink ink;
    // Strips touch without sharing a row, because one ends at the same rounded value where the
    // next begins. At 100 dpi the strip from 10 mm covers rows 39 to 85 and the one from 22 mm
    // starts at row 86.
    for (int y = int(topMm * k); y < int((topMm + 12) * k) && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) {
                ++ink.pixels;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

// The first page of a PDF file as poppler draws it, beside the file as <file>.png.
QImage firstPage(const QString &pdf, double dpi)
{
    // With -singlefile, pdftoppm draws one page and adds just .png to the output name. That name
    // is the PDF's own path, so tipos.pdf gives tipos.pdf.png.
    reporttest::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf, pdf});
    return QImage(pdf + QStringLiteral(".png"));
}

} // namespace

// The PDF draws every kind of primitive as Qt's PDF engine draws it through the printer: the same
// ink in each strip, starting and ending at the same place (accents built from several glyphs,
// bold and italic faces, the underline, characters from another face, a right-aligned page
// number, boxes, lines and pictures, a picture's transparent part showing the paper).
TEST_F(ReportPdfTest, PdfPagesShowWhatQtsPdfEngineShows)
{
    const std::vector<Piece> pieces = allKinds();
    const Document document = documentOf(pieces);
    const QString file = path("tipos.pdf"), printed = path("impresso.pdf");
    writePdf(document, file);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printDocument(document, printer);
    constexpr double dpi = 100;
    const QImage pdf = firstPage(file, dpi), qt = firstPage(printed, dpi);
    ASSERT_FALSE(pdf.isNull());
    // Pixel positions can be compared only between images of equal size. This also catches a
    // missing image of the printed file, as a null image has size 0 × 0.
    ASSERT_EQ(pdf.size(), qt.size());
    double top = 10;
    for (const Piece &piece : pieces) {
        SCOPED_TRACE(piece.tag);
        const Ink drawn = inkOf(pdf, top, dpi), expected = inkOf(qt, top, dpi);
        // Without this, two empty strips would agree and pass.
        EXPECT_GT(expected.pixels, 20);
        // the same outlines give the same ink: an accent or a part of a glyph left out shows here
        EXPECT_NEAR(drawn.pixels, expected.pixels, expected.pixels * 0.07 + 10);
        // Two pixels at 100 dpi are about half a millimetre.
        EXPECT_NEAR(drawn.left, expected.left, 2);
        EXPECT_NEAR(drawn.right, expected.right, 2);
        top += 12;
    }
    const double k = dpi / 25.4;
    auto at = [&](double xMm, double yMm) { return QColor(pdf.pixel(int(xMm * k), int(yMm * k))); };
    // Samples the middle of the box: strip 6 starts at 82 mm, the box covers 84 to 92 mm, and 6 ×
    // 12 + 16 = 88. The pictures, also 8 mm high, are sampled at the same depth in strips 8 and 9.
    EXPECT_EQ(at(40, 6 * 12 + 16).red(), 160) << "grey box";
    const QColor red = at(18, 8 * 12 + 16), clear = at(13, 9 * 12 + 16), blue = at(23, 9 * 12 + 16);
    EXPECT_TRUE(red.red() > 240 && red.green() < 20 && red.blue() < 20) << red.name().toStdString();
    EXPECT_EQ(clear, QColor(Qt::white)) << clear.name().toStdString();
    EXPECT_TRUE(blue.blue() > 240 && blue.red() < 20 && blue.green() < 20) << blue.name().toStdString();
    const QString text = reporttest::pdfText(file);
    // Only plain texts are searched as given; a page text has its %1 and %2 replaced and is
    // checked by its result below.
    for (const Piece &piece : pieces)
        if (piece.kind == Primitive::Kind::Text)
            EXPECT_TRUE(text.contains(piece.text)) << piece.tag << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: 1 / 1")));
}

// Faces without TrueType outlines, styles a face has to have synthesized and translucent
// colours are drawn by Qt's PDF engine: their texts still read back and show ink.
TEST_F(ReportPdfTest, PdfOfFacesAndColoursQtMustDrawStillShowsThem)
{
    struct FaceCase { const char *tag; QString family; bool bold; QRgb color; };
    const FaceCase cases[] = {
        {"cff-outlines", QStringLiteral("Nimbus Sans"), false, qRgb(0, 0, 0)},
        {"synthesized-bold", QStringLiteral("Noto Mono"), true, qRgb(0, 0, 0)},
        {"translucent-colour", QStringLiteral("DejaVu Sans"), false, qRgba(0, 0, 0, 128)},
    };
    for (const FaceCase &c : cases) {
        SCOPED_TRACE(c.tag);
        Document document = blankA4();
        FontSpec font;
        font.family = c.family;
        font.bold = c.bold;
        font.pointSize = 14;
        Primitive p;
        p.font = quint16(document.fontIndex(font));
        p.color = c.color;
        p.x = 10;
        // The baseline at 20 mm puts 14 pt letters (about 5 mm) inside the strip from 10 to 22 mm
        // that inkOf examines below.
        p.y = 20;
        p.text = QStringLiteral("Pesagem de carcaças nº 12");
        document.add(p);
        const QString file = path(QString::fromLatin1(c.tag) + QStringLiteral(".pdf"));
        writePdf(document, file);
        EXPECT_TRUE(reporttest::pdfText(file).contains(p.text)) << reporttest::pdfText(file).toStdString();
        // At 72 dpi a pixel is one point. Black at half opacity gives a grey near 127 on white,
        // still under inkOf's limit of 200, so the translucent case counts as ink too.
        EXPECT_GT(inkOf(firstPage(file, 72), 10, 72).pixels, 100);
    }
}

// A PDF that cannot be written names its file, whether given by name or as an open device.
TEST_F(ReportPdfTest, UnwritablePdfNamesItsFile)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 1);
    // Generated once, outside the try blocks, so an error caught below comes from writing and not
    // from laying out the pages.
    const auto document = report.generate();
    const QString missingFolder = path("nao/existe.pdf");
    try {
        writePdf(*document, missingFolder);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo %1.").arg(missingFolder));
    }
    QFile readOnly(path("somente-leitura.pdf"));
    // Opening for writing creates the file; opening a missing file as ReadOnly would fail before
    // writePdf is reached.
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.close();
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    try {
        writePdf(*document, readOnly);
        ADD_FAILURE() << "written to a device open for reading";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo %1.").arg(readOnly.fileName()));
    }
}

TEST_F(ReportPdfTest, LandscapeReportGivesLandscapePdfPages)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 2);
    // Set before the export because the page size decides how the bands are laid out. Elements
    // keep the positions buildBalance gave them; only the page turns, so width and height in
    // points change places.
    report.orientation = QPageLayout::Landscape;
    const QString file = path("paisagem.pdf");
    exportPdf(report, file);
    const QSizeF size = reporttest::pdfPageSize(file);
    EXPECT_NEAR(size.width(), 841.9, 1.0);
    EXPECT_NEAR(size.height(), 595.3, 1.0);
}

TEST_F(ReportPdfTest, LetterPaperForTheLetterLayouts)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 1);
    report.paper = QPageSize::Letter;
    exportPdf(report, path("carta.pdf"));
    const QSizeF size = reporttest::pdfPageSize(path("carta.pdf"));
    // Letter is 8.5 × 11 inches, which at 72 points per inch makes 612 × 792.
    EXPECT_NEAR(size.width(), 612, 1.0);
    EXPECT_NEAR(size.height(), 792, 1.0);
}

TEST_F(ReportPdfTest, PrinterOutputKeepsTheChosenPageRange)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 30);
    const auto doc = report.generate();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("impresso.pdf"));
    // QPrinter needs both calls: the range mode and the bounds. Pages count from 1 and both ends
    // are included, so 2 to 3 gives two pages.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printDocument(*doc, printer);
    EXPECT_EQ(reporttest::pdfPages(path("impresso.pdf")), 2);
    const QString text = reporttest::pdfText(path("impresso.pdf"));
    // A page keeps its number and total from the whole document: the first sheet printed reads
    // 2/3, not 1/2.
    EXPECT_TRUE(text.contains("Pag.: 2/3"));
    EXPECT_FALSE(text.contains("Pag.: 1/3"));
}

TEST_F(ReportPdfTest, CancelledPrintDialogPrintsNothing)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 1);
    bool dialogShown = false;
    ui::dialogs().setModalHandler([&](QWidget *) { dialogShown = true; });   // left open: cancelled
    EXPECT_FALSE(printReport(report, nullptr, true));
    // A false result alone could also come from a path that never reached the dialog.
    EXPECT_TRUE(dialogShown);
}

TEST_F(ReportPdfTest, ViewerRendersPagesOffscreenAtItsZoom)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 30);
    // Declared after the report and the rows, so it is destroyed first; it is given the report by
    // address.
    Viewer viewer;
    viewer.resize(900, 700);
    viewer.setReport(&report);
    QStringList statuses;
    QObject::connect(&viewer, &Viewer::statusChanged, [&](const QString &s) { statuses << s; });
    viewer.generate();
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.status(), "Página 1 de 3");

    viewer.setZoomPercentage(100);
    const QImage page = viewer.pageImage();
    // The expected size follows the viewer's own resolution, which depends on the screen platform.
    // At 96 dpi an A4 page at 100 % is about 794 × 1123 pixels.
    const double dpi = viewer.logicalDpiX();
    EXPECT_NEAR(page.width(), 210 / 25.4 * dpi, 2);
    EXPECT_NEAR(page.height(), 297 / 25.4 * dpi, 2);
    // ink where the title stands, white paper below the footer margin
    int dark = 0;
    for (int x = 0; x < page.width(); ++x)
        for (int y = int(10 / 25.4 * dpi); y < int(16 / 25.4 * dpi); ++y)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
    EXPECT_EQ(page.pixel(page.width() / 2, page.height() - 3), qRgb(255, 255, 255));

    viewer.setZoomPercentage(50);
    EXPECT_NEAR(viewer.pageImage().width(), page.width() / 2.0, 2);
    viewer.setZoomMode(Viewer::ZoomMode::PageWidth);
    // In this mode the page fills the viewport less the dead space at its left and right; the
    // tolerance allows for rounding the zoom.
    EXPECT_NEAR(viewer.pageImage().width(), viewer.viewport()->width() - 2 * viewer.deadSpace, 8);

    viewer.lastPage();
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    EXPECT_EQ(viewer.status(), "Página 3 de 3");
    // A number beyond the last page leaves the viewer on page 3 of 3.
    viewer.gotoPage(99);
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.firstPage();
    EXPECT_EQ(viewer.absolutePageNo(), 1);
}

TEST_F(ReportPdfTest, LogoPictureAppearsInThePdf)
{
    Report report;
    TableRowSource rows;
    buildBalance(report, rows, 1);
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    report.pageHeader.add<ImageElement>("ppImage1", {0, 0, 30, 10})->image = logo;
    const auto doc = report.generate();
    const QImage page = renderPage(*doc, 0, 96);
    // With 10 mm margins, 25 mm across and 15 mm down is the centre of the 30 × 10 mm logo box,
    // well away from its edges.
    const QPoint inLogo(int(25 / 25.4 * 96), int(15 / 25.4 * 96));
    EXPECT_EQ(QColor(page.pixel(inLogo)).red(), 255);
    EXPECT_LT(QColor(page.pixel(inLogo)).green(), 30);
    exportPdf(report, path("logo.pdf"));
    // pdfimages lists the pixel width of each embedded picture, and the logo is 60 pixels wide, so
    // it was stored as an image at its own resolution.
    EXPECT_TRUE(reporttest::runTool("pdfimages", {"-list", path("logo.pdf")}).contains("60"));
}

TEST_F(ReportPdfTest, ThousandsOfRowsShowAProgressWindowWhileProduced)
{
    // Looks through all top-level widgets, since generate gives the test no handle on the window
    // it opens.
    auto visibleProgress = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                return true;
        return false;
    };
    // One count just below the threshold and one above it, so both outcomes are checked.
    for (int rowCount : {progressWindowThreshold - 1, progressWindowThreshold + 500}) {
        auto rows = reporttest::lotRows(rowCount);
        Report report;
        report.body.source = rows.get();
        report.body.detail.height = 5;
        report.body.detail.addData("dLote", {0, 0, 30, 5}, "LOTE");
        bool shownAtTheEnd = false;
        // The summary comes after the last row but still inside generate, so this hook sees
        // whether the window is open while pages are being produced.
        report.body.summary.beforePrint = [&] { shownAtTheEnd = visibleProgress(); };
        const auto doc = report.generate();
        EXPECT_EQ(shownAtTheEnd, rowCount >= progressWindowThreshold) << rowCount;
        EXPECT_FALSE(visibleProgress()) << "closed when the pages are done";
        // Rounds up at 55 rows of 5 mm (275 mm) per page: 110 rows give 2 pages, 111 give 3.
        EXPECT_EQ(doc->pageCount(), (rowCount + 54) / 55) << rowCount;
    }
}

} // namespace
