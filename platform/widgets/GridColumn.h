#pragma once
// The column list of a grid: what each column shows and how. Listings and exports read it to
// print what the grid shows, so it stays a plain list of plain values.

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace db { class DataSource; }

namespace widgets {

enum class SummaryKind { None, Sum, Count, Min, Max, Average };

struct GridColumn
{
    QString fieldName;
    QString caption;                                        // empty: the field's label or name
    int width = 64;                                         // in pixels
    bool visible = true;
    bool readOnly = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString displayFormat;                                  // "#,##0.00", "dd/mm/yyyy"...; empty: the field's
    QColor color;                                           // background of the column; invalid: the grid's

    bool buttonColumn = false;                              // an ellipsis button in the cell editor
    // Look-up column: the field holds a key; the cell shows and offers the matching text, from
    // fixed pairs or from a look-up data source.
    QList<QPair<QVariant, QString>> pickList;
    QPointer<db::DataSource> lookupSource;
    QString lookupKeyField;
    QString lookupListField;
    bool isLookup() const { return !pickList.isEmpty() || lookupSource; }
    // Check-box column: ticked when the field holds checkedValue; a click writes checkedValue or
    // uncheckedValue.
    QString checkedValue;
    QString uncheckedValue;
    bool isCheckBox() const { return !checkedValue.isEmpty(); }

    int band = 0;                                           // band of a banded grid
    SummaryKind summary = SummaryKind::None;                // footer of a banded grid
    QString summaryFormat;
};

// A column over a field with its title and width in pixels; the rest as the grid sets it.
inline GridColumn gridColumn(const QString &field, const QString &caption, int width)
{
    GridColumn column;
    column.fieldName = field;
    column.caption = caption;
    column.width = width;
    return column;
}

// A column the user only reads, over a field with its title.
inline GridColumn readOnlyColumn(const QString &field, const QString &caption)
{
    GridColumn column;
    column.fieldName = field;
    column.caption = caption;
    column.readOnly = true;
    return column;
}

struct GridBand
{
    QString caption;
    bool visible = true;
};

// Style of one cell, set by a grid's colour handlers.
struct CellStyle
{
    QColor background;                                      // invalid: the grid's
    QColor foreground;
    bool bold = false;
};

} // namespace widgets
