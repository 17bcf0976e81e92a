// Keyboard and button behaviour of the plain dialog bases.
#include "forms/dialogs/TF_Single_Form.h"
#include "forms/dialogs/TF_Single_Form5.h"
#include "forms/dialogs/TFilter.h"
#include "forms/dialogs/TFilter5.h"
#include "frame/SharedRoutines.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class DialogBasesTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureQtApp(); ui::dialogs().reset(); }
    // The modal handlers installed by the tests capture locals by reference, so they are dropped
    // before those locals could be used again.
    void TearDown() override { ui::dialogs().reset(); }

    // The pointer is taken by reference because Form::create fills it in. The caller owns the form
    // and deletes it.
    template <typename T>
    static T *showActive(T *&global)
    {
        ui::Form::create(global, nullptr);
        global->show();
        // Keyboard focus belongs to the active window, and pending events have to be processed for
        // the show and the activation to take effect.
        QApplication::setActiveWindow(global);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::deadControls(global), QStringList());
        return global;
    }
    template <typename T>
    static QLineEdit *addEdit(T *form, const QString &name)
    {
        // The client area is the parent, so the edit goes when the form is deleted. Its object
        // name lets a test tell which widget has the focus.
        auto *edit = new QLineEdit(form->clientArea());
        edit->setObjectName(name);
        form->clientLayout()->addWidget(edit);
        return edit;
    }
};

TEST_F(DialogBasesTest, EnterMovesToTheNextGridColumnAndWrapsToTheFirst)
{
    TF_Single_Form5 *form = nullptr;
    showActive(form);
    auto *grid = new QTableView(form->clientArea());
    auto *model = new QStandardItemModel(2, 3, grid);
    grid->setModel(model);
    form->clientLayout()->addWidget(grid);
    grid->show();
    grid->setFocus();
    // From column 1 of three, the first Enter goes to column 2 and the second back to column 0 of
    // the same row, not on to another row.
    grid->setCurrentIndex(model->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    delete form;
}

TEST_F(DialogBasesTest, EnterInAMemoDependsOnTheBase)
{
    struct Result { QString memoText; QString focused; };
    // The auto parameter lets the three form types share these steps. The edit is added after the
    // memo and so follows it in the focus order: Enter either adds a line to the memo or lands in
    // "next".
    auto run = [](auto *form) {
        auto *memo = new QPlainTextEdit(form->clientArea());
        memo->setObjectName("memo");
        form->clientLayout()->addWidget(memo);
        addEdit(form, "next");
        form->show();
        QApplication::setActiveWindow(form);
        memo->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Return);
        // Text and focus are copied out here because the memo is gone once the form is deleted.
        Result r{memo->toPlainText(), QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
        delete form;
        return r;
    };
    TF_Single_Form5 *single5 = nullptr;
    ui::Form::create(single5, nullptr);
    const Result newer = run(single5);
    EXPECT_EQ(newer.memoText, "a\n");
    EXPECT_EQ(newer.focused, "memo");

    TFilter5 *filter5 = nullptr;
    ui::Form::create(filter5, nullptr);
    const Result filter = run(filter5);
    EXPECT_EQ(filter.memoText, "a");
    EXPECT_EQ(filter.focused, "next");

    TF_Single_Form *older = nullptr;
    ui::Form::create(older, nullptr);
    const Result older5 = run(older);
    EXPECT_EQ(older5.memoText, "a");
    EXPECT_EQ(older5.focused, "next");
}

TEST_F(DialogBasesTest, EscGoesThroughTheExitButtonsHandler)
{
    TF_Single_Form5 *form = nullptr;
    ui::Form::create(form, nullptr);
    form->setObjectName("F_Exemplo");
    int ownHandler = 0;
    // The handler counts the call and passes it on to B_SairClick, which ends the modal run with
    // mrCancel.
    form->onB_SairClick = [&] { ++ownHandler; form->B_SairClick(); };   // a descendant's handler
    // This runs while showModal is still open, when FormAtual holds the form's object name. The
    // name is empty again once the form has been deleted.
    ui::dialogs().setModalHandler([&](QWidget *) {
        EXPECT_EQ(FormAtual, "F_Exemplo");
        QApplication::setActiveWindow(form);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_EQ(form->showModal(), ui::mrCancel);
    EXPECT_EQ(ownHandler, 1);
    EXPECT_TRUE(FormCriado);
    delete form;
    EXPECT_EQ(FormAtual, "");
}

TEST_F(DialogBasesTest, OkOfTheParameterDialogHandsOverThePendingEditFirst)
{
    TFilter5 *form = nullptr;
    ui::Form::create(form, nullptr);
    QLineEdit *edit = addEdit(form, "valor");
    QString handedOver;
    QObject::connect(edit, &QLineEdit::editingFinished, [&] { handedOver = edit->text(); });
    int resultWhenHandedOver = -1;
    ui::dialogs().setModalHandler([&](QWidget *) {
        QApplication::setActiveWindow(form);
        edit->setFocus();
        QTest::keyClicks(edit, "42");
        // Samples the form's result at the moment the edit is handed over: mrNone means the dialog
        // had not ended yet, and -1 remains if the signal does not come.
        QObject::connect(edit, &QLineEdit::editingFinished, [&] { resultWhenHandedOver = form->modalResult(); });
        // A click() from code does not move the focus, so the dialog itself has to make the edit
        // finish.
        form->btnOK->click();
    });
    EXPECT_EQ(form->showModal(), ui::mrOk);
    EXPECT_EQ(handedOver, "42");
    EXPECT_EQ(resultWhenHandedOver, ui::mrNone);           // before the dialog ended
    delete form;
}

TEST_F(DialogBasesTest, ButtonsOfTheOlderParameterDialogBothCancel)
{
    // B_OK ends with mrCancel too, so a caller cannot tell the two buttons apart by the modal
    // result.
    for (const char *button : {"B_OK", "B_Cancela"}) {
        TFilter *form = nullptr;
        ui::Form::create(form, nullptr);
        ui::dialogs().setModalHandler([&](QWidget *) { form->findChild<QToolButton *>(button)->click(); });
        EXPECT_EQ(form->showModal(), ui::mrCancel) << button;
        EXPECT_FALSE(form->isVisible()) << button;
        delete form;
    }
}

} // namespace
