// Three workstations on one small estate, each reading a screen at one step
// and saving from it at a later one, in an order drawn from a seed:
// collections (without receipt, on a receipt, pre-issued), voids, reopenings,
// confirmations of pre-issued receipts, income vouchers built and saved,
// vouchers voided, settlements of terminated leases and receivable rows split. The books check runs after
// every step and at the end; a failure names the seed, which replays the run
// (QL_INTERLEAVING_SEED).
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <optional>
#include <random>

#include "billing/receivable_adjustment.h"
#include "billing/receivable_rules.h"
#include "collection/posting.h"
#include "contracts/closeout/closeout.h"
#include "invoicing/register_operations.h"
#include "tests/support/books_check.h"
#include "tests/support/test_database.h"
#include "vouchers/voucher_book.h"

namespace {

// Plays a random schedule in which reading and saving are separate steps, so that one
// workstation's save can meet data another has changed since it was read. screen() reads through a
// workstation's connection and returns the save as a closure over the values read; the test loop
// runs that closure when the same workstation is drawn again. Dates and times are constants and
// the choices come from one seeded generator, which is what lets a seed repeat a run.
const QDate kToday(2026, 12, 15);
const int kContracts = 20;
// Enough for the default 500 steps: each number used takes a read and a save, so at most about 250
// go. In a longer run that uses them up, screen() finds no free number and returns nothing to
// save.
const int kNumbers = 700;
const int kTerminated = 4;  // HT-S1 … HT-S4, terminated on 2026-10-20
const QDate kTermination(2026, 10, 20);

void estate(const Database& db) {
  Transaction tx(db);
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '晴廊中心', 1, 'D01')");
  db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '租金收入'), ('2221', '应交税费')");
  // Each nature gets an account because the voucher build throws 凭证缺科目 when one is missing, and
  // screen() counts that as a failure.
  for (const char* nature : {"收历年", "收当年", "预收当年", "预收明年"})
    db.exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '租金', ?, '6001')",
            {QString(nature)});
  db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金')");
  db.exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
  db.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('01', '普通发票', 0)");
  db.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', '01')");
  for (int n = 1; n <= kNumbers; ++n)
    db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {QString::number(n).rightJustified(5, '0')});
  // Twenty contracts of thirteen months each (December 2025 to December 2026).
  for (int k = 1; k <= kContracts; ++k) {
    const QString contract = QString("HT-%1").arg(k, 2, 10, QChar('0'));
    db.exec("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 起租日期, 流转通过) VALUES (?, '01', ?, '2025-12-01 00:00:00', 1)",
            {contract, "租户" + contract});
    for (int m = 0; m < 13; ++m) {
      const QDate month = QDate(2025, 12, 1).addMonths(m);
      // Amounts differ within a contract: HT-03 in its third month (m = 2) owes 1000 + 30 + 2 =
      // 1,032.
      插入测试应收行(db, month.toString("yyyyMM"),
                {{"合同编号", contract}, {"ZJ_JE", QString::number(1000 + 10 * k + m)}});
    }
  }
  // Four terminated leases of 1,000.00 a month awaiting settlement.
  db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('D01', '商管一部', 'C1')");
  for (int k = 1; k <= kTerminated; ++k) {
    const QString contract = QString("HT-S%1").arg(k);
    db.exec("INSERT INTO 合同信息 (合同编号, 合同名称, 对方单位, 区域代号, 起租日期, 合同生效日期, 合同中止日期, 面积, "
            "合同状态, 流转通过) VALUES (?, '租赁合同', ?, '01', '2026-01-01 00:00:00', '2026-01-01 00:00:00', ?, 100, "
            "'已中止', 1)",
            {contract, "租户" + contract, QDateTime(kTermination, QTime(0, 0)).toString("yyyy-MM-dd HH:mm:ss")});
    const qint64 segment = db.insert(
        "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
        "按抄见数, 单价, 固定金额, 计费间隔, 计费日期) VALUES (?, '01', '租金', '2026-01-01 00:00:00', "
        "'2026-12-31 00:00:00', 0, 0, 0, 0, 0, 1000, 1, 1)",
        {contract}, "ID");
    // Charged to December although the lease ends on 20 October, so the settlement meets months
    // beyond the termination.
    for (int m = 1; m <= 12; ++m)
      插入测试应收行(db, QDate(2026, m, 1).toString("yyyyMM"),
                {{"合同编号", contract}, {"ZJ_JE", "1000"}, {"收费时段ID", segment}});
  }
  // Committed before SetUp opens the other two connections, which would not see the estate
  // otherwise.
  tx.commit();
}

