// The contract window as a clerk uses it: opened from the registry, an
// office chosen, contracts listed by status, one picked and shown with its
// units and files, files added, opened and deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "common/session.h"
#include "contracts/contract_attachments.h"
#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/tests/contract_fixture.h"
#include "property/tests/window_checks.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

void dblClick(QWidget* target) {
  const QPointF at(5, 5);
  QMouseEvent e(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

class ContractWindow : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    contracts::register_windows(registry);
    设置文件打开器([this](const QString& path) { opened << path; });
  }
  void TearDown() override {
    filedialog::setRunner(nullptr);
    设置文件打开器({});
    delete w;
    ContractFixture::TearDown();
  }
  void open() {
    w = dynamic_cast<Frm合同信息*>(registry.get("Frm合同信息"));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 760);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
  }
  void chooseOffice(const QString& code) {
    for (int i = 0; i < w->Combo1->count(); ++i)
      if (w->Combo1->itemText(i).startsWith(code + " ")) {
        w->Combo1->setCurrentIndex(i);
        return;
      }
    FAIL() << "no office " << code.toStdString();
  }
  QStringList nodes() const { return 列出的合同(*w); }
  void pick(const QString& number) { ASSERT_TRUE(点选合同(*w, number)) << "not listed: " << number.toStdString(); }
  QStringList files() const {
    QStringList out;
    for (int i = 0; i < w->文件附件数; ++i)
      if (w->Label3[size_t(i)]->isVisibleTo(w)) out << w->Label3[size_t(i)]->toolTip();
    return out;
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The draft H01 with files 第1页.pdf … 第n页.pdf, shown under 新合同.
  void showDraftWithFiles(int n) {
    const qint64 id = contract("H01", 未提交, {室A101});
    for (int i = 1; i <= n; ++i)
      t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, '文件')",
                  {id, QString("第%1页.pdf").arg(i), QByteArray("x")});
    open();
    chooseOffice("01");
    w->Option2[2]->setChecked(true);
    pick("H01");
  }
  static QString tempCopy(const QString& name) { return QDir(settings::dataPath("Temp")).absoluteFilePath(name); }
  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
  }
  qint64 attach(qint64 contractId, const QString& name, const QByteArray& bytes) {
    return t.db().insert("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, '文件')",
                         {contractId, name, bytes});
  }
  void answerFileDialog(const QString& path) {
    filedialog::setRunner([path](const filedialog::Request&) { return path; });
  }

  WindowRegistry registry;
  Frm合同信息* w = nullptr;
  QStringList opened;
  QTemporaryDir dir;
};

TEST_F(ContractWindow, OpensOnTheUsersOfficesWithNothingChosen) {
  open();
  EXPECT_EQ(w->windowTitle(), QString("合同信息"));
  EXPECT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(0), QString("01 晴廊中心"));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_TRUE(w->Option2[0]->isChecked());
  EXPECT_FALSE(w->Label10->isVisibleTo(w));  // the option's click hid the notes
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
  EXPECT_FALSE(w->Picture3->isEnabled());
  // 新增 waits for an office's list.
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Picture2->isEnabled());
  chooseOffice("01");
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_TRUE(w->Picture2->isEnabled());
  EXPECT_FALSE(w->Picture3->isEnabled());
  EXPECT_EQ(w->panelText(1), QString("张明"));
  EXPECT_EQ(w->panelText(3), QString("商管一部"));
  EXPECT_EQ(w->panelText(5), QString("经理"));
}

