/*
 * Runs a TF_DetailGrid2 editor through new, change, delete and view-only calls and compares the
 * outcome with the rows of kelmo.tst_editor. A test hands its steps to whileOpen first; the call
 * that follows, such as AlteraRegistro, opens the window and carries them out before it returns.
 * The reply to a question comes from answer, which has to be set before the click or call that
 * raises the question.
 */
#include "EditorFixture.h"

// A descendant that replaces the save, as the payment-modality editor does.
class CountingEditor2 : public ItemEditor<TF_DetailGrid2>
{
public:
    using ItemEditor<TF_DetailGrid2>::ItemEditor;
    // The count goes up before the base save runs, so a save that throws is counted too.
    void Grava() override
    {
        ++saves;
        TF_DetailGrid2::Grava();
    }
    int saves = 0;
};

using DetailGrid2Test = EditorTest<CountingEditor2>;

TEST_F(DetailGrid2Test, ReplacedSaveServesButtonsAndCloseQuestion)
{
    whileOpen([&] {
        type(editor->E_Id, QStringLiteral("8"));
        type(editor->E_Nome, QStringLiteral("Oito"));
        editor->B_Novo->click();                            // save, then the next record
        EXPECT_EQ(query->state(), db::DataSetState::Insert);
        type(editor->E_Id, QStringLiteral("9"));
        type(editor->E_Nome, QStringLiteral("Nove"));
        editor->B_Grava->click();
    });
    editor->NovoRegistro(query.get());
    // One save came from B_Novo and one from B_Grava, both through the override.
    EXPECT_EQ(editor->saves, 2);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor WHERE id IN (8, 9)")).toInt(), 2);

    // the close question hands the focused value over first, so it is not lost
    gotoId(1);
    answer = ui::mrYes;
    whileOpen([&] {
        type(editor->E_Nome, QStringLiteral("Fechado"));
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(editor->saves, 3);
    EXPECT_EQ(questions(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 1")).toString(), QStringLiteral("Fechado"));
}

TEST_F(DetailGrid2Test, DeleteAlwaysAsksAndViewOnlyRunEnablesSaveAndNewAfterwards)
{
    gotoId(2);
    // After No both rows remain. The reply is not remembered, so the second call asks again.
    answer = ui::mrNo;
    editor->ExcluiRegistro(query.get());
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor")).toInt(), 2);
    answer = ui::mrYes;
    editor->ExcluiRegistro(query.get());
    EXPECT_EQ(questions(), (QStringList{QStringLiteral("Deseja excluir registro?"), QStringLiteral("Deseja excluir registro?")}));
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor")).toInt(), 1);

    editor->B_Grava->setEnabled(false);
    editor->actNovo->setEnabled(false);
    whileOpen([&] {
        EXPECT_FALSE(editor->B_Grava->isEnabled());
        editor->B_Sair->click();
    });
    editor->ConsultaRegistro(query.get());
    // Both come back enabled although they were off before the run: this base does not give back
    // the earlier states.
    EXPECT_TRUE(editor->B_Grava->isEnabled());
    EXPECT_TRUE(editor->actNovo->isEnabled());
}

TEST_F(DetailGrid2Test, FailedDeleteRollsBackAndCancelsTheCache)
{
    editor->OnCommit = [](bool excluindo) {
        if (excluindo)
            throw db::Error(QStringLiteral("não pode"));
    };
    gotoId(1);
    // The hook's error reaches the caller. By then the rollback has kept the stored row and the
    // cancelled cache has brought it back into the query, so both counts are 2 again.
    EXPECT_THROW(editor->ExcluiRegistro(query.get()), db::Error);
    EXPECT_FALSE(inTransaction());
    EXPECT_FALSE(query->updatesPending());
    EXPECT_EQ(query->recordCount(), 2);
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo.tst_editor")).toInt(), 2);
}

TEST_F(DetailGrid2Test, CancelToTheCloseQuestionAsksAgainOnTheNextClose)
{
    gotoId(1);
    whileOpen([&] {
        type(editor->E_Nome, QStringLiteral("Rascunho"));
        answer = ui::mrCancel;
        editor->B_Sair->click();
        EXPECT_TRUE(editor->isVisible());
        // The reply is changed between the two clicks of one run, so Cancel keeps the window open
        // and Yes then saves.
        answer = ui::mrYes;
        editor->B_Sair->click();
    });
    editor->AlteraRegistro(query.get());
    EXPECT_EQ(questions(), (QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                        QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo.tst_editor WHERE id = 1")).toString(), QStringLiteral("Rascunho"));
}
