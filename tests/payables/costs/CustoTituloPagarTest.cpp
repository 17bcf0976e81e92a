// The cost lines of a title through the title window's "Distribuição Financeira" tab on the
// stand-in: a new line takes what is left to apportion, a line refused by its rules stays open
// with its values, the entry-note lock, and a deletion that warns what is left.
#include "AbaTituloFixture.h"

#include "payables/costs/CustoTituloPagar.h"
#include "payables/costs/TF_Titulo_Pagar_Detalhe_Custo.h"

#include "support/TestDb.h"

#include <QAction>
#include <QLabel>
#include <optional>

namespace {

// Drives the apportionment tab and its line window the way a user would, then compares what the
// database holds. A scenario queues closures: passosTitulo for the open title window, passosJanela
// for successive openings of the line window. list->B_AlteraClick() then sets them running, so
// rows, flags and queued steps must be in place before that call. The closures work on the title
// window's shared Q_Custo_Titulo_Pagar dataset and copy what they see into locals, which are
// judged after the call returns, next to the rows read back from custo_titulo_pagar.
class CustoTituloPagarTest : public AbaTituloTest<TF_Titulo_Pagar_Detalhe_Custo>
{
protected:
    void SetUp() override
    {
        AbaTituloTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for again here before anything uses the session.
        if (IsSkipped())
            return;
        // Grants the apportionment right the scenarios rely on;
        // EachLineOperationNeedsTheApportionmentRights sets it to 0 and has its operations
        // refused.
        session->exec(QStringLiteral("UPDATE kelmo_rh.funcionario SET permite_excluir_distrib_fin = 1 WHERE codigo_funcionario = 99901"));
        // The group's type decides whether a commitment may be used on a line: 'D' is accepted,
        // 'O' is the one the first test expects to be refused.
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo, codigo_empresa)"
                                     " VALUES (990001, 'DESPESAS', 'D', 1), (990002, 'OPERACIONAL', 'O', 1)"));
        // 990001 and 990003 sit in the accepted group and 990002 in the operating one. Two
        // acceptable commitments let a test swap one for the other without tripping the group
        // rule.
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro,"
                                     " codigo_grupo_empenho) VALUES (990001, 'MANUTENCAO', 1, 1, 990001),"
                                     " (990002, 'OPERACAO', 1, 1, 990002), (990003, 'REFORMAS', 1, 1, 990001)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.objeto_custo (id_objeto_custo, descricao, ativo) VALUES (990001, 'CURRAL', 1)"));
        // Ties the three commitments to the same cost object, so a line can change its commitment
        // and keep object 990001.
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho_conta (codigo_empenho, id_objeto_custo, codigo_grupo_empenho)"
                                     " VALUES (990001, 990001, 990001), (990002, 990001, 990002), (990003, 990001, 990001)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.objeto_custo_funcionario (id_objeto_custo, codigo_funcionario)"
                                     " VALUES (990001, 99901)"));
        // The id and the code differ on purpose: a line is typed with code 99901 and must be
        // stored with id 990001, which gravadas() makes visible.
        session->exec(QStringLiteral("INSERT INTO kelmo_fis.historico (id_historico, codigo_historico, descricao)"
                                     " VALUES (990001, 99901, 'HISTORICO TESTE')"));
        // The title is worth 1000; the amounts left to apportion in the tests are counted from
        // that value.
        addTitulo(990001, "C-1", 99501, 5, 1000);
        abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabDistribuicao);
    }
    // Deletes by key range rather than by the ids of one test, so it serves whichever scenario
    // ran. empenho_conta goes before the cost objects, commitments and groups it names, and
    // empenho before its group; the base clean-up comes last.
    void cleanUp() override
    {
        // The range also takes the line of title 990009, which the deletion test stores beside the
        // title under test.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.objeto_custo_funcionario WHERE id_objeto_custo >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.empenho_conta WHERE codigo_empenho >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.objeto_custo WHERE id_objeto_custo >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.empenho WHERE codigo_empenho >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.grupo_empenho WHERE codigo_grupo_empenho >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fis.historico WHERE id_historico >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.nota_entrada WHERE id_nota_entrada = 990001"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.custo_nota_entrada WHERE id_custo_nota_entrada >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fis.conta_contabil_objeto_custo WHERE codigo_conta_contabil >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fis.conta_contabil WHERE codigo_conta_contabil >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.liberacao_vencimento_pagar WHERE id_liberacao >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros_empenho WHERE id_parametro = 990001"));
        // The company's parameter row goes only if the test inserted it. A row that was there
        // before stays, and its changed columns are left to the guards in kept.
        if (parametrosDoTeste)
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros WHERE codigo_empresa = 1"));
        // Lets the guards go while the clean-up is still running, not later when the fixture
        // object is destroyed.
        kept.clear();
        // Clears the date the entry-note tests move around, so a following test that doesn't set
        // it starts without a cost-system date.
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET data_sistema_custo_ne = NULL"));
        TituloPagarTest::cleanUp();
    }
    // True when company 1 had no parameter row and the test had to insert one; cleanUp() reads it
    // to decide on the delete.
    bool parametrosDoTeste = false;
    // Owned by the fixture and not by the test body, so the guards last until cleanUp() drops
    // them, even if an ASSERT leaves the test early.
    std::vector<std::unique_ptr<testdb::KeepValue>> kept;
    // Fills the open line and saves it.
    static void preenche(TF_Titulo_Pagar_Detalhe_Custo &janela, const QVariant &valor, int empenho)
    {
        // Writes straight to the dataset behind the window, so a line must already be open there.
        // The result is read from the window: it closes when the line is accepted and stays
        // visible when it is refused.
        db::Query &q = F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
        q.fieldByName(QStringLiteral("VALOR"))->setValue(valor);
        q.fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(empenho);
        q.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->setValue(990001);
        q.fieldByName(QStringLiteral("CODIGO_HISTORICO"))->setValue(99901);
        janela.B_Grava->click();
    }
    static QVariant linhaAtual(const char *campo)
    {
        // Reads the dataset's current record, saved or not. Called at the start of a window step,
        // it gives the default the new line was offered.
        return F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.fieldByName(QString::fromLatin1(campo))->value();
    }
    // The stored lines: commitment:value:history id, in key order.
    QString gravadas()
    {
        // A query of its own reads the table, so the text shows what was stored and not what the
        // window's dataset still holds.
        db::Query q;
        q.setSql(QStringLiteral("SELECT CODIGO_EMPENHO, VALOR, ID_HISTORICO FROM KELMO_FIN.CUSTO_TITULO_PAGAR"
                                " WHERE SEQUENCIAL_TITULO_PAGAR = 990001 ORDER BY ID_CUSTO_TITULO_PAGAR"));
        q.open();
        QStringList out;
        // A line without history ends in a bare colon, as in "990001:1000:", which is how the
        // lines inserted directly by the tests appear.
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.field(0)->asString()).arg(q.field(1)->asFloat()).arg(q.field(2)->asString());
        return out.join(QLatin1Char(' '));
    }
    // The stored lines as commitment:value:origin.
    QString geradas()
    {
        // Values come as the database writes them, with two decimals, and a missing origin as '-'.
        // With no lines GROUP_CONCAT gives NULL, which toString() turns into an empty string.
        return session->value(QStringLiteral("SELECT GROUP_CONCAT(codigo_empenho || ':' || valor || ':' || NVL(origem, '-')"
                                             " ORDER BY codigo_empenho SEPARATOR ' ') FROM kelmo_fin.custo_titulo_pagar"
                                             " WHERE sequencial_titulo_pagar = 990001"))
            .toString();
    }
};

