// The payables title detail window on the stand-in, opened from the title list: new, change and
// delete with their commit, a failed save, the close question, the save checks and rights.
#include "TituloPagarFixture.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/SharedRoutines.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/attachments/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/occurrences/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/occurrences/TF_Titulo_Pagar_Ocorrencia.h"
#include "payables/detail/TituloPagarGravacao.h"
#include "platform/db/DatabaseError.h"
#include "platform/widgets/Control.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <optional>

// A test installs its steps with enquantoAberto and then calls a list button. The button opens the
// one detail window modally, the steps run inside that call and must close the window, and the
// test goes on after it. The window edits the list's own row, so get and set reach what it shows,
// while banco reads what was stored. The answer to questions is kept in resposta.
class TituloPagarDetalheTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the
        // lines below would run with no session or list.
        if (IsSkipped())
            return;
        // Installed before the list is shown, so a message during the search already has an
        // answer. It reads resposta at each message, which is why steps can change the answer
        // halfway.
        ui::dialogs().setResponder(
            [this](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : resposta; });
        // The title falls due five days after hoje and is worth 100. Later tests rest on both:
        // moving the date by three days gives hoje + 8, and the cost lines must add up to 100.
        addTitulo(990001, "D-1", 99501, 5, 100);
        showList();
        status(true, true, true);
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    }
    void TearDown() override
    {
        // The approvals a test adds go before the titles they name, and both before the base
        // TearDown.
        if (session)
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar >= 990000"));
        // The key of a new title is given by the window, so it is not known beforehand. At 0 there
        // is nothing of this kind to delete.
        if (session && novaChave > 0)
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1").arg(novaChave));
        TituloPagarTest::TearDown();
    }
    TF_Titulo_Pagar_Detalhe *detalhe() { return F_Titulo_Pagar_Detalhe; }
    // `outras` answers the windows the title window opens in its turn.
    void enquantoAberto(std::function<void(TF_Titulo_Pagar_Detalhe &)> passos, std::function<void(QWidget *)> outras = {})
    {
        // The steps are copied into the callback because it stays installed after this function
        // returns, until another replaces it. The tests' own lambdas refer to local variables, so
        // the button must be called while those are in scope.
        onModal = [this, passos, outras](QWidget *w) {
            // A second window, such as a look-up or viewer, arrives through the same callback. An
            // empty std::function throws when called, hence the check on outras.
            if (w != detalhe()) {
                if (outras)
                    outras(w);
                return;
            }
            activate(w);
            passos(*detalhe());
        };
    }
    void set(const char *campo, const QVariant &valor)
    {
        // The value goes straight into the field and not through its edit, so a test of what
        // happens on leaving an edit has to cause that exit itself.
        list->Q_TituloPagar.fieldByName(QString::fromLatin1(campo))->setValue(valor);
    }
    // The window's new title filled to pass every rule but the issue date's, its key kept to be cleaned.
    void preencheNovo(const QString &numero)
    {
        // To be called from inside the window on a new row, because the key is read from the row
        // and must already be there. The issue date is left to the test, since some tests check
        // its rule.
        novaChave = get("SEQUENCIAL_TITULO_PAGAR").toLongLong();
        set("CODIGO_EMPRESA", 1);
        set("CODIGO_EMPRESA_LOCAL", 1);
        set("SEQUENCIAL_ESPECIE_TITULO", 99901);
        set("CODIGO_ESPECIE", QStringLiteral("TDP"));
        set("NUMERO_TITULO", numero);
        set("CODIGO_FORNECEDOR", 99501);
        set("CODIGO_INDICE", 1);
        set("VALOR", 75.5);
        set("DATA_VENCIMENTO", QDate::fromString(hoje, Qt::ISODate).addDays(20));
        set("DATA_VENCIMENTO_ORIGINAL", QDate::fromString(hoje, Qt::ISODate).addDays(20));
    }
    QVariant get(const char *campo) { return list->Q_TituloPagar.fieldByName(QString::fromLatin1(campo))->value(); }
    QVariant banco(const QString &coluna, int chave = 990001)
    {
        // The column goes into the statement as written, so it may be an expression such as
        // TO_CHAR(...) or just 1. With no such title the result is an invalid value, which the
        // delete test uses to show that the row is gone.
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %2")
                                  .arg(coluna).arg(chave));
    }

    // The texts of the messages shown since the test began.
    static QStringList mensagens()
    {
        // The list of messages grows through the whole test, so a test that wants a fresh count
        // clears it with clearShown first.
        QStringList textos;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            textos << m.text;
        return textos;
    }

    // Yes is the starting answer here, so steps that leave the window without storing first change
    // it to No.
    int resposta = ui::mrYes;
    qint64 novaChave = 0;
};

TEST_F(TituloPagarDetalheTest, ListCreatesTheWindowOnceAndItEditsTheListsRow)
{
    // The window exists as soon as the list does, before a title has been opened. Later openings
    // show this same object again.
    ASSERT_NE(detalhe(), nullptr);
    EXPECT_EQ(detalhe()->windowTitle(), QStringLiteral("Título Pagar Detalhe"));
    bool aberta = false;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        aberta = true;
        EXPECT_EQ(d.edtNumero->text(), QStringLiteral("D-1"));
        EXPECT_EQ(d.pgcTitulo->currentWidget(), d.tabDocumento);
        // The window has no copy of the row: opening it puts the list's query in edit mode, and
        // the values set below are the ones it saves.
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit);
        set("MULTA", QVariant());
        set("DESCONTO_DIARIO", 2.5);
        d.B_Grava->click();
    });
    list->B_AlteraClick();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // A successful save closes the window by itself, so these steps need no B_Sair.
    EXPECT_FALSE(detalhe()->isVisible());
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("desconto_diario")).toDouble(), 2.5);
    EXPECT_FALSE(db::isNull(banco(QStringLiteral("multa")))) << "fine stored as 0 when empty";
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("multa")).toDouble(), 0);
    EXPECT_EQ(banco(QStringLiteral("numero_titulo")).toString(), QStringLiteral("D-1"));
    EXPECT_FALSE(list->Q_TituloPagar.updatesPending());
}

