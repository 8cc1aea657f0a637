// The receipt side of the front desk as a cashier uses it: lines built from
// ticks, the receipt-type default of the workstation, the other-charges mode
// with lines edited in place and its save roads, fixed-value receipts
// written off from the window, and the receipt locator.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include "billing/receivable_split_window.h"
#include "collection/collection.h"
#include "collection/front_desk_window.h"
#include "collection/tests/other_charges_line.h"
#include "collection/tests/posting_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

class ReceiptSide : public posting_fixture::FrontDeskWindowFixture {
 protected:
  void SetUp() override {
    FrontDeskWindowFixture::SetUp();
    rent[0] = row("合同编号", "HT1", "01", month(-2), "1000.00");
    rent[1] = row("合同编号", "HT1", "01", month(-1), "1000.00");
    rent[2] = row("合同编号", "HT1", "01", month(0), "1000.00");
    rent2800 = row("合同编号", "HT1", "01", month(-3), "2800.00");
    fee = row("合同编号", "HT1", "02", month(0), "500.00");
    parking[0] = row("合同编号", "HT1", "06", month(-1), "120.00");
    parking[1] = row("合同编号", "HT1", "06", month(0), "80.00");
    for (int i = 0; i < 4; ++i) small[i] = row("合同编号", "HT1", "02", month(-4 - i), QString::number(101 + i) + ".00");
  }
  void TearDown() override {
    QFile::remove(settings::dataPath("ZPDYPJLX.INI"));
    FrontDeskWindowFixture::TearDown();
  }
  void tick(qint64 id) {
    const int r = gridRow(id);
    ASSERT_GT(r, 0) << id;
    w->MSFlexGrid1->setRow(r);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
  }
  QStringList lines() {
    QStringList out;
    FlexGrid* g = w->MSFlexGrid2;
    for (int k = 1; k < g->Rows(); ++k) {
      QStringList cells;
      for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15}) cells << g->TextMatrix(k, c);
      out << cells.join("|");
    }
    return out;
  }
  QString totals() const {
    return QStringList{w->Text1[1]->text(), w->Text1[3]->text(), w->Text1[2]->text()}.join("/");
  }
  static QString month(int offset) { return Clock::today().addMonths(offset).toString("yyyyMM"); }
  QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
  }
  // Types into the cell of the current line at `col` through the editor.
  void type(int col, const QString& text) {
    w->MSFlexGrid2->setCol(col);
    w->MSFlexGrid2_Click();
    ASSERT_TRUE(w->Text4->isVisible()) << col;
    w->Text4->setText(text);
    w->Text4_KeyEnter();
  }
  void chooseItem(int line, const QString& key) {
    w->MSFlexGrid2->setRow(line);
    w->MSFlexGrid2->setCol(0);
    w->MSFlexGrid2_Click();
    ASSERT_TRUE(w->Command8->isVisible());
    w->Command8_Click();
    ASSERT_TRUE(w->TreeView3->isVisible());
    QTreeWidgetItem* n = node(w->TreeView3, key);
    ASSERT_NE(n, nullptr) << key.toStdString();
    w->TreeView3_NodeClick(n);
  }
  // The receipt panel on type 03, recorded without printing, book RK1.
  void chooseBook() {
    w->Command27_Click();
    w->Option2[1]->setChecked(true);  // it opens on 全电发票: paper
    w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
    w->Check6->setChecked(true);
    w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
  }
  void otherCharges() {
    chooseBook();
    w->Command4_Click();
    ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  }

  qint64 rent[3] = {}, rent2800 = 0, fee = 0, parking[2] = {}, small[4] = {};
};

// ---- lines from ticks -----------------------------------------------------------------------

enum Action { Tick, NoReceipt, Receipt03 };

struct Step {
  Action action;
  int row;             // index into the rows below, for Tick
  const char* total;   // 价税合计 after the step
  const char* ticked;  // 合计金额 after the step
};

struct SequenceCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<QString> lines;  // 项目|摘要|单位|数量|单价|金额|税率|税额|col 8|不含税金额
  const char* totals;          // 价税合计/税额合计/收入合计
  std::vector<const char*> messages = {};
};

