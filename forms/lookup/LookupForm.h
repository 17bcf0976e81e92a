#pragma once
// What the library-wide look-up windows share: a read-only grid over one query on "Data_Base",
// the tool bar with "&OK" and "&Cancela", a search panel for the descendants to fill, and the
// choose/cancel protocol of a modal run (the current row's column, or Null).

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/GridTable.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class LookupForm : public ui::Form
{
    Q_OBJECT
public:
    QToolBar *tlbBotoes;
    widgets::SpeedButton *B_OK;
    widgets::SpeedButton *B_Cancela;
    widgets::SpeedButton *B_Tabela;                         // hidden; kept from the design
    QFrame *pnlPesquisa;                                    // the search panel
    widgets::DBGrid *grdLista;
    db::Query Query;
    db::DataSource dsLista;
    QMenu *mnuGrade;                                        // of the grid (and of the window where said)
    QAction *actOK;
    QAction *actCancela;

    void B_OKClick() { setModalResult(ui::mrOk); }
    void B_CancelaClick() { setModalResult(ui::mrCancel); }

protected:
    explicit LookupForm(QWidget *owner);

    // Column resultField (1-based) of the current row; Null on an empty list or a bad number.
    QVariant currentValue(int resultField) const;
    // The grid shows every field of the query, those named hiddenField (upper case) hidden.
    void showFieldsInGrid(const QString &hiddenField = {});
    // Opens the query on sql and shows its fields as showFieldsInGrid does; the grid measures
    // its cells once, for the columns it shows, not first for the previous ones.
    void openInGrid(const QStringList &sql, const QString &hiddenField = {});
    // The keys of the pop-up menus: F3 searches, Enter chooses, Esc cancels, for the grid only or
    // for the whole window; Enter in the search panel searches and moves on to the grid.
    enum KeyScope { GridOnly, GridAndWindow };
    void bindKeys(KeyScope scope, std::function<void()> search, std::function<bool()> searchEnabled);
    bool focusInGrid() const;
    bool focusInPanel() const;
    void addPanelRow(QWidget *widget);                      // widgets of the search panel, left to right
    QHBoxLayout *panelLayout() const { return m_panelLayout; }

private:
    QHBoxLayout *m_panelLayout;
};
