/*
 * Stores the pages of a laid-out report as one run of drawing primitives in mm and paints them on
 * a PDF, a printer or an image. Fonts and pictures are kept once and referred to by index.
 * PagePainter copies the document's fonts when it is constructed, so the document must be complete
 * by then. The three output functions at the end set up their device and its dots per mm, then
 * have PagePainter draw page by page.
 */
#include "platform/report/Document.h"

#include "platform/report/ReportError.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace report {

void Document::newPage()
{
    // A page begins where the primitives end at this moment and is read back as a contiguous
    // stretch, so one page must be filled before the next is opened.
    m_pages.push_back({m_primitives.size(), 0});
}

int Document::fontIndex(const FontSpec &font)
{
    // New fonts go at the end, so indexes already stored in primitives keep their meaning.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font)
            return int(i);
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

int Document::pictureIndex(const QImage &image)
{
    // cacheKey identifies shared image data, not equal pixels: copies of one QImage share an
    // entry, while the same file loaded twice takes two.
    for (size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].cacheKey() == image.cacheKey())
            return int(i);
    m_pictures.push_back(image);
    return int(m_pictures.size() - 1);
}

QString Primitive::shownOn(int page, int pages) const
{
    if (kind != Kind::PageText)
        return text;
    // The page index counts from 0, so "%1 de %2" on page 0 of 3 reads "1 de 3".
    return QString(text).replace(QLatin1String("%1"), QString::number(page + 1)).replace(QLatin1String("%2"), QString::number(pages));
}

QStringList Document::pageTexts(int page) const
{
    std::vector<const Primitive *> texts;
    const Primitive *p = pageBegin(page);
    for (int i = 0; i < pagePrimitiveCount(page); ++i)
        if (p[i].kind == Primitive::Kind::Text || p[i].kind == Primitive::Kind::PageText)
            texts.push_back(p + i);
    // A Text has y at its baseline and a PageText at the top of its box, so the height is taken
    // off the first to compare them: a Text with y 13 and h 3 has its top at 10, level with a
    // PageText at y 10.
    auto top = [](const Primitive *p) { return p->kind == Primitive::Kind::Text ? p->y - p->h : p->y; };
    std::stable_sort(texts.begin(), texts.end(), [&](const Primitive *a, const Primitive *b) {
        // Tops up to 0.5 mm apart count as the same line and are ordered from left to right: 10.0
        // and 10.3 share a line, 10.0 and 10.6 do not.
        if (std::abs(top(a) - top(b)) > 0.5f)
            return top(a) < top(b);
        return a->x < b->x;
    });
    QStringList out;
    for (const Primitive *t : texts) {
        out << t->shownOn(page, pageCount());
    }
    return out;
}

QFont toQFont(const FontSpec &spec)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // the same glyph advances on every device, so texts placed in mm stay where they were placed
    font.setHintingPreference(QFont::PreferNoHinting);
    // without kerning a text is as wide as its characters, so the layout can measure it cheaply
    font.setKerning(false);
    return font;
}

PagePainter::PagePainter(const Document &document, QPainter &painter, double dotsPerMm, bool glyphRuns)
    : m_document(document), m_painter(painter), m_dotsPerMm(dotsPerMm)
{
    // Same order as the document's fonts, so a primitive's font index works for this list and for
    // m_glyphs. Without glyphRuns m_glyphs stays empty and appendRun turns every text down.
    for (const FontSpec &spec : document.fonts())
        m_fonts.push_back(toQFont(spec));
    if (!glyphRuns)
        return;
    for (size_t f = 0; f < m_fonts.size(); ++f) {
        const FontSpec &spec = document.fonts()[f];
        GlyphTable table;
        // the font as the device resolves it, so the runs use the same face and size as drawText
        const QFont deviceFont(m_fonts[f], painter.device());
        table.raw = QRawFont::fromFont(deviceFont);
        // The table is still added in this case, because skipping it would shift the tables of all
        // later fonts.
        if (spec.underline || !table.raw.isValid()) {
            m_glyphs.push_back(std::move(table));           // drawn by drawText, which underlines
            continue;
        }
        // Character c stands at position c, so the glyph list that comes back can be indexed by
        // character code: the glyph of 'A' is at 65.
        QString latin1(256, QChar(' '));
        for (int c = 0; c < 256; ++c)
            latin1[c] = QChar(c);
        const QList<quint32> glyphs = table.raw.glyphIndexesForString(latin1);
        const QFontMetricsF metrics(deviceFont, painter.device());
        for (int c = 32; c < 256 && c < glyphs.size(); ++c) {
            table.glyph[size_t(c)] = glyphs[c];
            table.advance[size_t(c)] = metrics.horizontalAdvance(QChar(c));
        }
        m_glyphs.push_back(std::move(table));
    }
}

