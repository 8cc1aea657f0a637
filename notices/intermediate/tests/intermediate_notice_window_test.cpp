// The window 付费通知单打印 on a small office: opened by its name only; the
// department's formats; lease notices over each due standard's window, a
// zero total written, refused by the list click and drawn by the page
// buttons; the due months of a cycle; detail rows at both scales; a row's
// unreadable period; the demo flow.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/print_output.h"
#include "common/session.h"
#include "demo/demo_data.h"
#include "notices/intermediate/intermediate_notice_window.h"
#include "notices/intermediate/intermediate_notices.h"
#include "notices/tests/payment_notice_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

using namespace notices;
using namespace payment_notice_fixture;

namespace {

const char* const kLayout =
    "客户名称,1,-1,20.0,20.0,0,0,宋体,10,T\r\n"
    "合计金额,7,-1,140.0,40.0,0,0,宋体,10,C\r\n"
    "条码,9,-1,20.0,80.0,0,0,宋体,9,T\r\n";

// While it lives, the database refuses to insert a notice (for the owner
// given, or any).
class 拒绝通知 {
 public:
  拒绝通知(Database& db, const QString& owner) : db_(db), sqlite_(db.engine() == Engine::SQLite) {
    if (sqlite_) {
      db.exec("CREATE TRIGGER 拒绝通知 BEFORE INSERT ON 收费通知单信息" +
              (owner.isEmpty() ? QString() : " WHEN NEW.车主 = '" + owner + "'") +
              " BEGIN SELECT RAISE(ABORT, '拒绝'); END");
    } else {
      const QString when = owner.isEmpty() ? QString("TRUE") : "NEW.车主 = '" + owner + "'";
      db.exec("CREATE FUNCTION 拒绝通知() RETURNS trigger AS $$ BEGIN IF " + when +
              " THEN RAISE EXCEPTION '拒绝'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
      db.exec("CREATE TRIGGER 拒绝通知 BEFORE INSERT ON 收费通知单信息 FOR EACH ROW EXECUTE FUNCTION 拒绝通知()");
    }
  }
  ~拒绝通知() {
    if (sqlite_) {
      db_.exec("DROP TRIGGER 拒绝通知");
    } else {
      db_.exec("DROP TRIGGER 拒绝通知 ON 收费通知单信息");
      db_.exec("DROP FUNCTION 拒绝通知()");
    }
  }

 private:
  Database& db_;
  bool sqlite_;
};

frmPrint收款通知打印* openWindow() {
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k付费通知单打印窗口)) intermediate::register_windows(reg);
  auto* w = dynamic_cast<frmPrint收款通知打印*>(reg.get(k付费通知单打印窗口));
  if (w) reg.show(w, OpenHow::Front);
  return w;
}

class IntermediateWindow : public NoticeFixture {
 protected:
  void SetUp() override {
    NoticeFixture::SetUp();
    for (const char* f : {"租赁通知单Print.INI", "租赁通知单.INI", "能耗费通知单Print.INI", "能耗费通知单.INI"})
      QFile::remove(settings::dataPath(f));
    textfile::writeText(settings::dataPath("租赁通知单Print.INI"), kLayout);
    textfile::writeText(settings::dataPath("租赁通知单.INI"), "150,100\r\n");
    // Only 租赁通知单 is the department's.
    t.db().exec("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号) "
                "SELECT ID, 'D01' FROM 通知单类型 WHERE 类型名称 = '租赁通知单'");
  }
  void TearDown() override {
    windowRegistry().closeAll();
    专项审核权限 = false;
    NoticeFixture::TearDown();
  }
  void open() {
    w = openWindow();
    ASSERT_NE(w, nullptr);
  }
  QStringList drawn() { return drawnTexts(w->picPrint); }
  // 合同筛选 for the month, every contract ticked, 通知单生成.
  void generate(const QString& month) {
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, "租赁通知单");
    w->Text5[0]->setText(month);
    choose(w->Combo3, "晴廊路88号A座");
    w->Command4_Click();
    w->Check3->setChecked(true);
    w->Check3_Click();
    w->Command2_Click();
  }
  // A notice of 能耗费通知单 (by display name) for C1 in March 2026 over two
  // rows of the given months and periods, its standard every `months` months.
  void displayNameNotice(int months, const QString& monthB, const QString& periodA, const QString& periodB) {
    textfile::writeText(settings::dataPath("能耗费通知单Print.INI"), kLayout);
    textfile::writeText(settings::dataPath("能耗费通知单.INI"), "150,100\r\n");
    专项审核权限 = true;
    contract("C1", "甲公司", {室A1});
    segment("C1", "03", "2026-01-01", "2026-12-31", "", months);
    const qint64 a = row("C1", "03", "202603", "60");
    const qint64 b = row("C1", "03", monthB, "40");
    t.db().exec("UPDATE WYZJ SET 日期范围 = ? WHERE ZJ_ID = ?", {periodA, a});
    t.db().exec("UPDATE WYZJ SET 日期范围 = ? WHERE ZJ_ID = ?", {periodB, b});
    open();
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, "能耗费通知单");
    w->Text5[0]->setText("202603");
    choose(w->Combo3, "晴廊路88号A座");
    w->Command4_Click();
    w->Check3->setChecked(true);
    w->Check3_Click();
    w->Command2_Click();
  }
  // C1's notice of March 2026, 100.00 of rent, generated in an open window.
  void oneNotice() {
    contract("C1", "甲公司", {室A1});
    segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
    row("C1", "01", "202603", "100");
    open();
    generate("202603");
  }
  // 车主筛选 in parking mode for garage P1 in March 2026, format by code (06
  // is matched by its code).
  void parkingFilter() {
    w->Option1[1]->setChecked(true);
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, "租赁通知单");
    w->Text5[0]->setText("202603");
    choose(w->Combo4, "P1 地下车库");
    w->Command4_Click();
  }
  QString total(const QString& contract) {
    return Money::fromVariant(t.db().scalar("SELECT 合计金额 FROM 收费通知单信息 WHERE 合同编号 = ?", {contract}))
        .toString2();
  }
  frmPrint收款通知打印* w = nullptr;
};

TEST_F(IntermediateWindow, OpensByNameWithTheDepartmentsFormats) {
  open();
  EXPECT_EQ(w->Caption(), "付费通知单打印");
  EXPECT_TRUE(w->Option1[1]->isEnabled());   // parking notices too
  EXPECT_FALSE(w->DTPicker1->isVisible());   // no payment date
  ASSERT_EQ(w->Combo1->count(), 1);
  EXPECT_EQ(w->Combo1->itemText(0), "租赁通知单");
  EXPECT_EQ(w->panelText(1), "共有 0 张单据,显示第 0 张");
  // Panels 3 and 4 show the seconds the loading took.
  bool number = false;
  w->panelText(2).toDouble(&number);
  EXPECT_TRUE(number) << w->panelText(2).toStdString();
  w->panelText(3).toDouble(&number);
  EXPECT_TRUE(number) << w->panelText(3).toStdString();
  {
    // Only the contracts due this month, and none is: a plain box.
    MsgBoxScript boxes;
    const QString loading = w->panelText(3);
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, "租赁通知单");
    EXPECT_EQ(w->panelText(3), loading);  // a format's choice leaves the loading time
    w->Text5[0]->setText("199001");
    w->Check2->setChecked(true);
    boxes.expect("199001没有要打印的客户", vbOK, msgbox::applicationTitle());
    w->Command4_Click();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.calls().back().icon(), 0);
  }
  windowRegistry().closeAll();
  // The special-audit right lists every format; 按显示名 gives item data 1.
  专项审核权限 = true;
  open();
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemData(w->Combo1->findText("能耗费通知单")).toInt(), 1);
}

TEST_F(IntermediateWindow, AFormatAssignedToTheDepartmentIsListedThoughItsAssignmentEnded) {
  t.db().exec(
      "INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 终止日期) "
      "SELECT ID, 'D01', '2023-12-31 00:00:00' FROM 通知单类型 WHERE 类型名称 = '能耗费通知单'");
  open();
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(0), "租赁通知单");
  EXPECT_EQ(w->Combo1->itemText(1), "能耗费通知单");
}

