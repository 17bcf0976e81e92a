#pragma once
#include "platform/db/FieldKind.h"
#include "platform/db/Variant.h"
#include <QString>

namespace db {

class DataSet;

// One column of the current row of a data set. Values are made on demand from the data set's
// column storage; setting a value requires the data set to be in edit or insert state (a data
// set in browse state goes to edit first when autoEdit is on).
class Field
{
public:
    Field(DataSet *owner, int index, QString name, FieldKind kind, int size, int precision, int scale);

    DataSet *dataSet() const { return m_owner; }
    int index() const { return m_index; }
    const QString &name() const { return m_name; }         // as the server names it, upper case
    FieldKind kind() const { return m_kind; }
    int size() const { return m_size; }                     // characters for texts
    int precision() const { return m_precision; }
    int scale() const { return m_scale; }

    QVariant value() const;                                 // of the current row; null QVariant when Null
    QVariant oldValue() const;                              // before the pending edit of the row
    bool isNull() const;
    void setValue(const QVariant &value);                   // '' stores Null, as the server does
    void clear();                                           // set Null
    bool isModified() const;                                // changed since the row was last posted/fetched

    QString asString() const;                               // "" for Null; dates "dd/mm/yyyy" (+" hh:mm:ss" when a time is set)
    qint64 asInteger() const;                               // 0 for Null; a decimal rounded, one beyond qint64 throws
    double asFloat() const;
    Decimal asDecimal() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    void setAsString(const QString &text);                  // parsed by kind; a bad text throws db::Error

    // Display properties used by grids and listings.
    QString displayLabel;
    int displayWidth = 0;                                   // characters; 0 = from size
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    QString displayFormat;                                  // e.g. "#,##0.00", "dd/mm/yyyy"

private:
    DataSet *m_owner;
    int m_index;
    QString m_name;
    FieldKind m_kind;
    int m_size;
    int m_precision;
    int m_scale;
};

} // namespace db
