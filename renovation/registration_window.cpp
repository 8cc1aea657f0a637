/*
 * Builds the renovation registration window and shows stored registrations in it. The constructor
 * draws the tick pictures, makes the widgets and joins signals to handlers; Form_Load then fills
 * the pick lists and the default dates. Choosing an office resets the window and refills the tree.
 * Each node carries a key, and clicking a node turns its key into a registration ID, from which
 * the fields, attachments, fee lines and units are loaded. Grid cells tell their state by which
 * shared picture they hold, and four per-line vectors run in step with the rows of the fee grid.
 */
#include "renovation/registration_window.h"

#include <map>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "common/office_list.h"
#include "common/session.h"
#include "property/property_common.h"
#include "renovation/registration_records.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

namespace {

// The four tick pictures: 1 open (blue box), 2 ticked (blue box, red tick),
// 3 stored and ticked (grey box, grey tick), 4 stored or finished (grey box).
QPixmap tickPicture(int which) {
  QPixmap p(13, 12);
  p.fill(Qt::white);
  QPainter g(&p);
  const QColor box = which <= 2 ? QColor(0, 0, 255) : QColor(128, 128, 128);
  g.setPen(box);
  // An outline drawn with a one-pixel pen covers one pixel more than its width and height, so 12
  // by 11 runs exactly along the edge of the 13 by 12 picture.
  g.drawRect(0, 0, 12, 11);
  if (which == 2 || which == 3) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(which == 2 ? QColor(255, 0, 0) : QColor(128, 128, 128), 2));
    const QPointF tick[] = {{3, 6}, {5.5, 8.5}, {10, 3}};
    g.drawPolyline(tick, 3);
  }
  return p;
}

// Background of tree nodes whose registration is marked 业主, to set them apart from the others.
const QColor kOwnerNode(255, 224, 192);  // RGB(255,224,192)

