#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

#include "tests/support/books_check.h"
#include "app/catalog.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "receipts/print_file_export.h"
#include "receipts/print_file_export_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"

using namespace receipts;

namespace {

单张票据 完整单张() {
  单张票据 r;
  r.开票项目 = "0706 租赁业";
  r.发票种类 = "10000004 广东省地方税收通用发票（电子-单联平推式）";
  r.付款方名称 = "禾丰餐饮";
  r.付款方证件类型 = "8 纳税人识别号";
  r.付款方手机号码 = "013800000000";
  r.付款方证件号码 = "0091440000";
  r.合计金额 = "1500.00";
  r.行[0] = {"租金", "1000.00", "2026年6月"};
  r.行[1] = {"物业费", "300.00", ""};
  r.行[3] = {"停车费", "200.00", ""};
  return r;
}

批量票据信息 批量一张(const QString& payer, const QString& lines) {
  批量票据信息 r;
  r.开票项目 = "0706 租赁业";
  r.付款方类型 = "1 单位";
  r.付款方名称 = payer;
  r.付款方证件类型 = "8 纳税人识别号";
  r.付款方证件号码 = "0091";
  r.合计金额 = "100.00";
  r.明细数据 = lines;
  return r;
}

// A template: an explanation sheet and GDDSFP with its heading row and old
// rows below it.
QString 模板(const QDir& dir, const QString& sheetName = "GDDSFP") {
  office::WorkbookWriter w;
  const int a = w.addSheet("说明");
  w.setText(a, 0, 0, "票据打印模板");
  const int s = w.addSheet(sheetName);
  const QStringList heads = {"序号", "发票种类", "开票项目", "付款方类型", "手机", "付款方名称", "证件类型",
                             "证件号码", "合计金额", "附注", "开票项目说明", "金额", "备注"};
  for (int c = 0; c < heads.size(); ++c) w.setText(s, 0, c, heads[c]);
  for (int r = 1; r < 6; ++r)
    for (int c = 0; c < 13; ++c) w.setText(s, r, c, "旧");
  const QString path = dir.filePath("模板.xlsx");
  EXPECT_TRUE(w.save(path));
  return path;
}

}  // namespace

TEST(PrintFileChecks, SingleReceipt) {
  struct Case { const char* label; std::function<void(单张票据&)> change; QString message; };
  const std::vector<Case> cases = {
      {"complete, a gap between lines", [](单张票据&) {}, ""},
      {"no item", [](单张票据& r) { r.开票项目.clear(); }, "请选择开票项目及发票种类"},
      {"no kind", [](单张票据& r) { r.发票种类.clear(); }, "请选择开票项目及发票种类"},
      {"no payer", [](单张票据& r) { r.付款方名称.clear(); }, "没有输入付款方名称"},
      {"no certificate type", [](单张票据& r) { r.付款方证件类型.clear(); }, "没有选择付款方证件"},
      {"line 3 with only a remark", [](单张票据& r) { r.行[2] = {"", "", "备注"}; }, "第3行发票明细数据不完整"},
      {"line 2 without amount", [](单张票据& r) { r.行[1].金额.clear(); }, "第2行发票明细数据不完整"},
      {"blanks count as filled", [](单张票据& r) { r.付款方名称 = "  "; }, ""},
      {"no lines at all", [](单张票据& r) { r.行 = {}; }, ""},
  };
  for (const Case& c : cases) {
    单张票据 r = 完整单张();
    c.change(r);
    EXPECT_EQ(单张检查(r), c.message) << c.label;
  }
}

TEST(PrintFileChecks, Batch) {
  const QString item = "0706 租赁业", kind = "10000004 广东省地方税收通用发票（电子-单联平推式）";
  std::vector<批量票据信息> b = {批量一张("甲", "租金,100.00,|"), 批量一张("乙", "租金,50.00,|,,备注|")};
  // The grid as the window lays it out: five rows a receipt, column 0 its number.
  auto grid = [&](const std::vector<批量票据信息>& batch) {
    std::vector<批量明细格> out;
    for (size_t k = 0; k < batch.size(); ++k) {
      const std::vector<明细行> lines = 明细行列表(batch[k].明细数据);
      for (size_t n = 0; n < 5; ++n) out.push_back({QString::number(k + 1), n < lines.size() ? lines[n] : 明细行{}});
    }
    return out;
  };
  // A record's gap is reported before an earlier receipt's line problem.
  b[1].付款方证件类型.clear();
  b[0].明细数据 = ",100.00,|";
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "第2份发票没有选择付款方证件");
  b[1].付款方证件类型 = "6 身份证";
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "第1份发票明细数据不完整");
  b[0].明细数据 = "租金,100.00,|";
  // The message names the receipt (column 0), not the grid row.
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "第2份发票明细数据不完整");
  b[1].明细数据 = "租金,50.00,|";
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "");
  b[1].付款方类型.clear();
  b[1].付款方名称.clear();
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "第2份发票的收款方式没有选择");
  b[1].付款方类型 = "0 个人";
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "第2份发票没有输入付款方名称");
  b[1].付款方名称 = "乙";
  // A line with 说明 and 金额 but no third value passes (its 备注 empty); one
  // without 金额 does not.
  b[0].明细数据 = "租金,100.00|";
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "");
  b[0].明细数据 = "租金|";
  EXPECT_EQ(批量检查(item, kind, b, grid(b)), "第1份发票明细数据不完整");
  b[0].明细数据 = "租金,100.00|";
  // A batch without receipts has nothing to find wanting.
  EXPECT_EQ(批量检查(item, kind, {}, {}), "");
  EXPECT_EQ(批量检查("", kind, b, grid(b)), "请选择开票项目及发票种类");
}

TEST(PrintFileChecks, LinesFileNamesAndSettings) {
  const auto lines = 明细行列表("a,1,x|b,2|c,3,z", 5);
  ASSERT_EQ(lines.size(), 2u);  // the text after the last "|" is no line
  EXPECT_EQ(lines[1].开票项目说明, "b");
  EXPECT_EQ(lines[1].金额, "2");
  EXPECT_EQ(lines[1].备注, "");  // a line of two values has an empty 备注
  EXPECT_EQ(明细行列表("1,1,1|2,2,2|3,3,3|4,4,4|5,5,5|6,6,6|").size(), 5u);

  EXPECT_EQ(单张文件名(" 禾丰 餐饮\r\n有限公司 "), "禾丰餐饮有限公司.xlsx");
  EXPECT_EQ(单张文件名("   "), ".xlsx");  // a name of blanks only
  // Characters a file name may not hold stay in the name, which is then
  // refused as a whole: nothing is put in their place.
  EXPECT_EQ(单张文件名("a/b:c*?\"<>|"), "a/b:c*?\"<>|.xlsx");
  EXPECT_EQ(单张文件名("..\\..\\x"), "..\\..\\x.xlsx");
  EXPECT_TRUE(可作文件名("禾丰餐饮有限公司.xlsx"));
  EXPECT_TRUE(可作文件名(".xlsx"));
  for (const QString bad : {"a/b.xlsx", "..\\x.xlsx", "a:b.xlsx", "a*.xlsx", "a?.xlsx", "a\".xlsx", "a<.xlsx",
                            "a>.xlsx", "a|.xlsx", "a\tb.xlsx"})
    EXPECT_FALSE(可作文件名(bad)) << bad.toStdString();
  EXPECT_EQ(单张文件名(".禾丰" + QString(120, QChar(0x9910))), ".禾丰" + QString(120, QChar(0x9910)) + ".xlsx");
  EXPECT_EQ(批量文件名(QDateTime(QDate(2026, 6, 3), QTime(14, 5, 9))), "批处理票据打印文件20260603140509.xlsx");

  QTemporaryDir dir;
  const QString ini = QDir(dir.path()).filePath("票据模板文件.ini");
  票据模板设置 s{"/t/模板.xlsx", "/t/out/", "0706 租赁业", "10000004 通用", "晴廊商管, 有限公司", "\"9144\"",
                "  税务局  ", "8 纳税人识别号"};
  ASSERT_TRUE(保存票据模板设置(ini, s));
  const 票据模板设置 back = 读取票据模板设置(ini);
  EXPECT_EQ(back.收款方名称, "晴廊商管, 有限公司");  // whole lines: a comma stays inside its value
  EXPECT_EQ(back.收款方证件号码, "\"9144\"");
  EXPECT_EQ(back.主管税务机关, "  税务局  ");
  EXPECT_EQ(back.付款方证件类型, "8 纳税人识别号");
  // A file of fewer lines fills only the first fields.
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("/t/a.xlsx\n/t/out/\n");
  f.close();
  const 票据模板设置 two = 读取票据模板设置(ini);
  EXPECT_EQ(two.导出文件夹, "/t/out/");
  EXPECT_TRUE(two.开票项目.isEmpty());
}

