/*
 * Checks the routines that lock and unlock the controls of a window, and the one that orders a
 * tool bar. A table gives, for each kind of control, the effect of HabilitaControles and of
 * ModoEdicao, which differ for many kinds. One loop builds each control inside a container,
 * applies each routine with false and then true, and reads the state back through observed. The
 * remaining tests look at colours and tab stops, at radio groups that act as containers, and at
 * button positions.
 */
#include "forms/numedit/TNumEdit.h"
#include "frame/ControlState.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "support/QtApp.h"

#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// A window-specific edit derived from the data-aware edit: the edit-state routine leaves it alone.
class CustomDBEdit : public DBEdit
{
public:
    using DBEdit::DBEdit;
};

// The three outcomes the table tells apart; Untouched is also the state expected after unlocking.
enum class Effect { ReadOnly, Disabled, Untouched };

// The factory receives the parent, which then owns the control, so a case leaves nothing to
// delete.
struct KindCase
{
    const char *tag;
    std::function<QWidget *(QWidget *)> make;
    Effect habilita;                                        // what HabilitaControles(false) does
    Effect modo;                                            // what ModoEdicao(false) does
};

// Tests the enabled state first, so a control that is both disabled and read-only counts as
// Disabled. A widget that asControl does not recognise gives null and, while enabled, counts as
// Untouched.
Effect observed(QWidget *w)
{
    if (!w->isEnabled())
        return Effect::Disabled;
    if (Control *c = asControl(w); c && c->controlReadOnly())
        return Effect::ReadOnly;
    return Effect::Untouched;
}

// The two routines are not interchangeable. A DBMemo is disabled by one and made read-only by the
// other, and a DBComboBox reacts only to ModoEdicao. CustomDBEdit shows that HabilitaControles
// accepts a class derived from DBEdit, while ModoEdicao passes over it.
const KindCase kindCases[] = {
    {"edit-read-only", [](QWidget *p) { return new Edit(p); }, Effect::ReadOnly, Effect::ReadOnly},
    {"data-edit-read-only", [](QWidget *p) { return new DBEdit(p); }, Effect::ReadOnly, Effect::ReadOnly},
    {"memo-is-another-edit", [](QWidget *p) { return new DBMemo(p); }, Effect::Disabled, Effect::ReadOnly},
    {"numeric-edit-is-another-edit", [](QWidget *p) { return new TNumEdit(p); }, Effect::Disabled, Effect::Untouched},
    {"button", [](QWidget *p) { return new Button(QStringLiteral("b"), p); }, Effect::Disabled, Effect::Disabled},
    {"speed-button", [](QWidget *p) { return new SpeedButton(QStringLiteral("s"), p); }, Effect::Disabled, Effect::Disabled},
    {"check-box", [](QWidget *p) { return new DBCheckBox(QStringLiteral("c"), p); }, Effect::Disabled, Effect::Disabled},
    {"ext-check-box-only-enabled-state", [](QWidget *p) { return new ExDBCheckBox(QStringLiteral("c"), p); }, Effect::Disabled, Effect::Untouched},
    {"ext-data-radio-read-only-in-edit-mode", [](QWidget *p) { return new ExDBRadioGroup(QStringLiteral("r"), p); }, Effect::Disabled, Effect::ReadOnly},
    {"ext-date-edit", [](QWidget *p) { return new ExDBDateEdit(p); }, Effect::Disabled, Effect::ReadOnly},
    {"look-up-combo", [](QWidget *p) { return new DBLookupComboBox(p); }, Effect::Disabled, Effect::ReadOnly},
    {"data-combo-only-edit-mode", [](QWidget *p) { return new DBComboBox(p); }, Effect::Untouched, Effect::ReadOnly},
    {"calc-edit-only-edit-mode", [](QWidget *p) { return new ExDBCalcEdit(p); }, Effect::Untouched, Effect::ReadOnly},
    {"classic-grid-untouched", [](QWidget *p) { return new DBGrid(p); }, Effect::Untouched, Effect::Untouched},
    {"banded-grid-disabled", [](QWidget *p) { return new BandedGrid(p); }, Effect::Disabled, Effect::Untouched},
    {"derived-edit-not-in-edit-state", [](QWidget *p) { return new CustomDBEdit(p); }, Effect::ReadOnly, Effect::Untouched},
};

} // namespace

