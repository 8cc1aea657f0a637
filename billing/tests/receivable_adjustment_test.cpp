// Keeping receivable rows by hand: month closing for every write, the guards
// of deletion and of the batch date change, the save's round trip and its
// refusal of a row changed meanwhile, the copy, the split, and the pushes on
// a fake platform (switch off and on, a deletion pushed either way, failure
// then retry of exactly those rows).
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <gtest/gtest.h>
#include <map>

#include "tests/support/fixed_clock.h"
#include "tests/support/books_check.h"
#include "billing/receivable_adjustment.h"
#include "platform/adjustment_push.h"
#include "platform/split_push.h"
#include "platform/tests/push_test_support.h"
#include "tests/support/concurrent.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/test_database.h"
#include "toolkit/clock/clock.h"

using namespace billing;

namespace {

const QDate kToday(2024, 6, 15);

class Adjust : public ::testing::Test {
 protected:
  void SetUp() override {
    push_test::clearPushLogs();
    db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('01', '晴廊中心', 1, 1)");
  }
  void TearDown() override { push_test::clearPushLogs(); }
  Database& db() { return t.db(); }

  qint64 row(std::map<QString, QVariant> columns = {}) { return 插入测试应收行(db(), "202405", columns); }
  void closing(const QString& month, const QString& date, const QString& dept = "D01") {
    db().exec("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES (?, ?, ?)", {dept, month, date});
  }
  QString version(qint64 id) { return 读取调整行(db(), id).value().版本; }
  bool exists(qint64 id) { return db().exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {id}); }
  QString text(qint64 id, const QString& col) {
    return dbvalue::text(db().scalar("SELECT " + col + " FROM WYZJ WHERE ZJ_ID = ?", {id}));
  }
  Money amount(qint64 id) { return Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id})); }
  void endpoint(const QString& url) {
    db().exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
    db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {url});
  }
  void answers(std::initializer_list<int> statuses) {
    for (int status : statuses)
      server.respond("/push", {.status = status, .body = status == 200 ? R"({"code":"200","message":"success"})" : "错误"});
    endpoint(server.url("/push"));
  }
  QStringList sentIds(size_t request) {
    QStringList ids;
    for (const QJsonValue& o : push_test::bodyObjects(server.requests().at(request).body))
      ids << o.toObject().value("billId").toString();
    return ids;
  }

  应收保存 change(qint64 id) {
    const auto r = 读取调整行(db(), id).value();
    应收保存 in;
    in.新增 = false;
    in.ZJ_ID = id;
    in.版本 = r.版本;
    in.ZJ_LX = "01";
    in.字段.应收年月 = r.ZJ_CNY;
    in.字段.编号 = r.ZJ_HM;
    in.字段.应收 = r.ZJ_JE.toString2();
    in.部门编号 = "D01";
    in.工号 = "1001";
    in.姓名 = "张明";
    in.今天 = kToday;
    return in;
  }

  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  FakeHttpServer server;
};

// ---- the closing rule ---------------------------------------------------------

TEST_F(Adjust, ClosingCountsAMonthOnOrAfterAndADateOnOrAfter) {
  closing("202404", "2024-05-10");
  struct Case {
    const char* month;
    QDate date;
    封帐状态 expected;
  } cases[] = {
      {"202403", {}, 封帐状态::月份已封帐},          {"202404", {}, 封帐状态::月份已封帐},
      {"202405", {}, 封帐状态::未封帐},              {"202405", QDate(2024, 5, 10), 封帐状态::日期已封帐},
      {"202405", QDate(2024, 5, 9), 封帐状态::日期已封帐}, {"202405", QDate(2024, 5, 11), 封帐状态::未封帐},
      {"", QDate(2024, 5, 11), 封帐状态::未封帐},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + " " + c.date.toString("yyyy-MM-dd").toStdString());
    EXPECT_EQ(应收封帐检查(db(), "D01", c.month, {c.date}), c.expected);
  }
  EXPECT_EQ(应收封帐检查(db(), "D02", "202401", {QDate(2024, 1, 1)}), 封帐状态::未封帐);
  EXPECT_EQ(应收封帐检查(db(), "", "202401", {QDate(2024, 1, 1)}), 封帐状态::未封帐);
}

