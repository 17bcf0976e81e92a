/*
 * Runs the edit window of one record held in a query that the caller passes in. A run reads the
 * user's rights, puts the row in edit state and shows the window modally; without the update right
 * the first activation locks the controls and remembers their states for a later run. Saves and
 * deletions share one transaction routine that applies the cached updates, commits, and on failure
 * rolls back and recovers the data set. On closing, typed values are handed over first, then
 * changes are looked for, and only then is the user asked.
 */
#include "forms/editors/RecordEditorBase.h"
#include "frame/DireitosUsuario.h"
#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/SqlParams.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScrollPanel.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <typeinfo>

const char *const RecordEditorBase::noUpdateMessage = "Usuário sem permissão para esta operação!";

// Entry 0 of the saved states belongs to the show handler, so the controls use the entries 1 to
// 512 and 512 is the highest index written.
static constexpr int maxSavedObjects = 512;

RecordEditorBase::RecordEditorBase(QWidget *owner) : ui::Form(owner)
{
    keyPreview = true;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);        // single border: not resizable

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    auto *toolLayout = new QVBoxLayout(Panel_ToolBar);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    tlbBotoes = new QWidget(Panel_TopToolBar);
    tlbBotoes->setObjectName(QStringLiteral("ToolBar1"));
    auto *topLayout = new QHBoxLayout(Panel_TopToolBar);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(tlbBotoes);
    topLayout->addStretch(1);
    auto *buttons = new QHBoxLayout(tlbBotoes);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(0);
    auto button = [&](const char *name, const char *caption) {
        auto *b = new widgets::SpeedButton(QString::fromUtf8(caption), tlbBotoes);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(65);
        buttons->addWidget(b);
        return b;
    };
    B_Novo = button("B_Novo", "&Novo");
    B_Grava = button("B_Grava", "&Grava");
    B_Sair = button("B_Sair", "&Sair");
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    toolLayout->addWidget(Panel_TopToolBar);
    toolLayout->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    Panel_Client = new QWidget(this);
    Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    // the tool bar stays in sight; the controls scroll on a screen lower than the window's design
    layout->addWidget(new ui::ScrollPanel(Panel_Client, this), 1);

    auto action = [this](const char *name, const char *caption, const QKeySequence &shortcut) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        return a;
    };
    mnuJanela = new QMenu(this);
    mnuJanela->setObjectName(QStringLiteral("PopupMenu1"));
    actNovo = action("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
    actGrava = action("Grava1", "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S));
    actSeparador = action("N1", "", QKeySequence());
    actSeparador->setSeparator(true);
    actSair = action("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
    mnuJanela->addActions({actNovo, actGrava, actSeparador, actSair});
    // the window's own menu: its shortcuts work anywhere in the window
    addActions({actNovo, actGrava, actSeparador, actSair});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    mnuGrade = new QMenu(this);
    mnuGrade->setObjectName(QStringLiteral("PopupMenu2"));
    // These actions go into the grid's menu but are not added to the window here, so their Insert
    // does not compete with the Insert of actNovo.
    actAdiciona = action("Adiciona1", "&Adiciona", QKeySequence(Qt::Key_Insert));
    actModifica = action("Modifica1", "&Modifica", QKeySequence(Qt::Key_Return));
    actExclui = action("Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    mnuGrade->addActions({actAdiciona, actModifica, actExclui});

    connect(actNovo, &QAction::triggered, this, [this] { onMenuNovoClick(); });
    connect(actGrava, &QAction::triggered, this, [this] { onMenuGravaClick(); });
    connect(actSair, &QAction::triggered, this, [this] { onMenuSairClick(); });
    // Only the exit button gets its handler here; B_Novo and B_Grava do nothing on a click until a
    // handler is set for them.
    B_Sair->onClick = [this](QObject *sender) { B_SairClick(sender); };

    onActivate = [this] { FormActivate(); };
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

RecordEditorBase::~RecordEditorBase() = default;

void RecordEditorBase::showEvent(QShowEvent *event)
{
    if (!m_placed && !event->spontaneous()) {
        // centred on the screen the first time it is shown; the user may move it afterwards
        m_placed = true;
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    ui::Form::showEvent(event);
}

int RecordEditorBase::ask(const QString &text, ui::Buttons buttons)
{
    return ui::dialogs().message(ui::MessageKind::Confirmation, text, buttons, QStringLiteral("Confirm"));
}

void RecordEditorBase::readRights()
{
    const DireitosUsuario rights = LeDireitosUsuario();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// Undoes lockForReadOnly: gives back the show handler and each control's state from before the
// lock, so a control that was already disabled stays disabled. The count returns to 0, which tells
// the next lock that it may save states afresh.
void RecordEditorBase::restoreSavedObjects()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &entry = SavedObjects[i];
        if (i == 0) {
            onShow = entry.OnShow;
        } else if (entry.SavedObject) {
            QObject *object = entry.SavedObject;
            // The saved class name picks the cast, so it must be the text that lockForReadOnly
            // stored for that type; a new kind of control needs a branch in both methods.
            if (entry.SavedClass == QLatin1String("TSpeedButton"))
                static_cast<QWidget *>(object)->setEnabled(entry.Enabled);
            else if (entry.SavedClass == QLatin1String("TMenuItem"))
                static_cast<QAction *>(object)->setEnabled(entry.Enabled);
            else if (entry.SavedClass == QLatin1String("TDBGrid"))
                static_cast<widgets::DBGrid *>(object)->setGridReadOnly(entry.ReadOnly);
        }
        entry = TSavedObject();
    }
    for (const auto &[control, readOnly] : m_lockedDataControls)
        if (control)
            if (widgets::Control *c = widgets::asControl(control))
                c->setControlReadOnly(readOnly);
    m_lockedDataControls.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

// Activation can come many times in a run; the flag set by AlteraRegistro lets the lock happen
// once and is cleared afterwards.
void RecordEditorBase::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    show();
    raise();
    activateWindow();
    lockForReadOnly();
    SaveObjectsNow = false;
}

// Saves and then disables what could change the record, in two passes: buttons, menu actions and
// grids go to the saved entries, other data controls to their own list. The exit button and its
// action stay usable so the window can be left.
void RecordEditorBase::lockForReadOnly()
{
    // Entry 0 keeps the show handler, so later showings of the window do not run it.
    SavedObjects[0].OnShow = onShow;
    onShow = nullptr;
    if (SavedObjectsCount > 0)
        return;                                             // still locked by an earlier run: its saved states stay
    SavedObjectsCount = 1;
    const QList<QObject *> owned = findChildren<QObject *>();
    for (QObject *object : owned) {
        if (SavedObjectsCount > maxSavedObjects)
            break;                                          // the saved states hold 512 controls; the write check covers the rest
        TSavedObject entry;
        entry.SavedObject = object;
        // The type must match exactly, so a class derived from SpeedButton is not locked here; the
        // same holds for actions and grids below.
        if (typeid(*object) == typeid(widgets::SpeedButton) && object != B_Sair) {
            auto *b = static_cast<QWidget *>(object);
            entry.SavedClass = QStringLiteral("TSpeedButton");
            entry.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (typeid(*object) == typeid(QAction) && object != actSair
                   && (object->parent() == this || qobject_cast<QMenu *>(object->parent()))) {
            auto *a = static_cast<QAction *>(object);
            entry.SavedClass = QStringLiteral("TMenuItem");
            entry.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (typeid(*object) == typeid(widgets::DBGrid)) {
            auto *g = static_cast<widgets::DBGrid *>(object);
            entry.SavedClass = QStringLiteral("TDBGrid");
            entry.ReadOnly = g->gridReadOnly();
            g->setGridReadOnly(true);
        } else {
            continue;
        }
        SavedObjects[SavedObjectsCount++] = entry;
    }
    // Without the update right nothing in the window may change the record either.
    for (QObject *object : owned) {
        widgets::Control *c = widgets::asControl(object);
        // Grids are skipped because the first pass deals with them; saving one here would record
        // the read-only state just set instead of the earlier one.
        if (!c || !c->isDataAware() || typeid(*object) == typeid(widgets::DBGrid))
            continue;
        m_lockedDataControls.append({c->widget(), c->controlReadOnly()});
        c->setControlReadOnly(true);
    }
}

void RecordEditorBase::Altera()
{
    MainTable->edit();
}

// The row being edited is given up first, then the cached changes of rows already posted are
// dropped.
void RecordEditorBase::Cancela()
{
    if (MainTable->state() == db::DataSetState::Insert || MainTable->state() == db::DataSetState::Edit)
        MainTable->cancel();
    MainTable->cancelUpdates();
}

// Makes the focused control hand over its value as if the user had left it, then gives the focus
// back. For a DBEdit the exit handler is taken off meanwhile, so that clearing the focus does not
// run it, and it is called once by hand at the end, after the value has reached the field.
void RecordEditorBase::ExecutaOnExit()
{
    QWidget *focused = activeControl();
    if (!focused)
        return;
    widgets::Control *control = widgets::owningControl(focused);
    QWidget *target = control ? control->widget() : focused;
    const bool isDBEdit = dynamic_cast<widgets::DBEdit *>(control) != nullptr;
    widgets::NotifyEvent detached;
    if (isDBEdit) {
        detached = control->onExit;
        control->onExit = nullptr;
    }
    // The destructor also runs when the commit or the exit handler throws. It puts the handler
    // back unless another was assigned meanwhile, and returns the focus only if it was really
    // taken away and the control can still accept it.
    struct Restore
    {
        widgets::Control *control;
        QWidget *target;
        bool isDBEdit;
        widgets::NotifyEvent &handler;
        bool left = false;
        ~Restore()
        {
            if (isDBEdit && !control->onExit)
                control->onExit = handler;
            if (left && target->isEnabled() && target->isVisible() && target->focusPolicy() != Qt::NoFocus)
                target->setFocus(Qt::OtherFocusReason);
        }
    } restore{control, target, isDBEdit, detached};
    // a value the field refuses stops the save here, with the control (or the grid's cell
    // editor) still holding it and the focus
    if (control)
        control->commitEdit();
    focused->clearFocus();
    restore.left = true;
    if (isDBEdit && detached)
        detached(target);
}

void RecordEditorBase::saveInTransaction()
{
    // the rights are checked where the row is written, not only by the buttons: a row still
    // pending as an insert needs the insert right, a stored row changed needs the update right
    const auto state = MainTable->state();
    const bool novo = state == db::DataSetState::Insert || MainTable->updateStatus() == db::UpdateStatus::Inserted;
    // The condition reads as novo ? NO_Insert : (NO_Update && Edit). With NO_Update set, a stored
    // row in edit state is refused; with only NO_Update set, a new row passes.
    exigeDireito(novo ? NO_Insert : NO_Update && state == db::DataSetState::Edit);
    // After a failure Altera puts the row back in edit state, so the user can correct it and save
    // again.
    inTransaction([this] { MainTable->post(); }, false, [this] { Altera(); });
}

// The argument is true when the right is missing, as in the NO_ flags; the exception stops the
// caller before a transaction is started.
void RecordEditorBase::exigeDireito(bool semDireito) const
{
    if (semDireito)
        throw db::Error(QString::fromUtf8(noUpdateMessage));
}

// The rights are read again because a deletion can come through deleteOnYes without AlteraRegistro
// having run. A failed one is undone by Cancela, which also drops the other cached changes.
void RecordEditorBase::deleteInTransaction()
{
    readRights();
    exigeDireito(NO_Delete);
    inTransaction([this] { MainTable->deleteRecord(); }, true, [this] { Cancela(); });
}

// Runs the change, sends the cached updates to the database and calls OnCommit, all before the
// commit, so an exception from OnCommit undoes the write as well. On failure the order is
// rollback, recover, then the original exception again.
void RecordEditorBase::inTransaction(const std::function<void()> &change, bool deleting,
                                     const std::function<void()> &recover)
{
    db::Database *database = MainTable->database();
    // A transaction the caller left open is the one this save ends: the record editor always
    // commits (or rolls back) everything pending on the shared connection, as the ERP's editor
    // does. It is the one place that ends a transaction it did not start.
    if (!database->inTransaction())
        database->startTransaction();
    try {
        change();
        MainTable->applyUpdates();
        if (OnCommit)
            OnCommit(deleting);
        // The state is asked again because the steps above may already have ended the transaction.
        if (database->inTransaction())
            database->commit();
    } catch (...) {
        try {
            if (database->inTransaction())
                database->rollback();
        } catch (...) {
            // the save's own error is the one to report
        }
        // An error while recovering is dropped for the same reason: the caller should see why the
        // save failed.
        try {
            recover();
        } catch (...) {
        }
        throw;
    }
    // Reached only after success; until then the cached updates stay pending, so a rolled back
    // save does not lose them.
    MainTable->commitUpdates();
}

// Opens the window on the current row of MTable. MainTable and the rights come first because the
// steps after them depend on both; the row is in edit state before the window appears, and an edit
// still open when the run ends is cancelled.
void RecordEditorBase::AlteraRegistro(db::Query *MTable)
{
    MainTable = MTable;
    readRights();
    // A locked window has its show handler parked in entry 0. It is put back so that this showing
    // runs it, and so that the next lock does not overwrite the entry with an empty handler.
    if (!onShow && SavedObjectsCount > 0)
        onShow = SavedObjects[0].OnShow;
    // a user who may update gets back what an earlier read-only run locked
    if (!NO_Update && SavedObjectsCount > 0)
        restoreSavedObjects();
    // Only arms the lock; FormActivate carries it out once the window is active.
    SaveObjectsNow = NO_Update;
    Altera();
    runEditorModal(true);
}

// A silent abort ends the action without a message, and other standard exceptions are reported;
// neither reaches the caller.
void RecordEditorBase::runAction(const std::function<void()> &action)
{
    try {
        action();
    } catch (const db::SilentAbort &) {
    } catch (const std::exception &e) {
        ui::handleException(e);
    }
}

void RecordEditorBase::B_SairClick(QObject *)
{
    closeForm();
}

// The menu items click the buttons instead of calling a method, so a handler set on the button
// serves its shortcut too.
void RecordEditorBase::onMenuNovoClick()
{
    B_Novo->click();
}

void RecordEditorBase::onMenuGravaClick()
{
    B_Grava->click();
}

void RecordEditorBase::onMenuSairClick()
{
    B_Sair->click();
}

// The clean-up sits in a destructor so that it also runs when the modal run throws, and it is
// guarded because an exception must not leave a destructor. MainTable is read after the run, as it
// may have been changed meanwhile.
void RecordEditorBase::runEditorModal(bool cancelAfterwards)
{
    struct AfterRun
    {
        RecordEditorBase *editor;
        bool cancel;
        ~AfterRun()
        {
            db::Query *table = editor->MainTable;
            // Only the open row is cancelled; changes already posted to the cache stay.
            if (cancel && table && (table->state() == db::DataSetState::Insert
                                    || table->state() == db::DataSetState::Edit))
                ui::guarded([table] { table->cancel(); });
        }
    } after{this, cancelAfterwards};
    showModal();
}

// Shows the record without calling Altera, with saving and adding switched off. The states
// afterwards are those the caller passes, not the ones found here, and they are set even when the
// run throws.
void RecordEditorBase::runViewOnly(bool gravaAfterwards, bool novoAfterwards)
{
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    actGrava->setEnabled(false);
    actNovo->setEnabled(false);
    struct Restore
    {
        RecordEditorBase *w;
        bool grava, novo;
        ~Restore()
        {
            w->B_Grava->setEnabled(grava);
            w->actGrava->setEnabled(grava);
            w->B_Novo->setEnabled(novo);
            w->actNovo->setEnabled(novo);
        }
    } restore{this, gravaAfterwards, novoAfterwards};
    runEditorModal(false);
}

// Any reply other than Yes leaves MainTable and the data untouched.
void RecordEditorBase::deleteOnYes(db::Query *MTable, int reply)
{
    if (reply != ui::mrYes)
        return;
    MainTable = MTable;
    deleteInTransaction();
}

// Decides whether the window may close. Without a table or the update right there is nothing to
// ask. Yes saves, No drops the changes, and both leave the action as it came.
void RecordEditorBase::closeQuestion(ui::CloseAction &action, const QString &question)
{
    if (!MainTable || NO_Update)
        return;
    const auto state = MainTable->state();
    // a value typed and not yet left counts as a change
    if (state == db::DataSetState::Insert || state == db::DataSetState::Edit)
        ExecutaOnExit();
    // Without cached updates no question is asked, whatever the row holds.
    if (!MainTable->cachedUpdates || !temAlteracao())
        return;
    switch (ask(question, ui::Buttons::YesNoCancel)) {
    case ui::mrYes:
        saveOnClose();                                      // a failed save keeps the window open
        break;
    case ui::mrNo:
        Cancela();
        break;
    // Cancel, or any other reply, keeps the window open with the changes in place.
    default:
        action = ui::CloseAction::None;
        break;
    }
}

// The two tests cover different stages: changes already posted to the cache, and the row still
// being edited. The table is checked first because linhaAlterada uses it without a test.
bool RecordEditorBase::temAlteracao() const
{
    return MainTable && MainTable->isActive() && (MainTable->updatesPending() || linhaAlterada());
}

// Tells whether the current row differs in a column that the save would write. The written columns
// are taken from the parameters of the insert statement for a new row and of the modify statement
// otherwise.
bool RecordEditorBase::linhaAlterada() const
{
    const db::UpdateSQL *update = MainTable->updateObject;
    const QStringList *texto = !update ? nullptr
                             : MainTable->state() == db::DataSetState::Insert ? &update->insertSql : &update->modifySql;
    // an editor that writes its statements only when it saves: every column counts
    if (!texto || texto->isEmpty())
        return RegistroAlterado(MainTable);
    // Only what the save would write counts: the show handlers fill names, descriptions and
    // other columns of the query that no statement of the update object binds.
    QSet<QString> gravados;
    // With "update T set NOME = :NOME where ID = :OLD_ID" the set holds just NOME, so a changed
    // DESCR does not count as a change.
    for (const QString &parametro : db::parseParamNames(texto->join(QLatin1Char('\n')))) {
        if (parametro.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            continue;                                       // the row as read, never written
        // A parameter stands for the field paramFields gives it, or for the field of its own name.
        // Both sides are put in upper case so that the comparison ignores case.
        gravados.insert(update->paramFields.value(parametro, parametro).toUpper());
    }
    return RegistroAlterado(MainTable, [&gravados](const db::Field &campo) { return gravados.contains(campo.name().toUpper()); });
}

// The sender is known only while the show handler runs; it is cleared even if the handler throws.
// In a locked window onShow is empty and nothing runs.
void RecordEditorBase::runShowHandlerFor(QObject *sender)
{
    m_showSender = sender;
    struct Clear { QObject *&s; ~Clear() { s = nullptr; } } clear{m_showSender};
    if (onShow)
        onShow();
}

// Enter steps through a grid's visible columns, stays with a text memo, and elsewhere is swallowed
// while the focus goes to the next control.
void RecordEditorBase::FormKeyPress(QChar &key)
{
    if (key != QLatin1Char('\r'))
        return;
    QWidget *focused = activeControl();
    widgets::Control *control = widgets::owningControl(focused);
    if (auto *grid = dynamic_cast<widgets::DBGrid *>(control)) {
        const int count = int(grid->columns().size());
        int next = grid->selectedIndex();
        // With 4 columns, the last hidden and column 2 selected, the steps are 3, skipped, then 0.
        // The limit of count steps ends the search when every column is hidden, back at the column
        // it started from.
        for (int step = 0; step < count; ++step) {
            next = next + 1 >= count ? 0 : next + 1;
            if (!grid->isColumnHidden(next))
                break;
        }
        grid->setSelectedIndex(next);
        return;                                             // the grid sees the key as well
    }
    for (QWidget *w = focused; w && w != this; w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return;                                         // Enter stays a new line
    key = QChar();
    focusNextChild();
}
