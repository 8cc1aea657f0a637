// The bill push: the contract, customer and project lookups, the message
// member by member, the endpoint, the success test and the failure log, on
// the fake platform.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "platform/bill_push.h"
#include "platform/platform_lookups.h"
#include "platform/tests/push_test_support.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/test_database.h"
#include "toolkit/settings/settings.h"

namespace {

using namespace push_test;


// Offices, a customer, two buildings, a contract on units in both, the
// platform's dictionary and receivable rows.
class PlatformData : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so these rows are inserted afresh every time.
  // The NULLs are deliberate inputs: office 02 has no name, KH-2 no platform code and item 09 no
  // name, and the tests below expect a placeholder for each.
  void SetUp() override {
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('01', '晴廊中心', 1, 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('02', NULL, 1, 1)");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, companyCode) VALUES ('KH-1', '晴廊贸易', 'ZT-001')");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, companyCode) VALUES ('KH-2', '无编号', NULL)");
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金')");
    db.exec("INSERT INTO SetupSFXM (DH, XM) VALUES ('09', NULL)");
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'A')", {}, "L_ID");
    楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'B')", {}, "L_ID");
    楼C = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'C')", {}, "L_ID");
    // The quotation marks in the counterparty travel through to the sent body, so tests that parse
    // it also cover escaping. 座落 uses the full-width comma, the one 座落单元 splits at.
    合同 = contract("HT-1", "01", "晴廊\"星\"贸易", "KH-1", "[A座]101，102");
    // Units in B (higher key) first, then in A: the lowest l_id wins, not
    // the first unit.
    unit(合同, 楼B, "201");
    unit(合同, 楼A, "101");
    // Building C gets a unit but no dictionary row, so it can never supply the project until a
    // test adds one.
    unit(合同, 楼C, "301");
    // A dictionary row of another office on a lower building must not count.
    dictionary("02", 楼A, "别处", "P-X", "ZX");
    // B's row goes in before A's, so neither the order of the units nor that of the dictionary
    // rows leads to A. Only the lowest l_id does.
    dictionary("01", 楼B, "晴廊二期", "P-02", "ZB");
    dictionary("01", 楼A, "晴廊一期", "P-01", "ZA");
  }

  // The QVariant parameters let a test store NULL in any column but the number. The key returned
  // is what the lookups report as ID.
  qint64 contract(const QString& no, const QVariant& office, const QVariant& party, const QVariant& customer,
                  const QVariant& place) {
    return t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 客户编号, 座落) VALUES (?, ?, ?, ?, ?)",
        {no, office, party, customer, place});
  }
  // Ties a contract to a building through 室表 and 合同单元信息, which is the way to its project. The
  // unit's name does not reach the message: HT-1 has units 201, 101 and 301 here, yet its
  // buildingArea is 101, 102, taken from 座落.
  void unit(qint64 contractId, qint64 building, const QString& name) {
    const qint64 s = t.db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, name}, "S_ID");
    t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {contractId, s});
  }
  void dictionary(const QString& office, qint64 building, const QVariant& name, const QVariant& code,
                  const QVariant& lyid) {
    t.db().exec("INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES (?, ?, ?, ?, ?)",
                {office, building, name, code, lyid});
  }
  // Each row belongs to HT-1 and item '01', so tests vary just the month, period, amount, price
  // and quantity. Null variants leave the last four NULL.
  qint64 row(const QString& month, const QVariant& range, const QVariant& amount, const QVariant& price,
             const QVariant& quantity) {
    return t.db().insert(
        "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数) VALUES ('HT-1', '01', ?, ?, ?, ?, ?)",
        {month, range, amount, price, quantity}, "ZJ_ID");
  }

  TestDatabase t;
  // Keys given out by the database in SetUp. Tests use them rather than fixed numbers.
  qint64 楼A = 0, 楼B = 0, 楼C = 0, 合同 = 0;
};

}  // namespace

