// The report window on the fixture plant: showing, the period and no-data rules, preview and print.

#include "BalanceFixture.h"
#include "balance_report/report/TF_RSaldoDisponivelVencimento.h"
#include "forms/reports/TF_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "support/DeadControls.h"
#include "support/PdfText.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QComboBox>
#include "platform/widgets/Edits.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace balance_test;

namespace {

// Opens the report window on the fixture's plant data and drives it through its own controls,
// checking what comes out as text. SetUp switches the session to company 91 before it creates the
// window, because the window picks up the session's company as it shows. Tests set the period and
// report kind with choose(), then click through previewTexts() or printedText(); both install a
// modal handler first, since preview and print dialogs are reached only while they run modally.
// Messages are answered with OK and recorded by the dialog service, which SetUp and TearDown both
// reset.
class TF_RSaldoDisponivelVencimentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        m_session = std::make_unique<testdb::Session>();
        // Plant is built on the session, so it is created after it and released before it.
        m_plant = std::make_unique<Plant>(*m_session);
        m_session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(91); END;");
        ui::dialogs().reset();
        // Answers each message with OK, so no test waits for a user; the text stays available
        // through shown().
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        ui::Form::create(F_RSaldoDisponivelVencimento, nullptr);
        // The create call above fills the global pointer. The fixture keeps its own copy, and
        // TearDown deletes the window and clears the global so that it does not dangle into the
        // next test.
        m_window = F_RSaldoDisponivelVencimento;
        m_window->show();
    }
    void TearDown() override
    {
        delete m_window;
        F_RSaldoDisponivelVencimento = nullptr;
        ui::dialogs().reset();
        // GoogleTest runs TearDown even when SetUp ended early, so the session may not exist yet.
        // When it does, company 1 is put back.
        if (m_session)
            m_session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(1); END;");
        m_plant.reset();
        m_session.reset();
    }

    void choose(const QDate &from, const QDate &to, bool sintetico)
    {
        m_window->edtDataInicial->setDate(from);
        m_window->edtDataFinal->setDate(to);
        (sintetico ? m_window->rbSintetico : m_window->rbAnalitico)->setChecked(true);
    }

    // Texts of the reports' first page as a modal run shows them; empty when nothing was shown.
    QStringList previewTexts(QToolButton *button)
    {
        QStringList texts;
        ui::dialogs().setModalHandler([&](QWidget *w) {
            if (auto *preview = qobject_cast<TF_Preview *>(w)) {
                EXPECT_EQ(testsupport::deadControls(preview), QStringList());
                // A preview without a document leaves the list empty, which callers read as
                // nothing shown.
                if (auto document = preview->vwrRelatorio->document())
                    texts = document->pageTexts(0);
            }
        });
        // click() returns only after the slot has finished, modal run included, so the handler has
        // already filled the list.
        button->click();
        return texts;
    }

    // What "Imprime" sent to the printer, printed to a PDF file and read back; empty when nothing.
    QString printedText(bool *previewShown)
    {
        // The directory is removed when this function returns, so the PDF has to be read before
        // that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("impresso.pdf");
        *previewShown = false;
        ui::dialogs().setModalHandler([&](QWidget *w) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(w)) {
                dialog->accept();                       // takes the dialog's settings into the printer first
                // Redirecting the output after accept() makes the job end up in the temporary file
                // instead of on a printer.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
            } else if (qobject_cast<TF_Preview *>(w)) {
                *previewShown = true;
            }
        });
        m_window->B_Imprime->click();
        // simplified() turns each run of spaces and line breaks into one space, so a whole table
        // row can be matched as a single string whatever the column gaps.
        return reporttest::pdfText(pdf).simplified();
    }

    std::unique_ptr<testdb::Session> m_session;
    std::unique_ptr<Plant> m_plant;
    TF_RSaldoDisponivelVencimento *m_window = nullptr;
};

