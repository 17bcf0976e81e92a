#pragma once
// The newer browse window's filter dialog: criteria rows (connector, field, operator, one or two
// values) that become a WHERE clause after the marker lines of the list query's text. The new
// text is tried against the database with a query that returns no row before the list gets it.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QToolBar>
#include <QToolButton>

// A drop-down list over a text field: only its items can be chosen.
class CriteriaListBox : public widgets::DataControl<QComboBox>
{
public:
    explicit CriteriaListBox(QWidget *parent = nullptr);
    widgets::ControlKind kind() const override { return widgets::ControlKind::DBComboBox; }
    // The items the field stores; titles, when given, are what the list shows for them.
    void setItems(const QStringList &items, const QStringList &titles = {});

protected:
    void showField() override;
    void writeField() override;
    void applyReadOnly() override { setEnabled(!effectiveReadOnly()); }

private:
    bool m_showing = false;
};

class TF_FiltroGlobal2 : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *owner = nullptr);

    QToolBar *tlbBotoes;
    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Insere;                                  // the navigator's insert and delete
    QToolButton *B_Remove;
    widgets::DBGrid *grdCriterios;                          // one criteria row each
    CriteriaListBox *cbxConector;                           // connector
    CriteriaListBox *cbxCampo;                              // field
    CriteriaListBox *cbxOperador;                           // operator
    widgets::DBEdit *edtValor;
    widgets::DBEdit *edtValorFinal;
    db::Query Q_Criterio;
    db::DataSource DS_Criterio;
    db::UpdateSQL Upd_Criterio;
    db::Query QryTeste;

    bool OK = false;

    // Runs the dialog on the list query; on success its text carries the new WHERE part and it
    // is open again with its parameters as they were.
    void Filtro(db::Query &MTable);

    // The shape of the criteria data sets, also the browse window's holder of the last criteria.
    static QString criteriaSql();
    static void prepareCriteria(db::Query &criteria, db::UpdateSQL &update);
    // Replaces the rows of to by those of from, column by column.
    static void copyCriteria(db::DataSet &from, db::Query &to);

    void onValorClick();
    void onValorFinalClick();
    void onOperadorChange();
    void Q_CriterioAfterInsert();

private:
    void updateValueBoxes();
    void restoreParams(db::Query &query) const;
    bool TestaCriterio(const QStringList &work, bool hasCriteria);
    QString CampoDefault;
    QList<db::Param> ParametersValues;                      // of the list query, by position, during a run
};
