#include "forms/lookup/OrdenaGridPorTitulo.h"

#include "platform/db/Query.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

#include <vector>

void OrdenaGridPorTitulo(widgets::GridTable *grid, const widgets::GridColumn &column)
{
    ui::WaitCursor wait;
    auto *query = qobject_cast<db::Query *>(grid ? grid->dataSet() : nullptr);
    if (!query)
        return;
    const QStringList oldSql = query->sql();
    std::vector<db::Param> kept;
    for (int i = 0; i < query->paramCount(); ++i)
        kept.push_back(query->param(i));
    auto restoreParams = [&] {
        for (const db::Param &p : kept)
            if (db::Param *now = query->findParam(p.name)) {
                now->value = p.value;
                now->nullKind = p.nullKind;
            }
    };
    try {
        query->setSql(sqltext::toggledTitleSort(query->sqlText(), column.fieldName));
        restoreParams();
        query->close();
        query->open();
    } catch (const std::exception &) {
        ui::dialogs().showError(QStringLiteral("Erro no filtro!"));
        query->close();
        query->setSql(oldSql);
        restoreParams();
        query->open();
    }
}
