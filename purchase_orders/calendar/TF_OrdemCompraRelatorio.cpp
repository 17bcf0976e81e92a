// The calendar's print and send buttons and the PDF steps of closing an order.

#include "purchase_orders/calendar/TF_OrdemCompra.h"

#include "forms/reports/TF_Preview.h"
#include "purchase_orders/logins/TF_AutenticaSenha.h"
#include "purchase_orders/report/OrdemCompraEmail.h"
#include "purchase_orders/report/OrdemCompraRelatorio.h"

#include <QScopeGuard>

namespace {

const QString kNumero = QStringLiteral("Número Ordem Compra");

} // namespace

OrdemCompraRelatorio &TF_OrdemCompra::relatorio()
{
    if (!m_relatorio)
        m_relatorio = std::make_shared<OrdemCompraRelatorio>();
    return *m_relatorio;
}

void TF_OrdemCompra::B_PrintClick()
{
    OrdemCompraRelatorio &r = relatorio();
    const auto fecha = qScopeGuard([&r] { r.fecha(); });
    r.abre(MainTable.fieldByName(kNumero)->asInteger());
    TF_Preview::run(this, r.ppReportOrdem);
}

void TF_OrdemCompra::b_enviarClick()
{
    OrdemCompraEmail(relatorio(), std::bind_front(&TF_AutenticaSenha::pede, this)).enviar(MainTable.fieldByName(kNumero)->asInteger());
}

// called when the calendar's close button closes an order
void TF_OrdemCompra::gerarAnexoParaAprovacao()
{
    relatorio().gerarAnexoParaAprovacao(MainTable.fieldByName(kNumero)->asInteger());
}

void TF_OrdemCompra::gravaPDFOrdemCompra(qint64 idOrdemCompra)
{
    relatorio().gravaPDFOrdemCompra(idOrdemCompra);
}
