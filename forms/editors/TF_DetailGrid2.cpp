/*
 * Runs one modal window over a query the caller passes in: entry methods keep it in MainTable,
 * insert or lock, then hand control to the base's modal loop. While the window is open, the
 * buttons save through Grava, and closing goes through the base's close question. Novo and Grava
 * are virtual, so the buttons reach a descendant's replacement. Novo works on MainTable, which
 * must be set before it is called.
 */
#include "forms/editors/TF_DetailGrid2.h"
#include "frame/LanguageDispatcher.h"
#include "platform/ui/Guard.h"

namespace {

struct MenuText
{
    const char *item;
    const char *pt, *es, *en;
};

const MenuText menuTexts[] = {
    {"Novo1", "&Novo", "&Nuevo", "&New"},
    {"Sair1", "&Sair", "&Salir", "E&xit"},
    {"Adiciona1", "&Adiciona", "&Añade", "&Adds"},
    {"Exclui1", "&Exclui", "&Borra", "&Delete"},
};

// this editor asks in Portuguese whatever the language
const char deleteQuestion[] = "Deseja excluir registro?";
const char closeQuestionText[] = "Dados alterados. Deseja gravar o registro?";

} // namespace

// The base constructor has already built the buttons and actions, so they can be wired here.
// Captions come last, looked up among those existing children.
TF_DetailGrid2::TF_DetailGrid2(QWidget *owner) : RecordEditorBase(owner)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    B_Novo->setToolTip(QStringLiteral("Grava e insere um novo registro"));
    B_Grava->setToolTip(QStringLiteral("Grava e fecha a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela"));
    actModifica->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    applyLanguage(LanguageDispatcher::main().activeLanguage());
}

void TF_DetailGrid2::applyLanguage(int language)
{
    // Any language other than Spanish or English falls to Portuguese: for Exclui1, Spanish gives
    // "&Borra", English "&Delete", the rest "&Exclui".
    for (const MenuText &t : menuTexts) {
        const char *text = language == LanguageDispatcher::Spanish ? t.es
                           : language == LanguageDispatcher::English ? t.en
                                                                     : t.pt;
        if (auto *action = findChild<QAction *>(QString::fromLatin1(t.item)))
            action->setText(QString::fromUtf8(text));
    }
}

void TF_DetailGrid2::FormCreate()
{
    // An empty std::function throws when called; this do-nothing hook gives a descendant that sets
    // none a valid target.
    OnCommit = [](bool) {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow()
{
    // a missing or unfocusable first field is no reason to stop the window, nor to tell anyone
    try {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()
            && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

void TF_DetailGrid2::NovoRegistro(db::Query *MTable)
{
    // Undoes control states kept by an earlier view-only run, so the same window can take input
    // again.
    restoreSavedObjects();
    MainTable = MTable;
    readRights();
    Novo();
    runEditorModal(true);
}

void TF_DetailGrid2::ConsultaRegistro(db::Query *MTable)
{
    MainTable = MTable;
    runViewOnly(true, true);                                // enabled afterwards, whatever they were
}

void TF_DetailGrid2::ExcluiRegistro(db::Query *MTable)
{
    deleteOnYes(MTable, ask(QString::fromUtf8(deleteQuestion), ui::Buttons::YesNo));
}

void TF_DetailGrid2::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid2::Grava()
{
    // A value still being typed must reach the row before the post, or the save would miss it.
    ExecutaOnExit();
    saveInTransaction();
}

void TF_DetailGrid2::B_NovoClick(QObject *Sender)
{
    runAction([&] {
        // saving and starting the next record: refused before anything is written
        exigeDireito(NO_Insert);
        Grava();
        Novo();
        runShowHandlerFor(Sender);
    });
}

void TF_DetailGrid2::B_GravaClick(QObject *)
{
    runAction([&] {
        Grava();
        // Reached only when Grava did not throw, so a failed save leaves the window open.
        closeForm();
    });
}

void TF_DetailGrid2::FormClose(ui::CloseAction &Action)
{
    closeQuestion(Action, QString::fromUtf8(closeQuestionText));
}
