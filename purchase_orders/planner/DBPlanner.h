#pragma once
// A data-bound planner in day-period mode: one column per day of a period, headed by its date,
// each day split into positions; every row of the bound data set becomes one read-only item in
// the column of its date at its position. The item under the data set's cursor is drawn
// selected; clicking an item moves the cursor to its row, double-clicking reports it.
//
// Only what is on screen is laid out and drawn, so a period with thousands of items opens in
// about the time the rows take to read.

#include "platform/db/DataSource.h"
#include "purchase_orders/planner/PlannerModel.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTextDocument>
#include <functional>
#include <memory>

namespace planner {

// One row of the data set, read without moving its cursor.
class RowView
{
public:
    RowView(const db::DataSet &set, int row) : m_set(set), m_row(row) {}
    int row() const { return m_row; }
    QVariant value(int fieldIndex) const { return m_set.valueAt(m_row, fieldIndex); }
    QVariant value(const QString &fieldName) const;       // Null when the field is missing
private:
    const db::DataSet &m_set;
    int m_row;
};

class DBPlanner : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit DBPlanner(QWidget *parent = nullptr);
    ~DBPlanner() override;

    // Which fields feed an item: its day, its key, its position within the day, its notes.
    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    QString startTimeField = QStringLiteral("Data Abate");
    QString keyField;
    QString positionField;
    QString notesField;
    // Runs for every item built from a row, after the mapped fields were read.
    std::function<void(const RowView &row, Item &item)> onFieldsToItem;

    void setPeriod(const QDate &start, const QDate &end); // rebuilds the items
    void setPositions(int positions);
    int positions() const { return m_model.positions(); }
    void setMonth(int month) { m_month = month; }
    void setYear(int year) { m_year = year; }
    int month() const { return m_month; }
    int year() const { return m_year; }

    QString dayHeaderFormat = QStringLiteral("dd/MM/yyyy");
    QColor defaultItemColor;                               // light yellow unless set
    QColor selectionColor = QColor(0x00, 0x00, 0x80);      // navy
    QColor selectionFontColor = Qt::white;
    int columnWidth = 170;                                  // in pixels

    const PlannerModel &model() const { return m_model; }
    void reload();                                          // all items again from the data set
    int selectedItem() const;                               // -1 when the cursor's row has no item
    int firstVisibleDay() const;
    void scrollToDay(int day);                              // the day becomes the first visible column

    QRect itemRect(int index) const;                        // in viewport coordinates
    int itemAtPoint(const QPoint &viewportPos) const;       // -1 over a free slot or a header
    int slotHeight() const { return m_slotHeight; }
    int headerHeight() const { return m_headerHeight; }
    QString itemRichText(int index) const;

    std::function<void(int itemIndex)> onItemDblClick;

signals:
    void itemDoubleClicked(int itemIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;         // keyboard navigation is off

private:
    void rebuildRow(int row);
    Item buildItem(const db::DataSet &set, int row) const;
    void updateScrollBars();
    QTextDocument *document(int index) const;
    void selectRow(int row);
    void bind();

    PlannerModel m_model;
    QPointer<db::DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    mutable std::vector<std::unique_ptr<QTextDocument>> m_documents;
    int m_month = 0;
    int m_year = 0;
    int m_headerHeight = 22;
    int m_slotHeight = 90;
    struct Columns { int start = -1, key = -1, position = -1, notes = -1; } m_columns;
};

} // namespace planner
