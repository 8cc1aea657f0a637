// The owner billing window as a clerk uses it: an office chosen, an owner
// ticked with its holdings, receivables generated and listed, and on the
// notice panel a notice gathered, listed and previewed.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSet>
#include <cmath>

#include "common/session.h"
#include "owners/owner_billing_window.h"
#include "owners/owners.h"
#include "owners/tests/owner_fixture.h"
#include "notices/notice_preview.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace owner_fixture;

namespace {

class OwnerBillingWindow : public OwnerFixture {
 protected:
  void SetUp() override {
    OwnerFixture::SetUp();
    收费项目数组 = {{"物业管理费", "02", 2}, {"空调费", "03", 3}};
    Database& db = t.db();
    db.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('02', '物业管理费', '物业费')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES ('03', '空调费', '空调费')");
    db.exec("INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
            "VALUES (5, '业主通知', 'D01 商管一部', 'frm业主应收管理 frm别的', 140, 210, 1, 1, 1)");
    db.exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('业主通知', 0, 200, 120)");
    for (const char* i : {"02", "03"})
      db.exec("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES ('业主通知', ?, 0)", {QString(i)});
    db.exec("INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
            "sDataType) VALUES ('业主通知', '业主名称', 1, -1, 10, 10, 0, 0, '宋体', 10, 'T')");
    db.exec("INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
            "sDataType) VALUES ('业主通知', '本月应收', 5, -1, 10, 20, 0, 0, '', 0, '')");
    owner("Y1", "甲");
    owner("Y2", "乙");
    holding("Y1", 室A101, "30.5", QDate(2020, 1, 1));
    holding("Y1", 室B101, "25", QDate(2020, 1, 1), {}, "迁出");
    zh = account("Y1", 室A101);
    db.exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门) VALUES "
            "(?, '2020-01-01 00:00:00', '02', 4.05, '单价*建筑面积', '角', '余数进位', 'D01')",
            {zh});
    owners::register_windows(registry);
  }
  void TearDown() override {
    delete w;
    收费项目数组.clear();
    OwnerFixture::TearDown();
  }
  void open() {
    w = dynamic_cast<frm业主应收管理*>(registry.get("frm业主应收管理"));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    w->Form_Load();
    w->show();
    user::choose(w->Combo1, "01 ");
  }
  WindowRegistry registry;
  frm业主应收管理* w = nullptr;
  qint64 zh = 0;
};

// The office records stand at the indexes of the office list; a user with
// no office at all keeps the table's one empty record.
TEST_F(OwnerBillingWindow, OfficeRecordsFollowTheOfficeList) {
  struct Case {
    const char* department;
    bool offices;
  };
  for (const Case& c : {Case{"D01", true}, Case{"无此部门", false}}) {
    SCOPED_TRACE(c.department);
    const QString saved = 当前部门编号;
    当前部门编号 = c.department;
    delete w;
    w = dynamic_cast<frm业主应收管理*>(registry.get("frm业主应收管理"));
    ASSERT_NE(w, nullptr);
    w->Form_Load();
    当前部门编号 = saved;
    if (c.offices) {
      ASSERT_GT(w->Combo1->count(), 0);
      ASSERT_EQ(int(w->管理处资料表.size()), w->Combo1->count());
      for (int k = 0; k < w->Combo1->count(); ++k)
        EXPECT_EQ(w->管理处资料表[size_t(k)].GYD_DH + " " + w->管理处资料表[size_t(k)].Gyd_name,
                  w->Combo1->itemText(k));
    } else {
      EXPECT_EQ(w->Combo1->count(), 0);
      ASSERT_EQ(w->管理处资料表.size(), 1u);
      EXPECT_TRUE(w->管理处资料表[0].GYD_DH.isEmpty());
    }
  }
}

