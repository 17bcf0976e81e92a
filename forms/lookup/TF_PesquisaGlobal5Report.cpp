/*
 * Lets the user tick rows of a filtered list and returns the keys of the ticked ones. The caller
 * fills parametrosPesquisa before every Open(), since each run ends by putting it back to its
 * defaults. Open() first opens the statement to learn its columns and fill the search boxes; the
 * show handler then calls search(), which builds the statement anew with the typed condition and
 * the active restriction. Ticks are edits of the SEL field in the query's cache, which
 * chosenKeys() reads after OK.
 */
#include "forms/lookup/TF_PesquisaGlobal5Report.h"
#include "forms/lookup/OrdenaGridPorTitulo.h"

#include "platform/db/DatabaseError.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QDate>
#include <QHeaderView>
#include <QSet>
#include <QVBoxLayout>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {
const QString selColumn = QStringLiteral("SEL");
const int dataColumns = 9;

// Gives the one text form used for keys, row identities and the active test. Null becomes an empty
// text, and a plain date is written day first, whatever the system's locale.
QString textOf(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    if (v.canConvert<db::Decimal>() && v.metaType() == QMetaType::fromType<db::Decimal>())
        return v.value<db::Decimal>().toString();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner)
    : ColumnSearchLookup(owner, newerOperators(), "B_Localiza", QStringLiteral("&Localizar"), QStringLiteral("&Localizar"))
{
    B_Localiza = searchButton();
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    tvwLista = grdLista;
    grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLista->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #0A246A; selection-color: white; }"));

    pnlAtivo = new QFrame(pnlPesquisa);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *ativoLayout = new QHBoxLayout(pnlAtivo);
    ativoLayout->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativoLayout->addWidget(chkAtivos);
    ativoLayout->addWidget(chkInativos);
    addPanelRow(pnlAtivo);

    pnlMultiplasSelecao = new QFrame(pnlPesquisa);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto *multiLayout = new QHBoxLayout(pnlMultiplasSelecao);
    multiLayout->setContentsMargins(0, 0, 0, 0);
    // The member is passed by reference so that it receives the new button. The click handler
    // copies this and click, because it runs long after the arguments of addButton are gone.
    auto addButton = [&](widgets::SpeedButton *&button, const char *name, const QString &caption, const QString &hint,
                         void (TF_PesquisaGlobal5Report::*click)()) {
        button = new widgets::SpeedButton(caption, pnlMultiplasSelecao);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        multiLayout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, click] { ui::guarded([&] { (this->*click)(); }); });
    };
    addButton(b_SelecionarTodos, "b_SelecionarTodos", QStringLiteral("☑"), QStringLiteral("Selecionar Todos"),
              &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    addButton(b_DesmarcarTodos, "b_DesmarcarTodos", QStringLiteral("☐"), QStringLiteral("Desmarcar Todos"),
              &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    addButton(b_InverterSelecao, "b_InverterSelecao", QStringLiteral("⇄"), QStringLiteral("Inverter Seleção"),
              &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    addPanelRow(pnlMultiplasSelecao);

    Query.cachedUpdates = true;
    Query.updateObject = &m_noStatements;                   // ticks never leave the cache

    auto searchOnClick = [this] { ui::guarded([this] { search(); }); };
    // clicked answers the user alone, while toggled would also answer the setChecked calls of the
    // show handler and search before both boxes are set.
    connect(chkAtivos, &QCheckBox::clicked, this, searchOnClick);
    connect(chkInativos, &QCheckBox::clicked, this, searchOnClick);
    bindKeys(GridAndWindow, [this] { search(); }, [] { return true; });
    grdLista->onDblClick = [this](QObject *) { onListaDblClick(); };
    grdLista->onTitleClick = [this](widgets::GridTable *, const widgets::GridColumn &column) { sortKeepingTicks(column); };
    connect(grdLista, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (multi() && index.column() == 0)
            ui::guarded([this] {
                // Any value but 1 counts as not ticked, so a Null is ticked by the first click.
                const QVariant now = Query.fieldByName(selColumn)->value();
                tick(now.toInt() == 1 ? 0 : 1);
            });
    });
    grdLista->onRowStyle() = [this](int row, widgets::CellStyle &style) {
        if (!pnlAtivo->isVisibleTo(this) || m_activeColumn.isEmpty())
            return;
        const db::Field *active = Query.findField(m_activeColumn);
        // Rows whose active column reads anything but "1" are drawn in red, those with Null
        // included.
        if (active && textOf(Query.valueAt(row, active->index())) != QLatin1String("1"))
            style.foreground = Qt::red;
    };
    onShow = [this] {
        Word_Search->setFocus();
        Word_Search->selectAll();
        // Both boxes are set before search() reads them, so every run starts with the active rows
        // only, whatever the last one showed.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        search();
    };
    onClose = [this](ui::CloseAction &) {
        if (modalResult() != ui::mrOk)
            resetParametros();
    };
}

QString TF_PesquisaGlobal5Report::situacaoMessage()
{
    return QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
}

// An OK with nothing ticked in a multi-select list of several rows gives an empty list, not
// nullptr, so callers can tell it from a cancel. Standard exceptions raised during the run also
// end as nullptr.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    struct CloseAfter { db::Query &q; ~CloseAfter() { q.close(); } } closeAfter{Query};
    try {
        pnlMultiplasSelecao->setVisible(multi());
        // Without a column named by the caller, a statement with ATIVO anywhere in its text, in
        // any case, is taken to have a column of that name.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        m_activeColumn = parametrosPesquisa.nomeCampoAtivo;
        pnlAtivo->setVisible(!m_activeColumn.isEmpty());

        Query.close();
        // Drops the ticks still cached from an earlier run before the statement is replaced.
        Query.cancelUpdates();
        Query.setSql(sqltext::multiSelectStatement(parametrosPesquisa.Sql));
        Query.open();
        bindColumns();
        setSearching(true);
        // SEL and the active column are not offered for searching, since the tick boxes and the
        // check boxes already handle them.
        QStringList removed{selColumn};
        if (!m_activeColumn.isEmpty())
            removed << m_activeColumn.toUpper();
        fillSearchBoxes(1, parametrosPesquisa.DefaultOperator.toInt(), removed);
        const int defaultField = parametrosPesquisa.DefaultField.toInt();
        // DefaultField counts from 1 and the box from 0, so 2 selects index 1. A number past the
        // end gives -1, which leaves no column selected.
        cbxColuna->setCurrentIndex(defaultField - 1 < cbxColuna->count() ? defaultField - 1 : -1);

        if (showModal() != ui::mrOk) {
            resetParametros();
            return nullptr;
        }
        // The keys are taken before the reset, because multi() and ResultField are read from the
        // parameters being cleared.
        auto keys = std::make_unique<QStringList>(chosenKeys());
        resetParametros();
        return keys;
    } catch (const std::exception &) {
        resetParametros();
        return nullptr;
    }
}

