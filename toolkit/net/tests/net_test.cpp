/*
 * Checks the senders, the HTTP client beneath them, reply decoding, masking and the failure log by
 * sending real requests to a FakeHttpServer and comparing what arrived, what came back and what
 * was written to disk. A test queues replies by path, sends, then examines the result, the
 * recorded requests and any log file. The data folder and the settings store outlive a single
 * test, so the Net fixture resets them first, and loops that count logs clear them again in each
 * round. Message boxes are caught by a MsgBoxScript that must exist before the send. Time limits
 * in the tests are chosen with slack around the server's delays.
 */
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

#include "tests/support/fake_http_server.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/net/failure_log.h"
#include "toolkit/net/http_client.h"
#include "toolkit/net/senders.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"
#include "toolkit/ui/msgbox.h"

namespace {

// Removes the failure logs of earlier tests so each test sees its own.
void clearLogs() {
  // entryList returns a finished list of bare names, so removing files inside the loop does not
  // disturb the iteration, and dir.remove resolves each name against the data folder.
  QDir dir(settings::dataDir());
  for (const QString& name : dir.entryList({"*.Log"}, QDir::Files)) dir.remove(name);
}

// Gives bare names without the folder, which is enough for counting; a test that reads a log goes
// through the path in SendResult::logFile instead.
QStringList logFiles() {
  return QDir(settings::dataDir()).entryList({"*.Log"}, QDir::Files);
}

// The options of a caller that keeps the senders' failure log.
const char* const kLog = "接口请求失败_";
// Sets the prefix alone; a test that needs a time-out or masked fields adds them to the returned
// copy.
net::SendOptions logged() {
  net::SendOptions options;
  options.logPrefix = kLog;
  return options;
}

// A file that cannot be opened reads as empty text. A check that something is absent from the log
// would then pass for nothing, so tests assert that logFile is not empty before they read.
QString readLog(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// GoogleTest builds a new fixture object for each test, so the server starts with no queued
// replies and an empty request list, and requests().size() counts the sends of the current test
// only.
class Net : public ::testing::Test {
 protected:
  // Clears what outlives the fixture object: log files on disk and the stored time-out. An empty
  // TimeoutSeconds counts as not set and yields the default of 60 seconds, which keeps a short
  // time-out set by one test from cutting off requests in the next.
  void SetUp() override {
    clearLogs();
    settings::set("Http", "TimeoutSeconds", "");
  }
  FakeHttpServer server;
};

using Sender = std::function<net::SendResult(const QString& url, const QString& body)>;

// One row per sender, so that a test can put the four through the same checks in a loop.
struct SenderCase {
  const char* name;
  // Takes address and body only. The wrapping lambda supplies the client id where one is needed
  // and leaves the options at their defaults, so functions with different parameters fit one type.
  Sender send;
  QByteArray contentType;
  // Compared as raw bytes: the id used below, 客户端7, is ten bytes in UTF-8 (three characters of
  // three bytes and one digit), so the check also covers a header value outside ASCII.
  QByteArray cid;  // the CID header expected; empty when none
};

// The table is built on the first call and shared from then on; the lambdas capture nothing, so it
// holds no reference to a server or fixture that may be gone.
const std::vector<SenderCase>& senderCases() {
  static const std::vector<SenderCase> cases = {
      {"提交XML", [](const QString& u, const QString& b) { return 提交XML(u, b); },
       "text/xml; charset=UTF-8", {}},
      {"提交JSON", [](const QString& u, const QString& b) { return 提交JSON(u, b); },
       "application/json", {}},
      {"提交JSON带CID", [](const QString& u, const QString& b) { return 提交JSON带CID(u, b, "客户端7"); },
       "application/json", "客户端7"},
      {"提交表单", [](const QString& u, const QString& b) { return 提交表单(u, b); },
       "application/x-www-form-urlencoded", {}},
  };
  return cases;
}

}  // namespace

TEST_F(Net, EachSenderPostsItsContentTypeAndTheBodyAsUtf8) {
  // Queued once for four posts: the last reply queued for a path keeps being served, so the later
  // senders get it too.
  server.respond("/in", {.status = 200, .body = "收到"});
  const QString body = "晴廊商";  // three characters, nine bytes in UTF-8
  for (size_t i = 0; i < senderCases().size(); ++i) {
    const SenderCase& c = senderCases()[i];
    SCOPED_TRACE(c.name);
    const net::SendResult r = c.send(server.url("/in"), body);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, "收到");
    EXPECT_TRUE(r.logFile.isEmpty());
    // The server's list grows over the loop, hence i + 1. It is an ASSERT because back() on an
    // empty list would be undefined.
    ASSERT_EQ(server.requests().size(), i + 1);
    const FakeHttpServer::Request& got = server.requests().back();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.path, "/in");
    EXPECT_EQ(got.header("Content-Type"), c.contentType);
    EXPECT_EQ(got.header("Content-Length"), "9");
    EXPECT_EQ(got.body, body.toUtf8());
    // Looks the name up in the header list itself, since an empty value from header() could also
    // mean a CID header that was sent empty. The three senders without an id must not send the
    // header at all.
    EXPECT_EQ(got.headers.contains("cid"), !c.cid.isEmpty());
    EXPECT_EQ(got.header("CID"), c.cid);
  }
  EXPECT_TRUE(logFiles().isEmpty());
}

TEST_F(Net, ReplyTextIsDecodedAsUtf8OrGbk) {
  const QString reply = "开票成功，发票号码12345";
  server.respond("/utf8", {.body = reply.toUtf8(), .contentType = "application/json; charset=UTF-8"});
  server.respond("/gbk", {.body = textfile::encodeGbk(reply), .contentType = "text/xml; charset=GBK"});

  const net::SendResult utf8 = 提交JSON(server.url("/utf8"), "{}");
  EXPECT_TRUE(utf8.ok);
  EXPECT_EQ(utf8.text, reply);
  // The body keeps the bytes as received next to the decoded text, here and in the GBK case below,
  // where the two encodings of the same text differ in length.
  EXPECT_EQ(utf8.body, reply.toUtf8());

  net::SendOptions gbk;
  gbk.encoding = net::TextEncoding::Gbk;
  const net::SendResult g = 提交XML(server.url("/gbk"), "<a/>", gbk);
  EXPECT_TRUE(g.ok);
  EXPECT_EQ(g.text, reply);
  EXPECT_EQ(g.body, textfile::encodeGbk(reply));
}

