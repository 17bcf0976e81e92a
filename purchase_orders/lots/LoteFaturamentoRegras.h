#pragma once
// The billing release of a slaughter lot and its undo, and the lot's billing situation (active
// or cancelled): the checks that need no window and the changes, each made under a lock of the
// lot's row so that two users cannot release, undo or cancel the same lot twice.

#include <QString>
#include <QVariant>

namespace LoteFaturamentoRegras {

// Corrals of the order's receipts left out of every lot on the slaughter day: shows them and
// answers true.
bool VerificaCurralNaoAlocado(const QVariant &idOrdem, const QVariant &codigoEmpresa, const QVariant &dataAbate);

// Whether the lot was closed at slaughter; shows why not.
bool VerificaLoteEncerrado(const QVariant &idLote);

// What the price checks of a release read besides the lot.
struct Liberacao
{
    QVariant idOrdem;
    QVariant idLote;
    bool pesoVivo = false;                                  // a live-weight order
    int controleDesconto = 0;                               // CONTROLE_DESCONTO of the purchase parameters
    bool comissaoVisivel = false;                           // the commission value is asked on the order
    QVariant valorComissao;
};

// The discount table, the completeness of the lot's prices, their species and typification,
// the live against carcass heads and the commission; the first failure shows its warning and
// throws SilentAbort.
void verificaPrecos(const Liberacao &l);

// What the quota and price-release check reads of the order and the purchase parameters.
struct Cota
{
    QVariant idOrdem, idLote;
    QVariant empresa;                                       // the order's company
    QVariant empresaLinha;                                  // CODIGO_EMPRESA of the chosen line
    QVariant dataOrdem, dataAbate, uf;
    bool pesoVivo = false;
    int utilizaLiberacaoPreco = 0, validarCotaOc = 0, cotaAbateDataDigitacao = 0;
    QString validarCotaMetodo;
};

// Where the company limits prices by quota or price releases: every lot price against the
// quota of its species and the releases of the order or of the lot price. A refusal warns,
// marks the order's items "A" (waiting for release) and throws SilentAbort; passing marks
// them "L" (released). Neither is committed here.
void ValidaCotaLiberacaoPreco(const Cota &c);

// Whether the order's items may still change their negotiated species: with the company's check
// on (VALIDAR_ESPECIE_NEGOCIADA_OC = 1) an order with a lot closed at slaughter refuses, with a
// warning. Called by the item buttons.
bool validarLoteEncerradoComNegociacaoOC(int validarEspecieNegociadaOc, const QVariant &idOrdem);

// Whether the order's accessory expenses may still be left out: only while it has no settlement
// that is not cancelled ("Desconsidera Despesas Acessórias").
bool HabilitaDesconsideraDespesa(const QVariant &idOrdem);

// Whether a settlement of the lot is not cancelled.
bool temAcerto(const QVariant &idLote);

// Releases the lot for billing, or undoes the release, after re-reading its state under a row
// lock; refuses (warning, SilentAbort) when another user already did it. Committed.
void libera(const QVariant &idLote);
void desfazLiberacao(const QVariant &idLote);

// Sets the lot's billing situation ('A' active, 'C' cancelled) under the same lock, recalculating
// the daily purchase budget in the same transaction (see LoteAbateRegras::reprocessaAlcada).
void alteraSituacao(const QVariant &idLote, const QString &situacao, int ativaAlcadaCompra, const QString &situacaoOrdem,
                    const QVariant &empresa, const QVariant &idOrdem);

} // namespace LoteFaturamentoRegras
