// The hand-over from a contract to its renewal: the old contract and its
// units end, current meter bindings are copied with their latest readings,
// deposits and deposit receipts move, each kind on its own; all in one
// transaction, once per pair even when two workstations do it at once.
#include <gtest/gtest.h>

#include <QMutex>
#include <map>
#include <stdexcept>

#include "tests/support/books_check.h"
#include "contracts/renewal_takeover.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/concurrent.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

const QDate kD(2024, 7, 1);
const QString kM = "202407";
const QString kEnd = "2024-07-01 00:00:00";

QVariant null() { return QVariant(QMetaType::fromType<QString>()); }

class RenewalTakeover : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    Database& db = t.db();
    for (const auto& [dh, xm, kind] : std::vector<std::tuple<QString, QString, QString>>{
             {"01", "租金", "日常收费"},
             {"07", "租赁押金", "押金"},
             {"08", "装修押金", "装修收费"},
             {"12", "水电押金", "押金"}})
      db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES (?, ?, ?)", {dh, xm, kind});
    原ID = contract("H01", 履行中, {室A101, 室A102});
    续ID = contract("H02", 签约完成, {室A101, 室A102});
    db.exec("UPDATE 合同信息 SET 续签原合同编号 = 'H01' WHERE 合同编号 = 'H02'");
    db.exec("UPDATE 合同信息 SET 对应续约合同编号 = 'H02' WHERE 合同编号 = 'H01'");
  }

  续签继承录入 input(const QString& P = "H01", const QString& S = "H02", const QDate& d = kD) {
    return {P, S, d, "D01", "1001"};
  }

  // A binding of the contract; `extra` sets further columns.
  qint64 binding(const QString& contract, qint64 unit, const QString& kind, const QString& meter,
                 const QVariantMap& extra = {}) {
    QStringList cols{"合同编号", "单元ID", "表具种类", "表具编号"};
    QVariantList vals{contract, unit, kind, meter};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
      cols << it.key();
      vals << it.value();
    }
    const QString marks = QStringList(QList<QString>(cols.size(), "?")).join(", ");
    return t.db().insert("INSERT INTO 单元表具设置 (" + cols.join(", ") + ") VALUES (" + marks + ")", vals,
                         "设置ID");
  }
  void reading(qint64 setting, const QString& contract, const QString& month, const QVariant& normal,
               const QVariant& offPeak = null()) {
    t.db().exec("INSERT INTO 单元抄表信息 (设置ID, 合同编号, 年月, 本月抄见数, 本月谷时抄见数) VALUES (?, ?, ?, ?, ?)",
                {setting, contract, month, normal, offPeak});
  }
  qint64 receivable(const QString& contract, const QString& item, const QVariantMap& extra = {}) {
    const qint64 id = t.db().insert(
        "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, ?, '202401', 5000)", {contract, item}, "ZJ_ID");
    for (auto it = extra.begin(); it != extra.end(); ++it)
      t.db().exec("UPDATE WYZJ SET " + it.key() + " = ? WHERE ZJ_ID = ?", {it.value(), id});
    return id;
  }
  qint64 receipt(const QString& contract, const QString& dept, const QStringList& items,
                 const QVariant& refunded = null()) {
    const qint64 id = t.db().insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 合同编号, 退款日期) VALUES ('R1', ?, ?, "
        "'2024-01-05 00:00:00', ?, ?)",
        {QString::number(++票号).rightJustified(8, '0'), dept, contract, refunded});
    for (const QString& item : items)
      t.db().exec("INSERT INTO 票据开票数据 (票据ID, 收费项目代号, 金额) VALUES (?, ?, 100)", {id, item});
    return id;
  }
  QString contractOf(const QString& table, const QString& key, qint64 id) {
    return dbvalue::text(t.db().scalar("SELECT 合同编号 FROM " + table + " WHERE " + key + " = ?", {id}));
  }
  // Every row of the tables the hand-over touches, as text, to tell that
  // nothing changed.
  QString snapshot() {
    QString out;
    for (const char* sql :
         {"SELECT ID, 合同编号, 合同状态, 中止原因, 合同中止日期 FROM 合同信息 ORDER BY ID",
          "SELECT ID, 合同ID, 终止日期 FROM 合同单元信息 ORDER BY ID",
          "SELECT 设置ID, 合同编号, 起始年月, 起始抄见数, 终止日期, 备注 FROM 单元表具设置 ORDER BY 设置ID",
          "SELECT ZJ_ID, 合同编号 FROM WYZJ ORDER BY ZJ_ID", "SELECT ID, 合同编号 FROM 票据 ORDER BY ID"}) {
      Query q = t.db().query(sql);
      while (q.next()) {
        for (int i = 0; i < q.columnCount(); ++i) out += q.text(i) + "|";
        out += "\n";
      }
    }
    return out;
  }

  qint64 原ID = 0, 续ID = 0;
  int 票号 = 0;
};

