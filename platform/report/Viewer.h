#pragma once
// The report viewer of the preview window: one page at a time on a grey desk, zoomed to the page
// width, the whole page or a percentage, with page navigation and a status text.

#include "platform/report/Document.h"

#include <QScrollArea>
#include <memory>

namespace report {

class Report;
class PageCanvas;

class Viewer : public QScrollArea
{
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget *parent = nullptr);
    ~Viewer() override;

    void setReport(Report *report);                     // not owned
    Report *report() const { return m_report; }
    // Produces the report's pages for the screen and shows the first one.
    void generate();
    void setDocument(std::shared_ptr<const Document> document);
    std::shared_ptr<const Document> document() const { return m_document; }

    int pageCount() const;
    int absolutePageNo() const { return m_page + 1; }   // 1-based; 0 without pages
    void gotoPage(int pageNo);                          // 1-based, clamped
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoomMode(ZoomMode mode);
    void setZoomPercentage(int percent);                // switches to Percentage
    ZoomMode zoomMode() const { return m_zoomMode; }
    int zoomPercentage() const;                         // the one in effect
    int deadSpace = 30;                                 // desk around the page, in pixels

    QString status() const { return m_status; }
    bool print(bool showDialog = true);
    QImage pageImage() const;                           // the page as shown

signals:
    void pageChanged(int pageNo);
    void statusChanged(const QString &status);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void setStatus(const QString &status);
    double screenDpi() const;

    Report *m_report = nullptr;
    std::shared_ptr<const Document> m_document;
    PageCanvas *m_canvas;
    int m_page = -1;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_percentage = 100;
    QString m_status;
    bool m_refreshing = false;
};

} // namespace report
