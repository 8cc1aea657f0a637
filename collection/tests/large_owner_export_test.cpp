// The receivable list written to the sheet "应收清单" of a workbook.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "collection/large_owner_export.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"

using namespace collection;

namespace {

大业主应收行 row(const char* address, const char* month, const char* amount, bool ticked) {
  大业主应收行 r;
  r.地址 = address;
  r.名称 = "星河公司";
  r.项目名称 = "物业管理费";
  r.应收年月 = month;
  r.金额 = *Money::parse(amount);
  r.勾选 = ticked;
  return r;
}

const std::vector<大业主应收行> kRows{row("晴廊路88号A座101", "202501", "1500", true),
                                      row("晴廊路88号A座101", "202502", "1234.5", false),
                                      row("晴廊路88号B座201", "202503", "980.25", true)};

// A workbook of one sheet with a text in A1 and these column widths.
bool 写入工作簿(const QString& path, const QString& sheet, const QString& a1,
                const std::map<int, double>& widths = {}) {
  office::WorkbookWriter w;
  const int s = w.addSheet(sheet);
  w.setText(s, 0, 0, a1);
  for (const auto& [col, width] : widths) w.setColumnWidth(s, col, width);
  return w.save(path);
}

TEST(LargeOwnerExport, WritesTheListBesideTheOtherSheets) {
  QTemporaryDir dir;
  const QString path = dir.filePath("清单.xlsx");
  ASSERT_TRUE(写入工作簿(path, "其他", "保留"));
  struct Case {
    bool onlyTicked;
    std::vector<int> rows;  // indexes into kRows, in sheet order
  };
  // Ticked rows first, then the whole list over the same sheet: the second
  // export replaces the first and the other sheet stays.
  for (const Case& c : {Case{true, {0, 2}}, Case{false, {0, 1, 2}}, Case{true, {0, 2}}}) {
    QString error;
    ASSERT_TRUE(导出应收清单(path, kRows, c.onlyTicked, &error)) << error.toStdString();
    office::SheetReader reader;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.sheetNames(), (QStringList{"其他", "应收清单"}));
    EXPECT_EQ(reader.sheet("其他")->text(0, 0), "保留");
    const office::ReadSheet* s = reader.sheet("应收清单");
    ASSERT_NE(s, nullptr);
    const QStringList headings{"地址", "姓名（名称）", "收费项目", "应收年月", "应收金额"};
    for (int col = 0; col < 5; ++col) EXPECT_EQ(s->text(0, col), headings[col]);
    ASSERT_TRUE(s->usedRange());
    EXPECT_EQ(s->usedRange()->lastRow, int(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const 大业主应收行& r = kRows[size_t(c.rows[i])];
      const int sr = int(i) + 1;
      EXPECT_EQ(s->text(sr, 0), r.地址);
      EXPECT_EQ(s->text(sr, 1), r.名称);
      EXPECT_EQ(s->text(sr, 2), r.项目名称);
      EXPECT_EQ(s->text(sr, 3), r.应收年月);
      EXPECT_FALSE(s->number(sr, 3)) << "a month stays text";
      ASSERT_TRUE(s->number(sr, 4));
      EXPECT_DOUBLE_EQ(*s->number(sr, 4), r.金额.toDouble());
      EXPECT_EQ(s->text(sr, 4), r.金额.toPlainString()) << "the general format";
      EXPECT_FALSE(s->cell(sr, 4)->style.numberFormat.has_value());
    }
  }
}

// Columns A to C take their widths; the other columns of a sheet written
// before keep theirs, as a new sheet keeps the default.
TEST(LargeOwnerExport, TheSheetKeepsTheWidthsOfItsOtherColumns) {
  QTemporaryDir dir;
  const QString path = dir.filePath("清单.xlsx");
  ASSERT_TRUE(写入工作簿(path, "应收清单", "旧", {{0, 8}, {3, 20}, {4, 18}, {6, 12}}));
  QString error;
  ASSERT_TRUE(导出应收清单(path, kRows, false, &error)) << error.toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  const office::ReadSheet* s = reader.sheet("应收清单");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->columnWidths, (std::map<int, double>{{0, 30}, {1, 25}, {2, 15}, {3, 20}, {4, 18}, {6, 12}}));
  EXPECT_EQ(s->text(0, 0), "地址");
  const QString fresh = dir.filePath("新.xlsx");
  ASSERT_TRUE(导出应收清单(fresh, kRows, false, &error)) << error.toStdString();
  ASSERT_TRUE(reader.open(fresh, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheet("应收清单")->columnWidths, (std::map<int, double>{{0, 30}, {1, 25}, {2, 15}}));
}

TEST(LargeOwnerExport, FailuresAreReported) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(导出应收清单(dir.filePath("空.xlsx"), {}, false, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("空.xlsx")));
  // A file that is no workbook is left alone.
  const QString text = dir.filePath("说明.xlsx");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no workbook");
  }
  error.clear();
  EXPECT_FALSE(导出应收清单(text, kRows, false, &error));
  EXPECT_TRUE(error.startsWith("导出失败")) << error.toStdString();
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("no workbook"));
  // A folder that does not exist.
  error.clear();
  EXPECT_FALSE(导出应收清单(dir.filePath("无此目录/清单.xlsx"), kRows, false, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
