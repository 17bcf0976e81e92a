/*
 * Turns data set rows into JSON members, streaming them straight to the writer. writeRows opens an
 * object per row, writeMembers names the columns, and writeValue picks the JSON type by column
 * kind. The enclosing array or object is the caller's to open and close.
 */
#include "integration/DataSetJson.h"

#include "platform/db/DataSet.h"

namespace DataSetJson {

void writeValue(http::JsonWriter &out, const db::Field &field)
{
    switch (field.kind()) {
    case db::FieldKind::Integer:
        out.value(field.asInteger());
        return;
    case db::FieldKind::Float:
    case db::FieldKind::Decimal:
        // the ERP's numbers reach the document as floating point, like every other client of it
        out.value(field.isNull() ? 0.0 : field.asFloat());
        return;
    case db::FieldKind::Boolean:
        // Null is written as false, so a reader cannot tell the two apart.
        out.value(!field.isNull() && field.asInteger() != 0);
        return;
    case db::FieldKind::Date:
        if (field.isNull())
            out.null();
        else
            out.value(field.asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        return;
    case db::FieldKind::DateTime:
        if (field.isNull())
            out.null();
        else
            out.value(field.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return;
    case db::FieldKind::Blob:
        // Base64 is pure ASCII, so the Latin-1 conversion loses nothing.
        out.value(QString::fromLatin1(field.asBytes().toBase64()));
        return;
    case db::FieldKind::String:
    case db::FieldKind::Memo:
    case db::FieldKind::Unknown:
        out.value(field.asString());
        return;
    }
}

void writeMembers(http::JsonWriter &out, const db::DataSet &dataSet)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const db::Field *field = dataSet.field(i);
        out.key(field->name().toLower());
        writeValue(out, *field);
    }
}

void writeRows(http::JsonWriter &out, db::DataSet &dataSet)
{
    // Starts with first(), so all rows are written wherever the data set stood before.
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        out.beginObject();
        writeMembers(out, dataSet);
        out.endObject();
    }
}

} // namespace DataSetJson
