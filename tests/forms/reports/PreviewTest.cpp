/*
 * Drives the preview window with reports built in memory and checks pages, status text, zoom and
 * keyboard paging. The window runs modally, so each test installs a modal handler that does its
 * checks while the window is shown and then closes it through B_Sair. Most tests go through the
 * fixture's preview helper, which creates and deletes the window itself. The last one calls
 * TF_Preview::run and watches the global F_Preview instead. The modal and exception handlers are
 * shared by the whole process and must be cleared after each test.
 */
#include "forms/numedit/TNumEdit.h"
#include "forms/reports/TF_Preview.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Guard.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"
#include "../../platform/report/ReportTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Three pages of lots with the page number in the footer.
struct ThreePages
{
    // 120 rows of height 5 need 600 units of detail, which the tests expect to fill three pages.
    // It is declared before the report, which holds a plain pointer to it, so it is destroyed
    // after it.
    std::unique_ptr<report::TableRowSource> rows = reporttest::lotRows(120);
    report::Report report;
    ThreePages()
    {
        report.body.source = rows.get();
        report.body.detail.height = 5;
        report.body.detail.addData("dLote", {0, 0, 30, 5}, "LOTE");
        report.pageHeader.height = 17;
        report.pageFooter.height = 8;
        report.pageFooter.addSystem("sPag", {150, 0, 40, 5}, report::SystemText::Variable::PageOfPages);
    }
};

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureQtApp(); }
    // Handlers installed by a test capture its local variables by reference. Left in place, they
    // would refer to dead objects during the next test.
    void TearDown() override
    {
        ui::dialogs().reset();
        ui::setExceptionHandler(nullptr);
    }
    // Runs the preview of the report; `inside` runs while it is shown, then the window closes.
    void preview(report::Report &report, const std::function<void(TF_Preview *)> &inside)
    {
        TF_Preview *window = ui::Form::create<TF_Preview>(nullptr);
        bool ran = false;
        // Takes the place of the user while Execute runs. A test that returns early from `inside`
        // still reaches the click that closes the window.
        ui::dialogs().setModalHandler([&](QWidget *) {
            ran = true;
            EXPECT_EQ(testsupport::deadControls(window), QStringList());
            inside(window);
            window->B_Sair->click();
        });
        // A fixed size keeps the viewport lower than a page at page-width zoom; the paging test
        // needs that scroll range.
        window->resize(1000, 800);
        window->Execute(report);
        // Without this check a handler that was never called would let the test pass with none of
        // its expectations run.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(window->isVisible());
        // Created without an owner, so nothing else would delete it; closing only hides it.
        delete window;
    }
};

TEST_F(PreviewTest, ShowingProducesThePagesAndTheStatus)
{
    ThreePages pages;
    preview(pages.report, [](TF_Preview *w) {
        EXPECT_TRUE(w->executed());
        EXPECT_EQ(w->vwrRelatorio->pageCount(), 3);
        EXPECT_EQ(w->L_Status->text(), "Página 1 de 3");
        EXPECT_EQ(w->edtPagina->Value(), 1);
        EXPECT_EQ(w->cbxZoom->currentText(), "Largura da Página");
        EXPECT_EQ(w->windowTitle(), "Visualização");
    });
}

TEST_F(PreviewTest, PageKeysInThePageBox)
{
    ThreePages pages;
    preview(pages.report, [](TF_Preview *w) {
        // The keys are sent to the page box, not to the viewer, so the box has to pass them on.
        // Afterwards its own number must agree with the page shown.
        QTest::keyClick(w->edtPagina, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 3);
        EXPECT_EQ(w->edtPagina->Value(), 3);
        QTest::keyClick(w->edtPagina, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 1);

        // End alone scrolls to the bottom of the same page
        QScrollBar *bar = w->vwrRelatorio->verticalScrollBar();
        // With nothing to scroll, top and bottom would be the same position and the steps below
        // would prove nothing. A failure here leaves only this lambda.
        ASSERT_GT(bar->maximum(), 0);
        QTest::keyClick(w->edtPagina, Qt::Key_End);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        // Page Down at the bottom goes to the next page's top, Page Up at its top back to the bottom
        QTest::keyClick(w->edtPagina, Qt::Key_PageDown);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 2);
        EXPECT_EQ(bar->value(), 0);
        // Starting from page 2 at scroll value 0, this must land on page 1 at the maximum, so that
        // reading backwards continues without a jump.
        QTest::keyClick(w->edtPagina, Qt::Key_PageUp);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        // a step short of either end the keys only scroll within the page
        bar->setValue(bar->maximum() - 1);
        QTest::keyClick(w->edtPagina, Qt::Key_PageDown);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), bar->maximum());
        bar->setValue(1);
        QTest::keyClick(w->edtPagina, Qt::Key_PageUp);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 1);
        EXPECT_EQ(bar->value(), 0);

        // a typed page and Enter go there
        w->edtPagina->selectAll();
        w->edtPagina->setText("2");
        QTest::keyClick(w->edtPagina, Qt::Key_Return);
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 2);
        EXPECT_EQ(w->L_Status->text(), "Página 2 de 3");
        // a page past the end stops at the last
        w->edtPagina->setText("99");
        // The exit handler is called directly, with no change of focus. 99 is limited to page 3,
        // and the box is rewritten to show the page really reached.
        w->onPaginaExit();
        EXPECT_EQ(w->vwrRelatorio->absolutePageNo(), 3);
        EXPECT_EQ(w->edtPagina->Value(), 3);
    });
}

