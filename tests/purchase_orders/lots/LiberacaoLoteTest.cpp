/*
 * Checks the billing side of a slaughter lot: releasing it, undoing that, cancelling and returning
 * it, its quota and price limits, and its live-weight negotiation. LotBilling builds one lot that
 * is ready for release, and the tests then spoil or change single values by SQL. Window tests go
 * through noLote, which opens the order's detail window on that lot, while others call
 * LoteFaturamentoRegras directly. Outcomes are read back from the tables as well as from the
 * widgets and the dialog log, so a button that only looks right is not enough.
 */
#include "CalendarWindow.h"

#include "purchase_orders/lots/LoteFaturamentoRegras.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLiberacao.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheNegociacaoLote.h"
#include "purchase_orders/items/TF_OrdemCompraItens.h"

#include <QLocale>

using namespace orders_test;

namespace {

// The pending carcass order's lot 9900102, closed at slaughter, with one complete price row:
// species 9900951 on the invoice and the schedule, classified and typified, 3000 kg at 300.
constexpr qint64 lote = 9900102;
// Gives 99001021. The live-weight row of LotNegotiation uses the ending 2 and the rendering row
// the ending 9, so price rows of the same lot do not collide.
constexpr qint64 preco = lote * 10 + 1;
// Ending that the release adds to warnings that do not begin with "Atenção!". It is joined through
// QLatin1String, so it must stay plain ASCII.
const char *const interrompido = "\rProcesso Interrompido";

class LotBilling : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // Tests below overwrite these two parameters. The budget test ends by writing 0, which
        // need not be the value it found.
        keep("kelmo_pec.parametros", "ativa_alcada_compra");
        keep("kelmo_pec.parametro_ordem_compra_gado", "controle_desconto");
        // Species 9900952 gets no weighing classification. It serves as a registered species that
        // differs from the slaughtered one.
        session->exec("INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (9900951, 'Boi'), (9900952, 'Vaca')");
        session->exec("INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, descricao, id_especie_gado, codigo_empresa) "
                      "VALUES (9900951, 'Boi gordo', 9900951, 1)");
        // The graxaria flag on 9900952 marks a typification whose price rows are left out of the
        // release checks.
        session->exec("INSERT INTO kelmo_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria) VALUES (9900951, 'Macho', 0), "
                      "(9900952, 'Graxaria', 1)");
        // the order's adviser is paid a fixed commission: its value is typed on the lots page
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 1, valor_comissao = 150 WHERE id_ordem_compra_gado = %1")
                          .arg(pendente));
        // Lot number 7 is the number that the questions about cancelling and returning the lot
        // quote.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
                                     "data_encerramento, usuario_encerramento) VALUES (%1, %2, 7, 1, CURDATE(), 'ABATE')")
                          .arg(lote).arg(pendente));
        // Each value that the release checks look at is filled in here, so a test can take one
        // away and know which check has to answer.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, "
                                     "quantidade_acerto, peso, peso_liquido, valor_unitario, desconto, id_especie_gado_nota, especie_pauta, "
                                     "id_classificacao_pesagem, id_tipificacao_gado) "
                                     "VALUES (%1, %2, 'M', 10, 10, 3000, 3000, 300, 0, 9900951, 9900951, 9900951, 9900951)")
                          .arg(preco).arg(lote));
    }
    // Kept apart from limpa because the quota test also needs it before each case, which inserts
    // the same ids again.
    void limpaCotas()
    {
        // Both %1 markers receive the table name, so the key column must be called id_ plus that
        // name, as in id_cota_compra_gado. A table whose key is named differently does not fit in
        // this list. Quota items go before the quota that holds them.
        for (const char *tabela : {"item_cota_compra_gado", "cota_compra_gado", "liberacao_cota", "lote_abate_preco_liberado"})
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.%1 WHERE id_%1 BETWEEN 9900000 AND 9999999").arg(QLatin1String(tabela)));
    }
    void limpa() override
    {
        limpaCotas();
        session->exec("DELETE FROM kelmo_pec.ordem_compra_tabela_desconto WHERE id_oc_tabela_desconto BETWEEN 9900000 AND 9999999");
        session->exec("DELETE FROM kelmo_pec.tipificacao_gado WHERE id_tipificacao_gado BETWEEN 9900000 AND 9999999");
        session->exec("DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9900000 AND 9999999");
        session->exec("DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado BETWEEN 9900000 AND 9999999");
    }
    void noLote(const std::function<void(TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *)> &dentro)
    {
        answer = ui::mrYes;                                 // closing the window before answered No
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
            // A failed ASSERT returns only from this lambda: dentro is then not run, the test is
            // marked as failed, and the calling test goes on.
            ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), lote));
            dentro(d, d->lotes);
        });
    }
    // Clicks the release button on the lot and answers Yes; the messages shown.
    QStringList clicaLibera()
    {
        // Stays empty when the lot is not found. No release case expects an empty list, so that
        // cannot pass for a good result.
        QStringList mensagens;
        noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
            // Removes what opening the window may have shown, so the list holds the click's own
            // messages, the question included.
            ui::dialogs().clearShown();
            EXPECT_TRUE(l->b_LiberaFaturamento->isEnabled());
            l->b_LiberaFaturamento->click();
            for (const ui::ShownMessage &m : ui::dialogs().shown())
                mensagens << m.text;
        });
        return mensagens;
    }
    bool liberado()
    {
        // A lot counts as released when its release date is filled; the stored row is read, not
        // the window's dataset.
        return !session->value(QStringLiteral("SELECT data_liberacao_fat FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(lote)).isNull();
    }
    QString situacao()
    {
        // A null situation reads as 'A', so a lot that was never cancelled and one that was
        // returned look the same here.
        return session->value(QStringLiteral("SELECT NVL(situacao, 'A') FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(lote)).toString();
    }
};

struct RecusaCase
{
    const char *tag;
    const char *preparo;                                    // statements, ';'-separated, %1 the lot, %2 the order
    const char *mensagem;                                   // the warning that stops the release; empty: released
    // False for the two stops that are found before the user is asked: a lot not closed at
    // slaughter and a corral left out of the schedule.
    bool pergunta = true;                                   // the question comes before the warning
};

} // namespace

TEST_F(LotBilling, ReleaseChecksEachStopWithTheirWarningAndNothingChanges)
{
    const QString pergunta = QStringLiteral("Deseja liberar a ordem de compra para o faturamento?");
    // Some limits are stricter than their texts: a unit value of 0.004 and a net weight of 0.5 are
    // above zero and still refused. A missing invoice species stops a cancelled lot but not an
    // active one. The unclosed-lot case also sets peso_morto to 0, because on a carcass order the
    // release button would be disabled and could not be clicked.
    const RecusaCase casos[] = {
        {"complete-prices-release", "", ""},
        {"unit-value-missing", "UPDATE kelmo_pec.lote_abate_preco SET valor_unitario = 0.004 WHERE id_lote_abate = %1",
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero."},
        {"invoice-species-missing-on-a-cancelled-lot",
         "UPDATE kelmo_pec.lote_abate_preco SET id_especie_gado_nota = NULL WHERE id_lote_abate = %1;"
         "UPDATE kelmo_pec.lote_abate SET situacao = 'C' WHERE id_lote_abate = %1",
         "Existe Classificação sem Espécie Nota Preenchida."},
        {"invoice-species-missing-on-an-active-lot-passes",
         "UPDATE kelmo_pec.lote_abate_preco SET id_especie_gado_nota = NULL WHERE id_lote_abate = %1", ""},
        {"schedule-species-missing", "UPDATE kelmo_pec.lote_abate_preco SET especie_pauta = NULL WHERE id_lote_abate = %1",
         "Existe Classificação sem Espécie Pauta Preenchida."},
        {"discount-missing", "UPDATE kelmo_pec.lote_abate_preco SET desconto = NULL WHERE id_lote_abate = %1",
         "Existe Classificação sem Desconto Preenchido."},
        {"net-weight-below-one-kilo", "UPDATE kelmo_pec.lote_abate_preco SET peso_liquido = 0.5 WHERE id_lote_abate = %1",
         "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero."},
        {"schedule-species-not-the-slaughtered-one",
         "UPDATE kelmo_pec.lote_abate_preco SET especie_pauta = 9900952 WHERE id_lote_abate = %1",
         "Existe Espécie Pauta diferente da Espécie Abatida."},
        {"typification-missing", "UPDATE kelmo_pec.lote_abate_preco SET id_tipificacao_gado = NULL WHERE id_lote_abate = %1",
         "Tipificação das Pesagens não informada."},
        {"rendering-row-left-out-of-the-counts",
         "INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, id_tipificacao_gado, "
         "especie_pauta, id_classificacao_pesagem) VALUES (99001029, %1, 'M', 2, 9900952, 9900951, 9900951)",
         ""},
        {"discount-table-without-the-classification",
         "UPDATE kelmo_pec.parametro_ordem_compra_gado SET controle_desconto = 1 WHERE codigo_empresa = 1",
         "Operação não permitida! Não existe negociação de desconto cadastrada para a \r\rEspécie: Boi\rClassificação: Boi gordo\r"
         "Tipificação: Macho\rQualidade: "},
        {"fixed-commission-without-its-value",
         "UPDATE kelmo_pec.ordem_compra_gado SET valor_comissao = NULL WHERE id_ordem_compra_gado = %2",
         "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!"},
        {"lot-not-closed-at-slaughter",
         "UPDATE kelmo_pec.lote_abate SET data_encerramento = NULL WHERE id_lote_abate = %1;"
         "UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = %2",
         "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.", false},
        {"corral-left-out-of-the-schedule",
         "INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9900201, %2);"
         "INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
         "VALUES (9900301, 9900201, 9900951, 5);"
         "INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, curral) VALUES (9900401, 9900301, 'C-99')",
         "Atenção!\r\rExiste Curral não alocado para o Abate:\rC-99 - ( Boi )\r\rVerifique a Escala do Abate!", false},
    };
    // The cases share one lot, so each round first puts back the values that an earlier round may
    // have changed, the release date included. A case that touches another column or table needs
    // its undo added here.
    for (const RecusaCase &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = NULL, situacao = NULL, data_encerramento = CURDATE() "
                                     "WHERE id_lote_abate = %1").arg(lote));
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET valor_unitario = 300, id_especie_gado_nota = 9900951, "
                                     "especie_pauta = 9900951, desconto = 0, peso_liquido = 3000, id_tipificacao_gado = 9900951 "
                                     "WHERE id_lote_abate_preco = %1").arg(preco));
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 1, valor_comissao = 150 WHERE id_ordem_compra_gado = %1")
                          .arg(pendente));
        session->exec("UPDATE kelmo_pec.parametro_ordem_compra_gado SET controle_desconto = 0 WHERE codigo_empresa = 1");
        // The corral names the receipt item and the item names the receipt, so they are deleted in
        // that order.
        session->exec("DELETE FROM kelmo_pec.lote_abate_curral WHERE id_lote_abate_curral = 9900401");
        session->exec("DELETE FROM kelmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = 9900301");
        session->exec("DELETE FROM kelmo_pec.recebimento_gado WHERE id_recebimento_gado = 9900201");
        session->exec("DELETE FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate_preco = 99001029");
        // Statements are cut at each semicolon, so none may appear inside a literal. The markers
        // are replaced by name because chained arg calls fill the lowest marker present: in a
        // statement that holds only %2, the first call would put the lot where the order belongs.
        for (QString sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            session->exec(sql.replace(QLatin1String("%1"), QString::number(lote)).replace(QLatin1String("%2"), QString::number(pendente)));

        const QStringList mensagens = clicaLibera();
        const QString mensagem = QString::fromUtf8(c.mensagem);
        if (mensagem.isEmpty()) {
            // On success the question is the one message; the release itself is not announced.
            EXPECT_EQ(mensagens, QStringList{pergunta});
            EXPECT_TRUE(liberado());
        } else {
            // The test on "Atenção!" also covers texts that begin with "Atenção!!". The others,
            // such as the one for a missing discount, are expected with the ending added.
            const QString esperada = mensagem.startsWith(u"Atenção!") ? mensagem : mensagem + QLatin1String(interrompido);
            // When the question is asked it comes first, so the order of the two texts is checked
            // as well.
            EXPECT_EQ(mensagens, c.pergunta ? QStringList({pergunta, esperada}) : QStringList{esperada});
            EXPECT_FALSE(liberado());
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The release date is written by SQL, so this test depends on the undo alone and not on the
// release checks.
TEST_F(LotBilling, AReleasedLotUndoesItsReleaseUnlessASettlementExists)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = CURDATE() WHERE id_lote_abate = %1").arg(lote));
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_FALSE(l->btnPrecos->isEnabled());                // a released lot's prices are closed
        // Despite its name, this flag is false on a released lot and true on one that is still
        // open for release. The undo below turns it to true, and the other-connection test starts
        // from true.
        EXPECT_FALSE(l->liberacao->liberado_faturamento);
        EXPECT_EQ(l->b_LiberaFaturamento->toolTip(), "Desfaz Liberação da Ordem de Compra para o Faturamento.");
        ui::dialogs().clearShown();
        l->b_LiberaFaturamento->click();
        EXPECT_EQ(lastMessage(), "Deseja desfazer a liberação da ordem de compra para o faturamento?");
        // The flag and the price button follow the undo at once, without the window being opened
        // again.
        EXPECT_TRUE(l->liberacao->liberado_faturamento);
        EXPECT_TRUE(l->btnPrecos->isEnabled());
    });
    EXPECT_FALSE(liberado());

    // The undo above cleared the date, so the lot has to be released again before the settlement
    // is added.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = CURDATE() WHERE id_lote_abate = %1").arg(lote));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (9900801, %1, 0, 0)")
                      .arg(pendente));
    // The settlement is tied to the order by its own row and to the lot by this one. Neither
    // closed nor cancelled, it is enough to block the button.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900801, 9900801, %1)").arg(lote));
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_FALSE(l->b_LiberaFaturamento->isEnabled());      // neither release nor undo
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LotBilling, ACarcassLotNotClosedAtSlaughterCannotBeReleased)
{
    // The fixture's order is a carcass order, so clearing the closing date alone disables both
    // buttons. The release table sets peso_morto to 0 to reach the click with such a lot.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_encerramento = NULL WHERE id_lote_abate = %1").arg(lote));
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_FALSE(l->b_LiberaFaturamento->isEnabled());
        EXPECT_FALSE(l->btnPrecos->isEnabled());
    });
}

