#pragma once
// Links bound controls to a data set: controls listen to it, never to the data set directly,
// so a window can rebind all its controls by giving the source another data set.

#include "platform/db/DataSet.h"
#include <QObject>
#include <QPointer>

namespace db {

class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    bool enabled = true;
    bool autoEdit = true;                                   // typing in a control puts the row in edit

signals:
    void dataSetChanged();                                  // another data set was assigned
    void stateChanged();
    void dataChanged(db::Field *field);                     // nullptr: whole row
    void recordChanged();
    void layoutChanged();

private:
    QPointer<DataSet> m_dataSet;
    QMetaObject::Connection m_c[4];
};

} // namespace db
