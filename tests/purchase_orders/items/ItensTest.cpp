/*
 * Exercises the item page of a cattle purchase order against a test database: what posting an item
 * refuses or fills in, and what the item buttons read again. ItemsPage lays down its own species,
 * breed, classification and price rows; the tests fill the item dataset through preenche and push
 * it through grava, or only post it when no row should be written. Four tests work inside the
 * detail window opened by abre, and the last gives the item rules a hand-made context instead.
 * Results are read from the datasets, the dialog log and the tables, with pendente as the shared
 * order.
 */
#include "CalendarWindow.h"

#include "platform/db/Database.h"
#include "purchase_orders/advances/OrdemCompraAdiantamento.h"
#include "purchase_orders/items/OrdemCompraItens.h"
#include "purchase_orders/items/TF_OrdemCompraItens.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"

using namespace orders_test;

namespace {

// Species 9900001 (classified for company 1, commission 2.5 %), 9900002 (no weighing
// classification), 9900003 (inactive); breed "ZZ1"; origination table 9900001 prices species
// 9900001 at 300 with a margin of 20.
class ItemsPage : public CalendarWindow
{
protected:
    // The base set-up runs first because the inserts need its session. The ids sit in the band
    // from 9900000 to 9999999 that limpa deletes by, so a row added here should take an id in that
    // band to be removed too.
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip raised in the base ends only the base's SetUp, so this one has to ask and leave
        // by itself; otherwise the inserts below would still run.
        if (IsSkipped())
            return;
        // Rows that are referred to come before the rows that name them, such as the species
        // before their weighing classification. Species 9900002 has no classification row, and the
        // refusal for a missing classification depends on that gap.
        for (const char *sql : {
                 "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (9900001, 'ZZ Boi', 1), (9900002, 'ZZ Vaca', 1), (9900003, 'ZZ Bezerro', 0)",
                 "INSERT INTO kelmo_pec.raca (id_raca, codigo_raca, descricao) VALUES (9900001, 'ZZ1', 'ZZ Nelore')",
                 "INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, codigo_empresa) VALUES (9900001, 9900001, 1), (9900003, 9900003, 1)",
                 "INSERT INTO kelmo_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao) VALUES (9900001, 1, 'ZZ Tabela')",
                 "INSERT INTO kelmo_pec.preco_originacao_item (id_preco_originacao_item, id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao) VALUES (9900001, 9900001, 9900001, 300, 20)",
                 "INSERT INTO kelmo_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, tipo_valor_percentual, alterar_aliquota_negociacao) VALUES (9900001, 'ZZ Especie', 'P', 'E', 1)",
                 "INSERT INTO kelmo_pec.tipo_comissao_especie (id_tipo_comissao, id_especie_gado, aliquota_comissao) VALUES (9900001, 9900001, 2.5)"})
            session->exec(QString::fromUtf8(sql));
        // The price test overwrites this parameter and does not put it back itself. A new test
        // that changes another parameter needs its own keep line.
        keep("kelmo_pec.parametro_ordem_compra_gado", "validar_cota_oc");
    }
    void limpa() override
    {
        // Deleting by band instead of by exact id also removes rows that a test adds on its way,
        // such as classification 9900002. The bank is matched by its own code because 9903 lies
        // outside the band.
        for (const char *sql : {"DELETE FROM kelmo_fin.banco WHERE codigo_banco = 9903",
                                "DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.raca WHERE id_raca BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.preco_originacao WHERE id_preco_originacao BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.preco_originacao_item WHERE id_preco_originacao_item BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.tipo_comissao WHERE id_tipo_comissao BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.tipo_comissao_especie WHERE id_tipo_comissao BETWEEN 9900000 AND 9999999"})
            session->exec(QString::fromUtf8(sql));
    }
    // The window is closed again when abre returns, so a check placed after the call sees what
    // survives the close, while one inside the callback sees the page at work.
    void abre(const std::function<void(TF_OrdemCompraDetalhe *)> &dentro) { naJanelaDetalhe(dentro); }
    // A new item with the values given; empty texts stay Null.
    static void preenche(db::DataSet &item, const QString &raca, const QVariant &especie, const QVariant &quantidade,
                         const QVariant &peso, const QVariant &valor)
    {
        // The dataset must already be in insert or edit. Its field names mix column names with
        // display names: Código takes the species id, not the item's own id.
        item.fieldByName(QStringLiteral("CODIGO_RACA"))->setValue(raca);
        item.fieldByName(QStringLiteral("Código"))->setValue(especie);
        item.fieldByName(QStringLiteral("Quantidade"))->setValue(quantidade);
        item.fieldByName(QStringLiteral("Média de Peso"))->setValue(peso);
        item.fieldByName(QStringLiteral("Valor Arroba"))->setValue(valor);
    }
    // Posts the item as the editor does; true when the rules accepted it.
    bool grava(db::Query *item)
    {
        // The rules run at post, show their own message and end in SilentAbort, so that exception
        // alone counts as a refusal. Another exception passes through and fails the test.
        try {
            item->post();
        } catch (const db::SilentAbort &) {
            return false;
        }
        // post leaves the change in the dataset's cache, and applyUpdates writes it inside this
        // transaction. commitUpdates comes after the commit, so when the write or the commit
        // throws, the cached change is not marked as done.
        db::Database &base = *db::Database::byAlias(QStringLiteral("Data_Base"));
        db::TransactionGuard transacao(base);
        item->applyUpdates();
        transacao.commit();
        item->commitUpdates();
        // This goes through the global detail form, so grava needs that window open. The test that
        // runs without the window calls post itself.
        F_OrdemCompraDetalhe->CalculaTotais();               // as the item buttons do after the editor
        return true;
    }
    // The statement must contain %1, which becomes the pending order's id. It reads the tables
    // through the test's session, so a change that is still cached in the dataset does not show.
    QVariant noBanco(const QString &sql) { return session->value(sql.arg(pendente)); }
};

} // namespace

