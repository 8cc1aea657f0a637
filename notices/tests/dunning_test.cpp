// Dunning: the contracts in arrears, the bound conditions handed to the
// print formats, and the bilingual owner sheet (work table, item lines,
// drawing, page ranges, the month box's smallest font).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "common/session.h"
#include "notices/dunning.h"
#include "notices/dunning_window.h"
#include "notices/notices.h"
#include "notices/tests/payment_notice_fixture.h"
#include "output/output.h"
#include "output/print_control_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace notices;
using payment_notice_fixture::NoticeFixture;

namespace {

// What a dunning list's stored query joins before its condition.
const QString kListFrom =
    " FROM WYZJ INNER JOIN SETUPSFXM ON SETUPSFXM.DH = WYZJ.ZJ_LX INNER JOIN 合同信息 ON 合同信息.合同编号 = "
    "WYZJ.合同编号 "
    "WHERE ";

class Dunning : public NoticeFixture {
 protected:
  void SetUp() override {
    NoticeFixture::SetUp();
    t.db().exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
  }
};

TEST_F(Dunning, ContractsInArrearsWithTheirMarks) {
  const QDate today = Clock::today();
  contract("C1", "甲", {室A1}, today.toString("yyyy-MM-dd"));
  contract("C2", "乙", {室A2}, today.addDays(1).toString("yyyy-MM-dd"));
  contract("C3", "丙", {室A2}, "2001-01-01", "2005-06-01");
  contract("C4", "丁", {室A2});
  contract("C5", "戊", {室A2});
  t.db().exec("UPDATE 合同信息 SET 合同类型 = '99' WHERE 合同编号 = 'C5'");  // not a known type
  row("C1", "01", "200511", "10");
  row("C2", "01", "200512", "10");
  row("C3", "02", "200501", "10");
  const qint64 paid = row("C4", "01", "200511", "10");
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2005-11-20 00:00:00' WHERE ZJ_ID = ?", {paid});
  row("C5", "01", "200511", "10");
  const auto a = 读取催缴合同(t.db(), 楼A, {"01", "02"}, "200512");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].合同编号, "C1");
  EXPECT_EQ(a[0].状态标记(), "   [已超期]");
  EXPECT_EQ(a[1].状态标记(), "");
  EXPECT_EQ(a[2].状态标记(), "   [已中止]");
  EXPECT_EQ(读取催缴合同(t.db(), 楼A, {"01"}, "200511").size(), 1u);  // C2's row is of December
}

// A contract is offered while one of its rows has no paid date, whatever its
// other dates: a row on a receipt issued ahead of payment, a settled and an
// adjusted row all offer it. The printed list owes only what is still
// unpaid: the receipt issued ahead, not the settled or adjusted rows.
TEST_F(Dunning, ARowOnAReceiptIssuedAheadIsStillInArrears) {
  contract("C1", "甲", {室A1});
  contract("C2", "乙", {室A2});
  contract("C3", "丙", {室A2});
  const qint64 ahead = row("C1", "01", "200511", "40");
  t.db().exec("UPDATE WYZJ SET 发票号码 = '0009', 票据入库单编号 = 'SJ1' WHERE ZJ_ID = ?", {ahead});
  const qint64 settled = row("C2", "01", "200511", "10");
  t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = '2005-11-30 00:00:00' WHERE ZJ_ID = ?", {settled});
  const qint64 adjusted = row("C3", "01", "200511", "10");
  t.db().exec("UPDATE WYZJ SET ZJ_TZRQ = '2005-11-30 00:00:00' WHERE ZJ_ID = ?", {adjusted});
  const qint64 paid = row("C3", "02", "200511", "10");
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = '2005-11-30 00:00:00' WHERE ZJ_ID = ?", {paid});
  const auto a = 读取催缴合同(t.db(), 楼A, {"01"}, "200511");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].合同编号, "C1");
  EXPECT_EQ(a[1].合同编号, "C2");
  EXPECT_EQ(a[2].合同编号, "C3");
  EXPECT_TRUE(读取催缴合同(t.db(), 楼A, {"02"}, "200511").empty());  // C3's 02 row is paid
  for (const char* c : {"C1", "C2", "C3"}) {
    const auto [main, list] = 催缴打印条件(c, {"01"}, "200511", false);
    const QVariant sum = t.db().scalar("SELECT SUM(WYZJ.ZJ_JE)" + kListFrom + list.条件, list.参数);
    if (QString(c) == "C1") EXPECT_EQ(Money::fromVariant(sum), Money::fromInt(40));
    else EXPECT_TRUE(sum.isNull()) << c;
  }
}

