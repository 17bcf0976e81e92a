// The payables title list on the stand-in: status boxes, species released to the user, the
// user's own titles, search fields with their operators, company box, rights and sorting.
#include "TituloPagarFixture.h"

#include "payables/list/TituloPagarSql.h"


// Fixture for the filter tests. It adds one title for each status, and a fourth whose species the
// user has not been released, which must stay out of the lists. The tests change rights, boxes or
// search fields, run the search and compare the keys; where order is not the point they sort them
// with ordenadas() first. Refused input is collected in errors, and messages to the user in
// ui::dialogs().
class TituloPagarListTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        if (IsSkipped())
            return;
        // The values 100, 200 and 300 and the due dates 5, -5 and -3 days from today give
        // different orders, so a sort by value can be told from the due date order.
        addTitulo(990001, "A-1", 99501, 5, 100);                                   // open, not yet due
        addTitulo(990002, "A-2", 99502, -5, 200);                                  // open, overdue
        addTitulo(990003, "A-3", 99501, -3, 300, 99901, 1, QString(), "-1");       // settled
        addTitulo(990004, "A-4", 99501, 5, 400, 99902);                            // species not released
    }
};

TEST_F(TituloPagarListTest, StatusBoxesChooseTheFilter)
{
    showList();
    EXPECT_EQ(chaves(), QList<int>{990001}) << "Abertos alone: open and not yet due";
    struct Caso { bool a, l, v; QList<int> esperado; };
    // Ticked boxes add up: Abertos stands for open and not yet due, Vencidos for open and overdue,
    // Liquidados for settled. Liquidados with Vencidos thus lists 990002 and 990003 but not
    // 990001. No box ticked sets no status limit and lists the same as all three. Title 990004 is
    // in none of the results.
    const Caso casos[] = {
        {true, false, true, {990001, 990002}},  {false, true, false, {990003}},  {false, false, true, {990002}},
        {true, true, false, {990001, 990003}},  {false, true, true, {990002, 990003}},
        {true, true, true, {990001, 990002, 990003}}, {false, false, false, {990001, 990002, 990003}},
    };
    for (const Caso &c : casos) {
        status(c.a, c.l, c.v);
        ui::guarded([&] { list->B_PesquisaClick(); });
        EXPECT_EQ(ordenadas(chaves()), c.esperado) << c.a << c.l << c.v;
    }
}

