// The pushes that read their rows from the receivable table: the settlement
// pushes, the adjustment pushes and the two split pushes, on the fake
// platform. Every push meets the same table of replies; each push's message
// is compared member by member; the retry states send exactly the rows that
// failed, and a switch turned off sends nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include "platform/adjustment_push.h"
#include "platform/platform_lookups.h"
#include "platform/settlement_push.h"
#include "platform/split_push.h"
#include "platform/tests/push_test_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/test_database.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

namespace {

using namespace push_test;

// Every member of an object against the expected texts (buildingArea as
// its strings joined by "|", deleted as "True"/"False").
void expectObject(const QJsonObject& o, const std::map<QString, QString>& expected) {
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE(key.toStdString());
    const QJsonValue v = o.value(key);
    if (key == "buildingArea") {
      QStringList units;
      for (const QJsonValue& u : v.toArray()) units << u.toString();
      EXPECT_EQ(units.join("|"), value);
    } else if (key == "deleted") {
      EXPECT_EQ(v.toBool() ? "True" : "False", value);
    } else {
      EXPECT_TRUE(v.isString());
      EXPECT_EQ(v.toString(), value);
    }
  }
}

const QVariant kNull;

class StoredPush : public ::testing::Test {
 protected:
  void SetUp() override {
    clearPushLogs();
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('01', '晴廊中心', 1, 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('02', '西区', 1, 0)");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, companyCode) VALUES ('KH-1', '晴廊贸易', 'ZT-001')");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, companyCode) VALUES ('KH-2', '西区商行', 'ZT-002')");
    const qint64 a = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A')", {}, "L_ID");
    const qint64 b = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('02', 'B')", {}, "L_ID");
    合同1 = contract("HT-1", "01", "晴廊\"星\"贸易", "KH-1", "[A座]101，102", a, "101");
    合同2 = contract("HT-2", "02", kNull, "KH-2", "[B座]201", b, "201");
    db.exec("INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES ('01', ?, '晴廊一期', 'P-01', 'ZA')",
            {a});
    db.exec("INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES ('02', ?, '西区项目', 'P-02', 'ZB')",
            {b});
  }
  void TearDown() override { clearPushLogs(); }

  qint64 contract(const QString& no, const QString& office, const QVariant& party, const QString& customer,
                  const QString& place, qint64 building, const QString& unit) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 客户编号, 座落) VALUES (?, ?, ?, ?, ?)",
        {no, office, party, customer, place});
    const qint64 s = t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, unit}, "S_ID");
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, s});
    return id;
  }
  // A receivable row: the defaults, overridden by the columns given.
  qint64 row(std::map<QString, QVariant> columns = {}) { return 插入测试应收行(t.db(), "202403", columns); }
  void endpoint(const QString& url) {
    t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {url});
  }
  // An endpoint answering with these statuses in turn (200: success).
  void answers(const QString& path, std::initializer_list<int> statuses) {
    for (int status : statuses)
      server.respond(path, {.status = status, .body = status == 200 ? R"({"code":"200","message":"success"})" : "错误"});
    endpoint(server.url(path));
  }
  QByteArray lastBody() const { return server.requests().empty() ? QByteArray() : server.requests().back().body; }
  QJsonObject onlyObject() {
    const QJsonArray objects = bodyObjects(lastBody());
    EXPECT_EQ(objects.size(), 1);
    return objects.isEmpty() ? QJsonObject() : objects[0].toObject();
  }
  // The billIds of the last body.
  QStringList sentIds() {
    QStringList ids;
    for (const QJsonValue& o : bodyObjects(lastBody())) ids << o.toObject().value("billId").toString();
    return ids;
  }

  // On a fixed day: a year's end.
  FixedClock fixedDay_{QDate(2027, 12, 31)};
  TestDatabase t;
  FakeHttpServer server;
  qint64 合同1 = 0, 合同2 = 0;
};

// One push, run on one receivable row of contract HT-1 (office 01).
struct PushUnderTest {
  const char* name;
  QString label;  // of its failure record
  std::function<账单推送结果(const Database&, qint64 row, int timeout)> run;
};

