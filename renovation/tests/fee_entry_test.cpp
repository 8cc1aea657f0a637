// Entering fee lines in the registration window: the books and free numbers
// offered, what a cell click opens, the lists' choices, the print tick and
// deleting lines.
#include <QApplication>
#include <QKeyEvent>

#include "common/session.h"
#include "renovation/fee_books.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/window_registry.h"

using namespace renovation;

namespace {

class FeeEntry : public RenovationFixture {
 protected:
  qint64 reg_ = 0;
  std::map<QString, qint64> receipt_;  // "B1/0002" -> 票据.ID

  void SetUp() override {
    RenovationFixture::SetUp();
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2244', '其他应付款-装修押金')");
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6051', '其他业务收入')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('08', '装修押金', '装修收费', '2244')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('09', '装修管理费', '装修收费', '6051')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('10', '无科目项目', '装修收费', '9999')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('01', '租金', '日常收费', '6051')");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控) VALUES ('SJ', '收据', 0, 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控) VALUES ('DE', '定额票', 1, 0)");
    db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控) VALUES ('SK', '税控发票', 0, 1)");
    // B1 lent to D01; B2 to D02, which shares with D01; B3 returned; Q1 fixed-value; K1 of D03 (no sharing).
    for (auto [issue, dept] : std::vector<std::pair<QString, QString>>{{"L1", "D01"}, {"L2", "D02"}, {"L3", "D03"}})
      db.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES (?, ?)", {issue, dept});
    struct Book {
      const char *book, *type, *issue;
      bool returned;
    } books[] = {{"B1", "SJ", "L1", false}, {"B2", "SJ", "L2", false}, {"B3", "SJ", "L1", true},
                 {"Q1", "DE", "L1", false}, {"K1", "SJ", "L3", false}};
    for (const Book& b : books) {
      db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)", {b.book, b.type});
      db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES (?, ?, ?)",
              {b.issue, b.book, b.returned ? QVariant("2025-01-01 00:00:00") : QVariant()});
    }
    db.exec("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES (' D02 ', 'D01')");
    struct R {
      const char *book, *no;
      QVariant issued, voided;
    } receipts[] = {{"B1", "0004", {}, {}}, {"B1", "0001", "2025-03-01 00:00:00", {}},
                    {"B1", "0002", {}, {}}, {"B1", "0003", {}, "2025-03-02 00:00:00"}, {"B2", "0100", {}, {}}};
    for (const R& r : receipts)
      receipt_[QString("%1/%2").arg(r.book, r.no)] =
          db.insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 作废日期) VALUES (?, ?, ?, ?)",
                    {r.book, r.no, r.issued, r.voided});
    reg_ = registration(Reg{}, {unit(A, "101")});
    db.exec("INSERT INTO 装修收款 (装修ID, 收费项目, 数量, 单价, 金额, 票据类型, 票据打印, 处理结束) "
            "VALUES (?, '装修押金', 1, 500, 500, 'SJ 收据', 0, 0)",
            {reg_});
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  frm装修登记* open() {
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm装修登记")) renovation::register_windows(reg);
    auto* w = dynamic_cast<frm装修登记*>(reg.get("frm装修登记"));
    EXPECT_NE(w, nullptr);
    reg.show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(0);
    w->点击节点("K" + QString::number(reg_));
    return w;
  }
  static void click(frm装修登记* w, int row, int col) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(col);
    w->MSFlexGrid1_Click();
  }
  static void choose(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Clicked with the mouse, also when it is the entry already chosen.
    user::clickRow(list, list->row(found.first()));
  }
  static QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  static void type(frm装修登记* w, const QString& text) {
    w->Text2->clear();
    // Key by key, as typed.
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w->Text2, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w->Text2, &enter);
  }
};

TEST_F(FeeEntry, BooksAndFreeNumbersOffered) {
  EXPECT_EQ(装修票据簿(db, "D01", "SJ"), (std::vector<QString>{"B1", "B2"}));  // own, then shared
  EXPECT_TRUE(装修票据簿(db, "D01", "DE").empty());  // fixed-value type
  EXPECT_EQ(装修票据簿(db, "D02", "SJ"), (std::vector<QString>{"B2"}));
  const auto free = 空白票据号(db, "B1");
  ASSERT_EQ(free.size(), 2u);  // issued and voided numbers are not free
  EXPECT_EQ(free[0].票据编号, "0002");
  EXPECT_EQ(free[0].ID, receipt_["B1/0002"]);
  EXPECT_EQ(free[1].票据编号, "0004");
}

