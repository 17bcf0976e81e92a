/*
 * Builds the login window and proves the typed user name and password by opening Database_Login
 * with them. OK, the menu and the key handler all end in B_OkClick, which sets conectou,
 * current_user and codigo_user on success and hands a failure to the subclass's recusado. Callers
 * read those fields after the window has run, so they must do so while the object still exists.
 */
#include "purchase_orders/logins/TCF_Login.h"

#include "frame/SharedRoutines.h"
#include "integration/TConexao.h"

#include <QGridLayout>
#include <QHBoxLayout>

TCF_Login::TCF_Login(QWidget *owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Login"));
    auto *grid = new QGridLayout(this);
    lblInstrucao = new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário"), this);
    lblUsuario = new QLabel(QStringLiteral("Usuário"), this);
    lblSenha = new QLabel(QStringLiteral("Senha"), this);
    edtUsuario = new widgets::Edit(this);
    edtUsuario->setObjectName(QStringLiteral("Edit1"));
    edtSenha = new widgets::Edit(this);
    edtSenha->setObjectName(QStringLiteral("Edit2"));
    edtSenha->setEchoMode(QLineEdit::Password);
    grid->addWidget(lblInstrucao, 0, 0, 1, 2);
    grid->addWidget(lblUsuario, 1, 0);
    grid->addWidget(edtUsuario, 1, 1);
    grid->addWidget(lblSenha, 2, 0);
    grid->addWidget(edtSenha, 2, 1);
    auto *buttons = new QHBoxLayout;
    B_Ok = new widgets::SpeedButton(QStringLiteral("&OK"), this);
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Cancel = new widgets::SpeedButton(QStringLiteral("&Cancel"), this);
    B_Cancel->setObjectName(QStringLiteral("B_Cancel"));
    buttons->addStretch();
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    B_Ok->onClick = [this](QObject *) { B_OkClick(); };
    B_Cancel->onClick = [this](QObject *) { B_CancelClick(); };

    mnuLogin = new QMenu(this);
    QAction *ok = mnuLogin->addAction(QStringLiteral("&Ok"));
    ok->setShortcut(QKeySequence(Qt::Key_Return));
    QAction *cancel = mnuLogin->addAction(QStringLiteral("&Cancel"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ok, &QAction::triggered, this, [this] { B_Ok->click(); });
    connect(cancel, &QAction::triggered, this, [this] { B_Cancel->click(); });

    keyPreview = true;
    // Setting key to 0 marks the stroke as used up. Key_Enter is the keypad key, which the menu
    // shortcut on Key_Return does not cover.
    onKeyDown = [this](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            B_Ok->click();
        } else if (key == Qt::Key_Escape) {
            key = 0;
            B_Cancel->click();
        }
    };
    onActivate = [this] { FormActivate(); };
    Database_Login.afterConnect = [](db::Database &) {};
    resize(320, 140);
}

TCF_Login::~TCF_Login()
{
    Database_Login.close();
}

QString TCF_Login::connectionString(const QString &user, const QString &password)
{
    // Without the alias the server name stays empty and the string is still built. A user typed as
    // " Maria " goes in as "maria".
    db::Database *alias = db::Database::byAlias(QStringLiteral("Data_Base"));
    const QString server = alias ? alias->param(QStringLiteral("SERVER NAME")) : QString();
    return TConexao::connectionString(server, user.trimmed().toLower(), password);
}

// Each activation puts UsuarioBanco() back in the user box, replacing what stood there.
void TCF_Login::FormActivate()
{
    edtUsuario->setText(UsuarioBanco());
    edtSenha->setFocus(Qt::OtherFocusReason);
}

void TCF_Login::B_OkClick()
{
    // Every try starts from a closed connection with no parameters, so nothing of an earlier pair
    // carries over.
    Database_Login.close();
    Database_Login.setParams({});
    try {
        Database_Login.connect(connectionString(edtUsuario->text(), edtSenha->text()));
    } catch (const std::exception &) {
        // a refused pair is the answer, not an error
    }
    if (!Database_Login.isConnected()) {
        // conectou is set before recusado, because an override may close the window.
        conectou = false;
        recusado();
        return;
    }
    conectou = true;
    current_user = edtUsuario->text();
    db::Query q;
    q.setSql(QStringList{QStringLiteral("SELECT user_id id FROM all_users"), QStringLiteral("WHERE  username = :usuario ")});
    // Oracle lists unquoted user names in upper case, hence the conversion; current_user itself
    // stays as typed. With no matching row codigo_user becomes 0.
    q.paramByName(QStringLiteral("usuario")).setValue(current_user.trimmed().toUpper());
    q.open();
    codigo_user = q.isEmpty() ? 0 : q.field(0)->asInteger();
    setModalResult(ui::mrOk);
    // A modal run is left to end through its modal result; closeForm is for a window shown
    // otherwise.
    if (!isModalRun())
        closeForm();
}

void TCF_Login::B_CancelClick()
{
    Database_Login.close();
    setModalResult(ui::mrCancel);
    if (!isModalRun())
        closeForm();
}