TEST_F(LotBilling, ALotReleasedMeanwhileOnAnotherConnectionIsNotReleasedAgain)
{
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        // The page was loaded while the lot was still open, so its button offers a release when
        // the other connection writes the date.
        ASSERT_TRUE(l->liberacao->liberado_faturamento);
        {
            // The inner block closes the second connection before the click, so the step under
            // test does not run beside it.
            testdb::Session outra(QStringLiteral("Data_Base"), true);
            outra.exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = DATE '2090-01-02' WHERE id_lote_abate = %1").arg(lote));
        }
        ui::dialogs().clearShown();
        l->b_LiberaFaturamento->click();
        // The page still shows an open lot, so this refusal has to come from reading the stored
        // row again at the click.
        EXPECT_EQ(lastMessage(), "Este lote já foi liberado para o faturamento por outro usuário.");
    });
    // The distant date works as a marker: a second release would have replaced 2090-01-02 with a
    // date of its own.
    EXPECT_EQ(session->value(QStringLiteral("SELECT data_liberacao_fat FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(lote)).toDate(),
              QDate(2090, 1, 2));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LotBilling, WithTheBudgetAnEmptyLotIsCancelledAndReturnedForBilling)
{
    // Written before the window opens, as the cancel button's visibility depends on this
    // parameter.
    session->exec("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1");
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        // isVisibleTo asks whether the button would show once its parent does, so the answer does
        // not depend on which tab is in front.
        EXPECT_TRUE(l->btnCancelaLote->isVisibleTo(l->btnCancelaLote->parentWidget()));
        EXPECT_FALSE(l->btnCancelaLote->isEnabled());           // it has prices
    });
    // A lot can be cancelled only while it has no price rows, so the fixture's row is removed.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate = %1").arg(lote));
    noLote([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(l->btnCancelaLote->isEnabled());
        EXPECT_FALSE(l->btnRetornaLote->isVisibleTo(l->btnRetornaLote->parentWidget()));
        ui::dialogs().clearShown();
        l->btnCancelaLote->click();
        // noLote has set the answer to Yes, so the click goes through this question and the
        // cancellation is stored by the next check.
        EXPECT_EQ(lastMessage(), "Confirma o cancelamento do Lote 7?");
        EXPECT_EQ(situacao(), "C");
        EXPECT_EQ(testsupport::deadControls(l->btnCancelaLote->window()), QStringList());
        // a lot cancelled for billing is listed in red
        const QModelIndex linha = l->grdLotes->model()->index(d->Q_LoteAbate->recNo() - 1, 0);
        // recNo counts from one and model rows from zero, hence the subtraction above.
        EXPECT_EQ(l->grdLotes->model()->data(linha, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        // the lot read again: its return is offered now
        EXPECT_TRUE(l->btnRetornaLote->isVisibleTo(l->btnRetornaLote->parentWidget()));
        // Cancel and return take each other's place: the page offers the one that fits the lot's
        // situation.
        EXPECT_FALSE(l->btnCancelaLote->isVisibleTo(l->btnCancelaLote->parentWidget()));
        // another user returns it first: this one is refused and nothing changes twice
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET situacao = 'A' WHERE id_lote_abate = %1").arg(lote));
        // The direct update has made the lot active while the page still offers its return, so the
        // click works on an outdated view.
        ui::dialogs().clearShown();
        l->btnRetornaLote->click();
        // Expects the question and then the refusal. The ASSERT also protects the first() below
        // from an empty list.
        ASSERT_EQ(ui::dialogs().shown().size(), 2);
        EXPECT_EQ(ui::dialogs().shown().first().text, "Confirma o retono do Lote 7?");
        EXPECT_EQ(lastMessage(), "Este lote já foi retornado para o faturamento por outro usuário.");
    });
    EXPECT_EQ(situacao(), "A");
    // With the parameter off both buttons are hidden, whatever the lot's situation.
    session->exec("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 0 WHERE codigo_empresa = 1");
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_FALSE(l->btnCancelaLote->isVisibleTo(l->btnCancelaLote->parentWidget()));
        EXPECT_FALSE(l->btnRetornaLote->isVisibleTo(l->btnRetornaLote->parentWidget()));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

namespace {

struct CotaCase
{
    const char *tag;
    // Both are parameters of the company that the test passes in directly: the first turns on the
    // price releases and the second the quota check.
    int utilizaLiberacaoPreco, validarCotaOc;
    const char *forma;                                      // payment kind of the order's form, "" none
    double unitario;                                        // adjusted unit value; negotiated and calculated are 300
    const char *preparo;                                    // quota and releases, ';'-separated
    QString mensagem;                                       // empty: passes
    // P is the starting value and stays when no check was made or the payment form was missing. A
    // is left by a refused check and L by a passed one.
    const char *itens;                                      // the items' situation afterwards
};

// Uses Brazilian separators with two decimals, so 290 becomes 290,00. The expected messages must
// be formatted the same way as the rule's own.
QString valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

TEST_F(LotBilling, QuotaAndPriceReleasesLimitTheUnitValuesOfABilledLot)
{
    // The header is inserted for every case and holds no species prices by itself. The no-quota
    // case therefore shows that a day with a bare header still counts as having no quota.
    const QString cota = QStringLiteral("INSERT INTO kelmo_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa) VALUES (9900971, DATE '2090-03-01', 1)");
    // In the quota cases the price that should not be read would let the lot pass: a VI order has
    // 290 for cash beside 400 for term, a PR order 400 beside 280. Reading the wrong column would
    // therefore show. For releases the unit value of 310 is refused at 305 and accepted at 310 and
    // 315, so an equal value is covered.
    const CotaCase casos[] = {
        {"without-quota-nor-releases-nothing-is-checked", 0, 0, "VI", 400, "", QString(), "P"},
        {"a-payment-form-is-needed", 1, 0, "", 300, "", QStringLiteral("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"), "P"},
        {"no-quota-for-the-day", 0, 1, "VI", 300, "", QStringLiteral("Não Existe Cota Cadastrada para esta Data!"), "A"},
        {"negotiated-above-the-cash-quota", 0, 1, "VI", 300,
         "INSERT INTO kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf, preco_avista, "
         "preco_aprazo) VALUES (9900971, 9900971, 9900951, 'SP', 290, 400)",
         QStringLiteral("O Valor Negociado Ultrapassa o valor da cota ") + valor(290) + QStringLiteral(" !"), "A"},
        {"a-term-order-reads-the-term-quota", 0, 1, "PR", 300,
         "INSERT INTO kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf, preco_avista, "
         "preco_aprazo) VALUES (9900971, 9900971, 9900951, 'SP', 400, 280)",
         QStringLiteral("O Valor Negociado Ultrapassa o valor da cota ") + valor(280) + QStringLiteral(" !"), "A"},
        {"above-the-calculated-value-needs-a-release", 1, 0, "VI", 310, "",
         QStringLiteral("É Necessário Fazer a Liberação de Preço para este Lote!"), "A"},
        {"a-release-below-the-unit-value", 1, 0, "VI", 310,
         "INSERT INTO kelmo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, id_lote_abate_preco, preco_liberado) VALUES (9900981, %1, 305)",
         QStringLiteral("Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é ") + valor(305), "A"},
        {"a-release-equal-to-the-unit-value", 1, 0, "VI", 310,
         "INSERT INTO kelmo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, id_lote_abate_preco, preco_liberado) VALUES (9900981, %1, 310)",
         QString(), "L"},
        {"a-release-covering-the-unit-value", 1, 0, "VI", 310,
         "INSERT INTO kelmo_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, id_lote_abate_preco, preco_liberado) VALUES (9900981, %1, 315)",
         QString(), "L"},
        {"calculated-value-at-the-unit-value-passes", 1, 1, "VI", 300,
         "INSERT INTO kelmo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, id_especie_gado, uf, preco_avista, "
         "preco_aprazo) VALUES (9900971, 9900971, 9900951, 'SP', 300, 300)",
         QString(), "L"},
    };
    for (const CotaCase &c : casos) {
        SCOPED_TRACE(c.tag);
        // The cases reuse the same quota and release ids, so the previous round's rows must go
        // before the inserts.
        limpaCotas();
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
        // The item has the species of the lot's price row and starts as P, so a change to A or L
        // is the work of the call below.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                                     "id_especie_gado, situacao) VALUES (9900961, %1, 9900951, 'P')").arg(pendente));
        // An empty kind inserts no row at all, which is how the missing-payment-form case is made.
        if (*c.forma)
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, "
                                         "forma_pagamento) VALUES (9900501, %1, '%2')").arg(pendente).arg(QLatin1String(c.forma)));
        // The original value stays at 300, so a unit value of 310 is 10 above it and needs a
        // release, while 300 needs none.
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET valor_unitario_original = 300, valor_unitario = %1 "
                                     "WHERE id_lote_abate_preco = %2").arg(c.unitario).arg(preco));
        session->exec(cota);
        // Here %1 is the price row's id, unlike in the release cases, where it is the lot's.
        for (QString sql : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            session->exec(sql.replace(QLatin1String("%1"), QString::number(preco)));

        LoteFaturamentoRegras::Cota dados;
        dados.idOrdem = pendente;
        dados.idLote = lote;
        dados.empresa = dados.empresaLinha = 1;
        // The slaughter date, the company and the state must match the quota rows above, or the
        // quota cases would end as if no quota existed.
        dados.dataAbate = QDate(2090, 3, 1);
        dados.uf = QStringLiteral("SP");
        dados.utilizaLiberacaoPreco = c.utilizaLiberacaoPreco;
        dados.validarCotaOc = c.validarCotaOc;
        dados.validarCotaMetodo = QStringLiteral("F");
        ui::dialogs().clearShown();
        if (c.mensagem.isEmpty()) {
            LoteFaturamentoRegras::ValidaCotaLiberacaoPreco(dados);
            EXPECT_TRUE(ui::dialogs().shown().isEmpty());
        } else {
            // A refusal shows its message first and then throws, so both are checked.
            EXPECT_THROW(LoteFaturamentoRegras::ValidaCotaLiberacaoPreco(dados), db::SilentAbort);
            EXPECT_EQ(lastMessage(), c.mensagem);
        }
        // Read after the exception too: the A on the items has to outlast the refusal, not be
        // undone with it.
        EXPECT_EQ(session->value("SELECT situacao FROM kelmo_pec.item_ordem_compra_gado WHERE id_item_ordem_compra_gado = 9900961").toString(),
                  QString::fromUtf8(c.itens));
    }
}

