// The register's e-invoice follow-up (reissue, query) against a fake
// service, and its pre-issued list.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <gtest/gtest.h>

#include "collection/tests/front_desk_user.h"
#include "invoicing/einvoice.h"
#include "invoicing/register_einvoice.h"
#include "invoicing/register_preissued.h"
#include "invoicing/register_window.h"
#include "output/excel_export_window.h"
#include "output/output.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/net/failure_log.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace invoicing;

namespace {

// The title expected on the register's own boxes; the sender's connection errors come under the
// application's title instead.
const QString T = "系统提示";
const QByteArray kJson = "application/json; charset=UTF-8";

// Sets only body and type, so status and delay keep the Response defaults. Tests that need another
// status or a delay build or change the Response themselves.
FakeHttpServer::Response json(const QByteArray& body) {
  FakeHttpServer::Response r;
  r.body = body;
  r.contentType = kJson;
  return r;
}

// A file that cannot be opened reads the same as an empty one. A check that some text is absent
// therefore proves nothing alone; pair it with one that expects text.
QString readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// The keys of a JSON object in the order written; empty when the text is
// not a valid JSON object.
QStringList keysInOrder(const QString& body) {
  // QJsonObject keeps its keys sorted, so the written order has to come from 解析回复. QJsonDocument
  // is asked only whether the text is a valid object.
  const auto members = 解析回复(body);
  if (!members || !QJsonDocument::fromJson(body.toUtf8()).isObject()) return {};
  QStringList out;
  for (const 回复成员& m : *members) out << m.键;
  return out;
}

// Points the e-invoice settings at a local fake server, so the code under test runs its real
// request path. Members are constructed in the order declared, the clock before the database and
// the server. Each test starts without reissue logs and with one row per setting.
struct FollowUp : ::testing::Test {
  // On a fixed day: a leap day.
  FixedClock fixedDay_{QDate(2028, 2, 29)};
  TestDatabase t;
  FakeHttpServer server;
  Database& db() { return t.db(); }

  // The log files lie in the data directory, outside the test database, so they are removed by
  // hand here and again in TearDown.
  void SetUp() override {
    settings::set("Http", "TimeoutSeconds", "");
    // Deleting first leaves exactly one row per name after the inserts. The rows must exist,
    // because answer() only updates them.
    db().exec("DELETE FROM 系统设置表 WHERE 名称 IN ('全电发票PC开票接口', '全电发票查询接口', '全电发票客户ID')");
    db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票PC开票接口', ?)", {server.url("/invoice")});
    db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票查询接口', ?)", {server.url("/query")});
    db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('全电发票客户ID', 'CID-7')");
    clearLogs();
  }
  // The timeout is a setting outside the test database; a test that shortens it to one second
  // would otherwise pass that on to the tests after it.
  void TearDown() override {
    clearLogs();
    settings::set("Http", "TimeoutSeconds", "");
  }
  // Scripts the next answer of a service: a fresh path (queued answers of a
  // path are given in turn) that the setting then names.
  int routes = 0;
  // The first call uses /r1, the second /r2, so an answer left over on an earlier path cannot
  // reach a later request. It relies on the address being read from the table at each call.
  void answer(const char* setting, const FakeHttpServer::Response& r) {
    const QString path = "/r" + QString::number(++routes);
    server.respond(path, r);
    db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 = ?", {server.url(path), QString::fromUtf8(setting)});
  }
  void answerReissue(const FakeHttpServer::Response& r) { answer("全电发票PC开票接口", r); }
  void answerQuery(const FakeHttpServer::Response& r) { answer("全电发票查询接口", r); }
  // Gives bare file names, not paths; clearLogs() joins them to the data directory again.
  static QStringList logs() {
    return QDir(settings::dataDir()).entryList({QString(k补开日志前缀) + "*.Log"}, QDir::Files);
  }
  static void clearLogs() {
    for (const QString& f : logs()) QFile::remove(QDir(settings::dataDir()).filePath(f));
  }
  // Returns the new row's ID for line() and for later updates. The dates of collection, refund and
  // voiding stay unset, so a receipt starts out open. An omitted payer, tax number or kind is
  // passed as a null QVariant, which is not the same as an empty string.
  qint64 receipt(const QString& book, const QString& no, const QString& dept, const QVariant& payer = {},
                 const QVariant& taxNo = {}, const QVariant& kind = {}) {
    return db().insert(
        "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 税号, 发票代码) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {book, no, dept, "2026-12-01 00:00:00", payer, taxNo, kind}, "ID");
  }
  // Book and number are copied from the receipt by INSERT ... SELECT, so a line cannot disagree
  // with its receipt. An ID that does not exist inserts nothing. Calling it twice for one receipt
  // gives two lines.
  void line(qint64 id, const char* amount, const char* tax) {
    db().exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额) "
              "SELECT ID, 入库单编号, 票据编号, '物业费', ?, ? FROM 票据 WHERE ID = ?",
              {QString(amount), QString(tax), id});
  }
};

}  // namespace

