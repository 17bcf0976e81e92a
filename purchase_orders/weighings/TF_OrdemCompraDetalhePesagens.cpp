/*
 * Connects the lot page's buttons to the windows and reports they open. The constructor installs
 * the click handlers and gives the slip dispatcher three callbacks, one per layout. A handler
 * stores pending edits, takes the order and lot from the rows current in the window at that
 * moment, and opens its window modally; where that window may have changed prices, they are reread
 * afterwards. The user confirmed by the billing login is kept between clicks and passed to the
 * carcass-weighing generation.
 */
#include "purchase_orders/weighings/TF_OrdemCompraDetalhePesagens.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Guard.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/logins/TF_LoginFaturamento.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/settlement/TF_Acerto.h"
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRelAdiantamento.h"
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRomaneioAbate.h"
#include "purchase_orders/weighings/DespachoRomaneio.h"
#include "purchase_orders/weighings/RelatorioRomaneioAbateH.h"
#include "purchase_orders/weighings/RelatorioRomaneioAbateM.h"
#include "forms/reports/TF_Preview.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/weighings/TF_GeraPesagemCarcaca.h"
#include "purchase_orders/weighings/TF_ReclassificacaoPesagens.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace {

// The lots of every settlement the lot belongs to that is not cancelled.
const char *const kSqlAcertoLote =
    "SELECT AL2.ID_LOTE_ABATE, L.NUMERO_LOTE\n"
    "  FROM KELMO_PEC.ACERTO_LOTE AL\n"
    "  JOIN KELMO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO\n"
    "  JOIN KELMO_PEC.ACERTO_LOTE AL2 ON AL2.ID_ACERTO = A.ID_ACERTO\n"
    "  JOIN KELMO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = AL2.ID_LOTE_ABATE\n"
    " WHERE AL.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
    "   AND NVL(A.SITUACAO_ACERTO, ' ') <> 'C'\n"
    " ORDER BY L.NUMERO_LOTE";

} // namespace

// Copies botoes, but the widgets and queries it points to are not owned here and have to outlive
// this object.
TF_OrdemCompraDetalhePesagens::TF_OrdemCompraDetalhePesagens(const BotoesPesagem &botoes, QObject *parent)
    : QObject(parent), despacho(new DespachoRomaneio(this)), Q_AcertoLote(comandos::consulta(this, "Q_AcertoLote", QString::fromUtf8(kSqlAcertoLote))),
      m_b(botoes)
{
    // hidden until the billing login reveals it
    m_b.btnGeraPesagens->hide();
    Visualizar1 = new QAction(QStringLiteral("Visualizar Tudo"), m_b.janela);
    Visualizar1->setObjectName(QStringLiteral("Visualizar1"));
    Visualizar1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    Visualizar1->setShortcutContext(Qt::WindowShortcut);
    // Qt activates an action's shortcut only once the action has been added to a widget, so
    // without this call the key combination would do nothing.
    m_b.janela->addAction(Visualizar1);
    connect(Visualizar1, &QAction::triggered, this, [this] { ui::guarded([this] { Visualizar1Click(); }); });

    m_b.btnGeraPesagens->setToolTip(QStringLiteral("Gera Pesagem das Carcaças"));
    m_b.btnImprimeRomaneio->setToolTip(QStringLiteral("Imprime Romaneio de Abate"));
    m_b.btnReclassifica->setToolTip(QStringLiteral("Alterar Classificação"));
    m_b.btnRelatorioAcerto->setToolTip(QStringLiteral("Imprimir Acerto"));
    // With doBotao false the report is still opened, so a lot without data is announced, but no
    // preview follows. The report is a local object, destroyed when the preview call returns.
    despacho->relatorioH = [this](qint64 idLote, bool doBotao) {
        RelatorioRomaneioAbateH relatorio;
        if (!relatorio.abre(idLote)) {
            ui::dialogs().showInformation(DespachoRomaneio::kSemDados);
            return;
        }
        if (doBotao)
            TF_Preview::run(m_b.janela, relatorio.rbRelatorioRomaneioAbate);
    };
    despacho->relatorioM = [this](qint64 idLote, bool doBotao) {
        RelatorioRomaneioAbateM relatorio;
        if (!relatorio.abre(idLote)) {
            ui::dialogs().showInformation(DespachoRomaneio::kSemDados);
            return;
        }
        relatorio.abreTotalGeral();
        if (doBotao)
            TF_Preview::run(m_b.janela, relatorio.ppLayout_M);
    };
    // Unlike the two report callbacks, this one does nothing when doBotao is false, not even the
    // check for data.
    despacho->janelaN = [this](qint64 idLote, bool doBotao) {
        if (!doBotao)
            return;
        TF_OrdemCompraDetalheRomaneioAbate romaneio(m_b.janela);   // previews, then goes
        romaneio.visualizarRomaneio(idLote);
    };
    m_b.btnGeraPesagens->onClick = [this](QObject *) { onGeraPesagensClick(); };
    m_b.btnImprimeRomaneio->onClick = [this](QObject *) { onImprimeRomaneioClick(); };
    m_b.btnReclassifica->onClick = [this](QObject *) { onReclassificaClick(); };
    m_b.btnRelatorioAcerto->onClick = [this](QObject *) { onRelatorioAcertoClick(); };
    m_b.btnAcerto->onClick = [this](QObject *) { btnAcertoClick(); };
}

