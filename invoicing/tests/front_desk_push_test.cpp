// The front desk's push of one receipt's collected rows: the values of each
// object, the contract context, the endpoint, the shared success test and
// the failure log, against a fake platform.
#include "invoicing/front_desk_push.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "platform/tests/push_test_support.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/test_database.h"

using namespace invoicing;
using namespace push_test;

namespace {

// Each test gets a new database and fake server, since gtest builds the fixture anew. The seed
// forms one chain that the lookups follow: contract HT-1 to its unit 101, the unit to building A,
// and building A with office 01 to the dictionary row. A test that needs a gap in the chain adds
// its own rows beside it.
class FrontDeskPush : public ::testing::Test {
 protected:
  // The failure logs are files, not rows of the test database, so a new fixture does not remove
  // them. They are cleared on both sides of a test, because the tests count them.
  void SetUp() override {
    clearPushLogs();
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('01', '晴廊中心', 1, 1)");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, companyCode) VALUES ('KH-1', '晴廊贸易', 'ZT-001')");
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A')", {}, "L_ID");
    // The quotes and the backslash in the party name must come back raw from the lookups and
    // escaped in the body sent. The location names units 101 and 102 although only 101 is linked
    // to the contract, so a result with both can only come from the location text.
    合同 = contract("HT-1", "晴廊\"星\"\\贸易", "[A座]101，102");
    const qint64 s = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {楼A}, "S_ID");
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {合同, s});
    db.exec("INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES ('01', ?, '晴廊一期', 'P-01', 'ZA')",
            {楼A});
  }
  void TearDown() override { clearPushLogs(); }

  // Returns the generated ID. An empty QVariant is stored as NULL; office 01 and customer KH-1 are
  // fixed, so a test that wants others must update or insert the row itself.
  qint64 contract(const QString& no, const QVariant& party, const QVariant& place) {
    return t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 客户编号, 座落) VALUES (?, '01', ?, 'KH-1', ?)",
        {no, party, place});
  }
  // A row collected on book RK1, number 0001 unless said otherwise.
  qint64 row(std::map<QString, QVariant> columns) {
    // emplace leaves an existing key alone, so a value given by the caller wins over the default.
    // Assigning with [] here would put every row on receipt 0001.
    columns.emplace("票据入库单编号", "RK1");
    columns.emplace("发票号码", "0001");
    // The month is a separate argument, 202603 unless the caller names one. The count test comes
    // first because [] on a missing key would add an empty ZJ_CNY to the columns. A row that names
    // no contract is expected to belong to HT-1; passing a NULL 合同编号 is the way to get a row
    // without one.
    return 插入测试应收行(t.db(), columns.count("ZJ_CNY") ? columns["ZJ_CNY"].toString() : "202603", columns);
  }
  // Inserts a row and does not replace one, so a test that changes the address has to delete the
  // old setting first.
  void setEndpoint(const QVariant& url) {
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {url});
  }

  TestDatabase t;
  FakeHttpServer server;
  qint64 楼A = 0, 合同 = 0;
};

}  // namespace

TEST_F(FrontDeskPush, ChargeItemNameLookupGivesTheNameOrUnknown) {
  // Code 03 exists with a NULL name and 99 does not exist; both must end in the same placeholder.
  t.db().exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('02', '物业管理费'), ('03', NULL)");
  EXPECT_EQ(invoicing::读取收费项目名称(t.db(), "02"), "物业管理费");
  EXPECT_EQ(invoicing::读取收费项目名称(t.db(), "03"), "未知");
  EXPECT_EQ(invoicing::读取收费项目名称(t.db(), "99"), "未知");
}