// Maps 0 to 19 to HT-01 … HT-20 and 20 to 23 to HT-S1 … HT-S4; k must stay below kContracts +
// kTerminated.
QString anyContract(int k) {
  return k < kContracts ? QString("HT-%1").arg(k + 1, 2, 10, QChar('0')) : QString("HT-S%1").arg(k - kContracts + 1);
}

// An empty pending means the workstation has nothing on its screen and reads on its next turn. The
// text in what belongs to the last screen that led to a save.
struct Workstation {
  QString name;
  Database db;
  std::function<void()> pending;  // the save of what its screen shows
  QString what;
};

class Interleaving : public ::testing::Test {
 protected:
  // Saves keep a reference to their Workstation, so ws must not grow once SetUp is done: a
  // reallocation would leave those references dangling.
  void SetUp() override {
    estate(t.db());
    ws.push_back({"A", t.db(), {}, {}});
    ws.push_back({"B", t.openSecond(), {}, {}});
    ws.push_back({"C", t.openSecond(), {}, {}});
  }

  // Oldest month first, with ZJ_ID to break ties, so a seed draws from the same order each time
  // and collections take the oldest rows.
  std::vector<std::pair<qint64, Money>> openRows(const Database& db, const QString& contract) {
    std::vector<std::pair<qint64, Money>> out;
    Query q = db.query("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE 合同编号 = ? AND " + billing::应收未收条件() +
                           " ORDER BY ZJ_CNY, ZJ_ID",
                       {contract});
    while (q.next()) out.push_back({q.integer("ZJ_ID"), q.money("ZJ_JE")});
    return out;
  }
  QStringList column(const Database& db, const QString& sql) {
    QStringList out;
    Query q = db.query(sql);
    while (q.next()) out << q.text(0);
    return out;
  }
  // v must not be empty, as size() − 1 would wrap around to a huge index. Callers return early on
  // an empty list.
  template <class T>
  const T& pick(const std::vector<T>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)];
  }
  QString pick(const QStringList& v) { return v[std::uniform_int_distribution<qsizetype>(0, v.size() - 1)(rng)]; }
  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // Reads a screen on workstation w and returns the save it leads to.
  std::function<void()> screen(Workstation& w) {
    const Database& db = w.db;
    // Out of 100: 45 collections, 10 voids or reopenings, 7 confirmations, 18 vouchers, 10
    // settlements, 4 voided vouchers and 6 splits.
    const int kind = roll(100);
    if (kind < 45) {
      const QString contract = anyContract(roll(kContracts + kTerminated));
      const auto open = openRows(db, contract);
      if (open.empty()) return {};
      const size_t n = std::min<size_t>(open.size(), 1 + roll(3));
      std::vector<std::pair<qint64, Money>> rows(open.begin(), open.begin() + n);
      const int road = roll(10);  // 0-2 without receipt, 3-7 receipt, 8-9 pre-issued
      collection::收款记录 c;
      c.部门编号 = "D01";
      c.收款日期 = c.开票日期 = kToday;
      c.收款方式 = "现金";
      c.当前姓名 = "张明";
      if (road < 3) {
        for (const auto& r : rows) c.应收.push_back(r.first);
        w.what = "collects " + contract + " without receipt";
      } else {
        const QStringList free = column(db, "SELECT 票据编号 FROM 票据 WHERE 入库单编号 = 'B1' AND 开票日期 IS NULL "
                                            "AND 作废日期 IS NULL ORDER BY 票据编号");
        if (free.isEmpty()) return {};
        c.预开 = road >= 8;
        c.入库单编号 = "B1";
        // One of the first three free numbers, so two workstations can easily hold the same number
        // on screen and the later save finds it taken.
        c.票据编号 = free[std::min<qsizetype>(free.size() - 1, roll(3))];
        c.付款人 = collection::付款人种类::合同;
        c.付款人ID = contract;
        c.付款人名称 = "租户" + contract;
        c.开票人 = c.收款人 = "张明";
        collection::过账开票行 l;
        l.项目 = "租金";
        l.日常 = true;
        l.科目代号 = "6001";
        l.收费项目代号 = "01";
        l.应税科目 = "2221";
        l.税率 = Money::parseOrZero("0.06");
        Money total;
        for (const auto& [id, amount] : rows) {
          l.应收.push_back({id, amount});
          total += amount;
        }
        l.金额 = total;
        l.税额 = collection::含税额(total, l.税率);
        // Net is found by subtraction, not by a rounding of its own, so net and tax add up to the
        // total to the cent.
        l.不含税金额 = total - l.税额;
        c.金额 = total;
        c.税额 = l.税额;
        c.行.push_back(l);
        w.what = QString("%1 %2 on B1/%3").arg(c.预开 ? "pre-issues" : "collects", contract, c.票据编号);
      }
      // c is copied into the closure, so the save works with the rows, amounts and number as read,
      // however stale. w is a reference, as its connection is used at save time.
      return [&w, c] { collection::记录收款(w.db, c, QDateTime(kToday, QTime(10, 0))); };
    }
    if (kind < 55) {
      const QStringList issued = column(db, "SELECT 票据编号 FROM 票据 WHERE 入库单编号 = 'B1' AND 开票日期 IS NOT NULL "
                                              "AND 作废日期 IS NULL");
      if (issued.isEmpty()) return {};
      const QString no = pick(issued);
      if (roll(2)) {
        w.what = "voids B1/" + no;
        return [&w, no] { invoicing::票据作废(w.db, "B1", no, kToday, "作废", "张明"); };
      }
      w.what = "reopens B1/" + no;
      return [&w, no] { invoicing::票据重开(w.db, "B1", no); };
    }
    if (kind < 62) {
      const QStringList pre = column(db, "SELECT 票据编号 FROM 票据 WHERE 入库单编号 = 'B1' AND 开票日期 IS NOT NULL "
                                           "AND 收款日期 IS NULL AND 作废日期 IS NULL");
      if (pre.isEmpty()) return {};
      const QString no = pick(pre);
      w.what = "confirms the payment of B1/" + no;
      return [&w, no] { invoicing::预开收款确认(w.db, "D01", "B1", no, kToday, "张明", "现金"); };
    }
    if (kind < 80) {
      vouchers::收入凭证输入 in;
      in.部门编号 = "D01";
      in.截止日期 = kToday;
      in.收款方式 = QStringList{"现金"};
      std::optional<vouchers::收入凭证草稿> draft;
      try {
        draft = vouchers::生成收入凭证(db, in);
      } catch (const vouchers::凭证缺科目& e) {
        ADD_FAILURE() << "the build found receipts without account: " << e.what();
        return {};
      }
      if (draft->空()) return {};
      w.what = "saves the income voucher it built (" + draft->合计.toString2() + ")";
      return [&w, v = *draft] {
        vouchers::制单信息 who;
        who.部门编号 = "D01";
        who.制单人 = "张明";
        who.时刻 = QDateTime(kToday, QTime(11, 0));
        // Another workstation may have taken the receipts after the draft was built, and then a
        // refused save is a right outcome. Other exceptions are not caught here and fail the test.
        try {
          vouchers::保存收入凭证(w.db, v, "现金", who);
        } catch (const vouchers::已被占用&) {
        }
      };
    }
    if (kind < 90) {
      // The settlement window of a terminated lease, as it lists the lines.
      const QString contract = QString("HT-S%1").arg(1 + roll(kTerminated));
      // Settled leases are skipped at the read only; two workstations can still hold the same
      // unsettled lease and save in turn.
      if (db.exists("SELECT 1 FROM 合同信息 WHERE 合同编号 = ? AND 结账日期 IS NOT NULL", {contract})) return {};
      const auto c = closeout::读取结账合同(db, contract);
      const closeout::结账计算结果 lines =
          closeout::结账计算(db, closeout::读取结账时段(db, contract), c->合同中止日期, c->面积);
      if (lines.行.empty()) return {};
      closeout::结账确定录入 in;
      in.合同 = *c;
      in.部门编号 = "D01";
      in.部门类别代号 = "C1";
      in.行 = lines.行;
      in.收款方式 = "现金";
      in.退款方式 = "银行转账";
      in.制单人 = in.姓名 = "张明";
      in.工号 = "1001";
      in.今天 = in.报销日期 = kToday;
      in.现在 = QDateTime(kToday, QTime(14, 0));
      closeout::结账报销 refund{false, "租户" + contract, "工商银行", "6222", {}};
      // The difference of a refund line is turned round in sign to give the amount to pay out.
      // With no such line, in.报销 stays unset.
      for (const closeout::结账行& l : in.行)
        if (l.处理() == closeout::处理方式::退款) refund.行.push_back({"退款", "2203", -l.差额()});
      if (!refund.行.empty()) in.报销 = refund;
      w.what = "settles " + contract;
      return [&w, in] { closeout::结账确定(w.db, in); };
    }
    if (kind < 94) {
      const QStringList live = column(db, "SELECT ID FROM 收入凭证 WHERE 作废日期 IS NULL AND 交审日期 IS NULL");
      if (live.isEmpty()) return {};
      const qint64 id = pick(live).toLongLong();
      w.what = QString("voids voucher %1").arg(id);
      return [&w, id] { vouchers::作废凭证(w.db, id, kToday); };
    }
    const QString contract = anyContract(roll(kContracts + kTerminated));
    const auto open = openRows(db, contract);
    if (open.empty()) return {};
    const auto [id, amount] = pick(open);
    const Money part = Money::fromInt(100 + roll(400));
    w.what = QString("splits row %1 (%2)").arg(id).arg(amount.toString2());
    // C++17 does not let a lambda capture structured bindings directly, hence id = id. The parts
    // add up to the amount read: 1,010.00 with a part of 250 becomes 250.00 and 760.00.
    return [&w, id = id, amount = amount, part] {
      billing::拆分应收行(w.db, id, amount, {part.toString2(), (amount - part).toString2()}, "", "1001",
                          QDateTime(kToday, QTime(9, 0)));
    };
  }

  // Declared before ws, so the workstations and their connections are destroyed first and the
  // database last.
  TestDatabase t;
  std::vector<Workstation> ws;
  std::mt19937 rng;
};

