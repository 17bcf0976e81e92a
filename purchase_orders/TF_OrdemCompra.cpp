/*
 * Sets up the bare window: its object name, its title and a starting size of 900 by 600.
 */
#include "purchase_orders/TF_OrdemCompra.h"

TF_OrdemCompra *F_OrdemCompra = nullptr;

TF_OrdemCompra::TF_OrdemCompra(QWidget *owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_OrdemCompra"));
    setWindowTitle(QStringLiteral("Ordens de Compra de Matéria Prima"));
    resize(900, 600);
}
