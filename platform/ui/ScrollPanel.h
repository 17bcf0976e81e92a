#pragma once
// The part of a window that scrolls when the screen is smaller than the window was designed for:
// it asks for its content's full size, so the window opens as designed where the screen has room;
// where it has not, the window's fit to the screen makes it give way down to a few lines, the bars
// around it staying in sight.

#include <QScrollArea>

namespace ui {

class ScrollPanel : public QScrollArea
{
    Q_OBJECT
public:
    // Takes `content` in and stands where it stood in its parent's layout (when it had one).
    explicit ScrollPanel(QWidget *content, QWidget *parent);

    void giveWay();                                         // from now on it may be lower than its content
    bool givesWay() const { return m_givesWay; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool m_givesWay = false;
};

} // namespace ui
