#pragma once
// "ABT050 - Relatório de Saldo Disponível por Vencimento": for one company and a period, the daily
// cattle-purchase budget as one line per day (synthetic) or per day with the order instalments
// and open titles due on it (analytic), previewed or printed. Opened by
// Ex_F_RSaldoDisponivelVencimento.

#include "balance_report/report/SaldoDisponivelReports.h"
#include "forms/reports/TF_Print_Form5.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace db {
class DataSource;
class Query;
}
namespace widgets {
class ExDateEdit;
}

class TF_RSaldoDisponivelVencimento : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RSaldoDisponivelVencimento(QWidget *owner = nullptr);
    ~TF_RSaldoDisponivelVencimento() override;

    QLabel *lblEmpresa;                                     // "Empresa"
    QComboBox *cbxEmpresa;                                  // the companies of Q_empresa, "Código" as item data
    QLabel *lblPeriodo;                                     // "Período"
    widgets::ExDateEdit *edtDataInicial;
    widgets::ExDateEdit *edtDataFinal;
    QGroupBox *grpOpcoes;                                   // "Opções"
    QRadioButton *rbSintetico;
    QRadioButton *rbAnalitico;

    db::Query *Q_empresa;
    db::DataSource *Ds_Empresa;
    db::Query *Q_Sintetico;
    db::Query *Q_TotalGeral;
    db::Query *Q_Analitico;

    report::Report &Relatorio() { return m_reports->Relatorio; }
    report::Report &RelatorioAnalitico() { return m_reports->RelatorioAnalitico; }

    void FormShow();
    void B_VisualizaClick(QObject *Sender);                 // both "Visualiza" and "Imprime"
    void RelatorioBeforePrint();
    void RelatorioAnaliticoBeforePrint();

private:
    void buildControls();
    void fillCompanies();
    void produce(report::Report &report, db::Query &lines, QObject *sender);
    balance_report::HeaderTexts headerTexts() const;

    std::unique_ptr<balance_report::SaldoDisponivelReports> m_reports;
};

extern TF_RSaldoDisponivelVencimento *F_RSaldoDisponivelVencimento;