// The panels follow the window: 6 px short of its right edge and 9 px above
// the status bar; the receivable grid and the preview 3 px short of their
// panel's right and bottom edges; 退出 right after the office list.
TEST_F(OwnerBillingWindow, PanelsFollowTheWindowsSize) {
  open();
  for (const QSize size : {QSize(1100, 700), QSize(1500, 900)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    QWidget* b = w->Combo1->parentWidget();
    const QRect panel(w->Picture1->mapTo(b, QPoint(0, 0)), w->Picture1->size());
    EXPECT_EQ(b->width() - panel.right() - 1, 6);
    EXPECT_EQ(b->height() - panel.bottom() - 1, 9);
    const QRect grid(w->MSFlexGrid1->mapTo(w->Picture1, QPoint(0, 0)), w->MSFlexGrid1->size());
    EXPECT_EQ(w->Picture1->width() - grid.right() - 1, 3);
    EXPECT_EQ(w->Picture1->height() - grid.bottom() - 1, 3);
    EXPECT_LT(w->Command5->x() - (w->Combo1->x() + w->Combo1->width()), 20);
    // The notice panel takes the same place.
    w->TabStrip1->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(QRect(w->Picture3->mapTo(b, QPoint(0, 0)), w->Picture3->size()), panel);
    const QRect preview(w->PicBOX->mapTo(w->Picture3, QPoint(0, 0)), w->PicBOX->size());
    EXPECT_EQ(w->Picture3->width() - preview.right() - 1, 3);
    EXPECT_EQ(w->Picture3->height() - preview.bottom() - 1, 3);
    w->TabStrip1->setCurrentIndex(0);
  }
}

// The page in the preview area: centred while it fits, at the edge a bar
// runs along, and a bar whose range is the overhang and 7 twips; a single
// bar takes the area's whole side.
TEST_F(OwnerBillingWindow, ThePreviewPageIsCentredOrScrolledByItsOwnBars) {
  open();
  w->TabStrip1->setCurrentIndex(1);
  QApplication::processEvents();
  const QWidget* area = w->PicBOX->viewport();
  const double mm = 预览页::每毫米像素();
  const double areaW = area->width() / mm, areaH = area->height() / mm;
  ASSERT_GT(areaW, 60);
  ASSERT_GT(areaH, 60);
  struct Case {
    const char* name;
    double w, h;  // mm
    bool hBar, vBar;
  };
  for (const Case& c : {Case{"smaller", areaW - 40, areaH - 40, false, false},
                        Case{"wider", areaW + 30, areaH - 40, true, false},
                        Case{"taller", areaW - 40, areaH + 30, false, true},
                        Case{"larger", areaW + 30, areaH + 30, true, true}}) {
    SCOPED_TRACE(c.name);
    // The page of the case's size, placed as the user widens the window by
    // a pixel (the area then keeps its size to within that pixel).
    w->picPrint->设大小(c.w, c.h);
    w->resize(w->width() + 1, w->height());
    QApplication::processEvents();
    EXPECT_EQ(!w->HScroll1->isHidden(), c.hBar);
    EXPECT_EQ(!w->VScroll1->isHidden(), c.vBar);
    const int page = w->picPrint->width(), pageH = w->picPrint->height();
    if (c.hBar) {
      EXPECT_EQ(w->picPrint->x(), 0);
      EXPECT_EQ(w->HScroll1->maximum(), int(std::round((page - area->width()) * 1440.0 / (mm * 25.4) + 7)));
      if (!c.vBar) {
        EXPECT_EQ(w->HScroll1->width(), area->width());
      }
    } else {
      EXPECT_NEAR(w->picPrint->x(), (area->width() - page) / 2.0, 1);
    }
    if (c.vBar) {
      EXPECT_EQ(w->picPrint->y(), 0);
      EXPECT_EQ(w->VScroll1->maximum(), int(std::round((pageH - area->height()) * 1440.0 / (mm * 25.4) + 7)));
      if (!c.hBar) {
        EXPECT_EQ(w->VScroll1->height(), area->height());
      }
    } else {
      EXPECT_NEAR(w->picPrint->y(), (area->height() - pageH) / 2.0, 1);
    }
  }
  // The bars move the page.
  w->VScroll1->setValue(100);
  EXPECT_LT(w->picPrint->y(), 0);
}

TEST_F(OwnerBillingWindow, GeneratesListsAndNotices) {
  open();
  ASSERT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
  ASSERT_EQ(w->TreeView2->topLevelItemCount(), 2);
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(w->Text1[0]->text(), Clock::today().toString("yyyyMM"));
  // The only format is chosen at load; its items fill List2.
  EXPECT_EQ(w->Combo2->currentText(), "业主通知");
  EXPECT_EQ(w->List2->count(), 2);

  QTreeWidgetItem* y1 = w->TreeView1->topLevelItem(0);
  y1->setCheckState(0, Qt::Checked);
  ASSERT_EQ(y1->childCount(), 2);
  EXPECT_EQ(y1->child(0)->checkState(0), Qt::Checked);
  QStringList texts{y1->child(0)->text(0), y1->child(1)->text(0)};
  EXPECT_TRUE(texts.filter(" [已转入]").size() == 1) << texts.join("|").toStdString();

  MsgBoxScript boxes;
  boxes.expect("请选择收费项目");
  w->Text1[0]->setText("202403");
  w->Text1[1]->setText("202402");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Command1_Click();
  // 4.05 × 30.5 = 123.525 → 角 with the remainder carried: 123.6.
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "202402");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "123.60");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 7), "123.525 精度：角 [余数进位]");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 2), "02 物业管理费");
  w->Command1_Click();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);  // nothing left to bill
  w->Command2_Click();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "Y1 甲");
  saveScreenshot(w, "owner_billing_receivables");

  boxes.expect("起止年月非法");
  w->Text1[0]->setText("2024ab");
  w->Command1_Click();
  EXPECT_TRUE(boxes.done());

  // Notices of March for Y1.
  w->Text2->setText("202403");
  w->TreeView2->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->业主通知单生成();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "Y1 甲");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), "123.6");
  // The count label is the page labels' own: the generation leaves it.
  EXPECT_EQ(w->Label4->text(), "共 0 份第 0 份");
  QStringList drawn;
  for (const CanvasItem& i : w->picPrint->画布().items())
    if (i.kind == ItemKind::Text) drawn << i.text;
  EXPECT_EQ(drawn, QStringList({"甲", "123.60"}));
  w->TabStrip1->setCurrentIndex(1);
  EXPECT_EQ(w->面板->currentWidget(), w->Picture3);
  saveScreenshot(w, "owner_billing_notice");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 1);
  // The search finds it again, and leaves the count label too; the page
  // labels count.
  user::click(w->Command3);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->Label4->text(), "共 0 份第 0 份");
  user::click(w->Label2[1]);
  EXPECT_EQ(w->Label4->text(), "共 1 份第 1 份");
  // A second gathering makes none.
  w->业主通知单生成();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->打印按钮->isEnabled());
}

