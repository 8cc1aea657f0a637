#include "reports/reminders/contract_expiry_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

#include "common/session.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "reports/reminders/contract_expiry.h"
#include "reports/report_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/clock/clock.h"

using namespace reports;

namespace {

// The days a days text starts with (blanks before it skipped), as the whole
// days its number moves today's date: the end dates are whole days, so one
// on or before today plus 0.5 days is one on or before today, and -0.5 days
// reaches back to yesterday. Empty when the number at the start is 0 or
// there is none.
std::optional<qint64> 提前天数(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  qint64 whole = 0;
  for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
    if (whole <= 1000000000LL) whole = whole * 10 + (t[i].unicode() - '0');  // far beyond any count of days
  bool fraction = false;
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) fraction = fraction || t[i] != '0';
  if (whole == 0 && !fraction) return std::nullopt;
  if (!negative) return whole;
  return fraction ? -whole - 1 : -whole;
}

}  // namespace

frm合同到期提醒::frm合同到期提醒() : ChildWindow("frm合同到期提醒") {
  setCaption("合同到期提醒");
  // The tree starts 380 twips below the top, under its caption and 全部;
  // the panel below it holds the days box, the date range and the buttons.
  // Beside them the list's caption and the list fill the rest, the list
  // ending 50 twips above the status bar.
  auto* h = new QHBoxLayout(body());
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  auto* leftBox = new QWidget(body());
  auto* left = new QVBoxLayout(leftBox);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  auto* headBox = new QWidget(leftBox);
  headBox->setFixedHeight(twips::px(380));
  auto* head = new QHBoxLayout(headBox);
  head->setContentsMargins(2, 0, 2, 0);
  head->addWidget(new QLabel("区域", headBox));
  head->addStretch(1);
  Check1 = new QCheckBox("全部", headBox);
  Check1->setObjectName("Check1");
  Check1->setChecked(true);
  head->addWidget(Check1);
  left->addWidget(headBox);
  TreeView2 = new QTreeWidget(leftBox);
  TreeView2->setObjectName("TreeView2");
  TreeView2->setHeaderHidden(true);
  left->addWidget(TreeView2, 1);
  auto* Picture1 = new QWidget(leftBox);
  Picture1->setObjectName("Picture1");
  auto* panel = new QVBoxLayout(Picture1);
  panel->setContentsMargins(2, 2, 2, 2);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("提前天数", Picture1), 0, 0);
  Text1[0] = new QLineEdit(Picture1);
  Text1[0]->setObjectName("Text1(0)");
  g->addWidget(Text1[0], 0, 1, 1, 3);
  g->addWidget(new QLabel("到期日期范围", Picture1), 1, 0);
  DTPicker1 = new QDateEdit(Picture1);
  DTPicker1->setObjectName("DTPicker1");
  DTPicker2 = new QDateEdit(Picture1);
  DTPicker2->setObjectName("DTPicker2");
  for (QDateEdit* d : {DTPicker1, DTPicker2}) {
    d->setDisplayFormat("yyyy-MM-dd");
    d->setCalendarPopup(true);
    d->setMinimumWidth(112);
  }
  g->addWidget(DTPicker1, 1, 1);
  g->addWidget(new QLabel("至", Picture1), 1, 2);
  g->addWidget(DTPicker2, 1, 3);
  panel->addLayout(g);
  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton("统计", Picture1);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("输出EXCEL", Picture1);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton("退出", Picture1);
  Command3->setObjectName("Command3");
  for (QPushButton* p : {Command1, Command2, Command3}) buttons->addWidget(p);
  panel->addLayout(buttons);
  left->addWidget(Picture1);
  leftBox->setFixedWidth(std::max(330, leftBox->minimumSizeHint().width()));  // room for both pickers
  h->addWidget(leftBox);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, twips::px(50));
  right->setSpacing(0);
  Label5 = new QLabel("合同列表", body());
  Label5->setObjectName("Label5");
  right->addWidget(Label5);
  MSFlexGrid1 = new FlexGrid(body());
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->setFormatString(
      "<序 |<区域           |<座落             |<合同编号          |<客户名称       |<合同到期日");
  MSFlexGrid1->setRows(1);
  right->addWidget(MSFlexGrid1, 1);
  h->addLayout(right, 1);
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  property::启用子节点联动(TreeView2);
  resize(900, 560);
}

