/*
 * Reads a settings file into one shared Script and hooks the dialog service, so that message boxes
 * and modal windows are answered from it. The responder, the modal handler and the log look the
 * script up at each call, so they fall back to doing nothing once uninstall has freed it.
 * Non-modal windows and watched objects are reported by their callers through nonModalShown and
 * watch.
 */
#include "frame/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

struct Script
{
    bool active = false;
    QString logFile;
    int answer = ui::mrNone;                               // mrNone: the box's first button
    int modalResult = ui::mrCancel;
    QStringList triggers;
    bool closeNonModal = false;
};

// The script read at start-up, freed by uninstall() at unload; never left to static destruction,
// since windows freed at unload still log through it.
Script *installed = nullptr;

QString oneLine(QString text)
{
    // The pair is replaced first; otherwise the second pass would take its line feed and leave a
    // stray carriage return in the log.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

int answerCode(const QString &word)
{
    if (word == QLatin1String("yes")) return ui::mrYes;
    if (word == QLatin1String("no")) return ui::mrNo;
    if (word == QLatin1String("cancel")) return ui::mrCancel;
    if (word == QLatin1String("ok")) return ui::mrOk;
    return ui::mrNone;
}

QString kindName(ui::MessageKind kind)
{
    switch (kind) {
    case ui::MessageKind::Information: return QStringLiteral("information");
    case ui::MessageKind::Warning: return QStringLiteral("warning");
    case ui::MessageKind::Error: return QStringLiteral("error");
    case ui::MessageKind::Confirmation: return QStringLiteral("confirmation");
    }
    return {};
}

// Only the caption is stripped, not the script's text, so a script writes "Visualiza" to match
// "&Visualiza".
QString plainText(const QString &caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// Actions are searched before buttons and the first match ends the search, so a caption used by
// both triggers the action.
void triggerByText(QWidget *window, const QString &wanted)
{
    for (QAction *action : window->findChildren<QAction *>()) {
        if (plainText(action->text()) == wanted) {
            action->trigger();
            return;
        }
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (plainText(button->text()) == wanted) {
            button->click();
            return;
        }
    }
    DialogScript::log(QStringLiteral("missing %1").arg(wanted));
}

void handleModal(QWidget *window)
{
    if (!installed)
        return;
    DialogScript::log(QStringLiteral("modal %1 %2").arg(QString::fromLatin1(window->metaObject()->className()),
                                                        window->windowTitle()));
    for (QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>()) {
        if (memo->isReadOnly())
            DialogScript::log(QStringLiteral("memo ") + oneLine(memo->toPlainText()));
    }
    // A trigger may close or even delete the window. The guarded pointer notices deletion, and the
    // remaining triggers are skipped once the window is gone or hidden.
    QPointer<QWidget> guard(window);
    for (const QString &wanted : std::as_const(installed->triggers)) {
        if (guard && guard->isVisible())
            triggerByText(guard, wanted);
    }
    if (!guard || !guard->isVisible())
        return;
    // A form ends with the scripted result; other windows have no such result to set and are just
    // closed.
    if (auto *form = qobject_cast<ui::Form *>(guard.data()))
        form->setModalResult(installed->modalResult);
    else
        guard->close();
}

} // namespace

void DialogScript::installFromEnvironment()
{
    const QString path = qEnvironmentVariable("BRELVEX_DIALOG_SCRIPT");
    if (path.isEmpty())
        return;
    QFile file(path);
    // A script that is named but cannot be read stops the start with an exception, before anything
    // is installed.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot read the dialog script %1").arg(path).toStdString());
    Script s;
    s.active = true;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first blank only, so "trigger Save as" gives the key "trigger" and the
        // value "Save as". Triggers add up in file order, a repeated log, answer or modal line
        // overrides the earlier one, and unknown keys are ignored.
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString value = line.section(QLatin1Char(' '), 1).trimmed();
        if (key == QLatin1String("log"))
            s.logFile = value;
        else if (key == QLatin1String("answer"))
            s.answer = answerCode(value);
        else if (key == QLatin1String("modal"))
            s.modalResult = answerCode(value) == ui::mrOk ? ui::mrOk : ui::mrCancel;
        else if (key == QLatin1String("trigger"))
            s.triggers.append(value);
        else if (key == QLatin1String("close-nonmodal"))
            s.closeNonModal = true;
    }
    // Swapped in only after the whole file is parsed; a script from an earlier call is freed here.
    delete std::exchange(installed, new Script(std::move(s)));
    ui::dialogs().setResponder([](const ui::ShownMessage &shown) {
        log(QStringLiteral("message %1 %2").arg(kindName(shown.kind), oneLine(shown.text)));
        return installed ? installed->answer : int(ui::mrNone);
    });
    ui::dialogs().setModalHandler(handleModal);
}

bool DialogScript::active()
{
    return installed && installed->active;
}

void DialogScript::uninstall()
{
    delete std::exchange(installed, nullptr);
}

void DialogScript::log(const QString &line)
{
    if (!active() || installed->logFile.isEmpty())
        return;
    // Opened and closed for each line, so what was logged is already handed over if the program
    // ends abruptly. A file that cannot be opened drops the line silently.
    QFile file(installed->logFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

void DialogScript::watch(QObject *object, const QString &name)
{
    if (!active() || !object)
        return;
    // The name is captured by value because destroyed is emitted from the QObject destructor, when
    // the derived parts of the object are already gone.
    QObject::connect(object, &QObject::destroyed, [name] { log(QStringLiteral("freed ") + name); });
}

void DialogScript::nonModalShown(QWidget *window)
{
    log(QStringLiteral("shown ") + QString::fromLatin1(window->metaObject()->className()));
    if (!installed || !installed->closeNonModal)
        return;
    QPointer<QWidget> guard(window);
    // Runs once control is back in the event loop, after the caller has finished showing the
    // window. With the window as context, the call is dropped if the window dies first.
    QTimer::singleShot(0, window, [guard] {
        if (guard) {
            guard->close();
            // A window may refuse to close in its close event, so its state afterwards is logged
            // too.
            log(QStringLiteral("closed %1 %2").arg(QString::fromLatin1(guard->metaObject()->className()),
                                                   guard->isVisible() ? QStringLiteral("visible")
                                                                      : QStringLiteral("hidden")));
        }
    });
}
