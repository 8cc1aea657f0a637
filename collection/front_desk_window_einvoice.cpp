// The fully digital e-invoice at the front desk: the PC receipt number, the
// recording of the receipt with its lines and the collected rows, the
// request to the e-invoice service and its repetition, the write-off of an
// e-invoice issued elsewhere, the lease and construction panels of lines
// with a special constraint, and the preview sheets.
#include <QDateTime>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "collection/front_desk_window.h"
#include "collection/receipt_lines.h"
#include "common/session.h"
#include "invoicing/einvoice.h"
#include "invoicing/einvoice_preview.h"
#include "invoicing/model_text.h"
#include "toolkit/db/database.h"
#include "toolkit/net/senders.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace collection;
using namespace invoicing;

namespace {

// Issues an e-invoice from the front desk's grids and, on a second path, records one that was
// issued elsewhere. Issuing keeps a fixed order: fetch a PC receipt number, build one posting
// record from the panel and both grids, record it in the database, then send the request. A failed
// request leaves the recorded receipt in place and its number in 全电票据编号, from which Command39
// repeats the request alone. The write-off builds the same kind of record through the same grid
// reader but sends no request. Codes 06 and 03 in the lines decide which extra panel is shown, and
// that panel's hidden state later decides what is stored and previewed. These numbers are columns
// of MSFlexGrid2.
enum { 项目 = 0, 摘要 = 1, 单位 = 2, 数量 = 3, 单价 = 4, 金额 = 5, 税率 = 6, 税额 = 7, 对应科目 = 9,
       项目代号 = 10, 应税科目 = 11, 不含税单价 = 14, 不含税金额 = 15, 特定约束 = 16 };

// Closes the messages for an empty and for a rejected reply. In both cases the receipt is already
// recorded, and the repeat button works from the number this window holds.
const char* const k请重新请求 = "不要关闭画面！请点击【全电票重新请求】按钮！";

QDateEdit* picker(QWidget* parent, const QString& name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(name);
  d->setDisplayFormat("yyyy-MM-dd");
  d->setCalendarPopup(true);
  return d;
}

// Builds one lease-period row and hands its two date boxes back through from and to. Qt's parent
// chain owns the frame and the boxes, so the caller must not delete them.
QFrame* leasePanel(QWidget* parent, const QString& name, QDateEdit** from, QDateEdit** to, const QString& fromName,
                   const QString& toName) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  auto* h = new QHBoxLayout(f);
  h->setContentsMargins(0, 0, 0, 0);
  *from = picker(f, fromName);
  *to = picker(f, toName);
  h->addWidget(new QLabel("不动产租赁 从", f));
  h->addWidget(*from);
  h->addWidget(new QLabel("至", f));
  h->addWidget(*to);
  h->addStretch(1);
  // The hidden state is data, not just looks: 全电发票开具 stores a lease period as soon as one of these
  // panels is not hidden, so a panel has to start hidden.
  f->hide();
  return f;
}

// A list's text as the receipt stores it: an empty text, not NULL, when no
// entry is chosen.
QString 列表文本(const QComboBox* c) {
  // Qt tells a null QString from an empty one although isEmpty() is true for both, hence the
  // isNull() test.
  const QString t = c->currentText();
  return t.isNull() ? QStringLiteral("") : t;
}

// A null and an empty text both become no value. Blanks count as text here, so a caller that wants
// them gone must clean the text first, as is done for the Text16 boxes.
std::optional<QString> textOrNone(const QString& s) {
  if (s.isEmpty()) return std::nullopt;
  return s;
}

}  // namespace

// ---- layout ---------------------------------------------------------------------------

