// A new registration: the payers offered, their units, the composed
// address, the checks, the save in one transaction, and the window's flow.
#include <QApplication>
#include <QKeyEvent>
#include <QMutex>
#include <barrier>
#include <functional>

#include "tests/support/books_check.h"
#include "common/session.h"
#include "renovation/new_registration.h"
#include "renovation/registration_records.h"
#include "renovation/registration_window.h"
#include "renovation/renovation.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/concurrent.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace renovation;

namespace {

class NewRegistration : public RenovationFixture {
 protected:
  qint64 a101 = 0, a102 = 0, b201 = 0, w1 = 0;
  qint64 inForce = 0, owner = 0;

  void SetUp() override {
    RenovationFixture::SetUp();
    a101 = unit(A, "101");
    a102 = unit(A, "102");
    b201 = unit(B, "201");
    w1 = unit(W, "1");
    inForce = contract("HT-02", "01", "甲公司", {a102, a101, b201}, "2025-01-01", {});
    contract("HT-01", "01", "未生效公司", {a101}, {}, {});                           // not in effect
    contract("HT-03", "01", "中止公司", {a101}, "2025-01-01", "2025-06-01");      // ended
    contract("HT-04", "01", "域外公司", {b201}, "2025-01-01", {});                // no unit in scope
    contract("HT-05", "02", "西区公司", {w1}, "2025-01-01", {});                  // another office
    owner = ownerOf("YZ2", "业主乙", 0, {a101, w1});
    ownerOf("YZ1", "终止业主", 1, {a102});
    ownerOf("YZ3", "空业主", QVariant(), {});
    db.exec("UPDATE 室表 SET 业主编号 = 'YZ3' WHERE S_ID = ?", {b201});  // outside the scope
  }
  qint64 contract(const QString& no, const QString& office, const QString& name, std::initializer_list<qint64> units,
                  const QVariant& effective, const QVariant& ended) {
    const qint64 id = db.insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 座落, 合同生效日期, 合同中止日期) VALUES (?, ?, ?, '座落', ?, ?)",
        {no, office, name, effective.isNull() ? QVariant() : QVariant(effective.toString() + " 00:00:00"),
         ended.isNull() ? QVariant() : QVariant(ended.toString() + " 00:00:00")});
    for (qint64 u : units) db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, u});
    return id;
  }
  qint64 ownerOf(const QString& no, const QString& name, const QVariant& ended, std::initializer_list<qint64> units) {
    const qint64 id =
        db.insert("INSERT INTO 业主信息 (业主编号, 业主姓名, 终止) VALUES (?, ?, ?)", {no, name, ended}, "业主ID");
    for (qint64 u : units) {
      db.exec("INSERT INTO 业主产业 (业主编号, S_ID) VALUES (?, ?)", {no, u});
      db.exec("UPDATE 室表 SET 业主编号 = ? WHERE S_ID = ?", {no, u});
    }
    return id;
  }
  QString scope() { return QString("%1,%2").arg(A).arg(W); }
  新登记 valid() {
    新登记 r;
    r.ZH_ID = inForce;
    r.区域代号 = "01";
    r.地址 = "[晴廊路88号A座 101]";
    r.业主姓名 = "甲公司";
    r.业主联系方法 = "123";
    r.开工日期 = "2025-03-05";
    r.装修单位 = "好家";
    r.装修负责人 = "王工";
    r.装修负责人联系方法 = "139";
    r.办理人 = "张明";
    r.单元 = {a101, a102};
    return r;
  }
};

TEST_F(NewRegistration, PayersOffered) {
  const auto customers = 客户列表(db, "01", scope());
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(customers[0].编号, "HT-02");
  EXPECT_EQ(customers[0].ID, inForce);
  EXPECT_TRUE(客户列表(db, "01", "").empty());
  const auto owners = 业主列表(db, "01", scope());
  ASSERT_EQ(owners.size(), 1u);  // YZ1 ended; YZ3's unit is outside the scope
  EXPECT_EQ(owners[0].编号, "YZ2");
  EXPECT_EQ(owners[0].ID, owner);
  EXPECT_TRUE(业主列表(db, "01", "").empty());
}

