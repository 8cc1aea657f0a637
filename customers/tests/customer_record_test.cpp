// Numbering, entering, changing, listing and deleting customers.
#include <QMutex>
#include <QThread>

#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "customers/customer_record.h"
#include "customers/tests/customer_fixture.h"

namespace {

// Enters customers with a fixed clerk and date, so the year in a formed number is 2025 whenever
// the tests run.
class CustomerRecord : public CustomerFixture {
 protected:
  新增客户结果 enter(const QString& name, bool automatic = true, const QString& typed = {},
                   const QString& office = "01") {
    客户资料 r;
    r.区域 = office;
    r.客户名称 = name;
    r.客户编号 = typed;
    return 新增客户(t.db(), r, automatic, "张明", QDate(2025, 6, 1));
  }
  // With this row a number is KH, the year, a hyphen and the serial.
  void prefixKH() {
    t.db().exec("INSERT INTO Temp_Type (TypeName, Value, Character) VALUES ('商用物业客户', '年份', 'KH')");
  }
};

}  // namespace

TEST_F(CustomerRecord, AutomaticNumbersFromThePrefixAndTheSharedSerial) {
  // Without a prefix row the number is the digits alone.
  新增客户结果 a = enter("甲公司");
  EXPECT_EQ(a.客户编号, "000001");
  EXPECT_EQ(a.流水号, 1);
  prefixKH();
  // The serial is shared by every office.
  新增客户结果 b = enter("乙公司", true, {}, "02");
  // Serial 2 although the office is another one and the prefix is new: neither starts the count
  // again.
  EXPECT_EQ(b.客户编号, "KH2025-000002");
  // A typed number does not count towards the serial, and the serial steps
  // past a number a typed customer already holds.
  addCustomer("KH2025-000003", "手工编号");
  // The highest serial is 2, as the typed row has none. The next, 3, would form KH2025-000003,
  // which is taken, so the result is 4 in both the number and the stored serial.
  新增客户结果 c = enter("丙公司");
  EXPECT_EQ(c.客户编号, "KH2025-000004");
  EXPECT_EQ(c.流水号, 4);
  EXPECT_EQ(count("SELECT 流水号 FROM 客户信息 WHERE ID = ?", {c.ID}), 4);
  // A serial beyond six digits keeps all of them.
  addCustomer("X", "大流水", "01", "单位", 999999);
  // 999999 + 1 = 1000000, seven digits: six is the least width, not the limit.
  EXPECT_EQ(enter("丁公司").客户编号, "KH2025-1000000");
  EXPECT_EQ(客户自动编号("", 42), "000042");
}

TEST_F(CustomerRecord, TypedNumbersAreTrimmedAndRefusedWhenEmptyOrInUse) {
  新增客户结果 a = enter("甲公司", false, "  C-01 ");
  EXPECT_EQ(a.状态, 客户保存状态::已保存);
  EXPECT_EQ(a.客户编号, "C-01");
  // A typed number leaves the serial empty in the result and NULL in the table, so it doesn't move
  // the automatic count.
  EXPECT_FALSE(a.流水号.has_value());
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 客户信息 WHERE 客户编号 = 'C-01' AND 流水号 IS NULL"));
  // Both refusals come back as a status, not an exception, and the count below shows that they
  // store nothing.
  EXPECT_EQ(enter("乙公司", false, "C-01").状态, 客户保存状态::编号重复);
  EXPECT_EQ(enter("乙公司", false, "   ").状态, 客户保存状态::编号为空);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 1);
}

