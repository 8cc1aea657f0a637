#include <gtest/gtest.h>

#include "common/authorised_offices.h"
#include "common/office_list.h"
#include "tests/support/test_database.h"

namespace {

class AuthorisedOffices : public ::testing::Test {
 protected:
  void SetUp() override {
    auto office = [&](const char* code, const char* name, QVariant commercial, const char* dept,
                      QVariant ended = {}, QVariant address = {}, QVariant tel = {}) {
      db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期, GYD_DZ, GYD_TEL) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {QString(code), QString(name), commercial, QString(dept), ended, address, tel});
    };
    // D02 maps five offices: a one-character code, two codes of equal length
    // whose names sort against their codes, an ended office and a
    // non-commercial one.
    office("10", "B馆", 1, "D02", {}, "中山路1号", "0571-1");
    office("12", "A馆", 1, "D02");
    office("9", "Z馆", 0, "D02");
    office("11", "C馆", 1, "D02", "2023-12-31 00:00:00");
    office("100", "0馆", 1, "D02");
    office("01", "中心", 1, "D01");
    grant("U1", "D02", "02", "dede");
    grant("U2", "D01", "01", "人事管理");
    grant("U3", "D09", "02", "dede");  // no office maps to D09
    grant("U5", "D01", "02", "dede");
    grant("U5", "D02", "02", "dede");
  }
  Database& db() { return t_.db(); }
  void grant(const char* user, const char* dept, const char* code, const char* name) {
    db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, CzyDH, Updatedate, 应用编号, 应用名称) "
              "VALUES (?, ?, ?, 'admin', '2024-01-01 00:00:00', ?, ?)",
              {QString(user), QString(dept), QString(dept) + "名", QString(code), QString(name)});
  }
  static QStringList codes() {
    QStringList out;
    for (int i = 1; i <= 授权管理处上界(); ++i) out << 授权管理处列表[i].GYD_DH;
    return out;
  }
  TestDatabase t_;
};

}  // namespace

TEST_F(AuthorisedOffices, ListsTheCurrentOfficesOfDedeGrantsInCodeLengthThenNameOrder) {
  struct Case {
    const char* user;
    QStringList expected;
  } const cases[] = {
      // Shorter codes first; among equal lengths the name alone decides
      // (12 A馆 before 10 B馆); the ended office 11 is left out; 9 is not
      // commercial but is listed.
      {"U1", {"9", "12", "10", "100"}},
      {"U2", {}},  // a 人事管理 grant only
      {"U3", {}},  // a granted department that no office maps to
      {"U4", {}},  // no grant at all
      // Two granted departments mix in one order: A馆, B馆, 中心 by name.
      {"U5", {"9", "12", "10", "01", "100"}},
  };
  for (const Case& c : cases) {
    读取授权管理处(db(), c.user);
    ASSERT_GE(授权管理处列表.size(), 1u) << c.user;
    EXPECT_EQ(codes(), c.expected) << c.user;
    const 授权管理处信息& zero = 授权管理处列表[0];
    EXPECT_TRUE(zero.GYD_DH.isEmpty() && zero.Gyd_name.isEmpty() && zero.部门代号.isEmpty() && zero.商用物业 == 0);
  }
}

TEST_F(AuthorisedOffices, EntriesCarryTheGrantAndTheOfficeFieldsWithNullAsEmptyText) {
  读取授权管理处(db(), "U1");
  ASSERT_EQ(授权管理处上界(), 4);
  const 授权管理处信息& b = 授权管理处列表[3];
  EXPECT_EQ(b.部门代号, "D02");
  EXPECT_EQ(b.部门名称, "D02名");
  EXPECT_EQ(b.GYD_DH, "10");
  EXPECT_EQ(b.Gyd_name, "B馆");
  EXPECT_EQ(b.商用物业, 1);
  EXPECT_EQ(b.GYD_DZ, "中山路1号");
  EXPECT_EQ(b.GYD_TEL, "0571-1");
  const 授权管理处信息& z = 授权管理处列表[1];
  EXPECT_EQ(z.商用物业, 0);
  EXPECT_EQ(z.GYD_DZ, "");
  EXPECT_EQ(z.GYD_TEL, "");
}

