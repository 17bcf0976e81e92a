#pragma once
// What has been paid on a payable title, read-only: every settlement, invoice payment, invoice
// payment awaiting approval and reversal in one statement, with the title's open value and the
// amount liquidated; the cancelled settlements; and the gross amount paid outside payment
// modalities. No window: the title window's history tab (AbaHistoricoPagamento) shows them.

#include "platform/db/Query.h"

#include <QString>
#include <QVariant>

namespace historico {

// The history's statement; the payments part carries the marker "/*FILTRO*/" where an extra
// condition goes.
QString sqlBaixa();
extern const char marcadorFiltro[];

// Opens `baixa` on the history of the title `sequencial` at the server's day; `filtro` replaces
// the marker when given.
void abreBaixa(db::Query &baixa, const QVariant &sequencial, const QString &filtro = QString());

// The gross amount paid on the title by payments without a modality record, reversals taken
// off; reopens `baixa` with that filter.
double ValorPagoSemModalidade(db::Query &baixa, const QVariant &sequencial);

// The cancelled settlements of the title, latest first.
void abreCancelamentos(db::Query &cancelamentos, const QVariant &sequencial);

} // namespace historico
