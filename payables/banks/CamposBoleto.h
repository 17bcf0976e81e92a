#pragma once
// The bank editor's bank-slip field grid as the field editor sees it: the grid's query, the data
// source the field editor's edits are bound to, and the re-read of the grid from the database.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <functional>

namespace banco {

struct CamposBoleto
{
    db::Query &query;
    db::DataSource &fonte;
    std::function<void()> reabre;
};

} // namespace banco
