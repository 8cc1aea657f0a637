/*
 * Runs the used-quantity window: it gathers office, item and month, fills the grid through 读取数量表,
 * and hands the grid back to 保存数量 and 生成数量应收. The grid itself is the working copy: hidden columns
 * carry each row's contract number and entry key, 行集 turns its cells into rows and 写回行 puts a row
 * back. One line editor, Text2, is laid over the cell being edited, with editCol_ telling which
 * column it serves. Form_Load must have filled the lists and the grid's columns before the
 * handlers have anything to work on. Entries are saved first and billed afterwards, because
 * billing takes only rows that have a key.
 */
#include "energy/quantity_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "common/grid_procedures.h"
#include "common/input_filters.h"
#include "common/office_list.h"
#include "common/report_printer.h"
#include "common/session.h"
#include "output/excel_export_window.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "energy/selection_strip.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace energy;
namespace Q = 数量列;

namespace {

const QString kTitle = QStringLiteral("系统提示");
// Thirteen columns in the order of 数量列, whose values address the cells, so the two must change
// together. The last two have no heading: they are 合同编号 and 条目ID, which Form_Load hides.
const QString kFormat =
    "<序|<座落|< 客户名称|使用数|<输入日期  |>单价|>应收金额|附加费项目|附加费费率|附加费|<单据生成||";
const QString kListTitle = QStringLiteral("使用数一览表");

}  // namespace

frm使用数量输入::frm使用数量输入() : ChildWindow("frm使用数量输入") {
  setCaption("使用数量输入");
  buildLayout();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  onComboClick(CbLou, this, [this] {
    if (CbLou->currentIndex() >= 0) 使用数量显示();
  });
  onComboClick(Combo2, this, [this] {
    if (Combo2->currentIndex() >= 0) 使用数量显示();
  });
  for (int i = 0; i < 2; ++i) on(Command7[size_t(i)], &QToolButton::clicked, this, [this, i](bool) { Command7_Click(i); });
  on(Text1, &QLineEdit::returnPressed, this, [this] { 使用数量显示(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid1, &FlexGrid::Scroll, this, [this] { Text2->hide(); });
  on(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Enter(); });
  // A valid date in the date editor becomes the date offered next.
  on(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (editCol_ != Q::输入日期) return;
    const QDate d = 读取日期(text);
    if (d.isValid()) Text2->setProperty("Tag", d);
  });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  // Lets eventFilter see each key press before the editor does.
  Text2->installEventFilter(this);
}

void frm使用数量输入::buildLayout() {
  // The selection row and, below it, the options and buttons; the grid under
  // them is placed by Form_Resize.
  auto* root = new QVBoxLayout(body());
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  // Kept as a member because Form_Resize takes the top of the grid from its height hint.
  topStrip_ = new QWidget;
  auto* strips = new QVBoxLayout(topStrip_);
  strips->setContentsMargins(4, 4, 4, 2);
  auto* top = new QHBoxLayout;
  const 区域楼域年月条 strip = 添加区域楼域年月条(top, 160, "数量项目", 140);
  Combo1 = strip.Combo1;
  CbLou = strip.CbLou;
  Combo2 = strip.Combo2;
  Text1 = strip.Text1;
  Command7 = strip.Command7;
  top->addStretch();
  strips->addLayout(top);

  auto* controls = new QHBoxLayout;
  auto* f1 = new QGroupBox("金额精度");
  auto* l1 = new QHBoxLayout(f1);
  const char* p[] = {"元", "角", "分"};
  for (int i = 0; i < 3; ++i) {
    Option1[size_t(i)] = withName(new QRadioButton(p[i]), QString("Option1(%1)").arg(i));
    l1->addWidget(Option1[size_t(i)]);
  }
  controls->addWidget(f1);
  Check1 = withName(new QCheckBox("显示合同终止客户"), "Check1");
  controls->addWidget(Check1);
  Command1 = withName(new QPushButton("存盘"), "Command1");
  Command2 = withName(new QPushButton("打印"), "Command2");
  Command3 = withName(new QPushButton("输出至Excel"), "Command3");
  Command4 = withName(new QPushButton("生成应收帐"), "Command4");
  Command5 = withName(new QPushButton("删除"), "Command5");
  Command6 = withName(new QPushButton("退出"), "Command6");
  for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Command6}) controls->addWidget(b);
  controls->addStretch();
  strips->addLayout(controls);
  root->addWidget(topStrip_);
  // The room the grid takes, down to 650 twips above the window's bottom.
  auto* gridRoom = new QWidget;
  gridRoom->setMinimumHeight(160);
  root->addWidget(gridRoom, 1);

  // Outside the layout, so its place comes from Form_Resize alone; gridRoom only reserves the
  // space in the layout.
  MSFlexGrid1 = withName(new FlexGrid(body()), "MSFlexGrid1");
  // A child of the viewport, so that the cell rectangles of viewportCellRect serve as its geometry
  // without conversion.
  Text2 = withName(new QLineEdit(MSFlexGrid1->viewport()), "Text2");
  Text2->hide();
  // The resize events of the body drive Form_Resize through eventFilter.
  body()->installEventFilter(this);
  resize(1000, 560);
}

