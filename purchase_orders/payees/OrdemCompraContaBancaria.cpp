/*
 * Maintains the payee bank accounts and the sale contracts attached to a purchase order, both read
 * for the order that is current in the context's dataset. Posting a payee row does more than store
 * the row: beforePost checks the bank data, finds or creates the owner's register account, puts
 * its id in the row, copies the data to the owner's supplier record and aligns the person type of
 * the owner's accounts. The payee and contract queries use cached updates, so their own rows reach
 * the database only when applyUpdates is called, whereas the register and supplier writes happen
 * during the post.
 */
#include "purchase_orders/payees/OrdemCompraContaBancaria.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/payees/ContaCorrenteEntidade.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

namespace {

// Only the three columns of a are stored with the payee row; the bank data is joined in from the
// account. The left joins keep a row visible when its account, bank or entity is not found. DECODE
// shows every type other than 1, Null included, as 'Poupança'.
const char *const sqlAcertoContasBancarias =
    "SELECT /*PRG# 3362*/ a.id_acerto_conta_bancaria, a.id_ordem_compra_gado, a.id_conta_corrente_entidade,\n"
    "       c.codigo_banco, b.nome descricao, c.agencia, c.digito_agencia, c.conta, c.digito_conta,\n"
    "       DECODE(c.tipo_conta, 1, 'Corrente', 'Poupança') tipo_conta, c.tipo, c.tipo_pessoa_favorecido,\n"
    "       c.cnpj_cpf_favorecido, e.nome favorecido\n"
    "  FROM kelmo_pec.acerto_conta_bancaria a\n"
    "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado\n"
    "  LEFT JOIN kelmo_fin.conta_corrente_entidade c ON c.id_conta_corrente_entidade = a.id_conta_corrente_entidade\n"
    "  LEFT JOIN kelmo_fin.banco b ON b.codigo_banco = c.codigo_banco\n"
    "  LEFT JOIN kelmo_ven.entidade e ON e.id_entidade = c.id_entidade\n"
    " WHERE a.id_ordem_compra_gado = :id_ordem_compra_gado\n"
    " ORDER BY a.id_acerto_conta_bancaria";

// A situation or type code outside the DECODE lists comes out blank. A contract whose currency has
// no mask gets ',0.00', the same fallback that ValorContratoGetText uses.
const char *const sqlContratoVenda =
    "SELECT /*PRG# 3362*/ oc.ID_ORDEM_COMPRA_GADO_CONTRATO, oc.ID_ORDEM_COMPRA_GADO, oc.ID_CONTRATO,\n"
    "       ct.descricao descricao_contrato, ct.data_contrato, ct.valor,\n"
    "       DECODE(ct.situacao_contrato, 1, 'Ag. Liberação', 2, 'Em Produção', 3, 'Suspenso', 4, 'Concluído', '') situacao_contrato,\n"
    "       DECODE(ct.tipo, 'I', 'Consumo Interno', 'E', 'Exportação', '') tipo_contrato,\n"
    "       NVL(mo.mascara, ',0.00') mascara_moeda, cl.razao_social, tr.razao_social razao_social_trader\n"
    "  FROM kelmo_pec.ordem_compra_gado_contrato oc\n"
    "  JOIN kelmo_pcp.contrato ct ON ct.id_contrato = oc.id_contrato\n"
    "  LEFT JOIN kelmo_fin.indice mo ON mo.codigo_indice = ct.codigo_moeda\n"
    "  LEFT JOIN kelmo_fin.cliente cl ON cl.codigo_cliente = ct.codigo_cliente\n"
    "  LEFT JOIN kelmo_fin.representante tr ON tr.codigo_representante = ct.trader\n"
    " WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado\n"
    " ORDER BY oc.id_contrato";

using comandos::consulta;
using comandos::executa;

// The grid shows the account type as text; the register and the supplier keep its code.
QVariant codigoTipoConta(const QVariant &valor)
{
    // Accepts both forms the field can hold: the text made by the query's DECODE and the "1" that
    // afterInsert sets.
    const QString texto = valor.toString().trimmed();
    // No type stays Null instead of falling through to 2.
    if (texto.isEmpty())
        return {};
    if (texto == QLatin1String("1") || texto.startsWith(QLatin1String("Corrente"), Qt::CaseInsensitive))
        return 1;
    // Any other text becomes 2, so "Poupança" gives 2, mirroring the DECODE.
    return 2;
}

} // namespace

