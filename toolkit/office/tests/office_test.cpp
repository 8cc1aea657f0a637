/*
 * Tests the office toolkit by writing real files into temporary folders and reading them back.
 * Sheets go from WorkbookWriter, or from addOrReplaceSheets on an existing book, to disk and
 * return through SheetReader, while PackageView and packageProblems look at the raw zip parts for
 * damage a reader would not notice. buildExportSheet and writeUserWorkbook are the two shared
 * fixtures, and many expected rows, counts and names below are derived from them, so a change
 * there has to be followed through the tests. The remaining tests cover file copies, legacy and
 * CSV input, and Word templates.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <xlsxwriter.h>
#include <zip.h>

#include "biff8_writer.h"
#include "tests/support/zip_entries.h"
#include "toolkit/office/docx_template.h"
#include "toolkit/office/output_file.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_update.h"
#include "toolkit/office/workbook_writer.h"

using namespace office;

namespace {

// Starts from an empty archive, even if the path already holds a file, and adds the entries in the
// order given. Tests use it to make packages that a real office program would not write, such as
// one without content types.
bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries) {
  int err = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  for (const auto& [name, data] : entries) {
    // The last argument 0 leaves ownership with the caller: libzip keeps only the pointer and
    // reads the bytes during zip_close. The loop therefore binds by reference, since a copy made
    // per iteration would be gone by then.
    zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    if (zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) return false;
  }
  // The archive is written to disk only here, so an unwritable path can pass the steps above and
  // still fail at this one.
  return zip_close(za) == 0;
}

// The picture is one flat colour, so its size is what tells two of them apart: 4 by 4 and 5 by 2
// give different bytes, and the same size asked for twice gives the same bytes. Tests rely on both
// when they look for a picture in a package.
QByteArray pngBytes(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

QStringList filesIn(const QString& dir) {
  // Hidden files are listed too, so a temporary with a leading dot left behind by a save would
  // show up in the comparison.
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A sheet laid out like a grid export: three merged title rows, two heading
// rows with merged headings, then the data rows with borders.
int buildExportSheet(WorkbookWriter& w, const QString& name, int dataRows) {
  // Rows and columns count from 0. Rows 0 to 2 are titles, 3 and 4 headings, and data starts at
  // row 5, so the last row is 4 + dataRows: 20 data rows end at row 24. The sheet's index is
  // returned for callers that add more to it.
  QString error;
  const int s = w.addSheet(name, &error);
  EXPECT_GE(s, 0) << error.toStdString();
  const int n = 4;
  w.setText(s, 0, 0, QStringLiteral("应收款明细表"));
  w.setText(s, 1, 0, QStringLiteral("2024年01月"));
  w.setText(s, 2, 0, QStringLiteral("打印日期：2024年02月01日"));
  // Ranges are first row, first column, last row, last column, both ends included. The text sits
  // in the first cell of each merge.
  for (int r = 0; r < 3; ++r) w.merge(s, {r, 0, r, n - 1});
  w.setStyle(s, {0, 0, 0, n - 1}, CellStyle().withAlign(HAlign::Center).withVAlign(VAlign::Center).withFontSize(14));
  w.setStyle(s, {1, 0, 1, n - 1}, CellStyle().withAlign(HAlign::Center).withFontSize(10));
  w.setStyle(s, {2, 0, 2, n - 1}, CellStyle().withAlign(HAlign::Right).withFontSize(10));
  // Headings: "客户" over two columns, "金额" over two rows.
  w.setText(s, 3, 0, QStringLiteral("客户"));
  w.setText(s, 3, 2, QStringLiteral("金额"));
  w.setText(s, 3, 3, QStringLiteral("单价"));
  w.setText(s, 4, 0, QStringLiteral("编号"));
  w.setText(s, 4, 1, QStringLiteral("名称"));
  w.setText(s, 4, 3, QStringLiteral("元/平方米"));
  w.merge(s, {3, 0, 3, 1});
  w.merge(s, {3, 2, 4, 2});
  for (int i = 0; i < dataRows; ++i) {
    const int r = 5 + i;
    // Pads to five digits, so i = 0 gives "00001". The text format "@" goes with it because the
    // tests require such a code to come back as text with its zeros and without a number.
    w.setText(s, r, 0, QStringLiteral("%1").arg(i + 1, 5, 10, QChar('0')), CellStyle::format("@"));
    w.setText(s, r, 1, QStringLiteral("客户%1").arg(i));
    // Raw money counts ten-thousandths: i = 2 gives 24691, which is 2.4691. The odd step of 12345
    // fills all four decimals, so a value cut to two decimals is noticed. No format is passed
    // here; the tests expect "#0.00" to be read back.
    w.setMoney(s, r, 2, Money::fromRaw(qint64(i) * 12345 + 1));
    w.setNumber(s, r, 3, 1.5 + i, CellStyle::format("0.0000"));
  }
  // Applied after the cells have their own formats and covering headings and data alike. It has to
  // add to those formats rather than replace them: the tests find the border, the 10.5 point size
  // and the number format together on one cell.
  w.setStyle(s, {3, 0, 4 + dataRows, n - 1}, CellStyle().withBorder().withFontSize(10.5));
  const double widths[] = {10, 25.5, 14, 140};
  for (int c = 0; c < n; ++c) w.setColumnWidth(s, c, widths[c]);
  w.setRowHeight(s, 0, 24);
  return s;
}

}  // namespace

// Saves the grid sheet and checks every kind of thing it holds after a read: texts, numbers,
// formats, merges and sizes. The 2000 data rows end at row 5 + 1999 = 2004, which is where the
// expected used range stops.
TEST(WorkbookWriter, ExportedSheetReadsBackWithMergesWidthsAndFormats) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("应收款.xlsx"));
  WorkbookWriter w;
  buildExportSheet(w, QStringLiteral("明细"), 2000);
  QString error;
  ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
  EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("应收款.xlsx")});  // no temporary left

  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  ASSERT_EQ(reader.sheetNames(), QStringList{QStringLiteral("明细")});
  const ReadSheet& s = reader.sheet(0);
  ASSERT_TRUE(s.usedRange().has_value());
  EXPECT_EQ(*s.usedRange(), (CellRange{0, 0, 2004, 3}));

  EXPECT_EQ(s.text(0, 0), QStringLiteral("应收款明细表"));
  EXPECT_EQ(s.text(2, 0), QStringLiteral("打印日期：2024年02月01日"));
  EXPECT_EQ(s.text(3, 0), QStringLiteral("客户"));
  EXPECT_EQ(s.text(4, 3), QStringLiteral("元/平方米"));
  // Samples the first two rows, one in the middle and the last, enough to catch a shift by one or
  // a cut at the end without comparing every row.
  for (int i : {0, 1, 999, 1999}) {
    const int r = 5 + i;
    EXPECT_EQ(s.text(r, 0), QStringLiteral("%1").arg(i + 1, 5, 10, QChar('0'))) << r;
    EXPECT_FALSE(s.number(r, 0).has_value()) << "text stays text: " << r;
    EXPECT_EQ(s.text(r, 1), QStringLiteral("客户%1").arg(i)) << r;
    ASSERT_TRUE(s.number(r, 2).has_value()) << r;
    // The number arrives as a double, so it is turned back into Money before comparing. For i =
    // 999 both sides must be raw 12332656, that is 1233.2656, although the cell shows two
    // decimals.
    EXPECT_EQ(Money::fromDouble(*s.number(r, 2)), Money::fromRaw(qint64(i) * 12345 + 1)) << r;
    EXPECT_EQ(s.text(r, 3), QString::number(1.5 + i, 'f', 4)) << r;
  }
  // The text follows the cell's format and is rounded, while the number read from the same cell
  // keeps all four decimals.
  EXPECT_EQ(s.text(5 + 2, 2), QStringLiteral("2.47"));  // 2.4691 shown by "#0.00"

  std::vector<CellRange> expectMerges = {{0, 0, 0, 3}, {1, 0, 1, 3}, {2, 0, 2, 3}, {3, 0, 3, 1}, {3, 2, 4, 2}};
  std::vector<CellRange> merges = s.merges;
  // The order in which the reader lists merges is not part of what is tested, so they are sorted
  // by their top left cell. Two merges cannot share that cell, which makes the order unambiguous;
  // the expected list is already written in it.
  auto byPos = [](const CellRange& a, const CellRange& b) {
    return std::tie(a.firstRow, a.firstCol) < std::tie(b.firstRow, b.firstCol);
  };
  std::sort(merges.begin(), merges.end(), byPos);
  EXPECT_EQ(merges, expectMerges);
  // Asked for the lower cell of the two-row heading, mergeAt has to give the whole range and not
  // only answer for the top left cell.
  EXPECT_EQ(s.mergeAt(4, 2), (CellRange{3, 2, 4, 2}));

  ASSERT_EQ(s.columnWidths.size(), 4u);
  // Widths come back as Excel shows them, to its pixel grid (1/7 character).
  EXPECT_EQ(s.columnWidths.at(0), 10);
  // 25.5 characters are 178.5 sevenths, which is no whole number of pixels, so this width may come
  // back up to one pixel off. The whole-number widths around it must be exact.
  EXPECT_NEAR(s.columnWidths.at(1), 25.5, 1.0 / 7);
  EXPECT_EQ(s.columnWidths.at(2), 14);
  EXPECT_EQ(s.columnWidths.at(3), 140);
  EXPECT_NEAR(s.rowHeights.at(0), 24, 0.01);

  // A cell is handed out as a pointer that can be null, so it is asserted before its style is
  // read.
  const ReadCell* title = s.cell(0, 0);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->style.hAlign, HAlign::Center);
  EXPECT_EQ(title->style.vAlign, VAlign::Center);
  EXPECT_EQ(title->style.fontSize, 14.0);
  EXPECT_EQ(s.cell(2, 0)->style.hAlign, HAlign::Right);
  // Row 1000 lies deep in the data, which shows that the range style and the column's own number
  // format reach cells far from the first rows.
  const ReadCell* data = s.cell(1000, 2);
  EXPECT_EQ(data->style.border, true);
  EXPECT_EQ(data->style.fontSize, 10.5);
  EXPECT_EQ(data->style.numberFormat, QStringLiteral("#0.00"));
  EXPECT_EQ(s.cell(1000, 3)->style.numberFormat, QStringLiteral("0.0000"));
  EXPECT_EQ(s.cell(1000, 0)->style.numberFormat, QStringLiteral("@"));
  // A blank cell inside a merge keeps the border of the merged heading.
  ASSERT_NE(s.cell(3, 1), nullptr);
  EXPECT_EQ(s.cell(3, 1)->style.border, true);
}

TEST(WorkbookWriter, MoneyIsWrittenAsTheExactDecimal) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("money.xlsx"));
  // Raw ten-thousandths, from the smallest steps on either side of zero to large amounts: 1 is
  // 0.0001, -999998 is -99.9998 and 12345678901234 is 1234567890.1234.
  const qint64 raws[] = {-999998, -999993, 1, 10, 9999, 12345678901234LL, 3, 7, -1, 999999999999LL};
  WorkbookWriter w;
  const int s = w.addSheet(QStringLiteral("金额"));
  // The four-decimal format replaces the default of two, so that the text read back can be
  // compared with toString4 in full.
  for (int i = 0; i < int(std::size(raws)); ++i) w.setMoney(s, i, 0, Money::fromRaw(raws[i]), CellStyle::format("0.0000"));
  QString error;
  ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  for (int i = 0; i < int(std::size(raws)); ++i) {
    const Money m = Money::fromRaw(raws[i]);
    ASSERT_TRUE(reader.sheet(0).number(i, 0).has_value());
    EXPECT_EQ(*reader.sheet(0).number(i, 0), m.toDouble()) << raws[i];
    EXPECT_EQ(reader.sheet(0).text(i, 0), m.toString4()) << raws[i];
  }
}

// Covers both ways to hand over a picture, a path and bytes in memory, and checks only which parts
// the package then holds.
TEST(WorkbookWriter, WritesPicturesFromFileAndBytes) {
  QTemporaryDir dir;
  // The inner block ends the QFile, which flushes and closes it, before the writer is given the
  // path.
  const QString png = dir.filePath(QStringLiteral("logo.png"));
  {
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pngBytes(20, 10));
  }
  // A second image type, passed without any file name, so the extension of its part can come only
  // from the bytes.
  QImage jpeg(8, 8, QImage::Format_RGB32);
  jpeg.fill(Qt::blue);
  QByteArray jpegBytes;
  QBuffer buf(&jpegBytes);
  buf.open(QIODevice::WriteOnly);
  jpeg.save(&buf, "JPEG");

  WorkbookWriter w;
  const int s = w.addSheet(QStringLiteral("图片"));
  w.addPicture(s, {.row = 1, .col = 1, .path = png});
  w.addPicture(s, {.row = 5, .col = 2, .bytes = jpegBytes, .xScale = 2, .yScale = 2});
  const QString path = dir.filePath(QStringLiteral("pictures.xlsx"));
  QString error;
  ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
  // The media parts are numbered across the sheet in the order the pictures were added, each with
  // the extension of its own type. Both pictures hang on one drawing part, since they are on the
  // same sheet.
  const QStringList names = zipNames(path);
  EXPECT_TRUE(names.contains(QStringLiteral("xl/media/image1.png"))) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("xl/media/image2.jpeg"))) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("xl/drawings/drawing1.xml")));
}

// First tries targets that cannot be created, then failures in the content while an older file is
// in place. In each case save must return false with an error text, and the folder must look as it
// did before.
TEST(WorkbookWriter, FailedWriteLeavesNoFileAndKeepsTheOldOne) {
  QTemporaryDir dir;
  QString error;

  // An unwritable folder (not even root may create files in /proc).
  {
    WorkbookWriter w;
    buildExportSheet(w, QStringLiteral("明细"), 3);
    EXPECT_FALSE(w.save(QStringLiteral("/proc/qinglang_export.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/qinglang_export.xlsx")));
    // Cleared so that the next check sees the message of the second save and not the one left from
    // the first. The same writer is used for both, so a failed save must not stop a later one from
    // reporting its own failure.
    error.clear();
    EXPECT_FALSE(w.save(dir.filePath(QStringLiteral("missing/out.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
  }

  // A failure half way (a picture that is no image) after cells were written:
  // the file that was there stays as it was and no temporary remains.
  const QString path = dir.filePath(QStringLiteral("old.xlsx"));
  {
    // The block closes the file, so its content is on disk before any save is tried against this
    // path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old content");
  }
  // Pairs a label for failure messages with a function that adds one fault to a sheet that would
  // otherwise save.
  struct Case { const char* what; std::function<void(WorkbookWriter&, int)> spoil; };
  // The merge of rows 3 to 4 in column 1 collides with the heading merge of row 3, columns 0 to 1,
  // at cell (3, 1). Row 1048576 is the first one outside, as an xlsx sheet has rows 0 to 1048575.
  const Case cases[] = {
      {"bad picture", [](WorkbookWriter& w, int s) { w.addPicture(s, {.row = 0, .col = 0, .bytes = QByteArray("not an image")}); }},
      {"missing picture file", [](WorkbookWriter& w, int s) { w.addPicture(s, {.row = 0, .col = 0, .path = "/nonexistent.png"}); }},
      {"overlapping merges", [](WorkbookWriter& w, int s) { w.merge(s, {3, 1, 4, 1}); }},
      {"cell outside the sheet", [](WorkbookWriter& w, int s) { w.setText(s, 1048576, 0, "x"); }},
  };
  // Every case gets a fresh writer, so one fault cannot hide behind another. The 50 good rows come
  // before the spoiling call, and the fault is expected to be reported at the latest by save.
  for (const Case& c : cases) {
    WorkbookWriter w;
    const int s = buildExportSheet(w, QStringLiteral("明细"), 50);
    c.spoil(w, s);
    error.clear();
    EXPECT_FALSE(w.save(path, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old content")) << c.what;
    // Exactly one name may be listed: an extra entry would be a forgotten temporary, a missing one
    // would mean the old file was removed before the new one was ready.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("old.xlsx")}) << c.what;
  }
}

TEST(WorkbookWriter, RefusesSheetNamesExcelRefuses) {
  WorkbookWriter w;
  QString error;
  ASSERT_GE(w.addSheet(QStringLiteral("Sheet1"), &error), 0);
  // In turn: no name, only blanks, a slash, brackets, a leading apostrophe, one character over the
  // limit of 31, and a name that differs from "Sheet1" only in case.
  for (const QString& bad : {QString(), QStringLiteral("  "), QStringLiteral("a/b"), QStringLiteral("a[1]"),
                             QStringLiteral("'x"), QString(32, QChar('x')), QStringLiteral("sheet1")}) {
    error.clear();
    EXPECT_EQ(w.addSheet(bad, &error), -1) << bad.toStdString();
    EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
  }
  // The limit counts characters and not bytes: 31 of these take 93 bytes in UTF-8 and are still
  // accepted.
  EXPECT_GE(w.addSheet(QString(31, QChar(u'表'))), 0);
  // Only "Sheet1" and the long name count, so the refused names left no half-made sheet behind.
  EXPECT_EQ(w.sheetCount(), 2);
}

// Adds a third sheet to a book of two and checks that the old ones still read the same, including
// texts with leading zeros, four-decimal money, merges, widths and styles.
TEST(WorkbookUpdate, AddingASheetKeepsTheOtherSheets) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xlsx"));
  QString error;
  {
    // The first writer lives only in this block; from here on the book exists just as a file, and
    // the update has to take everything about the old sheets from there.
    WorkbookWriter w;
    buildExportSheet(w, QStringLiteral("一月"), 20);
    const int s = w.addSheet(QStringLiteral("备注"));
    w.setText(s, 0, 0, QStringLiteral("说明"));
    w.setNumber(s, 1, 0, 0.1);
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
  }
  // Holds nothing but the new sheet. addOrReplaceSheets matches sheets by name, so one that the
  // book lacks is put after the existing ones.
  WorkbookWriter added;
  const int s = added.addSheet(QStringLiteral("二月"));
  added.setText(s, 0, 0, QStringLiteral("新表"));
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();

  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("一月"), QStringLiteral("备注"), QStringLiteral("二月")}));
  const ReadSheet& jan = *reader.sheet(QStringLiteral("一月"));
  EXPECT_EQ(jan.text(0, 0), QStringLiteral("应收款明细表"));
  EXPECT_EQ(jan.text(5, 0), QStringLiteral("00001"));
  EXPECT_FALSE(jan.number(5, 0).has_value());
  // Row 24 is the last of the 20 data rows, i = 19: raw 19 * 12345 + 1 = 234556, or 23.4556. The
  // number must keep the four decimals, while the shown text has two.
  EXPECT_EQ(Money::fromDouble(*jan.number(24, 2)), Money::fromRaw(19 * 12345 + 1));
  EXPECT_EQ(jan.text(24, 2), Money::fromRaw(19 * 12345 + 1).toString2());
  EXPECT_EQ(jan.merges.size(), 5u);
  EXPECT_EQ(jan.mergeAt(3, 1), (CellRange{3, 0, 3, 1}));
  // Read and written again, widths do not drift.
  EXPECT_EQ(jan.columnWidths.at(0), 10);
  EXPECT_NEAR(jan.columnWidths.at(1), 25.5, 1.0 / 7);
  EXPECT_EQ(jan.columnWidths.at(3), 140);
  EXPECT_EQ(jan.cell(10, 2)->style.border, true);
  EXPECT_EQ(jan.cell(0, 0)->style.fontSize, 14.0);
  EXPECT_EQ(reader.sheet(QStringLiteral("备注"))->number(1, 0), 0.1);
  EXPECT_EQ(reader.sheet(QStringLiteral("二月"))->text(0, 0), QStringLiteral("新表"));
}

// Replaces the middle one of three sheets, so that a sheet moved to the end, or a neighbour hit by
// mistake, would be seen in the order of names or in the neighbour's text.
TEST(WorkbookUpdate, ReplacesTheSheetOfTheSameNameInItsPlace) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xlsx"));
  QString error;
  {
    WorkbookWriter w;
    for (const char* name : {"A", "Report", "C"}) {
      const int s = w.addSheet(QString::fromUtf8(name));
      w.setText(s, 0, 0, QStringLiteral("old %1").arg(name));
      // A cell far from the origin: if rows of the old "Report" survived the replacement, its used
      // range would reach row 40, column 9 instead of ending at the first cell.
      w.setText(s, 40, 9, QStringLiteral("far"));
    }
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
  }
  WorkbookWriter added;
  const int s = added.addSheet(QStringLiteral("Report"));
  added.setText(s, 0, 0, QStringLiteral("new"));
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();

  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheetNames(), (QStringList{"A", "Report", "C"}));
  const ReadSheet& report = *reader.sheet(QStringLiteral("Report"));
  EXPECT_EQ(report.text(0, 0), QStringLiteral("new"));
  EXPECT_EQ(report.usedRange(), (CellRange{0, 0, 0, 0}));  // nothing of the old sheet is left
  EXPECT_EQ(reader.sheet(QStringLiteral("C"))->text(0, 0), QStringLiteral("old C"));
  EXPECT_EQ(reader.sheet(QStringLiteral("C"))->text(40, 9), QStringLiteral("far"));

  // A name differing only in case is another sheet to Excel's eyes but one it
  // refuses beside the first: the call fails and the file stays.
  const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
  WorkbookWriter clash;
  clash.addSheet(QStringLiteral("report"));
  error.clear();
  EXPECT_FALSE(addOrReplaceSheets(path, clash, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
}

namespace {

// Reads a whole package into memory, keyed and sorted by entry name. Folder entries, whose names
// end in a slash, are left out because they hold no data to compare.
std::map<QString, QByteArray> zipEntries(const QString& path) {
  std::map<QString, QByteArray> out;
  for (const QString& name : zipNames(path))
    if (!name.endsWith('/')) out[name] = zipEntry(path, name);
  return out;
}

// Adds entries to a zip, or replaces those of the same name.
bool putZipEntries(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries) {
  int err = 0;
  // Flags of 0 open an archive that must already exist and keep what is in it; entries not named
  // by the caller stay.
  zip_t* za = zip_open(QFile::encodeName(path).constData(), 0, &err);
  if (!za) return false;
  for (const auto& [name, data] : entries) {
    zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    // Without the overwrite flag libzip refuses a name that is already there. As in writeZip, the
    // data is only borrowed until zip_close.
    if (zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) return false;
  }
  return zip_close(za) == 0;
}

// Drops a namespace prefix: "x:sheet" gives "sheet", and a name without a colon is returned whole.
// This lets the same checks serve workbooks with and without prefixes. The pointer leads into the
// node's own name and is good only as long as its document.
const char* localOf(const pugi::xml_node& n) {
  const char* colon = std::strchr(n.name(), ':');
  return colon ? colon + 1 : n.name();
}

// Looks at direct child elements only, in document order, and skips text and comments. A null node
// has no children and gives an empty list, so calls can be chained over an element that is absent.
std::vector<pugi::xml_node> kids(const pugi::xml_node& n, const char* local) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(localOf(c), local) == 0) out.push_back(c);
  return out;
}

// Gives the first match or a null node, which kid, kids and attr accept in turn.
pugi::xml_node kid(const pugi::xml_node& n, const char* local) {
  const auto all = kids(n, local);
  return all.empty() ? pugi::xml_node() : all.front();
}

// The value of the attribute of that local name ("r:id" is found as "id").
QString attr(const pugi::xml_node& n, const char* local) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    const char* colon = std::strchr(a.name(), ':');
    // Namespace declarations keep their full name, or "xmlns:r" would be taken for an attribute
    // called "r". The names must match completely, so asking a sheet element for "id" finds "r:id"
    // and passes over "sheetId".
    if (std::strcmp(colon && std::strncmp(a.name(), "xmlns", 5) != 0 ? colon + 1 : a.name(), local) == 0)
      return QString::fromUtf8(a.value());
  }
  // A missing attribute is a null string, and toInt turns that into 0. The style checks below
  // depend on it, since a cell without a style attribute uses format 0.
  return {};
}

// Works out a relationship target as seen from the part that owns it. For owner
// "xl/worksheets/sheet1.xml" and target "../drawings/drawing1.xml", the folders are xl and
// worksheets, ".." drops the latter, and the result is "xl/drawings/drawing1.xml". A leading slash
// starts at the root, and so does an empty owner. A target must not climb above the root.
QString resolvePart(const QString& owner, const QString& target) {
  QStringList segs;
  if (!target.startsWith('/')) segs = owner.left(owner.lastIndexOf('/') + 1).split('/', Qt::SkipEmptyParts);
  for (const QString& s : target.split('/', Qt::SkipEmptyParts)) {
    if (s == "..") segs.removeLast();
    else if (s != ".") segs << s;
  }
  return segs.join('/');
}

// Relationships lie in a _rels folder beside their owner: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". An empty part name stands for the package itself and gives
// "_rels/.rels".
QString relsOf(const QString& part) {
  const QString folder = part.left(part.lastIndexOf('/') + 1);
  return folder + "_rels/" + part.mid(folder.size()) + ".rels";
}

// Holds a package as it was when the view was made: the entries are read once, so a test needs a
// new view after each update, while an old one still shows the former state. Parsed parts are kept
// in docs for the life of the view, which keeps the nodes handed out by its methods valid.
// Relationships are followed by id and type, so tests need not assume part numbers.
struct PackageView {
  std::map<QString, QByteArray> entries;
  std::map<QString, pugi::xml_document> docs;
  explicit PackageView(const QString& path) : entries(zipEntries(path)) {}
  bool has(const QString& part) const { return entries.count(part) != 0; }
  const pugi::xml_node xml(const QString& part) {
    auto& doc = docs[part];
    // Parses a part the first time it is asked for. A part that does not exist leaves an empty
    // document and gives a null node, which the helpers above read as having no children.
    if (!doc.first_child() && has(part)) doc.load_buffer(entries.at(part).constData(), size_t(entries.at(part).size()));
    return doc.document_element();
  }
  // Relationship id -> target part (or address) of a part's relationships.
  std::map<QString, QString> rels(const QString& owner) {
    std::map<QString, QString> out;
    // External targets are web or mail addresses and are kept as written; resolving them like
    // paths would mangle them.
    for (pugi::xml_node r : kids(xml(relsOf(owner)), "Relationship"))
      out[attr(r, "Id")] = attr(r, "TargetMode") == "External" ? attr(r, "Target") : resolvePart(owner, attr(r, "Target"));
    return out;
  }
  // Takes the first relationship of the package as the one leading to the workbook, so _rels/.rels
  // must have at least one and list the workbook first.
  QString workbook() { return rels("")[attr(kids(xml("_rels/.rels"), "Relationship").front(), "Id")]; }
  // Sheet name -> its part, in the workbook's order.
  std::vector<std::pair<QString, QString>> sheets() {
    std::vector<std::pair<QString, QString>> out;
    const QString wb = workbook();
    auto r = rels(wb);
    // A sheet element names its part only through the relationship id, never by position. An id
    // without a relationship gives an empty part name, which packageProblems then reports.
    for (pugi::xml_node s : kids(kid(xml(wb), "sheets"), "sheet")) out.emplace_back(attr(s, "name"), r[attr(s, "id")]);
    return out;
  }
  // Compares the name with its case and gives an empty string when no sheet has it.
  QString sheetPart(const QString& name) {
    for (const auto& [n, part] : sheets())
      if (n == name) return part;
    return {};
  }
  // The parts a part's relationships point to, by relationship type ("drawing").
  QStringList targets(const QString& owner, const QString& type) {
    QStringList out;
    // The slash before the type makes it match the whole last segment of the relationship's type
    // address, so "drawing" does not also pick up a longer word that merely ends in it.
    for (pugi::xml_node r : kids(xml(relsOf(owner)), "Relationship"))
      if (attr(r, "Type").endsWith('/' + type)) out << resolvePart(owner, attr(r, "Target"));
    return out;
  }
  std::vector<std::pair<QString, QString>> definedNames() {
    std::vector<std::pair<QString, QString>> out;
    // The second value is the 0-based position of the sheet the name belongs to, as text; it is
    // empty for a name that holds in the whole workbook.
    for (pugi::xml_node n : kids(kid(xml(workbook()), "definedNames"), "definedName"))
      out.emplace_back(attr(n, "name"), attr(n, "localSheetId"));
    return out;
  }
};

// What makes a package unsound to Excel: a part without content type, an
// override of a missing part, a relationship to a missing part, relationships
// of a missing part, sheets sharing a name or id, a local name of no sheet,
// several selected tabs, a style index or number format out of the styles.
QStringList packageProblems(const QString& path) {
  // Collects every problem as a line of text and goes on, so one failed test shows all of them; an
  // empty list means none was found. Only missing content types end it at once, as the later
  // checks would have nothing to compare with.
  PackageView p(path);
  QStringList problems;
  if (!p.has("[Content_Types].xml")) return {"no content types"};
  QSet<QString> defaults, overrides;
  for (pugi::xml_node d : kids(p.xml("[Content_Types].xml"), "Default")) defaults.insert(attr(d, "Extension").toLower());
  for (pugi::xml_node o : kids(p.xml("[Content_Types].xml"), "Override")) {
    // Content types write part names with a leading slash and zip entries have none, so it is cut
    // off before the two are compared.
    const QString part = attr(o, "PartName").mid(1);
    if (overrides.contains(part)) problems << "two overrides of " + part;
    overrides.insert(part);
    if (!p.has(part)) problems << "override of missing " + part;
  }
  // p.rels parses further documents while this loop runs over p.entries. That works because
  // parsing adds to docs only and leaves the entries alone.
  for (const auto& [name, bytes] : p.entries) {
    if (name == "[Content_Types].xml") continue;
    // A part is covered by an override of its exact name or by a default for its extension. For
    // "xl/media/image1.png" the extension is "png", compared in lower case on both sides.
    if (!overrides.contains(name) && !defaults.contains(name.mid(name.lastIndexOf('.') + 1).toLower()))
      problems << "no content type for " + name;
    // Splits a relationship part into folder and owner: "xl/worksheets/_rels/sheet1.xml.rels"
    // gives "xl/worksheets/" and "sheet1.xml". "_rels/.rels" gives two empty pieces, the package
    // itself, which is why an empty owner is not looked up as a part.
    static const QRegularExpression rels("^(.*/)?_rels/([^/]*)\\.rels$");
    const auto m = rels.match(name);
    if (!m.hasMatch()) continue;
    const QString owner = m.captured(1) + m.captured(2);
    if (!owner.isEmpty() && !p.has(owner)) problems << "relationships of missing " + owner;
    for (const auto& [id, target] : p.rels(owner)) {
      // By now the TargetMode is gone, so an address is told from a part by its colon, as in
      // "http:" or "mailto:".
      const bool external = target.contains(':');
      if (!external && !p.has(target)) problems << name + " " + id + " points to missing " + target;
    }
  }
  const QString wb = p.workbook();
  QSet<QString> names, ids;
  int sheetCount = 0, selected = 0;
  QStringList sheetParts;
  for (pugi::xml_node s : kids(kid(p.xml(wb), "sheets"), "sheet")) {
    ++sheetCount;
    // Names are compared in lower case because Excel takes "Report" and "report" for the same
    // sheet.
    if (names.contains(attr(s, "name").toLower())) problems << "two sheets named " + attr(s, "name");
    if (ids.contains(attr(s, "sheetId"))) problems << "two sheets with id " + attr(s, "sheetId");
    names.insert(attr(s, "name").toLower());
    ids.insert(attr(s, "sheetId"));
    const QString part = p.rels(wb)[attr(s, "id")];
    if (!p.has(part)) problems << "sheet " + attr(s, "name") + " has no part";
    sheetParts << part;
    for (pugi::xml_node v : kids(kid(p.xml(part), "sheetViews"), "sheetView"))
      if (attr(v, "tabSelected") == "1") ++selected;
  }
  if (selected > 1) problems << QString("%1 tabs selected").arg(selected);
  // Local names refer to sheets by position, so with three sheets 0, 1 and 2 are good. A sheet
  // removed without renumbering the names would leave one pointing past the end.
  for (const auto& [name, local] : p.definedNames())
    if (!local.isEmpty() && local.toInt() >= sheetCount) problems << "name " + name + " of no sheet";

  QString stylesPart;
  for (const auto& [id, target] : p.rels(wb))
    if (target.endsWith("styles.xml")) stylesPart = target;
  const pugi::xml_node styles = p.xml(stylesPart);
  // Counts the element children of a list and checks them against the list's own count attribute,
  // if it has one. The number returned is the counted one, so the range checks below do not rest
  // on a wrong attribute.
  auto count = [&](const char* list) {
    const pugi::xml_node l = kid(styles, list);
    const int n = int(std::count_if(l.begin(), l.end(), [](const pugi::xml_node& c) { return c.type() == pugi::node_element; }));
    if (!attr(l, "count").isEmpty() && attr(l, "count").toInt() != n) problems << QString("%1 count is wrong").arg(list);
    return n;
  };
  const int fonts = count("fonts"), fills = count("fills"), borders = count("borders"), xfs = count("cellXfs");
  // Called only for its check of the count attribute; number formats are looked up by id and not
  // by position, so the size is of no use here.
  count("numFmts");
  QSet<int> formats;
  for (pugi::xml_node f : kids(kid(styles, "numFmts"), "numFmt")) {
    if (formats.contains(attr(f, "numFmtId").toInt())) problems << "number format " + attr(f, "numFmtId") + " twice";
    formats.insert(attr(f, "numFmtId").toInt());
  }
  // Each cell format points into the font, fill and border lists by position from 0, so an index
  // equal to the length is already outside. This is what breaks when styles of two workbooks are
  // joined without shifting the indexes.
  for (pugi::xml_node xf : kids(kid(styles, "cellXfs"), "xf")) {
    if (attr(xf, "fontId").toInt() >= fonts || attr(xf, "fillId").toInt() >= fills || attr(xf, "borderId").toInt() >= borders)
      problems << "cell format out of the lists";
    const int numFmt = attr(xf, "numFmtId").toInt();
    // Ids below 164 belong to the built-in formats and need no definition; from 164 on, a format
    // has to be declared in the numFmts list.
    if (numFmt >= 164 && !formats.contains(numFmt)) problems << QString("number format %1 undefined").arg(numFmt);
  }
  for (const QString& part : sheetParts) {
    const pugi::xml_node root = p.xml(part);
    // Columns carry a style of their own, which has to be shifted along with the cells' styles
    // when a sheet moves into another workbook.
    for (pugi::xml_node col : kids(kid(root, "cols"), "col"))
      if (attr(col, "style").toInt() >= xfs) problems << part + " column style out of range";
    for (pugi::xml_node row : kids(kid(root, "sheetData"), "row"))
      for (pugi::xml_node c : kids(row, "c"))
        if (attr(c, "s").toInt() >= xfs) problems << part + " " + attr(c, "r") + " style out of range";
  }
  return problems;
}

