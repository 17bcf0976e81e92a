#pragma once
// Tells a bound control when its data source, or the data set the source shows, is destroyed:
// neither says so itself, and a control must not go on showing rows that no longer exist.

#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace widgets {

class SourceWatch : public QObject
{
public:
    SourceWatch(QObject *parent, std::function<void()> gone);
    void watch(db::DataSource *source);

private:
    void watchDataSet();
    std::function<void()> m_gone;
    QPointer<db::DataSource> m_source;
    QMetaObject::Connection m_sourceGone, m_dataSetChanged, m_dataSetGone;
};

} // namespace widgets