QVariant TF_OrdemCompraDetalhePesagens::ordem(const char *campo) const
{
    return comandos::campo(m_b.janela->MainTable, campo);
}

QVariant TF_OrdemCompraDetalhePesagens::lote(const char *campo) const
{
    return comandos::campo(m_b.janela->Q_LoteAbate, campo);
}

// The five button handlers call this first, so that SQL run afterwards reads what the user
// entered. Lots go before their prices, and a query not being edited is skipped. An exception here
// leaves the handler before it opens anything.
void TF_OrdemCompraDetalhePesagens::postaEGrava()
{
    for (db::Query *q : {m_b.janela->Q_LoteAbate, m_b.Q_LoteAbatePreco}) {
        if (q->isEditing()) {
            q->post();
            q->applyUpdates();
        }
    }
}

void TF_OrdemCompraDetalhePesagens::Visualizar1Click()
{
    const std::unique_ptr<TF_LoginFaturamento> login(ui::Form::create<TF_LoginFaturamento>(m_b.janela));
    login->showModal();
    if (!login->conectou)
        return;
    usuarioConfirmado = login->current_user;
    // This toggles: one successful login reveals the button and the next hides it again. isHidden
    // reads the button's own flag, whereas isVisible would also be false while its page is not
    // showing.
    m_b.btnGeraPesagens->setVisible(m_b.btnGeraPesagens->isHidden());
}

