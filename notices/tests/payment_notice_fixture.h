// A small office for the payment-notice tests: office 01 (晴廊中心) with two
// buildings, contracts with units in them, charge items 01 租金, 02 管理费,
// 03 空调费 (display name 能耗费) and 06 停车费, two formats (by code and by
// display name), and helpers that store segments and receivable rows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "common/print_output.h"
#include "common/session.h"
#include "toolkit/print/preview_page.h"
#include "toolkit/ui/flex_grid.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"

namespace payment_notice_fixture {

// Chooses the entry of a list box by its text.
inline void choose(QComboBox* box, const QString& text) {
  const int i = box->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
}
// The payers of the notices a building lists in a notice window, in list
// order, after the building is chosen.
template <class Window>
QStringList listedPayers(Window* w, const QString& building) {
  QStringList payers;
  const int i = w->Combo3->findText(building);
  EXPECT_GE(i, 0) << building.toStdString();
  w->Combo3->setCurrentIndex(i);
  w->Combo3_Click();
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r) payers << w->MSFlexGrid1->TextMatrix(r, 2);
  return payers;
}
// The notice list of a window after a list was shown: the address and the
// payer columns keep the widths that the list's heading string gives them
// (the grid shows numbers and dates whole by itself), the key column is
// hidden, and the list's pane has the width it had before.
template <class Window>
void expectListAtHeadingWidths(Window* w, const QString& headings, int paneWidth) {
  FlexGrid fresh;
  fresh.setFont(w->MSFlexGrid1->font());
  fresh.setFormatString(headings);
  ASSERT_EQ(w->MSFlexGrid1->Cols(), fresh.Cols());
  for (int c : {1, 2}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(w->MSFlexGrid1->ColWidth(c), fresh.ColWidth(c));
  }
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(fresh.Cols() - 1), 0);
  const auto* pane = w->template findChild<QWidget*>("LeftPane");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->width(), paneWidth);
}
// Widening the preview area (Command29) and then resizing the window puts the
// area back beside the hidden left panel's place, `rightGap` pixels in from
// the window's right edge; restoring (Command28) sets it beside the panel.
template <class Window>
void expectResizeWhileWidenedKeepsThePanelsPlace(Window* w, int rightGap) {
  w->resize(1400, 800);
  QApplication::processEvents();
  QWidget* pane = w->template findChild<QWidget*>("LeftPane");
  ASSERT_NE(pane, nullptr);
  const int beside = w->PicBOX->x();
  ASSERT_GE(beside, pane->width());
  const auto gap = [&] { return w->body()->width() - (w->PicBOX->x() + w->PicBOX->width()); };
  EXPECT_EQ(gap(), rightGap);
  user::click(w->Command29);
  QApplication::processEvents();
  EXPECT_FALSE(pane->isVisible());
  EXPECT_LT(w->PicBOX->x(), pane->width());
  EXPECT_EQ(gap(), 0);  // the whole client width
  w->resize(1300, 760);
  QApplication::processEvents();
  EXPECT_EQ(w->PicBOX->x(), beside);
  EXPECT_EQ(gap(), rightGap);
  EXPECT_FALSE(pane->isVisible());
  ASSERT_TRUE(w->Command28->isEnabled());
  user::click(w->Command28);
  QApplication::processEvents();
  EXPECT_TRUE(pane->isVisible());
  EXPECT_EQ(w->PicBOX->x(), beside);
}
// The texts drawn on a preview page, in drawing order.
inline QStringList drawnTexts(预览页* page) {
  QStringList out;
  for (const CanvasItem& i : page->画布().items())
    if (i.kind == ItemKind::Text) out << i.text;
  return out;
}
// The filled boxes drawn on a preview page (the bars of a barcode).
inline int filledBoxes(预览页* page) {
  int n = 0;
  for (const CanvasItem& i : page->画布().items()) n += i.kind == ItemKind::FilledBox;
  return n;
}

class NoticeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& db = t.db();
    数据库连接 = db;
    登录测试用户();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, GYD_DZ, GYD_TEL, 单位名称, 开户银行, 银行账号, 商用物业, 对应部门代号) "
            "VALUES ('01', '晴廊中心', '晴廊路88号', '555-1', '晴廊物业', '工行', '6222', 1, 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '晴廊广场', 1, 'D01')");
    db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
    for (const char* sql : {"INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('01', '租金', '租金', '租赁')",
                            "INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('02', '管理费', '物业费', '物业')",
                            "INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('03', '空调费', '能耗费', '能耗')",
                            "INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('06', '停车费', '停车费', '停车')"})
      db.exec(sql);
    db.exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('租赁通知单', 0, 210, 140), "
            "('能耗费通知单', 1, 210, 297)");
    for (const char* f : {"租赁通知单", "能耗费通知单"})
      db.exec("INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, "
              "dFontsize, sDataType) VALUES (?, '客户名称', 1, -1, 20, 20, 0, 0, '宋体', 10, 'T')",
              {QString(f)});
    for (const char* item : {"01", "02", "06"})
      db.exec("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目) VALUES ('租赁通知单', ?)", {QString(item)});
    db.exec("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目) VALUES ('能耗费通知单', '能耗费')");
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路88号', 'A座')", {}, "L_ID");
    楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'B', '晴廊路9号', 'B座')", {}, "L_ID");
    for (qint64 L : {楼A, 楼B})
      db.exec("INSERT INTO 楼域范围设置 (工号, 区域代号, L_ID) VALUES ('1001', '01', ?)", {L});
    室A1 = unit(楼A, "1201");
    室A2 = unit(楼A, "1202");
    室B1 = unit(楼B, "101");
  }
  void TearDown() override { 数据库连接 = Database(); }

  qint64 unit(qint64 L, const QString& no) {
    return t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {L, no}, "S_ID");
  }
  // A contract of office 01 with units; 终止 "YYYY-MM-DD" or empty.
  qint64 contract(const QString& no, const QString& party, const std::vector<qint64>& units,
                  const QString& end = "2030-12-31", const QString& terminated = {}, const QString& office = "01") {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 客户编号, 对方单位, 座落, 面积, 终止日期, 合同中止日期, 合同类型) "
        "VALUES (?, ?, ?, ?, ?, 80, ?, ?, '01')",
        {no, office, "K" + no, party, "[晴廊路88号A座]" + no, end.isEmpty() ? QVariant() : QVariant(end + " 00:00:00"),
         terminated.isEmpty() ? QVariant() : QVariant(terminated + " 00:00:00")},
        "ID");
    for (qint64 u : units) t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, u});
    return id;
  }
  // A charge segment; start month "" leaves 通知单打印起始月份 empty.
  qint64 segment(const QString& no, const QString& item, const QString& from, const QString& to,
                 const QString& startMonth, const QVariant& months) {
    return t.db().insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 通知单打印起始月份, "
        "通知单打印月份数) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {no, item, item == "01" ? "租金" : "管理费", from + " 00:00:00",
         to.isEmpty() ? QVariant() : QVariant(to + " 00:00:00"), startMonth.isEmpty() ? QVariant() : QVariant(startMonth),
         months},
        "ID");
  }
  qint64 row(const QString& no, const QString& item, const QString& month, const QString& amount,
             const QVariant& segmentId = {}) {
    return t.db().insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费时段ID) VALUES (?, ?, ?, ?, ?)",
                         {no, item, month, amount, segmentId}, "ZJ_ID");
  }
  qint64 count(const QString& sql, const QVariantList& p = {}) { return dbvalue::integer(t.db().scalar(sql, p)); }

  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  qint64 楼A = 0, 楼B = 0, 室A1 = 0, 室A2 = 0, 室B1 = 0;
};


// Answers the printer dialog with pages `from` to `to` into the PDF file
// `file`; `check` looks at the dialog first. Any other dialog is cancelled.
inline void printPagesToPdf(const QString& file, int from, int to,
                            std::function<void(QPrintDialog&)> check = {}) {
  print_output::setDialogRunner([=](QDialog& d) {
    auto* dialog = dynamic_cast<QPrintDialog*>(&d);
    if (!dialog) return int(QDialog::Rejected);
    if (check) check(*dialog);
    QPrinter* p = dialog->printer();
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(file);
    p->setPrintRange(QPrinter::PageRange);
    p->setFromTo(from, to);
    return int(QDialog::Accepted);
  });
}

// A page size around a notice window's preview area and what the area then
// shows: the page centred where it fits, a bar where it overhangs.
struct 预览页情形 {
  const char* what;
  double dw, dh;  // the page's size less the area's (mm)
  bool h, v;      // the bars shown
  int hMax, vMax;  // their ranges, where shown
};
// The cases every notice window's preview meets alike: a page that fits, one
// that needs both bars as it fits the width with less than 7 mm to spare,
// one that fits beside the vertical bar, and one wider only.
inline const std::vector<预览页情形> k预览页情形 = {
    {"smaller", -20, -20, false, false, 0, 0},
    {"3 mm narrower, taller", -3, 10, true, true, 4, 17},
    {"as wide as the area less 7 mm, taller", -7, 10, false, true, 0, 17},
    {"10 mm wider, 9 mm lower", 10, -9, true, false, 17, 0},
};
// For each case: `paper` gives the page the size asked for and returns the
// size kept (cut to what its store holds); then the page's place and the
// bars are checked.
template <class Window>
void 检查预览页(Window* w, const std::vector<预览页情形>& cases,
               const std::function<std::pair<double, double>(double, double)>& paper) {
  ASSERT_NE(w->HScroll1, nullptr);
  ASSERT_NE(w->VScroll1, nullptr);
  QWidget* area = w->PicBOX->viewport();
  const double s = 预览页::每毫米像素();
  const double W = area->width() / s, H = area->height() / s;
  ASSERT_GT(W, 40);
  ASSERT_GT(H, 40);
  for (const 预览页情形& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [w0, h0] = paper(W + c.dw, H + c.dh);
    EXPECT_EQ(w->HScroll1->isVisible(), c.h);
    EXPECT_EQ(w->VScroll1->isVisible(), c.v);
    EXPECT_NEAR(w->picPrint->x() / s, c.h ? 0 : (W - w0) / 2, 0.5);
    EXPECT_NEAR(w->picPrint->y() / s, c.v ? 0 : (H - h0) / 2, 0.5);
    if (c.h) {
      EXPECT_EQ(w->HScroll1->maximum(), c.hMax);
    }
    if (c.v) {
      EXPECT_EQ(w->VScroll1->maximum(), c.vMax);
    }
  }
}

}  // namespace payment_notice_fixture