QString joined(const QStringList& l) { return l.join('\n'); }

// A workbook as a user brings it, written by another program: on "数据" a
// formula, a date with a custom number format, a picture, a chart, a comment
// and a list validation; on "收入&支出" the same picture and one of its own,
// a merge, its print area and a name of its own; on "汇总" a formula reading
// "数据" and its print area; a workbook-wide name; and the calculation chain
// Excel saves.
void writeUserWorkbook(const QString& path) {
  // libxlsxwriter gathers everything in memory and writes the file in workbook_close, which also
  // frees the workbook with its sheets, formats and charts. None of these pointers may be used
  // after that call.
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
  lxw_format* note = workbook_add_format(wb);
  format_set_italic(note);
  format_set_font_color(note, LXW_COLOR_RED);
  // One picture goes on two sheets and the other on the second sheet only. Their different sizes
  // give different bytes, so a test can follow which image part is shared and which belongs to a
  // single sheet.
  static const QByteArray shared = pngBytes(4, 4), own = pngBytes(5, 2);
  auto picture = [](lxw_worksheet* ws, int row, int col, const QByteArray& png) {
    return worksheet_insert_image_buffer(ws, lxw_row_t(row), lxw_col_t(col),
                                         reinterpret_cast<const unsigned char*>(png.constData()), size_t(png.size()));
  };

  // The order of creation fixes the positions that local names refer to: this sheet is 0, "收入&支出"
  // is 1 and "汇总" is 2.
  lxw_worksheet* data = workbook_add_worksheet(wb, "数据");
  for (int r = 0; r < 3; ++r) worksheet_write_number(data, lxw_row_t(r), 0, 10 * (r + 1), nullptr);
  // libxlsxwriter does not calculate, so the result is supplied by hand: 10 + 20 + 30 = 60. The
  // reader tests look for this stored value, and the formula on "汇总" stores 60 * 2 = 120 to match.
  worksheet_write_formula_num(data, 3, 0, "=SUM(A1:A3)", nullptr, 60);
  // 45292 is the serial number of 1 January 2024. Its custom format is what a later merge of
  // styles must not overwrite or renumber wrongly.
  worksheet_write_number(data, 0, 1, 45292, date);
  worksheet_write_string(data, 1, 1, "备注", note);
  worksheet_write_comment(data, 1, 1, "请核对");
  // The list of choices ends with a null pointer, which is how the library finds its length.
  const char* yesNo[] = {"是", "否", nullptr};
  lxw_data_validation validation{};
  validation.validate = LXW_VALIDATION_TYPE_LIST;
  validation.value_list = const_cast<char**>(yesNo);
  worksheet_data_validation_cell(data, 2, 1, &validation);
  EXPECT_EQ(picture(data, 0, 3, shared), LXW_NO_ERROR);
  lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_COLUMN);
  chart_add_series(chart, nullptr, "=数据!$A$1:$A$3");
  worksheet_insert_chart(data, 5, 3, chart);

  // The ampersand in this name has to be escaped wherever it is written into XML, and the name
  // must be quoted in references, so it tests both.
  lxw_worksheet* money = workbook_add_worksheet(wb, "收入&支出");
  worksheet_merge_range(money, 0, 0, 0, 2, "旧表", nullptr);
  worksheet_write_number(money, 1, 0, 1, nullptr);
  EXPECT_EQ(picture(money, 2, 0, shared), LXW_NO_ERROR);
  EXPECT_EQ(picture(money, 2, 3, own), LXW_NO_ERROR);
  worksheet_print_area(money, 0, 0, 10, 3);

  lxw_worksheet* total = workbook_add_worksheet(wb, "汇总");
  worksheet_write_formula_num(total, 0, 0, "=数据!A4*2", nullptr, 120);
  worksheet_print_area(total, 0, 0, 5, 1);
  EXPECT_EQ(workbook_define_name(wb, "Total", "=数据!$A$4"), LXW_NO_ERROR);
  // The quoted sheet name before the exclamation mark makes this a name local to that sheet, while
  // "Total" above holds in the whole workbook.
  EXPECT_EQ(workbook_define_name(wb, "'收入&支出'!Heading", "='收入&支出'!$A$1:$C$1"), LXW_NO_ERROR);
  // A failed assertion leaves only this function, not the test that called it. The file is
  // complete from here on and can be opened again for the changes below.
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  // The calculation chain is put in by hand. Its relationship and its content type are slipped in
  // before the closing tags, and together with the part itself they keep the package consistent,
  // so the fixture still passes packageProblems.
  QByteArray rels = zipEntry(path, "xl/_rels/workbook.xml.rels");
  rels.replace("</Relationships>",
               "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "calcChain\" Target=\"calcChain.xml\"/></Relationships>");
  QByteArray types = zipEntry(path, "[Content_Types].xml");
  types.replace("</Types>",
                "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
                "spreadsheetml.calcChain+xml\"/></Types>");
  ASSERT_TRUE(putZipEntries(path, {{"xl/_rels/workbook.xml.rels", rels},
                                   {"[Content_Types].xml", types},
                                   {"xl/calcChain.xml",
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<calcChain xmlns=\""
                                    "http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"A4\" i=\"1\"/>"
                                    "<c r=\"A1\" i=\"3\"/></calcChain>"}}));
}

