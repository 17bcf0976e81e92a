/*
 * Keeps the planner's items in one vector, with two look-up tables beside it that hold indexes
 * into that vector: one by day and position, one by data-set row. Adding or replacing an item ends
 * in index(), which writes both tables. A new period or a new number of positions empties
 * everything, so both are to be set before the items are added.
 */
#include "purchase_orders/planner/PlannerModel.h"

#include <algorithm>

namespace planner {

void PlannerModel::setPeriod(const QDate &start, const QDate &end)
{
    m_start = start;
    m_end = end;
    clear();
}

int PlannerModel::dayCount() const
{
    if (!m_start.isValid() || !m_end.isValid() || m_end < m_start)
        return 0;
    // Both ends count: 1 March to 3 March is 2 days apart and gives 3 columns.
    return int(m_start.daysTo(m_end)) + 1;
}

int PlannerModel::dayOf(const QDate &date) const
{
    if (!date.isValid() || !m_start.isValid())
        return -1;
    const qint64 day = m_start.daysTo(date);
    return day >= 0 && day < dayCount() ? int(day) : -1;
}

void PlannerModel::setPositions(int positions)
{
    m_positions = std::max(1, positions);
    clear();
}

void PlannerModel::clear()
{
    m_items.clear();
    m_byRow.clear();
    // One empty list per day; index() grows a list only as far as the highest position used in it.
    m_slots.assign(size_t(dayCount()), std::vector<int>());
}

bool PlannerModel::addItem(Item item, const QDate &date)
{
    // A date outside the period gives -1, which the test below rejects before a table is touched.
    item.day = dayOf(date);
    if (item.day < 0 || item.position < 0 || item.position >= m_positions)
        return false;
    m_items.push_back(std::move(item));
    index(int(m_items.size()) - 1);
    return true;
}

void PlannerModel::replaceItem(int index, Item item)
{
    Item &old = m_items.at(size_t(index));
    std::vector<int> &daySlots = m_slots[size_t(old.day)];
    // The slot is freed only while it points at this item; a later item placed on top of it keeps
    // the slot.
    if (old.position < int(daySlots.size()) && daySlots[size_t(old.position)] == index)
        daySlots[size_t(old.position)] = -1;
    if (item.day < 0 || item.day >= dayCount() || item.position < 0 || item.position >= m_positions) {
        item.day = old.day;                                // keep a moved-out item where it was
        item.position = old.position;
    }
    old = std::move(item);
    this->index(index);
}

void PlannerModel::index(int itemIndex)
{
    const Item &item = m_items[size_t(itemIndex)];
    std::vector<int> &daySlots = m_slots[size_t(item.day)];
    // Position 4 in an empty day makes five entries, of which the first four stay free.
    if (int(daySlots.size()) <= item.position)
        daySlots.resize(size_t(item.position) + 1, -1);
    daySlots[size_t(item.position)] = itemIndex;
    if (item.row >= 0) {
        if (int(m_byRow.size()) <= item.row)
            m_byRow.resize(size_t(item.row) + 1, -1);
        m_byRow[size_t(item.row)] = itemIndex;
    }
}

int PlannerModel::itemAt(int day, int position) const
{
    if (day < 0 || day >= int(m_slots.size()))
        return -1;
    const std::vector<int> &daySlots = m_slots[size_t(day)];
    return position >= 0 && position < int(daySlots.size()) ? daySlots[size_t(position)] : -1;
}

int PlannerModel::indexOfRow(int row) const
{
    return row >= 0 && row < int(m_byRow.size()) ? m_byRow[size_t(row)] : -1;
}

std::vector<int> PlannerModel::itemsOfDay(int day) const
{
    std::vector<int> result;
    if (day < 0 || day >= int(m_slots.size()))
        return result;
    for (int index : m_slots[size_t(day)])
        if (index >= 0)
            result.push_back(index);
    return result;
}

int PlannerModel::lastUsedPosition() const
{
    int last = -1;
    // Each day is scanned downwards only to the best position so far: once 4 is found, a day whose
    // list ends at 2 is skipped.
    for (const std::vector<int> &daySlots : m_slots)
        for (int p = int(daySlots.size()) - 1; p > last; --p)
            if (daySlots[size_t(p)] >= 0) {
                last = p;
                break;
            }
    return last;
}

} // namespace planner
