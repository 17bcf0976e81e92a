/*
 * Checks how the price of a cattle purchase item is judged against the day's quota and any price
 * release, giving the situation "O", "A" or "L", or a refusal. The same rule is tried at three
 * depths: as a plain function on values, through the item dataset of the order's detail window,
 * and through the billing check of a lot's prices. The dataset tests go through two steps, post
 * and then write, because the quota is judged at both and may change in between. A refusal arrives
 * as db::SilentAbort, with its message already shown.
 */
#include "CalendarWindow.h"

#include "platform/db/Database.h"
#include "platform/db/TransactionGuard.h"
#include "purchase_orders/items/CotaCompra.h"
#include "platform/ui/Dialogs.h"

using namespace orders_test;

namespace {

// Needs no database: quota and release are passed in as values, so each limit can be tried to the
// cent.
TEST(QuotaSituation, PriceAgainstQuotaAndRelease)
{
    // The first price is the cash limit, the second the term limit; a default-constructed Cota
    // stands for a day without quota.
    const cota::Cota quota{true, 300, 320};
    const cota::Cota semQuota{};
    const cota::Liberacao semLiberacao{};
    // A release holds for one payment kind only: this one lifts the term limit to 335, the next
    // the cash limit to 310.
    const cota::Liberacao prazo{true, 335, QStringLiteral("PR")};
    const cota::Liberacao vista{true, 310, QStringLiteral("VI")};
    struct Caso
    {
        // With method "F" a price over the limit is accepted and waits as "A"; with "G" it is
        // refused.
        const char *tag, *metodo, *forma;
        double preco;
        cota::Cota c;
        cota::Liberacao l;
        // Exactly one of the two is filled in each case: a situation when the item is accepted, a
        // message when it is refused.
        const char *situacao, *recusa;
    };
    // Limits are inclusive. Cash at 300.01 is over the quota of 300, so it gives "A" without a
    // release and "L" with the release of 310, while 310.01 is "A" again. A cash price of 301
    // stays "A" beside a term release of 335. When a strict price exceeds the release as well, the
    // message names the release: 1400 against 1335 reports 1.335,00, not the quota's 1320.
    const Caso casos[] = {
        {"cash-within", "F", "VI", 299.99, quota, semLiberacao, "O", ""},
        {"cash-exactly-at", "F", "VI", 300, quota, semLiberacao, "O", ""},
        {"cash-over-awaits-release", "F", "VI", 300.01, quota, semLiberacao, "A", ""},
        {"cash-a-cent-over-within-release", "F", "VI", 300.01, quota, vista, "L", ""},
        {"cash-over-within-release", "F", "VI", 305, quota, vista, "L", ""},
        {"cash-exactly-at-the-release", "F", "VI", 310, quota, vista, "L", ""},
        {"cash-over-the-release", "F", "VI", 310.01, quota, vista, "A", ""},
        {"term-against-term-price", "F", "PR", 320, quota, semLiberacao, "O", ""},
        {"term-a-cent-over-awaits-release", "F", "PR", 320.01, quota, semLiberacao, "A", ""},
        {"term-over-within-release", "F", "PR", 330, quota, prazo, "L", ""},
        {"term-exactly-at-the-release", "F", "PR", 335, quota, prazo, "L", ""},
        {"term-a-cent-over-the-release", "F", "PR", 335.01, quota, prazo, "A", ""},
        {"term-release-leaves-cash-alone", "F", "VI", 301, quota, prazo, "A", ""},
        {"no-quota-awaits", "F", "VI", 1, semQuota, semLiberacao, "A", ""},
        {"strict-within", "G", "VI", 300, quota, semLiberacao, "O", ""},
        {"strict-within-release", "G", "PR", 335, quota, prazo, "L", ""},
        {"strict-no-quota", "G", "VI", 1, semQuota, semLiberacao, "", "Não existe Cota para esta data! "},
        {"strict-cash-a-cent-over", "G", "VI", 300.01, quota, semLiberacao, "", "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"},
        {"strict-cash-over", "G", "VI", 300.5, quota, semLiberacao, "", "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"},
        {"strict-term-at-its-price", "G", "PR", 320, quota, semLiberacao, "O", ""},
        {"strict-term-a-cent-over", "G", "PR", 320.01, quota, semLiberacao, "", "Valor ultrapassa a Cota! O Valor à Prazo permitido é 320,00"},
        {"strict-term-over-release", "G", "PR", 1400, {true, 300, 1320}, {true, 1335, QStringLiteral("PR")}, "",
         "Valor ultrapassa a Cota! O Valor à Prazo permitido é 1.335,00"},
    };
    for (const Caso &c : casos) {
        // The literals hold accented letters, so they are decoded as UTF-8 before being compared.
        const cota::Situacao s = cota::situacaoItem(QString::fromUtf8(c.metodo), QString::fromUtf8(c.forma), c.preco, c.c, c.l);
        EXPECT_EQ(s.situacao, QString::fromUtf8(c.situacao)) << c.tag;
        EXPECT_EQ(s.recusa, QString::fromUtf8(c.recusa)) << c.tag;
    }
}

// Species 9900001 classified for company 1; the pending order's slaughter date has a quota of
// 300 (cash) and 320 (term) for it in the order's state.
class QuotaOfItems : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // The same four columns are overwritten by the UPDATE below, so keep() has to be called
        // while they still hold their own values.
        for (const char *coluna : {"validar_cota_oc", "validar_cota_metodo", "cota_abate_data_digitacao", "controle_desconto"})
            keep("kelmo_pec.parametro_ordem_compra_gado", coluna);
        // The quota's date is copied from order 9900010, so it follows that order's slaughter day
        // whatever today is. Only the quota's header is created here; its prices depend on the
        // state and come from quotaNoEstado or from the test itself.
        for (const char *sql : {
                 "UPDATE kelmo_pec.parametro_ordem_compra_gado SET validar_cota_oc = 1, validar_cota_metodo = 'F', "
                 "cota_abate_data_digitacao = 0, controle_desconto = 0 WHERE codigo_empresa = 1",
                 "INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao, ativo) VALUES (9900001, 'ZZ Boi', 1)",
                 "INSERT INTO kelmo_pec.raca (id_raca, codigo_raca, descricao) VALUES (9900001, 'ZZ1', 'ZZ Nelore')",
                 "INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, codigo_empresa) VALUES (9900001, 9900001, 1)",
                 "INSERT INTO kelmo_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data) "
                 "SELECT 9900001, 1, data_abate FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9900010"})
            session->exec(QString::fromUtf8(sql));
    }
    // Rows are removed by id range, so a test adding to these tables must use ids from 9900000 to
    // 9999999 or its rows will stay behind.
    void limpa() override
    {
        for (const char *sql : {"DELETE FROM kelmo_pec.item_cota_compra_gado WHERE id_item_cota_compra_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.cota_compra_gado WHERE id_cota_compra_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.liberacao_cota WHERE id_liberacao_cota BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.raca WHERE id_raca BETWEEN 9900000 AND 9999999",
                                "DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9900000 AND 9999999"})
            session->exec(QString::fromUtf8(sql));
    }
    // The state is a parameter because the window tests take it from the order listed in the
    // calendar. The fixed id is what the two-buyer test uses to change the price later.
    void quotaNoEstado(const QString &uf)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, "
                                     "id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (9900001, 9900001, 9900001, '%1', 300, 320)")
                          .arg(uf));
    }
    // The detail window has already read its parameters, so an UPDATE made through the session
    // reaches it only after this dataset is reopened.
    static void releParametros(TF_OrdemCompraDetalhe *d)
    {
        d->contexto().parametroCompra->close();
        d->contexto().parametroCompra->open();
    }
    // Leaves the record in insert state, to be posted or cancelled by the caller. Only the price
    // varies between cases.
    static void novoItem(db::Query *item, double preco)
    {
        item->append();
        item->fieldByName(QStringLiteral("CODIGO_RACA"))->setValue(QStringLiteral("ZZ1"));
        item->fieldByName(QStringLiteral("Código"))->setValue(9900001);
        item->fieldByName(QStringLiteral("Quantidade"))->setValue(10);
        item->fieldByName(QStringLiteral("Média de Peso"))->setValue(15);
        item->fieldByName(QStringLiteral("Valor Arroba"))->setValue(preco);
    }
    // Returns false only for a refusal; any other exception goes through and fails the test.
    static bool posta(db::Query *item)
    {
        try {
            item->post();
            return true;
        } catch (const db::SilentAbort &) {
            return false;
        }
    }
    // Applies and commits as the item editor does; false when the write was refused.
    static bool escreve(db::Query *item)
    {
        try {
            // When applyUpdates throws, the guard goes out of scope without a commit, and nothing
            // of the item may remain in the table.
            db::TransactionGuard transacao(*db::Database::byAlias(QStringLiteral("Data_Base")));
            item->applyUpdates();
            transacao.commit();
        } catch (const db::SilentAbort &) {
            return false;
        }
        // Runs only after the database commit. After a refusal the change is still pending in the
        // dataset, and the caller has to drop it with cancelUpdates.
        item->commitUpdates();
        return true;
    }
    QString situacaoGravada()
    {
        // Joins the situations of all the order's items, so a leftover row would show as "O,O" and
        // fail the comparison. With no items the result is NULL, read as an empty string.
        return session->value(QStringLiteral("SELECT GROUP_CONCAT(situacao) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                  .arg(pendente))
            .toString();
    }
    // Deletes in the database only; an open item dataset has to be closed and opened again to
    // notice.
    void limpaItens() { session->exec(QStringLiteral("DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente)); }
};

TEST_F(QuotaOfItems, ItemPriceWithinAtAndOverTheQuotaGivesItsSituation)
{
    struct Caso
    {
        const char *tag;
        int validar;
        const char *metodo;
        double preco;
        // A null situacao marks a case that must be refused at post, and only then is mensagem
        // compared.
        const char *situacao, *texto, *mensagem;
    };
    const Caso casos[] = {
        {"within", 1, "F", 299, "O", "Ok", nullptr},
        {"exactly-at", 1, "F", 300, "O", "Ok", nullptr},
        {"over-awaits-release", 1, "F", 300.5, "A", "Ag. Liberação", nullptr},
        {"strict-over-refused", 1, "G", 300.5, nullptr, nullptr, "Valor ultrapassa a Cota! O Valor à Vista permitido é 300,00"},
        {"quota-off-keeps-the-situation", 0, "F", 999, "O", "Ok", nullptr},
    };
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // The quota must be in the state of the order on screen, otherwise it would not apply to
        // the item.
        quotaNoEstado(F_OrdemCompra->MainTable.fieldByName(QStringLiteral("UF"))->asString());
        db::Query *item = d->Q_Item_Ordem_Compra_Gado;
        for (const Caso &c : casos) {
            session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET validar_cota_oc = %1, validar_cota_metodo = '%2' "
                                         "WHERE codigo_empresa = 1").arg(c.validar).arg(QLatin1String(c.metodo)));
            // Must come before the new item, so that its post is judged by this case's parameters.
            releParametros(d);
            novoItem(item, c.preco);
            if (!c.situacao) {
                EXPECT_FALSE(posta(item)) << c.tag;
                EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem)) << c.tag;
                // A refused post keeps the record in insert state with what was typed; the cancel
                // below discards it so the next case starts from a fresh one.
                EXPECT_EQ(item->state(), db::DataSetState::Insert) << c.tag;
                item->cancel();
                continue;
            }
            ASSERT_TRUE(posta(item)) << c.tag << lastMessage().toStdString();
            // The text is already there after the post, before anything is written to the
            // database.
            EXPECT_EQ(item->fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->asString(), QString::fromUtf8(c.texto)) << c.tag;
            ASSERT_TRUE(escreve(item)) << c.tag;
            EXPECT_EQ(situacaoGravada(), QString::fromUtf8(c.situacao)) << c.tag;
            // Each case has to begin without items, in the table and in the dataset alike, because
            // situacaoGravada joins all it finds.
            limpaItens();
            d->Q_Item_Ordem_Compra_Gado->close();
            d->Q_Item_Ordem_Compra_Gado->open();
        }
    });
}

