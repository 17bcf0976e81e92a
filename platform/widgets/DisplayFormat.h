#pragma once
// Display masks of grids, listings and footers: number masks such as "#,##0.00", "0.000" and
// "#,##0" (the workstation's separators), date masks such as "dd/mm/yyyy" and "dd/mm/yyyy hh:nn".

#include "platform/db/Field.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace widgets {

// Text of a value as a grid shows it: the mask when one is given, else the field's own text
// (numbers in the workstation's notation, dates "dd/mm/yyyy"). Null gives "".
QString formatValue(const QVariant &value, const QString &mask, const QLocale &locale = QLocale());
QString formatNumber(double value, const QString &mask, const QLocale &locale = QLocale());
QString formatDecimal(const db::Decimal &value, const QString &mask, const QLocale &locale = QLocale());

} // namespace widgets
