// The grid printer: prints a grid as a ruled table, page by page. Every page
// carries the title block, the grid's heading row (row 0), the body rows
// ruled cell by cell (a run of equal texts in a column marked with
// setMergeCol prints as one cell), and under the table either the print date
// or the lines of the footer file, optionally the sign-off line, and the
// page text "第n页 共p页" at the foot of the page. A table wider than the
// page is printed only after the user said so.
//
// The layout draws on any Canvas (tests use a RecordingCanvas); 网格打印 with
// a PrintTarget picks the device.
#pragma once

#include <QString>

#include "common/print_output.h"

class Canvas;
class FlexGrid;

struct 网格打印参数 {
  int PageScaleMode = 1;  // 1 twips, 6 millimetres: the unit of the job
  QString GridTitle;
  QString GridSubtitle;       // empty: no subtitle line
  bool SignOffLine = false;   // "审核 … 制单" under the table
  int OmitCols = 0;           // columns at the right end that are not printed
  QString FooterFile;         // <name>.INI of the data folder; empty: the print date
};

// The question before a table wider than the page.
QString 网格打印宽度提示();

// True when the printed columns are wider than the printable width of the
// canvas's page.
bool 网格宽度超出页面(Canvas& printer, const FlexGrid& PrintGrid, const 网格打印参数& p);

// Asks the width question when the table is wider than the page; true when
// printing goes on (no question, or the answer No), false on Yes.
bool 网格打印宽度确认(Canvas& printer, const FlexGrid& PrintGrid, const 网格打印参数& p);

// Draws the whole job on the canvas and ends it, without the width question.
// Returns the number of pages.
int 网格打印排版(Canvas& printer, FlexGrid& PrintGrid, const 网格打印参数& p);

// The width question, then the job on the canvas. True when it was printed.
bool 网格打印(Canvas& printer, FlexGrid& PrintGrid, const 网格打印参数& p);

// The procedure the windows call: prints the grid on the target (the printer
// as it is set up, without a dialog; a PDF file; or the preview). True when the job was
// handed to the device; false when the user stopped it or it failed (the
// failure is shown in a message box).
bool 网格打印(FlexGrid& PrintGrid, int PageScaleMode, const QString& GridTitle, const QString& GridSubtitle,
              bool SignOffLine, int OmitCols, const QString& FooterFile,
              const PrintTarget& target = PrintTarget::ask());
