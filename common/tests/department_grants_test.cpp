/*
 * Checks the lookups and batch writes behind department grants: which departments and employees
 * are offered, and which rows a grant or removal leaves behind. Each test starts from the
 * organisation data of the shared fixture, changes rows with plain SQL where it needs to, and
 * reads the outcome back. The fixture's grants() gives each stored grant as
 * employee/department/scenario, for example "101/D2/01". The last test runs the write from several
 * threads, each with its own connection, to show that competing saves neither fail nor duplicate a
 * row.
 */
#include <QDateTime>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <functional>

#include "common/department_grants.h"
#include "common/tests/organisation_fixture.h"

namespace {

class DepartmentGrants : public OrganisationFixture {};

// Tests grant under one of these and then look at what the other one sees, since a department held
// under either blocks a second grant.
const 授权应用场景 kPersonnel{"01", "人事管理"};
const 授权应用场景 kDede{"02", "dede"};

// Joins code and parent, as in "D121<D12", so one comparison covers selection, order and parent; a
// top-level department ends in a bare "<".
QStringList codesOf(const std::vector<部门信息>& v) {
  QStringList out;
  for (const 部门信息& d : v) out << d.职能部门编号 + "<" + d.上级部门编号;
  return out;
}

}  // namespace

// Only the first blank separates: "01 人事 管理" gives the code 01 and the name "人事 管理", with its own
// blank kept.
TEST(DepartmentGrantScenario, SplitsTheEntryTextAtTheFirstBlank) {
  EXPECT_EQ(授权应用场景::fromText("02 dede").编号, "02");
  EXPECT_EQ(授权应用场景::fromText("02 dede").名称, "dede");
  EXPECT_EQ(授权应用场景::fromText("01 人事 管理").名称, "人事 管理");
  EXPECT_EQ(授权应用场景::fromText("").编号, "");
  ASSERT_EQ(授权应用场景列表().size(), 2u);
  EXPECT_EQ(授权应用场景列表()[0].text(), "01 人事管理");
  EXPECT_EQ(授权应用场景列表()[1].text(), "02 dede");
}

TEST_F(DepartmentGrants, DepartmentsAreCurrentWithAnOpenParentRowInCodeLengthOrder) {
  // Length comes before text in the order: D2 stands before D11, which a plain text sort would
  // reverse.
  const auto all = 读取部门数组(db());
  // D3's only parent row has ended and D4 has ended: both are left out.
  EXPECT_EQ(codesOf(all), QStringList({"D1<", "D2<", "D11<D1", "D12<D1", "D121<D12"}));
  EXPECT_EQ(all[1].职能部门名称, "财务部");  // the line break is removed
  // Excluded codes are bound, one parameter each.
  EXPECT_EQ(codesOf(读取部门数组(db(), {"D11", "D2"})), QStringList({"D1<", "D12<D1", "D121<D12"}));
  // The quotes are compared as part of a code, which matches no department, so nothing is excluded
  // and five remain.
  EXPECT_EQ(codesOf(读取部门数组(db(), {"x' OR '1'='1"})).size(), 5);
}

TEST_F(DepartmentGrants, SearchMatchesNameOrUserCodeExactlyAmongEmployedStaffWithAnOwnPost) {
  struct Case {
    QString text;
    QStringList expected;  // 工号/部门
  } const cases[] = {
      {"张三", {"101/D11", "102/D2"}},
      {"102", {"102/D2"}},
      {"张", {}},            // exact match only
      {"赵六", {}},          // left the firm
      {"孙七", {}},          // no own post
      {"李四", {"1000/D12"}},  // an own post is enough to be found
  };
  for (const Case& c : cases) {
    QStringList got;
    for (const 员工查找结果& r : 查找员工(db(), c.text)) got << r.工号 + "/" + r.职能部门编号;
    EXPECT_EQ(got, c.expected) << c.text.toStdString();
  }
  // Ordered by the length of the user code, then the code.
  db().exec("UPDATE 员工档案 SET 姓名 = '张三' WHERE 工号 = '99'");
  // Employee 99 now shares the name and comes first because its code is shorter; as text it would
  // sort after 102.
  QStringList got;
  for (const 员工查找结果& r : 查找员工(db(), "张三")) got << r.工号;
  EXPECT_EQ(got, QStringList({"99", "101", "102"}));
}

