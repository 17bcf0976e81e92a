#pragma once
// Single- and multi-line edits, plain and data-aware, and the date and number editors.

#include "platform/widgets/DataControl.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace widgets {

class Edit : public EventControl<QLineEdit>
{
public:
    explicit Edit(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::Edit; }
    bool controlReadOnly() const override { return isReadOnly(); }
    void setControlReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

// A line edit over a field of any kind: shows the field as text and writes the text back
// through the field's own parsing.
class DBLineEditBase : public DataControl<QLineEdit>
{
public:
    explicit DBLineEditBase(QWidget *parent = nullptr);
    // Never narrower than the value it shows (up to a long line's width), so a layout short of
    // room squeezes blank space before it cuts a city's or a code's text.
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showField() override;
    void writeField() override;
    void applyReadOnly() override;
    virtual QString fieldText(db::Field *field) const;
    virtual void setFieldText(db::Field *field, const QString &text);
    bool m_showing = false;
};

class DBEdit : public DBLineEditBase
{
public:
    using DBLineEditBase::DBLineEditBase;
    ControlKind kind() const override { return ControlKind::DBEdit; }
};

// Date editors: "dd/mm/yyyy" typed over a mask; an empty mask is Null.
class DateEditBase : public DBLineEditBase
{
public:
    explicit DateEditBase(QWidget *parent = nullptr);
    QDate date() const;                                     // invalid when empty or not a date
    void setDate(const QDate &date);

protected:
    QString fieldText(db::Field *field) const override;
    void setFieldText(db::Field *field, const QString &text) override;
};

class DBDateEdit : public DateEditBase                     // the classic data-aware date edit
{
public:
    using DateEditBase::DateEditBase;
    ControlKind kind() const override { return ControlKind::DBDateEdit; }
};

class ExDBDateEdit : public DateEditBase
{
public:
    using DateEditBase::DateEditBase;
    ControlKind kind() const override { return ControlKind::ExDBDateEdit; }
};

// The extended pack's unbound date edit: the same editor on no field.
class ExDateEdit : public EventControl<QLineEdit>
{
public:
    explicit ExDateEdit(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::ExDateEdit; }
    QDate date() const;
    void setDate(const QDate &date);
    bool controlReadOnly() const override { return isReadOnly(); }
    void setControlReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

// Number editor over a numeric field: accepts digits, one decimal separator ("," or ".") and a
// sign; shows the value with the field's scale in the workstation's notation.
class ExDBCalcEdit : public DBLineEditBase
{
public:
    explicit ExDBCalcEdit(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::ExDBCalcEdit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QString fieldText(db::Field *field) const override;
    void setFieldText(db::Field *field, const QString &text) override;
};

// Parses a number as typed ("1234,56", "1234.56", "-3") into plain text with a point; false
// when it is none. An empty text gives an empty plain text.
bool parseTypedNumber(const QString &text, QString *plain);

class Memo : public EventControl<QPlainTextEdit>
{
public:
    explicit Memo(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::Memo; }
    bool controlReadOnly() const override { return isReadOnly(); }
    void setControlReadOnly(bool readOnly) override { setReadOnly(readOnly); }
};

class DBMemoBase : public DataControl<QPlainTextEdit>
{
public:
    explicit DBMemoBase(QWidget *parent = nullptr);
    // The most characters the user may type or paste (a paste is cut to the room left); 0 sets
    // no limit. Text the program puts in is not cut.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void showField() override;
    void writeField() override;
    void applyReadOnly() override;
    int roomLeft() const;
    bool m_showing = false;
    int m_maxLength = 0;
};

class DBMemo : public DBMemoBase
{
public:
    using DBMemoBase::DBMemoBase;
    ControlKind kind() const override { return ControlKind::DBMemo; }
};

class ExDBMemo : public DBMemoBase
{
public:
    using DBMemoBase::DBMemoBase;
    ControlKind kind() const override { return ControlKind::ExDBMemo; }
};

} // namespace widgets
