// Renaming with history, and carrying the new name into contracts and
// parking registrations.
#include "customers/customer_rename.h"
#include "customers/tests/customer_fixture.h"

namespace {
class CustomerRename : public CustomerFixture {};
}  // namespace

TEST_F(CustomerRename, SaveWritesHistoryAndCustomerTogether) {
  const qint64 id = addCustomer("10", "旧名公司");
  保存客户更名(t.db(), id, "2025-03-01", " 旧名公司 ", " 新名\r\n公司 ", " New Co ", "单位");
  Query q = t.db().query("SELECT 客户名称, 客户名称_Eng, 客户类别 FROM 客户信息 WHERE ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text(0), "新名公司");
  EXPECT_EQ(q.text(1), "New Co");
  const auto latest = 读取最近更名(t.db(), id);
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->原客户名称, "旧名公司");
  EXPECT_EQ(latest->新客户名称, "新名公司");
  EXPECT_EQ(latest->变更日期, QDate(2025, 3, 1));
  // A later rename with an earlier date is kept, but the latest date shows.
  保存客户更名(t.db(), id, "2024/12/1", "新名公司", "更早的名", "", "个人");
  EXPECT_EQ(读取最近更名(t.db(), id)->新客户名称, "新名公司");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更 WHERE 客户ID = ?", {id}), 2);
  EXPECT_FALSE(读取最近更名(t.db(), id + 1));
}

TEST_F(CustomerRename, NothingIsStoredWhenOneWriteFails) {
  const qint64 id = addCustomer("10", "旧名公司");
  // A date the database cannot take.
  EXPECT_THROW(保存客户更名(t.db(), id, "下周一", "旧名公司", "新名", "", "单位"), std::runtime_error);
  // The customer row is gone (deleted at another workstation): the history
  // row written first is rolled back with the failed update.
  t.db().exec("DELETE FROM 客户信息 WHERE ID = ?", {id});
  EXPECT_THROW(保存客户更名(t.db(), id, "2025-03-01", "旧名公司", "新名", "", "单位"), std::runtime_error);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息变更"), 0);
}

TEST_F(CustomerRename, NewNameIsCarriedIntoTickedContractsAndParking) {
  addCustomer("10", "新名");
  const qint64 a = addContract("H1", "10", 室01);
  const qint64 b = addContract("H2", "10", 室01);
  addContract("H3", "11", 室01);
  const auto contracts = 读取客户合同(t.db(), "10");
  ASSERT_EQ(contracts.size(), 2u);
  EXPECT_EQ(contracts[0].合同编号, "H1");
  EXPECT_EQ(修改合同承租方(t.db(), {b}, " 新名 "), 1);
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 对方单位 FROM 合同信息 WHERE ID = ?", {b})), "新名");
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 对方单位 FROM 合同信息 WHERE ID = ?", {a})), "旧名");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 对方单位 = '新名'"), 1);

  t.db().exec("INSERT INTO 车位申请登记表 (管理处, 车主姓名, 客户编号) VALUES ('01', '旧名', '10')");
  t.db().exec("INSERT INTO 车位申请登记表 (管理处, 车主姓名, 客户编号) VALUES ('01', '别人', '11')");
  EXPECT_EQ(修改停车登记客户(t.db(), " 10 ", "新名 "), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 车位申请登记表 WHERE 车主姓名 = '新名' AND 客户编号 = '10'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 车位申请登记表 WHERE 车主姓名 = '别人'"), 1);
}

TEST(ChangeDate, ShortFormsAreRead) {
  EXPECT_EQ(解析变更日期("2025-03-01"), QDate(2025, 3, 1));
  EXPECT_EQ(解析变更日期(" 2025/3/1 "), QDate(2025, 3, 1));
  EXPECT_EQ(解析变更日期("20250301"), QDate(2025, 3, 1));
  EXPECT_FALSE(解析变更日期("2025-02-30").isValid());
  EXPECT_FALSE(解析变更日期("明天").isValid());
}