TEST_F(TituloPagarDetalheTest, NewTitleIsInsertedWithItsKeyAndDeleteRemovesIt)
{
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        // The row is already inserted when the steps start, with its key given and its origin set
        // to D. That lets preencheNovo read the key.
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Insert);
        EXPECT_TRUE(d.b_parcela->isEnabled());
        EXPECT_EQ(get("ORIGEM").toString(), QStringLiteral("D")) << "a new title starts as an other-expenses title";
        preencheNovo(QStringLiteral("NOVO-1"));
        set("DATA_EMISSAO", QDateTime(QDate::fromString(hoje, Qt::ISODate), QTime(15, 30)));
        d.B_Grava->click();
    });
    list->B_NovoClick();
    // The key is set inside the steps, so this also fails when the window never opened. The checks
    // below would look for title 0 without it.
    ASSERT_GT(novaChave, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(banco(QStringLiteral("numero_titulo"), novaChave).toString(), QStringLiteral("NOVO-1"));
    // The bank number was never filled in, and the issue date was typed with 15:30. Both are
    // changed on the way to the database: the first to a full stop, the second to midnight of its
    // day.
    EXPECT_EQ(banco(QStringLiteral("numero_titulo_banco"), novaChave).toString(), QStringLiteral(".")) << "bank number '.' when empty";
    EXPECT_EQ(banco(QStringLiteral("TO_CHAR(data_emissao, 'HH24:MI')"), novaChave).toString(), QStringLiteral("00:00"));

    // The saved title has to be in the list without another search, and the delete acts on the row
    // the list stands on.
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), novaChave));
    resposta = ui::mrYes;
    list->B_ExcluiClick();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Deseja excluir registro?")));
    EXPECT_FALSE(banco(QStringLiteral("1"), novaChave).isValid());
    EXPECT_EQ(banco(QStringLiteral("numero_titulo")).toString(), QStringLiteral("D-1")) << "another title stays";
}

TEST_F(TituloPagarDetalheTest, FailedSaveRollsBackAndKeepsTheTypedValues)
{
    const QString longo(30, QLatin1Char('X'));
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        set("DESCONTO_DIARIO", 7);
        set("NUMERO_TITULO", longo);
        // Thirty characters do not fit the column, so the statement fails at the server after the
        // window's own checks have passed. The handler reports this in errors and does not throw,
        // so the steps go on.
        d.B_Grava->click();
        EXPECT_FALSE(errors.isEmpty()) << "the server refuses a number too long";
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit);
        EXPECT_EQ(get("NUMERO_TITULO").toString(), longo);
        EXPECT_DOUBLE_EQ(get("DESCONTO_DIARIO").toDouble(), 7);
        // An open transaction here would mean the failed save was not rolled back, and the second
        // click would then work inside it.
        EXPECT_FALSE(session->database().inTransaction());
        set("NUMERO_TITULO", QStringLiteral("D-1B"));
        // This saves the same edit with a shorter number. The 7 typed before the refusal is stored
        // with it, which shows that the failed attempt lost nothing.
        d.B_Grava->click();
    });
    list->B_AlteraClick();
    EXPECT_EQ(banco(QStringLiteral("numero_titulo")).toString(), QStringLiteral("D-1B"));
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("desconto_diario")).toDouble(), 7);
    errors.clear();                                         // the refusal this test provokes
}

// Storing from inside the window (the companion tabs do it) leaves the window open on the title
// in edit mode, whether the server took the row or refused it.
TEST_F(TituloPagarDetalheTest, StoringInsideTheWindowKeepsTheTitleInEditMode)
{
    resposta = ui::mrNo;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        set("NUMERO_TITULO", QString(30, QLatin1Char('X')));
        set("DESCONTO_DIARIO", 3);
        // Unlike the save button, Gravar passes the server's refusal to its caller. A companion
        // tab can then stop before it writes its own rows.
        EXPECT_ANY_THROW(d.Gravar(list->Q_TituloPagar)) << "the server refuses a number too long";
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(get("DESCONTO_DIARIO").toDouble(), 3) << "the typed value stays";
        EXPECT_FALSE(session->database().inTransaction());

        set("NUMERO_TITULO", QStringLiteral("D-1C"));
        d.Gravar(list->Q_TituloPagar);
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit);
        EXPECT_TRUE(d.isVisible());
        // Read while the window is still open, so the value comes from Gravar and not from
        // closing. After the answer No on leaving, the discount of 3 is stored all the same.
        EXPECT_EQ(banco(QStringLiteral("numero_titulo")).toString(), QStringLiteral("D-1C"));
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("desconto_diario")).toDouble(), 3);
    errors.clear();                                         // the refusal this test provokes
}

TEST_F(TituloPagarDetalheTest, SaveChecksNumberAndSpecies)
{
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        set("NUMERO_TITULO", QVariant());
        // The checks stop at the first rule that fails: an empty number gives the first message,
        // and with the number back the empty species gives the second. The window stays open after
        // each.
        d.B_Grava->click();
        set("NUMERO_TITULO", QStringLiteral("D-1"));
        set("CODIGO_ESPECIE", QVariant());
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    // Leaving the window may ask about the changes and add a message, so only the first two are
    // compared.
    EXPECT_EQ(mensagens().mid(0, 2), (QStringList{QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"),
                                                QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!")}));
    EXPECT_EQ(banco(QStringLiteral("numero_titulo")).toString(), QStringLiteral("D-1"));
}

TEST_F(TituloPagarDetalheTest, CloseQuestionCancelKeepsTheWindowAndNoDropsTheChanges)
{
    const double multaAntes = banco(QStringLiteral("multa")).toDouble();
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        set("MULTA", 12);
        // Cancel gives up the closing: the window, the edit mode and the typed 12 all remain. The
        // 13 set next shows that the row can still be changed.
        resposta = ui::mrCancel;
        d.B_Sair->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_DOUBLE_EQ(get("MULTA").toDouble(), 12);
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit);
        set("MULTA", 13);
        resposta = ui::mrNo;
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    list->B_AlteraClick();
    // The question comes once for each click on B_Sair, so a count of 2 covers both the Cancel and
    // the No.
    EXPECT_EQ(mensagens().count(QStringLiteral("Dados alterados. Deseja gravar o registro?")), 2) << mensagens().join('|').toStdString();
    EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("multa")).toDouble(), multaAntes);

    // the fixture's title has no origin: showing it fills "M", so even an untouched title asks
    ui::dialogs().clearShown();
    resposta = ui::mrNo;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) { d.B_Sair->click(); });
    list->B_AlteraClick();
    // Nothing was typed this time, yet the question comes once, because filling the origin already
    // changed the row. The answer No then keeps the filled origin out of the database.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    EXPECT_TRUE(db::isNull(banco(QStringLiteral("origem"))));
}

