#pragma once
// The bank row the editor and its dialogs work on: the current row of the bank register's list
// query and the data source the edits are bound to. The register hands it to the editor and the
// editor to each dialog it opens; they all edit the row in memory, and the editor stores it.
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace banco {

struct LinhaBanco
{
    db::DataSet &dados;
    db::DataSource &fonte;
};

} // namespace banco
