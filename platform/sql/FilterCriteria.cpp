#include "platform/sql/FilterCriteria.h"

#include "platform/sql/SqlText.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace sqltext {

namespace {

struct OperatorDef
{
    const char *name;
    const char *sql;
    enum Shape { One, Between, Starts, Ends, Contains, Null, In } shape;
};

const OperatorDef operatorDefs[] = {
    {"CONTENDO", "LIKE", OperatorDef::Contains},
    {"DENTRO", "IN", OperatorDef::In},
    {"DIFERENTE", "<>", OperatorDef::One},
    {"ENTRE", "BETWEEN", OperatorDef::Between},
    {"FINALIZADO", "LIKE", OperatorDef::Ends},
    {"IGUAL", "=", OperatorDef::One},
    {"INICIADO", "LIKE", OperatorDef::Starts},
    {"MAIOR", ">", OperatorDef::One},
    {"MAIOR IGUAL", ">=", OperatorDef::One},
    {"MENOR", "<", OperatorDef::One},
    {"MENOR IGUAL", "<=", OperatorDef::One},
    {"NULO", "IS NULL", OperatorDef::Null},
};

const OperatorDef *findOperator(const QString &name)
{
    for (const OperatorDef &def : operatorDefs)
        if (name == QLatin1String(def.name))
            return &def;
    return nullptr;
}

bool isTextKind(db::FieldKind kind)
{
    return kind == db::FieldKind::String || kind == db::FieldKind::Memo;
}


// A bad date ends the run at once with its own message, whatever else failed; any other
// failure only makes the criteria fail as a whole.
void note(FilterFailure &failure, FilterFailure now)
{
    if (failure == FilterFailure::None || now == FilterFailure::InvalidDate)
        failure = now;
}

} // namespace

const QStringList &FilterCriteria::operators()
{
    static const QStringList list = [] {
        QStringList out;
        for (const OperatorDef &def : operatorDefs)
            out << QString::fromLatin1(def.name);
        return out;
    }();
    return list;
}

QDate FilterCriteria::readDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString FilterCriteria::dateLiteral(const QString &text)
{
    const QDate date = readDate(text);
    if (!date.isValid())
        return {};
    // Written with the format's own separator: Oracle reads "/" for "-" as well, the stand-in
    // server's TO_DATE only the separator its format names.
    return QStringLiteral("TO_DATE('") + date.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("', 'DD-MM-YYYY')");
}

bool FilterCriteria::isPlainNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

QString FilterCriteria::numberText(const QString &text)
{
    QString t = text.trimmed();
    if (t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1)
        return {};
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return isPlainNumber(t) ? t : QString();
}

bool FilterCriteria::isNumberKind(db::FieldKind kind)
{
    return kind == db::FieldKind::Integer || kind == db::FieldKind::Float || kind == db::FieldKind::Decimal;
}

bool FilterCriteria::isDateKind(db::FieldKind kind)
{
    return kind == db::FieldKind::Date || kind == db::FieldKind::DateTime;
}

std::optional<QVariant> FilterCriteria::typedValue(const QString &text, db::FieldKind kind)
{
    if (isDateKind(kind)) {
        const QDate date = readDate(text);
        return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
    }
    if (!isNumberKind(kind))
        return QVariant(text);
    const QString number = numberText(text);
    if (number.isEmpty())
        return std::nullopt;
    bool whole = false;
    const qint64 integer = number.toLongLong(&whole);
    if (whole)
        return QVariant(integer);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<QVariant>(value) : std::nullopt;
}

QString FilterCriteria::invalidNumberText(const QString &text)
{
    return QStringLiteral("'%1' não é um valor numérico válido").arg(text);
}

QString FilterCriteria::invalidDateText(const QString &text)
{
    return QStringLiteral("'%1' não é uma data válida").arg(text);
}

QString FilterCriteria::literal(const QString &text, db::FieldKind kind, FilterFailure &failure)
{
    if (isTextKind(kind)) {
        QString v = text;
        v.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    }
    if (isDateKind(kind)) {
        const QString out = dateLiteral(text);
        if (out.isEmpty())
            note(failure, FilterFailure::InvalidDate);
        return out;
    }
    if (!isPlainNumber(text)) {
        note(failure, FilterFailure::InvalidCriteria);
        return {};
    }
    return text;
}

FilterLines FilterCriteria::build(const QList<FilterCriterion> &rows, const QList<FilterField> &fields)
{
    FilterLines result;
    bool first = true;
    for (const FilterCriterion &row : rows) {
        const QString campo = row.campo.trimmed();
        const OperatorDef *op = findOperator(row.operador.trimmed());
        const FilterField *field = nullptr;
        for (const FilterField &f : fields)
            if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
                field = &f;
        if (!op || !field) {
            note(result.failure, FilterFailure::InvalidCriteria);
            continue;
        }
        QString conector;
        if (!first) {
            const QString c = row.conector.trimmed();
            if (c == QLatin1String("OU"))
                conector = QStringLiteral("OR");
            else if (c == QLatin1String("E") || c.isEmpty())
                conector = QStringLiteral("AND");
            else
                note(result.failure, FilterFailure::InvalidCriteria);
        }
        const QString v1 = row.valor1.trimmed();
        QString value;
        switch (op->shape) {
        case OperatorDef::One:
            value = literal(v1, field->kind, result.failure);
            break;
        case OperatorDef::Between:
            value = literal(v1, field->kind, result.failure) + QStringLiteral(" AND ")
                  + literal(row.valor2.trimmed(), field->kind, result.failure);
            break;
        case OperatorDef::Starts:
            value = literal(v1 + QLatin1Char('%'), field->kind, result.failure);
            break;
        case OperatorDef::Ends:
            value = literal(QLatin1Char('%') + v1, field->kind, result.failure);
            break;
        case OperatorDef::Contains:
            value = literal(QLatin1Char('%') + v1 + QLatin1Char('%'), field->kind, result.failure);
            break;
        case OperatorDef::Null:
            break;
        case OperatorDef::In: {
            QStringList parts;
            for (const QString &element : v1.split(QLatin1Char(',')))
                parts << literal(element.trimmed(), field->kind, result.failure);
            value = QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
            break;
        }
        }
        if (first)
            result.lines << WhereMarker << QStringLiteral("WHERE ");
        result.lines << conector + QStringLiteral("  ") + quoteIdentifier(field->name) + QLatin1Char(' ')
                            + QLatin1String(op->sql) + QLatin1Char(' ') + value;
        first = false;
    }
    if (result.failure != FilterFailure::None)
        result.lines.clear();
    return result;
}

QString FilterCriteria::invalidDateMessage()
{
    return QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
}

QString FilterCriteria::invalidCriteriaMessage()
{
    return QStringLiteral("Erro no Critério de Seleção!");
}

} // namespace sqltext
