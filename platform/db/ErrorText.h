#pragma once
// What a failure means for the user. A few conditions the server reports often (a record held
// by another session, a deadlock, the connection gone, a key or constraint refusing the row, a
// value too large for its column) get a plain text in the user's language; the server's own
// text stays as technical information. Our own messages (db::Error) are shown as they are.

#include <QString>
#include <exception>

namespace db {

enum class ServerCondition {
    Other,              // anything else: the message as it came (the ERP's translation table still applies)
    LockWait,           // the row stayed locked by another session longer than the wait allows
    Deadlock,
    ConnectionLost,
    DuplicateKey,
    CheckRefused,       // a check constraint
    ParentMissing,      // a foreign key pointing at no row
    ChildrenExist,      // a row still referenced by others
    ValueTooLong,
    OutOfRange,
    CommitCut,          // the link was lost during a COMMIT: the outcome is unknown unless looked up
};

// From what the driver reported. An Oracle message ("ORA-nnnnn: ...") is classified by its code,
// since Oracle's error numbers overlap MariaDB's native codes; otherwise the native code decides,
// then the SQLSTATE.
ServerCondition classifyServerError(const QString &sqlState, int nativeCode, const QString &message);
ServerCondition classifyServerError(const std::exception &error);   // Other unless a DatabaseError

// language as the host's LANGUAGE parameter: 1 Portuguese, 2 Spanish, 3 English (else Portuguese).
// Empty for ServerCondition::Other; for CommitCut the text of an unknown outcome.
QString serverConditionText(ServerCondition condition, int language = 1);

struct ErrorText
{
    ServerCondition condition = ServerCondition::Other;
    QString shown;                                          // for the user
    QString technical;                                      // for support: the server's text, SQLSTATE and code
};

// The one text every window shows for a failure: a known server condition gets its text and keeps
// the server's message with its SQLSTATE and native code as technical text; anything else shows
// its own message, which is also the technical text. A commit cut mid-way says what is known of
// its outcome: unknown, or what a look on a new connection found.
ErrorText describeError(const std::exception &error, int language = 1);

} // namespace db
