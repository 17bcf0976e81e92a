/*
 * Keeps the advances of one cattle purchase order and links an advance to the payable title made
 * for it. Ativa_Adiantamento loads the rows and totals of the order on which m_ctx.ordem stands
 * and works out whether they may be edited; acao wraps a user action in those checks and a reload.
 * The rows live in a cached-update query whose event hooks fill in defaults, validate, and offer
 * to register the bank account. titulo goes to geraTitulo or to the caller's hook, depending on
 * whether the row already has a title key.
 */
#include "purchase_orders/advances/OrdemCompraAdiantamento.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/EmpenhoContabil.h"
#include "purchase_orders/payees/ContaCorrenteEntidade.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace {

// The quoted aliases become the field names that campo looks up, so renaming one breaks those
// lookups and the update parameters. The inner join on BANCO leaves out an advance whose bank is
// not found, while the two left joins keep rows without a commitment or local company. "Deduzir"
// reads Sim for anything but 0, null included.
const char *const sqlAdiantamento =
    "SELECT /*PRG# 3362*/ A.DATA_PAGAMENTO \"Data Pagamento\", A.VALOR \"Valor\", A.TIPO \"Tipo\", A.FAVORECIDO \"Favorecido\",\n"
    "       A.CNPJ_CPF_FAVORECIDO, A.TIPO_PESSOA_FAVORECIDO, A.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\",\n"
    "       A.AGENCIA \"Agência\", A.CONTA_CORRENTE \"Conta Corrente\", A.DIGITO_AGENCIA, A.DIGITO_CONTA_CORRENTE, A.TIPO_CONTA,\n"
    "       DECODE(A.DEDUZ_ACERTO_FINAL, 0, 'Não', 'Sim') \"Deduzir\", A.DEDUZ_ACERTO_FINAL,\n"
    "       A.ID_ADIANTAMENTO_COMPRA_GADO, A.ID_ORDEM_COMPRA_GADO, A.SEQUENCIAL_ESPECIE_TITULO,\n"
    "       A.CODIGO_EMPENHO, E.DESCRICAO DESCRICAO_EMPENHO, A.SEQUENCIAL_TITULO_PAGAR,\n"
    "       A.CODIGO_EMPRESA_LOCAL, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA\n"
    "  FROM KELMO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
    "  JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
    "  LEFT JOIN KELMO_GER.EMPENHO E ON E.CODIGO_EMPENHO = A.CODIGO_EMPENHO\n"
    "  LEFT JOIN KELMO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = A.CODIGO_EMPRESA_LOCAL\n"
    " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    " ORDER BY A.DATA_PAGAMENTO";

// A flag of exactly 1 counts as deducted. With 1000 deducted and 500 not, "Valor Total" is 1500
// and "TOTAL SIM" 1000; without advances both sums are null, not zero.
const char *const sqlTotal =
    "SELECT /*PRG# 3362*/ SUM(VALOR) \"Valor Total\", SUM(DECODE(DEDUZ_ACERTO_FINAL, 1, VALOR, 0)) \"TOTAL SIM\"\n"
    "  FROM KELMO_PEC.ADIANTAMENTO_COMPRA_GADO\n"
    " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO";

// The commitment account is a visible ledger account of the order's company or of a company the
// order's company is a branch of, and it has no child accounts.
[[noreturn]] void recusa(const QString &texto, bool erro = false)
{
    if (erro)
        ui::dialogs().showError(texto);
    else
        ui::dialogs().showWarning(texto);
    // The user has already been told, so the exception carries no text and just ends the operation
    // under way. Callers need no return after recusa, because it does not come back.
    throw db::SilentAbort();
}

using comandos::consulta;
using comandos::executa;
using comandos::valor;

} // namespace

const QString OrdemCompraAdiantamento::msgAcerto = QStringLiteral(
    "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou modificar Adiantamento(s)! ");
const QString OrdemCompraAdiantamento::msgIcms =
    QStringLiteral("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ");