// A building lists the notices whose 座落 holds its address: C2's only unit
// is in building B, but its 座落 names A座, so its notice stands under A.
TEST_F(IntermediateWindow, ABuildingListsTheNoticesWhose座落HoldsItsAddress) {
  contract("C1", "甲公司", {室A1});
  contract("C2", "乙公司", {室B1});
  for (const char* c : {"C1", "C2"}) {
    segment(c, "01", "2026-01-01", "2026-12-31", "", 1);
    row(c, "01", "202603", "100");
  }
  open();
  MsgBoxScript boxes;
  generate("202603");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  // A notice names its format in 格式 alone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 格式 = '租赁通知单' AND 通用格式 IS NULL"), 2);
  struct Case {
    const char* building;
    QStringList payers;
  } cases[] = {{"晴廊路88号A座", {"甲公司", "乙公司"}}, {"晴廊路9号B座", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    EXPECT_EQ(listedPayers(w, c.building), c.payers);
  }
}

// A lease notice is listed under its own format only: one of another format
// that names the chosen one as its 通用格式 is not.
TEST_F(IntermediateWindow, TheListTakesANoticeByItsOwnFormatOnly) {
  contract("C1", "甲公司", {室A1});
  contract("C2", "乙公司", {室A1});
  contract("C3", "丙公司", {室A1});
  const struct {
    const char* contract;
    const char* format;
    QVariant common;
  } notices[] = {{"C1", "能耗费通知单", "租赁通知单"}, {"C2", "租赁通知单", "能耗费通知单"}, {"C3", "租赁通知单", QVariant()}};
  for (const auto& n : notices)
    t.db().exec("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 生成日期, 格式, 通用格式) VALUES (?, '202603', "
                "10, '2026-03-01 00:00:00', ?, ?)",
                {QString(n.contract), QString(n.format), n.common});
  open();
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  QStringList payers = listedPayers(w, "晴廊路88号A座");
  std::sort(payers.begin(), payers.end());
  EXPECT_EQ(payers, QStringList({"丙公司", "乙公司"}));
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The notice list's headings are centred; an office element draws the
// office's name, address or telephone only, not the payee's account fields.
TEST_F(IntermediateWindow, CentredHeadingsAndTheOfficesThreeValues) {
  textfile::writeText(settings::dataPath("租赁通知单Print.INI"),
                      "办公地点,2,-1,10.0,10.0,0,0,宋体,10,T\r\n收款银行,2,-1,10.0,20.0,0,0,宋体,10,T\r\n"
                      "收款单位,2,-1,10.0,30.0,0,0,宋体,10,T\r\n");
  oneNotice();
  for (int c = 0; c < w->MSFlexGrid1->Cols(); ++c)
    EXPECT_EQ(w->MSFlexGrid1->FixedAlignment(c), FlexGrid::flexAlignCenterCenter) << c;
  for (int c = 0; c < w->MSFlexGrid2->Cols(); ++c)
    EXPECT_EQ(w->MSFlexGrid2->FixedAlignment(c), FlexGrid::flexAlignCenterCenter) << c;
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(drawn(), (QStringList{"晴廊路88号"}));
}

// The notice list's columns keep the widths of its heading string, whatever
// it lists, and its pane keeps its width.
TEST_F(IntermediateWindow, TheNoticeListKeepsTheWidthsOfItsHeadings) {
  open();
  const auto* pane = w->findChild<QWidget*>("LeftPane");
  ASSERT_NE(pane, nullptr);
  const int paneWidth = pane->width();
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202603", "100");
  generate("202603");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  ASSERT_FALSE(w->MSFlexGrid1->TextMatrix(1, 1).isEmpty());
  expectListAtHeadingWidths(w, "<序 |<坐落      |<客户姓名          |>合计金额    |<账单日期     |", paneWidth);
}

// The left panel keeps its width when the notice list holds a payer's name
// wider than its column.
TEST_F(IntermediateWindow, TheLeftPanelKeepsItsWidthForALongName) {
  open();
  const int pane = w->findChild<QWidget*>("LeftPane")->width();
  windowRegistry().closeAll();
  contract("C1", "晴廊商业广场第一国际贸易发展有限责任公司华东区域分公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202603", "100");
  open();
  generate("202603");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->resize(1500, 900);
  QApplication::processEvents();
  EXPECT_EQ(w->findChild<QWidget*>("LeftPane")->width(), pane);
}

// The controls at their design places (twips / 15), the window's resize by
// its seven steps: the tab strip down to the command bar, the preview box 60
// twips right of it and 45 in from the right edge, the panes ending 45 twips
// above the strip's bottom edge. Hiding the panes gives the box the whole
// width from 10 twips; a resize then puts it back beside the hidden strip,
// and showing the panes puts it right against the strip. A window too small
// for a step leaves that size as it was.
TEST_F(IntermediateWindow, TheResizeAndThePaneToggleFollowTheDesign) {
  open();
  EXPECT_EQ(w->Picture6->geometry(), QRect(4950 / 15, 270 / 15, 405 / 15, 615 / 15 - 270 / 15));
  EXPECT_EQ(w->Command11->geometry(), QRect(12000 / 15, 210 / 15, 975 / 15, 315 / 15));
  EXPECT_TRUE(w->Command29->isVisible());
  EXPECT_FALSE(w->Command28->isVisible());
  EXPECT_EQ(w->Command29->geometry(), w->Command28->geometry());
  w->resize(1400, 800);
  QApplication::processEvents();
  QWidget* b = w->body();
  QWidget* strip = w->左栏;
  const auto expectBesideTheStrip = [&] {
    const int W = b->width(), H = b->height();
    EXPECT_EQ(strip->geometry().topLeft(), QPoint(15 / 15, 615 / 15));
    EXPECT_EQ(strip->width(), 5295 / 15);
    EXPECT_EQ(w->Picture2->y() + w->Picture2->height(), H);
    EXPECT_EQ(w->Picture2->width(), W);
    EXPECT_EQ(strip->y() + strip->height(), w->Picture2->y());
    EXPECT_EQ(w->PicBOX->x(), 15 / 15 + 5295 / 15 + 60 / 15);
    EXPECT_EQ(w->PicBOX->y(), 630 / 15);
    EXPECT_EQ(W - (w->PicBOX->x() + w->PicBOX->width()), 45 / 15);
    EXPECT_EQ(w->PicBOX->y() + w->PicBOX->height(), w->Picture2->y());
    for (QWidget* pane : {w->Picture1, w->Picture3, w->Picture5}) {
      const QPoint at = pane->mapTo(b, QPoint(0, 0));
      EXPECT_EQ(at, QPoint(30 / 15, 1020 / 15)) << pane->objectName().toStdString();
      EXPECT_EQ(pane->width(), 5145 / 15);
      EXPECT_EQ(strip->y() + strip->height() - (at.y() + pane->height()), 45 / 15);
    }
  };
  expectBesideTheStrip();
  // Inside the contract pane: the items' frame 45 twips above its bottom, the
  // tree ending 60 above the frame.
  user::clickTab(w->TabStrip1, 1);
  QApplication::processEvents();
  ASSERT_TRUE(w->Picture1->isVisible());
  EXPECT_EQ(w->Picture1->height() - (w->Frame1->y() + w->Frame1->height()), 45 / 15);
  EXPECT_EQ(w->Frame1->y() - (w->TreeView1->y() + w->TreeView1->height()), 60 / 15);

  user::click(w->Command29);
  QApplication::processEvents();
  EXPECT_FALSE(strip->isVisible());
  EXPECT_FALSE(w->TabStrip1->isVisible());
  EXPECT_EQ(w->PicBOX->x(), 10 / 15);
  EXPECT_EQ(w->PicBOX->width(), b->width());
  EXPECT_FALSE(w->Command29->isVisible());
  EXPECT_TRUE(w->Command28->isVisible());
  EXPECT_TRUE(w->Command28->isEnabled());
  w->resize(1300, 760);
  QApplication::processEvents();
  EXPECT_FALSE(strip->isVisible());
  expectBesideTheStrip();

  user::click(w->Command28);
  QApplication::processEvents();
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(w->PicBOX->x(), 15 / 15 + 5295 / 15);
  EXPECT_EQ(w->PicBOX->width(), b->width() - 5295 / 15);
  EXPECT_TRUE(w->Command29->isVisible());
  EXPECT_FALSE(w->Command28->isVisible());

  // Too narrow and too low for the box and the strip: those sizes stay.
  w->resize(1300, 760);
  QApplication::processEvents();
  const int stripHeight = strip->height();
  const QSize box = w->PicBOX->size();
  w->resize(200, 60);
  QApplication::processEvents();
  ASSERT_LT(b->height() - w->Picture2->height() - 615 / 15, 0);
  EXPECT_EQ(strip->height(), stripHeight);
  EXPECT_EQ(w->PicBOX->height(), box.height());
  const int width = b->width() - w->PicBOX->x() - 45 / 15;
  EXPECT_EQ(w->PicBOX->width(), width >= 0 ? width : box.width());
  EXPECT_EQ(w->PicBOX->x(), 15 / 15 + 5295 / 15 + 60 / 15);
}

// A switch of mode keeps the pane in front; a click on the strip, also on
// the tab already selected, brings the pane of the new mode forward.
TEST_F(IntermediateWindow, AClickOnTheSelectedTabShowsThePaneOfTheMode) {
  open();
  ASSERT_TRUE(w->Picture3->isVisible());
  user::clickTab(w->TabStrip1, 1);
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture1->isVisible());
  user::click(w->Option1[1]);  // parking
  QApplication::processEvents();
  ASSERT_TRUE(w->Option1[1]->isChecked());
  EXPECT_EQ(w->TabStrip1->currentIndex(), 1);
  EXPECT_TRUE(w->Picture1->isVisible());
  EXPECT_FALSE(w->Picture5->isVisible());
  user::clickTab(w->TabStrip1, 1);
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_FALSE(w->Picture1->isVisible());
  user::clickTab(w->TabStrip1, 0);
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture3->isVisible());
  user::clickTab(w->TabStrip1, 0);
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture3->isVisible());
}

// The progress bar of a generation lies over the first status panel and
// stays there; the panels keep their places under it.
TEST_F(IntermediateWindow, TheProgressBarLiesOverTheFirstPanel) {
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202603", "100");
  open();
  w->resize(1400, 800);
  QApplication::processEvents();
  const QList<QLabel*> panels = w->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 8);
  std::vector<int> places;
  for (QLabel* l : panels) places.push_back(l->x());
  generate("202603");
  QApplication::processEvents();
  ASSERT_TRUE(w->ProgressBar1->isVisible());
  EXPECT_EQ(w->ProgressBar1->x(), panels[0]->x());
  EXPECT_EQ(w->ProgressBar1->width(), 6900 / 15);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(panels[i]->x(), places[size_t(i)]) << i;
}

