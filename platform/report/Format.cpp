/*
 * Turns numbers, dates and other field values into report text by following a mask. A number
 * travels as plain decimal text: parsePlain splits it into digit strings, splitSections and
 * parseSection read the mask, and applyMask rounds the digits and builds the result. Rounding is
 * thus decided on written decimal digits, not on binary fractions. displayText takes a value of
 * any type: it tries plainNumberText first and picks a date, boolean or plain text form when that
 * gives nothing.
 */
#include "platform/report/Format.h"

#include "platform/db/Variant.h"

#include <QStringList>

namespace report {

namespace {

// In a mask the roles are the other way round: '.' starts the decimals and ',' asks for grouping.
const QChar decimalSeparator(',');
const QChar thousandSeparator('.');

// One section of a number mask, split into its literal prefix, its digit pattern and suffix.
struct NumberMask
{
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    // Place of the last '0' after the point; zeros up to there are shown even when they carry no
    // value. "0.0#" gives 1 here and 2 in maxDecimals.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasDigits = false;
};

// Quote marks stay in the pieces because parseSection needs them to tell literals from
// placeholders. The last piece is added after the loop, so even an empty mask gives one section,
// and empty sections keep their place.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            current += c;
        } else if (c == ';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// For "\"USD \",#0.00##" the prefix is "USD ", grouping is on, one integer digit is required, and
// the decimals run from 2 to 4.
NumberMask parseSection(const QString &section)
{
    NumberMask m;
    bool inDecimals = false;
    bool seenDigit = false;
    QString literalAfter;           // literals seen since the last placeholder
    QChar quote;
    int trailingOptional = 0;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literalAfter += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!seenDigit) {
                m.prefix = literalAfter;
                seenDigit = true;
            }
            // Literals between two placeholders are dropped here; what is left after the loop
            // follows the last placeholder and becomes the suffix.
            literalAfter.clear();
            if (inDecimals) {
                ++m.maxDecimals;
                if (c == '0') {
                    m.minDecimals = m.maxDecimals;
                    trailingOptional = 0;
                } else {
                    ++trailingOptional;
                }
            } else if (c == '0') {
                ++m.minIntegerDigits;
            }
        } else if (c == '.' && !inDecimals) {
            inDecimals = true;
            if (!seenDigit) {
                m.prefix = literalAfter;
                seenDigit = true;
                literalAfter.clear();
            }
        } else if (c == ',' && !inDecimals) {
            m.thousands = true;
        } else {
            literalAfter += c;
        }
    }
    m.hasDigits = seenDigit;
    if (seenDigit)
        m.suffix = literalAfter;
    else
        m.prefix = literalAfter;
    return m;
}

// Plain decimal text split into sign, integer digits and fraction digits.
struct PlainNumber
{
    bool negative = false;
    // May be empty or have leading zeros; applyMask and shortestText tidy that up.
    QString integer;
    QString fraction;
    bool isZero() const
    {
        for (QChar c : integer + fraction)
            if (c != '0')
                return false;
        return true;
    }
};

// On false, `out` may already hold a sign, so the caller must not use it.
bool parsePlain(const QString &text, PlainNumber &out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int exponent = 0;
    const int e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = t.mid(e + 1).toInt(&ok);
        if (!ok)
            return false;
        t.truncate(e);
    }
    if (t.startsWith('-') || t.startsWith('+')) {
        out.negative = t.startsWith('-');
        t.remove(0, 1);
    }
    const int dot = t.indexOf('.');
    QString digits = dot < 0 ? t : t.left(dot) + t.mid(dot + 1);
    int pointPos = dot < 0 ? t.size() : dot;
    for (QChar c : digits)
        if (!c.isDigit())
            return false;
    // The exponent moves the point through the digits. "1.5e-3" has digits "15" and its point at
    // 1, which moves to -2; two zeros in front make "0015" with the point at 0, so the integer
    // part is empty and the fraction is "0015".
    pointPos += exponent;
    while (pointPos < 0) {
        digits.prepend('0');
        ++pointPos;
    }
    while (pointPos > digits.size())
        digits.append('0');
    out.integer = digits.left(pointPos);
    out.fraction = digits.mid(pointPos);
    return true;
}

