#pragma once
// The older filter's free criteria text, read as a small condition language instead of being
// pasted into the statement: the list's own fields (bare or in double quotes), comparisons,
// [NOT] LIKE, IS [NOT] NULL, [NOT] BETWEEN, [NOT] IN (...), AND, OR, NOT, parentheses, text and
// number literals, TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'), UPPER(...) and LOWER(...).
//
// The condition is written again with every field quoted and every literal replaced by a bound
// parameter, so what the user writes can compare values but never change the statement.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace sqltext {

struct BoundValue
{
    QString name;                                           // parameter name, without the colon
    QVariant value;                                         // QString, qint64, db::Decimal or QDate
};

struct ParsedCriteria
{
    bool ok = false;
    QString sql;                                            // the condition, ":name" for each value
    QList<BoundValue> values;
    QString error;                                          // why the text was refused
};

class CriteriaParser
{
public:
    // fieldNames: the fields the condition may name; reservedNames: parameter names already in
    // use by the statement, which the bound values must not take.
    static ParsedCriteria parse(const QString &text, const QStringList &fieldNames,
                                const QStringList &reservedNames = {});
};

} // namespace sqltext
