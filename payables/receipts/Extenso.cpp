/*
 * Turns an amount into Portuguese words in three layers: ate999 words one group of up to three
 * digits, inteiro splits a whole number into billions, millions, thousands and the rest, and Texto
 * joins reais and centavos. For example, 1234.56 gives "mil duzentos e trinta e quatro reais e
 * cinquenta e seis centavos".
 */
#include "payables/receipts/Extenso.h"

#include <QStringList>
#include <cmath>

namespace {

const char *const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                                "dezoito", "dezenove"};
// The first two entries are blank because numbers below 20 come whole from unidades.
const char *const dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const centenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos",
                                "setecentos", "oitocentos", "novecentos"};

// 1..999
QString ate999(int n)
{
    // Exactly 100 is "cem"; "cento" serves only 101 to 199.
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(centenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(dezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(unidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Whole numbers up to the billions.
QString inteiro(qint64 n)
{
    struct Escala { qint64 valor; const char *singular; const char *plural; };
    const Escala escalas[] = {{1000000000, "bilhão", "bilhões"}, {1000000, "milhão", "milhões"}, {1000, "mil", "mil"}};
    QStringList grupos;
    qint64 resto = n;
    for (const Escala &e : escalas) {
        // The billions group has to stay below 1000, because ate999 indexes centenas with n / 100,
        // so amounts must be under one trillion.
        const int q = int(resto / e.valor);
        resto %= e.valor;
        if (q == 0)
            continue;
        if (e.valor == 1000 && q == 1)
            grupos << QStringLiteral("mil");
        else
            grupos << ate999(q) + QLatin1Char(' ') + QString::fromUtf8(q == 1 ? e.singular : e.plural);
    }
    if (resto > 0) {
        // "mil e duzentos", "mil duzentos e dez": "e" before a last group that is a round hundred or below 100
        const bool comE = !grupos.isEmpty() && (resto < 100 || resto % 100 == 0);
        grupos << (comE ? QStringLiteral("e ") : QString()) + ate999(int(resto));
    }
    return grupos.join(QLatin1Char(' '));
}

} // namespace

QString TExtenso::Texto(double valor) const
{
    // Rounding to whole centavos first avoids binary fractions in the split. The sign is dropped,
    // and 0.004 becomes 0, worded as "zero reais".
    const qint64 centavosTotal = qint64(std::llround(std::fabs(valor) * 100));
    const qint64 reais = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    QStringList partes;
    if (reais > 0) {
        QString r = inteiro(reais);
        // "um milhão de reais"
        if (reais % 1000000 == 0)
            r += QStringLiteral(" de");
        partes << r + QLatin1Char(' ') + (reais == 1 ? Singular : Plural);
    }
    if (centavos > 0)
        partes << ate999(centavos) + QLatin1Char(' ') + (centavos == 1 ? CentSingular : CentPlural);
    if (partes.isEmpty())
        return QStringLiteral("zero ") + Plural;
    return partes.join(QStringLiteral(" e "));
}
