// The window 收款通知打印 on a small office: opened by name from its hidden
// menu item; formats whose layout and paper come from their files only;
// 合同筛选, 选择全部客户 and 通知单生成 with a contract under two buildings;
// the list of a building shown with its first notice; deletion; the detail
// list with its footer; parking notices of a by-code format.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "app/menu_table.h"
#include "common/print_output.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "notices/legacy/legacy_notice_window.h"
#include "notices/legacy/legacy_notices.h"
#include "notices/tests/payment_notice_fixture.h"
#include "tests/support/mouse.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"
#include <QLabel>
#include <QStatusBar>

using namespace notices;
using namespace payment_notice_fixture;

namespace {

const char* const kLayout =
    "客户名称,1,-1,20.0,20.0,0,0,宋体,10,T\r\n"
    "合计金额,7,-1,140.0,40.0,0,0,宋体,10,C\r\n"
    "明细项目名称,10,-1,20.0,60.0,0,0,宋体,9,\r\n"
    "条码,9,-1,20.0,80.0,0,0,宋体,9,T\r\n";

// The layout, paper and footer files an earlier test of the program may have
// left in the data folder.
void 清除通知文件() {
  for (const char* f : {"租赁通知单Print.INI", "租赁通知单.INI", "能耗费通知单Print.INI", "能耗费通知单.INI",
                        "租赁通知单明细清单尾部.INI"})
    QFile::remove(settings::dataPath(f));
}

class LegacyWindow : public NoticeFixture {
 protected:
  void SetUp() override {
    NoticeFixture::SetUp();
    清除通知文件();
    textfile::writeText(settings::dataPath("租赁通知单Print.INI"), kLayout);
    textfile::writeText(settings::dataPath("租赁通知单.INI"), "150,100\r\n");
    contract("C1", "甲公司", {室A1});
    contract("C2", "乙公司", {室A2, 室B1});  // under both buildings
    segment("C1", "01", "2026-01-01", "2026-12-31", "202603", 3);
    segment("C2", "01", "2026-01-01", "2026-12-31", "", 1);
    row("C1", "01", "202601", "100");  // arrears
    row("C1", "01", "202604", "50");
    row("C2", "01", "202603", "300");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k收款通知打印窗口)) legacy::register_windows(reg);
    w = dynamic_cast<frm收款通知打印*>(reg.get(k收款通知打印窗口));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    windowRegistry().closeAll();
    NoticeFixture::TearDown();
  }
  // Closes the window and opens it again, so that its start-up reads what a
  // test stored since.
  void reopen() {
    windowRegistry().closeAll();
    w = dynamic_cast<frm收款通知打印*>(windowRegistry().get(k收款通知打印窗口));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(windowRegistry().show(w, OpenHow::Front), w);
  }
  QStringList drawn() { return drawnTexts(w->picPrint); }
  int bars() { return filledBoxes(w->picPrint); }
  void generateAll() {
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, "租赁通知单");
    w->Text5[0]->setText("202603");
    choose(w->Combo3, "晴廊路88号A座");
    w->Command4_Click();
    w->Command1_Click();
    EXPECT_EQ(w->Command1->text(), "全部不选");
    w->Command2_Click();
  }
  frm收款通知打印* w = nullptr;
};

TEST_F(LegacyWindow, OpensByNameBehindItsHiddenMenuItem) {
  bool found = false;
  for (const MenuControlDef& def : menuControls())
    if (def.window && QString::fromUtf8(def.window) == k收款通知打印窗口) {
      found = true;
      EXPECT_EQ(QString::fromUtf8(def.name), "付款通知单");
      EXPECT_TRUE(def.hidden);
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(w->Caption(), "收款通知打印");
  EXPECT_TRUE(w->Option1[1]->isEnabled());
  EXPECT_FALSE(w->DTPicker1->isVisible());
  EXPECT_FALSE(w->Command1->isHidden());
  EXPECT_TRUE(w->Check3->isHidden());
  EXPECT_EQ(w->Combo2->count(), 1);  // the department's offices only
  EXPECT_EQ(w->Combo1->count(), 2);  // every format
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->panelText(1), "共有 0 张单据,显示第 0 张");
  // Panels 3 and 4 show the seconds the loading took.
  bool number = false;
  w->panelText(2).toDouble(&number);
  EXPECT_TRUE(number) << w->panelText(2).toStdString();
  w->panelText(3).toDouble(&number);
  EXPECT_TRUE(number) << w->panelText(3).toStdString();
}

TEST_F(LegacyWindow, RefusesAMonthThatIsNoMonthAndAMissingChoice) {
  // The program's file name titles the refusals of 通知单生成.
  struct ProgramName {
    ProgramName() { 设置程序名("qinglang-test"); }
    ~ProgramName() { 设置程序名(QString()); }
  } name;
  const QString app = 程序名();
  struct Case {
    const char* month;
    bool office;
    const char* filter;    // 合同筛选
    const char* generate;  // 通知单生成, titled with the program's name
  } cases[] = {
      {"202613", true, "应收年月不正确", "年月非法"},
      {"2026", true, "应收年月不正确", "年月非法"},
      {"202603", false, "请选择区域", "请确定区域"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter + std::string(" ") + c.month);
    MsgBoxScript boxes;
    choose(w->Combo1, "租赁通知单");
    w->Combo2->setCurrentIndex(c.office ? 0 : -1);
    w->Text5[0]->setText(c.month);
    boxes.expect(c.filter);
    w->Command4_Click();
    boxes.expect(c.generate, vbOK, app);
    w->Command2_Click();
    EXPECT_TRUE(boxes.done());
  }
  MsgBoxScript boxes;
  w->Combo2->setCurrentIndex(0);
  w->Combo1->setCurrentIndex(-1);
  w->Text5[0]->setText("202603");
  boxes.expect("请选择格式");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  // Only the contracts due this month, and none is: the month and
  // "没有要打印的客户" in a plain box with the application's title.
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("199001");
  w->Check2->setChecked(true);
  boxes.expect("199001没有要打印的客户", vbOK, msgbox::applicationTitle());
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
}

TEST_F(LegacyWindow, LayoutAndPaperComeFromTheFilesOnly) {
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");  // its rows in the database play no part
  EXPECT_EQ(w->版面.元素.size(), 4u);
  EXPECT_EQ(w->picPrint->宽毫米(), 150);
  EXPECT_EQ(w->picPrint->高毫米(), 100);
  EXPECT_TRUE(w->Command3->isEnabled());
  // Without a layout file printing is off.
  boxes.expect("未找到能耗费通知单Print.INI,请设置这个格式\n你不能打印单据");
  choose(w->Combo1, "能耗费通知单");
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_TRUE(boxes.done());
  // A layout file without a paper file: 100 × 100, and the paper file is made.
  textfile::writeText(settings::dataPath("能耗费通知单Print.INI"), "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n");
  boxes.expect("收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo1, "能耗费通知单");
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(w->picPrint->宽毫米(), 100);
  EXPECT_EQ(textfile::readLines(settings::dataPath("能耗费通知单.INI")).value(0), "100,100");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo1, "能耗费通知单");  // no message a second time
  EXPECT_TRUE(boxes.done());
  // Text where a number belongs: an error box, and the elements before it stay.
  textfile::writeText(settings::dataPath("能耗费通知单Print.INI"),
                      "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n客户名称,1,-1,左,5.0,0,0,宋体,9,T\r\n");
  boxes.expect("类型不匹配");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo1, "能耗费通知单");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), vbCritical);
  EXPECT_EQ(w->版面.元素.size(), 1u);
}

