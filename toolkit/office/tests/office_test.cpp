#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <xlsxwriter.h>
#include <zip.h>

#include "biff8_writer.h"
#include "toolkit/office/docx_template.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_update.h"
#include "toolkit/office/workbook_writer.h"

using namespace office;

namespace {

// The names of the entries of a zip file, and one entry's bytes.
QStringList zipNames(const QString& path) {
  QStringList names;
  int err = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!za) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
  zip_discard(za);
  return names;
}

QByteArray zipEntry(const QString& path, const QString& name) {
  int err = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!za) return {};
  QByteArray out;
  zip_stat_t st;
  if (zip_stat(za, name.toUtf8().constData(), 0, &st) == 0) {
    zip_file_t* f = zip_fopen(za, name.toUtf8().constData(), 0);
    out.resize(qsizetype(st.size));
    zip_fread(f, out.data(), st.size);
    zip_fclose(f);
  }
  zip_discard(za);
  return out;
}

bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries) {
  int err = 0;
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  for (const auto& [name, data] : entries) {
    zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
    if (zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) return false;
  }
  return zip_close(za) == 0;
}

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
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A sheet laid out like a grid export: three merged title rows, two heading
// rows with merged headings, then the data rows with borders.
int buildExportSheet(WorkbookWriter& w, const QString& name, int dataRows) {
  QString error;
  const int s = w.addSheet(name, &error);
  EXPECT_GE(s, 0) << error.toStdString();
  const int n = 4;
  w.setText(s, 0, 0, QStringLiteral("应收款明细表"));
  w.setText(s, 1, 0, QStringLiteral("2024年01月"));
  w.setText(s, 2, 0, QStringLiteral("打印日期：2024年02月01日"));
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
    w.setText(s, r, 0, QStringLiteral("%1").arg(i + 1, 5, 10, QChar('0')), CellStyle::format("@"));
    w.setText(s, r, 1, QStringLiteral("客户%1").arg(i));
    w.setMoney(s, r, 2, Money::fromRaw(qint64(i) * 12345 + 1));
    w.setNumber(s, r, 3, 1.5 + i, CellStyle::format("0.0000"));
  }
  w.setStyle(s, {3, 0, 4 + dataRows, n - 1}, CellStyle().withBorder().withFontSize(10.5));
  const double widths[] = {10, 25.5, 14, 140};
  for (int c = 0; c < n; ++c) w.setColumnWidth(s, c, widths[c]);
  w.setRowHeight(s, 0, 24);
  return s;
}

}  // namespace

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
  for (int i : {0, 1, 999, 1999}) {
    const int r = 5 + i;
    EXPECT_EQ(s.text(r, 0), QStringLiteral("%1").arg(i + 1, 5, 10, QChar('0'))) << r;
    EXPECT_FALSE(s.number(r, 0).has_value()) << "text stays text: " << r;
    EXPECT_EQ(s.text(r, 1), QStringLiteral("客户%1").arg(i)) << r;
    ASSERT_TRUE(s.number(r, 2).has_value()) << r;
    EXPECT_EQ(Money::fromDouble(*s.number(r, 2)), Money::fromRaw(qint64(i) * 12345 + 1)) << r;
    EXPECT_EQ(s.text(r, 3), QString::number(1.5 + i, 'f', 4)) << r;
  }
  EXPECT_EQ(s.text(5 + 2, 2), QStringLiteral("2.47"));  // 2.4691 shown by "#0.00"

  std::vector<CellRange> expectMerges = {{0, 0, 0, 3}, {1, 0, 1, 3}, {2, 0, 2, 3}, {3, 0, 3, 1}, {3, 2, 4, 2}};
  std::vector<CellRange> merges = s.merges;
  auto byPos = [](const CellRange& a, const CellRange& b) {
    return std::tie(a.firstRow, a.firstCol) < std::tie(b.firstRow, b.firstCol);
  };
  std::sort(merges.begin(), merges.end(), byPos);
  EXPECT_EQ(merges, expectMerges);
  EXPECT_EQ(s.mergeAt(4, 2), (CellRange{3, 2, 4, 2}));

  ASSERT_EQ(s.columnWidths.size(), 4u);
  // Widths come back as Excel shows them, to its pixel grid (1/7 character).
  EXPECT_EQ(s.columnWidths.at(0), 10);
  EXPECT_NEAR(s.columnWidths.at(1), 25.5, 1.0 / 7);
  EXPECT_EQ(s.columnWidths.at(2), 14);
  EXPECT_EQ(s.columnWidths.at(3), 140);
  EXPECT_NEAR(s.rowHeights.at(0), 24, 0.01);

  const ReadCell* title = s.cell(0, 0);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->style.hAlign, HAlign::Center);
  EXPECT_EQ(title->style.vAlign, VAlign::Center);
  EXPECT_EQ(title->style.fontSize, 14.0);
  EXPECT_EQ(s.cell(2, 0)->style.hAlign, HAlign::Right);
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
  const qint64 raws[] = {-999998, -999993, 1, 10, 9999, 12345678901234LL, 3, 7, -1, 999999999999LL};
  WorkbookWriter w;
  const int s = w.addSheet(QStringLiteral("金额"));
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

