// The windows on the demo's data as a user meets them on a laptop's and a desktop's screen: each
// opens within the screen with its bars in sight and every control in reach, no control shown
// enabled does nothing, and a window opened, clicked through and closed untouched asks nothing,
// shows no warning and leaves the server's row as it was.
#include "DemoWindows.h"
#include "WindowFit.h"

#include "payables/list/TF_Titulo_Pagar.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScrollPanel.h"
#include "support/DeadControls.h"

#include <QVBoxLayout>

namespace {

std::string lines(const QStringList &found)
{
    return found.join(QLatin1Char('\n')).toStdString();
}

QString shownSince(int before)
{
    QStringList texts;
    const auto &shown = ui::dialogs().shown();
    for (int i = before; i < shown.size(); ++i)
        texts << shown.at(i).text;
    return texts.join(QStringLiteral("\n---\n"));
}

class FitSweep : public DemoWindows, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        if (!fit::useScreen(GetParam()))
            GTEST_SKIP() << "the screen is not " << at() << ": run each size in a program of its own (ctest does)";
        DemoWindows::SetUp();
    }
    std::string at() const { return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()).toStdString(); }

    // The window fits, and its controls are alive as shown.
    void expectFits(QWidget *w, const std::string &name)
    {
        EXPECT_EQ(lines(fit::outOfReach(w)), "") << at() << ' ' << name;
        EXPECT_EQ(testsupport::deadControls(w), QStringList()) << at() << ' ' << name;
    }

    static QString orderRow(qint64 order)
    {
        return fit::serverRow(QStringLiteral("SELECT * FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(order));
    }
};

TEST_P(FitSweep, EveryWindowOpensWithinTheScreenWithItsBarsInSight)
{
    expectFits(openCalendar(), "calendar");
    for (const Line &line : {plant, branch}) {
        const qint64 order = fullOrder(line);
        ASSERT_GT(order, 0) << line.name;
        inDetail(line, order, [&](TF_OrdemCompraDetalhe *d) { expectFits(d, std::string("order detail of ") + line.name); });
    }
    expectFits(openTitleList(), "title list");
    inTitleDetail([&](QWidget *d) { expectFits(d, "title detail"); });
    inBankDetail([&](QWidget *d) { expectFits(d, "bank detail"); });
    expectFits(openBalanceReport(), "balance report");
    const Visit fits = [&](const char *name, QWidget *w) { expectFits(w, name); };
    inDetail(plant, fullOrder(plant), [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, fits); });
    eachWindowOfLists(fits);
}

// Approved orders with a receipt, lots, advances and payment forms: clicking through every page
// (the lots page among them, which must not save the unchanged header) shows no message, and Sair
// asks nothing; the order's row on the server is as it was.
TEST_P(FitSweep, AnOrderClickedThroughAndLeftUntouchedAsksNothingAndWritesNothing)
{
    for (const Line &line : {plant, branch}) {
        const qint64 order = fullOrder(line);
        ASSERT_GT(order, 0) << line.name;
        const QString before = orderRow(order);
        inDetail(line, order, [&](TF_OrdemCompraDetalhe *d) {
            ui::dialogs().clearShown();
            fit::eachPage(d, [&](const QString &page) {
                EXPECT_EQ(shownSince(0).toStdString(), "") << line.name << " on \"" << page.toStdString() << '"';
                ui::dialogs().clearShown();
            });
            d->B_Sair->click();
            EXPECT_EQ(shownSince(0).toStdString(), "") << line.name << ": Sair";
            EXPECT_FALSE(d->isVisible()) << line.name;
        });
        EXPECT_EQ(orderRow(order).toStdString(), before.toStdString()) << line.name;
    }
}

// The companion windows and the title detail the same way: pages visited, closed untouched.
TEST_P(FitSweep, TheTitleAndTheCompanionWindowsClickedThroughAndLeftUntouchedAskNothing)
{
    auto untouched = [](const char *name, QWidget *w) {
        ui::dialogs().clearShown();
        fit::eachPage(w, [&](const QString &page) {
            EXPECT_EQ(shownSince(0).toStdString(), "") << name << " on \"" << page.toStdString() << '"';
            ui::dialogs().clearShown();
        });
        if (auto *form = dynamic_cast<ui::Form *>(w))
            form->closeForm();
        EXPECT_EQ(shownSince(0).toStdString(), "") << name << ": closing";
    };
    TF_Titulo_Pagar *list = openTitleList();
    ASSERT_GT(list->Q_TituloPagar.recordCount(), 0);
    list->Q_TituloPagar.setRecNo(1);
    const QString titulo = QStringLiteral("SELECT * FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                               .arg(list->Q_TituloPagar.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->asInteger());
    const QString before = fit::serverRow(titulo);
    inTitleDetail([&](QWidget *d) { untouched("title detail", d); });
    EXPECT_EQ(fit::serverRow(titulo).toStdString(), before.toStdString());

    const qint64 order = fullOrder(plant);
    const QString row = orderRow(order);
    inDetail(plant, order, [&](TF_OrdemCompraDetalhe *d) { eachWindowOfDetail(d, untouched); });
    EXPECT_EQ(orderRow(order).toStdString(), row.toStdString());
}

// A window taller than the screen: made of fixed parts it sticks out and the check says so; with
// its controls in a scrolling panel between its bars it opens within the screen, bars in sight.
TEST_P(FitSweep, AWindowTallerThanTheScreenFitsOnlyWithItsControlsScrolling)
{
    const int alto = GetParam().height() + 400;             // in pixels
    auto janela = [alto](bool rola) {
        auto w = std::make_unique<ui::Form>();
        auto *layout = new QVBoxLayout(w.get());
        auto *topo = new QWidget(w.get());
        topo->setObjectName(QStringLiteral("Panel_ToolBar"));
        topo->setFixedHeight(30);
        auto *controles = new QWidget(w.get());
        auto *grupo = new QWidget(controles);
        grupo->setMinimumSize(600, alto);
        (new QVBoxLayout(controles))->addWidget(grupo);
        auto *base = new QWidget(w.get());
        base->setObjectName(QStringLiteral("ToolBar2"));
        base->setFixedHeight(30);
        layout->addWidget(topo);
        layout->addWidget(controles, 1);
        layout->addWidget(base);
        if (rola)
            new ui::ScrollPanel(controles, w.get());
        w->resize(w->sizeHint());
        w->show();
        return w;
    };
    const auto fixa = janela(false);
    EXPECT_TRUE(lines(fit::outOfReach(fixa.get())).find("past the") != std::string::npos) << lines(fit::outOfReach(fixa.get()));
    const auto rolando = janela(true);
    EXPECT_EQ(lines(fit::outOfReach(rolando.get())), "");
    EXPECT_LE(rolando->frameGeometry().height(), GetParam().height());
    EXPECT_GE(rolando->width(), fixa->width());              // only the height gives way; the bar comes beside
}

INSTANTIATE_TEST_SUITE_P(Screens, FitSweep, ::testing::Values(QSize(1366, 768), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return QStringLiteral("at%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

} // namespace
