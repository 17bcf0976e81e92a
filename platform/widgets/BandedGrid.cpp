/*
 * Stacks a band header, a grid table and a summary footer, and keeps the two painted strips in
 * step with the table. Scrolling or resizing a column repaints them; a model reset or data change
 * also empties the summary cache. The footer asks for its texts while painting, and a summary
 * missing from the cache is then computed over the rows of the data set. A column belongs to a
 * band by the band's index in m_bands, so the order of that list matters.
 */
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/DisplayFormat.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace widgets {

// Paints the band captions above the column titles, each over the columns of its band.
class BandHeader : public QWidget
{
public:
    explicit BandHeader(BandedGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        const GridTable *t = m_grid->m_table;
        const QHeaderView *h = t->horizontalHeader();
        const int offset = t->verticalHeader()->isVisible() ? t->verticalHeader()->width() : 0;
        const auto &cols = t->columns();
        for (int b = 0; b < m_grid->m_bands.size(); ++b) {
            if (!m_grid->m_bands.at(b).visible)
                continue;
            // The extreme start values mark a band without shown columns: left stays above right
            // and the band is skipped. Otherwise the box runs from the leftmost to the rightmost
            // edge, across any foreign column in between.
            int left = INT_MAX, right = INT_MIN;
            for (int c = 0; c < cols.size(); ++c) {
                if (cols.at(c).band != b || t->isColumnHidden(c))
                    continue;
                const int x = h->sectionViewportPosition(c);
                left = std::min(left, x);
                right = std::max(right, x + h->sectionSize(c));
            }
            if (left > right)
                continue;
            // Section positions count from the table's viewport, while this widget spans the whole
            // grid, hence the row header and the frame are added. Columns at 0 and 80, 80 and 60
            // wide, with a row header of 20 and a frame of 1, give x = 21 and width 140. One pixel
            // less in height keeps the bottom line inside the widget.
            const QRect r(left + offset + t->frameWidth(), 0, right - left, height() - 1);
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r);
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter, m_grid->m_bands.at(b).caption);
        }
    }

private:
    BandedGrid *m_grid;
};

class GridFooter : public QWidget
{
public:
    explicit GridFooter(BandedGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        const GridTable *t = m_grid->table();
        const QHeaderView *h = t->horizontalHeader();
        const int offset = (t->verticalHeader()->isVisible() ? t->verticalHeader()->width() : 0) + t->frameWidth();
        for (int c = 0; c < t->columns().size(); ++c) {
            if (t->isColumnHidden(c) || t->columns().at(c).summary == SummaryKind::None)
                continue;
            // Two pixels are left free on either side, so the text does not touch the column's
            // edges; only the horizontal part of the column's alignment is used.
            const QRect r(h->sectionViewportPosition(c) + offset + 2, 0, h->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignVCenter | (t->columns().at(c).alignment & Qt::AlignHorizontal_Mask),
                       m_grid->summaryText(c));
        }
    }

private:
    BandedGrid *m_grid;
};

BandedGrid::BandedGrid(QWidget *parent)
    : EventControl<QWidget>(parent), m_table(new GridTable(this)), m_header(new BandHeader(this)),
      m_footer(new GridFooter(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);
    m_header->hide();
    setFocusProxy(m_table);
    auto repaint = [this] {
        m_header->update();
        m_footer->update();
    };
    // The cache must be emptied before the repaint, or the footer would draw the old sums again.
    auto rowsChanged = [this, repaint] {
        m_summaries.clear();
        repaint();
    };
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(m_table->dataModel(), &QAbstractItemModel::modelReset, this, rowsChanged);
    // The table's layout may set new column widths, so the captions have to be fitted again after
    // it.
    connect(m_table, &GridTable::layoutApplied, this, [this] { fitBands(); });
    connect(m_table->dataModel(), &QAbstractItemModel::dataChanged, this, rowsChanged);
}

void BandedGrid::setBands(const QList<GridBand> &bands)
{
    m_bands = bands;
    m_header->setVisible(!bands.isEmpty());
    fitBands();
    m_header->update();
}

