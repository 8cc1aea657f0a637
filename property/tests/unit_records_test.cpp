// Units, their status history, equipment, details and the detail template,
// without the window.
#include <gtest/gtest.h>

#include <QFile>
#include <stdexcept>

#include "property/unit_parts.h"
#include "property/unit_records.h"
#include "tests/support/test_database.h"
#include "toolkit/settings/settings.h"

using namespace property;

namespace {

QVariant 值(const char* s) { return s ? QVariant(QString(s)) : QVariant(); }

qint64 addUnit(Database& db, const char* from, const char* to, const QString& name = "101", qint64 building = 1) {
  return db.insert("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 结束日期) VALUES (?, ?, '1', 50, ?, ?)",
                   {building, name, 值(from), 值(to)}, "S_ID");
}

单元输入 input(qint64 building, const QString& name, const QDate& day, const QString& status) {
  单元输入 u;
  u.L_ID = building;
  u.室 = name;
  u.层次 = "1";
  u.建筑面积 = *Money::parse("88.125");
  u.设置日期 = day;
  u.状态 = status;
  return u;
}

// Every day of [from, to] has exactly one status; returns the first day that
// has none or several.
QDate dayWithoutOneStatus(Database& db, qint64 unit, QDate from, QDate to) {
  for (QDate d = from; d <= to; d = d.addDays(1))
    if (单元状态在日(db, unit, d).size() != 1) return d;
  return {};
}

TEST(UnitRecords, UnitOnADay) {
  TestDatabase t;
  Database& db = t.db();
  struct Case { const char* from; const char* to; QDate day; bool exists; };
  const Case cases[] = {
      {nullptr, nullptr, QDate(1990, 1, 1), true},
      {"2024-03-01 00:00:00", nullptr, QDate(2024, 2, 29), false},
      {"2024-03-01 00:00:00", nullptr, QDate(2024, 3, 1), true},      // from its first day
      {"2024-03-01 15:30:00", nullptr, QDate(2024, 3, 1), true},      // days, not times, are compared
      {nullptr, "2024-06-30 00:00:00", QDate(2024, 6, 29), true},
      {nullptr, "2024-06-30 00:00:00", QDate(2024, 6, 30), false},    // gone on its end day
      {"2024-01-01 00:00:00", "2024-01-01 00:00:00", QDate(2024, 1, 1), false},
      {"2024-01-01 00:00:00", "2024-12-31 00:00:00", QDate(2024, 12, 30), true},
  };
  for (const Case& c : cases) {
    const qint64 id = addUnit(db, c.from, c.to);
    EXPECT_EQ(单元在日(db, id, c.day), c.exists)
        << (c.from ? c.from : "-") << " .. " << (c.to ? c.to : "-") << " on " << c.day.toString().toStdString();
  }
}

TEST(UnitRecords, StatusOnADay) {
  TestDatabase t;
  Database& db = t.db();
  struct Case { const char* set; const char* end; QDate day; bool holds; };
  const Case cases[] = {
      {"2024-03-01 00:00:00", nullptr, QDate(2024, 2, 29), false},
      {"2024-03-01 00:00:00", nullptr, QDate(2024, 3, 1), true},     // holds on its 设置日期
      {"2024-03-01 09:00:00", nullptr, QDate(2024, 3, 1), true},
      {"2024-03-01 00:00:00", "2024-05-01 00:00:00", QDate(2024, 4, 30), true},
      {"2024-03-01 00:00:00", "2024-05-01 00:00:00", QDate(2024, 5, 1), false},  // not on its 终止日期
      {"2024-03-01 00:00:00", "2024-03-01 00:00:00", QDate(2024, 3, 1), false},  // ends where it starts
      {"2024-03-05 00:00:00", "2024-03-01 00:00:00", QDate(2024, 3, 3), false},  // ends before it starts
  };
  qint64 unit = 100;
  for (const Case& c : cases) {
    ++unit;
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES (?, ?, ?, '可出租')",
            {unit, 值(c.set), 值(c.end)});
    EXPECT_EQ(单元状态在日(db, unit, c.day).size(), c.holds ? 1 : 0)
        << c.set << " .. " << (c.end ? c.end : "-") << " on " << c.day.toString().toStdString();
  }
}