const QString OrdemCompraAdiantamento::msgConta = QStringLiteral(
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
// These four share the wording of ContaCorrenteEntidade, whose exigeDadosBancarios makes the bank
// data check in beforePost.
const QString OrdemCompraAdiantamento::msgBanco = ContaCorrenteEntidade::msgBanco.toString();
const QString OrdemCompraAdiantamento::msgFavorecido = ContaCorrenteEntidade::msgFavorecido.toString();
const QString OrdemCompraAdiantamento::msgAgencia = ContaCorrenteEntidade::msgAgencia.toString();
const QString OrdemCompraAdiantamento::msgContaCorrente = ContaCorrenteEntidade::msgContaCorrente.toString();
const QString OrdemCompraAdiantamento::msgIncluiConta = QStringLiteral("Deseja incluir no cadastro de contas correntes?");
const QString OrdemCompraAdiantamento::msgEspecie =
    QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!");
const QString OrdemCompraAdiantamento::msgTituloBaixado = QStringLiteral(
    "Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar Baixado(Liquidado).");

// contexto.ordem must point to an order data set that stays alive while this object is used, since
// daOrdem reads it without a test. The function hooks may be left empty: each is tested before it
// is called.
OrdemCompraAdiantamento::OrdemCompraAdiantamento(Contexto contexto, QObject *parent)
    : QObject(parent), m_ctx(std::move(contexto))
{
    Q_Adiantamento = consulta(this, "Q_Adiantamento", sqlAdiantamento);
    Q_Total_Adiantamento = consulta(this, "Q_Total_Adiantamento", sqlTotal);
    DS_Adiantamento = comandos::fonte(this, "DS_Adiantamento", Q_Adiantamento);
    DS_Total_Adiantamento = comandos::fonte(this, "DS_Total_Adiantamento", Q_Total_Adiantamento);

    // SEQUENCIAL_TITULO_PAGAR is left out because a new advance has no title yet; geraTitulo
    // stores the key later through the update statement.
    UpdAdiantamento.insertSql = {QStringLiteral(
        "INSERT INTO KELMO_PEC.ADIANTAMENTO_COMPRA_GADO (DATA_PAGAMENTO, VALOR, TIPO, FAVORECIDO, CODIGO_BANCO, AGENCIA,\n"
        "       CONTA_CORRENTE, DEDUZ_ACERTO_FINAL, ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_ESPECIE_TITULO,\n"
        "       CODIGO_EMPENHO, CODIGO_EMPRESA_LOCAL, DIGITO_AGENCIA, DIGITO_CONTA_CORRENTE, TIPO_CONTA, CNPJ_CPF_FAVORECIDO,\n"
        "       TIPO_PESSOA_FAVORECIDO)\n"
        "VALUES (:DATA_PAGAMENTO, :Valor, :Tipo, :Favorecido, :Banco, :Agência, :CONTA_CORRENTE, :DEDUZ_ACERTO_FINAL,\n"
        "        :ID_ADIANTAMENTO_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_EMPENHO,\n"
        "        :CODIGO_EMPRESA_LOCAL, :DIGITO_AGENCIA, :DIGITO_CONTA_CORRENTE, :TIPO_CONTA, :CNPJ_CPF_FAVORECIDO,\n"
        "        :TIPO_PESSOA_FAVORECIDO)")};
    // The row is found by the old value of its key. DESCRICAO_EMPENHO, RAZAO_SOCIAL_EMPRESA and
    // the bank's name come from joined tables and are not written.
    UpdAdiantamento.modifySql = {QStringLiteral(
        "UPDATE KELMO_PEC.ADIANTAMENTO_COMPRA_GADO SET DATA_PAGAMENTO = :DATA_PAGAMENTO, VALOR = :Valor, TIPO = :Tipo,\n"
        "       FAVORECIDO = :Favorecido, CODIGO_BANCO = :Banco, AGENCIA = :Agência, CONTA_CORRENTE = :CONTA_CORRENTE,\n"
        "       DEDUZ_ACERTO_FINAL = :DEDUZ_ACERTO_FINAL, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,\n"
        "       CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL, DIGITO_AGENCIA = :DIGITO_AGENCIA,\n"
        "       DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE, CNPJ_CPF_FAVORECIDO = :CNPJ_CPF_FAVORECIDO,\n"
        "       TIPO_PESSOA_FAVORECIDO = :TIPO_PESSOA_FAVORECIDO, SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO")};
    UpdAdiantamento.deleteSql = {QStringLiteral(
        "DELETE FROM KELMO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ADIANTAMENTO_COMPRA_GADO = :OLD_ID_ADIANTAMENTO_COMPRA_GADO")};
    // A parameter name cannot hold a space, so these two are told which field they take. Others,
    // such as :Valor and :Agência, already match their field's name.
    UpdAdiantamento.paramFields = {{QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("Data Pagamento")},
                                   {QStringLiteral("CONTA_CORRENTE"), QStringLiteral("Conta Corrente")}};
    // A post only puts the row into the cache; the database changes when applyUpdates runs the
    // statements above.
    Q_Adiantamento->cachedUpdates = true;
    Q_Adiantamento->updateObject = &UpdAdiantamento;
    Q_Adiantamento->afterOpen = [](db::DataSet &set) {
        set.fieldByName(QStringLiteral("Valor"))->displayFormat = QStringLiteral("##,###,##0.00");
    };
    Q_Total_Adiantamento->afterOpen = [](db::DataSet &set) {
        for (const char *nome : {"Valor Total", "TOTAL SIM"})
            set.fieldByName(QLatin1String(nome))->displayFormat = QStringLiteral("##,###,##0.00");
    };
    Q_Adiantamento->afterInsert = [this](db::DataSet &set) { afterInsert(set); };
    Q_Adiantamento->beforePost = [this](db::DataSet &set) { beforePost(set); };
    Q_Adiantamento->afterPost = [this](db::DataSet &set) { afterPost(set); };
    Q_Adiantamento->beforeDelete = [this](db::DataSet &set) { beforeDelete(set); };
    Q_Adiantamento->afterScroll = [this](db::DataSet &set) {
        // The empty list is tested before the field is read, and gets the same caption as a row
        // without a title.
        dicaTitulo = !set.isEmpty() && !set.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->isNull()
                         ? QStringLiteral("Modifica Título")
                         : QStringLiteral("Gera Título");
        if (m_ctx.dicaTituloMudou)
            m_ctx.dicaTituloMudou(dicaTitulo);
    };
}

// The name is read as UTF-8 because order fields such as Número Ordem Compra hold accented
// letters.
db::Field *OrdemCompraAdiantamento::daOrdem(const char *nome) const
{
    return m_ctx.ordem->fieldByName(QString::fromUtf8(nome));
}

db::Field *OrdemCompraAdiantamento::campo(const char *nome) const
{
    return Q_Adiantamento->fieldByName(QString::fromUtf8(nome));
}

QVariant OrdemCompraAdiantamento::ordemId() const
{
    return daOrdem("Número Ordem Compra")->value();
}

// The order number is read anew from m_ctx.ordem, so this has to run again whenever that data set
// moves to another order.
void OrdemCompraAdiantamento::Ativa_Adiantamento()
{
    for (db::Query *q : {Q_Adiantamento, Q_Total_Adiantamento}) {
        q->close();
        q->paramByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(ordemId());
        q->open();
    }
    const QString situacao = daOrdem("Situação")->asString();
    // With the approval hook returning 1, an order in AP is locked; without the hook, or with
    // another answer, AP stays editable. RE and CA are locked in either case.
    if (m_ctx.aprovacaoOrdemCompra && m_ctx.aprovacaoOrdemCompra() == 1 && situacao == QLatin1String("AP"))
        editaveis = false;
    else
        editaveis = situacao != QLatin1String("RE") && situacao != QLatin1String("CA");
    comAdiantamentos = !Q_Adiantamento->isEmpty();
    // Called by hand so that the caption is brought up to date even when the list opened empty.
    if (Q_Adiantamento->afterScroll)
        Q_Adiantamento->afterScroll(*Q_Adiantamento);
}

// Runs executa between the checks and the reload. False means that nothing was run; an exception
// from saving the order or from executa passes on to the caller. Inside this method the parameter
// hides comandos::executa, which geraTitulo uses under the same name.
bool OrdemCompraAdiantamento::acao(Acao qual, const std::function<void()> &executa)
{
    if ((m_ctx.verificaSituacao && !m_ctx.verificaSituacao()) || !editaveis)
        return false;
    // An insert is the one action that makes sense on an empty list; the others need a current
    // row.
    if (qual != Acao::Inclui && Q_Adiantamento->isEmpty())
        return false;
    // Set up before the order is saved, so the list is read again whether the action succeeds or
    // throws. A failure of the reload is swallowed, because an exception leaving the guard's
    // destructor would end the program.
    const auto reativa = qScopeGuard([this] {
        try {
            Ativa_Adiantamento();
        } catch (...) {
        }
    });
    // An order still being inserted is saved first, as the advance is about to refer to its
    // number.
    if (m_ctx.ordem->state() == db::DataSetState::Insert && m_ctx.gravaOrdem)
        m_ctx.gravaOrdem();
    executa();
    return true;
}

// Fills a new advance with values that the user can still change: today's date at midnight,
// deduction switched on, the order's company and its producer as payee.
void OrdemCompraAdiantamento::afterInsert(db::DataSet &set)
{
    // The key is drawn from the sequence at once, so the row has its identity before it is posted;
    // a cancelled insert leaves a gap in the numbers.
    set.fieldByName(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO"))));
    set.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->setValue(ordemId());
    set.fieldByName(QStringLiteral("Data Pagamento"))->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    set.fieldByName(QStringLiteral("DEDUZ_ACERTO_FINAL"))->setValue(1);
    const QVariant empresa = daOrdem("Empresa")->value();
    set.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->setValue(empresa);
    // The statements do not write this column; it is filled so that the new row shows the company
    // name that the join supplies for stored rows.
    set.fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), empresa));
    set.fieldByName(QStringLiteral("Favorecido"))->setValue(daOrdem("PECUARISTA")->value());
    // Looked up by the producer's code, while the payee's name above comes straight from the
    // order.
    set.fieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("CPF_CNPJ"), QStringLiteral("CODIGO_ENTIDADE"),
                              daOrdem("Código Pecuarista")->value()));
    set.fieldByName(QStringLiteral("TIPO_CONTA"))->setValue(1);
    set.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->setValue(QStringLiteral("J"));
}

