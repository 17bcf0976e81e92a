// The modality window's Bradesco own-layout and HSBC tabs: built into their bank pages, with what
// those pages held of the slip entry moved onto their slip sub-tabs, and presented again whenever
// the bank page changes.
#include "payables/modalities/AbasBradescoHsbc.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QTabWidget>

void TF_Titulo_Pagar_Detalhe_Modalidade::criaAbasBradescoHsbc()
{
    abasBradescoHsbc = new modalidade::AbasBradescoHsbc(aba("TabBradesco"), aba("TabHSBC"), m_registros, edtValor);
    abasBradescoHsbc->pesquisaCodigo = &PesquisaCodigoPagamentoInss;
    abasBradescoHsbc->levaBoletoParaSubAba(false);
    abasBradescoHsbc->levaBoletoParaSubAba(true);
    connect(pgcBancos, &QTabWidget::currentChanged, this, [this] {
        runAction([this] { abasBradescoHsbc->AjustaFormaLancamento(); });
    });
}
