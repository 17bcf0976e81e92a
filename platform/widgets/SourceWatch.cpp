/*
 * Funnels two kinds of loss into the single m_gone callback. watch drops the links to the former
 * source and ties itself to the new one; watchDataSet then follows whichever data set that source
 * shows, again on each dataSetChanged.
 */
#include "platform/widgets/SourceWatch.h"

namespace widgets {

SourceWatch::SourceWatch(QObject *parent, std::function<void()> gone) : QObject(parent), m_gone(std::move(gone)) {}

void SourceWatch::watch(db::DataSource *source)
{
    disconnect(m_sourceGone);
    disconnect(m_dataSetChanged);
    m_source = source;
    if (source) {
        m_sourceGone = connect(source, &QObject::destroyed, this, [this] {
            // The data set may be destroyed along with its source, and m_gone must not run a
            // second time for it.
            disconnect(m_dataSetGone);
            m_gone();
        });
        m_dataSetChanged = connect(source, &db::DataSource::dataSetChanged, this, &SourceWatch::watchDataSet);
    }
    watchDataSet();
}

void SourceWatch::watchDataSet()
{
    disconnect(m_dataSetGone);
    // The QPointer turns null once the source is destroyed, so a late call leaves nothing
    // connected.
    if (db::DataSet *ds = m_source ? m_source->dataSet() : nullptr)
        m_dataSetGone = connect(ds, &QObject::destroyed, this, [this] { m_gone(); });
}

} // namespace widgets
