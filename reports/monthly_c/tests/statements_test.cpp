#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "reports/monthly_b/tests/report_b_fixture.h"
#include "reports/monthly_c/report_c_run.h"
#include "toolkit/ui/msgbox.h"

using namespace reports::monthly_c;
namespace fx = report_b_fixture;

namespace {

// The checks write each scope list as they reach it: a refused step's list
// as it was found, the later lists as an earlier call left them.
TEST(MonthlyCStatements, ChecksKeepTheListsUpToTheRefusedStep) {
  const 选定范围 before{{"旧处"}, {"旧项"}, {"旧项名"}, {"旧性质"}, {"99"}};
  struct Case {
    const char* name;
    std::function<void(报表选择&, QStringList&)> change;
    const char* message;
    int icon;
    选定范围 after;
  };
  const QStringList items{"01", "02"}, names{"管理费", "租金"};
  const std::vector<Case> cases{
      {"no office",
       [](报表选择& s, QStringList&) { s.管理处.clear(); },
       "请确定小区（项目）",
       vbInformation,
       {{}, {"旧项"}, {"旧项名"}, {"旧性质"}, {"99"}}},
      {"no item",
       [](报表选择& s, QStringList&) { s.收费项目.clear(), s.收费项目名称.clear(); },
       "请确定收费项目",
       vbInformation,
       {{"01"}, {}, {}, {"旧性质"}, {"99"}}},
      {"no nature",
       [](报表选择&, QStringList& n) { n.clear(); },
       "请确定房屋性质目",
       vbInformation,
       {{"01"}, items, names, {}, {"99"}}},
      {"month 13",
       [](报表选择& s, QStringList&) { s.统计年月 = "202413"; },
       "统计年月非法！",
       vbExclamation,
       {{"01"}, items, names, {"ZZ"}, {"99"}}},
      {"no building",
       [](报表选择& s, QStringList&) { s.日常分组 = reports::monthly_b::报表分组::楼; },
       "请选择要统计的门牌号",
       vbInformation,
       {{"01"}, items, names, {"ZZ"}, {}}},
      {"no unit",
       [](报表选择& s, QStringList&) { s.日常分组 = reports::monthly_b::报表分组::单元; },
       "请选择要统计的室号",
       vbInformation,
       {{"01"}, items, names, {"ZZ"}, {}}},
      // Parking asks for no nature and keeps the natures and places.
      {"parking, no garage",
       [](报表选择& s, QStringList& n) {
         s.种类 = 收费种类::停车, s.车位分组 = 停车分组::车主;
         n.clear();
       },
       "请选择车库",
       vbInformation,
       {{"01"}, items, names, {"旧性质"}, {"99"}}},
      {"by building, passed",
       [](报表选择& s, QStringList&) {
         s.日常分组 = reports::monthly_b::报表分组::楼, s.楼室 = {"7", "8"};
       },
       nullptr,
       0,
       {{"01"}, items, names, {"ZZ"}, {"7", "8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    报表选择 s = fx::daily(reports::monthly_b::报表分组::管理处);
    s.收费项目名称 = names;
    QStringList natures{"ZZ"};
    c.change(s, natures);
    选定范围 kept = before;
    const auto problem = 检查并记下(s, natures, true, kept);
    if (c.message) {
      ASSERT_TRUE(problem);
      EXPECT_EQ(problem->消息, QString::fromUtf8(c.message));
      EXPECT_EQ(problem->按钮, c.icon);
      EXPECT_EQ(problem->标题, "系统提示");
    } else {
      EXPECT_FALSE(problem) << problem->消息.toStdString();
    }
    EXPECT_EQ(kept.选定管理处代号, c.after.选定管理处代号);
    EXPECT_EQ(kept.选定收费项目代号, c.after.选定收费项目代号);
    EXPECT_EQ(kept.选定收费项目名称, c.after.选定收费项目名称);
    EXPECT_EQ(kept.选定房屋性质代号, c.after.选定房屋性质代号);
    EXPECT_EQ(kept.选定楼室ID, c.after.选定楼室ID);
  }
}

// The receivables' builder refuses a bad month without the key list's "！".
TEST(MonthlyCStatements, ReceivablesBuilderNamesTheMonthWithoutExclamation) {
  报表选择 s = fx::daily(reports::monthly_b::报表分组::管理处);
  s.统计年月 = "20241";
  选定范围 kept;
  const auto problem = 检查并记下(s, {"ZZ"}, false, kept);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->消息, "统计年月非法");
  EXPECT_EQ(problem->按钮, vbExclamation);
  EXPECT_EQ(检查选择(s, {"ZZ"})->消息, "统计年月非法！");
}

// Read in the order of the statements, the rows of one line come together:
// the older single-pass accumulation, which starts a line at every change
// of key, makes one line per group, in the order of the groups.
TEST(MonthlyCStatements, ReceivableRowsComeTogetherByLine) {
  TestDatabase t;
  Database& db = t.db();
  const fx::Ids ids = fx::建立(db);
  // A building whose address sorts first though it was made last, with a
  // contract whose rows are written between the others'.
  const qint64 b0 = db.insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '东路', '9号')", {}, "L_ID");
  const qint64 u0 = report_fixture::unit(db, b0, "901");
  report_fixture::contract(db, "HT5", "戊公司", "01", {u0});
  const qint64 a0 = db.insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '业主戊')", {u0}, "ZH_ID");
  db.exec("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)", {ids.west, b0});
  for (const char* contract : {"HT5", "HT1", "HT3", "HT5", "HT2", "HT3", "HT1"})
    fx::应收(db, "合同编号", contract, "01", "202403", "5", {}, "SY");
  for (const qint64 account : {a0, ids.a101, ids.a201, a0, ids.a101})
    fx::应收(db, "Zh_ID", account, "01", "202403", "3");
  for (const qint64 reg : {ids.reg3, ids.reg1, ids.reg3, ids.reg1})
    fx::应收(db, "DJ_ID", reg, "06", "202403", "9", fx::day(2024, 3, 1));

  using G = reports::monthly_b::报表分组;
  struct Case {
    const char* name;
    报表选择 s;
    std::vector<QString> firstKeys;  // the lines' keys from the first on
  };
  报表选择 byBuilding = fx::daily(G::楼);
  byBuilding.楼室 = {QString::number(ids.b1), QString::number(ids.b2), QString::number(b0)};
  报表选择 byUnit = fx::daily(G::单元);
  byUnit.楼室 = {QString::number(ids.u101), QString::number(ids.u201), QString::number(u0)};
  const QString id0 = QString::number(b0);
  const std::vector<Case> cases{
      {"office", fx::daily(G::管理处), {"01"}},
      {"nature", fx::daily(G::性质), {"SY", "ZZ"}},
      {"item", fx::daily(G::项目), {"01", "02"}},
      {"committee", fx::daily(G::街坊), {QString::number(ids.east), QString::number(ids.west)}},
      {"building", byBuilding, {id0, QString::number(ids.b1), QString::number(ids.b2)}},
      {"unit", byUnit, {}},
      {"garage",
       fx::parking(停车分组::车库, 统计方式::租用户),
       {QString::number(ids.garageA), QString::number(ids.garageB)}},
      {"registration",
       fx::parking(停车分组::车主, 统计方式::租用户, {"A", "B"}),
       {QString::number(ids.reg2), QString::number(ids.reg1), QString::number(ids.reg3)}},
  };
  const 报表月份 march = *报表月份::of("202403");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const 报表语句 st = 应收查询语句(db.dialect(), c.s);
    ASSERT_FALSE(st.isEmpty());
    报表表格 grid;
    统计(db, st, march, grid);
    ASSERT_GT(grid.行数(), 0);
    std::vector<QString> keys;
    std::set<QString> seen;
    for (const 报表行& l : grid.全部()) {
      keys.push_back(l.键);
      EXPECT_TRUE(seen.insert(l.键).second) << "a second line for " << l.键.toStdString();
    }
    if (!c.firstKeys.empty()) {
      EXPECT_EQ(keys, c.firstKeys);
    }
  }
  // By unit the lines follow the building's address, then the room.
  报表表格 grid;
  统计(db, 应收查询语句(db.dialect(), byUnit), march, grid);
  ASSERT_GE(grid.行数(), 3);
  EXPECT_TRUE(grid.行(0).名称.startsWith("东路9号901"));
  EXPECT_TRUE(grid.行(grid.行数() - 1).名称.startsWith("中山路3号201"));

