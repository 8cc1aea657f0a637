// Scan-to-pay: the request body the service gets, the reading of its reply
// and the record of a payment.
#include "collection/scan_to_pay.h"
#include "collection/tests/posting_fixture.h"

using namespace collection;

namespace {

// The body is compared as one whole string, so the order of its parts and the values as typed both
// count: "126.50" keeps its last zero and "8" gets no decimals.
TEST(ScanToPay, RequestBodyKeepsThePartsFormAndRefusesValuesThatWouldBreakIt) {
  QString error;
  EXPECT_EQ(扫码支付请求体(1, "126.50", "134567890123456789", "01", "租金等", &error),
            QString("type=1&money=126.50&txm=134567890123456789&glc=01&spxq=租金等"));
  EXPECT_EQ(扫码支付请求体(2, "8", "28", "02", "停车费", &error), QString("type=2&money=8&txm=28&glc=02&spxq=停车费"));
  // "&" and "=" never reach the description.
  EXPECT_EQ(商品名称({"水&电=费", "租金"}), "水电费等");
  // One name stands alone. With two, as in the case above, only the first is kept and 等 stands for
  // the rest.
  EXPECT_EQ(商品名称({"租金"}), "租金");
  EXPECT_EQ(商品名称({}), "");
  struct Bad {
    int type;
    const char* money;
    const char* code;
  };
  // Each row spoils one value and leaves the others usable. "12&txm=9" would add a second txm part
  // to the body and "12&glc=99" a second glc; "1.005" has a third decimal, and type 0 is what
  // 扫码支付类型 gives for cash.
  for (const Bad& b : std::vector<Bad>{{1, "12&txm=9", "1"},
                                       {1, "1=2", "1"},
                                       {1, "-5", "1"},
                                       {1, "0", "1"},
                                       {1, "1.005", "1"},
                                       {1, "", "1"},
                                       {1, "10", "12&glc=99"},
                                       {1, "10", ""},
                                       {0, "10", "1"}}) {
    // Cleared for each row, so a text left by the row before cannot pass for this row's message.
    error.clear();
    EXPECT_FALSE(扫码支付请求体(b.type, b.money, b.code, "01", "x", &error).has_value()) << b.money << " " << b.code;
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(ScanToPay, PaymentKindFollowsTheMethodName) {
  EXPECT_EQ(扫码支付类型("微信支付"), 1);
  // A method naming both services counts as 1, so the name 微信 decides before 支付宝 does.
  EXPECT_EQ(扫码支付类型("微信或支付宝"), 1);
  EXPECT_EQ(扫码支付类型("支付宝"), 2);
  EXPECT_EQ(扫码支付类型("现金"), 0);
  EXPECT_EQ(扫码支付种类("支付宝"), "支付宝");
}

TEST(ScanToPay, RepliesArePaidOnlyOnTheWholeStatusAndFailOnAnyStatusHoldingTheirCode) {
  struct Case {
    const char* reply;
    扫码支付状态 result;
    bool content;
  };
  // Holds neither 102 nor 103 in its values, so the result of each case comes from the head put
  // before it.
  const QString content = R"("content":{"shddh":"SH1","jysj":"2026-02-10 09:30:00","jyddh":"JY1","ssje":"126.50","openid":"o1"})";
  // 1001 contains 100 but is not equal to it, so it is not paid, while 1102 and 1031 count because
  // they contain 102 and 103. The failure code is found in msg too ("E102"), but a msg of "100"
  // does not make a payment.
  const std::vector<Case> cases = {
      {"{\"status\":100,", 扫码支付状态::已支付, true},
      {"{\"status\":1001,", 扫码支付状态::其他, true},
      {"{\"status\":102,", 扫码支付状态::支付失败, true},
      {"{\"status\":103,", 扫码支付状态::重新扫码, true},
      {"{\"status\":1102,", 扫码支付状态::支付失败, true},
      {"{\"status\":1031,", 扫码支付状态::重新扫码, true},
      {"{\"status\":1002,", 扫码支付状态::其他, true},
      {"{\"status\":0,\"msg\":\"E102\",", 扫码支付状态::支付失败, true},
      {"{\"status\":0,\"msg\":\"100\",", 扫码支付状态::其他, true},
      {"{\"status\":\"\",", 扫码支付状态::其他, true},
      {"{\"msg\":\"x\",", 扫码支付状态::其他, true},
  };
  for (const Case& c : cases) {
    // Each head ends in a comma, so the content and the closing brace complete the object.
    const 扫码支付回复 r = 解析扫码支付回复(QString::fromUtf8(c.reply) + content + "}");
    EXPECT_EQ(r.结果, c.result) << c.reply;
    EXPECT_EQ(r.有内容, c.content) << c.reply;
  }
  const 扫码支付回复 none = 解析扫码支付回复(R"({"status":100,"msg":"ok"})");
  EXPECT_FALSE(none.有内容);
  // In the normalised text the quotes are gone; a quoted value follows "|" and a bare number keeps
  // its ":".
  EXPECT_EQ(none.规范文本, "{status:100,msg|ok}");
  const 扫码支付回复 paid = 解析扫码支付回复("{\"status\":100," + content + "}");
  const 扫码支付交易 t = 解析支付内容(paid.内容);
  EXPECT_EQ(t.商户订单号, "SH1");
  EXPECT_EQ(t.交易时间, "2026-02-10 09:30:00");
  EXPECT_EQ(t.交易订单号, "JY1");
  EXPECT_EQ(t.金额.toString2(), "126.50");
  EXPECT_EQ(t.付款账号, "o1");
  // Members are found by their exact names; a repeated one counts with its
  // last value.
  const 扫码支付交易 odd = 解析支付内容("{ jyddh|JY9,JYDDH|JY8,shddh|S1,shddh|S2}");
  EXPECT_EQ(odd.交易订单号, "");
  EXPECT_EQ(odd.商户订单号, "S2");
}

class ScanToPayRecord : public posting_fixture::PostingFixture {};

// Both rows belong to contract HT1 and differ in month; only a is passed as ticked, so b shows
// that the update goes by row and not by contract.
TEST_F(ScanToPayRecord, APaymentIsRecordedWithItsOrderNumberOnTheTickedRows) {
  const qint64 a = row("合同编号", "HT1", "01", "202601", "100.00");
  const qint64 b = row("合同编号", "HT1", "01", "202602", "100.00");
  扫码支付交易 tx;
  tx.交易订单号 = "JY1";
  tx.商户订单号 = "SH1";
  tx.交易时间 = "2026-02-10 09:30:00";
  tx.付款账号 = "o1";
  tx.金额 = Money::parseOrZero("126.50");
  记录扫码支付(t.db(), tx, "01", "微信", {a});
  Query q = t.db().query("SELECT * FROM 微信交易记录");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.text("交易单号"), "JY1");
  EXPECT_EQ(q.text("管理处代号"), "01");
  // The recorded amounts are the transaction's 126.50, not the 100.00 given for the row.
  EXPECT_EQ(q.money("应收金额").toString2(), "126.50");
  EXPECT_EQ(q.money("实收金额").toString2(), "126.50");
  EXPECT_EQ(q.text("类型"), "微信扫码支付");
  EXPECT_EQ(q.text("日期"), "2026-02-10 09:30:00");
  EXPECT_TRUE(q.isNull("ZH_ID"));
  EXPECT_EQ(q.text("商户订单号"), "SH1");
  // Together with the first next() this proves that one payment makes exactly one record.
  EXPECT_FALSE(q.next());
  EXPECT_EQ(t.db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {a}).toString(), "JY1");
  EXPECT_TRUE(t.db().scalar("SELECT 交易订单号 FROM WYZJ WHERE ZJ_ID = ?", {b}).isNull());
}

TEST_F(ScanToPayRecord, TheAddressComesFromTheSettings) {
  // Without the setting the address is the empty text, not an error.
  EXPECT_EQ(扫码支付接口地址(t.db()), "");
  // The value is the address as stored, blanks and all.
  t.db().exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('扫码支付接口URL', 'http://127.0.0.1:1/pay ')");
  EXPECT_EQ(扫码支付接口地址(t.db()), "http://127.0.0.1:1/pay ");
}

}  // namespace
