// The demo data set held to the rules the program keeps, over the loaded demo
// database: every check lists the rows that break its rule, so a later demo
// file that breaks one names what it broke.
#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "app/catalog.h"
#include "demo/demo_data.h"
#include "property/property_common.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/books_check.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

namespace {

class DemoCoherence : public ::testing::Test {
 protected:
  // The demo as a first start loads it: its files, then the receivable rows
  // generated for the segments that have none.
  void SetUp() override { ASSERT_TRUE(catalog::loadDemo(t.db())); }

  // The first column of every row the statement returns, as text.
  QStringList rows(const QString& sql) {
    QStringList out;
    Query q = t.db().query(sql);
    while (q.next()) out << q.text(0);
    return out;
  }
  void expectNone(const char* what, const QString& sql) {
    const QStringList found = rows(sql);
    EXPECT_TRUE(found.isEmpty()) << what << ": " << found.mid(0, 20).join(" | ").toStdString()
                                 << (found.size() > 20 ? " …" : "");
  }
  QString day(const QString& column) { return t.db().dialect().date112(column); }
  QString cat(const QStringList& parts) { return t.db().dialect().concat(parts); }
  qint64 count(const QString& sql) { return dbvalue::integer(t.db().scalar(sql)); }

  // The demo and the tests run on a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
};

// A segment (alias s) whose rows generation prices: a fixed sum, or days
// counted; the others' rows come from meter readings and quantity entry.
const QString kPriced = "s.按抄见数 = 0 AND s.按数量 = 0 AND (s.按面积 = 0 OR s.按天计费 = 1)";

// The menu entries a post needs to answer its approval steps, and to open
// the front desk.
const char* const kRights =
    "SELECT 1 FROM 岗位权限设置 r INNER JOIN GroupPrivilege g ON g.GroupID = r.组代号 "
    "WHERE r.授权 = 1 AND g.Memo = 'qinglang' AND g.Popedom = 1 AND r.岗位代号 = %1 AND g.FormName = '%2'";

QString right(const QString& post, const QString& form) { return QString(kRights).arg(post, form); }

}  // namespace

// Every post on an approval path (the type's and each contract's copy) is a
// post of its department that someone holds, with the rights of the
// approval window and of its menu.
TEST_F(DemoCoherence, EveryApprovalPostCanAct) {
  for (const char* table : {"合同类型流转路径设置", "合同实际流转路径设置"}) {
    SCOPED_TRACE(table);
    const QString from = QString("SELECT DISTINCT ") + cat({"p.部门编号", "'/'", "p.岗位编号"}) + " FROM " + table + " p ";
    expectNone("steps of a post that is not of its department",
               from + "WHERE NOT EXISTS (SELECT 1 FROM 岗位信息new j WHERE j.岗位代号 = p.岗位编号 "
                      "AND j.职能部门代号 = p.部门编号)");
    expectNone("steps of a post nobody holds",
               from + "WHERE NOT EXISTS (SELECT 1 FROM 岗位员工new e WHERE e.岗位代号 = p.岗位编号 AND e.离岗日期 IS NULL)");
    for (const char* form : {"合同信息管理", "合同审批处理"})
      expectNone(form, from + "WHERE NOT EXISTS (" + right("p.岗位编号", form) + ")");
  }
  // 1001 answers both steps of the lease path: he holds both posts.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 岗位员工new WHERE 员工代号 = '1001' AND 离岗日期 IS NULL "
                  "AND 岗位代号 IN ('P0101', 'P0201')"),
            2);
}

