/*
 * Turns pages of characters into printer output on a fixed grid. The grid's inches and millimetres
 * become device pixels, shrunk by one common factor if the page would not fit. Each line is then
 * cut into runs of characters with equal font flags; a run gets one cell width and one font, and
 * its characters are drawn one by one in their own cells. Spacing thus comes from the grid, and
 * the font's metrics affect only the glyph size.
 */
#include "weighing/textprint/TextPagePainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

double caracteresPorPolegada(TFonteTamanho tamanho)
{
    switch (tamanho) {
    case TFonteTamanho::S12cpp: return 12;
    case TFonteTamanho::S15cpp: return 15;
    case TFonteTamanho::S17cpp: return 17;
    case TFonteTamanho::S20cpp: return 20;
    case TFonteTamanho::S10cpp: break;
    }
    return 10;
}

// in inches
double larguraCaractere(quint16 fontes, double caracteresPorPolegadaPadrao)
{
    // The first pitch flag found wins, in the order tested, and without one the page pitch
    // applies. Doubling comes last, so comp17 with expandido gives 2/17 inch.
    double cpp = caracteresPorPolegadaPadrao;
    if (fontes & comp12)
        cpp = 12;
    else if (fontes & comp15)
        cpp = 15;
    else if (fontes & comp17)
        cpp = 17;
    else if (fontes & comp20)
        cpp = 20;
    const double largura = 1.0 / cpp;
    return (fontes & expandido) ? 2 * largura : largura;
}

namespace {

// A font whose characters are `largura` device units wide.
QFont fonteComLargura(const TextPageGrid &grade, quint16 fontes, double largura, double altura, QPaintDevice *device)
{
    QFont fonte(grade.fonte);
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setBold(fontes & negrito);
    fonte.setItalic(fontes & italico);
    fonte.setUnderline(fontes & sublinhado);
    // Measures M at 100 pixels and scales from there. If M is 60 wide and the cell 120, the size
    // becomes 200, but a line height of 100 caps it at 100: wide cells space the glyphs out rather
    // than overrun the line.
    fonte.setPixelSize(100);
    const double avanco = QFontMetricsF(fonte, device).horizontalAdvance(QLatin1Char('M'));
    const int tamanho = std::max(1, int(100 * largura / std::max(1.0, avanco)));
    fonte.setPixelSize(std::min(tamanho, std::max(1, int(altura))));
    return fonte;
}

} // namespace

void printTextPages(const QList<PaginaTexto> &paginas, QPrinter &printer, const TextPageGrid &grade)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Não foi possível abrir a impressora para imprimir o documento.");

    const double dpi = printer.resolution();
    const double mmPorPolegada = 25.4;
    const QRectF area = printer.pageLayout().paintRectPixels(int(dpi));
    double escala = 1;
    const double larguraGrade = grade.colunas / grade.caracteresPorPolegada * dpi;
    // Both operands are integers, so without the cast 63 lines at 6 per inch would give 10 inches,
    // not 10.5.
    const double alturaGrade = double(grade.linhas) / grade.linhasPorPolegada * dpi;
    const double esquerda = grade.margemEsquerdaMm / mmPorPolegada * dpi;
    const double topo = grade.margemSuperiorMm / mmPorPolegada * dpi;
    if (grade.reduzParaCaber) {
        const double livreX = area.width() - 2 * esquerda;
        const double livreY = area.height() - 2 * topo;
        // The 1.0 keeps a small grid from being enlarged. Margins are not scaled.
        if (livreX > 0 && livreY > 0)
            escala = std::min({1.0, livreX / larguraGrade, livreY / alturaGrade});
    }
    const double alturaLinha = dpi / grade.linhasPorPolegada * escala;

    int primeira = 1;
    int ultima = int(paginas.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        primeira = std::max(1, printer.fromPage());
        ultima = std::min(ultima, printer.toPage());
    }
    bool primeiraImpressa = true;
    for (int p = primeira; p <= ultima; ++p) {
        // Opening the painter already provides the first sheet, so a break goes only between
        // pages.
        if (!primeiraImpressa)
            printer.newPage();
        primeiraImpressa = false;
        const PaginaTexto &pagina = paginas.at(p - 1);
        for (int l = 0; l < pagina.size(); ++l) {
            const LinhaTexto &linha = pagina.at(l);
            const double base = topo + l * alturaLinha;
            // a run of characters of the same fonts starts at its own column and goes on at its own pitch
            int c = 0;
            while (c < linha.texto.size()) {
                // Only unformatted blanks are skipped; an underlined blank must still be drawn.
                // fontes needs an entry for every character of texto.
                if (linha.texto.at(c) == QLatin1Char(' ') && linha.fontes.at(c) == normal) {
                    ++c;
                    continue;
                }
                const quint16 fontes = linha.fontes.at(c);
                const double largura = larguraCaractere(fontes, grade.caracteresPorPolegada) * dpi * escala;
                painter.setFont(fonteComLargura(grade, fontes, largura, alturaLinha, &printer));
                double x = esquerda + c / grade.caracteresPorPolegada * dpi * escala;
                for (; c < linha.texto.size() && linha.fontes.at(c) == fontes; ++c) {
                    painter.drawText(QRectF(x, base, largura, alturaLinha), Qt::AlignLeft | Qt::AlignBottom,
                                     QString(linha.texto.at(c)));
                    x += largura;
                }
            }
        }
    }
    painter.end();
}