TEST_F(NewRegistration, UnitsOfAPayer) {
  // All the contract's units, also outside the scope, by the length of each
  // address part, then the part (a missing part first), then the unit.
  const auto units = 付款方单元(db, false, 付款方{inForce, "HT-02", "甲公司", {}});
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].单元号, "201");
  EXPECT_EQ(units[0].楼号, "晴廊路90号");
  EXPECT_EQ(units[1].单元号, "101");
  EXPECT_EQ(units[2].单元号, "102");
  EXPECT_EQ(units[1].楼号, "晴廊路88号A座");
  // The owner's holdings of every office.
  const auto held = 付款方单元(db, true, 付款方{owner, "YZ2", "业主乙", {}});
  ASSERT_EQ(held.size(), 2u);
  db.exec("UPDATE 业主产业 SET 中止日期 = '2025-01-01 00:00:00' WHERE S_ID = ?", {w1});
  EXPECT_EQ(付款方单元(db, true, 付款方{owner, "YZ2", "业主乙", {}}).size(), 1u);
}

TEST(RegistrationAddress, ComposedFromTheTickedUnits) {
  using U = std::vector<std::pair<QString, QString>>;
  struct Case {
    U ticked;
    QString address;
  } cases[] = {{{}, ""},
               {{{"A", "101"}}, "[A 101]"},
               {{{"A", "101"}, {"A", "102"}, {"B", "201"}}, "[A 101、102] [B 201]"},
               {{{"A", "101"}, {"B", "201"}, {"B", "202"}, {"C", "1"}}, "[A 101] [B 201、202] [C 1]"},
               // A building without an address is the empty building the
               // composition starts from.
               {{{"", "101"}, {"", "102"}}, "、101、102]"},
               {{{"", "101"}, {"B", "201"}}, "、101] [B 201]"}};
  for (const Case& c : cases) EXPECT_EQ(组成地址(c.ticked), c.address);
}

TEST_F(NewRegistration, ChecksInOrder) {
  struct Case {
    std::function<void(新登记&)> spoil;
    QString message;
  } cases[] = {
      {[](新登记& r) { r.ZH_ID = 0; }, "请选择客户和装修的单元"},
      {[](新登记& r) { r.业主 = true, r.ZH_ID = 0; }, "请选择业主和装修单元"},
      // A registration without ticked units passes: it has no unit rows.
      {[](新登记& r) { r.业主 = true, r.单元.clear(); }, ""},
      {[](新登记& r) { r.业主联系方法 = "", r.开工日期 = ""; }, "请输入业主的联系方式"},
      {[](新登记& r) { r.开工日期 = "", r.装修单位 = ""; }, "请输入开工日期"},
      {[](新登记& r) { r.开工日期 = "明天"; }, "开工日期不是有效的日期"},
      {[](新登记& r) { r.开工日期 = "2025-02-30"; }, "开工日期不是有效的日期"},
      // The boxes are checked for emptiness first, the start's date after them.
      {[](新登记& r) { r.开工日期 = "明天", r.装修单位 = ""; }, "请输入装修单位"},
      {[](新登记& r) { r.开工日期 = "明天", r.装修负责人联系方法 = ""; }, "请输入装修负责人的联系电话"},
      {[](新登记& r) { r.装修单位 = "", r.装修负责人 = ""; }, "请输入装修单位"},
      {[](新登记& r) { r.装修负责人 = ""; }, "请输入装修负责人"},
      {[](新登记& r) { r.装修负责人联系方法 = ""; }, "请输入装修负责人的联系电话"},
      // Only emptiness is refused: blanks pass.
      {[](新登记& r) { r.业主联系方法 = " ", r.装修单位 = "  ", r.装修负责人 = " ", r.装修负责人联系方法 = " "; }, ""},
      // A payer whose name is blanks was confirmed in the panel and is saved.
      {[](新登记& r) { r.业主姓名 = "  "; }, ""},
      {[](新登记&) {}, ""},
  };
  for (const Case& c : cases) {
    新登记 r = valid();
    c.spoil(r);
    EXPECT_EQ(检查新登记(r), c.message);
  }
}