TEST_F(Interleaving, ThreeWorkstationsKeepTheBooksBalanced) {
  const QByteArray given = qgetenv("QL_INTERLEAVING_SEED");
  const unsigned seed = given.isEmpty() ? std::random_device{}() : given.toUInt();
  const int steps = qEnvironmentVariableIsSet("QL_INTERLEAVING_STEPS") ? qEnvironmentVariableIntValue("QL_INTERLEAVING_STEPS") : 500;
  rng.seed(seed);
  SCOPED_TRACE("QL_INTERLEAVING_SEED=" + std::to_string(seed));
  ASSERT_BOOKS_BALANCE(t.db());
  for (int step = 0; step < steps; ++step) {
    Workstation& w = ws[roll(3)];
    QString did;
    if (w.pending) {
      did = w.name + " " + w.what;
      // The save is taken out and pending cleared first, because a moved-from std::function has no
      // guaranteed state. Left non-empty, it would run on the next turn in place of a new read.
      auto save = std::move(w.pending);
      w.pending = {};
      save();
    } else {
      w.pending = screen(w);
      did = w.name + " reads: " + (w.pending ? w.what : QString("nothing to do"));
    }
    const QStringList breaches = booksCheck(t.db());
    // The check passed after the step before, so the step named here is the one that broke the
    // books.
    ASSERT_TRUE(breaches.isEmpty()) << "step " << step << ": " << did.toStdString() << "\n"
                                    << breaches.mid(0, 20).join("\n").toStdString();
  }
  // What was left on screen is saved last.
  for (Workstation& w : ws)
    if (w.pending) w.pending();
  ASSERT_BOOKS_BALANCE(t.db());
  // The run did the work it is about.
  EXPECT_GT(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 收入凭证 WHERE 作废日期 IS NULL")), 0);
  EXPECT_GT(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL")), 0);
}

}  // namespace
