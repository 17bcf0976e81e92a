#pragma once
// A page report: page set-up, page header and footer around a body of rows. The windows build
// their reports in code from these bands and set texts and visibility in the bands' handlers;
// generate() produces the pages for the preview, a printer or a PDF file.

#include "platform/report/ReportLayout.h"

#include <memory>

namespace report {

class Report : public ReportLayout
{
public:
    Report();
    ~Report() override;

    std::shared_ptr<const Document> generate();
    // The print time of the last production.
    QDateTime lastPrintTime() const { return m_lastPrintTime; }

private:
    QDateTime m_lastPrintTime;
};

// Rows done at which the default progress window appears.
constexpr int progressWindowThreshold = 2000;

} // namespace report