TEST_F(Dunning, OfficesAreThoseOfTheUsersOwnDepartment) {
  // 03 is the department's by assignment alone, 04 belongs to another
  // department, 05 is not a commercial property.
  t.db().exec(
      "INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '晴廊东区', 1, 'D02'), "
      "('04', '晴廊西区', 1, 'D02'), ('05', '晴廊住宅', 0, 'D01')");
  t.db().exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '03')");
  const auto offered = [&] {
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k催缴通知单打印窗口)) register_windows(reg);
    auto* w = dynamic_cast<frm催缴通知单打印*>(reg.open(k催缴通知单打印窗口));
    EXPECT_NE(w, nullptr);
    QStringList out;
    for (int i = 0; w && i < w->Combo1->count(); ++i) out << w->Combo1->itemText(i);
    windowRegistry().closeAll();
    return out.join(",");
  };
  EXPECT_EQ(offered(), "01 晴廊中心,02 晴廊广场");
  专项审核权限 = true;
  EXPECT_EQ(offered(), "01 晴廊中心,02 晴廊广场,03 晴廊东区,04 晴廊西区");
  专项审核权限 = false;
}

// In the work area the window has a fixed border and neither a minimise nor
// a maximise button; it keeps its close button.
TEST_F(Dunning, OpensWithoutMinimiseOrMaximiseButton) {
  QMdiArea area;
  area.resize(1200, 800);
  auto* own = new frm催缴通知单打印;
  QMdiSubWindow* sub = area.addSubWindow(own);
  // What the work area gives a window of fixed size.
  sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  own->Form_Load();
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(own->minimumSize(), own->maximumSize());
}

TEST_F(Dunning, ConditionsAreBoundAlsoWithAQuote) {
  contract("C'1", "甲", {室A1});
  row("C'1", "01", "200511", "100");
  row("C'1", "02", "200511", "30");
  row("C'1", "02", "200510", "20");
  row("C'1", "01", "200512", "999");  // after the month
  const auto [main, list] = 催缴打印条件("C'1", {"01", "02"}, "200511", false);
  EXPECT_FALSE(main.条件.contains("C'1"));
  EXPECT_FALSE(list.条件.contains("'01'"));
  EXPECT_EQ(main.参数, QVariantList{"C'1"});
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 合同信息 WHERE " + main.条件, main.参数)), 1);
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT SUM(WYZJ.ZJ_JE)" + kListFrom + list.条件, list.参数)),
            Money::fromInt(150));
  const auto [m2, grouped] = 催缴打印条件("C'1", {"01", "02"}, "200511", true);
  Query q = t.db().query("SELECT SETUPSFXM.XM, SUM(WYZJ.ZJ_JE) AS 金额" + kListFrom + grouped.条件 + " ORDER BY 1",
                         grouped.参数);
  QStringList got;
  while (q.next()) got << q.text(0) + "=" + q.money("金额").toString2();
  EXPECT_EQ(got, (QStringList{"租金=100.00", "管理费=50.00"}));
}

// Without an item the list holds no row, on either engine (an empty IN list
// is no statement on PostgreSQL).
TEST_F(Dunning, AListWithoutItemsHoldsNoRow) {
  contract("C1", "甲", {室A1});
  row("C1", "01", "200511", "100");
  const auto [main, list] = 催缴打印条件("C1", {}, "200511", false);
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*)" + kListFrom + list.条件, list.参数)), 0);
}

// The contracts a dunning list window shows, building by building.
QStringList shownContracts(QTreeWidget* tree) {
  QStringList out;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* b = tree->topLevelItem(i);
    for (int c = 0; c < b->childCount(); ++c) out << b->text(0) + ":" + b->child(c)->text(0);
  }
  return out;
}

