/*
 * Lays out two A4 reports in code and later fills the changing texts of their page header. The
 * constructor wraps three datasets as row sources and builds both layouts from the same page
 * header, footer and totals band; they differ in the body. One column table places headings, day
 * values and totals, so these stay aligned. The reports keep pointers to the row sources beside
 * them, so the owning object has to stay at its address while a report is in use. Elements are
 * found again by name: a name given in buildPage is the one setHeader looks for.
 */
#include "balance_report/report/SaldoDisponivelReports.h"

#include "platform/report/Format.h"

#include <QRectF>

namespace balance_report {

using report::Band;
using report::HAlign;

namespace {

// The pattern keeps two decimals and at least one digit before them, so an amount of 0 still
// prints as a number and not as a blank.
const QString amountFormat = QStringLiteral("#,##0.00");

// Columns of both reports, in mm from the left margin (printable width 190 mm on A4).
struct Column
{
    const char *head;
    // The dataset column to read, and also the tail of element names built from it, such as
    // ppTotal_total_pagar.
    const char *field;
    double left;
    double width;
};
// The columns touch without gaps and end at 160 + 30 = 190, the full width. Their order matters
// too: buildAnalitico takes entries 2 and 3 by index for the instalment amounts, so a column
// inserted before them would move those amounts under the wrong heading.
const Column dayColumns[] = {
    {"Data", "data_alcada", 0, 40},
    {"Caixa Previsto", "caixa_previsto", 40, 30},
    {"Valor Comprado", "valor_comprado", 70, 30},
    {"Valor Faturado", "valor_faturado", 100, 30},
    {"Total a Pagar", "total_pagar", 130, 30},
    {"Caixa Disponível", "caixa_disponivel", 160, 30},
};
// Has to follow dayColumns by hand: it starts at the left edge of Valor Comprado, 70, and ends at
// 70 + 90 = 160, where Caixa Disponível begins.
constexpr double payLeft = 70, payWidth = 90;                // "Valor a Pagar" spans the three pay columns
// Just holds a default cell, whose bottom edge lies at 0.5 + 4 = 4.5.
constexpr double rowHeight = 4.5;

// Takes the horizontal place from the column and the vertical one from the caller, so a heading, a
// value and a total of one column share their edges.
QRectF cell(const Column &c, double top = 0.5, double height = 4) { return QRectF(c.left, top, c.width, height); }

// The day's values as one line of a band: the date as text, the amounts right-aligned.
void addDayValues(Band &band, const QString &prefix, bool bold)
{
    for (const Column &c : dayColumns) {
        // The date column arrives as text already formatted by the SQL, so it gets no number
        // format.
        const bool date = QLatin1String(c.field) == QLatin1String("data_alcada");
        auto *text = band.addData(prefix + QLatin1String(c.field), cell(c), QString::fromLatin1(c.field),
                                  date ? QString() : amountFormat, date ? HAlign::Left : HAlign::Right);
        text->font.bold = bold;
    }
}

} // namespace

// The two reports use different element names for the same roles; passing the wrong set to
// setHeader would find no element and leave the header unfilled.
const HeaderNames SaldoDisponivelReports::sinteticoNames = {"ppLblEmpresa", "pplblPeriodo", "ppNomeUsuario", "ppImage1"};
const HeaderNames SaldoDisponivelReports::analiticoNames = {"ppLabel15", "ppLabel19", "ppLabel30", "ppImage2"};

SaldoDisponivelReports::SaldoDisponivelReports(db::DataSet *sintetico, db::DataSet *analitico, db::DataSet *totalGeral)
    : ppDBPipelineSintetico(sintetico), ppDBPipelineAnalitico(analitico), ppDBPipelineTotalGeral(totalGeral)
{
    // The layouts store addresses of the row sources, which exist by now because members are
    // constructed before this body runs.
    buildSintetico();
    buildAnalitico();
}

// Builds what both reports have in common. The company, period and user labels are created empty
// and the image without a picture; setHeader fills them before printing.
void SaldoDisponivelReports::buildPage(report::Report &report, const QString &title, const HeaderNames &names)
{
    report.title = title;
    report.paper = QPageSize::A4;

    Band &header = report.pageHeader;
    header.height = 36;
    auto *logo = header.add<report::ImageElement>(QString::fromLatin1(names.logo), QRectF(0, 0, 30, 16));
    logo->keepAspect = true;
    header.addLabel(QStringLiteral("ppTitulo"), QRectF(32, 1, 126, 7), title, HAlign::Center, true)->font.pointSize = 12;
    header.addLabel(QStringLiteral("ppCodigo"), QRectF(160, 1, 30, 5), QStringLiteral("ABT05"), HAlign::Right, true);
    header.addLabel(QStringLiteral("ppRotuloEmpresa"), QRectF(32, 10, 16, 4.5), QStringLiteral("Empresa:"), HAlign::Left, true);
    header.addLabel(QString::fromLatin1(names.empresa), QRectF(48, 10, 142, 4.5), QString());
    header.addLabel(QStringLiteral("ppRotuloPeriodo"), QRectF(32, 15, 16, 4.5), QStringLiteral("Período:"), HAlign::Left, true);
    header.addLabel(QString::fromLatin1(names.periodo), QRectF(48, 15, 142, 4.5), QString());
    header.addLine(QStringLiteral("ppLinhaTopo"), QRectF(0, 22, 190, 0));
    header.addLabel(QStringLiteral("ppValorAPagar"), QRectF(payLeft, 23, payWidth, 4), QStringLiteral("Valor a Pagar"),
                    HAlign::Center, true);
    // Runs from 72 to 158, inset 2 mm at both ends so that it stays within the columns it
    // brackets.
    header.addLine(QStringLiteral("ppLinhaValorAPagar"), QRectF(payLeft + 2, 27.5, payWidth - 4, 0));
    for (const Column &c : dayColumns) {
        const bool date = QLatin1String(c.field) == QLatin1String("data_alcada");
        // Top 29 plus height 4 ends at 33, just above the rule at 34.
        header.addLabel(QStringLiteral("ppCab_") + QLatin1String(c.field), cell(c, 29), QString::fromUtf8(c.head),
                        date ? HAlign::Left : HAlign::Right, true);
    }
    header.addLine(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 34, 190, 0));

