/*
 * A line edit for decimal numbers, which keeps a plain text while edited and draws a grouped one
 * when it lacks the focus. The text is the only store of the number: Value() parses it and
 * fixedText() writes it with the set number of decimals. Each typed character passes filterKey,
 * which may change the text itself, and then the width test. Leaving the edit checks the range and
 * takes the focus back when the value lies outside it.
 */
#include "forms/numedit/TNumEdit.h"
#include "platform/ui/Guard.h"
#include "platform/widgets/DisplayFormat.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

TNumEdit::TNumEdit(QWidget *parent) : widgets::EventControl<QLineEdit>(parent)
{
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    setText(fixedText(0));
}

QChar TNumEdit::decimalSeparator() const
{
    return widgets::erpLocale().decimalPoint().at(0);
}

QString TNumEdit::fixedText(double value) const
{
    QString text = QString::number(value, 'f', m_decimals);
    // Counts the zeros, the sign and the separator: "-0.00" has 3 + 1 + 1 = 5 characters, its
    // whole length, so the sign goes, while "-0.01" gives 4 of 5 and keeps it.
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) + 1 + (m_decimals > 0 ? 1 : 0) == text.size())
        text.remove(0, 1);                                  // a value rounded to zero has no sign
    return text.replace(QLatin1Char('.'), decimalSeparator());
}

QString TNumEdit::displayText() const
{
    const QString fixed = fixedText(Value());
    if (!m_showSeparator)
        return fixed;
    QString integer = fixed.section(decimalSeparator(), 0, 0);
    const QString rest = fixed.mid(integer.size());
    // The sign is set aside before grouping; otherwise "-123" would count as four characters and
    // get a group mark right after the minus.
    const bool negative = integer.startsWith(QLatin1Char('-'));
    if (negative)
        integer.remove(0, 1);
    // Works from the right so that earlier positions stay valid: "1234567" gets its marks at 4 and
    // then at 1.
    for (int i = int(integer.size()) - 3; i > 0; i -= 3)
        integer.insert(i, widgets::erpLocale().groupSeparator());
    return (negative ? QStringLiteral("-") : QString()) + integer + rest;
}

