/*
 * Builds and drives a modal form that adds, edits and deletes building records picked from a combo
 * list. The caption of Command3 holds the mode: while it reads "取消新增" the boxes describe a new
 * building, and while it reads "新增楼域" they belong to the list entry. Choosing an entry loads its
 * record into the boxes, and the OK button gathers them again and updates or inserts by mode. The
 * opener must supply the list and both tags before showing the window, because reloading and
 * inserting read them.
 */
#include "property/building_editor_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/input_filters.h"
#include "common/session.h"
#include "property/property_common.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace property;

namespace {

QLineEdit* lineBox(QWidget* parent, const QString& name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QLabel* label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

}  // namespace

frm楼域信息编辑::frm楼域信息编辑() : ChildWindow("frm楼域信息编辑") {
  setCaption("楼域信息编辑");
  QWidget* b = body();

  Label1 = label(b, "楼域");
  Label1->setObjectName("Label1");
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Combo1->setMinimumWidth(320);
  Check1 = new QCheckBox("显示已终止的楼域", b);
  Check1->setObjectName("Check1");

  // Text1 is one group of five boxes: 0 number, 1 area, 2 start date, 3 end date and 4 remarks.
  // Index 4 is a multi-line widget, so it lives apart from the array and is reached through
  // Text1Box, Text1 and setText1.
  for (int i = 0; i < 4; ++i) Text1Line[size_t(i)] = lineBox(b, QString("Text1(%1)").arg(i));
  Text1Memo = new QPlainTextEdit(b);
  Text1Memo->setObjectName("Text1(4)");
  Text1Memo->setFixedHeight(60);
  Command13 = new QPushButton("…", b);
  Command13->setObjectName("Command13");
  Command13->setFixedWidth(28);
  Command13->hide();
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    txtDZ[size_t(i)] = lineBox(b, "txtDZ" + n);
    txtZ[size_t(i)] = lineBox(b, "txtZ" + n);
    txtDZ_ENG[size_t(i)] = lineBox(b, "txtDZ" + n + "_ENG");
    txtZ_ENG[size_t(i)] = lineBox(b, "txtZ" + n + "_ENG");
  }
  Label2 = label(b, "**按回车键会自动切换输入框**");
  Label2->setObjectName("Label2");
  Command3 = new QPushButton("新增楼域", b);
  Command3->setObjectName("Command3");
  Command4 = new QPushButton("删除楼域", b);
  Command4->setObjectName("Command4");
  Command4->setEnabled(false);
  Command1 = new QPushButton("确定(&R)", b);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("关闭(&C)", b);
  Command2->setObjectName("Command2");

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(Label1, row, 0);
  grid->addWidget(Combo1, row, 1, 1, 3);
  grid->addWidget(Check1, row, 4, 1, 2);
  ++row;
  grid->addWidget(label(b, "楼域编号"), row, 0);
  grid->addWidget(Text1Line[0], row, 1);
  grid->addWidget(label(b, "建筑面积"), row, 2);
  grid->addWidget(Text1Line[1], row, 3);
  ++row;
  grid->addWidget(label(b, "开始日期"), row, 0);
  // The hidden button takes no room in this row, so the date box fills the cell until the button
  // is shown.
  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(0);
  dateRow->addWidget(Text1Line[2]);
  dateRow->addWidget(Command13);
  grid->addLayout(dateRow, row, 1);
  grid->addWidget(label(b, "终止日期"), row, 2);
  grid->addWidget(Text1Line[3], row, 3);
  ++row;
  // The row counter runs on through both loops: the address pairs take grid rows 3 to 6, the
  // English ones 7 to 10, and the remarks land on row 11.
  for (int i = 0; i < 4; ++i, ++row) {
    const QString n = QString::number(i + 1);
    grid->addWidget(label(b, "地址" + n), row, 0);
    grid->addWidget(txtDZ[size_t(i)], row, 1);
    grid->addWidget(label(b, "字" + n), row, 2);
    grid->addWidget(txtZ[size_t(i)], row, 3);
  }
  for (int i = 0; i < 4; ++i, ++row) {
    const QString n = QString::number(i + 1);
    grid->addWidget(label(b, "地址" + n + "(英文)"), row, 0);
    grid->addWidget(txtDZ_ENG[size_t(i)], row, 1);
    grid->addWidget(label(b, "字" + n), row, 2);
    grid->addWidget(txtZ_ENG[size_t(i)], row, 3);
  }
  grid->addWidget(label(b, "备    注"), row, 0, Qt::AlignTop);
  grid->addWidget(Text1Memo, row, 1, 1, 3);
  ++row;
  grid->addWidget(Label2, row, 1, 1, 3);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* p : {Command3, Command4, Command1, Command2}) buttons->addWidget(p);

  auto* outer = new QVBoxLayout(b);
  outer->addLayout(grid);
  outer->addLayout(buttons);

  // The calendar floats over the boxes, under the start date.
  MonthView1 = new QCalendarWidget(b);
  MonthView1->setObjectName("MonthView1");
  MonthView1->hide();

  // Captions and values alternate, counted from 0, so the name, department and post placeholders
  // are panels 1, 3 and 5, which Form_Load fills. A panel inserted before them would shift those
  // numbers.
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});

  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Command13_Click(); });
  on(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) { MonthView1_DateClick(d); });

  // Input bounds: every text box takes at most its column's length, the
  // area only digits, a sign and one point; a number the column refuses is
  // refused where it is written.
  boundToColumn(Text1Line[0], "楼表", "楼编号");
  设置数字小数输入过滤(Text1Line[1]);
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    boundToColumn(txtDZ[size_t(i)], "楼表", "地址" + n);
    boundToColumn(txtZ[size_t(i)], "楼表", "字" + n);
    boundToColumn(txtDZ_ENG[size_t(i)], "楼表", "地址" + n + "_ENG");
    boundToColumn(txtZ_ENG[size_t(i)], "楼表", "字" + n + "_ENG");
  }

  // Events of these boxes pass through eventFilter first, which lets Enter move on and the Text1
  // boxes select their text on focus.
  for (int i = 0; i < 5; ++i) Text1Box(i)->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    txtDZ[size_t(i)]->installEventFilter(this);
    txtZ[size_t(i)]->installEventFilter(this);
  }
  resize(640, 560);
}

