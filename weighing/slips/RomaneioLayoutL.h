#pragma once
// The weighing slip of configured layout "LAYOUT_L": the company, the lot's header, one line per
// weighing with its weight in arrobas, then per species its totals in kilograms and arrobas, the
// classes with the lot's price per arroba, the typifications and qualities, and the "RESUMO".
// Shares the page (one record per line, the simple page break) with the default slip.

#include "weighing/slips/FonteRomaneio.h"
#include "weighing/slips/PaginaRomaneio.h"

#include <QLocale>

class RomaneioLayoutL
{
public:
    RomaneioLayoutL(PaginaRomaneio &pagina, FonteRomaneio &fonte, const QLocale &locale = QLocale());

    void escreve();

private:
    void cabecalho();
    void pesagens();
    void especie(const EspecieRomaneio &especie);
    void linhaTotais(const TotaisRomaneio &t);
    void classificacoes(qint64 especie);
    void resumo();

    QString numero(const QVariant &v, const char *mascara) const;
    QString kg(const QVariant &v) const { return numero(v, "########0.00"); }
    void regua();
    void quebra() { m_pagina.QuebraPaginaRomaneio(); }
    void proxima(int n = 1) { m_pagina.avanca(n); }

    PaginaRomaneio &m_pagina;
    FonteRomaneio &m_fonte;
    QLocale m_locale;
};