TEST(PrintFileWorkbook, SingleAndBatchRowsReadBack) {
  QTemporaryDir dir;
  const QString templ = 模板(QDir(dir.path()));
  const QString out = QDir(dir.path()).filePath("单张.xlsx");
  ASSERT_TRUE(写打印文件(templ, out, {单张打印票据(完整单张())}));
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(out));
  EXPECT_EQ(reader.sheetNames(), (QStringList{"说明", "GDDSFP"}));
  EXPECT_EQ(reader.sheet(0).text(0, 0), "票据打印模板");
  const office::ReadSheet* s = reader.sheet("GDDSFP");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text(0, 10), "开票项目说明");  // row 1 is the template's
  // The whole of columns E and H takes the text format, the heading too,
  // which keeps its text.
  for (const int c : {4, 7}) {
    ASSERT_NE(s->cell(0, c), nullptr) << c;
    EXPECT_EQ(s->cell(0, c)->style.numberFormat.value_or(""), "@") << c;
  }
  EXPECT_EQ(s->text(0, 4), "手机");
  EXPECT_EQ(s->text(0, 7), "证件号码");
  EXPECT_EQ(s->cell(0, 3)->style.numberFormat.value_or(""), "");
  // The lines up to the first without 开票项目说明: rows 2 and 3, A to J
  // only on row 2; 停车费 after the gap is not written.
  EXPECT_EQ(s->number(1, 0), 1.0);
  EXPECT_EQ(s->text(1, 3), "1 单位");
  EXPECT_EQ(s->text(1, 4), "013800000000");  // the mobile number keeps its leading zero
  EXPECT_EQ(s->cell(1, 4)->style.numberFormat.value_or(""), "@");
  EXPECT_EQ(s->text(1, 7), "0091440000");
  EXPECT_EQ(s->cell(1, 7)->style.numberFormat.value_or(""), "@");
  EXPECT_EQ(s->text(1, 8), "1500.00");
  EXPECT_EQ(s->text(1, 10), "租金");
  EXPECT_EQ(s->text(2, 10), "物业费");
  EXPECT_EQ(s->text(3, 10), "");
  EXPECT_EQ(s->text(3, 11), "");
  for (int c = 0; c < 10; ++c) EXPECT_EQ(s->text(2, c), "") << c;
  // The old rows below are gone.
  EXPECT_EQ(s->text(4, 0), "");
  EXPECT_EQ(s->text(5, 12), "");

  // A batch of two receipts of two lines: rows 2 to 5, A = 1 and 2.
  const std::vector<批量票据信息> b = {批量一张("甲", "租金,100.00,|物业费,20.00,a|"),
                                       批量一张("乙", "租金,50.00,|水费,5.00,|")};
  ASSERT_TRUE(写打印文件(templ, out, 批量打印票据("10000004 通用", b)));
  ASSERT_TRUE(reader.open(out));
  s = reader.sheet("GDDSFP");
  EXPECT_EQ(s->number(1, 0), 1.0);
  EXPECT_EQ(s->text(1, 5), "甲");
  EXPECT_EQ(s->text(2, 0), "");
  EXPECT_EQ(s->text(2, 12), "a");
  EXPECT_EQ(s->number(3, 0), 2.0);
  EXPECT_EQ(s->text(3, 1), "10000004 通用");
  EXPECT_EQ(s->text(4, 10), "水费");
  EXPECT_EQ(s->text(5, 10), "");
  // The batch leaves the mobile and certificate columns' format to the template.
  ASSERT_NE(s->cell(1, 7), nullptr);
  EXPECT_EQ(s->text(1, 7), "0091");
  EXPECT_NE(s->cell(1, 7)->style.numberFormat.value_or(""), "@");

  // A receipt without lines gets no row of its own: the next receipt's A to
  // J overwrite its own; the last one's stay on a row without K to M.
  const std::vector<批量票据信息> gaps = {批量一张("甲", "租金,100.00,|"), 批量一张("乙", ""),
                                          批量一张("丙", "水费,5.00,|"), 批量一张("丁", "")};
  ASSERT_TRUE(写打印文件(templ, out, 批量打印票据("10000004 通用", gaps)));
  ASSERT_TRUE(reader.open(out));
  s = reader.sheet("GDDSFP");
  EXPECT_EQ(s->text(1, 5), "甲");
  EXPECT_EQ(s->number(2, 0), 3.0);
  EXPECT_EQ(s->text(2, 5), "丙");
  EXPECT_EQ(s->text(2, 10), "水费");
  EXPECT_EQ(s->number(3, 0), 4.0);
  EXPECT_EQ(s->text(3, 5), "丁");
  EXPECT_EQ(s->text(3, 10), "");
  EXPECT_EQ(s->text(4, 5), "");
  // A single receipt whose first line has no 开票项目说明 gives no data rows;
  // its columns E and H still take the text format.
  单张票据 none = 完整单张();
  none.行[0].开票项目说明.clear();
  EXPECT_TRUE(单张打印票据(none).行.empty());
  ASSERT_TRUE(写打印文件(templ, out, {}, nullptr, nullptr, true));
  ASSERT_TRUE(reader.open(out));
  s = reader.sheet("GDDSFP");
  const auto format = [&](int row, int col) {
    const office::ReadCell* c = s->cell(row, col);
    return c ? c->style.numberFormat.value_or("") : QString();
  };
  for (int row : {1, 3, 5}) {
    EXPECT_EQ(s->text(row, 4), "") << row;
    EXPECT_EQ(format(row, 4), "@") << row;
    EXPECT_EQ(format(row, 7), "@") << row;
    EXPECT_NE(format(row, 5), "@") << row;
  }
}

// The batch goes into the file as its grid shows it: each change of the
// sequence number starts that receipt of the batch, each row with
// 开票项目说明 and 金额 is a line, whatever the records' own line data; a row
// that names no receipt of the batch ends the fill.
TEST(PrintFileWorkbook, TheBatchIsWrittenAsItsGridShowsIt) {
  const std::vector<批量票据信息> b = {批量一张("甲", "租金,100.00,|"), 批量一张("乙", "水费,5.00,|"),
                                       批量一张("丙", "电费,9.00,|")};
  const std::vector<批量明细格> grid = {
      {"1", {"租金", "100.00", ""}}, {"1", {"物业费", "20.00", "备"}}, {"1", {"", "", ""}},
      {"2", {"水费", "", ""}},       {"3", {"电费", "9.00", ""}},      {"3", {"说明", "1.00", "x"}},
  };
  const auto receipts = 网格打印票据("10000004 通用", b, grid);
  ASSERT_TRUE(receipts.has_value());
  ASSERT_EQ(receipts->size(), 3u);
  EXPECT_EQ((*receipts)[0].行.size(), 2u);
  EXPECT_TRUE((*receipts)[1].行.empty());  // 水费 without 金额 is no line
  EXPECT_EQ((*receipts)[2].序号, 3);
  EXPECT_EQ((*receipts)[2].栏[4], "丙");

  QTemporaryDir dir;
  const QString templ = 模板(QDir(dir.path()));
  const QString out = QDir(dir.path()).filePath("批量.xlsx");
  ASSERT_TRUE(复制模板文件(templ, out));
  ASSERT_TRUE(填写打印文件(out, *receipts));
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(out));
  const office::ReadSheet* s = reader.sheet("GDDSFP");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text(1, 5), "甲");
  EXPECT_EQ(s->text(2, 10), "物业费");
  EXPECT_EQ(s->text(2, 12), "备");
  // 乙 has no line: 丙's columns A to J take its row.
  EXPECT_EQ(s->number(3, 0), 3.0);
  EXPECT_EQ(s->text(3, 5), "丙");
  EXPECT_EQ(s->text(4, 10), "说明");
  EXPECT_EQ(s->text(4, 12), "x");
  EXPECT_EQ(s->text(5, 10), "");

  for (const QString& bad : {QString("4"), QString("0"), QString("")}) {
    std::vector<批量明细格> g = grid;
    g.push_back({bad, {"租金", "1.00", ""}});
    EXPECT_FALSE(网格打印票据("10000004 通用", b, g).has_value()) << bad.toStdString();
  }
}

