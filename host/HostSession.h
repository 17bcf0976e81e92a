#pragma once
// One run of the host: connect, write the hand-over rows, load the library, call DBSync and the
// window export, serve a non-modal window until every window is closed, call LibExit, unload.

#include <QString>

class HostSession
{
public:
    struct Options
    {
        QString library;
        QString exportName;
        bool modal = true;
        QString language = QStringLiteral("1");
        QString company = QStringLiteral("1");
    };

    explicit HostSession(Options options) : m_options(std::move(options)) {}
    bool run(QString *failure);

private:
    void writeHandOver(void *connectionHandle);
    static void serveUntilAllWindowsClosed();
    Options m_options;
};
