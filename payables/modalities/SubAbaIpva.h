#pragma once
// The vehicle-tax sub-tab ("IPVA") of a paying bank's tab: the contributor, the vehicle and the
// installment, built into the page the bank's launch forms give it. Real's installment panel
// stays hidden for DPVAT.

#include <QObject>
#include <QString>

class QWidget;

namespace db {
class DataSource;
}

namespace widgets {
class DBRadioGroup;
}

namespace modalidade {

class SubAbaIpva : public QObject
{
public:
    SubAbaIpva(QWidget *pagina, int banco, const QString &leiautePagfor, db::DataSource *registros);

    int banco() const { return m_banco; }
    const QString &leiaute() const { return m_leiaute; }
    void apresenta(const QString &codigo);

    widgets::DBRadioGroup *parcela;            // NUMERO_PARCELA_NOTIFICACAO
    QWidget *pnlParcela;

private:
    int m_banco;
    QString m_leiaute;
};

} // namespace modalidade