TEST_F(ContractWindow, ListsTheGrantedOfficesBeforeTheDepartmentsAndAnOfficeInBothTwice) {
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('003', '晴廊公寓', 1, 'D07')");
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '晴廊仓库', 0, 'D07')");
  t.db().exec("UPDATE 设置管理处 SET 对应部门代号 = 'D07' WHERE GYD_DH = '02'");
  t.db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'D07', '公寓部', 'dede')");
  open();
  QStringList items;
  for (int i = 0; i < w->Combo1->count(); ++i) items << w->Combo1->itemText(i);
  EXPECT_EQ(items, QStringList({"02 晴廊广场", "003 晴廊公寓", "01 晴廊中心", "02 晴廊广场"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
}

TEST_F(ContractWindow, AnOfficeLocatorHitOnTheChosenOfficeLoadsItsListAgain) {
  contract("H06", 履行中, {室A102});
  open();
  chooseOffice("01");
  ASSERT_EQ(nodes(), QStringList{"H06 租户H06"});
  contract("H08", 履行中, {室A103});
  w->Text28->setText("中心");
  w->Command35->click();
  EXPECT_EQ(w->Combo1->currentText(), QString("01 晴廊中心"));
  EXPECT_EQ(nodes(), QStringList({"H06 租户H06", "H08 租户H08"}));
}

TEST_F(ContractWindow, ListsTheOfficesContractsByStatus) {
  contract("H01", 未提交, {室A101});
  contract("H06", 履行中, {室A102});
  contract("H07", 已中止, {室A103});
  contract("H09", 履行中, {室B101});  // outside the clerk's buildings
  open();
  chooseOffice("01");
  EXPECT_EQ(nodes(), QStringList{"H06 租户H06"});
  w->Option2[7]->setChecked(true);
  EXPECT_EQ(nodes(), QStringList({"H01 租户H01", "H06 租户H06", "H07 租户H07 已中止"}));
  EXPECT_EQ(w->TreeView1->topLevelItem(2)->foreground(0).color(), QColor(255, 0, 0));
  w->Option2[2]->setChecked(true);
  EXPECT_EQ(nodes(), QStringList{"H01 租户H01"});
  // 新增 is offered; the contract panel waits for a pick or a new contract.
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_EQ(w->Command1->text(), QString("新增"));
  EXPECT_FALSE(w->Command2->isEnabled());
  EXPECT_FALSE(w->Picture3->isEnabled());
}

TEST_F(ContractWindow, WithoutBuildingScopeNothingIsListed) {
  t.db().exec("DELETE FROM 楼域范围设置");
  contract("H06", 履行中, {室A102});
  open();
  MsgBoxScript boxes;
  boxes.expect("尚未设置该操作人员对应的楼域范围，请先设置楼域范围！", vbOK, "系统提示");
  chooseOffice("01");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->TreeView1->topLevelItemCount(), 0);
  // No list is loaded: nothing can be entered either.
  EXPECT_FALSE(w->Command1->isEnabled());
}

TEST_F(ContractWindow, ShowsThePickedContractWithItsUnitsGivenBackByToday) {
  const qint64 id = contract("H06", 履行中, {室A101, 室A102, 室A103});
  const QDate today = Clock::today();
  // A unit given back last week, one given back today, one still let and
  // one ending later.
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 合同ID = ? AND 单元ID = ?", {day(today.addDays(-7)), id, 室A101});
  t.db().exec("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 合同ID = ? AND 单元ID = ?", {day(today), id, 室A102});
  t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
              {id, 室B101, day(today.addDays(-100)), day(today.addDays(90))});
  open();
  chooseOffice("01");
  pick("H06");
  EXPECT_TRUE(w->Picture3->isEnabled());
  EXPECT_EQ(w->Text1[0]->text(), QString("房屋租赁合同"));
  EXPECT_EQ(w->Text1[1]->text(), QString("H06"));
  EXPECT_EQ(w->Text1_1_Tag, QString::number(id));
  EXPECT_EQ(w->Text1_2_Tag, QString("K1"));
  EXPECT_EQ(w->Text1[4]->text(), QString("72.50"));
  EXPECT_EQ(w->Text1[5]->text(), QString("12000.50"));
  EXPECT_EQ(w->Text1[6]->text(), today.addDays(-100).toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Text1[7]->text(), today.addDays(265).toString("yyyy-MM-dd"));
  EXPECT_EQ(w->Label1[18]->text(), QString("履行中"));
  EXPECT_TRUE(w->Text1[12]->text().isEmpty());
  // Only the reason of a termination can be typed under 履行中.
  EXPECT_FALSE(w->Text1[15]->isReadOnly());
  EXPECT_TRUE(w->Text1[0]->isReadOnly());
  // A contract in effect offers its termination request, with the calendar
  // of the termination date; signing and effect are behind it.
  EXPECT_EQ(w->Command18->text(), QString("合同生效"));
  EXPECT_TRUE(w->Command19->isEnabled());
  EXPECT_EQ(w->Command9->text(), QString("流转情况"));
  EXPECT_TRUE(w->Command9->isEnabled());  // the approval trail can be shown
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w->Command18, w->Command2,
                                                                     w->Command3, w->Command11, w->Command8})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_TRUE(w->Command12->isVisibleTo(w));
  EXPECT_FALSE(w->Command15->isVisibleTo(w));
  EXPECT_FALSE(w->Command21->isVisibleTo(w->Picture8));

  // The units still let or given back by today; the one ending later is left out.
  w->Command5->click();
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_EQ(g->Rows(), 4);
  QStringList rooms;
  for (int r = 1; r < g->Rows(); ++r) rooms << g->TextMatrix(r, 2);
  EXPECT_EQ(rooms, QStringList({"101", "102", "103"}));
  EXPECT_EQ(g->TextMatrix(1, 0), QString("1"));
  EXPECT_EQ(g->TextMatrix(1, 1), QString("晴廊路88号A座"));
  EXPECT_EQ(g->TextMatrix(1, 3), QString("30.5"));
  EXPECT_EQ(g->TextMatrix(3, 3), QString(""));
  EXPECT_EQ(g->TextMatrix(1, 4), QString::number(室A101));
  EXPECT_EQ(g->ColWidth(4), 0);
  EXPECT_EQ(g->ColWidth(5), 0);
  const QFontMetrics fm(g->font());
  EXPECT_GE(g->ColWidth(1) / FlexGrid::kTwipsPerPixel, fm.horizontalAdvance(g->TextMatrix(1, 1)));
  EXPECT_TRUE(w->Picture8->isVisibleTo(w));
  w->Command22->click();
  EXPECT_FALSE(w->Picture8->isVisibleTo(w));
}

