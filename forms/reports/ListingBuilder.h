#pragma once
// Builds a listing's column titles and data texts from a grid's column list: one title and one
// text per column, side by side, turning the page to landscape once when a column passes the
// right edge and leaving out columns that pass it even then. Plain logic, shared by both listings.

#include "platform/db/Field.h"
#include "platform/report/Report.h"

#include <QList>
#include <QString>

namespace report { class RowSource; }

// Positions and widths in the designs' units: pixels of a 96-dpi screen.
constexpr double listingMmPerUnit = 25.4 / 96.0;

struct ListingColumn
{
    QString title;
    QString fieldName;
    int width = 64;                                         // in units
    bool visible = true;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class ListingBuilder
{
public:
    // Which grid the columns come from: it decides which columns are listed and how they align.
    enum class GridKind { DBGrid, TableView, BandedTableView, OlderDBGrid };

    ListingBuilder(report::Report &report, report::Band &columnHeader, report::Band &detail,
                   QList<report::Element *> footerToMove);

    // Adds the columns over the rows of `source` (nullptr: nothing is added).
    void build(report::RowSource *source, const QList<ListingColumn> &columns, GridKind kind);

    static bool listed(const ListingColumn &column, GridKind kind);
    static report::HAlign dataAlignment(db::FieldKind kind, const ListingColumn &column, GridKind grid);
    static report::HAlign titleAlignment(db::FieldKind kind, const ListingColumn &column, GridKind grid);
    double bandWidthUnits() const;

    // How far the footer's date and page texts move when the page turns, in units (the width a
    // landscape A4 page gains).
    static constexpr double landscapeShift = 328;

private:
    double nextLeft(const report::Band &band) const;        // in units

    report::Report &m_report;
    report::Band &m_columnHeader;
    report::Band &m_detail;
    QList<report::Element *> m_footerToMove;
};
