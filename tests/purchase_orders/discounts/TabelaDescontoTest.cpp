/*
 * Drives a purchase order's discount rows through the item editor, the insertion window, the row
 * editor and the order page, then checks what each one left in the database. The fixture seeds a
 * small company table under fixed high ids, so the expected rows can be written out as short
 * "id:percentage" strings. The windows are modal: a test first installs its steps as a modal
 * handler and then opens the window, while `answer` holds the reply to the confirmation question.
 * Most results are read back with SQL through `session`. The rule that enables the page's buttons
 * is tested apart, from plain values and without the fixture.
 */
#include "CalendarWindow.h"

#include "platform/db/Database.h"
#include "platform/db/TransactionGuard.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/discounts/TF_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchase_orders/discounts/TF_OrdemCompraDetalheTabelaDesconto.h"
#include "purchase_orders/discounts/TF_TabelaDescontoDetalhe.h"

#include "purchase_orders/order/Comandos.h"

#include <QToolButton>
#include <array>

using namespace orders_test;

namespace {

// Company 1 controls discounts. Species 9900001 has classifications 9900001 and 9900002, species
// 9900002 has 9900003; classification 9900004 (species 9900001) is company 2's. The company's
// table: rows 9900001..9900003 of species 9900001 (typifications and qualities varying),
// 9900004 of species 9900002, and company 2's 9900005.
class DiscountTable : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so control comes back
        // here. Without this check the seeding below would still run for a skipped test.
        if (IsSkipped())
            return;
        // Both parameter columns are handed to keep before the first UPDATE below overwrites them
        // for company 1. A further column changed by that UPDATE needs its own call here.
        keep("kelmo_pec.parametro_ordem_compra_gado", "controle_desconto");
        keep("kelmo_pec.parametro_ordem_compra_gado", "validar_cota_oc");
        // The order matters to a reader and to any key constraint: each row comes after the rows
        // whose ids it uses, with the discount rows last. New ids must stay between 9900000 and
        // 9999999, the range that limpa deletes.
        for (const char *sql : {
                 "UPDATE kelmo_pec.parametro_ordem_compra_gado SET controle_desconto = 1, validar_cota_oc = 0 WHERE codigo_empresa = 1",
                 "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (9900001, 'ZZ Boi', 1), (9900002, 'ZZ Vaca', 1)",
                 "INSERT INTO kelmo_pec.raca (id_raca, codigo_raca, descricao) VALUES (9900001, 'ZZ1', 'ZZ Nelore')",
                 "INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, codigo_empresa, descricao, peso_inicial, peso_final) "
                 "VALUES (9900001, 9900001, 1, 'ZZ Leve', 0, 240), (9900002, 9900001, 1, 'ZZ Pesado', 240.001, 999), "
                 "(9900003, 9900002, 1, 'ZZ Vaca', 0, 999), (9900004, 9900001, 2, 'ZZ Filial', 0, 999)",
                 "INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao) VALUES (9900001, 'ZZ Castrado'), (9900002, 'ZZ Inteiro')",
                 "INSERT INTO kelmo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (9900001, 'ZZ Uniforme'), (9900002, 'ZZ Escasso')",
                 "INSERT INTO kelmo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, "
                 "id_qualidade_carcaca, percentual_desconto) VALUES (9900001, 1, 9900001, 9900001, 9900001, 2.5), "
                 "(9900002, 1, 9900001, 9900002, 9900001, 3), (9900003, 1, 9900002, 9900001, 9900002, 1), "
                 "(9900004, 1, 9900003, 9900001, 9900001, 4), (9900005, 2, 9900004, 9900001, 9900001, 9)"})
            session->exec(QString::fromUtf8(sql));
        // USER() gives name@host. The part before the @, in upper case, is the form the tests
        // expect in the creation and change columns, and direito stores the same text as the
        // employee's username.
        usuario = session->value(QStringLiteral("SELECT UPPER(SUBSTRING_INDEX(USER(), '@', 1)) FROM DUAL")).toString();
    }
    // Removes by id range rather than by listed id, so rows a test adds to these tables inside the
    // range go too. Copied rows are found by order number, not by company row. The employee is the
    // exception, matched by its single id. Tables missing from this list, such as the slaughter
    // lot ones, must be emptied by the test that fills them.
    void limpa() override
    {
        for (const char *sql : {"DELETE FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.tabela_desconto WHERE id_tabela_desconto BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.raca WHERE id_raca BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.tipificacao_gado WHERE id_tipificacao_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.qualidade_carcaca WHERE id_qualidade_carcaca BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 9900001"})
            session->exec(QString::fromUtf8(sql));
    }
    // The company rows the order holds, in their order, as "id:percentage".
    QString linhasDaOrdem(qint64 ordem = pendente)
    {
        // GROUP_CONCAT over no rows yields NULL, which becomes an empty string, so tests compare
        // with QString() to say that the order holds nothing. Percentages carry two decimals here:
        // a seeded 2.5 reads back as 2.50.
        return session
            ->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_tabela_desconto, ':', percentual_desconto) ORDER BY id_tabela_desconto) "
                                   "FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = %1")
                        .arg(ordem))
            .toString();
    }
    // Gives the session's own database user an employee record whose discount right is `altera`, 0
    // or 1. Deleting first lets a test call this again with the other value without a second
    // record for the same id.
    void direito(int altera)
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 9900001"));
        session->exec(QStringLiteral("INSERT INTO kelmo_rh.funcionario (codigo_funcionario, nome, username, altera_tab_desconto_gado) "
                                     "VALUES (9900001, 'ZZ Comprador', '%1', %2)")
                          .arg(usuario)
                          .arg(altera));
    }
    // Writes the posted item as the item editor does: its rows in one transaction.
    static bool escreve(db::Query *item)
    {
        // The post runs before a transaction is opened, so a rule that refuses the item with
        // SilentAbort leaves nothing to roll back. The record is then still being edited, and the
        // caller has to cancel it.
        try {
            item->post();
        } catch (const db::SilentAbort &) {
            return false;
        }
        // If applyUpdates throws, the guard goes out of scope uncommitted and the item's rows are
        // rolled back together. commitUpdates comes after the commit, so the query does not settle
        // its pending changes before the database has taken them.
        db::TransactionGuard transacao(*db::Database::byAlias(QStringLiteral("Data_Base")));
        item->applyUpdates();
        transacao.commit();
        item->commitUpdates();
        return true;
    }
    // Runs the insertion window on an order with the four filters, answering the count question
    // with `resposta`; true when the window closed itself.
    bool insere(const std::array<int, 4> &filtros, int resposta, qint64 ordem = pendente)
    {
        bool fechou = false;
        // Set before the window opens, because the question is asked during the click on
        // btnConfirma, inside the handler.
        answer = resposta;
        ui::dialogs().setModalHandler([&](QWidget *w) {
            auto *janela = qobject_cast<TF_OrdemCompraDetalheInsereTabelaDesconto *>(w);
            // The handler may be given a modal widget of another type; the cast then fails and
            // that widget is left alone.
            if (!janela)
                return;
            EXPECT_EQ(testsupport::deadControls(janela), QStringList());   // as the user gets it
            EXPECT_EQ(janela->txtEmpresa->text().left(5), "01 - ");
            for (size_t i = 0; i < filtros.size(); ++i) {
                janela->filtros[i].edit->setValue(filtros[i]);
                // Setting the value from code does not move the focus, so the exit step is called
                // by hand as if the user had left the field. The index ties the array to the
                // window: species, classification, typification, quality.
                janela->filtroExit(int(i));
            }
            janela->btnConfirma->click();
            // Read straight after the click, while still in the handler. Once showModal has
            // returned, visibility would no longer tell a window that closed itself from one
            // closed afterwards.
            fechou = !janela->isVisible();
        });
        // The window receives the order and company 1, which is why its company text is expected
        // to start with "01 - ". The handler above does its work during showModal, so `fechou` is
        // settled by the time it returns.
        const auto janela = ui::createScoped(F_OrdemCompraDetalheInsereTabelaDesconto, nullptr, QVariant(ordem), QVariant(1));
        janela->showModal();
        return fechou;
    }

    // Upper-case name of the database user, read once in SetUp and expected in the user columns of
    // the rows the tests create or change.
    QString usuario;
};