// The values held by the caller's controls are taken first, then the checks run in order and the
// first that fails shows its message and stops the post. geraTitulo also posts the row, so it goes
// through the same checks.
void OrdemCompraAdiantamento::beforePost(db::DataSet &)
{
    if (m_ctx.especieTitulo) {
        const QVariant especie = m_ctx.especieTitulo();
        // An invalid variant means that the caller has no title kind to offer, and the row keeps
        // its own; a valid but null one is written.
        if (especie.isValid())
            campo("SEQUENCIAL_ESPECIE_TITULO")->setValue(especie);
    }
    if (m_ctx.deduzir)
        campo("DEDUZ_ACERTO_FINAL")->setValue(m_ctx.deduzir() ? 1 : 0);

    // Once a settlement that is not cancelled has used an advance amount, changing the advances
    // would no longer agree with it, so the post is refused until the settlement is undone.
    if (!db::isNull(valor(QStringLiteral("SELECT 1 FROM kelmo_pec.acerto WHERE id_ordem_compra_gado = :ordem\n"
                                         "   AND valor_adiantamento > 0 AND cancelado = 0"),
                          {{"ordem", ordemId()}})))
        recusa(msgAcerto);
    // This type has its own message and shows it as an error. It comes before the general bank
    // data check so that a missing field is reported with the ICMS wording.
    if (campo("Tipo")->asString() == QLatin1String("ICMS COMPRA")) {
        for (const char *nome : {"Favorecido", "Banco", "Agência", "Conta Corrente"})
            if (campo(nome)->isNull())
                recusa(msgIcms, true);
    }
    // The account is checked only under the unified chart of accounts and when the advance names a
    // commitment; an empty one is accepted.
    if (m_ctx.planoContasUnificado && m_ctx.planoContasUnificado() == 1 && !campo("CODIGO_EMPENHO")->isNull()) {
        if (!empenho_contabil::valido(campo("CODIGO_EMPENHO")->value(), daOrdem("Empresa")->value()))
            recusa(msgConta, true);
    }
    ContaCorrenteEntidade::exigeDadosBancarios(campo("Banco")->value(), campo("Favorecido")->value(), campo("Agência")->value(),
                                               campo("Conta Corrente")->value());
}

