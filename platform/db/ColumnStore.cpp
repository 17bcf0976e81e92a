/*
 * Stores fetched rows as typed columns and builds a QVariant only when a cell is read. reset()
 * fixes the column kinds, the append methods add a null flag and a value to one column, and
 * finishRow() or finishRows() then counts the rows. The null flags and the vector that holds a
 * column's values must stay equally long, because value() uses the row number as the index into
 * both. Dates are packed into integers, texts share one buffer cut by end offsets, and decimals
 * stay integers until a value does not fit.
 */
#include "platform/db/ColumnStore.h"

#include <QDateTime>
#include <climits>

namespace db {

namespace {
constexpr qint64 msecsPerDay = 86400000;
}

void ColumnStore::reset(const std::vector<FieldKind> &kinds)
{
    m_columns.clear();
    m_columns.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        m_columns[i].kind = kinds[i];
    m_rows = 0;
}

void ColumnStore::clear()
{
    m_columns.clear();
    m_rows = 0;
}

// Decimal columns reserve integers because they start out narrow. For texts only the end offsets
// get room here; the bytes are left to reserveTextFor(), which needs some rows to judge by.
void ColumnStore::reserve(int rows)
{
    for (Column &c : m_columns) {
        c.nulls.reserve(size_t(rows));
        switch (c.kind) {
        case FieldKind::Float: c.floats.reserve(size_t(rows)); break;
        case FieldKind::String: case FieldKind::Memo: c.ends.reserve(size_t(rows)); break;
        case FieldKind::Blob: case FieldKind::Unknown: c.blobs.reserve(size_t(rows)); break;
        default: c.integers.reserve(size_t(rows)); break;
        }
    }
}

void ColumnStore::reserveTextFor(int rows)
{
    if (m_rows <= 0 || rows <= m_rows)
        return;
    for (Column &c : m_columns) {
        if (c.kind != FieldKind::String && c.kind != FieldKind::Memo)
            continue;
        // an eighth over the average so far, which squeeze() leaves alone
        const qint64 guess = qint64(c.text.size()) * rows / m_rows;
        // With 1000 rows holding 20000 bytes and 10000 rows expected, the guess is 200000 and the
        // request 225064 bytes. That is under the 250016 at which squeeze() would start to shrink
        // a text of the guessed size.
        const qint64 bytes = guess + guess / 8 + 64;
        if (bytes > c.text.capacity() && bytes < qint64(INT_MAX))
            c.text.reserve(qsizetype(bytes));
    }
}

// A null still takes a slot in the value vector of its kind, otherwise later rows of the column
// would be read one place off. A text column repeats the last end offset, which makes an empty
// slice.
void ColumnStore::appendNull(int column)
{
    Column &c = m_columns[size_t(column)];
    c.nulls.push_back(1);
    switch (c.kind) {
    case FieldKind::Float: c.floats.push_back(0); break;
    case FieldKind::Decimal:
        if (c.wideDecimals)
            c.decimals.emplace_back();
        else
            c.integers.push_back(0);
        break;
    case FieldKind::String: case FieldKind::Memo: c.ends.push_back(quint32(c.text.size())); break;
    case FieldKind::Blob: case FieldKind::Unknown: c.blobs.emplace_back(); break;
    default: c.integers.push_back(0); break;
    }
}

void ColumnStore::appendInteger(int column, qint64 value)
{
    Column &c = m_columns[size_t(column)];
    c.nulls.push_back(0);
    c.integers.push_back(value);
}

void ColumnStore::appendFloat(int column, double value)
{
    Column &c = m_columns[size_t(column)];
    c.nulls.push_back(0);
    c.floats.push_back(value);
}

void ColumnStore::appendDecimal(int column, const char *text, int length)
{
    Column &c = m_columns[size_t(column)];
    bool ok = false;
    const Decimal value = Decimal::fromUtf8(text, length, &ok);
    c.nulls.push_back(ok ? 0 : 1);
    // A NUMBER(p,s) column comes back with one scale: keep its unscaled values as plain integers.
    if (!c.wideDecimals) {
        // The first readable value sets the scale for the column; -1 means that none has come yet.
        if (c.decimalScale < 0 && ok)
            c.decimalScale = value.scale();
        const __int128 u = value.unscaled();
        // Text that cannot be parsed is already flagged null, so its number is a mere placeholder
        // and must not widen the column. With scale 2 set, an unscaled 1250 of scale 2 is kept as
        // an integer, while a value of scale 3, or one beyond 64 bits, widens the column.
        if (!ok || (value.scale() == c.decimalScale && u >= INT64_MIN && u <= INT64_MAX)) {
            c.integers.push_back(qint64(u));
            return;
        }
        widen(c);
    }
    c.decimals.push_back(value);
}

// Rebuilds the rows stored so far, null placeholders included, so that row numbers still match.
// The column then stays wide until the next reset().
void ColumnStore::widen(Column &c)
{
    c.decimals.reserve(c.integers.capacity());
    for (qint64 v : c.integers)
        c.decimals.emplace_back(v, std::max(c.decimalScale, 0));
    c.integers = {};
    c.wideDecimals = true;
}

void ColumnStore::squeeze()
{
    for (Column &c : m_columns) {
        // Copying costs time: only give back what is worth it (a quarter or more).
        auto shrink = [](auto &v) {
            // A vector of 1000 elements is left alone up to a capacity of 1266 (1000 + 250 + 16).
            if (v.capacity() > v.size() + v.size() / 4 + 16)
                v.shrink_to_fit();
        };
        shrink(c.nulls);
        shrink(c.integers);
        shrink(c.floats);
        shrink(c.decimals);
        shrink(c.ends);
        shrink(c.blobs);
        if (c.text.capacity() > c.text.size() + c.text.size() / 4 + 16)
            c.text.squeeze();
    }
}

void ColumnStore::appendDateTime(int column, int year, int month, int day, int hour, int minute, int second, int msec)
{
    Column &c = m_columns[size_t(column)];
    c.nulls.push_back(0);
    c.integers.push_back(packDateTime(year, month, day, hour, minute, second, msec));
}

void ColumnStore::appendText(int column, const char *utf8, int length)
{
    Column &c = m_columns[size_t(column)];
    // The server stores '' as Null; a value that still comes back empty reads as Null too.
    c.nulls.push_back(length == 0 ? 1 : 0);
    c.text.append(utf8, length);
    c.ends.push_back(quint32(c.text.size()));
}

void ColumnStore::appendBlob(int column, QByteArray bytes)
{
    Column &c = m_columns[size_t(column)];
    c.nulls.push_back(0);
    c.blobs.push_back(std::move(bytes));
}

QVariant ColumnStore::value(int row, int column) const
{
    const Column &c = m_columns[size_t(column)];
    const size_t r = size_t(row);
    if (c.nulls[r])
        return QVariant();
    switch (c.kind) {
    case FieldKind::Integer: return QVariant::fromValue<qint64>(c.integers[r]);
    case FieldKind::Boolean: return QVariant(c.integers[r] != 0);
    case FieldKind::Float: return QVariant(c.floats[r]);
    case FieldKind::Decimal:
        return QVariant::fromValue(c.wideDecimals ? c.decimals[r] : Decimal(c.integers[r], std::max(c.decimalScale, 0)));
    case FieldKind::Date: case FieldKind::DateTime: return unpackDateTime(c.integers[r], c.kind);
    case FieldKind::String: case FieldKind::Memo: {
        // A text starts where the previous row's ends: "AB", a null and "CDE" give the ends 2, 2
        // and 5, so the third row reads bytes 2 to 5.
        const quint32 begin = r == 0 ? 0 : c.ends[r - 1];
        return QString::fromUtf8(c.text.constData() + begin, qsizetype(c.ends[r] - begin));
    }
    case FieldKind::Blob: case FieldKind::Unknown: return QVariant(c.blobs[r]);
    }
    return QVariant();
}

// Counts capacity, not size, so room reserved but not yet filled is included.
qint64 ColumnStore::memoryBytes() const
{
    qint64 total = 0;
    for (const Column &c : m_columns) {
        total += qint64(c.nulls.capacity()) + qint64(c.integers.capacity() * sizeof(qint64))
            + qint64(c.floats.capacity() * sizeof(double)) + qint64(c.decimals.capacity() * sizeof(Decimal))
            + c.text.capacity() + qint64(c.ends.capacity() * sizeof(quint32))
            + qint64(c.blobs.capacity() * sizeof(QByteArray));
        for (const QByteArray &b : c.blobs)
            total += b.capacity();
    }
    return total;
}

// Noon on 1 January 2000, Julian day 2451545, packs to 2451545 * 86400000 + 43200000 =
// 211813531200000. unpackDateTime() gets the day back by division and the time by the remainder.
qint64 ColumnStore::packDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const qint64 julian = QDate(year, month, day).toJulianDay();
    return julian * msecsPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + msec;
}

QVariant ColumnStore::unpackDateTime(qint64 packed, FieldKind kind)
{
    const QDate date = QDate::fromJulianDay(packed / msecsPerDay);
    if (kind == FieldKind::Date)
        return QVariant(date);
    return QVariant(QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(packed % msecsPerDay))));
}

} // namespace db
