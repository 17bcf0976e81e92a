/*
 * Checks that the texts of Qt's own dialogs follow the language code passed to setLanguage, and
 * that releaseLanguage brings Qt's texts back. A real message box is opened, and a timer running
 * inside its modal loop reads the title and buttons before clicking No. The language applies to
 * the whole process, so the fixture releases it after each test.
 */
#include "platform/ui/Language.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtApp.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

namespace {

struct SeenBox
{
    QString title;
    QStringList buttons;
};

// Shows a real confirmation box, reads its title and buttons as a user sees them, answers No.
SeenBox realConfirmation()
{
    SeenBox seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // No box may be active yet on an early tick. The handler then just returns, and the timer
        // tries again 20 ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text().remove(QLatin1Char('&')));
        // The order of buttons in a box depends on the platform style, so the names are sorted and
        // the expected lists are written in sorted order.
        seen.buttons.sort();
        box->button(QMessageBox::No)->click();
    });
    // The timer has to be running before message() is called, because that call blocks until a
    // button is clicked.
    timer.start(20);
    MessageBoxes::instance().reset();
    const int answer = MessageBoxes::instance().message(MessageKind::Confirmation, QStringLiteral("Gravar?"),
                                                        Buttons::YesNoCancel);
    EXPECT_EQ(answer, mrNo);
    return seen;
}

class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureQtApp(); }
    void TearDown() override
    {
        setLanguage(1);
        // Releasing comes last, since another setLanguage after it would put the translated texts
        // back.
        releaseLanguage();
        MessageBoxes::instance().reset();
    }
};

} // namespace

TEST_F(LanguageTest, StandardButtonsAndTitlesFollowTheLanguage)
{
    struct Case { const char *tag; int language; QString title; QStringList buttons; };
    const Case cases[] = {
        {"portuguese", 1, QStringLiteral("Confirmação"),
         {QStringLiteral("Cancelar"), QStringLiteral("Não"), QStringLiteral("Sim")}},
        {"spanish", 2, QStringLiteral("Confirmación"),
         {QStringLiteral("Cancelar"), QStringLiteral("No"), QStringLiteral("Sí")}},
        {"english", 3, QStringLiteral("Confirmation"),
         {QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}},
        {"unknown-code-is-portuguese", 7, QStringLiteral("Confirmação"),
         {QStringLiteral("Cancelar"), QStringLiteral("Não"), QStringLiteral("Sim")}},
    };
    // Code 7 expects the same texts as code 1. It follows English, so texts left over from the
    // previous case would show up as a failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        setLanguage(c.language);
        const SeenBox seen = realConfirmation();
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.buttons, c.buttons);
    }
}

TEST_F(LanguageTest, PrintDialogIsInPortuguese)
{
    setLanguage(1);
    QPrinter printer;
    QPrintDialog dialog(&printer);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir"));
    QStringList buttons;
    for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : box->buttons())
            buttons.append(button->text().remove(QLatin1Char('&')));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancelar"))) << buttons.join(QLatin1Char('|')).toStdString();
    // The list is searched for whole entries, so "Cancelar" does not count as "Cancel".
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel")));
}

TEST_F(LanguageTest, ReleasingRestoresQtsOwnTexts)
{
    setLanguage(1);
    releaseLanguage();
    EXPECT_EQ(realConfirmation().buttons,
              (QStringList{QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")}));
}
