// The windows on the demo's data: column titles a user reads, texts that fit, a row on every page.
#include "DemoWindows.h"
#include "WindowLook.h"

#include "payables/list/TF_Titulo_Pagar.h"
#include "platform/widgets/Choices.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

namespace {

// Passed to look::cutTexts, which lays each window out within the size; the screen the test
// program itself runs on stays as it is.
const QSize screens[] = {{1366, 768}, {1920, 1080}};

// One finding a line, so a failure lists them readably; empty when all is well.
std::string lines(const QStringList &found)
{
    return found.join(QLatin1Char('\n')).toStdString();
}

// Each window is opened through a helper of the fixture and measured by look::rawColumnTitles, so
// a failure prints the findings themselves as the difference from an empty text.
TEST_F(DemoWindows, NoGridShowsARawColumnNameAsItsTitle)
{
    EXPECT_EQ(lines(look::rawColumnTitles(openCalendar())), "");
    for (const Line &line : {plant, branch}) {
        const qint64 order = fullOrder(line);
        // Fatal, because the detail opened on the next line needs an order; the later inDetail of
        // this test, on the plant's order, relies on the check made here as well.
        ASSERT_GT(order, 0) << line.name << ": no order with rows on every page";
        inDetail(line, order, [&](TF_OrdemCompraDetalhe *d) { EXPECT_EQ(lines(look::rawColumnTitles(d)), "") << line.name; });
    }
    EXPECT_EQ(lines(look::rawColumnTitles(openTitleList())), "");
    inTitleDetail([](QWidget *d) { EXPECT_EQ(lines(look::rawColumnTitles(d)), ""); });
    inBankDetail([](QWidget *d) { EXPECT_EQ(lines(look::rawColumnTitles(d)), ""); });
    // The findings name only the grid and its title, so the name handed to the visitor is added to
    // tell which of the windows failed.
    const Visit noRawTitle = [](const char *name, QWidget *w) { EXPECT_EQ(lines(look::rawColumnTitles(w)), "") << name; };
    inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, noRawTitle); });
    eachWindowOfLists(noRawTitle);
}

TEST_F(DemoWindows, TextsFitTheirEditsAndColumnsAtBothScreenSizes)
{
    for (const QSize &screen : screens) {
        // Gives "1366x768" for the first screen. A finding holds pixel widths but not the screen,
        // so every expectation below adds this label.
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
        // Built anew in each round, as it holds that round's screen and label by reference and
        // must not outlive them.
        const Visit fits = [&](const char *name, QWidget *w) { EXPECT_EQ(lines(look::cutTexts(w, screen)), "") << at << ' ' << name; };
        inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, fits); });
        eachWindowOfLists(fits);
    }
}

// emptyGrids names a grid only if it was shown and had no row on any of the looks taken, so a page
// hidden from the user adds nothing to its list.
TEST_F(DemoWindows, EveryPageOfADemoOrderAndTheTitleListShowRows)
{
    for (const Line &line : {plant, branch}) {
        const qint64 order = fullOrder(line);
        ASSERT_GT(order, 0) << line.name;
        inDetail(line, order, [&](TF_OrdemCompraDetalhe *d) { EXPECT_EQ(lines(look::emptyGrids(d)), "") << line.name; });
    }
    // the branch's order shows the pages its company turns on
    inDetail(branch, fullOrder(branch), [](TF_OrdemCompraDetalhe *d) {
        // A hidden page is skipped by emptyGrids and would pass the loop above unseen, hence this
        // separate check. isTabVisible wants an index, and a page missing from the control gives
        // indexOf -1, which also reads as not visible.
        EXPECT_TRUE(d->pgcPaginas->isTabVisible(d->pgcPaginas->indexOf(d->tabContaBancaria)));
        EXPECT_TRUE(d->pageControlItens->isTabVisible(d->pageControlItens->indexOf(d->tabTabelaDesconto)));
    });
    TF_Titulo_Pagar *titles = openTitleList();
    EXPECT_GT(titles->Q_TituloPagar.recordCount(), 0);
}

// The demo gives the title list rows under each of its filters, and the calendar's coming orders
// advances with and without their title, every such title one the demo user may open.
TEST_F(DemoWindows, TitlesUnderEveryFilterAndAdvancesWithAndWithoutTheirTitle)
{
    TF_Titulo_Pagar *titles = openTitleList();
    // Chosen once, before the first search, and kept for all the searches of this test.
    titles->Combo_Empresa->setCurrentIndex(titles->Combo_Empresa->findData(0));
    // One round of the loop: the tag names it in a failure. The three state flags count only when
    // pagFor is false, so the last entry leaves them all false.
    struct Filtro { const char *tag; bool aberto, liquidado, vencido, pagFor; };
    for (const Filtro &f : {Filtro{"open", true, false, false, false}, Filtro{"settled", false, true, false, false},
                            Filtro{"overdue", false, false, true, false}, Filtro{"pagfor", false, false, false, true}}) {
        // The box gets its value before the handler runs, and the handler runs before the state
        // boxes are set. Those three are all written in each round without pagFor, so nothing
        // ticked for the filter before, such as "open" in the "settled" round, widens the search.
        titles->chkPagFor->setChecked(f.pagFor);
        titles->onPagForClick();
        if (!f.pagFor) {
            titles->chkAbertos->setChecked(f.aberto);
            titles->chkLiquidados->setChecked(f.liquidado);
            titles->chkVencidos->setChecked(f.vencido);
        }
        titles->B_PesquisaClick();
        EXPECT_GT(titles->Q_TituloPagar.recordCount(), 0) << f.tag;
    }

    // One query for both questions: %1 is what to select, %2 the production line, and %3 either
    // nothing, which leaves "IS  NULL", or NOT, which makes "IS NOT NULL". Each arg() fills the
    // lowest marker left, so the calls must keep this order.
    const QString avancos = QStringLiteral(
        "SELECT %1 FROM kelmo_pec.adiantamento_compra_gado a"
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado"
        " WHERE o.id_linha_producao = %2 AND o.data_abate >= TRUNC(SYSDATE) AND a.sequencial_titulo_pagar IS %3 NULL");
    EXPECT_GT(session->value(avancos.arg(QStringLiteral("COUNT(*)")).arg(plant.id).arg(QString())).toInt(), 0) << "without a title";
    // GROUP_CONCAT returns the keys as one text such as "12,15", which the loop at the end splits.
    // With no matching row it returns NULL, which the assertion below sees as an empty text.
    const QString chaves = session->value(avancos.arg(QStringLiteral("GROUP_CONCAT(a.sequencial_titulo_pagar)"))
                                              .arg(plant.id).arg(QStringLiteral("NOT"))).toString();
    ASSERT_FALSE(chaves.isEmpty()) << "with a title";
    // The loop above ended on the pagfor filter. It is switched off and all three states are
    // ticked, so that a title is looked for whatever its state.
    titles->chkPagFor->setChecked(false);
    titles->onPagForClick();
    for (widgets::CheckBox *box : {titles->chkAbertos, titles->chkLiquidados, titles->chkVencidos})
        box->setChecked(true);
    titles->B_PesquisaClick();
    // The keys come out of the split as texts and are turned back into numbers for the search in
    // the list's query.
    for (const QString &chave : chaves.split(QLatin1Char(',')))
        EXPECT_TRUE(titles->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave.toLongLong())) << chave.toStdString();
}

} // namespace
