/*
 * Turns clicks and keys on buttons, check boxes, radio groups and combo boxes into the event
 * handlers of the window, and ties the data-bound ones to a field. There a user's choice first
 * needs leave to edit; if it is refused, the control keeps or gets back the field's value. An
 * accepted choice is marked as a change and handed over with m_link.updateRecord(). In the other
 * direction showField() brings the field's value into the control, and the flags m_showing and
 * m_setting keep such changes from being taken for the user's.
 */
#include "platform/widgets/Choices.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace widgets {

Button::Button(const QString &caption, QWidget *parent) : EventControl<QPushButton>(parent)
{
    setText(caption);
    connect(this, &QAbstractButton::clicked, this, [this] { fire(onClick, this); });
}

SpeedButton::SpeedButton(const QString &caption, QWidget *parent) : EventControl<QToolButton>(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);                            // a speed button never takes the focus
    connect(this, &QAbstractButton::clicked, this, [this] { fire(onClick, this); });
}

// Listens to clicked, not toggled, so setChecked() from code fires neither handler. A click fires
// onChange before onClick.
CheckBox::CheckBox(const QString &caption, QWidget *parent) : EventControl<QCheckBox>(parent)
{
    setText(caption);
    connect(this, &QAbstractButton::clicked, this, [this] {
        fire(onChange, this);
        fire(onClick, this);
    });
}

// --- DBCheckBox ----------------------------------------------------------------------------

DBCheckBoxBase::DBCheckBoxBase(const QString &caption, QWidget *parent) : DataControl<QCheckBox>(parent)
{
    setText(caption);
    connect(this, &QAbstractButton::clicked, this, [this] { fire(onClick, this); });
}

// Qt calls this on a click before it emits clicked. Leaving without the base call keeps the check
// mark as it was, which is how a refused edit shows; onClick runs after this step.
void DBCheckBoxBase::nextCheckState()
{
    if (!beginUserEdit()) {
        QApplication::beep();
        return;
    }
    QCheckBox::nextCheckState();
    userChanged();
    // a click is a finished choice: the field takes it at once
    ui::guarded([this] { m_link.updateRecord(); });
}

// No field or a null shows as unchecked. A field that is not Boolean is checked only if its text
// equals valueChecked, upper and lower case alike; any other text counts as unchecked.
void DBCheckBoxBase::showField()
{
    db::Field *f = field();
    bool checked = false;
    if (f && !f->isNull()) {
        if (f->kind() == db::FieldKind::Boolean)
            checked = f->value().toBool();
        else
            checked = f->asString().compare(valueChecked, Qt::CaseInsensitive) == 0;
    }
    setChecked(checked);
}

void DBCheckBoxBase::writeField()
{
    db::Field *f = field();
    if (!f)
        return;
    if (f->kind() == db::FieldKind::Boolean)
        f->setValue(isChecked());
    else
        f->setAsString(isChecked() ? valueChecked : valueUnchecked);
}

// --- radio groups --------------------------------------------------------------------------

RadioGroupBase::RadioGroupBase(const QString &caption, QWidget *parent)
    : EventControl<QGroupBox>(caption, parent), m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_setting)
            userChose(id);
    });
}

void RadioGroupBase::setItems(const QStringList &items)
{
    // buttons() returns a list of its own, so buttons can leave the group during the loop.
    for (QAbstractButton *b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        // The id is the item's index; itemIndex(), setItemIndex() and userChose() rely on this.
        m_group->addButton(b, i);
        layout()->addWidget(b);
    }
    // The read-only state sits on the single buttons, so the new ones must be given it again.
    setControlReadOnly(m_readOnly);
}

int RadioGroupBase::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroupBase::setItemIndex(int index)
{
    m_setting = true;
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be unchecked. For an index without a
        // button, such as -1, exclusivity is lifted while they are all cleared.
        m_group->setExclusive(false);
        for (QAbstractButton *other : m_group->buttons())
            other->setChecked(false);
        m_group->setExclusive(true);
    }
    m_setting = false;
}

