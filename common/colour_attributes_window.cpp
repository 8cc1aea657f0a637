/*
 * Builds the attribute window and runs its two modes, adding and changing. The caption of Command1
 * is the mode flag: "取消" means a new row is being entered, "新增" that the selected row is being
 * changed, and 保存 reads it to choose between insert and update. The colour to be saved is kept in
 * label2Colour_, which palette clicks, node clicks and the reset for a new row all set through
 * setLabel2BackColor.
 */
#include "common/colour_attributes_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/session.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

using namespace colour_attributes;

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kColourRole = Qt::UserRole + 1;
// The palette is laid out in twips and divided down to pixels: a width of 2400 becomes 160.
constexpr int kTwips = 15;
}  // namespace

属性设置窗口::属性设置窗口(const QString& windowName, const QString& caption, const QString& table)
    : ChildWindow(windowName), table_(table) {
  setCaption(caption);
  QWidget* b = body();

  TreeView1 = new QTreeWidget(b);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(false);
  TreeView1->setMinimumWidth(200);

  for (int i = 0; i < 2; ++i) {
    Text1[size_t(i)] = new QLineEdit(b);
    Text1[size_t(i)]->setObjectName(QString("Text1(%1)").arg(i));
  }
  boundToColumn(Text1[0], table_, "编号");
  boundToColumn(Text1[1], table_, "性质");
  Label2 = new QLabel(b);
  Label2->setObjectName("Label2");
  Label2->setAutoFillBackground(true);
  Label2->setFrameShape(QFrame::Box);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setMinimumHeight(24);

  Picture1 = new QFrame(b);
  Picture1->setObjectName("Picture1");
  Picture1->setFrameShape(QFrame::StyledPanel);
  Picture1->setFixedSize(2400 / kTwips, 1245 / kTwips);
  for (int i = 0; i < 18; ++i) {
    auto* l = new QLabel(Picture1);
    l->setObjectName(QString("Label3(%1)").arg(i));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, 显示颜色(属性调色板()[size_t(i)]));
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    // Six swatches to a row: index 7 is column 1 of row 1, so left and top are both 480 twips, or
    // 32 pixels.
    const int left = 120 + 360 * (i % 6);
    const int top = 150 + 330 * (i / 6);
    l->setGeometry(left / kTwips, top / kTwips, 345 / kTwips, 285 / kTwips);
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so presses on the swatches reach Label3_Click through
    // eventFilter.
    l->installEventFilter(this);
    Label3[size_t(i)] = l;
  }

  Command1 = new QPushButton("新增", b);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("保存", b);
  Command2->setObjectName("Command2");
  Command2->setEnabled(false);
  Command4 = new QPushButton("删除", b);
  Command4->setObjectName("Command4");
  Command4->setEnabled(false);
  Command3 = new QPushButton("关闭", b);
  Command3->setObjectName("Command3");

  auto* form = new QGridLayout;
  form->addWidget(new QLabel("编号", b), 0, 0);
  form->addWidget(Text1[0], 0, 1);
  form->addWidget(new QLabel("自动编号", b), 0, 2);
  form->addWidget(new QLabel("属性", b), 1, 0);
  form->addWidget(Text1[1], 1, 1, 1, 2);
  form->addWidget(new QLabel("对应颜色", b), 2, 0);
  form->addWidget(Label2, 2, 1, 1, 2);
  form->addWidget(new QLabel("可选颜色", b), 3, 0, Qt::AlignTop);
  form->addWidget(Picture1, 3, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* p : {Command1, Command2, Command4, Command3}) buttons->addWidget(p);
  auto* right = new QVBoxLayout;
  right->addLayout(form);
  right->addStretch();
  right->addLayout(buttons);
  auto* outer = new QHBoxLayout(b);
  outer->addWidget(TreeView1, 1);
  outer->addLayout(right);

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { TreeView1_NodeClick(n); });
  on(Text1[1], &QLineEdit::textChanged, this, [this](const QString&) { Text1_Change(1); });
  setLabel2BackColor(kNoColour);
  resize(560, 320);
}

// The number is kept beside the palette because kNoColour is shown as an ordinary colour and could
// not be recognised again from the label.
void 属性设置窗口::setLabel2BackColor(int colour) {
  label2Colour_ = colour;
  QPalette p = Label2->palette();
  p.setColor(QPalette::Window, 显示颜色(colour));
  Label2->setPalette(p);
}

