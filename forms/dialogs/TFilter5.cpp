/*
 * Ends a modal run with OK or Cancel through handlers that are looked up at each click, so a
 * descendant may replace them after construction. Both designed handlers go through one routine
 * that first takes the focus from the edited control and then sets the result.
 */
#include "forms/dialogs/TFilter5.h"
#include "forms/dialogs/EnterKey.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QToolButton>

TFilter5::TFilter5(QWidget *owner) : GlobalFormBase(owner, true, false)
{
    setWindowTitle(QStringLiteral("Filter5"));
    keyPreview = true;
    btnOK = addToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), {});
    btnCancela = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), {});
    okClickHandler = [this] { onOKClick(); };
    cancelaClickHandler = [this] { onCancelaClick(); };
    connect(btnOK, &QToolButton::clicked, this, [this] { ui::guarded([this] { okClickHandler(); }); });
    connect(btnCancela, &QToolButton::clicked, this, [this] { ui::guarded([this] { cancelaClickHandler(); }); });
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

void TFilter5::FormKeyPress(QChar &key)
{
    enterMovesOn(this, key, MemoEnter::MovesOn);
}

// Tool buttons made by addToolButton never take the focus, so a click alone would not make the
// edited control lose it; that is why it is cleared here, for Cancel as well as OK.
void TFilter5::endWith(int result)
{
    // the focused control's exit handler hands a typed value to its field before the dialog ends
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == this)
        focus->clearFocus();
    setModalResult(result);
}

void TFilter5::onOKClick() { endWith(ui::mrOk); }
void TFilter5::onCancelaClick() { endWith(ui::mrCancel); }