TEST_F(DepartmentGrants, MembersOfADepartmentArePerCurrentPost) {
  QStringList got;
  // One line per post held, not per person; someone with two current posts in the department would
  // appear twice.
  for (const 部门员工信息& m : 读取部门员工(db(), "D12")) got << m.工号 + " " + m.姓名 + " " + m.岗位名称;
  // 1000 李四 still holds P13 through 岗位信息new; 103 has left.
  EXPECT_EQ(got, QStringList({"99 王五 运营经理", "1000 李四 运营专员"}));
  // Ending P13 takes 1000 out of the department, since that post was the employee's only link to
  // it, and leaves 99.
  db().exec("UPDATE 岗位信息new SET 终止日期 = '2024-01-01 00:00:00' WHERE 岗位代号 = 'P13'");
  EXPECT_EQ(读取部门员工(db(), "D12").size(), 1u);
}

TEST_F(DepartmentGrants, PostDepartmentsAreTheCurrentAssignments) {
  QStringList got;
  for (const 部门代号名称& d : 读取员工岗位部门(db(), "99")) got << d.text();
  EXPECT_EQ(got, QStringList({"D12 运营部", "D121 运营一组"}));
  // 1000 counts as a member of D12 through 岗位信息new, but that link does not count as an assignment
  // here.
  EXPECT_TRUE(读取员工岗位部门(db(), "1000").empty());
}

TEST_F(DepartmentGrants, GrantingSkipsDepartmentsHeldUnderAnyScenarioAndRecordsWhoAndWhen) {
  // A fixed time in whole seconds is passed in, so the stored value can be compared exactly.
  const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9));
  EXPECT_EQ(写入授权部门(db(), "101", {{"D2", "财务部"}}, kPersonnel, "8001", when), 1);
  // D2 is already held under scenario 01, so only D121 and D12 are written: the result is 2, and
  // the D2 row keeps its 01.
  EXPECT_EQ(写入授权部门(db(), "101", {{"D2", "财务部"}, {"D121", "运营一组"}, {"D12", "运营部"}}, kDede, "8002", when),
            2);
  EXPECT_EQ(grants(), QStringList({"101/D12/02", "101/D121/02", "101/D2/01"}));
  Query q = db().query("SELECT * FROM 授权部门 WHERE 部门代号 = 'D121'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("部门名称"), "运营一组");
  EXPECT_EQ(q.text("CzyDH"), "8002");
  EXPECT_EQ(q.dateTime("Updatedate"), when);
  EXPECT_EQ(q.text("应用名称"), "dede");
  // Listing filters on the scenario and orders by code length, then code.
  QStringList listed;
  for (const 部门代号名称& d : 读取已授权部门(db(), "101", "02")) listed << d.text();
  EXPECT_EQ(listed, QStringList({"D12 运营部", "D121 运营一组"}));
  // The table itself refuses a second row for the same employee and department.
  EXPECT_THROW(db().exec("INSERT INTO 授权部门 (工号, 部门代号, 应用编号) VALUES ('101', 'D2', '02')"), DbError);
}

TEST_F(DepartmentGrants, RemovingTouchesOnlyTheChosenScenario) {
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 应用编号, 应用名称) VALUES ('101', 'D2', '01', '人事管理')");
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 应用编号, 应用名称) VALUES ('101', 'D12', '02', 'dede')");
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 应用编号, 应用名称) VALUES ('102', 'D12', '02', 'dede')");
  // Two codes are given but one row goes: D2 is held under 01, and the D12 row of 102 belongs to
  // another employee.
  EXPECT_EQ(移除授权部门(db(), "101", {"D2", "D12"}, "02"), 1);
  EXPECT_EQ(grants(), QStringList({"101/D2/01", "102/D12/02"}));
}

