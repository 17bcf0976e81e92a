#pragma once
// The default weighing slip of a lot as its text file for the settlement e-mail lays it out:
// header, the weighing lines (two per line in sub-layout "LAYOUT_A"), "TOTAL GERAL", the block of
// the sub-layout and the "RESUMO". The data comes from a FonteRomaneio; the document must be open.

#include "weighing/slips/FonteRomaneio.h"
#include "weighing/slips/PaginaRomaneio.h"

#include <QLocale>

struct ColunasPesagem;

class RomaneioPesagemTexto
{
public:
    RomaneioPesagemTexto(PaginaRomaneio &pagina, FonteRomaneio &fonte, const QLocale &locale = QLocale());

    // subLayout: the configured value compared exactly ("LAYOUT_A" .. "LAYOUT_D", anything else).
    void escreve(const QString &subLayout);

private:
    void cabecalho();
    void pesagens();
    void pesagem(const PesagemRomaneio &p, const ColunasPesagem &colunas);
    void totalPecas();
    void blocosEspecie(bool curto);
    void linhaTotais(const TotaisRomaneio &t);
    void tabela(const QList<LinhaResumoRomaneio> &linhas, const QList<int> &larguras, const QStringList &titulos,
                bool soComLinhas);
    void tabelaCombinada();
    void resumo();

    QString numero(const QVariant &v, const char *mascara) const;
    QString kg(const QVariant &v) const { return numero(v, "########0.00"); }
    QString separador() const;
    void quebra() { m_pagina.QuebraPaginaRomaneio(); }
    void proxima(int n = 1) { m_pagina.avanca(n); }

    PaginaRomaneio &m_pagina;
    FonteRomaneio &m_fonte;
    QLocale m_locale;
    QString m_subLayout;
};
