#include "platform/sql/CriteriaParser.h"

#include "platform/db/Variant.h"
#include "platform/sql/SqlText.h"

#include <QDate>
#include <QRegularExpression>

namespace sqltext {

namespace {

enum class Tok { Word, QuotedName, Text, Number, Op, LParen, RParen, Comma, Minus, End };

struct Token
{
    Tok kind;
    QString text;                                           // as written (text literals unquoted)
    int pos;
};

struct Refused
{
    QString message;
};

const int maxDepth = 64;

QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    int i = 0;
    const int n = int(s.size());
    auto isWordStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#'); };
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s.at(i) == c) {
                    if (i + 1 < n && s.at(i + 1) == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += s.at(i++);
            }
            if (!closed)
                throw Refused{c == QLatin1Char('\'') ? QStringLiteral("Texto sem aspas de fechamento.")
                                                     : QStringLiteral("Nome de campo sem aspas de fechamento.")};
            out.append({c == QLatin1Char('\'') ? Tok::Text : Tok::QuotedName, text, start});
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            while (i < n && s.at(i).isDigit())
                ++i;
            if (i < n && s.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && s.at(i).isDigit())
                    ++i;
            }
            if (i < n && isWordChar(s.at(i)))
                throw Refused{QStringLiteral("Número inválido: ") + s.mid(start, i - start + 1)};
            out.append({Tok::Number, s.mid(start, i - start), start});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s.at(i)))
                ++i;
            out.append({Tok::Word, s.mid(start, i - start), start});
        } else if (c == QLatin1Char('(')) {
            out.append({Tok::LParen, QStringLiteral("("), i++});
        } else if (c == QLatin1Char(')')) {
            out.append({Tok::RParen, QStringLiteral(")"), i++});
        } else if (c == QLatin1Char(',')) {
            out.append({Tok::Comma, QStringLiteral(","), i++});
        } else if (c == QLatin1Char('-') && !(i + 1 < n && s.at(i + 1) == QLatin1Char('-'))) {
            out.append({Tok::Minus, QStringLiteral("-"), i++});
        } else if (c == QLatin1Char('=')) {
            out.append({Tok::Op, QStringLiteral("="), i++});
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
            QString op(c);
            ++i;
            if (i < n && (s.at(i) == QLatin1Char('=') || (c == QLatin1Char('<') && s.at(i) == QLatin1Char('>'))))
                op += s.at(i++);
            if (op == QLatin1String("!"))
                throw Refused{QStringLiteral("Caractere não permitido: !")};
            out.append({Tok::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op, start});
        } else {
            throw Refused{QStringLiteral("Caractere não permitido: ") + c};
        }
    }
    out.append({Tok::End, QString(), int(n)});
    return out;
}

class Parser
{
public:
    Parser(const QList<Token> &tokens, const QStringList &fields, const QStringList &reserved)
        : m_tokens(tokens), m_fields(fields), m_reserved(reserved) {}

