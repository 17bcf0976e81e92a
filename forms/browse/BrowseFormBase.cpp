/*
 * Builds the common frame of a browse window and the services its descendants call. The
 * constructor lays out the tool bar above an empty client area, then ties each menu item to a
 * tool-bar button, so that a menu choice, a shortcut and a click end in the same onClick handler.
 * Descendants supply those handlers, except the one for exit, and set the grid pointers that
 * printListing reads. Rights are applied in steps: readRights fills the flags, the descendant sets
 * its buttons from them, and followButtons copies the buttons' state to the menu.
 */
#include "forms/browse/BrowseFormBase.h"
#include "frame/DireitosUsuario.h"

#include "forms/dialogs/EnterKey.h"
#include "forms/reports/TF_Listagem.h"
#include "forms/reports/TF_Listagem5.h"
#include "forms/lookup/OrdenaGridPorTitulo.h"

// The order matters: the tool bar must exist before addButton, and both the buttons and mnuJanela
// before addMenuItem, which stores and connects the pointers it is given.
BrowseFormBase::BrowseFormBase(QWidget *owner, const QString &sairHint) : ui::Form(owner)
{
    resize(800, 520);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pnlModelo = new QFrame(this);
    pnlModelo->setObjectName(QStringLiteral("Template_Panel1"));
    auto *modeloLayout = new QVBoxLayout(pnlModelo);
    modeloLayout->setContentsMargins(0, 0, 0, 0);
    modeloLayout->setSpacing(0);
    Panel_ToolBar = new QFrame(pnlModelo);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // The selector goes by object name, so the white background stays on this frame and isn't
    // inherited by the widgets inside it.
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    auto *toolLayout = new QVBoxLayout(Panel_ToolBar);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto *topLayout = new QVBoxLayout(Panel_TopToolBar);
    topLayout->setContentsMargins(2, 2, 2, 2);
    tlbBotoes = new QToolBar(Panel_TopToolBar);
    tlbBotoes->setObjectName(QStringLiteral("ToolBar1"));
    tlbBotoes->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; }"));
    topLayout->addWidget(tlbBotoes);
    toolLayout->addWidget(Panel_TopToolBar);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    toolLayout->addWidget(Bevel_Panel);
    modeloLayout->addWidget(Panel_ToolBar);
    outer->addWidget(pnlModelo);
    m_client = new QWidget(this);
    m_clientLayout = new QVBoxLayout(m_client);
    // Only the client area has a stretch factor, so it takes the height the tool bar leaves when
    // the window grows.
    outer->addWidget(m_client, 1);

    B_Novo = addButton("B_Novo", QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = addButton("B_Altera", QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = addButton("B_Exclui", QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    B_Filtro = addButton("B_Filtro", QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = addButton("B_Print", QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    B_Sair = addButton("B_Sair", QStringLiteral("&Sair"), sairHint);

    mnuJanela = new QMenu(this);
    mnuJanela->setObjectName(QStringLiteral("PopupMenu1"));
    actNovo = addMenuItem("Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    actAltera = addMenuItem("Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    actExclui = addMenuItem("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    mnuJanela->addSeparator()->setObjectName(QStringLiteral("N1"));
    actFiltro = addMenuItem("Filtro1", QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    actImprime = addMenuItem("Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    mnuJanela->addSeparator()->setObjectName(QStringLiteral("N2"));
    actSair = addMenuItem("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    // Without this policy Qt doesn't emit customContextMenuRequested, and the menu below would not
    // open on a right click.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuJanela->popup(mapToGlobal(at)); });

    MainTable.setObjectName(QStringLiteral("MainTable"));
    MainTable.cachedUpdates = true;
    MainTable.updateObject = &UPD_MainTable;
    DS_MainTable.setObjectName(QStringLiteral("DS_MainTable"));
    DS_MainTable.setDataSet(&MainTable);
    // Exit is the only button wired here; a descendant assigns onClick of the others.
    B_Sair->onClick = [this](QObject *) { B_SairClick(); };
    keyPreview = true;
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

// Appends the button when before is null or isn't on the tool bar.
widgets::SpeedButton *BrowseFormBase::addButton(const char *name, const QString &caption, const QString &hint,
                                                QWidget *before)
{
    auto *button = new widgets::SpeedButton(caption, tlbBotoes);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    QAction *at = nullptr;
    // A tool bar inserts in front of an action, not of a widget, so the action that carries before
    // has to be found first.
    for (QAction *a : tlbBotoes->actions())
        if (before && tlbBotoes->widgetForAction(a) == before)
            at = a;
    if (at)
        tlbBotoes->insertWidget(at, button);
    else
        tlbBotoes->addWidget(button);
    return button;
}

// The item holds no logic of its own: it clicks the button, and does nothing while that button is
// disabled. The button is also the connection's context, so the connection ends with it.
QAction *BrowseFormBase::addMenuItem(const char *name, const QString &caption, const QKeySequence &shortcut,
                                     widgets::SpeedButton *button)
{
    QAction *action = mnuJanela->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);                                      // active wherever the focus is in the window
    connect(action, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    // followButtons walks these pairs; an item missing here would keep its state when its button
    // is disabled.
    m_menuButtons.append({action, button});
    return action;
}

// Only the flags change here. The caller still has to set its buttons from them and then call
// followButtons, as TF_EntryGrid2::FormShow does.
void BrowseFormBase::readRights()
{
    const DireitosUsuario rights = LeDireitosUsuario();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// This copies the state once and sets up no lasting link, so it must be called again after a
// button is enabled or disabled. The filter and exit items are left alone.
void BrowseFormBase::followButtons(bool withPrint)
{
    for (const auto &[action, button] : m_menuButtons)
        if (button == B_Novo || button == B_Altera || button == B_Exclui || (withPrint && button == B_Print))
            action->setEnabled(button->isEnabled());
}

// Not virtual: a descendant with its own version has to assign onKeyPress again, as TF_EntryGrid2
// does.
void BrowseFormBase::FormKeyPress(QChar &key)
{
    enterMovesOn(this, key, MemoEnter::NewLine);
}

void BrowseFormBase::printListing(const QString &title, bool olderForGrid)
{
    if (Grid && olderForGrid) {
        // the older listing works on its global instance, so it is stored there first
        auto listing = std::make_unique<TF_Listagem>();
        F_Listagem = listing.get();
        // Locals are destroyed in reverse order, so the global is cleared before the listing is
        // deleted, also when an exception leaves the block.
        struct Forget { ~Forget() { F_Listagem = nullptr; } } forget;
        listing->CriaRelatorio(Grid);
        listing->lblTitulo->text = title;
        listing->Preview(this);
        return;
    }
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    auto listing = std::make_unique<TF_Listagem5>();
    // This listing has a global of its own, set before CriaRelatorio and cleared in the same way
    // as the older one.
    F_Listagem5 = listing.get();
    struct Forget { ~Forget() { F_Listagem5 = nullptr; } } forget;
    if (Grid)
        listing->CriaRelatorio(Grid);
    else if (cxGridTV)
        listing->CriaRelatorio(cxGridTV);
    else
        listing->CriaRelatorio(cxGridBandTV);
    listing->lblTitulo->text = title;
    listing->Preview(this);
}

db::Query *BrowseFormBase::resortGrid(widgets::GridTable *grid, const widgets::GridColumn &column,
                                      const std::function<QStringList(const QStringList &)> &rewrite)
{
    // The cast of a null pointer is null, so a missing grid, a grid without a data set and one
    // over another kind of data set all end in the return below.
    auto *query = qobject_cast<db::Query *>(grid ? grid->dataSet() : nullptr);
    if (!query || !ReordenaPorTitulo(*query, column, rewrite))
        return nullptr;
    return query;
}
