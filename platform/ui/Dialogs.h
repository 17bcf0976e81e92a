#pragma once
// The one way the system shows a message box, asks a question or runs a window modally.
// Tests install a responder and a modal handler so nothing blocks and everything shown can be read.

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/ModalWindow.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

class DialogService
{
public:
    static DialogService &instance();

    int message(MessageKind kind, const QString &text, Buttons buttons, const QString &caption = {},
                const QString &details = {});
    void showInformation(const QString &text, const QString &caption = {});
    void showWarning(const QString &text, const QString &caption = {});
    void showError(const QString &text, const QString &caption = {}, const QString &details = {});
    bool askYesNo(const QString &text, const QString &caption = {});      // true only on Yes
    int askYesNoCancel(const QString &text, const QString &caption = {}); // mrYes, mrNo or mrCancel

    // Runs a window modally: shows it and loops until it is hidden. Returns the window's
    // modal result (ModalWindow::modalResult() of a ui::Form, QDialog::result(), or mrCancel).
    int execModal(QWidget *window);
    int modalDepth() const { return m_modalDepth + MessageBoxes::instance().openBoxes(); }

    // --- for tests -------------------------------------------------------------
    // Answers every message instead of a real box. Without a responder the box is real.
    using Responder = MessageBoxes::Responder;
    void setResponder(Responder responder) { MessageBoxes::instance().setResponder(std::move(responder)); }
    // Called with each modal window once it is shown, from inside its modal loop. A window
    // still visible when the handler returns is closed with mrCancel (hidden when it refuses),
    // so a test never hangs; what the handler or the close raises goes to the exception handler.
    using ModalHandler = std::function<void(QWidget *)>;
    void setModalHandler(ModalHandler handler) { m_modalHandler = std::move(handler); }
    const QList<ShownMessage> &shown() const { return MessageBoxes::instance().shown(); }
    void clearShown() { MessageBoxes::instance().clearShown(); }
    void reset();                                      // no responder, no handler, nothing shown

private:
    ModalHandler m_modalHandler;
    int m_modalDepth = 0;                              // modal runs; the boxes count their own
};

inline DialogService &dialogs() { return DialogService::instance(); }

} // namespace ui
