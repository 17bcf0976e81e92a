#pragma once
// The live-weight negotiation figures of an order, from the weight at origin, the negotiated
// yield (in %) and the order's carcass weighings. Weights in kg.

struct NegociacaoPesoVivo
{
    double rendimentoReal = 0;                              // in %
    double quebraPesoViagem = 0;                            // per head
    double quebraSobra = 0;                                 // per head

    // pesoAbate: the carcasses' weight, cabecas: how many were weighed (0: no weighing, all 0).
    static NegociacaoPesoVivo calcula(double pesoOrigem, double rendimentoNegociado, double pesoBalancao, double pesoAbate, int cabecas);
};
