/*
 * Types a changed date into the date boxes of a window with simulated clicks and keys, and lists
 * the boxes that end up holding something else. onEveryPage runs the typing page by page; the set
 * of boxes already done is shared between its runs, so a box in view on several pages is typed
 * into once.
 */
#include "DateBoxes.h"
#include "WindowLook.h"

#include "platform/widgets/Edits.h"

#include <QApplication>
#include <QSet>
#include <QTest>

namespace look {

QStringList typeIntoDateBoxes(QWidget *window, int *typed)
{
    *typed = 0;
    QSet<QLineEdit *> done;
    window->activateWindow();
    QTest::qWaitForWindowActive(window);
    return onEveryPage(window, [&](QStringList &out) {
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            auto *bound = dynamic_cast<widgets::DateEditBase *>(box);
            auto *unbound = dynamic_cast<widgets::ExDateEdit *>(box);
            // A box skipped here is not marked as done, so a later page that shows it still gives
            // it its turn.
            if ((!bound && !unbound) || done.contains(box) || !box->isVisible() || !box->isEnabled() || box->isReadOnly()
                || box->window() != window)
                continue;
            done.insert(box);
            const QString before = box->text();
            const QDate shown = bound ? bound->date() : unbound->date();
            // another date than the one shown, typed in full with its slashes (and a time of day
            // where the box holds one: its mask runs past the date)
            const QDate date = shown.isValid() ? shown.addDays(1) : QDate(2026, 12, 1);
            // The mask up to its first semicolon gives the length: 99/99/9999 has 10 characters,
            // the same with 99:99 for the time has 16.
            const bool withTime = box->inputMask().section(QLatin1Char(';'), 0, 0).size() > 10;
            // The time is not midnight, so a box that drops it fails the comparison below.
            const QTime time = withTime ? QTime(7, 30) : QTime(0, 0);
            const QString text = QDateTime(date, time).toString(withTime ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy"));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
            QApplication::processEvents();
            if (box->isReadOnly())                          // the row could not change: nothing to type
                continue;
            QTest::keyClicks(box, text);
            ++*typed;
            const QDateTime now = bound ? QDateTime(bound->date(), QTime(0, 0)) : unbound->dateTime();
            if (now != QDateTime(date, time))
                out << QStringLiteral("%1 \"%2\" shows \"%3\"").arg(box->objectName(), text, box->text());
            if (bound)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->setText(before);
        }
    });
}

} // namespace look
