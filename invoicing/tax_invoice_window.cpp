/*
 * Issues a tax-control invoice through message exchanges with the tax-control client, prints it,
 * and then reprints or voids it as the cashier decides. Activation loads the seller, server and
 * key data into 状态, and a query for the next unissued number then enables printing. Command2_Click
 * takes a request serial, sends the issue message, records the result and passes on to 打印并确认. From
 * the moment of issue the flags in 状态 (待回传, 作废待记录, 已回传) decide what a close, a void or a retry may
 * still do. The outcome goes back to the window that opened this one as a text property on one of
 * its buttons.
 */
#include "invoicing/tax_invoice_window.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/session.h"
#include "common/print_output.h"
#include "invoicing/invoicing_context.h"
#include "invoicing/key_secret.h"
#include "invoicing/request_serial.h"
#include "invoicing/tax_messages.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

namespace {

const QString T = QStringLiteral("系统提示");
const QString CRLF = QStringLiteral("\r\n");

// The receipt row of a blank paper invoice: registered in a book of the
// receipt type, the book issued to a department, the form neither issued,
// voided nor written off.
struct 空白票据 {
  // Handed back to the caller as the third piece of the result text, so it must belong to the
  // paper form that was really issued.
  qint64 ID = 0;
  QString 入库单编号;
};
// The type must match the type of the book, not of the form itself. When the same number lies in
// several books, the row with the lowest ID is taken; nullopt means that no usable form was found.
std::optional<空白票据> 查找空白票据(const Database& db, const QString& number, const QString& type) {
  Query q = db.query(
      "SELECT 票据.ID AS PJID, 票据.票据编号, 票据.入库单编号, 票据入库单.票据类型编号 FROM 票据 "
      "JOIN 票据入库单 ON 票据入库单.入库单编号 = 票据.入库单编号 "
      "WHERE 票据.票据编号 = ? AND 票据.开票日期 IS NULL AND 票据.作废日期 IS NULL AND 票据.核销日期 IS NULL "
      "AND 票据入库单.票据类型编号 = ? "
      "AND EXISTS (SELECT 1 FROM 票据领用清单 WHERE 票据领用清单.入库单编号 = 票据.入库单编号) "
      "ORDER BY 票据.ID",
      {number, type});
  if (!q.next()) return std::nullopt;
  return 空白票据{q.integer("PJID"), q.text("入库单编号")};
}

// A grid exactly as high as its rows: no empty band below them.
void fitHeight(FlexGrid* g) {
  // Row heights are in units of a fifteenth of a pixel, so each is divided before it is added:
  // four rows of 300 give 4 × 20 = 80 pixels. The frame is then counted twice, for the top and the
  // bottom edge.
  int h = 0;
  for (int r = 0; r < g->Rows(); ++r) h += g->RowHeight(r) / 15;
  g->setFixedHeight(h + 2 * g->frameWidth());
}

QString errorBox(const DbError& e) { return "错误代码：" + QString::number(e.number()) + " 错误描述：" + e.description(); }

}  // namespace

// The caller lookup, the printer dialog and the default printer are held as replaceable callables,
// and the code that uses them tests for an empty one first. They are set before buildControls so
// that no control exists without them.
frm百旺增值税发票打印::frm百旺增值税发票打印() : ChildWindow(k百旺增值税发票打印窗口) {
  setCaption("百旺增值税发票打印");
  查找窗口 = [](const QString& name) -> QWidget* { return windowRegistry().instance(name); };
  打印机设置对话框 = [this] {
    QPrinter printer;
    QPrintDialog d(&printer, this);
    return print_output::runDialog(d) == QDialog::Accepted;
  };
  默认打印机 = [] { return invoicing::默认打印机名称(); };
  开票人配置路径 = invoicing::开票人配置文件();
  buildControls();
}

