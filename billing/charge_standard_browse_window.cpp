/*
 * Shows the charge segments of a contract, one charge item at a time, with the notice lines of the
 * chosen segment. Form_Load fills the lists; picking an item in Combo3 loads its segments into
 * MSFlexGrid1 and their totals into the two boxes above. The ID in that grid's last column then
 * leads 显示时段 to read the segment afresh and 应收帐列表 to read its lines into MSFlexGrid2. A cell there
 * is typed over through Text7, one floating edit box, and 标记行_ remembers the row marked for it.
 * What is typed stays in the controls, as no handler here writes to the database.
 */
#include "billing/charge_standard_browse_window.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "billing/form_controls.h"
#include "common/grid_procedures.h"
#include "common/input_filters.h"
#include "common/session.h"
#include "billing/notice_lines.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/clock/clock.h"

using namespace billing;
using namespace billing::form;
using twips::px;

namespace billing {

// Builds the cells of one row of MSFlexGrid1, eleven to match its format string. Other methods
// read two of them back by position: the end date in column 2 and the ID in the last column, so a
// column added or moved here must be changed there too.
QStringList 时段浏览行(const 时段设置& s, int 序) {
  const 收费方式类别 k = s.类别();
  // The two fixed ways keep their amount in 固定金额, the others in 单价. The one 金额 column shows
  // whichever of the two the segment charges by, and stays blank when that one is null.
  const bool fixed = k == 收费方式类别::固定每间隔 || k == 收费方式类别::固定按天;
  auto date = [](const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); };
  // A null gives empty text, so the row can tell a value not set from a stored 0: an 账期 of 0 shows
  // as "0天", a null one as a blank cell.
  auto number = [](const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : Money::fromVariant(v).toPlainString();
  };
  return {QString::number(序),
          date(s.起始日期),
          date(s.终止日期),
          收费方式文本(k),
          (fixed ? s.固定金额为空 : s.单价为空) ? QString() : (fixed ? s.固定金额 : s.单价).toString(3),
          s.减免天数.isEmpty() ? QStringLiteral("默认") : s.减免天数,
          s.计费间隔为空 ? QString() : QString::number(s.计费间隔) + "月",
          s.计费日期为空 ? QString() : QString::number(s.计费日期),
          number(s.账期).isEmpty() ? QString() : number(s.账期) + "天",
          number(s.滞纳金费率).isEmpty() ? QStringLiteral("0") : number(s.滞纳金费率),
          QString::number(s.ID)};
}

}  // namespace billing

namespace {

// Counts the columns in the format string of MSFlexGrid2, the uncaptioned last one included.
// Text7_Enter stops by it, so both must change together.
constexpr int k通知列数 = 8;

}  // namespace

// The font is set before buildUi, which hands font() to the alignment of the date line. The resize
// comes last because resizeEvent uses the child widgets through pointers that buildUi fills.
frm收费标准设置浏览::frm收费标准设置浏览(QWidget* parent) : ChildWindow(k收费标准浏览窗口, parent) {
  setCaption("收费设置浏览");
  // 9 points in the program's face: the places below are laid out for it.
  QFont f = font();
  f.setPointSize(9);
  setFont(f);
  buildUi();
  resize(px(16440), px(9990) + 24);
}

