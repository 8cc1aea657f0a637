// The invoice-title panel of the front desk: the cashier finds a buyer
// title in the library, copies it into the buyer boxes, and adds, edits and
// deletes titles. The panel floats over the window and can be dragged.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "collection/front_desk_window.h"
#include "common/session.h"
#include "invoicing/title_library.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"

using namespace invoicing;

namespace {

const QString T = QStringLiteral("系统提示");
// These two captions double as the state of the edit panel: 显示编辑面板 writes one into the title of
// Frame5, and Command35_Click compares that title to choose between adding and editing. Changing
// the title elsewhere would change what a save does.
const QString k新增 = QStringLiteral("新增抬头");
const QString k编辑 = QStringLiteral("编辑抬头");

// Moves a panel with the mouse: a press on the panel itself starts, every
// move shifts it by what the pointer moved, a release ends.
class PanelDrag : public QObject {
 public:
  // The filter is a child of the panel it watches, so Qt deletes both together and nobody has to
  // keep the pointer.
  explicit PanelDrag(QWidget* panel) : QObject(panel), panel_(panel) { panel->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != panel_) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        dragging_ = true;
        from_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        return true;
      case QEvent::MouseMove:
        if (!dragging_) return false;
        // Positions are relative to the panel, so from_ stays fixed during a drag: after a press
        // at (10, 10), a move to (15, 12) shifts the panel by (5, 2), which puts the pointer back
        // at (10, 10) inside it. Updating from_ here would make the panel lag behind the pointer.
        panel_->move(panel_->pos() + static_cast<QMouseEvent*>(e)->position().toPoint() - from_);
        return true;
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
      default: return false;
    }
  }

 private:
  QWidget* panel_;
  bool dragging_ = false;
  QPoint from_;
};

// Turns a column without a value into an empty edit box.
QString orEmpty(const std::optional<QString>& v) { return v.value_or(QString()); }

}  // namespace

