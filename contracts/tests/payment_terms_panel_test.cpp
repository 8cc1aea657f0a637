// The payment-term panel driven through its controls: opened from the
// contract window, terms added, picked from the grid, changed and deleted,
// the new/cancel mode and the proposed end date; and the values the window
// hands to the charge standards.
#include <gtest/gtest.h>

#include <QApplication>

#include "contracts/contracts.h"
#include "contracts/payment_terms.h"
#include "contracts/payment_terms_panel.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/window_registry.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

class PaymentTermsPanel : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    合同 = contract("H01", 未提交, {室A101});
    for (auto [dh, xm] : {std::pair{"A", "租金"}, {"B", "物业管理费"}})
      db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES (?, ?)", {QString(dh), QString(xm)});
    for (auto [dh, name] : {std::pair{"A", "租金"}, {"B", "物业费"}})
      db.exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES ('H01', ?, ?)",
              {QString(dh), QString(name)});
    p.设置合同来源([this] { return 支付方式合同{"H01", QString::number(合同), 合同终止}; });
    p.resize(860, 290);
    p.填充收费项目();
    p.支付方式列表(QString::number(合同));
    p.show();
  }

  void chooseItem(const QString& text) {
    const int i = p.Combo2->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    p.Combo2->setCurrentIndex(i);
  }
  void clickRow(int r) {
    p.Grid4->setRow(r);
    Q_EMIT p.Grid4->Click();
  }
  // Fills the form in new mode and presses 确定.
  void addTerm(const QString& item, const QString& start, const QString& months, const QString& end = {}) {
    if (p.Command31->text() == "新增") p.Command31->click();
    chooseItem(item);
    p.Text3->setText(start);
    p.Text5->setText(months);
    if (!end.isEmpty()) p.Text4->setText(end);
    p.Command32->click();
  }
  QStringList gridRow(int r) { return p.Grid4->RowTexts(r); }
  qint64 rows() { return count("SELECT COUNT(*) FROM 合同支付方式设置"); }

  qint64 合同 = 0;
  QString 合同终止 = "2024-12-31";
  支付方式面板 p;
};