// A node whose contract was deleted meanwhile empties the panel and leaves
// it enabled, with 新增/取消 as it stood.
TEST_F(ContractWindow, ANodeWhoseContractIsGoneEmptiesThePanelAndKeepsTheEntryState) {
  contract("H01", 未提交, {室A101});
  contract("H02", 未提交, {室A102});
  open();
  chooseOffice("01");
  w->Option2[2]->setChecked(true);
  pick("H01");
  ASSERT_EQ(w->Text1[1]->text(), QString("H01"));
  w->Command1->click();
  ASSERT_EQ(w->Command1->text(), QString("取消"));
  t.db().exec("DELETE FROM 合同单元信息 WHERE 合同ID IN (SELECT ID FROM 合同信息 WHERE 合同编号 = 'H02')");
  t.db().exec("DELETE FROM 合同信息 WHERE 合同编号 = 'H02'");
  pick("H02");
  EXPECT_EQ(w->Command1->text(), QString("取消"));
  EXPECT_TRUE(w->Picture3->isEnabled());
  EXPECT_TRUE(w->Text1[1]->text().isEmpty());
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  // A contract that is there ends the entry.
  pick("H01");
  EXPECT_EQ(w->Command1->text(), QString("新增"));
  EXPECT_EQ(w->Text1[1]->text(), QString("H01"));
}

TEST_F(ContractWindow, ExpiredContractInEffectIsMarked) {
  const qint64 id = contract("H06", 履行中, {室A101});
  t.db().exec("UPDATE 合同信息 SET 终止日期 = ? WHERE ID = ?", {day(Clock::today()), id});
  open();
  chooseOffice("01");
  pick("H06");
  EXPECT_EQ(w->Label1[18]->text(), QString("履行中(已到期)"));
}

