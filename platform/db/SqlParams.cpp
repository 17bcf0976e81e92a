/*
 * Finds named parameters in SQL text with one scanner that serves both functions. scan steps over
 * quoted runs and comments, and reports each name to a callback; toOdbcSql also collects the
 * rewritten text, while parseParamNames passes no output and keeps the distinct names. For
 * example, "a = :x and b = '12:30'" becomes "a = ? and b = '12:30'" with the name x.
 */
#include "platform/db/SqlParams.h"

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Walks a statement: copies it to `out` with each parameter replaced by '?' and calls `found`
// with each parameter's name. Quoted texts and comments pass unchanged.
template<typename Found>
void scan(const QString &text, QString *out, Found found)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto copy = [&](qsizetype from, qsizetype to) {
        if (out)
            out->append(QStringView(text).mid(from, to - from));
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = text.indexOf(c, i + 1);          // a doubled quote reads as two quoted runs
            // An unclosed quote runs to the end of the text, so no parameter is found after it.
            j = j < 0 ? n : j + 1;
            copy(i, j);
            i = j;
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            qsizetype j = text.indexOf(u'\n', i);
            // Stops before the line break, which the last branch then copies.
            j = j < 0 ? n : j;
            copy(i, j);
            i = j;
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            qsizetype j = text.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            copy(i, j);
            i = j;
        } else if (c == u':' && i + 1 < n && text[i + 1] == u':') {
            // Tested ahead of the parameter branch: "::x" yields ":x" and no parameter.
            if (out)
                out->append(u':');
            // Both colons are consumed, so the second cannot start a name.
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(text[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text[j]))
                ++j;
            found(text.mid(i + 1, j - i - 1));
            if (out)
                out->append(u'?');
            i = j;
        } else {
            // A colon before any other character ends here too, which lets ":=" in a block pass
            // unchanged.
            if (out)
                out->append(c);
            ++i;
        }
    }
}

} // namespace

QString toOdbcSql(const QString &text, QStringList *paramOrder)
{
    QString out;
    out.reserve(text.size());
    scan(text, &out, [paramOrder](const QString &name) {
        // Repeats are kept, since the list must match the '?' marks one to one.
        if (paramOrder)
            paramOrder->append(name);
    });
    return out;
}

QStringList parseParamNames(const QString &text)
{
    QStringList names;
    scan(text, nullptr, [&names](const QString &name) {
        for (const QString &known : std::as_const(names))
            if (known.compare(name, Qt::CaseInsensitive) == 0)
                return;
        names.append(name);
    });
    return names;
}

} // namespace db
