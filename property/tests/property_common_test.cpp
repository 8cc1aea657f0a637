#include <gtest/gtest.h>

#include <algorithm>

#include "property/building_scope.h"
#include "property/house_natures.h"
#include "property/property_common.h"
#include "tests/support/test_database.h"
#include "toolkit/db/schema.h"

using namespace property;

namespace {
int countWhere(Database& db, const QString& table, const Condition& c) {
  return int(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + c.sql, c.params)));
}
}  // namespace

TEST(PropertyCommon, AddressJoinsTheEightPartsWithEmptyNulls) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 地址3) VALUES ('01', 'A', '晴廊路', '88号', 'B座')");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT " + 楼宇地址SQL() + " FROM 楼表")), "晴廊路88号B座");
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT " + 楼宇地址SQL("b") + " FROM 楼表 b")), "晴廊路88号B座");
}

TEST(PropertyCommon, ScopeListAndItsCondition) {
  TestDatabase t;
  Database& db = t.db();
  EXPECT_EQ(楼域范围列表(db, "1001"), "");
  for (int id : {7, 3, 12}) db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {id});
  db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1002', 5)");
  EXPECT_EQ(楼域范围列表(db, "1001"), "7,3,12");
  for (int i = 0; i < 15; ++i) db.exec("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', ?)", {QString::number(i)});
  EXPECT_EQ(countWhere(db, "楼表", 楼域范围条件("L_ID", "7,3,12")), 3);
  EXPECT_EQ(countWhere(db, "楼表", 楼域范围条件("L_ID", "")), 0);
  // Anything but ids is dropped, never pasted into the statement.
  const Condition bad = 楼域范围条件("L_ID", "1) OR (1=1,2");
  EXPECT_EQ(bad.params, QVariantList({qint64(2)}));
  EXPECT_EQ(countWhere(db, "楼表", bad), 1);
}

TEST(PropertyCommon, UnitAndStatusOnADay) {
  TestDatabase t;
  Database& db = t.db();
  struct Row { const char* from; const char* to; };
  // Units: (开始日期, 结束日期); statuses: (设置日期, 终止日期).
  const Row rows[] = {{nullptr, nullptr}, {"2024-03-01 00:00:00", nullptr}, {"2024-01-01 00:00:00", "2024-03-01 00:00:00"},
                      {"2024-03-02 00:00:00", nullptr}, {"2024-03-01 15:30:00", "2024-03-02 00:00:00"}};
  for (const Row& r : rows) {
    db.exec("INSERT INTO 室表 (L_ID, 室, 开始日期, 结束日期) VALUES (1, 'x', ?, ?)",
            {r.from ? QVariant(QString(r.from)) : QVariant(), r.to ? QVariant(QString(r.to)) : QVariant()});
    if (r.from)
      db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES (1, ?, ?, '可出租')",
              {QString(r.from), r.to ? QVariant(QString(r.to)) : QVariant()});
  }
  struct Case { QDate day; int units; int statuses; };
  const Case cases[] = {
      {QDate(2023, 12, 31), 1, 0},  // only the unit without dates
      {QDate(2024, 1, 1), 2, 1},
      {QDate(2024, 2, 29), 2, 1},
      {QDate(2024, 3, 1), 3, 2},    // the period ending on 3-1 no longer counts; the one set at 15:30 does
      {QDate(2024, 3, 2), 3, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countWhere(db, "室表", 单元在日条件(db.dialect(), "室表", c.day)), c.units) << c.day.toString().toStdString();
    EXPECT_EQ(countWhere(db, "单元出租状态", 状态在日条件(db.dialect(), "单元出租状态", c.day)), c.statuses)
        << c.day.toString().toStdString();
  }
}

