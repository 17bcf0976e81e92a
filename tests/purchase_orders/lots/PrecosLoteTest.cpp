/*
 * Checks how the prices of a slaughter lot are edited, in two layers. The first two tests call the
 * rule functions of LotePrecoRegras directly with plain values, with no window and no database.
 * The others use a fixture that adds a lot with two price rows, opens the order's detail window,
 * answers the password and justification dialogs, and runs the body of the test while the window
 * is still open. Inside that body the tests read the dataset; after the window is done they read
 * the table, so a value that was shown but not written is noticed. The weight basis of the order
 * is set before the window opens.
 */
#include "CalendarWindow.h"

#include "purchase_orders/logins/TF_LoginOrdemCompra.h"
#include "purchase_orders/lots/LotePrecoRegras.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheJustificativa.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalhePrecos.h"

using namespace orders_test;

namespace {

// One row of the table below: the mode and the price row go in, and the columns that must be open
// come out. The tag is printed when a case fails. The first flag of the row marks a live-weight
// row and the second a condemned one, as the tags of the cases show.
struct AbertasCase
{
    const char *tag;
    LotePrecoRegras::Modo modo;
    LotePrecoRegras::Linha linha;
    QStringList abertas;
};

// Starts from a default mode, sets the weight basis and then applies the adjustment, so a case
// spells out just what differs from the defaults. The adjustment is a forwarding parameter because
// every lambda has a type of its own.
LotePrecoRegras::Modo modo(bool pesoVivo, auto &&ajusta)
{
    LotePrecoRegras::Modo m;
    m.pesoVivo = pesoVivo;
    ajusta(m);
    return m;
}

// For the cases that run on the default parameters, since the adjustment argument has no default.
const auto nada = [](LotePrecoRegras::Modo &) {};

} // namespace

