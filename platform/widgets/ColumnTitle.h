#pragma once
// Titles of grid columns and field lists for fields the window gives no title: the database's
// column name ("NUMERO_LOTE", "Numero_Titulo", "VALOR1") read as Portuguese words ("Número Lote",
// "Número Título", "Valor 1"), and the grid's own texts (the empty-grid line) from the texts the
// library loads for the grids.

#include <QString>

namespace db {
class Field;
}
#include <functional>

namespace widgets {

// A name as the database spells it: underscores, letters glued to digits, or a long word all in
// capitals. Short capitals ("UF", "CPF", "ICMS") read as the acronyms they are.
bool looksRaw(const QString &name);

// The name read as words with their accents; a name that does not look raw comes back as it is.
QString readableTitle(const QString &name);

// The title a user reads for a field: the label the window gave it, else its name read as words.
QString fieldTitle(const db::Field *field, const QString &name);

// A key or internal column (its name starts with "ID_"): a grid without a column list of its own
// keeps it hidden.
bool isKeyColumn(const QString &name);

// The grids' own texts by key, with the text to use when none is loaded. The frame sets the
// source when its translation file is read; without one the fallback stands.
using GridTextSource = std::function<QString(const QString &key, const QString &fallback)>;
void setGridTextSource(GridTextSource source);
QString gridText(const QString &key, const QString &fallback);

} // namespace widgets
