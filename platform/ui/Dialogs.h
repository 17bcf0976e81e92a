#pragma once
// The one way the system shows a message box, asks a question or runs a window modally.
// Tests install a responder and a modal handler so nothing blocks and everything shown can be read.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };
enum class MessageKind { Information, Warning, Error, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

struct ShownMessage
{
    MessageKind kind;
    QString caption;
    QString text;
    Buttons buttons;
    int answer = mrNone;
};

class DialogService
{
public:
    static DialogService &instance();

    int message(MessageKind kind, const QString &text, Buttons buttons, const QString &caption = {});
    void showInformation(const QString &text, const QString &caption = {});
    void showWarning(const QString &text, const QString &caption = {});
    void showError(const QString &text, const QString &caption = {});
    bool askYesNo(const QString &text, const QString &caption = {});      // true only on Yes
    int askYesNoCancel(const QString &text, const QString &caption = {}); // mrYes, mrNo or mrCancel

    // Runs a window modally: shows it and loops until it is hidden. Returns the window's
    // modal result (ui::Form::modalResult(), QDialog::result(), or mrCancel).
    int execModal(QWidget *window);
    int modalDepth() const { return m_modalDepth; }

    // --- for tests -------------------------------------------------------------
    // Answers every message instead of a real box. Without a responder the box is real.
    using Responder = std::function<int(const ShownMessage &)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    // Called with each modal window once it is shown, from inside its modal loop. A window
    // still visible when the handler returns is closed with mrCancel (hidden when it refuses),
    // so a test never hangs; what the handler or the close raises goes to the exception handler.
    using ModalHandler = std::function<void(QWidget *)>;
    void setModalHandler(ModalHandler handler) { m_modalHandler = std::move(handler); }
    const QList<ShownMessage> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }
    void reset();                                      // no responder, no handler, nothing shown

private:
    Responder m_responder;
    ModalHandler m_modalHandler;
    QList<ShownMessage> m_shown;
    int m_modalDepth = 0;
};

inline DialogService &dialogs() { return DialogService::instance(); }

} // namespace ui
