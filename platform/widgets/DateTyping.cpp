#include "platform/widgets/DateTyping.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace widgets {

namespace {

class FromStart final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            // the click places the cursor after the focus arrives: select once it has
            QPointer<QObject> box(watched);
            QTimer::singleShot(0, this, [box] {
                if (auto *edit = qobject_cast<QLineEdit *>(box.data()))
                    edit->selectAll();
                else if (auto *dates = qobject_cast<QDateTimeEdit *>(box.data()))
                    dates->setSelectedSection(dates->sectionAt(0));
            });
        }
        return false;
    }
};

} // namespace

void typeDatesFromStart(QWidget *dateBox)
{
    dateBox->installEventFilter(new FromStart(dateBox));
}

} // namespace widgets