// The two openings share out the title's 1000. The first is offered 1000 and stores 600; the
// second is offered 1000 - 600 = 400, is refused for commitment 990002, and is saved after only
// the commitment is corrected.
TEST_F(CustoTituloPagarTest, NewLinesTakeWhatIsLeftAndARefusedLineStaysOpen)
{
    QVariant primeiroPadrao, segundoPadrao;
    bool recusada = false;
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Distribuição Financeira"));
        // Has to be read before preenche() overwrites VALOR with 600.
        primeiroPadrao = linhaAtual("VALOR");
        EXPECT_EQ(j.lblADistribuir->text(), QStringLiteral("1.000,00"));
        preenche(j, 600, 990001);
    });
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) {
        segundoPadrao = linhaAtual("VALOR");
        EXPECT_EQ(j.lblDistribuido->text(), QStringLiteral("600,00"));
        preenche(j, 400, 990002);                           // a commitment of an operating group
        // Asks for both signs of a refusal: the window is still open and the typed commitment is
        // still in the record, neither cleared nor reverted.
        recusada = j.isVisible() && linhaAtual("CODIGO_EMPENHO").toInt() == 990002;
        // Nothing but the commitment is set again. The 400 and the history in the final check
        // therefore come from what the refused attempt left in the line.
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(990001);
        j.B_Grava->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        ASSERT_TRUE(d.btnAdicionaCusto->isVisible());
        d.btnAdicionaCusto->click();
        // The second window step is reached through the menu entry, so an entry that did nothing
        // would leave that step in the queue.
        d.grdCustos->findChild<QAction *>(QStringLiteral("Adiciona1"))->trigger();   // the grid's pop-up adds as the button
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // A step left over would mean a line window that never opened, and its captured values would
    // still be empty.
    EXPECT_TRUE(passosJanela.empty());
    EXPECT_DOUBLE_EQ(primeiroPadrao.toDouble(), 1000);
    EXPECT_DOUBLE_EQ(segundoPadrao.toDouble(), 400);
    EXPECT_TRUE(recusada) << "the refused line stays in its window with what was typed";
    EXPECT_TRUE(mensagens().contains(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
                                                    "Operacionais' !")));
    // Both lines carry commitment 990001 because the refused 990002 never reached the table.
    EXPECT_EQ(gravadas(), QStringLiteral("990001:600:990001 990001:400:990001"));
}