// Describes every field to the grid, but shows at most nine besides the tick column; the active
// column and any beyond the ninth are present and hidden.
void TF_PesquisaGlobal5Report::bindColumns()
{
    QList<widgets::GridColumn> columns;
    int shown = 0;
    // the fields the column list holds when the widths are chosen: all but the active column,
    // the selection column still among them
    int listed = 0;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const db::Field *f = Query.field(i);
        const bool active = !m_activeColumn.isEmpty() && f->name().compare(m_activeColumn, Qt::CaseInsensitive) == 0;
        if (!active)
            ++listed;
        widgets::GridColumn c;
        c.fieldName = f->name();
        // The field size is held between 4 and 40 characters of 8 pixels, plus 8: size 2 gives 40,
        // size 10 gives 88 and size 100 gives 328.
        c.width = std::clamp(f->size(), 4, 40) * 8 + 8;
        if (multi() && i == 0) {
            c.caption = QStringLiteral(" ");
            c.width = 28;
            c.alignment = Qt::AlignCenter;
            // The stored 1 and 0 are drawn as box characters; the field itself stays a number.
            c.pickList = {{QVariant(1), QStringLiteral("☑")}, {QVariant(0), QStringLiteral("☐")}};
        } else {
            c.visible = !active && shown < dataColumns;
            if (c.visible)
                ++shown;
        }
        columns << c;
    }
    grdLista->setColumns(columns);
    // SEL counts here, so SEL and two data columns make 3 and are stretched over the grid, while a
    // fourth makes the columns adjustable and fitted to their contents.
    grdLista->horizontalHeader()->setSectionResizeMode(listed > 3 ? QHeaderView::Interactive : QHeaderView::Stretch);
    if (listed > 3)
        grdLista->resizeColumnsToContents();
}

void TF_PesquisaGlobal5Report::search()
{
    const bool ativoShown = !m_activeColumn.isEmpty();
    // With both boxes clear no row could qualify, so the user is told and the present list stays
    // open.
    if (ativoShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::dialogs().showInformation(situacaoMessage());
        return;
    }
    const SearchCondition condition = currentCondition();
    ui::WaitCursor wait;
    // Built from the caller's statement each time, so the conditions of earlier searches do not
    // pile up.
    QStringList lines = sqltext::withSearchCondition(sqltext::multiSelectStatement(parametrosPesquisa.Sql), condition.text);
    if (ativoShown) {
        // kept before the ORDER BY marker, so that a title sort, which replaces what follows
        // the marker, keeps it
        const QString line = sqltext::activeRowsLine(m_activeColumn, chkAtivos->isChecked(), chkInativos->isChecked());
        if (!line.isEmpty())
            lines.insert(sqltext::lastLineContaining(lines, sqltext::OrderByMarker), line);
    }
    Query.close();
    // Ticks do not survive a new search: the cached edits belong to the rows just closed.
    Query.cancelUpdates();
    setSearchSql(lines, condition);
    Query.open();
    chooseSingleHit();
}

