/*
 * Asks for the password of an e-mail address that is shown but cannot be edited. pede fills the
 * controls, runs the window modally and copies the password and the remember box back only if
 * Autenticou was set. B_ConfirmaClick sets that flag and B_SairClick clears it.
 */
#include "purchase_orders/logins/TF_AutenticaSenha.h"

#include "platform/ui/Dialogs.h"

#include <QLabel>

TF_AutenticaSenha::TF_AutenticaSenha(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_AutenticaSenha"));
    setWindowTitle(QStringLiteral("Autenticação da Senha de Email"));
    resize(330, 150);
    // There is no layout here: position and width are fixed, and the height comes from the
    // widget's size hint.
    auto place = [](QWidget *w, int x, int y, int width) {
        w->move(x, y);
        w->resize(width, w->sizeHint().height());
    };
    place(new QLabel(QStringLiteral("Email"), this), 10, 12, 60);
    edtEmail = new widgets::Edit(this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setEnabled(false);
    edtEmail->setFocusPolicy(Qt::NoFocus);
    place(edtEmail, 70, 10, 250);
    place(new QLabel(QStringLiteral("Senha"), this), 10, 42, 60);
    edtSenha = new widgets::Edit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    place(edtSenha, 70, 40, 250);
    cbGravaSenha = new widgets::CheckBox(QStringLiteral("Lembrar Senha"), this);
    cbGravaSenha->setObjectName(QStringLiteral("cbGravaSenha"));
    place(cbGravaSenha, 70, 70, 200);
    B_Sair = new widgets::SpeedButton(QStringLiteral("C&ancelar"), this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela cancelando o processo"));
    place(B_Sair, 160, 100, 80);
    B_Confirma = new widgets::SpeedButton(QStringLiteral("&Confirmar"), this);
    B_Confirma->setObjectName(QStringLiteral("B_Confirma"));
    B_Confirma->setToolTip(QStringLiteral("Confirmar a Senha"));
    place(B_Confirma, 240, 100, 80);
    B_Sair->onClick = [this](QObject *) { B_SairClick(); };
    B_Confirma->onClick = [this](QObject *) { B_ConfirmaClick(); };
    // On show the cancel button moves from x = 160 to x = 70, lining up with the edit boxes; its
    // height on the window stays the same.
    onShow = [this] { B_Sair->move(70, B_Sair->y()); };
}

bool TF_AutenticaSenha::pede(QWidget *owner, const QString &email, QString &senha, bool &lembrar)
{
    TF_AutenticaSenha janela(owner);
    janela.edtEmail->setText(email);
    janela.cbGravaSenha->setChecked(lembrar);
    janela.edtSenha->setText(senha);
    janela.showModal();
    // On a refusal senha and lembrar keep the caller's values, since both are written only below
    // this test.
    if (!janela.Autenticou)
        return false;
    lembrar = janela.cbGravaSenha->isChecked();
    senha = janela.edtSenha->text();
    return true;
}

void TF_AutenticaSenha::B_ConfirmaClick()
{
    // Trimming serves the test alone: "   " is refused, while " abc " is accepted and returned
    // with its spaces.
    if (edtSenha->text().trimmed().isEmpty()) {
        ui::dialogs().showInformation(QStringLiteral("Informe a senha e confirme!"));
        edtSenha->setFocus(Qt::OtherFocusReason);
        return;
    }
    Autenticou = true;
    setModalResult(ui::mrOk);
    if (!isModalRun())
        closeForm();
}

void TF_AutenticaSenha::B_SairClick()
{
    Autenticou = false;
    setModalResult(ui::mrCancel);
    if (!isModalRun())
        closeForm();
}
