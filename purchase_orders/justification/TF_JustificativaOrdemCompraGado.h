#pragma once
// Asks why an order is being cancelled. The text is required: "&Gravar" keeps the window open
// until something is written, and leaving it any other way gives no justification, so the
// caller does not cancel.

#include "forms/dialogs/TF_Single_Form5.h"
#include "platform/widgets/Edits.h"

#include <optional>

class TF_JustificativaOrdemCompraGado : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_JustificativaOrdemCompraGado(QWidget *owner = nullptr);

    widgets::Memo *memJustificativa;
    std::optional<QString> justificativa;                   // set by "&Gravar"

    void B_GravarClick();

    // Shows the dialog modally; the text written, or nothing when it was left without one.
    static std::optional<QString> pede(QWidget *owner);
};

extern TF_JustificativaOrdemCompraGado *F_JustificativaOrdemCompraGado;