// The grid: 60 twips narrower than the window, down to 650 twips above its
// bottom (the status bar included); a size that comes out negative is not
// set.
void frm使用数量输入::Form_Resize() {
  const int bar = statusBar() && !statusBar()->isHidden() ? statusBar()->height() : 0;
  const int innerW = body()->width(), innerH = body()->height() + bar;
  const int top = topStrip_->sizeHint().height();
  MSFlexGrid1->move(twips::px(30), top);
  // Width and height are tested and set separately, so a window too low for the grid still gets
  // its new width. At 15 twips to the pixel, 650 twips are about 43 pixels: an inner height of 600
  // under a strip of 80 leaves about 477.
  const int w = innerW - twips::px(60), h = innerH - top - twips::px(650);
  if (w > 0) MSFlexGrid1->resize(w, MSFlexGrid1->height());
  if (h > 0) MSFlexGrid1->resize(MSFlexGrid1->width(), h);
}

void frm使用数量输入::Form_Load() {
  // Filling the lists and resetting their index must not start the combo handlers, which would
  // query with a half-filled form.
  const QSignalBlocker b1(Combo1), b2(Combo2), b3(CbLou);
  Combo1->clear();
  for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, false)) Combo1->addItem(o.列表文本());
  Combo1->setCurrentIndex(-1);
  // Read once here and reused by Combo1_Click for each office chosen, so a changed building range
  // counts only from the next Form_Load.
  scope_ = property::楼域范围列表(数据库连接, 当前工号);
  Combo2->clear();
  items_.clear();
  for (const 收费项目信息& i : 收费项目数组) {
    // The names are trimmed because the surcharge item of a row is found by its name in this list.
    // The list and Combo2 are filled in the same pass and hold the same items in the same order.
    items_.push_back({i.DH, i.XM.trimmed()});
    Combo2->addItem(i.DH + " " + i.XM.trimmed(), i.ID);
  }
  Combo2->setCurrentIndex(-1);
  if (items_.empty()) MsgBox("请在[基本信息设置]中设置收费项目!", vbExclamation, Caption());
  MSFlexGrid1->setFormatString(kFormat);
  MSFlexGrid1->setFixedCols(1);
  MSFlexGrid1->setRows(1);
  // Zero width hides these two columns, yet their texts stay readable through TextMatrix, which is
  // how contract number and key travel with the row.
  MSFlexGrid1->setColWidth(Q::合同编号, 0);
  MSFlexGrid1->setColWidth(Q::条目ID, 0);
  Text1->setText(Clock::today().toString("yyyyMM"));
  // The date offered for an empty date cell; it starts as today and follows the last valid date
  // typed.
  Text2->setProperty("Tag", Clock::today());
  Option1[1]->setChecked(true);
  Check1->setChecked(false);
  网格隔行着色(*MSFlexGrid1, 1);
}

