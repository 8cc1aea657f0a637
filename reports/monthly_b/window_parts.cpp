/*
 * Creates the shared controls on parents the window supplies, records them in 月报控件, and carries
 * out the small actions both windows need on them. Qt's parent widgets own the controls; the
 * struct only points at them. Order matters: Frame1, Frame7, Frame8 and Picture1 must exist before
 * the builders that fill them, and 置设计状态 and 接上范围 come after the builders because they use the
 * finished pointers. The later functions load offices and report numbers, pick an output file,
 * mark a grid line and place a floating frame.
 */
#include "reports/monthly_b/window_parts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>

#include "common/office_list.h"
#include "common/session.h"
#include "reports/monthly_b/monthly_b_sheet.h"
#include "reports/monthly_b/scope_panel.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"

namespace reports::monthly_b {

点击标签::点击标签(QWidget* parent, std::function<void()> click) : QLabel(parent), click_(std::move(click)) {}

// Other buttons do nothing. The callback runs inside runGuarded under the label's object name,
// since an exception must not escape a Qt event handler; an empty callback would throw on the
// click.
void 点击标签::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) runGuarded(objectName(), [&] { click_(); });
}

QVBoxLayout* 建左条(月报控件& c, QWidget* body, int width) {
  c.Picture3 = named<QWidget>(body, "Picture3");
  c.Picture3->setFixedWidth(width);
  auto* strip = new QVBoxLayout(c.Picture3);
  strip->setContentsMargins(1, 8, 1, 8);
  return strip;
}

// The panel is 3675 / 15 = 245 pixels wide. Both frames are children of Picture6 but not yet in
// its layout, so the window can put its own parts between them. The item tree gets stretch 1 and
// takes the spare height of its frame.
QVBoxLayout* 建选择面板(月报控件& c, QWidget* body, const QString& officeCaption, const QString& itemCaption) {
  c.Picture6 = named<QWidget>(body, "Picture6");
  c.Picture6->setFixedWidth(3675 / 15);
  auto* panel = new QVBoxLayout(c.Picture6);
  panel->setContentsMargins(4, 2, 4, 2);
  c.Frame5 = 全部列表框(c.Picture6, "Frame5", officeCaption, c.Check3, "Check3", c.Combo1, "Combo1");
  c.Frame4 = 全部列表框(c.Picture6, "Frame4", itemCaption, c.Check6, "Check6", c.TreeView2, "TreeView2", 1);
  c.TreeView2->setHeaderHidden(true);
  return panel;
}

void 建标题与网格(月报控件& c, QWidget* body, QVBoxLayout* column, const QString& title) {
  c.Label1[0] = named<QLabel>(body, "Label1(0)", title);
  c.Label1[0]->setAlignment(Qt::AlignCenter);
  QFont tf = c.Label1[0]->font();
  tf.setBold(true);
  tf.setPointSize(tf.pointSize() + 3);
  c.Label1[0]->setFont(tf);
  column->addWidget(c.Label1[0]);
  c.MSFlexGrid1 = named<FlexGrid>(body, "MSFlexGrid1");
  c.MSFlexGrid1->setMergeCells(FlexGrid::flexMergeFree);
  column->addWidget(c.MSFlexGrid1, 1);
}

// Needs at least four groupings and three picture2Groupings, as they are indexed without a check.
// Grid row 0 stays free for the window, which gets the layout back.
QGridLayout* 填日常范围(月报控件& c, const QStringList& groupings, const QStringList& picture2Groupings) {
  auto* f1 = new QGridLayout(c.Frame1);
  f1->setVerticalSpacing(2);
  for (int i = 0; i < 4; ++i) {
    c.Option1[size_t(i)] = named<QRadioButton>(c.Frame1, QString("Option1(%1)").arg(i), groupings[i]);
    f1->addWidget(c.Option1[size_t(i)], 1 + i, 0);
  }
  // Radio buttons exclude each other within one parent, so a parent of their own lets Option6 keep
  // a choice beside that of Option1.
  c.Picture2 = named<QWidget>(c.Frame1, "Picture2");
  auto* p2 = new QVBoxLayout(c.Picture2);
  p2->setSpacing(2);
  p2->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    c.Option6[size_t(i)] = named<QRadioButton>(c.Picture2, QString("Option6(%1)").arg(i), picture2Groupings[i]);
    p2->addWidget(c.Option6[size_t(i)]);
  }
  f1->addWidget(c.Picture2, 1, 1, 2, 1);
  c.Check4 = named<QCheckBox>(c.Frame1, "Check4", "有选择统计");
  f1->addWidget(c.Check4, 3, 1);
  c.Command5 = named<QPushButton>(c.Frame1, "Command5", "门牌号/室选择");
  f1->addWidget(c.Command5, 5, 0, 1, 2);
  return f1;
}

