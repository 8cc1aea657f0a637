// Amounts in Chinese capital figures ("壹佰圆零伍分") for receipts, vouchers,
// notices, contract texts and printed forms.
#pragma once

#include <QString>
#include <QVariant>

// The amount read from the start of the text (blanks skipped, "." as the
// decimal point, optional sign and exponent; the first character that cannot
// continue the number ends it, so "1,234.00" reads as 1; no number reads as
// 0) in capital figures down to 毫. The sign is dropped; more than four
// decimals are rounded half away from zero; "整" follows a whole 圆. Zero, and
// amounts of 10^15 and above (beyond the unit table), give the empty text.
QString 金额大写(const QString& 金额);

// The same for a value of any kind: it is taken as its text, so it gives the
// same result as 金额大写 for every input.
QString 金额大写Var(const QVariant& 金额);