TEST(WorkbookWriter, WritesPicturesFromFileAndBytes) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("logo.png"));
  {
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pngBytes(20, 10));
  }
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
  const QStringList names = zipNames(path);
  EXPECT_TRUE(names.contains(QStringLiteral("xl/media/image1.png"))) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("xl/media/image2.jpeg"))) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains(QStringLiteral("xl/drawings/drawing1.xml")));
}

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
    error.clear();
    EXPECT_FALSE(w.save(dir.filePath(QStringLiteral("missing/out.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
  }

  // A failure half way (a picture that is no image) after cells were written:
  // the file that was there stays as it was and no temporary remains.
  const QString path = dir.filePath(QStringLiteral("old.xlsx"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old content");
  }
  struct Case { const char* what; std::function<void(WorkbookWriter&, int)> spoil; };
  const Case cases[] = {
      {"bad picture", [](WorkbookWriter& w, int s) { w.addPicture(s, {.row = 0, .col = 0, .bytes = QByteArray("not an image")}); }},
      {"missing picture file", [](WorkbookWriter& w, int s) { w.addPicture(s, {.row = 0, .col = 0, .path = "/nonexistent.png"}); }},
      {"overlapping merges", [](WorkbookWriter& w, int s) { w.merge(s, {3, 1, 4, 1}); }},
      {"cell outside the sheet", [](WorkbookWriter& w, int s) { w.setText(s, 1048576, 0, "x"); }},
  };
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
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("old.xlsx")}) << c.what;
  }
}

TEST(WorkbookWriter, RefusesSheetNamesExcelRefuses) {
  WorkbookWriter w;
  QString error;
  ASSERT_GE(w.addSheet(QStringLiteral("Sheet1"), &error), 0);
  for (const QString& bad : {QString(), QStringLiteral("  "), QStringLiteral("a/b"), QStringLiteral("a[1]"),
                             QStringLiteral("'x"), QString(32, QChar('x')), QStringLiteral("sheet1")}) {
    error.clear();
    EXPECT_EQ(w.addSheet(bad, &error), -1) << bad.toStdString();
    EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
  }
  EXPECT_GE(w.addSheet(QString(31, QChar(u'表'))), 0);
  EXPECT_EQ(w.sheetCount(), 2);
}

TEST(WorkbookUpdate, AddingASheetKeepsTheOtherSheets) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xlsx"));
  QString error;
  {
    WorkbookWriter w;
    buildExportSheet(w, QStringLiteral("一月"), 20);
    const int s = w.addSheet(QStringLiteral("备注"));
    w.setText(s, 0, 0, QStringLiteral("说明"));
    w.setNumber(s, 1, 0, 0.1);
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();
  }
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

TEST(WorkbookUpdate, ReplacesTheSheetOfTheSameNameInItsPlace) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.xlsx"));
  QString error;
  {
    WorkbookWriter w;
    for (const char* name : {"A", "Report", "C"}) {
      const int s = w.addSheet(QString::fromUtf8(name));
      w.setText(s, 0, 0, QStringLiteral("old %1").arg(name));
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

TEST(WorkbookUpdate, FormulasOfAnExistingWorkbookBecomeValues) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("formula.xlsx"));
  // A workbook with a formula and its cached result, as Excel saves it.
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "F");
  worksheet_write_number(ws, 0, 0, 2, nullptr);
  worksheet_write_number(ws, 0, 1, 3, nullptr);
  worksheet_write_formula_num(ws, 0, 2, "=A1+B1", nullptr, 5);
  worksheet_write_formula_str(ws, 1, 2, "=\"a\"&\"b\"", nullptr, "ab");
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  WorkbookWriter added;
  added.addSheet(QStringLiteral("新"));
  QString error;
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();
  SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheet(0).number(0, 2), 5.0);
  EXPECT_EQ(reader.sheet(0).text(1, 2), QStringLiteral("ab"));
  EXPECT_FALSE(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<f>"));
}

