/*
 * Keeps a text document in memory as pages of character cells, each line holding its text and a
 * parallel list of font codes. Abrir starts the document, the Imp methods write on the last page
 * and Novapagina adds another. The same cells then feed both outputs: the text files, made at once
 * while the document stays open, and the printer, chosen in Setup but drawn only by Fechar. Setup
 * therefore has to come after the writing and before Fechar.
 */
#include "weighing/textprint/TRDprint.h"

#include "platform/files/PrivateFolder.h"
#include "platform/ui/Dialogs.h"
#include "weighing/textprint/TextPagePainter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStringEncoder>

#include <cmath>
#include <stdexcept>

namespace {

TRDprint::SetupHandler &setupHandler()
{
    // One handler shared by all documents, built on first use. An empty one brings the print
    // dialog back.
    static TRDprint::SetupHandler handler;
    return handler;
}

} // namespace

QString transliteraTexto(const QString &texto)
{
    // Decomposing splits an accented letter into its base and a mark, and the mark is dropped:
    // "São" becomes "Sao". What has no such split and is not ASCII, such as "º", becomes "?".
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString saida;
    saida.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        saida += c.unicode() < 0x80 ? c : QChar(u'?');
    }
    return saida;
}

TRDprint::TRDprint() = default;
// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TRDprint::~TRDprint() = default;

void TRDprint::setSetupHandler(SetupHandler handler)
{
    setupHandler() = std::move(handler);
}

TRDprint::Pagina TRDprint::novaPagina() const
{
    // Every cell starts as a blank in the normal font. The sizes come from the open document's
    // copy, so Abrir stores them before calling this.
    Linha vazia{QString(m_colunas, QChar(u' ')), QList<quint16>(m_colunas, normal)};
    return Pagina(m_linhas, vazia);
}

void TRDprint::Abrir()
{
    // Checked before any state changes, so a refused size leaves a document already open as it
    // was.
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1)
        throw std::invalid_argument("Tamanho de página inválido para a impressão em modo texto.");
    // Copied so that changing the public sizes does not disturb the open document. Lines per inch,
    // pitch and margins are not copied; Fechar reads them when it draws.
    m_linhas = TamanhoQteLinhas;
    m_colunas = TamanhoQteColunas;
    m_paginas = {novaPagina()};
    m_printer.reset();
    m_imprimir = false;
    m_aberto = true;
}

void TRDprint::exigeAberto() const
{
    if (!m_aberto)
        throw std::logic_error("O documento de impressão em modo texto não está aberto.");
}

void TRDprint::Imp(int Linha, int Coluna, const QString &texto)
{
    ImpF(Linha, Coluna, texto, normal);
}

void TRDprint::ImpF(int Linha, int Coluna, const QString &texto, TFontes Fonte)
{
    exigeAberto();
    if (Linha < 1)
        throw std::out_of_range("Linha de impressão fora da página: " + std::to_string(Linha));
    Pagina &pagina = m_paginas.last();
    while (pagina.size() < Linha)
        pagina.append(novaPagina().first());
    const QString escrito = Acentuacao == TAcentuacao::Transliterate ? transliteraTexto(texto) : texto;
    auto &linha = pagina[Linha - 1];
    for (int i = 0; i < escrito.size(); ++i) {
        // Text starting left of the page loses only its hidden part: "ABCD" at column -1 puts "C"
        // in column 1 and "D" in column 2.
        const int coluna = Coluna + i;   // 1-based
        if (coluna < 1)
            continue;
        if (coluna > m_colunas)
            break;
        // a line break or tab inside a value would move every following line of the form
        const QChar c = escrito.at(i);
        // A later text replaces the cell and its font, and its blanks erase too, so the order of
        // overlapping writes decides what stays.
        linha.texto[coluna - 1] = c.category() == QChar::Other_Control ? QChar(u' ') : c;
        linha.fontes[coluna - 1] = quint16(Fonte.toInt());
    }
}

void TRDprint::ImpFNoPasso(int Linha, int Coluna, const QString &texto, TFontes Fonte)
{
    exigeAberto();
    const quint16 fonte = quint16(Fonte.toInt());
    constexpr quint16 comprimidas = comp12 | comp15 | comp17 | comp20;
    Pagina &pagina = m_paginas.last();
    // The special placing needs an existing line whose first cell has exactly this font; a normal
    // font, a new line or another pitch falls back to ImpF.
    if (Linha < 1 || Linha > pagina.size() || !(fonte & comprimidas) || pagina[Linha - 1].fontes.value(0) != fonte) {
        ImpF(Linha, Coluna, texto, Fonte);
        return;
    }
    const double padrao = caracteresPorPolegada(FonteTamanhoPadrao);
    // How many narrow cells fit in one normal cell. Were the narrow character half as wide, this
    // would be 2, and column 41 would start at cell 80, counted from 0.
    const double passos = larguraCaractere(normal, padrao) / larguraCaractere(fonte, padrao);
    const int inicio = int(std::lround((Coluna - 1) * passos));   // 0-based cell of the pitch
    const QString escrito = Acentuacao == TAcentuacao::Transliterate ? transliteraTexto(texto) : texto;
    LinhaTexto &linha = pagina[Linha - 1];
    const int fim = inicio + int(escrito.size());
    // the line's own pitch runs on to the text, unwritten cells included
    for (int i = 0; i < fim; ++i) {
        if (i >= linha.texto.size()) {
            linha.texto.append(QChar(u' '));
            linha.fontes.append(fonte);
        } else if (i < inicio && linha.texto.at(i) == QChar(u' ') && linha.fontes.at(i) == normal) {
            linha.fontes[i] = fonte;
        }
    }
    // The loop above has grown text and fonts together up to the end of this text, so both can be
    // written by index.
    for (int i = 0; i < escrito.size(); ++i) {
        const QChar ch = escrito.at(i);
        linha.texto[inicio + i] = ch.category() == QChar::Other_Control ? QChar(u' ') : ch;
        linha.fontes[inicio + i] = fonte;
    }
}

