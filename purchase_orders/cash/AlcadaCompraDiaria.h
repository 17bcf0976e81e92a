#pragma once
// The daily purchase budget of a company without a window: its business days, the cash it has
// on each of the next seven of them, and whether it is in use at all.

#include "platform/db/Query.h"

#include <QDate>
#include <QList>

namespace alcada {

constexpr int diasConsulta = 7;                             // business days the cash window shows

// ATIVA_ALCADA_COMPRA of the company parameters (KELMO_PEC.PARAMETROS) given; the budget's
// locks and buttons (order items and payment forms, the lots' billing cancel and return) follow it.
bool ativa(const db::DataSet *parametros);
// The lots' billing cancel and return buttons under the budget: hidden without it; with it both
// are enabled for a lot with no head and no prices, cancel shown for a lot "A", return for "C".
struct BotoesLote
{
    bool cancelaVisivel = false, retornaVisivel = false, habilitados = false;
};
BotoesLote botoesLote(bool ativa, double quantidadeLote, bool temPrecos, const QString &situacaoLote);

// The first business day of the company on or after the date (weekends and the company's holidays
// are not).
QDate diaUtil(const QVariant &empresa, const QDate &data);
// `quantos` business days from the date on.
QList<QDate> diasUteis(const QVariant &empresa, const QDate &inicio, int quantos = diasConsulta);
// The statement of the budget on the given days: one row per day (zeros without a budget row),
// data, caixa_previsto, valor_comprado, valor_faturado, caixa_disponivel, valor_total; parameters
// codigo_empresa and D1..Dn.
QString sqlDias(int quantos = diasConsulta);
void vinculaDias(db::Query &q, const QVariant &empresa, const QList<QDate> &dias);

} // namespace alcada