// The unit value follows opposite rules on the two bases. A carcass order opens it with the user's
// right, unless validarCotaOc is 2; a live-weight order opens it without that right, unless
// validarCotaOc is 1. A release also differs: it closes both species columns on a carcass order
// but just ESPECIE_PAUTA on a live-weight one.
TEST(LotPriceEditing, TheModeOpensTheColumnsOfTheWeightBasisRowKindAndParameters)
{
    using M = LotePrecoRegras::Modo;
    // The columns most cases share. The cases for discount control and for the condemned row list
    // their columns in full, because they lose some of these.
    const QStringList sempre{"DESCONTO EFETUADO", "QUANTIDADE_ACERTO", "VALOR_DESCONTO_FUNRURAL"};
    const AbertasCase casos[] = {
        {"carcass-order-without-the-right-keeps-the-unit-value", modo(false, nada), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre},
        {"carcass-order-with-the-right-opens-the-unit-value", modo(false, [](M &m) { m.permiteAlterarPrecos = true; }), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre + QStringList{"VALOR_UNITARIO"}},
        {"carcass-order-released-lot-closes-both-species", modo(false, [](M &m) { m.liberado = true; }), {false, false}, sempre},
        {"entering-opens-both-species-even-when-released", modo(false, [](M &m) { m.liberado = m.entrada = true; }), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre},
        {"fixed-quota-keeps-a-permitted-users-unit-value",
         modo(false, [](M &m) { m.permiteAlterarPrecos = true; m.validarCotaOc = 2; }), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre},
        {"discount-control-closes-the-applied-discount", modo(false, [](M &m) { m.controleDesconto = 1; }), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA", "QUANTIDADE_ACERTO", "VALOR_DESCONTO_FUNRURAL"}},
        {"live-order-live-row-opens-keys-heads-and-weight", modo(true, nada), {true, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre
             + QStringList{"VALOR_UNITARIO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO"}},
        {"live-order-weighed-receipts-close-heads-and-weight", modo(true, [](M &m) { m.pesagemItemRecebimento = 1; }), {true, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre + QStringList{"VALOR_UNITARIO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"}},
        {"live-order-carcass-row-released-keeps-keys-and-pauta", modo(true, [](M &m) { m.liberado = true; }), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA"} + sempre + QStringList{"VALOR_UNITARIO"}},
        {"live-order-quota-without-releases-keeps-the-unit-value", modo(true, [](M &m) { m.validarCotaOc = 1; }), {false, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre},
        {"condemned-live-row-keeps-its-keys-heads-and-discount", modo(true, nada), {true, true},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA", "VALOR_DESCONTO_FUNRURAL", "VALOR_UNITARIO", "PESO"}},
        {"segmented-settlement-closes-typification-heads-and-weight", modo(true, [](M &m) { m.segmentarAcertoVivoDestino = 1; }), {true, false},
         QStringList{"ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA"} + sempre + QStringList{"VALOR_UNITARIO", "CLASSIFICACAO", "DESCRICAO"}},
    };
    for (const AbertasCase &c : casos) {
        // The expected list is copied because the case is const and sorting works in place.
        // Sorting both sides leaves the order of the columns out of the comparison, while a
        // missing, extra or repeated column still fails.
        QStringList obtidas = LotePrecoRegras::colunasAbertas(c.modo, c.linha), esperadas = c.abertas;
        obtidas.sort();
        esperadas.sort();
        EXPECT_EQ(obtidas, esperadas) << c.tag;
    }
}

// Expected amounts are worked out by hand from the arguments, so a change of formula or of the
// moment of rounding shows up here before it reaches the window tests.
TEST(LotPriceEditing, RoundingTotalsCalculatedUnitValueAndFunrural)
{
    // 0.125 and 0.375 are exact in binary, so both are real ties. Rounding half up would give 0.13
    // here; the next line gives 0.38 either way.
    EXPECT_DOUBLE_EQ(LotePrecoRegras::ArredondaValor(0.125, 2), 0.12);         // ties to even
    EXPECT_DOUBLE_EQ(LotePrecoRegras::ArredondaValor(0.375, 2), 0.38);
    // 3038 x 301.33 / 15 = 61029.369..., rounded to cents. With false the weight is multiplied
    // directly, with no division by 15: 3038 x 20.5 = 62279.
    EXPECT_DOUBLE_EQ(LotePrecoRegras::total(3038, 301.33, true), 61029.37);    // per arroba
    EXPECT_DOUBLE_EQ(LotePrecoRegras::total(3038, 20.5, false), 62279);
    // 3100 less 2 % is 3038, and the 5 is ignored. With 0 as the applied discount the 5 % counts
    // instead: 3100 - 155 = 2945.
    EXPECT_DOUBLE_EQ(LotePrecoRegras::pesoLiquidoVivo(3100, 2, 5), 3038);      // the applied discount wins
    EXPECT_DOUBLE_EQ(LotePrecoRegras::pesoLiquidoVivo(3100, 0, 5), 2945);
    // 300 less 2 % is 294, plus 3.456 is 297.456, rounded to 297.46.
    EXPECT_NEAR(LotePrecoRegras::unitarioCalculado(300, 2, "V", 3.456), 297.46, 1e-9);   // a value bonus
    // Both percentages are taken on the starting value: 301 - 3.7625 + 6.02 = 303.2575, rounded to
    // 303.26. Applying the bonus after the discount would give 303.18.
    EXPECT_NEAR(LotePrecoRegras::unitarioCalculado(301, 1.25, "P", 2), 303.26, 1e-9);   // a percentage bonus
    // 1.5 % of 1000. The second argument, 7, is the value the row already holds, and it comes back
    // unchanged in the last two cases.
    EXPECT_NEAR(LotePrecoRegras::descontoFunrural(1000, 7, 1.5, 1, false), 15, 1e-9);
    EXPECT_NEAR(LotePrecoRegras::descontoFunrural(1000, 7, 0, 1, false), 23, 1e-9);     // no rate: 2.3 %
    EXPECT_NEAR(LotePrecoRegras::descontoFunrural(1000, 7, 0.01, 1, false), 0.1, 1e-9); // the smallest rate is taken as it is
    EXPECT_NEAR(LotePrecoRegras::descontoFunrural(1000, 7, 1.5, 1, true), 7, 1e-9);     // Funrural-free keeps the row's
    EXPECT_NEAR(LotePrecoRegras::descontoFunrural(1000, 7, 1.5, 0, false), 7, 1e-9);    // not typed on the order
}

namespace {

// The pending order's lot 9900102, closed at slaughter, with a carcass row (10 head, 3000 kg at 300) and a live-weight
// row (10 head, 3000 kg at 300, no yield recorded); GERENTE types the password.
constexpr qint64 lote = 9900102;
// Row ids are derived from the lot's, here 99001021 and 99001022. The suffix 3 is taken by the
// extra row of the settlement test, so a further row needs another one.
constexpr qint64 precoMorto = lote * 10 + 1;
constexpr qint64 precoVivo = lote * 10 + 2;

// Adds the lot and its price rows to the calendar fixture and gives the tests one way into the
// editing mode, edita, plus short accessors. define and valor work on the dataset of the open
// window, gravado on the table.
class LotPrices : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be
        // checked here before the session is used.
        if (IsSkipped())
            return;
        // These two parameter columns are the ones that tests below set to 1.
        keep("kelmo_pec.parametros", "digita_funrural_ordem_compra");
        keep("kelmo_pec.parametros", "utiliza_motivo_reclassificacao");
        // The lot is closed but has no release date; the test of the released lot sets that later,
        // while a price is being edited.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
                                     "data_encerramento, usuario_encerramento) VALUES (%1, %2, 2, 2, CURDATE(), 'ABATE')")
                          .arg(lote).arg(pendente));
        // The carcass row gets id precoMorto and the live-weight row precoVivo. Both start from
        // the same figures, so the results of the tests differ through the weight basis and not
        // through the data.
        for (const char *tipo : {"M", "V"})
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                                         "quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario, valor_unitario_original) "
                                         "VALUES (%1, %2, '%3', 10, 10, 3000, 3000, 300, 300)")
                              .arg(tipo[0] == 'M' ? precoMorto : precoVivo).arg(lote).arg(QLatin1String(tipo)));
    }
    // The justification test is the one that inserts this employee; after the other tests the
    // statement matches no row.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 9900991"));
    }
    // Takes 1 for a carcass order and 0 for a live-weight one. It also clears funrural_livre,
    // because on a Funrural-free order the row's discount would stay as it is instead of being
    // recalculated.
    void pesoMorto(int valor)
    {
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = %1, funrural_livre = 0 WHERE id_ordem_compra_gado = %2")
                          .arg(valor).arg(pendente));
    }
    // Opens the lot's prices in the editing mode; the login is answered with GERENTE's password
    // (or a wrong one), the justification by `justifica` (-1 cancels, else the reason's index).
    void edita(const std::function<void(TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *)> &dentro, bool senhaCerta = true)
    {
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
            TF_OrdemCompraDetalheLotes *l = d->lotes;
            // A failed ASSERT leaves just this lambda: the prices are not opened, but the test
            // goes on with the lines after edita.
            ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), lote));
            // Set on the window itself so that the expected Funrural amounts rest on a known rate,
            // such as 1.5 % of 58800 = 882.
            d->v_aliquota_funrural = 1.5;
            // Installed before the click below, because the login comes up during that click. The
            // handler stays in place for the body of the test and reads justifica through the
            // fixture each time, so a test can change the answer between two posts.
            ui::dialogs().setModalHandler([&, senhaCerta](QWidget *janela) {
                if (auto *login = qobject_cast<TF_LoginOrdemCompra *>(janela)) {
                    login->FormActivate();
                    login->edtUsuario->setText("GERENTE");
                    login->edtSenha->setText(senhaCerta ? qEnvironmentVariable("BRELVEX_DB_PASSWORD2") : QStringLiteral("errada"));
                    login->B_Ok->click();
                    // After a refused password the login is cancelled, so the modal ends and the
                    // test can look at the page behind it.
                    if (!senhaCerta)
                        login->B_CancelClick();
                } else if (auto *j = qobject_cast<TF_OrdemCompraDetalheJustificativa *>(janela)) {
                    EXPECT_EQ(testsupport::deadControls(j), QStringList());
                    EXPECT_EQ(j->lblMotivo->text(), "Informe a justificativa por modificar o valor unitário");
                    // A negative index must be caught first: set on the combo box it would mean no
                    // selection and not a cancelled dialog.
                    if (justifica < 0) {
                        j->btnCancela->click();
                    } else {
                        j->cbxMotivo->setCurrentIndex(justifica);
                        j->btnOK->click();
                    }
                }
            });
            l->btnPrecos->click();
            // An exception from the body becomes a test failure here, so it does not pass through
            // the code that opened the window and runs this callback.
            try {
                dentro(d, l);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "escaped the test: " << e.what();
            }
        });
    }
    // Sets a field of the current price row, as typing would, so the dataset must already be in
    // the Edit state. The name goes through UTF-8 because it is a narrow string.
    static void define(TF_OrdemCompraDetalheLotes *l, const char *campo, const QVariant &v)
    {
        l->Q_LoteAbatePreco->fieldByName(QString::fromUtf8(campo))->setValue(v);
    }
    // Reads the current row of the dataset, including values that have not been posted yet.
    static double valor(TF_OrdemCompraDetalheLotes *l, const char *campo)
    {
        return l->Q_LoteAbatePreco->fieldByName(QString::fromUtf8(campo))->asFloat();
    }
    // Reads the table itself and so sees what was really written. The column name is pasted into
    // the statement, as SQL does not take a column name as a parameter.
    QVariant gravado(qint64 preco, const char *coluna)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate_preco = %2")
                                  .arg(QLatin1String(coluna)).arg(preco));
    }
    // Cancelling is the default, so a justification that a test did not expect is refused and not
    // quietly given.
    int justifica = -1;
};

} // namespace