  // The space owners' rows by garage, in the garages' order.
  fx::应收(db, "CW_ID", ids.owned, "06", "202403", "4");
  报表表格 owners;
  统计(db, 产权人应收查询语句(db.dialect(), fx::parking(停车分组::车库, 统计方式::业主)), march, owners);
  ASSERT_EQ(owners.行数(), 1);
  EXPECT_EQ(owners.行(0).键, QString::number(ids.garageB));
  EXPECT_EQ(owners.行(0).文本(2), "84.00");
}

}  // namespace

namespace {

// By holder a line names its registration: a space number, address, holder
// or plate that is not set adds nothing, one that is empty text adds its
// blank (or " |") and nothing else; report B leaves an empty one out.
TEST(MonthlyCStatements, RegistrationTextLeavesOutWhatIsNotSet) {
  TestDatabase t;
  Database& db = t.db();
  fx::建立(db);
  const qint64 empty = db.insert(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 地址, 车主姓名, 牌照号) "
      "VALUES ('01', 'C', '', '', '钱三', '')",
      {}, "登记ID");
  const qint64 unset = db.insert(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 地址, 车主姓名, 牌照号) "
      "VALUES ('01', 'C', NULL, NULL, '孙四', NULL)",
      {}, "登记ID");
  const 报表选择 s = fx::parking(停车分组::车主, 统计方式::租用户, {"C"});
  auto names = [&](bool nullOnly) {
    const 报表语句 st = reports::monthly_b::键列表语句(db.dialect(), s, nullOnly);
    std::map<qint64, QString> out;
    Query q = db.query(st.sql, st.params);
    while (q.next()) out[q.integer("BZ")] = q.text("DZ");
    return out;
  };
  const QString padded = QString::number(unset).leftJustified(30, ' ');
  const std::map<qint64, QString> c = names(true), b = names(false);
  EXPECT_EQ(c.at(empty), "[C]   钱三 |");
  EXPECT_EQ(c.at(unset), "[C] 非固定" + padded + " 孙四");
  EXPECT_EQ(b.at(empty), "[C] 非固定" + QString::number(empty).leftJustified(30, ' ') + " 钱三");
  EXPECT_EQ(b.at(unset), "[C] 非固定" + padded + " 孙四");
  // The run names its lines so.
  const reports::monthly_c::报表结果 r = reports::monthly_c::运行报表(db, s);
  const int line = r.表格.查找(QString::number(empty));
  ASSERT_GE(line, 0);
  EXPECT_EQ(r.表格.行(line).名称, "[C]   钱三 | ");
}

