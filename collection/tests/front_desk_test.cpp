// What the front desk reads: the office list, the office's lists, the three
// payer trees and the payer's open receivable rows.
#include "collection/front_desk.h"
#include "collection/tests/front_desk_fixture.h"
#include "toolkit/clock/clock.h"

using namespace collection;
using namespace front_desk_fixture;

namespace {

// Test cases share one fixture database, and most of them flatten trees to strings through shape,
// so one comparison checks node order, parents and tags together. Within a test, rows accumulate
// unless it deletes them.
class FrontDesk : public FrontDeskFixture {
 protected:
  // "key|parent|text|picture|tag" per node.
  static QStringList shape(const std::vector<树节点>& nodes) {
    QStringList out;
    // Key, parent and text go in through one arg call, so a percent marker inside one of them is
    // not filled by the next. Picture and tag then take the remaining places in turn.
    for (const 树节点& n : nodes)
      out << QString("%1|%2|%3|%4|%5").arg(n.键, n.上级键, n.文本).arg(n.图片).arg(n.标记);
    return out;
  }
  QString id(qint64 v) const { return QString::number(v); }
};

TEST_F(FrontDesk, OfficeListHoldsTheDepartmentsCommercialOfficesThenGrantedOtherOffices) {
  QStringList texts;
  // The last argument picks the kind of granted office that is appended: false adds 07, true adds
  // 08. The department's own 01, 02 and 04 lead the list either way.
  for (const 管理处信息& o : 前台管理处列表(t.db(), "D01", "1001", false)) texts << o.列表文本();
  // The granted department's commercial office 08 is not appended, its flat office 07 is.
  EXPECT_EQ(texts, QStringList({"01 晴廊中心", "02 晴廊广场", "04 晴廊工坊", "07 晴廊公寓"}));
  texts.clear();
  for (const 管理处信息& o : 前台管理处列表(t.db(), "D01", "1001", true)) texts << o.列表文本();
  EXPECT_EQ(texts, QStringList({"01 晴廊中心", "02 晴廊广场", "04 晴廊工坊", "08 晴廊大厦"}));
  EXPECT_EQ(管理处部门代号(t.db(), "01"), QString("D01"));
  // Office 04 is in the list above, yet its department reads as empty, just as for 99. A caller
  // cannot tell the two apart by this result. QString() also equals an empty string, so nullness
  // is not checked here.
  EXPECT_EQ(管理处部门代号(t.db(), "04"), QString());
  EXPECT_EQ(管理处部门代号(t.db(), "99"), QString());
}

TEST_F(FrontDesk, ReceiptTypesPaymentMethodsAndStaffOfTheDepartment) {
  Database& db = t.db();
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('10', '全电发票', 0)");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('2', '收据', 0)");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('3', '定额票', 1, 10)");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D01', '前台收据')");
  db.exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称) VALUES ('D09', '别部门的')");
  // Code 2 comes before 10 although it was inserted later and text order would reverse them. The
  // fixed-amount type 3 and the format of D09 are left out. The number marks the kind of entry: 1
  // for a receipt type, 2 for the department's own format, 0 for the closing entry that records no
  // receipt.
  const std::vector<列表项> expected{{"2 收据", 1}, {"10 全电发票", 1}, {"前台收据", 2}, {"不记录票据信息", 0}};
  EXPECT_EQ(票据类型列表(db, "D01"), expected);

  for (const char* m : {"现金", "银行转账", "现金支票", "微信"})
    db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES (?)", {QString(m)});
  const std::vector<列表项> methods = 收款方式列表(db);
  // Fatal on a wrong size, so the indexing below cannot run past the end.
  ASSERT_EQ(methods.size(), 4u);
  EXPECT_EQ(methods[1].文本, QString("银行转账"));
  EXPECT_EQ(默认收款方式(methods), 2);  // the last one holding "现金"
  // With no cash method the result is -1, which must not be used as an index.
  EXPECT_EQ(默认收款方式({{"微信", 1}}), -1);

  // By post code: P01 (赵敏) before P02 (张明).
  EXPECT_EQ(开票人员(db, "D01"), QStringList({"赵敏", "张明"}));
  EXPECT_TRUE(开票人员(db, "D09").isEmpty());
}