TEST_F(AuthorisedOffices, EachCallReplacesTheListAndAFailedQueryKeepsIt) {
  读取授权管理处(db(), "U1");
  ASSERT_EQ(授权管理处上界(), 4);
  // A deleted grant is gone at the next call.
  db().exec("DELETE FROM 授权部门 WHERE 工号 = 'U1'");
  读取授权管理处(db(), "U1");
  EXPECT_EQ(授权管理处上界(), 0);
  读取授权管理处(db(), "U5");
  ASSERT_EQ(授权管理处上界(), 5);
  // The query fails: the error reaches the caller and the list is unchanged.
  EXPECT_THROW(读取授权管理处(Database(), "U1"), std::exception);
  EXPECT_EQ(codes(), QStringList({"9", "12", "10", "01", "100"}));
}

TEST_F(AuthorisedOffices, TheUserCodeIsBoundNotPastedIntoTheStatement) {
  读取授权管理处(db(), "U1' OR '1'='1");
  EXPECT_EQ(授权管理处上界(), 0);
}

TEST_F(AuthorisedOffices, UserOfficeListIsTheDepartmentsThenTheGrantedCommercialOffices) {
  db().exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
  auto texts = [](const std::vector<管理处信息>& v) {
    QStringList out;
    for (const auto& o : v) out << o.列表文本();
    return out;
  };
  // U1 works in D01 and holds a grant of D02: its commercial, current offices follow.
  EXPECT_EQ(texts(读取用户管理处(db(), "D01", "U1", false)), QStringList({"01 中心", "12 A馆", "10 B馆", "100 0馆"}));
  // The special-audit right lists every commercial office and no grants.
  EXPECT_EQ(texts(读取用户管理处(db(), "D01", "U1", true)),
            QStringList({"01 中心", "10 B馆", "11 C馆", "12 A馆", "100 0馆"}));
  EXPECT_EQ(texts(读取用户管理处(db(), "D01", "U2", false)), QStringList({"01 中心"}));
}

TEST_F(AuthorisedOffices, UserOfficeListHoldsAnOfficeBothTheDepartmentsAndGrantedTwice) {
  auto texts = [](const std::vector<管理处信息>& v) {
    QStringList out;
    for (const auto& o : v) out << o.列表文本();
    return out;
  };
  // 01 中心 belongs to the department D01 and is also granted to U5 (through
  // D01), and D01 holds it by two open assignment rows.
  db().exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
  db().exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', '01')");
  // The department's entries first (one per open assignment row), then the
  // granted one where the grants hold it.
  EXPECT_EQ(texts(读取用户管理处(db(), "D01", "U5", false)),
            QStringList({"01 中心", "01 中心", "12 A馆", "10 B馆", "01 中心", "100 0馆"}));
  // The special-audit right lists each commercial office once.
  EXPECT_EQ(texts(读取用户管理处(db(), "D01", "U5", true)),
            QStringList({"01 中心", "10 B馆", "11 C馆", "12 A馆", "100 0馆"}));
  // A department without offices of its own lists the granted ones once.
  EXPECT_EQ(texts(读取用户管理处(db(), "D09", "U5", false)), QStringList({"12 A馆", "10 B馆", "01 中心", "100 0馆"}));
  EXPECT_EQ(texts(读取部门管理处(db(), "D01", false)), QStringList({"01 中心", "01 中心"}));
}

TEST_F(AuthorisedOffices, ChosenOfficeCodesAreTakenOnceInTheOrderFirstChosen) {
  EXPECT_EQ(去重管理处代号({"01", "12", "01", "10", "12", "100"}), QStringList({"01", "12", "10", "100"}));
  EXPECT_EQ(去重管理处代号({}), QStringList());
  // Codes that differ are different offices, however alike.
  EXPECT_EQ(去重管理处代号({"1", "01", "1 "}), QStringList({"1", "01", "1 "}));
}

TEST_F(AuthorisedOffices, DepartmentOfAnOfficeAsStored) {
  db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('20', '无部门', 1)");
  db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('21', '留空', 1, 'D03 ')");
  struct Case {
    const char* office;
    QString dept;
  } const cases[] = {
      {"10", "D02"}, {"01", "D01"}, {"11", "D02"},  // an ended office still names its department
      {"20", ""},                                   // no department set
      {"21", "D03 "},                               // as stored: the windows trim where they compare
      {"99", ""},                                   // no such office
  };
  for (const Case& c : cases) EXPECT_EQ(管理处部门代号(db(), c.office), c.dept) << c.office;
}
