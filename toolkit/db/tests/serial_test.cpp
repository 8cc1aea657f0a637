/*
 * Exercises document numbering on a table whose unique index over 单据编号 refuses duplicates. A
 * number is read and stored inside one transaction, and withSerialRetry repeats that whole step
 * after a conflict, which the tests provoke on one connection and then invite with two threads.
 */
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include "tests/support/test_database.h"
#include "toolkit/db/serial.h"

namespace {
const Schema& schema() {
  static Schema s = [] {
    Schema s;
    s.table("单据").identity().text("单据编号", 30).text("部门", 10).unique({"单据编号"});
    return s;
  }();
  return s;
}

// Saves one document with the next number; the number is taken inside the
// saving transaction.
QString saveDocument(Database& db, const QString& prefix) {
  // The lambda holds the whole transaction, so a retry reads the largest number afresh instead of
  // inserting the stale one again.
  return withSerialRetry([&] {
    Transaction tx(db);
    const QString no = serial::nextNumber(db, "单据", "单据编号", prefix, 4);
    db.exec("INSERT INTO 单据 (单据编号) VALUES (?)", {no});
    tx.commit();
    return no;
  });
}
}  // namespace

TEST(Serial, NextNumberFollowsTheLargestOfItsPrefix) {
  TestDatabase t(schema());
  Database& db = t.db();
  EXPECT_EQ(serial::nextNumber(db, "单据", "单据编号", "HT2024", 4), "HT20240001");
  // Only 0007 and 0012 count for HT2024: a tail of letters and one of five digits are passed over,
  // so 0013 follows.
  for (const char* n : {"HT20240007", "HT20240012", "HT2024ABCD", "HT202400099", "HT20250500"})
    db.exec("INSERT INTO 单据 (单据编号) VALUES (?)", {QString(n)});
  EXPECT_EQ(serial::nextNumber(db, "单据", "单据编号", "HT2024", 4), "HT20240013");
  EXPECT_EQ(serial::nextNumber(db, "单据", "单据编号", "HT2025", 4), "HT20250501");
  // The five rows took IDs 1 to 5; a condition that matches no row starts at 1.
  EXPECT_EQ(serial::nextInteger(db, "单据", "ID"), 6);
  EXPECT_EQ(serial::nextInteger(db, "单据", "ID", "单据编号 = ?", {QString("none")}), 1);
}

TEST(Serial, RetryTakesTheNextNumberAfterAConflict) {
  TestDatabase t(schema());
  Database& db = t.db();
  int attempts = 0;
  const QString no = withSerialRetry([&] {
    ++attempts;
    Transaction tx(db);
    const QString n = serial::nextNumber(db, "单据", "单据编号", "P", 3);
    // The first attempt meets a row that already holds its number.
    if (attempts == 1) db.exec("INSERT INTO 单据 (单据编号) VALUES (?)", {n});
    // On the first attempt this breaks the unique index. Leaving without commit drops both
    // inserts, so the second attempt finds P001 free again.
    db.exec("INSERT INTO 单据 (单据编号) VALUES (?)", {n});
    tx.commit();
    return n;
  });
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(no, "P001");
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 单据")), 1);
}

TEST(Serial, TwoWorkstationsNeverGetTheSameNumber) {
  TestDatabase t(schema());
  const ConnectionSpec target = t.connection();
  constexpr int kEach = 25;
  QStringList a, b;
  QStringList errors;
  QMutex lock;
  auto worker = [&](QStringList* out) {
    QString err;
    Database db = Database::open(target, &err);
    try {
      if (!db.isOpen()) throw std::runtime_error(err.toStdString());
      for (int i = 0; i < kEach; ++i) out->append(saveDocument(db, "S"));
    } catch (const std::exception& e) {
      // Both threads write errors; a and b have one writer each and are read only after wait.
      QMutexLocker l(&lock);
      errors << QString::fromUtf8(e.what());
    }
  };
  std::unique_ptr<QThread> ta(QThread::create(worker, &a));
  std::unique_ptr<QThread> tb(QThread::create(worker, &b));
  ta->start();
  tb->start();
  ta->wait();
  tb->wait();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  QStringList all = a + b;
  all.removeDuplicates();
  EXPECT_EQ(all.size(), 2 * kEach);
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 单据")), 2 * kEach);
  // Fifty saves ending at S0050 show that no number was skipped.
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT MAX(单据编号) FROM 单据")), "S0050");
}
