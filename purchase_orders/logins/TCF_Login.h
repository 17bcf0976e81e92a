#pragma once
// The confirmation login: the user types a database user name and password again, and they are
// proved by opening a second, private connection with them. The password is never read or kept
// otherwise; the private connection lives at most as long as the window.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QLabel>
#include <QMenu>

class TCF_Login : public ui::Form
{
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *owner = nullptr);
    ~TCF_Login() override;

    bool conectou = false;                                  // the user and password were accepted
    QString current_user;                                   // the accepted user name
    qint64 codigo_user = 0;                                 // that user's id among the database users

    QLabel *lblInstrucao, *lblUsuario, *lblSenha;
    widgets::Edit *edtUsuario;                                   // user name
    widgets::Edit *edtSenha;                                   // password, shown as '*'
    widgets::SpeedButton *B_Ok, *B_Cancel;
    QMenu *mnuLogin;
    db::Database Database_Login;

    void FormActivate();
    void B_OkClick();
    void B_CancelClick();

    // The connection string of the private connection: the alias's server with the typed user
    // and password. The stand-in's accounts are lower case, as the ERP's server folds unquoted
    // user names; the password goes as typed.
    static QString connectionString(const QString &user, const QString &password);

protected:
    // What a refused pair does: the approval login warns and waits, the billing login closes.
    virtual void recusado() = 0;
};
