// Owners: numbering (automatic, typed, taken codes, two workstations at
// once), the change addressed by key, the area today, deletion and
// termination with their refusals.
#include <QMutex>

#include "tests/support/books_check.h"
#include "billing/receivable_rules.h"
#include "owners/owner_record.h"
#include "owners/tests/owner_fixture.h"
#include "tests/support/concurrent.h"

using namespace owners;
using namespace owner_fixture;

namespace {

class OwnerRecord : public OwnerFixture {
 protected:
  // The code stays empty for automatic numbering, where the save chooses it.
  业主资料 named(const QString& name, const QString& code = {}) {
    业主资料 r;
    r.业主编号 = code;
    r.业主姓名 = name;
    return r;
  }
};

TEST_F(OwnerRecord, AutomaticCodesFormat) {
  const std::pair<qint64, const char*> cases[] = {{1, "C-00001"}, {42, "C-00042"}, {99999, "C-99999"},
                                                  {100000, "C-100000"}, {123456, "C-123456"}};
  // The serial is padded to five digits but never cut: 42 gives C-00042, and 100000 simply grows
  // to six digits.
  for (auto [serial, code] : cases) EXPECT_EQ(业主自动编号(serial), QString(code)) << serial;
}

TEST_F(OwnerRecord, NumbersAutomaticallyOverAllOfficesSkippingTakenCodes) {
  // The first owner of an empty table.
  const 新增业主结果 first = 新增业主(t.db(), "01", named("甲"), true);
  EXPECT_EQ(first.状态, 业主保存状态::已保存);
  EXPECT_EQ(first.业主编号, "C-00001");
  EXPECT_EQ(first.流水号, 1);
  // Serial 41 in the other office, C-00042 typed by hand with a trailing
  // blank: it is stored as typed, and the next automatic code is C-00043.
  owner("C-00041", "乙", "02", 41);
  // The last argument false means the code is taken from the input. Such an owner gets serial 0,
  // so it does not raise the highest serial.
  const 新增业主结果 typed = 新增业主(t.db(), "01", named("丙", "C-00042 "), false);
  ASSERT_EQ(typed.状态, 业主保存状态::已保存);
  EXPECT_EQ(typed.业主编号, "C-00042 ");
  EXPECT_EQ(typed.流水号, 0);
  EXPECT_EQ(t.db().scalar("SELECT 业主编号 FROM 业主信息 WHERE 业主ID = ?", {typed.业主ID}).toString(), "C-00042 ");
  // count() returns whatever single number the query yields; here it is the serial itself.
  EXPECT_EQ(count("SELECT 流水号 FROM 业主信息 WHERE 业主ID = ?", {typed.业主ID}), 0);
  // The highest serial is 41, held in the other office, so 42 is tried first. C-00042 is taken by
  // the typed code, trailing blank or not, and the number moves on to 43. The stored serial
  // follows the code, so the next search starts from there.
  const 新增业主结果 next = 新增业主(t.db(), "01", named("丁"), true);
  EXPECT_EQ(next.业主编号, "C-00043");
  EXPECT_EQ(next.流水号, 43);
  EXPECT_EQ(count("SELECT 流水号 FROM 业主信息 WHERE 业主ID = ?", {next.业主ID}), 43);
}

TEST_F(OwnerRecord, TypedCodeRefusals) {
  owner("Y-1", "甲", "02");
  struct Case {
    const char* code;
    const char* name;
    业主保存状态 expected;
  } cases[] = {
      {"Y-1", "乙", 业主保存状态::编号重复},    // another office's code
      {"Y-1  ", "乙", 业主保存状态::编号重复},  // the same code but for trailing blanks
      {"", "乙", 业主保存状态::编号为空},       // no code
      {"Y-2", "", 业主保存状态::名称为空},      // no name
      {"  ", "乙", 业主保存状态::已保存},       // blanks are a code
      {"Y-3", "  ", 业主保存状态::已保存},      // and a name
      {" Y-1", "乙", 业主保存状态::已保存},     // a leading blank makes another code
      {"Y-2", "乙", 业主保存状态::已保存},      // a new code
      {"Y-2 ", "丁", 业主保存状态::编号重复},   // it, with a trailing blank
  };
  // The cases share one table and build on each other: "Y-2" without a name stores nothing, so the
  // later "Y-2" is still new, and only after that is "Y-2 " a duplicate.
  for (const Case& c : cases) {
    // The brackets make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string("[") + c.code + "]");
    EXPECT_EQ(新增业主(t.db(), "01", named(c.name, c.code), false).状态, c.expected);
  }
  QStringList stored;
  Query q = t.db().query("SELECT 业主编号, 业主姓名 FROM 业主信息 ORDER BY 业主ID");
  while (q.next()) stored << "[" + q.text("业主编号") + "|" + q.text("业主姓名") + "]";
  // The owner set up first and the four accepted cases, each with its blanks kept as typed.
  // Trailing blanks matter when codes are compared, not when they are stored.
  EXPECT_EQ(stored, QStringList({"[Y-1|甲]", "[  |乙]", "[Y-3|  ]", "[ Y-1|乙]", "[Y-2|乙]"}));
}

TEST_F(OwnerRecord, EmptyContactsAreStoredAsNullTypedOnesAsTyped) {
  业主资料 r = named("甲");
  r.联系电话 = "";
  r.联系人 = "";
  r.合同产证编号 = "";
  r.业主属性 = "";
  const 新增业主结果 saved = 新增业主(t.db(), "01", r, true);
  Query q = t.db().query("SELECT * FROM 业主信息 WHERE 业主ID = ?", {saved.业主ID});
  ASSERT_TRUE(q.next());
  // Empty optional fields become NULL, and a new owner's 终止 is NULL too and not 0, so a query for
  // active owners has to allow for that.
  for (const char* c : {"联系电话", "联系人", "合同产证编号", "业主属性", "终止"}) EXPECT_TRUE(q.isNull(c)) << c;
  EXPECT_EQ(q.text("区域"), "01");

  // A change keeps blanks and surrounding blanks as typed.
  r.业主姓名 = " 甲 ";
  r.联系电话 = " ";
  r.联系人 = "李四 ";
  r.合同产证编号 = "";
  // The input carries no code, since numbering was automatic, and the change still goes through: a
  // change checks the name but not the code.
  ASSERT_EQ(修改业主(t.db(), saved.业主ID, r), 业主保存状态::已保存);
  Query c = t.db().query("SELECT * FROM 业主信息 WHERE 业主ID = ?", {saved.业主ID});
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.text("业主姓名"), " 甲 ");
  // A single blank counts as text and is stored; only a truly empty field turns into NULL.
  EXPECT_EQ(c.text("联系电话"), " ");
  EXPECT_EQ(c.text("联系人"), "李四 ");
  EXPECT_TRUE(c.isNull("合同产证编号"));
  r.业主姓名 = "  ";
  // The name follows the same rule: blanks are accepted as a name, and only an empty one is
  // refused.
  EXPECT_EQ(修改业主(t.db(), saved.业主ID, r), 业主保存状态::已保存);
  r.业主姓名 = "";
  EXPECT_EQ(修改业主(t.db(), saved.业主ID, r), 业主保存状态::名称为空);
}