// The difference row of one owner goes below the rows of the generation:
// the owner's whole area in the month (both holdings, 55.5) at the standard
// the generation loaded, 4.05 × 55.5 = 224.775 → 224.78 → 224.8 (角, the
// remainder carried), less the 123.60 billed already.
TEST_F(OwnerBillingWindow, TheDifferenceRowOfAnOwnerIsAppendedToTheGrid) {
  open();
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Text1[0]->setText("202402");
  w->Text1[1]->setText("202402");
  w->Command1_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);  // the holding with a standard
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "123.60");
  w->应收生成(202402, "Y1", "Y1 甲");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const QStringList row = w->MSFlexGrid1->RowTexts(2);
  const qint64 id = dbvalue::integer(t.db().scalar("SELECT MAX(ZJ_ID) FROM WYZJ"));
  EXPECT_EQ(row, QStringList({"2", "Y1 甲", "02 物业管理费", "202402", "4.05", "55.5", "101.2", "补差额", "", "", "",
                              QString::number(id)}));
  Query q = t.db().query("SELECT ZJ_JE, 实耗数, 单价, 费用说明, 收费部门, ZH_ID FROM WYZJ WHERE ZJ_ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("ZJ_JE"), Money::parseOrZero("101.2"));
  EXPECT_EQ(q.text("费用说明"), QString("补差额"));
  EXPECT_EQ(q.text("收费部门"), QString("D01"));
  EXPECT_TRUE(q.isNull("ZH_ID"));
  // Owed and billed now agree: nothing more.
  w->应收生成(202402, "Y1", "Y1 甲");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
}