void Frm前台收款处理::buildEInvoice() {
  // The download address of an e-invoice issued elsewhere, beside its code
  // and number on the write-off panel.
  if (!Text17[2]) {
    Text17[2] = named<QLineEdit>(Picture14, "Text17(2)");
    Text17[2]->setMaxLength(500);
    if (auto* h = qobject_cast<QHBoxLayout*>(Picture14->layout())) {
      h->addWidget(named<QLabel>(Picture14, "Label2(3)", "下载地址"));
      h->addWidget(Text17[2], 2);
    }
  }
  auto* row = new QFrame(Picture4);
  row->setObjectName("全电发票附加面板");
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  // The daily mode and the other-charges mode have a lease panel each: 特定约束06处理 shows Picture15
  // with DTPicker5 and DTPicker6 for the daily mode, Picture13 with DTPicker3 and DTPicker4 for
  // the other.
  Picture15 = leasePanel(row, "Picture15", &DTPicker5, &DTPicker6, "DTPicker5", "DTPicker6");
  Picture13 = leasePanel(row, "Picture13", &DTPicker3, &DTPicker4, "DTPicker3", "DTPicker4");
  Picture16 = new QFrame(row);
  Picture16->setObjectName("Picture16");
  auto* g = new QHBoxLayout(Picture16);
  g->setContentsMargins(0, 0, 0, 0);
  // Captions, lengths and Text16 share one index: box 0 takes 100 characters, boxes 1 to 3 take
  // 200. Posting, preview and the required-field checks address the boxes by these numbers, so
  // reordering the captions alone would store texts under the wrong field.
  const char* captions[] = {"土地增值税项目编号", "建筑服务发生地", "详细地址", "建筑项目名称"};
  const int lengths[] = {100, 200, 200, 200};
  for (int i = 0; i < 4; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(captions[i]), Picture16));
    Text16[size_t(i)] = named<QLineEdit>(Picture16, QString("Text16(%1)").arg(i));
    Text16[size_t(i)]->setMaxLength(lengths[i]);
    g->addWidget(Text16[size_t(i)], 1);
  }
  g->addWidget(new QLabel("跨地（市）标志：", Picture16));
  Check10 = named<QCheckBox>(Picture16, "Check10", "是");
  g->addWidget(Check10);
  Picture16->hide();
  // Under the lines: the line buttons, then the lease period of a single
  // real-estate lease line.
  h->addWidget(Command2);
  // These line buttons are not created here; adding them to the layout also makes row their
  // parent.
  h->addWidget(Command15[0]);
  h->addWidget(Command15[1]);
  h->addWidget(Picture15);
  h->addWidget(Picture13);
  h->addWidget(Picture16, 1);
  h->addStretch(0);
  Command40 = named<QPushButton>(row, "Command40", "开票预览");
  Command39 = named<QPushButton>(row, "Command39", "全电票重新请求");
  // There is nothing to repeat yet. 全电发票请求 enables the button when a request fails.
  Command39->setEnabled(false);
  h->addWidget(Command40);
  h->addWidget(Command39);
  if (auto* v = qobject_cast<QVBoxLayout*>(Picture4->layout())) {
    // indexOf gives -1 when the grid is not directly in this layout, and the row then goes to the
    // end; at + 1 would put it at the top. With the grid at 2 the row goes in at 3.
    const int at = v->indexOf(MSFlexGrid2);
    v->insertWidget(at < 0 ? v->count() : at + 1, row);
  }
  on(Command39, &QPushButton::clicked, this, [this](bool) { Command39_Click(); });
  on(Command40, &QPushButton::clicked, this, [this](bool) { Command40_Click(); });
  // Both hooks capture this, so they must not be called once the window is gone.
  全电发票处理 = [this] { return 全电发票处理过程(); };
  全电发票销账处理 = [this] { return 全电发票销账保存(); };
}

// ---- the receipt of an e-invoice --------------------------------------------------------

namespace {

// The lines of the grid and, in the daily mode, the ticked rows of each
// line; false after the message when the two do not agree.
bool 开票行与应收(Frm前台收款处理* w, 收款记录* c, bool 其他收费) {
  FlexGrid* lines = w->MSFlexGrid2;
  FlexGrid* rows = w->MSFlexGrid1;
  // Row 0 is the header, so grid row k becomes entry k - 1 of c->行. The loop over the ticked rows
  // relies on this shift, which holds because no line is skipped here.
  for (int k = 1; k < lines->Rows(); ++k) {
    过账开票行 l;
    l.项目 = lines->TextMatrix(k, 项目);
    l.摘要 = lines->TextMatrix(k, 摘要);
    l.单位 = lines->TextMatrix(k, 单位);
    l.数量 = 前导数值(lines->TextMatrix(k, 数量));
    l.单价 = 前导数值(lines->TextMatrix(k, 单价));
    l.金额 = 前导数值(lines->TextMatrix(k, 金额));
    l.税率 = 前导数值(lines->TextMatrix(k, 税率));
    l.税额 = 前导数值(lines->TextMatrix(k, 税额));
    // A net price that reads as zero is passed on as a null text; any other keeps the cell's own
    // text rather than the parsed number.
    l.不含税单价 = 前导数值(lines->TextMatrix(k, 不含税单价)).isZero() ? QString() : lines->TextMatrix(k, 不含税单价);
    l.不含税金额 = 前导数值(lines->TextMatrix(k, 不含税金额));
    l.科目代号 = lines->TextMatrix(k, 对应科目);
    l.收费项目代号 = lines->TextMatrix(k, 项目代号);
    l.应税科目 = lines->TextMatrix(k, 应税科目);
    // RowData 1 marks a daily line, the only kind that may receive ticked rows below. In the
    // other-charges mode the flag is false whatever the row says.
    l.日常 = !其他收费 && lines->RowData(k) == 1;
    c->行.push_back(std::move(l));
  }
  // Other charges are not matched against MSFlexGrid1, so their record is complete with the lines
  // alone.
  if (其他收费) return true;
  for (int r = 1; r < rows->Rows(); ++r) {
    if (!w->已勾选(r)) continue;
    // The line is looked up from the ticked row's columns 2, 4 and 8. A result of 0 or less means
    // that no line fits, and the index k - 1 further down depends on that case being refused; k =
    // 3 adds the row to c->行[2].
    const int k = w->确定对应Row(rows->TextMatrix(r, 2), rows->TextMatrix(r, 4), rows->TextMatrix(r, 8) == "1");
    if (k <= 0 || lines->RowData(k) != 1) {
      MsgBox("票据记录与所选择收费项目不符，请核对！", vbInformation, "系统提示");
      // The record is only partly filled at this point. Both callers drop it and post nothing.
      return false;
    }
    // The last column is addressed as Cols() - 1, so a column appended to MSFlexGrid1 would be
    // read in its place. Several ticked rows may gather under one line.
    c->行[size_t(k - 1)].应收.push_back(
        {rows->TextMatrix(r, rows->Cols() - 1).toLongLong(), Money::parseOrZero(rows->TextMatrix(r, 4))});
  }
  return true;
}

}  // namespace

