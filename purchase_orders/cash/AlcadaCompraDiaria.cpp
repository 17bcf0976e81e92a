/*
 * Works out a company's business days through the database and builds the budget statement for
 * them. The cash window calls the three day functions as a chain: sqlDias makes a statement with
 * numbered day parameters, diasUteis finds the dates, and vinculaDias binds them by position. The
 * number of days must therefore agree between the statement and the list.
 */
#include "purchase_orders/cash/AlcadaCompraDiaria.h"
#include "purchase_orders/order/Comandos.h"

namespace alcada {

bool ativa(const db::DataSet *parametros)
{
    return comandos::campo(parametros, "ATIVA_ALCADA_COMPRA").toInt() == 1;
}

BotoesLote botoesLote(bool ativa, double quantidadeLote, bool temPrecos, const QString &situacaoLote)
{
    if (!ativa)
        return {};
    return {situacaoLote == u"A", situacaoLote == u"C", quantidadeLote == 0 && !temPrecos};
}

QDate diaUtil(const QVariant &empresa, const QDate &data)
{
    return comandos::valor(QStringLiteral("SELECT kelmo_fin.pkg_financeiro.dia_util(:codigo_empresa, :data) DATA FROM DUAL"),
                           {{"codigo_empresa", empresa}, {"data", data}})
        .toDate();
}

QList<QDate> diasUteis(const QVariant &empresa, const QDate &inicio, int quantos)
{
    // Each found day is the start of the next search, moved on by one. From a Friday with three
    // days asked and no holidays: Friday, then Saturday leads to Monday, then Tuesday. An invalid
    // date ends the search with a shorter list.
    QList<QDate> dias;
    QDate dia = inicio;
    while (dias.size() < quantos && dia.isValid()) {
        dia = diaUtil(empresa, dia);
        if (!dia.isValid())
            break;
        dias << dia;
        dia = dia.addDays(1);
    }
    return dias;
}

QString sqlDias(int quantos)
{
    // quantos must be at least 1, or the inner FROM would be empty.
    QStringList dias;
    for (int i = 1; i <= quantos; ++i)
        dias << QStringLiteral("SELECT :D%1 DATA FROM DUAL").arg(i);
    // The company condition sits in the join and not in a WHERE, which would drop the days that
    // have no budget row.
    return QStringLiteral("SELECT /*PRG# 3362*/ D.DATA data, NVL(SUM(A.CAIXA_PREVISTO), 0) caixa_previsto,\n"
                          "       NVL(SUM(A.VALOR_COMPRADO), 0) valor_comprado, NVL(SUM(A.VALOR_FATURADO), 0) valor_faturado,\n"
                          "       NVL(SUM(A.CAIXA_DISPONIVEL), 0) caixa_disponivel,\n"
                          "       NVL(SUM(A.VALOR_COMPRADO), 0) + NVL(SUM(A.VALOR_FATURADO), 0) valor_total\n"
                          "  FROM (")
        + dias.join(QStringLiteral("\n        UNION ALL "))
        + QStringLiteral(") D\n"
                         "  LEFT JOIN KELMO_PEC.ALCADA_COMPRA_DIARIA A ON A.CODIGO_EMPRESA = :codigo_empresa AND A.DATA = D.DATA\n"
                         " GROUP BY D.DATA\n"
                         " ORDER BY D.DATA");
}

void vinculaDias(db::Query &q, const QVariant &empresa, const QList<QDate> &dias)
{
    q.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    // The list counts from 0 and the parameters from D1.
    for (int i = 0; i < dias.size(); ++i)
        q.paramByName(QStringLiteral("D%1").arg(i + 1)).setValue(dias.at(i));
}

} // namespace alcada