// Offers to register the payee's account when the order's owner does not have it yet. The advance
// is already posted at this point, so answering No only skips the registration.
void OrdemCompraAdiantamento::afterPost(db::DataSet &)
{
    const QVariant dono = daOrdem("ID_ENTIDADE_PROPRIETARIO")->value();
    // A match is sought on bank, branch, account and document together, so the same account under
    // another document still brings up the question.
    if (!db::isNull(ContaCorrenteEntidade::contaDoDono(dono, campo("Banco")->value(), campo("Agência")->value(),
                                                       campo("Conta Corrente")->value(), campo("CNPJ_CPF_FAVORECIDO")->value())))
        return;
    if (!ui::dialogs().askYesNo(msgIncluiConta))
        return;
    ContaCorrenteEntidade::Conta conta;
    conta.banco = campo("Banco")->value();
    conta.agencia = campo("Agência")->value();
    conta.digitoAgencia = campo("DIGITO_AGENCIA")->value();
    conta.conta = campo("Conta Corrente")->value();
    conta.digitoConta = campo("DIGITO_CONTA_CORRENTE")->value();
    conta.documento = campo("CNPJ_CPF_FAVORECIDO")->value();
    conta.tipoPessoa = campo("TIPO_PESSOA_FAVORECIDO")->value();
    ContaCorrenteEntidade::inclui(dono, conta, campo("Favorecido")->value(), campo("Tipo")->value());
}

