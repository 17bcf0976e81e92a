// The detail window's controls by the order's situation: the state buttons and what they leave
// editable (AtivaBotoes), the lock of an approved order, the monitoring page, what entering a
// page reopens and how item rows are drawn. The table itself lives in OrdemCompraDetalheBotoes.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "frame/SharedRoutines.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/monitoring/TF_OrdemCompraDetalheMonitoramento.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraSql.h"

using comandos::reabre;
using OrdemCompraDetalheBotoes::Bloqueio;

namespace {

// The same captions serve the window's action routines; a renamed column has to change in both
// places.
const QString kNumero = QStringLiteral("Número Ordem Compra");
const QString kSituacao = QStringLiteral("Situação");

// A value that does not convert gives 0, so the comparisons with 1 below read it as a right or
// parameter that is off.
int inteiro(const db::DataSet *q, const char *coluna)
{
    return comandos::campo(q, coluna).toInt();
}

} // namespace

// Prepares the rights queries and the handlers once; leDireitos later opens the queries with the
// user and company. The queries must exist before it is called.
void TF_OrdemCompraDetalhe::criaDireitos()
{
    // NVL makes a right that was never set count as 0, that is, denied.
    Q_Funcionario = comandos::consulta(this, "Q_Funcionario",
                                       QStringLiteral("SELECT /*PRG# 3362*/ NVL(CANCELAR_ORDEM_COMPRA_GADO, 0) CANCELAR_ORDEM_COMPRA_GADO,\n"
                                                      "       NVL(ALTERA_TAB_DESCONTO_GADO, 0) ALTERA_TAB_DESCONTO_GADO\n"
                                                      "  FROM KELMO_RH.FUNCIONARIO\n"
                                                      " WHERE USERNAME = :USUARIO"));
    Q_Permissao = comandos::consulta(this, "Q_Permissao", OrdemCompraSql::permissao());
    grdItens->onRowStyle() = [this](int row, widgets::CellStyle &style) {
        // an item awaiting the release of its price
        const db::Field *situacao = Q_Item_Ordem_Compra_Gado->findField(QStringLiteral("SITUACAO"));
        // The value is taken by row number, not from the current record, so each line is coloured
        // by its own situation and painting does not move the cursor.
        if (situacao && Q_Item_Ordem_Compra_Gado->valueAt(row, situacao->index()).toString() == u"A")
            style.foreground = Qt::red;
    };
    // The signal also fires while pages are being added, before there is an order;
    // pgcPaginasChange returns early in that case.
    connect(pgcPaginas, &QTabWidget::currentChanged, this, [this] { runAction([this] { pgcPaginasChange(); }); });
}

// Fills direitos, which AtivaBotoes passes to the button table, so it must run first. Approving
// takes two things: the parameter that turns approval on, and at least one permission row for this
// user in the order's company.
void TF_OrdemCompraDetalhe::leDireitos()
{
    const QString usuario = UsuarioBanco();
    reabre(Q_Funcionario, {{"USUARIO", usuario}});
    reabre(Q_Permissao, {{"USUARIO", usuario}, {"EMPRESA", campo(QStringLiteral("Empresa"))->value()}});
    direitos.cancelar = inteiro(Q_Funcionario, "CANCELAR_ORDEM_COMPRA_GADO") == 1;
    direitos.alteraDesconto = inteiro(Q_Funcionario, "ALTERA_TAB_DESCONTO_GADO") == 1;
    direitos.aprovar = inteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 && !Q_Permissao->isEmpty();
}

// Controls other pages build are found by their names; one not built is left alone.
void TF_OrdemCompraDetalhe::habilita(const char *nome, bool habilitado)
{
    // A control that is renamed simply stops being switched, with no error, so names used in these
    // calls must change along with it.
    if (auto *w = findChild<QWidget *>(QLatin1String(nome)))
        w->setEnabled(habilitado);
}

void TF_OrdemCompraDetalhe::editaFormaPagamento(bool edita)
{
    grd_FormaPagamento->setGridReadOnly(!edita);
}

