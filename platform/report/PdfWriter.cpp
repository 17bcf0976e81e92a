/*
 * Turns a laid-out Document into the bytes of a PDF 1.4 file. The constructor walks the whole
 * document first: it prepares the fonts, registers the glyphs that are shown and decides whether
 * this writer can draw the document. write() then composes and compresses the pages on several
 * threads, which can share the tables because page(), text() and glyphOf() just read what
 * resolve() filled beforehand, and puts the numbered objects out on the calling thread. Positions
 * come in as millimetres from the top left and leave as points from the bottom left. writePdf()
 * picks between this writer and Qt's engine.
 */
#include "platform/report/PdfWriter.h"

#include "platform/report/Document.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

namespace report {

namespace {

constexpr double referenceDpi = 720.0;                // the layout's measuring device: 10 dots per point
constexpr double mmPerDot = 25.4 / referenceDpi;
constexpr double ptPerMm = 72.0 / 25.4;
constexpr int compression = 1;                         // zlib level: the fastest, text compresses well anyway

// A coordinate or size in points, two decimals at most.
void number(QByteArray &out, double v)
{
    // Working in whole hundredths keeps exponents and locale out of the file and rounds before the
    // sign is written: -0.001 becomes 0, not -0. 12.05 gives 1205, so "12" and then ".05"; -1.5
    // gives "-1.5" with the trailing zero dropped.
    long long n = std::llround(v * 100);
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n / 100).ptr;
    out.append(digits, end - digits);
    const int cents = int(n % 100);
    if (cents) {
        out += '.';
        out += char('0' + cents / 10);
        if (cents % 10)
            out += char('0' + cents % 10);
    }
}

void colour(QByteArray &out, QRgb rgb, const char *op)
{
    // PDF takes components from 0 to 1. Three decimals keep the 256 levels apart, and the smallest
    // level above zero, 1/255, becomes 0.004, so the 'g' format does not turn to an exponent,
    // which PDF does not read.
    for (int c : {qRed(rgb), qGreen(rgb), qBlue(rgb)}) {
        out += QByteArray::number(std::round(c / 255.0 * 1000) / 1000, 'g', 4);
        out += ' ';
    }
    out += op;
    out += '\n';
}

QByteArray deflated(const QByteArray &data)
{
    // qCompress puts the length in front of the zlib stream that FlateDecode reads
    return qCompress(data, compression).mid(4);
}

// A text string of the document information: UTF-16 with its byte-order mark, in hex.
QByteArray infoText(const QString &text)
{
    QByteArray out("<FEFF");
    // Setting bit 16 forces five hex digits, and dropping the first leaves four with their leading
    // zeros: "A" is 0x10041, then 0041. Surrogate pairs pass as two units, which is what UTF-16
    // wants.
    for (QChar c : text)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return out + '>';
}

QByteArray pdfName(const QByteArray &name)
{
    QByteArray out;
    // Spaces, slashes and brackets would end a PDF name early, so just plain characters are kept.
    // The cast to uchar is needed because isalnum is undefined for negative values.
    for (char c : name)
        if (std::isalnum(uchar(c)) || c == '-' || c == '_' || c == '.')
            out += c;
    return out.isEmpty() ? QByteArray("Font") : out;
}

// A fully transparent colour does not count, because page() leaves such parts out instead of
// drawing them.
bool translucent(QRgb rgb)
{
    return qAlpha(rgb) != 0 && qAlpha(rgb) != 255;
}

// Code points of a text, surrogate pairs joined.
template<typename F>
void eachCharacter(const QString &text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate without its partner is passed on as it stands, so the constructor, which
        // registers characters, and text(), which looks them up, see the same sequence.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        f(c);
    }
}

