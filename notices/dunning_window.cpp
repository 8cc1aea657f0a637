/*
 * Runs two dunning windows: one lists contracts in arrears per building and hands the ticked ones
 * to the print-format dialog, the other pages through owner sheets and prints them. In the first,
 * choosing an office stores its building ids, 刷新 turns the ticked items into a contract tree, and
 * 打印 makes one document per ticked contract. The second works on a temporary table whose name
 * arrives in Tag, so Tag must be set before the window is activated, and the table is dropped on
 * unload. Paging and printing both go through ShowSheet, which loads the current owner into 当前单;
 * screen and paper are drawn from that one record by the same drawing function.
 */
#include "notices/dunning_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "common/office_list.h"
#include "common/print_output.h"
#include "common/session.h"
#include "notices/tree_pictures.h"
#include "output/print_control_window.h"
#include "property/building_scope.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace notices;

namespace {
// Takes the file name up to its last dot, so a program file a.b.exe gives "a.b".
QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
}  // namespace

// ---- frm催缴通知单打印 ------------------------------------------------------

frm催缴通知单打印::frm催缴通知单打印(QWidget* parent) : ChildWindow(k催缴通知单打印窗口, parent) {
  setCaption("催缴通知单打印");
  QWidget* b = body();
  Label1[0] = new QLabel("管理项目", b);
  Label1[0]->setObjectName("Label1(0)");
  Combo1 = new QComboBox(b);
  Combo1->setObjectName("Combo1");
  Frame2 = new QGroupBox("选择收费项目", b);
  Frame2->setObjectName("Frame2");
  Check2 = new QCheckBox("全选", Frame2);
  Check2->setObjectName("Check2");
  TreeView3 = new QTreeWidget(Frame2);
  TreeView3->setObjectName("TreeView3");
  TreeView3->setHeaderHidden(true);
  auto* f2 = new QVBoxLayout(Frame2);
  f2->addWidget(Check2);
  f2->addWidget(TreeView3, 1);
  Frame1 = new QGroupBox("合同列表", b);
  Frame1->setObjectName("Frame1");
  TreeView1 = new QTreeWidget(Frame1);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  auto* f1 = new QVBoxLayout(Frame1);
  f1->addWidget(TreeView1);
  Label2[0] = new QLabel("截止日期", b);
  Label2[0]->setObjectName("Label2(0)");
  Text1 = new QLineEdit(b);
  Text1->setObjectName("Text1");
  Text1->setMaxLength(6);
  // Limits typing to digits but lets a month be incomplete or impossible: both "2006" and "200613"
  // pass here.
  Text1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), Text1));
  Text1->setFixedWidth(70);
  Command2 = new QPushButton("刷新", b);
  Command2->setObjectName("Command2");
  Option1[0] = new QRadioButton("明细", b);
  Option1[0]->setObjectName("Option1(0)");
  Option1[1] = new QRadioButton("汇总", b);
  Option1[1]->setObjectName("Option1(1)");
  // The two radio buttons share a parent, so Qt keeps exactly one checked and Command3_Click needs
  // to read only Option1[1].
  Option1[0]->setChecked(true);
  Command3 = new QPushButton("打印", b);
  Command3->setObjectName("Command3");
  Command1 = new QPushButton("退出", b);
  Command1->setObjectName("Command1");

  auto* col = new QVBoxLayout(b);
  auto* top = new QHBoxLayout;
  top->addWidget(Label1[0]);
  top->addWidget(Combo1, 1);
  col->addLayout(top);
  auto* mid = new QHBoxLayout;
  mid->addWidget(Frame2, 2);
  mid->addWidget(Frame1, 3);
  col->addLayout(mid, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label2[0]);
  bottom->addWidget(Text1);
  bottom->addWidget(Command2);
  bottom->addSpacing(12);
  bottom->addWidget(Option1[0]);
  bottom->addWidget(Option1[1]);
  bottom->addStretch(1);
  bottom->addWidget(Command3);
  bottom->addWidget(Command1);
  col->addLayout(bottom);
  setFixedSize(640, 480);
  // The tree wrappers start out on null and must be bound to the widgets before the connections
  // below, whose handlers go through them.
  tree1_ = 通知树(TreeView1);
  tree3_ = 通知树(TreeView3);

  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Check2, &QCheckBox::toggled, this, [this](bool) { Check2_Click(); });
  // Qt emits itemChanged for any change to an item's data, not just its tick, so setting an icon
  // while the tree is filled can arrive here as well.
  on(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { tree1_.子节点联动(n); });
  on(TreeView3, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) { tree3_.子节点联动(n); });
}