namespace {
QByteArray 内容(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// A template without the sheet GDDSFP is refused; the copy made of it stays
// unfilled at the print file's place, replacing an earlier print file.
TEST(PrintFileWorkbook, RefusesWhatIsNoTemplateAndLeavesItsUnfilledCopy) {
  QTemporaryDir dir;
  QDir d(dir.path());
  const QString wrong = 模板(d, "gddsfp");
  const QString out = d.filePath("out.xlsx");
  QString error;
  打印文件失败 kind = 打印文件失败::无;
  EXPECT_FALSE(写打印文件(wrong, out, {单张打印票据(完整单张())}, &error, &kind));
  EXPECT_EQ(error, "模板文件不是票据打印模板文件，请核对");
  EXPECT_EQ(kind, 打印文件失败::非打印模板);
  EXPECT_EQ(内容(out), 内容(wrong));
  QDir sub(d.filePath("ok"));
  ASSERT_TRUE(d.mkpath("ok"));
  const QString good = 模板(sub);
  ASSERT_TRUE(写打印文件(good, out, {单张打印票据(完整单张())}));
  EXPECT_NE(内容(out), 内容(wrong));
  EXPECT_FALSE(写打印文件(wrong, out, {}, &error));
  EXPECT_EQ(内容(out), 内容(wrong));
  EXPECT_FALSE(QFile::exists(out + ".part.xlsx"));
  QFile xls(d.filePath("a.xls"));
  ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
  xls.write("x");
  xls.close();
  EXPECT_FALSE(写打印文件(d.filePath("a.xls"), out, {}, &error, &kind));
  EXPECT_EQ(kind, 打印文件失败::文件);
}

// Below row 1 only the values of columns A to M are replaced: the cells keep
// their formats, and the columns after M and the merges stay as they were.
TEST(PrintFileWorkbook, TheTemplatesFormatsAndLaterColumnsStay) {
  QTemporaryDir dir;
  office::WorkbookWriter t;
  const int s = t.addSheet("GDDSFP");
  t.setText(s, 0, 0, "序号");
  t.setText(s, 0, 13, "校验");
  for (int r = 1; r < 4; ++r) {
    t.setText(s, r, 2, "旧", office::CellStyle().withFill(0xFFFF00));
    t.setText(s, r, 11, "旧", office::CellStyle::format("0.00"));
    t.setText(s, r, 13, "保留" + QString::number(r));
  }
  t.setText(s, 5, 15, "N");
  t.merge(s, {6, 14, 6, 15});
  const QString templ = QDir(dir.path()).filePath("模板.xlsx");
  ASSERT_TRUE(t.save(templ));
  const QString out = QDir(dir.path()).filePath("out.xlsx");
  const std::vector<批量票据信息> b = {批量一张("甲", "租金,100.00,|")};
  ASSERT_TRUE(写打印文件(templ, out, 批量打印票据("10000004 通用", b)));
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(out));
  const office::ReadSheet* g = reader.sheet("GDDSFP");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->text(0, 13), "校验");
  struct Case {
    int row, col;
    QString text;
    std::optional<unsigned> fill;
    QString format;
  } cases[] = {
      {1, 2, "0706 租赁业", 0xFFFF00, ""},     {2, 2, "", 0xFFFF00, ""},          {3, 2, "", 0xFFFF00, ""},
      {1, 11, "100.00", std::nullopt, "0.00"}, {2, 11, "", std::nullopt, "0.00"}, {1, 13, "保留1", std::nullopt, ""},
      {3, 13, "保留3", std::nullopt, ""},      {5, 15, "N", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g->text(c.row, c.col), c.text) << c.row << "," << c.col;
    const office::ReadCell* cell = g->cell(c.row, c.col);
    ASSERT_NE(cell, nullptr) << c.row << "," << c.col;
    EXPECT_EQ(cell->style.fill, c.fill) << c.row << "," << c.col;
    EXPECT_EQ(cell->style.numberFormat.value_or(""), c.format) << c.row << "," << c.col;
  }
  EXPECT_TRUE(g->mergeAt(6, 15).has_value());
}

namespace {

class PrintFileBooks : public ::testing::Test {
 protected:
  void SetUp() override { 登录测试用户(); }
  TestDatabase t;
  Database& db = t.db();

  void book(const QString& dept, const QString& bookNo, const QString& type, const QStringList& numbers,
            bool returned = false) {
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {bookNo, type});
    db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {"L" + bookNo, dept});
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES (?, ?, ?)",
            {"L" + bookNo, bookNo, returned ? QVariant(QDate(2026, 1, 1)) : QVariant()});
    for (const QString& n : numbers) db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {bookNo, n});
  }
  qint64 id(const QString& book, const QString& number) {
    return db.scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}).toLongLong();
  }
};

}  // namespace

TEST_F(PrintFileBooks, OwnBooksThenSharedWithFreeCounts) {
  book("D01", "B2", "01", {"0101"});
  book("D01", "B1", "01", {"0001", "0002", "0003"});
  book("D01", "B3", "01", {"0201"});
  book("D01", "R1", "01", {"0301"}, true);  // returned
  book("D01", "T1", "02", {"0401"});        // another type
  book("D08", "S1", "01", {"0501", "0502"});
  db.exec("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = 'B3'", {QDate(2026, 6, 1)});  // all issued
  db.exec("UPDATE 票据 SET 作废日期 = ? WHERE 票据编号 = '0002'", {QDateTime(QDate(2026, 6, 1), QTime(9, 0))});
  db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D08 ', 'D01')");
  const auto books = 可用票据簿列表(db, "D01", "01");
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books[0].入库单编号, "B1");
  EXPECT_EQ(books[0].剩余张数, 2);
  EXPECT_EQ(books[1].入库单编号, "B2");
  EXPECT_EQ(books[2].入库单编号, "S1");
  EXPECT_EQ(books[2].剩余张数, 2);
  EXPECT_TRUE(可用票据簿列表(db, "D01", "").empty());
  EXPECT_TRUE(可用票据簿列表(db, "D02", "01").empty());

  // A book with a second open issue row is listed once, with its own free count.
  db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LB1b', 'D01')");
  db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LB1b', 'B1')");
  const auto again = 可用票据簿列表(db, "D01", "01");
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0].入库单编号, "B1");
  EXPECT_EQ(again[0].剩余张数, 2);
}

TEST_F(PrintFileBooks, NumberingAndConflicts) {
  std::vector<批量票据信息> b(3);
  const int stop = 分配票据号(b, 0, "B1", {{"0001", 11}, {"0002", 12}});
  EXPECT_EQ(stop, 2);
  EXPECT_EQ(b[0].票据编号, "0001");
  EXPECT_EQ(b[1].票据ID, "12");
  EXPECT_EQ(b[1].入库单编号, "B1");
  EXPECT_TRUE(b[2].票据编号.isEmpty());
  EXPECT_EQ(分配票据号(b, stop, "B2", {{"0101", 21}}), 3);
  EXPECT_EQ(b[2].票据编号, "0101");
  EXPECT_EQ(b[2].入库单编号, "B2");
  EXPECT_TRUE(票据冲突(b, 2, "11"));
  EXPECT_FALSE(票据冲突(b, 0, "11"));
  EXPECT_FALSE(票据冲突(b, 0, "99"));
}