// Each write meets its own closing rule. A save is refused by a closing
// whose month lies after the billing month (the closing month itself is
// still open to it), a delete by one of that month or later; the batch date
// and the copy are not refused.
TEST_F(Adjust, EachWriteMeetsItsOwnClosingRule) {
  struct Case {
    const char* closed;  // 封帐年月 of the one closing
    bool saveRefused, deleteRefused;
  } cases[] = {{"202404", false, false}, {"202405", false, true}, {"202406", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closed);
    db().exec("DELETE FROM 封帐");
    db().exec("DELETE FROM WYZJ");
    closing(c.closed, "2024-01-01");
    // change
    const qint64 a = row();
    EXPECT_EQ(保存应收行(db(), change(a)).状态, c.saveRefused ? 保存状态::月份已封帐 : 保存状态::已保存);
    // add
    应收保存 add = change(a);
    add.新增 = true;
    add.合同编号 = "HT-1";
    EXPECT_EQ(保存应收行(db(), add).状态, c.saveRefused ? 保存状态::月份已封帐 : 保存状态::已保存);
    // delete, by the month the fields show
    const qint64 b = row();
    EXPECT_EQ(删除应收行(db(), b, version(b), "D01", false, "202405", ""),
              c.deleteRefused ? 删除状态::月份已封帐 : 删除状态::已删除);
    EXPECT_EQ(exists(b), c.deleteRefused);
    // batch date
    const qint64 d = row();
    EXPECT_EQ(批量修改收款日期(db(), {d}, QDate(2024, 6, 1)).已修改, std::vector<qint64>{d});
    EXPECT_EQ(dbvalue::date(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {d})), QDate(2024, 6, 1));
    // copy
    const 批量结果 copy = 复制应收行(db(), {d}, Money::fromInt(5), "1001", kToday);
    ASSERT_EQ(copy.已修改.size(), 1u);
    EXPECT_EQ(text(copy.已修改[0], "ZJ_CNY"), "202405");
  }
}

// The save reads the dates typed: a collection date on or before a closing
// date is refused, a later one taken; the date stored on the row and a
// reprint date typed into a change do not count.
TEST_F(Adjust, ASaveCountsTheTypedCollectionDateAgainstTheClosingDates) {
  closing("202401", "2024-05-20");
  const qint64 paid = row({{"ZJ_SKRQ", QDate(2024, 5, 20)}});
  应收保存 in = change(paid);
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
  in = change(paid);
  in.字段.收款日期 = "2024-05-20";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::日期已封帐);
  const qint64 open = row();
  in = change(open);
  in.字段.收款日期 = "2024-05-19";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::日期已封帐);
  in.字段.收款日期 = "2024-05-21";
  in.字段.补打日期 = "2024-05-01";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
}

// A delete reads the month and collection date of the fields (an empty one
// skips its test), never the row's stored reprint date.
TEST_F(Adjust, ADeleteCountsTheFieldsAgainstTheClosings) {
  closing("202401", "2024-05-20");
  struct Case {
    const char* month;
    const char* paid;
    删除状态 expected;
  } cases[] = {
      {"202401", "", 删除状态::月份已封帐},
      {"202402", "2024-05-20", 删除状态::日期已封帐},
      {"202402", "2024-05-21", 删除状态::已删除},
      {"", "", 删除状态::已删除},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.month) + " " + c.paid);
    const qint64 id = row({{"ZJ_BDRQ", QDate(2024, 5, 1)}});
    EXPECT_EQ(删除应收行(db(), id, version(id), "D01", false, c.month, c.paid), c.expected);
    EXPECT_EQ(exists(id), c.expected != 删除状态::已删除);
  }
}

// A late bill: a new row with a reprint date is refused only by a closing
// date on or after both its reprint and its collection date; its month is
// not asked.
TEST_F(Adjust, ALateBillIsRefusedOnlyByAClosingAfterItsReprintAndCollectionDates) {
  closing("202405", "2024-05-31");
  应收保存 in;
  in.合同编号 = "HT-1";
  in.ZJ_LX = "01";
  in.部门编号 = "D01";
  in.今天 = kToday;
  in.字段.应收年月 = "202404";
  in.字段.应收 = "10";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::月份已封帐);
  in.字段.补打日期 = "2024-05-31";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::日期已封帐);
  in.字段.补打日期 = "2024-06-01";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
  // Reprinted before the closing but collected after it: no closing lies on
  // or after both.
  in.字段.补打日期 = "2024-05-01";
  in.字段.收款日期 = "2024-06-02";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
  in.字段.收款日期 = "2024-05-02";
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::日期已封帐);
}

TEST_F(Adjust, ParkingClosingsAreThoseOfTheOfficesDepartment) {
  closing("202405", "2024-01-01", "D09");
  const qint64 r = row({{"合同编号", QVariant()}, {"DJ_ID", 57}});
  EXPECT_EQ(删除应收行(db(), r, version(r), "D01", true, "202405", ""), 删除状态::已删除);
  const qint64 s = row({{"合同编号", QVariant()}, {"DJ_ID", 57}});
  EXPECT_EQ(删除应收行(db(), s, version(s), "D09", true, "202405", ""), 删除状态::月份已封帐);
  // An office without department: nothing is closed.
  EXPECT_EQ(删除应收行(db(), s, version(s), "", true, "202405", ""), 删除状态::已删除);
}

// ---- guards -----------------------------------------------------------------