// Areas and quantities as typed: what the column and a Money hold is taken
// exactly, anything else is refused with a message naming the box.
TEST(PropertyCommon, AreasAreReadExactlyOrRefused) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: refused (or blank)
    const char* message;
  };
  const Case cases[] = {
      {"", nullptr, ""},
      {"   ", nullptr, ""},
      {"50", "50", ""},
      {" 100.5 ", "100.5", ""},
      {".25", "0.25", ""},
      {"7.", "7", ""},
      {"0.0001", "0.0001", ""},
      {"922337203685477.5807", "922337203685477.5807", ""},  // the most a Money holds
      {"922337203685477.5808", nullptr, "面积超出了可以保存的范围，请重新输入！"},
      {"1000000000000000", nullptr, "面积超出了可以保存的范围，请重新输入！"},
      {"0000000000000000012", "12", ""},  // leading zeros are no size
      {"1.23456", nullptr, "面积最多四位小数，请重新输入！"},
      {"-5", nullptr, "面积不能是负数，请重新输入！"},
      {".", nullptr, "面积必须是数字，请重新输入！"},
      {"-", nullptr, "面积必须是数字，请重新输入！"},
      {"1.2.3", nullptr, "面积必须是数字，请重新输入！"},
      {"1,000", nullptr, "面积必须是数字，请重新输入！"},
      {"+5", nullptr, "面积必须是数字，请重新输入！"},
      {"１２", nullptr, "面积必须是数字，请重新输入！"},  // full-width digits are not ASCII
      {"1e3", nullptr, "面积必须是数字，请重新输入！"},
  };
  for (const Case& c : cases) {
    const 数值输入 r = 读取面积(c.text, "面积");
    EXPECT_EQ(r.错误, QString(c.message)) << c.text;
    EXPECT_EQ(r.值.has_value(), c.value != nullptr) << c.text;
    if (c.value && r.值) {
      EXPECT_EQ(r.值->toPlainString(), QString(c.value)) << c.text;
    }
  }
  // The signed reading takes one leading sign and refuses the rest alike.
  const Case signedCases[] = {
      {"-5", "-5", ""},
      {" -12.25 ", "-12.25", ""},
      {"7", "7", ""},
      {"--5", nullptr, "面积必须是数字，请重新输入！"},
      {"-", nullptr, "面积必须是数字，请重新输入！"},
      {"5-", nullptr, "面积必须是数字，请重新输入！"},
      {"-1.23456", nullptr, "面积最多四位小数，请重新输入！"},
      {"-1000000000000000", nullptr, "面积超出了可以保存的范围，请重新输入！"},
  };
  for (const Case& c : signedCases) {
    const 数值输入 r = 读取数值(c.text, "面积");
    EXPECT_EQ(r.错误, QString(c.message)) << c.text;
    EXPECT_EQ(r.值.has_value(), c.value != nullptr) << c.text;
    if (c.value && r.值) {
      EXPECT_EQ(r.值->toPlainString(), QString(c.value)) << c.text;
    }
  }
  // A sum beyond what a Money holds is no sum; texts that are no number count as nothing.
  EXPECT_EQ(面积合计({"10", "x", "2.5", ""}), Money::parse("12.5"));
  EXPECT_EQ(面积合计({"922337203685477", "1"}), std::nullopt);
}

TEST(PropertyCommon, OneDateFormAndRemarkLengths) {
  EXPECT_EQ(日期文本(QDate(2024, 1, 5)), "2024-01-05");
  EXPECT_EQ(日期文本(QDate()), "");
  TestDatabase t;  // installs the schema whose lengths the check reads
  const int n = columnLength("室表", "备注");
  ASSERT_GT(n, 0);
  EXPECT_EQ(超长提示(QString(n, QChar(u'字')), "室表", "备注", "备注"), "");
  EXPECT_EQ(超长提示(QString(n + 1, QChar(u'字')), "室表", "备注", "备注"),
            QString("备注最多%1个字，请删减后再保存！").arg(n));
}

// The order of building numbers, floors and unit numbers on the maps and in
// the vacancy report: a missing value first, then shorter before longer, then
// by text.
TEST(PropertyCommon, LengthFirstSortKey) {
  TestDatabase t;
  Database& db = t.db();
  db.exec("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', NULL)");
  for (const char* n : {"10", "9", "A2", "", "100", "A1"})
    db.exec("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', ?)", {QString(n)});
  Query q = db.query("SELECT 楼编号 FROM 楼表 ORDER BY L_ID");
  std::vector<长度序键> byName, byColumn;
  while (q.next()) {
    byName.push_back(长度序键::of(q, "楼编号"));
    byColumn.push_back(长度序键::of(q, 0));
  }
  ASSERT_EQ(byName.size(), 7u);
  for (size_t i = 0; i < byName.size(); ++i) EXPECT_TRUE(byName[i] == byColumn[i]) << i;
  EXPECT_FALSE(byName[0].present);
  EXPECT_TRUE(byName[4].present);  // empty text is a value, not a missing one
  std::stable_sort(byName.begin(), byName.end());
  QStringList order;
  for (const 长度序键& k : byName) order << (k.present ? k.text : "NULL");
  EXPECT_EQ(order, QStringList({"NULL", "", "9", "10", "A1", "A2", "100"}));
  EXPECT_FALSE(长度序键{} < 长度序键{});
  EXPECT_TRUE(长度序键{} < (长度序键{true, ""}));
}