// Buffers the file's bytes and notes where each object begins, for the cross-reference table.
// Offsets count from the first byte written through this class. The caller has to call flush() at
// the end, since there is no destructor that does it.
class Output
{
public:
    Output(QIODevice &device, const QString &where) : m_device(device), m_where(where) {}
    void startObject(int number)
    {
        if (size_t(number) >= m_offsets.size())
            m_offsets.resize(size_t(number) + 1, 0);
        // The offset is taken before the object's header is appended; it must point at the object
        // number itself. The buffered bytes count too, as they have not reached m_position yet.
        m_offsets[size_t(number)] = m_position + m_buffer.size();
        *this << QByteArray::number(number) << " 0 obj\n";
    }
    void object(int number, const QByteArray &body)
    {
        startObject(number);
        *this << body << "\nendobj\n";
    }
    void stream(int number, const QByteArray &data, const QByteArray &extra = {})
    {
        startObject(number);
        *this << "<< /Length " << QByteArray::number(data.size()) << " /Filter /FlateDecode" << extra << " >>\nstream\n"
              << data << "\nendstream\nendobj\n";
    }
    Output &operator<<(const QByteArray &bytes)
    {
        m_buffer += bytes;
        // Past 1 MiB the buffer goes to the device, so a large file is not held in memory whole.
        if (m_buffer.size() > (1 << 20))
            flush();
        return *this;
    }
    // Wraps the literal without a copy, which works because the bytes are appended before the call
    // returns. The length comes from strlen, so binary data has to use the other overload.
    Output &operator<<(const char *bytes) { return *this << QByteArray::fromRawData(bytes, qsizetype(strlen(bytes))); }
    qint64 position() const { return m_position + m_buffer.size(); }
    const std::vector<qint64> &offsets() const { return m_offsets; }
    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        // A short write counts as a failure as well: the offsets noted for later objects would no
        // longer match the file.
        if (m_device.write(m_buffer) != m_buffer.size())
            throw unwritable(m_where);
        m_position += m_buffer.size();
        m_buffer.clear();
    }

private:
    QIODevice &m_device;
    QString m_where;
    QByteArray m_buffer;
    qint64 m_position = 0;
    std::vector<qint64> m_offsets;
};

} // namespace

// Keeps a reference to the document, which must outlive the writer and be complete by now, since
// page counters are resolved with the final page count.
PdfWriter::PdfWriter(const Document &document) : m_document(document), m_reference(1, 1, QImage::Format_RGB32)
{
    m_reference.setDotsPerMeterX(qRound(referenceDpi / 0.0254));
    m_reference.setDotsPerMeterY(qRound(referenceDpi / 0.0254));
    QSizeF size = document.pageSize;
    // An explicit page size is taken as it is; the orientation applies just to the size looked up
    // from the paper format.
    if (size.isEmpty()) {
        size = QPageSize(document.paper).size(QPageSize::Millimeter);
        if (document.orientation == QPageLayout::Landscape)
            size.transpose();
    }
    m_pageWidth = size.width() * ptPerMm;
    m_pageHeight = size.height() * ptPerMm;

    // One character per code from 0 to 255, so the glyph list obtained from it can be indexed by
    // the character code.
    QString latin1(256, QChar(' '));
    for (int c = 0; c < 256; ++c)
        latin1[c] = QChar(c);
    for (const FontSpec &spec : document.fonts()) {
        Font font;
        font.qfont = toQFont(spec);
        const QFont onDevice(font.qfont, &m_reference);
        const QRawFont raw = QRawFont::fromFont(onDevice);
        font.face = faceOf(raw, spec.bold, spec.italic);
        // Leaving here keeps the font table incomplete, which does no harm as long as callers ask
        // canWrite() before write().
        if (font.face < 0) {
            m_canWrite = false;
            return;
        }
        // Pixels of the 720 dpi device back to points: 100 pixels are 10 points. The size the
        // device really gave is used, so the drawn text matches the measured one.
        font.size = raw.pixelSize() > 0 ? raw.pixelSize() * 72.0 / referenceDpi : spec.pointSize;
        const QFontMetricsF metrics(onDevice, &m_reference);
        font.ascent = metrics.ascent() * mmPerDot;
        font.underline = spec.underline;
        font.underlinePosition = metrics.underlinePos() * mmPerDot;
        font.underlineThickness = std::max(0.05, metrics.lineWidth() * mmPerDot);
        const QList<quint32> glyphs = raw.glyphIndexesForString(latin1);
        const PdfFont &face = *m_faces[size_t(font.face)];
        // Control characters and those without a glyph keep face -1, which sends them to m_others.
        // The advance is in thousandths of the font size: 500 at 12 points is 6 points, or about
        // 2.12 mm.
        for (int c = 32; c < 256 && c < glyphs.size(); ++c)
            if (glyphs[c] != 0 && face.inRange(glyphs[c]))
                font.latin1[size_t(c)] = {font.face, glyphs[c], face.advance(glyphs[c]) * font.size / 1000 / ptPerMm};
        m_fonts.push_back(std::move(font));
    }

    // every character the pages show, so each face knows its glyphs before the pages are composed
    const int pages = document.pageCount();
    for (int page = 0; page < pages && m_canWrite; ++page) {
        const Primitive *p = document.pageBegin(page);
        for (int i = 0; i < document.pagePrimitiveCount(page) && m_canWrite; ++i, ++p) {
            // Translucency is decided here, before a byte is written, so the document can still go
            // to Qt's engine. The fill matters for boxes alone.
            if (translucent(p->color) || (p->kind == Primitive::Kind::Box && translucent(p->fill)))
                m_canWrite = false;
            if (p->kind == Primitive::Kind::Picture)
                m_pictures.insert(p->picture);
            if (p->kind != Primitive::Kind::Text && p->kind != Primitive::Kind::PageText)
                continue;
            if (size_t(p->font) >= m_fonts.size()) {
                m_canWrite = false;
                break;
            }
            // Page numbers are put in for this very page, because the digits and words they bring
            // need glyphs in the embedded subset too.
            const QString shown = p->shownOn(page, pages);
            eachCharacter(shown, [&](char32_t c) { resolve(p->font, c); });
        }
    }
}