std::vector<PushUnderTest> everyPush() {
  auto settlementRows = [](const Database& db, qint64 id) { return 读取库存推送行(db, {id}); };
  return {
      {"删除数据推送", "删除数据推送失败，",
       [=](const Database& db, qint64 id, int s) { return 删除数据推送(db, "HT-1", settlementRows(db, id), s); }},
      {"差额数据推送", "差额数据推送失败，",
       [=](const Database& db, qint64 id, int s) { return 差额数据推送(db, "HT-1", settlementRows(db, id), s); }},
      {"应收调整数据推送", "应收调整数据推送失败，",
       [](const Database& db, qint64 id, int s) { return 应收调整数据推送(db, "", {id}, s); }},
      {"应收调整数据推送(删除)", "应收调整数据推送失败(删除)，",
       [](const Database& db, qint64 id, int s) { return 应收调整数据推送(db, "删除", {id}, s); }},
      {"复制数据推送", "复制数据推送失败，",
       [](const Database& db, qint64 id, int s) { return 复制数据推送(db, {id}, s); }},
      {"停车拆分数据推送", "拆分数据推送失败()，",
       [](const Database& db, qint64 id, int s) { return 拆分数据推送(db, "", "202403", id, s); }},
      {"停车拆分数据推送(删除)", "拆分数据推送失败(删除)，",
       [](const Database& db, qint64 id, int s) { return 拆分数据推送(db, "删除", "202403", id, s); }},
      {"金额拆分数据推送", "拆分数据推送失败，",
       [](const Database& db, qint64 id, int s) { return 拆分数据推送(db, std::vector<qint64>{id}, s); }},
  };
}

}  // namespace

TEST_F(StoredPush, EveryPushMeetsTheSameReplies) {
  const qint64 id = row({{"日期范围", "从2024-03-01至2024-03-31止"}});
  struct Reply {
    const char* name;
    std::optional<FakeHttpServer::Response> response;  // none: no endpoint row, or a refused connection
    const char* endpoint;  // "" the fake's path; "none" no row; "empty" an empty value; "refused"
    推送结果 expected;
  };
  const Reply replies[] = {
      {"accepted", FakeHttpServer::Response{.status = 200, .body = R"({"code":"200","message":"success"})"}, "", 推送结果::成功},
      {"error status", FakeHttpServer::Response{.status = 500, .body = R"({"code":"200"})"}, "", 推送结果::失败},
      {"neither 200 nor success", FakeHttpServer::Response{.status = 200, .body = R"({"code":"500","message":"fail"})"}, "",
       推送结果::失败},
      {"2000 inside an error text", FakeHttpServer::Response{.status = 200, .body = R"({"code":"E1","message":"超过2000条"})"},
       "", 推送结果::失败},
      {"time-out", FakeHttpServer::never(), "", 推送结果::失败},
      {"refused connection", std::nullopt, "refused", 推送结果::失败},
      {"no endpoint row", std::nullopt, "none", 推送结果::未配置地址},
      {"empty endpoint", std::nullopt, "empty", 推送结果::地址为空},
  };
  int n = 0;
  for (const PushUnderTest& push : everyPush()) {
    for (const Reply& reply : replies) {
      SCOPED_TRACE(std::string(push.name) + " / " + reply.name);
      clearPushLogs();
      const QString path = QString("/p%1").arg(++n);
      const QString mode = reply.endpoint;
      t.db().exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
      if (mode == "empty") endpoint("");
      else if (mode == "refused") endpoint(QString("http://127.0.0.1:%1/push").arg(FakeHttpServer::unusedPort()));
      else if (mode != "none") endpoint(server.url(path));
      if (reply.response) server.respond(path, *reply.response);
      const size_t before = server.requests().size();

      const 账单推送结果 r = push.run(t.db(), id, 1);
      EXPECT_EQ(r.结果, reply.expected);
      const bool sent = mode.isEmpty();
      EXPECT_EQ(server.requests().size(), before + (sent ? 1 : 0));
      if (reply.expected == 推送结果::成功 || (!sent && mode != "refused")) {
        EXPECT_TRUE(r.日志文件.isEmpty());
        EXPECT_TRUE(pushLogs().isEmpty());
        if (mode == "none") {
          EXPECT_EQ(r.提示(), "没有配置TORVANE数据推送接口地址！");
        }
        if (mode == "empty") {
          EXPECT_EQ(r.提示(), "TORVANE数据推送接口地址为空！");
        }
        continue;
      }
      ASSERT_EQ(pushLogs().size(), 1);
      EXPECT_TRUE(QFileInfo(r.日志文件).fileName().startsWith("数据推送失败(01)_")) << r.日志文件.toStdString();
      EXPECT_TRUE(r.日志文件.endsWith(".Log"));
      const QString log = readLog(r.日志文件);
      EXPECT_TRUE(log.contains(QRegularExpression("返回时间：[^\n]*，" + QRegularExpression::escape(push.label) + "\n")))
          << log.toStdString();
      EXPECT_TRUE(log.contains("\"billId\":\"" + QString::number(id) + "\"")) << log.toStdString();
    }
  }
}

