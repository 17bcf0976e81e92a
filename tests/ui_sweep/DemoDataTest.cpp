// What the README promises of the demo's orders around today, tried as a user would: a pending
// order closes from the calendar (and reopens), the plant's user approves, approved
// orders show their approval date, the lots of received and calculated orders have weighings for
// the slip, and a calculated order's settlement carries the advance its statement deducts.
#include "DemoWindows.h"

#include "platform/ui/Dialogs.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/settlement/RelatorioAcerto.h"
#include "purchase_orders/weighings/DespachoRomaneio.h"

#include <QTest>

namespace {

QString shown()
{
    QStringList texts;
    for (const ui::ShownMessage &m : ui::dialogs().shown())
        texts << m.text;
    return texts.join(QStringLiteral("\n---\n"));
}

// `what` of the demo's orders of a line in a situation, slaughtered from `desde` to `ate` days
// from today; `juncao` joins further tables.
QString aroundToday(const char *what, const char *situacao, int linha, int desde, int ate, const char *juncao = "")
{
    return QStringLiteral("SELECT %1 FROM kelmo_pec.ordem_compra_gado o %2"
                          " WHERE o.situacao = '%3' AND o.id_linha_producao = %4"
                          "   AND o.data_abate BETWEEN TRUNC(SYSDATE) + INTERVAL '%5' DAY AND TRUNC(SYSDATE) + INTERVAL '%6' DAY")
        .arg(QLatin1String(what), QLatin1String(juncao), QLatin1String(situacao))
        .arg(linha)
        .arg(desde)
        .arg(ate);
}

TEST_F(DemoWindows, APendingOrderOfTheDaysAfterClosesFromTheCalendarAndReopens)
{
    const qint64 order = session->value(aroundToday("MIN(o.id_ordem_compra_gado)", "PE", plant.id, 4, 10)).toLongLong();
    ASSERT_GT(order, 0) << "no pending order of the days after";
    EXPECT_EQ(session->value(QStringLiteral("SELECT SUM(porcentagem) FROM kelmo_pec.forma_pagamento_ordem_compra"
                                            " WHERE id_ordem_compra_gado = %1").arg(order)).toDouble(), 100.0);
    const QString situacao = QStringLiteral("SELECT situacao FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(order);
    ASSERT_EQ(session->value(situacao).toString(), "PE");
    const qint64 anexos = session->value(QStringLiteral("SELECT NVL(MAX(id_workflow_anexo), 0) FROM kelmo_ger.workflow_anexo")).toLongLong();
    TF_OrdemCompra *w = openCalendar();
    ASSERT_TRUE(w->MainTable.locate(QStringLiteral("Número Ordem Compra"), order));
    ASSERT_TRUE(w->btnFechar->isEnabled());
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrYes); });
    ui::dialogs().clearShown();
    QTest::mouseClick(w->btnFechar, Qt::LeftButton);
    EXPECT_EQ(session->value(situacao).toString(), "FE") << shown().toStdString();
    EXPECT_EQ(w->btnFechar->toolTip(), "Desfazer fechamento");
    QTest::mouseClick(w->btnFechar, Qt::LeftButton);          // and back
    EXPECT_EQ(session->value(situacao).toString(), "PE") << shown().toStdString();
    // the undone close keeps the closing user on the server: the demo's row is given back as it was
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET usuario_fechamento = NULL, data_fechamento = NULL"
                                 " WHERE id_ordem_compra_gado = %1").arg(order));
    // and the close's approval attachment goes with it
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_ger.workflow_anexo WHERE id_workflow_anexo > %1 AND chave = %2")
                                 .arg(anexos).arg(order)).toInt(), 1);
    session->exec(QStringLiteral("DELETE FROM kelmo_ger.workflow_anexo WHERE id_workflow_anexo > %1").arg(anexos));
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrNo); });
}

TEST_F(DemoWindows, ThePlantsUserApprovesAndApprovedOrdersShowTheirApproval)
{
    // COMPRAS may approve at the plant: a closed order's approve button is on
    const qint64 fechada = session->value(aroundToday("MIN(o.id_ordem_compra_gado)", "FE", plant.id, 0, 21)).toLongLong();
    ASSERT_GT(fechada, 0);
    TF_OrdemCompra *w = openCalendar(plant);
    ASSERT_TRUE(w->MainTable.locate(QStringLiteral("Número Ordem Compra"), fechada));
    EXPECT_TRUE(w->btnAprovar->isEnabled());
    for (const Line &line : {plant, branch})
        inDetail(line, fullOrder(line), [&](TF_OrdemCompraDetalhe *d) {
            EXPECT_FALSE(d->edtDataAprovacao->text().isEmpty()) << line.name;
        });
}