TEST_F(NewRegistration, SaveWritesRegistrationUnitsAndMarks) {
  db.exec("UPDATE 室表 SET 装修日期 = '2024-01-01 00:00:00', 装修结束日期 = '2024-02-01 00:00:00' WHERE S_ID = ?", {a101});
  const QDate day(2025, 3, 6);
  新登记 r = valid();
  const qint64 id = 保存新登记(db, r, day);
  const auto head = 读取登记(db, id);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->登记日期, day);
  EXPECT_EQ(head->开工日期, "2025-03-05");
  EXPECT_FALSE(head->业主);
  EXPECT_FALSE(head->完工日期.isValid());
  EXPECT_EQ(db.scalar("SELECT 办理人 FROM 装修登记 WHERE ID = ?", {id}).toString(), "张明");
  EXPECT_EQ(db.scalar("SELECT ZH_ID FROM 装修登记 WHERE ID = ?", {id}).toLongLong(), inForce);
  EXPECT_EQ(读取登记单元(db, id).size(), 2u);
  for (qint64 u : {a101, a102}) {
    EXPECT_EQ(dbvalue::date(db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {u})), day);
    EXPECT_TRUE(db.scalar("SELECT 装修结束日期 FROM 室表 WHERE S_ID = ?", {u}).isNull());
  }
  EXPECT_TRUE(db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {b201}).isNull());
}

TEST_F(NewRegistration, AFailingUnitRowLeavesNothing) {
  新登记 r = valid();
  r.单元 = {a101, a101};  // a unit is listed once per registration
  EXPECT_ANY_THROW(保存新登记(db, r, QDate(2025, 3, 6)));
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修登记").toInt(), 0);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修登记单元").toInt(), 0);
  EXPECT_TRUE(db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {a101}).isNull());
}

// Nothing stops a second registration of a unit under renovation, made
// earlier or meanwhile elsewhere: its mark becomes the new day.
TEST_F(NewRegistration, AUnitUnderRenovationIsRegisteredAgain) {
  const qint64 earlier = registration({}, {a101});
  db.exec("UPDATE 室表 SET 装修日期 = '2025-03-01 00:00:00', 装修结束日期 = '2025-02-01 00:00:00' WHERE S_ID = ?",
          {a101});
  新登记 r = valid();
  const qint64 id = 保存新登记(db, r, QDate(2025, 3, 6));
  ASSERT_GT(id, earlier);
  EXPECT_EQ(读取登记单元(db, id).size(), 2u);
  EXPECT_EQ(读取登记单元(db, earlier).size(), 1u);
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {a101})), QDate(2025, 3, 6));
  EXPECT_TRUE(db.scalar("SELECT 装修结束日期 FROM 室表 WHERE S_ID = ?", {a101}).isNull());
}

