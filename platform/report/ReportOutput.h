#pragma once
// Where a produced report goes besides the screen: a printer chosen in the print dialog, or a PDF file.

#include <QString>

class QIODevice;
class QWidget;

namespace report {

class Document;
class Report;

// Produces the report and writes it to a PDF file (no dialog).
void exportPdf(Report &report, const QString &fileName);
// The same, written to an open device (a file of the private folder); the device stays open.
void exportPdf(Report &report, QIODevice &device);

// Produces the report and prints it. With the dialog the user picks printer, pages and copies;
// returns false when the dialog was cancelled.
bool printReport(Report &report, QWidget *parent = nullptr, bool showDialog = true);
bool printDocument(const Document &document, QWidget *parent, bool showDialog);

} // namespace report
