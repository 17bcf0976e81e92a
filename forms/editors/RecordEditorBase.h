#pragma once
// What the two generations of record editors share: the design (tool bar, buttons, menus), the
// rights read, the save and delete transactions with the commit hook, the read-only mode with
// its saved control states, the hand-over of a typed value before a save, the close question
// and the Enter key. Each editor composes its entry operations from these.

#include "forms/editors/TSavedObjects.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

class RecordEditorBase : public ui::Form
{
    Q_OBJECT
public:
    explicit RecordEditorBase(QWidget *owner = nullptr);
    ~RecordEditorBase() override;

    // Design.
    QWidget *Panel_ToolBar;
    QWidget *Panel_TopToolBar;
    QWidget *tlbBotoes;
    QFrame *Bevel_Panel;
    widgets::SpeedButton *B_Novo;
    widgets::SpeedButton *B_Grava;
    widgets::SpeedButton *B_Sair;
    QMenu *mnuJanela;
    QAction *actNovo;
    QAction *actGrava;
    QAction *actSeparador;
    QAction *actSair;
    QMenu *mnuGrade;                                        // for the descendants' grids
    QAction *actAdiciona;
    QAction *actModifica;
    QAction *actExclui;
    QWidget *Panel_Client;                                  // the descendants' controls go here

    db::Query *MainTable = nullptr;                         // the caller's query of the current run
    QWidget *FirstTabField = nullptr;
    std::function<void(bool excluindo)> OnCommit;          // inside the transaction, after the apply
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void AlteraRegistro(db::Query *MTable);
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void B_SairClick(QObject *Sender);
    void onMenuNovoClick();
    void onMenuGravaClick();
    void onMenuSairClick();

    // The control that asked for the show handler to run again (B_Novo), else nullptr.
    QObject *showSender() const { return m_showSender; }
    int savedObjectsCount() const { return SavedObjectsCount; }
    const TSavedObject &savedObject(int index) const { return SavedObjects.at(index); }

    void FormActivate();
    void FormKeyPress(QChar &key);

    static const char *const noUpdateMessage;

protected:
    void readRights();
    // a refusal with the system's message when the user lacks the right the change needs
    void exigeDireito(bool semDireito) const;
    void restoreSavedObjects();
    void saveInTransaction();                               // post, apply, hook, commit; rollback and edit on failure
    void deleteInTransaction();
    // Runs a change, the apply and the commit hook in the open or a new transaction and commits;
    // on failure rolls back, recovers the data set and raises again.
    void inTransaction(const std::function<void()> &change, bool deleting, const std::function<void()> &recover);
    // A button's action: a silent abort ends it, any other error goes to the error window.
    static void runAction(const std::function<void()> &action);
    void runEditorModal(bool cancelAfterwards);
    // The view-only run: save and new switched off while the window is open, then given the
    // states passed.
    void runViewOnly(bool gravaAfterwards, bool novoAfterwards);
    // Deletes the current record of MTable when the reply is Yes.
    void deleteOnYes(db::Query *MTable, int reply);
    // Asks `question` when updates are pending or the current row holds a change a save would write.
    void closeQuestion(ui::CloseAction &action, const QString &question);
    // Whether a save would write anything: updates pending, or a change of the current row that
    // its statements write. A row nobody changed has nothing to save.
    bool temAlteracao() const;
    virtual void saveOnClose() = 0;                         // the editor's own Grava
    void runShowHandlerFor(QObject *sender);
    int ask(const QString &text, ui::Buttons buttons);

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    void showEvent(QShowEvent *event) override;

private:
    void lockForReadOnly();
    bool linhaAlterada() const;
    bool m_placed = false;
    QObject *m_showSender = nullptr;
    // data-aware controls locked by the read-only mode, with the state they had
    QList<QPair<QPointer<QWidget>, bool>> m_lockedDataControls;
};