// Without the update right the window's save is off, and a save that reaches the store anyway
// (its handler called past the disabled button, or the store the window's tabs call before their
// own rows) is refused where the row is written.
TEST_F(TituloPagarDetalheTest, UserWithoutUpdateRightCannotStoreAChange)
{
    // The row belongs to the user of the connection itself and takes away the update right alone,
    // so a refusal cannot come from the insert or delete right.
    session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete)"
                                 " VALUES (kelmo.usuario_sessao(), 0, 1, 0)"));
    const double multaAntes = banco(QStringLiteral("multa")).toDouble();
    const QString semDireito = QStringLiteral("Usuário sem permissão para esta operação!");
    QStringList pelaGravacao;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        EXPECT_TRUE(d.NO_Update);
        EXPECT_FALSE(d.B_Grava->isEnabled());
        set("MULTA", 3);
        // A click() on a disabled button does nothing, so the handler is called directly to reach
        // the check behind it.
        d.B_GravaClick(d.B_Grava);
        EXPECT_TRUE(d.isVisible()) << "a refused save keeps the window open";
        // Gravar is expected to throw, and ADD_FAILURE marks the case where it returns. The text
        // is kept apart from errors, which must hold the save handler's refusal alone.
        try {
            d.Gravar(list->Q_TituloPagar);
            ADD_FAILURE() << "the tabs' store wrote without the update right";
        } catch (const std::exception &e) {
            pelaGravacao << QString::fromUtf8(e.what());
        }
        EXPECT_DOUBLE_EQ(get("MULTA").toDouble(), 3) << "the typed value stays in the window";
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_EQ(errors, QStringList{semDireito}) << "the save handler's refusal";
    errors.clear();
    EXPECT_EQ(pelaGravacao, QStringList{semDireito});
    EXPECT_FALSE(session->database().inTransaction());
    // Another session sees only what was committed. The test's own session would also see its
    // uncommitted writes.
    testdb::Session outra(QStringLiteral("Other_Base"));
    EXPECT_DOUBLE_EQ(outra.value(QStringLiteral("SELECT multa FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001"))
                         .toDouble(),
                     multaAntes);
    EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Browse);
}

// The insert and delete rights hold where the row is written too: reached past the list's
// buttons (a window left open while the right was taken away), nothing is written and the typed
// values stay; the window's own "save and new" is refused before it saves or starts a row.
TEST_F(TituloPagarDetalheTest, UserWithoutInsertOrDeleteRightWritesNoNewTitleAndRemovesNone)
{
    // The update right is left in place, so the refusal of "save and new" below is due to the
    // missing insert right, although it starts from a title that may be changed.
    session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete)"
                                 " VALUES (kelmo.usuario_sessao(), 1, 0, 1)"));
    const QString semDireito = QStringLiteral("Usuário sem permissão para esta operação!");
    // All titles are counted, so a row written under an unexpected key would also show.
    const auto titulos = [this] {
        return session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar")).toInt();
    };
    const int antes = titulos();

    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        EXPECT_TRUE(d.NO_Insert);
        preencheNovo(QStringLiteral("NOVO-SEM"));
        set("DATA_EMISSAO", QDate::fromString(hoje, Qt::ISODate));
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible()) << "a refused save keeps the window open";
        EXPECT_EQ(get("NUMERO_TITULO").toString(), QStringLiteral("NOVO-SEM")) << "the typed value stays";
        EXPECT_FALSE(session->database().inTransaction());
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    list->B_NovoClick();
    EXPECT_EQ(errors, QStringList{semDireito}) << "the save of a new title";
    errors.clear();
    // No row was written for this key, so TearDown has nothing to delete.
    novaChave = 0;
    EXPECT_EQ(titulos(), antes);

    resposta = ui::mrYes;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        set("DESCONTO_DIARIO", 4);
        // The order of the handler's work is what counts. If it saved first and checked the insert
        // right afterwards, the discount of 4 would already be stored when the refusal came, and
        // the last check of this part looks for exactly that.
        d.B_NovoClick(d.B_Novo);
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit) << "no new row was started";
        EXPECT_DOUBLE_EQ(get("DESCONTO_DIARIO").toDouble(), 4);
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_EQ(errors, QStringList{semDireito}) << "save and new";
    errors.clear();
    EXPECT_EQ(titulos(), antes);
    EXPECT_NE(banco(QStringLiteral("desconto_diario")).toDouble(), 4.0) << "nothing was saved before the refusal";

    resposta = ui::mrYes;
    // The list is read afresh after the two refusals, so the delete starts from a stored row in
    // browse mode. Yes answers the delete question, and the refusal comes after it.
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    ui::guarded([&] { list->B_ExcluiClick(); });
    EXPECT_EQ(errors, QStringList{semDireito}) << "the delete";
    errors.clear();
    EXPECT_TRUE(banco(QStringLiteral("1")).isValid()) << "the title stays";
    EXPECT_FALSE(session->database().inTransaction());
}

TEST_F(TituloPagarDetalheTest, ApprovedTitleOpensForViewingWhenTheCompanyForbidsChanges)
{
    // The approval is written after SetUp has read the list, so the search is run again before the
    // title is opened.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)"
                                 " VALUES (990001, 'A', 'CHEFE', SYSDATE)"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        EXPECT_FALSE(d.AtivaOuDesativa);
        // The row stays in browse mode, so the lock does not rest on greyed controls alone.
        // Dividing into instalments stays open, as the check after the loop shows.
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Browse);
        for (QWidget *w : QList<QWidget *>{d.edtValor, d.edtVencimento, d.edtMoeda, d.edtEmpresaLocal})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.b_parcela->isEnabled());
        d.B_Sair->click();
    });
    // The window object is used again for the next title, so a lock left on after closing would
    // grey that title too. The check below reads the control after the window has closed.
    list->B_AlteraClick();
    // closing gives the controls back for the next title
    EXPECT_TRUE(detalhe()->edtValor->isEnabled());
}

// An approved title follows the change lock of its own company, whatever the session's company.
TEST_F(TituloPagarDetalheTest, ApprovedTitleFollowsTheChangeLockOfItsOwnCompany)
{
    // The cases tell the session's company, 1, from the title's, 3. With another session company
    // they would no longer prove whose lock counts.
    ASSERT_EQ(EmpresaAtual().toInt(), 1);
    addTitulo(990002, "D-2", 99501, 5, 100, 99901, 3);
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data)"
                                 " VALUES (990002, 'A', 'CHEFE', SYSDATE)"));
    // A failed ASSERT_TRUE in the loop leaves the test at once, and the guard still removes the
    // parameters then.
    const auto apaga = qScopeGuard([this] {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros WHERE codigo_empresa IN (1, 3)"));
    });
    struct Caso
    {
        const char *tag;
        int travaSessao, travaTitulo;                       // ALTERA_TITULO_PAGAR of companies 1 and 3
        bool editavel;
    };
    // The two locks are opposite in each case. With 1 allowing and 3 forbidding, the title is
    // closed; with 1 forbidding and 3 allowing, it is open. A window that looked at the session's
    // company would fail both.
    for (const Caso &c : {Caso{"title-company-forbids", 1, 0, false}, Caso{"title-company-allows", 0, 1, true}}) {
        SCOPED_TRACE(c.tag);
        // Both rows are deleted on each round, since the insert below writes the same two
        // companies again.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros WHERE codigo_empresa IN (1, 3)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros (codigo_empresa, altera_titulo_pagar) VALUES (1, %1), (3, %2)")
                          .arg(c.travaSessao).arg(c.travaTitulo));
        // The title belongs to company 3 and the session to company 1, so the list is set to the
        // entry with data 0 and read again before the title is looked for.
        list->Combo_Empresa->setCurrentIndex(list->Combo_Empresa->findData(0));
        ui::guarded([&] { list->Combo_EmpresaCloseUp(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990002));
        // Without a value the window never opened. The comparison after the call then fails,
        // whichever way the case expects the charge to be.
        std::optional<bool> multa;                          // a charge: open only on a title that may change
        enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
            multa = d.edtMulta->isEnabled();
            EXPECT_EQ(d.AtivaOuDesativa, c.editavel);
            resposta = ui::mrNo;
            d.B_Sair->click();
        });
        list->B_AlteraClick();
        EXPECT_EQ(multa, std::optional<bool>(c.editavel));
    }
}

