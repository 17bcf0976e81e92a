/*
 * Drives data-bound controls with real key presses and clicks and checks both directions of the
 * binding. A control gets a data source and a field name, and shows the current row once the query
 * is open. User input puts the row in edit state; text editors hand their value to the field when
 * they lose the focus, while check box, radio group and look-up combo write it at once. Cancelling
 * the row brings the stored values back into the controls. The window, source, query and error
 * list used throughout come from the fixture.
 */
#include "WidgetFixture.h"

#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/FieldRow.h"
#include "platform/widgets/ToolBarButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

using namespace widgets;

TEST_F(WidgetTest, EditShowsFieldAndUserTypingEditsTheRowOnLeave)
{
    auto *edit = new DBEdit(window.get());
    auto *other = new QLineEdit(window.get());
    // No layout is used here, so the second control is moved down by hand to keep it from covering
    // the first.
    other->move(0, 40);
    edit->setDataSource(source.get());
    edit->setDataField(QStringLiteral("NOME"));
    query->open();
    showWindow();
    EXPECT_EQ(edit->text(), QStringLiteral("Ana"));
    // The limit is taken from the field's declared length once the query is open; the test does
    // not set it.
    EXPECT_EQ(edit->maxLength(), 20);

    // a value set from code shows at once and leaves nothing to hand over
    int changes = 0;
    edit->onChange = [&](QObject *) { ++changes; };
    query->edit();
    query->fieldByName("NOME")->setValue(QStringLiteral("Ana Maria"));
    EXPECT_EQ(edit->text(), QStringLiteral("Ana Maria"));
    // onChange reports what the user types. A value arriving from the field must not fire it, or
    // the control would take it for input still to be written.
    EXPECT_EQ(changes, 0);
    query->cancel();
    EXPECT_EQ(edit->text(), QStringLiteral("Ana"));

    // typing puts the row in edit; the field takes the text when the control is left
    int exits = 0;
    edit->onExit = [&](QObject *sender) {
        EXPECT_EQ(sender, edit);
        ++exits;
    };
    focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Alice"));
    EXPECT_EQ(query->state(), db::DataSetState::Edit);
    // One change for each letter of "Alice"; the first letter replaces the selected text in the
    // same step.
    EXPECT_EQ(changes, 5);
    // The row is in edit state, but the field keeps the old name until the focus moves on.
    EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Ana"));
    focus(other);
    EXPECT_EQ(query->fieldByName("NOME")->asString(), QStringLiteral("Alice"));
    EXPECT_EQ(exits, 1);

    // moving to another row shows that row
    query->next();
    EXPECT_EQ(edit->text(), QStringLiteral("Bruno"));
}

