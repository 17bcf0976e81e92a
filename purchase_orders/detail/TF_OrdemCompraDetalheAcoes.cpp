// The detail window's state actions: close, cancel and approve, each with its undo. The order
// package does the server's part; these routines ask, call it and bring the row up to date.

#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include "forms/errors/TF_Erro.h"
#include "frame/SharedRoutines.h"
#include "integration/TOrdemCompraAnimais.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/justification/TF_JustificativaOrdemCompraGado.h"
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/OrdemCompraLista.h"
#include "purchase_orders/order/OrdemCompraRegras.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"

#include <QScopeGuard>
#include <optional>

namespace {

// These captions are the field names fieldByName looks up, accents included, so they must match
// the dataset's column names letter for letter.
const QString kNumero = QStringLiteral("Número Ordem Compra");
const QString kSituacao = QStringLiteral("Situação");

QString situacaoDa(db::DataSet &row) { return row.fieldByName(kSituacao)->asString(); }
qint64 numeroDa(db::DataSet &row) { return row.fieldByName(kNumero)->asInteger(); }

// Gives -1, 0 or 1 for a total below, at or above 100%. Three shares of 33.3333 add up to 99.9999,
// scale to 999999 and give -1; with the last one at 33.3334 the total scales to 1000000 and gives
// 0.
int comparaCem(double soma)
{
    // the percentages are stored with four decimals: compare at that scale, free of binary noise
    const qint64 escala = qRound64(soma * 10000.0);
    // 1000000 is 100% at the four-decimal scale.
    return escala < 1000000 ? -1 : escala > 1000000 ? 1 : 0;
}

} // namespace

// Runs one procedure of the order package for one order, as an anonymous block. It neither opens
// nor commits a transaction itself, so Cancelar and Aprovar can put it under their own guard
// together with other work.
void TF_OrdemCompraDetalhe::executaPacote(Pacote acao, qint64 idOrdemCompra)
{
    // The value of Pacote is the index here, so this list must keep the enum's order; an entry out
    // of place would run a different action on the order.
    static const char *const procedimentos[] = {"FECHAR", "DESFAZER_FECHAR", "CANCELAR", "DESFAZER_CANCELAR", "APROVAR",
                                                "DESFAZER_APROVAR"};
    db::Query bloco;
    // A procedure name cannot be a bind variable, so it is put into the text, and only from the
    // fixed list above. The order number is bound.
    bloco.setSql(QStringList{QStringLiteral("BEGIN"),
                             QStringLiteral("KELMO_PEC.PKG_ORDEM_COMPRA_GADO.%1(:ID_ORDEM_COMPRA_GADO);")
                                 .arg(QLatin1String(procedimentos[int(acao)])),
                             QStringLiteral("END;")});
    bloco.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra);
    bloco.execSQL();
}

// True only while the main table is open with its row in Edit; a row in Browse or Insert does not
// count.
bool TF_OrdemCompraDetalhe::seguraLinha() const
{
    return MainTable && MainTable->isActive() && MainTable->state() == db::DataSetState::Edit;
}

// Brings the window's row in line after the package has changed the order on the server: the new
// situation is read through OrdemCompraRegras and saved with the row. It works on MainTable, not
// on the dataset handed to Fechar, Cancelar or Aprovar, and does nothing when this window has no
// row in Edit.
void TF_OrdemCompraDetalhe::AtualizaSituacaoOrdem()
{
    if (!seguraLinha())
        return;
    const QString situacao = OrdemCompraRegras::situacaoOrdem(numeroDa(*MainTable));
    // an order in the situation the row holds, and otherwise untouched, has nothing to save:
    // showing it writes nothing (the save would write the listing's figures over the table's)
    if (situacao == situacaoDa(*MainTable) && !temAlteracao())
        return;
    // The flag marks this save as a situation update. The scope guard lowers it on each way out,
    // including a Grava that throws; left up, later saves would still pass for situation updates.
    v_atualizando_situacao = true;
    const auto restaura = qScopeGuard([this] { v_atualizando_situacao = false; });
    MainTable->fieldByName(kSituacao)->setValue(situacao);
    Grava();
    // The row goes back to Edit, the state seguraLinha asks for; without it the next action's
    // update would return before doing anything.
    MainTable->edit();
}