// A control over a field the list's statement does not read would show a blank and drop what is
// typed: the window refuses to open on it, for a change as for a new title.
TEST_F(TituloPagarDetalheTest, AnEditOverAFieldTheListDoesNotReadKeepsTheWindowShut)
{
    // The extra edit is placed beside a real one and shares its data source, so the window finds
    // it as one of its own controls. The field name is one the query does not have.
    std::unique_ptr<widgets::DBEdit> sobra(new widgets::DBEdit(detalhe()->edtDespesas->parentWidget()));
    sobra->setDataSource(detalhe()->edtDespesas->dataSource());
    sobra->setDataField(QStringLiteral("CAMPO_SEM_COLUNA"));
    bool editou = false;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        editou = true;
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    ui::guarded([&] { list->B_AlteraClick(); });
    // Both ways in are tried, and guarded lets the second run after the first has failed. That is
    // why two errors are expected.
    ui::guarded([&] { list->B_NovoClick(); });
    EXPECT_FALSE(editou);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("CAMPO_SEM_COLUNA"))) << errors.first().toStdString();
    errors.clear();
    EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Browse);
    // Deleting the edit also takes it out of its parent. The opening that follows then shows that
    // the missing field was the one obstacle, and that a refused opening leaves the window usable.
    sobra.reset();
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        editou = d.edtMulta->isEnabled();
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_TRUE(editou) << "the window opens once every control has its field";
}

// Every field a user may type into in the title window is one the list's row writes back, or a
// look-up whose stored key is.
TEST_F(TituloPagarDetalheTest, EveryFieldTypedInTheWindowIsWritten)
{
    // These two edits show a code or a description while the row stores another column. The check
    // looks for the stored column in their place.
    const QHash<QString, QString> chaveDaPesquisa{{QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")},
                                                  {QStringLiteral("DESC_TIPO_DESCONTO"), QStringLiteral("TIPO_DESCONTO")}};
    QStringList naoGravados;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        // The update statement is built from the fields the list's query really has, so this
        // compares the window's controls with the columns a change would write.
        const QString modifica = titulos::sqlModifica(list->Q_TituloPagar.fieldNames()).join(QLatin1Char(' '));
        for (QWidget *w : d.findChildren<QWidget *>()) {
            // findChildren also returns the controls of windows that have this one as parent, and
            // those do not edit the title's row.
            if (w->window() != &d)
                continue;
            // The name stays empty for a control without data and for an edit or memo the user
            // cannot type in, and such controls are passed over below. A combo box counts in any
            // case.
            QString campo;
            if (const auto *e = dynamic_cast<const widgets::DBLineEditBase *>(w); e && !e->isReadOnly())
                campo = e->dataField();
            else if (const auto *m = dynamic_cast<const widgets::DBMemoBase *>(w); m && !m->isReadOnly())
                campo = m->dataField();
            else if (const auto *c = dynamic_cast<const widgets::DBComboBox *>(w))
                campo = c->dataField();
            campo = chaveDaPesquisa.value(campo.toUpper(), campo);
            // The space before the name and the " = " after it keep one column from passing for
            // another: CODIGO_EMPRESA is not found inside CODIGO_EMPRESA_LOCAL = .
            if (!campo.isEmpty() && !modifica.contains(QStringLiteral(" %1 = ").arg(campo.toUpper())))
                naoGravados << w->objectName() + QLatin1Char(':') + campo;
        }
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    // Joined into one text, a failure names every control and field concerned at once.
    EXPECT_EQ(naoGravados.join(QLatin1Char(' ')).toStdString(), "");
}

// The issue date is typed only on a new loose title while the days allowed are above 0.
TEST_F(TituloPagarDetalheTest, IssueDateEditOpensOnlyForANewLooseTitle)
{
    // With five days allowed, a date five days back is accepted and one six days back is refused.
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 5)"));
    // The results are gathered in the steps and compared after the parameter is deleted. Having no
    // value means that the step was not reached.
    std::optional<bool> novo, alterado, foraDoPrazo, dentroDoPrazo;
    resposta = ui::mrNo;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        novo = d.edtEmissao->isEnabled();
        preencheNovo(QStringLiteral("NOVO-2"));
        const QDate dia = QDate::fromString(hoje, Qt::ISODate);
        // a date past the window is refused and stays open to be typed again; one inside greys it
        for (auto [dias, aberta] : {std::pair{-6, &foraDoPrazo}, std::pair{-5, &dentroDoPrazo}}) {
            set("DATA_EMISSAO", QDateTime(dia.addDays(dias), QTime()));
            try {
                // post() runs the issue date's rule without storing the title. The refused date
                // has to come first, because an accepted one locks the edit; the refusal ends in
                // SilentAbort, which is caught so that the loop can try the second date.
                list->Q_TituloPagar.post();
            } catch (const db::SilentAbort &) {
            }
            *aberta = d.edtEmissao->isEnabled();
        }
        EXPECT_EQ(widgets::baseColor(d.edtEmissao), widgets::lockedColor());
        d.B_Sair->click();
    });
    list->B_NovoClick();
    EXPECT_EQ(foraDoPrazo, std::optional<bool>(true));
    EXPECT_EQ(dentroDoPrazo, std::optional<bool>(false));
    // The parameter is still set here, so a closed edit is due to the title being an existing one.
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        alterado = d.edtEmissao->isEnabled();
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    session->exec(QStringLiteral("DELETE FROM kelmo_fis.parametro_contabil WHERE nome = 'p$dias_emissao_titulo_avulso'"));
    EXPECT_EQ(novo, std::optional<bool>(true));
    EXPECT_EQ(alterado, std::optional<bool>(false));
}

// "Novo" inside the window stores the title being edited and starts a new one there.
TEST_F(TituloPagarDetalheTest, NewInsideTheWindowSavesAndStartsAnotherTitle)
{
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        set("MULTA", 4.0);
        // One click does both: it stores the fine of 4 and puts the same window on an inserted row
        // with the state of a new title. The No that follows drops that new row, while the stored
        // fine stays.
        d.B_Novo->click();
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Insert);
        EXPECT_TRUE(d.b_parcela->isEnabled());
        EXPECT_TRUE(d.edtEmpresa->isEnabled());
        EXPECT_EQ(get("ORIGEM").toString(), QStringLiteral("D"));
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("multa")).toDouble(), 4);
}