// The line holding the whole 1000 is deleted and one of value 0 remains, so the amount to
// apportion goes from 0,00 back to the full 1.000,00 while the title still has a line.
TEST_F(CustoTituloPagarTest, DeletingALineWarnsWhatIsLeftToApportion)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                                 " codigo_empenho, codigo_objeto_custo, valor) VALUES (990001, 990001, 990001, 990001, 1000),"
                                 " (990002, 990001, 990001, 990001, 0), (990009, 990009, 990001, 990001, 50)"));
    // lines the delete must leave: the title's other line and another title's
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        ASSERT_EQ(d.Q_Custo_Titulo_Pagar.recordCount(), 2);
        // The delete button acts on the current record, so the cursor has to stand on the line of
        // 1000 for the later numbers to mean anything.
        ASSERT_EQ(d.Q_Custo_Titulo_Pagar.fieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))->asInteger(), 990001);
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.fieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->asString(),
                  QStringLiteral("(990001) MANUTENCAO"));
        // The tab's totals are labels owned by the line window's form, reached here through its
        // global pointer although no line is being edited.
        const TF_Titulo_Pagar_Detalhe_Custo &linha = *F_Titulo_Pagar_Detalhe_Custo;
        EXPECT_EQ(linha.lblValorTituloAba->text(), QStringLiteral("1.000,00"));
        // The lines of 1000 and 0 cover the title's 1000, which leaves nothing.
        EXPECT_EQ(linha.lblADistribuirAba->text(), QStringLiteral("0,00"));
        d.btnExcluiCusto->click();
        EXPECT_EQ(linha.lblADistribuirAba->text(), QStringLiteral("1.000,00")) << "the tab's totals follow the deletion";
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(gravadas(), QStringLiteral("990001:0:"));
    // gravadas() filters on title 990001 and can't see this line, so it is counted by its own key.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.custo_titulo_pagar WHERE id_custo_titulo_pagar = 990009")).toInt(), 1);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Deseja excluir registro?")));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção! Faltam 1.000,00 a serem distribuídos na apuração dos custos!!!")));
}