TEST_F(PrintFileBooks, RecordingIsWholeAndOnlyOnFreeNumbers) {
  book("D01", "B1", "01", {"0001", "0002", "0003"});
  std::vector<批量票据信息> b(2);
  分配票据号(b, 0, "B1", {{"0001", id("B1", "0001")}, {"0002", id("B1", "0002")}});
  b[0].实际票据编号 = "A-778";
  // Another workstation issues the second number meanwhile: nothing is stored.
  Database other = t.openSecond();
  other.exec("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?", {QDate(2026, 6, 2), id("B1", "0002")});
  const 记录结果简 refused = 记录实际票据编号(db, b);
  EXPECT_FALSE(refused.成功);
  EXPECT_TRUE(refused.消息.contains("0002")) << refused.消息.toStdString();
  EXPECT_TRUE(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")}).isNull());
  // On free numbers both are stored, an empty printed number as NULL.
  分配票据号(b, 1, "B1", {{"0003", id("B1", "0003")}});
  const 记录结果简 ok = 记录实际票据编号(db, b);
  EXPECT_TRUE(ok.成功) << ok.消息.toStdString();
  EXPECT_EQ(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")}).toString(), "A-778");
  EXPECT_TRUE(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0003")}).isNull());
  // Two receipts naming one number, or one without a number, store nothing.
  b[1] = b[0];
  b[1].实际票据编号 = "X";
  EXPECT_FALSE(记录实际票据编号(db, b).成功);
  b[1].票据ID.clear();
  EXPECT_EQ(记录实际票据编号(db, b).消息, "第2份票据没有确认票据编号");
  EXPECT_BOOKS_BALANCE(t.db());
}

namespace {

class PrintFileWindow : public PrintFileBooks {
 protected:
  void SetUp() override {
    PrintFileBooks::SetUp();
    catalog::registerWindows();
    数据库连接 = db;
    qputenv("QL_DATA_DIR", dataDir.path().toUtf8());
    templ = 模板(QDir(dataDir.path()));
    票据模板设置 s{templ, QDir(dataDir.path()).filePath("out") + "/", "0706 租赁业", k种类, "晴廊商管", "9144",
                  "税务局", "8 纳税人识别号"};
    ASSERT_TRUE(保存票据模板设置(frm打印文件导出::设置文件(), s));
    book("D01", "B1", "01", {"0001", "0002"});
    book("D01", "B2", "01", {"0101"});
  }
  void TearDown() override {
    delete w;
    批量票据数组.clear();
    数据库连接 = Database();
    qunsetenv("QL_DATA_DIR");
  }
  frm打印文件导出* open(bool batch) {
    w = static_cast<frm打印文件导出*>(windowRegistry().get("frm打印文件导出"));
    w->PJLX = "01";
    w->PJLXMC = "收据";
    w->Tag = "前台收款";
    w->设为批量模式(batch);
    w->回传 = [this](const QString& caller, const QString& result) { got = caller + "=" + result; };
    // The connection opened anew is the test's database again.
    w->重新连接 = [this] { 数据库连接 = db; };
    w->Form_Load();
    return w;
  }
  // Exports the single receipt of `payer`, opens the completion panel on the
  // first book and types the printed number.
  void 导出并选第一簿(const QString& payer, const QString& printed) {
    w->Text6->setText(payer);
    {
      MsgBoxScript boxes;
      boxes.allowUnexpected();
      w->Command4_Click();
    }
    w->Command1_Click();
    w->Combo1->setCurrentIndex(0);
    w->Text2->setText(printed);
  }
  const QString k种类 = "10000004 广东省地方税收通用发票（电子-单联平推式）";
  QTemporaryDir dataDir;
  QString templ, got;
  frm打印文件导出* w = nullptr;
};

}  // namespace

TEST_F(PrintFileWindow, SingleReceiptExportVoidAndRecord) {
  open(false);
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(w->Picture2->isHidden());
  EXPECT_EQ(w->Text11->text(), "税务局");
  w->Text6->setText("禾丰 餐饮");
  w->Text12[0]->setText("租金");
  w->Text12[5]->setText("1000.00");
  saveScreenshot(w, "print_file_export_single");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command4_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("打印文件已保存为：")) << boxes.calls()[0].text.toStdString();
  }
  EXPECT_TRUE(w->导出文件路径.endsWith("out/禾丰餐饮.xlsx"));
  EXPECT_TRUE(QFile::exists(w->导出文件路径));
  EXPECT_TRUE(w->Command1->isEnabled());
  w->Command1_Click();
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(0), "B1 收据");
  {
    MsgBoxScript boxes;
    boxes.expect("请选择票据簿", vbOK);
    w->Command10_Click();
    EXPECT_TRUE(boxes.done());
  }
  w->Combo1->setCurrentIndex(0);
  EXPECT_EQ(w->Text16->text(), "0001");
  EXPECT_EQ(w->剩余张数->text(), "票据剩余张数：2");
  {
    MsgBoxScript boxes;
    boxes.expect("确定要作废 0001 这张票据？", vbYes);
    w->Command12_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_FALSE(db.scalar("SELECT 作废日期 FROM 票据 WHERE ID = ?", {id("B1", "0001")}).isNull());
  EXPECT_EQ(db.scalar("SELECT 作废原因 FROM 票据 WHERE ID = ?", {id("B1", "0001")}).toString(), "打印错误");
  EXPECT_EQ(w->剩余张数->text(), "票据剩余张数：1");
  EXPECT_FALSE(w->Command12->isEnabled());
  EXPECT_EQ(w->List4->currentItem()->text(), "0002");
  w->Text2->setText("");
  const QString file = w->导出文件路径;
  {
    MsgBoxScript boxes;
    boxes.expect("打印处理完成！", vbOK);
    w->Command10_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(got, "前台收款=B1,0002," + QString::number(id("B1", "0002")));
  EXPECT_TRUE(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0002")}).isNull());
  EXPECT_FALSE(QFile::exists(file));
}

// A template without the sheet GDDSFP: the message, and the export's file is
// the unfilled copy, which 处理结束 and 浏览导出文件 do not get to.
TEST_F(PrintFileWindow, ExportOnAWrongTemplateLeavesItsCopyAsTheExportsFile) {
  office::WorkbookWriter other;
  other.setText(other.addSheet("Sheet1"), 0, 0, "x");
  ASSERT_TRUE(other.save(templ));
  open(false);
  w->Text6->setText("禾丰餐饮");
  MsgBoxScript boxes;
  boxes.expect("模板文件不是票据打印模板文件，请核对", vbOK);
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->导出文件路径.endsWith("out/禾丰餐饮.xlsx"));
  EXPECT_TRUE(QFile::exists(w->导出文件路径));
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
}

// A payer name that no file may be named after ends the export with a
// message: no file is written, neither under another name nor elsewhere.
TEST_F(PrintFileWindow, APayerNameNoFileMayCarryEndsTheExport) {
  open(false);
  w->show();
  w->Text6->setText("禾丰/餐饮");
  w->Text12[0]->setText("租金");
  w->Text12[5]->setText("1000.00");
  {
    MsgBoxScript boxes;
    boxes.expect("付款方名称含有文件名不能使用的字符（\\ / : * ? \" < > |），无法生成打印文件：禾丰/餐饮.xlsx", vbOK);
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->导出文件路径.isEmpty());
  const QDir out(QDir(dataDir.path()).filePath("out"));
  EXPECT_TRUE(out.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
}

// 批打印票据完成 is on the bar in either mode; handed no batch it records nothing.
TEST_F(PrintFileWindow, BatchRecordingButtonInTheSingleMode) {
  open(false);
  EXPECT_TRUE(w->Command13->isVisibleTo(w));
  EXPECT_TRUE(w->Command13->isEnabled());
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->Command13->click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].text, "没有需要记录的票据");
  EXPECT_TRUE(got.isEmpty());
}

TEST_F(PrintFileWindow, TheArrowsDropTheirListsAndABackgroundClickClosesThem) {
  open(false);
  w->show();
  w->Picture4->click();
  EXPECT_FALSE(w->List2->isHidden());
  user::clickRow(w->List2, 0);
  EXPECT_EQ(w->Text3->text(), "0104 管道运输");
  EXPECT_TRUE(w->List2->isHidden());
  w->Picture3->click();
  w->Picture5->click();
  EXPECT_FALSE(w->List1->isHidden());
  EXPECT_FALSE(w->List3->isHidden());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->body()->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w->body(), &press);
  EXPECT_TRUE(w->List1->isHidden());
  EXPECT_TRUE(w->List3->isHidden());
}

