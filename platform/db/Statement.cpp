/*
 * Runs one SQL text on a borrowed ODBC connection and moves the result into a ColumnStore. The
 * constructor prepares the text, or marks it for direct execution; execute binds the values, runs
 * it and describes the columns, and fetchAll then reads the rows and closes the cursor. Rows come
 * in bound blocks, or value by value when a long column meets a driver that cannot re-read a
 * block. The handle and its fetch buffers outlive one execution, so the same object can be
 * executed again, and each run must leave the cursor closed.
 */
#include "platform/db/Statement.h"

#include "platform/db/ColumnStore.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Odbc.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cstring>
#include <memory>

namespace db {

// Most rows in one block of fetchBound, for all statements. It is the upper end of a clamp that
// starts at 1, so it must be at least 1.
int Statement::blockRows = 1000;
// When set, execute calls it after binding and before sending, with the '?' text and no values; an
// exception from it stops the execution.
std::function<void(const QString &)> Statement::onSend;

// Declared with the ODBC helpers; here beside leadingKeyword, which it needs.
namespace odbc {

void throwStatementError(SQLHANDLE statement, SQLHDBC connection, const QString &sql, const char *what)
{
    const DatabaseError error = diagnostics(SQL_HANDLE_STMT, statement, QString::fromLatin1(what));
    // Other failures go on unchanged; a lost connection is the case in which the caller cannot
    // tell whether the server finished the work.
    if (classifyServerError(error) != ServerCondition::ConnectionLost)
        throw error;
    // Matches "COMMIT;" and "commit ;", but neither "COMMITTED;" nor a COMMIT without a semicolon.
    static const QRegularExpression commits(QStringLiteral("\\bCOMMIT\\s*;"), QRegularExpression::CaseInsensitiveOption);
    // the driver keeps the attribute itself: it answers without the server
    SQLULEN autocommit = SQL_AUTOCOMMIT_OFF;
    // When the attribute cannot be read, autocommit counts as off.
    const bool autocommitOn = SQL_SUCCEEDED(SQLGetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr))
                              && autocommit == SQL_AUTOCOMMIT_ON;
    static const QStringList writes = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("MERGE"),
                                       QStringLiteral("BEGIN"), QStringLiteral("DECLARE"), QStringLiteral("CALL")};
    // With autocommit on, a lost link during "UPDATE t ..." may have left the change stored, so it
    // becomes CommitInterrupted. With autocommit off the same text is still in an open transaction
    // and gives the plain error, as a SELECT does in both modes.
    if (commits.match(sql).hasMatch() || (autocommitOn && writes.contains(leadingKeyword(sql))))
        throw CommitInterrupted(error);
    throw error;
}

} // namespace odbc

