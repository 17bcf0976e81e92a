#pragma once
// The shared routines every window calls for its small look-ups: server time, current user and
// company, configuration and record look-ups, sequences, the audit log, the IN-list work table,
// optional SQL blocks, the workstation name and the host's hand-over of connection parameters.
//
// Each routine that touches the database runs one query on the alias "Data_Base" (the host's
// connection) and frees it before returning, so it runs inside whatever transaction is open.
// A database failure reaches the caller as db::DatabaseError; a rule of our own fails with
// db::Error and the system's message.

#include "platform/db/Query.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Set by the creation of any browse window and never reset: until then no audit row is written.
extern bool PermiteLogAuditoria;
// Name of the base window shown last; written by the base windows, read by nothing.
extern QString FormAtual;
extern bool FormCriado;

// --- Session -----------------------------------------------------------------------------
QDateTime DataHoraServidor();
QString UsuarioBanco();                                    // upper case
qint64 CodigoUsuarioBanco();
QVariant EmpresaAtual();                                   // qint64, or Null when none is chosen

// --- Look-ups ----------------------------------------------------------------------------
// Column of the first configuration row; Null when there is no row. The column name is the
// caller's fixed text; a column that does not exist raises the database's error.
QVariant LeConfiguracao(const QString &coluna);

// "SELECT coluna FROM tabela WHERE colunaChave = :1 [AND (condicao)]": the first column of the
// first row, Null when none. Table, columns and condition are the caller's fixed texts; the key
// is bound with its own type.
QVariant BuscaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicao = QString());

// The first row of the same select over a column list, one parameter per column named as the
// column, of the column's kind, holding the value as text ("" for Null).
class ParamsRegistro
{
public:
    int count() const { return int(m_params.size()); }
    const db::Param &param(int index) const { return m_params.at(size_t(index)); }
    const db::Param *findParam(const QString &name) const;  // case-insensitive; nullptr when missing
    const db::Param &paramByName(const QString &name) const; // throws db::Error when missing
    QString asString(const QString &name) const { return paramByName(name).value.toString(); }
    void add(db::Param param) { m_params.push_back(std::move(param)); }
private:
    std::vector<db::Param> m_params;
};
// nullptr when there is no row.
std::unique_ptr<ParamsRegistro> BuscaRegistro(const QString &tabela, const QString &colunas,
                                              const QString &colunaChave, const QVariant &valorChave,
                                              const QString &condicao = QString());

QString RazaoSocialEmpresa(qint64 codigoEmpresa);          // upper case; "<Todas>" for 0 or less
QImage LogotipoEmpresa();                                  // null image when none; never throws
int EntidadeAtiva(qint64 idEntidade);                      // 0 when the entity does not exist
bool ExisteIntegracaoApi(const QString &nomeApi, const QString &nomeRecurso);
int ConsultaLiberacaoVencimento(qint64 codigoEmpresa, qint64 codigoFornecedor, const QString &numeroTitulo,
                                const QString &usuarioLiberado, const QDateTime &dataVencimento);

// Next value of a sequence; any failure becomes "Sequence <name> não existe!".
double ProximaSequencia(const QString &nomeSequencia);

// A query on "Data_Base" with the text, opened; the caller owns it.
std::unique_ptr<db::Query> AbreQuery(const QString &sql);
db::Query *AbreQuery(std::unique_ptr<db::Query> &query, const QString &sql);
// The same with its parameters bound by name first.
std::unique_ptr<db::Query> AbreQuery(const QString &sql, const QList<std::pair<QString, QVariant>> &params);

// --- Writes ------------------------------------------------------------------------------
// One row of KELMO.LOG_KELMO when the configuration's ativa_log_auditoria is 0, the session
// user is not KELMO and a browse window was created. The row is committed with everything
// pending on the shared connection; a failed insert is swallowed by the server-side block.
void GravaLogAuditoria(const QString &observacao, const QString &acao, const QString &nomeForm);
// One row of KELMO.LOG_KELMO written inside the caller's transaction, whatever the audit switch:
// for a change that must never be stored unrecorded (it is stored or rolled back with it). It
// commits nothing and lets a failed insert reach the caller.
void GravaLogAuditoriaNaTransacao(const QString &observacao, const QString &acao, const QString &nomeForm);
// The rule alone: the configuration value is the number 0, the user is not KELMO and a browse
// window was created.
bool AuditoriaPermitida(const QVariant &ativaLogAuditoria, const QString &usuario, bool permiteLogAuditoria);

// IN-list work table KELMO.CLAUSULA_IN. Numbers go to NUMERO, dates to DATA, texts to
// CARACTER, each bound with its own type; any other value (Null, Boolean, bytes...) fails with
// "Tipo de dado inválido!" before anything is written. Neither routine commits.
void GravaClausulaIn(int chave, const QVariant &valor);
void LimpaClausulaIn(int chave);

// --- SQL texts ---------------------------------------------------------------------------
// Every occurrence, left to right, without rescanning what was inserted; case-sensitive.
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo);
void SubstituiNoSQL(db::Query &query, const QString &antigo, const QString &novo);

// Switches the optional blocks of the given tags on or off (see the .cpp for the markers).
void AtivaCriterioSQL(db::Query &query, const QStringList &tags, bool ativa);
QString AtivaCriterioSQLTexto(const QString &sql, const QStringList &tags, bool ativa);

// valorVerdadeiro or valorFalso by the condition read as a Boolean; a condition that cannot be
// read as one throws db::Error.
QVariant EscolheValor(const QVariant &condicao, const QVariant &valorVerdadeiro, const QVariant &valorFalso);

// --- Records and workstation --------------------------------------------------------------
// True when the current row of an open data set holds a change: a modified large object, in
// edit state a field whose text differs from its old text, in insert state a field not Null.
bool RegistroAlterado(const db::DataSet *query);
// The same for the fields `conta` accepts only, large objects compared by their text as well: a
// field written back with the value it had is no change.
bool RegistroAlterado(const db::DataSet *query, const std::function<bool(const db::Field &)> &conta);

// The terminal-services client name, else the computer name, upper case.
QString NomeEstacao();
QString NomeEstacao(const QString &clientName, const QString &nomeComputador);

// The host's connection parameters handed over in kelmo.kelmo_session ("*BDE*" rows), as
// "NAME=value" lines in the order of n_value; the rows are deleted (no commit of our own).
QStringList ParametrosConexaoHost();
