// The calendar's forecast and reprogramming buttons: each opens its window on the selected order
// and lists the calendar again afterwards, whatever happened inside.

#include "purchase_orders/calendar/TF_OrdemCompra.h"

#include "purchase_orders/forecast/TF_OrdemCompraFecharPrevisaoEscala.h"
#include "purchase_orders/forecast/TF_OrdemCompraReprogramar.h"

#include <QToolButton>
#include <memory>

namespace {

// Shared modal run for both buttons. The window is destroyed before B_LocalizaClick lists the
// calendar again, so the new list is read with the window already gone.
template <typename Window>
void mostra(TF_OrdemCompra *calendario, std::unique_ptr<Window> janela)
{
    try {
        janela->runCreate();
        janela->showModal();
    } catch (...) {
        // The same two steps as on the normal path, then the exception goes on to the caller.
        janela.reset();
        calendario->B_LocalizaClick();
        throw;
    }
    janela.reset();
    calendario->B_LocalizaClick();
}

} // namespace

void TF_OrdemCompra::btnFecharPrevisaoClick()
{
    auto janela = std::make_unique<TF_OrdemCompraFecharPrevisaoEscala>(this);
    // The window's fields are filled before mostra calls runCreate, so they are already set when
    // it runs.
    janela->vDataAbate = MainTable.fieldByName(QStringLiteral("Data Abate"))->asDateTime().date();
    janela->vIdLinhaProducao = MainTable.fieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->asInteger();
    janela->btnFechar->setText(btnFecharPrevisao->text());
    janela->btnFechar->setToolTip(btnFecharPrevisao->toolTip());
    mostra(this, std::move(janela));
}

void TF_OrdemCompra::btnReprogramarClick()
{
    // Read at the click, before the later listing can move the current row.
    const qint64 id = MainTable.fieldByName(QStringLiteral("Número Ordem Compra"))->asInteger();
    mostra(this, std::make_unique<TF_OrdemCompraReprogramar>(this, id));
}