// Returns true when the close may go on: the number is filled in, or the integration is not in
// use. A parameter query that is absent, closed or empty counts as not in use, and a number made
// of blanks counts as missing. On false the warning has already been shown.
bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramentoTAC(db::DataSet &row)
{
    db::Query *parametro = m_contexto.parametroCompra;
    const bool monitora = parametro && parametro->isActive() && !parametro->isEmpty()
        && parametro->fieldByName(QStringLiteral("UTILIZA_INTEGRACAO_NICEPLANET"))->asInteger() == 1;
    if (!monitora)
        return true;
    // the edit shows the row's field; the row is read directly so the hidden window judges the same
    if (!row.fieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->asString().trimmed().isEmpty())
        return true;
    ui::dialogs().showWarning(QStringLiteral("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "));
    return false;
}

// A toggle on the row it is given: situation FE means undo the close, any other means close. False
// means the user answered no; a failed check shows its message and leaves by SilentAbort, so the
// caller's later steps do not run.
bool TF_OrdemCompraDetalhe::Fechar(db::Query *MTable)
{
    const qint64 id = numeroDa(*MTable);
    if (situacaoDa(*MTable) == u"FE") {
        if (!ui::dialogs().askYesNo(QStringLiteral("Deseja desfazer o fechamento?")))
            return false;
        // Undoing needs none of the payment or monitoring checks below.
        executaPacote(Pacote::DesfazerFechar, id);
        AtualizaSituacaoOrdem();
        return true;
    }
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja fechar a ordem selecionada?")))
        return false;
    // SUM over the whole result repeats the total on each row, so one query answers both checks:
    // no row means no payment form, and the first row already holds the total. Shares of 60 and 40
    // come back as two rows, each with 100.
    db::Query Q_ValidaFormaPagamento;
    Q_ValidaFormaPagamento.setSql(QStringLiteral("SELECT P.ID_FORMA_PAGAMEN_ORDEM_COMPRA, P.PORCENTAGEM,\n"
                                                 "       SUM(P.PORCENTAGEM) OVER() SOMA_PORCENTAGEM\n"
                                                 "  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P\n"
                                                 " WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"));
    Q_ValidaFormaPagamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id);
    Q_ValidaFormaPagamento.open();
    if (Q_ValidaFormaPagamento.isEmpty()) {
        ui::dialogs().showError(QStringLiteral("É necessário cadastrar as Formas de Pagamento! "));
        // The message is already on screen. Returning false here would look to the caller like a
        // user who declined.
        throw db::SilentAbort();
    }
    const int soma = comparaCem(Q_ValidaFormaPagamento.fieldByName(QStringLiteral("SOMA_PORCENTAGEM"))->asFloat());
    if (soma != 0) {
        ui::dialogs().showError(soma < 0 ? QStringLiteral("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ")
                                         : QStringLiteral("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! "));
        throw db::SilentAbort();
    }
    if (!ValidaNumeroMonitoramentoTAC(*MTable)) {
        // The routine also serves a window that is not shown, where there is no field to send the
        // user to.
        if (isVisible())
            edtNumeroTAC->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    // Reached only with payment forms adding up to 100%, and with the monitoring number when it is
    // required.
    executaPacote(Pacote::Fechar, id);
    AtualizaSituacaoOrdem();
    return true;
}