// One order goes through several stages, and each stage starts from the rows the one before it
// left. Moving or removing a stage changes the expected strings of those that follow.
TEST_F(DiscountTable, SpeciesOfAnAcceptedItemBringsItsCompanyRowsAndTakesThemAwayWhenNoItemNeedsThem)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        db::Query *item = d->Q_Item_Ordem_Compra_Gado;
        auto preenche = [item](const QVariant &especie, const QVariant &quantidade) {
            item->fieldByName(QStringLiteral("CODIGO_RACA"))->setValue(QStringLiteral("ZZ1"));
            item->fieldByName(QStringLiteral("Código"))->setValue(especie);
            item->fieldByName(QStringLiteral("Quantidade"))->setValue(quantidade);
            item->fieldByName(QStringLiteral("Média de Peso"))->setValue(15);
            item->fieldByName(QStringLiteral("Valor Arroba"))->setValue(300);
        };

        // refused by a rule after its species was taken: no row is copied
        item->append();
        // The empty QVariant leaves the quantity null after the species is already set, which is
        // what makes the post fail. cancel then drops the refused record before the next append.
        preenche(9900001, QVariant());
        EXPECT_FALSE(escreve(item));
        item->cancel();
        EXPECT_EQ(linhasDaOrdem(), QString());

        item->append();
        preenche(9900001, 10);
        // An ASSERT leaves just this lambda, not the whole test. The last message shown is added
        // so that a refusal explains itself in the output.
        ASSERT_TRUE(escreve(item)) << lastMessage().toStdString();
        // Company row 9900005 is also of species 9900001, through classification 9900004, but
        // belongs to company 2 and must stay out.
        EXPECT_EQ(linhasDaOrdem(), "9900001:2.50,9900002:3.00,9900003:1.00") << "species 9900001 of company 1 only";
        d->CalculaTotais();
        EXPECT_EQ(d->tabelaDesconto->Tabela->Q_TabelaDesconto->recordCount(), 3) << "the page shows what was copied";

        // a changed species swaps the rows
        item->edit();
        // This is the order's one item, so nothing else needs species 9900001: its three rows
        // leave and the single row of species 9900002 arrives.
        item->fieldByName(QStringLiteral("Código"))->setValue(9900002);
        ASSERT_TRUE(escreve(item)) << lastMessage().toStdString();
        EXPECT_EQ(linhasDaOrdem(), "9900004:4.00");

        // the copy belongs to the item's transaction: nothing of it is committed on its own
        item->append();
        preenche(9900001, 5);
        item->post();
        {
            // The inner block sets the guard's lifetime. It ends without a commit, which undoes
            // both the item and its copied rows.
            db::TransactionGuard transacao(*db::Database::byAlias(QStringLiteral("Data_Base")));
            item->applyUpdates();
            // Counted while the transaction is still open: row 9900004 from before plus the three
            // rows of species 9900001 make 4. After the block the order is back to one.
            EXPECT_EQ(comandos::valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.ordem_compra_tabela_desconto "
                                                     "WHERE id_ordem_compra_gado = :ORDEM"),
                                      {{"ORDEM", pendente}})
                          .toInt(),
                      4);
        }                                                   // the save failed after the write: rolled back
        EXPECT_EQ(linhasDaOrdem(), "9900004:4.00");
        // The rollback undid the database side, but the query still holds the new item as pending.
        // Without this, the applyUpdates further down would send it again.
        item->cancelUpdates();

        // rows the delete must leave: the order's rows of another species, another order's rows
        // of the same species
        OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(pendente, 9900001, 1);
        // Seeds rows directly, with no item behind them. Order 9900005 gets the same species that
        // is about to leave the pending order, so a delete that ignored the order number would
        // show up.
        OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(9900005, 9900002, 1);
        ASSERT_EQ(linhasDaOrdem(), "9900001:2.50,9900002:3.00,9900003:1.00,9900004:4.00");
        // The remaining item is the one changed to species 9900002, so deleting it should take row
        // 9900004 and nothing else.
        item->first();
        item->deleteRecord();
        db::TransactionGuard transacao(*db::Database::byAlias(QStringLiteral("Data_Base")));
        item->applyUpdates();
        transacao.commit();
        item->commitUpdates();
        EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.item_ordem_compra_gado "
                                                "WHERE id_ordem_compra_gado = %1").arg(pendente)).toInt(), 0);
        EXPECT_EQ(linhasDaOrdem(), "9900001:2.50,9900002:3.00,9900003:1.00") << "the deleted item's species left with it";
        EXPECT_EQ(linhasDaOrdem(9900005), "9900004:4.00") << "another order keeps its rows";

        // while another item of the order has the species, its rows stay; the last one takes them
        OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(pendente, 9900002, 1);
        // Written with plain SQL, so the editor does not copy or remove rows on its own and the
        // two calls below are tested by themselves.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                                     "id_especie_gado) VALUES (9900951, %1, 9900002)").arg(pendente));
        // The first argument is the item being removed, which does not count as needing the
        // species. Leaving out 9900950 still finds 9900951, so 0 rows go; leaving out 9900951
        // finds no other item, so row 9900004 is deleted and the result is 1.
        EXPECT_EQ(OrdemCompraTabelaDesconto::ExcluiTabelaDescontoEspecie(9900950, pendente, 9900002, 1), 0);
        EXPECT_EQ(linhasDaOrdem(), "9900001:2.50,9900002:3.00,9900003:1.00,9900004:4.00");
        EXPECT_EQ(OrdemCompraTabelaDesconto::ExcluiTabelaDescontoEspecie(9900951, pendente, 9900002, 1), 1);
        EXPECT_EQ(linhasDaOrdem(), "9900001:2.50,9900002:3.00,9900003:1.00");
    });
}

