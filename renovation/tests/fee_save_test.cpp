// Saving fee lines: receipts recorded as issued, each number taken once with
// all its lines, refusals that leave nothing behind, two workstations on one
// number, and the window's road through invoice printing.
#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <barrier>

#include "tests/support/books_check.h"
#include "common/session.h"
#include "renovation/fee_save.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"

using namespace renovation;

namespace {

class FeeSave : public RenovationFixture {
 protected:
  qint64 reg = 0;
  std::map<QString, qint64> receipt;  // "B1/0002" -> 票据.ID

  void SetUp() override {
    RenovationFixture::SetUp();
    // Only B1/0002 and B1/0004 can still be used: 0001 is issued and 0003 voided. 0002 has a NULL
    // amount and 0004 a zero, so both starting points of the sum are covered. 0100 is free too,
    // but in another book.
    struct R {
      const char *book, *no;
      QVariant issued, voided, amount;
    } receipts[] = {{"B1", "0001", "2025-03-01 00:00:00", {}, "50"},
                    {"B1", "0002", {}, {}, {}},
                    {"B1", "0003", {}, "2025-03-02 00:00:00", {}},
                    {"B1", "0004", {}, {}, "0"},
                    {"B2", "0100", {}, {}, {}}};
    for (const R& r : receipts)
      receipt[QString("%1/%2").arg(r.book, r.no)] =
          db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期, 金额) VALUES (?, ?, ?, ?, ?)",
                    {r.book, r.no, r.issued, r.voided, r.amount});
    reg = registration(Reg{}, {unit(A, "101")});
  }
  // Price equals amount at quantity 1, so a line is consistent until a test changes a field.
  static 收费录入行 line(int row, const QString& book, const QString& no, const QString& amount) {
    收费录入行 l;
    l.行号 = row;
    l.收费项目 = "装修押金";
    l.科目编号 = "2244";
    l.数量 = "1";
    l.单价 = amount;
    l.金额 = amount;
    l.票据类型 = "SJ 收据";
    l.入库单编号 = book;
    l.票据编号 = no;
    l.收费项目代号 = "08";
    return l;
  }
  // Reads reg at the time of the call, so it is valid only after SetUp has stored the
  // registration.
  收费单据 doc() const {
    return {reg, QDate(2025, 3, 1), "甲公司", "张明", "D01"};
  }
  int count(const char* table) { return db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
  // The column name goes into the SQL text because a name cannot be bound; only the ID is. The key
  // must be one filled in by SetUp, since operator[] would add an unknown one with ID 0.
  QVariant receiptField(const QString& key, const QString& column) {
    return db.scalar("SELECT " + column + " FROM 票据 WHERE ID = ?", {receipt[key]});
  }
};

