#include "forms/dialogs/TFilter5.h"
#include "forms/dialogs/EnterKey.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QToolButton>

TFilter5::TFilter5(QWidget *owner) : GlobalFormBase(owner, true, false)
{
    setWindowTitle(QStringLiteral("Filter5"));
    keyPreview = true;
    SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), {});
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), {});
    onSpeedButton2Click = [this] { SpeedButton2Click(); };
    onSpeedButton1Click = [this] { SpeedButton1Click(); };
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { ui::guarded([this] { onSpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { ui::guarded([this] { onSpeedButton1Click(); }); });
    onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

void TFilter5::FormKeyPress(QChar &key)
{
    enterMovesOn(this, key, MemoEnter::MovesOn);
}

void TFilter5::endWith(int result)
{
    // the focused control's exit handler hands a typed value to its field before the dialog ends
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == this)
        focus->clearFocus();
    setModalResult(result);
}

void TFilter5::SpeedButton2Click() { endWith(ui::mrOk); }
void TFilter5::SpeedButton1Click() { endWith(ui::mrCancel); }
