#pragma once
// Instalments of a payable title: copies of the stored title with their own numbers, due dates
// and values, each with a copy of the title's cost apportionment. A run is written in one
// transaction: a refusal or a failure midway leaves no instalment behind.

#include <QDate>
#include <QString>
#include <QVariant>

namespace parcelas {

enum class ModoData { DataFixa, DiaFixo, ProjecaoDias };

struct Pedido
{
    int quantidade = 1;
    ModoData modo = ModoData::ProjecaoDias;
    QDate dataBase;                                         // the first due date shown
    int prazo = 30;                                         // in days, for ProjecaoDias
    bool previsao = false;                                  // origin "P" with the company and issue date below
    QVariant empresaLocal;
    QDate emissao;
    bool conferirRateio = true;                             // the title window's AtivaOuDesativa: a title only viewed is not checked
};

// The numbers of a title's instalments: "/" read as "-", the text before the first "-" is the
// prefix, the part up to the second "-" the counter (1 when it is no whole number), the rest the
// suffix as stored.
class NumeroParcela
{
public:
    explicit NumeroParcela(const QString &numeroTitulo);
    QString proximo();                                      // the next instalment's number

private:
    QString m_prefixo, m_sufixo;
    qint64 m_contador = 1;
};

// Due date of instalment i (1-based) from the base date: fixed, the base date plus i months (the
// last day of a month stays the last day), or i times the days apart.
QDate vencimento(ModoData modo, const QDate &base, int i, int prazo);

struct GeradorParcelas
{
    static const QString msgConfirma, msgQuantidade, msgEmpresaLocal, msgEmissao, msgDuplicado, msgSucesso;

    // Writes the instalments of the stored title `titulo`; the key of the last one. Before each
    // instalment the title's cost apportionment must add up (Verifica_Rateio): the copies of its
    // lines would otherwise be bent to each instalment's value and hide the mismatch. A refusal
    // shows its message and raises a silent abort; nothing is kept then. `restoNota`, when given,
    // receives the value the last instalment took from its entry note's remainder, and stays as
    // it was when the last one kept the title's value.
    static qint64 gera(qint64 titulo, const Pedido &pedido, double *restoNota = nullptr);
    // The cost rows of `titulo` copied to `nova`, the last one adjusted so they add up to `valor`.
    static void CopiaCustoParcela(double valor, qint64 nova, qint64 titulo);
};

} // namespace parcelas