TEST(WorkbookUpdate, AFileThatIsNoWorkbookIsLeftAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("notes.xlsx"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 broken");
  }
  WorkbookWriter added;
  added.addSheet(QStringLiteral("新"));
  QString error;
  EXPECT_FALSE(addOrReplaceSheets(path, added, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("PK\x03\x04 broken"));
}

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

TEST(SheetReader, ReadsLegacyXls) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("legacy.xls"));
  Biff8Writer x;
  const int a = x.addSheet(QStringLiteral("租户"));
  const int b = x.addSheet(QStringLiteral("Sheet2"));
  x.setText(a, 0, 0, QStringLiteral("客户名称"));
  x.setText(a, 0, 1, QStringLiteral("金额"));
  for (int i = 0; i < 300; ++i) {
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
  EXPECT_EQ(s.usedRange(), (CellRange{0, 0, 300, 1}));
  EXPECT_EQ(s.text(0, 0), QStringLiteral("客户名称"));
  EXPECT_EQ(s.text(300, 0), QStringLiteral("客户%1").arg(299 % 7));
  EXPECT_EQ(s.number(300, 1), 100.25 + 299);
  EXPECT_EQ(s.text(1, 1), QStringLiteral("100.25"));
  EXPECT_FALSE(s.number(1, 0).has_value());
  EXPECT_EQ(reader.sheet(1).number(3, 2), -7.5);
  EXPECT_EQ(reader.sheet(1).usedRange(), (CellRange{3, 2, 3, 2}));

  // Adding a sheet to a legacy workbook keeps its values (written as .xlsx).
  WorkbookWriter added;
  added.addSheet(QStringLiteral("新"));
  ASSERT_TRUE(addOrReplaceSheets(path, added, &error)) << error.toStdString();
  SheetReader again;
  ASSERT_TRUE(again.open(path, &error)) << error.toStdString();
  EXPECT_EQ(again.sheetNames(), (QStringList{QStringLiteral("租户"), QStringLiteral("Sheet2"), QStringLiteral("新")}));
  EXPECT_EQ(again.sheet(0).number(300, 1), 100.25 + 299);
}

TEST(SheetReader, ReadsCsvAndRefusesWhatIsNoWorkbook) {
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("meters.csv"));
  {
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("表号,读数\nA-01,123.5\n\"B,02\",007\nnan,inf\n");
  }
  SheetReader reader;
  QString error;
  ASSERT_TRUE(reader.open(csv, &error)) << error.toStdString();
  ASSERT_EQ(reader.sheetCount(), 1);
  EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("meters")});
  const ReadSheet& s = reader.sheet(0);
  EXPECT_EQ(s.text(0, 0), QStringLiteral("表号"));
  EXPECT_EQ(s.number(1, 1), 123.5);
  EXPECT_EQ(s.text(2, 0), QStringLiteral("B,02"));
  EXPECT_EQ(s.text(2, 1), QStringLiteral("007"));  // the text as written, and its number
  EXPECT_EQ(s.number(2, 1), 7.0);
  EXPECT_FALSE(s.number(1, 0).has_value());
  EXPECT_FALSE(s.number(3, 0).has_value());
  EXPECT_FALSE(s.number(3, 1).has_value());
  EXPECT_EQ(s.text(3, 1), QStringLiteral("inf"));

  const QString junk = dir.filePath(QStringLiteral("junk.xlsx"));
  {
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
  }
  for (const QString& bad : {junk, dir.filePath(QStringLiteral("missing.xlsx"))}) {
    error.clear();
    EXPECT_FALSE(reader.open(bad, &error)) << bad.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(reader.sheetCount(), 0);
  }
}

namespace {

const char* kDocHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";

// A contract template as Word leaves it: 合同编号 split over three runs with
// different formatting, 客户名称 whole, 主要条款 in its own paragraph.
QByteArray templateDocument() {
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

QByteArray headerPart() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:p><w:r><w:t>合同</w:t></w:r><w:r><w:t>编号</w:t></w:r></w:p></w:hdr>";
}

}  // namespace

TEST(DocxTemplate, ReplacesPlaceholdersSplitOverRuns) {
  QTemporaryDir dir;
  const QString tpl = dir.filePath(QStringLiteral("合同模板.docx"));
  ASSERT_TRUE(writeZip(tpl, {{"[Content_Types].xml", "<Types/>"},
                             {"word/document.xml", templateDocument()},
                             {"word/header1.xml", headerPart()},
                             {"word/media/image1.png", pngBytes(2, 2)}}));
  DocxTemplate doc;
  QString error;
  ASSERT_TRUE(doc.open(tpl, &error)) << error.toStdString();
  const int n = doc.replace({{QStringLiteral("合同编号"), QStringLiteral("HT-2024<001>&")},
                             {QStringLiteral("客户名称"), QStringLiteral("晴廊\"商贸\"")},
                             {QStringLiteral("主要条款"), QStringLiteral("一、租期\r\n二、租金\n三、押金\x01")},
                             {QStringLiteral("合同终止日期"), QStringLiteral("unused")}});
  EXPECT_EQ(n, 5);  // four in the body, one in the header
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
  EXPECT_EQ(reopened.replace({{QStringLiteral("合同编号"), QStringLiteral("x")}}), 0);
}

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
  error.clear();
  EXPECT_FALSE(doc.saveAs(QStringLiteral("/proc/contract.docx"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/contract.docx")));
}