// Builds the library panel and, inside it, the edit panel, both hidden, and then wires their
// buttons. Command29, which opens the panel, is wired here but not created here, so it must exist
// before this runs.
void Frm前台收款处理::buildTitlePanel() {
  auto* p = Picture10 = new QFrame(body());
  p->setObjectName("Picture10");
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setAutoFillBackground(true);
  p->setStyleSheet("#Picture10 { background: rgb(222, 235, 247); }");
  p->resize(440, 500);
  p->hide();
  new PanelDrag(p);
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(6, 4, 6, 6);
  auto* head = new QHBoxLayout;
  Label8[0] = named<QLabel>(p, "Label8(0)", "发票抬头库");
  QFont f = Label8[0]->font();
  f.setBold(true);
  Label8[0]->setFont(f);
  Image6 = named<QToolButton>(p, "Image6");
  Image6->setText("×");
  head->addWidget(Label8[0]);
  head->addStretch(1);
  head->addWidget(Image6);
  v->addLayout(head);
  auto* find = new QHBoxLayout;
  Label8[1] = named<QLabel>(p, "Label8(1)", "抬头关键字");
  Text14 = named<QLineEdit>(p, "Text14");
  Text14->setToolTip("回车查询");
  find->addWidget(Label8[1]);
  find->addWidget(Text14, 1);
  v->addLayout(find);
  List2 = named<QListWidget>(p, "List2");
  v->addWidget(List2, 1);
  auto* buttons = new QGridLayout;
  Command30 = named<QPushButton>(p, "Command30", "刷新抬头库");
  Command31 = named<QPushButton>(p, "Command31", "确定");
  Command32 = named<QPushButton>(p, "Command32", "新增抬头");
  Command33 = named<QPushButton>(p, "Command33", "编辑抬头");
  Command34 = named<QPushButton>(p, "Command34", "关闭");
  buttons->addWidget(Command30, 0, 0);
  buttons->addWidget(Command32, 0, 1);
  buttons->addWidget(Command33, 0, 2);
  buttons->addWidget(Command31, 1, 1);
  buttons->addWidget(Command34, 1, 2);
  v->addLayout(buttons);

  // The edit panel lies over the list (6405 x 6630 twips at 15, 420).
  auto* e = Picture11 = new QFrame(p);
  e->setObjectName("Picture11");
  e->setFrameStyle(QFrame::Panel | QFrame::Raised);
  e->setAutoFillBackground(true);
  e->setGeometry(1, 28, 427, 442);
  e->hide();
  auto* ev = new QVBoxLayout(e);
  Frame5 = named<QGroupBox>(e, "Frame5", k新增);
  auto* g = new QGridLayout(Frame5);
  // The order is shared: index i here is the same field in Text15, in the values filled by
  // Command33_Click and in the boxes handed to 保存抬头. Reordering one means reordering all.
  const char* labels[7] = {"纳税人名称",         "纳税人识别号",       "纳税人地址及电话", "纳税人银行及账号",
                           "拼音缩写",           "手机号码(推送发票)", "电子信箱(推送发票)"};
  for (int i = 0; i < 7; ++i) {
    Label4[size_t(i)] = named<QLabel>(Frame5, QString("Label4(%1)").arg(i), QString::fromUtf8(labels[i]));
    Text15[size_t(i)] = named<QLineEdit>(Frame5, QString("Text15(%1)").arg(i));
    // Each field takes two grid rows, label above box: field 6 lies in rows 12 and 13, which is
    // why the stretch goes to row 14.
    g->addWidget(Label4[size_t(i)], i * 2, 0);
    g->addWidget(Text15[size_t(i)], i * 2 + 1, 0);
  }
  g->setRowStretch(14, 1);
  ev->addWidget(Frame5, 1);
  auto* eb = new QHBoxLayout;
  Command35 = named<QPushButton>(e, "Command35", "保存");
  Command37 = named<QPushButton>(e, "Command37", "删除");
  Command38 = named<QPushButton>(e, "Command38", "关闭");
  eb->addStretch(1);
  eb->addWidget(Command35);
  eb->addWidget(Command37);
  eb->addWidget(Command38);
  ev->addLayout(eb);

  // The clicked signal carries a checked flag that the handlers don't take; the lambda drops it.
  auto click = [this](QAbstractButton* b, void (Frm前台收款处理::*handler)()) {
    on(b, &QAbstractButton::clicked, this, [this, handler](bool) { (this->*handler)(); });
  };
  click(Command29, &Frm前台收款处理::Command29_Click);
  click(Command30, &Frm前台收款处理::Command30_Click);
  click(Command31, &Frm前台收款处理::Command31_Click);
  click(Command32, &Frm前台收款处理::Command32_Click);
  click(Command33, &Frm前台收款处理::Command33_Click);
  click(Command34, &Frm前台收款处理::Command34_Click);
  click(Command35, &Frm前台收款处理::Command35_Click);
  click(Command37, &Frm前台收款处理::Command37_Click);
  click(Command38, &Frm前台收款处理::Command38_Click);
  click(Image6, &Frm前台收款处理::Image6_Click);
  onEnter(Text14, [this] { Text14_KeyEnter(); });
  // Enter in the first four boxes goes on to the next; in the others it does
  // nothing special.
  for (int i = 0; i < 4; ++i) {
    QLineEdit* next = Text15[size_t(i + 1)];
    onEnter(Text15[size_t(i)], [next] { next->setFocus(); });
  }
}

