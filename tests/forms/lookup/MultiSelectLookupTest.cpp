// The multi-select look-up: ticks, the active filter and the list of chosen keys.
#include "LookupFixture.h"

#include "forms/lookup/TF_PesquisaGlobal5Report.h"

#include <QHeaderView>

namespace {

// Every test here follows one pattern: set parametrosPesquisa, hand whileOpen the actions to run
// while the form is up, then call Open, which returns the chosen keys or nothing. Results seen
// inside the lambda are copied to locals and checked after Open.
class MultiSelectTest : public LookupTest
{
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the form
        // would still be created in a skipped test.
        if (IsSkipped())
            return;
        f.reset(ui::Form::create<TF_PesquisaGlobal5Report>(nullptr));   // checked when it runs
    }
    // Call this before each Open, since Open leaves Sql empty. SEL has to be column 0, where
    // tickRow clicks and the tick values are read.
    void multiSelect()
    {
        f->parametrosPesquisa.Sql = "select 0 SEL, id \"Código\", nome \"Nome\", ativo from kelmo.tst_lookup";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    // A second call for the same id takes the tick away again. A failed ASSERT leaves only this
    // helper, and the calling lambda goes on.
    void tickRow(int id)
    {
        ASSERT_TRUE(f->Query.locate(QString::fromUtf8("CÓDIGO"), id));
        // recNo counts from 1 and model rows from 0. With 1, 2, 3, 5 listed, id 5 is record 4 and
        // model row 3.
        emit f->tvwLista->clicked(f->tvwLista->model()->index(f->Query.recNo() - 1, 0));
    }
    // Walks the data set itself, so the ids come in the current sort order. The cursor ends past
    // the last row, which does not disturb tickRow because it locates its own row.
    QStringList shownIds()
    {
        QStringList ids;
        for (f->Query.first(); !f->Query.eof(); f->Query.next())
            ids << f->Query.fieldByName(QString::fromUtf8("CÓDIGO"))->asString();
        return ids;
    }
    std::unique_ptr<TF_PesquisaGlobal5Report> f;
};

TEST_F(MultiSelectTest, TickedRowsComeBackInListOrderAndStartWithActiveRowsOnly)
{
    multiSelect();
    QStringList listed;
    bool activePanel = false;
    whileOpen(f.get(), [&] {
        activePanel = f->pnlAtivo->isVisible();
        listed = shownIds();
        // Ticked in the reverse of the list order on purpose: the expected keys are 2, 5, so the
        // click order must not decide the result.
        tickRow(5);
        tickRow(2);
        f->B_OKClick();
    });
    const auto keys = f->Open();
    ASSERT_TRUE(keys);
    EXPECT_TRUE(activePanel);                               // "ATIVO" in the text turns the filter on
    // Id 4 is the inactive row, so it is missing until the inactive box is used.
    EXPECT_EQ(listed, (QStringList{"1", "2", "3", "5"}));
    EXPECT_EQ(*keys, (QStringList{"2", "5"}));
    EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());       // reset after the choice
    EXPECT_EQ(f->parametrosPesquisa.DefaultField.toInt(), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Sorting by a title keeps what the user set up: the active rows only, and the ticks.
TEST_F(MultiSelectTest, TitleSortKeepsTheActiveFilterAndTheTicks)
{
    multiSelect();
    QStringList sorted;
    whileOpen(f.get(), [&] {
        tickRow(5);
        tickRow(2);
        // The index counts SEL as well: SEL is 0, Código 1 and Nome 2. The ticks are set before
        // this, so they have to survive the new order.
        emit f->tvwLista->horizontalHeader()->sectionClicked(2);              // "Nome"
        sorted = shownIds();
        f->B_OKClick();
    });
    const auto keys = f->Open();
    // The lower-case d of d'Ávila comes after the capital V, as in a sort by character code.
    EXPECT_EQ(sorted, (QStringList{"1", "5", "2", "3"}));   // Boi Gordo, Novilho, Vaca, d'Ávila; no Bezerro
    ASSERT_TRUE(keys);
    // Same ticks as in the test before, but 5 now stands above 2 in the list, so the keys change
    // places.
    EXPECT_EQ(*keys, (QStringList{"5", "2"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(MultiSelectTest, OneRowListReturnsItUnticked)
{
    multiSelect();
    whileOpen(f.get(), [&] {
        // Only Vaca, id 2, matches. The lambda never calls B_OKClick, so the search itself has to
        // end the form.
        f->Word_Search->setText("vac");
        f->B_Localiza->click();                             // one row: chosen at once
    });
    const auto keys = f->Open();
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, QStringList{"2"});
}

TEST_F(MultiSelectTest, NeitherSituationShowsTheMessageAndKeepsTheList)
{
    multiSelect();
    int rowsAfterUntick = 0;
    QStringList texts;
    whileOpen(f.get(), [&] {
        f->chkAtivos->click();                              // neither box ticked now
        rowsAfterUntick = f->Query.recordCount();
        // The messages are read before the next click, so they can only come from unticking the
        // active box.
        for (const auto &m : ui::dialogs().shown())
            texts << m.text;
        f->chkInativos->click();                            // the one inactive row: chosen at once
    });
    const auto keys = f->Open();
    // The refused change leaves the active rows 1, 2, 3 and 5 in place.
    EXPECT_EQ(rowsAfterUntick, 4);
    EXPECT_EQ(texts, QStringList{TF_PesquisaGlobal5Report::situacaoMessage()});
    // The check above compares the message with its own source and would pass with any wording;
    // this one pins the text.
    EXPECT_EQ(TF_PesquisaGlobal5Report::situacaoMessage(), QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, QStringList{"4"});
}

TEST_F(MultiSelectTest, SelectAllInvertAndNewSearchDropsTicks)
{
    multiSelect();
    QStringList afterInvert;
    whileOpen(f.get(), [&] {
        f->b_SelecionarTodosClick();
        tickRow(3);                                         // unticks it again
        // For rows 1, 2, 3, 5 the SEL values are 1, 1, 0, 1 before this call and 0, 0, 1, 0 after
        // it.
        f->b_InverterSelecaoClick();                        // only 3 stays ticked
        afterInvert.clear();
        for (int r = 0; r < f->Query.recordCount(); ++r)
            afterInvert << f->Query.valueAt(r, 0).toString();
        f->B_Localiza->click();                             // a new search loses every tick
        f->b_SelecionarTodosClick();
        f->b_DesmarcarTodosClick();
        tickRow(1);
        f->B_OKClick();
    });
    const auto keys = f->Open();
    EXPECT_EQ(afterInvert, (QStringList{"0", "0", "1", "0"}));
    ASSERT_TRUE(keys);
    // Any tick left by b_DesmarcarTodosClick would bring more keys than the one ticked last.
    EXPECT_EQ(*keys, QStringList{"1"});
}

TEST_F(MultiSelectTest, SingleChoiceWithoutSelColumnAndCancel)
{
    f->parametrosPesquisa.Sql = "select id \"Código\", nome \"Nome\" from kelmo.tst_lookup";
    // Field 2 is Nome, so the returned key is the name and not the id.
    f->parametrosPesquisa.ResultField = 2;
    // Both start as true, the wrong answer, so the test fails if the lambda never runs.
    bool ativoShown = true, multiShown = true;
    whileOpen(f.get(), [&] {
        ativoShown = f->pnlAtivo->isVisible();
        multiShown = f->pnlMultiplasSelecao->isVisible();
        // The text has no ativo column, so no situation filter applies and the inactive row 4 can
        // be found.
        ASSERT_TRUE(f->Query.locate(QString::fromUtf8("CÓDIGO"), 4));
        f->onListaDblClick();
    });
    const auto keys = f->Open();
    EXPECT_FALSE(ativoShown);
    EXPECT_FALSE(multiShown);
    ASSERT_TRUE(keys);
    EXPECT_EQ(*keys, QStringList{"Bezerro"});

    // The first Open emptied Sql, so it is filled again before the cancelled round.
    multiSelect();
    whileOpen(f.get(), [&] { f->B_CancelaClick(); });
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());
}

// The list fits its columns to their contents from four listed fields on (the selection column
// counts, the active column does not) and shows at most nine data columns.
TEST_F(MultiSelectTest, ColumnWidthsAndCountFollowTheListedFields)
{
    // Fitting starts at four fields including SEL: SEL and three make four and fit, while three
    // and ativo do not. The shown count leaves SEL out and stops at nine.
    const struct
    {
        const char *tag;
        bool multi;
        int fields;                                         // data fields after SEL
        bool ativo;
        bool fitted;
        int shown;
    } cases[] = {
        {"three-fields", false, 3, false, false, 3},
        {"four-fields", false, 4, false, true, 4},
        {"four-fields-one-of-them-active", false, 3, true, false, 3},
        {"sel-and-two-fields", true, 2, false, false, 2},
        {"sel-and-three-fields", true, 3, false, true, 3},
        {"nine-fields-all-shown", false, 9, false, true, 9},
        {"ten-fields-the-tenth-hidden", false, 10, false, true, 9},
        {"sel-and-nine-fields-all-shown", true, 9, false, true, 9},
        {"sel-and-ten-fields-the-tenth-hidden", true, 10, false, true, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        QStringList columns;
        if (c.multi)
            columns << "0 SEL";
        // The same id is selected under the aliases C1, C2 and so on, so any number of columns can
        // be had from one table. SEL and two fields give "select 0 SEL, id C1, id C2 from
        // kelmo.tst_lookup".
        for (int i = 1; i <= c.fields; ++i)
            columns << QStringLiteral("id C%1").arg(i);
        if (c.ativo)
            columns << "ativo";
        f->parametrosPesquisa.Sql = "select " + columns.join(", ") + " from kelmo.tst_lookup";
        f->parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        // Starts as the opposite of the expected value, so a round whose lambda never runs cannot
        // pass.
        bool fitted = !c.fitted;
        int shown = -1;
        whileOpen(f.get(), [&] {
            const QHeaderView *header = f->tvwLista->horizontalHeader();
            fitted = header->sectionResizeMode(header->count() - 1) == QHeaderView::Interactive;
            shown = 0;
            // The leading C picks out the data columns; SEL and ativo do not begin with it.
            for (const widgets::GridColumn &column : f->tvwLista->columns())
                if (column.visible && column.fieldName.startsWith('C'))
                    ++shown;
            f->B_CancelaClick();
        });
        EXPECT_FALSE(f->Open());
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(MultiSelectTest, FailingStatementEndsWithoutAListAndResets)
{
    f->parametrosPesquisa.Sql = "select nada from kelmo.tst_lookup";
    // No whileOpen here: Open has to return by itself when the statement fails, with nobody to
    // close the form.
    EXPECT_FALSE(f->Open());
    EXPECT_TRUE(f->parametrosPesquisa.Sql.isEmpty());
}

} // namespace