QWidget* frm楼域信息编辑::Text1Box(int i) const {
  return i == 4 ? static_cast<QWidget*>(Text1Memo) : static_cast<QWidget*>(Text1Line[size_t(i)]);
}

QString frm楼域信息编辑::Text1(int i) const {
  return i == 4 ? Text1Memo->toPlainText() : Text1Line[size_t(i)]->text();
}

void frm楼域信息编辑::setText1(int i, const QString& text) {
  if (i == 4) Text1Memo->setPlainText(text);
  else Text1Line[size_t(i)]->setText(text);
}

// The office code rides on the combo box as a dynamic property. The list reload and the insertion
// of a new building both read it from there.
QString frm楼域信息编辑::Combo1Tag() const { return Combo1->property("Tag").toString(); }
void frm楼域信息编辑::setCombo1Tag(const QString& code) { Combo1->setProperty("Tag", code); }

void frm楼域信息编辑::setBuildings(const std::vector<楼域项>& buildings) {
  // Clearing and refilling move the current index, and Qt makes the first item added to an empty
  // combo current. Signals stay blocked so that no record is loaded meanwhile, and the index goes
  // back to -1 at the end.
  const QSignalBlocker block(Combo1);
  Combo1->clear();
  for (const 楼域项& b : buildings) Combo1->addItem(b.地址, b.L_ID);
  Combo1->setCurrentIndex(-1);
}

// Runs a handler and turns whatever it throws into a message box, so nothing escapes into the Qt
// event loop. Steps after the throw are skipped, but the caller carries on normally. In nested
// calls the inner one reports the error and the outer one sees none.
void frm楼域信息编辑::trapped(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    // The error text is fetched inside the handler, while the exception is still current.
    MsgBox(当前错误文本(), vbInformation, 程序名());
  }
}

void frm楼域信息编辑::Form_Load() {
  trapped([this] {
    窗体居中(*this);
    setPanelText(1, 当前姓名);
    setPanelText(3, 当前部门名称);
    setPanelText(5, 当前岗位名称);
    // The window opens ready to add a building, the opener's list unchosen.
    Command3->setText("新增楼域");
    Command3_Click();
  });
}

void frm楼域信息编辑::ClearControl() {
  for (int i = 0; i < 4; ++i) {
    txtDZ[size_t(i)]->clear();
    txtZ[size_t(i)]->clear();
    txtDZ_ENG[size_t(i)]->clear();
    txtZ_ENG[size_t(i)]->clear();
  }
  for (int i = 0; i < 5; ++i) setText1(i, {});
}