// With the right password the dataset would already be in the Edit state at this point; here it
// stays in Browse and the whole grid is read-only.
TEST_F(LotPrices, AWrongPasswordLeavesThePricesReadOnly)
{
    pesoMorto(1);
    edita([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_FALSE(l->precos->login_alteracao_LoteAbatePreco);
        EXPECT_TRUE(l->grdPrecosLote->table()->gridReadOnly());
        EXPECT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Browse);
    }, false);
}

TEST_F(LotPrices, LiveWeightEditsRecalculateNetWeightTotalAndFunruralAndRecordTheUser)
{
    pesoMorto(0);
    // Without this parameter the row keeps its Funrural value, and the amounts checked below would
    // not follow the total.
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET digita_funrural_ordem_compra = 1 WHERE codigo_empresa = 1"));
    edita([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(l->precos->login_alteracao_LoteAbatePreco);
        EXPECT_EQ(l->pgcPrecosLote->currentWidget(), l->tabPesoVivo);
        EXPECT_EQ(l->precos->usuario_alteracao, "GERENTE");
        // The mode starts with the row already being edited, which is why the values below are set
        // without a call to edit().
        ASSERT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Edit);
        // a live-weight row of an order with unweighed receipts: heads and weight are typed
        EXPECT_FALSE(l->grdPrecosLote->table()->gridReadOnly());
        const auto &colunas = l->grdPrecosLote->columns();
        EXPECT_FALSE(colunas.at(l->grdPrecosLote->table()->columnIndex("PESO")).readOnly);
        // The net weight follows from the weight and the discount, so it is shown but not typed.
        EXPECT_TRUE(colunas.at(l->grdPrecosLote->table()->columnIndex("PESO_LIQUIDO")).readOnly);

        // One field is changed at a time, and the dependent ones are read before any post: they
        // are recalculated as soon as a field is set.
        define(l, "DESCONTO EFETUADO", 2);                      // 3000 - 2 %
        EXPECT_DOUBLE_EQ(valor(l, "PESO_LIQUIDO"), 2940);
        EXPECT_DOUBLE_EQ(valor(l, "TOTAL"), 58800);              // 2940 x 300 / 15
        EXPECT_NEAR(valor(l, "VALOR_DESCONTO_FUNRURAL"), 882, 1e-6);
        // The 2 % discount set above still applies, so the net weight is 3038 and the total 3038 x
        // 300 / 15 = 60760.
        define(l, "PESO", 3100);                                 // 3100 - 2 %
        EXPECT_DOUBLE_EQ(valor(l, "PESO_LIQUIDO"), 3038);
        EXPECT_DOUBLE_EQ(valor(l, "TOTAL"), 60760);
        define(l, "VALOR_UNITARIO", 301.33);                     // 3038 x 301.33 / 15 = 61029.369...
        EXPECT_DOUBLE_EQ(valor(l, "TOTAL"), 61029.37);
        EXPECT_NEAR(valor(l, "VALOR_DESCONTO_FUNRURAL"), 915.44, 0.005);          // 61029.37 x 1.5 %, kept to cents
        l->Q_LoteAbatePreco->post();
        // Posting the price is enough to write it; nothing is left waiting for the order to be
        // saved.
        EXPECT_FALSE(l->Q_LoteAbatePreco->updatesPending());
    });
    EXPECT_DOUBLE_EQ(gravado(precoVivo, "peso").toDouble(), 3100);
    EXPECT_DOUBLE_EQ(gravado(precoVivo, "desconto").toDouble(), 2);
    EXPECT_DOUBLE_EQ(gravado(precoVivo, "peso_liquido").toDouble(), 3038);    // no yield recorded: the whole weight
    EXPECT_DOUBLE_EQ(gravado(precoVivo, "valor_unitario").toDouble(), 301.33);
    // The exact amount is 915.44055, so this strict comparison shows that the table received the
    // value in cents.
    EXPECT_DOUBLE_EQ(gravado(precoVivo, "valor_desconto_funrural").toDouble(), 915.44);
    EXPECT_EQ(gravado(precoVivo, "usuario_alteracao_preco").toString(), "GERENTE");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A lot price still being edited when the window closes, or when the order is saved, is posted