TEST_F(FeeEntry, ListsOfTheWindow) {
  frm装修登记* w = open();
  // Renovation items with an account only.
  EXPECT_EQ(items(w->List1), (QStringList{"装修押金", "装修管理费"}));
  EXPECT_EQ(items(w->List2), (QStringList{"DE 定额票", "SJ 收据", "SK 税控发票"}));
}

// A list's choice runs also from the keyboard: tabbed into the item list,
// the arrow key chooses its entry as a click would, and so does the arrow key
// in the receipt-type list.
TEST_F(FeeEntry, AnArrowKeyInADropDownListChoosesItsEntry) {
  frm装修登记* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  user::clickCell(g, 2, 1);
  ASSERT_TRUE(user::reachable(w->Command7));
  user::click(w->Command7);
  ASSERT_TRUE(w->List1->isVisible());
  w->List1->setFocus(Qt::TabFocusReason);
  user::press(Qt::Key_Down);
  EXPECT_EQ(g->TextMatrix(2, 1), "装修押金");
  EXPECT_EQ(g->TextMatrix(2, 2), "2244");
  EXPECT_EQ(w->行项目代号[2], "08");
  EXPECT_EQ(g->Col(), 3);
  EXPECT_TRUE(w->List1->isHidden());
  user::clickCell(g, 2, 6);
  ASSERT_TRUE(user::reachable(w->Command11));
  user::click(w->Command11);
  ASSERT_TRUE(w->List2->isVisible());
  w->List2->setFocus(Qt::TabFocusReason);
  user::press(Qt::Key_Down);
  // The first entry, a fixed-value type, offers no book; the editor moves on
  // to the book cell.
  EXPECT_EQ(g->TextMatrix(2, 6), "DE 定额票");
  EXPECT_TRUE(w->List2->isHidden());
  EXPECT_TRUE(items(w->List3).isEmpty());
  EXPECT_EQ(g->Col(), 8);
}

TEST_F(FeeEntry, EnteringAPaperReceiptLine) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  click(w, 2, 1);
  EXPECT_FALSE(w->Command7->isHidden());
  EXPECT_FALSE(w->Text2->isHidden());
  w->Command7->click();
  EXPECT_FALSE(w->List1->isHidden());
  choose(w->List1, "装修管理费");
  EXPECT_EQ(g->TextMatrix(2, 1), "装修管理费");
  EXPECT_EQ(g->TextMatrix(2, 2), "6051");
  EXPECT_EQ(w->行项目代号[2], "09");
  EXPECT_EQ(g->Col(), 3);
  EXPECT_TRUE(w->List1->isHidden());
  type(w, "2");
  EXPECT_EQ(g->TextMatrix(2, 3), "2");
  EXPECT_EQ(g->Col(), 4);
  type(w, "1500.555");  // four decimals at most are taken: 1500.555
  EXPECT_EQ(g->TextMatrix(2, 5), "3001.11");  // 2 x 1500.555 = 3001.11 to 分
  EXPECT_EQ(g->Col(), 5);
  type(w, "abc");  // the editor takes any text; the save refuses it
  EXPECT_EQ(g->TextMatrix(2, 5), "abc");
  EXPECT_EQ(g->Col(), 6);
  click(w, 2, 6);
  w->Command11->click();
  choose(w->List2, "SJ 收据");
  EXPECT_EQ(g->TextMatrix(2, 6), "SJ 收据");
  EXPECT_FALSE(w->行税控[2]);
  EXPECT_EQ(items(w->List3), (QStringList{"B1", "B2"}));
  EXPECT_EQ(g->TextMatrix(2, 8), "");  // filling the list chooses no book
  EXPECT_EQ(g->Col(), 8);
  EXPECT_FALSE(w->Command12->isHidden());
  w->Command12->click();
  choose(w->List3, "B1");
  EXPECT_EQ(g->TextMatrix(2, 8), "B1");
  EXPECT_EQ(items(w->List4), (QStringList{"0002", "0004"}));
  click(w, 2, 9);
  EXPECT_FALSE(w->Command13->isHidden());
  w->Command13->click();
  choose(w->List4, "0004");
  EXPECT_EQ(g->TextMatrix(2, 9), "0004");
  EXPECT_EQ(w->行票据ID[2], receipt_["B1/0004"]);
  // The completed entry line gets a new entry line below it.
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->RowTexts(3), QStringList(12, QString()));
  EXPECT_EQ(w->勾选图(g, 3, 7), 1);
  EXPECT_EQ(w->行已打印.size(), 4u);
  EXPECT_EQ(w->行票据ID.size(), 4u);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 9);
  EXPECT_TRUE(w->Command8->isEnabled());
  // No cell click follows: the number's arrow stays beside the completed line.
  EXPECT_FALSE(w->Command13->isHidden());
  EXPECT_TRUE(w->List4->isHidden());
  // An amount that is no number stores nothing and issues no receipt.
  boxes.expect("第2行的金额不是有效的数字");
  w->Command9->click();
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修收款").toInt(), 1);
  EXPECT_TRUE(db.scalar("SELECT 开票日期 FROM 票据 WHERE ID = ?", {receipt_["B1/0004"]}).isNull());
  EXPECT_EQ(g->TextMatrix(2, 11), "");
  // Typed again as a number, the line is stored with it.
  click(w, 2, 5);
  type(w, "3001.11");
  w->Command9->click();
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修收款").toInt(), 2);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 金额 FROM 装修收款 WHERE 票据编号 = '0004'")),
            Money::parse("3001.11").value());
  EXPECT_TRUE(boxes.done());
}