// A cashier is a holder of a post with the front desk's right; when his
// building scope is set, it holds every building where a lease contract in
// effect of an office of his post's department lets a unit.
TEST_F(DemoCoherence, EveryCashiersScopeCoversTheDepartmentsContractsInEffect) {
  EXPECT_GT(count("SELECT COUNT(*) FROM 岗位员工new e WHERE e.离岗日期 IS NULL AND EXISTS (" +
                  right("e.岗位代号", "日常收款处理") + ")"),
            0);
  expectNone("buildings of contracts in effect outside a cashier's scope",
             "SELECT DISTINCT " + cat({"e.员工代号", "' '", "h.合同编号", "' '", "l.楼编号"}) +
                 " FROM 岗位员工new e INNER JOIN 岗位信息new j ON j.岗位代号 = e.岗位代号 "
                 "INNER JOIN 设置管理处 o ON o.对应部门代号 = j.职能部门代号 "
                 "INNER JOIN 合同信息 h ON h.区域代号 = o.GYD_DH "
                 "INNER JOIN 合同单元信息 u ON u.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID "
                 "INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
                 "WHERE e.离岗日期 IS NULL AND h.合同状态 = '履行中' AND h.合同中止日期 IS NULL AND u.终止日期 IS NULL "
                 "AND EXISTS (" + right("e.岗位代号", "日常收款处理") + ") "
                 "AND EXISTS (SELECT 1 FROM 楼域范围设置 z WHERE z.工号 = e.员工代号) "
                 "AND NOT EXISTS (SELECT 1 FROM 楼域范围设置 z WHERE z.工号 = e.员工代号 AND z.L_ID = l.L_ID)");
}

// Every account that a charge item, a tax setting, a voucher rule or a
// payment method names is in the chart of accounts.
TEST_F(DemoCoherence, EveryAccountNamedIsInTheChart) {
  struct Named {
    const char* table;
    const char* column;
  } named[] = {{"SetupSFXM", "对应科目"},        {"SetupSFXM", "应税科目"},
               {"税控盘收费项目设置", "应税科目"}, {"收款年月性质对应科目设置", "对应科目代号"},
               {"收款方式列表", "对应科目"},      {"票据开票数据", "科目代号"},
               {"票据开票数据", "应税科目"}};
  for (const Named& n : named) {
    const QString c = QString::fromUtf8(n.column);
    expectNone(n.table, QString("SELECT DISTINCT x.") + c + " FROM " + n.table + " x WHERE x." + c +
                            " IS NOT NULL AND x." + c + " <> '' AND NOT EXISTS (SELECT 1 FROM 财务科目 a WHERE a.科目代号 = x." +
                            c + ")");
  }
  EXPECT_GT(count("SELECT COUNT(*) FROM 财务科目"), 0);
}

// A contract that went past approval (approved, signed, in effect or
// terminated) whose type has an approval path carries the trail the
// approval window leaves: its copy of the path, every step answered with
// consent, 流转通过 and the end date of the flow.
TEST_F(DemoCoherence, ContractsPastApprovalPassedTheirPath) {
  const QString past =
      "SELECT h.合同编号 FROM 合同信息 h WHERE h.合同状态 IN ('审批通过', '签约完成', '履行中', '中止提交', '已中止') "
      "AND EXISTS (SELECT 1 FROM 合同类型流转路径设置 p WHERE p.合同类型编号 = h.合同类型) ";
  EXPECT_GT(count("SELECT COUNT(*) FROM (" + past + ") x"), 0);
  expectNone("without 流转通过 or the end of the flow", past + "AND (h.流转通过 IS NULL OR h.流转通过 <> 1 OR h.流转结束日期 IS NULL)");
  expectNone("without their copy of the path",
             past + "AND NOT EXISTS (SELECT 1 FROM 合同实际流转路径设置 a WHERE a.合同编号 = h.合同编号)");
  expectNone("with a path step never answered",
             past + "AND EXISTS (SELECT 1 FROM 合同实际流转路径设置 a WHERE a.合同编号 = h.合同编号 AND NOT EXISTS "
                    "(SELECT 1 FROM 合同流转信息表 f WHERE f.合同编号 = h.合同编号 AND f.部门编号 = a.部门编号 "
                    "AND f.岗位编号 = a.岗位编号 AND f.日期 IS NOT NULL AND f.同意 = 1))");
  expectNone("with an open or refused step",
             past + "AND EXISTS (SELECT 1 FROM 合同流转信息表 f WHERE f.合同编号 = h.合同编号 "
                    "AND (f.日期 IS NULL OR f.同意 IS NULL OR f.同意 <> 1 OR f.审批人 IS NULL))");
  // And the other way round: an approved flow ended.
  expectNone("passed but not ended",
             "SELECT 合同编号 FROM 合同信息 WHERE 流转通过 = 1 AND (流转结束日期 IS NULL OR 提交日期 IS NULL)");
}

