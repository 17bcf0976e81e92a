// The detail window's "Adiantamentos" page: the grid, totals and buttons over the order's
// advances, whose rules live in OrdemCompraAdiantamento. The advance editor window is not part
// of this library yet: include, alter and delete run through editorAdiantamento when a caller
// set it, and do nothing otherwise.

#include "purchase_orders/advances/OrdemCompraAdiantamento.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void TF_OrdemCompraDetalhe::ligaAdiantamento()
{
    OrdemCompraAdiantamento::Contexto ctx;
    ctx.ordem = m_contexto.ordem;
    ctx.aprovacaoOrdemCompra = [this] {
        return Q_Parametros->isActive() && !Q_Parametros->isEmpty()
                   ? int(Q_Parametros->fieldByName(QStringLiteral("APROVACAO_ORDEM_COMPRA"))->asInteger())
                   : 0;
    };
    ctx.verificaSituacao = [this] { return m_contexto.regras->VerificaSituacao(false); };
    ctx.gravaOrdem = [this] {
        Grava();
        MainTable->edit();
    };
    Adiantamento = new OrdemCompraAdiantamento(std::move(ctx), this);

    auto *layout = new QVBoxLayout(TabSheet5);
    auto *botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char *nome, const char *texto, const char *dica) {
        auto *b = new widgets::SpeedButton(QString::fromUtf8(texto), TabSheet5);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(dica));
        botoes->addWidget(b);
        return b;
    };
    SpeedButton18 = botao("SpeedButton18", "+", "Inclui Adiantamento na Ordem de Compra");
    SpeedButton19 = botao("SpeedButton19", "...", "Altera Adiantamento da Ordem de Compra");
    SpeedButton20 = botao("SpeedButton20", "-", "Exclui Adiantamento da Ordem de Compra");
    SpeedButton7 = botao("SpeedButton7", "$", "Gera Título");
    SpeedButton8 = botao("SpeedButton8", "Recibo", "Imprimir Recibo");
    botoes->addStretch(1);
    layout->addLayout(botoes);

    DBGrid15 = new widgets::DBGrid(TabSheet5);
    DBGrid15->setObjectName(QStringLiteral("DBGrid15"));
    DBGrid15->setDataSource(Adiantamento->DS_Adiantamento);
    DBGrid15->setGridReadOnly(true);
    DBGrid15->allowInsert = false;
    DBGrid15->allowDelete = false;
    auto coluna = [](const char *campo, const char *titulo) {
        widgets::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.readOnly = true;
        return c;
    };
    DBGrid15->setColumns({
        coluna("Data Pagamento", "Data"),
        coluna("Tipo", "Tipo"),
        coluna("Favorecido", "Favorecido"),
        coluna("Banco", "Banco"),
        coluna("Agência", "Agência"),
        coluna("Conta Corrente", "Conta Corrente"),
        coluna("Valor", "Valor"),
        coluna("Deduzir", "Deduzir"),
        coluna("SEQUENCIAL_TITULO_PAGAR", "Chave"),
    });
    layout->addWidget(DBGrid15, 1);

    auto *totais = new QFormLayout;
    auto total = [this, totais](const char *nome, const char *campo, const char *titulo) {
        auto *e = new widgets::DBEdit(TabSheet5);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(Adiantamento->DS_Total_Adiantamento);
        e->setDataField(QString::fromUtf8(campo));
        e->setReadOnly(true);
        totais->addRow(QString::fromUtf8(titulo), e);
        return e;
    };
    DBTextTotalAdiantamento = total("DBTextTotalAdiantamento", "Valor Total", "Valor Total");
    DBTextDeducaoAdiantamento = total("DBTextDeducaoAdiantamento", "TOTAL SIM", "Dedução no Acerto");
    layout->addLayout(totais);

    auto acao = [this](OrdemCompraAdiantamento::Acao qual) {
        return [this, qual](QObject *) { ui::guarded([this, qual] { SpeedButton18Click(qual); }); };
    };
    SpeedButton18->onClick = acao(OrdemCompraAdiantamento::Acao::Inclui);
    SpeedButton19->onClick = acao(OrdemCompraAdiantamento::Acao::Altera);
    SpeedButton20->onClick = acao(OrdemCompraAdiantamento::Acao::Exclui);
    DBGrid15->onDblClick = acao(OrdemCompraAdiantamento::Acao::Altera);
    DBGrid15->onTitleClick = [this](widgets::GridTable *grid, const widgets::GridColumn &c) { CliqueTitulo(grid, c); };
    SpeedButton7->onClick = [this](QObject *) {
        ui::guarded([this] { Adiantamento->titulo(); });
        ui::guarded([this] { Ativa_Adiantamento(); });
    };

    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (PageControl2->currentWidget() == TabSheet5)
            ui::guarded([this] { Ativa_Adiantamento(); });
    });
}

void TF_OrdemCompraDetalhe::Ativa_Adiantamento()
{
    if (!m_contexto.ordem || !m_contexto.ordem->isActive() || m_contexto.ordem->isEmpty())
        return;
    Adiantamento->Ativa_Adiantamento();
    for (widgets::SpeedButton *b : {SpeedButton18, SpeedButton19, SpeedButton20})
        b->setEnabled(Adiantamento->editaveis);
    SpeedButton7->setEnabled(Adiantamento->comAdiantamentos);
    SpeedButton8->setEnabled(Adiantamento->comAdiantamentos);
    SpeedButton7->setToolTip(Adiantamento->dicaTitulo);
}

void TF_OrdemCompraDetalhe::SpeedButton18Click(OrdemCompraAdiantamento::Acao qual)
{
    if (!SpeedButton18->isEnabled())
        return;
    Adiantamento->acao(qual, [this, qual] {
        if (editorAdiantamento)
            editorAdiantamento(qual, Adiantamento->Q_Adiantamento);
    });
    Ativa_Adiantamento();
}
