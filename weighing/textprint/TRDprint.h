#pragma once
// Text-mode printing component: a document of fixed pages (lines by columns) written cell by cell,
// the way a dot-matrix printer prints a continuous form. The pages go to a printer chosen in the
// print dialog (drawn with a fixed-pitch font on a fixed grid) or to a plain text file.

#include "weighing/textprint/TextPage.h"

#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
namespace files { class PrivateFile; }

// Transliterate turns accented letters into their plain ones, so the pages hold ASCII only.
enum class TAcentuacao { Normal, Transliterate };

class TRDprint
{
public:
    using Linha = LinhaTexto;
    using Pagina = PaginaTexto;

    TRDprint();
    ~TRDprint();
    TRDprint(const TRDprint &) = delete;
    TRDprint &operator=(const TRDprint &) = delete;

    // Page set-up, read by Abrir.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLinhasPorPolegada TamanhoQteLPP = TLinhasPorPolegada::Seis;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    bool UsaGerenciadorImpr = true;
    TAcentuacao Acentuacao = TAcentuacao::Transliterate;
    QString FonteGrafica = QStringLiteral("Courier New");
    int NumerodeCopias = 1;
    double MargemEsquerda = 10;   // in mm, each side
    double MargemSuperior = 10;
    bool ReduzParaCaber = true;   // scale the grid down when it does not fit the paper
    QString Titulo = QStringLiteral("Romaneio");

    // Starts a new document positioned on page 1; a document still open is discarded.
    void Abrir();
    // Writes at a 1-based line and column of the current page. Columns past the page width are
    // cut; lines past the page length lengthen that page, so no text is lost.
    void Imp(int Linha, int Coluna, const QString &texto);
    void ImpF(int Linha, int Coluna, const QString &texto, TFontes Fonte);
    // Text of a narrower pitch (comp12 to comp20) at the page column it stands under on paper,
    // on a line that begins with text of that pitch: the cells up to it take the pitch too, so
    // on paper it starts at that column and in the text file it follows the line's text at its
    // own pitch, the line growing past the page width. Otherwise it is ImpF.
    void ImpFNoPasso(int Linha, int Coluna, const QString &texto, TFontes Fonte);
    void Novapagina();
    // The print dialog (printer, pages, copies). True when confirmed: the pages are then printed
    // by Fechar. Cancelling abandons the document.
    bool Setup();
    // Writes every page, each filled to its lines, as plain text (CR LF line ends, trailing
    // blanks dropped, Latin-1) to the file the user chose. The document stays open.
    void gerarTXT(const QString &NomeArq);
    // The same text as a file the library makes for itself (a slip queued with an e-mail): a
    // new file of exactly that name in the private folder; answers its path.
    QString gerarTXTPrivado(const QString &nome);
    // Called with the private file just written, still open, before gerarTXTPrivado returns:
    // the settlement e-mail reads the slip back from it and removes it.
    std::function<void(files::PrivateFile &)> arquivoPrivadoGravado;
    // Ends the document; a document confirmed in Setup is printed now. Closing a document that
    // is not open does nothing. A printer that cannot be opened throws, after the document ended.
    void Fechar();

    bool aberto() const { return m_aberto; }
    int paginaAtual() const { return int(m_paginas.size()); }
    const QList<Pagina> &paginas() const { return m_paginas; }
    // Text of one 1-based page, one string per line with trailing blanks dropped.
    QStringList textoPagina(int pagina) const;
    // The whole document as gerarTXT writes it, before encoding.
    QString textoDocumento() const;

    // For tests and for an output chosen without the dialog: called by Setup in place of the
    // print dialog with the printer to set up; its result is the dialog's.
    using SetupHandler = std::function<bool(QPrinter &)>;
    static void setSetupHandler(SetupHandler handler);

private:
    void exigeAberto() const;
    QByteArray bytesTXT() const;
    Pagina novaPagina() const;

    bool m_aberto = false;
    bool m_imprimir = false;
    int m_linhas = 66;
    int m_colunas = 80;
    QList<Pagina> m_paginas;
    std::unique_ptr<QPrinter> m_printer;
};

QString transliteraTexto(const QString &texto);
