// The rules behind the meter register windows: levels and the re-levelling
// of a branch, parent refusals, what a save stores, deletions and their
// refusals, kind names, attribute numbers, and two workstations at once.
#include <QThread>
#include <atomic>

#include "energy/tests/meter_fixture.h"
#include "toolkit/db/serial.h"

using namespace energy;

namespace {

// Gives the tests two ways to change meters: rows planted directly through the fixture's meter()
// and attribute(), which can also hold states a save would refuse, and saves through 保存表具 with
// add() and move(). Each test then reads the tables back, so what a function returns and what it
// stored are checked apart. Both helpers set the flag that lets the parent take effect; a test of
// a save without it builds its request itself.
class MeterRegister : public MeterFixture {
 protected:
  // Only builds a value and does not touch the database, so the worker threads below can call it
  // at the same time. An empty parent means a top-level meter.
  表具记录 fresh(const QString& no, const QString& parent = {}) {
    表具记录 r;
    r.电表编号 = no;
    r.管理处 = "01";
    r.种类 = "电表";
    r.属性 = "0001";
    r.对应总表 = parent;
    return r;
  }
  表具保存结果 add(const QString& no, const QString& parent = {}) { return 保存表具(db, {fresh(no, parent), true, true}); }
  // An existing meter saved while its parent is adjusted.
  表具保存结果 move(const QString& no, const QString& parent) {
    // Starting from the stored record keeps the other fields as they are, so the parent is the one
    // difference. The dereference needs the meter to exist already.
    表具记录 r = *读取表具(db, no);
    r.对应总表 = parent;
    return 保存表具(db, {r, false, true});
  }
};

}  // namespace

TEST_F(MeterRegister, LevelsOfNewMetersFollowTheirParent) {
  EXPECT_EQ(add("A").类型, 1);
  EXPECT_EQ(level("A"), 1);
  // Planted with its level given, so N's 3 must come from the stored level of P2 plus one.
  meter("P2", 2, "A");
  EXPECT_EQ(add("N", "P2").类型, 3);
  EXPECT_EQ(level("N"), 3);
  EXPECT_EQ(parentOf("N"), "P2");
}

// The shift is the new level minus the old one, applied to the moved meter and to what hangs below
// it. A goes from 1 to 3 under Q, so B and C also gain 2.
TEST_F(MeterRegister, AMoveShiftsTheBranchByTheRealDifference) {
  struct Case {
    const char* what;
    const char* moved;
    const char* to;
    std::vector<std::pair<const char*, int>> levels;
    // Counts the meters below the moved one and leaves out the moved meter itself: moving A shifts
    // B and C, which gives 2.
    int shifted;
  };
  const Case cases[] = {
      // A (1) › B (2) › C (3), moved under Q (2): 3, 4, 5.
      {"under a level-2 meter", "A", "Q", {{"A", 3}, {"B", 4}, {"C", 5}, {"Q", 2}}, 2},
      // C (3) › D (4) to the root: 1, 2.
      {"a level-3 meter to the root", "C", "", {{"C", 1}, {"D", 2}, {"A", 1}, {"B", 2}}, 1},
      // E (1) without sub-meters under B (2): 3, no statement for a branch.
      {"no branch", "E", "B", {{"E", 3}}, 0},
  };
  for (const Case& c : cases) {
    // A successful move changes the tree, so each case needs the same starting rows again.
    db.exec("DELETE FROM 电表设置");
    meter("A", 1);
    meter("B", 2, "A");
    meter("C", 3, "B");
    meter("P", 1);
    meter("Q", 2, "P");
    meter("E", 1);
    // D exists just for the case that moves C. Planted in the others, it would hang below A too
    // and raise the count for moving A from 2 to 3.
    if (QString(c.moved) == "C") meter("D", 4, "C");
    const 表具保存结果 r = move(c.moved, c.to);
    ASSERT_EQ(r.结果, 表具保存结果::完成) << c.what;
    EXPECT_EQ(r.调整条数, c.shifted) << c.what;
    for (const auto& [no, want] : c.levels) EXPECT_EQ(level(no), want) << c.what << " " << no;
    EXPECT_EQ(parentOf(c.moved), QString(c.to)) << c.what;
  }
  // Level 3 to the root moves the branch by −2.
  db.exec("DELETE FROM 电表设置");
  meter("A", 1);
  meter("B", 2, "A");
  meter("C", 3, "B");
  meter("D", 4, "C");
  // The sign matters: from level 3 to level 1 is 1 − 3 = −2, which takes D from 4 to 2.
  EXPECT_EQ(move("C", "").级差, -2);
}