TEST(UnitRecords, NewUnitWritesTheUnitAndItsFirstStatus) {
  TestDatabase t;
  Database& db = t.db();
  单元输入 u = input(7, "305", QDate(2024, 1, 15), "自用");
  u.业主编号 = "Y001";
  const qint64 id = 新增单元(db, u);
  Query q = db.query("SELECT L_ID, 室, 层次, 建筑面积, 开始日期, 结束日期, 备注, 业主编号 FROM 室表 WHERE S_ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("L_ID"), 7);
  EXPECT_EQ(q.text("室"), "305");
  EXPECT_EQ(q.money("建筑面积"), *Money::parse("88.125"));
  EXPECT_EQ(q.date("开始日期"), QDate(2024, 1, 15));
  EXPECT_TRUE(q.isNull("结束日期"));
  EXPECT_TRUE(q.isNull("备注"));
  EXPECT_EQ(q.text("业主编号"), "Y001");
  const auto rows = 读取变更记录(db, id);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].状态, "自用");
  EXPECT_EQ(rows[0].室, "305");
  EXPECT_EQ(rows[0].设置日期, QDate(2024, 1, 15));
  EXPECT_FALSE(rows[0].终止日期.isValid());
  const auto loaded = 读取单元(db, id, QDate(2024, 2, 1));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->状态, "自用");
}

TEST(UnitRecords, AStatusChangeLeavesNoDayWithoutAndNoneWithTwo) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 id = 新增单元(db, input(1, "101", QDate(2024, 1, 1), "可出租"));
  修改单元(db, id, input(1, "101", QDate(2024, 3, 1), "自用"));
  EXPECT_EQ(单元状态在日(db, id, QDate(2024, 2, 29)), QStringList({"可出租"}));
  EXPECT_EQ(单元状态在日(db, id, QDate(2024, 3, 1)), QStringList({"自用"}));
  EXPECT_FALSE(dayWithoutOneStatus(db, id, QDate(2024, 1, 1), QDate(2024, 6, 30)).isValid());
  // The old period is stored ending on the day the new one begins, as a
  // midnight date-time like every other date.
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 终止日期 FROM 单元出租状态 WHERE 单元ID = ? AND 状态 = '可出租'", {id})),
            "2024-03-01 00:00:00");
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 开始日期 FROM 室表 WHERE S_ID = ?", {id})), QDate(2024, 3, 1));

  // Saving again unchanged, with the same day, still gives one status a day.
  修改单元(db, id, input(1, "101", QDate(2024, 3, 1), "自用"));
  EXPECT_EQ(读取变更记录(db, id).size(), 3u);
  EXPECT_FALSE(dayWithoutOneStatus(db, id, QDate(2024, 1, 1), QDate(2024, 6, 30)).isValid());
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL", {id}).toInt(), 1);
}

TEST(UnitRecords, ChangeKeepsBuildingAndEndDateAndStoresEmptyFieldsAsNull) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 id = addUnit(db, "2020-01-01 00:00:00", nullptr);
  db.exec("UPDATE 室表 SET 备注 = 'x', 业主编号 = 'Y1' WHERE S_ID = ?", {id});
  单元输入 u = input(99, QString(), QDate(2024, 5, 1), "保留用房");  // an emptied box
  u.层次.clear();
  修改单元(db, id, u);
  Query q = db.query("SELECT L_ID, 室, 层次, 备注, 业主编号, 结束日期 FROM 室表 WHERE S_ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("L_ID"), 1);
  EXPECT_EQ(q.text("室"), "");
  EXPECT_FALSE(q.isNull("室"));
  EXPECT_TRUE(q.isNull("层次"));
  EXPECT_TRUE(q.isNull("备注"));
  EXPECT_TRUE(q.isNull("业主编号"));
  EXPECT_TRUE(q.isNull("结束日期"));  // a change never ends a unit
}

