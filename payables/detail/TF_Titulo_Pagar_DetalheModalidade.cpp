// The title window's payment modality records: their rules and the window that edits them.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "payables/detail/TituloPagarCampos.h"
#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/widgets/Edits.h"

#include <QPointer>

// Creates the child window that edits the payment modality rows and ties it to this title through
// callbacks. Each callback reads the title at the moment it is called, so the window and the
// record rules follow whichever title is current without being wired again.
void TF_Titulo_Pagar_Detalhe::ligaModalidades()
{
    auto *janela = ui::Form::create(F_Titulo_Pagar_Detalhe_Modalidade, this, &DS_Titulo_Modalidade, [this] {
        return modalidade::TituloDaModalidade{valor("CODIGO_FORNECEDOR"), valor("CODIGO_FAVORECIDO"),
                                              [this](const char *campo) { return valor(campo); }};
    });
    // The record rules hold the window through a QPointer: once the window is destroyed they get a
    // null pointer instead of a dangling one.
    modalidade::ligaRegistros(
        Q_Titulo_Modalidade, [this] { return modalidade::TituloDoRegistro::doTitulo(titulo()); },
        [janela = QPointer(janela)]() -> const modalidade::JanelaModalidade * { return janela ? janela->janela() : nullptr; });
    janela->ligaAba(tabModalidade, grdModalidades,
                    {&m_lista.fonte, [this]() -> db::DataSet & { return titulo(); }, [this] { Gravar(titulo()); },
                     [this] { return titulos::Campos::ValorLiquidoLocal(titulo()) - historicoPagamento->ValorPagoSemModalidade(); }, [this] { Calcula_Valor_Liquido(); },
                     [this](bool livre) {
                         edtFavorecido->setEnabled(livre);
                         btnFavorecido->setEnabled(livre);
                     }});
}
