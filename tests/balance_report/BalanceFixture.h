#pragma once
// A small plant for the report's tests: company 91 in March 2026 with one budget day per rule of
// the report, a second company 92 whose rows must never show and an empty company 9 the user may
// see. Every row id lies in 9100000..9199999 so that removing the fixture leaves the database as
// it was.

#include <QDate>
#include <QString>

namespace testdb {
class Session;
}

namespace balance_test {

constexpr int company = 91;
constexpr int otherCompany = 92;                            // its rows must never show
inline QDate day(int d) { return QDate(2026, 3, d); }
inline const QDate firstDay = day(2);                       // the fixture's budget spans 02 to 10/03
inline const QDate lastDay = day(10);

void install(testdb::Session &session);
void remove(testdb::Session &session);
// Deletes the rows of every table the report reads whose key lies in [first, last].
void removeRange(testdb::Session &session, int first, int last);

// Installs on construction, removes on destruction (also when a test fails). Meanwhile the
// session names days in English ("MON"), whatever the server's language, so that the expected
// texts of the tests hold.
class Plant
{
public:
    explicit Plant(testdb::Session &session);
    ~Plant();
private:
    testdb::Session &m_session;
    QString m_dayLanguage;
};

} // namespace balance_test
