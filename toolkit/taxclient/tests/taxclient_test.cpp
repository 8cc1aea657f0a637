/*
 * Tests the simulator and the library loader through postAndReceive, the call the application
 * itself uses. The helpers build a request as text, convert it to GBK, send it and pick single
 * elements out of the decoded reply. Each simulator test has its own objects, so stocks, serials
 * and pending failures do not carry over from one test to the next. One test replaces the
 * process-wide client and clears it again at its end.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <set>

#include "toolkit/taxclient/simulated_tax_client.h"

using namespace taxclient;

namespace {

// The body goes in unescaped, so a caller can also build a request that is not valid XML.
QString request(const QString& id, const QString& body) {
  return "<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n<business id=\"" + id + "\" comment=\"x\">\r\n<body yylxdm=\"1\">\r\n" +
         body + "\r\n</body>\r\n</business>";
}
// Carries one group element, because the simulator refuses an issue without invoice lines.
QString issue(const QString& key, const QString& serial, const QString& buyer = "星河咖啡") {
  return request("10008", "  <kpzdbs>" + key + "</kpzdbs>\r\n  <fplxdm>007</fplxdm>\r\n  <fpqqlsh>" + serial +
                              "</fpqqlsh>\r\n  <kplx>0</kplx>\r\n  <ghdwmc>" + buyer +
                              "</ghdwmc>\r\n  <fyxm count = \"1\">\r\n    <group xh = \"1\">\r\n      <spmc>物业费</spmc>\r\n"
                              "    </group>\r\n  </fyxm>\r\n  <hjje>100.00</hjje>");
}
QString exchange(TaxControlClient& c, const QString& text) { return fromGbk(c.postAndReceive(toGbk(text))); }
// A plain text search for the first such element; entities are not decoded. An absent element
// gives "<missing>", so it cannot pass for an empty value.
QString element(const QString& reply, const QString& name) {
  const int a = reply.indexOf("<" + name + ">");
  const int b = reply.indexOf("</" + name + ">");
  if (a < 0 || b < 0) return "<missing>";
  // The 2 stands for the angle brackets of the opening tag. In "<fphm>00000041</fphm>" a is 0 and
  // b is 14, so 14 - 0 - 4 - 2 = 8 characters are taken from position 6.
  return reply.mid(a + name.size() + 2, b - a - name.size() - 2);
}

}  // namespace

TEST(TaxClientSimulator, StockAdvancesOnlyWithIssues) {
  SimulatedTaxClient c;
  // Two blank invoices, 41 and 42, so the test can reach the end of the stock.
  c.setStock("K1", "007", {"1440", 41, 2});
  const QString next = request("10004", "  <kpzdbs>K1</kpzdbs>\r\n  <fplxdm>007</fplxdm>");
  QString r = exchange(c, next);
  EXPECT_EQ(element(r, "returncode"), "0");
  EXPECT_EQ(element(r, "dqfpdm"), "1440");
  EXPECT_EQ(element(r, "dqfphm"), "00000041");
  // Asking again does not use an invoice.
  EXPECT_EQ(element(exchange(c, next), "dqfphm"), "00000041");
  r = exchange(c, issue("K1", "S1"));
  EXPECT_EQ(element(r, "fpdm"), "1440");
  EXPECT_EQ(element(r, "fphm"), "00000041");
  EXPECT_EQ(element(exchange(c, next), "dqfphm"), "00000042");
  // The same request serial is refused; another key has its own stock.
  EXPECT_EQ(element(exchange(c, issue("K1", "S1")), "returnmsg"), "发票请求流水号重复");
  // K2 ends in the digit 2, which places its run at (2 - 1) * 500 + 1 = 501.
  EXPECT_EQ(element(exchange(c, issue("K2", "S2")), "fphm"), "00000501");
  // The last blank invoice of K1, then none.
  EXPECT_EQ(element(exchange(c, issue("K1", "S3")), "fphm"), "00000042");
  r = exchange(c, next);
  EXPECT_EQ(element(r, "returncode"), "1");
  EXPECT_EQ(element(r, "dqfphm"), "<missing>");
  EXPECT_EQ(element(exchange(c, issue("K1", "S4")), "returncode"), "1");
  // S1, S2 and S3. Neither the repeated S1 nor S4, sent after K1 ran out, was recorded.
  ASSERT_EQ(c.issued().size(), 3u);
  EXPECT_EQ(c.issued()[0].buyerName, "星河咖啡");
}

// Two offices' keys of one taxpayer issuing in turn: each draws from its own
// run, so no invoice (code and number) is issued twice, and each key's
// numbers follow on from its own last one.
TEST(TaxClientSimulator, KeysIssueFromTheirOwnRunsWithoutColliding) {
  SimulatedTaxClient c;
  // The third key skips ahead to 14 * 500 + 1 = 7001. The last one ends in 00000 and takes the
  // final run, from 99999 * 500 + 1.
  const QStringList keys = {"661900000001", "661900000002", "661900000015", "661900000000"};
  const QStringList firstNumbers = {"00000001", "00000501", "00007001", "49999501"};
  // Asking for the next number uses none, so the issues further down still begin at these numbers.
  for (int k = 0; k < keys.size(); ++k) {
    const QString r = exchange(c, request("10004", "  <kpzdbs>" + keys[k] + "</kpzdbs>\r\n  <fplxdm>007</fplxdm>"));
    EXPECT_EQ(element(r, "dqfpdm"), "144031900111") << keys[k].toStdString();
    EXPECT_EQ(element(r, "dqfphm"), firstNumbers[k]) << keys[k].toStdString();
  }
  std::set<QString> invoices;
  std::map<QString, QStringList> byKey;
  // The keys take turns within each round, so their draws are interleaved.
  for (int round = 0; round < 3; ++round)
    for (const QString& key : keys) {
      // Serials must be unique across keys, hence key and round together.
      const QString r = exchange(c, issue(key, key + "-" + QString::number(round)));
      ASSERT_EQ(element(r, "returncode"), "0") << key.toStdString();
      // insert() reports false when the same code and number were already drawn.
      EXPECT_TRUE(invoices.insert(element(r, "fpdm") + "/" + element(r, "fphm")).second)
          << "issued twice: " << element(r, "fphm").toStdString();
      byKey[key] << element(r, "fphm");
    }
  EXPECT_EQ(byKey["661900000001"], QStringList({"00000001", "00000002", "00000003"}));
  EXPECT_EQ(byKey["661900000002"], QStringList({"00000501", "00000502", "00000503"}));
  // A run is 500 invoices: the first key's last one stays below the second's first.
  EXPECT_EQ(c.stock("661900000001", "007").remaining, 497);
  // The special invoices of a key have their own code, from the same place in it.
  const QString special = request("10004", "  <kpzdbs>661900000002</kpzdbs>\r\n  <fplxdm>004</fplxdm>");
  const QString r = exchange(c, special);
  EXPECT_EQ(element(r, "dqfpdm"), "4403194130");
  EXPECT_EQ(element(r, "dqfphm"), "00000501");
  // A stock set for one key leaves the other's alone.
  c.setStock("661900000001", "007", {"144031900222", 1, 10});
  // Numbers 501 to 503 were issued above, so 504 is next.
  EXPECT_EQ(c.stock("661900000002", "007").next, 504);
  EXPECT_EQ(c.stock("661900000002", "007").code, "144031900111");
}

TEST(TaxClientSimulator, PrintAndVoidWorkOnIssuedInvoicesOnly) {
  SimulatedTaxClient c;
  // K1's run starts at 1, which is the number the print and void requests below name.
  exchange(c, issue("K1", "S1"));
  const QString print = request("20004", "  <kpzdbs>K1</kpzdbs>\r\n  <fplxdm>007</fplxdm>\r\n  <fpdm>144031900111</fpdm>\r\n  <fphm>00000001</fphm>");
  const QString voidIt = request("10009", "  <kpzdbs>K1</kpzdbs>\r\n  <fplxdm>007</fplxdm>\r\n  <fpdm>144031900111</fpdm>\r\n  <fphm>00000001</fphm>");
  const QString unknown = request("20004", "  <kpzdbs>K1</kpzdbs>\r\n  <fplxdm>007</fplxdm>\r\n  <fpdm>144031900111</fpdm>\r\n  <fphm>00000009</fphm>");
  EXPECT_EQ(element(exchange(c, unknown), "returncode"), "1");
  c.setPrintingFails(true);
  EXPECT_EQ(element(exchange(c, print), "returnmsg"), "打印机未就绪，打印失败");
  c.setPrintingFails(false);
  EXPECT_EQ(element(exchange(c, print), "returncode"), "0");
  // The attempt while printing was failing is not counted.
  EXPECT_EQ(c.issued()[0].prints, 1);
  EXPECT_EQ(element(exchange(c, voidIt), "returncode"), "0");
  EXPECT_TRUE(c.issued()[0].voided);
  EXPECT_EQ(element(exchange(c, voidIt), "returncode"), "1");
  // A voided invoice can no longer be printed, although it stays in the list.
  EXPECT_EQ(element(exchange(c, print), "returncode"), "1");
}

TEST(TaxClientSimulator, TestHooksAndMalformedRequests) {
  SimulatedTaxClient c;
  const QString params = request("20001", "  <servletip>127.0.0.1</servletip>\r\n  <keypwd>88888888</keypwd>");
  // No business id is given, so the next well-formed request of any kind uses the failure up.
  c.failNext("税控服务器连接失败");
  QString r = exchange(c, params);
  EXPECT_EQ(element(r, "returncode"), "1");
  EXPECT_EQ(element(r, "returnmsg"), "税控服务器连接失败");
  c.answerNotSuccessfulNext();
  r = exchange(c, params);
  EXPECT_TRUE(element(r, "returnmsg").contains("不成功"));
  // Each failure applied once, so the third request gets the normal answer.
  EXPECT_EQ(element(exchange(c, params), "returnmsg"), "参数设置成功");
  c.failNextCall("无法调用");
  EXPECT_THROW(c.postAndReceive(toGbk(params)), ClientError);
  // A buyer name with a bare ampersand is not XML: refused, nothing issued.
  r = exchange(c, issue("K1", "S1", "A&B"));
  EXPECT_EQ(element(r, "returncode"), "9");
  EXPECT_TRUE(c.issued().empty());
  // S1 can be used again because the refused request never recorded its serial.
  EXPECT_EQ(element(exchange(c, issue("K1", "S1", "A&amp;B")), "returncode"), "0");
  // The XML reader has turned the entity back into a plain ampersand.
  EXPECT_EQ(c.issued()[0].buyerName, "A&B");
}

TEST(TaxClientSimulator, StockKeptInItsFileBetweenRuns) {
  QTemporaryDir dir;
  const QString file = dir.filePath("stock.ini");
  {
    SimulatedTaxClient c(file);
    exchange(c, issue("K1", "S1"));
    exchange(c, issue("K1", "S2"));
  }
  // A new object has nothing in memory and must take the stock from the file: two issues moved it
  // from 1 to 3 and from 500 left to 498.
  SimulatedTaxClient again(file);
  EXPECT_EQ(again.stock("K1", "007").next, 3);
  EXPECT_EQ(again.stock("K1", "007").remaining, 498);
}

TEST(TaxClient, GbkRoundTripAndMissingLibrary) {
  const QString text = "开票【测试】&<x>";
  const QByteArray gbk = toGbk(text);
  // Four characters and two brackets at two bytes each plus four ASCII characters make 16.
  EXPECT_EQ(gbk.size(), 4 * 2 + 2 * 2 + 4);  // two bytes per Chinese character or bracket
  EXPECT_EQ(fromGbk(gbk), text);
  // Constructing the client only stores the path. Loading is tried at the first request, so that
  // is where the error appears.
  LibraryClient missing("/nonexistent/libnisec.so");
  try {
    missing.postAndReceive("x");
    FAIL() << "a missing library must fail";
  } catch (const ClientError& e) {
    EXPECT_TRUE(e.description().contains("无法加载"));
  }
}

TEST(TaxClient, InstalledClientIsTheProcessWideOne) {
  auto sim = std::make_shared<SimulatedTaxClient>();
  install(sim);
  EXPECT_EQ(&client(), sim.get());
  // Drops the simulator, so the next client() call chooses by the settings again.
  install(nullptr);
}

TEST(TaxClient, LibraryReplyIsNotCutAtTwoThousandBytes) {
  // FAKE_TAX_LIBRARY has to be defined by the build as the path of the fake library.
  LibraryClient lib(FAKE_TAX_LIBRARY);
  const QByteArray reply = lib.postAndReceive(toGbk("请求"));
  EXPECT_EQ(reply.size(), 5000);  // everything before the NUL
  // The 4 is the request's length as the library saw it: two characters of two GBK bytes each.
  EXPECT_TRUE(reply.startsWith("<business><body><returnmsg>4:"));
  EXPECT_TRUE(reply.endsWith("</returnmsg></body></business>"));
}
