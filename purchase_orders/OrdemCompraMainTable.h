#pragma once
// The calendar's list query. Its update statements name the table's columns as parameters; the
// fields they take are named as the list titles them ("Número Ordem Compra", "Data Abate"),
// which no parameter name can spell, so the pending rows are written here, binding each column
// from its field through the table of written columns.

#include "platform/db/Query.h"

class OrdemCompraMainTable : public db::Query
{
    Q_OBJECT
public:
    explicit OrdemCompraMainTable(QObject *parent = nullptr);

    db::UpdateSQL UPD_MainTable;                           // the statements, for reading and changing

private:
    void applyRow(db::UpdateKind kind);
    // The value a column's parameter takes from the row being applied: its field's new value, or
    // its old one for ":OLD_" parameters.
    QVariant valueFor(const QString &parameter, db::FieldKind *kind) const;
};
