#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

namespace db {

// A failure reported by the database server or the driver. what() is the server's message.
class DatabaseError : public std::runtime_error
{
public:
    struct Record { QString sqlState; int nativeCode = 0; QString message; };
    DatabaseError(const QString &message, QString sqlState, int nativeCode, QList<Record> records = {})
        : std::runtime_error(message.toStdString()), m_sqlState(std::move(sqlState)),
          m_nativeCode(nativeCode), m_records(std::move(records)) {}
    QString message() const { return QString::fromStdString(what()); }
    const QString &sqlState() const { return m_sqlState; }
    int nativeCode() const { return m_nativeCode; }
    const QList<Record> &records() const { return m_records; }
private:
    QString m_sqlState;
    int m_nativeCode;
    QList<Record> m_records;
};

// The link to the server was lost while a COMMIT was on its way (a commit of the connection, or a
// block that commits): the server may have committed or not. what() keeps the server's message;
// the outcome says what a look on a new connection found, when one could be made.
class CommitInterrupted : public DatabaseError
{
public:
    enum class Outcome { Unknown, Stored, NotStored };
    explicit CommitInterrupted(const DatabaseError &cause, Outcome outcome = Outcome::Unknown)
        : DatabaseError(cause), m_outcome(outcome) {}
    Outcome outcome() const { return m_outcome; }
private:
    Outcome m_outcome;
};

// A failure of our own rules with a message for the user (e.g. "Sequence X não existe!").
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Ends the current action without any message: thrown by a before-event or a rule that already
// told the user why. Never shown by the error window.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace db