namespace {

// The live-weight negotiation of the lot: 1040 kg slaughtered, 40 kg discounted at slaughter,
// a live-weight price row of 3000 kg; the yield agreed on is 50 %.
class LotNegotiation : public LotBilling
{
protected:
    void SetUp() override
    {
        // The lot must exist before the weighings and the occurrence that refer to it. The base
        // may also have skipped, which is why the check follows again.
        LotBilling::SetUp();
        if (IsSkipped())
            return;
        // Turns the fixture's carcass order into a live-weight one, which is what the negotiation
        // works on.
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET rendimento_negociado = 50 WHERE id_lote_abate = %1").arg(lote));
        // Two carcasses of two halves each: 4 * 260 = 1040 kg.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2) "
                                     "VALUES (9900701, %1, 260, 260), (9900702, %1, 260, 260)").arg(lote));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.registro_abate (id_registro_abate, id_lote_abate) VALUES (9900711, %1)").arg(lote));
        // The discount hangs on the slaughter record and only through it on the lot, so that
        // record is inserted first.
        session->exec("INSERT INTO kelmo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate, desconto_quilos) "
                      "VALUES (9900711, 9900711, 40)");
        // Type 'V' stands beside the fixture's 'M' row. Its net weight starts at the full 3000 kg,
        // so a recalculation from the yield can be seen.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, "
                                     "peso, desconto, peso_liquido) VALUES (%1, %2, 'V', 10, 3000, 0, 3000)").arg(lote * 10 + 2).arg(lote));
    }
    void limpa() override
    {
        // This override replaces the parent's clean-up, so it has to call it, or the species and
        // classifications would be left behind.
        LotBilling::limpa();
        session->exec("DELETE FROM kelmo_pec.registro_abate_ocorrencia WHERE id_registro_abate_ocorrencia BETWEEN 9900000 AND 9999999");
    }
    // The column name becomes part of the statement, so it must be a plain column of lote_abate.
    // The value comes from the table, which shows whether the dataset's edit was really written.
    QVariant doLote(const char *coluna)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.lote_abate WHERE id_lote_abate = %2").arg(QLatin1String(coluna)).arg(lote));
    }
};

} // namespace

