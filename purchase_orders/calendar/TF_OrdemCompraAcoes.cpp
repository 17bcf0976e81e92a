// The calendar's state buttons and the closing steps of its close button.

#include "purchase_orders/calendar/TF_OrdemCompra.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/logins/TF_LoginOrdemCompra.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/TF_OrdemCompraJustificativaPreco.h"

#include <QLocale>
#include <QScopeGuard>

namespace {

const QString kNumero = QStringLiteral("Número Ordem Compra");

QString moeda(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace

int TF_OrdemCompra::parametroCompra(const char *campo) const
{
    return Q_Parametro_Compra->isActive() && !Q_Parametro_Compra->isEmpty()
        ? int(Q_Parametro_Compra->fieldByName(QString::fromLatin1(campo))->asInteger())
        : 0;
}

// The row takes the situation the order package has just written to the server, so the
// changed-by-another-process check before a post would refuse it: the row is posted as the
// detail window's own situation refresh is.
void TF_OrdemCompra::gravaLinha()
{
    TF_OrdemCompraDetalhe *detalhe = F_OrdemCompraDetalhe;
    const bool antes = detalhe && detalhe->v_atualizando_situacao;
    if (detalhe)
        detalhe->v_atualizando_situacao = true;
    const auto restaura = qScopeGuard([&] {
        if (detalhe && F_OrdemCompraDetalhe == detalhe)
            detalhe->v_atualizando_situacao = antes;
    });
    MainTable.post();
}

// --- buttons ---------------------------------------------------------------------------------

void TF_OrdemCompra::onFecharClick()
{
    const bool reabrir = MainTable.fieldByName(QStringLiteral("Situação"))->asString() == u"FE";
    if (reabrir && !ValidaPlanejamentos())
        return;
    const auto janela = ui::createScoped(F_OrdemCompraDetalhe, this, contexto());
    TF_OrdemCompraDetalhe *detalhe = janela.get();
    validaFormaPagamento(MainTable.fieldByName(kNumero)->asInteger());
    if (!detalhe->Fechar(&MainTable))
        return;
    if (!reabrir) {
        if (!validarParametrizacaoAprovacaoPrecoAcimaTabela())
            return;
        fecharOrdemCompraGado();
        gerarAnexoParaAprovacao();
        if (parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1
            && MainTable.fieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->asInteger() == 1)
            gravaPDFOrdemCompra(MainTable.fieldByName(kNumero)->asInteger());
        AtivaBotoes(MainTable);
        return;
    }
    MainTable.edit();
    MainTable.fieldByName(QStringLiteral("Situação"))->setValue(QStringLiteral("PE"));
    MainTable.fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Pendente"));
    MainTable.fieldByName(QStringLiteral("DATA_FECHAMENTO"))->clear();
    MainTable.fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->clear();
    if (parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1
        && MainTable.fieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->asInteger() == 1) {
        MainTable.fieldByName(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->setValue(QStringLiteral("P"));
        MainTable.fieldByName(QStringLiteral("DESCR_SIT_NEGOCIACAO_M_FUTURO"))->setValue(QStringLiteral("Pendente"));
        MainTable.fieldByName(QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO"))->clear();
        MainTable.fieldByName(QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"))->clear();
    }
    gravaLinha();
    AtivaBotoes(MainTable);
}

void TF_OrdemCompra::onCancelarClick()
{
    const auto janela = ui::createScoped(F_OrdemCompraDetalhe, this, contexto());
    TF_OrdemCompraDetalhe *detalhe = janela.get();
    const bool desfazer = MainTable.fieldByName(QStringLiteral("Situação"))->asString() == u"CA";
    if (!detalhe->Cancelar(&MainTable))
        return;
    MainTable.edit();
    MainTable.fieldByName(QStringLiteral("Situação"))->setValue(desfazer ? QStringLiteral("PE") : QStringLiteral("CA"));
    MainTable.fieldByName(QStringLiteral("Descrição Situação"))
        ->setValue(desfazer ? QStringLiteral("Pendente") : QStringLiteral("Cancelada"));
    MainTable.fieldByName(QStringLiteral("DATA_FECHAMENTO"))->clear();
    MainTable.fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->clear();
    gravaLinha();
    AtivaBotoes(MainTable);
}

void TF_OrdemCompra::onAprovarClick()
{
    const QVariant empresa = Q_Empresa->isActive() && !Q_Empresa->isEmpty()
        ? Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()
        : QVariant();
    const std::optional<QString> usuario = ConfirmaAprovacao(this, empresa);
    if (!usuario)
        return;
    const auto janela = ui::createScoped(F_OrdemCompraDetalhe, this, contexto());
    TF_OrdemCompraDetalhe *detalhe = janela.get();
    const bool desfazer = MainTable.fieldByName(QStringLiteral("Situação"))->asString() == u"AP";
    const qint64 id = MainTable.fieldByName(kNumero)->asInteger();
    if (!detalhe->Aprovar(&MainTable))
        return;
    MainTable.edit();
    if (!desfazer) {
        MainTable.fieldByName(QStringLiteral("Situação"))->setValue(QStringLiteral("AP"));
        MainTable.fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Aprovada"));
    } else {
        MainTable.fieldByName(QStringLiteral("Situação"))->setValue(QStringLiteral("FE"));
        MainTable.fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Fechada"));
        MainTable.fieldByName(QStringLiteral("DATA_FECHAMENTO"))->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        MainTable.fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->setValue(*usuario);
    }
    gravaLinha();
    InsereLog(desfazer ? QStringLiteral("CA") : QStringLiteral("AP"), id);
    AtivaBotoes(MainTable);
}

// --- closing gates ---------------------------------------------------------------------------

void TF_OrdemCompra::validaFormaPagamento(qint64 idOrdemCompra)
{
    db::Query total;
    total.setSql(QStringList{QStringLiteral("SELECT /*PRG# 7173*/ sum(f.porcentagem) total_percentual "),
                             QStringLiteral("  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA f "),
                             QStringLiteral(" WHERE f.id_ordem_compra_gado = :id_ordem_compra_gado ")});
    total.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(idOrdemCompra);
    total.open();
    const double soma = total.field(0)->asFloat();
    if (qRound64(soma * 10000.0) < 1000000) {
        ui::dialogs().showError(
            QStringLiteral("Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja igual "
                           "a 100%! ")
            + QChar(13) + QStringLiteral("Percentual informado na Ordem de Compra:") + QString::number(soma, 'g', 15)
            + QStringLiteral("%!"));
        throw db::SilentAbort();
    }
    if (!Q_Parametros->isActive() || Q_Parametros->isEmpty()
        || Q_Parametros->fieldByName(QStringLiteral("ATIVA_ALCADA_COMPRA"))->asInteger() != 1)
        return;
    db::Query formas;
    formas.setSql(QStringLiteral(
        "SELECT /*PRG# 3362*/ F.DATA \"Data\", F.PORCENTAGEM \"Percentual\", F.ID_FORMA_PAGAMEN_ORDEM_COMPRA,\n"
        "       F.ID_ORDEM_COMPRA_GADO, F.SEQUENCIAL_ESPECIE_TITULO, F.FORMA_PAGAMENTO,\n"
        "       NVL(F.VALOR_PARCELA, 0) VALOR_PARCELA,\n"
        "       NVL((SELECT MAX(A.CAIXA_DISPONIVEL) FROM KELMO_PEC.ALCADA_COMPRA_DIARIA A\n"
        "             WHERE A.CODIGO_EMPRESA = :codigo_empresa AND A.DATA = F.DATA), 0) CAIXA_DISPONIVEL,\n"
        "       CASE WHEN NVL(F.VALOR_PARCELA, 0) <= NVL(F.CAIXA_DISPONIVEL, 0) THEN 'OK' ELSE 'Excedido' END STATUS_CX\n"
        "  FROM KELMO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F\n"
        " WHERE F.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
        " ORDER BY F.DATA, F.ID_FORMA_PAGAMEN_ORDEM_COMPRA"));
    formas.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(Q_Empresa->isEmpty() ? QVariant() : Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    formas.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(idOrdemCompra);
    formas.open();
    for (formas.first(); !formas.eof(); formas.next()) {
        if (formas.fieldByName(QStringLiteral("STATUS_CX"))->asString() != u"Excedido")
            continue;
        ui::dialogs().showWarning(
            QStringLiteral("Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento ")
            + formas.fieldByName(QStringLiteral("Data"))->asString()
            + QStringLiteral(" excedeu o \"Caixa Disponível\" para esta data na empresa ")
            + Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asString() + QStringLiteral("!") + QChar(13)
            + QStringLiteral("Valor Parcela: ") + moeda(formas.fieldByName(QStringLiteral("VALOR_PARCELA"))->asFloat())
            + QStringLiteral(", Caixa Disponível: ") + moeda(formas.fieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->asFloat()));
        throw db::SilentAbort();
    }
}

bool TF_OrdemCompra::ValidaPlanejamentos()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT /*PRG# 3356*/ COUNT(*) QTDE\n"
                            "  FROM KELMO_PEC.TRANSPORTE_ANIMAL T\n"
                            " WHERE T.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
                            "   AND T.DATA_ENCERRAMENTO IS NOT NULL"));
    q.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(MainTable.fieldByName(kNumero)->value());
    q.open();
    if (q.fieldByName(QStringLiteral("QTDE"))->asInteger() < 1)
        return true;
    ui::dialogs().showWarning(
        QStringLiteral("ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de transporte "
                       "finalizado para a mesma.")
        + QChar(13)
        + QStringLiteral("Para realizar essa operação será necessário desfazer a finalização do(s) planejamento(s) de "
                         "transporte desta ordem de compra!"));
    return false;
}

bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela()
{
    db::Query q;
    q.setSql(QStringLiteral("SELECT COUNT(*)\n"
                            "  FROM KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P\n"
                            "  JOIN KELMO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                            " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
                            "   AND P.APROVACAO_PRECO_ACIMA_WF = 1 AND P.VALIDAR_COTA_OC = 2\n"
                            "   AND PA.APROVACAO_ORDEM_COMPRA = 0"));
    q.paramByName(QStringLiteral("codigo_empresa"))
        .setValue(Q_Empresa->isEmpty() ? QVariant() : Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    q.open();
    if (q.field(0)->asInteger() == 0)
        return true;
    ui::dialogs().showWarning(QStringLiteral(
        "Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É ncessário habilitar "
        "\"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima"));
    return false;
}

// --- closing ---------------------------------------------------------------------------------

void TF_OrdemCompra::fecharOrdemCompraGado()
{
    const qint64 id = MainTable.fieldByName(kNumero)->asInteger();
    db::Query acima;
    acima.setSql(QStringList{QStringLiteral(" select 1 Justificar "),
                             QStringLiteral("   from KELMO_PEC.ORDEM_COMPRA_GADO o "),
                             QStringLiteral("   join KELMO_PEC.ITEM_ORDEM_COMPRA_GADO i on i.id_ordem_compra_gado = o.id_ordem_compra_gado "),
                             QStringLiteral("  where o.id_ordem_compra_gado = :id_ordem_compra_gado "),
                             QStringLiteral("    and i.situacao = 'AM' ")});
    acima.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(id);
    acima.open();

    // each step reaches the server at once, on the connection's own transaction state
    auto aplica = [this] {
        if (MainTable.state() == db::DataSetState::Edit || MainTable.state() == db::DataSetState::Insert)
            gravaLinha();
        MainTable.applyUpdates();
        MainTable.commitUpdates();
        MainTable.edit();
    };
    aplica();

    bool fecha = true;
    if (!acima.isEmpty()) {
        TF_OrdemCompraJustificativaPreco justificativa(this);
        justificativa.showModal();
        const QString texto = justificativa.memJustificativa->toPlainText();
        if (texto.trimmed().isEmpty()) {
            ui::dialogs().showWarning(QStringLiteral("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
            throw db::SilentAbort();
        }
        MainTable.fieldByName(QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"))->setValue(texto);
    } else if (parametroCompra("VALIDAR_COTA_OC") == 2 && parametroCompra("APROVACAO_PRECO_ACIMA_WF") == 1) {
        MainTable.fieldByName(QStringLiteral("Situação"))->setValue(QStringLiteral("AP"));
        MainTable.fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Aprovada"));
        aplica();
        InsereLog(QStringLiteral("AP"), id);
        fecha = false;
    }
    if (!fecha)
        return;
    MainTable.fieldByName(QStringLiteral("Situação"))->setValue(QStringLiteral("FE"));
    MainTable.fieldByName(QStringLiteral("Descrição Situação"))->setValue(QStringLiteral("Fechada"));
    MainTable.fieldByName(QStringLiteral("DATA_FECHAMENTO"))->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    MainTable.fieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->setValue(UsuarioBanco());
    aplica();
}

void TF_OrdemCompra::InsereLog(const QString &tipo, qint64 id)
{
    db::Query q;
    q.setSql(QStringList{QStringLiteral("INSERT INTO /*PRG# 3356*/ kelmo_pec.historico_aprovacao_compra "),
                         QStringLiteral("  (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo) "),
                         QStringLiteral("VALUES "),
                         QStringLiteral("  (kelmo_pec.sq_historico_aprovacao_compra.NEXTVAL, :id_ordem_compra_gado, :tipo) ")});
    q.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(id);
    q.paramByName(QStringLiteral("tipo")).setValue(tipo);
    q.execSQL();
}
