/*
 * Shows fields as text in line edits and memos, writes edited text back, and sizes the line edits
 * by declared length instead of content. In the data-aware controls showField fills the text under
 * m_showing, so that filling is not reported through userChanged; writeField puts the link into
 * edit and then stores the text. The bound line editors share one base, and the date and number
 * editors replace its two conversions, fieldText and setFieldText, adding a mask or a key filter.
 * The unbound controls fire onChange instead.
 */
#include "platform/widgets/Edits.h"
#include "platform/widgets/DateTyping.h"
#include "platform/widgets/DisplayFormat.h"

#include <QLocale>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

namespace widgets {

Edit::Edit(QWidget *parent) : EventControl<QLineEdit>(parent)
{
    // textEdited comes only from the user's editing, so a setText from the program doesn't fire
    // onChange.
    connect(this, &QLineEdit::textEdited, this, [this] { fire(onChange, this); });
}

// --- widths --------------------------------------------------------------------------------

QSize lineEditSize(const QLineEdit *edit, int chars, bool digits, int widest)
{
    // a name in capitals is wider than the average text; a number or a date is all digits
    const QFontMetrics metrics = edit->fontMetrics();
    const int charWidth = metrics.horizontalAdvance(digits ? QLatin1Char('0') : QLatin1Char('N'));
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    constexpr int innerMargin = 2;                          // the line edit's own margin on each side
    const int textWidth = std::min(chars * charWidth, widest);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    // The qualified call skips the virtual sizeHint: the overrides in the classes below come back
    // to this function and would recurse without end.
    const int height = edit->QLineEdit::sizeHint().height();
    const QSize wanted = edit->style()->sizeFromContents(
        QStyle::CT_LineEdit, &option,
        QSize(textWidth + 2 * innerMargin + margins.left() + margins.right() + 4, height), edit);
    return {wanted.width(), height};
}

// --- DBLineEditBase ------------------------------------------------------------------------

DBLineEditBase::DBLineEditBase(QWidget *parent) : DataControl<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_showing)
            userChanged();
    });
    applyReadOnly();
}

void DBLineEditBase::keyPressEvent(QKeyEvent *event)
{
    if (dispatchKey(this, event))
        return;
    // Only with a pending change does Esc stop here; otherwise it goes on to the edit's normal key
    // handling.
    if (event->key() == Qt::Key_Escape && m_link.modified()) {
        m_link.reset();                                     // Esc drops what was typed, as in every edit
        return;
    }
    if (acceptChangingKey(isModifyingKey(event)))
        QLineEdit::keyPressEvent(event);
}

void DBLineEditBase::showField()
{
    m_showing = true;
    db::Field *f = field();
    setText(f ? fieldText(f) : QString());
    if (f && f->kind() == db::FieldKind::String && f->size() > 0)
        setMaxLength(f->size());
    m_showing = false;
    const int chars = declaredChars();
    if (chars != m_declaredChars) {                         // another field, not another value
        m_declaredChars = chars;
        updateGeometry();
    }
}

int DBLineEditBase::declaredChars() const
{
    const db::Field *f = field();
    if (!f)
        return 0;
    if (f->displayWidth > 0)
        return f->displayWidth;
    switch (f->kind()) {
    case db::FieldKind::String:
        return f->size() > 0 ? f->size() : 0;
    // A precision of 10 gives 10 + 3 + 2 = 15 characters.
    case db::FieldKind::Integer:
    case db::FieldKind::Float:
    case db::FieldKind::Decimal:
        // digits, their thousands dots, the comma and a sign
        return f->precision() > 0 ? f->precision() + f->precision() / 3 + 2 : 0;
    case db::FieldKind::Date:
    case db::FieldKind::DateTime:
        return int(dateBoxMask(false).section(QLatin1Char(';'), 0, 0).size());
    default:
        return 0;
    }
}

QSize DBLineEditBase::declaredSize(QSize unbound) const
{
    const int chars = declaredChars();
    // Zero means there is no length to go by, so the edit keeps Qt's own size.
    if (chars <= 0)
        return unbound;
    const db::Field *f = field();
    return lineEditSize(this, chars, f && f->kind() != db::FieldKind::String, longestLine);
}

