// A small host program: opens the ERP database the way the ERP's own program does, hands the
// connection parameters over, loads a plug-in library and opens its window.
//
//   brelvex_host --library <file> --export <name> [--modal|--nonmodal] [--language N] [--company N]
//
// The connection comes from the environment: BRELVEX_ODBC_BASE (an ODBC connection string without
// user and password) and BRELVEX_DB_USER / BRELVEX_DB_PASSWORD.

#include "host/HostSession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brelvex_host"));
    // the host decides when it is done (after LibExit), not the last message box a library closes
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption library(QStringLiteral("library"), QStringLiteral("Plug-in library to load."), QStringLiteral("file"));
    const QCommandLineOption exportName(QStringLiteral("export"), QStringLiteral("Window export to call."), QStringLiteral("name"));
    const QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Run the window modally (default)."));
    const QCommandLineOption nonModal(QStringLiteral("nonmodal"), QStringLiteral("Show the window and serve it from the host's loop."));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("Default company."), QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({library, exportName, modal, nonModal, language, company});
    parser.process(app);
    if (!parser.isSet(library) || !parser.isSet(exportName)) {
        std::fprintf(stderr, "brelvex_host: --library and --export are required\n");
        return 2;
    }

    HostSession::Options options;
    options.library = parser.value(library);
    options.exportName = parser.value(exportName);
    options.modal = !parser.isSet(nonModal);
    options.language = parser.value(language);
    options.company = parser.value(company);
    QString failure;
    const bool ok = HostSession(options).run(&failure);
    if (!ok)
        std::fprintf(stderr, "brelvex_host: %s\n", failure.toUtf8().constData());
    return ok ? 0 : 1;
}