PdfWriter::~PdfWriter() = default;

// Returns the index of the face, adding it at first sight, or -1 if it cannot be embedded. The
// size is not part of the key, so one face at 10 and 12 points shares one embedded font.
// m_faceKeys and m_faces grow together and have to stay parallel.
int PdfWriter::faceOf(const QRawFont &raw, bool bold, bool italic)
{
    if (!PdfFont::embeddable(raw, bold, italic))
        return -1;
    const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|')
                        + QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
    const auto it = std::find(m_faceKeys.begin(), m_faceKeys.end(), key);
    if (it != m_faceKeys.end())
        return int(it - m_faceKeys.begin());
    m_faceKeys.push_back(key);
    m_faces.push_back(std::make_unique<PdfFont>(raw));
    return int(m_faces.size() - 1);
}

const PdfWriter::Glyph &PdfWriter::glyphOf(int font, char32_t c) const
{
    const Font &f = m_fonts[size_t(font)];
    if (c < 256 && f.latin1[c].face >= 0)
        return f.latin1[c];
    // The key holds the font in the upper half: font 2 with U+20AC is 0x2000020AC. at() throws for
    // a character that resolve() has not seen, so text composed here must be the text the
    // constructor walked.
    return m_others.at(quint64(font) << 32 | c);
}

// Marks the glyph of a character as used in its face and, for characters outside the Latin-1
// table, finds and remembers the glyph. It changes the shared tables, so it has to be finished
// before the threads of write() start.
void PdfWriter::resolve(int font, char32_t c)
{
    Font &f = m_fonts[size_t(font)];
    if (c < 256 && f.latin1[c].face >= 0) {
        m_faces[size_t(f.face)]->use(f.latin1[c].glyph, c);
        return;
    }
    const quint64 key = quint64(font) << 32 | c;
    auto it = m_others.find(key);
    if (it == m_others.end()) {
        // the face Qt falls back on for a character the font lacks
        const QString character = QString::fromUcs4(&c, 1);
        // Starts from glyph 0 of the font's own face, with the advance Qt measures. This stays in
        // force if the layout below finds no real glyph either.
        Glyph glyph{f.face, 0, QFontMetricsF(f.qfont, &m_reference).horizontalAdvance(character) * mmPerDot};
        // Laying out the single character makes Qt choose a fallback font; the first glyph run
        // then tells which raw font and glyph it took.
        QTextLayout layout(character, f.qfont, &m_reference);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (!runs.isEmpty() && !runs.front().glyphIndexes().isEmpty() && runs.front().glyphIndexes().front() != 0) {
            const int face = faceOf(runs.front().rawFont(), false, false);
            if (face < 0) {
                // One fallback face that cannot be embedded is enough to give the whole document
                // to Qt's engine.
                m_canWrite = false;
                return;
            }
            glyph.face = face;
            glyph.glyph = runs.front().glyphIndexes().front();
        }
        it = m_others.emplace(key, glyph).first;
    }
    // Control characters are remembered so that glyphOf() finds them, but text() draws no glyph
    // for them, so none is marked as used.
    if (it->second.face >= 0 && c >= 32)
        m_faces[size_t(it->second.face)]->use(it->second.glyph, c);
}

