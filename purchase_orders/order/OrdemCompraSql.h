#pragma once
// The statements of the order calendar: its list query and the statements that write it back,
// the line, parameter and approval-right queries, and the look-ups of the header rules.

#include <QString>
#include <QStringList>
#include <vector>

namespace OrdemCompraSql {

QStringList mainTable();                                   // "/*PRG# 3356*/", parameters as listed in the .cpp
QString empresa();                                         // Q_Empresa
QString parametros();                                      // Q_Parametros, :CODIGO_EMPRESA
QString parametroCompra();                                 // Q_Parametro_Compra, :CODIGO_EMPRESA
QString permissao();                                       // Q_Permissao, :EMPRESA, :USUARIO
QString mesAno();                                          // "/*PRG# 7173*/", :data
QString verificaSituacao();                                // Q_VerificaSituacao, :id_propriedade_rural
QString precoOriginacao();                                 // QPrecoOriginacao, :codigo_empresa, :data_filtro

// One written column of KELMO_PEC.ORDEM_COMPRA_GADO and the field of MainTable it takes.
struct Coluna
{
    const char *coluna;
    const char *campo;                                     // field name in MainTable
    bool update;                                           // written by the update
    bool insert;                                           // written by the insert
};
const std::vector<Coluna> &colunasGravadas();
// The statements of UPD_MainTable; the parameters are the column names (":COLUNA"), the key
// ":OLD_ID_ORDEM_COMPRA_GADO".
QStringList modifySql();
QStringList insertSql();
QStringList deleteSql();

} // namespace OrdemCompraSql