TEST(UnitRecords, SavesAreWholeOrNothing) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 id = 新增单元(db, input(1, "101", QDate(2024, 1, 1), "可出租"));
  // Without the status table the second statement fails: the unit row must
  // not be written (new) or changed (change) either.
  db.exec("ALTER TABLE 单元出租状态 RENAME TO 单元出租状态_x");
  EXPECT_THROW(新增单元(db, input(1, "102", QDate(2024, 1, 1), "可出租")), DbError);
  EXPECT_THROW(修改单元(db, id, input(1, "101A", QDate(2024, 2, 1), "自用")), DbError);
  db.exec("ALTER TABLE 单元出租状态_x RENAME TO 单元出租状态");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 室表").toInt(), 1);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 室 FROM 室表 WHERE S_ID = ?", {id})), "101");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 单元出租状态 WHERE 终止日期 IS NULL").toInt(), 1);
}

TEST(UnitRecords, NameRules) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 ended = addUnit(db, nullptr, "2023-06-30 00:00:00", "305");
  const qint64 current = addUnit(db, nullptr, nullptr, "306");
  addUnit(db, nullptr, nullptr, "307", 2);
  // New units: only current units of the same building count.
  EXPECT_FALSE(新单元名重复(db, 1, "305"));
  EXPECT_TRUE(新单元名重复(db, 1, "306"));
  EXPECT_FALSE(新单元名重复(db, 1, "307"));
  // Changes: every other unit of the building counts, ended ones too.
  EXPECT_TRUE(其它单元名重复(db, 1, "305", current));
  EXPECT_FALSE(其它单元名重复(db, 1, "306", current));
  EXPECT_FALSE(其它单元名重复(db, 1, "305", ended));
  // The saves check again inside their transaction and write nothing.
  const qint64 before = dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 室表"));
  EXPECT_THROW(新增单元(db, input(1, "306", QDate(2024, 1, 1), "可出租")), 单元写入拒绝);
  EXPECT_THROW(修改单元(db, current, input(1, "305", QDate(2024, 1, 1), "可出租")), 单元写入拒绝);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 室表")), before);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 单元出租状态")), 0);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 室 FROM 室表 WHERE S_ID = ?", {current})), "306");
}

// The rows of a unit: its 室表 row, its status rows, equipment and details.
QStringList rowsOf(Database& db, qint64 unit) {
  QStringList out;
  for (const char* sql : {"SELECT COUNT(*) FROM 室表 WHERE S_ID = ?", "SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?",
                          "SELECT COUNT(*) FROM 单元设施设备 WHERE 单元ID = ?", "SELECT COUNT(*) FROM 室详细 WHERE S_ID = ?"})
    out << QString::number(dbvalue::integer(db.scalar(sql, {unit})));
  return out;
}

qint64 unitWithOwnRows(Database& db, const QString& name) {
  const qint64 id = 新增单元(db, input(1, name, QDate(2024, 1, 1), "可出租"));  // with its first status row
  修改单元(db, id, input(1, name, QDate(2024, 3, 1), "自用"));                // and a second one
  保存设施设备(db, id, {{0, "E1", "空调", "", "", "2", ""}});
  保存单元详细(db, id, {{0, "朝向", "南", ""}});
  return id;
}

// A delete takes the 室表 row only: the unit's status rows, equipment and
// details stay in their tables.
TEST(UnitRecords, DeleteTakesTheUnitRowOnly) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 gone = unitWithOwnRows(db, "101");
  const qint64 kept = unitWithOwnRows(db, "102");
  EXPECT_EQ(rowsOf(db, gone), QStringList({"1", "2", "1", "1"}));
  EXPECT_EQ(单元删除阻止原因(db, gone), "");
  EXPECT_EQ(删除单元(db, gone), "");
  EXPECT_EQ(rowsOf(db, gone), QStringList({"0", "2", "1", "1"}));
  EXPECT_EQ(rowsOf(db, kept), QStringList({"1", "2", "1", "1"}));
}

