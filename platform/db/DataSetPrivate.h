#pragma once
// Private to the data layer: the rows of a data set and their update log.

#include "platform/db/ColumnStore.h"
#include "platform/db/DataSetTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace db {

// One row. Its server values come from the column store (fetched rows) or from `base` (rows
// written by this data set since); `current` holds the values when they differ from those.
struct RowSlot
{
    qint64 id = 0;                                          // the bookmark
    int stored = -1;                                        // row in the column store, -1 when none
    std::unique_ptr<std::vector<QVariant>> base;
    std::unique_ptr<std::vector<QVariant>> current;
    UpdateStatus status = UpdateStatus::Unmodified;
    bool inLog = false;
    int deletedAt = -1;                                     // position it had when deleted
};

// A row as the data set lists it: fetched rows that were never touched cost only their index in
// the column store; a slot is made when a row is edited, inserted or deleted.
struct RowRef
{
    int stored = -1;
    std::unique_ptr<RowSlot> slot;
};

class DataSet;
class Field;

// The state behind a data set; DataSet::Private names it for the data set and its friends.
struct DataSetPrivate
{
    explicit DataSetPrivate(DataSet *q) : q(q) {}
    // The fields reach their data set's rows through this, without the data set's class.
    static DataSetPrivate &of(const DataSet &set);
    DataSet *q;
    DataSetState state = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields;
    ColumnStore store;
    std::vector<RowRef> rows;                               // the visible rows, in order
    std::vector<RowRef> deleted;                            // deleted rows kept for the update log
    std::vector<RowSlot *> log;                             // pending rows, in the order of their first change
    int current = -1;
    bool bof = true;
    bool eof = true;
    qint64 nextId = 1;
    std::vector<QVariant> edit;                             // the row being edited or inserted
    std::vector<bool> modified;
    int disabled = 0;
    RowSlot *updateRow = nullptr;                           // the row applyUpdates() is writing

    const RowRef *currentRef() const { return current >= 0 && current < int(rows.size()) ? &rows[size_t(current)] : nullptr; }
    RowSlot *currentSlot();                                 // makes the slot of the current row; nullptr when none
    RowSlot &slotOf(RowRef &row);
    static qint64 idOf(const RowRef &row) { return row.slot ? row.slot->id : qint64(row.stored) + 1; }
    QVariant refValue(const RowRef &row, int column) const;
    QVariant refBase(const RowRef &row, int column) const;
    std::vector<QVariant> refValues(const RowRef &row) const;
    bool editing() const { return state == DataSetState::Edit || state == DataSetState::Insert; }
    QVariant baseValue(const RowSlot &row, int column) const;
    QVariant rowValue(const RowSlot &row, int column) const;
    QVariant currentValue(int column) const;
    QVariant oldValue(int column) const;
    void setValue(int column, const QVariant &value);        // into the edit buffer
    void editForChange();                                   // a field is set outside edit or insert state
    Field *findField(const QString &name) const;            // case-insensitive; nullptr when missing
    Field *fieldByName(const QString &name) const;          // throws db::Error when missing
    void addRows(int storedCount);                          // rows of the column store after open
    void clear();
    void addToLog(RowSlot *row);
    void removeFromLog(RowSlot *row);
    void makeBase(RowSlot &row);                            // current values become the server's
    void fire(const std::function<void(DataSet &)> &event);
    void notifyState();
    void notifyRecord();
    void notifyLayout();
    void notifyData(Field *field);
};

} // namespace db