// Each case spoils one value and leaves the others acceptable, so the message can be traced to a
// single rule.
TEST_F(ItemsPage, RefusalsKeepTheItemInInsertWithTheTypedValues)
{
    struct Caso
    {
        const char *raca;
        // A QVariant without a value stands for a field the user left blank.
        QVariant especie, quantidade, peso, valor;
        const char *mensagem;
    };
    // Breed ZZ9 and species 9900099 have no rows and fail as unregistered. Species 9900002 does
    // exist, and is refused for its missing weighing classification instead.
    const Caso casos[] = {
        {"", 9900001, 10, 450, 300, "ATENÇÃO: Raça não informada! "},
        {"ZZ1", QVariant(), 10, 450, 300, "ATENÇÃO: Espécie não informada! "},
        {"ZZ1", 9900001, QVariant(), 450, 300, "ATENÇÃO: Quantidade não informada! "},
        {"ZZ1", 9900001, 10, QVariant(), 300, "ATENÇÃO: Média de peso não informada! "},
        {"ZZ1", 9900001, 10, 450, QVariant(), "ATENÇÃO: Valor unitário não informado! "},
        {"ZZ9", 9900001, 10, 450, 300, "Atenção: Raça não cadastrada!"},
        {"ZZ1", 9900099, 10, 450, 300, "Atenção: Espécie não cadastrada!"},
        {"ZZ1", 9900002, 10, 450, 300, "Atenção! Não existe classificação pesagem para a Espécie Informada!"},
    };
    abre([&](TF_OrdemCompraDetalhe *d) {
        db::Query *item = d->Q_Item_Ordem_Compra_Gado;
        for (const Caso &c : casos) {
            item->append();
            preenche(*item, QString::fromUtf8(c.raca), c.especie, c.quantidade, c.peso, c.valor);
            EXPECT_FALSE(grava(item)) << c.mensagem;
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
            // Staying in Insert lets the user correct the value and post again. The quantity
            // stands for the typed values here; in the blank-quantity case both sides of the next
            // check are null.
            EXPECT_EQ(item->state(), db::DataSetState::Insert);
            EXPECT_EQ(item->fieldByName(QStringLiteral("Quantidade"))->value(), c.quantidade);
            // Drops the refused row, so that the next append starts from a clean dataset.
            item->cancel();
        }
    });
    EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")).toInt(), 0);
}

