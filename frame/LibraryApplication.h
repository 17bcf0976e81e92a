#pragma once
// The library's application object. A library loaded into a Qt host adopts the host's
// QApplication; loaded into a host without one it creates its own. Its hidden window owns the
// library's top-level windows, which are destroyed with it when the library is unloaded.

#include "platform/ui/Form.h"

#include <QPointer>
#include <QWidget>

class QApplication;

class LibraryApplication
{
public:
    static LibraryApplication &instance();

    // Adopts or creates the QApplication; called by the main block before any window exists.
    void start();
    // The hidden window that owns the library's top-level windows (DBSync step 1 gives it its
    // native window; it exists from the main block on).
    void createHandle();
    QWidget *owner();
    bool ownsQApplication() const { return m_ownApp != nullptr; }

    // The application's form creation: the window is owned by the application object and named
    // by its global before its creation handler runs. The global lets go of it when it is freed
    // (after a modal run, also one that failed), so it never names a dead window.
    template <typename T>
    T *createForm(T *&global)
    {
        T *form = ui::Form::create(global, owner());
        QObject::connect(form, &QObject::destroyed, [&global, form] {
            if (global == form)
                global = nullptr;
        });
        return form;
    }

    // At unload: destroys the windows still alive, then the QApplication the library created,
    // then the application object itself (a later instance() makes a new one). Safe to call more
    // than once; once the host's QApplication is gone it leaves the windows alone.
    static void destroy();

private:
    LibraryApplication() = default;
    QPointer<QWidget> m_owner;
    QApplication *m_ownApp = nullptr;
};

inline LibraryApplication &Application() { return LibraryApplication::instance(); }
