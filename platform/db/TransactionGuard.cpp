#include "platform/db/TransactionGuard.h"

#include "platform/db/Database.h"

namespace db {

TransactionGuard::TransactionGuard(Database &database) : m_database(database)
{
    if (!m_database.inTransaction())
        m_database.startTransaction();
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    try {
        m_database.rollback();
    } catch (...) {
    }
}

void TransactionGuard::commit()
{
    m_database.commit();
    m_done = true;
}

} // namespace db
