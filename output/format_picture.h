// Format pictures of printed values, as the print formats write them:
// number pictures ("#0.00", "#,##0.00", "0%", "0.0000") and date and time
// pictures ("yyyy-mm-dd", "yyyy年mm月dd日", "hh:nn:ss"), plus the named
// formats "Fixed", "Standard", "Percent", "General Number", "Short Date",
// "Long Date", "Short Time", "Long Time" and "General Date".
#pragma once

#include <QDateTime>
#include <QString>

#include "toolkit/money/money.h"

namespace picture {

// A number: rounded half away from zero to the picture's decimals.
QString formatNumber(const Money& value, const QString& picture);
QString formatDateTime(const QDateTime& value, const QString& picture);
// A text value: a number picture formats text that reads as a number, a date
// picture text that reads as a date; any other text comes back unchanged.
QString formatText(const QString& value, const QString& picture);

// The plain text of a number as the engine prints it without a picture.
QString plainNumber(const Money& value);
// The general date-and-time form.
QString generalDateTime(const QDateTime& value);

}  // namespace picture
