/*
 * Draws the two side weights of a carcass around an average and rounds them up to half kilograms.
 */
#include "weighing/generation/SorteioPeso.h"

#include <cmath>

int SorteioPeso::sorteia(int n)
{
    return n <= 0 ? 0 : int(m_gerador.bounded(n));
}

double arredondaMeioQuilo(double peso)
{
    // the sums of tenths and hundredths carry binary noise: a millionth decides nothing
    constexpr double folga = 1e-6;
    const double inteiro = std::floor(peso + folga);
    const double fracao = peso - inteiro;
    if (fracao <= folga)
        return inteiro;
    return fracao <= 0.5 + folga ? inteiro + 0.5 : inteiro + 1;
}

PesosLados sorteiaLados(double media, SorteioPeso &sorteio)
{
    const double percentual = media * 20 / 100;
    const double minimo = media - percentual;
    const double maximo = media + percentual;
    // For an average of 100 the draw runs from 0 to 359 tenths, so side A lies between 80.0 and
    // 115.9 before rounding.
    const double ladoA = sorteio.sorteia(int(std::trunc(maximo * 3))) / 10.0 + minimo;
    const double ladoB = sorteio.sorteia(int(std::trunc(ladoA))) / 100.0 + ladoA;
    return {arredondaMeioQuilo(ladoA), arredondaMeioQuilo(ladoB)};
}