TEST_F(FeeSave, TwoLinesOnOneNumberMakeOneReceipt) {
  auto second = line(2, "B1", "0002", "0.05");
  second.收费项目 = "装修管理费";
  second.收费项目代号 = "09";
  // 0.0167 is 0.05 / 3 rounded to four places; multiplied back by 3 it gives 0.0501, not the 0.05
  // the line carries.
  second.数量 = "3";
  second.单价 = "0.0167";  // the amount is the one shown, not worked again
  const 收费保存结果 r = 保存收费行(db, doc(), {line(1, "B1", "0002", "1500.10"), second, line(3, "B1", "0004", "20")});
  ASSERT_TRUE(r.已保存()) << r.拒绝.toStdString();
  // The IDs come back in the order of the lines, and r.ID[1] is used below for the second line.
  ASSERT_EQ(r.ID.size(), 3u);
  // An empty receipt amount counts as 0: the sum is not lost.
  EXPECT_EQ(Money::fromVariant(receiptField("B1/0002", "金额")), Money::parse("1500.15").value());
  // This receipt started from a stored 0 instead of NULL, and received only the third line.
  EXPECT_EQ(Money::fromVariant(receiptField("B1/0004", "金额")), Money::parse("20").value());
  EXPECT_EQ(dbvalue::date(receiptField("B1/0002", "开票日期")), QDate(2025, 3, 1));
  EXPECT_EQ(dbvalue::date(receiptField("B1/0002", "收款日期")), QDate(2025, 3, 1));
  for (const char* column : {"开票人", "收款人"}) EXPECT_EQ(receiptField("B1/0002", column).toString(), "张明");
  EXPECT_EQ(receiptField("B1/0002", "付款人").toString(), "甲公司");
  EXPECT_EQ(receiptField("B1/0002", "开票部门编号").toString(), "D01");
  EXPECT_EQ(receiptField("B1/0002", "收款方式").toString(), "现金");
  // Ordering by ID gives the rows in the order they were written, which is that of the lines; the
  // number leaves out the row on 0004.
  Query lines = db.query("SELECT 票据ID, 项目, 收费项目代号, 金额, 科目代号, 非日常 FROM 票据开票数据 WHERE 票据编号 = '0002' ORDER BY ID");
  QStringList seen;
  // The first value is a comparison, so a leading 1 means the row points at the receipt's own ID.
  while (lines.next())
    seen << QString("%1 %2 %3 %4 %5 %6")
                .arg(lines.integer("票据ID") == receipt["B1/0002"])
                .arg(lines.text("项目"), lines.text("收费项目代号"), lines.money("金额").toString2(), lines.text("科目代号"))
                .arg(lines.integer("非日常"));
  EXPECT_EQ(seen, (QStringList{"1 装修押金 08 1500.10 2244 1", "1 装修管理费 09 0.05 2244 1"}));
  Query fee = db.query("SELECT 装修ID, 数量, 单价, 金额, 票据打印, 处理结束, 票据入库单编号, 票据编号 FROM 装修收款 WHERE ID = ?", {r.ID[1]});
  ASSERT_TRUE(fee.next());
  EXPECT_EQ(fee.integer("装修ID"), reg);
  EXPECT_EQ(fee.money("数量"), Money::parse("3").value());
  EXPECT_EQ(fee.money("单价"), Money::parse("0.0167").value());
  EXPECT_EQ(fee.money("金额"), Money::parse("0.05").value());
  EXPECT_EQ(fee.integer("票据打印"), 0);
  EXPECT_EQ(fee.integer("处理结束"), 0);
  EXPECT_EQ(fee.text("票据编号"), "0002");
}

// Only an empty item or amount is incomplete: an item typed as blanks is
// stored as typed.
TEST_F(FeeSave, AnItemOfBlanksIsStoredAsTyped) {
  auto l = line(1, "B1", "0002", "30");
  l.收费项目 = "  ";
  // An item that was not picked from the charge items has no code, and that alone does not refuse
  // the line.
  l.收费项目代号.clear();
  const 收费保存结果 r = 保存收费行(db, doc(), {l});
  ASSERT_TRUE(r.已保存()) << r.拒绝.toStdString();
  ASSERT_EQ(r.ID.size(), 1u);
  EXPECT_EQ(db.scalar("SELECT 收费项目 FROM 装修收款 WHERE ID = ?", {r.ID[0]}).toString(), "  ");
  EXPECT_EQ(db.scalar("SELECT 项目 FROM 票据开票数据 WHERE 票据编号 = '0002'").toString(), "  ");
  EXPECT_EQ(Money::fromVariant(receiptField("B1/0002", "金额")), Money::parse("30").value());
}

