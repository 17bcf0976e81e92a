/*
 * Drives a numeric edit with real key clicks and focus changes under the Brazilian locale, where
 * the comma separates decimals and the point groups thousands. The fixture puts a plain line edit
 * beside it, because formatting and the range check depend on the focus moving between two
 * controls. Key sequences are run from a table that gives the expected text, value and number of
 * refused keys. Refusals are read from a running counter, so the tests compare it before and
 * after.
 */
#include "forms/numedit/TNumEdit.h"
#include "support/QtApp.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keys of a case: characters as typed, plus H = Home, E = End, < = Left, > = Right, B = Backspace.
void typeKeys(QWidget *target, const QString &keys)
{
    // H, E and B are taken as keys, so a case cannot type those capitals as text; the
    // refused-letter case uses a small a.
    for (QChar c : keys) {
        switch (c.unicode()) {
        case 'H': QTest::keyClick(target, Qt::Key_Home); break;
        case 'E': QTest::keyClick(target, Qt::Key_End); break;
        case '<': QTest::keyClick(target, Qt::Key_Left); break;
        case '>': QTest::keyClick(target, Qt::Key_Right); break;
        case 'B': QTest::keyClick(target, Qt::Key_Backspace); break;
        // toLatin1 gives 0 for a character outside Latin-1, so the cases must keep to that set.
        default: QTest::keyClick(target, c.toLatin1()); break;
        }
    }
}

class TNumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureQtApp();
        m_saved = QLocale();
        // Set before the edit is built, so whatever it reads from the default locale is already
        // Brazilian. TearDown puts the saved one back for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        window = std::make_unique<QWidget>();
        edit = new TNumEdit(window.get());
        other = new QLineEdit(window.get());
        other->move(0, 40);
        window->show();
        window->activateWindow();
        // Widgets only get keyboard focus in an active window, and nearly every check here depends
        // on focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        leaveEdit();                                        // the first control got the focus on show
    }
    void TearDown() override
    {
        window.reset();
        QLocale::setDefault(m_saved);
    }
    // Entering this way selects the whole text, so the first key typed replaces it unless the case
    // starts with H or E.
    void focusEdit()
    {
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    void leaveEdit()
    {
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    // Both edits are children of window, which deletes them; these pointers are not to be used
    // after window.reset().
    TNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    QLocale m_saved;
};

struct KeyCase
{
    const char *tag;
    int decimals;
    double start;
    const char *keys;
    const char *text;                                       // the focused text afterwards
    double value;
    // How much refusedKeys() grows during this case alone, not its total.
    int refused;
};

// With 12345 and the caret after 12, a separator keeps two digits behind it and drops the 5,
// giving 12,34. In 12,34 a second separator only moves the caret behind the first; the 9 then goes
// in there and the last digit falls off, giving 12,93.
const KeyCase keyCases[] = {
    {"comma-types-the-separator", 2, 0, "1234,5", "1234,5", 1234.5, 0},
    {"point-stands-for-the-separator", 2, 0, "12.5", "12,5", 12.5, 0},
    {"minus-makes-negative", 2, 5, "E-", "-5,00", -5, 0},
    {"minus-again-makes-positive", 2, 5, "E--", "5,00", 5, 0},
    {"minus-on-zero-changes-nothing", 2, 0, "E-", "0,00", 0, 0},
    {"minus-replaces-a-whole-selection", 2, 5, "-", "-", 0, 0},
    {"digit-in-front-of-minus-refused", 2, -5, "H1", "-5,00", -5, 1},
    {"second-separator-jumps-after-the-first", 2, 12.34, "H,9", "12,93", 12.93, 0},
    {"full-decimals-at-the-end-refuse-a-digit", 2, 1.23, "E4", "1,23", 1.23, 1},
    {"backspace-still-works-on-full-decimals", 2, 1.23, "EB", "1,2", 1.2, 0},
    {"backspace-inside-full-decimals-removes-one", 2, 1.23, "E<B", "1,3", 1.3, 0},
    {"separator-keeps-decimals-digits-after-caret", 2, 0, "12345H>>,", "12,34", 12.34, 0},
    {"separator-refused-without-decimals", 0, 0, "12,", "12", 12, 1},
    {"letters-refused", 2, 0, "1a2", "12", 12, 1},
    {"three-decimals", 3, 0, "0,1234", "0,123", 0.123, 1},
};

} // namespace