void BandedGrid::fitBands()
{
    // a band is never narrower than its caption: its last column takes what is missing
    const auto &cols = m_table->columns();
    for (int b = 0; b < m_bands.size(); ++b) {
        if (!m_bands.at(b).visible || m_bands.at(b).caption.isEmpty())
            continue;
        int width = 0, last = -1;
        for (int c = 0; c < cols.size(); ++c) {
            if (cols.at(c).band != b || m_table->isColumnHidden(c))
                continue;
            width += m_table->columnWidth(c);
            last = c;
        }
        // Eight pixels are added to the caption's width. With 108 needed and columns of 40 and 50,
        // the last one grows to 50 + 108 - 90 = 68. Columns are only widened here; a shorter
        // caption later does not narrow them.
        const int needs = m_header->fontMetrics().horizontalAdvance(m_bands.at(b).caption) + 8;
        if (last >= 0 && needs > width)
            m_table->setColumnWidth(last, m_table->columnWidth(last) + needs - width);
    }
}

bool BandedGrid::footerVisible() const
{
    // isHidden() asks whether the footer itself was hidden, so the answer is right even before the
    // window is on the screen, when isVisible() would still be false.
    return !m_footer->isHidden();
}

void BandedGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

// Gives null for a column out of range. A null summary is cached like any other, so a column
// without one is not computed again at each call.
QVariant BandedGrid::summaryValue(int column) const
{
    if (column < 0 || column >= columns().size())
        return {};
    const auto cached = m_summaries.constFind(column);
    if (cached != m_summaries.cend())
        return *cached;
    return m_summaries.insert(column, computeSummary(column)).value();
}

QVariant BandedGrid::computeSummary(int column) const
{
    const SummaryKind kind = columns().at(column).summary;
    const DataSetModel *model = m_table->dataModel();
    db::Field *field = model->fieldOf(column);
    if (kind == SummaryKind::None || !field)
        return {};
    const db::DataSet *ds = field->dataSet();
    const int rows = ds->recordCount();
    // recNo() is brought to the zero-based count of the loop, so that r can be compared with it.
    const int current = ds->recNo() - 1;
    qint64 count = 0;
    // money columns are summed exactly; other numbers as doubles
    db::Decimal exact;
    double sum = 0, minimum = 0, maximum = 0;
    bool anyDecimal = false;
    for (int r = 0; r < rows; ++r) {
        // the row being edited counts with what was typed into it
        const QVariant v = r == current ? field->value() : ds->valueAt(r, field->index());
        // Nulls take no part at all: Count gives the values that are not null, and Average divides
        // by that number, not by the number of rows.
        if (db::isNull(v))
            continue;
        double d = 0;
        if (v.metaType().id() == qMetaTypeId<db::Decimal>()) {
            const db::Decimal dec = v.value<db::Decimal>();
            // Both numbers are brought to the larger scale before their unscaled values are added:
            // 1.5 and 2.25 become 150 and 225 at scale 2, together 375, that is 3.75.
            const int scale = std::max(exact.scale(), dec.scale());
            exact = db::Decimal(exact.rescaled(scale).unscaled() + dec.rescaled(scale).unscaled(), scale);
            anyDecimal = true;
            d = dec.toDouble();
        } else {
            d = v.toDouble();
        }
        // The first value counted sets the minimum and maximum whatever it is; starting from 0
        // alone would give a minimum of 0 for a column of 5 and 7.
        if (count == 0 || d < minimum)
            minimum = d;
        if (count == 0 || d > maximum)
            maximum = d;
        sum += d;
        ++count;
    }
    // Only Sum returns the exact decimal; Min, Max and Average are doubles for money columns too.
    // Without any value Count and Sum give 0, the other three null.
    switch (kind) {
    case SummaryKind::Count:
        return count;
    case SummaryKind::Sum:
        return anyDecimal ? QVariant::fromValue(exact) : QVariant(sum);
    case SummaryKind::Min:
        return count ? QVariant(minimum) : QVariant();
    case SummaryKind::Max:
        return count ? QVariant(maximum) : QVariant();
    case SummaryKind::Average:
        return count ? QVariant(sum / double(count)) : QVariant();
    case SummaryKind::None:
        break;
    }
    return {};
}

QString BandedGrid::summaryText(int column) const
{
    const GridColumn &c = columns().at(column);
    return formatValue(summaryValue(column), c.summaryFormat.isEmpty() ? c.displayFormat : c.summaryFormat);
}

} // namespace widgets