TEST_F(ItemsPage, SavedItemGetsItsDefaultsAndTotalsAndASecondItemOfTheSpeciesIsRefused)
{
    abre([&](TF_OrdemCompraDetalhe *d) {
        db::Query *item = d->Q_Item_Ordem_Compra_Gado;
        item->append();
        // The defaults and the item's id are there straight after append, before a value is typed.
        EXPECT_EQ(item->fieldByName(QStringLiteral("FORMA_PAGAMENTO"))->asString(), "VI");
        EXPECT_EQ(item->fieldByName(QStringLiteral("SITUACAO"))->asString(), "O");
        EXPECT_GT(item->fieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))->asInteger(), 0);
        preenche(*item, QStringLiteral("ZZ1"), 9900001, 10, 15, 300);
        // Drawing the id and filling the fields must leave no transaction open, since grava starts
        // its own.
        EXPECT_FALSE(db::Database::byAlias(QStringLiteral("Data_Base"))->inTransaction());
        // The totals and the second item depend on this save. A failed ASSERT leaves only the
        // callback, so the count after abre still runs.
        ASSERT_TRUE(grava(item)) << lastMessage().toStdString();
        EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")).toInt(), 1);
        // The total is quantity times average weight times price: 10 * 15 * 300 = 45000. CABECA
        // follows the quantity.
        EXPECT_EQ(F_OrdemCompra->MainTable.fieldByName(QStringLiteral("Valor Total"))->asFloat(), 45000.0);
        EXPECT_EQ(F_OrdemCompra->MainTable.fieldByName(QStringLiteral("CABECA"))->asInteger(), 10);

        // saving it again without changing its species is accepted
        item->edit();
        // The duplicate-species rule must not take the row being edited for a second item of its
        // own species.
        item->fieldByName(QStringLiteral("Quantidade"))->setValue(12);
        EXPECT_TRUE(grava(item)) << lastMessage().toStdString();

        item->append();
        // Quantity 5 is a valid value and the rest equals the saved item, so what gets refused is
        // the repeated species.
        preenche(*item, QStringLiteral("ZZ1"), 9900001, 5, 15, 300);
        EXPECT_FALSE(grava(item));
        EXPECT_EQ(lastMessage(), "Atenção: A espécie informada já foi cadastrada para esta ordem de compra.");
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
        item->cancel();
        // Quantity 12 comes from the second save. The 9900001 at the end is the breed's id, found
        // from the typed code ZZ1.
        EXPECT_EQ(noBanco(QStringLiteral("SELECT CONCAT_WS('/', quantidade, forma_pagamento, situacao, id_raca) "
                                         "FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")).toString(),
                  "12/VI/O/9900001");
    });
    EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")).toInt(), 1)
        << "a saved item stays after the window closes";

}

TEST_F(ItemsPage, OriginationTableGivesThePriceSituation)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET validar_cota_oc = 2 WHERE codigo_empresa = 1"));
    // The base price is 300 and the margin 20, so the limit is 320. A price equal to the limit
    // still counts as inside the margin, and 320.01 is the first cent above it.
    const std::pair<double, const char *> casos[] = {
        {300, "Preço Ok"}, {320, "Preço Dentro da Margem"}, {320.01, "Preço Acima da Margem"}};
    abre([&](TF_OrdemCompraDetalhe *d) {
        // The origination table belongs to the order, not to the item, so setting it once on the
        // main table serves the items appended below.
        F_OrdemCompra->MainTable.fieldByName(QStringLiteral("ID_PRECO_ORIGINACAO"))->setValue(9900001);
        db::Query *item = d->Q_Item_Ordem_Compra_Gado;
        for (const auto &[preco, texto] : casos) {
            item->append();
            preenche(*item, QStringLiteral("ZZ1"), 9900001, 10, 15, preco);
            // Posting is enough to fill the situation text. A price above the margin is accepted
            // here too and only gets a different text.
            item->post();
            EXPECT_EQ(item->fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->asString(), QString::fromUtf8(texto));
            // Discards the posted but unwritten row, so the next round can use species 9900001
            // again without meeting an earlier item of it.
            item->cancelUpdates();
        }
        // a species the table does not price is refused
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, codigo_empresa) VALUES (9900002, 9900002, 1)"));
        // The classification inserted just above takes the missing-classification refusal out of
        // the way, which leaves the price table as the reason.
        item->append();
        preenche(*item, QStringLiteral("ZZ1"), 9900002, 10, 15, 300);
        // The message quotes this name after the species id, as in 9900002-ZZ Vaca, so the test
        // fills it in by hand.
        item->fieldByName(QStringLiteral("Espécie do Gado"))->setValue(QStringLiteral("ZZ Vaca"));
        EXPECT_FALSE(grava(item));
        EXPECT_EQ(lastMessage(), "Atenção! Espécie 9900002-ZZ Vaca não localizada na Tabela de Preço Originação 9900001 - ZZ Tabela");
        item->cancel();
    });
}

