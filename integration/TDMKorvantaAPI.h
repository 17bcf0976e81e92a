#pragma once
// The log data module of the monitoring client: one row of kelmo_mat.integracao_log per call,
// through the ERP's own package, on the connection the client was given. The block commits
// nothing, so the row belongs to whatever transaction the caller has open.

#include "platform/db/Query.h"

#include <QString>

struct TResultado;

class TDMKorvantaAPI
{
public:
    explicit TDMKorvantaAPI(const QString &alias);

    void inserirLog(qint64 idRecurso, const QString &identificador, const QString &chave, const TResultado &dados);

    db::Query Q_InsereLog;
};