// The dropped lists take an entry as the classic list does: on the arrow
// keys too, and on a click of the entry already chosen.
TEST_F(PrintFileWindow, TheDroppedListsTakeTheirEntryOnArrowKeysToo) {
  open(false);
  w->show();
  user::click(w->Picture4);
  ASSERT_FALSE(w->List2->isHidden());
  w->List2->setFocus(Qt::MouseFocusReason);  // the user clicks into the list
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text3->text(), "0104 管道运输");
  EXPECT_TRUE(w->List2->isHidden());
  user::click(w->Picture4);
  w->List2->setFocus(Qt::MouseFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text3->text(), "0106 装卸搬运");
  user::click(w->Picture5);
  ASSERT_FALSE(w->List3->isHidden());
  user::clickRow(w->List3, 5);
  EXPECT_EQ(w->Text7->text(), "6 身份证");
  for (int i = 0; i < 2; ++i) {
    user::click(w->Picture3);
    w->List1->setFocus(Qt::MouseFocusReason);
    user::press(Qt::Key_Down);
  }
  EXPECT_EQ(w->Text4->text(), "10000005 广东省地方税收通用发票（电子-两联打孔式）");

  // The receipt list of the completion panel.
  user::type(w->Text6, "禾丰餐饮");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command4);
  }
  user::click(w->Command1);
  user::choose(w->Combo1, "B1");
  ASSERT_EQ(w->Text16->text(), "0001");
  user::click(w->Command11);
  ASSERT_FALSE(w->List4->isHidden());
  w->List4->setFocus(Qt::MouseFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text16->text(), "0002");
  EXPECT_TRUE(w->List4->isHidden());
  EXPECT_TRUE(w->Command12->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("确定要作废 0002 这张票据？", vbYes);
    user::click(w->Command12);
    EXPECT_TRUE(boxes.done());
  }
  // The book's first free receipt is chosen again; a click on it picks it.
  EXPECT_TRUE(w->Text16->text().isEmpty());
  EXPECT_FALSE(w->Command12->isEnabled());
  user::click(w->Command11);
  ASSERT_EQ(w->List4->currentRow(), 0);
  user::clickRow(w->List4, 0);
  EXPECT_EQ(w->Text16->text(), "0001");
  EXPECT_TRUE(w->Command12->isEnabled());
}

// The recorded receipt goes into the tag of the caller's print button, where
// the caller reads it after the window has closed; the other caller's
// button is left alone, and so is every button for an unknown caller.
TEST_F(PrintFileWindow, TheResultGoesIntoTheCallersPrintButton) {
  struct Case {
    QString tag, window, button;
  };
  const std::vector<Case> cases = {{"前台收款", "frm前台收款处理", "Command16"},
                                   {"装修登记", "frm装修登记", "Command9"},
                                   {"其他", "", ""}};
  // Recording a printed number leaves the receipt free: each case takes the
  // first free receipt of its book.
  const QString books[] = {"B1", "B2", "B1"}, numbers[] = {"0001", "0101", "0001"};
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.tag.toStdString());
    // Both callers are open, their print buttons' tags emptied.
    QPointer<ChildWindow> frontDesk = windowRegistry().get("frm前台收款处理");
    QPointer<ChildWindow> renovation = windowRegistry().get("frm装修登记");
    ASSERT_TRUE(frontDesk && renovation);
    auto* deskButton = frontDesk->findChild<QPushButton*>("Command16");
    auto* renovationButton = renovation->findChild<QPushButton*>("Command9");
    ASSERT_TRUE(deskButton && renovationButton);
    deskButton->setProperty("Tag", QString());
    renovationButton->setProperty("Tag", QString());

    QPointer<frm打印文件导出> export_ = static_cast<frm打印文件导出*>(windowRegistry().get("frm打印文件导出"));
    export_->PJLX = "01";
    export_->PJLXMC = "收据";
    export_->Tag = c.tag;
    export_->重新连接 = [this] { 数据库连接 = db; };
    windowRegistry().show(export_, OpenHow::Plain);
    ASSERT_TRUE(export_);
    user::type(export_->Text6, "Hefeng" + QString::number(k));
    {
      MsgBoxScript boxes;
      boxes.expectStartingWith("打印文件已保存为：");
      user::click(export_->Command4);
      EXPECT_TRUE(boxes.done());
    }
    user::click(export_->Command1);
    user::choose(export_->Combo1, books[k]);
    EXPECT_EQ(export_->Text16->text(), numbers[k]);
    user::type(export_->Text2, "P" + QString::number(k));
    {
      MsgBoxScript boxes;
      boxes.expect("打印处理完成！", vbOK);
      user::click(export_->Command10);
      EXPECT_TRUE(boxes.done());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(export_.isNull());
    const QString& book = books[k];
    const QString expected = book + "," + numbers[k] + "," + QString::number(id(book, numbers[k]));
    EXPECT_EQ(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id(book, numbers[k])}).toString(),
              "P" + QString::number(k));
    EXPECT_EQ(deskButton->property("Tag").toString(), c.button == "Command16" ? expected : QString());
    EXPECT_EQ(renovationButton->property("Tag").toString(), c.button == "Command9" ? expected : QString());
    delete export_.data();
    delete frontDesk.data();
    delete renovation.data();
  }
}

// 确定 of a single receipt deletes the print file, opens the connection
// anew and records the number on it; a connection that cannot be opened
// again (its failure shown by the reopening) records nothing and keeps the
// window open.
TEST_F(PrintFileWindow, ASingleReceiptIsRecordedOnAConnectionOpenedAnew) {
  for (const bool reopens : {true, false}) {
    SCOPED_TRACE(reopens ? "reopened" : "not reopened");
    db.exec("UPDATE 票据 SET 实际票据编号 = NULL");
    QPointer<frm打印文件导出> export_ = static_cast<frm打印文件导出*>(windowRegistry().get("frm打印文件导出"));
    export_->PJLX = "01";
    export_->PJLXMC = "收据";
    export_->Tag = "其他";
    int reopened = 0;
    bool fileThere = true;
    export_->重新连接 = [&, window = export_.data()] {
      ++reopened;
      fileThere = QFile::exists(window->导出文件路径);
      if (reopens) {
        数据库连接 = db;
      } else {
        数据库连接 = Database();
        MsgBox("无法连接数据库");
      }
    };
    windowRegistry().show(export_, OpenHow::Plain);
    ASSERT_TRUE(export_);
    user::type(export_->Text6, "Hefeng");
    {
      MsgBoxScript boxes;
      boxes.expectStartingWith("打印文件已保存为：");
      user::click(export_->Command4);
      EXPECT_TRUE(boxes.done());
    }
    const QString file = export_->导出文件路径;
    ASSERT_TRUE(QFile::exists(file));
    user::click(export_->Command1);
    user::choose(export_->Combo1, "B1");
    user::type(export_->Text2, "P9");
    {
      MsgBoxScript boxes;
      boxes.expect(reopens ? "打印处理完成！" : "无法连接数据库", vbOK);
      user::click(export_->Command10);
      EXPECT_TRUE(boxes.done());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    数据库连接 = db;
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(fileThere);  // deleted before the connection is opened anew
    const QVariant printed = db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")});
    if (reopens) {
      EXPECT_EQ(printed.toString(), "P9");
      EXPECT_TRUE(export_.isNull());
    } else {
      EXPECT_TRUE(printed.isNull());
      ASSERT_FALSE(export_.isNull());
      EXPECT_TRUE(export_->打印结果回传.isEmpty());
      EXPECT_TRUE(export_->isVisible());
    }
    delete export_.data();
  }
}

TEST_F(PrintFileWindow, SingleRecordRefusedWhenTheNumberWasTaken) {
  open(false);
  导出并选第一簿("禾丰餐饮", "P-1");
  t.openSecond().exec("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?", {QDate(2026, 6, 2), id("B1", "0001")});
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w->Command10_Click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.contains("已被使用或作废"));
  EXPECT_TRUE(got.isEmpty());
  // The print file is gone all the same; the window stays open.
  EXPECT_FALSE(QFile::exists(w->导出文件路径));
  EXPECT_FALSE(w->Picture6->isHidden());
  EXPECT_TRUE(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")}).isNull());
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(PrintFileWindow, SinglePageKeepsWhatIsTypedAndRecordsTheNumberAsTyped) {
  // Long payee texts from the settings stay whole; 合计金额 takes typing.
  票据模板设置 s = 读取票据模板设置(frm打印文件导出::设置文件());
  s.收款方名称 = QString(120, QChar(0x6536));
  s.主管税务机关 = QString(120, QChar(0x7A0E));
  s.收款方证件号码 = QString(80, '9');
  ASSERT_TRUE(保存票据模板设置(frm打印文件导出::设置文件(), s));
  open(false);
  EXPECT_EQ(w->Text9->text(), s.收款方名称);
  EXPECT_EQ(w->Text10->text(), s.收款方证件号码);
  EXPECT_EQ(w->Text11->text(), s.主管税务机关);
  EXPECT_FALSE(w->Text14->isReadOnly());
  w->Text14->setText("1000.00");
  EXPECT_EQ(w->Text14->text(), "1000.00");
  导出并选第一簿("禾丰餐饮", " P-7 ");
  MsgBoxScript boxes;
  boxes.expect("打印处理完成！", vbOK);
  w->Command10_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")}).toString(), " P-7 ");
}

// The printed number goes to the database as typed, however long: the
// database takes it whole or refuses it, and a refusal records nothing.
TEST_F(PrintFileWindow, TheTypedPrintedNumberIsRecordedWholeOrRefused) {
  open(false);
  w->show();
  const QPointer<frm打印文件导出> alive(w);
  user::type(w->Text6, "禾丰餐饮");
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("打印文件已保存为：");
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done());
  }
  user::click(w->Command1);
  user::choose(w->Combo1, "B1");
  ASSERT_EQ(w->Text16->text(), "0001");
  const QString printed = "P" + QString(59, '7');
  user::type(w->Text2, printed);
  EXPECT_EQ(w->Text2->text(), printed);
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  user::click(w->Command10);
  ASSERT_EQ(boxes.calls().size(), 1u);
  const QVariant stored = db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!alive) w = nullptr;  // closed by the recording
  if (db.engine() == Engine::SQLite) {
    // The engine keeps texts of any length.
    EXPECT_EQ(boxes.calls()[0].text, "打印处理完成！");
    EXPECT_EQ(stored.toString(), printed);
    EXPECT_EQ(got, "前台收款=B1,0001," + QString::number(id("B1", "0001")));
    EXPECT_TRUE(alive.isNull());
  } else {
    // The column holds 50 characters: the database's refusal is shown and
    // the window stays open with nothing recorded.
    EXPECT_NE(boxes.calls()[0].text, "打印处理完成！");
    EXPECT_TRUE(stored.isNull());
    EXPECT_TRUE(got.isEmpty());
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(w->Picture6->isHidden());
  }
}

