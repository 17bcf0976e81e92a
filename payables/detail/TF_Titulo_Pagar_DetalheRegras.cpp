// The title detail window's showing, closing, locking passes and rights checks.
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"

#include "frame/SharedRoutines.h"
#include "payables/attachments/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/modalities/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/occurrences/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/detail/TituloPagarRegras.h"
#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"
#include "payables/instalments/TF_GerarParcelasContasPagar.h"
#include "payables/origin/TF_Titulo_Pagar_Detalhe_Origem.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QDate>
#include <QLabel>
#include <QTabWidget>

namespace {

const char semPermissao[] = "Usuário não possui permissão para %1 a Distribuição Financeira !";
const char semPermissaoAprovado[] = "Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !";
const char prazoMinimo[] = "O prazo de vencimento deve ser maior que %1 dias!";
const char pedidoCheque[] = "ATENÇÃO: Já foi efetuado um pedido de cheque para este título !";

void habilita(std::initializer_list<QWidget *> controles, bool ativo)
{
    for (QWidget *w : controles)
        w->setEnabled(ativo);
}

// A column of the session user's employee row; Null without one.
QVariant funcionario(const QString &coluna)
{
    return BuscaCampo(QStringLiteral("KELMO_RH.FUNCIONARIO"), coluna, QStringLiteral("USERNAME"), UsuarioBanco());
}

} // namespace

void TF_Titulo_Pagar_Detalhe::abreFilhos()
{
    const QVariant chave = valor("SEQUENCIAL_TITULO_PAGAR");
    for (db::Query *q : {&Q_Custo_Titulo_Pagar, &Q_Titulo_Modalidade, &Q_HistoricoOcorrencia, &Q_TituloPagarAnexos}) {
        q->close();
        q->paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
        q->open();
    }
    historicoPagamento->abre();
}

void TF_Titulo_Pagar_Detalhe::FormShow()
{
    db::Query &q = titulo();
    MainTable = &q;
    gerou_parcela = false;
    pgcObservacao->setCurrentWidget(tabObservacao);
    sql_baixa = historicoPagamento->Q_Baixa.sqlText();
    // the legacy billing books a title by its movement date
    lblEmissao->setText(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C")
                        ? QStringLiteral("Movimento")
                        : QStringLiteral("Emissão"));
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    pnlTabelaRateio->setVisible(plano_contas_unificado == 1);
    // under the unified chart a line's commitment is an accounting account
    QList<widgets::GridColumn> colunasCusto = grdCustos->columns();
    if (colunasCusto.size() >= 3) {
        colunasCusto[2].caption = plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
        grdCustos->setColumns(colunasCusto);
    }
    pgcTitulo->setCurrentWidget(tabDocumento);
    const QString formato = q.fieldByName(QStringLiteral("VALOR"))->displayFormat;
    for (const char *campo : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        if (db::Field *f = q.findField(QString::fromLatin1(campo)))
            f->displayFormat = formato;
    abreFilhos();
    if (q.isEditing() && valor("ORIGEM").toString().isEmpty())
        q.fieldByName(QStringLiteral("ORIGEM"))->setValue(QStringLiteral("M"));
    const QVariant pedido = BuscaCampo(QStringLiteral("KELMO_FIN.TITULO_PAGAR"), QStringLiteral("PEDIDO_CHEQUE"),
                                       QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), valor("SEQUENCIAL_TITULO_PAGAR"));
    if (pedido.toInt() == 1)
        ui::dialogs().showInformation(QString::fromUtf8(pedidoCheque));
    bloqueiaEdicao();
    paginaOrigem->aoMostrar();
    AtualizaFechamentoCambio();
    // the first field open to typing: the origin, the collection company, the company, the species
    FirstTabField = edtEspecie;
    for (QWidget *w : std::initializer_list<QWidget *>{RG_Origem, edtEmpresaLocal, edtEmpresa})
        if (w->isEnabled()) {
            FirstTabField = w;
            break;
        }
    TF_DetailGrid2::FormShow();
}

// Every field the window edits must be read (and so written) by the list's statement: a control
// over a missing field would show a blank and drop what the user types.
void TF_Titulo_Pagar_Detalhe::verificaCampos() const
{
    const db::Query &q = titulo();
    QStringList faltam;
    auto confere = [&](const QString &campo) {
        if (!campo.isEmpty() && !q.findField(campo))
            faltam << campo;
    };
    // the data-aware controls carry no meta-object of their own: told apart by their C++ type
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->window() != this)                            // a line window's controls edit its own rows
            continue;
        if (const auto *e = dynamic_cast<const widgets::DBLineEditBase *>(w))
            confere(e->dataField());
        else if (const auto *m = dynamic_cast<const widgets::DBMemoBase *>(w))
            confere(m->dataField());
        else if (const auto *c = dynamic_cast<const widgets::DBComboBox *>(w))
            confere(c->dataField());
    }
    if (!faltam.isEmpty())
        throw db::Error(QStringLiteral("Campos do título ausentes da consulta: ") + faltam.join(QStringLiteral(", ")));
}