TEST_F(PaymentTermsPanel, TheControlsAndGridAreThoseOfThePanel) {
  EXPECT_EQ(p.objectName(), "Picture12");
  for (const char* name : {"Grid4", "Frame4", "Combo2", "Text3", "Text4", "Text5", "Check3", "Text6", "Command31",
                           "Command32", "Command33", "Command34", "Label2", "Label4", "Label5", "Label6", "Label8"})
    EXPECT_NE(p.findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(p.Frame4->title(), "支付方式设置");
  EXPECT_EQ(p.Grid4->RowTexts(0),
            QStringList({"序", "收费项目", "开始日期", "结束日期", "支付月份数", "含本月", "备注", "ID"}));
  EXPECT_EQ(p.Grid4->ColWidth(7), 0);
  EXPECT_EQ(p.Command31->text(), "新增");
  QStringList items;
  for (int i = 0; i < p.Combo2->count(); ++i) items << p.Combo2->itemText(i);
  EXPECT_EQ(items, QStringList({"A 租金", "B 物业费"}));
  EXPECT_EQ(p.Combo2->currentIndex(), -1);
}

TEST_F(PaymentTermsPanel, AddingATermInNewModeProposesTheEndDateAndListsIt) {
  MsgBoxScript boxes;
  p.Command31->click();
  EXPECT_EQ(p.Command31->text(), "取消");
  chooseItem("A 租金");
  p.Text3->setText("2024-01-01");
  p.Text5->setText("3");
  EXPECT_EQ(p.Text4->text(), "2024-10-01");  // the last payment before the contract ends
  p.Check3->setChecked(true);
  p.Text6->setPlainText("  按季预付  ");
  p.Command32->click();
  EXPECT_EQ(p.Command31->text(), "新增");
  ASSERT_EQ(p.Grid4->Rows(), 2);
  const QStringList row = gridRow(1);
  EXPECT_EQ(row.mid(0, 7), QStringList({"1", "A 租金", "2024-01-01", "2024-10-01", "3", "是", "按季预付"}));
  Query q = t.db().query("SELECT ID, 合同ID, 收费项目代号, 结束日期, 含本月, 备注 FROM 合同支付方式设置");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(row[7], q.text("ID"));
  EXPECT_EQ(q.integer("合同ID"), 合同);
  EXPECT_EQ(q.text("收费项目代号"), "A");
  EXPECT_EQ(q.date("结束日期"), QDate(2024, 10, 1));
  EXPECT_EQ(q.integer("含本月"), 1);
  EXPECT_EQ(q.text("备注"), "按季预付");
  // The fields keep what was typed.
  EXPECT_EQ(p.Text3->text(), "2024-01-01");
  EXPECT_TRUE(boxes.done());
  saveScreenshot(&p, "payment_terms_panel");
}

TEST_F(PaymentTermsPanel, ARefusedEntryShowsItsMessageAndWritesNothing) {
  addTerm("A 租金", "2024-01-01", "6", "2024-06-30");
  ASSERT_EQ(rows(), 1);
  MsgBoxScript boxes;
  // Overlapping the stored term.
  boxes.expect("设置的开始日期不能在已经设置的支付方式的时段中，请核对！");
  addTerm("A 租金", "2024-06-30", "1", "2024-12-31");
  EXPECT_EQ(p.Command31->text(), "取消");  // still new mode
  // The months box empty.
  boxes.expect("支付月份数只能输入数字，请核对！");
  p.Text3->setText("2024-07-01");
  p.Text5->clear();
  p.Text4->setText("2024-12-31");
  p.Command32->click();
  // A remark longer than the column holds.
  boxes.expect("备注最多200个字，请删减后再保存！");
  p.Text5->setText("1");
  p.Text4->setText("2024-12-31");
  p.Text6->setPlainText(QString(201, u'注'));
  p.Command32->click();
  // No item chosen.
  boxes.expect("请选择收费项目！");
  p.Combo2->setCurrentIndex(-1);
  p.Command32->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 4u);
  for (const MsgBoxCall& c : boxes.calls()) {
    EXPECT_EQ(c.buttons, vbOKOnly);  // a plain box, no icon
    EXPECT_EQ(c.title, msgbox::applicationTitle());
  }
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(p.Grid4->Rows(), 2);
}

// The start and end are compared as typed: "2024-10-01" sorts before
// "2024-9-30", so that term is written as it stands, with no message.
// The boxes take a text of any length, as typed: a months value with many
// leading zeros is still its number, and a date padded with blanks a date.
TEST_F(PaymentTermsPanel, LongTextsAreTakenWhole) {
  MsgBoxScript boxes;
  p.Command31->click();
  chooseItem("A 租金");
  p.Text3->setText("           2024-07-01");
  p.Text5->setText("0000000000000000000003");
  EXPECT_EQ(p.Text5->text().size(), 22);
  EXPECT_EQ(p.Text4->text(), "2024-10-01");
  p.Command32->click();
  EXPECT_TRUE(boxes.done());
  Query q = t.db().query("SELECT 开始日期, 支付月份数 FROM 合同支付方式设置");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.date("开始日期"), QDate(2024, 7, 1));
  EXPECT_EQ(q.money("支付月份数").toPlainString(), "3");
}

TEST_F(PaymentTermsPanel, AnEndThatSortsAfterTheStartIsAcceptedAsTyped) {
  MsgBoxScript boxes;
  addTerm("A 租金", "2024-10-01", "3", "2024-9-30");
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同支付方式设置 WHERE 开始日期 = ? AND 结束日期 = ?",
                  {QDate(2024, 10, 1), QDate(2024, 9, 30)}),
            1);
  ASSERT_EQ(p.Grid4->Rows(), 2);
  EXPECT_EQ(p.Grid4->TextMatrix(1, 3), "2024-09-30");
  EXPECT_EQ(p.Command31->text(), "新增");
}