// A format without its layout file, chosen after one with it: the old
// layout and paper stay, the lease page's item list is emptied, the parking
// and detail lists keep the old format's items, and printing is off. A
// display-name format lists a name that several charge items share once in
// each list.
TEST_F(LegacyWindow, AFormatWithoutItsLayoutFileKeepsTheOldLayoutButNotItsLeaseItems) {
  auto entries = [](QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    out.sort();
    return out;
  };
  user::choose(w->Combo2, "01 晴廊中心");
  user::choose(w->Combo1, "租赁通知单");
  const QStringList items = {"01 租金", "02 管理费", "06 停车费"};
  ASSERT_EQ(entries(w->List1), items);
  {
    MsgBoxScript boxes;
    boxes.expect("未找到能耗费通知单Print.INI,请设置这个格式\n你不能打印单据", vbOK, QString());
    user::choose(w->Combo1, "能耗费通知单");
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(w->List1->count(), 0);
  EXPECT_EQ(entries(w->List2), items);
  EXPECT_EQ(entries(w->List3), items);
  EXPECT_EQ(w->版面.元素.size(), 4u);
  EXPECT_EQ(w->picPrint->宽毫米(), 150);
  EXPECT_EQ(w->picPrint->高毫米(), 100);
  EXPECT_FALSE(w->Command3->isEnabled());

  // Two charge items shown as 能耗费: the name once in each list.
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('04', '冷水费', '能耗费', '能耗')");
  textfile::writeText(settings::dataPath("能耗费通知单Print.INI"), "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n");
  textfile::writeText(settings::dataPath("能耗费通知单.INI"), "120,90\r\n");
  MsgBoxScript none;  // any box fails the test
  user::choose(w->Combo1, "能耗费通知单");
  EXPECT_TRUE(none.done());
  for (QListWidget* l : {w->List1, w->List2, w->List3}) EXPECT_EQ(entries(l), QStringList{"能耗费"});
  EXPECT_EQ(w->版面.元素.size(), 1u);
  EXPECT_EQ(w->picPrint->宽毫米(), 120);
  EXPECT_TRUE(w->Command3->isEnabled());
}

TEST_F(LegacyWindow, TheItemListsHoldOneEntryPerItemRowOfTheFormat) {
  MsgBoxScript boxes;
  // The format names 管理费 a second time: each of its rows is an entry.
  t.db().exec("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目) VALUES ('租赁通知单', '02')");
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  const QStringList expected = {"01 租金", "02 管理费", "02 管理费", "06 停车费"};
  for (QListWidget* l : {w->List1, w->List2, w->List3}) {
    QStringList entries;
    for (int i = 0; i < l->count(); ++i) entries << l->item(i)->text();
    EXPECT_EQ(entries, expected) << l->objectName().toStdString();
  }
  EXPECT_TRUE(boxes.done());
}

TEST_F(LegacyWindow, GeneratesOneNoticePerContractAndShowsTheFirst) {
  MsgBoxScript boxes;
  generateAll();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // C2 stands under both buildings and gets one notice.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C2'"), 1);
  // Each notice is of the chosen format; its 通用格式 stays empty.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 格式 = '租赁通知单' AND 通用格式 IS NULL"), 2);
  // C1: due quarterly from March, so 202601 to 202605, arrears included.
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE 合同编号 = 'C1'")).toString2(),
            "150.00");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  EXPECT_EQ(w->panelText(2), "就绪");
  EXPECT_TRUE(w->Command7->isEnabled());
  // The first notice is on the sheet: its payer and total; no detail-line
  // field, and no barcode, as the window has no notice number to give it.
  const QStringList texts = drawn();
  EXPECT_TRUE(texts.contains("甲公司")) << texts.join("|").toStdString();
  EXPECT_TRUE(texts.contains("150.00"));
  EXPECT_EQ(bars(), 0);
  EXPECT_EQ(texts.size(), 2);
  saveScreenshot(w, "legacy_notice_window");
}

// The months a notice covers come from the due segments the last tree built
// with 本月应打印客户 read: C1 is due quarterly from 202603, so a notice of
// 202604 made from that tree bills C1 up to 202606, also when the month was
// changed after the filter or the tree was built again without the tick. C2,
// due every month, bills up to the print month.
TEST_F(LegacyWindow, TheMonthsOfANoticeComeFromTheLastTreeBuiltWithTheDueContracts) {
  row("C1", "01", "202606", "25");
  row("C1", "01", "202607", "5");  // beyond the three months
  const struct {
    const char* what;
    bool rebuildWithoutTick;
  } cases[] = {{"the month changed after the filter", false}, {"the tree built again without the tick", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.db().exec("UPDATE WYZJ SET 收费通知ID = NULL");
    t.db().exec("DELETE FROM 收费通知单信息");
    MsgBoxScript boxes;
    user::choose(w->Combo2, "01 晴廊中心");
    user::choose(w->Combo1, "租赁通知单");
    user::type(w->Text5[0], "202603");
    if (!w->Check2->isChecked()) user::click(w->Check2);
    user::click(w->Command4);
    user::type(w->Text5[0], "202604");
    if (c.rebuildWithoutTick) {
      user::click(w->Check2);
      ASSERT_FALSE(w->Check2->isChecked());
      user::click(w->Command4);
    }
    user::clickTab(w->TabStrip1, 1);
    if (w->Command1->text() != "选择全部客户") user::click(w->Command1);
    user::click(w->Command1);
    user::click(w->Command2);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE 合同编号 = 'C1'")).toString2(),
              "175.00");
    EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE 合同编号 = 'C2'")).toString2(),
              "300.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 单据年月 = '202604'"), 2);
  }
}

// A building lists the notices whose 座落 holds its address anywhere: a unit
// of the contract in the building does not count, and an address that is part
// of another building's address lists that building's notices too.
TEST_F(LegacyWindow, ABuildingListsTheNoticesWhose座落HoldsItsAddress) {
  MsgBoxScript boxes;
  const qint64 near =
      t.db().insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'C', '晴廊路88号')", {}, "L_ID");
  t.db().exec("INSERT INTO 楼域范围设置 (工号, 区域代号, L_ID) VALUES ('1001', '01', ?)", {near});
  reopen();
  generateAll();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  struct Case {
    const char* building;
    QStringList payers;
  } cases[] = {
      {"晴廊路88号A座", {"甲公司", "乙公司"}},
      {"晴廊路9号B座", {}},  // C2 has a unit there, but its 座落 names A座
      {"晴廊路88号", {"甲公司", "乙公司"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    EXPECT_EQ(listedPayers(w, c.building), c.payers);
  }
}

// The notice list's columns keep the widths of its heading string, however
// long the addresses and names listed, and its pane keeps its width.
TEST_F(LegacyWindow, TheNoticeListKeepsTheWidthsOfItsHeadings) {
  MsgBoxScript boxes;
  const auto* pane = w->findChild<QWidget*>("LeftPane");
  ASSERT_NE(pane, nullptr);
  const int paneWidth = pane->width();
  generateAll();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  ASSERT_FALSE(w->MSFlexGrid1->TextMatrix(1, 1).isEmpty());
  expectListAtHeadingWidths(w, "<序|<坐落  |<客户姓名             |>合计金额|<账单日期  |", paneWidth);
}

// The top band, left to right: the office, the widening buttons, the
// clicked contract's address, the fee kinds, the format and 格式编辑.
TEST_F(LegacyWindow, TheTopBandHoldsTheAddressBeforeTheFeeKinds) {
  const std::vector<QWidget*> order = {w->Combo2, w->Command29, w->Label2, w->Option1[0], w->Option1[1],
                                       w->Combo1, w->Command11};
  for (size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]->objectName().toStdString());
    EXPECT_EQ(order[i]->parentWidget(), order[0]->parentWidget());
    EXPECT_GT(order[i]->geometry().left(), order[i - 1]->geometry().left());
  }
}

// The generation's progress bar lies over the status bar's first panel, its
// left edge at the panel's and centred on the bar, and stays after the run;
// the first panel keeps its place.
TEST_F(LegacyWindow, TheProgressBarLiesOverTheFirstPanel) {
  MsgBoxScript boxes;
  const auto panels = w->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 8);
  std::vector<QRect> before;
  for (const QLabel* l : panels) before.push_back(l->geometry());
  generateAll();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  QApplication::processEvents();
  ASSERT_TRUE(w->ProgressBar1->isVisible());
  EXPECT_EQ(w->ProgressBar1->parentWidget(), w->statusBar());
  const QRect bar = w->ProgressBar1->geometry();
  EXPECT_EQ(bar.left(), panels.front()->geometry().left());
  EXPECT_LE(std::abs(bar.center().y() - w->statusBar()->rect().center().y()), 1);
  EXPECT_EQ(panels.front()->geometry().left(), before.front().left());
}