// Fetches the receipt number and hands over to 全电发票开具. Nothing is recorded before that call, so
// the failing exits here only have to give the start button back. True means that the receipt is
// recorded and the request accepted.
bool Frm前台收款处理::全电发票处理过程() {
  QPushButton* start = 其他收费模式() ? Command7 : Command1;
  // 日常全电发票 disables Command1 before it calls this procedure. A failing exit that missed giveBack
  // would leave the clerk without a way to try again.
  auto giveBack = [start] {
    start->setEnabled(true);
    return false;
  };
  // The request's address is read when the request goes out: without it the
  // receipt stays recorded and the request is repeated once it is set.
  const 设置值 numberAddress = 读取系统设置(数据库连接, kPC小票接口);
  if (!numberAddress.值 || numberAddress.值->trimmed().isEmpty()) {
    MsgBox("没有配置获取PC小票接口地址，请联系管理员！", vbInformation, "系统提示");
    return giveBack();
  }
  const 设置值 cid = 读取系统设置(数据库连接, k全电发票客户ID);
  // A missing settings row ends the attempt, while a row without a value only brings up a message
  // and 全电客户ID keeps what it held.
  if (!cid.有行) {
    MsgBox("没有配置全电发票客户ID，请联系管理员！", vbInformation, "系统提示");
    return giveBack();
  }
  if (cid.值)
    全电客户ID = *cid.值;
  else
    MsgBox("湛岚坪全电发票客户ID没有设置，联系管理员！", vbInformation, "系统提示");

  net::SendOptions options;
  options.maskFields = {"cid"};
  const net::SendResult sent = 提交表单(numberAddress.值->trimmed(), PC小票请求体(全电客户ID), options);
  // The reply's text decides, whatever its HTTP status.
  if (!sent.complete && !sent.error.isEmpty() && !sent.shown) MsgBox(sent.error, vbOKOnly);
  // An incomplete exchange counts as an empty reply, so it ends in the branch below after its own
  // error message, if there was one to show.
  const QString reply = sent.complete ? sent.text : QString();
  // Emptied before a new number is known: Command39_Click does nothing while it is empty, so the
  // number of an earlier receipt cannot be requested again after this attempt fails.
  全电票据编号.clear();
  if (reply.isEmpty()) {
    MsgBox("获取PC小票接口返回空值，请重新开具全电发票！", vbInformation, "系统提示");
    return giveBack();
  }
  const std::optional<QString> number = PC小票号码(reply);
  if (!number) {
    写电子发票日志("获取PC小票失败", reply, Clock::now(), {全电客户ID});
    MsgBox("获取PC小票接口返回：" + reply + "\r\n\r\n" + "获取PC小票失败(查看日志)，请重新开具全电发票！", vbInformation,
           "系统提示");
    return giveBack();
  }
  // From here on the buttons are set by 全电发票开具, because a failure after recording must not give
  // the start button back.
  return 全电发票开具(*number);
}

