/*
 * Measures what the visible edits, tab pages and grids of a window show, and returns what is wrong
 * as texts. The public checks hand a function to onEveryPage, which calls it on the window as
 * found and again after each tab change, and merges the entries. The checks look only at visible
 * widgets of the window itself, so what they find depends on the tab that is current at that
 * moment. cutTexts also resizes the window and leaves it at the new size.
 */
#include "WindowLook.h"

#include "platform/widgets/ColumnTitle.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <functional>

namespace look {

namespace {

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The tab page that holds the widget, or the window.
QString pageOf(const QWidget *w, const QWidget *window)
{
    // A page's parent is the stack inside the QTabWidget, so the control is two steps above the
    // page; indexOf then confirms that the widget is one of its pages. The nearest page wins. The
    // const_cast only serves the call, which changes nothing in the widget.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *tabs = qobject_cast<const QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(const_cast<QWidget *>(p)) >= 0)
                return tabs->tabText(tabs->indexOf(const_cast<QWidget *>(p))).remove(QLatin1Char('&'));
    return nameOf(window);
}

// Asked again at each look, since a grid on a page that is not current is not visible. Grids of
// child dialogs are left out by the comparison of windows.
QList<QTableView *> shownGrids(QWidget *window)
{
    QList<QTableView *> grids;
    for (QTableView *g : window->findChildren<QTableView *>())
        if (g->isVisible() && g->window() == window)
            grids << g;
    return grids;
}

} // namespace

QStringList onEveryPage(QWidget *window, const std::function<void(QStringList &)> &look)
{
    QStringList found;
    // One look: pending events are handled first so that the layout has caught up with the tab,
    // then the entries go to a fresh list and only new texts are kept. A grid seen under three
    // tabs is thus reported once.
    auto run = [&] {
        QApplication::processEvents();
        QStringList now;
        look(now);
        for (const QString &s : now)
            if (!found.contains(s))
                found << s;
    };
    run();
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const int before = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // A user cannot get to a hidden or disabled tab, so it is not opened here either.
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            run();
        }
        // Goes back to the tab shown before, ahead of the next control's turn.
        tabs->setCurrentIndex(before);
    }
    return found;
}

QStringList rawColumnTitles(QWidget *window)
{
    return onEveryPage(window, [&](QStringList &out) {
        for (QTableView *g : shownGrids(window)) {
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                // A hidden column shows no title, so a raw name there is no finding.
                if (g->isColumnHidden(c))
                    continue;
                const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
                // What counts as raw is decided by the widgets library, not by a rule of these
                // tests.
                if (widgets::looksRaw(title))
                    out << nameOf(g) + QStringLiteral(": ") + title;
            }
        }
    });
}

QStringList cutTexts(QWidget *window, QSize screen)
{
    // Takes the size the window asks for, cut to the screen but never below its minimum. On
    // 1366x768, a hint of 1500x700 becomes 1366x700; if the minimum width is 1400, it becomes
    // 1400x700.
    window->resize(window->sizeHint().boundedTo(screen).expandedTo(window->minimumSizeHint()));
    return onEveryPage(window, [&](QStringList &out) {
        for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
            // The last condition skips the editor of a grid cell: its parent is the table's
            // viewport, whose parent is the table.
            if (!e->isVisible() || e->window() != window || e->text().isEmpty()
                || qobject_cast<QTableView *>(e->parentWidget() ? e->parentWidget()->parentWidget() : nullptr))
                continue;
            QStyleOptionFrame option;
            option.initFrom(e);
            // The style knows how much its frame takes, so the room is asked of it instead of
            // using the edit's width.
            const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
            const int needs = e->fontMetrics().horizontalAdvance(e->text());
            const int has = room.width() - 4;               // the edit's own text margins
            // With contents 100 pixels wide, 96 are left: a text of 96 fits, one of 97 is
            // reported.
            if (needs > has)
                out << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(nameOf(e), e->text()).arg(needs).arg(has);
        }
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            const QWidget *page = tabs->currentWidget();
            constexpr int lowest = 40;                      // in pixels: a line of controls and its frame
            // A control without tabs has no current page, hence the null check. A page 39 pixels
            // high is reported, one of 40 is not.
            if (tabs->isVisible() && tabs->window() == window && page && page->height() < lowest)
                out << QStringLiteral("%1 page \"%2\" is %3 px high").arg(nameOf(tabs), tabs->tabText(tabs->currentIndex())).arg(page->height());
        }
        for (QTableView *g : shownGrids(window)) {
            QHeaderView *h = g->horizontalHeader();
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                // Needed for more than tidiness: a hidden section has size 0, so its title would
                // count as cut.
                if (g->isColumnHidden(c))
                    continue;
                const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
                const int needs = h->fontMetrics().horizontalAdvance(title);
                // The margin is taken on both sides: a section of 80 with a margin of 4 leaves 72
                // for the title.
                const int has = h->sectionSize(c) - 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                if (needs > has)
                    out << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(nameOf(g), title).arg(needs).arg(has);
            }
        }
    });
}

QStringList emptyGrids(QWidget *window)
{
    // Remembers grids that showed a row on some look. An entry goes away once its grid has rows,
    // and a filled grid found empty later is not listed again, so a grid that fills only after a
    // tab change passes.
    QSet<QTableView *> filled;
    QStringList empty;
    // The results gather in `empty`; the list onEveryPage offers stays unused because it can only
    // grow, while entries here must be removable.
    onEveryPage(window, [&](QStringList &) {
        for (QTableView *g : shownGrids(window)) {
            const QString entry = pageOf(g, window) + QLatin1Char('/') + nameOf(g);
            if (g->model()->rowCount() > 0) {
                filled.insert(g);
                empty.removeAll(entry);
            } else if (!filled.contains(g) && !empty.contains(entry)) {
                empty << entry;
            }
        }
    });
    return empty;
}

} // namespace look
