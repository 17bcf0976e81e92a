// The newer browse window and its filter dialog against the stand-in.
#include "BrowseFixture.h"

#include "forms/browse/TF_EntryGrid5.h"
#include "forms/browse/TF_FiltroGlobal2.h"
#include "frame/SharedRoutines.h"
#include "platform/sql/FilterCriteria.h"
#include "platform/sql/SqlText.h"

#include <QHeaderView>

namespace {

using Rows = QList<QStringList>;                            // conector, campo, operador, valor1, valor2

// A browse window over four columns of tst_browse, with its grid wired by hand so that a title
// click reaches CliqueTitulo.
class ListaTeste : public TF_EntryGrid5
{
public:
    explicit ListaTeste(QWidget *owner = nullptr) : TF_EntryGrid5(owner)
    {
        setObjectName("F_ListaTeste");
        setWindowTitle("Lista de Teste");
        // The select sits between "SELECT * FROM(" and ")" so that a filter or a sort can follow
        // the closing line without meeting the WHERE inside it.
        MainTable.setSql(QStringList{"SELECT * FROM(",
                                     "select id, nome, valor, data from kelmo.tst_browse where empresa = :empresa", ")"});
        // The company is bound inside the wrapped select, so a filter whose rows are joined with
        // OR still cannot bring in another company's rows.
        MainTable.paramByName("empresa").value = qint64(1);
        Grid = new widgets::DBGrid(clientArea());
        clientLayout()->addWidget(Grid);
        Grid->setDataSource(&DS_MainTable);
        Grid->onTitleClick = [this](widgets::GridTable *g, const widgets::GridColumn &c) { CliqueTitulo(g, c); };
    }
};

class EntryGrid5Test : public BrowseWindowTest<ListaTeste>
{
protected:

    // One filter run: the rows the dialog opened with come back; the dialog gets rows (when given)
    // and is confirmed or cancelled.
    Rows filterRun(const std::optional<Rows> &rows, bool confirm = true)
    {
        // Filled by the modal handler and read after the click on B_Filtro, which works because
        // that click does not return until the dialog has ended.
        Rows seen;
        inNextModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 *d) {
            db::Query &q = d->Q_Criterio;
            for (int r = 0; r < q.recordCount(); ++r) {
                QStringList row;
                for (int c = 0; c < q.fieldCount(); ++c)
                    row << q.valueAt(r, c).toString().trimmed();
                seen << row;
            }
            // An absent value leaves the criteria alone, while an empty list deletes every row:
            // Rows{} means "no filter" and std::nullopt means "as opened".
            if (rows) {
                while (!q.isEmpty())
                    q.deleteRecord();
                for (const QStringList &row : *rows) {
                    d->B_Insere->click();
                    for (int c = 0; c < row.size(); ++c)
                        q.field(c)->setValue(row.at(c));
                    q.post();
                }
            }
            (confirm ? d->B_OK : d->B_Cancela)->click();
        });
        w->B_Filtro->click();
        return seen;
    }
};

struct RightsCase
{
    const char *tag;
    // 1 denies the right and 0 grants it, the reverse of the three expected button states below.
    int noInsert, noUpdate, noDelete;
    bool novo, altera, exclui;
};

// Denying the update leaves the change button on; the denial shows in NO_Update instead, which the
// test compares with noUpdate.
const RightsCase rightsCases[] = {
    {"all-rights", 0, 0, 0, true, true, true},
    {"no-insert-disables-new", 1, 0, 0, false, true, true},
    {"no-update-keeps-change-enabled", 0, 1, 0, true, true, true},
    {"no-delete-disables-delete-with-rows", 0, 0, 1, true, true, false},
};

TEST_F(EntryGrid5Test, ButtonsAndMenuItemsFollowTheRights)
{
    for (const RightsCase &c : rightsCases) {
        // The rights are set before the window is created and shown, and each case gets a new
        // window, so no button state carries over.
        setRights(c.noInsert, c.noUpdate, c.noDelete);
        w.reset(ui::Form::create<ListaTeste>(nullptr));
        show();
        EXPECT_EQ(w->B_Novo->isEnabled(), c.novo) << c.tag;
        EXPECT_EQ(w->actNovo->isEnabled(), c.novo) << c.tag;
        EXPECT_EQ(w->B_Altera->isEnabled(), c.altera) << c.tag;
        EXPECT_EQ(w->actAltera->isEnabled(), c.altera) << c.tag;
        EXPECT_EQ(w->B_Exclui->isEnabled(), c.exclui) << c.tag;
        EXPECT_EQ(w->actExclui->isEnabled(), c.exclui) << c.tag;
        EXPECT_TRUE(w->B_Print->isEnabled()) << c.tag;
        EXPECT_EQ(w->NO_Update, c.noUpdate == 1) << c.tag;
    }
    EXPECT_TRUE(PermiteLogAuditoria);
    EXPECT_EQ(FormAtual, "F_ListaTeste");
}