// Adds the text to the pending run, or returns false for the caller to draw it. All characters are
// checked before the first is added, so a refused text leaves nothing half queued.
bool PagePainter::appendRun(const Primitive &p, QPointF originDots)
{
    if (size_t(p.font) >= m_glyphs.size())
        return false;
    const GlyphTable &table = m_glyphs[p.font];
    for (QChar c : p.text)
        if (c.unicode() >= 256 || table.glyph[c.unicode()] == 0)
            return false;                                   // drawText finds a fallback font
    // A run has a single raw font, so glyphs waiting in another font are painted first.
    if (m_runFont != p.font)
        flushRun();
    m_runFont = p.font;
    // Each glyph is placed by adding up advances: from x 100 with advances 6 and 5, the glyphs
    // stand at 100 and 106 and a third at 111. This matches drawText only because toQFont turns
    // kerning off.
    double x = originDots.x();
    for (QChar c : p.text) {
        m_runGlyphs.push_back(table.glyph[c.unicode()]);
        m_runPositions.push_back(QPointF(x, originDots.y()));
        x += table.advance[c.unicode()];
    }
    return true;
}

// Paints the pending glyphs in the painter's current pen colour, so it has to run before the pen
// changes. The positions are already absolute, hence the origin (0, 0).
void PagePainter::flushRun()
{
    if (!m_runGlyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(m_glyphs[size_t(m_runFont)].raw);
        run.setGlyphIndexes(m_runGlyphs);
        run.setPositions(m_runPositions);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
        m_runGlyphs.clear();
        m_runPositions.clear();
    }
    m_runFont = -1;
}

void PagePainter::paint(int page, QPointF offsetMm)
{
    // At 720 dpi this is 720 / 25.4, about 28.35, so a text 10 mm from the left starts near dot
    // 283.
    const double k = m_dotsPerMm;
    const double ox = offsetMm.x(), oy = offsetMm.y();
    int currentFont = -1;
    QRgb currentColor = 0;
    bool penSet = false;
    const Primitive *p = m_document.pageBegin(page);
    const int count = m_document.pagePrimitiveCount(page);
    for (int i = 0; i < count; ++i, ++p) {
        // a run goes out before anything that could be painted over it or change its colour
        if (p->kind != Primitive::Kind::Text || p->color != currentColor)
            flushRun();
        switch (p->kind) {
        case Primitive::Kind::Text:
        case Primitive::Kind::PageText: {
            // Lines and boxes put their own pen on the painter and clear penSet, so the next text
            // sets its pen again even if its colour has not changed.
            if (!penSet || p->color != currentColor) {
                currentColor = p->color;
                m_painter.setPen(QColor::fromRgba(p->color));
                penSet = true;
            }
            const QPointF origin((ox + p->x) * k, (oy + p->y) * k);
            if (p->kind == Primitive::Kind::Text && appendRun(*p, origin))
                break;
            // Reached when the text cannot join a run; the glyphs queued before it are painted
            // first to keep the order of the primitives.
            flushRun();
            // Glyph runs carry their own raw font and leave the painter's font alone, so
            // currentFont follows only the texts drawn through drawText.
            if (p->font != currentFont) {
                currentFont = p->font;
                m_painter.setFont(m_fonts[p->font]);
            }
            if (p->kind == Primitive::Kind::Text) {
                m_painter.drawText(origin, p->text);
            } else {
                // The page numbers are filled in only now, so the text's width is not known
                // earlier and the alignment is worked out inside the box.
                const QString text = p->shownOn(page, m_document.pageCount());
                const QRectF box((ox + p->x) * k, (oy + p->y) * k, p->w * k, p->h * k);
                const int flags = Qt::AlignTop | (p->align == HAlign::Right    ? Qt::AlignRight
                                                  : p->align == HAlign::Center ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft);
                m_painter.drawText(box, flags, text);
            }
            break;
        }
        case Primitive::Kind::Line: {
            QPen pen(QColor::fromRgba(p->color));
            // At least 0.05 mm wide, because Qt draws a pen of width 0 as one device pixel
            // whatever the resolution.
            pen.setWidthF(std::max(0.05f, p->pen) * k);
            m_painter.setPen(pen);
            penSet = false;
            m_painter.drawLine(QPointF((ox + p->x) * k, (oy + p->y) * k),
                               QPointF((ox + p->x + p->w) * k, (oy + p->y + p->h) * k));
            break;
        }
        case Primitive::Kind::Box: {
            QPen pen(QColor::fromRgba(p->color));
            pen.setWidthF(std::max(0.05f, p->pen) * k);
            // Unlike a line, a box with pen 0 has no outline and shows only its fill.
            m_painter.setPen(p->pen > 0 ? pen : QPen(Qt::NoPen));
            penSet = false;
            m_painter.setBrush(QColor::fromRgba(p->fill));
            m_painter.drawRect(QRectF((ox + p->x) * k, (oy + p->y) * k, p->w * k, p->h * k));
            m_painter.setBrush(Qt::NoBrush);
            break;
        }
        case Primitive::Kind::Picture:
            m_painter.drawImage(QRectF((ox + p->x) * k, (oy + p->y) * k, p->w * k, p->h * k),
                                m_document.picture(p->picture));
            break;
        }
    }
    // Texts at the end of the page are still queued here; left there, they would come out on the
    // next page or not at all.
    flushRun();
}

