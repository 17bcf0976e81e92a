/*
 * Checks which day and position an item gets in the planner's grid, and how note markup becomes
 * rich text. The model needs its period before items are added, since an item's day is its
 * distance from the first date. Lookups go from the caller's row to the item's index, or from day
 * and position to it, with -1 for none. The notes tests need no model.
 */
#include "purchase_orders/planner/PlannerModel.h"
#include "purchase_orders/planner/PlannerNotes.h"

#include <gtest/gtest.h>

using namespace planner;

namespace {

Item at(int position, int row) { Item i; i.position = position; i.row = row; return i; }

} // namespace

TEST(PlannerModel, PeriodHoldsItsFirstAndLastDayAndDropsTheRest)
{
    PlannerModel m;
    const QDate centre(2026, 3, 15);
    // 14 days on each side and the centre make 29, so an offset becomes day offset + 14: -14 is
    // day 0 and 14 is day 28.
    m.setPeriod(centre.addDays(-14), centre.addDays(14));
    ASSERT_EQ(m.dayCount(), 29);
    struct Case { const char *tag; int offset; bool kept; int day; };
    const Case cases[] = {
        {"first-day", -14, true, 0},
        {"chosen-day", 0, true, 14},
        {"last-day", 14, true, 28},
        {"day-before", -15, false, -1},
        {"day-after", 15, false, -1},
    };
    int row = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(m.addItem(at(0, row), centre.addDays(c.offset)), c.kept) << c.tag;
        // A refused item must not be found by its row either; -1 stands for that.
        EXPECT_EQ(m.indexOfRow(row) >= 0 ? m.item(m.indexOfRow(row)).day : -1, c.day) << c.tag;
        ++row;
    }
}

TEST(PlannerModel, ItemsSitAtTheirPositionsWithinTheDay)
{
    PlannerModel m;
    m.setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 3));
    // Positions run from 0 to 99, so 100 is the first one refused.
    m.setPositions(100);
    ASSERT_TRUE(m.addItem(at(1, 0), QDate(2026, 3, 2)));
    ASSERT_TRUE(m.addItem(at(0, 1), QDate(2026, 3, 2)));
    EXPECT_FALSE(m.addItem(at(100, 2), QDate(2026, 3, 2)));   // beyond the day's positions
    EXPECT_FALSE(m.addItem(at(0, 3), QDate()));                // no date: nowhere to sit
    EXPECT_EQ(m.itemAt(1, 0), m.indexOfRow(1));
    EXPECT_EQ(m.itemAt(1, 1), m.indexOfRow(0));
    EXPECT_EQ(m.itemAt(0, 0), -1);
    const std::vector<int> day = m.itemsOfDay(1);
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(m.item(day[0]).row, 1);                          // position order
    EXPECT_EQ(m.lastUsedPosition(), 1);

    // a row saved with another day moves its item; the old slot is free again
    Item moved = m.item(m.indexOfRow(0));
    // Only the day changes; the item keeps position 1.
    moved.day = 2;
    m.replaceItem(m.indexOfRow(0), moved);
    EXPECT_EQ(m.itemAt(1, 1), -1);
    EXPECT_EQ(m.itemAt(2, 1), m.indexOfRow(0));
}

TEST(PlannerNotes, PaletteNamesBecomeColoursAndPlainLinesBreak)
{
    EXPECT_EQ(namedColor("clGreen"), QColor(0, 0x80, 0));
    EXPECT_EQ(namedColor("CLFUCHSIA"), QColor(0xFF, 0, 0xFF));
    EXPECT_EQ(namedColor("#9EBD79"), QColor(0x9E, 0xBD, 0x79));
    EXPECT_FALSE(namedColor("clNoSuch").isValid());
    // 8454143 is 0x80FFFF with blue in the high byte: blue 0x80, green and red 0xFF.
    EXPECT_EQ(fromBgr(8454143), QColor(0xFF, 0xFF, 0x80));    // the calendar's light yellow

    const QString html = toRichText(
        "<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clGreen\">Liberado</FONT></B></P>\r\n<P align=\"left\" >O.C: Nº 1</P>");
    EXPECT_TRUE(html.contains("style=\"background-color:#c0c0c0\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("<FONT color=\"#008000\">Liberado</FONT>")) << html.toStdString();

    // Text without tags is escaped, so its ampersand survives as text.
    EXPECT_EQ(toRichText("O.C: Nº 7\r\nPec: A & B"), "O.C: Nº 7<br>Pec: A &amp; B");
}