void frm合同到期提醒::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
  activation_.已显示(this, [this] { Form_Activate(); });
}

void frm合同到期提醒::Form_Load() {
  centreInMainWindow();
  addStatusBarPanels({QString()});  // the bar is there, this window writes nothing into it
  try {
    property::管理处楼宇树选项 o;
    o.来源 = property::管理处来源::部门管理项目;
    o.部门编号 = 当前部门编号;
    o.限楼域范围 = true;
    // Office nodes show the group picture, building nodes the leaf picture.
    o.管理处图标 = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    o.楼宇图标 = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    o.楼域范围列表 = property::楼域范围列表(数据库连接, 当前工号);
    property::填充管理处楼宇树(TreeView2, 数据库连接, o);
    // An employee without a building scope sees the first office alone.
    if (o.楼域范围列表.isEmpty())
      while (TreeView2->topLevelItemCount() > 1) delete TreeView2->takeTopLevelItem(1);
    DTPicker1->setDate(Clock::today());
    DTPicker2->setDate(Clock::today());
    Text1[0]->clear();
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
  }
}

// Opened at login with the days ahead in the tag: at every activation the
// tag goes into the days box again, every node takes the state of 全部 and
// the list is made anew (the tag is kept, so a changed days box is replaced).
void frm合同到期提醒::Form_Activate() {
  if (Tag.isEmpty() || !isLoaded()) return;
  Text1[0]->setText(Tag);
  property::全部勾选(TreeView2, Check1->isChecked());
  Command1_Click();
}

void frm合同到期提醒::Check1_Click() { property::全部勾选(TreeView2, Check1->isChecked()); }

void frm合同到期提醒::Command1_Click() {
  MSFlexGrid1->setRows(1);
  到期条件 c;
  c.楼宇 = property::勾选楼宇(TreeView2);
  if (c.楼宇.isEmpty()) {
    MsgBox("请选择统计区域！", vbInformation, "提示");
    return;
  }
  // Only an empty box chooses the date range: blanks alone are a count
  // without a number, refused like 0.
  const QString days = Text1[0]->text();
  if (!days.isEmpty()) {
    const std::optional<qint64> n = 提前天数(days);
    // A count that moves the end date out of the calendar's four-digit years
    // cannot be compared with the stored dates; it is refused like 0.
    const QDate last = n ? Clock::today().addDays(*n) : QDate();
    if (!n || !last.isValid() || last.year() < 1 || last.year() > 9999) {
      MsgBox("天数输入有误!", vbOKOnly);
      Text1[0]->setFocus();
      return;
    }
    c.提前天数 = *n;
  }
  if (DTPicker1->date() > DTPicker2->date()) {
    MsgBox("起始日期不能大于结束日期，请重新选择日期。", vbOKOnly);
    return;
  }
  c.起始日期 = DTPicker1->date();
  c.截止日期 = DTPicker2->date();
  c.今天 = Clock::today();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<到期合同行> rows;
  try {
    rows = 查询到期合同(数据库连接, c);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  MSFlexGrid1->setRedraw(false);
  const QFontMetrics fm(MSFlexGrid1->font());
  for (const 到期合同行& r : rows) {
    const int row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), r.区域, r.座落, r.合同编号,
                                          r.客户名称, r.合同到期日.toString("yyyy-MM-dd")});
    if (row % 2 == 0) MSFlexGrid1->setRowBackColor(row, QColor(0xE0, 0xE0, 0xE0), 2);
    // A column narrower than the new row's text takes the text and 150 twips.
    for (int col = 0; col < MSFlexGrid1->Cols(); ++col) {
      const int w = fm.horizontalAdvance(MSFlexGrid1->TextMatrix(row, col)) * FlexGrid::kTwipsPerPixel;
      if (w > MSFlexGrid1->ColWidth(col)) MSFlexGrid1->setColWidth(col, w + 150);
    }
  }
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeRestrictColumns);
  MSFlexGrid1->setMergeCol(1, true);
  MSFlexGrid1->setRedraw(true);
  QApplication::restoreOverrideCursor();
}

void frm合同到期提醒::Command2_Click() {
  网格输出到Excel(*MSFlexGrid1, "合同到期清单", "合同到期清单",
                  "统计年月：" + DTPicker1->date().toString("yyyyMM") + "--" + DTPicker2->date().toString("yyyyMM"),
                  OpenHow::Modal);
}