// Every refusal names its line and leaves the books and fee rows untouched.
TEST_F(FeeSave, RefusedSavesWriteNothing) {
  struct Case {
    const char* what;
    // Gets both the lines and the document, as a refusal can come from either.
    std::function<void(std::vector<收费录入行>&, 收费单据&)> spoil;
    QString message;
    // The expected 拒绝行: the line's own number, or 0 when the registration is at fault and no line
    // can be named.
    int row;
  };
  // The number cases include 1e3 and 1,000: neither exponents nor thousands separators are
  // accepted.
  const std::vector<Case> cases = {
      {"issued already", [](auto& ls, auto&) { ls[1].票据编号 = "0001"; },
       "第2行的票据0001不是票据簿B1中未用的票据（可能已被他人使用），收费数据没有保存", 2},
      {"voided", [](auto& ls, auto&) { ls[1].票据编号 = "0003"; },
       "第2行的票据0003不是票据簿B1中未用的票据（可能已被他人使用），收费数据没有保存", 2},
      {"another book's number", [](auto& ls, auto&) { ls[1].票据编号 = "0100"; },
       "第2行的票据0100不是票据簿B1中未用的票据（可能已被他人使用），收费数据没有保存", 2},
      {"no such number", [](auto& ls, auto&) { ls[1].票据编号 = "9999"; },
       "第2行的票据9999不是票据簿B1中未用的票据（可能已被他人使用），收费数据没有保存", 2},
      {"quantity not a number", [](auto& ls, auto&) { ls[1].数量 = "2个"; }, "第2行的数量不是有效的数字", 2},
      {"price not a number", [](auto& ls, auto&) { ls[1].单价 = "1e3"; }, "第2行的单价不是有效的数字", 2},
      {"amount not a number", [](auto& ls, auto&) { ls[1].金额 = "1,000"; }, "第2行的金额不是有效的数字", 2},
      {"amount missing", [](auto& ls, auto&) { ls[1].金额.clear(); }, "第2行数据不完整，请核对", 2},
      {"item missing", [](auto& ls, auto&) { ls[1].收费项目.clear(); }, "第2行数据不完整，请核对", 2},
      {"no receipt number", [](auto& ls, auto&) { ls[1].票据编号.clear(); }, "请输入票据编号", 2},
      {"no registration shown", [](auto&, auto& d) { d.登记ID = 0; }, "请先选择或登记一个装修登记，再保存收费数据", 0},
      {"registration gone", [](auto&, auto& d) { d.登记ID = 999999; }, "该装修登记已不存在，收费数据没有保存", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<收费录入行> ls = {line(1, "B1", "0004", "10"), line(2, "B1", "0002", "20")};
    收费单据 d = doc();
    c.spoil(ls, d);
    const 收费保存结果 r = 保存收费行(db, d, ls);
    EXPECT_EQ(r.拒绝, c.message);
    EXPECT_EQ(r.拒绝行, c.row);
    EXPECT_EQ(count("装修收款"), 0);
    EXPECT_EQ(count("票据开票数据"), 0);
    EXPECT_TRUE(receiptField("B1/0004", "开票日期").isNull());  // the first line's receipt is rolled back too
    EXPECT_EQ(Money::fromVariant(receiptField("B1/0004", "金额")), Money());
  }
}

// Two workstations save a line on the same free number at once: one gets
// it, the other stores nothing.
TEST_F(FeeSave, ANumberTakenByAnotherWorkstationSavesNothing) {
  constexpr int kRounds = 5;
  QMutex lock;
  QStringList errors;
  int saved = 0, refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    db.exec("DELETE FROM 装修收款");
    db.exec("DELETE FROM 票据开票数据");
    // The previous round's winner issued the receipt; without clearing the date the number would
    // be refused to both sides.
    db.exec("UPDATE 票据 SET 开票日期 = NULL, 金额 = NULL WHERE ID = ?", {receipt["B1/0002"]});
    std::barrier together(2);
    errors << 同时运行(tdb.connection(), {"W1", "W2"}, [&](const Database& conn, const QString& side) {
      auto l = line(1, "B1", "0002", side == "W1" ? "10" : "20");
      // The line is ready before the wait, so that nothing but the save follows it and the two
      // saves overlap as closely as possible.
      together.arrive_and_wait();
      try {
        const 收费保存结果 r = 保存收费行(conn, doc(), {l});
        // Guards the counters and the error list shared by both sides. It is taken after the save,
        // as holding it earlier would make the saves run one after the other.
        QMutexLocker g(&lock);
        if (r.已保存()) ++saved;
        else if (r.拒绝行 == 1) ++refused;
        else errors << side + ": " + r.拒绝;
      } catch (const std::exception& e) {
        QMutexLocker g(&lock);
        errors << side + ": " + QString::fromUtf8(e.what());
      }
    });
    EXPECT_EQ(count("装修收款"), 1) << round;
    EXPECT_EQ(count("票据开票数据"), 1) << round;
    const Money amount = Money::fromVariant(receiptField("B1/0002", "金额"));
    // Either side may win, so the amount is 10 or 20. Comparing it with the single fee row also
    // catches a receipt of 30 that took both sums.
    EXPECT_EQ(amount, Money::fromVariant(db.scalar("SELECT 金额 FROM 装修收款"))) << round;
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(saved, kRounds);
  EXPECT_EQ(refused, kRounds);
  EXPECT_BOOKS_BALANCE(tdb.db());
}

// The invoice sheet as a test drives it: it records what it was given and
// hands back the result the test chose (empty: closed without printing).
struct SheetScript {
  // Turns null by itself when the window is destroyed, which Form_Load checks before handing over
  // the result.
  QPointer<QPushButton> button;
  QString result;
  QStringList shown;  // per sheet: "payer|item1,price1,qty1,amount1|…"
};
// The registry's factory takes no arguments, so the sheet reaches its script through this pointer.
// It is null outside a FeeSaveWindow test.
SheetScript* g_sheet = nullptr;

class SheetStandIn : public ChildWindow {
 public:
  SheetStandIn() : ChildWindow("frm票据打印") {
    // Form_Load finds the boxes by these names: 1 to 12 hold three lines of four values, 15 the
    // payer.
    for (int i = 1; i <= 15; ++i) named<QLineEdit>(body(), QString("Text%1").arg(i));
  }
  void Form_Load() override {
    if (g_sheet) {
      auto box = [this](int n) { return findChild<QLineEdit*>(QString("Text%1").arg(n))->text(); };
      // The text begins with the sheet's Tag, followed by the payer.
      QString s = Tag + "|" + box(15);
      // Four boxes to a line: the second line (line = 1) reads Text5 to Text8.
      for (int line = 0; line < 3; ++line)
        s += "|" + box(1 + line * 4) + "," + box(2 + line * 4) + "," + box(3 + line * 4) + "," + box(4 + line * 4);
      g_sheet->shown << s;
      // The result travels back as the Tag property of the window's save button.
      if (g_sheet->button) g_sheet->button->setProperty("Tag", g_sheet->result);
    }
    // Closes on the next turn of the event loop, after Form_Load has returned. With this as
    // context the call is dropped if the sheet is destroyed first.
    QTimer::singleShot(0, this, [this] { closeWindow(); });
  }
};

class FeeSaveWindow : public FeeSave {
 protected:
  frm装修登记* w = nullptr;
  SheetScript sheet;
  void SetUp() override {
    FeeSave::SetUp();
    // The contractor's name appears as the payer on the sheet. It is stored before the node is
    // clicked below, which brings the registration into the window.
    db.exec("UPDATE 装修登记 SET 装修单位 = '好家装饰' WHERE ID = ?", {reg});
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& r = windowRegistry();
    // The registry can still hold the window from an earlier test, so its registration is not
    // repeated.
    if (!r.has("frm装修登记")) renovation::register_windows(r);
    r.add("frm票据打印", [] { return new SheetStandIn; });
    w = dynamic_cast<frm装修登记*>(r.get("frm装修登记"));
    ASSERT_NE(w, nullptr);
    r.show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(0);
    w->点击节点("K" + QString::number(reg));
    sheet.button = w->Command9;
    g_sheet = &sheet;
  }
  void TearDown() override {
    // Cleared first, so that no sheet can write to the script while the windows close; the
    // connection is dropped only after them.
    g_sheet = nullptr;
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  // Fills the grid's last line as the entry would, and opens a new entry line.
  void enter(const QString& item, const QString& code, const QString& amount, bool ticked, const QString& book = {},
             const QString& no = {}, bool taxControl = false) {
    FlexGrid* g = w->MSFlexGrid1;
    // Row 0 is the header and the last row the entry line, so a grid with nothing entered has two
    // rows.
    const int row = g->Rows() - 1;
    g->setTextMatrix(row, 1, item);
    g->setTextMatrix(row, 3, "1");
    g->setTextMatrix(row, 4, amount);
    g->setTextMatrix(row, 5, amount);
    g->setTextMatrix(row, 6, taxControl ? "SK 税控发票" : "SJ 收据");
    g->setTextMatrix(row, 8, book);
    g->setTextMatrix(row, 9, no);
    // These two lists run parallel to the grid and are indexed by grid row, header included.
    w->行项目代号[size_t(row)] = code;
    w->行税控[size_t(row)] = taxControl;
    // The tick goes through the window's own click handler, which turns picture 1 (unticked) into
    // 2 (ticked). A save later sets 3 for a printed line and 4 for one on paper.
    if (ticked) {
      g->setRow(row);
      g->setCol(7);
      w->MSFlexGrid1_Click();
    }
    // Without a new entry line the next call would overwrite this one.
    w->追加行();
  }
};

TEST_F(FeeSaveWindow, PaperLinesAreStoredAndLocked) {
  MsgBoxScript boxes;
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);  // the entry line
  // Only the empty entry line: nothing written, nothing said.
  w->Command9->click();
  EXPECT_EQ(count("装修收款"), 0);
  enter("装修押金", "08", "3000", false, "B1", "0002");
  enter("装修管理费", "09", "200", false, "B1", "0002");
  ASSERT_EQ(g->Rows(), 4);
  // The editor open on a line's quantity closes with the save: typed into
  // afterwards it would change a stored line's figures.
  user::clickCell(g, 2, 3);
  ASSERT_TRUE(w->Text2->isVisible());
  user::click(w->Command9);
  EXPECT_FALSE(w->Text2->isVisible());
  EXPECT_TRUE(boxes.done());
  // No line is ticked for printing, so no sheet is opened.
  EXPECT_TRUE(sheet.shown.isEmpty());
  EXPECT_EQ(count("装修收款"), 2);
  EXPECT_EQ(Money::fromVariant(receiptField("B1/0002", "金额")), Money::parse("3200").value());
  for (int row : {1, 2}) {
    EXPECT_EQ(w->勾选图(g, row, 7), 4);
    // Column 11 is filled by the save and marks a line as stored; this is how a second press tells
    // old lines from new.
    EXPECT_FALSE(g->TextMatrix(row, 11).isEmpty());
  }
  EXPECT_EQ(g->Rows(), 4);  // the entry line stays
  // A second press finds no new line.
  w->Command9->click();
  EXPECT_EQ(count("装修收款"), 2);
}

// 删除一行 still offered after a save takes the stored line off the grid
// after its question, as any line above the entry line; the stored fee row
// and its receipt stay as they are.
TEST_F(FeeSaveWindow, DeletingAStoredLineTakesItOffTheGridOnly) {
  MsgBoxScript boxes;
  FlexGrid* g = w->MSFlexGrid1;
  enter("装修押金", "08", "3000", false, "B1", "0002");
  enter("装修管理费", "09", "200", false, "B1", "0004");
  user::clickCell(g, 2, 1);
  ASSERT_TRUE(w->Command8->isEnabled());
  user::click(w->Command9);
  ASSERT_EQ(count("装修收款"), 2);
  // The save must leave the selection on row 2, as the deletion acts on the selected row.
  ASSERT_EQ(g->Row(), 2);
  ASSERT_FALSE(g->TextMatrix(2, 11).isEmpty());
  boxes.expect("确认要删除第2行收费数据？", vbYes);
  user::click(w->Command8);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(g->Rows(), 3);
  // The entry line was row 3 and takes over the number of the removed line.
  EXPECT_EQ(g->TextMatrix(2, 0), "2");
  EXPECT_TRUE(g->TextMatrix(2, 11).isEmpty());  // the entry line moved up
  EXPECT_EQ(count("装修收款"), 2);
  EXPECT_EQ(Money::fromVariant(receiptField("B1/0004", "金额")), Money::parse("200").value());
}

// Closing the sheet without printing ends the save silently; the sheet is
// given the numbers as plain texts, without trailing zeros.
TEST_F(FeeSaveWindow, ASheetWithoutResultStoresNothing) {
  MsgBoxScript boxes;
  enter("装修押金", "08", "3000.00", true);
  // Set directly in the cell, so price and amount stay at 3000; the sheet receives the amount as
  // it stands, not 2.5 times 3000.
  w->MSFlexGrid1->setTextMatrix(1, 3, "2.50");
  sheet.result.clear();
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(sheet.shown.size(), 1);
  // 3000.00 is shown as 3000 and 2.50 as 2.5; the two unused lines of the sheet leave only their
  // commas.
  EXPECT_EQ(sheet.shown[0], "装修登记|好家装饰|装修押金,3000,2.5,3000|,,,|,,,");
  EXPECT_EQ(count("装修收款"), 0);
  EXPECT_EQ(count("票据开票数据"), 0);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid1, 1, 7), 2);  // still as entered
}

