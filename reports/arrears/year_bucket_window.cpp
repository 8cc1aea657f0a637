#include "reports/arrears/year_bucket_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "common/office_list.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "reports/arrears/year_buckets.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace reports::arrears;

年度分段报表窗口::年度分段报表窗口(const 样式& s) : ChildWindow(s.窗口名), s_(s) {
  setCaption(s.标题);
  QWidget* b = body();
  // The lists and the grid stand 45 twips clear of each other, of the
  // grid's right edge and of the button strip, which takes the window's
  // whole width at its foot.
  auto* v = new QVBoxLayout(b);
  v->setContentsMargins(0, 2, 0, 0);
  v->setSpacing(twips::px(45));
  auto* h = new QHBoxLayout;
  h->setContentsMargins(2, 0, twips::px(45), 0);
  h->setSpacing(twips::px(45));
  auto* left = new QVBoxLayout;
  left->setSpacing(twips::px(45));
  const auto frame = [&](const QString& name, const QString& caption, const QString& listName,
                         const QString& checkName, QListWidget*& list, QCheckBox*& check) {
    auto* f = named<QGroupBox>(b, name, caption);
    f->setFixedWidth(240);
    auto* fv = new QVBoxLayout(f);
    // The list ends 90 twips above its frame's lower edge (the frame's own
    // border counted in).
    {
      const QMargins m = fv->contentsMargins();
      fv->setContentsMargins(m.left(), m.top(), m.right(), std::max(0, twips::px(90) - f->contentsMargins().bottom()));
    }
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    check = named<QCheckBox>(f, checkName, "全部");
    top->addWidget(check);
    fv->addLayout(top);
    list = named<QListWidget>(f, listName);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    fv->addWidget(list, 1);
    return f;
  };
  Frame1 = frame("Frame1", s.项目框, "List1", "Check1", List1, Check1);
  Frame2 = frame("Frame2", s.收费项目框, "List2", "Check2", List2, Check2);
  // The charge items keep their frame's height; the offices take the rest.
  Frame2->setFixedHeight(s.收费项目框高 / 15);
  left->addWidget(Frame1, 1);
  left->addWidget(Frame2, 0);
  h->addLayout(left);
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setFormatString(s.格式);
  MSFlexGrid1->setMergeCells(FlexGrid::flexMergeFree);
  h->addWidget(MSFlexGrid1, 1);
  v->addLayout(h, 1);
  Picture1 = named<QWidget>(b, "Picture1");
  auto* strip = new QHBoxLayout(Picture1);
  // 退出 stands 150 twips in from the strip's right edge.
  strip->setContentsMargins(4, 2, twips::px(150), 2);
  Label1[0] = named<QLabel>(Picture1, "Label1(0)", "截止日期");
  const QColor swatches[] = {QColor(231, 249, 254), palette().color(QPalette::Base), QColor(254, 247, 231)};
  for (int i = 1; i <= (s.明细 ? 3 : 2); ++i) {
    QLabel* swatch = named<QLabel>(Picture1, QString("Label1(%1)").arg(i));
    swatch->setAutoFillBackground(true);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, swatches[i - 1]);
    swatch->setPalette(p);
    swatch->hide();
    Label1[size_t(i)] = swatch;
  }
  DTPicker1 = named<QDateEdit>(Picture1, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  Command1 = named<QPushButton>(Picture1, "Command1", "统计");
  Command2 = named<QPushButton>(Picture1, "Command2", "导出EXCEL");
  Command3 = named<QPushButton>(Picture1, "Command3", "退出");
  strip->addWidget(Label1[0]);
  strip->addWidget(DTPicker1);
  strip->addWidget(Command1);
  strip->addWidget(Command2);
  strip->addStretch(1);
  strip->addWidget(Command3);
  v->addWidget(Picture1);

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(DTPicker1, &QDateEdit::dateChanged, this, [this](QDate) { DTPicker1_Change(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool t) { t ? List1->selectAll() : List1->clearSelection(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool t) { t ? List2->selectAll() : List2->clearSelection(); });
  resize(1000, 620);
}

void 年度分段报表窗口::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

QColor 年度分段报表窗口::色(int index) const {
  const QLabel* swatch = Label1[size_t(index)];
  return swatch ? swatch->palette().color(QPalette::Window) : QColor();
}

void 年度分段报表窗口::报告错误() { MsgBox(currentExceptionText(), vbInformation, 程序名()); }

void 年度分段报表窗口::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  // An error ends the loading where it stands: the date and the headings
  // come after the lists.
  try {
    // The department's offices and the charge items first; the granted
    // offices are appended after both lists are filled (an office that is
    // both is listed twice), so a failure to read the grants keeps them.
    List1->clear();
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) List1->addItem(o.列表文本());
    List2->clear();
    Query q = 数据库连接.query("SELECT DH, XM FROM SetupSFXM ORDER BY DH");
    while (q.next()) List2->addItem(q.text("DH") + " " + q.text("XM"));
    if (!专项审核权限)
      for (const 管理处信息& o : 读取授权商用管理处(数据库连接, 当前工号)) List1->addItem(o.列表文本());
  } catch (...) {
    报告错误();
    return;
  }
  {
    const QSignalBlocker block(DTPicker1);
    DTPicker1->setDate(Clock::today());
  }
  准备网格();
}