QGridLayout* 填停车范围(月报控件& c) {
  auto* f8 = new QGridLayout(c.Frame8);
  f8->setVerticalSpacing(2);
  const QStringList o4{"按管理处(小区)统计", "按小区车库统计", "按车主及车位产权人统计"};
  for (int i = 0; i < 3; ++i) {
    c.Option4[size_t(i)] = named<QRadioButton>(c.Frame8, QString("Option4(%1)").arg(i), o4[i]);
    f8->addWidget(c.Option4[size_t(i)], 1 + i, 0, 1, 2);
  }
  c.Check5 = named<QCheckBox>(c.Frame8, "Check5", "全部");
  c.Command9 = named<QPushButton>(c.Frame8, "Command9", "选择车库");
  f8->addWidget(c.Check5, 4, 0);
  f8->addWidget(c.Command9, 4, 1);
  c.Frame9 = named<QGroupBox>(c.Frame8, "Frame9", "统计方式");
  auto* f9 = new QVBoxLayout(c.Frame9);
  const QStringList o2{"按车位业主和租用户统计", "按车位业主统计", "按租用户统计"};
  for (int i = 0; i < 3; ++i) {
    c.Option2[size_t(i)] = named<QRadioButton>(c.Frame9, QString("Option2(%1)").arg(i), o2[i]);
    f9->addWidget(c.Option2[size_t(i)]);
  }
  f8->addWidget(c.Frame9, 5, 0, 1, 2);
  c.List3 = named<QListWidget>(c.Frame8, "List3");
  // List3 covers the same grid rows, 1 to 4, as the groupings and the garage buttons, so it starts
  // hidden.
  f8->addWidget(c.List3, 1, 0, 4, 2);
  c.List3->hide();
  c.Check5->hide();
  return f8;
}

QWidget* 建年月框(月报控件& c) {
  auto* monthBox = new QWidget(c.Frame7);
  auto* mb = new QGridLayout(monthBox);
  c.Label1[2] = named<QLabel>(monthBox, "Label1(2)", "统计年月");
  c.Text1 = named<QLineEdit>(monthBox, "Text1");
  // Six characters hold a yyyyMM month such as 202403, the form 载入窗口 writes here.
  c.Text1->setMaxLength(6);
  mb->addWidget(c.Label1[2], 0, 0);
  mb->addWidget(c.Text1, 0, 1);
  c.Frame10 = named<QGroupBox>(monthBox, "Frame10");
  auto* f10 = new QGridLayout(c.Frame10);
  c.Label1[5] = named<QLabel>(c.Frame10, "Label1(5)", "应收表编号");
  c.Label1[6] = named<QLabel>(c.Frame10, "Label1(6)", "实收表编号");
  c.Text3[1] = named<QLineEdit>(c.Frame10, "Text3(1)");
  c.Text3[2] = named<QLineEdit>(c.Frame10, "Text3(2)");
  // The report numbers, like the output path and the title, take texts of
  // any length.
  c.Command2 = named<QPushButton>(c.Frame10, "Command2", "保存编号");
  f10->addWidget(c.Label1[5], 0, 0);
  f10->addWidget(c.Text3[1], 0, 1);
  f10->addWidget(c.Label1[6], 1, 0);
  f10->addWidget(c.Text3[2], 1, 1);
  f10->addWidget(c.Command2, 2, 1);
  mb->addWidget(c.Frame10, 1, 0, 1, 2);
  return monthBox;
}

QWidget* 建按钮条(月报控件& c, QWidget* body, const QString& name, const std::function<QLabel*(QWidget*)>& toggle,
                  const QString& runCaption, const QString& outputCaption) {
  auto* strip = named<QWidget>(body, name);
  auto* bar = new QGridLayout(strip);
  bar->setContentsMargins(4, 2, 4, 0);
  // The window makes the toggle on this strip and must return a real label, which goes into the
  // bar unchecked.
  QLabel* label = toggle(strip);
  c.Command1 = named<QPushButton>(strip, "Command1", runCaption);
  c.Command13 = named<QPushButton>(strip, "Command13", outputCaption);
  c.Command4 = named<QPushButton>(strip, "Command4", "退出");
  bar->addWidget(label, 0, 0);
  bar->setColumnStretch(1, 1);
  bar->addWidget(c.Command1, 0, 2);
  bar->addWidget(c.Command13, 0, 3);
  bar->addWidget(c.Command4, 0, 4);
  c.ProgressBar1 = named<QProgressBar>(strip, "ProgressBar1");
  // Integer division: 145 / 15 gives 9 pixels.
  c.ProgressBar1->setFixedHeight(145 / 15);
  c.ProgressBar1->setTextVisible(false);
  bar->addWidget(c.ProgressBar1, 1, 0, 1, 5);
  return strip;
}

