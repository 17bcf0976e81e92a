#pragma once
// The library's automation hook. When the environment variable BRELVEX_DIALOG_SCRIPT names a
// file when the library starts, the library's message boxes and modal windows are answered
// from that file instead of by a user, and what the library showed is appended to a log. The
// end-to-end tests and scripted demo runs use it; without the variable nothing changes.
//
// The script holds one setting per line ("#" starts a comment):
//   log <file>          append one line per event to this file (created when missing)
//   answer <ok|yes|no|cancel>   the answer to every message box (default: ok / yes)
//   trigger <text>      in each modal window, trigger the menu item or button with this text
//                       (mnemonic "&" ignored) once it is shown; may be repeated
//   modal <ok|cancel>   then end each modal window with this result (default: cancel)
//   close-nonmodal      close each non-modal window once the event loop serves it, as a user would
// Log lines: "message <information|warning|error|confirmation> <text>", "modal <class> <title>",
// "memo <text>" (the read-only text of a modal window), "shown <class>" (a non-modal window),
// "freed <name>", "language <n>", "params <NAME,NAME,...>" (names only, never values). Line
// breaks inside a text are written as "\n".

#include <QString>

class QObject;
class QWidget;

class DialogScript
{
public:
    // Reads the script named by the environment, if any, and answers the dialog service from it.
    static void installFromEnvironment();
    // Frees the script at unload, after the windows that log through it; the hook is off again.
    static void uninstall();
    static bool active();
    static void log(const QString &line);
    // Logs "freed <name>" when object is destroyed.
    static void watch(QObject *object, const QString &name);
    // Logs "shown <class>" for a non-modal window, and closes it later when the script says so.
    static void nonModalShown(QWidget *window);
};
