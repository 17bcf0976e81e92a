/*
 * Puts a TF_DetailGrid5 editor through new, change, delete and view-only runs and checks the
 * window, the query and the stored rows. Steps are given to whileOpen before the call that opens
 * the window and run while that call is still busy, so checks placed after the call see the
 * finished state. Replies to questions come from answer, a hook on OnCommit can watch or fail a
 * save or delete, and messages of failed steps collect in errors.
 */
#include "EditorFixture.h"

#include <QHeaderView>

using Editor5 = ItemEditor<TF_DetailGrid5>;
using DetailGrid5Test = EditorTest<Editor5>;

TEST_F(DetailGrid5Test, NewChangeAndDeleteEachCommit)
{
    QList<bool> hooks;
    // The argument is true for a delete and false for a save. The hook runs inside the open
    // transaction, so an error thrown from it can still undo the work.
    editor->OnCommit = [&](bool excluindo) {
        EXPECT_TRUE(inTransaction());
        hooks << excluindo;
    };
    whileOpen([&] {
        EXPECT_EQ(query->state(), db::DataSetState::Insert);
        type(editor->E_Id, QStringLiteral("3"));
        type(editor->E_Nome, QStringLiteral("Novo"));
        // The box takes a decimal comma: 5,5 typed here reads back from the table as 5.50.
        type(editor->E_Valor, QStringLiteral("5,5"));
        editor->B_Grava->click();
    });
    editor->NovoRegistro(query.get());
    EXPECT_EQ(db(QStringLiteral("SELECT nome || '/' || valor FROM kelmo.tst_editor WHERE id = 3")).toString(),
              QStringLiteral("Novo/5.50"));
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    EXPECT_FALSE(query->updatesPending());
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(editor->shows, 1);

    gotoId(1);
    whileOpen([&] {
        EXPECT_EQ(query->state(), db::DataSetState::Edit);
        type(editor->E_Nome, QStringLiteral("Zuleica"));
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 1")).toString(), QStringLiteral("Zuleica"));

    answer = ui::mrNo;
    gotoId(2);
    editor->ExcluiRegistro(query.get(), true, 0);
    EXPECT_EQ(questions(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor")).toInt(), 3);

    answer = ui::mrYes;
    editor->ExcluiRegistro(query.get(), true, 0);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor WHERE id = 2")).toInt(), 0);
    EXPECT_FALSE(query->updatesPending());

    ui::dialogs().clearShown();
    gotoId(1);
    editor->ExcluiRegistro(query.get(), false, ui::mrYes);  // the caller's own answer: no question
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor")).toInt(), 1);
    // The insert and the change give false and the two confirmed deletes true; the delete answered
    // with No did not reach the hook.
    EXPECT_EQ(hooks, (QList<bool>{false, false, true, true}));
}

TEST_F(DetailGrid5Test, FailedSaveRollsBackAndKeepsTheTypedValuesForARetry)
{
    bool hookFails = true;
    editor->OnCommit = [&](bool) {
        if (hookFails)
            throw db::Error(QStringLiteral("regra do gancho"));
    };
    // a transaction the caller left open is the one the save ends
    session->database().startTransaction();
    // Row 50 is not committed when the save begins, so the rollback of the failed save takes it
    // away too, hence the count of 0 below.
    session->exec(QStringLiteral("INSERT INTO kelmo.tst_editor VALUES (50, 'Pendente', 1)"));
    gotoId(1);
    whileOpen([&] {
        type(editor->E_Nome, QStringLiteral("Primeira"));
        editor->B_Grava->click();                           // the hook fails after the update ran
        ASSERT_EQ(errors, QStringList{QStringLiteral("regra do gancho")});
        EXPECT_TRUE(editor->isVisible());
        // The query stays in Edit with the typed name while the table is back at Zilda, so a retry
        // needs no retyping.
        EXPECT_EQ(query->state(), db::DataSetState::Edit);
        EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Primeira"));
        EXPECT_FALSE(inTransaction());
        EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 1")).toString(), QStringLiteral("Zilda"));
        EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor WHERE id = 50")).toInt(), 0);

        // With the hook passing, the second attempt fails in the table itself. The field accepts
        // -3 as a number, so the box shows it formatted as -3,00 after the refusal.
        hookFails = false;
        type(editor->E_Valor, QStringLiteral("-3"));        // refused by the table's check
        editor->B_Grava->click();
        EXPECT_EQ(errors.size(), 2);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(query->fieldByName("VALOR")->asDecimal(), db::Decimal(-3, 0));
        EXPECT_EQ(editor->E_Valor->text(), QStringLiteral("-3,00"));
        EXPECT_EQ(editor->E_Nome->text(), QStringLiteral("Primeira"));
        EXPECT_FALSE(inTransaction());

        // The third attempt sends this value together with the name typed before the first
        // failure, which gives Primeira/7.00.
        type(editor->E_Valor, QStringLiteral("7"));
        editor->B_Grava->click();
        EXPECT_FALSE(editor->isVisible());
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(db(QStringLiteral("SELECT nome || '/' || valor FROM kelmo.tst_editor WHERE id = 1")).toString(),
              QStringLiteral("Primeira/7.00"));
    EXPECT_FALSE(query->updatesPending());
    errors.clear();                                         // the errors this test provokes were checked above
}

TEST_F(DetailGrid5Test, ReadOnlyRunLocksTheWindowAndANewRecordRestoresIt)
{
    denyUpdate();
    gotoId(1);
    // Used by both read-only runs. The exit button and action stay enabled, as the user still
    // needs a way out.
    auto checkLocked = [&] {
        EXPECT_FALSE(editor->B_Novo->isEnabled());
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        EXPECT_TRUE(editor->B_Sair->isEnabled());
        EXPECT_FALSE(editor->actNovo->isEnabled());
        EXPECT_FALSE(editor->actGrava->isEnabled());
        EXPECT_FALSE(editor->actAdiciona->isEnabled());
        EXPECT_TRUE(editor->actSair->isEnabled());
        EXPECT_TRUE(editor->Grid->gridReadOnly());
        EXPECT_TRUE(editor->E_Nome->controlReadOnly());
    };
    whileOpen([&] {
        EXPECT_EQ(editor->shows, 1);
        EXPECT_TRUE(editor->NO_Update);
        checkLocked();
        // The locked box ignores the key, so the record is unchanged and leaving raises no
        // question.
        type(editor->E_Nome, QStringLiteral("x"));
        EXPECT_EQ(editor->E_Nome->text(), QStringLiteral("Zilda"));
        // the save itself refuses an existing row without the update right
        EXPECT_THROW(editor->Grava(), db::Error);
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(query.get());
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    EXPECT_EQ(editor->shows, 1);

    // a second read-only run keeps the states saved by the first
    whileOpen([&] {
        checkLocked();
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(editor->shows, 2);                            // each run shows once, then parks the handler

    allowUpdate();
    whileOpen([&] {
        EXPECT_TRUE(editor->B_Novo->isEnabled());
        EXPECT_TRUE(editor->B_Grava->isEnabled());
        EXPECT_TRUE(editor->actNovo->isEnabled());
        EXPECT_TRUE(editor->actGrava->isEnabled());
        EXPECT_TRUE(editor->actAdiciona->isEnabled());
        EXPECT_FALSE(editor->Grid->gridReadOnly());
        EXPECT_FALSE(editor->E_Nome->controlReadOnly());
        editor->B_Sair->click();                            // nothing typed: no question
    });
    editor->NovoRegistro(query.get());
    EXPECT_EQ(editor->shows, 3);
    // Zero shows that the control states kept since the first read-only run were given back and
    // dropped, so a later lock starts by saving fresh ones.
    EXPECT_EQ(editor->savedObjectsCount(), 0);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
    // The new record nobody typed into is discarded on exit, which leaves the two rows from the
    // start.
    EXPECT_EQ(query->recordCount(), 2);
}

struct CloseCase
{
    const char *tag;
    int answer;
    const char *stored;
};

TEST_F(DetailGrid5Test, CloseQuestionSavesDiscardsOrStays)
{
    // The order matters: the first case stores Salvo, and the other two expect to find it still
    // there after Descartado has been thrown away.
    const CloseCase cases[] = {
        {"yes-saves", ui::mrYes, "Salvo"},
        {"no-discards", ui::mrNo, "Salvo"},
        {"cancel-stays-open", ui::mrCancel, "Salvo"},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.tag);
        ui::dialogs().clearShown();
        gotoId(1);
        whileOpen([&] {
            type(editor->E_Nome, c.answer == ui::mrYes ? QStringLiteral("Salvo") : QStringLiteral("Descartado"));
            answer = c.answer;
            editor->B_Sair->click();                        // typed and not left: still a change
            // Cancel leaves the window open with the typed value in the field, so a second click,
            // answered No, is needed to end the run.
            if (c.answer == ui::mrCancel) {
                EXPECT_TRUE(editor->isVisible());
                EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Descartado"));
                answer = ui::mrNo;
                editor->B_Sair->click();
            }
            EXPECT_FALSE(editor->isVisible());
        });
        editor->AlteraRegistro(query.get());
        // value(0) gives an empty string for an empty list, so a question that was not asked fails
        // the comparison instead of reading out of range.
        EXPECT_EQ(questions().value(0), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 1")).toString(),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(query->fieldByName("NOME")->asString(), QString::fromLatin1(c.stored));
        EXPECT_FALSE(query->updatesPending());
    }
}

TEST_F(DetailGrid5Test, TypedValueNotLeftIsSavedAndExitHandlerRunsOnce)
{
    int exits = 0;
    // By the time the exit handler runs, the field already holds the typed value, so a handler may
    // work from the field.
    editor->E_Nome->onExit = [&](QObject *sender) {
        EXPECT_EQ(sender, editor->E_Nome);
        EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Digitado"));
        ++exits;
    };
    gotoId(2);
    whileOpen([&] {
        type(editor->E_Nome, QStringLiteral("Digitado"));
        // The focus is still in the box when the save is clicked, so the save has to bring on the
        // exit itself. The count of 1 shows that closing the window does not run the handler
        // again.
        ASSERT_TRUE(editor->E_Nome->hasFocus());
        editor->B_Grava->click();
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(exits, 1);
    // The handler must still be attached after the run, or the next one would go without it.
    EXPECT_TRUE(static_cast<bool>(editor->E_Nome->onExit));
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 2")).toString(), QStringLiteral("Digitado"));
}

TEST_F(DetailGrid5Test, NewButtonSavesAndStartsTheNextRecord)
{
    QObject *sender = nullptr;
    auto base = editor->onShow;
    // The earlier handler is captured by value because this assignment replaces it, and it is
    // called so that its own work still happens.
    editor->onShow = [&, base] {
        sender = editor->showSender();
        base();
    };
    whileOpen([&] {
        type(editor->E_Id, QStringLiteral("7"));
        type(editor->E_Nome, QStringLiteral("Sete"));
        editor->B_Novo->click();
        EXPECT_TRUE(editor->isVisible());
        // B_Novo runs onShow again with itself as the sender, so one opening of the window counts
        // two shows.
        EXPECT_EQ(sender, editor->B_Novo);
        EXPECT_EQ(query->state(), db::DataSetState::Insert);
        editor->B_Sair->click();
    });
    editor->NovoRegistro(query.get());
    EXPECT_EQ(editor->shows, 2);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 7")).toString(), QStringLiteral("Sete"));
    EXPECT_EQ(query->recordCount(), 3);
}

TEST_F(DetailGrid5Test, ViewOnlyRunDisablesSaveAndNewAndGivesBackTheirStates)
{
    // These two are off before the run and must be off after it, while the save button and action
    // come back on: each control gets its own earlier state.
    editor->actNovo->setEnabled(false);
    editor->B_Novo->setEnabled(false);
    whileOpen([&] {
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        EXPECT_FALSE(editor->actGrava->isEnabled());
        EXPECT_EQ(query->state(), db::DataSetState::Browse);
        editor->B_Sair->click();
    });
    editor->ConsultaRegistro(query.get());
    EXPECT_TRUE(editor->B_Grava->isEnabled());
    EXPECT_TRUE(editor->actGrava->isEnabled());
    EXPECT_FALSE(editor->B_Novo->isEnabled());
    EXPECT_FALSE(editor->actNovo->isEnabled());
}

TEST_F(DetailGrid5Test, EnterMovesOnAndWalksTheGridColumns)
{
    whileOpen([&] {
        editor->E_Id->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor->E_Id, Qt::Key_Return);
        EXPECT_TRUE(editor->E_Nome->hasFocus());
        editor->Grid->setFocus(Qt::TabFocusReason);
        // Columns count from zero, so Enter on column 2 wraps to column 0.
        editor->Grid->setSelectedIndex(2);                  // the last column
        QTest::keyClick(editor->Grid, Qt::Key_Return);
        EXPECT_EQ(editor->Grid->selectedIndex(), 0);
        editor->B_Sair->click();
    });
    editor->ConsultaRegistro(query.get());
}

TEST_F(DetailGrid5Test, TitleClickSortsTheGridQuery)
{
    editor->Grid->onTitleClick = [&](widgets::GridTable *grid, const widgets::GridColumn &column) {
        editor->CliqueTitulo(grid, column);
    };
    whileOpen([&] {
        auto *header = editor->Grid->horizontalHeader();
        // The header receives mouse events on its viewport, so the click goes there: 5 pixels past
        // the left edge of section 1, at half the height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        editor->B_Sair->click();
    });
    editor->ConsultaRegistro(query.get());
    EXPECT_TRUE(query->isActive());
    // The sort adds its clause as the last line of the statement and leaves the query open, now
    // with Alberto ahead of Zilda.
    EXPECT_EQ(query->sql().last(), QStringLiteral("ORDER BY \"NOME\""));
    query->first();
    EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Alberto"));
}

TEST_F(DetailGrid5Test, CellValueTheFieldRefusesStopsTheSave)
{
    gotoId(1);
    whileOpen([&] {
        auto *grid = editor->Grid;
        // recNo counts from one and model rows from zero, hence the subtraction. Column 2 holds
        // the amount.
        const QModelIndex cell = grid->dataModel()->index(query->recNo() - 1, 2);
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // edit() opens an editor inside the cell and gives it the focus, so it can be picked up as
        // the focus widget.
        auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(cellEditor, nullptr);
        cellEditor->selectAll();
        QTest::keyClicks(cellEditor, QStringLiteral("abc"));
        // "abc" cannot become a number, so the save stops when the cell hands over its value; the
        // window stays open and the record stays in Edit.
        editor->B_Grava->click();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(query->state(), db::DataSetState::Edit);
        EXPECT_EQ(cellEditor->text(), QStringLiteral("abc"));   // still there to be fixed

        cellEditor->selectAll();
        QTest::keyClicks(cellEditor, QStringLiteral("12,5"));
        editor->B_Grava->click();
        EXPECT_FALSE(editor->isVisible());
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(db(QStringLiteral("SELECT valor FROM kelmo.tst_editor WHERE id = 1")).toString(), QStringLiteral("12.50"));
    errors.clear();                                         // the errors this test provokes were checked above
}

TEST_F(DetailGrid5Test, FailedSaveFromTheCloseQuestionKeepsTheWindowOpen)
{
    gotoId(1);
    whileOpen([&] {
        type(editor->E_Valor, QStringLiteral("-3"));        // refused by the table's check
        answer = ui::mrYes;
        // Yes starts a save, the table refuses it, and the close is called off with the
        // transaction ended and the edit still open.
        editor->B_Sair->click();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(query->state(), db::DataSetState::Edit);
        EXPECT_EQ(editor->E_Valor->text(), QStringLiteral("-3,00"));
        EXPECT_FALSE(inTransaction());
        // No gives up the edit, so the row keeps its 10.00 and no cached change is left behind.
        answer = ui::mrNo;
        editor->B_Sair->click();
        EXPECT_FALSE(editor->isVisible());
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(db(QStringLiteral("SELECT valor FROM kelmo.tst_editor WHERE id = 1")).toString(), QStringLiteral("10.00"));
    EXPECT_FALSE(query->updatesPending());
    errors.clear();                                         // the errors this test provokes were checked above
}