TEST_F(ReceiptSide, LinesFollowTickSequences) {
  // rows: 0-2 rent 1000.00 (months -2..0), 3 rent 2800.00, 4 fee 500.00,
  // 5-6 parking 120/80 (merged item), 7-10 fee 101..104
  const QString m2 = month(-2), m1 = month(-1), m0 = month(0), m3 = month(-3);
  const std::vector<SequenceCase> cases = {
      {"one item, three months",
       {{Tick, 0, "1000.00", "1000.00"}, {Tick, 2, "2000.00", "2000.00"}, {Tick, 1, "3000.00", "3000.00"}},
       {"租金  |" + m2 + "-" + m0 + "||3|1000.00|3000.00|0.09|247.71||2752.29"},
       "3000.00/247.71/2752.29"},
      {"several amounts of one item",
       {{Tick, 0, "1000.00", "1000.00"}, {Tick, 3, "3800.00", "3800.00"}, {Tick, 2, "4800.00", "4800.00"}},
       {"租金  |" + m2 + "," + m0 + "||2|1000.00|2000.00|0.09|165.14||1834.86",
        "租金  |" + m3 + "||1|2800.00|2800.00|0.09|231.19||2568.81"},
       "4800.00/396.33/4403.67"},
      {"merged item",
       {{Tick, 5, "120.00", "120.00"}, {Tick, 6, "200.00", "200.00"}},
       {"停车费  |" + m1 + "-" + m0 + "|月|1|200.00|200.00|0.00|0.00|2|200.00"},
       "200.00/0.00/200.00"},
      {"untick back to empty",
       {{Tick, 0, "1000.00", "1000.00"}, {Tick, 5, "1120.00", "1120.00"}, {Tick, 0, "120.00", "120.00"},
        {Tick, 5, "0", "0.00"}},
       {},
       "0/0/0.00"},
      {"untick of one month of a merged line",
       {{Tick, 5, "120.00", "120.00"}, {Tick, 6, "200.00", "200.00"}, {Tick, 5, "80.00", "80.00"}},
       {"停车费  |" + m0 + "|月|1|80.00|80.00|0.00|0.00|1|80.00"},
       "80.00/0.00/80.00"},
      {"untick of a row that built no line",
       {{NoReceipt, 0, nullptr, nullptr}, {Tick, 4, nullptr, "500.00"}, {Receipt03, 0, nullptr, "500.00"},
        {Tick, 0, "1000.00", "1500.00"}, {Tick, 4, "1000.00", "1000.00"}},
       {"租金  |" + m2 + "||1|1000.00|1000.00|0.09|82.57||917.43"},
       "1000.00/82.57/917.43"},
      {"the eighth line is refused",
       {{Tick, 0, "1000.00", "1000.00"}, {Tick, 3, "3800.00", "3800.00"}, {Tick, 4, "4300.00", "4300.00"},
        {Tick, 5, "4420.00", "4420.00"}, {Tick, 7, "4521.00", "4521.00"}, {Tick, 8, "4623.00", "4623.00"},
        {Tick, 9, "4726.00", "4726.00"}, {Tick, 10, "4726.00", "4726.00"}, {Tick, 1, "5726.00", "5726.00"}},
       {"租金  |" + m2 + "-" + m1 + "||2|1000.00|2000.00|0.09|165.14||1834.86",
        "租金  |" + m3 + "||1|2800.00|2800.00|0.09|231.19||2568.81",
        "物业管理费  |" + m0 + "||1|500.00|500.00|0.06|28.30||471.70",
        "停车费  |" + m1 + "|月|1|120.00|120.00|0.00|0.00|1|120.00",
        "物业管理费  |" + month(-4) + "||1|101.00|101.00|0.06|5.72||95.28",
        "物业管理费  |" + month(-5) + "||1|102.00|102.00|0.06|5.77||96.23",
        "物业管理费  |" + month(-6) + "||1|103.00|103.00|0.06|5.83||97.17"},
       "5726.00/441.95/5284.05",
       {"增值税发票最多只能打印【7】行商品项目！"}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    delete w;
    w = nullptr;
    open();
    const qint64 ids[] = {rent[0], rent[1], rent[2], rent2800, fee, parking[0], parking[1],
                          small[0], small[1], small[2], small[3]};
    MsgBoxScript boxes;
    for (const char* m : c.messages) boxes.expect(m, vbOK, "系统提示");
    for (const Step& s : c.steps) {
      if (s.action == NoReceipt) w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
      if (s.action == Receipt03) w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
      if (s.action == Tick) tick(ids[s.row]);
      if (s.total) {
        EXPECT_EQ(w->Text1[1]->text(), s.total) << "after row " << s.row;
      }
      if (s.ticked) {
        EXPECT_EQ(w->Text1[0]->text(), s.ticked) << "after row " << s.row;
      }
    }
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(lines(), QStringList(c.lines.begin(), c.lines.end()));
    EXPECT_EQ(totals(), c.totals);
    EXPECT_TRUE(w->日常收费处理中);
  }
  // The refused row stayed unticked.
  EXPECT_EQ(w->MSFlexGrid1->RowData(gridRow(small[3])), 0);
  // Every ticked row has its line, the posting's rule.
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) {
    if (!w->已勾选(r)) continue;
    EXPECT_GT(w->确定对应Row(w->MSFlexGrid1->TextMatrix(r, 2), w->MSFlexGrid1->TextMatrix(r, 4),
                             w->MSFlexGrid1->TextMatrix(r, 8) == "1"),
              0)
        << r;
  }
}

// A tick that builds a line offers 添加其它项目; unticking the last row with
// a line takes it away again. Without a receipt recorded ticks only add up
// 合计金额, whatever lines stand.
TEST_F(ReceiptSide, TicksOfferAddingLinesAndWithoutAReceiptOnlyAddUp) {
  openByHand();
  tickByHand(fee);
  EXPECT_TRUE(w->Command2->isEnabled());
  tickByHand(rent[0]);
  tickByHand(fee);
  EXPECT_TRUE(w->Command2->isEnabled());
  tickByHand(rent[0]);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_EQ(w->Text1[0]->text(), "0.00");
  // 不记录票据信息: one line stands from before, the ticks leave it.
  tickByHand(parking[0]);
  ASSERT_EQ(lines().size(), 1);
  const QStringList before = lines();
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  ASSERT_EQ(w->Combo2->currentText(), "不记录票据信息");
  tickByHand(small[0]);
  tickByHand(fee);
  EXPECT_EQ(w->Text1[0]->text(), "721.00");
  EXPECT_EQ(lines(), before);
  EXPECT_TRUE(w->已勾选(gridRow(small[0])));
  EXPECT_TRUE(w->已勾选(gridRow(fee)));
  tickByHand(small[0]);
  EXPECT_EQ(w->Text1[0]->text(), "620.00");
  EXPECT_EQ(lines(), before);
}

TEST_F(ReceiptSide, FixedValueLinesJoinTheMonthsAndKeepTheFirstTax) {
  open();
  w->Command27_Click();
  w->Check6->setChecked(true);
  w->Check3->setChecked(true);
  tick(parking[0]);
  tick(parking[1]);
  EXPECT_EQ(lines(), QStringList({"停车费  |" + month(-1) + "," + month(0) + "|无|1|200.00|200.00|0.00|0.00||120.00"}));
  tick(parking[1]);
  EXPECT_EQ(lines(), QStringList({"停车费  |" + month(-1) + "," + month(0) + "|无|1|120.00|120.00|0.00|0.00||120.00"}));
  tick(parking[0]);
  EXPECT_TRUE(lines().isEmpty());
}

// A new merged line's net amount is its ten-decimal net unit price rounded
// once: 100.22 / 1.09 = 91.9449541284 gives 91.94 (not 91.95 through
// 91.9450).
TEST_F(ReceiptSide, ANewMergedLinesNetAmountIsItsNetUnitPriceRoundedOnce) {
  t.db().exec(
      "INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示) "
      "VALUES ('01', '06', '304080', '停车服务', 9, '222104', 1)");
  const qint64 odd = row("合同编号", "HT1", "06", month(-5), "100.22");
  open();
  tick(odd);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 14), "91.9449541284");
  EXPECT_EQ(lines(), QStringList({"停车费  |" + month(-5) + "|月|1|100.22|100.22|0.09|8.28|1|91.94"}));
}

