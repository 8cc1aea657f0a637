/*
 * Builds and runs the window for the monthly analysis: a conditions pane on the left, a coloured
 * result grid on the right and a narrow strip that folds the conditions away. Form_Load fills the
 * office list, the charge item tree and the month; Command1_Click checks these inputs, calls 月分析
 * and writes its rows and the total line into the grid, which Command2_Click exports. The caption
 * property of Label6 is the one record of whether the conditions are shown, and Form_Resize lays
 * out the panes from it. The item codes of a run are kept in 收费项目代码串 for the export's heading.
 */
#include "reports/receivable_analysis/monthly_analysis_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <limits>
#include <stdexcept>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "property/office_building_tree.h"
#include "reports/charge_item_tree.h"
#include "reports/receivable_analysis/monthly_analysis.h"
#include "reports/report_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace reports::receivable_analysis;

namespace {

// Whole pixels, rounded down: 20 twips give 1 and 40 give 2.
constexpr int px(int twips) { return twips / 15; }

// The colour set here is more than decoration, since Command1_Click reads it back from the palette
// to colour the matching grid columns. Without autoFillBackground the label itself would not paint
// it.
QLabel* legend(QWidget* parent, const QString& name, const QString& text, const QColor& colour, int x) {
  auto* l = named<QLabel>(parent, name, text);
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, colour);
  l->setPalette(p);
  l->setGeometry(px(x), px(210), px(390), px(285));
  return l;
}

QString 秒数(const QElapsedTimer& clock) { return QString::number(clock.elapsed() / 1000.0, 'g', 7); }

}  // namespace