// Applies the state table for the situation, the pending modification and the user's rights, then
// lets narrower rules override it: the lock of an approved order, a lot released for billing and
// the settlement button. The order matters, since each later step may take back what an earlier
// one enabled.
void TF_OrdemCompraDetalhe::AtivaBotoes()
{
    AtivaMonitoramento();
    const QString situacao = campo(kSituacao)->asString();
    // A null column becomes an empty optional, so "no modification" stays distinct from an id of
    // 0.
    const db::Field *modifica = campo(QStringLiteral("ID_MODIFICA_OC"));
    const auto estado = OrdemCompraDetalheBotoes::estado(
        situacao, modifica->isNull() ? std::nullopt : std::optional<qint64>(modifica->asInteger()), direitos);
    // Without an entry for this case the buttons keep their current state, but the locks further
    // down still apply.
    if (estado) {
        // This order must match estado->situacao: close, cancel, approve.
        widgets::SpeedButton *botoes[] = {btnFechar, btnCancelar, btnAprovar};
        for (size_t i = 0; i < 3; ++i) {
            const OrdemCompraCalendario::EstadoBotao &e = estado->situacao[i];
            // An empty optional leaves the button enabled or disabled as it was; icon and hint are
            // replaced in any case.
            if (e.habilitado)
                botoes[i]->setEnabled(*e.habilitado);
            botoes[i]->setIcon(OrdemCompraCalendario::icone(e.imagem, style()));
            botoes[i]->setProperty("imagem", int(e.imagem));
            botoes[i]->setToolTip(QString::fromUtf8(e.dica));
        }
        if (estado->modificar)
            btnModificar->setEnabled(*estado->modificar);
        if (estado->tabelaDesconto) {
            habilita("btnIncluirTabelaDesconto", *estado->tabelaDesconto);
            habilita("btnAlterarTabelaDesconto", *estado->tabelaDesconto);
        }
        if (estado->mercadoFuturo)
            habilita("ckbNegociacaoMercadoFuturo", *estado->mercadoFuturo);
        if (estado->formaPagamento) {
            btnIncluiFormaPagamento->setEnabled(*estado->formaPagamento);
            btnExcluiFormaPagamento->setEnabled(*estado->formaPagamento);
        }
        // This step can only open the grid; closing it is left to the locks.
        if (estado->editaFormaPagamento)
            editaFormaPagamento(true);
        if (estado->incluiItem)
            btnIncluiItem->setEnabled(*estado->incluiItem);
        // Comes after the fixed answer above, so the rule wins if both are present.
        if (estado->incluiItemPelaRegra)
            btnIncluiItem->setEnabled(habilitaBotaoInclui());
        if (estado->alteraItens) {
            btnAlteraItem->setEnabled(*estado->alteraItens);
            btnExcluiItem->setEnabled(*estado->alteraItens);
        }
    }
    if (inteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1)
        BloqueiaOrdemAprovada(Bloqueio::Botoes);

    // Read again so that the release date is the stored one. A release then overrides the table:
    // even if the discount buttons were just enabled, they end up disabled.
    reabre(Q_LoteAbate, {{"ID_ORDEM_COMPRA", campo(kNumero)->value()}});
    if (!db::isNull(comandos::campo(Q_LoteAbate, "DATA_LIBERACAO_FAT"))) {  // the lot was released for billing
        habilita("btnIncluirTabelaDesconto", false);
        habilita("btnAlterarTabelaDesconto", false);
    }
    if (gera_faturamento_ordem_compra == 1)
        ativaAcerto(situacao);
}

