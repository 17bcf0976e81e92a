/*
 * Shows a statement in a modal list, ordered as the caller asks, and returns one column of the
 * chosen row. Open() loads the rows before the window appears, and search(), shared by button and
 * keys, may end the run by itself through chooseSingleHit.
 */
#include "forms/lookup/TF_PesquisaGlobal5.h"

#include "platform/sql/SqlText.h"

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {
const QString rowid = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : ColumnSearchLookup(owner, newerOperators(), "B_Localiza", QStringLiteral("&Localizar"), QStringLiteral("&Localizar"))
{
    B_Localiza = searchButton();
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    actLocalizar = searchAction();
    bindKeys(GridAndWindow, [this] { search(); }, [this] { return searching(); });
    onShow = [this] {
        // Selecting the preset text lets the first key typed replace it; without a search the
        // arrow keys work in the list at once.
        if (searching()) {
            Word_Search->setFocus();
            Word_Search->selectAll();
        } else {
            grdLista->setFocus();
        }
    };
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    struct CloseAfter { db::Query &q; ~CloseAfter() { q.close(); } } closeAfter{Query};
    openInGrid(sqltext::lookupStatement(SQL, OrderField), rowid);
    if (Style == pgWordSearch)
        fillSearchBoxes(DefaultField, DefaultOperator, {rowid});
    setSearching(Style == pgWordSearch);
    if (showModal() != ui::mrOk)
        return {};
    // Read while the query is still open: closeAfter closes it once this value is built.
    return currentValue(ResultField);
}

void TF_PesquisaGlobal5::search()
{
    runSearch();
    chooseSingleHit();
}