TEST(RegisterEInvoiceMessages, ReissueBodyIsValidJsonWithSixKeysInOrder) {
  struct Case {
    const char *payer, *taxNo, *kind, *buyer;
    const char *title, *nsrsbh, *fplxdm, *type;
  };
  // Title and tax number lose their line breaks and surrounding blanks: " 91\n33 " goes out as
  // "9133". The type is "1" for exactly "个人" and "2" for the rest, even for "个人 " with a trailing
  // blank or an empty text. The last row needs its quote and backslash escaped to stay valid JSON.
  const Case cases[] = {
      {"星河咖啡", "9133", "02", "个人", "星河咖啡", "9133", "02", "1"},
      {" 星河\r\n咖啡 ", " 91\n33 ", "01", "单位", "星河咖啡", "9133", "01", "2"},
      {"", "", "", "", "", "", "", "2"},
      {"A\"B\\C", "x", "02", "个人 ", "A\"B\\C", "x", "02", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payer);
    const QString body = 补开请求体("PC01", c.payer, c.taxNo, "CID-7", c.kind, c.buyer);
    EXPECT_EQ(keysInOrder(body), QStringList({"orderNum", "title", "nsrsbh", "cid", "fplxdm", "type"}));
    // The second case has blanks in its input, so this covers both the values and the spacing
    // between members.
    EXPECT_FALSE(body.contains(' ')) << body.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(body.toUtf8()).object();
    EXPECT_EQ(o["orderNum"].toString(), "PC01");
    EXPECT_EQ(o["title"].toString(), c.title);
    EXPECT_EQ(o["nsrsbh"].toString(), c.nsrsbh);
    EXPECT_EQ(o["cid"].toString(), "CID-7");
    EXPECT_EQ(o["fplxdm"].toString(), c.fplxdm);
    EXPECT_EQ(o["type"].toString(), c.type);
  }
  // The quote in the number must be escaped here too; the book name is fixed as PC小票.
  EXPECT_EQ(查询请求体("PC\"9"), R"({"pjbh":"PC\"9","rkdbh":"PC小票"})");
}

TEST(RegisterEInvoiceMessages, QueryIssuedOnlyOnAWellFormedReplyThatSaysSo) {
  struct Case {
    const char* reply;
    bool issued;
    const char* message;
  };
  // Issued needs both a numeric code 0 and a message that reports success: "开具中" with code 0
  // fails, and so does the string "0". A missing closing brace also fails, though its message is
  // still read. The message is cut at the colons: {"code":1,"msg":"失败:税号有误"} has "失败 as its third
  // piece, giving 失败. With fewer than three pieces, as in code:1, the whole reply is shown as
  // unrecognised.
  const Case cases[] = {
      {R"({"code":0,"msg":"全电发票开具成功"})", true, "全电发票开具成功"},
      // The message is the third piece at ":", blanks and all.
      {"{\r\n \"code\": 0,\r\n \"msg\": \"开具成功\"\r\n}", true, " 开具成功"},
      {R"({"code":1,"msg":"失败:税号有误"})", false, "失败"},
      {R"({"code":1,"msg":"未开具成功"})", false, "未开具成功"},
      {R"({"code":0,"msg":"开具中"})", false, "开具中"},
      {R"({"code":"0","msg":"开具成功"})", false, "开具成功"},
      {R"(开具成功)", false, "无法识别的回复：开具成功"},
      {R"({"code":0,"msg":"开具成功")", false, "开具成功"},
      {R"(code:1)", false, "无法识别的回复：code:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(查询开具成功(c.reply), c.issued);
    EXPECT_EQ(回复消息(c.reply), QString(c.message));
  }
}

// Payer, tax number and kind come from the stored receipt, while the buyer type is the caller's
// argument: "个人" becomes type "1". An accepted reissue leaves no log.
TEST_F(FollowUp, ReissueAcceptedSendsTheStoredBuyer) {
  receipt("PC小票", "PC01", "D01", " 星河\r\n咖啡", "9133", "02");
  answerReissue(json(R"({"code":0,"msg":"开票请求已受理"})"));
  const 补开结果 r = 全电发票补开(db(), "PC小票", "PC01", "个人", Clock::now());
  EXPECT_EQ(r.状态, 补开状态::成功);
  EXPECT_EQ(r.消息, "全电发票请求成功：开票请求已受理");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(QString::fromUtf8(server.requests()[0].body),
            R"({"orderNum":"PC01","title":"星河咖啡","nsrsbh":"9133","cid":"CID-7","fplxdm":"02","type":"1"})");
  // Only the start is compared, so a charset after the media type is allowed.
  EXPECT_TRUE(server.requests()[0].header("content-type").startsWith("application/json"));
  EXPECT_TRUE(logs().isEmpty());
}

// The client id goes into the reissue's cid as it is stored, surrounding
// blanks included.
TEST_F(FollowUp, TheClientIdIsSentAsStored) {
  db().exec("UPDATE 系统设置表 SET 值 = ' CID-7 ' WHERE 名称 = '全电发票客户ID'");
  receipt("PC小票", "PC01", "D01", "星河咖啡", "9133", "02");
  answerReissue(json(R"({"code":0,"msg":"开票请求已受理"})"));
  EXPECT_EQ(全电发票补开(db(), "PC小票", "PC01", "单位", Clock::now()).状态, 补开状态::成功);
  ASSERT_EQ(server.requests().size(), 1u);
  // Payer and tax number are stripped on the way out; the client id is not.
  EXPECT_EQ(QJsonDocument::fromJson(server.requests()[0].body).object()["cid"].toString(), " CID-7 ");
}

TEST_F(FollowUp, ReissueFailuresAreReportedAndEveryRefusalIsKept) {
  receipt("PC小票", "PC01", "D01", "星河咖啡", QVariant(), QVariant());
  struct Case {
    QByteArray reply;
    补开状态 state;
    const char* message;
    bool logged;
  };
  // An empty reply is the one case without a log. In 余量:0 the message is cut at the colon, so the
  // box shows only 余量, and the code 7 decides. result:0 ok holds ":0" as well but is not JSON, so
  // it is refused with its full text.
  const Case cases[] = {
      {R"({"code":9,"msg":"服务繁忙"})", 补开状态::被拒绝, "全电发票请求失败：服务繁忙\r\n请重新补开！", true},
      // ":0" inside a message is no acceptance.
      {R"({"code":7,"msg":"余量:0"})", 补开状态::被拒绝, "全电发票请求失败：余量\r\n请重新补开！", true},
      {R"(result:0 ok)", 补开状态::被拒绝, "全电发票请求失败：无法识别的回复：result:0 ok\r\n请重新补开！", true},
      {"", 补开状态::空回复, "全电发票请求报文返回空值！\r\n请重新补开！", false},
      // Blanks are a reply, not an empty one: a refusal, and logged.
      {" ", 补开状态::被拒绝, "全电发票请求失败：无法识别的回复： \r\n请重新补开！", true},
  };
  // The log's file name is made from this time, which is why it is fixed rather than taken from
  // the clock.
  const QDateTime when(QDate(2026, 12, 5), QTime(9, 8, 7));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.toStdString());
    // All cases share one time and thus one file name. Without this, the empty-reply case would
    // find the log of the case before it.
    clearLogs();
    answerReissue(json(c.reply));
    const 补开结果 r = 全电发票补开(db(), "PC小票", "PC01", "单位", when);
    EXPECT_EQ(r.状态, c.state);
    EXPECT_EQ(r.消息, c.message);
    EXPECT_EQ(!r.日志.isEmpty(), c.logged);
    EXPECT_EQ(logs().size(), c.logged ? 1 : 0);
  }
  // Two refusals within one second: both replies stay in the log.
  clearLogs();
  // The reply carries the client id on purpose, so that its masking in the log can be checked
  // below.
  answerReissue(json(R"({"code":9,"msg":"第一次 CID-7"})"));
  const 补开结果 first = 全电发票补开(db(), "PC小票", "PC01", "单位", when);
  answerReissue(json(R"({"code":9,"msg":"第二次"})"));
  const 补开结果 second = 全电发票补开(db(), "PC小票", "PC01", "单位", when);
  // Same second, same file: the second refusal has to be added to the file, not written over the
  // first.
  EXPECT_EQ(first.日志, second.日志);
  EXPECT_TRUE(first.日志.endsWith("全电票补开请求失败20261205090807.Log"));
  const QString text = readFile(first.日志);
  EXPECT_TRUE(text.contains("第一次")) << text.toStdString();
  EXPECT_TRUE(text.contains("第二次"));
  EXPECT_FALSE(text.contains("CID-7"));  // the client id never reaches a log
  // Each line is the reply without its line breaks and closing braces.
  EXPECT_TRUE(text.contains("{\"code\":9,\"msg\":\"第二次\"\r\n")) << text.toStdString();
  EXPECT_FALSE(text.contains('}'));
}