// Four ticked lines with amounts 100 to 103 need two sheets, the last line alone on the second.
// Both sheets return the same receipt, which must collect all four: 100 + 101 + 102 + 103 = 406.
TEST_F(FeeSaveWindow, PrintedLinesGoOnSheetsOfThreeAndOnTheirReceipt) {
  MsgBoxScript boxes;
  for (int i = 0; i < 4; ++i) enter("装修押金", "08", QString::number(100 + i), true);
  // A printed sheet's result is the book, the receipt number and the receipt's ID, separated by
  // commas. The entered lines carry no number, so they get theirs from here.
  sheet.result = "B1,0002," + QString::number(receipt["B1/0002"]);
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(sheet.shown.size(), 2);
  EXPECT_TRUE(sheet.shown[1].endsWith("|装修押金,103,1,103|,,,|,,,"));
  EXPECT_EQ(count("装修收款"), 4);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修收款 WHERE 票据打印 = 1 AND 票据编号 = '0002'").toInt(), 4);
  EXPECT_EQ(Money::fromVariant(receiptField("B1/0002", "金额")), Money::parse("406").value());
  EXPECT_EQ(w->勾选图(w->MSFlexGrid1, 1, 7), 3);
}

TEST_F(FeeSaveWindow, TaxControlLinesAreRefusedBeforeAnySheet) {
  MsgBoxScript boxes;
  enter("装修押金", "08", "100", true);
  enter("装修管理费", "09", "50", true, {}, {}, true);
  sheet.result = "B1,0002," + QString::number(receipt["B1/0002"]);
  boxes.expect("第2行是税控票据，本窗口不能开具税控发票，请改用纸质票据或取消打印勾选。收费数据没有保存");
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(sheet.shown.isEmpty());
  EXPECT_EQ(count("装修收款"), 0);
}

