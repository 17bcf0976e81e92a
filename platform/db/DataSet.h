#pragma once
// A set of rows with a current row, states, events and cached updates. Query is the only kind
// the system uses; the base holds what bound controls, grids and reports need.

#include "platform/db/DataSetTypes.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class UpdateSQL;
struct DataSetPrivate;

class DataSet : public QObject
{
    Q_OBJECT
public:
    using Event = std::function<void(DataSet &)>;

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Events. A before-event may throw SilentAbort (or any error) to cancel the operation;
    // the data set is then left as it was before the call.
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;                                      // after a new row got its defaults
    // Called with each pending row while applyUpdates() runs; may replace the update object's
    // statement for that row (return true when it handled the row itself).
    std::function<bool(DataSet &, UpdateKind)> onUpdateRecord;

    void open();
    void close();
    bool isActive() const;
    DataSetState state() const;
    bool isEditing() const;                                 // in edit or insert state

    // Navigation. Scrolling off a row in edit or insert state posts it first.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;                                // rows held (all are fetched on open)
    int recNo() const;                                      // 1-based; 0 when empty
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);
    bool locate(const QString &fieldName, const QVariant &value, bool caseInsensitive = false);

    // Editing.
    void append();                                          // new row at the end, Insert state
    void insert();                                          // new row before the current one
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool autoEdit = true;                                   // typing into a bound control enters Edit
    bool readOnly = false;                                  // edits refused with db::Error
    QString readOnlyMessage;                                // text of that refusal, when set

    // Fields.
    int fieldCount() const;
    Field *field(int index) const;
    Field *fieldByName(const QString &name) const;          // case-insensitive; throws db::Error when missing
    Field *findField(const QString &name) const;            // nullptr when missing
    QStringList fieldNames() const;

    // Cached updates: posts and deletes go to an update log of before/after rows; applyUpdates()
    // writes the log through the update object (or onUpdateRecord) on the database. A failed
    // apply leaves log and statuses as they were, so a retry applies again.
    bool cachedUpdates = false;
    UpdateSQL *updateObject = nullptr;
    bool updatesPending() const;
    UpdateStatus updateStatus() const;                      // of the current row
    void applyUpdates();
    void commitUpdates();                                   // forget the log after a successful apply
    void cancelUpdates();                                   // revert every cached change

    // Bound controls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    // Value of a field in any row without moving (for grids and reports); row is 0-based.
    QVariant valueAt(int row, int fieldIndex) const;
    // Bytes the rows hold (fetched columns, row bookkeeping, edited values), for the benchmarks.
    qint64 memoryBytes() const;

signals:
    void stateChanged();
    void dataChanged(db::Field *field);                     // nullptr: the whole row changed
    void recordChanged();                                   // the current row moved
    void layoutChanged();                                   // opened, closed, rows inserted/removed

protected:
    using Private = DataSetPrivate;
    std::unique_ptr<Private> d;
    friend struct DataSetPrivate;
    virtual void doOpen() = 0;                              // fill columns and rows
    virtual void doClose() {}

private:
    void beginInsert(bool atEnd);
};

} // namespace db