TEST_F(FrontDesk, OwnersTreeListsBuildingsByAddressThenUnitsWithCurrentOwnersAndLessees) {
  // Street number 9 comes before 88. Plain text order would give the reverse, since the character
  // 8 sorts below 9.
  EXPECT_EQ(shape(业户树(t.db(), "01")),
            QStringList({"$" + id(楼B) + "||晴廊路9号|1|", "$" + id(楼A) + "||晴廊路88号A座|1|"}));
  EXPECT_TRUE(业户树(t.db(), "02").empty());
  // The building's own key is passed in along with its id and comes back as the parent of its
  // units. A unit's key joins the unit id and the owner id with a space, and its lessee names that
  // whole key as parent.
  const QString a = "$" + id(楼A);
  // By the length of 室, then 室; the moved-out owner of 102 is not listed;
  // the lessee hangs under its owner's unit.
  EXPECT_EQ(shape(业户单元(t.db(), 楼A, a)),
            QStringList({"@" + id(室A101) + " " + id(甲) + "|" + a + "|101 甲|2|",
                         "#" + id(咖啡店) + "|@" + id(室A101) + " " + id(甲) + "|租户 咖啡店|3|",
                         "@" + id(室A1001) + " " + id(乙) + "|" + a + "|1001 乙|2|"}));
  EXPECT_TRUE(业户单元(t.db(), 楼B, "$" + id(楼B)).empty());
}

TEST_F(FrontDesk, PayerPanelsReadTheOwnerAndTheLesseeWithTheirUnit) {
  const auto o = 读取业户(t.db(), 甲);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->地址, "晴廊路88号A座101");
  EXPECT_EQ(o->房屋性质, "商铺");
  const auto z = 读取租赁户(t.db(), 咖啡店);
  ASSERT_TRUE(z);
  // The lessee's record points back to owner 甲, whose unit supplies the address and house nature
  // checked below.
  EXPECT_EQ(z->ZH_ID, 甲);
  EXPECT_EQ(z->地址, "晴廊路88号A座101");
  EXPECT_EQ(z->名称, "咖啡店");
  EXPECT_EQ(z->房屋性质, "商铺");
  EXPECT_EQ(z->联系电话, "555");
  // Without a house nature the owner is still read, with an empty nature; the
  // lessee of such a unit is not.
  const qint64 乙租户 =
      t.db().insert("INSERT INTO 租赁户表 (ZH_ID, 户主名称, 联系电话) VALUES (?, '书店', '556')", {乙}, "租赁ID");
  const auto owner = 读取业户(t.db(), 乙);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->房屋性质, QString());
  EXPECT_FALSE(读取租赁户(t.db(), 乙租户));
  // Having some code is not enough: with '9' the lessee is still not read, with '1' he is. Only
  // the unit's row changes between these checks.
  t.db().exec("UPDATE 室表 SET 房屋性质 = '9' WHERE S_ID = ?", {室A1001});
  EXPECT_FALSE(读取租赁户(t.db(), 乙租户));
  t.db().exec("UPDATE 室表 SET 房屋性质 = '1' WHERE S_ID = ?", {室A1001});
  ASSERT_TRUE(读取租赁户(t.db(), 乙租户));
  EXPECT_EQ(读取租赁户(t.db(), 乙租户)->名称, "书店");
}