TEST_F(MeterRegister, ASaveOutsideTheAdjustmentKeepsParentAndLevels) {
  meter("A", 1);
  meter("B", 2, "A");
  meter("C", 3, "B");
  表具记录 r = *读取表具(db, "B");
  r.对应总表.clear();  // what the screen holds is not written
  r.器具名称 = "二层表";
  // With the third member false the parent in the record is ignored, yet the other fields are
  // written. Were the cleared parent used, B would become level 1 and C level 2.
  ASSERT_EQ(保存表具(db, {r, false, false}).结果, 表具保存结果::完成);
  EXPECT_EQ(parentOf("B"), "A");
  EXPECT_EQ(level("B"), 2);
  EXPECT_EQ(level("C"), 3);
  EXPECT_EQ(读取表具(db, "B")->器具名称, "二层表");
}

// The move and the shift of the branch must be one transaction. C is the last meter of the chain,
// so the refusal can come after A and B have been updated, and those updates have to be rolled
// back too.
TEST_F(MeterRegister, AFailureInTheBranchLeavesNothingChanged) {
  meter("A", 1);
  meter("B", 2, "A");
  meter("C", 3, "B");
  meter("Q", 2);
  // The engine refuses the update of the deepest meter of the branch.
  if (db.engine() == Engine::SQLite) {
    // In SQLite, RAISE(ABORT) undoes just the statement that fired the trigger and leaves the
    // transaction open. Earlier updates vanish only if the save itself rolls back.
    db.exec("CREATE TRIGGER 拒绝更新 BEFORE UPDATE ON 电表设置 WHEN NEW.电表编号 = 'C' "
            "BEGIN SELECT RAISE(ABORT, '拒绝'); END");
  } else {
    // PostgreSQL triggers call a function, so the function is created first and, below, dropped
    // after the trigger that depends on it.
    db.exec("CREATE FUNCTION 拒绝更新() RETURNS trigger AS $$ BEGIN IF NEW.电表编号 = 'C' THEN "
            "RAISE EXCEPTION '拒绝'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    db.exec("CREATE TRIGGER 拒绝更新 BEFORE UPDATE ON 电表设置 FOR EACH ROW EXECUTE FUNCTION 拒绝更新()");
  }
  EXPECT_THROW(move("A", "Q"), DbError);
  if (db.engine() == Engine::SQLite) {
    db.exec("DROP TRIGGER 拒绝更新");
  } else {
    db.exec("DROP TRIGGER 拒绝更新 ON 电表设置");
    db.exec("DROP FUNCTION 拒绝更新()");
  }
  EXPECT_EQ(parentOf("A"), "");
  EXPECT_EQ(level("A"), 1);
  EXPECT_EQ(level("B"), 2);
  EXPECT_EQ(level("C"), 3);
}

TEST_F(MeterRegister, AParentIsNeverTheMeterItselfNorOneBelowIt) {
  meter("A", 1);
  meter("B", 2, "A");
  meter("C", 3, "B");
  meter("Z", 1);
  struct Case { const char* parent; bool refused; };
  // Z must come last: it is the one accepted parent, and its move changes A. The refusals before
  // it rely on A still being at the root.
  for (const Case& c : {Case{"A", true}, Case{"B", true}, Case{"C", true}, Case{"Z", false}}) {
    const 表具保存结果 r = move("A", c.parent);
    EXPECT_EQ(r.结果 == 表具保存结果::上级非法, c.refused) << c.parent;
    // The check is asked separately from the save, so the message shown to the user and the
    // refusal cannot drift apart. For Z it runs when A already hangs under Z and must still be
    // empty.
    EXPECT_EQ(上级表具检查(db, "A", c.parent).isEmpty(), !c.refused) << c.parent;
    if (c.refused) { EXPECT_EQ(parentOf("A"), "") << c.parent; }
  }
  EXPECT_EQ(上级表具检查(db, "A", "A"), "上级表具号非法,请重新选择表具!");
  // A meter further down gets a message naming both numbers, while the meter itself gets the
  // general one.
  EXPECT_EQ(上级表具检查(db, "A", "C"), "上级表具号非法:【C】是【A】的下级表具,请重新选择表具!");
  EXPECT_EQ(parentOf("A"), "Z");
  // A parent deleted meanwhile.
  EXPECT_EQ(add("N", "没有").结果, 表具保存结果::上级非法);
  // An older loop in the data does not hang the walk.
  db.exec("UPDATE 电表设置 SET 对应总表 = 'C' WHERE 电表编号 = 'Z'");
  // Direct SQL is needed because a save would refuse this parent. The loop runs A, B, C, Z and
  // back to A; the walk has to stop there and leave A out of its own result.
  db.exec("UPDATE 电表设置 SET 对应总表 = 'Z' WHERE 电表编号 = 'A'");
  EXPECT_EQ(下属表具(db, "A"), QSet<QString>({"B", "C", "Z"}));
}

TEST_F(MeterRegister, TypedValuesAsTheSaveStoresThem) {
  // The first window refuses a multiplier below 0, the second one of 0 or
  // below; both read the leading number of the text.
  struct Mult {
    const char* text;
    // An empty optional means the window refuses the text. A text of \"0\", an empty one and one
    // without a leading number give 1 in the first window and a refusal in the second.
    std::optional<const char*> first, second;
  };
  for (const Mult& m : {Mult{"", "1", std::nullopt}, Mult{"0", "1", std::nullopt}, Mult{"abc", "1", std::nullopt},
                        Mult{"1.5", "1.5", "1.5"}, Mult{"-2", std::nullopt, std::nullopt}, Mult{"2x", "2", "2"},
                        Mult{"0.5kg", "0.5", "0.5"}}) {
    for (const bool second : {false, true}) {
      const std::optional<const char*> stored = second ? m.second : m.first;
      const std::optional<Money> v = 倍率值(m.text, second);
      // Compares presence first, so a refused text ends here and the value is read only when there
      // is one.
      ASSERT_EQ(v.has_value(), stored.has_value()) << m.text << " " << second;
      if (v) {
        EXPECT_EQ(v->toPlainString(), QString(*stored)) << m.text;
      }
    }
  }
  struct Day { const char* text; QDate day; };
  for (const Day& d : {Day{"2024/3/5", QDate(2024, 3, 5)}, Day{"2024-03-05", QDate(2024, 3, 5)},
                       Day{"2024-13-40", QDate()}, Day{"2024-02-30", QDate()}, Day{"5.3.2024", QDate()}}) {
    const std::optional<QDate> v = 日期值(d.text);
    // A missing value and an invalid date compare alike here. February 30 must not roll over into
    // March, and the day-first form with dots is not accepted.
    EXPECT_EQ(v.value_or(QDate()), d.day) << d.text;
  }
}

// Time-of-use and price measurement are stored for the top-level meter and reset to 0 for the
// sub-meter, though both records ask for them. S has a parent and leaves the fourth member of the
// request at its default; T has no parent and sets it.
TEST_F(MeterRegister, MeasurementOfSubMetersAndTopLevelMeters) {
  meter("M", 1);
  表具记录 sub = fresh("S", "M");
  sub.分时电表 = true;
  sub.单价测算 = 2;
  ASSERT_EQ(保存表具(db, {sub, true, true}).结果, 表具保存结果::完成);
  表具记录 top = fresh("T");
  top.分时电表 = true;
  top.单价测算 = 2;
  top.单价测算方式 = "计契约电费测算";
  ASSERT_EQ(保存表具(db, {top, true, true, true}).结果, 表具保存结果::完成);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 电表编号 = 'S' AND 分时电表 = 0 AND 单价测算 = 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 电表编号 = 'T' AND 分时电表 = 1 AND 单价测算 = 2 "
                  "AND 单价测算方式 = '计契约电费测算'"),
            1);
}