// A toggle like Fechar, on situation CA. Cancelling goes through four gates in order: no receipt
// or producer invoice, the user's yes, a reason, and then the transaction. False means the
// question or the reason was declined; existing entries raise SilentAbort.
bool TF_OrdemCompraDetalhe::Cancelar(db::Query *MTable)
{
    const qint64 id = numeroDa(*MTable);
    if (situacaoDa(*MTable) == u"CA") {
        if (!ui::dialogs().askYesNo(QStringLiteral("Deseja desfazer o cancelamento?")))
            return false;
        executaPacote(Pacote::DesfazerCancelar, id);
        AtualizaSituacaoOrdem();
        return true;
    }
    // Only whether a row comes back matters; the values 1 and 2 are not read. One receipt or one
    // producer invoice is enough to stop the cancellation.
    db::Query lancamentos;
    lancamentos.setSql(QStringList{QStringLiteral("SELECT 1 t "), QStringLiteral("  FROM kelmo_pec.recebimento_gado r "),
                                   QStringLiteral(" WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado "),
                                   QStringLiteral("UNION ALL "), QStringLiteral("SELECT 2 t "),
                                   QStringLiteral("  FROM kelmo_pec.nota_fiscal_produtor n "),
                                   QStringLiteral(" WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado ")});
    lancamentos.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(id);
    lancamentos.open();
    if (!lancamentos.isEmpty()) {
        ui::dialogs().showInformation(QStringLiteral(
            "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de Compra,antes de "
            "Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas Fiscais sejam excluídos!"));
        throw db::SilentAbort();
    }
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja cancelar a ordem selecionada?")))
        return false;
    // the reason is required and goes with the cancellation: no reason, no cancellation
    const std::optional<QString> justificativa = TF_JustificativaOrdemCompraGado::pede(this);
    if (!justificativa)
        return false;
    // From here the package call and the reason stand or fall together: an exception before the
    // commit rolls both back. The dialogs come earlier, so the transaction is not held open while
    // the user types.
    db::TransactionGuard transacao(*MTable->database());
    executaPacote(Pacote::Cancelar, id);
    db::Query grava;
    // The reason gets its own UPDATE because AtualizaSituacaoOrdem may save nothing, as when this
    // window has no row in Edit.
    grava.setSql(QStringLiteral("UPDATE /*PRG# 3362*/ KELMO_PEC.ORDEM_COMPRA_GADO\n"
                                "   SET JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA\n"
                                " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"));
    grava.paramByName(QStringLiteral("JUSTIFICATIVA")).setValue(*justificativa);
    grava.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id);
    grava.execSQL();
    // the row writes the column back when it is saved: it must carry the same text
    if (MTable->state() == db::DataSetState::Browse)
        MTable->edit();
    MTable->fieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"))->setValue(*justificativa);
    AtualizaSituacaoOrdem();                                // on this window's row the save commits both
    // If the save above committed, there is no transaction left to close. If it did not run, this
    // commit is what keeps the cancellation and its reason.
    if (MTable->database()->inTransaction())
        transacao.commit();
    return true;
}

