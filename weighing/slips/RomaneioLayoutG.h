#pragma once
// The weighing report of configured layout "LAYOUT_G" ("RELATORIO DE PESAGENS") on 80 columns:
// a short header repeated on every page, the lot's carcasses in two columns per page ordered by
// quality and product, then the weighings and the sequestered animals (typifications that condemn
// with a discount) summed by product, each block with its totals, and the grand total.

#include "weighing/slips/PaginaRomaneio.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

struct CarcacaLayoutG
{
    QString produto;            // species with class, or with quality when that is not "NORMAL"
    int ordenacao = 5;
    bool condenado = false;     // condemned with a discount: a sequestered animal
    QString tipificacao;
    double peso1 = 0, peso2 = 0;
    bool condenadoLista = false; // condemned with a discount not 0: the list shows the typification
};

struct CabecalhoLayoutG
{
    QDate dataAbate;
    QString assessor, pecuarista, horaInicio, horaFim;
    QVariant lote;
};

class RomaneioLayoutG
{
public:
    // papel: the summary's head counts with one decimal (the text file prints whole numbers).
    RomaneioLayoutG(PaginaRomaneio &pagina, bool papel, const QLocale &locale = QLocale());

    // Reads the lot's header and carcasses from the database and writes the report.
    void escreve(qint64 idLoteAbate);
    void escreve(const CabecalhoLayoutG &cabecalho, const QList<CarcacaLayoutG> &carcacas);

    // The index of the row after which the last page's list moves to its right column, for n
    // carcasses: the left column of the last page never has fewer rows than the right one.
    static int divisaoUltimaPagina(int n);
    // The product of a row of the list, 20 characters: the product's 18, then the typification of
    // a condemned carcass.
    static QString produtoLista(const CarcacaLayoutG &carcaca);
    // The product of the summary, 18 characters at most.
    static QString produtoResumo(const CarcacaLayoutG &carcaca);

private:
    void cabecalho();
    void quebra();
    void lista(const QList<CarcacaLayoutG> &carcacas);
    void resumo(const QList<CarcacaLayoutG> &carcacas);
    void imp(int linha, int coluna, const QString &texto);
    void comprimido(int linha, int coluna, const QString &texto);
    void comprimidoLista(int linha, int coluna, const QString &texto);
    QString numero(const QVariant &v, const char *mascara) const;

    PaginaRomaneio &m_pagina;
    bool m_papel;
    QLocale m_locale;
    CabecalhoLayoutG m_cabecalho;
    int m_linhaColuna = 1;      // the next row within the current column of the list
    int m_deslocamento = 0;     // 0 left column, 40 right column
    bool m_colunaDireita = false;
};
