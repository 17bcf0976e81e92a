/*
 * Drives the modal editing of one record on the caller's query, with captions and questions taken
 * from two translation tables. An entry method stores the query in MainTable before anything
 * inserts into it; button clicks then hand over the typed value, save, and either start another
 * record or close. Handlers run inside runAction, so an exception skips the remaining steps. Grid
 * title clicks take a separate path that rewrites the query's SQL order.
 */
#include "forms/editors/TF_DetailGrid5.h"
#include "forms/lookup/OrdenaGridPorTitulo.h"
#include "platform/sql/SqlText.h"
#include "frame/LanguageDispatcher.h"
#include "platform/ui/Guard.h"

namespace {

struct Translation
{
    const char *item;
    const char *pt;
    const char *es;                                         // nullptr: the design's text stays
    const char *en;
};

const Translation texts[] = {
    {"B_Novo", "&Novo", "&Nuevo", "&New"},
    {"Novo1", "&Novo", "&Nuevo", "&New"},
    {"B_Sair", "&Sair", "&Salir", "E&xit"},
    {"Sair1", "&Sair", "&Salir", "E&xit"},
    {"Adiciona1", "&Adiciona", "&Añade", "&Adds"},
    {"Exclui1", "&Exclui", "&Borra", "&Delete"},
    {"B_Grava", "&Grava", nullptr, nullptr},
    {"Grava1", "&Grava", nullptr, nullptr},
    {"Modifica1", "&Modifica", nullptr, nullptr},
};

// The position is the id that message() takes, so new entries go at the end; the item names are
// not read.
const Translation messages[] = {
    {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
    {"IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"},
};

// A missing translation falls through to Portuguese: B_Grava in Spanish has a null es, fails the
// English test too, and returns "&Grava".
const char *pick(const Translation &t, int language)
{
    if (language == LanguageDispatcher::Spanish && t.es)
        return t.es;
    if (language == LanguageDispatcher::English && t.en)
        return t.en;
    return t.pt;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *owner) : RecordEditorBase(owner)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    B_Novo->setToolTip(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    B_Novo->onClick = [this](QObject *sender) { B_NovoClick(sender); };
    B_Grava->onClick = [this](QObject *sender) { B_GravaClick(sender); };
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
    applyLanguage(LanguageDispatcher::main().activeLanguage());
}

// The id indexes the table unchecked, so it must be 0 or 1.
QString TF_DetailGrid5::message(int id, int language)
{
    return QString::fromUtf8(pick(messages[id], language));
}

void TF_DetailGrid5::applyLanguage(int language)
{
    for (const Translation &t : texts) {
        QObject *item = findChild<QObject *>(QString::fromLatin1(t.item));
        const QString text = QString::fromUtf8(pick(t, language));
        // The same table names both buttons and menu actions, so the type is found at run time; an
        // item that is neither, or is not found, is passed over.
        if (auto *button = qobject_cast<QAbstractButton *>(item))
            button->setText(text);
        else if (auto *action = qobject_cast<QAction *>(item))
            action->setText(text);
    }
}

void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](bool) {};
    // Takes whatever control holds the focus at creation, possibly none, which is why FormShow
    // tests for null. A descendant may set another one later.
    FirstTabField = focusWidget();
}

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()
        && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::NovoRegistro(db::Query *MTable)
{
    MainTable = MTable;
    readRights();
    // Lifts the locks of an earlier view-only run before the insert, since one window can serve
    // both.
    restoreSavedObjects();
    Novo();
    runEditorModal(true);
}

void TF_DetailGrid5::ConsultaRegistro(db::Query *MTable)
{
    MainTable = MTable;
    // Both states are read before the call switches the actions off, so a button that was disabled
    // beforehand stays disabled afterwards.
    runViewOnly(actGrava->isEnabled(), actNovo->isEnabled());
}

void TF_DetailGrid5::ExcluiRegistro(db::Query *MTable, bool Pergunta, int Retorno)
{
    // With Pergunta false no question appears and Retorno stands as the reply, so the caller must
    // pass the Yes value for the record to be deleted.
    deleteOnYes(MTable, Pergunta ? ask(message(0, LanguageDispatcher::main().activeLanguage()), ui::Buttons::YesNo)
                                 : Retorno);
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Grava()
{
    saveInTransaction();
}

void TF_DetailGrid5::B_NovoClick(QObject *Sender)
{
    runAction([&] {
        // saving and starting the next record: refused before anything is written
        exigeDireito(NO_Insert);
        // Grava does not hand over the focused control's value in this class, so each button does
        // it first.
        ExecutaOnExit();
        Grava();
        Novo();
        runShowHandlerFor(Sender);                      // the descendant fills the next record's defaults
    });
}

void TF_DetailGrid5::B_GravaClick(QObject *)
{
    runAction([&] {
        ExecutaOnExit();
        Grava();
        closeForm();
    });
}

void TF_DetailGrid5::FormClose(ui::CloseAction &Action)
{
    closeQuestion(Action, message(1, LanguageDispatcher::main().activeLanguage()));
}

QStringList TF_DetailGrid5::sortedSql(const QStringList &lines, const QString &fieldName)
{
    return sqltext::withEditorOrder(lines, fieldName);
}

void TF_DetailGrid5::CliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column)
{
    // A grid bound to another kind of data set has no SQL to reorder, and the click does nothing.
    if (auto *query = qobject_cast<db::Query *>(grid->dataSet()))
        ReordenaPorTitulo(*query, Column, [&](const QStringList &sql) { return sortedSql(sql, Column.fieldName); });
}