TEST_F(StoredPush, SettlementObjectsMemberByMember) {
  answers("/ok", {200});
  // A deleted row: no period (February of a leap year), a price, no
  // quantity and a remark it goes without; a difference row: its remark and
  // a quantity of 0.
  const qint64 gone =
      row({{"ZJ_CNY", "202402"}, {"ZJ_JE", "1200.5"}, {"单价", "2.5"}, {"ZJ_BZ", "结账"}, {"备注", "乙"}});
  const qint64 diff = row({{"ZJ_CNY", "202402"}, {"日期范围", "从2024-02-01至2024-02-15止"}, {"ZJ_JE", "-300"},
                           {"实耗数", "0"}, {"ZJ_BZ", "结账补收差额"}, {"备注", "甲"}});
  const std::map<QString, QString> common = {
      {"billMonth", "202402"}, {"feeType", "01"},     {"payDate", ""},          {"payWay", ""},
      {"lastNum", ""},         {"nowNum", ""},        {"powerNum", ""},         {"ctbMoney", ""},
      {"fixedMoney", ""},      {"meterType", ""},     {"companyName", "晴廊\"星\"贸易"},
      {"companyId", "ZT-001"}, {"buildingArea", "101|102"}, {"projectName", "晴廊一期"},
      {"projectId", "P-01"},   {"buildingCode", "ZA"}};
  ASSERT_TRUE(删除数据推送(t.db(), "HT-1", 读取库存推送行(t.db(), {gone})).成功());
  EXPECT_EQ(keysPerObject(QString::fromUtf8(lastBody())), std::vector<QStringList>{k23});
  auto expected = common;
  expected.insert({{"billId", QString::number(gone)}, {"receivableDate", "从2024/2/1至2024/2/29止"},
                   {"unitPrice", "2.5"}, {"sumNum", "1"}, {"money", "1200.5"}, {"remark", ""}, {"deleted", "True"}});
  expectObject(onlyObject(), expected);

  ASSERT_TRUE(差额数据推送(t.db(), "HT-1", 读取库存推送行(t.db(), {diff})).成功());
  expected = common;
  expected.insert({{"billId", QString::number(diff)}, {"receivableDate", "从2024-02-01至2024-02-15止"},
                   {"unitPrice", ""}, {"sumNum", "0"}, {"money", "-300"}, {"remark", "结账补收差额甲"},
                   {"deleted", "False"}});
  expectObject(onlyObject(), expected);
}

