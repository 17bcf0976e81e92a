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
#include "purchase_orders/order/OrdemCompraRegras.h"

#include <QScopeGuard>

namespace {

const QString kNumero = QStringLiteral("Número Ordem Compra");
const QString kSituacao = QStringLiteral("Situação");

QString situacaoDa(db::DataSet &row) { return row.fieldByName(kSituacao)->asString(); }
qint64 numeroDa(db::DataSet &row) { return row.fieldByName(kNumero)->asInteger(); }

int comparaCem(double soma)
{
    // the percentages are stored with four decimals: compare at that scale, free of binary noise
    const qint64 escala = qRound64(soma * 10000.0);
    return escala < 1000000 ? -1 : escala > 1000000 ? 1 : 0;
}

} // namespace

void TF_OrdemCompraDetalhe::executaPacote(Pacote acao, qint64 idOrdemCompra)
{
    static const char *const procedimentos[] = {"FECHAR", "DESFAZER_FECHAR", "CANCELAR", "DESFAZER_CANCELAR", "APROVAR",
                                                "DESFAZER_APROVAR"};
    db::Query bloco;
    bloco.setSql(QStringList{QStringLiteral("BEGIN"),
                             QStringLiteral("KELMO_PEC.PKG_ORDEM_COMPRA_GADO.%1(:ID_ORDEM_COMPRA_GADO);")
                                 .arg(QLatin1String(procedimentos[int(acao)])),
                             QStringLiteral("END;")});
    bloco.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra);
    bloco.execSQL();
}

bool TF_OrdemCompraDetalhe::seguraLinha() const
{
    return MainTable && MainTable->isActive() && MainTable->state() == db::DataSetState::Edit;
}

void TF_OrdemCompraDetalhe::AtualizaSituacaoOrdem()
{
    if (!seguraLinha())
        return;
    v_atualizando_situacao = true;
    const auto restaura = qScopeGuard([this] { v_atualizando_situacao = false; });
    MainTable->fieldByName(kSituacao)->setValue(OrdemCompraRegras::situacaoOrdem(numeroDa(*MainTable)));
    Grava();
    MainTable->edit();
}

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

bool TF_OrdemCompraDetalhe::Fechar(db::Query *MTable)
{
    const qint64 id = numeroDa(*MTable);
    if (situacaoDa(*MTable) == u"FE") {
        if (!ui::dialogs().askYesNo(QStringLiteral("Deseja desfazer o fechamento?")))
            return false;
        executaPacote(Pacote::DesfazerFechar, id);
        AtualizaSituacaoOrdem();
        return true;
    }
    if (!ui::dialogs().askYesNo(QStringLiteral("Deseja fechar a ordem selecionada?")))
        return false;
    db::Query Q_ValidaFormaPagamento;
    Q_ValidaFormaPagamento.setSql(QStringLiteral("SELECT P.ID_FORMA_PAGAMEN_ORDEM_COMPRA, P.PORCENTAGEM,\n"
                                                 "       SUM(P.PORCENTAGEM) OVER() SOMA_PORCENTAGEM\n"
                                                 "  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P\n"
                                                 " WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"));
    Q_ValidaFormaPagamento.paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(id);
    Q_ValidaFormaPagamento.open();
    if (Q_ValidaFormaPagamento.isEmpty()) {
        ui::dialogs().showError(QStringLiteral("É necessário cadastrar as Formas de Pagamento! "));
        throw db::SilentAbort();
    }
    const int soma = comparaCem(Q_ValidaFormaPagamento.fieldByName(QStringLiteral("SOMA_PORCENTAGEM"))->asFloat());
    if (soma != 0) {
        ui::dialogs().showError(soma < 0 ? QStringLiteral("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ")
                                         : QStringLiteral("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! "));
        throw db::SilentAbort();
    }
    if (!ValidaNumeroMonitoramentoTAC(*MTable)) {
        if (isVisible())
            edtNumeroTAC->setFocus(Qt::OtherFocusReason);
        throw db::SilentAbort();
    }
    executaPacote(Pacote::Fechar, id);
    AtualizaSituacaoOrdem();
    return true;
}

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
    executaPacote(Pacote::Cancelar, id);
    AtualizaSituacaoOrdem();
    return true;
}

bool TF_OrdemCompraDetalhe::Aprovar(db::Query *MTable)
{
    db::Database &database = *MTable->database();
    db::TransactionGuard transacao(database);
    const qint64 id = numeroDa(*MTable);
    const bool aprovada = situacaoDa(*MTable) == u"AP";
    if (!ui::dialogs().askYesNo(aprovada ? QStringLiteral("Deseja desfazer aprovação?")
                                         : QStringLiteral("Deseja aprovar a ordem selecionada?"))) {
        transacao.commit();
        return false;
    }
    executaPacote(aprovada ? Pacote::DesfazerAprovar : Pacote::Aprovar, id);
    AtualizaSituacaoOrdem();
    // the webhook goes first so that its refusal stops the change; it then holds a change the
    // commit below may still lose
    EnviaWebhookOrdemCompraAnimais(QString::number(id), aprovada ? QStringLiteral("D") : QStringLiteral("I"));
    try {
        transacao.commit();
    } catch (const std::exception &e) {
        try {
            database.rollback();                            // the order as it stays, for the undo's document
        } catch (...) {
        }
        QString contexto = (aprovada ? QStringLiteral("O desfazimento da aprovação da ordem de compra %1 não foi gravado.")
                                     : QStringLiteral("A aprovação da ordem de compra %1 não foi gravada."))
                               .arg(id);
        try {
            EnviaWebhookOrdemCompraAnimais(QString::number(id), aprovada ? QStringLiteral("I") : QStringLiteral("D"));
        } catch (const std::exception &desfazer) {
            contexto += QChar(13) + QStringLiteral("O WebHooks não pôde ser avisado: ") + QString::fromUtf8(desfazer.what());
        }
        // what was not saved comes first; the error window tells the server's condition below it
        // and keeps the server's own text as technical information
        MostraFalha(contexto, e);
        throw db::SilentAbort();
    }
    return true;
}

void TF_OrdemCompraDetalhe::EnviaWebhookOrdemCompraAnimais(const QString &idOrdemCompra, const QString &operacao)
{
    if (!ExisteIntegracaoApi(TOrdemCompraAnimais::nomeApi, TOrdemCompraAnimais::nomeRecurso))
        return;
    QString resultado;
    try {
        TOrdemCompraAnimais OrdemCompraAnimais;
        resultado = OrdemCompraAnimais.Post_OrdemCompraAnimais(idOrdemCompra, operacao, QStringLiteral("N"));
    } catch (const std::exception &e) {
        resultado = QString::fromUtf8(e.what());
    }
    if (resultado != u"OK")
        throw db::Error(QStringLiteral("Erro ao comunicar com o WebHooks ") + QChar(13) + resultado);
}