TEST_F(TF_RSaldoDisponivelVencimentoTest, ShowingSelectsTheSessionCompanyAndTheServerDate)
{
    EXPECT_EQ(m_window->cbxEmpresa->currentData().toLongLong(), company);
    EXPECT_EQ(m_window->cbxEmpresa->currentText(), "(91) FRIGORIFICO TESTE SALDO");
    // findData() gives -1 for a value that is not in the list: the other company must not be
    // offered at all.
    EXPECT_EQ(m_window->cbxEmpresa->findData(otherCompany), -1);
    // The expected day is read from the database server, as the client's clock may show another
    // date.
    const QDate today = m_session->value("SELECT SYSDATE FROM DUAL").toDateTime().date();
    EXPECT_EQ(m_window->edtDataInicial->date(), today);
    EXPECT_EQ(m_window->edtDataFinal->date(), today);
    EXPECT_TRUE(m_window->rbAnalitico->isChecked());
    EXPECT_TRUE(m_window->B_Visualiza->isVisible());
    EXPECT_FALSE(m_window->B_Exportar->isVisible());
    EXPECT_FALSE(m_window->B_Envia->isVisible());
    EXPECT_EQ(testsupport::deadControls(m_window), QStringList());
}

TEST_F(TF_RSaldoDisponivelVencimentoTest, PeriodBoxesTakeADateTypedAfterAClick)
{
    m_window->activateWindow();
    // Key events need an active window; without one the typing below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    widgets::ExDateEdit *box = m_window->edtDataFinal;
    // The click lands in the middle of the text, yet the eight digits must still fill the date
    // from its start: 01, 12, 2026 becomes 1 December 2026.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    QTest::qWait(10);
    QTest::keyClicks(box, QStringLiteral("01122026"));
    EXPECT_EQ(box->date(), QDate(2026, 12, 1));
}

TEST_F(TF_RSaldoDisponivelVencimentoTest, RulesStopBeforeAnyReport)
{
    struct RuleCase { const char *tag; QDate from, to; bool sintetico; bool clearCompany; ui::MessageKind kind; const char *text; };
    const RuleCase cases[] = {
        {"initial-after-final", day(10), day(9), false, false, ui::MessageKind::Warning,
         "Atenção! A Data Inicial não pode ser maior que a Data Final"},
        {"no-budget-rows-synthetic", QDate(2026, 4, 1), QDate(2026, 4, 30), true, false, ui::MessageKind::Information,
         "Não há dados para a Impressão do Relatório! "},
        {"no-budget-rows-analytic", QDate(2026, 4, 1), QDate(2026, 4, 30), false, false, ui::MessageKind::Information,
         "Não há dados para a Impressão do Relatório! "},
        {"no-company-chosen", firstDay, lastDay, false, true, ui::MessageKind::Warning, "Atenção! Informe a Empresa."},
    };
    // The cases share one window and run in order. The one that clears the company comes last
    // because nothing selects it again.
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // An earlier no-data case may have left this query open; closing it ties the isActive()
        // check below to the current click.
        m_window->Q_TotalGeral->close();
        choose(c.from, c.to, c.sintetico);
        if (c.clearCompany)
            m_window->cbxEmpresa->setCurrentIndex(-1);
        ui::dialogs().clearShown();
        EXPECT_TRUE(previewTexts(m_window->B_Visualiza).isEmpty());
        // Stops the test here when the count is wrong, because front() on an empty list is
        // undefined.
        ASSERT_EQ(ui::dialogs().shown().size(), 1);
        EXPECT_EQ(ui::dialogs().shown().front().kind, c.kind);
        EXPECT_EQ(ui::dialogs().shown().front().text, QString::fromUtf8(c.text));
        if (c.kind == ui::MessageKind::Warning)
            EXPECT_FALSE(m_window->Q_TotalGeral->isActive());   // nothing was opened
        EXPECT_FALSE(m_window->botaoClicado());                // the next click works
        EXPECT_TRUE(m_window->isVisible());
    }
}

