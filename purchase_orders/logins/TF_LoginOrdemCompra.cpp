/*
 * Confirms an approval in two steps: the login proves who the user is, then PermissaoAprovacao
 * checks that user's right in the company. ConfirmaAprovacao joins the two and returns the user
 * name only when both pass.
 */
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"

#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/OrdemCompraSql.h"

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget *owner) : TCF_Login(owner)
{
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
}

void TF_LoginOrdemCompra::recusado()
{
    ui::dialogs().showError(QStringLiteral("Senha e usuário não combinam !"));
    // The name of an earlier accepted login must not outlive a refusal.
    current_user.clear();
    edtSenha->setFocus(Qt::OtherFocusReason);
}

bool PermissaoAprovacao(const QVariant &codigoEmpresa, const QString &usuario)
{
    db::Query parametros;
    parametros.setSql(QStringLiteral("SELECT APROVACAO_ORDEM_COMPRA FROM KELMO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    parametros.paramByName(QStringLiteral("empresa")).setValue(codigoEmpresa);
    parametros.open();
    // A company with no parameter row is treated like one with the switch off.
    if (parametros.isEmpty() || parametros.field(0)->asInteger() != 1)
        return false;
    db::Query permissao;
    permissao.setSql(OrdemCompraSql::permissao());
    permissao.paramByName(QStringLiteral("EMPRESA")).setValue(codigoEmpresa);
    permissao.paramByName(QStringLiteral("USUARIO")).setValue(usuario.trimmed().toUpper());
    permissao.open();
    // Both sides are compared in upper case without outer spaces, so " maria " matches a row for
    // "MARIA".
    return !permissao.isEmpty() && permissao.fieldByName(QStringLiteral("USUARIO"))->asString() == usuario.trimmed().toUpper();
}

std::optional<QString> ConfirmaAprovacao(QWidget *owner, const QVariant &codigoEmpresa)
{
    TF_LoginOrdemCompra login(owner);
    login.showModal();
    // Cancelling the window also ends here, with the same warning.
    if (!login.conectou) {
        ui::dialogs().showWarning(QStringLiteral("Usuário e Senha não conferem!"));
        return std::nullopt;
    }
    // the right and the record belong to whoever proved the password, not to the workstation's login
    if (!PermissaoAprovacao(codigoEmpresa, login.current_user)) {
        ui::dialogs().showWarning(QStringLiteral("Usuário sem permissão para esta operação!"));
        return std::nullopt;
    }
    return login.current_user;
}
