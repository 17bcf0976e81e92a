/*
 * Relays bytes between database clients and the server over unix sockets, and ends one link when
 * its client runs the armed statement. The thread started by the constructor stays in run(), which
 * polls the stop pipe, the listener and both sockets of each link. Server bytes go back as they
 * come, while forwardClient() gathers client bytes into whole packets to learn which statement
 * each one runs. The test's thread sets the armed state under m_mutex and reads an atomic count of
 * cuts.
 */
#include "LinkCutter.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <map>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

const QRegularExpression socketSetting(QStringLiteral("SOCKET=([^;]*)"), QRegularExpression::CaseInsensitiveOption);

// A path must be at least one byte shorter than sun_path (107 of 108 bytes on Linux), so that the
// zeroed struct leaves a closing zero after it.
sockaddr_un addressOf(const QString &path)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    if (bytes.size() >= qsizetype(sizeof a.sun_path))
        throw std::runtime_error("socket path too long");
    std::memcpy(a.sun_path, bytes.constData(), size_t(bytes.size()));
    return a;
}

// send() may take only part of the data: if 6 of 10 bytes went, the next turn sends the other 4.
// MSG_NOSIGNAL turns a closed peer into an error here; a SIGPIPE would by default end the whole
// test program.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Leaves -1 behind, so a second call on the same variable does nothing.
void closeFd(int &fd)
{
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    fd = -1;
}

// Client commands of the server's protocol that carry or name a statement.
constexpr char comQuery = 3, comStmtPrepare = 22, comStmtExecute = 23, comStmtClose = 25;

// Little endian: the bytes 01 02 00 00 give 1 + 2 * 256 = 513. The caller checks first that four
// bytes are there.
quint32 statementId(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

} // namespace

// Owns both sockets, so dropping a Link from run()'s list is what closes the connection on either
// side. Links stay in a std::list because a copy's destructor would close the same descriptors
// again.
struct LinkCutter::Link
{
    int client = -1;
    int server = -1;
    QByteArray pending;                                     // client bytes not yet a whole packet
    QByteArray preparing;                                   // the text of a prepare awaiting its answer
    std::map<quint32, QByteArray> prepared;                 // statement id -> text, upper case
    ~Link()
    {
        closeFd(client);
        closeFd(server);
    }
};

LinkCutter::LinkCutter(const QString &serverSocket) : m_serverPath(serverSocket)
{
    if (m_serverPath.isEmpty())
        m_serverPath = socketSetting.match(qEnvironmentVariable("BRELVEX_ODBC_BASE")).captured(1);
    static std::atomic<int> serial{0};
    // The process id keeps parallel test programs apart, the counter several cutters within one
    // program.
    m_path = QStringLiteral("/tmp/brelvex-cut-%1-%2.sock").arg(::getpid()).arg(++serial);
    ::unlink(m_path.toLocal8Bit().constData());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = addressOf(m_path);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listener, 16) != 0
        || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        closeFd(m_listener);
        throw std::runtime_error("the link cutter cannot listen");
    }
    // Started last, since run() uses the listener and the pipe at once.
    m_thread = std::thread([this] { run(); });
}

LinkCutter::~LinkCutter()
{
    // The byte wakes poll() and makes run() return, which destroys its links. Only after the join
    // may the descriptors be closed, as the thread polls them until then.
    const char stop = 1;
    (void)!::write(m_wake[1], &stop, 1);
    m_thread.join();
    closeFd(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    ::unlink(m_path.toLocal8Bit().constData());
}

QString LinkCutter::odbcBase() const
{
    QString base = qEnvironmentVariable("BRELVEX_ODBC_BASE");
    // The setting's value ends at the next ';', so the rest of the string is kept; a base with no
    // SOCKET setting comes back unchanged.
    return base.replace(socketSetting, QStringLiteral("SOCKET=") + m_path);
}

void LinkCutter::connect(db::Database &database) const
{
    const QString user = qEnvironmentVariable("BRELVEX_DB_USER"), password = qEnvironmentVariable("BRELVEX_DB_PASSWORD");
    database.setParams({QStringLiteral("SERVER NAME=") + odbcBase(), QStringLiteral("USER NAME=") + user,
                        QStringLiteral("PASSWORD=") + password});
    database.connect(db::connectionString(odbcBase(), user, password));
}

void LinkCutter::arm(Cut cut, const QString &statement)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = true;
    m_cut = cut;
    // Trimmed and upper case like the texts forwardClient() compares with it. An empty statement
    // matches nothing, and arming again replaces what was armed before.
    m_statement = statement.trimmed().toUpper().toUtf8();
}

