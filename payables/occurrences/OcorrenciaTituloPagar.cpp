/*
 * Keeps the occurrence history of one payable title: it configures the query it is given and hangs
 * the business rules on the query's events. An insert fills in the defaults, a post checks the
 * type's permission and the complement, and a delete checks origin and order. A rule that refuses
 * shows its message and throws db::SilentAbort, which leaves the operation unfinished.
 * verificaPermissaoExclusao and verificaLogistica are for the caller to run before a deletion,
 * since the delete event does not repeat them. The query is shared with the caller and must
 * outlive the rules object.
 */
#include "payables/occurrences/OcorrenciaTituloPagar.h"

#include "frame/SharedRoutines.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Variant.h"
#include "platform/ui/Dialogs.h"

namespace ocorrencias {

const QString OcorrenciaTituloPagar::msgSemPermissaoExcluir =
    QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !");
const QString OcorrenciaTituloPagar::msgComplemento = QStringLiteral("Por Favor informe o Complemento!");
const QString OcorrenciaTituloPagar::msgVencimentoFixo =
    QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
                   "Por favor verifique.");
const QString OcorrenciaTituloPagar::msgOrdemExclusao = QStringLiteral(
    "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de "
    "acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.");

QString OcorrenciaTituloPagar::msgPermissaoExcluir(const QString &usuario)
{
    return QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!")
        .arg(usuario);
}

QString OcorrenciaTituloPagar::msgPermissaoTipo(const QString &usuario, const QString &descricao)
{
    return QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a pagar: \"%2\".  "
                          "Por favor, verifique!")
        .arg(usuario, descricao);
}

QString OcorrenciaTituloPagar::msgLogistica(const QVariant &id)
{
    return QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (%1). Por favor, efetue a "
                          "exclusão pela tela de Ocorrência de Logística.")
        .arg(id.toString());
}

namespace {

QVariant campo(const db::DataSet &o, const char *nome)
{
    return o.fieldByName(QString::fromLatin1(nome))->value();
}

// The message is shown before the throw because the exception itself carries no text. Since this
// never returns, the checks after a call to it may rely on the tested condition being false.
[[noreturn]] void recusa(const QString &texto, ui::MessageKind tipo)
{
    if (tipo == ui::MessageKind::Warning)
        ui::dialogs().showWarning(texto);
    else if (tipo == ui::MessageKind::Information)
        ui::dialogs().showInformation(texto);
    else
        ui::dialogs().showError(texto);
    throw db::SilentAbort();
}

} // namespace

// Reads a type afresh on each call, so a permission changed in the database counts at the next
// check. A null id or an id without a row gives the default Tipo: existe, permitido and the other
// flags are false. Callers that must tell "unknown" from "not permitted" have to test existe
// first.
Tipo Tipo::le(const QVariant &id)
{
    Tipo t;
    if (db::isNull(id))
        return t;
    // NVL makes an unset flag count as 0, hence false below. The fields are then read by position,
    // so the order of this select list must match the indexes 0 to 5.
    auto q = AbreQuery(QStringLiteral("SELECT DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, NVL(COMPLEMENTO, 0),\n"
                                      "       NVL(ATUALIZA_TITULO, 0), KELMO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR)\n"
                                      "  FROM KELMO_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :id"),
                       {{QStringLiteral("id"), id}});
    if (q->isEmpty())
        return t;
    t.existe = true;
    t.descricao = q->field(0)->asString();
    t.tipoComplemento = q->field(1)->asString();
    t.campoModificacao = q->field(2)->asString();
    t.complemento = q->field(3)->asInteger() == 1;
    t.atualizaTitulo = q->field(4)->asInteger() == 1;
    t.permitido = q->field(5)->asInteger() == 1;
    return t;
}