QString leadingKeyword(const QString &sql)
{
    static const QRegularExpression keyword(QStringLiteral(R"(^\s*(?:(?:/\*.*?\*/|--[^\n]*(?:\n|$))\s*)*([A-Za-z]+))"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = keyword.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

namespace {

constexpr int longColumnThreshold = 4000;                  // characters or bytes; wider is read piecewise
constexpr int errUnsupportedInPrepare = 1295;              // MariaDB: not supported by the prepared protocol

// Storage for one bound value. The driver receives addresses inside it at bind time and reads them
// at execution, so it must neither move nor be freed in between.
struct ParamBuffer
{
    QByteArray bytes;
    qint64 integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    SQLLEN indicator = 0;
};

// A column's buffer for a block of rows. The statement keeps its buffers from one execution to
// the next (a look-up runs the same statement again and again), growing them only when needed.
struct BoundColumn
{
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLLEN width = 0;
    bool isLongCol = false;                                 // bound narrower than the column; may not fit
    std::unique_ptr<char[]> buffer;
    size_t capacity = 0;                                    // bytes allocated in buffer
    std::vector<SQLLEN> indicators;

    void allocate(SQLULEN rows)
    {
        // Old contents are not copied: the callers fetch after allocating. A buffer with enough
        // capacity is kept even when the cell width changed, so its cells mean nothing until that
        // fetch.
        const size_t bytes = size_t(width) * rows;
        if (bytes > capacity) {
            buffer.reset(new char[bytes]);                  // the driver fills what it fetches
            capacity = bytes;
        }
        if (indicators.size() < rows)
            indicators.resize(rows);
    }
    // True when the value of row r did not fit its cell.
    bool truncated(SQLULEN r) const
    {
        const SQLLEN ind = indicators[r];
        if (ind == SQL_NULL_DATA)
            return false;
        // Text needs one byte for the terminator, so a cell of 2048 holds 2047 bytes and an
        // indicator of 2048 means cut; a binary value of 2048 fits. SQL_NO_TOTAL says that data
        // was left over and its length is unknown.
        return ind == SQL_NO_TOTAL || (cType == SQL_C_CHAR ? ind >= width : ind > width);
    }
};

// A long column starts bound this wide (bytes): what an observation or a note usually holds.
constexpr SQLLEN longInitialWidth = 2048;
// The bound buffers of one block stay within this many bytes; a block of very long values is
// fetched in fewer rows.
constexpr SQLLEN blockBudget = 8 << 20;

bool isLong(const ColumnInfo &c)
{
    switch (c.sqlType) {
    case SQL_LONGVARCHAR: case SQL_WLONGVARCHAR: case SQL_LONGVARBINARY:
        return true;
    default:
        // A size of 0 or less tells nothing about the width, so it is treated like one over the
        // threshold.
        return c.size <= 0 || c.size > longColumnThreshold;
    }
}

// A text or binary column with no useful bound width: bound narrower, re-read when a value is longer.
bool isLongText(const ColumnInfo &c)
{
    // Numbers and dates are excluded whatever size is reported, since their cells have a width of
    // their own in boundWidth.
    return isLong(c) && (c.kind == FieldKind::String || c.kind == FieldKind::Memo || c.kind == FieldKind::Blob
                         || c.kind == FieldKind::Unknown);
}

FieldKind kindOf(SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT scale)
{
    switch (sqlType) {
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT:
        return FieldKind::Integer;
    case SQL_BIT:
        return FieldKind::Boolean;
    // 18 digits fit a qint64 in all cases, 19 may not: NUMBER(18) reads as Integer, NUMBER(19) and
    // NUMBER(10,2) as Decimal.
    case SQL_DECIMAL: case SQL_NUMERIC:
        // NUMBER(p) keys and counters read as integers; NUMBER(p,s) stays exact
        return scale == 0 && size <= 18 ? FieldKind::Integer : FieldKind::Decimal;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
        return FieldKind::Float;
    case SQL_TYPE_DATE: case SQL_DATE:
        return FieldKind::Date;
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP: case SQL_TYPE_TIME: case SQL_TIME:
        return FieldKind::DateTime;
    case SQL_LONGVARCHAR: case SQL_WLONGVARCHAR:
        return FieldKind::Memo;
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return FieldKind::Blob;
    default:
        // Takes the character types and any type not named above, so an unfamiliar type is read as
        // text.
        return size > SQLULEN(longColumnThreshold) ? FieldKind::Memo : FieldKind::String;
    }
}

// The C type chosen here, the cell size in boundWidth and the reading switch in fetchBound must
// agree for each kind; change them together. Decimal falls to the default and travels as text,
// which keeps its digits exact.
SQLSMALLINT cTypeOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer: case FieldKind::Boolean: return SQL_C_SBIGINT;
    case FieldKind::Float: return SQL_C_DOUBLE;
    case FieldKind::Date: case FieldKind::DateTime: return SQL_C_TYPE_TIMESTAMP;
    case FieldKind::Blob: return SQL_C_BINARY;
    default: return SQL_C_CHAR;
    }
}

// Bytes for one cell of a column that is not long. VARCHAR(10) gets 10 * 4 + 1 = 41 bytes, so ten
// characters fit in any script, and a decimal of precision 10 gets 14.
SQLLEN boundWidth(const ColumnInfo &c)
{
    switch (c.kind) {
    case FieldKind::Integer: case FieldKind::Boolean: return sizeof(qint64);
    case FieldKind::Float: return sizeof(double);
    case FieldKind::Date: case FieldKind::DateTime: return sizeof(SQL_TIMESTAMP_STRUCT);
    case FieldKind::Decimal: return std::max(c.precision, c.size) + 4;     // sign, point, terminator
    case FieldKind::Blob: return std::max(c.size, 1);
    default: return SQLLEN(std::max(c.size, 1)) * 4 + 1;                    // UTF-8, up to 4 bytes a character
    }
}

void appendTimestamp(ColumnStore &store, int column, const SQL_TIMESTAMP_STRUCT &t)
{
    // ODBC gives the fraction in nanoseconds: 250000000 becomes 250 ms, and anything finer is cut
    // off.
    store.appendDateTime(column, t.year, t.month, t.day, t.hour, t.minute, t.second, int(t.fraction / 1000000));
}

} // namespace

// State of one statement. The connection is borrowed and is not freed here, while stmt is owned.
// params and bound hold memory whose addresses the driver is given, so they live here and not in
// the methods that fill them.
struct Statement::Private
{
    QString sql;
    QByteArray utf8;
    SQLHDBC connection = SQL_NULL_HANDLE;
    odbc::Handle stmt;
    bool direct = false;                                    // the server cannot prepare it: run directly
    std::vector<ParamBuffer> params;
    std::vector<ColumnInfo> columns;
    qint64 rowsAffected = -1;
    bool refetchable = false;                               // the driver re-reads the current block
    std::vector<BoundColumn> bound;                         // kept between executions

    void check(SQLRETURN rc, const char *what) { odbc::check(rc, SQL_HANDLE_STMT, stmt.get(), what); }
    void bind(const std::vector<BindValue> &values);
    void describe();
    void fetchBound(ColumnStore &store);
    bool growTruncated(SQLULEN fetched, SQLULEN &block);
    void fetchPiecewise(ColumnStore &store);
    QByteArray getData(int column, SQLSMALLINT cType);
};

Statement::Statement(void *connection, const QString &odbcSql) : d(std::make_unique<Private>())
{
    d->sql = odbcSql;
    // Kept as a member because direct execution sends these bytes again at each run.
    d->utf8 = odbcSql.toUtf8();
    d->connection = static_cast<SQLHDBC>(connection);
    d->stmt = odbc::Handle(SQL_HANDLE_STMT, d->connection);
    // A driver whose forward-only cursor fetches relative to its block can re-read a block whose
    // long values did not fit; one that cannot reads long columns value by value.
    SQLUINTEGER cursor = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(d->connection, SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1, &cursor, sizeof cursor, nullptr)))
        d->refetchable = (cursor & SQL_CA1_RELATIVE) != 0;
    const SQLRETURN rc = SQLPrepare(d->stmt.get(), reinterpret_cast<SQLCHAR *>(d->utf8.data()), SQLINTEGER(d->utf8.size()));
    if (!SQL_SUCCEEDED(rc)) {
        DatabaseError error = odbc::diagnostics(SQL_HANDLE_STMT, d->stmt.get(), QStringLiteral("Prepare failed"));
        // This one code means that the server accepts the text outside the prepared protocol, so
        // the object stays usable and execute sends the text itself. Any other code is a real
        // failure of the statement.
        if (error.nativeCode() != errUnsupportedInPrepare)
            throw error;
        d->direct = true;
    }
}

