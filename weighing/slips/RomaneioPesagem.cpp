/*
 * Entry points that print the weighing slip of one slaughter lot or write it as a text file, each
 * picking a layout class and the way its document is run. The functions that answer a path go
 * through documento, which sets the page size, opens the document and sends the result to the
 * dialog or the file. The void ones write on a document their caller has opened and leave its
 * output and closing to that caller. Of these, all but layout G pass through imprime, which also
 * refreshes the caller's range of weighings.
 */
#include "weighing/slips/RomaneioPesagem.h"

#include "frame/SharedRoutines.h"
#include "weighing/slips/FonteRomaneioBanco.h"
#include "weighing/slips/PaginaRomaneio.h"
#include "weighing/slips/RomaneioLayoutG.h"
#include "weighing/slips/RomaneioLayoutIJ.h"
#include "weighing/slips/RomaneioLayoutL.h"
#include "weighing/slips/RomaneioPesagemTexto.h"

namespace {

QString subLayout()
{
    return LeConfiguracao(QStringLiteral("layout_pesagem_carcaca")).toString();
}

} // namespace

QString nomeArquivoRomaneio(qint64 idOrdemCompra, qint64 idLoteAbate)
{
    return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1LOTE_%2.txt").arg(idOrdemCompra).arg(idLoteAbate);
}

namespace {

// One document of 66 lines: its pages, then the print dialog or the text file; closed in every case.
QString documento(TRDprint &rdprint, int colunas, bool papel, const QString &nomeArquivo,
                  const std::function<void(PaginaRomaneio &)> &escreve)
{
    // Abrir copies the lines and columns into the new document, so they must be set before it. The
    // pitch is not touched here: the document takes whatever FonteTamanhoPadrao the caller left.
    rdprint.TamanhoQteLinhas = 66;
    rdprint.TamanhoQteColunas = colunas;
    rdprint.TamanhoQteLPP = TLinhasPorPolegada::Seis;
    rdprint.UsaGerenciadorImpr = true;
    rdprint.Abrir();
    QString caminho;
    imprimeDocumento(rdprint, [&] {
        PaginaRomaneio pagina(rdprint);
        escreve(pagina);
        // The dialog's answer needs no branch: when it is cancelled, Setup leaves the document
        // unconfirmed and closing it prints nothing. The path stays empty on this side.
        if (papel)
            rdprint.Setup();
        else
            caminho = rdprint.gerarTXTPrivado(nomeArquivo);
    });
    return caminho;
}

} // namespace

QString GeraArquivoRomaneioPesagem(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 codigoEmpresa,
                                   qint64 idLoteAbate)
{
    return documento(rdprint, 90, papel, nomeArquivo, [&](PaginaRomaneio &pagina) {
        // Built inside the callback, so an error raised while reading the lot comes with the
        // document open and still gets it closed.
        FonteRomaneioBanco fonte(codigoEmpresa, idLoteAbate, FormaRomaneio::Arquivo);
        RomaneioPesagemTexto(pagina, fonte, QLocale(), FormaRomaneio::Arquivo).escreve(subLayout());
    });
}

QString GeraArquivoRomaneioLayoutG(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 idLoteAbate)
{
    return documento(rdprint, 80, papel, nomeArquivo,
                     [&](PaginaRomaneio &pagina) { RomaneioLayoutG(pagina, false).escreve(idLoteAbate); });
}

QString ImprimeRomaneioLayoutJ(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 idLoteAbate)
{
    // Set before the document is run, because drawing reads the pitch: 90 columns take 7.5 inches
    // at 12 characters per inch, against 9 inches at 10.
    rdprint.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    return documento(rdprint, 90, papel, nomeArquivo,
                     [&](PaginaRomaneio &pagina) { RomaneioLayoutIJ(pagina, true).escreve(idLoteAbate); });
}

QString ImprimeRomaneioLayoutI(TRDprint &rdprint, bool papel, const QString &nomeArquivo, qint64 idLoteAbate)
{
    rdprint.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    return documento(rdprint, 90, papel, nomeArquivo,
                     [&](PaginaRomaneio &pagina) { RomaneioLayoutIJ(pagina, false).escreve(idLoteAbate); });
}

void ImprimeRomaneioLayoutG(TRDprint &rdprint, qint64 idLoteAbate)
{
    PaginaRomaneio pagina(rdprint);
    RomaneioLayoutG(pagina, true).escreve(idLoteAbate);
}

namespace {

// The printed slips count sides as halves; they take the lot's range and hand it back.
void imprime(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa, FormaRomaneio forma,
             const std::function<void(PaginaRomaneio &, FonteRomaneio &)> &escreve)
{
    // A last weighing of 0 lets the source find it. The range is stored before anything is
    // written, so a later print with the same faixa passes the stored value again unless the
    // caller resets it to 0.
    FonteRomaneioBanco fonte(codigoEmpresa, idLoteAbate, forma, faixa.ultimaCabeca);
    faixa.primeiraCabeca = fonte.primeiraCabeca();
    faixa.ultimaCabeca = fonte.ultimaCabeca();
    PaginaRomaneio pagina(rdprint);
    escreve(pagina, fonte);
}

void imprimePadrao(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa, FormaRomaneio forma)
{
    // The source and the writer must get the same form: one counts the sides by it, the other
    // picks the header and number masks to match.
    imprime(rdprint, codigoEmpresa, idLoteAbate, faixa, forma, [forma](PaginaRomaneio &pagina, FonteRomaneio &fonte) {
        RomaneioPesagemTexto(pagina, fonte, QLocale(), forma).escreve(subLayout());
    });
}

} // namespace

void ImprimeRomaneioPesagem(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa)
{
    imprimePadrao(rdprint, codigoEmpresa, idLoteAbate, faixa, FormaRomaneio::Papel);
}

void ImprimeRomaneioSemDestino(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa)
{
    imprimePadrao(rdprint, codigoEmpresa, idLoteAbate, faixa, FormaRomaneio::SemDestino);
}

void ImprimeRomaneioLayoutL(TRDprint &rdprint, qint64 codigoEmpresa, qint64 idLoteAbate, FaixaRomaneio &faixa)
{
    imprime(rdprint, codigoEmpresa, idLoteAbate, faixa, FormaRomaneio::Papel,
            [](PaginaRomaneio &pagina, FonteRomaneio &fonte) { RomaneioLayoutL(pagina, fonte).escreve(); });
}
