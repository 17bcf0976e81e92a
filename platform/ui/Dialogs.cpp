/*
 * Shows message boxes and runs windows modally in a local event loop. The show and ask helpers all
 * end in message(), which passes the text to the shared MessageBoxes object. execModal() shows a
 * window, loops until it is hidden or destroyed, and lets resultOf() turn its final state into a
 * result code. With a modal handler installed, a timer calls it from inside that loop and then
 * ends the run.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace ui {

// The depth counter stays as it is: a run still under way takes its own count back when it ends.
void DialogService::reset()
{
    MessageBoxes::instance().reset();
    m_modalHandler = nullptr;
}

int DialogService::message(MessageKind kind, const QString &text, Buttons buttons, const QString &caption,
                           const QString &details)
{
    return MessageBoxes::instance().message(kind, text, buttons, caption, details);
}

void DialogService::showInformation(const QString &text, const QString &caption)
{
    message(MessageKind::Information, text, Buttons::Ok, caption);
}

void DialogService::showWarning(const QString &text, const QString &caption)
{
    message(MessageKind::Warning, text, Buttons::Ok, caption);
}

void DialogService::showError(const QString &text, const QString &caption, const QString &details)
{
    message(MessageKind::Error, text, Buttons::Ok, caption, details);
}

bool DialogService::askYesNo(const QString &text, const QString &caption)
{
    return message(MessageKind::Confirmation, text, Buttons::YesNo, caption) == mrYes;
}

int DialogService::askYesNoCancel(const QString &text, const QString &caption)
{
    return message(MessageKind::Confirmation, text, Buttons::YesNoCancel, caption);
}

static int resultOf(QWidget *window)
{
    if (auto *modal = dynamic_cast<ModalWindow *>(window))
        return modal->modalResult() == mrNone ? mrCancel : modal->modalResult();
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return dialog->result() == QDialog::Accepted ? mrOk : mrCancel;
    return mrCancel;
}

int DialogService::execModal(QWidget *window)
{
    QPointer<QWidget> guard(window);
    auto *modal = dynamic_cast<ModalWindow *>(window);
    // Without this, a result left from an earlier run would be returned again when the window
    // closes without a new one.
    if (modal)
        modal->setModalResult(mrNone);
    window->setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    // the loop ends when the window hides (closed, or a modal result was set) or is destroyed
    struct HideWatcher : QObject
    {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);

    ++m_modalDepth;
    // Set before show(), because a Form closes on setModalResult() only during a modal run, and
    // its show handler may already set one.
    if (modal)
        modal->setModalRun(true);
    window->show();
    if (m_modalHandler && guard && guard->isVisible()) {
        // A copy, so the handler may replace or reset m_modalHandler while it runs.
        ModalHandler handler = m_modalHandler;
        QTimer::singleShot(0, &loop, [handler, guard]() {
            // runs from the event loop: nothing may escape, and the run must end whatever failed
            if (!guard)
                return;
            guarded([&] { handler(guard); });
            if (guard && guard->isVisible()) {
                guarded([&] {
                    if (auto *f = dynamic_cast<ModalWindow *>(guard.data()))
                        f->setModalResult(mrCancel);
                    else
                        guard->close();
                });
            }
            if (guard && guard->isVisible())
                guard->hide();                              // refused to close: the test still goes on
        });
    }
    // A show handler may already have closed the window. Its quit() then came before exec(), and
    // the loop would wait for a hide that is past.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    --m_modalDepth;

    // The window was destroyed during the run, so the raw pointer must not be used below.
    if (!guard)
        return mrCancel;
    window->removeEventFilter(&watcher);
    if (modal)
        modal->setModalRun(false);
    window->hide();
    window->setWindowModality(Qt::NonModal);
    return resultOf(window);
}

} // namespace ui
