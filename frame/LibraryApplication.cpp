#include "frame/LibraryApplication.h"

#include <QApplication>
#include <utility>

namespace {
// A plain pointer: made at the first use, freed by destroy() at unload, never by static destruction.
LibraryApplication *current = nullptr;
}

LibraryApplication &LibraryApplication::instance()
{
    if (!current)
        current = new LibraryApplication;
    return *current;
}

void LibraryApplication::start()
{
    if (QCoreApplication::instance()) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            throw std::runtime_error("The host's application object cannot show windows (no QApplication).");
        return;
    }
    static int argc = 1;
    static char name[] = "brelvex";
    static char *argv[] = {name, nullptr};
    m_ownApp = new QApplication(argc, argv);
}

QWidget *LibraryApplication::owner()
{
    if (!m_owner) {
        m_owner = new QWidget(nullptr);
        m_owner->setObjectName(QStringLiteral("Application"));
        m_owner->setAttribute(Qt::WA_DontShowOnScreen);
        m_owner->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return m_owner;
}

void LibraryApplication::createHandle()
{
    owner()->winId();
}

void LibraryApplication::destroy()
{
    LibraryApplication *application = std::exchange(current, nullptr);
    if (!application)
        return;
    // once the host took Qt down, its windows cannot be freed safely: they are left to the host
    if (QCoreApplication::instance()) {
        delete application->m_owner.data();
        delete application->m_ownApp;
    }
    delete application;
}
