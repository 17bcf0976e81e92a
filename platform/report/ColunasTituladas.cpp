/*
 * Turns each column description into a title label and a data field that share x, width, height
 * and alignment, so that the title stands exactly over its values.
 */
#include "platform/report/ColunasTituladas.h"

namespace report {

void adicionaColunas(Band &titulos, double y, Band &detalhe, const EstiloColunas &estilo,
                     std::span<const ColunaTitulada> colunas)
{
    for (const ColunaTitulada &c : colunas) {
        const HAlign a = c.formato.isEmpty() ? HAlign::Left : HAlign::Right;
        const QString campo = QString::fromLatin1(c.campo);
        auto *titulo = titulos.addLabel(estilo.prefixoTitulo + campo, {c.x, y, c.w, estilo.altura}, QString::fromUtf8(c.titulo), a, true);
        auto *dado = detalhe.addData(estilo.prefixoDado + campo, {c.x, estilo.topoDado, c.w, estilo.altura}, campo, c.formato, a);
        // With 0 both elements keep the size FontSpec starts with.
        if (estilo.pontos > 0)
            titulo->font.pointSize = dado->font.pointSize = estilo.pontos;
    }
}

void adicionaColunas(Band &titulos, double y, Band &detalhe, const EstiloColunas &estilo,
                     std::initializer_list<ColunaTitulada> colunas)
{
    // The braced list's array lives until the call ends, so the span may point into it.
    adicionaColunas(titulos, y, detalhe, estilo, std::span<const ColunaTitulada>(colunas.begin(), colunas.size()));
}

} // namespace report
