#include <gtest/gtest.h>

#include "tests/support/test_database.h"
#include "toolkit/db/bulk_insert.h"
#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

#include <map>

namespace {

const Schema& keyedSchema() {
  static Schema s = [] {
    Schema s;
    s.table("键值表").identity("ID").bigint("值").integer("锁定");
    for (const char* name : {"写入表", "对照表"})
      s.table(name)
          .identity("ID")
          .text("名称", 30)
          .integer("数量")
          .decimal("单价")
          .money("金额")
          .datetime("日期")
          .bigint("序号")
          .text("备注", 50)
          .unique({"序号"});
    return s;
  }();
  return s;
}

// The columns of 写入表 the writer fills.
const std::vector<std::pair<QString, ColumnType>> kWrittenColumns = {
    {"名称", ColumnType::Text},    {"数量", ColumnType::Int},   {"单价", ColumnType::Decimal}, {"金额", ColumnType::Money},
    {"日期", ColumnType::DateTime}, {"序号", ColumnType::BigInt}, {"备注", ColumnType::Text}};

// Every stored value of a table, row by row in key order, with its storage
// class on SQLite.
QStringList storedRows(const Database& db, const QString& table) {
  QStringList columns = {"ID"};
  for (const auto& c : kWrittenColumns) columns << c.first;
  QStringList parts;
  for (const QString& c : columns)
    parts << (db.engine() == Engine::SQLite ? "typeof(" + c + ") || ':' || quote(" + c + ")"
                                            : "COALESCE(CAST(" + c + " AS TEXT), '(null)')");
  QStringList out;
  Query q = db.query("SELECT " + parts.join(" || '|' || ") + " FROM " + table + " ORDER BY ID");
  while (q.next()) out << q.value(0).toString();
  return out;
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

// More rows than one statement of either engine carries, of every kind of
// value and of texts an array literal or a statement must escape, some
// values set once for many rows: each row stores what insertRows stores for
// the same values, and each key handed back is its own row's.
TEST(KeyedRowWriter, EachRowStoresItsValuesAndGetsItsOwnKey) {
  TestDatabase t(keyedSchema());
  const Database& db = t.db();
  const size_t kRows = KeyedRowWriter::kPostgresRowsPerStatement + 205;
  const QStringList names = {"a\"b", "c\\d", "{x,y}", "NULL", "", QString(), "中文 'q' \t", " 空格 "};
  std::vector<QVariantList> same;
  std::vector<qint64> keys;
  {
    Transaction tx(db);
    KeyedRowWriter w(db, "写入表", "ID", kWrittenColumns);
    QVariant price, remark;
    for (size_t i = 0; i < kRows; ++i) {
      const QString name = names[qsizetype(i % size_t(names.size()))];
      if (i % 100 == 0) {  // set once for a hundred rows
        price = i % 300 == 0 ? QVariant() : QVariant::fromValue(*Money::parse(QString("%1.25").arg(i)));
        w.set(2, price);
      }
      if (i == 0 || i == 4000) {
        remark = i ? QVariant(QString("后来")) : QVariant(QString("起初"));
        w.set(6, remark);
      }
      const Money amount = Money::fromRaw(qint64(i) * 12345 - 5000000);
      const QDate day = QDate(2024, 1, 1).addDays(qint64(i % 900));
      const qint64 serial = 5000000000LL + qint64(i) * 7;
      w.setText(0, name);
      w.set(1, int(i % 5 == 0 ? -qint64(i) : qint64(i)));
      w.setText(3, amount.toPlainString());
      w.set(4, i % 11 == 0 ? QVariant() : QVariant(day));
      w.setInteger(5, serial);
      w.add();
      same.push_back({name, int(i % 5 == 0 ? -qint64(i) : qint64(i)), price, amount.toPlainString(),
                      i % 11 == 0 ? QVariant() : QVariant(day), serial, remark});
    }
    keys = w.finish();
    QStringList columns;
    for (const auto& c : kWrittenColumns) columns << c.first;
    insertRows(db, "对照表", columns, same);
    tx.commit();
  }
  ASSERT_EQ(keys.size(), kRows);
  const QStringList written = storedRows(db, "写入表"), expected = storedRows(db, "对照表");
  ASSERT_EQ(written.size(), qsizetype(kRows));
  int differing = 0;
  for (qsizetype i = 0; i < written.size(); ++i)
    if (written[i] != expected[i] && differing++ < 5) ADD_FAILURE() << written[i].toStdString() << "\n" << expected[i].toStdString();
  EXPECT_EQ(differing, 0);

  std::map<qint64, qint64> serialOf;
  Query q = db.query("SELECT ID, 序号 FROM 写入表");
  while (q.next()) serialOf[q.integer("ID")] = q.integer("序号");
  int wrong = 0;
  for (size_t i = 0; i < kRows; ++i)
    if (serialOf.count(keys[i]) == 0 || serialOf[keys[i]] != 5000000000LL + qint64(i) * 7) ++wrong;
  EXPECT_EQ(wrong, 0);
}

// Writes where every row of a statement shares a column's value (each text
// an array literal or a statement must escape, an amount, a date, NULL):
// each row stores what insertRows stores for the same values.
TEST(KeyedRowWriter, AValueEveryRowSharesIsStoredAsSet) {
  TestDatabase t(keyedSchema());
  const Database& db = t.db();
  const QStringList names = {"a\"b", "c\\d", "{x,y}", "NULL", "", QString(), "中文 'q' \t", " 空格 "};
  std::vector<QVariantList> same;
  Transaction tx(db);
  qint64 serial = 0;
  for (qsizetype n = 0; n < names.size(); ++n) {
    KeyedRowWriter w(db, "写入表", "ID", kWrittenColumns);
    const QVariant price = n % 2 ? QVariant() : QVariant::fromValue(*Money::parse("-12.5"));
    const QVariant day = n % 3 ? QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))) : QVariant();
    w.setText(0, names[n]);
    w.set(1, int(n));
    w.set(2, price);
    w.setText(3, "0.01");
    w.set(4, day);
    w.setText(6, names[names.size() - 1 - n]);
    for (int r = 0; r < 3; ++r) {
      w.setInteger(5, ++serial);
      w.add();
      same.push_back({names[n], int(n), price, "0.01", day, serial, names[names.size() - 1 - n]});
    }
    EXPECT_EQ(w.finish().size(), size_t(3));
  }
  QStringList columns;
  for (const auto& c : kWrittenColumns) columns << c.first;
  insertRows(db, "对照表", columns, same);
  tx.commit();
  EXPECT_EQ(storedRows(db, "写入表"), storedRows(db, "对照表"));
}

