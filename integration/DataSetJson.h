#pragma once
// Rows of a data set as members of a JSON document, by column kind: texts as strings (Null as
// ""), numbers as numbers (Null as 0), dates as "yyyy-mm-dd hh:nn:ss" (date-only columns as
// "yyyy-mm-dd") or null. Each column becomes a member named by its label in lower case, in
// column order.

#include "platform/http/JsonWriter.h"

namespace db { class DataSet; class Field; }

namespace DataSetJson {

// The members of the current row, written into the object the caller has begun.
void writeMembers(http::JsonWriter &out, const db::DataSet &dataSet);
// Every row as one object of the array the caller has begun; leaves the data set at its end.
void writeRows(http::JsonWriter &out, db::DataSet &dataSet);
void writeValue(http::JsonWriter &out, const db::Field &field);

} // namespace DataSetJson