void frm催缴通知单打印::Form_Load() {
  // A fixed single border without a minimise or maximise button.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  try {
    centreInMainWindow();
    {
      // A combo box selects its first entry by itself when it goes from empty to filled; the
      // blocker keeps that from being signalled as a choice.
      QSignalBlocker block(Combo1);
      Combo1->clear();
      // The offices whose own department is the user's (all with the special-audit right).
      for (const 管理处信息& o : 读取所属管理处(数据库连接, 当前部门编号, 专项审核权限)) Combo1->addItem(o.列表文本());
      // No office is preselected. Until one is picked, 管理处代号() is empty and 刷新 only clears the
      // contract tree.
      Combo1->setCurrentIndex(-1);
    }
    tree3_.clear();
    // Sorting by category first is what makes the grouping below work: a new group opens whenever
    // the category differs from the row before, so unsorted rows would repeat groups.
    Query q = 数据库连接.query("SELECT DH, XM, 收费类别 FROM SetupSFXM ORDER BY 收费类别, DH");
    QString last;
    QTreeWidgetItem* group = nullptr;
    bool first = true;
    while (q.next()) {
      const QString category = q.text("收费类别");
      // The first flag matters for an empty category. It sorts to the front and compares equal to
      // the still empty `last`, so without the flag no group would be made and `group` would be
      // null at the setIcon or add that follows.
      if (first || category != last) {
        group = tree3_.add(nullptr, "L" + category, category.isEmpty() ? "(未分类)" : category);
        group->setIcon(0, 通知树图片(8));
        last = category;
        first = false;
      }
      // The key's first letter tells node kinds apart: "L" for a group, "X" for an item.
      // Command2_Click keeps the X nodes and cuts the letter off, so "X12" becomes item code 12.
      tree3_.add(group, "X" + q.text("DH"), q.text("XM"))->setIcon(0, 通知树图片(7));
    }
    Text1->setText(Clock::today().toString("yyyyMM"));
  } catch (const std::exception& e) {
    MsgBox(dynamic_cast<const DbError*>(&e) ? 用户可读说明(*dynamic_cast<const DbError*>(&e)) : QString(e.what()));
  }
}

// The code is the list text up to its first space, so "01 东区" gives "01". With nothing selected
// the result is empty, which callers treat as no office.
QString frm催缴通知单打印::管理处代号() const {
  return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText().section(' ', 0, 0);
}

// Keeps the ids of the buildings this user has in the chosen office as a comma-separated list,
// such as "3,7,12". Command2_Click passes it on, so it has to be refreshed with each change of
// office.
void frm催缴通知单打印::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  QStringList ids;
  for (qint64 id : property::员工楼域(数据库连接, 当前工号, 管理处代号())) ids << QString::number(id);
  楼域范围列表 = ids.join(",");
}

// Rebuilds the item list from the ticks, then the contract tree from office, buildings, items and
// month. Command3_Click later prints with the item list stored here.
void frm催缴通知单打印::Command2_Click() {
  催缴项目列表.clear();
  // Tree nodes are numbered from 1 to count(), not from 0.
  for (int p = 1; p <= tree3_.count(); ++p) {
    QTreeWidgetItem* n = tree3_.node(p);
    if (通知树::ticked(n) && 通知树::key(n).startsWith('X')) 催缴项目列表 << 通知树::key(n).mid(1);
  }
  if (催缴项目列表.isEmpty()) {
    MsgBox("尚未选择收费项目！");
    return;
  }
  if (管理处代号().isEmpty()) {
    tree1_.clear();
    return;
  }
  // The tree is emptied once the buildings are read: a failed read keeps it.
  const std::vector<property::范围楼宇> buildings = property::范围内楼宇(数据库连接, 管理处代号(), 楼域范围列表);
  tree1_.clear();
  QSet<QString> listed;  // a contract stands once, under its first building
  QTreeWidgetItem* firstBuilding = nullptr;
  for (const property::范围楼宇& b : buildings) {
    QTreeWidgetItem* building = tree1_.add(nullptr, "L" + QString::number(b.L_ID), b.地址);
    building->setIcon(0, 通知树图片(1));
    if (!firstBuilding) firstBuilding = building;
    for (const 催缴合同& c : 读取催缴合同(数据库连接, b.L_ID, 催缴项目列表, Text1->text())) {
      // A contract with units in two buildings is returned for both; skipping the repeat keeps it
      // from being ticked and printed twice.
      if (listed.contains(c.合同编号)) continue;
      listed.insert(c.合同编号);
      // The "H" prefix marks a contract, as against "L" for its building; Command3_Click selects
      // by it and takes the rest of the key as the contract number.
      tree1_.add(building, "H" + c.合同编号, c.合同编号 + " " + c.对方单位 + c.状态标记())->setIcon(0, 通知树图片(7));
    }
  }
  TreeView1->raise();
  if (firstBuilding) firstBuilding->setExpanded(true);
}