void RadioGroupBase::setItemEnabled(int index, bool enabled)
{
    if (QAbstractButton *b = m_group->button(index))
        b->setEnabled(enabled);
}

bool RadioGroupBase::itemEnabled(int index) const
{
    const QAbstractButton *b = m_group->button(index);
    // Asks for the item's own state: an enabled item stays enabled in this sense while the whole
    // group is disabled.
    return b && b->isEnabledTo(this);
}

// Mouse events pass the buttons by, yet these keep their normal look instead of being greyed. The
// keyboard still reaches them; in a data-bound group acceptUserChoice() refuses such a choice.
void RadioGroupBase::setControlReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (QAbstractButton *b : m_group->buttons())
        b->setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
}

// --- DBRadioGroup --------------------------------------------------------------------------

DBRadioGroupBase::DBRadioGroupBase(const QString &caption, QWidget *parent) : RadioGroupBase(caption, parent)
{
    m_link.onDataChange = [this] { showField(); };
    // Stores the choice: with values "A" and "B" index 1 writes "B", without values it writes the
    // item's caption. No checked item clears the field.
    m_link.onUpdateData = [this] {
        db::Field *f = field();
        const int i = itemIndex();
        if (!f)
            return;
        if (i < 0)
            f->clear();
        else
            f->setAsString(i < values.size() ? values.at(i) : m_items.value(i));
    };
}

// ok stays false unless edit() returns true, so an edit that fails counts as a refusal.
bool DBRadioGroupBase::acceptUserChoice()
{
    if (m_readOnly || !m_link.canModify())
        return false;
    bool ok = false;
    ui::guarded([&] { ok = m_link.edit(); });
    return ok;
}

void DBRadioGroupBase::userChose(int index)
{
    if (!acceptUserChoice()) {
        showField();                                        // undo the click
        QApplication::beep();
        return;
    }
    Q_UNUSED(index);
    // Must be read before updateRecord(), which overwrites the field through onUpdateData. The
    // handlers come last and so find the new value in place.
    m_valueBeforeChoice = field() ? field()->value() : QVariant();
    m_link.setModified();
    ui::guarded([this] { m_link.updateRecord(); });
    fire(onChange, this);
    fire(onClick, this);
}

void DBRadioGroupBase::showField()
{
    db::Field *f = field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString v = f->asString();
        // Without values the captions serve as keys. The match is exact: with "A" and "B" the text
        // "B" gives 1, while "b" gives -1 and leaves nothing checked.
        const QStringList &keys = values.isEmpty() ? m_items : values;
        index = int(keys.indexOf(v));
    }
    setItemIndex(index);
}

// --- combo boxes ---------------------------------------------------------------------------

ComboBox::ComboBox(QWidget *parent) : LockableCombo<EventControl<QComboBox>>(parent)
{
    // activated comes from the user's choice only, also when the same item is chosen again;
    // setCurrentIndex() does not fire the handlers.
    connect(this, &QComboBox::activated, this, [this] {
        fire(onChange, this);
        fire(onClick, this);
    });
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    if (locked && isModifyingKey(event))
        return;
    LockableCombo<EventControl<QComboBox>>::keyPressEvent(event);
}

DBComboBox::DBComboBox(QWidget *parent) : LockableCombo<DataControl<QComboBox>>(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Typing only marks the change, whereas picking an item from the list, below, hands it to the
    // field at once.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!m_showing)
            userChanged();
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (m_showing)
            return;
        if (!beginUserEdit()) {
            showField();
            return;
        }
        userChanged();
        ui::guarded([this] { m_link.updateRecord(); });
    });
}

// dispatchKey() comes first, and a key it takes goes no further. Of the rest, a key reaches the
// combo box only if acceptChangingKey() agrees, told whether it would change the text.
void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    if (dispatchKey(this, event))
        return;
    if (acceptChangingKey(isModifyingKey(event)))
        QComboBox::keyPressEvent(event);
}

