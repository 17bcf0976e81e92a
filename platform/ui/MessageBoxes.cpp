/*
 * Shows message boxes and keeps a record of them with their answers. message() takes one of two
 * ways: an installed responder answers without opening a window, otherwise a QMessageBox runs its
 * own event loop and the pressed button becomes a ModalResult. Both ways append to m_shown once
 * the answer is known, so a box opened while another is up is recorded before it.
 */
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Language.h"

#include <QMessageBox>

namespace ui {

void MessageBoxes::reset()
{
    m_responder = nullptr;
    m_shown.clear();
}

QString MessageBoxes::defaultTitle(MessageKind kind)
{
    struct Titles { const char *information, *warning, *error, *confirmation; };
    static const Titles titles[] = {
        {"Informação", "Atenção", "Erro", "Confirmação"},
        {"Información", "Atención", "Error", "Confirmación"},
        {"Information", "Warning", "Error", "Confirmation"},
    };
    // language() stays within 1..3, so the index is 0..2; the rows must keep that order. Language
    // 3 with a warning reads titles[2].warning.
    const Titles &t = titles[language() - 1];
    switch (kind) {
    case MessageKind::Information: return QString::fromUtf8(t.information);
    case MessageKind::Warning: return QString::fromUtf8(t.warning);
    case MessageKind::Error: return QString::fromUtf8(t.error);
    case MessageKind::Confirmation: return QString::fromUtf8(t.confirmation);
    }
    return {};
}

// Stands in when the responder returns mrNone: YesNoCancel gives mrYes, OkCancel gives mrOk.
static int defaultAnswer(Buttons buttons)
{
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? mrYes : mrOk;
}

int MessageBoxes::message(MessageKind kind, const QString &text, Buttons buttons, const QString &caption,
                          const QString &details)
{
    ShownMessage shown{kind, caption, text, buttons, mrNone, details};
    if (m_responder) {
        shown.answer = m_responder(shown);
        if (shown.answer == mrNone)
            shown.answer = defaultAnswer(buttons);
        m_shown.append(shown);
        return shown.answer;
    }
    QMessageBox box;
    switch (kind) {
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    // The default title goes to the window only; the record keeps the caption as it was passed,
    // even empty.
    box.setWindowTitle(caption.isEmpty() ? defaultTitle(kind) : caption);
    box.setText(text);
    if (!details.isEmpty())
        box.setDetailedText(details);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // A count rather than a flag, because exec() handles events and one of them may open a further
    // box.
    ++m_openBoxes;
    const int pressed = box.exec();
    --m_openBoxes;
    switch (pressed) {
    case QMessageBox::Ok: shown.answer = mrOk; break;
    case QMessageBox::Yes: shown.answer = mrYes; break;
    case QMessageBox::No: shown.answer = mrNo; break;
    default: shown.answer = mrCancel; break;
    }
    m_shown.append(shown);
    return shown.answer;
}

} // namespace ui