// By holder the lines of a garage come by space number, a registration
// without one first, then one with an empty number, then the numbered ones;
// registrations alike by their id.
TEST(MonthlyCStatements, RegistrationsWithoutASpaceNumberComeFirstInTheirGarage) {
  TestDatabase t;
  Database& db = t.db();
  fx::建立(db);
  auto registration = [&](const char* space) {
    return db.insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名) VALUES ('01', 'C', ?, '周五')",
                     {space ? QVariant(QString::fromUtf8(space)) : QVariant(QMetaType::fromType<QString>())},
                     "登记ID");
  };
  const qint64 numbered = registration("C-1"), empty = registration(""), unset = registration(nullptr),
               unset2 = registration(nullptr);
  const 报表选择 s = fx::parking(停车分组::车主, 统计方式::租用户, {"C"});
  for (bool nullOnly : {true, false}) {
    const 报表语句 st = reports::monthly_b::键列表语句(db.dialect(), s, nullOnly);
    std::vector<qint64> order;
    Query q = db.query(st.sql, st.params);
    while (q.next()) order.push_back(q.integer("BZ"));
    EXPECT_EQ(order, (std::vector<qint64>{unset, unset2, empty, numbered})) << nullOnly;
  }
}

// An owned space names its line and its listed rows by garage and space, an
// owner and a plate that are set, even as empty text (their blank and " |"
// stay), and " [产权人]"; report B leaves an empty one out.
TEST(MonthlyCStatements, OwnedSpaceTextLeavesOutOnlyWhatIsNotSet) {
  TestDatabase t;
  Database& db = t.db();
  const fx::Ids ids = fx::建立(db);
  const qint64 space = db.insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'B', 'B-10')",
                                 {}, "ID");
  const qint64 empty = db.insert("INSERT INTO 车位产权 (车位ID, 产权人, 车牌号) VALUES (?, '', '')", {space}, "ID");
  const qint64 unset = db.insert("INSERT INTO 车位产权 (车位ID, 产权人, 车牌号) VALUES (?, NULL, NULL)", {space}, "ID");
  fx::应收(db, "CW_ID", empty, "06", "202403", "5");
  fx::应收(db, "CW_ID", unset, "06", "202403", "6");
  const 报表选择 s = fx::parking(停车分组::车主, 统计方式::业主, {"B"});
  const reports::monthly_c::报表结果 r = reports::monthly_c::运行报表(db, s);
  struct Case {
    qint64 id;
    const char* c;
    const char* b;
    const char* amount;
  };
  for (const Case& k : std::vector<Case>{{empty, "[B] B-10  | [产权人]", "[B] B-10 [产权人]", "5.00"},
                                         {unset, "[B] B-10 [产权人]", "[B] B-10 [产权人]", "6.00"},
                                         {ids.owned, "[B] B-09 赵九 |沪C9 [产权人]", "[B] B-09 赵九 |沪C9 [产权人]", "80.00"}}) {
    const QString key = "产权" + QString::number(k.id);
    SCOPED_TRACE(key.toStdString());
    const int line = r.表格.查找(key);
    ASSERT_GE(line, 0);
    EXPECT_EQ(r.表格.行(line).名称, QString::fromUtf8(k.c));
    EXPECT_EQ(r.表格.行(line).文本(2), k.amount);
    const 单元格明细 listed = 列出明细(db, s, key, 2, true, false);
    ASSERT_EQ(listed.行.size(), 1u);
    EXPECT_EQ(listed.行[0].地点, QString::fromUtf8(k.c));
    // Report B's statement of the same rows.
    const 报表语句 b = reports::monthly_b::产权人语句(db.dialect(), s);
    Query q = db.query("SELECT DZ FROM (" + b.sql + ") t WHERE t.BZ = ?", QVariantList(b.params) << key);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("DZ"), QString::fromUtf8(k.b));
  }
}

}  // namespace