// Success is the whole 2xx range, not just 200, and a redirect such as 302 comes back as a failure
// with its own status. In the failing cases the reply text stays available to the caller and a log
// is written; in the passing ones neither error nor log may appear.
TEST_F(Net, StatusOutsideTwoHundredsIsNotOkKeepsTheReplyAndIsLogged) {
  struct Case { int status; bool ok; };
  for (const Case c : {Case{500, false}, Case{404, false}, Case{302, false}, Case{201, true}, Case{204, true}}) {
    SCOPED_TRACE(c.status);
    // Needed in each round: a log left by the previous status would make the count below 2, or
    // break the check that a successful send leaves none.
    clearLogs();
    // HTTP allows no body on a 204, so the expected text is empty there.
    const QByteArray reply = c.status == 204 ? QByteArray() : QByteArray("error");
    server.respond("/s" + QString::number(c.status), {.status = c.status, .body = reply});
    net::SendOptions options;
    options.logPrefix = "数据推送失败(A01)_";
    const net::SendResult r = 提交XML(server.url("/s" + QString::number(c.status)), "<推送>1</推送>", options);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.text, QString::fromUtf8(reply));
    if (c.ok) {
      EXPECT_TRUE(r.error.isEmpty());
      EXPECT_TRUE(r.logFile.isEmpty());
      EXPECT_TRUE(logFiles().isEmpty());
      continue;
    }
    EXPECT_TRUE(r.error.contains(QString::number(c.status))) << r.error.toStdString();
    ASSERT_EQ(logFiles().size(), 1);
    // Both sides are made absolute first, so a relative data folder still compares equal.
    EXPECT_EQ(QFileInfo(r.logFile).absolutePath(), QFileInfo(settings::dataDir()).absoluteFilePath());
    // The prefix contains literal parentheses, which the pattern has to escape; after it come
    // exactly 14 digits of time and the extension, with anchors at both ends so that nothing else
    // may slip into the name.
    EXPECT_TRUE(QFileInfo(r.logFile).fileName().contains(
        QRegularExpression("^数据推送失败\\(A01\\)_\\d{14}\\.Log$")))
        << r.logFile.toStdString();
    const QString log = readLog(r.logFile);
    EXPECT_TRUE(log.contains(server.url("/s" + QString::number(c.status)))) << log.toStdString();
    EXPECT_TRUE(log.contains("HTTP状态：" + QString::number(c.status))) << log.toStdString();
    EXPECT_TRUE(log.contains("<推送>1</推送>"));
    EXPECT_TRUE(log.contains("error"));
  }
}

// The file name carries the time to the second, so two failures with one prefix inside the same
// second arrive at the same name. The second must then be added after the first and not replace
// it.
TEST_F(Net, FailuresWithinOneSecondAreAppendedToTheSameLog) {
  server.respond("/bad", {.status = 500, .body = "boom"});
  net::SendOptions options;
  options.logPrefix = "同一文件_";
  const net::SendResult a = 提交表单(server.url("/bad"), "n=1", options);
  const net::SendResult b = 提交表单(server.url("/bad"), "n=2", options);
  ASSERT_FALSE(a.logFile.isEmpty());
  ASSERT_FALSE(b.logFile.isEmpty());
  // Either outcome is legitimate, depending on whether a second boundary falls between the two
  // sends, so the test follows the names it got instead of assuming one file.
  if (a.logFile == b.logFile) {
    const QString log = readLog(a.logFile);
    EXPECT_TRUE(log.contains("n=1"));
    EXPECT_TRUE(log.contains("n=2"));
    EXPECT_LT(log.indexOf("n=1"), log.indexOf("n=2"));
  } else {  // the clock moved on to the next second in between
    EXPECT_TRUE(readLog(a.logFile).contains("n=1"));
    EXPECT_TRUE(readLog(b.logFile).contains("n=2"));
    EXPECT_FALSE(readLog(b.logFile).contains("n=1"));
  }
}

// Covers a server that never answers and one that answers after the limit. Both must end as a
// time-out with status 0 and no text, and the log must still hold the request body.
TEST_F(Net, HungRequestEndsAtItsTimeOutAndIsLogged) {
  server.respond("/hang", FakeHttpServer::never());
  server.respond("/slow", {.body = "late", .delayMs = 3000});
  for (const char* path : {"/hang", "/slow"}) {
    SCOPED_TRACE(path);
    clearLogs();
    net::SendOptions options;
    options.timeoutSeconds = 1;
    options.logPrefix = kLog;
    QElapsedTimer clock;
    clock.start();
    const net::SendResult r = 提交JSON(server.url(path), "{\"a\":1}", options);
    const qint64 ms = clock.elapsed();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.error.contains("超时")) << r.error.toStdString();
    // The lower bound shows that the client really waited its second, with 100 ms allowed for
    // timer inaccuracy. The upper bound lies below the 3,000 ms of /slow, so the wait cannot have
    // been ended by the late reply.
    EXPECT_GE(ms, 900);
    EXPECT_LT(ms, 2500);
    ASSERT_FALSE(r.logFile.isEmpty());
    EXPECT_TRUE(readLog(r.logFile).contains("{\"a\":1}"));
  }
}

TEST_F(Net, TimeOutComesFromTheSettingsStoreUnlessTheCallNamesOne) {
  server.respond("/hang", FakeHttpServer::never());
  // SetUp has stored an empty value, so this is the default; the text "abc" below, which is no
  // number, falls back to the same 60 seconds.
  EXPECT_EQ(net::HttpClient::settingsTimeoutSeconds(), 60);
  settings::set("Http", "TimeoutSeconds", "abc");
  EXPECT_EQ(net::HttpClient::settingsTimeoutSeconds(), 60);
  settings::set("Http", "TimeoutSeconds", "1");
  EXPECT_EQ(net::HttpClient::settingsTimeoutSeconds(), 1);

  QElapsedTimer clock;
  clock.start();
  const net::SendResult r = 提交XML(server.url("/hang"), "<a/>");
  EXPECT_TRUE(r.timedOut);
  // Far below the 60 second default, so the limit that ended the wait must be the 1 second read
  // from the store at the time of this call.
  EXPECT_LT(clock.elapsed(), 2500);

  // A time-out given by the call wins over the store's.
  server.respond("/slow", {.body = "ok", .delayMs = 1500});
  // The store still says 1 second while the reply takes 1.5 seconds, so a successful send is
  // possible only if the 5 seconds given here took precedence.
  net::SendOptions options;
  options.timeoutSeconds = 5;
  const net::SendResult slow = 提交XML(server.url("/slow"), "<a/>", options);
  EXPECT_TRUE(slow.ok) << slow.error.toStdString();
  EXPECT_EQ(slow.text, "ok");
}