TEST_F(TituloPagarListTest, SpeciesNotReleasedIsNeverListedAlsoByKey)
{
    showList();
    status(true, true, true);
    list->cbxCampo->setCurrentIndex(1);                                          // Sequencial_Titulo_Pagar
    list->onCampoChange();
    // The blanks around the key are there on purpose; a search text is trimmed before it is used.
    list->Word_Search->setText(QStringLiteral(" 990004 "));
    // The record of messages keeps growing, so it is emptied here to let the count below speak of
    // this search alone.
    ui::dialogs().clearShown();
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_TRUE(chaves().isEmpty());
    ASSERT_EQ(ui::dialogs().shown().size(), 1) << "a search that finds nothing says so";
    EXPECT_EQ(ui::dialogs().shown().first().text, QStringLiteral("Nenhum título encontrado com os filtros informados."));
    // The same search with a released title does find its row, which shows that the empty result
    // before came from the species and not from the key field. The message count stays at one.
    list->Word_Search->setText(QStringLiteral("990003"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(chaves(), QList<int>{990003});
    EXPECT_EQ(ui::dialogs().shown().size(), 1) << "nothing more said when titles are listed";
}

TEST_F(TituloPagarListTest, UserWithoutTheViewRightSeesOnlyHisOwnTitles)
{
    // Title 990002 becomes the user's own. The others keep a different creator, so they show
    // whether the limit is applied.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET usuario_criacao = '%1' WHERE sequencial_titulo_pagar = 990002").arg(usuario));
    // Null has to count like 0: without an explicit right the user sees just the titles created
    // under his name.
    for (const QString &direito : {QStringLiteral("0"), QStringLiteral("NULL")}) {
        session->exec(QStringLiteral("UPDATE kelmo_rh.funcionario SET visualizar_titulo_pagar = %1 WHERE codigo_funcionario = 99901").arg(direito));
        showList();
        status(true, true, true);
        ui::guarded([&] { list->B_PesquisaClick(); });
        EXPECT_EQ(chaves(), QList<int>{990002}) << direito.toStdString();
    }
    // With no employee row there is no value to read at all, a different case from a null column,
    // and it must limit the list in the same way.
    session->exec(QStringLiteral("DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 99901"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(chaves(), QList<int>{990002}) << "no employee row";
}

TEST_F(TituloPagarListTest, ValueSearchBindsTheNumberWithItsOperatorOnce)
{
    showList();
    status(true, true, true);
    list->cbxCampo->setCurrentIndex(9);                                          // Valor
    list->onCampoChange();
    EXPECT_EQ(list->cbxOperador->count(), 6) << "numeric fields have no pattern operators";
    list->cbxOperador->setCurrentText(QStringLiteral(">="));
    list->Word_Search->setText(QStringLiteral("200"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(ordenadas(chaves()), (QList<int>{990002, 990003}));
    // Searching again, by the button and by closing the company box, must build the same condition
    // afresh. One added on top of the last, or lost, would show as an error or a changed list.
    ui::guarded([&] { list->B_PesquisaClick(); });
    ui::guarded([&] { list->Combo_EmpresaCloseUp(); });
    EXPECT_EQ(ordenadas(chaves()), (QList<int>{990002, 990003}));
    // each operator on the value 200 itself, between the titles of 100 and 300
    struct Operador { const char *operador; QList<int> esperado; };
    const Operador operadores[] = {
        {"=", {990002}},         {"<", {990001}},         {"<=", {990001, 990002}},
        {">", {990003}},         {">=", {990002, 990003}}, {"<>", {990001, 990003}},
    };
    for (const Operador &o : operadores) {
        list->cbxOperador->setCurrentText(QString::fromLatin1(o.operador));
        ui::guarded([&] { list->B_PesquisaClick(); });
        EXPECT_EQ(ordenadas(chaves()), o.esperado) << o.operador;
    }
    // Goes back to a known list of two titles, against which the refused texts below can be seen
    // to change nothing.
    list->cbxOperador->setCurrentText(QStringLiteral(">="));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_EQ(ordenadas(chaves()), (QList<int>{990002, 990003}));

    // "nan", "inf" and "2e2" are here because common number conversions accept them; "2e2" would
    // be 200. The search takes plain decimal numbers only, and "200abc" is not cut down to its
    // leading digits.
    for (const char *typed : {"abc", "200abc", "nan", "inf", "2e2"}) {
        SCOPED_TRACE(typed);
        list->Word_Search->setText(QString::fromLatin1(typed));
        ui::guarded([&] { list->B_PesquisaClick(); });
        EXPECT_EQ(ordenadas(chaves()), (QList<int>{990002, 990003})) << "the list stays as it was";
        EXPECT_EQ(errors, QStringList{QStringLiteral("'%1' não é um valor numérico válido").arg(QString::fromLatin1(typed).toUpper())})
            << "the text as the case box turned it";
        // The next pass expects exactly one message, so this one must not stay in the list.
        errors.clear();                                     // the non-number this case types
    }
}

TEST_F(TituloPagarListTest, PatternOperatorsOnNamesAndCompanyBox)
{
    showList();
    status(true, true, true);
    list->cbxCampo->setCurrentIndex(4);                                          // Favorecido
    list->onCampoChange();
    list->cbxOperador->setCurrentText(QStringLiteral("Iniciado"));
    // The text is trimmed and upper-cased before the pattern sign is added, which gives
    // "PECUARIA%". With the blanks kept, no name would start with it.
    list->Word_Search->setText(QStringLiteral("  pecuaria "));
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(chaves(), QList<int>{990002}) << "upper-cased by default";
    EXPECT_EQ(list->parametro(QStringLiteral("FAVORECIDO")).toString(), QStringLiteral("PECUARIA%"));

    // An empty search text sets no condition, although field and operator are still chosen, so the
    // company box alone decides what is listed next.
    list->Word_Search->clear();
    addTitulo(990005, "A-5", 99501, 5, 500, 99901, 2);
    list->Combo_Empresa->setCurrentIndex(list->Combo_Empresa->findData(2));
    // Closing the box runs the search itself. That is why the new title of company 2 appears
    // without a click on the button.
    list->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(), QList<int>{990005});
    // The entry with data 0 stands for all companies and lifts the limit again.
    list->Combo_Empresa->setCurrentIndex(list->Combo_Empresa->findData(0));
    list->Combo_EmpresaCloseUp();
    EXPECT_EQ(ordenadas(chaves()), (QList<int>{990001, 990002, 990003, 990005}));
}

TEST_F(TituloPagarListTest, TitleClickSortsAndRightsSetTheButtons)
{
    // The flags are negative: 1 takes a right away and 0 leaves it. Here the user may delete but
    // neither insert nor change, so Novo is disabled and Altera offers only a view. The row has to
    // exist before showList(), as the buttons are checked straight after it.
    session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('%1', 1, 1, 0)").arg(usuario));
    showList();
    EXPECT_FALSE(list->B_Novo->isEnabled());
    EXPECT_EQ(list->B_Altera->text(), QStringLiteral("&Visualiza"));
    EXPECT_TRUE(list->B_Exclui->isEnabled());
    EXPECT_TRUE(list->B_Recibo->isVisibleTo(list.get())) << "Recibo_Titulo_Pagar is 1 in the demo";
    EXPECT_FALSE(list->b_solicitacao->isVisibleTo(list.get()));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Título a Pagar"));
    EXPECT_EQ(list->v_origem, QStringLiteral("T"));

    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(chaves(), (QList<int>{990002, 990003, 990001})) << "due date order";
    const int valor = list->grdTitulos->columnIndex(QStringLiteral("VALOR"));
    // The first click on a title sorts upwards, 100, 200, 300, and the second click on the same
    // column turns the order round.
    list->OnCliqueTitulo(list->grdTitulos, list->grdTitulos->columns().at(valor));
    EXPECT_EQ(chaves(), (QList<int>{990001, 990002, 990003}));
    list->OnCliqueTitulo(list->grdTitulos, list->grdTitulos->columns().at(valor));
    EXPECT_EQ(chaves(), (QList<int>{990003, 990002, 990001}));
    EXPECT_EQ(list->grdTitulos->columns().at(10).caption, QStringLiteral("PagFor"));
}

TEST_F(TituloPagarListTest, PagForListsOpenTitlesWaitingForTheBankReturn)
{
    // Both titles have an item, but only that of 990002 still has a null retorno. Title 990001 has
    // been answered with 'OK' and must not be listed, although it is open.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno)"
                                 " VALUES (99901, 990002, NULL), (99902, 990001, 'OK')"));
    showList();
    // Liquidados is ticked beforehand so that the handler has something to clear. PagFor forces
    // Abertos and Vencidos on and Liquidados off, since it looks for titles not yet settled.
    list->chkLiquidados->setChecked(true);
    list->chkPagFor->setChecked(true);
    list->onPagForClick();
    EXPECT_TRUE(list->chkAbertos->isChecked());
    EXPECT_TRUE(list->chkVencidos->isChecked());
    EXPECT_FALSE(list->chkLiquidados->isChecked());
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(chaves(), QList<int>{990002});
    // The query's RETORNO is a flag, not the bank's text: 1 means the answer is still awaited.
    EXPECT_EQ(list->Q_TituloPagar.fieldByName(QStringLiteral("RETORNO"))->value().toInt(), 1);
    EXPECT_EQ(list->Q_TituloPagar.fieldByName(QStringLiteral("SITUACAO"))->asString(), QStringLiteral("Pendente"));
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.item_pagamento_eletronico WHERE id_item_pagamento_eletronico BETWEEN 99900 AND 99999"));
}

TEST(TituloPagarSql, SearchValueAndOperator)
{
    using namespace titulos;
    // The steps are trim, change of case, then the pattern sign: at the end for Iniciado, in front
    // for Finalizado, on both sides for Contendo. Blanks inside the text are kept.
    EXPECT_EQ(valorPesquisa(0, QStringLiteral("  Abc De "), sqltext::SearchCase::Lower, QStringLiteral("Iniciado")), QVariant(QStringLiteral("abc de%")));
    EXPECT_EQ(valorPesquisa(4, QStringLiteral("x"), sqltext::SearchCase::Identical, QStringLiteral("Contendo")), QVariant(QStringLiteral("%x%")));
    EXPECT_EQ(valorPesquisa(5, QStringLiteral("x"), sqltext::SearchCase::Upper, QStringLiteral("Finalizado")), QVariant(QStringLiteral("%X")));
    // The field number decides the type of the value. Fields 6 and 7 give a date read as day,
    // month, year, and a day the calendar lacks throws. Field 9 gives a number with a decimal
    // comma, so " 1,5 " becomes 1.5.
    EXPECT_EQ(valorPesquisa(7, QStringLiteral("05/03/2024"), sqltext::SearchCase::Upper, QStringLiteral("=")), QVariant(QDate(2024, 3, 5)));
    EXPECT_THROW(valorPesquisa(6, QStringLiteral("31/02/2024"), sqltext::SearchCase::Upper, QStringLiteral("=")), std::exception);
    EXPECT_EQ(valorPesquisa(9, QStringLiteral(" 1,5 "), sqltext::SearchCase::Upper, QStringLiteral(">")), QVariant(1.5));
    // A point as thousands separator is refused together with the comma, so "1.000,50" is an error
    // and not a guess at 1000.5.
    for (const char *naoNumero : {"nan", "-inf", "infinity", "12abc", "1e3", "1.000,50"})
        EXPECT_THROW(valorPesquisa(9, QString::fromLatin1(naoNumero), sqltext::SearchCase::Identical, QStringLiteral("=")), db::Error)
            << naoNumero;
}

// The supplier's name searched with each operator, one search after another as the user changes
// the operator box: each search starts from the saved text, so only the operator chosen applies.
TEST_F(TituloPagarListTest, SupplierNameSearchAppliesOnlyTheChosenOperator)
{
    showList();
    status(true, true, true);
    list->cbxCampo->setCurrentIndex(4);                                          // Favorecido
    list->onCampoChange();
    // The search texts are typed in lower case and the names are stored in upper case, so the
    // matches below rest on this choice.
    list->RadioMaiuscula->setChecked(true);
    struct Caso { const char *tag, *operador, *texto; QList<int> esperado; };
    // The order of the cases matters. "=" comes right after a Contendo search, so pattern signs
    // left over from it would spoil the match. "rita" is found by Contendo but by no name's
    // beginning, which keeps Iniciado apart from it.
    const Caso casos[] = {
        {"contains", "Contendo", "rita", {990001, 990003}},
        {"equal-after-a-pattern", "=", "pecuaria ouro fino", {990002}},
        {"starts-with", "Iniciado", "pecuaria", {990002}},
        {"ends-with", "Finalizado", "rita ltda", {990001, 990003}},
        {"starts-with-is-no-contains", "Iniciado", "rita", {}},
        {"different", "<>", "fazenda santa rita ltda", {990002}},
    };
    for (const Caso &c : casos) {
        list->cbxOperador->setCurrentText(QString::fromLatin1(c.operador));
        // Selecting a text the box does not have could leave the former operator in place, and the
        // case would then test the wrong one without notice.
        ASSERT_EQ(list->cbxOperador->currentText(), QString::fromLatin1(c.operador)) << c.tag;
        list->Word_Search->setText(QString::fromLatin1(c.texto));
        ui::guarded([&] { list->B_PesquisaClick(); });
        EXPECT_EQ(ordenadas(chaves()), c.esperado) << c.tag;
    }
    // an operator the box does not offer compares with "=": it brings no other title in
    list->cbxCampo->setCurrentIndex(9);                                          // Valor
    list->onCampoChange();
    // Put into the statement as it stands, this text would make the condition "T.VALOR <> 0 OR
    // T.VALOR = 200" and list the other values as well. Compared with "=", only the title of 200
    // comes back.
    list->cbxOperador->addItem(QStringLiteral("<> 0 OR T.VALOR ="));
    list->cbxOperador->setCurrentIndex(list->cbxOperador->count() - 1);
    list->Word_Search->setText(QStringLiteral("200"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    EXPECT_EQ(ordenadas(chaves()), QList<int>{990002});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Only a search the user asks for says it found nothing: the list's own searches on showing and
// after instalments (which start again from "<Todas>", wherever it sorts) say nothing.
TEST_F(TituloPagarListTest, OnlyASearchTheUserAskedForSaysItFoundNothing)
{
    // no species released to the user: no title is listed
    testdb::KeepRows especies(*session, QStringLiteral("kelmo_fin.especie_titulo_usuario"),
                              QStringLiteral("usuario = kelmo.usuario_sessao()"));
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo_usuario WHERE usuario = kelmo.usuario_sessao()"));
    // Emptied before showList(), so that a message raised while the list is being shown would be
    // counted.
    ui::dialogs().clearShown();
    showList();
    ASSERT_TRUE(list->Q_TituloPagar.isEmpty());
    EXPECT_TRUE(ui::dialogs().shown().isEmpty()) << "showing";
    // Another company is chosen first, so that the return to "<Todas>" in reiniciaPesquisa() can
    // be seen.
    list->Combo_Empresa->setCurrentIndex(list->Combo_Empresa->findData(2));
    list->reiniciaPesquisa();
    EXPECT_EQ(list->Combo_Empresa->currentData().toInt(), 0);
    EXPECT_EQ(list->Combo_Empresa->currentText(), QStringLiteral("<Todas>"));
    EXPECT_TRUE(list->Q_TituloPagar.isActive());
    EXPECT_TRUE(ui::dialogs().shown().isEmpty()) << "the search started again after instalments";
    // The result is as empty as before, but now the button was clicked, and exactly one message
    // appears.
    list->B_Pesquisa->click();
    ASSERT_EQ(ui::dialogs().shown().size(), 1);
    EXPECT_EQ(ui::dialogs().shown().first().text, QStringLiteral("Nenhum título encontrado com os filtros informados."));
}