TEST_F(PlatformData, ContractLookupFillsEachVariantsPlaceholders) {
  const QVariant null;
  const qint64 withNulls = contract("HT-N", "02", null, null, null);  // office 02 has no name
  // The contract exists, but its office has no row. The lookup then answers as for a contract that
  // is not there: placeholders throughout and ID 0, not the stored counterparty.
  contract("HT-X", "77", "无此管理处", "KH-1", "[A座]101");               // office not in 设置管理处
  const QString u = 中台未知;
  struct Case {
    const char* contract;
    合同信息变体 variant;
    推送合同信息 expected;  // office code, office name, counterparty, customer, 座落, ID
  };
  // Two things tell the variants apart. For NULL columns, A and C fill in "未知", B leaves office
  // name, counterparty and customer empty, and D just the office name. For a contract that is not
  // found, 座落 is empty under A and D but "未知" under B and C.
  const Case cases[] = {
      {"HT-1", 合同信息变体::A, {"01", "晴廊中心", "晴廊\"星\"贸易", "KH-1", "[A座]101，102", 合同}},
      {"HT-1", 合同信息变体::B, {"01", "晴廊中心", "晴廊\"星\"贸易", "KH-1", "[A座]101，102", 合同}},
      {"HT-N", 合同信息变体::A, {"02", u, u, u, u, withNulls}},
      {"HT-N", 合同信息变体::B, {"02", "", "", "", u, withNulls}},
      {"HT-N", 合同信息变体::C, {"02", u, u, u, u, withNulls}},
      {"HT-N", 合同信息变体::D, {"02", "", u, u, u, withNulls}},
      {"HT-NONE", 合同信息变体::A, {u, u, u, u, "", 0}},
      {"HT-NONE", 合同信息变体::B, {u, u, u, u, u, 0}},
      {"HT-NONE", 合同信息变体::C, {u, u, u, u, u, 0}},
      {"HT-NONE", 合同信息变体::D, {u, u, u, u, "", 0}},
      {"HT-X", 合同信息变体::A, {u, u, u, u, "", 0}},
  };
  for (const Case& c : cases) {
    // Names the contract and variant in a failure, since the checks below are the same lines for
    // each case.
    SCOPED_TRACE(testing::Message() << c.contract << " variant " << int(c.variant));
    const 推送合同信息 got = 读取合同信息(t.db(), c.contract, c.variant);
    EXPECT_EQ(got.管理处代号, c.expected.管理处代号);
    EXPECT_EQ(got.管理处名称, c.expected.管理处名称);
    EXPECT_EQ(got.对方单位, c.expected.对方单位);
    EXPECT_EQ(got.客户编号, c.expected.客户编号);
    EXPECT_EQ(got.座落, c.expected.座落);
    EXPECT_EQ(got.ID, c.expected.ID);
  }
}

TEST_F(PlatformData, ProjectOfTheContractsLowestMappedBuildingOfTheOffice) {
  // The contract has units in A, B and C. Office 01 maps A and B, and A has the lower key, so P-01
  // is expected and not P-02.
  const 中台项目信息 p = 读取项目编号(t.db(), "01", 合同);
  EXPECT_EQ(p.项目名称, "晴廊一期");
  EXPECT_EQ(p.项目编号, "P-01");
  EXPECT_EQ(p.zt_lyid, "ZA");

  // Only the other office's building is mapped for office 02.
  EXPECT_EQ(读取项目编号(t.db(), "02", 合同).项目编号, "P-X");

  // A contract on an unmapped building, a contract without units, an office
  // without rows, no contract at all: "未知" three times.
  const qint64 unmapped = contract("HT-C", "01", "甲", "KH-1", "[C座]301");
  // The contract has a building, but no dictionary row names it for office 01. That is a different
  // path to "未知" from the contract without units below.
  unit(unmapped, 楼C, "302");
  const qint64 bare = contract("HT-E", "01", "乙", "KH-1", "");
  // The last pair is what the contract lookup returns for an unknown contract, office "未知" and ID
  // 0, so the two lookups can be chained without a check between them.
  for (auto [office, id] : std::vector<std::pair<QString, qint64>>{
           {"01", unmapped}, {"01", bare}, {"03", 合同}, {中台未知, 0}}) {
    SCOPED_TRACE(testing::Message() << office.toStdString() << " " << id);
    const 中台项目信息 none = 读取项目编号(t.db(), office, id);
    EXPECT_EQ(none.项目名称, 中台未知);
    EXPECT_EQ(none.项目编号, 中台未知);
    EXPECT_EQ(none.zt_lyid, 中台未知);
  }

  // NULL values of the row found are "未知" each.
  dictionary("01", 楼C, QVariant(), "P-03", QVariant());
  // The same contract gave "未知" three times in the loop above, so the dictionary row must be
  // inserted after it. A row that is found keeps its project number even though the name and
  // zt_lyid beside it are NULL.
  const 中台项目信息 partly = 读取项目编号(t.db(), "01", unmapped);
  EXPECT_EQ(partly.项目名称, 中台未知);
  EXPECT_EQ(partly.项目编号, "P-03");
  EXPECT_EQ(partly.zt_lyid, 中台未知);
}

