#pragma once
// Runs a library's main window: modal after comparing the server's clock with the workstation's,
// or non-modal at once. Used by every window export.

#include <QDateTime>

namespace ui { class Form; }

// True when the two clocks differ by more than 3 hours (0.125 day); exactly 3 hours still passes.
bool RelogiosDivergentes(const QDateTime &servidor, const QDateTime &local);

// Modal: shows the window (or the clock warning) and frees it before returning. Non-modal:
// shows it and returns; it then lives until the application object is destroyed. A failure to
// read the server's time propagates to the export.
void ExibeFormulario(ui::Form *form, bool modal);