// Appends one text to a page's content; the caller must have opened a text object with BT. The
// references face, size and color carry what the page has already set, so operators are written
// just when something changes.
void PdfWriter::text(QByteArray &out, const Primitive &p, const QString &shown, double x, double baseline, int &face,
                     double &size, quint32 &color) const
{
    const Font &font = m_fonts[p.font];
    if (color != p.color) {
        color = p.color;
        colour(out, p.color, "rg");
    }
    // PDF counts upwards from the bottom edge: on a page 841.89 points high, a baseline 100 mm
    // down lies at 841.89 - 283.46 = 558.43.
    const double y = m_pageHeight - baseline * ptPerMm;
    QByteArray glyphs;
    int runFace = -1;
    double runX = x;
    auto flush = [&] {
        if (glyphs.isEmpty())
            return;
        if (runFace != face || font.size != size) {
            face = runFace;
            size = font.size;
            out += "/F" + QByteArray::number(face) + ' ';
            number(out, size);
            out += " Tf\n";
        }
        // Tm sets an absolute position, so rounding to two decimals does not add up from one run
        // to the next.
        out += "1 0 0 1 ";
        number(out, runX * ptPerMm);
        out += ' ';
        number(out, y);
        out += " Tm (";
        out += glyphs;
        out += ") Tj\n";
        glyphs.clear();
    };
    double pen = x;
    eachCharacter(shown, [&](char32_t c) {
        const Glyph &g = glyphOf(p.font, c);
        // A string can hold glyphs of one face, so a change of face ends the run and the next one
        // starts at the pen's position.
        if (g.face != runFace || c < 32) {
            flush();
            runFace = g.face;
            runX = pen;
        }
        if (c >= 32 && g.face >= 0) {
            // The Identity-H encoding reads two bytes per glyph, high byte first. Either byte may
            // happen to be a character with a meaning in a PDF string: glyph 0x0028 contains an
            // opening bracket and must be escaped.
            for (const char byte : {char(g.glyph >> 8), char(g.glyph & 0xff)}) {
                if (byte == '(' || byte == ')' || byte == '\\')
                    glyphs += '\\', glyphs += byte;
                else if (byte == '\r')
                    glyphs += "\\r";
                else if (byte == '\n')
                    glyphs += "\\n";
                else
                    glyphs += byte;
            }
        }
        pen += g.advance;
    });
    flush();
    // A path may not be drawn inside a text object, so the text is closed and reopened around the
    // line. Font and size survive this, which keeps the caller's face and size valid.
    if (font.underline) {
        out += "ET\n";
        number(out, x * ptPerMm);
        out += ' ';
        // A rectangle starts at its lower edge, so half the thickness is added to centre the line
        // on the underline position.
        number(out, m_pageHeight - (baseline + font.underlinePosition + font.underlineThickness / 2) * ptPerMm);
        out += ' ';
        number(out, (pen - x) * ptPerMm);
        out += ' ';
        number(out, font.underlineThickness * ptPerMm);
        out += " re f\nBT\n";
    }
}

