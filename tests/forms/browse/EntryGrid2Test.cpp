// The older browse window, its criteria editor and the one-row refresh, against the stand-in.
#include "BrowseFixture.h"

#include "forms/browse/TF_EntryGrid2.h"
#include "forms/browse/TF_FiltroGlobal.h"
#include "platform/db/DatabaseError.h"

#include <QHeaderView>

namespace {

// Works a browse window the way a user does and checks both the SQL it ends up with and the rows
// it lists. The base query binds company 1, so row 5 of the scratch table, which belongs to
// company 2, stays out of the expected lists. filterRun() clicks the filter button and operates
// the criteria editor from inside its modal run; an accepted text is kept in
// ULTIMO_CRITERIO_Filtro and wrapped around the base query with its values as parameters. The
// fixture only creates the window, so tests call show() to open the query before they use it.
const QString initialSql = QStringLiteral("select id, nome, valor, data from kelmo.tst_browse where empresa = :empresa");

// The smallest usable descendant: it supplies the query, the update statement and a grid, and
// leaves filter, sort and rights to the base class. The column order matters, as ids() reads
// column 0 and the sort test clicks column 2.
class ListaTeste2 : public TF_EntryGrid2
{
public:
    explicit ListaTeste2(QWidget *owner = nullptr) : TF_EntryGrid2(owner)
    {
        setObjectName("F_ListaTeste2");
        setWindowTitle("Titulos");
        MainTable.setSql(initialSql);
        MainTable.paramByName("empresa").value = qint64(1);
        // Used when cached edits are applied. It finds the row by its old id and writes only nome
        // and valor, so an edit of data would not reach the table.
        UPD_MainTable.modifySql = {"UPDATE kelmo.tst_browse SET nome = :NOME, valor = :VALOR WHERE id = :OLD_ID"};
        Grid = new widgets::DBGrid(clientArea());
        clientLayout()->addWidget(Grid);
        Grid->setDataSource(&DS_MainTable);
        // The grid only reports the click; the sort happens because it is passed on to the window
        // here.
        Grid->onTitleClick = [this](widgets::GridTable *g, const widgets::GridColumn &c) { OnCliqueTitulo(g, c); };
    }
};

// What a user does in one run of the criteria editor.
struct EditorSteps
{
    // May be empty; the run then just presses the closing button.
    std::function<void(TF_FiltroGlobal *)> steps;
    // True presses OK at the end, false presses Cancel.
    bool confirm = true;
};

class EntryGrid2Test : public BrowseWindowTest<ListaTeste2>
{
protected:
    // One filter run; the memo the dialog opened with comes back.
    QString filterRun(const EditorSteps &run)
    {
        QString opened;
        inNextModal<TF_FiltroGlobal>([&](TF_FiltroGlobal *d) {
            // Read before the steps change it, so the caller sees what the editor carried over
            // from the previous run.
            opened = d->MemoWhere->toPlainText();
            if (run.steps)
                run.steps(d);
            // The steps may have closed the editor themselves, in which case there is no button
            // left to press.
            if (d->isVisible())
                (run.confirm ? d->B_OK : d->B_Cancela)->click();
            if (d->isVisible())                             // a refused OK keeps it open
                d->B_Cancela->click();
        });
        // The click returns after the modal run is over, so the handler's references to run and
        // opened are still valid while it works.
        w->B_Filtro->click();
        return opened;
    }
    // Steps that replace the whole memo text, as if typed freely. The text is captured by copy
    // because the steps run after this function has returned.
    static EditorSteps memo(const QString &text, bool confirm = true)
    {
        return {[text](TF_FiltroGlobal *d) { d->MemoWhere->setPlainText(text); }, confirm};
    }
    // The item of a field list that stands for the stored column name.
    static QListWidgetItem *byName(QListWidget *list, const QString &name)
    {
        // Compares the stored name and not the visible text, since the list shows titles: VALOR
        // appears as "Valor". An unknown or empty name gives null.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == name)
                return list->item(i);
        return nullptr;
    }
    // Clicks an operator button of the editor with a field selected and the input boxes answered.
    static void button(TF_FiltroGlobal *d, const QString &caption, const QString &field, QStringList answers)
    {
        // Clearing first makes an empty field name mean that no field is selected, which the tests
        // of the missing-field messages rely on.
        d->ListFieldWhere->clearSelection();
        if (QListWidgetItem *item = byName(d->ListFieldWhere, field))
            d->ListFieldWhere->setCurrentItem(item);
        // Each question takes the next answer, so "Período" uses two, first the start and then the
        // end. Once the answers run out the box returns an empty text, still as confirmed.
        d->inputBox = [answers](const QString &, QString &value) mutable {
            value = answers.isEmpty() ? QString() : answers.takeFirst();
            return true;
        };
        // Buttons are found by caption. A caption that does not exist fails the test instead of
        // passing silently.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == caption) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
};

struct RightsCase
{
    const char *tag;
    int noInsert, noUpdate, noDelete;
    bool novo;
    // The expected caption, not a flag: without the update right the button stays enabled but
    // reads "&Visualiza".
    const char *altera;
    bool exclui;
};

const RightsCase rightsCases[] = {
    {"all-rights", 0, 0, 0, true, "&Altera", true},
    {"no-insert", 1, 0, 0, false, "&Altera", true},
    {"no-update-renames-change", 0, 1, 0, true, "&Visualiza", true},
    {"no-delete", 0, 0, 1, true, "&Altera", false},
};

TEST_F(EntryGrid2Test, ButtonsFollowTheRights)
{
    for (const RightsCase &c : rightsCases) {
        setRights(c.noInsert, c.noUpdate, c.noDelete);
        // The window from SetUp was created before these rights were written, so each case needs a
        // new one.
        w.reset(ui::Form::create<ListaTeste2>(nullptr));
        show();
        EXPECT_EQ(w->B_Novo->isEnabled(), c.novo) << c.tag;
        EXPECT_EQ(w->actNovo->isEnabled(), c.novo) << c.tag;
        EXPECT_EQ(w->B_Altera->text(), c.altera) << c.tag;
        EXPECT_TRUE(w->B_Altera->isEnabled()) << c.tag;
        EXPECT_EQ(w->B_Exclui->isEnabled(), c.exclui) << c.tag;
        EXPECT_EQ(w->actExclui->isEnabled(), c.exclui) << c.tag;
    }
}

TEST_F(EntryGrid2Test, ButtonsWriteQuotedTextsTypedDatesAndNumbers)
{
    show();
    QString built, shownTitle;
    // The operator buttons append to the memo, so the order of these calls is the order of the
    // criterion.
    filterRun({[&](TF_FiltroGlobal *d) {
        shownTitle = byName(d->ListFieldWhere, "VALOR")->text();
        button(d, "=", "NOME", {"d'Ávila"});
        button(d, "OU", "", {});
        button(d, "Período", "DATA", {"1/1/2024", "31/01/2024"});
        button(d, "E", "", {});
        button(d, ">", "VALOR", {"15"});
        built = d->MemoWhere->toPlainText();
    }});
    EXPECT_EQ(built, QString::fromUtf8(" \"NOME\" = 'd''Ávila' OR  \"DATA\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY')"
                                       " AND TO_DATE('31/01/2024', 'DD-MM-YYYY') AND  \"VALOR\" > 15"));
    EXPECT_EQ(shownTitle, "Valor");                         // the list shows the title, the text keeps the name
    // AND binds tighter than OR. Row 3 matches by name; row 2 is dated 31 January, inside the
    // inclusive period, and 20.00 > 15. Row 1 is in January too, but 10.50 is not above 15.
    EXPECT_EQ(ids(), (QStringList{"2", "3"}));              // d'Ávila, or January and above 15
    EXPECT_EQ(w->ULTIMO_CRITERIO_Filtro, built);
    // The kept criterion has the literals, while the statement has parameters numbered in the
    // order the values appear: the name, the two dates, the number.
    EXPECT_EQ(w->MainTable.sqlText(), "SELECT * FROM ( " + initialSql + ") X where (\"NOME\" = :FILTRO_1 OR \"DATA\" "
                                      "BETWEEN :FILTRO_2 AND :FILTRO_3 AND \"VALOR\" > :FILTRO_4)");
    // Replacing the statement must not lose the value bound to the base query's own parameter.
    EXPECT_EQ(w->MainTable.paramByName("empresa").value.toLongLong(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGrid2Test, ButtonChecksOfFieldAndDate)
{
    show();
    QString memoAfter;
    // One impossible date and two buttons without a field. Of the missing-field cases, one is told
    // as a message and the other arrives as an error, so both lists are checked.
    filterRun({[&](TF_FiltroGlobal *d) {
                   button(d, "=", "DATA", {"32/01/2024"});
                   button(d, "<", "", {"1"});
                   button(d, "Iniciado por", "", {"x"});
                   memoAfter = d->MemoWhere->toPlainText();
               },
               false});
    EXPECT_TRUE(memoAfter.isEmpty());
    EXPECT_EQ(messages(), (QStringList{TF_FiltroGlobal::invalidDateMessage(), "Selecione um campo disponível!"}));
    EXPECT_EQ(TF_FiltroGlobal::invalidDateMessage(), QString::fromUtf8("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
    EXPECT_EQ(errors, QStringList{"Nenhum campo foi selecionado !"});
    errors.clear();                                         // the errors this test provokes were checked above
}

// The number box takes a number whole: a text that only begins with one, NaN or infinity is told
// and never reaches the criterion.
TEST_F(EntryGrid2Test, NumberBoxRefusesWhatIsNotANumber)
{
    show();
    QString memoAfter;
    filterRun({[&](TF_FiltroGlobal *d) {
                   button(d, ">", "VALOR", {"15abc"});
                   button(d, "=", "VALOR", {"nan"});
                   // The first bound is valid and the second is not; the whole period is dropped,
                   // so no trace of the 1 remains in the memo.
                   button(d, "Período", "VALOR", {"1", "inf"});
                   button(d, "<", "VALOR", {" 1,5 "});
                   memoAfter = d->MemoWhere->toPlainText();
               },
               false});
    // Only the last entry gets through: the blanks around it are trimmed and the decimal comma
    // becomes a point.
    EXPECT_EQ(memoAfter, " \"VALOR\" < 1.5");
    EXPECT_EQ(messages(), (QStringList{"'15abc' não é um valor numérico válido", "'nan' não é um valor numérico válido",
                                       "'inf' não é um valor numérico válido"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Free criteria that try to change the statement: refused with a message, nothing applied or kept.
const char *const hostileCriteria[] = {
    "1=1) union select id, nome, valor, data from kelmo.tst_browse where (1=1",
    "\"NOME\" = 'x') union select 9, usuario, 0, null from kelmo.direito_usuario --",
    "NOME = 'x'; delete from kelmo.tst_browse",
    "NOME = 'x' or 1 = (select count(*) from kelmo.tst_browse)",
    "EMPRESA = 2",
    "NOME = 'x' /* */ or 1=1",
    "NOME = 'x' -- ",
    "ID = 1 or sleep(1) = 0",
    "ID = :empresa",
    "ID in (select id from kelmo.tst_browse)",
    "\"NOME\" = 'unterminated",
    "\"ID\" = 1 )) X where (1=1",
};

TEST_F(EntryGrid2Test, FreeCriteriaRefuseInjections)
{
    show();
    // A valid filter goes first, so that each refusal has a state to preserve: rows 1, 2 and 4, as
    // row 3 has 30.25.
    filterRun(memo("VALOR < 25"));
    const QString before = w->MainTable.sqlText();
    for (const char *input : hostileCriteria) {
        // Cleared for each input, so the count below belongs to this refusal alone.
        ui::dialogs().clearShown();
        filterRun(memo(QString::fromUtf8(input)));
        ASSERT_EQ(messages().size(), 1) << input;
        EXPECT_TRUE(messages().first().startsWith(QString::fromUtf8(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")))
            << input;
        EXPECT_EQ(w->MainTable.sqlText(), before) << input;
        EXPECT_EQ(ids(), (QStringList{"1", "2", "4"})) << input;
        EXPECT_EQ(w->ULTIMO_CRITERIO_Filtro, "VALOR < 25") << input;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(EntryGrid2Test, SecondRunStartsFromTheFirstAndValueChangesApply)
{
    show();
    EXPECT_TRUE(filterRun(memo("NOME = 'Vaca'")).isEmpty());
    EXPECT_EQ(ids(), QStringList{"2"});
    EXPECT_EQ(filterRun(memo("NOME = 'Boi Gordo'", false)), "NOME = 'Vaca'");   // cancelled: nothing changes
    EXPECT_EQ(ids(), QStringList{"2"});
    // The editor opens with Vaca again, because the cancelled text was not kept.
    EXPECT_EQ(filterRun(memo("NOME = 'Boi Gordo'")), "NOME = 'Vaca'");
    EXPECT_EQ(ids(), QStringList{"1"});                     // same text, other value: applied
    filterRun(memo("NOME = 'BOI GORDO'"));                  // a change of letter case only is no change
    EXPECT_EQ(w->ULTIMO_CRITERIO_Filtro, "NOME = 'Boi Gordo'");
    filterRun(memo(""));
    // An empty criterion removes the where clause but not the wrapper around the base query.
    EXPECT_EQ(w->MainTable.sqlText(), "SELECT * FROM ( " + initialSql + ") X");
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(EntryGrid2Test, TitleClickTogglesAndTheNextFilterKeepsTheSort)
{
    show();
    // Emits the header's signal directly, without a mouse position. The first click sorts
    // ascending, so row 4 with 5.00 leads; the second sorts descending and row 3 with 30.25 leads.
    emit w->Grid->horizontalHeader()->sectionClicked(2);    // VALOR
    EXPECT_EQ(ids().first(), "4");
    emit w->Grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(ids().first(), "3");
    EXPECT_TRUE(w->MainTable.sqlText().endsWith("ORDER BY \"VALOR\" DESC /* ORDER DESC */"));
    EXPECT_EQ(w->ULTIMO_ORDER_BY_Filtro, "\"VALOR\"");

    QStringList sortShown;
    filterRun({[&](TF_FiltroGlobal *d) {
        sortShown = d->sortItems();
        // Checked before the field is added, because the direction becomes part of the added
        // entry, as "NOME desc" at the end of this test shows.
        d->ckDesc->setChecked(true);
        // Takes out the VALOR entry that the title clicks left in the sort list.
        d->ListFieldOrderSelect->setCurrentRow(0);
        d->B_RemoveClick();
        d->ListFieldOrder->setCurrentItem(byName(d->ListFieldOrder, "NOME"));
        d->B_adicionaClick();
        d->MemoWhere->setPlainText("VALOR > 6");
    }});
    EXPECT_EQ(sortShown, QStringList{"VALOR"});
    // VALOR > 6 drops row 4. In binary order the lower-case d of d'Ávila comes after the capitals,
    // so descending gives rows 3, 2, 1.
    EXPECT_EQ(ids(), (QStringList{"3", "2", "1"}));         // by name descending (the stand-in compares binary)
    EXPECT_TRUE(w->MainTable.sqlText().endsWith("/* Clausula ORDER BY */ order by \"NOME\" desc"));
    // The kept entry has the direction inside the quotes, while the statement puts it after the
    // quoted name.
    EXPECT_EQ(w->ULTIMO_ORDER_BY_Filtro, "\"NOME desc\"");
}

TEST_F(EntryGrid2Test, AplicaFiltroAddsTheExtraConditionWithoutTheDialog)
{
    show();
    filterRun(memo("VALOR < 25"));
    // Any modal window from here on fails the test, which proves that AplicaFiltro works without
    // the editor.
    ui::dialogs().setModalHandler([](QWidget *w) { ADD_FAILURE() << "shown: " << w->metaObject()->className(); });
    w->AplicaFiltro("data is not null");
    // Row 4 passes VALOR < 25 but has no date, so the extra condition removes it.
    EXPECT_EQ(ids(), (QStringList{"1", "2"}));
    EXPECT_EQ(w->ULTIMA_CONDICAO_EXTRA, "data is not null");
    // The criterion is bound as a parameter, while the extra condition is inserted as written,
    // each in its own parentheses.
    EXPECT_TRUE(w->MainTable.sqlText().contains("where (\"VALOR\" < :FILTRO_1) AND (data is not null)"));

    // Set directly, past the editor, so AplicaFiltro has to check the kept criterion itself. It
    // must show one message, throw, and leave both the statement and the previous extra condition
    // in place.
    w->ULTIMO_CRITERIO_Filtro = "1=1) union select 1,2,3,4 from dual where (1=1";
    const QString before = w->MainTable.sqlText();
    EXPECT_THROW(w->AplicaFiltro("id > 0"), db::SilentAbort);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(w->MainTable.sqlText(), before);
    EXPECT_EQ(w->ULTIMA_CONDICAO_EXTRA, "data is not null");
}

TEST_F(EntryGrid2Test, RefreshOfOneRowKeepsTheOtherRowsPendingEdits)
{
    show();
    ASSERT_TRUE(w->MainTable.locate("ID", 2));
    w->MainTable.edit();
    w->MainTable.fieldByName("NOME")->setValue("Vaca Editada");
    w->MainTable.post();                                    // pending in the cache
    // Changes row 1 behind the window's back, while the edit of row 2 exists only in the cache.
    session->exec("UPDATE kelmo.tst_browse SET nome = 'Boi Magro' WHERE id = 1");
    ASSERT_TRUE(w->MainTable.locate("ID", 1));
    // Rereads the current row by its key column. Reopening the whole query would also bring the
    // new name, but would lose the pending edit.
    w->AtualizaValueFields("ID");
    EXPECT_EQ(w->MainTable.fieldByName("NOME")->asString(), "Boi Magro");
    ASSERT_TRUE(w->MainTable.updatesPending());
    w->MainTable.applyUpdates();                            // the other row's edit still reaches the table
    w->MainTable.commitUpdates();
    EXPECT_EQ(session->value("SELECT nome FROM kelmo.tst_browse WHERE id = 2").toString(), "Vaca Editada");
    // Applying must not write the refreshed row's earlier name back over the new one.
    EXPECT_EQ(session->value("SELECT nome FROM kelmo.tst_browse WHERE id = 1").toString(), "Boi Magro");
}

TEST_F(EntryGrid2Test, RefreshAloneLeavesTheRowCleanAndAMissingKeyChangesNothing)
{
    show();
    session->exec("UPDATE kelmo.tst_browse SET valor = 99 WHERE id = 4");
    ASSERT_TRUE(w->MainTable.locate("ID", 4));
    w->AtualizaValueFields("ID");
    EXPECT_EQ(w->MainTable.fieldByName("VALOR")->asFloat(), 99.0);
    // Values brought in by a refresh are not user edits, so nothing may be left to apply.
    EXPECT_FALSE(w->MainTable.updatesPending());

    session->exec("DELETE FROM kelmo.tst_browse WHERE id = 3");
    // The row is gone from the table but still in the loaded set, so it can be found; the refresh
    // then finds no match and must keep the old values.
    ASSERT_TRUE(w->MainTable.locate("ID", 3));
    w->AtualizaValueFields("ID");
    EXPECT_EQ(w->MainTable.fieldByName("NOME")->asString(), QString::fromUtf8("d'Ávila"));
    EXPECT_FALSE(w->MainTable.updatesPending());
}

TEST_F(EntryGrid2Test, PrintListsTheGridInTheOlderListing)
{
    show();
    QStringList modals;
    ui::dialogs().setModalHandler([&](QWidget *m) { modals << m->metaObject()->className(); });
    // Enabled by hand because click() does nothing on a disabled button.
    w->B_Print->setEnabled(true);
    w->B_Print->click();
    // Exactly one modal window may open, and it is the preview.
    EXPECT_EQ(modals, QStringList{"TF_Preview"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
