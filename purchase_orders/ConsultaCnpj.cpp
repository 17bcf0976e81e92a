#include "purchase_orders/ConsultaCnpj.h"

#if __has_include("integration/TF_SEFAZ.h")
#include "integration/TF_SEFAZ.h"

int consultaCadastroPadrao(QWidget *owner, const QString &cnpj, const QString &uf, qint64 codigoEmpresa)
{
    auto *sefaz = ui::Form::create<TF_SEFAZ>(owner);
    return sefaz->ConsultaCNPJ(codigoEmpresa, cnpj, uf);
}
#else
// Without the registry client there is no answer to give.
int consultaCadastroPadrao(QWidget *, const QString &, const QString &, qint64)
{
    return -1;
}
#endif
