// The unit-price window as an energy clerk uses it: month and office, the
// master meters, a meter's bills, a new bill typed into the input panel,
// the save, and the questions before unsaved bills are dropped.
#include "energy/electricity_price_window.h"

#include <QApplication>
#include <QLabel>

#include "energy/energy.h"
#include "energy/tests/electricity_price_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

using namespace energy;
namespace L = 账单列;

namespace {

// Typing into a box: the text goes in at the cursor and the box's change
// reaction runs, as with keys.
void type(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->insert(text);
}

class PriceWindow : public PriceFixture {
 protected:
  void SetUp() override {
    PriceFixture::SetUp();
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm电费单价测算New")) energy::register_windows(reg);
    stored = bill("M", "202403", 100, 0.5, 200, 1.2, 10, -5, 1);
    db.exec("UPDATE 分时电表信息 SET 加权平均单价 = 1.425, 加权测算单价 = 1.5 WHERE ID = ?", {stored});
    bill("N", "202404", 10, 1, 100, 1, {}, {}, 1);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    PriceFixture::TearDown();
  }
  frm电费单价测算New* open() {
    auto* w = dynamic_cast<frm电费单价测算New*>(windowRegistry().get("frm电费单价测算New"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->DTPicker1->setDate(QDate(2024, 3, 15));
    user::choose(w->Combo1, "01 晴廊中心", Qt::MatchExactly);
    return w;
  }
  // 新增账单, then the panel typed and confirmed.
  void addBill(frm电费单价测算New* w, const QString& usage, const QString& rate = {}) {
    w->Command3_Click();
    ASSERT_EQ(w->Command3->text(), "取消新增");
    w->MSFlexGrid2_DblClick();
    ASSERT_TRUE(w->面板打开());
    for (int line = 1; line < 线数; ++line) {
      type(w->线框[size_t(line)][0], line == 1 ? usage : "0");
      type(w->线框[size_t(line)][1], "0.5");
    }
    type(w->Text3, rate);
    w->Command4_Click();
  }
  qint64 stored = 0;
};

}  // namespace

TEST_F(PriceWindow, ListsTheMastersAndLoadsTheChosenMetersBills) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  EXPECT_EQ(w->Caption(), "电费单价测算");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "M【使用中】");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "1.4250");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "1.5000");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 3), "");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(0, 2), "基本电费(契约电费)");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), "千瓦时");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, L::电费小计), "290.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, L::账单金额), "285.00");
  EXPECT_EQ(w->Text6[0]->text(), "200");
  EXPECT_EQ(w->Text6[1]->text(), "285.00");
  EXPECT_EQ(w->Text6[3]->text(), "-15.00");
  EXPECT_EQ(w->Text5[0]->text(), "1.4250");
  EXPECT_EQ(w->Text5[1]->text(), "1.5000");
  saveScreenshot(w, "electricity_price_window");
  // N has no bill in March: an empty grid and empty prices.
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->Text6[1]->text(), "0.00");
  EXPECT_EQ(w->Text5[1]->text(), "");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(PriceWindow, NewBillTypedConfirmedAndSaved) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  // 保存 refuses while a new bill is pending.
  w->Command3_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::序), "2");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::表具编号), "M");
  boxes.expect("当前表具有新增电费账单数据没有输入！");
  w->comOK_Click();
  EXPECT_EQ(w->MSFlexGrid2->Row(), 3);
  // Another row cannot be made current meanwhile.
  w->MSFlexGrid2->setRow(2);
  boxes.expect("新增账单状态，不可点击其它行！");
  w->MSFlexGrid2_Click();
  EXPECT_EQ(w->MSFlexGrid2->Row(), 3);

  w->MSFlexGrid2_DblClick();
  ASSERT_TRUE(w->面板打开());
  EXPECT_FALSE(w->Picture4->isEnabled());
  EXPECT_EQ(w->Text7[0]->text(), "M");
  EXPECT_EQ(w->Text7[1]->text(), "202403");
  type(w->线框[1][0], "1234.6");
  type(w->线框[1][1], "0.5");
  EXPECT_EQ(w->线框[1][2]->text(), "617.30");
  EXPECT_EQ(w->Text4[1]->text(), "617.30");
  EXPECT_EQ(w->Text4[0]->text(), "1234.6");
  // Refused while the other periods are empty; the panel stays open.
  boxes.expect("尖峰、峰时、平时、谷时的电费用量不能为空！");
  w->Command4_Click();
  EXPECT_TRUE(w->面板打开());
  for (int line = 2; line < 线数; ++line) {
    type(w->线框[size_t(line)][0], "0");
    type(w->线框[size_t(line)][1], "0.3");
  }
  type(w->Text3, "5");
  w->Command4_Click();
  ASSERT_FALSE(w->面板打开());
  EXPECT_EQ(w->Command3->text(), "新增账单");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::尖峰千瓦时), "1235");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::电费小计), "617.30");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::ID), "");
  // 285.00 + 617.30 over 200 + 1235 kWh; the rates differ (none and 5%).
  EXPECT_EQ(w->Text6[0]->text(), "1435");
  EXPECT_EQ(w->Text6[1]->text(), "902.30");
  EXPECT_EQ(w->Text5[0]->text(), "0.6288");
  EXPECT_EQ(w->Text5[1]->text(), "0.6503");  // (285 + 617.30 × 1.05) / 1435

  boxes.expect("您确定要保存当前表具的电费单价测算数据吗？", vbNo);
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M'"), 1);
  boxes.expect("您确定要保存当前表具的电费单价测算数据吗？", vbYes);
  boxes.expect("电费账单测算电价保存成功！");
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403' AND 加权测算单价 = 0.6503"), 2);
  EXPECT_FALSE(w->MSFlexGrid2->TextMatrix(3, L::ID).isEmpty());
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "0.6503");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(PriceWindow, SwitchingMetersAndLeavingAskBeforeUnsavedBillsAreDropped) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  addBill(w, "100");
  addBill(w, "50");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 5);
  // Yes for the first unsaved bill, No for the second: nothing is dropped.
  w->MSFlexGrid1->setRow(2);
  boxes.expect("表具【M】\n有新增的电费账单没有保存，\n您确定要放弃保存并切换表具吗？", vbYes);
  boxes.expect("表具【M】\n有新增的电费账单没有保存，\n您确定要放弃保存并切换表具吗？", vbNo);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 5);
  EXPECT_EQ(w->MSFlexGrid2->Row(), 4);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  EXPECT_EQ(w->账单总表(), "M");
  // Leaving: No keeps the window open.
  boxes.expect("当前表具有新增的电费账单没有保存，\n您确定要放弃保存并退出程序吗？", vbNo);
  w->Command2_Click();
  EXPECT_TRUE(w->isVisible());
  // Letting both go loads N.
  w->MSFlexGrid1->setRow(2);
  boxes.expect("表具【M】\n有新增的电费账单没有保存，\n您确定要放弃保存并切换表具吗？", vbYes);
  boxes.expect("表具【M】\n有新增的电费账单没有保存，\n您确定要放弃保存并切换表具吗？", vbYes);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->账单总表(), "N");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  // No unsaved bill: leaving asks nothing.
  w->Command2_Click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息"), 2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(PriceWindow, ANewMonthInThePickerReloadsNothingAndTheBillsKeepTheirMonth) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  addBill(w, "100");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  // The picker alone reloads nothing and asks nothing.
  w->DTPicker1->setDate(QDate(2024, 4, 1));
  EXPECT_EQ(w->账单月份(), "202403");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "1.5000");
  // A bill opened now shows the month the picker shows.
  user::clickCell(w->MSFlexGrid2, 2, L::基本千瓦时, true);
  ASSERT_TRUE(w->面板打开());
  EXPECT_EQ(w->Text7[1]->text(), "202404");
  boxes.expect("您确定要取消本次输入的电费账单数据吗？", vbYes);
  user::click(w->Command5);
  ASSERT_FALSE(w->面板打开());
  // Saving stores the new bill under the month its bills were loaded for.
  boxes.expect("您确定要保存当前表具的电费单价测算数据吗？", vbYes);
  boxes.expect("电费账单测算电价保存成功！");
  w->comOK_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202403'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M' AND 年月 = '202404'"), 0);
  // Choosing the meter now loads its bills of the month the picker shows.
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->账单总表(), "N");
  EXPECT_EQ(w->账单月份(), "202404");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  // Choosing the office again lists the meters with April's prices.
  user::choose(w->Combo1, "01 晴廊中心", Qt::MatchExactly);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "");
  EXPECT_EQ(w->账单总表(), "M");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(PriceWindow, BillsOfAMonthTheListWasNotReadForShowNoWeightedPrice) {
  MsgBoxScript boxes;
  const qint64 april = bill("M", "202404", 100, 0.5, 100, 1, {}, {}, 1);
  db.exec("UPDATE 分时电表信息 SET 加权平均单价 = 0.9, 加权测算单价 = 0.95 WHERE ID = ?", {april});
  frm电费单价测算New* w = open();
  ASSERT_EQ(w->Text5[1]->text(), "1.5000");
  // The list keeps March's prices; M's April bill is loaded without them.
  w->DTPicker1->setDate(QDate(2024, 4, 1));
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->账单月份(), "202404");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, L::ID), QString::number(april));
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "1.5000");
  EXPECT_EQ(w->Text5[0]->text(), "");
  EXPECT_EQ(w->Text5[1]->text(), "");
  // So March's price never reaches the April bill or the bindings.
  boxes.expect("请先进行单价测算！");
  w->comOK_Click();
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM 分时电表信息 WHERE ID = " + QString::number(april) + " AND 加权测算单价 = 0.95"), 1);
  // With the list read for April, its stored prices show.
  user::choose(w->Combo1, "01 晴廊中心", Qt::MatchExactly);
  EXPECT_EQ(w->Text5[1]->text(), "0.9500");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(PriceWindow, CancellingANewBillAndAbandoningThePanel) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  w->Command3_Click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 4);
  w->MSFlexGrid2_DblClick();
  type(w->线框[1][0], "10");
  boxes.expect("您确定要取消本次输入的电费账单数据吗？", vbNo);
  w->Command5_Click();
  EXPECT_TRUE(w->面板打开());
  boxes.expect("您确定要取消本次输入的电费账单数据吗？", vbYes);
  w->Command5_Click();
  EXPECT_FALSE(w->面板打开());
  EXPECT_EQ(w->Command3->text(), "取消新增");
  w->Command3_Click();
  EXPECT_EQ(w->Command3->text(), "新增账单");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 3);
  // Without a weighted price the save asks for the calculation first.
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  w->Command3_Click();
  w->Command3_Click();
  boxes.expect("请先进行单价测算！");
  w->comOK_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A bill that brings the month's usage to 0 (a negative correction) is
