#pragma once
// The default report form of the listings: A4 portrait, 10 mm margins, a page header with the
// title and the company logo, a page footer with the system's name, the date of issue and the
// page number.

#include "platform/report/Report.h"

#include <QImage>
#include <functional>

class TF_Relatorio_Default5 : public report::Report
{
public:
    TF_Relatorio_Default5();

    report::Band &QRBand2;                                  // page header
    report::Label *QRLabel1;                                // the title
    report::ImageElement *QRImage1;                         // the company logo
    report::LineElement *QRShape1;
    report::Band &QRBand4;                                  // page footer
    report::Label *QRLabel4;
    report::Label *QRLabel5;
    report::SystemText *QRSysData1;                         // date and time of printing
    report::Label *QRLabel6;
    report::SystemText *QRSysData2;                         // page number
    report::LineElement *QRShape2;

    // Where the logo comes from; the current company's logo by default.
    std::function<QImage()> logoLoader;

    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

    // Shows the report in the preview window, maximized and fitted to the page.
    void Preview(QWidget *owner = nullptr);

protected:
    explicit TF_Relatorio_Default5(const QString &systemName);

private:
    void loadLogo();
};
