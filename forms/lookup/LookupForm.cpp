/*
 * Lays out the common look-up window: a button bar, a search panel and a read-only grid fed by
 * Query through dsLista. A derived window adds its controls with addPanelRow, loads a statement
 * with openInGrid and sets the keyboard with bindKeys. Buttons, menu, double click and keys all
 * lead to B_OKClick or B_CancelaClick, and currentValue reads the chosen row's result.
 */
#include "forms/lookup/LookupForm.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

LookupForm::LookupForm(QWidget *owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tlbBotoes = new QToolBar(this);
    tlbBotoes->setObjectName(QStringLiteral("ToolBar1"));
    tlbBotoes->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    auto addButton = [this](const char *name, const QString &caption) {
        auto *button = new widgets::SpeedButton(caption, tlbBotoes);
        button->setObjectName(QString::fromLatin1(name));
        // A click leaves the focus where it was, which the key handler needs to tell the grid from
        // the panel.
        button->setFocusPolicy(Qt::NoFocus);
        tlbBotoes->addWidget(button);
        return button;
    };
    B_OK = addButton("B_OK", QStringLiteral("&OK"));
    B_Cancela = addButton("B_Cancela", QStringLiteral("&Cancela"));
    B_Tabela = addButton("B_Tabela", QStringLiteral("&Tabela"));
    // A toolbar shows or hides a widget through its action, not the widget itself. This hides
    // B_Tabela because it was added last; a button added before this line would be hidden in its
    // place.
    tlbBotoes->actions().last()->setVisible(false);
    layout->addWidget(tlbBotoes);

    pnlPesquisa = new QFrame(this);
    pnlPesquisa->setObjectName(QStringLiteral("Panel1"));
    pnlPesquisa->setFrameShape(QFrame::StyledPanel);
    m_panelLayout = new QHBoxLayout(pnlPesquisa);
    m_panelLayout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(pnlPesquisa);

    dsLista.setObjectName(QStringLiteral("DataSource1"));
    dsLista.setDataSet(&Query);
    Query.setObjectName(QStringLiteral("Query"));
    grdLista = new widgets::DBGrid(this);
    grdLista->setObjectName(QStringLiteral("DBGrid1"));
    grdLista->setGridReadOnly(true);
    // Keeps a double click from opening a cell editor, as it chooses the row.
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setDataSource(&dsLista);
    grdLista->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grdLista, 1);

    mnuGrade = new QMenu(this);
    mnuGrade->setObjectName(QStringLiteral("PopupMenu1"));
    actOK = mnuGrade->addAction(QStringLiteral("OK"));
    actCancela = mnuGrade->addAction(QStringLiteral("Cancela"));
    actOK->setShortcut(Qt::Key_Return);
    actCancela->setShortcut(Qt::Key_Escape);
    for (QAction *a : mnuGrade->actions())
        a->setShortcutContext(Qt::WidgetShortcut);         // the window's key handler acts; the menu only shows them
    // The position comes in the viewport's coordinates, so the viewport maps it; mapping from the
    // grid would shift the menu by the headers.
    connect(grdLista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuGrade->popup(grdLista->viewport()->mapToGlobal(at)); });

    connect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connect(actOK, &QAction::triggered, this, [this] { B_OKClick(); });
    connect(actCancela, &QAction::triggered, this, [this] { B_CancelaClick(); });
    grdLista->onDblClick = [this](QObject *) { B_OKClick(); };
}

// resultField counts from 1: with three fields, 3 reads field(2), while 0 or 4 gives an invalid
// QVariant. So does a closed or empty query.
QVariant LookupForm::currentValue(int resultField) const
{
    if (!Query.isActive() || Query.isEmpty() || resultField < 1 || resultField > Query.fieldCount())
        return {};
    return Query.field(resultField - 1)->value();
}

void LookupForm::showFieldsInGrid(const QString &hiddenField)
{
    QList<widgets::GridColumn> columns;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        const db::Field *f = Query.field(i);
        widgets::GridColumn c;
        c.fieldName = f->name();
        // hiddenField must be given in upper case, since only the field's name is converted. The
        // column stays in the list, invisible, so column positions still match field positions.
        c.visible = hiddenField.isEmpty() || f->name().toUpper() != hiddenField;
        // The size is held between 4 and 40 characters, at 8 pixels each plus 8: size 10 gives 88,
        // size 0 gives 40 and size 250 gives 328.
        c.width = std::clamp(f->size(), 4, 40) * 8 + 8;
        columns << c;
    }
    grdLista->setColumns(columns);
}

// The old columns go before the new statement opens, so they are not matched against its fields;
// the new ones wait for open(), which makes the fields known. If open() throws, the grid is left
// without columns.
void LookupForm::openInGrid(const QStringList &sql, const QString &hiddenField)
{
    Query.close();
    grdLista->setColumns({});
    Query.setSql(sql);
    Query.open();
    showFieldsInGrid(hiddenField);
}

bool LookupForm::focusInGrid() const
{
    QWidget *focus = QApplication::focusWidget();
    // The focus may be null, and it often rests on a child such as the viewport, hence the
    // ancestor test.
    return focus && (focus == grdLista || grdLista->isAncestorOf(focus));
}

bool LookupForm::focusInPanel() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && pnlPesquisa->isAncestorOf(focus);
}

void LookupForm::addPanelRow(QWidget *widget)
{
    // The layout is horizontal, so the widget lands to the right of the previous one.
    m_panelLayout->addWidget(widget);
}

// Replaces the window's key handler, so the last call wins. Both functions must be set, as calling
// an empty std::function throws.
void LookupForm::bindKeys(KeyScope scope, std::function<void()> search, std::function<bool()> searchEnabled)
{
    keyPreview = true;
    onKeyDown = [this, scope, search = std::move(search), searchEnabled = std::move(searchEnabled)](
                    int &key, Qt::KeyboardModifiers modifiers) {
        // Combinations with Ctrl or Alt are left alone; Shift does not stop the keys below.
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return;
        const bool inGrid = focusInGrid();
        const bool menuActive = inGrid || scope == GridAndWindow;
        // Comes before the Enter that chooses a row: under GridAndWindow both tests hold while
        // typing in the panel, and there Enter has to search.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focusInPanel() && pnlPesquisa->isVisible()) {
            // Cleared before the search, because search() may throw and would otherwise leave the
            // key set.
            key = 0;
            // the grid gets the focus also when the search ends silently on several rows
            struct Focus { widgets::DBGrid *grid; ~Focus() { if (grid->isVisible()) grid->setFocus(); } } focus{grdLista};
            search();
        } else if (key == Qt::Key_F3 && menuActive && searchEnabled()) {
            key = 0;
            search();
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && menuActive) {
            key = 0;
            B_OKClick();
        } else if (key == Qt::Key_Escape && menuActive) {
            key = 0;
            B_CancelaClick();
        }
    };
}
