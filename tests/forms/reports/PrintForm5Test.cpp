/*
 * Tests the report dialog base through a small descendant that binds one view handler to both the
 * view and the print button. Each test sets an action to be run by that handler and then clicks
 * the buttons, which calls the handler synchronously. A counter and the list of handled errors
 * show which clicks got through and which failed. Other tests cover the designed texts, their
 * translation when a form is created, and the life of the preview window opened by Preview.
 */
#include "forms/reports/TF_Preview.h"
#include "forms/reports/TF_Print_Form5.h"
#include "frame/LanguageDispatcher.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Guard.h"
#include "support/DeadControls.h"
#include "support/HandledErrors.h"
#include "support/QtApp.h"
#include "../../platform/report/ReportTestSupport.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A report dialog as the descendants write one: its own view handler, bound in its "design".
class RelatorioTeste : public TF_Print_Form5
{
public:
    explicit RelatorioTeste(QWidget *owner = nullptr) : TF_Print_Form5(owner)
    {
        // Both buttons share one handler, so the sender argument is the only thing that tells them
        // apart.
        B_VisualizaOnClick = [this](QObject *sender) { view(sender); };
        B_ImprimeOnClick = [this](QObject *sender) { view(sender); };
    }
    // What the report does in the current test; when empty, a click is only counted.
    std::function<void(QObject *)> action;
    int runs = 0;

private:
    void view(QObject *sender)
    {
        // Counted before the action, so a run that throws is included.
        ++runs;
        if (action)
            action(sender);
    }
};

class PrintForm5Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        window = ui::Form::create<RelatorioTeste>(nullptr);
        window->show();                                     // as the user gets it: its show handler has run
        EXPECT_EQ(testsupport::deadControls(window), QStringList());
    }
    // The window has no owner and is deleted here. The reset drops any modal handler that refers
    // to variables of the finished test.
    void TearDown() override
    {
        delete window;
        ui::dialogs().reset();
    }
    RelatorioTeste *window = nullptr;
    HandledErrors errors;
};

TEST_F(PrintForm5Test, SecondClickWhileTheReportRunsDoesNothing)
{
    // click() calls the handler at once, so the two inner clicks arrive while the first is still
    // running. If they were accepted, each would run this action again without end.
    window->action = [this](QObject *) {
        // a report that lets the event loop run sees the user click again, on either button
        window->B_Visualiza->click();
        window->B_Imprime->click();
    };
    window->B_Visualiza->click();
    EXPECT_EQ(window->runs, 1);
    // The busy mark has to be released when the action returns, or the dialog would accept no
    // further click.
    EXPECT_FALSE(window->botaoClicado());
    EXPECT_TRUE(errors.isEmpty());   // the refused clicks are silent
}

TEST_F(PrintForm5Test, PrintButtonBoundToTheViewHandlerIsGuardedToo)
{
    QObject *seen = nullptr;
    window->action = [&](QObject *sender) {
        seen = sender;
        window->B_Imprime->click();
    };
    window->B_Imprime->click();
    EXPECT_EQ(window->runs, 1);
    // Although it runs the view handler, the sender is still the print button.
    EXPECT_EQ(seen, window->B_Imprime);
}

TEST_F(PrintForm5Test, FailedActionLeavesBothButtonsUsable)
{
    // The exception leaves the handler in the middle of a click. It must be caught on the way and
    // reported, and the busy mark must be released on this path as well.
    window->action = [](QObject *) { throw std::runtime_error("ORA-00942: tabela não existe"); };
    window->B_Visualiza->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("ORA-00942"));
    EXPECT_FALSE(window->botaoClicado());
    window->action = nullptr;
    window->B_Imprime->click();
    window->B_Visualiza->click();
    // The failed run plus the two clicks after it.
    EXPECT_EQ(window->runs, 3);
}

TEST_F(PrintForm5Test, DesignButtonsAndCaption)
{
    EXPECT_EQ(window->windowTitle(), "Relatorio");
    EXPECT_EQ(window->B_Visualiza->text(), "&Visualiza");
    EXPECT_EQ(window->B_Visualiza->toolTip(), "Exibir o relatório em vídeo");
    // isVisible() is true only when the parents are visible too, so the two buttons expected to be
    // hidden prove something only while the window is shown.
    window->show();
    EXPECT_TRUE(window->B_Visualiza->isVisible());
    EXPECT_FALSE(window->B_Exportar->isVisible());
    EXPECT_FALSE(window->B_Envia->isVisible());
    EXPECT_TRUE(window->B_Sair->isVisible());
    window->B_Sair->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PrintForm5Test, TranslationTableFollowsTheActiveLanguageAndKeepsOwnCaptions)
{
    // Puts the language back even if the test ends early, since the dispatcher is shared by the
    // whole process. Declared first, it is destroyed last, after both forms.
    struct Restore
    {
        int language = LanguageDispatcher::main().activeLanguage();
        ~Restore() { LanguageDispatcher::main().setActiveLanguage(language); }
    } restore;
    // The language is set before the form is created, because the texts are expected to be
    // translated as soon as create returns.
    LanguageDispatcher::main().setActiveLanguage(LanguageDispatcher::Spanish);
    std::unique_ptr<RelatorioTeste> spanish(ui::Form::create<RelatorioTeste>(nullptr));
    EXPECT_EQ(spanish->windowTitle(), "Reporte");
    EXPECT_EQ(spanish->B_Visualiza->text(), "&Ver");
    EXPECT_EQ(spanish->B_Sair->toolTip(), "Cierre la ventana");

    LanguageDispatcher::main().setActiveLanguage(LanguageDispatcher::English);
    struct OwnCaption : RelatorioTeste
    {
        // The title is set in the constructor, before the translation has finished its work. It
        // must survive, while the buttons, which keep their designed texts, turn English.
        explicit OwnCaption(QWidget *owner) : RelatorioTeste(owner) { setWindowTitle("Relatório de Acerto"); }
    };
    std::unique_ptr<OwnCaption> english(ui::Form::create<OwnCaption>(nullptr));
    EXPECT_EQ(english->windowTitle(), "Relatório de Acerto");
    EXPECT_EQ(english->B_Imprime->text(), "&Print");
    EXPECT_EQ(english->B_Envia->toolTip(), "Send E-mail");
}

TEST_F(PrintForm5Test, PreviewWindowIsReleasedAlsoWhenTheReportFails)
{
    auto rows = reporttest::lotRows(3);
    report::Report report;
    report.body.source = rows.get();
    report.body.detail.height = 5;
    report.body.detail.addData("dLote", {0, 0, 30, 5}, "LOTE");
    int previews = 0;
    // Returns without closing the window, so Preview has to clean up by itself once the modal run
    // ends.
    ui::dialogs().setModalHandler([&](QWidget *shown) {
        ++previews;
        EXPECT_EQ(shown, F_Preview);
        EXPECT_TRUE(F_Preview->executed());
        // Three rows fit on one page in the first run. In the second the report fails before
        // printing, so there are no pages, yet executed() is still expected to be true.
        EXPECT_EQ(F_Preview->vwrRelatorio->pageCount(), previews == 1 ? 1 : 0);
    });
    window->Preview(window->B_Visualiza, report);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(F_Preview, nullptr);

    // Set on the same report after a good run, so this hook is the only difference between the two
    // calls.
    report.beforePrint = [] { throw std::runtime_error("falha no relatório"); };
    window->Preview(window->B_Visualiza, report);
    EXPECT_EQ(F_Preview, nullptr);
    // Only the second run fails, and its error is reported instead of leaving Preview.
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
