#pragma once
// The live-weight negotiation per lot (page "Peso Vivo" of the negotiation): the farm weight and
// the negotiated yield of each lot of the order, against the weight slaughtered. A changed farm
// weight is written at once and the lot's live-weight prices follow it; a lot released for
// billing keeps its negotiation.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Choices.h"

#include <QObject>

class TF_OrdemCompraDetalheNegociacaoLote : public QObject
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalheNegociacaoLote(QObject *dono, QWidget *pagina);

    void abre(const QVariant &idOrdem);
    void bNegociacaoPesoVivoLoteClick();

    db::Query *Q_LoteAbateNegociacao;
    db::DataSource *DS_LoteAbateNefociacao;
    db::UpdateSQL UPDSQL_LoteAbateNefociacao;
    widgets::BandedGrid *grdNegociacao;                     // cxGrid6DBBandedTableView1
    widgets::SpeedButton *bNegociacaoPesoVivoLote;

private:
    void antesDeGravar(db::DataSet &negociacao);
};