TEST_F(FeeEntry, TaxControlTypeMarksTheLine) {
  frm装修登记* w = open();
  click(w, 2, 6);
  w->Command11->click();
  choose(w->List2, "SK 税控发票");
  EXPECT_TRUE(w->行税控[2]);
  EXPECT_TRUE(w->List3->count() == 0);  // no SK book is lent
}

TEST_F(FeeEntry, PrintTickAndStoredLines) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  // Column 9 without a book asks for one.
  boxes.expect("请选择票据簿编号");
  click(w, 2, 9);
  EXPECT_TRUE(boxes.done());
  g->setTextMatrix(2, 8, "B1");
  g->setTextMatrix(2, 9, "0002");
  click(w, 2, 7);
  EXPECT_EQ(w->勾选图(g, 2, 7), 2);
  EXPECT_TRUE(w->行已打印[2]);
  EXPECT_EQ(g->TextMatrix(2, 8), "");
  EXPECT_EQ(g->TextMatrix(2, 9), "");
  // With the tick set, the book and number columns open nothing and say nothing.
  click(w, 2, 8);
  EXPECT_TRUE(w->Command12->isHidden());
  click(w, 2, 9);
  EXPECT_TRUE(w->Command13->isHidden());
  click(w, 2, 7);
  EXPECT_EQ(w->勾选图(g, 2, 7), 1);
  EXPECT_FALSE(w->行已打印[2]);
  // A stored line: its tick stays, nothing opens, the whole line is selected.
  click(w, 1, 7);
  EXPECT_EQ(w->勾选图(g, 1, 7), 4);
  EXPECT_TRUE(w->Text2->isHidden());
  EXPECT_EQ(g->Col(), 0);
  EXPECT_EQ(g->ColSel(), g->Cols() - 1);
  EXPECT_FALSE(w->Command8->isEnabled());
  // Column 2 opens no editor: the account comes with the item only.
  click(w, 2, 2);
  EXPECT_TRUE(w->Text2->isHidden());
  EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(FeeEntry, DeletingLines) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  FlexGrid* g = w->MSFlexGrid1;
  // Two completed new lines above the entry line.
  for (const char* no : {"0002", "0004"}) {
    const int row = g->Rows() - 1;
    click(w, row, 6);
    w->Command11->click();
    choose(w->List2, "SJ 收据");
    w->Command12->click();
    choose(w->List3, "B1");
    click(w, row, 9);
    w->Command13->click();
    choose(w->List4, no);
  }
  ASSERT_EQ(g->Rows(), 5);
  ASSERT_EQ(w->行票据ID[3], receipt_["B1/0004"]);
  // No keeps the line.
  boxes.expect("确认要删除第2行收费数据？", vbNo);
  click(w, 2, 1);
  w->Command8->click();
  EXPECT_EQ(g->Rows(), 5);
  boxes.expect("确认要删除第2行收费数据？", vbYes);
  w->Command8->click();
  ASSERT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(2, 9), "0004");
  EXPECT_EQ(g->TextMatrix(2, 0), "2");
  EXPECT_EQ(g->TextMatrix(3, 0), "3");
  EXPECT_EQ(w->行票据ID[2], receipt_["B1/0004"]);  // each line keeps its own values
  EXPECT_EQ(w->行票据ID.size(), 4u);
  // The entry line is emptied without a question.
  g->setTextMatrix(3, 1, "装修押金");
  click(w, 3, 1);
  g->setRow(3);
  w->Command8_Click();
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(3, 1), "");
  EXPECT_TRUE(boxes.done());
}