void frm收费标准设置浏览::buildUi() {
  QWidget* b = body();
  b->setMinimumSize(px(12000), px(8200));
  Label2[0] = make<QLabel>(b, "Label2(0)", "合同信息", R(120, 135, 780, 255));
  Text2 = make<QLabel>(b, "Text2", "", R(930, 120, 15000, 255));
  Label2[1] = make<QLabel>(b, "Label2(1)", "收费项目", R(120, 480, 780, 255));
  Combo3 = new QComboBox(b);
  twips::place(Combo3, "Combo3", R(930, 420, 4650, 375));
  Label1[3] = make<QLabel>(b, "Label1(3)", "合计金额", R(5700, 480, 800, 255));
  Text6 = make<QLabel>(b, "Text6", "", R(6540, 450, 1500, 300));
  Label1[2] = make<QLabel>(b, "Label1(2)", "总天数", R(8280, 480, 600, 255));
  Label3 = make<QLabel>(b, "Label3", "", R(8895, 450, 900, 300));
  for (QLabel* l : {Text6, Label3}) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // ---- segment list and settings ---------------------------------------------
  Frame1 = make<QGroupBox>(b, "Frame1", "", R(60, 810, 10275, 8325));
  MSFlexGrid1 = new FlexGrid(Frame1);
  twips::place(MSFlexGrid1, "MSFlexGrid1", R(90, 180, 10095, 3525));
  // The empty piece after the last "|" makes an eleventh column without a caption. It holds the
  // segment's ID, and Form_Load gives it width 0.
  MSFlexGrid1->setFormatString(
      "<序|<起始日期    |<终止日期    |<收费方式                     |>金额    |>减免|>计费间隔|<计费日期|>账期|>滞纳金|");
  MSFlexGrid1->setFixedCols(1);
  Frame2_0 = make<QGroupBox>(Frame1, "Frame2(0)", "", R(90, 3750, 10095, 3855));

  // One caption for the date line: its blanks lie under the first date box
  // and its button, "至" shows between them and the second date box.
  labSetup[4] = make<QLabel>(Frame2_0, "labSetup(4)", "时段  从                             至", R(150, 285, 2835, 255));
  Text4[0] = box(Frame2_0, "Text4(0)", R(915, 240, 1215, 315));
  Command3[0] = make<QToolButton>(Frame2_0, "Command3(0)", "…", R(2130, 240, 300, 315));
  Text4[1] = box(Frame2_0, "Text4(1)", R(2985, 240, 1215, 315));
  Command3[1] = make<QToolButton>(Frame2_0, "Command3(1)", "…", R(4200, 240, 300, 315));
  日期行标题对齐(labSetup[4], Command3[0], Text4[1], font());

  Frame3 = make<QGroupBox>(Frame2_0, "Frame3", "收费方式设置", R(90, 690, 4560, 660));
  Option1[0] = make<QRadioButton>(Frame3, "Option1(0)", "根据固定价格收费", R(120, 300, 2100, 270));
  Option1[1] = make<QRadioButton>(Frame3, "Option1(1)", "根据使用数量收费", R(2340, 300, 2100, 270));

  Frame2_2 = make<QGroupBox>(Frame2_0, "Frame2(2)", "根据固定价格收费", R(90, 1485, 4560, 1275));
  Label1[0] = make<QLabel>(Frame2_2, "Label1(0)", "收费标准", R(120, 330, 800, 255));
  Text1[0] = box(Frame2_2, "Text1(0)", R(960, 300, 1500, 300));
  Check2 = make<QCheckBox>(Frame2_2, "Check2", "按天计费", R(2700, 315, 1500, 270));
  Label1[1] = make<QLabel>(Frame2_2, "Label1(1)", "说明", R(120, 780, 800, 255));
  Text1[1] = box(Frame2_2, "Text1(1)", R(960, 750, 3450, 300));

  Frame2_1 = make<QGroupBox>(Frame2_0, "Frame2(1)", "根据使用数量收费", R(4740, 300, 5250, 2460));
  // Qt makes radio buttons with the same parent exclude one another. These three share Frame2_1
  // and the two of Option1 share Frame3, so the choice of usage method and the choice between
  // fixed and usage stay independent.
  Option2 = make<QRadioButton>(Frame2_1, "Option2", "按抄见数×单价", R(120, 270, 2100, 270));
  Option4 = make<QRadioButton>(Frame2_1, "Option4", "单价×实际发生数", R(2500, 270, 2400, 270));
  Option3 = make<QRadioButton>(Frame2_1, "Option3", "单价×租赁面积×数量", R(120, 570, 2300, 270));
  Check1 = make<QCheckBox>(Frame2_1, "Check1", "数量为租赁天数", R(2500, 570, 2200, 270));
  Label5[0] = make<QLabel>(Frame2_1, "Label5(0)", "数量单位", R(120, 960, 800, 255));
  Combo1 = new QComboBox(Frame2_1);
  Combo1->setEditable(true);
  twips::place(Combo1, "Combo1", R(960, 915, 1400, 315));
  Label5[1] = make<QLabel>(Frame2_1, "Label5(1)", "单价", R(2550, 960, 450, 255));
  Text3[0] = box(Frame2_1, "Text3(0)", R(3030, 915, 1300, 315));
  Label5[3] = make<QLabel>(Frame2_1, "Label5(3)", "附加费项目", R(120, 1380, 950, 255));
  Combo2 = new QComboBox(Frame2_1);
  twips::place(Combo2, "Combo2", R(1080, 1335, 2000, 315));
  Label5[4] = make<QLabel>(Frame2_1, "Label5(4)", "费率", R(3200, 1380, 420, 255));
  Text3[2] = box(Frame2_1, "Text3(2)", R(3630, 1335, 900, 315));
  Label5[5] = make<QLabel>(Frame2_1, "Label5(5)", "%", R(4580, 1380, 250, 255));
  Label5[2] = make<QLabel>(Frame2_1, "Label5(2)", "说明", R(120, 1800, 800, 255));
  Text3[1] = box(Frame2_1, "Text3(1)", R(960, 1755, 4100, 315));

  // One entry per caption, box and unit along the bottom line; a unit of -1 means no unit label.
  // For 计费间隔 the caption starts at 1740, the box at 1740 + 780 = 2520 and the unit at 2520 + 450 +
  // 30 = 3000. The label number is the index in labSetup, so 减免天数 is labSetup[5], whose text
  // changes later with Check2.
  struct Field { int box, label, left, captionWidth, width, unit; const char* caption; const char* unitText; };
  for (const Field& x : {Field{0, 5, 90, 780, 750, -1, "减免天数", ""}, Field{1, 6, 1740, 780, 450, 8, "计费间隔", "月"},
                         Field{2, 9, 3330, 780, 450, 10, "计费日期", "日"}, Field{3, 11, 4920, 420, 450, 12, "账期", "天"},
                         Field{4, 13, 6150, 600, 600, 14, "滞纳金", "‰"}}) {
    labSetup[size_t(x.label)] = make<QLabel>(Frame2_0, QString("labSetup(%1)").arg(x.label), QString::fromUtf8(x.caption),
                                             R(x.left, 2940, x.captionWidth, 255));
    Text5[size_t(x.box)] = box(Frame2_0, QString("Text5(%1)").arg(x.box), R(x.left + x.captionWidth, 2880, x.width, 315));
    if (x.unit >= 0)
      labSetup[size_t(x.unit)] = make<QLabel>(Frame2_0, QString("labSetup(%1)").arg(x.unit), QString::fromUtf8(x.unitText),
                                              R(x.left + x.captionWidth + x.width + 30, 2940, 250, 255));
  }
  Label1[4] = make<QLabel>(Frame2_0, "Label1(4)", "如果计费日期是月底的话，请输入一个>28的数值", R(150, 3420, 6000, 255));
  // Shares its parent with the two date boxes, so Command3_Click can place it by their coordinates
  // without converting them.
  MonthView1 = new QCalendarWidget(Frame2_0);
  MonthView1->setObjectName("MonthView1");
  MonthView1->setGeometry(0, 0, 260, 180);

  // ---- notice lines -----------------------------------------------------------
  Frame4 = make<QGroupBox>(b, "Frame4", "应收帐信息", R(10350, 810, 5895, 8325));
  MSFlexGrid2 = new FlexGrid(Frame4);
  twips::place(MSFlexGrid2, "MSFlexGrid2", R(90, 240, 5715, 7995));
  MSFlexGrid2->setFormatString("<序|<收费月份|<起止日期     |>收费金额 |>单价   |>数量(天)|说明          |");
  MSFlexGrid2->setFixedCols(1);
  // A child of the grid's viewport, so that the rectangle from viewportCellRect can be used as its
  // geometry unchanged.
  Text7 = new QLineEdit(MSFlexGrid2->viewport());
  Text7->setObjectName("Text7");
  Text7->setFrame(false);

  Command5 = make<QPushButton>(b, "Command5", "退出[&E]", R(14550, 9225, 1299, 345));
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}"});

  // ---- initial states ----------------------------------------------------------
  for (QWidget* w : std::initializer_list<QWidget*>{Text7, MonthView1}) w->hide();
  Frame4->setEnabled(false);
  Option1[0]->setChecked(true);
  Option2->setChecked(true);
  // Called by hand because the toggled signals are connected further down: the two setChecked
  // calls above reach no handler, and both frames would start enabled.
  方式切换();

  for (QLineEdit* e : {Text1[0], Text3[0], Text3[2]}) 设置数字小数输入过滤(e);
  回车下一控件(Combo1);

  // ---- handlers ----------------------------------------------------------------
  on(Combo3, &QComboBox::activated, this, [this](int) { Combo3_Click(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  // The edit box is placed over a cell once and does not follow it, so scrolling hides it. Text
  // not yet confirmed with Enter does not reach the grid.
  on(MSFlexGrid2, &FlexGrid::Scroll, this, [this] { Text7->hide(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  for (int i = 0; i < 2; ++i)
    on(Command3[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { Command3_Click(i); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) { MonthView1_DateClick(d); });
  // A switch emits toggled twice, from the button going off and from the one going on. 方式切换 just
  // reads the present states, so the second run settles the result.
  for (QRadioButton* o : {Option1[0], Option1[1], Option2, Option3, Option4})
    on(o, &QRadioButton::toggled, this, [this](bool) { 方式切换(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool ticked) { labSetup[5]->setText(ticked ? "减免天数" : "减免月数"); });
  // Text7 is filtered by this window and not by 设置数字小数输入过滤 like the boxes above, because the
  // column it stands on decides whether letters may be typed.
  Text7->installEventFilter(this);
  on(Text7, &QLineEdit::returnPressed, this, [this] { Text7_Enter(); });
}

void frm收费标准设置浏览::Form_Load() {
  Combo1->clear();
  for (const QString& u : 计量单位数组) Combo1->addItem(u.trimmed());
  Combo1->setEditText("");
  Combo2->clear();
  // "无" takes index 0, the entry ClearControl goes back to. The charge items therefore start at 1
  // here but at 0 in Combo3.
  Combo2->addItem("无");
  {
    const QSignalBlocker block(Combo3);
    Combo3->clear();
    for (const 收费项目信息& r : 收费项目数组) {
      // Code first, then a blank and the name. 项目代号 is later given this text to get the code back,
      // so its form matters beyond the display.
      const QString text = r.DH.trimmed() + " " + r.XM.trimmed();
      Combo2->addItem(text, r.ID);
      Combo3->addItem(text);
    }
    Combo3->setCurrentIndex(-1);
  }
  Combo2->setCurrentIndex(0);
  for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
    g->clearRows();
    for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    // Hides the last column of both grids without removing it; the segment's ID can still be read
    // with TextMatrix.
    g->setColWidth(g->Cols() - 1, 0);
  }
  MonthView1->setSelectedDate(Clock::today());
}

// The parent becomes a sub-window when the window is put into the MDI area, later than the
// constructor, so the flags wait for a show. If the parent is none yet, flagsSet_ stays false and
// the next show tries again.
void frm收费标准设置浏览::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // A child of the main window with no window menu or buttons of its own:
  // 退出 closes it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !flagsSet_) {
    // Set before the flags change, so that a show event arising from the change would not start it
    // again.
    flagsSet_ = true;
    sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                               Qt::WindowCloseButtonHint));
  }
}

// Reports the exception being handled, so call it from inside a catch block. The number shown
// stays -1 unless currentExceptionText supplies one.
void frm收费标准设置浏览::报告错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
}

void frm收费标准设置浏览::ClearControl() {
  for (QLineEdit* e : {Text4[0], Text4[1], Text1[0], Text1[1], Text3[0], Text3[1], Text3[2], Text7}) e->clear();
  for (QLineEdit* e : Text5) e->clear();
  Combo2->setCurrentIndex(0);
  Combo1->setEditText("");
}

// Enables the frame of the chosen way of charging and disables the other. Check1 needs both
// Option3 and an enabled Frame2_1, since Qt disables children along with their parent.
void frm收费标准设置浏览::方式切换() {
  Frame2_2->setEnabled(Option1[0]->isChecked());
  Frame2_1->setEnabled(Option1[1]->isChecked());
  Check1->setEnabled(Option3->isChecked());
}

// Widens the columns of g to fit the texts of one row, and does not narrow them. The last column
// is left out, or the hidden ID would come into view. Widths are in twips: a text 40 pixels wide
// asks for 40 × kTwipsPerPixel, plus 90 for the margin.
void frm收费标准设置浏览::列宽(FlexGrid* g, int row) {
  const QFontMetrics fm(font());
  for (int c = 0; c < g->Cols() - 1; ++c) {
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 90;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}

// ---- a charge item: its segments and totals --------------------------------------

void frm收费标准设置浏览::Combo3_Click() {
  WaitCursor wait;
  ClearControl();
  MSFlexGrid1->clearRows();
  MSFlexGrid2->clearRows();
  标记行_ = 0;
  Text7->hide();
  Frame4->setEnabled(false);
  try {
    const std::vector<时段设置> segments = 读取项目时段(数据库连接, Text2_Tag, 项目代号(Combo3->currentText()));
    // Filled hidden; a load that fails from here on leaves it hidden until
    // the next load.
    MSFlexGrid1->hide();
    int n = 0;
    // AddItem gives the index of the new row, which 列宽 then measures. Row 0 is the header, so the
    // first segment is row 1 and carries number 1.
    for (const 时段设置& s : segments) 列宽(MSFlexGrid1, MSFlexGrid1->AddItem(时段浏览行(s, ++n)));
    网格隔行着色(*MSFlexGrid1, qint16(MSFlexGrid1->Rows()));
    MSFlexGrid1->show();
    // The totals count each segment as its receivable rows are generated.
    const 项目合计 t = 项目时段合计(segments, 前导金额(MSFlexGrid1_Tag), k浏览精度);
    Text6->setText(t.金额.toString2());
    Label3->setText(QString::number(t.天数));

    const QString today = Clock::today().toString("yyyyMMdd");
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
      const QString end = MSFlexGrid1->TextMatrix(r, 2).remove('-');
      // Without the dashes both dates are eight digits, so comparing text compares days. With
      // today 20240701, an end of 20240630 is passed over and 20241231 is taken; an end equal to
      // today still counts. The first match in load order is shown, even if it has not begun; when
      // there is none, the boxes stay empty.
      if (!end.isEmpty() && end >= today) {
        // 显示时段 takes the segment from the grid's current row, so the row must be set first.
        MSFlexGrid1->setRow(r);
        显示时段();
        break;
      }
    }
    Frame2_0->setEnabled(true);
    Frame1->setEnabled(true);
  } catch (...) {
    报告错误();
  }
}

// ---- one segment ----------------------------------------------------------------

void frm收费标准设置浏览::MSFlexGrid1_Click() {
  if (MSFlexGrid1->Rows() <= 1) return;
  try {
    显示时段();
  } catch (...) {
    报告错误();
  }
}

// Shows the segment of the current row, read again by its ID because the grid holds shortened
// display texts. Errors pass to the caller: Combo3_Click and MSFlexGrid1_Click each catch and
// report them.
void frm收费标准设置浏览::显示时段() {
  ClearControl();
  const int row = MSFlexGrid1->Row();
  if (row < 1) return;
  const std::optional<时段设置> found =
      读取时段设置(数据库连接, MSFlexGrid1->TextMatrix(row, MSFlexGrid1->Cols() - 1).toLongLong());
  // A segment deleted meanwhile has no fields to read: an error like any
  // other of the display.
  if (!found)
    throw DbError(QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所要求的操作要求一个当前记录。"),
                  QStringLiteral("3021"), {}, false);
  const 时段设置& s = *found;
  auto date = [](const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); };
  auto stored = [](const QVariant& v) {
    return v.isNull() || !v.isValid() ? QString() : Money::fromVariant(v).toPlainString();
  };
  Text4[0]->setText(date(s.起始日期));
  Text4[1]->setText(date(s.终止日期));
  // With none of the three flags set the charge is a fixed amount, and 按天计费 goes to Check2. With
  // 按面积 set, the same flag means that the quantity is the days of the lease and goes to Check1.
  if (!s.按抄见数 && !s.按面积 && !s.按数量) {
    Option1[0]->setChecked(true);
    Text1[0]->setText(s.固定金额为空 ? QString() : s.固定金额.toString2());
    Text1[1]->setText(s.说明);
    Check2->setChecked(s.按天计费);
    // Set here as well because toggled is emitted on a change alone: the caption starts as 减免天数
    // while Check2 is clear, and a first segment charged by month would not correct it.
    labSetup[5]->setText(s.按天计费 ? "减免天数" : "减免月数");
  } else {
    Option1[1]->setChecked(true);
    if (s.按抄见数) Option2->setChecked(true);
    else if (s.按面积) {
      Option3->setChecked(true);
      Check1->setChecked(s.按天计费);
    } else Option4->setChecked(true);
    Text3[0]->setText(s.单价为空 ? QString() : s.单价.toPlainString());
    Text3[1]->setText(s.说明);
    Combo1->setEditText(s.计量单位);
    if (!s.附加费项目代号.isEmpty()) {
      // Starts after "无". A code that is not in the list leaves "无" chosen, as ClearControl set
      // it.
      for (int i = 1; i < Combo2->count(); ++i)
        if (项目代号(Combo2->itemText(i)) == s.附加费项目代号) {
          Combo2->setCurrentIndex(i);
          break;
        }
      if (!stored(s.附加费费率).isEmpty()) Text3[2]->setText(Money::fromVariant(s.附加费费率).toString2());
    }
  }
  Text5[0]->setText(s.减免天数);
  Text5[1]->setText(s.计费间隔为空 ? QString() : QString::number(s.计费间隔));
  Text5[2]->setText(s.计费日期为空 ? QString() : QString::number(s.计费日期));
  Text5[3]->setText(stored(s.账期));
  Text5[4]->setText(stored(s.滞纳金费率));
  应收帐列表();
  // Notice lines can be typed over for a fixed charge, or for a usage charge while Check1 is
  // ticked. Disabling the frame disables the grid in it, so clicks no longer open Text7.
  Frame4->setEnabled(Option1[0]->isChecked() || (Option1[1]->isChecked() && Check1->isChecked()));
}

