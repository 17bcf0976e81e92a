#include "purchase_orders/schedule/TF_OrdemCompraAlteraEscalaAbate.h"

#include "platform/widgets/ToolBarButton.h"

TCF_AlteraEscalaAbate::TCF_AlteraEscalaAbate(QWidget *owner) : TF_EntryGrid5(owner)
{
    // lots are only moved, added and deleted here; a hidden button keeps its state
    for (widgets::SpeedButton *b : {B_Altera, B_Print}) {
        b->hide();
        widgets::setToolBarButtonVisible(tlbBotoes, b, false);
    }
    actImprime->setVisible(false);
}