TEST_F(DiscountTable, InsertionWindowCopiesTheFilteredCompanyRowsTheOrderLacks)
{
    struct Caso
    {
        const char *tag;
        std::array<int, 4> filtros;                         // species, classification, typification, quality
        // Expected rows in the form linhasDaOrdem returns. Each entry has one colon, so counting
        // colons also gives the number of rows the question should announce.
        const char *linhas;
    };
    // Filters combine, and a value of 0 or below leaves that filter out. For example, typification
    // 9900002 alone matches just company row 9900002, while classification 9900002 under species
    // 9900001 matches just 9900003.
    const Caso casos[] = {
        {"all-filters-0-copy-every-company-row", {0, 0, 0, 0}, "9900001:2.50,9900002:3.00,9900003:1.00,9900004:4.00"},
        {"species", {9900001, 0, 0, 0}, "9900001:2.50,9900002:3.00,9900003:1.00"},
        {"classification", {9900001, 9900002, 0, 0}, "9900003:1.00"},
        {"typification", {0, 0, 9900002, 0}, "9900002:3.00"},
        {"quality", {0, 0, 0, 9900002}, "9900003:1.00"},
        {"negative-means-all", {-1, -1, -1, -1}, "9900001:2.50,9900002:3.00,9900003:1.00,9900004:4.00"},
    };
    for (const Caso &c : casos) {
        // The window offers what the order still lacks, so each case must start empty. After the
        // first case has copied all four rows, the next would otherwise find nothing to insert.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = %1").arg(pendente));
        EXPECT_TRUE(insere(c.filtros, ui::mrYes)) << c.tag;
        EXPECT_EQ(linhasDaOrdem(), QString::fromUtf8(c.linhas)) << c.tag;
        // For the "species" case the expected text has three colons, so the message must begin
        // with "Existem 3 registro(s)".
        EXPECT_EQ(lastMessage(), "Existem " + QString::number(QString::fromUtf8(c.linhas).count(':'))
                                     + " registro(s) a ser(em) gerados. Deseja continuar?")
            << c.tag;
    }
    // Relies on the last case having copied the whole company table, row 9900001 included.
    // CONCAT_WS skips nulls, so a missing user or date would shorten the text and fail the
    // comparison.
    EXPECT_EQ(session->value(QStringLiteral("SELECT CONCAT_WS('/', usuario_criacao, DATE(data_criacao) = CURDATE()) "
                                            "FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_tabela_desconto = 9900001")).toString(),
              usuario + "/1");

    // everything copied: nothing to do, and the window stays
    EXPECT_FALSE(insere({0, 0, 0, 0}, ui::mrYes));
    // With no rows to insert this notice takes the place of the question, so the mrYes passed in
    // plays no part.
    EXPECT_EQ(lastMessage(), "Não existem registros a serem gerado(s).");
    // a classification of another species finds nothing
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = %1").arg(pendente));
    // Classification 9900001 belongs to species 9900001, so together with species 9900002 no row
    // can match, although each code exists.
    EXPECT_FALSE(insere({9900002, 9900001, 0, 0}, ui::mrYes));
    EXPECT_EQ(lastMessage(), "Não existem registros a serem gerado(s).");
    // No: nothing copied, the window stays open
    EXPECT_FALSE(insere({0, 0, 0, 0}, ui::mrNo));
    // The order was emptied above and the mismatched filters added nothing, so an empty result
    // here shows that answering No stopped the copy.
    EXPECT_EQ(linhasDaOrdem(), QString());
}

