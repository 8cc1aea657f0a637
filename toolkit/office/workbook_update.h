// Adding sheets to a workbook that may already exist, or replacing sheets of
// the same name in it.
//
// An existing .xlsx workbook is edited as a package, part by part: the added
// sheets are rendered by WorkbookWriter into a temporary workbook and their
// worksheet parts (with their pictures) are moved into the existing one, and
// the cell formats and texts they use are merged into its styles and shared
// strings. What holds for the rest of the workbook:
//   - every part of the other sheets (cells, formulas, formats, merges,
//     pictures, charts, comments, data validation, conditional formats, page
//     setup, panes, protection…) and every other workbook-level part (theme,
//     pivot caches, properties, macros…) is kept byte for byte;
//   - the workbook part, its relationships, the content types, the styles
//     and the shared strings are edited, not rewritten: what is in them
//     stays and keeps its index, the new entries are added after it;
//   - named ranges and print areas stay, except those local to a replaced
//     sheet, which go with it; the calculation chain is dropped and the
//     workbook is marked for a full recalculation when opened, since
//     formulas elsewhere may read the replaced sheet;
//   - a replaced sheet's own parts (its drawing, comments, …) are removed
//     with it, and so are pictures and charts no other part uses.
// Only the .xlsx (Office Open XML) format is edited; a legacy .xls, an .ods or
// any other file is refused and left as it is.
#pragma once

#include "toolkit/office/workbook_writer.h"

namespace office {

// Writes `path` holding the sheets already in it followed by the sheets of
// `added`. A sheet of `added` whose name equals (case-sensitively) that of an
// existing sheet replaces it in its place; the others are appended after the
// last sheet. A name that differs from an existing sheet's only in case is
// refused, as Excel refuses it. When no file exists, the workbook holds only
// `added`'s sheets. A file that exists but is not an .xlsx workbook is left
// alone and the call fails. The result is written under a temporary name in
// the same folder and renamed over `path` only once complete: on failure the
// file is unchanged and `error` says why.
bool addOrReplaceSheets(const QString& path, const WorkbookWriter& added, QString* error = nullptr);

}  // namespace office
