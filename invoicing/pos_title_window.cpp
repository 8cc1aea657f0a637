/*
 * Lets the user pick a buyer title and hands it to the front-desk window, and also adds, edits and
 * deletes titles. Each list item carries its title's ID, which the handlers use to read the full
 * row when it is needed. Showing the window queues Form_Activate, which loads the list; saving and
 * deleting reload it through 刷新. The edit panel lies over the list, and its group title together
 * with 编辑ID_ tells whether a new title or an existing one is being worked on.
 */
#include "invoicing/pos_title_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "common/blanks.h"
#include "common/session.h"
#include "invoicing/einvoice.h"
#include "invoicing/pos_titles.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace invoicing;

namespace {
const QString T = QStringLiteral("系统提示");
// These two texts are the panel's title and its mode at once: saving and deleting compare the
// title with k编辑, so both places must use the same constants.
const QString k新增 = QStringLiteral("新增抬头");
const QString k编辑 = QStringLiteral("编辑抬头");
// The edit boxes in the order of the stored columns, and the next box of each.
constexpr std::array<int, 6> kBoxes = {0, 1, 2, 3, 5, 6};
}  // namespace

FrmPOS机抬头库::FrmPOS机抬头库() : ChildWindow("frmPOS机抬头库") {
  setCaption("POS机抬头库");
  QWidget* b = body();
  Picture8 = named<QWidget>(b, "Picture8");
  Label8 = named<QLabel>(Picture8, "Label8", "抬头关键字");
  Text11 = named<QLineEdit>(Picture8, "Text11");
  List2 = named<QListWidget>(Picture8, "List2");
  Command28 = named<QPushButton>(Picture8, "Command28", "确定");
  Command29 = named<QPushButton>(Picture8, "Command29", "关闭");
  Command30 = named<QPushButton>(Picture8, "Command30", "刷新抬头库");
  Command32 = named<QPushButton>(Picture8, "Command32", "编辑抬头");
  Command31 = named<QPushButton>(Picture8, "Command31", "新增抬头");
  {
    auto* v = new QVBoxLayout(Picture8);
    v->addWidget(Label8);
    v->addWidget(Text11);
    v->addWidget(List2, 1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(Command28);
    row1->addWidget(Command29);
    v->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(Command30);
    row2->addWidget(Command32);
    row2->addWidget(Command31);
    v->addLayout(row2);
  }
  auto* outer = new QVBoxLayout(b);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Picture8);

  Picture10 = named<QWidget>(b, "Picture10");
  Picture10->setAutoFillBackground(true);
  Frame5 = named<QGroupBox>(Picture10, "Frame5", k新增);
  // Indexed by control number. Number 4 has no box, hence the null, which the loop never reaches
  // because kBoxes leaves 4 out.
  const char* captions[7] = {"纳税人名称", "纳税人识别号", "纳税人地址及电话", "纳税人银行及账号", nullptr,
                             "手机号码(推送发票)", "电子信箱(推送发票)"};
  auto* g = new QVBoxLayout(Frame5);
  // k is the position among the stored columns and i the control number; they part after the
  // fourth box, where k = 4 means Text14(5). The length limits go by k, the controls by i.
  for (size_t k = 0; k < kBoxes.size(); ++k) {
    const size_t i = size_t(kBoxes[k]);
    Label4[i] = named<QLabel>(Frame5, QString("Label4(%1)").arg(i), captions[i]);
    Text14[i] = named<QLineEdit>(Frame5, QString("Text14(%1)").arg(i));
    Text14[i]->setMaxLength(kPOS抬头列长度[k]);
    // The filter sees the box lose focus, which is when its text is cleaned.
    Text14[i]->installEventFilter(this);
    g->addWidget(Label4[i]);
    g->addWidget(Text14[i]);
    // Enter moves on in kBoxes order, so from box 3 to box 5; in the last box it does nothing.
    on(Text14[i], &QLineEdit::returnPressed, this, [this, k] {
      if (k + 1 < kBoxes.size()) Text14[size_t(kBoxes[k + 1])]->setFocus();
    });
  }
  Command34 = named<QPushButton>(Frame5, "Command34", "保存");
  Command35 = named<QPushButton>(Frame5, "Command35", "删除");
  Command33 = named<QPushButton>(Frame5, "Command33", "关闭");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command34);
  buttons->addWidget(Command35);
  buttons->addWidget(Command33);
  g->addStretch(1);
  g->addLayout(buttons);
  auto* pv = new QVBoxLayout(Picture10);
  pv->addWidget(Frame5);
  // The panel is in no layout; 打开编辑面板 gives it its place when it is needed.
  Picture10->hide();

  on(Text11, &QLineEdit::returnPressed, this, [this] { Text11_KeyEnter(); });
  // A click on the title already chosen puts its name back into the keyword
  // box, over a keyword typed and not searched.
  onListClick(List2, this, [this] {
    if (List2->currentRow() >= 0) List2_Click();
  });
  on(List2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { Command28_Click(); });
  on(Command28, &QPushButton::clicked, this, [this](bool) { Command28_Click(); });
  on(Command29, &QPushButton::clicked, this, [this](bool) { Command29_Click(); });
  on(Command30, &QPushButton::clicked, this, [this](bool) { Command30_Click(); });
  on(Command31, &QPushButton::clicked, this, [this](bool) { Command31_Click(); });
  on(Command32, &QPushButton::clicked, this, [this](bool) { Command32_Click(); });
  on(Command33, &QPushButton::clicked, this, [this](bool) { Command33_Click(); });
  on(Command34, &QPushButton::clicked, this, [this](bool) { Command34_Click(); });
  on(Command35, &QPushButton::clicked, this, [this](bool) { Command35_Click(); });
  resize(427, 480);
}