// Start-up: the formats in the order the table keeps them; the status bar of
// eight panels, the fifth and sixth empty, the date and the time last; a
// format's choice leaves the loading time in the zoom panel.
TEST_F(LegacyWindow, StartsWithTheFormatsInTableOrderAndEightPanels) {
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('A后加格式', 0)");
  reopen();
  QStringList formats;
  for (int i = 0; i < w->Combo1->count(); ++i) formats << w->Combo1->itemText(i);
  EXPECT_EQ(formats, (QStringList{"租赁通知单", "能耗费通知单", "A后加格式"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  const auto panels = w->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  EXPECT_EQ(panels.size(), 8);
  EXPECT_EQ(w->panelText(4), "");
  EXPECT_EQ(w->panelText(5), "");
  EXPECT_EQ(w->panelText(6), Clock::today().toString("yyyy-MM-dd"));
  EXPECT_FALSE(w->panelText(7).isEmpty());
  const QString loading = w->panelText(3);
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  EXPECT_EQ(w->panelText(3), loading);
}

// 合并 with 相同车主合并: an owner's registrations A, B, C in tree order with
// only B ticked give one notice over B and C; A, B and C all leave the tree
// and A is not billed.
TEST_F(LegacyWindow, AMergedOwnerLeavesTheTreeWhole) {
  MsgBoxScript boxes;
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  std::vector<qint64> regs;
  for (const char* space : {"P1-001", "P1-002", "P1-003"}) {
    regs.push_back(
        db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) "
                  "VALUES ('01', 'P1', ?, '沪A', '丙先生', 'KP')",
                  {QString(space)}, "登记ID"));
    db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 100)", {regs.back()});
  }
  w->Option1[1]->setChecked(true);
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  w->Command4->click();
  ASSERT_EQ(w->tree2_.count(), 4);
  w->Check1->setChecked(true);
  QTreeWidgetItem* b = w->tree2_.find("W" + QString::number(regs[1]));
  ASSERT_NE(b, nullptr);
  b->setCheckState(0, Qt::Checked);
  ASSERT_TRUE(w->Command2->isEnabled());
  w->Command2->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 本月应收 FROM 收费通知单信息")).toString2(), "200.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE DJ_ID = ? AND 收费通知ID IS NULL", {regs[0]}), 1);
  EXPECT_EQ(w->tree2_.count(), 1);  // the garage alone
}

// The trees offer a payer by its rows' empty payment date and notice alone: a
// row settled or adjusted but not paid still lists its contract or
// registration. Generation bills open rows only, so such a payer gets no
// notice and its rows stay off every notice.
TEST_F(LegacyWindow, TheTreesOfferRowsSettledOrAdjustedButNotPaid) {
  MsgBoxScript boxes;
  Database& db = t.db();
  contract("C3", "丙公司", {室A1});
  contract("C4", "丁公司", {室A1});
  contract("C5", "戊公司", {室A1});
  db.exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-03-10 00:00:00' WHERE ZJ_ID = ?", {row("C3", "01", "202602", "40")});
  db.exec("UPDATE WYZJ SET ZJ_TZRQ = '2026-03-10 00:00:00' WHERE ZJ_ID = ?", {row("C4", "01", "202602", "60")});
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-10 00:00:00' WHERE ZJ_ID = ?", {row("C5", "01", "202602", "70")});
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  const qint64 reg = db.insert(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) "
      "VALUES ('01', 'P1', 'P1-001', '沪A', '丙先生', 'KP')",
      {}, "登记ID");
  db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_JZRQ) VALUES (?, '06', '202603', 100, '2026-03-10 00:00:00')",
          {reg});

  user::choose(w->Combo2, "01 晴廊中心");
  user::choose(w->Combo1, "租赁通知单");
  user::type(w->Text5[0], "202603");
  if (w->Check2->isChecked()) user::click(w->Check2);
  user::click(w->Command4);
  const QString L = QString::number(楼A);
  EXPECT_NE(w->tree1_.find("HC3@" + L), nullptr);  // settled, unpaid
  EXPECT_NE(w->tree1_.find("HC4@" + L), nullptr);  // adjusted, unpaid
  EXPECT_EQ(w->tree1_.find("HC5@" + L), nullptr);  // paid
  user::clickTab(w->TabStrip1, 1);
  if (w->Command1->text() != "选择全部客户") user::click(w->Command1);
  user::click(w->Command1);
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 IN ('C3', 'C4')"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 IN ('C3', 'C4') AND 收费通知ID IS NOT NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 IN ('C1', 'C2')"), 2);

  user::click(w->Option1[1]);
  user::choose(w->Combo2, "01 晴廊中心");
  user::click(w->Command4);
  ASSERT_EQ(w->tree2_.count(), 2);  // the garage and the settled registration
  QTreeWidgetItem* n = w->tree2_.find("W" + QString::number(reg));
  ASSERT_NE(n, nullptr);
  n->setCheckState(0, Qt::Checked);
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 车主 = '丙先生'"), 0);
  EXPECT_EQ(w->tree2_.count(), 1);  // the registration leaves the tree all the same
}

// 应收帐可能未生成的客户 lists each item's contracts as the table keeps them,
// item by item, then the segments without receivables; nothing is sorted.
TEST_F(LegacyWindow, MissingReceivablesKeepTheTableOrder) {
  MsgBoxScript boxes;
  contract("C10", "丙公司", {室A1});
  contract("C3", "丁公司", {室A2});
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  w->Check2->setChecked(false);
  w->Command4->click();
  ASSERT_TRUE(w->Command10->isEnabled());
  w->Command10->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  QStringList seen;
  for (int r = 1; r < w->MSFlexGrid2->Rows(); ++r)
    seen << w->MSFlexGrid2->TextMatrix(r, 1) + ":" + w->MSFlexGrid2->TextMatrix(r, 5);
  EXPECT_EQ(seen,
            (QStringList{"C10:01 租金", "C3:01 租金", "C1:02 管理费", "C2:02 管理费", "C10:02 管理费", "C3:02 管理费",
                         "C1:06 停车费", "C2:06 停车费", "C10:06 停车费", "C3:06 停车费", "C1:01 租金", "C2:01 租金"}));
  EXPECT_TRUE(w->Picture4->isVisible());
}

// 显示明细 without a current notice fills the footer and leaves the grid as
// it was; a filter text without a choice lists every row without a word.
TEST_F(LegacyWindow, TheDetailListWithoutANoticeKeepsItsGrid) {
  MsgBoxScript boxes;
  generateAll();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  w->Command7->click();
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 4);
  w->Text2->setText("租金");
  const QString status = w->panelText(2);
  w->Command19->click();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 4);
  EXPECT_EQ(w->panelText(2), status);
  // The item list opened with "…" stays open over the grid after 筛选.
  w->Command18->click();
  ASSERT_TRUE(w->List3->isVisible());
  w->List3->item(0)->setSelected(true);
  w->Command19->click();
  EXPECT_TRUE(w->List3->isVisible());
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 4);  // 租金: both rows and the total
  // Building B lists no notice; the detail grid keeps the last notice's rows.
  choose(w->Combo3, "晴廊路9号B座");
  w->Combo3_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 1);
  textfile::writeText(settings::dataPath("租赁通知单明细清单尾部.INI"), "注：B\r\n");
  ASSERT_TRUE(w->Command7->isEnabled());
  w->Command7->click();
  EXPECT_EQ(w->Text1->toPlainText(), "注：B");
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(3, 13), "150.00");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(LegacyWindow, DeletesTheCurrentNoticeAndFreesItsRows) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->Label6->text(), "公司名称：甲公司 坐落：C1 单元");
  boxes.expect("确定要删除客户【甲公司】的通知单吗？", vbYes, "提醒！");
  w->Command16_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND 收费通知ID IS NOT NULL"), 0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
}

