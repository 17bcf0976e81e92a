#pragma once
// The contents of a day-period planner: a run of days, one column each, split into a fixed
// number of positions, and the items that sit in a day at a position. Plain data, so the layout
// and the look-ups are tested without a window.

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace planner {

struct Item
{
    QVariant key;                                          // the row's key in the data set
    int row = -1;                                          // 0-based row of the data set
    int day = 0;                                           // column, 0 = first day of the period
    int position = 0;                                      // slot within the day
    QString notes;                                         // plain text or the planner's HTML
    QColor color;                                          // background; invalid = the planner's default
    QColor fontColor;                                      // invalid = the planner's default
};

class PlannerModel
{
public:
    // The period runs from start to end, both included. An end before the start leaves no days.
    void setPeriod(const QDate &start, const QDate &end);
    QDate periodStart() const { return m_start; }
    QDate periodEnd() const { return m_end; }
    int dayCount() const;
    QDate dayAt(int day) const { return m_start.addDays(day); }
    int dayOf(const QDate &date) const;                    // -1 when outside the period

    int positions() const { return m_positions; }
    void setPositions(int positions);

    void clear();
    // Places an item by its date and position; an item outside the period or its positions is
    // dropped (false), as the calendar component drops what it cannot show.
    bool addItem(Item item, const QDate &date);
    void replaceItem(int index, Item item);
    const std::vector<Item> &items() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }
    const Item &item(int index) const { return m_items.at(size_t(index)); }

    // Index of the item at a day and position, -1 when the slot is free. Two items at one slot:
    // the later added one is on top.
    int itemAt(int day, int position) const;
    int indexOfRow(int row) const;                         // -1 when no item shows that row
    std::vector<int> itemsOfDay(int day) const;            // indexes, in position order
    int lastUsedPosition() const;                          // -1 when there are no items

private:
    void index(int itemIndex);
    QDate m_start;
    QDate m_end;
    int m_positions = 100;
    std::vector<Item> m_items;
    std::vector<std::vector<int>> m_slots;                 // per day: item index by position, -1 free
    std::vector<int> m_byRow;                              // item index by data-set row, -1 none
};

} // namespace planner