// 分 "#0.000", 角 "#0.0", 元 "#0": 分 gives three decimals here.
int frm使用数量输入::小数() const {
  if (Option1[2]->isChecked()) return 3;
  if (Option1[1]->isChecked()) return 1;
  if (Option1[0]->isChecked()) return 0;
  return 3;
}

// Takes the controls as they stand at the moment of the call. The codes are the part of the list
// text before the first space, "03 水费" giving "03", so a code must not contain a space itself. An
// office or item not chosen comes out as an empty text.
数量选择 frm使用数量输入::选择() const {
  数量选择 s;
  s.管理处 = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText().section(' ', 0, 0);
  s.项目 = Combo2->currentIndex() < 0 ? QString() : Combo2->currentText().section(' ', 0, 0);
  s.月份 = Text1->text();
  s.除去中止 = Check1->isChecked();
  return s;
}

QString frm使用数量输入::抬头() const {
  return 数量表抬头(Combo1->currentText(), Combo2->currentText(), CbLou->currentText(), Text1->text());
}

void frm使用数量输入::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  if (scope_.isEmpty()) {
    MsgBox("账号【" + 当前工号 + "】未设置楼域范围！\n请先去进行楼域范围设置！", vbInformation, kTitle);
    // The choice is taken back without running this handler again.
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(-1);
    return;
  }
  const QString office = Combo1->currentText().section(' ', 0, 0);
  WaitCursor wait;
  const property::Condition in = property::楼域范围条件("L_ID", scope_);
  // The placeholders are filled by position: the office comes first, as its condition does in the
  // SQL, then the values of the building range.
  QVariantList params{office};
  params.append(in.params);
  const Dialect& d = 数据库连接.dialect();
  // The list is replaced only once its read has succeeded: a failed read
  // leaves the buildings shown.
  std::vector<std::pair<QString, qint64>> buildings;
  try {
    // Each address part is ordered by length before text, so that numbers fall in their natural
    // order: "2" comes before "10", which a plain text order would reverse.
    Query q = 数据库连接.query("SELECT L_ID, " + property::楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ? AND " +
                                   in.sql + " ORDER BY " + d.length("地址1") + ", 地址1, " + d.length("地址2") +
                                   ", 地址2, " + d.length("地址3") + ", 地址3, " + d.length("地址4") + ", 地址4",
                               params);
    while (q.next()) buildings.emplace_back(q.text("地址"), q.integer("L_ID"));
  } catch (const DbError& e) {
    MsgBox(e.description() + " " + QString::number(e.number()), vbOKOnly, 程序名());
    return;
  }
  const QSignalBlocker quiet(CbLou);
  CbLou->clear();
  for (const auto& [address, id] : buildings) CbLou->addItem(address, id);
  // A combo box selects its first item by itself when an empty list is filled; this leaves no
  // building chosen.
  CbLou->setCurrentIndex(-1);
}

// Without an office or an item it returns silently, so the month buttons and the other lists can
// be used before the selection is complete.
void frm使用数量输入::使用数量显示() {
  Text2->hide();
  const 数量选择 s = 选择();
  if (s.管理处.isEmpty() || s.项目.isEmpty()) return;
  // A month whose year or month is not a number cannot be queried.
  if (!总表月后首日(s.月份)) {
    MsgBox("类型不匹配 13", vbOKOnly, 程序名());
    return;
  }
  QElapsedTimer timer;
  timer.start();
  // Read in full before the grid is touched, so a failed query leaves the rows shown before.
  std::vector<数量行> rows;
  try {
    WaitCursor wait;
    rows = 读取数量表(数据库连接, s, items_);
  } catch (const DbError& e) {
    MsgBox(e.description() + " " + QString::number(e.number()), vbOKOnly, 程序名());
    return;
  }
  // Cutting back to the heading row first discards the old data rows, so the new fill starts from
  // fresh ones.
  MSFlexGrid1->setRows(1);
  MSFlexGrid1->setRows(int(rows.size()) + 1);
  const QFontMetrics fm(MSFlexGrid1->font());
  for (size_t i = 0; i < rows.size(); ++i) {
    写回行(int(i) + 1, rows[i]);
    // Stops before 合同编号: measuring the hidden columns as well would give them a width and bring
    // them into view.
    for (int c = 0; c < Q::合同编号; ++c) {
      // 15 twips to the pixel plus 90 of margin: a text 100 pixels wide asks for 1590. Columns
      // only grow here, so a width gained in one fill stays for the next.
      const int w = fm.horizontalAdvance(rows[i][size_t(c)]) * 15 + 90;  // twips
      if (w > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, w);
    }
  }
  网格隔行着色(*MSFlexGrid1, qint16(rows.size() + 1));
  // Each listed row sets the count; a fill that lists none adds its time
  // to what the panel showed.
  const QString count = rows.empty() ? panelText(6) : "记录数" + QString::number(rows.size());
  setPanelText(6, count + " 耗时" + QString::number(timer.elapsed() / 1000.0) + "秒");
}

