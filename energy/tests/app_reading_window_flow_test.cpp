// The app readings window from reading to import: the grid rows with their
// references and marks, a confirmed row imported, the month empty after it,
// and an import of a grid the window did not fill refused.
#include <gtest/gtest.h>

#include <QApplication>

#include "energy/app_reading_import_window.h"
#include "energy/energy.h"
#include "energy/tests/app_reading_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"

namespace {

class AppReadingWindowFlow : public AppReadingFixture {
 protected:
  void SetUp() override {
    AppReadingFixture::SetUp();
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm能耗APP抄见数导入")) energy::register_windows(reg);
    w = dynamic_cast<frm能耗APP抄见数导入*>(reg.open("frm能耗APP抄见数导入", OpenHow::Front));
    ASSERT_NE(w, nullptr);
    w->Combo1->setCurrentIndex(w->Combo1->findText("电表"));
    w->Combo2->setCurrentIndex(w->Combo2->findText("01 晴廊中心"));
    w->Combo4->setCurrentIndex(w->Combo4->findText("2025"));
    w->Combo5->setCurrentIndex(w->Combo5->findText("03"));
  }
  void TearDown() override {
    windowRegistry().closeAll();
    AppReadingFixture::TearDown();
  }
  frm能耗APP抄见数导入* w = nullptr;
};

const QString kYes = QString(QChar(0x221A));
const QString kNo = QString(QChar(0x00D7));

}  // namespace

TEST_F(AppReadingWindowFlow, ReadConfirmAndImport) {
  stored("E1", "202502", "500", "60", b1, "HT-01");
  stored("E1", "202501", "440", "58", b1, "HT-01");
  app("E1", "2025-03-10", "1234.56");
  app("E2", "2025-03-12", "80.25");
  MsgBoxScript boxes;
  ASSERT_EQ(w->List1->count(), 3);
  w->Command3_Click();
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 3);
  const QStringList e1{"1", "E1【咖啡店】", "商铺用电", "晴廊路8号A座101", "晴廊咖啡", "2025-03-10", "1234.6", "500.0",
                       "734.6", "0", "9.8", "10.00", kYes, kNo, "", kNo, "", "1"};  // 9.8 = (58 + 60) / 12
  for (int c = 0; c < 18; ++c) EXPECT_EQ(g->TextMatrix(1, c), e1[c]) << c;
  EXPECT_EQ(g->CellForeColor(1, 13), QColor(255, 0, 0));
  EXPECT_EQ(g->CellForeColor(1, 12), QColor(0, 0, 255));
  EXPECT_TRUE(g->CellFontBold(1, 15));
  EXPECT_EQ(g->TextMatrix(2, 8), "160.5");
  EXPECT_EQ(g->TextMatrix(2, 10), "");
  EXPECT_EQ(g->TextMatrix(2, 15), kYes);
  // The checks leave the last row's 耗量正常 cell current.
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 15);
  saveScreenshot(w, "app_reading_analysis");

  // Row 1 failed its checks and is confirmed by hand; row 2 passed them.
  g->setRow(1);
  g->setCol(frm能耗APP抄见数导入::租户确认列);
  w->检查确认切换(g);
  boxes.expect("APP抄表数据已导入完成!", vbOK, "系统提示!");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503'"), 2);
  EXPECT_EQ(number("SELECT 耗量 FROM 单元抄表信息 WHERE 年月 = '202503' AND 设置ID = ?", {b1}), "734.56");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对人 = '张明'"), 2);
  // The grid keeps its rows; a second import writes them again into the
  // same month rows, with the same values, and stamps them again.
  EXPECT_EQ(g->Rows(), 3);
  db.exec("UPDATE 能耗APP抄见数 SET 核对人 = '李红'");
  boxes.expect("APP抄表数据已导入完成!", vbOK, "系统提示!");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 年月 = '202503'"), 2);
  EXPECT_EQ(number("SELECT 耗量 FROM 单元抄表信息 WHERE 年月 = '202503' AND 设置ID = ?", {b1}), "734.56");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对人 = '张明'"), 2);

  boxes.expect("没有202503的能耗APP抄表数据\r\n或者202503的能耗APP抄见数已导入！", vbOK, "系统提示");
  w->Command3_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(g->Rows(), 1);
}