TEST_F(StoredPush, AdjustmentObjectsCarryEachRowsOwnContract) {
  answers("/refuse", {500});
  const qint64 a = row({{"ZJ_CNY", "202402"}, {"ZJ_SKRQ", QDate(2024, 3, 5)}, {"上次抄见数", "10"},
                        {"本次抄见数", "12.5"}, {"倍率", "1"}, {"单价", "2.5"}, {"实耗数", "0"}, {"ZJ_JE", "6.255"},
                        {"固定补贴金额", "3"}, {"备注", "复制"}, {"ZJ_BZ", "调"}});
  const qint64 b = row({{"合同编号", "HT-2"}, {"ZJ_LX", "02"}, {"ZJ_CNY", "202404"}, {"日期范围", "从2024-04-01至2024-04-30止"},
                        {"ZJ_JE", "80"}, {"GYD", "02"}});
  const 账单推送结果 r = 应收调整数据推送(t.db(), "", {a, 987654, b}, 5);
  EXPECT_EQ(r.结果, 推送结果::失败);
  for (const QStringList& keys : keysPerObject(QString::fromUtf8(lastBody()))) EXPECT_EQ(keys, k23);
  const QJsonArray objects = bodyObjects(lastBody());
  ASSERT_EQ(objects.size(), 2);
  expectObject(objects[0].toObject(),
               {{"billId", QString::number(a)}, {"billMonth", "202402"}, {"feeType", "01"}, {"payDate", "2024/3/5"},
                {"receivableDate", "从2024/2/1至2024/2/29止"}, {"payWay", ""}, {"lastNum", "10"}, {"nowNum", "12.5"},
                {"powerNum", "1"}, {"unitPrice", "2.5"}, {"sumNum", "0"}, {"money", "6.26"}, {"ctbMoney", ""},
                {"fixedMoney", "3"}, {"meterType", ""}, {"companyName", "晴廊\"星\"贸易"}, {"companyId", "ZT-001"},
                {"buildingArea", "101|102"}, {"projectName", "晴廊一期"}, {"projectId", "P-01"},
                {"buildingCode", "ZA"}, {"remark", "复制调"}, {"deleted", "False"}});
  // The second contract's own values; a NULL counterparty is "未知" here.
  expectObject(objects[1].toObject(),
               {{"billId", QString::number(b)}, {"feeType", "02"}, {"payDate", ""},
                {"receivableDate", "从2024-04-01至2024-04-30止"}, {"lastNum", ""}, {"unitPrice", ""}, {"sumNum", "1"},
                {"money", "80.00"}, {"fixedMoney", ""}, {"companyName", 中台未知}, {"companyId", "ZT-002"},
                {"buildingArea", "201"}, {"projectName", "西区项目"}, {"projectId", "P-02"}, {"buildingCode", "ZB"},
                {"remark", ""}, {"deleted", "False"}});
  // Logged under the office of the last row's contract.
  EXPECT_TRUE(QFileInfo(r.日志文件).fileName().startsWith("数据推送失败(02)_"));
}

TEST_F(StoredPush, SplitObjectsMemberByMember) {
  answers("/ok", {200});
  const qint64 parking = row({{"ZJ_CNY", "202405"}, {"ZJ_JE", "150"}, {"单价", "150"}, {"备注", "拆分"}});
  EXPECT_TRUE(拆分数据推送(t.db(), "", "202406", parking).成功());
  EXPECT_TRUE(server.requests().empty()) << "a row of another month is not sent";
  ASSERT_TRUE(拆分数据推送(t.db(), "删除", "202405", parking).成功());
  EXPECT_EQ(keysPerObject(QString::fromUtf8(lastBody())), std::vector<QStringList>{k21});
  expectObject(onlyObject(), {{"billId", QString::number(parking)}, {"billMonth", "202405"}, {"feeType", "01"},
                              {"payDate", ""}, {"receivableDate", 中台未知}, {"unitPrice", "150"}, {"sumNum", ""},
                              {"money", "150.00"}, {"fixedMoney", ""}, {"projectName", "晴廊中心"}, {"projectId", "01"},
                              {"companyName", "晴廊\"星\"贸易"}, {"companyId", "KH-1"}, {"remark", "拆分"},
                              {"deleted", "True"}});
  EXPECT_FALSE(onlyObject().contains("buildingArea"));
  // It builds no period, so a month that is no month is sent as stored.
  const qint64 odd = row({{"ZJ_CNY", "202413"}, {"ZJ_JE", "5"}});
  ASSERT_TRUE(拆分数据推送(t.db(), "", "202413", odd).成功());
  expectObject(onlyObject(), {{"billId", QString::number(odd)},
                              {"billMonth", "202413"},
                              {"receivableDate", 中台未知},
                              {"money", "5.00"},
                              {"deleted", "False"}});

  // A quantity of 0 is sent as 0; a NULL counterparty as empty.
  const qint64 west = row({{"合同编号", "HT-2"}, {"实耗数", "0"}, {"日期范围", "从2024/3/1至2024/3/31止"}});
  ASSERT_TRUE(拆分数据推送(t.db(), "", "202403", west).成功());
  expectObject(onlyObject(), {{"receivableDate", "从2024/3/1至2024/3/31止"}, {"sumNum", "0"}, {"unitPrice", ""},
                              {"projectName", "西区"}, {"projectId", "02"}, {"companyName", ""},
                              {"companyId", "KH-2"}});
  // A contract number that names no contract: 未知 for the office and the
  // company, and a refused push is logged under 未知.
  answers("/split-unknown", {500});
  const qint64 stray = row({{"合同编号", "HT-404"}});
  const 账单推送结果 refused = 拆分数据推送(t.db(), "", "202403", stray);
  ASSERT_FALSE(refused.成功());
  expectObject(onlyObject(), {{"projectName", 中台未知}, {"projectId", 中台未知}, {"companyName", 中台未知},
                              {"companyId", 中台未知}});
  EXPECT_TRUE(QFileInfo(refused.日志文件).fileName().startsWith("数据推送失败(" + 中台未知 + ")_"));
  answers("/ok", {200});

  // The amount split: the reduced row and a new one.
  const qint64 split = row({{"ZJ_CNY", "202402"}, {"ZJ_JE", "60"}, {"单价", "1000"}, {"实耗数", "0"},
                            {"备注", "原"}, {"ZJ_BZ", "被拆分"}});
  const qint64 added = row({{"ZJ_CNY", "202402"}, {"ZJ_JE", "40"}, {"备注", "拆分"}});
  ASSERT_TRUE(拆分数据推送(t.db(), std::vector<qint64>{split, added}).成功());
  const QJsonArray objects = bodyObjects(lastBody());
  ASSERT_EQ(objects.size(), 2);
  for (const QStringList& keys : keysPerObject(QString::fromUtf8(lastBody()))) EXPECT_EQ(keys, k23);
  expectObject(objects[0].toObject(), {{"receivableDate", "从2024/2/1至2024/2/29止"}, {"unitPrice", "1000"},
                                       {"sumNum", "0"}, {"money", "60.00"}, {"remark", "原被拆分"},
                                       {"companyId", "ZT-001"}, {"buildingCode", "ZA"}, {"deleted", "False"}});
  expectObject(objects[1].toObject(),
               {{"unitPrice", "1"}, {"sumNum", "1"}, {"money", "40.00"}, {"remark", "拆分"}, {"deleted", "False"}});
}