TEST_F(Net, RefusedConnectionAndUnknownHostAreErrorsNotReplies) {
  // Without a log named nothing is logged.
  const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(FakeHttpServer::unusedPort());
  const net::SendResult unlogged = 提交XML(url, "<a/>");
  EXPECT_FALSE(unlogged.ok);
  EXPECT_TRUE(unlogged.logFile.isEmpty());
  EXPECT_TRUE(logFiles().isEmpty());
  // The same failing address once more, now with a log prefix: the prefix alone decides whether a
  // file is written.
  const net::SendResult refused = 提交XML(url, "<a/>", logged());
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.timedOut);
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.text.isEmpty());
  EXPECT_TRUE(refused.error.contains("连接被拒绝")) << refused.error.toStdString();
  ASSERT_FALSE(refused.logFile.isEmpty());
  EXPECT_TRUE(readLog(refused.logFile).contains("连接被拒绝"));

  // A name that does not resolve (the .invalid domain never does).
  net::SendOptions shortWait;
  // Bounds the wait on machines whose resolver is slow to give up; the check below therefore
  // accepts a time-out as well as the message for an unknown host.
  shortWait.timeoutSeconds = 5;
  const net::SendResult unknown = 提交XML("http://no-such-host.invalid/x", "<a/>", shortWait);
  EXPECT_FALSE(unknown.ok);
  EXPECT_EQ(unknown.status, 0);
  EXPECT_TRUE(unknown.timedOut || unknown.error.contains("找不到服务器")) << unknown.error.toStdString();
}

// An address the client refuses is an error the sender shows itself, once,
// in a box with OK only and the application title; the caller gets no reply,
// as when none came, and the failure log keeps the reason.
TEST_F(Net, AnAddressTheClientRefusesIsShownByTheSenderAndGivesNoReply) {
  for (const SenderCase& c : senderCases()) {
    // Four ways to be refused before anything is sent: empty, no scheme, a scheme other than HTTP,
    // and no host. With the four senders that makes sixteen rounds.
    for (const char* url : {"", "127.0.0.1/x", "ftp://127.0.0.1/x", "http:///nohost"}) {
      SCOPED_TRACE(std::string(c.name) + " '" + url + "'");
      // A new script in each round starts with no recorded boxes, so exactly one call means one
      // box for this send, not a running total.
      MsgBoxScript boxes;
      boxes.allowUnexpected();  // each box is checked below
      const net::SendResult bad = c.send(url, "{}");
      ASSERT_EQ(boxes.calls().size(), 1u) << boxes.texts().join("|").toStdString();
      const MsgBoxCall& box = boxes.calls().front();
      EXPECT_EQ(box.text, "地址无效：" + QString::fromUtf8(url));
      EXPECT_EQ(box.buttons, vbOKOnly);
      EXPECT_EQ(box.title, msgbox::applicationTitle());
      EXPECT_TRUE(bad.shown);
      EXPECT_FALSE(bad.ok);
      EXPECT_FALSE(bad.complete);
      EXPECT_EQ(bad.status, 0);
      EXPECT_TRUE(bad.text.isEmpty());
      EXPECT_TRUE(bad.body.isEmpty());
      // The caller gets the same wording the user saw. Together with the shown flag it can record
      // the reason without putting up a second box.
      EXPECT_EQ(bad.error, box.text);  // the reason, for the caller's log
    }
  }
  EXPECT_TRUE(server.requests().empty());

  MsgBoxScript boxes;
  // Here the box is scripted in advance with its text, answer and title, and done() afterwards
  // confirms that it appeared. Showing the box does not replace logging: with a prefix given, the
  // file is written as well.
  boxes.expect("地址无效：ftp://127.0.0.1/x", vbOK, msgbox::applicationTitle());
  const net::SendResult logs = 提交XML("ftp://127.0.0.1/x", "<a/>", logged());
  EXPECT_TRUE(boxes.done());
  ASSERT_FALSE(logs.logFile.isEmpty());
  EXPECT_TRUE(readLog(logs.logFile).contains("地址无效：ftp://127.0.0.1/x"));
}

// A mode-3 reply whose last byte leads a cut-off character: the sender
// shows the decoding error and returns no reply, whatever the status.
TEST_F(Net, AModeThreeReplyEndingInALeadByteIsShownByTheSenderAndGivesNoReply) {
  // 0x41 is the letter A on its own; 0xB0 leads a pair but nothing follows it. The second reply
  // has a whole pair, B0 A1, before the lone B0, so the error must be found by walking the pairs
  // and not by looking at the last byte alone.
  server.respond("/cut", {.status = 200, .body = QByteArray("\x41\xB0")});
  server.respond("/cut500", {.status = 500, .body = QByteArray("\xB0\xA1\xB0")});
  for (const char* path : {"/cut", "/cut500"}) {
    SCOPED_TRACE(path);
    net::SendOptions options;
    // Mode 3 is what sends the bytes through 字节转文本, whose error for a cut-off character becomes
    // the text of the box.
    options.replyMode = 3;
    MsgBoxScript boxes;
    boxes.allowUnexpected();  // the box is checked below
    const net::SendResult r = 提交XML(server.url(path), "<a/>", options);
    ASSERT_EQ(boxes.calls().size(), 1u) << boxes.texts().join("|").toStdString();
    const MsgBoxCall& box = boxes.calls().front();
    EXPECT_EQ(box.text, "下标越界");
    EXPECT_EQ(box.buttons, vbOKOnly);
    EXPECT_EQ(box.title, msgbox::applicationTitle());
    EXPECT_TRUE(r.shown);
    EXPECT_FALSE(r.ok);
    // The bytes did all arrive, yet complete is false: once decoding fails, the sender hands back
    // an empty result and even the good characters before the cut are dropped.
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_TRUE(r.body.isEmpty());
  }
  // The same reply in mode 1 is a reply like any other.
  server.respond("/cut", {.status = 200, .body = QByteArray("\x41\xB0")});
  MsgBoxScript none;
  const net::SendResult plain = 提交XML(server.url("/cut"), "<a/>");
  EXPECT_TRUE(none.calls().empty());
  EXPECT_FALSE(plain.shown);
  // Mode 1 does not walk byte pairs, so the lone lead byte raises no error and the raw bytes reach
  // the caller unchanged.
  EXPECT_EQ(plain.body, QByteArray("\x41\xB0"));
}