void frm楼域信息编辑::Check1_Click() {
  trapped([this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on a throw too, and it runs during unwinding, before
    // trapped shows its message.
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    setBuildings(读取楼域列表(数据库连接, Combo1Tag(), Tag, Check1->isChecked()));
  });
}

void frm楼域信息编辑::Combo1_Click() {
  // An index of -1 means nothing is chosen, so there is no id to read.
  if (Combo1->currentIndex() < 0) return;
  trapped([this] {
    if (const auto r = 读取楼域(数据库连接, Combo1->currentData().toLongLong())) showBuilding(*r);
    Command3->setText("新增楼域");
    Command4->setEnabled(true);
    Command1->setEnabled(true);
  });
}

// The counterpart of boxes(): a field added to one must be added to the other, or saving an edited
// building would lose it.
void frm楼域信息编辑::showBuilding(const 楼域资料& r) {
  setText1(0, r.楼编号);
  setText1(1, r.建筑面积);
  setText1(2, r.开始日期);
  setText1(3, r.终止日期);
  setText1(4, r.备注);
  for (size_t i = 0; i < 4; ++i) {
    txtDZ[i]->setText(r.地址[i]);
    txtZ[i]->setText(r.字[i]);
    txtDZ_ENG[i]->setText(r.地址_ENG[i]);
    txtZ_ENG[i]->setText(r.字_ENG[i]);
  }
}

楼域资料 frm楼域信息编辑::boxes() const {
  楼域资料 r;
  r.楼编号 = Text1(0);
  r.建筑面积 = Text1(1);
  r.开始日期 = Text1(2);
  r.终止日期 = Text1(3);
  r.备注 = Text1(4);
  for (size_t i = 0; i < 4; ++i) {
    r.地址[i] = txtDZ[i]->text();
    r.字[i] = txtZ[i]->text();
    r.地址_ENG[i] = txtDZ_ENG[i]->text();
    r.字_ENG[i] = txtZ_ENG[i]->text();
  }
  return r;
}

void frm楼域信息编辑::selectItem(int index) {
  // Setting the index a combo already has emits no change signal, so the record is loaded directly
  // in that case. This happens with the first building of an empty list: adding it already makes
  // index 0 current.
  if (Combo1->currentIndex() == index) Combo1_Click();
  else Combo1->setCurrentIndex(index);
}

void frm楼域信息编辑::Command1_Click() {
  trapped([this] {
    // The trim serves this test only; boxes() passes the number on as typed.
    if (Text1(0).trimmed().isEmpty()) {
      MsgBox("请输入楼域编号", vbOKOnly);
      Text1Line[0]->setFocus();
      return;
    }
    // A box of blanks holds an address part; the 字 boxes are not looked at.
    bool anyAddress = false;
    // Only these four boxes count, so an English address alone still brings up the message.
    for (QLineEdit* e : txtDZ) anyAddress = anyAddress || !e->text().isEmpty();
    if (!anyAddress) {
      MsgBox("至少填写一种地址栏和字号栏!", vbOKOnly);
      return;
    }
    if (!解析日期文本(Text1(2))) {
      MsgBox("请输入正确的开始日期", vbOKOnly);
      Text1Line[2]->setFocus();
      return;
    }
    const 楼域资料 r = boxes();
    // This caption means no addition is under way, so the boxes are written to the chosen entry.
    if (Command3->text() == "新增楼域") {
      const int index = Combo1->currentIndex();
      // Reloading the list through Check1 drops the choice but leaves the buttons enabled, so OK
      // can be pressed with nothing chosen.
      if (index < 0) return;
      // A building another user deleted meanwhile: nothing to store.
      if (!修改楼域(数据库连接, Combo1->itemData(index).toLongLong(), r)) return;
      Combo1->setItemText(index, r.楼宇地址());
      return;
    }
    if (楼编号已使用(数据库连接, r.楼编号)) {
      MsgBox(r.楼编号 + "编号已经被使用，请输入新的编号", vbOKOnly);
      return;
    }
    const qint64 id = 新增楼域(数据库连接, Combo1Tag(), r);
    {
      // Blocked so that an automatic selection in an empty list does not load the record;
      // selectItem does that once. With three entries present, the new one gets index 3, which is
      // count minus 1.
      const QSignalBlocker block(Combo1);
      Combo1->addItem(r.楼宇地址(), id);
    }
    selectItem(Combo1->count() - 1);
    // Combo1_Click sets these as well, but it traps its own errors. Repeating them here ends the
    // adding mode even if reading the new record back fails, so another press of OK does not
    // insert the building twice.
    Command3->setText("新增楼域");
    Command4->setEnabled(true);
  });
}

