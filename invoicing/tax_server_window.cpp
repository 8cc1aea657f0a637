#include "invoicing/tax_server_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/session.h"
#include "invoicing/tax_settings.h"
#include "invoicing/window_helpers.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"

using namespace invoicing;

frm开票服务器及纳税人设置::frm开票服务器及纳税人设置() : ChildWindow("frm开票服务器及纳税人设置") {
  setCaption("开票服务器及纳税人设置");
  QWidget* b = body();
  for (int i = 0; i < 6; ++i) Text1[size_t(i)] = named<QLineEdit>(b, QString("Text1(%1)").arg(i));
  // The server boxes take any length; the taxpayer boxes take what their
  // columns hold (20, 80, 100, 100).
  for (int i = 2; i < 6; ++i) boundToColumn(Text1[size_t(i)], "开票服务器及纳税人设置", k开票服务器列[size_t(i)]);
  auto* Frame1 = named<QGroupBox>(b, "Frame1", "开票服务器信息");
  auto* f1 = new QFormLayout(Frame1);
  f1->addRow("税控开票服务器域名(IP)", Text1[0]);
  f1->addRow("税控开票服务器端口号", Text1[1]);
  auto* Frame2 = named<QGroupBox>(b, "Frame2", "纳税人开票信息");
  auto* f2 = new QFormLayout(Frame2);
  f2->addRow("纳税单位识别号", Text1[2]);
  f2->addRow("", new QLabel("(必须与税控服务器保持一致)", Frame2));
  f2->addRow("纳税单位名称", Text1[3]);
  f2->addRow("", new QLabel("(必须与税控服务器保持一致)", Frame2));
  f2->addRow("纳税单位地址及电话", Text1[4]);
  f2->addRow("纳税单位银行及账号", Text1[5]);
  Command1 = named<QPushButton>(b, "Command1", "保存");
  Command2 = named<QPushButton>(b, "Command2", "关闭");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* v = new QVBoxLayout(b);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addLayout(buttons);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  resize(560, 380);
}

void frm开票服务器及纳税人设置::Form_Load() {
  居中于屏幕(*this);
  for (QLineEdit* t : Text1) t->clear();
  读取开票服务器及纳税人设置();
}

void frm开票服务器及纳税人设置::读取开票服务器及纳税人设置() {
  try {
    for (const 开票服务器行& r : 读取开票服务器设置各行(数据库连接)) {
      for (int i = 0; i < r.完整; ++i) Text1[size_t(i)]->setText(r.值[size_t(i)]);
      if (r.完整 < 6) {
        // The stored row lacks a value: said as the loader of old did, the
        // boxes after it stay as they were.
        MsgBox("错误码: 94 错误描述: 无效使用 Null（" + k开票服务器列[size_t(r.完整)] + "）", vbInformation, "系统提示");
        return;
      }
    }
  } catch (...) {
    显示系统错误();
  }
}

void frm开票服务器及纳税人设置::Command1_Click() {
  static const std::array<QString, 6> messages = {
      "税控服务器域名不能为空！",
      "税控服务器端口号不能为空！",
      "纳税单位识别号不能为空！\n并且必须与税控服务器保持一致！",
      "纳税单位名称不能为空！\n并且必须与税控服务器保持一致！",
      "纳税单位地址及电话不能为空！",
      "纳税单位银行及账号不能为空！"};
  开票服务器值 v;
  for (int i = 0; i < 6; ++i) v[size_t(i)] = Text1[size_t(i)]->text();
  const int blank = 首个空白(v);
  if (blank >= 0) {
    MsgBox(messages[size_t(blank)], vbInformation, "系统提示");
    Text1[size_t(blank)]->setFocus();
    return;
  }
  try {
    保存开票服务器设置(数据库连接, v);
  } catch (...) {
    显示系统错误();
    return;
  }
  MsgBox("开票服务器及纳税人信息已保存！", vbInformation, "系统提示");
}

void frm开票服务器及纳税人设置::Command2_Click() { closeWindow(); }