TEST_F(FrontDesk, ParkingTreeGroupsTheCurrentOwnSpacesOfEachGarage) {
  const QString d1 = id(登记1), d2 = id(登记2), q1 = id(产权1), d9 = id(登记无牌);
  // Both headings appear under each garage even when one has no spaces, as WG2 CQ shows. Spaces go
  // by number, so 登记2 on 001 precedes 登记1 on 002. The tag of a space repeats its id without the
  // letter, and a missing plate leaves a blank after the colon.
  EXPECT_EQ(shape(车位树(t.db(), "01")),
            QStringList({"KG1||G1 地下|1|",
                         "CG1 DJ|KG1|出租车位|4|",
                         "D" + d2 + "|CG1 DJ|车位：001 车牌：浙A1 王一|5|" + d2,
                         "D" + d1 + "|CG1 DJ|车位：002 车牌：浙A2 王二|5|" + d1,
                         "WG1 CQ|KG1|产权车位|4|",
                         "Q" + q1 + "|WG1 CQ|车位：011 车牌：P 产一|5|" + q1,
                         "KG2||G2 地面|1|",
                         "CG2 DJ|KG2|出租车位|4|",
                         "D" + d9 + "|CG2 DJ|车位：009 车牌： |5|" + d9,
                         "WG2 CQ|KG2|产权车位|4|"}));
}

TEST_F(FrontDesk, ContractTreeHoldsCurrentLeasesPerBuildingAndTerminationYears) {
  const QDate today = Clock::today();
  const QString a = id(楼A), b = id(楼B);
  // HT2 covers both buildings and appears under each, so the building id is part of the contract's
  // key to keep the two nodes distinct. The tag keeps the full location and the contract number,
  // joined by $$, whatever text is shown. Termination years run newest first, and the terminated
  // heading stays even when a building has none.
  EXPECT_EQ(shape(合同树(t.db(), "01", "", true, today)),
            QStringList({"L" + a + "||晴廊路88号A座|1|",
                         "L" + a + " LX|L" + a + "|履行中合同|8|",
                         // Without the "[…]" part; its end date today makes it overdue.
                         "HHT1L" + a + "|L" + a + " LX|101室 星河公司 [已超期]|7|[A座]101室$$HT1",
                         "HHT2L" + a + "|L" + a + " LX|晴廊路88号102 云海|7|晴廊路88号102$$HT2",
                         "Z" + a + " ZZ|L" + a + "|已中止合同|13|",
                         "@2025L" + a + "|Z" + a + " ZZ|2025年|7|",
                         "@2024L" + a + "|Z" + a + " ZZ|2024年|7|",
                         "L" + b + "||晴廊路9号|1|",
                         "L" + b + " LX|L" + b + "|履行中合同|8|",
                         "HHT2L" + b + "|L" + b + " LX|晴廊路88号102 云海|7|晴廊路88号102$$HT2",
                         "Z" + b + " ZZ|L" + b + "|已中止合同|13|"}));
  // By contract number, with the number shown; a scope keeps building B only.
  EXPECT_EQ(shape(合同树(t.db(), "01", b, false, today)),
            QStringList({"L" + b + "||晴廊路9号|1|", "L" + b + " LX|L" + b + "|履行中合同|8|",
                         "HHT2L" + b + "|L" + b + " LX|HT2 云海|7|晴廊路88号102$$HT2",
                         "Z" + b + " ZZ|L" + b + "|已中止合同|13|"}));
  // The day after HT1's end HT2 is overdue too.
  const std::vector<树节点> later = 合同树(t.db(), "01", "", true, today.addDays(1));
  // Index 3 is HT2 under building A, after the building, its current-lease heading and HT1.
  EXPECT_TRUE(later[3].文本.endsWith(" [已超期]"));
  // The contract tree stops at the year nodes; their contracts come from this call, which takes
  // the year node's text and its key as the parent. The flag chooses between location and contract
  // number as the text shown.
  EXPECT_EQ(shape(中止合同(t.db(), 楼A, "2025年", true, "@2025L" + a)),
            QStringList({"HHT5L" + a + "|@2025L" + a + "|旧约2025 星河公司|7|旧约2025$$HT5"}));
  EXPECT_EQ(shape(中止合同(t.db(), 楼A, "2024年", false, "@2024L" + a)),
            QStringList({"HHT4L" + a + "|@2024L" + a + "|HT4 星河公司|7|旧约2024$$HT4"}));
  // An empty location stays empty and does not fall back to the contract number.
  EXPECT_EQ(合同显示文本("", "HT9", true), QString());
  // The cut ends at the first closing bracket, so a later one remains in the text.
  EXPECT_EQ(合同显示文本("[甲]乙]丙", "HT9", true), QString("乙]丙"));
}