Statement::~Statement() = default;

const QString &Statement::sql() const { return d->sql; }
qint64 Statement::rowsAffected() const { return d->rowsAffected; }
const std::vector<ColumnInfo> &Statement::columns() const { return d->columns; }

void Statement::Private::bind(const std::vector<BindValue> &values)
{
    // Drops the addresses given to the driver by the previous execution before params is cleared
    // and they go stale.
    SQLFreeStmt(stmt.get(), SQL_RESET_PARAMS);
    params.clear();
    params.resize(values.size());                           // no reallocation after binding: pointers stay
    for (size_t i = 0; i < values.size(); ++i) {
        ParamBuffer &p = params[i];
        const QVariant &v = values[i].value;
        SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR, digits = 0;
        SQLULEN columnSize = 1;
        SQLPOINTER data = nullptr;
        SQLLEN bufferLength = 0;
        const int type = v.typeId();
        const bool emptyText = type == QMetaType::QString && v.toString().isEmpty();
        // A null has no data pointer; the indicator alone carries it. Its type comes from
        // nullKind, since the value has none to offer: with the default kind it goes as a VARCHAR
        // of size 1.
        if (isNull(v) || emptyText) {
            // Oracle reads '' as Null; bind it so, with a type the server can place
            switch (values[i].nullKind) {
            case FieldKind::Integer: case FieldKind::Boolean: cType = SQL_C_SBIGINT; sqlType = SQL_BIGINT; break;
            case FieldKind::Float: cType = SQL_C_DOUBLE; sqlType = SQL_DOUBLE; break;
            case FieldKind::Decimal: sqlType = SQL_DECIMAL; columnSize = 38; break;
            case FieldKind::Date: case FieldKind::DateTime:
                cType = SQL_C_TYPE_TIMESTAMP; sqlType = SQL_TYPE_TIMESTAMP; columnSize = 19; break;
            case FieldKind::Blob: cType = SQL_C_BINARY; sqlType = SQL_LONGVARBINARY; break;
            default: break;
            }
            p.indicator = SQL_NULL_DATA;
        } else if (type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::UInt
                   || type == QMetaType::LongLong || type == QMetaType::ULongLong || type == QMetaType::Short
                   || type == QMetaType::UShort || type == QMetaType::Long || type == QMetaType::ULong
                   || type == QMetaType::Char || type == QMetaType::SChar || type == QMetaType::UChar) {
            p.integer = v.toLongLong();
            cType = SQL_C_SBIGINT; sqlType = SQL_BIGINT; columnSize = 19;
            data = &p.integer;
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            p.real = v.toDouble();
            cType = SQL_C_DOUBLE; sqlType = SQL_DOUBLE; columnSize = 15;
            data = &p.real;
        } else if (type == qMetaTypeId<Decimal>()) {
            const Decimal dec = v.value<Decimal>();
            // Sent as text with the scale beside it, so no digit passes through a double: 123.45
            // goes as the six characters "123.45" with two decimal digits.
            p.bytes = dec.toString().toLatin1();
            cType = SQL_C_CHAR; sqlType = SQL_DECIMAL;
            columnSize = SQLULEN(std::max<qsizetype>(p.bytes.size(), 1));
            digits = SQLSMALLINT(dec.scale());
            data = p.bytes.data();
            bufferLength = SQLLEN(p.bytes.size());
            p.indicator = bufferLength;
        } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            const QDateTime dt = type == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            const QDate date = dt.date();
            const QTime time = dt.time();
            // The fraction is in nanoseconds, so 250 ms is stored as 250000000.
            p.timestamp = {SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()), SQLUSMALLINT(date.day()),
                           SQLUSMALLINT(time.hour()), SQLUSMALLINT(time.minute()), SQLUSMALLINT(time.second()),
                           SQLUINTEGER(time.msec()) * 1000000};
            cType = SQL_C_TYPE_TIMESTAMP; sqlType = SQL_TYPE_TIMESTAMP;
            // 19 is the length of "yyyy-mm-dd hh:mm:ss"; a point and three digits of milliseconds
            // make 23. Whole seconds are declared without a fraction.
            columnSize = time.msec() ? 23 : 19;
            digits = time.msec() ? 3 : 0;
            data = &p.timestamp;
        } else if (type == QMetaType::QByteArray) {
            p.bytes = v.toByteArray();
            cType = SQL_C_BINARY; sqlType = SQL_LONGVARBINARY;
            columnSize = SQLULEN(std::max<qsizetype>(p.bytes.size(), 1));
            data = p.bytes.data();
            bufferLength = SQLLEN(p.bytes.size());
            p.indicator = bufferLength;
        } else {
            // Texts go with their exact length: no terminator reaches the server.
            p.bytes = v.toString().toUtf8();
            cType = SQL_C_CHAR;
            // The test uses UTF-8 bytes, not characters: 2500 two-byte letters are 5000 bytes and
            // go as a long text.
            sqlType = p.bytes.size() > longColumnThreshold ? SQL_LONGVARCHAR : SQL_VARCHAR;
            // The declared size is kept at 1 or more.
            columnSize = SQLULEN(std::max<qsizetype>(p.bytes.size(), 1));
            data = p.bytes.data();
            bufferLength = SQLLEN(p.bytes.size());
            p.indicator = bufferLength;
        }
        // ODBC numbers parameters from 1. The addresses of the data and of the indicator are
        // stored now and read when the statement runs.
        check(SQLBindParameter(stmt.get(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, cType, sqlType, columnSize, digits,
                               data, bufferLength, &p.indicator), "Bind parameter failed");
    }
}

