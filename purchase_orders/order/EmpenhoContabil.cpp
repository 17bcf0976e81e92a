/*
 * Checks a commitment against the chart of accounts by counting matching rows, with the company
 * condition kept as a separate SQL fragment for reuse in other statements.
 */
#include "purchase_orders/order/EmpenhoContabil.h"

#include "purchase_orders/order/Comandos.h"

namespace empenho_contabil {

QString contasDaEmpresa(const QString &empresa)
{
    // Both %1 marks take the same text, which enters the SQL unquoted. The outer parentheses keep
    // the OR from escaping the leaf-account condition.
    return QStringLiteral("(C.CODIGO_EMPRESA = %1\n"
                          "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KELMO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))\n"
                          "   AND KELMO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
        .arg(empresa);
}

bool valido(const QVariant &empenho, const QVariant &empresa)
{
    // :empresa appears twice in the text but is bound once by name.
    return comandos::valor(QStringLiteral("SELECT COUNT(*) FROM KELMO_GER.EMPENHO E\n"
                                          "  JOIN KELMO_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\n"
                                          " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                          "   AND ")
                               + contasDaEmpresa(QStringLiteral(":empresa")),
                           {{"empenho", empenho}, {"empresa", empresa}})
               .toLongLong()
        > 0;
}

} // namespace empenho_contabil
