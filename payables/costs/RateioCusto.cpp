/*
 * Splits a payable title's value over cost lines and checks that the stored lines add up to it.
 * Equal and percentage splits only prepare weights for the proportional one, where the last line
 * absorbs the rounding, so no cent is lost. The check reads the species flag and the stored sum in
 * one query; one entry point returns the message, the other shows it and aborts.
 */
#include "payables/costs/RateioCusto.h"

#include "frame/SharedRoutines.h"
#include "payables/detail/TituloPagarRegras.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/report/Format.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <stdexcept>

namespace custos {

using titulos::abre;

const QString msgPercentual = QStringLiteral("A soma dos percentuais do rateio deve ser 100%!");
const QString msgSemLinhas = QStringLiteral("Não há linhas para o rateio do valor do título!");

namespace {

const QString formatoTotal = QStringLiteral("##,###,###,##0.00");

// Whole cents keep the sums exact; llround goes to the nearest, so 10.006 becomes 1001.
qint64 centavos(double valor)
{
    return std::llround(valor * 100);
}

QString totalNaoConfere(double soma, double valor)
{
    return QStringLiteral("O total do rateio custo ( %1 ) não confere com o \nvalor do título ( %2 ) !")
        .arg(report::formatNumber(formatoTotal, soma), report::formatNumber(formatoTotal, valor));
}

} // namespace

QList<double> rateiaProporcional(double valor, const QList<double> &pesos)
{
    double soma = 0;
    for (double p : pesos) {
        if (p < 0)
            throw std::invalid_argument(msgSemLinhas.toStdString());
        soma += p;
    }
    if (pesos.isEmpty() || soma <= 0)
        throw std::invalid_argument(msgSemLinhas.toStdString());
    // cut toward zero on every line but the last, which takes what is left: never past the total
    const qint64 total = centavos(valor);
    // The cut works on the magnitude and the sign is put back afterwards, since floor on a
    // negative value would round away from zero.
    const qint64 sinal = total < 0 ? -1 : 1;
    QList<double> linhas;
    qint64 distribuido = 0;
    for (qsizetype i = 0; i + 1 < pesos.size(); ++i) {
        // the small allowance keeps a share such as 0.29999... from losing its cent to the last line
        const auto parte = qint64(std::floor(double(total * sinal) * pesos[i] / soma + 1e-6)) * sinal;
        distribuido += parte;
        linhas << double(parte) / 100;
    }
    // 100.00 over three equal weights gives 33.33, 33.33 and 33.34.
    linhas << double(total - distribuido) / 100;
    return linhas;
}

QList<double> rateiaIgual(double valor, int linhas)
{
    // A count of zero or less gives an empty list, which the proportional split refuses.
    return rateiaProporcional(valor, QList<double>(qMax(linhas, 0), 1.0));
}

QList<double> rateiaPercentual(double valor, const QList<double> &percentuais)
{
    double soma = 0;
    for (double p : percentuais)
        soma += p;
    // Compared in ten-thousandths: three times 33.3333 makes 999999 and is refused, three times
    // 33.33334 rounds to 1000000 and passes.
    if (std::llround(soma * 10000) != 1000000)
        throw std::invalid_argument(msgPercentual.toStdString());
    return rateiaProporcional(valor, percentuais);
}

QString mensagemRateio(const QVariant &titulo, double valorTitulo, const QVariant &especie)
{
    if (centavos(valorTitulo) == 0)
        return {};
    auto q = abre(QStringLiteral("SELECT (SELECT NVL(MAX(OBRIGATORIO_RATEIO_CUSTO_PAGAR), 0) FROM KELMO_FIN.ESPECIE_TITULO\n"
                                 "         WHERE SEQUENCIAL_ESPECIE_TITULO = :especie),\n"
                                 "       (SELECT NVL(SUM(VALOR), 0) FROM KELMO_FIN.CUSTO_TITULO_PAGAR\n"
                                 "         WHERE SEQUENCIAL_TITULO_PAGAR = :titulo)\n"
                                 "  FROM DUAL"),
                  {{"especie", especie}, {"titulo", titulo}});
    // A species not found reads 0 through NVL, so it asks for no apportionment.
    if (q->field(0)->asInteger() != 1)
        return {};
    // compared as shown, to the cent
    const double soma = q->field(1)->asFloat();
    if (report::formatNumber(formatoTotal, soma) == report::formatNumber(formatoTotal, valorTitulo))
        return {};
    return totalNaoConfere(soma, valorTitulo);
}

void Verifica_Rateio(const QVariant &titulo, double valorTitulo, const QVariant &especie)
{
    const QString mensagem = mensagemRateio(titulo, valorTitulo, especie);
    if (mensagem.isEmpty())
        return;
    ui::dialogs().showError(mensagem);
    throw db::SilentAbort();
}

} // namespace custos
