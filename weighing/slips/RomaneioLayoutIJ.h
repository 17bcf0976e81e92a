#pragma once
// The slaughter romaneio ("ROMANEIO DE ABATE") of configured layouts "LAYOUT_J" (full: discounted
// side weights beside the gross ones, a summary with the weight discount and the net weight) and
// "LAYOUT_I" (reduced: gross weights, a summary in kilograms and arrobas) on 90 columns at 12
// characters per inch. The header repeats on every page; the list's column titles only on page 1.

#include "weighing/slips/PaginaRomaneio.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

struct CabecalhoLayoutIJ
{
    QString empresa, pecuarista, fazenda, cidade, usuario, assessor;
    QVariant lote, contrato;
    QDate dataAbate, dataImpressa;
};

struct CarcacaLayoutIJ
{
    QVariant sequencia;                     // Null: the carcass has no slaughter registration
    QString especie, destino, classificacao;
    double peso1 = 0, peso2 = 0, total = 0;
    double peso1Descontado = 0, peso2Descontado = 0, totalDescontado = 0, arroba = 0;
};

struct GrupoLayoutIJ
{
    QString especie, destino, classificacao;
    int cabecas = 0;
    double bruto = 0, quebra = 0, liquido = 0, mediaKg = 0, mediaArroba = 0;
};

class RomaneioLayoutIJ
{
public:
    // completo: layout J; otherwise layout I.
    RomaneioLayoutIJ(PaginaRomaneio &pagina, bool completo, const QLocale &locale = QLocale());

    // Reads the lot's header, carcasses and groups from the database and writes the romaneio.
    void escreve(qint64 idLoteAbate);
    // total: the lot's heads and weights, as the summary's last line prints them
    void escreve(const CabecalhoLayoutIJ &cabecalho, const QList<CarcacaLayoutIJ> &carcacas,
                 const QList<GrupoLayoutIJ> &grupos, const GrupoLayoutIJ &total);

private:
    void cabecalho();
    void quebra();
    void lista(const QList<CarcacaLayoutIJ> &carcacas);
    void resumo(const QList<GrupoLayoutIJ> &grupos, const GrupoLayoutIJ &total);
    void imp(int coluna, const QString &texto);
    void negrito(int coluna, const QString &texto);
    QString numero(double v, const char *mascara) const;

    PaginaRomaneio &m_pagina;
    bool m_completo;
    QLocale m_locale;
    CabecalhoLayoutIJ m_cabecalho;
};
