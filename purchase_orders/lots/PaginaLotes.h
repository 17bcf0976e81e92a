#pragma once
// What the price editing and the billing release work on of the "Lotes Abate" page: its lot
// prices, grids and buttons, handed over by the page that owns them.

#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/GridTable.h"

#include <QTabWidget>
#include <functional>

class TF_OrdemCompraDetalhe;

struct PaginaLotes
{
    TF_OrdemCompraDetalhe *janela = nullptr;
    db::Query *Q_LoteAbatePreco = nullptr, *Q_TotalLoteAbatePreco = nullptr;
    widgets::DBGrid *grdLotes = nullptr;
    widgets::BandedGrid *grdPrecosLote = nullptr;
    widgets::SpeedButton *btnPrecos = nullptr, *b_LiberaFaturamento = nullptr, *btnCancelaLote = nullptr, *btnRetornaLote = nullptr;
    QTabWidget *pgcPrecosLote = nullptr;
    QWidget *tabPesoVivo = nullptr;
    double *quantidade_inicial = nullptr;                   // the lot's weighed heads, the bound of the settlement heads
    std::function<void()> reabreTotais;                     // the lot's totals with the producer's bonuses
    std::function<void(bool)> habilitaValorComissao;        // the commission value follows the lot's release
    QWidget *DBE_Comissao = nullptr;                        // shown when the adviser is paid a fixed value
};
