/*
 * Lays out and prints a list of accounting inconsistencies, one detail row per record of the data
 * set. The constructor builds the page header, the columns and the footer once; the company and
 * period labels start empty and are filled just before printing. ImprimeRelatorioInconsistencia
 * ties it together: build, set the two texts, print.
 */
#include "forms/errors/ProcessarContabilizacaoInconsistenciaReport.h"

#include "platform/report/ReportOutput.h"

using report::HAlign;

ProcessarContabilizacaoInconsistenciaReport::ProcessarContabilizacaoInconsistenciaReport(db::DataSet *inconsistencias)
    : m_rows(inconsistencias)
{
    title = QStringLiteral("Relação Inconsistências Contabilização");
    // The body keeps a pointer to this object's own member, so the report must stay in place while
    // it prints.
    body.source = &m_rows;

    pageHeader.height = 27;
    pageHeader.addLabel("ppLabelTitulo", {0, 0, 190, 7}, QStringLiteral("Relação Inconsistências Contabilização"),
                        HAlign::Center, true)->font.pointSize = 12;
    pageHeader.addLabel("ppLabelEmpresa", {0, 9, 20, 5}, QStringLiteral("Empresa:"), HAlign::Left, true);
    pplbEmpresa = pageHeader.addLabel("pplbEmpresa", {20, 9, 170, 5}, {});
    pageHeader.addLabel("ppLabelPeriodo", {0, 14, 20, 5}, QStringLiteral("Período:"), HAlign::Left, true);
    pplbPeriodo = pageHeader.addLabel("pplbPeriodo", {20, 14, 170, 5}, {});
    struct Column { const char *title; const char *field; double left, width; HAlign align; };
    // One table places both titles and data, which keeps them aligned. Columns span the 190 width
    // of the rules: the last starts at 110 and is 80 wide, ending at 190. The field names must
    // exist in the data set.
    static const Column columns[] = {
        {"Empresa", "CODIGO_EMPRESA", 0, 15, HAlign::Right},
        {"Data", "DATA", 18, 20, HAlign::Left},
        {"Chave", "CHAVE", 40, 22, HAlign::Left},
        {"Espécie", "ESPECIE", 64, 18, HAlign::Left},
        {"Documento", "DOCUMENTO", 84, 24, HAlign::Left},
        {"Descrição", "DESCRICAO_ERRO", 110, 80, HAlign::Left},
    };
    pageHeader.addLine("ppLineTitulos", {0, 20.5, 190, 0});
    body.detail.height = 5;
    for (const Column &c : columns) {
        // Titles sit between the two rules: top 21.5 plus height 5 ends at 26.5, where the lower
        // rule is drawn, inside the header height of 27.
        pageHeader.addLabel(QStringLiteral("ppTitulo") + c.field, {c.left, 21.5, c.width, 5}, QString::fromUtf8(c.title),
                            c.align, true);
        auto *text = body.detail.addData(QStringLiteral("ppDB") + c.field, {c.left, 0.5, c.width, 4.5},
                                         QString::fromLatin1(c.field), {}, c.align);
        // Compares the text, not the pointers. Only the description wraps and stretches, so a long
        // message grows downwards instead of being cut at its 80 width.
        if (QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO")) {
            text->wordWrap = true;
            text->stretch = true;
        }
    }
    pageHeader.addLine("ppLineCabecalho", {0, 26.5, 190, 0});

    pageFooter.height = 8;
    pageFooter.addLine("ppLineRodape", {0, 0.5, 190, 0});
    pageFooter.addLabel("ppLabelSistema", {0, 2, 80, 5}, QStringLiteral("Kelmo - Sistemas Corporativos - RB"));
    pageFooter.addLabel("ppLabelEmissao", {110, 2, 15, 5}, QStringLiteral("Emissão:"));
    pageFooter.addSystem("ppSystemData", {125, 2, 25, 5}, report::SystemText::Variable::PrintDate);
    pageFooter.addLabel("ppLabelPag", {165, 2, 10, 5}, QStringLiteral("Pag.:"));
    pageFooter.addSystem("ppSystemPagina", {175, 2, 15, 5}, report::SystemText::Variable::PageNumber, {}, HAlign::Right);

    // The texts are assigned after construction, so copying them in the constructor would print
    // blanks.
    beforePrint = [this] {
        pplbEmpresa->text = sEmpresaContabil;
        pplbPeriodo->text = sPeriodoContabil;
    };
}

void ImprimeRelatorioInconsistencia(db::DataSet *inconsistencias, const QString &empresa, const QString &periodo,
                                    QWidget *parent)
{
    // Lives on the stack for the length of the print call; both texts must be set before
    // printReport, as beforePrint reads them there.
    ProcessarContabilizacaoInconsistenciaReport Relatorio(inconsistencias);
    Relatorio.sEmpresaContabil = empresa;
    Relatorio.sPeriodoContabil = periodo;
    report::printReport(Relatorio, parent, true);
}
