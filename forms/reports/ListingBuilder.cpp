/*
 * Lays out a listing column by column: each listed column with a field in the source gets a title
 * in the header band and a text in the detail band, at the same left edge and width. The next
 * position is read back from the header band, so there is no running offset to keep in step.
 * Positions are reckoned in units and turned into millimetres as an element is made. A column past
 * the right edge turns a portrait page, and is taken out again if it still does not fit.
 */
#include "forms/reports/ListingBuilder.h"

#include "platform/report/Format.h"
#include "platform/report/RowSource.h"

#include <algorithm>

using report::HAlign;

namespace {

HAlign fromQt(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return HAlign::Right;
    if (alignment & Qt::AlignHCenter)
        return HAlign::Center;
    return HAlign::Left;
}

} // namespace

ListingBuilder::ListingBuilder(report::Report &report, report::Band &columnHeader, report::Band &detail,
                               QList<report::Element *> footerToMove)
    : m_report(report), m_columnHeader(columnHeader), m_detail(detail), m_footerToMove(std::move(footerToMove))
{
}

bool ListingBuilder::listed(const ListingColumn &column, GridKind kind)
{
    // the newer listing prints hidden columns of a plain grid and of a table view too
    return column.visible || kind == GridKind::DBGrid || kind == GridKind::TableView;
}

HAlign ListingBuilder::dataAlignment(db::FieldKind kind, const ListingColumn &column, GridKind grid)
{
    if (grid == GridKind::OlderDBGrid)
        return fromQt(column.alignment);
    if (report::isNumericKind(kind))
        return HAlign::Right;
    // In the two table views text and dates go right as numbers do; in a plain grid they fall
    // through to the left.
    if ((grid == GridKind::TableView || grid == GridKind::BandedTableView)
        && (kind == db::FieldKind::String || kind == db::FieldKind::DateTime))
        return HAlign::Right;
    return HAlign::Left;
}

HAlign ListingBuilder::titleAlignment(db::FieldKind kind, const ListingColumn &column, GridKind grid)
{
    if (grid == GridKind::OlderDBGrid)
        return fromQt(column.titleAlignment);
    return dataAlignment(kind, column, grid);
}

double ListingBuilder::bandWidthUnits() const
{
    return m_report.bandWidth() / listingMmPerUnit;
}

double ListingBuilder::nextLeft(const report::Band &band) const
{
    if (band.elements().empty())
        return 1.0;
    // The 10 units are the gap between columns: a first column at 1 with width 64 ends at 65, so
    // the second starts at 75.
    return std::max(1.0, band.rightmostEdge() / listingMmPerUnit + 10);
}

void ListingBuilder::build(report::RowSource *source, const QList<ListingColumn> &columns, GridKind kind)
{
    // Set before the null check, so a null source also replaces the one from an earlier build.
    m_report.body.source = source;
    if (!source)
        return;
    const double lineHeight = m_detail.height;
    int index = 0;
    for (const ListingColumn &column : columns) {
        if (!listed(column, kind))
            continue;
        const int field = source->columnIndex(column.fieldName);
        // a column without a field of the data set has nothing to print
        if (field < 0)
            continue;
        const db::FieldKind fieldKind = source->columnKind(field);
        const QString tag = QString::number(++index);

        const double labelLeft = nextLeft(m_columnHeader);
        auto *label = m_columnHeader.addLabel("QRLabelColuna" + tag,
                                              QRectF(labelLeft * listingMmPerUnit, 0.5, column.width * listingMmPerUnit,
                                                     m_columnHeader.height - 1),
                                              column.title, titleAlignment(fieldKind, column, kind), true);
        auto *text = m_detail.addData("QRDBTextColuna" + tag,
                                      QRectF(label->rect.left(), 0.5, label->rect.width(), lineHeight - 1),
                                      column.fieldName, {}, dataAlignment(fieldKind, column, kind));

        const double textRight = text->rect.right() / listingMmPerUnit;
        // Testing for portrait keeps the footer from moving twice, and a report already in
        // landscape leaves it in place.
        if (textRight > bandWidthUnits() && m_report.orientation == QPageLayout::Portrait) {
            m_report.orientation = QPageLayout::Landscape;
            for (report::Element *e : m_footerToMove)
                e->rect.translate(landscapeShift * listingMmPerUnit, 0);
        }
        // The band width is asked for again, as the turn may have changed it. Taking out the title
        // also frees its place, so a narrower later column can still fit.
        if (textRight > bandWidthUnits()) {
            m_columnHeader.remove(label);
            m_detail.remove(text);
        }
    }
}
