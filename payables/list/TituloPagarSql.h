#pragma once
// The payables title list's statement and its switchable conditions: the design text with every
// condition block off, which blocks a status choice turns on, the fields of the search panel with
// the parameter each binds, and the operator written into a search field's line.

#include "platform/sql/SqlText.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace titulos {

// The design text; every tagged block starts off.
QStringList sqlTituloPagar();
// Every tag of the optional blocks.
extern const QStringList tagsTituloPagar;

// Tags of the status boxes "Abertos", "Liquidados", "Vencidos".
QStringList tagsStatus(bool aberto, bool liquidado, bool vencido);

enum class TipoCampo { Texto, Numero, Data };

struct CampoPesquisa
{
    const char *item;        // the field box's text
    const char *parametro;   // the query parameter the search text binds
    TipoCampo tipo;
};
// The field box's items; item i belongs to tag "CRITERIO-" + i as two digits.
extern const QList<CampoPesquisa> camposPesquisa;
QString tagCampo(int indice);
// Operators the field box offers for a field.
QStringList operadoresCampo(int indice);

// The value a search text binds: trimmed, letter case applied, wrapped in "%" for the pattern
// operators, converted to the field's type. A text that is not a number or a date of the field
// throws db::Error.
QVariant valorPesquisa(int indice, const QString &texto, sqltext::SearchCase caixa, const QString &operador);

// The operator written into every line holding the tag: "LIKE" for the pattern operators, else
// the operator itself. Only the design form " = :" is replaced, so a text that already carries
// an operator is left as it is.
QString aplicaOperadorPesquisa(const QString &sql, const QString &tag, const QString &operador);

} // namespace titulos