TEST(PropertyCommon, EmployeeScopeKeepsTheStoredOrderAndFiltersByOffice) {
  TestDatabase t;
  Database& db = t.db();
  struct Row {
    const char* user;
    const char* area;
    QVariant id;
  } const rows[] = {{"1001", "02", 7}, {"1001", "01", 3}, {"1001", "02", {}}, {"1002", "02", 5}, {"1001", "02", 12}};
  for (const Row& r : rows)
    db.exec("INSERT INTO 楼域范围设置 (工号, 区域代号, L_ID) VALUES (?, ?, ?)", {QString(r.user), QString(r.area), r.id});
  // The row without a building is no building of the scope.
  EXPECT_EQ(员工楼域(db, "1001"), (std::vector<qint64>{7, 3, 12}));
  EXPECT_EQ(员工楼域(db, "1001", "02"), (std::vector<qint64>{7, 12}));
  EXPECT_EQ(员工楼域(db, "1001", "09"), std::vector<qint64>{});
  EXPECT_EQ(员工楼域(db, "1003"), std::vector<qint64>{});
  EXPECT_EQ(楼域范围列表(db, "1001"), "7,3,12");
}

TEST(PropertyCommon, HouseNaturesInEachOrderTheWindowsUse) {
  TestDatabase t;
  Database& db = t.db();
  for (auto [dh, xz] : {std::pair{"10", "商铺"}, {"2", "住宅"}, {"10", "办公"}, {"1", "车位"}})
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES (?, ?)", {QString(dh), QString(xz)});
  auto texts = [&](房屋性质顺序 order) {
    QStringList out;
    for (const 房屋性质信息& n : 读取房屋性质(db, order)) out << n.列表文本();
    return out;
  };
  EXPECT_EQ(texts(房屋性质顺序::按代号与性质), QStringList({"1 车位", "10 办公", "10 商铺", "2 住宅"}));
  QStringList byLength = texts(房屋性质顺序::按代号长度);
  ASSERT_EQ(byLength.size(), 4);
  EXPECT_EQ(byLength.mid(0, 2), QStringList({"1 车位", "2 住宅"}));
  QStringList byCode = texts(房屋性质顺序::按代号);
  ASSERT_EQ(byCode.size(), 4);
  EXPECT_EQ(byCode.first(), "1 车位");
  EXPECT_EQ(byCode.last(), "2 住宅");
  // Each nature keeps its own key.
  const std::vector<房屋性质信息> all = 读取房屋性质(db);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT FWXZ_XZ FROM FWXZK WHERE FWXZ_ID = ?", {all.front().FWXZ_ID})), "车位");
}

TEST(PropertyCommon, BuildingsOfAnOfficeWithinTheScopeInBuildingOrder) {
  TestDatabase t;
  Database& db = t.db();
  struct Building {
    const char* office;
    const char* 楼编号;
    const char* 弄;
    const char* 地址1;
  } const buildings[] = {{"01", "10", "1", "十号楼"}, {"01", "9", "2", "九号楼二弄"}, {"01", "9", "10", "九号楼十弄"},
                         {"02", "1", "1", "别处"},    {"01", "9", "3", "九号楼三弄"}};
  QStringList ids;
  for (const Building& b : buildings) {
    ids << QString::number(db.insert("INSERT INTO 楼表 (管理处, 楼编号, 弄, 地址1, 字1) VALUES (?, ?, ?, ?, '号')",
                                     {QString(b.office), QString(b.楼编号), QString(b.弄), QString(b.地址1)}, "L_ID"));
  }
  auto listed = [&](const QString& scope, bool all) {
    QStringList out;
    for (const 范围楼宇& b : 范围内楼宇(db, "01", scope, all)) {
      EXPECT_TRUE(ids.contains(QString::number(b.L_ID)));
      out << b.地址;
    }
    return out;
  };
  // 楼编号 by length first, then 弄 by length first; another office's building never.
  const QStringList everyOne{"九号楼二弄号", "九号楼三弄号", "九号楼十弄号", "十号楼号"};
  EXPECT_EQ(listed(ids.join(','), false), everyOne);
  EXPECT_EQ(listed(ids[0] + "," + ids[2], false), QStringList({"九号楼十弄号", "十号楼号"}));
  EXPECT_EQ(listed("", false), QStringList());
  EXPECT_EQ(listed("", true), everyOne);
  EXPECT_EQ(listed(ids[1], true), QStringList({"九号楼二弄号"}));
}