// The title is linked to an entry note, and three operations are tried on its line: changing the
// amount is accepted, changing the commitment and deleting the line are refused.
TEST_F(CustoTituloPagarTest, AnEntryNoteTitleKeepsWhereItsLinesPointButNotTheirAmounts)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, origem, data_entrada)"
                                 " VALUES (990001, 990001, 'M', SYSDATE)"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 990001, origem = 'M'"
                                 " WHERE sequencial_titulo_pagar = 990001"));
    // Yesterday falls between the title's issue ten days ago and the note's entry now. Being
    // issued before this date, the title doesn't get its lines drawn from the note, and the line
    // inserted below is the one under test.
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET data_sistema_custo_ne = SYSDATE - INTERVAL '1' DAY"));
    // The line covers 900 of the title's 1000, so raising it to 1000 is a change the total allows.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                                 " codigo_empenho, codigo_objeto_custo, valor) VALUES (990001, 990001, 990001, 990001, 900)"));
    // SetUp() prepared the list before the title was linked to the note. Searching again loads the
    // changed row, and locate() puts the cursor back on the title that B_AlteraClick() will open.
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) {
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.fieldByName(QStringLiteral("VALOR"))->setValue(1000);
        j.B_Grava->click();
    });
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) {
        // 990003 belongs to the same accepted group as 990001, so the refusal can't come from the
        // group rule and has to come from the entry-note lock.
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(990003);
        j.B_Grava->click();
        EXPECT_TRUE(j.isVisible()) << "a changed commitment is refused";
        // The refused change is discarded before leaving, so the window can close and the title
        // step can go on to the deletion.
        j.Cancela();
        j.B_Sair->click();
    });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        // The first click takes the step that changes the amount, the second the step that changes
        // the commitment.
        d.btnModificaCusto->click();
        d.btnModificaCusto->click();
        d.btnExcluiCusto->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(gravadas(), QStringLiteral("990001:1000:")) << "the amount alone changed; the line was not deleted";
    // Exactly two: one for the changed commitment and one for the deletion. A third would mean the
    // amount had been refused as well.
    EXPECT_EQ(mensagens().count(QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
                                               "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira da "
                                               "Nota!")), 2);
}

// An entry-note title's lines come from the note's own apportionment, in proportion to the title's
// value: drawn when the tab is shown and the title has none, drawn again when its value changes,
// and never for a title issued before the cost-system date.
TEST_F(CustoTituloPagarTest, AnEntryNoteTitlesLinesAreDrawnFromTheNoteAndFollowItsValue)
{
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 990002, origem = 'M'"
                                 " WHERE sequencial_titulo_pagar = 990001"));
    // The note's lines weigh 30 and 70, which gives 300 and 700 on the title's 1000. Their own sum
    // of 100 shows that they serve as proportions and not as amounts to copy.
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.custo_nota_entrada (id_custo_nota_entrada, sequencial_nota_entrada,"
                                 " codigo_empenho, codigo_objeto_custo, valor) VALUES (990001, 990002, 990001, 990001, 30),"
                                 " (990002, 990002, 990003, 990001, 70)"));
    // the title was issued ten days ago
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET data_sistema_custo_ne = SYSDATE + INTERVAL '1' DAY"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    QString antesDaData, aoMostrar, aposValor;
    double valorGravado = 0;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        // The title window is already on the apportionment tab here, with the cost-system date
        // still set to tomorrow, so this records that showing the tab drew nothing.
        antesDaData = geradas();
        // Leaving the tab is needed because the lines are drawn when it is shown; selecting the
        // page that is already current would not show it again.
        d.pgcTitulo->setCurrentWidget(d.tabDocumento);
        // Thirty days back is earlier than the title's issue ten days ago, so the same title now
        // qualifies.
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET data_sistema_custo_ne = SYSDATE - INTERVAL '30' DAY"));
        d.pgcTitulo->setCurrentWidget(d.tabDistribuicao);
        aoMostrar = geradas();
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.recordCount(), 2) << "the tab lists the drawn lines";
        // 30% of 1500.01 is 450.003, stored as 450.00; the last line takes 1500.01 - 450.00 =
        // 1050.01.
        list->Q_TituloPagar.fieldByName(QStringLiteral("VALOR"))->setValue(1500.01);
        // Setting the field from code doesn't move the focus, so the editor's exit handler, which
        // stores the value and redraws the lines, is called by hand.
        d.edtValor->onExit(d.edtValor);
        aposValor = geradas();
        // Read while the title window is still open, so the 1500.01 found here was stored by the
        // exit handler and not by a later save.
        valorGravado = session->value(QStringLiteral("SELECT valor FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001"))
                           .toDouble();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(antesDaData, QString()) << "issued before the cost-system date: no lines drawn";
    EXPECT_EQ(aoMostrar, QStringLiteral("990001:300.00:A 990003:700.00:A"));
    EXPECT_EQ(aposValor, QStringLiteral("990001:450.00:A 990003:1050.01:A")) << "the remainder goes to the last line";
    EXPECT_DOUBLE_EQ(valorGravado, 1500.01) << "the new value is stored before the lines are drawn";
}