// A batch of grants or removals lands whole or not at all.
TEST_F(DepartmentGrants, AFailingRowUndoesTheWholeBatch) {
  // A trigger refuses one department, as a failing statement part-way would.
  const bool pg = db().engine() == Engine::Postgres;
  // An insert trigger has only the NEW row to test and a delete trigger only OLD, so the operation
  // picks the prefix. PostgreSQL also needs the trigger body as a separate function.
  auto refuse = [&](const QString& op) {
    if (pg) {
      db().exec("CREATE OR REPLACE FUNCTION refuse_bad() RETURNS trigger AS $$ BEGIN "
                "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
      db().exec(QString("CREATE TRIGGER refuse_bad BEFORE %1 ON 授权部门 FOR EACH ROW "
                        "WHEN (%2.部门代号 = 'BAD') EXECUTE FUNCTION refuse_bad()")
                    .arg(op, op == "INSERT" ? "NEW" : "OLD"));
    } else {
      db().exec(QString("CREATE TRIGGER refuse_bad BEFORE %1 ON 授权部门 WHEN %2.部门代号 = 'BAD' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(op, op == "INSERT" ? "NEW" : "OLD"));
    }
  };
  // May run when nothing is installed, as it does when the cleanup follows an explicit call. On
  // PostgreSQL the trigger goes first because it depends on the function.
  auto allow = [&] {
    if (!pg) {
      db().exec("DROP TRIGGER IF EXISTS refuse_bad");
      return;
    }
    db().exec("DROP TRIGGER IF EXISTS refuse_bad ON 授权部门");
    db().exec("DROP FUNCTION IF EXISTS refuse_bad()");
  };
  // The destructor also runs when an assertion or exception ends the test early, so the trigger
  // does not stay behind.
  struct Cleanup {
    std::function<void()> fn;
    ~Cleanup() { fn(); }
  } cleanup{allow};

  refuse("INSERT");
  EXPECT_THROW(写入授权部门(db(), "101", {{"D2", "财务部"}, {"BAD", "坏"}}, kDede, "8001"), DbError);
  // D2 alone would have been accepted; the empty table shows that its row was undone together with
  // the refused one.
  EXPECT_EQ(grants(), QStringList());
  allow();
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 应用编号) VALUES ('101', 'D2', '02')");
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 应用编号) VALUES ('101', 'BAD', '02')");
  refuse("DELETE");
  EXPECT_THROW(移除授权部门(db(), "101", {"D2", "BAD"}, "02"), DbError);
  EXPECT_EQ(grants(), QStringList({"101/BAD/02", "101/D2/02"}));
}

// Four workstations grant the same departments to the same employees at the
// same moment: every grant lands once, none twice, and no save fails.
TEST_F(DepartmentGrants, FourWorkstationsGrantingAtOnceWriteEachGrantOnce) {
  const std::vector<部门代号名称> departments = {
      {"D1", "总部"}, {"D11", "招商部"}, {"D12", "运营部"}, {"D121", "运营一组"}, {"D2", "财务部"}};
  constexpr int kThreads = 4, kEmployees = 12;
  const ConnectionSpec target = t_.connection();
  QMutex lock;
  QStringList errors;
  int written = 0;
  // Each worker signals ready once its connection attempt is over, then waits on go. Releasing all
  // four permits together makes the saves overlap instead of running one after another.
  QSemaphore ready, go;
  auto worker = [&] {
    QString err;
    Database db = Database::open(target, &err);
    // Signalled before the check for an open connection, so a worker that failed to connect cannot
    // leave the main thread waiting forever.
    ready.release();
    go.acquire();
    // An exception must not leave the thread function, as that would end the whole process; its
    // text is collected and reported after the join.
    try {
      if (!db.isOpen()) throw std::runtime_error(err.toStdString());
      for (int e = 0; e < kEmployees; ++e) {
        const int n = 写入授权部门(db, QString("E%1").arg(e), departments, kDede, "8001");
        // Taken only after the write, so the mutex guards the shared total without putting the
        // database calls in sequence.
        QMutexLocker l(&lock);
        written += n;
      }
    } catch (const std::exception& e) {
      QMutexLocker l(&lock);
      errors << QString::fromUtf8(e.what());
    }
  };
  std::vector<std::unique_ptr<QThread>> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back(QThread::create(worker));
    threads.back()->start();
  }
  ready.acquire(kThreads);
  go.release(kThreads);
  // The workers refer to locals of this test, so they must finish before those are read without
  // the lock or destroyed.
  for (auto& t : threads) t->wait();
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // 12 employees times 5 departments is 60. The four workers attempt 240 grants between them, but
  // their returned counts must also add up to 60.
  const int expected = kEmployees * int(departments.size());
  EXPECT_EQ(written, expected);
  EXPECT_EQ(dbvalue::integer(db().scalar("SELECT COUNT(*) FROM 授权部门")), expected);
  EXPECT_EQ(dbvalue::integer(db().scalar(
                "SELECT COUNT(*) FROM (SELECT 工号, 部门代号 FROM 授权部门 GROUP BY 工号, 部门代号 HAVING COUNT(*) > 1) d")),
            0);
}
