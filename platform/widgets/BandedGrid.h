#pragma once
// A grid whose columns sit under captioned bands and whose footer shows a summary per column
// (sum, count, minimum, maximum, average), over all rows of the data set.

#include "platform/widgets/GridTable.h"

#include <QHash>

namespace widgets {

class BandHeader;
class GridFooter;

class BandedGrid : public EventControl<QWidget>
{
public:
    explicit BandedGrid(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::BandedGrid; }
    bool isDataAware() const override { return true; }
    bool controlReadOnly() const override { return m_table->gridReadOnly(); }
    void setControlReadOnly(bool readOnly) override { m_table->setGridReadOnly(readOnly); }
    int ownChildCount() const override { return 1; }       // the grid's own view

    GridTable *table() const { return m_table; }
    void setDataSource(db::DataSource *source) { m_table->setDataSource(source); }
    const QList<GridColumn> &columns() const { return m_table->columns(); }
    void setColumns(const QList<GridColumn> &columns) { m_table->setColumns(columns); }
    QList<GridBand> bands() const { return m_bands; }
    void setBands(const QList<GridBand> &bands);
    bool footerVisible() const;
    void setFooterVisible(bool visible);

    // Summary of a column over all rows, as the footer computes it (null when none). Kept until
    // the rows or the columns change, so painting the footer does not read every row again.
    QVariant summaryValue(int column) const;
    QString summaryText(int column) const;

private:
    friend class BandHeader;
    QVariant computeSummary(int column) const;
    void fitBands();
    GridTable *m_table;
    BandHeader *m_header;
    GridFooter *m_footer;
    QList<GridBand> m_bands;
    mutable QHash<int, QVariant> m_summaries;
};

} // namespace widgets
