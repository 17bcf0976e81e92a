/*
 * Keeps one control in step with one field of a data source, in both directions. Signals of the
 * source reach the control through the connections made in bind(): they drop the typed value where
 * it has gone stale and end in refresh(), which calls onDataChange. Typed input goes the other
 * way: edit() opens the row, setModified() marks the value as pending, and updateRecord() has
 * onUpdateData write it.
 */
#include "platform/widgets/FieldLink.h"

namespace widgets {

FieldLink::FieldLink(QObject *parent)
    : QObject(parent), m_watch(new SourceWatch(this, [this] {
          reset();
          if (onStateChange)
              onStateChange();
      }))
{
}

void FieldLink::setDataSource(db::DataSource *source)
{
    if (m_source == source)
        return;
    m_source = source;
    bind();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    m_modified = false;
    refresh();
    if (onStateChange)
        onStateChange();
}

void FieldLink::bind()
{
    // The old source may outlive this link, so its connections go first; otherwise its signals
    // would still reset a control that now shows another source.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_modified = false;
    if (m_source) {
        m_connections << connect(m_source, &db::DataSource::dataChanged, this, &FieldLink::dataChanged)
                      << connect(m_source, &db::DataSource::recordChanged, this, [this] { reset(); })
                      << connect(m_source, &db::DataSource::layoutChanged, this, [this] {
                             reset();
                             if (onStateChange)
                                 onStateChange();
                         })
                      << connect(m_source, &db::DataSource::dataSetChanged, this, [this] {
                             reset();
                             if (onStateChange)
                                 onStateChange();
                         })
                      << connect(m_source, &db::DataSource::stateChanged, this, [this] {
                             // a cancel or a post brings the row back to browse: what was typed is gone
                             if (!isEditing())
                                 reset();
                             if (onStateChange)
                                 onStateChange();
                         });
    }
    m_watch->watch(m_source);
    refresh();
    if (onStateChange)
        onStateChange();
}

db::DataSet *FieldLink::dataSet() const
{
    return m_source && m_source->enabled ? m_source->dataSet() : nullptr;
}

db::Field *FieldLink::field() const
{
    db::DataSet *ds = dataSet();
    if (!ds || !ds->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return ds->findField(m_fieldName);
}

bool FieldLink::isEditing() const
{
    db::DataSet *ds = dataSet();
    return ds && (ds->state() == db::DataSetState::Edit || ds->state() == db::DataSetState::Insert);
}

bool FieldLink::canModify() const
{
    db::Field *f = field();
    // Neither the row's state nor autoEdit counts here, so a browsed row can answer true and still
    // be refused by edit().
    return f && !f->readOnly && !f->dataSet()->readOnly;
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    if (isEditing())
        return true;
    db::DataSet *ds = dataSet();
    if (!m_source->autoEdit || !ds->autoEdit)
        return false;
    ds->edit();
    // Asks the state again instead of assuming that edit() put the row in edit.
    return isEditing();
}

void FieldLink::reset()
{
    m_modified = false;
    refresh();
}

void FieldLink::updateRecord()
{
    if (!m_modified || !onUpdateData)
        return;
    m_writing = true;
    // Clears the flag even when onUpdateData throws; m_modified then stays true, so the typed
    // value is still pending and a later call tries again.
    struct Done { bool &flag; ~Done() { flag = false; } } done{m_writing};
    onUpdateData();
    m_modified = false;
    // Done runs only after refresh(), so the flag is dropped by hand to let changes made during
    // onDataChange through.
    m_writing = false;
    refresh();                                              // show the value as the field keeps it
}

void FieldLink::dataChanged(db::Field *changed)
{
    // The write from updateRecord() comes back as this signal and must not count as a foreign
    // change.
    if (m_writing)
        return;
    if (changed && changed != field())
        return;
    // another control or a rule set the field: what this control holds is stale
    m_modified = false;
    refresh();
}

void FieldLink::refresh()
{
    db::DataSet *ds = dataSet();
    // The typed value is already forgotten when reset() gets here; the display waits for a later
    // refresh.
    if (ds && ds->controlsDisabled())
        return;
    if (onDataChange)
        onDataChange();
}

} // namespace widgets
