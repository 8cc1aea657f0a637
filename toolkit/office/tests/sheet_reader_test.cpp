// The sheet reader on cells as other programs write them: inline strings,
// rich text, references past the sheet's limits, cells it cannot read, and
// a seeded set of mutated workbooks.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <random>

#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/tests/biff8_writer.h"
#include "toolkit/office/tests/minimal_xlsx.h"
#include "toolkit/office/zip_package.h"

using namespace office;

namespace {

class SheetCells : public ::testing::Test {
 protected:
  // Reads a one-sheet workbook; false with the error in `error`.
  bool read(const QByteArray& rows, const QByteArray& strings = {}) {
    const QString path = dir.filePath(QString("s%1.xlsx").arg(++n));
    EXPECT_TRUE(minimal_xlsx::write(path, "表", rows, strings));
    error.clear();
    return reader.open(path, &error);
  }
  const ReadSheet& sheet() { return reader.sheet(0); }

  QTemporaryDir dir;
  int n = 0;
  SheetReader reader;
  QString error;
};

}  // namespace

TEST_F(SheetCells, InlineStringsAndRichTextAreReadAsText) {
  const QByteArray strings =
      "<si><t>普通</t></si>"
      "<si><r><t>晴</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">廊 </t></r><r><t>2011</t></r></si>"
      "<si><t>甲</t><rPh sb=\"0\" eb=\"1\"><t>ジャ</t></rPh></si>"
      "<si><t>一_x000D_二</t></si>";
  ASSERT_TRUE(read("<row r=\"5\">"
                   "<c r=\"A5\" t=\"inlineStr\"><is><t>130</t></is></c>"
                   "<c r=\"B5\" t=\"inlineStr\"><is><r><t>1</t></r><r><rPr><i/></rPr><t>30.5</t></r></is></c>"
                   "<c r=\"C5\" t=\"s\"><v>1</v></c>"
                   "<c r=\"D5\" t=\"s\"><v>2</v></c>"
                   "<c r=\"E5\" t=\"s\"><v>0</v></c>"
                   "<c r=\"F5\" t=\"inlineStr\"><is><t>E1(表具已停用)</t></is></c>"
                   "<c r=\"G5\"><v>42.5</v></c>"
                   "<c r=\"H5\" t=\"s\"><v>3</v></c>"
                   "<c r=\"I5\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c>"
                   "</row>",
                   strings))
      << error.toStdString();
  const ReadSheet& s = sheet();
  EXPECT_EQ(s.text(4, 0), "130");
  EXPECT_FALSE(s.number(4, 0));  // a text, as the sheet holds it
  EXPECT_EQ(s.text(4, 1), "130.5");
  EXPECT_EQ(s.text(4, 2), "晴廊 2011");
  EXPECT_EQ(s.text(4, 3), "甲");  // the phonetic run is no part of the text
  EXPECT_EQ(s.text(4, 4), "普通");
  EXPECT_EQ(s.text(4, 5), "E1(表具已停用)");
  EXPECT_EQ(s.number(4, 6), 42.5);
  EXPECT_EQ(s.text(4, 7), "一\r二");
  EXPECT_EQ(s.text(4, 8), " ");
  ASSERT_TRUE(s.usedRange());
  EXPECT_EQ(s.usedRange()->lastCol, 8);
}