TEST_F(TF_RSaldoDisponivelVencimentoTest, OneDayPeriodIsAccepted)
{
    // Equal dates are the boundary of the period rule: day(10) to day(9) is refused, day(6) to
    // day(6) must run.
    choose(day(6), day(6), false);
    const QStringList texts = previewTexts(m_window->B_Visualiza);
    EXPECT_TRUE(texts.contains("OC 9100005"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("06/03/2026 à 06/03/2026")));
}

TEST_F(TF_RSaldoDisponivelVencimentoTest, VisualizaPreviewsTheChosenReportWithItsHeader)
{
    struct PreviewCase { const char *tag; bool sintetico; const char *title; const char *line; };
    const PreviewCase cases[] = {
        {"synthetic", true, "Relatório de Caixa Disponível (Síntetico)", "04/03/2026       WED"},
        {"analytic", false, "Relatório de Caixa Disponível (Analitico)", "Pecuarista: 9100002 - PRODUTOR DOIS"},
    };
    for (const PreviewCase &c : cases) {
        SCOPED_TRACE(c.tag);
        choose(firstDay, lastDay, c.sintetico);
        const QStringList texts = previewTexts(m_window->B_Visualiza);
        // Apart from title and line, the expected parts are the same for both kinds, so the two
        // reports must agree on company, period, user and total.
        for (const char *part : {c.title, c.line, "(91) FRIGORIFICO TESTE SALDO", "02/03/2026 à 10/03/2026",
                                 "Usuário: COMPRAS", "TOTAL", "651.500,00"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(part))) << part << "\n" << texts.join('\n').toStdString();
        EXPECT_TRUE(m_window->findChildren<TF_Preview *>().isEmpty());   // released after the run
    }
}

TEST_F(TF_RSaldoDisponivelVencimentoTest, ImprimePrintsTheChosenReportWithoutPreview)
{
    bool previewShown = false;
    choose(firstDay, lastDay, true);
    QString text = printedText(&previewShown);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Relatório de Caixa Disponível (Síntetico)"))) << text.toStdString();
    // The columns add up: 45.000,00 + 3.500,00 = 48.500,00, and 700.000,00 - 48.500,00 =
    // 651.500,00, the total the preview shows too.
    EXPECT_TRUE(text.contains("TOTAL 700.000,00 45.000,00 3.500,00 48.500,00 651.500,00")) << text.toStdString();
    EXPECT_FALSE(previewShown);

    choose(firstDay, lastDay, false);
    text = printedText(&previewShown);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Relatório de Caixa Disponível (Analitico)"))) << text.toStdString();
    EXPECT_TRUE(text.contains("OC 9100007")) << text.toStdString();
    EXPECT_FALSE(previewShown);
}

TEST_F(TF_RSaldoDisponivelVencimentoTest, DatabaseErrorReachesTheErrorHandlerAndLeavesTheWindowUsable)
{
    QStringList handled;
    ui::setExceptionHandler([&](const std::exception &e) { handled << QString::fromUtf8(e.what()); });
    // The broken statement keeps the company and period parameters, so the failure comes from the
    // missing table and not from a parameter that cannot be found.
    m_window->Q_Analitico->setSql("SELECT * FROM kelmo_pec.tabela_inexistente "
                                  "WHERE :codigo_empresa = 1 AND :data_inicial <= :data_final");
    choose(firstDay, lastDay, false);
    EXPECT_TRUE(previewTexts(m_window->B_Visualiza).isEmpty());
    // Removed before the ASSERT below, which may leave the test early, because the handler refers
    // to the local list.
    ui::setExceptionHandler({});
    ASSERT_EQ(handled.size(), 1);
    EXPECT_TRUE(handled.front().contains("tabela_inexistente")) << handled.front().toStdString();
    EXPECT_FALSE(m_window->botaoClicado());

    // Q_Analitico still holds the broken statement, so the second run uses the synthetic report.
    choose(firstDay, lastDay, true);                           // the next report still runs
    EXPECT_FALSE(previewTexts(m_window->B_Visualiza).isEmpty());
}

} // namespace
