#pragma once
// The titled columns of the weighing-slip page reports: a bold title over each column in one band
// and the field in the detail band, numbers (those with a mask) to the right. Sizes in mm.

#include "platform/report/Band.h"

#include <initializer_list>

struct ColunaRelatorio
{
    const char *titulo;
    const char *campo;
    double x, w;
    const char *formato;                                    // number mask; null for text
};

inline void adicionaColunas(report::Band &titulos, double y, report::Band &detalhe, const QString &prefixo,
                            std::initializer_list<ColunaRelatorio> colunas)
{
    for (const ColunaRelatorio &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const report::HAlign a = c.formato ? report::HAlign::Right : report::HAlign::Left;
        titulos.addLabel(prefixo + QStringLiteral("T") + campo, {c.x, y, c.w, 4.5}, QString::fromUtf8(c.titulo), a, true);
        detalhe.addData(prefixo + QStringLiteral("D") + campo, {c.x, 0.2, c.w, 4.5}, campo,
                        c.formato ? QString::fromLatin1(c.formato) : QString(), a);
    }
}