// Every kind of payer lists only its own open rows: a paid, settled,
// adjusted, pre-issued or refunded row, or a row of another payer, is never
// offered for collection again.
TEST_F(FrontDesk, EachPayerKindListsOnlyItsOpenRows) {
  struct Kind {
    应收种类 kind;
    QString column;
    QVariant payer, other;
  };
  // A contract is identified by text and the other payers by integer ids, hence the QVariant
  // fields.
  const std::vector<Kind> kinds{{应收种类::合同, "合同编号", "HT1", "HT2"},
                                {应收种类::业户, "ZH_ID", 甲, 乙},
                                {应收种类::租赁户, "ZL_ID", 咖啡店, 咖啡店 + 1},
                                {应收种类::车位登记, "DJ_ID", 登记1, 登记2},
                                {应收种类::车位产权, "CW_ID", 产权1, 产权1 + 100}};
  const QStringList states{"open", "paid", "settled", "adjusted", "pre-issued", "refunded"};
  for (const Kind& k : kinds) {
    // Each kind is judged on seven rows of its own: one per state, plus one of another payer.
    t.db().exec("DELETE FROM WYZJ");
    std::vector<qint64> open;
    for (const QString& s : states) {
      const qint64 r = row(k.column, k.payer, "02", "202601", "10", s);
      if (s == "open") open.push_back(r);
    }
    // The state is left at its default, which the lists in the later tests treat as open, so only
    // the payer can keep this row out.
    row(k.column, k.other, "02", "202601", "10");
    std::vector<qint64> listed;
    for (const 应收行& r : 读取应收(t.db(), k.kind, {k.payer.toString()}, false)) listed.push_back(r.ZJ_ID);
    EXPECT_EQ(listed, open) << k.column.toStdString();
  }
}

TEST_F(FrontDesk, OwnerRowsExcludeTheLesseesAndCarryTheirParkingRemark) {
  const qint64 mine = row("ZH_ID", 甲, "02", "202602", "1234.5");
  t.db().exec("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?", {登记1, mine});
  const qint64 lessee = row("ZL_ID", 咖啡店, "04", "202601", "-5");
  // The row now names both the owner and the lessee. The lessee's id decides: the owner's list has
  // two rows, not three, and the lessee's list has this one.
  t.db().exec("UPDATE WYZJ SET ZH_ID = ? WHERE ZJ_ID = ?", {甲, lessee});
  const qint64 first = row("ZH_ID", 甲, "01", "202603", "1");
  const auto rows = 读取应收(t.db(), 应收种类::业户, {QString::number(甲)}, false);
  ASSERT_EQ(rows.size(), 2u);
  // By item name: 物业管理费 sorts before 租金 in both engines' byte order.
  EXPECT_EQ(rows[0].ZJ_ID, mine);
  // Item code 01 comes second here, so the order does not follow the codes.
  EXPECT_EQ(rows[1].ZJ_ID, first);
  const 应收行& parked = rows[0];
  // The remark comes from the registration linked by the update above: space number, plate in
  // brackets, then the registration id.
  EXPECT_EQ(parked.备注, QString("地下 第002(浙A2) %1").arg(登记1));
  EXPECT_EQ(parked.金额->toString2(), QString("1234.50"));
  const auto lessees = 读取应收(t.db(), 应收种类::租赁户, {QString::number(咖啡店)}, false);
  ASSERT_EQ(lessees.size(), 1u);
  // A negative amount is still listed for collection and keeps its sign, with two decimals.
  EXPECT_EQ(lessees[0].金额->toString2(), QString("-5.00"));
  EXPECT_EQ(lessees[0].备注, QString());
}