    Band &footer = report.pageFooter;
    footer.height = 10;
    footer.addLine(QStringLiteral("ppLinhaRodape"), QRectF(0, 1, 190, 0));
    footer.addLabel(QStringLiteral("ppSistema"), QRectF(0, 2.5, 40, 4), QStringLiteral("KORVANTA Software"));
    footer.addLabel(QStringLiteral("ppRotuloEmissao"), QRectF(42, 2.5, 15, 4), QStringLiteral("Emissão:"));
    footer.addSystem(QStringLiteral("ppEmissao"), QRectF(57, 2.5, 30, 4), report::SystemText::Variable::PrintDateTime,
                     QStringLiteral("dd/mm/yyyy hh:nn"));
    footer.addLabel(QString::fromLatin1(names.usuario), QRectF(90, 2.5, 60, 4), QString());
    footer.addLabel(QStringLiteral("ppRotuloPagina"), QRectF(166, 2.5, 10, 4), QStringLiteral("Pag.:"));
    footer.addSystem(QStringLiteral("ppPagina"), QRectF(176, 2.5, 14, 4), report::SystemText::Variable::PageOfPages,
                     QStringLiteral("%1 / %2"), HAlign::Right);
}

// Prints totals already summed by the database. Adding up the body's rows would go wrong in the
// analytic report, where a day with three orders repeats its budget values on three rows.
void SaldoDisponivelReports::buildSummary(report::Report &report)
{
    Band &summary = report.body.summary;
    summary.height = 8;
    summary.addLine(QStringLiteral("ppLinhaTotal"), QRectF(0, 1, 190, 0));
    summary.addLabel(QStringLiteral("ppTotal"), QRectF(0, 2.5, 40, 4), QStringLiteral("TOTAL"), HAlign::Left, true);
    for (const Column &c : dayColumns) {
        // The TOTAL label stands in the date column, and the totals query returns no data_alcada.
        if (QLatin1String(c.field) == QLatin1String("data_alcada"))
            continue;
        auto *total = summary.addData(QStringLiteral("ppTotal_") + QLatin1String(c.field), cell(c, 2.5),
                                      QString::fromLatin1(c.field), amountFormat, HAlign::Right);
        // Points the element at the totals row instead of the body's source.
        total->source = &ppDBPipelineTotalGeral;
        total->font.bold = true;
    }
}