void frm催缴通知单打印::Command3_Click() {
  // With no print format for this department and window there is nothing to print with, so the
  // dialog is not opened.
  if (读取打印格式(数据库连接, 当前部门编号, 当前部门名称, windowName()).empty()) return;
  auto* dialog = dynamic_cast<frm打印控制*>(windowRegistry().get("frm打印控制"));
  if (!dialog) return;
  // The dialog comes from the window registry and may be one used before, so its documents are
  // cleared before this run's are added.
  dialog->清除文档();
  for (int p = 1; p <= tree1_.count(); ++p) {
    QTreeWidgetItem* n = tree1_.node(p);
    // Ticked building nodes are passed over; only contracts become documents.
    if (!通知树::ticked(n) || !通知树::key(n).startsWith('H')) continue;
    const auto [main, list] = 催缴打印条件(通知树::key(n).mid(1), 催缴项目列表, Text1->text(), Option1[1]->isChecked());
    dialog->添加文档(main, list);
  }
  dialog->Tag = windowName();
  windowRegistry().show(dialog, OpenHow::Modal);
}

// A failure of the select-all box or of the month check is shown with its
// number (where it has one) and description, titled with the program's name.
static void 报告错误() {
  int number = -1;
  const QString text = currentExceptionText(&number);
  MsgBox(errorBoxText("%1 %2", number, text), vbInformation, programName());
}

// Gives every node, groups and items alike, the state of the box, so clearing the box also clears
// ticks set one by one.
void frm催缴通知单打印::Check2_Click() {
  try {
    const bool on = Check2->isChecked();
    for (int p = 1; p <= tree3_.count(); ++p) tree3_.tick(tree3_.node(p), on);
  } catch (...) {
    报告错误();
  }
}

void frm催缴通知单打印::Check() {
  try {
    if (Combo1->currentIndex() < 0) return;
    const QString t = Text1->text();
    if (!有效月份(t)) {
      MsgBox(t + "是非法日期");
      Text1->setFocus();
    }
  } catch (...) {
    报告错误();
  }
}

void frm催缴通知单打印::Command1_Click() { closeWindow(); }

// ---- frm催缴通知单 ----------------------------------------------------------

namespace {

// The sheet on screen: what the sheet's drawing records, painted at the
// screen's resolution.
class SheetView : public QWidget {
 public:
  explicit SheetView(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture2");
    // The sheet's size in millimetres becomes 739 by 638 pixels: 195.5 * 96 / 25.4 is 738.9, and
    // 168.8 gives 638.0.
    setFixedSize(px(195.5), px(168.8));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
  }
  // Converts at 96 pixels per inch. Adding 0.5 before the cut rounds to the nearest pixel, which
  // holds for coordinates of zero or more.
  static int px(double mm) { return int(mm * 96.0 / 25.4 + 0.5); }
  std::vector<CanvasItem> items;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Replays the recorded items in drawing order; kinds other than lines and texts are not
    // painted.
    for (const CanvasItem& i : items) {
      if (i.kind == ItemKind::Line) {
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(px(i.x), px(i.y)), QPointF(px(i.x2), px(i.y2)));
      } else if (i.kind == ItemKind::Text) {
        QFont f = deviceFont(i.font);
        f.setPointSizeF(i.font.size);
        painter.setFont(f);
        painter.setPen(i.color);
        // drawText places the baseline, while the recorded y is used as the top of the text, so
        // the font's ascent is added.
        painter.drawText(QPointF(px(i.x), px(i.y) + QFontMetricsF(f).ascent()), i.text);
      }
    }
  }
};

// Asks for the whole sheet where the screen has room for it.
class SheetBox : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // QScrollArea limits its own size hint to a modest size; this one returns the full sheet plus
  // the frame on both sides.
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return widget()->size() + QSize(frame, frame);
  }
};

}  // namespace

