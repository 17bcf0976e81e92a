/*
 * Supplies the reference measurement and the pass or fail rule that the benchmarks share. The raw
 * fetch turns named parameters into ODBC ones, binds them by address, executes, then binds a
 * buffer for 1,000 rows to each result column and counts rows block by block without looking at
 * the values. Because ODBC keeps the addresses it is given, parameters and column buffers must
 * stay where they are until execution and fetching are over. The other functions are independent
 * helpers: they find the planted tables, build the ANALYZE statement, read the size, take the
 * median and print the verdict, whose return value serves as the exit status.
 */
#include "common/BenchSupport.h"

#include "platform/db/Query.h"

#include <sql.h>
#include <sqlext.h>

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// One result column bound as an array: row i of a block starts at buffer[i * width], and
// indicator[i] holds its byte length or SQL_NULL_DATA.
struct Column
{
    SQLSMALLINT cType;
    SQLLEN width;
    std::vector<char> buffer;
    std::vector<SQLLEN> indicator;
};

// Storage for one bound value. ODBC reads it at SQLExecute, not at binding, so the object must
// outlive that call; cType decides which of the three value members is used.
struct Param
{
    SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR;
    qint64 integer = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    QByteArray text;
    // Byte length for text, SQL_NULL_DATA for null; its value does not matter for integers and
    // timestamps, which have a fixed size.
    SQLLEN indicator = 0;
};

Param paramOf(const QVariant &value)
{
    Param p;
    // Tested first so that a null date or number goes out as NULL, typed as VARCHAR by the
    // defaults, and not as a converted default value.
    if (!value.isValid() || value.isNull()) {
        p.indicator = SQL_NULL_DATA;
    } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        // A plain date becomes the start of that day, so dates and date-times travel as the same
        // ODBC type.
        const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
        p.cType = SQL_C_TYPE_TIMESTAMP;
        p.sqlType = SQL_TYPE_TIMESTAMP;
        p.timestamp = {SQLSMALLINT(dt.date().year()), SQLUSMALLINT(dt.date().month()), SQLUSMALLINT(dt.date().day()),
                       SQLUSMALLINT(dt.time().hour()), SQLUSMALLINT(dt.time().minute()), SQLUSMALLINT(dt.time().second()), 0};
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        p.cType = SQL_C_SBIGINT;
        p.sqlType = SQL_BIGINT;
        p.integer = value.toLongLong();
    } else {
        // Whatever is not a date or an integer goes as text, doubles included. The length counts
        // UTF-8 bytes, so "ã" adds two.
        p.text = value.toString().toUtf8();
        p.indicator = p.text.size();
    }
    return p;
}

} // namespace