// A toggle on situation AP that must keep the database and the webhook in agreement. Inside the
// transaction it runs the package, tells the webhook, then commits; a failure after the webhook
// may have heard is answered with the opposite call. False means the user said no; failures leave
// as exceptions.
bool TF_OrdemCompraDetalhe::Aprovar(db::Query *MTable)
{
    db::Database &database = *MTable->database();
    db::TransactionGuard transacao(database);
    const qint64 id = numeroDa(*MTable);
    const bool aprovada = situacaoDa(*MTable) == u"AP";
    if (!ui::dialogs().askYesNo(aprovada ? QStringLiteral("Deseja desfazer aprovação?")
                                         : QStringLiteral("Deseja aprovar a ordem selecionada?"))) {
        // Nothing has been changed yet; this only ends the transaction opened above.
        transacao.commit();
        return false;
    }
    executaPacote(aprovada ? Pacote::DesfazerAprovar : Pacote::Aprovar, id);
    AtualizaSituacaoOrdem();
    // on this window's own row the save above has already committed the change
    const bool gravada = !database.inTransaction();
    const QString operacao = aprovada ? QStringLiteral("D") : QStringLiteral("I");
    const QString oposta = aprovada ? QStringLiteral("I") : QStringLiteral("D");
    const QString naoGravada = (aprovada ? QStringLiteral("O desfazimento da aprovação da ordem de compra %1 não foi gravado.")
                                         : QStringLiteral("A aprovação da ordem de compra %1 não foi gravada."))
                                   .arg(id);
    // The webhook heard of a change this side does not keep: the change is rolled back and the
    // webhook hears the opposite call for the same order, built from the order as it stays.
    const auto desfazNoWebhook = [&](const std::exception &falha) {
        // A rollback that fails must not stop the opposite call and the message below, so its
        // error is dropped here.
        try {
            database.rollback();
        } catch (...) {
        }
        // a commit cut with no answer may have stored the change: its own message says so
        const auto *cortado = dynamic_cast<const db::CommitInterrupted *>(&falha);
        // Only a commit with an unknown outcome gets the "may have been saved" wording; other
        // failures say plainly that the change was not saved.
        QString contexto = cortado && cortado->outcome() == db::CommitInterrupted::Outcome::Unknown
            ? (aprovada ? QStringLiteral("O desfazimento da aprovação da ordem de compra %1 pode ter sido gravado; o WebHooks "
                                         "foi avisado do contrário.")
                        : QStringLiteral("A aprovação da ordem de compra %1 pode ter sido gravada; o WebHooks foi avisado "
                                         "do contrário."))
                  .arg(id)
            : naoGravada;
        try {
            EnviaWebhookOrdemCompraAnimais(QString::number(id), oposta);
        } catch (const std::exception &desfazer) {
            // A second failure is added to the message instead of replacing it, so the user learns
            // both that the change was not kept and that the webhook still holds it.
            contexto += QChar(13) + QStringLiteral("O WebHooks não pôde ser avisado: ") + QString::fromUtf8(desfazer.what());
        }
        // what was not saved comes first; the error window tells the server's condition below it
        // and keeps the server's own text as technical information
        MostraFalha(contexto, falha);
        // The failure has been shown, so SilentAbort takes the place of the original exception. It
        // also means this lambda does not return normally: the calls below never fall through to
        // the final return true.
        throw db::SilentAbort();
    };

    // the webhook goes first so that its refusal stops the change; it then holds a change the
    // commit below may still lose
    bool talvezRecebido = false;
    try {
        EnviaWebhookOrdemCompraAnimais(QString::number(id), operacao, &talvezRecebido);
    } catch (const std::exception &e) {
        // The answer depends on how far things went. Already committed: nothing can be rolled
        // back, so the error says the change is saved and the webhook may not know. Perhaps
        // received: compensate. Neither: rethrow and let the guard undo the change.
        if (gravada) {
            throw db::Error((aprovada ? QStringLiteral("O desfazimento da aprovação da ordem de compra %1 foi gravado, mas o "
                                                       "WebHooks pode não ter sido avisado.")
                                      : QStringLiteral("A aprovação da ordem de compra %1 foi gravada, mas o WebHooks pode não "
                                                       "ter sido avisado."))
                                .arg(id)
                            + QChar(13) + QString::fromUtf8(e.what()));
        }
        if (talvezRecebido)
            desfazNoWebhook(e);
        throw;                                              // refused or never sent: the guard rolls back
    }
    // The query handed to commit returns a row only if the change is in the table: SITUACAO equal
    // to AP after an approval, different from AP after an undo.
    try {
        // a commit cut mid-way is looked up by the order's situation on a new connection
        transacao.commit({aprovada ? QStringLiteral("SELECT 1 FROM KELMO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :id "
                                                    "AND SITUACAO <> 'AP'")
                                   : QStringLiteral("SELECT 1 FROM KELMO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :id "
                                                    "AND SITUACAO = 'AP'"),
                          {{QStringLiteral("id"), id}}});
    } catch (const db::CommitInterrupted &e) {
        // stored after all: the webhook heard what the ERP holds, and the error window says it was saved
        if (e.outcome() == db::CommitInterrupted::Outcome::Stored)
            throw;
        // Reached when the commit was not stored or its outcome is unknown; in both cases the
        // webhook is told the opposite.
        desfazNoWebhook(e);
    } catch (const std::exception &e) {
        desfazNoWebhook(e);
    }
    return true;
}

