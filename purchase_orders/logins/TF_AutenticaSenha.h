#pragma once
// The password of the order e-mail: the caller fills the address, the remembered password and
// the remember box, runs the window and reads Autenticou, the box and the password back; pede
// does all of that and is the prompt the calendar's send button hands to OrdemCompraEmail.

#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

class TF_AutenticaSenha : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget *owner = nullptr);

    bool Autenticou = false;
    widgets::Edit *edtEmail;
    widgets::Edit *edtSenha;
    widgets::CheckBox *cbGravaSenha;
    widgets::SpeedButton *B_Sair;                           // "C&ancelar"
    widgets::SpeedButton *B_Confirma;

    void B_ConfirmaClick();
    void B_SairClick();

    // Shows the window over email, senha and lembrar; true when the user confirmed, and then
    // senha and lembrar hold what was typed and ticked.
    static bool pede(QWidget *owner, const QString &email, QString &senha, bool &lembrar);
};
