#pragma once
// The columns of the payables list's printed reports: a title in the header and a value in each
// detail line, amounts right-aligned in the amount format.

#include "platform/report/Band.h"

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
