/*
 * Keeps the payment rows of one settlement: loads them, fills in what follows from a chosen
 * payment form, percentage or EMPENHO code, and refuses rows that break the rules. abre reads the
 * rows of the settlement m_acerto stands on, so it has to run again when that record changes. The
 * methods ending in Saiu put derived values on the current row, and beforePost checks that row
 * before it enters the cached updates. Refusals raised here show their message first and then
 * throw SilentAbort.
 */
#include "purchase_orders/settlement/AcertoFormaPagamento.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/order/EmpenhoContabil.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"

#include <cfenv>
#include <cmath>

namespace {

// The quoted aliases are field names that the code below looks up, such as "Forma Pagamento" and
// "Empenho", so renaming one here breaks the lookup. The left joins keep a row whose form, title
// type or EMPENHO is blank.
const char *const sqlFormaPagamento =
    "SELECT /*PRG# 7346*/ A.ID_ACERTO_FORMA_PAGAMENTO, A.ID_ACERTO, A.CODIGO_FORMA_PAGAMENTO, F.DESCRICAO \"Forma Pagamento\",\n"
    "       A.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE \"Especie Titulo\", E.DESCRICAO \"Descrição Espécie Titulo\",\n"
    "       A.DATA, A.PERCENTAGEM, A.VALOR, A.SEQUENCIAL_TITULO_PAGAR, A.CODIGO_EMPENHO, EM.DESCRICAO \"Empenho\",\n"
    "       A.SITUACAO_PAGAMENTO, F.DIAS\n"
    "  FROM KELMO_PEC.ACERTO_FORMA_PAGAMENTO A\n"
    "  LEFT JOIN KELMO_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = A.CODIGO_FORMA_PAGAMENTO\n"
    "  LEFT JOIN KELMO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO\n"
    "  LEFT JOIN KELMO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = A.CODIGO_EMPENHO\n"
    " WHERE A.ID_ACERTO = :ID_ACERTO\n"
    "   AND A.SITUACAO_PAGAMENTO = 'C'\n"
    " ORDER BY A.DATA, A.ID_ACERTO_FORMA_PAGAMENTO";

using comandos::reabre;

} // namespace

const QString AcertoFormaPagamento::msgContaInvalida = QStringLiteral(
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
    "É necessário configurá-la no cadastro de Plano de Contas! ");

const char *const AcertoFormaPagamento::sqlPesquisaFormaPagamento =
    "SELECT /*PRG# 7347*/ CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" FROM KELMO_MAT.FORMA_PAGAMENTO";


// Both data sets are kept as pointers and read at each use, so they must outlive this object.
AcertoFormaPagamento::AcertoFormaPagamento(db::DataSet *acerto, db::DataSet *parametros, QObject *parent)
    : QObject(parent), m_acerto(acerto), m_parametros(parametros)
{
    Q_FormaPagamento = comandos::consulta(this, "Q_FormaPagamento", QString::fromUtf8(sqlFormaPagamento));
    Q_EspecieTitulo = comandos::consulta(this, "Q_EspecieTitulo",
                                         QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, CONTABILIZAR,\n"
                                                        "       CODIGO_FORNECEDOR, OBRIGATORIO_RATEIO_CUSTO_PAGAR\n"
                                                        "  FROM KELMO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE"));
    Q_EspecieTitulo->readOnly = true;
    DS_FormaPagamento = comandos::fonte(this, "DS_FormaPagamento", Q_FormaPagamento);
    DS_EspecieTitulo = comandos::fonte(this, "DS_EspecieTitulo", Q_EspecieTitulo);

    // The statements write the table's own columns; the joined descriptions are for display and
    // are not stored. An update leaves ID_ACERTO and SITUACAO_PAGAMENTO as they were, so a row
    // cannot move to another settlement this way.
    Upd_FormaPagamento.modifySql = {QStringLiteral(
        "UPDATE /*PRG# 7346*/ KELMO_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
        "       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM,\n"
        "       VALOR = :VALOR, CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
        " WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO")};
    Upd_FormaPagamento.insertSql = {QStringLiteral(
        "INSERT /*PRG# 7346*/ INTO KELMO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO,\n"
        "       CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
        "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
        "        :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)")};
    Upd_FormaPagamento.deleteSql = {QStringLiteral(
        "DELETE /*PRG# 7346*/ FROM KELMO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO")};
    // A posted row stays in memory until the updates are applied through the statements above.
    Q_FormaPagamento->cachedUpdates = true;
    Q_FormaPagamento->updateObject = &Upd_FormaPagamento;
    // The fields are looked up again at each opening, so the formats are set there and not once in
    // the constructor.
    Q_FormaPagamento->afterOpen = [](db::DataSet &set) {
        set.fieldByName(QStringLiteral("DATA"))->displayFormat = QStringLiteral("dd/mm/yyyy");
        for (const char *nome : {"PERCENTAGEM", "VALOR"})
            set.fieldByName(QLatin1String(nome))->displayFormat = QStringLiteral("##,###,##0.00");
    };
    Q_FormaPagamento->afterInsert = [this](db::DataSet &set) { afterInsert(set); };
    Q_FormaPagamento->beforePost = [this](db::DataSet &set) { beforePost(set); };
}

