/*
 * Turns a plain grid's columns into a listing through the base class, with the grid kind that
 * keeps the grid's own alignments.
 */
#include "forms/reports/TF_Listagem.h"

#include "platform/db/DataSource.h"
#include "platform/widgets/GridTable.h"

TF_Listagem *F_Listagem = nullptr;

TF_Listagem::TF_Listagem() : TF_Listagem5(QStringLiteral("KELMO - Sistemas Corporativos")) {}

void TF_Listagem::CriaRelatorio(widgets::DBGrid *Grid)
{
    // Without a global instance the listing is built on this object.
    TF_Listagem *target = F_Listagem ? F_Listagem : this;
    db::DataSet *dataSet = Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr;
    target->TF_Listagem5::CriaRelatorio(dataSet, listingColumns(Grid->columns(), dataSet),
                                        ListingBuilder::GridKind::OlderDBGrid);
}