// The parts the update may edit; every other part stays as it was.
const QStringList kEditedParts = {"[Content_Types].xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                                  "xl/sharedStrings.xml"};

}  // namespace

// Compares the whole package before and after adding a sheet. Parts the update has no business
// with must match byte for byte, which also covers things SheetReader does not show, such as
// charts, comments and validations.
TEST(WorkbookUpdate, AnAddedSheetLeavesEveryPartOfTheOtherSheetsAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("user.xlsx"));
  writeUserWorkbook(path);
  // The fixture has to be sound to begin with, or a problem found after the update could not be
  // put down to the update.
  ASSERT_TRUE(packageProblems(path).isEmpty()) << joined(packageProblems(path)).toStdString();
  const std::map<QString, QByteArray> before = zipEntries(path);
  const auto namesBefore = PackageView(path).definedNames();
  // Two print areas, "Heading" and "Total". This and the next check make sure the fixture really
  // contains what the test claims to preserve.
  ASSERT_EQ(namesBefore.size(), 4u);
  ASSERT_TRUE(before.count("xl/charts/chart1.xml") && before.count("xl/comments1.xml") && before.count("xl/calcChain.xml"));

  // The new sheet: merges, custom number formats (the workbook's 164 is its
  // date format), borders, sizes, and a picture of its own.
  WorkbookWriter added;
  const int s = buildExportSheet(added, QStringLiteral("新表"), 20);
  // At 7 by 3 this picture differs from both pictures of the fixture, so it cannot be mistaken for
  // one of them and needs a part of its own.
  const QByteArray logo = pngBytes(7, 3);
  added.addPicture(s, {.row = 30, .col = 1, .bytes = logo});
  QString error;
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();
  EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("user.xlsx")});  // no temporary left

  EXPECT_TRUE(packageProblems(path).isEmpty()) << joined(packageProblems(path)).toStdString();
  const std::map<QString, QByteArray> after = zipEntries(path);
  for (const auto& [name, bytes] : before) {
    // Skips the few parts an update has to edit, and the calculation chain, which is expected to
    // vanish and is checked separately below.
    if (kEditedParts.contains(name) || name == "xl/calcChain.xml") continue;
    ASSERT_TRUE(after.count(name)) << name.toStdString();
    EXPECT_EQ(after.at(name), bytes) << name.toStdString();
  }
  // The calculation chain is gone with its relationship and content type.
  EXPECT_FALSE(after.count("xl/calcChain.xml"));
  EXPECT_FALSE(after.at("xl/_rels/workbook.xml.rels").contains("calcChain"));
  EXPECT_FALSE(after.at("[Content_Types].xml").contains("calcChain"));
  // With the chain removed, the workbook asks for a full calculation when it is opened.
  EXPECT_TRUE(after.at("xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
  // The formulas are there as formulas (the parts are unchanged, see above).
  PackageView p(path);
  EXPECT_TRUE(after.at(p.sheetPart("数据")).contains("<f>SUM(A1:A3)</f>"));
  EXPECT_TRUE(after.at(p.sheetPart("汇总")).contains("<f>数据!A4*2</f>"));
  // Names with their sheet positions stay equal because the new sheet goes to the end and moves no
  // other sheet.
  EXPECT_EQ(p.definedNames(), namesBefore);

  // The new sheet's picture is its own part, next to the workbook's pictures.
  const QString newSheet = p.sheetPart("新表");
  ASSERT_FALSE(newSheet.isEmpty());
  // The new sheet must have a part name that was not in use, or it would have overwritten an
  // existing part.
  EXPECT_FALSE(before.count(newSheet));
  const QStringList drawings = p.targets(newSheet, "drawing");
  ASSERT_EQ(drawings.size(), 1);
  EXPECT_FALSE(before.count(drawings[0])) << drawings[0].toStdString();
  const QStringList images = p.targets(drawings[0], "image");
  ASSERT_EQ(images.size(), 1);
  EXPECT_FALSE(before.count(images[0])) << images[0].toStdString();
  EXPECT_EQ(after.at(images[0]), logo);
  // The user's first sheet is already selected, and a second selected tab would group the two
  // sheets in Excel, so that an edit goes to both.
  EXPECT_FALSE(after.at(newSheet).contains("tabSelected"));

  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheetNames(), (QStringList{"数据", "收入&支出", "汇总", "新表"}));
  const ReadSheet& data = *reader.sheet(QStringLiteral("数据"));
  EXPECT_EQ(data.number(3, 0), 60.0);
  // The added sheet brings custom formats of its own into the same styles part; the date cell must
  // still find its old format.
  EXPECT_EQ(data.cell(0, 1)->style.numberFormat, QStringLiteral("yyyy\"年\"m\"月\"d\"日\""));
  EXPECT_EQ(reader.sheet(QStringLiteral("汇总"))->number(0, 0), 120.0);
  const ReadSheet& added1 = *reader.sheet(QStringLiteral("新表"));
  EXPECT_EQ(added1.text(0, 0), QStringLiteral("应收款明细表"));
  EXPECT_EQ(added1.text(4, 3), QStringLiteral("元/平方米"));
  EXPECT_EQ(added1.text(5, 0), QStringLiteral("00001"));
  EXPECT_FALSE(added1.number(5, 0).has_value());
  EXPECT_EQ(added1.cell(5, 0)->style.numberFormat, QStringLiteral("@"));
  // Row 24 holds i = 19, so the value is 1.5 + 19 = 20.5, shown with the four decimals of its
  // format.
  EXPECT_EQ(added1.text(24, 3), QStringLiteral("20.5000"));
  EXPECT_EQ(added1.cell(24, 3)->style.numberFormat, QStringLiteral("0.0000"));
  EXPECT_EQ(added1.cell(24, 2)->style.numberFormat, QStringLiteral("#0.00"));
  EXPECT_EQ(Money::fromDouble(*added1.number(24, 2)), Money::fromRaw(19 * 12345 + 1));
  EXPECT_EQ(added1.cell(24, 2)->style.border, true);
  EXPECT_EQ(added1.cell(24, 2)->style.fontSize, 10.5);
  EXPECT_EQ(added1.cell(0, 0)->style.fontSize, 14.0);
  EXPECT_EQ(added1.cell(0, 0)->style.hAlign, HAlign::Center);
  EXPECT_EQ(added1.cell(2, 0)->style.hAlign, HAlign::Right);
  EXPECT_EQ(added1.mergeAt(4, 2), (CellRange{3, 2, 4, 2}));
  EXPECT_EQ(added1.mergeAt(0, 3), (CellRange{0, 0, 0, 3}));
  EXPECT_EQ(added1.merges.size(), 5u);
  EXPECT_NEAR(added1.columnWidths.at(1), 25.5, 1.0 / 7);
}

