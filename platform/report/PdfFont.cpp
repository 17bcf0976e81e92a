/*
 * Builds the parts of a PDF font from the tables of one TrueType face: the reduced font file, the
 * width array, the character map and the descriptor values. embeddable tells beforehand whether a
 * face qualifies; the constructor then takes the tables, and use marks the glyphs a document
 * shows. fontFile, widths, toUnicode and subsetTag read those marks, so they belong after the last
 * call of use. The member tables stay unchanged, since fontFile edits copies of its own.
 */
#include "platform/report/PdfFont.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// A read outside the table gives 0, so an absent or short table acts as if its fields were zero.
// The callers count on this, for example for a face without OS/2.
quint16 u16(const QByteArray &table, qsizetype at)
{
    if (at < 0 || at + 2 > table.size())
        return 0;
    return qFromBigEndian<quint16>(table.constData() + at);
}

qint16 s16(const QByteArray &table, qsizetype at)
{
    return qint16(u16(table, at));
}

quint32 u32(const QByteArray &table, qsizetype at)
{
    if (at < 0 || at + 4 > table.size())
        return 0;
    return qFromBigEndian<quint32>(table.constData() + at);
}

void put16(QByteArray &out, quint16 v)
{
    out.append(char(v >> 8)).append(char(v & 0xff));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v >> 16));
    put16(out, quint16(v & 0xffff));
}

void set16(QByteArray &table, qsizetype at, quint16 v)
{
    if (at + 2 <= table.size())
        qToBigEndian<quint16>(v, table.data() + at);
}

void set32(QByteArray &table, qsizetype at, quint32 v)
{
    if (at + 4 <= table.size())
        qToBigEndian<quint32>(v, table.data() + at);
}

// Adds big-endian 32-bit words, wrapping on overflow. A short last word is filled with zeros, so a
// table sums the same with or without its padding.
quint32 checksum(const QByteArray &data)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | (i + b < data.size() ? quint8(data[i + b]) : 0);
        sum += word;
    }
    return sum;
}

// The face's own weight, from its head and OS/2 tables.
bool boldFace(const QByteArray &head, const QByteArray &os2)
{
    return (u16(head, 44) & 1) || u16(os2, 4) >= 600;
}

// A number in 1/1000 em as PDF writes it: at most two decimals.
QByteArray thousandths(double v)
{
    // Ten digits are enough to keep 'g' from switching to an exponent, which PDF numbers may not
    // have. An advance of 1139 units at 2048 per em is written as 556.15.
    return QByteArray::number(std::round(v * 100) / 100, 'g', 10);
}

void hex16(QByteArray &out, quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    out.append(digits[(v >> 12) & 15]).append(digits[(v >> 8) & 15]).append(digits[(v >> 4) & 15]).append(digits[v & 15]);
}

} // namespace

bool PdfFont::embeddable(const QRawFont &raw, bool bold, bool italic)
{
    if (!raw.isValid())
        return false;
    for (const char *tag : {"head", "hhea", "hmtx", "loca", "glyf", "maxp"})
        if (raw.fontTable(tag).isEmpty())
            return false;
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray post = raw.fontTable("post");
    const bool faceItalic = (u16(head, 44) & 2) || (u16(os2, 62) & 1) || u32(post, 4) != 0;
    // Only a requested style that the face lacks rules it out; a bold face passes when no bold was
    // asked for.
    return (!bold || boldFace(head, os2)) && (!italic || faceItalic);
}

PdfFont::PdfFont(const QRawFont &raw)
    : m_head(raw.fontTable("head")), m_hhea(raw.fontTable("hhea")), m_hmtx(raw.fontTable("hmtx")),
      m_loca(raw.fontTable("loca")), m_glyf(raw.fontTable("glyf")), m_maxp(raw.fontTable("maxp")),
      m_cvt(raw.fontTable("cvt ")), m_fpgm(raw.fontTable("fpgm")), m_prep(raw.fontTable("prep")),
      m_post(raw.fontTable("post")), m_os2(raw.fontTable("OS/2")), m_name(raw.fontTable("name")),
      m_family(raw.familyName()), m_style(raw.styleName())
{
    // The lower limits here and on the next line keep advance from dividing by zero and from using
    // a negative record index.
    m_unitsPerEm = std::max<int>(16, u16(m_head, 18));
    m_longMetrics = std::max<int>(1, u16(m_hhea, 34));
    const int glyphs = u16(m_maxp, 4);
    m_used.assign(size_t(glyphs), 0);
}

double PdfFont::advance(quint32 glyph) const
{
    // Glyphs past the full records share the last record's advance: with 3 records, glyph 10 reads
    // record 2.
    const int index = std::min<int>(int(glyph), m_longMetrics - 1);
    return u16(m_hmtx, qsizetype(index) * 4) * 1000.0 / m_unitsPerEm;
}

void PdfFont::use(quint32 glyph, char32_t character)
{
    // As 0 means unused, a character of 0 would leave the glyph unmarked.
    if (glyph < m_used.size() && m_used[glyph] == 0)
        m_used[glyph] = character;
}

