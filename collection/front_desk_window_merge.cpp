// The front desk's merge panels (several contracts, owners or parking
// registrations on one collection), the customer's-contracts dialog and the
// collection-status panel of a payer.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "collection/front_desk_window.h"
#include "common/session.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/clock/clock.h"

using namespace collection;

namespace {

// Collects for several contracts, owners or parking registrations at once and shows what a payer
// has paid and still owes. Opening a merge list empties both main grids; entries then join while
// it is open, and 确定 reads their open rows into MSFlexGrid1. List items carry their keys as item
// data, and the role in use tells an owner from a contract. The customer's-contracts dialog writes
// into the desk's MSFlexGrid1 after each change of its ticks and clears the desk's pointer to it
// when it closes. The status panel fills grids of its own and leaves the main ones alone.
const QColor k底色(249, 243, 214);
constexpr int k合同编号Role = Qt::UserRole + 1;  // a contract item's number
constexpr int kIdRole = Qt::UserRole;               // an owner's account, a registration's id


// Widens columns [from, to] of a row to their texts, in the grid's font,
// plus the margin; never shrinks.
void widen(FlexGrid* g, int row, int from, int to, int margin) {
  const QFontMetrics fm(g->font());
  for (int c = from; c <= to && c < g->Cols(); ++c) {
    // Column widths count 15 units to a pixel: a text 40 pixels wide with a margin of 90 asks for
    // 690. The loop also stops at the last column, so to may lie beyond it.
    const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * 15 + margin;
    if (w > g->ColWidth(c)) g->setColWidth(c, w);
  }
}

// A missing date arrives as an invalid QDate and is shown as an empty text.
QString day(const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); }

// A date-time shown unformatted, as its own text: the day, and the time of
// day when it is not midnight.
QString 日期默认文本(const QDateTime& t) {
  if (!t.isValid()) return {};
  return day(t.date()) + (t.time() != QTime(0, 0) ? " " + t.time().toString("HH:mm:ss") : QString());
}

}  // namespace

// ---- building ------------------------------------------------------------------------

QFrame* Frm前台收款处理::buildMergePanel(const QString& name, const QString& title, QListWidget** list, QPushButton** ok,
                                       QPushButton** remove, QPushButton** quit) {
  // body() owns the panel and, through Qt's parent chain, its list and buttons; the caller only
  // receives pointers to them.
  auto* p = new QFrame(body());
  p->setObjectName(name);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setAutoFillBackground(true);
  p->hide();
  auto* v = new QVBoxLayout(p);
  v->addWidget(new QLabel(title, p));
  *list = new QListWidget(p);
  (*list)->setObjectName(name == "Picture3" ? "List5" : "List1");
  v->addWidget(*list, 1);
  auto* h = new QHBoxLayout;
  // The panel's name picks the object names: Picture3 gets List5 and Command12 to Command14,
  // another name gets List1 and Command25, 24 and 23. In the second set the numbers run downwards
  // from 确定 to 退出.
  const bool contracts = name == "Picture3";
  *ok = named<QPushButton>(p, contracts ? "Command12" : "Command25", "确定");
  *remove = named<QPushButton>(p, contracts ? "Command13" : "Command24", "删除");
  *quit = named<QPushButton>(p, contracts ? "Command14" : "Command23", "退出");
  for (QPushButton* b : {*ok, *remove, *quit}) h->addWidget(b);
  v->addLayout(h);
  return p;
}

