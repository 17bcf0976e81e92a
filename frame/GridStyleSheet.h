#pragma once
// A grid style sheet of the data module's style repository: the colours and fonts the grids of
// the system are drawn with ("Windows Standard"). The table-view sheet serves the plain grids,
// the banded sheet adds the band headers.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QAbstractItemView;

struct GridStyle
{
    QColor background;
    QColor text;                                           // invalid: the sheet's default text colour
};

struct GridStyleSheet
{
    QString caption;
    QFont font;
    GridStyle content, contentEven, contentOdd, inactive, selection, footer, group, groupByBox, header,
        indicator, preview;
    std::optional<GridStyle> bandHeader;                   // banded sheet only
    QFont bandHeaderFont;

    static GridStyleSheet tableView();                     // "Default"
    static GridStyleSheet bandedTableView();               // "Default2"

    // Rows, selection (active and inactive), header and font of a view; the parts a plain view
    // has no counterpart for (footer, group rows, preview) stay for the grids that draw them.
    void applyTo(QAbstractItemView *view) const;
};

// The data module's repository of grid style sheets.
struct StyleRepository
{
    GridStyleSheet Default = GridStyleSheet::tableView();
    GridStyleSheet Default2 = GridStyleSheet::bandedTableView();
};
