#include "platform/ui/ScrollPanel.h"

#include <QLayout>
#include <QStyle>
#include <algorithm>

namespace ui {

namespace {

constexpr int lowest = 160;                                 // in pixels: a few lines of controls

} // namespace

ScrollPanel::ScrollPanel(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(content->objectName() + QStringLiteral("_Scroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);                            // the tab order runs through the controls, not the panel
    if (QLayout *owner = parent ? parent->layout() : nullptr) {
        if (QLayoutItem *item = owner->replaceWidget(content, this))
            delete item;
    }
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize ScrollPanel::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(frame, frame);
}

void ScrollPanel::giveWay()
{
    if (m_givesWay)
        return;
    m_givesWay = true;
    updateGeometry();
}

QSize ScrollPanel::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::minimumSizeHint();
    const int frame = 2 * frameWidth();
    if (!m_givesWay)
        return content->minimumSizeHint() + QSize(frame, frame);
    // Only the height gives way: the controls of a line stay side by side, and the vertical bar,
    // once it shows, takes its width beside the content rather than from it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize least = content->minimumSizeHint() + QSize(bar + frame, 0);
    return {least.width(), std::min(least.height(), lowest)};
}

} // namespace ui
