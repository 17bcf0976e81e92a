/*
 * Draws a tick box over the cells of one grid column and holds that column at a fixed width. The
 * constructor attaches the object both as the column's delegate and as an event filter on the
 * grid's viewport, and paints the two boxes once for paint to reuse.
 */
#include "payables/list/ColunaPagFor.h"

#include "platform/widgets/GridTable.h"

#include <QEvent>
#include <QPainter>

ColunaPagFor::ColunaPagFor(widgets::GridTable *grid, const QString &campo)
    : QStyledItemDelegate(grid), m_grid(grid), m_campo(campo), m_vazia(caixa(false)), m_marcada(caixa(true))
{
    const int coluna = grid->columnIndex(campo);
    if (coluna >= 0)
        grid->setItemDelegateForColumn(coluna, this);
    grid->viewport()->installEventFilter(this);
}

QImage ColunaPagFor::caixa(bool marcada)
{
    QImage img(13, 13, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, 12, 12);
    if (marcada) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return img;
}

void ColunaPagFor::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Empty or non-numeric text converts to 0 and gets the empty box; a number other than 0 gets
    // the tick.
    const bool marcada = index.data(Qt::DisplayRole).toString().trimmed().toDouble() != 0;
    painter->drawImage(option.rect.topLeft() + deslocamento, marcada ? m_marcada : m_vazia);
}

bool ColunaPagFor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The column is looked up by field at each release, so it is still found after the columns
        // change.
        const int coluna = m_grid->columnIndex(m_campo);
        if (coluna >= 0)
            m_grid->setColumnWidth(coluna, largura);
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
