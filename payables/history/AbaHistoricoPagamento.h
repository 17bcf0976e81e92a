#pragma once
// The title window's payment history tab: the history grid (reversals in red) with its legend,
// the amount liquidated and the open value; and the tab of cancelled settlements. Built into the
// two pages the title window hands over; read-only, reopened on every showing of the title.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QVariant>
#include <functional>

class QLabel;
class QWidget;

namespace widgets {
class DBGrid;
}

namespace historico {

class AbaHistoricoPagamento : public QObject
{
    Q_OBJECT
public:
    // `chave` reads the title's SEQUENCIAL_TITULO_PAGAR; `atualizado` its updated value, shown
    // as open when the history has no row.
    AbaHistoricoPagamento(QWidget *pagina, QWidget *paginaCancelamentos, std::function<QVariant()> chave,
                          std::function<QVariant()> atualizado);

    db::Query Q_Baixa, Q_HistoricoCancelamento;
    db::DataSource DSQ_Baixa, DS_HistoricoCancelamento;
    widgets::DBGrid *DBGrid1, *grdCancelamentoBaixa;
    QLabel *lbLiquidado, *lbEmAberto;

    // Reads the history and the cancelled settlements of the title again.
    void abre();
    // What was paid outside payment modalities; the history is read again afterwards.
    double ValorPagoSemModalidade();

private:
    void mostraResumo();
    std::function<QVariant()> m_chave, m_atualizado;
};

} // namespace historico