// Two workstations register the same units at once: both registrations are
// kept whole, each with its own ID and unit rows.
TEST_F(NewRegistration, TwoWorkstationsRegisteringOneUnitKeepBoth) {
  新登记 r = valid();
  constexpr int kRounds = 6;
  QMutex lock;
  QStringList errors;
  int saved = 0;
  for (int round = 0; round < kRounds; ++round) {
    db.exec("DELETE FROM 装修登记单元");
    db.exec("DELETE FROM 装修登记");
    db.exec("UPDATE 室表 SET 装修日期 = NULL");
    std::barrier together(2);
    errors << 同时运行(tdb.connection(), {"W1", "W2"}, [&](const Database& conn, const QString& side) {
      新登记 mine = r;
      mine.装修单位 = side;
      together.arrive_and_wait();
      try {
        const qint64 id = 保存新登记(conn, mine, QDate(2025, 3, 6));
        QMutexLocker l(&lock);
        if (id) ++saved;
        else errors << side + ": no ID";
      } catch (const std::exception& e) {
        QMutexLocker l(&lock);
        errors << side + ": " + QString::fromUtf8(e.what());
      }
    });
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修登记").toInt(), 2) << round;
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修登记单元").toInt(), 4) << round;
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT 登记ID) FROM 装修登记单元").toInt(), 2) << round;
    EXPECT_EQ(
        db.scalar(
              "SELECT COUNT(*) FROM 装修登记 d WHERE 2 = (SELECT COUNT(*) FROM 装修登记单元 u WHERE u.登记ID = d.ID)")
            .toInt(),
        2)
        << round;
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(saved, 2 * kRounds);
  EXPECT_BOOKS_BALANCE(tdb.db());
}

class NewRegistrationWindow : public NewRegistration {
 protected:
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  frm装修登记* open() {
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm装修登记")) renovation::register_windows(reg);
    auto* w = dynamic_cast<frm装修登记*>(reg.get("frm装修登记"));
    EXPECT_NE(w, nullptr);
    reg.show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(0);
    return w;
  }
  static void click(FlexGrid* g, int row, int col = 1) {
    g->setRow(row);
    g->setCol(col);
    Q_EMIT g->Click();
  }
  // A new registration begun, the first payer chosen and one of its units
  // ticked.
  frm装修登记* begunWithUnit(int unitRow) {
    frm装修登记* w = open();
    w->Command17->click();
    click(w->MSFlexGrid2, 1);
    click(w->MSFlexGrid3, unitRow);
    return w;
  }
};

TEST_F(NewRegistrationWindow, RegisterATenantsUnits) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  ASSERT_TRUE(w->Command17->isEnabled());
  w->Command17->click();
  EXPECT_EQ(w->Command17->text(), "取消登记");
  EXPECT_TRUE(w->Command1->isEnabled());
  EXPECT_FALSE(w->Picture4->isHidden());
  EXPECT_EQ(w->Label1_27->text(), "客户选择");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "HT-02");
  EXPECT_EQ(w->Text1[4]->text(), Clock::today().toString("yyyy-MM-dd"));
  // Nothing chosen: the panel stays.
  boxes.expect("请选择客户和装修的单元");
  w->Command19->click();
  EXPECT_FALSE(w->Picture4->isHidden());
  click(w->MSFlexGrid2, 1);
  EXPECT_EQ(w->Text7[0]->text(), "甲公司");
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 4);
  click(w->MSFlexGrid3, 1);
  click(w->MSFlexGrid3, 3);
  click(w->MSFlexGrid3, 2);
  EXPECT_EQ(w->Text7[1]->text(), "[晴廊路90号 201] [晴廊路88号A座 101、102]");
  click(w->MSFlexGrid3, 1);  // untick again
  EXPECT_EQ(w->Text7[1]->text(), "[晴廊路88号A座 101、102]");
  w->Command19->click();
  EXPECT_TRUE(w->Picture4->isHidden());
  EXPECT_EQ(w->Text1[1]->text(), "[晴廊路88号A座 101、102]");
  EXPECT_EQ(w->Text1[2]->text(), "甲公司");
  // The first empty box is named and nothing is written.
  boxes.expect("请输入业主的联系方式");
  w->Command1->click();
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修登记").toInt(), 0);
  w->Text1[3]->setText("123");
  w->Text1[5]->setText("好家");
  w->Text1[6]->setText("王工");
  w->Text1[7]->setText("139");
  w->Check1[0]->setChecked(true);
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
  const qint64 id = w->当前登记ID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(读取登记单元(db, id).size(), 2u);
  EXPECT_TRUE(读取登记(db, id)->设计图);
  QTreeWidgetItem* node = w->节点("K" + QString::number(id));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(w->TreeView1->currentItem(), node);
  EXPECT_TRUE(node->parent()->isExpanded());
  EXPECT_EQ(node->text(0), "[晴廊路88号A座 101、102] [甲公司]");
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_EQ(w->Command17->text(), "取消登记");
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 2);
  EXPECT_EQ(w->勾选图(w->MSFlexGrid1, 1, 7), 1);
  for (int c = 0; c < w->MSFlexGrid1->Cols(); ++c) EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, c), "") << c;
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  // The completion panel offers the new registration's own units.
  ASSERT_EQ(w->MSFlexGrid4->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(1, 5), QString::number(a101));
  EXPECT_EQ(w->MSFlexGrid4->TextMatrix(2, 5), QString::number(a102));
  // Cancelling empties the window; the registration stays.
  w->Command17->click();
  EXPECT_EQ(w->Text1[1]->text(), "");
  EXPECT_EQ(w->Command17->text(), "新登记");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 装修登记").toInt(), 1);
}

