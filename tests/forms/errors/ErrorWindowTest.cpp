// The error window as the handler of unhandled exceptions, on the stand-in database.
#include "forms/errors/TF_Erro.h"
#include "forms/errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "frame/LanguageDispatcher.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include "platform/widgets/GridTable.h"
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Works the windows from inside their modal run: the modal handler notes the class that came up,
// copies what the tests compare and presses OK on the error window. The tests throw inside
// ui::guarded and then read the copies.
class ErrorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        ui::dialogs().reset();
        session = std::make_unique<testdb::Session>();
        // TearDown deletes this row by the same number, so the two places have to change together.
        session->exec("INSERT INTO kelmo.erro_traducao (ordem, padrao, mensagem) "
                      "VALUES (9001, 'ERRO-TESTE-9001', 'Mensagem para o usuário')");
        erro = new TF_Erro;
        ui::setExceptionHandler([this](const std::exception &e) { erro->Translate(e); });
        ui::dialogs().setModalHandler([this](QWidget *w) {
            shownWindows << w->metaObject()->className();
            EXPECT_EQ(testsupport::deadControls(w), QStringList()) << w->metaObject()->className();
            if (auto *window = qobject_cast<TF_Erro *>(w)) {
                memo = window->memMensagem->toPlainText();
                // Triggered on each showing of the error window and before OK, so the clipboard
                // already holds the texts when the first test looks at it.
                window->actCopiarInformacoesTecnicas->trigger();
                window->btnOK->click();
            }
            if (auto *window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w)) {
                listedRows = window->grdInconsistencias->model()->rowCount();
                footer = window->lbTotal->text();
                period = window->sPeriodoContabil;
            }
        });
    }
    void TearDown() override
    {
        // Both handlers use the fixture, and this one uses erro, so they are removed before erro
        // is deleted.
        ui::setExceptionHandler(nullptr);
        ui::dialogs().reset();
        delete erro;
        // Without a session SetUp did not get as far as inserting rows, so there is nothing to
        // delete.
        if (!session)
            return;
        session->exec("DELETE FROM kelmo.erro_traducao WHERE ordem = 9001");
        session->exec("DELETE FROM kelmo_fis.inconsistencia_pendente");
        session->exec("DELETE FROM kelmo_fis.inconsistencia_contabilizacao");
    }
    int recorded() { return session->value("SELECT COUNT(*) FROM kelmo_fis.inconsistencia_contabilizacao").toInt(); }

    std::unique_ptr<testdb::Session> session;
    TF_Erro *erro = nullptr;
    QStringList shownWindows;
    QString memo, footer, period;
    // Starts at -1, so that a window listing no rows (0) differs from one that did not come up.
    int listedRows = -1;
};

TEST_F(ErrorWindowTest, ShowsTheDatabaseTranslationAndCopiesBothTexts)
{
    const QString raw = "ORA-20001: ERRO-TESTE-9001 na linha 3";
    // The pattern of the inserted row is one part of this text. The user gets the row's message in
    // its place, while the technical text keeps the thrown one whole.
    ui::guarded([&] { throw db::DatabaseError(raw, "HY000", 20001); });
    EXPECT_EQ(shownWindows, QStringList{"TF_Erro"});
    EXPECT_EQ(memo, "Mensagem para o usuário");
    EXPECT_EQ(erro->sMensagemTecnica, raw);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\r\nMensagem para o usuário\r\n\r\n"
              "****** Mensagem Técnica ******\r\n" + raw + "\r\n");
}

