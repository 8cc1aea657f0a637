// What the display offers for a contract in each stage of its life, and the
// contract list of an office by status option within the building scope.
#include <gtest/gtest.h>

#include "contracts/contract_register.h"
#include "contracts/tests/contract_fixture.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

// All dates in the status tests are offsets from this fixed day, and it is also passed to 显示规则 as
// today, so the results do not depend on when the tests run.
const QDate kToday(2026, 6, 15);

// Turns the flags of a Stage into a record. A date whose flag is off stays unset, and the set ones
// run in order from submission (-60 days) to voiding (-3). The end date lies 100 days ahead, so
// the expired mark stays out of these records unless a test moves it.
合同记录 record(const Stage& s) {
  合同记录 r;
  r.合同状态 = s.状态;
  r.终止日期 = kToday.addDays(100);
  if (s.提交) r.提交日期 = kToday.addDays(-60);
  if (s.流转结束) r.流转结束日期 = kToday.addDays(-50);
  // Three-valued: a negative number leaves the field as constructed, 1 stores true and 0 stores
  // false, so "not decided yet" stays distinct from "refused".
  if (s.流转通过 >= 0) r.流转通过 = s.流转通过 == 1;
  if (s.签订) r.合同签订日期 = kToday.addDays(-40);
  if (s.生效) r.合同生效日期 = kToday.addDays(-30);
  if (s.中止) r.合同中止日期 = kToday.addDays(-5);
  if (s.作废) r.作废日期 = kToday.addDays(-3);
  return r;
}

// One row of the table below. Rows are filled by position, so the order of the members must match
// the columns: several neighbours are bool, and a swapped pair would still compile.
struct Expected {
  const char* what;
  合同记录 r;
  bool c2;
  const char* c9标题;
  bool c9, c3;
  const char* c18标题;
  bool c18, c19, 编辑, 单元;
  int 日历;
};

TEST(ContractStatusRules, EachStageOffersItsActions) {
  // The three variants change one field of a stage. Here a renewal number alone turns Command19
  // off, while the rest equals the plain "in effect" row.
  合同记录 renewed = record(履行中);
  renewed.对应续约合同编号 = "HT-NEXT";
  // A voiding date on an unsubmitted draft takes away submitting, editing and the unit button,
  // although the status text is still that of a draft.
  合同记录 voided = record(未提交);
  voided.作废日期 = kToday.addDays(-1);
  // The signing date alone moves the Command18 caption on to 合同生效 and the calendar value from 15
  // to 26. The button itself stays off because the approval has not passed.
  合同记录 signedInFlow = record(审批中);
  signedInFlow.合同签订日期 = kToday.addDays(-1);
  const Expected cases[] = {
      {"not submitted", record(未提交), true, "提交", true, true, "合同签订", false, false, true, true, 15},
      {"approval running", record(审批中), false, "流转情况", true, false, "合同签订", false, false, false, false, 15},
      {"approved, not signed", record(审批通过), false, "流转情况", true, false, "合同签订", true, false, false, false, 15},
      {"signed, not in effect", record(签约完成), false, "流转情况", true, false, "合同生效", true, false, false, false, 26},
      {"in effect", record(履行中), false, "流转情况", true, false, "合同生效", false, true, false, false, 12},
      {"in effect, renewal pending", renewed, false, "流转情况", true, false, "合同生效", false, false, false, false, 12},
      {"approval refused", record(审批不通过), false, "流转情况", true, false, "合同签订", false, false, false, false, 15},
      {"termination requested", record(中止提交), false, "提交", false, false, "合同生效", false, false, false, false, 0},
      {"terminated", record(已中止), false, "提交", false, false, "合同生效", false, false, false, false, 0},
      {"voided draft", voided, false, "提交", false, false, "合同签订", false, false, false, false, 15},
      {"signed while the approval runs", signedInFlow, false, "流转情况", true, false, "合同生效", false, false, false,
       false, 26},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.what);
    const 操作状态 s = 显示规则(e.r, kToday);
    EXPECT_EQ(s.Command2, e.c2);
    EXPECT_EQ(s.Command9标题, QString(e.c9标题));
    EXPECT_EQ(s.Command9, e.c9);
    EXPECT_EQ(s.Command3, e.c3);
    EXPECT_EQ(s.Command18标题, QString(e.c18标题));
    EXPECT_EQ(s.Command18, e.c18);
    EXPECT_EQ(s.Command19, e.c19);
    EXPECT_EQ(s.编辑按钮, e.编辑);
    EXPECT_EQ(s.单元按钮可见, e.单元);
    EXPECT_EQ(s.日历按钮, e.日历);
  }
}

// The end date counts as expired on the day itself: offset 0 is marked, offset 1 is not. The mark
// is added to the status 履行中; another status, even an unknown one, is shown unchanged.
TEST(ContractStatusRules, ExpiredMarkFollowsTheLeaseEnd) {
  struct Case { int endOffset; const char* status; const char* shown; };
  const Case cases[] = {{0, "履行中", "履行中(已到期)"},
                        {-30, "履行中", "履行中(已到期)"},
                        {1, "履行中", "履行中"},
                        {-30, "签约完成", "签约完成"},
                        {-30, "合同状态外的值", "合同状态外的值"}};
  for (const Case& c : cases) {
    合同记录 r = record(履行中);
    // Replaces the status text alone. The other dates stay those of a contract in effect, so the
    // rows show that the text decides about the mark.
    r.合同状态 = c.status;
    r.终止日期 = kToday.addDays(c.endOffset);
    EXPECT_EQ(显示规则(r, kToday).状态文本, QString(c.shown)) << c.endOffset << " " << c.status;
  }
}

