#pragma once
// A table model over a data source: one row per data-set row, read lazily through valueAt, one
// column per entry of the column list. Edits go to the data set's current row.

#include "platform/db/DataSource.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/SourceWatch.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <exception>
#include <functional>

namespace widgets {

class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    db::DataSet *dataSet() const;

    // Columns. Without a list of its own the model shows the visible fields of the data set.
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumns(const QList<GridColumn> &columns);
    GridColumn &column(int index) { return m_columns[index]; }
    void columnsChanged();                                  // after changing columns in place
    bool hasOwnColumns() const { return m_ownColumns; }
    db::Field *fieldOf(int column) const;                   // nullptr when missing

    bool readOnly = false;
    std::function<void(int row, CellStyle &style)> onRowStyle;
    std::function<void(int row, int column, CellStyle &style)> onCellStyle;
    std::function<void(int column)> onCheckWritten;         // after a click wrote a check-box column's field

    QString displayText(int row, int column) const;
    QVariant rawValue(int row, int column) const;
    QString lookupText(const GridColumn &column, const QVariant &key) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Writes a value typed into a cell to the field of that row (the row becomes current and goes
    // to edit); throws what the data set throws.
    void writeCell(int row, int column, const QVariant &value);
    // While a sink is set, a value that setData cannot write is kept there for the caller
    // instead of going to the error window (a save must stop on it).
    void setRefusalSink(std::exception_ptr *sink) { m_refusal = sink; }

signals:
    void currentRowChanged(int row);                        // the data set moved; -1 when empty

private:
    void rebuild();
    void defaultColumns();
    QPointer<db::DataSource> m_source;
    QList<GridColumn> m_columns;
    bool m_ownColumns = false;
    QList<QMetaObject::Connection> m_connections;
    SourceWatch *m_watch;
    std::exception_ptr *m_refusal = nullptr;
};

} // namespace widgets
