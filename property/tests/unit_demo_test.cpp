// The demo units load on the demo buildings and give the maps and the unit
// editor something to show: every current building has floors of units,
// every unit one status today, and every status of the register occurs.
#include <gtest/gtest.h>

#include <QFile>

#include "demo/demo_data.h"
#include "property/unit_parts.h"
#include "property/unit_records.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace property;

TEST(UnitDemo, UnitsLoadOnTheDemoBuildings) {
  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  Database& db = t.db();
  // The demo buildings as the units expect them.
  for (const char* no : {"A1", "A2", "A3", "B1", "B2", "B3", "B4"})
    db.exec("INSERT INTO 楼表 (管理处, 楼编号, 开始日期) VALUES (?, ?, '2020-01-01 00:00:00')",
            {QString(no).startsWith('A') ? "01" : "02", QString(no)});
  db.exec("INSERT INTO 楼表 (管理处, 楼编号, 开始日期, 终止日期) VALUES ('01', 'A4', '2020-01-01 00:00:00', "
          "'2022-12-31 00:00:00')");
  QFile f(QString::fromLocal8Bit(qgetenv("QL_SOURCE_DIR")) + "/demo/11-units.sql");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  for (const QString& sql : demo::statements(QString::fromUtf8(f.readAll()))) db.exec(sql);

  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 室表 WHERE L_ID IS NULL")), 0);
  for (const char* table : {"单元出租状态 WHERE 单元ID", "单元设施设备 WHERE 单元ID", "室详细 WHERE S_ID"})
    EXPECT_EQ(dbvalue::integer(db.scalar(QString("SELECT COUNT(*) FROM ") + table + " IS NULL")), 0) << table;
  // Floors and units per current building; none for the ended one.
  Query q = db.query("SELECT 楼表.楼编号, COUNT(DISTINCT 室表.层次) AS floors, COUNT(室表.S_ID) AS units FROM 楼表 "
                     "LEFT JOIN 室表 ON 室表.L_ID = 楼表.L_ID GROUP BY 楼表.楼编号");
  while (q.next()) {
    const QString no = q.text("楼编号");
    if (no == "A4") {
      EXPECT_EQ(q.integer("units"), 0);
      continue;
    }
    EXPECT_GE(q.integer("floors"), 2) << no.toStdString();
    EXPECT_LE(q.integer("floors"), 3) << no.toStdString();
    EXPECT_GE(q.integer("units"), 3 * q.integer("floors")) << no.toStdString();
    EXPECT_LE(q.integer("units"), 5 * q.integer("floors")) << no.toStdString();
  }
  // One status per unit on any day since the units began.
  QSet<QString> seen;
  std::vector<qint64> ids;
  for (Query units = db.query("SELECT S_ID FROM 室表"); units.next();) ids.push_back(units.integer("S_ID"));
  for (qint64 id : ids) {
    for (const QDate& day : {QDate(2023, 1, 1), QDate(2023, 12, 31), QDate(2024, 1, 1), Clock::today()}) {
      const QStringList s = 单元状态在日(db, id, day);
      EXPECT_EQ(s.size(), 1) << id << " " << day.toString().toStdString();
      for (const QString& x : s) seen.insert(x);
    }
  }
  EXPECT_EQ(seen, QSet<QString>({"可出租", "自用", "保留用房", "业主自用", "不可出租"}));
  EXPECT_GT(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 室表 WHERE 装修日期 IS NOT NULL")), 0);
}

TEST(UnitDemo, TemplateFileIsInstalledIntoTheDataFolder) {
  QFile::remove(详细模板路径());
  demo::installFiles();
  EXPECT_EQ(读取详细模板(详细模板路径()), QStringList({"朝向", "层高", "承重", "网络"}));
}
