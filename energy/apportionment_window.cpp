#include "energy/apportionment_window.h"

#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <random>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "energy/meter_readings.h"
#include "output/excel_export_window.h"
#include "property/office_building_tree.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/maximise.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace energy;

namespace {
const QString kTitle = QStringLiteral("系统提示");
const QString kCaption = QStringLiteral("上级表差额分摊处理");
// Boxes without a title of their own carry the application title.
void dbFailure(const DbError& e) { MsgBox(用户可读说明(e) + " " + QString::number(e.number()), vbOKOnly); }

QString 存值(const std::optional<Money>& m) { return m ? 金额简写(*m) : QString(); }
QString 格式(const std::optional<Money>& m, int decimals) { return m ? m->toString(decimals) : QString(); }

// The heading row and the line-number column are fixed, every fixed cell
// centred.
void headingOnly(FlexGrid* g, const QString& format) {
  g->setRows(1);
  g->setFormatString(format);
  g->setFixedCols(1);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
  g->setColWidth(g->Cols() - 1, 0);
  g->setColWidth(g->Cols() - 2, 0);
}

const QString kMasterFormat = "<序|<上级表编号     |>使用数量 |>分摊金额   |>帐单金额   ||";
const QString kSubFormat =
    ">序|<下级表编号    |<单元     |<客户信息        |>自用耗量   |>自用金额      |>固定补额    |>分摊数量    |>单价  "
    "   |>分摊金额      |>分摊应收生成    ||";

void widen(FlexGrid* g, int row, int lastCol) {
  const QFontMetrics fm(g->font());
  for (int c = 0; c <= lastCol; ++c) {
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * 15 + 90;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}
}  // namespace

frm总分表差额分摊处理::frm总分表差额分摊处理() : ChildWindow("frm总分表差额分摊处理") {
  setCaption(kCaption);
  QWidget* b = body();
  auto named = [](auto* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  Text13 = named(new QLineEdit(b), "Text13");
  Command27 = named(new QPushButton("定位", b), "Command27");
  Combo1 = named(new QComboBox(b), "Combo1");
  Combo2 = named(new QComboBox(b), "Combo2");
  Text1 = named(new QLineEdit(b), "Text1");
  Text1->setToolTip("格式[YYYYMM]");
  // The keyword, the locator button and the month box take the width their
  // texts need, so that the office list keeps its room on a 1024-wide screen.
  Text13->setFixedWidth(Text13->fontMetrics().horizontalAdvance("0000000000") + 12);
  Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance("0000000") + 12);
  Command27->setMinimumWidth(0);
  Command27->setFixedWidth(Command27->fontMetrics().horizontalAdvance("定位") + 24);
  Combo1->setMinimumWidth(150);
  Command7[0] = named(new QToolButton(b), "Command7(0)");
  Command7[0]->setArrowType(Qt::LeftArrow);
  Command7[1] = named(new QToolButton(b), "Command7(1)");
  Command7[1]->setArrowType(Qt::RightArrow);
  Check1 = named(new QCheckBox("按下级表平均分摊", b), "Check1");
  Option1[0] = named(new QRadioButton("元", b), "Option1(0)");
  Option1[1] = named(new QRadioButton("角", b), "Option1(1)");
  Option1[2] = named(new QRadioButton("分", b), "Option1(2)");
  Option1[1]->setChecked(true);
  MSFlexGrid1 = named(new FlexGrid(b), "MSFlexGrid1");
  Frame1 = named(new QGroupBox("差额分摊测算", b), "Frame1");
  Option3 = named(new QRadioButton("按自用金额分摊", Frame1), "Option3");
  Option2 = named(new QRadioButton("按自用金额加固定补额分摊", Frame1), "Option2");
  for (int i = 0; i < 4; ++i) {
    Text2[i] = named(new QLineEdit(Frame1), "");
    Text2[i]->setObjectName(QString("Text2(%1)").arg(i));
    Text2[i]->setReadOnly(true);
  }
  Text3 = named(new QLineEdit(Frame1), "Text3");
  Text4 = named(new QLineEdit(Frame1), "Text4");
  Text3->setReadOnly(true);
  Text4->setReadOnly(true);
  for (QLineEdit* e : {Text2[1], Text2[3]}) e->setStyleSheet("color: blue");
  Label4 = named(new QLabel("说明：差额=分摊金额-固定补额合计-自用金额合计", Frame1), "Label4");
  Label4->setToolTip("说明：差额=总表金额-固定补额合计-自用金额合计");
  Label5 = named(new QLabel("分摊系数=差额/自用金额合计", Frame1), "Label5");
  Label6 = named(new QLabel("或=差额/(自用金额合计+固定补额合计)", Frame1), "Label6");
  for (QLabel* l : {Label4, Label5, Label6}) l->setStyleSheet("color: blue");
  auto* fl = new QGridLayout(Frame1);
  fl->addWidget(Option3, 0, 0, 1, 2);
  fl->addWidget(Option2, 1, 0, 1, 2);
  const std::pair<const char*, QLineEdit*> boxes[] = {{"分摊金额", Text3}, {"固定补额", Text4},  {"自用金额", Text2[0]},
                                                       {"差    额", Text2[1]}, {"分摊系数", Text2[2]}, {"差额分摊合计", Text2[3]}};
  int r = 2;
  for (const auto& [label, box] : boxes) {
    fl->addWidget(new QLabel(label, Frame1), r, 0);
    fl->addWidget(box, r++, 1);
  }
  fl->addWidget(Label4, r++, 0, 1, 2);
  fl->addWidget(Label5, r++, 0, 1, 2);
  fl->addWidget(Label6, r++, 0, 1, 2);

  MSFlexGrid2 = named(new FlexGrid(b), "MSFlexGrid2");
  // The grids as designed, before (and whatever) the load reads.
  headingOnly(MSFlexGrid1, kMasterFormat);
  headingOnly(MSFlexGrid2, kSubFormat);
  Picture2 = named(new QWidget(b), "Picture2");
  Command1 = named(new QPushButton("分摊", Picture2), "Command1");
  Command2 = named(new QPushButton("保存", Picture2), "Command2");
  Command3 = named(new QPushButton("分摊恢复", Picture2), "Command3");
  Command4 = named(new QPushButton("生成应收帐", Picture2), "Command4");
  Command5 = named(new QPushButton("输出至EXCEL", Picture2), "Command5");
  Command6 = named(new QPushButton("退出", Picture2), "Command6");
  auto* bar = new QHBoxLayout(Picture2);
  for (QPushButton* p : {Command1, Command2, Command3, Command4, Command5, Command6}) bar->addWidget(p);
  // The four action buttons are disabled as designed.
  for (QPushButton* p : {Command1, Command2, Command3, Command4}) p->setEnabled(false);
  bar->addStretch();

  auto* top = new QHBoxLayout;
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(new QLabel("项目关键字", b));
  top->addWidget(Text13);
  top->addWidget(Command27);
  top->addWidget(Combo1, 2);
  top->addWidget(new QLabel("表具种类", b));
  top->addWidget(Combo2, 1);
  top->addWidget(new QLabel("年月", b));
  top->addWidget(Text1);
  top->addWidget(Command7[0]);
  top->addWidget(Command7[1]);
  top->addWidget(Check1);
  top->addWidget(new QLabel("金额精度", b));
  for (QRadioButton* o : Option1) top->addWidget(o);
  top->addStretch();
  // The master list over Frame1 (10 twips apart), the sub-meter grid right
  // of it (20 twips apart) over the button bar, down to the status bar.
  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(1);
  left->addWidget(MSFlexGrid1, 1);
  left->addWidget(Frame1);
  auto* leftPanel = new QWidget(b);
  leftPanel->setLayout(left);
  leftPanel->setFixedWidth(380);
  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 0, 0, 0);
  right->setSpacing(0);
  right->addWidget(MSFlexGrid2, 1);
  right->addWidget(Picture2);
  auto* panels = new QHBoxLayout;
  panels->setSpacing(1);
  panels->addWidget(leftPanel);
  panels->addLayout(right, 1);
  auto* outer = new QVBoxLayout(b);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(top);
  outer->addLayout(panels, 1);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  resize(1200, 680);