// The strokes of a panel picture: every pixel off its background, those in
// the window's text colour (captions) and those in teal (values).
struct 笔迹 {
  int 顶 = std::numeric_limits<int>::max();
  std::vector<QPoint> 字, 值;
  // How many of `points` lie in the band of twips [top, bottom) at or right of `left`.
  static int 数(const std::vector<QPoint>& points, int top, int bottom, int left = 0) {
    return int(std::count_if(points.begin(), points.end(), [&](const QPoint& p) {
      return p.y() >= top / 15 && p.y() < bottom / 15 && p.x() >= left / 15;
    }));
  }
  static int 最左(const std::vector<QPoint>& points) {
    int x = std::numeric_limits<int>::max();
    for (const QPoint& p : points) x = std::min(x, p.x());
    return x;
  }
};
笔迹 笔迹于(const QImage& img) {
  笔迹 out;
  const QColor back = QApplication::palette().color(QPalette::Base);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c == back) continue;
      out.顶 = std::min(out.顶, y);
      if (c.red() < 110 && c.green() < 110 && c.blue() < 110) out.字.push_back({x, y});
      if (c.green() > c.red() + 40 && c.blue() > c.red() + 40) out.值.push_back({x, y});
    }
  return out;
}

// The payer picture of a receipt in the batch grid: the panel's captions in
// the window's text colour and its values in teal, each drawn 225 twips
// below its control and nothing else; an empty value draws nothing.
TEST_F(PrintFileWindow, BatchPayerPictureDrawsThePanelOneLineLower) {
  批量票据数组 = {批量一张("甲", "租金,100.00,|")};
  ASSERT_TRUE(批量票据数组[0].付款方手机号码.isEmpty());
  open(true);
  const QImage img = w->MSFlexGrid1->CellPicture(1, 1).toImage();
  ASSERT_EQ(img.size(), QSize(3645 / 15, 1515 / 15));
  EXPECT_EQ(img.pixelColor(0, 0), QApplication::palette().color(QPalette::Base));
  const 笔迹 s = 笔迹于(img);
  // Nothing at the controls' own places (a pixel of a glyph's edge aside).
  EXPECT_GE(s.顶, (60 + 225) / 15 - 1);
  EXPECT_GE(笔迹::最左(s.字), 60 / 15);    // captions from their labels' left edge
  EXPECT_GE(笔迹::最左(s.值), 480 / 15);   // values from their boxes' left edge,
  EXPECT_LT(笔迹::最左(s.值), 840 / 15);   // the certificate type's at 480
  for (int labelTop : {60, 420, 780}) EXPECT_GT(笔迹::数(s.字, labelTop + 225, labelTop + 480), 0) << labelTop;
  EXPECT_GT(笔迹::数(s.值, 420 + 225, 420 + 480, 660), 0);  // 甲, one line below 付款方
  EXPECT_EQ(笔迹::数(s.值, 0, 540, 2010), 0);                // the empty mobile number draws nothing
}

