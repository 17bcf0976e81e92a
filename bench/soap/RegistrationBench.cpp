// Time of the registrations that a library makes at load, against the load of the library itself.
// Usage: soap_registration_bench [path of a plug-in library]
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <QElapsedTimer>
#include <QLibrary>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    constexpr int runs = 20;
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        // Each run fills registries of its own, built before the clock starts, so no run finds the
        // entries of an earlier one.
        InvokableRegistry interfaces;
        RemotableTypeRegistry types;
        QElapsedTimer t;
        t.start();
        for (const UnitInfo &unit : SoapCatalog::units())
            registerUnit(unit, interfaces, types);
        times.push_back(t.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    // In the 20 sorted times index 10 is the upper of the two middle ones; dividing by 1e6 turns
    // nanoseconds into milliseconds.
    const double median = times[runs / 2] / 1e6;
    std::printf("registration of every unit: median %.3f ms over %d runs (target < 100 ms)\n", median, runs);

    if (argc > 1) {
        QElapsedTimer t;
        t.start();
        QLibrary library(QString::fromLocal8Bit(argv[1]));
        if (!library.load()) {
            std::printf("cannot load %s: %s\n", argv[1], qPrintable(library.errorString()));
            return 1;
        }
        const double load = t.nsecsElapsed() / 1e6;
        // With a median of 2 ms and a load of 40 ms this prints 5.0%.
        std::printf("load of %s: %.3f ms; registration is %.1f%% of it\n", argv[1], load, 100.0 * median / load);
    }
    // The load time is only printed; once past a failed load, the median alone decides the exit
    // code.
    return median < 100.0 ? 0 : 1;
}