TEST_F(PaymentTermsPanel, ClickingARowFillsTheFormAndTheEndDateIsDerivedAgain) {
  addTerm("A 租金", "2024-01-01", "3", "2024-05-31");  // an end typed over the proposed one
  addTerm("B 物业费", "2024-01-01", "1");
  ASSERT_EQ(p.Grid4->Rows(), 3);
  EXPECT_EQ(p.Grid4->TextMatrix(1, 3), "2024-05-31");
  p.Command31->click();  // new mode: fields emptied
  EXPECT_EQ(p.Text5->text(), "");
  p.Command31->click();  // back to edit mode
  EXPECT_EQ(p.Command31->text(), "新增");
  p.Text5->setText("6");
  clickRow(1);
  EXPECT_EQ(p.Combo2->currentText(), "A 租金");
  EXPECT_EQ(p.Text3->text(), "2024-01-01");
  EXPECT_EQ(p.Text5->text(), "3");
  EXPECT_EQ(p.Text4->text(), "2024-10-01");  // derived, not the stored 2024-05-31
  EXPECT_FALSE(p.Check3->isChecked());
  EXPECT_EQ(p.Command31->text(), "新增");
  // A row whose item text is not in the list leaves the list's choice.
  clickRow(2);
  EXPECT_EQ(p.Grid4->TextMatrix(2, 1), "B 物业管理费");
  EXPECT_EQ(p.Combo2->currentText(), "A 租金");
  EXPECT_EQ(p.Text4->text(), "2024-12-01");
}

TEST_F(PaymentTermsPanel, EditModeChangesTheRowOfTheGridsCurrentLine) {
  addTerm("A 租金", "2024-01-01", "3");
  addTerm("A 租金", "2025-01-01", "3", "2025-06-30");
  ASSERT_EQ(p.Grid4->Rows(), 3);
  const QString id = p.Grid4->TextMatrix(1, 7);
  clickRow(1);
  p.Text6->setPlainText(" 改为按月 ");
  p.Text5->setText("1.5");
  p.Check3->setChecked(true);
  p.Command32->click();
  EXPECT_EQ(p.Command31->text(), "新增");
  EXPECT_EQ(rows(), 2);
  Query q = t.db().query("SELECT 支付月份数, 含本月, 备注 FROM 合同支付方式设置 WHERE ID = ?", {id.toLongLong()});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("支付月份数").toPlainString(), "1.5");
  EXPECT_EQ(q.integer("含本月"), 1);
  EXPECT_EQ(q.text("备注"), "改为按月");
  EXPECT_EQ(p.Grid4->TextMatrix(1, 4), "1.5");
  EXPECT_EQ(p.Grid4->TextMatrix(1, 6), "改为按月");

  // Stretched over the next term of the item: a change is not tested
  // against the other terms, and nothing is asked.
  MsgBoxScript boxes;
  clickRow(1);
  p.Text4->setText("2025-01-31");
  p.Command32->click();
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同支付方式设置 WHERE ID = ? AND 结束日期 = ?",
                  {id.toLongLong(), QDate(2025, 1, 31)}),
            1);

  // The row was deleted by someone else meanwhile: said so, nothing written,
  // the list shows what is stored.
  t.db().exec("DELETE FROM 合同支付方式设置 WHERE ID = ?", {id.toLongLong()});
  boxes.expect("该支付方式已不存在（可能已被其他用户删除），请核对！");
  clickRow(1);
  p.Command32->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(p.Grid4->Rows(), 2);
}