// Rounds half away from zero to the given number of decimals.
void roundTo(PlainNumber &n, int decimals)
{
    if (n.fraction.size() <= decimals) {
        n.fraction = n.fraction.leftJustified(decimals, '0');
        return;
    }
    const bool up = n.fraction.at(decimals) >= '5';
    QString digits = n.integer + n.fraction.left(decimals);
    if (up) {
        // The carry runs left through nines and across the point. For 9.995 at two decimals, "999"
        // becomes "000", a 1 goes in front, and "1000" splits into "10" and "00".
        int i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == '9') {
            digits[i] = '0';
            --i;
        }
        if (i < 0)
            digits.prepend('1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    n.integer = digits.left(digits.size() - decimals);
    n.fraction = digits.right(decimals);
}

// The number comes by value, so rounding leaves the caller's digits alone. `withSign` is false for
// the negative and zero sections, which show a sign through their own literals.
QString applyMask(const NumberMask &m, PlainNumber n, bool withSign)
{
    if (!m.hasDigits)
        return m.prefix;
    roundTo(n, m.maxDecimals);
    QString fraction = n.fraction;
    // Cuts optional places only: under "0.00##", 1.5 is padded to "5000" by roundTo and cut back
    // to "50".
    while (fraction.size() > m.minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    QString integer = n.integer;
    while (integer.size() > 1 && integer.startsWith('0'))
        integer.remove(0, 1);
    // Without a '0' before the point a zero integer part vanishes: "#.00" shows 0.5 as ",50".
    if (integer == "0" && m.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < m.minIntegerDigits)
        integer.prepend('0');
    if (m.thousands) {
        // Going from the right keeps the remaining positions valid: 1234567 gets a dot at 4, then
        // at 1, giving 1.234.567.
        for (int i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, thousandSeparator);
    }
    QString body = integer;
    if (!fraction.isEmpty())
        body += decimalSeparator + fraction;
    // Tested on the rounded digits, so -0.001 under "0.00" has no minus.
    const bool negative = withSign && n.negative && !n.isZero();
    return m.prefix + (negative ? QStringLiteral("-") : QString()) + body + m.suffix;
}

QString shortestText(const PlainNumber &n)
{
    QString fraction = n.fraction;
    while (fraction.endsWith('0'))
        fraction.chop(1);
    QString integer = n.integer;
    while (integer.size() > 1 && integer.startsWith('0'))
        integer.remove(0, 1);
    if (integer.isEmpty())
        integer = "0";
    QString text = integer;
    if (!fraction.isEmpty())
        text += decimalSeparator + fraction;
    if (n.negative && text != "0")
        text.prepend('-');
    return text;
}

} // namespace

// Text that does not parse as a number comes back unchanged, whatever the mask.
QString formatNumber(const QString &mask, const QString &plainNumber)
{
    PlainNumber n;
    if (!parsePlain(plainNumber, n))
        return plainNumber;
    if (mask.isEmpty())
        return shortestText(n);
    const QStringList sections = splitSections(mask);
    const NumberMask positive = parseSection(sections.at(0));
    // the zero test looks at the value as the positive section rounds it
    PlainNumber rounded = n;
    roundTo(rounded, positive.maxDecimals);
    // Sections get the unrounded value, as each rounds by its own decimals. With "#0.00;;  -    ",
    // -0.004 rounds to zero and takes the third section, while -5 finds the second one empty and
    // uses the first with a minus: "-5,00".
    if (rounded.isZero() && sections.size() > 2 && !sections.at(2).isEmpty())
        return applyMask(parseSection(sections.at(2)), n, false);
    if (n.negative && !rounded.isZero() && sections.size() > 1 && !sections.at(1).isEmpty())
        return applyMask(parseSection(sections.at(1)), n, false);
    return applyMask(positive, n, true);
}

QString formatNumber(const QString &mask, double value)
{
    // The shortest text that reads back as the same double keeps 0.1 as "0.1". It may carry an
    // exponent, which parsePlain resolves.
    return formatNumber(mask, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

// Reads the mask in runs of one letter, ignoring case; the run's length picks the width.
QString formatDateTime(const QString &mask, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool lastWasHour = false;
    const int size = mask.size();
    for (int i = 0; i < size;) {
        const QChar c = mask.at(i);
        if (c == '"' || c == '\'') {
            const int end = mask.indexOf(c, i + 1);
            out += mask.mid(i + 1, (end < 0 ? size : end) - i - 1);
            i = end < 0 ? size : end + 1;
            continue;
        }
        const QChar lower = c.toLower();
        int run = 1;
        while (i + run < size && mask.at(i + run).toLower() == lower)
            ++run;
        auto two = [](int v) { return QString::number(v).rightJustified(2, '0'); };
        switch (lower.unicode()) {
        case 'd':
            out += run >= 2 ? two(date.day()) : QString::number(date.day());
            lastWasHour = false;
            break;
        case 'm':
            // In "dd/mm/yyyy hh:mm" the first "mm" follows a day and gives the month, the second
            // follows an hour and gives the minutes. Quoted text in between does not change this
            // either.
            if (lastWasHour)
                out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
            else
                out += run >= 2 ? two(date.month()) : QString::number(date.month());
            lastWasHour = false;
            break;
        case 'y':
            out += run >= 3 ? QString::number(date.year()).rightJustified(4, '0') : two(date.year() % 100);
            lastWasHour = false;
            break;
        case 'h':
            out += run >= 2 ? two(time.hour()) : QString::number(time.hour());
            lastWasHour = true;
            break;
        case 'n':
            out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
            lastWasHour = false;
            break;
        case 's':
            out += run >= 2 ? two(time.second()) : QString::number(time.second());
            lastWasHour = false;
            break;
        case 'z':
            out += run >= 3 ? QString::number(time.msec()).rightJustified(3, '0') : QString::number(time.msec());
            lastWasHour = false;
            break;
        default:
            out += QString(run, c);   // separators keep an hour pending for a following "mm"
            break;
        }
        i += run;
    }
    return out;
}

// displayText relies on the empty result to go on to the other types. Strings end up there too,
// even when they hold digits.
QString plainNumberText(const QVariant &value)
{
    if (db::isNull(value))
        return {};
    if (value.userType() == qMetaTypeId<db::Decimal>())
        return value.value<db::Decimal>().toString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    default:
        return {};
    }
}

QString displayText(const QVariant &value, const QString &mask)
{
    if (db::isNull(value))
        return {};
    const QString number = plainNumberText(value);
    if (!number.isEmpty()) {
        // Floats and decimals go through formatNumber even without a mask, to get the decimal
        // comma; integers have no point to replace.
        const bool integral = value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float
                              && value.userType() != qMetaTypeId<db::Decimal>();
        if (mask.isEmpty() && integral)
            return number;
        return formatNumber(mask, number);
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDateTime(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString m = mask;
        if (m.isEmpty())
            m = dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss");
        return formatDateTime(m, dt);
    }
    case QMetaType::QTime:
        // A time alone makes no valid QDateTime, and formatDateTime returns nothing for an invalid
        // one, so a fixed date is attached.
        return formatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {};
    default:
        return value.toString();
    }
}

bool isNumericKind(db::FieldKind kind)
{
    return kind == db::FieldKind::Integer || kind == db::FieldKind::Float || kind == db::FieldKind::Decimal;
}

} // namespace report