// The window of a notice runs from its month over the standard's months in
// calendar months; rows before the month and after the window stay open. A
// standard whose notices cover no month bills nothing and makes no notice.
TEST_F(IntermediateWindow, LeaseNoticesBillTheWindowOfEachDueStandard) {
  struct Case {
    const char* month;
    int months;
    std::vector<std::pair<const char*, bool>> rows;  // month, billed
  } cases[] = {
      {"200511", 3, {{"200510", false}, {"200511", true}, {"200601", true}, {"200602", false}}},
      {"201012", 14, {{"201011", false}, {"201012", true}, {"201112", true}, {"201201", true}, {"201202", false}}},
      {"201012", 2, {{"201012", true}, {"201101", true}, {"201102", false}}},
      {"201012", 12, {{"201012", true}, {"201111", true}, {"201112", false}}},
      {"201011", 0, {{"201010", false}, {"201011", false}, {"201012", false}}},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.month);
    const QString c = QString("M%1").arg(++n);
    contract(c, "甲公司", {室A1});
    segment(c, "01", "2005-01-01", "2013-12-31", "", k.months);
    std::vector<qint64> ids;
    for (const auto& [m, billed] : k.rows) ids.push_back(row(c, "01", m, "10"));
    open();
    MsgBoxScript boxes;
    generate(k.month);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();  // nothing asked
    // No wait panel; the progress bar stays on the status bar at its last
    // value: every node of the tree is passed, so it stands at the tree's
    // last node (the group 已中止合同 after the last contract).
    EXPECT_TRUE(w->Picture7->isHidden());
    EXPECT_FALSE(w->ProgressBar1->isHidden());
    int last = 0;
    for (int p = 1; p <= w->tree1_.count(); ++p)
      if (通知树::key(w->tree1_.node(p)).startsWith('H')) last = p;
    ASSERT_GT(last, 0);
    ASSERT_LT(last, w->tree1_.count());
    EXPECT_EQ(w->ProgressBar1->maximum(), w->tree1_.count());
    EXPECT_EQ(w->ProgressBar1->value(), w->tree1_.count());
    const bool anyBilled = std::any_of(k.rows.begin(), k.rows.end(), [](const auto& r) { return r.second; });
    ASSERT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = ?", {c}), anyBilled ? 1 : 0);
    if (!anyBilled) {
      EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ? AND 收费通知ID IS NOT NULL", {c}), 0);
      windowRegistry().closeAll();
      continue;
    }
    const qint64 notice = count("SELECT ID FROM 收费通知单信息 WHERE 合同编号 = ?", {c});
    int billed = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
      const bool on = count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND 收费通知ID = ?", {ids[i], notice}) == 1;
      EXPECT_EQ(on, k.rows[i].second) << k.rows[i].first;
      billed += on;
    }
    EXPECT_EQ(total(c), Money::parseOrZero(QString::number(billed * 10)).toString2());
    windowRegistry().closeAll();
  }
}

TEST_F(IntermediateWindow, AZeroTotalIsWrittenRefusedByTheListAndDrawnByThePageButtons) {
  contract("C1", "甲公司", {室A1});
  contract("C2", "乙公司", {室A2});
  contract("C3", "丙公司", {室A2});  // not due this month
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  segment("C2", "01", "2026-01-01", "2026-12-31", "", 1);
  segment("C3", "01", "2026-01-01", "2026-12-31", "202604", 3);
  row("C1", "01", "202603", "100");
  row("C2", "01", "202603", "50");
  row("C2", "01", "202603", "-50");  // a credit as large as the charge
  row("C3", "01", "202603", "70");
  open();
  MsgBoxScript boxes;
  generate("202603");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  EXPECT_EQ(total("C1"), "100.00");
  EXPECT_EQ(total("C2"), "0.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C2' AND 收费通知ID IS NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = 'C3' AND 收费通知ID IS NOT NULL"), 0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  EXPECT_TRUE(drawn().isEmpty());  // the list alone draws nothing
  EXPECT_TRUE(w->Command7->isEnabled());  // enabled by the list, for a per-item format too
  const int zero = w->MSFlexGrid1->TextMatrix(1, 2) == "乙公司" ? 1 : 2;
  w->MSFlexGrid1->setRow(zero);
  boxes.expect("所选客户本期【202603】无缴费数据！", vbOK, "系统提示");
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(drawn().isEmpty());
  // The page buttons draw it all the same.
  w->Command6_Click(zero == 1 ? 0 : 3);
  EXPECT_TRUE(drawn().contains("乙公司")) << drawn().join("|").toStdString();
  EXPECT_GT(filledBoxes(w->picPrint), 0);  // the notice ID as a barcode
  w->MSFlexGrid1->setRow(3 - zero);
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(drawn().contains("100.00"));
  saveScreenshot(w, "intermediate_notice_window");
}

// 通知单删除 frees the rows in one go; the element-file editor writes its
// text as it stands and then reads the file back: a line that is not a whole
// element is written all the same, its fault is shown, and the elements read
// before it are the layout.
TEST_F(IntermediateWindow, DeletesANoticeAndTheEditorWritesItsTextAsItStands) {
  oneNotice();
  MsgBoxScript boxes;
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  boxes.expect("确定要删除客户【甲公司】的通知单吗？", vbYes, "提醒！");
  w->Command16_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 0);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);

  const QString file = settings::dataPath("租赁通知单Print.INI");
  user::click(w->Command11);
  ASSERT_TRUE(w->PicTxt->isVisible());
  saveScreenshot(w, "intermediate_notice_editor");
  EXPECT_TRUE(w->Text4->toPlainText().startsWith("客户名称,1,-1,20.0,20.0"));
  user::type(w->Text4, "客户名称,1,-1,20.0,20.0,0,0,宋体,10,T");
  user::press(Qt::Key_Return, "\r");
  user::typeKeys("合计金额,7,-1,右,40.0,0,0,宋体,10,C");
  boxes.expect("类型不匹配");
  user::click(w->Command8[0]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(textfile::readText(file), "客户名称,1,-1,20.0,20.0,0,0,宋体,10,T\r\n合计金额,7,-1,右,40.0,0,0,宋体,10,C\r\n");
  ASSERT_EQ(w->版面.元素.size(), 1u);
  EXPECT_EQ(w->版面.元素[0].sFieldName, "客户名称");
  EXPECT_TRUE(w->PicTxt->isVisible());
  user::type(w->Text4, "客户名称,1,-1,30.0,20.0,0,0,宋体,10,T");
  user::press(Qt::Key_Return, "\r");
  user::click(w->Command8[0]);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(textfile::readText(file), "客户名称,1,-1,30.0,20.0,0,0,宋体,10,T\r\n");
  ASSERT_EQ(w->版面.元素.size(), 1u);
  EXPECT_DOUBLE_EQ(w->版面.元素[0].dx, 30);
}

// No to the deletion question changes nothing; a second click on 格式编辑
// closes the editor without writing, and the next opening shows the file.
TEST_F(IntermediateWindow, NoKeepsTheNoticeAndASecondEditorClickDiscardsTheEdits) {
  oneNotice();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);  // 通知单
  user::clickCell(w->MSFlexGrid1, 1, 1);
  ASSERT_TRUE(w->Command16->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // what the list click says of the notice drawn
    boxes.expect("确定要删除客户【甲公司】的通知单吗？", vbNo, "提醒！");
    user::click(w->Command16);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NOT NULL"), 1);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);

  const QString file = settings::dataPath("租赁通知单Print.INI");
  MsgBoxScript none;  // any box fails the test
  user::click(w->Command11);
  ASSERT_TRUE(w->PicTxt->isVisible());
  user::type(w->Text4, "abc");
  user::click(w->Command11);
  EXPECT_FALSE(w->PicTxt->isVisible());
  EXPECT_EQ(textfile::readText(file), QString(kLayout));
  user::click(w->Command11);
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), QString(kLayout).replace("\r\n", "\n"));
  EXPECT_TRUE(none.done());
}

// 应收帐可能未生成的客户: for each of the format's items, the office's contracts
// that have no charge period of the item covering the month (a contract
// terminated in the month left out, one terminated later kept), ordered by
// contract number; then the covering periods without any receivable row.
// The panel stands on the command bar; a format without items is refused.
TEST_F(IntermediateWindow, TheMissingReceivablesCheckListsContractsThenPeriods) {
  contract("C1", "甲公司", {室A1});
  const qint64 s1 = segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202601", "100", s1);  // another month's row: the period has receivables
  contract("C10", "乙公司", {室A2});
  segment("C10", "01", "2026-01-01", "2026-12-31", "", 1);  // no receivable row at all
  contract("C2", "丙公司", {室A2}, "2030-12-31", "2026-03-15");  // terminated in the month
  contract("C3", "丁公司", {室A2}, "2030-12-31", "2026-04-10");  // terminated later
  open();
  {
    MsgBoxScript any;
    any.allowUnexpected();
    user::choose(w->Combo2, "01 晴廊中心");
    user::choose(w->Combo1, "租赁通知单");
    user::type(w->Text5[0], "202603");
    user::click(w->Command4);
  }
  ASSERT_TRUE(w->Command10->isEnabled());
  {
    MsgBoxScript none;  // any box fails the test
    user::click(w->Command10);
    EXPECT_TRUE(none.done());
  }
  QStringList rows;
  for (int r = 0; r < w->MSFlexGrid2->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < w->MSFlexGrid2->Cols(); ++c) cells << w->MSFlexGrid2->TextMatrix(r, c).trimmed();
    rows << cells.join("|");
  }
  EXPECT_EQ(rows, (QStringList{"序|合同编号|客户编号|客户名称|类别|项目",
                               "1|C1|KC1|甲公司|收费时段未设置|02 管理费",
                               "2|C1|KC1|甲公司|收费时段未设置|06 停车费",
                               "3|C3|KC3|丁公司|收费时段未设置|01 租金",
                               "4|C3|KC3|丁公司|收费时段未设置|02 管理费",
                               "5|C3|KC3|丁公司|收费时段未设置|06 停车费",
                               "6|C10|KC10|乙公司|收费时段未设置|02 管理费",
                               "7|C10|KC10|乙公司|收费时段未设置|06 停车费",
                               "8|C10|KC10|乙公司|应收帐未生成|01 租金"}))
      << rows.join("\n").toStdString();
  EXPECT_TRUE(w->Picture4->isVisible());
  EXPECT_EQ(w->Picture4->x(), 60 / 15);
  EXPECT_EQ(w->Picture4->geometry().bottom() + 1, w->Picture2->y());
  user::click(w->Command12);
  EXPECT_FALSE(w->Picture4->isVisible());

  // A format without items: refused, the list emptied to its headings.
  t.db().exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('空格式', 0)");
  t.db().exec("INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号) SELECT ID, 'D01' FROM 通知单类型 "
              "WHERE 类型名称 = '空格式'");
  textfile::writeText(settings::dataPath("空格式Print.INI"), kLayout);
  textfile::writeText(settings::dataPath("空格式.INI"), "150,100\r\n");
  windowRegistry().closeAll();
  open();
  {
    MsgBoxScript any;
    any.allowUnexpected();
    user::choose(w->Combo2, "01 晴廊中心");
    user::choose(w->Combo1, "空格式");
    user::type(w->Text5[0], "202603");
    user::click(w->Command4);
  }
  ASSERT_TRUE(w->Command10->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("【空格式】格式没有设置对应收费项目！", vbOK, "系统提示");
  user::click(w->Command10);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Picture4->isVisible());
  QFile::remove(settings::dataPath("空格式Print.INI"));
  QFile::remove(settings::dataPath("空格式.INI"));
}