void Statement::execute(const std::vector<BindValue> &params)
{
    // A cursor left open would make the driver refuse to run the statement again. The old columns
    // and count are cleared next, so a failed run does not show the results of the one before.
    closeCursor();
    d->columns.clear();
    d->rowsAffected = -1;
    d->bind(params);
    if (onSend)
        onSend(d->sql);
    const SQLRETURN rc = d->direct
        ? SQLExecDirect(d->stmt.get(), reinterpret_cast<SQLCHAR *>(d->utf8.data()), SQLINTEGER(d->utf8.size()))
        : SQLExecute(d->stmt.get());
    // SQL_NO_DATA is no failure: ODBC 3 returns it for an UPDATE or DELETE that touched no row.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA)
        odbc::throwStatementError(d->stmt.get(), d->connection, d->sql, "Execute failed");
    // Stays -1 when the driver gives no count; fetchBound then uses no size hint.
    SQLLEN count = -1;
    if (SQL_SUCCEEDED(SQLRowCount(d->stmt.get(), &count)))
        d->rowsAffected = count;
    // Repeated at each run: a statement executed directly has no columns to describe before it
    // runs.
    d->describe();
}

void Statement::Private::describe()
{
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(stmt.get(), &count), "Describe failed");
    // No result columns leaves the list empty, by which Query::doOpen recognises a statement that
    // is not a query.
    columns.resize(size_t(count));
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLCHAR name[512];
        SQLSMALLINT nameLength = 0, sqlType = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeCol(stmt.get(), SQLUSMALLINT(i + 1), name, sizeof name, &nameLength, &sqlType, &size,
                             &scale, &nullable), "Describe failed");
        ColumnInfo &c = columns[size_t(i)];
        // The reported length may exceed the buffer when the name was cut, hence the limit of 511
        // bytes.
        c.name = QString::fromUtf8(reinterpret_cast<const char *>(name), std::min<int>(nameLength, sizeof name - 1)).toUpper();
        c.sqlType = sqlType;
        c.kind = kindOf(sqlType, size, scale);
        // Huge sizes, as drivers report for unlimited texts, are held at INT_MAX and so still
        // count as long.
        c.size = size > SQLULEN(INT_MAX) ? INT_MAX : int(size);
        c.precision = (sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC) ? c.size : 0;
        c.scale = scale;
        c.nullable = nullable != SQL_NO_NULLS;
    }
}