TEST_F(LegacyWindow, DetailListAndItsFooter) {
  MsgBoxScript boxes;
  textfile::writeText(settings::dataPath("租赁通知单明细清单尾部.INI"), "注：A\r\n");
  generateAll();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  w->Command7_Click();
  EXPECT_TRUE(w->PicMX->isVisible());
  // Over the preview area, as wide as the client area less the tab strip
  // and 20 twips more.
  ASSERT_TRUE(w->TabStrip1->isVisible());
  EXPECT_EQ(w->PicMX->x(), w->PicBOX->x());
  EXPECT_EQ(w->PicMX->width(), w->body()->width() - w->TabStrip1->width() + 1);
  EXPECT_EQ(w->Label5->text(), "付费通知书费用清单");
  EXPECT_EQ(w->Text1->toPlainText(), "注：A");
  // The headings as this window's heading string gives them, without
  // padding blanks; the number column takes the grid's default alignment.
  ASSERT_EQ(w->MSFlexGrid3->Cols(), 14);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(0, 0), "序");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(0, 1), "费用名称");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(0, 13), "合计");
  EXPECT_EQ(w->MSFlexGrid3->ColAlignment(0), FlexGrid::flexAlignGeneral);
  EXPECT_EQ(w->MSFlexGrid3->ColAlignment(3), FlexGrid::flexAlignRightCenter);
  // Two rows and the total, which equals them.
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 13), "100.00");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 13), "50.00");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(3, 1), "总计");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(3, 13), "150.00");
  // Filtered to an item the rows do not have: no rows, no total.
  w->List3->item(1)->setSelected(true);
  EXPECT_EQ(w->Text2->text(), "管理费");
  w->Command19_Click();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  // 保存格式, a button of the pane, writes the box as the format's footer.
  ASSERT_TRUE(w->Command14->isEnabled());
  w->Text1->setPlainText("注：A\nB");
  w->Command14->click();
  QFile f(settings::dataPath("租赁通知单明细清单尾部.INI"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), "注：A\r\nB\r\n");
  // 打印明细 asks first, titled 提醒 with the information icon; No prints nothing.
  boxes.expect("确定要打印明细清单吗？", vbNo, "提醒");
  w->Command13->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
}

TEST_F(LegacyWindow, TheDetailPanelPlacesItsTitleGridAndFooterByTheirMeasures) {
  MsgBoxScript boxes;
  generateAll();
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  ASSERT_TRUE(w->Command7->isEnabled());
  w->Command7->click();
  ASSERT_TRUE(w->PicMX->isVisible());
  const auto tw = [](int twips) { return int(std::lround(twips / 15.0)); };
  const QRect in = w->PicMX->contentsRect();
  // Over the preview area and the button bar under it.
  EXPECT_EQ(w->PicMX->y(), w->PicBOX->y());
  EXPECT_EQ(w->PicMX->height(), w->PicBOX->height() + w->Picture2->height());
  // The title across the whole panel; the grid 400 in, 800 narrower than
  // the panel and 2,000 less high than the panel less its top; the payer
  // line and the footer on the grid's left, the footer 50 under the grid.
  EXPECT_EQ(w->Label5->x(), in.x());
  EXPECT_EQ(w->Label5->width(), w->PicMX->width());
  EXPECT_EQ(w->MSFlexGrid3->x() - in.x(), tw(400));
  EXPECT_EQ(w->MSFlexGrid3->width(), w->PicMX->width() - tw(800));
  EXPECT_EQ(w->MSFlexGrid3->height(), w->PicMX->height() - w->PicMX->y() - tw(2000));
  EXPECT_EQ(w->Label6->x(), w->MSFlexGrid3->x());
  EXPECT_EQ(w->Text1->x(), w->MSFlexGrid3->x());
  EXPECT_EQ(w->Text1->y(), w->MSFlexGrid3->y() + w->MSFlexGrid3->height() + tw(50));
  EXPECT_EQ(w->Text1->width(), w->MSFlexGrid3->width());
  // The panel's bar along its bottom edge, as wide as the panel.
  EXPECT_EQ(w->PicmxAction->geometry().bottom(), in.bottom());
  EXPECT_EQ(w->PicmxAction->width(), in.width());
  EXPECT_TRUE(w->PicmxAction->isVisible());
  saveScreenshot(w->window(), "legacy_detail_panel");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(LegacyWindow, AGarageKeptTwiceListsEachChargeOnce) {
  MsgBoxScript boxes;
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  const qint64 a = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) VALUES "
                             "('01', 'P1', 'P1-001', '沪A1', '乙公司', 'KC2')",
                             {}, "登记ID");
  db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {a});
  w->Option1[1]->setChecked(true);
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  w->Combo4->setCurrentIndex(0);
  w->Command4_Click();
  w->Command5_Click();
  w->Command2_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  ASSERT_TRUE(w->Command7->isEnabled());
  w->Command7->click();
  // One charge and the total, not the charge once per garage row.
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 4), "200.00");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 1), "总计");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 4), "200.00");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(LegacyWindow, ParkingNoticesOfAByCodeFormat) {
  MsgBoxScript boxes;
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  const qint64 a = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) VALUES "
                             "('01', 'P1', 'P1-001', '沪A1', '乙公司', 'KC2')",
                             {}, "登记ID");
  const qint64 b = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) VALUES "
                             "('01', 'P1', 'P1-002', '沪A2', '乙公司', 'KC2')",
                             {}, "登记ID");
  // The same name under another customer code: another payer.
  const qint64 c = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) VALUES "
                             "('01', 'P1', 'P1-003', '沪A3', '乙公司', 'KX9')",
                             {}, "登记ID");
  for (qint64 id : {a, b, c})
    db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {id});
  w->Option1[1]->setChecked(true);
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");  // by code: 06 is matched by its code
  w->Text5[0]->setText("202603");
  choose(w->Combo4, "P1 地下车库");
  w->Command4_Click();
  ASSERT_EQ(w->tree2_.count(), 4);
  EXPECT_FALSE(w->tree2_.node(1)->isExpanded());  // the garage is added closed
  {
    auto image = [](QTreeWidgetItem* n) { return n->icon(0).pixmap(16, 16).toImage(); };
    const QImage garage = image(w->tree2_.node(1)), registration = image(w->tree2_.node(2));
    EXPECT_FALSE(garage.isNull());
    EXPECT_FALSE(registration.isNull());
    EXPECT_NE(garage, registration);
    EXPECT_EQ(image(w->tree2_.node(3)), registration);
  }
  w->Check1->setChecked(true);  // merged per customer code
  w->Command5_Click();
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE 客户编号 = 'KC2'")).toString2(),
            "400.00");
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE 客户编号 = 'KX9'")).toString2(),
            "200.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 格式 = '租赁通知单' AND 通用格式 IS NULL"), 2);
  EXPECT_EQ(w->tree2_.count(), 1);  // the registrations left the tree, the garage stays
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "乙公司");
}

}  // namespace

namespace {

// The demo office as a new user meets it: the file-kept format 收款通知单,
// the contracts due this month, their notices generated, listed and shown.
TEST(LegacyNoticeDemo, GeneratesListsAndShowsNoticesOnTheDemoData) {
  // The demo installs its own files where none are.
  清除通知文件();
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k收款通知打印窗口)) legacy::register_windows(reg);
  auto* w = dynamic_cast<frm收款通知打印*>(reg.get(k收款通知打印窗口));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  MsgBoxScript boxes;
  w->Combo2->setCurrentIndex(w->Combo2->findText("01", Qt::MatchStartsWith));
  ASSERT_GE(w->Combo2->currentIndex(), 0);
  w->Combo1->setCurrentIndex(w->Combo1->findText("收款通知单"));
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(w->picPrint->宽毫米(), 210);
  w->Combo3->setCurrentIndex(w->Combo3->findText("晴廊路88号A座"));
  ASSERT_GE(w->Combo3->currentIndex(), 0);
  w->Command4_Click();
  EXPECT_TRUE(w->Command2->isEnabled());
  w->Command1_Click();
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_GE(w->MSFlexGrid1->Rows(), 2);
  // Every notice sums exactly the rows it stamped.
  EXPECT_EQ(dbvalue::integer(t.db().scalar(
                "SELECT COUNT(*) FROM 收费通知单信息 n WHERE n.格式 = '收款通知单' AND n.本月应收 <> "
                "(SELECT SUM(w.ZJ_JE) FROM WYZJ w WHERE w.收费通知ID = n.ID)")),
            0);
  bool payer = false;
  for (const CanvasItem& i : w->picPrint->画布().items())
    payer = payer || (i.kind == ItemKind::Text && i.text == w->MSFlexGrid1->TextMatrix(1, 2));
  EXPECT_TRUE(payer);
  w->resize(1500, 900);
  w->TabStrip1->setCurrentIndex(0);
  saveScreenshot(w, "legacy_notice_demo");
  w->Command7_Click();
  EXPECT_GT(w->MSFlexGrid3->Rows(), 1);
  EXPECT_FALSE(w->Text1->toPlainText().isEmpty());  // the demo footer
  saveScreenshot(w, "legacy_notice_demo_detail");
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// The demo's energy notice bills 电费 at 1.2 and at 0.8: this window shows
// one 电费 line with both amounts summed and no unit price.
TEST(LegacyNoticeDemo, ADisplayNameAtTwoPricesIsOneLine) {
  // The demo installs its own files where none are.
  清除通知文件();
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k收款通知打印窗口)) legacy::register_windows(reg);
  auto* w = dynamic_cast<frm收款通知打印*>(reg.get(k收款通知打印窗口));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  MsgBoxScript boxes;
  boxes.expect("收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张");
  w->Combo2->setCurrentIndex(w->Combo2->findText("01", Qt::MatchStartsWith));
  choose(w->Combo1, "能耗费通知单");
  choose(w->Combo3, "晴廊路88号A座");
  w->Combo3_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  int row = 0;
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
    if (w->MSFlexGrid1->TextMatrix(r, 2) == "晴廊文创工作室") row = r;
  ASSERT_GT(row, 0);
  w->MSFlexGrid1->setRow(row);
  w->MSFlexGrid1_Click();
  int lines = 0;
  for (const 通知单项目信息& g : w->数据.项目)
    if (g.显示名称 == "电费") {
      ++lines;
      EXPECT_EQ(g.ZJ_JE.toString2(), "380.00");
    }
  EXPECT_EQ(lines, 1);
  const QStringList drawn = drawnTexts(w->picPrint);
  EXPECT_TRUE(drawn.contains("380.00")) << drawn.join("|").toStdString();
  EXPECT_FALSE(drawn.contains("300.00"));
  EXPECT_FALSE(drawn.contains("1.2000"));
  windowRegistry().closeAll();
  数据库连接 = Database();
}

