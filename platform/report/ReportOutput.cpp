/*
 * Sends a report to a PDF or a printer. The functions taking a Report call generate() first and
 * pass the resulting document on; printDocument() starts from a finished one.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

#include <QPrintDialog>
#include <QPrinter>

namespace report {

void exportPdf(Report &report, const QString &fileName)
{
    writePdf(*report.generate(), fileName);
}

void exportPdf(Report &report, QIODevice &device)
{
    writePdf(*report.generate(), device);
}

bool printDocument(const Document &document, QWidget *parent, bool showDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the document's own page set-up.
    printer.setPageSize(QPageSize(document.paper));
    printer.setPageOrientation(document.orientation);
    printer.setDocName(document.title);
    if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // A document without pages still gets the valid range 1 to 1.
        dialog.setMinMax(1, std::max(1, document.pageCount()));
        if (ui::dialogs().execModal(&dialog) != QDialog::Accepted)
            return false;
    }
    report::printDocument(document, printer);
    return true;
}

bool printReport(Report &report, QWidget *parent, bool showDialog)
{
    // Generation precedes the dialog, so cancelling does not spare that work.
    const auto document = report.generate();
    return printDocument(*document, parent, showDialog);
}

} // namespace report