// The company's minimum days between issue and due date hold a line unless the due date was
// released for the user; a commitment's own minimum replaces the company's, 0 lifting it.
TEST_F(CustoTituloPagarTest, AShortDueTermNeedsItsReleaseAndTheCommitmentsMinimumComesFirst)
{
    // Remembered before anything is inserted, since afterwards the count can't tell the test's own
    // row from one that was already there.
    parametrosDoTeste = session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.parametros WHERE codigo_empresa = 1")).toInt() == 0;
    if (parametrosDoTeste)
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros (codigo_empresa) VALUES (1)"));
    else
        for (const char *coluna : {"dias_minimo_vencimento", "id_parametro"})
            kept.push_back(std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo_fin.parametros"), QString::fromLatin1(coluna),
                                                               QStringLiteral("codigo_empresa = 1")));
    // The id_parametro set here is the one the parametros_empenho rows below carry, which links
    // the commitment's minimum to this company's parameters.
    session->exec(QStringLiteral("UPDATE kelmo_fin.parametros SET dias_minimo_vencimento = 20, id_parametro = 990001 WHERE codigo_empresa = 1"));
    struct Caso
    {
        const char *tag;
        // Pasted into the INSERT as it stands, so the text NULL becomes a real SQL NULL, which is
        // a different case from "0".
        const char *minimoEmpenho;                          // SQL value, NULL for none
        bool liberado;
        // Whether the line is saved, seen by its window closing.
        bool aceita;
    };
    // the title's term is 15 days
    const Caso casos[] = {
        {"company-minimum-20-refuses", "NULL", false, false},
        {"released-due-date-passes", "NULL", true, true},
        {"commitment-minimum-10-passes", "10", false, true},
        {"commitment-minimum-on-the-term-passes", "15", false, true},
        {"commitment-minimum-a-day-past-the-term-refuses", "16", false, false},
        {"commitment-minimum-0-lifts-the-company-one", "0", false, true},
        {"commitment-minimum-30-refuses", "30", false, false},
    };
    // Filled by the window steps in the order they run, so its index matches the one in casos.
    std::vector<bool> aceitas;
    // Each step keeps a reference to its case, so casos has to outlive B_AlteraClick(); both
    // belong to the test body.
    for (const Caso &c : casos)
        passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) {
            // The previous case's rows go first, so one release or minimum can't decide the next
            // case. All this happens with the line window already open, so the expected results
            // need the rules to be read when the line is saved.
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros_empenho WHERE id_parametro = 990001"));
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.liberacao_vencimento_pagar WHERE id_liberacao >= 990000"));
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros_empenho (codigo_empresa, conta_contabil, id_parametro,"
                                         " codigo_empenho, dias_minimo_vencimento) VALUES (1, 990001, 990001, 990001, %1)")
                              .arg(QLatin1String(c.minimoEmpenho)));
            // The release is copied from the title itself, so company, supplier, number and due
            // date match it, and it is made out to the current user's name, trimmed and in
            // capitals.
            if (c.liberado)
                session->exec(QStringLiteral("INSERT INTO kelmo_fin.liberacao_vencimento_pagar (id_liberacao, codigo_empresa,"
                                             " codigo_fornecedor, numero_titulo, usuario_liberado, data_vencimento)"
                                             " SELECT 990001, codigo_empresa, codigo_fornecedor, numero_titulo, '%1', data_vencimento"
                                             " FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")
                                  .arg(usuario.trimmed().toUpper()));
            // Four of the seven cases are accepted, so the lines reach 40 at most and the title's
            // 1000 never gets in the way of the rule under test.
            preenche(j, 10, 990001);
            aceitas.push_back(!j.isVisible());
            // A refused line keeps its window open; it is cancelled and left so that the next
            // click can open a window for the next case.
            if (j.isVisible()) {
                j.Cancela();
                j.B_Sair->click();
            }
        });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        for (size_t i = 0; i < std::size(casos); ++i)
            d.btnAdicionaCusto->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Stops the test if a window didn't open, since the loop below indexes aceitas by case.
    ASSERT_EQ(aceitas.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(aceitas[i], casos[i].aceita) << casos[i].tag;
    // The number in each message tells which minimum was applied: 20 is the company's, 30 and 16
    // are the commitment's own.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("O prazo de vencimento deve ser maior que 20 dias!")));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("O prazo de vencimento deve ser maior que 30 dias!")));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("O prazo de vencimento deve ser maior que 16 dias!")));
}

