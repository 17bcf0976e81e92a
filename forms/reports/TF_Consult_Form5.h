#pragma once
// Base of the read-only consult windows: locate, details, print and chart buttons after the
// exit button, and the title-click sort of a grid over a query.

#include "forms/dialogs/TF_Single_Form5.h"

namespace widgets {
class GridTable;
struct GridColumn;
}

class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *owner = nullptr);

    QToolButton *B_Localiza = nullptr;
    QToolButton *b_detalhe = nullptr;
    QToolButton *b_imprime = nullptr;
    QToolButton *b_grafico = nullptr;                      // hidden
    std::function<void()> onB_LocalizaClick;               // B_LocalizaClick by design

    // Leaves the focused editor so its exit handler runs; descendants call it first, then query.
    void B_LocalizaClick();
    // Sorts the query behind the grid by the clicked column.
    void CliqueTitulo(widgets::GridTable *grid, const widgets::GridColumn &Column);
    void B_ConfiguraClick();                               // the printer dialog
};