TEST_F(DemoWindows, LotsOfReceivedAndCalculatedOrdersAreWeighedAndSettlementsDeductTheAdvance)
{
    // the branch buys few heads a day: its received orders of those days, not calculated ones
    struct Caso { Line line; const char *situacao; };
    for (const Caso &c : {Caso{plant, "RE"}, Caso{plant, "AC"}, Caso{branch, "RE"}}) {
        const QString lotes = session->value(aroundToday("GROUP_CONCAT(l.id_lote_abate)", c.situacao, c.line.id, -3, 3,
                                                         "JOIN kelmo_pec.lote_abate l ON l.id_ordem_compra_gado = o.id_ordem_compra_gado"))
                                  .toString();
        ASSERT_FALSE(lotes.isEmpty()) << c.line.name << ' ' << c.situacao;
        DespachoRomaneio slip;
        for (const QString &lote : lotes.split(QLatin1Char(','))) {
            slip.Q_Principal->close();
            slip.Q_Principal->paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(lote.toLongLong());
            slip.Q_Principal->open();
            EXPECT_EQ(slip.Q_Principal->recordCount(), 36) << c.line.name << " lot " << lote.toStdString();
        }
    }
    const QString calculadas = session->value(aroundToday("GROUP_CONCAT(o.id_ordem_compra_gado)", "AC", plant.id, -3, 3)).toString();
    ASSERT_FALSE(calculadas.isEmpty());
    RelatorioAcerto statement;
    for (const QString &ordem : calculadas.split(QLatin1Char(','))) {
        const double adiantamento = session->value(QStringLiteral(
            "SELECT SUM(valor) FROM kelmo_pec.adiantamento_compra_gado WHERE deduz_acerto_final = 1 AND id_ordem_compra_gado = %1").arg(ordem)).toDouble();
        EXPECT_GT(adiantamento, 0) << ordem.toStdString();
        EXPECT_DOUBLE_EQ(statement.adiantamentoGravado(ordem.toLongLong()), adiantamento) << ordem.toStdString();
    }
    EXPECT_TRUE(shown().isEmpty()) << shown().toStdString();
}

// Opening an order saves nothing when its situation is as the calendar listed it: a note another
// workstation wrote meanwhile stays, not overwritten by the listed row.
TEST_F(DemoWindows, OpeningAnOrderWritesNothingOverAnotherWorkstationsChange)
{
    const qint64 order = fullOrder(plant);
    ASSERT_GT(order, 0);
    const QString nota = QStringLiteral("SELECT NVL(observacao, '-') FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(order);
    const QString antes = session->value(nota).toString();
    TF_OrdemCompra *w = openCalendar(plant);
    ASSERT_TRUE(w->MainTable.locate(QStringLiteral("Número Ordem Compra"), order));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET observacao = 'ZZ outra estação' WHERE id_ordem_compra_gado = %1").arg(order));
    bool abriu = false;
    ui::dialogs().setModalHandler([&](QWidget *window) {
        if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(window)) {
            abriu = true;
            d->B_Sair->click();
        }
    });
    w->B_Altera->click();
    ui::dialogs().setModalHandler([](QWidget *) {});
    EXPECT_TRUE(abriu);
    EXPECT_EQ(session->value(nota).toString(), "ZZ outra estação") << shown().toStdString();
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET observacao = %1 WHERE id_ordem_compra_gado = %2")
                      .arg(antes == u"-" ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(antes)).arg(order));
}

// The freight type shows as the order has it, and a buyer's freight keeps its carrier: the show's
// freight rule clears the carrier only of an order whose producer pays the freight.
TEST_F(DemoWindows, TheFreightTypeShowsAsTheOrderHasItAndTheBuyersKeepsItsCarrier)
{
    struct Caso { const char *tipo; int escolha; bool transportadora; };
    for (const Caso &c : {Caso{"C", 0, true}, Caso{"P", 1, false}}) {
        const qint64 order = session->value(QStringLiteral(
            "SELECT MIN(id_ordem_compra_gado) FROM kelmo_pec.ordem_compra_gado WHERE id_linha_producao = %1 AND situacao = 'PE'"
            "   AND tipo_frete = '%2' AND (sequencial_transportadora IS NOT NULL) = %3"
            "   AND data_abate BETWEEN TRUNC(SYSDATE) AND TRUNC(SYSDATE) + INTERVAL '14' DAY").arg(plant.id).arg(QLatin1String(c.tipo)).arg(c.transportadora ? 1 : 0)).toLongLong();
        ASSERT_GT(order, 0) << c.tipo;
        const QString carrier = QStringLiteral("SELECT NVL(sequencial_transportadora, 0) FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(order);
        const qint64 antes = session->value(carrier).toLongLong();
        inDetail(plant, order, [&](TF_OrdemCompraDetalhe *d) {
            EXPECT_EQ(d->rgTipoFrete->itemIndex(), c.escolha) << c.tipo;
            EXPECT_EQ(d->MainTable->fieldByName(QStringLiteral("Código Transportadora"))->isNull(), !c.transportadora) << c.tipo;
            ui::dialogs().clearShown();
            d->B_Sair->click();
            EXPECT_EQ(shown().toStdString(), "") << c.tipo;
        });
        EXPECT_EQ(session->value(carrier).toLongLong(), antes) << c.tipo;
    }
}

} // namespace