TEST_F(PrintFileWindow, BatchGridNumberingAcrossBooksAndRecording) {
  批量票据数组 = {批量一张("甲", "租金,100.00,|物业费,20.00,a|"), 批量一张("乙", "租金,50.00,|"),
                  批量一张("丙", "水费,5.00,|")};
  open(true);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 16);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 2), "物业费");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(6, 0), "2");
  EXPECT_FALSE(w->MSFlexGrid1->CellPicture(1, 1).isNull());
  // The hidden surface keeps the last receipt's payer picture.
  EXPECT_TRUE(w->Picture10->isHidden());
  EXPECT_EQ(w->Picture10->pixmap().toImage(), w->MSFlexGrid1->CellPicture(11, 1).toImage());
  EXPECT_NE(w->Picture10->pixmap().toImage(), w->MSFlexGrid1->CellPicture(1, 1).toImage());
  EXPECT_EQ(w->MSFlexGrid1->MergedRange(1, 1).height(), 5);
  // 序 is the grid's fixed column, one tall cell per receipt.
  EXPECT_EQ(w->MSFlexGrid1->FixedCols(), 1);
  EXPECT_EQ(w->MSFlexGrid1->MergedRange(6, 0).height(), 5);
  EXPECT_EQ(w->MSFlexGrid1->MergedRange(6, 0).top(), 6);
  // The payer panel corrects a receipt before numbering.
  w->MSFlexGrid1->setRow(6);
  w->MSFlexGrid1->setCol(1);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Picture8->isHidden());
  EXPECT_EQ(w->Text15[2]->text(), "乙");
  w->Text15[2]->setText("乙公司");
  w->付款方确认();
  EXPECT_EQ(批量票据数组[1].付款方名称, "乙公司");
  {
    MsgBoxScript boxes;
    boxes.expect("第1份票据没有确认票据编号", vbOK);
    w->Command13_Click();
    EXPECT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command4_Click();
  }
  ASSERT_TRUE(QFile::exists(w->导出文件路径));
  w->Command1_Click();
  w->Combo1->setCurrentIndex(0);
  {
    MsgBoxScript boxes;
    boxes.expect("B1 收据 的票据已经用完，请选择另外的票据簿", vbOK);
    w->Command10_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(批量票据数组[0].票据编号, "0001");
  EXPECT_EQ(批量票据数组[1].票据编号, "0002");
  EXPECT_TRUE(批量票据数组[2].票据编号.isEmpty());
  EXPECT_EQ(w->Combo1->currentText(), "B2 收据");
  EXPECT_FALSE(w->Picture6->isHidden());
  w->Command10_Click();
  EXPECT_EQ(批量票据数组[2].票据编号, "0101");
  EXPECT_EQ(批量票据数组[2].入库单编号, "B2");
  EXPECT_FALSE(w->MSFlexGrid1->CellPicture(11, 5).isNull());
  // The receipt panel: a number given to another receipt is refused.
  w->MSFlexGrid1->setRow(11);
  w->MSFlexGrid1->setCol(5);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Picture11->isHidden());
  w->Text17[1]->setText(" P-3");  // kept as typed
  w->票据确认();
  EXPECT_EQ(批量票据数组[2].实际票据编号, " P-3");
  {
    // Its picture: both captions from 120 twips, both numbers in teal from
    // 60, each a line below its control.
    const QImage img = w->MSFlexGrid1->CellPicture(11, 5).toImage();
    ASSERT_EQ(img.size(), QSize(1725 / 15, 1515 / 15));
    const 笔迹 s = 笔迹于(img);
    EXPECT_GE(s.顶, (30 + 225) / 15 - 1);
    EXPECT_GE(笔迹::最左(s.字), 120 / 15);
    EXPECT_GE(笔迹::最左(s.值), 60 / 15);
    EXPECT_LT(笔迹::最左(s.值), 120 / 15);
    EXPECT_GT(笔迹::数(s.字, 30 + 225, 30 + 480), 0);    // 票据编号：
    EXPECT_GT(笔迹::数(s.字, 600 + 225, 600 + 480), 0);  // 实际票据编号：
    EXPECT_GT(笔迹::数(s.值, 300 + 225, 300 + 480), 0);  // 0101
    EXPECT_GT(笔迹::数(s.值, 870 + 225, 870 + 480), 0);  // P-3
  }
  saveScreenshot(w, "print_file_export_batch");
  const QString file = w->导出文件路径;
  {
    // A print file that cannot be deleted (a folder stands in for one held
    // open elsewhere): the window says so, stays open and tells its caller
    // nothing; the numbers are recorded already.
    QTemporaryDir held;
    QFile inside(held.filePath("打印.xlsx"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    w->导出文件路径 = held.path();
    MsgBoxScript boxes;
    boxes.expect("导出的打印文件打开之中，无法删除，请先关闭" + held.path(), vbOK);
    w->Command13_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(got.isEmpty());
    EXPECT_TRUE(w->打印结果回传.isEmpty());  // not done: the window stays
    EXPECT_EQ(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B2", "0101")}).toString(), " P-3");
    w->导出文件路径 = file;
  }
  {
    MsgBoxScript boxes;
    boxes.expect("打印处理完成！", vbOK);
    w->Command13_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(got, "前台收款=批处理完成");
  EXPECT_EQ(db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B2", "0101")}).toString(), " P-3");
  EXPECT_FALSE(QFile::exists(file));
}

// The panels' lists open right under their fields (the certificate list
// also where a low panel would push it past the window), and a certificate
// chosen there goes to the panel, not to the page.
TEST_F(PrintFileWindow, PanelListsDropRightUnderTheirFields) {
  批量票据数组 = {批量一张("甲", "租金,100.00,|")};
  open(true);
  w->show();
  const QString pageType = w->Text7->text();
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_FALSE(w->Picture8->isHidden());
  // Low in the window: below the field the list would pass the bottom edge.
  w->Picture8->move(w->Picture8->x(), w->body()->height() - w->Picture8->height());
  user::click(w->Picture9[3]);
  ASSERT_FALSE(w->List3->isHidden());
  EXPECT_EQ(w->List3->pos(), w->Text15[3]->mapTo(w->body(), QPoint(0, w->Text15[3]->height())));
  user::clickRow(w->List3, 5);
  EXPECT_EQ(w->Text15[3]->text(), "6 身份证");
  EXPECT_EQ(w->Text7->text(), pageType);
  EXPECT_TRUE(w->List3->isHidden());
  user::click(w->Picture9[1]);
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command4);
  }
  user::click(w->Command1);
  user::choose(w->Combo1, "B1");
  user::click(w->Command10);
  user::clickCell(w->MSFlexGrid1, 1, 5);
  ASSERT_FALSE(w->Picture11->isHidden());
  const QPoint under = w->Text17[0]->mapTo(w->body(), QPoint(0, w->Text17[0]->height()));
  ASSERT_LE(under.y() + w->List6->height(), w->Picture7->height());
  user::click(w->Picture9[4]);
  ASSERT_FALSE(w->List6->isHidden());
  EXPECT_EQ(w->List6->pos(), under);
}

// The panels' lists take their entry on the arrow keys too; a click in the
// grid or a scroll closes the panels' lists but leaves the page's lists.
TEST_F(PrintFileWindow, ThePanelListsTakeTheirEntryOnArrowKeysToo) {
  批量票据数组 = {批量一张("甲", "租金,100.00,|")};
  open(true);
  w->show();
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_FALSE(w->Picture8->isHidden());
  user::click(w->Picture9[2]);
  ASSERT_FALSE(w->List5->isHidden());
  w->List5->setFocus(Qt::MouseFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text15[0]->text(), w->List5->currentItem()->text());
  EXPECT_TRUE(w->List5->isHidden());
  user::click(w->Picture9[1]);
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command4);
  }
  user::click(w->Command1);
  user::choose(w->Combo1, "B1");
  user::click(w->Command10);
  user::clickCell(w->MSFlexGrid1, 1, 5);
  ASSERT_FALSE(w->Picture11->isHidden());
  ASSERT_EQ(w->Text17[0]->text(), "0001");
  user::click(w->Picture9[4]);
  ASSERT_FALSE(w->List6->isHidden());
  w->List6->setFocus(Qt::MouseFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(w->Text17[0]->text(), "0002");
  EXPECT_EQ(w->Text17[0]->property("tag").toString(), QString::number(id("B1", "0002")));
  EXPECT_TRUE(w->List6->isHidden());

  w->List1->show();
  user::click(w->Picture9[4]);
  ASSERT_FALSE(w->List6->isHidden());
  user::clickCell(w->MSFlexGrid1, 1, 3);
  EXPECT_TRUE(w->List6->isHidden());
  EXPECT_FALSE(w->List1->isHidden());
}

// A run that numbered every receipt leaves the start where it was: another
// 确定 numbers the same receipts again from the book's first free receipt,
// without a word.
TEST_F(PrintFileWindow, ASecondRunNumbersTheSameReceiptsAgainWithoutAMessage) {
  批量票据数组 = {批量一张("甲", "租金,100.00,|"), 批量一张("乙", "租金,200.00,|")};
  open(true);
  w->show();
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command4);
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    user::click(w->Command1);
    user::choose(w->Combo1, "B1");
    MsgBoxScript boxes;
    user::click(w->Command10);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(w->Picture6->isHidden());
    ASSERT_EQ(批量票据数组.size(), 2u);
    EXPECT_EQ(批量票据数组[0].票据编号, "0001");
    EXPECT_EQ(批量票据数组[1].票据编号, "0002");
    EXPECT_EQ(批量票据数组[1].票据ID, QString::number(id("B1", "0002")));
  }
}

// The demo as a newcomer's caller sees it: the settings and template of the
// data folder, 商管一部's two books and 财务部's shared one, and a print file.
TEST(PrintFileDemo, BooksSettingsAndTemplate) {
  TestDatabase t;
  QTemporaryDir data;
  qputenv("QL_DATA_DIR", data.path().toUtf8());
  ASSERT_TRUE(catalog::loadDemo(t.db()));
  demo::installFiles();
  数据库连接 = t.db();
  登录测试用户();
  catalog::registerWindows();
  批量票据数组 = {批量一张("禾丰餐饮", "租金,1000.00,|物业费,300.00,|"), 批量一张("博远文化", "租金,800.00,|"),
                  批量一张("晴廊便利店", "水费,45.00,|")};
  auto* w = static_cast<frm打印文件导出*>(windowRegistry().get("frm打印文件导出"));
  w->PJLX = "DS";
  w->PJLXMC = "地税通用发票";
  w->Tag = "前台收款";
  w->设为批量模式(true);
  w->Form_Load();
  EXPECT_TRUE(w->Command4->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command4_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.startsWith("打印文件已保存为：")) << boxes.calls()[0].text.toStdString();
  }
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(w->导出文件路径));
  EXPECT_EQ(reader.sheet("GDDSFP")->text(4, 5), "晴廊便利店");
  w->Command1_Click();
  ASSERT_EQ(w->Combo1->count(), 3);
  EXPECT_EQ(w->Combo1->itemText(0), "DS2026-01 地税通用发票");
  EXPECT_EQ(w->Combo1->itemData(0).toInt(), 2);
  EXPECT_EQ(w->Combo1->itemData(1).toInt(), 3);
  EXPECT_EQ(w->Combo1->itemText(2), "DS2026-03 地税通用发票");
  saveScreenshot(w, "print_file_export_demo");
  delete w;
  批量票据数组.clear();
  数据库连接 = Database();
  qunsetenv("QL_DATA_DIR");
}