// ---- notice lines -----------------------------------------------------------------

void frm收费标准设置浏览::应收帐列表() {
  WaitCursor wait;
  Text7->hide();
  // 0 means that no row is marked; the header has that index and is not a line. The marked row
  // goes away when the grid is refilled.
  标记行_ = 0;
  const int row = MSFlexGrid1->Row();
  if (MSFlexGrid1->Rows() <= 1 || row < 1) return;
  const qint64 id = MSFlexGrid1->TextMatrix(row, MSFlexGrid1->Cols() - 1).toLongLong();
  const std::vector<通知清单行> lines = 读取时段通知清单(数据库连接, id);
  // Filled hidden, then shown.
  MSFlexGrid2->hide();
  MSFlexGrid2->clearRows();
  int n = 0;
  for (const 通知清单行& line : lines) 列宽(MSFlexGrid2, MSFlexGrid2->AddItem(通知清单单元(line, ++n)));
  网格隔行着色(*MSFlexGrid2, qint16(MSFlexGrid2->Rows()));
  MSFlexGrid2->show();
}

// A cell of the notice list can be typed over; nothing is stored.
void frm收费标准设置浏览::MSFlexGrid2_Click() {
  if (MSFlexGrid2->Rows() <= 1) return;
  const int row = MSFlexGrid2->Row();
  if (row < 1) return;
  // The number and the month are not edited; a click on either opens column 2 of the same row.
  if (MSFlexGrid2->Col() < 2) MSFlexGrid2->setCol(2);
  const QRect cell = MSFlexGrid2->viewportCellRect(row, MSFlexGrid2->Col());
  Text7->setGeometry(cell);
  Text7->setText(MSFlexGrid2->TextMatrix(row, MSFlexGrid2->Col()));
  Text7->show();
  Text7->setFocus();
  // Rows are numbered from 1 in grid order, so the old row's index is also the number that ">"
  // replaced. Moving the mark from row 3 to row 5 writes "3" back, then ">" in row 5. The order
  // matters when the same row is clicked again: the mark is written last and stays.
  if (标记行_ > 0 && 标记行_ < MSFlexGrid2->Rows()) MSFlexGrid2->setTextMatrix(标记行_, 0, QString::number(标记行_));
  标记行_ = row;
  MSFlexGrid2->setTextMatrix(row, 0, ">");
}