void frm百旺增值税发票打印::buildControls() {
  Picture1 = named<QFrame>(body(), "Picture1");
  auto* v = new QVBoxLayout(Picture1);
  // The position in this table is also the index into Text1, and the rest of the code relies on
  // those numbers (1 code, 2 number, 8 total, 9 issue type). The two layout loops below change
  // only the order on screen; together they place each of the ten boxes once.
  const char* labels[10] = {"发票类型", "发票代码", "发票号码", "开票日期", "收款人", "复核人", "开票人", "备注", "价税合计", "开票类型"};
  for (int i = 0; i < 10; ++i) Text1[size_t(i)] = named<QLineEdit>(Picture1, QString("Text1(%1)").arg(i));
  Text1[9]->setMinimumWidth(90);
  Text1[0]->setMinimumWidth(150);
  Text1[1]->setMinimumWidth(130);
  Text1[2]->setMinimumWidth(100);
  Text1[3]->setMinimumWidth(90);
  auto* head = new QGridLayout;
  int col = 0;
  for (int i : {9, 0, 1, 2, 3}) {
    head->addWidget(new QLabel(labels[i], Picture1), 0, col++);
    head->addWidget(Text1[size_t(i)], 0, col++);
  }
  v->addLayout(head);
  // Builds the buyer and the seller grid alike. Column 2 holds the values, and its row order
  // (name, tax number, address, bank) is the one in which 购方 and the seller fields are read and
  // written, so the rows can't be reordered here alone.
  auto grid = [&](const QString& name, const QString& side) {
    auto* g = named<FlexGrid>(Picture1, name);
    g->setRows(4);
    g->setCols(3);
    g->setFixedRows(0);
    g->setFixedCols(1);
    g->setColWidth(0, 900);
    g->setColWidth(1, 2000);
    g->setColWidth(2, 8000);
    const char* fields[4] = {"名称", "纳税人识别号", "地址及电话", "开户行及账号"};
    for (int r = 0; r < 4; ++r) {
      // The same text goes into column 0 of each row so that the free merge set below joins the
      // four cells into one tall side heading.
      g->setTextMatrix(r, 0, side);
      g->setTextMatrix(r, 1, fields[r]);
    }
    g->setMergeCells(FlexGrid::flexMergeFree);
    g->setMergeCol(0, true);
    g->setFixedAlignment(0, FlexGrid::flexAlignCenterCenter);
    g->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    fitHeight(g);
    return g;
  };
  MSFlexGrid1 = grid("MSFlexGrid1", "购买方");
  v->addWidget(MSFlexGrid1);
  MSFlexGrid2 = named<FlexGrid>(Picture1, "MSFlexGrid2");
  // One heading row and eight rows for items and the total. The last column has width 0: it is not
  // seen, but its text is still copied into the item lines of the issue message.
  MSFlexGrid2->setRows(9);
  MSFlexGrid2->setCols(9);
  MSFlexGrid2->setFixedRows(1);
  MSFlexGrid2->setFixedCols(0);
  MSFlexGrid2->setRowTexts(0, {"项目", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额", ""});
  // The unit price is written with ten decimals: its column takes them whole.
  const int widths[9] = {2000, 1700, 700, 900, 2000, 1300, 700, 1200, 0};
  for (int c = 0; c < 9; ++c) MSFlexGrid2->setColWidth(c, widths[c]);
  fitHeight(MSFlexGrid2);
  v->addWidget(MSFlexGrid2);
  MSFlexGrid3 = grid("MSFlexGrid3", "销售方");
  v->addWidget(MSFlexGrid3);
  auto* foot = new QGridLayout;
  col = 0;
  for (int i : {7, 8, 4, 5, 6}) {
    foot->addWidget(new QLabel(labels[i], Picture1), 0, col++);
    foot->addWidget(Text1[size_t(i)], 0, col++);
  }
  v->addLayout(foot);
  // Each editor is a child of its grid, not of the grid's viewport; 打开编辑框 has to allow for that
  // when it places the editor over a cell.
  Text5 = named<QLineEdit>(MSFlexGrid1, "Text5");
  Text6 = named<QLineEdit>(MSFlexGrid3, "Text6");
  for (QLineEdit* e : {Text5, Text6}) {
    e->hide();
    // The filter is what brings focus events of the two editors to eventFilter; without it the
    // GotFocus handlers would not run.
    e->installEventFilter(this);
  }
  auto* buttons = new QHBoxLayout;
  Command2 = named<QPushButton>(Picture1, "Command2", "发票打印");
  Command3 = named<QPushButton>(Picture1, "Command3", "发票重打");
  Command8 = named<QPushButton>(Picture1, "Command8", "发票作废");
  Command4 = named<QPushButton>(Picture1, "Command4", "打印机设置");
  Command5 = named<QPushButton>(Picture1, "Command5", "打印页边距设置");
  Command1 = named<QPushButton>(Picture1, "Command1", "关闭");
  for (QPushButton* b : {Command2, Command3, Command8, Command4, Command5, Command1}) buttons->addWidget(b);
  v->addLayout(buttons);
  Label3 = named<QLabel>(Picture1, "Label3",
                         "重要提示：在打印发票过程中请仔细阅读弹出对话框的提示内容，并根据实际情况做出正确的操作！");
  v->addWidget(Label3);
  Picture1->adjustSize();
  // Opened a little larger than the panel it centres (it is maximised when
  // it becomes active).
  resize(Picture1->width() + 40, Picture1->height() + 40);

  // The margin panel.
  Picture3 = named<QFrame>(body(), "Picture3");
  Picture3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Picture3->setAutoFillBackground(true);
  auto* pv = new QGridLayout(Picture3);
  pv->addWidget(new QLabel("打印页边距设置", Picture3), 0, 0, 1, 2);
  Image1 = named<QPushButton>(Picture3, "Image1", "×");
  Image1->setFlat(true);
  pv->addWidget(Image1, 0, 2);
  for (int i = 0; i < 2; ++i) {
    Text4[size_t(i)] = named<QLineEdit>(Picture3, QString("Text4(%1)").arg(i));
    Text4[size_t(i)]->setReadOnly(true);
    Text3[size_t(i)] = named<QLineEdit>(Picture3, QString("Text3(%1)").arg(i));
    Text3[size_t(i)]->setMaxLength(20);
  }
  Text2 = named<QLineEdit>(Picture3, "Text2");
  Text2->setReadOnly(true);
  pv->addWidget(new QLabel("开票部门", Picture3), 1, 0);
  pv->addWidget(Text4[0], 1, 1, 1, 2);
  pv->addWidget(new QLabel("开票终端地点", Picture3), 2, 0);
  pv->addWidget(Text4[1], 2, 1, 1, 2);
  pv->addWidget(new QLabel("当前打印机", Picture3), 3, 0);
  pv->addWidget(Text2, 3, 1, 1, 2);
  pv->addWidget(new QLabel("打印页上边距", Picture3), 4, 0);
  pv->addWidget(Text3[0], 4, 1);
  pv->addWidget(new QLabel("（整数，可正负）", Picture3), 4, 2);
  pv->addWidget(new QLabel("打印页左边距", Picture3), 5, 0);
  pv->addWidget(Text3[1], 5, 1);
  pv->addWidget(new QLabel("（整数，可正负）", Picture3), 5, 2);
  Command6 = named<QPushButton>(Picture3, "Command6", "保存");
  Command7 = named<QPushButton>(Picture3, "Command7", "关闭");
  pv->addWidget(Command6, 6, 1);
  pv->addWidget(Command7, 6, 2);
  Picture3->adjustSize();
  // Hidden until Command5_Click opens it; Form_Resize leaves it alone while it is hidden.
  Picture3->hide();

  on(MSFlexGrid1, &FlexGrid::Click, this, [this] { MSFlexGrid1_Click(); });
  on(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3_Click(); });
  // 13 is the carriage return code that the KeyPress handlers test for.
  on(Text5, &QLineEdit::returnPressed, this, [this] { Text5_KeyPress(13); });
  on(Text6, &QLineEdit::returnPressed, this, [this] { Text6_KeyPress(13); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Image1, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
}

// Empties the boxes and their tags, so a caller has to fill in the invoice after this has run;
// anything set earlier is lost. Only payee, reviewer, issuer and remark can then be typed into.
void frm百旺增值税发票打印::Form_Load() {
  for (QLineEdit* t : Text1) {
    t->clear();
    t->setReadOnly(true);
  }
  Text1_Tag.fill(QString());
  for (int i : {4, 5, 6, 7}) Text1[size_t(i)]->setReadOnly(false);
  setButtons(false, false, false);
  MSFlexGrid2->setColWidth(8, 0);
}

// The combinations in use mark the stages: print alone once a number is known, reprint and void
// after an issue, void alone after a failed void, and none when a precondition is missing.
void frm百旺增值税发票打印::setButtons(bool print, bool reprint, bool voidIt) {
  Command2->setEnabled(print);
  Command3->setEnabled(reprint);
  Command8->setEnabled(voidIt);
}

void frm百旺增值税发票打印::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // The zero timer lets the show event finish before activation starts its database reads and
  // message boxes. Two shows in quick succession can queue two calls; the test at the top of
  // Form_Activate drops the second.
  if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frm百旺增值税发票打印::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  Form_Resize();
}

// The invoice panel stays centred in the window, its size kept.
void frm百旺增值税发票打印::Form_Resize() {
  Picture1->move((body()->width() - Picture1->width()) / 2, (body()->height() - Picture1->height()) / 2);
  // A hidden margin panel needs no move here, since Command5_Click centres it again on opening.
  if (Picture3->isVisible())
    Picture3->move((body()->width() - Picture3->width()) / 2, (body()->height() - Picture3->height()) / 2);
}

void frm百旺增值税发票打印::Form_Activate() {
  if (activated_) return;
  // Set before processEvents below, which can deliver further events and so lead back into this
  // method.
  activated_ = true;
  if (isVisible()) setWindowState(windowState() | Qt::WindowMaximized);
  QApplication::processEvents();
  const Database& db = 数据库连接;
  invoicing::部门税控钥匙 key;
  // One try covers the three reads, so an error in the server settings also skips the key, and the
  // method ends in the branch for a missing key.
  try {
    const invoicing::开票服务器信息 s = invoicing::读取开票服务器设置(db);
    状态.服务器地址 = s.服务器地址;
    状态.服务器端口 = s.服务器端口;
    状态.销方税号 = s.纳税人识别号;
    状态.销方名称 = s.纳税人名称;
    状态.销方地址电话 = s.地址电话;
    状态.销方银行账号 = s.银行账号;
    MSFlexGrid3->setColTexts(2, {s.纳税人名称, s.纳税人识别号, s.地址电话, s.银行账号});
    if (!s.有) {
      MsgBox("开票服务器及纳税人信息没有设置！" + CRLF + "请先去进行【开票服务器及纳税人设置】！", vbInformation, T);
      setButtons(false, false, false);
      return;
    }
    const invoicing::开票人名称 names = invoicing::读取开票人配置(开票人配置路径);
    // An empty name in the configuration leaves the box as it is instead of clearing it.
    if (!names.收款人.isEmpty()) Text1[4]->setText(names.收款人);
    if (!names.复核人.isEmpty()) Text1[5]->setText(names.复核人);
    if (!names.开票人.isEmpty()) Text1[6]->setText(names.开票人);
    QApplication::processEvents();
    key = invoicing::读取开票部门税控钥匙(db, 当前部门编号, MSFlexGrid3_Tag);
  } catch (const DbError& e) {
    MsgBox(errorBox(e), vbInformation, T);
    key = {};
  }
  // A failed read counts as no key: the seller lines are then empty, and
  // they replace the grid's address and bank rows either way.
  状态.销方地址电话 = key.营业地址及电话;
  状态.销方银行账号 = key.开户银行及账号;
  MSFlexGrid3->setTextMatrix(2, 2, 状态.销方地址电话);
  MSFlexGrid3->setTextMatrix(3, 2, 状态.销方银行账号);
  if (!key.有) {
    MsgBox("开票部门【" + 当前部门名称 + "】" + CRLF + "对应的税控钥匙没有设置！" + CRLF + "请与系统管理员联系！",
           vbInformation, T);
    setButtons(false, false, false);
    return;
  }
  状态.钥匙标识 = key.钥匙标识;
  状态.钥匙密码 = key.钥匙密码;
  // The key's identifier goes in front of the payee: with key "K7" and payee "Li" the box shows
  // "K7Li", and that text is also what the issue message carries as payee.
  Text1[4]->setText(key.钥匙标识 + Text1[4]->text());
  if (状态.销方地址电话.isEmpty() || 状态.销方银行账号.isEmpty()) {
    MsgBox("开票部门的营业地址或开户银行信息没有设置！", vbInformation, T);
    setButtons(false, false, false);
    return;
  }
  QApplication::processEvents();
  // Comes last because it needs the server address, the key identifier and the key password
  // gathered above, and because it is the step that can enable printing.
  获取当前未开票号();
}

// Passes the server address, port and key password to the client. Both the number query and the
// issue call this first and stop when it returns false. It shows the cause itself; the callers add
// a second message about the key.
bool frm百旺增值税发票打印::发送参数设置() {
  const auto r = invoicing::税控报文交换(invoicing::参数设置报文(状态.服务器地址, 状态.服务器端口, 状态.钥匙密码));
  // Two levels of failure are kept apart: here the call itself did not work and the error code
  // comes from the call, while below the client answered but refused.
  if (!r.调用成功) {
    MsgBox("错误代码：" + QString::number(r.错误代码) + " 错误描述：" + r.错误描述, vbInformation, T);
    return false;
  }
  if (r.回复.成功) return true;
  if (!r.回复.有返回信息) {
    // A refusal whose message text cannot be read is an error of the reading
    // itself: there is no piece after the element's name.
    MsgBox("错误代码：9 错误描述：下标越界", vbInformation, T);
    return false;
  }
  MsgBox("参数设置报文返回错误信息：" + CRLF + "【" + 解析返回信息(r) + "】", vbInformation, T);
  return false;
}

QString frm百旺增值税发票打印::当前发票说明() const {
  return "【代码：" + Text1[1]->text() + " ， 号码：" + Text1[2]->text() + "】";
}

void frm百旺增值税发票打印::获取当前未开票号() {
  if (!发送参数设置()) {
    MsgBox("获取税控服务器信息失败！" + CRLF + "请检查是否插入税控钥匙！" + CRLF + "税控钥匙标识是【" + 状态.钥匙标识 + "】",
           vbInformation, T);
    setButtons(false, false, false);
    return;
  }
  // The type code is derived here with 推定发票类型代码; the stricter 发票类型代码, whose empty result stops the
  // work, is used only from the print button on.
  const auto r = invoicing::税控报文交换(
      invoicing::查询当前未开票号报文(状态.钥匙标识, invoicing::推定发票类型代码(Text1[0]->text())));
  // A successful reply counts only if it names both code and number, since the two are shown and
  // compared with the issued invoice later. This is the one branch that enables the print button.
  if (r.成功() && r.回复.has("dqfpdm") && r.回复.has("dqfphm")) {
    解析当前发票号(r.回复);
    Text1[1]->setText(状态.开具代码);
    Text1[2]->setText(状态.开具号码);
    setButtons(true, false, false);
    return;
  }
  // A reply can succeed and still lack the number; it then carries no error text worth showing, so
  // a text of our own is used.
  const QString text = r.成功() ? QString("返回信息中没有当前发票代码或号码") : 解析返回信息(r);
  MsgBox("查询当前未开票号报文返回错误信息：" + CRLF + "【" + text + "】" + CRLF + CRLF + "请关闭发票打印画面，重新调用打印画面！",
         vbInformation, T);
  // Cleared so that a number left in the boxes can't be taken for the next free one.
  Text1[1]->clear();
  Text1[2]->clear();
  setButtons(false, false, false);
}

bool frm百旺增值税发票打印::发送页边距设置() {
  invoicing::打印页边距 m;
  try {
    // Read from the database for each issue, so margins saved in the panel apply to the next print
    // without reopening the window.
    m = invoicing::读取打印页边距(数据库连接, 当前部门编号, MSFlexGrid3_Tag);
  } catch (const DbError& e) {
    MsgBox(errorBox(e), vbInformation, T);
    return false;
  }
  const auto r = invoicing::税控报文交换(
      invoicing::页边距设置报文(invoicing::推定发票类型代码(Text1[0]->text()), m.上, m.左));
  if (r.成功()) return true;
  MsgBox("打印页边距设置报文返回错误信息：" + CRLF + "【" + 解析返回信息(r) + "】", vbInformation, T);
  return false;
}

// Finds the total by its label because the number of item lines varies. The search starts at 1 to
// pass the heading row and gives -1 when no row is labelled; Command2_Click stops on that before
// it takes a serial.
int frm百旺增值税发票打印::合计行() const {
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
    if (MSFlexGrid2->TextMatrix(r, 0) == "合计") return r;
  return -1;
}

// Takes the serial first, which also stores the request row, and then gathers the invoice from the
// controls. An empty result means that no serial was obtained and the messages have been shown.
// After a serial is taken, the caller must remove the row if the issue is refused.
QString frm百旺增值税发票打印::生成发票开具报文(const QString& type) {
  const invoicing::流水号结果 s = invoicing::生成发票请求流水号(数据库连接, 当前部门编号, type, Clock::today());
  状态.请求流水号 = s.流水号;
  if (s.流水号.isEmpty()) {
    MsgBox("发票请求流水号函数出错！" + CRLF + "错误代码: " + QString::number(s.错误代码) + " 错误描述: " + s.错误描述,
           vbInformation, T);
    MsgBox("发票请求流水号生成失败，请重新打印！", vbInformation, T);
    return {};
  }
  invoicing::发票开具内容 c;
  c.钥匙标识 = 状态.钥匙标识;
  c.类型代码 = type;
  c.请求流水号 = s.流水号;
  c.开票类型 = Text1[9]->text();
  // For a negative invoice this tag names the original one; Command2_Click splits the same text at
  // the bar for the request row.
  c.原发票标记 = Text1_Tag[9];
  c.销方税号 = 状态.销方税号;
  c.销方名称 = 状态.销方名称;
  c.销方地址电话 = 状态.销方地址电话;
  c.销方银行账号 = 状态.销方银行账号;
  for (int r = 0; r < 4; ++r) c.购方[size_t(r)] = MSFlexGrid1->TextMatrix(r, 2);
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
    const QString item = MSFlexGrid2->TextMatrix(r, 0);
    // Unused rows and the total row are not item lines; sending the total as an item would count
    // the amounts twice.
    if (item.isEmpty() || item == "合计") continue;
    std::array<QString, 9> l;
    for (int k = 0; k < 9; ++k) l[size_t(k)] = MSFlexGrid2->TextMatrix(r, k);
    c.行.push_back(l);
  }
  const int total = 合计行();
  c.合计金额 = MSFlexGrid2->TextMatrix(total, 5);
  c.合计税额 = MSFlexGrid2->TextMatrix(total, 7);
  c.价税合计 = Text1[8]->text();
  c.备注 = Text1[7]->text();
  c.收款人 = Text1[4]->text();
  c.复核人 = Text1[5]->text();
  c.开票人 = Text1[6]->text();
  return invoicing::发票开具报文(c);
}

QString frm百旺增值税发票打印::生成发票打印报文(const QString& type, const QString& code, const QString& number) const {
  return invoicing::发票打印报文(状态.钥匙标识, type, code, number);
}

// A void message also carries the invoice's total amount and the issuer, so the total row and the
// issuer box must still hold what they held at the issue.
QString frm百旺增值税发票打印::生成发票作废报文(const QString& type, const QString& code, const QString& number) const {
  return invoicing::发票作废报文(状态.钥匙标识, type, code, number, MSFlexGrid2->TextMatrix(合计行(), 5),
                                 Text1[6]->text());
}

void frm百旺增值税发票打印::解析当前发票号(const invoicing::税控回复& reply) {
  状态.开具代码 = reply.value("dqfpdm");
  状态.开具号码 = reply.value("dqfphm");
}

// A reply that confirms the issue without naming the invoice is taken as the
// invoice shown.
void frm百旺增值税发票打印::解析开具发票号(const invoicing::税控回复& reply) {
  const QString shownCode = Text1[1]->text(), shownNumber = Text1[2]->text();
  // Code and number fall back separately: a reply with only a number is joined with the code on
  // screen.
  状态.开具代码 = reply.has("fpdm") ? reply.value("fpdm") : shownCode;
  状态.开具号码 = reply.has("fphm") ? reply.value("fphm") : shownNumber;
}

QString frm百旺增值税发票打印::解析返回信息(const invoicing::税控交换结果& exchange) { return exchange.信息(); }

// ---- buyer and seller grids ----------------------------------------------------------------

void frm百旺增值税发票打印::打开编辑框(FlexGrid* grid, QLineEdit* editor) {
  // The editor belongs to the cell it is laid over, also when another cell
  // of the grid is clicked while it stays open.
  editor->setProperty("编辑行", grid->Row());
  const QRect cell = grid->viewportCellRect(grid->Row(), grid->Col());
  // The cell rectangle is relative to the viewport, while the editor is placed relative to the
  // grid, so the viewport's offset is added.
  editor->setGeometry(cell.translated(grid->viewport()->pos()));
  editor->setText(grid->TextMatrix(grid->Row(), grid->Col()));
  editor->show();
  editor->raise();
  editor->setFocus();
  editor->selectAll();
}

// Enter is the only way a typed text reaches the grid; an editor hidden by a click elsewhere drops
// it. After the write the editor moves down one row: Enter in row 1 stores that row and reopens on
// row 2, and Enter in row 3, the last, closes the editor.
void frm百旺增值税发票打印::编辑框回车(FlexGrid* grid, QLineEdit* editor, int) {
  const int row = editor->property("编辑行").toInt();
  grid->setTextMatrix(row, 2, editor->text());
  if (row >= 3) {
    editor->hide();
    return;
  }
  grid->setRow(row + 1);
  grid->setCol(2);
  打开编辑框(grid, editor);
}

void frm百旺增值税发票打印::MSFlexGrid1_Click() {
  // Only one of the two editors is open at a time, so a click in one grid closes the editor of the
  // other.
  Text6->hide();
  if (MSFlexGrid1->Col() != 2) return;
  打开编辑框(MSFlexGrid1, Text5);
}

bool frm百旺增值税发票打印::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (watched == Text5) Text5_GotFocus();
    else if (watched == Text6) Text6_GotFocus();
  }
  // The event is passed on after the text is selected; swallowing it would keep the editor from
  // handling its own focus.
  return ChildWindow::eventFilter(watched, e);
}

