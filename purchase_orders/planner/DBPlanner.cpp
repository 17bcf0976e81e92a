/*
 * Draws the rows of a data set as boxes on a board with days across and positions down, scrolled
 * by hand inside the viewport. reload() binds the field names, turns each row into an item of
 * m_model and sizes m_documents, the cache of laid-out notes, which shares the model's item
 * indexes and must change with it. Signals of the data source lead to a full reload, the rebuild
 * of one row or a mere repaint. Clicks go the other way: they move the data set's current record,
 * and the highlighted box is derived from that record. Field names must be set before the reload
 * that is to use them.
 */
#include "purchase_orders/planner/DBPlanner.h"

#include "platform/ui/Guard.h"
#include "purchase_orders/planner/PlannerNotes.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace planner {

// Reads the field in this view's row without moving the current record; an unknown field name
// gives an invalid QVariant instead of an error.
QVariant RowView::value(const QString &fieldName) const
{
    const db::Field *f = m_set.findField(fieldName);
    return f ? m_set.valueAt(m_row, f->index()) : QVariant();
}

DBPlanner::DBPlanner(QWidget *parent) : QAbstractScrollArea(parent)
{
    defaultItemColor = fromBgr(8454143);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(9);
    setFont(f);
    const int line = QFontMetrics(f).lineSpacing();
    // The height follows the font: with a line spacing of 11 pixels a slot is 7 * 11 + 8 = 85
    // pixels high.
    m_slotHeight = line * 7 + 8;                            // six lines of notes and a margin
    m_headerHeight = QFontMetrics(f).height() + 10;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    horizontalScrollBar()->setSingleStep(columnWidth);
    verticalScrollBar()->setSingleStep(m_slotHeight);
}

// The connected lambdas use members of this class. QObject would cut the connections only in its
// own destructor, after those members are gone, so they are cut here.
DBPlanner::~DBPlanner()
{
    for (const auto &c : m_connections)
        disconnect(c);
}

void DBPlanner::setDataSource(db::DataSource *source)
{
    // Without this a replaced source would go on triggering reloads. A null source is allowed and
    // leaves the planner empty.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &db::DataSource::layoutChanged, this, [this] { reload(); })
                      << connect(source, &db::DataSource::dataSetChanged, this, [this] { reload(); })
                      << connect(source, &db::DataSource::recordChanged, this, [this] { viewport()->update(); })
                      << connect(source, &db::DataSource::stateChanged, this, [this] {
                             // a posted or cancelled row shows its values again
                             db::DataSet *set = m_source ? m_source->dataSet() : nullptr;
                             // Rebuilding waits for Browse, so values still being edited do not
                             // reach the box. recNo() counts from 1, the model's rows from 0.
                             if (set && set->isActive() && set->state() == db::DataSetState::Browse && !set->isEmpty())
                                 rebuildRow(set->recNo() - 1);
                         });
    }
    reload();
}

void DBPlanner::setPeriod(const QDate &start, const QDate &end)
{
    if (start == m_model.periodStart() && end == m_model.periodEnd())
        return;                                            // the items already stand for this period
    // The period comes before the reload because items are placed by their day within it.
    m_model.setPeriod(start, end);
    reload();
}

void DBPlanner::setPositions(int positions)
{
    m_model.setPositions(positions);
    reload();
}

// Turns the field names into column indexes once per reload, so reading the rows needs no search
// by name. An empty or unknown name gives -1, which the readers test for.
void DBPlanner::bind()
{
    m_columns = {};
    db::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    if (!set || !set->isActive())
        return;
    auto indexOf = [set](const QString &name) {
        const db::Field *f = name.isEmpty() ? nullptr : set->findField(name);
        return f ? f->index() : -1;
    };
    m_columns.start = indexOf(startTimeField);
    m_columns.key = indexOf(keyField);
    m_columns.position = indexOf(positionField);
    m_columns.notes = indexOf(notesField);
}

// Fields that are not bound keep the Item's defaults. The day is not set here: reload() passes the
// date to addItem, and rebuildRow() fills it in itself.
Item DBPlanner::buildItem(const db::DataSet &set, int row) const
{
    Item item;
    item.row = row;
    if (m_columns.key >= 0)
        item.key = set.valueAt(row, m_columns.key);
    // A Null position becomes 0 through toInt(), the top slot.
    if (m_columns.position >= 0)
        item.position = set.valueAt(row, m_columns.position).toInt();
    if (m_columns.notes >= 0)
        item.notes = set.valueAt(row, m_columns.notes).toString();
    // Runs last, so the handler sees the bound values and can override them.
    if (onFieldsToItem)
        onFieldsToItem(RowView(set, row), item);
    return item;
}

