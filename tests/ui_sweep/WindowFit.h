#pragma once
// Whether a shown window lets a user reach everything on a screen of a given size, page by page,
// and the screen the test program shows its windows on.

#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace fit {

// Makes the program's one screen that size when the program has no window system yet (the
// offscreen screen takes it from a configuration file named when the application starts); true
// when the screen the windows are shown on has that size.
bool useScreen(QSize screen);

// With every tab a user can reach current in turn (outer pages first, then the tabs of the page
// shown): the window past the available screen, its tool and action bars scrolled or out of it,
// buttons out of the window where no scrolling reaches them. One entry a finding.
QStringList outOfReach(QWidget *window);

// Makes every tab a user can reach current in turn, outer pages before the tabs they hold, and
// calls `seen` with the tab's caption after each.
void eachPage(QWidget *window, const std::function<void(const QString &page)> &seen);

// Text of the order row (or any single row) the server holds, column by column, to compare
// before and after a window was opened and closed.
QString serverRow(const QString &select);

} // namespace fit