// Reads one owner's supplier bank data and writes an edit back as soon as it is posted.
FornecedorBancario::FornecedorBancario(QObject *parent) : QObject(parent)
{
    Q_Fornecedor = consulta(this, "Q_Fornecedor",
                            "SELECT /*PRG# 3357*/ id_entidade, cgc, codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor,\n"
                            "       digito_conta_corrente, tipo_conta\n"
                            "  FROM KELMO_MAT.FORNECEDOR\n"
                            " WHERE id_entidade = :id_entidade");
    // The key is matched by its OLD_ value and is not among the columns set, so an edit changes
    // bank data only.
    UpdFornecedor.modifySql = {QStringLiteral(
        "UPDATE KELMO_MAT.FORNECEDOR SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA,\n"
        "       CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE, TIPO_CONTA = :TIPO_CONTA\n"
        " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE")};
    Q_Fornecedor->cachedUpdates = true;
    Q_Fornecedor->updateObject = &UpdFornecedor;
    // Makes each post reach the database at once, so dadosFornecedor needs no apply step of its
    // own. If applyUpdates throws, commitUpdates is not reached.
    auto grava = [](db::DataSet &set) {
        set.applyUpdates();
        set.commitUpdates();
    };
    Q_Fornecedor->afterPost = grava;
    Q_Fornecedor->afterDelete = grava;
}

const QString OrdemCompraContaBancaria::msgExclui =
    QStringLiteral("Deseja reamlmente excluir a conta bancária do favorecido selecionada?");