TEST_F(ContractWindow, FilesOfADraftAreAddedOpenedAndDeleted) {
  const qint64 id = contract("H01", 未提交, {室A101});
  open();
  chooseOffice("01");
  w->Option2[2]->setChecked(true);
  pick("H01");
  EXPECT_TRUE(files().isEmpty());
  EXPECT_FALSE(w->VScroll1->isEnabled());
  ASSERT_TRUE(w->Command11->isEnabled());
  EXPECT_TRUE(w->Command21->isVisibleTo(w->Picture8));
  // Everything of a draft but the three status dates can be typed into.
  EXPECT_FALSE(w->Text1[0]->isReadOnly());
  EXPECT_TRUE(w->Text1[11]->isReadOnly());

  // The file is chosen in the save form of the dialog, which does not ask
  // about replacing it; giving the dialog up is reported as its cancel error.
  filedialog::Request asked;
  filedialog::setRunner([&asked](const filedialog::Request& r) {
    asked = r;
    return QString();
  });
  {
    MsgBoxScript boxes;
    boxes.expect("32755 已选择“取消”。", vbOK, 程序名());
    w->Command11->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(asked.mode, filedialog::Request::Save);
  EXPECT_FALSE(asked.confirmOverwrite);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 0);

  answerFileDialog(file("意向书.pdf", "letter of intent"));
  w->Command11->click();
  answerFileDialog(file("平面图.png.txt", "plan"));
  w->Command11->click();
  EXPECT_EQ(files(), QStringList({"意向书.pdf", "平面图.png.txt"}));
  EXPECT_EQ(w->Label3[1]->pos(), QPoint((60 + 814) / 15, 60 / 15));
  // Adding puts a copy of the chosen file in Temp under its own name.
  EXPECT_EQ(bytesOf(tempCopy("平面图.png.txt")), QByteArray("plan"));
  EXPECT_EQ(w->Label3[1]->property("path").toString(), tempCopy("平面图.png.txt"));
  // A cell added here has the normal colours of a listed cell.
  EXPECT_EQ(w->Label3[1]->backgroundRole(), QPalette::Base);
  EXPECT_EQ(w->Label3[1]->foregroundRole(), QPalette::Text);

  // A file that cannot be read is refused and nothing is stored.
  answerFileDialog(dir.filePath("已删除.pdf"));
  {
    MsgBoxScript boxes;
    boxes.expect("无法读取文件：" + dir.filePath("已删除.pdf") + "（No such file or directory），未添加附件。", vbOK,
                 "写图像数据出错!");
    w->Command11->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 2);

  // Picking the contract again lists the two files.
  pick("H01");
  EXPECT_EQ(files(), QStringList({"意向书.pdf", "平面图.png.txt"}));
  // A double-click opens a copy holding the file's bytes.
  dblClick(w->Label3[0]);
  ASSERT_EQ(opened.size(), 1);
  QFile copy(opened[0]);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("letter of intent"));

  // Delete the first after the question; nothing stays selected.
  w->Label3_Click(0);
  EXPECT_EQ(w->选定附件类别, QString("文件"));
  {
    // The question names the copy in Temp, folder and all.
    const QString question = "确认要删除" + QDir::toNativeSeparators(tempCopy("意向书.pdf")) + "文件？";
    MsgBoxScript boxes;
    boxes.expect(question, vbNo);
    w->Command8->click();
    boxes.expect(question, vbYes);
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(files(), QStringList{"平面图.png.txt"});
  EXPECT_EQ(w->Label3[0]->pos(), QPoint(60 / 15, 60 / 15));
  EXPECT_TRUE(w->选定附件类别.isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 1);
  // Nothing selected: 删除 does nothing.
  w->Command8->click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 1);
}

