// The detail window's "Adiantamentos" page: the grid, totals and buttons over the order's
// advances, whose rules live in OrdemCompraAdiantamento. Include, alter and delete run the
// advance editor TF_OrdemCompraAdiantamento; the title button opens the payables windows; the
// receipt button previews TF_RAdiantamentoRecibo.

#include "purchase_orders/advances/OrdemCompraAdiantamento.h"
#include "purchase_orders/advances/TF_OrdemCompraAdiantamento.h"
#include "purchase_orders/advances/TF_RAdiantamentoRecibo.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Guard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the advances page and ties it to its rule object: a set of callbacks gives the rules what
// they need from the order and the window, and the widgets hand clicks back to them. A click goes
// through onAcaoAdiantamentoClick to the rule object's acao, which receives a callback that runs
// editorAdiantamento; botoesAdiantamento then copies the resulting flags onto the buttons. Showing
// the tab loads the list through Ativa_Adiantamento. This method has to run before the others
// here, because they use Adiantamento and the buttons without a null check.
void TF_OrdemCompraDetalhe::ligaAdiantamento()
{
    OrdemCompraAdiantamento::Contexto ctx;
    ctx.ordem = m_contexto.ordem;
    // A closed or empty parameter query counts as 0, so the rules get a number in either case.
    ctx.aprovacaoOrdemCompra = [this] {
        return Q_Parametros->isActive() && !Q_Parametros->isEmpty()
                   ? int(Q_Parametros->fieldByName(QStringLiteral("APROVACAO_ORDEM_COMPRA"))->asInteger())
                   : 0;
    };
    ctx.verificaSituacao = [this] { return m_contexto.regras->VerificaSituacao(false); };
    // The save is followed by edit() so that the order is open for changes again when the rules
    // carry on.
    ctx.gravaOrdem = [this] {
        Grava();
        MainTable->edit();
    };
    // the editor exists only while it runs: outside a run its list is closed and nothing is read
    ctx.especieTitulo = [] { return F_OrdemCompraAdiantamento ? F_OrdemCompraAdiantamento->especieTitulo() : QVariant(); };
    // While the editor runs, its box decides; otherwise the stored row does, where 1 means deduct.
    // Adiantamento is read through this at call time, which is why the lambda can be built before
    // the object exists.
    ctx.deduzir = [this] {
        return F_OrdemCompraAdiantamento ? F_OrdemCompraAdiantamento->deduzir()
                                         : Adiantamento->Q_Adiantamento->fieldByName(QStringLiteral("DEDUZ_ACERTO_FINAL"))->asInteger() == 1;
    };
    ctx.planoContasUnificado = [] {
        return F_OrdemCompraAdiantamento ? F_OrdemCompraAdiantamento->plano_contas_unificado
                                         : LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    };
    ctx.geraTitulo = [this](const QVariantMap &titulo) { return TF_OrdemCompraAdiantamento::geraTituloPagar(this, titulo); };
    ctx.alteraTitulo = [this](const QVariant &chave) { TF_OrdemCompraAdiantamento::alteraTituloPagar(this, chave); };
    // The rule object is created before the button, so a hint that comes too early is dropped
    // here; botoesAdiantamento sets the hint from dicaTitulo later.
    ctx.dicaTituloMudou = [this](const QString &dica) {
        if (btnGeraTitulo)
            btnGeraTitulo->setToolTip(dica);
    };
    // ctx is moved away here, so every callback must be set above this line.
    Adiantamento = new OrdemCompraAdiantamento(std::move(ctx), this);
    editorAdiantamento = [this](OrdemCompraAdiantamento::Acao qual, db::Query *q) {
        // An editor left from an earlier run is deleted first; delete on null does nothing. The
        // new one is bound to the global because the context callbacks look for it there while the
        // rules save.
        delete F_OrdemCompraAdiantamento;
        const auto editor = ui::createScoped(F_OrdemCompraAdiantamento, this, *Adiantamento);
        switch (qual) {
        case OrdemCompraAdiantamento::Acao::Inclui:
            editor->NovoRegistro(q);
            break;
        case OrdemCompraAdiantamento::Acao::Altera:
            editor->AlteraRegistro(q);
            break;
        case OrdemCompraAdiantamento::Acao::Exclui:
            editor->ExcluiRegistro(q, true, 0);
            break;
        }
    };

    auto *layout = new QVBoxLayout(tabAdiantamentos);
    auto *botoes = new QHBoxLayout;
    // Each call appends to the same row, so the order of the calls below is the order of the
    // buttons on the page.
    auto botao = [this, botoes](const char *nome, const char *texto, const char *dica) {
        auto *b = new widgets::SpeedButton(QString::fromUtf8(texto), tabAdiantamentos);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(dica));
        botoes->addWidget(b);
        return b;
    };
    btnIncluiAdiantamento = botao("SpeedButton18", "+", "Inclui Adiantamento na Ordem de Compra");
    btnAlteraAdiantamento = botao("SpeedButton19", "...", "Altera Adiantamento da Ordem de Compra");
    btnExcluiAdiantamento = botao("SpeedButton20", "-", "Exclui Adiantamento da Ordem de Compra");
    btnGeraTitulo = botao("SpeedButton7", "$", "Gera Título");
    btnImprimeRecibo = botao("SpeedButton8", "Recibo", "Imprimir Recibo");
    botoes->addStretch(1);
    layout->addLayout(botoes);

    grdAdiantamentos = new widgets::DBGrid(tabAdiantamentos);
    grdAdiantamentos->setObjectName(QStringLiteral("DBGrid15"));
    grdAdiantamentos->setDataSource(Adiantamento->DS_Adiantamento);
    grdAdiantamentos->setGridReadOnly(true);
    grdAdiantamentos->allowInsert = false;
    grdAdiantamentos->allowDelete = false;
    const auto coluna = [](const char *campo, const char *titulo) {
        return widgets::readOnlyColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    };
    // The first argument must match a field name returned by the advance query, accents and spaces
    // included; the second is just the heading.
    grdAdiantamentos->setColumns({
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
    layout->addWidget(grdAdiantamentos, 1);

    auto *totais = new QFormLayout;
    // The boxes are bound to the totals' own data source, not to the grid's, so they show queried
    // figures and add up no rows themselves.
    auto total = [this, totais](const char *nome, const char *campo, const char *titulo) {
        auto *e = new widgets::DBEdit(tabAdiantamentos);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(Adiantamento->DS_Total_Adiantamento);
        e->setDataField(QString::fromUtf8(campo));
        e->setReadOnly(true);
        totais->addRow(QString::fromUtf8(titulo), e);
        return e;
    };
    edtTotalAdiantamento = total("DBTextTotalAdiantamento", "Valor Total", "Valor Total");
    edtDeducaoAdiantamento = total("DBTextDeducaoAdiantamento", "TOTAL SIM", "Dedução no Acerto");
    layout->addLayout(totais);

    // The action is captured by value because the returned handler outlives this call.
    auto acao = [this](OrdemCompraAdiantamento::Acao qual) {
        return [this, qual](QObject *) { ui::guarded([this, qual] { onAcaoAdiantamentoClick(qual); }); };
    };
    btnIncluiAdiantamento->onClick = acao(OrdemCompraAdiantamento::Acao::Inclui);
    btnAlteraAdiantamento->onClick = acao(OrdemCompraAdiantamento::Acao::Altera);
    btnExcluiAdiantamento->onClick = acao(OrdemCompraAdiantamento::Acao::Exclui);
    grdAdiantamentos->onDblClick = acao(OrdemCompraAdiantamento::Acao::Altera);
    grdAdiantamentos->onTitleClick = [this](widgets::GridTable *grid, const widgets::GridColumn &c) { CliqueTitulo(grid, c); };
    // a title linked to the advance reads the list again by itself
    btnGeraTitulo->onClick = [this](QObject *) {
        // The buttons are refreshed after titulo(), since linking a title can change the flags and
        // the hint they show.
        ui::guarded([this] { Adiantamento->titulo(); });
        botoesAdiantamento();
    };

    btnImprimeRecibo->onClick = [this](QObject *) {
        ui::guarded([this] { TF_RAdiantamentoRecibo::imprime(this, *Adiantamento->Q_Adiantamento, *m_contexto.ordem); });
    };

    // The signal fires for every page change, so the current page is checked first. The list is
    // thus loaded each time this page comes to the front.
    connect(pgcPaginas, &QTabWidget::currentChanged, this, [this] {
        if (pgcPaginas->currentWidget() == tabAdiantamentos)
            ui::guarded([this] { Ativa_Adiantamento(); });
    });
}

// The load comes before the buttons because they show the flags it leaves behind. Without an open
// order that has a row, list and buttons stay as they were.
void TF_OrdemCompraDetalhe::Ativa_Adiantamento()
{
    if (!m_contexto.ordem || !m_contexto.ordem->isActive() || m_contexto.ordem->isEmpty())
        return;
    Adiantamento->Ativa_Adiantamento();
    botoesAdiantamento();
}

// The two flags are independent: with editaveis false and comAdiantamentos true, the include,
// alter and delete buttons are off while title and receipt stay on.
void TF_OrdemCompraDetalhe::botoesAdiantamento()
{
    for (widgets::SpeedButton *b : {btnIncluiAdiantamento, btnAlteraAdiantamento, btnExcluiAdiantamento})
        b->setEnabled(Adiantamento->editaveis);
    btnGeraTitulo->setEnabled(Adiantamento->comAdiantamentos);
    btnImprimeRecibo->setEnabled(Adiantamento->comAdiantamentos);
    btnGeraTitulo->setToolTip(Adiantamento->dicaTitulo);
}

void TF_OrdemCompraDetalhe::onAcaoAdiantamentoClick(OrdemCompraAdiantamento::Acao qual)
{
    // A double click on the grid arrives here without passing through a button. The include button
    // can stand for all three actions because they share the editaveis flag.
    if (!btnIncluiAdiantamento->isEnabled())
        return;
    // The editor is handed over as a callback, so the rule object controls when it runs and can
    // act before and after it.
    Adiantamento->acao(qual, [this, qual] {
        if (editorAdiantamento)
            editorAdiantamento(qual, Adiantamento->Q_Adiantamento);
    });
    botoesAdiantamento();                                   // the action read the list again
}