TEST_F(SheetCells, ACellThatCannotBeReadRefusesTheFileByName) {
  const QByteArray strings = "<si><t>x</t></si>";
  const struct {
    const char* cell;
    const char* name;  // the name the message carries
  } cases[] = {
      {"<c r=\"F1\" t=\"s\"><v>7</v></c>", "F1"},       // no such shared string
      {"<c r=\"F1\" t=\"s\"><v>-1</v></c>", "F1"},
      {"<c r=\"F1\" t=\"s\"><v>x</v></c>", "F1"},
      {"<c r=\"AB1\" t=\"zz\"><v>1</v></c>", "AB1"},  // a type no program writes
      {"<c r=\"F1\" t=\"d\"><v>morgen</v></c>", "F1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_FALSE(read(QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>") + c.cell + "</row>", strings));
    EXPECT_TRUE(error.contains(QString("单元格 %1 无法读取").arg(c.name))) << error.toStdString();
  }
  // Shared-string cells without the shared strings.
  EXPECT_FALSE(read("<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c></row>"));
  EXPECT_TRUE(error.contains("单元格 C3 无法读取")) << error.toStdString();
  // A cell without a value is an empty cell, not an unreadable one.
  EXPECT_TRUE(read("<row r=\"1\"><c r=\"A1\" t=\"s\"/><c r=\"B1\" t=\"inlineStr\"/><c r=\"C1\"><f>1+1</f></c></row>", strings))
      << error.toStdString();
  EXPECT_EQ(sheet().text(0, 0), "");
}

TEST_F(SheetCells, ANumericCellWhoseTextIsNoDecimalNumberRefusesTheFile) {
  const QByteArray nines(400, '9');
  const struct {
    QByteArray cell;  // in F5
    QString shown;  // the text the message ends with (at most 40 characters of it)
  } refused[] = {
      {"<c r=\"F5\"><v>0x10</v></c>", "0x10"},          // read as 0 before
      {"<c r=\"F5\" t=\"n\"><v>1e309</v></c>", "1e309"},  // read as inf
      {"<c r=\"F5\"><v>NaN</v></c>", "NaN"},            // read as nan
      {"<c r=\"F5\"><v>-inf</v></c>", "-inf"},
      {"<c r=\"F5\"><v>" + nines + "</v></c>", QString(40, u'9') + "…"},
      {"<c r=\"F5\"><v>12abc</v></c>", "12abc"},
      {"<c r=\"F5\"><v>1,200</v></c>", "1,200"},
      {"<c r=\"F5\"><v>1e</v></c>", "1e"},
      {"<c r=\"F5\"><f>A1*2</f><v>0x20</v></c>", "0x20"},  // a formula's computed value too
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.cell.left(60).toStdString());
    EXPECT_FALSE(read("<row r=\"5\"><c r=\"A5\"><v>1</v></c>" + c.cell + "</row>"));
    EXPECT_TRUE(error.endsWith("第5行第6列数值格式错误：" + c.shown)) << error.toStdString();
  }
  // Decimal numbers as programs write them are read.
  const struct {
    const char* text;
    double value;
  } read_[] = {{"12", 12}, {"-0.5", -0.5}, {"1.5E-3", 0.0015}, {"+7", 7}, {".25", 0.25}, {"1E+20", 1e20}, {"3.", 3}};
  for (const auto& c : read_) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(read(QByteArray("<row r=\"5\"><c r=\"F5\"><v>") + c.text + "</v></c></row>")) << error.toStdString();
    EXPECT_EQ(sheet().number(4, 5), c.value);
  }
}