TEST_F(ContractWindow, ShowingAContractWritesTheCopiesThatAreOpened) {
  const qint64 id = contract("H01", 未提交, {室A101});
  const qint64 first = attach(id, "合同.pdf", "first version");
  const qint64 second = attach(id, "合同.pdf", "second version");
  const qint64 tiny = attach(id, "短.txt", "tiny");
  QFile::remove(tempCopy("短.txt"));
  open();
  chooseOffice("01");
  w->Option2[2]->setChecked(true);
  pick("H01");
  ASSERT_EQ(files(), QStringList({"合同.pdf", "合同.pdf", "短.txt"}));
  // Written on showing, before anything is opened: one copy per name, holding
  // the bytes of the row listed last; a value of 7 bytes or fewer gets none.
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(bytesOf(tempCopy("合同.pdf")), QByteArray("second version"));
  EXPECT_EQ(w->Label3[0]->property("path").toString(), tempCopy("合同.pdf"));
  EXPECT_EQ(w->Label3[1]->property("path").toString(), tempCopy("合同.pdf"));
  EXPECT_FALSE(QFile::exists(tempCopy("短.txt")));
  // A file without a copy opens nothing and says nothing.
  dblClick(w->Label3[2]);
  EXPECT_TRUE(opened.isEmpty());
  dblClick(w->Label3[0]);
  EXPECT_EQ(opened, QStringList{tempCopy("合同.pdf")});

  // Deleting the second of three moves the third into its cell, with the
  // normal colours and nothing selected; the copy stays in Temp.
  w->Label3_Click(1);
  EXPECT_EQ(w->Label3[1]->backgroundRole(), QPalette::Highlight);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除" + QDir::toNativeSeparators(tempCopy("合同.pdf")) + "文件？", vbYes);
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE ID = ?", {second}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE ID IN (?, ?)", {first, tiny}), 2);
  EXPECT_EQ(files(), QStringList({"合同.pdf", "短.txt"}));
  ASSERT_EQ(w->Label3.size(), 2u);
  EXPECT_EQ(w->Label3[1]->pos(), QPoint((60 + 814) / 15, 60 / 15));
  EXPECT_EQ(w->Label3[1]->backgroundRole(), QPalette::Base);
  EXPECT_EQ(w->Label3[1]->foregroundRole(), QPalette::Text);
  EXPECT_EQ(w->Label3[1]->property("path").toString(), tempCopy("短.txt"));
  EXPECT_TRUE(w->选定附件类别.isEmpty());
  EXPECT_TRUE(QFile::exists(tempCopy("合同.pdf")));
  // The moved label deletes its own row.
  w->Label3_Click(1);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除" + QDir::toNativeSeparators(tempCopy("短.txt")) + "文件？", vbYes);
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE ID = ?", {tiny}), 0);
  // Deleting the only one leaves an empty, hidden first label.
  w->Label3_Click(0);
  {
    MsgBoxScript boxes;
    boxes.expect("确认要删除" + QDir::toNativeSeparators(tempCopy("合同.pdf")) + "文件？", vbYes);
    w->Command8->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 0);
  EXPECT_EQ(w->文件附件数, 0);
  ASSERT_EQ(w->Label3.size(), 1u);
  EXPECT_FALSE(w->Label3[0]->isVisibleTo(w));
  EXPECT_TRUE(w->Label3[0]->text().isEmpty());
  EXPECT_TRUE(w->选定附件类别.isEmpty());
  EXPECT_FALSE(w->VScroll1->isEnabled());
}

TEST_F(ContractWindow, AFileWhoseCopyCannotBeWrittenStaysStoredAndShowsLater) {
  const qint64 id = contract("H01", 未提交, {室A101});
  open();
  chooseOffice("01");
  w->Option2[2]->setChecked(true);
  pick("H01");
  ASSERT_TRUE(QDir(settings::dataPath("Temp")).removeRecursively());
  answerFileDialog(file("报价单.pdf", "quotation sheet"));
  {
    MsgBoxScript boxes;
    boxes.expect("76 路径未找到", vbOK, 程序名());
    w->Command11->click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 1);
  EXPECT_TRUE(files().isEmpty());
  ASSERT_TRUE(QDir().mkpath(settings::dataPath("Temp")));
  pick("H01");
  EXPECT_EQ(files(), QStringList{"报价单.pdf"});
  EXPECT_EQ(bytesOf(tempCopy("报价单.pdf")), QByteArray("quotation sheet"));
}

TEST_F(ContractWindow, ASubmittedContractsFilesCanOnlyBeOpened) {
  const qint64 id = contract("H02", 审批中, {室A101});
  t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '合同.pdf', ?, '文件')",
              {id, QByteArray("signed contract")});
  open();
  chooseOffice("01");
  w->Option2[3]->setChecked(true);
  pick("H02");
  EXPECT_EQ(files(), QStringList{"合同.pdf"});
  EXPECT_FALSE(w->Command11->isEnabled());
  EXPECT_FALSE(w->Command8->isEnabled());
  w->Label3_DblClick(0);
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(ContractWindow, FifteenFilesOpenASecondRowAndScroll) {
  showDraftWithFiles(15);
  ASSERT_EQ(w->文件附件数, 15);
  EXPECT_EQ(w->Label3[13]->x(), (60 + 814 * 13) / 15);
  EXPECT_EQ(w->Label3[14]->pos(), QPoint(60 / 15, 660 / 15));
  EXPECT_TRUE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->VScroll1->maximum(), 1);
  EXPECT_EQ(w->Picture7->height(), 1410 / 15);
  const int top = w->Picture7->y();
  w->VScroll1->setValue(1);
  EXPECT_EQ(w->Picture7->y(), top - 690 / 15);
}