// A row goes only when open, unreceipted, unapportioned and taken by nothing
// later, a parking row as a contract row; a parking row's voucher number is
// named as a collection.
TEST_F(Adjust, WhichRowsADeleteTakesAndTheReadingsItReleases) {
  struct Case {
    const char* name;
    const char* column;
    QVariant value;
    删除状态 expected;  // contract row
    删除状态 parking;
  } cases[] = {
      {"open", nullptr, {}, 删除状态::已删除, 删除状态::已删除},
      {"apportioned 0", "分摊金额", "0", 删除状态::已删除, 删除状态::已删除},
      {"paid", "ZJ_SKRQ", QDate(2024, 6, 1), 删除状态::已收款, 删除状态::已收款},
      {"receipted", "发票号码", "00001234", 删除状态::已用票据, 删除状态::已用票据},
      {"receipt book", "票据入库单编号", "RK-1", 删除状态::已结转, 删除状态::已结转},
      {"settled", "ZJ_JZRQ", QDate(2024, 6, 1), 删除状态::已结转, 删除状态::已结转},
      {"adjusted", "ZJ_TZRQ", QDate(2024, 6, 1), 删除状态::已结转, 删除状态::已结转},
      {"refunded", "ZJ_TKRQ", QDate(2024, 6, 1), 删除状态::已结转, 删除状态::已结转},
      {"vouchered", "凭证编号", "PZ-1", 删除状态::已结转, 删除状态::已收款},
      {"apportioned", "分摊金额", "3.5", 删除状态::有分摊, 删除状态::有分摊},
  };
  for (bool parking : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (parking ? " parking" : " contract"));
      std::map<QString, QVariant> cols;
      if (parking) cols = {{"合同编号", QVariant()}, {"DJ_ID", 57}};
      if (c.column) cols[c.column] = c.value;
      const qint64 id = row(cols);
      const qint64 reading = db().insert("INSERT INTO 单元抄表信息 (合同编号, 单据生成, 单据ID) VALUES ('HT-1', 1, ?)",
                                         {id}, "ID");
      const 删除状态 expected = parking ? c.parking : c.expected;
      EXPECT_EQ(删除应收行(db(), id, version(id), "D01", parking, "202405", ""), expected);
      const bool deleted = expected == 删除状态::已删除;
      EXPECT_EQ(exists(id), !deleted);
      const bool released = deleted && !parking;
      EXPECT_EQ(db().scalar("SELECT 单据ID FROM 单元抄表信息 WHERE ID = ?", {reading}).isNull(), released);
      EXPECT_EQ(dbvalue::boolean(db().scalar("SELECT 单据生成 FROM 单元抄表信息 WHERE ID = ?", {reading})), !released);
    }
  }
}

TEST_F(Adjust, TheBatchDateChangesOnlyRowsThatNothingHasTakenFurther) {
  const qint64 open = row({{"ZJ_SKRQ", QDate(2024, 6, 2)}, {"收款人", "王五"}, {"收款方式", "现金"}});
  const qint64 bookless = row({{"ZJ_SKRQ", QDate(2024, 6, 2)}, {"发票号码", "0001"}});
  const qint64 book = row({{"ZJ_SKRQ", QDate(2024, 6, 2)}, {"票据入库单编号", "RK"}});
  const qint64 settled = row({{"ZJ_SKRQ", QDate(2024, 6, 2)}, {"ZJ_JZRQ", QDate(2024, 6, 3)}});
  const qint64 refunded = row({{"ZJ_SKRQ", QDate(2024, 6, 2)}, {"ZJ_TKRQ", QDate(2024, 6, 3)}});
  const qint64 vouchered = row({{"ZJ_SKRQ", QDate(2024, 6, 2)}, {"凭证编号", "PZ"}});
  closing("202406", "2024-06-30");  // no closing holds the batch date back
  const 批量结果 r = 批量修改收款日期(db(), {open, bookless, book, settled, refunded, vouchered}, std::nullopt);
  EXPECT_EQ(r.已修改, (std::vector<qint64>{open}));
  EXPECT_TRUE(text(open, "ZJ_SKRQ").isEmpty());
  EXPECT_TRUE(text(open, "收款人").isEmpty());
  EXPECT_TRUE(text(open, "收款方式").isEmpty());
  // A row on a receipt, settled, refunded or on a voucher keeps its date.
  for (qint64 id : {bookless, book, settled, refunded, vouchered})
    EXPECT_EQ(dbvalue::date(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id})), QDate(2024, 6, 2)) << id;
  // Setting a date keeps payee and method.
  const qint64 other = row({{"收款人", "王五"}});
  EXPECT_EQ(批量修改收款日期(db(), {other}, QDate(2024, 6, 9)).已修改, std::vector<qint64>{other});
  EXPECT_EQ(dbvalue::date(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {other})), QDate(2024, 6, 9));
  EXPECT_EQ(text(other, "收款人"), "王五");
}