TEST_F(FollowUp, ReissueWithoutAnAnswerOrAnAddress) {
  receipt("PC小票", "PC01", "D01");
  // Keeps the wait for a server that never answers down to a second; TearDown resets it.
  settings::set("Http", "TimeoutSeconds", "1");
  answerReissue(FakeHttpServer::never());
  const 补开结果 late = 全电发票补开(db(), "PC小票", "PC01", "单位", Clock::now());
  EXPECT_EQ(late.状态, 补开状态::空回复);
  EXPECT_FALSE(late.错误.isEmpty());
  // A reply is judged by its text whatever its HTTP status.
  answerReissue({.status = 500, .body = R"({"code":0,"msg":"x"})"});
  const 补开结果 accepted = 全电发票补开(db(), "PC小票", "PC01", "单位", Clock::now());
  EXPECT_EQ(accepted.状态, 补开状态::成功);
  EXPECT_EQ(accepted.消息, "全电发票请求成功：x");
  EXPECT_TRUE(accepted.错误.isEmpty());
  clearLogs();
  // The same status with a body that is not JSON is an ordinary refusal and is logged, so 错误 stays
  // empty.
  answerReissue({.status = 500, .body = "error"});
  const 补开结果 refused = 全电发票补开(db(), "PC小票", "PC01", "单位", Clock::now());
  EXPECT_EQ(refused.状态, 补开状态::被拒绝);
  EXPECT_TRUE(refused.错误.isEmpty());
  EXPECT_FALSE(refused.日志.isEmpty());
  // Removes the refusal's log, so that the last check sees only what the two calls below might
  // write.
  clearLogs();
  // An unknown number sends nothing.
  const size_t sent = server.requests().size();
  EXPECT_EQ(全电发票补开(db(), "PC小票", "PC99", "单位", Clock::now()).状态, 补开状态::无此票据);
  // A NULL address is told apart from an unknown receipt by its own state, 未配置.
  db().exec("UPDATE 系统设置表 SET 值 = NULL WHERE 名称 = '全电发票PC开票接口'");
  EXPECT_EQ(全电发票补开(db(), "PC小票", "PC01", "单位", Clock::now()).状态, 补开状态::未配置);
  EXPECT_EQ(server.requests().size(), sent);
  EXPECT_TRUE(logs().isEmpty());  // no reply is no refusal: nothing in the reissue's log
}

