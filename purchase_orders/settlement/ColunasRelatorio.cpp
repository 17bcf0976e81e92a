#include "purchase_orders/settlement/ColunasRelatorio.h"

void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::span<const ColunaRelatorio> colunas)
{
    detalhe.height = 5;
    for (const ColunaRelatorio &c : colunas) {
        const report::HAlign a = c.formato ? report::HAlign::Right : report::HAlign::Left;
        const QString campo = QString::fromLatin1(c.campo);
        titulos.addLabel(QStringLiteral("ppTitulo") + campo, {c.x, y, c.w, 4.5}, QString::fromUtf8(c.titulo), a, true);
        detalhe.addData(QStringLiteral("ppDB") + campo, {c.x, 0.5, c.w, 4.5}, campo, c.formato ? *c.formato : QString(), a);
    }
}

void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::initializer_list<ColunaRelatorio> colunas)
{
    colunasRelatorio(titulos, y, detalhe, std::span<const ColunaRelatorio>(colunas.begin(), colunas.size()));
}
