#pragma once
// Display formats of report texts, written as the report designs write them: number masks such as
// "#,##0.00", "\"USD \",#0.00##" or "#0.00;;  -    " (positive;negative;zero sections) and date
// masks such as "dd/mm/yyyy hh:nn". Numbers come out in the Brazilian style (1.234,56), as the
// original workstations' locale printed them.

#include "platform/db/Field.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace report {

// A number in plain text ("-1234.5678"), formatted by a number mask. An empty mask gives the
// shortest text with a decimal comma.
QString formatNumber(const QString &mask, const QString &plainNumber);
QString formatNumber(const QString &mask, double value);

// Date and time mask: d dd m mm yy yyyy h hh n nn s ss zzz, "..." literals;
// "m"/"mm" right after an hour stands for minutes.
QString formatDateTime(const QString &mask, const QDateTime &value);

// Any value of the data layer as a report shows it: Null gives "", numbers and dates by the mask
// or by their default look (dates "dd/mm/yyyy", with " hh:nn:ss" when a time is set).
QString displayText(const QVariant &value, const QString &mask = {});

// The value as a plain number text ("1234.5"), or an empty text when it is not a number.
QString plainNumberText(const QVariant &value);

bool isNumericKind(db::FieldKind kind);

} // namespace report
