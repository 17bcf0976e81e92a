#pragma once
// Statements of an update object: ":FIELD" binds the row's new value, ":OLD_FIELD" its old
// value. A statement that holds nothing but comments and blanks does nothing. Fields whose names
// no parameter can spell ("Média de Peso", grid titles) are bound through paramFields.

#include "platform/db/DataSetTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

class DataSet;

class UpdateSQL
{
public:
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
    QString databaseName = QStringLiteral("Data_Base");
    // Parameter (as the statements spell it, without OLD_) -> the field it binds; ":OLD_" of a
    // listed parameter binds that field's old value. Parameters not listed bind the field of
    // their own name.
    QHash<QString, QString> paramFields;
    // An UPDATE must write exactly its own row; when set, one that finds no row passes too.
    bool modifyMayMissRow = false;
    void apply(DataSet &dataSet, UpdateKind kind);          // binds from the data set's current update row
};

} // namespace db