// A condition the server reports often is told in the system's words in the active language,
// before the ERP's translation table (which has a pattern for the lock wait) is asked; the
// server's text with its SQLSTATE and code is what support gets.
TEST_F(ErrorWindowTest, AKnownServerConditionIsToldInTheActiveLanguage)
{
    struct Caso { const char *tag; int idioma; db::DatabaseError erro; const char *exibida; };
    const Caso casos[] = {
        {"pt-lock-wait-before-the-erp-table", LanguageDispatcher::Portuguese,
         db::DatabaseError("Lock wait timeout exceeded; try restarting transaction", "HY000", 1205),
         "O registro está em uso por outro usuário e a espera por ele se esgotou. Nada foi gravado; tente novamente em instantes."},
        {"es-connection-lost", LanguageDispatcher::Spanish,
         db::DatabaseError("Lost connection to server during query", "HY000", 2013),
         "Se perdió la conexión con la base de datos. No se grabó nada; cierre el sistema e ingrese de nuevo."},
        {"en-duplicate-key", LanguageDispatcher::English,
         db::DatabaseError("Duplicate entry '7' for key 'PRIMARY'", "23000", 1062),
         "A record with this data already exists. Nothing was saved."},
    };
    LanguageDispatcher idioma;
    LanguageDispatcher::setMain(&idioma);
    // The dispatcher is a local object, so the main pointer must not outlive it. Declared after
    // idioma, this guard is destroyed first and clears the pointer, also when the test is left
    // early.
    struct Restaura { ~Restaura() { LanguageDispatcher::setMain(nullptr); } } restaura;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        idioma.setActiveLanguage(c.idioma);
        ui::guarded([&] { throw c.erro; });
        EXPECT_EQ(memo, QString::fromUtf8(c.exibida));
        // Here the technical text is more than the message: the first case ends in a second line
        // "SQLSTATE HY000, código 1205".
        EXPECT_EQ(erro->sMensagemTecnica, QStringLiteral("%1\r\nSQLSTATE %2, código %3")
                                              .arg(c.erro.message(), c.erro.sqlState()).arg(c.erro.nativeCode()));
    }
}

TEST_F(ErrorWindowTest, SilentAbortShowsNothing)
{
    // The exception is caught by guarded like the others, but no modal run follows, so the list of
    // windows stays empty.
    ui::guarded([] { throw db::SilentAbort(); });
    EXPECT_TRUE(shownWindows.isEmpty());
}

TEST_F(ErrorWindowTest, AFailedTranslationStillShowsTheMessage)
{
    session.reset();                                       // no "Data_Base" to translate on
    session = std::make_unique<testdb::Session>("OtherAlias");
    // The text contains the pattern ERRO-TESTE-9001, so a working look-up would have replaced it.
    // Seeing it unchanged in the memo shows that a failure while translating does not hide the
    // original error.
    ui::guarded([] { throw std::runtime_error("ERRO-TESTE-9001 sem conexão"); });
    EXPECT_EQ(shownWindows, QStringList{"TF_Erro"});
    EXPECT_EQ(memo, "ERRO-TESTE-9001 sem conexão");
}

TEST_F(ErrorWindowTest, AccountingFailureListsItsInconsistenciesAndClearsThem)
{
    // The rows go into the pending table, while recorded() counts the other one. After the window
    // has listed both rows, that other table has to be empty again.
    session->exec("INSERT INTO kelmo_fis.inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) "
                  "VALUES (1, DATE '2026-03-02', 10, 'NFE', '123', 'Conta contábil não informada'), "
                  "(1, DATE '2026-03-01', 11, 'TIT', '77', 'Centro de custo inativo')");
    ui::guarded([] { throw db::DatabaseError("ORA-20100: CTB_ONLINE lançamento rejeitado", "HY000", 20100); });
    EXPECT_EQ(shownWindows, QStringList{"TF_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(listedRows, 2);
    EXPECT_EQ(footer, "Total: 2");
    // The period reads "start a end". Both sides are expected to be equal although the two rows
    // are dated 1 and 2 March. The size is asserted first because sides[1] would otherwise be out
    // of range.
    const QStringList sides = period.split(" a ");
    ASSERT_EQ(sides.size(), 2) << period.toStdString();
    EXPECT_EQ(sides[0], sides[1]);
    EXPECT_EQ(recorded(), 0);
    // The global pointer has to be null once the window has gone, or later code would reach a
    // destroyed window through it.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// The error has the same CTB_ONLINE mark and code 20100 as in the test before, but no rows are
// pending. The choice between the two windows thus depends on there being something to list, not
// on the error alone.
TEST_F(ErrorWindowTest, AccountingFailureWithoutInconsistenciesShowsTheMessage)
{
    const QString raw = "ORA-20100: CTB_ONLINE período fechado";
    ui::guarded([&] { throw db::DatabaseError(raw, "HY000", 20100); });
    EXPECT_EQ(shownWindows, QStringList{"TF_Erro"});
    EXPECT_EQ(memo, raw);
    EXPECT_EQ(recorded(), 0);
}

} // namespace