void TRDprint::Novapagina()
{
    exigeAberto();
    m_paginas.append(novaPagina());
}

bool TRDprint::Setup()
{
    exigeAberto();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(Titulo);
    printer->setCopyCount(NumerodeCopias);
    bool confirmado = false;
    if (setupHandler()) {
        confirmado = setupHandler()(*printer);
    } else {
        QPrintDialog dialog(printer.get());
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // The page range offered is the number of pages written so far, so Setup belongs after the
        // last page.
        dialog.setMinMax(1, int(m_paginas.size()));
        confirmado = ui::dialogs().execModal(&dialog) == QDialog::Accepted;
    }
    // Cancelling also withdraws a confirmation given by an earlier Setup, so Fechar prints
    // nothing.
    if (!confirmado) {
        m_imprimir = false;
        m_printer.reset();
        return false;
    }
    m_printer = std::move(printer);
    m_imprimir = true;
    return true;
}

QStringList TRDprint::textoPagina(int pagina) const
{
    QStringList linhas;
    // A page number outside the document answers an empty list instead of failing.
    if (pagina < 1 || pagina > m_paginas.size())
        return linhas;
    for (const Linha &linha : m_paginas.at(pagina - 1)) {
        QString texto = linha.texto;
        qsizetype fim = texto.size();
        while (fim > 0 && texto.at(fim - 1) == QChar(u' '))
            --fim;
        texto.truncate(fim);
        linhas.append(texto);
    }
    return linhas;
}

QString TRDprint::textoDocumento() const
{
    QString saida;
    for (int p = 1; p <= m_paginas.size(); ++p) {
        for (const QString &linha : textoPagina(p))
            saida += linha + QStringLiteral("\r\n");
    }
    return saida;
}

QByteArray TRDprint::bytesTXT() const
{
    exigeAberto();
    QStringEncoder latin1(QStringConverter::Latin1);
    return latin1.encode(textoDocumento());
}

QString TRDprint::gerarTXTPrivado(const QString &nome)
{
    // Encoded before the file is created, so a document that is not open throws without leaving an
    // empty file behind.
    const QByteArray bytes = bytesTXT();
    files::PrivateFile arquivo = files::privateFolder().createNamed(nome);
    if (arquivo.device().write(bytes) != bytes.size())
        throw std::runtime_error(("Não foi possível gravar o arquivo " + arquivo.path() + ": " + arquivo.device().errorString())
                                     .toStdString());
    // Flushed before the callback, which reads the slip back while the file is still open.
    arquivo.flush();
    if (arquivoPrivadoGravado)
        arquivoPrivadoGravado(arquivo);
    return arquivo.path();
}

void TRDprint::gerarTXT(const QString &NomeArq)
{
    const QByteArray bytes = bytesTXT();
    // QSaveFile writes aside and replaces the target only on commit, so a failed write leaves an
    // existing file of that name unchanged.
    QSaveFile arquivo(NomeArq);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw std::runtime_error(("Não foi possível gravar o arquivo " + NomeArq + ": " + arquivo.errorString())
                                     .toStdString());
}

void TRDprint::Fechar()
{
    if (!m_aberto)
        return;
    // The decision, pages and printer are taken into locals and the document is ended before
    // drawing. If printing throws, the object is already closed, and another Fechar does nothing.
    const bool imprimir = m_imprimir && !m_paginas.isEmpty();
    const QList<Pagina> paginas = std::move(m_paginas);
    std::unique_ptr<QPrinter> printer = std::move(m_printer);
    m_paginas.clear();
    m_aberto = false;
    m_imprimir = false;
    if (!imprimir)
        return;
    TextPageGrid grade;
    grade.colunas = m_colunas;
    grade.linhas = m_linhas;
    // Any setting other than Oito is drawn at 6 lines per inch, where 66 lines take 11 inches.
    grade.linhasPorPolegada = TamanhoQteLPP == TLinhasPorPolegada::Oito ? 8 : 6;
    grade.caracteresPorPolegada = caracteresPorPolegada(FonteTamanhoPadrao);
    grade.margemEsquerdaMm = MargemEsquerda;
    grade.margemSuperiorMm = MargemSuperior;
    grade.reduzParaCaber = ReduzParaCaber;
    grade.fonte = FonteGrafica;
    printTextPages(paginas, *printer, grade);
}