  locator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo1->count(); }, [this](int i) { return Combo1->itemText(i); },
                                      [this](int i) {
                                        if (Combo1->currentIndex() == i) 上级表列表();
                                        else Combo1->setCurrentIndex(i);
                                      }});
  onComboClick(Combo1, this, [this] { 上级表列表(); });
  onComboClick(Combo2, this, [this] { 上级表列表(); });
  for (int i = 0; i < 2; ++i) on(Command7[i], &QToolButton::clicked, this, [this, i](bool) { Command7_Click(i); });
  for (int i = 0; i < 3; ++i)
    on(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) 小数位数 = i;
    });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
}

void frm总分表差额分摊处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  激活时最大化(this);
}

void frm总分表差额分摊处理::Form_Load() {
  Text13->clear();
  // A failed read stops the steps after it; the window opens with what was
  // loaded up to then.
  try {
    {
      const QSignalBlocker q1(Combo1);
      Combo1->clear();
      // The department's offices only; the granted ones are not added.
      for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
      Combo1->setCurrentIndex(-1);
    }
    {
      const QSignalBlocker q2(Combo2);
      Combo2->clear();
      // The kinds as they were entered: an engine left to itself may return
      // them by the name index instead.
      Query q = 数据库连接.query("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY ID");
      while (q.next()) Combo2->addItem(q.text("表具类型"), q.integer("ID"));
      Combo2->setCurrentIndex(-1);
    }
    // Choosing the first kind runs the list, which stops after its clearing
    // while no office is chosen.
    if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  headingOnly(MSFlexGrid1, kMasterFormat);
  headingOnly(MSFlexGrid2, kSubFormat);
  Text1->setText(Clock::today().toString("yyyyMM"));
  Option1[1]->setChecked(true);
  小数位数 = 1;
  Option3->setChecked(true);
}

QString frm总分表差额分摊处理::管理处() const {
  const QString t = Combo1->currentText();
  const int blank = t.indexOf(' ');
  return blank < 0 ? t : t.left(blank);
}

差额分摊范围 frm总分表差额分摊处理::范围() const { return {管理处(), Combo2->currentText(), Text1->text()}; }

void frm总分表差额分摊处理::按钮(bool a, bool b, bool c, bool d) {
  Command1->setEnabled(a);
  Command2->setEnabled(b);
  Command3->setEnabled(c);
  Command4->setEnabled(d);
}

// Every reload empties the sub-meter side and turns the four buttons off;
// true when an office and a kind are chosen, so the master list is read.
bool frm总分表差额分摊处理::清空重列() {
  for (QLineEdit* e : Text2) e->clear();
  // Emptied to the heading row, each column keeping the width it has grown to.
  MSFlexGrid2->setRows(1);
  明细_ = {};
  总表编号_.clear();
  总表读数ID_ = 0;
  按钮(false, false, false, false);
  return Combo1->currentIndex() >= 0 && Combo2->currentIndex() >= 0;
}

void frm总分表差额分摊处理::上级表列表() {
  if (!清空重列()) return;
  WaitCursor wait;
  try {
    // The list is emptied only once the read has come back.
    const std::vector<上级表读数> rows = 读取上级表读数(数据库连接, 范围());
    MSFlexGrid1->setRows(1);
    for (const 上级表读数& x : rows) {
      const int row = MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), x.表具编号, 存值(x.耗量), 存值(x.应收),
                                            存值(x.帐单金额), x.单据生成 ? "√" : "", QString::number(x.ID)});
      widen(MSFlexGrid1, row, MSFlexGrid1->Cols() - 3);
    }
  } catch (const DbError& e) {
    dbFailure(e);
  }
}

