#pragma once
// The part every data-aware control shares: its field link, the read-only rule and the hand-over
// of a typed value when the user leaves the control.

#include "platform/ui/Guard.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/FieldLink.h"

#include <QApplication>
#include <QKeySequence>
#include <QTimer>

namespace widgets {

// Keys that change the text of an edit (so the row must go to edit first).
bool isModifyingKey(QKeyEvent *event);

template <class Base>
class DataControl : public EventControl<Base>
{
public:
    template <typename... Args>
    explicit DataControl(Args &&...args) : EventControl<Base>(std::forward<Args>(args)...)
    {
        m_link.onDataChange = [this] { showField(); };
        m_link.onUpdateData = [this] { writeField(); };
        m_link.onStateChange = [this] { applyReadOnly(); };
    }

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    db::DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    db::Field *field() const { return m_link.field(); }
    FieldLink &link() { return m_link; }

    bool isDataAware() const override { return true; }
    bool controlReadOnly() const override { return m_readOnly; }
    void setControlReadOnly(bool readOnly) override
    {
        m_readOnly = readOnly;
        applyReadOnly();
    }
    bool effectiveReadOnly() const { return m_readOnly || !m_link.canModify(); }
    void commitEdit() override { m_link.updateRecord(); }

protected:
    virtual void showField() = 0;
    virtual void writeField() = 0;
    virtual void applyReadOnly() = 0;

    // Called before a change by the user; false refuses the change.
    bool beginUserEdit()
    {
        if (effectiveReadOnly())
            return false;
        bool ok = false;
        ui::guarded([&] { ok = m_link.edit(); });
        return ok;
    }
    // A key that would change the value first puts the row in edit; false, after a beep, when
    // the row cannot change and the key is to be dropped.
    bool acceptChangingKey(bool changes)
    {
        if (!changes || beginUserEdit())
            return true;
        QApplication::beep();
        return false;
    }
    void userChanged()
    {
        m_link.setModified();
        this->fire(this->onChange, this);
    }
    void exitControl() override
    {
        bool ok = ui::guarded([this] { m_link.updateRecord(); });
        if (!ok) {
            // the field refused the text: back into the control to fix it
            QTimer::singleShot(0, this, [this] { this->setFocus(Qt::OtherFocusReason); });
            return;
        }
        this->fire(this->onExit, this);
    }

    FieldLink m_link;
    bool m_readOnly = false;
};

} // namespace widgets
