#pragma once
// What a default-family weighing slip reads: the lot's header, its weighings and the totals
// of the lot per species (0 = all species) over its weighing range.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

struct CabecalhoRomaneio
{
    QString pecuarista, propriedade, cidade, uf, especie, destino, observacoes;
    QVariant numeroLote, ordemCompra, cabecas;
    QVariant sequencia;   // the lot's place in the day's slaughter (printed slip only)
    QString dataInicio;   // "DD/MM/YYYY", blank when the slaughter has not started
    QString horaInicio;   // "HH24:MI", blank when unknown
    QDate dataAbate;      // the order's slaughter date
};

struct PesagemRomaneio
{
    QVariant carcaca1, peso1, carcaca2, peso2, total;
    QString especie;
    QString sigla;        // typification code
    bool pesagemUnica = false;
    QVariant sequenciaAbate;   // slaughter sequence of a registered carcass (printed slip only)
    QVariant pesoArroba;       // the total in arrobas, 2 decimals
};

struct TotaisRomaneio
{
    QVariant totalFinal, qtdeCabecas, media;
    QVariant qtdeCabecasItens, totalFinalItens, mediaArrobaItem;
    QVariant mediaArroba, totalArroba;   // per head rounded, total truncated, 2 decimals
};

struct EspecieRomaneio
{
    qint64 id = 0;
    QString descricao;
};

struct LinhaResumoRomaneio
{
    QString descricao;
    QVariant quantidade, peso, media;
};

// A classification of the lot's weighings with the lot's price per arroba for it.
struct LinhaPrecoRomaneio
{
    QString descricao;
    QVariant quantidade, peso, media, mediaArroba, valorArroba;
};

struct LinhaCombinadaRomaneio
{
    QString especie, classificacao, tipificacao, qualidade;
    QVariant quantidade, peso, media;
};

class FonteRomaneio
{
public:
    virtual ~FonteRomaneio() = default;
    virtual QString nomeEmpresa() = 0;
    virtual CabecalhoRomaneio cabecalho() = 0;
    virtual QList<PesagemRomaneio> pesagens() = 0;
    virtual TotaisRomaneio totais(qint64 especie) = 0;
    virtual QList<EspecieRomaneio> especies() = 0;
    virtual int quantidadeEspeciesPesadas() = 0;
    virtual QList<LinhaResumoRomaneio> classificacoes(qint64 especie) = 0;
    virtual QList<LinhaResumoRomaneio> tipificacoes(qint64 especie) = 0;
    virtual QList<LinhaResumoRomaneio> qualidades(qint64 especie) = 0;
    virtual QList<LinhaCombinadaRomaneio> combinado() = 0;
    // Only the classifications that have a price row for the lot; no sanitary slaughters.
    virtual QList<LinhaPrecoRomaneio> classificacoesComPreco(qint64 especie) { Q_UNUSED(especie); return {}; }
};