// Locking by origin and payments on showing; each look-up button follows its edit.
TEST_F(TituloPagarDetalheTest, ShowingLocksByOriginAndPayments)
{
    // Each case gives the title an origin and perhaps a payment, and confere then checks the
    // controls while the window is open.
    struct Caso
    {
        const char *tag;
        const char *origem;
        bool pago;
        std::function<void(TF_Titulo_Pagar_Detalhe &)> confere;
    };
    const Caso casos[] = {
        {"contract-title-makes-no-new-title", "T", false,
         [](TF_Titulo_Pagar_Detalhe &d) {
             EXPECT_FALSE(d.B_Novo->isVisible());
             EXPECT_FALSE(d.actNovo->isEnabled());
             // the tool bar closes up from the left: save, leave, the gap, instalments
             d.tlbBotoes->layout()->activate();
             // The positions are read after activate(), which makes the layout place the buttons
             // at once instead of at the next event. A hidden button takes no room, so the save
             // button has to start at the left margin.
             EXPECT_EQ(d.B_Grava->x(), d.tlbBotoes->layout()->contentsMargins().left());
             EXPECT_LT(d.B_Grava->x(), d.B_Sair->x());
             EXPECT_LT(d.B_Sair->x(), d.ToolButton1->x());
             EXPECT_LT(d.ToolButton1->x(), d.b_parcela->x());
         }},
        {"payroll-title-takes-only-its-electronic-payment-note", "L", false,
         [](TF_Titulo_Pagar_Detalhe &d) {
             for (QWidget *w : std::initializer_list<QWidget *>{d.edtNumero, d.edtValor, d.edtEmissao, d.edtDataDesconto, d.edmObservacao,
                                                                d.RG_Origem, d.dbdtDocumento, d.b_Matricula, d.B_Local, d.b_indice})
                 EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
             // Both states are checked, because an edit that is enabled but read-only would still
             // not take the note.
             EXPECT_TRUE(d.edmObservacaoPagEletronico->isEnabled());
             EXPECT_FALSE(d.edmObservacaoPagEletronico->controlReadOnly());
         }},
        {"entry-note-keeps-company-and-supplier", "M", false,
         [](TF_Titulo_Pagar_Detalhe &d) {
             EXPECT_FALSE(d.edtFornecedor->isEnabled());
             EXPECT_FALSE(d.b_Fornecedor->isEnabled());
             EXPECT_FALSE(d.b_Empresa->isEnabled());
         }},
        {"paid-title-keeps-its-currency", "D", true,
         [](TF_Titulo_Pagar_Detalhe &d) {
             EXPECT_FALSE(d.edtMoeda->isEnabled());
             EXPECT_FALSE(d.b_indice->isEnabled());
         }},
        {"loose-title-unpaid-currency-open", "D", false,
         [](TF_Titulo_Pagar_Detalhe &d) {
             EXPECT_TRUE(d.B_Novo->isVisible());
             EXPECT_TRUE(d.edtMoeda->isEnabled());
             EXPECT_TRUE(d.b_indice->isEnabled());
         }},
    };
    resposta = ui::mrNo;
    // a title opened while the list is hidden (an order's advance) keeps its header open
    list->hide();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = '%1' WHERE sequencial_titulo_pagar = 990001")
                          .arg(QLatin1String(c.origem)));
        // The payment of the paid case must be gone before the next one, which has the same origin
        // D and differs only in being unpaid.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 990001"));
        if (c.pago)
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto)"
                                         " VALUES (990001, 990001, SYSDATE, 10)"));
        // The origin is changed in the database, so the list has to read the title again before
        // the window can lock by it.
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
        bool aberta = false;
        enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
            aberta = true;
            c.confere(d);
            d.B_Sair->click();
        });
        list->B_AlteraClick();
        EXPECT_TRUE(aberta);
    }
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 990001"));
}

// Under a unified chart a title's cost lines come from an apportionment table's shares.
TEST_F(TituloPagarDetalheTest, ApportionmentTableDrawsTheCostLines)
{
    // Made before the test first writes the column, so that it holds the value the configuration
    // had. The test then sets 0 and later 1.
    testdb::KeepValue unificado(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("plano_contas_unificado"),
                                QStringLiteral("1 = 1"));
    session->exec(QStringLiteral("INSERT INTO kelmo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (880001, 'TABELA TESTE')"));
    // The shares are 60 and 40 per cent, so a title worth 100 gives two lines of 60 and 40.
    session->exec(QStringLiteral("INSERT INTO kelmo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho,"
                                 " percentual) VALUES (880001, 880001, 880011, 60), (880002, 880001, 880012, 40)"));
    // the cost grid shows lines of known commitments only
    session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho (codigo_empenho, descricao) VALUES (880011, 'EMPENHO A'), (880012, 'EMPENHO B')"));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET plano_contas_unificado = 0"));
    std::optional<bool> semUnificado;
    QStringList terceiraColuna;                             // the cost grid's third column, by chart
    resposta = ui::mrNo;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        semUnificado = d.pnlTabelaRateio->isHidden();
        // The third column changes its caption with the chart: the commitment without a unified
        // chart and the ledger account with it. Both openings add theirs, and the order is
        // compared at the end.
        terceiraColuna << d.grdCustos->columns().at(2).caption;
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_EQ(semUnificado, std::optional<bool>(true)) << "no tables without a unified chart";

    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET plano_contas_unificado = 1"));
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        EXPECT_FALSE(d.pnlTabelaRateio->isHidden());
        terceiraColuna << d.grdCustos->columns().at(2).caption;
        d.edtTabelaRateio->setText(QStringLiteral("880001"));
        // setText does not leave the edit, so the exit is called by hand. It looks up the table's
        // description, which the question then quotes.
        d.tabelaRateioSaida();
        EXPECT_EQ(d.lblDescricaoTabelaRateio->text(), QStringLiteral("TABELA TESTE"));
        set("MULTA", 1.0);
        resposta = ui::mrYes;
        // The fine set just before is an unsaved change. The cost lines are stored under the
        // title, so the title is stored first and then returns to edit mode; the later No at
        // closing no longer undoes the fine.
        d.btnAplicaTabelaRateio->click();
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.recordCount(), 2);
        EXPECT_EQ(list->Q_TituloPagar.state(), db::DataSetState::Edit) << "stored first and back in edit mode";
        resposta = ui::mrNo;
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela TABELA TESTE?")));
    EXPECT_EQ(terceiraColuna, (QStringList{QStringLiteral("Empenho"), QStringLiteral("Conta Contábil")}));
    EXPECT_DOUBLE_EQ(banco(QStringLiteral("multa")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(session->value(QStringLiteral("SELECT SUM(valor) FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 990001"))
                         .toDouble(),
                     100);
    // The cost lines go first and the table's items before the table, so no row is left naming one
    // already deleted.
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 990001"));
    session->exec(QStringLiteral("DELETE FROM kelmo_ger.tabela_rateio_item WHERE id_tabela_rateio = 880001"));
    session->exec(QStringLiteral("DELETE FROM kelmo_ger.tabela_rateio WHERE id_tabela_rateio = 880001"));
    session->exec(QStringLiteral("DELETE FROM kelmo_ger.empenho WHERE codigo_empenho IN (880011, 880012)"));
}

// The title's write statements on the stand-in, over a query that holds some of the title's
// columns and a calculated one: what each rule stores, that a change touches its own title only
// and a column the query lacks keeps its stored value.
class TituloPagarGravacaoTest : public PayablesTest
{
protected:
    void TearDown() override
    {
        // The query is a member of the fixture, so it would otherwise stay open while the base
        // TearDown runs.
        titulos.close();                                    // before the session's connection goes
        PayablesTest::TearDown();
    }
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar BETWEEN 990001 AND 990003"));
    }
    // multa/emissao/usuario/nota length/banco number/document value/value of a stored title.
    QString gravado(int chave)
    {
        // CONCAT_WS leaves out null arguments, so the columns that may be null are turned into
        // '-'. Without that, a missing value would move the ones after it one place to the left.
        return session->value(QStringLiteral("SELECT CONCAT_WS('/', NVL(multa || '', '-'), DATE_FORMAT(data_emissao, '%Y-%m-%d %H:%i'),"
                                             " usuario_criacao, LENGTH(observacao), numero_titulo_banco, NVL(valor_documento || '', '-'),"
                                             " NVL(valor || '', '-')) FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1")
                                  .arg(chave))
            .toString();
    }
    void poe(const char *campo, const QVariant &valor) { titulos.fieldByName(QString::fromLatin1(campo))->setValue(valor); }
    void grava()
    {
        // The order is fixed: post() puts the edit in the query's cache, applyUpdates() sends it
        // with the statements in gravacao, and commitUpdates() then clears the cache so that the
        // next call does not send it again.
        titulos.post();
        titulos.applyUpdates();
        titulos.commitUpdates();
    }
    db::Query titulos;
    db::UpdateSQL gravacao;
};

