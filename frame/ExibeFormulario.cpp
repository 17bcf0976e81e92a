#include "frame/ExibeFormulario.h"
#include "frame/DialogScript.h"
#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QPointer>

namespace {

// Date-times as days since 30/12/1899 with the time as the fraction, read as wall-clock times
// (both clocks are the plant's local time).
double diasDe(const QDateTime &moment)
{
    const QDateTime wall(moment.date(), moment.time(), Qt::UTC);
    return double(wall.toMSecsSinceEpoch()) / 86400000.0 + 25569.0;
}

} // namespace

bool RelogiosDivergentes(const QDateTime &servidor, const QDateTime &local)
{
    const double s = diasDe(servidor);
    const double l = diasDe(local);
    return s - 0.125 > l || s + 0.125 < l;
}

void ExibeFormulario(ui::Form *form, bool modal)
{
    // a modal window is freed on every way out, the failed clock read included
    QPointer<ui::Form> window(form);
    struct Free
    {
        QPointer<ui::Form> &window;
        bool active;
        ~Free() { if (active) delete window.data(); }
    } freeAfterModal{window, modal};

    const QDateTime servidor = DataHoraServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        window->show();
        DialogScript::nonModalShown(window);
        return;
    }
    if (RelogiosDivergentes(servidor, local)) {
        ui::dialogs().showWarning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    window->showModal();
}
