#pragma once
// The "PagFor" column of the payables grid: after the cell's own drawing, an empty box or a ticked
// one (a title still waiting for the bank's return) at 14 pixels right and 2 down from the cell's
// corner; releasing a mouse button over the grid puts the column back to 40 pixels wide.

#include <QImage>
#include <QStyledItemDelegate>

namespace widgets {
class GridTable;
}

class ColunaPagFor : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Installs itself on `grid` for the column showing `campo`.
    ColunaPagFor(widgets::GridTable *grid, const QString &campo);

    // The two boxes, 13 x 13 pixels: grey frame, white inside, a black tick when `marcada`.
    static QImage caixa(bool marcada);
    static constexpr QPoint deslocamento{14, 2};
    static constexpr int largura = 40;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    widgets::GridTable *m_grid;
    QString m_campo;
    QImage m_vazia, m_marcada;
};