// The keys the writer gives are the ones the engine would: above every key
// the table ever held, even after its highest rows were deleted, and an
// ordinary insert afterwards takes the next one.
TEST(KeyedRowWriter, KeysNeverComeBackAndTheEngineContinuesAfterThem) {
  TestDatabase t(keyedSchema());
  const Database& db = t.db();
  const auto write = [&](qint64 first, size_t n) {
    Transaction tx(db);
    KeyedRowWriter w(db, "写入表", "ID", kWrittenColumns);
    for (int c : {0, 1, 2, 3, 4, 6}) w.setNull(c);
    for (size_t i = 0; i < n; ++i) {
      w.setInteger(5, first + qint64(i));
      w.add();
    }
    std::vector<qint64> keys = w.finish();
    tx.commit();
    return keys;
  };
  const std::vector<qint64> first = write(1, 3);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_LT(first[0], first[1]);
  EXPECT_LT(first[1], first[2]);
  db.exec("DELETE FROM 写入表 WHERE ID >= ?", {first[1]});
  const std::vector<qint64> second = write(10, 2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_GT(second[0], first[2]);
  EXPECT_GT(second[1], second[0]);
  const qint64 next = db.insert("INSERT INTO 写入表 (序号) VALUES (?)", {99}, "ID");
  EXPECT_EQ(next, second[1] + 1);
}

// A row the table refuses (a unique index) fails the writer with the
// engine's unique-violation error; the transaction rolled back leaves
// nothing behind, also of the rows written before it.
TEST(KeyedRowWriter, ARefusedRowFailsTheWriteAndTheTransactionLeavesNothing) {
  TestDatabase t(keyedSchema());
  const Database& db = t.db();
  try {
    Transaction tx(db);
    KeyedRowWriter w(db, "写入表", "ID", kWrittenColumns);
    for (int c : {0, 1, 2, 3, 4, 6}) w.setNull(c);
    for (qint64 i = 0; i < 300; ++i) {
      w.setInteger(5, i == 250 ? 3 : i);  // the serial of row 3 again
      w.add();
    }
    w.finish();
    tx.commit();
    ADD_FAILURE() << "no error";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isUniqueViolation()) << e.what();
  }
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 写入表")), 0);
  if (db.engine() == Engine::SQLite) {
    EXPECT_THROW(KeyedRowWriter(db, "写入表", "ID", kWrittenColumns), std::logic_error);  // outside a transaction
  }
}