// Sends one order to the webhook and turns each kind of failure into a db::Error. When the caller
// passes talvezRecebido, it tells after a failure whether the other side may have the message,
// which decides between a plain rollback and a compensation in Aprovar.
void TF_OrdemCompraDetalhe::EnviaWebhookOrdemCompraAnimais(const QString &idOrdemCompra, const QString &operacao,
                                                           bool *talvezRecebido)
{
    // Cleared first, so an early return or a success does not leave an older value with the
    // caller.
    if (talvezRecebido)
        *talvezRecebido = false;
    // With no such integration set up the call counts as done, and approvals go on without a
    // webhook.
    if (!ExisteIntegracaoApi(TOrdemCompraAnimais::nomeApi, TOrdemCompraAnimais::nomeRecurso))
        return;
    QString resultado;
    // Starts as not sent, so an exception raised before the delivery state is filled in does not
    // trigger a compensation.
    TConexao::Entrega entrega = TConexao::Entrega::NaoEnviada;
    try {
        TOrdemCompraAnimais OrdemCompraAnimais;
        resultado = OrdemCompraAnimais.Post_OrdemCompraAnimais(idOrdemCompra, operacao, QStringLiteral("N"), &entrega);
    } catch (const std::exception &e) {
        // An exception and a returned error text take the same path from here: anything other than
        // OK is a failure.
        resultado = QString::fromUtf8(e.what());
    }
    if (resultado == u"OK")
        return;
    // Accepted counts too: the message can have been taken although the result was not OK.
    if (talvezRecebido)
        *talvezRecebido = entrega == TConexao::Entrega::Incerta || entrega == TConexao::Entrega::Aceita;
    throw db::Error(QStringLiteral("Erro ao comunicar com o WebHooks ") + QChar(13) + resultado);
}

// --- this window's own buttons ---------------------------------------------------------------

void TF_OrdemCompraDetalhe::HabilitaCabecalho(bool habilita)
{
    // The header follows the order's state only where order approval is in use; elsewhere its
    // fields stay as they are.
    if (comandos::campo(Q_Parametros, "APROVACAO_ORDEM_COMPRA").toInt() != 1)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{edtAssessor, edtPecuarista, edtPropriedade, btnBuscaAssessor, btnBuscaPecuarista,
                                                       btnBuscaPropriedade, edtResponsavelAbate, BTN_ResponsavelAbate})
        w->setEnabled(habilita);
}

