/*
 * Builds the violation window and runs its records: listing, loading, adding, saving and ending
 * them. Showing the window fills the grid, and a click on a row reads that record afresh into the
 * fields. Saving and ending write the fields to the database and then bring the grid row up to
 * date. Two pieces of state steer this: loaded_, the ID of the record in the fields or 0, and the
 * new-record mode that Command4 switches. The current grid row must carry the ID in loaded_ before
 * an existing record is written.
 */
#include "renovation/violation_window.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/session.h"
#include "property/property_common.h"
#include "renovation/violations.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/grid_fit.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

namespace {
QPlainTextEdit* box(QWidget* parent, const char* name) {
  auto* t = named<QPlainTextEdit>(parent, name);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return t;
}
QComboBox* pick(QWidget* parent, const char* name) {
  auto* c = named<QComboBox>(parent, name);
  c->setEditable(true);
  // Enter in the field does not add the typed text to the list; the lists are filled by code.
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}
}  // namespace

frm装修违章处理::frm装修违章处理() : ChildWindow("frm装修违章处理") {
  setCaption("装修违章处理");
  QWidget* b = body();
  b->setMinimumSize(810, 614);  // 12150 × 9210 twips
  auto* v = new QVBoxLayout(b);
  v->addWidget(named<QLabel>(b, "Label1(0)", "违章记录"));
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  MSFlexGrid1->setFormatString(
      "<序|<日期          |<违章性质        |<违章情况                                        |<现场处理                    "
      "|<处理状态       |");
  MSFlexGrid1->setFixedCols(1);
  // Rows at least 300 twips high.
  MSFlexGrid1->setRowHeight(-1, std::max(300, MSFlexGrid1->RowHeight(0)));
  MSFlexGrid1->setFixedHeight(173);
  v->addWidget(MSFlexGrid1);

  auto* line = new QHBoxLayout;
  line->addWidget(new QLabel("日期", b));
  DTPicker1 = named<QDateEdit>(b, "DTPicker1");
  DTPicker1->setDisplayFormat("yyyy-MM-dd");
  DTPicker1->setCalendarPopup(true);
  line->addWidget(DTPicker1);
  line->addWidget(new QLabel("现场处置人", b));
  Combo1 = pick(b, "Combo1");
  line->addWidget(Combo1, 1);
  line->addWidget(new QLabel("违章性质", b));
  Combo2 = pick(b, "Combo2");
  line->addWidget(Combo2, 2);
  Command9 = named<QPushButton>(b, "Command9", "编辑常用违章性质");
  line->addWidget(Command9);
  v->addLayout(line);

  auto* texts = new QGridLayout;
  texts->addWidget(new QLabel("违章情况", b), 0, 0);
  texts->addWidget(new QLabel("对应法律法规及有关规定依据", b), 0, 1);
  Text1 = box(b, "Text1");
  Text4 = box(b, "Text4");
  texts->addWidget(Text1, 1, 0);
  texts->addWidget(Text4, 1, 1);
  texts->setColumnStretch(0, 3);
  texts->setColumnStretch(1, 2);
  v->addLayout(texts);

  auto* files = new QHBoxLayout;
  files->addWidget(new QLabel("违章图片资料或处理文档资料", b), 1);
  Command1 = named<QPushButton>(b, "Command1", "添加图片资料");
  Command2 = named<QPushButton>(b, "Command2", "添加文字资料");
  Command3 = named<QPushButton>(b, "Command3", "删除资料");
  for (QPushButton* p : {Command1, Command2, Command3}) files->addWidget(p);
  v->addLayout(files);
  // Comes before buildKinds, which installs this window as an event filter: eventFilter compares
  // with Picture1 of the attachments panel.
  buildAttachments();
  v->addWidget(Picture2);

  auto* handling = new QGridLayout;
  handling->addWidget(new QLabel("现场处置", b), 0, 0);
  handling->addWidget(new QLabel("处理意见及处理结果", b), 0, 1);
  Text2 = box(b, "Text2");
  Text3 = box(b, "Text3");
  handling->addWidget(Text2, 1, 0);
  handling->addWidget(Text3, 1, 1);
  v->addLayout(handling);

  auto* bottom = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* closing = new QHBoxLayout;
  closing->addWidget(new QLabel("处理结束日期", b));
  DTPicker2 = named<QDateEdit>(b, "DTPicker2");
  DTPicker2->setDisplayFormat("yyyy-MM-dd");
  DTPicker2->setCalendarPopup(true);
  closing->addWidget(DTPicker2);
  closing->addWidget(new QLabel("处理人", b));
  Combo3 = pick(b, "Combo3");
  closing->addWidget(Combo3, 1);
  left->addLayout(closing);
  Label3 = named<QLabel>(b, "Label3", "注：");
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  Label3->setStyleSheet("color: rgb(255,0,0)");
  left->addWidget(Label3);
  bottom->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  Command4 = named<QPushButton>(b, "Command4", "新违章记录");
  Command5 = named<QPushButton>(b, "Command5", "保存");
  Command14 = named<QPushButton>(b, "Command14", "打印违章处理单");
  Command7 = named<QPushButton>(b, "Command7", "违章处理结束");
  Command8 = named<QPushButton>(b, "Command8", "关闭");
  for (QPushButton* p : {Command4, Command5, Command14, Command7, Command8}) buttons->addWidget(p);
  // Room for the longer caption the button takes while a record is new.
  Command4->setText("取消新增违章记录");
  Command4->setMinimumWidth(Command4->sizeHint().width());
  Command4->setText("新违章记录");
  bottom->addLayout(buttons);
  v->addLayout(bottom);

  // Both builders connect buttons created above, Command9 and Command14, so they cannot run
  // earlier.
  buildKinds();
  buildSheet();
  // Installed after buildSheet because a resize of the body calls 放置处理单, which uses Picture4 and
  // VScroll2.
  body()->installEventFilter(this);
  // These act on a violation that is already stored, so they wait until one is loaded.
  for (QPushButton* p : {Command1, Command2, Command3, Command7}) p->setEnabled(false);

  // Typed texts take at most what their columns hold.
  for (auto [edit, column] : std::initializer_list<std::pair<QComboBox*, const char*>>{
           {Combo1, "报告人"}, {Combo2, "违章性质"}, {Combo3, "处理人"}})
    if (const int n = columnLength("装修违章记录", column); n > 0) edit->lineEdit()->setMaxLength(n);

  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
}

