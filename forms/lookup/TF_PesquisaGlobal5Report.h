#pragma once
// The multi-select look-up for report filters: rows are ticked one by one or all at once, an
// "active" column can restrict the list to active or inactive rows, and the call returns the
// chosen keys as texts. Ticks live in the query's cache only and never reach the database.
#include "forms/lookup/ColumnSearchLookup.h"

#include <QCheckBox>
#include <memory>

struct TParametrosPesquisa
{
    QString Sql;
    QVariant ResultField = 1;                               // counted without the selection column
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;                           // "Contendo"
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;                           // kept; the search panel is always shown
    bool utilizaMultiplasSelecao = false;                   // the SELECT then lists SEL (0/1) first
};

class TF_PesquisaGlobal5Report : public ColumnSearchLookup
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    widgets::GridTable *tvwLista;                           // the list, first column the tick box
    widgets::SpeedButton *B_Localiza;
    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QFrame *pnlMultiplasSelecao;
    widgets::SpeedButton *b_SelecionarTodos;
    widgets::SpeedButton *b_DesmarcarTodos;
    widgets::SpeedButton *b_InverterSelecao;

    // The chosen keys (a new list the caller owns), or nullptr after a cancel or a failure.
    std::unique_ptr<QStringList> Open();
    void B_LocalizaClick() { search(); }
    void b_SelecionarTodosClick() { setSelection([](int) { return 1; }); }
    void b_DesmarcarTodosClick() { setSelection([](int) { return 0; }); }
    void b_InverterSelecaoClick() { setSelection([](int old) { return old == 1 ? 0 : 1; }); }
    void onListaDblClick();

    static QString situacaoMessage();                       // neither "Ativos" nor "Inativos" ticked

protected:
    void search() override;

private:
    void resetParametros() { parametrosPesquisa = TParametrosPesquisa(); }
    void bindColumns();
    void tick(int value);
    void setSelection(const std::function<int(int)> &next);
    // The title sort of the list, with the search and the active restriction kept and the
    // ticked rows ticked again.
    void sortKeepingTicks(const widgets::GridColumn &column);
    QString rowIdentity(int row) const;                     // every column but SEL, as text
    QStringList chosenKeys();
    QString keyText(int row) const;
    bool multi() const { return parametrosPesquisa.utilizaMultiplasSelecao; }
    QString m_activeColumn;                                 // the effective active column of this run
    db::UpdateSQL m_noStatements;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
