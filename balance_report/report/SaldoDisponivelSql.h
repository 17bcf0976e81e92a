#pragma once
// Statements of the balance-by-due-date report, by the query of the window that runs them. Each
// one but the company list takes :codigo_empresa, :data_inicial and :data_final (dates, both ends
// included).

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {
class Query;
}

namespace balance_report {

QString empresaSql();       // Q_empresa: "Código", "Descrição" of the companies the user may see
QString sinteticoSql();     // Q_Sintetico: one row per day of the daily purchase budget
QString totalGeralSql();    // Q_TotalGeral: the sums of the period
QString analiticoSql();     // Q_Analitico: per day, the order instalments and open titles due on it

// Closes the query, binds the company and the period and opens it again.
void openForPeriod(db::Query &query, const QVariant &company, const QDate &from, const QDate &to);

} // namespace balance_report
