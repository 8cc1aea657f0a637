// Procedures the list and report windows call on their grids: fitting the
// column widths to the texts, colouring alternate body rows, and scrolling a
// grid by one row per notch of the mouse wheel.
#pragma once

#include <QPointer>
#include <functional>

#include "toolkit/ui/flex_grid.h"

class QWidget;

// Sets every column that is not of general fixed alignment (9) to its widest
// text, headings included, plus 90 twips; texts are measured in the font of
// `测量窗口`. Columns of general alignment keep their width, and so does every
// column of a grid without rows.
void 自动列宽(FlexGrid& grid, const QWidget& 测量窗口);
// The same, but a column of general alignment is hidden (width 0), and so is
// every column of a grid without rows.
void 自动列宽2(FlexGrid& grid, const QWidget& 测量窗口);

// Sets the row count to `行数` and colours the body cells (right of the fixed
// columns) of alternate rows near white and light grey, the first body row
// near white. The current cell ends on the last cell coloured. A negative
// row count throws std::invalid_argument.
void 网格隔行着色(FlexGrid& grid, const qint16& 行数);

// Removes the body rows for which `已勾选` holds and numbers the rows left
// 1, 2, … in column 0. When the last body row goes the grid keeps its
// heading row alone.
void 删除勾选行(FlexGrid& grid, const std::function<bool(int row)>& 已勾选);

// The grid that the mouse wheel scrolls while a grid is hooked: the window
// sets it in its grid's click handler after hooking.
extern QPointer<FlexGrid> 滚轮网格;

// Hooks the mouse wheel of the grid (in its click handler): from then on one
// notch moves 滚轮网格 by one row — down when the wheel rolls towards the
// user, two rows when the first row below the visible area is the last row —
// and up by one row until the first body row is shown. A sideways wheel is
// left to the grid.
void 挂接滚轮(FlexGrid* grid);
// Gives the grid its own wheel handling back (in its lost-focus handler).
void 解除滚轮(FlexGrid* grid);

// The two halves of a 32-bit message value (the wheel's amount is the upper
// half of its wParam): the signed upper 16 bits, and the lower 16 bits, which
// must be below 32768 (a larger value throws the overflow error 6).
int 高位字(const qint32& 值);
qint16 低位字(const qint32& 值);