TEST_F(StoredPush, RowsThatCannotBeFormattedAreReportedNotSent) {
  answers("/ok", {200});
  const qint64 good = row();
  struct Case {
    const char* name;
    std::map<QString, QVariant> columns;
    const char* missing;
  };
  const Case cases[] = {
      {"no month", {{"ZJ_CNY", kNull}}, "收费年月"},
      {"month 13", {{"ZJ_CNY", "202413"}}, "收费年月"},
      {"no item", {{"ZJ_LX", kNull}}, "收费项目"},
      {"no amount", {{"ZJ_JE", kNull}}, "金额"},
  };
  for (const Case& c : cases) {
    const qint64 bad = row(c.columns);
    for (const PushUnderTest& push : everyPush()) {
      SCOPED_TRACE(std::string(c.name) + " / " + push.name);
      if (QString(push.name).startsWith("停车") && QString(c.name).contains("month")) continue;  // selected by month
      // A row the settlement deletes goes without an amount (below).
      if (QString(push.name) == "删除数据推送" && QString(c.name) == "no amount") continue;
      const 账单推送结果 r = push.run(t.db(), bad, 5);
      EXPECT_EQ(r.结果, 推送结果::行不完整);
      EXPECT_TRUE(r.提示().contains("应收账" + QString::number(bad) + "的" + c.missing)) << r.提示().toStdString();
    }
  }
  // Nothing went out, and a good row among bad ones is held back too.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(应收调整数据推送(t.db(), "", {good, good + 1}).结果, 推送结果::行不完整);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(pushLogs().isEmpty());

  // A row with a period of its own needs no month to build one: its month
  // goes as stored.
  const qint64 dated = row({{"ZJ_CNY", "202413"}, {"日期范围", "从2024/12/1至2024/12/31止"}});
  for (const PushUnderTest& push : everyPush()) {
    SCOPED_TRACE(push.name);
    if (QString(push.name).startsWith("停车")) continue;  // selected by month
    server.respond("/ok", {.status = 200, .body = R"({"code":"200","message":"success"})"});
    const size_t sent = server.requests().size();
    const 账单推送结果 r = push.run(t.db(), dated, 5);
    EXPECT_TRUE(r.成功()) << r.提示().toStdString();
    ASSERT_EQ(server.requests().size(), sent + 1);
    expectObject(onlyObject(), {{"billId", QString::number(dated)},
                                {"billMonth", "202413"},
                                {"receivableDate", "从2024/12/1至2024/12/31止"}});
  }
}

