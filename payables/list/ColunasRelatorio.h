#pragma once
// The page and the columns of the payables titles' printed reports: an A4 portrait page with the
// company logo and the report's title at the top; a title in the header and a value in each
// detail line, amounts right-aligned in the amount format (`formatoValorRelatorio`).

#include "platform/report/ColunasTituladas.h"
#include "platform/report/Report.h"

#include <span>

namespace titulos {

inline const QString formatoValorRelatorio = QStringLiteral("##,##0.00");

using ColunaRelatorio = report::ColunaTitulada;

// Sets `r` up as an A4 portrait page within 6.35 mm margins over the rows of `linhas`, its
// header `alturaCabecalho` mm high with the logo picture "ppImagemLogo" and the title "ppTitulo".
inline void paginaTitulos(report::Report &r, const QString &titulo, report::RowSource *linhas, double alturaCabecalho)
{
    r.title = titulo;
    r.paper = QPageSize::A4;
    r.orientation = QPageLayout::Portrait;
    r.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.body.source = linhas;
    report::Band &header = r.pageHeader;
    header.height = alturaCabecalho;
    auto *logo = header.add<report::ImageElement>(QStringLiteral("ppImagemLogo"), QRectF(0, 0, 30, 14));
    logo->keepAspect = true;
    header.addLabel(QStringLiteral("ppTitulo"), QRectF(32, 1, 133, 7), titulo, report::HAlign::Center, true)->font.pointSize = 12;
}

// Titles "ppCab_<campo>" at `topo` of the header, values "pp<campo>" in the detail band, 4 mm
// high; `pontos` is the font size, 0 the band's own.
inline void adicionaColunas(report::Band &cabecalho, double topo, report::Band &detalhe,
                            std::span<const ColunaRelatorio> colunas, int pontos = 0)
{
    report::adicionaColunas(cabecalho, topo, detalhe, {QStringLiteral("ppCab_"), QStringLiteral("pp"), 0.5, 4, pontos}, colunas);
}

} // namespace titulos