// A receivable's line names its item as the receivables list shows it (the
// name and two blanks); a hand line names the item as the item tree does.
// So a tick beside a hand line of the same item and price makes a line of
// its own, and the hand line keeps its quantity.
TEST_F(ReceiptSide, ATickBesideAHandLineOfTheSameItemAndPriceMakesItsOwnLine) {
  open();
  tick(rent[0]);
  chooseBook();
  w->Command2_Click();
  ASSERT_EQ(w->Command2->text(), "添加项目结束");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  ASSERT_EQ(w->MSFlexGrid2->RowData(2), 0);
  chooseItem(2, "X01");
  w->MSFlexGrid2->setRow(2);
  type(3, "1");
  type(4, "2800.00");
  ASSERT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "2800.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "租金  ");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 0), "租金");
  tick(rent2800);
  EXPECT_TRUE(w->已勾选(gridRow(rent2800)));
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 3), "1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "2800.00");
  EXPECT_EQ(w->MSFlexGrid2->RowData(3), 1);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 0), "租金  ");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 3), "1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, 5), "2800.00");
  EXPECT_EQ(w->Text1[1]->text(), "6600.00");
  // Unticked, its own line goes and the hand line stays as it was.
  tick(rent2800);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 0), "租金");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 3), "1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "2800.00");
}

// The payment methods that cannot be read are reported in the error box and
// the window goes on loading: the scan-to-pay address after them is read.
TEST_F(ReceiptSide, AnUnreadablePaymentMethodListIsReportedAndTheLoadGoesOn) {
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', 'http://127.0.0.1:1/pay')");
  t.db().exec("DROP TABLE 收款方式列表");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  open();
  ASSERT_FALSE(boxes.calls().empty());
  const MsgBoxCall& box = boxes.calls().front();
  EXPECT_TRUE(box.text.contains("收款方式列表")) << box.text.toStdString();
  EXPECT_EQ(box.icon(), vbInformation);
  EXPECT_EQ(box.title, msgbox::applicationTitle());
  EXPECT_EQ(w->Combo1->count(), 0);
  EXPECT_EQ(w->扫码支付接口地址, "http://127.0.0.1:1/pay");
  EXPECT_GT(w->MSFlexGrid1->Rows(), 1);  // the office and the contract still open
}

TEST_F(ReceiptSide, TheSplitCellHandsAnUntickedRowOnAndRefusesATickedOne) {
  open();
  std::vector<int> handed;
  w->拆分处理 = [&](int r) { handed.push_back(r); };
  const int r = gridRow(fee);
  w->MSFlexGrid1->setRow(r);
  w->MSFlexGrid1->setCol(6);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(handed, std::vector<int>({r}));
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  tick(fee);
  MsgBoxScript boxes;
  boxes.expect("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分");
  w->MSFlexGrid1->setRow(r);
  w->MSFlexGrid1->setCol(6);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(handed.size(), 1u);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
}

// The split cell's own dialog: a stored split shows the row's new amount and
// appends the part, unticked and marked "拆分", to the list.
TEST_F(ReceiptSide, ASplitFromTheCellUpdatesTheList) {
  open();
  const int r = gridRow(fee);
  const int rows = w->MSFlexGrid1->Rows();
  bool seen = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<frm应收金额调整*>(top);
      if (!d || !d->isVisible()) continue;
      seen = true;
      d->MSFlexGrid1->setRow(1);
      d->MSFlexGrid1_Click();
      d->Text2->setText("300.00");
      d->Command1_Click();
      d->Text2->setText("200");
      MsgBoxScript boxes;
      boxes.expect("您确定要保存应收调整的数据吗？", vbYes, "系统提示");
      boxes.allowUnexpected();
      d->Command3_Click();
      if (d->isVisible()) d->closeWindow();
      return;
    }
  });
  w->MSFlexGrid1->setRow(r);
  w->MSFlexGrid1->setCol(6);
  w->MSFlexGrid1_Click();
  ASSERT_TRUE(seen);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(r, 4), "300");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), rows + 1);
  const int last = w->MSFlexGrid1->Cols() - 1;
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(rows, 4), "200");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(rows, 7), "拆分");
  const qint64 part = w->MSFlexGrid1->TextMatrix(rows, last).toLongLong();
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {part})), Money::fromInt(200));
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {fee})), Money::fromInt(300));
}

// ---- the receipt-type default of the workstation -----------------------------------------------------

TEST_F(ReceiptSide, TheWorkstationsFilePreselectsTheReceiptType) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('10', '增值税普通发票', 0)");
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('2', '普通发票', 0)");
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D01', '晴廊收据')");
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D09', '别处收据')");
  const QString path = settings::dataPath("ZPDYPJLX.INI");
  struct Case {
    const char* file;  // nullptr: no file
    const char* chosen;
  };
  const std::vector<Case> cases = {
      {nullptr, "2 普通发票"}, {"晴廊收据\r\n", "晴廊收据"}, {"03 收据,1", "03 收据"},
      {"不记录票据信息", "不记录票据信息"}, {"别处收据", ""}, {"99 无此类型", ""}};
  for (const Case& c : cases) {
    QFile::remove(path);
    if (c.file) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.file);
    }
    delete w;
    w = nullptr;
    open();
    EXPECT_EQ(w->Combo2->currentText(), c.chosen) << (c.file ? c.file : "no file");
  }
  QStringList entries;
  for (int i = 0; i < w->Combo2->count(); ++i) entries << w->Combo2->itemText(i);
  EXPECT_EQ(entries, QStringList({"2 普通发票", "03 收据", "10 增值税普通发票", "晴廊收据", "不记录票据信息"}));
  EXPECT_EQ(w->Combo10->currentText(), "现金");
}

// ---- other charges -----------------------------------------------------------------------------------