// The chart of accounts on a line: under the unified chart the commitment's account fills and locks
// its single configured cost object, clears the object of an account without cost centre and
// refuses an account with sub-accounts; otherwise the account the commitment books to is shown.
TEST_F(CustoTituloPagarTest, TheCommitmentsAccountGovernsTheLinesCostObject)
{
    // The test rewrites this flag for every case, so its guard is handed to the fixture; the
    // condition 1 = 1 takes in the whole table.
    kept.push_back(std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("plano_contas_unificado"),
                                                       QStringLiteral("1 = 1")));
    // This commitment gets no empenho_conta row. Its account below is the one that shares its
    // number, 990004.
    session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro,"
                                 " codigo_grupo_empenho) VALUES (990004, 'OBRAS', 1, 1, 990001)"));
    // This link is what the case without the unified chart shows as "990001 - MANUTENCAO GERAL".
    session->exec(QStringLiteral("UPDATE kelmo_ger.empenho_conta SET conta_contabil = 990001 WHERE codigo_empenho = 990001"));
    // The accounts cover the three outcomes: 990001 has a cost centre, 990003 has none, and the
    // one numbered 990004 has code 990006, which is the parent of 990007.
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao,"
                                 " possui_centro_custo, codigo_conta_contabil_pai) VALUES (990001, 990001, 1, 'MANUTENCAO GERAL', 1, NULL),"
                                 " (990003, 990003, 1, 'REFORMAS', 0, NULL), (990006, 990004, 1, 'OBRAS', 1, NULL),"
                                 " (990007, 990099, 1, 'OBRAS CIVIS', 1, 990006)"));
    // One object and no more for account 990001, which is the condition for it to be filled in and
    // locked.
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.conta_contabil_objeto_custo (codigo_conta_contabil, id_objeto_custo)"
                                 " VALUES (990001, 990001)"));
    struct Caso
    {
        const char *tag;
        int unificado, empenho;
        // The object typed on the line; an empty QVariant leaves it blank so that the account has
        // to supply it.
        QVariant objeto;
        bool gravada, objetoLivre;
        // objetoGravado is '-' when the line is stored without an object; conta stays empty where
        // no account label is expected, and mensagem where no refusal is.
        QString objetoGravado, conta, mensagem;
    };
    const Caso casos[] = {
        {"books-to-its-account", 0, 990001, 990001, true, true, QStringLiteral("990001"), QStringLiteral("990001 - MANUTENCAO GERAL"), {}},
        {"single-configured-object-fills-and-locks", 1, 990001, QVariant(), true, false, QStringLiteral("990001"), {}, {}},
        {"no-cost-centre-clears-the-object", 1, 990003, 990001, true, false, QStringLiteral("-"), {}, {}},
        {"account-with-sub-accounts-refused", 1, 990004, 990001, false, true, {}, {},
         QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                        "Plano de Contas! ")},
    };
    // What a window step saw, kept for checking after the run, when the window no longer shows it.
    struct Visto
    {
        bool gravada = false, objetoLivre = false;
        QString conta, rotulo;
    };
    std::vector<Visto> vistos;
    for (const Caso &c : casos)
        passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) {
            Visto v;
            db::Query &q = F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
            q.fieldByName(QStringLiteral("VALOR"))->setValue(100);
            q.fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(c.empenho);
            q.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->setValue(c.objeto);
            // Values set from code don't trigger the editors' exits, so both are called here,
            // commitment first, because its account decides what becomes of the object.
            ui::guarded([&] {
                j.onEmpenhoExit();
                j.onObjetoExit();
            });
            // The object's button, the account and the label are read before saving, since a
            // successful save closes the window.
            v.objetoLivre = j.b_objeto->isEnabled();
            // A hidden label may still hold text from an earlier line, so hidden counts as no
            // account shown.
            v.conta = j.L_Conta_Contabil->isHidden() ? QString() : j.L_Conta_Contabil->text();
            v.rotulo = j.lblEmpenho->text();
            j.B_Grava->click();
            v.gravada = !j.isVisible();
            if (j.isVisible()) {
                j.Cancela();
                j.B_Sair->click();
            }
            vistos.push_back(v);
        });
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        for (const Caso &c : casos) {
            // Set before the click, so the line window already opens under the chart its case asks
            // for.
            session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET plano_contas_unificado = %1").arg(c.unificado));
            d.btnAdicionaCusto->click();
        }
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(vistos.size(), std::size(casos));
    QStringList objetos;
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(vistos[i].gravada, c.gravada);
        EXPECT_EQ(vistos[i].objetoLivre, c.objetoLivre);
        EXPECT_EQ(vistos[i].conta.toStdString(), c.conta.toStdString());
        EXPECT_EQ(vistos[i].rotulo, c.unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
        if (!c.mensagem.isEmpty())
            EXPECT_TRUE(mensagens().contains(c.mensagem));
        // Only saved cases leave a row, so the refused one adds nothing and the expected text is
        // "990001,990001,-".
        if (c.gravada)
            objetos << c.objetoGravado;
    }
    // GROUP_CONCAT skips NULLs, so without the '-' a line stored with no object would vanish from
    // the list. Key order matches the order of the cases.
    const QString gravados = session->value(QStringLiteral("SELECT GROUP_CONCAT(NVL(codigo_objeto_custo || '', '-') ORDER BY id_custo_titulo_pagar"
                                                           " SEPARATOR ',') FROM kelmo_fin.custo_titulo_pagar"
                                                           " WHERE sequencial_titulo_pagar = 990001"))
                                 .toString();
    EXPECT_EQ(gravados, objetos.join(QLatin1Char(',')));
}

} // namespace