// The preview sheet in its area (millimetres): centred without bars when it
// fits; a bar where it overhangs, ranged 7 mm beyond it, the sheet's edge at
// 0; a bar along one edge brings the other when the sheet no longer fits
// beside it (7 mm across, 8 mm down); a lone bar spans the whole edge, two
// bars stop 5 mm short of the corner.
TEST_F(LegacyWindow, ThePreviewSheetSitsInItsAreaWithTheBarsItNeeds) {
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  QWidget* area = w->PicBOX->viewport();
  const double s = 预览页::每毫米像素();
  const double W = area->width() / s, H = area->height() / s;
  ASSERT_GT(W, 40);
  ASSERT_GT(H, 40);
  textfile::writeText(settings::dataPath("能耗费通知单Print.INI"), "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n");
  struct Case {
    const char* what;
    double dw, dh;  // the sheet's size less the area's
    bool h, v;
    int hMax, vMax;
  } cases[] = {
      {"smaller", -20, -20, false, false, 0, 0},
      {"10 mm wider, 8 mm lower", 10, -8, true, false, 17, 0},
      {"taller, 5 mm narrower", -5, 10, true, true, 2, 17},
      {"wider, 6 mm lower", 10, -6, true, true, 17, 1},
      {"taller, 20 mm narrower", -20, 10, false, true, 0, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double w0 = W + c.dw, h0 = H + c.dh;
    // Written to three decimals towards zero, so that a sheet the case puts
    // at the limit (8 mm lower) does not pass it by a rounding.
    const auto mm = [](double v) { return QString::number(std::floor(v * 1000) / 1000, 'f', 3); };
    textfile::writeText(settings::dataPath("能耗费通知单.INI"), mm(w0) + "," + mm(h0) + "\r\n");
    choose(w->Combo1, "租赁通知单");
    choose(w->Combo1, "能耗费通知单");
    EXPECT_EQ(w->HScroll1->isVisible(), c.h);
    EXPECT_EQ(w->VScroll1->isVisible(), c.v);
    const double left = w->picPrint->x() / s, top = w->picPrint->y() / s;
    EXPECT_NEAR(left, c.h ? 0 : (W - w0) / 2, 0.5);
    EXPECT_NEAR(top, c.v ? 0 : (H - h0) / 2, 0.5);
    if (c.h) {
      EXPECT_EQ(w->HScroll1->maximum(), c.hMax);
      EXPECT_NEAR(w->HScroll1->width() / s, c.v ? W - 5 : W, 0.5);
    }
    if (c.v) {
      EXPECT_EQ(w->VScroll1->maximum(), c.vMax);
      EXPECT_NEAR(w->VScroll1->height() / s, c.h ? H - 5 : H, 0.5);
    }
  }
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Scrolling moves the sheet; dragging the horizontal thumb draws the notice
// again while it moves, a click on the arrow only moves it; two clicks on the
// sheet bring it back to full size and "100%".
TEST_F(LegacyWindow, ScrollingAndZoomOfThePreviewSheet) {
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  boxes.expect("未找到能耗费通知单Print.INI,请设置这个格式\n你不能打印单据");
  choose(w->Combo1, "能耗费通知单");  // no layout file: the area keeps its size
  const double s = 预览页::每毫米像素();
  const double W = w->PicBOX->viewport()->width() / s;
  textfile::writeText(settings::dataPath("租赁通知单.INI"), QString::number(W + 30, 'f', 3) + ",40\r\n");
  generateAll();
  ASSERT_TRUE(w->HScroll1->isVisible());
  const int drawnAtStart = int(w->picPrint->画布().items().size());
  ASSERT_GT(drawnAtStart, 0);
  w->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(w->HScroll1->value(), 1);
  EXPECT_NEAR(w->picPrint->x() / s, -1, 0.5);
  EXPECT_EQ(int(w->picPrint->画布().items().size()), drawnAtStart);
  w->HScroll1->setSliderDown(true);
  w->HScroll1->setSliderPosition(6);
  w->HScroll1->setSliderDown(false);
  EXPECT_NEAR(w->picPrint->x() / s, -6, 0.5);
  EXPECT_GT(int(w->picPrint->画布().items().size()), drawnAtStart);
  // Two clicks on the sheet: half size and "50%", then full size and "100%".
  const QStringList zoom = {"50%", "100%"};
  for (const QString& z : zoom) {
    sendClick(w->picPrint, w->picPrint->rect().center());
    EXPECT_EQ(w->panelText(3), z);
  }
  EXPECT_NEAR(w->picPrint->宽毫米(), W + 30, 0.01);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// An office element draws the office's name, address or telephone; any other
// name, the payee's account fields included, draws nothing.
TEST_F(LegacyWindow, OfficeElementsDrawTheOfficesThreeValuesOnly) {
  MsgBoxScript boxes;
  textfile::writeText(settings::dataPath("租赁通知单Print.INI"),
                      "区域名称,2,-1,10.0,10.0,0,0,宋体,10,T\r\n联系电话,2,-1,10.0,20.0,0,0,宋体,10,T\r\n"
                      "收款单位,2,-1,10.0,30.0,0,0,宋体,10,T\r\n收款账号,2,-1,10.0,40.0,0,0,宋体,10,T\r\n");
  generateAll();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(drawn(), (QStringList{"晴廊中心", "555-1"}));
}

// An element whose font size cannot be set ends the notice's drawing: the
// preview keeps the payer drawn before it and says why in a box; printing
// stops with the same box.
TEST_F(LegacyWindow, AnElementThatCannotBeDrawnEndsThePreviewAndThePrint) {
  MsgBoxScript boxes;
  textfile::writeText(settings::dataPath("租赁通知单Print.INI"),
                      "客户名称,1,-1,20.0,20.0,0,0,宋体,10,T\r\n坏字号,4,-1,20.0,30.0,0,0,宋体,0,乙\r\n"
                      "合计金额,7,-1,140.0,40.0,0,0,宋体,10,C\r\n");
  boxes.expect("字号必须大于0", vbOK, QString());
  generateAll();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(drawn(), QStringList{"甲公司"});
  // Printing shows the first notice, then the run stops at it.
  boxes.expect("字号必须大于0", vbOK, QString());
  boxes.expect("字号必须大于0", vbOK, QString());
  QTemporaryDir dir;
  printPagesToPdf(dir.filePath("bad.pdf"), 1, 2);
  w->Command3->click();
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A building chosen before a format: this window's own refusal, nothing listed.
TEST_F(LegacyWindow, ABuildingBeforeAFormatIsRefused) {
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  w->Combo1->setCurrentIndex(-1);
  boxes.expect("请选择通知单格式!", vbOK, "");
  choose(w->Combo3, "晴廊路88号A座");
  w->Combo3_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), 0);  // a plain box
  EXPECT_NE(boxes.calls()[0].title, "系统提示");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
}

}  // namespace

// Printing shows the range's first notice in the preview as it stands: a
// halved preview stays at 50 %, while the last printed notice becomes current.
TEST_F(LegacyWindow, PrintingKeepsThePreviewsZoom) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  sendClick(w->picPrint, w->picPrint->rect().center());
  ASSERT_EQ(w->panelText(3), "50%");
  const QSize halved = w->picPrint->size();
  QTemporaryDir dir;
  const QString file = dir.filePath("range.pdf");
  printPagesToPdf(file, 2, 2);
  EXPECT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(w->panelText(3), "50%");
  EXPECT_EQ(w->picPrint->size(), halved);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  // The sheet shows the range's first notice (row 2), drawn at full scale
  // into the halved sheet; the notice shown before is gone from it.
  EXPECT_TRUE(drawn().contains("乙公司")) << drawn().join("|").toStdString();
  EXPECT_FALSE(drawn().contains("甲公司")) << drawn().join("|").toStdString();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Every print dialog opens on all of the list's notices, pages 1 to the last,
// whatever range the run before it printed; a cancelled dialog prints nothing
// and says nothing.
TEST_F(LegacyWindow, EachPrintDialogOpensOnAllPages) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  QTemporaryDir dir;
  const QString file = dir.filePath("second.pdf");
  printPagesToPdf(file, 2, 2);
  user::click(w->Command3);
  ASSERT_TRUE(QFile::exists(file));
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog& d) {
    auto* dialog = dynamic_cast<QPrintDialog*>(&d);
    if (!dialog) return int(QDialog::Rejected);
    ++dialogs;
    EXPECT_EQ(dialog->printer()->printRange(), QPrinter::AllPages);
    EXPECT_EQ(dialog->printer()->fromPage(), 1);
    EXPECT_EQ(dialog->printer()->toPage(), 2);
    EXPECT_EQ(dialog->minPage(), 1);
    EXPECT_EQ(dialog->maxPage(), 2);
    EXPECT_TRUE(dialog->printer()->collateCopies());
    return int(QDialog::Rejected);
  });
  user::click(w->Command3);
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(boxes.calls().empty());
}

