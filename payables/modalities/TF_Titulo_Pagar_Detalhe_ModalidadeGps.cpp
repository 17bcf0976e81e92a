// The modality window's look-up of Unibanco's GPS payment codes, lent to its tax sub-tab.
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "forms/lookup/TF_PesquisaGlobal.h"
#include "payables/modalities/CodigosGps.h"

QVariant TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoGps(QWidget *dono, int coluna)
{
    const auto janela = ui::createScoped(F_PesquisaGlobal, dono);
    janela->Query.setSql(modalidade::sqlCodigosGps());
    janela->ResultField = coluna;
    janela->WordSearch = false;
    return janela->Open();
}