// 格式编辑 shows the hourglass while it looks for the layout file, also
// while it says the file is missing, and takes it back on either way out.
TEST_F(IntermediateWindow, TheEditorsHourglassComesDownOnEitherWayOut) {
  open();
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  QFile::remove(settings::dataPath("租赁通知单Print.INI"));
  QStringList seen;
  int shape = -1;
  msgbox::setResponder([&](const MsgBoxCall& c) {
    seen << c.text;
    const QCursor* cursor = QApplication::overrideCursor();
    shape = cursor ? int(cursor->shape()) : -1;
    return vbOK;
  });
  user::click(w->Command11);
  msgbox::setResponder(nullptr);
  EXPECT_EQ(seen, QStringList{"未找到租赁通知单Print.INI,请设置这个格式\n你无法修改格式文件"});
  EXPECT_EQ(shape, int(Qt::WaitCursor));
  EXPECT_FALSE(w->PicTxt->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  MsgBoxScript boxes;
  textfile::writeText(settings::dataPath("租赁通知单Print.INI"), kLayout);
  user::click(w->Command11);
  EXPECT_TRUE(w->PicTxt->isVisible());
  EXPECT_TRUE(w->Text4->toPlainText().startsWith("客户名称,1,-1,20.0,20.0"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// With no format chosen, 格式编辑 opens the program folder's own Print.INI
// where there is one, and says it is missing where there is none.
TEST_F(IntermediateWindow, TheEditorWithoutAFormatOpensTheBarePrintIni) {
  open();
  ASSERT_TRUE(w->Combo1->currentText().isEmpty());
  QFile::remove(settings::dataPath("Print.INI"));
  {
    MsgBoxScript boxes;
    boxes.expect("未找到Print.INI,请设置这个格式\n你无法修改格式文件", vbOK);
    user::click(w->Command11);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(w->PicTxt->isVisible());
  }
  textfile::writeText(settings::dataPath("Print.INI"), "客户名称,1,-1,25.0,20.0,0,0,宋体,10,T\r\n");
  MsgBoxScript boxes;
  user::click(w->Command11);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_TRUE(w->Text4->toPlainText().startsWith("客户名称,1,-1,25.0,20.0"));
  QFile::remove(settings::dataPath("Print.INI"));
}

// A paper file that the designer wrote as typed but that holds no paper size
// is refused with its reason when the format is chosen; printing stays off.
TEST_F(IntermediateWindow, APaperTextThatIsNoSizeIsRefusedWhenTheFormatIsChosen) {
  struct Case {
    const char* paper;
    const char* message;  // "" for a paper size
  } cases[] = {
      {"abc,100\r\n", "类型不匹配"},
      {"-5,100\r\n", "无效的属性值"},
      {"150\r\n", "输入超出文件尾"},
      {" 150 , 100\r\n", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.paper);
    textfile::writeText(settings::dataPath("租赁通知单.INI"), k.paper);
    open();
    MsgBoxScript boxes;
    if (*k.message) boxes.expect(k.message, vbOK);
    user::choose(w->Combo1, "租赁通知单", Qt::MatchExactly);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    if (*k.message) {
      ASSERT_FALSE(boxes.calls().empty());
      EXPECT_EQ(boxes.calls().back().icon(), vbCritical);
    }
    EXPECT_EQ(w->Command3->isEnabled(), !*k.message);
    EXPECT_GE(w->picPrint->width(), 0);
    EXPECT_GE(w->picPrint->height(), 0);
    windowRegistry().closeAll();
  }
}

// A display-name line's period is its first start and last end joined by
// "至"; a per-item row without an item code keeps the empty code.
TEST_F(IntermediateWindow, ANoticesContentAsTheListClickLoadsIt) {
  MsgBoxScript boxes;
  displayNameNotice(2, "202604", "从2026-03-01至2026-03-31止", "从2026-04-01至2026-04-30止");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);  // the notice list
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->数据.项目.size(), 1u);
  EXPECT_EQ(w->数据.项目[0].显示名称, "能耗费");
  EXPECT_EQ(w->数据.项目[0].项目应收年月, "202603-202604");
  EXPECT_EQ(w->数据.项目[0].日期范围, "2026-03-01至2026-04-30");
  EXPECT_EQ(w->数据.合计文本, "100.00");

  // A row of no item stamped on a per-item notice.
  windowRegistry().closeAll();
  专项审核权限 = false;
  contract("C2", "乙公司", {室A2});
  segment("C2", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C2", "01", "202603", "30");
  open();
  generate("202603");
  const qint64 notice = count("SELECT ID FROM 收费通知单信息 WHERE 合同编号 = 'C2'");
  t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES ('C2', '202603', 5, ?)", {notice});
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);  // the notice list
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  QStringList codes;
  for (const auto& r : w->数据.应收) codes << r.ZJ_LX;
  codes.sort();  // where a row without a code sorts is the database's
  EXPECT_EQ(codes, (QStringList{"", "01"}));
  EXPECT_EQ(w->数据.合计文本, "35.00");
}

// The list click leaves a half-size preview at half size; the page buttons
// bring it back to full size. 显示明细 does nothing; the status bar has its
// eight panels, the date and time in the last two.
TEST_F(IntermediateWindow, TheZoomTheDetailButtonAndTheStatusBar) {
  oneNotice();
  MsgBoxScript boxes;
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  const QList<QLabel*> panels = w->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(panels.size(), 8);
  EXPECT_EQ(panels[6]->text(), Clock::today().toString("yyyy-MM-dd"));
  for (int i : {4, 5}) EXPECT_EQ(panels[i]->text(), "") << i;
  w->resize(1500, 900);
  QApplication::processEvents();
  for (int i = 1; i < 8; ++i) EXPECT_GT(panels[0]->width(), panels[i]->width()) << i;  // the widest

  user::clickTab(w->TabStrip1, 0);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(w->picPrint->cursor().shape(), Qt::BitmapCursor);  // the magnifying glass
  EXPECT_EQ(w->picPrint->cursor().hotSpot(), QPoint(9, 8));
  const QSize full = w->picPrint->size();
  sendClick(w->picPrint, QPoint(5, 5));
  EXPECT_EQ(w->预览比例, 50);
  EXPECT_EQ(w->panelText(3), "50%");
  user::clickCell(w->MSFlexGrid1, 1, 2);
  EXPECT_EQ(w->预览比例, 50);
  EXPECT_EQ(w->panelText(3), "50%");
  EXPECT_LT(w->picPrint->width(), full.width());
  EXPECT_TRUE(drawn().contains("甲公司"));
  user::click(w->Command6[0]);
  EXPECT_EQ(w->预览比例, 100);
  EXPECT_EQ(w->panelText(3), "100%");
  EXPECT_EQ(w->picPrint->size(), full);

  ASSERT_TRUE(w->Command7->isEnabled());
  user::click(w->Command7);
  EXPECT_FALSE(w->PicMX->isVisible());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The preview page in its area (millimetres): centred where it fits; a bar
// where it overhangs, ranged 7 mm beyond the overhang; one bar brings the
// other when the page no longer fits beside it (7 mm across, 8 mm down).
// Dragging the horizontal thumb moves the page and draws the notice again.
TEST_F(IntermediateWindow, ThePreviewPageSitsInItsAreaWithTheBarsItNeeds) {
  oneNotice();
  MsgBoxScript boxes;
  const double s = 预览页::每毫米像素();
  std::vector<预览页情形> cases = k预览页情形;
  cases.push_back({"wider, 5 mm lower", 10, -5, true, true, 17, 2});
  检查预览页(w, cases,
             [this](double pw, double ph) {
               // The paper file keeps a tenth of a millimetre.
               const double w0 = std::floor(pw * 10) / 10, h0 = std::floor(ph * 10) / 10;
               textfile::writeText(settings::dataPath("租赁通知单.INI"),
                                   QString::number(w0, 'f', 1) + "," + QString::number(h0, 'f', 1) + "\r\n");
               w->Combo1_Click();  // the format chosen again reads its paper again
               return std::pair{w0, h0};
             });
  // Wider: the thumb dragged moves the page and draws the notice on it.
  w->Combo3_Click();  // the format's choice emptied the notice list
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  w->picPrint->Cls();
  ASSERT_TRUE(drawn().isEmpty());
  w->HScroll1->setSliderDown(true);
  w->HScroll1->setSliderPosition(6);
  w->HScroll1->setSliderDown(false);
  EXPECT_NEAR(w->picPrint->x() / s, -6, 0.5);
  EXPECT_TRUE(drawn().contains("甲公司"));
  // At 50 % the half page fits and is centred; a page button brings the
  // full page back with its bars, its left edge at 0.
  sendClick(w->picPrint, QPoint(5, 5));
  EXPECT_EQ(w->panelText(3), "50%");
  EXPECT_FALSE(w->HScroll1->isVisible());
  EXPECT_FALSE(w->VScroll1->isVisible());
  user::click(w->Command6[0]);
  EXPECT_EQ(w->panelText(3), "100%");
  EXPECT_TRUE(w->HScroll1->isVisible());
  EXPECT_EQ(w->HScroll1->value(), 0);
  EXPECT_NEAR(w->picPrint->x() / s, 0, 0.5);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// A generation that fails shows the error; the status keeps its generating
// text and the notice list stays as it was.
TEST_F(IntermediateWindow, AFailedGenerationLeavesTheStatusAndTheList) {
  oneNotice();
  MsgBoxScript boxes;
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  contract("C2", "乙公司", {室A2});
  segment("C2", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C2", "01", "202603", "50");
  Database& db = t.db();
  const 拒绝通知 refuse(db, {});  // every notice
  w->Command4_Click();
  w->Check3->setChecked(true);
  w->Check3_Click();
  // The listed notice changed meanwhile: a refreshed list would show it.
  db.exec("UPDATE 收费通知单信息 SET 生成日期 = '2026-03-02' WHERE 合同编号 = 'C1'");
  boxes.expectStartingWith("");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_TRUE(boxes.calls().back().text.contains("\n出现")) << boxes.calls().back().text.toStdString();
  EXPECT_TRUE(boxes.calls().back().text.endsWith("错误")) << boxes.calls().back().text.toStdString();
  EXPECT_EQ(w->panelText(2), "正在生成单据,请稍等...");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 4), "2028-02-29");  // as listed before
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The refresh after the notices are written runs under the run's trap: a
// list that cannot be read shows the error box and gives the pointer back;
// the notice written stays, the status keeps the refresh's text.
TEST_F(IntermediateWindow, ARefreshThatFailsAfterTheRunShowsTheErrorBox) {
  oneNotice();
  MsgBoxScript boxes;
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  contract("C2", "乙公司", {室A2});
  segment("C2", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C2", "01", "202603", "50");
  user::click(w->Command4);
  user::clickTab(w->TabStrip1, 1);
  if (w->Check3->isChecked()) user::click(w->Check3);  // ticked by the run before
  user::click(w->Check3);
  ASSERT_TRUE(w->Check3->isChecked());
  ASSERT_TRUE(w->Command2->isEnabled());
  {
    // The notice list reads the contracts; the run itself does not.
    const 表暂时不可读 gone(t.db(), "合同信息");
    boxes.expectStartingWith("");
    user::click(w->Command2);
  }
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls().back().text.contains("出现")) << boxes.calls().back().text.toStdString();
  EXPECT_TRUE(boxes.calls().back().text.endsWith("错误")) << boxes.calls().back().text.toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w->panelText(2), "正在刷新列表......");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息 WHERE 合同编号 = 'C2'"), 1);
}

// A parking run that fails at a registration: the registrations billed
// before it are off the tree, it and those after it stay.
TEST_F(IntermediateWindow, AFailedParkingRunTakesTheBilledRegistrationsOffTheTree) {
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  for (const char* s : {"1|甲", "2|乙", "3|丙"}) {
    const QStringList f = QString(s).split('|');
    const qint64 id = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) "
                                "VALUES ('01', 'P1', ?, ?, ?)",
                                {"P1-00" + f[0], "沪A" + f[0], f[1]}, "登记ID");
    db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {id});
  }
  const 拒绝通知 refuse(db, "乙");
  open();
  MsgBoxScript boxes;
  parkingFilter();
  ASSERT_EQ(w->tree2_.count(), 4);
  w->Command5_Click();  // 选择全部车主
  boxes.expectStartingWith("");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  QStringList left;
  for (int p = 1; p <= w->tree2_.count(); ++p) left << w->tree2_.node(p)->text(0);
  EXPECT_EQ(left, (QStringList{"地下车库", "[P1-002] 乙 牌照：沪A2", "[P1-003] 丙 牌照：沪A3"}));
}

