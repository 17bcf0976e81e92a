#include "platform/widgets/Edits.h"
#include "platform/widgets/DateTyping.h"

#include <QLocale>
#include <QMimeData>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

namespace widgets {

static const char dateMask[] = "99/99/9999;_";

Edit::Edit(QWidget *parent) : EventControl<QLineEdit>(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { fire(onChange, this); });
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
    const QString before = text();
    setText(f ? fieldText(f) : QString());
    if (f && f->kind() == db::FieldKind::String && f->size() > 0)
        setMaxLength(f->size());
    m_showing = false;
    if (text().size() != before.size())
        updateGeometry();
}

QSize DBLineEditBase::minimumSizeHint() const
{
    const QSize base = QLineEdit::minimumSizeHint();
    if (text().isEmpty())
        return base;
    constexpr int longestLine = 480;                        // in pixels: a longer text scrolls
    constexpr int innerMargin = 2;                          // the line edit's own margin on each side
    const QMargins margins = textMargins() + contentsMargins();
    const int textWidth = std::min(fontMetrics().horizontalAdvance(text()), longestLine);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize wanted = style()->sizeFromContents(
        QStyle::CT_LineEdit, &option,
        QSize(textWidth + 2 * innerMargin + margins.left() + margins.right() + 4, base.height()), this);
    return {std::max(base.width(), wanted.width()), base.height()};
}

void DBLineEditBase::writeField()
{
    if (db::Field *f = field()) {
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

static QDate parseMaskedDate(const QString &text, bool *empty)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    *empty = digits.isEmpty();
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

DateEditBase::DateEditBase(QWidget *parent) : DBLineEditBase(parent)
{
    setInputMask(QString::fromLatin1(dateMask));
    typeDatesFromStart(this);
}

QDate DateEditBase::date() const
{
    bool empty = false;
    return parseMaskedDate(text(), &empty);
}

void DateEditBase::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QString DateEditBase::fieldText(db::Field *field) const
{
    if (field->isNull())
        return {};
    return field->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

void DateEditBase::setFieldText(db::Field *field, const QString &text)
{
    bool empty = false;
    const QDate d = parseMaskedDate(text, &empty);
    if (empty) {
        field->clear();
        return;
    }
    if (!d.isValid())
        throw db::Error(QStringLiteral("'%1' não é uma data válida.").arg(text));
    if (field->kind() == db::FieldKind::DateTime)
        field->setValue(QDateTime(d, QTime(0, 0)));
    else
        field->setValue(d);
}

ExDateEdit::ExDateEdit(QWidget *parent) : EventControl<QLineEdit>(parent)
{
    setInputMask(QString::fromLatin1(dateMask));
    typeDatesFromStart(this);
    connect(this, &QLineEdit::textEdited, this, [this] { fire(onChange, this); });
}

QDate ExDateEdit::date() const
{
    bool empty = false;
    return parseMaskedDate(text(), &empty);
}

void ExDateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// --- numbers -------------------------------------------------------------------------------

bool parseTypedNumber(const QString &text, QString *plain)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        *plain = QString();
        return true;
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t = t.mid(1);
    // "," and "." both stand for the decimal separator, as in the numeric edit; the text never
    // holds thousands separators while it is edited
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^([0-9]*)(\\.([0-9]*))?$"));
    const auto m = number.match(t);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return false;
    *plain = (negative ? QStringLiteral("-") : QString())
             + (m.captured(1).isEmpty() ? QStringLiteral("0") : m.captured(1))
             + (m.captured(3).isEmpty() ? QString() : QStringLiteral(".") + m.captured(3));
    return true;
}

ExDBCalcEdit::ExDBCalcEdit(QWidget *parent) : DBLineEditBase(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ExDBCalcEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    if (!t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        static const QString allowed = QStringLiteral("0123456789,.-");
        if (!allowed.contains(t.at(0))) {
            QApplication::beep();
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
        QString plain = field->asDecimal().rescaled(scale).toString();
        if (scale > 0)
            plain.replace(QLatin1Char('.'), QLocale().decimalPoint());
        return plain;
    }
    // a floating-point field has no scale of its own: show every digit it holds, or an edit of
    // the shown text would round the value
    const int digits = field->kind() == db::FieldKind::Float ? QLocale::FloatingPointShortest : scale;
    return QLocale().toString(field->asFloat(), 'f', digits).remove(QLocale().groupSeparator());
}

void ExDBCalcEdit::setFieldText(db::Field *field, const QString &text)
{
    QString plain;
    if (!parseTypedNumber(text, &plain))
        throw db::Error(QStringLiteral("'%1' não é um número válido.").arg(text));
    if (plain.isEmpty()) {
        field->clear();
        return;
    }
    switch (field->kind()) {
    case db::FieldKind::Integer:
        field->setValue(plain.toDouble() == qRound64(plain.toDouble()) ? QVariant(qRound64(plain.toDouble()))
                                                                      : QVariant(plain.toDouble()));
        break;
    case db::FieldKind::Decimal:
        field->setValue(QVariant::fromValue(db::Decimal::fromString(plain)));
        break;
    default:
        field->setValue(plain.toDouble());
        break;
    }
}

// --- memos ---------------------------------------------------------------------------------

Memo::Memo(QWidget *parent) : EventControl<QPlainTextEdit>(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { fire(onChange, this); });
}

DBMemoBase::DBMemoBase(QWidget *parent) : DataControl<QPlainTextEdit>(parent)
{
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
    return m_maxLength - int(toPlainText().size() - textCursor().selectedText().size());
}

void DBMemoBase::insertFromMimeData(const QMimeData *source)
{
    if (m_maxLength <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int room = roomLeft();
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
