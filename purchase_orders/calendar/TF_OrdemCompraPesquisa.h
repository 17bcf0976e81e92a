#pragma once
// The search dialog of the order list. The calendar creates it with itself and frees it with
// itself; no control of the calendar opens it (the list's search button stays hidden).

#include "platform/ui/Form.h"

class TF_OrdemCompraPesquisa : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraPesquisa(QWidget *owner = nullptr) : ui::Form(owner)
    {
        setObjectName(QStringLiteral("F_OrdemCompraPesquisa"));
        setWindowTitle(QStringLiteral("Pesquisa de Ordens de Compra"));
    }
};