// Locking passes of a showing, in their order: insert, approval, a title of the legacy
// integration, the window's own mode, the legacy billing, the currency, the company of a new
// title, the collection company, payroll and advance origins, an edited stored title, an
// entry-tax title; then a contract title's tool bar, an entry note's parties, the colours and the
// issue date. The origin items' own rules follow with the origin page.
void TF_Titulo_Pagar_Detalhe::bloqueiaEdicao()
{
    db::Query &q = titulo();
    const bool inclusao = q.state() == db::DataSetState::Insert;
    const QString origem = valor("ORIGEM").toString();
    const QString situacao = valor("SITUACAO_APROVACAO").toString();
    const bool aprovacao = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    if (inclusao) {
        habilita({RG_Origem, edtEmpresa, edtEspecie, edtNumero, edtVencimentoOriginal, edtVencimento, edtMoeda, edtValor,
                  edtFornecedor}, true);
    } else if (aprovacao && (situacao == QLatin1String("A") || situacao == QLatin1String("V"))) {
        if (origem == QLatin1String("P")) {
            habilita({RG_Origem, edtEspecie, edtNumero, edtVencimentoOriginal, edtVencimento, edtMoeda, edtValor}, true);
        } else {
            habilita({edtEmpresaLocal, RG_Origem, edtEspecie, edtEmissao, edtVencimentoOriginal, edtVencimento, edtMoeda,
                      edtValor, edtFornecedor, edtDesconto, cbxTipoDesconto, edtDataDesconto}, false);
            edtNumero->setEnabled(true);
        }
        const QVariant direito = funcionario(QStringLiteral("ALTERAR_DISTRIBUICAO"));
        if (direito.isValid()) {
            altera_distribuicao = direito.toInt() != 0;
            habilita({btnAdicionaCusto, btnModificaCusto, btnExcluiCusto}, altera_distribuicao);
        }
    }
    // a title of the legacy integration may still change its origin
    if (!db::isNull(valor("DATA_INTEGRACAO")) && valor("NUMERO_RECNO_DATAFLEX").toInt() != 0)
        RG_Origem->setEnabled(true);
    AtivaDesativaControle();
    travaMetodoC();
    // a currency already paid in stays
    if (edtMoeda->isEnabled()
        && !db::isNull(BuscaCampo(QStringLiteral("KELMO_FIN.PAGAMENTO_TITULO"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"),
                                  QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), valor("SEQUENCIAL_TITULO_PAGAR"))))
        edtMoeda->setEnabled(false);
    if (inclusao) {
        edtEmpresa->setEnabled(true);
        edtEmpresa->setControlReadOnly(false);
    }
    DefineLocalCobranca();
    // a payroll title takes only its electronic payment note
    if (origem == QLatin1String("L"))
        habilita({edtNumero, edtFornecedor, edtEmpresaLocal, edtEspecie, edtContrato, edtEmpresa, edtMoeda, edtValor, edtMulta,
                  dbMultaPerc, edtMoraDiaria, dbMoraPerc, edtJuros, edtDespesas, edtNumeroBanco, edtDescontoDiario,
                  edtBancoPortador, dbEdtTaxaBoleto, dbdtDocumento, edtEmissao, edtVencimentoOriginal, edtVencimento,
                  edtDataDesconto, edmObservacao, cbxTipoDesconto, edtDesconto, RG_Origem},
                 false);
    if (origem == QLatin1String("A"))
        habilita({RG_Origem, edtFornecedor, b_parcela}, false);
    // a stored title edited from the list keeps what identifies it
    if (q.state() == db::DataSetState::Edit && m_lista.visivel())
        habilita({edtEmpresa, edtEspecie, edtNumero, edtFornecedor, edtVencimentoOriginal, edtVencimento, edtMoeda, edtValor,
                  edtNumeroBanco, edtDesconto, edtDataDesconto, RG_Origem}, false);
    if (!db::isNull(valor("SEQUENCIAL_TRIBUTACAO_ENTRADA")))
        travaTributacaoEntrada();
    // a contract title gets no new title from here: the tool bar closes up from the left
    if (origem == QLatin1String("T")) {
        B_Novo->setVisible(false);
        B_Novo->setEnabled(false);
        actNovo->setEnabled(false);
    }
    // an entry note's title keeps the note's company and supplier
    if (origem == QLatin1String("M"))
        habilita({edtEmpresa, edtFornecedor}, false);
    recolore();
    // the issue date is typed only on a new loose title, within the days the list allows
    habilitaEmissao(titulos::Regras::habilitarDataEmissao(q));
    // each look-up button follows its edit
    for (auto [edit, botao] : {std::pair<QWidget *, QWidget *>{edtEmpresa, b_Empresa}, {edtEmpresaLocal, B_Local}, {edtEspecie, B_Especie},
                               {edtFornecedor, b_Fornecedor}, {edtContrato, B_Contrato}, {edtBancoPortador, b_Banco}, {edtMoeda, b_indice},
                               {edtFavorecido, btnFavorecido}, {dbdtDocumento, b_Matricula}})
        botao->setEnabled(edit->isEnabled());
    if (pelaOrdemCompra) {
        B_Novo->setVisible(false);
        actNovo->setEnabled(false);
        actNovo->setVisible(false);
        RG_Origem->setControlReadOnly(true);
        RG_Origem->setEnabled(false);
        edtFornecedor->setEnabled(false);
        b_Fornecedor->setEnabled(false);                    // after the buttons took their edits' state
        if (inclusao)
            edtValor->setControlReadOnly(true);
    }
}