// One print run takes at most 32,767 notices, its page numbers being 16-bit:
// a list of exactly that many opens the print dialog, one more refuses 打印
// with "溢出" before any dialog.
TEST_F(LegacyWindow, APrintRunOfMoreThan32767NoticesOverflows) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const auto copies = [&](int n) {
    t.db().exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + QString::number(n) +
                ") INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式, 本月应收) "
                "SELECT 'C1', '202603', '租赁通知单', 100 FROM k");
  };
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog& d) {
    dialogs += dynamic_cast<QPrintDialog*>(&d) != nullptr;
    return int(QDialog::Rejected);
  });
  copies(32767 - 2);
  ASSERT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 单据年月 = '202603'"), 32767);
  user::clickTab(w->TabStrip1, 0);
  user::choose(w->Combo3, "晴廊路88号A座");
  ASSERT_EQ(w->MSFlexGrid1->Rows() - 1, 32767);
  user::click(w->Command3);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  copies(1);
  user::choose(w->Combo3, "晴廊路88号A座");
  ASSERT_EQ(w->MSFlexGrid1->Rows() - 1, 32768);
  boxes.expect("溢出", vbOK, "");
  user::click(w->Command3);
  print_output::setDialogRunner({});
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The window's layout places the preview area beside the tab strip's place
// and 45 twips in from the right edge at every resize, also while widening
// has hidden the tab strip; restoring sets it beside the strip again.
TEST_F(LegacyWindow, AResizeWhileWidenedPutsThePreviewBesideTheTabStripsPlace) {
  expectResizeWhileWidenedKeepsThePanelsPlace(w, 3);  // 45 twips
}

// A charge row of the notice without an item code keeps the empty code: it is
// neither given the code "0" nor left out, and it counts in the total.
TEST_F(LegacyWindow, ARowWithoutAnItemCodeKeepsTheEmptyCode) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const QString id = w->MSFlexGrid1->TextMatrix(1, w->MSFlexGrid1->Cols() - 1);
  t.db().exec("UPDATE WYZJ SET ZJ_LX = NULL WHERE 收费通知ID = ? AND ZJ_CNY = '202601'", {id.toLongLong()});
  sendClick(w->MSFlexGrid1->viewport(), w->MSFlexGrid1->visualRect(w->MSFlexGrid1->model()->index(1, 1)).center());
  QStringList codes;
  for (const auto& r : w->数据.应收) codes << r.ZJ_LX + "=" + r.ZJ_JE.toString2();
  codes.sort();
  EXPECT_EQ(codes, (QStringList{"01=50.00", "=100.00"}));
  EXPECT_EQ(w->数据.合计文本, "150.00");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A notice none of whose rows is on it any more loads, for a display-name
// format, one empty group, and for a by-code format one empty row; the total
// is "0".
TEST_F(LegacyWindow, ANoticeWithoutRowsLoadsOneEmptyRecordOfEitherKind) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const qint64 id = w->MSFlexGrid1->TextMatrix(1, w->MSFlexGrid1->Cols() - 1).toLongLong();
  t.db().exec("UPDATE WYZJ SET 收费通知ID = NULL WHERE 收费通知ID = ?", {id});
  const 通知单数据 byName = notices::读取通知单数据(t.db(), id, true, {}, w->读取方式());
  ASSERT_EQ(byName.项目.size(), 1u);
  EXPECT_TRUE(byName.项目[0].显示名称.isEmpty());
  EXPECT_TRUE(byName.项目[0].ZJ_JE.isZero());
  EXPECT_EQ(byName.合计文本, "0");
  // The payment notice window's loader keeps the list empty.
  EXPECT_TRUE(notices::读取通知单数据(t.db(), id, true, {}).项目.empty());
  const 通知单数据 byCode = notices::读取通知单数据(t.db(), id, false, {}, w->读取方式());
  ASSERT_EQ(byCode.应收.size(), 1u);
  EXPECT_TRUE(byCode.应收[0].ZJ_LX.isEmpty());
  EXPECT_EQ(byCode.合计文本, "0");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Widening the preview area sets the detail grid 400 twips in from the
// panel's edge and 800 narrower than the panel, the payer line and the footer
// on its left and the footer 50 twips below it; the panel takes the widened
// area. Restoring gives the panel the narrower area and keeps those places.
TEST_F(LegacyWindow, WideningPlacesTheDetailGridAndRestoringKeepsIt) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  sendClick(w->MSFlexGrid1->viewport(), w->MSFlexGrid1->visualRect(w->MSFlexGrid1->model()->index(1, 1)).center());
  ASSERT_TRUE(w->Command7->isEnabled());
  w->Command7->click();
  ASSERT_TRUE(w->PicMX->isVisible());
  const int narrowWidth = w->PicMX->width();
  const int inside = w->PicMX->contentsRect().x();
  auto place = [&] {
    return QList<int>{w->MSFlexGrid3->x() - inside,
                      w->PicMX->width() - w->MSFlexGrid3->width(),
                      w->Label6->x() - w->MSFlexGrid3->x(),
                      w->Text1->x() - w->MSFlexGrid3->x(),
                      w->Text1->y() - (w->MSFlexGrid3->y() + w->MSFlexGrid3->height()),
                      w->Text1->width() - w->MSFlexGrid3->width()};
  };
  ASSERT_TRUE(w->Command29->isVisible() && w->Command29->isEnabled());
  w->Command29->click();
  EXPECT_GT(w->PicMX->width(), narrowWidth);
  EXPECT_EQ(w->PicMX->x(), w->PicBOX->x());
  EXPECT_EQ(w->PicMX->width(), w->PicBOX->width());
  const QList<int> widened{27, 53, 0, 0, 3, 0};
  EXPECT_EQ(place(), widened);
  const QRect grid = w->MSFlexGrid3->geometry(), footer = w->Text1->geometry(), payer = w->Label6->geometry();
  ASSERT_TRUE(w->Command28->isVisible() && w->Command28->isEnabled());
  EXPECT_FALSE(w->Command29->isVisible());
  w->Command28->click();
  // Restored, the panel takes the preview area's width: 20 twips short of
  // the width 显示明细 gave it. The grid, the payer line and the footer keep
  // the places and sizes widening gave them, the grid reaching past the
  // panel's right edge.
  EXPECT_EQ(w->PicMX->width(), w->PicBOX->width());
  EXPECT_LE(w->PicMX->width(), narrowWidth);
  EXPECT_EQ(w->MSFlexGrid3->geometry(), grid);
  EXPECT_EQ(w->Text1->geometry(), footer);
  EXPECT_EQ(w->Label6->geometry(), payer);
  EXPECT_GT(w->MSFlexGrid3->geometry().right(), w->PicMX->contentsRect().right());
  EXPECT_TRUE(w->Command29->isVisible());
  EXPECT_FALSE(w->Command28->isVisible());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A notice that cannot be read ends the print run with the error's own