TEST_F(FeeSaveWindow, LineChecksComeFirst) {
  MsgBoxScript boxes;
  enter("装修押金", "08", "", false, "B1", "0002");
  boxes.expect("第1行数据不完整，请核对");
  w->Command9->click();
  // The refusal moves the selection to the line it names, on its item column.
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  EXPECT_EQ(w->MSFlexGrid1->Col(), 1);
  // With the amount filled in, the same line gets as far as the next check, that of the receipt
  // number.
  w->MSFlexGrid1->setTextMatrix(1, 5, "10");
  w->MSFlexGrid1->setTextMatrix(1, 9, "");
  boxes.expect("请输入票据编号");
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("装修收款"), 0);
}

// An item typed instead of chosen is stored with empty account and item
// codes, on its receipt as any other line.
TEST_F(FeeSaveWindow, ATypedItemIsStoredWithEmptyCodes) {
  MsgBoxScript boxes;
  enter("搬运费", "", "80", false, "B1", "0002");
  // Column 2 holds the account code, which enter() does not fill.
  w->MSFlexGrid1->setTextMatrix(1, 2, "");
  w->Command9->click();
  EXPECT_TRUE(boxes.done());
  Query fee = db.query("SELECT 收费项目, 科目编号, 收费项目代号, 金额 FROM 装修收款");
  ASSERT_TRUE(fee.next());
  EXPECT_EQ(fee.text("收费项目"), "搬运费");
  EXPECT_EQ(fee.text("科目编号"), "");
  EXPECT_EQ(fee.text("收费项目代号"), "");
  EXPECT_FALSE(fee.isNull("科目编号"));  // empty text, not NULL
  EXPECT_FALSE(fee.isNull("收费项目代号"));
  EXPECT_EQ(fee.money("金额"), Money::parse("80").value());
  Query line = db.query("SELECT 项目, 科目代号, 收费项目代号 FROM 票据开票数据");
  ASSERT_TRUE(line.next());
  EXPECT_EQ(line.text("项目"), "搬运费");
  EXPECT_EQ(line.text("收费项目代号"), "");
  EXPECT_FALSE(line.isNull("科目代号"));
  EXPECT_FALSE(line.isNull("收费项目代号"));
  EXPECT_FALSE(receiptField("B1/0002", "开票日期").isNull());
}

}  // namespace