frm催缴通知单::frm催缴通知单(QWidget* parent) : ChildWindow(k催缴通知单窗口, parent) {
  setCaption("催缴通知单");
  QWidget* b = body();
  auto* col = new QVBoxLayout(b);
  Toolbar1 = new QToolBar(b);
  Toolbar1->setObjectName("Toolbar1");
  const std::pair<const char*, const char*> buttons[] = {{"最前", "F"}, {"向前", "R"}, {"向后", "N"},
                                                         {"最后", "L"}, {"打印", "P"}, {"退出", "C"}};
  for (const auto& [caption, key] : buttons) {
    QAction* a = Toolbar1->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(key));
    actions_[QString::fromUtf8(key)] = a;
    // The handler outlives the loop, so it captures its own copy of the key.
    const QString k = QString::fromUtf8(key);
    on(a, &QAction::triggered, this, [this, k](bool) { Toolbar1_ButtonClick(k); });
    if (k == "L" || k == "P") Toolbar1->addSeparator();
  }
  // The sheet at its printed size, in a box that shows it in parts where
  // the screen is smaller than the sheet.
  auto* sheetBox = new SheetBox(b);
  sheetBox->setObjectName("sheetBox");
  sheetBox->setFrameShape(QFrame::NoFrame);
  sheetBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Picture2 = new SheetView(sheetBox);
  sheetBox->setWidget(Picture2);
  sheetBox->setMinimumSize(320, 240);
  col->addWidget(Toolbar1);
  col->addWidget(sheetBox, 1);

  // from and to carry the preset range in and the chosen range out. False means the user
  // cancelled, and nothing is printed.
  选择页码 = [this](int& from, int& to, int count) {
    输出目标 = print_output::choose(this, "催缴通知单", "催缴通知单");
    if (!输出目标) return false;
    // A PDF file and the preview take the range as preset.
    if (输出目标->kind != PrintTarget::Printer) return true;
    QPrinter& printer = print_output::currentPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, count);
    dialog.setFromTo(from, to);
    // Preselects the page range, so accepting the dialog unchanged prints the preset pages rather
    // than all of them.
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    if (print_output::runDialog(dialog) != QDialog::Accepted) return false;
    if (dialog.printRange() == QAbstractPrintDialog::AllPages) {
      from = 1;
      to = count;
    } else {
      from = dialog.fromPage();
      to = dialog.toPage();
    }
    return true;
  };
  打印作业 = [this](const std::function<void(Canvas&)>& draw) {
    // Falls back to a printer target when no output has been chosen, as when 选择页码 has been
    // replaced.
    print_output::runWithoutDialog(输出目标.value_or(PrintTarget::printer(this)), draw);
  };
}

void frm催缴通知单::Form_Load() {
  QString office;
  // instance() may give no dunning window; the office then stays empty and the heading is read for
  // an empty code.
  if (auto* w = dynamic_cast<frm催缴通知单打印*>(windowRegistry().instance(k催缴通知单打印窗口))) office = w->管理处代号();
  抬头 = 读取催缴单抬头(数据库连接, office);
  抬头.公司名称 = 公司名称;
  抬头.公司英文名称 = 公司英文名称;
}

void frm催缴通知单::Form_Activate() {
  // An empty Tag means no work table was handed over, so there is nothing to show and the window
  // closes.
  if (Tag.isEmpty()) {
    closeWindow();
    return;
  }
  抬头.公司名称 = 公司名称;
  工作表 = Tag;
  业主列表 = 读取催缴业主(数据库连接, 工作表);
  业主数 = int(业主列表.size());
  // Without owners only 退出 stays usable.
  for (const char* k : {"F", "R", "N", "L", "P"}) actions_[k]->setEnabled(业主数 > 0);
  if (业主数 > 0) {
    位置 = 1;
    ShowSheet(业主列表[0].ZH_ID);
  }
}

// Every activation from another window starts again at the first owner.
void frm催缴通知单::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // showEvent comes with every show; hooked_ keeps the connection single, or one activation would
  // run Form_Activate several times.
  if (!sub || !sub->mdiArea() || hooked_) return;
  hooked_ = true;
  on(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
    // Deferred to the event loop because Form_Activate may close the window, which should not
    // happen while the area is still reporting the activation.
    if (active == sub) QTimer::singleShot(0, this, [this] { Form_Activate(); });
  });
}

