#pragma once
// A page report: page set-up, page header and footer around a body of rows. The windows build
// their reports in code from these bands and set texts and visibility in the bands' handlers;
// generate() produces the pages for the preview, a printer or a PDF file.

#include "platform/report/Band.h"
#include "platform/report/Document.h"

#include <QDateTime>
#include <QMarginsF>
#include <functional>
#include <memory>

namespace report {

class Report
{
public:
    Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;
    virtual ~Report();

    QString title = QStringLiteral("Visualização");   // the document's name in the print queue and PDF
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};                  // in mm
    Band pageHeader{Band::Type::PageHeader};
    Band pageFooter{Band::Type::PageFooter};
    ReportBody body;
    bool printIfEmpty = true;                           // title, headers and summary without rows

    std::function<void()> beforePrint;                  // once at the start of each production
    std::function<void()> afterPrint;
    // Rows done of the main body while pages are produced. Without one, a report of many rows
    // shows a progress window of its own.
    std::function<void(int done, int total)> progress;
    QDateTime printTime;                                // invalid: the clock at the start

    QSizeF pageSize() const;                            // in mm, as oriented
    double bandWidth() const;                           // printable width in mm
    Element *find(const QString &name) const;
    template <typename T>
    T *findAs(const QString &name) const { return dynamic_cast<T *>(find(name)); }

    std::shared_ptr<const Document> generate();
    // The print time of the last production.
    QDateTime lastPrintTime() const { return m_lastPrintTime; }

private:
    QDateTime m_lastPrintTime;
};

// Rows done at which the default progress window appears.
constexpr int progressWindowThreshold = 2000;

} // namespace report