// Frame2 is in no layout of body, so it sets its own size, 3750 / 15 = 250 pixels wide, and fills
// its background to cover what it floats over.
void 建楼室选择框(月报控件& c, QWidget* body, int height) {
  c.Frame2 = named<QGroupBox>(body, "Frame2", "门牌号选择");
  c.Frame2->setAutoFillBackground(true);
  c.Frame2->resize(3750 / 15, height);
  auto* f2 = new QGridLayout(c.Frame2);
  c.List2 = named<QListWidget>(c.Frame2, "List2");
  c.TreeView1 = named<QTreeWidget>(c.Frame2, "TreeView1");
  c.TreeView1->setHeaderHidden(true);
  f2->addWidget(c.List2, 0, 0, 1, 3);
  // The list and the tree share one cell, so only one of them should be visible at a time.
  f2->addWidget(c.TreeView1, 0, 0, 1, 3);
  c.Check8 = named<QCheckBox>(c.Frame2, "Check8", "全部");
  c.Command6[0] = named<QPushButton>(c.Frame2, "Command6(0)", "确定");
  c.Command6[1] = named<QPushButton>(c.Frame2, "Command6(1)", "取消");
  f2->addWidget(c.Check8, 1, 0);
  f2->addWidget(c.Command6[0], 1, 1);
  f2->addWidget(c.Command6[1], 1, 2);
  c.Frame2->hide();
}

void 建输出框(月报控件& c, QWidget* body) {
  c.Frame3 = named<QGroupBox>(body, "Frame3", "输出至Excel");
  c.Frame3->setAutoFillBackground(true);
  c.Frame3->resize(6435 / 15, 2625 / 15);
  auto* f3 = new QGridLayout(c.Frame3);
  c.Label1[3] = named<QLabel>(c.Frame3, "Label1(3)", "输出Excel路径文件名");
  c.Text2 = named<QLineEdit>(c.Frame3, "Text2");
  c.Command3 = named<QPushButton>(c.Frame3, "Command3", "浏览");
  c.Label1[4] = named<QLabel>(c.Frame3, "Label1(4)", "用户名（标题）");
  c.Text3[0] = named<QLineEdit>(c.Frame3, "Text3(0)");
  c.Check1 = named<QCheckBox>(c.Frame3, "Check1", "启动Excel");
  c.Command8 = named<QPushButton>(c.Frame3, "Command8", "确定");
  c.Command7 = named<QPushButton>(c.Frame3, "Command7", "取消");
  f3->addWidget(c.Label1[3], 0, 0);
  f3->addWidget(c.Text2, 0, 1, 1, 2);
  f3->addWidget(c.Command3, 0, 3);
  f3->addWidget(c.Label1[4], 1, 0);
  f3->addWidget(c.Text3[0], 1, 1, 1, 3);
  f3->addWidget(c.Check1, 2, 0);
  f3->addWidget(c.Command8, 2, 2);
  f3->addWidget(c.Command7, 2, 3);
  c.Frame3->hide();
}

// Only creates the controls; Picture1 must exist already, and the window lays them out.
void 建明细面板按钮(月报控件& c) {
  c.Label1[1] = named<QLabel>(c.Picture1, "Label1(1)", "统计详细信息");
  QFont lf = c.Label1[1]->font();
  lf.setBold(true);
  c.Label1[1]->setFont(lf);
  c.Option5[0] = named<QRadioButton>(c.Picture1, "Option5(0)", "按年月排序");
  c.Option5[1] = named<QRadioButton>(c.Picture1, "Option5(1)", "按项目排序");
  c.Command11 = named<QPushButton>(c.Picture1, "Command11", "输出Excel");
  c.Command12 = named<QPushButton>(c.Picture1, "Command12", "关闭");
}

// Option3 must have been made by the window. Run this before 接通共用信号: afterwards, checking a button
// in a connected group would call the window's click handlers.
void 置设计状态(月报控件& c) {
  c.Option3[0]->setChecked(true);
  c.Option1[2]->setChecked(true);
  c.Option6[0]->setChecked(true);
  c.Option4[0]->setChecked(true);
  c.Option2[0]->setChecked(true);
  c.Picture2->hide();
  c.Frame8->setEnabled(false);
  // Disabled in its own right, so enabling Frame8 later does not enable this button with it.
  c.Command9->setEnabled(false);
  c.Frame7->hide();
  c.Text3[1]->setText(报表编号{}.应收表编号);
  c.Text3[2]->setText(报表编号{}.实收表编号);
}