// An approved title opened only for viewing, by a user who may still apportion approved titles:
// "Adiciona" puts the title into edit mode first and the line is added as on an edited title.
TEST_F(CustoTituloPagarTest, AddingOnAViewedTitleByAUserWhoMayApportionItAddsTheLine)
{
    // A local guard is enough here, because the flag matters only while this test body runs.
    testdb::KeepValue aprovacao(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("aprovacao_pagamento"),
                                QStringLiteral("1 = 1"));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET aprovacao_pagamento = 1"));
    // The approved state is written on the title and also as an approval record, both before the
    // list is searched again.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET situacao_aprovacao = 'A' WHERE sequencial_titulo_pagar = 990001"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)"
                                 " VALUES (990001, 'A', 'CHEFE', SYSDATE)"));
    // The right to apportion approved titles; with 0 here and an approved title, the rights test
    // below expects a refusal.
    session->exec(QStringLiteral("UPDATE kelmo_rh.funcionario SET alterar_distribuicao = 1 WHERE codigo_funcionario = 99901"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    passosJanela.push_back([&](TF_Titulo_Pagar_Detalhe_Custo &j) { preenche(j, 1000, 990001); });
    // Left empty until the title step runs, so a step that never ran can't be mistaken for one
    // that found the title being edited.
    std::optional<bool> vendo;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
        // Taken before the click, since adding the line changes the dataset's state from Browse to
        // Edit.
        vendo = !d.AtivaOuDesativa && list->Q_TituloPagar.state() == db::DataSetState::Browse;
        ASSERT_TRUE(d.btnAdicionaCusto->isEnabled());
        d.btnAdicionaCusto->click();
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit);
    };
    list->B_AlteraClick();
    // This fixture's cleanUp() doesn't touch the approval table, so the test removes its own
    // record.
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar = 990001"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(vendo, std::optional<bool>(true)) << "opened for viewing";
    EXPECT_TRUE(passosJanela.empty()) << "the line window opened";
    EXPECT_EQ(gravadas(), QStringLiteral("990001:1000:990001"));
}