void frm百旺增值税发票打印::Text5_GotFocus() { Text5->selectAll(); }
void frm百旺增值税发票打印::Text6_GotFocus() { Text6->selectAll(); }

void frm百旺增值税发票打印::Text5_KeyPress(int keyAscii) {
  if (keyAscii == 13) 编辑框回车(MSFlexGrid1, Text5, 0);
}

void frm百旺增值税发票打印::MSFlexGrid3_Click() {
  Text5->hide();
  // The seller's name and tax number (rows 0 and 1) come from the server settings and can't be
  // edited here; a click on them also closes an open editor.
  if (MSFlexGrid3->Row() < 2) {
    Text6->hide();
    return;
  }
  if (MSFlexGrid3->Col() != 2) return;
  打开编辑框(MSFlexGrid3, Text6);
}

void frm百旺增值税发票打印::Text6_KeyPress(int keyAscii) {
  if (keyAscii == 13) 编辑框回车(MSFlexGrid3, Text6, 2);
}

// ---- issue and print -----------------------------------------------------------------------

void frm百旺增值税发票打印::Command2_Click() {
  // The checks run before a serial is taken: receipt form, the cashier's two answers, client
  // parameters, margins, invoice type and total row. A refusal in any of them therefore leaves no
  // request row behind.
  状态.入库单编号.clear();
  Text5->hide();
  Text6->hide();
  std::optional<空白票据> receipt;
  try {
    receipt = 查找空白票据(数据库连接, Text1[2]->text(), Text1_Tag[0]);
  } catch (const DbError& e) {
    MsgBox(errorBox(e), vbInformation, T);
    return;
  }
  if (!receipt) {
    MsgBox("发票号码【" + Text1[2]->text() + "】" + CRLF + "未做票据入库及领用处理！" + CRLF + "请先进行发票入库及领用操作！");
    setButtons(false, false, false);
    return;
  }
  状态.票据ID = receipt->ID;
  状态.入库单编号 = receipt->入库单编号;
  // This second copy of the book number outlives the field in 状态, which is emptied at each start
  // of this method; it is put back from here before a result is returned.
  Text1_Tag[2] = receipt->入库单编号;
  MsgBox("请检查打印机是否已连接，并且电源已打开！", vbExclamation, T);
  if (MsgBox("请检查当前打印的发票" + CRLF + 当前发票说明() + CRLF + "是否与打印机中的第一张发票号码一致？",
             vbQuestion | vbYesNo, T) != vbYes)
    return;
  if (MsgBox("您确定要打印发票吗？", vbYesNo, T) != vbYes) return;
  // The parameters are sent again although activation did so already, so that the issue works with
  // this window's server and key.
  if (!发送参数设置()) {
    MsgBox("获取税控服务器信息失败！" + CRLF + "请检查是否插入税控钥匙！" + CRLF + "税控钥匙标识是【" + 状态.钥匙标识 + "】",
           vbInformation, T);
    return;
  }
  if (!发送页边距设置()) {
    MsgBox("打印页边距设置失败！请重新设置打印页边距！", vbInformation, T);
    return;
  }
  const QString type = invoicing::发票类型代码(Text1[0]->text());
  if (type.isEmpty()) {
    MsgBox("发票类型不正确！" + CRLF + "程序只支持百旺金赋增值税发票打印!", vbInformation, T);
    return;
  }
  // The totals come from the row the caller labelled "合计"; without it there
  // are no totals to send.
  const int total = 合计行();
  if (total < 0) {
    MsgBox("发票明细没有合计行，不能开具发票！", vbInformation, T);
    return;
  }
  const QString request = 生成发票开具报文(type);
  // The messages have been shown inside, and with no serial there is no row to remove.
  if (request.isEmpty()) return;
  const auto r = invoicing::税控报文交换(request);
  if (!r.成功()) {
    MsgBox("发票开具报文返回错误信息：" + CRLF + "【" + 解析返回信息(r) + "】" + CRLF + CRLF + "发票【" +
               Text1[2]->text() + "】开具失败！",
           vbInformation, T);
    // The request row was stored before the exchange, so a refused issue takes it out again. An
    // error in doing so is only reported; the issue has failed either way.
    try {
      invoicing::删除发票请求(数据库连接, 状态.请求流水号);
    } catch (const DbError& e) {
      MsgBox(errorBox(e), vbInformation, T);
    }
    return;
  }
  // From here the invoice exists in the tax-control system: it is handed back
  // to the caller whatever happens next (a close included).
  解析开具发票号(r.回复);
  状态.待回传 = true;
  if (状态.开具代码 != Text1[1]->text() || 状态.开具号码 != Text1[2]->text()) {
    // The client issued another invoice than the one shown (another
    // workstation used the key meanwhile): the paper and the result follow
    // the issued number.
    Text1[1]->setText(状态.开具代码);
    Text1[2]->setText(状态.开具号码);
    try {
      // Receipt ID and book belong to one particular paper form, so they are looked up again under
      // the number that was really issued.
      if (const auto other = 查找空白票据(数据库连接, 状态.开具号码, Text1_Tag[0])) {
        状态.票据ID = other->ID;
        状态.入库单编号 = other->入库单编号;
        Text1_Tag[2] = other->入库单编号;
      }
    } catch (const DbError&) {
    }
    MsgBox("税控系统实际开具的发票为" + 当前发票说明() + "，" + CRLF + "请按此号码核对打印机中的纸质发票！", vbExclamation, T);
  }
  invoicing::开具记录 rec;
  // The request row takes the day of the issue, without its time.
  rec.请求日期 = Clock::today().startOfDay();
  rec.入库单编号 = 状态.入库单编号;
  rec.发票代码 = 状态.开具代码;
  rec.发票号码 = 状态.开具号码;
  rec.开票类型 = Text1[9]->text();
  rec.红字 = Text1[9]->text() == "负数票开具";
  // The tag has the form code|number: "0440|1234" gives code "0440" and number "1234". Without a
  // bar the whole text is the code and the number stays empty.
  const int bar = Text1_Tag[9].indexOf('|');
  rec.原发票代码 = bar < 0 ? Text1_Tag[9] : Text1_Tag[9].left(bar);
  rec.原发票号码 = bar < 0 ? QString() : Text1_Tag[9].mid(bar + 1);
  for (int k = 0; k < 4; ++k) rec.购方[size_t(k)] = MSFlexGrid1->TextMatrix(k, 2);
  rec.合计金额 = Money::parseOrZero(MSFlexGrid2->TextMatrix(total, 5).trimmed());
  rec.合计税额 = Money::parseOrZero(MSFlexGrid2->TextMatrix(total, 7).trimmed());
  // A failed save does not stop the print, because the invoice can't be taken back by a database
  // error. The message names the serial so that the row can be corrected by hand.
  try {
    invoicing::记录发票开具(数据库连接, 状态.请求流水号, rec);
  } catch (const DbError& e) {
    MsgBox("发票" + 当前发票说明() + "已开具，但开具记录保存失败：" + CRLF + 用户可读说明(e) + CRLF + CRLF +
               "请继续打印，并通知系统管理员核对发票请求记录（流水号" + 状态.请求流水号 + "）！",
           vbExclamation, T);
  }
  打印并确认(type);
}