TEST_F(TituloPagarGravacaoTest, WriteRulesAndOnlyTheQuerysColumns)
{
    // The two titles start with the same values, so the second shows at once if a change reaches
    // further than its own key. The note has 300 characters, more than the query below reads.
    for (int chave : {990001, 990002})
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, multa, data_emissao, usuario_criacao,"
                                     " observacao, numero_titulo_banco, valor_documento, valor) VALUES (%1, 5, DATE '2026-01-10',"
                                     " 'ORIGINAL', RPAD('N', 300, 'x'), 'NB', 50, 100)").arg(chave));
    // Three things are arranged here: the note is cut at 255 characters, VALOR is not read, and
    // CIFRA is a constant with no column behind it. None of them may harm the stored row.
    titulos.setSql(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR, MULTA, DATA_EMISSAO, USUARIO_CRIACAO, SUBSTR(OBSERVACAO, 1, 255) OBSERVACAO,"
                                  " NUMERO_TITULO_BANCO, VALOR_DOCUMENTO, 'R$' CIFRA FROM KELMO_FIN.TITULO_PAGAR"
                                  " WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 990001 AND 990003 ORDER BY 1"));
    titulos.cachedUpdates = true;
    titulos.updateObject = &gravacao;
    titulos.open();
    // The statements depend on which fields the query has, so they are prepared once it is open.
    titulos::preparaGravacao(gravacao, titulos);
    ASSERT_TRUE(titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));

    // a change: empty charges store 0, the bank number '.', the issue date its day; the creator
    // and a document value left empty stay as typed or stored, the note the list holds cut stays whole
    titulos.edit();
    poe("MULTA", QVariant());
    poe("DATA_EMISSAO", QDateTime(QDate(2026, 2, 3), QTime(15, 30)));
    poe("USUARIO_CRIACAO", QStringLiteral("OUTRO"));
    poe("NUMERO_TITULO_BANCO", QVariant());
    poe("VALOR_DOCUMENTO", QVariant());
    grava();
    // In order: the empty fine became 0.00, 15:30 became 00:00, the creator stayed ORIGINAL
    // although OUTRO was set, the note still has 300 characters, the bank number is a full stop,
    // the document value is null, and VALOR, which the query does not read, kept 100.00.
    EXPECT_EQ(gravado(990001), QStringLiteral("0.00/2026-02-03 00:00/ORIGINAL/300/./-/100.00"));
    EXPECT_EQ(gravado(990002), QStringLiteral("5.00/2026-01-10 00:00/ORIGINAL/300/NB/50.00/100.00")) << "another title";

    // a note changed in the window is stored as typed
    titulos.edit();
    // With the field changed, the cut text no longer stands for the stored one, so the note is
    // replaced and its length falls to 4.
    poe("OBSERVACAO", QStringLiteral("nova"));
    grava();
    EXPECT_EQ(gravado(990001), QStringLiteral("0.00/2026-02-03 00:00/ORIGINAL/4/./-/100.00"));

    // a new title: its creator is written, an empty document value stores 0
    titulos.append();
    poe("SEQUENCIAL_TITULO_PAGAR", 990003);
    poe("DATA_EMISSAO", QDateTime(QDate(2026, 2, 4), QTime(9, 15)));
    poe("USUARIO_CRIACAO", QStringLiteral("NOVO"));
    poe("OBSERVACAO", QStringLiteral("abc"));
    grava();
    // The insert differs from the change in two places: the creator NOVO is stored, and the empty
    // document value becomes 0.00 instead of staying null. VALOR is still null because no field of
    // the query supplies it.
    EXPECT_EQ(gravado(990003), QStringLiteral("0.00/2026-02-04 00:00/NOVO/3/./0.00/-"));

    ASSERT_TRUE(titulos.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990003));
    titulos.deleteRecord();
    titulos.applyUpdates();
    titulos.commitUpdates();
    // The delete must remove its own key alone, so the other two titles are the whole result.
    EXPECT_EQ(session->value(QStringLiteral("SELECT GROUP_CONCAT(sequencial_titulo_pagar ORDER BY 1) FROM kelmo_fin.titulo_pagar"
                                            " WHERE sequencial_titulo_pagar BETWEEN 990001 AND 990003")).toString(),
              QStringLiteral("990001,990002"));
}

TEST_F(TituloPagarDetalheTest, ModalityTabListsTheRecordsWithTheSuppliersAccountForMissingData)
{
    // The record names a bank for the modality but has no account of the supplier, which leaves
    // the bank, branch and digit to come from elsewhere.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,"
                                 " codigo_banco_modalidade, modalidade_pagamento, descricao_modalidade, valor)"
                                 " VALUES (990001, 990001, 341, '01', 'Crédito Conta Corrente', 60)"));
    QStringList linha;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        d.pgcTitulo->setCurrentWidget(d.tabModalidade);
        db::Query &q = d.Q_Titulo_Modalidade;
        // The fields are read only when there is exactly one record. Otherwise the list stays
        // empty and the comparison at the end fails.
        if (q.recordCount() == 1)
            for (const char *campo : {"CODIGO_BANCO_MODALIDADE", "VALOR", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                      "DIGITO_AGENCIA_FORNECEDOR", "VALOR_TOTAL_LANCADO"})
                linha << q.fieldByName(QString::fromLatin1(campo))->value().toString();
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 990001"));
    // The first two values are the record's own. Bank 1, branch 1234 and digit 5 fill in for the
    // missing supplier's account, and the total equals the single record's 60.00.
    EXPECT_EQ(linha, (QStringList{"341", "60.00", "1", "1234", "5", "60.00"}));
}