TEST_F(QuotaOfItems, TwoBuyersOnOneQuotaTheLaterChangeDecidesAndTheRowIsHeldUntilTheCommit)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        quotaNoEstado(F_OrdemCompra->MainTable.fieldByName(QStringLiteral("UF"))->asString());
        db::Query *item = d->Q_Item_Ordem_Compra_Gado;
        testdb::Session outro(QStringLiteral("ZZ_OutroComprador"), true);   // the other buyer's own connection

        // checked at 300 against 300; another buyer lowers the quota before the write
        novoItem(item, 300);
        ASSERT_TRUE(posta(item));
        // The post accepted 300 against 300. With the quota now at 290 the same price is over it,
        // so the item must be saved as "A" and not with the "O" it was given at the post.
        outro.exec(QStringLiteral("UPDATE kelmo_pec.item_cota_compra_gado SET preco_avista = 290 WHERE id_item_cota_compra_gado = 9900001"));
        ASSERT_TRUE(escreve(item));
        EXPECT_EQ(situacaoGravada(), "A") << "the quota in force at the write decides";
        limpaItens();
        item->close();
        item->open();

        // with the strict method the same race refuses the write, and nothing of it stays
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET validar_cota_metodo = 'G' WHERE codigo_empresa = 1"));
        // Back to 300 first, so that the strict check passes at the post and only the write meets
        // the lowered quota.
        outro.exec(QStringLiteral("UPDATE kelmo_pec.item_cota_compra_gado SET preco_avista = 300 WHERE id_item_cota_compra_gado = 9900001"));
        releParametros(d);
        novoItem(item, 300);
        ASSERT_TRUE(posta(item));
        outro.exec(QStringLiteral("UPDATE kelmo_pec.item_cota_compra_gado SET preco_avista = 290 WHERE id_item_cota_compra_gado = 9900001"));
        EXPECT_FALSE(escreve(item));
        EXPECT_EQ(lastMessage(), "Valor ultrapassa a Cota! O Valor à Vista permitido é 290,00");
        EXPECT_EQ(situacaoGravada(), QString());
        // The refused insert is still pending in the dataset and would be applied together with
        // the next item.
        item->cancelUpdates();

        // while one save is being written, the other buyer cannot change the quota row
        outro.exec(QStringLiteral("UPDATE kelmo_pec.item_cota_compra_gado SET preco_avista = 300 WHERE id_item_cota_compra_gado = 9900001"));
        novoItem(item, 300);
        ASSERT_TRUE(posta(item));
        {
            // Written out here instead of calling escreve, because the other buyer has to act
            // between applyUpdates and the commit.
            db::TransactionGuard transacao(*db::Database::byAlias(QStringLiteral("Data_Base")));
            item->applyUpdates();
            // Makes the blocked update give up after a second instead of the server's much longer
            // default wait.
            outro.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            // Judging the item has locked the quota row until this transaction ends, so the update
            // from the other connection times out.
            EXPECT_ANY_THROW(outro.exec(
                QStringLiteral("UPDATE kelmo_pec.item_cota_compra_gado SET preco_avista = 250 WHERE id_item_cota_compra_gado = 9900001")));
            transacao.commit();
        }
        item->commitUpdates();
        EXPECT_EQ(situacaoGravada(), "O");
        // The blocked 250 never reached the table, so the saved "O" agrees with the quota still in
        // force.
        EXPECT_EQ(session->value(QStringLiteral("SELECT preco_avista FROM kelmo_pec.item_cota_compra_gado WHERE id_item_cota_compra_gado = 9900001")).toDouble(),
                  300.0);
    });
}