// ---- lists -------------------------------------------------------------------

// A month's rows: larger amount first, then later collection date first, a
// row without a collection date after the collected ones (on both engines).
TEST_F(Adjust, TheContractListOrdersAMonthByAmountThenCollectionDate) {
  const qint64 open = row({{"ZJ_JE", 50}});
  const qint64 early = row({{"ZJ_JE", 50}, {"ZJ_SKRQ", QDate(2024, 5, 1)}});
  const qint64 late = row({{"ZJ_JE", 50}, {"ZJ_SKRQ", QDate(2024, 5, 9)}});
  const qint64 large = row({{"ZJ_JE", 80}});
  const qint64 before = row({{"ZJ_CNY", "202404"}, {"ZJ_JE", 1}});
  std::vector<qint64> ids;
  for (const 调整列表行& r : 读取合同应收(db(), "HT-1", "01")) ids.push_back(r.ZJ_ID);
  EXPECT_EQ(ids, (std::vector<qint64>{before, large, late, early, open}));
}

// The parking list orders a month by collection date alone and shows the
// registration's garage, space and plate, leaving out a part whose value
// is NULL.
TEST_F(Adjust, TheParkingListShowsTheRegistrationAndOrdersByCollectionDate) {
  const qint64 r57 =
      db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号) VALUES ('01', 'P1', '12', '沪A1')",
                  {}, "登记ID");
  const qint64 r58 = db().insert(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号) VALUES ('01', NULL, '7', NULL)", {}, "登记ID");
  const qint64 open = row({{"合同编号", QVariant()}, {"DJ_ID", r57}, {"ZJ_JE", 90}});
  const qint64 paid = row({{"合同编号", QVariant()}, {"DJ_ID", r57}, {"ZJ_JE", 10}, {"ZJ_SKRQ", QDate(2024, 5, 3)}});
  const qint64 other = row({{"合同编号", QVariant()}, {"DJ_ID", r58}, {"备注", "stored"}});
  const auto rows = 读取停车应收(db(), r57, "01");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ZJ_ID, paid);
  EXPECT_EQ(rows[1].ZJ_ID, open);
  EXPECT_EQ(rows[0].停车说明, "车库:P1 车位:12 车牌:沪A1");
  const auto second = 读取停车应收(db(), r58, "01");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].ZJ_ID, other);
  EXPECT_EQ(second[0].停车说明, " 车位:7");
  EXPECT_EQ(second[0].备注, "stored");
}

// ---- save -------------------------------------------------------------------

