#pragma once
// What has been paid on a payable title, read-only: every settlement, invoice payment, invoice
// payment awaiting approval and reversal in one statement, with the title's open value and the
// amount liquidated; the cancelled settlements; and the gross amount paid outside payment
// modalities. No window: the title window's history tab (TF_Titulo_Pagar_Detalhe_Historico) shows them.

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

// The currencies of a title's payments and what was liquidated in each.
struct Resumo
{
    bool configurado = false;                               // the configuration has its row
    int contaMoedaInternacional = 0;
    // the currencies of the first and of the second foreign payment, by bank movement
    QVariant moedaNacional, moedaInternacional1, moedaInternacional2;
    QVariant cifraNacional, cifraEstrangeira1, cifraInternacional1, cifraInternacional2;
    // payments by their currency, invoice payments by the title's index
    double liquidadoNacional = 0, liquidadoEstrangeiro1 = 0, liquidadoEstrangeiro2 = 0;

    static Resumo le(const QVariant &sequencial);
};

// The cancelled electronic payments of the title, latest first.
void abreCancelamentosPagFor(db::Query &cancelamentos, const QVariant &sequencial);

// The cancelled settlements of the title, latest first.
void abreCancelamentos(db::Query &cancelamentos, const QVariant &sequencial);

} // namespace historico