// A request that went out and ended (refused connection, time-out, an error
// status) is the caller's to tell: no sender box.
TEST_F(Net, FailedExchangesShowNoBoxOfTheSender) {
  server.respond("/500", {.status = 500, .body = "error"});
  server.respond("/hang", FakeHttpServer::never());
  const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(FakeHttpServer::unusedPort());
  // Holds a whole call instead of its parameters, so that cases can differ in sender, options and
  // address.
  struct Case {
    const char* name;
    std::function<net::SendResult()> send;
  };
  // The lambdas capture the server and the refused address by reference and are called in the loop
  // below, while both still exist.
  const std::vector<Case> cases = {
      {"500", [&] { return 提交JSON(server.url("/500"), "{}"); }},
      {"500 mode 3",
       [&] {
         net::SendOptions o;
         o.replyMode = 3;
         return 提交XML(server.url("/500"), "<a/>", o);
       }},
      {"time-out",
       [&] {
         net::SendOptions o;
         o.timeoutSeconds = 1;
         return 提交表单(server.url("/hang"), "a=1", o);
       }},
      {"refused connection", [&] { return 提交JSON带CID(refused, "{}", "C1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsgBoxScript boxes;
    const net::SendResult r = c.send();
    EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(r.shown);
    EXPECT_FALSE(r.ok);
    // With no box on screen, this text is the only way the caller learns why the exchange failed,
    // so it must be filled in each of these cases.
    EXPECT_FALSE(r.error.isEmpty());
  }
  // The status is examined but the body of an error status is still returned.
  MsgBoxScript boxes;
  server.respond("/500", {.status = 500, .body = "error"});
  EXPECT_EQ(提交XML(server.url("/500"), "<a/>").text, "error");
  EXPECT_TRUE(boxes.calls().empty());
}

// Places a secret in four spots: the token in the address, the password in the request body, the
// client id in the header and another token in the reply. None may reach the log, while the fields
// beside them must stay readable.
TEST_F(Net, CidAndNamedFieldsAreMaskedInTheLog) {
  server.respond("/q", {.status = 500, .body = "{\"token\":\"T0KEN-42\",\"msg\":\"失败\"}"});
  net::SendOptions options = logged();
  options.maskFields = {"password", "token"};
  // The password contains an escaped quote, so a masker that stopped at the first quote character
  // would leave its tail behind, and the space after the colon checks that layout is tolerated.
  const net::SendResult r = 提交JSON带CID(server.url("/q?appkey=K1&token=QT9"),
                                         "{\"user\":\"张三\",\"password\": \"p@ss\\\"w\",\"n\":5}",
                                         "CID-SECRET-77", options);
  ASSERT_EQ(server.requests().size(), 1u);
  // Masking applies to the log text only; the server must receive the real id.
  EXPECT_EQ(server.requests()[0].header("CID"), "CID-SECRET-77");  // sent as given
  ASSERT_FALSE(r.logFile.isEmpty());
  const QString log = readLog(r.logFile);
  for (const char* secret : {"CID-SECRET-77", "p@ss", "T0KEN-42", "QT9"})
    EXPECT_FALSE(log.contains(secret)) << secret << "\n" << log.toStdString();
  EXPECT_TRUE(log.contains("CID：******")) << log.toStdString();
  // These checks keep masking narrow: wiping whole lines or bodies would pass the loop above but
  // leave a log that is no use for finding the fault.
  EXPECT_TRUE(log.contains("\"user\":\"张三\""));
  EXPECT_TRUE(log.contains("\"n\":5"));
  EXPECT_TRUE(log.contains("\"msg\":\"失败\""));
  EXPECT_TRUE(log.contains("appkey=K1"));
}

TEST(Redact, MasksJsonFormAndXmlFieldsByName) {
  struct Case { const char* in; const char* out; };
  // The names are matched without regard to case, "pwd" against "PWD" and "Key" against "key", but
  // only as whole names: xpwd in a form and pwdx in XML keep their values.
  const QStringList fields = {"pwd", "Key"};
  // A number or null has no quotes in the input but its mask gets them, so {"PWD" : 1234} becomes
  // {"PWD" : "******"} and the text remains valid JSON. The comma inside "a,b" must not end the
  // value early, and an XML attribute on a masked element is kept.
  for (const Case c : {
           Case{"{\"pwd\":\"a,b\",\"x\":1}", "{\"pwd\":\"******\",\"x\":1}"},
           Case{"{\"PWD\" : 1234, \"y\":[{\"key\":null}]}", "{\"PWD\" : \"******\", \"y\":[{\"key\":\"******\"}]}"},
           Case{"user=a&pwd=s3cret&x=1", "user=a&pwd=******&x=1"},
           Case{"pwd=s3cret", "pwd=******"},
           Case{"xpwd=keep", "xpwd=keep"},
           Case{"<r><Key type=\"a\">K-1</Key><pwdx>keep</pwdx></r>", "<r><Key type=\"a\">******</Key><pwdx>keep</pwdx></r>"},
           Case{"no secrets here", "no secrets here"},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(net::redact(QString::fromUtf8(c.in), fields), QString::fromUtf8(c.out));
  }
}

TEST_F(Net, SecondSendFromAnEventHandlerDuringTheWaitGoesOutWithItsOwnReply) {
  server.respond("/slow", {.body = "first", .delayMs = 600});
  server.respond("/second", {.body = "second"});
  server.respond("/other", {.body = "other"});
  // An optional separates a handler that stored no result from one that stored an empty or failed
  // result.
  std::optional<net::SendResult> nested, otherSender;
  bool handlerRan = false;
  // Fires about 100 ms into the 600 ms wait of the outer send, from the event loop that the wait
  // itself keeps running. The two sends inside run one after the other. The captured locals are
  // still alive because the timer goes off before the outer send returns.
  QTimer::singleShot(100, [&] {
    handlerRan = true;
    nested = 提交XML(server.url("/second"), "<second/>");
    otherSender = 提交JSON(server.url("/other"), "{}");
  });
  const net::SendResult first = 提交XML(server.url("/slow"), "<first/>");
  EXPECT_TRUE(handlerRan);  // events kept flowing during the wait
  EXPECT_TRUE(first.ok) << first.error.toStdString();
  EXPECT_EQ(first.text, "first");
  ASSERT_TRUE(nested.has_value());
  EXPECT_TRUE(nested->ok) << nested->error.toStdString();
  // Each sender call has a request of its own, so a nested call is not turned away, unlike a
  // second post on one shared HttpClient.
  EXPECT_FALSE(nested->busy);
  EXPECT_EQ(nested->text, "second");
  ASSERT_TRUE(otherSender.has_value());
  EXPECT_TRUE(otherSender->ok);
  EXPECT_EQ(otherSender->text, "other");
  QStringList bodies;
  for (const auto& req : server.requests()) bodies << QString::fromUtf8(req.body);
  // The order of arrival shows the nesting: the outer request was already at the server when the
  // handler sent its two, although its reply came last.
  EXPECT_EQ(bodies, QStringList({"<first/>", "<second/>", "{}"}));
}

// An HttpClient carries one exchange at a time. A post made from an event handler while the first
// still waits returns at once with busy set and reaches no server, and the first goes on
// undisturbed.
TEST(HttpClient, OneClientRefusesASecondPostWhileItsFirstWaits) {
  FakeHttpServer server;
  server.respond("/slow", {.body = "first", .delayMs = 400});
  net::HttpClient client;
  net::HttpRequest request;
  request.url = server.url("/slow");
  request.contentType = "text/plain";
  std::optional<net::HttpResult> nested;
  QTimer::singleShot(100, [&] {
    QElapsedTimer clock;
    clock.start();
    nested = client.post(request);
    // The handler starts at about 100 ms and the first reply is due at 400 ms, so a call that
    // queued behind the first would take about 300 ms; 250 ms lies between that and an immediate
    // return.
    EXPECT_LT(clock.elapsed(), 250);  // refused at once, not after the first reply (300 ms on)
  });
  const net::HttpResult first = client.post(request);
  EXPECT_TRUE(first.ok) << first.error.toStdString();
  ASSERT_TRUE(nested.has_value());
  EXPECT_TRUE(nested->busy);
  EXPECT_FALSE(nested->ok);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(client.post(request).ok);  // free again once the first is done
}

TEST(HttpClient, PostsTheExtraHeaderAndBytesAsGiven) {
  FakeHttpServer server;
  // The length is given explicitly because the data starts with a zero byte, where the plain
  // C-string constructor would stop. The request body and the comparison below need it for the
  // same reason.
  server.respond("/raw", {.status = 202, .body = QByteArray("\x00\x01\xff", 3), .contentType = "application/octet-stream"});
  net::HttpClient client;
  net::HttpRequest request;
  request.url = server.url("/raw");
  request.contentType = "application/octet-stream";
  request.headerName = "X-Token";
  request.headerValue = "abc";
  request.body = QByteArray("\x10\x00\x20", 3);
  request.timeoutSeconds = 5;
  const net::HttpResult r = client.post(request);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 202);
  EXPECT_EQ(r.body, QByteArray("\x00\x01\xff", 3));
  // Once post has returned no exchange is left open, so the client can take the next request.
  EXPECT_FALSE(client.pending());
  ASSERT_EQ(server.requests().size(), 1u);
  // Sent as X-Token and looked up in lower case, as header names are not case-sensitive in HTTP.
  EXPECT_EQ(server.requests()[0].header("x-token"), "abc");
  EXPECT_EQ(server.requests()[0].body, QByteArray("\x10\x00\x20", 3));
}

TEST(BytesToText, DecodesDoubleByteText) {
  struct Case { QByteArray in; QString out; };
  // Pairs are taken strictly from the left. In FF 41 42 the lead byte FF swallows 41, the pair has
  // no character and gives one U+FFFD, and 42 is then read alone as B.
  for (const Case& c : {
           Case{QByteArray(), ""},
           Case{QByteArray("\x41\x42"), "AB"},
           Case{QByteArray("\xB0\xA1\x41"), "啊A"},
           Case{textfile::encodeGbk("晴廊商管"), "晴廊商管"},
           // A trailing byte from 0x80 on that follows a lead byte is its trail.
           Case{QByteArray("\x41\xB0\xA1"), "A啊"},
           // The byte after a lead byte is taken with it even when it is below
           // 0x80: a pair without a character is one U+FFFD, the "A" after it stays.
           Case{QByteArray("\x81\x30\x41"), QString(QChar::ReplacementCharacter) + "A"},
           Case{QByteArray("\xFF\x41\x42"), QString(QChar::ReplacementCharacter) + "B"},
       }) {
    SCOPED_TRACE(c.in.toHex().toStdString());
    QString error;
    EXPECT_EQ(字节转文本(c.in, &error), c.out);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  }
  // A lead byte as the very last byte is an error, whatever came before.
  for (const QByteArray& cut : {QByteArray("\xB0"), QByteArray("\x41\xB0"), QByteArray("\xB0\xA1\x41\xC4")}) {
    SCOPED_TRACE(cut.toHex().toStdString());
    QString error;
    EXPECT_EQ(字节转文本(cut, &error), QString());
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST_F(Net, ReplyModeChoosesWhatTheResultCarriesWhateverTheStatus) {
  const QByteArray gbk = textfile::encodeGbk("错误");
  server.respond("/m", {.status = 500, .body = "error"});
  server.respond("/g", {.status = 200, .body = gbk});
  struct Case {
    const char* path;
    int mode;
    QString text;
    QByteArray body;
    bool ok;
  };
  // The reply mode shapes text and body but not ok, which follows the status alone here. "error"
  // is plain ASCII, so modes 1 and 3 agree on it; the GBK reply needs mode 3 to become readable.
  // Modes 5 and 0 stand for values outside 1 to 3 and leave both fields empty even when the send
  // succeeded.
  for (const Case& c : {
           Case{"/m", 1, "error", "error", false},
           Case{"/m", 2, "", "error", false},
           Case{"/m", 3, "error", "error", false},
           Case{"/m", 5, "", "", false},
           Case{"/g", 3, "错误", gbk, true},
           Case{"/g", 0, "", "", true},
       }) {
    SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode));
    // Taken before the send because the server's list runs on over the cases; one more afterwards
    // shows that a mode which discards the reply still posts.
    const size_t before = server.requests().size();
    net::SendOptions options;
    options.replyMode = c.mode;
    const net::SendResult r = 提交XML(server.url(c.path), "<a/>", options);
    EXPECT_EQ(server.requests().size(), before + 1);  // sent in every mode
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.ok, c.ok);
  }
}

// Pins down the fake server's own rules that the other tests lean on: replies queued for a path
// are served in order, the last one repeats, and a path with nothing queued answers 404.
TEST(FakeHttpServer, ServesQueuedResponsesInOrderAndAnswersUnknownPaths404) {
  FakeHttpServer server;
  server.respond("/retry", {.status = 503, .body = "busy"}).respond("/retry", {.status = 200, .body = "done"});
  net::HttpClient client;
  auto post = [&](const QString& path) {
    net::HttpRequest request;
    // The query is added to see that replies are matched by path without it; target keeps the
    // query and path does not, as checked at the end.
    request.url = server.url(path + "?n=1");
    request.contentType = "text/plain";
    request.body = "x";
    request.timeoutSeconds = 5;
    return client.post(request);
  };
  // Two replies are queued but three are expected: the third post gets "done" again.
  const std::vector<std::pair<int, QString>> expected = {{503, "busy"}, {200, "done"}, {200, "done"}};
  for (const auto& [status, text] : expected) {
    const net::HttpResult r = post("/retry");
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.text, text);
  }
  EXPECT_EQ(post("/nowhere").status, 404);
  ASSERT_EQ(server.requests().size(), 4u);
  EXPECT_EQ(server.requests()[0].target, "/retry?n=1");
  EXPECT_EQ(server.requests()[0].path, "/retry");
  EXPECT_EQ(server.requests()[3].path, "/nowhere");
}

namespace {

// The permission bits of a file (rwx for user, group, others).
QFile::Permissions groupOrOtherBits(const QString& path) {
  // The owner's bits are left out of the mask, so an empty result means that nobody but the owner
  // has access, whatever the owner may do.
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  return QFileInfo(path).permissions() & others;
}

}  // namespace

// Separates ok from complete. A 503 with a whole gzip body is complete but not ok, while a 200
// whose body breaks off or does not unpack is neither, so a fragment of a success message cannot
// pass for one.
TEST_F(Net, RepliesCutShortOrUndecodableFailWhateverTheirStatus) {
  const QByteArray success = R"({"result":"success","code":"200","message":"处理成功"})";
  using F = FakeHttpServer;
  struct Case {
    const char* name;
    F::Response response;
    bool ok;
    bool complete;
    QString text;  // the reply text expected when complete
  };
  // cutBodyAt counts the bytes sent before the connection ends; for the gzip case these are
  // compressed bytes. Zero leaves a reply with headers and no body, which must also count as cut
  // short.
  const Case cases[] = {
      {"whole reply", {.body = success}, true, true, QString::fromUtf8(success)},
      {"cut mid-body", {.body = success, .cutBodyAt = 12}, false, false, {}},
      {"cut before the body", {.body = success, .cutBodyAt = 0}, false, false, {}},
      {"error status cut mid-body", {.status = 500, .body = success, .cutBodyAt = 12}, false, false, {}},
      {"gzip", {.body = success, .encoding = F::Gzip}, true, true, QString::fromUtf8(success)},
      {"gzip error body", {.status = 503, .body = "服务暂停", .encoding = F::Gzip}, false, true, "服务暂停"},
      {"gzip corrupt", {.body = success, .encoding = F::GzipCorrupt}, false, false, {}},
      {"gzip with a wrong checksum", {.body = success, .encoding = F::GzipBadChecksum}, false, false, {}},
      {"gzip cut mid-body", {.body = success, .cutBodyAt = 20, .encoding = F::Gzip}, false, false, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLogs();
    // A path of its own for each case, so that no reply queued for an earlier case can be served
    // to a later one.
    const QString path = QString("/r%1").arg(++n);
    server.respond(path, c.response);
    net::SendOptions options = logged();
    options.timeoutSeconds = 5;
    const net::SendResult r = 提交XML(server.url(path), "<推送>1</推送>", options);
    EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
    EXPECT_EQ(r.complete, c.complete) << r.error.toStdString();
    // A break must be noticed when it happens; waiting out the 5 seconds would also fail the send,
    // but for the wrong reason.
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, c.response.status);  // the status as the server sent it
    // The text of an incomplete reply is not compared, so callers should not build on what it
    // holds.
    if (c.complete) {
      EXPECT_EQ(r.text, c.text);
    }
    if (c.ok) {
      EXPECT_TRUE(r.error.isEmpty());
      EXPECT_TRUE(logFiles().isEmpty());
      continue;
    }
    EXPECT_FALSE(r.error.isEmpty());
    ASSERT_FALSE(r.logFile.isEmpty());
    const QString log = readLog(r.logFile);
    EXPECT_TRUE(log.contains("HTTP状态：" + QString::number(c.response.status))) << log.toStdString();
    // The newline after the message makes the check cover the end of the line: the log has the
    // same error as the result, with nothing added to it.
    EXPECT_TRUE(log.contains("错误：" + r.error + "\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("<推送>1</推送>"));
    if (c.complete) {
      EXPECT_TRUE(log.contains("返回内容：\n" + c.text + "\n")) << log.toStdString();
    }
  }
}

TEST_F(Net, RepliesPastTheLimitAreRefusedWhileTheyDownload) {
  // 67,108,864 bytes, sent as filler after the short body, so the server always has far more to
  // write than the client will accept.
  constexpr qint64 huge = 64ll << 20;  // four times the limit
  struct Case {
    const char* name;
    FakeHttpServer::Response response;
    bool announced;  // refused on its Content-Length, before any of the body is read
  };
  // The first reply states its length and can be refused from the headers; the second does not, so
  // the client has to count while it reads and stop once the limit is passed.
  const Case cases[] = {
      {"announced", {.status = 500, .body = "{\"message\":\"错误\"}", .fillerBytes = huge}, true},
      {"not announced", {.status = 200, .body = "{\"result\":\"success\"}", .fillerBytes = huge, .announceLength = false}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLogs();
    const QString path = QString("/big%1").arg(++n);
    server.respond(path, c.response);
    net::SendOptions options = logged();
    // Generous on purpose: the size limit has to end the transfer, not the clock, and timedOut is
    // checked to be false.
    options.timeoutSeconds = 30;
    const net::SendResult r = 提交JSON(server.url(path), "{}", options);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.tooLarge);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, c.response.status);
    EXPECT_TRUE(r.error.contains("16 MB")) << r.error.toStdString();
    // The message names the full size only when the server stated it. For the first case that is
    // 67,108,864 plus 20 bytes of body, 67108884; without a stated length the client cannot know
    // the total and must not claim one.
    EXPECT_EQ(r.error.contains(QString::number(huge + c.response.body.size())), c.announced) << r.error.toStdString();
    EXPECT_LE(r.body.size(), net::kMaxReplyBytes);
    if (c.announced) {
      EXPECT_TRUE(r.body.isEmpty());
    }
    // The transfer stopped on the way: the server could not hand over the
    // whole body. How much it wrote before the abort reached it depends on
    // the socket buffers and the machine's load, so only "not all" is sure.
    ASSERT_EQ(server.requests().size(), size_t(n));
    EXPECT_LT(server.requests().back().replyBodyBytesSent, huge);
    // The log keeps an excerpt, not the reply.
    ASSERT_FALSE(r.logFile.isEmpty());
    EXPECT_LT(QFileInfo(r.logFile).size(), 8 * 1024);
    const QString log = readLog(r.logFile);
    EXPECT_TRUE(log.contains("错误：" + r.error + "\n")) << log.left(600).toStdString();
    // A reply refused on its headers has no body, so there is no excerpt to look for.
    if (c.announced) continue;
    EXPECT_TRUE(log.contains("返回内容：\n" + QString::fromUtf8(c.response.body) + "xxxx")) << log.left(600).toStdString();
    EXPECT_TRUE(log.contains("只记录了前 4096 字节"));
  }
}

// The limit is inclusive and applies after unpacking: 1,000 bytes pass and 1,001 do not. The 5,000
// equal letters of /zip-over shrink to far less than 1,000 bytes on the wire and must still be
// refused, otherwise a small compressed reply could fill the memory.
TEST(HttpClient, ReplySizeLimitCountsTheDecodedBody) {
  FakeHttpServer server;
  const QByteArray limitBody(1000, 'a');
  server.respond("/at", {.body = limitBody});
  server.respond("/over", {.body = limitBody + 'b'});
  server.respond("/zip-at", {.body = limitBody, .encoding = FakeHttpServer::Gzip});
  server.respond("/zip-over", {.body = QByteArray(5000, 'a'), .encoding = FakeHttpServer::Gzip});
  struct Case { const char* path; bool ok; };
  for (const Case c : {Case{"/at", true}, Case{"/over", false}, Case{"/zip-at", true}, Case{"/zip-over", false}}) {
    SCOPED_TRACE(c.path);
    net::HttpClient client;
    net::HttpRequest request;
    request.url = server.url(c.path);
    request.contentType = "text/plain";
    request.timeoutSeconds = 5;
    request.maxReplyBytes = 1000;
    const net::HttpResult r = client.post(request);
    EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
    EXPECT_EQ(r.tooLarge, !c.ok);
    EXPECT_EQ(r.status, 200);
    // Also holds for the refused replies: whatever was kept of them stays within the limit.
    EXPECT_LE(r.body.size(), 1000);
    if (c.ok) {
      EXPECT_EQ(r.body, limitBody);
    }
  }
}

TEST_F(Net, LogKeepsTheFirstFourKilobytesOfALongReply) {
  // 1 MiB of Chinese text (three bytes a character), under the size limit.
  const QString reply = "开头" + QString("服务器内部错误").repeated((1 << 20) / 21);
  // The repeated phrase has 7 characters or 21 bytes, so 49,932 repeats after the 6 bytes of the
  // opening give 1,048,578 bytes, far over what the log keeps.
  server.respond("/long", {.status = 500, .body = reply.toUtf8()});
  const net::SendResult r = 提交XML(server.url("/long"), "<a/>", logged());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.text, reply);  // the caller still gets the whole reply
  ASSERT_FALSE(r.logFile.isEmpty());
  EXPECT_LT(QFileInfo(r.logFile).size(), 5 * 1024);
  const QString log = readLog(r.logFile);
  EXPECT_FALSE(log.contains(QChar(0xFFFD))) << "cut inside a character";
  // The 6 is the length of the heading just searched for: five characters and the newline. The
  // excerpt begins right after it and runs to the note about the cut.
  const qsizetype start = log.indexOf("返回内容：\n") + 6;
  const qsizetype end = log.indexOf("\n……（共 ");
  // Guards the slice below: if the closing note were missing, end would be -1 and the excerpt
  // meaningless.
  ASSERT_GT(end, start) << log.toStdString();
  const QString kept = log.mid(start, end - start);
  EXPECT_TRUE(reply.startsWith(kept));
  EXPECT_LE(kept.toUtf8().size(), 4096);
  // Each character here takes three bytes and 4,096 is not a multiple of three, so the cut falls
  // up to two bytes early: 1,365 characters make 4,095 bytes. Anything from 4,094 to 4,096 is
  // accepted.
  EXPECT_GT(kept.toUtf8().size(), 4093);
  EXPECT_TRUE(log.contains(QStringLiteral("共 %1 字节，只记录了前 %2 字节").arg(reply.toUtf8().size()).arg(kept.toUtf8().size())))
      << log.mid(end).toStdString();
}

// The server repeats the client id and the password under field names that are not masked, or in
// plain prose, so masking by name is not enough: the values taken from the request must be
// searched for in the reply as well.
TEST_F(Net, SecretsEchoedBackByTheServerAreMaskedInTheLog) {
  const QString cid = "CID-SECRET-77";
  struct Case { const char* name; QByteArray reply; };
  const Case cases[] = {
      {"in a message", R"({"code":"401","message":"unknown client {echo}"})"},
      {"under another name", R"({"clientId":"{echo}","password":"p@ss\"w"})"},
      {"plain text", "client {echo} refused; password p@ss\"w wrong"},
      // The echo straddles the point where the excerpt is cut.
      {"at the cut", QByteArray(4090, '.') + "{echo}" + QByteArray(100, '.')},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearLogs();
    const QString path = QString("/echo%1").arg(++n);
    // echoHeader names the request header whose value the server puts in place of {echo} in the
    // reply.
    server.respond(path, {.status = 500, .body = c.reply, .echoHeader = "CID"});
    net::SendOptions options = logged();
    options.maskFields = {"password"};
    const net::SendResult r = 提交JSON带CID(server.url(path), R"({"user":"张三","password":"p@ss\"w"})", cid, options);
    // The caller's copy is not masked, which also shows that the secret really was in the reply
    // the log was made from.
    EXPECT_TRUE(r.text.contains(cid)) << "the server echoed it";
    ASSERT_FALSE(r.logFile.isEmpty());
    const QString log = readLog(r.logFile);
    // Searches for the start of each secret, not the whole. In the last case the id begins at byte
    // 4,090, so cutting at 4,096 before masking would leave "CID-SE" in the log; masking has to
    // come first. The log's own label for the id is followed by a full-width colon and does not
    // match.
    for (const char* secret : {"CID-", "p@ss"}) EXPECT_FALSE(log.contains(secret)) << secret << "\n" << log.toStdString();
    EXPECT_TRUE(log.contains(net::kMask));
    EXPECT_TRUE(log.contains("\"user\":\"张三\""));
  }
}