// Builds the record, posts it and sends the request. Its failures fall into two kinds. Before the
// receipt is recorded, the start button is enabled again for a new attempt. Afterwards both start
// buttons are disabled and the repeat button is the way on, because a new start would fetch
// another number and could record a second receipt for the same collection.
bool Frm前台收款处理::全电发票开具(const QString& number) {
  QPushButton* start = 其他收费模式() ? Command7 : Command1;
  const bool other = 其他收费模式();
  const QDate today = Clock::today();
  收款记录 c;
  c.部门编号 = 管理处部门代号;
  c.收款日期 = DTPicker1->date();
  c.开票日期 = today;
  c.收款方式 = Combo1->currentText();
  c.当前姓名 = 当前姓名;
  c.预开 = Check2->isChecked();
  c.入库单编号 = kPC小票;
  c.票据编号 = number;
  c.其他收费 = other;
  付款人关联(&c.付款人, &c.付款人ID);
  c.付款人名称 = 清理文本(Text5[0]->text());
  // The tax number, the account, the mobile number and the e-mail address
  // are NULL only for an empty box: one of blanks only is an empty text.
  auto 清理或空 = [](const QString& box) -> std::optional<QString> {
    if (box.isEmpty()) return std::nullopt;
    const QString t = 清理文本(box);
    return t.isNull() ? QStringLiteral("") : t;
  };
  // value_or turns the missing value into a null QString, which stays distinct from the empty text
  // the lambda gives for a box of blanks.
  c.税号 = 清理或空(Text5[1]->text()).value_or(QString());
  c.地址 = 清理文本(Text5[2]->text());
  c.账号 = 清理或空(Text5[3]->text()).value_or(QString());
  c.备注 = QString(Text5[4]->text()).remove("\r\n").trimmed();
  c.开票人 = 列表文本(Combo6);
  c.收款人 = 列表文本(Combo7);
  c.金额 = 前导数值(Text1[1]->text());
  c.税额 = 前导数值(Text1[3]->text());
  新增票据 n;
  for (int i = 0; i < Combo2->count(); ++i)
    if (Combo2->itemText(i).contains(kPC小票)) {
      // An entry begins with its code, followed by a blank: "7 abc" gives "7". The first entry
      // that contains kPC小票 wins; without one the code is left as 新增票据 sets it.
      n.票据类型编号 = Combo2->itemText(i).section(' ', 0, 0);
      break;
    }
  n.今天 = today;
  n.开票日期 = today;
  // With 预开 set, the new receipt row carries no collection date, collector or method; otherwise
  // the three are filled together.
  if (!c.预开) {
    n.收款日期 = today;
    n.收款人 = 列表文本(Combo7);
    n.收款方式 = 列表文本(Combo1);
  }
  n.管理处 = 选定管理处();
  n.无需打印票据 = false;
  n.税号账号照录 = true;
  n.PDFURL = textOrNone(Combo11->currentText());
  // isHidden() reports the panel's own flag, also while a parent is not on screen. 特定约束06处理 shows
  // at most one of the two panels, and the period is stored as two yyyy-MM-dd dates joined by a
  // blank.
  if (!Picture15->isHidden())
    n.不动产租赁起止日期 = DTPicker5->date().toString("yyyy-MM-dd") + " " + DTPicker6->date().toString("yyyy-MM-dd");
  else if (!Picture13->isHidden())
    n.不动产租赁起止日期 = DTPicker3->date().toString("yyyy-MM-dd") + " " + DTPicker4->date().toString("yyyy-MM-dd");
  // Option6 is the 普票 choice, as the question in 日常全电发票 shows, and gives 02; 专票 gives 01.
  n.发票代码 = QString(Option6->isChecked() ? "02" : "01");
  // An empty remark box is NULL; one of blanks only an empty text.
  if (!Text5[4]->text().isEmpty()) n.备注 = c.备注;
  n.手机号码 = 清理或空(Text1[4]->text());
  n.邮箱地址 = 清理或空(Text1[5]->text());
  if (!Picture16->isHidden()) {
    // The cleaned texts are written back to the boxes first, so the clerk sees exactly what is
    // recorded and a later preview reads the same.
    Text16[0]->setText(挤压文本(Text16[0]->text()));
    for (int i = 1; i <= 3; ++i) Text16[size_t(i)]->setText(清理文本(Text16[size_t(i)]->text()));
    建筑服务信息 b;
    b.土地增值税项目编号 = textOrNone(Text16[0]->text());
    b.建筑服务发生地 = textOrNone(Text16[1]->text());
    b.详细地址 = textOrNone(Text16[2]->text());
    b.建筑项目名称 = textOrNone(Text16[3]->text());
    b.跨地市 = Check10->isChecked();
    n.建筑服务 = b;
  }
  c.新票据 = n;
  if (!开票行与应收(this, &c, other)) {
    MsgBox(QString("税额分摊出错，收费处理失败。") + "\r\n" + "如已经打印好发票，请把该票据做作废处理！", vbInformation,
           "系统提示");
    start->setEnabled(true);
    return false;
  }
  // The receipt, its lines, the construction row and the collected rows land
  // together or not at all; the request goes out only after they did.
  const 过账结果 recorded = 记录收款(数据库连接, c, Clock::now());
  if (recorded.状态 != 过账状态::已记录) {
    MsgBox(recorded.消息 + "\r\n" + "PC小票【" + number + "】未开具全电发票，请重新开具全电发票！", vbInformation,
           "系统提示");
    start->setEnabled(true);
    return false;
  }
  // The collected rows leave the list as soon as they are recorded, whatever
  // the request then answers.
  已收应收移除();
  // Set only after the receipt is recorded, since this is the number the repeat button sends: a
  // number with no receipt behind it must not be requested.
  全电票据编号 = number;
  // The recorded receipt is the one whose rows are pushed, also when the
  // request has to be repeated.
  推送发票号码 = number;
  推送入库单编号 = kPC小票;
  // Off while the first request runs; each failing exit of 全电发票请求 turns it on.
  Command39->setEnabled(false);
  if (!全电发票请求(number)) {
    Command1->setEnabled(false);
    Command7->setEnabled(false);
    return false;
  }
  全电发票完成(number);
  return true;
}