void Statement::fetchAll(ColumnStore &store)
{
    try {
        bool anyLong = false;
        for (const ColumnInfo &c : d->columns)
            anyLong = anyLong || isLongText(c);
        // A single long text or binary column sends the whole result through the slower path when
        // the driver cannot re-read a block; without one, blocks work with any driver.
        if (anyLong && !d->refetchable)
            d->fetchPiecewise(store);
        else
            d->fetchBound(store);
    } catch (...) {
        // The cursor is closed before the error goes on, so the statement can be executed again.
        // Rows already finished in the store are not taken back here.
        closeCursor();
        throw;
    }
    closeCursor();
}

// Widens every long column that had a value too long for its cell in the block just fetched,
// and re-reads the block; returns false when everything fitted. A block that would outgrow the
// budget is re-read in fewer rows.
bool Statement::Private::growTruncated(SQLULEN fetched, SQLULEN &block)
{
    bool grown = false;
    SQLLEN rowWidth = 0;
    for (size_t i = 0; i < bound.size(); ++i) {
        BoundColumn &b = bound[i];
        if (b.isLongCol) {
            SQLLEN need = 0;
            for (SQLULEN r = 0; r < fetched; ++r) {
                if (!b.truncated(r))
                    continue;
                const SQLLEN ind = b.indicators[r];
                // A known length asks for one byte more, for the terminator. An unknown one can
                // only be guessed at by doubling, so the caller repeats the check after the
                // re-read.
                need = std::max(need, ind == SQL_NO_TOTAL ? b.width * 2 : ind + 1);
            }
            if (need > 0) {
                SQLLEN width = b.width;
                // Grows by doubling: a value of 5000 bytes needs 5001, and the width goes from
                // 2048 over 4096 to 8192.
                while (width < need)
                    width *= 2;
                b.width = width;
                grown = true;
            }
        }
        // Counts every column, grown or not, with its indicator, since the budget applies to the
        // whole row.
        rowWidth += b.width + SQLLEN(sizeof(SQLLEN));
    }
    if (!grown)
        return false;
    SQLHSTMT h = stmt.get();
    // A value of 100000 bytes widens its cell to 131072; with an indicator of 8 bytes, 8388608 /
    // 131080 gives 63 rows. The result is at least 1 and at most the present block, so a block
    // does not grow here.
    const SQLULEN rows = SQLULEN(std::clamp<SQLLEN>(blockBudget / std::max<SQLLEN>(rowWidth, 1), 1, SQLLEN(block)));
    if (rows != block) {
        // Passed by reference: the smaller size also holds for the blocks that follow. Rows cut
        // from this block are not lost, as the next SQLFetch continues after the smaller one.
        block = rows;
        check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0), "Fetch set-up failed");
    }
    for (size_t i = 0; i < bound.size(); ++i) {
        BoundColumn &b = bound[i];
        // May free a buffer that the driver still has bound, so the columns are bound again before
        // the next fetch.
        b.allocate(block);
        check(SQLBindCol(h, SQLUSMALLINT(i + 1), b.cType, b.buffer.get(), b.width, b.indicators.data()), "Bind column failed");
    }
    // Offset 0 reads again from the first row of the current block, now into the wider cells. The
    // driver also updates the caller's row count through the pointer set in fetchBound.
    check(SQLFetchScroll(h, SQL_FETCH_RELATIVE, 0), "Fetch failed");
    return true;
}