TEST(UnitRecords, DeleteIsRefusedWhileContractsOrOwnersNameTheUnit) {
  TestDatabase t;
  Database& db = t.db();
  struct Case { const char* sql; QString message; };
  const Case cases[] = {
      {"INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (1, ?)", "将要删除的单元已经登记过，无法删除！"},
      // A line of a contract ended long ago keeps the unit too.
      {"INSERT INTO 合同单元信息 (合同ID, 单元ID, 终止日期) VALUES (5, ?, '2020-01-01 00:00:00')",
       "将要删除的单元已经登记过，无法删除！"},
      {"INSERT INTO 业主产业 (业主编号, S_ID) VALUES ('Y1', ?)", "将要删除的单元已有业主产业记录，无法删除！"},
      {"INSERT INTO 业主表 (业主编号, S_ID) VALUES ('Y1', ?)", "将要删除的单元已有业主产业记录，无法删除！"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const qint64 id = unitWithOwnRows(db, QString("R%1").arg(++n));
    db.exec(c.sql, {id});
    EXPECT_EQ(单元删除阻止原因(db, id), c.message) << c.sql;
    // Refused inside the deleting transaction as well, and nothing goes.
    EXPECT_EQ(删除单元(db, id), c.message) << c.sql;
    EXPECT_EQ(rowsOf(db, id), QStringList({"1", "2", "1", "1"})) << c.sql;
  }
  EXPECT_FALSE(db.inTransaction());
}

TEST(UnitRecords, AUnitThatEndedMeanwhileIsNeitherDeletedNorChanged) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 id = unitWithOwnRows(db, "101");
  db.exec("UPDATE 室表 SET 结束日期 = '2024-06-01 00:00:00' WHERE S_ID = ?", {id});
  EXPECT_EQ(删除单元(db, id), "将要删除的单元已经被拆分、合并或删除，请重新选择单元！");
  EXPECT_EQ(rowsOf(db, id), QStringList({"1", "2", "1", "1"}));
  try {
    修改单元(db, id, input(1, "101", QDate(2024, 7, 1), "可出租"));
    ADD_FAILURE() << "an ended unit was changed";
  } catch (const 单元写入拒绝& e) {
    EXPECT_EQ(e.why(), 单元写入拒绝::单元已变更);
  }
  EXPECT_EQ(rowsOf(db, id), QStringList({"1", "2", "1", "1"}));
}

TEST(UnitRecords, StatusHistoryRows) {
  TestDatabase t;
  Database& db = t.db();
  const qint64 unit = addUnit(db, nullptr, nullptr, "A-1");
  const qint64 late = 新增状态记录(db, unit, "自用", QDate(2024, 6, 1), {});
  const qint64 early = 新增状态记录(db, unit, "可出租", QDate(2024, 1, 1), QDate(2024, 6, 1));
  auto rows = 读取变更记录(db, unit);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ID, early);  // by 设置日期
  EXPECT_EQ(rows[0].终止日期, QDate(2024, 6, 1));
  EXPECT_EQ(rows[1].室, "A-1");
  // Adding a row leaves the open one open: both hold later on.
  新增状态记录(db, unit, "保留用房", QDate(2024, 7, 1), {});
  EXPECT_EQ(单元状态在日(db, unit, QDate(2024, 8, 1)), QStringList({"自用", "保留用房"}));
  修改状态记录(db, late, "自用", QDate(2024, 6, 1), QDate(2024, 7, 1));
  EXPECT_EQ(单元状态在日(db, unit, QDate(2024, 8, 1)), QStringList({"保留用房"}));
  EXPECT_TRUE(dbvalue::text(db.scalar("SELECT 终止日期 FROM 单元出租状态 WHERE ID = ?", {late})) == "2024-07-01 00:00:00");
  修改状态记录(db, late, "业主自用", QDate(2024, 6, 1), {});
  EXPECT_TRUE(db.scalar("SELECT 终止日期 FROM 单元出租状态 WHERE ID = ?", {late}).isNull());
  删除状态记录(db, early);
  EXPECT_TRUE(单元状态在日(db, unit, QDate(2024, 2, 1)).isEmpty());
}

