#pragma once
// Lays a report's bands out on pages: group breaks, stretching texts, page breaks with the page
// header and footer, sub-reports in the flow, totals over groups, pages and the whole body.

#include "platform/report/ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <array>
#include <unordered_map>

namespace report {

class RowSource;

// Measures texts in mm with the glyph advances of an unhinted font.
class TextMeasure
{
public:
    TextMeasure();
    double width(int font, const QString &text);
    double ascent(int font);
    double lineHeight(int font);
    void sync(const Document &document);               // fonts added to the document since

private:
    struct Metrics
    {
        QFontMetricsF metrics;
        double ascent;
        double lineHeight;
        std::array<float, 256> latin1;                   // advances in mm; < 0 not yet measured
    };
    QImage m_reference;
    std::vector<Metrics> m_metrics;
};

class ReportEngine
{
public:
    ReportEngine(ReportLayout &report, Document &document);
    void run();

private:
    struct BodyRun
    {
        ReportBody *body = nullptr;
        RowSource *source = nullptr;
        int rows = 0;
        int row = 0;
        double x = 0;                                   // left of the body's bands, in mm
        std::vector<int> groupStart;
        int openGroups = 0;                             // levels whose header printed and whose rows go on
        bool started = false;                           // its column titles were printed once
    };

    void startPage();
    void endPage();
    void newPage();
    void printBody(ReportBody &body, double x, bool main);
    // Footers of the open groups from the innermost level up to downToLevel.
    void printFooters(BodyRun &run, int downToLevel);
    // Prints a band at the cursor, breaking the page first when it does not fit.
    void printBand(Band &band, BodyRun &run, bool pageBand = false);
    void printBandAt(Band &band, BodyRun &run, double y, double height);
    double bandHeight(Band &band, BodyRun &run);
    QString elementText(const Element &element, BodyRun &run, Band &band);
    QString aggregateText(const CalcText &calc, BodyRun &run, Band &band);
    void emitText(const Element &element, const QString &text, double x, double y, bool stretch);
    int fontOf(const Element &element);
    int columnOf(const Element &element, RowSource *source, const QString &field);
    QVariant breakValue(const Group &group, RowSource &source, int row);
    void reportProgress(int done, int total);

    ReportLayout &m_report;
    Document &m_document;
    TextMeasure m_measure;
    std::vector<BodyRun *> m_active;                    // bodies being printed, outermost first
    BodyRun *m_main = nullptr;
    double m_y = 0;                                     // cursor, in mm from the page top
    double m_limit = 0;                                 // where the page footer begins
    double m_contentTop = 0;                            // the cursor after a new page's headers
    int m_pageFirstRow = 0;
    int m_pageLastRow = -1;                             // last main row printed, for page totals
    bool m_pageOpen = false;
    bool m_inPageBand = false;
    QDateTime m_printTime;
    std::unordered_map<const Element *, int> m_fontCache;
    std::unordered_map<const Element *, std::pair<RowSource *, int>> m_columnCache;
};

} // namespace report