QSize DBLineEditBase::sizeHint() const
{
    return declaredSize(QLineEdit::sizeHint());
}

QSize DBLineEditBase::minimumSizeHint() const
{
    // On a small screen the layout may give a long field less than its length, never less than a
    // short name's width: the window keeps within the screen and a longer value scrolls in its edit.
    // A code read as a whole (showsWhole) keeps its length.
    constexpr int fewestChars = 12;
    const int chars = declaredChars();
    if (chars <= 0)
        return QLineEdit::minimumSizeHint();
    const db::Field *f = field();
    // A field of 50 characters may shrink to 12, while one of 5 keeps its 5; the pixel cap applies
    // even with m_showsWhole.
    return lineEditSize(this, m_showsWhole ? chars : std::min(chars, fewestChars), f && f->kind() != db::FieldKind::String,
                        longestLine);
}

void DBLineEditBase::writeField()
{
    if (db::Field *f = field()) {
        // Edit comes first, so when a date or number is refused by setFieldText, edit has already
        // been called and the field is still untouched.
        if (!m_link.isEditing())
            m_link.edit();
        setFieldText(f, text());
    }
}

void DBLineEditBase::applyReadOnly()
{
    setReadOnly(effectiveReadOnly());
}

QString DBLineEditBase::fieldText(db::Field *field) const
{
    return field->asString();
}

void DBLineEditBase::setFieldText(db::Field *field, const QString &text)
{
    field->setAsString(text);
}

// --- dates ---------------------------------------------------------------------------------

DateEditBase::DateEditBase(QWidget *parent) : DBLineEditBase(parent)
{
    makeDateBox(this);
}

QDate DateEditBase::date() const
{
    return dateBoxValue(text(), false).date();
}

void DateEditBase::setDate(const QDate &date)
{
    setText(dateBoxText(QDateTime(date, QTime(0, 0)), false));
}

QString DateEditBase::fieldText(db::Field *field) const
{
    if (field->isNull())
        return {};
    return dateBoxText(QDateTime(field->asDateTime().date(), QTime(0, 0)), false);
}

void DateEditBase::setFieldText(db::Field *field, const QString &text)
{
    bool empty = false;
    const QDate d = dateBoxValue(text, false, &empty).date();
    // Tested before validity because a blank box also parses to an invalid date: blank clears the
    // field, while a half-typed date throws.
    if (empty) {
        field->clear();
        return;
    }
    if (!d.isValid())
        throw db::Error(QStringLiteral("'%1' não é uma data válida.").arg(text));
    // The box holds no time, so a DateTime field gets midnight of the day typed.
    if (field->kind() == db::FieldKind::DateTime)
        field->setValue(QDateTime(d, QTime(0, 0)));
    else
        field->setValue(d);
}

ExDateEdit::ExDateEdit(QWidget *parent) : EventControl<QLineEdit>(parent)
{
    makeDateBox(this);
    connect(this, &QLineEdit::textEdited, this, [this] { fire(onChange, this); });
}

QSize ExDateEdit::sizeHint() const
{
    // The part before ";" is what the user sees: 10 characters for a date, 16 with the time.
    return lineEditSize(this, int(dateBoxMask(m_withTime).section(QLatin1Char(';'), 0, 0).size()), true, longestLine);
}

QSize ExDateEdit::minimumSizeHint() const
{
    return sizeHint();
}

QDate ExDateEdit::date() const
{
    return dateTime().date();
}

void ExDateEdit::setDate(const QDate &date)
{
    setDateTime(QDateTime(date, QTime(0, 0)));
}

void ExDateEdit::setTimeShown(bool shown)
{
    // The old value is read before m_withTime changes, because dateTime parses by that flag and
    // the text still has the old layout. Hiding the time turns "01/12/2026 14:30" into
    // "01/12/2026"; showing it again gives 00:00, and a text that is no valid date is blanked.
    const QDateTime before = dateTime();
    m_withTime = shown;
    setInputMask(dateBoxMask(shown));
    setDateTime(before);
    updateGeometry();
}

QDateTime ExDateEdit::dateTime() const
{
    return dateBoxValue(text(), m_withTime);
}

void ExDateEdit::setDateTime(const QDateTime &value)
{
    setText(dateBoxText(value, m_withTime));
}

