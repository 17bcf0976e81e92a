/*
 * Shows one page of a report document as an image on a scrollable canvas. A document arrives
 * through setDocument, directly or from generate; refresh then renders the current page at the
 * resolution the zoom gives, sizes the canvas and sets the status. Page moves, zoom changes and,
 * in the fitted modes, resizes go through the same refresh. It works from m_document, m_page and
 * the zoom fields, where m_page is zero-based and -1 while there is nothing to show.
 */
#include "platform/report/Viewer.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

namespace report {

class PageCanvas : public QWidget
{
public:
    explicit PageCanvas(QWidget *parent) : QWidget(parent) {}
    QImage page;
    int margin = 30;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (page.isNull())
            return;
        // Centres the page, but keeps it at least the margin away from the left edge: with a
        // margin of 30 and a page 800 wide, a canvas of 1000 gives x = 100 and one of 820 gives
        // 30, not 10.
        const int x = std::max(margin, (width() - page.width()) / 2);
        painter.fillRect(QRect(x + 3, margin + 3, page.width(), page.height()), Qt::black);
        painter.drawImage(QPoint(x, margin), page);
    }
};

Viewer::Viewer(QWidget *parent) : QScrollArea(parent), m_canvas(new PageCanvas(this))
{
    setWidget(m_canvas);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Dark);
    // a vertical bar that comes and goes would change the page width it was fitted to, again and again
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

Viewer::~Viewer() = default;

void Viewer::setReport(Report *report)
{
    m_report = report;
    m_document.reset();
    m_page = -1;
    refresh();
}

void Viewer::generate()
{
    if (!m_report)
        return;
    setStatus(QStringLiteral("Gerando o relatório..."));
    setDocument(m_report->generate());
}

void Viewer::setDocument(std::shared_ptr<const Document> document)
{
    m_document = std::move(document);
    // A document without pages is kept, but with page -1, so refresh draws an empty desk and says
    // so in the status.
    m_page = m_document && m_document->pageCount() > 0 ? 0 : -1;
    refresh();
    emit pageChanged(absolutePageNo());
}

int Viewer::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void Viewer::gotoPage(int pageNo)
{
    if (pageCount() == 0)
        return;
    // Clamping comes before the comparison, so nextPage on page 5 of 5 asks for 6, gets index 4
    // again and returns without rendering or a signal.
    const int page = std::clamp(pageNo, 1, pageCount()) - 1;
    if (page == m_page)
        return;
    m_page = page;
    refresh();
    verticalScrollBar()->setValue(0);
    emit pageChanged(absolutePageNo());
}

void Viewer::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    refresh();
}

void Viewer::setZoomPercentage(int percent)
{
    m_zoomMode = ZoomMode::Percentage;
    m_percentage = std::max(1, percent);
    refresh();
}

double Viewer::screenDpi() const
{
    return logicalDpiX() > 0 ? logicalDpiX() : 96.0;
}

int Viewer::zoomPercentage() const
{
    if (m_zoomMode == ZoomMode::Percentage || !m_document)
        return m_percentage;
    // The page size is in millimetres, 25.4 to the inch: 210 mm at 96 dpi are about 794 pixels.
    const QSizeF page = m_document->pageSize * screenDpi() / 25.4;   // pixels at 100 %
    const double byWidth = (viewport()->width() - 2.0 * deadSpace) / page.width();
    const double byHeight = (viewport()->height() - 2.0 * deadSpace) / page.height();
    const double factor = m_zoomMode == ZoomMode::PageWidth ? byWidth : std::min(byWidth, byHeight);
    // Truncation keeps the fitted page within the room it has: a viewport 860 wide with 30 of desk
    // on both sides leaves 800 pixels, a factor of 1.008 for that page, and so 100 %.
    return std::max(1, int(factor * 100));
}

QImage Viewer::pageImage() const
{
    return m_canvas->page;
}

bool Viewer::print(bool showDialog)
{
    if (!m_document)
        generate();
    return m_document && printDocument(*m_document, this, showDialog);
}

void Viewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Only the fitted modes take their scale from the viewport; at a fixed percentage the page
    // need not be rendered again.
    if (m_zoomMode != ZoomMode::Percentage)
        refresh();
}

void Viewer::refresh()
{
    // Resizing the canvas can show or hide the horizontal scroll bar, which resizes the viewport
    // and leads back here through resizeEvent; the flag ends that nested call.
    if (m_refreshing)
        return;
    m_refreshing = true;
    // Clears the flag on every way out, the early return for an empty viewer and an exception
    // included; left set, it would block all later refreshes.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_refreshing};
    m_canvas->margin = deadSpace;
    if (!m_document || m_page < 0) {
        m_canvas->page = QImage();
        m_canvas->resize(viewport()->size());
        m_canvas->update();
        if (m_document)
            setStatus(QStringLiteral("Nenhuma página"));
        return;
    }
    const double dpi = screenDpi() * zoomPercentage() / 100.0;
    m_canvas->page = renderPage(*m_document, m_page, dpi);
    m_canvas->resize(std::max(viewport()->width(), m_canvas->page.width() + 2 * deadSpace + 1),
                     m_canvas->page.height() + 2 * deadSpace);
    m_canvas->update();
    setStatus(QStringLiteral("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()));
}

void Viewer::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

} // namespace report