// Sends the request for a receipt that is already recorded, so it can run again with the same
// number. The address and the buyer data are read anew on each call: a repeat sends what the
// settings and the boxes hold at that moment, not what they held the first time. It leaves
// Command39 enabled on failure and disabled on success.
bool Frm前台收款处理::全电发票请求(const QString& number) {
  const 设置值 address = 读取系统设置(数据库连接, k全电发票PC开票接口);
  if (!address.值 || address.值->trimmed().isEmpty()) {
    Command39->setEnabled(true);
    MsgBox("没有配置全电发票PC开票接口地址，请联系管理员！", vbInformation, "系统提示");
    return false;
  }
  const invoicing::全电发票请求 request =
      全电发票请求内容(number, Text5[0]->text(), Text5[1]->text(), 全电客户ID, Option6->isChecked(),
                       Combo11->currentText(), Check9->isChecked());
  net::SendOptions options;
  options.maskFields = {"cid"};
  const net::SendResult sent = 提交JSON(address.值->trimmed(), 全电发票请求体(request), options);
  if (!sent.complete && !sent.error.isEmpty() && !sent.shown) MsgBox(sent.error, vbOKOnly);
  const QString reply = sent.complete ? sent.text : QString();
  if (reply.isEmpty()) {
    Command39->setEnabled(true);
    MsgBox(QString("全电发票请求报文返回空值！") + "\r\n" + k请重新请求, vbInformation, "系统提示");
    return false;
  }
  // The reply's text alone decides. A reply that is not empty and not a success is logged, shown
  // in full and leaves the repeat open.
  if (回复成功(reply)) {
    Command39->setEnabled(false);
    MsgBox("全电发票请求成功：\r\n" + reply, vbInformation, "系统提示");
    return true;
  }
  写电子发票日志("全电发票请求失败", reply, Clock::now(), {全电客户ID});
  Command39->setEnabled(true);
  MsgBox("全电发票请求失败：\r\n" + reply + "\r\n" + k请重新请求, vbInformation, "系统提示");
  return false;
}

// A request accepted: the panel is cleared, the collected rows leave the
// list and, for a daily collection, the rows are pushed.
void Frm前台收款处理::全电发票完成(const QString& number) {
  MSFlexGrid2->setRows(1);
  日常收费处理中 = false;
  // Boxes 0 to 3 go back to zero; 4 and 5, the mobile number and the e-mail address, keep their
  // contents.
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
  已收应收移除();
  if (其他收费模式()) return;
  未推送提示 = QStringLiteral("电子发票开具成功！\r\n收款处理完成！");
  收款后推送(kPC小票, number);
}

void Frm前台收款处理::Command39_Click() {
  // Empty until a receipt has been recorded, so there is nothing to repeat.
  if (全电票据编号.isEmpty()) return;
  Command39->setEnabled(false);  // no second request while this one waits
  // No else branch is needed: a failed request has already enabled the button again.
  if (全电发票请求(全电票据编号)) 全电发票完成(全电票据编号);
}

void Frm前台收款处理::已收应收移除() {
  // The other-charges mode attaches no rows of MSFlexGrid1 to a receipt, so nothing there has to
  // leave the list.
  if (其他收费模式()) return;
  清除已收应收行();
}

// ---- write-off of an e-invoice issued elsewhere --------------------------------------------

bool Frm前台收款处理::全电发票销账保存() {
  // Uses the same posting call as an issued e-invoice, but with the type and number the clerk
  // typed. False means that the reason has been shown and the panel is unchanged. On success the
  // daily mode also clears the lines and totals; other charges return before that.
  const bool other = 其他收费模式();
  const QString typeName = Text17[0]->text();
  // The typed name must exist in 票据类型, because the code found here goes into the new receipt row.
  Query type = 数据库连接.query("SELECT 票据类型代号 FROM 票据类型 WHERE 票据类型 = ?", {typeName});
  if (!type.next()) {
    MsgBox("票据类型表中无【" + typeName + "】，请先去设置！", vbInformation, "系统提示");
    return false;
  }
  收款记录 c;
  c.部门编号 = 管理处部门代号;
  c.收款日期 = DTPicker1->date();
  c.开票日期 = DTPicker2->date();
  c.收款方式 = Combo1->currentText();
  c.当前姓名 = 当前姓名;
  c.预开 = false;
  c.入库单编号 = typeName.trimmed();
  c.票据编号 = 挤压文本(Text17[1]->text());
  c.其他收费 = other;
  付款人关联(&c.付款人, &c.付款人ID);
  c.付款人名称 = Text5[0]->text();
  c.税号 = Text5[1]->text();
  c.地址 = Text5[2]->text();
  c.账号 = Text5[3]->text();
  c.开票人 = 列表文本(Combo6);
  c.金额 = 前导数值(Text1[1]->text());
  c.税额 = 前导数值(Text1[3]->text());
  新增票据 n;
  n.票据类型编号 = type.text(0);
  n.今天 = Clock::today();
  // The row keeps the invoice's own date from DTPicker2 and the collection date from DTPicker1;
  // the current day goes into 今天 alone.
  n.开票日期 = DTPicker2->date();
  n.收款日期 = DTPicker1->date();
  n.收款人 = 列表文本(Combo7);
  n.收款方式 = 列表文本(Combo1);
  n.管理处 = 选定管理处();
  n.无需打印票据 = true;
  n.税号账号照录 = true;
  if (typeName.contains("全电发票")) n.发票代码 = QString(Option6->isChecked() ? "02" : "01");
  // A fixed text stands in the serial number's place, since no request is made that could return
  // one.
  n.发票流水号 = QString("人工全电发票销账");
  const QString address = 挤压文本(Text17[2]->text());
  // One address fills both fields. On the issuing path PDFURL holds the buyer kind from Combo11
  // instead, so whoever reads the field must know which path wrote the receipt.
  n.PDFURL = textOrNone(address);
  n.SPURL = textOrNone(address);
  n.手机号码 = textOrNone(Text1[4]->text());
  n.邮箱地址 = textOrNone(Text1[5]->text());
  c.新票据 = n;
  if (!开票行与应收(this, &c, other)) {
    MsgBox("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理！", vbInformation, "系统提示");
    return false;
  }
  const 过账结果 recorded = 记录收款(数据库连接, c, Clock::now());
  if (recorded.状态 != 过账状态::已记录) {
    MsgBox(recorded.消息, vbInformation, "系统提示");
    return false;
  }
  // A posting may succeed and still carry a message; it is shown without stopping the write-off.
  if (!recorded.消息.isEmpty()) MsgBox(recorded.消息, vbInformation, "系统提示");
  if (other) return true;
  已收应收移除();
  MSFlexGrid2->setRows(1);
  日常收费处理中 = false;
  for (int i = 0; i <= 3; ++i) Text1[size_t(i)]->setText("0");
  return true;
}

