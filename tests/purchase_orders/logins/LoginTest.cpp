/*
 * Drives the three password windows of the purchase orders and the lookup of approval rights. The
 * approval and billing logins report through conectou and the modal result but fail differently:
 * the first shows an error and stays open, the second closes without a word. The e-mail window
 * asks again when the password is blank and reports through Autenticou. Tests that call showModal
 * act from a modal handler, which runs while that call is waiting.
 */
#include "CalendarWindow.h"

#include "purchase_orders/logins/TF_AutenticaSenha.h"
#include "purchase_orders/logins/TF_LoginFaturamento.h"
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"

using Login = CalendarWindow;

namespace {

// Empty when the variable is not set. The password needs a lower-case letter, or its upper-cased
// form in the first test would be the right one.
QString password() { return qEnvironmentVariable("BRELVEX_DB_PASSWORD"); }

} // namespace

TEST_F(Login, AWrongPairKeepsTheApprovalLoginOpen)
{
    TF_LoginOrdemCompra login;
    login.show();
    login.FormActivate();
    EXPECT_EQ(login.edtUsuario->text(), "COMPRAS");              // the connection's user, changeable
    EXPECT_EQ(testsupport::deadControls(&login), QStringList());
    struct Case { const char *tag; QString user; QString password; };
    const Case cases[] = {
        {"wrong-password", "COMPRAS", "not-the-password"},
        {"password-in-other-case", "COMPRAS", password().toUpper()},   // sent as typed, never folded
        {"unknown-user", "NINGUEM", password()},
    };
    for (const Case &c : cases) {
        // Cleared for each attempt, so the size check below counts this attempt's messages alone.
        ui::dialogs().clearShown();
        login.edtUsuario->setText(c.user);
        login.edtSenha->setText(c.password);
        login.B_OkClick();
        EXPECT_FALSE(login.conectou) << c.tag;
        EXPECT_TRUE(login.isVisible()) << c.tag;
        EXPECT_TRUE(login.current_user.isEmpty()) << c.tag;
        ASSERT_EQ(ui::dialogs().shown().size(), 1) << c.tag;
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
        EXPECT_EQ(lastMessage(), "Senha e usuário não combinam !") << c.tag;
    }
    // cancelling after the failures leaves it unconfirmed
    login.B_CancelClick();
    EXPECT_FALSE(login.conectou);
    EXPECT_FALSE(login.isVisible());
}

TEST_F(Login, TheRightPairConfirmsTheTypedUser)
{
    ASSERT_FALSE(password().isEmpty());
    TF_LoginOrdemCompra login;
    ui::dialogs().setModalHandler([&](QWidget *) {
        login.FormActivate();
        login.edtUsuario->setText("GERENTE");                    // another user confirms from this workstation
        login.edtSenha->setText(qEnvironmentVariable("BRELVEX_DB_PASSWORD2"));
        login.B_Ok->click();
    });
    // The handler's click ends the modal call, but the login object lives on, so its fields and
    // connection can still be checked.
    EXPECT_EQ(login.showModal(), ui::mrOk);
    EXPECT_TRUE(login.conectou);
    EXPECT_EQ(login.current_user, "GERENTE");
    EXPECT_EQ(login.codigo_user, session->value("SELECT user_id FROM kelmo.all_users WHERE username = 'GERENTE'").toLongLong());
    EXPECT_NE(login.codigo_user, 0);
    EXPECT_TRUE(login.Database_Login.isConnected());        // until the window goes
    EXPECT_TRUE(ui::dialogs().shown().isEmpty());
}

TEST_F(Login, TheBillingLoginClosesSilentlyOnAWrongPair)
{
    TF_LoginFaturamento login;
    login.edtUsuario->setText("COMPRAS");
    login.edtSenha->setText("wrong");
    ui::dialogs().setModalHandler([&](QWidget *) {
        EXPECT_EQ(testsupport::deadControls(&login), QStringList());
        login.B_Ok->click();
    });
    EXPECT_EQ(login.showModal(), ui::mrCancel);
    EXPECT_FALSE(login.conectou);
    // The caller learns of the failure from mrCancel and conectou, since no message is shown.
    EXPECT_TRUE(ui::dialogs().shown().isEmpty());
    EXPECT_TRUE(login.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(Login, ApprovalRightsMatchTheWholeUserName)
{
    // Company 2 gets a row for the user and has its approval switched off below, so its refusal
    // comes from the switch and not from a missing row.
    session->exec("INSERT INTO kelmo_pec.permissao_aprovacao (codigo_empresa, usuario) VALUES (2, 'COMPRAS')");
    struct Case { const char *tag; int empresa; const char *usuario; bool pode; };
    // Underscore and percent are wildcards in a SQL LIKE: COMPRA_ would match COMPRAS there. The
    // name must be compared whole, ignoring only its case.
    const Case cases[] = {
        {"own-row", 1, "COMPRAS", true},
        {"lower-case-typed", 1, "compras", true},
        {"underscore-does-not-match-another-user", 1, "COMPRA_", false},
        {"percent-does-not-match-another-user", 1, "%", false},
        {"row-of-another-company", 3, "COMPRAS", false},
        {"approval-switched-off-for-the-company", 2, "COMPRAS", false},
    };
    session->exec("UPDATE kelmo_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = 2");
    for (const Case &c : cases)
        EXPECT_EQ(PermissaoAprovacao(c.empresa, c.usuario), c.pode) << c.tag;
    session->exec("UPDATE kelmo_pec.parametros SET aprovacao_ordem_compra = 1 WHERE codigo_empresa = 2");
    session->exec("DELETE FROM kelmo_pec.permissao_aprovacao WHERE codigo_empresa = 2 AND usuario = 'COMPRAS'");
}

TEST_F(Login, EmailPasswordWindowWantsAPassword)
{
    TF_AutenticaSenha w;
    w.edtEmail->setText("compras@valedoserrado.com.br");
    w.edtSenha->setText("   ");
    ui::dialogs().setModalHandler([&](QWidget *) {
        EXPECT_EQ(w.B_Sair->x(), 70);
        EXPECT_EQ(testsupport::deadControls(&w), QStringList());
        w.B_Confirma->click();                              // blank: asked again
        EXPECT_TRUE(w.isVisible());
        w.edtSenha->setText("s3nha");
        w.B_Confirma->click();
    });
    EXPECT_EQ(w.showModal(), ui::mrOk);
    EXPECT_TRUE(w.Autenticou);
    // The prompt comes from the first click, on the blank password; the second click added no
    // message.
    EXPECT_EQ(lastMessage(), "Informe a senha e confirme!");
}