// Under the legacy billing the collection company of a title being changed stays open for a
// title of the legacy integration, with more than a day left to its original due date, or still
// pending approval; each showing opens the first note page and names the issue date by the
// billing method.
TEST_F(TituloPagarDetalheTest, LegacyBillingOpensTheCollectionCompanyByTheStoredTitle)
{
    testdb::KeepValue metodo(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("calculo_faturamento"),
                             QStringLiteral("1 = 1"));
    struct Caso
    {
        const char *tag;
        bool metodoC;
        const char *legado;
        int dias;
        const char *situacao;
        bool local;
    };
    // Under METODO_C one condition is enough to open the company: a legacy number, more than one
    // day left, or situation N. With 1 day left and no other condition it is closed, which marks
    // the limit, since 5 days open it. Without the method, 0 days left does not matter.
    const Caso casos[] = {
        {"legacy-title-keeps-it-open", true, "77", 0, "A", true},
        {"more-than-a-day-left", true, "NULL", 5, "A", true},
        {"due-tomorrow-closes-it", true, "NULL", 1, "A", false},
        {"pending-title-reopens-it", true, "NULL", 0, "N", true},
        {"current-billing-leaves-it-open", false, "NULL", 0, "A", true},
    };
    resposta = ui::mrNo;
    list->hide();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // The value is put into the statement as SQL text, so it brings its own quotes or is the
        // word NULL.
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET calculo_faturamento = %1")
                          .arg(c.metodoC ? QStringLiteral("'METODO_C'") : QStringLiteral("NULL")));
        // The first arg call fills the two texts together and the second fills the days, the one
        // number left. The due date is counted from the server's current day, so the cases hold on
        // whatever day they run.
        session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = 'D', numero_recno_dataflex = %1, situacao_aprovacao = '%2',"
                                     " data_vencimento_original = CURDATE() + INTERVAL %3 DAY WHERE sequencial_titulo_pagar = 990001")
                          .arg(QLatin1String(c.legado), QLatin1String(c.situacao))
                          .arg(c.dias));
        ui::guarded([&] { list->B_PesquisaClick(); });
        ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
        bool aberta = false;
        enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
            aberta = true;
            EXPECT_EQ(d.edtEmpresaLocal->isEnabled(), c.local);
            EXPECT_EQ(d.B_Local->isEnabled(), c.local);
            EXPECT_EQ(d.lblEmissao->text(), c.metodoC ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
            EXPECT_EQ(d.pgcObservacao->currentWidget(), d.tabObservacao);
            // The window is left on the second note page on purpose. The next case then proves
            // that opening goes back to the first page.
            d.pgcObservacao->setCurrentWidget(d.tabObservacaoPagEletronico);
            d.B_Sair->click();
        });
        list->B_AlteraClick();
        EXPECT_TRUE(aberta);
    }
}

// A click on an occurrence's description shows its note whole (the grid shows its first 250
// characters); other columns and an occurrence without a note show nothing.
TEST_F(TituloPagarDetalheTest, ClickOnAnOccurrencesDescriptionShowsItsWholeNote)
{
    // The guard works even if the test ends early. The history rows go before the occurrence they
    // name.
    const auto limpa = qScopeGuard([this] {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar = 990001"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = 99821"));
    });
    // The text is 304 characters long and ends in FIM, so a note cut at the grid's 250 would not
    // be equal to it.
    const QString nota = QString(300, QLatin1Char('n')) + QStringLiteral(" FIM");
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento,"
                                 " campo_modificacao, complemento, atualiza_titulo) VALUES (99821, 'AVISO', 'V', NULL, 0, 0)"));
    // The occurrence with the note was created an hour before the one without, and it is the one
    // expected in row 0 of the grid; row 1 has none.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar,"
                                 " sequencial_titulo_pagar, data, usuario, complemento, observacao, data_criacao) VALUES"
                                 " (990011, 99821, 990001, CURDATE(), 'X', '.', '%1', NOW() - INTERVAL 2 HOUR),"
                                 " (990012, 99821, 990001, CURDATE(), 'X', '.', NULL, NOW() - INTERVAL 1 HOUR)")
                      .arg(nota));
    QStringList vistas;
    bool aberta = false;
    // The viewer is modal too. It must be closed here, or the click that opened it would not
    // return.
    const auto visor = [&](QWidget *w) {
        if (auto *v = qobject_cast<TF_Titulo_Pagar_Ocorrencia *>(w)) {
            vistas << v->mObservacao->toPlainText();
            v->close();
        }
    };
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        aberta = true;
        d.pgcTitulo->setCurrentWidget(d.tabOcorrencias);
        // The page has just been changed, and the grid must handle its pending events before the
        // position of a cell can be asked for.
        QCoreApplication::processEvents();
        widgets::DBGrid *grade = d.grdOcorrencias;
        auto clica = [&](int linha, const char *campo) {
            // The column is found by its field name, so the test does not depend on the order of
            // the columns. The click goes to the viewport because the cells are drawn there.
            const QModelIndex celula = grade->model()->index(linha, grade->columnIndex(QString::fromLatin1(campo)));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
        };
        clica(0, "DESCRICAO_OCORRENCIA");
        clica(0, "COMPLEMENTO");
        clica(1, "DESCRICAO_OCORRENCIA");
        EXPECT_EQ(d.Q_HistoricoOcorrencia.state(), db::DataSetState::Browse) << "viewing changes nothing";
        resposta = ui::mrNo;
        d.B_Sair->click();
    }, visor);
    list->B_AlteraClick();
    EXPECT_TRUE(aberta);
    // Three clicks were made and one note seen, so the click on another column and the one on the
    // occurrence without a note opened no viewer.
    EXPECT_EQ(vistas, QStringList{nota});
}