// 刷新 empties the contract tree once the buildings are read: a read that
// fails leaves the tree as it was shown.
TEST_F(Dunning, AFailedBuildingReadKeepsTheContractTree) {
  contract("C1", "甲", {室A1});
  row("C1", "01", "200511", "10");
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k催缴通知单打印窗口)) register_windows(reg);
  auto* w = dynamic_cast<frm催缴通知单打印*>(reg.open(k催缴通知单打印窗口));
  ASSERT_NE(w, nullptr);
  user::choose(w->Combo1, "01 ");
  const auto items = w->TreeView3->findItems("租金", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(items.size(), 1);
  user::tickNode(w->TreeView3, items[0]);
  user::click(w->Command2);
  const QStringList before = shownContracts(w->TreeView1);
  ASSERT_EQ(before.size(), 1);
  EXPECT_TRUE(before[0].endsWith(":C1 甲")) << before[0].toStdString();
  // Buildings, contracts, categories and items carry their pictures.
  EXPECT_FALSE(w->TreeView1->topLevelItem(0)->icon(0).isNull());
  EXPECT_FALSE(w->TreeView1->topLevelItem(0)->child(0)->icon(0).isNull());
  EXPECT_FALSE(items[0]->icon(0).isNull());
  EXPECT_FALSE(items[0]->parent()->icon(0).isNull());
  t.db().exec("ALTER TABLE 楼表 RENAME TO 楼表_暂存");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    user::click(w->Command2);
    EXPECT_EQ(boxes.calls().size(), 1u);  // the failure is shown
  }
  t.db().exec("ALTER TABLE 楼表_暂存 RENAME TO 楼表");
  EXPECT_EQ(shownContracts(w->TreeView1), before);
  windowRegistry().closeAll();
}

// 打印 hands the print dialog one document for each ticked contract, with
// the items ticked at the last 刷新; without a ticked contract the dialog
// opens with both lists empty.
TEST_F(Dunning, PrintTakesTheTickedContractsWithTheItemsOfTheLastRefresh) {
  contract("C1", "甲", {室A1});
  contract("C2", "乙", {室A2});
  row("C1", "01", "200511", "10");
  row("C2", "01", "200511", "20");
  t.db().exec("INSERT INTO 自定义打印格式 (ID, 格式名称, 使用部门, 窗体名称, PaperHeight, PaperWidth, 头部, 列表, 底部) "
              "VALUES (9, '催缴单', ?, 'frm催缴通知单打印', 297, 210, 10, 5, 10)",
              {当前部门编号 + " " + 当前部门名称});
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k催缴通知单打印窗口)) register_windows(reg);
  if (!reg.has("frm打印控制")) output::register_windows(reg);
  auto* w = dynamic_cast<frm催缴通知单打印*>(reg.open(k催缴通知单打印窗口));
  ASSERT_NE(w, nullptr);
  user::choose(w->Combo1, "01 ");
  user::type(w->Text1, "200511");
  {
    MsgBoxScript boxes;
    boxes.expect("尚未选择收费项目！");
    user::click(w->Command2);
    ASSERT_TRUE(boxes.done());
  }
  const auto rent = w->TreeView3->findItems("租金", Qt::MatchExactly | Qt::MatchRecursive);
  const auto fee = w->TreeView3->findItems("管理费", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(rent.size(), 1);
  ASSERT_EQ(fee.size(), 1);
  user::tickNode(w->TreeView3, rent[0]);
  user::click(w->Command2);
  ASSERT_EQ(shownContracts(w->TreeView1).size(), 2);
  // Ticked after 刷新: not among the items printed.
  user::tickNode(w->TreeView3, fee[0]);

  struct Seen {
    bool shown = false;
    bool modal = false;
    QStringList main, list;
  };
  const auto print = [&] {
    Seen seen;
    QTimer::singleShot(0, [&] {
      auto* d = dynamic_cast<frm打印控制*>(windowRegistry().instance("frm打印控制"));
      if (!d) return;
      seen.shown = true;
      seen.modal = d->isModal();
      for (int i = 0; i < d->List1->count(); ++i) seen.main << d->List1->item(i)->text();
      for (int i = 0; i < d->List2->count(); ++i) seen.list << d->List2->item(i)->text();
      d->close();
    });
    user::click(w->Command3);
    return seen;
  };
  const Seen none = print();
  EXPECT_TRUE(none.shown);
  EXPECT_TRUE(none.modal);
  EXPECT_TRUE(none.main.isEmpty());
  EXPECT_TRUE(none.list.isEmpty());

  QTreeWidgetItem* c2 = nullptr;
  for (QTreeWidgetItem* n : w->TreeView1->findItems("C2", Qt::MatchStartsWith | Qt::MatchRecursive)) c2 = n;
  ASSERT_NE(c2, nullptr);
  // Back to the window once the dialog has closed.
  w->window()->activateWindow();
  QApplication::processEvents();
  user::tickNode(w->TreeView1, c2);
  const Seen one = print();
  ASSERT_TRUE(one.shown);
  ASSERT_EQ(one.main.size(), 1);
  ASSERT_EQ(one.list.size(), 1);
  // One item, 租金: one mark in the item list.
  EXPECT_TRUE(one.list[0].contains("WYZJ.ZJ_LX IN (?)")) << one.list[0].toStdString();
  windowRegistry().closeAll();
}

