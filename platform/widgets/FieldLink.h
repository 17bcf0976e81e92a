#pragma once
// Binds one control to one field of a data source: tells the control when to show the field
// again, puts the row in edit when the user starts typing, and hands the control's value to the
// field when the user leaves it.

#include "platform/db/DataSource.h"
#include "platform/widgets/SourceWatch.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace widgets {

class FieldLink : public QObject
{
    Q_OBJECT
public:
    explicit FieldLink(QObject *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    void setFieldName(const QString &name);
    const QString &fieldName() const { return m_fieldName; }

    db::DataSet *dataSet() const;
    db::Field *field() const;                               // nullptr when closed or missing
    bool isEditing() const;                                 // the row is in edit or insert
    bool canModify() const;                                 // the field may take a value now or after edit
    // Puts the row in edit when it is browsed and automatic edit is on; true when the row can
    // take a value afterwards. Throws what the data set throws (a before-edit rule, read-only).
    bool edit();

    bool modified() const { return m_modified; }
    void setModified() { m_modified = true; }
    void reset();                                           // drop the typed value, show the field again
    // Writes a typed value to the field (onUpdateData); throws what the field throws.
    void updateRecord();

    std::function<void()> onDataChange;                     // show the field's value
    std::function<void()> onUpdateData;                     // write the control's value to the field
    std::function<void()> onStateChange;                    // editable look may have changed

private:
    void bind();
    void dataChanged(db::Field *field);
    void refresh();
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    bool m_writing = false;
    QList<QMetaObject::Connection> m_connections;
    SourceWatch *m_watch;
};

} // namespace widgets