// Rows written only while no row of the table has the guard's value: with
// none there they go in whole; with some there nothing goes in, however
// many statements the rows would take and also when no row is added, and
// the rows found are named.
TEST(KeyedRowWriter, AGuardedWriteGoesInOnlyWhileTheTableHasNoRowOfItsValue) {
  struct Case {
    const char* name;
    size_t rows;
  };
  for (const Case& c : {Case{"a few rows", 3}, Case{"more rows than a statement takes", 5205}, Case{"no rows", 0}}) {
    SCOPED_TRACE(c.name);
    TestDatabase t(keyedSchema());
    const Database& db = t.db();
    const auto write = [&](qint64 guard, qint64 serials, std::vector<qint64>* found) {
      Transaction tx(db);
      KeyedRowWriter w(db, "写入表", "ID", kWrittenColumns);
      w.onlyWhileNone("数量", guard);
      for (int col : {0, 2, 3, 4, 6}) w.setNull(col);
      w.set(1, int(guard));
      for (size_t i = 0; i < c.rows; ++i) {
        w.setInteger(5, serials + qint64(i));
        w.add();
      }
      std::vector<qint64> keys = w.finish();
      *found = w.found();
      tx.commit();
      return keys;
    };
    const qint64 other = db.insert("INSERT INTO 写入表 (数量, 序号) VALUES (8, 1)", {}, "ID");
    std::vector<qint64> found;
    const std::vector<qint64> keys = write(7, 100, &found);
    EXPECT_TRUE(found.empty());  // a row of another value does not stop it
    ASSERT_EQ(keys.size(), c.rows);
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 写入表 WHERE 数量 = 7")), qint64(c.rows));

    std::vector<qint64> there = {db.insert("INSERT INTO 写入表 (数量, 序号) VALUES (9, 2)", {}, "ID"),
                                 db.insert("INSERT INTO 写入表 (数量, 序号) VALUES (9, 3)", {}, "ID")};
    const qint64 before = dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 写入表"));
    EXPECT_TRUE(write(9, 100000, &found).empty());
    EXPECT_EQ(found, there);
    EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 写入表")), before);
    // Nothing was taken from the identity meanwhile.
    EXPECT_EQ(db.insert("INSERT INTO 写入表 (数量, 序号) VALUES (10, 4)", {}, "ID"), there[1] + 1);
    (void)other;
  }
}

}  // namespace

// An array literal reaches the server element by element: texts with the
// characters the literal itself uses, an empty text, numbers and keys.
TEST(PostgresArray, EachElementComesBackAsItWasAdded) {
  TestDatabase t(keyedSchema());
  if (t.db().engine() != Engine::Postgres) GTEST_SKIP() << "PostgreSQL arrays";
  const QStringList texts{"a,b", "{x}", "say \"hi\"", "back\\slash", "", "晴廊 101"};
  PostgresArray keys, numbers, words;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    keys.add(9000000000LL + i);
    numbers.addNumber(QString("%1.25").arg(i));
    words.addText(texts[i]);
  }
  Query q = t.db().query("SELECT k, n, w FROM unnest(CAST(? AS BIGINT[]), CAST(? AS NUMERIC[]), CAST(? AS TEXT[])) "
                         "WITH ORDINALITY AS v(k, n, w, o) ORDER BY o",
                         {keys.text(), numbers.text(), words.text()});
  for (qsizetype i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(q.next()) << i;
    EXPECT_EQ(q.integer("k"), 9000000000LL + i);
    EXPECT_EQ(q.money("n").toString2(), QString("%1.25").arg(i));
    EXPECT_EQ(q.text("w"), texts[i]);
  }
  EXPECT_FALSE(q.next());
  EXPECT_EQ(PostgresArray().text(), "{}");
}