TEST_F(LotNegotiation, AFarmWeightIsWrittenAndTheLiveWeightPricesFollowTheNegotiatedYield)
{
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        db::Query *n = l->negociacao->Q_LoteAbateNegociacao;
        ASSERT_TRUE(n->locate(QStringLiteral("ID_LOTE_ABATE"), lote));
        // The 1040 kg slaughtered and the 40 kg of discount are gathered from the weighings and
        // the occurrence, not typed on the lot.
        EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("PESO_ABATE"))->asFloat(), 1040);
        EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("DESCONTO_QUILOS"))->asFloat(), 40);
        l->negociacao->bNegociacaoPesoVivoLote->click();
        // The button puts the dataset in edit, which the assignment below needs; if it did not,
        // the callback ends here.
        ASSERT_EQ(n->state(), db::DataSetState::Edit);
        n->fieldByName(QStringLiteral("PESO_FAZENDA"))->setValue(2040);
        n->post();
        // The slaughter discount comes off the farm weight: 2040 - 40 = 2000.
        EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("PESO_FAZENDA_LIQUIDO"))->asFloat(), 2000);
        EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("RENDIMENTO"))->asFloat(), 52);           // 1040 / 2000

        // the same farm weight discards the edit: a yield changed alone is not written
        n->edit();
        n->fieldByName(QStringLiteral("RENDIMENTO_NEGOCIADO"))->setValue(60);
        // The post writes only when the farm weight has changed. It is still 2040, so the edit is
        // dropped, the dataset returns to Browse and the yield is 50 again.
        EXPECT_THROW(n->post(), db::SilentAbort);
        EXPECT_EQ(n->state(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(n->fieldByName(QStringLiteral("RENDIMENTO_NEGOCIADO"))->asFloat(), 50);
    });
    EXPECT_DOUBLE_EQ(doLote("peso_fazenda").toDouble(), 2040);
    EXPECT_DOUBLE_EQ(doLote("rendimento_negociado").toDouble(), 50);
    // The net weight is 3000 * 50 % = 1500. The actual yield of 52 % would have given 1560 and the
    // discarded 60 % would have given 1800, so this shows that the agreed yield is used.
    EXPECT_DOUBLE_EQ(session->value(QStringLiteral("SELECT peso_liquido FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate_preco = %1")
                                        .arg(lote * 10 + 2)).toDouble(), 1500);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A farm weight typed and not yet posted when the window closes is written by the close.