TEST_F(ReceiptSide, EditingFreeLinesKeepsLinesAndTotalsInStepAndTheSaveWritesThem) {
  open();
  otherCharges();
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(w->Text5[0]->text(), "星河公司");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  chooseItem(1, "X02");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "物业管理费");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 6), "0.06");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "0.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 14), "0.0000000000");
  EXPECT_TRUE(w->Text4->isVisible());  // the editor moved on to 摘要
  EXPECT_EQ(w->MSFlexGrid2->Col(), 1);
  type(1, "三月");
  EXPECT_EQ(w->MSFlexGrid2->Col(), 2);
  type(2, "次");
  type(3, "3");
  EXPECT_EQ(w->MSFlexGrid2->Col(), 4);
  type(4, "100");
  EXPECT_EQ(lines(), QStringList({"物业管理费|三月|次|3|100|300.00|0.06|16.98||283.02"}));
  EXPECT_EQ(totals(), "300.00/16.98/283.02");
  EXPECT_FALSE(w->Text4->isVisible());  // after 单价 of the last line
  // A second line with a typed amount: its tax and the totals follow.
  w->Command5_Click();
  chooseItem(2, "X01");
  type(5, "218");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 7), "18.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 15), "200.00");
  EXPECT_EQ(totals(), "518.00/34.98/483.02");
  // The tax and rate cells do not open.
  w->MSFlexGrid2->setCol(7);
  w->MSFlexGrid2_Click();
  EXPECT_FALSE(w->Text4->isVisible());
  // Another item on line 1: its rate, tax and the totals follow.
  chooseItem(1, "X01");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "24.77");
  EXPECT_EQ(totals(), "518.00/42.77/475.23");
  // A code the office's invoicing items do not hold: the line takes the
  // item with rate 0 and the tax codes of the item looked up before (租金).
  {
    MsgBoxScript boxes;
    QTreeWidgetItem stale;
    stale.setText(0, "已停用项目");
    stale.setData(0, Qt::UserRole, "X99");
    w->MSFlexGrid2->setRow(1);
    w->TreeView3_NodeClick(&stale);
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "已停用项目");
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 10), "99");
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 6), "0.00");
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "0.00");
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 12), "304050");
    EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 11), "222101");
  }
  chooseItem(1, "X01");
  // Deleting line 2.
  {
    MsgBoxScript boxes;
    boxes.expect("是否要删除第 2 行票据数据？", vbYes);
    w->MSFlexGrid2->setRow(2);
    w->Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(totals(), "300.00/24.77/275.23");
  // The totals are stale in the boxes but not in the save.
  w->Text1[1]->setText("999.00");
  MsgBoxScript boxes;
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query("SELECT 金额, 税额, 付款人, 合同编号, 开票日期 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("金额").toString2(), "300.00");
  EXPECT_EQ(q.money("税额").toString2(), "24.77");
  EXPECT_EQ(q.text("付款人"), "星河公司");
  EXPECT_EQ(q.text("合同编号"), "HT1");
  EXPECT_FALSE(q.isNull("开票日期"));
  Query l = t.db().query("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 非日常 FROM 票据开票数据");
  ASSERT_TRUE(l.next());
  EXPECT_EQ(l.text("项目"), "租金");
  EXPECT_EQ(l.text("摘要"), "三月");
  EXPECT_EQ(l.money("数量").toString2(), "3.00");
  EXPECT_EQ(l.money("单价").toString2(), "100.00");
  EXPECT_EQ(l.money("金额").toString2(), "300.00");
  EXPECT_EQ(l.money("税额").toString2(), "24.77");
  EXPECT_EQ(l.integer("非日常"), 1);
  EXPECT_FALSE(l.next());
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL"), 0);
  // Back in daily mode.
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  EXPECT_EQ(totals(), "0/0/0");
}

// A department without staff leaves both staff lists empty: the saved
// receipt names its drawer and payee as empty text, not NULL.
TEST_F(ReceiptSide, ASavedReceiptWithEmptyStaffListsNamesEmptyStaff) {
  t.db().exec("DELETE FROM 岗位信息new");
  open();
  otherCharges();
  ASSERT_EQ(w->Combo6->count(), 0);
  ASSERT_EQ(w->Combo7->count(), 0);
  chooseItem(1, "X02");
  type(3, "1");
  type(4, "50");
  MsgBoxScript boxes;
  user::click(w->Command7);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query("SELECT 开票人, 收款人, 金额 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("金额").toString2(), "50.00");
  EXPECT_FALSE(q.isNull("开票人"));
  EXPECT_FALSE(q.isNull("收款人"));
  EXPECT_EQ(q.text("开票人"), "");
}

// A quantity or price taxes the line from its ten-decimal net unit price:
// 2.5 × 1.03 at 0.09 is 2.58 with a net price of 0.9449541284, so the net
// amount is 2.36 (2.58 less its tax would give 2.37). A chosen item works
// the same from the line's quantity and price and leaves 金额 as it stands.
TEST_F(ReceiptSide, QuantityPriceAndItemTaxTheLineFromItsNetUnitPrice) {
  open();
  otherCharges();
  chooseItem(1, "X01");
  type(1, "三月");
  type(2, "次");
  type(3, "2.5");
  type(4, "1.03");
  EXPECT_EQ(lines(), QStringList({"租金|三月|次|2.5|1.03|2.58|0.09|0.21||2.36"}));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 14), "0.9449541284");
  EXPECT_EQ(totals(), "2.58/0.21/2.37");
  EXPECT_EQ(w->MSFlexGrid2->Col(), 5);
  // A typed amount, then another item: the amount stays.
  type(5, "3.00");
  chooseItem(1, "X02");
  EXPECT_EQ(lines(), QStringList({"物业管理费|三月|次|2.5|1.03|3.00|0.06|0.15||2.43"}));
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 14), "0.9716981132");
  EXPECT_EQ(totals(), "3.00/0.15/2.85");
  // A line without quantity and price gets no tax from its item.
  w->Command5_Click();
  type(5, "100");
  chooseItem(2, "X02");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "100");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 7), "0.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 14), "0.0000000000");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 15), "0.00");
}

// Enter on the 单价 of a line that is not the last opens the editor on the
// next line's item cell, where the item is typed like any other text.
TEST_F(ReceiptSide, EnterOnAPriceOpensTheEditorOnTheNextLinesItemCell) {
  open();
  otherCharges();
  w->Command5_Click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  w->MSFlexGrid2->setRow(1);
  type(3, "2");
  type(4, "50");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 5), "100.00");
  ASSERT_TRUE(w->Text4->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Row(), 2);
  EXPECT_EQ(w->MSFlexGrid2->Col(), 0);
  w->Text4->setText("代收电费");
  w->Text4_KeyEnter();
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 0), "代收电费");
  EXPECT_EQ(w->MSFlexGrid2->Col(), 1);
  EXPECT_TRUE(w->Text4->isVisible());
}