QFrame* Frm前台收款处理::buildStatusPanel() {
  auto* p = new QFrame(body());
  p->setObjectName("Picture6");
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setAutoFillBackground(true);
  p->hide();
  auto* v = new QVBoxLayout(p);
  auto* h = new QHBoxLayout;
  // The panel's title also carries the notes on the receipt type chosen.
  Label1_25 = named<QLabel>(p, "Label1(25)", "收款情况列表");
  h->addWidget(Label1_25);
  h->addSpacing(16);
  Option3[2] = new QRadioButton("按项目排序", p);
  Option3[2]->setObjectName("Option3(2)");
  Option3[3] = new QRadioButton("按年月排序", p);
  Option3[3]->setObjectName("Option3(3)");
  // Checked before connectMerge connects the toggled signal, so this does not start
  // Command20_Click.
  Option3[3]->setChecked(true);
  h->addWidget(Option3[2]);
  h->addWidget(Option3[3]);
  Check7 = new QCheckBox("显示本客户其他收费", p);
  Check7->setObjectName("Check7");
  h->addWidget(Check7);
  h->addStretch(1);
  Image5 = new QToolButton(p);
  Image5->setObjectName("Image5");
  Image5->setText("×");
  h->addWidget(Image5);
  v->addLayout(h);
  h = new QHBoxLayout;
  // The order is fixed by Command20_Click, which computes the index as 2 for due plus 1 for
  // collected and paints the rows with the colour of that label. Names and colours have to move
  // together.
  const char* names[] = {"未到期未收", "未到期已收", "到期未收", "到期已收"};
  const QColor colours[] = {QColor(255, 255, 255), QColor(192, 255, 255), QColor(255, 192, 192), QColor(254, 240, 216)};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(names[i], p);
    l->setObjectName(QString("Label1(%1)").arg(20 + i));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colours[i]);
    l->setPalette(pal);
    l->setFrameStyle(QFrame::Box);
    l->setMargin(2);
    图例[size_t(i)] = l;
    h->addWidget(l);
  }
  h->addStretch(1);
  v->addLayout(h);
  MSFlexGrid3 = new FlexGrid(p);
  MSFlexGrid3->setObjectName("MSFlexGrid3");
  MSFlexGrid3->setFormatString(
      "<序  |^收    |<项目|<应收年月|>应收金额|<收款日期  |<收款方式|收款人  |<发票号码  |<票据簿 |<换票信息|<备注            |<日期范围    ");
  MSFlexGrid3->setRows(1);
  MSFlexGrid4 = new FlexGrid(p);
  MSFlexGrid4->setObjectName("MSFlexGrid4");
  MSFlexGrid4->setFormatString(
      "<序  |^收  |<项目       |<摘要            |<单价 |<数量|<金额      |<收款日期  |<收款方式|收款人  |<票据号码  |<票据簿 |<换票信息|");
  MSFlexGrid4->setRows(1);
  // Both grids share one place in the layout; Check7_Click shows one and hides the other.
  MSFlexGrid4->hide();
  v->addWidget(MSFlexGrid3, 1);
  v->addWidget(MSFlexGrid4, 1);
  return p;
}

void Frm前台收款处理::connectMerge() {
  // The builders fill the pointers to the panels' buttons and lists, so they must run before the
  // connections below use them.
  Picture3 = buildMergePanel("Picture3", "合并收款业户列表", &List5, &Command12, &Command13, &Command14);
  Picture5 = buildMergePanel("Picture5", "车位合并收款列表", &List1, &Command25, &Command24, &Command23);
  Picture6 = buildStatusPanel();
  // Two of these buttons open merge panels and Command20 fills the status panel, all of which
  // exist from this point on.
  Command222->setEnabled(true);
  Command26->setEnabled(true);
  Command20->setEnabled(true);
  auto click = [this](QPushButton* b, void (Frm前台收款处理::*f)()) {
    on(b, &QPushButton::clicked, this, [this, f](bool) { (this->*f)(); });
  };
  click(Command11, &Frm前台收款处理::Command11_Click);
  click(Command222, &Frm前台收款处理::Command222_Click);
  click(Command12, &Frm前台收款处理::Command12_Click);
  click(Command13, &Frm前台收款处理::Command13_Click);
  click(Command14, &Frm前台收款处理::Command14_Click);
  click(Command26, &Frm前台收款处理::Command26_Click);
  click(Command25, &Frm前台收款处理::Command25_Click);
  click(Command24, &Frm前台收款处理::Command24_Click);
  click(Command23, &Frm前台收款处理::Command23_Click);
  click(Command20, &Frm前台收款处理::Command20_Click);
  on(Image5, &QToolButton::clicked, this, [this](bool) { Image5_Click(); });
  on(Check7, &QCheckBox::toggled, this, [this](bool) { Check7_Click(); });
  for (int i : {2, 3})
    on(Option3[size_t(i)], &QRadioButton::toggled, this, [this](bool on) {
      // Changing the order toggles both radio buttons. Only the one switched on acts, so the list
      // is read once, and only while the panel is open.
      if (on && Picture6->isVisible()) Command20_Click();
    });
  on(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3_Click(); });
  on(MSFlexGrid4, &FlexGrid::Click, this, [this] { MSFlexGrid4_Click(); });
}