TEST_F(NewRegistrationWindow, AddingFeeLinesToANewRegistration) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  ASSERT_TRUE(w->Command20->isEnabled());  // a window opened fresh offers it
  w->Command17->click();
  click(w->MSFlexGrid2, 1);
  click(w->MSFlexGrid3, 2);
  w->Command19->click();
  for (int i : {3, 5, 6, 7}) w->Text1[size_t(i)]->setText("x");
  w->Command1->click();
  ASSERT_GT(w->当前登记ID(), 0);
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 2);

  // The empty entry line is used again, opened on its charge item.
  w->Command20->click();
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_TRUE(w->Text2->isVisible());
  EXPECT_TRUE(w->Command7->isVisible());

  // A line holding text gets a new open line after it.
  g->setTextMatrix(1, 9, "0001");
  w->Command20->click();
  ASSERT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(w->勾选图(g, 2, 7), 1);
  EXPECT_EQ(g->TextMatrix(2, 1), "");
  // The new line's print tick works like the entry line's.
  click(g, 2, 7);
  EXPECT_EQ(w->勾选图(g, 2, 7), 2);

  // A clicked registration takes the button away for good.
  w->点击节点("K" + QString::number(w->当前登记ID()));
  EXPECT_FALSE(w->Command20->isEnabled());
  w->Combo1->setCurrentIndex(-1);
  w->Combo1->setCurrentIndex(0);
  EXPECT_FALSE(w->Command20->isEnabled());
  EXPECT_TRUE(boxes.done());
}

TEST_F(NewRegistrationWindow, AUnitRegisteredElsewhereMeanwhileIsRegisteredToo) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  w->Command17->click();
  click(w->MSFlexGrid2, 1);
  click(w->MSFlexGrid3, 2);  // 晴廊路88号A座 101
  w->Command19->click();
  for (int i : {3, 5, 6, 7}) w->Text1[size_t(i)]->setText("x");
  // Another workstation registers the unit after the panel listed it.
  const qint64 other = registration({}, {a101});
  db.exec("UPDATE 室表 SET 装修日期 = '2025-01-01 00:00:00' WHERE S_ID = ?", {a101});
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
  const qint64 id = w->当前登记ID();
  ASSERT_GT(id, other);
  EXPECT_EQ(读取登记单元(db, id).size(), 1u);
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 装修日期 FROM 室表 WHERE S_ID = ?", {a101})), Clock::today());
  EXPECT_FALSE(w->Command1->isEnabled());
}