void frm楼域信息编辑::Command2_Click() { closeWindow(); }

void frm楼域信息编辑::Command3_Click() {
  trapped([this] {
    // The caption is tested before it is changed, so each press flips the mode. Form_Load relies
    // on this by setting the caption first and then calling here to start adding.
    if (Command3->text() == "新增楼域") {
      Command3->setText("取消新增");
      Command4->setEnabled(false);
      Command1->setEnabled(true);
      ClearControl();
      Text1Line[0]->setFocus();
    } else {
      Command3->setText("新增楼域");
      // The list may still have a building chosen, and the caption now means editing. With OK
      // disabled, the emptied boxes cannot be saved over that building.
      Command1->setEnabled(false);
      ClearControl();
    }
  });
}

void frm楼域信息编辑::Command4_Click() {
  trapped([this] {
    const int index = Combo1->currentIndex();
    if (index < 0) return;
    const qint64 id = Combo1->itemData(index).toLongLong();
    const QString name = Text1(0) + Combo1->itemText(index);
    // Reports and returns true for a unit reference only; other results let the deletion go on.
    auto refused = [&](楼域引用 ref) {
      if (ref != 楼域引用::单元) return false;
      MsgBox(name + " 已经设置了单元，不能删除", vbOKOnly);
      return true;
    };
    // Checked before asking, so the user is not asked to confirm a deletion that would be refused.
    if (refused(查找楼域引用(数据库连接, id))) return;
    if (MsgBox(name, vbYesNo) != vbYes) return;
    // Checked again in the deleting transaction: a unit may have been added
    // meanwhile.
    if (refused(删除楼域(数据库连接, id))) return;
    {
      // Removing the current item makes Qt pick a neighbour, which would load that building.
      // Blocking signals and then setting -1 leaves nothing chosen, matching the cleared boxes and
      // disabled buttons below.
      const QSignalBlocker block(Combo1);
      Combo1->removeItem(index);
      Combo1->setCurrentIndex(-1);
    }
    ClearControl();
    Command4->setEnabled(false);
    Command1->setEnabled(false);
  });
}

void frm楼域信息编辑::Command13_Click() {
  QLineEdit* box = Text1Line[2];
  // The calendar is a child of the body, so the box's lower left corner is converted to body
  // coordinates.
  const QPoint under = box->mapTo(body(), QPoint(0, box->height()));
  MonthView1->move(under);
  MonthView1->adjustSize();
  MonthView1->setSelectedDate(Clock::today());
  // A second press hides the calendar again. The box index stored below tells MonthView1_DateClick
  // where to write the date.
  MonthView1->setVisible(!MonthView1->isVisible());
  MonthView1->raise();
  calendarBox_ = 2;
}

void frm楼域信息编辑::MonthView1_DateClick(const QDate& date) {
  setText1(calendarBox_, 日期文本(date));
  MonthView1->hide();
}

bool frm楼域信息编辑::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < 5; ++i) {
      if (watched != Text1Box(i)) continue;
      // The whole text is selected once the focus has settled.
      if (i == 4) QTimer::singleShot(0, Text1Memo, [m = Text1Memo] { m->selectAll(); });
      else QTimer::singleShot(0, Text1Line[size_t(i)], [e = Text1Line[size_t(i)]] { e->selectAll(); });
      if (i == 2) Command13->setVisible(true);
    }
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      // Enter moves on as Tab does.
      trapped([this] { focusNextChild(); });
      // Returning true consumes the key, so plain Enter adds no line in the remarks box. Enter
      // with Shift does not match and still reaches it.
      return true;
    }
  }
  return ChildWindow::eventFilter(watched, event);
}

frm楼域信息编辑* 准备楼域信息编辑(const QString& officeCode, const QString& scopeList,
                                  const std::vector<楼域项>& buildings) {
  // The result is null when the registry yields no window of this class, and the opener below then
  // shows nothing.
  auto* w = dynamic_cast<frm楼域信息编辑*>(windowRegistry().get("frm楼域信息编辑"));
  if (!w) return nullptr;
  w->setBuildings(buildings);
  w->setCombo1Tag(officeCode);
  w->Tag = scopeList;
  return w;
}

void 打开楼域信息编辑(const QString& officeCode, const QString& scopeList, const std::vector<楼域项>& buildings) {
  if (auto* w = 准备楼域信息编辑(officeCode, scopeList, buildings)) windowRegistry().show(w, OpenHow::Modal);
}