// and so written.
TEST_F(LotPrices, APriceStillEditedWhenTheWindowClosesIsWritten)
{
    pesoMorto(0);
    // The second pass starts from the row the first one wrote, hence the two weights: with 3100 in
    // both, the second pass would succeed even if nothing were written.
    for (const bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved-with-grava" : "closed-answering-no");
        const double peso = grava ? 3200 : 3100;
        edita([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
            ASSERT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Edit);
            // Left without a post on purpose: closing the window, or saving the order, has to do
            // it.
            define(l, "PESO", peso);
            if (grava) {
                d->B_Grava->click();
                EXPECT_FALSE(d->isVisible());
            }
        });
        EXPECT_DOUBLE_EQ(gravado(precoVivo, "peso").toDouble(), peso);
        // The second pass needs a window built afresh. The global pointer is cleared because it
        // would otherwise still point at the deleted window.
        delete F_OrdemCompra;
        F_OrdemCompra = nullptr;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LotPrices, SettlementHeadsAboveTheWeighedHeadsAreRefused)
{
    pesoMorto(1);
    // Adds 5 heads to the 10 of the fixture's carcass row, so 15 heads are weighed in the lot.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, "
                                 "quantidade_acerto, peso, peso_liquido, valor_unitario) VALUES (%1, %2, 'M', 5, 5, 1000, 1000, 300)")
                      .arg(lote * 10 + 3).arg(lote));
    edita([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(l->Q_LoteAbatePreco->locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), precoMorto));
        l->Q_LoteAbatePreco->edit();
        define(l, "QUANTIDADE_ACERTO", 11);                      // 11 + 5 of the other row > 15 weighed
        // Clears the messages shown so far, so the one read below can only come from this post.
        ui::dialogs().clearShown();
        EXPECT_THROW(l->Q_LoteAbatePreco->post(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), "Quantidade maior que a permitida! ");
        EXPECT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Edit);        // the edit stays for a correction
        EXPECT_DOUBLE_EQ(valor(l, "QUANTIDADE_ACERTO"), 11);
        define(l, "QUANTIDADE_ACERTO", 10);                      // 10 + 5 is every weighed head
        EXPECT_NO_THROW(l->Q_LoteAbatePreco->post()) << lastMessage().toStdString();
    });
    // The row held 10 before the test as well, so this shows that the refused 11 never stayed in
    // the table.
    EXPECT_EQ(gravado(precoMorto, "quantidade_acerto").toInt(), 10);
}