// In daily mode the walk from a free line's 单价 goes on to the next line's
// item cell also when that line was built from a tick.
TEST_F(ReceiptSide, EnterOnAFreeLinesPriceOpensTheNextLinesItemCellAlsoOnABuiltLine) {
  open();
  tick(rent[0]);
  chooseBook();
  w->Command2_Click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  chooseItem(2, "X01");
  tick(fee);
  w->Command27_Click();  // the receipt panel again
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  ASSERT_EQ(w->MSFlexGrid2->RowData(3), 1);
  w->MSFlexGrid2->setRow(2);
  type(3, "1");
  type(4, "10");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 5), "10.00");
  EXPECT_TRUE(w->Text4->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Row(), 3);
  EXPECT_EQ(w->MSFlexGrid2->Col(), 0);
  EXPECT_EQ(w->Text4->text(), w->MSFlexGrid2->TextMatrix(3, 0));
}

// Leaving 价税合计: a plain number (blanks around it allowed) or an empty box
// passes; a number followed by a word, blanks alone or a word the number
// reader takes for infinity are said to be no amount and emptied. Other
// boxes are not looked at.
TEST_F(ReceiptSide, LeavingTheTotalBoxChecksItIsAnAmount) {
  open();
  struct Case {
    int box;
    const char* text;
    bool refused;
  } cases[] = {{1, "120.50", false}, {1, "", false},    {1, "120.50元", true}, {2, "120.50元", false},
                 {1, "   ", true},     {1, " 12.5 ", false}, {1, "inf", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    w->Text1[size_t(c.box)]->setText(c.text);
    MsgBoxScript boxes;
    if (c.refused) boxes.expect("只能输入金额", vbYes);
    w->Text1_LostFocus(c.box);
    EXPECT_TRUE(boxes.done());
    if (c.refused) {
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
      EXPECT_EQ(boxes.calls()[0].buttonSet(), vbYesNo);
    }
    EXPECT_EQ(w->Text1[size_t(c.box)]->text(), c.refused ? QString() : QString(c.text));
  }
}

// Leaving the other-charges mode does not touch 票据数据保存: entered again,
// the panel offers it as it was left.
TEST_F(ReceiptSide, LeavingTheModeLeavesTheSaveButtonAsItWas) {
  open();
  otherCharges();
  chooseItem(1, "X01");
  ASSERT_TRUE(w->Command7->isEnabled());
  w->Command4_Click();  // 金额 of line 1 empty: left without a question
  ASSERT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_TRUE(w->Command7->isEnabled());
  w->Command4_Click();
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  EXPECT_TRUE(w->Command7->isEnabled());
}

// An other-charges receipt saved on leaving the mode with the payer box
// empty stores no payer name (NULL, not an empty text); one typed is kept.
class ReceiptSidePayer : public ReceiptSide, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReceiptSidePayer, ASavedOtherChargesReceiptStoresAnEmptyPayerAsNull) {
  const QString payer = QString::fromUtf8(GetParam());
  open();
  otherCharges();
  chooseItem(1, "X01");
  type(5, "218");
  user::type(w->Text5[0], payer);
  MsgBoxScript boxes;
  boxes.expect("您是否要保存已处理其他收费项目票据数据？", vbYes);
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  Query q = t.db().query("SELECT 付款人, 金额, 开票日期 FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001'");
  ASSERT_TRUE(q.next());
  EXPECT_FALSE(q.isNull("开票日期"));
  EXPECT_EQ(q.money("金额").toString2(), "218.00");
  EXPECT_EQ(q.isNull("付款人"), payer.isEmpty());
  EXPECT_EQ(q.text("付款人"), payer);
}

INSTANTIATE_TEST_SUITE_P(Payers, ReceiptSidePayer, ::testing::Values("", "临时客户"));

TEST_F(ReceiptSide, AChosenItemTaxesTheLineAtItsOwnRateNotTheRoundedOneShown) {
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('05', '代收水费', '6005')");
  t.db().exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示) "
              "VALUES ('01', '05', '304070', '水费', 1.5, '222103', 1)");
  open();
  otherCharges();
  // Quantity and price first, the item afterwards.
  w->MSFlexGrid2->setRow(1);
  type(3, "1");
  type(4, "101.5");
  chooseItem(1, "X05");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 6), "0.02");  // 1.5 % shown to two decimals
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "1.50");  // 101.50 × 0.015 / 1.015, not 1.99 at 0.02
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 14), "100.0000000000");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 15), "100.00");
  EXPECT_EQ(totals(), "101.50/1.50/100.00");
  // A price typed afterwards goes by the rate cell as shown.
  type(4, "101.5");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 7), "1.99");
}

TEST_F(ReceiptSide, EnteringTheModeDropsADailyCollectionOnlyWhenTheCashierAgrees) {
  open();
  tick(fee);
  chooseBook();
  MsgBoxScript boxes;
  boxes.expect("您正在处理日常收费，是否要终止日常收费处理？", vbNo);
  w->Command4_Click();
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  boxes.expect("您正在处理日常收费，是否要终止日常收费处理？", vbYes);
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->已勾选(gridRow(fee)));
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);  // one fresh free line
  EXPECT_EQ(w->MSFlexGrid2->RowData(1), 0);
  EXPECT_EQ(w->Text1[0]->text(), "0");
  // Leaving with an empty amount on line 1 asks nothing.
  w->Command4_Click();
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// Rows ticked while no receipt was recorded have no line: entering and
// leaving the other-charges mode asks nothing and leaves them ticked with
// their sum in 合计金额.
TEST_F(ReceiptSide, LeavingTheModeKeepsTheSumOfRowsTickedWithoutALine) {
  open();
  chooseBook();
  w->Combo2->setCurrentIndex(w->Combo2->count() - 1);
  tick(fee);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 1);
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  MsgBoxScript boxes;
  w->Command4_Click();
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  w->Command4_Click();
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_TRUE(w->已勾选(gridRow(fee)));
  EXPECT_EQ(w->Text1[0]->text(), "500.00");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

