#pragma once
// The side weights of a carcass generated without a scale. Side A is drawn in tenths of a
// kilogram from 80 % of the average up to about 116 %, side B from side A up to about 1 % above
// it; both are rounded up to the half kilogram. The draws come from a generator the caller seeds,
// so a seed gives the same weights every time.

#include <QRandomGenerator>

class SorteioPeso
{
public:
    explicit SorteioPeso(quint32 semente) : m_gerador(semente) {}

    // An integer from 0 to n - 1; 0 when n is 0 or less.
    int sorteia(int n);

private:
    QRandomGenerator m_gerador;
};

struct PesosLados
{
    double peso1 = 0;   // side A, kg
    double peso2 = 0;   // side B, kg
};

// A whole value stays; a fraction up to one half becomes one half; a larger one the next kilogram.
double arredondaMeioQuilo(double peso);

// Both sides of one carcass around the average side weight (kg).
PesosLados sorteiaLados(double media, SorteioPeso &sorteio);
