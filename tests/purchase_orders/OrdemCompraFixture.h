#pragma once
// A production line of company 1 with orders around today for the calendar's tests: the period's
// first and last days and the days just outside, two orders on one day, orders the listing must
// leave out, and one pending order the header rules are tried on. Every row id lies in
// 9900000..9999999 (the line is 991), so removing the fixture leaves the database as it was.

#include "support/TestDb.h"

namespace orders_test {

constexpr int linha = 991;
constexpr qint64 pendente = 9900010;                        // PE, today + 5, producer 6001, property 4001

void install(testdb::Session &session);
// What the tests and the windows add to the orders (payment forms, advances, items, lots,
// receipts, settlements, the line's schedule, the monitoring page's IN-list); the orders and the
// line stay.
void removeOrderRows(testdb::Session &session);
void remove(testdb::Session &session);

class Plant
{
public:
    explicit Plant(testdb::Session &session) : m_session(session) { remove(session); install(session); }
    ~Plant() { remove(m_session); }
private:
    testdb::Session &m_session;
};

} // namespace orders_test
