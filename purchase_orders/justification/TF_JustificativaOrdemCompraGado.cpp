/*
 * Asks for a mandatory justification in a modal dialog and hands it back to the caller; the exit
 * button of the base form serves as the save button, and the text is stored just before the form
 * closes.
 */
#include "purchase_orders/justification/TF_JustificativaOrdemCompraGado.h"

#include "platform/ui/Dialogs.h"

#include <QToolButton>
#include <QVBoxLayout>

TF_JustificativaOrdemCompraGado *F_JustificativaOrdemCompraGado = nullptr;

TF_JustificativaOrdemCompraGado::TF_JustificativaOrdemCompraGado(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_JustificativaOrdemCompraGado"));
    setWindowTitle(QStringLiteral("Justificativa Ordem de Compra Gado"));
    memJustificativa = new widgets::Memo(clientArea());
    memJustificativa->setObjectName(QStringLiteral("DBMemo1"));
    clientLayout()->addWidget(memJustificativa);
    B_Sair->setText(QStringLiteral("&Gravar"));
    onB_SairClick = [this] { B_GravarClick(); };
    resize(480, 260);
}

void TF_JustificativaOrdemCompraGado::B_GravarClick()
{
    const QString texto = memJustificativa->toPlainText().trimmed();
    // Blanks alone count as empty after the trim; the dialog then stays open and justificativa is
    // not touched.
    if (texto.isEmpty()) {
        ui::dialogs().showError(QStringLiteral("É necessário informar a Justificativa! "));
        memJustificativa->setFocus(Qt::OtherFocusReason);
        return;
    }
    justificativa = texto;
    closeForm();
}

std::optional<QString> TF_JustificativaOrdemCompraGado::pede(QWidget *owner)
{
    const auto janela = ui::createScoped(F_JustificativaOrdemCompraGado, owner);
    janela->showModal();
    // The result is copied out before janela leaves scope and destroys the form.
    return janela->justificativa;
}