// --- numbers -------------------------------------------------------------------------------

ExDBCalcEdit::ExDBCalcEdit(QWidget *parent) : DBLineEditBase(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ExDBCalcEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // Only printable characters are filtered; Backspace, arrows and Ctrl shortcuts pass on to the
    // base handling.
    if (!t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        static const QString allowed = QStringLiteral("0123456789,.-");
        if (!allowed.contains(t.at(0))) {
            QApplication::beep();
            return;
        }
        // A point from the main keyboard goes in as typed, and parseTypedNumber later decides
        // whether it groups thousands or starts the decimals.
        if (t == QLatin1String(".") && (event->modifiers() & Qt::KeypadModifier)) {
            // the numeric keypad's separator key is the decimal comma
            QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
            DBLineEditBase::keyPressEvent(&comma);
            return;
        }
    }
    DBLineEditBase::keyPressEvent(event);
}

QString ExDBCalcEdit::fieldText(db::Field *field) const
{
    if (field->isNull())
        return {};
    const int scale = field->kind() == db::FieldKind::Integer ? 0 : std::max(field->scale(), 0);
    if (field->kind() == db::FieldKind::Decimal) {
        const QString mask = scale > 0 ? QStringLiteral("#,##0.") + QString(scale, QLatin1Char('0')) : QStringLiteral("#,##0");
        return formatDecimal(field->asDecimal(), mask);
    }
    // a floating-point field has no scale of its own: show every digit it holds, or an edit of
    // the shown text would round the value
    const int digits = field->kind() == db::FieldKind::Float ? QLocale::FloatingPointShortest : scale;
    // The thousands dots survive the way back: 1234 shows as "1.234", which parseTypedNumber reads
    // as 1234 again.
    return erpLocale().toString(field->asFloat(), 'f', digits);
}

void ExDBCalcEdit::setFieldText(db::Field *field, const QString &text)
{
    writeTypedNumber(field, text);
}

// --- memos ---------------------------------------------------------------------------------

Memo::Memo(QWidget *parent) : EventControl<QPlainTextEdit>(parent)
{
    // Unlike a line edit's textEdited, textChanged also comes when the program sets the text, so
    // onChange fires then too.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fire(onChange, this); });
}

DBMemoBase::DBMemoBase(QWidget *parent) : DataControl<QPlainTextEdit>(parent)
{
    // The setPlainText in showField emits textChanged as well; without the m_showing test, merely
    // showing another value would count as a user change.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            userChanged();
    });
    applyReadOnly();
}

void DBMemoBase::keyPressEvent(QKeyEvent *event)
{
    if (dispatchKey(this, event))
        return;
    // Return counts as adding, as it puts in a line break; Backspace and the arrows don't, so they
    // still work in a full memo.
    const bool adds = !event->text().isEmpty() && (event->text().at(0).isPrint() || event->key() == Qt::Key_Return
                                                   || event->key() == Qt::Key_Enter);
    if (adds && roomLeft() <= 0)
        return;
    if (acceptChangingKey(isModifyingKey(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        QPlainTextEdit::keyPressEvent(event);
}

int DBMemoBase::roomLeft() const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    // Selected text counts as free since typing replaces it: with a limit of 10, ten characters of
    // which three are selected leave room for 3. Text set by the program can exceed the limit, and
    // the result is then negative.
    return m_maxLength - int(toPlainText().size() - textCursor().selectedText().size());
}

void DBMemoBase::insertFromMimeData(const QMimeData *source)
{
    if (m_maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int room = roomLeft();
    // insertPlainText replaces the selection, which roomLeft has already counted as free; with no
    // room the paste does nothing.
    if (room > 0)
        insertPlainText(source->text().left(room));
}

void DBMemoBase::showField()
{
    m_showing = true;
    db::Field *f = field();
    setPlainText(f ? f->asString() : QString());
    m_showing = false;
}

void DBMemoBase::writeField()
{
    if (db::Field *f = field()) {
        if (!m_link.isEditing())
            m_link.edit();
        f->setAsString(toPlainText());
    }
}

void DBMemoBase::applyReadOnly()
{
    setReadOnly(effectiveReadOnly());
}

} // namespace widgets