// Index 0 goes back and 1 goes on: from "202401" the first gives "202312". The list is read again
// at once.
void frm使用数量输入::Command7_Click(int index) {
  Text1->setText(数量月份移动(Text1->text(), index == 0 ? -1 : 1));
  使用数量显示();
}

void frm使用数量输入::写回行(int row, const 数量行& r) {
  for (int c = 0; c < Q::列数; ++c) MSFlexGrid1->setTextMatrix(row, c, r[size_t(c)]);
}

// Element i is grid row i + 1, the heading being left out. Text2_Enter and Command1_Click convert
// between the two numberings, so no row may be skipped or reordered here.
std::vector<数量行> frm使用数量输入::行集() const {
  std::vector<数量行> rows;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    数量行 x;
    for (int c = 0; c < Q::列数; ++c) x[size_t(c)] = MSFlexGrid1->TextMatrix(r, c);
    rows.push_back(x);
  }
  return rows;
}

// --- cell editor ----------------------------------------------------------

void frm使用数量输入::MSFlexGrid1_Click() { 打开编辑(MSFlexGrid1->Row(), MSFlexGrid1->Col()); }

void frm使用数量输入::打开编辑(int row, int col) {
  Text2->hide();
  if (MSFlexGrid1->Rows() < 2 || row < 1) return;
  // Any text in the mark column counts as billed: the editor then only shows the value and the
  // delete button is off until an unbilled row is opened.
  const bool billed = !MSFlexGrid1->TextMatrix(row, Q::单据生成).isEmpty();
  Text2->setReadOnly(billed);
  Command5->setEnabled(!billed);
  MSFlexGrid1->setRow(row);
  if (col == Q::使用数 || col == Q::输入日期) {
    QString text = MSFlexGrid1->TextMatrix(row, col);
    if (col == Q::输入日期 && text.isEmpty()) text = Text2->property("Tag").toDate().toString("yyyy-MM-dd");
    MSFlexGrid1->setCol(col);
    // Scrolling comes before placing and showing the editor: the cell rectangle depends on the
    // scroll position, and the grid's Scroll handler hides Text2.
    static_cast<QAbstractItemView*>(MSFlexGrid1)->scrollTo(MSFlexGrid1->model()->index(row, col));
    Text2->setGeometry(MSFlexGrid1->viewportCellRect(row, col));
    Text2->setText(text);
    Text2->raise();
    Text2->show();
    Text2->setFocus();
    Text2->selectAll();
  }
  // The column edited is taken only now: the text put into the editor
  // above is offered, not typed, so it does not become the date offered
  // next unless the date column was already the one being edited.
  editCol_ = col;
  // The whole row is highlighted.
  MSFlexGrid1->setCol(0);
  MSFlexGrid1->setColSel(MSFlexGrid1->Cols() - 1);
}