// The generation takes the ticked holdings in the order their nodes came
// into the tree: an owner ticked first has its holdings added first, and
// its rows come first, wherever the owner stands in the tree.
TEST_F(OwnerBillingWindow, HoldingsAreBilledInTheOrderTheirNodesWereAdded) {
  holding("Y2", 室A102, "42", QDate(2020, 1, 1));
  t.db().exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 收费部门) VALUES (?, '2020-01-01 00:00:00', '02', 800, 'D01')",
              {account("Y2", 室A102)});
  open();
  QTreeWidgetItem* y1 = nullptr;
  QTreeWidgetItem* y2 = nullptr;
  for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* n = w->TreeView1->topLevelItem(i);
    (n->text(0).startsWith("Y1 ") ? y1 : y2) = n;
  }
  ASSERT_TRUE(y1 && y2);
  ASSERT_LT(w->TreeView1->indexOfTopLevelItem(y1), w->TreeView1->indexOfTopLevelItem(y2));
  y2->setCheckState(0, Qt::Checked);
  y1->setCheckState(0, Qt::Checked);
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Text1[0]->setText("202405");
  w->Text1[1]->setText("202405");
  w->Command1_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(1, 1).endsWith("  Y2 乙")) << w->MSFlexGrid1->TextMatrix(1, 1).toStdString();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "800");
  EXPECT_TRUE(w->MSFlexGrid1->TextMatrix(2, 1).endsWith("  Y1 甲")) << w->MSFlexGrid1->TextMatrix(2, 1).toStdString();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 6), "123.60");
}

TEST_F(OwnerBillingWindow, AFixedStandardsAmountShowsAsTheStandardHasItBesideTheArea) {
  // Two fixed standards on the air-conditioning item: 1500.5 and 1500 a month.
  t.db().exec(
      "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 精度, 取舍, 收费部门) VALUES "
      "(?, '2020-01-01 00:00:00', '03', 1500.5, '角', '余数进位', 'D01')",
      {zh});
  t.db().exec("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 收费部门) VALUES (?, '2020-01-01 00:00:00', '03', 1500, 'D01')",
              {zh});
  open();
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->List1->item(1)->setCheckState(Qt::Checked);
  w->Text1[0]->setText("202405");
  w->Text1[1]->setText("202405");
  w->Command1_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  QStringList amounts;
  for (int r = 1; r <= 2; ++r) {
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(r, 5), "30.5");
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(r, 7), "");
    amounts << w->MSFlexGrid1->TextMatrix(r, 6);
  }
  amounts.sort();
  EXPECT_EQ(amounts, QStringList({"1500", "1500.5"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '03' AND ZJ_CNY = '202405' AND ZJ_JE IN (1500, 1500.5)"), 2);
}

TEST_F(OwnerBillingWindow, TheListWithOnlyAHoldingTickedAsksNothingAndListsNothing) {
  t.db().exec("INSERT INTO WYZJ (业主编号, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('Y1', ?, '02', '202405', 80)", {zh});
  open();
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Text1[0]->setText("202405");
  w->Text1[1]->setText("202405");
  MsgBoxScript boxes;
  boxes.expect("请选择业主");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  QTreeWidgetItem* y1 = w->TreeView1->topLevelItem(0);
  y1->setCheckState(0, Qt::Checked);
  w->Command2_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 6), "80");
  // The owner unticked, one of its holdings ticked: no message, no row.
  y1->setCheckState(0, Qt::Unchecked);
  y1->child(0)->setCheckState(0, Qt::Checked);
  w->Command2_Click();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().size(), 1u);
}

