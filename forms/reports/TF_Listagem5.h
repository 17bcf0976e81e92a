#pragma once
// The listing that the browse windows' print button builds at run time from the window's grid:
// one column title and one data text per grid column, on the default report form.

#include "forms/reports/ListingBuilder.h"
#include "forms/reports/TF_Relatorio_Default5.h"
#include "platform/report/RowSource.h"

namespace widgets {
class BandedGrid;
class DBGrid;
class GridTable;
struct GridColumn;
}

class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    TF_Listagem5();

    report::Band &bndTitulosColunas;
    report::Band &bndDetalhe;

    void CriaRelatorio(widgets::DBGrid *Grid);                // every column, visible or not
    void CriaRelatorio(widgets::GridTable *cxGridTV);         // every column, visible or not
    void CriaRelatorio(widgets::BandedGrid *cxGridBDTV);      // the visible columns

    // The same from a plain column list over a data set (or plain rows).
    void CriaRelatorio(db::DataSet *dataSet, const QList<ListingColumn> &columns, ListingBuilder::GridKind kind);
    void CriaRelatorio(report::RowSource *source, const QList<ListingColumn> &columns, ListingBuilder::GridKind kind);

    static QList<ListingColumn> listingColumns(const QList<widgets::GridColumn> &columns, db::DataSet *dataSet);

protected:
    explicit TF_Listagem5(const QString &systemName);

private:
    void setUpBands();
    report::DataSetRowSource m_rows;
};

extern TF_Listagem5 *F_Listagem5;