// In the main window's area the printer opens maximised, in a frame without
// a control box or a minimise button (退出 closes it), and stays so when it
// is activated again.
TEST_F(IntermediateWindow, ItsFrameHasNoControlBoxAndStaysMaximised) {
  QMdiArea area;
  area.resize(1000, 700);
  area.show();
  QApplication::setActiveWindow(&area);
  WindowRegistry reg;
  reg.setHost(&area);
  intermediate::register_windows(reg);
  auto* p = dynamic_cast<frmPrint收款通知打印*>(reg.open(k付费通知单打印窗口));
  ASSERT_NE(p, nullptr);
  QApplication::processEvents();
  auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isVisible());
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  sub->showNormal();
  QMdiSubWindow* other = area.addSubWindow(new QWidget);
  other->show();
  area.setActiveSubWindow(other);
  area.setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_TRUE(sub->isMaximized());
  const QPointer<QMdiSubWindow> frame(sub);
  user::click(p->Command9);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(frame.isNull() || !frame->isVisible());
  reg.closeAll();
}

// 预览布局 puts a page that fits its area back in the middle and hides both
// bars.
TEST_F(IntermediateWindow, ThePreviewLayoutCentresAPageThatFits) {
  textfile::writeText(settings::dataPath("租赁通知单.INI"), "80,60\r\n");
  open();
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  const QWidget* area = w->PicBOX->viewport();
  ASSERT_LT(w->picPrint->width(), area->width());
  ASSERT_LT(w->picPrint->height(), area->height());
  w->picPrint->move(0, 0);
  w->HScroll1->show();
  w->预览布局();
  EXPECT_NEAR(w->picPrint->x(), (area->width() - w->picPrint->width()) / 2.0, 1);
  EXPECT_NEAR(w->picPrint->y(), (area->height() - w->picPrint->height()) / 2.0, 1);
  EXPECT_FALSE(w->HScroll1->isVisible());
  EXPECT_FALSE(w->VScroll1->isVisible());
}

// 读取通知单内容 loads the notice of the list's current row; with the list
// at its header row it loads nothing and leaves the content as it was.
TEST_F(IntermediateWindow, TheContentLoadReadsTheCurrentRowsNotice) {
  oneNotice();
  MsgBoxScript boxes;
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->MSFlexGrid1->setRow(1);
  w->数据.合计文本.clear();
  EXPECT_TRUE(w->读取通知单内容());
  EXPECT_EQ(w->数据.合计文本, "100.00");
  ASSERT_FALSE(w->数据.应收.empty());
  EXPECT_EQ(w->数据.应收[0].ZJ_LX, "01");
  w->MSFlexGrid1->setRows(1);
  EXPECT_FALSE(w->读取通知单内容());
  EXPECT_EQ(w->数据.合计文本, "100.00");
  EXPECT_FALSE(w->数据.明细标志);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// 合同筛选 without an office says so and puts the focus on the office list;
// with an office and no format, on the format list.
TEST_F(IntermediateWindow, TheFilterSendsTheFocusToTheListMissingItsChoice) {
  open();
  MsgBoxScript boxes;
  w->Text5[0]->setText("202603");
  boxes.expect("请选择区域！", vbOK, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_EQ(QApplication::focusWidget(), w->Combo2);
  choose(w->Combo2, "01 晴廊中心");
  boxes.expect("请选择格式！", vbOK, "系统提示");
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(QApplication::focusWidget(), w->Combo1);
}

// The owner list adds each garage closed, its registrations under it.
TEST_F(IntermediateWindow, TheOwnerTreeAddsItsGaragesClosed) {
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  for (const char* s : {"1|甲", "2|乙"}) {
    const QStringList f = QString(s).split('|');
    const qint64 id = db.insert(
        "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) "
        "VALUES ('01', 'P1', ?, ?, ?)",
        {"P1-00" + f[0], "沪A" + f[0], f[1]}, "登记ID");
    db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {id});
  }
  open();
  MsgBoxScript boxes;
  parkingFilter();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w->tree2_.count(), 3);
  QTreeWidgetItem* garage = w->tree2_.node(1);
  EXPECT_EQ(garage->text(0), "地下车库");
  EXPECT_EQ(garage->childCount(), 2);
  EXPECT_FALSE(garage->isExpanded());
}

// The owner tree offers a registration whose row has no payment date though
// it is settled; the generation bills only the open rows, so that
// registration gets no notice and leaves the tree.
TEST_F(IntermediateWindow, TheOwnerTreeOffersUnpaidRowsAndTheGenerationBillsTheOpenOnes) {
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  std::vector<qint64> ids;
  for (const char* s : {"1|甲", "2|乙"}) {
    const QStringList f = QString(s).split('|');
    ids.push_back(db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名) "
                            "VALUES ('01', 'P1', ?, ?, ?)",
                            {"P1-00" + f[0], "沪A" + f[0], f[1]}, "登记ID"));
    db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {ids.back()});
  }
  db.exec("UPDATE WYZJ SET ZJ_JZRQ = ? WHERE DJ_ID = ?", {QDate(2026, 3, 20), ids[0]});
  open();
  MsgBoxScript boxes;
  parkingFilter();
  ASSERT_EQ(w->tree2_.count(), 3);
  EXPECT_EQ(w->tree2_.node(2)->text(0), "[P1-001] 甲 牌照：沪A1");
  EXPECT_EQ(w->tree2_.node(3)->text(0), "[P1-002] 乙 牌照：沪A2");
  user::click(w->Command5);
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(db.scalar("SELECT 车主 FROM 收费通知单信息").toString(), "乙");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NULL AND DJ_ID = " + QString::number(ids[0])), 1);
  EXPECT_EQ(w->tree2_.count(), 1);  // the garage node only
}

