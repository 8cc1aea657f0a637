// Lease notices over the format's items as the older notice window writes
// them (arrears included, zero sums skipped, each contract once), set beside
// the due-segment notices of the payment-notice window on the same rows; a
// building's notice list by its contracts' units; and the detail footer file.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include "tests/support/books_check.h"
#include "notices/notice_printer.h"
#include "notices/payment_notices.h"
#include "notices/tests/payment_notice_fixture.h"
#include "tests/support/concurrent.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/settings/settings.h"

using namespace notices;
using payment_notice_fixture::NoticeFixture;

namespace {

class LegacyNotices : public NoticeFixture {
 protected:
  void SetUp() override {
    NoticeFixture::SetUp();
    contract("C1", "甲公司", {室A1});
    seg = segment("C1", "01", "2026-01-01", "2026-12-31", "202603", 3);
  }
  Money sumOf(qint64 notice) {
    return Money::fromVariant(t.db().scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ?", {notice}));
  }
  项目筛选 leaseItems() { return 项目筛选::从列表(false, {"01 租金", "02 管理费", "06 停车费"}); }
  qint64 seg = 0;
};

TEST_F(LegacyNotices, LeaseSumTakesArrearsUpToTheEndOfThePrintWindow) {
  Database& db = t.db();
  row("C1", "01", "202601", "100");  // arrears
  row("C1", "01", "202603", "200");
  row("C1", "02", "202605", "30");   // another item of the format, last month of the window
  row("C1", "01", "202606", "400");  // after the window
  row("C1", "03", "202603", "50");   // not an item of the format
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES ('C1', '01', '202602', 70, "
          "'2026-02-10 00:00:00')");  // paid
  const auto due = 应打印合同(db, "01", leaseItems(), "202603");
  ASSERT_EQ(due.size(), 1u);

  struct Case {
    const char* what;
    bool legacy;
    const char* total;
    int rows;
  } cases[] = {
      {"the older window: every open row of the items up to 202605", true, "330.00", 3},
      {"the payment-notice window: the segment's item from 202603 to 202605", false, "200.00", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db.exec("UPDATE WYZJ SET 收费通知ID = NULL");
    db.exec("DELETE FROM 收费通知单信息");
    std::vector<std::pair<QString, 生成结果>> out =
        c.legacy ? 生成格式项目通知(db, {"C1"}, due, leaseItems(), "202603", {"租赁通知单"})
                 : 生成租赁通知(db, QStringList{"C1"}, due, "202603", {"租赁通知单"});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second.合计.toString2(), c.total);
    EXPECT_EQ(out[0].second.行数, c.rows);
    // The notice sums exactly the rows it stamps.
    EXPECT_EQ(sumOf(out[0].second.ID).toString2(), c.total);
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE ID = ?", {out[0].second.ID}))
                  .toString2(),
              c.total);
  }
}

TEST_F(LegacyNotices, PrintWindowEndsInACalendarMonth) {
  Database& db = t.db();
  // Fourteen months from December 2026 end in January 2028, not "202713".
  db.exec("UPDATE 合同收费标准设置 SET 通知单打印起始月份 = '202612', 通知单打印月份数 = 14, 终止日期 = "
          "'2028-12-31 00:00:00' WHERE ID = ?",
          {seg});
  row("C1", "01", "202612", "10");
  row("C1", "01", "202801", "20");
  row("C1", "01", "202802", "40");
  const auto due = 应打印合同(db, "01", leaseItems(), "202612");
  ASSERT_EQ(due.size(), 1u);
  const auto out = 生成格式项目通知(db, {"C1"}, due, leaseItems(), "202612", {"租赁通知单"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second.合计.toString2(), "30.00");
}

TEST(LegacyNoticeRules, ThePrintWindowEndsCountingCalendarMonths) {
  const struct {
    const char* month;
    int months;
    const char* end;
  } cases[] = {
      {"200511", 3, "200601"}, {"200511", 1, "200511"},  {"200612", 14, "200801"},
      {"200511", 0, "200510"}, {"200601", 0, "200512"}, {"200601", -1, "200511"},
  };
  for (const auto& c : cases) EXPECT_EQ(通知窗口截止月(c.month, c.months), c.end) << c.month << " + " << c.months;
}

TEST_F(LegacyNotices, AWindowOfNoMonthsBillsTheArrearsBeforeThePrintMonth) {
  Database& db = t.db();
  db.exec("UPDATE 合同收费标准设置 SET 通知单打印月份数 = 0 WHERE ID = ?", {seg});
  row("C1", "01", "202601", "100");
  row("C1", "02", "202602", "30");
  row("C1", "01", "202603", "200");  // the print month itself is outside the window
  const auto due = 应打印合同(db, "01", leaseItems(), "202603");
  ASSERT_EQ(due.size(), 1u);
  ASSERT_EQ(due[0].通知单打印月份数, 0);
  const auto out = 生成格式项目通知(db, {"C1"}, due, leaseItems(), "202603", {"租赁通知单"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second.合计.toString2(), "130.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY = '202603' AND 收费通知ID IS NULL"), 1);
}

TEST_F(LegacyNotices, AContractWithoutADueEntryCoversThePrintMonth) {
  row("C1", "01", "202601", "5");
  row("C1", "01", "202604", "7");
  // No due entries at all (the month is not a print month of its segment).
  const auto out = 生成格式项目通知(t.db(), {"C1"}, {}, leaseItems(), "202603", {"租赁通知单"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second.合计.toString2(), "5.00");
}

TEST_F(LegacyNotices, ZeroSumWritesNoNoticeAndATwiceListedContractGetsOne) {
  Database& db = t.db();
  contract("C2", "乙公司", {室A2, 室B1});  // under two buildings
  row("C1", "01", "202603", "100");
  row("C1", "01", "202603", "-100");
  row("C2", "01", "202603", "-50");
  const auto out = 生成格式项目通知(db, {"C1", "C2", "C2"}, {}, leaseItems(), "202603", {"租赁通知单"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, "C2");
  EXPECT_EQ(out[0].second.合计.toString2(), "-50.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND 收费通知ID IS NOT NULL"), 0);
  // The capitals carry no sign.
  EXPECT_EQ(db.scalar("SELECT 大写 FROM 收费通知单信息").toString(), "伍拾圆整");
  // A second run finds nothing left to bill.
  EXPECT_TRUE(生成格式项目通知(db, {"C2"}, {}, leaseItems(), "202603", {"租赁通知单"}).empty());
}

TEST_F(LegacyNotices, ByCodeFormatsMatchCodesNotDisplayNames) {
  Database& db = t.db();
  // 02 管理费 is shown as 物业费: a by-code format still finds it by its code.
  row("C1", "02", "202603", "30");
  const auto out = 生成格式项目通知(db, {"C1"}, {}, 项目筛选::从列表(false, {"02 管理费"}), "202603", {"租赁通知单"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second.合计.toString2(), "30.00");
}

TEST_F(LegacyNotices, ABuildingListsTheNoticesOfItsContractsUnitsOnly) {
  Database& db = t.db();
  // A building whose address contains building A's address.
  const qint64 楼C = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'C', '晴廊路88号A座', '北楼')",
                               {}, "L_ID");
  contract("C9", "北楼公司", {unit(楼C, "901")});
  db.exec("UPDATE 合同信息 SET 座落 = '[晴廊路88号A座北楼]901' WHERE 合同编号 = 'C9'");
  for (const char* no : {"C1", "C9"})
    db.exec("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 生成日期, 格式, 通用格式) VALUES (?, '202603', "
            "10, '2026-03-01 00:00:00', '租赁通知单', '租赁通知单')",
            {QString(no)});
  auto numbers = [](const std::vector<通知列表行>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.r.合同编号;
    return out;
  };
  // By address the contained address takes the other building's notice too.
  EXPECT_EQ(numbers(读取租赁通知列表(db, "01", "202603", "租赁通知单", "晴廊路88号A座")), QStringList({"C1", "C9"}));
  EXPECT_EQ(numbers(读取租赁通知列表(db, "01", "202603", "租赁通知单", "晴廊路88号A座", 楼A)), QStringList({"C1"}));
  EXPECT_EQ(numbers(读取租赁通知列表(db, "01", "202603", "租赁通知单", "晴廊路88号A座北楼", 楼C)), QStringList({"C9"}));
}

TEST_F(LegacyNotices, TheOlderListTakesANoticeByItsOwnFormatOnly) {
  Database& db = t.db();
  // C1's notice is of another format that names 租赁通知单 as its common one;
  // C2's is of 租赁通知单 with another common format; C3's of 租赁通知单 alone.
  contract("C2", "乙公司", {室A2});
  contract("C3", "丙公司", {室A2});
  const struct {
    const char* contract;
    const char* format;
    QVariant common;
  } notices[] = {
      {"C1", "物业通知单", "租赁通知单"}, {"C2", "租赁通知单", "物业通知单"}, {"C3", "租赁通知单", QVariant()}};
  for (const auto& n : notices)
    db.exec(
        "INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 生成日期, 格式, 通用格式) VALUES (?, '202603', "
        "10, '2026-03-01 00:00:00', ?, ?)",
        {QString(n.contract), QString(n.format), n.common});
  auto numbers = [](const std::vector<通知列表行>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.r.合同编号;
    std::sort(out.begin(), out.end());
    return out;
  };
  const QString at = "晴廊路88号A座";
  EXPECT_EQ(numbers(读取租赁通知列表(db, "01", "202603", "租赁通知单", at, std::nullopt, true)),
            QStringList({"C2", "C3"}));
  EXPECT_EQ(numbers(读取租赁通知列表(db, "01", "202603", "租赁通知单", at)), QStringList({"C1", "C2", "C3"}));
}

TEST_F(LegacyNotices, TwoWorkstationsBillARowOnce) {
  constexpr int kRows = 12;
  for (int i = 1; i <= kRows; ++i) row("C1", "01", QString("2025%1").arg(i, 2, 10, QChar('0')), "100");
  QMutex lock;
  int written = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (int round = 0; round < 3; ++round)
      if (!生成格式项目通知(db, {"C1"}, {}, leaseItems(), "202603", {"租赁通知单"}).empty()) {
        QMutexLocker l(&lock);
        ++written;
      }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(written, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  const qint64 id = count("SELECT ID FROM 收费通知单信息");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID = ?", {id}), kRows);
  EXPECT_EQ(sumOf(id), Money::fromInt(100 * kRows));
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST(LegacyFooter, RoundTrip) {
  QTemporaryDir dir;
  const QString path = 明细尾部文件(dir.path(), "租赁通知单");
  EXPECT_EQ(QFileInfo(path).fileName(), "租赁通知单明细清单尾部.INI");
  struct Case {
    const char* saved;
    const char* file;
    const char* loaded;
  } cases[] = {
      {"A\nB", "A\r\nB\r\n", "A\nB"},
      {"A\nB\n", "A\r\nB\r\n\r\n", "A\nB\n"},
      {"", "\r\n", ""},
      {"\nA", "\r\nA\r\n", "A"},  // empty lines before the first text are lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    ASSERT_TRUE(保存明细尾部(path, QString::fromUtf8(c.saved)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(c.file));
    f.close();
    EXPECT_EQ(读取明细尾部(path), QString::fromUtf8(c.loaded));
  }
  EXPECT_EQ(读取明细尾部(dir.filePath("没有明细清单尾部.INI")), "");
}

// Files as other editors leave them: lines end at CR LF, a lone CR or LF;
// empty lines before the first text are dropped, those after it kept.
TEST(LegacyFooter, ReadsTheLinesOfAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("尾部.INI");
  struct Case {
    QByteArray file;
    const char* loaded;
  } cases[] = {
      {"A\r\nB\r\n", "A\nB"},
      {"A\rB\nC", "A\nB\nC"},
      {"\r\n\r\nA\r\n\r\nB\r\n", "A\n\nB"},
      {"\r\n\r\n\r\n", ""},
      {"", ""},
      {"A\r\n\r\n", "A\n"},
      {" \r\nA\r\n", " \nA"},  // a blank line is text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.file);
    f.close();
    EXPECT_EQ(读取明细尾部(path), QString::fromUtf8(c.loaded));
  }
}

// Two million lines are read in a moment, not in the square of their number.
TEST(LegacyFooter, ALargeFileIsReadAtOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath("尾部.INI");
  QByteArray file = "\r\n\r\n";
  const QByteArray line = "明细清单尾部的一行\r\n";
  constexpr int kLines = 2000000;
  file.reserve(file.size() + line.size() * kLines);
  for (int i = 0; i < kLines; ++i) file += line;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(file);
  f.close();
  // Against reading and decoding the same file, on a machine however busy:
  // a read in the square of the lines would take hours, so the bound leaves
  // room for a loaded machine without letting that through.
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(textfile::readText(path).isEmpty());
  const qint64 baseline = timer.restart();
  const QString text = 读取明细尾部(path);
  const qint64 ms = timer.elapsed();
  EXPECT_LT(ms, 20 * baseline + 10000) << "read and decoded in " << baseline << " ms";
  EXPECT_EQ(text.size(), qsizetype(QString("明细清单尾部的一行\n").size()) * kLines - 1);
  EXPECT_TRUE(text.startsWith("明细清单尾部的一行\n明细清单尾部的一行\n"));
  EXPECT_TRUE(text.endsWith("明细清单尾部的一行\n明细清单尾部的一行"));
}

}  // namespace

// The item-code columns of the older notices draw numbers in general form
// after a blank, 0 as " 0", right-aligned by the number alone; 固定补贴金额 is
// drawn as stored.
TEST(LegacyColumns, NumbersInGeneralFormAndTextsAsStored) {
  通知单数据 d;
  通知单应收信息 a;
  a.ZJ_LX = "01";
  a.单价 = Money::parse("12.5").value();
  a.本次抄见数 = Money::fromInt(100);
  a.ZJ_JE = Money::fromInt(1250);
  a.固定补贴金额 = "3.5";
  通知单应收信息 b;
  b.ZJ_LX = "02";
  b.单价 = Money::parse("0.5").value();
  d.应收 = {a, b};
  auto column = [](const QString& name, double x) {
    通知单元素信息 e;
    e.sFieldName = name;
    e.iIndex = k收费项目字段;
    e.dx = x;
    e.dy = 20;
    e.sFontName = "宋体";
    e.dFontsize = 10;
    return e;
  };
  const std::vector<通知单元素信息> layout = {column("单价", 40), column("上月抄见数", 60), column("本月抄见数", 80),
                                              column("本月应收", 100), column("固定补贴金额", 120)};
  通知单绘制内容 c;
  c.元素 = &layout;
  c.数据 = &d;
  c.项目数值原样 = true;
  RecordingCanvas page;
  page.ScaleMode(ScaleUnit::Millimeters);
  PrintSource(page, 1, c);
  struct Case {
    QString text;
    double right;  // where the number (without its blank) ends
    int line;
  } cases[] = {{" 12.5", 40, 0}, {" .5", 40, 1},    {" 0", 60, 0},  {" 0", 60, 1},  {" 100", 80, 0},
               {" 0", 80, 1},    {" 1250", 100, 0}, {" 0", 100, 1}, {"3.5", 120, 0}};
  std::vector<CanvasItem> texts = page.itemsOfKind(ItemKind::Text);
  page.FontName("宋体");
  page.FontSize(10);
  const double step = 1.5 * page.TextHeight("等");
  for (const Case& k : cases) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const CanvasItem& t) {
      return t.text == k.text && std::abs(t.y - (20 + k.line * step)) < 0.01 &&
             std::abs(t.x + page.TextWidth(k.text.trimmed()) - k.right) < 0.01;
    });
    EXPECT_NE(it, texts.end()) << k.text.toStdString() << " at " << k.right;
    if (it != texts.end()) texts.erase(it);
  }
  // An empty 固定补贴金额 draws nothing; nothing else is drawn.
  EXPECT_TRUE(texts.empty()) << texts.size();
}