void FrmPOS机抬头库::Form_Load() {
  centreInMainWindow();
  Text11->clear();
  Text11->setEnabled(true);
  List2->clear();
  List2->setEnabled(true);
}

void FrmPOS机抬头库::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // The zero timer lets the show event finish first, so the message box 刷新 may open does not hold
  // it up. Every show event queues a reload.
  QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void FrmPOS机抬头库::Form_Activate() {
  runGuarded(windowName(), [this] {
    if (!刷新(true)) return;
    // The property may hold a tax number. If a title is found for it, that title replaces the
    // first row that 刷新 has just selected.
    const QString taxNo = property("Command30.Tag").toString();
    if (taxNo.isEmpty()) return;
    if (const std::optional<qint64> id = 按税号前缀查找POS抬头(数据库连接, taxNo)) 选择(*id);
  });
}

// Selects the title with this ID and returns false, leaving the selection alone, when the list
// does not hold it.
bool FrmPOS机抬头库::选择(qint64 id) {
  for (int i = 0; i < List2->count(); ++i)
    if (List2->item(i)->data(Qt::UserRole).toLongLong() == id) {
      // Setting the row that is already current sends no signal, so the handler has to be called
      // directly.
      if (List2->currentRow() == i)
        List2_Click();
      else
        List2->setCurrentRow(i);
      return true;
    }
  return false;
}

// Reloads all titles and selects one; false means there are none. On the first load that is row 0.
// Later it is the title saved last in this window, or no row at all if that one is gone, or row 0
// if nothing has been saved yet.
bool FrmPOS机抬头库::刷新(bool 首次) {
  Text11->clear();
  Text11_Tag.clear();
  Text11->setEnabled(true);
  {
    // Blocked so that emptying the list does not run List2_Click for rows that are going away.
    const QSignalBlocker block(List2);
    List2->clear();
  }
  List2->setEnabled(true);
  const std::vector<POS抬头条目> titles = 读取POS抬头列表(数据库连接);
  if (titles.empty()) {
    MsgBox(首次 ? "发票抬头库为空，请建立抬头库数据！" : "POS机抬头库为空，请建立抬头库数据！", vbInformation, T);
    // With no titles, searching and editing are switched off, but Command31 stays usable so that a
    // first title can be added. A later reload that finds titles switches them on again.
    Text11->setEnabled(false);
    List2->setEnabled(false);
    Command32->setEnabled(false);
    return false;
  }
  for (const POS抬头条目& t : titles) {
    auto* item = new QListWidgetItem(t.名称, List2);
    item->setData(Qt::UserRole, t.ID);
  }
  // Text that is no number reads as 0, which stands for nothing remembered.
  const qint64 remembered = List2_Tag.toLongLong();
  if (!首次 && remembered != 0) {
    if (!选择(remembered)) List2->setCurrentRow(-1);
  } else {
    List2->setCurrentRow(0);
  }
  Command32->setEnabled(true);
  return true;
}

