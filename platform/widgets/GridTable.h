#pragma once
// A table view over a data source with a column list: the row under the cursor is the data
// set's current row, a click on a title calls the title handler, cells of editable columns write
// to their fields, button columns call the button handler and look-up columns offer their list.

#include "platform/widgets/Control.h"
#include "platform/widgets/DataSetModel.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace widgets {

class GridTable;

using GridColumnEvent = std::function<void(GridTable *grid, const GridColumn &column)>;

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridDelegate(GridTable *grid);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    GridTable *m_grid;
};

class GridTable : public QTableView
{
    Q_OBJECT
public:
    explicit GridTable(QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_model->dataSource(); }
    db::DataSet *dataSet() const { return m_model->dataSet(); }
    DataSetModel *dataModel() const { return m_model; }

    const QList<GridColumn> &columns() const { return m_model->columns(); }
    void setColumns(const QList<GridColumn> &columns);
    GridColumn &column(int index) { return m_model->column(index); }
    void columnsChanged();                                  // after changing columns in place
    int columnIndex(const QString &fieldName) const;        // -1 when no column shows the field

    int selectedIndex() const;                              // the current column, -1 when none
    void setSelectedIndex(int column);

    bool gridReadOnly() const { return m_model->readOnly; }
    void setGridReadOnly(bool readOnly);

    bool allowInsert = true;                                // Insert starts a row before the current one,
                                                            // Down on the last row appends one
    bool allowDelete = true;                                // Ctrl+Del deletes the current row
    bool confirmDelete = true;                              // ... after asking
    static const char *const deleteQuestion;
    static QString noDataText();                            // the line an empty grid shows
    // A column is made as wide as the texts of its first rows (as many as a user pages through),
    // so a name or a date is not cut: "AGROPECUÁRIA SANTA FÉ", not "AGROPE…".
    static constexpr int rowsMeasured = 500;
    GridColumnEvent onTitleClick;
    GridColumnEvent onEditButtonClick;
    NotifyEvent onDblClick;
    std::function<void(int row, CellStyle &style)> &onRowStyle() { return m_model->onRowStyle; }
    std::function<void(int row, int column, CellStyle &style)> &onCellStyle() { return m_model->onCellStyle; }
    std::function<void(int column)> &onCheckWritten() { return m_model->onCheckWritten; }

signals:
    void layoutApplied();                                   // columns were (re)applied to the view

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;           // an empty grid says so

private:
    void applyColumns();
    int titleWidth(int column) const;                       // in pixels, with the header's margins
    int contentWidth(int column) const;                     // in pixels, with the cells' margins
    void followDataSet(int row);
    bool rowKey(QKeyEvent *event);                          // the keys that insert, append, drop or delete rows
    void startRow(bool atEnd);
    bool newRowUntouched() const;                           // a row in insert that holds nothing typed
    bool canChangeRows() const;
    DataSetModel *m_model;
    bool m_following = false;
    // what a row the grid started held right after its defaults
    db::Bookmark m_newRow = 0;
    QVariantList m_newRowValues;
};

class DBGrid : public EventControl<GridTable>
{
public:
    explicit DBGrid(QWidget *parent = nullptr);
    ControlKind kind() const override { return ControlKind::DBGrid; }
    bool isDataAware() const override { return true; }
    bool controlReadOnly() const override { return gridReadOnly(); }
    void setControlReadOnly(bool readOnly) override { setGridReadOnly(readOnly); }
    void commitEdit() override;                             // an open cell editor's text to its field; throws when refused
};

} // namespace widgets
