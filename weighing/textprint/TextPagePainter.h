#pragma once
// Draws text pages on a printer: every character on a fixed grid of columns and lines, so the
// columns of a form line up whatever the font's own metrics.

#include "weighing/textprint/TextPage.h"

class QPrinter;

struct TextPageGrid
{
    int colunas = 80;
    int linhas = 66;
    double caracteresPorPolegada = 10;
    int linhasPorPolegada = 6;
    double margemEsquerdaMm = 10;
    double margemSuperiorMm = 10;
    bool reduzParaCaber = true;
    QString fonte = QStringLiteral("Courier New");
};

double caracteresPorPolegada(TFonteTamanho tamanho);
// Pitch of one character written with these fonts on a page of the given pitch.
double larguraCaractere(quint16 fontes, double caracteresPorPolegadaPadrao);

// Prints the pages (the printer's page range and copies respected). Throws when the printer
// cannot be opened.
void printTextPages(const QList<PaginaTexto> &paginas, QPrinter &printer, const TextPageGrid &grade);
