// The customer-code request to the middle platform: the request body, the
// success test of the reply, the failure log and the switch lookups.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "platform/customer_code.h"
#include "platform/platform_lookups.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/test_database.h"
#include "toolkit/net/http_client.h"
#include "toolkit/settings/settings.h"

namespace {

// Wider than logFiles: this removes files matching *.Log, while logFiles counts just those with
// the customer-code prefix. A file that cannot be removed is passed over.
void clearLogs() {
  QDir dir(settings::dataDir());
  for (const QString& name : dir.entryList({"*.Log"}, QDir::Files)) dir.remove(name);
}

QStringList logFiles() { return QDir(settings::dataDir()).entryList({"获取中台编号失败_*.Log"}, QDir::Files); }

QString readAllLogs() {
  QString all;
  for (const QString& name : logFiles()) {
    // Opened without QIODevice::Text, so line ends come back as they are stored. A file that does
    // not open adds nothing to the text.
    QFile f(QDir(settings::dataDir()).filePath(name));
    if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
  }
  return all;
}

// The member names of a JSON object text in the order they are written.
QStringList keysInOrder(const QString& text) {
  QStringList keys;
  // Matches quoted ASCII letters directly followed by a colon, at any depth, so "data" stands in
  // the flat list just before the names nested in it.
  static const QRegularExpression key("\"([A-Za-z]+)\":");
  for (auto it = key.globalMatch(text); it.hasNext();) keys << it.next().captured(1);
  return keys;
}

class CustomerCode : public ::testing::Test {
 protected:
  void SetUp() override {
    // The logs are files on disk and can outlast a test, so they go first; otherwise the tests
    // that expect no log, or exactly one, would count older files.
    clearLogs();
    Database& db = t.db();
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('01', '晴廊中心', 1, 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('02', '晴廊广场', 1, 0)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('03', '晴廊公寓', 0)");
    // Two buildings of office 01 mapped to projects: the lower l_id wins.
    db.exec("INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES ('01', 7, '乙', 'P-07', 'B7')");
    // Inserted after the row with l_id 7, so a lookup that took the first row stored would give
    // P-07 and fail the tests that expect P-03.
    db.exec("INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) VALUES ('01', 3, '甲', 'P-03', 'B3')");
  }
  // Adds a row without replacing an earlier one, so a test that changes the endpoint has to delete
  // the old row first.
  void setEndpoint(const QString& path) {
    t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE客户ID中间接口', ?)", {server.url(path)});
  }
  TestDatabase t;
  FakeHttpServer server;
};

}  // namespace

TEST(CustomerCodeBody, MembersInOrderAsWellFormedJsonWithEscapedValues) {
  const 获取中台编号报文 m = 生成获取中台编号报文("KH-000001", "", "晴廊\"星\"\\贸易\r\n有限公司", "P-03");
  EXPECT_FALSE(m.发送.contains('\r'));
  EXPECT_FALSE(m.发送.contains('\n'));
  EXPECT_FALSE(m.发送.contains(": ")) << "no blanks around the colon";
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(m.发送.toUtf8(), &error);
  // Has to stop the test here: an unparsed document gives an empty object, and the checks below
  // would then fail for a misleading reason.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << m.发送.toStdString();
  const QJsonObject o = doc.object();
  EXPECT_EQ(o.value("companyId").toString(), "KH-000001");
  const QJsonObject data = o.value("data").toObject();
  EXPECT_EQ(data.value("companyName").toString(), "晴廊\"星\"\\贸易有限公司");  // the CR LF is removed
  EXPECT_EQ(data.value("projectCode").toString(), "P-03");
  for (const char* empty : {"companyCode", "buildingCode", "buildingArea", "industry"}) {
    // A missing member also reads as "" through toString(), so the type is checked first to tell
    // an absent member from an empty one.
    ASSERT_TRUE(data.value(empty).isString()) << empty;  // buildingArea too: a string, not an array
    EXPECT_EQ(data.value(empty).toString(), "") << empty;
  }
  // The order is read from the text because QJsonObject sorts its keys and no longer shows how
  // they were written.
  EXPECT_EQ(keysInOrder(m.发送), (QStringList{"companyId", "data", "companyCode", "companyName", "projectCode",
                                              "buildingCode", "buildingArea", "industry"}));
  // The log form is the same text with a line break after "{", each member,
  // ":{" and the inner "}".
  EXPECT_EQ(QString(m.日志).remove("\r\n"), m.发送);
  // One break after the outer "{", one after companyId, one after "data":{, six after the inner
  // members and one after the inner "}": 1 + 1 + 1 + 6 + 1 = 10.
  EXPECT_EQ(m.日志.count("\r\n"), 10);
}

TEST_F(CustomerCode, SuccessSendsTheRequestAndWritesNoLog) {
  setEndpoint("/customer");
  server.respond("/customer", {.status = 200, .body = R"({"result":"success"})"});
  // The company code is the last argument, after the name, unlike in 生成获取中台编号报文, where it comes
  // before it. The project code is not passed: it is looked up from office 01.
  const 中台编号请求结果 r = 获取中台编号(t.db(), "01", "KH-000009", "晴廊贸易", "ZT-1");
  EXPECT_TRUE(r.成功());
  EXPECT_TRUE(r.日志文件.isEmpty());
  EXPECT_TRUE(logFiles().isEmpty());
  ASSERT_EQ(server.requests().size(), 1u);
  const FakeHttpServer::Request& got = server.requests()[0];
  // The header stays text/xml although the body is JSON; the exact value is pinned here.
  EXPECT_EQ(got.header("Content-Type"), "text/xml; charset=UTF-8");
  const QJsonObject o = QJsonDocument::fromJson(got.body).object();
  EXPECT_EQ(o.value("companyId").toString(), "KH-000009");
  EXPECT_EQ(o.value("data").toObject().value("companyCode").toString(), "ZT-1");
  EXPECT_EQ(o.value("data").toObject().value("projectCode").toString(), "P-03");
}

TEST_F(CustomerCode, OfficeWithoutDictionaryRowSendsAnEmptyProjectCode) {
  setEndpoint("/customer");
  // The platform's success test: the code decides.
  server.respond("/customer", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  // Office 02 has its push switch at 0 and the request still goes out, so this call does not stop
  // on the switch; a caller that wants it respected reads it with 读取中台推送开关.
  EXPECT_TRUE(获取中台编号(t.db(), "02", "KH-1", "甲", "").成功());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(QJsonDocument::fromJson(server.requests()[0].body).object().value("data").toObject().value("projectCode"),
            QJsonValue(""));
}

TEST_F(CustomerCode, FailuresAreLoggedWithTheRequest) {
  struct Case {
    const char* name;
    FakeHttpServer::Response response;
    // True where no whole, readable reply came back; false where one arrived and its status or
    // content refused it.
    bool noReply;
  };
  // This body would be accepted if it arrived whole. Its first 24 bytes, {"result":"success","mes,
  // already hold the deciding word, so the cut reply must fail for being incomplete and not for
  // its text.
  const QByteArray success = R"({"result":"success","message":"客户已登记"})";
  const Case cases[] = {
      {"failure status", {.status = 500, .body = R"({"result":"success"})"}, false},
      {"no lower-case success", {.status = 200, .body = "<html>200 Success</html>"}, false},
      {"a deciding member refuses", {.status = 200, .body = R"({"success":false,"msg":"success"})"}, false},
      {"refused by the platform", {.status = 200, .body = R"({"result":"fail","message":"客户已存在"})"}, false},
      {"the word inside a longer value", {.status = 200, .body = R"({"result":"unsuccessful"})"}, false},
      {"code 500 with 200 in a list", {.status = 200, .body = R"({"code":500,"rows":[1,200]})"}, false},
      {"time-out", FakeHttpServer::never(), true},
      {"reply cut short", {.status = 200, .body = success, .cutBodyAt = 24}, true},
      {"corrupt gzip reply", {.status = 200, .body = success, .encoding = FakeHttpServer::GzipCorrupt}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLogs();
    // A path of its own for each case, /c1 to /c9, keeps a reply set up for one case from
    // answering another.
    const QString path = QString("/c%1").arg(++n);
    // Must come before setEndpoint, or the rows of earlier cases would stay beside the new one and
    // the lookup could find an old path.
    t.db().exec("DELETE FROM 系统设置表");
    setEndpoint(path);
    server.respond(path, c.response);
    const 中台编号请求结果 r = 获取中台编号(t.db(), "01", "KH-000042", "晴廊\"星\"", "", 1);
    EXPECT_EQ(r.结果, 中台编号结果::失败);
    EXPECT_EQ(r.无回复, c.noReply);
    if (c.noReply) { EXPECT_FALSE(r.错误.isEmpty()); }
    ASSERT_FALSE(r.日志文件.isEmpty());
    EXPECT_TRUE(QFileInfo(r.日志文件).fileName().startsWith("获取中台编号失败_"));
    EXPECT_EQ(logFiles().size(), 1);
    const QString log = readAllLogs();
    // One record per failed request, the request's own, whatever failed.
    EXPECT_EQ(log.count("返回时间："), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("HTTP状态：")) << log.toStdString();
    EXPECT_TRUE(log.startsWith("返回时间：")) << log.toStdString();
    EXPECT_TRUE(log.contains("，获取中台编号失败，\n"));
    EXPECT_TRUE(log.contains("接口返回值：" + r.返回 + "，\n"));
    EXPECT_TRUE(log.contains("接口地址=" + server.url(path) + "，\n"));
    // The file breaks the request's lines with a bare LF, whereas the 日志 text checked in the body
    // test uses CR LF.
    EXPECT_TRUE(log.contains("发送报文={\n\"companyId\":\"KH-000042\",\n\"data\":{\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("\"companyName\":\"晴廊\\\"星\\\"\""));
    // Together with the startsWith check and the single 返回时间, this shows that the file holds the
    // one record and nothing else, closed by an empty line.
    EXPECT_TRUE(log.endsWith("\"industry\":\"\"\n}\n}\n\n")) << log.right(80).toStdString();
    EXPECT_FALSE(log.contains("客户已登记")) << "an incomplete reply is not taken as the reply";
  }
}

TEST_F(CustomerCode, LogOfALongReplyIsBoundedAndReadableByTheUserOnly) {
  setEndpoint("/long");
  // A refusal of 2 MiB (under the size limit), then one past the limit that
  // does not announce its length (so it is read up to the limit).
  const QByteArray refusal = R"({"result":"fail","message":")" + QByteArray(2 << 20, 'e') + R"("})";
  server.respond("/long", {.status = 200, .body = refusal});
  server.respond("/long", {.status = 500, .body = "{\"message\":\"", .fillerBytes = 40 << 20, .announceLength = false});
  // The names only label the trace. The two replies are set on the same path and are taken in
  // turn, so the names must keep the order of the respond calls.
  for (const char* name : {"refusal", "too large"}) {
    SCOPED_TRACE(name);
    clearLogs();
    const 中台编号请求结果 r = 获取中台编号(t.db(), "01", "KH-7", "甲", "", 30);
    EXPECT_EQ(r.结果, 中台编号结果::失败);
    ASSERT_FALSE(r.日志文件.isEmpty());
    // The size limit below is 6 * 1024 = 6144 bytes: 4096 for the reply, which leaves 2048 for the
    // heading, the address, the note on the cut and the request.
    ASSERT_EQ(logFiles().size(), 1);
    // The request's one record, with at most 4 KiB of the reply.
    EXPECT_LT(QFileInfo(r.日志文件).size(), 6 * 1024);
    EXPECT_EQ(readAllLogs().count("返回时间："), 1);
    const QString log = readAllLogs();
    // Both replies begin with {", so the start of the oversized one must be logged too, not
    // dropped because the rest was not read.
    EXPECT_TRUE(log.contains("接口返回值：{\"")) << log.left(300).toStdString();
    EXPECT_TRUE(log.contains("只记录了前 4096 字节"));
    // Only the reply is shortened; the request after it must still be there.
    EXPECT_TRUE(log.contains("发送报文={\n\"companyId\":\"KH-7\""));
    // The owner and user bits are left out of the mask, since the account that runs the program
    // keeps its access.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(r.日志文件).permissions() & others, QFile::Permissions());
  }
}

TEST_F(CustomerCode, WithoutEndpointNothingIsSent) {
  // No row at all, then a row with an empty value.
  EXPECT_EQ(获取中台编号(t.db(), "01", "KH-1", "甲", "").结果, 中台编号结果::未配置地址);
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE客户ID中间接口', NULL)");
  // A NULL value, and below an empty one, give the same result as no row; the bill pushes, by
  // contrast, report an empty address as 地址为空.
  EXPECT_EQ(获取中台编号(t.db(), "01", "KH-1", "甲", "").结果, 中台编号结果::未配置地址);
  t.db().exec("UPDATE 系统设置表 SET 值 = '' WHERE 名称 = 'TORVANE客户ID中间接口'");
  EXPECT_EQ(获取中台编号(t.db(), "01", "KH-1", "甲", "").结果, 中台编号结果::未配置地址);
  EXPECT_TRUE(server.requests().empty());
  // A missing address is told by the result alone and leaves no failure log.
  EXPECT_TRUE(logFiles().isEmpty());
}

TEST_F(CustomerCode, PushSwitchAndProjectCodeOfAnOffice) {
  // Stores an explicit NULL in the switch column, a different case from the 0 of office 02 and
  // from an office with no row; all three must read as off.
  t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 中台数据推送) VALUES ('04', '空', 1, NULL)");
  EXPECT_TRUE(读取中台推送开关(t.db(), "01"));
  EXPECT_FALSE(读取中台推送开关(t.db(), "02"));
  EXPECT_FALSE(读取中台推送开关(t.db(), "04"));  // NULL
  EXPECT_FALSE(读取中台推送开关(t.db(), "99"));  // no such office
  EXPECT_EQ(读取管理处项目编号(t.db(), "01"), "P-03");
  // Office 02 has no dictionary row, and the lookup gives an empty text, which is what the request
  // then carries as projectCode.
  EXPECT_EQ(读取管理处项目编号(t.db(), "02"), "");
}
