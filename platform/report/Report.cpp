/*
 * Produces a document by running the layout engine between the report's own handlers, with the
 * print time fixed for the run and a progress window supplied when the caller set no progress
 * handler.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportProgress.h"

namespace report {

Report::Report() = default;
Report::~Report() = default;

std::shared_ptr<const Document> Report::generate()
{
    auto document = std::make_shared<Document>();
    m_lastPrintTime = printTime.isValid() ? printTime : QDateTime::currentDateTime();
    const QDateTime givenTime = printTime;
    printTime = m_lastPrintTime;
    // Puts the caller's print time and progress handler back on exceptions too; the default
    // handler below refers to a local window and must not outlive this call.
    struct Restore
    {
        Report *report;
        QDateTime time;
        std::function<void(int, int)> progress;
        ~Restore()
        {
            report->printTime = time;
            report->progress = std::move(progress);
        }
    } restore{this, givenTime, progress};

    std::unique_ptr<ProgressWindow> window;
    if (!progress) {
        progress = [&window](int done, int total) {
            // The total decides, so a long report shows its window at the first call.
            if (!window && total >= progressWindowThreshold)
                window = std::make_unique<ProgressWindow>();
            if (window)
                window->update(done, total);
        };
    }
    if (beforePrint)
        beforePrint();
    ReportEngine(*this, *document).run();
    if (afterPrint)
        afterPrint();
    return document;
}

} // namespace report