namespace {

QPageLayout layoutOf(const Document &document)
{
    // No margins, so that positions are measured from the edge of the paper.
    return QPageLayout(QPageSize(document.paper), document.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

QString pdfCreator()
{
    return QStringLiteral("KELMO - Sistemas Corporativos");
}

void paintPdf(const Document &document, QPdfWriter &writer, const QString &where)
{
    writer.setTitle(document.title);
    writer.setCreator(pdfCreator());
    // Set before the painter begins, and read back below for the dots per mm.
    writer.setResolution(720);
    writer.setPageLayout(layoutOf(document));
    QPainter painter;
    if (!painter.begin(&writer))
        throw unwritable(where);
    // One painter serves all pages, so the glyph tables are built once per font.
    PagePainter pages(document, painter, writer.resolution() / 25.4, true);
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened the first page, so a new one is needed only between pages.
        if (i > 0)
            writer.newPage();
        pages.paint(i);
    }
    // Output can also fail while the file is being finished, so this result is checked like that
    // of begin().
    if (!painter.end())
        throw unwritable(where);
}

void printDocument(const Document &document, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(document));
    printer.setDocName(document.title);
    // Page numbers count from 1 here. For 5 pages, a range of 2 to 9 prints 2 to 5, and a toPage
    // of 0 means up to the last.
    int from = 1, to = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    // Leaves before begin(), so that an empty range does not start a print job.
    if (document.pageCount() == 0 || from > to)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(printer.printerName().isEmpty() && printer.outputFileName().isEmpty()
                        ? QStringLiteral("Nenhuma impressora disponível para imprimir o relatório.")
                        : QStringLiteral("Não foi possível imprimir em %1.").arg(printer.printerName()));
    PagePainter pages(document, painter, printer.resolution() / 25.4);
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        pages.paint(page - 1);
    }
    painter.end();
}

QImage renderPage(const Document &document, int page, double dpi)
{
    const double k = dpi / 25.4;
    // An A4 page of 210 x 297 mm at 96 dpi gives 794 x 1123 pixels.
    QImage image(QSize(qRound(document.pageSize.width() * k), qRound(document.pageSize.height() * k)),
                 QImage::Format_RGB32);
    // Font sizes are in points and follow the image's resolution, so it must agree with k or texts
    // would not fit their places in mm. 96 dpi is 3780 dots per metre.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PagePainter(document, painter, k).paint(page);
    return image;
}

} // namespace report
