#pragma once
// Writes a document's pages as a PDF file of our own: each text as one string of glyphs in an
// embedded subset of its font (placed by the font's widths, as the layout measured it), lines,
// boxes and pictures. The pages' contents are composed and compressed on several threads.
// Anything this writer does not draw the way Qt's PDF engine would (a face without TrueType
// outlines, a synthesized bold or italic, a translucent colour) makes canWrite() false, and the
// document goes through Qt's engine instead.

#include "platform/report/PdfFont.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace report {

class Document;
struct Primitive;

class PdfWriter
{
public:
    explicit PdfWriter(const Document &document);
    ~PdfWriter();

    bool canWrite() const { return m_canWrite; }
    // Throws report::Error naming `where` when the device refuses the bytes.
    void write(QIODevice &device, const QString &where);

private:
    // A character as drawn: the face (-1 none), its glyph and the advance in mm.
    struct Glyph
    {
        int face = -1;
        quint32 glyph = 0;
        double advance = 0;
    };
    // One font of the document, at its size.
    struct Font
    {
        int face = -1;
        double size = 0;                              // in points
        double ascent = 0;                            // in mm
        double underlinePosition = 0, underlineThickness = 0;   // in mm, below the baseline
        bool underline = false;
        std::array<Glyph, 256> latin1{};
        QFont qfont;
    };

    int faceOf(const QRawFont &raw, bool bold, bool italic);
    const Glyph &glyphOf(int font, char32_t c) const;
    void resolve(int font, char32_t c);              // before the pages are composed
    QByteArray page(int index) const;
    void text(QByteArray &out, const Primitive &p, const QString &text, double x, double baseline, int &face,
              double &size, quint32 &color) const;

    const Document &m_document;
    bool m_canWrite = true;
    double m_pageHeight = 0, m_pageWidth = 0;         // in points
    QImage m_reference;                               // a 720 dpi device, as the layout measures on
    std::vector<Font> m_fonts;
    std::vector<std::unique_ptr<PdfFont>> m_faces;
    std::vector<QString> m_faceKeys;
    std::unordered_map<quint64, Glyph> m_others;      // beyond Latin-1 or missing from the face: font << 32 | character
    std::set<int> m_pictures;                         // the pictures the pages show
};

// The document as a PDF file: by PdfWriter, or by Qt's PDF engine for what PdfWriter does not draw.
void writePdf(const Document &document, const QString &fileName);
// The PDF written to an open device (a file made in the private folder); the device stays open.
void writePdf(const Document &document, QIODevice &device);

} // namespace report
