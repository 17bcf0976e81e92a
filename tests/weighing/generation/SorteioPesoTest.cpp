/*
 * Checks the weight draw from three sides: a table for rounding up to half kilograms, 5000 seeded
 * draws for the range and step of both sides, and two generators with the same seed for
 * repeatability. The seeds are fixed, so the outcome of a run does not depend on chance.
 */
#include "weighing/generation/SorteioPeso.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ArredondaCase { const char *tag; double peso; double esperado; };
const ArredondaCase arredondaCases[] = {
    {"whole-stays", 80.0, 80.0},
    {"tenth-goes-to-half", 80.1, 80.5},
    {"half-stays", 80.5, 80.5},
    {"above-half-goes-to-next-kilo", 80.51, 81.0},
    {"top-draw-of-average-100", 115.9, 116.0},
    {"binary-noise-of-a-whole-sum", 0.1 * 3 + 79.7, 80.0},
};

TEST(SorteioPeso, roundsUpToTheHalfKilogram)
{
    for (const ArredondaCase &c : arredondaCases) {
        SCOPED_TRACE(c.tag);
        EXPECT_DOUBLE_EQ(arredondaMeioQuilo(c.peso), c.esperado);
    }
}

// An average of 100 kg draws side A in tenths from 80 to 115.9 kg, side B up to 1 % above it.
TEST(SorteioPeso, averageOfHundredStaysBetweenEightyAndOneHundredSixteenInHalfKilos)
{
    SorteioPeso sorteio(20261218);
    double menor = 1e9, maior = 0;
    for (int i = 0; i < 5000; ++i) {
        const PesosLados p = sorteiaLados(100, sorteio);
        menor = std::min(menor, p.peso1);
        maior = std::max(maior, p.peso1);
        // Doubling turns a half-kilogram step into a whole number: 80.5 gives 161 and remainder 0,
        // while an unrounded 80.1 gives 160.2 and fails.
        ASSERT_EQ(std::fmod(p.peso1 * 2, 1.0), 0.0) << p.peso1;
        ASSERT_EQ(std::fmod(p.peso2 * 2, 1.0), 0.0) << p.peso2;
        ASSERT_GE(p.peso2, p.peso1 - 0.5);
        ASSERT_LE(p.peso2, p.peso1 * 1.0116 + 0.5);
    }
    // Both ends must really be drawn within the 5000 rounds, so another seed or draw order may
    // miss one and fail here.
    EXPECT_EQ(menor, 80.0);
    EXPECT_EQ(maior, 116.0);
}

TEST(SorteioPeso, sameSeedGivesSameWeightsAndAnEmptyRangeDrawsZero)
{
    SorteioPeso a(7), b(7);
    for (int i = 0; i < 20; ++i) {
        const PesosLados pa = sorteiaLados(125.5, a), pb = sorteiaLados(125.5, b);
        EXPECT_EQ(pa.peso1, pb.peso1);
        EXPECT_EQ(pa.peso2, pb.peso2);
    }
    EXPECT_EQ(a.sorteia(0), 0);
    EXPECT_EQ(a.sorteia(-3), 0);
}

} // namespace