TEST_F(SheetCells, ReferencesPastTheSheetsLimitsAreRefused) {
  const struct {
    const char* rows;
    bool read;
  } cases[] = {
      {"<row r=\"1\"><c r=\"A99999999999\"><v>1</v></c></row>", false},  // wrapped to row 5 before
      {"<row r=\"1\"><c r=\"A4294967301\"><v>1</v></c></row>", false},
      {"<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>", false},
      {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", false},
      {"<row r=\"1\"><c r=\"AAAAAAAAAAAAAAA1\"><v>1</v></c></row>", false},
      {"<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>", false},
      {"<row r=\"99999999999\"><c><v>1</v></c></row>", false},
      {"<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>", true},
      {"<row r=\"3\"><c r=\"$C$3\"><v>7</v></c></row>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const bool ok = read(c.rows);
    EXPECT_EQ(ok, c.read) << error.toStdString();
    if (!ok) {
      EXPECT_FALSE(error.isEmpty());
    }
  }
  ASSERT_TRUE(read("<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>"));
  EXPECT_EQ(sheet().number(1048575, 16383), 7);
  ASSERT_EQ(sheet().cells.size(), 1u);
}

TEST(SheetReaderFuzz, MutatedWorkbooksAreReadOrRefusedWithAMessage) {
  QTemporaryDir dir;
  const QByteArray strings = "<si><t>序</t></si><si><r><t>E</t></r><r><t>1</t></r></si>";
  const QByteArray rows =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>电表分表抄见数一览表</t></is></c></row>"
      "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>0</v></c><c r=\"D4\" t=\"str\"><v>表具编号</v></c></row>"
      "<row r=\"5\"><c r=\"A5\"><v>1</v></c><c r=\"D5\" t=\"s\"><v>1</v></c>"
      "<c r=\"F5\" t=\"inlineStr\"><is><r><t>13</t></r><r><t>0</t></r></is></c><c r=\"G5\" t=\"b\"><v>1</v></c></row>";
  const auto parts = minimal_xlsx::parts("抄见数输入", rows, strings);
  // Tokens that mutations splice in: what broke readers before.
  const QByteArray tokens[] = {"r=\"A99999999999\"", "r=\"XFD1048577\"", "t=\"inlineStr\"", "t=\"s\"", "t=\"e\"",
                               "<v>99</v>",        "<is>",             "</is>",          "<r>",     "_x0000_",
                               "<row r=\"0\">",    "<c>",              "&#0;",           "\xff\xfe", "<v>1e400</v>"};
  std::mt19937 random(20261219);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  int refused = 0, readOk = 0;
  for (int i = 0; i < 300; ++i) {
    auto mutated = parts;
    // Mostly the sheet or the shared strings; now and then another part.
    const int which = i % 5 == 4 ? pick(int(mutated.size())) : (i % 2 ? 4 : 5);
    QByteArray& xml = mutated[size_t(which)].second;
    for (int m = 0, count = 1 + pick(4); m < count && !xml.isEmpty(); ++m) {
      const int at = pick(int(xml.size()));
      switch (pick(4)) {
        case 0: xml[at] = char(random()); break;                              // a byte changed
        case 1: xml.remove(at, 1 + pick(8)); break;                           // bytes cut out
        case 2: xml.insert(at, tokens[pick(int(std::size(tokens)))]); break;       // a token spliced in
        case 3: xml.truncate(at); break;                                      // the part cut short
      }
    }
    const QString path = dir.filePath(QString("f%1.xlsx").arg(i));
    QByteArray file;
    ASSERT_TRUE(office::writeZipPackage(path, mutated, nullptr));
    if (i % 10 == 9) {  // the zip itself damaged
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      file = f.readAll();
      file[pick(int(file.size()))] = char(random());
      f.seek(0);
      f.write(file);
    }
    SheetReader reader;
    QString error;
    if (reader.open(path, &error)) {
      ++readOk;
      for (const ReadSheet& s : reader.sheets())
        for (const auto& [pos, cell] : s.cells) {
          EXPECT_GE(pos.first, 0);
          EXPECT_LT(pos.first, 1048576);
          EXPECT_GE(pos.second, 0);
          EXPECT_LT(pos.second, 16384);
        }
    } else {
      ++refused;
      EXPECT_FALSE(error.trimmed().isEmpty()) << i;
    }
  }
  // The set reaches both ends: files read and files refused.
  EXPECT_GT(readOk, 10);
  EXPECT_GT(refused, 10);
}

// A part cut short is what made the library's parser read past the part's
// end: each is refused by its name, whichever part it is.
TEST(SheetReaderDamage, APartCutShortIsRefusedByItsName) {
  QTemporaryDir dir;
  const auto parts = minimal_xlsx::parts("表", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", "<si><t>序</t></si>");
  for (size_t which = 0; which < parts.size(); ++which) {
    auto damaged = parts;
    QByteArray& xml = damaged[which].second;
    xml.truncate(xml.lastIndexOf('<') + 2);  // inside the last tag
    SCOPED_TRACE(damaged[which].first.toStdString());
    const QString path = dir.filePath(QString("d%1.xlsx").arg(which));
    ASSERT_TRUE(office::writeZipPackage(path, damaged, nullptr));
    SheetReader reader;
    QString error;
    EXPECT_FALSE(reader.open(path, &error));
    EXPECT_TRUE(error.contains(damaged[which].first)) << error.toStdString();
  }
}

// Column ranges as a hostile file gives them: a range past the sheet's last
// column is refused at once by the sheet's name (it kept the reader busy for
// minutes, a width stored for each column); the ranges of the sheet are read.
TEST(SheetReaderColumns, AColumnRangePastTheSheetIsRefused) {
  QTemporaryDir dir;
  int n = 0;
  auto withCols = [&](const QByteArray& cols) {
    auto parts = minimal_xlsx::parts("表", "<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
    QByteArray& sheet = parts[4].second;
    sheet.replace("<sheetData>", "<cols>" + cols + "</cols><sheetData>");
    const QString path = dir.filePath(QString("cols%1.xlsx").arg(++n));
    EXPECT_TRUE(office::writeZipPackage(path, parts, nullptr));
    return path;
  };
  for (const char* cols : {"<col min=\"1\" max=\"4294967297\" width=\"12.7109375\" customWidth=\"1\"/>",
                           "<col min=\"1\" max=\"16385\" width=\"12\"/>", "<col min=\"0\" max=\"3\" width=\"12\"/>",
                           "<col min=\"-4294967295\" max=\"1\" width=\"12\"/>",
                           "<col min=\"2\" max=\"3\" width=\"9\"/><col min=\"4\" max=\"x\" hidden=\"1\"/>"}) {
    SCOPED_TRACE(cols);
    const QString path = withCols(cols);
    QElapsedTimer timer;
    timer.start();
    SheetReader reader;
    QString error;
    EXPECT_FALSE(reader.open(path, &error));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(error.contains("xl/worksheets/sheet1.xml: 列范围无效或超出工作表范围")) << error.toStdString();
  }

  // Up to the sheet's last column, as Excel writes hidden trailing columns.
  SheetReader reader;
  QString error;
  ASSERT_TRUE(reader.open(withCols("<col min=\"1\" max=\"2\" width=\"20.7109375\" customWidth=\"1\"/>"
                                   "<col min=\"5\" max=\"16384\" width=\"9\" hidden=\"1\"/>"),
                          &error))
      << error.toStdString();
  const ReadSheet& sheet = reader.sheet(0);
  EXPECT_EQ(sheet.number(0, 0), 7);
  ASSERT_TRUE(sheet.columnWidths.count(1));
  EXPECT_NEAR(sheet.columnWidths.at(1), 20, 0.01);
  EXPECT_FALSE(sheet.columnWidths.count(2));
  EXPECT_TRUE(sheet.hiddenColumns.count(16383));
  EXPECT_FALSE(sheet.hiddenColumns.count(3));
  EXPECT_EQ(sheet.columnWidths.rbegin()->first, 16383);
}

// Damaged .xls containers made the .xls library read past its buffers (a
// directory entry's name decoded with the length the entry gives, a
// directory read from the header): each is refused, naming what is wrong,
// before the library opens it.
TEST(SheetReaderXls, ADamagedContainerIsRefusedBeforeTheLibraryReadsIt) {
  const QString data = QString::fromLocal8Bit(qgetenv("QL_SOURCE_DIR")) + "/toolkit/office/tests/data/xls/";
  const struct {
    const char* file;
    const char* why;
  } files[] = {
      {"02449_xls_ole.xls", "目录项 0 的名称长度 34401 超出其名称的 64 字节"},
      {"02457_xls_ole.xls", "扇区分配表的扇区数 4294967294 超出文件"},
      {"02473_xls_ole.xls", "扇区分配表的扇区数 4294967294 超出文件"},
      {"02475_xls_ole.xls", "扇区分配表的扇区数 4294967295 超出文件"},
      {"02494_xls_ole.xls", "扇区分配表的扇区数 4294967295 超出文件"},
      {"02498_xls_ole.xls", "扇区分配表的扇区数 1004893091 超出文件"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    ASSERT_TRUE(QFile::exists(data + f.file));
    SheetReader reader;
    QString error;
    EXPECT_FALSE(reader.open(data + f.file, &error));
    EXPECT_TRUE(error.contains(QString("不是可读的 Excel 97-2003 工作簿（%1）").arg(f.why))) << error.toStdString();
    EXPECT_EQ(reader.sheetCount(), 0);
  }

  // The same faults, one at a time, in a workbook that is otherwise sound:
  // header at 0, allocation table in sector 0 (at 512), directory in
  // sector 1 (at 1024: the root entry, then the workbook's), the workbook
  // stream from sector 2.
  Biff8Writer x;
  const int s = x.addSheet("抄见数输入");
  x.setText(s, 0, 0, "序");
  x.setNumber(s, 1, 0, 1350.5);
  const QByteArray sound = x.toBytes();
  const auto set16 = [](QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
  const auto set32 = [](QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
  const struct {
    std::function<void(QByteArray&)> damage;
    const char* why;
  } cases[] = {
      {[&](QByteArray& b) { set16(b, 1024 + 64, 34401); }, "目录项 0 的名称长度 34401 超出其名称的 64 字节"},
      {[&](QByteArray& b) { set16(b, 1024 + 128 + 64, 66); }, "目录项 1 的名称长度 66 超出其名称的 64 字节"},
      {[&](QByteArray& b) { set16(b, 1024 + 128 + 64, 17); }, "目录项 1 的名称长度 17 超出其名称的 64 字节"},
      {[&](QByteArray& b) { set32(b, 0x30, 0xFFFFFFFF); }, "目录的扇区号 4294967295 超出文件"},
      {[&](QByteArray& b) { set32(b, 0x30, 0xFFFFFFFE); }, "没有目录"},
      {[&](QByteArray& b) { set32(b, 0x2C, 0xFFFFFFFE); }, "扇区分配表的扇区数 4294967294 超出文件"},
      {[&](QByteArray& b) { set32(b, 0x4C, 999); }, "扇区分配表的扇区号 999 超出文件"},
      {[&](QByteArray& b) { set32(b, 512 + 4 * 3, 2); }, "工作簿流的扇区链有环"},
      {[&](QByteArray& b) { set32(b, 1024 + 128 + 116, 4000); }, "工作簿流的扇区号 4000 超出文件"},
      {[&](QByteArray& b) { set32(b, 1024 + 128 + 120, 100000); }, "工作簿流的长度 100000 超出其扇区"},
      {[&](QByteArray& b) { set16(b, 0x1C, 0xFEFF); }, "文件头的字节序标记无效"},
      {[&](QByteArray& b) { set16(b, 0x1E, 16); }, "扇区大小无效（2^16）"},
      {[&](QByteArray& b) { b.truncate(300); }, "文件头不完整"},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("damaged.xls");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QByteArray bytes = sound;
    c.damage(bytes);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    SheetReader reader;
    QString error;
    EXPECT_FALSE(reader.open(path, &error));
    EXPECT_TRUE(error.contains(QString("不是可读的 Excel 97-2003 工作簿（%1）").arg(c.why))) << error.toStdString();
  }

  ASSERT_TRUE(x.save(path));
  SheetReader reader;
  QString error;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  EXPECT_EQ(reader.sheet(0).name, "抄见数输入");
  EXPECT_EQ(reader.sheet(0).text(0, 0), "序");
  EXPECT_EQ(reader.sheet(0).number(1, 0), 1350.5);
}