// Office and kind are fixed once a meter exists: the save reports success but keeps 02 and 水表
// although the record says otherwise. The changed reading and multiplier are stored with their
// decimals uncut.
TEST_F(MeterRegister, AnExistingMeterKeepsOfficeKindAndSubsidyRule) {
  meter("A", 1, {}, "02", "水表");
  db.exec("UPDATE 电表设置 SET 按耗量 = 1, 固定补贴数 = 12.5 WHERE 电表编号 = 'A'");
  表具记录 r = *读取表具(db, "A");
  // toString2 pads to two decimals, whereas toPlainString further down gives 12.5 for the same
  // amount.
  EXPECT_EQ(r.固定补贴数->toString2(), "12.50");
  r.管理处 = "01";
  r.种类 = "电表";
  r.初始数 = *Money::parse("1234.5678");
  r.倍率 = *Money::parse("1.5");
  ASSERT_EQ(保存表具(db, {r, false, false}).结果, 表具保存结果::完成);
  const 表具记录 stored = *读取表具(db, "A");
  EXPECT_EQ(stored.管理处, "02");
  EXPECT_EQ(stored.种类, "水表");
  EXPECT_EQ(stored.按耗量, std::optional<bool>(true));
  EXPECT_EQ(stored.固定补贴数->toPlainString(), "12.5");
  EXPECT_EQ(stored.初始数->toPlainString(), "1234.5678");
  EXPECT_EQ(stored.倍率.toPlainString(), "1.5");
  // A meter another workstation deleted is not saved.
  db.exec("DELETE FROM 电表设置 WHERE 电表编号 = 'A'");
  // A save of an existing meter must not turn into an insert when its row is gone, or a deleted
  // meter would come back.
  EXPECT_EQ(保存表具(db, {r, false, false}).结果, 表具保存结果::表具不存在);
  EXPECT_FALSE(读取表具(db, "A").has_value());
}

