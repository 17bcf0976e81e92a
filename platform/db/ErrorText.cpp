/*
 * Turns a caught exception into a ServerCondition and then into the text shown to the user.
 * Classification reads the exception's type first, then an ORA- number in its message, the native
 * code and the SQLSTATE, using constant tables. describeError joins the two halves: it classifies,
 * picks the text for the condition and language, and keeps the server's own words as the technical
 * part. The code holds no state that changes between calls; a new condition needs a row in the
 * code or SQLSTATE tables and one in the text table.
 */
#include "platform/db/ErrorText.h"
#include "platform/db/DatabaseError.h"

#include <QRegularExpression>

namespace db {

namespace {

// One row of a code table. MariaDB and Oracle codes sit in separate tables because the same number
// may mean different things in each, so a code must be looked up only in the table of the server
// that sent it.
struct CodeCondition { int code; ServerCondition condition; };

// MariaDB (and MySQL) native codes, server and client side.
const CodeCondition mariaDbCodes[] = {
    {1205, ServerCondition::LockWait},
    {1213, ServerCondition::Deadlock},
    {2006, ServerCondition::ConnectionLost},            // server has gone away
    {2013, ServerCondition::ConnectionLost},            // lost connection during query
    {2055, ServerCondition::ConnectionLost},            // lost connection at a handshake step
    {1927, ServerCondition::ConnectionLost},            // connection killed
    {4031, ServerCondition::ConnectionLost},            // disconnected by the server's idle timeout
    {1062, ServerCondition::DuplicateKey},
    {1586, ServerCondition::DuplicateKey},              // duplicate entry for a named key
    {3819, ServerCondition::CheckRefused},              // MySQL's check constraint
    {4025, ServerCondition::CheckRefused},              // MariaDB's check constraint
    {1452, ServerCondition::ParentMissing},
    {1216, ServerCondition::ParentMissing},
    {1451, ServerCondition::ChildrenExist},
    {1217, ServerCondition::ChildrenExist},
    {1406, ServerCondition::ValueTooLong},
    {1264, ServerCondition::OutOfRange},
    {1690, ServerCondition::OutOfRange},                // out of range inside an expression
};

// Oracle's ORA- numbers.
const CodeCondition oracleCodes[] = {
    {54, ServerCondition::LockWait},                    // resource busy, NOWAIT
    {30006, ServerCondition::LockWait},                 // resource busy, WAIT timeout expired
    {60, ServerCondition::Deadlock},
    {3113, ServerCondition::ConnectionLost},
    {3114, ServerCondition::ConnectionLost},
    {3135, ServerCondition::ConnectionLost},
    {1, ServerCondition::DuplicateKey},
    {2290, ServerCondition::CheckRefused},
    {2291, ServerCondition::ParentMissing},
    {2292, ServerCondition::ChildrenExist},
    {12899, ServerCondition::ValueTooLong},
    {1438, ServerCondition::OutOfRange},
};

// SQLSTATEs that say enough alone, for a driver that reports no known native code.
struct StateCondition { const char *prefix; ServerCondition condition; };
// Matched as prefixes: a two-character entry covers its whole class, so "08S01" is ConnectionLost
// through "08", while a five-character entry matches just that state.
const StateCondition sqlStates[] = {
    {"08", ServerCondition::ConnectionLost},            // the whole connection-exception class
    {"40001", ServerCondition::Deadlock},
    {"22001", ServerCondition::ValueTooLong},
    {"22003", ServerCondition::OutOfRange},
};

// The array is taken by reference so that N is deduced and tables of different lengths share one
// function. Other doubles as "not in this table", so no row should map a code to Other.
template <std::size_t N>
ServerCondition lookUp(const CodeCondition (&table)[N], int code)
{
    for (const CodeCondition &entry : table)
        if (entry.code == code)
            return entry.condition;
    return ServerCondition::Other;
}

// The wording of one condition in the three languages, held as UTF-8 bytes and therefore read back
// with fromUtf8.
struct Texts { ServerCondition condition; const char *portuguese; const char *spanish; const char *english; };

// Other and CommitCut have no row here: serverConditionText answers CommitCut before it scans this
// table, and finding no row is what yields the empty text for Other.
const Texts texts[] = {
    {ServerCondition::LockWait,
     "O registro está em uso por outro usuário e a espera por ele se esgotou. Nada foi gravado; tente novamente em instantes.",
     "El registro está en uso por otro usuario y se agotó la espera. No se grabó nada; intente de nuevo en unos instantes.",
     "The record is in use by another user and the wait for it ran out. Nothing was saved; try again in a moment."},
    {ServerCondition::Deadlock,
     "A operação entrou em conflito com a de outro usuário e foi desfeita pelo banco de dados. Nada foi gravado; tente novamente.",
     "La operación entró en conflicto con la de otro usuario y la base de datos la deshizo. No se grabó nada; intente de nuevo.",
     "The operation conflicted with another user's and the database undid it. Nothing was saved; try again."},
    {ServerCondition::ConnectionLost,
     "A conexão com o banco de dados foi perdida. Nada foi gravado; feche o sistema e entre novamente.",
     "Se perdió la conexión con la base de datos. No se grabó nada; cierre el sistema e ingrese de nuevo.",
     "The connection to the database was lost. Nothing was saved; close the system and sign in again."},
    {ServerCondition::DuplicateKey,
     "Já existe um registro com estes dados. Nada foi gravado.",
     "Ya existe un registro con estos datos. No se grabó nada.",
     "A record with this data already exists. Nothing was saved."},
    {ServerCondition::CheckRefused,
     "Um valor informado não é aceito pelas regras do cadastro. Nada foi gravado.",
     "Un valor informado no es aceptado por las reglas del registro. No se grabó nada.",
     "A value entered is not accepted by the record's rules. Nothing was saved."},
    {ServerCondition::ParentMissing,
     "Um código informado não existe no cadastro a que se refere. Nada foi gravado.",
     "Un código informado no existe en el registro al que se refiere. No se grabó nada.",
     "A code entered does not exist in the records it refers to. Nothing was saved."},
    {ServerCondition::ChildrenExist,
     "O registro é usado por outros cadastros e não pode ser excluído nem alterado. Nada foi gravado.",
     "El registro es usado por otros registros y no se puede eliminar ni modificar. No se grabó nada.",
     "The record is used by other records and cannot be deleted or changed. Nothing was saved."},
    {ServerCondition::ValueTooLong,
     "Um texto informado é maior do que o campo permite. Nada foi gravado.",
     "Un texto informado es más largo de lo que el campo permite. No se grabó nada.",
     "A text entered is longer than its field allows. Nothing was saved."},
    {ServerCondition::OutOfRange,
     "Um valor informado está fora dos limites do campo. Nada foi gravado.",
     "Un valor informado está fuera de los límites del campo. No se grabó nada.",
     "A value entered is outside the limits of its field. Nothing was saved."},
};

// A commit cut mid-way, by what is known of its outcome (CommitInterrupted::Outcome's order).
const char *const commitCutTexts[3][3] = {
    {"A conexão com o banco de dados foi perdida durante a confirmação da gravação: a gravação pode ter sido concluída; confira antes de repetir.",
     "Se perdió la conexión con la base de datos durante la confirmación de la grabación: la grabación puede haberse concluido; verifique antes de repetir.",
     "The connection to the database was lost while the save was being committed: the save may have been completed; check before repeating it."},
    {"A conexão com o banco de dados foi perdida durante a confirmação da gravação. Conferido em uma nova conexão: a gravação foi concluída; não a repita.",
     "Se perdió la conexión con la base de datos durante la confirmación de la grabación. Verificado en una nueva conexión: la grabación se concluyó; no la repita.",
     "The connection to the database was lost while the save was being committed. Checked on a new connection: the save was completed; do not repeat it."},
    {"A conexão com o banco de dados foi perdida durante a confirmação da gravação. Conferido em uma nova conexão: nada foi gravado; feche o sistema, entre novamente e repita a operação.",
     "Se perdió la conexión con la base de datos durante la confirmación de la grabación. Verificado en una nueva conexión: no se grabó nada; cierre el sistema, ingrese de nuevo y repita la operación.",
     "The connection to the database was lost while the save was being committed. Checked on a new connection: nothing was saved; close the system, sign in again and repeat the operation."},
};

// The outcome's integer value picks the row: Unknown is 0, Stored 1 and NotStored 2. Reordering
// that enum without moving the rows would tell the user the opposite of what was found.
QString commitCutText(CommitInterrupted::Outcome outcome, int language)
{
    const char *const *texts = commitCutTexts[int(outcome)];
    // Languages 2 and 3 map to columns 1 and 2, and every other number falls back to column 0,
    // Portuguese. For NotStored in language 3 the text is commitCutTexts[2][2], the English
    // "nothing was saved" one.
    return QString::fromUtf8(texts[language == 2 ? 1 : language == 3 ? 2 : 0]);
}

} // namespace

// The sources are tried from the most specific to the most general, and the first one that knows
// the failure decides. Native code 1205 gives LockWait whatever the SQLSTATE says; an unlisted
// native code with state "22001" gives ValueTooLong.
ServerCondition classifyServerError(const QString &sqlState, int nativeCode, const QString &message)
{
    // the first ORA- number is the error itself; the lines after it are the PL/SQL call stack
    static const QRegularExpression oracle(QStringLiteral("\\bORA-(\\d{5})\\b"));
    const QRegularExpressionMatch ora = oracle.match(message);
    // An ORA- number settles the matter even when it is not in the table: the result is then
    // Other, and neither the native code nor the SQLSTATE is consulted. The digits are read as a
    // decimal number, so "ORA-00060" becomes 60, a Deadlock.
    if (ora.hasMatch())
        return lookUp(oracleCodes, ora.captured(1).toInt());
    // Other here means only that the code is not listed, so the search goes on to the SQLSTATE.
    const ServerCondition byCode = lookUp(mariaDbCodes, nativeCode);
    if (byCode != ServerCondition::Other)
        return byCode;
    for (const StateCondition &entry : sqlStates)
        if (sqlState.startsWith(QLatin1String(entry.prefix)))
            return entry.condition;
    return ServerCondition::Other;
}

// Exceptions that are not a DatabaseError are never parsed: a db::Error whose text happens to
// quote an ORA- number is still Other and keeps its own message.
ServerCondition classifyServerError(const std::exception &error)
{
    // Must come before the DatabaseError test, since CommitInterrupted is a DatabaseError too. It
    // carries the codes of its cause, so a code such as 2013 would otherwise give ConnectionLost,
    // whose text claims that nothing was saved.
    if (dynamic_cast<const CommitInterrupted *>(&error))
        return ServerCondition::CommitCut;
    const auto *server = dynamic_cast<const DatabaseError *>(&error);
    return server ? classifyServerError(server->sqlState(), server->nativeCode(), server->message())
                  : ServerCondition::Other;
}

QString serverConditionText(ServerCondition condition, int language)
{
    // A bare condition carries no outcome, so the cautious text is used. describeError has the
    // exception at hand and reads the real outcome from it.
    if (condition == ServerCondition::CommitCut)
        return commitCutText(CommitInterrupted::Outcome::Unknown, language);
    for (const Texts &t : texts)
        if (t.condition == condition)
            return QString::fromUtf8(language == 2 ? t.spanish : language == 3 ? t.english : t.portuguese);
    return QString();
}

// Never returns an empty shown text for a known condition, provided that condition has a row in
// the text table. With code 1062 and language 3, shown is the English DuplicateKey text, and
// technical is the server's message followed by its SQLSTATE and code.
ErrorText describeError(const std::exception &error, int language)
{
    ErrorText text;
    // The exceptions of DatabaseError.h build what() with toStdString, which writes UTF-8, so
    // accented letters survive the way back.
    const QString message = QString::fromUtf8(error.what());
    text.condition = classifyServerError(error);
    // Besides leaving foreign messages untouched, this early return is what makes the cast below
    // valid.
    if (text.condition == ServerCondition::Other) {
        text.shown = text.technical = message;
        return text;
    }
    // A static cast is enough: classifyServerError gives a condition other than Other only for a
    // DatabaseError or the CommitInterrupted derived from it. Giving another exception type its
    // own condition would break this.
    const auto &server = static_cast<const DatabaseError &>(error);
    const auto *cut = dynamic_cast<const CommitInterrupted *>(&error);
    // A cut commit takes its text from the outcome, so a save that was found stored is not
    // reported as possibly lost.
    text.shown = cut ? commitCutText(cut->outcome(), language) : serverConditionText(text.condition, language);
    text.technical = QStringLiteral("%1\r\nSQLSTATE %2, código %3").arg(message, server.sqlState()).arg(server.nativeCode());
    return text;
}

} // namespace db