void frm使用数量输入::Text2_Enter() {
  // The column comes from editCol_, not from the grid, whose current column 打开编辑 has set to 0 to
  // highlight the row.
  const int r = MSFlexGrid1->Row(), c = editCol_;
  if (r < 1 || r >= MSFlexGrid1->Rows()) return;
  // Checked before anything is written, so the cell keeps its old date and the editor stays open
  // for correction.
  if (c == Q::输入日期 && !读取日期(Text2->text()).isValid()) {
    MsgBox("输入非法的抄表日期", vbOKOnly, 程序名());
    Text2->setFocus();
    return;
  }
  数量行 row = 行集()[size_t(r - 1)];
  if (c == Q::输入日期) {
    const QDate d = 读取日期(Text2->text());
    row[size_t(c)] = d.toString("yyyy-MM-dd");
  } else {
    // As typed: the amount takes the number the text begins with.
    row[size_t(c)] = Text2->text();
  }
  // Amount and surcharge follow the new cell at the precision chosen now: 12.5 used at a price of
  // 3.25 is 40.625, which becomes 40.6 with 角.
  数量录入重算(row, 小数());
  写回行(r, row);
  // Enter leads from the quantity to the date of the same row, then to the quantity of the next
  // row, and after the last row to the save button.
  if (c == Q::使用数) {
    打开编辑(r, Q::输入日期);
    return;
  }
  if (r + 1 >= MSFlexGrid1->Rows()) {
    Text2->hide();
    Command1->setFocus();
    return;
  }
  打开编辑(r + 1, Q::使用数);
}

// For a key, true swallows it and false lets the editor have it. Enter must pass, since it raises
// returnPressed and with it Text2_Enter.
bool frm使用数量输入::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body() && event->type() == QEvent::Resize) Form_Resize();
  if (watched == Text2 && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    // Keys that type no character (Delete, Tab) are no typed keys for the
    // filter: they edit or leave the box as anywhere else.
    if (t.size() != 1 || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Backspace ||
        k->key() == Qt::Key_Delete || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
      return ChildWindow::eventFilter(watched, event);
    // A date needs its separators, which are let through here ahead of the number filter; only the
    // form of the finished date is checked, in Text2_Enter.
    if (editCol_ == Q::输入日期 && (t == "/" || t == "-" || t.at(0).isDigit())) return false;
    if (数字小数输入过滤(t.at(0).unicode(), Text2) == 0) return true;
  }
  return ChildWindow::eventFilter(watched, event);
}

// --- buttons --------------------------------------------------------------

void frm使用数量输入::Command1_Click() {
  std::vector<数量行> rows = 行集();
  操作结果 r;
  try {
    WaitCursor wait;
    r = 保存数量(数据库连接, 选择(), items_, rows);
  } catch (const DbError& e) {
    MsgBox("出现一个错误：(" + QString::number(e.number()) + ")" + e.description(), vbOKOnly, 程序名());
    setPanelText(6, "存在错误！");
    return;
  }
  if (!r.成功) {
    MsgBox(r.消息, vbOKOnly, 程序名());
    // A cell its column cannot take: nothing is written.
    if (r.行号 > 0) setPanelText(6, "存在错误！");
    return;
  }
  // The keys of newly stored entries go back into the grid. Without them the rows would still look
  // unsaved, and billing and deletion would not find their entries.
  for (size_t i = 0; i < rows.size(); ++i) MSFlexGrid1->setTextMatrix(int(i) + 1, Q::条目ID, rows[i][Q::条目ID]);
  MsgBox("存盘成功！", vbOKOnly, 程序名());
}

// Tells two outcomes apart: an error, thrown or reported in r.错误, keeps the button off, while a
// plain refusal turns it on again so the user can correct the selection and retry. The inner block
// ends the wait cursor before a message box opens.
void frm使用数量输入::Command4_Click() {
  生成结果 r;
  bool failed = false;
  {
    WaitCursor wait;
    Command4->setEnabled(false);
    try {
      // Counts the heading row too, as the progress text is given grid row numbers.
      const int 行数 = MSFlexGrid1->Rows();
      r = 生成数量应收(数据库连接, 选择(), items_, 行集(),
                       [&](int row) { setPanelText(6, 生成单据进度文本(row, 行数)); });
      failed = r.错误;
    } catch (const DbError& e) {
      r.消息 = "出现一个错误：(" + QString::number(e.number()) + ")" + e.description();
      failed = true;
    }
    // After an error the button stays off until the window is opened again.
    if (!failed) Command4->setEnabled(true);
  }
  if (failed) {
    MsgBox(r.消息, vbOKOnly, 程序名());
    setPanelText(6, "存在错误！");
    return;
  }
  if (!r.成功) {
    MsgBox(r.消息, vbOKOnly, 程序名());
    return;
  }
  // These are grid row numbers already, so no offset is added. The mark makes 打开编辑 treat the row
  // as billed and keeps it out of the next billing run.
  for (int row : r.已生成行) MSFlexGrid1->setTextMatrix(row, Q::单据生成, 已生成标记);
  setPanelText(6, "生成单据完成");
}

