/*
 * Builds the two built-in grid style sheets as plain values and paints one onto a Qt item view.
 * The banded sheet starts as a copy of the table sheet, so a colour changed there reaches both.
 * applyTo puts row and selection colours into the view's palette and header colours into Qt style
 * sheets.
 */
#include "frame/GridStyleSheet.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>

GridStyleSheet GridStyleSheet::tableView()
{
    const QColor white(Qt::white), navy(0x0A, 0x24, 0x6A), silver(0xD4, 0xD0, 0xC8);
    GridStyleSheet sheet;
    sheet.caption = QStringLiteral("Windows Standard");
    sheet.font = QFont(QStringLiteral("Verdana"), 8);
    sheet.content = {white, {}};
    sheet.contentEven = {QColor(0xF1, 0xF0, 0xED), {}};
    sheet.contentOdd = {white, {}};
    // Same colours as the selection below, so a selected row looks alike with and without the
    // focus.
    sheet.inactive = {navy, white};
    sheet.selection = {navy, white};
    sheet.footer = {silver, {}};
    sheet.indicator = {silver, {}};
    sheet.group = {silver, QColor(Qt::gray)};
    sheet.groupByBox = {QColor(0x3A, 0x6E, 0xA5), white};
    sheet.header = {QColor(0xDE, 0xDE, 0xBC), {}};
    sheet.preview = {white, navy};
    return sheet;
}

GridStyleSheet GridStyleSheet::bandedTableView()
{
    GridStyleSheet sheet = tableView();
    sheet.bandHeader = GridStyle{QColor(0xD4, 0xD0, 0xC8), {}};
    sheet.bandHeaderFont = QFont(QStringLiteral("Tahoma"), 10);
    return sheet;
}

void GridStyleSheet::applyTo(QAbstractItemView *view) const
{
    // Works on a copy of the view's palette, so roles not set here keep their colours.
    view->setFont(font);
    QPalette palette = view->palette();
    // The first row (index 0) counts as even: Qt paints its alternate colour on rows 1, 3, ...
    palette.setColor(QPalette::Base, contentEven.background);
    palette.setColor(QPalette::AlternateBase, contentOdd.background);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // The Active group is used while the window has the focus, the Inactive group otherwise.
        const GridStyle &style = group == QPalette::Active ? selection : inactive;
        palette.setColor(group, QPalette::Highlight, style.background);
        palette.setColor(group, QPalette::HighlightedText, style.text);
    }
    view->setPalette(palette);
    view->setAlternatingRowColors(true);
    // Other views, such as trees, keep their own headers.
    if (auto *table = qobject_cast<QTableView *>(view)) {
        const QString section = QStringLiteral("QHeaderView::section { background-color: %1; }");
        table->horizontalHeader()->setStyleSheet(section.arg(header.background.name()));
        table->verticalHeader()->setStyleSheet(section.arg(indicator.background.name()));
    }
}
