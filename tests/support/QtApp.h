#pragma once
// One QApplication for a test program; GUI tests call ensureQtApp() before they make widgets.
#include <QApplication>
#include <QLocale>

inline QApplication *ensureQtApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "brelvex-tests";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // never destroyed: Qt's own statics are gone by the time static destructors would run it
    static QApplication *app = new QApplication(argc, argv);
    return app;
}