// The supplier helper is created with this object as its parent, so Qt deletes the two together.
OrdemCompraContaBancaria::OrdemCompraContaBancaria(Contexto contexto, QObject *parent)
    : QObject(parent), m_ctx(std::move(contexto)), m_fornecedor(new FornecedorBancario(this))
{
    Q_AcertoContasBancarias = consulta(this, "Q_AcertoContasBancarias", sqlAcertoContasBancarias);
    Q_ContratoVenda = consulta(this, "Q_ContratoVenda", sqlContratoVenda);
    DS_AcertoContasBancarias = comandos::fonte(this, "DS_AcertoContasBancarias", Q_AcertoContasBancarias);
    DS_ContratoVenda = comandos::fonte(this, "DS_ContratoVenda", Q_ContratoVenda);

    // Writes just the link between order and account. The bank fields edited in the same row are
    // saved by beforePost, in the register and the supplier record.
    UpdAcertoContasBancarias.insertSql = {QStringLiteral(
        "INSERT INTO kelmo_pec.acerto_conta_bancaria (ID_ACERTO_CONTA_BANCARIA, ID_ORDEM_COMPRA_GADO, ID_CONTA_CORRENTE_ENTIDADE)\n"
        "VALUES (:ID_ACERTO_CONTA_BANCARIA, :ID_ORDEM_COMPRA_GADO, :ID_CONTA_CORRENTE_ENTIDADE)")};
    UpdAcertoContasBancarias.modifySql = {QStringLiteral(
        "UPDATE kelmo_pec.acerto_conta_bancaria SET ID_ACERTO_CONTA_BANCARIA = :ID_ACERTO_CONTA_BANCARIA,\n"
        "       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO, ID_CONTA_CORRENTE_ENTIDADE = :ID_CONTA_CORRENTE_ENTIDADE\n"
        " WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID_ACERTO_CONTA_BANCARIA")};
    UpdAcertoContasBancarias.deleteSql = {QStringLiteral(
        "DELETE FROM kelmo_pec.acerto_conta_bancaria WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID_ACERTO_CONTA_BANCARIA")};
    // With cached updates a posted row stays pending; in the code below only exclui applies this
    // dataset.
    Q_AcertoContasBancarias->cachedUpdates = true;
    Q_AcertoContasBancarias->updateObject = &UpdAcertoContasBancarias;
    Q_AcertoContasBancarias->afterInsert = [this](db::DataSet &set) { afterInsert(set); };
    Q_AcertoContasBancarias->beforePost = [this](db::DataSet &set) { beforePost(set); };

    // Contract rows have no insert or post hook here, unlike payee rows, so nothing in this
    // constructor fills their key or order number.
    UpdContratoVenda.insertSql = {QStringLiteral(
        "INSERT INTO kelmo_pec.ordem_compra_gado_contrato (ID_ORDEM_COMPRA_GADO_CONTRATO, ID_ORDEM_COMPRA_GADO, ID_CONTRATO)\n"
        "VALUES (:ID_ORDEM_COMPRA_GADO_CONTRATO, :ID_ORDEM_COMPRA_GADO, :ID_CONTRATO)")};
    UpdContratoVenda.modifySql = {QStringLiteral(
        "UPDATE kelmo_pec.ordem_compra_gado_contrato SET ID_ORDEM_COMPRA_GADO_CONTRATO = :ID_ORDEM_COMPRA_GADO_CONTRATO,\n"
        "       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO, ID_CONTRATO = :ID_CONTRATO\n"
        " WHERE ID_ORDEM_COMPRA_GADO_CONTRATO = :OLD_ID_ORDEM_COMPRA_GADO_CONTRATO")};
    UpdContratoVenda.deleteSql = {QStringLiteral(
        "DELETE FROM kelmo_pec.ordem_compra_gado_contrato WHERE ID_ORDEM_COMPRA_GADO_CONTRATO = :OLD_ID_ORDEM_COMPRA_GADO_CONTRATO")};
    Q_ContratoVenda->cachedUpdates = true;
    Q_ContratoVenda->updateObject = &UpdContratoVenda;
}

// Field names are decoded as UTF-8 because some carry accents, such as "Número Ordem Compra"; read
// as Latin-1, the ú would turn into two characters and the field would not be found.
db::Field *OrdemCompraContaBancaria::daOrdem(const char *nome) const
{
    return m_ctx.ordem->fieldByName(QString::fromUtf8(nome));
}

// Read from the order on every call, so it follows the order's current row; accounts and supplier
// data are saved under this key.
QVariant OrdemCompraContaBancaria::dono() const
{
    return daOrdem("ID_ENTIDADE_PROPRIETARIO")->value();
}

QVariant OrdemCompraContaBancaria::ordemId() const
{
    return daOrdem("Número Ordem Compra")->value();
}

// The order number is taken at the moment of opening, so this has to run again after the order
// dataset moves to another row. The query is closed first so that open runs it with the new value.
void OrdemCompraContaBancaria::abre()
{
    Q_AcertoContasBancarias->close();
    Q_AcertoContasBancarias->paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(ordemId());
    Q_AcertoContasBancarias->open();
}

void OrdemCompraContaBancaria::abreContratos()
{
    Q_ContratoVenda->close();
    Q_ContratoVenda->paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(ordemId());
    Q_ContratoVenda->open();
}

void OrdemCompraContaBancaria::exclui()
{
    // Without an open query or a row there is nothing to delete, so the user is not even asked.
    if (!Q_AcertoContasBancarias->isActive() || Q_AcertoContasBancarias->isEmpty())
        return;
    if (!ui::dialogs().askYesNo(msgExclui))
        return;
    // Removes the row from the dataset only; the DELETE is sent by applyUpdates. It takes away the
    // order's link, while the account stays in the register.
    Q_AcertoContasBancarias->deleteRecord();
    try {
        Q_AcertoContasBancarias->applyUpdates();
    } catch (...) {
        Q_AcertoContasBancarias->cancelUpdates();           // the row comes back: nothing was removed
        // Rethrown so that the caller still learns of the failure after the row has been restored.
        throw;
    }
    Q_AcertoContasBancarias->commitUpdates();
}