// Saves what is pending, runs Fechar, then reads the row's situation to learn which way the toggle
// went and brings captions, buttons and header in line.
void TF_OrdemCompraDetalhe::btnFecharClick()
{
    // Fechar's query and the package work on stored rows, so payment forms and header are saved
    // first; otherwise the 100% check would judge the old percentages.
    FormaPagamento->gravaPendente();
    if (linhaEditando()) {
        Grava();
        MainTable->edit();
    }
    OrdemCompraLista *lista = m_contexto.lista;
    const qint64 id = numeroDa(*MainTable);
    // FE before the call means the click will undo the close, and only then must the plannings
    // allow it.
    if (MainTable->fieldByName(kSituacao)->asString() == u"FE" && lista && !lista->ValidaPlanejamentos())
        return;
    if (lista)
        lista->validaFormaPagamento(id);
    // Pending lot edits are posted to the dataset and then applied to the database before the
    // order changes state.
    if (Q_LoteAbate->isActive() && (Q_LoteAbate->state() == db::DataSetState::Edit || Q_LoteAbate->state() == db::DataSetState::Insert)) {
        Q_LoteAbate->post();
        Q_LoteAbate->applyUpdates();
    }
    if (!Fechar(MainTable)) {
        BloqueiaFormaPagamentoAlcada();
        return;
    }
    // Both the purchase parameter and the order's own flag must be 1.
    const bool futuro = comandos::campo(m_contexto.parametroCompra, "ACEITE_NEGOCIACAO_FUTURA").toInt() == 1
        && MainTable->fieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->asInteger() == 1;
    // Fechar has refreshed the situation in this row. The columns that depend on it are set by
    // hand in both branches, as the row is not read again.
    if (MainTable->fieldByName(kSituacao)->asString() == u"PE") {   // the close was undone
        MainTable->fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Pendente"));
        MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->clear();
        MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->clear();
        if (futuro) {
            MainTable->fieldByName(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->setValue(QStringLiteral("P"));
            MainTable->fieldByName(QStringLiteral("DESCR_SIT_NEGOCIACAO_M_FUTURO"))->setValue(QStringLiteral("Pendente"));
            MainTable->fieldByName(QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO"))->clear();
            MainTable->fieldByName(QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"))->clear();
        }
        AtivaBotoes();
        HabilitaCabecalho(true);
        BloqueiaFormaPagamentoAlcada();
        return;
    }
    MainTable->fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Fechada"));
    // The guard locks the header on each way out below, including the early return and an
    // exception from the list's routines.
    const auto cabecalho = qScopeGuard([this] { HabilitaCabecalho(false); });
    // the buttons follow the closed order whatever the approval steps below decide
    AtivaBotoes();
    if (!lista || !lista->validarParametrizacaoAprovacaoPrecoAcimaTabela())
        return;
    lista->fecharOrdemCompraGado();
    lista->gerarAnexoParaAprovacao();
    if (futuro)
        lista->gravaPDFOrdemCompra(id);
    BloqueiaFormaPagamentoAlcada();
}

void TF_OrdemCompraDetalhe::btnCancelarClick()
{
    // Saved first because the package works on the stored order; the row then returns to Edit so
    // that Cancelar can update it.
    if (linhaEditando()) {
        Grava();
        MainTable->edit();
    }
    if (Cancelar(MainTable)) {
        // Read after the toggle: CA is a cancellation, PE an undo back to pending. In another
        // situation the description is left as it is.
        const QString situacao = MainTable->fieldByName(kSituacao)->asString();
        if (situacao == u"CA" || situacao == u"PE")
            MainTable->fieldByName(QStringLiteral("Descrição Situação"))
                ->setValue(situacao == u"CA" ? QStringLiteral("Cancelada") : QStringLiteral("Pendente"));
        AtivaBotoes();
    }
    BloqueiaFormaPagamentoAlcada();
}

void TF_OrdemCompraDetalhe::btnAprovarClick()
{
    // The name that comes back is the user who confirmed, and is used below as the closing user.
    // No name means the approval was given up.
    const std::optional<QString> usuario = ConfirmaAprovacao(this, MainTable->fieldByName(QStringLiteral("Empresa"))->value());
    if (!usuario)
        return;
    // Read before Aprovar, which refreshes the situation; read afterwards it would tell the
    // opposite.
    const bool desfazer = MainTable->fieldByName(kSituacao)->asString() == u"AP";
    const qint64 id = numeroDa(*MainTable);
    if (!Aprovar(MainTable))
        return;
    if (!desfazer) {
        MainTable->fieldByName(kSituacao)->setValue(QStringLiteral("AP"));
        MainTable->fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Aprovada"));
    } else {
        // Undoing an approval leads back to closed, not to pending, so the closing date and user
        // are filled in again.
        MainTable->fieldByName(kSituacao)->setValue(QStringLiteral("FE"));
        MainTable->fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Fechada"));
        // Only the server's day is kept: 14:35 there is stored as 00:00 of the same day.
        MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        MainTable->fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->setValue(*usuario);
    }
    if (m_contexto.lista)
        m_contexto.lista->InsereLog(desfazer ? QStringLiteral("CA") : QStringLiteral("AP"), id);
    // The buttons come first and the lock second, because AtivaBotoes may enable controls the lock
    // has to disable. After an undo the same call reopens them if the order is no longer locked.
    AtivaBotoes();
    if (comandos::campo(Q_Parametros, "APROVACAO_ORDEM_COMPRA").toInt() == 1)
        BloqueiaOrdemAprovada(OrdemCompraDetalheBotoes::Bloqueio::Aprovacao);
}
