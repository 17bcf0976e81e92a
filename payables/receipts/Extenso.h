#pragma once
// Amounts in words, in Portuguese currency words: "mil e duzentos reais e cinquenta centavos".
#include <QString>

class TExtenso
{
public:
    QString Singular = QStringLiteral("real");
    QString Plural = QStringLiteral("reais");
    QString CentSingular = QStringLiteral("centavo");
    QString CentPlural = QStringLiteral("centavos");

    QString Texto(double valor) const;
};
