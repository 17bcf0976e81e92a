#pragma once
// Small pieces the bank windows share: edits that type in upper case, the buttons of the small
// dialogs and the run of a dialog owned by its opener.
#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace banco {

// Letters typed become capitals, as the register keeps names and descriptions.
void typeInUpperCase(QLineEdit *edit);

// The "&Ok" and "&Cancela" buttons at the foot of a small dialog; "&Cancela" closes with Cancel.
struct OkCancela
{
    widgets::Button *ok;
    widgets::Button *cancela;
};
OkCancela addOkCancela(ui::Form *dialog, QVBoxLayout *layout);

// Runs a dialog owned by the opener modally and releases it, also when it fails; args go to the
// dialog's constructor after the owner.
template <class T, class... Args>
int runOwnedDialog(QWidget *owner, const std::function<void(T *)> &prepare, Args &&...args)
{
    std::unique_ptr<T> dialog(ui::Form::create<T>(owner, std::forward<Args>(args)...));
    if (prepare)
        prepare(dialog.get());
    return dialog->showModal();
}

} // namespace banco