TEST_F(FrontDeskPush, ContractContextTakesTheContractOrUnknown) {
  Database& db = t.db();
  const qint64 empty = contract("HT-2", QVariant(), QVariant());
  // contract() writes KH-1 for every contract, so the NULL customer code has to be set afterwards.
  db.exec("UPDATE 合同信息 SET 客户编号 = NULL WHERE ID = ?", {empty});
  // Office 77 has no row in 设置管理处. The contract itself is found by number, yet the whole context
  // must come back as unknown with ID 0, not half filled.
  db.exec(
      "INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 客户编号, 座落) VALUES ('HT-3', '77', '乙', 'KH-1', 'x')");
  struct Case {
    const char* name;
    QString number;
    QStringList texts;  // office code, company name, customer code, location
    qint64 id;
  };
  const Case cases[] = {
      {"a contract", "HT-1", {"01", "晴廊\"星\"\\贸易", "KH-1", "[A座]101，102"}, 合同},
      {"NULL columns", "HT-2", {"01", "未知", "未知", "未知"}, empty},
      {"an office not on file", "HT-3", QStringList(4, "未知"), 0},
      {"no such contract", "HT-9", QStringList(4, "未知"), 0},
      {"no contract number", "", QStringList(4, "未知"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the last receivable left in the context is overwritten.
    前台推送合同上下文 ctx;
    // The same context object may serve several receivables in turn, so each field starts with a
    // value that no case expects. A lookup that returned early without writing would leave it and
    // fail here.
    ctx.管理处代号 = ctx.对方单位 = ctx.客户编号 = ctx.座落 = "上一行";
    ctx.合同ID = 4242;
    读取合同推送信息(db, c.number, ctx);
    EXPECT_EQ(QStringList({ctx.管理处代号, ctx.对方单位, ctx.客户编号, ctx.座落}), c.texts);
    EXPECT_EQ(ctx.合同ID, c.id);
  }
}

TEST_F(FrontDeskPush, ProjectContextTakesTheDictionaryRowOrUnknown) {
  // Building B does have a dictionary row, with a name but NULL code and zt_lyid. The placeholder
  // must therefore be chosen per value: 晴廊二期 stays while the other two become 未知.
  Database& db = t.db();
  // A contract in a building whose dictionary row leaves the name and code NULL.
  const qint64 楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'B')", {}, "L_ID");
  const qint64 other = contract("HT-B", "丙", "[B座]201");
  const qint64 s = db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {楼B}, "S_ID");
  db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {other, s});
  db.exec(
      "INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES ('01', ?, '晴廊二期', NULL, "
      "NULL)",
      {楼B});
  const qint64 noUnits = contract("HT-N", "丁", "x");
  struct Case {
    const char* name;
    QString office;
    qint64 contractId;
    QStringList texts;  // project name, project id, building code
  };
  // Office and building must both match: HT-1 asked for under office 02 finds nothing, though its
  // building has a row under 01. The last case passes 未知 and 0, which is what the contract lookup
  // leaves when it finds no contract.
  const Case cases[] = {
      {"the building's row", "01", 合同, {"晴廊一期", "P-01", "ZA"}},
      {"NULL values", "01", other, {"晴廊二期", "未知", "未知"}},
      {"another office", "02", 合同, QStringList(3, "未知")},
      {"a contract without units", "01", noUnits, QStringList(3, "未知")},
      {"no contract", "未知", 0, QStringList(3, "未知")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    前台推送合同上下文 ctx;
    ctx.项目.项目名称 = ctx.项目.项目编号 = ctx.项目.zt_lyid = "上一行";
    读取中台项目信息(db, c.office, c.contractId, ctx);
    EXPECT_EQ(QStringList({ctx.项目.项目名称, ctx.项目.项目编号, ctx.项目.zt_lyid}), c.texts);
  }
}

