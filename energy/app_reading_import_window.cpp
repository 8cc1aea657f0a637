/*
 * Fills one of two grids with analysed app readings, lets the user tick rows and hands them to the
 * import. Command3_Click fetches the rows, 填表 writes them into cells and runs the checks on those
 * cells, and the exact records are kept beside the grid. Command2_Click then joins each record
 * with the marks read back from its row, so cells supply the decisions and records supply the
 * numbers. In both steps Option1 decides which grid and which record list are used.
 */
#include "energy/app_reading_import_window.h"

#include <QDate>
#include <QFontMetrics>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <optional>
#include <utility>
#include <vector>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "common/session.h"
#include "energy/app_reading_checks.h"
#include "property/office_building_tree.h"
#include "property/property_common.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

namespace {
const QString kTitle = QStringLiteral("系统提示");
void info(const QString& text) { MsgBox(text, vbInformation, kTitle); }
void dbFailure(const DbError& e) {
  info("错误号: " + QString::number(e.number()) + " 错误描述: " + e.description());
}
}  // namespace

frm能耗APP抄见数导入::frm能耗APP抄见数导入() : ChildWindow("frm能耗APP抄见数导入") {
  setCaption("移动APP抄表数据导入");
  QWidget* b = body();
  auto button = [b](const QString& text, const char* name) {
    auto* p = new QPushButton(text, b);
    p->setObjectName(name);
    return p;
  };
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Text13 = new QLineEdit(b);
  Text13->setObjectName("Text13");
  Command27 = button("定位", "Command27");
  Combo2 = new QComboBox(b);
  Combo2->setObjectName("Combo2");
  List1 = new QListWidget(b);
  List1->setObjectName("List1");
  Combo4 = new QComboBox(b);
  Combo4->setObjectName("Combo4");
  Combo5 = new QComboBox(b);
  Combo5->setObjectName("Combo5");
  Option1[0] = new QRadioButton("租户表抄见数", b);
  Option1[0]->setObjectName("Option1(0)");
  Option1[1] = new QRadioButton("上级表及非租户表抄见数", b);
  Option1[1]->setObjectName("Option1(1)");
  Command3 = button("读入抄见数", "Command3");
  MSFlexGrid1 = new FlexGrid(b);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid2 = new FlexGrid(b);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  Command2 = button("导入APP数据", "Command2");
  Command4 = button("差异率设置", "Command4");
  Command1 = button("退出", "Command1");

  auto* left = new QVBoxLayout;
  auto* heading = new QLabel("设置APP抄表数据条件", b);
  heading->setObjectName("Label1(0)");
  left->addWidget(heading);
  left->addWidget(new QLabel("表具种类", b));
  left->addWidget(Combo1);
  left->addWidget(new QLabel("项目关键字", b));
  auto* find = new QHBoxLayout;
  find->addWidget(Text13, 1);
  find->addWidget(Command27);
  left->addLayout(find);
  left->addWidget(new QLabel("项目", b));
  left->addWidget(Combo2);
  left->addWidget(List1, 1);
  left->addWidget(new QLabel("抄表年度", b));
  left->addWidget(Combo4);
  left->addWidget(new QLabel("抄表月份", b));
  left->addWidget(Combo5);
  left->addWidget(Option1[0]);
  left->addWidget(Option1[1]);
  left->addWidget(Command3);
  auto* leftPanel = new QWidget(b);
  leftPanel->setObjectName("Picture1");
  leftPanel->setLayout(left);
  leftPanel->setFixedWidth(230);

  // The grid panel: the title centred above the grid, the grid 1 px in from
  // the left and 2 px from the right, its top twice the title's top plus the
  // title's height.
  auto* gridPanel = new QWidget(b);
  gridPanel->setObjectName("Picture2");
  auto* grids = new QVBoxLayout(gridPanel);
  grids->setContentsMargins(1, 4, 2, 1);
  grids->setSpacing(4);
  auto* title = new QLabel("能耗APP抄见数分析及导入", gridPanel);
  title->setObjectName("Label1(1)");
  title->setAlignment(Qt::AlignCenter);
  grids->addWidget(title);
  MSFlexGrid1->setParent(gridPanel);
  MSFlexGrid2->setParent(gridPanel);
  // Both grids share this layout. A hidden widget takes no room in it, so the one Option1_Click
  // leaves visible fills the panel.
  grids->addWidget(MSFlexGrid1, 1);
  grids->addWidget(MSFlexGrid2, 1);
  // The button panel under it, as wide: 退出 as far from the right edge as
  // 导入APP数据 is from the left.
  auto* buttonPanel = new QWidget(b);
  buttonPanel->setObjectName("Picture4");
  auto* lower = new QVBoxLayout(buttonPanel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command4);
  buttons->addStretch();
  buttons->addWidget(Command1);
  lower->addLayout(buttons);
  const char* hints[3] = {"提示:鼠标点击[检查确认]列网格,确定抄见数的正确性!",
                          "同期比较:本期耗量在[上年同期+（本期-上年同期）* 差异率]范围内",
                          "平均值比较:本期耗量在[12个月平均耗量+ABS（本期-12个月平均耗量）* 差异率]范围内"};
  for (int i = 0; i < 3; ++i) {
    auto* hint = new QLabel(QString::fromUtf8(hints[i]), buttonPanel);
    hint->setObjectName(QString("Label2(%1)").arg(i));
    lower->addWidget(hint);
  }
  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  right->addWidget(gridPanel, 1);
  right->addWidget(buttonPanel);
  // The grid panel starts at the selection panel's right edge and leaves
  // 60 twips at the window's right.
  auto* outer = new QHBoxLayout(b);
  outer->setContentsMargins(0, 0, 4, 0);
  outer->setSpacing(0);
  outer->addWidget(leftPanel);
  outer->addLayout(right, 1);
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "{日期}", "{时间}"});
  resize(1100, 640);

  locator_ = new property::管理处定位器(
      Text13, Command27,
      property::管理处定位器::列表接口{[this] { return Combo2->count(); }, [this](int i) { return Combo2->itemText(i); },
                                      [this](int i) {
                                        // Setting the index a combo box already has emits no
                                        // change signal, so finding the office already shown calls
                                        // the handler directly and its buildings are read again.
                                        if (Combo2->currentIndex() == i) Combo2_Click();
                                        else Combo2->setCurrentIndex(i);
                                      }});
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  // The two radio buttons exclude each other, so a change of the first one covers both directions
  // and the second needs no connection.
  on(Option1[0], &QRadioButton::toggled, this, [this](bool) { Option1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { 检查确认切换(MSFlexGrid1); });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { 检查确认切换(MSFlexGrid2); });
  MSFlexGrid1->setSpaceTicks(租户确认列);
  MSFlexGrid2->setSpaceTicks(上级确认列);
}

