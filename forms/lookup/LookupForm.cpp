#include "forms/lookup/LookupForm.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

LookupForm::LookupForm(QWidget *owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    auto addButton = [this](const char *name, const QString &caption) {
        auto *button = new widgets::SpeedButton(caption, ToolBar1);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(button);
        return button;
    };
    B_OK = addButton("B_OK", QStringLiteral("&OK"));
    B_Cancela = addButton("B_Cancela", QStringLiteral("&Cancela"));
    B_Tabela = addButton("B_Tabela", QStringLiteral("&Tabela"));
    ToolBar1->actions().last()->setVisible(false);
    layout->addWidget(ToolBar1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    m_panelLayout = new QHBoxLayout(Panel1);
    m_panelLayout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(Panel1);

    DataSource1.setObjectName(QStringLiteral("DataSource1"));
    DataSource1.setDataSet(&Query);
    Query.setObjectName(QStringLiteral("Query"));
    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setDataSource(&DataSource1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    OK1->setShortcut(Qt::Key_Return);
    Cancela1->setShortcut(Qt::Key_Escape);
    for (QAction *a : PopupMenu1->actions())
        a->setShortcutContext(Qt::WidgetShortcut);         // the window's key handler acts; the menu only shows them
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    connect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connect(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    connect(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    DBGrid1->onDblClick = [this](QObject *) { B_OKClick(); };
}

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
        c.visible = hiddenField.isEmpty() || f->name().toUpper() != hiddenField;
        c.width = std::clamp(f->size(), 4, 40) * 8 + 8;
        columns << c;
    }
    DBGrid1->setColumns(columns);
}

bool LookupForm::focusInGrid() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == DBGrid1 || DBGrid1->isAncestorOf(focus));
}

bool LookupForm::focusInPanel() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && Panel1->isAncestorOf(focus);
}

void LookupForm::addPanelRow(QWidget *widget)
{
    m_panelLayout->addWidget(widget);
}

void LookupForm::bindKeys(KeyScope scope, std::function<void()> search, std::function<bool()> searchEnabled)
{
    keyPreview = true;
    onKeyDown = [this, scope, search = std::move(search), searchEnabled = std::move(searchEnabled)](
                    int &key, Qt::KeyboardModifiers modifiers) {
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
            return;
        const bool inGrid = focusInGrid();
        const bool menuActive = inGrid || scope == GridAndWindow;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focusInPanel() && Panel1->isVisible()) {
            key = 0;
            // the grid gets the focus also when the search ends silently on several rows
            struct Focus { widgets::DBGrid *grid; ~Focus() { if (grid->isVisible()) grid->setFocus(); } } focus{DBGrid1};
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