class OwnerSheet : public Dunning {
 protected:
  void SetUp() override {
    Dunning::SetUp();
    t.db().exec("UPDATE 楼表 SET 地址1_ENG = 'Qinglang Rd', 字1_ENG = ' A' WHERE L_ID = ?", {楼A});
    t.db().exec("UPDATE 室表 SET 字 = '室', 室_ENG = '1201', 字_ENG = 'Room ' WHERE S_ID = ?", {室A1});
    t.db().exec("INSERT INTO SetupSFXM (DH, XM, XM_ENG) VALUES ('07', '水费', 'Water'), ('08', '水费', 'Water'), "
                "('09', '电费', 'Power')");
    owner1 = t.db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '王业主')", {室A1}, "ZH_ID");
    owner2 = t.db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '李业主')", {室A2}, "ZH_ID");
    const auto orow = [&](qint64 o, const QString& item, const QString& month, const QString& amount) {
      t.db().exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, ?, ?)", {o, item, month, amount});
    };
    // Owner 1: four item lines (07 and 08 share a name), 01 with fourteen months.
    for (int m = 1; m <= 14; ++m)
      orow(owner1, "01", QString("%1%2").arg(2005 + (m - 1) / 12).arg((m - 1) % 12 + 1, 2, 10, QChar('0')), "1000.5");
    orow(owner1, "02", "200511", "200");
    orow(owner1, "07", "200511", "30");
    orow(owner1, "08", "200512", "40");
    orow(owner1, "09", "200511", "-10");  // the fourth line: counted, not shown
    orow(owner2, "02", "200511", "88");
    table = 创建业主催缴工作表(t.db(), "01", {"01", "02", "07", "08", "09"}, "200612");
  }
  void TearDown() override {
    删除业主催缴工作表(t.db(), table);
    Dunning::TearDown();
  }
  qint64 owner1 = 0, owner2 = 0;
  QString table;
};

TEST_F(OwnerSheet, ItemLinesAndTotals) {
  const auto owners = 读取催缴业主(t.db(), table);
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[0].姓名, "王业主");
  EXPECT_EQ(owners[0].DZ, "晴廊路88号A座1201室");
  EXPECT_EQ(owners[0].DZ_ENG, "Qinglang Rd ARoom 1201");
  const auto s = 读取业主催缴单(t.db(), table, owners[0]);
  ASSERT_EQ(s.项目.size(), 4u);
  EXPECT_EQ(s.项目[0].XM, "租金");
  EXPECT_TRUE(s.项目[0].月份金额.startsWith("200501[1000.50] 200502[1000.50]"));
  EXPECT_EQ(s.项目[2].XM, "水费");
  EXPECT_EQ(s.项目[2].月份金额, "200511[30.00] 200512[40.00]");
  EXPECT_EQ(s.项目[2].合计, Money::fromInt(70));
  EXPECT_EQ(s.合计, Money::parseOrZero("14007") + Money::fromInt(200 + 70 - 10));

  RecordingCanvas c;
  画业主催缴单(c, s, 读取催缴单抬头(t.db(), "01"));
  const QStringList texts = c.texts();
  EXPECT_TRUE(texts.contains("租金"));
  EXPECT_TRUE(texts.contains("水费"));
  EXPECT_FALSE(texts.contains("电费"));  // the fourth line
  EXPECT_TRUE(texts.contains(s.合计.toString2()));
  EXPECT_TRUE(texts.contains(s.大写));
  EXPECT_TRUE(texts.contains("6222"));  // the office's account
  EXPECT_EQ(c.itemsOfKind(ItemKind::Line).size(), 13u);
  // The fourteen months of rent wrap inside their box in a smaller font,
  // never below the floor.
  double smallest = 99;
  int rentLines = 0;
  for (const CanvasItem& i : c.items())
    if (i.kind == ItemKind::Text && i.text.startsWith("20") && i.text.contains("[1000.50]")) {
      ++rentLines;
      smallest = std::min(smallest, i.font.size);
      EXPECT_LE(i.width, 107.7 + 0.01) << i.text.toStdString();
      EXPECT_GE(i.y, 71.4);
    }
  EXPECT_GT(rentLines, 1);
  EXPECT_LT(smallest, 9);
  EXPECT_GE(smallest, k最小字号);
}

