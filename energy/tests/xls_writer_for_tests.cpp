// The .xls (BIFF8) workbook writer of the office toolkit's tests, built into
// this test program too, so reading-sheet imports are tried on old-style
// workbooks without a binary fixture.
#include "toolkit/office/tests/biff8_writer.cpp"