// Choices made on a completed line above the entry line: a receipt type sets
// that line's type and tax flag and moves on to the entry line without
// reading books again; another book keeps the number chosen before until a
// new one is chosen, and that choice moves the editor to the item of the
// entry line without adding a line.
TEST_F(FeeEntry, ChoicesOnALineAboveTheEntryLine) {
  frm装修登记* w = open();
  w->resize(1200, 700);
  QApplication::processEvents();
  FlexGrid* g = w->MSFlexGrid1;
  const auto pick = [](QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    user::clickRow(list, list->row(found.first()));
  };
  user::clickCell(g, 2, 6);
  user::click(w->Command11);
  pick(w->List2, "SJ 收据");
  user::click(w->Command12);
  pick(w->List3, "B1");
  user::clickCell(g, 2, 9);
  user::click(w->Command13);
  pick(w->List4, "0002");
  ASSERT_EQ(g->Rows(), 4);

  user::clickCell(g, 2, 6);
  EXPECT_TRUE(w->Command8->isEnabled());  // a new line above the entry line
  user::click(w->Command11);
  pick(w->List2, "SK 税控发票");
  EXPECT_EQ(g->TextMatrix(2, 6), "SK 税控发票");
  EXPECT_TRUE(w->行税控[2]);
  EXPECT_FALSE(w->行税控[3]);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 6);
  EXPECT_FALSE(w->Command11->isHidden());
  EXPECT_EQ(items(w->List3), (QStringList{"B1", "B2"}));  // no SK book, yet not read again

  user::clickCell(g, 2, 8);
  user::click(w->Command12);
  pick(w->List3, "B2");
  EXPECT_EQ(g->TextMatrix(2, 8), "B2");
  EXPECT_EQ(g->TextMatrix(2, 9), "0002");
  EXPECT_EQ(w->行票据ID[2], receipt_["B1/0002"]);
  EXPECT_EQ(items(w->List4), QStringList{"0100"});

  user::clickCell(g, 2, 9);
  user::click(w->Command13);
  pick(w->List4, "0100");
  EXPECT_EQ(g->TextMatrix(2, 9), "0100");
  EXPECT_EQ(w->行票据ID[2], receipt_["B2/0100"]);
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_FALSE(w->Text2->isHidden());
  EXPECT_FALSE(w->Command7->isHidden());
  EXPECT_TRUE(w->Command13->isHidden());
  EXPECT_FALSE(w->Command8->isEnabled());  // not offered on the entry line
}

}  // namespace

// A long receipt type shows whole: the type's column widens to it. The book
// list, like the item list, opens under its cell as wide as the cell,
// however long its books.
TEST_F(FeeEntry, LongTypesShowWholeAndTheListsTakeTheirCellsWidth) {
  db.exec(
      "INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('ZX9', '装修期间公共区域保洁及垃圾清运综合服务费', "
      "'装修收费', '6051')");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 税控) VALUES ('01', '增值税普通发票（纸质）', 0, 0)");
  for (const char* book : {"ZX2026-01-00000001", "ZX2026-01-00000002"}) {
    db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, '01')", {QString(book)});
    db.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', ?)", {QString(book)});
  }
  frm装修登记* w = open();
  w->resize(1200, 700);
  QApplication::processEvents();
  FlexGrid* g = w->MSFlexGrid1;
  click(w, 2, 6);
  w->Command11->click();
  choose(w->List2, "01 增值税普通发票（纸质）");
  const QFontMetrics fm(g->font());
  EXPECT_GE(g->columnWidth(6), fm.horizontalAdvance(g->TextMatrix(2, 6)) + 6) << "the type is cut in its column";
  ASSERT_FALSE(w->Command12->isHidden());
  w->Command12->click();
  ASSERT_TRUE(w->List3->isVisible());
  QApplication::processEvents();
  const QRect bookCell = g->viewportCellRect(2, 8);
  ASSERT_LT(bookCell.width(), w->List3->fontMetrics().horizontalAdvance(items(w->List3).front()))
      << "the books fit their cell: the case shows nothing";
  EXPECT_EQ(w->List3->geometry().left(), bookCell.left());
  EXPECT_EQ(w->List3->geometry().top(), bookCell.bottom() + 1);
  EXPECT_EQ(w->List3->width(), bookCell.width());
  // The item list opens under its cell, as wide as the cell, however long
  // its items.
  click(w, 2, 1);
  w->Command7->click();
  ASSERT_TRUE(w->List1->isVisible());
  const QRect cell = g->viewportCellRect(2, 1);
  EXPECT_EQ(w->List1->geometry().left(), cell.left());
  EXPECT_EQ(w->List1->geometry().top(), cell.bottom() + 1);
  EXPECT_EQ(w->List1->width(), cell.width());
}
