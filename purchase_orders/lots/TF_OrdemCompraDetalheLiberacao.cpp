/*
 * Drives the release button and the buttons that cancel or return a lot for billing.
 * AtualizaBotoesLote() and HabilitaBotoesLoteAlcada() set the controls from the focused lot, and a
 * click runs the checks and the change in LoteFaturamentoRegras, then re-reads the lots.
 * liberado_faturamento is the state they share: it says whether the next click releases or undoes.
 * The checks stop a release by their answer or by throwing, so the release itself has to stay
 * behind them.
 */
#include "purchase_orders/lots/TF_OrdemCompraDetalheLiberacao.h"

#include "frame/ControlState.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/lots/LoteFaturamentoRegras.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalhePrecos.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStyle>

using comandos::reabre;

namespace {

// The negotiation data of the order header that a released lot locks.
const char *const kNegociacao[] = {"DBEdit1", "SpeedButton12", "DBEdit4", "b_moeda", "AdrockDBDateTimeEdit1", "AdrockDBDateTimeEdit2",
                                   "cxDBRadioGroup1", "DBEdt_Procedencia", "b_destino_abate", "DBCheckBox2", "cxDBRadioGroupNegociacao",
                                   "DBCheckBox4", "DBCheckBox1", "SpeedButton15", "SpeedButton16", "edtPesoOrigem",
                                   "edtRendimentoNegociado", "edtLucroLote", "edtReducaoCusto"};
// The parties, fixed once the order has a slaughter schedule.
const char *const kPartes[] = {"DBEdit2", "SpeedButton9", "DBEDT_ResponsavelAbate", "BTN_ResponsavelAbate", "DBEdit3", "SpeedButton10"};

} // namespace

// Takes over the click handlers of three buttons that the page created, and starts the release
// button in release mode.
TF_OrdemCompraDetalheLiberacao::TF_OrdemCompraDetalheLiberacao(const PaginaLotes &pagina, TF_OrdemCompraDetalhePrecos *precos,
                                                               QObject *dono)
    : QObject(dono), m_janela(pagina.janela), m_p(pagina), m_precos(precos)
{
    setObjectName(QStringLiteral("LiberacaoFaturamento"));
    m_p.b_LiberaFaturamento->onClick = [this](QObject *) { b_LiberaFaturamentoClick(); };
    m_p.btnCancelaLote->onClick = [this](QObject *) { btnCancelaLoteClick(); };
    m_p.btnRetornaLote->onClick = [this](QObject *) { btnRetornaLoteClick(); };
    botaoLibera(true);
}

QVariant TF_OrdemCompraDetalheLiberacao::ordem(const char *campo) const { return comandos::campo(m_janela->MainTable, campo); }
// Both readers look at the current row when called, so a value needed after releLotes() has to be
// copied first, as the click handlers do with the lot's key.
QVariant TF_OrdemCompraDetalheLiberacao::lote(const char *campo) const { return comandos::campo(m_janela->Q_LoteAbate, campo); }

