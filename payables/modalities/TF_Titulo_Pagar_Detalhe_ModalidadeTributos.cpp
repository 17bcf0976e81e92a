// The modality window's tax look-ups: the INSS payment codes of KELMO_RH.PARAMETRO_PAGAMENTO_INSS
// that the tax sub-tabs and the HSBC federal-tax form search.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInss(QWidget *dono)
{
    const auto janela = ui::createScoped(F_PesquisaGlobal, dono);
    janela->Query.setSql(QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", SUBSTR(descricao, 1, 250) \"Descrição\"\n"
                                        "  FROM kelmo_rh.parametro_pagamento_inss\n"
                                        " WHERE descricao LIKE :WordSearch\n"
                                        " ORDER BY codigo"));
    janela->ResultField = 1;
    janela->WordSearch = true;
    return janela->Open();
}
