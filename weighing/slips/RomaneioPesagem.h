#pragma once
// The default weighing slip of a slaughter lot, printed or written as the text file the
// settlement e-mail attaches; both read the lot from the database.

#include "weighing/textprint/TRDprint.h"

#include <QString>

// The first and last weighing of the lot a print covered; the order window keeps them between
// prints and sets the last one before printing (0: take it from the lot's weighings).
struct FaixaRomaneio
{
    double primeiraCabeca = 0;
    double ultimaCabeca = 0;
};

// "ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_56.txt" for order 1234 and lot 56.
QString nomeArquivoRomaneio(qint64 idOrdemCompra, qint64 idLoteAbate);

// The text-file form of the slip on 66 lines by 90 columns: opens the document, writes the lot,
// then asks the print dialog (papel) or writes the text file of that name in the private folder,
// and closes the document in every case. Answers the file's path (empty on paper). An error on
// the way ends the call with it and writes no file.
QString GeraArquivoRomaneioPesagem(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 codigoEmpresa,
                                   qint64 idLoteAbate);

// The printed slip on a document the caller has set up and opened, in the sub-layout of
// layout_pesagem_carcaca; the company heads sub-layout "LAYOUT_A". Updates the range.
void ImprimeRomaneioPesagem(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa);
// The same slip without the lot's sequence and destination (configured layout "LAYOUT_K").
void ImprimeRomaneioSemDestino(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa);
// Configured layout "LAYOUT_G" on 80 columns: printed on a document the caller has set up and
// opened, or as its own document (the text file names its quantities without decimals).
void ImprimeRomaneioLayoutG(TRDprint &rdprint, qint64 idLoteAbate);
QString GeraArquivoRomaneioLayoutG(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 idLoteAbate);

// Configured layout "LAYOUT_L": weights in arrobas and the classes with the lot's prices.
void ImprimeRomaneioLayoutL(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa);

// Configured layouts "LAYOUT_J" (full) and "LAYOUT_I" (reduced): each its own document of 66
// lines by 90 columns at 12 characters per inch, printed (papel) or written as the text file of
// that name in the private folder; closed in every case. Answers the file's path (empty on paper).
QString ImprimeRomaneioLayoutJ(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 idLoteAbate);
QString ImprimeRomaneioLayoutI(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 idLoteAbate);
