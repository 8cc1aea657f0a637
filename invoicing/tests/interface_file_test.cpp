/*
 * Checks the exchange with invoicing software through files, from taking a number and building the
 * XML text to reading the result line and marking the receipt as issued. The text and parsing
 * functions are called with literal input, while numbering and receipts run against a database
 * because their rules depend on stored state. Numbers are also drawn by two workers at once, since
 * two exports must not share one. The last tests drive the mock invoice window, its sheet and its
 * message box.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include "tests/support/books_check.h"
#include "invoicing/interface_file.h"
#include "invoicing/mock_invoice_window.h"
#include "invoicing/tests/settings_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/screenshot.h"
#include "toolkit/settings/settings.h"

using namespace invoicing;

namespace {

// The serial is padded to eight digits and put after the prefix, so 5 and 123 give 5 followed by
// 00000123. A serial of nine digits is kept whole, not cut.
TEST(InterfaceFile, NumberAndTextFollowTheLayout) {
  EXPECT_EQ(导出文件编号(5, 123), "500000123");
  EXPECT_EQ(导出文件编号(888, 1), "88800000001");
  EXPECT_EQ(导出文件编号(1, 123456789), "1123456789");
  const QString text = 接口文件文本("500000123", {"A&B<公司>", "9133", "地址 电话", "银行 账号", "备注"},
                                  {{"租金", "2026-01", "月", "1", "10.6", "10.6", "0.06", "304"},
                                   {"押金", "", "", "2", "5", "10", "", "999"}},
                                  "张明", "10.0");
  const QStringList lines = text.split("\r\n");
  ASSERT_TRUE(text.endsWith("\r\n"));
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"GBK\" ?>");
  EXPECT_EQ(lines[7], "<Djh>500000123</Djh>");
  EXPECT_EQ(lines[8], "<Gfmc>A&amp;B&lt;公司&gt;</Gfmc>");
  EXPECT_EQ(lines[10], "<Gfyhzh>银行 账号</Gfyhzh>");
  EXPECT_EQ(lines[11], "<Gfdzdh>地址 电话</Gfdzdh>");
  EXPECT_EQ(lines[13], "<Fhr>张明</Fhr>");
  EXPECT_EQ(lines[15], "<Spbmbbh>10.0</Spbmbbh>");
  EXPECT_EQ(lines[18], "<Spxx>");
  // First line group: rows 19..34.
  EXPECT_EQ(lines[20], "<Xh>1</Xh>");
  EXPECT_EQ(lines[24], "<Spbm>304</Spbm>");
  EXPECT_EQ(lines[29], "<Dj>10.000000</Dj>");
  EXPECT_EQ(lines[31], "<Je>10.000000</Je>");
  EXPECT_EQ(lines[32], "<Slv>0.06</Slv>");
  // The second line has no rate: divided by one.
  EXPECT_EQ(lines[35 + 10], "<Dj>5.000000</Dj>");
  EXPECT_EQ(lines[35 + 12], "<Je>10.000000</Je>");
  // The text ends in a line break, so the split leaves an empty last piece and the closing tag is
  // the one before it.
  EXPECT_EQ(lines[lines.size() - 2], "</Kp>");
}

// The net price and amount are exact to the sixth decimal, where a double
// quotient of a large amount, or a price cell of more decimals, goes wrong.
TEST(InterfaceFile, NetPriceAndAmountAreExactToSixDecimals) {
  struct Case {
    const char* price;
    const char* amount;
    const char* rate;
    const char* dj;
    const char* je;
  };
  // Price and amount are converted separately. Text after a number is ignored, as in -10.6元, and a
  // cell without a number counts as zero.
  const Case cases[] = {
      // 84824147.63 / 1.09 is 77820318.92660550…; a double gives …926605.
      {"84824147.63", "84824147.63", "0.09", "77820318.926606", "77820318.926606"},
      // A half at the seventh decimal rounds away from zero; a double holds
      // each of these just below it (1.000001, 0.123456).
      {"1.0000015", "0.1234565", "", "1.000002", "0.123457"},
      {"-10.6", "-10.6元", "0.06", "-10.000000", "-10.000000"},
      {"", "abc", "0.13", "0.000000", "0.000000"},
  };
  for (const Case& c : cases) {
    const QStringList lines =
        接口文件文本("1", {}, {{"租金", "", "", "1", c.price, c.amount, c.rate, "304"}}, "张明", "1").split("\r\n");
    ASSERT_GT(lines.size(), 31);
    EXPECT_EQ(lines[29], QString("<Dj>%1</Dj>").arg(c.dj)) << c.price;
    EXPECT_EQ(lines[31], QString("<Je>%1</Je>").arg(c.je)) << c.amount;
  }
}

TEST(InterfaceFile, ResultLineAndConfigurationAreRead) {
  const auto ok = 解析结果行("开票结果：成功：1，0，00012345，备注");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->份数, 1);
  EXPECT_EQ(ok->发票号码, "00012345");
  // The fallback count of 9 makes a line that was not parsed fail the check, so a parsed failure
  // with count 0 is told apart from no result.
  EXPECT_EQ(解析结果行("开票结果：失败：0，0，").value_or(开票结果{9, "x"}).份数, 0);
  EXPECT_FALSE(解析结果行("garbage").has_value());
  EXPECT_FALSE(解析结果行("a：b：x，y，z").has_value());
  // The count is read as the number its field begins with.
  for (const char* line : {"开票结果：成功：1.0，0，00012346", "开票结果：成功： 2张，0，00012346"}) {
    const auto issued = 解析结果行(QString::fromUtf8(line));
    ASSERT_TRUE(issued.has_value()) << line;
    EXPECT_NE(issued->份数, 0) << line;
    EXPECT_EQ(issued->发票号码, "00012346") << line;
  }
  EXPECT_EQ(解析结果行("开票结果：失败：0.0，0，").value_or(开票结果{9, "x"}).份数, 0);
  QTemporaryDir dir;
  const QString cfg = dir.filePath("A.Cfg");
  QFile f(cfg);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A quoted line keeps its comma, whereas an unquoted one ends at it, so the second path loses
  // ",ignored". The file is written in GBK to show that the Chinese path is decoded.
  f.write(textfile::encodeGbk("\"D:\\导入,目录\"\r\nD:\\result,ignored\r\nthird\r\nD:\\manual\r\n"));
  f.close();
  const auto v = 读取接口配置(cfg);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ((*v)[0], "D:\\导入,目录");
  EXPECT_EQ((*v)[1], "D:\\result");
  EXPECT_EQ((*v)[3], "D:\\manual");
  EXPECT_FALSE(读取接口配置(dir.filePath("none.Cfg")).has_value());
}

class InterfaceDb : public SettingsFixture {};

TEST_F(InterfaceDb, ExportNumbersNeverRepeatBetweenWorkstations) {
  // Without a prefix and a start number for the office, no number is handed out.
  EXPECT_FALSE(领取导出文件编号(db(), "01").has_value());
  db().exec("UPDATE 设置管理处 SET 编号字 = 5, 起始编号 = 123 WHERE GYD_DH = '01'");
  EXPECT_EQ(领取导出文件编号(db(), "01").value_or(""), "500000123");
  QMutex lock;
  QStringList taken;
  const QStringList errors = 同时运行(t_.connection(), {"A", "B"}, [&](const Database& d, const QString&) {
    for (int i = 0; i < 10; ++i) {
      const auto no = 领取导出文件编号(d, "01");
      // The lock is taken after the number is drawn and guards only the shared list. Locking
      // earlier would make the workers take turns and hide a clash.
      QMutexLocker l(&lock);
      taken << no.value_or("none");
    }
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(taken.size(), 20);
  // A repeated number would shrink the set, and so would a second "none" from a failed draw.
  EXPECT_EQ(QSet<QString>(taken.begin(), taken.end()).size(), 20);
  // The stored value is the next number to give: 123 plus the 21 draws makes 144.
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'"), "144");
  EXPECT_BOOKS_BALANCE(t_.db());
}

TEST_F(InterfaceDb, BlankReceiptsLocateVoidAndComplete) {
  Database& d = db();
  d.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'ZP'), ('B2', 'ZP'), ('B3', 'PP')");
  d.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D01'), ('L2', 'D02')");
  d.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1'), ('L2', 'B2'), ('L1', 'B3')");
  d.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D02', 'D01')");
  for (const char* no : {"0001", "0002", "0003", "0004"})
    d.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {QString(no)});
  d.exec("UPDATE 票据 SET 开票日期 = '2026-01-01 00:00:00' WHERE 票据编号 = '0001'");
  // B1 was issued to D01 itself and B2 to D02, which shares with D01. B3 is also D01's but of
  // another receipt type, so it is left out.
  EXPECT_EQ(票据入库单列表(d, "D01", "ZP"), (QStringList{"B1", "B2"}));
  EXPECT_EQ(定位票据(d, "0003", {"B1", "B2"}), QStringList{"B1"});
  EXPECT_TRUE(定位票据(d, "0001", {"B1", "B2"}).isEmpty());
  // The list runs up to the given number: 0001 is already issued and 0004 lies beyond, which
  // leaves 0002 and 0003.
  const auto blanks = 未开票据(d, "B1", "0003");
  ASSERT_EQ(blanks.size(), 2u);
  EXPECT_EQ(blanks[0].票据编号, "0002");
  // Voiding touches only blank receipts, in one go.
  const qint64 issued = d.scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0001'").toLongLong();
  // Two IDs go in but the count is 1, because the issued receipt is skipped without failing the
  // call.
  EXPECT_EQ(作废空白票据(d, {blanks[0].ID, issued}, "1001"), 1);
  EXPECT_EQ(one("SELECT 作废原因 || '/' || 作废人 FROM 票据 WHERE 票据编号 = '0002'"), "打印错误/1001");
  EXPECT_EQ(one("SELECT COUNT(*) FROM 票据 WHERE 作废日期 IS NOT NULL"), "1");
  EXPECT_TRUE(标记已开票(d, "B1", "0003"));
  // The second call finds the issue date already set and returns false, so a receipt can be
  // claimed only once.
  EXPECT_FALSE(标记已开票(d, "B1", "0003"));
  EXPECT_FALSE(one("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0003'").isEmpty());
}

TEST(MockInvoiceSheet, ShowsSamplesPrintsNothingAndFollowsTheFirstLine) {
  frm票据打印 w;
  EXPECT_EQ(w.Caption(), "票据打印");
  EXPECT_EQ(w.Text[14]->text(), "dede费1-12月");
  for (int i = 1; i <= 12; ++i) EXPECT_TRUE(w.Text[size_t(i)]->text().isEmpty()) << i;
  const QString sample = w.Label1[1]->text();
  EXPECT_FALSE(sample.isEmpty());
  w.Text[1]->setText("装修管理费");
  saveScreenshot(&w, "mock_invoice_sheet");
  EXPECT_EQ(w.Label1[1]->text(), "装修管理费");
  MsgBoxScript boxes;
  // The answer has to be scripted before the click, since the box opens while the click is being
  // handled.
  boxes.expect("未设置", vbOK);
  w.Command1->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().at(0).icon(), 0);
}

// The sheet stays centred across the window's width when the window is
// resized; its top does not move.
TEST(MockInvoiceSheet, SheetIsCentredAcrossTheWindowOnResize) {
  frm票据打印 w;
  w.show();
  QApplication::processEvents();
  // The top is read only after the first events have run, so that it is the laid-out position.
  const int top = w.Picture1->y();
  for (const QSize& size : {QSize(1000, 620), QSize(760, 560)}) {
    w.resize(size);
    QApplication::processEvents();
    EXPECT_EQ(w.Picture1->x(), (w.body()->width() - w.Picture1->width()) / 2) << size.width();
    EXPECT_EQ(w.Picture1->y(), top);
  }
  // A sheet wider than the window would satisfy the centring sum with a negative x, so this
  // confirms that it fits at the narrower size.
  EXPECT_GT(w.Picture1->x(), 0);
}

}  // namespace
