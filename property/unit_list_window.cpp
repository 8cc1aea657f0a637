/*
 * Shows the office's unit map at a chosen date, with the contract and charges of a clicked unit,
 * and serves as the unit picker of a new contract. The constructor places the controls, and
 * Form_Load sets the date before the base class loads, since 地图日期() answers with that date. A
 * click on Picture3 fills the panel from the kept record, then reads the contract, whose number on
 * the panel is the key for reading the charges. 房源状态 recolours from the kept records without a
 * database read.
 */
#include "property/unit_list_window.h"

#include <QApplication>

#include "common/session.h"
#include "property/map_widgets.h"
#include "property/property_common.h"
#include "property/unit_contract.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/grid_fit.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/clock/clock.h"

using namespace property::状态图;

namespace property {

// Built empty on first use, so the getter may run before the setter; both share this one object
// through the reference.
static 房源选择接收者& receiver() {
  static 房源选择接收者 r;
  return r;
}

void 设置房源选择接收者(房源选择接收者 r) { receiver() = std::move(r); }
// Hands out a copy, which a later 设置房源选择接收者 does not change. Calling an empty one throws
// std::bad_function_call, so test it first.
房源选择接收者 房源选择接收者当前() { return receiver(); }

}  // namespace property

namespace {
// Fifteen twips make one pixel, and the division truncates: px(3180) = 212, px(6405) = 427.
constexpr int px(int twips) { return twips / 15; }

QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  l->adjustSize();
  return l;
}
}  // namespace

frm房源一览表::frm房源一览表() : 单元地图窗口("frm房源一览表", 地图窗口::房源一览表) {
  QWidget* b = body();
  Label9 = caption(b, "日期", px(6360), px(135));
  Label9->setObjectName("Label9");
  // 地图日期() dereferences this pointer, so it must not be called before this line has run.
  DTPicker1 = new QDateEdit(b);
  DTPicker1->setObjectName("DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setGeometry(px(6780), px(90), px(1560), px(360));

  // The detail panel: the unit, its contract and, from 3180 twips down, the
  // contract's charges.
  QFrame* p = Picture4;
  // Positions here are pixels, not twips. The wide values end at x = 426 (44 + 382), and the grid
  // below starts at y = 212.
  caption(p, "单元", 10, 5);
  Label4[7]->setGeometry(44, 4, 100, 18);
  caption(p, "租赁面积", 156, 5);
  Label4[0]->setGeometry(212, 4, 80, 18);
  property::地图窗体::平方米(p, 295, 5);
  caption(p, "层次", 322, 5);
  Label4[2]->setGeometry(352, 4, 74, 18);
  caption(p, "客户", 10, 25);
  Label4[1]->setGeometry(44, 24, 382, 34);
  Label4[5]->setGeometry(10, 60, 416, 18);
  Label4[3]->setGeometry(10, 80, 150, 18);
  Label4[4]->setGeometry(170, 80, 256, 18);
  caption(p, "备注", 10, 101);
  Label4[11]->setGeometry(44, 100, 382, 34);
  Label4[11]->setWordWrap(true);
  Label4[11]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  caption(p, "业主", 10, 137);
  Label4[6]->setGeometry(44, 136, 382, 18);
  caption(p, "合同编号", 10, 157);
  Label4[8]->setGeometry(66, 156, 110, 18);
  caption(p, "合同起止日期", 184, 157);
  Label4[10]->setGeometry(262, 156, 164, 18);
  caption(p, "合同名称", 10, 177);
  Label4[9]->setGeometry(66, 176, 360, 18);
  auto* heading = caption(p, "合同收费项目信息", 10, 194);
  heading->setStyleSheet("color: rgb(128, 0, 0);");
  MSFlexGrid3 = new FlexGrid(p);
  MSFlexGrid3->setObjectName("MSFlexGrid3");
  MSFlexGrid3->setGeometry(px(60), px(3180), px(6405), px(2445));
  MSFlexGrid3->setFormatString("<序|项目名称           |<收费时段                             |>单价    |>金额          ");
  // Each heading aligned as its format marks it (the cells are centred at load).
  for (int c : {0, 1, 2}) MSFlexGrid3->setFixedAlignment(c, FlexGrid::flexAlignLeftCenter);
  for (int c : {3, 4}) MSFlexGrid3->setFixedAlignment(c, FlexGrid::flexAlignRightCenter);
  // Later children stack above earlier siblings, so the button is lifted again once the labels and
  // the grid exist.
  Command7->raise();
}

void frm房源一览表::Form_Load() {
  MSFlexGrid3->setRows(1);
  for (int c = 0; c < MSFlexGrid3->Cols(); ++c) MSFlexGrid3->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
  DTPicker1->setDate(Clock::today());
  单元地图窗口::Form_Load();
}

void frm房源一览表::Picture3_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  放置面板(Picture3->geometry(), px(800));
  // The tag carries the record's index as text; a tag that is no number gives 0.
  const 单元格信息& r = 单元(Picture3->property("Tag").toString().toInt());
  填写单元面板(r);
  // Clears what the previous unit left. Label4[8] matters most: it is the key of the charges
  // query, so it must be empty when no contract is found.
  for (int i : {8, 9, 10, 11}) Label4[size_t(i)]->clear();
  MSFlexGrid3->setRows(1);
  QString failure;
  // Called inside a handler: keeps the first failure's description.
  auto readFailure = [&failure] {
    QString text;
    try {
      // Rethrows the exception being handled to sort it by type. Outside a handler this bare throw
      // would end the program through std::terminate.
      throw;
    } catch (const DbError& e) {
      text = 用户可读说明(e);
    } catch (...) {
      text = currentExceptionText();
    }
    if (failure.isEmpty()) failure = text;
  };
  try {
    if (const auto c = property::读取单元合同(数据库连接, r.单元ID, 地图日期())) {
      Label4[8]->setText(c->合同编号);
      Label4[9]->setText(c->合同名称);
      // A missing date leaves its side blank: a start of 2024-01-01 without an end reads
      // "2024-01-01至".
      Label4[10]->setText((c->合同起始日期.isValid() ? c->合同起始日期.toString("yyyy-MM-dd") : QString()) + "至" +
                          (c->合同终止日期.isValid() ? c->合同终止日期.toString("yyyy-MM-dd") : QString()));
      Label4[11]->setText(c->备注);
    }
  } catch (...) {
    readFailure();
  }
  // The charges of the contract shown; without one, those stored without a
  // contract number.
  try {
    // Rows go into the grid as they are read: a read that fails part-way
    // keeps those appended before it.
    int n = 0;
    property::读取收费标准(数据库连接, Label4[8]->text(), [this, &n](const property::收费标准行& s) {
      // A charge without a unit price shows a blank cell, which keeps it apart from a price of
      // zero.
      MSFlexGrid3->AddItem({QString::number(++n), s.项目名称, s.收费时段, s.有单价 ? s.单价.toString2() : QString(),
                            s.固定金额.toString2()});
    });
  } catch (...) {
    readFailure();
  }
  widenColumnsToText(*MSFlexGrid3);
  Picture4->show();
  Picture4->raise();
  Picture3->raise();
  // Undoes the override set at the top, before the message box, so the user does not answer it
  // under a wait cursor.
  QApplication::restoreOverrideCursor();
  // The panel shows what could be read, and says when that is not all.
  if (!failure.isEmpty()) MsgBox("该单元的合同资料没有读全：" + failure, vbInformation, "系统提示");
}

