#pragma once
// Single- and multi-line edits, plain and data-aware, and the date and number editors.

#include "platform/widgets/DataControl.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace widgets {

// The size of a line edit that holds `chars` characters (of digits only, or of words), its text
// no wider than `widest` pixels: an edit is as wide as its field's declared length, whatever
// value it holds.
QSize lineEditSize(const QLineEdit *edit, int chars, bool digits, int widest);
constexpr int longestLine = 360;                            // in pixels: a longer text scrolls (a 50-digit code fits)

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
    // As wide as the field's declared length (a long field up to a long line), never following
    // the value typed, so the fields beside it stay where they are.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A code that is read as a whole keeps its whole length however small the screen.
    void setShowsWhole(bool whole) { m_showsWhole = whole; updateGeometry(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showField() override;
    void writeField() override;
    void applyReadOnly() override;
    virtual QString fieldText(db::Field *field) const;
    virtual void setFieldText(db::Field *field, const QString &text);
    int declaredChars() const;                              // 0: no field, or a field of no length
    QSize declaredSize(QSize unbound) const;
    bool m_showing = false;
    int m_declaredChars = 0;
    bool m_showsWhole = false;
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

// The extended pack's unbound date edit: the same editor on no field, with the time of day
// after the date when it is to hold one ("dd/mm/aaaa hh:mm").
class ExDateEdit : public EventControl<QLineEdit>
{
public:
    explicit ExDateEdit(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::ExDateEdit; }
    QSize sizeHint() const override;                        // as wide as its date (and time)
    QSize minimumSizeHint() const override;
    QDate date() const;
    void setDate(const QDate &date);
    void setTimeShown(bool shown);
    QDateTime dateTime() const;                             // invalid when empty or not a date
    void setDateTime(const QDateTime &value);
    bool controlReadOnly() const override { return isReadOnly(); }
    void setControlReadOnly(bool readOnly) override { setReadOnly(readOnly); }

private:
    bool m_withTime = false;
};

// Number editor over a numeric field: accepts digits, the decimal comma, thousands dots and a
// sign; shows the value with the field's scale in the ERP's notation ("1.234,56").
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