TEST_F(WidgetTest, ReadOnlySourcesRefuseTypingWithoutEditingTheRow)
{
    auto *edit = new DBEdit(window.get());
    edit->setDataSource(source.get());
    edit->setDataField(QStringLiteral("NOME"));
    query->open();
    showWindow();

    // Each lock is paired with its opposite so that the next case is refused by its own lock alone
    // and not by one left over.
    struct Case { const char *tag; std::function<void()> lock, unlock; };
    const Case cases[] = {
        {"control-read-only", [&] { edit->setControlReadOnly(true); }, [&] { edit->setControlReadOnly(false); }},
        {"data-set-read-only", [&] { query->readOnly = true; }, [&] { query->readOnly = false; }},
        {"field-read-only", [&] { query->fieldByName("NOME")->readOnly = true; },
         [&] { query->fieldByName("NOME")->readOnly = false; }},
        {"source-without-auto-edit", [&] { source->autoEdit = false; }, [&] { source->autoEdit = true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        c.lock();
        edit->setDataField(QStringLiteral("NOME"));        // re-reads the editable state
        focus(edit);
        QTest::keyClicks(edit, QStringLiteral("x"));
        // Checking the text alone would not be enough: a refused key must not put the row in edit
        // state either.
        EXPECT_EQ(query->state(), db::DataSetState::Browse);
        EXPECT_EQ(edit->text(), QStringLiteral("Ana"));
        c.unlock();
    }
}

TEST_F(WidgetTest, DateAndNumberEditorsWriteTypedValues)
{
    auto *date = new DBDateEdit(window.get());
    auto *number = new ExDBCalcEdit(window.get());
    auto *other = new QLineEdit(window.get());
    number->move(0, 30);
    other->move(0, 60);
    date->setDataSource(source.get());
    date->setDataField(QStringLiteral("DATA_BASE"));
    number->setDataSource(source.get());
    number->setDataField(QStringLiteral("VALOR"));
    query->open();
    showWindow();
    EXPECT_EQ(date->text(), QStringLiteral("05/01/2026"));
    EXPECT_EQ(number->text(), QStringLiteral("10,50"));

    focus(date);
    date->selectAll();
    // Only digits are typed, as the control supplies the separators: 31122025 is read day first as
    // 31/12/2025.
    QTest::keyClicks(date, QStringLiteral("31122025"));
    focus(number);
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("-7,25x"));    // the letter is refused
    focus(other);
    EXPECT_EQ(query->fieldByName("DATA_BASE")->asDateTime().date(), QDate(2025, 12, 31));
    // Decimal(-725, 2) is -725 with two decimal places, the -7,25 that was typed with a decimal
    // comma.
    EXPECT_EQ(query->fieldByName("VALOR")->asDecimal(), db::Decimal(-725, 2));

    // a date that does not exist is refused and the control keeps the focus
    focus(date);
    date->selectAll();
    // 31 February does not exist, so leaving the control reports an error, and the field keeps the
    // date written before.
    QTest::keyClicks(date, QStringLiteral("31022025"));
    focus(other);
    // Pending events have to run before the focus is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("não é uma data válida")));
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(query->fieldByName("DATA_BASE")->asDateTime().date(), QDate(2025, 12, 31));
    errors.clear();                                         // the errors this test provokes were checked above
}

TEST_F(WidgetTest, ChoiceControlsWriteTheirValuesOnClick)
{
    auto *check = new DBCheckBox(QStringLiteral("Ativo"), window.get());
    check->valueChecked = QStringLiteral("S");
    check->valueUnchecked = QStringLiteral("N");
    check->setDataSource(source.get());
    check->setDataField(QStringLiteral("ATIVO"));
    auto *radio = new DBRadioGroup(QStringLiteral("Tipo"), window.get());
    radio->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
    // The values match the items by position: index 0 shows "Física" and stores PF, index 1 shows
    // "Jurídica" and stores PJ.
    radio->values = {QStringLiteral("PF"), QStringLiteral("PJ")};
    radio->setDataSource(source.get());
    radio->setDataField(QStringLiteral("TIPO"));
    radio->move(0, 40);
    query->open();
    showWindow();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(radio->itemIndex(), 0);

    // The click lands near the left edge, where the box itself is drawn, as the control may be
    // wider than its caption.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(query->state(), db::DataSetState::Edit);
    EXPECT_EQ(query->fieldByName("ATIVO")->asString(), QStringLiteral("N"));

    // The buttons are found in the order they were created, so index 1 is the second choice.
    auto *second = radio->findChildren<QAbstractButton *>().at(1);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, second->height() / 2));
    EXPECT_EQ(query->fieldByName("TIPO")->asString(), QStringLiteral("PJ"));

    query->cancel();
    query->last();                                          // Null shows no choice
    EXPECT_EQ(radio->itemIndex(), -1);

    // a locked check box does not toggle
    check->setControlReadOnly(true);
    const bool before = check->isChecked();
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    EXPECT_EQ(check->isChecked(), before);
    EXPECT_EQ(query->state(), db::DataSetState::Browse);
}

TEST_F(WidgetTest, LookupComboShowsListTextAndStoresTheKey)
{
    // The list query is held by pointer because the test destroys it while the combo and its
    // source are still alive.
    auto types = std::make_unique<db::Query>();
    types->setSql(QStringLiteral("SELECT 'PF' codigo, 'Pessoa Física' descricao FROM dual"
                                 " UNION ALL SELECT 'PJ', 'Pessoa Jurídica' FROM dual"));
    db::DataSource typesSource;
    typesSource.setDataSet(types.get());
    auto *combo = new DBLookupComboBox(window.get());
    combo->setDataSource(source.get());
    combo->setDataField(QStringLiteral("TIPO"));
    combo->setListSource(&typesSource);
    combo->setKeyField(QStringLiteral("CODIGO"));
    combo->setListField(QStringLiteral("DESCRICAO"));
    types->open();
    query->open();
    showWindow();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Pessoa Física"));

    focus(combo);
    // The arrow key selects the next list entry, and its key PJ is in the field at once, without
    // the focus leaving the combo.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(query->fieldByName("TIPO")->asString(), QStringLiteral("PJ"));
    EXPECT_EQ(query->state(), db::DataSetState::Edit);
    query->cancel();
    query->next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Pessoa Jurídica"));

    types.reset();                                          // the list goes: nothing left to choose
    EXPECT_EQ(combo->count(), 0);
    // With its list gone the combo must also give up its key, or it would hold a value that no
    // entry stands for.
    EXPECT_FALSE(combo->keyValue().isValid());
}

TEST_F(WidgetTest, AssignedHandlersSeeEnterAndKeysAndCanSwallowThem)
{
    auto *edit = new DBEdit(window.get());
    auto *other = new QLineEdit(window.get());
    other->move(0, 40);
    edit->setDataSource(source.get());
    edit->setDataField(QStringLiteral("NOME"));
    query->open();
    showWindow();
    focus(other);
    QStringList seen;
    edit->onEnter = [&](QObject *) { seen << QStringLiteral("enter"); };
    // a window replaces the handler and calls the one it replaced
    auto base = edit->onEnter;
    // The earlier handler is captured as a copy. A reference to edit->onEnter would by now lead to
    // this new handler, which would then call itself without end.
    edit->onEnter = [&, base](QObject *sender) {
        base(sender);
        seen << QStringLiteral("window");
    };
    // The key is passed by reference, and setting it to 0 swallows it before the edit sees it.
    edit->onKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_X)
            key = 0;
    };
    focus(edit);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("enter"), QStringLiteral("window")}));
    // Position 3 is the end of "Ana". It also clears any selection made on entering, so the typed
    // letter is added instead of replacing the name.
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, QStringLiteral("xa"));
    EXPECT_EQ(edit->text(), QStringLiteral("Anaa"));
}

