#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace ui {

DialogService &DialogService::instance()
{
    static DialogService service;
    return service;
}

void DialogService::reset()
{
    m_responder = nullptr;
    m_modalHandler = nullptr;
    m_shown.clear();
}

static int defaultAnswer(Buttons buttons)
{
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? mrYes : mrOk;
}

int DialogService::message(MessageKind kind, const QString &text, Buttons buttons, const QString &caption)
{
    ShownMessage shown{kind, caption, text, buttons};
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
    box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
    box.setText(text);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    ++m_modalDepth;
    const int pressed = box.exec();
    --m_modalDepth;
    switch (pressed) {
    case QMessageBox::Ok: shown.answer = mrOk; break;
    case QMessageBox::Yes: shown.answer = mrYes; break;
    case QMessageBox::No: shown.answer = mrNo; break;
    default: shown.answer = mrCancel; break;
    }
    m_shown.append(shown);
    return shown.answer;
}

void DialogService::showInformation(const QString &text, const QString &caption)
{
    message(MessageKind::Information, text, Buttons::Ok, caption);
}

void DialogService::showWarning(const QString &text, const QString &caption)
{
    message(MessageKind::Warning, text, Buttons::Ok, caption);
}

void DialogService::showError(const QString &text, const QString &caption)
{
    message(MessageKind::Error, text, Buttons::Ok, caption);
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
    if (auto *form = qobject_cast<Form *>(window))
        return form->modalResult() == mrNone ? mrCancel : form->modalResult();
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return dialog->result() == QDialog::Accepted ? mrOk : mrCancel;
    return mrCancel;
}

int DialogService::execModal(QWidget *window)
{
    QPointer<QWidget> guard(window);
    auto *form = qobject_cast<Form *>(window);
    if (form)
        form->setModalResult(mrNone);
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
    if (form)
        form->setModalRun(true);
    window->show();
    if (m_modalHandler && guard && guard->isVisible()) {
        ModalHandler handler = m_modalHandler;
        QTimer::singleShot(0, &loop, [handler, guard]() {
            // runs from the event loop: nothing may escape, and the run must end whatever failed
            if (!guard)
                return;
            guarded([&] { handler(guard); });
            if (guard && guard->isVisible()) {
                guarded([&] {
                    if (auto *f = qobject_cast<Form *>(guard.data()))
                        f->setModalResult(mrCancel);
                    else
                        guard->close();
                });
            }
            if (guard && guard->isVisible())
                guard->hide();                              // refused to close: the test still goes on
        });
    }
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    --m_modalDepth;

    if (!guard)
        return mrCancel;
    window->removeEventFilter(&watcher);
    if (form)
        form->setModalRun(false);
    window->hide();
    window->setWindowModality(Qt::NonModal);
    return resultOf(window);
}

} // namespace ui