// Sends 20004 for the issued invoice and asks the cashier about the paper.
// True when the print was confirmed (the window has then closed).
bool frm百旺增值税发票打印::打印并确认(const QString& type) {
  // Code and number come from 状态, as the issue reply set them, so a reprint asks for the same
  // invoice again.
  const auto p = invoicing::税控报文交换(生成发票打印报文(type, 状态.开具代码, 状态.开具号码));
  if (p.成功()) {
    if (MsgBox("请检查发票打印是否正确？" + CRLF + "如果正确，程序将继续做票据最终处理！" + CRLF +
                   "如果不正确，请选择【发票重打】或者【发票作废】操作！",
               vbQuestion | vbYesNo) == vbYes) {
      状态.入库单编号 = Text1_Tag[2];
      回传结果("打印成功");
      return true;
    }
  } else {
    MsgBox("发票打印报文返回错误信息：" + CRLF + "【" + 解析返回信息(p) + "】" + CRLF + CRLF + "发票【" +
               Text1[2]->text() + "】打印失败！" + CRLF + "请选择【发票重打】或者【发票作废】操作！",
           vbInformation, T);
  }
  // Reached both when the print failed and when the cashier answers that the paper is wrong. The
  // print button stays off, since it would issue a second invoice instead of printing this one.
  setButtons(false, true, true);
  return false;
}