// Leaving the mode without saving empties the lines but not the totals:
// 价税合计, 税额合计 and 收入合计 keep what the lines made of them.
TEST_F(ReceiptSide, LeavingTheModeWithoutSavingKeepsTheTotalsShown) {
  open();
  chooseBook();
  user::click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  other_charges::输入行(w, 1, "X02", "3", "100");
  ASSERT_EQ(totals(), "300.00/16.98/283.02");
  MsgBoxScript boxes;
  boxes.expect("您是否要保存已处理其他收费项目票据数据？", vbNo);
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_EQ(totals(), "300.00/16.98/283.02");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

// Back at the receivables with other-charges lines open (全部已到期的应收账
// clicks each due row), a click asks first: No leaves that row, the lines
// and the totals as they were, and the next due row asks again; Yes and No
// drop the lines unsaved, and the totals keep what the lines made of them
// until a line is built again.
TEST_F(ReceiptSide, AReceivableClickWithOtherChargesLinesAsksToDropThem) {
  open();
  chooseBook();
  user::click(w->Command4);
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  ASSERT_FALSE(w->MSFlexGrid1->isEnabled());
  other_charges::输入行(w, 1, "X02", "3", "100");
  ASSERT_EQ(totals(), "300.00/16.98/283.02");
  // Without a receipt recorded no line is built: the totals show what the
  // dropped lines left.
  user::choose(w->Combo2, w->Combo2->itemText(w->Combo2->count() - 1));
  ASSERT_EQ(w->Combo2->currentText(), "不记录票据信息");
  MsgBoxScript boxes;
  const QString drop = "您是否要放弃处理其他项目收费票据处理？", save = "您是否要保存处理其他项目收费票据处理数据？";
  boxes.expect(drop, vbNo, "系统提示").expect(drop, vbYes, "系统提示").expect(save, vbNo, "系统提示");
  user::click(w->Check1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 3u) << boxes.texts().join("|").toStdString();
  for (const MsgBoxCall& c : boxes.calls()) EXPECT_EQ(c.buttons, vbYesNo | vbInformation) << c.text.toStdString();
  // The first due row was left, the others ticked without lines.
  EXPECT_FALSE(w->已勾选(gridRow(rent2800)));
  EXPECT_TRUE(w->已勾选(gridRow(rent[0])));
  EXPECT_TRUE(w->已勾选(gridRow(fee)));
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Text4->isVisible());
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_EQ(w->Command4->text(), "取消其他收费项目票据");
  EXPECT_EQ(totals(), "300.00/16.98/283.02");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 0);
}

TEST_F(ReceiptSide, SaveRoadsAndTheirRefusals) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('QD', '全电发票', 0)");
  t.db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('全电发票', 'QD')");
  t.db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('全电发票', '2400001')");
  open();
  int writeOffs = 0, requests = 0;
  bool requestResult = false;
  w->全电发票销账处理 = [&] { ++writeOffs; return true; };
  w->全电发票处理 = [&] { ++requests; return requestResult; };
  otherCharges();
  MsgBoxScript boxes;
  // The common checks.
  const int method = w->Combo1->currentIndex();
  w->Combo1->setCurrentIndex(-1);
  boxes.expect("请选择收款方式！", vbOK, "系统提示");
  w->Command7_Click();
  w->Check2->setChecked(true);  // a pre-issued receipt needs no method
  w->Text5[0]->setText("   ");
  boxes.expect("请输入付款人信息！");
  w->Command7_Click();
  w->Check2->setChecked(false);
  w->Combo1->setCurrentIndex(method);
  w->Text5[0]->setText("星河公司");
  boxes.expect("您没有输入金额！");
  w->Command7_Click();
  chooseItem(1, "X02");
  type(3, "1");
  type(4, "50");
  // Paper receipt: 无需打印票据 must be ticked; a closed month is refused.
  w->Check6->setChecked(false);
  boxes.expect("请勾选无需打印票据！");
  w->Command7_Click();
  w->Check6->setChecked(true);
  w->Combo5->setCurrentIndex(w->Combo5->findText("RK1", Qt::MatchStartsWith));
  // Saving asks for the method also on a pre-issued receipt.
  w->Check2->setChecked(true);
  w->Combo1->setCurrentIndex(-1);
  boxes.expect("请选择收款方式!", vbOK, "系统提示");
  w->Command7_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1);  // RK1 0002 of the fixture
  w->Check2->setChecked(false);
  w->Combo1->setCurrentIndex(method);
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', ?)",
              {front_desk_fixture::day(Clock::today())});
  boxes.expect("该月已封帐,不能收款!", vbNo);
  w->Command7_Click();
  t.db().exec("DELETE FROM 封帐");
  // No number chosen: a plain box under the program's title, nothing saved.
  w->Combo8->setCurrentIndex(-1);
  boxes.expect("请选择票据", vbOK, msgbox::applicationTitle());
  w->Command7_Click();
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  EXPECT_EQ(boxes.calls().back().buttonSet(), vbOKOnly);
  w->Combo8->setCurrentIndex(0);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 1);  // RK1 0002 of the fixture
  // Write-off of an e-invoice issued elsewhere.
  ASSERT_TRUE(w->Check8->isEnabled());
  w->Check8->setChecked(true);
  EXPECT_EQ(w->Text17[0]->text(), "全电发票");
  EXPECT_TRUE(w->Check6->isChecked());
  boxes.expect("请输入销账发票号码！");
  w->Command7_Click();
  w->Text17[1]->setText("2400001\r\n");
  boxes.expect("输入的销账发票号码已存在，请重新输入！");
  w->Command7_Click();
  EXPECT_EQ(writeOffs, 0);
  w->Text17[1]->setText("2400002");
  boxes.expect("发票代码【全电发票】\n发票号码【2400002】\n\n您确定要发票销账处理吗？", vbYes)
      .expect("已开全电发票销账成功！");
  w->Command7_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(writeOffs, 1);
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_FALSE(w->Check8->isChecked());
  EXPECT_TRUE(w->Command16->isEnabled());
  EXPECT_EQ(w->Text1[1]->text(), "");
  // An e-invoice request.
  w->Combo2->setCurrentIndex(w->Combo2->findText("03 收据"));
  w->Command4_Click();
  w->Text5[0]->setText("星河公司");
  chooseItem(1, "X01");  // 特定约束类型代码 06
  type(3, "1");
  type(4, "80");
  ASSERT_TRUE(w->Option2[0]->isEnabled());
  w->Option2[0]->setChecked(true);
  w->Option7->setChecked(true);
  for (int i = 1; i <= 3; ++i) w->Text5[size_t(i)]->clear();
  w->Text1[4]->clear();
  w->Text1[5]->clear();
  boxes.expect("您确定要开具“全电发票专票”吗？", vbYes).expect("请输入手机号码或E_Mail地址！");
  w->Command7_Click();
  w->Text1[5]->setText("mail.example.com");
  boxes.expect("您确定要开具“全电发票专票”吗？", vbYes).expect("请输入合法EMail地址！");
  w->Command7_Click();
  w->Text1[5]->setText("buyer@example.com");
  boxes.expect("您确定要开具“全电发票专票”吗？", vbYes).expect("全电专票必须填写购货人纳税识别号！");
  w->Command7_Click();
  for (int i = 1; i <= 3; ++i) w->Text5[size_t(i)]->setText("x");
  w->Command5_Click();
  chooseItem(2, "X01");
  boxes.expect("您确定要开具“全电发票专票”吗？", vbYes)
      .expect("有多行“特定约束类型代码”为06的项目，\n代码为06的开票项目只能开具一条！\n\n请重新选择开票项目！");
  w->Command7_Click();
  EXPECT_EQ(requests, 0);
  w->MSFlexGrid2->setRow(2);
  boxes.expect("是否要删除第 2 行票据数据？", vbYes);
  w->Command6_Click();
  boxes.expect("您确定要开具“全电发票专票”吗？", vbYes);
  w->Command7_Click();
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(w->Command7->isEnabled());  // a failed request gives the button back
  requestResult = true;
  boxes.expect("您确定要开具“全电发票专票”吗？", vbYes).expect("票据数据保存成功，收款处理完成！");
  w->Command7_Click();
  EXPECT_EQ(requests, 2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  saveScreenshot(w, "front_desk_other_charges");
}