// Works on the current row. Posting at once leaves no edit pending, so valueAt and a move to
// another row find the tick in the cache.
void TF_PesquisaGlobal5Report::tick(int value)
{
    db::Field *sel = Query.fieldByName(selColumn);
    Query.edit();
    sel->setValue(value);
    Query.post();
}

// Passes each row's present tick to next and stores the answer, which lets one loop serve select
// all, clear all and invert.
void TF_PesquisaGlobal5Report::setSelection(const std::function<int(int)> &next)
{
    if (!multi() || !Query.isActive() || Query.isEmpty())
        return;
    const db::Bookmark at = Query.bookmark();
    db::Field *sel = Query.fieldByName(selColumn);
    Query.disableControls();
    // The grid is switched on again by the destructor, even when a tick fails, and after the
    // bookmark has brought back the row the user was on.
    struct Enable { db::Query &q; ~Enable() { q.enableControls(); } } enable{Query};
    for (Query.first(); !Query.eof(); Query.next())
        tick(next(int(sel->asInteger())));
    Query.gotoBookmark(at);
}

// Identifies a row by its contents, as its number changes with the order. SEL is left out because
// it differs between a ticked row and the same row freshly read. The 0x1f separator keeps "ab",
// "c" apart from "a", "bc".
QString TF_PesquisaGlobal5Report::rowIdentity(int row) const
{
    QStringList values;
    for (int i = multi() ? 1 : 0; i < Query.fieldCount(); ++i)
        values << textOf(Query.valueAt(row, i));
    return values.join(QChar(0x1f));
}

void TF_PesquisaGlobal5Report::sortKeepingTicks(const widgets::GridColumn &column)
{
    // Tested before anything is dropped, so a click on a column that cannot sort leaves the ticks
    // alone.
    if (!OrdenavelPorTitulo(Query, column))
        return;
    QSet<QString> ticked;
    if (multi() && Query.isActive()) {
        // An edit still open is posted first, so that its tick is among those remembered.
        if (Query.state() != db::DataSetState::Browse)
            Query.post();
        const int sel = Query.fieldByName(selColumn)->index();
        for (int row = 0; row < Query.recordCount(); ++row)
            if (Query.valueAt(row, sel).toInt() == 1)
                ticked.insert(rowIdentity(row));
    }
    // The sort reads the rows again without their cached ticks, which is why they were collected
    // above and are set anew below.
    Query.cancelUpdates();
    sortByTitle(column);
    if (ticked.isEmpty())
        return;
    Query.disableControls();
    struct Enable { db::Query &q; ~Enable() { q.enableControls(); } } enable{Query};
    for (Query.first(); !Query.eof(); Query.next())
        if (ticked.contains(rowIdentity(Query.recNo() - 1)))
            tick(1);
    Query.first();
}

// Sets the tick instead of inverting it, so the row ends ticked even if the first click of the
// pair has just cleared its box. Rows ticked earlier are returned with it.
void TF_PesquisaGlobal5Report::onListaDblClick()
{
    if (multi() && Query.isActive() && !Query.isEmpty())
        tick(1);
    B_OKClick();
}

QString TF_PesquisaGlobal5Report::keyText(int row) const
{
    // ResultField does not count SEL: 1 means field 0 in a plain list and field 1 in a
    // multi-select one. A number outside the fields gives an empty text.
    const int index = parametrosPesquisa.ResultField.toInt() - 1 + (multi() ? 1 : 0);
    if (index < 0 || index >= Query.fieldCount())
        return {};
    return textOf(Query.valueAt(row, index));
}

// A plain list returns its current row, and a multi-select list its ticked rows in the order
// shown.
QStringList TF_PesquisaGlobal5Report::chosenKeys()
{
    QStringList keys;
    if (!Query.isActive() || Query.isEmpty())
        return keys;
    if (Query.state() != db::DataSetState::Browse)
        Query.post();
    if (!multi())
        return {keyText(Query.recNo() - 1)};
    // A list of one row needs no tick, so a single hit can be accepted directly.
    if (Query.recordCount() == 1)
        return {keyText(0)};
    const int sel = Query.fieldByName(selColumn)->index();
    for (int row = 0; row < Query.recordCount(); ++row)
        if (Query.valueAt(row, sel).toInt() == 1)
            keys << keyText(row);
    return keys;
}