// ---- merge panels ------------------------------------------------------------------------

namespace {

// Takes away the entry the user selected; afterwards no entry is selected
// (the one that moves up into its place is not), so a second 删除 takes
// nothing.
void 删除选定项(QListWidget* list) {
  QListWidgetItem* it = list->currentItem();
  // An item can be current without being selected, as the note above describes, so both are
  // tested.
  if (!it || !it->isSelected()) return;
  // Deleting a QListWidgetItem also takes it out of its list.
  delete it;
  list->setCurrentItem(nullptr);
  list->clearSelection();
}

// Flips a merge panel; true when it has just been shown.
bool flip(QFrame* panel) {
  // The click handlers stop on false, so closing a panel leaves the list and the main grids as
  // they are.
  panel->setVisible(!panel->isVisible());
  return panel->isVisible();
}

}  // namespace

// Opens or closes the list. On opening it starts again with the owner now on the panel, so entries
// of an earlier opening do not carry over.
void Frm前台收款处理::Command11_Click() {
  if (!flip(Picture3)) return;
  List5->clear();
  auto* item = new QListWidgetItem(Text2[0]->text() + " " + Text2[1]->text(), List5);
  if (!Text2_Tag[0].isEmpty()) item->setData(kIdRole, Text2_Tag[0].toLongLong());
  // Only the header rows stay: the lines and receivables shown so far belonged to a single payer.
  MSFlexGrid2->setRows(1);
  MSFlexGrid1->setRows(1);
  for (QWidget* c : std::initializer_list<QWidget*>{Text4, Command8, TreeView3}) c->hide();
  Picture3->raise();
}

// Uses the same list as Command11_Click but starts it with a contract, marked by k合同编号Role. Owners
// and contracts may therefore meet in one list, which Command12_Click sorts out.
void Frm前台收款处理::Command222_Click() {
  if (!flip(Picture3)) return;
  List5->clear();
  auto* item = new QListWidgetItem(Text2[10]->text() + " " + Text2[11]->text(), List5);
  item->setData(k合同编号Role, Text2[10]->text());
  MSFlexGrid2->setRows(1);
  MSFlexGrid1->setRows(1);
  for (QWidget* c : std::initializer_list<QWidget*>{Text4, Command8, TreeView3}) c->hide();
  Picture3->raise();
}

void Frm前台收款处理::Command26_Click() {
  if (!flip(Picture5)) return;
  List1->clear();
  // The first registration is the one the parking tree shows chosen; an
  // ownership or a garage starts an empty list.
  const QList<QTreeWidgetItem*> chosen = TreeView2->selectedItems();
  // With nothing chosen in the tree the key is empty and the list starts empty as well.
  const QString key = chosen.isEmpty() ? QString() : chosen.first()->data(0, Qt::UserRole).toString();
  if (key.startsWith('D')) {
    auto* item = new QListWidgetItem(
        QStringList{Text2[6]->text(), Text2[7]->text(), Text2[8]->text(), Text2[5]->text()}.join(' '), List1);
    // The D is cut off before the conversion: key "D57" gives id 57.
    item->setData(kIdRole, key.mid(1).toLongLong());
  }
  MSFlexGrid2->setRows(1);
  MSFlexGrid1->setRows(1);
  for (QWidget* c : std::initializer_list<QWidget*>{Text4, Command8, TreeView3}) c->hide();
  Picture5->raise();
}

// An owner clicked while the multi-owner list is open joins the list, as
// often as it is clicked; its rows are listed once (Command12_Click).
void Frm前台收款处理::合并列表加业户(const QString& text, qint64 id) {
  auto* item = new QListWidgetItem(text, List5);
  item->setData(kIdRole, id);
}

// A registration clicked while the parking list is open joins it once, as
// the parking panel now shows it.
void Frm前台收款处理::合并列表加车位(qint64 id) {
  // Compared by id and not by text, because the text is only put together from what the panel's
  // boxes show.
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->data(kIdRole).toLongLong() == id) {
      MsgBox("列表中已存在相同的车位登记信息，请重新选择", vbInformation, QCoreApplication::applicationName());
      return;
    }
  auto* item = new QListWidgetItem(
      QStringList{Text2[6]->text(), Text2[7]->text(), Text2[8]->text(), Text2[5]->text()}.join(' '), List1);
  item->setData(kIdRole, id);
}

