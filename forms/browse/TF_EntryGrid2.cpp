/*
 * Runs a browse window whose list can be filtered, sorted by a click on a title and refreshed one
 * row at a time. FormShow takes the list's statement as the base text; filtering and the row
 * refresh both start from it, so it has to run before them. The last criteria, order and extra
 * condition are kept in the ULTIMO and ULTIMA members, which runFilter hands to each new dialog,
 * and a title click changes the remembered order too. MainTableFiltro is the query being filtered,
 * MainTable unless a descendant chose another.
 */
#include "forms/browse/TF_EntryGrid2.h"

#include "forms/browse/TF_FiltroGlobal.h"
#include "frame/SharedRoutines.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Texts differing only in letter case count as the same value, as the filter's text compare does.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal, while a null and a value differ.
    if (db::isNull(a) || db::isNull(b))
        return db::isNull(a) && db::isNull(b);
    if (a.metaType() == QMetaType::fromType<QString>() && b.metaType() == QMetaType::fromType<QString>())
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

} // namespace

// The base constructor has already wired exit and its own key handler; the latter is replaced
// here. B_Novo gets no handler in this constructor.
TF_EntryGrid2::TF_EntryGrid2(QWidget *owner) : BrowseFormBase(owner, QStringLiteral("Fechar a tela"))
{
    actPermissoes = mnuJanela->addAction(QStringLiteral("Permissões"));
    actPermissoes->setObjectName(QStringLiteral("Permisses1"));
    B_Print->setEnabled(false);                             // descendants enable it

    B_Altera->onClick = [this](QObject *) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject *) { B_ExcluiClick(); };
    B_Filtro->onClick = [this](QObject *) { B_FiltroClick(); };
    B_Print->onClick = [this](QObject *) { B_PrintClick(); };
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    MainTable.close();
    FormAtual.clear();
}

void TF_EntryGrid2::FormCreate()
{
    PermiteLogAuditoria = true;
    FormCriado = true;
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = &MainTable;
    // Taken before any filter has rewritten the text.
    SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    // On a screen with 1920 x 1040 free from 0,0, a form of 800 x 520 is moved to 560,260.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormAtual = objectName();
    QCoreApplication::processEvents();
    readRights();
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the button isn't disabled, only renamed to say that the record can
    // be viewed.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    // Has to follow the setEnabled calls above, whose result it copies to the menu; false leaves
    // the print item as it is.
    followButtons(false);
    MainTable.open();
}

void TF_EntryGrid2::FormKeyPress(QChar &key)
{
    if (key != QLatin1Char('\r'))
        return;
    // Clearing the key uses up the Enter, so that it only moves the focus.
    key = QChar();
    focusNextChild();
}

void TF_EntryGrid2::B_FiltroClick()
{
    runFilter(false, nullptr);
}

// Same path as the filter button, but with the hidden flag set and the caller's condition in place
// of the remembered one.
void TF_EntryGrid2::AplicaFiltro(const QString &Condicao)
{
    runFilter(true, &Condicao);
}

// A parameter the current statement lacks counts as a change; an empty list counts as the same.
bool TF_EntryGrid2::sameValues(const QList<FilterParameter> &params) const
{
    for (const FilterParameter &p : params) {
        const db::Param *now = MainTableFiltro->findParam(p.name);
        if (!now || !sameValue(now->value, p.value))
            return false;
    }
    return true;
}

