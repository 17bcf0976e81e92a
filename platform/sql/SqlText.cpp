#include "platform/sql/SqlText.h"

namespace sqltext {

namespace {

QString quoteLiteral(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// The text without its one final line break, as the sort of OrdenaGridPorTitulo reads it.
int endWithoutFinalBreak(const QString &text)
{
    int end = int(text.size());
    if (text.endsWith(QLatin1Char('\n')))
        --end;
    if (end > 0 && text.at(end - 1) == QLatin1Char('\r'))
        --end;
    return end;
}

} // namespace

QString quoteIdentifier(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

int lastLineContaining(const QStringList &lines, const QString &text)
{
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

QStringList lookupStatement(const QString &callerSql, const QString &orderField)
{
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"), WhereMarker, OrderByMarker};
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(orderField.trimmed());
    return lines;
}

QStringList multiSelectStatement(const QString &callerSql)
{
    return {QStringLiteral("SELECT T.*  FROM ("), callerSql, QStringLiteral(") T "), WhereMarker, OrderByMarker};
}

SearchCase searchCase(bool upper, bool lower)
{
    return upper ? SearchCase::Upper : lower ? SearchCase::Lower : SearchCase::Identical;
}

QString likePattern(const QString &operador, const QString &valor)
{
    if (operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + valor + QLatin1Char('%');
    if (operador == QLatin1String("Iniciado"))
        return valor + QLatin1Char('%');
    if (operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + valor;
    return valor;
}

QString comparison(const QString &operador)
{
    const bool pattern = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
                         || operador == QLatin1String("Finalizado");
    return pattern ? QStringLiteral("LIKE") : operador;
}

QString predicado(const QString &operador, const QString &valor)
{
    return comparison(operador) + QLatin1Char(' ') + quoteLiteral(likePattern(operador, valor.trimmed())) + QLatin1Char(' ');
}

QString searchCondition(const QString &column, const QString &operador, const QString &valor, SearchCase mode)
{
    const QString quoted = quoteIdentifier(column);
    switch (mode) {
    case SearchCase::Upper:
        return QStringLiteral("WHERE Upper(") + quoted + QStringLiteral(") ") + predicado(operador, valor.toUpper());
    case SearchCase::Lower:
        return QStringLiteral("WHERE Lower(") + quoted + QStringLiteral(") ") + predicado(operador, valor.toLower());
    case SearchCase::Identical:
        break;
    }
    return QStringLiteral("WHERE ") + quoted + QLatin1Char(' ') + predicado(operador, valor);
}

bool isComparison(const QString &operador)
{
    static const QStringList comparisons{QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                         QStringLiteral(">="), QStringLiteral("<>")};
    return comparisons.contains(operador);
}

QString boundSearchCondition(const QString &column, const QString &operador)
{
    const QString comparacao = isComparison(operador) ? operador : QStringLiteral("=");
    return QStringLiteral("WHERE ") + quoteIdentifier(column) + QLatin1Char(' ') + comparacao + QStringLiteral(" :")
           + SearchParam + QLatin1Char(' ');
}

QStringList withSearchCondition(const QStringList &lines, const QString &condition)
{
    QStringList out = lines;
    const int where = lastLineContaining(out, WhereMarker);
    const int order = lastLineContaining(out, OrderByMarker);
    // Our own statements always carry both markers; a text without them gets the condition
    // before its ordering (or at its end) instead of losing its first lines.
    int at = where;
    if (where < 0) {
        at = order >= 0 ? order : int(out.size());
    } else {
        const int end = order > where ? order : int(out.size());
        out.erase(out.begin() + where, out.begin() + end);
    }
    out.insert(at, WhereMarker);
    out.insert(at + 1, condition);
    return out;
}

QStringList withLookupOrder(const QStringList &lines, const QString &fieldName)
{
    QStringList out = lines;
    const int order = lastLineContaining(out, OrderByMarker);
    if (order >= 0)
        out.erase(out.begin() + order, out.end());
    out << OrderByMarker << QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName);
    return out;
}

QString activeRowsLine(const QString &activeColumn, bool ativos, bool inativos)
{
    if (ativos == inativos)
        return {};
    return QStringLiteral(" AND ") + activeColumn + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

QString toggledTitleSort(const QString &sqlText, const QString &fieldName)
{
    const QString lower = sqlText.toLower();
    const int where = int(lower.indexOf(QLatin1String("where")));
    const int order = int(lower.indexOf(QLatin1String("order by")));
    const int end = endWithoutFinalBreak(sqlText);

    QString head;
    QString condition;
    QString ordering;
    if (where >= 0) {
        head = sqlText.left(where);
        const int condEnd = order > where ? order : end;
        condition = sqlText.mid(where + 5, std::max(0, condEnd - where - 5)).trimmed();
    } else if (order >= 0) {
        head = sqlText.left(order);
    } else {
        head = sqlText.left(end);
    }
    if (order >= 0)
        ordering = sqlText.mid(order + 9, std::max(0, end - order - 9));

    // trailing blanks of the head go, so that repeated clicks do not pile them up
    QString out = head;
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    if (!condition.isEmpty())
        out += QStringLiteral(" where ") + condition;
    const QString quoted = quoteIdentifier(fieldName);
    const QString direction = sqlText.contains(QStringLiteral(" order by ") + quoted + AscTag) ? DescTag : AscTag;
    if (ordering != quoted)
        out += QStringLiteral(" order by ") + quoted + direction;
    return out;
}

namespace {

// The text up to its last ORDER BY marker (a marker on the first line stays), the WHERE marker
// when asked, and the new ORDER BY part.
QStringList withOrderLines(const QStringList &lines, int orderMarker, bool addWhereMarker, const QString &fieldName,
                           const QString &direction)
{
    QStringList out = orderMarker > 0 ? lines.mid(0, orderMarker) : lines;
    if (addWhereMarker)
        out << WhereMarker;
    QString line = QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName);
    if (!direction.isEmpty())
        line += QLatin1Char(' ') + direction;
    out << OrderByMarker << line;
    return out;
}

} // namespace

QStringList withGridOrder(const QStringList &lines, const QString &fieldName, const QString &direction)
{
    const bool hasWhere = lines.join(QLatin1Char('\n')).contains(WhereMarker);
    return withOrderLines(lines, lastLineContaining(lines, OrderByMarker), !hasWhere, fieldName, direction);
}

QStringList withEditorOrder(const QStringList &lines, const QString &fieldName)
{
    const int order = lastLineContaining(lines, OrderByMarker);
    return withOrderLines(lines, order, order <= 0, fieldName, {});
}

QStringList withToggledOrder(const QStringList &lines, const QString &fieldName)
{
    QString text = lines.join(QLatin1Char('\n'));
    const QString quoted = quoteIdentifier(fieldName);
    const QString direction = text.contains(QStringLiteral("ORDER BY ") + quoted + AscTag) ? DescTag : AscTag;
    const int marker = int(text.indexOf(OrderByMarker));
    if (marker >= 0)
        text = text.left(marker);
    else
        text = QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    QStringList out = text.split(QLatin1Char('\n'));
    if (out.size() > 1 && out.last().trimmed().isEmpty())
        out.removeLast();
    out << OrderByMarker << QStringLiteral("ORDER BY ") + quoted + direction;
    return out;
}

void cutFilterClauses(QStringList &work, QStringList &tail)
{
    tail.clear();
    const int order = lastLineContaining(work, OrderByMarker);
    if (order > 0) {
        tail = work.mid(order);
        work = work.mid(0, order);
    }
    const int where = lastLineContaining(work, WhereMarker);
    if (where > 0)
        work = work.mid(0, where);
}

QStringList filterTestStatement(const QStringList &work, bool hasCriteria)
{
    QStringList out = work;
    out << (hasCriteria ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    return out;
}

QString wrappedFilterCommand(const QString &sqlMainTable, const QString &condition, const QString &sort, bool forTest)
{
    QString out = QStringLiteral("SELECT * FROM ( ") + sqlMainTable + QStringLiteral(") X");
    if (!condition.isEmpty())
        out += QStringLiteral(" where ") + condition + (forTest ? QStringLiteral(" and 1 = 0") : QString());
    else if (forTest)
        out += QStringLiteral(" where 1 = 0");
    if (!sort.isEmpty())
        out += OrderByMarker + QStringLiteral(" order by ") + sort;
    return out;
}

QString combinedCondition(const QString &memo, const QString &extra)
{
    const bool hasMemo = !memo.trimmed().isEmpty();
    const bool hasExtra = !extra.trimmed().isEmpty();
    if (hasMemo && hasExtra)
        return QLatin1Char('(') + memo + QStringLiteral(") AND (") + extra + QLatin1Char(')');
    if (hasMemo)
        return QLatin1Char('(') + memo + QLatin1Char(')');
    if (hasExtra)
        return QLatin1Char('(') + extra + QLatin1Char(')');
    return {};
}

QString sortList(const QStringList &items)
{
    QStringList parts;
    for (const QString &raw : items) {
        QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        const bool desc = item.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        if (desc)
            item = item.left(item.size() - 5).trimmed();
        // Sort items are field names of the list; quoting them keeps any name a name.
        parts << quoteIdentifier(item) + (desc ? QStringLiteral(" desc") : QString());
    }
    return parts.join(QLatin1Char(','));
}

QString toCommaText(const QStringList &items)
{
    QStringList parts;
    for (const QString &item : items) {
        if (item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('"')))
            parts << quoteIdentifier(item);
        else
            parts << item;
    }
    return parts.join(QLatin1Char(','));
}

QStringList fromCommaText(const QString &text)
{
    QStringList items;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
            while (i < n && text.at(i) != QLatin1Char(','))
                ++i;
        } else {
            while (i < n && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
            item = item.trimmed();
        }
        if (!item.isEmpty())
            items << item;
        if (i < n && text.at(i) == QLatin1Char(','))
            ++i;
    }
    return items;
}

QString refreshRowStatement(const QString &initialSql, const QString &keyColumn)
{
    return QStringLiteral("SELECT * FROM ( ") + initialSql + QStringLiteral(" )") + QStringLiteral(" WHERE ")
         + keyColumn + QStringLiteral(" = :pChaveUnica");
}

} // namespace sqltext