TEST_F(EntryGrid5Test, EmptyListDisablesRowButtonsUntilARowArrives)
{
    w->MainTable.paramByName("empresa").value = qint64(99);
    show();
    EXPECT_FALSE(w->B_Altera->isEnabled());
    EXPECT_FALSE(w->B_Exclui->isEnabled());
    EXPECT_FALSE(w->B_Print->isEnabled());
    EXPECT_FALSE(w->actImprime->isEnabled());
    w->MainTable.append();
    w->MainTable.fieldByName("ID")->setValue(9);
    w->MainTable.post();                                    // cached only
    // The buttons follow the rows in the dataset, so a row not yet sent to the server is enough to
    // turn them on.
    EXPECT_TRUE(w->B_Altera->isEnabled());
    EXPECT_TRUE(w->B_Exclui->isEnabled());
    EXPECT_TRUE(w->actImprime->isEnabled());
}

TEST_F(EntryGrid5Test, SecondRunStartsFromTheFirstRunsCriteriaAndCancelKeepsThem)
{
    show();
    const Rows first{{"E", "NOME", "CONTENDO", "o", ""}};
    EXPECT_TRUE(filterRun(first).isEmpty());
    EXPECT_EQ(ids(), (QStringList{"1", "4"}));              // "Boi Gordo", "Bezerro"; 5 is another company
    // The result is what the dialog held on opening, read before the rows are replaced, so this
    // run reports the first run's criteria although it enters others.
    EXPECT_EQ(filterRun(Rows{{"E", "NOME", "IGUAL", "Vaca", ""}}, false), first);
    EXPECT_EQ(ids(), (QStringList{"1", "4"}));              // cancelled: the list as it was
    EXPECT_EQ(filterRun(std::nullopt, false), first);      // and so are the criteria

    w->closeForm();
    show();
    EXPECT_TRUE(filterRun(std::nullopt, false).isEmpty()); // a new showing starts without criteria
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGrid5Test, DateAndNumberValuesAreTypedByFieldKind)
{
    show();
    // "1/1/2024" is padded to 01-01-2024 and both dates go in through TO_DATE, while 10.5 goes in
    // as a bare number. Row 2 alone meets both conditions.
    filterRun(Rows{{"E", "DATA", "ENTRE", "1/1/2024", "31/01/2024"}, {"E", "VALOR", "MAIOR", "10.5", ""}});
    EXPECT_EQ(ids(), (QStringList{"2"}));
    const QString text = w->MainTable.sqlText();
    EXPECT_TRUE(text.contains("  \"DATA\" BETWEEN TO_DATE('01-01-2024', 'DD-MM-YYYY') AND TO_DATE('31-01-2024', 'DD-MM-YYYY')"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("AND  \"VALOR\" > 10.5")) << text.toStdString();
    // Rewriting the statement text must not lose the bound company.
    EXPECT_EQ(w->MainTable.paramByName("empresa").value.toLongLong(), 1);

    // Row 4 comes in by its empty date, rows 2 and 3 by name. The DENTRO value is split at the
    // comma and quoted item by item, so the apostrophe in d'Ávila stays part of the name.
    filterRun(Rows{{"E", "DATA", "NULO", "", ""}, {"OU", "NOME", "DENTRO", "Vaca, d'Ávila", ""}});
    EXPECT_EQ(ids(), (QStringList{"2", "3", "4"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

struct RefusedCase
{
    const char *tag;
    QStringList row;
    QString message;
};

TEST_F(EntryGrid5Test, RefusedValuesLeaveListAndCriteriaAsTheyWere)
{
    show();
    const Rows kept{{"E", "NOME", "INICIADO", "B", ""}};
    filterRun(kept);
    const QString before = w->MainTable.sqlText();
    const QString invalidDate = sqltext::FilterCriteria::invalidDateMessage();
    const QString invalidCriteria = sqltext::FilterCriteria::invalidCriteriaMessage();
    // Numbers are written into the statement without quotes, so one with extra SQL words has to be
    // refused; it cannot be kept as text. 30/02/2024 has the right shape but names no real day, so
    // the calendar counts as well.
    const RefusedCase cases[] = {
        {"number-with-condition", {"E", "VALOR", "IGUAL", "1 or 1=1", ""}, invalidCriteria},
        {"number-in-list-union", {"E", "VALOR", "DENTRO", "1) union select 1,2,3,4 from dual --", ""}, invalidCriteria},
        {"date-with-condition", {"E", "DATA", "IGUAL", "01/01/2024') or ('1'='1", ""}, invalidDate},
        {"like-on-date", {"E", "DATA", "CONTENDO", "2024", ""}, invalidDate},
        {"impossible-date", {"E", "DATA", "MAIOR", "30/02/2024", ""}, invalidDate},
    };
    for (const RefusedCase &c : cases) {
        ui::dialogs().clearShown();
        filterRun(Rows{c.row});
        EXPECT_EQ(messages(), QStringList{c.message}) << c.tag;
        EXPECT_EQ(w->MainTable.sqlText(), before) << c.tag;
        EXPECT_EQ(ids(), (QStringList{"1", "4"})) << c.tag;
    }
    EXPECT_EQ(filterRun(std::nullopt, false), kept);
}

TEST_F(EntryGrid5Test, TextValuesStayLiterals)
{
    show();
    filterRun(Rows{{"E", "NOME", "IGUAL", "d'Ávila", ""}});
    EXPECT_EQ(ids(), QStringList{"3"});
    // If the apostrophe ended the literal, '1'='1' would match every row; as plain text the value
    // equals no name.
    filterRun(Rows{{"E", "NOME", "IGUAL", "x' or '1'='1", ""}});
    EXPECT_TRUE(ids().isEmpty());
    // The select in this value has four columns like the list's own, so it could add rows if it
    // ran. An empty list shows that it stayed text.
    filterRun(Rows{{"E", "NOME", "CONTENDO", "') union select 1, usuario, 1, null from kelmo.direito_usuario --", ""}});
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A title click sorts only by a column of the statement: on a calculated column (over no field
// of the query) or a look-up column nothing happens; a sort the server refuses shows its error
// and leaves the list open as it was.
TEST_F(EntryGrid5Test, TitleClickOnACalculatedOrLookUpColumnDoesNotSortAndARefusedSortKeepsTheList)
{
    show();
    widgets::GridColumn calculada = widgets::gridColumn("SALDO", "Saldo", 80);
    // This column lies over the real field ID, so it is the pick list that makes a title click do
    // nothing here.
    widgets::GridColumn empresa = widgets::gridColumn("ID", "Empresa", 80);
    empresa.pickList = {{1, "Matriz"}, {2, "Filial"}};
    w->Grid->setColumns({widgets::gridColumn("ID", "Código", 60), widgets::gridColumn("NOME", "Nome", 120), calculada, empresa});
    const QString sql = w->MainTable.sqlText();
    const QStringList rows = ids();
    for (int section : {2, 3}) {
        SCOPED_TRACE(section);
        emit w->Grid->horizontalHeader()->sectionClicked(section);
        EXPECT_TRUE(w->MainTable.isActive());
        EXPECT_EQ(w->MainTable.sqlText(), sql);
        EXPECT_EQ(ids(), rows);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // an ORDER BY of the caller's own, without the markers: the sort's ORDER BY follows it
    w->MainTable.close();
    // This text ends in its own order by and has no wrapping select, so the sort adds a second
    // ORDER BY and the server refuses the statement.
    w->MainTable.setSql(QStringLiteral("select id, nome, valor, data from kelmo.tst_browse where empresa = :empresa order by valor desc"));
    w->MainTable.open();
    // Moving off the first row lets the recNo check below tell a restored position from a fresh
    // open at row 1.
    w->MainTable.setRecNo(2);
    const QString own = w->MainTable.sqlText();
    emit w->Grid->horizontalHeader()->sectionClicked(1);    // NOME
    EXPECT_EQ(errors.size(), 1);
    errors.clear();                                         // the refusal this test provokes
    EXPECT_TRUE(w->MainTable.isActive());
    EXPECT_EQ(w->MainTable.sqlText(), own);
    EXPECT_EQ(ids(), (QStringList{"3", "2", "1", "4"}));
    EXPECT_EQ(w->MainTable.recNo(), 2);
    EXPECT_EQ(w->MainTable.paramByName("empresa").value.toLongLong(), 1);
}

TEST_F(EntryGrid5Test, TitleSortKeepsTheFilterAndTheNextFilterKeepsTheSort)
{
    show();
    // Values below 25 leave out row 3; by name the rest run Bezerro, Boi Gordo, Vaca, hence 4, 1,
    // 2 after the sort.
    filterRun(Rows{{"E", "VALOR", "MENOR", "25", ""}});
    emit w->Grid->horizontalHeader()->sectionClicked(1);    // NOME
    EXPECT_EQ(ids(), (QStringList{"4", "1", "2"}));
    // The sort changes a text that already holds the filter, so a second marker would mean the
    // filter had been added twice.
    EXPECT_EQ(w->MainTable.sqlText().count(sqltext::WhereMarker), 1);

    // Row 3 was shut out by the first filter, so its return shows that new criteria replace the
    // old ones and do not join them.
    filterRun(Rows{{"E", "VALOR", "MAIOR", "6", ""}});
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3"}));          // sorted by name still (the stand-in compares binary)
    EXPECT_TRUE(w->MainTable.sqlText().endsWith("ORDER BY \"NOME\""));

    filterRun(Rows{});                                      // OK with no rows: no filter, sort kept
    EXPECT_EQ(ids(), (QStringList{"4", "1", "2", "3"}));
    EXPECT_FALSE(w->MainTable.sqlText().contains(sqltext::WhereMarker));
}

TEST_F(EntryGrid5Test, TextEndingInItsOwnWhereFailsTheTest)
{
    // Without the wrapping select the text already has its WHERE, so the filter cannot be applied:
    // the run ends in the criteria message and the four rows of company 1 stay listed.
    w->MainTable.setSql("select id, nome from kelmo.tst_browse where empresa = 1");
    show();
    filterRun(Rows{{"E", "NOME", "IGUAL", "Vaca", ""}});
    EXPECT_EQ(messages(), QStringList{sqltext::FilterCriteria::invalidCriteriaMessage()});
    EXPECT_EQ(w->MainTable.recordCount(), 4);
}

TEST_F(EntryGrid5Test, DialogDefaultsAndValueBoxes)
{
    show();
    inNextModal<TF_FiltroGlobal2>([&](TF_FiltroGlobal2 *d) {
        d->B_Insere->click();
        EXPECT_EQ(d->Q_Criterio.fieldByName("CONECTOR")->asString(), "E");
        EXPECT_EQ(d->Q_Criterio.fieldByName("OPERADOR")->asString(), "IGUAL");
        EXPECT_EQ(d->Q_Criterio.fieldByName("CAMPO")->asString(), "ID");
        EXPECT_TRUE(d->edtValorFinal->controlReadOnly());
        d->Q_Criterio.fieldByName("VALOR1")->setValue("a");
        d->Q_Criterio.fieldByName("VALOR2")->setValue("b");
        d->cbxOperador->setCurrentText("ENTRE");
        // Qt sends activated for a user's choice and not for setCurrentText, so the test emits it
        // to run the dialog's handler.
        emit d->cbxOperador->activated(d->cbxOperador->currentIndex());
        EXPECT_FALSE(d->edtValorFinal->controlReadOnly());
        EXPECT_EQ(d->Q_Criterio.fieldByName("VALOR2")->asString(), "b");
        d->cbxOperador->setCurrentText("NULO");
        emit d->cbxOperador->activated(d->cbxOperador->currentIndex());
        // NULO takes no value, so both are cleared from the row and the box is locked; the change
        // to ENTRE kept them.
        EXPECT_TRUE(d->Q_Criterio.fieldByName("VALOR1")->isNull());
        EXPECT_TRUE(d->Q_Criterio.fieldByName("VALOR2")->isNull());
        EXPECT_TRUE(d->edtValor->controlReadOnly());
        // the field list shows titles and the criteria keep the stored name
        const int valor = d->cbxCampo->findData("VALOR");
        ASSERT_GE(valor, 0);
        EXPECT_EQ(d->cbxCampo->itemText(valor), "Valor");
        d->cbxCampo->setCurrentIndex(valor);
        emit d->cbxCampo->activated(valor);
        EXPECT_EQ(d->Q_Criterio.fieldByName("CAMPO")->asString(), "VALOR");
        d->B_Cancela->click();
    });
    w->B_Filtro->click();
}

TEST_F(EntryGrid5Test, PrintListsTheGridOrNothing)
{
    show();
    QStringList modals;
    ui::dialogs().setModalHandler([&](QWidget *m) { modals << m->metaObject()->className(); });
    {
        widgets::DBGrid *grid = w->Grid;
        // With no grid there is nothing to list. Just the pointer is cleared; the widget stays a
        // child of the window and is put back below.
        w->Grid = nullptr;
        w->B_Print->click();
        EXPECT_TRUE(modals.isEmpty());
        w->Grid = grid;
    }
    w->B_Print->click();
    EXPECT_EQ(modals, QStringList{"TF_Preview"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGrid5Test, TitleSortOfAViewTogglesItsDirection)
{
    show();
    // The sort column is taken from the view's current cell, so a cell of column 2 is made current
    // before the call.
    w->Grid->setCurrentIndex(w->Grid->model()->index(0, 2));   // VALOR
    w->CliqueTituloCxGrid(w->Grid);
    EXPECT_EQ(ids().first(), "4");
    EXPECT_TRUE(w->MainTable.sqlText().endsWith("ORDER BY \"VALOR\" ASC"));
    // The same column again turns ASC into DESC. The cell is set once more in case the first sort
    // moved it.
    w->Grid->setCurrentIndex(w->Grid->model()->index(0, 2));
    w->CliqueTituloCxGrid(w->Grid);
    EXPECT_EQ(ids().first(), "3");
    EXPECT_TRUE(w->MainTable.sqlText().endsWith("ORDER BY \"VALOR\" DESC"));
}

} // namespace