void frm百旺增值税发票打印::回传结果(const QString& status) {
  // Written before the close: 写回结果 sets 已回传, and QueryUnload then lets the window go without
  // asking.
  写回结果(status);
  closeWindow();
}

// The result is one text of four pieces, book number, invoice number, receipt ID and status, such
// as "B01,1234,57,打印成功". The caller must split it in this order.
void frm百旺增值税发票打印::写回结果(const QString& status) {
  状态.已回传 = true;
  状态.待回传 = false;
  // Ties the Tag this window was opened with to the caller's window name and to the button that
  // receives the result.
  struct Caller {
    const char* tag;
    const char* window;
    const char* button;
  };
  static const Caller callers[] = {{"前台收款", "frm前台收款处理", "Command16"},
                                   {"内换票处理", "frm内部凭证换税控发票处理", "Command5"},
                                   {"大业主收款", "frm大业主收款处理", "Command1"}};
  for (const Caller& c : callers) {
    if (Tag != c.tag) continue;
    // The window is looked up only now, since it may have been closed in the meantime; if it or
    // its button isn't found, nothing is written.
    QWidget* w = 查找窗口 ? 查找窗口(c.window) : nullptr;
    if (auto* b = w ? w->findChild<QPushButton*>(c.button) : nullptr)
      b->setProperty("Tag", 状态.入库单编号 + "," + Text1[2]->text() + "," + QString::number(状态.票据ID) + "," + status);
  }
}