// Fills the pick lists and sets both dates to today. The violations themselves are read later, by
// showEvent.
void frm装修违章处理::Form_Load() {
  Combo1->clear();
  Combo3->clear();
  for (const QString& name : 部门员工姓名(数据库连接, 当前部门编号)) {
    Combo1->addItem(name);
    Combo3->addItem(name);
  }
  // Adding the first name makes it current; -1 leaves both fields blank, so no one is named by
  // default.
  Combo1->setCurrentIndex(-1);
  Combo3->setCurrentIndex(-1);
  // Column 6 carries the record's ID for the handlers below and is hidden by its zero width.
  MSFlexGrid1->setColWidth(6, 0);
  MSFlexGrid2->setColWidth(0, MSFlexGrid2->width() * 15 - 240);
  MSFlexGrid2->setRows(0);
  显示装修违章性质();
  const QDate today = Clock::today();
  DTPicker1->setDate(today);
  DTPicker2->setDate(today);
}

// May run several times while the window is open; listed_ lets the list be read just once until
// Unload clears it.
void frm装修违章处理::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  列出违章();
}

void frm装修违章处理::Unload() { listed_ = false; }

void frm装修违章处理::列出违章() {
  if (listed_) return;
  listed_ = true;
  Picture4->hide();
  FlexGrid* g = MSFlexGrid1;
  // Keeps the heading row, so a grid with one row is an empty list and violations start at row 1.
  g->setRows(1);
  for (const 违章记录& v : 读取违章(数据库连接, 登记ID()))
    g->AddItem({QString::number(g->Rows()), property::日期文本(v.发现日期), v.违章性质, v.违章情况, v.现场处置,
                v.处理情况, QString::number(v.ID)});
  // Makes the last violation current without loading it: loaded_ is set to 0 below, and saving
  // stays disabled until a click or a new record.
  if (g->Rows() > 1) g->setRow(g->Rows() - 1);
  widenColumnToText(*g, 1);  // the dates whole
  loaded_ = 0;
  // Saving needs a violation loaded or a new one begun.
  Command5->setEnabled(g->Rows() <= 1);
  if (g->Rows() <= 1) Command4->setText("取消新增违章记录");
  清空附件();
}

// Also called by Command4_Click to cancel a new record, so it works from the current row and not
// from the pointer. It reads the record by its ID, since the grid holds only some of its fields.
// When the record is gone, the fields and loaded_ stay as they were.
void frm装修违章处理::MSFlexGrid1_Click() {
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  if (g->Rows() <= 1 || row < 1) return;
  const std::optional<违章记录> v = 读取违章记录(数据库连接, g->TextMatrix(row, 6).toLongLong());
  if (!v) {
    MsgBox("该违章记录已不存在");
    return;
  }
  DTPicker1->setDate(v->发现日期);
  Combo1->setEditText(v->报告人);
  Combo2->setEditText(v->违章性质);
  Text1->setPlainText(v->违章情况);
  Text4->setPlainText(v->法规依据);
  Text2->setPlainText(v->现场处置);
  Text3->setPlainText(v->处理意见);
  Combo3->setEditText(v->处理人);
  // A violation without a valid end date is still open. This one flag decides whether the end
  // date, saving, ending and the attachment buttons are available.
  const bool open = !v->处理结束日期.isValid();
  // An open violation is offered today as its end date; an ended one shows the date it was given.
  DTPicker2->setDate(open ? Clock::today() : v->处理结束日期);
  DTPicker2->setEnabled(open);
  Command5->setEnabled(open);
  Command7->setEnabled(open);
  附件按钮(open);
  const 违章状态 state = 违章状态文本(*v, Clock::today());
  Label3->setText(state.文本);
  Label3->setStyleSheet(QString("color: %1").arg(state.颜色.name()));
  loaded_ = v->ID;
  附件列表(v->ID);
  // Leaves the new-record mode, so that the next save updates this violation and does not add
  // another.
  Command4->setText("新违章记录");
  // Selects from the first column to the last, which marks the whole row.
  g->setCol(0);
  g->setColSel(g->Cols() - 1);
}