// confirmed like any other; the month then has no weighted price, and the
// save asks for one.
TEST_F(PriceWindow, ABillThatBringsTheMonthsUsageToZeroIsConfirmedWithoutAWeightedPrice) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  ASSERT_EQ(w->Text6[0]->text(), "200");
  user::click(w->Command3);
  ASSERT_EQ(w->Command3->text(), "取消新增");
  user::clickCell(w->MSFlexGrid2, 3, L::尖峰千瓦时, true);
  ASSERT_TRUE(w->面板打开());
  for (int line = 1; line < 线数; ++line) {
    user::type(w->线框[size_t(line)][0], line == 1 ? "-200" : "0");
    user::type(w->线框[size_t(line)][1], "0.5");
  }
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_FALSE(w->面板打开());
  EXPECT_EQ(w->Command3->text(), "新增账单");
  EXPECT_TRUE(w->Picture4->isEnabled());
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::尖峰千瓦时), "-200");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::账单金额), "-100.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(3, L::月总用量), "-200");
  EXPECT_EQ(w->Text6[0]->text(), "0");
  EXPECT_EQ(w->Text6[1]->text(), "185.00");
  EXPECT_EQ(w->Text5[0]->text(), "");
  EXPECT_EQ(w->Text5[1]->text(), "");
  boxes.expect("请先进行单价测算！");
  user::click(w->comOK);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 分时电表信息 WHERE 总表编号 = 'M'"), 1);
}

