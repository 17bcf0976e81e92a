#pragma once
// Rolls back unless commit() was called. Starts a transaction only when none is open, as the
// windows do ("start a transaction unless one is open").

namespace db {

class Database;

class TransactionGuard
{
public:
    explicit TransactionGuard(Database &database);
    ~TransactionGuard();
    void commit();
private:
    Database &m_database;
    bool m_done = false;
};

} // namespace db