// A contract node clicked while the list is open joins it unless an item
// reads as the node does. The item keeps the node's contract number, which
// its text begins with only while the tree shows contract numbers.
void Frm前台收款处理::合并列表加合同(QTreeWidgetItem* node) {
  for (int i = 0; i < List5->count(); ++i)
    if (List5->item(i)->text() == node->text(0)) {
      MsgBox("列表中已存在相同的合同信息，请重新选择！", vbInformation, "系统提示");
      return;
    }
  const QString tag = node->data(0, Qt::UserRole + 1).toString();
  const qsizetype cut = tag.indexOf("$$");
  auto* item = new QListWidgetItem(node->text(0), List5);
  // The number follows the first "$$" of the tag: "x$$A01" gives "A01". Without that mark it is
  // the node's text up to the first blank.
  item->setData(k合同编号Role, cut < 0 ? node->text(0).section(' ', 0, 0) : tag.mid(cut + 2));
}

// Lists the open rows of the listed contracts and owners, item by item in
// shaded bands, and hides the panel.
void Frm前台收款处理::Command12_Click() {
  if (List5->count() == 0) return;
  try {
    QStringList contracts;
    std::vector<qint64> owners;
    // Splits the list by kind: an item with kIdRole is an owner; the others are contracts, with
    // the number taken from their own role or, failing that, from the text before the first blank.
    for (int i = 0; i < List5->count(); ++i) {
      const QListWidgetItem* it = List5->item(i);
      // An owner listed twice brings its rows once.
      if (it->data(kIdRole).isValid()) {
        if (std::find(owners.begin(), owners.end(), it->data(kIdRole).toLongLong()) == owners.end())
          owners.push_back(it->data(kIdRole).toLongLong());
      } else
        contracts << (it->data(k合同编号Role).isValid() ? it->data(k合同编号Role).toString()
                                                        : it->text().section(' ', 0, 0));
    }
    // The contracts are read in one call and the owners one by one, so a mixed list first arrives
    // as separate blocks.
    std::vector<应收行> rows = 读取合同合并应收(数据库连接, contracts, 合并排序::项目名称);
    for (qint64 o : owners) {
      const std::vector<应收行> mine = 读取应收(数据库连接, 应收种类::业户, {QString::number(o)}, false);
      rows.insert(rows.end(), mine.begin(), mine.end());
    }
    // A mix of both kinds is put in one order by item and then month, so that the shaded bands per
    // item do not break up. The sort is stable: for the same item and month, contract rows stay
    // before owner rows. A list of one kind keeps the order in which it was read.
    if (!owners.empty() && !contracts.isEmpty())
      std::stable_sort(rows.begin(), rows.end(), [](const 应收行& a, const 应收行& b) {
        return std::tie(a.项目, a.应收年月) < std::tie(b.项目, b.应收年月);
      });
    // The old rows go only after the reads have succeeded. If one throws, the grid, the totals and
    // the open panel stay as they were.
    MSFlexGrid1->setRows(1);
    追加应收行(rows, 底色::项目带, 0, 90, true);
    // Width 0 hides column 10 but keeps it in the grid, so the column numbers after it do not
    // shift.
    MSFlexGrid1->setColWidth(10, 0);
    // The totals belonged to the earlier selection, and no new row has been chosen yet.
    for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
    Picture3->hide();
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("错误号：%1\n错误描述：%2", number, text), vbInformation);
  }
}

void Frm前台收款处理::Command13_Click() { 删除选定项(List5); }

void Frm前台收款处理::Command14_Click() { Picture3->hide(); }

void Frm前台收款处理::Command25_Click() {
  if (List1->count() == 0) return;
  QStringList ids;
  // The ids pass through a number, so the joined text, such as "3,8", holds nothing but integers
  // and commas.
  for (int i = 0; i < List1->count(); ++i) ids << QString::number(List1->item(i)->data(kIdRole).toLongLong());
  Picture5->hide();
  车位应收列表(ids.join(","), "登记");
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
}

void Frm前台收款处理::Command24_Click() { 删除选定项(List1); }