// description in a plain box; nothing is printed.
TEST_F(LegacyWindow, APrintRunEndedByAnErrorShowsItsDescription) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  t.db().exec("ALTER TABLE 车位申请登记表 RENAME TO 车位申请登记表_暂无");
  QString description;
  try {
    notices::读取通知单数据(t.db(), w->MSFlexGrid1->TextMatrix(1, w->MSFlexGrid1->Cols() - 1).toLongLong(), false, {},
                            w->读取方式());
  } catch (...) {
    description = currentExceptionText();
  }
  ASSERT_FALSE(description.isEmpty());
  QTemporaryDir dir;
  const QString file = dir.filePath("failed.pdf");
  print_output::setDialogRunner([&](QDialog& d) {
    auto* dialog = dynamic_cast<QPrintDialog*>(&d);
    if (!dialog) return int(QDialog::Rejected);
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(file);
    return int(QDialog::Accepted);
  });
  boxes.expect(description, vbOK, "");
  EXPECT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  t.db().exec("ALTER TABLE 车位申请登记表_暂无 RENAME TO 车位申请登记表");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
  EXPECT_FALSE(QFileInfo(file).size() > 0);
}

// The office fields of these layouts are 区域名称, 办公地点 and 联系电话; a
// payee field draws nothing.
TEST_F(LegacyWindow, OnlyTheThreeOfficeFieldsDraw) {
  textfile::writeText(settings::dataPath("租赁通知单Print.INI"), QString(kLayout) +
                                                                     "区域名称,2,-1,20.0,100.0,0,0,宋体,10,\r\n"
                                                                     "收款单位,2,-1,20.0,110.0,0,0,宋体,10,\r\n"
                                                                     "收款账号,2,-1,20.0,120.0,0,0,宋体,10,\r\n");
  t.db().exec("UPDATE 设置管理处 SET 单位名称 = '晴廊物业公司', 银行账号 = '6222' WHERE GYD_DH = '01'");
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const QStringList texts = drawn();
  EXPECT_TRUE(texts.contains("晴廊中心")) << texts.join("|").toStdString();
  EXPECT_FALSE(texts.contains("晴廊物业公司"));
  EXPECT_FALSE(texts.contains("6222"));
}

namespace {
// 格式编辑 before any format is chosen looks for the folder's own Print.INI.
TEST_F(LegacyWindow, TheLayoutEditorWithoutAFormatOpensTheBareLayoutFile) {
  const QString bare = settings::dataPath("Print.INI");
  QFile::remove(bare);
  {
    MsgBoxScript boxes;
    boxes.expect("未找到Print.INI,请设置这个格式\n你无法修改格式文件");
    w->Command11->click();
    EXPECT_FALSE(w->PicTxt->isVisible());
  }
  textfile::writeText(bare, "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\r\n");
  w->Command11->click();
  EXPECT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "客户名称,1,-1,5.0,5.0,0,0,宋体,9,T\n");
  w->Command11->click();
  EXPECT_FALSE(w->PicTxt->isVisible());
  QFile::remove(bare);
}
}  // namespace

// Lines typed into the layout editor, each but the last followed by Enter.
static void 键入行(QPlainTextEdit* e, const QStringList& lines) {
  user::type(e, lines.value(0));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    user::press(Qt::Key_Return, "\r");
    if (!lines[i].isEmpty()) user::typeKeys(lines[i]);
  }
}

