#pragma once
// What a report reads its rows from: a data set of the data layer, or plain rows (tests, benchmarks,
// reports computed in code). Rows are read by index so the engine can look back for group breaks
// and totals; moveTo() lets the source follow the printed row, as a data pipeline moves its data
// set, so that handlers reading the data set see the row being printed.

#include "platform/db/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class DataSet;
}

namespace report {

class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual db::FieldKind columnKind(int column) const = 0;
    virtual QString columnFormat(int /*column*/) const { return {}; }   // the field's display format
    virtual QVariant value(int row, int column) const = 0;
    virtual int currentRow() const { return 0; }                         // what handlers see as current
    virtual void moveTo(int /*row*/) {}
    virtual void beginRead() {}                                          // before and after one report run
    virtual void endRead() {}
    int columnIndex(const QString &name) const;                          // case-insensitive; -1 when missing
};

// Rows held in memory.
class TableRowSource final : public RowSource
{
public:
    struct Column
    {
        QString name;
        db::FieldKind kind = db::FieldKind::String;
        QString format;
    };
    TableRowSource() = default;
    explicit TableRowSource(std::vector<Column> columns) : m_columns(std::move(columns)) {}
    void addColumn(const QString &name, db::FieldKind kind = db::FieldKind::String, const QString &format = {});
    void addRow(std::vector<QVariant> row) { m_rows.push_back(std::move(row)); }
    void clear() { m_rows.clear(); }
    void reserve(size_t rows) { m_rows.reserve(rows); }

    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return int(m_columns.size()); }
    QString columnName(int column) const override { return m_columns.at(column).name; }
    db::FieldKind columnKind(int column) const override { return m_columns.at(column).kind; }
    QString columnFormat(int column) const override { return m_columns.at(column).format; }
    QVariant value(int row, int column) const override;
    int currentRow() const override { return m_current; }
    void moveTo(int row) override { m_current = row; }

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = 0;
};

// An open data set of the data layer. While a report reads it, the data set's bound controls are
// held still and its cursor follows the printed row; afterwards the cursor goes back where it was.
class DataSetRowSource final : public RowSource
{
public:
    explicit DataSetRowSource(db::DataSet *dataSet = nullptr) : m_dataSet(dataSet) {}
    void setDataSet(db::DataSet *dataSet) { m_dataSet = dataSet; }
    db::DataSet *dataSet() const { return m_dataSet; }

    int rowCount() const override;
    int columnCount() const override;
    QString columnName(int column) const override;
    db::FieldKind columnKind(int column) const override;
    QString columnFormat(int column) const override;
    QVariant value(int row, int column) const override;
    int currentRow() const override;
    void moveTo(int row) override;
    void beginRead() override;
    void endRead() override;

private:
    db::DataSet *m_dataSet;
    int m_savedRecNo = 0;
    bool m_reading = false;
};

} // namespace report