// The whole hand-over on a contract with two current meters, an ended one, a
// unit row given back earlier, a deposit and a deposit receipt.
TEST_F(RenewalTakeover, HandsTheContractItsUnitsMetersAndDepositsOver) {
  Database& db = t.db();
  db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, '2023-01-01 00:00:00', "
          "'2023-12-31 00:00:00')",
          {原ID, 室A103});
  const qint64 water = binding("H01", 室A102, "水表", "W-9",
                               {{"表具属性编号", "A1"}, {"项目ID", "05"}, {"附加费项目ID", "09"},
                                {"收费项目代号", "05"}, {"附加费收费项目代号", "09"}, {"固定单价", "3.2"},
                                {"附加费费率", "0.1"}, {"固定补贴金额", "15.5"}, {"收附加费", 1},
                                {"按使用数量", 1}, {"固定补贴", 1}, {"分摊", 1}, {"处理流程", 2}, {"倍率", 40},
                                {"起始年月", "202301"}, {"起始抄见数", 10}, {"备注", "原表"}, {"CZY_ID", "9"}});
  const qint64 power = binding("H01", 室A101, "电表", "E-1", {{"起始年月", "202301"}});
  const qint64 old = binding("H01", 室A101, "电表", "E-0", {{"终止日期", "2023-06-30 00:00:00"}});
  reading(water, "H01", "202405", 120.5, 7);
  reading(water, "H01", "202406", 130.25, 8.5);
  reading(power, "H01", "202406", 5000);
  reading(old, "H01", "202306", 999);
  const qint64 deposit = receivable("H01", "07");
  const qint64 slip = receipt("H01", "D01", {"07"});

  const 续签继承结果 r = 续签合同继承处理(db, input());
  EXPECT_EQ(r.状态, 续签继承状态::已继承);
  EXPECT_EQ(r.中止单元数, 2);
  EXPECT_EQ(r.删除续签表具数, 0);
  EXPECT_EQ(r.复制表具数, 2);
  EXPECT_EQ(r.结束表具数, 2);
  EXPECT_EQ(r.移交押金应收数, 1);
  EXPECT_EQ(r.移交押金票据数, 1);

  Query p = db.query("SELECT 合同状态, 中止原因, 合同中止日期 FROM 合同信息 WHERE 合同编号 = 'H01'");
  ASSERT_TRUE(p.next());
  EXPECT_EQ(p.text("合同状态"), QString("已中止"));
  EXPECT_EQ(p.text("中止原因"), QString("合同续签"));
  EXPECT_EQ(p.date("合同中止日期"), kD);
  // The renewal keeps its status: its caller puts it into effect.
  EXPECT_EQ(dbvalue::text(db.scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = 'H02'")), QString("签约完成"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ? AND 终止日期 = ?", {原ID, kEnd}), 2);
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 终止日期 FROM 合同单元信息 WHERE 单元ID = ?", {室A103})), QDate(2023, 12, 31));
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ? AND 终止日期 IS NULL", {续ID}), 2);

  // Copies in the order of kind, then meter: by the kinds' names, 水表
  // (U+6C34) comes before 电表 (U+7535).
  Query c = db.query("SELECT * FROM 单元表具设置 WHERE 合同编号 = 'H02' ORDER BY 设置ID");
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.text("表具编号"), QString("W-9"));
  EXPECT_EQ(c.integer("单元ID"), 室A102);
  EXPECT_EQ(c.text("表具种类"), QString("水表"));
  EXPECT_EQ(c.text("表具属性编号"), QString("A1"));
  EXPECT_EQ(c.text("项目ID"), QString("05"));
  EXPECT_EQ(c.text("附加费项目ID"), QString("09"));
  EXPECT_EQ(c.text("收费项目代号"), QString("05"));
  EXPECT_EQ(c.text("附加费收费项目代号"), QString("09"));
  EXPECT_EQ(c.money("固定单价"), *Money::parse("3.2"));
  EXPECT_EQ(c.money("附加费费率"), *Money::parse("0.1"));
  EXPECT_EQ(c.money("固定补贴金额"), *Money::parse("15.5"));
  for (const char* col : {"收附加费", "按使用数量", "固定补贴", "分摊"}) EXPECT_TRUE(c.boolean(col)) << col;
  EXPECT_EQ(c.integer("处理流程"), 2);
  EXPECT_EQ(c.integer("倍率"), 40);
  EXPECT_EQ(c.text("起始年月"), kM);
  EXPECT_EQ(c.money("起始抄见数"), *Money::parse("130.25"));
  EXPECT_EQ(c.money("谷时起始抄见数"), *Money::parse("8.5"));
  EXPECT_EQ(c.text("备注"), QString("续签合同继承表具"));
  EXPECT_EQ(c.text("CZY_ID"), QString("1001"));
  EXPECT_TRUE(c.isNull("终止日期"));
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.text("表具编号"), QString("E-1"));
  EXPECT_EQ(c.integer("单元ID"), 室A101);
  EXPECT_EQ(c.money("起始抄见数"), Money::fromInt(5000));
  EXPECT_TRUE(c.isNull("谷时起始抄见数"));
  EXPECT_FALSE(c.next());

  // The old current bindings end on D; the one ended before keeps its day.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'H01' AND 终止日期 = ?", {kEnd}), 2);
  EXPECT_EQ(dbvalue::date(db.scalar("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {old})), QDate(2023, 6, 30));
  EXPECT_EQ(contractOf("WYZJ", "ZJ_ID", deposit), QString("H02"));
  EXPECT_EQ(contractOf("票据", "ID", slip), QString("H02"));
}

// A contract without any meter ends with its units and hands nothing else
// over: its deposits and receipts stay, and so do the renewal's own bindings.
TEST_F(RenewalTakeover, WithoutMetersDepositsAndReceiptsStayWithTheOldContract) {
  const qint64 own = binding("H02", 室A101, "电表", "E-5", {{"起始年月", "202406"}});
  const qint64 deposit = receivable("H01", "07");
  const qint64 slip = receipt("H01", "D01", {"07"});
  const 续签继承结果 r = 续签合同继承处理(t.db(), input());
  EXPECT_EQ(r.状态, 续签继承状态::已继承);
  EXPECT_EQ(r.中止单元数, 2);
  EXPECT_EQ(r.删除续签表具数 + r.复制表具数 + r.结束表具数, 0);
  EXPECT_EQ(r.移交押金应收数, 0);
  EXPECT_EQ(r.移交押金票据数, 0);
  EXPECT_EQ(contractOf("WYZJ", "ZJ_ID", deposit), QString("H01"));
  EXPECT_EQ(contractOf("票据", "ID", slip), QString("H01"));
  EXPECT_EQ(contractOf("单元表具设置", "设置ID", own), QString("H02"));
  EXPECT_EQ(dbvalue::text(t.db().scalar("SELECT 合同状态 FROM 合同信息 WHERE 合同编号 = 'H01'")), QString("已中止"));
}

// Only ended bindings: the renewal's bindings go, none are made, the ended
// ones keep their day, deposits and receipts move.
TEST_F(RenewalTakeover, AllMetersEndedBeforeLeaveTheRenewalWithoutMeters) {
  const qint64 a = binding("H01", 室A101, "电表", "E-1", {{"终止日期", "2024-02-29 00:00:00"}});
  reading(a, "H01", "202402", 88);
  binding("H02", 室A101, "电表", "E-1", {{"起始年月", "202403"}});
  const qint64 deposit = receivable("H01", "07");
  const qint64 slip = receipt("H01", "D01", {"07"});
  const 续签继承结果 r = 续签合同继承处理(t.db(), input());
  EXPECT_EQ(r.删除续签表具数, 1);
  EXPECT_EQ(r.复制表具数, 0);
  EXPECT_EQ(r.结束表具数, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'H02'"), 0);
  EXPECT_EQ(dbvalue::date(t.db().scalar("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {a})),
            QDate(2024, 2, 29));
  EXPECT_EQ(contractOf("WYZJ", "ZJ_ID", deposit), QString("H02"));
  EXPECT_EQ(contractOf("票据", "ID", slip), QString("H02"));
}

// Whatever the renewal had, current or ended, is replaced by the copies.
TEST_F(RenewalTakeover, TheRenewalsEarlierMetersAreReplaced) {
  binding("H01", 室A101, "电表", "E-1");
  binding("H01", 室A102, "电表", "E-2");
  binding("H02", 室A101, "电表", "E-1", {{"起始年月", "202406"}});
  binding("H02", 室A103, "水表", "W-3", {{"终止日期", "2024-06-15 00:00:00"}});
  const 续签继承结果 r = 续签合同继承处理(t.db(), input());
  EXPECT_EQ(r.删除续签表具数, 2);
  EXPECT_EQ(r.复制表具数, 2);
  QStringList meters;
  Query q = t.db().query("SELECT 表具编号, 起始年月, 备注 FROM 单元表具设置 WHERE 合同编号 = 'H02' ORDER BY 设置ID");
  while (q.next()) {
    meters << q.text("表具编号");
    EXPECT_EQ(q.text("起始年月"), kM);
    EXPECT_EQ(q.text("备注"), QString("续签合同继承表具"));
  }
  EXPECT_EQ(meters, QStringList({"E-1", "E-2"}));
}

// The start readings: the latest month under the old contract, each maximum
// of that month on its own, the normal one rounded to 分 and the off-peak one
// as stored; a meter never read starts empty.
TEST_F(RenewalTakeover, StartReadingsComeFromTheLatestMonthOfTheOldContract) {
  struct Case {
    const char* meter;
    std::vector<std::tuple<QString, QString, QVariant, QVariant>> readings;  // contract, month, normal, off-peak
    QVariant normal, offPeak;  // expected; null: empty
  };
  const std::vector<Case> cases = {
      {"M1", {}, null(), null()},
      // Two rows in the latest month: the maxima come from different rows;
      // an earlier month with larger readings does not count.
      {"M2",
       {{"H01", "202405", "900", "900"},
        {"H01", "202406", "150.5", "3"},
        {"H01", "202406", "140", "7.25"}},
       "150.50",
       "7.25"},
      // Readings of another contract for the same binding do not count.
      {"M3", {{"H01", "202404", "60", "6"}, {"H09", "202406", "70", "7"}}, "60.00", "6"},
      // Rounding half away from zero for the start reading only.
      {"M4", {{"H01", "202406", "1234.565", "12.3456"}}, "1234.57", "12.3456"},
      {"M5", {{"H01", "202406", "99.9949", "0.0051"}}, "99.99", "0.0051"},
      {"M6", {{"H01", "202406", "0.125", null()}}, "0.13", null()},
  };
  for (const Case& c : cases) {
    const qint64 id = binding("H01", 室A101, "电表", c.meter);
    for (const auto& [contract, month, normal, offPeak] : c.readings) reading(id, contract, month, normal, offPeak);
  }
  ASSERT_EQ(续签合同继承处理(t.db(), input()).复制表具数, int(cases.size()));
  for (const Case& c : cases) {
    Query q = t.db().query("SELECT 起始年月, 起始抄见数, 谷时起始抄见数 FROM 单元表具设置 WHERE 合同编号 = 'H02' "
                           "AND 表具编号 = ?",
                           {QString(c.meter)});
    ASSERT_TRUE(q.next()) << c.meter;
    EXPECT_EQ(q.text("起始年月"), kM) << c.meter;
    for (const auto& [col, want] : {std::pair{"起始抄见数", c.normal}, std::pair{"谷时起始抄见数", c.offPeak}}) {
      if (want.isNull())
        EXPECT_TRUE(q.isNull(col)) << c.meter << " " << col;
      else
        EXPECT_EQ(q.money(col), *Money::parse(want.toString())) << c.meter << " " << col;
    }
  }
}

// Switches left empty become off, the formula 0 and the multiplier 1; other
// empty columns stay empty.
TEST_F(RenewalTakeover, EmptySwitchesGetTheirDefaultsOtherEmptyColumnsStayEmpty) {
  binding("H01", 室A101, "电表", "E-1");
  ASSERT_EQ(续签合同继承处理(t.db(), input()).复制表具数, 1);
  Query q = t.db().query("SELECT * FROM 单元表具设置 WHERE 合同编号 = 'H02'");
  ASSERT_TRUE(q.next());
  for (const char* col : {"收附加费", "按使用数量", "固定补贴", "分摊", "处理流程"}) {
    EXPECT_FALSE(q.isNull(col)) << col;
    EXPECT_EQ(q.integer(col), 0) << col;
  }
  EXPECT_EQ(q.integer("倍率"), 1);
  for (const char* col : {"表具属性编号", "项目ID", "附加费项目ID", "收费项目代号", "附加费收费项目代号", "固定单价",
                          "附加费费率", "固定补贴金额", "起始抄见数", "谷时起始抄见数", "ZH_ID", "终止日期"})
    EXPECT_TRUE(q.isNull(col)) << col;
}

// Deposit receivables not refunded move, paid or not; refunded ones and
// other items stay.
TEST_F(RenewalTakeover, OnlyDepositReceivablesNotRefundedMove) {
  struct Case {
    const char* what;
    QString contract, item;
    QVariantMap extra;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"unpaid deposit", "H01", "07", {}, true},
      {"paid deposit", "H01", "07", {{"ZJ_SKRQ", "2024-01-05 00:00:00"}, {"发票号码", "00000001"}}, true},
      {"deposit of another deposit item", "H01", "12", {}, true},
      {"refunded deposit", "H01", "07", {{"ZJ_TKRQ", "2024-05-01 00:00:00"}}, false},
      {"rent", "H01", "01", {}, false},
      {"renovation deposit, not of the deposit kind", "H01", "08", {}, false},
      {"deposit of another contract", "H03", "07", {}, false},
  };
  binding("H01", 室A101, "电表", "E-1", {{"终止日期", "2024-02-29 00:00:00"}});  // deposits go with a meter
  std::vector<qint64> ids;
  for (const Case& c : cases) ids.push_back(receivable(c.contract, c.item, c.extra));
  EXPECT_EQ(续签合同继承处理(t.db(), input()).移交押金应收数, 3);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(contractOf("WYZJ", "ZJ_ID", ids[i]), cases[i].moves ? QString("H02") : cases[i].contract)
        << cases[i].what;
}

// Receipts of the department, not refunded, with a deposit line move once;
// the others stay.
TEST_F(RenewalTakeover, OnlyDepositReceiptsOfTheDepartmentNotRefundedMove) {
  struct Case {
    const char* what;
    QString contract, dept;
    QStringList items;
    QVariant refunded;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"deposit receipt", "H01", "D01", {"07"}, null(), true},
      {"several deposit lines and rent", "H01", "D01", {"07", "12", "07", "01"}, null(), true},
      {"another department", "H01", "D02", {"07"}, null(), false},
      {"refunded", "H01", "D01", {"07"}, "2024-05-01 00:00:00", false},
      {"rent only", "H01", "D01", {"01"}, null(), false},
      {"renovation deposit only", "H01", "D01", {"08"}, null(), false},
      {"no lines", "H01", "D01", {}, null(), false},
      {"another contract", "H03", "D01", {"07"}, null(), false},
  };
  binding("H01", 室A101, "电表", "E-1", {{"终止日期", "2024-02-29 00:00:00"}});  // receipts go with a meter
  std::vector<qint64> ids;
  for (const Case& c : cases) ids.push_back(receipt(c.contract, c.dept, c.items, c.refunded));
  const qint64 receipts = count("SELECT COUNT(*) FROM 票据");
  EXPECT_EQ(续签合同继承处理(t.db(), input()).移交押金票据数, 2);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(contractOf("票据", "ID", ids[i]), cases[i].moves ? QString("H02") : cases[i].contract)
        << cases[i].what;
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据"), receipts);
}

// A second run for the same pair, even with another date, changes nothing:
// the renewal keeps its copies and the old contract its end.
TEST_F(RenewalTakeover, ASecondRunForTheSamePairChangesNothing) {
  const qint64 a = binding("H01", 室A101, "电表", "E-1");
  reading(a, "H01", "202406", 42);
  receivable("H01", "07");
  receipt("H01", "D01", {"07"});
  ASSERT_EQ(续签合同继承处理(t.db(), input()).状态, 续签继承状态::已继承);
  const QString after = snapshot();
  const 续签继承结果 again = 续签合同继承处理(t.db(), input("H01", "H02", QDate(2024, 9, 1)));
  EXPECT_EQ(again.状态, 续签继承状态::已继承过);
  EXPECT_EQ(again.中止单元数 + again.删除续签表具数 + again.复制表具数 + again.结束表具数 + again.移交押金应收数 +
                again.移交押金票据数,
            0);
  EXPECT_EQ(snapshot(), after);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'H02' AND 终止日期 IS NULL"), 1);
}

// The old contract ends whatever stage it is in, unless a renewal ended it.
TEST_F(RenewalTakeover, TheOldContractEndsInAnyStageButOnceByARenewal) {
  struct Case {
    const char* status;
    const char* reason;
    续签继承状态 result;
  };
  const Case cases[] = {
      {"履行中", nullptr, 续签继承状态::已继承},
      {"中止提交", "提前退租", 续签继承状态::已继承},
      {"已中止", "租期届满", 续签继承状态::已继承},
      {"已中止", "合同续签", 续签继承状态::已继承过},
  };
  binding("H01", 室A101, "电表", "E-1", {{"终止日期", "2024-02-29 00:00:00"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.reason ? c.reason : ""));
    t.db().exec("UPDATE 合同信息 SET 合同状态 = ?, 中止原因 = ?, 合同中止日期 = NULL WHERE 合同编号 = 'H01'",
                {QString(c.status), c.reason ? QVariant(QString(c.reason)) : null()});
    const qint64 deposit = receivable("H01", "07");
    EXPECT_EQ(续签合同继承处理(t.db(), input()).状态, c.result);
    const bool handed = c.result == 续签继承状态::已继承;
    EXPECT_EQ(contractOf("WYZJ", "ZJ_ID", deposit), handed ? QString("H02") : QString("H01"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01' AND 合同状态 = '已中止' AND "
                    "中止原因 = '合同续签'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H01' AND 合同中止日期 IS NOT NULL"),
              handed ? 1 : 0);
  }
}

// Wrong input is refused before anything is written; an unknown old
// contract changes nothing.
TEST_F(RenewalTakeover, RefusesWrongInputAndLeavesUnknownContractsAlone) {
  binding("H01", 室A101, "电表", "E-1");
  receivable("H01", "07");
  receivable("HX", "07");
  const QString before = snapshot();
  for (const 续签继承录入& in : {input("", "H02"), input("H01", " "), input("H01", "H01"),
                                 input("H01", "H02", QDate())})
    EXPECT_THROW(续签合同继承处理(t.db(), in), std::invalid_argument) << in.原合同编号.toStdString();
  EXPECT_EQ(续签合同继承处理(t.db(), input("HX", "H02")).状态, 续签继承状态::无原合同);
  EXPECT_EQ(snapshot(), before);
}

// A refusing trigger on the receipts makes the last step fail: every step
// before it is undone. The trigger is the engine's own; it goes with the
// test.
class RefusedReceipts {
 public:
  explicit RefusedReceipts(Database& db) : db_(db) {
    if (db.engine() == Engine::SQLite) {
      db.exec("CREATE TRIGGER 拒绝票据变更 BEFORE UPDATE ON 票据 BEGIN SELECT RAISE(ABORT, '票据已锁定'); END");
    } else {
      db.exec("CREATE OR REPLACE FUNCTION 拒绝票据变更() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '票据已锁定'; "
              "END $$ LANGUAGE plpgsql");
      db.exec("CREATE TRIGGER 拒绝票据变更 BEFORE UPDATE ON 票据 FOR EACH ROW EXECUTE FUNCTION 拒绝票据变更()");
    }
  }
  ~RefusedReceipts() {
    try {
      if (db_.engine() == Engine::SQLite) {
        db_.exec("DROP TRIGGER IF EXISTS 拒绝票据变更");
      } else {
        db_.exec("DROP TRIGGER IF EXISTS 拒绝票据变更 ON 票据");
        db_.exec("DROP FUNCTION IF EXISTS 拒绝票据变更()");
      }
    } catch (...) {
    }
  }

 private:
  Database& db_;
};

TEST_F(RenewalTakeover, AFailingStepUndoesTheWholeHandOver) {
  const qint64 a = binding("H01", 室A101, "电表", "E-1");
  reading(a, "H01", "202406", 42);
  binding("H02", 室A102, "电表", "E-7");
  receivable("H01", "07");
  receipt("H01", "D01", {"07"});
  const QString before = snapshot();
  {
    RefusedReceipts refused(t.db());
    EXPECT_THROW(续签合同继承处理(t.db(), input()), DbError);
    EXPECT_FALSE(t.db().inTransaction());
    EXPECT_EQ(snapshot(), before);
  }
  // Once the receipts can be changed again the hand-over goes through.
  EXPECT_EQ(续签合同继承处理(t.db(), input()).移交押金票据数, 1);
}

// Inside the caller's transaction the hand-over lands or goes with it; a
// run that finds the work done leaves the caller's transaction usable.
TEST_F(RenewalTakeover, JoinsTheCallersTransaction) {
  binding("H01", 室A101, "电表", "E-1");
  receivable("H01", "07");
  const QString before = snapshot();
  try {
    Transaction tx(t.db());
    EXPECT_EQ(续签合同继承处理(t.db(), input()).状态, 续签继承状态::已继承);
    EXPECT_TRUE(t.db().inTransaction());
    throw std::runtime_error("the caller's own update failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(snapshot(), before);

  {
    Transaction tx(t.db());
    续签合同继承处理(t.db(), input());
    t.db().exec("UPDATE 合同信息 SET 合同状态 = '履行中' WHERE 合同编号 = 'H02'");
    tx.commit();
  }
  {
    Transaction tx(t.db());
    EXPECT_EQ(续签合同继承处理(t.db(), input()).状态, 续签继承状态::已继承过);
    t.db().exec("UPDATE 合同信息 SET 合同签订日期 = '2024-06-20 00:00:00' WHERE 合同编号 = 'H02'");
    EXPECT_NO_THROW(tx.commit());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 WHERE 合同编号 = 'H02' AND 合同状态 = '履行中' AND "
                  "合同签订日期 = '2024-06-20 00:00:00'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = 'H02'"), 1);
}

// Two workstations put the same renewals into effect at the same moment:
// each pair is handed over once, with one set of copied meters.
TEST_F(RenewalTakeover, TwoWorkstationsAtOnceHandEachPairOverOnce) {
  constexpr int kPairs = 6;
  for (int i = 0; i < kPairs; ++i) {
    const QString P = QString("P%1").arg(i), S = QString("S%1").arg(i);
    contract(P, 履行中, {});
    contract(S, 签约完成, {});
    for (const char* meter : {"E-1", "E-2"}) {
      const qint64 b = binding(P, 室A101, "电表", meter);
      reading(b, P, "202406", 100 + i);
    }
    receivable(P, "07");
    receipt(P, "D01", {"07", "07"});
  }
  std::map<QString, int> handed;
  QMutex lock;
  const QStringList errors = 同时运行(t.connection(), {"A", "B"}, [&](const Database& db, const QString&) {
    for (int i = 0; i < kPairs; ++i) {
      const 续签继承结果 r = 续签合同继承处理(db, input(QString("P%1").arg(i), QString("S%1").arg(i)));
      QMutexLocker l(&lock);
      if (r.状态 == 续签继承状态::已继承) ++handed[QString("P%1").arg(i)];
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(int(handed.size()), kPairs);
  for (const auto& [pair, times] : handed) EXPECT_EQ(times, 1) << pair.toStdString();
  for (int i = 0; i < kPairs; ++i) {
    const QString S = QString("S%1").arg(i);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 = ?", {S}), 2) << S.toStdString();
    EXPECT_EQ(count("SELECT COUNT(DISTINCT 表具编号) FROM 单元表具设置 WHERE 合同编号 = ?", {S}), 2);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 LIKE 'P%' AND 终止日期 IS NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 LIKE 'S%'"), kPairs);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 合同编号 LIKE 'S%'"), kPairs);
  EXPECT_BOOKS_BALANCE(t.db());
}

}  // namespace
