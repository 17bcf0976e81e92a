#pragma once
// States and update kinds of a data set, shared by the data set and the rows it keeps.

#include <QtGlobal>

namespace db {

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

using Bookmark = qint64;                                   // stable while the data set stays open

} // namespace db