// The service only says whether the invoice is issued; its number and address come from the 全电发票
// row that names the PC receipt. The test builds that row up step by step: missing, without an
// address, complete.
TEST_F(FollowUp, QueryAnswersWithAndWithoutTheEInvoiceRow) {
  receipt("PC小票", "PC01", "D01");
  answerQuery(json(R"({"code":0,"msg":"全电发票开具成功"})"));
  查询结果 r = 查询全电发票(db(), "PC01");
  EXPECT_TRUE(r.已开具);
  // Issued, but no e-invoice row yet: both labels are still shown, with nothing after them.
  EXPECT_EQ(r.文本, "发票开具成功！\r\n全电发票：\r\n下载地址：");
  ASSERT_EQ(server.requests().size(), 1u);
  // The query sends the client id as a header, where the reissue puts it into the body.
  EXPECT_EQ(server.requests()[0].header("CID"), "CID-7");
  EXPECT_EQ(QString::fromUtf8(server.requests()[0].body), R"({"pjbh":"PC01","rkdbh":"PC小票"})");

  const qint64 e = receipt("全电发票", "2633001", "D01");
  // This column is the link: the e-invoice names the PC receipt it replaces, and the query finds
  // the e-invoice through it.
  db().exec("UPDATE 票据 SET 被换票票据编号 = 'PC01' WHERE ID = ?", {e});
  r = 查询全电发票(db(), "PC01");
  EXPECT_EQ(r.文本, "发票开具成功！\r\n全电发票：2633001\r\n下载地址：");
  db().exec("UPDATE 票据 SET PDFURL = 'https://e.example/2633001.pdf' WHERE ID = ?", {e});
  r = 查询全电发票(db(), "PC01");
  EXPECT_EQ(r.文本, "发票开具成功！\r\n全电发票：2633001\r\n下载地址：https://e.example/2633001.pdf");
  EXPECT_EQ(r.下载地址, "https://e.example/2633001.pdf");

  // The message contains 开具成功 as part of 未开具成功, and the code is 3, so it must not count as issued.
  answerQuery(json(R"({"code":3,"msg":"发票未开具成功"})"));
  r = 查询全电发票(db(), "PC01");
  EXPECT_FALSE(r.已开具);
  EXPECT_EQ(r.文本, "发票未开具成功");
  // As with the reissue, the reply's text decides and not the status, so a 502 with a readable
  // body reports no error.
  answerQuery({.status = 502, .body = R"({"code":3,"msg":"网关错误"})"});
  r = 查询全电发票(db(), "PC01");
  EXPECT_FALSE(r.已开具);
  EXPECT_EQ(r.文本, "网关错误");
  EXPECT_TRUE(r.错误.isEmpty());
  answerQuery(json(""));
  EXPECT_EQ(查询全电发票(db(), "PC01").文本, "发票查询报文返回空值！");
  answerQuery(json("  "));  // blanks are a reply: not issued, no empty-reply text
  r = 查询全电发票(db(), "PC01");
  EXPECT_FALSE(r.已开具);
  EXPECT_EQ(r.文本, "无法识别的回复：  ");
  // Refused queries write nothing under the reissue's log prefix.
  EXPECT_TRUE(logs().isEmpty());
}

// Each receipt added here breaks one condition of the list or meets all of them, so a failure
// points to the condition that changed.
TEST_F(FollowUp, PreIssuedListLeavesOutCollectedVoidRefundedAndWaitingEInvoices) {
  const qint64 open = receipt("B1", "0002", "D01", "刘洋");
  line(open, "50", "2.83");
  line(open, "30", "1.70");
  const qint64 earlier = receipt("B1", "0009", "D01", "晨光");
  // An earlier date with a higher number: 0009 must come before 0002, which shows that the date
  // sorts ahead of the number.
  db().exec("UPDATE 票据 SET 开票日期 = '2026-11-20 00:00:00' WHERE ID = ?", {earlier});
  line(earlier, "10", "0.57");
  receipt("B1", "0003", "D01", "无行");  // without lines
  // Each of the three dates is set on a receipt of its own, since any one of them alone must keep
  // a receipt out.
  for (const char* column : {"收款日期", "退票日期", "作废日期"}) {
    const qint64 id = receipt("B1", QString("X-") + column, "D01");
    line(id, "1", "0");
    db().exec(QString("UPDATE 票据 SET %1 = '2026-12-02 00:00:00' WHERE ID = ?").arg(column), {id});
  }
  line(receipt("B1", "0004", "D02"), "1", "0");  // another department
  // E1 names PC01 and so waits for that receipt: it stays out. E2 below is also pre-issued, but
  // names no receipt and carries the 人工全电发票销账 mark: it is listed.
  const qint64 waiting = receipt("全电发票", "E1", "D01");
  db().exec("UPDATE 票据 SET 预开 = 1, 被换票票据编号 = 'PC01' WHERE ID = ?", {waiting});
  line(waiting, "5", "0");
  const qint64 manual = receipt("全电发票", "E2", "D01", "人工");
  db().exec("UPDATE 票据 SET 预开 = 1, 发票流水号 = '人工全电发票销账' WHERE ID = ?", {manual});
  line(manual, "7", "0.40");

  const std::vector<预开票据> list = 读取预开票据(db(), "D01");
  QStringList keys;
  for (const 预开票据& p : list) keys << p.入库单编号 + "/" + p.票据编号;
  EXPECT_EQ(keys, QStringList({"B1/0009", "B1/0002", "全电发票/E2"}));
  // Stops the test before list[1] is read when the size is wrong.
  ASSERT_EQ(list.size(), 3u);
  // The two lines of 0002 are summed: 50 + 30 = 80.00, and for the tax 2.83 + 1.70 = 4.53.
  EXPECT_EQ(list[1].金额->toString2(), "80.00");
  EXPECT_EQ(list[1].税额->toString2(), "4.53");
  EXPECT_EQ(list[1].开票日期, QDate(2026, 12, 1));
  EXPECT_EQ(list[1].付款人, "刘洋");
  EXPECT_TRUE(读取预开票据(db(), "D09").empty());

  // The PC receipt counts as issued once an uncollected pre-issued receipt of
  // the department names it.
  EXPECT_FALSE(未开具全电发票(db(), "D01", "PC01"));
  EXPECT_TRUE(未开具全电发票(db(), "D01", "PC02"));
  // E1 belongs to D01, so for D02 the same PC receipt still counts as not issued.
  EXPECT_TRUE(未开具全电发票(db(), "D02", "PC01"));
  // Once E1 is collected it no longer vouches for PC01, and the answer turns back to not issued.
  db().exec("UPDATE 票据 SET 收款日期 = '2026-12-03 00:00:00' WHERE ID = ?", {waiting});
  EXPECT_TRUE(未开具全电发票(db(), "D01", "PC01"));
}