// ---- lines with a special constraint ---------------------------------------------------------

namespace {
// Entry i belongs to grid row i + 1. If the grid has no constraint column, each line counts with
// an empty code instead of being read out of range.
QStringList 行代码(FlexGrid* g) {
  QStringList codes;
  for (int k = 1; k < g->Rows(); ++k) codes << (g->Cols() > 特定约束 ? g->TextMatrix(k, 特定约束) : QString());
  return codes;
}
}  // namespace

// Shows a lease panel only for exactly one line with code 06. With none or several both panels are
// hidden, so no period is stored.
void Frm前台收款处理::特定约束06处理() {
  // Because the construction panel is hidden here, 特定约束03处理 has to run after this method to bring
  // it back.
  Picture16->hide();
  if (MSFlexGrid2->Rows() <= 1) return;
  if (特定约束行数(行代码(MSFlexGrid2), "06") != 1) {
    Picture13->hide();
    Picture15->hide();
    return;
  }
  const QDate today = Clock::today();
  if (其他收费模式()) {
    Picture13->show();
    Picture15->hide();
    // Other charges pass no receivable month, so the period comes from the current day alone; the
    // daily mode passes 所选应收年月 as well.
    const auto [from, to] = 租赁期间(QString(), today);
    DTPicker3->setDate(from);
    DTPicker4->setDate(to);
  } else {
    Picture15->show();
    Picture13->hide();
    const auto [from, to] = 租赁期间(所选应收年月, today);
    DTPicker5->setDate(from);
    DTPicker6->setDate(to);
  }
}

// Clears the construction boxes on each call, so entries made for earlier lines cannot be stored
// with new ones. A single 03 line replaces the lease panels; in the other cases they stay as
// 特定约束06处理 left them.
void Frm前台收款处理::特定约束03处理() {
  for (QLineEdit* t : Text16) t->clear();
  Check10->setChecked(false);
  if (MSFlexGrid2->Rows() <= 1) return;
  if (特定约束行数(行代码(MSFlexGrid2), "03") == 1) {
    Picture13->hide();
    Picture15->hide();
    Picture16->show();
    Picture16->raise();
  } else {
    Picture16->hide();
  }
}

// Besides giving the answer, a failed check hides Picture12, if it exists, and Picture13; the 03
// check has no such effect. The message is left to the caller.
bool Frm前台收款处理::特定约束06检查() {
  if (特定约束检查(行代码(MSFlexGrid2), "06")) return true;
  if (Picture12) Picture12->hide();
  Picture13->hide();
  return false;
}

bool Frm前台收款处理::特定约束03检查() { return 特定约束检查(行代码(MSFlexGrid2), "03"); }

// Hiding all three first matters for an empty grid: both handlers then return early, and a lease
// panel left over from earlier lines would stay shown.
void Frm前台收款处理::全电发票面板准备() {
  Picture13->hide();
  Picture15->hide();
  Picture16->hide();
  Command39->setEnabled(false);
  特定约束06处理();
  特定约束03处理();
}

// ---- previews -----------------------------------------------------------------------------------