TEST_F(Adjust, ANewRowRoundTripsEveryFieldAndIsNumberedByItsKey) {
  应收保存 in;
  in.合同编号 = "HT-1";
  in.ZJ_LX = "07";
  in.部门编号 = "D01";
  in.工号 = "1001";
  in.姓名 = "张明";
  in.今天 = kToday;
  应收编辑& e = in.字段;
  e = {.应收年月 = "202406",
       .编号 = "",
       .应收 = "1234.56",
       .收款日期 = "2024/6/3",
       .大写 = "壹仟",
       .结帐日期 = "2024-06-04",
       .调整日期 = "2024-06-05",
       .退款日期 = "20240606",
       .补打日期 = "2024-06-07",
       .开票日期 = "2024-06-08",
       .票据号码 = "",
       .票据簿编号 = "",
       .备注 = " 手工 ",
       .表具编号 = "M-1",
       .表具种类 = "电表",
       .说明 = "差额",
       .收款方式 = "现金"};
  const 调整保存结果 r = 保存应收行(db(), in);
  ASSERT_EQ(r.状态, 保存状态::已保存);
  EXPECT_EQ(r.编号, QString::number(r.ZJ_ID).rightJustified(8, '0'));
  Query q = db().query("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {r.ZJ_ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("合同编号"), "HT-1");
  EXPECT_EQ(q.text("ZJ_LX"), "07");
  EXPECT_EQ(q.text("ZJ_HM"), r.编号);
  EXPECT_EQ(q.money("ZJ_JE"), *Money::parse("1234.56"));
  EXPECT_EQ(q.date("ZJ_SKRQ"), QDate(2024, 6, 3));
  EXPECT_EQ(q.date("ZJ_JZRQ"), QDate(2024, 6, 4));
  EXPECT_EQ(q.date("ZJ_TZRQ"), QDate(2024, 6, 5));
  EXPECT_EQ(q.date("ZJ_TKRQ"), QDate(2024, 6, 6));
  EXPECT_EQ(q.date("ZJ_BDRQ"), QDate(2024, 6, 7));
  EXPECT_EQ(q.date("开票日期"), QDate(2024, 6, 8));
  EXPECT_EQ(q.text("ZJ_DX"), "壹仟");
  EXPECT_EQ(q.text("备注"), " 手工 ");  // as typed
  EXPECT_EQ(q.text("表具编号"), "M-1");
  EXPECT_EQ(q.text("表具种类"), "电表");
  EXPECT_EQ(q.text("ZJ_BZ"), "差额");
  EXPECT_EQ(q.text("收款方式"), "现金");
  EXPECT_TRUE(q.isNull("FWXZ_DH"));
  EXPECT_EQ(q.text("收款人"), "张明");
  EXPECT_EQ(q.text("CZY_ID"), "1001");
  EXPECT_FALSE(q.boolean("interacted"));
  EXPECT_TRUE(q.isNull("发票号码"));
  EXPECT_TRUE(q.isNull("票据入库单编号"));
}

TEST_F(Adjust, PayeeIsSetOnceAndAnEmptyMethodKeepsTheStoredOne) {
  const qint64 id = row({{"收款方式", "转账"}});
  应收保存 in = change(id);
  in.字段.收款日期 = "2024-06-01";
  ASSERT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
  EXPECT_EQ(text(id, "收款人"), "张明");
  EXPECT_EQ(text(id, "收款方式"), "转账");
  in = change(id);
  in.字段.收款日期 = "2024-06-02";
  in.姓名 = "李四";
  ASSERT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
  EXPECT_EQ(text(id, "收款人"), "张明");
}

TEST_F(Adjust, FieldChecksRefuseBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(应收编辑&)> edit;
    QString message;
    编辑字段 focus;
  } cases[] = {
      {"month 13", [](应收编辑& e) { e.应收年月 = "202413"; }, "202413为非法年月！", 编辑字段::应收年月},
      {"short month", [](应收编辑& e) { e.应收年月 = "20246"; }, "20246为非法年月！", 编辑字段::应收年月},
      {"no amount", [](应收编辑& e) { e.应收 = ""; }, "请输入应收金额！", 编辑字段::应收},
      {"blank paid date", [](应收编辑& e) { e.收款日期 = " "; }, " 为非法日期！", 编辑字段::收款日期},
      {"blank invoice date", [](应收编辑& e) { e.开票日期 = "  "; }, "  为非法日期！", 编辑字段::开票日期},
      {"30 Feb", [](应收编辑& e) { e.收款日期 = "2024-02-30"; }, "2024-02-30为非法日期！", 编辑字段::收款日期},
      {"refund unpaid", [](应收编辑& e) { e.退款日期 = "2024-06-01"; }, "单据未收过款，不能做退款处理！",
       编辑字段::退款日期},
      {"no item", [](应收编辑&) {}, "请选择收费项目！", 编辑字段::无},
  };
  const qint64 id = row();
  for (bool parking : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      应收保存 in = change(id);
      in.停车 = parking;
      if (std::string(c.name) == "no item") in.ZJ_LX.clear();
      c.edit(in.字段);
      const 调整保存结果 r = 保存应收行(db(), in);
      EXPECT_EQ(r.状态, 保存状态::字段错误);
      EXPECT_EQ(r.问题.提示, c.message);
      EXPECT_EQ(r.问题.焦点, c.focus);
    }
  }
  // The contract window refuses any text in the receipt fields, blanks
  // included; the parking window saves them.
  for (const auto& [number, book] : {std::pair<QString, QString>{"0001", ""}, {"", " "}}) {
    应收保存 in = change(id);
    in.字段.票据号码 = number;
    in.字段.票据簿编号 = book;
    const 调整保存结果 r = 保存应收行(db(), in);
    EXPECT_EQ(r.状态, 保存状态::字段错误);
    EXPECT_EQ(r.问题.提示, "票据簿编号或票据编号不能输入或修改！\n只能在前台收款中选择或重开票据！");
  }
  EXPECT_EQ(amount(id), Money::fromInt(100));
}

// The amount is only required: a text that is no amount fails the write
// after the closings were asked, and nothing is stored.
TEST_F(Adjust, AnAmountThatIsNoNumberFailsTheWrite) {
  const qint64 id = row();
  应收保存 in = change(id);
  for (const char* typed : {"12元", " "}) {
    in.字段.应收 = typed;
    EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::金额无法转换) << typed;
  }
  EXPECT_EQ(amount(id), Money::fromInt(100));
  closing("202406", "2024-01-01");
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::月份已封帐);
  in = change(id);
  in.新增 = true;
  in.合同编号 = "HT-1";
  in.字段.应收 = "abc";
  db().exec("DELETE FROM 封帐");
  const int before = dbvalue::integer(db().scalar("SELECT COUNT(*) FROM WYZJ"));
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::金额无法转换);
  EXPECT_EQ(dbvalue::integer(db().scalar("SELECT COUNT(*) FROM WYZJ")), before);
}