TEST_F(Net, LogFilesAreReadableByTheUserOnly) {
  server.respond("/bad", {.status = 500, .body = "boom"});
  net::SendOptions options;
  options.logPrefix = "权限_";
  const net::SendResult r = 提交XML(server.url("/bad"), "<a/>", options);
  ASSERT_FALSE(r.logFile.isEmpty());
  EXPECT_EQ(groupOrOtherBits(r.logFile), QFile::Permissions());
  EXPECT_TRUE(QFileInfo(r.logFile).permissions().testFlag(QFile::ReadOwner));
  EXPECT_TRUE(QFileInfo(r.logFile).permissions().testFlag(QFile::WriteOwner));

  // A log left readable by others (by an older version) is narrowed when the
  // next failure is appended to it.
  const QString older = net::logFilePath("旧日志_", Clock::now());
  {
    // The inner block closes the file, and so writes its content out, before the permissions are
    // changed and the next text is appended.
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier\n");
  }
  QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  // Confirms the starting point: if the wider permissions had not taken effect, the check after
  // the append would show nothing.
  ASSERT_NE(groupOrOtherBits(older), QFile::Permissions());
  ASSERT_TRUE(net::appendToLogFile(older, "later\n"));
  EXPECT_EQ(groupOrOtherBits(older), QFile::Permissions());
  // The earlier content must survive, so narrowing the permissions may not be done by creating the
  // file anew.
  EXPECT_EQ(readLog(older), "earlier\nlater\n");
}