// Replaces the middle sheet of the user's workbook twice in a row. Parts that served only the old
// sheet must disappear, while a picture shared with another sheet, and the other sheets' names and
// parts, must stay.
TEST(WorkbookUpdate, AReplacedSheetKeepsItsPlaceAndTakesOnlyItsOwnPartsAlong) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("user.xlsx"));
  writeUserWorkbook(path);
  // Stays useful after the file changes, since the view holds its own copy of the entries; the old
  // part names come from here.
  PackageView original(path);
  const std::map<QString, QByteArray> before = original.entries;
  const QString oldSheet = original.sheetPart("收入&支出");
  ASSERT_EQ(original.targets(oldSheet, "drawing").size(), 1);
  const QString oldDrawing = original.targets(oldSheet, "drawing")[0];
  const QStringList oldImages = original.targets(oldDrawing, "image");
  const QStringList dataImages = original.targets(original.targets(original.sheetPart("数据"), "drawing")[0], "image");
  ASSERT_EQ(oldImages.size(), 2);
  ASSERT_EQ(dataImages.size(), 1);
  ASSERT_TRUE(oldImages.contains(dataImages[0])) << "the fixture shares one picture between the two sheets";
  // Of the two pictures on the old sheet, the one that "数据" does not use. Only this one may be
  // removed.
  const QString ownImage = oldImages[0] == dataImages[0] ? oldImages[1] : oldImages[0];
  // The names of the fixture: the print areas of sheets 2 and 3, one local
  // name of sheet 2, one of the workbook.
  using Names = std::vector<std::pair<QString, QString>>;
  const Names names = original.definedNames();
  // Looks for a name together with its sheet position, because both print areas have the same name
  // and differ only in the position.
  auto has = [](const Names& list, const QString& name, const QString& local) {
    return std::find(list.begin(), list.end(), std::make_pair(name, local)) != list.end();
  };
  ASSERT_TRUE(has(names, "_xlnm.Print_Area", "1") && has(names, "_xlnm.Print_Area", "2") && has(names, "Heading", "1") &&
              has(names, "Total", ""))
      << names.size();

  QString error;
  int xfsAfterFirst = 0;
  // The second round replaces a sheet that the update itself wrote in the first. It has one more
  // data row, so leftovers of round 0 or a skipped write would show in the contents.
  for (int round = 0; round < 2; ++round) {
    WorkbookWriter added;
    buildExportSheet(added, QStringLiteral("收入&支出"), 3 + round);
    ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << round << error.toStdString();
    EXPECT_TRUE(packageProblems(path).isEmpty()) << round << joined(packageProblems(path)).toStdString();

    PackageView p(path);
    std::vector<std::pair<QString, QString>> sheets = p.sheets();
    ASSERT_EQ(sheets.size(), 3u) << round;
    EXPECT_EQ(sheets[0].first, "数据");
    EXPECT_EQ(sheets[1].first, "收入&支出");
    EXPECT_EQ(sheets[2].first, "汇总");
    // Every part that is not the old sheet's stays as it was.
    for (const auto& [name, bytes] : before) {
      if (kEditedParts.contains(name) || name == "xl/calcChain.xml") continue;
      // The old sheet, its drawing, its own picture and the two relationship parts are exempt from
      // the byte comparison, as they belong to what is being replaced.
      if (name == oldSheet || name == oldDrawing || name == ownImage || name == relsOf(oldSheet) || name == relsOf(oldDrawing))
        continue;
      ASSERT_TRUE(p.has(name)) << round << name.toStdString();
      EXPECT_EQ(p.entries.at(name), bytes) << round << name.toStdString();
    }
    // The old sheet's part, drawing and own picture are gone; the picture it
    // shared with "数据" stays.
    if (round == 0) { EXPECT_FALSE(p.has(oldSheet)); }
    // Counts worksheet parts by pattern and not by a fixed name, as the number a new sheet part
    // gets is left open. More than three would mean that a replaced sheet was left lying in the
    // package.
    static const QRegularExpression sheetPart("^xl/worksheets/sheet\\d+\\.xml$");
    EXPECT_EQ(std::count_if(p.entries.begin(), p.entries.end(), [](const auto& e) { return sheetPart.match(e.first).hasMatch(); }), 3);
    EXPECT_FALSE(p.has(oldDrawing));
    EXPECT_FALSE(p.has(ownImage));
    EXPECT_TRUE(p.has(dataImages[0]));
    EXPECT_FALSE(p.entries.at("[Content_Types].xml").contains(("/" + oldDrawing).toUtf8()));
    // The old sheet's names went with it; the others still name their sheets.
    const Names now = p.definedNames();
    // "汇总" is still at position 2, because the replacement took the old place and nothing moved
    // up.
    EXPECT_TRUE(has(now, "_xlnm.Print_Area", "2"));
    EXPECT_TRUE(has(now, "Total", ""));
    EXPECT_FALSE(has(now, "_xlnm.Print_Area", "1"));
    EXPECT_FALSE(has(now, "Heading", "1"));
    EXPECT_EQ(now.size(), 2u);
    // The workbook's first sheet stays the one selected.
    EXPECT_FALSE(p.entries.at(p.sheetPart("收入&支出")).contains("tabSelected"));
    EXPECT_TRUE(p.entries.at(p.sheetPart("数据")).contains("tabSelected=\"1\""));
    // The same formats again are found, not added again.
    const int xfs = int(kids(kid(p.xml("xl/styles.xml"), "cellXfs"), "xf").size());
    // The first round may add formats to the workbook; the second uses the same styles and must
    // find them all. Otherwise the styles part would grow with every repeated export.
    if (round == 0) xfsAfterFirst = xfs;
    else EXPECT_EQ(xfs, xfsAfterFirst);

    SheetReader reader;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), (QStringList{"数据", "收入&支出", "汇总"}));
    const ReadSheet& s = *reader.sheet(QStringLiteral("收入&支出"));
    EXPECT_EQ(s.text(0, 0), QStringLiteral("应收款明细表"));
    // The last data row: in round 0 row 7 with customer 2, in round 1 row 8 with customer 3.
    EXPECT_EQ(s.text(5 + 2 + round, 1), QStringLiteral("客户%1").arg(2 + round));
    EXPECT_EQ(s.usedRange(), (CellRange{0, 0, 7 + round, 3}));  // nothing of the old sheet is left
    EXPECT_EQ(s.cell(6, 3)->style.numberFormat, QStringLiteral("0.0000"));
    EXPECT_EQ(s.merges.size(), 5u);
    EXPECT_EQ(reader.sheet(QStringLiteral("数据"))->number(3, 0), 60.0);
  }
}

