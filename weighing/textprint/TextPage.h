#pragma once
// The pages of a text-mode document and the fonts of its characters, shared by the printing
// component that writes them and the painter that draws them.

#include <QFlags>
#include <QList>
#include <QString>

enum TTipoFonte : quint16 {
    normal = 0,
    negrito = 0x01,
    italico = 0x02,
    sublinhado = 0x04,
    expandido = 0x08,
    comp12 = 0x10,
    comp15 = 0x20,
    comp17 = 0x40,
    comp20 = 0x80,
};
Q_DECLARE_FLAGS(TFontes, TTipoFonte)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontes)

enum class TLinhasPorPolegada { Seis, Oito };
enum class TFonteTamanho { S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// One printed line: its characters (blank-padded to the page width) and each one's fonts.
struct LinhaTexto
{
    QString texto;
    QList<quint16> fontes;
};
using PaginaTexto = QList<LinhaTexto>;
