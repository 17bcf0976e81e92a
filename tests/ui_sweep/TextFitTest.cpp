// The windows on the demo's data as a user types and reads them: grid cells and band titles that
// fit, date boxes that take a date typed from the keyboard.
#include "CellsFit.h"
#include "DateBoxes.h"
#include "DemoWindows.h"

#include "payables/instalments/TF_GerarParcelasContasPagar.h"
#include "payables/receipts/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/widgets/Choices.h"
#include "payables/list/TF_Titulo_Pagar.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/forecast/TF_OrdemCompraFecharPrevisaoEscala.h"
#include "purchase_orders/forecast/TF_OrdemCompraReprogramar.h"
#include "purchase_orders/weighings/TF_GeraPesagemCarcaca.h"

#include <QDate>

namespace {

std::string lines(const QStringList &found)
{
    return found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoWindows, GridCellsAndBandTitlesFitOnEveryWindow)
{
    for (const Line &line : {plant, branch}) {
        EXPECT_EQ(lines(look::cutCells(openCalendar(line))), "") << line.name;
        inDetail(line, fullOrder(line), [&](TF_OrdemCompraDetalhe *d) { EXPECT_EQ(lines(look::cutCells(d)), "") << line.name; });
    }
    EXPECT_EQ(lines(look::cutCells(openTitleList())), "");
    inTitleDetail([](QWidget *d) { EXPECT_EQ(lines(look::cutCells(d)), ""); });
    inBankDetail([](QWidget *d) { EXPECT_EQ(lines(look::cutCells(d)), ""); });
    EXPECT_EQ(lines(look::cutCells(openBalanceReport())), "");
    const Visit fits = [](const char *name, QWidget *w) { EXPECT_EQ(lines(look::cutCells(w)), "") << name; };
    inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, fits); });
    eachWindowOfLists(fits);
}

// Every date box of every window takes "dd/mm/aaaa" typed after a click into its middle; the
// windows that hold a box open for typing on the demo's rows have at least one typed into.
TEST_F(DemoWindows, EveryDateBoxTakesADateTypedAfterAClick)
{
    const auto typesInto = [](QWidget *w, const char *name, bool mustHaveOne) {
        int typed = 0;
        EXPECT_EQ(lines(look::typeIntoDateBoxes(w, &typed)), "") << name;
        if (mustHaveOne)
            EXPECT_GT(typed, 0) << name << ": no date box took typing";
    };
    typesInto(openCalendar(), "calendar", true);
    for (const Line &line : {plant, branch})
        inDetail(line, fullOrder(line), [&](TF_OrdemCompraDetalhe *d) { typesInto(d, line.name, false); });
    // a pending order's header takes its dates
    const qint64 pending = session->value(QStringLiteral(
        "SELECT MIN(o.id_ordem_compra_gado) FROM kelmo_pec.ordem_compra_gado o WHERE o.id_linha_producao = %1 AND o.situacao = 'PE'"
        "   AND o.data_abate = (SELECT MIN(p.data_abate) FROM kelmo_pec.ordem_compra_gado p"
        "                        WHERE p.id_linha_producao = %1 AND p.situacao = 'PE' AND p.data_abate >= TRUNC(SYSDATE))")
                                .arg(plant.id)).toLongLong();
    ASSERT_GT(pending, 0) << "no pending demo order around today";
    inDetail(plant, pending, [&](TF_OrdemCompraDetalhe *d) { typesInto(d, "pending order", true); });
    inTitleDetail([&](QWidget *d) { typesInto(d, "title detail", false); });
    typesInto(openBalanceReport(), "balance report", true);
    inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) {
        eachWindowOfDetail(d, [&](const char *name, QWidget *w) { typesInto(w, name, false); });
    });
    eachWindowOfLists([&](const char *name, QWidget *w) { typesInto(w, name, false); });

    {
        TF_OrdemCompraReprogramar reprogramming(nullptr, fullOrder(plant));
        reprogramming.show();
        typesInto(&reprogramming, "reprogramming", true);
    }
    {
        TF_OrdemCompraFecharPrevisaoEscala forecast;
        forecast.vDataAbate = QDate(2026, 12, 1);
        forecast.vIdLinhaProducao = plant.id;
        forecast.show();
        typesInto(&forecast, "forecast closing", true);
    }
    {
        // the carcass generator's slaughter start holds the time of day too
        const LoteGeracaoPesagem lot{0, QVariant(), QDate(2026, 12, 1), QStringLiteral("Frigorífico"), 10};
        std::unique_ptr<TF_GeraPesagemCarcaca> carcasses(ui::Form::create<TF_GeraPesagemCarcaca>(nullptr, lot, QStringLiteral("COMPRAS"), 1u));
        carcasses->show();
        typesInto(carcasses.get(), "carcass generator", true);
    }
    {
        // the instalments' base date ("Data Fixa") and the forecast's issue date ("Previsão")
        TF_GerarParcelasContasPagar instalments;
        instalments.show();
        instalments.rdgModoData->setItemIndex(0);
        instalments.onModoDataClick();
        instalments.rdgOrigem->setItemIndex(1);
        instalments.onOrigemClick();
        typesInto(&instalments, "instalments", true);
    }
    {
        TF_Titulo_Pagar_DataPagamento paymentDate;
        paymentDate.show();
        typesInto(&paymentDate, "payment date", true);
    }
}

} // namespace