// The search shows a notice as stored: a notice without an amount lists an
// empty 合计金额 cell (not 0), one with an amount its plain text.
TEST_F(OwnerBillingWindow, TheSearchListsANoticeWithoutAnAmountAsEmpty) {
  for (const QVariant& amount : {QVariant(), QVariant("88.5")})
    t.db().exec(
        "INSERT INTO 收费通知单信息 (业主编号, 本月应收, 格式, 单据年月) VALUES ('Y1', ?, '业主通知', '202403')",
        {amount});
  open();
  w->Text2->setText("202403");
  w->TreeView2->topLevelItem(0)->setCheckState(0, Qt::Checked);
  MsgBoxScript boxes;
  w->Command3_Click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  QStringList amounts{w->MSFlexGrid2->TextMatrix(1, 2), w->MSFlexGrid2->TextMatrix(2, 2)};
  amounts.sort();
  EXPECT_EQ(amounts, QStringList({"", "88.5"}));
  EXPECT_TRUE(w->打印按钮->isEnabled());
}

TEST_F(OwnerBillingWindow, ANoticeGathersEveryItemOfItsFormat) {
  for (auto [item, amount] : {std::pair{"02", "100"}, std::pair{"03", "50"}})
    t.db().exec("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费部门) VALUES ('Y1', ?, '202403', ?, 'D01')",
                {QString(item), QString(amount)});
  open();
  ASSERT_EQ(w->List2->count(), 2);
  EXPECT_FALSE(w->List2->item(0)->data(Qt::CheckStateRole).isValid());
  w->Text2->setText("202403");
  for (int i = 0; i < 2; ++i) w->TreeView2->topLevelItem(i)->setCheckState(0, Qt::Checked);
  MsgBoxScript boxes;
  w->业主通知单生成();
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
  // One notice, for the owner with rows, over both items.
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "Y1 甲");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 2), "150");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  // The lines cannot be read: the failure is shown with its number (where
  // the engine gives one) before "|", and the page is still drawn from what
  // was gathered before.
  {
    Transaction tx(t.db());
    t.db().exec("ALTER TABLE 车位申请登记表 RENAME TO 车位申请登记表_暂无");
    boxes.allowUnexpected();
    w->MSFlexGrid2_Click();
  }
  ASSERT_EQ(boxes.calls().size(), 1u);
  const QString text = boxes.calls()[0].text;
  EXPECT_TRUE(text.contains("车位申请登记表")) << text.toStdString();
  if (!TestDatabase::postgres()) {
    EXPECT_TRUE(text.contains(QRegularExpression("^\\d+\\|"))) << text.toStdString();
  }
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
  bool drawn = false;
  for (const CanvasItem& i : w->picPrint->画布().items()) drawn = drawn || i.kind == ItemKind::Text;
  EXPECT_TRUE(drawn);
}

TEST_F(OwnerBillingWindow, TheStatusBarNamesTheUserAndTheDefaultPrinterOnActivation) {
  当前岗位名称 = "收费员";
  open();
  EXPECT_EQ(w->panelText(0), "操作员");
  EXPECT_EQ(w->panelText(2), "部门");
  EXPECT_EQ(w->panelText(4), "岗位");
  EXPECT_EQ(w->panelText(5), "收费员");
  EXPECT_EQ(w->panelText(7), "");
  w->Form_Activate();
  EXPECT_TRUE(w->panelText(6).startsWith("默认打印机：")) << w->panelText(6).toStdString();
}

// Opened in the work area, the window has no control box: 退出 closes it.
TEST_F(OwnerBillingWindow, OpensInTheWorkAreaWithoutAControlBox) {
  QMdiArea area;
  area.resize(1280, 800);
  w = dynamic_cast<frm业主应收管理*>(registry.get("frm业主应收管理"));
  ASSERT_NE(w, nullptr);
  QMdiSubWindow* sub = area.addSubWindow(w);
  w->Form_Load();
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinMaxButtonsHint);
  delete sub;  // the window goes with its frame
  w = nullptr;
}

