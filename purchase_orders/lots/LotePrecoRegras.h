#pragma once
// The rules of editing a lot's prices that need no window: which columns the editing mode opens,
// and the arithmetic of net weight, total, calculated unit value and Funrural.

#include <QString>
#include <QStringList>

namespace LotePrecoRegras {

// What the editing mode depends on: the order's weight basis, the cattle-purchase parameters,
// the user's right and the lot's billing release.
struct Modo
{
    bool pesoVivo = false;                                  // a live-weight order ("Peso Morto" 0)
    int controleDesconto = 0;                               // CONTROLE_DESCONTO
    int validarCotaOc = 0;                                  // VALIDAR_COTA_OC
    int utilizaLiberacaoPreco = 0;                          // UTILIZA_LIBERACAO_PRECO
    int segmentarAcertoVivoDestino = 0;                     // SEGMENTAR_ACERTO_VIVO_DESTINO
    int pesagemItemRecebimento = 0;                         // PESAGEM_ITEM_RECEBIMENTO of the line's company
    bool permiteAlterarPrecos = false;                      // the login's user may change carcass unit values
    bool liberado = false;                                  // the lot was released for billing
    bool entrada = false;                                   // entering the mode: both species lists open
};

struct Linha
{
    bool vivo = false;                                      // a "Vivo" row (TIPO_PESO)
    bool condenacao = false;                                // part of a condemnation
};

// The fields whose columns are editable for the row; every other column is closed.
QStringList colunasAbertas(const Modo &modo, const Linha &linha);

// The value rounded to `casas` decimals, ties to even (value x 100 rounded to the nearest
// integer, then divided by 100, for two places).
double ArredondaValor(double valor, int casas);

// A value rounded as the server rounds (half away from zero), to cents.
double centavos(double valor);

// Net weight of a live-weight row from its gross weight: the applied discount when set, else the
// typification's, both in %.
double pesoLiquidoVivo(double peso, double descontoEfetuado, double desconto);

// Net weight x unit value, per arroba (15 kg) when the price unit is "@", rounded to cents.
double total(double pesoLiquido, double valorUnitario, bool arroba);

// Negotiated value less the typification's discount plus the bonus (a value for kind 'V', a
// percentage of the negotiated value otherwise), each part rounded to cents.
double unitarioCalculado(double original, double desconto, const QString &tipoBonus, double valorBonus);

// Funrural of a row: where the company types the Funrural on the order (digitaFunrural 1) and the
// order is not Funrural-free, the total at the order's rate (2.3 % without one); otherwise the
// value the row holds.
double descontoFunrural(double total, double valorAtual, double aliquota, int digitaFunrural, bool funruralLivre);

} // namespace LotePrecoRegras