// ---- the window -----------------------------------------------------------------------------

namespace {

// Adds a register window over a small stock of receipts: B1 with the pre-issued 0001, and PC
// receipts in each state the follow-up buttons tell apart. Tests refer to these numbers, so a
// receipt added here changes the row counts they expect.
struct FollowUpWindow : FollowUp {
  std::unique_ptr<Frm票据查询New> w;
  void SetUp() override {
    FollowUp::SetUp();
    登录测试用户();
    // The window works on this global connection, so it has to point at the test database before
    // the window is made.
    数据库连接 = db();
    db().exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金'), ('银行转账')");
    db().exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db().exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('P1', '经理', 'D01', '1001')");
    for (const auto& [code, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"FP", "手工发票"}, {"PC", "PC小票"}, {"QD", "全电发票"}})
      db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控, 类别) VALUES (?, ?, 0, 0, 0, '发票')",
                {QString(code), QString(name)});
    // Type, stock entry and issue to D01 belong together; these three inserts tie the book B1 to
    // the department.
    db().exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'FP')");
    db().exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D01')");
    db().exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1')");
    const qint64 pre = receipt("B1", "0001", "D01", "刘洋");
    db().exec("UPDATE 票据 SET 预开 = 1 WHERE ID = ?", {pre});
    line(pre, "80", "4.53");
    // Two PC receipts, collected, one of them with a pre-issued e-invoice.
    for (const char* n : {"PC01", "PC02"}) {
      const qint64 id = receipt("PC小票", n, "D01", QString("买方") + n, "9133", "02");
      // On a PC receipt PDFURL holds the buyer type, not an address: PC01 gets "个人" and PC02 "单位".
      // On an e-invoice row the same column is the download address.
      db().exec("UPDATE 票据 SET 收款日期 = 开票日期, PDFURL = ? WHERE ID = ?", {QString(n) == "PC01" ? "个人" : "单位", id});
      line(id, "10", "0.57");
    }
    const qint64 pc4 = receipt("PC小票", "PC04", "D01", "买方4");  // exchanged already
    db().exec("UPDATE 票据 SET 收款日期 = 开票日期, 内换日期 = 开票日期 WHERE ID = ?", {pc4});
    line(pc4, "9", "0.51");
    // PC03 stays uncollected and E1 names it, so the pre-issued list shows PC03 and leaves E1 out.
    const qint64 pc3 = receipt("PC小票", "PC03", "D01", "买方3");
    line(pc3, "12", "0.68");
    const qint64 e = receipt("全电发票", "E1", "D01");
    db().exec("UPDATE 票据 SET 预开 = 1, 被换票票据编号 = 'PC03' WHERE ID = ?", {e});
    line(e, "12", "0.68");
    // The window comes last, after all rows are in place. The department goes in between loading
    // and activation, so that activation already works for D01.
    w = std::make_unique<Frm票据查询New>();
    w->Form_Load();
    w->Combo4_Tag = "D01";
    w->Form_Activate();
  }
  // The window goes first, while its connection is still open; then the global connection is let
  // go.
  void TearDown() override {
    w.reset();
    数据库连接 = Database();
    FollowUp::TearDown();
  }
  // Book first, then number, as the list holds only the numbers of the chosen book. Without a
  // match the selection silently stays as it was, so tests check the current item where it
  // matters.
  void choose(const QString& bookPrefix, const QString& number) {
    for (int i = 0; i < w->Combo4->count(); ++i)
      if (w->Combo4->itemText(i).startsWith(bookPrefix)) w->Combo4->setCurrentIndex(i);
    // The blank after the number keeps PC01 from matching a longer number such as PC010; entries
    // read like "PC04 (已使用 换票)".
    for (int i = 0; i < w->List1->count(); ++i)
      if (w->List1->item(i)->text().startsWith(number + " ")) w->List1->setCurrentRow(i);
  }
  // Row 0 is the heading, so the search starts at 1; column 2 holds the receipt number. Gives -1
  // when the number is not listed.
  int gridRowOf(const QString& number) const {
    for (int r = 1; r < w->MSFlexGrid2->Rows(); ++r)
      if (w->MSFlexGrid2->TextMatrix(r, 2) == number) return r;
    return -1;
  }
};

}  // namespace

