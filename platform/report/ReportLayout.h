#pragma once
// What a page report prints: page set-up, page header and footer around a body of rows, and the
// handlers run while it is produced. The engine lays this out; Report adds the production itself.

#include "platform/report/Band.h"
#include "platform/report/Document.h"

#include <QDateTime>
#include <QMarginsF>
#include <functional>

namespace report {

class ReportLayout
{
public:
    ReportLayout();
    ReportLayout(const ReportLayout &) = delete;
    ReportLayout &operator=(const ReportLayout &) = delete;
    virtual ~ReportLayout();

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
};

} // namespace report
