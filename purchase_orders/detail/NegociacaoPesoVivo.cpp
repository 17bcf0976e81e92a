/*
 * Compares origin, scale and carcass weights into a yield and per-head losses.
 */
#include "purchase_orders/detail/NegociacaoPesoVivo.h"

#include <cmath>

namespace {

double arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

NegociacaoPesoVivo NegociacaoPesoVivo::calcula(double pesoOrigem, double rendimentoNegociado, double pesoBalancao, double pesoAbate,
                                               int cabecas)
{
    NegociacaoPesoVivo n;
    if (cabecas <= 0)
        return n;
    n.rendimentoReal = pesoOrigem == 0 ? 0 : pesoAbate / pesoOrigem * 100.0;
    n.quebraPesoViagem = arredonda2((pesoOrigem - pesoBalancao) / cabecas);
    // 10000 kg at 50% with 4900 kg of carcasses from 20 head gives (5000 - 4900) / 20 = 5 kg;
    // heavier carcasses turn it negative.
    n.quebraSobra = arredonda2((pesoOrigem * arredonda2(rendimentoNegociado / 100.0) - pesoAbate) / cabecas);
    return n;
}