namespace {

// Takes amounts, rates and quantities as the texts shown, without parsing them, and records
// nothing.
预览输入 预览数据(Frm前台收款处理* w, 预览种类 kind) {
  预览输入 in;
  in.种类 = kind;
  in.普票 = w->Option6->isChecked();
  in.事业单位 = w->Check9->isChecked();
  in.购方类别 = w->Combo11->currentText();
  in.购方名称 = w->Text5[0]->text();
  in.购方税号 = w->Text5[1]->text();
  in.开票日期 = w->DTPicker2->date();
  in.价税合计 = w->Text1[1]->text();
  in.收入合计 = w->Text1[2]->text();
  in.税额合计 = w->Text1[3]->text();
  in.备注 = w->Text5[4]->text();
  in.收款人 = w->Combo7->currentText();
  FlexGrid* g = w->MSFlexGrid2;
  for (int k = 1; k < g->Rows(); ++k) {
    预览行 l;
    l.项目 = g->TextMatrix(k, 项目);
    l.规格 = invoicing::规格型号处理(g->TextMatrix(k, 摘要));
    l.单位 = g->TextMatrix(k, 单位);
    l.数量 = g->TextMatrix(k, 数量);
    l.税率 = g->TextMatrix(k, 税率);
    l.税额 = g->TextMatrix(k, 税额);
    l.不含税单价 = g->TextMatrix(k, 不含税单价);
    l.不含税金额 = g->TextMatrix(k, 不含税金额);
    in.行.push_back(l);
  }
  in.销方 = 读取销方信息(数据库连接, w->选定管理处());
  读取销方开户行及不动产地址(数据库连接, w->选定管理处(), in.销方);
  // Picture15 is asked first, as in 全电发票开具, so that preview and receipt show the same period.
  if (!w->Picture15->isHidden()) {
    in.租赁起 = w->DTPicker5->date();
    in.租赁止 = w->DTPicker6->date();
  } else {
    in.租赁起 = w->DTPicker3->date();
    in.租赁止 = w->DTPicker4->date();
  }
  in.土地增值税项目编号 = w->Text16[0]->text();
  in.建筑服务发生地 = w->Text16[1]->text();
  in.建筑项目名称 = w->Text16[3]->text();
  in.跨地市 = w->Check10->isChecked();
  return in;
}

void 显示预览(Frm前台收款处理* w, 预览种类 kind) {
  // A window that is missing or of another class gives null in the cast, and no preview appears.
  ChildWindow* sheet = windowRegistry().get(预览窗口名(kind));
  auto* preview = dynamic_cast<Frm开票预览*>(sheet);
  if (!preview) return;
  preview->显示内容(开票预览内容(预览数据(w, kind)));
  if (w->显示开票预览)
    w->显示开票预览(preview);
  else
    windowRegistry().show(preview, OpenHow::Modal);
}

}  // namespace

void Frm前台收款处理::Command40_Click() {
  if (Option2[1]->isChecked()) return;
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 1) {
    MsgBox("无开票信息！", vbInformation, "系统提示");
    return;
  }
  // Rows() counts the header: 2 rows are one line and pass the tests below, 3 rows are two lines
  // and are refused.
  const bool lease = !Picture13->isHidden() || !Picture15->isHidden();
  const bool build = !Picture16->isHidden();
  if (lease && g->Rows() > 2) {
    MsgBox("租赁服务项目只允许开具一行！", vbInformation, "系统示");
    return;
  }
  if (build && g->Rows() > 2) {
    MsgBox("建筑服务项目只允许开具一行！", vbInformation, "系统示");
    return;
  }
  auto blank = [](QLineEdit* e) { return e->text().trimmed().isEmpty(); };
  // 专票 needs name, tax number, address and bank of the buyer, 普票 the name alone. The order
  // matters, since the first blank box gets the message and the focus.
  const std::vector<std::pair<QLineEdit*, const char*>> checks =
      Option7->isChecked() ? std::vector<std::pair<QLineEdit*, const char*>>{{Text5[0], "全电专票必须填写购货人名称！"},
                                                                             {Text5[1], "全电专票必须填写购货人纳税识别号！"},
                                                                             {Text5[2], "全电专票必须填写购货人地址电话！"},
                                                                             {Text5[3], "全电专票必须填写购货人银行及账号！"}}
                           : std::vector<std::pair<QLineEdit*, const char*>>{{Text5[0], "全电普票必须填写购货人名称！"}};
  for (const auto& [box, text] : checks)
    if (blank(box)) {
      MsgBox(text, vbInformation, "系统提示");
      box->setFocus();
      return;
    }
  if (build) {
    if (blank(Text16[1])) {
      MsgBox("建筑服务发生地必须输入！", vbInformation, "系统提示");
      Text16[1]->setFocus();
      return;
    }
    if (blank(Text16[3])) {
      MsgBox("建筑项目名称必须输入！", vbInformation, "系统提示");
      Text16[3]->setFocus();
      return;
    }
  }
  if (lease)
    租赁服务开票预览();
  else if (build)
    建筑服务开票预览();
  else
    显示预览(this, 预览种类::普通);
}

void Frm前台收款处理::租赁服务开票预览() { 显示预览(this, 预览种类::租赁); }
void Frm前台收款处理::建筑服务开票预览() { 显示预览(this, 预览种类::建筑); }

// ---- 收款确定 in the daily mode ---------------------------------------------------------------

