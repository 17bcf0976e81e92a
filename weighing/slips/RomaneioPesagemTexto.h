#pragma once
// The default weighing slip of a lot: header, the weighing lines (two per line in sub-layout
// "LAYOUT_A"), "TOTAL GERAL", the block of the sub-layout and the "RESUMO". The data comes from a
// FonteRomaneio; the document must be open.
//
// Two forms share the layout. The text file for the settlement e-mail counts whole carcasses and
// prints plain numbers; the printed slip adds the lot's sequence and each carcass's slaughter
// sequence, moves the header's right-hand pairs and prints counts with one decimal (its tables
// count each side as half a carcass) and some kilogram totals with thousands separators.

#include "weighing/slips/FonteRomaneio.h"
#include "weighing/slips/PaginaRomaneio.h"

#include <QLocale>

struct ColunasPesagem;

// SemDestino: the printed slip without the lot's sequence and destination and without the slaughter
// sequence of the carcasses, its kilograms without thousands separators.
enum class FormaRomaneio { Arquivo, Papel, SemDestino };

class RomaneioPesagemTexto
{
public:
    RomaneioPesagemTexto(PaginaRomaneio &pagina, FonteRomaneio &fonte, const QLocale &locale = QLocale(),
                         FormaRomaneio forma = FormaRomaneio::Arquivo);

    // subLayout: the configured value compared exactly ("LAYOUT_A" .. "LAYOUT_D", anything else).
    void escreve(const QString &subLayout);

    // The pieces other slips of the family share (layout L).
    // The lot's header from line 1 (with the company) or 2, the separator and the line after it.
    void cabecalho(bool linhaEmpresa);
    // Two lines down, the species, a rule and its totals line.
    void tituloEspecie(const QString &descricao, const TotaisRomaneio &t);
    // "QUANT. DE ANIMAIS:", "TOTAL:" and "MEDIA:" of one species or all, at the current line.
    void linhaTotais(const TotaisRomaneio &t);
    // A summary table: a left-aligned description, then quantity, weight and average right-aligned
    // in the widths given (the widths also lay out the heading).
    void tabela(const QList<LinhaResumoRomaneio> &linhas, const QList<int> &larguras, const QStringList &titulos,
                bool soComLinhas, bool quantidadeInteira = false);
    // "RESUMO" with the totals of all species.
    void resumo();

private:
    void pesagens();
    void pesagem(const PesagemRomaneio &p, const ColunasPesagem &colunas);
    void totalPecas();
    void blocosEspecie(bool curto);
    void tabelaCombinada();

    QString numero(const QVariant &v, const char *mascara) const;
    QString kg(const QVariant &v) const { return numero(v, "########0.00"); }
    // Head counts of the totals and quantities of the tables, in the form's masks.
    QString cabecas(const QVariant &v) const { return numero(v, papel() ? "00000.0" : "00000"); }
    QString quantidade(const QVariant &v) const { return numero(v, papel() ? "0000.0" : "0000"); }
    // Kilogram totals of the full species blocks: with thousands separators on the printed slip.
    QString kgBloco(const QVariant &v) const
    {
        return numero(v, m_forma == FormaRomaneio::Papel && !m_blocoCurto ? "#,##0.00" : "########0.00");
    }
    // Both printed forms count sides as halves and show counts with one decimal.
    bool papel() const { return m_forma != FormaRomaneio::Arquivo; }
    QString separador() const;
    void quebra() { m_pagina.QuebraPaginaRomaneio(); }
    void proxima(int n = 1) { m_pagina.avanca(n); }

    PaginaRomaneio &m_pagina;
    FonteRomaneio &m_fonte;
    QLocale m_locale;
    QString m_subLayout;
    FormaRomaneio m_forma;
    bool m_blocoCurto = false;
};
