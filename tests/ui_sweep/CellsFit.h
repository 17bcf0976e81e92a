#pragma once
// Texts a grid cuts: the cells of the first rows of every shown grid (as many as the grid sizes
// its columns for) and the band titles of banded grids, on every page of the window.

#include <QStringList>

class QWidget;

namespace look {

// `grid[row] "text" needs N px, has M` for the first cut cell of each column, and
// `grid band "caption" needs N px, has M`.
QStringList cutCells(QWidget *window);

} // namespace look