TEST_F(AppReadingWindowFlow, UpperGridAndAGridNotReadByTheWindow) {
  app("P1", "2025-03-03", "1300");
  MsgBoxScript boxes;
  w->Option1[1]->setChecked(true);
  w->Command3_Click();
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 1), "P1");
  EXPECT_EQ(g->TextMatrix(1, 4), "1300.0");
  EXPECT_EQ(g->TextMatrix(1, 6), "1300.0");
  EXPECT_EQ(g->TextMatrix(1, 13), kYes);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 13);
  EXPECT_TRUE(g->isVisible());

  // The tenant grid holds rows the window did not read: nothing is imported.
  w->Option1[0]->setChecked(true);
  w->MSFlexGrid1->setRows(2);
  w->MSFlexGrid1->setTextMatrix(1, 8, "5.0");
  w->MSFlexGrid1->setTextMatrix(1, 16, kYes);
  boxes.expect("请先读入抄见数!", vbOK, "系统提示");
  w->Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 能耗APP抄见数 WHERE 核对日期 IS NOT NULL"), 0);

  // No office chosen.
  w->Combo2->setCurrentIndex(-1);
  boxes.expect("请选择管理处!", vbOK, "系统提示");
  w->Command3_Click();
  EXPECT_TRUE(boxes.done());
}

// 上年同期耗量 is "0" only when nothing was stored for last year's month; a
// stored consumption of zero shows with its decimal like any other.
TEST_F(AppReadingWindowFlow, LastYearConsumptionOfZeroShowsItsDecimal) {
  stored("E1", "202403", "100", "0", b1, "HT-01");
  stored("P1", "202403", "900", "0");
  app("E1", "2025-03-10", "120");
  app("E2", "2025-03-12", "80");
  app("P1", "2025-03-03", "1300");
  MsgBoxScript boxes;
  w->Command3_Click();
  FlexGrid* t = w->MSFlexGrid1;
  ASSERT_EQ(t->Rows(), 3);
  EXPECT_EQ(t->TextMatrix(1, 1), "E1【咖啡店】");
  EXPECT_EQ(t->TextMatrix(1, 9), "0.0");
  EXPECT_EQ(t->TextMatrix(2, 1), "E2");
  EXPECT_EQ(t->TextMatrix(2, 9), "0");

  w->Option1[1]->setChecked(true);
  w->Command3_Click();
  FlexGrid* u = w->MSFlexGrid2;
  ASSERT_GE(u->Rows(), 2);
  EXPECT_EQ(u->TextMatrix(1, 1), "P1");
  EXPECT_EQ(u->TextMatrix(1, 7), "0.0");
  EXPECT_TRUE(boxes.done());
}

// A meter read twice in the month: both rows are marked repeated in red (not
// bold); in the tenant grid neither reading is normal, in the upper grid
// 耗量正常 stays as the comparisons left it.
TEST_F(AppReadingWindowFlow, RepeatedReadingsAreMarkedInBothGrids) {
  app("E1", "2025-03-10", "1234.56");
  app("E1", "2025-03-20", "1240");
  app("E2", "2025-03-12", "80.25");
  app("P1", "2025-03-03", "1300");
  app("P1", "2025-03-28", "1310");
  MsgBoxScript boxes;
  w->show();
  QApplication::processEvents();
  user::click(w->Command3);
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);
  int repeated = 0;
  for (int r = 1; r < g->Rows(); ++r) {
    if (!g->TextMatrix(r, 1).startsWith("E1")) {
      EXPECT_EQ(g->TextMatrix(r, 14), "") << r;
      EXPECT_EQ(g->TextMatrix(r, 15), kYes) << r;
      continue;
    }
    ++repeated;
    EXPECT_EQ(g->TextMatrix(r, 14), kYes) << r;
    EXPECT_EQ(g->CellForeColor(r, 14), QColor(255, 0, 0)) << r;
    EXPECT_FALSE(g->CellFontBold(r, 14)) << r;
    EXPECT_EQ(g->TextMatrix(r, 13), kYes) << r;  // no average: the comparison passes
    EXPECT_EQ(g->TextMatrix(r, 15), kNo) << r;
    EXPECT_EQ(g->CellForeColor(r, 15), QColor(255, 0, 0)) << r;
    EXPECT_TRUE(g->CellFontBold(r, 15)) << r;
  }
  EXPECT_EQ(repeated, 2);

  user::click(w->Option1[1]);
  user::click(w->Command3);
  g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 3);
  for (int r = 1; r < g->Rows(); ++r) {
    EXPECT_EQ(g->TextMatrix(r, 12), kYes) << r;
    EXPECT_EQ(g->CellForeColor(r, 12), QColor(255, 0, 0)) << r;
    EXPECT_EQ(g->TextMatrix(r, 13), kYes) << r;
    EXPECT_EQ(g->CellForeColor(r, 13), QColor(0, 0, 255)) << r;
  }
}