// Refills the list and picks a row. With refresh set, the title saved last is picked again;
// without it, the first row, or the title matching the tax number in the buyer boxes. False means
// the library is empty.
bool Frm前台收款处理::加载抬头列表(bool refresh) {
  // The list is emptied once its read has succeeded: a failed read keeps
  // the titles shown.
  const std::vector<抬头条目> titles = 读取抬头列表(数据库连接);
  // An earlier load may have found the library empty and disabled both.
  Text14->setEnabled(true);
  List2->setEnabled(true);
  Text14->clear();
  List2->clear();
  if (titles.empty()) {
    MsgBox("发票抬头库为空，请新增抬头库数据！", vbInformation, T);
    Text14->setEnabled(false);
    List2->setEnabled(false);
    // Adding stays possible through Command32, which is how an empty library gets its first title.
    Command33->setEnabled(false);
    return false;
  }
  for (const 抬头条目& t : titles) {
    auto* item = new QListWidgetItem(t.名称, List2);
    // The id travels with the row; choosing, editing and deleting go by it and not by the name
    // shown.
    item->setData(Qt::UserRole, t.ID);
  }
  // Leaves the current row alone when the id isn't in the list, and reports that with false.
  auto select = [this](qint64 id) {
    for (int i = 0; i < List2->count(); ++i)
      if (List2->item(i)->data(Qt::UserRole).toLongLong() == id) {
        List2->setCurrentRow(i);
        return true;
      }
    return false;
  };
  const qint64 saved = List2_Tag.toLongLong();
  if (refresh && saved != 0) {
    // The saved id may be gone: if title 12 was saved and then deleted, no row carries 12, so
    // nothing is selected and the search box ends up empty, rather than another title being picked
    // silently.
    if (!select(saved)) List2->setCurrentRow(-1);
  } else {
    List2->setCurrentRow(0);
  }
  if (!refresh) {
    const QString taxNo = Text5[1]->text();
    // A match replaces the first row chosen above; without one the first row stays.
    if (!taxNo.isEmpty())
      if (const std::optional<qint64> id = 按税号前缀查找抬头(数据库连接, taxNo)) select(*id);
  }
  Text14->setText(List2->currentRow() >= 0 ? List2->currentItem()->text() : QString());
  Command33->setEnabled(true);
  return true;
}

void Frm前台收款处理::Command29_Click() {
  // Where the POS title window is installed and its table holds titles, it
  // takes the place of the library panel.
  const QString pos = QStringLiteral("frmPOS机抬头库");
  if (windowRegistry().has(pos)) {
    bool hasTable = false;
    Query q = 数据库连接.query(数据库连接.dialect().listTablesSql());
    while (q.next() && !hasTable) hasTable = q.text(0) == QStringLiteral("POS机抬头库");
    if (hasTable && 数据库连接.exists("SELECT 1 FROM POS机抬头库")) {
      ChildWindow* w = windowRegistry().get(pos);
      const QString taxNo = Text5[1]->text();
      if (!QString(taxNo).remove("\r\n").trimmed().isEmpty())
        w->setProperty("Command30.Tag", QString(taxNo).remove('\r').remove('\n').trimmed());
      windowRegistry().show(w, OpenHow::Modal);
      return;
    }
  }
  // The result is ignored on purpose of use: the panel opens for an empty library too, so that a
  // title can be added.
  加载抬头列表(false);
  // Each opening centres the panel again, whatever place it was dragged to.
  Picture10->move((body()->width() - Picture10->width()) / 2, (body()->height() - Picture10->height()) / 2);
  Picture10->show();
  Picture10->raise();
}

void Frm前台收款处理::Command30_Click() { 加载抬头列表(true); }

// Reads the title afresh by its id, since the list may be older than the table, and copies it into
// the buyer boxes.
void Frm前台收款处理::Command31_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item || List2->currentRow() < 0) return;
  const std::optional<发票抬头> t = 读取抬头(数据库连接, item->data(Qt::UserRole).toLongLong());
  if (!t) {
    MsgBox("该发票抬头已被删除，请刷新抬头库！", vbInformation, T);
    return;
  }
  Text5[0]->setText(t->纳税人名称);
  Text5[1]->setText(t->纳税人识别号);
  if (t->地址电话) Text5[2]->setText(*t->地址电话);
  if (t->银行账号) Text5[3]->setText(*t->银行账号);
  // Both contact boxes are emptied first because at most one is filled: the mailbox if the title
  // has one, otherwise the mobile number.
  Text1[4]->clear();
  Text1[5]->clear();
  if (t->电子信箱)
    Text1[5]->setText(*t->电子信箱);
  else if (t->手机号码)
    Text1[4]->setText(*t->手机号码);
  Picture10->hide();
}

void Frm前台收款处理::显示编辑面板(const QString& mode) {
  Frame5->setTitle(mode);
  // A new title has no row to delete yet.
  Command37->setEnabled(mode == k编辑);
  Picture11->setGeometry(1, 28, 427, 442);
  Picture11->show();
  Picture11->raise();
}

