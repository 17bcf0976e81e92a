#pragma once
// A top-level window of the system: owned by the window or application object that created it,
// with assignable handlers (a descendant replaces one and calls the one it replaced), a modal
// result, a close protocol and key preview.

#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalWindow.h"

#include <QChar>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

enum class CloseAction { None, Hide, Free, Minimize };

class Form : public QWidget, public ModalWindow
{
    Q_OBJECT
public:
    explicit Form(QWidget *owner = nullptr);
    ~Form() override;

    // Creates a window into its global before its creation handler runs, so companion windows
    // created from that handler can already reach it by the global name.
    // A creation handler that fails frees the window and clears the global again, so nothing
    // names a half-made window.
    template <typename T, typename... Args>
    static T *create(T *&global, QWidget *owner, Args &&...args)
    {
        T *form = new T(owner, std::forward<Args>(args)...);
        global = form;
        try {
            form->runCreate();
        } catch (...) {
            if (global == form)
                global = nullptr;
            delete form;
            throw;
        }
        return form;
    }
    template <typename T, typename... Args>
    static T *create(QWidget *owner, Args &&...args)
    {
        T *form = nullptr;
        return create(form, owner, std::forward<Args>(args)...);
    }
    void runCreate();                                     // runs onCreate once

    // Handlers. Key handlers get the key by reference: set it to 0 to swallow it.
    std::function<void()> onCreate;
    std::function<void()> onDestroy;
    std::function<void()> onShow;
    std::function<void()> onActivate;
    std::function<void(bool &canClose)> onCloseQuery;
    std::function<void(CloseAction &action)> onClose;
    std::function<void(int &key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    std::function<void(QChar &key)> onKeyPress;
    bool keyPreview = false;                              // the window's key handlers see its controls' keys first

    int showModal();                                      // through the dialog service
    bool isModalRun() const { return m_modalRun; }
    void setModalRun(bool modal) override { m_modalRun = modal; }
    int modalResult() const override { return m_modalResult; }
    void setModalResult(int result) override;             // a result other than mrNone closes a modal run

    // Asks onCloseQuery, then onClose, then acts (hide, free, nothing). Returns whether it closed.
    bool closeForm();
    void release();                                       // free once control returns to the event loop
    // Keeps the window within the available part of the screen it is shown on: smaller when it
    // would not fit (the parts made to scroll give way), moved in where it would stick out.
    // Runs at every show.
    void fitToScreen();

    QWidget *activeControl() const;
    void setActiveControl(QWidget *control);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleKey(QKeyEvent *event);                     // runs onKeyDown/onKeyPress; true when swallowed
    bool previewedOnTheWayUp(const QEvent *event, const QWidget *receiver) const;
    // A key a control ignores travels up to its parents as the same event object: the window's
    // handlers see it once, at the control it was sent to.
    const QEvent *m_previewedKey = nullptr;
    QPointer<QWidget> m_previewedAt;
    bool m_created = false;
    bool m_modalRun = false;
    bool m_closing = false;
    bool m_inClose = false;
    int m_modalResult = mrNone;
};

// A window made for one call: freed when the scope ends, its global cleared while it still names
// it. Made by createScoped.
template <typename T>
class ScopedForm
{
public:
    ScopedForm(T *&global, T *form) : m_global(global), m_form(form) {}
    ~ScopedForm()
    {
        if (m_global == m_form)
            m_global = nullptr;
        delete m_form;
    }
    ScopedForm(const ScopedForm &) = delete;
    ScopedForm &operator=(const ScopedForm &) = delete;

    T *get() const { return m_form; }
    T *operator->() const { return m_form; }

private:
    T *&m_global;
    T *m_form;
};

// Form::create for a window that lives for one call only.
template <typename T, typename... Args>
ScopedForm<T> createScoped(T *&global, QWidget *owner, Args &&...args)
{
    return ScopedForm<T>(global, Form::create(global, owner, std::forward<Args>(args)...));
}

} // namespace ui