// 授权管理处添加 has to follow 管理处读取, which empties Combo2 before filling it. The closing Option1_Click
// sets which grid is visible whether or not setChecked caused a toggle.
void frm能耗APP抄见数导入::Form_Load() {
  // Sizable, without minimise and maximise buttons.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinMaxButtonsHint);
  Text13->clear();
  Option1[0]->setChecked(true);
  租户表表头();
  上级表表头();
  抄表年月列表();
  表具种类读取();
  管理处读取();
  if (!专项审核权限) 授权管理处添加();
  Option1_Click();
}

namespace {
void headingOnly(FlexGrid* g, const QString& format) {
  g->setRows(1);
  g->setRow(0);
  g->setFormatString(format);
  // The heading row and the 序 column are fixed, every fixed cell centred.
  g->setFixedCols(1);
  for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
}
}  // namespace

// The column positions are used as plain numbers elsewhere: here 12 to 15 take the marks, 16 is
// 租户确认列 and 17 the 倍率. Moving or adding a column means changing 填表, 耗量比较, 重复抄表检查, Command2_Click
// and the constant with it.
void frm能耗APP抄见数导入::租户表表头() {
  headingOnly(MSFlexGrid1,
         "^序      |<表具编号                            |<表具属性       |<租户地址       |<租户名称                      "
         "     |^抄表日期          |>本月抄见数|>上月抄见数|>本期耗量 |>上年同期耗量|>12个月平均耗量|>差异率% "
         "|^同期值比较 |^平均值比较 |^重复抄表 |^耗量正常 |^检查确认 |>倍率");
}

