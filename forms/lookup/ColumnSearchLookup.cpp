/*
 * Builds a search on one column out of a column box, an operator box, three case radios and a
 * text, and runs it by rewriting the look-up's statement. A derived window supplies search(),
 * which the button and the menu action call under ui::guarded. runSearch is the usual path:
 * currentCondition makes the condition, setSearchSql sets the statement and any bound value, and
 * the query is reopened. fillSearchBoxes has to fill the boxes before a condition can name a
 * column.
 */
#include "forms/lookup/ColumnSearchLookup.h"

#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "platform/db/DatabaseError.h"
#include "platform/sql/FilterCriteria.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"

#include <QLabel>

ColumnSearchLookup::ColumnSearchLookup(QWidget *owner, const QStringList &operators, const char *buttonName,
                                       const QString &buttonCaption, const QString &menuCaption)
    : LookupForm(owner)
{
    Word_Search = new QLineEdit(pnlPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    cbxColuna = new QComboBox(pnlPesquisa);
    cbxColuna->setObjectName(QStringLiteral("ComboBox1"));
    cbxColuna->setEditable(false);                          // only the query's own columns
    cbxOperador = new QComboBox(pnlPesquisa);
    cbxOperador->setObjectName(QStringLiteral("ComboBox2"));
    cbxOperador->setEditable(false);
    // The order matters: fillSearchBoxes picks the default operator by its position in this list.
    cbxOperador->addItems(operators);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), pnlPesquisa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), pnlPesquisa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), pnlPesquisa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    m_searchButton = new widgets::SpeedButton(buttonCaption, pnlPesquisa);
    m_searchButton->setObjectName(QString::fromLatin1(buttonName));
    // Starts disabled by hand, since textChanged does not fire for the empty text the box is
    // created with.
    m_searchButton->setEnabled(false);

    // The order of this list is the order of the controls from left to right in the panel.
    for (QWidget *w : std::initializer_list<QWidget *>{cbxColuna, cbxOperador, Word_Search, m_searchButton, RadioMaiuscula,
                                                       RadioMinuscula, RadioIdentico})
        addPanelRow(w);

    m_searchAction = new QAction(menuCaption, this);
    m_searchAction->setShortcut(Qt::Key_F3);
    m_searchAction->setShortcutContext(Qt::WidgetShortcut);
    // Inserted before actOK, so the search stands above OK and Cancela in the grid's menu.
    mnuGrade->insertAction(actOK, m_searchAction);

    // search() is pure virtual here; calling it from a signal, after construction, reaches the
    // derived window's version.
    auto guardedSearch = [this] { ui::guarded([this] { search(); }); };
    connect(m_searchButton, &QToolButton::clicked, this, guardedSearch);
    connect(m_searchAction, &QAction::triggered, this, guardedSearch);
    // Enter and the menu search also with an empty text; only the button waits for one
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_searchButton->setEnabled(!text.isEmpty()); });
    grdLista->onTitleClick = [this](widgets::GridTable *, const widgets::GridColumn &column) { sortByTitle(column); };
}

QString ColumnSearchLookup::Predicado(const QString &operador, const QString &valor) const
{
    return sqltext::predicado(operador, valor);
}

// Positions count from 1. With fields A, B, C, a defaultField of 2 and A removed, B is selected at
// index 1 and stays selected when it moves to index 0.
void ColumnSearchLookup::fillSearchBoxes(int defaultField, int defaultOperator, const QStringList &removedFields)
{
    cbxColuna->clear();
    cbxColuna->addItems(Query.fieldNames());
    // A position past the end selects nothing for now; the test after the removals then falls back
    // to the first column left.
    cbxColuna->setCurrentIndex(defaultField - 1 < cbxColuna->count() ? defaultField - 1 : -1);
    for (const QString &removed : removedFields) {
        // Runs backwards because a removal shifts the later items down, and a forward loop would
        // skip one.
        for (int i = cbxColuna->count() - 1; i >= 0; --i)
            if (cbxColuna->itemText(i).toUpper() == removed)
                cbxColuna->removeItem(i);
    }
    if (cbxColuna->currentIndex() < 0 && cbxColuna->count() > 0)
        cbxColuna->setCurrentIndex(0);
    cbxOperador->setCurrentIndex(defaultOperator - 1 < cbxOperador->count() ? defaultOperator - 1 : -1);
}