TEST_F(PaymentTermsPanel, DeleteAsksFirstAndDeletesTheCurrentRow) {
  addTerm("A 租金", "2024-01-01", "3");
  addTerm("B 物业费", "2024-01-01", "1");
  const QString kept = p.Grid4->TextMatrix(2, 7);
  MsgBoxScript boxes;
  boxes.expect("确定要删除选择的项目支付方式吗？", vbNo, "删除提示");
  clickRow(1);
  p.Command33->click();
  EXPECT_EQ(rows(), 2);
  boxes.expect("确定要删除选择的项目支付方式吗？", vbYes, "删除提示");
  p.Command33->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().buttons, vbYesNo + vbInformation);
  EXPECT_EQ(rows(), 1);
  ASSERT_EQ(p.Grid4->Rows(), 2);
  EXPECT_EQ(p.Grid4->TextMatrix(1, 7), kept);
  EXPECT_EQ(p.Grid4->TextMatrix(1, 0), "1");
  // The last one goes; with only the heading row nothing is asked.
  boxes.expect("确定要删除选择的项目支付方式吗？", vbYes, "删除提示");
  clickRow(1);
  p.Command33->click();
  EXPECT_EQ(p.Grid4->Rows(), 1);
  p.Command33->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(rows(), 0);
}

TEST_F(PaymentTermsPanel, CancelKeepsTheFieldsAndCloseOnlyHides) {
  p.Command31->click();
  chooseItem("B 物业费");
  p.Text3->setText("2024-02-01");
  p.Command31->click();
  EXPECT_EQ(p.Command31->text(), "新增");
  EXPECT_EQ(p.Text3->text(), "2024-02-01");
  EXPECT_EQ(p.Combo2->currentText(), "B 物业费");
  // In edit mode with no term listed, 确定 does nothing and says nothing.
  p.Text4->setText("2024-12-31");
  p.Text5->setText("1");
  p.Command32->click();
  EXPECT_EQ(rows(), 0);
  p.Command34->click();
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.Text3->text(), "2024-02-01");
}

TEST_F(PaymentTermsPanel, AStartThatIsNotADateIsReportedWhenTheMonthsChange) {
  MsgBoxScript boxes;
  boxes.expect("开始日期格式设置不正确，请核对！");
  p.Text4->setText("2024-06-30");
  p.Text3->setText("2024-1-32");
  p.Text5->setText("3");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(p.Text4->text(), "2024-06-30");
}

class PaymentTermsInWindow : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    contracts::register_windows(registry);
  }
  void TearDown() override {
    delete w;
    ContractFixture::TearDown();
  }
  WindowRegistry registry;
  Frm合同信息* w = nullptr;
};

