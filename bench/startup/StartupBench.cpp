// Library load plus the first export's start-up, measured cold: each run is a process of its
// own that opens its connection to the stand-in and shows a window of its own (the host's work,
// not timed), then loads the library and calls its first export, DBSync, with the connection:
// the library starts up there (its application object, dialog service, look-up windows, data
// module, SOAP registrations, the connection's parameters and language). Seven runs per library,
// the median judged against 50 ms; exits 1 above it. The window export is then called non-modal
// until its window is shown, so a run also proves the library works; each run's split (load,
// DBSync, window) goes to standard error. The window's own statements are judged by the
// calendar and balance-report benchmarks against their raw fetches.
// Run: eval "$(erpdb/erpdb.sh env)"; build/bench/startup/startup_bench

#include "PluginHost.h"
#include "common/BenchSupport.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

bool windowShown()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return true;
    return false;
}

// One cold run in this process; prints "COLD <ms>" or why it failed.
int coldRun(const QString &library, const QString &windowExport)
{
    ensureQtApp();
    testdb::Session session(QStringLiteral("BenchHost"));
    {
        // the host is up before it calls a library: its own window was shown, its fonts loaded
        QLabel hostWindow(QStringLiteral("ERP"));
        hostWindow.show();
        QApplication::processEvents();
    }
    QElapsedTimer t;
    t.start();
    PluginHost host(library, windowExport, {});
    if (!host.loaded()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(library), qPrintable(host.loadFailure()));
        return 2;
    }
    const double tLoad = double(t.nsecsElapsed()) / 1e6;
    const char *failure = host.dbSync(session.handle());
    const double tSync = double(t.nsecsElapsed()) / 1e6;
    const double ms = tSync;
    if (!failure)
        failure = host.window(false);
    std::fprintf(stderr, "%s: load %.1f ms, DBSync %.1f ms, window %.1f ms\n", qPrintable(library), tLoad,
                 tSync - tLoad, double(t.nsecsElapsed()) / 1e6 - tSync);
    if (failure || !windowShown()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(windowExport), failure ? failure : "no window shown");
        return 2;
    }
    std::printf("COLD %.3f\n", ms);
    for (QWidget *window : QApplication::topLevelWidgets())
        window->close();
    host.libExit();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!testdb::available()) {
        std::fprintf(stderr, "set the stand-in's environment first: eval \"$(erpdb/erpdb.sh env)\"\n");
        return 2;
    }
    if (argc == 4 && qstrcmp(argv[1], "--cold") == 0)
        return coldRun(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]));

    const struct { const char *library, *windowExport; } libraries[] = {
        {"Brelvex", "Ex_F_OrdemCompra"},
        {"Brelvex_2", "Ex_F_RSaldoDisponivelVencimento"},
    };
    int status = 0;
    for (const auto &l : libraries) {
        std::vector<double> runs;
        for (int run = 0; run < 7; ++run) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--cold"), QLatin1String(l.library), QLatin1String(l.windowExport)});
            if (!child.waitForFinished(60000) || child.exitCode() != 0)
                return 2;
            const QByteArray out = child.readAllStandardOutput();
            const qsizetype at = out.indexOf("COLD ");
            if (at < 0)
                return 2;
            runs.push_back(out.mid(at + 5).trimmed().toDouble());
        }
        status |= bench::verdict(QStringLiteral("%1 load + DBSync, cold (median of 7 processes)")
                                     .arg(QLatin1String(l.library)),
                                 bench::median(runs), 0, 50);
    }
    return status;
}
