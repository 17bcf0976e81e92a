#pragma once
// The approval login: asked before an order is approved and before other protected actions. A
// wrong pair keeps the window open for another try.

#include "purchase_orders/logins/TCF_Login.h"

#include <optional>

class TF_LoginOrdemCompra : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget *owner = nullptr);

protected:
    void recusado() override;
};

// Whether a database user may approve the company's orders: the company's approval switch is on
// and the user has a row in the approval rights, matched by the whole name. The confirmation
// logins ask it for the user who typed the password.
bool PermissaoAprovacao(const QVariant &codigoEmpresa, const QString &usuario);

// Asks the approval login and the approval right of the user who typed the password, with the
// warnings of a refusal; that user when both passed, nothing otherwise.
std::optional<QString> ConfirmaAprovacao(QWidget *owner, const QVariant &codigoEmpresa);
