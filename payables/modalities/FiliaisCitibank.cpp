/*
 * Keeps the Citibank branches in one constant array and turns it into SQL. The look-up list and
 * the city query share that text, so a branch added to the array appears in both.
 */
#include "payables/modalities/FiliaisCitibank.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"

#include <QStringList>
#include <QVariant>

namespace modalidade {

namespace {

struct Filial
{
    const char *codigo, *cidade;        // UTF-8
};

const Filial kFiliais[] = {
    {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},     {"006", "RECIFE"},
    {"007", "SALVADOR"},  {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

} // namespace

QString sqlFiliaisCitibank()
{
    QStringList linhas;
    // Each text passes through quoteLiteral because it becomes part of the statement.
    for (const Filial &f : kFiliais)
        linhas << QStringLiteral("SELECT /*PRG #6018 */ %1 \"Código\", %2 \"Filial\" FROM dual")
                      .arg(db::quoteLiteral(QString::fromUtf8(f.codigo)), db::quoteLiteral(QString::fromUtf8(f.cidade)));
    return linhas.join(QStringLiteral("\nUNION ALL\n"));
}

QString cidadeFilialCitibank(const QVariant &codigo)
{
    // A null or blank code returns an empty city without running a query.
    if (db::isNull(codigo) || codigo.toString().trimmed().isEmpty())
        return {};
    db::Query q;
    q.setSql(QStringLiteral("SELECT \"Filial\" FROM (") + sqlFiliaisCitibank() + QStringLiteral(") filiais WHERE \"Código\" = :codigo"));
    // Bound as text, since the codes keep their zeros: "1" does not find "001".
    q.paramByName(QStringLiteral("codigo")).setValue(codigo.toString());
    q.open();
    const QString cidade = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Filial"))->asString();
    q.close();
    return cidade;
}

} // namespace modalidade