TEST_F(FrontDesk, ListsSortByItemOrMonthAndParkingRowsCarryTheirSpace) {
  row("合同编号", "HT1", "02", "202601", "2");
  row("合同编号", "HT1", "01", "202602", "3", "open", "备");
  row("合同编号", "HT1", "01", "202601", "1");
  auto months = [](const std::vector<应收行>& rows) {
    QStringList out;
    for (const 应收行& r : rows) out << r.收费项目代号 + ":" + r.应收年月;
    return out;
  };
  // With false, the item leads and the month orders rows within it. With true, below, the month
  // leads, so 02:202601 moves ahead of both 01 rows.
  const auto byItem = 读取应收(t.db(), 应收种类::合同, {"HT1"}, false);
  EXPECT_EQ(months(byItem), QStringList({"01:202601", "01:202602", "02:202601"}));
  // The row's own remark 备 is kept, behind a prefix built from its month.
  EXPECT_EQ(byItem[1].备注, QString("从202602起备"));
  EXPECT_EQ(months(读取应收(t.db(), 应收种类::合同, {"HT1"}, true)), QStringList({"02:202601", "01:202601", "01:202602"}));
  // An empty contract number matches no rows.
  EXPECT_TRUE(读取应收(t.db(), 应收种类::合同, {""}, false).empty());

  row("DJ_ID", 登记1, "06", "202601", "300", "open", "月租");
  row("DJ_ID", 登记2, "06", "202601", "300");
  row("CW_ID", 产权1, "06", "202601", "150");
  const auto both = 读取应收(t.db(), 应收种类::车位登记, {QString::number(登记1), QString::number(登记2)}, false);
  ASSERT_EQ(both.size(), 2u);
  QStringList remarks{both[0].备注, both[1].备注};
  // Sorted first because the two rows share item and month, so the test does not depend on which
  // comes first.
  remarks.sort();
  EXPECT_EQ(remarks, QStringList({"车库:G1 车位:001 车牌:浙A1", "车库:G1 车位:002 车牌:浙A2 月租"}));
  EXPECT_TRUE(both[0].合并开票);
  const auto owned = 读取应收(t.db(), 应收种类::车位产权, {QString::number(产权1)}, false);
  ASSERT_EQ(owned.size(), 1u);
  // The row has no remark of its own, so nothing follows the plate, unlike 月租 above.
  EXPECT_EQ(owned[0].备注, QString("车库:G1 车位:011 车牌:P"));
  // No id at all lists nothing instead of failing.
  EXPECT_TRUE(读取应收(t.db(), 应收种类::车位登记, {}, false).empty());
}

TEST_F(FrontDesk, DueRowsAreThoseNotLaterThanTheCurrentMonth) {
  struct Case {
    QString month;
    QDate today;
    bool due;
  };
  // Only year and month count: 202702 is not due on the last day of January 2027. 202612 stays due
  // after the year changes, and a row without a month is due.
  const std::vector<Case> cases{{"202612", QDate(2026, 12, 31), true},  {"202701", QDate(2026, 12, 31), false},
                                {"202701", QDate(2027, 1, 1), true},    {"202612", QDate(2027, 1, 1), true},
                                {"", QDate(2027, 1, 1), true},          {"202702", QDate(2027, 1, 31), false}};
  for (const Case& c : cases)
    EXPECT_EQ(已到期(c.month, c.today), c.due) << c.month.toStdString() << " " << c.today.toString().toStdString();
}

}  // namespace
