#pragma once
// Apportionment of a payable title's value over its cost lines, without a window: the split of a
// value (equally, by percentages, by weights), and the total check the title window runs before
// it closes (and the instalments before each is made).

#include <QList>
#include <QString>
#include <QVariant>

namespace custos {

extern const QString msgPercentual;                     // percentages not adding up to 100
extern const QString msgSemLinhas;                      // nothing to apportion over

// Splits `valor` over lines in proportion to `pesos` (a rate table's rates, percentages); each
// line is cut to the cent and the remainder goes to the last one, so the lines add up to `valor`
// and none changes sign. Throws std::invalid_argument (msgSemLinhas) without a positive weight.
QList<double> rateiaProporcional(double valor, const QList<double> &pesos);
QList<double> rateiaIgual(double valor, int linhas);
// The percentages must add up to 100 (to the fourth decimal), else std::invalid_argument (msgPercentual).
QList<double> rateiaPercentual(double valor, const QList<double> &percentuais);

// The total check: empty when the title's species does not ask for apportionment, the value is 0,
// or the stored lines of `titulo` add up to `valorTitulo` (both as shown, to the cent); else
// the message to show.
QString mensagemRateio(const QVariant &titulo, double valorTitulo, const QVariant &especie);
// The same check, showing its error and aborting silently on a mismatch.
void Verifica_Rateio(const QVariant &titulo, double valorTitulo, const QVariant &especie);

} // namespace custos