// The contract tree offers a contract whose only row is settled but unpaid;
// the generation finds no open row of it and writes no notice.
TEST_F(IntermediateWindow, TheContractTreeOffersASettledUnpaidRowButNoNoticeBillsIt) {
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  const qint64 id = row("C1", "01", "202603", "100");
  t.db().exec("UPDATE WYZJ SET ZJ_JZRQ = ? WHERE ZJ_ID = ?", {QDate(2026, 3, 20), id});
  open();
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  user::type(w->Text5[0], "202603");
  choose(w->Combo3, "晴廊路88号A座");
  user::click(w->Command4);
  bool listed = false;
  for (int p = 1; p <= w->tree1_.count(); ++p) listed = listed || w->tree1_.node(p)->text(0).startsWith("C1 ");
  EXPECT_TRUE(listed);
  user::click(w->Check3);
  user::click(w->Command2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NULL"), 1);
}

// Parking notices merged per customer code: the same owner's name under
// another code is another payer.
TEST_F(IntermediateWindow, ParkingNoticesMergedByCustomerCode) {
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  std::vector<qint64> ids;
  for (const char* s : {"1|KC2", "2|KC2", "3|KX9"}) {
    const QStringList f = QString(s).split('|');
    ids.push_back(db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) "
                            "VALUES ('01', 'P1', ?, ?, '乙公司', ?)",
                            {"P1-00" + f[0], "沪A" + f[0], f[1]}, "登记ID"));
  }
  for (qint64 id : ids) db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {id});
  open();
  MsgBoxScript boxes;
  parkingFilter();
  ASSERT_EQ(w->tree2_.count(), 4);
  w->Check1->setChecked(true);
  w->Command5_Click();
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 2);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 本月应收 FROM 收费通知单信息 WHERE 客户编号 = 'KC2'")).toString2(),
            "400.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NULL"), 0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
}

// Merged with the registration below it; the payer's unticked one above
// leaves the tree unbilled.
TEST_F(IntermediateWindow, AMergedParkingNoticeTakesThePayersEarlierRegistrationOffTheTree) {
  Database& db = t.db();
  db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'P1', '地下车库')");
  for (const char* space : {"1", "2", "3"}) {
    const qint64 id = db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 客户编号) "
                                "VALUES ('01', 'P1', ?, ?, '乙公司', 'KC2')",
                                {QString("P1-00") + space, QString("沪A") + space}, "登记ID");
    db.exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '06', '202603', 200)", {id});
  }
  open();
  MsgBoxScript boxes;
  parkingFilter();
  ASSERT_EQ(w->tree2_.count(), 4);
  for (int p = 1; p <= w->tree2_.count(); ++p)
    if (w->tree2_.node(p)->text(0).contains("P1-002")) w->tree2_.tick(w->tree2_.node(p), true);
  w->Check1->setChecked(true);
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 本月应收 FROM 收费通知单信息")).toString2(), "400.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ w JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID "
                  "WHERE w.收费通知ID IS NULL AND c.车位编号 = 'P1-001'"),
            1);
  EXPECT_EQ(w->tree2_.count(), 1);  // the garage node only
}

// Start month 8 every 8 months: August, April (16) and December (24). A
// month number past 12 is brought back into 1 to 12, so a step landing on a
// multiple of 12 (24, 36) is December; the year plays no part.
TEST(IntermediateDueMonths, ACycleWrapsIntoTheMonthsOfTheYear) {
  struct Case {
    qint64 start, every;
    const char* month;
    bool due;
  } cases[] = {
      {200808, 8, "201008", true},  {200808, 8, "201004", true},  {200808, 8, "201012", true},
      {200808, 8, "201009", false}, {200808, 8, "201001", false}, {9, 5, "201012", true},
      {9, 5, "201002", true},       {9, 5, "201007", true},       {1, 3, "201007", true},
      {1, 3, "201008", false},      {1, 3, "201010", true},       {3, 3, "201012", true},
      {200806, 12, "201006", true}, {200806, 12, "201012", false}, {200806, 0, "201006", true},
      {200806, 0, "201007", false}, {12, 12, "201012", true},     {6, 18, "201012", true},
      {6, 18, "201006", true},      {6, 18, "201009", false},     {201206, 6, "201012", true},
  };
  for (const Case& k : cases)
    EXPECT_EQ(应打印(k.start, k.every, k.month), k.due) << k.start << "/" << k.every << " " << k.month;
  // Every 5 months from September reaches every month of the year.
  for (int m = 1; m <= 12; ++m)
    EXPECT_TRUE(应打印(9, 5, QString("2010%1").arg(m, 2, 10, QChar('0')))) << "9/5 month " << m;
}

// A standard printed every 8 months from August is due in December (its
// third step, 24, reads December) and in April, but not in May: with
// 本月应打印客户 ticked the filter lists the contract in the first two and
// says there is nobody to print in the third.
TEST_F(IntermediateWindow, AStandardWhoseCycleReachesAMultipleOf12IsDueInDecember) {
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2027-12-31", "200808", 8);
  row("C1", "01", "202612", "100");
  row("C1", "01", "202704", "100");
  row("C1", "01", "202705", "100");
  open();
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  for (const char* due : {"202612", "202704"}) {
    w->Text5[0]->setText(due);
    user::click(w->Command4);
    EXPECT_TRUE(boxes.done()) << due << " " << boxes.texts().join("|").toStdString();
    EXPECT_NE(w->tree1_.find("HC1@" + QString::number(楼A)), nullptr) << due;
    ASSERT_FALSE(w->应打印标准数组.empty()) << due;
    EXPECT_EQ(w->应打印标准数组.front().合同编号, "C1") << due;
  }
  w->Text5[0]->setText("202705");
  boxes.expect("202705没有要打印的客户", vbOK);
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->tree1_.count(), 0);
}

// The due segments are read by a contract filter with 本月应打印客户 ticked
// only: a filter without it lists the contracts and keeps the segments the
// last ticked filter read, and the lease run bills from those. C1's rent is
// due in March only (every 12 months from March), its management fee every
// month: filtered with the tick in March, then without it in April, the
// April notice still bills the rent's April row beside the fee's.
TEST_F(IntermediateWindow, AFilterWithoutTheTickKeepsTheDueSegmentsOfTheLastTickedOne) {
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "202603", 12);
  segment("C1", "02", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202604", "100");
  row("C1", "02", "202604", "30");
  open();
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo3, "晴廊路88号A座");
  user::type(w->Text5[0], "202603");
  ASSERT_TRUE(w->Check2->isChecked());  // ticked when the window opens
  user::click(w->Command4);
  ASSERT_EQ(w->应打印标准数组.size(), 2u);
  user::click(w->Check2);  // off
  user::type(w->Text5[0], "202604");
  user::click(w->Command4);
  ASSERT_NE(w->tree1_.find("HC1@" + QString::number(楼A)), nullptr);
  // Still March's: the rent's standard is among them though not due in April.
  ASSERT_EQ(w->应打印标准数组.size(), 2u);
  EXPECT_EQ(w->应打印标准数组[0].收费项目代号, "01");
  EXPECT_EQ(w->应打印标准数组[0].通知单打印起始月份, "202603");
  user::click(w->Check3);
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 1);
  EXPECT_EQ(total("C1"), "130.00");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NULL"), 0);
}

// Before any filter with 本月应打印客户 there are no due segments at all: a
// lease run over a ticked contract fails in the run's error box and writes
// nothing; the status text stays as the run set it.
TEST_F(IntermediateWindow, ALeaseRunBeforeAnyTickedFilterFails) {
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202603", "100");
  open();
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo3, "晴廊路88号A座");
  user::type(w->Text5[0], "202603");
  user::click(w->Check2);  // off
  user::click(w->Command4);
  ASSERT_NE(w->tree1_.find("HC1@" + QString::number(楼A)), nullptr);
  EXPECT_TRUE(w->应打印标准数组.empty());
  user::click(w->Check3);
  boxes.expect("9\n出现下标越界错误", vbOK);
  user::click(w->Command2);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 收费通知单信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收费通知ID IS NULL"), 1);
  EXPECT_EQ(w->panelText(2), "正在生成单据,请稍等...");
}

// Without 本月应打印客户 the tree lists, per building of the scope, the
// contracts with a row on no notice, unpaid and not after the month: those
// in force (" [已超期]" from their end day on, today included), then the
// terminated ones; a contract with units in two buildings stands under both,
// and a building without such contracts keeps its two empty groups.
TEST_F(IntermediateWindow, TheContractTreeOfTheMonthWithoutTheTick) {
  contract("C1", "甲公司", {室A1}, "2028-02-29");  // ends today
  contract("C2", "乙公司", {室A1, 室B1}, "2028-03-01");
  contract("C3", "丙公司", {室A1}, "2030-12-31", "2026-01-15");
  contract("C4", "丁公司", {室A1});
  contract("C5", "戊公司", {室A1});
  contract("C6", "己公司", {室A1});
  contract("C7", "庚公司", {室A1});
  for (const char* c : {"C1", "C2", "C3"}) row(c, "01", "202603", "100");
  t.db().exec("UPDATE WYZJ SET 收费通知ID = 99 WHERE ZJ_ID = ?", {row("C4", "01", "202603", "100")});
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?", {QDate(2026, 3, 5), row("C5", "01", "202603", "100")});
  row("C6", "02", "202601", "30");  // an earlier month, still open
  row("C7", "01", "202604", "100");  // a later month
  open();
  MsgBoxScript boxes;
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo3, "晴廊路88号A座");
  user::type(w->Text5[0], "202603");
  user::click(w->Check2);  // off
  w->Command2->setEnabled(false);
  user::click(w->Command4);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  QStringList texts, keys;
  for (int p = 1; p <= w->tree1_.count(); ++p) {
    texts << w->tree1_.node(p)->text(0);
    keys << 通知树::key(w->tree1_.node(p));
  }
  const QString A = QString::number(楼A), B = QString::number(楼B);
  EXPECT_EQ(texts, (QStringList{"晴廊路88号A座", "履行中合同", "C1 甲公司 [已超期]", "C2 乙公司", "C6 己公司", "已中止合同",
                                "C3 丙公司", "晴廊路9号B座", "履行中合同", "C2 乙公司", "已中止合同"}));
  EXPECT_EQ(keys, (QStringList{"L" + A, "L" + A + " LX", "HC1@" + A, "HC2@" + A, "HC6@" + A, "Z" + A + " ZZ", "HC3@" + A,
                               "L" + B, "L" + B + " LX", "HC2@" + B, "Z" + B + " ZZ"}));
  EXPECT_EQ(通知树::tag(w->tree1_.find("HC2@" + B)), "[晴廊路88号A座]C2");
  EXPECT_TRUE(w->Command2->isEnabled());
  // A user without a building scope gets an empty tree.
  t.db().exec("DELETE FROM 楼域范围设置");
  windowRegistry().closeAll();
  open();
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  user::type(w->Text5[0], "202603");
  user::click(w->Check2);  // off
  user::click(w->Command4);
  EXPECT_EQ(w->tree1_.count(), 0);
}

