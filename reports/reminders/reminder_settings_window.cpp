/*
 * Shows the reminder settings of the current department and post in two frames, each with its own
 * save button for its own table. Form_Load fills the boxes from the database, and each save writes
 * what its boxes hold at that moment, then tells whether the row was added or changed. The frames
 * are independent: saving one leaves unsaved edits in the other as they are.
 */
#include "reports/reminders/reminder_settings_window.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "common/session.h"
#include "reports/reminders/reminder_settings.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

using namespace reports;

Frm合同提醒设置::Frm合同提醒设置() : ChildWindow("Frm合同提醒设置") {
  setCaption("提醒设置");
  auto* v = new QVBoxLayout(body());
  Frame1 = new QGroupBox("合同提醒设置", body());
  Frame1->setObjectName("Frame1");
  auto* g1 = new QGridLayout(Frame1);
  Check3 = new QCheckBox("合同到期提醒功能开启", Frame1);
  Check3->setObjectName("Check3");
  labDJDY = new QLabel("合同到期提前天数", Frame1);
  labDJDY->setObjectName("labDJDY");
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName("Text1");
  Command1 = new QPushButton("保存", Frame1);
  Command1->setObjectName("Command1");
  g1->addWidget(Check3, 0, 0, 1, 2);
  g1->addWidget(labDJDY, 1, 0);
  g1->addWidget(Text1, 1, 1);
  g1->addWidget(Command1, 1, 2);
  v->addWidget(Frame1);
  Frame2 = new QGroupBox("欠费提醒设置", body());
  Frame2->setObjectName("Frame2");
  auto* g2 = new QGridLayout(Frame2);
  Check1 = new QCheckBox("欠费提醒统计功能开启", Frame2);
  Check1->setObjectName("Check1");
  Command3 = new QPushButton("保存", Frame2);
  Command3->setObjectName("Command3");
  g2->addWidget(Check1, 0, 0);
  g2->addWidget(Command3, 0, 1);
  v->addWidget(Frame2);
  Command2 = new QPushButton("退出", body());
  Command2->setObjectName("Command2");
  v->addWidget(Command2, 0, Qt::AlignRight);
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  resize(420, 240);
}

void Frm合同提醒设置::Form_Load() {
  centreInMainWindow();
  try {
    // Both settings are read inside one try, contract first. If that part throws, the overdue
    // switch is not read either and Check1 keeps its state.
    const std::optional<合同提醒> c = 读取合同提醒设置(数据库连接, 当前部门编号, 当前岗位代号);
    // A row without days cannot be shown: the loading stops here, the boxes
    // keep their empty state.
    if (c && c->天数为空) throw DbError("无效使用 Null", "94", {}, false);
    // No row at all is no error: it shows 0 days and an unticked box.
    Text1->setText(c ? c->提前天数.toPlainString() : QString("0"));
    Check3->setChecked(c && c->启用提醒);
    Text1->selectAll();
    Check1->setChecked(读取欠费提醒设置(数据库连接, 当前部门编号, 当前岗位代号).value_or(false));
  } catch (...) {
    // Whatever was thrown ends here as a message box, so a failed read does not leave Form_Load as
    // an exception.
    int number = -1;
    const QString text = currentExceptionText(&number);
    MsgBox(errorBoxText("%1 %2", number, text), vbInformation, 程序名());
  }
}

void Frm合同提醒设置::Command1_Click() {
  // The days box is free text: the number at its start is saved, 0 when it
  // does not begin with one.
  const Money days = 开头数值(Text1->text());
  // The days are saved along with the tick even when the reminder is off, so switching it off does
  // not lose the number.
  const 保存结果 r = 保存合同提醒设置(数据库连接, 当前部门编号, 当前岗位代号, days, Check3->isChecked());
  MsgBox(r == 保存结果::新增 ? "保存成功!" : "修改成功!", vbOKOnly, "提示");
}

void Frm合同提醒设置::Command3_Click() {
  const 保存结果 r = 保存欠费提醒设置(数据库连接, 当前部门编号, 当前岗位代号, Check1->isChecked());
  MsgBox(r == 保存结果::新增 ? "保存成功!" : "修改成功!", vbOKOnly, "提示");
}