TEST(HttpClient, TimeOutsBeyondWhatATimerHoldsAreClampedNotWrapped) {
  constexpr int most = std::numeric_limits<int>::max();
  struct Case { qint64 seconds; int ms; };
  // The last whole second that fits a 32-bit signed count of milliseconds is 2,147,483
  // (2,147,483,000 of at most 2,147,483,647). One second more would overflow and is held at the
  // maximum instead; 0 stays 0.
  for (const Case c : {Case{0, 0}, Case{1, 1000}, Case{60, 60000}, Case{2147483, 2147483000},
                       Case{2147484, most}, Case{4294968, most}, Case{most, most}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(net::timeoutMilliseconds(c.seconds), c.ms);
  }
  // 4,294,968 s as 32-bit milliseconds would wrap round to 704 ms: the reply
  // after a second and a half must still be waited for.
  FakeHttpServer server;
  server.respond("/slow", {.body = "late", .delayMs = 1500});
  settings::set("Http", "TimeoutSeconds", "4294968");
  const net::SendResult r = 提交XML(server.url("/slow"), "<a/>");
  // This test has no fixture to reset the store, so the value is taken back as soon as the send
  // returns, before the checks, and later tests see the default again.
  settings::set("Http", "TimeoutSeconds", "");
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.text, "late");
}