// Later tests overwrite earlier ones, so their order is the precedence. A lettable unit with a
// tenant turns from box 1 to box 2; an owner changes that only when the unit is not lettable;
// renovation wins over all. The colours come from the legend boxes, so cells and legend agree.
void frm房源一览表::房源状态() {
  FlexGrid* g = MSFlexGrid1;
  g->setVisible(false);
  const int cols = g->Cols();
  auto colour = [this](int box) { return Picture2[size_t(box)]->palette().color(QPalette::Window); };
  for (int r = 1; r < g->Rows(); ++r) {
    // Building headers are recognised only by the colour of their first cell, and keep it.
    if (g->CellBackColor(r, 0) == 标题颜色()) continue;
    for (int c = 0; c < cols; ++c) {
      g->setCellBackColor(r, c, colour(0));
      // Records lie row by row with the top row counted: with 10 columns, row 2, column 3 is
      // record 23. Cells beyond the array keep the colour of box 0.
      const size_t k = size_t(r) * size_t(cols) + size_t(c);
      if (k >= 单元格数组().size()) continue;
      const 单元格信息& u = 单元格数组()[k];
      if (u.可出租) g->setCellBackColor(r, c, colour(1));
      if (!u.客户编号.isEmpty()) g->setCellBackColor(r, c, colour(2));
      if (!u.业主编号.isEmpty() && !u.可出租) g->setCellBackColor(r, c, colour(5));
      if (u.装修中) g->setCellBackColor(r, c, colour(3));
    }
  }
  g->setVisible(true);
}

// Refuses a bad date before anything changes. An office text not in the list is no failure: the
// current office stays and pick mode still opens.
bool frm房源一览表::进入房源选择(const QString& 起租日期文本, const QString& 管理处文本) {
  const std::optional<QDate> start = property::解析日期(起租日期文本.trimmed());
  if (!start) {
    MsgBox("请先输入合法的起租日期，再选择租赁单元", vbInformation, 程序名());
    return false;
  }
  // Set before the office is chosen, so that a load started by the choice already finds the lease
  // start.
  DTPicker1->setDate(*start);
  const int index = Combo1->findText(管理处文本, Qt::MatchExactly);
  if (index >= 0) {
    // Setting a combo box to the index it already has emits no change signal, so the handler is
    // called directly to apply the new date.
    if (index == Combo1->currentIndex()) Combo1_Click();
    else Combo1->setCurrentIndex(index);
  }
  Command1->setText("取消房源选择");
  Command2->setEnabled(true);
  Command1->show();
  Command2->show();
  return true;
}