TEST(ControlState, EachKindGetsItsEffectAndComesBack)
{
    ensureQtApp();
    for (const KindCase &c : kindCases) {
        SCOPED_TRACE(c.tag);
        QWidget window;
        auto *panel = new QGroupBox(&window);               // controls inside a container are reached too
        QWidget *control = c.make(panel);
        new QLabel(QStringLiteral("rótulo"), panel);        // edit mode enters containers of more than one control

        HabilitaControles(&window, false);
        EXPECT_EQ(observed(control), c.habilita);
        HabilitaControles(&window, true);
        // Unlocking must bring the control back completely, or the second half would start from a
        // state left by the first.
        EXPECT_EQ(observed(control), Effect::Untouched);

        ModoEdicao(&window, false);
        EXPECT_EQ(observed(control), c.modo);
        ModoEdicao(&window, true);
        EXPECT_EQ(observed(control), Effect::Untouched);
    }
}

TEST(ControlState, EditStateLooksAndTabStops)
{
    ensureQtApp();
    QWidget window;
    auto *edit = new DBEdit(&window);
    auto *memo = new DBMemo(&window);
    EstadoEdicao(edit, false);
    EstadoEdicaoControle(memo, false);
    EXPECT_TRUE(edit->isEnabled());                         // locking never disables
    EXPECT_EQ(baseColor(edit), lockedColor());
    // Click focus takes a locked edit out of the tab order but still lets the user click into it,
    // for instance to copy its text.
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(memo->focusPolicy(), Qt::StrongFocus);        // a locked memo keeps its tab stop
    EXPECT_TRUE(memo->controlReadOnly());
    // Disabled by hand to show that unlocking also enables the control, although locking never
    // disabled it.
    edit->setEnabled(false);
    EstadoEdicaoControle(edit, true);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(edit->controlReadOnly());
    EXPECT_EQ(baseColor(edit), editableColor());
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
}

TEST(ControlState, ClassicRadioGroupOfSeveralItemsIsEnteredNotTreated)
{
    ensureQtApp();
    QWidget window;
    auto *several = new RadioGroup(QStringLiteral("a"), &window);
    several->setItems({QStringLiteral("x"), QStringLiteral("y")});
    auto *single = new RadioGroup(QStringLiteral("b"), &window);
    single->setItems({QStringLiteral("x")});
    // With two items the group is treated as a container and stays enabled itself. With one item
    // it is handled as a single control and is disabled.
    ModoEdicao(&window, false);
    EXPECT_TRUE(several->isEnabled());
    EXPECT_FALSE(single->isEnabled());
    HabilitaControles(&window, false);                      // entered first, then treated itself
    EXPECT_FALSE(several->isEnabled());
}

TEST(ControlState, ToolBarOrderFollowsTags)
{
    ensureQtApp();
    // The bar is never shown, so isVisible() would be false for all the buttons; leaving one out
    // must depend on an explicit hide.
    QWidget bar;
    // Tags give the wanted place: button 1 comes first, then 2, then 0. Tag 7 is outside the range
    // 0 to 3 for four buttons.
    const int tags[] = {2, 0, 1, 7};
    const int widths[] = {10, 20, 30, 40};
    QList<QWidget *> buttons;
    for (int i = 0; i < 4; ++i) {
        auto *b = new SpeedButton(QString::number(i), &bar);
        // All start at x 100, so a button that was not moved can be recognised, and y 3 shows that
        // only the horizontal position changes.
        b->setGeometry(100, 3, widths[i], 20);
        setTag(b, tags[i]);
        buttons << b;
    }
    OrdenaToolBar(&bar);
    // Each button starts where the widths before it end: 0, then 20, then 20 + 30 = 50.
    EXPECT_EQ(buttons[1]->x(), 0);
    EXPECT_EQ(buttons[2]->x(), 20);
    EXPECT_EQ(buttons[0]->x(), 50);
    EXPECT_EQ(buttons[3]->x(), 100);                        // a tag not below the count stays
    EXPECT_EQ(buttons[0]->y(), 3);

    buttons[1]->hide();                                     // hidden buttons take no room
    // Without the 20 units of button 1, the others move up to 0 and 30.
    OrdenaToolBar(&bar);
    EXPECT_EQ(buttons[2]->x(), 0);
    EXPECT_EQ(buttons[0]->x(), 30);
}