TEST_F(OwnerBillingWindow, ChoosingTheOfficeAgainByHandOrByTheLocatorRebuildsBothTrees) {
  open();
  auto ticked = [this] {
    QTreeWidgetItem* y1 = w->TreeView1->topLevelItem(0);
    user::tickNode(w->TreeView1, y1);
    ASSERT_EQ(y1->childCount(), 2);
    w->TreeView2->topLevelItem(0)->setCheckState(0, Qt::Checked);
  };
  auto rebuilt = [this] {
    ASSERT_EQ(w->TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(w->TreeView1->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(w->TreeView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(w->TreeView2->topLevelItem(0)->checkState(0), Qt::Unchecked);
  };
  ticked();
  user::choose(w->Combo1, "01 ");
  rebuilt();
  ticked();
  user::type(w->Text13, "中心");
  user::click(w->Command27);
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->Command27->text(), "下一个");
  rebuilt();
}

TEST_F(OwnerBillingWindow, ANoticeListedWithNoFormatChosenSaysItsLinesCannotBeRead) {
  t.db().exec(
      "INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
      "VALUES (6, '业主通知乙', 'D01 商管一部', 'frm业主应收管理', 140, 210, 1, 1, 1)");
  t.db().exec(
      "INSERT INTO 收费通知单信息 (业主编号, 单据年月, 本月应收, 合计金额, 格式, 生成日期) "
      "VALUES ('Y1', '202403', 80, 80, '', '2024-03-05 00:00:00')");
  open();
  ASSERT_EQ(w->Combo2->count(), 2);
  ASSERT_EQ(w->Combo2->currentIndex(), -1);
  user::clickTab(w->TabStrip1, 1);
  user::type(w->Text2, "202403");
  user::tickNode(w->TreeView2, w->TreeView2->topLevelItem(0));
  MsgBoxScript boxes;
  boxes.expect("381|无效的属性数组索引");
  user::click(w->Command3);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
}

TEST_F(OwnerBillingWindow, AClosedMonthIsBilledAndNoticedWithoutAMessage) {
  t.db().exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D01', '2024-03-31 00:00:00')");
  open();
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Text1[0]->setText("202403");
  w->Text1[1]->setText("202404");
  MsgBoxScript boxes;
  user::click(w->Command1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 2);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 3);
  w->Text2->setText("202403");
  w->TreeView2->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->业主通知单生成();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

}  // namespace

TEST_F(OwnerBillingWindow, AMonthTypedLongerThanSixCharactersIsKeptAndComparedAsText) {
  for (const char* month : {"202403", "202404", "202405"})
    t.db().exec("INSERT INTO WYZJ (业主编号, ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('Y1', ?, '02', ?, 80)",
                {zh, QString(month)});
  open();
  w->TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  w->List1->item(0)->setCheckState(Qt::Checked);
  user::type(w->Text1[0], "2024031");
  EXPECT_EQ(w->Text1[0]->text(), "2024031");
  user::type(w->Text1[1], "202405");
  MsgBoxScript boxes;
  boxes.expect("起止年月非法");
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done());
  // The list takes the texts as typed: "202403" sorts before "2024031".
  user::click(w->Command2);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "202404");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 3), "202405");
  w->TabStrip1->setCurrentIndex(1);
  user::type(w->Text2, "2024-03");
  EXPECT_EQ(w->Text2->text(), "2024-03");
}

// Without the special-audit right the offices granted to the user follow the
// department's, each with its own record, even one the department holds
// already; with the right every commercial office is listed once.
TEST_F(OwnerBillingWindow, GrantedOfficesFollowTheDepartmentsWithTheirOwnRecords) {
  Database& db = t.db();
  db.exec(
      "INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, GYD_DZ, GYD_TEL) "
      "VALUES ('03', '晴廊东区', 1, 'D07', '东区路1号', '6601')");
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '晴廊仓库', 0, 'D08')");
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D09' WHERE GYD_DH = '01'");
  for (const char* d : {"D07", "D08", "D09"})
    db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', ?, '部', 'dede')", {QString(d)});
  for (const bool audit : {false, true}) {
    SCOPED_TRACE(audit);
    专项审核权限 = audit;
    delete w;
    w = dynamic_cast<frm业主应收管理*>(registry.get("frm业主应收管理"));
    ASSERT_NE(w, nullptr);
    w->Form_Load();
    专项审核权限 = false;
    QStringList items;
    for (int k = 0; k < w->Combo1->count(); ++k) items << w->Combo1->itemText(k);
    ASSERT_EQ(int(w->管理处资料表.size()), w->Combo1->count());
    if (audit) {
      EXPECT_EQ(items, QStringList({"01 晴廊中心", "02 晴廊广场", "03 晴廊东区"}));
      continue;
    }
    ASSERT_EQ(items.size(), 4) << items.join("|").toStdString();
    EXPECT_EQ(items.mid(0, 2), QStringList({"01 晴廊中心", "02 晴廊广场"}));
    EXPECT_EQ(QSet<QString>(items.begin() + 2, items.end()), QSet<QString>({"01 晴廊中心", "03 晴廊东区"}));
    const auto k = size_t(items.lastIndexOf("03 晴廊东区"));
    EXPECT_EQ(w->管理处资料表[k].GYD_DZ, "东区路1号");
    EXPECT_EQ(w->管理处资料表[k].GYD_TEL, "6601");
  }
}

