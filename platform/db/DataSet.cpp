/*
 * Keeps an opened result set in memory with a cursor, an edit buffer and optional cached updates.
 * Rows that were only fetched are read from the column store; a row gets a slot of its own, with
 * base and current values, once it is edited or deleted. edit() and beginInsert() fill the buffer,
 * and post() moves it into the row, then either logs the row or hands it to the update object at
 * once. With cached updates, applyUpdates() sends the log, and commitUpdates() or cancelUpdates()
 * must follow to settle it. Cursor moves go through moveBy(), which posts a running edit first.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DataSetPrivate.h"
#include "platform/db/UpdateSQL.h"

#include <algorithm>

namespace db {

// ---- rows -------------------------------------------------------------------------------------

QVariant DataSetPrivate::baseValue(const RowSlot &row, int column) const
{
    // The base is the row as last accepted. It replaces the fetched values once makeBase() has
    // run; a new row has neither, so its old values read as Null.
    if (row.base)
        return (*row.base)[size_t(column)];
    if (row.stored >= 0)
        return store.value(row.stored, column);
    return QVariant();
}

QVariant DataSetPrivate::rowValue(const RowSlot &row, int column) const
{
    if (row.current)
        return (*row.current)[size_t(column)];
    return baseValue(row, column);
}

// A row without a slot was never touched, and its values come straight from the store.
QVariant DataSetPrivate::refValue(const RowRef &row, int column) const
{
    return row.slot ? rowValue(*row.slot, column) : store.value(row.stored, column);
}

QVariant DataSetPrivate::refBase(const RowRef &row, int column) const
{
    return row.slot ? baseValue(*row.slot, column) : store.value(row.stored, column);
}

std::vector<QVariant> DataSetPrivate::refValues(const RowRef &row) const
{
    std::vector<QVariant> values(fields.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = refValue(row, int(i));
    return values;
}

// Gives a fetched row its slot on first need. The id is the stored position plus one, so it cannot
// collide with inserted rows, which are numbered from nextId on. The slot lives on the heap, so
// the pointers kept in the log and in updateRow stay good when the row list shifts.
RowSlot &DataSetPrivate::slotOf(RowRef &row)
{
    if (!row.slot) {
        row.slot = std::make_unique<RowSlot>();
        row.slot->id = qint64(row.stored) + 1;
        row.slot->stored = row.stored;
    }
    return *row.slot;
}

// Creates the slot as a side effect, so plain reading should use currentRef() instead.
RowSlot *DataSetPrivate::currentSlot()
{
    return current >= 0 && current < int(rows.size()) ? &slotOf(rows[size_t(current)]) : nullptr;
}

QVariant DataSetPrivate::currentValue(int column) const
{
    if (editing())
        return edit[size_t(column)];
    const RowRef *row = currentRef();
    return row ? refValue(*row, column) : QVariant();
}

// While an update is being sent, updateRow takes precedence over the cursor: applyUpdates() walks
// the log without moving the cursor, and a deleted row is no longer in the row list at all.
QVariant DataSetPrivate::oldValue(int column) const
{
    if (updateRow)
        return baseValue(*updateRow, column);
    const RowRef *row = currentRef();
    return row ? refBase(*row, column) : QVariant();
}

// Touches only the edit buffer, which edit() or beginInsert() must have sized first; the row
// itself changes in post().
void DataSetPrivate::setValue(int column, const QVariant &value)
{
    edit[size_t(column)] = value;
    modified[size_t(column)] = true;
}

// Three fetched rows get the ids 1 to 3, and the first inserted row gets 4.
void DataSetPrivate::addRows(int storedCount)
{
    rows.resize(size_t(storedCount));
    for (int i = 0; i < storedCount; ++i)
        rows[size_t(i)].stored = i;
    nextId = qint64(storedCount) + 1;                       // fetched rows are bookmarked by position
}

// The log points into the slots owned by the rows and the deleted list, so all of them must go
// together. The state is left to the caller, and the count of disableControls() calls survives.
void DataSetPrivate::clear()
{
    rows.clear();
    deleted.clear();
    log.clear();
    fields.clear();
    store.clear();
    edit.clear();
    modified.clear();
    current = -1;
    bof = eof = true;
    updateRow = nullptr;
}

// The flag keeps a row from being logged twice, so the log holds rows in the order of their first
// change, and a row edited and later deleted keeps its first place.
void DataSetPrivate::addToLog(RowSlot *row)
{
    if (!row->inLog) {
        row->inLog = true;
        log.push_back(row);
    }
}

void DataSetPrivate::removeFromLog(RowSlot *row)
{
    if (row->inLog) {
        row->inLog = false;
        log.erase(std::remove(log.begin(), log.end(), row), log.end());
    }
}

// Without current values there is nothing to take over, and the row goes on reading its earlier
// base or the store.
void DataSetPrivate::makeBase(RowSlot &row)
{
    if (row.current)
        row.base = std::move(row.current);
    row.status = UpdateStatus::Unmodified;
}

DataSetPrivate &DataSetPrivate::of(const DataSet &set) { return *set.d; }

Field *DataSetPrivate::findField(const QString &name) const
{
    for (const auto &f : fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field *DataSetPrivate::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return f;
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

// Only a browsing data set with autoEdit gets through; a call while an edit is already running
// throws as well.
void DataSetPrivate::editForChange()
{
    if (state == DataSetState::Browse && q->autoEdit)
        q->edit();
    else
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
}

void DataSetPrivate::fire(const DataSet::Event &event)
{
    if (event)
        event(*q);
}

// The notifications are dropped while controls are disabled, not queued; enableControls() makes up
// for them with one round of signals.
void DataSetPrivate::notifyState()
{
    if (!disabled)
        emit q->stateChanged();
}

void DataSetPrivate::notifyRecord()
{
    if (!disabled)
        emit q->recordChanged();
}

void DataSetPrivate::notifyLayout()
{
    if (!disabled)
        emit q->layoutChanged();
}

void DataSetPrivate::notifyData(Field *field)
{
    if (!disabled)
        emit q->dataChanged(field);
}

// ---- open and close ---------------------------------------------------------------------------

DataSet::DataSet(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this)) {}
// Defined here because destroying the unique_ptr needs the complete private class.
DataSet::~DataSet() = default;

void DataSet::open()
{
    if (isActive())
        return;
    d->fire(beforeOpen);
    try {
        doOpen();
    } catch (...) {
        // A failed open may leave some fields or rows behind; they are dropped so that the data
        // set is inactive and can be opened again.
        d->clear();
        d->state = DataSetState::Inactive;
        throw;
    }
    // The state and cursor are set before any signal or afterOpen, so listeners can already read
    // the first row. On an empty result the cursor is -1 and both bof and eof are true.
    d->state = DataSetState::Browse;
    d->current = d->rows.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows.empty();
    d->notifyLayout();
    d->notifyState();
    d->notifyRecord();
    d->fire(afterOpen);
}

// Does not post a running edit; the buffer and any cached updates that were not applied are
// dropped with the rows.
void DataSet::close()
{
    if (!isActive())
        return;
    d->fire(beforeClose);
    doClose();
    d->clear();
    d->state = DataSetState::Inactive;
    d->notifyLayout();
    d->notifyState();
    d->fire(afterClose);
}

bool DataSet::isActive() const { return d->state != DataSetState::Inactive; }
DataSetState DataSet::state() const { return d->state; }
bool DataSet::isEditing() const { return d->editing(); }

// ---- navigation -------------------------------------------------------------------------------

namespace {
void checkActive(const DataSet &ds)
{
    if (!ds.isActive())
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}
} // namespace

// Moves as far as the rows allow and returns the distance covered. A failing post() stops the move
// before the cursor changes.
int DataSet::moveBy(int distance)
{
    checkActive(*this);
    if (d->editing())
        post();
    d->fire(beforeScroll);
    const int count = int(d->rows.size());
    int moved = 0;
    if (count == 0) {
        d->bof = d->eof = true;
    } else {
        // From index 8 of 10 rows, a move by 3 stops at 9, returns 1 and sets eof. next() on the
        // last row likewise moves 0 and sets eof while the cursor stays there, which is what ends
        // a loop on eof().
        const int target = std::clamp(d->current + distance, 0, count - 1);
        moved = target - d->current;
        d->current = target;
        d->bof = distance < 0 && moved != distance;
        d->eof = distance > 0 && moved != distance;
        if (distance == 0)
            d->bof = d->eof = false;
    }
    d->notifyRecord();
    d->fire(afterScroll);
    return moved;
}

void DataSet::first()
{
    checkActive(*this);
    moveBy(d->current > 0 ? -d->current : 0);
    // Set after the move, since moveBy() clears both flags when it covers the full distance.
    d->bof = true;
    d->eof = d->rows.empty();
}

void DataSet::last()
{
    checkActive(*this);
    moveBy(d->rows.empty() ? 0 : int(d->rows.size()) - 1 - d->current);
    d->eof = true;
    d->bof = d->rows.empty();
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }
bool DataSet::eof() const { return d->eof; }
bool DataSet::bof() const { return d->bof; }
bool DataSet::isEmpty() const { return d->rows.empty(); }
int DataSet::recordCount() const { return int(d->rows.size()); }
int DataSet::recNo() const { return d->current + 1; }

// Record numbers start at 1. A number out of range, or that of the current row, is ignored without
// a post or scroll events.
void DataSet::setRecNo(int recNo)
{
    checkActive(*this);
    if (recNo < 1 || recNo > int(d->rows.size()) || recNo == d->current + 1)
        return;
    moveBy(recNo - 1 - d->current);
}

// 0 stands for no current row; row ids start at 1.
Bookmark DataSet::bookmark() const
{
    const RowRef *row = d->currentRef();
    return row ? Private::idOf(*row) : 0;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    return std::any_of(d->rows.begin(), d->rows.end(), [b](const RowRef &row) { return Private::idOf(row) == b; });
}

void DataSet::gotoBookmark(Bookmark b)
{
    checkActive(*this);
    for (int i = 0; i < int(d->rows.size()); ++i) {
        if (Private::idOf(d->rows[size_t(i)]) == b) {
            if (d->editing())
                post();
            // post() runs event handlers that may remove rows, so the index is limited again and
            // the distance is taken from the cursor as it stands afterwards.
            const int index = std::min(i, int(d->rows.size()) - 1);
            moveBy(index - d->current);
            return;
        }
    }
    throw Error(QStringLiteral("Record not found"));
}

// Searches from the first row, not from the cursor, and stops at the first match. When nothing
// matches the cursor stays where it was, but a running edit has been posted all the same.
bool DataSet::locate(const QString &fieldName, const QVariant &value, bool caseInsensitive)
{
    checkActive(*this);
    const Field *f = fieldByName(fieldName);
    if (d->editing())
        post();
    const QString wanted = value.toString();
    for (int i = 0; i < int(d->rows.size()); ++i) {
        const QVariant v = d->refValue(d->rows[size_t(i)], f->index());
        bool match;
        // Null matches only Null; without this test it could equal an empty text in the
        // comparisons below.
        if (isNull(value) || isNull(v))
            match = isNull(value) && isNull(v);
        else if (caseInsensitive || v.typeId() == QMetaType::QString)
            match = v.toString().compare(wanted, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        else
            match = QVariant::compare(v, value) == QPartialOrdering::Equivalent || sameDecimalNumber(v, value)
                    || v.toString() == wanted;
        if (match) {
            moveBy(i - d->current);
            return true;
        }
    }
    return false;
}

// ---- editing ----------------------------------------------------------------------------------

namespace {
void checkCanModify(const DataSet &ds)
{
    if (ds.readOnly)
        throw Error(ds.readOnlyMessage.isEmpty() ? QStringLiteral("Cannot modify a read-only dataset") : ds.readOnlyMessage);
}
} // namespace

void DataSet::append() { beginInsert(true); }
void DataSet::insert() { beginInsert(false); }

// Puts an empty row at the end or before the current one and makes it current. The row is in the
// list from the start, although its values stay in the edit buffer until post().
void DataSet::beginInsert(bool atEnd)
{
    checkActive(*this);
    if (d->editing())
        post();
    checkCanModify(*this);
    d->fire(beforeInsert);
    d->fire(beforeScroll);
    RowRef row;
    row.slot = std::make_unique<RowSlot>();
    row.slot->id = d->nextId++;
    const int at = atEnd ? int(d->rows.size()) : std::max(d->current, 0);
    d->rows.insert(d->rows.begin() + at, std::move(row));
    d->current = at;
    d->bof = false;
    d->eof = atEnd;
    d->edit.assign(d->fields.size(), QVariant());
    d->modified.assign(d->fields.size(), false);
    d->state = DataSetState::Insert;
    try {
        // Runs in the Insert state so that the handler can fill in defaults. If it throws,
        // cancel() takes the new row out again before the error goes on.
        d->fire(onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    d->notifyLayout();
    d->notifyState();
    d->notifyRecord();
    d->fire(afterInsert);
    d->fire(afterScroll);
}

// On an empty data set this becomes an insert. Otherwise the whole row is copied into the buffer,
// so cancel() only has to drop the copy. A beforeEdit handler that throws leaves the data set
// browsing.
void DataSet::edit()
{
    checkActive(*this);
    if (d->editing())
        return;
    if (d->rows.empty()) {
        insert();
        return;
    }
    checkCanModify(*this);
    d->fire(beforeEdit);
    d->edit = d->refValues(*d->currentRef());
    d->modified.assign(d->fields.size(), false);
    d->state = DataSetState::Edit;
    d->notifyState();
    d->fire(afterEdit);
}

void DataSet::post()
{
    if (!d->editing())
        return;
    // Comes before the required-field check, so a handler can still supply missing values. If
    // either throws, the edit stays open with its buffer intact.
    d->fire(beforePost);
    for (const auto &f : d->fields)
        if (f->required && isNull(d->edit[size_t(f->index())]))
            throw Error(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel.isEmpty() ? f->name() : f->displayLabel));
    RowSlot *row = d->currentSlot();
    const bool inserting = d->state == DataSetState::Insert;
    // The former values are kept aside so that a refused update can restore them. The buffer is
    // copied, not moved, so the user's input is still there for another post().
    auto previous = std::move(row->current);
    row->current = std::make_unique<std::vector<QVariant>>(d->edit);
    if (cachedUpdates) {
        // A row inserted and edited again keeps the status Inserted, so it is sent as a single
        // insert with its latest values.
        if (inserting)
            row->status = UpdateStatus::Inserted;
        else if (row->status == UpdateStatus::Unmodified)
            row->status = UpdateStatus::Modified;
        d->addToLog(row);
    } else if (updateObject) {
        // Without a cache the row goes to the server at once.
        d->updateRow = row;
        try {
            updateObject->apply(*this, inserting ? UpdateKind::Insert : UpdateKind::Modify);
        } catch (...) {
            d->updateRow = nullptr;
            row->current = std::move(previous);
            throw;
        }
        d->updateRow = nullptr;
        // The server has accepted the row, so its values become the old values for the next
        // update; doing this earlier would lose those that oldValue() gives while the update is
        // sent.
        d->makeBase(*row);
    } else {
        d->makeBase(*row);
    }
    d->state = DataSetState::Browse;
    d->notifyState();
    d->notifyData(nullptr);
    d->fire(afterPost);
}

// Dropping an insert removes its row, and the cursor lands on the row that followed. After an
// append to three rows the cursor goes from 3 back to 2, and with no rows left it becomes -1.
void DataSet::cancel()
{
    if (!d->editing())
        return;
    d->fire(beforeCancel);
    if (d->state == DataSetState::Insert) {
        d->rows.erase(d->rows.begin() + d->current);
        d->current = std::min(d->current, int(d->rows.size()) - 1);
        d->eof = d->rows.empty();
        d->notifyLayout();
    }
    d->edit.clear();
    d->modified.clear();
    d->state = DataSetState::Browse;
    d->notifyState();
    d->notifyRecord();
    d->fire(afterCancel);
}

// A row still being inserted is merely cancelled. Any other running edit is discarded, not posted.
void DataSet::deleteRecord()
{
    checkActive(*this);
    if (d->state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (d->rows.empty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify(*this);
    d->fire(beforeDelete);
    RowSlot *row = d->currentSlot();
    // Without cached updates the server deletes first, so a failure leaves the row in the list.
    if (!cachedUpdates && updateObject) {
        d->updateRow = row;
        try {
            updateObject->apply(*this, UpdateKind::Delete);
        } catch (...) {
            d->updateRow = nullptr;
            throw;
        }
        d->updateRow = nullptr;
    }
    d->edit.clear();
    d->modified.clear();
    d->state = DataSetState::Browse;
    // Taken out of the list before the erase, so that the slot outlives it and the log's pointer
    // to it stays good.
    RowRef owned = std::move(d->rows[size_t(d->current)]);
    d->rows.erase(d->rows.begin() + d->current);
    if (cachedUpdates) {
        if (owned.slot->status == UpdateStatus::Inserted) {
            d->removeFromLog(owned.slot.get());         // never reached the server: nothing to undo
        } else {
            owned.slot->status = UpdateStatus::Deleted;
            // The index is noted so that cancelUpdates() can put the row back.
            owned.slot->deletedAt = d->current;
            d->addToLog(owned.slot.get());
            d->deleted.push_back(std::move(owned));
        }
    }
    // The cursor keeps its index and so rests on the row after the deleted one, or on the new last
    // row.
    d->current = std::min(d->current, int(d->rows.size()) - 1);
    d->eof = d->rows.empty();
    d->bof = d->rows.empty();
    d->notifyLayout();
    d->notifyState();
    d->notifyRecord();
    d->fire(afterDelete);
}

// ---- fields -----------------------------------------------------------------------------------

int DataSet::fieldCount() const { return int(d->fields.size()); }

// Throws on a bad index, as fieldByName() does on an unknown name, while findField() returns null.
Field *DataSet::field(int index) const
{
    if (index < 0 || index >= int(d->fields.size()))
        throw Error(QStringLiteral("Field index out of range: %1").arg(index));
    return d->fields[size_t(index)].get();
}

Field *DataSet::findField(const QString &name) const { return d->findField(name); }

Field *DataSet::fieldByName(const QString &name) const { return d->fieldByName(name); }

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto &f : d->fields)
        names << f->name();
    return names;
}

// Reads a cell without moving the cursor, so nothing is posted and no events fire. The row being
// edited shows its buffer, and an index out of range gives Null.
QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(d->rows.size()) || fieldIndex < 0 || fieldIndex >= int(d->fields.size()))
        return QVariant();
    if (row == d->current && d->editing())
        return d->edit[size_t(fieldIndex)];
    return d->refValue(d->rows[size_t(row)], fieldIndex);
}

// An estimate: contents that the row values hold outside the QVariant itself are not counted, nor
// are the edit buffer and the deleted rows.
qint64 DataSet::memoryBytes() const
{
    qint64 total = d->store.memoryBytes() + qint64(d->rows.capacity() * sizeof(RowRef));
    for (const RowRef &row : d->rows) {
        if (!row.slot)
            continue;
        total += qint64(sizeof(RowSlot));
        for (const auto *values : {row.slot->base.get(), row.slot->current.get()})
            if (values)
                total += qint64(values->capacity() * sizeof(QVariant));
    }
    return total;
}

// ---- cached updates ---------------------------------------------------------------------------

bool DataSet::updatesPending() const { return !d->log.empty(); }

UpdateStatus DataSet::updateStatus() const
{
    if (d->updateRow)
        return d->updateRow->status;
    const RowRef *row = d->currentRef();
    return row && row->slot ? row->slot->status : UpdateStatus::Unmodified;
}

// Sends the logged rows in the order in which they were first changed and stops at the first
// failure. A retry starts again from the first row, so the caller has to roll back what was
// already sent.
void DataSet::applyUpdates()
{
    checkActive(*this);
    if (!cachedUpdates)
        throw Error(QStringLiteral("Cached updates not enabled"));
    if (d->editing())
        post();
    // Nothing here changes the log or the statuses: a failure leaves them for a retry, and
    // commitUpdates() forgets them after the caller committed.
    const std::vector<RowSlot *> pending = d->log;
    for (RowSlot *row : pending) {
        const UpdateKind kind = row->status == UpdateStatus::Inserted ? UpdateKind::Insert
            : row->status == UpdateStatus::Deleted                    ? UpdateKind::Delete
                                                                      : UpdateKind::Modify;
        // Points updateStatus() and oldValue() at the row being sent; it is reset on both ways
        // out, or they would go on describing this row instead of the current one.
        d->updateRow = row;
        try {
            // A handler that returns true has dealt with the row itself, and the update object is
            // then skipped.
            const bool handled = onUpdateRecord && onUpdateRecord(*this, kind);
            if (!handled) {
                if (!updateObject)
                    throw Error(QStringLiteral("No update object to apply the cached updates"));
                updateObject->apply(*this, kind);
            }
        } catch (...) {
            d->updateRow = nullptr;
            throw;
        }
        d->updateRow = nullptr;
    }
}

// Sends nothing: it only makes the current values the new base, so it belongs after applyUpdates()
// and the caller's commit.
void DataSet::commitUpdates()
{
    if (d->editing())
        post();
    for (RowSlot *row : d->log) {
        row->inLog = false;
        if (row->status != UpdateStatus::Deleted)
            d->makeBase(*row);
    }
    // The log goes before the deleted rows because it points to their slots.
    d->log.clear();
    d->deleted.clear();
}

void DataSet::cancelUpdates()
{
    if (!isActive())
        return;
    cancel();
    for (RowSlot *row : d->log) {
        row->inLog = false;
        if (row->status == UpdateStatus::Modified) {
            // Without current values the row reads its base or the store again.
            row->current.reset();
            row->status = UpdateStatus::Unmodified;
        }
    }
    // Taken before rows are removed and put back, since the cursor's index may then belong to
    // another row.
    const Bookmark at = bookmark();
    std::erase_if(d->rows, [](const RowRef &row) { return row.slot && row.slot->status == UpdateStatus::Inserted; });
    // Put deleted rows back where they were, latest deletion first.
    for (auto it = d->deleted.rbegin(); it != d->deleted.rend(); ++it) {
        // A row that was edited before its deletion comes back without those edits.
        it->slot->status = UpdateStatus::Unmodified;
        it->slot->current.reset();
        // If B and then C are deleted from A B C D, both note index 1. Putting C back first gives
        // A C D, then B gives A B C D. The limit is needed because removed inserts may have left
        // fewer rows than when the index was noted.
        const int pos = std::clamp(it->slot->deletedAt, 0, int(d->rows.size()));
        d->rows.insert(d->rows.begin() + pos, std::move(*it));
    }
    d->deleted.clear();
    d->log.clear();
    // The first row is the fallback when the former current row was an insert that has just been
    // removed.
    d->current = d->rows.empty() ? -1 : 0;
    for (int i = 0; i < int(d->rows.size()); ++i)
        if (Private::idOf(d->rows[size_t(i)]) == at)
            d->current = i;
    d->bof = d->current <= 0;
    d->eof = d->rows.empty();
    d->notifyLayout();
    d->notifyRecord();
}

// ---- bound controls ---------------------------------------------------------------------------

void DataSet::disableControls() { ++d->disabled; }

// Calls nest: only the one matching the first disableControls() sends the signals, and surplus
// calls do nothing.
void DataSet::enableControls()
{
    if (d->disabled > 0 && --d->disabled == 0) {
        emit layoutChanged();
        emit stateChanged();
        emit recordChanged();
    }
}

bool DataSet::controlsDisabled() const { return d->disabled > 0; }

} // namespace db
