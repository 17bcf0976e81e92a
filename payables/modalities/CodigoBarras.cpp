/*
 * Checks and converts the digit strings of bank slips and of utility or tax documents. A slip code
 * is tested for length, then for digits and check digits, and a checked line can be rearranged
 * into its bar code. A utility code is decoded into four blocks, a value and a due date; going the
 * other way, blocks are checked one at a time and joined into a code. Refusals are thrown as
 * CodigoRecusado with a reason the caller can act on, and the functions share no changing state.
 */
#include "CodigoBarras.h"

#include "frame/TextUtils.h"

#include <cmath>

namespace modalidade {

namespace {

const QString kLinhaTamanho = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
const QString kLinhaDigitos =
    QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
const QString kCodigoTamanho = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
const QString kCodigoDigito =
    QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
const QString kTributoDigito = QStringLiteral("Atenção! Dígito Verificador não confere!");
const QString kBlocoTamanho =
    QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
const QString kBloco1 = QStringLiteral(
    "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
const QString kBlocoDigito = QStringLiteral("Atenção! Dígito Verificardo não confere!");

// An empty text passes, so callers test the length as well. Comparing with '0' to '9' also refuses
// digits of other scripts, which QChar::isDigit would accept.
bool somenteDigitos(const QString &texto)
{
    for (const QChar ch : texto)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// The due date in a utility code's free field (positions 24-44 for segment 6, else 20-44), as
// YYYYMMDD in its first eight characters; null when they are no date or the date is earlier than
// the issue date.
QDate vencimentoTributo(const QString &codigo, const QDate &emissao)
{
    const QString livre = codigo.mid(codigo.mid(1, 1) == u"6" ? 23 : 19);
    if (livre.size() < 8 || !somenteDigitos(livre.left(8)))
        return {};
    const QDate data(livre.left(4).toInt(), livre.mid(4, 2).toInt(), livre.mid(6, 2).toInt());
    if (!data.isValid() || (emissao.isValid() && emissao > data))
        return {};
    return data;
}

} // namespace

void VerificaCodigoBoleto(const QString &codigo, Leiaute leiaute)
{
    if (codigo.size() != TamanhoLeiaute(leiaute))
        throw CodigoRecusado(CodigoRecusado::Motivo::Tamanho, MensagemTamanho(leiaute));
    if (leiaute == Leiaute::LinhaDigitavel) {
        if (!somenteDigitos(codigo) || !ValidaLinhaDigitavel(codigo))
            throw CodigoRecusado(CodigoRecusado::Motivo::Digito, kLinhaDigitos);
        return;
    }
    if (!somenteDigitos(codigo) || !ValidaCodigoBarras(codigo))
        throw CodigoRecusado(CodigoRecusado::Motivo::Digito, kCodigoDigito);
}

int TamanhoLeiaute(Leiaute leiaute)
{
    return leiaute == Leiaute::LinhaDigitavel ? 47 : 44;
}

QString MensagemTamanho(Leiaute leiaute)
{
    return leiaute == Leiaute::LinhaDigitavel ? kLinhaTamanho : kCodigoTamanho;
}

QString ConverteLinhaDigitavelCodBarra(const QString &linha)
{
    // Skips characters 10, 21 and 32, the field digits. What remains is 3 + 1 + 1 + 14 + 5 + 10 +
    // 10 = 44 characters.
    return linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5)
        + linha.mid(10, 10) + linha.mid(21, 10);
}

int ModuloTributo(const QString &codigo)
{
    const QString identificador = codigo.mid(2, 1);
    return identificador == u"6" || identificador == u"7" ? 10 : 11;
}

TCodBarFEBRABAN DecompoeCodBarFEBRABAN(const QString &codigo, const QDate &emissao)
{
    if (codigo.size() > 44)
        throw CodigoRecusado(CodigoRecusado::Motivo::Tamanho, kCodigoTamanho);
    // Shorter codes and stray characters cannot carry a matching digit: refused with it.
    if (codigo.size() < 44 || !somenteDigitos(codigo))
        throw CodigoRecusado(CodigoRecusado::Motivo::Digito, kTributoDigito);
    const int modulo = ModuloTributo(codigo);
    // Position 4 holds the general check digit, so the digit is computed over the other 43.
    if (DigitoModulo(codigo.left(3) + codigo.mid(4), modulo) != codigo.mid(3, 1).toInt())
        throw CodigoRecusado(CodigoRecusado::Motivo::Digito, kTributoDigito);

    TCodBarFEBRABAN r;
    r.codigoBarra = codigo;
    QString *blocos[4] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                          &r.linhaDigitavelBloco4};
    // The 44 digits give four groups of 11, each followed by its own digit under the same modulus,
    // which makes the 48 of the typeable line.
    for (int i = 0; i < 4; ++i) {
        const QString bloco = codigo.mid(i * 11, 11);
        *blocos[i] = bloco + QString::number(DigitoModulo(bloco, modulo));
    }
    // Positions 5 to 15 are cents: "00000012345" becomes 123.45.
    r.Valor = codigo.mid(4, 11).toLongLong() / 100.0;
    r.DataVencimento = vencimentoTributo(codigo, emissao);
    return r;
}

bool CodBarFEBRABANTemVencimento(const QString &codigo, const QDate &emissao)
{
    // Only length and date are looked at here; the check digit is left to DecompoeCodBarFEBRABAN.
    return codigo.size() == 44 && vencimentoTributo(codigo, emissao).isValid();
}

void VerificaBlocoTributo(const QString &bloco, const QString &bloco1)
{
    if (bloco.isEmpty())
        return;
    if (bloco.size() != 12)
        throw CodigoRecusado(CodigoRecusado::Motivo::Tamanho, kBlocoTamanho, true);
    // The identifier that picks the modulus is character 3 of block 1, so the other blocks cannot
    // be checked until that one is complete.
    if (bloco1.size() < 12)
        throw CodigoRecusado(CodigoRecusado::Motivo::Bloco1, kBloco1, true);
    if (!somenteDigitos(bloco)
        || DigitoModulo(bloco.left(11), ModuloTributo(bloco1)) != bloco.mid(11, 1).toInt())
        throw CodigoRecusado(CodigoRecusado::Motivo::Digito, kBlocoDigito);
}

QString CodigoDosBlocos(const QString &b1, const QString &b2, const QString &b3, const QString &b4)
{
    if (b1.size() + b2.size() + b3.size() + b4.size() != 48)
        return {};
    // Drops each block's twelfth character, its check digit: 4 x 11 = 44.
    return b1.left(11) + b2.left(11) + b3.left(11) + b4.left(11);
}

QString FormataValor(double valor)
{
    // Two fixed decimals guarantee a point, so the loop cannot eat zeros of the whole part: 100
    // goes from "100.00" to "100." and then "100".
    QString texto = QString::number(std::round(valor * 100.0) / 100.0, 'f', 2);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    // A value such as -0.001 rounds to negative zero and would otherwise show as "-0".
    if (texto == u"-0")
        texto = QStringLiteral("0");
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace modalidade