TEST_F(LotNegotiation, AFarmWeightStillEditedWhenTheWindowClosesIsWritten)
{
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        db::Query *n = l->negociacao->Q_LoteAbateNegociacao;
        ASSERT_TRUE(n->locate(QStringLiteral("ID_LOTE_ABATE"), lote));
        // No post follows on purpose of the check: the edit is left open when the callback ends,
        // and the stored weight is read once the window is gone.
        n->edit();
        n->fieldByName(QStringLiteral("PESO_FAZENDA"))->setValue(2040);
    });
    EXPECT_DOUBLE_EQ(doLote("peso_fazenda").toDouble(), 2040);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LotNegotiation, AReleasedLotKeepsItsNegotiation)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = CURDATE() WHERE id_lote_abate = %1").arg(lote));
    noLote([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        db::Query *n = l->negociacao->Q_LoteAbateNegociacao;
        ASSERT_TRUE(n->locate(QStringLiteral("ID_LOTE_ABATE"), lote));
        // Editing the dataset directly goes past the negotiation button, so the refusal has to
        // come from the post itself.
        n->edit();
        n->fieldByName(QStringLiteral("PESO_FAZENDA"))->setValue(2040);
        ui::dialogs().clearShown();
        EXPECT_THROW(n->post(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), "Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote Liberado para "
                                 "Faturamento!");
    });
    // Read after the window has closed, so it also covers the write that closing makes of an edit
    // still open.
    EXPECT_TRUE(doLote("peso_fazenda").isNull());
}