// Fills a new row with defaults that the user can change before posting.
void OrdemCompraContaBancaria::afterInsert(db::DataSet &set)
{
    // The key is drawn as soon as the row is inserted, so a row that is then cancelled leaves a
    // gap in the numbering.
    set.fieldByName(QStringLiteral("id_acerto_conta_bancaria"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("KELMO_PEC.SQ_acerto_conta_bancaria"))));
    set.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->setValue(ordemId());
    // Name and document are proposed from the order's Pecuarista, while beforePost saves the
    // account under dono(), which reads a different field of the order.
    set.fieldByName(QStringLiteral("FAVORECIDO"))->setValue(daOrdem("Pecuarista")->value());
    set.fieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))
        ->setValue(BuscaCampo(QStringLiteral("KELMO_VEN.ENTIDADE"), QStringLiteral("CPF_CNPJ"), QStringLiteral("CODIGO_ENTIDADE"),
                              daOrdem("Código Pecuarista")->value()));
    // The code, not the text the query shows; codigoTipoConta turns either into 1.
    set.fieldByName(QStringLiteral("Tipo_Conta"))->setValue(QStringLiteral("1"));
    set.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->setValue(QStringLiteral("J"));
}

void OrdemCompraContaBancaria::beforePost(db::DataSet &set)
{
    auto valor = [&set](const char *nome) { return set.fieldByName(QLatin1String(nome))->value(); };
    // Has to come before the writes below: a refusal throws here, while register and supplier are
    // still untouched.
    ContaCorrenteEntidade::exigeDadosBancarios(valor("codigo_banco"), valor("Favorecido"), valor("agencia"), valor("conta"));

    const QVariant dono = this->dono();
    const QVariant conta = contaCadastro(set, dono);
    // A Null id converts to 0, which the next test keeps out of the row.
    m_idContaCorrente = conta.toLongLong();
    if (m_idContaCorrente > 0)
        set.fieldByName(QStringLiteral("id_conta_corrente_entidade"))->setValue(m_idContaCorrente);
    // Runs after the account step, so a failure to find or create the account leaves the supplier
    // record as it was.
    dadosFornecedor(set, dono);

    // the person type chosen for the row becomes that of every account of the owner
    executa("UPDATE KELMO_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :tipo WHERE ID_ENTIDADE = :dono",
            {{"tipo", set.fieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->asString()}, {"dono", dono}});
}

// The owner's register account with the row's bank, agency and account, created when missing.
QVariant OrdemCompraContaBancaria::contaCadastro(db::DataSet &set, const QVariant &dono)
{
    auto valor = [&set](const char *nome) { return set.fieldByName(QLatin1String(nome))->value(); };
    // An existing account is reused, and its document is refreshed by the same call when the row
    // has one. The match ignores the check digits; only a newly created account takes them from
    // the row.
    const QVariant id = ContaCorrenteEntidade::contaDoDono(dono, valor("codigo_banco"), valor("agencia"), valor("conta"),
                                                           valor("CNPJ_CPF_FAVORECIDO"));
    if (!db::isNull(id))
        return id;
    ContaCorrenteEntidade::Conta conta;
    conta.banco = valor("codigo_banco");
    conta.agencia = valor("agencia");
    conta.digitoAgencia = valor("digito_agencia");
    conta.conta = valor("conta");
    conta.digitoConta = valor("digito_conta");
    conta.documento = valor("CNPJ_CPF_FAVORECIDO");
    conta.tipoPessoa = valor("TIPO_PESSOA_FAVORECIDO");
    // NOME receives the fixed word "Favorecido" and TIPO stays Null. The payee name in the grid is
    // unaffected, since the query takes it from the entity.
    return ContaCorrenteEntidade::inclui(dono, conta, QStringLiteral("Favorecido"), QVariant());
}

