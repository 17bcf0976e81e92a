#pragma once
// Rewrites of the SQL texts of grids and look-ups: the marker lines after which the framework
// puts its filter and sort clauses, the title-click sorts of each window generation, the search
// condition of the look-ups and the wrappers around a caller's statement.
//
// Every function works on text only and returns the new text; nothing here runs a statement.
// A user's typed value enters a text only through predicado() (quote-doubled literal), or not at
// all: a number or date compared in a look-up is bound as the parameter SearchParam. Column
// names enter only through quoteIdentifier() (double quotes, embedded quotes doubled).

#include <QString>
#include <QStringList>

namespace sqltext {

inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
// Direction tags of the toggling title sorts; the next click looks for the ascending one.
inline const QString AscTag = QStringLiteral(" ASC /* ORDER ASC */");
inline const QString DescTag = QStringLiteral(" DESC /* ORDER DESC */");

QString quoteIdentifier(const QString &name);
// Index of the last line that contains text; -1 when none does.
int lastLineContaining(const QStringList &lines, const QString &text);

// --- Look-up windows --------------------------------------------------------------------
// The caller's statement wrapped so that a search condition and a sort can follow it.
QStringList lookupStatement(const QString &callerSql, const QString &orderField = {});
// The multi-select look-up's wrapper (the selection column SEL travels inside T.*).
QStringList multiSelectStatement(const QString &callerSql);

enum class SearchCase { Upper, Lower, Identical };
// The mode of a search panel's case radios: upper case when its first is checked, lower case
// when its second is, else the text as typed.
SearchCase searchCase(bool upper, bool lower);
// The value of a search operator: "%" around it for "Contendo", after it for "Iniciado", before
// it for "Finalizado"; any other operator leaves it as it is.
QString likePattern(const QString &operador, const QString &valor);
// "LIKE" for those three operators, else the operator itself.
QString comparison(const QString &operador);
// The comparison after the column: LIKE patterns for "Contendo", "Iniciado" and "Finalizado",
// else the operator itself; the value trimmed and written as a quote-doubled literal, one blank
// at the end.
QString predicado(const QString &operador, const QString &valor);
// "WHERE " + the column (quoted, wrapped in Upper/Lower by the case mode) + " " + predicado,
// the value turned to the same case.
QString searchCondition(const QString &column, const QString &operador, const QString &valor, SearchCase mode);
// The comparisons of the look-ups' operator lists ("=", "<", "<=", ">", ">=", "<>").
bool isComparison(const QString &operador);
// The parameter that carries a number or date the user compares a column with.
inline const QString SearchParam = QStringLiteral("pPesquisa");
// "WHERE " + the column (quoted) + " " + the comparison + " :" + SearchParam + " ": a number or a
// date column compared with a value of its own kind, case left aside.
QString boundSearchCondition(const QString &column, const QString &operador);
// Replaces the lines from the last WHERE marker up to the ORDER BY marker by the marker and the
// condition; the ordering lines stay.
QStringList withSearchCondition(const QStringList &lines, const QString &condition);
// Ascending sort of a look-up by a clicked title: the ORDER BY part is replaced.
QStringList withLookupOrder(const QStringList &lines, const QString &fieldName);
// The multi-select look-up's restriction to active or inactive rows (empty with both or none).
QString activeRowsLine(const QString &activeColumn, bool ativos, bool inativos);

// --- Title-click sorts --------------------------------------------------------------------
// OrdenaGridPorTitulo: the text split at its first "where" and "order by"; a second click on the
// same column turns ascending into descending.
QString toggledTitleSort(const QString &sqlText, const QString &fieldName);
// The newer browse window's and record editor's sort: the ORDER BY part after the marker is
// replaced, a WHERE marker added when the text has none; direction "ASC", "DESC" or none.
QStringList withGridOrder(const QStringList &lines, const QString &fieldName, const QString &direction = {});
// The record editor's and consult window's sort: the ORDER BY part after the last marker (not on
// the first line) is replaced; without such a marker a WHERE marker is added first. Ascending.
QStringList withEditorOrder(const QStringList &lines, const QString &fieldName);
// The older browse window's toggling sort: cut before the ORDER BY marker, or wrapped when the
// text has none.
QStringList withToggledOrder(const QStringList &lines, const QString &fieldName);

// --- Filters ------------------------------------------------------------------------------
// The newer filter builder's cut: the ORDER BY marker and what follows move to tail, then the
// WHERE marker and what follows go. A marker on the first line counts as absent.
void cutFilterClauses(QStringList &work, QStringList &tail);
// The test of a filtered text: it must return no row.
QStringList filterTestStatement(const QStringList &work, bool hasCriteria);

// The older filter: "SELECT * FROM ( " + text + ") X", its condition and its sort on one line.
QString wrappedFilterCommand(const QString &sqlMainTable, const QString &condition, const QString &sort,
                             bool forTest = false);
// "(memo) AND (extra)", "(memo)", "(extra)" or empty.
QString combinedCondition(const QString &memo, const QString &extra);
// Sort items as the sort list keeps them ("FIELD" or "FIELD desc") to an ORDER BY list.
QString sortList(const QStringList &items);
// Comma text of the sort list: items holding a blank, comma or quote are quoted, quotes doubled.
QString toCommaText(const QStringList &items);
QStringList fromCommaText(const QString &text);

// The statement that re-reads one row of a list by its key column (bound as :pChaveUnica).
QString refreshRowStatement(const QString &initialSql, const QString &keyColumn);

} // namespace sqltext
