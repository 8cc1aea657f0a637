// Adding sheets to a workbook that may already exist, or replacing sheets of
// the same name in it.
//
// libxlsxwriter only writes new files, so the existing workbook is read with
// SheetReader and written anew: its other sheets keep their values, merges,
// column widths, row heights and the cell formats the reader exposes (number
// format, font name/size/bold, solid fill, thin border on all sides,
// horizontal and vertical alignment). Everything else of those sheets is lost:
// formulas become their last computed values; italics, underlines, font
// colours, border styles other than thin and partial borders, wrap, rotation,
// indents, conditional formats, data validation, comments, hyperlinks,
// pictures, charts, pivot tables, named ranges, defined print areas, page
// setup, frozen panes, protection and workbook properties. A legacy .xls or an
// .ods file gives back values (and, for .ods, what orcus reads of it) and is
// written in the .xlsx format under the same name.
#pragma once

#include "toolkit/office/workbook_writer.h"

namespace office {

// Writes `path` holding the sheets already in it followed by the sheets of
// `added`. A sheet of `added` whose name equals (case-sensitively) that of an
// existing sheet replaces it in its place; the others are appended after the
// last sheet. When no file exists, the workbook holds only `added`'s sheets.
// A file that exists but cannot be read as a workbook is left alone and the
// call fails. On failure the file is unchanged and `error` says why.
bool addOrReplaceSheets(const QString& path, const WorkbookWriter& added, QString* error = nullptr);

// Puts a sheet read from a workbook into `writer` (values and the formats
// the reader gives) as a new sheet; -1 with `error` when the name is refused.
struct ReadSheet;
int copyReadSheet(const ReadSheet& sheet, WorkbookWriter& writer, QString* error = nullptr);

}  // namespace office