TEST_F(ContractWindow, AFifteenthFileAddedGoesToTheSecondRowWithoutSettingTheScrollBar) {
  showDraftWithFiles(14);
  EXPECT_FALSE(w->VScroll1->isEnabled());
  answerFileDialog(file("第15页.pdf", "page"));
  w->Command11->click();
  ASSERT_EQ(w->文件附件数, 15);
  EXPECT_EQ(w->Label3[14]->pos(), QPoint(60 / 15, 660 / 15));
  EXPECT_FALSE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->Picture7->height(), 705 / 15);
  // Showing the contract again sets the scroll bar for two rows.
  pick("H01");
  EXPECT_TRUE(w->VScroll1->isEnabled());
  EXPECT_EQ(w->VScroll1->maximum(), 1);
}

TEST_F(ContractWindow, ContractSearchStepsThroughMatches) {
  contract("H06", 履行中, {室A101});
  contract("H16", 履行中, {室A102});
  open();
  chooseOffice("01");
  MsgBoxScript boxes;
  boxes.expect("请输入合同定位条件！", vbOK, "系统提示");
  w->Command4->click();
  w->Text13->setText(" 6 ");
  w->Command4->click();
  EXPECT_EQ(w->Text1[1]->text(), QString("H06"));
  EXPECT_EQ(w->Command4->text(), QString("下一个"));
  w->Command4->click();
  EXPECT_EQ(w->Text1[1]->text(), QString("H16"));
  boxes.expect("合同定位结束！", vbOK, "系统提示");
  w->Command4->click();
  EXPECT_EQ(w->Command4->text(), QString("查询"));
  EXPECT_EQ(w->定位序号, 0);
  w->Text13->setText("H99");
  boxes.expect("未能定位到您所查询的合同信息！", vbOK, "系统提示");
  w->Command4->click();
  EXPECT_TRUE(boxes.done());
}

TEST_F(ContractWindow, ListPanelHidesAndShows) {
  open();
  // Its buttons stand 20 twips (1 px) right of the office list.
  EXPECT_EQ(w->Picture6->geometry().left() - w->Combo1->geometry().right() - 1, 20 / 15);
  // 退出 ends 90 twips plus 新增's left offset short of the bottom bar's
  // right edge.
  const QRect bar = w->Picture1->contentsRect();
  EXPECT_EQ(bar.right() - w->Command6->geometry().right(), 90 / 15 + w->Command1->x() - bar.x());
  // The list panel starts at the left edge; the contract panel fills the
  // rest of the width.
  const int inner = w->Picture2->parentWidget()->width();
  EXPECT_EQ(w->Picture5->x(), 0);
  EXPECT_EQ(w->Picture2->x(), w->Picture5->geometry().right() + 1);
  EXPECT_EQ(w->Picture2->geometry().right(), inner - 1);
  w->Command29->click();
  EXPECT_FALSE(w->Picture5->isVisibleTo(w));
  EXPECT_EQ(w->Label7->text(), QString("展开"));
  EXPECT_TRUE(w->Command28->isVisibleTo(w));
  // Hidden: the contract panel from the left edge, the inner width less 30 twips.
  EXPECT_EQ(w->Picture2->x(), 0);
  EXPECT_EQ(w->Picture2->width(), inner - 30 / 15);
  w->Command28->click();
  EXPECT_TRUE(w->Picture5->isVisibleTo(w));
  EXPECT_EQ(w->Label7->text(), QString("隐藏"));
  EXPECT_EQ(w->Picture2->x(), w->Picture5->geometry().right() + 1);
}

