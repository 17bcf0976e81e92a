/*
 * Runs modal windows, message boxes and guarded calls without a user. A modal handler registered
 * with dialogs() is called with the window while showModal() is running and plays the user's part
 * by setting a modal result; a responder does the same for message boxes, which are also recorded.
 * Closing passes through onCloseQuery, which can refuse. The handlers are shared by the whole
 * process, so the fixture clears them around each test.
 */
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "support/QtApp.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace ui;

class FormTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureQtApp(); dialogs().reset(); }
    // The handlers capture locals of the test body by reference, and those are gone by now; a
    // handler left registered would be called with dangling references in a later test.
    void TearDown() override { dialogs().reset(); setExceptionHandler(nullptr); }
};

namespace {
// The constructor only assigns onCreate. The exception comes when Form::create calls it, at which
// point the window is fully built and already a child of its owner, so there is something to clean
// up.
struct FailingForm : Form
{
    explicit FailingForm(QWidget *owner) : Form(owner)
    {
        onCreate = [] { throw db::Error(QStringLiteral("creation failed")); };
    }
};
FailingForm *F_Failing = nullptr;
} // namespace

TEST_F(FormTest, AFailedCreationFreesTheWindowAndClearsItsGlobal)
{
    QWidget owner;
    EXPECT_THROW(Form::create(F_Failing, &owner), db::Error);
    EXPECT_EQ(F_Failing, nullptr);
    // An empty child list shows that the window was really deleted, not just that the global was
    // cleared.
    EXPECT_TRUE(owner.children().isEmpty());
    EXPECT_THROW(Form::create<FailingForm>(&owner), db::Error);
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST_F(FormTest, ModalRunReturnsTheResultSetByTheHandler)
{
    Form form;
    int shows = 0;
    form.onShow = [&] { ++shows; };
    dialogs().setModalHandler([](QWidget *w) { static_cast<Form *>(w)->setModalResult(mrOk); });
    EXPECT_EQ(form.showModal(), mrOk);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(form.isVisible());
}

// A handler that returns without a result must not leave showModal() waiting; the run closes the
// window and reports mrCancel.
TEST_F(FormTest, AWindowLeftOpenByTheHandlerIsCancelled)
{
    Form form;
    dialogs().setModalHandler([](QWidget *) {});
    EXPECT_EQ(form.showModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormTest, CloseQueryCanKeepTheWindowOpen)
{
    Form form;
    int asked = 0;
    // The first query gives 1 > 1, which refuses, and the second gives 2 > 1, which lets the
    // window close.
    form.onCloseQuery = [&](bool &canClose) { canClose = ++asked > 1; };
    dialogs().setModalHandler([&](QWidget *) {
        form.setModalResult(mrOk);                 // refused by the first close query
        EXPECT_TRUE(form.isVisible());
        // The refused result is set back to mrNone, otherwise the run would take the window as
        // answered.
        EXPECT_EQ(form.modalResult(), mrNone);
        form.setModalResult(mrYes);
    });
    EXPECT_EQ(form.showModal(), mrYes);
    EXPECT_EQ(asked, 2);
}

TEST_F(FormTest, NestedModalWindowsEachGetTheHandler)
{
    Form outer;
    Form inner(&outer);
    QStringList seen;
    outer.setObjectName("outer");
    inner.setObjectName("inner");
    int innerResult = 0;
    // The handler is entered a second time from within itself: showing inner during outer's turn
    // calls it again with inner, and that run has to finish before outer gets its result.
    dialogs().setModalHandler([&](QWidget *w) {
        seen << w->objectName();
        if (w == &outer) {
            innerResult = inner.showModal();
            outer.setModalResult(mrOk);
        } else {
            inner.setModalResult(mrNo);
        }
    });
    EXPECT_EQ(outer.showModal(), mrOk);
    EXPECT_EQ(innerResult, mrNo);
    EXPECT_EQ(seen, (QStringList{"outer", "inner"}));
}

TEST_F(FormTest, KeyPreviewSeesAndSwallowsTheControlsKeys)
{
    Form form;
    auto *edit = new QLineEdit(&form);
    form.keyPreview = true;
    // The form sees each key before the edit does. A key set to the null character goes no
    // further, so of "axb" the edit receives a and b.
    form.onKeyPress = [](QChar &key) {
        if (key == 'x')
            key = QChar();
    };
    form.show();
    QTest::keyClicks(edit, "axb");
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(FormTest, MessagesAreAnsweredAndRecorded)
{
    dialogs().setResponder([](const ShownMessage &m) { 
        switch (m.buttons) {
        case Buttons::YesNoCancel: return int(mrCancel);
        case Buttons::YesNo: return int(mrNo);
        default: return int(mrOk);
        } });
    EXPECT_FALSE(dialogs().askYesNo("Deseja excluir registro?"));
    EXPECT_EQ(dialogs().askYesNoCancel("Dados alterados. Deseja gravar o registro?"), mrCancel);
    dialogs().showWarning("aviso");
    // ASSERT stops the test here, as the lines below index into the list.
    ASSERT_EQ(dialogs().shown().size(), 3);
    EXPECT_EQ(dialogs().shown()[0].text, "Deseja excluir registro?");
    EXPECT_EQ(dialogs().shown()[2].kind, MessageKind::Warning);
    EXPECT_EQ(dialogs().shown()[2].answer, mrOk);
}

TEST_F(FormTest, GuardRoutesErrorsAndSwallowsSilentAborts)
{
    QStringList handled;
    setExceptionHandler([&](const std::exception &e) { handled << e.what(); });
    // Both exceptions make guarded() return false, but only db::Error reaches the handler.
    EXPECT_FALSE(guarded([] { throw db::SilentAbort(); }));
    EXPECT_FALSE(guarded([] { throw db::Error("falhou"); }));
    EXPECT_TRUE(guarded([] {}));
    EXPECT_EQ(handled, QStringList{"falhou"});
}

TEST_F(FormTest, AModalHandlerOrCloseThatFailsStillEndsTheRun)
{
    QStringList handled;
    setExceptionHandler([&](const std::exception &e) { handled << QString::fromUtf8(e.what()); });
    Form form;
    form.onCloseQuery = [](bool &) { throw db::Error(QStringLiteral("fecho recusado")); };
    dialogs().setModalHandler([](QWidget *) { throw db::Error(QStringLiteral("roteiro falhou")); });
    EXPECT_EQ(form.showModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    // The order matters: the handler's error is reported first, then the cancelling close asks
    // onCloseQuery, whose own error is reported too and cannot keep the window open.
    EXPECT_EQ(handled, (QStringList{"roteiro falhou", "fecho recusado"}));
}