TEST_F(FollowUpWindow, ReissueIsForTheSelectedReceiptAndOffWhileItWaits) {
  choose("B1", "0001");
  EXPECT_FALSE(w->Command13->isEnabled());
  EXPECT_FALSE(w->Command15->isEnabled());
  {
    MsgBoxScript boxes;  // nothing happens outside the PC receipts
    // Called directly because click() does nothing on a disabled button; this way the handlers'
    // own checks are tested.
    w->Command13_Click();
    w->Command15_Click();
    EXPECT_TRUE(boxes.calls().empty());
  }
  // An exchanged PC receipt is not reissued, not even by a direct call.
  choose("PC小票", "PC04");
  ASSERT_NE(w->List1->currentItem(), nullptr);
  EXPECT_EQ(w->List1->currentItem()->text(), "PC04 (已使用 换票)");
  EXPECT_FALSE(w->Command13->isEnabled());
  {
    MsgBoxScript boxes;
    w->Command13_Click();
    EXPECT_TRUE(boxes.calls().empty());
  }
  // PC01 is a "个人" receipt, so the "单位" seen after PC02 cannot be left over from the box's earlier
  // state.
  choose("PC小票", "PC01");
  choose("PC小票", "PC02");
  ASSERT_TRUE(w->Command13->isEnabled());
  EXPECT_EQ(w->Combo11->currentText(), "单位");
  FakeHttpServer::Response slow = json(R"({"code":0,"msg":"已受理"})");
  // The reply takes 300 ms and the timer below looks after 100 ms, in the middle of the wait. This
  // works only while the window keeps handling events as it waits.
  slow.delayMs = 300;
  answerReissue(slow);
  bool offWhileWaiting = false;
  // Only the reissue is off while it waits; the query stays at hand.
  QTimer::singleShot(100, [&] { offWhileWaiting = !w->Command13->isEnabled() && w->Command15->isEnabled(); });
  MsgBoxScript boxes;
  boxes.expect("您确定要为\r\n【PC小票 PC02】\r\n补开全电发票吗？", vbYes, T);
  boxes.expect("全电发票请求成功：已受理", vbOK, T);
  w->Command13->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(offWhileWaiting);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(server.requests()[0].body.contains(R"("orderNum":"PC02")"));
  EXPECT_TRUE(server.requests()[0].body.contains(R"("type":"2")"));
  EXPECT_FALSE(w->Command13->isEnabled());  // accepted: not again from this display
  EXPECT_TRUE(w->Command15->isEnabled());

  // Refused: the button comes back for another try.
  choose("PC小票", "PC01");
  answerReissue(json(R"({"code":9,"msg":"忙"})"));
  boxes.expect("您确定要为\r\n【PC小票 PC01】\r\n补开全电发票吗？", vbYes, T);
  boxes.expect("全电发票请求失败：忙\r\n请重新补开！", vbOK, T);
  w->Command13->click();
  EXPECT_TRUE(boxes.done());
  // PC01's stored "个人" gives type 1, where PC02 went out as 2.
  EXPECT_TRUE(server.requests().back().body.contains(R"("type":"1")"));
  EXPECT_TRUE(w->Command13->isEnabled());
  // Of the two reissues so far only the refused one was logged.
  EXPECT_EQ(logs().size(), 1);

  // A refusal that comes after the exchanged PC04 was chosen leaves the
  // button off, as PC04's state sets it.
  FakeHttpServer::Response slowRefusal = json(R"({"code":9,"msg":"忙"})");
  slowRefusal.delayMs = 300;
  answerReissue(slowRefusal);
  // Changes the selection during the wait. Both boxes still belong to PC01, for which the reissue
  // was started.
  QTimer::singleShot(100, [&] { choose("PC小票", "PC04"); });
  boxes.expect("您确定要为\r\n【PC小票 PC01】\r\n补开全电发票吗？", vbYes, T);
  boxes.expect("全电发票请求失败：忙\r\n请重新补开！", vbOK, T);
  w->Command13->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  // Makes sure the switch took place; otherwise the next check would look at PC01's button.
  ASSERT_EQ(w->List1->currentItem()->text(), "PC04 (已使用 换票)");
  EXPECT_FALSE(w->Command13->isEnabled());
}

