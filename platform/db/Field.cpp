/*
 * Gives typed access to one column of a data set's current row. A Field holds only the column's
 * description and its index; the values live in the owner's DataSetPrivate, where reads fetch them
 * on each call. Writes through setValue, clear and setAsString all take one path: the read-only
 * check, entering edit state, conversion to the column's kind, storing, then notification. The
 * as... readers convert the other way and replace Null with a neutral value, so isNull is needed
 * to tell Null from zero or empty.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSetPrivate.h"
#include "platform/db/DatabaseError.h"

#include <QDateTime>

namespace db {

namespace {

const QStringList dateFormats = {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                 QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                 QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")};

// Formats are tried in order and each must match the whole text, so "05/03/2024" fails the two
// with a time and is read by the third as 5 March at midnight. Text that fits none gives an
// invalid QDateTime, and the caller decides whether that is an error.
QDateTime parseDateTime(const QString &text)
{
    for (const QString &format : dateFormats) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid())
            return dt;
    }
    return QDateTime();
}

// Declared noreturn because convert relies on it: the code after each call assumes that the value
// was good.
[[noreturn]] void badValue(const Field &field, const QVariant &value)
{
    throw Error(QStringLiteral("'%1' is not a valid value for field '%2'").arg(value.toString(), field.name()));
}

// A value in the field's own type; '' is Null, as the server stores it.
QVariant convert(const Field &field, const QVariant &value)
{
    // Null passes through for every kind before any type is looked at, which is how clear() works.
    if (isNull(value))
        return QVariant();
    const int type = value.typeId();
    const bool isText = type == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    if (isText && value.toString().isEmpty())
        return QVariant();
    // Text of blanks alone counts as Null for numbers, dates and the like, but in String and Memo
    // fields blanks are data and are kept, untrimmed.
    if (isText && text.isEmpty() && field.kind() != FieldKind::String && field.kind() != FieldKind::Memo)
        return QVariant();
    bool ok = true;
    switch (field.kind()) {
    case FieldKind::String: case FieldKind::Memo:
        return value.toString();
    case FieldKind::Integer: {
        if (type == qMetaTypeId<Decimal>()) {
            // rounded as the server rounds a decimal stored into a whole-number column
            const qint64 v = value.value<Decimal>().rescaled(0).toIntegral<qint64>(&ok);
            if (!ok)
                badValue(field, value);
            return QVariant::fromValue<qint64>(v);
        }
        // A double is rounded to the nearest whole number, 2.6 to 3, whereas text must already be
        // a whole number: "2.6" fails toLongLong and is refused.
        if (type == QMetaType::Double || type == QMetaType::Float)
            return QVariant::fromValue<qint64>(qRound64(value.toDouble()));
        const qint64 v = isText ? text.toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            badValue(field, value);
        return QVariant::fromValue<qint64>(v);
    }
    case FieldKind::Boolean:
        // Only "1" and "true" in any case count as true. Other text, "yes" included, becomes false
        // without an error.
        if (isText)
            return QVariant(text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0);
        if (type == qMetaTypeId<Decimal>()) {
            const bool b = value.value<Decimal>().toBool(&ok);
            if (!ok)
                badValue(field, value);
            return QVariant(b);
        }
        return QVariant(value.toBool());
    case FieldKind::Float: {
        if (type == qMetaTypeId<Decimal>())
            return QVariant(value.value<Decimal>().toDouble());
        // A decimal comma is accepted, so "1,5" is 1.5. Thousands separators are not: "1.234,5"
        // turns into "1.234.5" and is refused.
        const double v = isText ? QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            badValue(field, value);
        return QVariant(v);
    }
    case FieldKind::Decimal: {
        Decimal dec;
        if (type == qMetaTypeId<Decimal>())
            dec = value.value<Decimal>();
        else if (type == QMetaType::Double || type == QMetaType::Float)
            dec = Decimal::fromDouble(value.toDouble(), field.scale());
        else if (isText)
            dec = Decimal::fromString(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        else
            dec = Decimal(value.toLongLong(&ok), 0);
        if (!ok)
            badValue(field, value);
        // Brings the number to the column's scale, so 1.5 in a field of scale 2 is stored as 1.50.
        // The step is skipped only when neither side has decimals.
        return QVariant::fromValue(field.scale() > 0 || dec.scale() > 0 ? dec.rescaled(field.scale()) : dec);
    }
    // Each accepted type becomes a QDateTime first. Numbers and other types leave dt invalid and
    // are refused; a Date field then drops the time of day.
    case FieldKind::Date: case FieldKind::DateTime: {
        QDateTime dt;
        if (type == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else if (type == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (isText)
            dt = parseDateTime(text);
        if (!dt.isValid())
            badValue(field, value);
        return field.kind() == FieldKind::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case FieldKind::Blob: case FieldKind::Unknown:
        return type == QMetaType::QByteArray ? value : QVariant(value.toString().toUtf8());
    }
    // Reached only by a kind that has no case above, since each case returns or throws.
    return value;
}

} // namespace

// The owner is kept as a plain pointer and dereferenced unchecked by the accessors, so it must not
// be null and must outlive any use of the field.
Field::Field(DataSet *owner, int index, QString name, FieldKind kind, int size, int precision, int scale)
    : m_owner(owner), m_index(index), m_name(std::move(name)), m_kind(kind), m_size(size), m_precision(precision),
      m_scale(scale)
{
}

QVariant Field::value() const { return DataSetPrivate::of(*m_owner).currentValue(m_index); }
QVariant Field::oldValue() const { return DataSetPrivate::of(*m_owner).oldValue(m_index); }
// The db:: prefix is required: inside the class, the member isNull() hides the free function.
bool Field::isNull() const { return db::isNull(value()); }

// The order matters. A read-only field is refused before the row enters edit state, and a value
// that convert refuses throws before anything is stored or notified.
void Field::setValue(const QVariant &value)
{
    DataSetPrivate &d = DataSetPrivate::of(*m_owner);
    if (readOnly)
        throw Error(QStringLiteral("Field '%1' cannot be modified").arg(m_name));
    if (!d.editing())
        d.editForChange();
    d.setValue(m_index, convert(*this, value));
    d.notifyData(this);
}

void Field::clear() { setValue(QVariant()); }

bool Field::isModified() const
{
    const DataSetPrivate &d = DataSetPrivate::of(*m_owner);
    // False outside editing, whatever the flags hold. The size test covers a flag list shorter
    // than the column index.
    return d.editing() && size_t(m_index) < d.modified.size() && d.modified[size_t(m_index)];
}

QString Field::asString() const
{
    const QVariant v = value();
    if (db::isNull(v))
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight is shown as a date alone. Both forms are among dateFormats, so the text can be
        // given back to setAsString.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        if (v.typeId() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toString();
        return v.toString();
    }
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (db::isNull(v))
        return 0;
    if (v.typeId() == qMetaTypeId<Decimal>()) {
        bool ok = false;
        // Rounds to scale 0 first; a result beyond 64 bits throws instead of being cut.
        const qint64 n = v.value<Decimal>().rescaled(0).toIntegral<qint64>(&ok);
        if (!ok)
            throw Error(QStringLiteral("O valor %1 do campo '%2' não cabe em um número inteiro.").arg(v.toString(), m_name));
        return n;
    }
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (db::isNull(v))
        return 0;
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

Decimal Field::asDecimal() const
{
    const QVariant v = value();
    // Null becomes a zero that still carries the column's scale.
    if (db::isNull(v))
        return Decimal(0, m_scale);
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    // A double has no scale of its own, so the column's is used.
    if (v.typeId() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble(), m_scale);
    if (v.typeId() == QMetaType::QString)
        return Decimal::fromString(v.toString());
    return Decimal(v.toLongLong(), 0);
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (db::isNull(v))
        return QDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    // Unlike setValue, text in no known format is not an error here: the result is invalid, just
    // as for Null.
    if (v.typeId() == QMetaType::QString)
        return parseDateTime(v.toString());
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (db::isNull(v))
        return QByteArray();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

// Shares convert's text rules: an empty string stores Null, and "1,5" is valid for a Decimal
// field.
void Field::setAsString(const QString &text) { setValue(text); }

} // namespace db