void SaldoDisponivelReports::buildSintetico()
{
    buildPage(Relatorio, QStringLiteral("Relatório de Caixa Disponível (Síntetico)"), sinteticoNames);
    Relatorio.body.source = &ppDBPipelineSintetico;
    Relatorio.body.detail.height = rowHeight;
    addDayValues(Relatorio.body.detail, QStringLiteral("ppDia_"), false);
    buildSummary(Relatorio);
}

void SaldoDisponivelReports::buildAnalitico()
{
    buildPage(RelatorioAnalitico, QStringLiteral("Relatório de Caixa Disponível (Analitico)"), analiticoNames);
    report::ReportBody &body = RelatorioAnalitico.body;
    body.source = &ppDBPipelineAnalitico;

    // A new day begins when the text of data_alcada changes, so the rows of one day have to arrive
    // together. The analytic query sees to this by ordering on data_parcela, which equals the
    // budget day in each of its branches.
    report::Group &day = body.addGroup(QStringLiteral("data_alcada"));
    day.reprintHeaderOnNewPage = true;
    day.header.height = rowHeight + 0.5;
    addDayValues(day.header, QStringLiteral("ppDia_"), true);

    Band &detail = body.detail;
    detail.height = rowHeight;
    detail.addData(QStringLiteral("ppOrdem"), QRectF(4, 0.5, 20, 4), QStringLiteral("ordem_compra_gado"));
    detail.addData(QStringLiteral("ppAbate"), QRectF(24, 0.5, 44, 4), QStringLiteral("abate"));
    // Entries 2 and 3 place the instalments under the day's purchased and billed amounts.
    detail.addData(QStringLiteral("ppParcelaComprado"), cell(dayColumns[2]), QStringLiteral("parcela_comprado"),
                   amountFormat, HAlign::Right);
    detail.addData(QStringLiteral("ppParcelaFaturado"), cell(dayColumns[3]), QStringLiteral("parcela_faturado"),
                   amountFormat, HAlign::Right);
    // Spans 133 to 190, below the last two columns, whose day values are not repeated on the
    // detail line. Wrapping and stretching let a long name take more than one line.
    auto *producer = detail.addData(QStringLiteral("ppPecuarista"), QRectF(133, 0.5, 57, 4), QStringLiteral("pecuarista"));
    producer->wordWrap = true;
    producer->stretch = true;
    // A quiet day's line carries only the day's values, which its header already shows.
    detail.beforePrint = [this, &detail] {
        // The handler outlives this method: detail is captured by reference but names the band
        // inside RelatorioAnalitico, not a local object.
        const report::RowSource &rows = ppDBPipelineAnalitico;
        const int row = rows.currentRow();
        auto value = [&](const char *field) { return rows.value(row, rows.columnIndex(QString::fromLatin1(field))); };
        auto nonZero = [](const QVariant &v) { return report::plainNumberText(v).toDouble() != 0; };
        // Assigned for each row in both directions, so a line hidden for one day comes back for
        // the next. A quiet row has no order text and 0 in both instalments, and is hidden. A row
        // with a blank order text but an instalment of 750 still prints; this happens when the
        // day's own budget amounts add up to 0.
        detail.visible = !value("ordem_compra_gado").toString().isEmpty() || nonZero(value("parcela_comprado"))
            || nonZero(value("parcela_faturado"));
    };
    buildSummary(RelatorioAnalitico);
}

// The texts are refreshed on each call, while the logo is fetched at most once. A name the report
// does not contain gives a null pointer and is skipped.
void SaldoDisponivelReports::setHeader(report::Report &report, const HeaderNames &names, const HeaderTexts &texts,
                                       const std::function<QImage()> &loadLogo)
{
    if (auto *label = report.findAs<report::Label>(QString::fromLatin1(names.usuario)))
        label->text = texts.usuario;
    if (auto *logo = report.findAs<report::ImageElement>(QString::fromLatin1(names.logo));
        logo && logo->visible && logo->tag == 0) {
        // Set before loading, so a loader that throws is not tried again at the next preview or
        // print.
        logo->tag = 1;
        try {
            // A caller may pass an empty function; the image then stays as it was.
            if (loadLogo)
                logo->image = loadLogo();
        } catch (...) {
            // the report prints without the logo
        }
    }
    if (auto *label = report.findAs<report::Label>(QString::fromLatin1(names.empresa)))
        label->text = texts.empresa;
    if (auto *label = report.findAs<report::Label>(QString::fromLatin1(names.periodo)))
        label->text = texts.periodo;
}

} // namespace balance_report