void OrdemCompraAdiantamento::beforeDelete(db::DataSet &)
{
    // An advance that never got a title can be deleted without a further check.
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR")->value();
    if (db::isNull(chave))
        return;
    // The settlement date decides: a title still open, or one that no longer exists, gives null
    // here and lets the deletion go on.
    if (!db::isNull(valor(QStringLiteral("SELECT DATA_BAIXA FROM KELMO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :chave"),
                          {{"chave", chave}}))) {
        ui::dialogs().showWarning(msgTituloBaixado + QLatin1Char('\r') + QStringLiteral("Titulo a Pagar Chave: ") + chave.toString(),
                                  QStringLiteral("Atenção"));
        // Thrown directly instead of through recusa because this warning has its own caption.
        throw db::SilentAbort();
    }
}

// One command serves both cases, matching the caption set in afterScroll: without a title key it
// makes a title, with one it opens that title for change, provided the caller supplied the hook.
void OrdemCompraAdiantamento::titulo()
{
    if ((m_ctx.verificaSituacao && !m_ctx.verificaSituacao()) || Q_Adiantamento->isEmpty())
        return;
    if (campo("SEQUENCIAL_TITULO_PAGAR")->isNull())
        geraTitulo();
    else if (m_ctx.alteraTitulo)
        m_ctx.alteraTitulo(campo("SEQUENCIAL_TITULO_PAGAR")->value());
}