// The window's resize steps, from its inner area: the bottom bar along the
// foot, the list panel down to it, the contract panel beside the list and
// centred in its place, the list above the status options.
TEST_F(ContractWindow, TheResizeStepsPlaceThePanelsFromTheInnerArea) {
  open();
  for (const QSize size : {QSize(1024, 700), QSize(1280, 760), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    const int W = w->body()->width(), H = w->body()->height();
    const QRect bar = w->Picture1->geometry();
    EXPECT_EQ(bar, QRect(0, H - bar.height(), W, bar.height()));
    const QRect list = w->Picture5->geometry();
    EXPECT_EQ(list.topLeft(), QPoint(0, 480 / 15));
    EXPECT_EQ(list.height(), H - bar.height() - list.y());
    EXPECT_EQ(w->Picture2->geometry(), QRect(list.width(), list.y(), W - list.width(), list.height()));
    const QRect page = w->Picture3->geometry();
    EXPECT_EQ(page.width(), 9795 / 15);
    EXPECT_EQ(page.x(), std::max(0, (w->Picture2->width() - page.width()) / 2));
    EXPECT_EQ(page.y(), 30 / 15);
    EXPECT_EQ(page.height(), w->Picture2->height() - 60 / 15);
    EXPECT_EQ(w->Picture11->geometry().bottom(), list.height() - 1);
    EXPECT_EQ(w->TreeView1->width(), list.width() - 45 / 15);
    EXPECT_EQ(w->TreeView1->geometry().bottom() + 1, w->Picture11->y());
  }
  // The window's own step does not look at the hidden list: the contract
  // panel goes back beside where the list stands.
  w->Command29->click();
  ASSERT_EQ(w->Picture2->x(), 0);
  w->resize(1280, 800);
  QApplication::processEvents();
  EXPECT_FALSE(w->Picture5->isVisibleTo(w));
  EXPECT_EQ(w->Picture2->x(), w->Picture5->width());
  EXPECT_EQ(w->Picture2->width(), w->body()->width() - w->Picture5->width());
}

// A window too low for the list panel leaves that step out; the steps after
// it still run.
TEST_F(ContractWindow, AStepThatWouldGiveANegativeSizeIsLeftOut) {
  open();
  const int listHeight = w->Picture5->height();
  w->Combo1->resize(w->Combo1->width() + 30, w->Combo1->height());
  w->resize(1100, 60);
  QApplication::processEvents();
  ASSERT_LT(w->body()->height(), w->Picture1->height() + w->Picture5->y());
  EXPECT_EQ(w->Picture5->height(), listHeight);
  EXPECT_EQ(w->Picture6->x(), w->Combo1->geometry().right() + 1 + 20 / 15);
  EXPECT_EQ(w->Picture2->width(), w->body()->width() - w->Picture5->width());
  EXPECT_EQ(w->Picture1->geometry().bottom(), w->body()->height() - 1);
}

// A row of fourteen cells is wider than the strip: the strip's lower scroll
// bar brings the last cells into view. Fewer cells need no scroll bar.
TEST_F(ContractWindow, CellsBeyondTheStripsWidthAreScrolledIntoView) {
  const qint64 two = contract("H02", 未提交, {室A102});
  for (const char* name : {"甲.pdf", "乙.pdf"})
    t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, '文件')",
                {two, QString(name), QByteArray("x")});
  showDraftWithFiles(14);
  const auto rightInStrip = [&](QWidget* cell) { return cell->mapTo(w->Picture4, QPoint(cell->width(), 0)).x(); };
  ASSERT_TRUE(w->横向滚动->isVisibleTo(w));
  EXPECT_GT(rightInStrip(w->Label3[13]), w->VScroll1->x());
  w->横向滚动->setValue(w->横向滚动->maximum());
  EXPECT_LE(rightInStrip(w->Label3[13]), w->VScroll1->x());
  // The cells keep their places inside the moving panel.
  EXPECT_EQ(w->Label3[13]->x(), (60 + 814 * 13) / 15);
  // A contract with two files shows them from the strip's left edge.
  pick("H02");
  ASSERT_EQ(w->文件附件数, 2);
  EXPECT_FALSE(w->横向滚动->isVisibleTo(w));
  EXPECT_EQ(w->Label3[0]->mapTo(w->Picture4, QPoint(0, 0)).x(), w->Picture4->contentsRect().left() + 60 / 15);
}