void frm百旺增值税发票打印::Command1_Click() { closeWindow(); }

void frm百旺增值税发票打印::QueryUnload(bool& cancel) {
  if (状态.已回传) return;
  // Tested before 待回传, because a voided invoice must not be handed back as issued. Answering No
  // closes without the void record; answering Yes keeps the window open if the save fails again.
  // In both cases where it closes, the caller is told of the void.
  if (状态.作废待记录) {
    if (MsgBox("发票" + 当前发票说明() + "已在税控系统作废，但作废记录保存失败！" + CRLF + CRLF + "是否重试保存作废记录？",
               vbQuestion | vbYesNo, T) == vbYes &&
        !保存作废记录()) {
      cancel = true;
      return;
    }
    状态.入库单编号 = Text1_Tag[2];
    写回结果("发票作废");
    return;
  }
  if (状态.待回传) {
    // The invoice is issued in the tax-control system: closing hands it back
    // so the caller records it, unless the cashier voids it first.
    if (MsgBox("发票" + 当前发票说明() + "已经开具，尚未确认打印！" + CRLF +
                   "关闭画面将按已开具发票完成本次收款；如纸质发票已损坏，请先选择【发票作废】。" + CRLF + CRLF +
                   "您确定要关闭吗？",
               vbQuestion | vbYesNo, T) != vbYes) {
      cancel = true;
      return;
    }
    状态.入库单编号 = Text1_Tag[2];
    // This status differs from "打印成功" because the cashier never confirmed the paper.
    写回结果("已开具");
  }
}

