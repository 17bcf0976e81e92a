#pragma once
// Statements of an update object: ":FIELD" binds the row's new value, ":OLD_FIELD" its old
// value. A statement that holds nothing but comments and blanks does nothing.

#include "platform/db/DataSetTypes.h"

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
    void apply(DataSet &dataSet, UpdateKind kind);          // binds from the data set's current update row
};

} // namespace db