// Reads the result in blocks of bound rows. The widths of the columns decide how many rows fit the
// budget; each block is then fetched, widened and re-read until nothing is cut, and handed to the
// store column by column.
void Statement::Private::fetchBound(ColumnStore &store)
{
    const int n = int(columns.size());
    SQLHSTMT h = stmt.get();
    bound.resize(size_t(n));
    SQLLEN rowWidth = 0;
    for (int i = 0; i < n; ++i) {
        const ColumnInfo &c = columns[size_t(i)];
        BoundColumn &b = bound[size_t(i)];
        b.cType = cTypeOf(c.kind);
        b.isLongCol = isLongText(c);
        // Starts narrow again at each execution, even if the column grew last time; the larger
        // buffer is still there, so growing again may need no new memory.
        b.width = b.isLongCol ? longInitialWidth : boundWidth(c);
        rowWidth += b.width + SQLLEN(sizeof(SQLLEN));
    }
    // Keep a block within a few megabytes whatever the row width.
    SQLLEN rows = std::clamp<SQLLEN>(blockBudget / std::max<SQLLEN>(rowWidth, 1), 1, Statement::blockRows);
    // a driver that knows the row count up front (MariaDB's buffered results) gets a block no
    // bigger than the result: a one-row read does not set up megabytes of buffers
    if (rowsAffected > 0)
        rows = std::min<SQLLEN>(rows, SQLLEN(rowsAffected));
    // A single VARCHAR(4000) column takes 16001 bytes and an 8-byte indicator, so 8388608 / 16009
    // gives 523 rows; a lone integer column is held at blockRows.
    SQLULEN block = SQLULEN(rows);

    for (BoundColumn &b : bound)
        b.allocate(block);
    // Just a hint to the store; the upper limit is there because reserve takes an int.
    if (rowsAffected > 0 && rowsAffected < INT_MAX)
        store.reserve(int(rowsAffected));
    SQLULEN fetched = 0;
    check(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0), "Fetch set-up failed");
    check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0), "Fetch set-up failed");
    // The driver writes the number of rows of each fetch here. The last block is usually shorter,
    // and cells beyond this count hold old data.
    check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "Fetch set-up failed");
    for (int i = 0; i < n; ++i) {
        BoundColumn &b = bound[size_t(i)];
        check(SQLBindCol(h, SQLUSMALLINT(i + 1), b.cType, b.buffer.get(), b.width, b.indicators.data()), "Bind column failed");
    }
    for (;;) {
        const SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "Fetch failed");
        // Both arguments may change in a turn: the re-read can return fewer rows and shrink the
        // block. It ends when no value of the block is cut.
        while (growTruncated(fetched, block)) {
        }
        // Column by column: one type decision per column and block, not per cell.
        for (int i = 0; i < n; ++i) {
            const BoundColumn &b = bound[size_t(i)];
            // Taken after growTruncated, which may have replaced the buffer and changed the width.
            const char *cells = b.buffer.get();
            const SQLLEN *ind = b.indicators.data();
            const SQLLEN width = b.width;
            // Cells lie one width apart: with a width of 41, row 3 starts at byte 123. Nulls are
            // handled here, so the callbacks below see real values.
            auto each = [&](auto append) {                  // inlined: still one decision per column
                for (SQLULEN r = 0; r < fetched; ++r) {
                    if (ind[r] == SQL_NULL_DATA)
                        store.appendNull(i);
                    else
                        append(cells + r * SQLULEN(width), ind[r]);
                }
            };
            switch (columns[size_t(i)].kind) {
            case FieldKind::Integer: case FieldKind::Boolean:
                each([&](const char *cell, SQLLEN) {
                    qint64 v;
                    // Copied out because the cells are plain char memory; reading them through a
                    // qint64 pointer would break the aliasing rules.
                    std::memcpy(&v, cell, sizeof v);
                    store.appendInteger(i, v);
                });
                break;
            case FieldKind::Float:
                each([&](const char *cell, SQLLEN) {
                    double v;
                    std::memcpy(&v, cell, sizeof v);
                    store.appendFloat(i, v);
                });
                break;
            case FieldKind::Date: case FieldKind::DateTime:
                each([&](const char *cell, SQLLEN) {
                    SQL_TIMESTAMP_STRUCT t;
                    std::memcpy(&t, cell, sizeof t);
                    appendTimestamp(store, i, t);
                });
                break;
            case FieldKind::Decimal:
                // The last byte of a text cell belongs to the terminator, so at most width - 1
                // bytes are taken.
                each([&](const char *cell, SQLLEN len) { store.appendDecimal(i, cell, int(std::min(len, width - 1))); });
                break;
            case FieldKind::Blob:
                // Binary cells have no terminator and may use the full width.
                each([&](const char *cell, SQLLEN len) { store.appendBlob(i, QByteArray(cell, qsizetype(std::min(len, width)))); });
                break;
            default:
                each([&](const char *cell, SQLLEN len) { store.appendText(i, cell, int(std::min(len, width - 1))); });
                break;
            }
        }
        // Read before finishRows adds the block. The text reservation thus runs once, when the
        // store already has the texts of the first block.
        const bool firstBlock = store.rowCount() == 0;
        store.finishRows(int(fetched));
        if (firstBlock && rowsAffected > 0 && rowsAffected < INT_MAX)
            store.reserveTextFor(int(rowsAffected));
    }
    // The statement is reused: leave it as a plain one-row cursor with no bound buffers.
    SQLFreeStmt(h, SQL_UNBIND);
    // fetched is a local variable, so the driver must drop its address before this method returns.
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    // fetchPiecewise relies on SQLFetch moving one row at a time.
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
}