void DBComboBox::showField()
{
    m_showing = true;
    db::Field *f = field();
    setEditText(f ? f->asString() : QString());
    m_showing = false;
}

void DBComboBox::writeField()
{
    if (db::Field *f = field())
        f->setAsString(currentText());
}

void DBComboBox::applyReadOnly()
{
    // Both are needed: the line edit is a widget of its own and would take text even with the
    // combo box locked.
    locked = effectiveReadOnly();
    lineEdit()->setReadOnly(locked);
}

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : LockableCombo<DataControl<QComboBox>>(parent), m_listWatch(new SourceWatch(this, [this] { fillList(); }))
{
    connect(this, &QComboBox::activated, this, [this] {
        if (m_showing)
            return;
        if (!beginUserEdit()) {
            showField();
            QApplication::beep();
            return;
        }
        userChanged();
        ui::guarded([this] { m_link.updateRecord(); });
    });
}

void DBLookupComboBox::setListSource(db::DataSource *source)
{
    // Drops the connections from the old source to this box, which would otherwise go on refilling
    // the list.
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (source) {
        connect(source, &db::DataSource::layoutChanged, this, [this] { fillList(); });
        connect(source, &db::DataSource::dataSetChanged, this, [this] { fillList(); });
        connect(source, &db::DataSource::dataChanged, this, [this] { fillList(); });
    }
    m_listWatch->watch(source);
    fillList();
}

void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    fillList();
}

void DBLookupComboBox::setListField(const QString &name)
{
    m_listField = name;
    fillList();
}

QVariant DBLookupComboBox::keyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

// Rebuilds the list, one item per row, with the shown text as caption and the key as item data;
// without a list field the key itself is shown. Qt makes the first item added current, so
// showField() has to run at the end to select the field's item again. With no source, an inactive
// data set or an unknown field the list stays empty.
void DBLookupComboBox::fillList()
{
    m_showing = true;
    clear();
    db::DataSet *list = m_listSource ? m_listSource->dataSet() : nullptr;
    if (list && list->isActive() && !m_keyField.isEmpty()) {
        db::Field *key = list->findField(m_keyField);
        db::Field *shown = list->findField(m_listField.isEmpty() ? m_keyField : m_listField);
        if (key && shown) {
            for (int row = 0; row < list->recordCount(); ++row) {
                const QVariant k = list->valueAt(row, key->index());
                const QVariant s = list->valueAt(row, shown->index());
                addItem(db::isNull(s) ? QString() : s.toString(), k);
            }
        }
    }
    m_showing = false;
    showField();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    if (dispatchKey(this, event))
        return;
    if (locked && isModifyingKey(event))
        return;
    // In a closed combo box these keys move the selection, so they need leave to edit just as
    // typing does.
    const bool moves = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
                       || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown
                       || isModifyingKey(event);
    if (acceptChangingKey(moves))
        QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::showField()
{
    m_showing = true;
    db::Field *f = field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString key = f->asString();
        for (int i = 0; i < count(); ++i) {
            const QVariant k = itemData(i);
            // Keys are compared as text, so a number 5 matches a field reading "5". Null keys are
            // left out, since their empty text would match an empty field. Of equal keys the first
            // wins; with no match nothing is selected.
            if (!db::isNull(k) && k.toString() == key) {
                index = i;
                break;
            }
        }
    }
    setCurrentIndex(index);
    m_showing = false;
}

// The key goes in as the list holds it, not as text; no selection or a null key clears the field.
void DBLookupComboBox::writeField()
{
    db::Field *f = field();
    if (!f)
        return;
    const QVariant key = keyValue();
    if (db::isNull(key))
        f->clear();
    else
        f->setValue(key);
}

void DBLookupComboBox::applyReadOnly()
{
    locked = effectiveReadOnly();
}

} // namespace widgets