void FrmPOS机抬头库::List2_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item) return;
  Text11->setText(item->text());
  Text11_Tag = QString::number(item->data(Qt::UserRole).toLongLong());
}

// Replaces the list with the titles found for the keyword. An empty keyword or a search without
// hits leaves the list as it is; Command30 brings back the full list.
void FrmPOS机抬头库::Text11_KeyEnter() {
  const QString key = 去首尾空格(Text11->text());
  if (key.isEmpty()) return;
  const std::vector<POS抬头条目> found = 查找POS抬头(数据库连接, key);
  if (found.empty()) return;
  {
    const QSignalBlocker block(List2);
    List2->clear();
    for (const POS抬头条目& t : found) {
      auto* item = new QListWidgetItem(t.名称, List2);
      item->setData(Qt::UserRole, t.ID);
    }
  }
  List2->setCurrentRow(0);
  // Called directly so that the boxes are filled whether or not the row change was signalled; a
  // second run just writes the same values again.
  List2_Click();
}

void FrmPOS机抬头库::Command28_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item || List2->currentRow() < 0) {
    MsgBox("请选择一个抬头！", vbInformation, T);
    List2->setFocus();
    return;
  }
  // The window set in 前台窗口 goes first, then the registered front desk. With neither, nothing is
  // handed over and this window just closes.
  QWidget* desk = 前台窗口 ? 前台窗口.data() : windowRegistry().instance("frm前台收款处理");
  if (desk) {
    // Boxes are found by object name, so renaming one over there breaks the link without an error:
    // the pointer is null and that value is skipped.
    auto box = [desk](const char* name) { return desk->findChild<QLineEdit*>(QString::fromUtf8(name)); };
    QLineEdit* boxes[6] = {box("Text5(0)"), box("Text5(1)"), box("Text5(2)"), box("Text5(3)"), box("Text1(4)"),
                           box("Text1(5)")};
    // All six are emptied first, so a value this title lacks does not leave the previous buyer's
    // text behind.
    for (QLineEdit* e : boxes)
      if (e) e->clear();
    if (const std::optional<POS抬头> t = 读取POS抬头(数据库连接, item->data(Qt::UserRole).toLongLong())) {
      auto put = [](QLineEdit* e, const std::optional<QString>& v) {
        // Only blanks are trimmed: a tab or a full-width space is part of the text.
        if (e && v) e->setText(去首尾空格(QString(*v).remove("\r\n")));
      };
      put(boxes[0], t->名称);
      put(boxes[1], t->纳税人识别号);
      put(boxes[2], t->地址和电话);
      put(boxes[3], t->开户行及账户);
      // Either the phone number or the e-mail address is handed over, not both: the phone number
      // goes to Text1(4) just when the title has no e-mail value.
      if (!t->电子信箱) {
        if (boxes[4]) boxes[4]->setText(t->手机号码.value_or(QString()));
      } else if (boxes[5]) {
        boxes[5]->setText(*t->电子信箱);
      }
    }
  }
  closeWindow();
}

void FrmPOS机抬头库::Command29_Click() { closeWindow(); }

void FrmPOS机抬头库::Command30_Click() { 刷新(false); }

