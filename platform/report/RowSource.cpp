/*
 * Serves report rows by zero-based index, from memory or from a data set whose record numbers
 * start at 1. For a data set, beginRead() saves the cursor and disables the controls, moveTo()
 * follows the printed row, and endRead() puts both back. Its counts are 0 while it is unset or
 * inactive, and its column getters rely on callers staying within them.
 */
#include "platform/report/RowSource.h"

#include "platform/db/DataSet.h"

namespace report {

int RowSource::columnIndex(const QString &name) const
{
    const int count = columnCount();
    for (int i = 0; i < count; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TableRowSource::addColumn(const QString &name, db::FieldKind kind, const QString &format)
{
    m_columns.push_back({name, kind, format});
}

QVariant TableRowSource::value(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const auto &r = m_rows[size_t(row)];
    // A row may hold fewer cells than there are columns; the missing ones read as invalid values.
    return column >= 0 && column < int(r.size()) ? r[size_t(column)] : QVariant();
}

int DataSetRowSource::rowCount() const
{
    return m_dataSet && m_dataSet->isActive() ? m_dataSet->recordCount() : 0;
}

int DataSetRowSource::columnCount() const
{
    return m_dataSet && m_dataSet->isActive() ? m_dataSet->fieldCount() : 0;
}

QString DataSetRowSource::columnName(int column) const
{
    return m_dataSet->field(column)->name();
}

db::FieldKind DataSetRowSource::columnKind(int column) const
{
    return m_dataSet->field(column)->kind();
}

QString DataSetRowSource::columnFormat(int column) const
{
    return m_dataSet->field(column)->displayFormat;
}

QVariant DataSetRowSource::value(int row, int column) const
{
    return m_dataSet->valueAt(row, column);
}

int DataSetRowSource::currentRow() const
{
    // Record 5 is row 4; qMax turns record 0 into row 0 instead of -1.
    return m_dataSet && m_dataSet->isActive() ? qMax(0, m_dataSet->recNo() - 1) : 0;
}

void DataSetRowSource::moveTo(int row)
{
    if (m_dataSet && m_dataSet->isActive() && m_dataSet->recNo() != row + 1 && row < m_dataSet->recordCount())
        m_dataSet->setRecNo(row + 1);
}

void DataSetRowSource::beginRead()
{
    // A repeated call must not overwrite the saved position or disable the controls twice.
    if (!m_dataSet || !m_dataSet->isActive() || m_reading)
        return;
    m_reading = true;
    m_savedRecNo = m_dataSet->recNo();
    m_dataSet->disableControls();
}

void DataSetRowSource::endRead()
{
    if (!m_reading)
        return;
    m_reading = false;
    // The saved record may be gone if the data set shrank or closed meanwhile.
    if (m_dataSet->isActive() && m_savedRecNo > 0 && m_savedRecNo <= m_dataSet->recordCount())
        m_dataSet->setRecNo(m_savedRecNo);
    // Runs even when the cursor stays put, to balance disableControls().
    m_dataSet->enableControls();
}

} // namespace report