TEST_F(DiscountTable, InsertionWindowDescribesTheFilterCodes)
{
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *janela = qobject_cast<TF_OrdemCompraDetalheInsereTabelaDesconto *>(w);
        // Each case holds the filter index, the code and the description expected. The text for 0
        // and -1 ends with a space, which is compared as well. The unknown quality 9900077 must
        // stay last, because the focus check after the loop depends on it.
        const std::tuple<int, int, const char *> casos[] = {
            {TF_OrdemCompraDetalheInsereTabelaDesconto::Especie, 9900002, "ZZ Vaca"},
            {TF_OrdemCompraDetalheInsereTabelaDesconto::Classificacao, 9900001, "ZZ Leve"},
            {TF_OrdemCompraDetalheInsereTabelaDesconto::Tipificacao, 0, "< Todas > "},
            {TF_OrdemCompraDetalheInsereTabelaDesconto::Tipificacao, -1, "< Todas > "},
            {TF_OrdemCompraDetalheInsereTabelaDesconto::Qualidade, 9900002, "ZZ Escasso"},
            {TF_OrdemCompraDetalheInsereTabelaDesconto::Qualidade, 9900077, ""},
        };
        for (const auto &[qual, codigo, texto] : casos) {
            janela->filtros[size_t(qual)].edit->setValue(codigo);
            janela->filtroExit(qual);
            EXPECT_EQ(janela->filtros[size_t(qual)].descricao->text(), QString::fromUtf8(texto)) << codigo;
        }
        EXPECT_EQ(janela->focusWidget(), janela->nedtQualidade) << "an unknown code takes the focus back";
        // The unknown code stays in the field for the user to correct, unlike in the row editor
        // tested below, where it is cleared.
        EXPECT_EQ(janela->nedtQualidade->Value(), 9900077.0);
        // The classification search needs a species first. Emptying the field and pressing the
        // button must give the message instead of a list.
        janela->nedtEspecie->clear();
        janela->btnClassificacao->click();
        EXPECT_EQ(lastMessage(), "É necessário informar a Espécie Gado!");
    });
    const auto janela = ui::createScoped(F_OrdemCompraDetalheInsereTabelaDesconto, nullptr, QVariant(pendente), QVariant(1));
    janela->showModal();
}

