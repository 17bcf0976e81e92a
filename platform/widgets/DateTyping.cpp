/*
 * Turns a line edit into a masked date box and converts between its text and a QDateTime. The
 * event filter put on the edit arms a flag on focus or a left click; the first digit typed while
 * it is armed selects the whole text, so the edit's own handling puts that digit on the first
 * position. The two conversions keep no state: the caller passes the same withTime the mask was
 * set with.
 */
#include "platform/widgets/DateTyping.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>

namespace widgets {

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");

class FromStart final : public QObject
{
public:
    // The edit is also the parent, so the filter is destroyed along with it.
    explicit FromStart(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // coming back to the window or from a pop-up menu goes on where the user was
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_fresh = true;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                m_fresh = true;
            break;
        case QEvent::KeyPress:
            keyPressed(static_cast<QKeyEvent *>(event));
            break;
        default:
            break;
        }
        // The event is never swallowed: the edit handles the key after this filter has set the
        // selection.
        return false;
    }

private:
    void keyPressed(QKeyEvent *key)
    {
        // Ctrl and Alt combinations leave the flag armed, so a digit typed after a Ctrl+C still
        // starts at the first position.
        if (!m_fresh || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return;
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).isDigit()) {
            m_fresh = false;
            // the whole text selected: the digit replaces it and lands on the first position;
            // a key the edit then refuses leaves the text as it was
            if (!m_edit->isReadOnly())
                m_edit->selectAll();
        } else if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Shift) {
            m_fresh = false;                                // the user places the cursor himself
        }
    }

    QLineEdit *m_edit;
    bool m_fresh = false;
};

} // namespace

QString dateBoxMask(bool withTime)
{
    return withTime ? QStringLiteral("99/99/9999 99:99;_") : QStringLiteral("99/99/9999;_");
}

void makeDateBox(QLineEdit *edit, bool withTime)
{
    edit->setInputMask(dateBoxMask(withTime));
    edit->installEventFilter(new FromStart(edit));
}

QDateTime dateBoxValue(const QString &text, bool withTime, bool *empty)
{
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    // Separators and blanks are dropped, so an untouched mask's "//" counts as empty while "1//"
    // does not.
    if (empty)
        *empty = QString(text).remove(notDigit).isEmpty();
    const QString t = text.trimmed();
    // A day off the calendar such as 31/02/2026 gives an invalid QDate, which makes the QDateTime
    // invalid too.
    if (!withTime)
        return QDateTime(QDate::fromString(t, dateFormat), QTime(0, 0));
    return QDateTime::fromString(t, dateTimeFormat);
}

QString dateBoxText(const QDateTime &value, bool withTime)
{
    if (!value.isValid())
        return {};
    return value.toString(withTime ? dateTimeFormat : dateFormat);
}

} // namespace widgets
