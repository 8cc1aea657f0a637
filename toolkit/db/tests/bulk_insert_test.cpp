#include <gtest/gtest.h>

#include "tests/support/test_database.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

namespace {

const Schema& keyedSchema() {
  static Schema s = [] {
    Schema s;
    s.table("键值表").identity("ID").bigint("值").integer("锁定");
    return s;
  }();
  return s;
}

// More pairs than one statement carries on either engine, some of them on
// rows the condition refuses: each row the condition lets through takes its
// own value, every other row keeps its own, and the count says how many
// changed.
TEST(UpdateKeyedValues, EachRowTakesItsOwnValueAcrossStatements) {
  TestDatabase t(keyedSchema());
  const Database& db = t.db();
  constexpr int kRows = 2400;
  std::vector<QVariantList> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back({i % 7 == 0 ? 1 : 0});
  insertRows(db, "键值表", {"锁定"}, rows);
  std::vector<std::pair<qint64, qint64>> pairs;
  Query q = db.query("SELECT ID FROM 键值表 ORDER BY ID");
  while (q.next())
    if (q.integer("ID") % 3 != 0) pairs.emplace_back(q.integer("ID"), 5000000000LL + q.integer("ID") * 11);
  ASSERT_GT(pairs.size(), size_t(bulkRowsPerStatement(db.engine(), 2)) * 2);
  Transaction tx(db);
  const int changed = updateKeyedValues(db, "键值表", "ID", "值", pairs, "锁定 = 0");
  tx.commit();

  int expected = 0, wrong = 0;
  Query all = db.query("SELECT ID, 值, 锁定 FROM 键值表");
  while (all.next()) {
    const qint64 id = all.integer("ID");
    const bool wanted = id % 3 != 0 && !all.boolean("锁定");
    if (wanted) ++expected;
    if (wanted ? all.isNull("值") || all.integer("值") != 5000000000LL + id * 11 : !all.isNull("值")) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(expected, 0);
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(updateKeyedValues(db, "键值表", "ID", "值", {}), 0);
}

}  // namespace
