/*
 * Translates window texts by looking up their design text in a fixed table, for the language
 * chosen with setActiveLanguage. translateWindow stores each design text as a property on its
 * widget at the first pass and translates from that property from then on, so repeated passes
 * never translate a translation. main() gives the dispatcher registered with setMain, or a
 * built-in Portuguese one while none is registered.
 */
#include "frame/LanguageDispatcher.h"
#include "platform/ui/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace {

struct Translation
{
    // The look-up key: it must equal the widget's text exactly, with its "&" and accents, in
    // UTF-8.
    const char *portuguese;                                // the design text
    const char *spanish;
    const char *english;
};

// Texts of the shared base windows. The older payables bases were designed in Spanish; their
// design texts translate to themselves in Spanish.
const Translation translations[] = {
    {"&Sair", "&Salir", "E&xit"},
    {"&Salir", "&Salir", "E&xit"},
    {"Fechar a tela", "Cerrar la pantalla", "Close the window"},
    {"Cerra la pantalla", "Cerrar la pantalla", "Close the window"},
    {"&OK", "&OK", "&OK"},
    {"&Cancela", "&Cancelar", "&Cancel"},
    {"&Imprime", "&Imprimir", "&Print"},
    {"Imprimir o relatório", "Imprimir el informe", "Print the report"},
    {"Mensagem", "Mensaje", "Message"},
    {"Copiar informações técnicas", "Copiar informaciones técnicas", "Copy technical information"},
    {"Fechar", "Cerrar", "Close"},
    {"Inconsistências Contábeis", "Inconsistencias Contables", "Accounting Inconsistencies"},
    {"Empresa", "Empresa", "Company"},
    {"Data", "Fecha", "Date"},
    {"Chave", "Clave", "Key"},
    {"Espécie", "Especie", "Kind"},
    {"Documento", "Documento", "Document"},
    {"Descrição", "Descripción", "Description"},
};

const char *designTextProperty = "brelvexDesignText";
const char *designHintProperty = "brelvexDesignHint";

LanguageDispatcher *mainDispatcher = nullptr;
// Until the data module's dispatcher exists; nothing to destroy, so it outlives any unload code.
constinit LanguageDispatcher portuguese;

template <typename T>
void translateTexts(T *object, const LanguageDispatcher &dispatcher)
{
    QVariant text = object->property(designTextProperty);
    // Only the first pass reads the widget. A text that other code sets later is replaced by the
    // stored design text at the next translation.
    if (!text.isValid()) {
        text = object->text();
        object->setProperty(designTextProperty, text);
    }
    object->setText(dispatcher.translate(text.toString()));
    QVariant hint = object->property(designHintProperty);
    if (!hint.isValid()) {
        hint = object->toolTip();
        object->setProperty(designHintProperty, hint);
    }
    if (!hint.toString().isEmpty())
        object->setToolTip(dispatcher.translate(hint.toString()));
}

} // namespace

void LanguageDispatcher::setActiveLanguage(int language)
{
    // Out-of-range values fall back: 0 or 4 gives 1.
    m_active = language >= Portuguese && language <= English ? language : Portuguese;
    // the library's own dispatcher also sets Qt's standard texts and the message box titles
    if (this == &main())
        ui::setLanguage(m_active);
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

QString LanguageDispatcher::translate(const QString &designText) const
{
    // Portuguese skips the table, so a window designed in Spanish keeps its Spanish texts.
    if (m_active == Portuguese)
        return designText;
    // The first matching row wins. With English active "&Salir" matches the second row and gives
    // "E&xit"; a text found in no row is returned as it came.
    for (const Translation &t : translations) {
        if (designText == QString::fromUtf8(t.portuguese))
            return QString::fromUtf8(m_active == Spanish ? t.spanish : t.english);
    }
    return designText;
}

void LanguageDispatcher::translateWindow(QWidget *window) const
{
    if (!window)
        return;
    // The title can share the property name with the labels and buttons, because findChildren does
    // not return the window itself.
    QVariant title = window->property(designTextProperty);
    if (!title.isValid()) {
        title = window->windowTitle();
        window->setProperty(designTextProperty, title);
    }
    window->setWindowTitle(translate(title.toString()));
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        translateTexts(button, *this);
    for (QAction *action : window->findChildren<QAction *>())
        translateTexts(action, *this);
    for (QLabel *label : window->findChildren<QLabel *>())
        translateTexts(label, *this);
}

LanguageDispatcher &LanguageDispatcher::main()
{
    return mainDispatcher ? *mainDispatcher : portuguese;
}

// Takes no ownership: pass nullptr before the registered dispatcher is destroyed, and main() falls
// back to the built-in one.
void LanguageDispatcher::setMain(LanguageDispatcher *dispatcher)
{
    mainDispatcher = dispatcher;
}