// Collects one value of the current row in pieces of up to 8 KB. A null QByteArray stands for Null
// and an empty one that is not null for an empty value; fetchPiecewise tells them apart with
// isNull.
QByteArray Statement::Private::getData(int column, SQLSMALLINT cType)
{
    QByteArray out;
    char chunk[8192];
    // For text the driver ends each piece with a terminator, which leaves 8191 usable bytes.
    const SQLLEN room = cType == SQL_C_CHAR ? SQLLEN(sizeof chunk) - 1 : SQLLEN(sizeof chunk);
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(stmt.get(), SQLUSMALLINT(column + 1), cType, chunk, sizeof chunk, &ind);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "Reading a long value failed");
        if (ind == SQL_NULL_DATA)
            return QByteArray();
        // The indicator gives what was left before this call, not what was copied. A text of 20000
        // bytes reports 20000, 11809 and 3618, and yields pieces of 8191, 8191 and 3618 bytes.
        const SQLLEN got = (ind == SQL_NO_TOTAL || ind > room) ? room : ind;
        out.append(chunk, got);
        // Plain success means that the rest has fitted; a cut piece returns SQL_SUCCESS_WITH_INFO
        // and the loop asks for more.
        if (rc == SQL_SUCCESS)
            break;
    }
    if (out.isNull())
        out = QByteArray("", 0);                              // present but empty, unlike Null
    return out;
}