// Works in two steps: secretValues collects the values of the named fields from what was sent,
// then redact replaces them wherever they occur, even with no field name near.
TEST(Redact, MasksValuesTheRequestCarriedWhereverTheyAppear) {
  const QStringList fields = {"pwd", "cid"};
  const QString request = R"({"user":"a","pwd":"s\"1 2","n":7})";
  // The three carriers escape differently, in JSON, in the query of an address and in XML, and
  // each value is wanted both as written and decoded, since a server may echo either. A%2BB, for
  // instance, is also listed as A+B.
  const QStringList secrets = net::secretValues(request, fields) + net::secretValues("http://h/x?cid=A%2BB&x=1", fields) +
                              net::secretValues("<r><pwd>x&amp;y</pwd></r>", fields);
  for (const char* value : {"s\\\"1 2", "s\"1 2", "A%2BB", "A+B", "x&amp;y", "x&y"})
    EXPECT_TRUE(secrets.contains(QString::fromUtf8(value))) << value;
  // The 7 belongs to a field that is not named. Were it collected, every 7 in the log would be
  // masked.
  EXPECT_FALSE(secrets.contains("7"));
  // null and true are not taken as secrets: replacing them by value would blot out those words
  // throughout a JSON log.
  EXPECT_TRUE(net::secretValues(R"({"pwd":null,"cid":true})", fields).isEmpty());

  struct Case { const char* in; const char* out; };
  for (const Case c : {
           Case{"wrong password s\"1 2 for a", "wrong password ****** for a"},
           Case{"{\"echo\":\"A+B\",\"n\":7}", "{\"echo\":\"******\",\"n\":7}"},
           Case{"x&y and x&amp;y", "****** and ******"},
           Case{"nothing of it", "nothing of it"},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(net::redact(QString::fromUtf8(c.in), fields, secrets), QString::fromUtf8(c.out));
  }
}

