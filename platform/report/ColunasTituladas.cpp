#include "platform/report/ColunasTituladas.h"

namespace report {

void adicionaColunas(Band &titulos, double y, Band &detalhe, const EstiloColunas &estilo,
                     std::span<const ColunaTitulada> colunas)
{
    for (const ColunaTitulada &c : colunas) {
        const HAlign a = c.formato.isEmpty() ? HAlign::Left : HAlign::Right;
        const QString campo = QString::fromLatin1(c.campo);
        titulos.addLabel(estilo.prefixoTitulo + campo, {c.x, y, c.w, 4.5}, QString::fromUtf8(c.titulo), a, true);
        detalhe.addData(estilo.prefixoDado + campo, {c.x, estilo.topoDado, c.w, 4.5}, campo, c.formato, a);
    }
}

void adicionaColunas(Band &titulos, double y, Band &detalhe, const EstiloColunas &estilo,
                     std::initializer_list<ColunaTitulada> colunas)
{
    adicionaColunas(titulos, y, detalhe, estilo, std::span<const ColunaTitulada>(colunas.begin(), colunas.size()));
}

} // namespace report
