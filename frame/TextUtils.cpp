/*
 * Pads, trims and cuts text for fixed-width output, and computes or verifies modulus-10 and
 * modulus-11 check digits. The padding functions trim first and leave the fill to RepeteCaractere.
 * The validators read digits through digitAt, which throws on a bad or missing character, while
 * DigitoModulo skips such characters instead.
 */
#include "frame/TextUtils.h"

#include "platform/db/DatabaseError.h"

namespace {

const QChar blank = QLatin1Char(' ');

// The digit at a 1-based position; anything else fails as the conversion of that text would.
int digitAt(const QString &text, int position)
{
    // A position outside the text gives an empty string, so the error message then quotes nothing.
    const QString ch = position >= 1 && position <= text.size() ? text.mid(position - 1, 1) : QString();
    if (ch.isEmpty() || ch[0] < QLatin1Char('0') || ch[0] > QLatin1Char('9'))
        throw db::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(ch));
    return ch[0].unicode() - '0';
}

// Modulus-10 digit of one field of a typeable line: weights 2, 1, ... from the right and the
// digits of each product added.
int fieldDigit(const QString &line, int from, int to)
{
    // For the digits 198 the products from the right are 16, 9 and 2, adding 7 + 9 + 2 = 18, so
    // the digit is 10 - 8 = 2. A sum ending in 0 gives 0, since 10 is not a single digit.
    int sum = 0;
    int weight = 2;
    for (int position = to; position >= from; --position) {
        const int product = digitAt(line, position) * weight;
        sum += product / 10 + product % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

} // namespace

QString SomenteNumeros(const QString &texto)
{
    QString digits;
    for (const QChar ch : texto) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digits.append(ch);
    }
    return digits;
}

QString RemoveEspacosDireita(const QString &texto)
{
    qsizetype end = texto.size();
    while (end > 0 && texto[end - 1] == blank)
        --end;
    return texto.left(end);
}

QString RemoveEspacosEsquerda(const QString &texto)
{
    qsizetype start = 0;
    while (start < texto.size() && texto[start] == blank)
        ++start;
    return texto.mid(start);
}

QString RemoveEspacos(const QString &texto)
{
    return RemoveEspacosEsquerda(RemoveEspacosDireita(texto));
}

QString RepeteCaractere(QChar caractere, int quantidade)
{
    // Callers pass the width minus the text length, which is negative for longer text; returning
    // nothing then is what keeps such text unpadded.
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString AlinhaDireita(const QString &texto, int n)
{
    const QString t = RemoveEspacos(texto);
    if (t.size() > n)
        return t.left(qMax(n, 0));
    return RepeteCaractere(blank, n - int(t.size())) + t;
}

QString AlinhaEsquerda(const QString &texto, int n)
{
    const QString t = RemoveEspacos(texto);
    if (t.size() > n)
        return t.left(qMax(n, 0));
    return t + RepeteCaractere(blank, n - int(t.size()));
}

QString CompletaDireita(const QString &texto, int n)
{
    const QString t = RemoveEspacos(texto);
    return t + RepeteCaractere(blank, n - int(t.size()));
}

QString Centraliza(const QString &texto, int n)
{
    const QString t = RemoveEspacos(texto);
    // Only the left side is filled, and an odd blank is lost: 3 characters in 10 get 7 / 2 = 3
    // blanks, so the result has 6 characters.
    return RepeteCaractere(blank, (n - int(t.size())) / 2) + t;
}

QString ZerosEsquerda(const QString &texto, int n)
{
    const QString t = RemoveEspacos(texto);
    return RepeteCaractere(QLatin1Char('0'), n - int(t.size())) + t;
}

bool ValidaCodigoBarras(const QString &codigoBarras)
{
    // FEBRABAN general digit: the 43 other digits weighted 2..9 from the right, repeating.
    int sum = 0;
    int weight = 2;
    for (int position = 44; position >= 1; --position) {
        // Position 5 holds the check digit itself. Skipping it before the weight advances lets the
        // cycle run on unbroken from position 6 (weight 8) to position 4 (weight 9).
        if (position == 5)
            continue;
        sum += digitAt(codigoBarras, position) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, so they become 1, and the digit is never 0. A sum
    // of 25 leaves 3 and gives 8.
    const int digit = (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
    return digit == digitAt(codigoBarras, 5);
}

bool ValidaLinhaDigitavel(const QString &linhaDigitavel)
{
    // Only the three field digits; the general digit (position 33) belongs to the bar code.
    return fieldDigit(linhaDigitavel, 1, 9) == digitAt(linhaDigitavel, 10)
        && fieldDigit(linhaDigitavel, 11, 20) == digitAt(linhaDigitavel, 21)
        && fieldDigit(linhaDigitavel, 22, 31) == digitAt(linhaDigitavel, 32);
}

QString DigitoContaBradesco(const QString &conta)
{
    static const int weights[7] = {2, 7, 6, 5, 4, 3, 2};
    // Zeros on the left align a short account with the weights: "123" becomes "0000123", 4 + 6 + 6
    // = 16, remainder 5, digit 6.
    const QString number = ZerosEsquerda(conta, 7);
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += digitAt(number, i + 1) * weights[i];
    const int r = sum % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

int DigitoModulo(const QString &digitos, int modulo)
{
    if (modulo != 10 && modulo != 11)
        return 0;
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar ch = digitos[i];
        // A skipped character does not advance the weight, so "12-3" gives the same digit as
        // "123". Text without digits sums to 0 and returns 0.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        const int product = (ch.unicode() - '0') * weight;
        if (modulo == 10) {
            sum += product / 10 + product % 10;
            weight = weight == 2 ? 1 : 2;
        } else {
            sum += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    const int r = sum % modulo;
    if (modulo == 10)
        return r == 0 ? 0 : 10 - r;
    // Remainders 0 and 1 both give 0 here, unlike the bar code's digit, which becomes 1. "123"
    // with modulus 11 sums to 6 + 6 + 4 = 16 and gives 11 - 5 = 6.
    return r <= 1 ? 0 : 11 - r;
}