    QString run(QList<BoundValue> &values)
    {
        QString out = orExpr(0);
        if (peek().kind != Tok::End)
            refuse(peek());
        values = m_values;
        return out;
    }

private:
    const Token &peek(int ahead = 0) const { return m_tokens.at(std::min<qsizetype>(m_at + ahead, m_tokens.size() - 1)); }
    Token take() { Token t = peek(); if (t.kind != Tok::End) ++m_at; return t; }
    bool isWord(const Token &t, const char *word) const
    {
        return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool acceptWord(const char *word)
    {
        if (!isWord(peek(), word))
            return false;
        ++m_at;
        return true;
    }
    void expectWord(const char *word)
    {
        if (!acceptWord(word))
            refuse(peek());
    }
    void expect(Tok kind)
    {
        if (peek().kind != kind)
            refuse(peek());
        ++m_at;
    }
    [[noreturn]] void refuse(const Token &t) const
    {
        if (t.kind == Tok::End)
            throw Refused{QStringLiteral("Condição incompleta.")};
        const QString shown = t.kind == Tok::Text ? QLatin1Char('\'') + t.text + QLatin1Char('\'') : t.text;
        throw Refused{QStringLiteral("Expressão não permitida perto de \"%1\" (posição %2).").arg(shown).arg(t.pos + 1)};
    }

    QString bind(const QVariant &value)
    {
        QString name;
        do {
            name = QStringLiteral("FILTRO_%1").arg(++m_counter);
        } while (m_reserved.contains(name, Qt::CaseInsensitive));
        m_values.append({name, value});
        return QLatin1Char(':') + name;
    }

    QString orExpr(int depth)
    {
        QString out = andExpr(depth);
        while (acceptWord("OR"))
            out += QStringLiteral(" OR ") + andExpr(depth);
        return out;
    }

    QString andExpr(int depth)
    {
        QString out = notExpr(depth);
        while (acceptWord("AND"))
            out += QStringLiteral(" AND ") + notExpr(depth);
        return out;
    }

    QString notExpr(int depth)
    {
        if (depth > maxDepth)
            throw Refused{QStringLiteral("Condição com parênteses demais.")};
        if (acceptWord("NOT"))
            return QStringLiteral("NOT ") + notExpr(depth + 1);
        if (peek().kind == Tok::LParen) {
            ++m_at;
            QString inner = orExpr(depth + 1);
            expect(Tok::RParen);
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        return predicate(depth);
    }

    QString predicate(int depth)
    {
        const QString left = operand(depth);
        const Token &t = peek();
        if (t.kind == Tok::Op) {
            ++m_at;
            return left + QLatin1Char(' ') + t.text + QLatin1Char(' ') + operand(depth);
        }
        if (acceptWord("IS")) {
            const bool negated = acceptWord("NOT");
            expectWord("NULL");
            return left + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        }
        const bool negated = acceptWord("NOT");
        const QString no = negated ? QStringLiteral(" NOT") : QString();
        if (acceptWord("LIKE"))
            return left + no + QStringLiteral(" LIKE ") + operand(depth);
        if (acceptWord("BETWEEN")) {
            const QString low = operand(depth);
            expectWord("AND");
            return left + no + QStringLiteral(" BETWEEN ") + low + QStringLiteral(" AND ") + operand(depth);
        }
        if (acceptWord("IN")) {
            expect(Tok::LParen);
            QStringList items{operand(depth)};
            while (peek().kind == Tok::Comma) {
                ++m_at;
                items << operand(depth);
            }
            expect(Tok::RParen);
            return left + no + QStringLiteral(" IN (") + items.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        refuse(peek());
    }

    QString operand(int depth)
    {
        if (depth > maxDepth)
            throw Refused{QStringLiteral("Condição com parênteses demais.")};
        const Token t = take();
        switch (t.kind) {
        case Tok::Text:
            return bind(t.text);
        case Tok::Number:
            return bind(number(t.text, false));
        case Tok::Minus: {
            const Token n = take();
            if (n.kind != Tok::Number)
                refuse(n);
            return bind(number(n.text, true));
        }
        case Tok::QuotedName:
            return field(t);
        case Tok::Word:
            if (peek().kind == Tok::LParen)
                return function(t, depth);
            return field(t);
        default:
            refuse(t);
        }
    }

    QString function(const Token &name, int depth)
    {
        if (isWord(name, "TO_DATE")) {
            expect(Tok::LParen);
            const Token text = take();
            if (text.kind != Tok::Text)
                refuse(text);
            expect(Tok::Comma);
            const Token format = take();
            if (format.kind != Tok::Text)
                refuse(format);
            expect(Tok::RParen);
            return bind(date(text.text, format.text));
        }
        if (isWord(name, "UPPER") || isWord(name, "LOWER")) {
            expect(Tok::LParen);
            const QString inner = operand(depth + 1);
            expect(Tok::RParen);
            return name.text.toUpper() + QLatin1Char('(') + inner + QLatin1Char(')');
        }
        throw Refused{QStringLiteral("Função não permitida: ") + name.text};
    }

    QString field(const Token &t)
    {
        for (const QString &f : m_fields) {
            // a quoted name must match as written, a bare one as the server folds it
            const bool match = t.kind == Tok::QuotedName ? f == t.text : f.compare(t.text, Qt::CaseInsensitive) == 0;
            if (match)
                return quoteIdentifier(f);
        }
        if (t.kind == Tok::QuotedName) {
            for (const QString &f : m_fields)
                if (f.compare(t.text, Qt::CaseInsensitive) == 0)
                    return quoteIdentifier(f);
        }
        throw Refused{QStringLiteral("Campo desconhecido: ") + t.text};
    }

    static QVariant number(const QString &text, bool negative)
    {
        const QString signedText = negative ? QLatin1Char('-') + text : text;
        if (!text.contains(QLatin1Char('.'))) {
            bool ok = false;
            const qint64 v = signedText.toLongLong(&ok);
            if (ok)
                return v;
        }
        bool ok = false;
        const db::Decimal d = db::Decimal::fromString(signedText, &ok);
        if (!ok)
            throw Refused{QStringLiteral("Número inválido: ") + signedText};
        return QVariant::fromValue(d);
    }

    static QVariant date(const QString &text, const QString &format)
    {
        const QString f = format.trimmed().toUpper();
        if (f != QLatin1String("DD-MM-YYYY") && f != QLatin1String("DD/MM/YYYY"))
            throw Refused{QStringLiteral("Formato de data não permitido: ") + format};
        static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
        const auto m = pattern.match(text.trimmed());
        const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
        if (!d.isValid())
            throw Refused{QStringLiteral("Data inválida: ") + text};
        return d;
    }

    const QList<Token> &m_tokens;
    const QStringList &m_fields;
    const QStringList &m_reserved;
    QList<BoundValue> m_values;
    int m_at = 0;
    int m_counter = 0;
};

} // namespace

ParsedCriteria CriteriaParser::parse(const QString &text, const QStringList &fieldNames, const QStringList &reservedNames)
{
    ParsedCriteria result;
    try {
        const QList<Token> tokens = tokenize(text);
        Parser parser(tokens, fieldNames, reservedNames);
        result.sql = parser.run(result.values);
        result.ok = true;
    } catch (const Refused &r) {
        result.error = r.message;
        result.values.clear();
    }
    return result;
}

} // namespace sqltext
