#pragma once
// A loopback proxy between the data layer and the stand-in's unix socket, which cuts a link the
// moment the client sends a chosen statement (the whole link: client and server side):
//   testsupport::LinkCutter cutter;                       // listens on a socket of its own
//   db::Database d; d.connect(testdb::connectionString... with cutter.odbcBase());
//   cutter.arm(LinkCutter::Cut::AfterTheServerAnswers, "COMMIT");
// AfterTheServerAnswers passes the statement on and waits for the server's answer before cutting
// (a COMMIT is then done on the server, and the client never hears so); BeforeTheServerGetsIt
// cuts without passing it on (the server rolls back the open transaction). Only the first link
// that sends the statement after arm() is cut; every other link, and new ones, pass untouched.
// Runs in a thread of its own: the data layer's calls block the test's thread.

#include "platform/db/Database.h"

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

class LinkCutter
{
public:
    enum class Cut { AfterTheServerAnswers, BeforeTheServerGetsIt };

    // serverSocket: the stand-in's socket, by default the one BRELVEX_ODBC_BASE names.
    explicit LinkCutter(const QString &serverSocket = QString());
    ~LinkCutter();
    LinkCutter(const LinkCutter &) = delete;
    LinkCutter &operator=(const LinkCutter &) = delete;

    QString socketPath() const { return m_path; }
    // BRELVEX_ODBC_BASE with this proxy's socket in place of the server's.
    QString odbcBase() const;
    // Connects `database` through the proxy as the host's user, with the parameters DBSync would
    // give it (SERVER NAME, USER NAME, PASSWORD), from which a new connection is made.
    void connect(db::Database &database) const;
    // Cuts the first link that runs a statement starting with `statement` (compared without case
    // and leading blanks): a query sent as text, or the execution of a prepared one (a prepare
    // alone is not cut).
    void arm(Cut cut, const QString &statement);
    int cuts() const { return m_cuts.load(); }              // links cut so far

private:
    struct Link;
    void run();
    bool forwardClient(Link &link);                         // false: the link is over

    QString m_serverPath, m_path;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};                              // a pipe that stops the thread
    std::mutex m_mutex;
    bool m_armed = false;
    Cut m_cut = Cut::AfterTheServerAnswers;
    QByteArray m_statement;
    std::atomic<int> m_cuts{0};
    std::thread m_thread;
};

} // namespace testsupport