TEST_F(Adjust, AParkingRowGetsItsRegistrationItsTypedRemarkAndReceiptAndNoAccount) {
  const qint64 id = row({{"合同编号", QVariant()}, {"DJ_ID", 57}, {"备注", "A库 12号 沪A1"}});
  应收保存 in = change(id);
  in.停车 = true;
  in.字段.备注 = "车库:P1 车位:12";
  in.字段.应收 = "80";
  in.字段.票据号码 = "00000077";
  in.字段.票据簿编号 = "RK-9";
  ASSERT_EQ(保存应收行(db(), in).状态, 保存状态::已保存);
  EXPECT_EQ(text(id, "备注"), "车库:P1 车位:12");
  EXPECT_EQ(text(id, "发票号码"), "00000077");
  EXPECT_EQ(text(id, "票据入库单编号"), "RK-9");
  in = change(id);
  in.新增 = true;
  in.停车 = true;
  in.DJ_ID = 57;
  const 调整保存结果 r = 保存应收行(db(), in);
  ASSERT_EQ(r.状态, 保存状态::已保存);
  EXPECT_EQ(text(r.ZJ_ID, "DJ_ID"), "57");
  EXPECT_TRUE(text(r.ZJ_ID, "ZH_ID").isEmpty());
  EXPECT_TRUE(text(r.ZJ_ID, "合同编号").isEmpty());
  EXPECT_EQ(读取停车应收(db(), 57, "01").size(), 2u);
}

TEST_F(Adjust, ARowChangedSinceItWasListedIsRefused) {
  const qint64 id = row();
  应收保存 in = change(id);
  in.字段.应收 = "90";
  db().exec("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?", {QDate(2024, 6, 1), id});
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::行已变更);
  EXPECT_EQ(amount(id), Money::fromInt(100));
  EXPECT_EQ(删除应收行(db(), id, in.版本, "D01", false, "202405", ""), 删除状态::行已变更);
  db().exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {id});
  EXPECT_EQ(保存应收行(db(), in).状态, 保存状态::行不存在);
}

