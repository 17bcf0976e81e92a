/*
 * Builds the page of an order's discount rows and runs its two buttons. abre loads the rows and
 * settles whether the buttons can be used; a click checks that state again before it opens its
 * dialog. After either dialog the rows are read again, and a row committed by the editor also
 * makes the lots page recalculate. Order values come from the window's context at the moment they
 * are needed, so nothing of the order is cached here.
 */
#include "purchase_orders/discounts/TF_OrdemCompraDetalheTabelaDesconto.h"

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/discounts/OrdemCompraTabelaDesconto.h"
#include "purchase_orders/discounts/TF_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "purchase_orders/discounts/TF_TabelaDescontoDetalhe.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/order/Comandos.h"

#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_OrdemCompraDetalheTabelaDesconto::TF_OrdemCompraDetalheTabelaDesconto(TF_OrdemCompraDetalhe *janela, QWidget *pagina)
    : QObject(janela), m_janela(janela)
{
    Tabela = new OrdemCompraTabelaDesconto(this);
    tbvTabelaDesconto = new widgets::DBGrid(pagina);
    tbvTabelaDesconto->setObjectName(QStringLiteral("tbvTabelaDesconto"));
    tbvTabelaDesconto->setDataSource(Tabela->DS_TabelaDesconto);
    tbvTabelaDesconto->setGridReadOnly(true);
    auto *layout = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    // Buttons join the row in the order of the calls. Captions and hints go through UTF-8 because
    // they may hold accents, while object names stay plain ASCII.
    auto botao = [&](const char *nome, const char *caption, const char *hint) {
        auto *b = new widgets::SpeedButton(QString::fromUtf8(caption), pagina);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(hint));
        botoes->addWidget(b);
        return b;
    };
    btnIncluirTabelaDesconto = botao("btnIncluirTabelaDesconto", "Incluir", "Incluir Itens Tabela Desconto");
    btnAlterarTabelaDesconto = botao("btnAlterarTabelaDesconto", "Alterar", "Altera Itens Tabela Desconto");
    botoes->addStretch();
    layout->addLayout(botoes);
    layout->addWidget(tbvTabelaDesconto, 1);
    btnIncluirTabelaDesconto->onClick = [this](QObject *) { ui::guarded([this] { btnIncluirTabelaDescontoClick(); }); };
    btnAlterarTabelaDesconto->onClick = [this](QObject *) { ui::guarded([this] { btnAlterarTabelaDescontoClick(); }); };
    tbvTabelaDesconto->onDblClick = [this](QObject *) {
        // The double click goes through the button, so it opens the editor only when the button
        // itself could.
        if (btnAlterarTabelaDesconto->isEnabled())
            btnAlterarTabelaDesconto->click();
    };
}

QVariant TF_OrdemCompraDetalheTabelaDesconto::daOrdem(const char *campo) const
{
    // Field names such as "Situação" carry accents, so the name is decoded as UTF-8 to match the
    // column.
    return m_janela->contexto().ordem->fieldByName(QString::fromUtf8(campo))->value();
}

void TF_OrdemCompraDetalheTabelaDesconto::reabre()
{
    Tabela->abre(daOrdem("Número Ordem Compra"));
}

void TF_OrdemCompraDetalheTabelaDesconto::abre()
{
    reabre();
    // Any release date on the focused lot counts as released. One answer serves both buttons.
    const bool loteLiberado = !db::isNull(comandos::campo(m_janela->Q_LoteAbate, "DATA_LIBERACAO_FAT"));
    const bool habilita = OrdemCompraTabelaDesconto::botoesHabilitados(
        daOrdem("Situação").toString(), daOrdem("ID_MODIFICA_OC"), OrdemCompraTabelaDesconto::direitoAlterar(), loteLiberado);
    btnIncluirTabelaDesconto->setEnabled(habilita);
    btnAlterarTabelaDesconto->setEnabled(habilita);
}

void TF_OrdemCompraDetalheTabelaDesconto::btnIncluirTabelaDescontoClick()
{
    if (!btnIncluirTabelaDesconto->isEnabled())
        return;
    {
        // The inner block ends the dialog's scope before the rows are reopened, which happens
        // whatever showModal returns.
        const auto janela = ui::createScoped(F_OrdemCompraDetalheInsereTabelaDesconto, m_janela, daOrdem("Número Ordem Compra"),
                                             daOrdem("Empresa"));
        janela->showModal();
    }
    reabre();
}

void TF_OrdemCompraDetalheTabelaDesconto::btnAlterarTabelaDescontoClick()
{
    if (!btnAlterarTabelaDesconto->isEnabled() || !Tabela->Q_TabelaDesconto->isActive() || Tabela->Q_TabelaDesconto->isEmpty())
        return;
    // Written by reference from OnCommit, so it is declared outside the editor's block. A close
    // without a commit leaves it false and the lots are not touched.
    bool gravou = false;
    {
        const auto editor = ui::createScoped(F_TabelaDescontoDetalhe, m_janela, Tabela->DS_TabelaDesconto);
        // Hiding B_Novo keeps the editor on the chosen row, with no way to start another one from
        // here.
        editor->Grava1->setVisible(false);
        editor->B_Novo->setVisible(false);
        editor->OnCommit = [&gravou](bool) { gravou = true; };
        editor->AlteraRegistro(Tabela->Q_TabelaDesconto);
    }
    reabre();
    if (gravou)
        aposGravar();
}

// After the editor's own commit, never inside it: the budget block commits on the server.
void TF_OrdemCompraDetalheTabelaDesconto::aposGravar()
{
    m_janela->lotes->onLotesFocusedRecordChanged();
    m_janela->lotes->reprocessaAlcada();
}