// The contract panel's rows from its bottom edge up: 合同状态信息 45 twips
// above the edge, 合同资料 45 twips above it, the signatories 90 twips above
// that, the template button 60 and the clauses 90 twips above the signatories.
TEST_F(ContractWindow, TheContractPanelsRowsStandAtTheirDistances) {
  open();
  // The contract's fields are lavender, the status frame's boxes are not.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13})
    EXPECT_EQ(w->Text1[size_t(i)]->palette().color(QPalette::Base), QColor(197, 201, 250)) << i;
  EXPECT_EQ(w->Text1_8->palette().color(QPalette::Base), QColor(197, 201, 250));
  for (int i : {11, 12, 14, 15, 16})
    EXPECT_NE(w->Text1[size_t(i)]->palette().color(QPalette::Base), QColor(197, 201, 250)) << i;
  const auto top = [&](QWidget* x) { return x->mapTo(w->Picture3, QPoint(0, 0)).y(); };
  const auto bottom = [&](QWidget* x) { return top(x) + x->height(); };
  EXPECT_EQ(w->Picture3->contentsRect().bottom() + 1 - bottom(w->Frame1), 45 / 15);
  EXPECT_EQ(top(w->Frame1) - bottom(w->Frame3), 45 / 15);
  EXPECT_EQ(top(w->Frame3) - bottom(w->Text1[9]), 90 / 15);
  EXPECT_EQ(bottom(w->Text1[9]), bottom(w->Text1[10]));
  EXPECT_EQ(top(w->Text1[9]) - bottom(w->Command17), 60 / 15);
  EXPECT_EQ(top(w->Text1[9]) - bottom(w->Text1_8), 90 / 15);

  // Behind each of the contract's boxes a lavender panel a little larger
  // than the box, also once the window has another size; the signatories'
  // boxes sit on the bottom of theirs.
  const std::pair<int, int> panels[] = {{21, 0}, {22, 1}, {23, 2}, {24, 6}, {25, 7},
                                        {26, 3}, {27, 4}, {28, 5}, {29, 9}, {30, 10}};
  for (const QSize size : {QSize(1280, 760), QSize(1600, 1000)}) {
    w->resize(size);
    QApplication::processEvents();
    for (auto [li, ti] : panels) {
      SCOPED_TRACE(li);
      QLabel* back = w->Label1[size_t(li)];
      QLineEdit* box = w->Text1[size_t(ti)];
      ASSERT_NE(back, nullptr);
      EXPECT_TRUE(back->isVisibleTo(w));
      EXPECT_EQ(back->palette().color(QPalette::Window), QColor(197, 201, 250));
      EXPECT_TRUE(back->autoFillBackground());
      EXPECT_EQ(back->parentWidget(), box->parentWidget());
      const QRect b = box->geometry(), p = back->geometry();
      EXPECT_TRUE(p.contains(b)) << size.width();
      EXPECT_GT(p.width(), b.width());
      EXPECT_GT(p.height(), b.height());
      if (li >= 29) {
        EXPECT_EQ(p.bottom(), b.bottom());
      }
      const QObjectList order = box->parentWidget()->children();
      EXPECT_LT(order.indexOf(back), order.indexOf(box)) << "the panel lies behind its box";
    }
  }
}

TEST_F(ContractWindow, EveryCaptionIsReadable) {
  const qint64 id = contract("H01", 未提交, {室A101});
  for (const char* name : {"意向书.pdf", "晴廊中心A座101室租赁合同扫描件第一册.pdf"})
    t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, '文件')",
                {id, QString(name), QByteArray("x")});
  open();
  chooseOffice("01");
  w->Option2[7]->setChecked(true);
  pick("H01");
  // A long name is shortened in its cell and whole in its tooltip.
  EXPECT_EQ(w->Label3[0]->text(), QString("意向书.pdf"));
  EXPECT_NE(w->Label3[1]->text(), w->Label3[1]->toolTip());
  EXPECT_TRUE(w->Label3[1]->text().contains("…"));
  for (const QSize size : {QSize(1280, 760), QSize(1600, 1000)}) {
    w->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(window_checks::clippedCaptions(w), "") << size.width();
  }
  w->Command5->click();
  QApplication::processEvents();
  EXPECT_EQ(window_checks::clippedCaptions(w), "");
  w->Command22->click();
  saveScreenshot(w, "contract_window");
}

}  // namespace