TEST_F(LotBilling, AClosedLotStopsSpeciesChangesAndASettlementKeepsTheExpenses)
{
    ui::dialogs().clearShown();
    // With 0 the closed lot is not looked at, so the answer is true although the fixture's lot is
    // closed.
    EXPECT_TRUE(LoteFaturamentoRegras::validarLoteEncerradoComNegociacaoOC(0, pendente));     // the company does not check
    EXPECT_FALSE(LoteFaturamentoRegras::validarLoteEncerradoComNegociacaoOC(1, pendente));
    EXPECT_EQ(lastMessage(), "Atenção!! O Lote já foi encerrado.");
    // With the closing date gone the same call passes, which ties the refusal above to that date.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_encerramento = NULL WHERE id_lote_abate = %1").arg(lote));
    EXPECT_TRUE(LoteFaturamentoRegras::validarLoteEncerradoComNegociacaoOC(1, pendente));

    EXPECT_TRUE(LoteFaturamentoRegras::HabilitaDesconsideraDespesa(pendente));
    // The same settlement row is used twice: cancelled it does not count, and clearing that flag
    // is enough to turn the answer to false.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (9900801, %1, 0, 1)")
                      .arg(pendente));
    EXPECT_TRUE(LoteFaturamentoRegras::HabilitaDesconsideraDespesa(pendente));               // a cancelled settlement
    session->exec("UPDATE kelmo_pec.acerto SET cancelado = 0 WHERE id_acerto = 9900801");
    EXPECT_FALSE(LoteFaturamentoRegras::HabilitaDesconsideraDespesa(pendente));
}