TEST(IntermediateRenderer, DetailRowsAtBothScales) {
  constexpr double kMmPerPoint = 25.4 / 72.0;
  std::vector<通知单元素信息> elements(1);
  elements[0].sFieldName = "上月抄见数";
  elements[0].iIndex = 10;
  elements[0].dx = 20;
  elements[0].dy = 60;
  elements[0].sFontName = "宋体";
  elements[0].dFontsize = 10;
  通知单数据 data;
  data.明细标志 = true;
  for (const char* reading : {"12", "0", "7.5"}) {
    通知单明细信息 m;
    m.XM = "电费";
    m.上次抄见数 = Money::parseOrZero(reading);
    data.明细.push_back(m);
  }
  通知单绘制内容 c;
  c.元素 = &elements;
  c.数据 = &data;
  c.按显示名 = true;
  for (int BL : {1, 2}) {
    RecordingCanvas canvas;
    canvas.ScaleMode(ScaleUnit::Millimeters);
    PrintSource(canvas, BL, c);
    const auto texts = canvas.itemsOfKind(ItemKind::Text);
    ASSERT_EQ(texts.size(), 3u) << BL;
    EXPECT_EQ(texts[1].text, "--");
    // The line height of the half-size font, divided by the scale once more.
    const double h = 1.25 * (10.0 / BL) * kMmPerPoint / BL;
    for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(texts[j].y, 60.0 / BL + double(j) * 1.5 * h, 1e-4) << BL << "/" << j;
  }
}

// A row whose period cannot be read fails the notice's read: the error is
// shown, then the notice counts as one without payment data.
TEST_F(IntermediateWindow, AnUnreadablePeriodFailsTheRead) {
  MsgBoxScript boxes;
  displayNameNotice(1, "202603", "从2026-03-01至2026-03-31止", "从某日至某日止");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->MSFlexGrid1->setRow(1);
  boxes.expect("-1|日期范围“从某日至某日止”不能转换为日期");
  boxes.expect("所选客户本期【202603】无缴费数据！", vbOK, "系统提示");
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->数据.合计文本, "");
  EXPECT_TRUE(w->数据.项目.empty());
  EXPECT_TRUE(drawn().isEmpty());
  for (const char* f : {"能耗费通知单Print.INI", "能耗费通知单.INI"}) QFile::remove(settings::dataPath(f));
}

// A print run that reaches a notice whose data cannot be read shows the
// loader's own box (the error's number, "|" and its description, an OK
// button, no title of its own), and nothing is printed.
TEST_F(IntermediateWindow, APrintRunEndedByAnUnreadableNoticeShowsTheLoadersBox) {
  MsgBoxScript boxes;
  displayNameNotice(1, "202603", "从2026-03-01至2026-03-31止", "从某日至某日止");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  QTemporaryDir dir;
  const QString file = dir.filePath("failed.pdf");
  printPagesToPdf(file, 1, 1);
  boxes.expect("-1|日期范围“从某日至某日止”不能转换为日期", vbOK, "");
  ASSERT_TRUE(w->Command3->isEnabled());
  w->Command3->click();
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
  EXPECT_FALSE(QFileInfo(file).size() > 0);
  for (const char* f : {"能耗费通知单Print.INI", "能耗费通知单.INI"}) QFile::remove(settings::dataPath(f));
}

// A notice's load rebuilds the rows of its format's kind only: the receivable
// rows of a by-code notice stay beside the lines of a display-name notice
// shown after it, and those lines stay when a by-code notice is shown again.
TEST_F(IntermediateWindow, ALoadKeepsTheRowsOfTheOtherFormatKind) {
  MsgBoxScript boxes;
  textfile::writeText(settings::dataPath("能耗费通知单Print.INI"), kLayout);
  textfile::writeText(settings::dataPath("能耗费通知单.INI"), "150,100\r\n");
  专项审核权限 = true;
  contract("C1", "甲公司", {室A1});
  segment("C1", "01", "2026-01-01", "2026-12-31", "", 1);
  segment("C1", "03", "2026-01-01", "2026-12-31", "", 1);
  row("C1", "01", "202603", "100");
  row("C1", "03", "202603", "60");
  open();
  const auto listFor = [&](const QString& format) {
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, format);
    w->Text5[0]->setText("202603");
    choose(w->Combo3, "晴廊路88号A座");
    w->Command4_Click();
  };
  const auto rows = [&] {
    QStringList out;
    for (const auto& r : w->数据.应收) out << r.ZJ_LX + "=" + r.ZJ_JE.toString2();
    return out;
  };
  const auto lines = [&] {
    QStringList out;
    for (const auto& r : w->数据.项目) out << r.显示名称 + "=" + r.ZJ_JE.toString2();
    return out;
  };
  listFor("租赁通知单");
  w->Check3->setChecked(true);
  w->Check3_Click();
  w->Command2_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(rows(), QStringList{"01=100.00"});
  EXPECT_TRUE(lines().isEmpty());

  listFor("能耗费通知单");
  w->Check3->setChecked(true);
  w->Check3_Click();
  w->Command2_Click();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(lines(), QStringList{"能耗费=60.00"});
  EXPECT_EQ(rows(), QStringList{"01=100.00"});
  EXPECT_EQ(w->数据.合计文本, "60.00");

  listFor("租赁通知单");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  user::clickTab(w->TabStrip1, 0);
  user::clickCell(w->MSFlexGrid1, 1, 1);
  EXPECT_EQ(rows(), QStringList{"01=100.00"});
  EXPECT_EQ(lines(), QStringList{"能耗费=60.00"});
  EXPECT_EQ(w->数据.合计文本, "100.00");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  for (const char* f : {"能耗费通知单Print.INI", "能耗费通知单.INI"}) QFile::remove(settings::dataPath(f));
}

// A list of more notices than a print run's 16-bit page numbers reach refuses
// 打印 with "溢出" before the print dialog; every dialog opens on all pages.
TEST_F(IntermediateWindow, APrintRunOfMoreThan32767NoticesOverflows) {
  MsgBoxScript boxes;
  oneNotice();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  const auto copies = [&](int n) {
    t.db().exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < " + QString::number(n) +
                ") INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式, 本月应收) "
                "SELECT 'C1', '202603', '租赁通知单', 100 FROM k");
  };
  int dialogs = 0;
  print_output::setDialogRunner([&](QDialog& d) {
    auto* dialog = dynamic_cast<QPrintDialog*>(&d);
    if (!dialog) return int(QDialog::Rejected);
    ++dialogs;
    EXPECT_EQ(dialog->printer()->printRange(), QPrinter::AllPages);
    EXPECT_EQ(dialog->maxPage(), 32767);
    return int(QDialog::Rejected);
  });
  print_output::currentPrinter().setPrintRange(QPrinter::PageRange);
  copies(32767 - 1);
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
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// 刷新 clears the preview and, when the printer's drawing area is not the
// format's paper to the last digit, says what to set; the preview area is
// enabled either way.
TEST_F(IntermediateWindow, RefreshComparesThePrintersAreaWithThePaper) {
  QPrinter& printer = print_output::currentPrinter();
  const QPageLayout before = printer.pageLayout();
  const QPrinter::OutputFormat format = printer.outputFormat();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const auto area = [&](double width, double height) {
    ASSERT_TRUE(printer.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                                  QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                                  QPageLayout::Millimeter)));
  };
  const QString hint = "打印机的纸张规格与通知单纸张设置规格不同\n请把打印机纸张设置为宽=%1mm 长=%2mm规格\n"
                       "(预览没有影响，你在打印时在打印对话框里进行设置)";
  struct Case {
    const char* paper;
    double width, height;  // the printer's drawing area
    const char* wide;      // "" when no message
    const char* tall;
  } cases[] = {
      {"210,297\r\n", 210, 297, "", ""},
      {"210,297\r\n", 210, 296, "210", "297"},
      {"210,297\r\n", 211, 297, "210", "297"},
      {"210.5,297\r\n", 210, 297, "210.5", "297"},
      // The paper's size is a single: written as its shortest text.
      {"210.123456789,297\r\n", 210, 297, "210.12346", "297"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.paper);
    textfile::writeText(settings::dataPath("租赁通知单.INI"), k.paper);
    open();
    user::choose(w->Combo1, "租赁通知单", Qt::MatchExactly);
    area(k.width, k.height);
    w->picPrint->画布().Print("旧的内容");
    w->PicBOX->setEnabled(false);
    MsgBoxScript boxes;
    if (*k.wide) boxes.expect(hint.arg(k.wide, k.tall), vbOK, 程序名());
    w->刷新();
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    if (*k.wide) {
      ASSERT_EQ(boxes.calls().size(), 1u);
      EXPECT_EQ(boxes.calls().back().buttons, vbOKOnly);
    }
    EXPECT_TRUE(drawn().isEmpty()) << drawn().join("|").toStdString();
    EXPECT_TRUE(w->PicBOX->isEnabled());
    windowRegistry().closeAll();
  }
  printer.setPageLayout(before);
  printer.setOutputFormat(format);
}