// The address can be typed in the panel without ticking a unit: the save
// then stores the registration without unit rows and marks no unit.
TEST_F(NewRegistrationWindow, ARegistrationWithoutTickedUnitsIsSaved) {
  MsgBoxScript boxes;
  frm装修登记* w = open();
  w->Command17->click();
  click(w->MSFlexGrid2, 1);
  ASSERT_EQ(w->Text7[1]->text(), "");
  w->Text7[1]->setFocus();
  QKeyEvent type(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "A座大堂");
  QApplication::sendEvent(w->Text7[1], &type);
  ASSERT_EQ(w->Text7[1]->text(), "A座大堂");
  w->Command19->click();
  ASSERT_TRUE(w->Picture4->isHidden());
  for (int i : {3, 5, 6, 7}) w->Text1[size_t(i)]->setText("x");
  w->Command1->click();
  EXPECT_TRUE(boxes.done());
  const qint64 id = w->当前登记ID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(db.scalar("SELECT 地址 FROM 装修登记 WHERE ID = ?", {id}).toString(), "A座大堂");
  EXPECT_EQ(db.scalar("SELECT ZH_ID FROM 装修登记 WHERE ID = ?", {id}).toLongLong(), inForce);
  EXPECT_TRUE(读取登记单元(db, id).empty());
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 室表 WHERE 装修日期 IS NOT NULL").toInt(), 0);
  EXPECT_FALSE(w->Command1->isEnabled());
  EXPECT_NE(w->节点("K" + QString::number(id)), nullptr);
}

// The start date is typed as the user types it: blanks around a date do not
// cut it short.
TEST_F(NewRegistrationWindow, TheStartDateIsTakenAsTyped) {
  MsgBoxScript boxes;
  frm装修登记* w = begunWithUnit(2);
  w->Command19->click();
  ASSERT_TRUE(w->Picture4->isHidden());
  for (int i : {3, 5, 6, 7}) w->Text1[size_t(i)]->setText("x");
  user::type(w->Text1[4], " 2025-03-05 ");
  EXPECT_EQ(w->Text1[4]->text(), " 2025-03-05 ");
  user::click(w->Command1);
  EXPECT_TRUE(boxes.done());
  const qint64 id = w->当前登记ID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(读取登记(db, id)->开工日期, "2025-03-05");
}

TEST_F(NewRegistrationWindow, SwitchingThePayerModeDropsThePreviousPayer) {
  MsgBoxScript boxes;
  frm装修登记* w = begunWithUnit(1);
  ASSERT_FALSE(w->Text7[1]->text().isEmpty());
  w->Check2->setChecked(true);
  EXPECT_EQ(w->Label1_27->text(), "业主选择");
  EXPECT_EQ(w->Text7[0]->text(), "");
  EXPECT_EQ(w->Text7[1]->text(), "");
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 1);
  boxes.expect("请选择业主和装修单元");
  w->Command19->click();
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 2);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "YZ2");
  EXPECT_TRUE(boxes.done());
}

// The payer's name and the address are filled from the choice and can be
// typed over before the panel is confirmed.
TEST_F(NewRegistrationWindow, TheNameAndAddressCanBeTypedOver) {
  MsgBoxScript boxes;
  frm装修登记* w = begunWithUnit(2);
  ASSERT_EQ(w->Text7[0]->text(), "甲公司");
  ASSERT_TRUE(w->Text7[0]->isEnabled());
  w->Text7[0]->setFocus();
  w->Text7[0]->selectAll();
  QKeyEvent type(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "乙");
  QApplication::sendEvent(w->Text7[0], &type);
  EXPECT_EQ(w->Text7[0]->text(), "乙");
  w->Command19->click();
  EXPECT_TRUE(w->Picture4->isHidden());
  EXPECT_EQ(w->Text1[2]->text(), "乙");
  EXPECT_TRUE(boxes.done());
}

TEST_F(NewRegistrationWindow, NoScopeSaysSo) {
  db.exec("DELETE FROM 楼域范围设置");
  MsgBoxScript boxes;
  // Both lists say so under the program's name, with the information and
  // exclamation icons.
  boxes.expect(k无楼域提示, vbOK, 程序名());
  frm装修登记* w = open();
  w->Command17->click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  boxes.expect(k无楼域提示, vbOK, 程序名());
  w->Check2->setChecked(true);
  EXPECT_TRUE(boxes.done());
}

}  // namespace
