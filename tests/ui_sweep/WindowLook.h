#pragma once
// What a user sees of a window, measured: titles of grid columns that still read as database
// column names, texts cut by the edit or column that shows them, grids that show no row. Each
// looks at every page of the window's tab controls in turn, as a user clicking through them.

#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace look {

// Calls `look` with every tab of every tab control of the window current in turn (outer ones
// first, so a page's own tabs are seen while it shows); the entries are merged.
QStringList onEveryPage(QWidget *window, const std::function<void(QStringList &)> &look);

// Visible columns of the window's grids whose title looks like a raw column name:
// "grid: TITLE".
QStringList rawColumnTitles(QWidget *window);

// Edits whose text and column titles whose text are wider than the room they get at the default
// font, with the window laid out at the given screen size: `name "text" needs N px, has M`; and
// tab pages squeezed below a line of controls: `name page "caption" is N px high`.
QStringList cutTexts(QWidget *window, QSize screen);

// Grids shown on each page of the window that hold no row: "page/grid".
QStringList emptyGrids(QWidget *window);

} // namespace look