TEST_F(PaymentTermsInWindow, Command20OpensThePanelUnderItselfAndTheHandOffValues) {
  const qint64 id = contract("H01", 未提交, {室A101});
  t.db().exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('A', '租金')");
  t.db().exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES ('H01', 'A', '租金')");
  t.db().exec(
      "INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月, 备注) "
      "VALUES (?, 'A', ?, ?, 3, 1, '')",
      {id, QDate(2024, 1, 1), QDate(2024, 10, 1)});
  w = dynamic_cast<Frm合同信息*>(registry.get("Frm合同信息"));
  ASSERT_NE(w, nullptr);
  w->resize(1280, 760);
  w->Form_Load();
  w->show();
  for (int i = 0; i < w->Combo1->count(); ++i)
    if (w->Combo1->itemText(i).startsWith("01 ")) w->Combo1->setCurrentIndex(i);
  w->Option2[7]->setChecked(true);  // every status
  ASSERT_TRUE(点选合同(*w, "H01"));
  // The button stays disabled in use; the panel opens only when it is pressed.
  EXPECT_FALSE(w->Command20->isEnabled());
  EXPECT_FALSE(w->Picture12->isVisible());
  w->Command20_Click();
  QApplication::processEvents();
  EXPECT_TRUE(w->Picture12->isVisible());
  const QRect b(w->Command20->mapTo(w->Picture3, QPoint(0, 0)), w->Command20->size());
  EXPECT_EQ(w->Picture12->geometry().right(), b.right());
  EXPECT_EQ(w->Picture12->y(), b.bottom() + 1);
  EXPECT_EQ(w->Picture12->Combo2->count(), 1);
  ASSERT_EQ(w->Picture12->Grid4->Rows(), 2);
  EXPECT_EQ(w->Picture12->Grid4->TextMatrix(1, 1), "A 租金");
  EXPECT_EQ(w->Picture12->Grid4->TextMatrix(1, 7), QString::number(id));
  saveScreenshot(w, "contract_payment_terms");

  // The term boxes are emptied with the rest of the contract panel; the grid stays.
  w->Picture12->Text3->setText("2024-01-01");
  w->清空合同信息();
  EXPECT_EQ(w->Picture12->Text3->text(), "");
  EXPECT_EQ(w->Picture12->Grid4->Rows(), 2);
  ASSERT_TRUE(点选合同(*w, "H01"));

  const 收费标准交接 h = w->收费标准交接值();
  EXPECT_EQ(h.租赁期限说明, 租赁期限说明(w->Text1[2]->text(), w->Text1[6]->text(), w->Text1[7]->text(),
                                         w->Text1[4]->text()));
  const QDate from = QDate::fromString(w->Text1[6]->text(), "yyyy-MM-dd");
  const QDate to = QDate::fromString(w->Text1[7]->text(), "yyyy-MM-dd");
  ASSERT_TRUE(from.isValid() && to.isValid());
  EXPECT_TRUE(h.租赁期限说明.startsWith("租户H01   承租期：从" + w->Text1[6]->text()));
  EXPECT_TRUE(h.租赁期限说明.contains(QString(",共计%1 天     租赁面积：").arg(from.daysTo(to) + 1)));
  EXPECT_EQ(h.合同编号, "H01");
  EXPECT_EQ(h.合同ID, QString::number(id));
  EXPECT_EQ(h.租赁面积, w->Text1[4]->text());
  EXPECT_FALSE(h.租赁面积.isEmpty());
  EXPECT_EQ(h.管理处代号, "01");
}

}  // namespace

namespace {

// Stands in for the charge-standard window: records what it was handed.
class 收费标准窗口替身 : public ChildWindow, public contracts::收费标准交接接收方 {
 public:
  收费标准窗口替身() : ChildWindow(contracts::k收费标准窗口) {}
  void 接收合同(const contracts::收费标准交接& h) override { 收到.push_back(h); }
  static inline std::vector<contracts::收费标准交接> 收到;
};

}  // namespace

// 租赁费用设置 is offered once the charge-standard window exists, and hands
// the shown contract over to it.
TEST_F(ContractFixture, Command7HandsTheShownContractToTheChargeStandardWindow) {
  WindowRegistry& reg = windowRegistry();
  if (!reg.has("Frm合同信息")) contracts::register_windows(reg);
  reg.add(contracts::k收费标准窗口, []() -> ChildWindow* { return new 收费标准窗口替身; });
  收费标准窗口替身::收到.clear();
  const qint64 id = contract("H01", 履行中, {室A101});
  auto* w = dynamic_cast<Frm合同信息*>(reg.open("Frm合同信息"));
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Command7->isEnabled());  // no contract shown yet
  w->Combo1->setCurrentIndex(0);
  w->Option2[7]->setChecked(true);
  ASSERT_TRUE(点选合同(*w, "H01"));
  ASSERT_TRUE(w->Command7->isEnabled());
  w->Command7->click();
  QApplication::processEvents();
  ASSERT_EQ(收费标准窗口替身::收到.size(), 1u);
  const contracts::收费标准交接& h = 收费标准窗口替身::收到.front();
  EXPECT_EQ(h.合同编号, QString("H01"));
  EXPECT_EQ(h.合同ID, QString::number(id));
  EXPECT_EQ(h.租赁面积, QString("72.50"));
  EXPECT_EQ(h.管理处代号, QString("01"));
  EXPECT_TRUE(h.租赁期限说明.startsWith("租户H01   承租期：从"));
  EXPECT_NE(reg.instance(contracts::k收费标准窗口), nullptr);
  reg.closeAll();
}