// ---- reprint and void -----------------------------------------------------------------------

// The type code of the invoice shown; empty after a message when the type
// is not one the client knows.
QString frm百旺增值税发票打印::选定发票类型() {
  const QString type = invoicing::发票类型代码(Text1[0]->text());
  if (type.isEmpty()) MsgBox("发票类型不正确！", vbInformation, T);
  return type;
}

void frm百旺增值税发票打印::Command3_Click() {
  if (MsgBox("【发票重打】说明：" + CRLF + "重新打印发票是指在【发票打印】过程中出现打印机等故障" + CRLF +
                 "但是与发票号码对应的纸质发票是完好的，" + CRLF + "这种情况下可以使用【发票重打】，否则使用【发票作废】！" +
                 CRLF + CRLF + "您确定要重新打印发票吗？",
             vbQuestion | vbYesNo, T) != vbYes)
    return;
  const QString type = 选定发票类型();
  if (type.isEmpty()) return;
  // Sends only the print message: no new serial is taken and nothing is issued. If this print
  // fails too, the buttons remain ready for another try or a void.
  打印并确认(type);
}

// Can be called repeatedly: 作废待记录 is cleared only after the save succeeds, so after an error the
// void button and the close both still find the record owing.
bool frm百旺增值税发票打印::保存作废记录() {
  try {
    // Both rows take the day of the void, without its time.
    invoicing::记录发票作废(数据库连接, 状态.请求流水号, Text1_Tag[2], Text1[2]->text(), Text1[6]->text(),
                            Clock::today().startOfDay());
    状态.作废待记录 = false;
    return true;
  } catch (const DbError& e) {
    MsgBox("发票" + 当前发票说明() + "已在税控系统作废，但作废记录保存失败：" + CRLF + 用户可读说明(e) + CRLF + CRLF +
               "请排除故障后再次点击【发票作废】保存作废记录！",
           vbExclamation, T);
    return false;
  }
}

void frm百旺增值税发票打印::Command8_Click() {
  // Comes before the questions and the exchange, since a second void message for the same invoice
  // must not be sent just because the database failed.
  if (状态.作废待记录) {
    // The client has voided the invoice already: only the record is retried.
    if (!保存作废记录()) return;
    状态.入库单编号 = Text1_Tag[2];
    回传结果("发票作废");
    return;
  }
  if (MsgBox("【发票作废】说明：" + CRLF + "发票作废是指在【发票打印】过程中出现卡纸等故障，" + CRLF +
                 "导致当前发票号码的纸质发票打印作废！" + CRLF + "这种情况下可以使用【发票作废】，否则使用【发票重打】！" +
                 CRLF + CRLF + "您确定要作废当前发票吗？",
             vbQuestion | vbYesNo, T) != vbYes)
    return;
  const QString type = 选定发票类型();
  if (type.isEmpty()) return;
  if (MsgBox("当前已开具发票：" + CRLF + 当前发票说明() + CRLF + CRLF + "您确定要作废当前已开具的发票吗？", vbQuestion | vbYesNo, T) !=
      vbYes)
    return;
  const auto r = invoicing::税控报文交换(生成发票作废报文(type, 状态.开具代码, 状态.开具号码));
  if (!r.成功()) {
    MsgBox("发票作废报文返回错误信息：" + CRLF + "【" + 解析返回信息(r) + "】" + CRLF + CRLF + "当前已开具发票：" +
               CRLF + 当前发票说明() + "作废失败！" + CRLF + "请重新操作！",
           vbInformation, T);
    // After a refused void only another void is offered; 待回传 is still set, so a close hands the
    // invoice back as issued.
    setButtons(false, false, true);
    return;
  }
  MsgBox("当前已开具发票：" + CRLF + 当前发票说明() + "已作废成功！", vbInformation, T);
  // The flags change before the save: if it fails, the window already knows the invoice as voided
  // and no longer as issued.
  状态.待回传 = false;
  状态.作废待记录 = true;
  if (!保存作废记录()) {
    setButtons(false, false, true);
    return;
  }
  状态.入库单编号 = Text1_Tag[2];
  回传结果("发票作废");
}