TEST_F(OwnerRecord, TwoWorkstationsNumberingAtOnceNeverShareACode) {
  const ConnectionSpec target = t.connection();
  constexpr int kEach = 12;
  QStringList codes;
  QMutex lock;
  // The two workers number owners in different offices, because the serial runs over all offices
  // and not within each one.
  const QStringList errors = 同时运行(target, {"01", "02"}, [&](const Database& db, const QString& office) {
    for (int i = 0; i < kEach; ++i) {
      业主资料 r;
      r.业主姓名 = office + QString::number(i);
      const 新增业主结果 saved = 新增业主(db, office, r, true);
      // Taken after the save, so that the two workers compete in the database and not for this
      // mutex. It is released at the end of each round.
      QMutexLocker l(&lock);
      codes << saved.业主编号;
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Two workers with 12 owners each must leave 24 different codes; a shared code would make the
  // list shorter.
  codes.removeDuplicates();
  EXPECT_EQ(codes.size(), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 流水号) FROM 业主信息"), 2 * kEach);
  // With 24 distinct serials and a highest of 24, the numbers run from 1 to 24 without a gap, so
  // no round lost a number.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 业主信息"), 2 * kEach);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(OwnerRecord, TwoWorkstationsTypingTheSameCodeStoreItOnce) {
  const ConnectionSpec target = t.connection();
  QList<业主保存状态> results;
  QMutex lock;
  const QStringList errors = 同时运行(target, {"01", "02"}, [&](const Database& db, const QString& office) {
    业主资料 r;
    r.业主编号 = "T-1";
    r.业主姓名 = office;
    // The same code is typed in two offices, since a code must be unique over all of them. The
    // loser has to come back with 编号重复 and not with a database error.
    const 业主保存状态 s = 新增业主(db, office, r, false).状态;
    QMutexLocker l(&lock);
    results << s;
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(results.count(业主保存状态::已保存), 1);
  EXPECT_EQ(results.count(业主保存状态::编号重复), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 业主编号 = 'T-1'"), 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

TEST_F(OwnerRecord, ChangeIsAddressedByKeyNotByCode) {
  const qint64 a = owner("Y-1", "甲");
  const qint64 b = owner("Y-2", "乙");
  // The code in the panel says Y-2, but the row being changed is Y-1's.
  业主资料 r = named("甲改", "Y-2");
  r.联系电话 = "123";
  r.业主属性 = "S-0001";
  // The row is found by 业主ID alone. The new name lands on Y-1's row, the code in the input is
  // ignored, and the owner who really has Y-2 is untouched.
  EXPECT_EQ(修改业主(t.db(), a, r), 业主保存状态::已保存);
  EXPECT_EQ(t.db().scalar("SELECT 业主姓名 FROM 业主信息 WHERE 业主ID = ?", {a}).toString(), "甲改");
  EXPECT_EQ(t.db().scalar("SELECT 业主编号 FROM 业主信息 WHERE 业主ID = ?", {a}).toString(), "Y-1");
  EXPECT_EQ(t.db().scalar("SELECT 业主姓名 FROM 业主信息 WHERE 业主ID = ?", {b}).toString(), "乙");
  EXPECT_EQ(t.db().scalar("SELECT 业主属性 FROM 业主信息 WHERE 业主ID = ?", {a}).toString(), "S-0001");
  // Deleted meanwhile.
  t.db().exec("DELETE FROM 业主信息 WHERE 业主ID = ?", {a});
  // A change to a row that is gone reports 未找到 and does not pass for a successful save.
  EXPECT_EQ(修改业主(t.db(), a, r), 业主保存状态::未找到);
}

TEST_F(OwnerRecord, AreaTodayCountsTheHoldingsCurrentToday) {
  struct Case {
    const char* what;
    int from, until;  // days from today; until 9999: open
    bool counts;
  } cases[] = {
      {"starts today", 0, 9999, true},
      {"started, open", -30, 9999, true},
      {"ends tomorrow", -30, 1, true},
      {"ends today", -30, 0, false},
      {"ended yesterday", -30, -1, false},
      {"starts tomorrow", 1, 9999, false},
  };
  // A holding counts from its start date up to, but not including, its end date: one that starts
  // today counts, one that ends today does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.db().exec("DELETE FROM 业主产业");
    t.db().exec("DELETE FROM 业主信息");
    owner("Y-1", "甲");
    holding("Y-1", 室A101, "30.5", today.addDays(c.from), c.until == 9999 ? QDate() : today.addDays(c.until));
    // If this past holding were counted as well, the area would be 42.75 and not 30.5.
    holding("Y-1", 室A102, "12.25", today.addDays(-100), today.addDays(-50));  // long past
    const auto area = 业主面积(t.db(), "Y-1", today);
    // The list works out the area too, so each case checks that it agrees with 业主面积.
    const auto rows = 读取业主列表(t.db(), "01", today);
    ASSERT_EQ(rows.size(), 1u);
    if (c.counts) {
      ASSERT_TRUE(area.has_value());
      EXPECT_EQ(面积文本(*area), "30.5");
      ASSERT_TRUE(rows[0].面积.has_value());
      EXPECT_EQ(面积文本(*rows[0].面积), "30.5");
    } else {
      // Without a current holding the area has no value, which is not the same as an area of 0.
      EXPECT_FALSE(area.has_value());
      EXPECT_FALSE(rows[0].面积.has_value());
    }
  }
}

TEST_F(OwnerRecord, ListHoldsTheOfficesOwnersWithTheirColumns) {
  const qint64 a = owner("Y-1", "甲");
  owner("Y-2", "乙", "02");
  // A terminated owner stays in the list and is only marked as such.
  t.db().exec("UPDATE 业主信息 SET 终止 = 1, 合同产证编号 = 'Z-1', 业主属性 = 'S-0002' WHERE 业主ID = ?", {a});
  holding("Y-1", 室A101, "30.5", today.addDays(-10));
  holding("Y-1", 室A102, "42", today.addDays(-10));
  const auto rows = 读取业主列表(t.db(), "01", today);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].业主ID, a);
  EXPECT_EQ(rows[0].业主编号, "Y-1");
  EXPECT_TRUE(rows[0].终止);
  EXPECT_EQ(rows[0].合同产证编号, "Z-1");
  EXPECT_EQ(rows[0].业主属性, "S-0002");
  // Both holdings are current, so the areas add up: 30.5 + 42 = 72.5.
  EXPECT_EQ(面积文本(*rows[0].面积), "72.5");
}

// A receivable row of the owner, open, or closed by the named column.
void receivable(const Database& db, const QString& code, const char* closedBy) {
  const QString c = QString::fromUtf8(closedBy);
  // The column name becomes part of the SQL text, so pass only fixed names. ZJ_SKRQ gives a fourth
  // column with a bound date, 发票号码 one with the literal 'FP001', and an empty name leaves the row
  // open.
  db.exec(QString("INSERT INTO WYZJ (业主编号, ZJ_LX, ZJ_JE%1) VALUES (?, '01', 100%2)")
              .arg(c.isEmpty() ? "" : ", " + c, c.isEmpty() ? "" : c == "发票号码" ? ", 'FP001'" : ", ?"),
          c.isEmpty() || c == "发票号码" ? QVariantList{code} : QVariantList{code, day(QDate(2025, 1, 5))});
}

TEST_F(OwnerRecord, DeletionRefusalsAndWhatGoes) {
  struct Case {
    const char* what;
    int holdingUntil;       // days from today; 9999: open; -9999: no holding
    int holdingFrom;
    const char* closedBy;   // besides an open row, a receivable row closed by this column; "": none
    业主删除状态 expected;
  } cases[] = {
      {"open holding", 9999, -10, "", 业主删除状态::产业未终止},
      {"open holding starting next month", 9999, 31, "", 业主删除状态::产业未终止},
      {"paid row", -1, -100, "ZJ_SKRQ", 业主删除状态::有收款记录},
      {"pre-issued receipt, no paid date", -1, -100, "发票号码", 业主删除状态::有收款记录},
      {"settled row", -1, -100, "ZJ_JZRQ", 业主删除状态::有收款记录},
      {"ended holding, open rows only", -1, -100, "", 业主删除状态::已删除},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"业主产业", "业主信息", "业主表", "WYZJ", "业主收费标准", "WYDJ"})
      t.db().exec(QString("DELETE FROM %1").arg(table));
    const qint64 id = owner("Y-1", "甲");
    owner("Y-2", "乙");
    // An open holding blocks deletion whatever its start: with holdingFrom 31 it begins only on
    // 2027-03-04 and is still refused.
    holding("Y-1", 室A101, "30", today.addDays(c.holdingFrom), c.holdingUntil == 9999 ? QDate() : today.addDays(c.holdingUntil));
    holding("Y-2", 室A102, "30", today.addDays(-10));
    t.db().exec("INSERT INTO 业主收费标准 (业主编号) VALUES ('Y-1')");
    t.db().exec("INSERT INTO 业主收费标准 (业主编号) VALUES ('Y-2')");
    // This row hangs on the account's key and not on the owner code, so it shows whether deletion
    // reaches past the owner's own tables.
    t.db().exec("INSERT INTO WYDJ (ZH_ID, DH, JE, StDate) VALUES (?, '01', 5, '2025-01-01 00:00:00')",
                {account("Y-1", 室A101)});
    // Each case has an open receivable row. It does not prevent deletion and goes with the owner;
    // a paid, receipted or settled one does prevent it.
    receivable(t.db(), "Y-1", "");
    if (*c.closedBy) receivable(t.db(), "Y-1", c.closedBy);
    receivable(t.db(), "Y-2", "");
    EXPECT_EQ(删除业主(t.db(), id), c.expected);
    const bool gone = c.expected == 业主删除状态::已删除;
    // The four tables go together or stay together: a refusal must not have removed anything from
    // any of them.
    for (const char* table : {"业主信息", "业主产业", "业主收费标准", "WYZJ"})
      EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE 业主编号 = 'Y-1'").arg(table)) == 0, gone) << table;
    // The owner accounts and their standards stay; the other owner is untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE 业主编号 = 'Y-1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ"), 1);
    for (const char* table : {"业主信息", "业主产业", "业主收费标准", "WYZJ"})
      EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE 业主编号 = 'Y-2'").arg(table)), 1) << table;
  }
}

TEST_F(OwnerRecord, DeletionRollsBackWhenOneStatementFails) {
  const qint64 id = owner("Y-1", "甲");
  // The holding ended yesterday and the receivable row is open, so nothing refuses the deletion
  // before it reaches the failing statement.
  holding("Y-1", 室A101, "30", today.addDays(-100), today.addDays(-1));
  receivable(t.db(), "Y-1", "");
  t.db().exec("INSERT INTO 业主收费标准 (业主编号) VALUES ('Y-1')");
  // The last statement, on the receivable rows, fails.
  if (t.engine() == Engine::Postgres) {
    // A Postgres trigger needs a function to call, while the other engine takes the body inside
    // the trigger itself.
    t.db().exec("CREATE FUNCTION 拒绝删除() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
    t.db().exec("CREATE TRIGGER 拒绝 BEFORE DELETE ON WYZJ FOR EACH ROW EXECUTE FUNCTION 拒绝删除()");
  } else {
    t.db().exec("CREATE TRIGGER 拒绝 BEFORE DELETE ON WYZJ BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  EXPECT_THROW(删除业主(t.db(), id), DbError);
  if (t.engine() == Engine::Postgres) {
    // The trigger goes first, because Postgres will not drop a function that a trigger still uses.
    t.db().exec("DROP TRIGGER 拒绝 ON WYZJ");
    t.db().exec("DROP FUNCTION 拒绝删除()");
  }
  // The rows in the first three tables are back only if all the deletes run in one transaction.
  for (const char* table : {"业主信息", "业主产业", "业主收费标准", "WYZJ"})
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE 业主编号 = 'Y-1'").arg(table)), 1) << table;
}

TEST_F(OwnerRecord, TerminationRefusedWhileAHoldingIsOpen) {
  const qint64 id = owner("Y-1", "甲");
  const qint64 h = holding("Y-1", 室A101, "30", today.addDays(31));  // open, starts next month
  EXPECT_EQ(终止业主(t.db(), id, today), 业主终止状态::产业未终止);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 终止 = 1"), 0);
  // An end date is enough, even one still ahead: the holding now runs until 2027-04-02, and the
  // owner can be terminated today.
  t.db().exec("UPDATE 业主产业 SET 中止日期 = ? WHERE ID = ?", {day(today.addDays(60)), h});
  EXPECT_EQ(终止业主(t.db(), id, today), 业主终止状态::已终止);
  Query q = t.db().query("SELECT 终止, 中止日期 FROM 业主信息 WHERE 业主ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.boolean("终止"));
  // The owner's end date is the day passed in, not the end of the last holding.
  EXPECT_EQ(q.date("中止日期"), today);
  // A second termination is reported as such, and a key without a row gives 不存在.
  EXPECT_EQ(终止业主(t.db(), id, today), 业主终止状态::已经终止);
  EXPECT_EQ(终止业主(t.db(), id + 100, today), 业主终止状态::不存在);
}

}  // namespace
