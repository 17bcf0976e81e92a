#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ui {

namespace {

// Debian's qt6-translations-l10n names its files by these locales.
const char *const qtLocales[] = {"pt_BR", "es", "en"};

int active = 1;
// Installed on the application object while the library runs; a plain pointer, freed at
// shut-down, so static destruction never meets it.
QTranslator *qtTexts = nullptr;

void installQtTexts()
{
    releaseLanguage();
    if (!QCoreApplication::instance())
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("qtbase_") + QLatin1String(qtLocales[active - 1]);
    if (translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get()))
        qtTexts = translator.release();
}

} // namespace

void setLanguage(int language)
{
    active = language >= 1 && language <= 3 ? language : 1;
    installQtTexts();
}

int language()
{
    return active;
}

void releaseLanguage()
{
    if (!qtTexts)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(qtTexts);
    delete qtTexts;
    qtTexts = nullptr;
}

} // namespace ui
