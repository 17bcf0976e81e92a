#pragma once
// The newer filter builder's criteria rows turned into WHERE lines. A value becomes a literal by
// the kind of its field: texts quote-doubled, dates validated and written through TO_DATE,
// numbers only when they read as a plain number. Nothing the user typed reaches the text any
// other way.

#include "platform/db/Field.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace sqltext {

struct FilterCriterion
{
    QString conector;                                       // "E" / "OU" (ignored on the first row)
    QString campo;
    QString operador;                                       // "IGUAL", "ENTRE", "CONTENDO", ...
    QString valor1;
    QString valor2;
};

struct FilterField
{
    QString name;
    db::FieldKind kind;
};

enum class FilterFailure { None, InvalidDate, InvalidCriteria };

struct FilterLines
{
    QStringList lines;                                      // the marker, "WHERE " and one line per row
    FilterFailure failure = FilterFailure::None;
};

class FilterCriteria
{
public:
    // The operators of the builder's list, in its (sorted) order.
    static const QStringList &operators();

    // Lines to append to the cut text; empty lines for no rows.
    static FilterLines build(const QList<FilterCriterion> &rows, const QList<FilterField> &fields);

    // One value as a literal for a field of that kind; failure set when it cannot be one.
    static QString literal(const QString &text, db::FieldKind kind, FilterFailure &failure);
    // "dd/mm/yyyy" (day and month may have one digit) to "TO_DATE('dd-mm-yyyy', 'DD-MM-YYYY')";
    // empty when the text is no valid date.
    static QString dateLiteral(const QString &text);
    // A date typed as "dd/mm/yyyy" (day and month may have one digit); invalid when it is none.
    static QDate readDate(const QString &text);
    static bool isPlainNumber(const QString &text);
    // A number typed whole into a search or filter box: a sign, digits and one "." or "," before
    // the decimals; its text in the server's form ("12.5"), empty when the text is none (one that
    // only begins with a number, NaN, infinity, an exponent, thousands separators).
    static QString numberText(const QString &text);
    static bool isNumberKind(db::FieldKind kind);
    static bool isDateKind(db::FieldKind kind);
    // The typed text as a value of a number or date column, to be bound as that kind: a whole
    // number as an integer, another as a double, a date ("dd/mm/yyyy") as a date; nullopt when
    // the text is not one.
    static std::optional<QVariant> typedValue(const QString &text, db::FieldKind kind);
    // "'<text>' não é um valor numérico válido" / "'<text>' não é uma data válida"
    static QString invalidNumberText(const QString &text);
    static QString invalidDateText(const QString &text);

    static QString invalidDateMessage();                    // "Data Inválida!" + LF CR + "Formato válido : DD/MM/AAAA"
    static QString invalidCriteriaMessage();                // "Erro no Critério de Seleção!"
};

} // namespace sqltext
