/*
 * Creates a TF_SEFAZ form under the given owner and returns its ConsultaCNPJ answer unchanged.
 */
#include "purchase_orders/order/ConsultaCnpj.h"

#include "integration/TF_SEFAZ.h"

int consultaCadastroPadrao(QWidget *owner, const QString &cnpj, const QString &uf, qint64 codigoEmpresa)
{
    auto *sefaz = ui::Form::create<TF_SEFAZ>(owner);
    return sefaz->ConsultaCNPJ(codigoEmpresa, cnpj, uf);
}