void Frm前台收款处理::Command23_Click() { Picture5->hide(); }

// ---- the customer's contracts ----------------------------------------------------------------

bool Frm前台收款处理::显示客户合同(const QString& 状态分组) {
  // Office, customer name and status group are all needed; if one is missing the dialog is not
  // touched. True is returned only when the dialog has been shown.
  if (状态分组.isEmpty() || Combo3->currentText().isEmpty() || Text2[11]->text().isEmpty()) return false;
  try {
    // Created on first use and reused until it is closed; closeEvent then resets the pointer and
    // the next call builds a new dialog.
    if (!合同合并) 合同合并 = new Frm前台收款合同合并(this);
    Frm前台收款合同合并* d = 合同合并;
    // The rows go before the box is unticked. Unticking can fire Check1_Click, which then finds no
    // contracts and only empties the desk's receivables.
    d->MSFlexGrid2->setRows(1);
    d->Check1->setChecked(false);
    const std::vector<客户合同> list =
        客户合同列表(数据库连接, 选定管理处(), Text2[11]->text(), 状态分组 == "履行中合同");
    // With fewer than two contracts there is nothing to merge, so a dialog still open from an
    // earlier customer is hidden.
    if (list.size() < 2) {
      d->hide();
      return false;
    }
    FlexGrid* g = d->MSFlexGrid2;
    for (const 客户合同& c : list) {
      const int row = g->Rows();
      g->setRows(row + 1);
      g->setRowTexts(row, {QString::number(row), QString(), c.合同编号, c.合同名称, day(c.起租日期), day(c.终止日期),
                           c.座落, c.面积, c.合同金额.value_or(Money()).toString2(), c.合同状态});
      // The contract already on the panel starts ticked. RowData holds the tick and the picture
      // only shows it, so the two must change together.
      const bool ticked = c.合同编号 == Text2[10]->text();
      g->setRowData(row, ticked ? 1 : 0);
      g->setCellPicture(row, 1, d->勾选.图(ticked));
      g->setCellPictureAlignment(row, 1, FlexGrid::flexAlignCenterCenter);
      widen(g, row, 2, g->Cols() - 1, 90);
    }
    d->Label1->setText(Text2[11]->text());
    // Set before show(), since Qt ignores a change of modality while a window is visible.
    d->setWindowModality(Qt::ApplicationModal);
    d->show();
    d->raise();
    return true;
  } catch (...) {
    MsgBox(currentExceptionText(), vbOKOnly);
    return false;
  }
}

// The desk is the dialog's Qt parent as well as the target of its ticks, so desk_ stays valid for
// as long as the dialog lives. The grid starts without rows and is filled by 显示客户合同.
Frm前台收款合同合并::Frm前台收款合同合并(Frm前台收款处理* desk) : QDialog(desk), desk_(desk) {
  setObjectName("frm前台收款合同合并");
  setWindowTitle("客户合同显示");
  resize(900, 360);
  auto* v = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  auto* Label2 = new QLabel("承租方：", this);
  Label2->setObjectName("Label2");
  h->addWidget(Label2);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  h->addWidget(Label1, 1);
  Check1 = new QCheckBox("选择全部合同", this);
  Check1->setObjectName("Check1");
  h->addWidget(Check1);
  v->addLayout(h);
  // The dialog's container, which holds the grid and does nothing itself.
  auto* Picture3 = new QFrame(this);
  Picture3->setObjectName("Picture3");
  auto* inner = new QVBoxLayout(Picture3);
  inner->setContentsMargins(0, 0, 0, 0);
  MSFlexGrid2 = new FlexGrid(Picture3);
  MSFlexGrid2->setObjectName("MSFlexGrid2");
  MSFlexGrid2->setFormatString(
      "序|<选|<合同编号  |<合同名称|<合同起始日期|<合同终止日期  |<承租单元  |<租赁面积 |>合同总金额|>合同状态");
  MSFlexGrid2->setRows(1);
  inner->addWidget(MSFlexGrid2);
  v->addWidget(Picture3, 1);
  // The tick pictures have to exist before the first row asks for one.
  勾选.建立(this);
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  Command4 = new QPushButton("返回", this);
  Command4->setObjectName("Command4");
  b->addWidget(Command4);
  v->addLayout(b);
  // The dialog's status bar shows nothing of its own.
  auto* StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  v->addWidget(StatusBar1);
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  MSFlexGrid2->setSpaceTicks(1);
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  // 返回 goes through close() and so through closeEvent, which discards the dialog rather than
  // hiding it.
  on(Command4, &QPushButton::clicked, this, [this](bool) { close(); });
}

