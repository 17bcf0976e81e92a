/*
 * Feeds grids of three types into one path: each overload finds its data set, converts its columns
 * to plain ones and names its grid kind, and the last two overloads wrap the data set as rows and
 * hand everything to a ListingBuilder.
 */
#include "forms/reports/TF_Listagem5.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/GridTable.h"

TF_Listagem5 *F_Listagem5 = nullptr;

// The two band members are references into the base class's body, which is constructed before
// them.
TF_Listagem5::TF_Listagem5() : bndTitulosColunas(body.columnHeader), bndDetalhe(body.detail)
{
    setUpBands();
}

TF_Listagem5::TF_Listagem5(const QString &systemName)
    : TF_Relatorio_Default5(systemName), bndTitulosColunas(body.columnHeader), bndDetalhe(body.detail)
{
    setUpBands();
}

void TF_Listagem5::setUpBands()
{
    linCabecalho->visible = false;
    linRodape->visible = false;
    bndTitulosColunas.height = 6;
    bndDetalhe.height = 5;
}

// The title is the first non-empty text among the grid caption, the field's display label, the
// field's name and the column's field name. Without a data set the two middle steps are skipped.
QList<ListingColumn> TF_Listagem5::listingColumns(const QList<widgets::GridColumn> &columns, db::DataSet *dataSet)
{
    QList<ListingColumn> out;
    for (const widgets::GridColumn &c : columns) {
        ListingColumn column;
        column.fieldName = c.fieldName;
        column.title = c.caption;
        if (column.title.isEmpty() && dataSet)
            if (db::Field *field = dataSet->findField(c.fieldName))
                column.title = field->displayLabel.isEmpty() ? field->name() : field->displayLabel;
        if (column.title.isEmpty())
            column.title = c.fieldName;
        column.width = c.width;
        column.visible = c.visible;
        column.alignment = c.alignment;
        // Grid columns give one alignment here, so title and data share it.
        column.titleAlignment = c.alignment;
        out << column;
    }
    return out;
}

namespace {

db::DataSet *dataSetOf(db::DataSource *source)
{
    return source ? source->dataSet() : nullptr;
}

} // namespace

void TF_Listagem5::CriaRelatorio(widgets::DBGrid *Grid)
{
    db::DataSet *dataSet = dataSetOf(Grid->dataSource());
    CriaRelatorio(dataSet, listingColumns(Grid->columns(), dataSet), ListingBuilder::GridKind::DBGrid);
}

void TF_Listagem5::CriaRelatorio(widgets::GridTable *cxGridTV)
{
    db::DataSet *dataSet = dataSetOf(cxGridTV->dataSource());
    CriaRelatorio(dataSet, listingColumns(cxGridTV->columns(), dataSet), ListingBuilder::GridKind::TableView);
}

void TF_Listagem5::CriaRelatorio(widgets::BandedGrid *cxGridBDTV)
{
    db::DataSet *dataSet = dataSetOf(cxGridBDTV->table()->dataSource());
    CriaRelatorio(dataSet, listingColumns(cxGridBDTV->columns(), dataSet), ListingBuilder::GridKind::BandedTableView);
}

void TF_Listagem5::CriaRelatorio(db::DataSet *dataSet, const QList<ListingColumn> &columns, ListingBuilder::GridKind kind)
{
    // The report keeps a pointer to these rows after the call, so they are a member and not a
    // local. With no data set the builder gets a null source and adds nothing.
    m_rows.setDataSet(dataSet);
    CriaRelatorio(dataSet ? &m_rows : nullptr, columns, kind);
}

void TF_Listagem5::CriaRelatorio(report::RowSource *source, const QList<ListingColumn> &columns,
                                 ListingBuilder::GridKind kind)
{
    ListingBuilder(*this, bndTitulosColunas, bndDetalhe, {lblEmissao, sysEmissao, lblPagina, sysPagina})
        .build(source, columns, kind);
}
