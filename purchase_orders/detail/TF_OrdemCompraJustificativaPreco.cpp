/*
 * Builds a small window whose memo takes the spare height, with a row of two buttons pushed to the
 * right below it. The text is left in memJustificativa for whoever opened the window.
 */
#include "purchase_orders/detail/TF_OrdemCompraJustificativaPreco.h"

#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_OrdemCompraJustificativaPreco::TF_OrdemCompraJustificativaPreco(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompraJustificativaPreco"));
    setWindowTitle(QStringLiteral("Justifique Negociação Acima da Tabela de Preços"));
    auto *layout = new QVBoxLayout(this);
    memJustificativa = new widgets::Memo(this);
    memJustificativa->setObjectName(QStringLiteral("MemoJustificativa"));
    layout->addWidget(memJustificativa, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    B_Confirmar = new widgets::SpeedButton(QStringLiteral("&Confirmar"), this);
    B_Cancelar = new widgets::SpeedButton(QStringLiteral("C&ancelar"), this);
    for (widgets::SpeedButton *b : {B_Confirmar, B_Cancelar}) {
        buttons->addWidget(b);
        // Both buttons yield mrOk, so the modal result cannot tell a caller which one was pressed.
        b->onClick = [this](QObject *) { setModalResult(ui::mrOk); };
    }
    layout->addLayout(buttons);
    resize(480, 260);
}
