#pragma once
// Fetched rows kept column by column in their own types; a QVariant is made only when a cell is
// read. Rows are appended by the statement's fetch and never change afterwards: edits live in
// the data set's rows.

#include "platform/db/FieldKind.h"
#include "platform/db/Variant.h"

#include <QByteArray>
#include <vector>

namespace db {

class ColumnStore
{
public:
    void reset(const std::vector<FieldKind> &kinds);
    void clear();
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rows; }
    void reserve(int rows);
    // Room in the text columns for `rows` rows in all, guessed from the rows stored so far: the
    // texts then grow without being copied on the way.
    void reserveTextFor(int rows);

    // Appending one row: every column gets exactly one value, then finishRow(); or a block of rows
    // column by column, then finishRows().
    void appendNull(int column);
    void appendInteger(int column, qint64 value);
    void appendFloat(int column, double value);
    void appendDecimal(int column, const char *text, int length);
    void appendDateTime(int column, int year, int month, int day, int hour, int minute, int second, int msec);
    void appendText(int column, const char *utf8, int length);
    void appendBlob(int column, QByteArray bytes);
    void finishRow() { ++m_rows; }
    void finishRows(int count) { m_rows += count; }         // after filling a block column by column
    void squeeze();                                         // give back what growing reserved

    bool isNull(int row, int column) const { return m_columns[size_t(column)].nulls[size_t(row)] != 0; }
    QVariant value(int row, int column) const;

    // Bytes held, for the memory figures of the benchmark.
    qint64 memoryBytes() const;

    // A date-time packed into one integer: days since the Julian epoch and milliseconds of the day.
    static qint64 packDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
    static QVariant unpackDateTime(qint64 packed, FieldKind kind);

private:
    struct Column
    {
        FieldKind kind = FieldKind::Unknown;
        std::vector<quint8> nulls;
        std::vector<qint64> integers;                       // Integer, Boolean, Date, DateTime, Decimal unscaled
        std::vector<double> floats;
        std::vector<Decimal> decimals;                      // only when a value does not fit `integers`
        int decimalScale = -1;                              // Decimal: scale of the values kept in `integers`
        bool wideDecimals = false;
        QByteArray text;                                    // String, Memo: UTF-8 one after another
        std::vector<quint32> ends;                          // end of each row's text in `text`
        std::vector<QByteArray> blobs;
    };
    static void widen(Column &c);
    std::vector<Column> m_columns;
    int m_rows = 0;
};

} // namespace db