void 年度分段报表窗口::准备网格() {
  FlexGrid& g = *MSFlexGrid1;
  g.setRows(1);
  const QStringList buckets = 分段标题(DTPicker1->date().year());
  for (int col = 0; col < g.Cols() && col < s_.标题行.size(); ++col) g.setTextMatrix(0, col, s_.标题行[col]);
  for (int i = 0; i < 4; ++i) g.setTextMatrix(0, s_.首分段列 + i, buckets[i]);
  if (s_.明细) {
    for (int i = 0; i < 4; ++i) g.setColWidth(s_.首分段列 + i, 1100);
    g.setColWidth(g.Cols() - 1, 0);
  } else {
    g.setColWidth(0, 450);
    g.setColWidth(1, 2500);
    g.setColWidth(2, 2000);
    for (int col = 3; col < g.Cols(); ++col) g.setColWidth(col, 1200);
  }
  for (int col = 0; col < g.Cols(); ++col) g.setFixedAlignment(col, FlexGrid::flexAlignCenterCenter);
}

void 年度分段报表窗口::DTPicker1_Change() { 准备网格(); }

QStringList 年度分段报表窗口::选中代号(const QListWidget* list) const {
  QStringList codes;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) codes << list->item(i)->text().section(' ', 0, 0);
  return 去重管理处代号(codes);  // an entry selected twice (an office listed twice) counts once
}