// Drops the time of day; a Null value gives an invalid date.
static QDate dateOf(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

void DBPlanner::reload()
{
    m_model.clear();
    m_documents.clear();
    bind();
    db::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    if (set && set->isActive() && m_columns.start >= 0) {
        const int rows = set->recordCount();
        for (int row = 0; row < rows; ++row)
            m_model.addItem(buildItem(*set, row), dateOf(set->valueAt(row, m_columns.start)));
    }
    // Sized by the model's count and not by the number of rows, because documents are looked up by
    // item index. The entries start empty and are filled by document().
    m_documents.resize(size_t(m_model.itemCount()));
    updateScrollBars();
    viewport()->update();
}

void DBPlanner::rebuildRow(int row)
{
    db::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    if (!set || row < 0 || m_columns.start < 0)
        return;
    // An item's index need not equal its row number, so it is looked up.
    const int index = m_model.indexOfRow(row);
    if (index < 0) {
        reload();                                          // a new row: the layout changes
        return;
    }
    Item item = buildItem(*set, row);
    // replaceItem takes no date, unlike addItem, so the day is worked out here. The index stays
    // the same, and dropping its document makes the next paint lay out the new notes.
    item.day = m_model.dayOf(dateOf(set->valueAt(row, m_columns.start)));
    m_model.replaceItem(index, std::move(item));
    m_documents[size_t(index)].reset();
    viewport()->update();
}

int DBPlanner::selectedItem() const
{
    db::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    if (!set || !set->isActive() || set->isEmpty())
        return -1;
    return m_model.indexOfRow(set->recNo() - 1);
}

void DBPlanner::updateScrollBars()
{
    const int width = m_model.dayCount() * columnWidth;
    const int rows = std::max(1, m_model.lastUsedPosition() + 1);
    const int height = m_headerHeight + rows * m_slotHeight;
    // The range is what does not fit: 7 days of 150 pixels are 1050, and a viewport of 800 leaves
    // 250 to scroll. A board that fits gets 0.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

int DBPlanner::firstVisibleDay() const
{
    // A column that is partly scrolled out still counts as first: at 150 pixels per day, a scroll
    // value of 310 gives day 2.
    return columnWidth > 0 ? horizontalScrollBar()->value() / columnWidth : 0;
}

void DBPlanner::scrollToDay(int day)
{
    updateScrollBars();
    // the scroll range may not reach the last days yet: widen it so the day can come first
    const int x = std::max(0, day) * columnWidth;
    // A scroll bar clamps its value to the maximum, so the maximum is raised first. With 150
    // pixels per day, day 6 needs 900 where the normal range may end at 250. The next
    // updateScrollBars() takes the extra range back.
    if (x > horizontalScrollBar()->maximum())
        horizontalScrollBar()->setMaximum(x);
    horizontalScrollBar()->setValue(x);
    viewport()->update();
}

// Viewport coordinates, with a pixel left free on each side. For day 2, columns of 150 and a
// scroll of 100, the left edge is 300 - 100 + 1 = 201 and the width 148.
QRect DBPlanner::itemRect(int index) const
{
    const Item &item = m_model.item(index);
    return QRect(item.day * columnWidth - horizontalScrollBar()->value() + 1,
                 m_headerHeight + item.position * m_slotHeight - verticalScrollBar()->value() + 1,
                 columnWidth - 2, m_slotHeight - 2);
}

int DBPlanner::itemAtPoint(const QPoint &p) const
{
    if (p.y() < m_headerHeight)
        return -1;
    const int x = p.x() + horizontalScrollBar()->value();
    const int y = p.y() - m_headerHeight + verticalScrollBar()->value();
    // Integer division rounds towards zero, so -5 / 150 would count as day 0; negative positions
    // are turned away first.
    if (x < 0 || y < 0)
        return -1;
    return m_model.itemAt(x / columnWidth, y / m_slotHeight);
}

QString DBPlanner::itemRichText(int index) const
{
    return toRichText(m_model.item(index).notes);
}

// Laid out at first use and kept until the row is rebuilt or the planner reloads. The cache owns
// the document, so callers must not keep the pointer beyond that.
QTextDocument *DBPlanner::document(int index) const
{
    std::unique_ptr<QTextDocument> &doc = m_documents[size_t(index)];
    if (!doc) {
        doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(font());
        // Has to precede setHtml: Qt applies the default style sheet only to HTML set after it.
        doc->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: 0px; }"));
        doc->setDocumentMargin(2);
        doc->setTextWidth(columnWidth - 4);
        doc->setHtml(itemRichText(index));
    }
    return doc.get();
}

void DBPlanner::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, palette().base());
    const int sx = horizontalScrollBar()->value();
    const int sy = verticalScrollBar()->value();
    const int days = m_model.dayCount();
    // Limits the work to visible cells: a scroll of 310 with 150 pixels per day and a width of 800
    // gives days 2 to 7, cut to the last day of the period. Without days, lastDay is -1 and the
    // loops do not run.
    const int firstDay = std::max(0, sx / columnWidth);
    const int lastDay = std::min(days - 1, (sx + area.width()) / columnWidth);
    const int firstPos = std::max(0, sy / m_slotHeight);
    const int lastPos = std::min(m_model.positions() - 1, (sy + area.height() - m_headerHeight) / m_slotHeight);
    const int selected = selectedItem();

    p.setPen(palette().color(QPalette::Mid));
    for (int day = firstDay; day <= lastDay; ++day) {
        const int x = day * columnWidth - sx;
        p.drawLine(x + columnWidth - 1, m_headerHeight, x + columnWidth - 1, area.bottom());
        for (int pos = firstPos; pos <= lastPos; ++pos) {
            const int index = m_model.itemAt(day, pos);
            if (index < 0)
                continue;
            const Item &item = m_model.item(index);
            const QRect r = itemRect(index);
            const bool isSelected = index == selected;
            // The selection colour wins over the item's own colour, which wins over the default.
            p.fillRect(r, isSelected ? selectionColor : item.color.isValid() ? item.color : defaultItemColor);
            p.setPen(palette().color(QPalette::Dark));
            // drawRect with a thin pen reaches one pixel past the width and height, hence the
            // smaller rectangle.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            QTextDocument *doc = document(index);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.palette.setColor(QPalette::Text, isSelected ? selectionFontColor
                                 : item.fontColor.isValid() ? item.fontColor : palette().color(QPalette::Text));
            ctx.clip = QRectF(0, 0, r.width(), r.height());
            // Shift and clip apply to this box alone; without the restore the next box would be
            // drawn relative to it.
            p.save();
            p.translate(r.topLeft());
            p.setClipRect(ctx.clip);
            doc->documentLayout()->draw(&p, ctx);
            p.restore();
        }
    }
    // the time axis on top: one date per day
    p.fillRect(QRect(0, 0, area.width(), m_headerHeight), palette().button());
    p.setPen(palette().color(QPalette::ButtonText));
    for (int day = firstDay; day <= lastDay; ++day) {
        const QRect r(day * columnWidth - sx, 0, columnWidth, m_headerHeight);
        p.drawText(r, Qt::AlignCenter, m_model.dayAt(day).toString(dayHeaderFormat));
        p.drawLine(r.right(), 0, r.right(), m_headerHeight);
    }
    p.drawLine(0, m_headerHeight - 1, area.width(), m_headerHeight - 1);
}

