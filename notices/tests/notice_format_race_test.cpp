// Two workstations adding formats of the same names at once: each name is
// stored once, the other workstation is refused cleanly.
#include <gtest/gtest.h>

#include <QMutex>

#include "tests/support/books_check.h"
#include "notices/notice_formats.h"
#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

TEST(NoticeFormatRace, TwoWorkstationsAddingTheSameNamesStoreEachOnce) {
  TestDatabase t;
  constexpr int kNames = 10;
  QMutex lock;
  int added = 0, refused = 0;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString& side) {
    for (int i = 0; i < kNames; ++i) {
      const bool byDisplayName = side == "B";  // the name is taken whatever the kind
      const std::optional<qint64> id = notices::新增格式(db, QString("并发格式%1").arg(i), byDisplayName);
      QMutexLocker hold(&lock);
      ++(id ? added : refused);
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(added, kNames);
  EXPECT_EQ(refused, kNames);
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 LIKE '并发格式%'")), kNames);
  EXPECT_BOOKS_BALANCE(t.db());
}