bool Frm前台收款合同合并::已勾选(int row) const { return MSFlexGrid2->RowData(row) == 1; }

// Closing ends the dialog's life. The desk's pointer is reset first, so that 显示客户合同 does not use a
// dead dialog, and deleteLater waits until control is back in the event loop because this event is
// still being handled.
void Frm前台收款合同合并::closeEvent(QCloseEvent* e) {
  e->accept();
  if (desk_->合同合并 == this) desk_->合同合并 = nullptr;
  deleteLater();
}

// The base class handles the event first and its answer is returned unchanged; the activation step
// only adds to it.
bool Frm前台收款合同合并::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return handled;
}

void Frm前台收款合同合并::Form_Activate() {
  // An activated dialog with nothing but its header row has no contracts to offer and hides
  // itself.
  if (MSFlexGrid2->Rows() <= 1) hide();
}

void Frm前台收款合同合并::MSFlexGrid2_Click() {
  FlexGrid* g = MSFlexGrid2;
  const int row = g->Row();
  // Row 0 is the header and has no tick to flip.
  if (g->Rows() <= 1 || row <= 0) return;
  const bool tick = !已勾选(row);
  g->setRowData(row, tick ? 1 : 0);
  g->setCellPicture(row, 1, 勾选.图(tick));
  // The whole selection is read again after each click, so the desk's list follows the ticks.
  选定合同应收();
}

// Gives each row the state of the box, overriding single ticks, and reads the receivables once at
// the end instead of once per row.
void Frm前台收款合同合并::Check1_Click() {
  FlexGrid* g = MSFlexGrid2;
  for (int r = 1; r < g->Rows(); ++r) {
    g->setRowData(r, Check1->isChecked() ? 1 : 0);
    g->setCellPicture(r, 1, 勾选.图(Check1->isChecked()));
  }
  选定合同应收();
}

void Frm前台收款合同合并::选定合同应收() {
  // Emptied before the ticks are looked at, so taking away the last tick leaves the desk's list
  // empty.
  desk_->MSFlexGrid1->setRows(1);
  QStringList numbers;
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    if (已勾选(r)) numbers << MSFlexGrid2->TextMatrix(r, 2);
  if (numbers.isEmpty()) return;
  客户应收列表(numbers);
}

void Frm前台收款合同合并::客户应收列表(const QStringList& 合同编号) {
  try {
    // The order follows the desk's own sort choice: by item code with Option1[0], otherwise by
    // month.
    const auto rows = 读取合同合并应收(数据库连接, 合同编号,
                                     desk_->Option1[0]->isChecked() ? 合并排序::项目代号 : 合并排序::应收年月);
    // Drawing is off while the rows are added. The catch block switches it on again too, because
    // an exception would skip the line after the append and leave the grid frozen.
    desk_->MSFlexGrid1->setRedraw(false);
    desk_->追加应收行(rows, Frm前台收款处理::底色::到期, 0, 150);
    desk_->MSFlexGrid1->setRedraw(true);
  } catch (...) {
    desk_->MSFlexGrid1->setRedraw(true);
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, QCoreApplication::applicationName());
  }
}

// ---- collection status -------------------------------------------------------------------------