void frm催缴通知单::changeEvent(QEvent* e) {
  ChildWindow::changeEvent(e);
  // A top-level window (no main window around it) activates by itself.
  if (!qobject_cast<QMdiSubWindow*>(parentWidget()) && isFormActivation(e))
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// Looks the owner up by id and reads the sheet into 当前单, which printNotes then draws. An id not in
// the list leaves the previous sheet in place.
void frm催缴通知单::ShowSheet(qint64 ZH_ID) {
  for (const 催缴业主& o : 业主列表)
    if (o.ZH_ID == ZH_ID) 当前单 = 读取业主催缴单(数据库连接, 工作表, o);
  RecordingCanvas c;
  画业主催缴单(c, 当前单, 抬头, QColor(0, 0, 192), true);
  auto* view = static_cast<SheetView*>(Picture2);
  // The view keeps its own copy of the items, since the recording canvas ends with this call and
  // painting happens later.
  view->items = c.items();
  view->update();
}

void frm催缴通知单::printNotes(int first, int last) {
  // A printer gets each owner's sheet as a print job of its own; a PDF file
  // or the preview gets one document of the sheets, one page each (a job per
  // owner would leave the file with the last sheet only).
  const bool oneDocument = 输出目标 && 输出目标->kind != PrintTarget::Printer;
  if (oneDocument) {
    打印作业([this, first, last](Canvas& canvas) {
      for (int p = first; p <= last; ++p) {
        位置 = p;
        ShowSheet(业主列表[size_t(p - 1)].ZH_ID);
        // The break comes before each page but the first, so the document neither starts nor ends
        // with a blank page.
        if (p > first) canvas.NewPage();
        画业主催缴单(canvas, 当前单, 抬头);
      }
    });
    return;
  }
  for (int p = first; p <= last; ++p) {
    位置 = p;
    // ShowSheet must run before the job, because the job draws whatever 当前单 holds; the window
    // follows the printing as a side effect.
    ShowSheet(业主列表[size_t(p - 1)].ZH_ID);
    打印作业([this](Canvas& canvas) { 画业主催缴单(canvas, 当前单, 抬头); });
  }
}

void frm催缴通知单::Toolbar1_ButtonClick(const QString& key) {
  try {
    if (key == "C") {
      closeWindow();
      return;
    }
    // Guards the list accesses below, which would be out of range with no owners. 退出 is handled
    // before it and so works even then.
    if (业主数 == 0) return;
    // Paging stops at the ends: on sheet 3 of 3, 向后 stays at 3 and just shows it again.
    if (key == "N") 位置 = std::min(业主数, 位置 + 1);
    else if (key == "R") 位置 = std::max(1, 位置 - 1);
    else if (key == "L") 位置 = 业主数;
    else if (key == "F") 位置 = 1;
    if (key != "P") {
      ShowSheet(业主列表[size_t(位置 - 1)].ZH_ID);
      return;
    }
    // Presets the range from the current sheet to the last: on sheet 3 of 10 it offers 3 to 10.
    int from = 位置, to = 业主数;
    if (!选择页码(from, to, 业主数)) return;
    // Cutting the range to the owner count keeps printNotes, which indexes the list with p - 1,
    // inside it.
    const auto [first, last] = 催缴打印范围(from, to, 业主数);
    printNotes(first, last);
  } catch (const std::exception& e) {
    const auto* db = dynamic_cast<const DbError*>(&e);
    // Errors that do not come from the database are shown with number 0.
    MsgBox((db ? 用户可读说明(*db) : QString::fromUtf8(e.what())) + " " + QString::number(db ? db->number() : 0),
           vbInformation, programName());
  }
}

void frm催缴通知单::Unload() {
  if (!工作表.isEmpty()) {
    // A database error while dropping the table is swallowed so that it cannot stop the window
    // from closing.
    try {
      删除业主催缴工作表(数据库连接, 工作表);
    } catch (const DbError&) {
    }
  }
}

frm催缴通知单* 打开业主催缴单(const QStringList& items, const QString& month) {
  QString office;
  if (auto* w = dynamic_cast<frm催缴通知单打印*>(windowRegistry().instance(k催缴通知单打印窗口))) office = w->管理处代号();
  auto* sheet = dynamic_cast<frm催缴通知单*>(windowRegistry().get(k催缴通知单窗口));
  if (!sheet) return nullptr;
  // Tag has to be set before the window is shown, since activation with an empty Tag closes it.
  sheet->Tag = 创建业主催缴工作表(数据库连接, office, items, month);
  windowRegistry().show(sheet, OpenHow::Front);
  // Called directly because a window that is already active gets no new activation signal and
  // would keep showing the earlier table's owners.
  sheet->Form_Activate();
  return sheet;
}