// Puts the typed text into the cell and opens the next one to the right. Column 8 - 2 = 6, the
// note, is the last visible one: Enter in column 5 moves there, Enter in column 6 closes the box.
// It does not go on to the next row.
void frm收费标准设置浏览::Text7_Enter() {
  const int row = MSFlexGrid2->Row(), col = MSFlexGrid2->Col();
  MSFlexGrid2->setTextMatrix(row, col, Text7->text());
  if (col < k通知列数 - 2) {
    MSFlexGrid2->setCol(col + 1);
    MSFlexGrid2_Click();
  } else {
    Text7->hide();
  }
}

bool frm收费标准设置浏览::eventFilter(QObject* o, QEvent* e) {
  // In the amount columns every key but Enter goes through the filter,
  // control keys too (Ctrl+V is refused as any other key that is no digit).
  if (o == Text7 && e->type() == QEvent::KeyPress) {
    const int key = 按键字符码(static_cast<QKeyEvent*>(e));
    const int c = MSFlexGrid2->Col();
    // Columns 3 to 5 are amount, unit price and quantity. A filter result of 0 refuses the key,
    // and returning true keeps it from the box. Enter must get through, or returnPressed would not
    // come and Text7_Enter would not run; keys with code 0 pass too.
    if (key != 0 && key != vbKeyReturn && c >= 3 && c <= 5 && 数字小数输入过滤(key, Text7) == 0) return true;
  }
  return ChildWindow::eventFilter(o, e);
}