// ImageAvanca releases, ImageRetorna undoes
void TF_OrdemCompraDetalheLiberacao::botaoLibera(bool libera)
{
    widgets::SpeedButton *b = m_p.b_LiberaFaturamento;
    b->setIcon(QApplication::style()->standardIcon(libera ? QStyle::SP_ArrowForward : QStyle::SP_ArrowBack));
    b->setToolTip(libera ? QStringLiteral("Libera Ordem de Compra para o Faturamento.")
                         : QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    // b_LiberaFaturamentoClick() branches on this flag, so it must change together with the icon
    // and the hint, or the button would do the opposite of what it shows.
    liberado_faturamento = libera;
}

// Sets the price button, the release button and the commission field from the lot's closing and
// release dates. On a carcass order a lot without DATA_ENCERRAMENTO has all three closed; a
// live-weight order needs no closing date. An unreleased lot opens them. A released one closes
// prices and commission and turns the button into undo, unless a settlement exists.
void TF_OrdemCompraDetalheLiberacao::AtualizaBotoesLote(bool liberaNegociacao)
{
    widgets::SpeedButton *precos = m_p.btnPrecos, *libera = m_p.b_LiberaFaturamento;
    if (!lote("DATA_ENCERRAMENTO").isNull() || ordem("Peso Morto").toInt() != 1) {
        if (lote("DATA_LIBERACAO_FAT").isNull()) {
            precos->setEnabled(true);
            libera->setEnabled(true);
            botaoLibera(true);
            if (liberaNegociacao)
                liberaDadosNegociacao(true);
            m_p.habilitaValorComissao(true);
        } else {
            precos->setEnabled(false);
            // a settlement keeps the release: neither release nor undo
            if (LoteFaturamentoRegras::temAcerto(lote("ID_LOTE_ABATE"))) {
                libera->setEnabled(false);
            } else {
                libera->setEnabled(true);
                botaoLibera(false);
                liberaDadosNegociacao(false);
            }
            m_p.habilitaValorComissao(false);
        }
    } else {
        precos->setEnabled(false);
        libera->setEnabled(false);
        m_p.habilitaValorComissao(false);
    }
}

// The argument reaches just the kNegociacao fields. The parties follow the slaughter schedule
// instead, so an order with a schedule keeps them closed even after an undo. A control the window
// does not have is skipped.
void TF_OrdemCompraDetalheLiberacao::liberaDadosNegociacao(bool libera)
{
    for (const char *nome : kNegociacao)
        if (auto *w = m_janela->findChild<QWidget *>(QLatin1String(nome)))
            w->setEnabled(libera);
    // Without an order-rules object the order counts as having no schedule, which leaves the
    // parties open and the advances panel closed.
    const bool comEscala = m_janela->contexto().regras && m_janela->contexto().regras->VerificaExisteEscalaAbate();
    for (const char *nome : kPartes)
        if (auto *w = m_janela->findChild<QWidget *>(QLatin1String(nome)))
            w->setEnabled(!comEscala);
    if (auto *adiantamentos = m_janela->findChild<QWidget *>(QStringLiteral("Panel40")))
        HabilitaControles(adiantamentos, comEscala);
}

// At most one of the two buttons shows: cancel for a lot in situation 'A', return for one in 'C'.
// Whichever shows is enabled just for an empty lot, where a null QUANTIDADE counts as 0 heads.
void TF_OrdemCompraDetalheLiberacao::HabilitaBotoesLoteAlcada()
{
    widgets::SpeedButton *cancela = m_p.btnCancelaLote, *retorna = m_p.btnRetornaLote;
    if (comandos::campo(m_janela->Q_Parametros, "ATIVA_ALCADA_COMPRA").toInt() != 1 || m_janela->Q_LoteAbate->isEmpty()) {
        cancela->hide();
        retorna->hide();
        return;
    }
    // only a lot that holds no head and no price may leave billing
    const bool vazio = lote("QUANTIDADE").toDouble() == 0 && m_p.Q_LoteAbatePreco->isEmpty();
    cancela->setEnabled(vazio);
    retorna->setEnabled(vazio);
    cancela->setVisible(lote("SITUACAO_LOTE").toString() == u"A");
    retorna->setVisible(lote("SITUACAO_LOTE").toString() == u"C");
}

// Reopening loses the position in the list, so the lot is looked up again by its key to keep the
// user on it. The opening also refreshes prices and buttons through the afterOpen handler of the
// lots.
void TF_OrdemCompraDetalheLiberacao::releLotes(const QVariant &idLote)
{
    reabre(m_janela->Q_LoteAbate, {});
    m_janela->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), idLote);
}

