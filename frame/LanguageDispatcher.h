#pragma once
// The translated texts of the shared base windows: 1 Portuguese (the design texts), 2 Spanish,
// 3 English. The active language comes from the host's "LANGUAGE" parameter at DBSync.

#include <QString>

class QWidget;

class LanguageDispatcher
{
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    int activeLanguage() const { return m_active; }
    void setActiveLanguage(int language);                  // anything but 1..3 gives Portuguese
    static QString languageName(int language);

    // The text of a design text in the active language; a text without translation stays.
    QString translate(const QString &designText) const;
    // Translates the caption, buttons, actions, labels and hints of a window. The design texts
    // are kept on the widgets, so a window can be translated again after the language changed.
    void translateWindow(QWidget *window) const;

    // The dispatcher of the library's data module; until it exists, a Portuguese one.
    static LanguageDispatcher &main();
    static void setMain(LanguageDispatcher *dispatcher);

private:
    int m_active = Portuguese;
};
