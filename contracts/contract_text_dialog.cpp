#include "contracts/contract_text_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>

#include "common/session.h"
#include "contracts/contract_attachments.h"
#include "contracts/contract_text.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"

using namespace contracts;

namespace {

const QString kWord文件 = QStringLiteral("Word 文件 (*.docx)");

// The hourglass from construction to destruction, whichever way the
// operation ends.
struct Hourglass {
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 24);
  return b;
}

}  // namespace

frm合同打印::frm合同打印(QWidget* parent) : ChildWindow("frm合同打印", parent) {
  setCaption("合同打印");
  QWidget* b = body();
  auto* g = new QGridLayout(b);
  g->setContentsMargins(12, 12, 12, 8);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(8);
  const char* labels[] = {"合同模板文件", "合同文件"};
  for (int i = 0; i < 2; ++i) {
    Label1[size_t(i)] = new QLabel(QString::fromUtf8(labels[i]), b);
    Label1[size_t(i)]->setObjectName(QString("Label1(%1)").arg(i));
    Text1[size_t(i)] = new QLineEdit(b);
    Text1[size_t(i)]->setObjectName(QString("Text1(%1)").arg(i));
    Text1[size_t(i)]->setMinimumWidth(420);
  }
  Command2 = button(b, "Command2", "搜索合同模版文件");
  Command3 = button(b, "Command3", "保存合同模板文件的路径及文件名");
  Command4 = button(b, "Command4", "搜索合同文件");
  Command1 = button(b, "Command1", "确定");
  Command5 = button(b, "Command5", "退出");
  Label2 = new QLabel("注意:您的计算机上已经安装了  Word97或更高版本的Word系统才能使用合同打印功能。", b);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);

  g->addWidget(Label1[0], 0, 0);
  g->addWidget(Text1[0], 0, 1);
  g->addWidget(Command2, 0, 2);
  g->addWidget(Command3, 1, 1, Qt::AlignRight);
  g->addWidget(Label1[1], 2, 0);
  g->addWidget(Text1[1], 2, 1);
  g->addWidget(Command4, 2, 2);
  g->addWidget(Label2, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command5);
  g->addLayout(buttons, 4, 0, 1, 3);
  g->setColumnStretch(1, 1);
  addStatusBarPanels({""});

  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
}

void frm合同打印::Form_Load() {
  centreInMainWindow();
  Text1[0]->setText(读取合同模板路径());
  Text1[1]->setText(默认合同文件(合同打印字段[2]));
  markLoaded();
}

void frm合同打印::Command2_Click() {
  const QString f = filedialog::getOpenFileName(this, "合同模板文件", Text1[0]->text(), kWord文件);
  if (!f.isEmpty()) Text1[0]->setText(f);
}

void frm合同打印::Command4_Click() {
  // Only the file name is offered; the dialog starts in its own folder. It
  // picks a file as an open dialog does, a new name or an existing file
  // without a question of its own (确定 asks about an existing file).
  const QString f = filedialog::getSaveFileName(this, "合同文件", 文件名(Text1[1]->text()), kWord文件, false);
  if (!f.isEmpty()) Text1[1]->setText(f);
}

void frm合同打印::Command3_Click() {
  if (!保存合同模板路径(Text1[0]->text()))
    MsgBox("无法保存合同模板文件的路径：" + 合同打印INI() + " 不能写入。", vbCritical);
}

void frm合同打印::Command5_Click() { closeWindow(); }

void frm合同打印::Command1_Click() {
  Hourglass hourglass;
  // The paths as typed: a path of blanks is not empty, and names no file.
  const QString 模板 = Text1[0]->text();
  const QString 合同文件 = Text1[1]->text();
  if (模板.isEmpty()) {
    MsgBox("请输入合同模板文件的路径及文件名", vbInformation);
    return;
  }
  if (合同文件.isEmpty()) {
    MsgBox("请输入合同文件路径及文件名", vbInformation);
    return;
  }
  if (!QFileInfo(模板).isFile()) {
    MsgBox("未找到" + 模板 + "无法打印合同，请确定合同模板文件的位置。", vbCritical);
    return;
  }
  // Writing the contract over its own template would destroy the template.
  if (同一文件(模板, 合同文件)) {
    MsgBox("合同文件与合同模板文件是同一个文件，请另选合同文件的路径及文件名。", vbExclamation);
    return;
  }
  QString 来源 = 模板;
  if (QFileInfo::exists(合同文件) &&
      MsgBox(合同文件 + "已经存在，是否要新建这个文件？", vbYesNo + vbExclamation, 程序名()) == vbNo)
    来源 = 合同文件;  // go on with the kept file: its remaining placeholders are filled
  const 合同文本结果 r = 生成合同文本(模板, 来源, 合同文件, 合同打印字段);
  if (!r.成功) {
    MsgBox(errorBoxText("%1 %2", -1, r.错误), vbCritical);
    return;
  }
  // Without a program for Word documents the file is there all the same: say where.
  if (!打开合同文件(合同文件))
    MsgBox("合同文件已生成：" + 合同文件 + "\n本机没有找到能打开 Word 文档的程序，请用文字处理软件打开它。", vbCritical);
}
