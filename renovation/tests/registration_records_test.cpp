// Which registrations the tree lists, in which order and under which keys,
// and what loading one registration reads back.
#include "renovation/registration_records.h"
#include "renovation/tests/renovation_fixture.h"

using namespace renovation;

namespace {

class RegistrationTree : public RenovationFixture {
 protected:
  std::vector<登记节点> tree(const QString& scope, const QString& from = "2025-03-01",
                             const QString& to = "2025-03-31") {
    return 读取登记树(db, "01", scope, from, to);
  }
  QString scope() { return QString("%1,%2").arg(A).arg(W); }
  QStringList keys(const std::vector<登记节点>& nodes) {
    QStringList k;
    for (const 登记节点& n : nodes) k << n.key;
    return k;
  }
};

TEST_F(RegistrationTree, ListsTheOfficesRegistrationsInScopeOnceEach) {
  const qint64 a1 = unit(A, "101"), a2 = unit(A, "102"), b1 = unit(B, "201"), w1 = unit(W, "1");
  Reg r;
  r.registered = "2025-02-10";
  const qint64 customer = registration(r, {a1});
  Reg owner;
  owner.owner = true;
  owner.payer = "业主乙";
  owner.registered = "2025-02-01";  // earlier: listed before the customer's
  const qint64 partly = registration(owner, {a2, b1});  // one unit in, one out
  registration(Reg{}, {b1});  // all units out of scope
  Reg west;
  west.office = "02";
  registration(west, {w1});  // in scope, but another office
  const auto nodes = tree(scope());
  EXPECT_EQ(keys(nodes), (QStringList{"Y" + QString::number(partly), "K" + QString::number(customer)}));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].text, "[A 101] [业主乙]");
  EXPECT_TRUE(nodes[0].业主);
  EXPECT_EQ(nodes[0].image, 1);
  EXPECT_FALSE(nodes[1].业主);
}

TEST_F(RegistrationTree, FinishedOnesOnlyWithinTheRangeBothEndsIncluded) {
  const qint64 a1 = unit(A, "101");
  struct Case {
    const char* finished;
    bool listed;
  } cases[] = {{"2025-02-28", false}, {"2025-03-01", true}, {"2025-03-31", true}, {"2025-04-01", false}};
  std::map<qint64, bool> expected;
  for (const Case& c : cases) {
    Reg r;
    r.finished = c.finished;
    expected[registration(r, {a1})] = c.listed;
  }
  Reg open;
  open.registered = "2026-01-01";
  const qint64 inProgress = registration(open, {a1});
  const auto nodes = tree(scope());
  ASSERT_FALSE(nodes.empty());
  // The one in progress comes first, whatever its date.
  EXPECT_EQ(nodes[0].key, "K" + QString::number(inProgress));
  QSet<qint64> listed;
  for (size_t i = 1; i < nodes.size(); ++i) {
    EXPECT_TRUE(nodes[i].key.startsWith("J"));
    EXPECT_EQ(nodes[i].image, 2);
    listed.insert(nodes[i].ID);
  }
  for (const auto& [id, shown] : expected) EXPECT_EQ(listed.contains(id), shown) << id;
  // Finished ones by completion date.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_LT(nodes[1].完工日期, nodes[2].完工日期);
}

TEST_F(RegistrationTree, EmptyOrForeignScopeListsNothing) {
  const qint64 a1 = unit(A, "101");
  registration(Reg{}, {a1});
  EXPECT_TRUE(tree("").empty());
  EXPECT_TRUE(tree(QString::number(B)).empty());
  // Text that is no id is not spliced into the statement.
  EXPECT_TRUE(tree("0) OR (1=1").empty());
  EXPECT_EQ(tree(QString::number(A)).size(), 1u);
}

TEST_F(RegistrationTree, RangeTextsInEitherFormAndNonsense) {
  const qint64 a1 = unit(A, "101");
  Reg r;
  r.finished = "2025-03-15";
  registration(r, {a1});
  EXPECT_EQ(tree(scope(), "20250315", "2025/3/15").size(), 1u);
  EXPECT_EQ(tree(scope(), "2025-03-16", "2025-03-31").size(), 0u);
  // Nonsense in a range box lists no finished registration and no error.
  EXPECT_EQ(tree(scope(), "abc", "xyz").size(), 0u);
}

TEST(RegistrationNodeKey, ReadsTheRegistrationFromTheKey) {
  struct Case {
    const char* key;
    bool valid;
    qint64 id;
    bool open;
  } cases[] = {{"Y12", true, 12, true}, {"K7", true, 7, true},   {"J345", true, 345, false},
               {"装修中", false, 0, false}, {"装修结束", false, 0, false}, {"Y", false, 0, false},
               {"X12", false, 0, false}, {"K1a", false, 0, false}, {"", false, 0, false}};
  for (const Case& c : cases) {
    const auto n = 解析节点(QString::fromUtf8(c.key));
    ASSERT_EQ(n.has_value(), c.valid) << c.key;
    if (!n) continue;
    EXPECT_EQ(n->ID, c.id) << c.key;
    EXPECT_EQ(n->进行中, c.open) << c.key;
  }
}

TEST_F(RegistrationTree, LoadsFeeLinesUnitsAndNote) {
  const qint64 a1 = unit(A, "101", "室"), a2 = unit(A, "102"), a3 = unit(A, "103");
  Reg r;
  r.finished = "2025-03-20";
  const qint64 id = registration(r, {a1, a2, a3});
  db.exec("UPDATE 装修登记单元 SET 完工日期 = '2025-03-20 00:00:00' WHERE 单元ID = ?", {a1});
  db.exec("UPDATE 装修登记单元 SET 完工日期 = '2025-03-10 00:00:00' WHERE 单元ID = ?", {a3});
  db.exec("INSERT INTO 装修收款 (装修ID, 收费项目, 数量, 单价, 金额, 票据打印, 处理结束) VALUES (?, '装修押金', 2, 1000.5, 2001, 0, 1)",
          {id});
  db.exec("INSERT INTO 装修收款 (装修ID, 收费项目, 票据打印) VALUES (?, '垃圾清运费', 1)", {id});

  const auto head = 读取登记(db, id);
  ASSERT_TRUE(head);
  EXPECT_EQ(完工说明(*head), "在2025-03-20装修结束");
  EXPECT_FALSE(读取登记(db, id + 100));

  const auto fees = 读取收款行(db, id);
  ASSERT_EQ(fees.size(), 2u);
  EXPECT_EQ(金额文本(fees[0].数量), "2.00");
  EXPECT_EQ(金额文本(fees[0].单价), "1000.50");
  EXPECT_EQ(金额文本(fees[0].金额), "2001.00");
  EXPECT_TRUE(fees[0].处理结束);
  EXPECT_FALSE(fees[0].票据打印);
  EXPECT_EQ(金额文本(fees[1].金额), "");  // NULL shows empty, not 0.00
  EXPECT_TRUE(fees[1].票据打印);

  const auto units = 读取登记单元(db, id);
  ASSERT_EQ(units.size(), 3u);
  // Open first, then by completion date.
  EXPECT_EQ(units[0].单元ID, a2);
  EXPECT_EQ(units[1].单元ID, a3);
  EXPECT_EQ(units[2].单元ID, a1);
  EXPECT_EQ(units[2].单元号, "101室");
  EXPECT_EQ(units[2].楼号, "晴廊路88号A座");
  EXPECT_FALSE(units[0].完工日期.isValid());
}

}  // namespace