TEST_F(DiscountTable, RowEditorChangesOnlyThePercentageWithTheDatabaseDateAndUser)
{
    OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(pendente, 9900001, 1);
    OrdemCompraTabelaDesconto tabela;
    // `tabela` owns the dataset that the editor works on through DS_TabelaDesconto, so it is
    // declared outside the editor's block and outlives it.
    tabela.abre(pendente);
    ASSERT_EQ(tabela.Q_TabelaDesconto->recordCount(), 3);
    EXPECT_EQ(tabela.Q_TabelaDesconto->fieldByName(QStringLiteral("DESC_EMPRESA"))->asString().left(5), "01 - ");
    EXPECT_EQ(tabela.Q_TabelaDesconto->fieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->displayLabel, "% Desconto");
    // Installed before AlteraRegistro, since these steps run while that call has the editor open.
    // The assertions inside leave the lambda alone when they fail.
    ui::dialogs().setModalHandler([&](QWidget *w) {
        auto *editor = qobject_cast<TF_TabelaDescontoDetalhe *>(w);
        ASSERT_TRUE(editor);
        EXPECT_EQ(testsupport::deadControls(editor), QStringList());
        // The controls that choose the row's key must be disabled, both the code fields and the
        // search buttons, leaving the percentage open to change.
        for (QWidget *chave : std::initializer_list<QWidget *>{editor->edtEspecie, editor->edtClassificacao, editor->edtTipificacao,
                                                               editor->edtQualidade, editor->btnEspecie, editor->btnQualidade})
            EXPECT_FALSE(chave->isEnabled()) << chave->objectName().toStdString();
        EXPECT_TRUE(editor->edtDesconto->isEnabled());
        EXPECT_EQ(editor->vCodigoEmpresa, 1);
        // "ZZ Leve" is classification 9900001, which shows that the editor opened on the first
        // row, 9900001, the one expected in the final check.
        EXPECT_EQ(editor->txtClassificacao->text(), "ZZ Leve");

        // a quality code that does not exist is cleared with its description
        editor->MainTable->fieldByName(QStringLiteral("ID_QUALIDADE_CARCACA"))->setValue(9900077);
        // The code's control is disabled, so the test writes to the field and calls the exit step
        // itself.
        editor->codigoExit(TF_TabelaDescontoDetalhe::Qualidade);
        EXPECT_TRUE(editor->MainTable->fieldByName(QStringLiteral("ID_QUALIDADE_CARCACA"))->isNull());
        EXPECT_TRUE(editor->MainTable->fieldByName(QStringLiteral("DESC_QUALIDADE_CARCACA"))->isNull());
        // Puts the valid quality back before saving, so that the save is tested with a changed
        // percentage and the original key.
        editor->MainTable->fieldByName(QStringLiteral("ID_QUALIDADE_CARCACA"))->setValue(9900001);

        editor->MainTable->fieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->setValue(7.25);
        editor->B_Grava->click();
    });
    {
        const auto editor = ui::createScoped(F_TabelaDescontoDetalhe, nullptr, tabela.DS_TabelaDesconto);
        editor->AlteraRegistro(tabela.Q_TabelaDesconto);
    }
    // Only a changed row has data_alteracao, so the filter picks out the edited one. The date
    // check allows five minutes and yields 1, giving for example 7.25, the user, 1 and 9900001
    // joined by slashes.
    EXPECT_EQ(session->value(QStringLiteral("SELECT CONCAT_WS('/', percentual_desconto, usuario_alteracao, "
                                            "TIMESTAMPDIFF(MINUTE, data_alteracao, SYSDATE()) < 5, id_tabela_desconto) "
                                            "FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = %1 "
                                            "AND data_alteracao IS NOT NULL").arg(pendente)).toString(),
              QStringLiteral("7.25/%1/1/9900001").arg(usuario));
}

