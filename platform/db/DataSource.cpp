/*
 * Passes the signals of the assigned data set on to whatever listens to the source, and moves its
 * connections over when another data set is given.
 */
#include "platform/db/DataSource.h"

namespace db {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    // Without this the previous data set, if still alive, would go on reaching the controls.
    for (QMetaObject::Connection &c : m_c)
        QObject::disconnect(c);
    m_dataSet = dataSet;
    if (dataSet) {
        // A disabled source keeps its data set but tells its controls nothing.
        m_c[0] = connect(dataSet, &DataSet::stateChanged, this, [this] { if (enabled) emit stateChanged(); });
        m_c[1] = connect(dataSet, &DataSet::dataChanged, this, [this](Field *f) { if (enabled) emit dataChanged(f); });
        m_c[2] = connect(dataSet, &DataSet::recordChanged, this, [this] { if (enabled) emit recordChanged(); });
        m_c[3] = connect(dataSet, &DataSet::layoutChanged, this, [this] { if (enabled) emit layoutChanged(); });
    }
    emit dataSetChanged();
}

} // namespace db