db::Field *AcertoFormaPagamento::campo(const char *nome) const
{
    // Read as UTF-8 because the aliases may carry accents, as "Descrição Espécie Titulo" does.
    return Q_FormaPagamento->fieldByName(QString::fromUtf8(nome));
}

db::Field *AcertoFormaPagamento::doAcerto(const char *nome) const
{
    return m_acerto->fieldByName(QString::fromUtf8(nome));
}

QVariant AcertoFormaPagamento::empresa() const
{
    return doAcerto("Empresa")->value();
}

void AcertoFormaPagamento::abre()
{
    Q_FormaPagamento->cancelUpdates();                      // a row the editor left unsaved is dropped
    reabre(Q_FormaPagamento, {{"ID_ACERTO", doAcerto("ID_ACERTO")->value()}});
}

void AcertoFormaPagamento::garanteEdicao()
{
    // A row already being edited or inserted is left in its state. beforePost depends on this,
    // since it tells a new row from a changed one by the Insert state.
    const db::DataSetState s = Q_FormaPagamento->state();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert)
        Q_FormaPagamento->edit();
}

// The settlement windows leave the keys and the situation to the rows they add.
void AcertoFormaPagamento::afterInsert(db::DataSet &set)
{
    set.fieldByName(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_ACERTO_FORMA_PAGAMENTO"))));
    set.fieldByName(QStringLiteral("ID_ACERTO"))->setValue(doAcerto("ID_ACERTO")->value());
    // 'C' is the situation that both the list query and the percentage sum filter on; with another
    // value the new row would appear in neither.
    set.fieldByName(QStringLiteral("SITUACAO_PAGAMENTO"))->setValue(QStringLiteral("C"));
}

// The checks run in the order account, percentage, due date, and the first one that throws keeps
// the row from being posted.
void AcertoFormaPagamento::beforePost(db::DataSet &set)
{
    // A blank code passes; the account is tested when the unified chart of accounts is on and a
    // code is filled in.
    if (plano_contas_unificado == 1 && !campo("CODIGO_EMPENHO")->isNull())
        verificaContaContabil();
    const QVariant soma = comandos::valor(
        QStringLiteral("SELECT /*PRG# 7346*/ SUM(PERCENTAGEM) FROM KELMO_PEC.ACERTO_FORMA_PAGAMENTO\n"
                       " WHERE ID_ACERTO = :ID_ACERTO AND SITUACAO_PAGAMENTO = 'C'"),
        {{"ID_ACERTO", doAcerto("ID_ACERTO")->value()}});
    // The sum read from the table still contains the stored percentage of a row being changed, so
    // that old value is passed along with it. With stored rows of 60 and 40, changing the 40 to 30
    // passes 30, the sum 100 and the old 40. A new row is not in the table yet and passes 0.
    const bool nova = set.state() == db::DataSetState::Insert;
    OrdemCompraFormaPagamento::verificaPercentual(campo("PERCENTAGEM"), soma.toDouble(),
                                                  nova ? 0 : campo("PERCENTAGEM")->oldValue().toDouble());
    // The due date is checked against the slaughter date of the purchase order, which is read from
    // the order itself and not from the settlement row.
    const QVariant abate = comandos::valor(
        QStringLiteral("SELECT DATA_ABATE FROM KELMO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID"),
        {{"ID", doAcerto("ID_ORDEM_COMPRA_GADO")->value()}});
    OrdemCompraFormaPagamento::verificaVencimento(abate.toDate(), campo("DATA")->asDateTime().date());
}

void AcertoFormaPagamento::verificaContaContabil()
{
    if (!empenho_contabil::valido(campo("CODIGO_EMPENHO")->value(), empresa())) {
        ui::dialogs().showError(msgContaInvalida);
        throw db::SilentAbort();
    }
}

void AcertoFormaPagamento::formaPagamentoSaiu()
{
    // A blank or zero code leaves the row untouched and does not even put it into editing.
    db::Field *codigo = campo("CODIGO_FORMA_PAGAMENTO");
    if (codigo->isNull() || codigo->asInteger() == 0)
        return;
    garanteEdicao();
    campo("Forma Pagamento")
        ->setValue(BuscaCampo(QStringLiteral("KELMO_MAT.FORMA_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_FORMA_PAGAMENTO"), codigo->value()));
    // the server's day, written by the server and read back; the form's days are added here
    const auto forma = comandos::abre(
        QStringLiteral("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') HOJE, dias FROM kelmo_mat.forma_pagamento\n"
                       " WHERE codigo_forma_pagamento = :codigo"),
        {{"codigo", codigo->value()}});
    // A form that is not found and a form without days are treated alike: no date is computed, and
    // the choice of EMPENHO below takes the short-term branch unless the purchase is a transfer.
    const QVariant dias = forma->isEmpty() ? QVariant() : forma->field(1)->value();
    // Code 99 leaves the date to the user. Other codes set it to the server's day plus DIAS, so 0
    // gives today, and close it for editing. When DIAS is null both the date and dataEditavel stay
    // as they stood.
    if (codigo->asInteger() != 99) {
        if (!db::isNull(dias)) {
            const QDate hoje = QDate::fromString(forma->field(0)->asString(), QStringLiteral("dd/MM/yyyy"));
            campo("DATA")->setValue(QDateTime(hoje.addDays(dias.toLongLong()), QTime(0, 0)));
            dataEditavel = false;
        }
    } else {
        dataEditavel = true;
    }

    // A transfer takes its own code whatever the term. Otherwise the limit is strict: 10 days
    // still gives EMPENHO_A_VISTA and 11 days gives EMPENHO_A_PRAZO.
    QVariant empenho;
    if (doAcerto("COMPRA_TRANSFERENCIA")->asInteger() != 0)
        empenho = comandos::campo(m_parametros, "EMPENHO_TRANSFERENCIA");
    else if (!db::isNull(dias) && dias.toLongLong() > 10)
        empenho = LeConfiguracao(QStringLiteral("EMPENHO_A_PRAZO"));
    else
        empenho = LeConfiguracao(QStringLiteral("EMPENHO_A_VISTA"));
    campo("CODIGO_EMPENHO")->setValue(empenho);
    campo("Empenho")->setValue(BuscaCampo(QStringLiteral("KELMO_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_EMPENHO"), empenho));
}

double AcertoFormaPagamento::valorDaPercentagem(double percentagem, double liquido)
{
    // The rounding mode belongs to the whole thread, so it is saved here and put back before the
    // return; other calculations would otherwise round differently afterwards.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);                          // halves to the even neighbour
    // The division by 100 applies the percentage and the multiplication turns the result into
    // cents. 50% of 0.25 is 12.5 cents and gives 0.12, while 50% of 0.75 is 37.5 cents and gives
    // 0.38, as a half goes to the even cent.
    const double centavos = std::nearbyint(percentagem * liquido / 100 * 100);
    std::fesetround(modo);
    return centavos / 100;
}

void AcertoFormaPagamento::percentagemSaiu()
{
    db::Field *valor = campo("VALOR");
    // A value already there is kept, even when the percentage changes afterwards. It has to be
    // blank or zero to be computed again.
    if (!valor->isNull() && valor->asFloat() != 0)
        return;
    garanteEdicao();
    valor->setValue(valorDaPercentagem(campo("PERCENTAGEM")->asFloat(), doAcerto("VALOR_LIQUIDO")->asFloat()));
}

void AcertoFormaPagamento::empenhoSaiu()
{
    db::Field *codigo = campo("CODIGO_EMPENHO");
    if (codigo->isNull() || codigo->asInteger() == 0)
        return;
    garanteEdicao();
    // The description is filled in before the checks below, so the row already shows which EMPENHO
    // a refusal is about.
    campo("Empenho")->setValue(BuscaCampo(QStringLiteral("KELMO_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_EMPENHO"), codigo->value()));
    const auto estado = comandos::abre(
        QStringLiteral("SELECT ativo, tipo_empenho_financeiro FROM kelmo_ger.empenho WHERE codigo_empenho = :codigo"),
        {{"codigo", codigo->asString()}});
    // A code without a record ends here quietly; the two warnings are for records that exist but
    // are switched off.
    if (estado->isEmpty())
        return;
    if (estado->field(0)->asInteger() == 0) {
        ui::dialogs().showWarning(QStringLiteral("Empenho Desativado!!"));
        throw db::SilentAbort();
    }
    if (estado->field(1)->asInteger() == 0) {
        ui::dialogs().showWarning(QStringLiteral("Empenho não ativado para Financeiro!!"));
        throw db::SilentAbort();
    }
}

QString AcertoFormaPagamento::sqlPesquisaEmpenho() const
{
    // both numbers come from the configuration and the settlement row, never from typed text
    const qint64 grupo = LeConfiguracao(QStringLiteral("GRUPO_EMPENHO")).toLongLong();
    // The inner query asks for the same two flags that empenhoSaiu tests, so a code picked from
    // this search passes there. It is wrapped as x so that a join can be added without touching
    // its own WHERE.
    QString sql = QStringLiteral("SELECT x.* FROM (SELECT /*PRG# 7347*/ codigo_empenho \"Código\", descricao \"Descrição\"\n"
                                 "  FROM kelmo_ger.empenho\n"
                                 " WHERE codigo_grupo_empenho = %1 AND ativo = 1 AND tipo_empenho_financeiro = 1) x")
                      .arg(grupo);
    // With the unified chart the list shrinks to codes that are also accounts allowed for the
    // settlement's company. x."Código" must match the alias in the inner query, and
    // contasDaEmpresa supplies the condition after WHERE.
    if (plano_contas_unificado == 1)
        sql += QStringLiteral("\n  JOIN kelmo_fis.conta_contabil c ON x.\"Código\" = c.conta\n WHERE ")
            + empenho_contabil::contasDaEmpresa(QString::number(doAcerto("Empresa")->asInteger()));
    return sql;
}