TEST_F(PriceWindow, TheLocatorsChooseTheOfficeAndTheMeterTheyFind) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  ASSERT_EQ(w->账单总表(), "N");
  // The office locator runs the office choice, also for the office chosen.
  ASSERT_EQ(w->Combo1->findText("晴廊中心", Qt::MatchContains), w->Combo1->currentIndex());
  user::type(w->Text8, "晴廊中心");
  user::click(w->Command6);
  EXPECT_EQ(w->Command6->text(), "下一个");
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  EXPECT_EQ(w->账单总表(), "M");
  for (int i = w->Combo1->currentIndex() + 1; i < w->Combo1->count(); ++i)
    ASSERT_FALSE(w->Combo1->itemText(i).contains("晴廊中心"));
  boxes.expect("定位结束！");
  user::click(w->Command6);
  EXPECT_EQ(w->Command6->text(), "定位");
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  // The meter locator chooses the meter it finds and loads its bills.
  user::type(w->Text9, "N");
  user::click(w->Command7);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(w->账单总表(), "N");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  boxes.expect("定位结束！");
  user::click(w->Command7);
  EXPECT_EQ(w->Command7->text(), "定位");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The office list takes each mapped commercial office once, whatever the
// number of its current mapping rows; with 专项审核权限 every office mapped
// to some department, an unmapped or ended one still left out.
TEST_F(PriceWindow, TheOfficeListHoldsEachMappedOfficeOnce) {
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('10', '他部大厦', 1), ('11', '无主大厦', 1), "
          "('12', '旧约大厦', 1)");
  db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01'), ('D09', '10')");
  db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号, 终止日期) VALUES ('D01', '12', '2024-01-01')");
  auto items = [](QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  {
    auto* w = dynamic_cast<frm电费单价测算New*>(windowRegistry().get("frm电费单价测算New"));
    ASSERT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    EXPECT_EQ(items(w->Combo1), QStringList({"01 晴廊中心", "02 晴廊广场"}));
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    windowRegistry().closeAll();
  }
  专项审核权限 = true;
  auto* w = dynamic_cast<frm电费单价测算New*>(windowRegistry().get("frm电费单价测算New"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  EXPECT_EQ(items(w->Combo1), QStringList({"01 晴廊中心", "02 晴廊广场", "10 他部大厦"}));
}

// The window's layout at two sizes: the left panel and the title strip
// docked, the meter list down to the locator strip, the bill area and the
// button bar to 90 twips short of the right edge, the grid above the totals
// strip; a size too small for the bill area leaves it as it was.
TEST_F(PriceWindow, TheLayoutFollowsTheWindowSize) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  w->showNormal();
  auto check = [&](const char* at) {
    SCOPED_TRACE(at);
    QWidget* b = w->body();
    const int SW = b->width(), rest = b->height();
    EXPECT_EQ(w->Picture1->geometry(), QRect(0, 0, SW, 36));
    EXPECT_EQ(w->Picture2->geometry(), QRect(0, 36, 336, rest - 36));
    EXPECT_EQ(w->Picture7->y() + w->Picture7->height(), w->Picture2->height());
    EXPECT_EQ(w->MSFlexGrid1->y() + w->MSFlexGrid1->height(), w->Picture7->y());
    EXPECT_EQ(w->Picture3->geometry(), QRect(336, rest - w->Picture3->height(), SW - 336 - 6, w->Picture3->height()));
    EXPECT_EQ(w->Picture4->geometry(), QRect(336, 36, SW - 336 - 6, rest - 36 - w->Picture3->height()));
    EXPECT_EQ(w->Label6->x(), (w->Picture4->width() - w->Label6->width()) / 2);
    EXPECT_EQ(w->Picture6->geometry().topLeft(), QPoint(0, w->Picture4->height() - w->Picture6->height()));
    EXPECT_EQ(w->MSFlexGrid2->width(), w->Picture4->width() - 4 * w->MSFlexGrid2->x());
    EXPECT_EQ(w->MSFlexGrid2->height(), w->Picture4->height() - w->MSFlexGrid2->y() - w->Picture6->height() - 6);
  };
  w->resize(1100, 640);
  check("1100 × 640");
  w->resize(1300, 760);
  check("1300 × 760");
  // Lower than the title strip and the button bar: the bill area keeps its
  // size, the button bar follows the foot.
  const QSize area = w->Picture4->size();
  w->resize(1300, 40);
  ASSERT_LT(w->body()->height(), 36 + w->Picture3->height());
  EXPECT_EQ(w->Picture4->size(), area);
  EXPECT_EQ(w->Picture3->y(), w->body()->height() - w->Picture3->height());
  // Only the height is refused: the width still follows the window.
  w->resize(1100, 40);
  EXPECT_EQ(w->Picture4->width(), w->body()->width() - 336 - 6);
  EXPECT_EQ(w->Picture4->height(), area.height());
  EXPECT_EQ(w->MSFlexGrid2->width(), w->Picture4->width() - 4 * w->MSFlexGrid2->x());
  // A bill area too low for the grid: the grid keeps its height and takes
  // the area's width.
  w->resize(1300, 760);
  const int gridHeight = w->MSFlexGrid2->height();
  const int low = 36 + w->Picture3->height() + 20;
  w->resize(1000, w->height() - (w->body()->height() - low));
  ASSERT_EQ(w->body()->height(), low);
  ASSERT_LT(w->Picture4->height() - w->MSFlexGrid2->y() - w->Picture6->height() - 6, 0);
  EXPECT_EQ(w->Picture4->height(), 20);
  EXPECT_EQ(w->MSFlexGrid2->height(), gridHeight);
  EXPECT_EQ(w->MSFlexGrid2->width(), w->Picture4->width() - 4 * w->MSFlexGrid2->x());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Loaded and new bill rows show 序 and 表具编号 left-aligned in the fixed
// columns, the headings stay centred.
TEST_F(PriceWindow, BillRowsShowNumberAndMeterLeftAligned) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  user::click(w->Command3);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);
  for (int r : {2, 3})
    for (int c : {L::序, L::表具编号}) EXPECT_EQ(w->MSFlexGrid2->CellAlignment(r, c), FlexGrid::flexAlignLeftCenter) << r << "," << c;
  EXPECT_EQ(w->MSFlexGrid2->CellAlignment(1, L::表具编号), FlexGrid::flexAlignCenterCenter);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The input panel opens in the middle of the window, also when the window is
// smaller than the panel.
TEST_F(PriceWindow, TheInputPanelOpensCentred) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  w->showNormal();
  w->resize(400, 300);
  user::clickCell(w->MSFlexGrid2, 2, L::基本千瓦时, true);
  ASSERT_TRUE(w->面板打开());
  EXPECT_EQ(w->Picture5->pos(), QPoint((w->width() - w->Picture5->width()) / 2, (w->height() - w->Picture5->height()) / 2));
  EXPECT_LT(w->Picture5->x(), 0);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The input panel goes where its own surface is dragged, also until only
// its corner is in view, and stays there; a drag on one of its captions
// leaves it in place.
TEST_F(PriceWindow, TheInputPanelIsDraggedByItsOwnSurface) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  w->showNormal();
  w->resize(1100, 640);
  user::clickCell(w->MSFlexGrid2, 2, L::基本千瓦时, true);
  ASSERT_TRUE(w->面板打开());
  QWidget* p = w->Picture5;
  const QPoint surface(1, 1);
  ASSERT_EQ(p->childAt(surface), nullptr);
  const QPoint start = p->pos();
  const QPoint corner(w->width() - start.x() - 10, w->height() - start.y() - 10);
  user::drag(p, surface, surface + corner);
  EXPECT_EQ(p->pos(), start + corner);
  QApplication::processEvents();
  EXPECT_EQ(p->pos(), start + corner);
  EXPECT_TRUE(p->isVisible());

  user::drag(p, surface, surface - corner);
  EXPECT_EQ(p->pos(), start);
  QLabel* caption = nullptr;
  for (QLabel* l : p->findChildren<QLabel*>())
    if (l->text() == "电费账单数据") caption = l;
  ASSERT_NE(caption, nullptr);
  const QPoint onCaption = caption->mapTo(p, caption->rect().center());
  ASSERT_EQ(p->childAt(onCaption), caption);
  user::drag(p, onCaption, onCaption + QPoint(200, 100));
  EXPECT_EQ(p->pos(), start);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The bill grid's two heading rows: the five groups over their three
// columns, the single columns named twice and merged down, the last three
// hidden and unnamed; every heading centred; 序 and 表具编号 stay in view.
TEST_F(PriceWindow, TheBillGridHeadingsWidthsAndMerges) {
  MsgBoxScript boxes;
  frm电费单价测算New* w = open();
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Cols(), 30);
  EXPECT_EQ(g->FixedRows(), 2);
  EXPECT_EQ(g->FixedCols(), 2);
  const QStringList top = {"序", "表具编号", "基本电费(契约电费)", "基本电费(契约电费)", "基本电费(契约电费)",
                           "尖峰时电费", "尖峰时电费", "尖峰时电费", "峰时电费", "峰时电费", "峰时电费",
                           "平时电费", "平时电费", "平时电费", "谷时电费", "谷时电费", "谷时电费",
                           "电费小计", "其中输配", "其中代征", "力率调整", "财政补贴", "账单金额",
                           "月总用量", "平均单价", "损耗率%", "测算单价", "", "", ""};
  const int widths[30] = {500, 2800, 800, 800, 1200, 800, 900, 1200, 800, 900, 1200, 800, 800, 1200, 800,
                          800, 1200, 1200, 900, 900, 1200, 1200, 1200, 900, 900, 800, 900, 0, 0, 0};
  const QStringList subs = {"千瓦时", "单价", "金额"};
  EXPECT_TRUE(g->MergeRow(0));
  for (int c = 0; c < 30; ++c) {
    const bool grouped = c >= 2 && c <= 16;
    EXPECT_EQ(g->TextMatrix(0, c), top[c]) << c;
    EXPECT_EQ(g->TextMatrix(1, c), grouped ? subs[(c - 2) % 3] : top[c]) << c;
    EXPECT_NEAR(g->ColWidth(c), widths[c], 14) << c;  // whole pixels of 15 twips
    EXPECT_EQ(g->MergeCol(c), !grouped) << c;
    EXPECT_EQ(g->FixedAlignment(c), FlexGrid::flexAlignCenterCenter) << c;
  }
  EXPECT_TRUE(boxes.done());
}