// Decides the settlement button in three ways: disabled without a fully priced lot or without a
// settlement invoice, enabled in situation AC when the last test holds, and otherwise left as it
// was.
void TF_OrdemCompraDetalhe::ativaAcerto(const QString &situacao)
{
    auto *btnAcerto = findChild<QWidget *>(QStringLiteral("btnAcerto"));
    if (!btnAcerto)
        return;
    const QVariant ordem = campo(kNumero)->value();
    db::Query precos;
    // One complete price row is enough. An order with two rows, one of them lacking DESCONTO,
    // still passes.
    precos.setSql(QStringList{QStringLiteral("SELECT /*PRG# 3362*/ LP.ID_LOTE_ABATE_PRECO"),
                              QStringLiteral("  FROM KELMO_PEC.LOTE_ABATE_PRECO LP"),
                              QStringLiteral("  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = LP.ID_LOTE_ABATE"),
                              QStringLiteral(" WHERE LP.VALOR_UNITARIO       IS NOT NULL"),
                              QStringLiteral("   AND LP.ID_ESPECIE_GADO_NOTA IS NOT NULL"),
                              QStringLiteral("   AND LP.ESPECIE_PAUTA        IS NOT NULL"),
                              QStringLiteral("   AND LP.DESCONTO             IS NOT NULL"),
                              QStringLiteral("   AND LP.PESO_LIQUIDO         IS NOT NULL"),
                              QStringLiteral("   AND L.ID_ORDEM_COMPRA_GADO  = :ORDEM_COMPRA_GADO")});
    precos.paramByName(QStringLiteral("ORDEM_COMPRA_GADO")).setValue(ordem);
    precos.open();
    if (precos.isEmpty()) {
        btnAcerto->setEnabled(false);
        return;
    }
    db::Query notas;
    // MAX skips nulls and Oracle sorts nulls last, so the first row has a null entry number only
    // if no group has one. With open invoices at null and closed ones at 57, the first row is the
    // closed group with 57, and the button is enabled because encerrado is 1.
    notas.setSql(QStringList{QStringLiteral("SELECT /*PRG# 3362*/ ac.encerrado,"),
                             QStringLiteral("       MAX(anf.sequencial_nota_entrada) sequencial_nota_entrada"),
                             QStringLiteral("  FROM kelmo_pec.acerto ac"),
                             QStringLiteral("  JOIN kelmo_pec.acerto_nota_fiscal anf ON anf.id_acerto = ac.id_acerto"),
                             QStringLiteral(" WHERE ac.id_ordem_compra_gado = :p_id_ordem_compra_gado"),
                             QStringLiteral("GROUP BY ac.encerrado"), QStringLiteral("ORDER BY 2")});
    notas.paramByName(QStringLiteral("p_id_ordem_compra_gado")).setValue(ordem);
    notas.open();
    if (notas.isEmpty()) {
        btnAcerto->setEnabled(false);
        return;
    }
    if (situacao != u"AC")
        return;
    const bool semNota = notas.fieldByName(QStringLiteral("sequencial_nota_entrada"))->isNull();
    if (semNota || notas.fieldByName(QStringLiteral("encerrado"))->asInteger() == 1)
        btnAcerto->setEnabled(true);
}

// Locks or reopens the controls by variant and situation. AtivaBotoes calls it with Botoes after
// applying its table, the approval button with Aprovacao. On an order that is not locked, only
// Aprovacao reopens controls; other variants leave what the table decided.
void TF_OrdemCompraDetalhe::BloqueiaOrdemAprovada(Bloqueio variante)
{
    const QString situacao = campo(kSituacao)->asString();
    // The button that adds items is kept out of this list because under a lock it follows
    // habilitaBotaoInclui instead of being switched off outright.
    QWidget *const nucleo[] = {btnAlteraItem, btnExcluiItem, edtAssessor, edtPecuarista, edtPropriedade, btnBuscaAssessor,
                               btnBuscaPecuarista, btnBuscaPropriedade, edtResponsavelAbate, BTN_ResponsavelAbate};
    auto datas = [this](bool habilitadas) {
        habilita("AdrockDBDateTimeEdit1", habilitadas);     // shipping
        edtDataAbate->setEnabled(habilitadas);
    };
    if (!OrdemCompraDetalheBotoes::bloqueia(variante, situacao)) {
        if (variante == Bloqueio::Aprovacao) {              // the approval was undone: editable again
            btnIncluiItem->setEnabled(true);
            for (QWidget *w : nucleo)
                w->setEnabled(true);
            datas(true);
            editaFormaPagamento(false);
        }
        return;
    }
    btnIncluiItem->setEnabled(habilitaBotaoInclui());
    for (QWidget *w : nucleo)
        w->setEnabled(false);
    const bool existeAcerto = inteiro(Q_LoteAbate, "EXISTE_ACERTO") == 1;
    if (OrdemCompraDetalheBotoes::bloqueiaFormaPagamento(variante, situacao, existeAcerto)) {
        btnIncluiFormaPagamento->setEnabled(false);
        btnExcluiFormaPagamento->setEnabled(false);
        editaFormaPagamento(false);
    }
    datas(false);
    editaFormaPagamento(false);
    // For Aprovacao the lock ends here, without touching the negotiation controls.
    if (variante == Bloqueio::Aprovacao)
        return;
    QWidget *const negociacao[] = {edtMoeda, b_moeda};
    const char *const negociacaoPorNome[] = {"cxDBRadioGroup1", "DBCheckBox2", "cxDBRadioGroupNegociacao"};
    const bool bloqueiaNegociacao = inteiro(Q_Parametros, "BLOQ_NEGOCIACAO_OC_APROVADA") == 1;
    for (QWidget *w : negociacao)
        w->setEnabled(!bloqueiaNegociacao);
    for (const char *nome : negociacaoPorNome)
        habilita(nome, !bloqueiaNegociacao);
    // These branches overrule what was set above. With the parameter at 1, payment forms stay
    // locked but the two dates, disabled a moment ago, are opened again. With it at 0 and variant
    // Botoes, the payment buttons and grid end up editable while the dates stay locked.
    if (bloqueiaNegociacao) {
        btnIncluiFormaPagamento->setEnabled(false);
        btnExcluiFormaPagamento->setEnabled(false);
        editaFormaPagamento(false);
        datas(true);
    } else if (variante == Bloqueio::Botoes) {
        btnIncluiFormaPagamento->setEnabled(true);
        btnExcluiFormaPagamento->setEnabled(true);
        editaFormaPagamento(true);
    }
}