// The tenant layout without 租户地址 and 租户名称, so the index of each column from 抄表日期 on is lower by 2:
// 耗量正常 is 13 here and 15 there.
void frm能耗APP抄见数导入::上级表表头() {
  headingOnly(MSFlexGrid2,
         "^序      |<表具编号                            |<表具属性       |^抄表日期          |>本月抄见数|>上月抄见数|>本"
         "期耗量 |>上年同期耗量|>12个月平均耗量|>差异率% |^同期值比较 |^平均值比较 |^重复抄表 |^耗量正常 |^检查确认 |>倍率");
}

void frm能耗APP抄见数导入::抄表年月列表() {
  Combo4->clear();
  for (int y = 1996; y <= 2079; ++y) Combo4->addItem(QString::number(y));
  Combo4->setCurrentIndex(Combo4->findText(QString::number(Clock::today().year())));
  Combo5->clear();
  // Two digits are needed because Command3_Click joins year and month as text: "2024" and "03"
  // give "202403".
  for (int m = 1; m <= 12; ++m) Combo5->addItem(QString("%1").arg(m, 2, 10, QChar('0')));
  Combo5->setCurrentIndex(Clock::today().month() - 1);
}

void frm能耗APP抄见数导入::表具种类读取() {
  Combo1->clear();
  try {
    Query q = 数据库连接.query("SELECT ID, 表具类型 FROM 表具类型列表 ORDER BY 表具类型");
    while (q.next()) Combo1->addItem(q.text("表具类型"), q.integer("ID"));
  } catch (const DbError& e) {
    dbFailure(e);
  }
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void frm能耗APP抄见数导入::管理处读取() {
  // The first item added to an empty combo box becomes current by itself. With signals blocked
  // this does not pass for a choice by the user, and the index of -1 at the end takes the
  // preselection back, so that Command3_Click can ask for an office.
  const QSignalBlocker quiet(Combo2);
  Combo2->clear();
  try {
    for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo2->addItem(o.列表文本());
  } catch (const DbError& e) {
    dbFailure(e);
  }
  Combo2->setCurrentIndex(-1);
}

void frm能耗APP抄见数导入::授权管理处添加() {
  // Appended without looking at what the department's read gave: an office
  // that is both is listed twice.
  const QSignalBlocker quiet(Combo2);
  try {
    读取授权管理处(数据库连接, 当前工号);
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  // The shared list is used from index 1 up to and including the bound; element 0 is not read.
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& o = 授权管理处列表[size_t(i)];
    // Combo2_Click and officeCode take everything before the first blank as the office code, so
    // code, blank and name must stay in this order and the code itself may hold no blank.
    if (o.商用物业 == 1) Combo2->addItem(o.GYD_DH + " " + o.Gyd_name);
  }
  Combo2->setCurrentIndex(-1);
}

void frm能耗APP抄见数导入::Combo2_Click() {
  // An index of -1 means that no office is chosen; the buildings listed before are left alone.
  if (Combo2->currentIndex() < 0) return;
  const QString text = Combo2->currentText();
  const QString office = text.left(text.indexOf(' ') < 0 ? text.size() : text.indexOf(' '));
  try {
    // Sorts each of the four address parts by length first and then by text, so "2" comes before
    // "10", which plain text order would reverse. Only the first part goes without a leading
    // comma.
    QString order;
    for (int i = 1; i <= 4; ++i)
      order += QString("%1LENGTH(COALESCE(地址%2, '')), 地址%2").arg(i == 1 ? "" : ", ").arg(i);
    Query q = 数据库连接.query("SELECT L_ID, " + property::楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ? ORDER BY " + order,
                               {office});
    // The list is emptied once the buildings are read: a read that fails
    // keeps the buildings shown before.
    List1->clear();
    楼栋ID列表.clear();
    while (q.next()) {
      // Giving List1 as the parent inserts the item and makes the list its owner, so
      // List1->clear() also deletes it.
      auto* item = new QListWidgetItem(q.text("地址"), List1);
      item->setData(Qt::UserRole, q.integer("L_ID"));
      // Builds a text such as "12,15,18". It stays empty only when the query returned no building,
      // which is what the message at the end tests.
      if (!楼栋ID列表.isEmpty()) 楼栋ID列表 += ",";
      楼栋ID列表 += QString::number(q.integer("L_ID"));
    }
  } catch (const DbError& e) {
    dbFailure(e);
    return;
  }
  if (楼栋ID列表.isEmpty()) info("选择的管理处无楼栋列表,请重新选择!");
}

// Changes visibility only. Rows, ticks and records of the hidden grid are kept and can be seen
// again by switching back.
void frm能耗APP抄见数导入::Option1_Click() {
  const bool tenant = Option1[0]->isChecked();
  MSFlexGrid1->setVisible(tenant);
  MSFlexGrid2->setVisible(!tenant);
}

void frm能耗APP抄见数导入::Command4_Click() { windowRegistry().open("frm抄表数据差异率设置", OpenHow::Front); }

// Acts on the grid's current cell, which has to lie in the confirmation column of a data row; a
// click anywhere else does nothing.
void frm能耗APP抄见数导入::检查确认切换(FlexGrid* g) {
  if (g->Rows() <= 1) return;
  const int col = g == MSFlexGrid1 ? 租户确认列 : 上级确认列;
  if (g->Col() != col || g->Row() < 1) return;
  const int row = g->Row();
  // The tick has to be the same character as kYes, because Command2_Click compares this cell with
  // kYes. Any text already in the cell is cleared, so a second click withdraws the confirmation.
  g->setTextMatrix(row, col, g->TextMatrix(row, col).isEmpty() ? QString(QChar(0x221A)) : QString());
  g->setCellForeColor(row, col, QColor(0, 0, 255));
  g->setCellFontBold(row, col, true);
}

namespace {
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QString kYes = QString(QChar(0x221A));
const QString kNo = QString(QChar(0x00D7));
// "A01 East" gives "A01"; a text without a blank is taken whole.
QString officeCode(const QString& item) {
  const int blank = item.indexOf(' ');
  return blank < 0 ? item : item.left(blank);
}
}  // namespace

void frm能耗APP抄见数导入::填表(FlexGrid* g, const std::vector<energy::抄见分析行>& rows, bool tenant) {
  using energy::读数文本;
  // Columns from 抄表日期 on lie two further right in the tenant grid.
  const int o = tenant ? 2 : 0;
  g->setVisible(false);
  g->setRedraw(false);
  // Going down to the heading row first drops the old data rows. Nothing below clears the repeat
  // or confirmation cells, so ticks of the previous list could otherwise end up on new readings.
  g->setRows(1);
  g->setRows(int(rows.size()) + 1);
  for (int i = 0; i < int(rows.size()); ++i) {
    const energy::抄见分析行& r = rows[size_t(i)];
    const energy::抄见数导入信息& x = r.记录;
    const int row = i + 1;
    g->setTextMatrix(row, 0, QString::number(row));
    g->setTextMatrix(row, 1, r.表具文本);
    g->setTextMatrix(row, 2, r.表具属性);
    if (tenant) {
      g->setTextMatrix(row, 3, r.租户地址);
      g->setTextMatrix(row, 4, r.租户名称);
    }
    g->setTextMatrix(row, 3 + o, x.抄表日期.left(10));
    g->setTextMatrix(row, 4 + o, x.抄见数 ? 读数文本(*x.抄见数) : QString());
    g->setTextMatrix(row, 5 + o, x.上月抄见数 ? 读数文本(*x.上月抄见数) : QString());
    g->setTextMatrix(row, 6 + o, 读数文本(x.耗量));
    // A plain "0" says nothing was stored last year, while a stored consumption of zero shows as
    // "0.0". 格值 reads both as 0, and such a reference passes.
    g->setTextMatrix(row, 7 + o, !r.上年同期有值 ? QStringLiteral("0") : 读数文本(r.上年同期耗量));
    // Without an average the cell stays empty, is read back as 0 and lets the average comparison
    // pass.
    g->setTextMatrix(row, 8 + o, r.平均耗量 ? r.平均耗量->toString(1) : QString());
    // An empty rate is also read back as 0, but with the opposite effect: against a reference
    // other than 0, only an equal consumption passes.
    g->setTextMatrix(row, 9 + o, r.差异率 ? r.差异率->toString2() : QString());
    g->setTextMatrix(row, 15 + o, x.倍率.toPlainString());
    g->setRow(row);
    // The comparison reads the consumption, reference and rate cells of this row, so it can run
    // only after they are written.
    tenant ? 租户表耗量比较(row) : 上级表耗量比较(row);
  }
  // A column widens to its widest data text plus 90 twips and never narrows
  // below its layout.
  const QFontMetrics fm(g->font());
  for (int c = 1; c < g->Cols(); ++c) {
    int widest = 0;
    for (int r = 1; r < g->Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(g->TextMatrix(r, c)));
    // Counts 15 twips to a pixel: a widest text of 100 pixels needs 100 × 15 + 90 = 1590 twips.
    // The heading is not measured, since the width can only grow from the layout.
    const int twips = widest * 15 + 90;
    if (twips > g->ColWidth(c)) g->setColWidth(c, twips);
  }
  g->setRedraw(true);
  g->setVisible(tenant == Option1[0]->isChecked());
  // Runs last because it compares rows with each other, and because in the tenant grid it
  // overwrites the 耗量正常 mark that the row comparison has set.
  if (g->Rows() > 1) tenant ? 租户表重复抄表检查() : 上级表重复抄表检查();
}

// ---- the checks of a listed reading, on the cells as the grid shows them ----

namespace {

void 写标记(FlexGrid* g, int row, int col, bool pass) {
  g->setTextMatrix(row, col, pass ? kYes : kNo);
  g->setCellForeColor(row, col, pass ? kBlue : kRed);
}

// Columns from 抄表日期 on lie two further right in the tenant grid (o = 2).
void 耗量比较(FlexGrid* g, int r, int o) {
  // The values judged are the ones shown, rounding included: 10.04 against an average of 10.01 is
  // compared as 10.0 with 10.0 and passes at any rate.
  const Money cur = energy::格值(g->TextMatrix(r, 6 + o));
  const std::optional<Money> rate = energy::格值(g->TextMatrix(r, 9 + o));
  // Each pair holds a reference column and the column for its mark. In the tenant grid, with o =
  // 2, column 9 is judged into 12 and column 10 into 13.
  for (const auto& [refCol, markCol] : {std::pair{7 + o, 10 + o}, std::pair{8 + o, 11 + o}}) {
    g->setCol(markCol);
    g->setCellFontBold(r, markCol, true);
    写标记(g, r, markCol, energy::耗量在差异率内(cur, energy::格值(g->TextMatrix(r, refCol)), rate));
  }
  // 耗量正常 repeats the average comparison.
  g->setCol(13 + o);
  g->setCellFontBold(r, 13 + o, true);
  写标记(g, r, 13 + o, g->TextMatrix(r, 11 + o) == kYes);
}

// The month of a shown reading date; a text that is no date stays as it is.
QString 抄表月(const QString& text) {
  // "2024-03-15" gives "202403". A row without a reading has an empty date, which stays empty and
  // so equals only other empty dates.
  const QDate d = QDate::fromString(text.left(10), "yyyy-MM-dd");
  return d.isValid() ? d.toString("yyyyMM") : text;
}

// Every row whose meter text is read again in the same month is marked
// repeated; in the tenant grid such a reading is never normal.
void 重复抄表检查(FlexGrid* g, int o, bool tenant) {
  const int rows = g->Rows();
  // Two rows are the heading and a single reading, which has nothing to be compared with.
  if (rows == 2) return;
  g->setRedraw(false);
  // Holds each row's month under its grid row number, so dates are parsed once per row and not
  // again for every pair. Element 0, the heading's place, stays empty.
  std::vector<QString> months(size_t(std::max(rows, 1)));
  for (int i = 1; i < rows; ++i) months[size_t(i)] = 抄表月(g->TextMatrix(i, 3 + o));
  for (int i = 1; i < rows; ++i) {
    const QString key = g->TextMatrix(i, 1);
    // Looks at all other rows, earlier ones too, so that every reading of a repeated meter is
    // marked: if rows 2 and 5 match, row 2 finds 5 and row 5 finds 2. One match is enough, hence
    // the break.
    for (int j = 1; j < rows; ++j) {
      if (j == i || g->TextMatrix(j, 1) != key || months[size_t(j)] != months[size_t(i)]) continue;
      // A tick here is a warning and therefore red; 写标记 would colour it blue.
      g->setTextMatrix(i, 12 + o, kYes);
      g->setCellForeColor(i, 12 + o, kRed);
      if (tenant) 写标记(g, i, 13 + o, false);
      break;
    }
  }
  g->setRedraw(true);
}

}  // namespace

// The offsets passed here and in the three methods below have to fit the two heading layouts: 2
// for the tenant grid, 0 for the other.
void frm能耗APP抄见数导入::租户表耗量比较(int row) { 耗量比较(MSFlexGrid1, row, 2); }
void frm能耗APP抄见数导入::上级表耗量比较(int row) { 耗量比较(MSFlexGrid2, row, 0); }
void frm能耗APP抄见数导入::租户表重复抄表检查() { 重复抄表检查(MSFlexGrid1, 2, true); }
void frm能耗APP抄见数导入::上级表重复抄表检查() { 重复抄表检查(MSFlexGrid2, 0, false); }

void frm能耗APP抄见数导入::Command3_Click() {
  if (Combo2->currentIndex() < 0) {
    info("请选择管理处!");
    return;
  }
  // No message is needed here, as Combo2_Click has already reported a missing building list or a
  // failed read.
  if (List1->count() == 0) return;
  energy::抄见分析选择 s;
  s.管理处 = officeCode(Combo2->currentText());
  s.年月 = Combo4->currentText() + Combo5->currentText();
  s.表具种类 = Combo1->currentText();
  for (int i = 0; i < List1->count(); ++i)
    s.楼栋.emplace_back(List1->item(i)->data(Qt::UserRole).toLongLong(), List1->item(i)->text());
  const bool tenant = Option1[0]->isChecked();
  FlexGrid* g = tenant ? MSFlexGrid1 : MSFlexGrid2;
  std::vector<energy::抄见分析行> rows;
  {
    WaitCursor wait;
    try {
      rows = tenant ? energy::租户表抄见数分析(数据库连接, s) : energy::上级表抄见数分析(数据库连接, s);
    } catch (const DbError& e) {
      dbFailure(e);
      // Leaves before the grid or the records are touched, so the last list read and its records
      // still belong together.
      return;
    }
    填表(g, rows, tenant);
    std::vector<energy::抄见数导入信息>& records = tenant ? 租户记录_ : 上级记录_;
    // Replaced in the same order as the grid rows just filled, since the import pairs record and
    // row by position alone.
    records.clear();
    for (const energy::抄见分析行& r : rows) records.push_back(r.记录);
    // Said while the hourglass still shows; it goes once the box is closed.
    if (rows.empty()) {
      const QString ym = Combo4->currentText() + Combo5->currentText();
      info("没有" + ym + "的能耗APP抄表数据\r\n或者" + ym + "的能耗APP抄见数已导入！");
    }
  }
}

void frm能耗APP抄见数导入::Command2_Click() {
  const bool tenant = Option1[0]->isChecked();
  FlexGrid* g = tenant ? MSFlexGrid1 : MSFlexGrid2;
  if (g->Rows() <= 1) return;
  const std::vector<energy::抄见数导入信息>& records = tenant ? 租户记录_ : 上级记录_;
  // Each record is matched to its row only by number, so differing counts stop the import before
  // readings could be paired with the marks of other rows.
  if (int(records.size()) != g->Rows() - 1) {
    info("请先读入抄见数!");
    return;
  }
  const int normalCol = tenant ? 15 : 13;
  const int confirmCol = tenant ? 租户确认列 : 上级确认列;
  std::vector<energy::抄见导入行> rows;
  rows.reserve(records.size());
  // The marks are taken from the cells as they stand now, including ticks set by hand since the
  // readings were loaded. Every row is passed on, accepted or not; the import itself picks the
  // ones to write.
  for (int row = 1; row < g->Rows(); ++row)
    rows.push_back({records[size_t(row - 1)], g->TextMatrix(row, normalCol) == kYes, g->TextMatrix(row, confirmCol) == kYes});
  energy::抄见导入结果 res;
  try {
    res = energy::导入APP抄见数(数据库连接, rows, tenant, 当前姓名);
  } catch (const DbError& e) {
    MsgBox("错误码: " + QString::number(e.number()) + " 错误描述: " + 用户可读说明(e), vbInformation, kTitle);
    return;
  }
  if (!res.成功) {
    // 行号 counts from 1 and row 0 is the heading, so it is already the grid's row number and puts
    // the current row on the refused reading.
    g->setRow(res.行号);
    MsgBox(res.消息, vbInformation, kTitle);
    return;
  }
  MsgBox("APP抄表数据已导入完成!", vbInformation, "系统提示!");
}
