#pragma once
// The base of the older list windows (the payables title list): it keeps the list's initial
// statement and rebuilds the filtered one from it at every filter, remembers the last criteria,
// sort and extra condition, and can refresh one cached row from the database.
#include "forms/browse/BrowseFormBase.h"

struct FilterParameter;

class TF_EntryGrid2 : public BrowseFormBase
{
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *owner = nullptr);
    ~TF_EntryGrid2() override;

    QAction *actPermissoes;                                 // "Permissões", without action

    db::Query *MainTableFiltro = nullptr;                   // MainTable unless a descendant sets another
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;                         // comma text
    QString ULTIMA_CONDICAO_EXTRA;

    void SetMaintableFiltro(db::Query *query) { MainTableFiltro = query; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }

    void AplicaFiltro(const QString &Condicao);
    // Re-reads the current row of MainTable by its key column; other rows keep their pending edits.
    void AtualizaValueFields(const QString &pChaveUnica);

    void FormCreate();
    void FormShow();
    void FormKeyPress(QChar &key);
    void B_AlteraClick() {}
    void B_ExcluiClick() {}
    void B_FiltroClick();
    void B_PrintClick();
    void OnCliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column);

private:
    // One filter run; Oculto runs it without showing the dialog, with the extra condition given.
    void runFilter(bool Oculto, const QString *condicao);
    bool sameValues(const QList<FilterParameter> &params) const;
};