// The payer panel takes a record's values whole, however long, and gives
// them back whole.
TEST_F(PrintFileWindow, ThePayerPanelKeepsLongValues) {
  批量票据信息 r = 批量一张(QString(120, QChar(0x7532)), "租金,100.00,|");
  r.付款方手机号码 = QString(20, '1');
  r.付款方证件号码 = QString(120, '9');
  批量票据数组 = {r};
  open(true);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(1);
  w->MSFlexGrid1_Click();
  ASSERT_FALSE(w->Picture8->isHidden());
  EXPECT_EQ(w->Text15[2]->text(), r.付款方名称);
  w->Picture9[0]->click();
  EXPECT_TRUE(w->Picture8->isHidden());
  EXPECT_EQ(批量票据数组[0].付款方名称, r.付款方名称);
  EXPECT_EQ(批量票据数组[0].付款方手机号码, r.付款方手机号码);
  EXPECT_EQ(批量票据数组[0].付款方证件号码, r.付款方证件号码);
}

// A missing export folder is made one level deep; a folder whose parent is
// missing too is reported and nothing is written.
TEST_F(PrintFileWindow, TheExportFolderIsMadeOneLevelDeep) {
  open(false);
  w->Text6->setText("禾丰餐饮");
  const QString deep = QDir(dataDir.path()).filePath("a/b") + "/";
  w->Text1[1]->setText(deep);
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("无法建立导出文件夹 ");
    w->Command4_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_FALSE(QDir(QDir(dataDir.path()).filePath("a")).exists());
  EXPECT_TRUE(w->导出文件路径.isEmpty());
  EXPECT_FALSE(w->Command1->isEnabled());
  w->Text1[1]->setText(QDir(dataDir.path()).filePath("a") + "/");
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("打印文件已保存为：");
    w->Command4_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(QFile::exists(QDir(dataDir.path()).filePath("a/禾丰餐饮.xlsx")));
}

// A failing read of the books or of a book's free numbers leaves what the
// lists held before it: the department's own books found before the shared
// ones failed, the free numbers listed before; a numbering run whose list
// cannot be read hands out no numbers.
TEST_F(PrintFileWindow, FailedReadsKeepTheListsAndHandOutNothing) {
  批量票据数组 = {批量一张("甲", "租金,100.00,|")};
  open(true);
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command4_Click();
  }
  ASSERT_TRUE(w->Command1->isEnabled());
  db.exec("ALTER TABLE 票据共用设置 RENAME TO 票据共用设置_");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command1_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].title, 程序名());
  }
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(1), "B2 收据");
  std::vector<可用票据簿> books;
  EXPECT_ANY_THROW(可用票据簿列表(db, "D01", "01", books));
  EXPECT_EQ(books.size(), 2u);
  db.exec("ALTER TABLE 票据共用设置_ RENAME TO 票据共用设置");

  w->Combo1->setCurrentIndex(0);
  ASSERT_EQ(w->List4->count(), 2);
  db.exec("ALTER TABLE 票据 RENAME TO 票据_");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Command10_Click();
    EXPECT_EQ(boxes.calls().size(), 1u);
  }
  EXPECT_TRUE(批量票据数组[0].票据编号.isEmpty());
  EXPECT_TRUE(w->MSFlexGrid1->CellPicture(1, 5).isNull());
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Combo1->setCurrentIndex(1);
  }
  EXPECT_EQ(w->List4->count(), 2);  // the first book's numbers, as listed before
  db.exec("ALTER TABLE 票据_ RENAME TO 票据");
}

// Shown modally, as its callers show it, the window has a title bar without
// a control box; 取消打印 ends it and tells its caller nothing.
TEST_F(PrintFileWindow, TheModalWindowHasNoControlBox) {
  open(false);
  Qt::WindowFlags flags;
  QTimer::singleShot(0, w, [&] {
    flags = w->windowFlags();
    w->Command9->click();
  });
  QPointer<frm打印文件导出> alive(w);
  w->showModal();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(got.isEmpty());
  if (!alive) w = nullptr;
}

// A batch handed over without receipts passes the check and is exported; its
// numbering run then has no receipt to number, and the book's first free
// number stays chosen in the receipt panel's box, as a click on it chooses it.
TEST_F(PrintFileWindow, AnEmptyBatchIsExportedAndItsRunChoosesTheFirstFreeNumber) {
  批量票据数组.clear();
  w = static_cast<frm打印文件导出*>(windowRegistry().get("frm打印文件导出"));
  w->PJLX = "01";
  w->PJLXMC = "收据";
  w->设为批量模式(true);
  windowRegistry().show(w, OpenHow::Plain);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 1);
  {
    MsgBoxScript boxes;
    boxes.expectStartingWith("打印文件已保存为：");
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_TRUE(QFile::exists(w->导出文件路径));
  user::click(w->Command1);
  user::choose(w->Combo1, "B1");
  {
    MsgBoxScript boxes;
    user::click(w->Command10);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->Text17[0]->text(), "0001");
  EXPECT_EQ(w->Text17[0]->property("tag").toString(), QString::number(id("B1", "0001")));
  EXPECT_TRUE(w->List6->isHidden());
}

// 批打印票据完成 opens the connection anew before it records the batch; a
// connection that cannot be opened again (its failure shown by the
// reopening) records nothing and keeps the window open.
TEST_F(PrintFileWindow, TheBatchIsRecordedOnAConnectionOpenedAnew) {
  for (const bool reopens : {false, true}) {
    SCOPED_TRACE(reopens ? "reopened" : "not reopened");
    db.exec("UPDATE 票据 SET 实际票据编号 = NULL");
    批量票据数组 = {批量一张("甲", "租金,100.00,|")};
    QPointer<frm打印文件导出> export_ = static_cast<frm打印文件导出*>(windowRegistry().get("frm打印文件导出"));
    export_->PJLX = "01";
    export_->PJLXMC = "收据";
    export_->Tag = "其他";
    export_->设为批量模式(true);
    int reopened = 0;
    export_->重新连接 = [&] {
      ++reopened;
      if (reopens) {
        数据库连接 = db;
      } else {
        数据库连接 = Database();
        MsgBox("无法连接数据库");
      }
    };
    windowRegistry().show(export_, OpenHow::Plain);
    ASSERT_TRUE(export_);
    {
      MsgBoxScript boxes;
      boxes.expectStartingWith("打印文件已保存为：");
      user::click(export_->Command4);
      EXPECT_TRUE(boxes.done());
    }
    user::click(export_->Command1);
    user::choose(export_->Combo1, "B1");
    user::click(export_->Command10);
    ASSERT_EQ(批量票据数组[0].票据编号, "0001");
    user::clickCell(export_->MSFlexGrid1, 1, 5);
    ASSERT_FALSE(export_->Picture11->isHidden());
    user::type(export_->Text17[1], "P7");
    user::click(export_->Picture9[5]);
    EXPECT_EQ(reopened, 0);  // numbering and the panel use the open connection
    {
      MsgBoxScript boxes;
      boxes.expect(reopens ? "打印处理完成！" : "无法连接数据库", vbOK);
      user::click(export_->Command13);
      EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    数据库连接 = db;
    EXPECT_EQ(reopened, 1);
    const QVariant printed = db.scalar("SELECT 实际票据编号 FROM 票据 WHERE ID = ?", {id("B1", "0001")});
    if (reopens) {
      EXPECT_EQ(printed.toString(), "P7");
      EXPECT_TRUE(export_.isNull());
    } else {
      EXPECT_TRUE(printed.isNull());
      ASSERT_FALSE(export_.isNull());
      delete export_.data();
    }
    批量票据数组.clear();
  }
}
