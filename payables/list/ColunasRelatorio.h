#pragma once
// The page and the columns of the payables titles' printed reports: an A4 portrait page with the
// company logo and the report's title at the top; a title in the header and a value in each
// detail line, amounts right-aligned in the amount format.

#include "platform/report/Band.h"
#include "platform/report/Report.h"

#include <span>

namespace titulos {

inline const QString formatoValorRelatorio = QStringLiteral("##,##0.00");

struct ColunaRelatorio
{
    const char *campo;
    const char *titulo;
    double esquerda, largura;                               // in mm
    bool valor;
};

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

// Titles at `topo` of the header, values in the detail band; `pontos` is the font size, 0 the
// band's own.
inline void adicionaColunas(report::Band &cabecalho, double topo, report::Band &detalhe,
                            std::span<const ColunaRelatorio> colunas, int pontos = 0)
{
    using report::HAlign;
    for (const ColunaRelatorio &c : colunas) {
        const HAlign alinhamento = c.valor ? HAlign::Right : HAlign::Left;
        auto *titulo = cabecalho.addLabel(QStringLiteral("ppCab_") + QLatin1String(c.campo), QRectF(c.esquerda, topo, c.largura, 4),
                                          QString::fromUtf8(c.titulo), alinhamento, true);
        auto *dado = detalhe.addData(QStringLiteral("pp") + QLatin1String(c.campo), QRectF(c.esquerda, 0.5, c.largura, 4),
                                     QString::fromLatin1(c.campo), c.valor ? formatoValorRelatorio : QString(), alinhamento);
        if (pontos > 0)
            titulo->font.pointSize = dado->font.pointSize = pontos;
    }
}

} // namespace titulos