TEST_F(PreviewTest, NormalSizeAndHundredPercentAreTheSameZoom)
{
    ThreePages pages;
    preview(pages.report, [](TF_Preview *w) {
        // Selects a zoom and calls the handler itself, so the outcome does not depend on which
        // signal the combo box sends for a change made by code. Returning the image size beside
        // the percentage shows whether the page was really redrawn.
        auto choose = [w](const QString &item) {
            w->cbxZoom->setCurrentText(item);
            w->onZoomChange();
            return std::make_pair(w->vwrRelatorio->zoomPercentage(), w->vwrRelatorio->pageImage().size());
        };
        const auto normal = choose("Tamanho Normal");
        const auto hundred = choose("100%");
        // Compares the pair, so both the percentage and the pixel size of the rendered page have
        // to match.
        EXPECT_EQ(normal, hundred);
        EXPECT_EQ(normal.first, 100);
        EXPECT_EQ(choose("50%").first, 50);
        const auto whole = choose("Página Inteira");
        // Whole-page zoom depends on the viewport, so the limit is the viewport's height and not a
        // fixed percentage.
        EXPECT_LE(whole.second.height(), w->vwrRelatorio->viewport()->height());
    });
}

TEST_F(PreviewTest, ReportFailureReachesTheErrorHandlerAndTheWindowStays)
{
    ThreePages pages;
    // The rows have no such field, so the report fails while its pages are being produced, not
    // while it is being set up.
    pages.report.body.detail.addData("dFalta", {40, 0, 30, 5}, "NAO_EXISTE");
    QStringList errors;
    ui::setExceptionHandler([&](const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    preview(pages.report, [](TF_Preview *w) {
        // This still runs after the failure: the error goes to the handler, and the window remains
        // open with no pages until it is closed.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->vwrRelatorio->pageCount(), 0);
    });
    // Exactly one error means that the failure is reported once and not again when the window
    // closes.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("NAO_EXISTE"));
}

TEST_F(PreviewTest, RunNamesTheWindowWhileItShowsAndReleasesIt)
{
    ThreePages pages;
    QWidget owner;
    // Two passes with different zooms also show that a second run can follow the first, each with
    // its own window.
    for (auto [zoom, item] : {std::pair{TF_Preview::ZoomPageWidth, "Largura da Página"},
                              std::pair{TF_Preview::ZoomWholePage, "Página Inteira"}}) {
        QString shownZoom;
        int pageCount = 0;
        ui::dialogs().setModalHandler([&](QWidget *shown) {
            // F_Preview must already point to the window when it is shown. Stopping here on a
            // mismatch avoids using the pointer below.
            ASSERT_EQ(shown, F_Preview);
            shownZoom = F_Preview->cbxZoom->currentText();
            pageCount = F_Preview->vwrRelatorio->pageCount();
            F_Preview->B_Sair->click();
        });
        TF_Preview::run(&owner, pages.report, zoom);
        EXPECT_EQ(shownZoom, QString::fromUtf8(item));
        EXPECT_EQ(pageCount, 3);
        // Once run returns, the global is null and the owner has no preview left among its
        // children, so the window was deleted and not just hidden.
        EXPECT_EQ(F_Preview, nullptr);
        EXPECT_TRUE(owner.findChildren<TF_Preview *>().isEmpty());
    }
}

} // namespace