void TF_OrdemCompraDetalhePesagens::onGeraPesagensClick()
{
    postaEGrava();
    LoteGeracaoPesagem dados;
    dados.idLoteAbate = lote("ID_LOTE_ABATE").toLongLong();
    dados.numeroOrdemCompra = ordem("Número Ordem Compra");
    dados.dataAbate = ordem("Data Abate").toDate();
    dados.empresa = comandos::valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM KELMO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                    {{"CODIGO_EMPRESA", ordem("Empresa")}}).toString();
    // NVL makes the expected quantity 0 for an order without items, where SUM alone gives null.
    dados.quantidadePrevista =
        comandos::valor(QStringLiteral("SELECT NVL(SUM(QUANTIDADE), 0) FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO "
                                       "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                        {{"ID_ORDEM_COMPRA_GADO", dados.numeroOrdemCompra}}).toInt();
    {
        const std::unique_ptr<TF_GeraPesagemCarcaca> gera(
            ui::Form::create<TF_GeraPesagemCarcaca>(m_b.janela, dados, usuarioConfirmado));
        gera->showModal();
    }
    // the lot's prices follow the weighings just written or removed
    m_b.reabreLote();
}

void TF_OrdemCompraDetalhePesagens::onImprimeRomaneioClick()
{
    postaEGrava();
    despacho->imprime(lote("ID_LOTE_ABATE").toLongLong(), ordem("Empresa").toLongLong(), ordem("Data Abate").toDate());
}

void TF_OrdemCompraDetalhePesagens::onReclassificaClick()
{
    postaEGrava();
    // Taken before the window opens, so the reread goes back to this lot whatever happens in
    // between.
    const QVariant idLote = lote("ID_LOTE_ABATE");
    // the lot's prices follow the re-graded weighings, also when the window failed
    const auto relendo = qScopeGuard([this, idLote] {
        ui::guarded([this, idLote] {
            m_b.Q_LoteAbatePreco->close();
            m_b.Q_LoteAbatePreco->paramByName(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote);
            m_b.Q_LoteAbatePreco->open();
        });
    });
    // Declared after the guard and therefore destroyed before it runs: the window is gone when
    // Q_LoteAbatePreco, which it was given, is closed and reopened.
    const auto janela = ui::createScoped(F_ReclassificacaoPesagens, m_b.janela, m_b.Q_LoteAbatePreco, m_b.janela->Q_Parametros);
    janela->showModal();
}

// Appends every lot sharing a non-cancelled settlement with idLote, itself included, or idLote
// alone when there is none. Repeats are kept: if lots 10 and 11 share a settlement, calling this
// for both yields 10, 11, 10, 11.
void TF_OrdemCompraDetalhePesagens::adicionaLotesAcerto(qint64 idLote, QList<qint64> &lotes)
{
    comandos::reabre(Q_AcertoLote, {{"ID_LOTE_ABATE", idLote}});
    if (Q_AcertoLote->isEmpty()) {
        lotes.append(idLote);
        return;
    }
    for (Q_AcertoLote->first(); !Q_AcertoLote->eof(); Q_AcertoLote->next())
        lotes.append(Q_AcertoLote->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->asInteger());
}

// Without the single receipt the current lot decides. With it, two or more selected rows do, and
// fewer than two mean all the loaded lots: of five, selecting rows 3 and 1 gives rows 1 and 3,
// while selecting only row 2 gives rows 0 to 4. A closed or empty lot query gives an empty list.
QList<qint64> TF_OrdemCompraDetalhePesagens::lotesDoAcerto()
{
    QList<qint64> lotes;
    db::Query *q = m_b.janela->Q_LoteAbate;
    if (!q->isActive() || q->isEmpty())
        return lotes;
    if (!m_b.cbxReciboUnico->isChecked()) {
        adicionaLotesAcerto(lote("ID_LOTE_ABATE").toLongLong(), lotes);
        return lotes;
    }
    // the lots are read from their rows in place: moving through the lots would re-read each
    // lot's prices and drop the user's pick
    QList<int> linhas;
    if (m_b.grdLotes->selectionModel())
        for (const QModelIndex &i : m_b.grdLotes->selectionModel()->selectedRows())
            linhas.append(i.row());
    std::sort(linhas.begin(), linhas.end());
    if (linhas.size() < 2) {
        linhas.clear();
        for (int r = 0; r < q->recordCount(); ++r)
            linhas.append(r);
    }
    const int campo = q->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->index();
    for (int r : linhas)
        adicionaLotesAcerto(q->valueAt(r, campo).toLongLong(), lotes);
    return lotes;
}

void TF_OrdemCompraDetalhePesagens::onRelatorioAcertoClick()
{
    postaEGrava();
    const auto relatorio = ui::createScoped(F_OrdemCompraDetalheRelAdiantamento, m_b.janela);
    relatorio->vORDEM_COMPRA = ordem("Número Ordem Compra").toDouble();
    relatorio->vFILTRA_LOTE_ABATE = 1;
    relatorio->vIMPRIME_RECIBO_UNICO = m_b.cbxReciboUnico->isChecked() ? 1 : 0;
    relatorio->vALIQUOTA_FUNRURAL = m_b.janela->v_aliquota_funrural;
    const QList<qint64> lotes = lotesDoAcerto();
    // The lots are gathered before this call, so a failing query leaves the earlier list alone.
    // With no lots nothing is added and the window still opens.
    LimpaClausulaIn(1);
    for (qint64 l : lotes)
        GravaClausulaIn(1, l);
    relatorio->showModal();
}

void TF_OrdemCompraDetalhePesagens::btnAcertoClick()
{
    postaEGrava();
    const auto acerto = ui::createScoped(F_Acerto, m_b.janela);
    acerto->FIdOrdemCompraGado = ordem("Número Ordem Compra").toLongLong();
    acerto->showModal();
}