TEST_F(PlatformData, CustomerCodeAndItemName) {
  struct Case {
    // Both lookups have the same signature, so a function pointer lets one table drive them.
    QString (*lookup)(const Database&, const QString&);
    const char* key;
    QString expected;
  };
  const Case cases[] = {
      {读取客户中台编号, "KH-1", "ZT-001"},
      {读取客户中台编号, "KH-2", 中台未知},  // NULL code
      {读取客户中台编号, "KH-9", 中台未知},  // no such customer
      {读取收费项目名称, "01", "租金"},
      {读取收费项目名称, "09", 中台未知},    // NULL name
      {读取收费项目名称, "99", 中台未知},    // no such item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A NULL value and a missing row give the same "未知", so a caller cannot tell the two apart
    // from the result.
    EXPECT_EQ(c.lookup(t.db(), c.key), c.expected);
  }
}

TEST(BillPushMessage, OneObjectInTheExactWireForm) {
  // Members not set here, such as payDate and meterType, still have to appear in the message as
  // empty texts. An object always goes out with its full set of 23.
  账单推送对象 o;
  o.billId = "17";
  o.billMonth = "202603";
  o.feeType = "01";
  o.receivableDate = "从2026-03-01至2026-03-31止";
  o.unitPrice = "0.0000";
  o.sumNum = "1";
  o.money = "1200.00";
  o.companyName = "晴廊贸易";
  o.companyId = "ZT-001";
  o.buildingArea = {"101", "102"};
  o.projectName = "晴廊一期";
  o.projectId = "P-01";
  o.buildingCode = "ZA";
  const 推送数据报文 m = 生成推送数据报文({o});
  // Compared as one text, so the order of the members, the quotes and the absence of blanks all
  // count. False is written with a capital and without quotes, which is not JSON's false, so the
  // body cannot be parsed as it stands.
  EXPECT_EQ(m.发送,
            "{\"billId\":\"17\",\"billMonth\":\"202603\",\"feeType\":\"01\",\"payDate\":\"\","
            "\"receivableDate\":\"从2026-03-01至2026-03-31止\",\"payWay\":\"\",\"lastNum\":\"\",\"nowNum\":\"\","
            "\"powerNum\":\"\",\"unitPrice\":\"0.0000\",\"sumNum\":\"1\",\"money\":\"1200.00\",\"ctbMoney\":\"\","
            "\"fixedMoney\":\"\",\"meterType\":\"\",\"companyName\":\"晴廊贸易\",\"companyId\":\"ZT-001\","
            "\"buildingArea\":[\"101\",\"102\"],\"projectName\":\"晴廊一期\",\"projectId\":\"P-01\","
            "\"buildingCode\":\"ZA\",\"remark\":\"\",\"deleted\":False}");
  // The log keeps the form with its line breaks.
  EXPECT_TRUE(m.日志.startsWith("\r\n{\r\n\"billId\":\"17\","));
  EXPECT_TRUE(m.日志.endsWith("\"deleted\":False\r\n}\r\n"));
  // Ties the two forms together: the log differs from the sent body by its line breaks and nothing
  // else.
  EXPECT_EQ(QString(m.日志).remove("\r\n"), m.发送);
}

