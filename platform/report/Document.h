#pragma once
// The produced pages of a report: positioned texts, lines, boxes and pictures in mm, ready to be
// painted on the screen, a printer or a PDF file. Texts are measured and placed when the pages are
// produced; only page numbers are filled in when a page is painted, since the page count is known
// only at the end.

#include "platform/report/Band.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;
class QPainter;
class QPrinter;

namespace report {

struct Primitive
{
    enum class Kind : quint8 { Text, PageText, Line, Box, Picture };
    Kind kind = Kind::Text;
    HAlign align = HAlign::Left;  // page texts only; other texts are placed already
    quint16 font = 0;
    QRgb color = 0xff000000;
    float x = 0, y = 0;           // text: start of the baseline; others: top left. In mm.
    float w = 0, h = 0;           // in mm; a page text's box; a text's ascent in h
    float pen = 0;                // line width in mm
    QRgb fill = 0;                // boxes
    int picture = -1;
    QString text;                 // page texts: "%1" page number, "%2" page count

    // The text as page `page` (from 0) of `pages` shows it: a page text with its numbers put in.
    QString shownOn(int page, int pages) const;
};

class Document
{
public:
    QString title;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF pageSize;              // in mm, as oriented

    int pageCount() const { return int(m_pages.size()); }
    void newPage();
    void add(Primitive p) { m_primitives.push_back(std::move(p)); ++m_pages.back().count; }
    int fontIndex(const FontSpec &font);
    int pictureIndex(const QImage &image);
    const std::vector<FontSpec> &fonts() const { return m_fonts; }
    const QImage &picture(int index) const { return m_pictures.at(size_t(index)); }

    // Primitives of one page (0-based).
    const Primitive *pageBegin(int page) const { return m_primitives.data() + m_pages.at(size_t(page)).first; }
    int pagePrimitiveCount(int page) const { return m_pages.at(size_t(page)).count; }

    // Every text of a page, top to bottom and left to right, page numbers filled in (for tests and search).
    QStringList pageTexts(int page) const;

private:
    struct PageRange { size_t first = 0; int count = 0; };
    std::vector<Primitive> m_primitives;
    std::vector<PageRange> m_pages;
    std::vector<FontSpec> m_fonts;
    std::vector<QImage> m_pictures;
};

QFont toQFont(const FontSpec &spec);

// Paints pages of a document on a painter whose device has `dotsPerMm` device units per mm.
// With `glyphRuns` (Qt's PDF engine, for the documents PdfWriter leaves to it) the texts of one
// font and colour that follow each other go out as one run of glyphs placed from each character's
// advance, as the layout measured them: no text is shaped again, and the PDF gets one text object
// per run instead of one per text.
class PagePainter
{
public:
    PagePainter(const Document &document, QPainter &painter, double dotsPerMm, bool glyphRuns = false);
    void paint(int page, QPointF offsetMm = {});

private:
    // Glyph and advance (device units) of each Latin-1 character of one font; glyph 0 when the
    // font lacks it.
    struct GlyphTable
    {
        QRawFont raw;
        std::array<quint32, 256> glyph{};
        std::array<double, 256> advance{};
    };
    bool appendRun(const Primitive &p, QPointF originDots);
    void flushRun();

    const Document &m_document;
    QPainter &m_painter;
    double m_dotsPerMm;
    std::vector<QFont> m_fonts;
    std::vector<GlyphTable> m_glyphs;               // empty unless glyphRuns
    int m_runFont = -1;
    QList<quint32> m_runGlyphs;
    QList<QPointF> m_runPositions;
};

// The program a PDF's information names as its maker.
QString pdfCreator();
// The pages drawn by Qt's PDF engine on the writer, for the documents PdfWriter leaves to it;
// `where` names the output in the message of a failed write.
void paintPdf(const Document &document, QPdfWriter &writer, const QString &where);
// Prints the printer's page range (all pages when none is set) with the printer's settings.
void printDocument(const Document &document, QPrinter &printer);
// One page as a picture at the given resolution (dots per inch), white paper.
QImage renderPage(const Document &document, int page, double dpi);

} // namespace report