// The owner's supplier record takes the row's bank data; an owner without one is left alone.
void OrdemCompraContaBancaria::dadosFornecedor(db::DataSet &set, const QVariant &dono)
{
    db::Query *f = m_fornecedor->Q_Fornecedor;
    // Reopened for each post, because the owner may differ from the one loaded before.
    comandos::reabre(f, {{"id_entidade", dono}});
    if (f->isEmpty())
        return;
    f->edit();
    auto copia = [&](const char *destino, const QVariant &valor) { f->fieldByName(QLatin1String(destino))->setValue(valor); };
    copia("CODIGO_BANCO", set.fieldByName(QStringLiteral("codigo_banco"))->value());
    copia("CONTA_CORRENTE_FORNECEDOR", set.fieldByName(QStringLiteral("conta"))->value());
    copia("CODIGO_AGENCIA", set.fieldByName(QStringLiteral("agencia"))->value());
    copia("DIGITO_CONTA_CORRENTE", set.fieldByName(QStringLiteral("digito_conta"))->value());
    copia("DIGITO_AGENCIA", set.fieldByName(QStringLiteral("digito_agencia"))->value());
    // The supplier keeps the numeric code, so the grid's text is converted first: "Corrente" is
    // stored as 1, "Poupança" as 2.
    copia("TIPO_CONTA", codigoTipoConta(set.fieldByName(QStringLiteral("TIPO_CONTA"))->value()));
    // Posting fires the afterPost hook, which sends the UPDATE immediately.
    f->post();
}

// False only when the entity has an inactive account with this bank, agency and number. An account
// that is not registered passes, as does one whose ATIVA is Null, which NVL counts as active. One
// inactive match is enough to fail, even beside an active one.
bool OrdemCompraContaBancaria::ValidaContaFavorecido(const QString &agencia, const QString &conta, const QVariant &banco,
                                                     const QVariant &entidade)
{
    return comandos::valor(QStringLiteral("SELECT COUNT(*) FROM KELMO_FIN.CONTA_CORRENTE_ENTIDADE CCE\n"
                                          "  JOIN KELMO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                                          " WHERE E.ID_ENTIDADE = :entidade AND CCE.CODIGO_BANCO = :banco AND CCE.AGENCIA = :agencia\n"
                                          "   AND CCE.CONTA = :conta AND NVL(CCE.ATIVA, 1) = 0"),
                           {{"entidade", entidade}, {"banco", banco}, {"agencia", agencia}, {"conta", conta}})
               .toInt()
           == 0;
}

// Formats a contract value in Brazilian style by a mask in which ',' asks for thousands separators
// and '.' starts the decimals. With ",0.00", 1234.5 becomes "1.234,50"; with "0.00" it becomes
// "1234,50".
QString OrdemCompraContaBancaria::ValorContratoGetText(const QVariant &valor, const QString &mascara)
{
    // A missing value shows as empty text, whereas zero is formatted like any other number.
    if (!valor.isValid() || valor.isNull())
        return {};
    const QString m = mascara.isEmpty() ? QStringLiteral(",0.00") : mascara;
    const int ponto = m.indexOf(QLatin1Char('.'));
    // Counts the 0 and # signs right after the point and stops at any other character, so
    // ",0.00;-,0.00" gives 2. Both signs count as fixed places, and a mask without a point gives
    // none: ",0" shows 1234.56 as "1.235".
    int casas = 0;
    if (ponto >= 0)
        while (ponto + 1 + casas < m.size() && (m[ponto + 1 + casas] == QLatin1Char('0') || m[ponto + 1 + casas] == QLatin1Char('#')))
            ++casas;
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // Only the part before the point is searched for the comma, or the whole mask when it has no
    // point.
    if (!m.left(ponto < 0 ? m.size() : ponto).contains(QLatin1Char(',')))
        local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(valor.toDouble(), 'f', casas);
}