// A row the settlement deletes that carries no amount yet (a metered or
// counted charge not yet billed) is reported deleted with an empty money; the
// difference push still refuses a row without one.
TEST_F(StoredPush, SettlementDeletionSendsARowWithoutAmount) {
  answers("/ok", {200});
  const qint64 unbilled = row({{"ZJ_CNY", "202405"}, {"ZJ_JE", kNull}, {"单价", kNull}, {"实耗数", kNull}});
  const 账单推送结果 r = 删除数据推送(t.db(), "HT-1", 读取库存推送行(t.db(), {unbilled}), 5);
  ASSERT_TRUE(r.成功()) << r.提示().toStdString();
  ASSERT_EQ(server.requests().size(), 1u);
  expectObject(onlyObject(), {{"billId", QString::number(unbilled)},
                              {"billMonth", "202405"},
                              {"receivableDate", "从2024/5/1至2024/5/31止"},
                              {"unitPrice", ""},
                              {"sumNum", "1"},
                              {"money", ""},
                              {"deleted", "True"}});
  EXPECT_EQ(差额数据推送(t.db(), "HT-1", 读取库存推送行(t.db(), {unbilled}), 5).结果, 推送结果::行不完整);
  EXPECT_EQ(server.requests().size(), 1u);
}

// The settlement: the rows its deletion removes are captured before it, the
// difference rows after it; a failed push is resumed with the captured rows.
TEST_F(StoredPush, SettlementSequenceResumesWithTheCapturedRows) {
  const qint64 seg1 = 11, seg2 = 12;
  const qint64 paid = row({{"收费时段ID", seg1}, {"ZJ_CNY", "202406"}, {"ZJ_SKRQ", QDate(2024, 5, 1)}});
  const qint64 kept = row({{"收费时段ID", seg1}, {"ZJ_CNY", "202404"}});
  const qint64 d1 = row({{"收费时段ID", seg1}, {"ZJ_CNY", "202405"}});
  const qint64 d2 = row({{"收费时段ID", seg2}, {"ZJ_LX", "02"}, {"ZJ_CNY", "202412"}});
  row({{"收费时段ID", 99}, {"ZJ_CNY", "202412"}});  // another segment
  const 结账推送范围 scope{"HT-1", QDate(2024, 4, 20), {{seg1, "01"}, {seg2, "02"}}};

  结账推送 push;
  push.记下删除行(t.db(), scope);
  // The settlement: deletes the rows, writes a difference row today.
  t.db().exec("DELETE FROM WYZJ WHERE ZJ_ID IN (?, ?)", {d1, d2});
  const QDate today = Clock::today();
  const qint64 diff = row({{"收费时段ID", seg1}, {"ZJ_CNY", "202404"}, {"ZJ_SKRQ", today}, {"ZJ_BDRQ", today},
                           {"ZJ_BZ", "结账补收差额"}});
  push.记下差额行(t.db(), today);
  ASSERT_EQ(push.删除行().size(), 2u);
  ASSERT_EQ(push.差额行().size(), 1u);
  (void)paid;
  (void)kept;

  // Nothing due yet (the switch was off): nothing is sent.
  answers("/seq", {500, 200, 500, 200, 200});
  EXPECT_TRUE(push.推送(t.db(), 5).成功());
  EXPECT_TRUE(server.requests().empty());

  push.开始();
  EXPECT_EQ(push.标签(), "删除");
  结账推送::结果 r = push.推送(t.db(), 5);
  EXPECT_EQ(r.失败, 结账推送::步骤::删除);
  EXPECT_EQ(push.标签(), "删除");
  EXPECT_EQ(sentIds(), (QStringList{QString::number(d1), QString::number(d2)}));
  EXPECT_EQ(lastBody().count("\"deleted\":True"), 2);

  // The retry, on a later day as far as the rows show: the deletion push
  // again with the rows already gone, then the difference push fails.
  t.db().exec("UPDATE WYZJ SET ZJ_SKRQ = ?, ZJ_BDRQ = ? WHERE ZJ_ID = ?", {today.addDays(-3), today.addDays(-3), diff});
  r = push.推送(t.db(), 5);
  EXPECT_EQ(r.失败, 结账推送::步骤::差额);
  EXPECT_EQ(push.标签(), "差额");
  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(bodyObjects(server.requests()[1].body).size(), 2);
  EXPECT_EQ(sentIds(), QStringList{QString::number(diff)});
  EXPECT_TRUE(QFileInfo(r.推送.日志文件).fileName().startsWith("数据推送失败(01)_"));
  EXPECT_TRUE(readLog(r.推送.日志文件).contains("，差额数据推送失败，\n"));

  // The next retry sends the difference row only, and all is done.
  r = push.推送(t.db(), 5);
  EXPECT_TRUE(r.成功());
  EXPECT_EQ(push.标签(), "");
  EXPECT_EQ(sentIds(), QStringList{QString::number(diff)});
  EXPECT_EQ(lastBody().count("\"deleted\":False"), 1);
  EXPECT_TRUE(push.推送(t.db(), 5).成功());
  EXPECT_EQ(server.requests().size(), 4u) << "nothing due: nothing sent";
}