QStringList 年度分段报表窗口::全部文本(const QListWidget* list) const {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

void 年度分段报表窗口::Command2_Click() {
  // The dialog offers the columns with a heading: the hidden last column of
  // the detail windows has none and is not written.
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Text1[1]->setText(windowTitle());
  w->Text1[2]->setText(windowTitle());
  w->Config(*MSFlexGrid1, windowTitle(), windowTitle());
  windowRegistry().show(w, OpenHow::Modal);
}

namespace {

// The common part of both arrears runs: the selection checked, the status
// texts, the pointer; `read` queries the rows and `fill` puts them into the
// grid. A failure is reported; the grid keeps what it showed and the status
// bar the last progress text.
template <class Read, class Fill>
void 欠费运行(年度分段报表窗口& w, const QString& msgTitle, Read read, Fill fill) {
  欠费条件 c;
  c.截止日期 = w.DTPicker1->date();
  c.管理处 = w.选中代号(w.List1);
  c.收费项目 = w.选中代号(w.List2);
  if (c.管理处.isEmpty()) {
    MsgBox("请选择管理处！", vbInformation, msgTitle);
    return;
  }
  if (c.收费项目.isEmpty()) {
    MsgBox("请选择收费项目！", vbInformation, msgTitle);
    return;
  }
  w.setPanelText(6, "正在从服务器上获取数据，数据量可能比较大，请耐心等待......");
  QApplication::processEvents();
  try {
    WaitCursor wait;  // back to the arrow before any message
    const auto rows = read(数据库连接, c);
    w.setPanelText(6, "正在统计从服务器上获得的数据，请稍等......");
    QApplication::processEvents();
    fill(rows);
  } catch (...) {
    // The status bar keeps the step that failed.
    MsgBox(currentExceptionText(), vbInformation, msgTitle);
    return;
  }
  w.setPanelText(6, "统计完成！");
}

}  // namespace

frm项目欠费汇总统计::frm项目欠费汇总统计()
    : 年度分段报表窗口({"frm项目欠费汇总统计", "项目欠费汇总统计", "项目列表", "收费项目列表",
                        "<序|<管理处|<欠费项目|>09年欠费|>08年欠费|>07年欠费|>06年以前|>欠费合计金额|>说明|>",
                        {"序", "管理处", "欠费项目", "", "", "", "", "欠费合计金额", "欠费户数", "欠费面积"},
                        3,
                        false,
                        4455}) {}

QStringList frm项目欠费汇总统计::分段标题(int year) const { return 欠费年度标题(year); }

void frm项目欠费汇总统计::Command1_Click() {
  欠费运行(*this, 程序名(), 项目欠费汇总, [this](const auto& rows) {
    填充欠费汇总网格(*MSFlexGrid1, rows, 全部文本(List1), 全部文本(List2), 色(2), 色(1));
  });
}

frm项目欠费统计::frm项目欠费统计()
    : 年度分段报表窗口({"frm项目欠费统计", "项目欠费统计", "项目列表", "收费项目列表",
                        "<序|<管理处|<地址|<业户|<欠费项目|>收费标准|<起始时间|>09年欠费|>08年欠费|>07年欠费|>06年以前|"
                        ">欠费合计金额|<说明|",
                        {"序", "管理处", "地址", "业户", "欠费项目", "收费标准", "起始时间", "", "", "", "",
                         "欠费合计金额", "说明", ""},
                        7,
                        true,
                        4440}) {}

QStringList frm项目欠费统计::分段标题(int year) const { return 欠费年度标题(year); }

void frm项目欠费统计::Command1_Click() {
  欠费运行(*this, "系统提示", 项目欠费明细, [this](const auto& rows) {
    填充欠费明细网格(*MSFlexGrid1, rows, 全部文本(List1), 全部文本(List2), 色(2), 色(1), 色(3));
  });
}

frm项目溢收汇总统计::frm项目溢收汇总统计()
    : 年度分段报表窗口({"frm项目溢收汇总统计", "项目溢收汇总统计", "请选择项目", "请选择收费项目",
                        "<序|<管理处|<收费项目|>当年溢费|>10年溢费|>11年溢费|>12年溢收|>溢费合计金额|>说明|>",
                        {"序", "管理处", "收费项目", "", "", "", "", "溢收合计金额", "溢收户数", "溢收面积"},
                        3,
                        false,
                        5715}) {}

QStringList frm项目溢收汇总统计::分段标题(int year) const { return 溢收年度标题(year); }

void frm项目溢收汇总统计::Command1_Click() {
  欠费运行(*this, 程序名(), 项目溢收汇总, [this](const auto& rows) {
    填充欠费汇总网格(*MSFlexGrid1, rows, 全部文本(List1), 全部文本(List2), 色(2), 色(1), true);
  });
}

frm项目溢收统计::frm项目溢收统计()
    : 年度分段报表窗口({"frm项目溢收统计", "项目溢收统计", "请选择项目", "请选择收费项目",
                        "<序|<管理处|<地址|<业户|<收费项目|>收费标准|<起始时间|>当年溢费|>10年溢费|>11年溢费|>12年溢收|"
                        ">溢费合计金额|<说明|",
                        {"序", "管理处", "地址", "业户", "收费项目", "收费标准", "起始时间", "", "", "", "",
                         "溢费合计金额", "说明", ""},
                        7,
                        true,
                        5925}) {}

QStringList frm项目溢收统计::分段标题(int year) const { return 溢收年度标题(year); }

void frm项目溢收统计::Command1_Click() {
  欠费运行(*this, 程序名(), 项目溢收明细, [this](const auto& rows) {
    填充欠费明细网格(*MSFlexGrid1, rows, 全部文本(List1), 全部文本(List2), 色(2), 色(1), 色(3));
  });
}