// The apportionment rights are asked when a line is added, changed or deleted, whatever the tab's
// buttons show: a user without them is told which operation he may not do and the stored lines
// stay as they were.
TEST_F(CustoTituloPagarTest, EachLineOperationNeedsTheApportionmentRights)
{
    testdb::KeepValue aprovacao(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("aprovacao_pagamento"),
                                QStringLiteral("1 = 1"));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET aprovacao_pagamento = 1"));
    // The line covers the title's whole 1000, and its unchanged text at the end of each case
    // proves that the operation did nothing.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                                 " codigo_empenho, codigo_objeto_custo, valor) VALUES (990001, 990001, 990001, 990001, 1000)"));
    enum Operacao { Adiciona, Modifica, Exclui };
    struct Caso
    {
        const char *tag;
        int permite;                                        // PERMITE_EXCLUIR_DISTRIB_FIN
        const char *situacao;                               // of the title's approval
        const char *alterarAprovados;                       // ALTERAR_DISTRIBUICAO
        Operacao operacao;
        QString mensagem;
    };
    // Each case takes away one right only. The first three lack the general right on a title
    // marked 'N'; the last two have it but lack the one for titles marked 'A' or 'V'.
    const Caso casos[] = {
        {"adding-without-the-right", 0, "N", "1", Adiciona,
         QStringLiteral("Usuário não possui permissão para adicionar a Distribuição Financeira !")},
        {"changing-without-the-right", 0, "N", "1", Modifica,
         QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !")},
        {"deleting-without-the-right", 0, "N", "1", Exclui,
         QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !")},
        {"deleting-on-an-approved-title-without-its-right", 1, "A", "0", Exclui,
         QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !")},
        {"changing-on-an-endorsed-title-without-its-right", 1, "V", "0", Modifica,
         QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !")},
    };
    // Unlike the tables of cases above, this one opens the title window anew for each case,
    // because rights and approval state are changed before it opens.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_rh.funcionario SET permite_excluir_distrib_fin = %1, alterar_distribuicao = %2"
                                     " WHERE codigo_funcionario = 99901").arg(c.permite).arg(QLatin1String(c.alterarAprovados)));
        session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET situacao_aprovacao = '%1' WHERE sequencial_titulo_pagar = 990001")
                          .arg(QLatin1String(c.situacao)));
        // The approval state was just updated in the table, so the list has to be read again
        // before the title is opened from it.
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
        // Forgets the earlier cases' messages, so that position 0 below is the first one of this
        // case.
        ui::dialogs().clearShown();
        passosTitulo = [&](TF_Titulo_Pagar_Detalhe &d) {
            ASSERT_EQ(d.Q_Custo_Titulo_Pagar.recordCount(), 1);
            // the operation's own handler, as its button, menu entry and double click reach it
            widgets::SpeedButton *botao = c.operacao == Adiciona   ? d.btnAdicionaCusto
                                          : c.operacao == Modifica ? d.btnModificaCusto
                                                                   : d.btnExcluiCusto;
            // Calling the handler directly reaches the check of rights even where the tab has
            // disabled or hidden the button.
            botao->onClick(botao);
        };
        list->B_AlteraClick();
        EXPECT_TRUE(passosJanela.empty()) << "no line window opened";
        // value(0) gives an empty string when no message was shown, so the case fails on the
        // comparison instead of reading past the list.
        EXPECT_EQ(mensagens().value(0), c.mensagem) << "told first, before the title window's own close question";
        EXPECT_FALSE(mensagens().contains(QStringLiteral("Deseja excluir registro?")));
        EXPECT_EQ(gravadas(), QStringLiteral("990001:1000:")) << "the stored line stays";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