// The hidden 按耗量 box is written on every save: a meter stored without the
// flag gets 0 from the cleared box, and a ticked box stores 1.
TEST_F(MeterRegister, ASavedMeterStoresTheConsumptionSubsidyFlagOfTheBox) {
  meter("A", 1);
  meter("B", 1);
  // NULL reads back as an empty optional, which differs from false. Starting from it shows that
  // both values are really written.
  db.exec("UPDATE 电表设置 SET 按耗量 = NULL");
  ASSERT_FALSE(读取表具(db, "A")->按耗量.has_value());
  表具记录 a = *读取表具(db, "A");
  a.按耗量 = false;
  ASSERT_EQ(保存表具(db, {a, false, false}).结果, 表具保存结果::完成);
  EXPECT_EQ(读取表具(db, "A")->按耗量, std::optional<bool>(false));
  表具记录 b = *读取表具(db, "B");
  b.按耗量 = true;
  ASSERT_EQ(保存表具(db, {b, false, false}).结果, 表具保存结果::完成);
  EXPECT_EQ(读取表具(db, "B")->按耗量, std::optional<bool>(true));
}

// The number alone identifies a meter. X1 in office 02 as 水表 blocks X1 in office 01 as 电表.
TEST_F(MeterRegister, ANumberIsTakenOnceOverAllOfficesAndKinds) {
  meter("X1", 1, {}, "02", "水表");
  表具记录 r = fresh("X1");
  EXPECT_EQ(保存表具(db, {r, true, true}).结果, 表具保存结果::编号已存在);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 电表编号 = 'X1'"), 1);
}

TEST_F(MeterRegister, TwoWorkstationsAddingTheSameNumberStoreItOnce) {
  const ConnectionSpec target = t.connection();
  constexpr int kNumbers = 15;
  std::atomic<int> saved{0}, refused{0}, failed{0};
  // Both threads run through T0 to T14 in the same order, so they compete for the same numbers.
  // Each opens its own connection and shares only the atomic counters.
  auto worker = [&] {
    QString error;
    Database other = Database::open(target, &error);
    try {
      for (int i = 0; i < kNumbers; ++i) {
        表具记录 r = fresh(QString("T%1").arg(i));
        // A conflict between the two connections has to be settled inside the retry and end as
        // saved or refused. An exception that gets out ends this worker's loop and counts as
        // failed.
        const 表具保存结果 done = withSerialRetry([&] { return 保存表具(other, {r, true, true}); });
        if (done.结果 == 表具保存结果::完成) ++saved;
        else if (done.结果 == 表具保存结果::编号已存在) ++refused;
      }
    } catch (...) {
      ++failed;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(worker)), b(QThread::create(worker));
  a->start();
  b->start();
  // Both waits must come before the counters are read and before the locals captured by the worker
  // go out of scope.
  a->wait();
  b->wait();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(saved, kNumbers);
  // Two attempts on each of 15 numbers make 30 results: one save and one refusal per number.
  EXPECT_EQ(refused, kNumbers);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置"), kNumbers);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 电表编号) FROM 电表设置"), kNumbers);
}