// "数据" is the first and selected sheet of the fixture. When it is replaced, the new sheet has to
// take over the selection, the reverse of the other tests, where a new sheet must not be selected.
TEST(WorkbookUpdate, AnActiveSheetReplacedStaysSelected) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("user.xlsx"));
  writeUserWorkbook(path);
  WorkbookWriter added;
  added.addSheet(QStringLiteral("数据"));
  // The first 0 is the sheet index, as the sheet just added is the first of this writer.
  added.setText(0, 0, 0, QStringLiteral("新数据"));
  QString error;
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();
  EXPECT_TRUE(packageProblems(path).isEmpty()) << joined(packageProblems(path)).toStdString();
  PackageView p(path);
  EXPECT_TRUE(p.entries.at(p.sheetPart("数据")).contains("tabSelected=\"1\""));
  // Its picture and chart went with it; "收入&支出" keeps the picture it shared.
  EXPECT_FALSE(p.has("xl/charts/chart1.xml"));
  EXPECT_FALSE(p.has("xl/comments1.xml"));
  const QStringList kept = p.targets(p.targets(p.sheetPart("收入&支出"), "drawing")[0], "image");
  // Both pictures must survive, including the one the removed sheet also used: a part may go only
  // when nothing refers to it any more.
  ASSERT_EQ(kept.size(), 2);
  for (const QString& image : kept) EXPECT_TRUE(p.has(image)) << image.toStdString();
  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheetNames(), (QStringList{"数据", "收入&支出", "汇总"}));
  EXPECT_EQ(reader.sheet(0).text(0, 0), QStringLiteral("新数据"));
  EXPECT_EQ(reader.sheet(0).usedRange(), (CellRange{0, 0, 0, 0}));
}

