/*
 * Runs the inherited login in a stay-on-top window, masked on show to a 200 by 19 strip, and ends
 * it with mrCancel when the pair is refused.
 */
#include "purchase_orders/logins/TF_LoginFaturamento.h"

#include <QRegion>

TF_LoginFaturamento::TF_LoginFaturamento(QWidget *owner) : TCF_Login(owner)
{
    setObjectName(QStringLiteral("F_LoginFaturamento"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    onShow = [this] {
        setMask(QRegion(200, 182, 200, 19));                // (200, 182) to (399, 200), below the design
        edtSenha->setFocus(Qt::OtherFocusReason);
    };
}

void TF_LoginFaturamento::recusado()
{
    setModalResult(ui::mrCancel);
    if (!isModalRun())
        closeForm();
}