// The tree lists a meter, then its branch, before the next sibling. Siblings are compared as text,
// so M10 precedes M9, unlike the top-level list further down, which puts shorter numbers first. W1
// and O1 drop out by kind and office.
TEST_F(MeterRegister, TreeOrderAndPictures) {
  meter("M9", 1);
  meter("M10", 1, {}, "01", "电表", true, "总表");
  meter("S1", 2, "M9");
  meter("S0", 3, "S1", "01", "电表", false);
  meter("S2", 3, "S1");
  meter("N", std::nullopt);
  meter("W1", 1, {}, "01", "水表");
  meter("O1", 1, {}, "02");
  QStringList order;
  QList<int> pictures;
  for (const 表具节点& n : 读取表具树(db, "01", "电表")) {
    order << n.显示();
    pictures << n.图片();
  }
  EXPECT_EQ(order, QStringList({"M10 总表", "M9", "S1", "S0", "S2", "N"}));
  // S0, planted with the flag false, is the one showing 3. M10 shows 2 without having sub-meters,
  // while S2 and N show 1.
  EXPECT_EQ(pictures, QList<int>({2, 2, 2, 3, 1, 1}));
}

// An empty string means the meter was deleted; otherwise the text is the refusal to show.
TEST_F(MeterRegister, DeletingAMeterIsRefusedWhileAnythingNamesIt) {
  meter("A", 1);
  meter("B", 2, "A");
  meter("C", 1);
  meter("D", 1);
  EXPECT_EQ(删除表具(db, "A"),
            "编号为【A】的计量器具有下级计量器具,\r\n请先删除全部下级器具,然后删除上级计量器具!");
  db.exec("INSERT INTO 单元表具设置 (合同编号, 单元ID, 表具种类, 表具编号) VALUES ('H1', 1, '电表', 'C')");
  db.exec("INSERT INTO 单元抄表信息 (合同编号, 年月, 表具种类, 表具编号) VALUES ('H1', '202401', '电表', 'C')");
  db.exec("INSERT INTO 单元抄表信息 (合同编号, 年月, 表具种类, 表具编号) VALUES ('H1', '202402', '电表', 'C')");
  // The message joins the counts that are not zero: one assignment and two readings here, with
  // receivables left out.
  EXPECT_EQ(删除表具(db, "C"), "编号为【C】的计量器具仍有对应表具1条、抄表记录2条记录该编号,不能删除!");
  db.exec("INSERT INTO WYZJ (合同编号, 表具种类, 表具编号) VALUES ('H1', '电表', 'D')");
  EXPECT_EQ(删除表具(db, "D"), "编号为【D】的计量器具仍有应收帐款1条记录该编号,不能删除!");
  // B has to go first. Once it is gone A has no sub-meter and can be deleted, which leaves C and
  // D.
  EXPECT_EQ(删除表具(db, "B"), "");
  EXPECT_EQ(删除表具(db, "A"), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置"), 2);
}

// A new kind takes a name no kind has; a rename or a deletion changes the
// kind's own row only, and a rename may take another kind's name.
TEST_F(MeterRegister, AKindsRenameAndDeletionTouchOnlyItsOwnRow) {
  const qint64 water = dbvalue::integer(db.scalar("SELECT ID FROM 表具类型列表 WHERE 表具类型 = '水表'"));
  // The name is trimmed before it is compared, so blanks around it do not get a duplicate past the
  // check.
  EXPECT_EQ(新增表具类型(db, " 电表 ", std::nullopt), std::nullopt);
  meter("W1", 1, {}, "01", "水表");
  attribute("0001", 1, "水表", "公共");
  db.exec("INSERT INTO 单元表具设置 (合同编号, 单元ID, 表具种类, 表具编号) VALUES ('H1', 1, '水表', 'W1')");
  db.exec("INSERT INTO 单元抄表信息 (合同编号, 年月, 表具种类, 表具编号) VALUES ('H1', '202401', '水表', 'W1')");
  db.exec("INSERT INTO WYZJ (合同编号, 表具种类, 表具编号) VALUES ('H1', '水表', 'W1')");
  // The length is 4 escaped bytes plus 7 letters. The last escape ends at the p, which is not a
  // hex digit; a letter from a to f there would be read as part of it.
  const QByteArray jpeg("\xFF\xD8\xFF\xE0picture", 11);
  修改表具类型(db, water, " 冷水表 ", jpeg);
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 表具类型 FROM 表具类型列表 WHERE ID = ?", {water})), "冷水表");
  EXPECT_EQ(读取表具类型图片(db, water), std::optional<QByteArray>(jpeg));
  // These tables hold the kind as text, not by ID, so after the rename their rows still carry the
  // old name.
  for (const char* sql : {"SELECT COUNT(*) FROM 电表设置 WHERE 种类 = '水表'",
                          "SELECT COUNT(*) FROM 表具属性设置 WHERE 表具种类 = '水表'",
                          "SELECT COUNT(*) FROM 单元表具设置 WHERE 表具种类 = '水表'",
                          "SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具种类 = '水表'",
                          "SELECT COUNT(*) FROM WYZJ WHERE 表具种类 = '水表'"})
    EXPECT_EQ(count(sql), 1) << sql;
  // Passing no picture removes the stored one; it does not mean \"leave it as it is\".
  修改表具类型(db, water, "电表", std::nullopt);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表 WHERE 表具类型 = '电表'"), 2);
  EXPECT_EQ(读取表具类型图片(db, water), std::nullopt);
  删除表具类型(db, water);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表 WHERE ID = " + QString::number(water)), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 电表设置 WHERE 种类 = '水表'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置 WHERE 表具种类 = '水表'"), 1);
  const std::optional<qint64> gas = 新增表具类型(db, "燃气表", std::nullopt);
  ASSERT_TRUE(gas);
  EXPECT_EQ(读取表具类型图片(db, *gas), std::nullopt);
  删除表具类型(db, *gas);
  // Only 电表 is left, since both the renamed kind and the gas kind have been deleted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表"), 1);
  // Renaming a kind another workstation deleted meanwhile writes nothing.
  修改表具类型(db, *gas, "燃气", std::nullopt);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具类型列表 WHERE 表具类型 = '燃气'"), 0);
}