frm月分析报表::frm月分析报表() : ChildWindow("frm月分析报表") {
  setCaption("综合月分析报表");
  QWidget* b = body();
  Picture4 = named<QWidget>(b, "Picture4");
  Picture4->setAutoFillBackground(true);
  QPalette grey = Picture4->palette();
  grey.setColor(QPalette::Window, QColor(215, 215, 215));
  Picture4->setPalette(grey);
  Picture4->setGeometry(0, 0, px(285), 600);
  Label6 = named<QLabel>(Picture4, "Label6", "隐\n藏\n条\n件");
  // The state is kept in this property because the visible text carries line breaks. Label6_Click
  // and Form_Resize compare it with exactly this wording, so a change of the caption has to be
  // made in all three places.
  Label6->setProperty("caption", "隐藏条件");
  Label6->setAlignment(Qt::AlignCenter);
  QPalette text = Label6->palette();
  text.setColor(QPalette::WindowText, QColor(93, 110, 93));
  Label6->setPalette(text);
  // Four characters one below the other, each whole.
  Label6->setGeometry(px(30), px(270), px(195) + 2, std::max(px(855), 4 * Label6->fontMetrics().lineSpacing() + 4));
  // A QLabel has no clicked signal; eventFilter turns the mouse release into a call of
  // Label6_Click.
  Label6->installEventFilter(this);

  Frame1 = named<QGroupBox>(b, "Frame1", "选择管理处");
  Frame1->setGeometry(px(300), px(30), px(3465), px(10095));
  Label1[4] = named<QLabel>(Frame1, "Label1(4)", "项目关键字");
  Label1[4]->setGeometry(px(150), px(300), 70, 20);
  Text13 = named<QLineEdit>(Frame1, "Text13");
  Command27 = named<QPushButton>(Frame1, "Command27", "定位");
  Command27->setGeometry(px(2505), px(255) - 2, px(825), px(345) + 4);
  {  // the box starts where the caption ends
    const int left = std::max(px(1110), Label1[4]->x() + Label1[4]->fontMetrics().horizontalAdvance(Label1[4]->text()) + 4);
    Text13->setGeometry(left, px(240), Command27->x() - 2 - left, px(375));
  }
  Combo1 = named<QComboBox>(Frame1, "Combo1");
  Combo1->setGeometry(px(90), px(675), px(3285), 24);
  Label1[0] = named<QLabel>(Frame1, "Label1(0)", "收费项目");
  Label1[0]->setGeometry(px(150), px(1125), 70, 18);
  Check2 = named<QCheckBox>(Frame1, "Check2", "全选");
  Check2->setGeometry(px(2670), px(1125), px(675) + 8, px(255) + 2);
  TreeView1 = named<QTreeWidget>(Frame1, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setGeometry(px(90), px(1425), px(3285), px(7080));
  Picture1 = named<QWidget>(Frame1, "Picture1");
  Picture1->setGeometry(px(60), px(8580), px(3315), px(1365));
  labYueBaobiao = named<QLabel>(Picture1, "labYueBaobiao", "统计年月");
  labYueBaobiao->setGeometry(px(540), px(390), 54, 18);
  labYueBaobiao->setAutoFillBackground(true);
  QPalette caption = labYueBaobiao->palette();
  caption.setColor(QPalette::Window, QColor(224, 224, 224));
  labYueBaobiao->setPalette(caption);
  Text1 = named<QLineEdit>(Picture1, "Text1");
  Text1->setGeometry(px(1320), px(330), px(1305), px(375));
  Command1 = named<QPushButton>(Picture1, "Command1", "统计");
  Command1->setGeometry(px(210), px(960), px(945), px(330) + 4);
  Command2 = named<QPushButton>(Picture1, "Command2", "输出");
  Command2->setGeometry(px(1230), px(960), px(1005), px(330) + 4);
  Command3 = named<QPushButton>(Picture1, "Command3", "退出");
  Command3->setGeometry(px(2310), px(960), px(855), px(330) + 4);

  Frame2 = named<QGroupBox>(b, "Frame2");
  Frame2->setGeometry(px(3930), px(30), px(11805), px(9990));
  Label1[2] = legend(Frame2, "Label1(2)", "应收", QColor(254, 255, 230), 135);
  Label1[1] = legend(Frame2, "Label1(1)", "实收", QColor(242, 255, 255), 615);
  Label1[3] = legend(Frame2, "Label1(3)", "欠收", QColor(255, 233, 232), 1065);
  Label2 = named<QLabel>(Frame2, "Label2(4)", "月综合分析表");
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setGeometry(px(6270), px(255) - 4, px(1260) + 40, 20);
  Grid1 = named<FlexGrid>(Frame2, "Grid1");
  // The sixteen columns must keep the order of the cells from 月分析行文本 and 月分析总计文本. Command1_Click
  // also colours by column number, so a moved or added column has to be followed there too.
  Grid1->setFormatString(
      "<序|<合同编号/客户名称|>历年欠|>上年欠|>当年欠|>当月应收|>应收合计|>收历年欠|>收上年欠|>收当年欠|>收当月|"
      ">预收|>实收合计|>预收转入|>预收余额|>欠收合计");
  Grid1->setFixedCols(2);
  Grid1->setGeometry(px(45), px(540), px(11670), px(9360));

  // Gets the three widget pointers by value, so the widgets must have been created by now.
  定位器_ = new property::管理处定位器(Text13, Command27, Combo1);
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  // A fixed single border: the window keeps its design size, without
  // minimise and maximise buttons.
  resize(px(16080), px(10830) + 24);
  setFixedSize(size());
}

void frm月分析报表::Form_Load() {
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  Text13->clear();
  Grid1->setRows(1);
  for (int c = 0; c < Grid1->Cols(); ++c) Grid1->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  try {
    // QComboBox selects the first item added to an empty list. Signals stay blocked until the
    // index is back at -1, so filling the list does not count as a choice and the user starts with
    // no office selected.
    Combo1->blockSignals(true);
    Combo1->clear();
    // The department's offices, then those granted; a failure while reading
    // the granted ones keeps the department's.
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
    if (!专项审核权限) 添加授权管理处();
    Combo1->setCurrentIndex(-1);
    Combo1->blockSignals(false);
    reports::填充收费项目树(TreeView1, 数据库连接);
    Text1->setText(Clock::today().toString("yyyyMM"));
  } catch (...) {
    // The failure may have come while signals were blocked, so they are switched on again here as
    // well; otherwise the box would stay silent for the rest of the window's life. Offices added
    // before the failure remain in the list.
    Combo1->setCurrentIndex(-1);
    Combo1->blockSignals(false);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
  }
  Form_Resize();
}

// The commercial offices granted to the user, after those listed; an office
// of the department that is also granted stands twice.
void frm月分析报表::添加授权管理处() {
  读取授权管理处(数据库连接, 当前工号);
  // The list is read from index 1, and the upper bound is itself an entry, hence the <=.
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    // Code, one space, name: the other methods cut the code off at the first space, so a code must
    // not contain one.
    if (o.商用物业 == 1) Combo1->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
}

// This only warns. The office stays selected, and Command1_Click does not repeat the check.
void frm月分析报表::Combo1_Click() {
  if (Combo1->count() == 0 || Combo1->currentIndex() < 0) return;
  const QString office = Combo1->currentText().section(' ', 0, 0);
  try {
    // A code of blanks is a code: only an empty or missing one is reported.
    if (管理处部门代号(数据库连接, office).isEmpty())
      MsgBox("管理处对应的部门没有设置，请检查！", vbInformation, "系统提示");
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
  }
}

void frm月分析报表::Check2_Click() { reports::收费项目全选(TreeView1, Check2->isChecked()); }

void frm月分析报表::Label6_Click() {
  const bool shown = Label6->property("caption").toString() == "隐藏条件";
  const QString caption = shown ? "显示条件" : "隐藏条件";
  Label6->setProperty("caption", caption);
  Label6->setText(caption.split(QString(), Qt::SkipEmptyParts).join('\n'));
  Form_Resize();
}

void frm月分析报表::Command1_Click() {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择管理项目", vbOKOnly, 程序名());
    return;
  }
  const QString month = Text1->text();
  if (!月分析年月合法(month)) {
    MsgBox("统计年月非法", vbOKOnly, 程序名());
    return;
  }
  // Emptied before the ticks are read, so that a run stopped for lack of items does not leave an
  // earlier run's codes for the export's heading.
  收费项目代码串.clear();
  const reports::勾选收费项目 items = reports::读取勾选收费项目(TreeView1);
  if (items.isEmpty()) {
    MsgBox("请选择收费项目!", vbInformation, "提示");
    return;
  }
  QStringList quoted;
  // The quotes serve the export's heading only; the query receives the plain codes of items.代号 as
  // bound parameters.
  for (const QString& code : items.代号) quoted << "'" + code + "'";
  收费项目代码串 = quoted.join(',');

  QElapsedTimer clock;
  clock.start();
  // Override cursors stack, so both the normal end and the catch block have to restore this one
  // exactly once.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setPanelText(6, "正在统计，请稍等......记录数0");
  try {
    // The query finishes before the grid is cleared below, so when it throws, the previous table
    // stays in place.
    const std::vector<月分析行> rows =
        月分析(数据库连接, {Combo1->currentText().section(' ', 0, 0), month, items.代号});
    setPanelText(6, "打开数据库耗时" + 秒数(clock) + "秒");
    Grid1->setRedraw(false);
    Grid1->setRows(1);
    const QColor due = Label1[2]->palette().color(QPalette::Window);
    const QColor paid = Label1[1]->palette().color(QPalette::Window);
    const QColor owed = Label1[3]->palette().color(QPalette::Window);
    // Columns 2 to 6 end with 应收合计, columns 7 to 12 with 实收合计, and 15 is 欠收合计. Columns 13 and 14,
    // 预收转入 and 预收余额, get no colour here.
    auto colour = [&](int r) {
      for (int c = 2; c <= 6; ++c) Grid1->setCellBackColor(r, c, due);
      for (int c = 7; c <= 12; ++c) Grid1->setCellBackColor(r, c, paid);
      Grid1->setCellBackColor(r, 15, owed);
    };
    // The row counter is a 16-bit number: a result longer than it can count
    // stops the run after the row it could not count.
    qint16 n = 0;
    for (const 月分析行& row : rows) {
      // Rows() is read before the line is added and includes the header, so the first contract
      // gets number 1.
      const int r = Grid1->AddItem(月分析行文本(row, Grid1->Rows()));
      加宽列(r);
      colour(r);
      // After 32767 counted rows, the 32768th is already in the grid when this throws, and the
      // total line is not reached.
      if (n == std::numeric_limits<qint16>::max()) throw std::overflow_error("溢出");
      ++n;
      setPanelText(6, "正在统计，请稍等...... 记录数" + QString::number(n));
    }
    // An empty result still gets this line, with blank sums and no colours. It is not passed to
    // 加宽列, so a long total does not widen its column.
    const int total = Grid1->AddItem(月分析总计文本(rows));
    if (n > 0) colour(total);
    Grid1->setRedraw(true);
    setPanelText(6, "统计完成！记录数" + QString::number(n) + " 耗时" + 秒数(clock) + "秒");
    QApplication::restoreOverrideCursor();
  } catch (...) {
    // Also reached when the loop stops midway: drawing is switched on again, and the rows added so
    // far remain in the grid.
    Grid1->setRedraw(true);
    QApplication::restoreOverrideCursor();
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(text, vbOKOnly);
  }
}