// ImageList1: 1 a lit bulb, 2 an unlit bulb, 3 a paper sheet, 4 a hand
// writing on a sheet, 8 a green tick.
QPixmap drawImage(int index) {
  // 32 by 32 is also the icon size that buildLayout sets for ListView1.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  auto sheet = [&g] {
    g.setPen(QColor(90, 90, 90));
    g.setBrush(Qt::white);
    g.drawPolygon(QPolygon({{7, 2}, {20, 2}, {26, 8}, {26, 30}, {7, 30}}));
    g.setPen(QColor(150, 150, 150));
    for (int y = 12; y <= 24; y += 4) g.drawLine(10, y, 23, y);
  };
  switch (index) {
    case 1:
    case 2:  // a bulb, lit or not
      g.setPen(QColor(90, 90, 90));
      g.setBrush(index == 1 ? QColor(255, 220, 40) : QColor(200, 200, 200));
      g.drawEllipse(7, 2, 18, 18);
      g.setBrush(QColor(140, 140, 140));
      g.drawRect(11, 20, 10, 8);
      if (index == 1) {
        g.setPen(QPen(QColor(255, 170, 0), 2));
        g.drawLine(2, 11, 5, 11);
        g.drawLine(27, 11, 30, 11);
      }
      break;
    case 3: sheet(); break;
    case 4:  // a hand with a pen over a sheet
      sheet();
      g.setPen(QPen(QColor(30, 30, 140), 3));
      g.drawLine(14, 26, 28, 12);
      // Without NoPen the wide blue pen of the line above would also outline the hand.
      g.setPen(Qt::NoPen);
      g.setBrush(QColor(240, 190, 150));
      g.drawEllipse(22, 8, 9, 9);
      break;
    case 8:  // a green tick
      g.setPen(QPen(QColor(0, 150, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      g.drawPolyline(QPolygon({{5, 17}, {13, 25}, {27, 7}}));
      break;
    // An index with no drawing yields a fully transparent picture, not an error.
    default: break;
  }
  return p;
}

}  // namespace

// Draws an index at its first request and keeps the icon for the rest of the run; later calls
// return a copy that shares the same data. An index without a drawing is cached too, as a blank
// icon. Pixmaps belong to the GUI thread, and the map has no lock, so call it from there.
QIcon frm装修登记::ImageList1(int index) {
  static std::map<int, QIcon> cache;
  auto it = cache.find(index);
  if (it == cache.end()) it = cache.emplace(index, QIcon(drawImage(index))).first;
  return it->second;
}

// Sets the icon and its index together, so that the index can be read back from kImageRole; a
// QIcon itself does not tell which picture it was made from. Change a node's picture through here
// to keep the two in step.
void frm装修登记::设节点图(QTreeWidgetItem* node, int index) {
  node->setIcon(0, ImageList1(index));
  node->setData(0, kImageRole, index);
}

frm装修登记::frm装修登记() : ChildWindow("frm装修登记") {
  setCaption("装修登记");
  // The four pictures are kept by hidden holders Image1 … Image4; the cells
  // show their pictures.
  for (int i = 1; i <= 4; ++i) {
    auto* holder = new QLabel(this);
    holder->setObjectName("Image" + QString::number(i));
    holder->setPixmap(tickPicture(i));
    holder->resize(holder->pixmap().size());
    holder->hide();
    // Copies of a pixmap share its cacheKey, and 勾选图 recognises a cell's picture by that key.
    // Cells must therefore be given these members; a newly drawn picture would look the same but
    // not be recognised. Slot 0 stays null, so the indexes match the picture numbers.
    Image[size_t(i)] = holder->pixmap();
  }
  // Must come before the connections below, which need the widgets it creates, and before anything
  // is added to offered_, because it assigns that set anew.
  buildLayout();
  buildFeeEntry();
  buildPayerPanel();
  buildCompletion();
  buildFeeSave();
  buildRefundPanel();
  buildAttachments();
  addStatusBarPanels({"{姓名}", "{部门}", "{岗位}", "{日期}", "", "{时间}"});
  // A new office chosen (by the user or from code) fills the tree; choosing
  // the shown office again fills it anew too, so a changed range applies.
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(ListView1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListView1_ItemClick(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command16, &QPushButton::clicked, this, [this](bool) { Command16_Click(); });
  offered_ << Command16;
}

// Passes the shown registration's ID, as text, to the violations window through Tag. Tag is set
// before the modal show, so it is in place when the window opens. Nothing happens when the ID is 0
// or the registry returns no window.
void frm装修登记::Command16_Click() {
  if (当前登记ID() == 0) return;
  ChildWindow* w = windowRegistry().get("frm装修违章处理");
  if (!w) return;
  w->Tag = Text1[0]->property("tag").toString();
  windowRegistry().show(w, OpenHow::Modal);
}

void frm装修登记::buildLayout() {
  QWidget* b = body();
  // At 15 twips to the pixel: 14985 / 15 = 999 and 8775 / 15 = 585.
  resize(999, 585);  // 14985 x 8775 twips
  auto* outer = new QHBoxLayout(b);

  // Left column: office, tree, completion range.
  auto* left = new QVBoxLayout;
  auto* officeRow = new QHBoxLayout;
  officeRow->addWidget(named<QLabel>(b, "Label1(21)", "区域"));
  Combo1 = named<QComboBox>(b, "Combo1");
  Combo1->setEditable(false);
  officeRow->addWidget(Combo1, 1);
  left->addLayout(officeRow);
  TreeView1 = named<QTreeWidget>(b, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setMinimumWidth(260);
  left->addWidget(TreeView1, 1);
  Frame1 = named<QGroupBox>(b, "Frame1", "装修结束户显示设置");
  auto* range = new QHBoxLayout(Frame1);
  range->addWidget(named<QLabel>(Frame1, "Label1(22)", "完工日期范围："));
  Text1[8] = named<QLineEdit>(Frame1, "Text1(8)");
  range->addWidget(Text1[8]);
  range->addWidget(named<QLabel>(Frame1, "Label1(26)", "~"));
  Text1[9] = named<QLineEdit>(Frame1, "Text1(9)");
  range->addWidget(Text1[9]);
  left->addWidget(Frame1);
  outer->addLayout(left, 0);

  // Right side: fields, fee lines, attachments, buttons.
  auto* right = new QVBoxLayout;
  auto* fields = new QGridLayout;
  // index is the place in Text1 and col the column of the label; the field goes one column to the
  // right. The address has col 0 and span 3, so its label is in column 0 and its field fills
  // columns 1 to 3.
  const struct {
    int index;
    const char* label;
    int row, col, span;
  } boxes[] = {{1, "装修地址", 0, 0, 3}, {2, "装修户名称", 1, 0, 1}, {3, "联系电话", 1, 2, 1},
               {4, "开工日期", 2, 0, 1}, {5, "装修单位", 2, 2, 1}, {6, "装修负责人", 3, 0, 1},
               {7, "联系电话", 3, 2, 1}};
  for (const auto& x : boxes) {
    fields->addWidget(new QLabel(x.label, b), x.row, x.col == 0 ? 0 : 2);
    Text1[size_t(x.index)] = named<QLineEdit>(b, QString("Text1(%1)").arg(x.index));
    fields->addWidget(Text1[size_t(x.index)], x.row, x.col == 0 ? 1 : 3, 1, x.span);
  }
  // Read-only stops typing but not setText, so code can still fill these two boxes.
  for (int i : {1, 2}) Text1[size_t(i)]->setReadOnly(true);
  Text1[1]->setStyleSheet("background:#e0e0e0");
  Text1[2]->setStyleSheet("background:#e0e0e0");
  auto* checks = new QHBoxLayout;
  // The boxes are laid out in the order 0, 2, 1. The index, not the position on screen, ties each
  // box to its value in TreeView1_NodeClick.
  Check1[0] = named<QCheckBox>(b, "Check1(0)", "有设计方案(图)");
  Check1[2] = named<QCheckBox>(b, "Check1(2)", "设计方案认可");
  Check1[1] = named<QCheckBox>(b, "Check1(1)", "领取(告知)装修须知");
  checks->addWidget(Check1[0]);
  checks->addWidget(Check1[2]);
  checks->addWidget(Check1[1]);
  checks->addStretch();
  fields->addLayout(checks, 4, 0, 1, 4);
  right->addLayout(fields);

  right->addWidget(named<QLabel>(b, "Label1(11)", "相关收费清单"));
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  // The signs <, > and ^ align a column left, right or centred. The two empty titles at the end
  // make columns 10 and 11, which hold the settled mark \"OK\" and the fee line's ID.
  MSFlexGrid1->setFormatString(
      "<序|<收费项目       |<科目编号       |>数量 |>单价 |>金额   |<票据类型     |^打印|<票据簿编号    |<票据编号   ||");
  right->addWidget(MSFlexGrid1, 2);
  // A child of the viewport, so that the cell rectangles used to place it are in its parent's own
  // coordinates.
  Picture1 = named<QLabel>(MSFlexGrid1->viewport(), "Picture1", "▶");
  Picture1->hide();
  auto* feeButtons = new QHBoxLayout;
  Command20 = named<QPushButton>(b, "Command20", "新增一行");
  Command8 = named<QPushButton>(b, "Command8", "删除一行");
  Command9 = named<QPushButton>(b, "Command9", "票据打印/保存相关收费数据");
  Command10 = named<QPushButton>(b, "Command10", "退款处理");
  feeButtons->addStretch();
  for (QPushButton* p : {Command20, Command8, Command9, Command10}) feeButtons->addWidget(p);
  right->addLayout(feeButtons);

  right->addWidget(named<QLabel>(b, "Label1(0)", "装修资料"));
  auto* files = new QHBoxLayout;
  ListView1 = named<QListWidget>(b, "ListView1");
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setIconSize(QSize(32, 32));
  ListView1->setMaximumHeight(110);
  files->addWidget(ListView1, 1);
  auto* fileButtons = new QVBoxLayout;
  Command4 = named<QPushButton>(b, "Command4", "添加资料");
  Command5 = named<QPushButton>(b, "Command5", "删除资料");
  fileButtons->addWidget(Command4);
  fileButtons->addWidget(Command5);
  fileButtons->addStretch();
  files->addLayout(fileButtons);
  right->addLayout(files, 1);

  // Completion panel, hidden until asked for, laid over the fee and
  // attachment areas when shown; the units grid is filled with every loaded
  // registration.
  Picture5 = named<QFrame>(b, "Picture5");
  Picture5->setFrameShape(QFrame::Box);
  Picture5->setAutoFillBackground(true);
  auto* done = new QVBoxLayout(Picture5);
  MSFlexGrid4 = named<FlexGrid>(Picture5, "MSFlexGrid4");
  // Columns 5 and 6 have no title; 加载单元 puts the unit's ID and the ID of the registration's unit
  // row there.
  MSFlexGrid4->setFormatString("<序 |^选|<楼号                            |<单元号       |<完工日期    ||");
  done->addWidget(MSFlexGrid4);
  auto* doneRow = new QHBoxLayout;
  Check3 = named<QCheckBox>(Picture5, "Check3", "选择全部");
  DTPicker2 = named<QDateEdit>(Picture5, "DTPicker2");
  DTPicker2->setDisplayFormat("yyyy-MM-dd");
  DTPicker2->setCalendarPopup(true);
  Command21 = named<QPushButton>(Picture5, "Command21", "装修结束");
  Command22 = named<QPushButton>(Picture5, "Command22", "关闭");
  doneRow->addWidget(Check3);
  doneRow->addWidget(named<QLabel>(Picture5, "Label1(31)", "完工日期"));
  doneRow->addWidget(DTPicker2);
  doneRow->addStretch();
  doneRow->addWidget(Command21);
  doneRow->addWidget(Command22);
  done->addLayout(doneRow);
  Picture5->hide();

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("登记日期", b));
  Text1[0] = named<QLineEdit>(b, "Text1(0)");
  Text1[0]->setReadOnly(true);
  Text1[0]->setStyleSheet("background:#e0e0e0");
  Text1[0]->setMaximumWidth(110);
  bottom->addWidget(Text1[0]);
  bottom->addStretch();
  Command17 = named<QPushButton>(b, "Command17", "新登记");
  Command1 = named<QPushButton>(b, "Command1", "登记确定");
  Command16 = named<QPushButton>(b, "Command16", "违章处理");
  Command3 = named<QPushButton>(b, "Command3", "装修结束处理");
  Command2 = named<QPushButton>(b, "Command2", "关闭");
  for (QPushButton* p : {Command17, Command1, Command16, Command3, Command2}) bottom->addWidget(p);
  right->addLayout(bottom);
  outer->addLayout(right, 1);

  // No office or registration is chosen yet, so these start disabled.
  for (QPushButton* p : {Command8, Command9, Command10, Command4, Command5, Command17, Command1, Command16, Command3})
    p->setEnabled(false);
  offered_ = {Command2};
}

// A button missing from offered_ ends up disabled even when on is true. Callers can therefore ask
// by the state of the registration alone, but a button has to join offered_ before a call can
// enable it.
void frm装修登记::开关(QPushButton* b, bool on) { b->setEnabled(on && offered_.contains(b)); }

void frm装修登记::Form_Load() {
  centreInMainWindow();
  // Adding the first item to an empty combo box makes it current, which would otherwise be
  // signalled as if an office had been chosen. The block lasts until the function returns.
  const QSignalBlocker quiet(Combo1);
  Combo1->clear();
  // The department's own commercial offices; grants play no part here.
  for (const 管理处信息& o : 读取部门管理处(数据库连接, 当前部门编号, false)) Combo1->addItem(o.列表文本());
  // Undoes that automatic selection, so the user starts with no office chosen.
  Combo1->setCurrentIndex(-1);
  // Kept in the member because Combo1_Click passes it on at each filling of the tree.
  楼域列表 = property::楼域范围列表(数据库连接, 当前工号);

  票据类型项.clear();
  票据类型税控.clear();
  List2->clear();
  Query t = 数据库连接.query("SELECT 票据类型代号, 票据类型, 税控, 定额 FROM 票据类型 ORDER BY 票据类型代号");
  // The three lists grow together: row i of List2 belongs to entry i of both 票据类型项 and 票据类型税控.
  // Adding to or sorting only one of them would give a receipt type another type's tax flag.
  while (t.next()) {
    票据类型项 << t.text("票据类型代号") + " " + t.text("票据类型");
    票据类型税控.push_back(t.boolean("税控") ? 1 : 0);
    List2->addItem(票据类型项.back());
  }
  项目科目代号表.clear();
  项目代号表.clear();
  项目科目名称表.clear();
  List1->clear();
  // The inner join leaves out a fee item whose 对应科目 has no row in 财务科目. The rows fill three tables
  // and List1 in step, so one index serves all four.
  Query items = 数据库连接.query(
      "SELECT x.ID, x.DH, x.XM, x.收费类别, x.对应科目, x.票据类型, k.科目名称 FROM SetupSFXM x "
      "INNER JOIN 财务科目 k ON x.对应科目 = k.科目代号 WHERE x.收费类别 = '装修收费' ORDER BY x.ID");
  while (items.next()) {
    项目科目代号表.push_back(items.text("对应科目"));
    项目代号表.push_back(items.text("DH"));
    项目科目名称表.push_back(items.text("科目名称"));
    List1->addItem(items.text("XM"));
  }

  // Zero width hides the columns while their texts stay readable to code.
  MSFlexGrid1->setColWidth(10, 0);
  MSFlexGrid1->setColWidth(11, 0);
  MSFlexGrid4->setColWidth(5, 0);
  MSFlexGrid4->setColWidth(6, 0);
  const QDate today = Clock::today();
  Text1[9]->setText(property::日期文本(today));
  // One month back from today; addMonths falls back to the last day of a shorter month, so 31
  // March gives 28 or 29 February.
  Text1[8]->setText(property::日期文本(today.addMonths(-1)));
  DTPicker2->setDate(today);
  // The refund voucher lies over the fee area.
  Picture2->move(twips::px(5190), twips::px(2040));
}

void frm装修登记::重置() {
  MSFlexGrid1->setEnabled(false);
  // One row is left, the heading.
  MSFlexGrid1->setRows(1);
  // Stops at 7 because Text1(8) and Text1(9) hold the completion range, which Combo1_Click reads
  // after the reset.
  for (int i = 0; i <= 7; ++i) Text1[size_t(i)]->clear();
  for (QPushButton* p : {Command1, Command3, Command16, Command4, Command5, Command8, Command9, Command10})
    p->setEnabled(false);
  结束新登记();
}

void frm装修登记::Combo1_Click() {
  if (Combo1->currentIndex() < 0) return;
  // The completion panel stays as it was; the refund and new-registration
  // panels close with the reset.
  重置();
  Picture2->hide();
  // Deletes the old nodes, so a node pointer must not be kept across a refill; keep the key and
  // look it up with 节点.
  TreeView1->clear();
  auto* inProgress = new QTreeWidgetItem(TreeView1, {"装修中"});
  inProgress->setData(0, Qt::UserRole, "装修中");
  设节点图(inProgress, 4);
  auto* finished = new QTreeWidgetItem(TreeView1, {"装修结束"});
  finished->setData(0, Qt::UserRole, "装修结束");
  设节点图(finished, 8);
  // Takes the part before the first space: an entry \"03 East\" would give \"03\".
  const QString office = Combo1->currentText().section(' ', 0, 0);
  for (const 登记节点& n : 读取登记树(数据库连接, office, 楼域列表, Text1[8]->text(), Text1[9]->text())) {
    auto* item = new QTreeWidgetItem(n.结束 ? finished : inProgress, {n.text});
    item->setData(0, Qt::UserRole, n.key);
    设节点图(item, n.image);
    if (n.业主) item->setBackground(0, kOwnerNode);
  }
  开关(Command17, true);
}

// Walks group nodes and their children in tree order, collapsed ones included, and returns the
// first match.
QTreeWidgetItem* frm装修登记::节点(const QString& key) const {
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
  return nullptr;
}

// setCurrentItem does not emit itemClicked, so the handler is called directly. An unknown key
// changes nothing.
void frm装修登记::点击节点(const QString& key) {
  QTreeWidgetItem* n = 节点(key);
  if (!n) return;
  TreeView1->setCurrentItem(n);
  TreeView1_NodeClick(n);
}

int frm装修登记::勾选图(const FlexGrid* grid, int row, int col) const {
  // Compares the identity of the pixmap, not its pixels, so it costs little, but a picture that is
  // not a copy of one in Image counts as 0.
  const qint64 key = grid->CellPicture(row, col).cacheKey();
  for (int i = 1; i <= 4; ++i)
    if (key == Image[size_t(i)].cacheKey()) return i;
  return 0;
}

void frm装修登记::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  // Emptied before anything is read, so that a node without a registration does not leave the
  // former one's texts and fee lines on show.
  重置();
  Picture1->hide();
  Picture5->hide();
  Picture2->hide();
  隐藏编辑();
  Command20->setEnabled(false);
  ListView1->clear();

  const std::optional<节点登记> which = 解析节点(node->data(0, Qt::UserRole).toString());
  // A key that does not parse to a registration ends here, with the window already emptied.
  if (!which) return;
  if (const std::optional<登记资料> r = 读取登记(数据库连接, which->ID)) {
    Text1[1]->setText(r->地址);
    Text1[2]->setText(r->业主姓名);
    Text1[3]->setText(r->业主联系方法);
    Text1[4]->setText(r->开工日期);
    Text1[5]->setText(r->装修单位);
    Text1[6]->setText(r->装修负责人);
    Text1[7]->setText(r->装修负责人联系方法);
    Check1[0]->setChecked(r->设计图);
    Check1[1]->setChecked(r->领取须知);
    Check1[2]->setChecked(r->认可);
    Text1[0]->setText(property::日期文本(r->登记日期));
    // The tag is where 当前登记ID finds the registration; Command16_Click depends on it.
    Text1[0]->setProperty("tag", QString::number(r->ID));
    // Counted from 0, panel 4 is the one the constructor leaves empty between the date and the
    // time.
    setPanelText(4, 完工说明(*r));
    开关(Command3, true);
    开关(Command16, true);
    // Command9 goes with the empty entry line, which 加载收款行 adds under the same condition.
    if (which->进行中) {
      开关(Command4, true);
      开关(Command5, true);
      开关(Command9, true);
    }
    开关(Command10, true);
    MSFlexGrid1->setEnabled(true);
    for (const 附件行& a : 读取附件(数据库连接, r->ID)) {
      // Naming ListView1 as the parent both inserts the item and gives the list ownership, so
      // there is no addItem or delete.
      auto* item = new QListWidgetItem(ImageList1(3), a.文件名, ListView1);
      item->setData(Qt::UserRole, "F" + QString::number(a.ID));
    }
    加载收款行(r->ID, which->进行中);
  }
  // Stands outside the test above, so the unit grid and unitsOf_ follow the chosen node even when
  // its registration was not found.
  加载单元(which->ID);
}

void frm装修登记::加载收款行(qint64 id, bool 进行中) {
  FlexGrid* g = MSFlexGrid1;
  g->setColWidth(10, 0);
  g->setColWidth(11, 0);
  g->setRows(1);
  // The four vectors are indexed by grid row, and entry 0 stands for the heading. Whatever adds a
  // row must add one entry to each: two stored lines and an entry line make rows 0 to 3 and four
  // entries per vector.
  行已打印.assign(1, false);
  行税控.assign(1, false);
  行项目代号.assign(1, QString());
  行票据ID.assign(1, 0);
  for (const 收款行& f : 读取收款行(数据库连接, id)) {
    // The row count before growing is the index of the new row, so the first fee line gets row 1
    // and the number 1.
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowTexts(row, {QString::number(row), f.收费项目, f.科目编号, 金额文本(f.数量), 金额文本(f.单价),
                         金额文本(f.金额), f.票据类型, QString(), f.票据入库单编号, f.票据编号,
                         f.处理结束 ? "OK" : "", QString::number(f.ID)});
    // Stored lines get the grey pictures, 3 when the receipt was printed and 4 when not, which
    // keeps them distinct from the blue box of an entry line.
    g->setCellPicture(row, 7, Image[f.票据打印 ? 3 : 4]);
    g->setCellPictureAlignment(row, 7, f.票据打印 ? FlexGrid::flexAlignCenterTop : FlexGrid::flexAlignCenterCenter);
    行已打印.push_back(f.票据打印);
    // false here and 0 below are not read from the stored line; they keep the vectors as long as
    // the grid.
    行税控.push_back(false);
    行项目代号.push_back(f.收费项目代号);
    行票据ID.push_back(0);
  }
  // Runs once the texts are in the cells, since the widths are taken from them.
  展开收费列();
  if (!进行中) return;
  // The entry line is an empty line: only its print cell shows a picture.
  const int row = g->Rows();
  g->setRows(row + 1);
  g->setCellPicture(row, 7, Image[1]);
  g->setCellPictureAlignment(row, 7, FlexGrid::flexAlignCenterCenter);
  行已打印.push_back(false);
  行税控.push_back(false);
  行项目代号.push_back(QString());
  行票据ID.push_back(0);
  const QRect cell = g->viewportCellRect(row, 0);
  // Centres the pointer in column 0 by its sizeHint, as the label is in no layout that would size
  // it. In a cell 40 wide, a pointer 12 wide starts 14 in from the left.
  Picture1->move(cell.x() + (cell.width() - Picture1->sizeHint().width()) / 2,
                 cell.y() + (cell.height() - Picture1->sizeHint().height()) / 2);
  Picture1->show();
}

void frm装修登记::加载单元(qint64 id) {
  FlexGrid* g = MSFlexGrid4;
  g->setRows(1);
  // Records whose units the grid now lists, also when the list turns out empty.
  unitsOf_ = id;
  const QColor workspace = palette().color(QPalette::Dark);
  for (const 单元行& u : 读取登记单元(数据库连接, id)) {
    const int row = g->Rows();
    g->setRows(row + 1);
    // A unit without a completion date gives an invalid date and counts as open.
    const bool finished = u.完工日期.isValid();
    g->setRowTexts(row, {QString::number(row), QString(), u.楼号, u.单元号, property::日期文本(u.完工日期),
                         QString::number(u.单元ID), QString::number(u.ID)});
    // An open unit gets the blue box, a finished one the grey box.
    g->setCellPicture(row, 1, Image[finished ? 4 : 1]);
    g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
    // Only the building, unit and date columns are shaded; the number and the tick cell keep their
    // normal background.
    if (finished)
      for (int c = 2; c <= 4; ++c) g->setCellBackColor(row, c, workspace);
  }
}

void frm装修登记::ListView1_ItemClick() { 开关(Command5, true); }

void frm装修登记::Command2_Click() { closeWindow(); }