// A receipt saved or written off from the panel empties the payer boxes and
// the totals and gives the receivables back; the payer link box keeps its tick.
TEST_F(ReceiptSide, ASavedOrWrittenOffReceiptGoesBackToDailyModeKeepingThePayerLinkBox) {
  t.db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('QD', '全电发票', 0)");
  t.db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('全电发票', 'QD')");
  open();
  w->全电发票销账处理 = [] { return true; };
  auto fillReceipt = [&] {
    for (int i = 0; i <= 3; ++i) w->Text5[size_t(i)]->setText("买方" + QString::number(i));
    chooseItem(1, "X02");
    type(3, "1");
    type(4, "50");
  };
  auto expectDailyMode = [&](const QString& total) {
    EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
    EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
    EXPECT_FALSE(w->Picture1->isVisible());
    EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled());
    for (int i = 0; i <= 3; ++i) {
      EXPECT_EQ(w->Text5[size_t(i)]->text(), "") << i;
      EXPECT_EQ(w->Text1[size_t(i)]->text(), total) << i;
    }
    EXPECT_TRUE(w->Check4->isEnabled());
    EXPECT_TRUE(w->Check4->isChecked());
  };
  // A paper receipt that needs no printing.
  otherCharges();
  ASSERT_TRUE(w->Check4->isEnabled());
  w->Check4->setChecked(true);
  fillReceipt();
  {
    MsgBoxScript boxes;
    w->Command7_Click();
    EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '0001' AND 开票日期 IS NOT NULL"), 1);
  expectDailyMode("0");
  // The write-off of an e-invoice issued elsewhere.
  w->Command4_Click();
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  fillReceipt();
  w->Check8->setChecked(true);
  w->Text17[1]->setText("2400009");
  {
    MsgBoxScript boxes;
    boxes.expect("发票代码【全电发票】\n发票号码【2400009】\n\n您确定要发票销账处理吗？", vbYes)
        .expect("已开全电发票销账成功！", vbOK, "系统提示");
    w->Command7_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  expectDailyMode("");
  EXPECT_FALSE(w->Check8->isChecked());
  EXPECT_FALSE(w->Picture14->isVisible());
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(w->Command16->isEnabled());
}

// ---- fixed-value receipts from the window -------------------------------------------------------------

TEST_F(ReceiptSide, FixedValueReceiptsWrittenOffFromThePanel) {
  for (const char* n : {"D0001", "D0002", "D0003"}) number("DE1", n);
  t.db().exec("UPDATE 票据 SET 金额 = 10 WHERE 入库单编号 = 'DE1'");
  open();
  otherCharges();
  EXPECT_TRUE(w->Check3->isEnabled());
  w->Check3->setChecked(true);
  ASSERT_TRUE(w->Picture2->isVisible());
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_EQ(w->Combo4->currentText(), "DE1 定额票");
  ASSERT_EQ(w->List3->count(), 3);
  EXPECT_EQ(w->Text6->text(), "D0001");
  MsgBoxScript boxes;
  boxes.expect("请输入核销的票据数量");
  w->Command9_Click();
  w->Text7->setText("2");
  EXPECT_EQ(w->Text9->text(), "20.00");
  boxes.expect("没有选择项目");
  w->Command9_Click();
  w->TreeView5->setCurrentItem(node(w->TreeView5, "X02"));
  w->Check4->setChecked(true);
  w->Option3[4]->setChecked(true);
  const QString contract = w->Text2[10]->text();
  w->Text2[10]->clear();
  boxes.expect("请确定客户\n\n你在客户选择框单击选择");
  w->Command9_Click();
  w->Text2[10]->setText(contract);
  w->Check4->setChecked(false);
  boxes.expect("请确认以下的数据：\n1) 付款人：星河公司\n2) 项目：物业管理费\n3) 总张数：2\n4) 总金额：20.00\n\n是否继续？",
               vbNo);
  w->Command9_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE1' AND 开票日期 IS NOT NULL"), 0);
  boxes.expect("请确认以下的数据：\n1) 付款人：星河公司\n2) 项目：物业管理费\n3) 总张数：2\n4) 总金额：20.00\n\n是否继续？",
               vbYes);
  w->Command9_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE1' AND 开票日期 IS NOT NULL AND 合同编号 = 'HT1' "
                  "AND 收款方式 = '现金'"),
            2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'DE1' AND 税额 = 0.57"), 2);
  ASSERT_EQ(w->List3->count(), 1);
  EXPECT_EQ(w->Text6->text(), "D0003");
  EXPECT_EQ(w->Text7->text(), "0");
  EXPECT_EQ(w->Text9->text(), "0.00");
  saveScreenshot(w, "front_desk_fixed_value");
  // The first click of the mode button only closes the panel and puts the
  // daily caption back; the other-charges lines and 采用定额发票 stay.
  const int lines = w->MSFlexGrid2->Rows();
  w->Check4->setChecked(true);
  w->Command4_Click();
  EXPECT_FALSE(w->Picture2->isVisible());
  EXPECT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_FALSE(w->Check4->isChecked());
  EXPECT_FALSE(w->Check4->isEnabled());
  EXPECT_TRUE(w->Check3->isChecked());
  EXPECT_FALSE(w->Command5->isEnabled());
  EXPECT_TRUE(w->Picture1->isVisible());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), lines);
}

