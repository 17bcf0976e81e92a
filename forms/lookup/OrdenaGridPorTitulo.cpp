/*
 * Sorts a grid's query by rewriting its statement and opening it again, with a way back when that
 * fails. OrdenaGridPorTitulo supplies the rewrite for a title click and turns a failure into a
 * message, while ReordenaPorTitulo saves text, parameters and row, tries the new text and restores
 * what it saved before passing the failure on.
 */
#include "forms/lookup/OrdenaGridPorTitulo.h"

#include "platform/db/DatabaseError.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <exception>
#include <vector>

bool OrdenavelPorTitulo(const db::Query &query, const widgets::GridColumn &column)
{
    return !column.isLookup() && query.isActive() && query.findField(column.fieldName);
}

bool ReordenaPorTitulo(db::Query &query, const widgets::GridColumn &column,
                       const std::function<QStringList(const QStringList &)> &rewrite)
{
    if (!OrdenavelPorTitulo(query, column))
        return false;
    ui::WaitCursor wait;
    const QStringList oldSql = query.sql();
    const int row = query.recNo();
    std::vector<db::Param> kept;
    for (int i = 0; i < query.paramCount(); ++i)
        kept.push_back(query.param(i));
    // Values go back by name, because the new text may bring a different parameter list; a saved
    // parameter that the text no longer has is skipped.
    auto restoreParams = [&] {
        for (const db::Param &p : kept)
            if (db::Param *now = query.findParam(p.name)) {
                now->value = p.value;
                now->nullKind = p.nullKind;
            }
    };
    try {
        query.setSql(rewrite(oldSql));
        restoreParams();
        query.open();
        return true;
    } catch (const std::exception &) {
        const std::exception_ptr failure = std::current_exception();
        query.close();
        query.setSql(oldSql);
        restoreParams();
        query.open();
        // A saved row of 0, or one beyond the end of the reopened list, is not restored.
        if (row > 0 && row <= query.recordCount())
            query.setRecNo(row);
        std::rethrow_exception(failure);
    }
}

void OrdenaGridPorTitulo(widgets::GridTable *grid, const widgets::GridColumn &column)
{
    auto *query = qobject_cast<db::Query *>(grid ? grid->dataSet() : nullptr);
    if (!query)
        return;
    try {
        // The lines passed in are ignored: the lambda runs before setSql, so sqlText() still gives
        // the current statement.
        ReordenaPorTitulo(*query, column, [&](const QStringList &) {
            return QStringList{sqltext::toggledTitleSort(query->sqlText(), column.fieldName)};
        });
    } catch (const std::exception &) {
        ui::dialogs().showError(QStringLiteral("Erro no filtro!"));
    }
}
