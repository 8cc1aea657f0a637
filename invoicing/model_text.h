// The model text (规格型号) of a tax-control invoice line, made from
// the line's summary, as every road to the tax-control window hands it over.
#pragma once

#include <QString>

namespace invoicing {

// A text's width in the invoice's byte count: a character of code 127 or
// more counts 2, any other 1.
int 显示宽度(const QString& s);

// The summary for the 40-byte model field: unchanged when it fits;
// without commas its longest beginning that fits; a list (of months) with
// runs of neighbours written "first-last two characters" ("202301-03"; a
// step of 13 continues a run), cut to 40 characters.
QString 规格型号处理(const QString& GGXH);

}  // namespace invoicing
