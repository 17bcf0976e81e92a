// The windows on the demo's data: column titles a user reads, texts that fit, a row on every page.
#include "DemoWindows.h"
#include "WindowLook.h"

#include "payables/list/TF_Titulo_Pagar.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

namespace {

const QSize screens[] = {{1366, 768}, {1920, 1080}};

// One finding a line, so a failure lists them readably; empty when all is well.
std::string lines(const QStringList &found)
{
    return found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DemoWindows, NoGridShowsARawColumnNameAsItsTitle)
{
    EXPECT_EQ(lines(look::rawColumnTitles(openCalendar())), "");
    for (const Line &line : {plant, branch}) {
        const qint64 order = fullOrder(line);
        ASSERT_GT(order, 0) << line.name << ": no order with rows on every page";
        inDetail(line, order, [&](TF_OrdemCompraDetalhe *d) { EXPECT_EQ(lines(look::rawColumnTitles(d)), "") << line.name; });
    }
    EXPECT_EQ(lines(look::rawColumnTitles(openTitleList())), "");
    inTitleDetail([](QWidget *d) { EXPECT_EQ(lines(look::rawColumnTitles(d)), ""); });
    inBankDetail([](QWidget *d) { EXPECT_EQ(lines(look::rawColumnTitles(d)), ""); });
    const Visit noRawTitle = [](const char *name, QWidget *w) { EXPECT_EQ(lines(look::rawColumnTitles(w)), "") << name; };
    inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, noRawTitle); });
    eachWindowOfLists(noRawTitle);
}

TEST_F(DemoWindows, TextsFitTheirEditsAndColumnsAtBothScreenSizes)
{
    for (const QSize &screen : screens) {
        const std::string at = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString();
        EXPECT_EQ(lines(look::cutTexts(openCalendar(), screen)), "") << at;
        for (const Line &line : {plant, branch})
            inDetail(line, fullOrder(line), [&](TF_OrdemCompraDetalhe *d) {
                EXPECT_EQ(lines(look::cutTexts(d, screen)), "") << at << ' ' << line.name;
            });
        EXPECT_EQ(lines(look::cutTexts(openTitleList(), screen)), "") << at;
        inTitleDetail([&](QWidget *d) { EXPECT_EQ(lines(look::cutTexts(d, screen)), "") << at; });
        inBankDetail([&](QWidget *d) { EXPECT_EQ(lines(look::cutTexts(d, screen)), "") << at; });
        EXPECT_EQ(lines(look::cutTexts(openBalanceReport(), screen)), "") << at;
        const Visit fits = [&](const char *name, QWidget *w) { EXPECT_EQ(lines(look::cutTexts(w, screen)), "") << at << ' ' << name; };
        inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, fits); });
        eachWindowOfLists(fits);
    }
}

TEST_F(DemoWindows, EveryPageOfADemoOrderAndTheTitleListShowRows)
{
    for (const Line &line : {plant, branch}) {
        const qint64 order = fullOrder(line);
        ASSERT_GT(order, 0) << line.name;
        inDetail(line, order, [&](TF_OrdemCompraDetalhe *d) { EXPECT_EQ(lines(look::emptyGrids(d)), "") << line.name; });
    }
    // the branch's order shows the pages its company turns on
    inDetail(branch, fullOrder(branch), [](TF_OrdemCompraDetalhe *d) {
        EXPECT_TRUE(d->pgcPaginas->isTabVisible(d->pgcPaginas->indexOf(d->tabContaBancaria)));
        EXPECT_TRUE(d->pageControlItens->isTabVisible(d->pageControlItens->indexOf(d->tabTabelaDesconto)));
    });
    TF_Titulo_Pagar *titles = openTitleList();
    EXPECT_GT(titles->Q_TituloPagar.recordCount(), 0);
}

} // namespace