quint32 PdfFont::glyphOffset(quint32 glyph) const
{
    // The short form of loca stores half the offset, hence the doubling. A glyph ends where the
    // next entry starts, so the glyph count itself is a valid argument.
    const bool longOffsets = s16(m_head, 50) == 1;
    return longOffsets ? u32(m_loca, qsizetype(glyph) * 4) : quint32(u16(m_loca, qsizetype(glyph) * 2)) * 2;
}

QByteArray PdfFont::postScriptName() const
{
    // the name table's PostScript name (id 6), Windows Unicode or Macintosh Roman
    const int count = u16(m_name, 2);
    const int strings = u16(m_name, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const quint16 platform = u16(m_name, record), encoding = u16(m_name, record + 2), id = u16(m_name, record + 6);
        const int length = u16(m_name, record + 8), offset = u16(m_name, record + 10);
        if (id != 6 || strings + offset + length > m_name.size())
            continue;
        const QByteArray bytes = m_name.mid(strings + offset, length);
        QByteArray name;
        if (platform == 3 && encoding == 1) {
            // These names are UTF-16 big-endian; the low byte of each pair is enough for the ASCII
            // of a PostScript name.
            for (qsizetype c = 1; c < bytes.size(); c += 2)
                name.append(bytes[c]);
        } else if (platform == 1) {
            name = bytes;
        }
        name.replace(' ', "");
        if (!name.isEmpty())
            return name;
    }
    QString fallback = m_family + QLatin1Char('-') + m_style;
    fallback.remove(QLatin1Char(' '));
    return fallback.toLatin1();
}

// Depends on the set of used glyph numbers, not on the order of use, so the same set gives the
// same tag. The hash is written as six base-26 digits, lowest first.
QByteArray PdfFont::subsetTag() const
{
    quint32 hash = 2166136261u;
    for (size_t g = 0; g < m_used.size(); ++g)
        if (m_used[g] != 0)
            hash = (hash ^ quint32(g)) * 16777619u;
    QByteArray tag(6, 'A');
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag[i] = char('A' + hash % 26);
    return tag;
}

