/*
 * Wraps a stretch of database work so that leaving the scope early undoes it. The constructor
 * either opens a transaction or sets a savepoint, and the destructor reads m_owner to pick the
 * matching rollback unless m_done is set. Checked commits go through commitNow, which asks
 * lookUpCommit for the outcome when the link breaks.
 */
#include "platform/db/TransactionGuard.h"

#include "platform/db/Database.h"

#include <atomic>

namespace db {

namespace {

QString nextSavepoint()
{
    // The counter is shared by all guards, so nested guards on one connection get different names
    // and each rolls back to its own savepoint.
    static std::atomic<quint64> last{0};
    return QStringLiteral("BRELVEX_SP_%1").arg(++last);
}

} // namespace

TransactionGuard::TransactionGuard(Database &database) : m_database(database)
{
    m_owner = !m_database.inTransaction();
    if (m_owner) {
        m_database.startTransaction();
        return;
    }
    // the same text on the stand-in and on Oracle
    m_savepoint = nextSavepoint();
    m_database.execute(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    // A destructor that lets an exception out ends the program.
    try {
        if (m_owner)
            m_database.rollback();
        else if (m_database.inTransaction())            // the owner may have ended it already
            m_database.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
    } catch (...) {
    }
}

void TransactionGuard::commit()
{
    // If this throws, m_done stays false and the destructor still rolls back.
    if (m_owner)
        m_database.commit();
    m_done = true;
}

void TransactionGuard::commit(const CommitCheck &check)
{
    if (!m_owner) {
        m_done = true;
        return;
    }
    commitNow(check);
}

void TransactionGuard::commitConnection(const CommitCheck &check)
{
    commitNow(check);
}

void TransactionGuard::commitNow(const CommitCheck &check)
{
    try {
        m_database.commit();
    } catch (const CommitInterrupted &e) {
        m_done = true;                                      // nothing left to roll back on a lost link
        throw CommitInterrupted(e, lookUpCommit(m_database, check));
    }
    m_done = true;
}

} // namespace db
