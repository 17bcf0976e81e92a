#pragma once
// A data-aware control of a form row: created on the form's widget, bound to a field of the
// source and added under its caption.

#include <QFormLayout>
#include <QString>

namespace db { class DataSource; }

namespace widgets {

template <class Control>
Control *addFieldRow(QFormLayout *form, const QString &caption, db::DataSource *source, const QString &field,
                     const char *objectName)
{
    auto *control = new Control(form->parentWidget());
    control->setObjectName(QString::fromLatin1(objectName));
    control->setDataSource(source);
    control->setDataField(field);
    form->addRow(caption, control);
    return control;
}

} // namespace widgets