TEST_F(WidgetTest, NumberEditorKeepsTheDecimalsOfAFloatingPointField)
{
    db::Query ratios;
    ratios.setSql(QStringLiteral("SELECT CAST(3.75 AS DOUBLE) ratio FROM dual"));
    ratios.cachedUpdates = true;
    db::DataSource ratiosSource;
    ratiosSource.setDataSet(&ratios);
    auto *number = new ExDBCalcEdit(window.get());
    auto *other = new QLineEdit(window.get());
    other->move(0, 40);
    number->setDataSource(&ratiosSource);
    number->setDataField(QStringLiteral("RATIO"));
    ratios.open();
    showWindow();
    EXPECT_EQ(number->text(), QStringLiteral("3,75"));
    focus(number);
    // With the cursor at the end, the typed 1 turns "3,75" into "3,751". The third decimal has to
    // reach the field, so the editor may not round to the two decimals it showed first.
    number->setCursorPosition(int(number->text().size()));
    QTest::keyClicks(number, QStringLiteral("1"));
    focus(other);
    EXPECT_DOUBLE_EQ(ratios.fieldByName("RATIO")->asFloat(), 3.751);
}

TEST_F(WidgetTest, FieldRowBindsItsControlUnderTheCaption)
{
    auto *form = new QFormLayout(window.get());
    auto *edit = addFieldRow<DBEdit>(form, QStringLiteral("Nome"), source.get(), QStringLiteral("NOME"), "E_Nome");
    query->open();
    showWindow();
    // The row was added to a layout, but a layout cannot be the parent of a widget; the edit
    // belongs to the window the layout is set on.
    EXPECT_EQ(edit->parentWidget(), window.get());
    EXPECT_EQ(edit->objectName(), QStringLiteral("E_Nome"));
    EXPECT_EQ(edit->text(), QStringLiteral("Ana"));
    auto *label = qobject_cast<QLabel *>(form->labelForField(edit));
    // The label is used on the next line, so a missing one has to end the test here.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Nome"));
}

TEST_F(WidgetTest, ToolBarButtonIsHiddenAndShownThroughItsAction)
{
    auto *bar = new QToolBar(window.get());
    auto *button = new QToolButton(bar);
    // QToolBar wraps an added widget in an action, and the toolbar shows or hides the widget
    // according to that action. Calling setVisible on the button itself would not last.
    QAction *action = bar->addWidget(button);
    QAction *other = bar->addWidget(new QToolButton(bar));
    setToolBarButtonVisible(bar, button, false);
    EXPECT_FALSE(action->isVisible());
    // The second button shows that only the action belonging to the given button is changed.
    EXPECT_TRUE(other->isVisible());
    setToolBarButtonVisible(bar, button, true);
    EXPECT_TRUE(action->isVisible());
}

// An edit is as wide as its field's declared length: typing a long name or moving to a row with
// a short one leaves it, and the edit beside it, where they were.
TEST_F(WidgetTest, AnEditKeepsItsWidthWhateverItHolds)
{
    auto *row = new QHBoxLayout(window.get());
    auto *name = new DBEdit(window.get());
    auto *beside = new QLineEdit(window.get());
    row->addWidget(name);
    row->addWidget(beside);
    row->addStretch();
    name->setDataField(QStringLiteral("NOME"));             // VARCHAR2(20)
    openShown(name);
    // The layout is applied while events are processed; sizes and positions read earlier would not
    // be the final ones.
    QCoreApplication::processEvents();
    const QSize hint = name->sizeHint();
    const QSize least = name->minimumSizeHint();
    const int besideAt = beside->x();
    // The sample name has exactly 20 characters, the declared length of the field, so the edit
    // must offer room for a full value while it shows only "Ana".
    EXPECT_GE(hint.width(), name->fontMetrics().horizontalAdvance(QStringLiteral("BARTOLOMEU DE GUSMAO")));

    focus(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Bartolomeu de Gusmao"));
    QCoreApplication::processEvents();
    EXPECT_EQ(name->sizeHint(), hint);
    EXPECT_EQ(name->minimumSizeHint(), least);
    // The neighbour's position reveals a change of width that the size hints alone might not show.
    EXPECT_EQ(beside->x(), besideAt);
    // The long name is discarded first, so that the move to row 2 takes no pending edit along.
    query->cancel();
    query->setRecNo(2);                                     // "Bruno"
    QCoreApplication::processEvents();
    EXPECT_EQ(name->sizeHint(), hint);
    EXPECT_EQ(beside->x(), besideAt);
}
