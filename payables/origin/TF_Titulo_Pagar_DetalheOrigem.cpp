// The title window's origin side wired into its group, header and pages.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "payables/origin/TF_Titulo_Pagar_Detalhe_Origem.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Edits.h"

void TF_Titulo_Pagar_Detalhe::ligaOrigem()
{
    origem::TF_Titulo_Pagar_Detalhe_Origem::Janela janela{
        RG_Origem, pgcTitulo, tabDocumento, tabNotaEntrada, tbs_Conversao, tabTitulosAdiantamento, lbCotacaoDia,
        edtEmpresa, edtFornecedor, edtContrato, dbdtDocumento,
        [this]() -> db::DataSet & { return titulo(); },
        [this] { return m_lista.visivel && m_lista.visivel(); },
        [this] { DefineLocalCobranca(); },
        [this] { reabrePrevisao(); }};
    paginaOrigem = new origem::TF_Titulo_Pagar_Detalhe_Origem(std::move(janela));
    // the values of a new title and the day's quote follow the value's and the currency's own exits
    edtValor->onExit = [this, anterior = edtValor->onExit](QObject *sender) {
        if (anterior)
            anterior(sender);
        runAction([this] { paginaOrigem->valoresNovoTitulo(); });
    };
    edtMoeda->onExit = [this, anterior = edtMoeda->onExit](QObject *sender) {
        if (anterior)
            anterior(sender);
        runAction([this] { paginaOrigem->moedaSaida(); });
    };
    // a loose title's items are restricted again once it has a cost line
    btnAdicionaCusto->onClick = [this, anterior = btnAdicionaCusto->onClick](QObject *sender) {
        if (anterior)
            anterior(sender);
        desabilita_origem_avulso();
    };
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    if (paginaOrigem)
        paginaOrigem->desabilita_origem_avulso();
}

// A pending or seen forecast being edited: what identifies it may be changed again.
void TF_Titulo_Pagar_Detalhe::reabrePrevisao()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtVencimentoOriginal, edtVencimento, edtValor, edtNumero, edtEspecie}) {
        w->setEnabled(true);
        widgets::setBaseColor(w, widgets::editableColor());
    }
    for (QWidget *w : std::initializer_list<QWidget *>{B_Especie, btnAdicionaCusto, btnModificaCusto, btnExcluiCusto})
        w->setEnabled(true);
    edmObservacao->setControlReadOnly(false);
    edmObservacaoPagEletronico->setControlReadOnly(false);
}