// Replaces the key in 状态 with the one of an office; with several rows the lowest ID is taken, and
// without a row 状态 is left as it was. A DbError is not caught here and reaches the caller.
bool frm百旺增值税发票打印::读取管理处税控钥匙(const QString& office) {
  Query q = 数据库连接.query(
      "SELECT 税控钥匙标识, 税控钥匙密码 FROM 开票管理处对应税控钥匙设置 WHERE 管理处代号 = ? AND 删除日期 IS NULL "
      "ORDER BY ID",
      {office});
  if (!q.next()) return false;
  状态.钥匙标识 = q.text("税控钥匙标识");
  // A stored password that can't be read becomes an empty one; the method still returns true.
  状态.钥匙密码 = invoicing::读取税控钥匙密码(q.text("税控钥匙密码")).value_or(QString());
  return true;
}

// Looks for the key by department and by the serial of the first hard disk. False stands for both
// no key and a database error, the latter after a message; 状态 changes only on success.
bool frm百旺增值税发票打印::读取本机税控钥匙() {
  const QString disk = GetHardDiskInfo(0, 2);
  try {
    const std::optional<invoicing::部门税控钥匙> k =
        invoicing::读取本机部门税控钥匙(数据库连接, 当前部门编号, disk, MSFlexGrid3_Tag);
    if (!k) return false;
    状态.钥匙标识 = k->钥匙标识;
    状态.钥匙密码 = k->钥匙密码;
    return true;
  } catch (const DbError& e) {
    MsgBox(errorBox(e), vbInformation, T);
    return false;
  }
}

// Fills 硬盘识别, which the serial and model readers then use, so they must be called only after this
// has returned 1.
int frm百旺增值税发票打印::GetDiskInfo(int nDrive) { return invoicing::GetDiskInfo(nDrive, &硬盘识别); }

// numType 1 gives the model, 2 the serial, and any other value both as "model,serial". A disk that
// can't be read gives an empty text.
QString frm百旺增值税发票打印::GetHardDiskInfo(int numDisk, int numType) {
  if (GetDiskInfo(numDisk) != 1) return {};
  const QString serial = invoicing::硬盘序列号(硬盘识别), model = invoicing::硬盘型号(硬盘识别);
  if (numType == 1) return model;
  if (numType == 2) return serial;
  return model + "," + serial;
}

QString frm百旺增值税发票打印::GetHDlist() {
  if (GetDiskInfo(0) != 1) return QStringLiteral("读取错误");
  return "硬盘物理系列号:" + invoicing::硬盘序列号(硬盘识别);
}

QString frm百旺增值税发票打印::GetDiskVolume(const QString& strDiskName) const {
  return invoicing::GetDiskVolume(strDiskName);
}

// ---- printer and margins ---------------------------------------------------------------------

void frm百旺增值税发票打印::Command4_Click() {
  // A missing dialog callable is treated like a cancelled dialog; an accepted one gives no
  // message.
  if (!打印机设置对话框 || !打印机设置对话框()) MsgBox("取消打印机设置!", vbInformation, T);
}

// Opens the margin panel and disables the invoice panel behind it, so nothing can be issued while
// it is open. The fields are emptied first so that a failed read doesn't leave the values of an
// earlier opening.
void frm百旺增值税发票打印::Command5_Click() {
  Text2->clear();
  Text2->setReadOnly(true);
  for (QLineEdit* e : {Text3[0], Text3[1], Text4[0], Text4[1]}) e->clear();
  Picture3->adjustSize();
  Picture3->move((body()->width() - Picture3->width()) / 2, (body()->height() - Picture3->height()) / 2);
  Picture3->show();
  Picture3->raise();
  Picture1->setEnabled(false);
  Text2->setText(GetDeviceName());
  invoicing::部门税控钥匙 k;
  try {
    k = invoicing::读取开票部门税控钥匙(数据库连接, 当前部门编号, MSFlexGrid3_Tag);
  } catch (const DbError& e) {
    MsgBox(errorBox(e), vbInformation, T);
  }
  // Saving updates the key row of the department, so without such a row the button stays off. A
  // failed read leaves k in its initial state and ends here too.
  Command6->setEnabled(k.有);
  if (!k.有) return;
  Text4[0]->setText(k.部门名称);
  Text4[1]->setText(k.开票机器地点);
  Text3[0]->setText(k.打印上边距);
  Text3[1]->setText(k.打印左边距);
}

QString frm百旺增值税发票打印::GetDeviceName() const {
  const QString entry = 默认打印机 ? 默认打印机().trimmed() : QString();
  // The entry can carry more after the name, separated by commas: "Printer A,winspool,Ne00:" gives
  // "Printer A". Without a comma the whole entry is the name.
  return entry.section(',', 0, 0);
}

void frm百旺增值税发票打印::Command6_Click() {
  // Both margins are checked before anything is written, so one bad value keeps the other from
  // being saved as well. A blank box passes.
  for (int i = 0; i < 2; ++i) {
    const QString t = Text3[size_t(i)]->text().trimmed();
    bool ok = true;
    // A number as written with digits: "inf" or "nan" are letters.
    if (!t.isEmpty()) {
      const double v = t.toDouble(&ok);
      ok = ok && std::isfinite(v);
    }
    if (!ok) {
      MsgBox("必须输入数字！", vbInformation, T);
      Text3[size_t(i)]->setFocus();
      return;
    }
  }
  // A blank margin is bound as a null value, so the column is emptied instead of receiving an
  // empty text.
  auto value = [](const QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed()); };
  try {
    数据库连接.exec(
        "UPDATE 开票部门对应税控钥匙设置 SET 打印机名称 = ?, 打印上边距 = ?, 打印左边距 = ? WHERE 部门代号 = ? AND 管理处代号 = ?",
        {Text2->text(), value(Text3[0]), value(Text3[1]), 当前部门编号, MSFlexGrid3_Tag});
  } catch (const DbError& e) {
    MsgBox(errorBox(e), vbInformation, T);
    return;
  }
  MsgBox("打印页边距设置已保存！", vbInformation, T);
}

// Undoes Command5_Click: the invoice panel has to be enabled again here, or it would stay dead
// after the margin panel is gone. Margins typed but not saved are dropped.
void frm百旺增值税发票打印::Command7_Click() {
  Picture3->hide();
  Picture1->setEnabled(true);
}