namespace {

// Puts the focus on a box whose check failed, after its message.
void 提示并聚焦(const QString& text, QWidget* box) {
  MsgBox(text, vbInformation, "系统提示");
  if (box) box->setFocus();
}

}  // namespace

void Frm前台收款处理::日常全电发票销账() {
  QString code = Text17[0]->text(), number = Text17[1]->text();
  while (!code.isEmpty() && code.back() == ' ') code.chop(1);
  while (!number.isEmpty() && number.back() == ' ') number.chop(1);
  // 提示并聚焦 returns nothing, so returning its call shows the message and leaves in one statement.
  if (code.isEmpty()) return 提示并聚焦("请输入销账发票代码！", Text17[0]);
  if (number.isEmpty()) return 提示并聚焦("请输入销账发票号码！", Text17[1]);
  // Blanks inside the number go too: "12 34" becomes "1234". The result is written back because
  // 全电发票销账保存 reads the box again.
  number = Text17[1]->text().remove("\r\n").remove('\r').remove('\n').remove(' ');
  Text17[1]->setText(number);
  // First it must read as a number (a sign, digits with at most one point,
  // an exponent; ASCII only: a full-width digit is no invoice number), then
  // it must hold no point.
  static const QRegularExpression numeric(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  // Two tests give two messages: "12a" fails this one, while "12.5" passes and is refused by the
  // next for its point.
  if (!numeric.match(number).hasMatch()) return 提示并聚焦("全电发票号码必须是纯数字字符！", Text17[1]);
  if (number.contains('.')) return 提示并聚焦("全电发票号码必须是不含点字符的纯数字！", Text17[1]);
  // A row with the same type and number but no 开票日期 does not count as a duplicate.
  if (数据库连接.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NOT NULL",
                        {Text17[0]->text(), number}))
    return 提示并聚焦("输入的销账发票号码已存在，请重新输入！", Text17[1]);
  if (MsgBox("发票代码【" + Text17[0]->text() + "】\r\n发票号码【" + number + "】\r\n\r\n您确定要全电发票销账吗？",
             vbQuestion | vbYesNo) != vbYes)
    return;
  if (全电发票销账保存()) {
    MsgBox("已开全电发票销账成功！", vbInformation, "系统提示");
    Check8->setChecked(false);
    Picture14->hide();
    Command1->setEnabled(true);
    清除已收应收行();
  } else {
    MsgBox("已开全电发票销账失败！", vbInformation, "系统提示");
    Command1->setEnabled(true);
  }
}

void Frm前台收款处理::日常全电发票() {
  const auto empty = [](QLineEdit* box) { return box->text().trimmed().isEmpty(); };
  if (!Combo2->currentText().contains("全电发票")) return 提示并聚焦("票据类型请选择“全电发票”！", Combo2);
  // One of the two contacts is enough; an e-mail address, if given, must at least contain an @.
  if (empty(Text1[4]) && empty(Text1[5])) return 提示并聚焦("请输入手机号码或电子信箱地址！", Text1[4]);
  if (!empty(Text1[5]) && !Text1[5]->text().contains('@')) return 提示并聚焦("请输入合法电子信箱地址！", Text1[5]);
  const std::vector<std::pair<int, const char*>> buyer =
      Option7->isChecked() ? std::vector<std::pair<int, const char*>>{{0, "全电专票必须填写购货人名称！"},
                                                                      {1, "全电专票必须填写购货人纳税识别号！"},
                                                                      {2, "全电专票必须填写购货人地址电话！"},
                                                                      {3, "全电专票必须填写购货人银行及账号！"}}
                           : std::vector<std::pair<int, const char*>>{{0, "全电普票必须填写购货人名称！"}};
  for (const auto& [box, text] : buyer)
    if (empty(Text5[size_t(box)])) return 提示并聚焦(text, Text5[size_t(box)]);
  if (Picture16->isVisible()) {
    if (empty(Text16[1])) return 提示并聚焦("建筑服务发生地必须输入！", Text16[1]);
    if (empty(Text16[3])) return 提示并聚焦("建筑项目名称必须输入！", Text16[3]);
  }
  const QString kind = Option6->isChecked() ? "普票" : "专票";
  if (MsgBox("您确定要开具“全电发票" + kind + "”吗？", vbQuestion | vbYesNo, "系统提示") != vbYes) return;
  // The codes are tested one after the other so that the message can name the one that occurs too
  // often.
  for (const QString& code : {QString("06"), QString("03")}) {
    if (!(code == "06" ? 特定约束06检查() : 特定约束03检查())) {
      MsgBox("多行开票中有“特定约束类型代码”为" + code + "的项目，\r\n代码为" + code +
                 "的开票项目只能开具一行！\r\n\r\n请重新选择开票项目！",
             vbInformation, "系统提示");
      return;
    }
  }
  // Disabled before the network calls, so a second click cannot start another receipt while the
  // first one waits.
  Command1->setEnabled(false);
  // On success the request's completion has cleared the lines and pushed;
  // on failure the procedure has said why and set the buttons.
  全电发票处理过程();
}