// ---- calendar -------------------------------------------------------------------

void frm收费标准设置浏览::Command3_Click(int i) {
  QLineEdit* target = Text4[size_t(i)];
  // Under the first box the calendar lines up with the left edge, under the second with the right
  // edge. A second box at 200 and 80 wide puts the 260 wide calendar at 200 + 80 - 260 = 20; a
  // negative result becomes 0 below.
  const int left = i == 0 ? target->x() : target->x() + target->width() - MonthView1->width();
  MonthView1->move(std::max(0, left), target->y() + target->height());
  // Remembers which date box asked, for MonthView1_DateClick, since both buttons share one
  // calendar.
  MonthView1_Tag = QString::number(i);
  MonthView1->show();
  MonthView1->raise();
}

void frm收费标准设置浏览::MonthView1_DateClick(const QDate& d) {
  Text4[MonthView1_Tag == "1" ? 1 : 0]->setText(d.toString("yyyy-MM-dd"));
  MonthView1->hide();
}

// ---- layout ---------------------------------------------------------------------

void frm收费标准设置浏览::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  const int W = body()->width(), H = body()->height();
  // The contract line reaches to the right edge, no further.
  Text2->resize(std::max(0, std::min(px(15000), W - Text2->x() - px(45))), Text2->height());
  // A size that would be negative cannot be set: that statement is skipped
  // and the next one runs.
  Command5->move(W - Command5->width() - px(300), H - Command5->height() - px(90));
  const int frameHeight = Command5->y() - Frame1->y() - px(90);
  if (frameHeight >= 0) Frame1->resize(Frame1->width(), frameHeight);
  // Keeps the settings at the foot of Frame1 with their height unchanged, so extra height goes to
  // the list above.
  Frame2_0->move(Frame2_0->x(), Frame1->height() - Frame2_0->height() - px(45));
  const int listHeight = Frame2_0->y() - MSFlexGrid1->y() - px(45);
  if (listHeight >= 0) MSFlexGrid1->resize(MSFlexGrid1->width(), listHeight);
  const int linesHeight = Command5->y() - Frame4->y() - px(90);
  if (linesHeight >= 0) Frame4->resize(Frame4->width(), linesHeight);
  // Frame1 keeps its width; the notice lines take the width to its right, and MSFlexGrid2 then
  // follows the new width of Frame4.
  const int linesWidth = W - Frame4->x() - px(45);
  if (linesWidth >= 0) Frame4->resize(linesWidth, Frame4->height());
  const int gridWidth = Frame4->width() - MSFlexGrid2->x() - px(45);
  if (gridWidth >= 0) MSFlexGrid2->resize(gridWidth, MSFlexGrid2->height());
}