// After each item button the advances page is read again, and include and alter read the payment
// forms again once the order row is saved, before the editor opens: rows written meanwhile (here
// straight to the table) show.
TEST_F(ItemsPage, ItemButtonsReadTheAdvancesAndThePaymentFormsAgain)
{
    // The advances written below are drawn on this bank, so it has to exist first.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (9903, 'ZZ Banco Tres')"));
    // Alter and delete need an item to act on, so one is in the table before the window opens.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                                 "id_especie_gado, quantidade, peso_medio, valor_arroba, id_raca, situacao) "
                                 "VALUES (9900801, %1, 9900001, 10, 15, 300, 9900001, 'O')").arg(pendente));
    // Each call adds one advance and one payment form under new ids, so after round n the order
    // has n of both, and a page that was not read again would show n - 1.
    auto escritos = [&](int n) {
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
                                     "data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final) "
                                     "VALUES (%1, %2, SYSDATE, 10, 'FRETE', 'ZZ', 9903, '1', '2', 1)").arg(9900810 + n).arg(pendente));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                                     "id_ordem_compra_gado, porcentagem, data) VALUES (%1, %2, 10, CURDATE())").arg(9900810 + n).arg(pendente));
    };
    struct Caso
    {
        const char *tag;
        // A pointer to member lets one loop click a different button in each case on whichever
        // window is open.
        widgets::SpeedButton *TF_OrdemCompraDetalhe::*botao;
        bool abreEditor;
    };
    const Caso casos[] = {
        {"include", &TF_OrdemCompraDetalhe::btnIncluiItem, true},
        {"alter", &TF_OrdemCompraDetalhe::btnAlteraItem, true},
        {"delete-answered-no", &TF_OrdemCompraDetalhe::btnExcluiItem, false},
    };
    abre([&](TF_OrdemCompraDetalhe *d) {
        int n = 0;
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.tag);
            escritos(++n);
            // -1 means that the editor did not open, which is what the delete case expects. Zero
            // would look the same as an editor that opened with no payment forms.
            int formasNoEditor = -1;
            ui::dialogs().setModalHandler([&](QWidget *w) {
                if (auto *e = qobject_cast<TF_OrdemCompraItens *>(w)) {
                    EXPECT_EQ(testsupport::deadControls(e), QStringList());
                    // Counted while the editor is up, which tells a reading made before it opened
                    // from one made after it closed.
                    formasNoEditor = d->FormaPagamento->Q_Forma_Pagamento->recordCount();
                    answer = ui::mrNo;
                    e->closeForm();
                }
            });
            answer = ui::mrNo;                              // the delete's question
            (d->*c.botao)->click();
            EXPECT_EQ(formasNoEditor, c.abreEditor ? n : -1);
            EXPECT_EQ(d->Adiantamento->Q_Adiantamento->recordCount(), n);
            EXPECT_EQ(d->FormaPagamento->Q_Forma_Pagamento->recordCount(), n);
        }
        // The include was abandoned and the delete answered No, so the starting item is still the
        // one row.
        EXPECT_EQ(d->Q_Item_Ordem_Compra_Gado->recordCount(), 1);
    });
    // The advances name bank 9903, so they go before the bank does.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco = 9903"));
}

TEST_F(ItemsPage, JustificationTheEditorAsksForIsRequiredUnlessTheBillingIsBeingReleased)
{
    struct Caso
    {
        const char *tag;
        bool exigida, liberando;
        const char *justificativa;
        bool aceita;
    };
    // The item passes when no justification is asked for, when a text is given, or when the
    // billing is being released. The last case has an empty text and passes through the release
    // alone.
    const Caso casos[] = {
        {"editor-asks-none", false, false, "", true},
        {"asked-and-missing", true, false, "", false},
        {"asked-and-given", true, false, "negociado", true},
        {"releasing-the-billing", true, true, "", true},
    };
    TF_OrdemCompra *w = open();
    // The context below hands over the main table itself, so it must stand on the pending order
    // first.
    ASSERT_TRUE(locate(pendente));
    db::Query parametros;
    parametros.setSql(QStringLiteral("SELECT VALIDAR_ESPECIE_NEGOCIADA_OC FROM KELMO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    parametros.open();
    // The callbacks capture these flags by reference, so each case changes what the rules see
    // without building them again. The flags and the parameter query are declared before itens and
    // therefore outlive it.
    bool exigida = false, liberando = false;
    OrdemCompraItens::Contexto ctx;                          // the rules without the detail window
    ctx.ordem = &w->MainTable;
    ctx.parametroCompra = w->Q_Parametro_Compra;
    ctx.parametros = &parametros;
    ctx.justificativaExigida = [&] { return exigida; };
    ctx.liberandoFaturamento = [&] { return liberando; };
    OrdemCompraItens itens(std::move(ctx));
    db::Query *item = itens.Q_Item_Ordem_Compra_Gado;
    item->paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(pendente);
    item->open();
    for (const Caso &c : casos) {
        exigida = c.exigida;
        liberando = c.liberando;
        item->append();
        preenche(*item, QStringLiteral("ZZ1"), 9900001, 10, 15, 300);
        item->fieldByName(QStringLiteral("JUSTIFICATIVA"))->setValue(QString::fromUtf8(c.justificativa));
        bool aceita = true;
        try {
            item->post();
        } catch (const db::SilentAbort &) {
            aceita = false;
            EXPECT_EQ(lastMessage(), "É necessário informar uma Justificativa para a inclusão do item!") << c.tag;
            item->cancel();
        }
        EXPECT_EQ(aceita, c.aceita) << c.tag;
        // An accepted item exists only in the cache; dropping it frees the species for the next
        // case and keeps the final count at zero.
        item->cancelUpdates();
    }
    w->MainTable.cancel();                                   // the totals put the row in edit
    EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")).toInt(), 0);
}