TEST_F(MeterRegister, AttributeNumbersFormOneSequence) {
  attribute("0007", 7, "电表", "公共照明");
  // The sequence runs over both kinds: the highest serial is 7, held by 电表, so the first new
  // number for 水表 is 0008.
  EXPECT_EQ(新增表具属性(db, "水表", "商铺", true).编号, "0008");
  // A number written by other means is stepped over.
  attribute("0009", 3, "水表", "外来");
  // The highest serial is still 8, because 0009 was planted with serial 3. The next candidate, 9,
  // is taken as a number, so 10 is used for both number and serial.
  const 表具属性行 next = 新增表具属性(db, "电表", "空调", false);
  EXPECT_EQ(next.编号, "0010");
  EXPECT_EQ(count("SELECT 流水号 FROM 表具属性设置 WHERE 编号 = '0010'"), 10);
  attribute("9999", 9999, "电表", "末号");
  // Four digits are a minimum width, so the sequence goes on past 9999 without wrapping or
  // cutting.
  EXPECT_EQ(新增表具属性(db, "电表", "五位", false).编号, "10000");
  QStringList shown;
  for (const 表具属性行& a : 读取表具属性(db, "水表")) shown << a.显示();
  EXPECT_EQ(shown, QStringList({"0008 商铺[租户用]", "0009 外来"}));
  EXPECT_TRUE(修改表具属性(db, "0009", "外来 (改)", true));
  // An unknown number returns false, which lets the caller tell that nothing was changed.
  EXPECT_FALSE(修改表具属性(db, "0404", "无", false));
}