void LinkCutter::run()
{
    std::list<Link> links;
    for (;;) {
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Link &l : links) {
            fds.push_back({l.client, POLLIN, 0});
            fds.push_back({l.server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        // links accepted below wait for the next poll: only those polled have an entry in fds
        size_t polled = links.size();
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                Link &l = links.emplace_back();
                l.client = client;
                l.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_un a = addressOf(m_serverPath);
                // Without a server the Link is dropped at once, and its destructor hangs up on the
                // client.
                if (l.server < 0 || ::connect(l.server, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0)
                    links.pop_back();
            }
        }
        size_t i = 2;
        for (auto it = links.begin(); polled > 0; i += 2, --polled) {
            bool alive = true;
            // Any event counts, not just POLLIN: after a hang-up or an error recv() returns 0 or
            // less, and that ends the link.
            if (fds[i].revents)
                alive = forwardClient(*it);
            if (alive && fds[i + 1].revents) {
                char buffer[65536];
                const ssize_t n = ::recv(it->server, buffer, sizeof buffer, 0);
                // the protocol is one command, one answer: an answer to a prepare starts the
                // chunk, and an OK (0) names the statement's id
                if (n >= 9 && !it->preparing.isEmpty()) {
                    // The status follows the 4-byte header and the id fills bytes 5 to 8, hence
                    // the minimum of 9. After an error answer the text is forgotten without an id.
                    if (buffer[4] == 0)
                        it->prepared[statementId(buffer + 5)] = it->preparing;
                    it->preparing.clear();
                }
                alive = n > 0 && writeAll(it->client, buffer, n);
            }
            it = alive ? std::next(it) : links.erase(it);
        }
    }
}

bool LinkCutter::forwardClient(Link &link)
{
    char buffer[65536];
    const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    link.pending.append(buffer, n);
    // whole packets only: 3 bytes of length (little endian), a sequence byte, the payload
    while (link.pending.size() >= 4) {
        const auto *h = reinterpret_cast<const unsigned char *>(link.pending.constData());
        // Header bytes 05 01 00 mean 5 + 256 = 261 bytes of payload, so 265 in all; a packet still
        // short of its size waits in pending for the next recv().
        const qsizetype size = 4 + (qsizetype(h[0]) | qsizetype(h[1]) << 8 | qsizetype(h[2]) << 16);
        if (link.pending.size() < size)
            break;
        const QByteArray packet = link.pending.left(size);
        link.pending.remove(0, size);
        // the text run now: a query's own, or that of the prepared statement executed
        QByteArray text;
        const char command = packet.size() > 4 ? packet[4] : 0;
        if (command == comQuery)
            text = packet.mid(5).trimmed().toUpper();
        else if (command == comStmtPrepare)
            link.preparing = packet.mid(5).trimmed().toUpper();
        else if (command == comStmtExecute && packet.size() >= 9)
            text = link.prepared[statementId(packet.constData() + 5)];
        else if (command == comStmtClose && packet.size() >= 9)
            link.prepared.erase(statementId(packet.constData() + 5));
        bool cut = false;
        Cut how = Cut::AfterTheServerAnswers;
        {
            // The lock covers only the decision, so arm() need not wait through the I/O below,
            // which can last 30 seconds. Disarming inside it keeps the cut to one packet.
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_armed && !m_statement.isEmpty() && text.startsWith(m_statement)) {
                cut = true;
                how = m_cut;
                m_armed = false;
            }
        }
        if (!cut) {
            if (!writeAll(link.server, packet.constData(), packet.size()))
                return false;
            continue;
        }
        if (how == Cut::AfterTheServerAnswers && writeAll(link.server, packet.constData(), packet.size())) {
            // the server has done the statement once its answer starts to come; it never reaches the client
            pollfd answer{link.server, POLLIN, 0};
            if (::poll(&answer, 1, 30000) > 0) {
                char reply[4096];
                (void)::recv(link.server, reply, sizeof reply, 0);
            }
        }
        // Counted before run() erases the link and closes its sockets, so a client that sees the
        // connection drop finds cuts() already raised. Without an answer in time the link is cut
        // all the same.
        ++m_cuts;
        return false;
    }
    return true;
}

} // namespace testsupport
