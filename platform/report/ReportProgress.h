#pragma once
// The window that tells the user a long report is being produced. Updating it lets the event
// loop run (repaints, and clicks that the print windows' re-entry guard turns away).

#include <QElapsedTimer>
#include <memory>

class QProgressDialog;

namespace report {

class ProgressWindow
{
public:
    ProgressWindow();
    ~ProgressWindow();
    void update(int done, int total);
    bool isShown() const;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceUpdate;
};

} // namespace report