TEST(UnitRecords, TreeListsTheOfficesBuildingsInScopeWithTheirCurrentUnits) {
  TestDatabase t;
  Database& db = t.db();
  auto building = [&](const char* office, const char* no, const char* addr) {
    return db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES (?, ?, ?)", {QString(office), QString(no), QString(addr)},
                     "L_ID");
  };
  const qint64 a10 = building("01", "A10", "十号楼");
  const qint64 a2 = building("01", "A2", "二号楼");
  const qint64 empty = building("01", "A3", "三号楼");
  const qint64 allEnded = building("01", "A4", "四号楼");
  const qint64 other = building("02", "B1", "别处");
  const qint64 outOfScope = building("01", "A5", "五号楼");
  addUnit(db, nullptr, nullptr, "1001", a10);
  addUnit(db, nullptr, nullptr, "201", a2);
  addUnit(db, nullptr, nullptr, "1201", a2);
  addUnit(db, nullptr, "2020-01-01 00:00:00", "x", a2);
  addUnit(db, nullptr, "2020-01-01 00:00:00", "y", allEnded);
  addUnit(db, nullptr, nullptr, "z", other);
  addUnit(db, nullptr, nullptr, "w", outOfScope);
  db.exec("UPDATE 室表 SET 层次 = '12' WHERE 室 = '1201'");
  const QString scope = QStringList({QString::number(a10), QString::number(a2), QString::number(empty),
                                     QString::number(allEnded), QString::number(other)})
                            .join(',');
  QStringList seen;
  for (const 单元树行& r : 读取单元树(db, "01", scope)) seen << r.楼宇地址 + ":" + r.室;
  EXPECT_EQ(seen, QStringList({"二号楼:201", "二号楼:1201", "三号楼:", "四号楼:", "十号楼:1001"}));
  EXPECT_TRUE(读取单元树(db, "01", "").empty());
}

TEST(UnitParts, EquipmentSave) {
  TestDatabase t;
  Database& db = t.db();
  // An empty cell of the grid reads as a null text: its 编号 is still the empty text.
  保存设施设备(db, 5, {{0, QString(), "灯", "", "", "", "无编号"}, {0, "E2", "空调", "KFR-35", "格力", "2.5", ""}});
  auto rows = 读取设施设备(db, 5);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(db.scalar("SELECT 编号 FROM 单元设施设备 WHERE ID = ?", {rows[0].ID}).isNull());  // empty text
  EXPECT_TRUE(db.scalar("SELECT 规格 FROM 单元设施设备 WHERE ID = ?", {rows[0].ID}).isNull());
  EXPECT_TRUE(db.scalar("SELECT 数量 FROM 单元设施设备 WHERE ID = ?", {rows[0].ID}).isNull());
  EXPECT_EQ(rows[1].数量, "2.5");
  // Changing a line updates its row; clearing every cell keeps it.
  rows[1].名称 = "分体空调";
  rows[0] = {rows[0].ID, QString(), "", "", "", "", ""};
  rows.push_back({0, "E3", "热水器", "", "", "1", ""});
  保存设施设备(db, 5, rows);
  auto again = 读取设施设备(db, 5);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[1].名称, "分体空调");
  EXPECT_EQ(again[0].备注, "");
  EXPECT_FALSE(db.scalar("SELECT 编号 FROM 单元设施设备 WHERE ID = ?", {again[0].ID}).isNull());
  EXPECT_TRUE(db.scalar("SELECT 备注 FROM 单元设施设备 WHERE ID = ?", {again[0].ID}).isNull());
  // A quantity that is not a number stops the whole save.
  again[1].名称 = "改了";
  again.push_back({0, "E4", "冰箱", "", "", "两台", ""});
  EXPECT_EQ(设施设备检查(again), "第4行的数量“两台”不是数字，请输入正确的数量！");
  EXPECT_THROW(保存设施设备(db, 5, again), std::invalid_argument);
  EXPECT_EQ(读取设施设备(db, 5)[1].名称, "分体空调");
  EXPECT_EQ(读取设施设备(db, 5).size(), 3u);
}

