/*
 * Edits the meter kinds through one list, a name box and a picture box. The caption of Command1 is
 * the mode: 取消 means a new kind is being entered, and 保存 then inserts; otherwise it updates the
 * selected entry. A list entry carries its row's ID as user data, the key for reading the picture,
 * saving and deleting. Clicking an entry loads it and ends adding; showPicture keeps the bytes
 * that the next save stores.
 */
#include "energy/meter_kind_window.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/error_message_and_centring.h"
#include "common/session.h"
#include "energy/meter_register.h"
#include "toolkit/ui/column_bound.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/msgbox.h"

using namespace energy;

namespace {
const QString kTitle = QStringLiteral("系统提示");
}

frm表具类型设置::frm表具类型设置() : ChildWindow("frm表具类型设置") {
  setCaption("表具类型设置");
  QWidget* b = body();
  List1 = new QListWidget(b);
  List1->setObjectName("List1");
  Text1_0 = new QLineEdit(b);
  Text1_0->setObjectName("Text1(0)");
  boundToColumn(Text1_0, "表具类型列表", "表具类型");
  Text1_0->installEventFilter(this);
  Image1 = new QLabel(b);
  Image1->setObjectName("Image1");
  Image1->setFrameShape(QFrame::Box);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setFixedSize(160, 120);
  Command4 = new QPushButton("加载图片", b);
  Command4->setObjectName("Command4");
  Command5 = new QPushButton("清除图片", b);
  Command5->setObjectName("Command5");
  Command1 = new QPushButton("新增", b);
  Command1->setObjectName("Command1");
  Command2 = new QPushButton("保存", b);
  Command2->setObjectName("Command2");
  Command3 = new QPushButton("删除", b);
  Command3->setObjectName("Command3");
  cmdExit = new QPushButton("退出", b);
  cmdExit->setObjectName("cmdExit");

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("表具类型列表", b));
  left->addWidget(List1);
  auto* picture = new QHBoxLayout;
  picture->addWidget(Image1);
  auto* pictureButtons = new QVBoxLayout;
  pictureButtons->addWidget(Command4);
  pictureButtons->addWidget(Command5);
  pictureButtons->addStretch();
  picture->addLayout(pictureButtons);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* p : {Command1, Command2, Command3}) buttons->addWidget(p);
  auto* top = new QHBoxLayout;
  top->addStretch();
  top->addWidget(cmdExit);
  auto* right = new QVBoxLayout;
  right->addLayout(top);
  right->addWidget(new QLabel("表具具类型", b));
  right->addWidget(Text1_0);
  right->addWidget(new QLabel("表具具图片", b));
  right->addLayout(picture);
  right->addStretch();
  right->addLayout(buttons);
  auto* outer = new QHBoxLayout(b);
  outer->addLayout(left, 1);
  outer->addLayout(right);
  addStatusBarPanels({""});
  // Twips to pixels at 15 to the pixel: 355 by 313.
  resize(5325 / 15, 4695 / 15);

  // A click on the entry already selected selects it again too (it ends
  // adding, for one), though the selection does not change.
  onListClick(List1, this, [this] {
    if (List1->currentRow() >= 0) List1_Click();
  });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(cmdExit, &QPushButton::clicked, this, [this](bool) { cmdExit_Click(); });
}

// Both buttons start disabled; the filling enables them by clicking the first kind. With no kinds,
// 保存 waits for 新增.
void frm表具类型设置::Form_Load() {
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  显示表具类型();
}

// Signals are blocked so that no selection handler runs on a half-filled list. List1_Click is then
// called directly to load the first kind.
void frm表具类型设置::显示表具类型() {
  {
    const QSignalBlocker block(List1);
    List1->clear();
    for (const 表具类型行& k : 读取表具类型(数据库连接, false)) {
      auto* item = new QListWidgetItem(k.表具类型, List1);
      item->setData(Qt::UserRole, k.ID);
    }
  }
  if (List1->count() > 0) {
    List1->setCurrentRow(0);
    List1_Click();
  }
}