// Empties the boxes, so a caller that wants to show a title must fill them after this call.
// Deleting is enabled in edit mode alone.
void FrmPOS机抬头库::打开编辑面板(const QString& mode) {
  Frame5->setTitle(mode);
  Command35->setEnabled(mode == k编辑);
  for (int i : kBoxes) Text14[size_t(i)]->clear();
  Picture10->setGeometry(1, 5, 427, 464);
  Picture10->show();
  Picture10->raise();
  Text14[0]->setFocus();
}

void FrmPOS机抬头库::Command31_Click() {
  // 0 stands for no stored title; Command35_Click refuses to delete it.
  编辑ID_ = 0;
  打开编辑面板(k新增);
}

void FrmPOS机抬头库::Command32_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item || List2->currentRow() < 0) {
    MsgBox("请选择一个抬头！", vbInformation, T);
    return;
  }
  编辑ID_ = item->data(Qt::UserRole).toLongLong();
  打开编辑面板(k编辑);
  // The list holds just name and ID, so the other columns are read from the database here. Columns
  // without a value show as empty boxes.
  const std::optional<POS抬头> t = 读取POS抬头(数据库连接, 编辑ID_);
  if (!t) return;
  Text14[0]->setText(t->名称);
  Text14[1]->setText(t->纳税人识别号);
  Text14[2]->setText(t->地址和电话.value_or(QString()));
  Text14[3]->setText(t->开户行及账户.value_or(QString()));
  Text14[5]->setText(t->手机号码.value_or(QString()));
  Text14[6]->setText(t->电子信箱.value_or(QString()));
}

void FrmPOS机抬头库::Command33_Click() { Picture10->hide(); }

void FrmPOS机抬头库::Text14_LostFocus(int index) {
  QLineEdit* e = Text14[size_t(index)];
  if (e) e->setText(清理文本(e->text()));
}

void FrmPOS机抬头库::Command34_Click() {
  POS抬头输入 boxes;
  // Collected in the order of the stored columns, not by control number: boxes[4] comes from
  // Text14(5).
  for (size_t k = 0; k < kBoxes.size(); ++k) boxes[k] = Text14[size_t(kBoxes[k])]->text();
  const bool editing = Frame5->title() == k编辑;
  // nullopt asks for a new title, an ID for a change to that one.
  const POS抬头保存结果 r = 保存POS抬头(数据库连接, editing ? std::optional<qint64>(编辑ID_) : std::nullopt, boxes);
  MsgBox(r.消息(), vbInformation, T);
  if (r.状态 != POS抬头保存状态::已保存) {
    // 字段 counts in the same order as boxes, so kBoxes turns it back into a control: 4 leads to
    // Text14(5). A negative value names no box. The panel stays open with what was typed.
    if (r.字段 >= 0) Text14[size_t(kBoxes[size_t(r.字段)])]->setFocus();
    return;
  }
  // Must be set before 刷新, which uses it to select the title just saved.
  List2_Tag = QString::number(r.ID);
  Picture10->hide();
  刷新(false);
}

void FrmPOS机抬头库::Command35_Click() {
  if (Frame5->title() != k编辑 || 编辑ID_ == 0) return;
  if (MsgBox("您确定要删除抬头信息吗？", vbQuestion + vbYesNo, T) != vbYes) return;
  // False means the title was already gone. In both cases the panel closes and the list is
  // reloaded, so it matches the table again.
  if (!删除POS抬头(数据库连接, 编辑ID_, Clock::now())) {
    MsgBox("该抬头已被删除，请刷新抬头库！", vbInformation, T);
  } else {
    MsgBox("POS机抬头信息删除成功！", vbInformation, T);
  }
  Picture10->hide();
  刷新(false);
}

// Cleans the text of the edit box that loses focus, then passes the event on; returning true here
// would keep the box from handling its own loss of focus.
bool FrmPOS机抬头库::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut)
    for (int i : kBoxes)
      if (o == Text14[size_t(i)]) Text14_LostFocus(i);
  return ChildWindow::eventFilter(o, e);
}