void TF_OrdemCompraDetalheLiberacao::b_LiberaFaturamentoClick()
{
    if (!m_p.b_LiberaFaturamento->isEnabled())
        return;
    // Marks the window as releasing for the whole click; the scope guard clears the mark on the
    // early returns and on a SilentAbort thrown by the checks too.
    m_janela->vLiberandoFaturamento = true;
    const auto fim = qScopeGuard([this] { m_janela->vLiberandoFaturamento = false; });
    // Pending edits of the prices and of the order are saved first, because the checks receive
    // keys and would not see values still held in the window.
    if (m_p.Q_LoteAbatePreco->isEditing())
        m_p.Q_LoteAbatePreco->post();
    db::DataSet &linha = *m_janela->MainTable;
    if (linha.isEditing()) {
        m_janela->Grava();
        linha.edit();
    }
    const QVariant idLote = lote("ID_LOTE_ABATE");
    if (liberado_faturamento) {
        if (LoteFaturamentoRegras::VerificaCurralNaoAlocado(ordem("Número Ordem Compra"),
                                                            comandos::campo(m_janela->contexto().empresa, "CODIGO_EMPRESA"),
                                                            ordem("Data Abate")))
            return;
        if (!LoteFaturamentoRegras::VerificaLoteEncerrado(idLote))
            return;
        if (!ui::dialogs().askYesNo(QStringLiteral("Deseja liberar a ordem de compra para o faturamento?"))) {
            m_janela->HabilitaVinculoRecebimento(false);
            return;
        }
        LoteFaturamentoRegras::Liberacao l;
        l.idOrdem = ordem("Número Ordem Compra");
        l.idLote = idLote;
        l.pesoVivo = ordem("Peso Morto").toInt() == 0;
        l.controleDesconto = comandos::campo(m_janela->contexto().parametroCompra, "CONTROLE_DESCONTO").toInt();
        l.comissaoVisivel = !m_p.DBE_Comissao->isHidden();
        l.valorComissao = ordem("VALOR_COMISSAO");
        // Comes before the quota check: a failure here throws before ValidaCotaLiberacaoPreco()
        // can mark the order's items.
        LoteFaturamentoRegras::verificaPrecos(l);
        const db::Query *compra = m_janela->contexto().parametroCompra;
        LoteFaturamentoRegras::Cota cota;
        cota.idOrdem = l.idOrdem;
        cota.idLote = idLote;
        cota.empresa = ordem("Empresa");
        cota.empresaLinha = comandos::campo(m_janela->contexto().empresa, "CODIGO_EMPRESA");
        cota.dataOrdem = ordem("Data");
        cota.dataAbate = ordem("Data Abate");
        cota.uf = ordem("UF");
        cota.pesoVivo = l.pesoVivo;
        cota.utilizaLiberacaoPreco = comandos::campo(compra, "UTILIZA_LIBERACAO_PRECO").toInt();
        cota.validarCotaOc = comandos::campo(compra, "VALIDAR_COTA_OC").toInt();
        cota.cotaAbateDataDigitacao = comandos::campo(compra, "COTA_ABATE_DATA_DIGITACAO").toInt();
        cota.validarCotaMetodo = comandos::campo(compra, "VALIDAR_COTA_METODO").toString();
        LoteFaturamentoRegras::ValidaCotaLiberacaoPreco(cota);
        // Reached when no check has stopped the click. It commits, so what follows cannot take the
        // release back and just brings the controls in line with it.
        LoteFaturamentoRegras::libera(idLote);
        m_precos->login_alteracao_LoteAbatePreco = false;
        m_precos->BloqueiaEdicaoPrecos();
        m_p.btnPrecos->setEnabled(false);
        botaoLibera(false);
        liberaDadosNegociacao(false);
        releLotes(idLote);
        m_p.habilitaValorComissao(false);
    } else if (ui::dialogs().askYesNo(QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?"))) {
        LoteFaturamentoRegras::desfazLiberacao(idLote);
        m_p.btnPrecos->setEnabled(true);
        botaoLibera(true);
        releLotes(idLote);
        liberaDadosNegociacao(true);
        m_p.habilitaValorComissao(true);
    }
    m_janela->HabilitaVinculoRecebimento(false);
}

// Serves both lot buttons, 'C' to cancel and 'A' to return. The grid stops repainting while the
// situation is written and the lots are re-read, and the scope guard turns painting on again even
// when alteraSituacao() throws.
void TF_OrdemCompraDetalheLiberacao::situacaoLote(const QString &situacao)
{
    const QString numero = lote("NUMERO_LOTE").toString();
    if (!ui::dialogs().askYesNo(situacao == u"C" ? QStringLiteral("Confirma o cancelamento do Lote ") + numero + QStringLiteral("?")
                                                 : QStringLiteral("Confirma o retono do Lote ") + numero + QStringLiteral("?")))
        return;
    const QVariant idLote = lote("ID_LOTE_ABATE");
    m_p.grdLotes->setUpdatesEnabled(false);
    const auto fim = qScopeGuard([this] { m_p.grdLotes->setUpdatesEnabled(true); });
    LoteFaturamentoRegras::alteraSituacao(idLote, situacao, comandos::campo(m_janela->Q_Parametros, "ATIVA_ALCADA_COMPRA").toInt(),
                                          ordem("Situação").toString(), ordem("Empresa"), ordem("Número Ordem Compra"));
    releLotes(idLote);
}