TEST_F(LotPrices, AChangedUnitValueNeedsAJustificationWrittenWithThePrice)
{
    pesoMorto(1);
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET utiliza_motivo_reclassificacao = 1 WHERE codigo_empresa = 1"));
    // The right to change prices is looked up by the name typed in the login, so the username must
    // match the one edita enters.
    session->exec(QStringLiteral("INSERT INTO kelmo_rh.funcionario (codigo_funcionario, username, permite_alterar_precos_lote) "
                                 "VALUES (9900991, 'GERENTE', 1)"));
    edita([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_TRUE(l->precos->permite_alterar_precos_lote);     // the right of the user who typed the password
        ASSERT_TRUE(l->Q_LoteAbatePreco->locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), precoMorto));
        l->Q_LoteAbatePreco->edit();
        define(l, "VALOR_UNITARIO", 310);
        justifica = -1;
        ui::dialogs().clearShown();
        // The refusal keeps the typed 310 in the dataset, while the table still holds 300 and no
        // reason. The user can therefore post again without retyping.
        EXPECT_THROW(l->Q_LoteAbatePreco->post(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), "Para alterar o Valor unitário, é necessário informar a Justificativa! ");
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
        EXPECT_DOUBLE_EQ(valor(l, "VALOR_UNITARIO"), 310);
        EXPECT_DOUBLE_EQ(gravado(precoMorto, "valor_unitario").toDouble(), 300);
        EXPECT_TRUE(gravado(precoMorto, "id_motivo_reclassificacao").isNull());
        // The same edit is posted a second time; now the handler picks the first reason in the
        // list.
        justifica = 0;
        l->Q_LoteAbatePreco->post();
    });
    EXPECT_DOUBLE_EQ(gravado(precoMorto, "valor_unitario").toDouble(), 310);
    // Index 0 of the combo box corresponds to the first reason by description, so the expected id
    // is read in that order and not fixed here.
    EXPECT_EQ(gravado(precoMorto, "id_motivo_reclassificacao").toInt(),
              session->value("SELECT id_motivo_reclassificacao FROM kelmo_pec.motivo_reclassificacao ORDER BY descricao LIMIT 1").toInt());
    EXPECT_EQ(gravado(precoMorto, "usuario_alteracao_preco").toString(), "GERENTE");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(LotPrices, APriceOfAReleasedLotIsNotWritten)
{
    pesoMorto(0);
    edita([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Edit);
        // The lot is released in the table behind the open window, which was loaded before that.
        // The refusal shows that the post looks at the current state of the lot.
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_liberacao_fat = CURDATE() WHERE id_lote_abate = %1").arg(lote));
        define(l, "PESO", 3500);
        ui::dialogs().clearShown();
        EXPECT_THROW(l->Q_LoteAbatePreco->post(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. "
                                 "Por favor, verifique.");
        // Unlike the refused settlement heads, where the edit stays open for a correction, no
        // correction could help here, so the row returns to its 3000 kg.
        EXPECT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Browse);       // the edit is cancelled
        EXPECT_DOUBLE_EQ(valor(l, "PESO"), 3000);
    });
    EXPECT_DOUBLE_EQ(gravado(precoVivo, "peso").toDouble(), 3000);
}

