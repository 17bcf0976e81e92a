#include "forms/lookup/ColumnSearchLookup.h"

#include "platform/db/DatabaseError.h"
#include "platform/sql/SqlText.h"
#include "platform/ui/Guard.h"

#include <QLabel>

ColumnSearchLookup::ColumnSearchLookup(QWidget *owner, const QStringList &operators, const char *buttonName,
                                       const QString &buttonCaption, const QString &menuCaption)
    : LookupForm(owner)
{
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);                          // only the query's own columns
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(false);
    ComboBox2->addItems(operators);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    m_searchButton = new widgets::SpeedButton(buttonCaption, Panel1);
    m_searchButton->setObjectName(QString::fromLatin1(buttonName));
    m_searchButton->setEnabled(false);

    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox1, ComboBox2, Word_Search, m_searchButton, RadioMaiuscula,
                                                       RadioMinuscula, RadioIdentico})
        addPanelRow(w);

    m_searchAction = new QAction(menuCaption, this);
    m_searchAction->setShortcut(Qt::Key_F3);
    m_searchAction->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->insertAction(OK1, m_searchAction);

    auto guardedSearch = [this] { ui::guarded([this] { search(); }); };
    connect(m_searchButton, &QToolButton::clicked, this, guardedSearch);
    connect(m_searchAction, &QAction::triggered, this, guardedSearch);
    // Enter and the menu search also with an empty text; only the button waits for one
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_searchButton->setEnabled(!text.isEmpty()); });
    DBGrid1->onTitleClick = [this](widgets::GridTable *, const widgets::GridColumn &column) { sortByTitle(column); };
}

QString ColumnSearchLookup::Predicado(const QString &operador, const QString &valor) const
{
    return sqltext::predicado(operador, valor);
}

void ColumnSearchLookup::fillSearchBoxes(int defaultField, int defaultOperator, const QStringList &removedFields)
{
    ComboBox1->clear();
    ComboBox1->addItems(Query.fieldNames());
    ComboBox1->setCurrentIndex(defaultField - 1 < ComboBox1->count() ? defaultField - 1 : -1);
    for (const QString &removed : removedFields) {
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == removed)
                ComboBox1->removeItem(i);
    }
    if (ComboBox1->currentIndex() < 0 && ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(defaultOperator - 1 < ComboBox2->count() ? defaultOperator - 1 : -1);
}

void ColumnSearchLookup::setSearching(bool searching)
{
    m_searching = searching;
    m_searchButton->setVisible(searching);
    Panel1->setVisible(searching);
    m_searchAction->setEnabled(searching);
}

QStringList ColumnSearchLookup::newerOperators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

QString ColumnSearchLookup::currentCondition() const
{
    sqltext::SearchCase mode = sqltext::SearchCase::Identical;
    if (RadioMaiuscula->isChecked())
        mode = sqltext::SearchCase::Upper;
    else if (RadioMinuscula->isChecked())
        mode = sqltext::SearchCase::Lower;
    return sqltext::searchCondition(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), mode);
}

void ColumnSearchLookup::runSearch()
{
    WaitCursor wait;
    const QString condition = currentCondition();
    Query.close();
    Query.setSql(sqltext::withSearchCondition(Query.sql(), condition));
    Query.open();
}

void ColumnSearchLookup::sortByTitle(const widgets::GridColumn &column)
{
    WaitCursor wait;
    Query.close();
    Query.setSql(sqltext::withLookupOrder(Query.sql(), column.fieldName));
    Query.open();
}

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
