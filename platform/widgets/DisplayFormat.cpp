/*
 * Turns values into grid text and typed text back into numbers. On the way out, formatValue picks
 * a route by the variant's type; masked numbers become plain text with a point and the mask's
 * number of decimals, and decorate then pads, groups and swaps in the locale's separators. On the
 * way in, parseTypedNumber reduces the text to the same plain form, and writeTypedNumber converts
 * that to what the field's kind needs.
 */
#include "platform/widgets/DisplayFormat.h"

#include "platform/db/DatabaseError.h"

#include <QDateTime>
#include <QRegularExpression>

namespace widgets {

const QLocale &erpLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

namespace {

struct NumberMask
{
    bool grouped = false;
    int decimals = 0;
    int minIntegerDigits = 1;
};

// Reads "#,##0.00" as grouped, two decimals and at least one integer digit; "000" gives three
// integer digits and no grouping. Only a comma before the point turns grouping on.
NumberMask parseNumberMask(const QString &mask)
{
    NumberMask m;
    QString section = mask.section(QLatin1Char(';'), 0, 0);   // positive section only
    const int point = int(section.indexOf(QLatin1Char('.')));
    const QString integer = point >= 0 ? section.left(point) : section;
    m.grouped = integer.contains(QLatin1Char(','));
    m.minIntegerDigits = int(integer.count(QLatin1Char('0')));
    if (point >= 0) {
        for (int i = point + 1; i < section.size(); ++i) {
            if (section.at(i) == QLatin1Char('0') || section.at(i) == QLatin1Char('#'))
                ++m.decimals;
            else
                break;
        }
    }
    return m;
}

// Keeps a date mask off a number: "dd/mm/yyyy" has neither 0 nor #, so a number given that mask is
// shown in its unmasked form.
bool isNumberMask(const QString &mask)
{
    return !mask.isEmpty() && (mask.contains(QLatin1Char('0')) || mask.contains(QLatin1Char('#')));
}

// Groups the digits of a plain "-1234.50" text and puts the locale's separators in.
QString decorate(const QString &plain, const NumberMask &m, const QLocale &locale)
{
    QString text = plain;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    QString integer = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction = text.section(QLatin1Char('.'), 1);
    while (integer.size() < m.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    // A mask without a 0 before the point, such as "#.00", shows 0.50 as ",50".
    if (m.minIntegerDigits == 0 && integer == QLatin1String("0"))
        integer.clear();
    if (m.grouped) {
        // Works from the right so that an inserted separator doesn't shift the positions still to
        // come: 1234567 becomes 1234.567, then 1.234.567.
        for (int i = int(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(i, locale.groupSeparator());
    }
    QString out = integer;
    if (!fraction.isEmpty())
        out += locale.decimalPoint() + fraction;
    // The sign is dropped when only zeros are left after rounding: -0.004 with two decimals gives
    // "0,00", not "-0,00".
    bool zero = true;
    for (QChar c : text)
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    return negative && !zero ? QStringLiteral("-") + out : out;
}

QString dateMaskToQt(QString mask)
{
    // the system's masks write minutes "nn" and months "mm"
    mask.replace(QLatin1String("mm"), QLatin1String("MM"));
    // Months must be converted before this step, or the "mm" written here for minutes would become
    // months as well: "dd/mm/yyyy hh:nn" ends as "dd/MM/yyyy HH:mm".
    mask.replace(QLatin1String("nn"), QLatin1String("mm"));
    mask.replace(QLatin1String("hh"), QLatin1String("HH"));
    return mask;
}

} // namespace

QString formatNumber(double value, const QString &mask, const QLocale &locale)
{
    const NumberMask m = parseNumberMask(mask);
    return decorate(QString::number(value, 'f', m.decimals), m, locale);
}

QString formatDecimal(const db::Decimal &value, const QString &mask, const QLocale &locale)
{
    const NumberMask m = parseNumberMask(mask);
    // Goes from decimal straight to text; a detour through a double could alter the last digits of
    // a long value.
    return decorate(value.rescaled(m.decimals).toString(), m, locale);
}

QString formatValue(const QVariant &value, const QString &mask, const QLocale &locale)
{
    if (db::isNull(value))
        return {};
    const int type = value.metaType().id();
    if (type == qMetaTypeId<db::Decimal>()) {
        const db::Decimal d = value.value<db::Decimal>();
        if (isNumberMask(mask))
            return formatDecimal(d, mask, locale);
        QString plain = d.toString();
        return plain.replace(QLatin1Char('.'), locale.decimalPoint());
    }
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (isNumberMask(mask))
            return formatNumber(value.toDouble(), mask, locale);
        // Fifteen significant digits hide binary noise: the double sum of 0.1 and 0.2 shows as
        // "0,3".
        return locale.toString(value.toDouble(), 'g', 15).remove(locale.groupSeparator());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (isNumberMask(mask))
            return formatNumber(double(value.toLongLong()), mask, locale);
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(mask.isEmpty() ? QStringLiteral("dd/MM/yyyy") : dateMaskToQt(mask));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!mask.isEmpty())
            return dt.toString(dateMaskToQt(mask));
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

bool parseTypedNumber(const QString &text, QString *plain)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *plain = QString();
        return true;
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t = t.mid(1);
    // The first group can't start with 0 or be longer than three digits, so "1.234" is read as
    // 1234, but "0.500" as a half, and "1234.567" keeps its point as the decimal one.
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
    const int comma = int(t.indexOf(QLatin1Char(',')));
    QString integer = comma >= 0 ? t.left(comma) : t;
    QString fraction = comma >= 0 ? t.mid(comma + 1) : QString();
    if (comma >= 0 || integer.count(QLatin1Char('.')) > 1 || grouped.match(integer).hasMatch()) {
        integer.remove(QLatin1Char('.'));                   // thousands dots before the comma
    } else if (integer.contains(QLatin1Char('.'))) {
        fraction = integer.section(QLatin1Char('.'), 1);
        integer = integer.section(QLatin1Char('.'), 0, 0);
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    // A second comma, or a point after the comma, lands in fraction and fails here, so "1,234.56"
    // is refused; so is a lone "-" or ",". ",5" passes and becomes "0.5".
    if (!digits.match(integer).hasMatch() || !digits.match(fraction).hasMatch() || (integer.isEmpty() && fraction.isEmpty()))
        return false;
    *plain = (negative ? QStringLiteral("-") : QString()) + (integer.isEmpty() ? QStringLiteral("0") : integer)
             + (fraction.isEmpty() ? QString() : QStringLiteral(".") + fraction);
    return true;
}

void writeTypedNumber(db::Field *field, const QString &text)
{
    QString plain;
    if (!parseTypedNumber(text, &plain))
        throw db::Error(QStringLiteral("'%1' não é um número válido.").arg(text));
    if (plain.isEmpty()) {
        field->clear();
        return;
    }
    switch (field->kind()) {
    case db::FieldKind::Integer:
        // A whole number goes in as a 64-bit integer, so "12,0" is passed as 12, while "12,5" is
        // passed on as a double for the field to deal with.
        field->setValue(plain.toDouble() == qRound64(plain.toDouble()) ? QVariant(qRound64(plain.toDouble()))
                                                                      : QVariant(plain.toDouble()));
        break;
    case db::FieldKind::Decimal:
        field->setValue(QVariant::fromValue(db::Decimal::fromString(plain)));
        break;
    default:
        field->setValue(plain.toDouble());
        break;
    }
}

} // namespace widgets