OcorrenciaTituloPagar::OcorrenciaTituloPagar(db::Query &ocorrencias, CampoTitulo titulo)
    : Q_HistoricoOcorrencia(ocorrencias), m_titulo(std::move(titulo))
{
    // The inner join brings the type's description, while the left join keeps occurrences that
    // have no logistics row; for those ID_OCORRENCIA_LOGISTICA is null, which verificaLogistica
    // lets pass.
    ocorrencias.setSql(QStringLiteral(
        "SELECT H.ID_HISTORICO_OCORRENCIA, H.ID_OCORRENCIA_PAGAR, H.SEQUENCIAL_TITULO_PAGAR, H.DATA, H.USUARIO, H.COMPLEMENTO,\n"
        "       H.OBSERVACAO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM, O.DESCRICAO DESCRICAO_OCORRENCIA,\n"
        "       O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA\n"
        "  FROM KELMO_FIN.HISTORICO_OCORRENCIA H\n"
        "  JOIN KELMO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        "  LEFT JOIN KELMO_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
        " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR"));
    ocorrencias.cachedUpdates = true;
    // The rows come from three joined tables, so the statements for writing are given by hand and
    // touch HISTORICO_OCORRENCIA alone. Columns that are only read, such as ORIGEM or
    // DESCRICAO_OCORRENCIA, are absent from them.
    ocorrencias.updateObject = &Upd_HistoricoOcorrencia;
    Upd_HistoricoOcorrencia.insertSql = {QStringLiteral(
        "INSERT INTO KELMO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR,\n"
        "       DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\n"
        "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO,\n"
        "        :OBSERVACAO, :DATA_CRIACAO)")};
    // DATA_CRIACAO is left out on purpose of keeping the order of creation: antesDeExcluir
    // compares it, and an edit must not move an occurrence within that order. The OLD_ parameter
    // finds the row by the key it was loaded with.
    Upd_HistoricoOcorrencia.modifySql = {QStringLiteral(
        "UPDATE KELMO_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO,\n"
        "       COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA")};
    Upd_HistoricoOcorrencia.deleteSql = {
        QStringLiteral("DELETE FROM KELMO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA")};
    // The handlers capture this, so the object must stay at its address while the query can still
    // fire them; the destructor takes them off again.
    ocorrencias.afterInsert = [this](db::DataSet &o) { novaOcorrencia(o); };
    ocorrencias.beforePost = [this](db::DataSet &o) { antesDeGravar(o); };
    ocorrencias.beforeDelete = [this](db::DataSet &o) { antesDeExcluir(o); };
    // aposGravar is tested when the event fires, not here, so the caller may set it after
    // construction or leave it empty.
    ocorrencias.afterPost = [this](db::DataSet &) {
        if (aposGravar)
            aposGravar();
    };
}

// The query lives on after this object, so its pointer to the update object and the handlers
// holding this must go. The events are cleared without asking who set them: destroy one rules
// object before setting up another on the same query.
OcorrenciaTituloPagar::~OcorrenciaTituloPagar()
{
    if (Q_HistoricoOcorrencia.updateObject == &Upd_HistoricoOcorrencia)
        Q_HistoricoOcorrencia.updateObject = nullptr;
    for (db::DataSet::Event *e : {&Q_HistoricoOcorrencia.afterInsert, &Q_HistoricoOcorrencia.beforePost,
                                  &Q_HistoricoOcorrencia.beforeDelete, &Q_HistoricoOcorrencia.afterPost})
        *e = nullptr;
}

void OcorrenciaTituloPagar::novaOcorrencia(db::DataSet &o)
{
    // The server's clock is read once so that both dates describe the same moment. DATA keeps the
    // day only, as an invalid QTime gives midnight, while DATA_CRIACAO keeps the time: an insert
    // at 14:35 stores 00:00 in the first and 14:35 in the second.
    const QDateTime agora = DataHoraServidor();
    o.fieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))
        ->setValue(qint64(ProximaSequencia(QStringLiteral("kelmo_fin.sq_historico_ocorrencia"))));
    o.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->setValue(m_titulo("SEQUENCIAL_TITULO_PAGAR"));
    o.fieldByName(QStringLiteral("USUARIO"))->setValue(UsuarioBanco());
    o.fieldByName(QStringLiteral("DATA"))->setValue(QDateTime(agora.date(), QTime()));
    o.fieldByName(QStringLiteral("DATA_CRIACAO"))->setValue(agora);
}

// Permission is tested before the complement, so a user without the right sees that message alone.
// The focus is moved before the dialog opens, because recusa does not come back.
void OcorrenciaTituloPagar::antesDeGravar(db::DataSet &o)
{
    const Tipo tipo = Tipo::le(campo(o, "ID_OCORRENCIA_PAGAR"));
    if (tipo.existe && !tipo.permitido) {
        if (focaCodigo)
            focaCodigo();
        recusa(msgPermissaoTipo(UsuarioBanco(), tipo.descricao), ui::MessageKind::Error);
    }
    // A null complement reads as an empty string and is refused as well. Types that ask for no
    // complement pass because the occurrence window stores "." for them.
    if (campo(o, "COMPLEMENTO").toString().isEmpty()) {
        if (focaCodigo)
            focaCodigo();
        recusa(msgComplemento, ui::MessageKind::Warning);
    }
}