// A workbook written by a program that prefixes the spreadsheet namespace,
// keeps its texts inline and has neither styles nor shared strings. (The
// reader gives no inline texts, so only the number of the old sheet is read.)
TEST(WorkbookUpdate, AddsToAPrefixedWorkbookWithoutStyles) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plain.xlsx"));
  const QByteArray ns = "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  const QByteArray relsNs = "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
  const QByteArray typeBase = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
  // Kept in a variable so the part can be compared byte for byte after the update.
  const QByteArray sheet = "<x:worksheet " + ns + "><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>旧</x:t>"
                           "</x:is></x:c><x:c r=\"B1\"><x:v>5</x:v></x:c></x:row></x:sheetData></x:worksheet>";
  // The sheet has the id 7 with no lower ones present, and the relationship ids are "R1" instead
  // of the usual rId form. An update that derives new ids from the number of sheets or from a
  // fixed pattern would not give what is expected below.
  ASSERT_TRUE(writeZip(path, {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + typeBase + "sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + typeBase + "worksheet+xml\"/></Types>"},
      {"_rels/.rels", "<Relationships " + relsNs + "><Relationship Id=\"R1\" Type=\"http://schemas.openxmlformats.org/"
                      "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<x:workbook " + ns + "><x:sheets><x:sheet name=\"旧表\" sheetId=\"7\" r:id=\"R1\"/></x:sheets>"
                          "</x:workbook>"},
      {"xl/_rels/workbook.xml.rels", "<Relationships " + relsNs + "><Relationship Id=\"R1\" Type=\"http://schemas.openxmlformats"
                                     ".org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                     "</Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet}}));
  WorkbookWriter added;
  buildExportSheet(added, QStringLiteral("收入&支出"), 2);
  QString error;
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();
  EXPECT_TRUE(packageProblems(path).isEmpty()) << joined(packageProblems(path)).toStdString();
  PackageView p(path);
  EXPECT_EQ(p.entries.at("xl/worksheets/sheet1.xml"), sheet);
  const QByteArray workbook = p.entries.at("xl/workbook.xml");
  // Elements added to this workbook must carry its prefix, or they would fall outside the
  // spreadsheet namespace. The new sheet id is 7 + 1 = 8, and the ampersand of the name is
  // escaped.
  EXPECT_TRUE(workbook.contains("<x:sheet name=\"收入&amp;支出\" sheetId=\"8\" r:id=\"")) << workbook.toStdString();
  EXPECT_TRUE(workbook.contains("<x:calcPr fullCalcOnLoad=\"1\"/></x:workbook>")) << workbook.toStdString();
  // The styles and the shared strings came with the new sheet.
  EXPECT_TRUE(p.has("xl/styles.xml"));
  EXPECT_TRUE(p.has("xl/sharedStrings.xml"));
  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheetNames(), (QStringList{"旧表", "收入&支出"}));
  // B1 is row 0, column 1.
  EXPECT_EQ(reader.sheet(0).number(0, 1), 5.0);
  const ReadSheet& s = reader.sheet(1);
  EXPECT_EQ(s.text(3, 0), QStringLiteral("客户"));
  EXPECT_EQ(s.cell(6, 3)->style.numberFormat, QStringLiteral("0.0000"));
  EXPECT_EQ(s.cell(6, 3)->style.border, true);
}

