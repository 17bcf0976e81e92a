#pragma once
// The rules of an order's slaughter lots that need no window.

#include <QVariant>

class LoteAbateRegras
{
public:
    // Whether a new slaughter lot may be entered for the order; shows why not. Called by the
    // slaughter-schedule change window before it adds a lot for the order.
    static bool LancarLoteAbatePreco(const QVariant &idOrdemCompra);
};