// The charge-item columns of the older notices by display name: the word
// the name begins with and the display name after "_" pick one value, drawn
// at the element's place; a name without "_" is its own display name; the
// price columns and words outside the four draw nothing. A by-code notice
// without rows (its one blank record) draws a 0 unit price after its blank
// and no line of an item column.
TEST(LegacyColumns, DisplayNameColumnsAndTheBlankRecord) {
  通知单数据 d;
  通知单项目信息 power;
  power.项目应收年月 = "202401-202402";
  power.显示名称 = "电费";
  power.ZJ_JE = Money::parse("1234.5").value();
  power.日期范围 = "2024-01-01至2024-02-29";
  通知单项目信息 literal;
  literal.显示名称 = "本月应收";
  literal.ZJ_JE = Money::fromInt(5);
  d.项目 = {power, literal};
  auto column = [](const QString& name, const QString& content = {}) {
    通知单元素信息 e;
    e.sFieldName = name;
    e.sDataType = content;
    e.iIndex = k收费项目字段;
    e.iYesNo = -1;
    e.dx = 30;
    e.dy = 20;
    e.sFontName = "宋体";
    e.dFontsize = 10;
    return e;
  };
  struct Case {
    QString name;
    QStringList drawn;
  } cases[] = {
      {"本月应收_电费", {"1234.50"}},          {"收费项目名称_电费", {"电费"}},
      {"项目应收年月_电费", {"202401-202402"}}, {"日期范围_电费", {"2024-01-01至2024-02-29"}},
      {"本月应收", {"5.00"}},                  {"本月应收_燃气费", {}},
      {"显示单价_电费", {}},                   {"单价_电费", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name.toStdString());
    const std::vector<通知单元素信息> layout = {column(k.name)};
    通知单绘制内容 c;
    c.元素 = &layout;
    c.数据 = &d;
    c.按显示名 = true;
    c.汇总分单价 = false;
    c.项目数值原样 = true;
    RecordingCanvas page;
    page.ScaleMode(ScaleUnit::Millimeters);
    PrintSource(page, 1, c);
    QStringList drawn;
    for (const CanvasItem& t : page.itemsOfKind(ItemKind::Text)) {
      drawn << t.text;
      EXPECT_NEAR(t.x, 30, 1e-9);
      EXPECT_NEAR(t.y, 20, 1e-9);
    }
    EXPECT_EQ(drawn, k.drawn);
  }

  通知单数据 empty;
  empty.应收 = {通知单应收信息{}};
  const struct {
    QString name, content;
    QStringList drawn;
  } blank[] = {{"单价", {}, {" 0"}}, {"本月应收_01 租金", "01 租金", {}}, {"收费项目名称", {}, {}}};
  for (const auto& k : blank) {
    SCOPED_TRACE(k.name.toStdString());
    const std::vector<通知单元素信息> layout = {column(k.name, k.content)};
    通知单绘制内容 c;
    c.元素 = &layout;
    c.数据 = &empty;
    c.List1 = {"01 租金"};
    c.项目数值原样 = true;
    RecordingCanvas page;
    page.ScaleMode(ScaleUnit::Millimeters);
    PrintSource(page, 1, c);
    QStringList drawn;
    for (const CanvasItem& t : page.itemsOfKind(ItemKind::Text)) {
      drawn << t.text;
      EXPECT_NEAR(t.y, 20, 1e-9);
    }
    EXPECT_EQ(drawn, k.drawn);
  }
}