// A credit total is written in capitals as the total's figure text reads,
// without a sign of its own.
TEST_F(OwnerSheet, ACreditTotalInCapitalsAsItsFigure) {
  t.db().exec("INSERT INTO \"" + table + "\" (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '02', '200512', -100)", {owner2});
  const auto owners = 读取催缴业主(t.db(), table);
  ASSERT_EQ(owners.size(), 2u);
  const auto s = 读取业主催缴单(t.db(), table, owners[1]);
  EXPECT_EQ(s.合计.toString2(), "-12.00");
  EXPECT_EQ(s.大写, "壹拾贰圆整");
}

// A work table whose name holds a blank and a quote is read as that table.
TEST_F(OwnerSheet, AWorkTableNameIsReadAsOneName) {
  const Dialect& d = t.db().dialect();
  const QString quoted = "\"催缴 \"\"表\"\"\"";
  t.db().exec("CREATE TABLE " + quoted + " (ZH_ID " + d.typeName(ColumnType::BigInt) + ", ZJ_LX " +
              d.typeName(ColumnType::Text, 10) + ", ZJ_CNY " + d.typeName(ColumnType::Text, 6) + ", ZJ_JE " +
              d.typeName(ColumnType::Money) + ")");
  t.db().exec("INSERT INTO " + quoted + " (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '02', '200511', 12.5)", {owner2});
  const QString name = "催缴 \"表\"";
  const auto owners = 读取催缴业主(t.db(), name);
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0].姓名, "李业主");
  EXPECT_EQ(读取业主催缴单(t.db(), name, owners[0]).合计.toString2(), "12.50");
  t.db().exec("DROP TABLE " + quoted);
}

TEST_F(OwnerSheet, FontFloorEndsTheShrinking) {
  催缴业主 o{1, "甲", "", ""};
  业主催缴单 s;
  s.业主 = o;
  QStringList entries;
  for (int i = 0; i < 200; ++i) entries << QString("2005%1[1000000.00]").arg(i % 12 + 1, 2, 10, QChar('0'));
  s.项目.push_back({"租金", "Rent", entries.join(" "), Money::fromInt(1)});
  RecordingCanvas c;
  画业主催缴单(c, s, {});
  int lines = 0;
  for (const CanvasItem& i : c.items()) {
    if (!i.text.contains("[1000000.00]")) continue;
    ++lines;
    EXPECT_EQ(i.font.size, k最小字号);
  }
  EXPECT_GT(lines, 1);
}