// Needs an open ODBC connection handle. A statement that fails to prepare or execute ends the
// process with 2, as there would be no baseline to compare with.
qint64 rawFetch(void *connection, const QString &sql, const QVariantMap &params)
{
    QStringList order;
    // order receives the parameter names in marker order; a name used twice in the SQL needs a
    // value bound for each marker.
    const QByteArray text = db::toOdbcSql(sql, &order).toUtf8();
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection), &h);
    constexpr SQLULEN block = 1000;
    SQLULEN fetched = 0;
    // Column-wise binding: the cells of one column lie next to each other, and the driver writes
    // the size of each block into fetched.
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    if (!SQL_SUCCEEDED(SQLPrepare(h, reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())), SQL_NTS))) {
        std::fprintf(stderr, "raw fetch: the statement does not prepare\n");
        std::exit(2);
    }
    std::vector<Param> bound;
    // Reserving is required, not just faster: the driver holds pointers into these elements, and a
    // reallocation in push_back would leave them dangling.
    bound.reserve(size_t(order.size()));
    for (const QString &name : order) {
        QVariant value;
        // Names match without regard to case. A name missing from params leaves value invalid,
        // which paramOf turns into NULL.
        for (auto it = params.begin(); it != params.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                value = it.value();
        bound.push_back(paramOf(value));
        Param &p = bound.back();
        void *data = p.cType == SQL_C_SBIGINT ? static_cast<void *>(&p.integer)
            : p.cType == SQL_C_TYPE_TIMESTAMP ? static_cast<void *>(&p.timestamp)
                                              : static_cast<void *>(p.text.data());
        // Parameters are numbered from 1, which is the vector's size right after the push. The
        // column size is at least 1 because drivers may refuse a zero length for an empty text.
        SQLBindParameter(h, SQLUSMALLINT(bound.size()), SQL_PARAM_INPUT, p.cType, p.sqlType,
                         p.cType == SQL_C_CHAR ? SQLULEN(std::max<qsizetype>(p.text.size(), 1)) : 0, 0, data,
                         p.cType == SQL_C_CHAR ? SQLLEN(p.text.size()) : 0, &p.indicator);
    }
    if (!SQL_SUCCEEDED(SQLExecute(h))) {
        SQLCHAR state[6] = {}, message[512] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(SQL_HANDLE_STMT, h, 1, state, &native, message, sizeof message, &length);
        std::fprintf(stderr, "raw fetch: the statement fails: %s %s\n", reinterpret_cast<const char *>(state),
                     reinterpret_cast<const char *>(message));
        std::exit(2);
    }
    SQLSMALLINT count = 0;
    SQLNumResultCols(h, &count);
    // Sized once for the same reason as the parameters: the buffers' addresses are handed to
    // SQLBindCol.
    std::vector<Column> columns(static_cast<size_t>(count));
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLSMALLINT type = 0, scale = 0, nullable = 0, nameLength = 0;
        SQLULEN size = 0;
        SQLCHAR name[256];
        SQLDescribeCol(h, SQLUSMALLINT(i + 1), name, sizeof name, &nameLength, &type, &size, &scale, &nullable);
        Column &c = columns[size_t(i)];
        switch (type) {
        case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT:
            c = {SQL_C_SBIGINT, 8, {}, {}};
            break;
        case SQL_DOUBLE: case SQL_FLOAT: case SQL_REAL:
            c = {SQL_C_DOUBLE, 8, {}, {}};
            break;
        case SQL_TYPE_DATE: case SQL_TYPE_TIMESTAMP: case SQL_DATE: case SQL_TIMESTAMP:
            c = {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), {}, {}};
            break;
        default:                                            // decimals and texts as narrow text
            // Four bytes per character is the UTF-8 maximum, plus one for the terminator: 60
            // characters need 241 bytes. Sizes are capped at 4,000 characters, or 16,001 bytes,
            // and a longer value is cut while its row still counts.
            c = {SQL_C_CHAR, SQLLEN(std::min<SQLULEN>(size, 4000) * 4 + 1), {}, {}};
        }
        c.buffer.resize(size_t(c.width) * block);
        c.indicator.resize(block);
        SQLBindCol(h, SQLUSMALLINT(i + 1), c.cType, c.buffer.data(), c.width, c.indicator.data());
    }
    qint64 rows = 0;
    // The last block may be partly filled, so fetched is added and not the block size: 2,500 rows
    // arrive as 1,000, 1,000 and 500, and the next call ends the loop.
    while (SQL_SUCCEEDED(SQLFetch(h)))
        rows += qint64(fetched);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return rows;
}

QStringList plantedTables(const std::vector<QString> &statements)
{
    QStringList tables;
    for (const QString &statement : statements) {
        const QStringList words = statement.simplified().split(QLatin1Char(' '));
        if (words.size() > 2 && words[0].compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0
            && words[1].compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0) {
            // Cuts at the parenthesis in case the column list follows the name without a space;
            // lower case makes the duplicate check ignore spelling.
            const QString table = words[2].section(QLatin1Char('('), 0, 0).toLower();
            if (!tables.contains(table))
                tables.append(table);
        }
    }
    return tables;
}

QString analyzeStatement(const QStringList &tables)
{
    return QStringLiteral("ANALYZE TABLE ") + tables.join(QStringLiteral(", "));
}

// Sorts its own copy, so the caller's order of runs is kept. An even count yields the upper middle
// value, index 2 of four, and an empty list yields 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int scale(int argc, char **argv)
{
    // atoi gives 0 for text that is not a number, and max lifts that, like a zero or negative
    // size, to 1.
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
}

int verdict(const QString &what, double ours, double baseline, double target, const QString &unit)
{
    // Without a positive baseline the ratio is reported as 0 and target becomes an absolute limit
    // in the given unit. With one, 150 against 100 at a target of 1.3 gives 1.50, prints NO and
    // returns 1.
    const double ratio = baseline > 0 ? ours / baseline : 0;
    const bool met = baseline > 0 ? ratio <= target : ours <= target;
    std::printf("RESULT\t%s\t%.1f %s\t%.1f %s\t%.2f\t%s\t%s\n", qPrintable(what), ours, qPrintable(unit), baseline,
                qPrintable(unit), ratio,
                qPrintable(baseline > 0 ? QStringLiteral("<= %1x").arg(target, 0, 'f', 2)
                                        : QStringLiteral("<= %1 %2").arg(target).arg(unit)),
                met ? "yes" : "NO");
    std::fflush(stdout);
    return met ? 0 : 1;
}

} // namespace bench