// Composes one page's content and touches no member, so several threads can run it at once. An
// index beyond the last page gives empty content, which write() uses for a document without pages.
QByteArray PdfWriter::page(int index) const
{
    QByteArray out;
    if (index >= m_document.pageCount())
        return out;
    out.reserve(1 << 16);
    out += "2 J 2 j\n";                               // square caps and bevelled joins, as a QPen draws
    // Values that no font or width has, so the first text and the first line set theirs.
    int face = -1;
    double size = -1;
    quint32 fill = 0xff000000u, stroke = 0xff000000u;  // black is PDF's initial colour
    double lineWidth = -1;
    bool inText = false;
    auto strokeWith = [&](QRgb rgb, double width) {
        if (stroke != (rgb | 0xff000000u)) {
            stroke = rgb | 0xff000000u;
            colour(out, rgb, "RG");
        }
        if (width != lineWidth) {
            lineWidth = width;
            number(out, width * ptPerMm);
            out += " w\n";
        }
    };
    const double k = ptPerMm;
    const Primitive *p = m_document.pageBegin(index);
    for (int i = 0; i < m_document.pagePrimitiveCount(index); ++i, ++p) {
        const bool isText = p->kind == Primitive::Kind::Text || p->kind == Primitive::Kind::PageText;
        if (isText && qAlpha(p->color) == 0)
            continue;
        // Consecutive texts share one text object; it is opened or closed when the kind of
        // primitive changes, since lines, boxes and pictures must stand outside it.
        if (isText != inText) {
            out += isText ? "BT\n" : "ET\n";
            inText = isText;
        }
        switch (p->kind) {
        case Primitive::Kind::Text:
            text(out, *p, p->text, p->x, p->y, face, size, fill);
            break;
        case Primitive::Kind::PageText: {
            const QString shown = p->shownOn(index, m_document.pageCount());
            double width = 0;
            // The width depends on the numbers filled in, so alignment is settled here and not in
            // the layout. A text 10 mm wide in a 40 mm box moves 30 mm to the right, or 15 mm when
            // centred.
            eachCharacter(shown, [&](char32_t c) { width += glyphOf(p->font, c).advance; });
            double left = p->x;
            if (p->align == HAlign::Right)
                left += p->w - width;
            else if (p->align == HAlign::Center)
                left += (p->w - width) / 2;
            // These primitives carry the top of their box, ordinary texts their baseline, hence
            // the added ascent.
            text(out, *p, shown, left, p->y + m_fonts[p->font].ascent, face, size, fill);
            break;
        }
        case Primitive::Kind::Line:
            if (qAlpha(p->color) == 0)
                break;
            // A pen of zero would give the thinnest line the device can draw, so 0.05 mm is the
            // least.
            strokeWith(p->color, std::max(0.05f, p->pen));
            number(out, p->x * k);
            out += ' ';
            number(out, m_pageHeight - p->y * k);
            out += " m ";
            number(out, (p->x + p->w) * k);
            out += ' ';
            number(out, m_pageHeight - (p->y + p->h) * k);
            out += " l S\n";
            break;
        case Primitive::Kind::Box: {
            const bool filled = qAlpha(p->fill) != 0, stroked = p->pen > 0 && qAlpha(p->color) != 0;
            if (!filled && !stroked)
                break;
            // Boxes and texts share the fill colour of the page, so both go through the same
            // variable; a separate one would leave the next text in the box's colour.
            if (filled && fill != p->fill) {
                fill = p->fill;
                colour(out, p->fill, "rg");
            }
            if (stroked)
                strokeWith(p->color, std::max(0.05f, p->pen));
            number(out, p->x * k);
            out += ' ';
            number(out, m_pageHeight - (p->y + p->h) * k);
            out += ' ';
            number(out, p->w * k);
            out += ' ';
            number(out, p->h * k);
            out += filled && stroked ? " re B\n" : filled ? " re f\n" : " re S\n";
            break;
        }
        case Primitive::Kind::Picture:
            if (p->picture < 0)
                break;
            // A picture fills the unit square, and the matrix stretches that to width and height
            // at its lower left corner. q and Q undo the matrix for what follows.
            out += "q ";
            number(out, p->w * k);
            out += " 0 0 ";
            number(out, p->h * k);
            out += ' ';
            number(out, p->x * k);
            out += ' ';
            number(out, m_pageHeight - (p->y + p->h) * k);
            out += " cm /Im" + QByteArray::number(p->picture) + " Do Q\n";
            break;
        }
    }
    if (inText)
        out += "ET\n";
    return out;
}