QByteArray PdfFont::fontFile() const
{
    const quint32 glyphs = quint32(m_used.size());
    std::vector<bool> keep(m_used.size());
    for (quint32 g = 0; g < glyphs; ++g)
        keep[g] = m_used[g] != 0;
    if (glyphs > 0)
        keep[0] = true;                                // .notdef
    // the parts of composite glyphs are kept with them
    std::vector<quint32> pending;
    for (quint32 g = 0; g < glyphs; ++g)
        if (keep[g])
            pending.push_back(g);
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        const quint32 start = glyphOffset(g), end = glyphOffset(g + 1);
        // A contour count below zero marks a composite; simple and empty glyphs have no parts to
        // follow. The parts start after the 10-byte glyph header.
        if (end <= start + 10 || end > quint32(m_glyf.size()) || s16(m_glyf, start) >= 0)
            continue;
        qsizetype at = start + 10;
        for (;;) {
            const quint16 flags = u16(m_glyf, at);
            const quint16 part = u16(m_glyf, at + 2);
            // Marking a part before queuing it puts it on the list once, so shared or circular
            // references still come to an end.
            if (part < glyphs && !keep[part]) {
                keep[part] = true;
                pending.push_back(part);
            }
            // The flags give the record's length: 4 bytes for flags and glyph number, 4 or 2 for
            // the placement, then 2, 4 or 8 for a scale. Word placement with a single scale takes
            // 4 + 4 + 2 = 10.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020) || at >= qsizetype(end))
                break;
        }
    }

    QByteArray glyf, loca;
    glyf.reserve(m_glyf.size() / 4);
    for (quint32 g = 0; g < glyphs; ++g) {
        // The offset is written before the data, so a dropped glyph starts where the next one
        // does, which loca defines as an empty outline. Numbers stay as they were, and composites
        // still find their parts.
        put32(loca, quint32(glyf.size()));
        const quint32 start = glyphOffset(g), end = glyphOffset(g + 1);
        if (keep[g] && end > start && end <= quint32(m_glyf.size())) {
            glyf.append(m_glyf.constData() + start, end - start);
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    // The extra entry marks the end of the last glyph.
    put32(loca, quint32(glyf.size()));

    QByteArray hmtx = m_hmtx;
    for (quint32 g = 0; g < glyphs; ++g) {
        if (keep[g])
            continue;
        if (int(g) < m_longMetrics)
            set32(hmtx, qsizetype(g) * 4, 0);
        else
            set16(hmtx, qsizetype(m_longMetrics) * 4 + qsizetype(g - quint32(m_longMetrics)) * 2, 0);
    }
    QByteArray head = m_head;
    set32(head, 8, 0);                                 // checkSumAdjustment, set below
    // Must match the 32-bit offsets put into loca above, whatever form the source had; glyphOffset
    // goes on reading the source's form from m_head.
    set16(head, 50, 1);                                // long loca offsets

    struct Table { const char *tag; const QByteArray *data; };
    // Kept in ascending tag order, which the table directory requires. Empty tables, such as
    // absent hinting programs, are left out of both the count and the directory.
    const Table tables[] = {{"cvt ", &m_cvt}, {"fpgm", &m_fpgm}, {"glyf", &glyf}, {"head", &head}, {"hhea", &m_hhea},
                            {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &m_maxp}, {"prep", &m_prep}};
    int count = 0;
    for (const Table &t : tables)
        count += t.data->isEmpty() ? 0 : 1;
    // Search values for the header: with 9 tables the largest power of two is 8, which gives 128,
    // 3 and 144 - 128 = 16.
    int power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, quint16(count));
    put16(out, quint16(power * 16));
    put16(out, quint16(log2));
    put16(out, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and 16 bytes per entry, at 156 for nine tables.
    // The directory records lengths without padding, while the padding keeps each table on a
    // 4-byte boundary.
    quint32 offset = quint32(12 + count * 16);
    QByteArray body;
    qsizetype headAt = -1;
    for (const Table &t : tables) {
        if (t.data->isEmpty())
            continue;
        out.append(t.tag, 4);
        put32(out, checksum(*t.data));
        put32(out, offset + quint32(body.size()));
        put32(out, quint32(t.data->size()));
        if (t.data == &head)
            headAt = body.size();
        body.append(*t.data);
        while (body.size() % 4)
            body.append('\0');
    }
    out.append(body);
    // The file is summed while the field is still zero; storing the difference makes the finished
    // file add up to the constant. This has to be the last change, as a later edit would break the
    // sum.
    if (headAt >= 0)
        set32(out, offset + headAt + 8, 0xB1B0AFBAu - checksum(out));
    return out;
}

QByteArray PdfFont::widths() const
{
    QByteArray out("[");
    // Neighbouring glyphs share one group: used glyphs 3, 4 and 7 with widths 250, 333 and 500
    // give "[3 [250 333] 7 [500] ]". The inner loop moves g on, so the outer one has no step.
    for (quint32 g = 0; g < m_used.size();) {
        if (m_used[g] == 0) {
            ++g;
            continue;
        }
        out += QByteArray::number(g) + " [";
        for (bool first = true; g < m_used.size() && m_used[g] != 0; ++g, first = false) {
            if (!first)
                out += ' ';
            out += thousandths(advance(g));
        }
        out += "] ";
    }
    out += ']';
    return out;
}

QByteArray PdfFont::toUnicode() const
{
    std::vector<std::pair<quint32, char32_t>> pairs;
    for (quint32 g = 0; g < m_used.size(); ++g)
        if (m_used[g] != 0)
            pairs.emplace_back(g, m_used[g]);
    QByteArray out("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // A CMap block may hold at most 100 entries, so 250 glyphs go out as 100, 100 and 50.
    for (size_t i = 0; i < pairs.size(); i += 100) {
        const size_t n = std::min<size_t>(100, pairs.size() - i);
        out += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t j = i; j < i + n; ++j) {
            out += '<';
            hex16(out, pairs[j].first);
            out += "> <";
            const char32_t c = pairs[j].second;
            // Characters beyond 16 bits are written as a UTF-16 surrogate pair: U+1F600 leaves
            // 0xF600 after the subtraction and becomes D83D DE00.
            if (c >= 0x10000) {
                hex16(out, 0xD800 + ((c - 0x10000) >> 10));
                hex16(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                hex16(out, c);
            }
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

QByteArray PdfFont::descriptorEntries() const
{
    auto em = [this](int v) { return QByteArray::number(qRound(v * 1000.0 / m_unitsPerEm)); };
    // post stores the angle as signed 16.16 fixed point: 0xFFF40000 is -12 degrees.
    const double italicAngle = qint32(u32(m_post, 4)) / 65536.0;
    const int ascent = s16(m_hhea, 4), descent = s16(m_hhea, 6);
    // OS/2 has a cap height from version 2 on; with an older or absent table the ascent stands in.
    const int capHeight = u16(m_os2, 0) >= 2 ? s16(m_os2, 88) : ascent;
    const bool bold = boldFace(m_head, m_os2);
    // Flag 4 declares the font symbolic and 64 italic. No table read here gives a stem width, so
    // StemV is one of two fixed values chosen by weight.
    return "/Flags " + QByteArray::number(4 | (italicAngle != 0 ? 64 : 0)) + " /FontBBox [" + em(s16(m_head, 36)) + ' '
           + em(s16(m_head, 38)) + ' ' + em(s16(m_head, 40)) + ' ' + em(s16(m_head, 42)) + "] /ItalicAngle "
           + QByteArray::number(italicAngle, 'g', 6) + " /Ascent " + em(ascent) + " /Descent " + em(descent)
           + " /CapHeight " + em(capHeight) + " /StemV " + QByteArray(bold ? "120" : "80");
}

} // namespace report