void OcorrenciaTituloPagar::antesDeExcluir(db::DataSet &o)
{
    // All three signs must be present for an occurrence to count as generated by the fixed
    // due-date rule: an entry note, origin "A" and an observation beginning with the five
    // characters "(CVF)".
    if (!db::isNull(campo(o, "SEQUENCIAL_NOTA_ENTRADA")) && campo(o, "ORIGEM").toString() == QLatin1String("A")
        && campo(o, "OBSERVACAO").toString().left(5) == QLatin1String("(CVF)"))
        recusa(msgVencimentoFixo, ui::MessageKind::Error);
    if (!Tipo::le(campo(o, "ID_OCORRENCIA_PAGAR")).atualizaTitulo)
        return;
    // occurrences that change the title come off last-in first-out
    auto ultima = AbreQuery(QStringLiteral("SELECT MAX(H.DATA_CRIACAO) FROM KELMO_FIN.HISTORICO_OCORRENCIA H\n"
                                           "  JOIN KELMO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                                           " WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo AND O.ATUALIZA_TITULO = 1"),
                            {{QStringLiteral("titulo"), campo(o, "SEQUENCIAL_TITULO_PAGAR")}});
    // MAX returns one row even over an empty set, so field 0 can be read without a test. With
    // title-changing occurrences created at 10:00 and 10:05, the one from 10:00 is refused until
    // the other is gone; types that do not update the title returned earlier and are not counted.
    if (ultima->field(0)->value().toDateTime() != campo(o, "DATA_CRIACAO").toDateTime())
        recusa(msgOrdemExclusao, ui::MessageKind::Error);
}

// Works on the query's current row, so the caller must first make sure there is one. Two rights
// are needed: the employee's general right to delete, where a missing employee or null flag counts
// as no, and the right to the row's type.
void OcorrenciaTituloPagar::verificaPermissaoExclusao()
{
    const QString usuario = UsuarioBanco().trimmed();
    const QVariant permite = BuscaCampo(QStringLiteral("KELMO_RH.FUNCIONARIO"), QStringLiteral("PERMITE_EXCLUIR_OCORRENCIA"),
                                        QStringLiteral("USERNAME"), usuario);
    if (db::isNull(permite) || permite.toInt() == 0)
        recusa(msgSemPermissaoExcluir, ui::MessageKind::Information);
    if (!Tipo::le(campo(Q_HistoricoOcorrencia, "ID_OCORRENCIA_PAGAR")).permitido)
        recusa(msgPermissaoExcluir(usuario), ui::MessageKind::Error);
}

void OcorrenciaTituloPagar::verificaLogistica()
{
    const QVariant logistica = campo(Q_HistoricoOcorrencia, "ID_OCORRENCIA_LOGISTICA");
    if (logistica.toLongLong() > 0)
        recusa(msgLogistica(logistica), ui::MessageKind::Information);
}

// Copies the stored title over the row field by field, matched by name; columns the dataset lacks
// and read-only fields are skipped. Values typed but not yet saved are overwritten, so save them
// before calling. If the key finds no title, the row stays untouched.
void recarregaTitulo(db::DataSet &titulo)
{
    const QVariant chave = titulo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->value();
    auto lido = AbreQuery(QStringLiteral("SELECT T.*, E.CODIGO_ESPECIE,\n"
                                         "       KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
                                         "       KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO\n"
                                         "  FROM KELMO_FIN.TITULO_PAGAR T\n"
                                         "  LEFT JOIN KELMO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                         " WHERE T.SEQUENCIAL_TITULO_PAGAR = :chave"),
                          {{QStringLiteral("chave"), chave}});
    if (lido->isEmpty())
        return;
    if (!titulo.isEditing())
        titulo.edit();
    for (int i = 0; i < lido->fieldCount(); ++i)
        if (db::Field *f = titulo.findField(lido->field(i)->name()); f && !f->readOnly)
            f->setValue(lido->field(i)->value());
    // the row now holds what is stored: posted and its log forgotten, nothing goes back
    titulo.post();
    titulo.commitUpdates();
}

} // namespace ocorrencias