void frm使用数量输入::Command5_Click() {
  const int r = MSFlexGrid1->Row();
  if (r < 1 || r >= MSFlexGrid1->Rows()) return;
  const 数量选择 s = 选择();
  // Asked before the confirmation, so the user is not made to confirm a deletion that a closed
  // month rules out.
  if (月份已封帐(数据库连接, s.管理处, s.月份)) {
    MsgBox("该月已封帐,不能处理!", vbOKOnly, "警告");
    return;
  }
  if (MsgBox("确定要删除 " + MSFlexGrid1->TextMatrix(r, Q::客户) + " 的数据吗？", vbYesNo | vbExclamation, "警告") != vbYes)
    return;
  // Empty for a row that was never saved: nothing is deleted from the database then and only the
  // cells are cleared. The loop over the other rows must not run either, as an empty key would
  // match each unsaved row and wipe its date.
  const QString key = MSFlexGrid1->TextMatrix(r, Q::条目ID).trimmed();
  if (!key.isEmpty()) {
    操作结果 d;
    try {
      d = 删除数量(数据库连接, s, key.toLongLong());
    } catch (const DbError& e) {
      // Sets the message alone and so relies on a fresh 操作结果 counting as not successful; otherwise
      // the cells would be cleared after a failed deletion.
      d.消息 = "删除失败：" + e.description();
    }
    if (!d.成功) {
      MsgBox(d.消息, vbExclamation | vbInformation, "提醒");
      return;
    }
  }
  // The row stays in the grid with its customer and contract number. Without a key and a date, the
  // next save does not store it as a new entry.
  for (int c : {Q::输入日期, Q::单价, Q::附加费项目, Q::单据生成, Q::条目ID})
    MSFlexGrid1->setTextMatrix(r, c, QString());
  // Another grid row of the same entry (a second segment of the contract)
  // no longer names it either, so that a save neither writes into an entry
  // that is gone nor stores it again.
  for (int row = 1; !key.isEmpty() && row < MSFlexGrid1->Rows(); ++row)
    if (row != r && MSFlexGrid1->TextMatrix(row, Q::条目ID) == key)
      for (int c : {Q::输入日期, Q::单据生成, Q::条目ID}) MSFlexGrid1->setTextMatrix(row, c, QString());
  Text2->hide();
}

void frm使用数量输入::Command2_Click() {
  const QFontMetrics fm(font());
  // The width of a sample text in twips, 15 to the pixel: 60 pixels give 900, and the ninth part
  // passed further on is 100.
  const float sample = float(fm.horizontalAdvance("测试123") * 15);
  int rows = 22;
  报表打印(*MSFlexGrid1, kListTitle, 抬头(), font().family(), float(font().pointSizeF()), sample, rows, true, sample / 9,
           true);
}

void frm使用数量输入::Command3_Click() {
  // The cast gives null when the registry returns no window of this type, and the export is then
  // left out without a message.
  auto* w = dynamic_cast<frmToExcel*>(windowRegistry().get("frmToExcel"));
  if (!w) return;
  w->ConfigAllColumns(*MSFlexGrid1, kListTitle, kListTitle);
  w->Tag = 抬头();
  windowRegistry().show(w, OpenHow::Modal);
}

void frm使用数量输入::Command6_Click() { closeWindow(); }
