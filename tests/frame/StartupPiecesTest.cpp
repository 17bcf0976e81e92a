// The parts of start-up that need no database: the clock rule, the languages, the grid texts.
#include "forms/dialogs/TF_Single_Form5.h"
#include "frame/ExibeFormulario.h"
#include "frame/GridLocalizer.h"
#include "frame/GridStyleSheet.h"
#include "frame/LanguageDispatcher.h"
#include "frame/LibraryApplication.h"
#include "platform/ui/Language.h"
#include "support/QtApp.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The limit is three hours in either direction, and exactly three hours is still accepted.
TEST(ClockCheck, MoreThanThreeHoursApartIsRefused)
{
    // The 250 milliseconds let the second case put the server on a full second, 13:00:00.000,
    // which is 250 ms less than three hours ahead.
    const QDateTime local(QDate(2026, 3, 10), QTime(10, 0, 0, 250));
    struct Case { const char *tag; qint64 serverOffsetMs; bool refused; };
    // Three hours are 10,800,000 ms. That offset passes with either sign, while 10,801,000 ms is
    // refused with either sign.
    const Case cases[] = {
        {"same-time", 0, false},
        {"server-3h-ahead-same-second", 3 * 3600 * 1000 - 250, false},
        {"server-3h-ahead-exactly", 3 * 3600 * 1000, false},
        {"server-3h-1s-ahead", (3 * 3600 + 1) * 1000, true},
        {"server-3h-behind-exactly", -3 * 3600 * 1000, false},
        {"server-3h-1s-behind", -(3 * 3600 + 1) * 1000, true},
        {"half-a-day-apart", 14 * 3600 * 1000, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RelogiosDivergentes(local.addMSecs(c.serverOffsetMs), local), c.refused) << c.tag;
}

// When start-up fails inside the modal call, the exception must reach the caller and the window
// must not stay behind, neither as an object nor through its global pointer.
TEST(MainWindowRun, AFailedClockReadFreesTheModalWindowAndClearsItsGlobal)
{
    ensureQtApp();
    static TF_Single_Form5 *F_Principal = nullptr;
    // createForm fills F_Principal and returns the window. The QPointer becomes null by itself
    // once the window is deleted, so it can be tested afterwards without touching freed memory.
    QPointer<TF_Single_Form5> janela(Application().createForm(F_Principal));
    EXPECT_ANY_THROW(ExibeFormulario(janela, true));       // no database to read the server's time from
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(F_Principal, nullptr);
}

TEST(Languages, BaseWindowTextsFollowTheActiveLanguage)
{
    ensureQtApp();
    LanguageDispatcher dispatcher;
    // Registers a local object as the main dispatcher, so it has to be unregistered before the
    // test returns.
    LanguageDispatcher::setMain(&dispatcher);
    struct Case { const char *tag; int language; const char *sair; const char *hint; };
    // The order matters: Portuguese comes after two other languages, so its texts must really be
    // written back. The unknown number 9 falls back to language 1.
    const Case cases[] = {
        {"spanish", 2, "&Salir", "Cerrar la pantalla"},
        {"english", 3, "E&xit", "Close the window"},
        {"back-to-portuguese", 1, "&Sair", "Fechar a tela"},
        {"unknown-is-portuguese", 9, "&Sair", "Fechar a tela"},
    };
    TF_Single_Form5 *form = nullptr;
    ui::Form::create(form, nullptr);
    for (const Case &c : cases) {
        dispatcher.setActiveLanguage(c.language);
        // The same window is translated again in each pass, so texts replaced by an earlier
        // language must still be found.
        dispatcher.translateWindow(form);
        EXPECT_EQ(form->B_Sair->text(), c.sair) << c.tag;
        EXPECT_EQ(form->B_Sair->toolTip(), c.hint) << c.tag;
        // The action carries the same caption as the button and has to follow the language with
        // it.
        EXPECT_EQ(form->actSair->text(), c.sair) << c.tag;
        // the library's dispatcher carries Qt's standard texts along
        EXPECT_EQ(ui::language(), c.language <= 3 ? c.language : 1) << c.tag;
    }
    // The window goes first, while its dispatcher is still registered; the global pointer is
    // cleared before the local dispatcher is destroyed.
    delete form;
    LanguageDispatcher::setMain(nullptr);
    ui::releaseLanguage();
}

TEST(GridTexts, TheSecondLanguageOfTheFileOrItsLast)
{
    QTemporaryDir dir;
    struct Case { const char *tag; const char *file; const char *language; const char *text; };
    // The section is chosen by its position, not by its name: the second one if there is one,
    // otherwise the last. With [PTB], [ESP] and [ENU] that is ESP; with [PTB] alone it is PTB. The
    // line that starts with a semicolon is skipped.
    const Case cases[] = {
        {"second-of-three", "[PTB]\nsFind=Localizar\n[ESP]\nsFind=Buscar\n[ENU]\nsFind=Find\n", "ESP", "Buscar"},
        {"only-one-is-the-last", "; grid texts\n[PTB]\nsFind=Localizar\n", "PTB", "Localizar"},
    };
    for (const Case &c : cases) {
        QFile file(dir.filePath(c.tag));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        // Closing writes the buffered text to disk before the localizer opens the file by name.
        file.close();
        GridLocalizer localizer;
        localizer.loadFromFile(file.fileName());
        EXPECT_TRUE(localizer.isActive()) << c.tag;
        EXPECT_EQ(localizer.language(), c.language) << c.tag;
        EXPECT_EQ(localizer.text("sFind", "?"), c.text) << c.tag;
        // A key that is not in the section gives the caller's default text.
        EXPECT_EQ(localizer.text("missing", "fallback"), "fallback") << c.tag;
    }
    GridLocalizer unreadable;
    // A file that cannot be read throws and leaves the localizer inactive.
    EXPECT_THROW(unreadable.loadFromFile(dir.filePath("none")), std::runtime_error);
    EXPECT_FALSE(unreadable.isActive());
}

TEST(GridStyles, WindowsStandardSheetsOnAGrid)
{
    ensureQtApp();
    QTableView grid;
    GridStyleSheet::tableView().applyTo(&grid);
    EXPECT_EQ(grid.font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(grid.font().pointSize(), 8);
    EXPECT_TRUE(grid.alternatingRowColors());
    // Qt paints even rows with Base and odd rows with AlternateBase, so the tinted colour belongs
    // to the first row.
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(0xF1, 0xF0, 0xED));     // rows 0, 2, ...
    EXPECT_EQ(grid.palette().color(QPalette::AlternateBase), QColor(Qt::white));
    // Both groups are checked, because otherwise the selection would change colour when the window
    // loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(grid.palette().color(group, QPalette::Highlight), QColor(0x0A, 0x24, 0x6A)) << group;
        EXPECT_EQ(grid.palette().color(group, QPalette::HighlightedText), QColor(Qt::white)) << group;
    }
    // The header gets its colour through a style sheet, so it is looked for there and not in the
    // palette.
    EXPECT_TRUE(grid.horizontalHeader()->styleSheet().contains(QStringLiteral("#dedebc")));

    const GridStyleSheet banded = GridStyleSheet::bandedTableView();
    // The band header is optional and is read on the next line, so the test stops here if it is
    // absent.
    ASSERT_TRUE(banded.bandHeader.has_value());
    EXPECT_EQ(banded.bandHeader->background, QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(banded.bandHeaderFont.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(banded.bandHeaderFont.pointSize(), 10);
    // A plain table has no bands, and so no style for them.
    EXPECT_FALSE(GridStyleSheet::tableView().bandHeader.has_value());
}

} // namespace