// Flag, button, panel and action change together. Hiding the panel also matters to the key handler
// of bindKeys, which searches on Enter only while the panel is visible.
void ColumnSearchLookup::setSearching(bool searching)
{
    m_searching = searching;
    m_searchButton->setVisible(searching);
    pnlPesquisa->setVisible(searching);
    m_searchAction->setEnabled(searching);
}

// A default operator is given as a position in this list, counted from 1: 1 is "Iniciado" and 4 is
// "=". Inserting an entry shifts those after it.
QStringList ColumnSearchLookup::newerOperators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// Reads the column's kind from the open query, so call it before closing the query. May show an
// error box and throw db::SilentAbort.
ColumnSearchLookup::SearchCondition ColumnSearchLookup::currentCondition() const
{
    const QString column = cbxColuna->currentText();
    const QString operador = cbxOperador->currentText();
    const db::Field *field = Query.isActive() ? Query.findField(column) : nullptr;
    // A closed query or an unknown column counts as text, which leads to the literal condition
    // below.
    const db::FieldKind kind = field ? field->kind() : db::FieldKind::String;
    using sqltext::FilterCriteria;
    if (sqltext::isComparison(operador) && (FilterCriteria::isNumberKind(kind) || FilterCriteria::isDateKind(kind))) {
        // written as a text the server would turn "12abc" into 12 and find that row
        const QString typed = Word_Search->text().trimmed();
        const std::optional<QVariant> value = FilterCriteria::typedValue(typed, kind);
        if (!value) {
            ui::dialogs().showError(FilterCriteria::isDateKind(kind) ? FilterCriteria::invalidDateText(typed)
                                                                     : FilterCriteria::invalidNumberText(typed));
            throw db::SilentAbort();
        }
        return {sqltext::boundSearchCondition(column, operador), value};
    }
    // The text goes in untrimmed here, unlike the typed value above, so leading and trailing
    // spaces take part in the search.
    return {sqltext::searchCondition(column, operador, Word_Search->text(),
                                     sqltext::searchCase(RadioMaiuscula->isChecked(), RadioMinuscula->isChecked())),
            std::nullopt};
}

void ColumnSearchLookup::setSearchSql(const QStringList &lines, const SearchCondition &condition)
{
    // The statement comes first, because the parameter belongs to the text just set. A literal
    // condition has no value to bind.
    Query.setSql(lines);
    if (condition.bound)
        Query.paramByName(sqltext::SearchParam).setValue(*condition.bound);
}

void ColumnSearchLookup::runSearch()
{
    // Must stay ahead of Query.close(): once closed, the query would make a number or date column
    // pass for text. If the typed value is rejected, the exception leaves before the list is
    // touched.
    const SearchCondition condition = currentCondition();
    ui::WaitCursor wait;
    Query.close();
    setSearchSql(sqltext::withSearchCondition(Query.sql(), condition.text), condition);
    Query.open();
}

void ColumnSearchLookup::sortByTitle(const widgets::GridColumn &column)
{
    ReordenaPorTitulo(Query, column, [&](const QStringList &sql) { return sqltext::withLookupOrder(sql, column.fieldName); });
}

// Zero rows return normally without choosing, so the caller's next steps still run. With several
// rows the exception stops the caller instead, after the cursor is back on the first.
void ColumnSearchLookup::chooseSingleHit()
{
    if (Query.recordCount() == 1) {
        B_OKClick();
        return;
    }
    if (Query.recordCount() > 1) {
        Query.first();
        throw db::SilentAbort();
    }
}
