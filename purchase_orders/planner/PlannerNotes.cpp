/*
 * Turns an item's notes into rich text that Qt can draw. Plain notes are escaped and get line
 * breaks, while notes with tags have their colour attributes rewritten in two passes, backgrounds
 * first and fonts second. Both passes resolve colours through namedColor() and rely on an invalid
 * QColor to mean that the name is unknown.
 */
#include "purchase_orders/planner/PlannerNotes.h"

#include <QHash>
#include <QRegularExpression>

namespace planner {

QColor namedColor(const QString &name)
{
    static const QHash<QString, QColor> palette{
        {QStringLiteral("clblack"), QColor(0x00, 0x00, 0x00)},   {QStringLiteral("clmaroon"), QColor(0x80, 0x00, 0x00)},
        {QStringLiteral("clgreen"), QColor(0x00, 0x80, 0x00)},   {QStringLiteral("clolive"), QColor(0x80, 0x80, 0x00)},
        {QStringLiteral("clnavy"), QColor(0x00, 0x00, 0x80)},    {QStringLiteral("clpurple"), QColor(0x80, 0x00, 0x80)},
        {QStringLiteral("clteal"), QColor(0x00, 0x80, 0x80)},    {QStringLiteral("clgray"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("clsilver"), QColor(0xC0, 0xC0, 0xC0)},  {QStringLiteral("clred"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("cllime"), QColor(0x00, 0xFF, 0x00)},    {QStringLiteral("clyellow"), QColor(0xFF, 0xFF, 0x00)},
        {QStringLiteral("clblue"), QColor(0x00, 0x00, 0xFF)},    {QStringLiteral("clfuchsia"), QColor(0xFF, 0x00, 0xFF)},
        {QStringLiteral("claqua"), QColor(0x00, 0xFF, 0xFF)},    {QStringLiteral("clwhite"), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("clbtnface"), QColor(0xF0, 0xF0, 0xF0)},
    };
    const QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('#'))) {
        const QColor c = QColor::fromString(key);
        return c;
    }
    // The keys of the palette are lower case, so the name is lowered too; an unknown one yields a
    // default QColor, which is invalid.
    return palette.value(key.toLower());
}

QColor fromBgr(int value)
{
    // Red sits in the lowest byte: 8454143 is 0x80FFFF, so red is 255, green 255 and blue 128.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool isHtmlNote(const QString &notes)
{
    // Both characters must occur, in whatever order; a note with only one of them is treated as
    // plain text.
    return notes.contains(QLatin1Char('<')) && notes.contains(QLatin1Char('>'));
}

QString toRichText(const QString &notes)
{
    if (!isHtmlNote(notes)) {
        // Escaping comes first, or the break tags inserted below would be escaped as well.
        QString text = notes.toHtmlEscaped();
        // The CR LF pairs go before the single LFs; the other way round, each pair would leave its
        // CR behind.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        return text;
    }
    static const QRegularExpression colorAttr(QStringLiteral(R"re(color\s*=\s*"([^"]*)")re"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bgAttr(QStringLiteral(R"re(bgcolor\s*=\s*"([^"]*)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = notes;
    text.remove(QLatin1Char('\r'));
    // paragraph backgrounds first: "bgcolor" also ends in "color"
    QString out;
    qsizetype from = 0;
    for (auto it = bgAttr.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QColor c = namedColor(m.captured(1));
        // The value clSilver gives background-color:#c0c0c0; an unknown name gives a transparent
        // background.
        out += QStringLiteral("style=\"background-color:%1\"").arg(c.isValid() ? c.name() : QStringLiteral("transparent"));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    text = out;
    out.clear();
    from = 0;
    // The styles written by the first pass have a colon after "color", not an equals sign, so this
    // pattern does not match them.
    for (auto it = colorAttr.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QColor c = namedColor(m.captured(1));
        // The value clGreen becomes #008000; a value that cannot be resolved stays as it was
        // written.
        out += QStringLiteral("color=\"%1\"").arg(c.isValid() ? c.name() : m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace planner
