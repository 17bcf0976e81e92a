#include "platform/widgets/DateTyping.h"
#include "platform/widgets/Edits.h"
#include "WidgetFixture.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A box in a shown window beside another edit that holds the focus first.
struct Shown
{
    QWidget window;
    QLineEdit *other;
    explicit Shown() : other(new QLineEdit(&window))
    {
        window.resize(320, 120);
        other->move(0, 60);
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

void clickMiddle(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
}

enum class Into { ClickFromElsewhere, ClickWhileFocused, Tab };

void enter(QWidget *box, QLineEdit *other, Into how)
{
    switch (how) {
    case Into::ClickFromElsewhere:
        other->setFocus();
        clickMiddle(box);
        break;
    case Into::ClickWhileFocused:                           // the window opened with the focus there
        box->setFocus();
        QCoreApplication::processEvents();
        clickMiddle(box);
        break;
    case Into::Tab:
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab);
        break;
    }
    QCoreApplication::processEvents();
}

} // namespace

// After a click anywhere into a date box, or a tab into it, the date typed from the keyboard,
// with or without its slashes, over an empty box or a date already there.
TEST(DateTyping, TheDateTypedAfterAClickOrATabWhereverTheCursorLanded)
{
    ensureQtApp();
    struct Case { const char *tag; Into how; QDate before; const char *typed; };
    const Case cases[] = {
        {"click-empty", Into::ClickFromElsewhere, {}, "01122026"},
        {"click-over-a-date", Into::ClickFromElsewhere, QDate(2025, 3, 14), "01122026"},
        {"click-in-the-focused-box", Into::ClickWhileFocused, {}, "28122026"},
        {"click-in-the-focused-box-over-a-date", Into::ClickWhileFocused, QDate(2025, 3, 14), "01122026"},
        {"with-slashes", Into::ClickFromElsewhere, QDate(2025, 3, 14), "01/12/2026"},
        {"tab-empty", Into::Tab, {}, "01122026"},
        {"tab-over-a-date", Into::Tab, QDate(2025, 3, 14), "01/12/2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        Shown s;
        auto *box = new widgets::ExDateEdit(&s.window);
        box->setDate(c.before);
        box->resize(160, box->sizeHint().height());
        ASSERT_TRUE(s.show());
        enter(box, s.other, c.how);
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        const QDate wanted = QString::fromLatin1(c.typed).startsWith(QLatin1String("28")) ? QDate(2026, 12, 28) : QDate(2026, 12, 1);
        EXPECT_EQ(box->date(), wanted) << box->text().toStdString();
    }
}

// A cursor placed with the keys mends one part of the date; a box holding the time of day takes
// "dd/mm/aaaa hh:mm"; a read-only box keeps its date.
TEST(DateTyping, KeysPlaceTheCursorTimeFollowsTheDateReadOnlyKeeps)
{
    ensureQtApp();
    {
        Shown s;
        auto *box = new widgets::ExDateEdit(&s.window);
        box->setDate(QDate(2025, 3, 14));
        ASSERT_TRUE(s.show());
        enter(box, s.other, Into::ClickFromElsewhere);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Right);                // past the day (the slash is skipped)
        QTest::keyClicks(box, QStringLiteral("07"));
        EXPECT_EQ(box->date(), QDate(2025, 7, 14)) << box->text().toStdString();
    }
    {
        Shown s;
        auto *box = new widgets::ExDateEdit(&s.window);
        box->setTimeShown(true);
        box->setDateTime(QDateTime(QDate(2025, 3, 14), QTime(6, 0)));
        box->resize(200, box->sizeHint().height());
        ASSERT_TRUE(s.show());
        EXPECT_EQ(box->text(), "14/03/2025 06:00");
        enter(box, s.other, Into::ClickFromElsewhere);
        QTest::keyClicks(box, QStringLiteral("011220260715"));
        EXPECT_EQ(box->dateTime(), QDateTime(QDate(2026, 12, 1), QTime(7, 15)));
        box->setText(QStringLiteral("31/02/2026 07:15"));
        EXPECT_FALSE(box->dateTime().isValid());
    }
    {
        Shown s;
        auto *box = new widgets::ExDateEdit(&s.window);
        box->setDate(QDate(2025, 3, 14));
        box->setReadOnly(true);
        ASSERT_TRUE(s.show());
        enter(box, s.other, Into::ClickFromElsewhere);
        QTest::keyClicks(box, QStringLiteral("01122026"));
        EXPECT_EQ(box->date(), QDate(2025, 3, 14));
    }
}

// The data-aware box writes the date typed after a click to its field.
TEST_F(WidgetTest, ADataAwareDateBoxWritesTheDateTypedAfterAClick)
{
    auto *box = new widgets::DBDateEdit(window.get());
    auto *other = new QLineEdit(window.get());
    other->move(0, 60);
    box->resize(160, box->sizeHint().height());
    box->setDataField(QStringLiteral("DATA_BASE"));
    openShown(box);
    ASSERT_EQ(box->text(), "05/01/2026");
    enter(box, other, Into::ClickFromElsewhere);
    QTest::keyClicks(box, QStringLiteral("01122026"));
    focus(other);
    EXPECT_EQ(query->fieldByName(QStringLiteral("DATA_BASE"))->asDateTime().date(), QDate(2026, 12, 1));
}
