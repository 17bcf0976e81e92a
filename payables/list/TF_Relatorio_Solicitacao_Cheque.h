#pragma once
// The cheque request of the titles selected in the payables list: one line per title with its
// payee, due date, value, late interest up to today and discount. The list replaces the query
// for the keys it gathered, opens it and prints the report.

#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QList>

class TF_Relatorio_Solicitacao_Cheque
{
public:
    TF_Relatorio_Solicitacao_Cheque();

    // The query text for these keys (every column of the title view, the late interest and the
    // discount as amounts).
    static QStringList sqlRelatorio(const QList<qint64> &chaves);

    db::Query Q_Relatorio;
    report::DataSetRowSource ppDBRelatorio;
    report::Report ppRelatorio;
};
