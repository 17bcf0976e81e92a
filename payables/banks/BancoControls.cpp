/*
 * Upper-casing for line edits through a validator, and the row of buttons that ends the small bank
 * dialogs.
 */
#include "payables/banks/BancoControls.h"

#include <QHBoxLayout>
#include <QValidator>

namespace banco {

namespace {
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Rewrites the text in place through the reference, so pasted text is raised as well as
        // typed letters.
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void typeInUpperCase(QLineEdit *edit)
{
    // The edit is the validator's parent and deletes it; any validator set earlier is replaced.
    edit->setValidator(new UpperCaseValidator(edit));
}

OkCancela addOkCancela(ui::Form *dialog, QVBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    OkCancela out{new widgets::Button(QStringLiteral("&Ok"), dialog), new widgets::Button(QStringLiteral("&Cancela"), dialog)};
    out.ok->setObjectName(QStringLiteral("B_Ok"));
    out.cancela->setObjectName(QStringLiteral("B_Cancela"));
    buttons->addStretch(1);
    buttons->addWidget(out.ok);
    buttons->addWidget(out.cancela);
    layout->addLayout(buttons);
    // Only Cancela is wired here; the caller has to give ok its own onClick.
    out.cancela->onClick = [dialog](QObject *) { dialog->setModalResult(ui::mrCancel); };
    return out;
}

} // namespace banco
