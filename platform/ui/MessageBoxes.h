#pragma once
// Message boxes and questions, answered by a responder in tests. They sit below the exception
// guard, which shows an error box when no handler is installed, and below the dialog service,
// which offers them beside its modal runs.

#include "platform/ui/ModalWindow.h"

#include <QList>
#include <QString>
#include <functional>

namespace ui {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

struct ShownMessage
{
    MessageKind kind;
    QString caption;
    QString text;
    Buttons buttons;
    int answer = mrNone;
    QString details;                                      // technical text behind a "details" button
};

class MessageBoxes
{
public:
    static MessageBoxes &instance();

    int message(MessageKind kind, const QString &text, Buttons buttons, const QString &caption = {},
                const QString &details = {});
    int openBoxes() const { return m_openBoxes; }        // real boxes running their own loop
    static QString defaultTitle(MessageKind kind);        // of a box given none, in the language

    using Responder = std::function<int(const ShownMessage &)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    const QList<ShownMessage> &shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }
    void reset();                                         // no responder, nothing shown

private:
    Responder m_responder;
    QList<ShownMessage> m_shown;
    int m_openBoxes = 0;
};

} // namespace ui