// The start month is read as the number its text begins with; only an empty
// text is no start month (one of blanks reads as month 0).
TEST_F(LegacyNotices, TheStartMonthTextIsReadAsItsLeadingNumber) {
  Database& db = t.db();
  struct Case {
    QVariant start;
    int months;
    QString P;
    bool due;
  } cases[] = {
      {QVariant(), 3, "202604", true},                               // none: every month of the segment
      {"", 3, "202604", true},         {"6月", 12, "202606", true},  // month 6 once a year
      {"6月", 12, "202612", false},    {"   ", 3, "202606", true},   // month 0: 3, 6, 9, 12
      {"   ", 3, "202604", false},     {" 03", 3, "202606", true},
      {"5.5", 12, "202606", true},  // a half to the even neighbour: 6
      {"6.5", 12, "202607", false},    {"6.5", 12, "202606", true},
  };
  for (const Case& c : cases) {
    db.exec("UPDATE 合同收费标准设置 SET 通知单打印起始月份 = ?, 通知单打印月份数 = ? WHERE ID = ?",
            {c.start, c.months, seg});
    const auto due = 应打印合同(db, "01", leaseItems(), c.P);
    EXPECT_EQ(!due.empty(), c.due) << c.start.toString().toStdString() << " " << c.P.toStdString();
  }
}

