/*
 * Takes one VAT invoice from filled grids to an identified receipt. 准备导出 checks the settings and
 * draws the export number, and 建立接口文件 writes the file. Then the window waits for the answer file
 * or, in manual mode, lets the clerk report the outcome. 票据定位 looks the issued number up in the
 * books listed in Combo2, and Command2_Click completes the job. The caller must have filled both
 * grids and set the Tag of the window and of MSFlexGrid2. Combo2, Text1 and Text1's Tag together
 * describe the receipt in hand.
 */
#include "invoicing/interface_file_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QThread>
#include <QVBoxLayout>

#include "common/session.h"
#include "invoicing/interface_file.h"
#include "invoicing/window_helpers.h"
#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/window_registry.h"

using namespace invoicing;

frm增值税发票打印::frm增值税发票打印() : ChildWindow("frm增值税发票打印") {
  setCaption("增值税发票打印");
  QWidget* b = body();
  // Only these seven of the eleven slots are filled; the others stay nullptr and must not be used.
  for (int i : {0, 1, 2, 3, 5, 7, 10}) Label1[size_t(i)] = named<QLabel>(b, QString("Label1(%1)").arg(i));
  Label1[1]->setText("发票项目明细");
  Label1[2]->setText("合计：");
  Label1[10]->setText("商品编码版本号");
  MSFlexGrid1 = named<FlexGrid>(b, "MSFlexGrid1");
  // The ninth column has no heading and holds each row's goods code. Form_Load gives it zero
  // width, but TextMatrix still reads it.
  MSFlexGrid1->setFormatString("^项目          |^规格型号      |^单位  |^数量  |^单价      |^金额      |^税率  |^税额    |");
  MSFlexGrid1->setRows(1);
  MSFlexGrid2 = named<FlexGrid>(b, "MSFlexGrid2");
  MSFlexGrid2->setFormatString("^内容名称            |^内容                                  ");
  MSFlexGrid2->setRows(6);
  Combo1 = named<QComboBox>(b, "Combo1");
  Text2 = named<QLineEdit>(b, "Text2", "10.0");
  Command8 = named<QPushButton>(b, "Command8", "保存");
  Command1 = named<QPushButton>(b, "Command1", "批量导出文件");
  Command5 = named<QPushButton>(b, "Command5", "手动导出文件");
  Command3 = named<QPushButton>(b, "Command3", "取消打印");

  Picture1 = named<QFrame>(b, "Picture1");
  Picture1->setFrameShape(QFrame::Box);
  // The labels were created on the body; inside Picture1 its layout can place them, and hiding the
  // panel hides them too.
  Label1[3]->setParent(Picture1);
  Label1[5]->setParent(Picture1);
  Label1[7]->setParent(Picture1);
  Label1[3]->setWordWrap(true);
  Label1[5]->setText("自动定位票据为：");
  Label1[7]->setText("如果未能自动定位您可以输入票据编号。");
  Combo2 = named<QComboBox>(Picture1, "Combo2");
  Text1 = named<QLineEdit>(Picture1, "Text1");
  List1 = named<QListWidget>(Picture1, "List1");
  List1->setSelectionMode(QAbstractItemView::MultiSelection);
  Command4 = named<QPushButton>(Picture1, "Command4", "标志为废票");
  Command6 = named<QPushButton>(Picture1, "Command6", "导出成功");
  Command7 = named<QPushButton>(Picture1, "Command7", "导出失败");
  Command2 = named<QPushButton>(Picture1, "Command2", "打印完成");
  {
    auto* g = new QGridLayout(Picture1);
    g->addWidget(Label1[3], 0, 0, 1, 3);
    g->addWidget(new QLabel("票据入库单", Picture1), 1, 0);
    g->addWidget(Combo2, 1, 1, 1, 2);
    g->addWidget(new QLabel("票据", Picture1), 2, 0);
    g->addWidget(Text1, 2, 1);
    g->addWidget(Label1[5], 3, 0, 1, 3);
    g->addWidget(Label1[7], 4, 0, 1, 3);
    g->addWidget(new QLabel("可能是废票处理", Picture1), 5, 0);
    g->addWidget(List1, 6, 0, 1, 3);
    g->addWidget(Command4, 7, 0);
    g->addWidget(Command6, 7, 1);
    g->addWidget(Command7, 7, 2);
    g->addWidget(Command2, 8, 2);
  }
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("增票类型", b));
  top->addWidget(Combo1, 1);
  top->addWidget(Label1[10]);
  top->addWidget(Text2);
  top->addWidget(Command8);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command5);
  buttons->addStretch();
  buttons->addWidget(Command3);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(Label1[1]);
  left->addWidget(MSFlexGrid1, 2);
  left->addWidget(Label1[2]);
  left->addWidget(MSFlexGrid2, 1);
  left->addLayout(buttons);
  auto* outer = new QHBoxLayout(b);
  outer->addLayout(left, 2);
  outer->addWidget(Picture1, 1);

  // The activated signal comes only from a choice by the user, so code that sets an index must
  // call the handler or the reload itself.
  on(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  on(Combo2, &QComboBox::activated, this, [this](int) { Combo2_Click(); });
  on(Text1, &QLineEdit::returnPressed, this, [this] { 票据定位(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Command6, &QPushButton::clicked, this, [this](bool) { Command6_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { Command7_Click(); });
  on(Command8, &QPushButton::clicked, this, [this](bool) { Command8_Click(); });
  resize(1000, 560);
}

QString frm增值税发票打印::程序文件(const QString& name) const { return settings::dataPath(name); }

namespace {
// Removes every file of a folder (its subfolders stay).
void 清空目录(const QString& folder) {
  const QDir d(folder);
  for (const QString& f : d.entryList(QDir::Files)) QFile::remove(d.filePath(f));
}
// Whether the outside program has left a text file in the result folder.
bool 有结果文件(const QString& folder) { return !QDir(folder).entryList({"*.TXT"}, QDir::Files).isEmpty(); }
}  // namespace

void frm增值税发票打印::Form_Load() {
  无关闭框(this);
  for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
  for (int c = 0; c < MSFlexGrid2->Cols(); ++c) MSFlexGrid2->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
  MSFlexGrid1->setColWidth(8, 0);
  const QStringList names = {"名称", "纳税人税别号", "地址、电话", "开户行及账号", "备注"};
  if (MSFlexGrid2->Rows() < 6) MSFlexGrid2->setRows(6);
  for (int r = 1; r <= 5; ++r) MSFlexGrid2->setTextMatrix(r, 0, names[r - 1]);
  Picture1->hide();
  // Completion stays off until 票据定位 finds the number or Command6_Click reports a manual export as
  // done.
  Command2->setEnabled(false);
  Command4->setEnabled(false);
  Command6->hide();
  Command7->hide();
  票据类型列表();
  if (const auto v = 读取首值(程序文件("商品编码版本号.BBH"))) Text2->setText(*v);
}

void frm增值税发票打印::票据类型列表() {
  Combo1->clear();
  Query q = 数据库连接.query("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号");
  while (q.next()) Combo1->addItem(q.text(0) + " " + q.text(1));
  // Adding the first entry selects it; -1 undoes that, so 准备导出 can tell that no type was chosen.
  Combo1->setCurrentIndex(-1);
  if (const auto remembered = 读取首值(程序文件("ZPDYPJLX.INI"))) {
    // The Tag is set before Combo1_Click runs, so the remembered type compares equal and the clerk
    // is not asked to save it again. A remembered text that is no longer listed leaves no type
    // selected.
    Label1[0]->setProperty("Tag", *remembered);
    const int i = Combo1->findText(*remembered, Qt::MatchExactly);
    if (i >= 0) {
      Combo1->setCurrentIndex(i);
      Combo1_Click();
    }
  }
}

void frm增值税发票打印::Combo1_Click() {
  const QString chosen = Combo1->currentText();
  if (chosen != Label1[0]->property("Tag").toString()) {
    if (MsgBox("您选择了" + chosen +
                   "这个票据类型，为增票的票据类型，是否要保存这个选择？\n("
                   "保存这个选择后，以后每次进入这个窗体时就不必选择了)"
                   "\n\n[是] 保存     [否] 不保存",
               vbYesNo) == vbYes) {
      写入单行文件(程序文件("ZPDYPJLX.INI"), chosen);
      Label1[0]->setProperty("Tag", chosen);
    }
  }
  票据入库单列表();
}

void frm增值税发票打印::票据入库单列表() {
  Combo2->clear();
  List1->clear();
  try {
    // The name is qualified because the member of the same name hides the function. Entries of
    // Combo1 read "code name", and the query takes the code alone. Books added before a DbError
    // stay in the list.
    invoicing::票据入库单列表(数据库连接, 当前部门编号, 空格前(Combo1->currentText()),
                              [this](const QString& b) { Combo2->addItem(b); });
  } catch (const DbError& e) {
    MsgBox(e.description() + " " + QString::number(e.number()), vbInformation, 程序名());
  }
  Combo2->setCurrentIndex(-1);
}

void frm增值税发票打印::Combo2_Click() { 未开票据列表(); }

void frm增值税发票打印::未开票据列表() {
  std::vector<空白票据> blanks;
  // Stays null on success. The message is shown after the WaitCursor block has ended, so the box
  // does not open under the wait cursor.
  QString failed;
  {
    WaitCursor wait;
    try {
      blanks = 未开票据(数据库连接, Combo2->currentText(), Text1->text());
    } catch (const DbError& e) {
      failed = e.description();
    }
  }
  // A list that could not be read keeps what it showed.
  if (!failed.isNull()) {
    MsgBox(failed);
    return;
  }
  List1->clear();
  for (const 空白票据& r : blanks) {
    auto* it = new QListWidgetItem(r.票据编号, List1);
    it->setData(Qt::UserRole, r.ID);
  }
  if (List1->count() > 0) {
    // The last entry is taken as the receipt being issued: its ID goes into Text1's Tag, and it
    // leaves the list so that it cannot be marked as spoiled. With blanks 101, 102 and 103 and
    // Text1 at 103, the list keeps 101 and 102.
    QListWidgetItem* last = List1->takeItem(List1->count() - 1);
    Text1->setProperty("Tag", last->data(Qt::UserRole).toLongLong());
    delete last;
  }
  Command4->setEnabled(List1->count() > 0);
}

// The checks all come before a number is drawn, so an export they refuse does not use one up.
bool frm增值税发票打印::准备导出(bool manual) {
  if (Combo1->currentIndex() < 0) {
    MsgBox("请选择票据类型");
    return false;
  }
  // The Tag holds the office and the configuration name: "A1 abc" reads abc.Cfg and numbers the
  // export for office A1. Fewer than two words are refused with the same message as a missing
  // file.
  const QStringList tag = MSFlexGrid2->property("Tag").toString().split(' ', Qt::SkipEmptyParts);
  const QString cfg = 程序文件((tag.size() > 1 ? tag[1] : QString()) + ".Cfg");
  const auto values = 读取接口配置(cfg);
  if (tag.size() < 2 || !values) {
    MsgBox("未找到“" + QDir::toNativeSeparators(cfg) +
           "”这个接口配置文件，暂时无法打印\n"
           "按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置");
    return false;
  }
  // Value 0 is the automatic import folder, 1 the result folder and 3 the manual folder; this
  // window does not read value 2.
  配置_ = *values;
  if (manual) {
    if (配置_[3].isEmpty()) {
      MsgBox("您未设置手动导入目录，暂时无法进行手动导入票据信息");
      return false;
    }
    QDir().mkpath(配置_[3]);
    清空目录(配置_[3]);
  } else if (配置_[0].isEmpty() || 配置_[1].isEmpty()) {
    // The result folder is emptied before each export: without a folder
    // named that would be the program's working folder.
    MsgBox("“" + QDir::toNativeSeparators(cfg) + "”未设置自动导入目录或开票结果目录，暂时无法导出文件");
    return false;
  }
  if (导出文件编号_.isEmpty() && !有导出文件编号规则(数据库连接, tag[0])) {
    MsgBox("未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
    return false;
  }
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
    if (MSFlexGrid1->TextMatrix(r, 8).isEmpty()) {
      MsgBox("未设置" + MSFlexGrid1->TextMatrix(r, 0) +
             "项目的商品编号，暂时无法打印\n"
             "按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置");
      return false;
    }
  // One number per invoice of this window: a repeated export reuses it, and
  // no other export of any workstation gets it.
  if (导出文件编号_.isEmpty()) {
    const auto no = 领取导出文件编号(数据库连接, tag[0]);
    // The rule can disappear between the check above and this call, so nullopt is handled here as
    // well.
    if (!no) {
      MsgBox("未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
      return false;
    }
    导出文件编号_ = *no;
  }
  return true;
}

bool frm增值税发票打印::建立接口文件(bool SDDR) {
  std::vector<接口发票行> rows;
  for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
    auto t = [&](int c) { return MSFlexGrid1->TextMatrix(r, c); };
    // Column 7, the tax amount, is left out; the order must match the fields of 接口发票行, where the
    // goods code from column 8 comes last.
    rows.push_back({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(8)});
  }
  auto g = [&](int r) { return MSFlexGrid2->TextMatrix(r, 1); };
  const 接口购方 buyer{g(1), g(2), g(3), g(4), g(5)};
  const QString folder = SDDR ? 配置_[3] : 配置_[0];
  // The export number names the file, and the answer is looked for under the same number, which
  // ties the two together.
  接口文件_ = QDir(folder).filePath(导出文件编号_ + ".XML");
  Label1[3]->setText(QString(SDDR ? "手动导入，导入文件：" : "自动导入，导入文件：") + QDir::toNativeSeparators(接口文件_));
  QString why;
  // The bytes must be GBK because the XML header written by 接口文件文本 declares that encoding.
  if (!textfile::writeBytes(接口文件_, textfile::encodeGbk(接口文件文本(导出文件编号_, buyer, rows, 当前姓名, Text2->text())),
                            &why)) {
    MsgBox("接口文件“" + QDir::toNativeSeparators(接口文件_) + "”无法写入：" + why, vbInformation);
    return false;
  }
  return true;
}

void frm增值税发票打印::Command1_Click() {
  if (!准备导出(false)) return;
  // Off for the whole attempt, so that no second export can start on the same folders.
  for (QPushButton* p : {Command1, Command5, Command3}) p->setEnabled(false);
  // The result folder is emptied, so the first text file that appears in it
  // is the outside program's answer to this export.
  清空目录(配置_[1]);
  if (!建立接口文件(false)) {
    for (QPushButton* p : {Command1, Command5, Command3}) p->setEnabled(true);
    return;
  }
  Label1[7]->show();
  QElapsedTimer timer;
  timer.start();
  while (!有结果文件(配置_[1]) && timer.elapsed() < qint64(等待秒数) * 1000) {
    // The window keeps repainting during the wait, while clicks and keys are held back until user
    // input is processed again.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    QThread::msleep(100);
  }
  // Asked again after the loop, so a file that arrived during the last pass counts even when the
  // time has run out.
  if (有结果文件(配置_[1])) {
    解析回写文件();
    return;
  }
  if (MsgBox("税控盘软件无反应，请确定开票软件是否正常\n\n是否要继续打印？", vbYesNo) != vbYes) {
    closeWindow();
    return;
  }
  if (MsgBox("是否要转成手动导出模式？", vbYesNo) == vbYes) {
    // Runs 准备导出 again with the number already drawn, so the manual file carries the same number as
    // the automatic one.
    Command5_Click();
    return;
  }
  for (QPushButton* p : {Command1, Command3, Command5}) p->setEnabled(true);
}

void frm增值税发票打印::Command5_Click() {
  if (!准备导出(true)) return;
  for (QPushButton* p : {Command1, Command5, Command3, Command2}) p->setEnabled(false);
  if (!建立接口文件(true)) {
    for (QPushButton* p : {Command1, Command5, Command3}) p->setEnabled(true);
    return;
  }
  Label1[7]->hide();
  Label1[5]->setText("请定位票据");
  Command6->show();
  Command7->show();
  Picture1->show();
  Picture1->raise();
}

void frm增值税发票打印::解析回写文件() {
  // Any text file ends the wait, but only the one named after this export is read, such as
  // "1200000345_开票结果.txt". Without it the clerk locates the receipt by hand.
  const QString path = QDir(配置_[1]).filePath(导出文件编号_ + "_开票结果.txt");
  if (!QFile::exists(path)) {
    MsgBox("未找到" + QDir::toNativeSeparators(path) + "文件");
    Text1->clear();
    Label1[5]->setText("请手动定位票据编号");
    Picture1->show();
    Picture1->raise();
    return;
  }
  const QStringList lines = textfile::readLines(path);
  // For an empty file value(0) gives an empty string, which parses to nullopt and is treated as a
  // failed export, as is a count of 0.
  const auto r = 解析结果行(lines.value(0));
  if (!r || r->份数 == 0) {
    MsgBox("批量导出失败");
    Command1->setEnabled(true);
    Command5->setEnabled(true);
    return;
  }
  Text1->setText(r->发票号码);
  票据定位();
  Picture1->show();
  Picture1->raise();
}

void frm增值税发票打印::票据定位() {
  QStringList books;
  // The search covers just the books now listed, and they are copied here because Combo2 is
  // cleared before the result goes in.
  for (int i = 0; i < Combo2->count(); ++i) books << Combo2->itemText(i);
  if (books.isEmpty()) {
    MsgBox("没有领用过 " + Combo1->currentText() + " 票据");
    return;
  }
  重新连接数据库();
  QStringList found;
  try {
    found = 定位票据(数据库连接, Text1->text(), books);
  } catch (const DbError&) {
    显示系统错误();
    return;
  }
  Combo2->clear();
  Combo2->addItems(found);
  if (!found.isEmpty()) {
    // Setting the index does not emit activated, so the blanks are loaded by a direct call. If
    // several books hold the number, the first is selected and the clerk can pick another, which
    // reloads the list.
    Combo2->setCurrentIndex(0);
    未开票据列表();
    MsgBox("请核对票据入库单编号");
    Command2->setEnabled(true);
  } else {
    Combo2->setCurrentIndex(-1);
    MsgBox("票据定位失败，请核对票据的编号是否正确");
    // Restores the department's books; with Combo2 left empty, the next try would stop at the
    // message that no receipts were drawn.
    票据入库单列表();
  }
}

void frm增值税发票打印::Command4_Click() {
  std::vector<qint64> ids;
  for (QListWidgetItem* it : List1->selectedItems()) ids.push_back(it->data(Qt::UserRole).toLongLong());
  if (ids.empty()) {
    MsgBox("您没有选择任何要标志为作废的票据");
    return;
  }
  try {
    作废空白票据(数据库连接, ids, 当前工号);
  } catch (...) {
    显示系统错误();
    return;
  }
  // The list is read from the database again, so voided receipts drop out, as do those issued
  // elsewhere since the last reading.
  未开票据列表();
  MsgBox("作废处理完成");
}

void frm增值税发票打印::Command6_Click() {
  // A manual export reads no answer file: the clerk types the number into Text1, and Enter starts
  // 票据定位.
  Command2->setEnabled(true);
  MsgBox("请输入票据编号");
}

void frm增值税发票打印::Command7_Click() {
  if (MsgBox("是否继续尝试打印？", vbYesNo) != vbYes) {
    closeWindow();
    return;
  }
  Picture1->hide();
  // The export number is kept, so the next attempt writes its file under the same number.
  for (QPushButton* p : {Command1, Command3, Command5}) p->setEnabled(true);
}

void frm增值税发票打印::Command2_Click() {
  if (Combo2->currentIndex() < 0) {
    MsgBox("请定位票据");
    return;
  }
  // Book B7, number 00000103 and ID 55 give "B7,00000103,55".
  const QString result = Combo2->currentText() + "," + Text1->text() + "," + Text1->property("Tag").toString();
  重新连接数据库();
  // For these two tasks the window stamps the receipt itself. If it is no longer blank, the window
  // stays open so that another can be located; for other tasks nothing is stamped here.
  if (Tag == "内换票处理" || Tag == "票据调换") {
    try {
      if (!标记已开票(数据库连接, Combo2->currentText(), Text1->text())) {
        MsgBox("票据【" + Text1->text() + "】已不是空白票据，请重新定位票据", vbInformation);
        return;
      }
    } catch (...) {
      显示系统错误();
      return;
    }
  }
  // The result goes into the caller's button, as its print windows do.
  const QString caller = Tag == "前台收款" ? "frm前台收款处理" : Tag == "内换票处理" ? "frm内部凭证换税控发票处理" : QString();
  // "票据调换" has no caller window in this choice, so its 打印结果 stays empty even though the receipt
  // was stamped.
  if (!caller.isEmpty()) {
    打印结果 = result;
    // The caller's window or its button may not be there, hence both null checks; 打印结果 is set
    // either way.
    if (ChildWindow* w = windowRegistry().instance(caller))
      if (QPushButton* b = w->findChild<QPushButton*>(Tag == "前台收款" ? "Command16" : "Command5"))
        b->setProperty("Tag", result);
  }
  closeWindow();
}

void frm增值税发票打印::Command3_Click() { closeWindow(); }

void frm增值税发票打印::Command8_Click() {
  if (Text2->text().trimmed().isEmpty()) {
    MsgBox("请输入商品编码版本号");
    return;
  }
  // Form_Load reads this back up to the first comma. An export takes the text in the box, saved or
  // not.
  写入单行文件(程序文件("商品编码版本号.BBH"), Text2->text());
}
