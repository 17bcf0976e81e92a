#pragma once
// What the two generations of browse windows share: the tool bar with new, change, delete,
// filter, print and exit, the window menu that clicks them, the list query MainTable with its
// update object and data source, the user's insert/update/delete rights, the grids a listing
// prints, and the Enter key that moves on.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/GridTable.h"

#include <QFrame>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

class BrowseFormBase : public ui::Form
{
    Q_OBJECT
public:
    // Design.
    QFrame *pnlModelo;
    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QToolBar *tlbBotoes;
    QFrame *Bevel_Panel;
    widgets::SpeedButton *B_Novo;
    widgets::SpeedButton *B_Altera;
    widgets::SpeedButton *B_Exclui;
    widgets::SpeedButton *B_Filtro;
    widgets::SpeedButton *B_Print;
    widgets::SpeedButton *B_Sair;
    QMenu *mnuJanela;
    QAction *actNovo;
    QAction *actAltera;
    QAction *actExclui;
    QAction *actFiltro;
    QAction *actImprime;
    QAction *actSair;

    db::Query MainTable;
    db::DataSource DS_MainTable;
    db::UpdateSQL UPD_MainTable;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // What the print button lists; set by the descendant.
    widgets::DBGrid *Grid = nullptr;
    widgets::GridTable *cxGridTV = nullptr;
    widgets::BandedGrid *cxGridBandTV = nullptr;
    QString Log_Kelmo;

    QWidget *clientArea() const { return m_client; }        // the descendant's grid and controls
    QVBoxLayout *clientLayout() const { return m_clientLayout; }

    void B_SairClick() { closeForm(); }
    void FormKeyPress(QChar &key);

protected:
    BrowseFormBase(QWidget *owner, const QString &sairHint);

    // A tool-bar button, at the end or before another button.
    widgets::SpeedButton *addButton(const char *name, const QString &caption, const QString &hint,
                                    QWidget *before = nullptr);
    QAction *addMenuItem(const char *name, const QString &caption, const QKeySequence &shortcut,
                         widgets::SpeedButton *button);
    void readRights();
    // Previews the listing of the first of Grid, cxGridTV and cxGridBandTV that is set (nothing
    // when none is); a plain grid goes through the older listing when olderForGrid.
    void printListing(const QString &title, bool olderForGrid);
    // Gives the query behind a grid the rewritten text and opens it, under the SQL-wait cursor;
    // the query, or nullptr when the grid is not over one or the column is none of its
    // statement's. A refused sort leaves the list open as it was and goes on to the caller.
    static db::Query *resortGrid(widgets::GridTable *grid, const widgets::GridColumn &column,
                                 const std::function<QStringList(const QStringList &)> &rewrite);
    // New, change and delete (and print, when asked) menu items take the state of their buttons.
    void followButtons(bool withPrint);

private:
    QWidget *m_client;
    QVBoxLayout *m_clientLayout;
    QList<QPair<QAction *, widgets::SpeedButton *>> m_menuButtons;
};
