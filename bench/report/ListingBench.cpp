// A 2,000-page listing to PDF, against drawing the same texts at the same places with a plain
// QPainter into a QPdfWriter in the same run. Target: the listing takes at most 1.5 times the
// plain drawing.
//
//   bench_report_listing [pages]        (default 2000)

#include "common/BenchSupport.h"
#include "forms/reports/TF_Listagem5.h"
#include "platform/report/Document.h"
#include "platform/report/Format.h"
#include "platform/report/PdfWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// main multiplies the pages asked for by this, so the asked page count comes out only while the
// form still fits 48 lines on a page. The count printed is the one the document reports.
constexpr int rowsPerPage = 48;   // 5 mm lines between the default form's header and footer

// Every value is derived from the row's index, so two runs list the same data. For i = 1000 the
// order is 101000, the name "Pecuarista 3 da Silva" (1000 % 997), the date 270 days after 1
// January 2026 and the quantity 20 (10 + 1000 % 90).
std::unique_ptr<report::TableRowSource> makeRows(int rows)
{
    auto source = std::make_unique<report::TableRowSource>();
    source->addColumn("ID_ORDEM_COMPRA_GADO", db::FieldKind::Integer);
    source->addColumn("PECUARISTA");
    source->addColumn("DATA_ABATE", db::FieldKind::DateTime);
    source->addColumn("QUANTIDADE", db::FieldKind::Integer);
    source->addColumn("PESO_LIQUIDO", db::FieldKind::Decimal, "#,##0.00");
    source->addColumn("VALOR_TOTAL", db::FieldKind::Decimal, "#,##0.00");
    source->reserve(size_t(rows));
    const QDateTime day(QDate(2026, 1, 1), QTime(0, 0));
    // A row's values are matched to the columns by position, so their order has to stay that of
    // the addColumn calls above.
    for (int i = 0; i < rows; ++i)
        source->addRow({qint64(100000 + i), QStringLiteral("Pecuarista %1 da Silva").arg(i % 997),
                        day.addDays(i % 365), qint64(10 + i % 90), QVariant::fromValue(db::Decimal(1500000 + i * 37, 2)),
                        QVariant::fromValue(db::Decimal(98765432 + i * 101, 2))});
    return source;
}

QList<ListingColumn> listingColumns()
{
    // The field names have to be those makeRows gives its columns; a name changed in one place
    // must be changed in the other.
    const struct { const char *title, *field; int width; } defs[] = {
        {"Ordem", "ID_ORDEM_COMPRA_GADO", 60}, {"Pecuarista", "PECUARISTA", 200}, {"Abate", "DATA_ABATE", 80},
        {"Qtde.", "QUANTIDADE", 50}, {"Peso Líquido", "PESO_LIQUIDO", 100}, {"Valor Total", "VALOR_TOTAL", 110},
    };
    QList<ListingColumn> columns;
    for (const auto &d : defs) {
        ListingColumn c;
        // The titles hold accented letters, as in "Peso Líquido", and need decoding as UTF-8; the
        // field names are plain ASCII.
        c.title = QString::fromUtf8(d.title);
        c.fieldName = QString::fromLatin1(d.field);
        c.width = d.width;
        columns << c;
    }
    return columns;
}

// The same texts at the same places, drawn straight: what the listing's pages hold.
double plainDrawing(const report::Document &document, const QString &file)
{
    // The clock starts before the writer exists, so opening the file and building the fonts count
    // as part of the plain drawing.
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(file);
    writer.setResolution(720);
    // With no margins the painter's origin is the corner of the paper, from which the primitives'
    // positions are measured.
    writer.setPageLayout(QPageLayout(QPageSize(document.paper), document.orientation, QMarginsF(), QPageLayout::Millimeter));
    QPainter painter(&writer);
    // Dots per millimetre: 720 / 25.4 is about 28.35, so a text at x = 10 mm is drawn at about
    // 283.5.
    const double k = writer.resolution() / 25.4;
    std::vector<QFont> fonts;
    for (const auto &spec : document.fonts())
        fonts.push_back(report::toQFont(spec));
    // No font has index -1, so the first text sets its font; after that setFont runs only when the
    // index changes, also across pages.
    int current = -1;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer starts with its first page open; a call for page 0 too would leave a blank
        // sheet in front.
        if (page > 0)
            writer.newPage();
        const report::Primitive *p = document.pageBegin(page);
        for (int i = 0; i < document.pagePrimitiveCount(page); ++i, ++p) {
            if (p->kind != report::Primitive::Kind::Text && p->kind != report::Primitive::Kind::PageText)
                continue;
            if (p->font != current) {
                current = p->font;
                painter.setFont(fonts[p->font]);
            }
            painter.drawText(QPointF(p->x * k, p->y * k), p->kind == report::Primitive::Kind::Text ? p->text
                                                                                                     : QString::number(page + 1));
        }
    }
    // Ending the painter finishes the PDF, so it must come before the clock is read.
    painter.end();
    return timer.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication chooses its platform plug-in when it is built, so this has to come first. A
    // platform set by the caller is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which becomes one page here.
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    QTemporaryDir dir;
    const auto rows = makeRows(pages * rowsPerPage);

    TF_Listagem5 listing;
    listing.logoLoader = [] {
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        return logo;
    };
    listing.lblTitulo->text = QStringLiteral("Ordens de Compra");
    listing.progress = [](int, int) {};
    listing.CriaRelatorio(rows.get(), listingColumns(), ListingBuilder::GridKind::DBGrid);

    // Rows and form set-up are left out of the time; only producing the pages and writing the PDF
    // are measured.
    QElapsedTimer timer;
    timer.start();
    const auto document = listing.generate();
    const double produce = timer.elapsed() / 1000.0;
    report::writePdf(*document, dir.filePath("listagem.pdf"));
    // The same timer runs on, so this includes the time in produce: 6 s produced and 9 s here mean
    // 3 s of writing.
    const double listingSeconds = timer.elapsed() / 1000.0;

    // The plain drawing takes its texts from the finished document, so it bears no layout cost.
    const double plainSeconds = plainDrawing(*document, dir.filePath("simples.pdf"));
    const double ratio = listingSeconds / plainSeconds;
    std::printf("pages: %d (rows %d)\n", document->pageCount(), rows->rowCount());
    std::printf("listing: %.2f s (pages produced in %.2f s)\n", listingSeconds, produce);
    std::printf("plain QPainter: %.2f s\n", plainSeconds);
    std::printf("ratio: %.2f (target <= 1.50) %s\n", ratio, ratio <= 1.5 ? "OK" : "OVER");
    return bench::verdict(QStringLiteral("listing to PDF, %1 pages, vs bare QPainter").arg(document->pageCount()),
                          listingSeconds * 1000, plainSeconds * 1000, 1.5);
}