TEST_F(DiscountTable, LotPricesWithoutARowInTheOrdersTableAreListedForTheBillingRelease)
{
    OrdemCompraTabelaDesconto::InsereTabelaDescontoEspecie(pendente, 9900001, 1);
    // Leaves the order with rows 9900001 and 9900002, so the combination of classification
    // 9900002, typification 9900001 and quality 9900002 has no discount row.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_tabela_desconto = 9900003"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (9900001, %1)").arg(pendente));
    // The first price matches row 9900002 in all three codes. The other two share the missing
    // combination, to check that a repeated gap is listed once.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_classificacao_pesagem, "
                                 "id_tipificacao_gado, id_qualidade_carcaca) VALUES (9900001, 9900001, 9900001, 9900002, 9900001), "
                                 "(9900002, 9900001, 9900002, 9900001, 9900002), (9900003, 9900001, 9900002, 9900001, 9900002)"));
    const auto faltam = OrdemCompraTabelaDesconto::VerificaTabelaDesconto(pendente);
    QStringList linhas;
    // Joins the four descriptions of each missing combination into one line, so that the whole
    // result is compared at once, including the number of rows.
    for (faltam->first(); !faltam->eof(); faltam->next()) {
        QStringList colunas;
        for (const char *c : {"ESPECIE", "CLASSIFICACAO", "TIPIFICACAO", "QUALIDADE"})
            colunas << faltam->fieldByName(QString::fromUtf8(c))->asString();
        linhas << colunas.join('/');
    }
    EXPECT_EQ(linhas, QStringList{"ZZ Boi/ZZ Pesado/ZZ Castrado/ZZ Escasso"});
    // The fixture's limpa does not cover these two tables. Prices go before their lot, and a
    // failed EXPECT above does not stop these deletes from running.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate = 9900001"));
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.lote_abate WHERE id_lote_abate = 9900001"));
}

