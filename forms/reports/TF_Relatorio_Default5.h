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

    report::Band &bndCabecalho;                             // page header
    report::Label *lblTitulo;                               // the title
    report::ImageElement *imgLogotipo;                      // the company logo
    report::LineElement *linCabecalho;
    report::Band &bndRodape;                                // page footer
    report::Label *lblSistema;
    report::Label *lblEmissao;
    report::SystemText *sysEmissao;                         // date and time of printing
    report::Label *lblPagina;
    report::SystemText *sysPagina;                          // page number
    report::LineElement *linRodape;

    // Where the logo comes from; the current company's logo by default.
    std::function<QImage()> logoLoader;

    void QuickRepBeforePrint();
    void onCabecalhoBeforePrint();

    // Shows the report in the preview window, maximized and fitted to the page.
    void Preview(QWidget *owner = nullptr);

protected:
    explicit TF_Relatorio_Default5(const QString &systemName);

private:
    void loadLogo();
};