void frm总分表差额分摊处理::总表列表() {
  if (!清空重列()) return;
  WaitCursor wait;
  try {
    const std::vector<总表读数> rows = 读取总表读数(数据库连接, 范围());
    MSFlexGrid1->setRows(1);
    for (const 总表读数& x : rows) {
      const 上级表读数& m = x.读数;
      const QString meter = x.属性.isEmpty() ? m.表具编号 : m.表具编号 + " " + x.属性;
      const int row =
          MSFlexGrid1->AddItem({QString::number(MSFlexGrid1->Rows()), meter, 格式(m.耗量, 4), 格式(m.应收, 2),
                                格式(m.帐单金额, 2), m.单据生成 ? "√" : "", QString::number(m.ID)});
      widen(MSFlexGrid1, row, MSFlexGrid1->Cols() - 3);
    }
  } catch (const DbError& e) {
    dbFailure(e);
  }
}

void frm总分表差额分摊处理::授权管理处添加() {
  读取授权管理处(数据库连接, 当前工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    if (o.商用物业 == 1) Combo1->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
}

void frm总分表差额分摊处理::Command7_Click(int index) {
  const QString next = 月份移动(Text1->text(), index == 0 ? -1 : 1);
  if (next.isEmpty()) {
    MsgBox("日期输入格式错误,请重新输入! 格式[yyyymm]", vbOKOnly);
    return;
  }
  Text1->setText(next);
  上级表列表();
}

void frm总分表差额分摊处理::MSFlexGrid1_Click() {
  if (!月份有效(Text1->text())) {
    MsgBox("日期输入格式错误,请重新输入！格式[yyyymm]！", vbInformation, kTitle);
    return;
  }
  if (MSFlexGrid1->Rows() < 2 || MSFlexGrid1->Row() < 1) return;
  const int row = MSFlexGrid1->Row();
  for (int i = 0; i < 3; ++i) Text2[i]->clear();
  const QString master = MSFlexGrid1->TextMatrix(row, 1);
  const Money amount = Money::parseOrZero(MSFlexGrid1->TextMatrix(row, 3));
  // A failed read leaves the lines and the master they belong to as they
  // were, so that 保存 cannot file them under the master just clicked.
  try {
    明细_ = 读取下级表明细(数据库连接, 范围(), master, amount);
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  总表编号_ = master;
  总表读数ID_ = MSFlexGrid1->TextMatrix(row, 6).toLongLong();
  const bool billed = !MSFlexGrid1->TextMatrix(row, 5).isEmpty();
  if (明细_.已保存) 按钮(false, false, !billed, !billed);
  else 按钮(true, false, false, false);
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
  显示下级表();
  Text3->setText(MSFlexGrid1->TextMatrix(row, 3));
}

// A share at the chosen precision; the row that took the rounding remainder
// holds more decimals and shows them, as a plain number, so the grid shows
// what 保存 stores.
QString frm总分表差额分摊处理::精度文本(const std::optional<Money>& m) const {
  if (m && m->rounded(小数位数) != *m) return 金额简写(*m);
  return 格式(m, 小数位数);
}

void frm总分表差额分摊处理::显示下级表() {
  MSFlexGrid2->setRows(1);
  MSFlexGrid2->setUpdatesEnabled(false);
  int n = 0;
  for (const 分摊下级表行& x : 明细_.行) {
    ++n;
    const QString share = !x.分摊金额 ? QString() : 明细_.已保存 ? 格式(x.分摊金额, 2) : 精度文本(x.分摊金额);
    const int row = MSFlexGrid2->AddItem(
        {QString::number(n), x.表具编号, x.单元, x.客户信息, 格式(x.自用耗量, 3), 格式(x.自用金额, 2), 格式(x.固定补额, 2),
         格式(x.分摊数, 3), 格式(x.单价, 2), share, x.单据生成 ? "√" : "", x.合同编号.isEmpty() ? "0" : x.合同编号,
         x.ID ? QString::number(x.ID) : QString()});
    widen(MSFlexGrid2, row, 10);
    if (row % 2 == 0) MSFlexGrid2->setRowBackColor(row, QColor(0xE0, 0xE0, 0xE0), 1);
  }
  MSFlexGrid2->setUpdatesEnabled(true);
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 1);
  Text2[0]->setText(明细_.自用金额合计.toString2());
  Text2[1]->setText(明细_.差额.toString2());
  Text2[3]->setText(明细_.分摊合计.toString2());
  Text4->setText(明细_.固定补额合计.toString2());
}

void frm总分表差额分摊处理::Command1_Click() {
  if (总表读数ID_ == 0) return;
  const 分摊方式 mode = Check1->isChecked() ? 分摊方式::平均
                        : Option2->isChecked() ? 分摊方式::按自用金额加固定补额
                                               : 分摊方式::按自用金额;
  // The line that takes what the rounded shares miss is drawn anew on every
  // click, from a generator seeded by the clock.
  std::mt19937 generator(std::uint32_t(Clock::now().toMSecsSinceEpoch()));
  const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
  const 分摊计算结果 r = 计算分摊(明细_, mode, 小数位数, draw);
  if (!r.成功) {
    // Named after the master list's current row, which the arrows may have
    // moved off the master whose lines are shown.
    const int current = MSFlexGrid1->Row();
    const QString master = current >= 1 && current < MSFlexGrid1->Rows() ? MSFlexGrid1->TextMatrix(current, 1) : QString();
    MsgBox(master + " 没有分表抄见数，不能分摊", vbOKOnly);
    return;
  }
  for (std::size_t i = 0; i < 明细_.行.size(); ++i) {
    明细_.行[i].分摊金额 = r.分摊金额[i];
    明细_.行[i].分摊数.reset();
    // The line that took the remainder shows its share as a plain number.
    MSFlexGrid2->setTextMatrix(int(i) + 1, 9, i + 1 == r.余数行 ? 金额简写(r.分摊金额[i]) : 精度文本(r.分摊金额[i]));
    widen(MSFlexGrid2, int(i) + 1, 10);
  }
  // The contract number and the saved row's key stay out of sight.
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 1, 0);
  MSFlexGrid2->setColWidth(MSFlexGrid2->Cols() - 2, 0);
  Text2[2]->setText(r.系数);
  Text2[3]->setText(明细_.差额.toString2());
  Command2->setEnabled(true);
}