TEST_F(StoredPush, AdjustmentRetriesSendExactlyTheFailedRows) {
  const qint64 a = row(), b = row(), c = row();
  应收调整推送 state;
  // Switched off: nothing is pushed but a deletion, which always is.
  answers("/adj0", {500});
  EXPECT_FALSE(state.新增修改(t.db(), a, 5));
  EXPECT_FALSE(state.修改收款日期(t.db(), {a, b}, 5));
  EXPECT_FALSE(state.复制(t.db(), "HT-1", "01", "1001", Clock::today(), 5));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(state.删除(t.db(), a, 5).成功());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(sentIds(), QStringList{QString::number(a)});
  EXPECT_EQ(lastBody().count("\"deleted\":True"), 1);
  answers("/adj", {500, 200});

  state.中台推送标志 = true;
  EXPECT_FALSE(state.新增修改(t.db(), a, 5)->成功());
  EXPECT_TRUE(state.新增修改(t.db(), b, 5)->成功());
  EXPECT_EQ(state.待推送行(), std::vector<qint64>{a});
  answers("/adj2", {200});
  EXPECT_TRUE(state.重推(t.db(), 5).成功());
  EXPECT_EQ(sentIds(), QStringList{QString::number(a)});
  EXPECT_TRUE(state.待推送行().empty());

  // A refused deletion push: the caller keeps the row.
  answers("/adj3", {500});
  const 账单推送结果 refused = state.删除(t.db(), c, 5);
  EXPECT_FALSE(refused.成功());
  EXPECT_TRUE(readLog(refused.日志文件).contains("，应收调整数据推送失败(删除)，\n"));
  EXPECT_EQ(lastBody().count("\"deleted\":True"), 1);

  // The copy: the rows copied today by the user, kept when refused and sent
  // again even when the retry comes on another day.
  const QDateTime now = Clock::now();
  const qint64 copy1 = row({{"备注", "复制"}, {"updatedate", now}, {"CZY_ID", "1001"}});
  const qint64 copy2 = row({{"备注", "批量复制"}, {"updatedate", now}, {"CZY_ID", "1001"}});
  row({{"备注", "复制"}, {"updatedate", now}, {"CZY_ID", "1002"}});                 // another user
  row({{"备注", "复制"}, {"updatedate", now.addDays(-1)}, {"CZY_ID", "1001"}});      // yesterday
  row({{"备注", "复制"}, {"updatedate", now}, {"CZY_ID", "1001"}, {"GYD", "02"}});  // another office
  const auto copied = state.复制(t.db(), "HT-1", "01", "1001", Clock::today(), 5);
  ASSERT_TRUE(copied);
  EXPECT_FALSE(copied->成功());
  EXPECT_EQ(state.批量操作(), "复制");
  EXPECT_EQ(state.批量待推送行(), (std::vector<qint64>{copy1, copy2}));
  t.db().exec("UPDATE WYZJ SET updatedate = ? WHERE ZJ_ID IN (?, ?)", {now.addDays(-2), copy1, copy2});
  answers("/adj4", {500, 200});
  const auto again = state.批量重推(t.db(), 5);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->成功());
  EXPECT_TRUE(readLog(again->日志文件).contains("，复制数据推送失败，\n"));
  EXPECT_EQ(sentIds(), (QStringList{QString::number(copy1), QString::number(copy2)}));
  EXPECT_EQ(state.批量操作(), "复制");
  EXPECT_TRUE(state.批量重推(t.db(), 5)->成功());
  EXPECT_EQ(sentIds(), (QStringList{QString::number(copy1), QString::number(copy2)}));
  EXPECT_EQ(state.批量操作(), "");
  EXPECT_FALSE(state.批量重推(t.db(), 5));

  // The collection dates: the ticked rows, kept when refused.
  answers("/adj5", {500, 200});
  EXPECT_FALSE(state.修改收款日期(t.db(), {b, c}, 5)->成功());
  EXPECT_EQ(state.批量操作(), "修改");
  EXPECT_TRUE(state.批量重推(t.db(), 5)->成功());
  EXPECT_EQ(sentIds(), (QStringList{QString::number(b), QString::number(c)}));
  // An empty list is accepted without sending.
  const size_t before = server.requests().size();
  EXPECT_TRUE(state.修改收款日期(t.db(), {}, 5)->成功());
  EXPECT_EQ(server.requests().size(), before);
}

