// The attachment area of the registration window: adding a file, deleting
// an attachment and opening one.
#include <QStyle>

#include "common/session.h"
#include "renovation/registration_attachments.h"
#include "renovation/registration_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

using namespace renovation;

void frm装修登记::buildAttachments() {
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(ListView1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListView1_DblClick(); });
  offered_ << Command4 << Command5;
}

namespace {
// A chosen file waits in the list under its full path until its row is
// stored; a failed statement leaves it waiting for the next 添加资料.
const int kTagRole = Qt::UserRole + 1;
bool waiting(const QListWidgetItem* item) { return item->data(kTagRole).toString() == "New"; }
}  // namespace

void frm装修登记::Command4_Click() {
  const QString path = filedialog::getOpenFileName(this, {}, {}, {});
  if (!path.isEmpty()) {
    // An item whose text occurs anywhere in the chosen path (case counts)
    // refuses it: the message asks for another file name.
    for (int i = 0; i < ListView1->count(); ++i)
      if (path.contains(ListView1->item(i)->text(), Qt::CaseSensitive)) {
        MsgBox(path + "资料已经添加。如果是不同的资料，请改变文件名称");
        return;
      }
    auto* item = new QListWidgetItem(ImageList1(3), path, ListView1);
    item->setData(kTagRole, "New");
  }
  if (ListView1->count() == 0) return;
  for (int i = 0; i < ListView1->count(); ++i) {
    QListWidgetItem* item = ListView1->item(i);
    if (!waiting(item)) continue;
    附件添加结果 r;
    try {
      r = 添加登记附件(数据库连接, 当前登记ID(), item->text());
    } catch (...) {
      return;  // a failed statement ends adding silently; the rest wait
    }
    if (!r.拒绝.isEmpty()) MsgBox(r.拒绝);
    if (r.ID == 0) {
      // Refused, or a file that cannot be read whole: nothing is stored.
      delete ListView1->takeItem(i--);
      continue;
    }
    item->setText(附件文件名(item->text()));
    item->setData(Qt::UserRole, "F" + QString::number(r.ID));
    item->setData(kTagRole, QString());
  }
}

void frm装修登记::Command5_Click() {
  QListWidgetItem* item = ListView1->currentItem();
  if (!item || !item->isSelected()) return;
  if (MsgBox("确认要删除 " + item->text() + " 附件?", vbYesNo) != vbYes) return;
  // A waiting item is only taken off the list.
  if (!waiting(item)) 删除登记附件(数据库连接, item->data(Qt::UserRole).toString().mid(1).toLongLong(), item->text());
  delete item;
  Command5->setEnabled(false);
}

void frm装修登记::ListView1_DblClick() {
  QListWidgetItem* item = ListView1->currentItem();
  if (!item || !item->isSelected()) return;
  if (waiting(item)) {  // the chosen file itself
    打开本地文件(item->text());
    return;
  }
  // Any failure (the row gone, a database error) shows its own description.
  try {
    bool empty = false;
    const QString path = 打开登记附件(数据库连接, item->data(Qt::UserRole).toString().mid(1).toLongLong(), &empty);
    if (path.isEmpty() && empty) MsgBox("该附件是空文件，没有可打开的内容");
  } catch (...) {
    MsgBox(currentExceptionText(), vbOKOnly);
  }
}
