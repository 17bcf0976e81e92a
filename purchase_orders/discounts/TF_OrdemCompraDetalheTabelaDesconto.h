#pragma once
// The "Tabela de Descontos" page of the order detail window: the order's discount rows, the
// include button that copies missing company rows (TF_OrdemCompraDetalheInsereTabelaDesconto)
// and the change button that edits a row's percentage (TF_TabelaDescontoDetalhe). The rows
// themselves live in OrdemCompraTabelaDesconto.

#include "platform/widgets/Choices.h"
#include "platform/widgets/GridTable.h"

#include <QObject>

class TF_OrdemCompraDetalhe;
class OrdemCompraTabelaDesconto;

class TF_OrdemCompraDetalheTabelaDesconto : public QObject
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalheTabelaDesconto(TF_OrdemCompraDetalhe *janela, QWidget *pagina);

    OrdemCompraTabelaDesconto *Tabela;
    widgets::DBGrid *tbvTabelaDesconto;
    widgets::SpeedButton *btnIncluirTabelaDesconto, *btnAlterarTabelaDesconto;

    // Reopens the order's rows and sets the buttons by the order's situation, the user's right
    // and the focused lot's billing release; called when the window shows the page.
    void abre();
    void reabre();                                          // the rows only (after an item save)
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();

private:
    QVariant daOrdem(const char *campo) const;
    // What saving a row changes in the lots: their totals and, with the daily budget, the
    // order's daily balance.
    void aposGravar();

    TF_OrdemCompraDetalhe *m_janela;
};