// Two tables can hold an attribute: the meter's own row and the assignment of a meter to a unit.
// Each has its own wording in the refusal.
TEST_F(MeterRegister, DeletingAnAttributeIsRefusedWhileCarried) {
  attribute("0001", 1, "电表", "公共");
  attribute("0002", 2, "电表", "商铺", true);
  attribute("0003", 3, "电表", "空闲");
  meter("A", 1);  // carries 0001
  db.exec("INSERT INTO 单元表具设置 (合同编号, 单元ID, 表具种类, 表具编号, 表具属性编号) VALUES ('H1', 1, '电表', 'A', '0002')");
  EXPECT_EQ(删除表具属性(db, "0001"), "表具属性【0001】仍有表具1个使用,不能删除!");
  EXPECT_EQ(删除表具属性(db, "0002"), "表具属性【0002】仍有对应表具1个使用,不能删除!");
  EXPECT_EQ(删除表具属性(db, "0003"), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置"), 2);
}

TEST_F(MeterRegister, TwoWorkstationsTakingAttributeNumbersNeverShareOne) {
  const ConnectionSpec target = t.connection();
  constexpr int kEach = 20;
  std::atomic<int> failed{0};
  auto worker = [&](const QString& kind) {
    QString error;
    Database other = Database::open(target, &error);
    try {
      // Called without a retry around it, unlike the meter save above, so a collision has to be
      // dealt with inside the function or it counts as failed.
      for (int i = 0; i < kEach; ++i) 新增表具属性(other, kind, "属性", false);
    } catch (...) {
      ++failed;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(worker, QString("电表"))), b(QThread::create(worker, QString("水表")));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 表具属性设置"), 2 * kEach);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT 编号) FROM 表具属性设置"), 2 * kEach);
  // With 40 rows and 40 distinct numbers, a highest serial of 40 shows that no serial was skipped,
  // even where the threads collided.
  EXPECT_EQ(count("SELECT MAX(流水号) FROM 表具属性设置"), 2 * kEach);
}

// The parent list of the second register window: top-level meters of the
// office and kind still in use, shorter numbers first.
TEST_F(MeterRegister, TheTopLevelListTakesUnstoppedTopMetersByLengthThenNumber) {
  meter("M100", 1);
  meter("ZZ", 1);
  meter("AB", 1);
  meter("AB1", 2, "AB");  // a sub-meter
  meter("S1", 1);         // stopped below
  meter("W1", 1, {}, "01", "水表");
  meter("X1", 1, {}, "02");
  meter("M9", std::nullopt);  // a top meter without level is one too
  db.exec("UPDATE 电表设置 SET 安装日期 = '2023-05-01 00:00:00' WHERE 电表编号 = 'ZZ'");
  db.exec("UPDATE 电表设置 SET 停用日期 = '2024-01-31 00:00:00' WHERE 电表编号 = 'S1'");
  // The installation date is added for display and does not count towards the length: ZZ sorts as
  // two characters and stays ahead of M100.
  EXPECT_EQ(顶层表具列表(db, "01", "电表"), QStringList({"AB", "M9", "ZZ【安装日期：2023-05-01】", "M100"}));
  EXPECT_EQ(顶层表具列表(db, "02", "电表"), QStringList({"X1"}));
  EXPECT_TRUE(顶层表具列表(db, "03", "电表").isEmpty());
}

TEST_F(MeterRegister, TheLevelStatementsTakeTheMeterThenEachBranchDepthFirstEachMeterOnce) {
  meter("A", 1);
  meter("B", 2, "A");
  meter("D", 3, "B");
  meter("C", 2, "A");
  // Older data with a loop of parents: E names D, D's branch must not come
  // back to A.
  meter("E", 4, "D");
  db.exec("UPDATE 电表设置 SET 对应总表 = 'E' WHERE 电表编号 = 'A'");
  QStringList order;
  // The statements are only built here, not run. Each takes the shift and then the meter number,
  // in that order.
  for (const 级别调整语句& st : 下级表级别调整Sql(db, "A", -1)) {
    ASSERT_EQ(st.params.size(), 2);
    EXPECT_EQ(st.params[0].toInt(), -1);
    order << st.params[1].toString();
  }
  EXPECT_EQ(order, QStringList({"A", "B", "D", "E", "C"}));
  // The procedure moves the branch below A only, A keeps the level stored.
  db.exec("UPDATE 电表设置 SET 对应总表 = NULL WHERE 电表编号 = 'A'");
  // The new level comes before the old one: 3 − 1 = 2 is added to the four meters below A, so B
  // goes from 2 to 4 and E from 4 to 6. The result is the number of meters moved.
  EXPECT_EQ(下级表级别调整(db, "A", 3, 1), 4);
  EXPECT_EQ(level("A"), 1);
  EXPECT_EQ(level("B"), 4);
  EXPECT_EQ(level("D"), 5);
  EXPECT_EQ(level("E"), 6);
  EXPECT_EQ(level("C"), 4);
  // Equal levels mean a shift of 0, so nothing is updated and the count is 0.
  EXPECT_EQ(下级表级别调整(db, "A", 1, 1), 0);
  EXPECT_EQ(level("B"), 4);
}
