#pragma once
// The base of the newer list windows: the list query MainTable with buttons that follow the
// user's rights and whether the list has rows, the filter dialog whose last criteria are kept
// while the window is open, the listing of the window's grid and the title-click sort.
#include "forms/browse/BrowseFormBase.h"

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public BrowseFormBase
{
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *owner = nullptr);
    ~TF_EntryGrid5() override;

    widgets::SpeedButton *B_Localiza;
    widgets::SpeedButton *B_Pesquisa_Principal;             // hidden
    db::Query Q_Criterio_Filtro2;                           // the criteria of the last successful filter
    db::UpdateSQL Upd_Criterio;

    void FormCreate();
    void FormShow();
    void FormClose(ui::CloseAction &Action);
    void Ativa_Desativa_Botoes();
    void B_AlteraClick() {}
    void B_ExcluiClick() {}
    void B_LocalizaClick();
    void B_FiltroClick();
    void B_PrintClick();
    void CliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column);
    void CliqueTituloCxGrid(widgets::GridTable *view);

    // The texts of the design in a language (1 Portuguese, 2 Spanish, 3 English).
    void applyLanguage(int language);
    static QString IDS_0(int language);                     // the listing's title prefix

private:
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;            // only during a filter run
    int m_language = 1;
};
