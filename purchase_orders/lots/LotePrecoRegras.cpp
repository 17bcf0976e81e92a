/*
 * Holds the decisions and arithmetic of price editing as plain functions that keep no state.
 * colunasAbertas() turns the editing mode and the row into a list of editable fields; the
 * remaining functions compute net weight, calculated unit value, total and Funrural from the
 * values passed in.
 */
#include "purchase_orders/lots/LotePrecoRegras.h"

#include <cfenv>
#include <cmath>

namespace LotePrecoRegras {

QStringList colunasAbertas(const Modo &modo, const Linha &linha)
{
    QStringList abertas;
    auto abre = [&](const char *campo, bool aberta) {
        if (aberta)
            abertas << QString::fromUtf8(campo);
    };
    const bool linhaViva = modo.pesoVivo && linha.vivo;
    const bool condenada = linhaViva && linha.condenacao;
    const bool segmentado = modo.pesoVivo && modo.segmentarAcertoVivoDestino == 1;

    abre("ID_ESPECIE_GADO_NOTA", modo.entrada || modo.pesoVivo || !modo.liberado);
    abre("ESPECIE_PAUTA", modo.entrada || linhaViva || !modo.liberado);
    abre("DESCONTO EFETUADO", modo.controleDesconto == 0 && !condenada);
    abre("QUANTIDADE_ACERTO", !condenada);
    abre("VALOR_DESCONTO_FUNRURAL", true);

    // a quota without price releases, or a fixed quota, keeps the unit value
    const bool cotaFixa = (modo.validarCotaOc == 1 && modo.utilizaLiberacaoPreco == 0) || modo.validarCotaOc == 2;
    // A live-weight order needs CONTROLE_DESCONTO 0 and a carcass order needs the user's right; a
    // fixed quota closes the column in both cases.
    abre("VALOR_UNITARIO", modo.pesoVivo ? !cotaFixa && modo.controleDesconto == 0 : modo.permiteAlterarPrecos && !cotaFixa);

    // the weighing decides a live-weight row's keys, heads and weight only where the receipt
    // items are not weighed
    const bool pesagem = modo.pesagemItemRecebimento != 0;
    abre("CLASSIFICACAO", linhaViva && !condenada);
    abre("TIPIFICACAO", linhaViva && !condenada && !segmentado);
    abre("DESCRICAO", linhaViva && !condenada);
    abre("QUANTIDADE", linhaViva && !condenada && !pesagem && !segmentado);
    abre("PESO", linhaViva && !pesagem && !segmentado);
    return abertas;
}

// Ties go to the even digit: 0.125 becomes 12.5, then 12, then 0.12, where centavos() gives 0.13.
// The previous rounding mode is put back because the thread's other arithmetic shares it.
double ArredondaValor(double valor, int casas)
{
    const double escala = std::pow(10.0, casas);
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double inteiro = std::nearbyint(valor * escala);
    std::fesetround(modo);
    return inteiro / escala;
}

double centavos(double valor)
{
    return std::round(valor * 100.0) / 100.0;
}

// 500 kg with 2 applied and 5 from the typification gives 490; with 0 applied the 5 counts and
// gives 475.
double pesoLiquidoVivo(double peso, double descontoEfetuado, double desconto)
{
    const double d = descontoEfetuado > 0 ? descontoEfetuado : (desconto > 0 ? desconto : 0);
    return peso - peso * d / 100;
}

// 300 kg at 250 per arroba gives 75000 / 15 = 5000.
double total(double pesoLiquido, double valorUnitario, bool arroba)
{
    const double valor = pesoLiquido * valorUnitario;
    return ArredondaValor(arroba ? valor / 15 : valor, 2);
}

// 250.55 with a discount of 3 % and a bonus of 1 % gives 250.55 - 7.52 + 2.51 = 245.54.
double unitarioCalculado(double original, double desconto, const QString &tipoBonus, double valorBonus)
{
    const double bonus = tipoBonus == u"V" ? valorBonus : original * valorBonus / 100;
    return original - centavos(desconto * original / 100) + centavos(bonus);
}

double descontoFunrural(double total, double valorAtual, double aliquota, int digitaFunrural, bool funruralLivre)
{
    if (digitaFunrural != 1 || funruralLivre)
        return valorAtual;
    const double taxa = aliquota > 0 ? aliquota / 100 : 0.023;
    return total * taxa;
}

} // namespace LotePrecoRegras