void frm总分表差额分摊处理::Command2_Click() {
  if (MsgBox("您确定要保存分摊数据吗？", vbYesNo | vbQuestion, kTitle) != vbYes) return;
  // What is stored is what the grid shows: own use at three decimals, the
  // amounts and the price at two, each share as its cell reads.
  std::vector<分摊下级表行> rows = 明细_.行;
  auto cell = [this](int row, int col) -> std::optional<Money> {
    const QString text = MSFlexGrid2->TextMatrix(row, col);
    if (text.isEmpty()) return std::nullopt;
    return Money::parseOrZero(text);
  };
  for (std::size_t i = 0; i < rows.size() && int(i) + 1 < MSFlexGrid2->Rows(); ++i) {
    const int row = int(i) + 1;
    rows[i].自用耗量 = cell(row, 4);
    rows[i].自用金额 = cell(row, 5);
    rows[i].固定补额 = cell(row, 6);
    rows[i].分摊数 = cell(row, 7);
    rows[i].单价 = cell(row, 8);
    rows[i].分摊金额 = cell(row, 9);
  }
  分摊写入 r;
  try {
    r = 保存差额分摊(数据库连接, 范围(), 总表编号_, 总表读数ID_, rows, 当前姓名, Clock::now());
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  if (r.结果 != 分摊写入结果::完成) {
    MsgBox("该上级表的分摊数据已被保存或已生成应收帐，请重新选择上级表。", vbInformation, kTitle);
    return;
  }
  明细_.行 = rows;
  明细_.已保存 = true;
  for (std::size_t i = 0; i < rows.size(); ++i) MSFlexGrid2->setTextMatrix(int(i) + 1, 12, QString::number(rows[i].ID));
  MsgBox("分摊数据已保存！", vbInformation, kTitle);
  按钮(false, false, true, true);
}

void frm总分表差额分摊处理::Command3_Click() {
  if (MsgBox("如果应帐款已经生成，则必须先恢复应收帐款。是否要恢复分摊？", vbYesNo) != vbYes) return;
  分摊写入 r;
  try {
    r = 恢复差额分摊(数据库连接, 范围(), 总表编号_, 总表读数ID_);
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  if (r.结果 != 分摊写入结果::完成)
    MsgBox("该上级表的分摊已生成应收帐或已被恢复，不能恢复分摊。", vbInformation, kTitle);
  MSFlexGrid1_Click();
}

void frm总分表差额分摊处理::Command4_Click() {
  const 差额分摊范围 s = 范围();
  try {
    if (分摊月份已封帐(数据库连接, s.管理处, s.年月)) {
      MsgBox(s.年月 + "已经封帐,不能再生成该月份的应收帐款", vbOKOnly);
      return;
    }
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  if (MsgBox("请确认金额精度为[" + Option1[小数位数]->text() + "]\n是否要继续？", vbYesNo) != vbYes) return;
  // The descriptions name each share as the grid shows it.
  QHash<qint64, QString> shown;
  for (int i = 1; i < MSFlexGrid2->Rows(); ++i)
    if (const qint64 id = MSFlexGrid2->TextMatrix(i, 12).toLongLong()) shown.insert(id, MSFlexGrid2->TextMatrix(i, 9));
  分摊写入 r;
  {
    WaitCursor wait;
    try {
      r = 生成分摊应收(数据库连接, s, 总表编号_, 总表读数ID_, 小数位数, 当前姓名, Clock::now(), shown);
    } catch (const DbError& e) {
      dbFailure(e);
      return;
    }
  }
  switch (r.结果) {
    case 分摊写入结果::完成: break;
    case 分摊写入结果::已封帐: MsgBox(s.年月 + "已经封帐,不能再生成该月份的应收帐款", vbOKOnly); return;
    case 分摊写入结果::缺少应收:
      MsgBox("发现还有客户未生成本月对应项目的应收帐，请先在抄见数输入里生成应收帐。", vbOKOnly);
      return;
    default: MsgBox("该上级表的分摊已生成应收帐或已被恢复，请重新选择上级表。", vbInformation, kTitle); return;
  }
  const int row = MSFlexGrid1->Row();
  if (row >= 1) MSFlexGrid1->setTextMatrix(row, 5, "√");
  for (int i = 1; i < MSFlexGrid2->Rows(); ++i) {
    const qint64 id = MSFlexGrid2->TextMatrix(i, 12).toLongLong();
    if (std::find(r.跳过ID.begin(), r.跳过ID.end(), id) == r.跳过ID.end()) MSFlexGrid2->setTextMatrix(i, 10, "√");
  }
  按钮(false, false, false, false);
  MsgBox("本次应收账生成完毕！", vbInformation, kTitle);
}

void frm总分表差额分摊处理::Command5_Click() {
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->Config(*MSFlexGrid2, kCaption, Combo1->currentText() + " 总分表差额分摊及分表明细费用");
  w->Tag = " 统计年月:" + Text1->text();
  windowRegistry().show(w, OpenHow::Front);
}