// A column takes the width of a data row's text in the window's font and 90
// twips more when that is wider than it is; widths only grow.
void frm月分析报表::加宽列(int row) {
  const QFontMetrics fm(font());
  for (int c = 0; c < Grid1->Cols(); ++c) {
    // Font metrics are in pixels and column widths in twips, so the text is converted before the
    // comparison.
    const int needed = fm.horizontalAdvance(Grid1->TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 90;
    if (needed > Grid1->ColWidth(c)) Grid1->setColWidth(c, needed);
  }
}

void frm月分析报表::Command2_Click() {
  const QString text = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
  // Takes everything after the first space, so a name that itself contains spaces stays whole.
  const QString office = text.contains(' ') ? text.section(' ', 1).trimmed() : QString();
  reports::网格输出到Excel(*Grid1, "月综合分析表", "月综合分析表",
                           "区域：" + office + " 收费项目：" + 收费项目代码串 + "  年月：" + Text1->text(),
                           OpenHow::Modal);
}

bool frm月分析报表::eventFilter(QObject* o, QEvent* e) {
  if (o == Label6 && e->type() == QEvent::MouseButtonRelease) Label6_Click();
  // The base class still receives the event, so the label's release is observed here, not
  // swallowed.
  return ChildWindow::eventFilter(o, e);
}

void frm月分析报表::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The conditions pane beside the result pane, or the result pane alone from
// the strip on; the grid fills the result pane. Sizes that would come out
// negative are skipped.
void frm月分析报表::Form_Resize() {
  // The order of the steps matters, because each size is read from a widget set just before:
  // Frame1 from the body, the tree from Frame1, Picture1 from the tree, and at the end the grid
  // from Frame2.
  const int W = body()->width(), H = body()->height();
  Picture4->resize(Picture4->width(), H);
  const bool shown = Label6->property("caption").toString() == "隐藏条件";
  if (shown) {
    Frame1->move(Picture4->width(), Frame1->y());
    if (H - px(60) > 0) Frame1->resize(Frame1->width(), H - px(60));
    // The tree takes what the button panel leaves. With Frame1 696 high, the tree at 95 and the
    // panel 91 high, it gets 696 - 95 - 91 - 5 = 505; the panel then starts at 600 and ends 5
    // above the frame's edge.
    const int treeH = Frame1->height() - TreeView1->y() - Picture1->height() - px(80);
    if (treeH > 0) TreeView1->resize(TreeView1->width(), treeH);
    Picture1->move(Picture1->x(), TreeView1->y() + TreeView1->height());
    Frame1->show();
    const int left = Frame1->x() + Frame1->width();
    Frame2->move(left, Frame2->y());
    if (H - px(40) > 0) Frame2->resize(Frame2->width(), H - px(40));
    // In a body 1072 wide with the conditions ending at 250, the result pane gets 821; with them
    // hidden, the other branch gives it 1052.
    if (W - left - px(20) > 0) Frame2->resize(W - left - px(20), Frame2->height());
  } else {
    Frame1->hide();
    Frame2->move(Picture4->width(), Frame2->y());
    if (W - px(300) > 0) Frame2->resize(W - px(300), Frame2->height());
    if (H - px(40) > 0) Frame2->resize(Frame2->width(), H - px(40));
  }
  if (Frame2->width() - px(120) > 0) Grid1->resize(Frame2->width() - px(120), Grid1->height());
  // down to the frame's bottom edge, never past it
  if (Frame2->height() - Grid1->y() - px(45) > 0) Grid1->resize(Grid1->width(), Frame2->height() - Grid1->y() - px(45));
  // The label's text is centred, so giving it the grid's width keeps the title in the middle of
  // the table.
  Label2->setGeometry(0, Label2->y(), Grid1->width(), Label2->height());
}