// The print dialog offers the listed notices 1 to N, all of them preset; a
// range prints those rows' notices one a page and leaves the last printed
// row current; a cancel prints and says nothing.
TEST_F(IntermediateWindow, APrintRunPrintsTheRangesRowsAndEndsOnTheLast) {
  MsgBoxScript boxes;
  oneNotice();
  t.db().exec("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式, 本月应收) "
              "SELECT 合同编号, 单据年月, 格式, 本月应收 FROM 收费通知单信息");
  t.db().exec("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式, 本月应收) "
              "SELECT 合同编号, 单据年月, 格式, 本月应收 FROM 收费通知单信息");
  t.db().exec("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 格式, 本月应收) "
              "SELECT 合同编号, 单据年月, 格式, 本月应收 FROM 收费通知单信息 WHERE ID = "
              "(SELECT MIN(ID) FROM 收费通知单信息)");
  user::clickTab(w->TabStrip1, 0);
  user::choose(w->Combo3, "晴廊路88号A座");
  ASSERT_EQ(w->MSFlexGrid1->Rows() - 1, 5);
  w->MSFlexGrid1->setRow(1);
  QTemporaryDir dir;
  const QString file = dir.filePath("range.pdf");
  int dialogs = 0;
  printPagesToPdf(file, 3, 4, [&](QPrintDialog& d) {
    ++dialogs;
    EXPECT_EQ(d.minPage(), 1);
    EXPECT_EQ(d.maxPage(), 5);
    EXPECT_EQ(d.printer()->printRange(), QPrinter::AllPages);
    EXPECT_EQ(d.printer()->fromPage(), 1);
    EXPECT_EQ(d.printer()->toPage(), 5);
  });
  user::click(w->Command3);
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setOutputFormat(QPrinter::NativeFormat);
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 4);
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 2);
  // Cancelled: nothing printed, nothing said.
  const QString cancelled = dir.filePath("cancelled.pdf");
  print_output::setDialogRunner([&](QDialog& d) {
    if (auto* dialog = dynamic_cast<QPrintDialog*>(&d)) dialog->printer()->setOutputFileName(cancelled);
    return int(QDialog::Rejected);
  });
  w->MSFlexGrid1->setRow(2);
  user::click(w->Command3);
  print_output::setDialogRunner({});
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setOutputFormat(QPrinter::NativeFormat);
  EXPECT_FALSE(QFileInfo::exists(cancelled));
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// The demo office as a new user meets it.
TEST(IntermediateNoticeDemo, GeneratesListsAndShowsNoticesOnTheDemoData) {
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  auto* w = openWindow();
  ASSERT_NE(w, nullptr);
  MsgBoxScript boxes;
  w->Combo2->setCurrentIndex(w->Combo2->findText("01", Qt::MatchStartsWith));
  ASSERT_GE(w->Combo2->currentIndex(), 0);
  w->Combo1->setCurrentIndex(w->Combo1->findText("租金收款通知单"));
  ASSERT_GE(w->Combo1->currentIndex(), 0);
  EXPECT_TRUE(w->Command3->isEnabled());
  w->Combo3->setCurrentIndex(w->Combo3->findText("晴廊路88号A座"));
  ASSERT_GE(w->Combo3->currentIndex(), 0);
  w->Command4_Click();
  EXPECT_TRUE(w->Command2->isEnabled());
  w->Check3->setChecked(true);
  w->Check3_Click();
  w->Command2_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_GE(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(dbvalue::integer(t.db().scalar(
                "SELECT COUNT(*) FROM 收费通知单信息 n WHERE n.格式 = '租金收款通知单' AND n.本月应收 <> "
                "(SELECT SUM(w.ZJ_JE) FROM WYZJ w WHERE w.收费通知ID = n.ID)")),
            0);
  // 晴廊书店's rent is waived this month: its notice totals zero, the list
  // click refuses it and the page buttons draw it.
  EXPECT_EQ(Money::fromVariant(t.db().scalar("SELECT 合计金额 FROM 收费通知单信息 WHERE 合同编号 = 'HT2026-T03' "
                                             "AND 格式 = '租金收款通知单'"))
                .toString2(),
            "0.00");
  int zero = 0;
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
    if (w->MSFlexGrid1->TextMatrix(r, 2) == "晴廊书店") zero = r;
  ASSERT_GT(zero, 0);
  w->MSFlexGrid1->setRow(zero);
  boxes.expect("所选客户本期【" + w->Text5[0]->text() + "】无缴费数据！", vbOK, "系统提示");
  w->MSFlexGrid1_Click();
  EXPECT_TRUE(boxes.done());
  if (zero == 1) {
    w->Command6_Click(0);
  } else {
    w->MSFlexGrid1->setRow(zero - 1);
    w->Command6_Click(2);  // next
  }
  EXPECT_EQ(w->MSFlexGrid1->Row(), zero);
  EXPECT_TRUE(drawnTexts(w->picPrint).contains("晴廊书店")) << drawnTexts(w->picPrint).join("|").toStdString();
  w->Command6_Click(0);
  EXPECT_TRUE(drawnTexts(w->picPrint).contains(w->MSFlexGrid1->TextMatrix(1, 2)));
  w->resize(1500, 900);
  saveScreenshot(w, "intermediate_notice_demo");
  ASSERT_TRUE(w->Command7->isEnabled());
  user::click(w->Command7);  // 显示明细 has no action of its own
  EXPECT_FALSE(w->PicMX->isVisible());
  windowRegistry().closeAll();
  数据库连接 = Database();
}

}  // namespace

// 全选 ticks every contract node and leaves the other nodes as they are;
// clearing it clears every node, also those ticked by hand.
// The contract tree offers a contract by its rows' empty payment date and
// notice alone: a row settled or adjusted but not paid lists its contract, a
// paid row or one on a notice does not.
TEST_F(IntermediateWindow, TheContractTreeOffersRowsSettledOrAdjustedButNotPaid) {
  Database& db = t.db();
  contract("C3", "丙公司", {室A1});
  contract("C4", "丁公司", {室A1});
  contract("C5", "戊公司", {室A1});
  db.exec("UPDATE WYZJ SET ZJ_JZRQ = '2026-03-10 00:00:00' WHERE ZJ_ID = ?", {row("C3", "01", "202602", "40")});
  db.exec("UPDATE WYZJ SET ZJ_TZRQ = '2026-03-10 00:00:00' WHERE ZJ_ID = ?", {row("C4", "01", "202602", "60")});
  db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-10 00:00:00' WHERE ZJ_ID = ?", {row("C5", "01", "202602", "70")});
  open();
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  if (w->Check2->isChecked()) user::click(w->Check2);
  user::click(w->Command4);
  const QString L = QString::number(楼A);
  EXPECT_NE(w->tree1_.find("HC3@" + L), nullptr);  // settled, unpaid
  EXPECT_NE(w->tree1_.find("HC4@" + L), nullptr);  // adjusted, unpaid
  EXPECT_EQ(w->tree1_.find("HC5@" + L), nullptr);  // paid
}

TEST_F(IntermediateWindow, SelectAllTicksTheContractsAndClearingItClearsEveryNode) {
  contract("C1", "甲公司", {室A1});
  contract("C2", "乙公司", {室B1});
  for (const char* c : {"C1", "C2"}) {
    segment(c, "01", "2026-01-01", "2026-12-31", "", 1);
    row(c, "01", "202603", "100");
  }
  open();
  choose(w->Combo2, "01 晴廊中心");
  choose(w->Combo1, "租赁通知单");
  w->Text5[0]->setText("202603");
  choose(w->Combo3, "晴廊路88号A座");
  user::click(w->Command4);
  ASSERT_GT(w->tree1_.count(), 3);
  user::clickTab(w->TabStrip1, 1);
  // By hand: the ended contracts' group of the second building.
  QTreeWidgetItem* ended = w->tree1_.find("Z" + QString::number(楼B) + " ZZ");
  ASSERT_NE(ended, nullptr);
  user::tickNode(w->TreeView1, ended);
  ASSERT_TRUE(通知树::ticked(ended));
  user::click(w->Check3);
  ASSERT_TRUE(w->Check3->isChecked());
  for (int p = 1; p <= w->tree1_.count(); ++p) {
    QTreeWidgetItem* n = w->tree1_.node(p);
    const QString key = 通知树::key(n);
    SCOPED_TRACE(key.toStdString());
    if (key.startsWith('H')) EXPECT_TRUE(通知树::ticked(n));
    else EXPECT_EQ(通知树::ticked(n), n == ended);
  }
  user::click(w->Check3);
  for (int p = 1; p <= w->tree1_.count(); ++p) EXPECT_FALSE(通知树::ticked(w->tree1_.node(p))) << p;
}

// A format by display name itemises the codes of its items marked 显示明细,
// a display name shared by several items with all their codes, by the
// length of the code, then the code; a format whose items have none marked
// itemises none; a format by code leaves the list as it was.
TEST_F(IntermediateWindow, AFormatByDisplayNameItemisesTheCodesOfItsMarkedItems) {
  textfile::writeText(settings::dataPath("能耗费通知单Print.INI"), kLayout);
  textfile::writeText(settings::dataPath("能耗费通知单.INI"), "150,100\r\n");
  专项审核权限 = true;
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('103', '冷水费', '能耗费', '能耗')");
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('21', '电费', '能耗费', '能耗')");
  t.db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('04', '电梯费', '公摊费', '物业')");
  t.db().exec("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目) VALUES ('能耗费通知单', '公摊费')");
  open();
  choose(w->Combo1, "能耗费通知单");
  EXPECT_TRUE(w->显示明细项目列表.isEmpty());  // none marked
  t.db().exec("UPDATE 通知单类型对应收费项目 SET 显示明细 = 1 WHERE 类型 = '能耗费通知单' AND 收费项目 = '能耗费'");
  choose(w->Combo1, "租赁通知单");
  choose(w->Combo1, "能耗费通知单");
  EXPECT_EQ(w->显示明细项目列表, (QStringList{"03", "21", "103"}));
  choose(w->Combo1, "租赁通知单");  // by code: the list stays
  EXPECT_EQ(w->显示明细项目列表, (QStringList{"03", "21", "103"}));
}