// The buyer-type box shows the PC receipt's stored type as it stands: after
// a "个人" receipt, an empty type reads empty (and goes out as a company) and
// a missing one reads "单位".
TEST_F(FollowUpWindow, TheBuyerTypeBoxShowsTheStoredTypeEvenWhenEmpty) {
  db().exec("UPDATE 票据 SET PDFURL = '' WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC02'");
  choose("PC小票", "PC01");
  ASSERT_EQ(w->Combo11->currentText(), "个人");
  // The panel test takes 30 twips as 2 pixels, so a pixel is 15 twips and 4575 twips are 305
  // pixels.
  EXPECT_EQ(w->Text3[0]->maximumWidth() * FlexGrid::kTwipsPerPixel, 4575);  // the payer box beside the type
  choose("PC小票", "PC02");
  ASSERT_EQ(w->List1->currentItem()->text(), "PC02 (已使用)");
  EXPECT_EQ(w->Combo11->currentText(), "");
  answerReissue(json(R"({"code":0,"msg":"已受理"})"));
  MsgBoxScript boxes;
  boxes.expect("您确定要为\r\n【PC小票 PC02】\r\n补开全电发票吗？", vbYes, T);
  boxes.expect("全电发票请求成功：已受理", vbOK, T);
  w->Command13->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(server.requests()[0].body.contains(R"("type":"2")"));
  db().exec("UPDATE 票据 SET PDFURL = NULL WHERE 入库单编号 = 'PC小票' AND 票据编号 = 'PC02'");
  // Qt reports no change when the current row is set again. Going to PC01 and back makes the
  // window read PC02's changed row.
  choose("PC小票", "PC01");
  choose("PC小票", "PC02");
  EXPECT_EQ(w->Combo11->currentText(), "单位");
  choose("B1", "0001");  // another book: no buyer type, the payer box as wide as the others
  EXPECT_TRUE(w->Combo11->isHidden());
  // Qt's value for no maximum width.
  EXPECT_EQ(w->Text3[0]->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(FollowUpWindow, QueryPanelShowsTheAnswerAndLocksTheWindowUntilClosed) {
  w->resize(1100, 640);
  w->show();
  // Lets the layout settle, since the panel's position is measured below.
  QApplication::processEvents();
  choose("PC小票", "PC03");
  answerQuery(json(R"({"code":0,"msg":"开具成功"})"));
  db().exec("UPDATE 票据 SET PDFURL = 'https://e.example/E1.pdf' WHERE 票据编号 = 'E1'");
  MsgBoxScript boxes;
  w->Command15->click();
  // The answer goes to the panel, with no message box.
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_FALSE(w->Picture4->isHidden());
  EXPECT_EQ(w->Text5->text(), "PC03");
  // The answer's \r\n breaks come back from the text box as plain \n.
  EXPECT_EQ(w->Text4->toPlainText(), "发票开具成功！\n全电发票：E1\n下载地址：https://e.example/E1.pdf");
  EXPECT_EQ(w->全电发票下载地址, "https://e.example/E1.pdf");
  EXPECT_FALSE(w->List1->isEnabled());
  EXPECT_FALSE(w->Picture3->isEnabled());
  // In the middle of the window.
  const QPoint centre = w->Picture4->mapTo(w.get(), w->Picture4->rect().center());
  // One pixel of leeway, because QRect::center() rounds when a size is even.
  EXPECT_LE(std::abs(centre.x() - w->rect().center().x()), 1);
  EXPECT_LE(std::abs(centre.y() - w->rect().center().y()), 1);
  saveScreenshot(w.get(), "register_e_invoice_query");
  w->Command16->click();
  EXPECT_TRUE(w->Picture4->isHidden());
  EXPECT_TRUE(w->List1->isEnabled());
  EXPECT_TRUE(w->Picture1->isEnabled());
  EXPECT_TRUE(w->Picture3->isEnabled());
}

// A service that takes no connection: the reissue and the query show the
// sender's error in a box with the application's title, then their own
// message; the reissue stays offered for another try.
TEST_F(FollowUpWindow, AnUnreachableServiceShowsTheSendersErrorFirst) {
  using namespace front_desk_user;
  // Nothing listens on this port, so the connection is refused at once and no timeout has to run
  // out.
  const QString dead = QString("http://127.0.0.1:%1/x").arg(FakeHttpServer::unusedPort());
  db().exec("UPDATE 系统设置表 SET 值 = ? WHERE 名称 IN ('全电发票PC开票接口', '全电发票查询接口')", {dead});
  w->resize(1100, 640);
  w->show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  // Qualified because the fixture's own choose() would hide the one brought in by the using
  // directive.
  front_desk_user::choose(w->Combo4, "PC小票");
  int row = -1;
  for (int i = 0; i < w->List1->count(); ++i)
    if (w->List1->item(i)->text().startsWith("PC02 ")) row = i;
  clickRow(w->List1, row);
  ASSERT_EQ(w->List1->currentRow(), row);
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要为\r\n【PC小票 PC02】\r\n补开全电发票吗？", vbYes, T);
    // Only the start of the sender's text is compared. The boxes must come in this order:
    // question, sender's error, the reissue's own message.
    boxes.expectStartingWith("连接被拒绝", vbOK, msgbox::applicationTitle());
    boxes.expect("全电发票请求报文返回空值！\r\n请重新补开！", vbOK, T);
    click(w->Command13);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_TRUE(w->Command13->isEnabled());
  EXPECT_TRUE(logs().isEmpty());  // no reply is no refusal
  {
    MsgBoxScript boxes;
    // The query shows only the sender's error in a box; its own message appears in the panel
    // checked below.
    boxes.expectStartingWith("连接被拒绝", vbOK, msgbox::applicationTitle());
    click(w->Command15);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  EXPECT_FALSE(w->Picture4->isHidden());
  EXPECT_EQ(w->Text4->toPlainText(), "发票查询报文返回空值！");
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(FollowUpWindow, PreIssuedListGoesToTheCollection) {
  w->Command9->click();
  EXPECT_FALSE(w->Picture2->isHidden());
  // Nothing can be handed over until a row has been clicked.
  EXPECT_FALSE(w->Command12->isEnabled());
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);  // 0001 and PC03; the waiting e-invoice stays out
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 0), "1");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(gridRowOf("0001"), 8), "80.00");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(gridRowOf("0001"), 9), "4.53");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(gridRowOf("0001"), 10), "2026-12-01");
  EXPECT_EQ(w->MSFlexGrid2->ColWidth(11), 0);
  w->resize(1100, 640);
  w->show();
  QApplication::processEvents();
  saveScreenshot(w.get(), "register_pre_issued_list");

  // A PC receipt goes to the collection once its e-invoice is issued.
  w->MSFlexGrid2->setRow(gridRowOf("PC03"));
  w->MSFlexGrid2_Click();
  EXPECT_TRUE(w->Command12->isEnabled());
  // Cuts the link from E1 to PC03. The button is already enabled, so the refusal shows that the
  // check is made when it is pressed.
  db().exec("UPDATE 票据 SET 被换票票据编号 = NULL WHERE 票据编号 = 'E1'");
  MsgBoxScript boxes;
  boxes.expect("预开票据\r\n【PC03】\r\n未开具全电发票，不允许收款！", vbOK, T);
  w->Command12->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Picture2->isHidden());
  db().exec("UPDATE 票据 SET 被换票票据编号 = 'PC03' WHERE 票据编号 = 'E1'");

  // An earlier search of the locator still running is dropped.
  w->Text1->setText("PC01");
  w->Command5_Click();
  ASSERT_EQ(w->Command5->text(), "下一个");
  w->MSFlexGrid2->setRow(gridRowOf("0001"));
  w->MSFlexGrid2_Click();
  // The box script has nothing left to expect, so this hand-over has to pass without a message.
  w->Command12->click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(w->Picture2->isHidden());
  ASSERT_NE(w->List1->currentItem(), nullptr);
  EXPECT_TRUE(w->Combo4->currentText().startsWith("B1"));
  EXPECT_EQ(w->List1->currentItem()->text(), "0001 (预开)");
  EXPECT_TRUE(w->Command2->isEnabled());
  EXPECT_TRUE(w->Combo2->isEnabled());

  // A department without pre-issued receipts: only the heading row.
  w->Command10->click();
  // Collects every receipt in the database, which empties the list for any department.
  db().exec("UPDATE 票据 SET 收款日期 = '2026-12-05 00:00:00'");
  w->Command9->click();
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
  EXPECT_FALSE(w->Command12->isEnabled());
}