// The formats of the department and window: the items of the one picked, read
// again when the same entry is picked again; its ID is taken rounded. With
// no format the list is empty and the format table keeps one empty element.
TEST_F(OwnerBillingWindow, PickingAFormatLoadsItsItemsEachTime) {
  Database& db = t.db();
  db.exec(
      "INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
      "VALUES (6, '业主通知乙', 'D01 商管一部', 'frm业主应收管理', 140, 210, 1, 1, 1)");
  db.exec(
      "INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
      "VALUES (7, '业主通知丙', 'D01', 'frm业主应收管理', 140, 210, 1, 1, 1)");
  auto item = [&](int id, int format, const QString& name) {
    db.exec(
        "INSERT INTO 自定义打印格式详细 (ID, 格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, "
        "换行, 行间距, 对齐) VALUES (?, ?, '文本', ?, 1, 1, 10, 5, '黑体', '10', 0, 0, 0, 0, 0, 1, 0)",
        {id, format, name});
  };
  item(51, 5, "甲项");
  item(61, 6, "乙项");
  open();
  auto names = [this] {
    QStringList out;
    for (const 打印项信息& i : w->格式项目表) out << i.名称;
    return out;
  };
  // The format of the department code alone is not offered.
  ASSERT_EQ(w->Combo2->count(), 2);
  EXPECT_EQ(w->Combo2->currentIndex(), -1);
  user::clickTab(w->TabStrip1, 1);
  user::choose(w->Combo2, "业主通知乙");
  EXPECT_EQ(names(), QStringList({"", "乙项"}));
  item(62, 6, "乙项二");
  user::choose(w->Combo2, "业主通知乙");
  EXPECT_EQ(names(), QStringList({"", "乙项", "乙项二"}));
  // An ID of 5.6 names format 6, not 5.
  w->打印格式表[size_t(w->Combo2->findText("业主通知"))].ID = "5.6";
  user::choose(w->Combo2, "业主通知", Qt::MatchExactly);
  EXPECT_EQ(names(), QStringList({"", "乙项", "乙项二"}));

  db.exec("DELETE FROM 自定义打印格式");
  delete w;
  w = dynamic_cast<frm业主应收管理*>(registry.get("frm业主应收管理"));
  w->Form_Load();
  EXPECT_EQ(w->Combo2->count(), 0);
  EXPECT_EQ(w->打印格式表.size(), 1u);
  EXPECT_TRUE(w->格式项目表.empty());
}

// The format list carries no display-name flag: a notice type set to work
// by display names is still gathered and listed by its charge items here.
TEST_F(OwnerBillingWindow, TheFormatListWorksByChargeItemsWhateverTheNoticeType) {
  t.db().exec("UPDATE 通知单类型 SET 按显示名 = 1 WHERE 类型名称 = '业主通知'");
  open();
  ASSERT_EQ(w->Combo2->currentText(), "业主通知");
  QStringList entries;
  for (int i = 0; i < w->List2->count(); ++i) entries << w->List2->item(i)->text();
  EXPECT_EQ(entries, QStringList({"02 物业管理费", "03 空调费"}));
}