// Printing leaves the printer's pen as it is when asked to (the older
// window); the payment-notice window prints with a pen of 4.
TEST(LegacyPrinting, ThePenStaysThePrintersOwn) {
  通知单元素信息 line;
  line.sFieldName = "线1";
  line.iIndex = 3;
  line.dx = 10;
  line.dy = 10;
  line.dX1 = 90;
  line.dY1 = 10;
  const std::vector<通知单元素信息> layout = {line};
  for (int width : {0, 4}) {
    RecordingCanvas printer;
    const 打印结果 r = 打印通知单(
        printer, 1, 2,
        [&](int) {
          通知单绘制内容 c;
          c.元素 = &layout;
          return c;
        },
        width);
    EXPECT_TRUE(r.完成);
    const auto lines = printer.itemsOfKind(ItemKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    for (const CanvasItem& l : lines) EXPECT_EQ(l.drawWidth, width == 0 ? 1 : 4) << width;
  }
}

// A range whose first page lies after its last prints no page and reads no
// notice, and the run ends normally. A range of one page starts no new page.
TEST(LegacyPrinting, AnEmptyRangeEndsAnEmptyDocumentAndOnePageHasNoBreak) {
  struct Case {
    int from, to, pages;
    QList<int> read;
  } cases[] = {{3, 2, 0, {}}, {2, 2, 1, {2}}, {1, 3, 3, {1, 2, 3}}};
  通知单元素信息 line;
  line.sFieldName = "线1";
  line.iIndex = 3;
  line.dx = 10;
  line.dy = 10;
  line.dX1 = 90;
  line.dY1 = 10;
  const std::vector<通知单元素信息> layout = {line};
  for (const Case& c : cases) {
    RecordingCanvas printer;
    QList<int> read;
    const 打印结果 r = 打印通知单(
        printer, c.from, c.to,
        [&](int row) {
          read << row;
          通知单绘制内容 content;
          content.元素 = &layout;
          return content;
        },
        0);
    EXPECT_EQ(printer.itemsOfKind(ItemKind::Line).size(), size_t(c.pages));
    EXPECT_EQ(printer.pageCount(), c.pages);
    EXPECT_TRUE(r.完成) << c.from << "-" << c.to;
    EXPECT_EQ(r.已打印, c.pages);
    EXPECT_EQ(read, c.read);
    // A job opens with the first thing drawn: the empty document sends nothing.
    EXPECT_EQ(printer.endedJobs(), c.pages > 0 ? 1 : 0);
    EXPECT_EQ(printer.killedJobs(), 0);
  }
}

// A display name's period: its earliest start and latest end joined by "至"
// in the older window, framed by "从" and "止" in the payment-notice window.
TEST_F(LegacyNotices, TheDisplayNamePeriodOfTheOlderWindowIsStartToEnd) {
  Database& db = t.db();
  const qint64 notice = db.insert("INSERT INTO 收费通知单信息 (合同编号, 单据年月) VALUES ('C1', '202603')", {}, "ID");
  for (const auto& [month, range] :
       {std::pair{"202603", "从2026-03-01至2026-03-31止"}, std::pair{"202604", "从2026-04-01至2026-05-31止"}}) {
    const qint64 id = row("C1", "03", month, "10");
    db.exec("UPDATE WYZJ SET 收费通知ID = ?, 日期范围 = ? WHERE ZJ_ID = ?", {notice, QString(range), id});
  }
  struct Case {
    bool words;
    QString range;
  } cases[] = {{false, "2026-03-01至2026-05-31"}, {true, "从2026-03-01至2026-05-31止"}};
  for (const Case& c : cases) {
    通知单读取方式 how;
    how.分单价 = false;
    how.期间只用至 = !c.words;
    const 通知单数据 d = 读取通知单数据(db, notice, true, {}, how);
    ASSERT_EQ(d.项目.size(), 1u);
    EXPECT_EQ(d.项目[0].显示名称, "能耗费");
    EXPECT_EQ(d.项目[0].日期范围, c.range);
    EXPECT_EQ(d.项目[0].项目应收年月, "202603-202604");
  }
}

// The older window's notice drawing traps nothing of its own: an element
// whose font size the surface refuses ends the notice there, the elements
// before it drawn, and the failure reaches the caller; a print run then
// stops with it and no job is sent.
TEST(LegacyDrawing, AnElementThatCannotBeDrawnEndsTheNotice) {
  auto text = [](const QString& value, double y, double size) {
    通知单元素信息 e;
    e.sFieldName = "文字";
    e.iIndex = 4;
    e.iYesNo = -1;
    e.dx = 10;
    e.dy = y;
    e.sFontName = "宋体";
    e.dFontsize = size;
    e.sDataType = value;
    return e;
  };
  const std::vector<通知单元素信息> layout = {text("甲", 10, 10), text("乙", 20, 0), text("丙", 30, 10)};
  auto texts = [](const RecordingCanvas& page) {
    QStringList out;
    for (const CanvasItem& i : page.itemsOfKind(ItemKind::Text)) out << i.text;
    return out;
  };
  通知单绘制内容 c;
  c.元素 = &layout;
  c.错误中止 = true;
  {
    RecordingCanvas page;
    page.ScaleMode(ScaleUnit::Millimeters);
    EXPECT_THROW(PrintSource(page, 1, c), std::invalid_argument);
    EXPECT_EQ(texts(page), QStringList{"甲"});
  }
  {
    RecordingCanvas printer;
    EXPECT_THROW(打印通知单(printer, 1, 2, [&](int) { return c; }, 0), std::invalid_argument);
    EXPECT_EQ(texts(printer), QStringList{"甲"});
    EXPECT_EQ(printer.endedJobs(), 0);
  }
  // The other notice windows leave such an element out and draw the rest.
  c.错误中止 = false;
  RecordingCanvas page;
  page.ScaleMode(ScaleUnit::Millimeters);
  const 绘制结果 r = PrintSource(page, 1, c);
  EXPECT_EQ(r.未画出.size(), 1);
  EXPECT_TRUE(texts(page).contains("丙"));
}