// The node carries what later steps need: its text is split again by TreeView1_NodeClick, the key
// gives 保存 the row's ID, and the colour role holds the stored number for the preview.
QTreeWidgetItem* 属性设置窗口::addNode(const 属性行& r) {
  auto* n = new QTreeWidgetItem(TreeView1);
  n->setText(0, r.显示());
  n->setData(0, kKeyRole, "ID=" + QString::number(r.ID));
  n->setData(0, kColourRole, r.颜色);
  n->setBackground(0, 显示颜色(r.颜色));
  return n;
}

void 属性设置窗口::Form_Load() {
  窗体居中(*this);
  TreeView1->clear();
  for (const 属性行& r : 读取属性(数据库连接, table_)) addNode(r);
  // Command1_Click toggles on this caption, so setting it first makes the call below enter the
  // adding mode whatever state the window was in.
  Command1->setText("新增");
  Command1_Click();
}

void 属性设置窗口::Command1_Click() {
  if (Command1->text() == "新增") {
    Command1->setText("取消");
    Text1[0]->setText("<自动生成>");
    Text1[1]->clear();
    Label2->clear();
    setLabel2BackColor(kNoColour);
    Command2->setEnabled(true);
  } else {
    // Cancelling leaves the typed name and the colour in place; only saving is switched off until
    // a node is clicked or a new entry begun.
    Command1->setText("新增");
    Command2->setEnabled(false);
  }
  Command4->setEnabled(false);
}

void 属性设置窗口::TreeView1_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  const QString text = node->text(0);
  // Only the first blank separates, so blanks within the name survive: "S-0007 a b" gives "S-0007"
  // and "a b".
  const int blank = text.indexOf(' ');
  Text1[0]->setText(blank < 0 ? text : text.left(blank));
  Text1[1]->setText(blank < 0 ? QString() : text.mid(blank + 1));
  setLabel2BackColor(node->data(0, kColourRole).toInt());
  Command2->setEnabled(true);
  Command4->setEnabled(true);
  Command1->setText("新增");
}

void 属性设置窗口::Label3_Click(int index) {
  if (index < 0 || index >= 18) return;
  setLabel2BackColor(属性调色板()[size_t(index)]);
}

void 属性设置窗口::Text1_Change(int index) {
  if (index == 1) Label2->setText(Text1[1]->text());
}

void 属性设置窗口::Command2_Click() {
  // Only an empty name is refused; a name of blanks is stored as typed.
  if (Text1[1]->text().isEmpty()) {
    MsgBox("请输入属性");
    return;
  }
  if (label2Colour_ == kNoColour) {
    MsgBox("请选择颜色");
    return;
  }
  // 保存 resets the caption of Command1 as its last step, so after an exception the window keeps its
  // mode and the user can press save again for the same entry.
  try {
    保存();
  } catch (const DbError& e) {
    // Several workstations kept taking the same number, or the database
    // refused the row: said in words, nothing is saved.
    MsgBox(e.isRetryable() ? "其他用户正在同时保存" + table_ + "，本次未能保存，请稍后再保存一次！"
                           : table_ + "未能保存：" + e.description(),
           vbExclamation);
  } catch (const std::exception& e) {
    // Among others this shows the error 新增属性 throws once the serials pass 32767.
    MsgBox(table_ + "未能保存：" + QString::fromUtf8(e.what()), vbExclamation);
  }
}

void 属性设置窗口::保存() {
  const QString name = Text1[1]->text();
  if (Command1->text() == "新增") {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    // Drops the three characters "ID=" from the key: "ID=42" gives 42.
    const qint64 id = node->data(0, kKeyRole).toString().mid(3).toLongLong();
    if (修改属性(数据库连接, table_, id, name, label2Colour_)) {
      // Read back so that the node shows what the database now holds, not what was typed.
      if (const auto r = 读取属性(数据库连接, table_, id)) {
        node->setText(0, r->显示());
        node->setData(0, kColourRole, r->颜色);
        node->setBackground(0, 显示颜色(r->颜色));
      }
    }
  } else {
    const 属性行 r = 新增属性(数据库连接, table_, name, label2Colour_);
    Text1[0]->setText(r.编号);
    QTreeWidgetItem* node = addNode(r);
    // Makes the new row the current one, because the window now passes to changing mode and a
    // further save updates the current item. This does not raise itemClicked, hence the code box
    // and Command4 are set by hand.
    TreeView1->setCurrentItem(node);
    Command4->setEnabled(true);
  }
  Command1->setText("新增");
}

void 属性设置窗口::Command3_Click() { closeWindow(); }

void 属性设置窗口::Command4_Click() {}

bool 属性设置窗口::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < 18; ++i)
      if (watched == Label3[size_t(i)]) {
        runGuarded(watched->objectName(), [&] { Label3_Click(i); });
        // The press ends here for a swatch; other events go on to the base class.
        return true;
      }
  }
  return ChildWindow::eventFilter(watched, event);
}