// Collects the new title's values from the advance and the order, lets the caller's hook create
// it, then stores the returned key in the advance. The hook gives back a null key when there is no
// title to link.
void OrdemCompraAdiantamento::geraTitulo()
{
    const QVariant dono = daOrdem("ID_ENTIDADE_PROPRIETARIO")->value();
    // An entity may have several supplier records, and the lowest code is taken. With none, MIN
    // gives null, which becomes 0 and is treated below as no supplier.
    const qint64 fornecedor =
        valor(QStringLiteral("SELECT MIN(CODIGO_FORNECEDOR) FROM KELMO_MAT.FORNECEDOR WHERE ID_ENTIDADE = :entidade"), {{"entidade", dono}})
            .toLongLong();
    const QVariant especie = campo("SEQUENCIAL_ESPECIE_TITULO")->value();
    // The user must be listed for this kind of title. The name is trimmed and put in upper case
    // for the comparison, so " maria " is looked up as MARIA.
    if (db::isNull(valor(QStringLiteral("SELECT 1 FROM KELMO_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = :usuario\n"
                                        "   AND SEQUENCIAL_ESPECIE_TITULO = :especie"),
                         {{"usuario", UsuarioBanco().trimmed().toUpper()}, {"especie", especie}})))
        recusa(msgEspecie);

    QVariantMap t;
    t[QStringLiteral("CODIGO_EMPRESA")] = daOrdem("Empresa")->value();
    t[QStringLiteral("CODIGO_EMPRESA_LOCAL")] = campo("CODIGO_EMPRESA_LOCAL")->value();
    QVariant razao;
    // Without a supplier the code is left out of the map altogether, while the name is still
    // entered, as an invalid variant.
    if (fornecedor != 0) {
        t[QStringLiteral("CODIGO_FORNECEDOR")] = fornecedor;
        razao = BuscaCampo(QStringLiteral("KELMO_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"),
                           fornecedor);
    }
    t[QStringLiteral("Razao_Social_Fornecedor")] = razao;
    t[QStringLiteral("DATA_EMISSAO")] = DataHoraServidor();
    // Both due dates start out as the advance's payment date.
    t[QStringLiteral("DATA_VENCIMENTO_ORIGINAL")] = campo("Data Pagamento")->value();
    t[QStringLiteral("DATA_VENCIMENTO")] = campo("Data Pagamento")->value();
    t[QStringLiteral("CODIGO_INDICE")] = 1;
    t[QStringLiteral("ORIGEM")] = QStringLiteral("A");
    t[QStringLiteral("VALOR")] = campo("Valor")->value();
    t[QStringLiteral("NUMERO_TITULO")] = ordemId().toString();
    t[QStringLiteral("NUMERO_TITULO_BANCO")] = QStringLiteral(".");
    t[QStringLiteral("Codigo_Empenho")] = campo("CODIGO_EMPENHO")->value();
    t[QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")] = especie;
    // The flag runs opposite to the setting: when orders need approval (the hook returns 1) the
    // title starts with 0, otherwise with 1.
    t[QStringLiteral("COMPRA_GADO_APROVADA")] = m_ctx.aprovacaoOrdemCompra && m_ctx.aprovacaoOrdemCompra() == 1 ? 0 : 1;
    t[QStringLiteral("Descricao_Especie_Titulo")] =
        BuscaCampo(QStringLiteral("KELMO_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie);
    t[QStringLiteral("codigo_especie")] = BuscaCampo(QStringLiteral("KELMO_FIN.ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                                                     QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie);
    if (!m_ctx.geraTitulo)
        return;
    const QVariant chave = m_ctx.geraTitulo(t);
    if (db::isNull(chave))
        return;
    // The returned key is looked up before it is stored, so the advance does not end up pointing
    // to a title that was not saved.
    if (!db::isNull(valor(QStringLiteral("SELECT 1 FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :chave"), {{"chave", chave}}))) {
        // The post runs beforePost and afterPost as well, so the checks apply again and the
        // question about registering the account may appear here.
        Q_Adiantamento->edit();
        campo("SEQUENCIAL_TITULO_PAGAR")->setValue(chave);
        try {
            Q_Adiantamento->post();
            Q_Adiantamento->applyUpdates();
        } catch (...) {
            // A refused post leaves the row in edit state, while a failed applyUpdates leaves it
            // posted in the cache. The edit is cancelled where needed, then the cached change is
            // dropped, and the error goes on to the caller.
            if (Q_Adiantamento->state() != db::DataSetState::Browse)
                Q_Adiantamento->cancel();
            Q_Adiantamento->cancelUpdates();
            throw;
        }
        // Clears the change from the cache once it has been written; the reload below would
        // otherwise start with it still pending.
        Q_Adiantamento->commitUpdates();
        Ativa_Adiantamento();
    }
    // If a supplier advance refers to the new title, its id is copied back so that the two records
    // point to each other. The local chave is used because the reload may have moved the list to
    // another row.
    const QVariant fornecedorAdiantamento =
        valor(QStringLiteral("SELECT id_adiantamento_fornecedor FROM KELMO_FIN.ADIANTAMENTO_FORNECEDOR WHERE sequencial_titulo_pagar = :chave"),
              {{"chave", chave}});
    if (!db::isNull(fornecedorAdiantamento))
        executa(QStringLiteral("BEGIN\n"
                               "  UPDATE kelmo_fin.titulo_pagar SET id_adiantamento_fornecedor = :id WHERE sequencial_titulo_pagar = :chave;\n"
                               "END;"),
                {{"id", fornecedorAdiantamento}, {"chave", chave}});
}