// A quantity is stored as the number typed, a negative one too; a sign
// alone or doubled is no number and stops the save.
TEST(UnitParts, EquipmentQuantityTakesAnyNumber) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  };
  const Case cases[] = {{"-2", "-2"}, {"-0.5", "-0.5"}, {"3", "3"}, {"-", nullptr}, {"--2", nullptr}, {"2-", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestDatabase t;
    const std::vector<设备行> lines{{0, "E1", "椅子", "", "", c.typed, ""}};
    if (!c.stored) {
      EXPECT_EQ(设施设备检查(lines), QString("第1行的数量“%1”不是数字，请输入正确的数量！").arg(c.typed));
      EXPECT_THROW(保存设施设备(t.db(), 5, lines), std::invalid_argument);
      EXPECT_TRUE(读取设施设备(t.db(), 5).empty());
      continue;
    }
    EXPECT_TRUE(设施设备检查(lines).isEmpty());
    保存设施设备(t.db(), 5, lines);
    const auto rows = 读取设施设备(t.db(), 5);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].数量, c.stored);
  }
}

TEST(UnitParts, DetailsSaveAndTemplateRoundTrip) {
  TestDatabase t;
  Database& db = t.db();
  const QString path = settings::dataPath("sxx_round_trip.ini");
  QFile::remove(path);
  EXPECT_TRUE(读取详细模板(path).isEmpty());  // no file, no template
  ASSERT_TRUE(保存详细模板(path, {"a", "b", "c"}));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("a,b,c\r\n"));
  f.close();
  EXPECT_EQ(读取详细模板(path), QStringList({"a", "b", "c"}));
  ASSERT_TRUE(保存详细模板(path, {"朝向", "", "层高"}));
  EXPECT_EQ(读取详细模板(path), QStringList({"朝向", "", "层高"}));
  // The program writes the file in UTF-8, which it reads first: names whose
  // GBK bytes happen to be valid UTF-8 ("谢谢" is D0 BB D0 BB, "лл" in
  // UTF-8) come back as they were written.
  ASSERT_TRUE(保存详细模板(path, {"谢谢"}));
  EXPECT_EQ(读取详细模板(path), QStringList({"谢谢"}));
  // A file written by the older program is GBK; only its first line counts.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(textfile::encodeGbk("朝向,层高\r\n其它,行\r\n"));
  f.close();
  EXPECT_EQ(读取详细模板(path), QStringList({"朝向", "层高"}));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("\r\nx,y\r\n");
  f.close();
  EXPECT_TRUE(读取详细模板(path).isEmpty());  // an empty first line

  // Template lines saved for a unit come on top of its details.
  保存单元详细(db, 3, {{0, "朝向", "南", "备"}});
  std::vector<详细行> lines = 读取单元详细(db, 3);
  for (const QString& name : QStringList({"朝向", "层高"})) lines.push_back({0, name, "", ""});
  lines.push_back({0, "", "", ""});
  保存单元详细(db, 3, lines);
  const auto rows = 读取单元详细(db, 3);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].大小, "南");
  EXPECT_EQ(rows[1].名称, "朝向");
  EXPECT_TRUE(db.scalar("SELECT 大小 FROM 室详细 WHERE ID = ?", {rows[1].ID}).isNull());
  EXPECT_TRUE(db.scalar("SELECT 名称 FROM 室详细 WHERE ID = ?", {rows[3].ID}).isNull());
  删除单元详细(db, rows[0].ID);
  EXPECT_EQ(读取单元详细(db, 3).size(), 3u);
}

}  // namespace
