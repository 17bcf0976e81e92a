#pragma once
// One TrueType face embedded in a PDF written by PdfWriter: the face as Qt resolved it, cut down
// to the glyphs the document uses. Unused glyphs stay in the file as empty outlines, so glyph
// numbers keep their meaning and the text strings carry them as they are (Identity-H). The face
// also gives the widths the viewer places glyphs by and the map back to characters that text
// extraction reads.

#include <QByteArray>
#include <QRawFont>
#include <vector>

namespace report {

class PdfFont
{
public:
    // False for a face this cannot embed: no TrueType outlines, or a style Qt would synthesize
    // (a bold or italic asked of a face that has none).
    static bool embeddable(const QRawFont &raw, bool bold, bool italic);
    explicit PdfFont(const QRawFont &raw);

    double advance(quint32 glyph) const;           // in 1/1000 of the font size
    void use(quint32 glyph, char32_t character);   // the first character (32 and up) a glyph was used for names it
    bool inRange(quint32 glyph) const { return glyph < m_used.size(); }

    QByteArray postScriptName() const;
    QByteArray fontFile() const;                   // the cut-down TrueType file
    QByteArray widths() const;                     // the CIDFont's W array
    QByteArray toUnicode() const;                  // the ToUnicode CMap
    QByteArray descriptorEntries() const;          // Flags, FontBBox, ItalicAngle, Ascent, Descent, CapHeight, StemV
    QByteArray subsetTag() const;                  // six capitals, from the glyphs used

private:
    QByteArray m_head, m_hhea, m_hmtx, m_loca, m_glyf, m_maxp, m_cvt, m_fpgm, m_prep, m_post, m_os2, m_name;
    QString m_family, m_style;
    int m_unitsPerEm = 1000;
    int m_longMetrics = 0;
    std::vector<char32_t> m_used;                   // per glyph: its character, or 0 when unused

    quint32 glyphOffset(quint32 glyph) const;
};

} // namespace report