// Two workstations change the same listed row at once: one change lands,
// the other is refused, never both.
TEST_F(Adjust, TwoWorkstationsChangingOneRowGetOneResult) {
  const qint64 id = row();
  const 应收保存 base = change(id);
  QMutex lock;
  std::map<QString, 保存状态> results;
  const QStringList errors = 同时运行(t.connection(), {"90", "80"}, [&](const Database& c, const QString& side) {
    应收保存 in = base;
    in.字段.应收 = side;
    const 保存状态 s = 保存应收行(c, in).状态;
    QMutexLocker l(&lock);
    results[side] = s;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  int saved = 0;
  for (const auto& [side, s] : results) {
    if (s == 保存状态::已保存) {
      ++saved;
      EXPECT_EQ(amount(id), *Money::parse(side));
    } else {
      EXPECT_EQ(s, 保存状态::行已变更);
    }
  }
  EXPECT_EQ(saved, 1);
  EXPECT_BOOKS_BALANCE(t.db());
}

// ---- copy --------------------------------------------------------------------

TEST_F(Adjust, ACopyKeepsTheMonthAndBillTakesTheAmountAndMarksItself) {
  const qint64 past = row({{"ZJ_CNY", "202403"}, {"ZJ_SKRQ", QDate(2024, 3, 9)}, {"ZJ_HM", "00000009"},
                           {"表具编号", "M-2"}, {"收费时段ID", 4}, {"ZJ_BZ", "差额"}});
  const qint64 current = row({{"ZJ_CNY", "202406"}});
  closing("202406", "2024-06-30");  // copies are made in closed months too
  const 批量结果 r = 复制应收行(db(), {past, current}, *Money::parse("-12.5"), "1007", kToday);
  ASSERT_EQ(r.已修改.size(), 2u);
  const qint64 a = r.已修改[0], b = r.已修改[1];
  EXPECT_EQ(text(a, "ZJ_CNY"), "202403");
  EXPECT_EQ(amount(a), *Money::parse("-12.5"));
  EXPECT_EQ(text(a, "备注"), "复制");
  EXPECT_EQ(text(a, "CZY_ID"), "1007");
  EXPECT_EQ(text(a, "表具编号"), "M-2");
  EXPECT_EQ(text(a, "收费时段ID"), "4");
  EXPECT_EQ(text(a, "ZJ_BZ"), "差额");
  EXPECT_TRUE(text(a, "ZJ_SKRQ").isEmpty());
  EXPECT_TRUE(text(a, "ZJ_HM").isEmpty());
  EXPECT_EQ(dbvalue::date(db().scalar("SELECT ZJ_BDRQ FROM WYZJ WHERE ZJ_ID = ?", {a})), kToday);
  EXPECT_TRUE(text(b, "ZJ_BDRQ").isEmpty());
}

// ---- split -------------------------------------------------------------------

// A split's amounts are the numbers their texts begin with (an empty or
// other text counts 0), each stored as typed; their sum must show the two
// decimals of the amount split. A closed month does not hold a split back.
TEST_F(Adjust, SplitAmountsAreLeadingNumbersWhoseSumShowsTheAmountSplit) {
  closing("202405", "2024-06-30");
  struct Case {
    const char* name;
    QStringList amounts;
    拆分状态 expected;
    QStringList stored;  // row split first
  } cases[] = {
      {"exact", {"30.00", "33.33", "36.67"}, 拆分状态::已保存, {"30", "33.33", "36.67"}},
      {"unchanged alone", {"100"}, 拆分状态::已保存, {"100"}},
      {"negative and zero", {"120", "-20", "0"}, 拆分状态::已保存, {"120", "-20", "0"}},
      {"thousandths", {"33.333", "33.333", "33.333"}, 拆分状态::已保存, {"33.333", "33.333", "33.333"}},
      {"empty part", {"100", ""}, 拆分状态::已保存, {"100", "0"}},
      {"text part", {"50", "50元"}, 拆分状态::已保存, {"50", "50"}},
      {"no number", {"100", "元50"}, 拆分状态::已保存, {"100", "0"}},
      {"short by a cent", {"50", "49.99"}, 拆分状态::合计不符, {}},
      {"short by a half cent", {"50", "49.994"}, 拆分状态::合计不符, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 id = row({{"ZJ_BZ", "原说明"}, {"业主编号", "YZ-1"}, {"日期范围", "从2024/5/1至2024/5/31止"}});
    const 拆分结果 r = 拆分应收行(db(), id, Money::fromInt(100), c.amounts, "", "1001", QDateTime(kToday, QTime(9, 0)));
    EXPECT_EQ(r.状态, c.expected);
    if (c.expected != 拆分状态::已保存) {
      EXPECT_EQ(amount(id), Money::fromInt(100));
      EXPECT_EQ(text(id, "ZJ_BZ"), "原说明");
      EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 备注 = '拆分'").toInt(), 0);
      db().exec("DELETE FROM WYZJ");
      continue;
    }
    ASSERT_EQ(r.新行.size(), size_t(c.amounts.size() - 1));
    EXPECT_EQ(amount(id), *Money::parse(c.stored[0]));
    EXPECT_EQ(text(id, "ZJ_BZ"), "被拆分");
    for (size_t i = 0; i < r.新行.size(); ++i) {
      const qint64 p = r.新行[i];
      EXPECT_EQ(amount(p), *Money::parse(c.stored[int(i) + 1]));
      for (const char* col : {"合同编号", "ZJ_LX", "ZJ_CNY", "业主编号", "日期范围", "GYD"})
        EXPECT_EQ(text(p, col), text(id, col)) << col;
      EXPECT_EQ(text(p, "备注"), "拆分");
      EXPECT_EQ(text(p, "CZY_ID"), "1001");
    }
    db().exec("DELETE FROM WYZJ");
  }
}

TEST_F(Adjust, ASplitOfARowCollectedOrChangedMeanwhileWritesNothing) {
  const qint64 paid = row({{"ZJ_SKRQ", QDate(2024, 6, 1)}});
  EXPECT_EQ(拆分应收行(db(), paid, Money::fromInt(100), {"50", "50"}, "", "1001", QDateTime()).状态,
            拆分状态::行已变更);
  const qint64 other = row({{"ZJ_JE", "90"}});
  EXPECT_EQ(拆分应收行(db(), other, Money::fromInt(100), {"50", "50"}, "", "1001", QDateTime()).状态,
            拆分状态::行已变更);
  EXPECT_EQ(拆分应收行(db(), 999999, Money::fromInt(100), {"50", "50"}, "", "1001", QDateTime()).状态,
            拆分状态::行不存在);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(), 2);
  EXPECT_EQ(amount(other), Money::fromInt(90));
}

// Two front desks split the same row at once: one split is stored, the
// other finds the row changed; the amounts still add up to the original.
TEST_F(Adjust, TwoFrontDesksSplittingOneRowGetOneSplit) {
  const qint64 id = row();
  QMutex lock;
  std::map<QString, 拆分状态> results;
  const QStringList errors = 同时运行(t.connection(), {"a", "b"}, [&](const Database& c, const QString& side) {
    const 拆分状态 s =
        拆分应收行(c, id, Money::fromInt(100), side == "a" ? QStringList{"70", "30"} : QStringList{"40", "60"}, "",
                   "1001", QDateTime())
            .状态;
    QMutexLocker l(&lock);
    results[side] = s;
  });
  ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(int(results["a"] == 拆分状态::已保存) + int(results["b"] == 拆分状态::已保存), 1);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(), 2);
  Money total;
  Query q = db().query("SELECT ZJ_JE FROM WYZJ");
  while (q.next()) total += q.money("ZJ_JE");
  EXPECT_EQ(total, Money::fromInt(100));
  EXPECT_BOOKS_BALANCE(t.db());
}

// ---- pushes ------------------------------------------------------------------

// A deletion is pushed whatever the office's switch holds, and the row goes
// only after the platform accepted it.
TEST_F(Adjust, ADeletionIsPushedWhateverTheSwitchAndOnlyWhenItHappens) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switch on" : "switch off");
    server.respond(on ? "/on" : "/off", {.status = 500, .body = "错误"});
    server.respond(on ? "/on" : "/off", {.status = 200, .body = R"({"code":"200","message":"success"})"});
    endpoint(server.url(on ? "/on" : "/off"));
    const size_t before = server.requests().size();
    应收调整推送 push;
    push.中台推送标志 = on;
    auto deleter = [&](qint64 id) {
      return [&push, this, id] { return push.删除(db(), id).成功(); };
    };
    // The platform refuses: the row stays.
    const qint64 b = row();
    EXPECT_EQ(删除应收行(db(), b, version(b), "D01", false, "202405", "", deleter(b)), 删除状态::推送失败);
    EXPECT_TRUE(exists(b));
    // A row that may not go is never announced.
    const qint64 paid = row({{"ZJ_SKRQ", QDate(2024, 6, 1)}});
    EXPECT_EQ(删除应收行(db(), paid, version(paid), "D01", false, "202405", "", deleter(paid)), 删除状态::已收款);
    ASSERT_EQ(server.requests().size(), before + 1);
    // Accepted: deleted, the object marked deleted.
    EXPECT_EQ(删除应收行(db(), b, version(b), "D01", false, "202405", "", deleter(b)), 删除状态::已删除);
    ASSERT_EQ(server.requests().size(), before + 2);
    EXPECT_EQ(sentIds(before + 1), QStringList{QString::number(b)});
    EXPECT_TRUE(push_test::bodyObjects(server.requests().at(before + 1).body)[0].toObject().value("deleted").toBool());
    EXPECT_FALSE(exists(b));
  }
}