// A renewal is linked from both sides: the old contract names its successor in 对应续约合同编号, the new
// one names its predecessor in 续签原合同编号. Each side gets its own note, and 续签原合同 is filled for the
// renewal alone.
TEST(ContractStatusRules, RenewalNotes) {
  合同记录 old = record(履行中);
  old.对应续约合同编号 = "HT-NEW";
  const 操作状态 a = 显示规则(old, kToday);
  EXPECT_EQ(a.说明, QString("说明：有未生效的续签合同，不能中止合同！"));
  EXPECT_TRUE(a.续签原合同.isEmpty());
  EXPECT_FALSE(a.Command19);

  合同记录 renewal = record(审批通过);
  renewal.续签原合同编号 = "HT-OLD";
  const 操作状态 b = 显示规则(renewal, kToday);
  EXPECT_EQ(b.说明, QString("说明：续签合同生效将继承原合同的租赁单元以及表具，并中止原合同！"));
  EXPECT_EQ(b.续签原合同, QString("HT-OLD"));

  // Once the renewal is in effect it carries nothing over again.
  renewal = record(履行中);
  renewal.续签原合同编号 = "HT-OLD";
  EXPECT_TRUE(显示规则(renewal, kToday).说明.isEmpty());
  EXPECT_TRUE(显示规则(renewal, kToday).续签原合同.isEmpty());
}

TEST(ContractStatusRules, EditableBoxesFollowTheOption) {
  EXPECT_EQ(可编辑字段(状态选项::履行中), std::vector<int>{15});
  EXPECT_EQ(可编辑字段(状态选项::全部), std::vector<int>{16});
  EXPECT_EQ(可编辑字段(状态选项::待签约), std::vector<int>{16});
  const std::vector<int> fresh = 可编辑字段(状态选项::新合同);
  // The list for a new contract is checked by membership, not as a whole. A count of exactly 1 for
  // the open boxes also rules out duplicates.
  for (int locked : {11, 12, 14}) EXPECT_EQ(std::count(fresh.begin(), fresh.end(), locked), 0) << locked;
  for (int open : {0, 1, 2, 8, 16}) EXPECT_EQ(std::count(fresh.begin(), fresh.end(), open), 1) << open;
}

class ContractList : public ContractFixture {
 protected:
  // Reduces the rows to their node texts. Comparing two QStringLists also compares the order, so
  // the expected lists fix the sorting too.
  QStringList listed(状态选项 o, const QString& office = "01") {
    QStringList out;
    for (const 合同列表行& r : 读取合同列表(t.db(), office, property_scope(), o)) out << r.节点文本();
    return out;
  }
  QString property_scope() { return scope; }
  QString scope;
};

TEST_F(ContractList, EachOptionListsItsStageWithinTheScope) {
  // Building 楼B is left out. 楼C is included so that H12 is missing from office 01 because of its
  // office and not because of the scope.
  scope = QString("%1,%2").arg(楼A).arg(楼C);
  contract("H01", 未提交, {室A101});
  contract("H02", 审批中, {室A102});
  contract("H03", 审批通过, {室A103});
  contract("H04", 审批不通过, {室A101});
  contract("H05", 签约完成, {室A101});
  contract("H06", 履行中, {室A101, 室A102});  // two units in scope: listed once
  contract("H07", 中止提交, {室A101});
  contract("H08", 已中止, {室A101});
  contract("H09", 履行中, {室B101});           // outside the scope
  contract("H10", 履行中, {室B101, 室A103});   // one unit inside it
  contract("H11", 履行中, {室A101}, "01", "02");  // not a lease contract
  contract("H12", 履行中, {室C101}, "02");     // another office
  contract("H13", 履行中, {});                 // no units
  // Passed approval, no signing date, whatever its status text says.
  Stage odd = 审批通过;
  odd.状态 = "其他";
  contract("H14", odd, {室A101});

  struct Case { 状态选项 o; QStringList nodes; };
  // H09, H11, H12 and H13 appear in no row. The seven stage options list 2+2+1+1+2+1+1 = 10
  // contracts, the same ten as 全部, so each listed contract belongs to exactly one stage.
  const Case cases[] = {
      {状态选项::履行中, {"H06 租户H06", "H10 租户H10"}},
      {状态选项::已中止, {"H07 租户H07 中止提交", "H08 租户H08 已中止"}},
      {状态选项::新合同, {"H01 租户H01"}},
      {状态选项::审批中, {"H02 租户H02"}},
      {状态选项::待签约, {"H03 租户H03", "H14 租户H14"}},
      {状态选项::待生效, {"H05 租户H05"}},
      {状态选项::审批未通过, {"H04 租户H04"}},
      {状态选项::全部,
       {"H01 租户H01", "H02 租户H02", "H03 租户H03", "H04 租户H04", "H05 租户H05", "H06 租户H06",
        "H07 租户H07 中止提交", "H08 租户H08 已中止", "H10 租户H10", "H14 租户H14"}},
  };
  for (const Case& c : cases) EXPECT_EQ(listed(c.o), c.nodes) << 状态选项标题(c.o).toStdString();
  EXPECT_EQ(listed(状态选项::全部, "02"), QStringList{"H12 租户H12"});
  // Without a scope nothing is listed.
  scope.clear();
  EXPECT_TRUE(listed(状态选项::全部).isEmpty());
}

// H07 is inserted first but expected second, so the rows follow the contract number. A requested
// termination already sets 已中止.
TEST_F(ContractList, TerminatedContractsAreMarked) {
  scope = QString::number(楼A);
  contract("H07", 中止提交, {室A101});
  contract("H06", 履行中, {室A102});
  const auto rows = 读取合同列表(t.db(), "01", scope, 状态选项::全部);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0].已中止);
  EXPECT_TRUE(rows[1].已中止);
}

}  // namespace