// Four kinds of unfit input: a Word package under an xlsx name, a zip without content types, a
// file that only starts like a zip, and a legacy workbook. For each one the update must fail, name
// the file in its error, and leave every byte in place.
TEST(WorkbookUpdate, AFileThatIsNoWorkbookIsLeftAlone) {
  QTemporaryDir dir;
  const QString docx = dir.filePath(QStringLiteral("contract.xlsx"));
  ASSERT_TRUE(writeZip(docx, {{"[Content_Types].xml", "<Types/>"},
                              {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats"
                                              ".org/officeDocument/2006/relationships/officeDocument\" Target=\"word/"
                                              "document.xml\"/></Relationships>"},
                              {"word/document.xml", "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"}}));
  const QString noTypes = dir.filePath(QStringLiteral("bare.xlsx"));
  ASSERT_TRUE(writeZip(noTypes, {{"xl/workbook.xml", "<workbook/>"}}));
  const QString broken = dir.filePath(QStringLiteral("notes.xlsx"));
  {
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 broken");
  }
  // A legacy .xls is read by SheetReader but not edited.
  const QString legacy = dir.filePath(QStringLiteral("legacy.xls"));
  Biff8Writer x;
  x.setNumber(x.addSheet(QStringLiteral("租户")), 0, 0, 1);
  ASSERT_TRUE(x.save(legacy));

  for (const QString& path : {docx, noTypes, broken, legacy}) {
    // Taken anew for each file before the update, and closed again when the lambda returns.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    WorkbookWriter added;
    added.addSheet(QStringLiteral("新"));
    QString error;
    EXPECT_FALSE(addOrReplaceSheets(path, added, &error)) << path.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << path.toStdString();
  }
  // The four input files and nothing else.
  EXPECT_EQ(filesIn(dir.path()).size(), 4);  // no temporary left
}

// When there is no file at the path, the update creates one. Its sheets are exactly those of the
// writer, in their order, so an empty default sheet beside them would fail the test.
TEST(WorkbookUpdate, ANewFileHoldsTheAddedSheets) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("new.xlsx"));
  WorkbookWriter added;
  added.addSheet(QStringLiteral("Sheet1"));
  const int s = added.addSheet(QStringLiteral("报表"));
  added.setNumber(s, 2, 1, 42);
  QString error;
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();
  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error));
  EXPECT_EQ(reader.sheetNames(), (QStringList{"Sheet1", QStringLiteral("报表")}));
  EXPECT_EQ(reader.sheet(1).number(2, 1), 42.0);
}

// Checks the copy's bytes and permissions, then the two refusals: a target that exists and a
// source that does not.
TEST(WorkingCopy, CopiesBytesAndPermissionsAndNeverOverwrites) {
  QTemporaryDir dir;
  const QString from = dir.filePath("模板.xlsx"), to = dir.filePath("副本.xlsx");
  // Larger than one buffer of the copy, with every byte value.
  QByteArray bytes;
  // As 7 is odd, 256 consecutive positions run through all byte values, and i / 256 shifts each
  // following block by one: position 0 holds 0 and position 256 holds 1. A block left out or
  // written twice next to itself therefore changes the content.
  for (int i = 0; i < 200000; ++i) bytes.append(char((i * 7 + i / 256) & 0xff));
  {
    QFile f(from);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // Owner-only access usually differs from what a new file would get by default, so equal
  // permissions on the copy mean that they were carried over.
  ASSERT_TRUE(QFile::setPermissions(from, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(copyWorkingFile(from, to));
  QFile copy(to);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), bytes);
  copy.close();
  // The mask keeps the read, write and execute bits of owner, user, group and others, four bits of
  // the number for each.
  EXPECT_EQ(QFile::permissions(to) & 0x7777, QFile::permissions(from) & 0x7777);

  // An existing file is left as it is; a missing source makes no file.
  {
    QFile f(to);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("kept");
  }
  EXPECT_FALSE(copyWorkingFile(from, to));
  QFile kept(to);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
  // The copy must notice the missing source before it leaves a target behind, hence the check that
  // no new file exists.
  EXPECT_FALSE(copyWorkingFile(dir.filePath("没有.xlsx"), dir.filePath("新.xlsx")));
  EXPECT_FALSE(QFile::exists(dir.filePath("新.xlsx")));
}

// Writes an old binary workbook with two sheets and reads it through the same SheetReader calls as
// an xlsx file, so callers need not care which of the two they have.
TEST(SheetReader, ReadsLegacyXls) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("legacy.xls"));
  Biff8Writer x;
  const int a = x.addSheet(QStringLiteral("租户"));
  const int b = x.addSheet(QStringLiteral("Sheet2"));
  x.setText(a, 0, 0, QStringLiteral("客户名称"));
  x.setText(a, 0, 1, QStringLiteral("金额"));
  for (int i = 0; i < 300; ++i) {
    // Only seven different names over 300 rows, so the same text comes up again and again. The
    // last row has 299 % 7 = 5 and must read "客户5".
    x.setText(a, i + 1, 0, QStringLiteral("客户%1").arg(i % 7));
    x.setNumber(a, i + 1, 1, 100.25 + i);
  }
  x.setNumber(b, 3, 2, -7.5);
  ASSERT_TRUE(x.save(path));

  SheetReader reader;
  QString error;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("租户"), QStringLiteral("Sheet2")}));
  const ReadSheet& s = reader.sheet(0);
  // One heading row and 300 data rows make row 300 the last.
  EXPECT_EQ(s.usedRange(), (CellRange{0, 0, 300, 1}));
  EXPECT_EQ(s.text(0, 0), QStringLiteral("客户名称"));
  EXPECT_EQ(s.text(300, 0), QStringLiteral("客户%1").arg(299 % 7));
  EXPECT_EQ(s.number(300, 1), 100.25 + 299);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("100.25"));
  EXPECT_FALSE(s.number(1, 0).has_value());
  EXPECT_EQ(reader.sheet(1).number(3, 2), -7.5);
  // The used range begins at the first filled cell and not at the origin, so a single cell gives a
  // range of one cell.
  EXPECT_EQ(reader.sheet(1).usedRange(), (CellRange{3, 2, 3, 2}));
}

