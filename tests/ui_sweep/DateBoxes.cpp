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
            if ((!bound && !unbound) || done.contains(box) || !box->isVisible() || !box->isEnabled() || box->isReadOnly()
                || box->window() != window)
                continue;
            done.insert(box);
            const QString before = box->text();
            const QDate shown = bound ? bound->date() : unbound->date();
            // another date than the one shown, typed in full with its slashes
            const QDate date = shown.isValid() ? shown.addDays(1) : QDate(2026, 12, 1);
            const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
            QApplication::processEvents();
            if (box->isReadOnly())                          // the row could not change: nothing to type
                continue;
            QTest::keyClicks(box, text);
            ++*typed;
            const QDate now = bound ? bound->date() : unbound->date();
            if (now != date)
                out << QStringLiteral("%1 \"%2\" shows \"%3\"").arg(box->objectName(), text, box->text());
            if (bound)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->setText(before);
        }
    });
}

} // namespace look