TEST(BillPushMessage, ObjectsJoinedByACommaWithNothingAround) {
  账单推送对象 a, b;
  a.billId = "1";
  b.billId = "2";
  b.deleted = true;
  struct Case {
    std::vector<账单推送对象> objects;
    std::vector<QString> ids;
  };
  // The last case repeats b and puts it first, which shows that the builder neither sorts the
  // objects nor drops duplicates.
  const Case cases[] = {{{}, {}}, {{a}, {"1"}}, {{a, b}, {"1", "2"}}, {{b, a, b}, {"2", "1", "2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects.size());
    const 推送数据报文 m = 生成推送数据报文(c.objects);
    EXPECT_FALSE(m.发送.contains('\r') || m.发送.contains('\n'));
    if (c.objects.empty()) {
      EXPECT_EQ(m.发送, "");
      // An empty list has no first or last object, so the checks below do not apply to it.
      continue;
    }
    EXPECT_TRUE(m.发送.startsWith("{\"billId\":")) << "no bracket before the first object";
    EXPECT_TRUE(m.发送.endsWith("}")) << "no bracket after the last object";
    // One separator fewer than objects: three objects give two. No value set here contains that
    // text, so the count cannot be misled.
    EXPECT_EQ(m.发送.count("},{"), qsizetype(c.objects.size() - 1));
    const std::vector<QStringList> keys = keysPerObject(m.发送);
    ASSERT_EQ(keys.size(), c.objects.size());
    for (const QStringList& k : keys) EXPECT_EQ(k, k23);
    const QJsonArray objects = bodyObjects(m.发送);
    // ASSERT rather than EXPECT: the loop below indexes both lists, and a shorter one must end the
    // test first.
    ASSERT_EQ(size_t(objects.size()), c.ids.size());
    for (size_t i = 0; i < c.ids.size(); ++i) {
      EXPECT_EQ(objects[int(i)].toObject().value("billId").toString(), c.ids[i]);
      EXPECT_EQ(objects[int(i)].toObject().value("deleted").toBool(), c.objects[i].deleted);
      EXPECT_TRUE(objects[int(i)].toObject().value("buildingArea").isArray());
    }
    // Between objects the log has "," and a line break.
    EXPECT_EQ(m.日志.count("}\r\n,\r\n{") + m.日志.count("},\r\n{"), qsizetype(c.objects.size() - 1));
  }
}

TEST(BillPushMessage, ValuesAreEscapedAndLoseTheirLineBreaks) {
  账单推送对象 o;
  o.companyName = "晴廊\"星\"\\贸易\r\n有限公司";
  // Mixes the two kinds of break: the "\r\n" pair inside the text is removed, while the tab and
  // the single "\n" at the end survive as escapes.
  o.remark = "第一行\r\n第二行\t制表\n";
  o.buildingArea = {"1\"01", "10\r\n2"};
  const 推送数据报文 m = 生成推送数据报文({o});
  EXPECT_FALSE(m.发送.contains('\r') || m.发送.contains('\n') || m.发送.contains('\t'));
  EXPECT_TRUE(m.发送.contains(R"("companyName":"晴廊\"星\"\\贸易有限公司")")) << m.发送.toStdString();
  EXPECT_TRUE(m.发送.contains(R"("remark":"第一行第二行\t制表\n")")) << "a control character left is escaped";
  EXPECT_TRUE(m.发送.contains(R"("buildingArea":["1\"01","102"])"));
  // Parsing the body back proves the escapes undo themselves: the quotes, the backslash, the tab
  // and the last line feed return, and the "\r\n" pairs do not.
  const QJsonObject parsed = bodyObjects(m.发送).at(0).toObject();
  EXPECT_EQ(parsed.value("companyName").toString(), "晴廊\"星\"\\贸易有限公司");
  EXPECT_EQ(parsed.value("remark").toString(), "第一行第二行\t制表\n");
}

TEST(BillPushMessage, UnitNamesFromTheContractsLocation) {
  struct Case {
    const char* place;
    QStringList units;
  };
  // The building in square brackets is dropped wherever it stands, and the rest is split at the
  // full-width comma. Note the edge: "" gives no unit at all, while "[A座]" gives one empty unit.
  const Case cases[] = {
      {"[A座]101，102", {"101", "102"}},
      {"[A座]101", {"101"}},
      {"", {}},
      {"[A座]", {""}},
      {"[A座]101，102，[B座]201", {"101", "102", "201"}},
      // Split as the text stands: blanks and empty pieces are kept.
      {"[A座]101， 102 ，", {"101", " 102 ", ""}},
      {"[A座]101，，102", {"101", "", "102"}},
      {"101，102", {"101", "102"}},
      {"未知", {"未知"}},
      {"[A座]101,102", {"101,102"}},  // only the full-width comma separates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(座落单元(c.place), c.units);
  }
}

// A location sent as it stands goes between the brackets without quotes;
// an empty one leaves the brackets empty.
TEST(BillPushMessage, ALocationAsItStandsIsWrittenUnquoted) {
  // The second place holds a full-width comma and still comes out whole, where 座落单元 would have
  // made two units of it.
  for (const auto& [place, written] : {std::pair<QString, QString>{"未知", "\"buildingArea\":[未知]"},
                                       {"东区3号，4号", "\"buildingArea\":[东区3号，4号]"},
                                       {"", "\"buildingArea\":[]"}}) {
    SCOPED_TRACE(place.toStdString());
    账单推送对象 o;
    座落原样(o, place);
    const QString sent = 生成推送数据报文({o}).发送;
    // The expected text runs on into projectName, so anything extra after the closing bracket
    // fails too. A plain text search is used because an unquoted place is not valid JSON.
    EXPECT_TRUE(sent.contains(written + ",\"projectName\"")) << sent.toStdString();
  }
}

namespace {

// Adds a local HTTP server and empty push logs to the data above. The logs are files outside the
// test database, so a fresh fixture alone does not remove them. They are cleared before and after
// each test.
class BillPush : public PlatformData {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so it has to call it. Without it the contract,
    // customer and dictionary rows would be absent.
    PlatformData::SetUp();
    clearPushLogs();
  }
  void TearDown() override { clearPushLogs(); }
  // Inserts a row and does not replace one. A test that changes the endpoint has to delete the old
  // row first, as the failure test does.
  void setEndpoint(const QString& path) {
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {server.url(path)});
  }
  // HT-1 unless a test names another contract. Office and key stay those of HT-1 even then.
  应收推送来源 source(const QString& contractNo = "HT-1") const { return {"01", contractNo, 合同}; }
  FakeHttpServer server;
};

}  // namespace

TEST_F(BillPush, RowsAreReadWithThePushsFormsOfTheirValues) {
  const QVariant null;
  // The three rows cover a quantity of 0, a row of NULLs and an amount with a third decimal.
  const qint64 r1 = row("202603", "从2026-03-01至2026-03-31止", "1200.5", "40.125", "0");
  const qint64 r2 = row("202604", null, null, null, null);
  const qint64 r3 = row("202605", "从2026-05-01至2026-05-31止", "-3.456", "1", "2.5");
  // In the order of the keys given; a key without a row is left out.
  const std::vector<推送应收行> rows = 读取推送应收行(t.db(), {r3, 999999, r1, r2});
  // Later lines index rows[0] to rows[2], so a wrong count must stop the test here.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ZJ_ID, r3);
  EXPECT_EQ(rows[1].ZJ_ID, r1);
  EXPECT_EQ(rows[2].ZJ_ID, r2);

  const std::vector<账单推送对象> o = 应收推送对象(t.db(), "", rows, source());
  ASSERT_EQ(o.size(), 3u);
  struct Expected {
    QString billMonth, receivableDate, unitPrice, sumNum, money;
  };
  // Prices get four decimals and amounts two: 40.125 becomes "40.1250" and -3.456 becomes "-3.46".
  // A quantity of 0 or NULL becomes "1", a NULL price or amount a zero, and a NULL period stays
  // empty. The stored-row pushes differ: they send a quantity of 0 as "0" and build the period
  // from the month.
  const Expected expected[] = {
      {"202605", "从2026-05-01至2026-05-31止", "1.0000", "2.5", "-3.46"},
      {"202603", "从2026-03-01至2026-03-31止", "40.1250", "1", "1200.50"},
      {"202604", "", "0.0000", "1", "0.00"},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(o[i].billId, QString::number(rows[i].ZJ_ID));
    EXPECT_EQ(o[i].billMonth, expected[i].billMonth);
    EXPECT_EQ(o[i].feeType, "01");
    EXPECT_EQ(o[i].receivableDate, expected[i].receivableDate);
    EXPECT_EQ(o[i].unitPrice, expected[i].unitPrice);
    EXPECT_EQ(o[i].sumNum, expected[i].sumNum);
    EXPECT_EQ(o[i].money, expected[i].money);
    EXPECT_EQ(o[i].companyName, "晴廊\"星\"贸易");
    EXPECT_EQ(o[i].companyId, "ZT-001");
    EXPECT_EQ(o[i].buildingArea, (QStringList{"101", "102"}));
    EXPECT_EQ(o[i].projectName, "晴廊一期");
    EXPECT_EQ(o[i].projectId, "P-01");
    EXPECT_EQ(o[i].buildingCode, "ZA");
    EXPECT_FALSE(o[i].deleted);
    for (const QString* empty : {&o[i].payDate, &o[i].payWay, &o[i].lastNum, &o[i].nowNum, &o[i].powerNum,
                                 &o[i].ctbMoney, &o[i].fixedMoney, &o[i].meterType, &o[i].remark})
      EXPECT_EQ(*empty, "");
  }
  // Only "删除" marks the rows deleted.
  for (const char* op : {"", "删除", "新增", "删除 "}) {
    SCOPED_TRACE(op);
    // The operation is compared exactly: "删除 " with a blank at the end does not mark the row
    // deleted.
    EXPECT_EQ(应收推送对象(t.db(), op, rows, source())[0].deleted, QString(op) == "删除");
  }
}

TEST_F(BillPush, AcceptedPushSendsEveryRowMemberByMemberAndLogsNothing) {
  setEndpoint("/push");
  // Registered once but used for both rounds of the loop: the server goes on giving the last reply
  // set for a path.
  server.respond("/push", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  const qint64 r1 = row("202603", "从2026-03-01至2026-03-31止", "1200", "1200", "1");
  const qint64 r2 = row("202604", "从2026-04-01至2026-04-30止", "1200", "1200", "1");
  for (const QString op : {"", "删除"}) {
    SCOPED_TRACE(op.toStdString());
    // The server keeps the requests of earlier rounds, so the new one is counted from here and not
    // from zero.
    const size_t before = server.requests().size();
    // The vector's type selects the overload that reads the rows by key; another overload takes
    // rows already read.
    const 账单推送结果 r = 应收数据推送(t.db(), op, std::vector<qint64>{r1, r2}, source());
    EXPECT_TRUE(r.成功());
    EXPECT_TRUE(r.日志文件.isEmpty());
    EXPECT_EQ(r.提示(), "");
    ASSERT_EQ(server.requests().size(), before + 1);
    const FakeHttpServer::Request& got = server.requests().back();
    EXPECT_EQ(got.header("Content-Type"), "text/xml; charset=UTF-8");
    const QString body = QString::fromUtf8(got.body);
    // The text kept in the result is the body that went over the wire, so a caller can rely on it
    // to show what was sent.
    EXPECT_EQ(body, r.报文);
    EXPECT_FALSE(body.contains('\n') || body.contains('\r'));
    // The closing brace in the pattern pins deleted as the last member, and the count of 2 shows
    // the operation applies to both rows.
    EXPECT_EQ(body.count(op.isEmpty() ? "\"deleted\":False}" : "\"deleted\":True}"), 2);
    for (const QStringList& keys : keysPerObject(body)) EXPECT_EQ(keys, k23);
    const QJsonArray objects = bodyObjects(body);
    ASSERT_EQ(objects.size(), 2);
    // The second object is examined, so a change in the order of the rows would fail here as well.
    const QJsonObject o = objects[1].toObject();
    EXPECT_EQ(o.value("billId"), QJsonValue(QString::number(r2)));
    EXPECT_EQ(o.value("billMonth"), QJsonValue("202604"));
    EXPECT_EQ(o.value("money"), QJsonValue("1200.00"));
    EXPECT_EQ(o.value("unitPrice"), QJsonValue("1200.0000"));
    EXPECT_EQ(o.value("sumNum"), QJsonValue("1"));
    EXPECT_EQ(o.value("companyName"), QJsonValue("晴廊\"星\"贸易"));
    EXPECT_EQ(o.value("companyId"), QJsonValue("ZT-001"));
    EXPECT_EQ(o.value("buildingArea"), QJsonValue(QJsonArray{"101", "102"}));
    EXPECT_EQ(o.value("buildingCode"), QJsonValue("ZA"));
  }
  // Runs after both rounds, so neither the plain push nor the deletion may have left a log file.
  EXPECT_TRUE(pushLogs().isEmpty());
}

TEST_F(BillPush, FailuresAreLoggedUnderTheContractsOffice) {
  const qint64 r1 = row("202603", "从2026-03-01至2026-03-31止", "1200", "1200", "1");
  struct Case {
    const char* name;
    FakeHttpServer::Response response;
    const char* operation;
    // True for a reply that broke off. An error status such as 500 is still a reply, so its case
    // has false.
    bool noReply;
  };
  const Case cases[] = {
      // "200" inside an error text is no acceptance.
      {"2000 in an error text", {.status = 200, .body = R"({"code":"500","message":"超过2000条"})"}, "", false},
      {"plain text holding 200", {.status = 200, .body = "error 2000: 200 rows refused"}, "删除", false},
      {"refused", {.status = 200, .body = R"({"result":"fail"})"}, "", false},
      // The code decides, whatever 200 or "success" the rest holds.
      {"code 500 with a total of 200", {.status = 200, .body = R"({"code":"500","message":"参数错误","total":200})"}, "", false},
      {"code E01 with a nested success", {.status = 200, .body = R"({"code":"E01","message":"失败","data":{"status":"success"}})"}, "删除", false},
      // Every deciding member has to say success, and each is said once.
      {"code 200 but status fail", {.status = 200, .body = R"({"code":200,"status":"fail"})"}, "", false},
      {"success false", {.status = 200, .body = R"({"success":false,"msg":"success"})"}, "删除", false},
      {"code given twice", {.status = 200, .body = R"({"code":"500","code":"200"})"}, "", false},
      {"error status", {.status = 500, .body = R"({"code":"200"})"}, "删除", false},
      {"reply cut short", {.status = 200, .body = R"({"code":"200","message":"success"})", .cutBodyAt = 10}, "", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearPushLogs();
    // A path of its own for each case keeps a reply set for an earlier case from answering a later
    // one.
    const QString path = QString("/f%1").arg(++n);
    // setEndpoint only adds a row, so without this the endpoints of earlier cases would pile up in
    // the table.
    t.db().exec("DELETE FROM 系统设置表");
    setEndpoint(path);
    server.respond(path, c.response);
    const 账单推送结果 r = 应收数据推送(t.db(), c.operation, std::vector<qint64>{r1}, source(), 5);
    EXPECT_EQ(r.结果, 推送结果::失败);
    // The cut reply would read as a success if it had arrived whole. Both kinds of failure share
    // one 推送结果, and this flag is what separates them.
    EXPECT_EQ(r.无回复, c.noReply);
    // A refused push has no message to show; its details are in the log. The endpoint errors
    // further down do have one.
    EXPECT_EQ(r.提示(), "");
    ASSERT_FALSE(r.日志文件.isEmpty());
    // The office in the file name is that of HT-1, as the contract lookup gives it.
    EXPECT_TRUE(QFileInfo(r.日志文件).fileName().startsWith("数据推送失败(01)_"));
    EXPECT_TRUE(QFileInfo(r.日志文件).fileName().endsWith(".Log"));
    ASSERT_EQ(pushLogs().size(), 1);
    const QString log = readLog(r.日志文件);
    // One record per failed push, the push's own, also after an error
    // status or a reply cut short.
    EXPECT_EQ(log.count("返回时间："), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("HTTP状态：")) << log.toStdString();
    // The operation appears in brackets when there is one, and an empty operation leaves no empty
    // brackets behind.
    const QString label = QString(c.operation) == "删除" ? "，数据推送失败(删除)，\n" : "，数据推送失败，\n";
    // The label is escaped because its brackets would otherwise be read as a regular expression
    // group and not match themselves.
    EXPECT_TRUE(log.contains(QRegularExpression("返回时间：\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d" + QRegularExpression::escape(label))))
        << log.toStdString();
    EXPECT_TRUE(log.contains("接口返回值：" + r.返回 + "，\n"));
    EXPECT_TRUE(log.contains("接口地址=" + server.url(path) + "，\n"));
    EXPECT_TRUE(log.contains("推送数据报文=\n{\n\"billId\":\"" + QString::number(r1) + "\",\"billMonth\":\"202603\""))
        << log.toStdString();
    // The record holds the message with its deleted mark, so a failed deletion can be told from a
    // failed plain push in the log alone.
    EXPECT_TRUE(log.contains("\"deleted\":" + QString(QString(c.operation) == "删除" ? "True" : "False") + "\n}\n"));
  }
}

TEST_F(BillPush, UnknownContractSendsPlaceholdersAndLogsUnderUnknownOffice) {
  setEndpoint("/push");
  server.respond("/push", {.status = 200, .body = R"({"result":"fail"})"});
  // Built in memory with just a key and a month. The overload used below takes rows as given, so
  // WYZJ needs no row 5.
  推送应收行 r;
  r.ZJ_ID = 5;
  r.ZJ_CNY = "202601";
  // Office "01" and the key of HT-1 are passed along with an unknown number. Placeholders still
  // come out, so the number decides and the other two do not fill the gap.
  const 账单推送结果 result = 应收数据推送(t.db(), "", std::vector<推送应收行>{r}, {"01", "HT-NONE", 合同});
  EXPECT_EQ(result.结果, 推送结果::失败);
  ASSERT_EQ(server.requests().size(), 1u);
  const QJsonObject o = bodyObjects(QString::fromUtf8(server.requests()[0].body)).at(0).toObject();
  for (const char* key : {"companyName", "companyId", "projectName", "projectId", "buildingCode"})
    EXPECT_EQ(o.value(key), QJsonValue(中台未知)) << key;
  // buildingArea is the exception among the placeholders: it goes out as an empty list, not as
  // "未知".
  EXPECT_EQ(o.value("buildingArea"), QJsonValue(QJsonArray{}));
  // The file is named after the office from the contract lookup, not after the "01" in the source.
  EXPECT_TRUE(QFileInfo(result.日志文件).fileName().startsWith("数据推送失败(未知)_"));
  EXPECT_EQ(pushLogs().size(), 1);
}

TEST_F(BillPush, EmptyListSendsAnEmptyBodyJudgedByTheReplyAlone) {
  setEndpoint("/push");
  // Two replies set for one path are given out in order: the first push gets "200", the second
  // "fail". A body of nothing but 200 counts as acceptance.
  server.respond("/push", {.status = 200, .body = "200"});
  server.respond("/push", {.status = 200, .body = "fail"});
  // The element type has to be written out, because a bare {} would fit both the overload for keys
  // and the one for rows.
  EXPECT_TRUE(应收数据推送(t.db(), "", std::vector<推送应收行>{}, source()).成功());
  const 账单推送结果 refused = 应收数据推送(t.db(), "", std::vector<推送应收行>{}, source());
  EXPECT_EQ(refused.结果, 推送结果::失败);
  ASSERT_EQ(server.requests().size(), 2u);
  // Both pushes reached the server with an empty body. 推送库存行 behaves differently: it accepts an
  // empty list without sending.
  for (const auto& request : server.requests()) EXPECT_EQ(request.body, "");
  EXPECT_TRUE(readLog(refused.日志文件).contains("推送数据报文=\n\n\n"));
}

TEST_F(BillPush, WithoutEndpointNothingIsSentOrLogged) {
  const qint64 r1 = row("202603", "从2026-03-01至2026-03-31止", "1200", "1200", "1");
  const std::vector<qint64> ids{r1};
  struct Case {
    const char* name;
    const char* setup;
    推送结果 expected;
    const char* message;
  };
  // The order matters, as each setup builds on the one before: the table is emptied, a row with a
  // NULL value is added, and that same row is then set to ''. An UPDATE placed first would find
  // nothing to change.
  const Case cases[] = {
      {"no row", "DELETE FROM 系统设置表", 推送结果::未配置地址, "没有配置TORVANE数据推送接口地址！"},
      {"NULL value", "INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', NULL)", 推送结果::地址为空,
       "TORVANE数据推送接口地址为空！"},
      {"empty value", "UPDATE 系统设置表 SET 值 = '' WHERE 名称 = 'TORVANE推送中间接口'", 推送结果::地址为空,
       "TORVANE数据推送接口地址为空！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.db().exec(c.setup);
    const 账单推送结果 r = 应收数据推送(t.db(), "删除", ids, source());
    // No row at all and a row without a value are two different results, each with its own
    // message, so the user can be told which it is.
    EXPECT_EQ(r.结果, c.expected);
    EXPECT_EQ(r.提示(), c.message);
    EXPECT_FALSE(r.成功());
    EXPECT_TRUE(r.日志文件.isEmpty());
  }
  // The server is running all the while, so an empty list of requests means nothing was sent. A
  // missing endpoint is not logged either.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(pushLogs().isEmpty());
}

TEST_F(BillPush, TwoFailuresOfOneOfficeInOneSecondShareTheLog) {
  setEndpoint("/push");
  server.respond("/push", {.status = 200, .body = "fail"});
  推送数据报文 m = 生成推送数据报文({});
  // Retried until both failures fall within one second.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // Cleared on each attempt, because one that straddled two seconds leaves two files behind and
    // the count below expects one.
    clearPushLogs();
    const 账单推送结果 a = 发送推送数据报文(t.db(), m, "01", "数据推送失败，", 5);
    const 账单推送结果 b = 发送推送数据报文(t.db(), m, "01", "数据推送失败，", 5);
    ASSERT_FALSE(a.日志文件.isEmpty());
    // Different names mean the two failures fell into different seconds, which says nothing about
    // sharing, so the attempt is repeated.
    if (a.日志文件 != b.日志文件) continue;
    EXPECT_EQ(pushLogs().size(), 1);
    // Two records in the one file: the second failure is appended and does not overwrite the
    // first.
    EXPECT_EQ(readLog(a.日志文件).count("返回时间："), 2);
    return;
  }
  // Five attempts without a shared second fail the test, so it cannot pass without having checked
  // anything.
  FAIL() << "no two pushes fell within one second";
}
