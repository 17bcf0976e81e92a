/*
 * Keeps a list window's buttons, texts, filter and sort in step with MainTable. Showing the window
 * calls readRights and opens the list; after that, opening, posting or deleting in MainTable sets
 * the buttons again. The filter dialog works on a copy of Q_Criterio_Filtro2 and rewrites
 * MainTable itself; its rows are copied back when it reports OK, so the next filter starts from
 * them. Title clicks hand resortGrid a function that turns the list's statement into the sorted
 * one.
 */
#include "forms/browse/TF_EntryGrid5.h"

#include "forms/browse/TF_FiltroGlobal2.h"
#include "frame/LanguageDispatcher.h"
#include "frame/SharedRoutines.h"
#include "platform/sql/SqlText.h"
#include "platform/widgets/ToolBarButton.h"

#include <QApplication>
#include <QHeaderView>

namespace {

// Filled by position, so the order pt, es, en must match the table and the literal in IDS_0;
// swapping two members would exchange languages without a compile error.
struct Translation
{
    const char *pt, *es, *en;
};

// The window's own translation table; hints keep their design text.
const struct
{
    const char *item;
    Translation text;
} translations[] = {
    {"B_Novo", {"&Novo", "&Nuevo", "&New"}},         {"Novo1", {"&Novo", "&Nuevo", "&New"}},
    {"B_Altera", {"&Altera", "&Edita", "&Edit"}},    {"Altera1", {"&Altera", "&Edita", "&Edit"}},
    {"B_Exclui", {"&Exclui", "&Borra", "&Delete"}},  {"Exclui1", {"&Exclui", "&Borra", "&Delete"}},
    {"B_Localiza", {"&Localiza", "En&contra", "&Find"}},
    {"B_Filtro", {"&Filtro", "&Filtro", "&Filter"}}, {"Filtro1", {"&Filtro", "&Filtro", "&Filter"}},
    {"B_Print", {"&Imprime", "&Imprime", "&Print"}}, {"Imprime1", {"&Imprime", "&Imprime", "&Print"}},
    {"B_Sair", {"&Sair", "&Salir", "E&xit"}},        {"Sair1", {"&Sair", "&Salir", "E&xit"}},
};

// Any code other than 2 or 3 falls back to Portuguese: 0, 1 and 7 give t.pt. The result points to
// a string literal, so it outlives the temporary that IDS_0 passes.
const char *pick(const Translation &t, int language)
{
    return language == 2 ? t.es : language == 3 ? t.en : t.pt;
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *owner) : BrowseFormBase(owner, QStringLiteral("Fechar a janela"))
{
    B_Localiza = addButton("B_Localiza", QStringLiteral("&Localiza"), QStringLiteral("Localiza um registro"), B_Filtro);
    B_Pesquisa_Principal = addButton("B_Pesquisa_Principal", QStringLiteral("&Pesquisa"),
                                     QStringLiteral("Localiza um registro"), B_Filtro);
    B_Pesquisa_Principal->hide();
    widgets::setToolBarButtonVisible(tlbBotoes, B_Pesquisa_Principal, false);

    TF_FiltroGlobal2::prepareCriteria(Q_Criterio_Filtro2, Upd_Criterio);
    Q_Criterio_Filtro2.setObjectName(QStringLiteral("Q_Criterio_Filtro2"));

    // One handler serves the three events after which the list may have gained its first row or
    // lost its last.
    auto buttons = [this](db::DataSet &) { Ativa_Desativa_Botoes(); };
    MainTable.afterOpen = buttons;
    MainTable.afterPost = buttons;
    MainTable.afterDelete = buttons;

    B_Altera->onClick = [this](QObject *) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QObject *) { B_ExcluiClick(); };
    B_Localiza->onClick = [this](QObject *) { B_LocalizaClick(); };
    B_Filtro->onClick = [this](QObject *) { B_FiltroClick(); };
    B_Print->onClick = [this](QObject *) { B_PrintClick(); };
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onClose = [this](ui::CloseAction &action) { FormClose(action); };
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    MainTable.close();                                      // FormDestroy; FormAtual stays as it was
}