TEST(SheetReader, ReadsCsvAndRefusesWhatIsNoWorkbook) {
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("meters.csv"));
  {
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Holds the awkward cases of the format: text beyond ASCII, a comma inside quotes, leading
    // zeros, and the words nan and inf, which common number parsers accept as floating-point
    // values.
    f.write("表号,读数\nA-01,123.5\n\"B,02\",007\nnan,inf\n");
  }
  SheetReader reader;
  QString error;
  ASSERT_TRUE(reader.open(csv, &error)) << error.toStdString();
  ASSERT_EQ(reader.sheetCount(), 1);
  // A CSV file has no sheet name, so the file's name without its extension is used.
  EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("meters")});
  const ReadSheet& s = reader.sheet(0);
  EXPECT_EQ(s.text(0, 0), QStringLiteral("表号"));
  EXPECT_EQ(s.number(1, 1), 123.5);
  EXPECT_EQ(s.text(2, 0), QStringLiteral("B,02"));
  EXPECT_EQ(s.text(2, 1), QStringLiteral("007"));  // the text as written, and its number
  EXPECT_EQ(s.number(2, 1), 7.0);
  EXPECT_FALSE(s.number(1, 0).has_value());
  // nan and inf must stay text; taken as numbers they would spoil any sum they entered.
  EXPECT_FALSE(s.number(3, 0).has_value());
  EXPECT_FALSE(s.number(3, 1).has_value());
  EXPECT_EQ(s.text(3, 1), QStringLiteral("inf"));

  const QString junk = dir.filePath(QStringLiteral("junk.xlsx"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
  }
  // The reader that just read the CSV is used again, so a failed open also has to drop the earlier
  // sheet: the count must be 0 and not 1.
  for (const QString& bad : {junk, dir.filePath(QStringLiteral("missing.xlsx"))}) {
    error.clear();
    EXPECT_FALSE(reader.open(bad, &error)) << bad.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(reader.sheetCount(), 0);
  }
}

namespace {

// Ends inside the open body, so whoever appends paragraphs must also close the body and the
// document.
const char* kDocHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";

// A contract template as Word leaves it: 合同编号 split over three runs with
// different formatting, 客户名称 whole, 主要条款 in its own paragraph.
QByteArray templateDocument() {
  // The body holds four places to replace: 合同编号 once, 客户名称 twice and 主要条款 once. The proofing mark
  // between two runs is not a run itself, so a search has to look across it, and the last run of
  // the number also holds a full stop that must survive. The final paragraph is a single blank,
  // kept only thanks to xml:space.
  return QByteArray(kDocHead) +
         "<w:p><w:r><w:t xml:space=\"preserve\">编号: </w:t></w:r>"
         "<w:r><w:rPr><w:b/></w:rPr><w:t>合</w:t></w:r>"
         "<w:proofErr w:type=\"spellStart\"/>"
         "<w:r><w:rPr><w:i/></w:rPr><w:t>同编</w:t></w:r>"
         "<w:r><w:t>号。</w:t></w:r></w:p>"
         "<w:p><w:r><w:t>甲方:客户名称 乙方:客户名称</w:t></w:r></w:p>"
         "<w:p><w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t>主要</w:t></w:r><w:r><w:t>条款</w:t></w:r></w:p>"
         "<w:p><w:r><w:t xml:space=\"preserve\"> </w:t></w:r></w:p>"
         "</w:body></w:document>";
}

// The same key split over two runs, in a part other than the body, so that a replacement limited
// to the main document is noticed.
QByteArray headerPart() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:p><w:r><w:t>合同</w:t></w:r><w:r><w:t>编号</w:t></w:r></w:p></w:hdr>";
}

}  // namespace

TEST(DocxTemplate, ReplacesPlaceholdersSplitOverRuns) {
  QTemporaryDir dir;
  const QString tpl = dir.filePath(QStringLiteral("合同模板.docx"));
  // The picture is there to show that parts without text are carried over unchanged and in the
  // same order.
  ASSERT_TRUE(writeZip(tpl, {{"[Content_Types].xml", "<Types/>"},
                             {"word/document.xml", templateDocument()},
                             {"word/header1.xml", headerPart()},
                             {"word/media/image1.png", pngBytes(2, 2)}}));
  DocxTemplate doc;
  QString error;
  ASSERT_TRUE(doc.open(tpl, &error)) << error.toStdString();
  // The values test escaping, quotes, and both kinds of line end. The control character after the
  // last line cannot be written in XML 1.0, so it has to be dropped. The last key does not occur
  // and must add nothing to the count.
  const int n = doc.replace({{QStringLiteral("合同编号"), QStringLiteral("HT-2024<001>&")},
                             {QStringLiteral("客户名称"), QStringLiteral("晴廊\"商贸\"")},
                             {QStringLiteral("主要条款"), QStringLiteral("一、租期\r\n二、租金\n三、押金\x01")},
                             {QStringLiteral("合同终止日期"), QStringLiteral("unused")}});
  EXPECT_EQ(n, 5);  // four in the body, one in the header
  // Paragraphs and line breaks both come out as one newline, and the header's text is not part of
  // it.
  EXPECT_EQ(doc.bodyText(), QStringLiteral("编号: HT-2024<001>&。\n"
                                           "甲方:晴廊\"商贸\" 乙方:晴廊\"商贸\"\n"
                                           "一、租期\n二、租金\n三、押金\n"
                                           " "));

  const QString out = dir.filePath(QStringLiteral("合同.docx"));
  ASSERT_TRUE(doc.saveAs(out, &error)) << error.toStdString();
  EXPECT_EQ(zipNames(out), (QStringList{"[Content_Types].xml", "word/document.xml", "word/header1.xml", "word/media/image1.png"}));
  EXPECT_EQ(zipEntry(out, "word/media/image1.png"), pngBytes(2, 2));
  const QString xml = QString::fromUtf8(zipEntry(out, "word/document.xml"));
  // The replacement sits in the first run, with its bold formatting, escaped.
  EXPECT_TRUE(xml.contains(QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">HT-2024&lt;001&gt;&amp;</w:t></w:r>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<w:t xml:space=\"preserve\">号。</w:t>")) || xml.contains(QStringLiteral("<w:t xml:space=\"preserve\">。</w:t>")))
      << xml.toStdString();
  // The middle run of the split key has lost its text to the first run; finding it again would
  // mean the number was partly doubled.
  EXPECT_FALSE(xml.contains(QStringLiteral("同编")));
  // Line breaks inside the first run of 主要条款, keeping its size.
  EXPECT_TRUE(xml.contains(QStringLiteral("<w:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><w:t xml:space=\"preserve\">一、租期</w:t><w:br/>"
                                          "<w:t xml:space=\"preserve\">二、租金</w:t><w:br/><w:t xml:space=\"preserve\">三、押金</w:t></w:r>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<w:t xml:space=\"preserve\"> </w:t>")));  // blank text kept
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")));
  EXPECT_TRUE(QString::fromUtf8(zipEntry(out, "word/header1.xml")).contains(QStringLiteral("HT-2024&lt;001&gt;&amp;")));

  // The saved file opens again and holds the texts.
  DocxTemplate reopened;
  ASSERT_TRUE(reopened.open(out, &error)) << error.toStdString();
  EXPECT_EQ(reopened.bodyText(), doc.bodyText());
  // With the keys used up in body and header, a second pass over the saved file finds nothing.
  EXPECT_EQ(reopened.replace({{QStringLiteral("合同编号"), QStringLiteral("x")}}), 0);
}

// At the first bracket only the shorter key fits, so its closing bracket stays as text. At the
// second both fit and the longer one has to win, or "止]" would be left over. The first replacement
// contains its own key, and the count of 2 shows that inserted text is not searched again.
TEST(DocxTemplate, LongerKeyWinsAndReplacementIsNotSearchedAgain) {
  QTemporaryDir dir;
  const QString tpl = dir.filePath(QStringLiteral("t.docx"));
  ASSERT_TRUE(writeZip(tpl, {{"word/document.xml", QByteArray(kDocHead) +
                                                      "<w:p><w:r><w:t>[日期][日期止]</w:t></w:r></w:p></w:body></w:document>"}}));
  DocxTemplate doc;
  ASSERT_TRUE(doc.open(tpl));
  EXPECT_EQ(doc.replace({{QStringLiteral("[日期"), QStringLiteral("<[日期>")}, {QStringLiteral("[日期止]"), QStringLiteral("止")}}), 2);
  EXPECT_EQ(doc.bodyText(), QStringLiteral("<[日期>]止"));
}

// Opens a missing file, a zip without a Word document part and one whose XML breaks off. After
// these failures the same object must still open a good template, and a save to a place that
// cannot be written must report an error and create nothing.
TEST(DocxTemplate, ErrorsLeaveNoFile) {
  QTemporaryDir dir;
  QString error;
  DocxTemplate doc;
  EXPECT_FALSE(doc.open(dir.filePath(QStringLiteral("missing.docx")), &error));
  EXPECT_FALSE(error.isEmpty());
  const QString notWord = dir.filePath(QStringLiteral("a.docx"));
  ASSERT_TRUE(writeZip(notWord, {{"xl/workbook.xml", "<workbook/>"}}));
  error.clear();
  EXPECT_FALSE(doc.open(notWord, &error));
  EXPECT_FALSE(error.isEmpty());
  const QString broken = dir.filePath(QStringLiteral("b.docx"));
  ASSERT_TRUE(writeZip(broken, {{"word/document.xml", "<w:document><w:body>"}}));
  error.clear();
  EXPECT_FALSE(doc.open(broken, &error));
  EXPECT_FALSE(error.isEmpty());

  const QString tpl = dir.filePath(QStringLiteral("t.docx"));
  ASSERT_TRUE(writeZip(tpl, {{"word/document.xml", templateDocument()}}));
  ASSERT_TRUE(doc.open(tpl, &error));
  // Cleared so that the message checked next can come only from the failed save.
  error.clear();
  EXPECT_FALSE(doc.saveAs(QStringLiteral("/proc/contract.docx"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/contract.docx")));
}
