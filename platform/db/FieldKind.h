#pragma once
// The type of a column, shared by the fields of a data set and the column store under them.

namespace db {

enum class FieldKind { String, Memo, Integer, Float, Decimal, Date, DateTime, Blob, Boolean, Unknown };

} // namespace db