TEST(LogExcerpt, KeepsTheFirstFourKilobytesCutBetweenCharacters) {
  struct Case { QString in; qsizetype keptBytes; };  // -1: kept whole
  // The limit counts UTF-8 bytes, not characters. 1,366 characters of three bytes are 4,098 bytes
  // and are cut to 1,365 characters or 4,095 bytes; 1,365 of them and one letter make exactly
  // 4,096 and stay whole, with no note added.
  for (const Case& c : {Case{"", -1}, Case{QString(4096, 'a'), -1}, Case{QString(4097, 'a'), 4096},
                        Case{QString(1366, QChar(0x4E2D)), 4095},  // 4,098 bytes of 中
                        Case{QString(1365, QChar(0x4E2D)) + "a", -1}}) {
    SCOPED_TRACE(c.in.size());
    const QString out = net::logExcerpt(c.in);
    if (c.keptBytes < 0) {
      EXPECT_EQ(out, c.in);
      continue;
    }
    const QString kept = out.left(out.indexOf("\n……"));
    EXPECT_EQ(kept.toUtf8().size(), c.keptBytes);
    EXPECT_TRUE(c.in.startsWith(kept));
    // The note gives the full size and the kept size, so a reader of the log can tell how much is
    // left out: 4098 and 4095 in the case of the repeated character.
    EXPECT_TRUE(out.endsWith(QStringLiteral("（共 %1 字节，只记录了前 %2 字节）").arg(c.in.toUtf8().size()).arg(c.keptBytes)))
        << out.right(40).toStdString();
  }
}

TEST(HttpClient, EncodedRepliesAreDecodedOrRefused) {
  FakeHttpServer server;
  const QByteArray text = QString("开票成功，发票号码12345").toUtf8();
  // qCompress puts a four-byte length of its own in front of the zlib stream, which no HTTP client
  // would expect, so it is dropped.
  const QByteArray zlib = qCompress(text).mid(4);               // zlib-wrapped deflate
  // Takes off the zlib wrapper: two header bytes in front and the four-byte checksum behind, six
  // in all. Servers send "deflate" in both forms, so the client has to read both.
  const QByteArray raw = zlib.mid(2, zlib.size() - 6);          // bare deflate
  // The gzip format allows several members in a row, and their contents join up. The split after
  // nine bytes falls between characters, though the decoder works on bytes and would not mind.
  QByteArray twoMembers = FakeHttpServer::gzip(text.left(9)) + FakeHttpServer::gzip(text.mid(9));
  using Headers = QList<QPair<QByteArray, QByteArray>>;
  struct Case {
    const char* name;
    FakeHttpServer::Response response;
    bool ok;
  };
  // The cases marked Gzip are packed by the server; the others bring a ready-made body and set
  // Content-Encoding themselves. Cutting five bytes off the zlib form removes the checksum and the
  // last byte of the compressed data. Bytes after a finished gzip stream and an encoding the
  // client did not offer are refused as well.
  const Case cases[] = {
      {"gzip", {.body = text, .encoding = FakeHttpServer::Gzip}, true},
      {"gzip of nothing", {.body = "", .encoding = FakeHttpServer::Gzip}, true},
      {"two gzip members", {.body = twoMembers, .headers = Headers{{"Content-Encoding", "gzip"}}}, true},
      {"deflate, zlib-wrapped", {.body = zlib, .headers = Headers{{"Content-Encoding", "deflate"}}}, true},
      {"deflate, bare", {.body = raw, .headers = Headers{{"Content-Encoding", "deflate"}}}, true},
      {"deflate cut inside the data", {.body = zlib.left(zlib.size() - 5), .headers = Headers{{"Content-Encoding", "deflate"}}}, false},
      {"gzip followed by other bytes", {.body = FakeHttpServer::gzip(text) + "junk", .headers = Headers{{"Content-Encoding", "gzip"}}}, false},
      {"an encoding not asked for", {.body = text, .headers = Headers{{"Content-Encoding", "br"}}}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QString("/e%1").arg(++n);
    server.respond(path, c.response);
    net::HttpClient client;
    net::HttpRequest request;
    request.url = server.url(path);
    request.contentType = "text/plain";
    request.timeoutSeconds = 5;
    const net::HttpResult r = client.post(request);
    EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
    // With status 200 throughout, only the decoding can make a case fail, so ok and complete must
    // agree.
    EXPECT_EQ(r.complete, c.ok);
    EXPECT_EQ(r.status, 200);
    if (c.ok) {
      // For replies packed by the server the expected body is what it was given, which may be
      // empty; for ready-made ones the body is already encoded and must unpack to the common text.
      EXPECT_EQ(r.body, c.response.encoding == FakeHttpServer::Gzip ? c.response.body : text);
    } else {
      EXPECT_FALSE(r.error.isEmpty());
    }
  }
  ASSERT_EQ(server.requests().size(), size_t(n));
  // The client names the two encodings it can undo, which is why the "br" reply above counts as
  // one it did not ask for.
  EXPECT_EQ(server.requests()[0].header("Accept-Encoding"), "gzip, deflate");
}