// A collected row carries what the front desk's posting writes: the
// collector, its 收入 and the receipt it was collected on, which exists.
TEST_F(DemoCoherence, PaidRowsCarryTheirReceiptCollectorAndIncome) {
  const QString paid = "SELECT " + cat({"CAST(w.ZJ_ID AS VARCHAR(20))", "' '", "COALESCE(w.合同编号, '')"}) +
                       " FROM WYZJ w WHERE w.ZJ_SKRQ IS NOT NULL AND w.票据入库单编号 IS NOT NULL ";
  const QString any = "SELECT " + cat({"CAST(w.ZJ_ID AS VARCHAR(20))", "' '", "COALESCE(w.合同编号, '')"}) +
                      " FROM WYZJ w WHERE w.ZJ_SKRQ IS NOT NULL ";
  // Every paid row of the demo was collected at the front desk on a
  // receipt: it names its collector and method, whichever road set its date.
  expectNone("collected without collector or method",
             any + "AND (w.收款人 IS NULL OR w.收款人 = '' OR w.收款方式 IS NULL OR w.收款方式 = '')");
  expectNone("collected without a receipt", any + "AND (w.票据入库单编号 IS NULL OR w.发票号码 IS NULL)");
  expectNone("collected without 收入", any + "AND w.收入 IS NULL");
  expectNone("collected on a receipt without collector", paid + "AND (w.收款人 IS NULL OR w.收款人 = '')");
  expectNone("collected on a receipt without 收入", paid + "AND w.收入 IS NULL");
  expectNone("collected on a receipt without its number", paid + "AND w.发票号码 IS NULL");
  expectNone("collected on a receipt that does not exist",
             paid + "AND NOT EXISTS (SELECT 1 FROM 票据 b WHERE b.入库单编号 = w.票据入库单编号 AND b.票据编号 = w.发票号码) "
                    "AND NOT EXISTS (SELECT 1 FROM 票据自定义格式 f WHERE f.编号字 = w.票据入库单编号 AND f.票据管理 = 0)");
  // Within a receipt line, the rows' 收入 and their VAT shares add up to the
  // line: Σ amount = the line's amount, Σ (amount − 收入) = its VAT.
  const QString lines =
      "SELECT l.入库单编号, l.票据编号, l.收费项目代号, SUM(l.金额) AS 金额, SUM(l.税额) AS 税额 FROM 票据开票数据 l "
      "WHERE l.非日常 = 0 AND l.收费项目代号 IS NOT NULL GROUP BY l.入库单编号, l.票据编号, l.收费项目代号";
  const QString collected =
      "SELECT w.票据入库单编号 AS 入库单编号, w.发票号码 AS 票据编号, w.ZJ_LX AS 收费项目代号, SUM(w.ZJ_JE) AS 金额, "
      "SUM(w.ZJ_JE - w.收入) AS 税额 FROM WYZJ w WHERE w.ZJ_SKRQ IS NOT NULL AND w.票据入库单编号 IS NOT NULL "
      "GROUP BY w.票据入库单编号, w.发票号码, w.ZJ_LX";
  const QString where = cat({"r.入库单编号", "' '", "r.票据编号", "' '", "r.收费项目代号"});
  expectNone("receipt lines whose rows do not add up to them",
             "SELECT " + where + " FROM (" + collected + ") r INNER JOIN (" + lines +
                 ") l ON l.入库单编号 = r.入库单编号 AND l.票据编号 = r.票据编号 AND l.收费项目代号 = r.收费项目代号 "
                 "WHERE ABS(l.金额 - r.金额) > 0.001 OR ABS(l.税额 - r.税额) > 0.001");
  expectNone("rows collected on a receipt without their line",
             "SELECT " + where + " FROM (" + collected + ") r WHERE NOT EXISTS (SELECT 1 FROM 票据开票数据 l "
                 "WHERE l.入库单编号 = r.入库单编号 AND l.票据编号 = r.票据编号 AND l.收费项目代号 = r.收费项目代号)");
  EXPECT_GT(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 票据入库单编号 IS NOT NULL"), 5);
}

// A receivable row of a contract's charge item that has segments names the
// segment it is charged on, as generation and the entry of quantities write
// it, so that the segment's settlement, regeneration and deletion reach it;
// and a row names only a segment of its own contract and item. A month of
// such an item is charged once: one row of a contract, item and month (a
// credit beside it takes nothing from the tenant twice).
TEST_F(DemoCoherence, ReceivableRowsNameTheirSegment) {
  const QString row = "SELECT " +
                      cat({"CAST(w.ZJ_ID AS VARCHAR(20))", "' '", "w.合同编号", "' '", "w.ZJ_LX", "' '", "w.ZJ_CNY"}) +
                      " FROM WYZJ w WHERE ";
  expectNone("rows of an item with segments that name none",
             row +
                 "w.收费时段ID IS NULL AND w.合同编号 IS NOT NULL "
                 "AND EXISTS (SELECT 1 FROM 合同收费标准设置 s "
                 "WHERE s.合同编号 = w.合同编号 AND s.收费项目代号 = w.ZJ_LX AND " +
                 kPriced + ")");
  expectNone("rows naming a segment of another contract or item",
             row +
                 "w.收费时段ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM 合同收费标准设置 s "
                 "WHERE s.ID = w.收费时段ID AND s.合同编号 = w.合同编号 AND s.收费项目代号 = w.ZJ_LX)");
  const QString twice =
      "SELECT " + cat({"w.合同编号", "' '", "w.ZJ_LX", "' '", "w.ZJ_CNY"}) +
      " FROM WYZJ w WHERE w.合同编号 IS NOT NULL AND w.ZJ_JE > 0 "
      "AND EXISTS (SELECT 1 FROM 合同收费标准设置 s WHERE s.合同编号 = w.合同编号 AND s.收费项目代号 = w.ZJ_LX AND " +
      kPriced + ") GROUP BY w.合同编号, w.ZJ_LX, w.ZJ_CNY HAVING COUNT(*) > 1";
  expectNone("months charged twice", twice);
  EXPECT_GT(count("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID IS NOT NULL"), 20);
  // A month written by hand beside its generated row, naming no segment, is
  // found: the rent of HT2025-0012 this month once more.
  const QString month = Clock::today().toString("yyyyMM");
  t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT2025-0012', '01', ?, 9875.00)", {month});
  EXPECT_EQ(rows(twice), QStringList{"HT2025-0012 01 " + month});
}

// A receipt line carries its routine mark as the postings write it: 0 for a
// line of receivable rows (the rows collected on the receipt under its
// item), 1 for any other line; never none.
TEST_F(DemoCoherence, ReceiptLinesCarryTheRoutineMarkThePostingWrites) {
  const QString line = "SELECT " + cat({"l.入库单编号", "'/'", "l.票据编号", "' '", "COALESCE(l.项目, '')"}) +
                       " FROM 票据开票数据 l WHERE ";
  expectNone("lines without a routine mark", line + "l.非日常 IS NULL");
  expectNone("lines of receivable rows marked as other charges",
             line +
                 "l.非日常 = 1 AND EXISTS (SELECT 1 FROM WYZJ w WHERE w.票据入库单编号 = l.入库单编号 "
                 "AND w.发票号码 = l.票据编号 AND w.ZJ_LX = l.收费项目代号)");
}

// A receipt's lines sum to its header.
TEST_F(DemoCoherence, ReceiptLinesSumToTheirHeader) {
  expectNone("receipts whose lines do not sum to the header",
             "SELECT " + cat({"b.入库单编号", "' '", "b.票据编号"}) +
                 " FROM 票据 b INNER JOIN (SELECT 票据ID, SUM(金额) AS 金额, SUM(税额) AS 税额 FROM 票据开票数据 "
                 "GROUP BY 票据ID) l ON l.票据ID = b.ID WHERE ABS(COALESCE(b.金额, 0) - l.金额) > 0.001 "
                 "OR ABS(COALESCE(b.税额, 0) - COALESCE(l.税额, 0)) > 0.001");
}

// No unit is let twice over the same days from the day the demo is loaded
// on: two unit rows of a unit never hold one such day (a row holds day D
// while its 起始日期 is empty or on or before D and its 终止日期 is empty or
// after D). A renewal holds its predecessor's units beside it until it takes
// effect, as the renewal window leaves them.
TEST_F(DemoCoherence, NoUnitIsLetTwiceOverTheSameDays) {
  const QString today = Clock::today().toString("yyyyMMdd");
  auto later = [&](const QString& a, const QString& b) { return "CASE WHEN " + a + " > " + b + " THEN " + a + " ELSE " + b + " END"; };
  const QString sa = "COALESCE(" + day("a.起始日期") + ", '00000000')", ea = "COALESCE(" + day("a.终止日期") + ", '99999999')";
  const QString sb = "COALESCE(" + day("b.起始日期") + ", '00000000')", eb = "COALESCE(" + day("b.终止日期") + ", '99999999')";
  const QString from = later(later(sa, sb), "'" + today + "'");
  expectNone("units held twice",
             "SELECT " + cat({"CAST(a.单元ID AS VARCHAR(20))", "' '", "ha.合同编号", "' '", "hb.合同编号"}) +
                 " FROM 合同单元信息 a INNER JOIN 合同单元信息 b ON a.单元ID = b.单元ID AND a.ID < b.ID "
                 "INNER JOIN 合同信息 ha ON ha.ID = a.合同ID INNER JOIN 合同信息 hb ON hb.ID = b.合同ID "
                 "WHERE " + from + " < " + ea + " AND " + from + " < " + eb +
                 " AND COALESCE(ha.续签原合同编号, '') <> hb.合同编号 AND COALESCE(hb.续签原合同编号, '') <> ha.合同编号");
}

// Contracts and their unit rows as the contract save, the termination
// request and the renewal write them: a customer of the register; unit rows
// from a start date, ended only by a termination (on its date) or by the
// renewal taking effect.
TEST_F(DemoCoherence, ContractsLookAsTheContractWindowWritesThem) {
  expectNone("contracts without a customer of the register",
             "SELECT h.合同编号 FROM 合同信息 h WHERE h.客户编号 IS NULL OR NOT EXISTS "
             "(SELECT 1 FROM 客户信息 k WHERE k.客户编号 = h.客户编号)");
  expectNone("unit rows without a start", "SELECT h.合同编号 FROM 合同单元信息 u INNER JOIN 合同信息 h ON h.ID = u.合同ID "
                                          "WHERE u.起始日期 IS NULL");
  expectNone("unit rows ended although their contract was neither terminated nor renewed",
             "SELECT h.合同编号 FROM 合同单元信息 u INNER JOIN 合同信息 h ON h.ID = u.合同ID WHERE u.终止日期 IS NOT NULL "
             "AND NOT (h.合同中止日期 IS NOT NULL AND " + day("u.终止日期") + " = " + day("h.合同中止日期") + ") "
             "AND NOT EXISTS (SELECT 1 FROM 合同信息 n WHERE n.续签原合同编号 = h.合同编号 AND n.合同生效日期 IS NOT NULL)");
  expectNone("unit rows of unsaved contracts", "SELECT CAST(u.ID AS VARCHAR(20)) FROM 合同单元信息 u "
                                               "WHERE NOT EXISTS (SELECT 1 FROM 合同信息 h WHERE h.ID = u.合同ID)");
}


// Every way of paying that a receipt or a paid row names is one of the
// payment methods, so that an income voucher can take it.
TEST_F(DemoCoherence, EveryPaymentMethodUsedIsListed) {
  for (const char* from : {"票据 x WHERE x.收款方式 IS NOT NULL", "WYZJ x WHERE x.ZJ_SKRQ IS NOT NULL"})
    expectNone(from, QString("SELECT DISTINCT x.收款方式 FROM ") + from +
                         " AND x.收款方式 <> '' AND NOT EXISTS (SELECT 1 FROM 收款方式列表 m WHERE m.收款方式 = x.收款方式)");
  EXPECT_GT(count("SELECT COUNT(*) FROM 收款方式列表"), 0);
}

// A receipt that was issued and stands carries the lines the posting writes
// with it; an income voucher is saved with no debit amount on its header
// (a transfer voucher keeps its own).
TEST_F(DemoCoherence, ReceiptsHaveTheirLinesAndIncomeVouchersNoDebit) {
  expectNone("issued receipts without lines",
             "SELECT " + cat({"b.入库单编号", "'/'", "b.票据编号"}) +
                 " FROM 票据 b WHERE b.开票日期 IS NOT NULL AND b.作废日期 IS NULL "
                 "AND NOT EXISTS (SELECT 1 FROM 票据开票数据 l WHERE l.票据ID = b.ID)");
  expectNone("income vouchers with a debit amount",
             "SELECT 凭证编号 FROM 收入凭证 WHERE COALESCE(转帐, 0) <> 1 AND 借方金额 IS NOT NULL");
  EXPECT_GT(count("SELECT COUNT(*) FROM 收入凭证 WHERE COALESCE(转帐, 0) <> 1"), 0);
}

// Nothing was issued or collected after the day the demo is loaded.
TEST_F(DemoCoherence, NothingIsCollectedAfterTheLoadingDay) {
  const QString today = "'" + Clock::today().toString("yyyyMMdd") + "'";
  expectNone("receipts issued or collected later",
             "SELECT " + cat({"b.入库单编号", "'/'", "b.票据编号"}) + " FROM 票据 b WHERE " + day("b.开票日期") + " > " +
                 today + " OR " + day("b.收款日期") + " > " + today);
  expectNone("rows collected later", "SELECT CAST(ZJ_ID AS VARCHAR(20)) FROM WYZJ WHERE " + day("ZJ_SKRQ") + " > " + today);
}

// A contract that was signed carries its signing date, and one that took
// effect its date of effect, as 合同签订 and 合同生效 write them: not before
// its approval ended, and in effect not before it was signed. Without a
// signing date 中止日期 offers no calendar and the lease cannot be ended.
TEST_F(DemoCoherence, SignedContractsCarryTheirSigningAndEffectDates) {
  expectNone("signed without a signing date",
             "SELECT 合同编号 FROM 合同信息 WHERE 合同状态 IN ('签约完成', '履行中', '中止提交', '已中止') AND "
             "(合同签订日期 IS NULL OR " + day("合同签订日期") + " < " + day("流转结束日期") + ")");
  expectNone("in effect without a date of effect",
             "SELECT 合同编号 FROM 合同信息 WHERE 合同状态 IN ('履行中', '中止提交', '已中止') AND "
             "(合同生效日期 IS NULL OR " + day("合同生效日期") + " < " + day("合同签订日期") + ")");
}

// A contract past approval lets its units through unit rows (the monthly
// report and the receivable statistics find its rows through them), and its
// 座落 names the building of each unit as the contract save writes it, so
// that its notices are listed under the building.
TEST_F(DemoCoherence, ContractsLetTheirUnitsAndNameTheirBuildings) {
  expectNone("past approval without unit rows",
             "SELECT h.合同编号 FROM 合同信息 h WHERE h.合同状态 IN ('签约完成', '履行中', '中止提交', '已中止') "
             "AND NOT EXISTS (SELECT 1 FROM 合同单元信息 u WHERE u.合同ID = h.ID)");
  expectNone("座落 without a unit's building",
             "SELECT DISTINCT " + cat({"h.合同编号", "' '", "l.楼编号"}) +
                 " FROM 合同信息 h INNER JOIN 合同单元信息 u ON u.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID "
                 "INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE h.座落 IS NULL OR h.座落 NOT LIKE " +
                 cat({"'%'", property::楼宇地址SQL("l"), "'%'"}));
}

// A department that answers a step of a contract's approval path or of a
// memo flow manages the office of that contract or flow: the contract window
// and the memo's steps offer it only the offices of its department.
TEST_F(DemoCoherence, ApprovingDepartmentsManageTheOffice) {
  expectNone("contract path steps of a department without the contract's office",
             "SELECT DISTINCT " + cat({"a.部门编号", "' '", "h.区域代号", "' '", "h.合同编号"}) +
                 " FROM 合同实际流转路径设置 a INNER JOIN 合同信息 h ON h.合同编号 = a.合同编号 WHERE NOT EXISTS "
                 "(SELECT 1 FROM 职能部门对应管理项目设置 m WHERE m.职能部门编号 = a.部门编号 AND m.管理处代号 = h.区域代号)");
  expectNone("memo flow steps of a department without the flow's office",
             "SELECT DISTINCT " + cat({"s.部门编号", "' '", "f.管理处代号", "' '", "f.流程代号"}) +
                 " FROM 签报流程设置 s INNER JOIN 签报流程 f ON f.流程代号 = s.流程代号 WHERE NOT EXISTS "
                 "(SELECT 1 FROM 职能部门对应管理项目设置 m WHERE m.职能部门编号 = s.部门编号 AND m.管理处代号 = f.管理处代号)");
  EXPECT_GT(count("SELECT COUNT(*) FROM 签报流程设置"), 0);
}

// A notice type laid out in the database prints the amount of every charge
// item it takes: a 本月应收 field of all rows, or one of the item (by its code,
// or by its display name where the type goes by display names). Otherwise
// the item's amount is left blank while the total counts it.
TEST_F(DemoCoherence, NoticeLayoutsPrintEveryItemsAmount) {
  const QString all = "e.sFieldName = '本月应收'";
  const QString byCode = "k.按显示名 = 0 AND e.sFieldName LIKE '本月应收%' AND REPLACE(e.sFieldName, '_', '') <> e.sFieldName "
                         "AND (e.sDataType = t.收费项目 OR e.sDataType LIKE " + cat({"t.收费项目", "' %'"}) + ")";
  const QString byName = "k.按显示名 = 1 AND e.sFieldName = " + cat({"'本月应收_'", "t.收费项目"});
  expectNone("items whose amount the layout does not print",
             "SELECT " + cat({"t.类型", "' '", "t.收费项目"}) +
                 " FROM 通知单类型对应收费项目 t INNER JOIN 通知单类型 k ON k.类型名称 = t.类型 "
                 "WHERE EXISTS (SELECT 1 FROM 通知单类型设置 e WHERE e.类型名称 = t.类型) AND NOT EXISTS "
                 "(SELECT 1 FROM 通知单类型设置 e WHERE e.类型名称 = t.类型 AND e.iIndex = 5 AND "
                 "((k.按显示名 = 0 AND " + all + ") OR (" + byCode + ") OR (" + byName + ")))");
}
// The demo's books balance as every test's do: vouchers, receipts, their
// lines and rows, numbers, units and readings.
TEST_F(DemoCoherence, TheBooksBalance) { EXPECT_BOOKS_BALANCE(t.db()); }
