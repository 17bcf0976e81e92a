#include "forms/reports/TF_Relatorio_Default5.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"

TF_Relatorio_Default5::TF_Relatorio_Default5() : TF_Relatorio_Default5(QStringLiteral(" KELMO - Sistemas Corporativos")) {}

TF_Relatorio_Default5::TF_Relatorio_Default5(const QString &systemName)
    : QRBand2(pageHeader), QRBand4(pageFooter)
{
    title = QStringLiteral("Visualização");
    paper = QPageSize::A4;
    orientation = QPageLayout::Portrait;
    margins = QMarginsF(10, 10, 10, 10);
    printIfEmpty = true;

    QRBand2.height = 20;
    QRImage1 = QRBand2.add<report::ImageElement>("QRImage1", {0, 0, 40, 16});
    QRLabel1 = QRBand2.addLabel("QRLabel1", {45, 3, 145, 8}, QStringLiteral("Título do Relatório"), report::HAlign::Right,
                                true);
    QRLabel1->font.pointSize = 14;
    QRShape1 = QRBand2.addLine("QRShape1", {0, 18, 190, 0});

    QRBand4.height = 8;
    QRShape2 = QRBand4.addLine("QRShape2", {0, 0.5, 190, 0});
    QRLabel4 = QRBand4.addLabel("QRLabel4", {0, 2, 70, 5}, systemName);
    QRLabel5 = QRBand4.addLabel("QRLabel5", {108, 2, 15, 5}, QStringLiteral("Emissão:"));
    QRSysData1 = QRBand4.addSystem("QRSysData1", {123, 2, 32, 5}, report::SystemText::Variable::PrintDateTime,
                                   QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    QRLabel6 = QRBand4.addLabel("QRLabel6", {160, 2, 14, 5}, QStringLiteral("Página:"));
    QRSysData2 = QRBand4.addSystem("QRSysData2", {174, 2, 16, 5}, report::SystemText::Variable::PageNumber, {},
                                   report::HAlign::Right);

    logoLoader = [] { return LogotipoEmpresa(); };
    beforePrint = [this] { QuickRepBeforePrint(); };
    QRBand2.beforePrint = [this] { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    loadLogo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    loadLogo();
}

void TF_Relatorio_Default5::loadLogo()
{
    if (!QRImage1->visible || QRImage1->tag != 0)
        return;
    QRImage1->tag = 1;
    try {
        const QImage logo = logoLoader ? logoLoader() : QImage();
        if (!logo.isNull())
            QRImage1->image = logo;
    } catch (...) {
        // a logo that cannot be read leaves the design's picture
    }
}

void TF_Relatorio_Default5::Preview(QWidget *owner)
{
    TF_Preview *preview = ui::Form::create<TF_Preview>(owner);
    preview->initialZoom = TF_Preview::ZoomWholePage;
    struct Release
    {
        TF_Preview *form;
        ~Release() { delete form; }
    } release{preview};
    preview->Execute(*this);
}