void Frm前台收款处理::Command20_Click() {
  // The payer option decides the kind of receivable and which field holds the key: an owner, a
  // parking place or, when neither is chosen, a contract. An empty key ends with a message before
  // anything is read.
  应收种类 kind = 应收种类::合同;
  QString payer;
  if (Option3[0]->isChecked()) {
    if (Text2_Tag[0].isEmpty()) {
      MsgBox("尚未选择业主,请选择业主!", vbInformation, "提示");
      return;
    }
    kind = 应收种类::业户;
    payer = Text2_Tag[0];
  } else if (Option3[1]->isChecked()) {
    if (Text2_Tag[5].isEmpty()) {
      MsgBox("尚未选择车主,请选择车主！", vbInformation, "系统提示");
      return;
    }
    // Text2_Tag[5] is the key in both parking cases; Text2_Tag[9] tells whether it belongs to a
    // registration or to an ownership.
    kind = Text2_Tag[9] == "登记" ? 应收种类::车位登记 : 应收种类::车位产权;
    payer = Text2_Tag[5];
  } else {
    if (Text2[10]->text().isEmpty()) {
      MsgBox("尚未选择客户,请选择客户!", vbInformation, "提示");
      return;
    }
    kind = 应收种类::合同;
    payer = Text2[10]->text();
  }
  // Read before the grid is emptied and its drawing switched off, so neither has happened yet if
  // the read throws.
  const std::vector<收款情况行> rows = 读取收款情况(数据库连接, kind, payer, Option3[3]->isChecked());
  FlexGrid* g = MSFlexGrid3;
  g->setRedraw(false);
  g->setRows(1);
  const QString now = Clock::today().toString("yyyyMM");
  for (const 收款情况行& r : rows) {
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowTexts(row, {QString::number(row), r.已收 ? "已收" : QString(), r.项目, r.应收年月,
                         r.金额 ? r.金额->toString2() : QString(), day(r.收款日期), r.收款方式, r.收款人, r.发票号码,
                         r.票据簿, r.换票信息, r.备注, r.日期范围});
    widen(g, row, 2, 12, 90);
    // Year and month form a text of fixed length, so comparing texts gives the order in time. The
    // current month already counts as due.
    const bool due = r.应收年月 <= now;
    // Due counts 2 and collected 1: a due, open row takes label 2, 到期未收, and one collected before
    // it is due takes label 1, 未到期已收. The colour comes from the label itself, so legend and rows
    // cannot differ.
    const QLabel* legend = 图例[size_t((due ? 2 : 0) + (r.已收 ? 1 : 0))];
    for (int c = 1; c <= 12; ++c) g->setCellBackColor(row, c, legend->palette().color(QPalette::Window));
  }
  g->setRedraw(true);
  放置收据面板();
  Picture6->show();
  Picture6->raise();
}

void Frm前台收款处理::Image5_Click() { Picture6->hide(); }

void Frm前台收款处理::Check7_Click() {
  // Unticking only swaps the grids back. The other charges are read again each time the box is
  // ticked.
  if (!Check7->isChecked()) {
    MSFlexGrid4->hide();
    MSFlexGrid3->show();
    return;
  }
  FlexGrid* g = MSFlexGrid4;
  try {
    // The list is emptied once the receipts are read: a failed read keeps
    // the rows shown before, and the grids stay as they were.
    const std::vector<其他收费行> rows =
        读取其他收费(数据库连接, 管理处部门代号, Text2[10]->text(), Option3[3]->isChecked());
    g->setRows(1);
    for (const 其他收费行& r : rows) {
      const int row = g->Rows();
      g->setRows(row + 1);
      g->setRowTexts(row,
                     {QString::number(row), r.已收 ? "已收" : "未收", r.项目, r.摘要,
                      r.单价 ? r.单价->toString2() : QString(), r.数量, r.金额 ? r.金额->toString2() : QString(),
                      日期默认文本(r.收款日期), r.收款方式, r.收款人, r.票据编号, r.票据簿, r.换票信息, QString()});
      widen(g, row, 2, 13, 90);
    }
  } catch (...) {
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbOKOnly);
    return;
  }
  MSFlexGrid3->hide();
  g->show();
}

namespace {

void copyNumber(FlexGrid* g, int column) {
  // Only a click on a data row in the number column copies; a click elsewhere does nothing and
  // gives no message.
  if (g->Rows() <= 1 || g->Col() != column || g->Row() <= 0) return;
  QApplication::clipboard()->setText(g->TextMatrix(g->Row(), column));
  MsgBox("票据编号已复制到剪贴板！", vbInformation, "系统提示");
}

}  // namespace

// The column numbers follow the format strings in buildStatusPanel: 8 is 发票号码 here and 10 is 票据号码
// in MSFlexGrid4. They must change with those strings.
void Frm前台收款处理::MSFlexGrid3_Click() { copyNumber(MSFlexGrid3, 8); }
void Frm前台收款处理::MSFlexGrid4_Click() { copyNumber(MSFlexGrid4, 10); }