TEST_F(FrontDeskPush, EachObjectCarriesTheRowAndItsContract) {
  // The values here show the conversions: the payment time is cut to its date, 1200 gains two
  // decimals, and 备注 and ZJ_BZ are joined without a separator into 三月电费. Meter values pass through
  // as written.
  const qint64 a = row({{"ZJ_SKRQ", "2026-03-05 10:20:00"}, {"日期范围", "从2026/3/1至2026/3/31止"}, {"收款方式", "现金"},
                        {"上次抄见数", "120.5"}, {"本次抄见数", "180"}, {"倍率", "1"}, {"单价", "1.25"}, {"实耗数", "59.5"},
                        {"ZJ_JE", "1200"}, {"固定补贴金额", "3"}, {"备注", "三月"}, {"ZJ_BZ", "电费"}});
  // February 2024 is a leap month, so the default period must end on the 29th, and 88.456 must
  // round to 88.46. The month is earlier than that of the first row, yet this object is expected
  // second, so the order is not by month.
  const qint64 b = row({{"ZJ_CNY", "202402"}, {"ZJ_JE", "88.456"}, {"ZJ_BZ", "只有摘要"}});
  const qint64 c = row({{"合同编号", QVariant()}, {"ZJ_JE", "5"}});
  // Book and receipt number must both match. This row differs in the number and the next one in
  // the book, which leaves three of the five rows.
  row({{"发票号码", "0002"}});  // another receipt
  row({{"票据入库单编号", "RK2"}});

  const std::vector<账单推送对象> o = 前台收款推送对象(t.db(), "RK1", "0001");
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0].billId, QString::number(a));
  EXPECT_EQ(o[0].billMonth, "202603");
  EXPECT_EQ(o[0].feeType, "01");
  EXPECT_EQ(o[0].payDate, "2026-03-05");
  EXPECT_EQ(o[0].receivableDate, "从2026/3/1至2026/3/31止");
  EXPECT_EQ(o[0].payWay, "现金");
  EXPECT_EQ(QStringList({o[0].lastNum, o[0].nowNum, o[0].powerNum, o[0].unitPrice, o[0].sumNum, o[0].fixedMoney}),
            QStringList({"120.5", "180", "1", "1.25", "59.5", "3"}));
  EXPECT_EQ(o[0].money, "1200.00");
  EXPECT_EQ(o[0].remark, "三月电费");
  EXPECT_EQ(o[0].companyName, "晴廊\"星\"\\贸易");
  EXPECT_EQ(o[0].companyId, "ZT-001");
  EXPECT_EQ(o[0].buildingArea, QStringList({"101", "102"}));
  EXPECT_EQ(QStringList({o[0].projectName, o[0].projectId, o[0].buildingCode}), QStringList({"晴廊一期", "P-01", "ZA"}));

  // Defaults: the month's period, empty meter values, only ZJ_BZ as remark.
  EXPECT_EQ(o[1].billId, QString::number(b));
  EXPECT_EQ(o[1].receivableDate, "从2024/2/1至2024/2/29止");
  EXPECT_EQ(o[1].payDate, "");
  EXPECT_EQ(o[1].money, "88.46");
  EXPECT_EQ(o[1].remark, "只有摘要");
  for (const QString* empty : {&o[1].lastNum, &o[1].nowNum, &o[1].powerNum, &o[1].unitPrice, &o[1].sumNum,
                               &o[1].fixedMoney, &o[1].payWay})
    EXPECT_EQ(*empty, "");

  // A row without a contract: every contract value is the placeholder.
  EXPECT_EQ(o[2].billId, QString::number(c));
  EXPECT_EQ(o[2].money, "5.00");
  EXPECT_EQ(QStringList({o[2].companyName, o[2].companyId, o[2].projectName, o[2].projectId, o[2].buildingCode}),
            QStringList(5, "未知"));
  EXPECT_EQ(o[2].buildingArea, QStringList({"未知"}));
  EXPECT_TRUE(o[2].buildingArea原样) << "the unquoted word";
  // These three values do not depend on the row and hold for each object, with or without a
  // contract.
  for (const 账单推送对象& x : o) {
    EXPECT_EQ(x.ctbMoney, "");
    EXPECT_EQ(x.meterType, "");
    EXPECT_FALSE(x.deleted);
  }
}

// The text after the first closing bracket is split at the full-width comma, without trimming and
// without dropping empty pieces. Text with no bracket is kept whole, commas included, and flagged
// to be written unquoted.
TEST_F(FrontDeskPush, BuildingAreaFollowsTheLocation) {
  struct Case {
    const char* name;
    QVariant location;
    QStringList units;
    bool asItStands;  // written unquoted between the brackets
  };
  const Case cases[] = {
      {"building and two units", "[A座]101，102", {"101", "102"}, false},
      {"only a building: one empty piece", "[A座]", {""}, false},
      {"blanks and empty pieces kept", "[A座] 101 ，，102", {" 101 ", "", "102"}, false},
      {"a second building stays in its piece", "[A座]101，[B座]201", {"101", "[B座]201"}, false},
      {"no bracket", "东区3号，4号", {"东区3号，4号"}, true},
      {"empty", "", {""}, true},
      {"NULL", QVariant(), {"未知"}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The contract number doubles as the receipt number, so each push query finds just the one row
    // of its case, although all cases share a database and a book.
    const QString no = QString("HT-L%1").arg(++n);
    contract(no, "甲", c.location);
    row({{"合同编号", no}, {"发票号码", no}});
    const std::vector<账单推送对象> o = 前台收款推送对象(t.db(), "RK1", no);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].buildingArea, c.units);
    EXPECT_EQ(o[0].buildingArea原样, c.asItStands);
  }
}

