/*
 * Gives the windows their common database and workstation routines: session data, look-ups by key,
 * audit rows, value lists for queries, switching of marked SQL blocks and tests for changed
 * records. Most database routines build a short-lived query on one shared alias through newQuery,
 * bind their values by name, and read the first column with firstValue. Because the connection is
 * shared, writes here join whatever transaction is open on it, and GravaLogAuditoria even commits
 * it. The text routines and the record tests work on what the caller passes in and run no select
 * of their own.
 */
#include "frame/SharedRoutines.h"

#include "platform/db/Database.h"

#include <QSysInfo>

// False at start, and GravaLogAuditoria writes no row while it stays false.
bool PermiteLogAuditoria = false;
QString FormAtual;
bool FormCriado = false;

namespace {

// Each query built in this file names this alias, so all of them run on the same connection and
// see its uncommitted rows.
const QString alias = QStringLiteral("Data_Base");

std::unique_ptr<db::Query> newQuery(const QStringList &lines)
{
    auto query = std::make_unique<db::Query>(alias);
    query->setSql(lines);
    return query;
}

// First column of the first row; Null when the select gives no row.
QVariant firstValue(db::Query &query)
{
    query.open();
    if (query.isEmpty())
        return QVariant();
    return query.field(0)->value();
}

// Builds a select with the key bound as the parameter named "1". Table T, column A, key B and
// condition "C = 1 OR D = 2" give "SELECT A FROM T WHERE B = :1" and "AND (C = 1 OR D = 2)";
// without the parentheses the OR would let rows with another key through.
QStringList lookupSql(const QString &table, const QString &columns, const QString &keyColumn, const QString &condition)
{
    QStringList lines{QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table
                      + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1")};
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (") + condition + QLatin1Char(')');
    return lines;
}

// Decides by the stored type alone: a bool and a text such as "12" are not numbers here, and
// callers handle them in branches of their own.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
    case QMetaType::Float: case QMetaType::Double:
        return true;
    default:
        return value.typeId() == qMetaTypeId<db::Decimal>();
    }
}

// Null is not zero, and neither is the text "0"; the audit switch relies on this, since a missing
// setting must not count as 0.
bool isNumberZero(const QVariant &value)
{
    if (db::isNull(value) || !isNumber(value))
        return false;
    if (value.typeId() == qMetaTypeId<db::Decimal>())
        return value.value<db::Decimal>() == db::Decimal(0, 0);
    return value.toDouble() == 0.0;
}

// One text form for a value and its old value, so that RegistroAlterado compares like with like.
QString textForm(const QVariant &value)
{
    // Null and an empty text share this form, so changing one into the other is no change for
    // RegistroAlterado.
    if (db::isNull(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at midnight gets the same form as a plain date, so the two compare equal;
        // fractions of a second are left out.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::Double: case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", the same as a
        // stored 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toHex());
    default:
        if (value.typeId() == qMetaTypeId<db::Decimal>())
            return value.value<db::Decimal>().toString();
        return value.toString();
    }
}

// Trim as the platform did: every character up to U+0020 goes, at both ends.
QString trimControls(const QString &text)
{
    // Narrows the range from both ends, so a text of blanks only ends with start equal to end and
    // gives an empty result. Unlike QString::trimmed, it keeps a no-break space (U+00A0).
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].unicode() <= 0x20)
        ++start;
    while (end > start && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

} // namespace

// --- Session -----------------------------------------------------------------------------

QDateTime DataHoraServidor()
{
    auto query = newQuery({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query->open();
    // Read without an isEmpty test, because a select from DUAL without a condition gives exactly
    // one row.
    return query->field(0)->asDateTime();
}

QString UsuarioBanco()
{
    // The user of a session never changes, and the calendar asks for it on every row change: read
    // once per connection. Another connection lent by the host has another session number.
    static quint64 session = 0;
    static QString user;
    db::Query query(alias);
    db::Database *database = query.database();
    const quint64 current = database->sessionNumber();
    // Session number 0 never matches, so without a known session the user is read at every call.
    if (current != 0 && current == session)
        return user;
    query.setSql(database->dialect().sessionUserSql());
    const QString read = firstValue(query).toString();
    // Session and user are replaced together and only after the read succeeded; a read that throws
    // leaves the earlier pair intact.
    session = current;
    user = read;
    return read;
}

qint64 CodigoUsuarioBanco()
{
    // Not cached, unlike the user's name: each call runs a select.
    db::Query query(alias);
    query.setSql(query.database()->dialect().sessionUserIdSql());
    query.open();
    return query.field(0)->asInteger();
}

QVariant EmpresaAtual()
{
    auto query = newQuery({QStringLiteral("select KELMO.PKG_KELMO.Get_Empresa() EMPRESA from dual")});
    const QVariant value = firstValue(*query);
    // No current company comes back as an invalid QVariant, so callers must test for Null before
    // they use the code; otherwise the value is an integer, whatever type the driver delivered.
    if (db::isNull(value))
        return QVariant();
    return QVariant(query->field(0)->asInteger());
}

// --- Look-ups ----------------------------------------------------------------------------

QVariant LeConfiguracao(const QString &coluna)
{
    // The column name becomes part of the SQL, as a name cannot be bound. Without a WHERE the
    // first row counts, and Null means either an empty table or a Null setting.
    auto query = newQuery({QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KELMO.CONFIG_KELMO")});
    return firstValue(*query);
}

// Returns the first row's value. If several rows match, the select sets no order among them, so
// the key and condition should identify one row. Null can mean that no row matched or that the
// column itself is Null; BuscaRegistro tells the two apart.
QVariant BuscaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QVariant &valorChave, const QString &condicao)
{
    auto query = newQuery(lookupSql(tabela, coluna, colunaChave, condicao));
    query->paramByName(QStringLiteral("1")).setValue(valorChave);
    return firstValue(*query);
}

// Returns nullptr for an unknown name, where paramByName throws; use this one for a column that
// may be absent. Case does not matter, and the first of two equal names wins.
const db::Param *ParamsRegistro::findParam(const QString &name) const
{
    for (const db::Param &p : m_params) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const db::Param &ParamsRegistro::paramByName(const QString &name) const
{
    if (const db::Param *p = findParam(name))
        return *p;
    throw db::Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Copies the first matching row into parameters that the caller owns, so the result stays usable
// after the query is gone. No matching row gives nullptr, which callers must test before reading a
// column.
std::unique_ptr<ParamsRegistro> BuscaRegistro(const QString &tabela, const QString &colunas,
                                              const QString &colunaChave, const QVariant &valorChave,
                                              const QString &condicao)
{
    auto query = newQuery(lookupSql(tabela, colunas, colunaChave, condicao));
    query->paramByName(QStringLiteral("1")).setValue(valorChave);
    query->open();
    if (query->isEmpty())
        return nullptr;
    auto result = std::make_unique<ParamsRegistro>();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field *field = query->field(i);
        db::Param param;
        param.name = field->name();
        param.nullKind = field->kind();                      // the column's kind travels with its text
        // Each value is held as text, also numbers and dates; nullKind above is what still tells
        // the column's type.
        param.value = field->asString();
        result->add(std::move(param));
    }
    return result;
}

QString RazaoSocialEmpresa(qint64 codigoEmpresa)
{
    // Zero and negative codes stand for all companies and run no select.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto query = newQuery({QStringLiteral("select RAZAO_SOCIAL NOME from KELMO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query->paramByName(QStringLiteral("empresa")).setValue(codigoEmpresa);
    // An unknown company gives an empty name rather than an error, because an invalid QVariant
    // converts to an empty string.
    return firstValue(*query).toString().toUpper();
}

QImage LogotipoEmpresa()
{
    // A report prints without its logo rather than fail: every error ends in a null image.
    try {
        auto query = newQuery({QStringLiteral("SELECT LOGOTIPO FROM KELMO_FIS.EMPRESA"),
                               QStringLiteral(" WHERE CODIGO_EMPRESA = KELMO.PKG_KELMO.GET_EMPRESA()")});
        const QVariant logo = firstValue(*query);
        if (db::isNull(logo))
            return QImage();
        // Bytes in an image format Qt does not recognise also give a null image, without an
        // exception.
        return QImage::fromData(logo.toByteArray());
    } catch (...) {
        return QImage();
    }
}

int EntidadeAtiva(qint64 idEntidade)
{
    auto query = newQuery({QStringLiteral(" select ativa "),
                           QStringLiteral("   from kelmo_ven.entidade "),
                           QStringLiteral("  where id_entidade = :id_entidade ")});
    query->paramByName(QStringLiteral("id_entidade")).setValue(idEntidade);
    query->open();
    // A missing entity gives 0, the same answer as a row whose ativa is 0, so the result cannot
    // tell them apart.
    return query->isEmpty() ? 0 : int(query->field(0)->asInteger());
}

// The resource must match in full, the API only in part, both without regard to case: nomeApi
// "fiscal" finds an API named "Nova Fiscal". In nomeApi the characters "%" and "_" act as LIKE
// wildcards. An API without a url counts as not integrated.
bool ExisteIntegracaoApi(const QString &nomeApi, const QString &nomeRecurso)
{
    auto query = newQuery({QStringLiteral("select 1"),
                           QStringLiteral("  from kelmo_mat.integracao_api ia"),
                           QStringLiteral("     , kelmo_mat.integracao_recurso ir"),
                           QStringLiteral(" where upper(ir.nome_recurso) = upper(:NomeRecurso)"),
                           QStringLiteral("   and ir.id_integracao_api = ia.id_integracao_api"),
                           QStringLiteral("   and upper(ia.nome) like ('%'||upper(:nomeApi)||'%')"),
                           QStringLiteral("   and ia.url is not null")});
    query->paramByName(QStringLiteral("NomeRecurso")).setValue(nomeRecurso);
    query->paramByName(QStringLiteral("nomeApi")).setValue(nomeApi);
    query->open();
    return !query->isEmpty();
}

int ConsultaLiberacaoVencimento(qint64 codigoEmpresa, qint64 codigoFornecedor, const QString &numeroTitulo,
                                const QString &usuarioLiberado, const QDateTime &dataVencimento)
{
    auto query = newQuery({QStringLiteral("select kelmo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, "
                                          ":codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao"),
                           QStringLiteral("from kelmo.dual ")});
    // Values are bound by name, so the order of these calls is free; the order of the names in the
    // SQL text decides which argument of the function each one fills.
    query->paramByName(QStringLiteral("codigo_empresa")).setValue(codigoEmpresa);
    query->paramByName(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor);
    query->paramByName(QStringLiteral("numero_titulo")).setValue(numeroTitulo);
    query->paramByName(QStringLiteral("usuario_liberado")).setValue(usuarioLiberado);
    query->paramByName(QStringLiteral("data_vencimento")).setValue(dataVencimento);
    query->open();
    return int(query->field(0)->asInteger());
}

// Each successful call uses up a number, and a rollback does not give it back, so gaps are normal.
// A double holds whole numbers exactly up to 9007199254740992 (2 to the power of 53).
double ProximaSequencia(const QString &nomeSequencia)
{
    const QString name = nomeSequencia.trimmed();
    try {
        auto query = newQuery({QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        query->open();
        return query->fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (const std::exception &) {
        throw db::Error(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

std::unique_ptr<db::Query> AbreQuery(const QString &sql)
{
    return AbreQuery(sql, {});
}

db::Query *AbreQuery(std::unique_ptr<db::Query> &query, const QString &sql)
{
    // The new query is opened before the assignment frees the old one, so if opening fails the
    // caller keeps the old query. The returned pointer does not own anything and dies with the
    // next replacement.
    query = AbreQuery(sql);
    return query.get();
}

std::unique_ptr<db::Query> AbreQuery(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    auto query = std::make_unique<db::Query>(alias);
    query->setSql(sql);
    // Each name must occur as a parameter in the SQL; the values go in before open, which runs the
    // select with them.
    for (const auto &[nome, valor] : params)
        query->paramByName(nome).setValue(valor);
    query->open();
    return query;
}

// --- Writes ------------------------------------------------------------------------------

bool AuditoriaPermitida(const QVariant &ativaLogAuditoria, const QString &usuario, bool permiteLogAuditoria)
{
    // The setting works in reverse: 0 switches the audit on, while 1, Null or a text leaves it
    // off. With 0 and the flag true, user "MARIA" is logged and "KELMO" is not; the name is
    // compared with case.
    return isNumberZero(ativaLogAuditoria) && usuario != u"KELMO" && permiteLogAuditoria;
}

// Writes one audit row if the setting, the user and PermiteLogAuditoria all allow it. The handler
// inside the SQL block swallows a failed insert or commit, so such an error does not reach the
// caller; the selects that run before the block can still throw.
void GravaLogAuditoria(const QString &observacao, const QString &acao, const QString &nomeForm)
{
    // The user is read only once the configuration asks for audit rows.
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (!isNumberZero(ativa))
        return;
    const QString usuario = UsuarioBanco();
    if (!AuditoriaPermitida(ativa, usuario, PermiteLogAuditoria))
        return;
    // The user is bound rather than read with USER inside the block: same session, same name.
    // The block's commit is the ERP's: it commits everything pending on the shared connection,
    // also a transaction the caller opened.
    auto query = newQuery({QStringLiteral("begin"),
                           QStringLiteral(" begin"),
                           QStringLiteral("  insert into KELMO.LOG_KELMO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"),
                           QStringLiteral("    values (:usuario, sysdate, :form, :action, :log ); "),
                           QStringLiteral("  commit;"),
                           QStringLiteral(" EXCEPTION WHEN others THEN"),
                           QStringLiteral("   null;"),
                           QStringLiteral(" end;"),
                           QStringLiteral("end;")});
    query->paramByName(QStringLiteral("usuario")).setValue(usuario);
    query->paramByName(QStringLiteral("form")).setValue(nomeForm);
    query->paramByName(QStringLiteral("action")).setValue(acao);
    query->paramByName(QStringLiteral("log")).setValue(observacao);
    query->execSQL();
}

// Unlike GravaLogAuditoria it neither commits nor swallows errors: the row stands or falls with
// the caller's transaction, and a failed insert reaches the caller. It does not check whether
// auditing is allowed either, so that decision is the caller's.
void GravaLogAuditoriaNaTransacao(const QString &observacao, const QString &acao, const QString &nomeForm)
{
    auto query = newQuery({QStringLiteral("insert into KELMO.LOG_KELMO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"),
                           QStringLiteral("  values (:usuario, sysdate, :form, :action, :log)")});
    query->paramByName(QStringLiteral("usuario")).setValue(UsuarioBanco());
    query->paramByName(QStringLiteral("form")).setValue(nomeForm);
    query->paramByName(QStringLiteral("action")).setValue(acao);
    query->paramByName(QStringLiteral("log")).setValue(observacao);
    query->execSQL();
}

// Stores one value under a key, in the column that fits its type. Key 7 with the integer 12 runs
// INSERT INTO KELMO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) with 7 and 12. Rows
// under the same key add up, so call LimpaClausulaIn before filling a key again.
void GravaClausulaIn(int chave, const QVariant &valor)
{
    QString column;
    QVariant bound;
    if (db::isNull(valor) || valor.typeId() == QMetaType::Bool) {
        throw db::Error(QStringLiteral("Tipo de dado inválido!"));
    } else if (valor.typeId() == qMetaTypeId<db::Decimal>()) {
        // The text in column also closes the parenthesis of the column list, so each branch must
        // bring its own.
        column = QStringLiteral("NUMERO ) ");
        bound = valor;
    } else if (valor.typeId() == QMetaType::Float || valor.typeId() == QMetaType::Double) {
        column = QStringLiteral("NUMERO ) ");
        // Decimal and floating values are taken before the isNumber branch, which would accept
        // them too and lose the fraction in toLongLong.
        bound = valor.toDouble();
    } else if (isNumber(valor)) {
        column = QStringLiteral("NUMERO ) ");
        bound = valor.toLongLong();
    } else if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime) {
        column = QStringLiteral("DATA )");
        bound = valor;
    } else if (valor.typeId() == QMetaType::QString) {
        column = QStringLiteral("CARACTER ) ");
        bound = valor;
    } else {
        throw db::Error(QStringLiteral("Tipo de dado inválido!"));
    }
    auto query = newQuery({QStringLiteral("INSERT INTO KELMO.CLAUSULA_IN ( CHAVE , "), column,
                           QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query->paramByName(QStringLiteral("CHAVE")).setValue(qint64(chave));
    query->paramByName(QStringLiteral("DADOS")).setValue(bound);
    query->execSQL();
}

// Removes every row of the key, whichever column holds its value. There is no commit here, so a
// rollback by the caller brings the rows back.
void LimpaClausulaIn(int chave)
{
    auto query = newQuery({QStringLiteral("DELETE FROM KELMO.CLAUSULA_IN WHERE CHAVE = :Chave")});
    query->paramByName(QStringLiteral("Chave")).setValue(qint64(chave));
    query->execSQL();
}

// --- SQL texts ---------------------------------------------------------------------------

QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    // QString::replace with an empty search text would insert novo around each character: "ab"
    // with "-" would become "-a-b-".
    if (antigo.isEmpty())
        return texto;
    QString result = texto;
    return result.replace(antigo, novo, Qt::CaseSensitive);
}

void SubstituiNoSQL(db::Query &query, const QString &antigo, const QString &novo)
{
    // Replaces line by line, so a search text that runs across a line break is not found.
    QStringList lines = query.sql();
    for (QString &line : lines)
        line = SubstituiTexto(line, antigo, novo);
    query.setSql(lines);
}

// An active block lies between "/*TAG(I)*/" and "/*TAG(F)*/"; an inactive one is a single
// comment "/*TAG(R) ... TAG(R)*/" whose colons are doubled, so its parameters disappear from
// the query. Switching a block twice gives its text back.
QString AtivaCriterioSQLTexto(const QString &sql, const QStringList &tags, bool ativa)
{
    // With tag X, switching off a block that holds "and b = :b" turns its two pairs of markers
    // into one comment reading "X(R) and b = ::b X(R)"; switching it on reverses each step. Text
    // outside the markers is not touched.
    QString text = sql;
    for (const QString &tag : tags) {
        const QString activeOpen = QStringLiteral("/*") + tag + QStringLiteral("(I)*/");
        const QString activeClose = QStringLiteral("/*") + tag + QStringLiteral("(F)*/");
        const QString inactiveOpen = QStringLiteral("/*") + tag + QStringLiteral("(R)");
        const QString inactiveClose = tag + QStringLiteral("(R)*/");
        const QString &open = ativa ? inactiveOpen : activeOpen;
        const QString &close = ativa ? inactiveClose : activeClose;
        const QString &newOpen = ativa ? activeOpen : inactiveOpen;
        const QString &newClose = ativa ? activeClose : inactiveClose;
        // Each pass switches one block and so removes its opening marker, which lets the next
        // search find the following block and ends the loop once none is left. An opening without
        // a closing marker ends the work on this tag and leaves the rest as it was.
        for (;;) {
            const qsizetype start = text.indexOf(open);
            if (start < 0)
                break;
            // A closing marker only counts after its opening; a stray one before it would cut text.
            const qsizetype closing = text.indexOf(close, start + open.size());
            if (closing < 0)
                break;
            const qsizetype end = closing + close.size();
            QString block = text.mid(start, end - start);
            block.replace(open, newOpen);
            block.replace(close, newClose);
            // Every colon in the block is doubled, also one in a literal, and that keeps the way
            // back exact: "::" becomes "::::" when switched off and "::" again when switched on.
            if (ativa)
                block.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                block.replace(QStringLiteral(":"), QStringLiteral("::"));
            text = text.left(start) + block + text.mid(end);
        }
    }
    return text;
}

void AtivaCriterioSQL(db::Query &query, const QStringList &tags, bool ativa)
{
    query.setSql(AtivaCriterioSQLTexto(query.sqlText(), tags, ativa));
}

// Picks one of two values by a condition of any supported type. Both values are evaluated by the
// caller beforehand, so this cannot shield an expression that must not run. Null, other texts and
// other types throw instead of counting as false.
QVariant EscolheValor(const QVariant &condicao, const QVariant &valorVerdadeiro, const QVariant &valorFalso)
{
    bool value = false;
    if (db::isNull(condicao)) {
        throw db::Error(QStringLiteral("Não é possível converter Null em Boolean"));
    } else if (condicao.typeId() == QMetaType::Bool) {
        value = condicao.toBool();
    } else if (isNumber(condicao)) {
        value = condicao.typeId() == qMetaTypeId<db::Decimal>() ? condicao.value<db::Decimal>() != db::Decimal(0, 0)
                                                               : condicao.toDouble() != 0.0;
    } else if (condicao.typeId() == QMetaType::QString) {
        // Numeric text is tried first: "0" is false, "2.5" is true, " TRUE " is true and "sim"
        // throws. The decimal sign must be a point, so "0,5" throws as well.
        const QString text = condicao.toString().trimmed();
        bool isNumeric = false;
        const double number = text.toDouble(&isNumeric);
        if (isNumeric)
            value = number != 0.0;
        else if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.compare(u"false", Qt::CaseInsensitive) == 0)
            value = false;
        else
            throw db::Error(QStringLiteral("'%1' não é um valor Boolean válido").arg(text));
    } else {
        throw db::Error(QStringLiteral("Não é possível converter o valor em Boolean"));
    }
    return value ? valorVerdadeiro : valorFalso;
}

// --- Records and workstation --------------------------------------------------------------

bool RegistroAlterado(const db::DataSet *query)
{
    // A missing or closed dataset counts as unchanged, so callers need no test of their own.
    if (!query || !query->isActive())
        return false;
    const db::DataSetState state = query->state();
    // A new record is examined even when the dataset holds no rows yet; in the other states an
    // empty dataset has no record to compare.
    if (state != db::DataSetState::Insert && query->isEmpty())
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field *field = query->field(i);
        const bool largeObject = field->kind() == db::FieldKind::Blob || field->kind() == db::FieldKind::Memo;
        // For large objects the modified flag is enough in any state, which settles a changed one
        // without building and comparing its text.
        if (largeObject && field->isModified())
            return true;
        if (state == db::DataSetState::Edit && textForm(field->value()) != textForm(field->oldValue()))
            return true;
        // While inserting there is no old record to compare with, so one filled field is enough,
        // also if a default filled it.
        if (state == db::DataSetState::Insert && !field->isNull())
            return true;
    }
    return false;
}

// The same test limited to the fields that conta accepts, for instance to leave out those filled
// by defaults. Outside Insert and Edit the answer is false at once, and large objects get no
// shortcut through the modified flag: they are compared by text form like the rest. conta must
// hold a function.
bool RegistroAlterado(const db::DataSet *query, const std::function<bool(const db::Field &)> &conta)
{
    if (!query || !query->isActive())
        return false;
    const db::DataSetState state = query->state();
    if (state != db::DataSetState::Insert && state != db::DataSetState::Edit)
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field *field = query->field(i);
        if (!conta(*field))
            continue;
        if (state == db::DataSetState::Edit ? textForm(field->value()) != textForm(field->oldValue()) : !field->isNull())
            return true;
    }
    return false;
}

// Chooses between the remote client's name and the computer's own name. The client name is passed
// over when, trimmed, it is empty, shorter than 4 characters or one of the two fixed words, or
// when it holds "?" or U+00FF. So "PC1" gives the computer name and "wks-07" gives "WKS-07".
QString NomeEstacao(const QString &clientName, const QString &nomeComputador)
{
    const QString trimmed = trimControls(clientName);
    const bool useComputer = trimmed.isEmpty() || trimmed == u"Console" || trimmed == u"MS Sans Serif"
        || trimmed.size() < 4 || clientName.contains(QLatin1Char('?')) || clientName.contains(QChar(0x00FF));
    return (useComputer ? nomeComputador : clientName).toUpper();
}

QString NomeEstacao()
{
    // The Windows computer name: the host name without its domain, at most 15 characters.
    const QString host = QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
    // Windows sets ClientName in remote desktop sessions; where it is not set the value is empty
    // and the computer name is used.
    return NomeEstacao(qEnvironmentVariable("ClientName"), host);
}

// Hands over the parameters once: the rows are read in n_value order and then deleted, so a second
// call gives an empty list unless new rows were written in between. In the LIKE pattern only "%"
// is a wildcard; the asterisks are literal.
QStringList ParametrosConexaoHost()
{
    auto query = newQuery({QStringLiteral("select name, c_value from kelmo.kelmo_session"),
                           QStringLiteral(" where name like '*BDE*%'"),
                           QStringLiteral(" order by n_value")});
    query->open();
    QStringList lines;
    for (query->first(); !query->eof(); query->next()) {
        QString name = query->field(0)->asString();
        // A row named "*BDE*SERVER" with the value "abc" becomes the line "SERVER=abc".
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + query->field(1)->asString();
    }
    // By now each row is copied into lines, so the cursor can close before the delete removes what
    // it was reading.
    query->close();
    auto remove = newQuery({QStringLiteral("delete from kelmo.kelmo_session where name like '*BDE*%'")});
    remove->execSQL();
    return lines;
}