// The list opens 30 twips in from the window's edges and reaches down to the
// status bar; a list that cannot be read says why and opens no panel.
TEST_F(FollowUpWindow, PreIssuedPanelPlaceAndAFailedRead) {
  w->resize(1100, 640);
  w->show();
  QApplication::processEvents();
  user::click(w->Command9);
  ASSERT_FALSE(w->Picture2->isHidden());
  // Mapped into window coordinates, so that it can be compared with the body and the status bar
  // whatever the panel's parent is.
  const QRect panel(w->Picture2->mapTo(w.get(), QPoint(0, 0)), w->Picture2->size());
  // 30 twips are 2 pixels, taken off on both sides, which makes the width 4 less than the body's.
  EXPECT_EQ(panel.left(), w->body()->mapTo(w.get(), QPoint(0, 0)).x() + 2);
  EXPECT_EQ(panel.width(), w->body()->width() - 4);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1 to reach the status bar's
  // first row.
  EXPECT_EQ(panel.bottom() + 1, w->statusBar()->mapTo(w.get(), QPoint(0, 0)).y());
  // Inside the panel: the close picture and the grid 30 twips from its right
  // edge, 关闭 90 twips above its bottom and the grid 90 twips above 关闭.
  const QRect inner = w->Picture2->rect();
  EXPECT_EQ(inner.right() - w->Image1->geometry().right(), 2);
  EXPECT_EQ(inner.right() - w->MSFlexGrid2->geometry().right(), 2);
  EXPECT_EQ(inner.bottom() - w->Command10->geometry().bottom(), 6);
  EXPECT_EQ(w->Command10->y() - (w->MSFlexGrid2->geometry().bottom() + 1), 6);
  EXPECT_EQ(w->Command11->y(), w->Command10->y());
  EXPECT_EQ(w->Command12->y(), w->Command10->y());
  user::click(w->Command10);
  ASSERT_TRUE(w->Picture2->isHidden());

  // Renaming the table of lines makes the next read fail without losing data; it is renamed back
  // right after the click.
  db().exec("ALTER TABLE 票据开票数据 RENAME TO 票据开票数据_暂存");
  {
    MsgBoxScript boxes;
    // The database's wording is left open: an empty start matches any text, and only the button
    // and the title are fixed.
    boxes.expectStartingWith("", vbOK, 程序名());
    user::click(w->Command9);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  db().exec("ALTER TABLE 票据开票数据_暂存 RENAME TO 票据开票数据");
  EXPECT_TRUE(w->Picture2->isHidden());
  // The rows from the first opening are gone as well; only the heading is left.
  EXPECT_EQ(w->MSFlexGrid2->Rows(), 1);
}

TEST_F(FollowUpWindow, ExportHandsTheListToTheExcelDialog) {
  // The registry outlives a single test, so the windows are registered only if another test has
  // not done so.
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  w->Command9->click();
  QString tag, title, sheet;
  int rows = 0;
  // Command11_Click does not return while the dialog is open. The timer fires inside the dialog's
  // event loop, reads the fields and closes it.
  QTimer::singleShot(0, [&] {
    auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    if (!x) return;
    tag = x->Tag;
    title = x->Text1[1]->text();
    sheet = x->Text1[2]->text();
    rows = x->Grid ? x->Grid->Rows() : 0;
    x->close();
  });
  w->Command11_Click();
  // The tag carries the department's name, not its code D01.
  EXPECT_EQ(tag, "开票部门：商管一部");
  EXPECT_EQ(title, " 预开票据清单");
  EXPECT_EQ(sheet, "预开票据清单");
  // The heading row is handed over too: heading, 0001 and PC03.
  EXPECT_EQ(rows, 3);
}