// The registration look-up of an academic title (F3 in the document edit) lists the enrolments
// of the title's company only and puts the chosen one in the document; its button shows and
// hides with the edit.
TEST_F(TituloPagarDetalheTest, RegistrationLookUpOffersTheEnrolmentsOfTheTitlesCompany)
{
    // The rows are deleted from the enrolment down to the course, each before the ones it names.
    // The look-up form is deleted as well and its global set to null, so no later test finds the
    // old pointer.
    const auto limpa = qScopeGuard([this] {
        session->exec(QStringLiteral("DELETE FROM kelmo_acad.matricula WHERE id_matricula IN (880111, 880113)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_acad.pessoa WHERE id_pessoa IN (880101, 880102)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_acad.serie WHERE id_serie IN (880101, 880103)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_acad.curso WHERE id_curso IN (880101, 880103)"));
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
    });
    // Two chains are built, each from a course through a series to an enrolment: 880111 belongs to
    // company 1, as the title does, and 880113 to company 3. The company is stored on the course
    // alone, so the look-up must follow the chain to tell them apart.
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.curso (id_curso, codigo_empresa) VALUES (880101, 1), (880103, 3)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.serie (id_serie, id_curso) VALUES (880101, 880101), (880103, 880103)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.pessoa (id_pessoa, nome) VALUES (880101, 'ALUNA UM'), (880102, 'ALUNO TRES')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.matricula (id_matricula, id_serie, id_pessoa, ano, situacao) VALUES"
                                 " (880111, 880101, 880101, 2026, 'ATIVA'), (880113, 880103, 880102, 2026, 'ATIVA')"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = 'C' WHERE sequencial_titulo_pagar = 990001"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    // The look-up form is created beforehand, so that it is there when F3 asks for it.
    ui::Form::create(F_PesquisaGlobal5, nullptr);
    QList<qint64> listadas;
    bool aberta = false;
    const auto pesquisa = [&](QWidget *w) {
        if (auto *l = qobject_cast<TF_PesquisaGlobal5 *>(w)) {
            // The whole list is read before a row is chosen, because the test is about which rows
            // are offered. Keys below 880000 are left out.
            for (l->Query.first(); !l->Query.eof(); l->Query.next())
                if (l->Query.field(0)->value().toLongLong() >= 880000)  // beside the demo's
                    listadas << l->Query.field(0)->value().toLongLong();
            ASSERT_TRUE(l->Query.locate(l->Query.field(0)->name(), 880111));
            l->B_OKClick();
        }
    };
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        aberta = true;
        ASSERT_TRUE(d.dbdtDocumento->isVisible()) << "an academic title shows its document";
        EXPECT_TRUE(d.b_Matricula->isVisible());
        d.dbdtDocumento->setFocus();
        // The call returns after the look-up has closed: F3 opens it, pesquisa picks 880111 and
        // confirms, and the key is then in the title's document.
        QTest::keyClick(d.dbdtDocumento, Qt::Key_F3);
        EXPECT_EQ(get("DOCUMENTO").toString(), QStringLiteral("880111"));
        // The edit is hidden and shown directly, without the button being touched, so a change in
        // the button comes from following the edit.
        d.dbdtDocumento->hide();
        EXPECT_TRUE(d.b_Matricula->isHidden());
        d.dbdtDocumento->show();
        EXPECT_FALSE(d.b_Matricula->isHidden());
        resposta = ui::mrNo;
        d.B_Sair->click();
    }, pesquisa);
    list->B_AlteraClick();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(listadas, QList<qint64>{880111});
}

// A title another session approved and moved after the list read it: entering edit takes the
// stored approval situation, its text and due date.
TEST_F(TituloPagarDetalheTest, EnteringEditTakesTheStoredApprovalAndDueDate)
{
    // The list is not searched again afterwards, so its row still has the old situation and date
    // when the window opens. The new values can come only from reading the title on entering edit.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET situacao_aprovacao = 'A',"
                                 " data_vencimento = data_vencimento + INTERVAL '3' DAY WHERE sequencial_titulo_pagar = 990001"));
    // Five days from the fixture plus the three added by the update.
    const QDate vence = QDate::fromString(hoje, Qt::ISODate).addDays(8);
    QString visto;
    resposta = ui::mrNo;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        // The last part is the comparison of the dates, written as 1 or 0, so that one text shows
        // the three results.
        visto = QStringLiteral("%1 %2 %3")
                    .arg(get("SITUACAO_APROVACAO").toString(), get("SITUACAO").toString())
                    .arg(get("DATA_VENCIMENTO").toDate() == vence);
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(visto.toStdString(), "A Aprovado 1");
}

// A title of an entry note's taxes takes notes, occurrences and changes of its cost lines and
// modality records, but nothing new: no cost line, attachment, modality record (also once its
// records are read again), instalment or apportionment table.
TEST_F(TituloPagarDetalheTest, AnEntryTaxTitleTakesChangesButNothingNew)
{
    testdb::KeepValue unificado(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("plano_contas_unificado"),
                                QStringLiteral("1 = 1"));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET plano_contas_unificado = 1"));
    // This column is what makes it a title of an entry note's taxes. It is set in the database, so
    // the list has to read the title again.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_tributacao_entrada = 1 WHERE sequencial_titulo_pagar = 990001"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    list->hide();
    QString travados, abertos, depoisDaAba;
    resposta = ui::mrNo;
    enquantoAberto([&](TF_Titulo_Pagar_Detalhe &d) {
        // Each control is written as its object name and 1 or 0. The object name may differ from
        // the member's name, so pnlTabelaRateio appears as Panel12 and edtValor as DBEdit7 in the
        // expected texts.
        const auto estados = [](std::initializer_list<QWidget *> controles) {
            QStringList out;
            for (QWidget *w : controles)
                out << QStringLiteral("%1=%2").arg(w->objectName()).arg(w->isEnabled());
            return out.join(QLatin1Char(' ')).toStdString();
        };
        // The companion tabs are forms of their own, reached through their globals and not through
        // the detail window.
        auto *anexos = F_Titulo_Pagar_Detalhe_Anexos;
        auto *modalidades = F_Titulo_Pagar_Detalhe_Modalidade;
        auto *ocorrencias = F_Titulo_Pagar_Detalhe_Ocorrencia;
        travados = QString::fromStdString(estados({d.btnAdicionaCusto, d.b_parcela, d.pnlTabelaRateio, anexos->B_AdicionaAnexos,
                                                   modalidades->btnAdicionaModalidade, d.edtValor}));
        abertos = QString::fromStdString(estados({d.btnModificaCusto, modalidades->btnModificaModalidade, modalidades->btnExcluiModalidade,
                                                  ocorrencias->b_add_ocorrencia, ocorrencias->b_del_ocorrencia, d.edmObservacao}));
        // Reading the records again could switch the button back on, so its state is taken a
        // second time after the page is shown.
        d.pgcTitulo->setCurrentWidget(d.tabModalidade);     // the records read again
        depoisDaAba = QString::fromStdString(estados({modalidades->btnAdicionaModalidade}));
        d.B_Sair->click();
    });
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(travados.toStdString(), "btnAdicionaCusto=0 b_parcela=0 Panel12=0 B_AdicionaAnexos=0 SpeedButton1=0 DBEdit7=0");
    // Changing and removing stay open beside the locked additions, so the window may not simply be
    // greyed as a whole.
    EXPECT_EQ(abertos.toStdString(), "btnModificaCusto=1 SpeedButton2=1 SpeedButton3=1 b_add_ocorrencia=1 b_del_ocorrencia=1 edmObservacao=1");
    EXPECT_EQ(depoisDaAba.toStdString(), "SpeedButton1=0");
    EXPECT_TRUE(F_Titulo_Pagar_Detalhe->pnlTabelaRateio->isEnabled()) << "closing gives the panel back";
}
