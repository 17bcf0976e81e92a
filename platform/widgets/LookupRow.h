#pragma once
// A form row of a code typed or looked up: the data-aware edit of the code, its look-up button
// and the read-only description beside it, added under the row's caption. The caller binds the
// button and the edit's exit; a button that stands beside the look-up goes into the row's layout.

#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QString>

namespace widgets {

struct LookupRow
{
    DBEdit *edit;
    SpeedButton *button;
    DBEdit *description;
    QWidget *row;
    QHBoxLayout *layout;
};

inline LookupRow addLookupRow(QFormLayout *form, const QString &caption, db::DataSource *source, const QString &field,
                              const char *editName, const char *buttonName, const QString &descriptionField,
                              const char *descriptionName)
{
    auto *row = new QWidget(form->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    LookupRow made{new DBEdit(row), new SpeedButton(QStringLiteral("..."), row), new DBEdit(row), row, layout};
    made.edit->setObjectName(QString::fromLatin1(editName));
    made.edit->setDataSource(source);
    made.edit->setDataField(field);
    made.button->setObjectName(QString::fromLatin1(buttonName));
    made.description->setObjectName(QString::fromLatin1(descriptionName));
    made.description->setDataSource(source);
    made.description->setDataField(descriptionField);
    made.description->setControlReadOnly(true);
    made.description->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(made.edit);
    layout->addWidget(made.button);
    layout->addWidget(made.description, 1);
    form->addRow(caption, row);
    return made;
}

} // namespace widgets