// Reads row by row with nothing bound, asking for each value through SQLGetData. It is slower than
// fetchBound, but a value of any length arrives whole without a second read of the row.
void Statement::Private::fetchPiecewise(ColumnStore &store)
{
    SQLHSTMT h = stmt.get();
    const int n = int(columns.size());
    for (;;) {
        const SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "Fetch failed");
        // Goes from left to right, since many drivers let SQLGetData move forward only through the
        // columns of a row.
        for (int i = 0; i < n; ++i) {
            const FieldKind kind = columns[size_t(i)].kind;
            SQLLEN ind = 0;
            switch (kind) {
            case FieldKind::Integer: case FieldKind::Boolean: {
                qint64 v = 0;
                check(SQLGetData(h, SQLUSMALLINT(i + 1), SQL_C_SBIGINT, &v, sizeof v, &ind), "Fetch failed");
                // The null test comes first: for a Null the driver sets the indicator and v keeps
                // its 0.
                ind == SQL_NULL_DATA ? store.appendNull(i) : store.appendInteger(i, v);
                break;
            }
            case FieldKind::Float: {
                double v = 0;
                check(SQLGetData(h, SQLUSMALLINT(i + 1), SQL_C_DOUBLE, &v, sizeof v, &ind), "Fetch failed");
                ind == SQL_NULL_DATA ? store.appendNull(i) : store.appendFloat(i, v);
                break;
            }
            case FieldKind::Date: case FieldKind::DateTime: {
                SQL_TIMESTAMP_STRUCT t{};
                check(SQLGetData(h, SQLUSMALLINT(i + 1), SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &ind), "Fetch failed");
                if (ind == SQL_NULL_DATA)
                    store.appendNull(i);
                else
                    appendTimestamp(store, i, t);
                break;
            }
            case FieldKind::Blob: {
                const QByteArray bytes = getData(i, SQL_C_BINARY);
                bytes.isNull() ? store.appendNull(i) : store.appendBlob(i, bytes);
                break;
            }
            default: {
                // Decimals also pass here, as text like in fetchBound, so both paths give the
                // store the same form.
                const QByteArray text = getData(i, SQL_C_CHAR);
                if (text.isNull())
                    store.appendNull(i);
                else if (kind == FieldKind::Decimal)
                    store.appendDecimal(i, text.constData(), int(text.size()));
                else
                    store.appendText(i, text.constData(), int(text.size()));
                break;
            }
            }
        }
        // Closes the row once each column has received a value or a Null.
        store.finishRow();
    }
}

void Statement::closeCursor() noexcept
{
    // SQL_CLOSE discards the pending rows but keeps the prepared text and the bound parameters,
    // and does nothing when no cursor is open. The result is ignored because this also runs while
    // an exception is being handled.
    if (d->stmt)
        SQLFreeStmt(d->stmt.get(), SQL_CLOSE);
}

} // namespace db