void DBPlanner::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size.
    updateScrollBars();
}

void DBPlanner::selectRow(int row)
{
    db::DataSet *set = m_source ? m_source->dataSet() : nullptr;
    if (!set || row < 0)
        return;
    ui::guarded([&] { set->setRecNo(row + 1); });           // posting the row left may refuse
    viewport()->update();
}

void DBPlanner::mousePressEvent(QMouseEvent *event)
{
    const int index = itemAtPoint(event->position().toPoint());
    if (index >= 0)
        selectRow(m_model.item(index).row);
    QAbstractScrollArea::mousePressEvent(event);
}

void DBPlanner::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = itemAtPoint(event->position().toPoint());
    if (index < 0)
        return;
    // The row is made current first, so the handler finds the data set on the clicked item. The
    // signal follows even when the guarded handler refuses.
    selectRow(m_model.item(index).row);
    if (onItemDblClick)
        ui::guarded([&] { onItemDblClick(index); });
    emit itemDoubleClicked(index);
}

bool DBPlanner::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = itemAtPoint(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), itemRichText(index), viewport(), itemRect(index));
        else
            QToolTip::hideText();
        // The event counts as handled over empty cells too, where an older tip is hidden.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void DBPlanner::keyPressEvent(QKeyEvent *event)
{
    // Leaves keys to the parent widget; the base class would use the arrows to scroll.
    event->ignore();
}

} // namespace planner
