#pragma once
// The "Monitoramento" page of the order detail window: every monitoring request sent for the
// order's rural properties and the answer it got, one row of kelmo_pec.ordem_compra_monitoramento
// each. Rows of a property kept without an order are shown with every order of that property.
// A concluded answer carries its monitoring number into the order, which is then saved. The
// detail window builds it into its page and lends the order row, its save and the priority
// dialog of a new request through Contexto.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/GridTable.h"

#include <QObject>
#include <functional>

class QAbstractButton;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;

class TF_OrdemCompraDetalheMonitoramento : public QObject
{
    Q_OBJECT
public:
    struct Contexto
    {
        std::function<db::DataSet *()> ordem;               // the calendar's row being edited
        std::function<void()> gravaOrdem;                   // saves the order (commits) and puts it back in edit
        TF_OrdemCompraDetalhePrioridadeMonitoramento *prioridade = nullptr;
    };

    // The control a request was started from.
    enum class Origem { Principal, Recebimento, Nova };

    // Builds the page's grids and buttons into pagina.
    TF_OrdemCompraDetalheMonitoramento(Contexto contexto, QWidget *pagina, QObject *parent = nullptr);

    // btnIntegracaoNicePlanetClick: requests a monitoring for a property, or consults the pending
    // request of that property instead.
    void btnIntegracaoNicePlanetClick(Origem origem);
    // btnAtualizaSolicitacaoClick: consults the focused request again.
    void btnAtualizaSolicitacaoClick();
    void AtualizaBotoesMonitoramento();
    void abre();                                            // the order's rows over its properties

    db::Query *Q_OrdemCompraMonitoramento, *Q_Monitoramento;
    db::DataSource *DS_OrdemCompraMonitoramento, *dsMonitoramento;
    db::UpdateSQL UpdateSQLOrdemCompraMonitoramento;
    widgets::DBGrid *grdSolicitacao = nullptr, *grdMonitoramento = nullptr;
    QAbstractButton *btnIntegracaoNicePlanet = nullptr, *btnSolicitacaoReceb = nullptr, *bNovaSolicitacao = nullptr,
        *btnAtualizaSolicitacao = nullptr;

private:
    void criaDados();
    void criaPagina(QWidget *pagina);
    void reabre();
    void consultaPendente(const QString &propriedade);
    void novaSolicitacao(Origem origem);
    QString numeroCar(const QString &propriedade) const;
    QString unidadeOrigem() const;
    QVariant daOrdem(const char *campo) const;
    QString ordemId() const;
    void ordemEmEdicao();

    Contexto m_ctx;
};
