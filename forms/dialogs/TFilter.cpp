/*
 * Connects the two buttons to handlers that are looked up at each click, so a descendant can
 * assign another one after construction; by design both just close the window.
 */
#include "forms/dialogs/TFilter.h"
#include "forms/dialogs/EnterKey.h"
#include "platform/ui/Guard.h"

#include <QToolButton>

TFilter::TFilter(QWidget *owner) : GlobalFormBase(owner, false, true)
{
    setWindowTitle(QStringLiteral("Filter"));
    keyPreview = true;
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    onB_OKClick = [this] { B_OKClick(); };
    onB_CancelaClick = [this] { B_CancelaClick(); };
    // The handler may be replaced but not emptied: calling an empty std::function throws, here
    // inside the guard.
    connect(B_OK, &QToolButton::clicked, this, [this] { ui::guarded([this] { onB_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { ui::guarded([this] { onB_CancelaClick(); }); });
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

void TFilter::FormKeyPress(QChar &key) { enterMovesOn(this, key, MemoEnter::NewLine); }
void TFilter::B_OKClick() { closeForm(); }
void TFilter::B_CancelaClick() { closeForm(); }