// The screen leaves out the month column's English heading and keeps the
// month box's font, showing only the lines that fit; the print has both.
TEST_F(OwnerSheet, TheScreenKeepsTheMonthBoxFontAndHidesTheEnglishHeading) {
  业主催缴单 s;
  s.业主 = {1, "甲", "", ""};
  QStringList entries;
  for (int i = 0; i < 60; ++i) entries << QString("2005%1[1000.00]").arg(i % 12 + 1, 2, 10, QChar('0'));
  s.项目.push_back({"租金", "Rent", entries.join(" "), Money::fromInt(1)});
  s.项目.push_back({"管理费", "Fee", "200511[5.00]", Money::fromInt(5)});
  const auto draw = [&](bool screen) {
    RecordingCanvas c;
    画业主催缴单(c, s, {}, Qt::black, screen);
    return c.items();
  };
  const auto heading = [](const std::vector<CanvasItem>& items) {
    return std::count_if(items.begin(), items.end(),
                         [](const CanvasItem& i) { return i.text == "Not yet pays for month & amount"; });
  };
  const auto printed = draw(false), shown = draw(true);
  EXPECT_EQ(heading(printed), 1);
  EXPECT_EQ(heading(shown), 0);
  double printedSize = 0;
  for (const CanvasItem& i : printed)
    if (i.text.contains("[1000.00]")) printedSize = i.font.size;
  EXPECT_LT(printedSize, 9);
  int shownLines = 0;
  for (const CanvasItem& i : shown) {
    if (!i.text.contains("[1000.00]")) continue;
    ++shownLines;
    EXPECT_EQ(i.font.size, 9);
    EXPECT_LE(i.y2, 71.4 + 11.4 + 1e-9) << i.text.toStdString();  // inside the first box
  }
  EXPECT_GE(shownLines, 1);
  // The second line's English name and total stand where the sheet puts them.
  int placed = 0;
  for (const CanvasItem& i : printed) {
    if (i.text == "Fee") {
      EXPECT_DOUBLE_EQ(i.y, 90.0);
      ++placed;
    }
    if (i.text == "5.00") {
      EXPECT_DOUBLE_EQ(i.y, 87.3);
      ++placed;
    }
  }
  EXPECT_EQ(placed, 2);
}

TEST(OwnerSheetPages, RangesAreCutAndOrdered) {
  EXPECT_EQ(催缴打印范围(5, 3, 9), std::make_pair(3, 5));
  EXPECT_EQ(催缴打印范围(2, 40, 9), std::make_pair(2, 9));
  EXPECT_EQ(催缴打印范围(12, 20, 9), std::make_pair(9, 9));
  EXPECT_EQ(催缴打印范围(0, 1, 9), std::make_pair(1, 1));
}

TEST_F(OwnerSheet, WindowStepsAndPrintsOnePagePerOwner) {
  登录测试用户();
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k催缴通知单窗口)) register_windows(reg);
  auto* selection = reg.open(k催缴通知单打印窗口);
  ASSERT_NE(selection, nullptr);
  auto* sel = dynamic_cast<frm催缴通知单打印*>(selection);
  sel->Combo1->setCurrentIndex(sel->Combo1->findText("01 晴廊中心"));
  frm催缴通知单* w = 打开业主催缴单({"01", "02"}, "200612");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->业主数, 2);
  EXPECT_EQ(w->位置, 1);
  EXPECT_EQ(w->当前单.业主.姓名, "王业主");
  w->Toolbar1_ButtonClick("R");
  EXPECT_EQ(w->位置, 1);
  w->Toolbar1_ButtonClick("N");
  w->Toolbar1_ButtonClick("N");
  EXPECT_EQ(w->位置, 2);
  EXPECT_EQ(w->当前单.业主.姓名, "李业主");
  std::vector<std::unique_ptr<RecordingCanvas>> jobs;
  w->选择页码 = [](int& from, int& to, int count) {
    EXPECT_EQ(count, 2);
    from = 5;  // past the end, and after `to`
    to = 1;
    return true;
  };
  w->打印作业 = [&](const std::function<void(Canvas&)>& draw) {
    jobs.push_back(std::make_unique<RecordingCanvas>());
    draw(*jobs.back());
  };
  w->Toolbar1_ButtonClick("P");
  // One print job per owner, each of one page, in owner order.
  ASSERT_EQ(jobs.size(), 2u);
  const QStringList owners = {"王业主", "李业主"};
  for (size_t j = 0; j < jobs.size(); ++j) {
    EXPECT_FALSE(jobs[j]->itemsOnPage(1).empty());
    EXPECT_TRUE(jobs[j]->itemsOnPage(2).empty());
    bool named = false;
    for (const CanvasItem& i : jobs[j]->items()) named = named || i.text == owners[int(j)];
    EXPECT_TRUE(named) << j;
  }
  EXPECT_EQ(w->位置, 2);  // the sheet shows the last owner printed
  // Coming back to the window from another one starts at the first owner.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QApplication::processEvents();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), w);
  EXPECT_EQ(w->位置, 1);
  EXPECT_EQ(w->当前单.业主.姓名, "王业主");
  const QString made = w->工作表;
  w->Toolbar1_ButtonClick("C");
  // The window dropped its own work table.
  EXPECT_THROW(t.db().scalar("SELECT COUNT(*) FROM " + made), DbError);
  reg.closeAll();
}

}  // namespace
