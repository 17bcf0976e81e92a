#pragma once
// Titled columns of a page report: a bold title over each column in one band and the column's
// field in the detail band, numbers (a display format given) right-aligned. Sizes in mm.

#include "platform/report/Band.h"

#include <initializer_list>
#include <span>

namespace report {

struct ColunaTitulada
{
    const char *titulo;
    const char *campo;                                      // the column of the detail band's rows
    double x, w;
    QString formato = {};                                   // a number's display format; empty for text
};

// How a report names and places its columns: the title "<prefixoTitulo><campo>" at y in the
// title band, the value "<prefixoDado><campo>" at topoDado in the detail band, both `altura` mm
// high, in `pontos` points (0: the band's own font).
struct EstiloColunas
{
    QString prefixoTitulo, prefixoDado;
    double topoDado = 0.5;
    double altura = 4.5;
    int pontos = 0;
};

void adicionaColunas(Band &titulos, double y, Band &detalhe, const EstiloColunas &estilo,
                     std::span<const ColunaTitulada> colunas);
void adicionaColunas(Band &titulos, double y, Band &detalhe, const EstiloColunas &estilo,
                     std::initializer_list<ColunaTitulada> colunas);

} // namespace report