// The billing release's check of a lot's prices: the pending order with one item ("O"), a lot
// price row read from the stand-in, quotas and releases of the order's slaughter date.
TEST_F(QuotaOfItems, BillingCheckOfLotPricesAgainstQuotaAndReleases)
{
    struct Caso
    {
        const char *tag;
        int validar, liberacaoPreco;
        const char *formas;                                 // payment kinds of the order
        double original, unitario, calculado;
        double liberado;                                    // 0: no release
        const char *situacao, *mensagem;
    };
    // With the release check on, a calculated price of 400 covers a price of 400 and no release is
    // needed; 305 against a calculated 290 needs one, and a release of 310 admits up to 310
    // inclusive. With the quota check on, the original price counts: 300.01 is refused although
    // the unit price is 300. One cash form among the order's forms is enough for the cash limit,
    // so "VI,PR" at 320 is refused where "PR" alone passes.
    const Caso casos[] = {
        {"off-leaves-the-items", 0, 0, "VI", 999, 999, 0, 0, "O", nullptr},
        {"calculated-covers-the-price", 0, 1, "VI", 400, 400, 400, 0, "L", nullptr},
        {"over-without-release", 0, 1, "VI", 305, 305, 290, 0, "A", "É Necessário Fazer a Liberação de Preço para este Lote!"},
        {"within-the-release", 0, 1, "VI", 305, 305, 290, 310, "L", nullptr},
        {"exactly-the-release", 0, 1, "VI", 310, 310, 290, 310, "L", nullptr},
        {"a-cent-over-the-release", 0, 1, "VI", 310.01, 310.01, 290, 310, "A",
         "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 310,00"},
        {"over-the-release", 0, 1, "VI", 315, 315, 290, 310, "A", "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 310,00"},
        {"quota-negotiated-a-cent-over", 1, 0, "VI", 300.01, 300, 290, 0, "A", "O Valor Negociado Ultrapassa o valor da cota 300,00 !"},
        {"quota-negotiated-over", 1, 0, "VI", 301, 300, 290, 0, "A", "O Valor Negociado Ultrapassa o valor da cota 300,00 !"},
        {"quota-within", 1, 0, "VI", 300, 300, 290, 0, "L", nullptr},
        {"term-order-against-term-quota", 1, 0, "PR", 320, 320, 290, 0, "L", nullptr},
        {"any-cash-form-makes-a-cash-order", 1, 0, "VI,PR", 320, 320, 290, 0, "A", "O Valor Negociado Ultrapassa o valor da cota 300,00 !"},
        {"no-payment-forms", 1, 0, "", 300, 300, 290, 0, "O", "É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"},
    };
    // State "ZZ" matches the one put into ordem below; the check takes the state from there, so
    // the order's own does not matter.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, "
                                 "id_especie_gado, uf, preco_avista, preco_aprazo) VALUES (9900001, 9900001, 9900001, 'ZZ', 300, 320)"));
    const QDate abate = session->value(QStringLiteral("SELECT data_abate FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                           .arg(pendente)).toDate();
    for (const Caso &c : casos) {
        // The rows below reuse fixed ids, so those of the previous case have to go first.
        limpaItens();
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.liberacao_cota WHERE id_liberacao_cota = 9900001"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                                     "id_especie_gado, quantidade, situacao) VALUES (9900001, %1, 9900001, 10, 'O')").arg(pendente));
        int n = 0;
        // Skipping empty parts makes "" give no payment forms at all; otherwise it would yield one
        // form with an empty kind.
        for (const QString &forma : QString::fromUtf8(c.formas).split(',', Qt::SkipEmptyParts))
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                                         "id_ordem_compra_gado, forma_pagamento, porcentagem) VALUES (%1, %2, '%3', 50)")
                              .arg(9900001 + n++).arg(pendente).arg(forma));
        if (c.liberado > 0)
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, "
                                         "id_especie_gado, forma_pagamento, data_vencimento, valor_arroba_liberado) "
                                         "VALUES (9900001, 1, %1, 9900001, 'VI', DATE '%2', %3)")
                              .arg(pendente).arg(abate.toString(Qt::ISODate)).arg(c.liberado));
        // One constant row under the column names the check reads, so no lot price has to be
        // stored.
        db::Query precos;
        precos.setSql(QStringLiteral("SELECT 9900001 ID_LOTE_ABATE_PRECO, 9900001 ID_ESPECIE_GADO, %1 VALOR_UNITARIO_ORIGINAL, "
                                     "%2 VALOR_UNITARIO, %3 UNITARIO_CALCULADO FROM DUAL")
                          .arg(c.original).arg(c.unitario).arg(c.calculado));
        precos.open();
        // Cases that pass expect an empty lastMessage, so the previous case's warning must be
        // gone.
        ui::dialogs().clearShown();
        cota::Ordem ordem{pendente, 1, QStringLiteral("ZZ"), abate, c.validar, QStringLiteral("F"), c.liberacaoPreco};
        bool passou = true;
        try {
            cota::ValidaCotaLiberacaoPreco(ordem, precos);
        } catch (const db::SilentAbort &) {
            passou = false;
        }
        EXPECT_EQ(passou, c.mensagem == nullptr) << c.tag;
        EXPECT_EQ(lastMessage(), c.mensagem ? QString::fromUtf8(c.mensagem) : QString()) << c.tag;
        // Refused cases expect "A" in the table too: the new situation is saved even though the
        // check aborts. Without payment forms the item keeps its "O".
        EXPECT_EQ(situacaoGravada(), QString::fromUtf8(c.situacao)) << c.tag;
    }
    // The limpa above does not cover this table, so the test removes the order's payment forms
    // itself.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = %1").arg(pendente));
}

} // namespace
