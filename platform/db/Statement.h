#pragma once
// One prepared statement on a database's connection. Queries and update objects run through it;
// the database keeps the ones used for repeated look-ups (Database::cachedStatement).
//
// Rows are fetched in blocks through bound column arrays into a ColumnStore. A long column (TEXT,
// BLOB) has no useful bound width: it is bound at a width that fits what such columns usually hold,
// and a block with a longer value is read again with that column widened. A driver that cannot
// re-read a block gets long columns value by value.

#include "platform/db/Field.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class ColumnStore;

struct ColumnInfo
{
    QString name;                                           // upper case, as Oracle names unquoted columns
    FieldKind kind = FieldKind::Unknown;
    int size = 0;                                           // characters for texts, bytes for binaries
    int precision = 0;
    int scale = 0;
    bool nullable = true;
    int sqlType = 0;                                        // the ODBC type the driver describes
};

struct BindValue
{
    QVariant value;                                         // null QVariant = Null; '' binds Null as well
    FieldKind nullKind = FieldKind::String;
};

// The first keyword of a statement after its leading comments, upper case ("SELECT", "BEGIN").
QString leadingKeyword(const QString &sql);

class Statement
{
public:
    // Prepares on a connected SQLHDBC (Database::cachedStatement checks the connection before it
    // makes one); throws DatabaseError.
    Statement(void *connection, const QString &odbcSql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    const QString &sql() const;
    void execute(const std::vector<BindValue> &params);    // binds in order of the '?' marks and runs
    qint64 rowsAffected() const;                            // -1 when the driver does not know
    const std::vector<ColumnInfo> &columns() const;         // of the last execute; empty without a result
    void fetchAll(ColumnStore &store);                      // every remaining row; then closes the cursor
    void closeCursor() noexcept;

    static int blockRows;                                   // rows per fetch call
    // Told the text of every statement sent to the server, run directly or prepared; tests count
    // what a window sends with it.
    static std::function<void(const QString &sql)> onSend;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace db
