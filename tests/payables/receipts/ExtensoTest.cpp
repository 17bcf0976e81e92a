/*
 * Checks that TExtenso spells amounts in Portuguese currency words: singular and plural, cents
 * alone or after reais, the "de" after round millions, and "mil e duzentos" against "mil duzentos
 * e trinta e quatro".
 */
#include "payables/receipts/Extenso.h"

#include <gtest/gtest.h>

TEST(Extenso, AmountsInPortugueseCurrencyWords)
{
    const struct { double valor; const char *texto; } casos[] = {
        {0, "zero reais"},
        {1, "um real"},
        {0.01, "um centavo"},
        {100, "cem reais"},
        {1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {1200, "mil e duzentos reais"},
        {2000000, "dois milhões de reais"},
        {315.10, "trezentos e quinze reais e dez centavos"},
    };
    TExtenso e;
    for (const auto &c : casos)
        EXPECT_EQ(e.Texto(c.valor).toStdString(), std::string(c.texto)) << c.valor;
}