// The pixmap stays null for absent, empty or undecodable bytes, and a null pixmap empties the box.
// The bytes are decoded directly only when the file could not be written.
bool 显示计量器具图片(QLabel* box, const std::optional<QByteArray>& bytes) {
  QPixmap p;
  if (bytes && !bytes->isEmpty()) {
    if (写入计量器具图片(*bytes)) {
      // By its content: a picture of another type under the file's name loads too.
      QImageReader reader(计量器具图片文件());
      reader.setDecideFormatFromContent(true);
      p = QPixmap::fromImage(reader.read());
    } else {
      p.loadFromData(*bytes);
    }
  }
  const bool shown = !p.isNull();
  // Fits the picture into the box less 4 pixels each way: in a box of 160 by 120, a picture of 800
  // by 400 shows as 156 by 78.
  if (shown) box->setPixmap(p.scaled(box->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else box->clear();
  return shown;
}

// The bytes shown are the bytes written to the picture file, and they are
// what 保存 stores.
void frm表具类型设置::showPicture(const std::optional<QByteArray>& bytes) {
  // Set whether or not the bytes decode, so saving a kind whose stored picture cannot be shown
  // writes the same bytes back.
  picture_ = bytes;
  显示计量器具图片(Image1, bytes);
}

void frm表具类型设置::List1_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  Text1_0->setText(item->text());
  showPicture(读取表具类型图片(数据库连接, item->data(Qt::UserRole).toLongLong()));
  Command1->setText("新增");
  Command2->setEnabled(true);
  Command3->setEnabled(true);
}

// Both directions empty the name and the picture. Cancelling leaves the list selection but
// disables 保存 and 删除 until an entry is clicked again.
void frm表具类型设置::Command1_Click() {
  Text1_0->clear();
  showPicture(std::nullopt);
  if (Command1->text() == "新增") {
    Command1->setText("取消");
    Command2->setEnabled(true);
    Command3->setEnabled(false);
    Text1_0->setFocus();
  } else {
    Command1->setText("新增");
    Command2->setEnabled(false);
    Command3->setEnabled(false);
  }
}

// The decoding is just a test: the file's own bytes are kept, not a re-encoded picture. On failure
// the present picture stays.
void frm表具类型设置::Command4_Click() {
  const QString file = filedialog::getOpenFileName(this, "加载图片", QString(), "图片文件 (*.jpg *.jpeg *.Jpg *.Jpeg)");
  if (file.isEmpty()) return;
  QFile f(file);
  QPixmap p;
  if (!f.open(QIODevice::ReadOnly)) {
    MsgBox("错误号:" + QString::number(53) + ", 错误描述:" + f.errorString(), vbInformation, kTitle);
    return;
  }
  const QByteArray bytes = f.readAll();
  if (!p.loadFromData(bytes)) {
    MsgBox("错误号:" + QString::number(481) + ", 错误描述:" + "图片无效", vbInformation, kTitle);
    return;
  }
  showPicture(bytes);
}

// The stored picture goes when 保存 next writes the empty value.
void frm表具类型设置::Command5_Click() { showPicture(std::nullopt); }

void frm表具类型设置::Text1_LostFocus() {
  if (Text1_0->text().trimmed().isEmpty()) {
    Command2->setEnabled(false);
    Command3->setEnabled(false);
  }
}

void frm表具类型设置::Command2_Click() {
  const QString name = Text1_0->text().trimmed();
  if (name.isEmpty()) return;
  if (Command1->text() == "取消") {
    // A name already listed is caught before the insert. Its entry is selected instead, and that
    // click ends adding.
    for (int i = 0; i < List1->count(); ++i)
      if (List1->item(i)->text() == name) {
        MsgBox("计量器具类型【" + List1->item(i)->text() + "】已存在", vbInformation, kTitle);
        List1->setCurrentRow(i);
        List1_Click();
        return;
      }
    const std::optional<qint64> id = 新增表具类型(数据库连接, name, picture_);
    if (!id) {
      // Another workstation added the name meanwhile.
      MsgBox("计量器具类型【" + name + "】已存在", vbInformation, kTitle);
      显示表具类型();
      return;
    }
    auto* item = new QListWidgetItem(name, List1);
    item->setData(Qt::UserRole, *id);
    // The selection moves silently, so List1_Click runs once here for the new entry.
    const QSignalBlocker block(List1);
    List1->setCurrentItem(item);
    List1_Click();
  } else {
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    修改表具类型(数据库连接, item->data(Qt::UserRole).toLongLong(), name, picture_);
    item->setText(name);
  }
  // Comes after List1_Click on the adding path, which has just enabled both buttons; they stay off
  // until an entry is chosen again.
  Command1->setText("新增");
  Command2->setEnabled(false);
  Command3->setEnabled(false);
}

// The entry leaves the list only after the row was deleted; an exception is shown and the list
// stays as it was.
void frm表具类型设置::Command3_Click() {
  if (Text1_0->text().trimmed().isEmpty()) return;
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  if (MsgBox("计量器具类型【" + item->text() + "】的将被删除，您确定吗？", vbYesNo | vbExclamation, kTitle) != vbYes)
    return;
  try {
    删除表具类型(数据库连接, item->data(Qt::UserRole).toLongLong());
  } catch (...) {
    int number = 0;
    const QString text = currentExceptionText(&number);
    MsgBox("错误编号: " + QString::number(number) + " 错误描述: " + text, vbInformation, kTitle);
    return;
  }
  const int row = List1->row(item);
  {
    const QSignalBlocker block(List1);
    // takeItem gives up ownership, so the entry is deleted here.
    delete List1->takeItem(row);
  }
  if (List1->count() > 0) {
    // The next entry moves up into the freed row. After deleting row 4 of five entries, min(4, 3)
    // selects row 3, the new last one.
    List1->setCurrentRow(std::min(row, List1->count() - 1));
    List1_Click();
  } else {
    Text1_0->clear();
    showPicture(std::nullopt);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
  }
}

void frm表具类型设置::cmdExit_Click() { closeWindow(); }

// The focus loss is only observed; the event still goes on to the name box.
bool frm表具类型设置::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1_0 && event->type() == QEvent::FocusOut) runGuarded("Text1(0)", [this] { Text1_LostFocus(); });
  return ChildWindow::eventFilter(watched, event);
}