TEST_F(StoredPush, AmountSplitRetryAndSwitch) {
  const qint64 a = row({{"ZJ_BZ", "被拆分"}}), b = row({{"备注", "拆分"}});
  金额拆分推送 state;
  answers("/split", {500, 200});
  EXPECT_FALSE(state.保存后推送(t.db(), "02", {a, b}, 5)) << "office 02 does not push";
  EXPECT_TRUE(server.requests().empty());
  const auto failed = state.保存后推送(t.db(), "01", {a, b}, 5);
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->成功());
  EXPECT_TRUE(state.待重推());
  EXPECT_TRUE(readLog(failed->日志文件).contains("，拆分数据推送失败，\n"));
  // The retry does not read the switch again.
  t.db().exec("UPDATE 设置管理处 SET 中台数据推送 = 0 WHERE GYD_DH = '01'");
  EXPECT_TRUE(state.重推(t.db(), 5).成功());
  EXPECT_EQ(sentIds(), (QStringList{QString::number(a), QString::number(b)}));
  EXPECT_FALSE(state.待重推());
}

// The amount split's rows are those of the keys that still have a row;
// each looks up its own contract (none: 未知 and no units), and a period of
// its own goes as stored. No key with a row: accepted, nothing sent.
TEST_F(StoredPush, AmountSplitSendsTheRowsStillStoredEachWithItsOwnContract) {
  answers("/split", {200});
  const qint64 dated = row({{"日期范围", "从2024/3/5至2024/3/31止"}, {"备注", "拆分"}});
  const qint64 loose = row({{"合同编号", kNull}, {"备注", "拆分"}});
  const qint64 gone = row();
  t.db().exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {gone});
  ASSERT_TRUE(拆分数据推送(t.db(), std::vector<qint64>{gone, dated, loose}, 5).成功());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(sentIds(), (QStringList{QString::number(dated), QString::number(loose)}));
  const QJsonArray objects = bodyObjects(lastBody());
  ASSERT_EQ(objects.size(), 2);
  expectObject(objects[0].toObject(), {{"receivableDate", "从2024/3/5至2024/3/31止"},
                                       {"companyName", "晴廊\"星\"贸易"},
                                       {"companyId", "ZT-001"},
                                       {"buildingArea", "101|102"},
                                       {"projectId", "P-01"},
                                       {"remark", "拆分"},
                                       {"deleted", "False"}});
  expectObject(objects[1].toObject(), {{"receivableDate", "从2024/3/1至2024/3/31止"},
                                       {"companyName", 中台未知},
                                       {"companyId", 中台未知},
                                       {"buildingArea", ""},
                                       {"deleted", "False"}});
  EXPECT_TRUE(objects[1].toObject().value("buildingArea").toArray().isEmpty());

  EXPECT_TRUE(拆分数据推送(t.db(), std::vector<qint64>{gone}, 5).成功());
  EXPECT_EQ(server.requests().size(), 1u) << "nothing is sent for rows that are gone";
  EXPECT_TRUE(pushLogs().isEmpty());
}