// A title of an entry note's taxes takes notes, occurrences and changes to its cost lines and
// modality records; nothing new is added to it, no attachment, no instalment, no apportionment table.
void TF_Titulo_Pagar_Detalhe::travaTributacaoEntrada()
{
    for (QWidget *w : controlesTravaveis())
        w->setEnabled(false);
    pnlTabelaRateio->setEnabled(false);
    if (auto *anexos = findChild<TF_Titulo_Pagar_Detalhe_Anexos *>(QString(), Qt::FindDirectChildrenOnly))
        habilita({anexos->B_AdicionaAnexos, anexos->B_ModificaAnexos, anexos->B_ExcluiAnexos, anexos->B_AbreAnexo}, false);
    if (auto *modalidades = findChild<TF_Titulo_Pagar_Detalhe_Modalidade *>(QString(), Qt::FindDirectChildrenOnly)) {
        modalidades->adicaoTravada = true;
        modalidades->btnAdicionaModalidade->setEnabled(false);
        habilita({modalidades->btnModificaModalidade, modalidades->btnExcluiModalidade}, true);
    }
    if (auto *ocorrencias = findChild<TF_Titulo_Pagar_Detalhe_Ocorrencia *>(QString(), Qt::FindDirectChildrenOnly))
        habilita({ocorrencias->b_add_ocorrencia, ocorrencias->b_del_ocorrencia}, true);
    habilita({btnModificaCusto, edmObservacao, edmObservacaoPagEletronico, tabOcorrencias}, true);
    habilita({btnAdicionaCusto, btnExcluiCusto, b_parcela}, false);
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    const bool replicacao = LeConfiguracao(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1;
    const std::initializer_list<QWidget *> encargos{edtMoeda, dbMultaPerc, dbMoraPerc, edtJuros, edtMulta, edtMoraDiaria,
                                                    edtDescontoDiario, edtBancoPortador, edtNumeroBanco, edtDespesas,
                                                    dbEdtTaxaBoleto};
    edtEmpresa->setEnabled(!replicacao || titulo().state() == db::DataSetState::Insert);
    if (AtivaOuDesativa) {
        edtEmpresaLocal->setEnabled(true);
        RG_Origem->setControlReadOnly(false);
        B_Novo->setVisible(true);
        actNovo->setEnabled(true);
        habilita({b_parcela, btnAdicionaCusto, btnModificaCusto, btnExcluiCusto, edtNumero, dbdtDocumento}, true);
        habilita(encargos, true);
        edmObservacao->setControlReadOnly(false);
        edmObservacaoPagEletronico->setControlReadOnly(false);
        return;
    }
    edtEmpresaLocal->setEnabled(false);
    RG_Origem->setControlReadOnly(true);
    b_parcela->setEnabled(true);
    habilita({btnAdicionaCusto, btnModificaCusto, btnExcluiCusto}, altera_distribuicao);
    B_Novo->setEnabled(false);
    for (QAction *a : {actNovo, actAdiciona, actModifica, actExclui})
        a->setEnabled(false);
    habilita(encargos, false);
    const bool podeAlterar = alteraTituloAprovado();
    habilita({edtEspecie, edtFornecedor, edtVencimentoOriginal, edtVencimento, edtValor, edtDesconto, cbxTipoDesconto,
              edtDataDesconto, edtNumero, dbdtDocumento}, podeAlterar);
    if (!podeAlterar)
        edtEmissao->setEnabled(false);
    edmObservacao->setControlReadOnly(!podeAlterar);
    edmObservacaoPagEletronico->setControlReadOnly(true);
}

void TF_Titulo_Pagar_Detalhe::habilitaEmissao(bool habilitada)
{
    edtEmissao->setEnabled(habilitada);
    widgets::setBaseColor(edtEmissao, habilitada ? widgets::editableColor() : widgets::lockedColor());
}

bool TF_Titulo_Pagar_Detalhe::alteraTituloAprovado() const
{
    // read for the title's company, not the session's: titles of other companies follow their own
    // lock; read again each time, so a setting changed while the list stays open holds at once
    db::Query &bloqueio = m_lista.bloqueiaAlteracao;
    bloqueio.close();
    bloqueio.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(valor("CODIGO_EMPRESA"));
    bloqueio.open();
    db::Field *altera = bloqueio.isActive() && !bloqueio.isEmpty() ? bloqueio.findField(QStringLiteral("ALTERA_TITULO_PAGAR"))
                                                                   : nullptr;
    return altera && altera->value().toInt() != 0;
}

QList<QWidget *> TF_Titulo_Pagar_Detalhe::controlesTravaveis() const
{
    return {edtEmpresa, edtEmpresaLocal, edtEspecie, edtNumero, edtFornecedor, edtContrato, dbdtDocumento, RG_Origem,
            edtEmissao, edtVencimentoOriginal, edtVencimento, edtDataDesconto, edtValor, edtMoeda, edtMulta, dbMultaPerc,
            edtMoraDiaria, dbMoraPerc, edtJuros, edtDesconto, cbxTipoDesconto, edtDescontoDiario, edtDespesas,
            dbEdtTaxaBoleto, edtBancoPortador, edtNumeroBanco, edmObservacao, edmObservacaoPagEletronico, edtFavorecido,
            b_parcela, btnAdicionaCusto, btnModificaCusto, btnExcluiCusto};
}

void TF_Titulo_Pagar_Detalhe::restauraControles()
{
    for (QWidget *w : controlesTravaveis())
        w->setEnabled(true);
    pnlTabelaRateio->setEnabled(true);
    if (auto *modalidades = findChild<TF_Titulo_Pagar_Detalhe_Modalidade *>(QString(), Qt::FindDirectChildrenOnly))
        modalidades->adicaoTravada = false;
    B_Novo->setVisible(true);
    tabOcorrencias->setEnabled(true);
    pgcTitulo->setTabVisible(pgcTitulo->indexOf(tabNotaEntrada), true);
    B_Novo->setEnabled(true);
    for (QAction *a : {actNovo, actAdiciona, actModifica, actExclui})
        a->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::FormClose(ui::CloseAction &Action)
{
    TF_DetailGrid2::FormClose(Action);
    if (Action == ui::CloseAction::None)
        return;
    if (AtivaOuDesativa) {
        try {
            verificaRateio(titulo());
            verificaPrazoVencimento();
        } catch (const db::SilentAbort &) {
            Action = ui::CloseAction::None;
            return;
        }
        if (gerou_parcela)
            m_lista.pesquisaInicial();
    }
    restauraControles();
    if (pelaOrdemCompra) {
        pelaOrdemCompra = false;
        B_Novo->setVisible(true);
        actNovo->setVisible(true);
        edtValor->setControlReadOnly(false);
    }
    db::Query &q = titulo();
    if (q.isEditing())
        q.cancel();
}

// Runs only while changes are still pending: after a save nothing is pending, so a saved title
// is never held by it.
void TF_Titulo_Pagar_Detalhe::verificaPrazoVencimento()
{
    db::Query &q = titulo();
    if (!q.isActive() || !(q.updatesPending() || RegistroAlterado(&q)))
        return;
    const QVariant chave = valor("SEQUENCIAL_TITULO_PAGAR");
    auto parametros = AbreQuery(QStringLiteral("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM KELMO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                {{QStringLiteral("EMPRESA"), valor("CODIGO_EMPRESA_LOCAL")}});
    int minimo = parametros->isEmpty() ? 0 : parametros->field(0)->value().toInt();
    // the term in whole days, counted here: a difference of dates is not a day count on every server
    const QDate emissao = valor("DATA_EMISSAO").toDate(), vencimento = valor("DATA_VENCIMENTO").toDate();
    const qint64 prazo = parametros->isEmpty() || !emissao.isValid() || !vencimento.isValid() ? 0 : emissao.daysTo(vencimento);
    // an aggregate without grouping: always one row
    auto empenho = AbreQuery(
        QStringLiteral("SELECT NVL(MIN(E.DIAS_MINIMO_VENCIMENTO), -1) FROM KELMO_FIN.CUSTO_TITULO_PAGAR C"
                       " JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
                       " JOIN KELMO_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                       " JOIN KELMO_FIN.PARAMETROS_EMPENHO E ON P.ID_PARAMETRO = E.ID_PARAMETRO AND C.CODIGO_EMPENHO = E.CODIGO_EMPENHO"
                       " WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
        {{QStringLiteral("CHAVE"), chave}});
    const int minimoEmpenho = empenho->field(0)->value().toInt();
    if (minimoEmpenho >= 0)
        minimo = minimoEmpenho;
    if (minimo <= 0 || prazo >= minimo)
        return;
    Q_Conversao.close();
    Q_Conversao.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    Q_Conversao.open();
    if (!Q_Conversao.isEmpty() || q.isEditing())
        return;
    ui::dialogs().showInformation(QString::fromUtf8(prazoMinimo).arg(minimo));
    pgcTitulo->setCurrentWidget(tabDocumento);
    edtVencimentoOriginal->setFocus();
    throw db::SilentAbort();
}

void TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int operacao)
{
    static const char *const operacoes[] = {"adicionar", "alterar", "excluir"};
    const QString nome = QString::fromLatin1(operacoes[qBound(0, operacao, 2)]);
    const QVariant permite = funcionario(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN"));
    if (db::isNull(permite) || permite.toInt() == 0) {
        ui::dialogs().showInformation(QString::fromUtf8(semPermissao).arg(nome));
        throw db::SilentAbort();
    }
    if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return;
    const QString situacao = valor("SITUACAO_APROVACAO").toString();
    if ((situacao == QLatin1String("A") || situacao == QLatin1String("V")) && valor("ORIGEM").toString() != QLatin1String("P")) {
        const QVariant altera = funcionario(QStringLiteral("NVL(ALTERAR_DISTRIBUICAO, 0)"));
        if (altera.isValid() && altera.toInt() == 0) {
            ui::dialogs().showInformation(QString::fromUtf8(semPermissaoAprovado).arg(nome));
            throw db::SilentAbort();
        }
    }
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    if (edtValor->text().trimmed().isEmpty()) {
        ui::dialogs().showError(QStringLiteral("Valor deve ser digitado !"));
        edtMoeda->setFocus();
        return;
    }
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && db::isNull(valor("DATA_BAIXA")) && titulo().isEditing())
        Grava();
    TF_GerarParcelasContasPagar::Titulo t;
    t.chave = valor("SEQUENCIAL_TITULO_PAGAR").toLongLong();
    t.valor = valor("VALOR").toDouble();
    t.vencimentoOriginal = valor("DATA_VENCIMENTO_ORIGINAL").toDate();
    t.empresaLocal = valor("CODIGO_EMPRESA_LOCAL");
    t.nomeLocal = valor("RAZAO_SOCIAL_LOCAL").toString();
    t.emissao = valor("DATA_EMISSAO").toDate();
    t.conferirRateio = AtivaOuDesativa;
    janelaParcelas->abre(t);
    // the window goes on with the last instalment generated, or the title itself when none was
    const qint64 nova = janelaParcelas->v_new_sequencial;
    db::Query &q = titulo();
    m_lista.abreTitulo(nova != 0 ? nova : t.chave);
    if (!q.isEmpty())
        q.edit();
    abreFilhos();
    pgcTitulo->setCurrentWidget(tabDocumento);
    if (edtVencimentoOriginal->isEnabled())
        edtVencimentoOriginal->setFocus();
    // the list starts again from its first search when the window closes
    gerou_parcela = true;
}

void TF_Titulo_Pagar_Detalhe::onPaginaChange()
{
    if (!titulo().isActive())
        return;
    desabilita_origem_avulso();
    if (pgcTitulo->currentWidget() == tabModalidade) {
        Q_Titulo_Modalidade.close();
        Q_Titulo_Modalidade.open();
    }
    if (pgcTitulo->currentWidget() == tabDistribuicao)
        GeraCustoTituloPagar();
    if (pgcTitulo->currentWidget() == tabHistoricoPagamento)
        historicoPagamento->mostraAba();
}
