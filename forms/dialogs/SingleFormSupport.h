#pragma once
// What TF_Single_Form5 and TF_Single_Form share on top of their design bases: the exit button
// with its Esc menu item, Enter moving on, and the library's current-window name kept on show.

#include "forms/dialogs/EnterKey.h"
#include "forms/dialogs/GlobalFormBase.h"
#include "platform/ui/Guard.h"

#include <QString>
#include <functional>
#include <utility>

class QAction;
class QMenu;
class QToolButton;

struct SairControls
{
    QToolButton *button = nullptr;
    QMenu *menu = nullptr;
    QAction *action = nullptr;
};

// The button runs clickHandler (replaceable by a descendant); the menu item (Esc) clicks the
// button, so a descendant that handles the button itself gets Esc the same way.
SairControls addSairControls(GlobalFormBase *form, const QString &hint, const QString &menuCaption,
                             const std::function<void()> *clickHandler);
void singleFormCreate();
void singleFormShow(GlobalFormBase *form);
void singleFormDestroy();

template <typename DesignBase>
class SingleForm : public DesignBase
{
public:
    QToolButton *B_Sair = nullptr;
    QMenu *mnuSair = nullptr;
    QAction *actSair = nullptr;
    std::function<void()> onB_SairClick;                   // the button's handler; B_SairClick by design

    void FormCreate() { singleFormCreate(); }
    void FormShow() { singleFormShow(this); }
    void FormDestroy() { singleFormDestroy(); }
    void FormKeyPress(QChar &key) { enterMovesOn(this, key, m_memoEnter); }
    void B_SairClick() { this->closeForm(); }
    void onMenuSairClick();

protected:
    SingleForm(QWidget *owner, const QString &hint, const QString &menuCaption, MemoEnter memoEnter)
        : DesignBase(owner), m_memoEnter(memoEnter)
    {
        this->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
        this->setWindowFlags((this->windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowSystemMenuHint
                             | Qt::WindowMinimizeButtonHint);
        this->keyPreview = true;
        onB_SairClick = [this] { B_SairClick(); };
        const SairControls sair = addSairControls(this, hint, menuCaption, &onB_SairClick);
        B_Sair = sair.button;
        mnuSair = sair.menu;
        actSair = sair.action;
        this->onCreate = [this] { FormCreate(); };
        this->onShow = [this] { FormShow(); };
        this->onDestroy = [this] { FormDestroy(); };
        this->onKeyPress = [this](QChar &key) { FormKeyPress(key); };
    }
    ~SingleForm() override
    {
        // run while the base's controls still exist; the window base would run it later
        if (auto handler = std::exchange(this->onDestroy, nullptr))
            ui::guarded(handler);
    }

private:
    MemoEnter m_memoEnter;
};

void clickSair(QToolButton *button);

template <typename DesignBase>
void SingleForm<DesignBase>::onMenuSairClick()
{
    clickSair(B_Sair);
}
