#include "frame/LibraryApplication.h"

#include <QApplication>

LibraryApplication &LibraryApplication::instance()
{
    static LibraryApplication application;
    return application;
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
    if (!QCoreApplication::instance())
        return;                                            // the host already took Qt down; nothing can be freed safely
    delete m_owner.data();
    if (m_ownApp) {
        delete m_ownApp;
        m_ownApp = nullptr;
    }
}