TEST_F(Adjust, CopiesArePushedByKeyAndAFailedPushRetriesExactlyThem) {
  answers({500, 200});
  应收调整推送 push;
  push.中台推送标志 = true;
  const qint64 src = row();
  const qint64 earlier = 复制应收行(db(), {src}, Money::fromInt(1), "1001", Clock::today()).已修改.at(0);
  const std::vector<qint64> copies = 复制应收行(db(), {src, src}, Money::fromInt(2), "1001", Clock::today()).已修改;
  ASSERT_EQ(copies.size(), 2u);
  const auto first = push.复制(db(), copies);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->成功());
  EXPECT_EQ(push.批量操作(), "复制");
  const auto retry = push.批量重推(db());
  ASSERT_TRUE(retry.has_value());
  EXPECT_TRUE(retry->成功());
  ASSERT_EQ(server.requests().size(), 2u);
  const QStringList expected = {QString::number(copies[0]), QString::number(copies[1])};
  EXPECT_EQ(sentIds(0), expected);
  EXPECT_EQ(sentIds(1), expected);
  EXPECT_FALSE(sentIds(1).contains(QString::number(earlier)));
  // Switch off: nothing.
  push.中台推送标志 = false;
  EXPECT_FALSE(push.复制(db(), copies).has_value());
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(Adjust, AFailedDatePushRetriesExactlyTheRowsChanged) {
  answers({500, 200});
  应收调整推送 push;
  push.中台推送标志 = true;
  const qint64 a = row(), b = row({{"票据入库单编号", "RK"}}), c = row();
  const 批量结果 r = 批量修改收款日期(db(), {a, b, c}, QDate(2024, 6, 9));
  ASSERT_EQ(r.已修改, (std::vector<qint64>{a, c}));
  EXPECT_FALSE(push.修改收款日期(db(), r.已修改)->成功());
  EXPECT_TRUE(push.批量重推(db())->成功());
  EXPECT_EQ(sentIds(1), (QStringList{QString::number(a), QString::number(c)}));
}

TEST_F(Adjust, ASplitIsPushedWithTheOfficeSwitchAndRetriedWhole) {
  answers({500, 200});
  const qint64 id = row();
  const 拆分结果 r = 拆分应收行(db(), id, Money::fromInt(100), {"60", "40"}, "", "1001", QDateTime());
  ASSERT_EQ(r.状态, 拆分状态::已保存);
  金额拆分推送 push;
  const std::vector<qint64> ids = {id, r.新行[0]};
  EXPECT_FALSE(push.保存后推送(db(), "01", ids)->成功());
  EXPECT_TRUE(push.重推(db()).成功());
  EXPECT_EQ(sentIds(1), (QStringList{QString::number(id), QString::number(r.新行[0])}));
  db().exec("UPDATE 设置管理处 SET 中台数据推送 = 0");
  EXPECT_FALSE(push.保存后推送(db(), "01", ids).has_value());
  EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
