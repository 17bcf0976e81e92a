/*
 * Measures whether a window's frame, action bars and buttons lie where a user can get at them.
 * useScreen has to run before the Qt application exists if it is to set the screen size, since the
 * offscreen platform reads it at start. outOfReach then measures the window once as it stands and
 * again at each tab that eachPage makes current, collecting findings as texts. The walk goes down
 * through nested tab controls and puts back the tabs it changed.
 */
#include "WindowFit.h"

#include "platform/db/Query.h"
#include "support/QtApp.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

namespace fit {

namespace {

// An unnamed widget is reported by its class, such as "QPushButton", so an entry still says what
// kind of control it is about.
QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Looks at the ancestors between the widget and the window, neither of them included. Any
// QAbstractScrollArea counts, so the corner button of a table view is inside a scrolled part too.
bool inScrolledPart(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

// The tab widget that shows the page holding `w` (or the window).
const QTabWidget *tabsHolding(const QWidget *w, const QWidget *window)
{
    // Going upwards, the nearest tab widget is met first; eachPage and visit rely on this to tell
    // outer controls from inner ones.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *tabs = qobject_cast<const QTabWidget *>(p))
            return tabs;
    return nullptr;
}

// Depth first: with pages A and B, and tabs X and Y inside A, `seen` gets A, X, Y, B. The inner
// control is walked while A is still showing, as its widgets would not be visible otherwise.
void visit(QTabWidget *tabs, QWidget *window, const std::function<void(const QString &)> &seen)
{
    const int before = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
            continue;
        tabs->setCurrentIndex(i);
        // Lets the layout of the page just shown settle, so that `seen` measures final positions.
        QCoreApplication::processEvents();
        // The ampersand marks the shortcut letter: "&Items" is passed on as "Items". tabText
        // returns a copy, so the tab keeps its caption.
        seen(tabs->tabText(i).remove(QLatin1Char('&')));
        // findChildren also returns controls nested deeper; taking only those directly held by
        // this one leaves the rest to the recursion and avoids walking them twice.
        for (QTabWidget *inner : tabs->widget(i)->findChildren<QTabWidget *>())
            if (tabsHolding(inner, window) == tabs && inner->isVisible())
                visit(inner, window, seen);
    }
    // Leaves the control on the tab it showed before the walk.
    tabs->setCurrentIndex(before);
    QCoreApplication::processEvents();
}

// The bars that carry a window's actions: the editors' tool bar, the lists' tool bar, the order
// detail's state buttons and the calendar's.
const char *const bars[] = {"Panel_ToolBar", "ToolBar1", "ToolBar2", "Panel_BottomToolBar", "tlbBotoes"};

} // namespace

// Once an application exists its screen is not changed and only the comparison at the end is made.
// A platform set to something other than offscreen is kept too, and the answer tells whether its
// screen happens to fit.
bool useScreen(QSize screen)
{
    if (!QCoreApplication::instance()) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") {
            // Static, because QTemporaryDir deletes its folder when destroyed, and the file must
            // still be there when the application starts.
            static QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("screen.json"));
            QFile file(path);
            // Equal logical and base dpi and a ratio of 1 mean no scaling: a width of 1366 is 1366
            // pixels to the widgets.
            if (file.open(QIODevice::WriteOnly))
                file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                                          " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                               .arg(screen.width()).arg(screen.height()).toUtf8());
            // Writes out what is buffered before the platform plugin reads the file.
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
        }
    }
    ensureQtApp();
    // Compares the available area, so on a real desktop of 1920x1080 a panel 40 pixels high leaves
    // 1920x1040 and the answer is false.
    return QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->availableGeometry().size() == screen;
}

// The first call has an empty caption and shows the window as it was found. Only the outermost tab
// controls are started here; visit goes on to those inside.
void eachPage(QWidget *window, const std::function<void(const QString &)> &seen)
{
    QCoreApplication::processEvents();
    seen(QString());
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        if (!tabsHolding(tabs, window) && tabs->isVisible())
            visit(tabs, window, seen);
}

QStringList outOfReach(QWidget *window)
{
    QStringList found;
    // Drops only identical texts. The page is part of the text, so a button outside the tabs that
    // is cut on two pages gives an entry for each.
    auto add = [&found](const QString &s) {
        if (!found.contains(s))
            found << s;
    };
    // In global coordinates like frameGeometry, which also counts the title bar and borders.
    const QRect area = window->screen()->availableGeometry();
    eachPage(window, [&](const QString &page) {
        const QString on = page.isEmpty() ? QString() : QStringLiteral(" on \"%1\"").arg(page);
        if (!area.contains(window->frameGeometry()))
            add(QStringLiteral("window %1x%2 at %3,%4 past the %5x%6 screen%7")
                    .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())
                    .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                    .arg(area.width()).arg(area.height()).arg(on));
        for (const char *name : bars) {
            auto *bar = window->findChild<QWidget *>(QLatin1String(name));
            // A child dialog is found as a descendant but is a window of its own. Leaving it out
            // also keeps mapTo valid, which needs the window to be an ancestor.
            if (!bar || !bar->isVisible() || bar->window() != window)
                continue;
            const QRect at(bar->mapTo(window, QPoint(0, 0)), bar->size());
            // A bar inside a scrolled part is a finding even while in view, since scrolling the
            // controls takes the actions away. For the buttons below the same position is
            // accepted, as scrolling brings them back.
            if (inScrolledPart(bar, window))
                add(QStringLiteral("bar %1 scrolls with the controls%2").arg(nameOf(bar), on));
            else if (!window->rect().contains(at))
                add(QStringLiteral("bar %1 out of the window%2").arg(nameOf(bar), on));
        }
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            if (!b->isVisible() || b->window() != window || inScrolledPart(b, window))
                continue;
            // The whole button has to be inside: in a window 800 wide, one at 760 and 60 wide ends
            // at 820 and is reported.
            const QRect at(b->mapTo(window, QPoint(0, 0)), b->size());
            if (!window->rect().contains(at))
                add(QStringLiteral("%1 \"%2\" out of reach%3").arg(nameOf(b), b->text(), on));
        }
    });
    return found;
}

// Reads the first row only, as NAME=value lines in the order of the select. Without a row each
// column still gets its line, with nothing after the sign.
QString serverRow(const QString &select)
{
    db::Query q;
    q.setSql(select);
    q.open();
    QStringList columns;
    for (int c = 0; c < q.fieldCount(); ++c)
        columns << q.field(c)->name() + QLatin1Char('=') + (q.isEmpty() ? QString() : q.field(c)->asString());
    return columns.join(QLatin1Char('\n'));
}

} // namespace fit
