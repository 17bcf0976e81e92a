/*
 * Moves one purchase order to a new slaughter and shipping date, taking the due dates of its
 * instalments along. A click validates the dates, checks that the order may still move, asks the
 * user and, when the company uses the purchase budget, checks the cash of the new due days. The
 * update and the budget adjustments then run in one transaction, so a failure in either keeps the
 * old dates. The old due dates must be read before the update and the new ones after it, since
 * both come from the same column. The queries are members prepared once and reopened on each
 * attempt.
 */
#include "purchase_orders/forecast/TF_OrdemCompraReprogramar.h"
#include "forms/errors/TF_Erro.h"

#include "platform/db/TransactionGuard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Shared by the queries that select by order, which all name their parameter the same way.
void bindOrdem(db::Query &query, qint64 id)
{
    query.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id);
}

} // namespace

TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget *owner, qint64 idOrdemCompraGado)
    : TF_Single_Form5(owner), FIDOrdemCompraGado(idOrdemCompraGado)
{
    setObjectName(QStringLiteral("F_OrdemCompraReprogramar"));
    setWindowTitle(QStringLiteral("Reprogramar para Nova Data de Abate"));
    btnReprogramar = addToolButton(QStringLiteral("btnReprogramar"), QStringLiteral("&Reprogramar"), {});

    auto *campos = new QWidget(clientArea());
    auto *grade = new QGridLayout(campos);
    edtDataAbate = new widgets::ExDateEdit(campos);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataEmbarque = new widgets::ExDateEdit(campos);
    edtDataEmbarque->setObjectName(QStringLiteral("edtDataEmbarque"));
    grade->addWidget(new QLabel(QStringLiteral("Nova Data de Abate"), campos), 0, 0);
    grade->addWidget(edtDataAbate, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Embarque"), campos), 1, 0);
    grade->addWidget(edtDataEmbarque, 1, 1);
    grade->setColumnStretch(2, 1);
    clientLayout()->addWidget(campos);
    clientLayout()->addStretch();

    // The left join keeps the order when its company has no parameter row; NVL then gives 0 and
    // the futures rule does not apply. A missing futures situation reads as 'P', which does not
    // block the move. ABATE_INICIADO becomes 1 as soon as one slaughter record exists in any lot
    // of the order.
    Q_OrdemCompra.setSql(QStringList{
        QStringLiteral("SELECT O.CODIGO_EMPRESA,"),
        QStringLiteral("       NVL(P.ACEITE_NEGOCIACAO_FUTURA, 0) ACEITE_NEGOCIACAO_FUTURA,"),
        QStringLiteral("       NVL(O.NEGOCIACAO_MERCADO_FUTURO, 0) NEGOCIACAO_MERCADO_FUTURO,"),
        QStringLiteral("       NVL(O.SITUACAO_NEGOCIACAO_M_FUTURO, 'P') SITUACAO_NEGOCIACAO_M_FUTURO,"),
        QStringLiteral("       CASE WHEN EXISTS (SELECT 1 FROM KELMO_PEC.LOTE_ABATE L, KELMO_PEC.REGISTRO_ABATE R"),
        QStringLiteral("                          WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
        QStringLiteral("                            AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)"),
        QStringLiteral("            THEN 1 ELSE 0 END ABATE_INICIADO"),
        QStringLiteral("  FROM KELMO_PEC.ORDEM_COMPRA_GADO O"),
        QStringLiteral("  LEFT JOIN KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
    });
    // A company without parameters reads as 0, so the order moves with no budget check or
    // adjustment.
    Q_Parametro.setSql(QStringList{
        QStringLiteral("SELECT O.codigo_empresa, NVL(P.ativa_alcada_compra, 0) ativa_alcada_compra"),
        QStringLiteral("  FROM KELMO_PEC.ORDEM_COMPRA_GADO O"),
        QStringLiteral("  LEFT JOIN KELMO_PEC.PARAMETROS P ON P.codigo_empresa = O.codigo_empresa"),
        QStringLiteral(" WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
    });
    // nova_Data is the due date the instalment would get, worked out without changing anything:
    // slaughter date plus the days of its payment form, passed through dia_util. For a slaughter
    // on 10 March and 30 days, dia_util receives 9 April. Missing days count as 0. The data column
    // is still the stored date.
    Q_FormaPagamento.setSql(QStringList{
        QStringLiteral("SELECT O.codigo_empresa, F.data, F.valor_parcela,"),
        QStringLiteral("       KELMO_FIN.pkg_financeiro.dia_util(O.codigo_empresa, {fn TIMESTAMPADD(SQL_TSI_DAY, NVL(M.DIAS, 0), :DATA_ABATE)}) nova_Data"),
        QStringLiteral("  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F"),
        QStringLiteral("  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = F.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  LEFT JOIN KELMO_MAT.FORMA_PAGAMENTO M ON M.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO"),
        QStringLiteral(" WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" ORDER BY F.data, F.ID_FORMA_PAGAMEN_ORDEM_COMPRA"),
    });
    // A separate query keeps the old dates at hand while Q_FormaPagamento is reopened for the new
    // ones.
    Q_FormaPagamentoOLD.setSql(QStringList{
        QStringLiteral("SELECT O.codigo_empresa, F.data"),
        QStringLiteral("  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F"),
        QStringLiteral("  JOIN KELMO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = F.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" ORDER BY F.data, F.ID_FORMA_PAGAMEN_ORDEM_COMPRA"),
    });
    Q_CaixaDisponivel.setSql(QStringList{
        QStringLiteral("SELECT NVL(CAIXA_DISPONIVEL, 0) CAIXA_DISPONIVEL"),
        QStringLiteral("  FROM KELMO_PEC.ALCADA_COMPRA_DIARIA"),
        QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND DATA = :DATA"),
    });
    // The block's own COMMIT is left to the caller: the order, its due dates and the budget of
    // the days they leave and reach move together or not at all.
    Q_ExecutaAlteracao.setSql(QStringList{
        QStringLiteral("BEGIN"),
        QStringLiteral("  KELMO.PKG_RPL.enable_replication_mode();"),
        QStringLiteral("  UPDATE KELMO_PEC.ORDEM_COMPRA_GADO"),
        QStringLiteral("     SET DATA_ABATE = :DATA_ABATE, DATA_EMBARQUE = :DATA_EMBARQUE"),
        QStringLiteral("   WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO;"),
        QStringLiteral("  UPDATE KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F"),
        QStringLiteral("     SET F.DATA = DECODE(:ATIVA_ALCADA_COMPRA, 1,"),
        QStringLiteral("           KELMO_FIN.pkg_financeiro.dia_util(:CODIGO_EMPRESA, {fn TIMESTAMPADD(SQL_TSI_DAY,"),
        QStringLiteral("               NVL((SELECT M.DIAS FROM KELMO_MAT.FORMA_PAGAMENTO M WHERE M.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO), 0),"),
        QStringLiteral("               :DATA_ABATE)}),"),
        QStringLiteral("           {fn TIMESTAMPADD(SQL_TSI_DAY,"),
        QStringLiteral("               NVL((SELECT M.DIAS FROM KELMO_MAT.FORMA_PAGAMENTO M WHERE M.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO), 0),"),
        QStringLiteral("               :DATA_ABATE)})"),
        QStringLiteral("   WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO;"),
        QStringLiteral("  KELMO.PKG_RPL.DISABLE_replication_mode();"),
        QStringLiteral("END;"),
    });

    connect(btnReprogramar, &QToolButton::clicked, this, [this] { ui::guarded([this] { btnReprogramarClick(); }); });
    resize(380, 150);
}

void TF_OrdemCompraReprogramar::btnReprogramarClick()
{
    const QDate abate = edtDataAbate->date();
    const QDate embarque = edtDataEmbarque->date();
    // The dates are checked first, so an invalid one never costs a query; ordemPodeMover then
    // reads the order afresh on each click.
    if (!datasValidas(abate, embarque) || !ordemPodeMover())
        return;
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja mover a ordem de compra para nova data informada?")))
        return;

    // Closed and reopened because the window stays open after a refusal, and a second click must
    // not work on the values of the first.
    Q_Parametro.close();
    bindOrdem(Q_Parametro, FIDOrdemCompraGado);
    Q_Parametro.open();
    // Only the value 1 switches the budget on.
    const bool alcada = Q_Parametro.fieldByName(QStringLiteral("ativa_alcada_compra"))->asInteger() == 1;
    if (alcada) {
        if (!caixaSuficiente(abate))
            return;
        // Opened before the update overwrites the due dates. Read later, it would return the new
        // days and the days being left would never be adjusted.
        Q_FormaPagamentoOLD.close();
        bindOrdem(Q_FormaPagamentoOLD, FIDOrdemCompraGado);
        Q_FormaPagamentoOLD.open();
    }

    // commit is reached only when neither the update nor an adjustment has thrown. The guard is
    // bound to the database of the update query.
    try {
        db::TransactionGuard transacao(*Q_ExecutaAlteracao.database());
        move(abate, embarque, alcada);
        if (alcada)
            ajustaSaldos(abate);
        transacao.commit();
    } catch (const std::exception &e) {
        // The window stays open with the dates as typed, so the user can change them and try
        // again.
        MostraFalha(QStringLiteral("Falha ao Reprogramar a Ordem de Compra!"), e);
        return;
    }
    setModalResult(ui::mrOk);
}

bool TF_OrdemCompraReprogramar::datasValidas(const QDate &abate, const QDate &embarque) const
{
    const QDate hoje = QDate::currentDate();
    // The first failing test gives the message, so validity comes before each comparison: an
    // invalid date would otherwise be reported as being in the past. Today itself is accepted for
    // both dates, by the clock of this machine.
    const QString erro = !abate.isValid()  ? QStringLiteral("É obrigatório informar a Nova Data de Abate!")
        : abate < hoje                     ? QStringLiteral("A Nova Data de Abate não pode ser menor que HOJE!")
        : !embarque.isValid()              ? QStringLiteral("É obrigatório informar a Data Embarque!")
        : embarque < hoje                  ? QStringLiteral("A Data Embarque não pode ser menor que HOJE!")
                                           : QString();
    if (erro.isEmpty())
        return true;
    ui::dialogs().showError(erro);
    return false;
}

bool TF_OrdemCompraReprogramar::ordemPodeMover()
{
    Q_OrdemCompra.close();
    bindOrdem(Q_OrdemCompra, FIDOrdemCompraGado);
    Q_OrdemCompra.open();
    // an order that is gone would move nothing and still be reported as moved
    if (Q_OrdemCompra.isEmpty()) {
        ui::dialogs().showError(QStringLiteral("Ordem de Compra não encontrada!"));
        return false;
    }
    // Once slaughter has begun the order stays on its day, whatever its other settings.
    if (Q_OrdemCompra.fieldByName(QStringLiteral("ABATE_INICIADO"))->asInteger() == 1) {
        ui::dialogs().showError(QStringLiteral("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!"));
        return false;
    }
    // All three must hold: the company works with futures acceptance, this order is a futures
    // deal, and its situation is "A". A futures order still at "P" can move.
    if (Q_OrdemCompra.fieldByName(QStringLiteral("ACEITE_NEGOCIACAO_FUTURA"))->asInteger() == 1
        && Q_OrdemCompra.fieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->asInteger() == 1
        && Q_OrdemCompra.fieldByName(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->asString() == u"A") {
        ui::dialogs().showError(
            QStringLiteral("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!"));
        return false;
    }
    return true;
}

void TF_OrdemCompraReprogramar::abreFormasPagamento(const QDate &abate)
{
    // A new date needs a new execution, because nova_Data is computed by the server from
    // DATA_ABATE.
    Q_FormaPagamento.close();
    bindOrdem(Q_FormaPagamento, FIDOrdemCompraGado);
    Q_FormaPagamento.paramByName(QStringLiteral("DATA_ABATE")).setValue(abate);
    Q_FormaPagamento.open();
}

bool TF_OrdemCompraReprogramar::caixaSuficiente(const QDate &abate)
{
    // Runs before the update, so the stored data column still holds the old due dates and the
    // check relies on nova_Data. An order without instalments passes, as the loop has nothing to
    // refuse.
    abreFormasPagamento(abate);
    for (Q_FormaPagamento.first(); !Q_FormaPagamento.eof(); Q_FormaPagamento.next()) {
        const QDate novaData = Q_FormaPagamento.fieldByName(QStringLiteral("nova_Data"))->asDateTime().date();
        Q_CaixaDisponivel.close();
        Q_CaixaDisponivel.paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(Q_FormaPagamento.fieldByName(QStringLiteral("codigo_empresa"))->value());
        Q_CaixaDisponivel.paramByName(QStringLiteral("DATA")).setValue(novaData);
        Q_CaixaDisponivel.open();
        // A day with no budget row is refused just like one with too little cash. Equal amounts
        // pass: an instalment of 5000 fits a balance of 5000, while 5000.01 does not. The first
        // day that fails ends the check and is named in the warning.
        if (Q_CaixaDisponivel.isEmpty()
            || Q_FormaPagamento.fieldByName(QStringLiteral("valor_parcela"))->asFloat()
                > Q_CaixaDisponivel.fieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->asFloat()) {
            ui::dialogs().showWarning(QStringLiteral("Não foi possível realizar a repromagração porque não há \"Caixa Disponível\" em ")
                                      + novaData.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!"));
            return false;
        }
    }
    return true;
}

// Needs Q_Parametro still open on this order, as the company comes from it. It throws on failure
// and leaves the commit to the caller.
void TF_OrdemCompraReprogramar::move(const QDate &abate, const QDate &embarque, bool alcada)
{
    Q_ExecutaAlteracao.paramByName(QStringLiteral("DATA_ABATE")).setValue(abate);
    Q_ExecutaAlteracao.paramByName(QStringLiteral("DATA_EMBARQUE")).setValue(embarque);
    bindOrdem(Q_ExecutaAlteracao, FIDOrdemCompraGado);
    Q_ExecutaAlteracao.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(Q_Parametro.fieldByName(QStringLiteral("codigo_empresa"))->value());
    // Sent as 1 or 0 because DECODE in the block compares it with 1.
    Q_ExecutaAlteracao.paramByName(QStringLiteral("ATIVA_ALCADA_COMPRA")).setValue(alcada ? 1 : 0);
    Q_ExecutaAlteracao.execSQL();
}

// The budget of every day an instalment left and of every day one reached.
void TF_OrdemCompraReprogramar::ajustaSaldos(const QDate &abate)
{
    db::Query ajuste;
    ajuste.setSql(QStringList{
        QStringLiteral("begin "),
        QStringLiteral("   KELMO_PEC.PKG_ALCADA_COMPRA_DIARIA.AJUSTA_SALDO_NA_DATA(:CODIGO_EMPRESA, :DATA_BASE); "),
        QStringLiteral("end; "),
    });
    // Takes either query, since both name the due date data and the company codigo_empresa. It
    // runs once for each instalment, so two instalments on the same day adjust that day twice.
    const auto ajustaDe = [&ajuste](db::Query &formas) {
        for (formas.first(); !formas.eof(); formas.next()) {
            ajuste.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(formas.fieldByName(QStringLiteral("codigo_empresa"))->value());
            ajuste.paramByName(QStringLiteral("DATA_BASE")).setValue(formas.fieldByName(QStringLiteral("data"))->value());
            ajuste.execSQL();
        }
    };
    // Walks the rows read before the update, giving the days that lose an instalment.
    ajustaDe(Q_FormaPagamentoOLD);
    // Reopened after the update so that data now returns the stored new dates; the rows opened by
    // caixaSuficiente still carry the old ones. If an instalment moves from 9 April to 16 April,
    // the first pass handles the 9th and this one the 16th.
    abreFormasPagamento(abate);
    ajustaDe(Q_FormaPagamento);
}