// The list keeps its current row while a title is being added, so a save must go by the mode and
// not by the selection.
void Frm前台收款处理::Command32_Click() {
  显示编辑面板(k新增);
  for (QLineEdit* e : Text15) e->clear();
}

void Frm前台收款处理::Command33_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item || List2->currentRow() < 0) return;
  const std::optional<发票抬头> t = 读取抬头(数据库连接, item->data(Qt::UserRole).toLongLong());
  if (!t) {
    MsgBox("该发票抬头已被删除，请刷新抬头库！", vbInformation, T);
    return;
  }
  // Opened only after the read succeeded, so a deleted title never shows an edit panel with old
  // text.
  显示编辑面板(k编辑);
  const QString values[7] = {t->纳税人名称,   t->纳税人识别号,    orEmpty(t->地址电话), orEmpty(t->银行账号),
                             orEmpty(t->拼音), orEmpty(t->手机号码), orEmpty(t->电子信箱)};
  for (int i = 0; i < 7; ++i) Text15[size_t(i)]->setText(values[i]);
}

void Frm前台收款处理::Command34_Click() { Picture10->hide(); }

void Frm前台收款处理::Command35_Click() {
  // Stays unset for a new title; an edit fills it with the key of the row to write.
  std::optional<qint64> id;
  const bool 编辑 = Frame5->title() == k编辑;
  QListWidgetItem* item = List2->currentRow() >= 0 ? List2->currentItem() : nullptr;
  // An edit writes the title chosen in the list. With none chosen the boxes
  // are still checked first; the key 0 (keys start at 1) then finds no row
  // and the save is refused instead of reporting a save that wrote nothing.
  if (编辑) id = item ? item->data(Qt::UserRole).toLongLong() : 0;
  抬头输入 boxes;
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = Text15[i]->text();
  const 抬头保存结果 r = 保存抬头(数据库连接, id, boxes);
  // Only this outcome gets its own message; a box refused by the check is still reported through
  // 消息 below, even with no title chosen.
  if (编辑 && !item && r.状态 == 抬头保存状态::已不存在) {
    MsgBox("请在抬头列表中选择要编辑的抬头！", vbInformation, T);
    return;
  }
  MsgBox(r.消息(), vbInformation, T);
  if (r.状态 != 抬头保存状态::已保存) {
    // A negative index means no single box is to blame. The edit panel stays open with the typed
    // text in either case.
    if (r.字段 >= 0) Text15[size_t(r.字段)]->setFocus();
    return;
  }
  // Must precede Command30_Click, whose refresh reads the tag to select the title just saved.
  List2_Tag = QString::number(r.ID);
  Picture11->hide();
  Command30_Click();
}

// Deletes the title of the current list row, not whatever the edit boxes now say. List2_Tag is
// left as it was, so the refresh selects the title saved last, or none if that is the one deleted.
void Frm前台收款处理::Command37_Click() {
  QListWidgetItem* item = List2->currentItem();
  if (!item || List2->currentRow() < 0) return;
  if (MsgBox("您确定要删除抬头信息吗？", vbQuestion | vbYesNo, T) != vbYes) return;
  删除抬头(数据库连接, item->data(Qt::UserRole).toLongLong());
  MsgBox("发票抬头信息删除成功！", vbInformation, T);
  Picture11->hide();
  Command30_Click();
}

// Typed text is dropped without a question; the next opening clears or refills the boxes.
void Frm前台收款处理::Command38_Click() { Picture11->hide(); }

void Frm前台收款处理::Image6_Click() { Picture10->hide(); }

// Narrows the list to the titles found. Without a hit both the list and the typed keyword stay.
void Frm前台收款处理::Text14_KeyEnter() {
  const std::vector<抬头条目> found = 查找抬头(数据库连接, Text14->text());
  if (found.empty()) return;
  List2->clear();
  for (const 抬头条目& t : found) {
    auto* item = new QListWidgetItem(t.名称, List2);
    item->setData(Qt::UserRole, t.ID);
  }
  List2->setCurrentRow(0);
  // The keyword gives way to the full name of the first hit, so another Enter searches for that
  // name.
  Text14->setText(List2->currentItem()->text());
}