TEST(DiscountTableButtons, FollowTheSituationTheRightAndTheLotRelease)
{
    struct Caso
    {
        const char *tag;
        const char *situacao;
        // Null and 0 are different inputs: in situation FE with the right, null and 7 enable the
        // buttons, while 0 does not.
        QVariant modifica;
        bool direito, liberado, habilitados;
    };
    // PE, CA and AC are enabled even without the right, AP and FE depend on it, and an unknown
    // code is refused despite it. The last case shows that a lot release comes first: PE with the
    // right is still disabled.
    const Caso casos[] = {
        {"pending-always", "PE", QVariant(), false, false, true},
        {"cancelled-always", "CA", QVariant(), false, false, true},
        {"calculated-always", "AC", QVariant(), false, false, true},
        {"approved-needs-the-right", "AP", QVariant(), false, false, false},
        {"approved-with-the-right", "AP", QVariant(), true, false, true},
        {"reopened-with-the-right", "RE", QVariant(), true, false, true},
        {"closed-needs-the-right", "FE", QVariant(), false, false, false},
        {"closed-with-the-right", "FE", QVariant(), true, false, true},
        {"closed-modification-with-the-right", "FE", QVariant(7), true, false, true},
        {"closed-modification-0-keeps-the-design", "FE", QVariant(0), true, false, false},
        {"unknown-situation", "ZZ", QVariant(), true, false, false},
        {"lot-released-for-billing", "PE", QVariant(), true, true, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(OrdemCompraTabelaDesconto::botoesHabilitados(QString::fromUtf8(c.situacao), c.modifica, c.direito, c.liberado),
                  c.habilitados)
            << c.tag;
}

TEST_F(DiscountTable, PageOfAnApprovedOrderNeedsTheRightAndIncludesThroughTheWindow)
{
    constexpr qint64 aprovada = 9900005;
    // The pass without the right goes first and must add nothing, so the second pass starts from
    // an empty order and can expect exactly 4 rows.
    for (const int altera : {0, 1}) {
        // The right is written before the window is opened, so that the page meets it when it
        // decides on its buttons.
        direito(altera);
        naJanelaDetalhe(
            [&](TF_OrdemCompraDetalhe *d) {
                TF_OrdemCompraDetalheTabelaDesconto *pagina = d->tabelaDesconto;
                // Expected in both passes: the right governs the buttons, not whether the page can
                // be seen.
                EXPECT_TRUE(d->pageControlItens->isTabVisible(d->pageControlItens->indexOf(d->tabTabelaDesconto)));
                EXPECT_EQ(pagina->btnIncluirTabelaDesconto->isEnabled(), altera == 1);
                EXPECT_EQ(pagina->btnAlterarTabelaDesconto->isEnabled(), altera == 1);
                if (altera == 0) {
                    // Calls the slot directly, because a click on a disabled button would not
                    // reach it. The slot itself must therefore refuse to open the window.
                    pagina->btnIncluirTabelaDescontoClick();             // disabled: nothing opens
                    EXPECT_EQ(linhasDaOrdem(aprovada), QString());
                    return;
                }
                answer = ui::mrYes;
                // Confirms without touching the filters, so the window's starting values must
                // already mean the whole table of company 1.
                ui::dialogs().setModalHandler([](QWidget *w) {
                    if (auto *janela = qobject_cast<TF_OrdemCompraDetalheInsereTabelaDesconto *>(w))
                        janela->btnConfirma->click();
                });
                pagina->btnIncluirTabelaDesconto->click();
                // Read right after the click with no reload by the test, so the page has to
                // refresh its own query once the window closes.
                EXPECT_EQ(pagina->Tabela->Q_TabelaDesconto->recordCount(), 4);
            },
            true, aprovada);
    }
}

} // namespace