// 保存 of the layout editor writes the text as it stands, less one final
// line break and with CR LF after each line, and then reads the layout back
// from the file: a line that is no whole element is written all the same,
// its fault is shown and the elements before it are what the window draws.
TEST_F(LegacyWindow, TheLayoutEditorWritesItsTextAsItStands) {
  const QString file = settings::dataPath("租赁通知单Print.INI");
  user::choose(w->Combo2, "01 晴廊中心");
  user::choose(w->Combo1, "租赁通知单");
  ASSERT_EQ(w->版面.元素.size(), 4u);
  user::click(w->Command11);
  ASSERT_TRUE(w->PicTxt->isVisible());
  // Saved unchanged: the same lines, each ended by CR LF.
  user::click(w->Command8[0]);
  EXPECT_EQ(textfile::readText(file), QString(kLayout));
  EXPECT_EQ(w->版面.元素.size(), 4u);
  EXPECT_TRUE(w->PicTxt->isVisible());

  {
    MsgBoxScript boxes;
    boxes.expect("类型不匹配");
    键入行(w->Text4, {"客户名称,1,-1,30.0,20.0,0,0,宋体,10,T", "合计金额,7,-1,右,40.0,0,0,宋体,10,C", ""});
    user::click(w->Command8[0]);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(textfile::readText(file),
            "客户名称,1,-1,30.0,20.0,0,0,宋体,10,T\r\n合计金额,7,-1,右,40.0,0,0,宋体,10,C\r\n");
  ASSERT_EQ(w->版面.元素.size(), 1u);
  EXPECT_DOUBLE_EQ(w->版面.元素[0].dx, 30);

  // A one-character text is written as that character; it holds no element.
  {
    MsgBoxScript boxes;
    boxes.expect("输入超出文件尾");
    user::type(w->Text4, "x");
    user::click(w->Command8[0]);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(textfile::readText(file), "x\r\n");
  EXPECT_TRUE(w->版面.元素.empty());

  // An empty editor writes nothing and leaves the layout as it was.
  {
    MsgBoxScript none;  // any box fails the test
    user::type(w->Text4, "");
    ASSERT_TRUE(w->Text4->toPlainText().isEmpty());
    user::click(w->Command8[0]);
    EXPECT_TRUE(none.done());
  }
  EXPECT_EQ(textfile::readText(file), "x\r\n");
  user::click(w->Command8[1]);
  EXPECT_FALSE(w->PicTxt->isVisible());
}

// 刷新, which nothing calls: a printer page other than the format's paper is
// reported with the paper's size, titled with the program's name; the
// preview's box is enabled either way.
TEST_F(LegacyWindow, RefreshComparesThePrintersPageWithThePaper) {
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");  // 150 × 100
  QPrinter& printer = print_output::currentPrinter();
  const QPageLayout before = printer.pageLayout();
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  w->PicBOX->setEnabled(false);
  {
    MsgBoxScript boxes;
    boxes.expect(
        "打印机的纸张规格与通知单纸张设置规格不同\n请把打印机纸张设置为宽=150mm 长=100mm规格\n"
        "(预览没有影响，你在打印时在打印对话框里进行设置)",
        vbOK, 程序名());
    w->刷新();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w->PicBOX->isEnabled());
  // A page whose drawable area is the paper: no message.
  const QSizeF area = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
  w->版面.纸宽 = area.width();
  w->版面.纸长 = area.height();
  {
    MsgBoxScript boxes;
    w->刷新();
    EXPECT_TRUE(boxes.calls().empty());
  }
  printer.setPageLayout(before);
}

// The contract tree: each building with its running and terminated groups,
// added closed, each node with the picture of its kind.
TEST_F(LegacyWindow, ContractTreeNodesCarryThePicturesOfTheirKinds) {
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  w->Command4_Click();
  QTreeWidget* tree = w->TreeView1;
  ASSERT_GT(tree->topLevelItemCount(), 0);
  QTreeWidgetItem* building = tree->topLevelItem(0);
  ASSERT_EQ(building->childCount(), 2);
  QTreeWidgetItem* running = building->child(0);
  QTreeWidgetItem* ended = building->child(1);
  EXPECT_EQ(running->text(0), "履行中合同");
  EXPECT_EQ(ended->text(0), "已中止合同");
  ASSERT_GT(running->childCount(), 0);
  // Every node is added closed.
  EXPECT_FALSE(building->isExpanded());
  EXPECT_FALSE(running->isExpanded());
  EXPECT_FALSE(ended->isExpanded());
  auto image = [](QTreeWidgetItem* n) { return n->icon(0).pixmap(16, 16).toImage(); };
  EXPECT_FALSE(image(building).isNull());
  EXPECT_FALSE(image(running->child(0)).isNull());
  EXPECT_NE(image(building), image(running));
  EXPECT_NE(image(running), image(ended));
  EXPECT_NE(image(running), image(running->child(0)));
}

// The preview area stands 60 twips right of the tab strip, 45 twips in from
// the window's right edge, and reaches down to the bottom bar, at every size
// of the window; the pages under the tab strip end 45 twips above the bar.
TEST_F(LegacyWindow, ThePreviewAreaStandsBesideTheTabStripByItsMeasures) {
  for (const QSize size : {QSize(1200, 760), QSize(1000, 640), QSize(1500, 900)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    w->resize(size);
    QApplication::processEvents();
    if (QLayout* l = w->body()->layout()) l->activate();
    const QRect strip(w->TabStrip1->mapTo(w->body(), QPoint(0, 0)), w->TabStrip1->size());
    const QRect box(w->PicBOX->mapTo(w->body(), QPoint(0, 0)), w->PicBOX->size());
    EXPECT_EQ(box.left(), strip.right() + 1 + 4);  // 60 twips
    EXPECT_EQ(w->body()->width() - (box.right() + 1), 3);  // 45 twips
    const int bar = w->Picture2->mapTo(w->body(), QPoint(0, 0)).y();
    EXPECT_EQ(box.bottom() + 1, bar);
    // The page in front ends 45 twips above the tab strip's place, which
    // reaches the bar; so does the contract page once its tab is chosen.
    for (int tab : {0, 1}) {
      w->TabStrip1->setCurrentIndex(tab);
      QApplication::processEvents();
      QWidget* page = tab == 0 ? w->Picture3 : w->Picture1;
      SCOPED_TRACE(page->objectName().toStdString());
      ASSERT_TRUE(page->isVisible());
      EXPECT_EQ(bar - (page->mapTo(w->body(), QPoint(0, page->height())).y()), 3);
    }
    // The charge items' frame 45 twips above the page's bottom edge, the tree
    // ending 60 twips above the frame; the notice list 30 twips above its
    // page's bottom edge.
    EXPECT_EQ(w->Picture1->height() - (w->Frame1->geometry().bottom() + 1), 3);
    EXPECT_EQ(w->Frame1->y() - (w->TreeView1->geometry().bottom() + 1), 4);
    w->Option1[1]->setChecked(true);
    w->TabStrip1->setCurrentIndex(0);
    w->TabStrip1->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_TRUE(w->Picture5->isVisible());
    EXPECT_EQ(w->Picture5->height() - (w->Frame2->geometry().bottom() + 1), 3);
    EXPECT_EQ(w->Frame2->y() - (w->TreeView2->geometry().bottom() + 1), 4);
    w->Option1[0]->setChecked(true);
    w->TabStrip1->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(w->Picture3->height() - (w->MSFlexGrid1->geometry().bottom() + 1), 2);
  }
}

// Previous on the first notice stays on it, next on the last stays on it, and
// the status names the row after each move. A sheet clicked to half size
// comes back to full size with "100%" on a move, while a click on a notice
// in the list keeps the half sheet and "50%".
TEST_F(LegacyWindow, NavigationStaysInsideTheListAndReturnsTheSheetToFullSize) {
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickTab(w->TabStrip1, 0);  // the notice list
  struct Step {
    int button;
    int row;
  };
  const Step steps[] = {{0, 1}, {1, 1}, {2, 2}, {2, 2}, {1, 1}, {3, 2}, {0, 1}};
  for (const Step& s : steps) {
    user::click(w->Command6[size_t(s.button)]);
    EXPECT_EQ(w->MSFlexGrid1->Row(), s.row) << s.button;
    EXPECT_EQ(w->panelText(1), QString("共有 2 张单据,显示第 %1 张").arg(s.row)) << s.button;
  }
  const double fullWidth = w->picPrint->宽毫米();
  sendClick(w->picPrint, w->picPrint->rect().center());
  ASSERT_EQ(w->panelText(3), "50%");
  user::click(w->Command6[2]);
  EXPECT_EQ(w->panelText(3), "100%");
  EXPECT_NEAR(w->picPrint->宽毫米(), fullWidth, 0.01);
  EXPECT_EQ(w->panelText(1), "共有 2 张单据,显示第 2 张");

  sendClick(w->picPrint, w->picPrint->rect().center());
  ASSERT_EQ(w->panelText(3), "50%");
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(w->panelText(3), "50%");
  EXPECT_NEAR(w->picPrint->宽毫米(), fullWidth / 2, 0.01);
  EXPECT_EQ(w->panelText(1), "共有 2 张单据,显示第 1 张");
  EXPECT_EQ(w->Label6->text(), "公司名称：甲公司 坐落：C1 单元");
}

// Answering No to the deletion question leaves the notice and its rows.
TEST_F(LegacyWindow, DeletionAnsweredNoKeepsTheNoticeAndItsRows) {
  MsgBoxScript boxes;
  generateAll();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  user::clickTab(w->TabStrip1, 0);  // the notice list
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_TRUE(w->Command16->isEnabled());
  const int linked = count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND 收费通知ID IS NOT NULL");
  ASSERT_GT(linked, 0);
  boxes.expect("确定要删除客户【甲公司】的通知单吗？", vbNo, "提醒！");
  user::click(w->Command16);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C1' AND 收费通知ID IS NOT NULL"), linked);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
}

// A parking notice's question names its car owner; deleting the last notice
// leaves the heading row and a cleared sheet, and the button enabled, while
// deleting, printing and moving on the empty list do nothing.
TEST_F(LegacyWindow, DeletingParkingNoticesDownToAnEmptyList) {
  MsgBoxScript boxes;
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  const qint64 a = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) VALUES "
                             "('01', 'P1', 'P1-001', '沪A1', '丙车主', 'KP1')",
                             {}, "登记ID");
  db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {a});
  user::click(w->Option1[1]);
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->clear();
  user::type(w->Text5[0], "202603");
  choose(w->Combo4, "P1 地下车库");
  user::click(w->Command4);
  user::click(w->Command5);
  user::click(w->Command2);
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  ASSERT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE DJ_ID = " + QString::number(a) + " AND 收费通知ID IS NOT NULL"), 1);
  user::clickTab(w->TabStrip1, 0);  // the notice list
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(w->Label6->text(), "车主名称：丙车主");
  ASSERT_TRUE(w->Command16->isEnabled());
  ASSERT_FALSE(drawn().isEmpty());

  boxes.expect("确定要删除客户【丙车主】的通知单吗？", vbYes, "提醒！");
  user::click(w->Command16);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE DJ_ID = " + QString::number(a) + " AND 收费通知ID IS NOT NULL"), 0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(drawn().isEmpty());
  EXPECT_TRUE(w->Command16->isEnabled());

  // Nothing to delete, print or move to: no question, no dialog, no sheet.
  const size_t shown = boxes.calls().size();
  user::click(w->Command16);
  if (w->Command3->isEnabled()) user::click(w->Command3);
  for (QPushButton* b : w->Command6)
    if (b->isEnabled()) user::click(b);
  EXPECT_EQ(boxes.calls().size(), shown) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(drawn().isEmpty());
}

// Switching the fee kind before an office is chosen runs the office choice
// with none: the building and garage lists stay empty and no row is read,
// not even a building or garage stored without an office in the user's scope.
TEST_F(LegacyWindow, NoOfficeChosenListsNoBuildingAndNoGarage) {
  Database& db = t.db();
  const qint64 L = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('', 'Z', '无处路1号', 'Z座')", {}, "L_ID");
  db.exec("INSERT INTO 楼域范围设置 (工号, 区域代号, L_ID) VALUES ('1001', '', ?)", {L});
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('', 'G9', '无处车库')");
  reopen();
  ASSERT_EQ(w->Combo2->currentIndex(), -1);
  user::click(w->Option1[1]);
  EXPECT_EQ(w->Combo4->count(), 0);
  user::click(w->Option1[0]);
  EXPECT_EQ(w->Combo3->count(), 0);
  // Once the office is chosen its own buildings are listed.
  user::choose(w->Combo2, "01 晴廊中心");
  EXPECT_EQ(w->Combo3->count(), 2);
  EXPECT_EQ(w->Combo3->findText("无处路1号Z座"), -1);
}
