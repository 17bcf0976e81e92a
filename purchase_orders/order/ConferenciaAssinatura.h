#pragma once
// The signature-conference check of the order save: a slaughter destination that requires the
// conference of signatures is refused while the order's cattle receipts have none accepted.

#include "platform/db/DataSet.h"

// Warns and answers false when the check refuses the row of the order data set.
bool ValidaConferenciaAssinatura(db::DataSet &MainTable);
