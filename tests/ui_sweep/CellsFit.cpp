/*
 * Reports grid texts that are wider than the space they are drawn in, comparing pixel widths from
 * the font metrics. cutCells() hands onEveryPage() a callback that goes through the window's
 * descendants, sending table views to cellsOf() and banded grids to bandsOf(), which append one
 * line per cut text to the list.
 */
#include "CellsFit.h"
#include "WindowLook.h"

#include "platform/widgets/BandedGrid.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace look {

namespace {

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

void cellsOf(QTableView *g, QStringList &out)
{
    QAbstractItemModel *model = g->model();
    const int textMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const int rows = std::min(model->rowCount(), widgets::GridTable::rowsMeasured);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        // the cell's rectangle as the view paints it, less the text margins of the item
        const int has = g->columnWidth(c) - (g->showGrid() ? 1 : 0) - 2 * textMargin;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QVariant font = index.data(Qt::FontRole);
            // A font given by the model wins over the grid's, as a bold cell needs more room.
            const int needs = QFontMetrics(font.isValid() ? font.value<QFont>() : g->font()).horizontalAdvance(text);
            if (needs > has) {
                out << QStringLiteral("%1[%2] \"%3\" needs %4 px, has %5").arg(nameOf(g)).arg(r).arg(text).arg(needs).arg(has);
                break;
            }
        }
    }
}

void bandsOf(widgets::BandedGrid *grid, QStringList &out)
{
    const widgets::GridTable *t = grid->table();
    const QList<widgets::GridBand> bands = grid->bands();
    for (int b = 0; b < bands.size(); ++b) {
        if (!bands.at(b).visible)
            continue;
        int has = 0;
        bool shown = false;
        for (int c = 0; c < t->columns().size(); ++c)
            if (t->columns().at(c).band == b && !t->isColumnHidden(c)) {
                // A title spans the shown columns of its band: widths of 60 and 40 leave 100 - 2 =
                // 98 px.
                has += t->columnWidth(c);
                shown = true;
            }
        has -= 2;                                           // the band's frame
        const int needs = grid->fontMetrics().horizontalAdvance(bands.at(b).caption);
        // A band whose columns are all hidden has a width of -2 here, so without `shown` its title
        // would be reported as cut.
        if (shown && needs > has)
            out << QStringLiteral("%1 band \"%2\" needs %3 px, has %4").arg(nameOf(grid), bands.at(b).caption).arg(needs).arg(has);
    }
}

} // namespace

QStringList cutCells(QWidget *window)
{
    return onEveryPage(window, [&](QStringList &out) {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // Hidden widgets are passed over, and so are those in child dialogs, which are windows
            // of their own.
            if (!w->isVisible() || w->window() != window)
                continue;
            if (auto *g = qobject_cast<QTableView *>(w))
                cellsOf(g, out);
            else if (auto *banded = dynamic_cast<widgets::BandedGrid *>(w))
                bandsOf(banded, out);
        }
    });
}

} // namespace look