TEST_F(LotPrices, APickedSpeciesIsWrittenAtOnceAndEnteringThePageLeavesTheMode)
{
    pesoMorto(1);
    edita([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(l->precos->login_alteracao_LoteAbatePreco);
        ASSERT_TRUE(l->Q_LoteAbatePreco->locate(QStringLiteral("ID_LOTE_ABATE_PRECO"), precoMorto));
        widgets::GridTable *grade = l->grdPrecosLote->table();
        // the selected row in white on dark blue
        grade->ensurePolished();
        EXPECT_EQ(grade->palette().color(QPalette::Highlight), QColor(10, 36, 106));
        EXPECT_EQ(grade->palette().color(QPalette::HighlightedText), QColor(Qt::white));
        // picked in the grid's list, as the user does
        const QModelIndex celula = grade->model()->index(l->Q_LoteAbatePreco->recNo() - 1, grade->columnIndex("ID_ESPECIE_GADO_NOTA"));
        ASSERT_TRUE(grade->model()->setData(celula, 9900951, Qt::EditRole));
        // Nothing was posted explicitly: setting the cell is enough to write the row and return to
        // Browse.
        EXPECT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Browse);
        EXPECT_EQ(gravado(precoMorto, "id_especie_gado_nota").toLongLong(), 9900951);

        // Leaving the page and coming back drops both the login and the right that came with it,
        // so the password is needed again.
        d->pgcPaginas->setCurrentWidget(d->tabNegociacao);
        d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
        EXPECT_FALSE(l->precos->login_alteracao_LoteAbatePreco);
        EXPECT_FALSE(l->precos->permite_alterar_precos_lote);
        for (const char *coluna : {"VALOR_UNITARIO", "PESO", "QUANTIDADE"})
            EXPECT_TRUE(l->grdPrecosLote->columns().at(grade->columnIndex(coluna)).readOnly) << coluna;
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