// Switches both ways. In the new-record mode it drops the entry by loading the current row again;
// with an empty list that call returns at once and the window stays on the new record. Otherwise
// it clears the four texts and sets the dates to today, while the combo boxes keep what they show.
void frm装修违章处理::Command4_Click() {
  if (新增模式()) {
    MSFlexGrid1_Click();
    return;
  }
  Command4->setText("取消新增违章记录");
  for (QPlainTextEdit* t : {Text1, Text2, Text3, Text4}) t->clear();
  DTPicker1->setDate(Clock::today());
  DTPicker2->setDate(Clock::today());
  // A new record cannot be ended or given attachments before it has been stored and has an ID.
  DTPicker2->setEnabled(false);
  Command7->setEnabled(false);
  附件按钮(false);
  Command5->setEnabled(true);
  清空附件();
  Combo2->setFocus();
}

void frm装修违章处理::Command5_Click() {
  FlexGrid* g = MSFlexGrid1;
  违章录入 in;
  in.发现日期 = DTPicker1->date();
  in.报告人 = Combo1->currentText();
  in.违章性质 = Combo2->currentText();
  in.违章情况 = Text1->toPlainText();
  in.法规依据 = Text4->toPlainText();
  in.现场处置 = Text2->toPlainText();
  in.处理意见 = Text3->toPlainText();
  in.处理人 = Combo3->currentText();
  // QPlainTextEdit has no length limit of its own, so the long texts are checked here, before
  // anything is written; the combo boxes were limited in the constructor. The first text that is
  // too long stops the save, and a column length of zero or less means no check.
  for (auto [text, column] : std::initializer_list<std::pair<QString, const char*>>{
           {in.违章情况, "违章情况"}, {in.法规依据, "法规依据"}, {in.现场处置, "现场处置"}, {in.处理意见, "处理意见"}})
    if (const int n = columnLength("装修违章记录", column); n > 0 && text.size() > n) {
      MsgBox(QString("内容太长：最多%1个字").arg(n));
      return;
    }
  int row = 0;
  qint64 id = 0;
  if (新增模式()) {
    id = 新增违章(数据库连接, 登记ID(), in);
    // An empty row for now; the texts come from the stored record below.
    row = g->AddItem({});
  } else {
    // Only a violation loaded into the fields is written.
    row = g->Row();
    // The current row can differ from the record in the fields, for instance after a click on a
    // row whose record was gone. With loaded_ at 9 and a row carrying ID 12, nothing is written.
    if (loaded_ == 0 || row < 1 || g->TextMatrix(row, 6).toLongLong() != loaded_) return;
    id = loaded_;
    if (!保存违章(数据库连接, id, in)) {
      MsgBox("该违章已经处理结束或已不存在，不能再修改");
      return;
    }
  }
  // Reads the record back so that the row shows what was stored, including the state text, which
  // is not among the fields saved here. It also gives a new row its ID in column 6, which later
  // clicks and saves depend on.
  const std::optional<违章记录> v = 读取违章记录(数据库连接, id);
  if (v)
    g->setRowTexts(row, {QString::number(row), property::日期文本(v->发现日期), v->违章性质, v->违章情况, v->现场处置,
                         v->处理情况, QString::number(v->ID)});
  g->setRow(row);
  widenColumnToText(*g, 1);
  // From here a new record counts as loaded, and the caption set next ends the new-record mode:
  // saving again updates it.
  loaded_ = id;
  Command4->setText("新违章记录");
  附件按钮(true);
}

// Ends the loaded violation. 检查结束违章 returns the reason for refusing, or an empty text to go on. Of
// the fields, only the end date, the opinion and the handler are passed on; changes to the others
// need a save beforehand.
void frm装修违章处理::Command7_Click() {
  if (const QString why = 检查结束违章(Text3->toPlainText(), Combo3->currentText()); !why.isEmpty()) {
    MsgBox(why);
    return;
  }
  FlexGrid* g = MSFlexGrid1;
  const int row = g->Row();
  // The same check as in saving: the current row must be the violation in the fields.
  if (loaded_ == 0 || row < 1 || g->TextMatrix(row, 6).toLongLong() != loaded_) return;
  if (!结束违章(数据库连接, loaded_, DTPicker2->date(), Text3->toPlainText(), Combo3->currentText())) {
    MsgBox("该违章已经处理结束或已不存在");
    return;
  }
  g->setTextMatrix(row, 5, "处理结束");
  // An ended violation takes no more changes, so the buttons are set as MSFlexGrid1_Click sets
  // them for a record with an end date.
  Command5->setEnabled(false);
  Command7->setEnabled(false);
  附件按钮(false);
}

void frm装修违章处理::Command8_Click() { closeWindow(); }