double TNumEdit::Value() const
{
    const QString t = text();
    // A text equal to the object's name is no input; without this test the digit in a name such as
    // "NumEdit1" would be read as 1.
    if (!objectName().isEmpty() && t == objectName())
        return 0;
    // The leading 0 makes an empty text zero and completes one that starts with the separator.
    // Characters other than digits and the first separator are dropped, so pasted group marks do
    // no harm to the number.
    QString plain = QStringLiteral("0");
    bool separator = false;
    for (QChar c : t) {
        if (c.isDigit()) {
            plain += c;
        } else if (c == decimalSeparator() && !separator) {
            plain += QLatin1Char('.');
            separator = true;
        }
    }
    double value = plain.toDouble();
    if (plain != QLatin1String("0") && t.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    selectAllIfFocused();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // The text is written again from the number, so digits lost by rounding do not return: 1.239
    // at two decimals and then at three reads 1.240.
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    setText(fixedText(value));
    selectAllIfFocused();
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    selectAllIfFocused();
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

void TNumEdit::selectAllIfFocused()
{
    if (hasFocus())
        selectAll();
}

void TNumEdit::refuse()
{
    ++m_refused;
    QApplication::beep();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (dispatchKey(this, event))
        return;
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // copy, paste and cut pass; keys that type no character (arrows, Delete, Home...) are the edit's
    if (ctrl && (event->key() == Qt::Key_C || event->key() == Qt::Key_V || event->key() == Qt::Key_X)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool typesCharacter = backspace || (!text.isEmpty() && (text.at(0).isPrint() || ctrl));
    if (!typesCharacter || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Backspace is given the code 8, so that filterKey can judge it along with the typed
    // characters.
    const QChar key = backspace ? QChar(8) : text.at(0);
    if (!filterKey(key, backspace))
        return;
    const bool separator = key == decimalSeparator() || key == QLatin1Char(',') || key == QLatin1Char('.');
    // the edit does not scroll: typing stops when the text fills its width
    if (!backspace && !fitsAfterTyping(separator ? decimalSeparator() : key)) {
        refuse();
        return;
    }
    if (separator) {
        // Comma and point both enter the locale's separator; passing the event on would insert the
        // key as typed.
        insert(QString(decimalSeparator()));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Builds the text as it would be after the key, with the selection replaced, and compares its
// width with the room inside the frame and margins.
bool TNumEdit::fitsAfterTyping(QChar key) const
{
    QString after = text();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    after.replace(from, selectedText().size(), key);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const int horizontalMargin = 2;                         // the line edit's own, on each side
    const int width = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                          .marginsRemoved(textMargins()).width() - 2 * horizontalMargin;
    return fontMetrics().horizontalAdvance(after) <= width;
}

// True lets the caller insert the key. False means that it was refused with a beep or that the
// work is already done here, as with the minus sign.
bool TNumEdit::filterKey(QChar key, bool backspace)
{
    const QChar sep = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = sep;
    const bool allowed = key.isDigit() || key == sep || key == QLatin1Char('-') || backspace;
    // Also true for an empty text, so a minus can be typed there as the first character.
    const bool allSelected = selectedText().size() == text().size();
    if (!allowed || (key == sep && m_decimals == 0)) {
        refuse();
        return false;
    }
    // nothing may be typed in front of the minus sign
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-')) {
        refuse();
        return false;
    }
    if (key == QLatin1Char('-')) {
        if (allSelected)
            return true;
        const double value = Value();
        const int caret = cursorPosition();
        // The minus key switches the sign wherever the caret stands and moves the caret with its
        // digit: "12" becomes "-12" and back. At zero the text stays unchanged.
        if (value < 0) {
            setText(text().mid(1));
            setCursorPosition(std::max(0, caret - 1));
        } else if (value > 0) {
            setText(QStringLiteral("-") + text());
            setCursorPosition(caret + 1);
        }
        return false;
    }
    const int sepIndex = int(text().indexOf(sep));
    if (key == sep) {
        // A second separator is not inserted; the caret moves behind the present one, ready for
        // the decimals.
        if (sepIndex >= 0 && !allSelected) {
            deselect();
            setCursorPosition(sepIndex + 1);
            return false;
        }
        if (!allSelected) {
            // the digits right of the caret become the decimals: keep at most that many
            const int caret = cursorPosition();
            // With two decimals and the caret after "12" in "123456", the text is cut to "1234",
            // and the separator then gives "12,34" where it is a comma.
            if (int(text().size()) - caret > m_decimals) {
                setText(text().left(caret + m_decimals));
                setCursorPosition(caret);
            }
        }
        return true;
    }
    const bool decimalsFull = sepIndex >= 0 && int(text().size()) - (sepIndex + 1) >= m_decimals;
    // With two decimals, "1,25" is full: a 9 typed after the 2 gives "1,29", and one typed at the
    // end is refused.
    if (sepIndex >= 0 && cursorPosition() > sepIndex && !hasSelectedText() && decimalsFull && !backspace) {
        if (cursorPosition() < text().size()) {
            const int caret = cursorPosition();
            setText(text().left(text().size() - 1));        // the new digit takes the last decimal's place
            setCursorPosition(caret);
        } else {
            refuse();
            return false;
        }
    }
    return true;
}

void TNumEdit::enterControl()
{
    setText(fixedText(Value()));
    EventControl<QLineEdit>::enterControl();
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!hadFocus)
        selectAll();
}

void TNumEdit::exitControl()
{
    const double value = Value();
    // Both limits at 0 mean no limit; otherwise the limits themselves are allowed values.
    if ((MinValue == 0 && MaxValue == 0) || (MinValue <= value && value <= MaxValue)) {
        update();
        EventControl<QLineEdit>::exitControl();
        return;
    }
    if (OnOutOfRange)
        ui::guarded([this] { OnOutOfRange(this); });
    else
        refuse();
    // The base class's exitControl is not called on this path, because the edit is about to get
    // the focus back.
    selectAll();
    // the focus is still moving away: take it back once it has arrived elsewhere
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

// With the focus the edit paints itself, so the user works on the ungrouped text. Without it the
// frame and displayText() are drawn here, and text() stays as it was.
void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .marginsRemoved(textMargins());
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // The same inner margin as in fitsAfterTyping, which measures the text without group marks.
    const int margin = 2;
    p.drawText(area.adjusted(margin, 0, -margin, 0), int(m_alignment) | Qt::AlignVCenter, displayText());
}
