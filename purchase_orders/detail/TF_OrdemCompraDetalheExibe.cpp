// Showing, saving and closing the detail window. Showing an open order first takes the
// database's situation into the row and saves it; the closing steps run only when the window
// really closes, never after a Cancel to the close question.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/discounts/TF_OrdemCompraDetalheTabelaDesconto.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheNegociacaoLote.h"
#include "purchase_orders/weighings/TF_OrdemCompraDetalhePesagens.h"
#include "purchase_orders/payees/OrdemCompraContaBancaria.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"
#include "purchase_orders/monitoring/TF_OrdemCompraDetalheMonitoramento.h"
#include "purchase_orders/order/Comandos.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kNumero = QStringLiteral("Número Ordem Compra");

// A column of an open, non-empty data set as a number; 0 otherwise.
int inteiro(const db::DataSet *q, const char *coluna)
{
    return comandos::campo(q, coluna).toInt();
}

// A name or description filled on show: an equal value is left alone, so that showing an order
// marks no field of the row as changed.
void preenche(db::Field *campo, const QVariant &valor)
{
    if (campo->value() != valor)
        campo->setValue(valor);
}

} // namespace

using comandos::reabre;

db::Field *TF_OrdemCompraDetalhe::campo(const QString &nome) const
{
    return MainTable->fieldByName(nome);
}