// Copies the pointers as they are now; a control built afterwards would stay null in the panel.
void 接上范围(范围面板& p, const 月报控件& c, QButtonGroup* g1, QButtonGroup* g4, const QString& unitLoaderName) {
  p.Combo1 = c.Combo1;
  p.List2 = c.List2;
  p.List3 = c.List3;
  p.TreeView1 = c.TreeView1;
  p.TreeView2 = c.TreeView2;
  p.Text1 = c.Text1;
  p.Frame1 = c.Frame1;
  p.Frame2 = c.Frame2;
  p.Picture2 = c.Picture2;
  p.Check3 = c.Check3;
  p.Check4 = c.Check4;
  p.Check5 = c.Check5;
  p.Check8 = c.Check8;
  p.Option3 = c.Option3;
  p.Option1 = c.Option1;
  p.Option6 = c.Option6;
  p.Option4 = c.Option4;
  p.Option2 = c.Option2;
  p.Command1 = c.Command1;
  p.Command5 = c.Command5;
  p.Command9 = c.Command9;
  p.g1 = g1;
  p.g4 = g4;
  p.单元读取名 = unitLoaderName;
}

void 读入管理处(QListWidget* Combo1) {
  // Each tick set while filling would otherwise run Combo1_Click. If reading the offices throws,
  // the signals stay blocked until the catch in 载入窗口 releases them.
  Combo1->blockSignals(true);
  Combo1->clear();
  // The department's offices and the granted ones (an office that is both
  // comes twice).
  for (const 管理处信息& o : 读取用户管理处(数据库连接, 当前部门编号, 当前工号, 专项审核权限))
    勾选项(Combo1, o.列表文本());
  Combo1->blockSignals(false);
}

void 读入编号(月报控件& c, const QString& file) {
  // The texts already in the boxes go in as the second argument, so 置设计状态 has to fill them first.
  const 报表编号 n = 读取报表编号(file, {c.Text3[1]->text(), c.Text3[2]->text()});
  c.Text3[1]->setText(n.应收表编号);
  c.Text3[2]->setText(n.实收表编号);
}

void 保存编号(const 月报控件& c, const QString& file) {
  QString error;
  if (!保存报表编号(file, {c.Text3[1]->text(), c.Text3[2]->text()}, &error))
    MsgBox(error, vbCritical, 程序名());  // the description alone: a file error has no number
}

void 浏览输出文件(QWidget* parent, QLineEdit* Text2, const QString& filter) {
  const QString file = filedialog::getOpenFileName(parent, QString(), QCoreApplication::applicationDirPath(), filter);
  // A cancelled dialog returns an empty name, and the old path stays.
  if (!file.isEmpty()) Text2->setText(file);
}

bool 标出报表行(FlexGrid& g, int& last, const QColor& plain, QPushButton* cellButton) {
  // Rows 0 to 2 are headings and the last row is the 合计 line, so with three rows there is nothing
  // to mark.
  if (g.Rows() <= 3) return false;
  const int C = g.Col(), R = g.Row();
  if (R < 3) return false;
  if (R == g.Rows() - 1) {
    cellButton->hide();
    return false;
  }
  g.setRedraw(false);
  // The old line is repainted before the new one, so a second click on the same line leaves it
  // highlighted. The range check skips a `last` that no longer fits a grid refilled with fewer
  // rows, or that now falls on the 合计 line.
  if (last >= 3 && last < g.Rows() - 1)
    for (int c = 2; c < g.Cols() - 1; ++c) g.setCellBackColor(last, c, plain);
  for (int c = 2; c < g.Cols() - 1; ++c) g.setCellBackColor(R, c, QColor(192, 192, 255));
  last = R;
  g.setRow(R);
  g.setRedraw(true);
  g.setCol(C);
  return true;
}

// geometry() is relative to the parent, so frame and grid must share one. With a grid at x 245 and
// 829 wide, a 429 wide frame goes to 245 + 200 = 445; a grid smaller than the frame gives offset
// 0, not a negative one. The frame is raised but not shown.
void 居中于网格(QWidget* frame, const FlexGrid& grid) {
  const QRect r = grid.geometry();
  frame->move(r.left() + std::max(0, (r.width() - frame->width()) / 2),
              r.top() + std::max(0, (r.height() - frame->height()) / 2));
  frame->raise();
}

}  // namespace reports::monthly_b
