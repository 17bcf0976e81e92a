/*
 * Lays out the page header and footer in the constructor and leaves the logo until printing
 * starts. The hooks before the report and before the header both call loadLogo, which does its
 * work once, so logoLoader can be replaced after construction. Preview passes the finished report
 * to the preview window.
 */
#include "forms/reports/TF_Relatorio_Default5.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"

TF_Relatorio_Default5::TF_Relatorio_Default5() : TF_Relatorio_Default5(QStringLiteral(" KELMO - Sistemas Corporativos")) {}

// The band members are references to the base's own header and footer, so a change through either
// name reaches the same band. Widths follow from the paper: 210 mm less two margins of 10 leaves
// 190, where the lines and the title (45 + 145) end.
TF_Relatorio_Default5::TF_Relatorio_Default5(const QString &systemName)
    : bndCabecalho(pageHeader), bndRodape(pageFooter)
{
    title = QStringLiteral("Visualização");
    paper = QPageSize::A4;
    orientation = QPageLayout::Portrait;
    margins = QMarginsF(10, 10, 10, 10);
    printIfEmpty = true;

    bndCabecalho.height = 20;
    imgLogotipo = bndCabecalho.add<report::ImageElement>("QRImage1", {0, 0, 40, 16});
    lblTitulo = bndCabecalho.addLabel("QRLabel1", {45, 3, 145, 8}, QStringLiteral("Título do Relatório"), report::HAlign::Right,
                                true);
    lblTitulo->font.pointSize = 14;
    linCabecalho = bndCabecalho.addLine("QRShape1", {0, 18, 190, 0});

    bndRodape.height = 8;
    // The footer cells adjoin: 108 + 15 = 123, where the date starts, and 160 + 14 = 174, where
    // the page number starts; moving one means moving its neighbour.
    linRodape = bndRodape.addLine("QRShape2", {0, 0.5, 190, 0});
    lblSistema = bndRodape.addLabel("QRLabel4", {0, 2, 70, 5}, systemName);
    lblEmissao = bndRodape.addLabel("QRLabel5", {108, 2, 15, 5}, QStringLiteral("Emissão:"));
    sysEmissao = bndRodape.addSystem("QRSysData1", {123, 2, 32, 5}, report::SystemText::Variable::PrintDateTime,
                                   QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    lblPagina = bndRodape.addLabel("QRLabel6", {160, 2, 14, 5}, QStringLiteral("Página:"));
    sysPagina = bndRodape.addSystem("QRSysData2", {174, 2, 16, 5}, report::SystemText::Variable::PageNumber, {},
                                   report::HAlign::Right);

    logoLoader = [] { return LogotipoEmpresa(); };
    beforePrint = [this] { QuickRepBeforePrint(); };
    bndCabecalho.beforePrint = [this] { onCabecalhoBeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    loadLogo();
}

void TF_Relatorio_Default5::onCabecalhoBeforePrint()
{
    loadLogo();
}

void TF_Relatorio_Default5::loadLogo()
{
    if (!imgLogotipo->visible || imgLogotipo->tag != 0)
        return;
    // Marked before the attempt, so a failing or empty loader is not asked again for each page. A
    // hidden logo returns earlier, unmarked, and can still load once made visible.
    imgLogotipo->tag = 1;
    try {
        const QImage logo = logoLoader ? logoLoader() : QImage();
        if (!logo.isNull())
            imgLogotipo->image = logo;
    } catch (...) {
        // a logo that cannot be read leaves the design's picture
    }
}

void TF_Relatorio_Default5::Preview(QWidget *owner)
{
    TF_Preview::run(owner, *this, TF_Preview::ZoomWholePage);
}
