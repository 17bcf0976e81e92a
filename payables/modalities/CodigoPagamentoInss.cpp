/*
 * Handles leaving and looking up the INSS payment code while the record is in edit state;
 * AplicaCodigoPagamento resolves a typed code, and an unknown one is reported in an error box.
 */
#include "payables/modalities/CodigoPagamentoInss.h"

#include "payables/modalities/Tributos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace modalidade {

void SaidaCodigoPagamento(db::DataSet &registro)
{
    if (!registro.isEditing())
        return;
    if (AplicaCodigoPagamento(registro) == CodigoPagamento::NaoEncontrado)
        ui::dialogs().showError(MensagemCodigoPagamento());
}

bool PesquisaCodigoPagamento(db::DataSet &registro, const PesquisaCodigo &pesquisa, QWidget *dono)
{
    if (!registro.isEditing() || !pesquisa)
        return false;
    const QVariant escolhido = pesquisa(dono);
    // Edit state is tested again because it may have ended while the look-up was open.
    if (db::isNull(escolhido) || !registro.isEditing())
        return false;
    registro.fieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->setValue(escolhido);
    return true;
}

} // namespace modalidade
