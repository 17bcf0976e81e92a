#include "platform/report/ReportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace report {

ProgressWindow::ProgressWindow()
{
    // only where there is a screen to show it on
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_dialog = std::make_unique<QProgressDialog>();
    m_dialog->setWindowTitle(QStringLiteral("Relatório"));
    m_dialog->setLabelText(QStringLiteral("Gerando o relatório..."));
    m_dialog->setCancelButton(nullptr);
    m_dialog->setMinimumDuration(0);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->show();
    m_sinceUpdate.start();
}

ProgressWindow::~ProgressWindow() = default;

bool ProgressWindow::isShown() const
{
    return m_dialog && m_dialog->isVisible();
}

void ProgressWindow::update(int done, int total)
{
    if (!m_dialog)
        return;
    // a few updates a second are enough for the eye and cost nothing against the pages
    if (m_sinceUpdate.elapsed() < 100 && done < total)
        return;
    m_sinceUpdate.restart();
    m_dialog->setMaximum(total);
    m_dialog->setValue(done);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace report