// A name that is empty once cleaned is stored as NULL; the customer is
// entered all the same.
TEST_F(CustomerRecord, NamesEmptyOnceCleanedAreStoredAsNull) {
  int n = 0;
  for (const char* name : {"   ", "\r\n", " \r\n "}) {
    SCOPED_TRACE(name);
    const 新增客户结果 a = enter(name);
    EXPECT_EQ(a.状态, 客户保存状态::已保存);
    EXPECT_TRUE(t.db().exists("SELECT 1 FROM 客户信息 WHERE ID = ? AND 客户名称 IS NULL", {a.ID}));
    // The same name again with a typed number, C-01 to C-03. Three names entered in two ways give
    // the 6 rows counted below.
    EXPECT_EQ(enter(name, false, QString("C-0%1").arg(++n)).状态, 客户保存状态::已保存);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户名称 IS NULL"), 6);
  // A name with something left after cleaning is stored trimmed, not as NULL.
  EXPECT_EQ(enter(" 甲 ").状态, 客户保存状态::已保存);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户名称 = '甲'"), 1);
}

// Two workers, one per office, draw from the shared serial at once. Each enters 15 customers
// through the connection it is handed.
TEST_F(CustomerRecord, TwoWorkstationsTakingNumbersAtOnceNeverShareOne) {
  prefixKH();
  const ConnectionSpec target = t.connection();
  constexpr int kEach = 15;
  QStringList numbers;
  QStringList errors;
  QMutex lock;
  errors << 同时运行(target, {"01", "02"}, [&](const Database& db, const QString& office) {
    for (int i = 0; i < kEach; ++i) {
      客户资料 r;
      r.区域 = office;
      r.客户名称 = office + QString::number(i);
      const 新增客户结果 saved = 新增客户(db, r, true, "张明", QDate(2025, 6, 1));
      // Guards the list both workers append to; it is taken after the save, so the saves can
      // overlap.
      QMutexLocker l(&lock);
      numbers << saved.客户编号;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  numbers.removeDuplicates();
  EXPECT_EQ(numbers.size(), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 流水号) FROM 客户信息"), 2 * kEach);
  // 30 distinct serials with a highest of 30: the collisions left no gap in the numbering.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 客户信息"), 2 * kEach);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(CustomerRecord, CompanyAndPersonStoreTheirOwnColumns) {
  客户资料 company;
  company.区域 = "01";
  // The line break within the name is removed and the blanks at its ends are trimmed, while 简称
  // keeps its blanks.
  company.客户名称 = "  晴廊\r\n贸易有限公司 ";
  company.简称 = " 晴廊 ";  // stored as typed
  company.税号 = "91330100";
  // Empty text is stored as NULL, not as an empty string.
  company.联系人 = "";
  company.客户属性 = "02";
  const 新增客户结果 a = 新增客户(t.db(), company, true, "张明", QDate(2025, 6, 1));
  Query q = t.db().query("SELECT * FROM 客户信息 WHERE ID = ?", {a.ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("客户名称"), "晴廊贸易有限公司");
  EXPECT_EQ(q.text("简称"), " 晴廊 ");
  EXPECT_TRUE(q.isNull("联系人"));
  EXPECT_EQ(q.text("客户类别"), "单位");
  EXPECT_EQ(q.text("客户属性"), "02");
  EXPECT_EQ(q.integer("合同"), 0);
  EXPECT_EQ(q.date("首次输入日期"), QDate(2025, 6, 1));
  EXPECT_EQ(q.text("输入人"), "张明");
  EXPECT_EQ(q.text("区域"), "01");

  客户资料 person;
  // This flag picks the set of columns written as well as the category 个人; company is the default,
  // as the first record shows.
  person.单位 = false;
  person.区域 = "02";
  person.客户名称 = "王小明";
  person.身份证号码 = "330102199001011234";
  person.客户编号 = "P-01";
  person.税号 = "不会写入";  // a person's save never writes company columns
  const 新增客户结果 b = 新增客户(t.db(), person, false, "张明", QDate(2025, 6, 1));
  Query p = t.db().query("SELECT * FROM 客户信息 WHERE ID = ?", {b.ID});
  ASSERT_TRUE(p.next());
  EXPECT_EQ(p.text("客户类别"), "个人");
  EXPECT_EQ(p.text("身份证号码"), "330102199001011234");
  EXPECT_TRUE(p.isNull("税号"));
  EXPECT_TRUE(p.isNull("客户属性"));
  // The number was typed, so a person's row has no serial either.
  EXPECT_TRUE(p.isNull("流水号"));
}

TEST_F(CustomerRecord, ChangeWritesTheRowByItsKeyAndKeepsNumberNameAndCategory) {
  const qint64 id = addCustomer("C-01", "甲公司");
  addCustomer("C-02", "乙公司");
  客户资料 r;
  // The number of another existing customer, so a save that went by number instead of key would
  // change the wrong row.
  r.客户编号 = "C-02";  // an edited number box is ignored
  r.客户名称 = "改过的名称";
  r.联系电话 = "0571-1";
  // Clearing a field writes NULL.
  r.客户属性 = "";
  ASSERT_EQ(修改客户(t.db(), id, r), 客户保存状态::已保存);
  Query q = t.db().query("SELECT * FROM 客户信息 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("客户编号"), "C-01");
  EXPECT_EQ(q.text("客户名称"), "甲公司");
  EXPECT_EQ(q.text("联系电话"), "0571-1");
  EXPECT_TRUE(q.isNull("客户属性"));
  // The customer whose number was in the box must be untouched.
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM 客户信息 WHERE 客户编号 = 'C-02' AND 联系电话 IS NOT NULL"));
  // A key with no row is reported as 未找到, so a customer deleted elsewhere is not taken for saved.
  EXPECT_EQ(修改客户(t.db(), id + 100, r), 客户保存状态::未找到);
}

TEST_F(CustomerRecord, ListFlagsCustomersWithACurrentLeaseInTheOffice) {
  struct Case {
    const char* customer;
    bool listed;
  };
  // Customer 10 has what the flag asks for: an approved lease, not ended, on a unit of office 01.
  // Customers 11 to 15 each miss one of these conditions: approval still running, approval
  // refused, contract ended, unit in office 02, or a contract of type 02.
  addCustomer("10", "现行合同");
  addContract("H1", "10", 室01);
  addContract("H1b", "10", 室01);  // two current leases: listed once
  addCustomer("11", "审批中");
  addContract("H2", "11", 室01, "01", false, true, false);
  addCustomer("12", "被否决");
  addContract("H3", "12", 室01, "01", false, false);
  addCustomer("13", "已中止");
  addContract("H4", "13", 室01, "01", true);
  addCustomer("14", "在别的管理处");
  addContract("H5", "14", 室02);
  addCustomer("15", "服务合同");
  addContract("H6", "15", 室01, "02");
  addCustomer("9", "短编号在前");
  // Left out of the list altogether: the customer's own office decides who is listed, the unit's
  // office only who is flagged.
  addCustomer("20", "另一管理处客户", "02");
  const std::vector<客户列表行> rows = 读取客户列表(t.db(), "01");
  QStringList order;
  for (const auto& r : rows) order << r.客户编号 + (r.有合同 ? "*" : "");
  // The star marks a current lease. Number 9 comes before 10, which a plain text comparison would
  // turn round.
  EXPECT_EQ(order, (QStringList{"9", "10*", "11", "12", "13", "14", "15"}));
}

TEST_F(CustomerRecord, DeleteIsRefusedWhileContractsOrParkingNameTheCustomer) {
  const qint64 withContract = addCustomer("10", "有合同");
  addContract("H1", "10", 室01, "01", true);  // even a terminated contract keeps its customer
  const qint64 withParking = addCustomer("11", "有车位");
  t.db().exec("INSERT INTO 车位申请登记表 (管理处, 车主姓名, 客户编号) VALUES ('01', '有车位', '11')");
  const qint64 free = addCustomer("12", "无引用");
  // A rename history row alone doesn't block the deletion.
  t.db().exec("INSERT INTO 客户信息变更 (客户ID, 变更日期, 原客户名称, 新客户名称) VALUES (?, '2024-01-01 00:00:00', '旧', '无引用')",
              {free});

  客户删除结果 a = 删除客户(t.db(), withContract);
  EXPECT_EQ(a.状态, 客户删除状态::仍被引用);
  EXPECT_EQ(客户删除拒绝信息(a), "客户 10 还有1 份合同使用其客户编号，不能删除！");
  客户删除结果 b = 删除客户(t.db(), withParking);
  EXPECT_EQ(b.状态, 客户删除状态::仍被引用);
  EXPECT_EQ(b.引用.车位登记, 1);
  EXPECT_EQ(删除客户(t.db(), free).状态, 客户删除状态::已删除);
  // A second deletion of the same key reports 不存在, so the caller can tell it from a deletion that
  // took place.
  EXPECT_EQ(删除客户(t.db(), free).状态, 客户删除状态::不存在);
  // The two refused customers are still there.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更"), 1);  // the history stays
}
