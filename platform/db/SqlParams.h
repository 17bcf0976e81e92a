#pragma once
// Named parameters in SQL text: ":name" or ":1", case-insensitive; "::" is one literal colon;
// quoted literals and comments are skipped. Shared by queries and update objects.

#include <QString>
#include <QStringList>

namespace db {

// The statement sent to the server (parameters as '?') and the order of their names.
QString toOdbcSql(const QString &text, QStringList *paramOrder);
// Parameter names of a text, in order of first appearance, without repeats.
QStringList parseParamNames(const QString &text);

} // namespace db