// Shows the monitoring controls only where the integration is in use. AtivaBotoes runs it first,
// so it follows each change of situation.
void TF_OrdemCompraDetalhe::AtivaMonitoramento()
{
    const bool niceplanet = inteiro(m_contexto.parametroCompra, "UTILIZA_INTEGRACAO_NICEPLANET") == 1;
    if (auto *painel = findChild<QWidget *>(QStringLiteral("pnlNumeroMonitoramentoTac")))
        painel->setVisible(niceplanet);
    pgcNegociacao->setTabVisible(pgcNegociacao->indexOf(tbPropriedadeRecebimento), niceplanet);
    // The monitoring number can be typed only while the order is pending, which is before Fechar
    // asks for it.
    const bool pendente = campo(kSituacao)->asString() == u"PE";
    edtNumeroTAC->setEnabled(pendente);
    habilita("edtMonitTacReceb", pendente);
    pgcPaginas->setTabVisible(pgcPaginas->indexOf(tabMonitoramento), niceplanet);
    // The page's data is opened only when the page can be seen.
    if (niceplanet)
        Monitoramento->abre();
}

// Brings the page just entered up to date, after saving price edits left open on the lots page.
void TF_OrdemCompraDetalhe::pgcPaginasChange()
{
    if (!MainTable || !MainTable->isActive())
        return;                                             // pages added while the window is built
    // Done whichever page is entered, and before the reopening below, so a price still being typed
    // is not lost on leaving the lots.
    db::Query *precos = lotes->Q_LoteAbatePreco;
    if (precos->isActive() && (precos->state() == db::DataSetState::Edit || precos->state() == db::DataSetState::Insert)) {
        precos->post();
        precos->applyUpdates();
    }
    QWidget *pagina = pgcPaginas->currentWidget();
    const QVariant ordem = campo(kNumero)->value();
    if (pagina == tabNegociacao) {
        AtivaQuery();
    } else if (pagina == tabRecebimento) {
        reabre(Q_Recebimento, {{"ID_ORDEM_COMPRA_GADO", ordem}});
        // The handler is called by hand, so what depends on the current receipt follows the
        // reopened list.
        if (Q_Recebimento->afterScroll)
            Q_Recebimento->afterScroll(*Q_Recebimento);
    } else if (pagina == tabAdiantamentos) {
        Ativa_Adiantamento();
    } else if (pagina == tabLotesAbate) {
        // Only a settlement that is not cancelled counts; when there is one, the order is not
        // saved from here.
        const QVariant acerto = BuscaCampo(QStringLiteral("kelmo_pec.acerto"), QStringLiteral("1"), QStringLiteral("id_ordem_compra_gado"),
                                           ordem, QStringLiteral("cancelado = 0"));
        // the lots work on the saved order; an order nobody changed has nothing to save, and
        // posting it would run the header's save rules on nothing (an order with a receipt refuses)
        if (acerto.isNull() && MainTable->state() == db::DataSetState::Edit && temAlteracao()) {
            Grava();
            MainTable->edit();
        }
        // Reopened after the save, so that the lots are read against the stored order.
        reabre(Q_LoteAbate, {{"ID_ORDEM_COMPRA", ordem}});
        if (!Q_LoteAbate->isEmpty() && campo(QStringLiteral("Peso Morto"))->asInteger() == 0)
            lotes->onLotesFocusedRecordChanged();
        // The list is a copy: the read-only marks take effect only when it is handed back through
        // setColumns.
        QList<widgets::GridColumn> colunas = lotes->grdPrecosLote->columns();
        for (widgets::GridColumn &c : colunas)
            for (const char *coluna : {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
                if (c.fieldName == QLatin1String(coluna))
                    c.readOnly = true;
        lotes->grdPrecosLote->setColumns(colunas);
        PageControlPrecosLoteChange();                      // the age column follows the company's grouping
        lotes->aoEntrarPagina();
    }
    // Runs after each page change, not only for the lots.
    HabilitaTipoAbate();
}
