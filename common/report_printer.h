// The report printer: prints a report grid as a ruled report. Every page
// carries the title and the subtitle, the heading row (row 0) between two
// rules, the data rows (with a rule between every two rows, or only one above
// the last row), column separators, and the footer line "打印日期yyyy-mm-dd",
// "审核", "制单" and "第n页 ". Column widths follow the grid's, scaled by the
// ratio of the printer's width of "测试123" to the caller's screen width of it;
// texts are placed by the column's fixed-cell alignment (left, centre, right;
// any other alignment prints the column blank).
//
// The layout draws on any Canvas (tests use a RecordingCanvas); 报表打印 with a
// PrintTarget picks the device.
#pragma once

#include <QString>

#include "common/print_output.h"

class Canvas;
class FlexGrid;

struct 报表打印参数 {
  QString ReportTitle;
  QString SubTitle;
  QString BodyFontName;
  float BodyFontSize = 9;
  float SampleWidth = 0;  // twips of "测试123" in the body font on the calling window
  bool LineAboveLast = false;  // without RowLines: a rule above the last row
  float CellGap = 0;           // twips between a right-aligned text and its separator
  bool RowLines = true;        // a rule between every two data rows
};

// The number of data rows that go on a page of the canvas.
int 报表每页行数(Canvas& printer, const 报表打印参数& p);

// Draws the whole job on the canvas and ends it. Nothing checks the width: a
// table wider than the page runs off its right edge.
// RowsPerPage receives the data rows per page. Returns the number of pages
// (0 for a grid without data rows, which prints nothing). A SampleWidth that
// is not above 0 throws std::invalid_argument.
int 报表打印排版(Canvas& printer, FlexGrid& ReportGrid, const 报表打印参数& p, int& RowsPerPage);

// Prints the job on the canvas. True when a page was printed.
bool 报表打印(Canvas& printer, FlexGrid& ReportGrid, const 报表打印参数& p, int& RowsPerPage);

// The procedure the windows call: prints on the target (the printer as it
// is set up, without a dialog; a PDF file; or the preview). RowsPerPage
// receives the data rows per page of the target's page. True when the job
// was handed to the device; false when nothing was printed (no data rows, or
// the user stopped). A failure of the printer, the file or the grid passes
// to the caller as an exception.
bool 报表打印(FlexGrid& ReportGrid, const QString& ReportTitle, const QString& SubTitle, const QString& BodyFontName,
              float BodyFontSize, float SampleWidth, int& RowsPerPage, bool LineAboveLast, float CellGap,
              bool RowLines, const PrintTarget& target = PrintTarget::ask());