TEST_F(TNumEditTest, KeySequencesUnderBrazilianLocale)
{
    for (const KeyCase &c : keyCases) {
        SCOPED_TRACE(c.tag);
        // Leaving first makes the later focusEdit a real entry, which selects the text again; the
        // case before left the focus in the edit.
        leaveEdit();
        edit->setDecimals(c.decimals);
        edit->setValue(c.start);
        const int refusedBefore = edit->refusedKeys();
        focusEdit();
        typeKeys(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
        EXPECT_EQ(edit->refusedKeys() - refusedBefore, c.refused);
    }
}

TEST_F(TNumEditTest, UnfocusedPaintsSeparatorsAndEntryGivesPlainText)
{
    focusEdit();
    typeKeys(edit, QStringLiteral("1234,5"));
    leaveEdit();
    // The group point and the padded zero show only in the painted text; on entry the text has the
    // padding but no points.
    EXPECT_EQ(edit->displayText(), QStringLiteral("1.234,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->displayText(), QStringLiteral("1234,50"));
    focusEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(TNumEditTest, ValueReadsDigitsAndTheFirstSeparatorOnly)
{
    edit->setText(QStringLiteral("abc"));
    EXPECT_EQ(edit->Value(), 0);
    edit->setText(QStringLiteral("-1.234,5,6"));            // the point is no separator under pt_BR
    // The point is skipped, the first comma starts the decimals and the second is skipped, so the
    // digits read 1234 and 56.
    EXPECT_DOUBLE_EQ(edit->Value(), -1234.56);
    edit->setText(QStringLiteral("-"));
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(TNumEditTest, DecimalsRewriteTheText)
{
    edit->setValue(2.5);
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), QStringLiteral("2,500"));
    edit->setDecimals(0);
    // 2.5 lies exactly half way and goes up; rounding half to even would give 2.
    EXPECT_EQ(edit->text(), QStringLiteral("3"));           // fixed-point text rounds
}

struct RangeCase
{
    const char *tag;
    double min, max, value;
    bool accepted;
};

TEST_F(TNumEditTest, RangeCheckOnLeaving)
{
    // Both limits belong to the range, and two zeros switch the check off. With min 5 and max 0 no
    // value can meet both, so even 5 is refused.
    const RangeCase cases[] = {
        {"no-range-when-both-zero", 0, 0, 11, true},
        {"a-cent-above-max-refused", 1, 10, 10.01, false},
        {"max-itself-accepted", 1, 10, 10, true},
        {"a-cent-below-max-accepted", 1, 10, 9.99, true},
        {"a-cent-above-min-accepted", 1, 10, 1.01, true},
        {"min-itself-accepted", 1, 10, 1, true},
        {"a-cent-below-min-refused", 1, 10, 0.99, false},
        {"negative-range-on-its-min", -10, -1, -10, true},
        {"negative-range-a-cent-below-its-min", -10, -1, -10.01, false},
        {"min-above-max-refuses-all", 5, 0, 5, false},
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.tag);
        leaveEdit();
        edit->MinValue = c.min;
        edit->MaxValue = c.max;
        edit->setValue(c.value);
        int outOfRange = 0, exits = 0;
        edit->OnOutOfRange = [&](TNumEdit *sender) {
            EXPECT_EQ(sender, edit);
            ++outOfRange;
        };
        edit->onExit = [&](QObject *) { ++exits; };
        focusEdit();
        leaveEdit();
        QCoreApplication::processEvents();
        // Each attempt to leave ends in one of two ways: accepted, with one onExit and the focus
        // gone, or refused, with one OnOutOfRange, no onExit and the focus back in the edit.
        EXPECT_EQ(outOfRange, c.accepted ? 0 : 1);
        EXPECT_EQ(exits, c.accepted ? 1 : 0);
        EXPECT_EQ(edit->hasFocus(), !c.accepted);
        // onExit refers to this round's counter, which is gone when the next round calls
        // leaveEdit. The limits go back to zero so that a refused value does not hold the focus
        // there.
        edit->onExit = nullptr;
        edit->MinValue = edit->MaxValue = 0;
    }
}

TEST_F(TNumEditTest, OutOfRangeWithoutHandlerBeeps)
{
    edit->MinValue = 1;
    edit->MaxValue = 10;
    edit->setValue(20);
    focusEdit();
    const int before = edit->refusedKeys();
    leaveEdit();
    QCoreApplication::processEvents();
    // Without a handler the refusal is counted in the same counter as refused keys.
    EXPECT_EQ(edit->refusedKeys() - before, 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(TNumEditTest, TypingStopsWhenTheTextFillsTheWidth)
{
    edit->setDecimals(0);
    edit->setFixedWidth(60);
    edit->setValue(0);
    focusEdit();
    const int before = edit->refusedKeys();
    typeKeys(edit, QStringLiteral("12345678901234567890"));
    const int typed = int(edit->text().size());
    // The number of digits that fit depends on the font, so only loose bounds are checked. If 7
    // fit, the other 13 of the 20 keys must have been refused.
    EXPECT_GT(typed, 2);
    EXPECT_LT(typed, 20);
    EXPECT_EQ(edit->refusedKeys() - before, 20 - typed);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());

    // removing a digit makes room for one again
    typeKeys(edit, QStringLiteral("B9"));
    EXPECT_EQ(edit->text().size(), typed);
    // The count has not moved, so neither the Backspace nor the 9 after it was refused.
    EXPECT_EQ(edit->refusedKeys() - before, 20 - typed);
}