void PdfWriter::write(QIODevice &device, const QString &where)
{
    // A PDF needs a page, so an empty document becomes one blank page.
    const int pages = std::max(1, m_document.pageCount());
    std::vector<QByteArray> streams(static_cast<size_t>(pages));
    {
        std::atomic<int> next{0};
        std::exception_ptr failure;
        std::atomic<bool> failed{false};
        auto work = [&] {
            try {
                // Taking a number from the counter gives a page to exactly one thread, and each
                // thread writes its own elements of streams, so no lock is needed. After a failure
                // the others stop at their next page.
                for (int i; (i = next++) < pages && !failed;)
                    streams[size_t(i)] = deflated(page(i));
            } catch (...) {
                // The first thread to fail stores its exception; the later ones find the flag set.
                // The variable is read after the threads are joined.
                if (!failed.exchange(true))
                    failure = std::current_exception();
            }
        };
        // hardware_concurrency() may return 0 when unknown, which becomes one thread.
        const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
        std::vector<std::thread> helpers;
        // Counts from 1 because the calling thread works as well: two pages on eight cores start
        // one helper.
        for (int t = 1; t < std::min(threads, pages); ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error &) {
                break;                                 // no more threads to be had: fewer do the work
            }
        }
        work();
        // Joining comes before rethrowing, because destroying a running std::thread ends the
        // program.
        for (std::thread &t : helpers)
            t.join();
        if (failure)
            std::rethrow_exception(failure);
    }

    // 1 catalogue, 2 page tree, 3 information, 4 the pages' resources, then two per page,
    // five per face and one or two per picture
    const int firstPage = 5, firstFace = firstPage + 2 * pages;
    // With 3 pages and 2 faces, the pages take objects 5 to 10, the faces 11 to 20, and pictures
    // begin at 21. Numbers are fixed in advance so objects can refer to later ones, and they must
    // stay without gaps for the table at the end.
    int nextObject = firstFace + 5 * int(m_faces.size());
    std::vector<std::pair<int, int>> pictureObjects;   // image, its soft mask (0 without)
    for (int picture : m_pictures) {
        const bool alpha = m_document.picture(picture).hasAlphaChannel();
        pictureObjects.emplace_back(nextObject, alpha ? nextObject + 1 : 0);
        nextObject += alpha ? 2 : 1;
    }

    Output out(device, where);
    out << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    for (int i = 0; i < pages; ++i) {
        out.stream(firstPage + 2 * i + 1, streams[size_t(i)]);
        // Releases the compressed page as soon as it is handed on, to hold memory down.
        streams[size_t(i)] = QByteArray();
        QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        number(page, m_pageWidth);
        page += ' ';
        number(page, m_pageHeight);
        page += "] /Resources 4 0 R /Contents " + QByteArray::number(firstPage + 2 * i + 1) + " 0 R >>";
        out.object(firstPage + 2 * i, page);
    }

    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
    for (size_t f = 0; f < m_faces.size(); ++f)
        resources += " /F" + QByteArray::number(qulonglong(f)) + ' ' + QByteArray::number(firstFace + 5 * int(f)) + " 0 R";
    resources += " >> /XObject <<";
    {
        // pictureObjects was filled in the order of the set, so walking both together pairs them;
        // the loop that writes the images relies on this too.
        size_t i = 0;
        for (int picture : m_pictures)
            resources += " /Im" + QByteArray::number(picture) + ' ' + QByteArray::number(pictureObjects[i++].first) + " 0 R";
    }
    resources += " >> >>";
    out.object(4, resources);

    for (size_t f = 0; f < m_faces.size(); ++f) {
        const PdfFont &face = *m_faces[f];
        // The five objects of a face are the composite font, its descendant, the descriptor, the
        // font file and the map back to Unicode, which lets viewers search and copy the text.
        const int n = firstFace + 5 * int(f);
        const QByteArray name = '/' + face.subsetTag() + '+' + pdfName(face.postScriptName());
        out.object(n, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts ["
                          + QByteArray::number(n + 1) + " 0 R] /ToUnicode " + QByteArray::number(n + 4) + " 0 R >>");
        // The identity map takes the codes in the strings as glyph numbers, so the embedded subset
        // has to keep the numbering of the full face.
        out.object(n + 1, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name
                              + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
                              + QByteArray::number(n + 2) + " 0 R /CIDToGIDMap /Identity /W " + face.widths() + " >>");
        out.object(n + 2, "<< /Type /FontDescriptor /FontName " + name + ' ' + face.descriptorEntries() + " /FontFile2 "
                              + QByteArray::number(n + 3) + " 0 R >>");
        const QByteArray file = face.fontFile();
        // Length1 is the size of the font file before compression.
        out.stream(n + 3, deflated(file), " /Length1 " + QByteArray::number(file.size()));
        out.stream(n + 4, deflated(face.toUnicode()));
    }

    {
        size_t i = 0;
        for (int picture : m_pictures) {
            const auto [image, mask] = pictureObjects[i++];
            const QImage source = m_document.picture(picture);
            // Both formats give the bytes in the order red, green, blue; the one with alpha is not
            // premultiplied, as the soft mask applies the alpha itself.
            const QImage rgb = source.convertToFormat(mask ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
            QByteArray colours, alpha;
            colours.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
            for (int y = 0; y < rgb.height(); ++y) {
                // Rows are copied one by one because QImage pads them to four bytes: 5 pixels use
                // 15 bytes of a 16-byte row.
                const uchar *line = rgb.constScanLine(y);
                if (!mask) {
                    colours.append(reinterpret_cast<const char *>(line), qsizetype(rgb.width()) * 3);
                    continue;
                }
                for (int x = 0; x < rgb.width(); ++x) {
                    colours.append(reinterpret_cast<const char *>(line + 4 * x), 3);
                    alpha.append(char(line[4 * x + 3]));
                }
            }
            const QByteArray size = " /Width " + QByteArray::number(rgb.width()) + " /Height " + QByteArray::number(rgb.height())
                                    + " /BitsPerComponent 8";
            out.stream(image, deflated(colours),
                       " /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size
                           + (mask ? " /SMask " + QByteArray::number(mask) + " 0 R" : QByteArray()));
            if (mask)
                out.stream(mask, deflated(alpha), " /Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size);
        }
    }

    QByteArray kids = "<< /Type /Pages /Count " + QByteArray::number(pages) + " /Kids [";
    for (int i = 0; i < pages; ++i)
        kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    out.object(2, kids + "] >>");
    out.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    out.object(3, "<< /Title " + infoText(m_document.title) + " /Creator " + infoText(pdfCreator())
                      + " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
                      + "Z) >>");

    // Taken before the table is written, since the trailer must point at its first byte.
    const qint64 xref = out.position();
    const auto &offsets = out.offsets();
    QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(offsets.size())) + "\n0000000000 65535 f \n";
    char entry[32];
    for (size_t i = 1; i < offsets.size(); ++i) {
        // An entry has to be exactly 20 bytes, the two at the end included, because readers jump
        // straight to the entry of an object.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offsets[i]));
        table += entry;
    }
    out << table << "trailer\n<< /Size " << QByteArray::number(qulonglong(offsets.size()))
        << " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" << QByteArray::number(xref) << "\n%%EOF\n";
    out.flush();
}

void writePdf(const Document &document, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw unwritable(fileName);
    writePdf(document, file);
    // QFile buffers its writes, so a full disk may show up just here.
    if (!file.flush())
        throw unwritable(fileName);
}

void writePdf(const Document &document, QIODevice &device)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    const QString where = file && !file->fileName().isEmpty() ? file->fileName() : QStringLiteral("PDF");
    PdfWriter pdf(document);
    // Examining the document writes nothing, so the device is still untouched when Qt's engine
    // takes over.
    if (pdf.canWrite()) {
        pdf.write(device, where);
        return;
    }
    QPdfWriter writer(&device);
    paintPdf(document, writer, where);
}

} // namespace report