TEST_F(FrontDeskPush, AcceptedPushSendsOneLineOfEscapedObjects) {
  setEndpoint(server.url("/push"));
  server.respond("/push", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  // The remark holds quotes, which must survive by escaping, and a CR LF, which must vanish: the
  // value read back is 含"引号"换行, with nothing in place of the break.
  const qint64 a = row({{"备注", "含\"引号\"\r\n换行"}});
  row({{"ZJ_CNY", "202604"}, {"ZJ_JE", "20"}});
  row({{"发票号码", "0009"}});

  const 账单推送结果 r = 前台收款数据推送(t.db(), "RK1", "0001");
  EXPECT_TRUE(r.成功());
  EXPECT_TRUE(r.日志文件.isEmpty());
  ASSERT_EQ(server.requests().size(), 1u);
  const FakeHttpServer::Request& got = server.requests()[0];
  EXPECT_EQ(got.header("Content-Type"), "text/xml; charset=UTF-8");
  const QString body = QString::fromUtf8(got.body);
  // Several objects travel as bare objects joined by commas, with no surrounding array and with
  // False capitalised. That is not a JSON document, so the layout is checked as text first, and
  // bodyObjects is used only to compare values.
  EXPECT_FALSE(body.contains('\n') || body.contains('\r'));
  EXPECT_FALSE(body.startsWith('['));
  EXPECT_EQ(body.count("},{"), 1);
  for (const QStringList& keys : keysPerObject(body)) EXPECT_EQ(keys, k23);
  EXPECT_EQ(body.count("\"deleted\":False}"), 2);
  const QJsonArray objects = bodyObjects(body);
  ASSERT_EQ(objects.size(), 2);
  const QJsonObject first = objects[0].toObject();
  EXPECT_EQ(first.value("billId"), QJsonValue(QString::number(a)));
  EXPECT_EQ(first.value("remark"), QJsonValue("含\"引号\"换行"));
  EXPECT_EQ(first.value("companyName"), QJsonValue("晴廊\"星\"\\贸易"));
  EXPECT_EQ(first.value("buildingArea"), QJsonValue(QJsonArray{"101", "102"}));
  EXPECT_EQ(objects[1].toObject().value("money"), QJsonValue("20.00"));

  // One row: one bare object.
  const 账单推送结果 one = 前台收款数据推送(t.db(), "RK1", "0009");
  EXPECT_TRUE(one.成功());
  ASSERT_EQ(server.requests().size(), 2u);
  const QString single = QString::fromUtf8(server.requests()[1].body);
  EXPECT_TRUE(single.startsWith('{') && single.endsWith('}'));
  EXPECT_EQ(bodyObjects(single).size(), 1);
  EXPECT_TRUE(pushLogs().isEmpty());
}

TEST_F(FrontDeskPush, EndpointAndRefusals) {
  row({});
  struct Case {
    const char* name;
    // Two levels of absence are kept apart: an empty optional means no setting row, while an empty
    // QVariant inside it means a row whose value is NULL. They lead to different results and
    // hints.
    std::optional<QVariant> endpoint;  // none: no setting row
    std::optional<FakeHttpServer::Response> reply;
    推送结果 result;
    const char* hint;
    bool logged;
  };
  // The 200 within 2000 must not count as success, and neither must a body with code 200 under
  // HTTP status 500. A body of just 200 is accepted. Only refusals by the endpoint are logged; a
  // missing or empty address gives a hint instead.
  const Case cases[] = {
      {"no setting row", std::nullopt, std::nullopt, 推送结果::未配置地址, "没有配置TORVANE数据推送接口地址！", false},
      {"NULL address", QVariant(), std::nullopt, 推送结果::地址为空, "TORVANE数据推送接口地址为空！", false},
      {"empty address", "", std::nullopt, 推送结果::地址为空, "TORVANE数据推送接口地址为空！", false},
      {"200 inside a refusal", "/r1", FakeHttpServer::Response{.status = 200, .body = "error 2000: refused"},
       推送结果::失败, "", true},
      {"error status", "/r2", FakeHttpServer::Response{.status = 500, .body = R"({"code":"200"})"}, 推送结果::失败, "",
       true},
      {"accepted", "/ok", FakeHttpServer::Response{.status = 200, .body = "200"}, 推送结果::成功, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearPushLogs();
    t.db().exec("DELETE FROM 系统设置表");
    if (c.endpoint) {
      const QString path = c.endpoint->toString();
      // A value starting with a slash is a path on the fake server and is turned into a full URL;
      // NULL and the empty string are stored as they are.
      setEndpoint(path.startsWith('/') ? QVariant(server.url(path)) : *c.endpoint);
      if (c.reply) server.respond(path, *c.reply);
    }
    // The server keeps its requests across the cases, so the count is compared with the one before
    // the push. A case without a reply must add none.
    const size_t before = server.requests().size();
    const 账单推送结果 r = 前台收款数据推送(t.db(), "RK1", "0001");
    EXPECT_EQ(r.结果, c.result);
    EXPECT_EQ(r.提示(), c.hint);
    EXPECT_EQ(server.requests().size(), before + (c.reply ? 1 : 0));
    EXPECT_EQ(pushLogs().size(), c.logged ? 1 : 0);
    if (c.logged) {
      EXPECT_TRUE(QFileInfo(r.日志文件).fileName().startsWith("数据推送失败(01)_"));
      const QString log = readLog(r.日志文件);
      EXPECT_TRUE(log.contains("前台收款数据推送失败，")) << log.toStdString();
      EXPECT_TRUE(log.contains("接口地址=" + r.地址)) << log.toStdString();
    }
  }
  // No row on the receipt: accepted, nothing sent.
  const size_t before = server.requests().size();
  // The accepting endpoint of the last case is still configured, so it is the lack of rows, not of
  // an address, that keeps the request from being sent.
  EXPECT_TRUE(前台收款数据推送(t.db(), "RK1", "9999").成功());
  EXPECT_EQ(server.requests().size(), before);
}

// A refused push logs the objects as they were built: the first "{" on the
// line of "推送数据报文=", a line break after each "{" and before each "}",
// "," and a line break between objects, and after the last "}" one line
// break and the end of the record's line.
TEST_F(FrontDeskPush, FailureLogKeepsTheObjectsAsBuilt) {
  // Two objects are the least that show the separator, which must then occur exactly once.
  row({{"合同编号", "HT-1"}});
  row({{"合同编号", "HT-1"}});
  setEndpoint(server.url("/refuse"));
  server.respond("/refuse", FakeHttpServer::Response{.status = 200, .body = "refused"});
  const 账单推送结果 r = 前台收款数据推送(t.db(), "RK1", "0001");
  ASSERT_EQ(r.结果, 推送结果::失败);
  const QString log = readLog(r.日志文件);
  const qsizetype at = log.indexOf("推送数据报文=");
  ASSERT_GE(at, 0) << log.toStdString();
  // Everything from the label to the end of the log is taken, so the endings checked below also
  // prove that nothing follows the objects in the record.
  const QString message = log.mid(at + QString("推送数据报文=").size());
  EXPECT_TRUE(message.startsWith("{\n\"billId\":")) << message.toStdString();
  EXPECT_TRUE(message.endsWith("\"deleted\":False\n}\n\n")) << message.toStdString();
  EXPECT_FALSE(message.endsWith("}\n\n\n")) << message.toStdString();
  EXPECT_EQ(message.count("\n},\n{\n"), 1) << message.toStdString();
  // The body sent is the same objects on one line.
  EXPECT_EQ(QString(message).remove('\n'), r.报文) << message.toStdString();
}