// The receipt list is a plain list: one entry at a time is selected, and the
// write-off takes the first numbers of the list whichever is selected.
TEST_F(ReceiptSide, TheFixedValueListSelectsOneEntryAndTheWriteOffTakesTheFirstNumbers) {
  for (const char* n : {"D0001", "D0002", "D0005"}) number("DE1", n);
  t.db().exec("UPDATE 票据 SET 金额 = 10 WHERE 入库单编号 = 'DE1'");
  open();
  otherCharges();
  user::click(w->Check3);
  ASSERT_EQ(w->List3->count(), 3);
  user::clickRow(w->List3, 1);
  user::clickRow(w->List3, 2);
  ASSERT_EQ(w->List3->selectedItems().size(), 1);
  EXPECT_EQ(w->List3->selectedItems().front()->text(), "D0005");
  user::clickNode(w->TreeView5, node(w->TreeView5, "X02"));
  user::type(w->Text7, "2");
  MsgBoxScript boxes;
  boxes.expect("请确认以下的数据：\n1) 付款人：星河公司\n2) 项目：物业管理费\n3) 总张数：2\n4) 总金额：20.00\n\n是否继续？",
               vbYes);
  user::click(w->Command9);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DE1' AND 开票日期 IS NOT NULL AND 票据编号 IN "
                  "('D0001', 'D0002')"),
            2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = 'D0005' AND 开票日期 IS NULL"), 1);
  ASSERT_EQ(w->List3->count(), 1);
  EXPECT_EQ(w->Text6->text(), "D0005");
}

// ---- the receipt locator ------------------------------------------------------------------------------

// 票据打印 belongs to the other-charges receipt: 收款确定 asks and prints a
// daily collection, so the button stays off in the daily mode. In the
// other-charges mode it follows 无需打印票据 until an item is chosen; pressed
// with no amount, nothing is printed or written.
TEST_F(ReceiptSide, TicketPrintingIsOfferedOnlyForAnOtherChargesReceiptToPrint) {
  t.db().exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D01', '晴廊收据', 'QL', 0)");
  open();
  EXPECT_FALSE(w->Command16->isEnabled()) << "at load";
  w->Command27_Click();
  w->Option2[1]->setChecked(true);
  w->Combo2->setCurrentIndex(w->Combo2->findText("晴廊收据"));
  ASSERT_EQ(w->Combo2->currentData().toInt(), 2);
  ASSERT_FALSE(w->Check6->isChecked());
  EXPECT_FALSE(w->Command16->isEnabled()) << "daily, to print";
  w->Check6->setChecked(true);
  EXPECT_FALSE(w->Command16->isEnabled()) << "daily, recorded without printing";
  w->Check6->setChecked(false);
  EXPECT_FALSE(w->Command16->isEnabled()) << "daily, to print again";

  w->Command4_Click();
  ASSERT_EQ(w->Command4->text(), "取消其他收费项目票据");
  EXPECT_TRUE(w->Command16->isEnabled()) << "other charges, to print";
  w->Check6->setChecked(true);
  EXPECT_FALSE(w->Command16->isEnabled()) << "other charges, recorded without printing";
  w->Check6->setChecked(false);
  EXPECT_TRUE(w->Command16->isEnabled()) << "other charges, to print again";
  const qint64 issued = t.db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toLongLong();
  {
    MsgBoxScript boxes;
    boxes.expect("您没有输入金额！", vbOK, "系统提示");
    w->Command16->click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toLongLong(), issued);
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 票据开票数据").toLongLong(), 0);
  chooseItem(1, "X02");
  EXPECT_FALSE(w->Command16->isEnabled()) << "an item chosen";
  // Back in the daily mode the button is off again.
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // a question whether to save the line
    w->Command4->click();
  }
  ASSERT_EQ(w->Command4->text(), "开具其他收费项目票据");
  EXPECT_FALSE(w->Command16->isEnabled()) << "daily again";
}

// A number of any length the book holds is typed whole, blanks around it
// included, and Enter finds it.
TEST_F(ReceiptSide, TheLocatorTakesALongNumberTypedWithBlanks) {
  const QString no = "NO2026000000000000000123";
  number("RK9", no);
  open();
  chooseBook();
  MsgBoxScript boxes;
  user::type(w->Text10, "  " + no + " ");
  EXPECT_EQ(w->Text10->text(), "  " + no + " ");
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->Combo5->currentText(), "RK9 收据");
  EXPECT_EQ(w->Combo8->currentText(), no);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(ReceiptSide, TheLocatorPicksTheBookAndNumber) {
  number("RK9", "0005");
  open();
  chooseBook();
  w->Combo5->setCurrentIndex(-1);
  MsgBoxScript boxes;
  w->Text10->setText(" 0005 ");
  w->Text10_KeyEnter();
  EXPECT_EQ(w->Combo5->currentText(), "RK9 收据");
  EXPECT_EQ(w->Combo8->currentText(), "0005");
  w->Text10->setText("0001");
  w->Text10_KeyEnter();
  EXPECT_EQ(w->Combo5->currentText(), "RK1 收据");
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  EXPECT_TRUE(boxes.done());
  // Issued: the book is picked with its free numbers, and the message.
  w->Combo5->setCurrentIndex(1);
  boxes.expect("未找到匹配的票据本和票据，请核对！", vbOK, "提醒");
  w->Text10->setText("0002");
  w->Text10_KeyEnter();
  EXPECT_EQ(w->Combo5->currentText(), "RK1 收据");
  EXPECT_EQ(w->Combo8->currentText(), "0001");
  boxes.expect("未找到匹配的票据本和票据，请核对！", vbOK, "提醒");
  w->Text10->setText("8888");
  w->Text10_KeyEnter();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Text10->text(), "8888");
}

}  // namespace