bool TF_OrdemCompraDetalhe::linhaEditando() const
{
    return MainTable && (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

// Oracle keeps the flag as a public variable of the package; the setter is the form both
// servers accept.
void TF_OrdemCompraDetalhe::defineGerarRegistros(int valor)
{
    comandos::executa(QStringLiteral("Begin\n"
                                     "KELMO_PEC.PKG_LOTE_ABATE_PRECO.DEFINE_GERAR_REGISTROS(:VALOR);\n"
                                     "End;"),
                      {{"VALOR", valor}});
}

void TF_OrdemCompraDetalhe::AtivaQuery()
{
    reabre(Q_Item_Ordem_Compra_Gado, {{"ID_ORDEM_COMPRA_GADO", campo(kNumero)->value()}});
}

void TF_OrdemCompraDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    if (!MainTable || !MainTable->isActive())
        return;                                             // a window made for a state action holds no row
    runAction([this] {
        AtualizaSituacaoOrdem();
        const QVariant ordem = campo(kNumero)->value();
        const QVariant empresa = campo(QStringLiteral("Empresa"))->value();

        vLiberandoFaturamento = false;
        onTipoFreteClick();
        v_aliquota_funrural = 0;
        v_id_modifica_oc = campo(QStringLiteral("ID_MODIFICA_OC"))->asInteger();
        reabre(Q_Parametros, {{"CODIGO_EMPRESA", empresa}});
        vAssessorAnterior = int(campo(QStringLiteral("Código Assessor"))->asInteger());
        AtualizaComissaoItens();
        const bool validade = campo(QStringLiteral("UTILIZA_VALIDADE_OC"))->asInteger() == 1;
        lblValidadeOc->setVisible(validade);
        edtValidade->setVisible(validade);
        gera_faturamento_ordem_compra = LeConfiguracao(QStringLiteral("gera_faturamento_ordem_compra")).toInt();
        chkFunruralLivre->setVisible(false);

        db::Query *compra = m_contexto.parametroCompra;
        reabre(compra, {{"CODIGO_EMPRESA", empresa}});
        const bool pesoVivo = inteiro(compra, "VISUALIZA_NEGOCIACAO_PESO_VIVO") == 1;
        const bool porLote = inteiro(compra, "NEGOCIACAO_PESO_VIVO_LOTE") == 1;
        pgcNegociacao->setTabVisible(pgcNegociacao->indexOf(TabPesoVivo), pesoVivo && !porLote);
        pgcNegociacao->setTabVisible(pgcNegociacao->indexOf(TabPesoVivoLote), pesoVivo && porLote);
        chkCompraTransferencia->setVisible(inteiro(compra, "VISUALIZA_COMPRA_TRANSFERENCIA") == 1);
        const QVariant permissao = BuscaCampo(QStringLiteral("kelmo_rh.funcionario"), QStringLiteral("permissao_ordem_compra_gado"),
                                              QStringLiteral("username"), UsuarioBanco());
        if (!permissao.isNull())                            // without the employee's row the page keeps its design
            pgcPaginas->setTabVisible(pgcPaginas->indexOf(tabLotesAbate), permissao.toInt() == 1);
        reabre(Q_Tipo_Entidade, {{"ASSESSOR", 6}, {"PROPRIETARIO", 5}});
        FormaPagamento->abre();
        ContaBancaria->abre();
        ContaBancaria->abreContratos();
        AtivaQuery();
        // the hidden "Visualizar Tudo" answers the company's own key; without one it keeps the design's
        const QString tecla = comandos::campo(Q_Parametros, "FUNCAO").toString().trimmed();
        if (!tecla.isEmpty())
            lotes->pesagens->Visualizar1->setShortcut(QKeySequence::fromString(tecla, QKeySequence::PortableText));
        chkFunruralLivre->setText(inteiro(Q_Parametros, "UTILIZA_ALIQUOTA_DESCONTO") == 1 ? QStringLiteral("Funrural Livre")
                                                                                    : QStringLiteral("Desconto Livre"));
        reabre(Q_LoteAbate, {{"ID_ORDEM_COMPRA", ordem}});
        reabre(Q_Recebimento, {{"ID_ORDEM_COMPRA_GADO", ordem}});
        if (Q_Recebimento->afterScroll)
            Q_Recebimento->afterScroll(*Q_Recebimento);

        static const std::pair<const char *, const char *> descricoes[] = {
            {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
        const QString situacao = campo(QStringLiteral("Situação"))->asString();
        for (const auto &[sigla, texto] : descricoes)
            if (situacao == QLatin1String(sigla))
                preenche(campo(QStringLiteral("Descrição Situação")), QString::fromUtf8(texto));

        defineGerarRegistros(1);

        if (gera_faturamento_ordem_compra == 0 && MainTable->state() == db::DataSetState::Edit) {
            const QVariant escala = BuscaCampo(QStringLiteral("KELMO_PEC.LOTE_ABATE"), QStringLiteral("COUNT(*)"),
                                               QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem, QStringLiteral("DATA_FECHAMENTO IS NOT NULL"));
            if (escala.toInt() > 0)                         // a slaughter schedule was closed: the parties stay
                for (QWidget *w : std::initializer_list<QWidget *>{edtPecuarista, edtPropriedade, btnBuscaPecuarista, btnBuscaPropriedade,
                                                                   edtResponsavelAbate, BTN_ResponsavelAbate})
                    w->setEnabled(false);
        }

        pnlComprador->setVisible(inteiro(compra, "INFORMAR_COMPRADOR_OC") == 1);
        if (edtComprador->isVisibleTo(this) && edtComprador->isEnabled())
            edtComprador->setFocus(Qt::OtherFocusReason);
        else if (edtAssessor->isEnabled())
            edtAssessor->setFocus(Qt::OtherFocusReason);

        const QVariant pecuarista = campo(QStringLiteral("Código Pecuarista"))->value();
        if (!db::isNull(pecuarista) && pecuarista.toLongLong() != 0) {
            AtivaEntidade(pecuarista);
            const QVariant entidade = Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
            if (relacionada(entidade, 1)) {
                preenche(campo(QStringLiteral("Pecuarista")), BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                                                        QStringLiteral("CODIGO_ENTIDADE"), pecuarista));
            } else {
                ui::dialogs().showInformation(QStringLiteral("O Código selecionado não é um pecuarista válido! "));
                edtPecuarista->setFocus(Qt::OtherFocusReason);
                campo(QStringLiteral("Pecuarista"))->clear();
            }
            const QVariant destaca = BuscaCampo(QStringLiteral("kelmo_pec.pecuarista p"), QStringLiteral("DESTACA_FUNRURAL"),
                                                QStringLiteral("ID_ENTIDADE"), entidade);
            if (!destaca.isNull())
                chkFunruralLivre->setVisible(destaca.toInt() == 1);
        }

        const bool desconto = inteiro(compra, "CONTROLE_DESCONTO") == 1;
        pageControlItens->setTabVisible(pageControlItens->indexOf(tabTabelaDesconto), desconto);
        if (desconto)
            tabelaDesconto->abre();
        pageControlItens->setCurrentIndex(0);

        const QVariant metodo = BuscaCampo(QStringLiteral("KELMO_PEC.ASSESSOR_PECUARIO A JOIN KELMO_PEC.TIPO_COMISSAO T "
                                                          "ON A.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO"),
                                           QStringLiteral("T.METODO_CALCULO"), QStringLiteral("A.ID_ENTIDADE"),
                                           campo(QStringLiteral("ID_ENTIDADE_ACESSOR"))->value());
        digita_comissao = metodo.toString() == u"F";
        lotes->aoExibir();

        pgcPaginas->setTabVisible(pgcPaginas->indexOf(tabContaBancaria), inteiro(compra, "CONTA_BANCARIA_FAVORECIDO") == 1);
        reabre(Q_PropriedadeRural, {{"ID_PROPRIEDADE_RURAL", campo(QStringLiteral("ID_PROPRIEDADE_RURAL"))->value()}});
        pgcPaginas->setTabVisible(pgcPaginas->indexOf(tabApiIntegracao),
                                    inteiro(m_contexto.empresa, "UTILIZA_INTEG_API_KORVANTA") == 1);
        pgcPaginas->setTabVisible(pgcPaginas->indexOf(TbS_GuiaRecolhimentoICMS),
                                    inteiro(compra, "INFORMAR_GUIA_RECOLHIMENTO") == 1);
        if (inteiro(compra, "INFORMAR_GUIA_RECOLHIMENTO") == 1)
            FormaPagamento->abreGuias();
        Monitoramento->abre();
        Monitoramento->AtualizaBotoesMonitoramento();
        Ativa_Adiantamento();
        exibeModificacao();
        leDireitos();
        AtivaBotoes();
        pageControlItensChange();
        if (inteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1)
            BloqueiaOrdemAprovada(OrdemCompraDetalheBotoes::Bloqueio::Exibe);
        exibeGeral();
        // a lot with a closed settlement leaves the order to be read only; last, so that no
        // later step enables a control again
        if (gera_faturamento_ordem_compra == 0 && MainTable->state() == db::DataSetState::Edit)
            BloqueiaOrdemAcertada();
        pgcPaginas->setCurrentWidget(tabNegociacao);
        pgcNegociacao->setCurrentWidget(TabGeral);
    });
}

namespace {

bool emEdicao(const db::DataSet *q, bool tambemInsercao)
{
    return q && q->isActive()
           && (q->state() == db::DataSetState::Edit || (tambemInsercao && q->state() == db::DataSetState::Insert));
}

// Posts a row still open in a page that writes each row itself (its after-post writes it). A
// row its own rules dropped (back in browse) lets the window go on; one they refused and kept
// open for correction stops it.
void postaPendente(db::DataSet *q, const std::function<void()> &posta)
{
    try {
        posta();
    } catch (const db::SilentAbort &) {
        if (q->isEditing())
            throw;
    }
}

} // namespace

void TF_OrdemCompraDetalhe::B_GravaClick(QObject *Sender)
{
    TF_DetailGrid5::B_GravaClick(Sender);
    // the pages that write each row themselves (payment forms, lots, lot prices) post what is
    // still open, after the order's own transaction, each on its own
    runAction([this] {
        FormaPagamento->gravaPendente();
        for (db::Query *q : {Q_LoteAbate, lotes->Q_LoteAbatePreco})
            if (emEdicao(q, true)) {
                q->post();
                q->applyUpdates();
            }
    });
}

void TF_OrdemCompraDetalhe::gravaPendentesAoFechar()
{
    postaPendente(FormaPagamento->Q_Forma_Pagamento, [this] { FormaPagamento->gravaPendente(); });
    db::Query *negociacao = lotes->negociacao ? lotes->negociacao->Q_LoteAbateNegociacao : nullptr;
    for (auto [q, tambemInsercao] : {std::pair<db::Query *, bool>{lotes->Q_LoteAbatePreco, false}, {Q_LoteAbate, true}, {negociacao, false}})
        if (emEdicao(q, tambemInsercao))
            postaPendente(q, [q = q] { q->post(); });
}

void TF_OrdemCompraDetalhe::B_SairClick(QObject *Sender)
{
    if (pgcPaginas->currentWidget() == tabLotesAbate && grdLotes->isEnabled() && grdLotes->isVisible())
        grdLotes->setFocus(Qt::OtherFocusReason);
    RecordEditorBase::B_SairClick(Sender);
}

void TF_OrdemCompraDetalhe::FormClose(ui::CloseAction &Action)
{
    if (!MainTable || !MainTable->isActive()) {
        TF_DetailGrid5::FormClose(Action);
        return;
    }
    if (edtAssessor->isEnabled() && linhaEditando() && edtAssessor->isVisible())
        edtAssessor->setFocus(Qt::OtherFocusReason);
    TF_DetailGrid5::FormClose(Action);
    if (Action == ui::CloseAction::None)
        return;                                             // Cancel keeps the window open, nothing else runs
    runAction([this, &Action] {
        defineGerarRegistros(0);
        corrigePesosDivergentes();
        try {
            gravaPendentesAoFechar();
        } catch (...) {
            // a grid row its rules refused stays for correction, and the window with it, as shown
            Action = ui::CloseAction::None;
            defineGerarRegistros(1);
            throw;
        }
        const qint64 modifica = campo(QStringLiteral("ID_MODIFICA_OC"))->asInteger();
        if (modifica > 0 && modifica != v_id_modifica_oc) {
            comandos::executa(QStringLiteral("Begin\n"
                                             "   kelmo_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); commit;\n"
                                             "End;"),
                              {{"id_ordem_compra_gado", campo(kNumero)->value()}});
            v_id_modifica_oc = modifica;
        }
        reabreLista();
    });
}

void TF_OrdemCompraDetalhe::corrigePesosDivergentes()
{
    db::Query divergentes;
    divergentes.setSql(QStringLiteral(
        "SELECT /*PRG# 3362*/ DISTINCT L.ID_LOTE_ABATE\n"
        "  FROM KELMO_PEC.LOTE_ABATE_PRECO L\n"
        "  JOIN KELMO_PEC.LOTE_ABATE A ON A.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
        "  LEFT JOIN KELMO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = L.ID_TIPIFICACAO_GADO\n"
        "  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        "   AND ((L.PESO - L.DESCONTO_PESO - (L.PESO * (NVL(L.DESCONTO,0) / 100))) * (L.PERCENTUAL_APROVEITAMENTO / 100)) <> L.PESO_LIQUIDO\n"
        " ORDER BY L.ID_LOTE_ABATE"));
    divergentes.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(campo(kNumero)->value());
    divergentes.open();
    if (divergentes.isEmpty())
        return;
    if (!ui::dialogs().askYesNo(QStringLiteral("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?")))
        return;
    Q_Atualiza_Pesos->paramByName(QStringLiteral("lote_abate")).setValue(divergentes.fieldByName(QStringLiteral("ID_LOTE_ABATE"))->value());
    Q_Atualiza_Pesos->execSQL();
}

void TF_OrdemCompraDetalhe::reabreLista()
{
    db::Query *lista = MainTable;
    const QVariant numero = lista->isEmpty() ? QVariant() : campo(kNumero)->value();
    lista->close();
    lista->open();
    // the bookmark of a reopened query is its key: back to the same order when it is still listed
    if (!lista->isEmpty() && !db::isNull(numero))
        lista->locate(kNumero, numero);
}
