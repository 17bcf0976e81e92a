#pragma once
// The page of a text-mode weighing slip: the line on which the next text goes, the two forms of
// page break and the two-records-per-line state. Each slip printer keeps one, reset at the start
// of each print, so a second print starts again at line 1 of page 1.

#include "weighing/textprint/TRDprint.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <functional>

class PaginaRomaneio
{
public:
    // The line at which a page counts as full; 66-line pages keep two lines below it.
    static constexpr int LimitePagina = 64;
    // Column offset of the right record when two records share a line.
    static constexpr int DeslocamentoDireita = 39;

    explicit PaginaRomaneio(TRDprint &rdprint) : m_rdprint(&rdprint) {}

    void reinicia();
    TRDprint &rdprint() const { return *m_rdprint; }

    int linha() const { return m_linha; }
    void setLinha(int linha) { m_linha = linha; }
    void avanca(int linhas = 1) { m_linha += linhas; }

    bool PaginaCheia() const { return m_linha >= LimitePagina; }
    // Simple break: a new page continuing at line 2, without the slip's header.
    void QuebraPaginaRomaneio();
    // Header break: a new page whose header the slip writes again from line 1;
    // zeraContadores resets the layout's own counters before the header runs.
    void QuebraPaginaComCabecalho(const std::function<void()> &zeraContadores,
                                  const std::function<void()> &cabecalho);

    // Writes at the current line, at the column plus the current column offset.
    void imp(int coluna, const QString &texto);

    // Two records per line: the left record at offset 0, the right one at offset 39 on the same
    // line; after the right one the line advances.
    int deslocamento() const { return m_deslocamento; }
    bool metadeEsquerdaOcupada() const { return m_metadeEsquerda; }
    void registroEmDuasColunas(const std::function<void()> &escreveRegistro);
    // One record per line: written at offset 0, then the line advances.
    void registroEmUmaColuna(const std::function<void()> &escreveRegistro);
    // After the last record: a line whose left half only was written still counts.
    void fechaColunas();

    int proximoItem() { return ++m_item; }
    int item() const { return m_item; }

private:
    TRDprint *m_rdprint;
    int m_linha = 1;
    int m_deslocamento = 0;
    bool m_metadeEsquerda = false;
    int m_item = 0;
};

// Number masks of the slips ("0000", "000.00", "########0.00", "#,##0.00") with the
// workstation's separators; a Null value gives an empty text.
QString formataNumero(const QVariant &valor, const QString &mascara, const QLocale &locale = QLocale());
QString formataNumero(double valor, const QString &mascara, const QLocale &locale = QLocale());

// Runs the lines and the output of one document and ends it with Fechar in every case; when the
// printing fails, its error wins over one of Fechar.
void imprimeDocumento(TRDprint &rdprint, const std::function<void()> &imprime);
