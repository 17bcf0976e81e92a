#pragma once
// Check boxes, radio groups, combo boxes and the look-up combo box, plain and data-aware, and
// the buttons.

#include "platform/widgets/DataControl.h"
#include "platform/widgets/SourceWatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

namespace widgets {

class Button : public EventControl<QPushButton>
{
public:
    explicit Button(const QString &caption = {}, QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::Button; }
};

class SpeedButton : public EventControl<QToolButton>
{
public:
    explicit SpeedButton(const QString &caption = {}, QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::SpeedButton; }
};

class CheckBox : public EventControl<QCheckBox>
{
public:
    explicit CheckBox(const QString &caption = {}, QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::CheckBox; }
};

// Checked when the field holds valueChecked (compared as text; a Boolean field as true/false).
class DBCheckBoxBase : public DataControl<QCheckBox>
{
public:
    explicit DBCheckBoxBase(const QString &caption = {}, QWidget *parent = nullptr);
    QString valueChecked = QStringLiteral("True");
    QString valueUnchecked = QStringLiteral("False");

protected:
    void nextCheckState() override;
    void showField() override;
    void writeField() override;
    void applyReadOnly() override {}
};

class DBCheckBox : public DBCheckBoxBase
{
public:
    using DBCheckBoxBase::DBCheckBoxBase;
    ControlKind kind() const override { return ControlKind::DBCheckBox; }
};

class ExDBCheckBox : public DBCheckBoxBase
{
public:
    using DBCheckBoxBase::DBCheckBoxBase;
    ControlKind kind() const override { return ControlKind::ExDBCheckBox; }
};

// A framed group of radio buttons, one per item; itemIndex -1 when none is chosen.
class RadioGroupBase : public EventControl<QGroupBox>
{
public:
    explicit RadioGroupBase(const QString &caption = {}, QWidget *parent = nullptr);
    void setItems(const QStringList &items);
    QStringList items() const { return m_items; }
    int itemIndex() const;
    void setItemIndex(int index);
    // One item greyed out or offered again; an index out of range does nothing.
    void setItemEnabled(int index, bool enabled);
    bool itemEnabled(int index) const;
    bool controlReadOnly() const override { return m_readOnly; }
    void setControlReadOnly(bool readOnly) override;

protected:
    virtual bool acceptUserChoice() { return !m_readOnly; }
    virtual void userChose(int) { fire(onChange, this); fire(onClick, this); }
    QStringList m_items;
    QButtonGroup *m_group;
    bool m_readOnly = false;
    bool m_setting = false;
};

class RadioGroup : public RadioGroupBase
{
public:
    using RadioGroupBase::RadioGroupBase;
    ControlKind kind() const override { return ControlKind::RadioGroup; }
    int ownChildCount() const override { return int(m_items.size()); }   // its buttons are child windows
};

class ExRadioGroup : public RadioGroupBase
{
public:
    using RadioGroupBase::RadioGroupBase;
    ControlKind kind() const override { return ControlKind::ExRadioGroup; }
};

// The field holds values[i] for item i (the item's caption when values is empty).
class DBRadioGroupBase : public RadioGroupBase
{
public:
    explicit DBRadioGroupBase(const QString &caption = {}, QWidget *parent = nullptr);
    QStringList values;
    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    db::Field *field() const { return m_link.field(); }
    bool isDataAware() const override { return true; }
    void commitEdit() override { m_link.updateRecord(); }
    // The field's value before the user's last choice was written, for a handler that refuses it.
    const QVariant &valueBeforeChoice() const { return m_valueBeforeChoice; }

protected:
    bool acceptUserChoice() override;
    void userChose(int index) override;
    void showField();
    FieldLink m_link;
    QVariant m_valueBeforeChoice;
};

class DBRadioGroup : public DBRadioGroupBase
{
public:
    using DBRadioGroupBase::DBRadioGroupBase;
    ControlKind kind() const override { return ControlKind::DBRadioGroup; }
    int ownChildCount() const override { return int(m_items.size()); }
};

class ExDBRadioGroup : public DBRadioGroupBase
{
public:
    using DBRadioGroupBase::DBRadioGroupBase;
    ControlKind kind() const override { return ControlKind::ExDBRadioGroup; }
};

// Combo boxes keep their read-only state themselves: Qt's has none.
template <class Base>
class LockableCombo : public Base
{
public:
    using Base::Base;
    bool locked = false;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!locked)
            Base::mousePressEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        if (!locked)
            Base::wheelEvent(event);
    }
};

class ComboBox : public LockableCombo<EventControl<QComboBox>>
{
public:
    explicit ComboBox(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::ComboBox; }
    bool controlReadOnly() const override { return locked; }
    void setControlReadOnly(bool readOnly) override { locked = readOnly; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// An editable combo box whose text is the field's text.
class DBComboBox : public LockableCombo<DataControl<QComboBox>>
{
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::DBComboBox; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showField() override;
    void writeField() override;
    void applyReadOnly() override;
    bool m_showing = false;
};

// Stores the key field of the chosen row of the list source in the field and shows the row's
// list field.
class DBLookupComboBox : public LockableCombo<DataControl<QComboBox>>
{
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::DBLookupComboBox; }
    void setListSource(db::DataSource *source);
    void setKeyField(const QString &name);
    void setListField(const QString &name);
    QVariant keyValue() const;                              // key of the shown row, null when none

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showField() override;
    void writeField() override;
    void applyReadOnly() override;
    void fillList();
    QPointer<db::DataSource> m_listSource;
    SourceWatch *m_listWatch;
    QString m_keyField;
    QString m_listField;
    bool m_showing = false;
};

} // namespace widgets