void TF_EntryGrid5::FormCreate()
{
    PermiteLogAuditoria = true;
}

void TF_EntryGrid5::FormShow()
{
    FormAtual = objectName();
    // Closing, dropping the cached rows and reopening gives an empty criteria set, so a window
    // shown again does not start with the criteria of its last use.
    Q_Criterio_Filtro2.close();
    Q_Criterio_Filtro2.cancelUpdates();
    Q_Criterio_Filtro2.open();
    applyLanguage(LanguageDispatcher::main().activeLanguage());
    QCoreApplication::processEvents();
    // The rights must be known before the open, because afterOpen already runs
    // Ativa_Desativa_Botoes, which reads NO_Insert and NO_Delete.
    readRights();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::CloseAction &)
{
    Q_Criterio_Filtro2.cancelUpdates();
    Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRows = MainTable.isActive() && !MainTable.isEmpty();
    // a hidden button keeps its state; without the update right the editor opens read-only
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(hasRows);
    if (!B_Print->isHidden())
        B_Print->setEnabled(hasRows);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(hasRows && !NO_Delete);
    followButtons(true);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // the focused editor hands its value over before a descendant's search reads it
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    std::unique_ptr<TF_FiltroGlobal2> dialog(ui::Form::create<TF_FiltroGlobal2>(this));
    F_FiltroGlobal2 = dialog.get();
    // Declared after dialog and therefore destroyed before it: F_FiltroGlobal2 is already null
    // when the dialog is deleted, also when Filtro throws.
    struct Forget { TF_FiltroGlobal2 *&global; ~Forget() { global = nullptr; } } forget{F_FiltroGlobal2};
    TF_FiltroGlobal2::copyCriteria(Q_Criterio_Filtro2, dialog->Q_Criterio);
    dialog->Filtro(MainTable);
    // After a cancel or a refused criterion OK is false, and the criteria of the last successful
    // filter stay.
    if (dialog->OK)
        TF_FiltroGlobal2::copyCriteria(dialog->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    printListing(IDS_0(m_language) + windowTitle(), false);
}

void TF_EntryGrid5::CliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column)
{
    resortGrid(grid, Column, [&](const QStringList &sql) { return sqltext::withGridOrder(sql, Column.fieldName); });
}

// Sorts by the selected column and toggles: with an ascending arrow on column 2, a call for column
// 2 sorts DESC, while a call for column 3 starts at ASC. Without a view or a selection it does
// nothing.
void TF_EntryGrid5::CliqueTituloCxGrid(widgets::GridTable *view)
{
    const int column = view ? view->selectedIndex() : -1;
    if (column < 0)
        return;
    QHeaderView *header = view->horizontalHeader();
    const bool ascendingNow = header->isSortIndicatorShown() && header->sortIndicatorSection() == column
                              && header->sortIndicatorOrder() == Qt::AscendingOrder;
    const widgets::GridColumn clicked = view->columns().at(column);
    const QString direction = ascendingNow ? QStringLiteral("DESC") : QStringLiteral("ASC");
    if (!resortGrid(view, clicked, [&](const QStringList &sql) { return sqltext::withGridOrder(sql, clicked.fieldName, direction); }))
        return;
    // The arrow moves after a successful resort because the next call reads the direction from it;
    // moved earlier, a failed sort would flip the following one.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString TF_EntryGrid5::IDS_0(int language)
{
    return QString::fromUtf8(pick({"Listagem ", "Listado", "Report"}, language));
}

void TF_EntryGrid5::applyLanguage(int language)
{
    m_language = language;
    for (const auto &t : translations) {
        const QString name = QString::fromLatin1(t.item);
        const QString text = QString::fromUtf8(pick(t.text, language));
        if (auto *button = findChild<widgets::SpeedButton *>(name))
            button->setText(text);
        else if (auto *action = findChild<QAction *>(name))
            action->setText(text);
    }
}
