/*
 * Shows a statement in a modal list with nine search operators and returns one column of the
 * chosen row. Open() loads the list and sets up the search boxes before the window appears, so
 * showing it only places the focus and, the first time, the window.
 */
#include "forms/lookup/TF_PesquisaGlobal2.h"

#include "platform/sql/SqlText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : ColumnSearchLookup(owner,
                         {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                          QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                          QStringLiteral(">="), QStringLiteral("<>")},
                         "B_Pesquisa", QStringLiteral("&Pesquisar"), QStringLiteral("&Pesquisar"))
{
    B_Pesquisa = searchButton();
    actPesquisar = searchAction();
    bindKeys(GridAndWindow, [this] { search(); }, [this] { return searching(); });
    onShow = [this] {
        // isVisibleTo tells whether the box will show with its window, even while the window
        // itself is still hidden.
        if (Word_Search->isVisibleTo(this))
            Word_Search->setFocus();
    };
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    struct CloseAfter { db::Query &q; ~CloseAfter() { q.close(); } } closeAfter{Query};
    openInGrid(sqltext::lookupStatement(SQL));
    if (Style == pgWordSearch)
        fillSearchBoxes(DefaultField, DefaultOperator, {});
    // Set in both directions, so that no run inherits the mode of the one before.
    setSearching(Style == pgWordSearch);
    if (showModal() != ui::mrOk)
        return {};
    return currentValue(ResultField);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    // Centred on the first show only, so a later run keeps the place the user gave the window. A
    // 1920 x 1040 area and an 800 x 600 window give (959 - 399, 519 - 299) = (560, 220).
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    ColumnSearchLookup::showEvent(event);
}
