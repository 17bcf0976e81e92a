#pragma once
// The advance slip "Adiantamento Ordem Compra Matéria-Prima": the advance as its editor shows it
// (order, parties, payment, account, paying company and the payee's bank account) on one page,
// with the system's footer. The editor hands over the texts of its controls.

#include "platform/report/Report.h"

#include <QString>

struct FichaAdiantamento
{
    QString ordem, assessor, pecuarista, propriedade, dataPagamento, tipo, valor, especie, conta, local;
    QString favorecido, banco, agencia, digitoAgencia, contaCorrente, digitoConta, tipoConta, documento;
};

class TF_RAdiantamentoOrdemCompra
{
public:
    explicit TF_RAdiantamentoOrdemCompra(const FichaAdiantamento &ficha);

    report::Report relatorio;

    // The digits of `texto` placed in an edit mask such as "99.999.999/9999-99" ("9" or "0" take
    // a digit, anything else is printed as it stands); without a mask the text as it stands.
    static QString mascara(const QString &texto, const QString &mascara);
};
