#pragma once
// Display masks of grids, listings and footers: number masks such as "#,##0.00", "0.000" and
// "#,##0", date masks such as "dd/mm/yyyy" and "dd/mm/yyyy hh:nn". Numbers come out in the ERP's
// notation (1.234,56) whatever the locale the process runs under, as the reports print them.

#include "platform/db/Field.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace widgets {

// The ERP's notation of numbers: decimal comma, thousands dot.
const QLocale &erpLocale();

// Text of a value as a grid shows it: the mask when one is given, else the field's own text
// (numbers in the ERP's notation without thousands dots, dates "dd/mm/yyyy"). Null gives "".
QString formatValue(const QVariant &value, const QString &mask, const QLocale &locale = erpLocale());
QString formatNumber(double value, const QString &mask, const QLocale &locale = erpLocale());
QString formatDecimal(const db::Decimal &value, const QString &mask, const QLocale &locale = erpLocale());

// Reads a number as a user types or pastes it into the ERP's notation ("1.234,56", "1234,56",
// "-3") into plain text with a point ("1234.56"); false when it is none. A lone point is taken as
// the decimal separator ("1234.56", "0.5", as the numeric keypad types it) unless it stands
// where a thousands dot does ("1.234"). An empty text gives an empty plain text.
bool parseTypedNumber(const QString &text, QString *plain);
// Writes a number typed that way to a numeric field (an empty text clears it); throws the
// data layer's error when the text is no number.
void writeTypedNumber(db::Field *field, const QString &text);

} // namespace widgets
