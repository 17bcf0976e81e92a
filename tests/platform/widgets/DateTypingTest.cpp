#include "platform/widgets/DateTyping.h"
#include "platform/widgets/Edits.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A click anywhere into a date box, then digits: the date typed from its first digit.
TEST(DateTyping, AClickThenDigitsGivesTheTypedDate)
{
    ensureQtApp();
    struct Case
    {
        const char *tag;
        std::function<QWidget *(QWidget *)> make;
        std::function<QDate(QWidget *)> date;
    };
    const auto dateBox = [](QWidget *parent) {
        auto *box = new QDateEdit(QDate(2025, 3, 14), parent);
        box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        widgets::typeDatesFromStart(box);
        return box;
    };
    const Case cases[] = {
        {"unbound-masked-empty", [](QWidget *p) { return new widgets::ExDateEdit(p); },
         [](QWidget *w) { return static_cast<widgets::ExDateEdit *>(w)->date(); }},
        {"unbound-masked-with-a-date", [](QWidget *p) {
             auto *e = new widgets::ExDateEdit(p);
             e->setDate(QDate(2025, 3, 14));
             return e;
         },
         [](QWidget *w) { return static_cast<widgets::ExDateEdit *>(w)->date(); }},
        {"date-time-box", dateBox, [](QWidget *w) { return static_cast<QDateEdit *>(w)->date(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        QWidget window;
        window.resize(300, 100);
        auto *other = new QLineEdit(&window);
        other->move(0, 50);
        QWidget *box = c.make(&window);
        box->resize(160, box->sizeHint().height());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        // the click lands in the middle of the box, past the day
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        QTest::qWait(10);
        QTest::keyClicks(box, QStringLiteral("01122026"));
        EXPECT_EQ(c.date(box), QDate(2026, 12, 1));
    }
}