// The fixed commission's value is typed while the lot is not released; releasing it also locks
// the receipt-order link; the item buttons and the accessory-expenses box follow the lot's
// closing and the order's settlements.
TEST_F(LotBilling, ReleaseLocksTheCommissionValueAndTheReceiptLinkAndAClosedLotKeepsTheItems)
{
    keep("kelmo_pec.parametros", "validar_especie_negociada_oc");
    keep("kelmo_pec.parametros", "imprime_despesas_acessorias_oc");
    // Both parameters are needed before the window opens: one makes a closed lot stop item
    // changes, the other shows the accessory-expenses box.
    session->exec("UPDATE kelmo_pec.parametros SET validar_especie_negociada_oc = 1, imprime_despesas_acessorias_oc = 1 WHERE codigo_empresa = 1");
    noLote([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
        ASSERT_FALSE(l->DBE_Comissao->isHidden());              // the adviser is paid a fixed value
        EXPECT_FALSE(l->lb_Comissao->isHidden());
        EXPECT_TRUE(l->DBE_Comissao->isEnabled());
        d->pnlOrdemRecebimento->show();
        d->HabilitaVinculoRecebimento(false);
        // The link has to be enabled at this point, or finding it disabled after the release would
        // prove nothing.
        ASSERT_TRUE(d->btnVincularOrdemRecebimento->isEnabled());
        l->b_LiberaFaturamento->click();
        // The later checks describe a released lot, so the callback stops here if the release did
        // not reach the table.
        ASSERT_TRUE(liberado());
        EXPECT_FALSE(l->DBE_Comissao->isEnabled());
        EXPECT_FALSE(d->btnVincularOrdemRecebimento->isEnabled());

        // the lot is closed at slaughter: its items stay as they are
        auto *desconsidera = d->DBCheckDesconsideraDespesaAcessoria;
        // Having a released lot does not lock this box; only the settlement added further down
        // does.
        EXPECT_FALSE(desconsidera->isHidden());
        EXPECT_TRUE(desconsidera->isEnabled());
        ui::dialogs().clearShown();
        d->onIncluiItemClick();
        EXPECT_EQ(lastMessage(), "Atenção!! O Lote já foi encerrado.");
        // A null pointer shows that the refusal came before the item editor was created.
        EXPECT_EQ(F_OrdemCompraItens, nullptr);
    });
    // Added between two openings, so the second window loads the order with its settlement in
    // place.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (9900801, %1, 0, 0)")
                      .arg(pendente));
    noLote([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *) {
        EXPECT_FALSE(d->DBCheckDesconsideraDespesaAcessoria->isEnabled());   // a settlement keeps the expenses
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Inside a transaction the host opened, the billing steps hold the lot and do their work in it, but
// never end it: a refusal undoes only the step's own statements, and what a step did waits for the
// host's commit, which a second connection then sees with the host's own work.
TEST_F(LotBilling, InsideTheHostsTransactionTheBillingStepsNeitherCommitNorUndoTheHostsWork)
{
    // Starting from a released lot lets one transaction hold both a step that is refused and a
    // step that succeeds.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = CURDATE() WHERE id_lote_abate = %1").arg(lote));
    testdb::Session outra(QStringLiteral("Outra_Base"), true);
    // Both facts come back in one text from one query, so the release state and the lot number are
    // seen at the same moment.
    const auto vistoDeFora = [&] {
        return outra.value(QStringLiteral("SELECT CONCAT(CASE WHEN data_liberacao_fat IS NULL THEN 'aberto' ELSE 'liberado' END, '/', "
                                          "numero_lote) FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(lote)).toString();
    };
    session->database().startTransaction();
    // This stands for the host's own work: the number goes from 7 to 8, and whichever step ended
    // the transaction would reveal it early or lose it.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET numero_lote = 8 WHERE id_lote_abate = %1").arg(lote));
    EXPECT_THROW(LoteFaturamentoRegras::libera(lote), db::SilentAbort);     // released already
    EXPECT_EQ(lastMessage(), "Este lote já foi liberado para o faturamento por outro usuário.");
    // The refusal must leave the host's transaction running. Rolling all of it back would also
    // take the new lot number with it.
    ASSERT_TRUE(session->database().inTransaction());
    LoteFaturamentoRegras::desfazLiberacao(lote);
    ASSERT_TRUE(session->database().inTransaction());
    // From outside, the lot is still as it was before the transaction. A commit made by a step
    // would already show the 8 here.
    EXPECT_EQ(vistoDeFora(), QStringLiteral("liberado/7")) << "nothing committed by the steps";
    session->database().commit();
    // Had the refusal undone more than its own statements, the number would read 7 again here.
    EXPECT_EQ(vistoDeFora(), QStringLiteral("aberto/8")) << "the host's work and the undone release, together";
}