void TF_EntryGrid2::runFilter(bool Oculto, const QString *condicao)
{
    if (!MainTableFiltro)
        MainTableFiltro = &MainTable;
    const QString kept = MainTableFiltro->sqlText();
    std::unique_ptr<TF_FiltroGlobal> dialog(ui::Form::create<TF_FiltroGlobal>(nullptr));
    F_FiltroGlobal = dialog.get();
    struct Forget { ~Forget() { F_FiltroGlobal = nullptr; } } forget;
    // The dialog starts from the base statement, not the one now in the query, so that a new
    // filter replaces the last one instead of being added to it.
    dialog->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog->MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    dialog->CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
    dialog->setSortItems(sqltext::fromCommaText(ULTIMO_ORDER_BY_Filtro));

    const QString text = dialog->Filtro(*MainTableFiltro, Oculto);
    // Everything needed later is copied out here, because the reset below destroys the dialog.
    const QList<FilterParameter> params = dialog->ParametersValues;
    const QString memo = dialog->MemoWhere->toPlainText();
    const QString sort = sqltext::toCommaText(dialog->sortItems());
    const QString extra = dialog->CONDICAO_EXTRA;
    dialog.reset();

    // the criteria's values are bound, so a change of value alone leaves the text as it was
    if (text.compare(kept, Qt::CaseInsensitive) == 0 && sameValues(params))
        return;
    // Reached only when the filter really changed, so an unchanged one leaves both the memory and
    // the open list alone.
    ULTIMO_CRITERIO_Filtro = memo;
    ULTIMO_ORDER_BY_Filtro = sort;
    // Only a condition given through AplicaFiltro is remembered; the filter button reuses it.
    if (Oculto)
        ULTIMA_CONDICAO_EXTRA = extra;
    ui::WaitCursor wait;
    MainTableFiltro->close();
    MainTableFiltro->setSql(text);
    // The values are bound after setSql, since the parameters looked up are those of the new text,
    // and before open, which uses them. A value without a parameter is skipped.
    for (const FilterParameter &p : params)
        if (db::Param *param = MainTableFiltro->findParam(p.name)) {
            param->value = p.value;
            param->nullKind = p.type;
        }
    MainTableFiltro->open();
}

void TF_EntryGrid2::B_PrintClick()
{
    printListing(QStringLiteral("Listagem ") + windowTitle(), true);
}

void TF_EntryGrid2::OnCliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column)
{
    db::Query *query =
        resortGrid(grid, Column, [&](const QStringList &sql) { return sqltext::withToggledOrder(sql, Column.fieldName); });
    // The order is remembered only if the sorted query is the filtered one, so the next filter
    // keeps it; sorting another grid doesn't touch it.
    if (query && query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = sqltext::quoteIdentifier(Column.fieldName);
}

void TF_EntryGrid2::AtualizaValueFields(const QString &pChaveUnica)
{
    db::Field *key = MainTable.isActive() ? MainTable.findField(pChaveUnica) : nullptr;
    if (!key || MainTable.isEmpty())
        return;
    db::Query q;
    q.setSql(sqltext::refreshRowStatement(SQL_INICIAL_Filtro, pChaveUnica));
    // The key parameter is found by name and takes the current row's key; the others copy
    // MainTable's values by position, so both statements must list them in the same order.
    for (int i = 0; i < q.paramCount(); ++i) {
        db::Param &p = q.param(i);
        if (p.name.compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            p.value = key->value();
            p.nullKind = key->kind();
        } else if (i < MainTable.paramCount()) {
            p.value = MainTable.param(i).value;
            p.nullKind = MainTable.param(i).nullKind;
        }
    }
    q.open();
    // A row no longer found in the database stays in the list as it was.
    if (q.isEmpty())
        return;

    // Only when nothing else waits in the cache may the refreshed row be marked clean: marking
    // clean forgets every pending row. Otherwise the row keeps the database's values as a
    // pending change, and the other rows keep theirs.
    const bool alone = !MainTable.updatesPending();
    MainTable.edit();
    // Fields are paired by position, up to the shorter of the two lists.
    for (int i = 0; i < MainTable.fieldCount() && i < q.fieldCount(); ++i)
        MainTable.field(i)->setValue(q.field(i)->value());
    MainTable.post();
    if (!alone)
        return;
    auto previous = MainTable.onUpdateRecord;
    MainTable.onUpdateRecord = [](db::DataSet &, db::UpdateKind) { return true; };   // nothing to write
    // Puts the descendant's handler back on every way out, also when applyUpdates throws;
    // otherwise later edits would be taken as written without reaching the database.
    struct Restore
    {
        db::Query &table;
        std::function<bool(db::DataSet &, db::UpdateKind)> handler;
        ~Restore() { table.onUpdateRecord = handler; }
    } restore{MainTable, previous};
    MainTable.applyUpdates();
    MainTable.commitUpdates();
}
