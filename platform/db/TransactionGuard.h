#pragma once
// A unit of work on a connection. Starts a transaction only when none is open, as the windows do
// ("start a transaction unless one is open"), and ends only a transaction it started:
// - owner (it started the transaction): commit() commits; leaving without commit() rolls back;
// - joined (a transaction was open before it, the host's or a caller's): it sets a savepoint;
//   commit() leaves its statements pending in that transaction, for whoever started it to commit
//   or roll back; leaving without commit() rolls back to the savepoint, so only its own
//   statements are undone. A joined guard never commits or rolls back the connection.
//
// A commit whose link is lost mid-way has an unknown outcome (CommitInterrupted). Given a check,
// commit() then looks on a new connection whether the work is stored and says which.

#include "platform/db/DatabaseError.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

class Database;

// A statement that returns a row exactly when the work of the transaction is stored, with its
// parameters (":name"), run on a new connection after a commit cut mid-way.
struct CommitCheck
{
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
};

class TransactionGuard
{
public:
    explicit TransactionGuard(Database &database);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();
    void commit(const CommitCheck &check);
    // Commits everything pending on the connection, also the transaction it joined: only where
    // the ERP's own statement commits the whole shared connection (a block ending in COMMIT).
    void commitConnection(const CommitCheck &check);
    bool owner() const { return m_owner; }

private:
    void commitNow(const CommitCheck &check);

    Database &m_database;
    QString m_savepoint;                                    // joined only
    bool m_owner = false;
    bool m_done = false;
};

// Whether the work a check describes is stored, asked on a new connection made with the
// database's own connection settings: CommitInterrupted::Stored or NotStored, or Unknown when no
// new connection can be made or the check fails.
CommitInterrupted::Outcome lookUpCommit(const Database &database, const CommitCheck &check);

} // namespace db
