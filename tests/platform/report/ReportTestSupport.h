#pragma once
// Reports of plain rows and readers of produced PDF files (poppler's pdftotext and pdfinfo).

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace reporttest {

// Cattle lots: species, lot number, heads, net weight (exact decimals).
inline std::unique_ptr<report::TableRowSource> lotRows(int count, int lotsPerSpecies = 10)
{
    auto rows = std::make_unique<report::TableRowSource>();
    rows->addColumn("ESPECIE");
    rows->addColumn("LOTE", db::FieldKind::Integer);
    rows->addColumn("QUANTIDADE", db::FieldKind::Integer);
    rows->addColumn("PESO_LIQUIDO", db::FieldKind::Decimal, "#,##0.00");
    for (int i = 0; i < count; ++i) {
        const QString species = i / lotsPerSpecies % 2 == 0 ? "BOI" : "VACA";
        rows->addRow({species, qint64(i + 1), qint64(10 + i % 5), QVariant::fromValue(db::Decimal(123456 + i, 2))});
    }
    return rows;
}

inline int pdfPages(const QString &file)
{
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(runTool("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of the first page, in points.
inline QSizeF pdfPageSize(const QString &file)
{
    const auto m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(runTool("pdfinfo", {file}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace reporttest
