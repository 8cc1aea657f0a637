// Widening a grid's columns to the texts they hold, so that no filled cell
// shows its text cut: a column keeps its width when the texts fit in it.
#pragma once

class FlexGrid;

// Every column from firstCol on, measured over every row (heading rows too).
void widenColumnsToText(FlexGrid& grid, int firstCol = 0);
// One column.
void widenColumnToText(FlexGrid& grid, int col);
