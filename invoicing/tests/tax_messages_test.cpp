/*
 * Checks the XML messages exchanged with the tax client, from the text of a request to the reading
 * of a reply. Requests are compared literally where layout matters, and otherwise read back by
 * leaves() after a trip through GBK. Replies are given as literal texts, including broken ones, to
 * fix when an answer counts as success. The last test joins both halves through a simulated
 * client, which has to be installed before an exchange and is removed at the end.
 */
#include "invoicing/tax_messages.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "toolkit/taxclient/simulated_tax_client.h"

using namespace invoicing;

namespace {

// The leaf values of a request, read as XML (first of each name).
QMap<QString, QString> leaves(const QString& xml, QString* id = nullptr, int* groups = nullptr) {
  // Does not reset groups, only adds to it, so the caller must start it at 0.
  QMap<QString, QString> v;
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    if (!r.isStartElement()) continue;
    const QString n = r.name().toString();
    if (n == "business") {
      if (id) *id = r.attributes().value("id").toString();
    } else if (n == "group") {
      if (groups) ++*groups;
    } else if (n != "body" && n != "fyxm") {
      // Reads up to the closing tag and skips child elements. This is why the containers body,
      // fyxm, business and group are sorted out first: read here, they would swallow the leaves
      // inside them.
      const QString t = r.readElementText(QXmlStreamReader::SkipChildElements);
      // With several invoice lines the first one wins: for the sample, spmc is 物业费 and not 水费.
      if (!v.contains(n)) v.insert(n, t);
    }
  }
  // The loop also ends on malformed XML, so this check tells a broken request from a finished one.
  // It is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return v;
}

发票开具内容 sample() {
  发票开具内容 c;
  c.钥匙标识 = "661234567890";
  c.类型代码 = "004";
  c.请求流水号 = "D01202600000001";
  c.开票类型 = "正数票开具";
  c.销方税号 = "91440300MA5F";
  c.销方名称 = "晴廊物业";
  c.销方地址电话 = "深圳 0755";
  c.销方银行账号 = "招商银行 123";
  // The name holds the characters that XML must escape, and the address is empty, to show that an
  // empty value still gets its element.
  c.购方 = {"星河&咖啡<店>", "91440300X", "", "工行 9"};
  c.行 = {{"物业费", "202601-202603", "月", "3", "100.00", "300.00", "0.06", "16.98", "304080101"},
          {"水费", "", "吨", "10", "3.00", "30.00", "0.09", "2.48", "110020101"}};
  // The totals are given as text and agree with the two lines: 300.00 + 30.00 = 330.00, 16.98 +
  // 2.48 = 19.46, and together 349.46.
  c.合计金额 = "330.00";
  c.合计税额 = "19.46";
  c.价税合计 = "349.46";
  c.备注 = "A区";
  c.收款人 = "661234567890李收";
  c.开票人 = "王开";
  return c;
}

}  // namespace

TEST(TaxMessages, TypeCodes) {
  // The two lookups differ for a name outside the table: the exact one answers with an empty text,
  // the derived one falls back to 004. An empty name behaves the same way.
  struct Case { QString name, exact, derived; } cases[] = {
      {"增值税普通发票", "007", "007"},
      {"增值税专用发票", "004", "004"},
      {"增值税电子发票", "", "004"},
      {"", "", "004"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(发票类型代码(c.name), c.exact) << c.name.toStdString();
    EXPECT_EQ(推定发票类型代码(c.name), c.derived) << c.name.toStdString();
  }
}

TEST(TaxMessages, FrameAndElementLinesAreExact) {
  // Compared as a whole, so CRLF line ends, the two-space indent and the absence of a break after
  // the last tag are all fixed. The & in the key must come out as &amp;.
  const QString m = 查询当前未开票号报文("K&1", "007");
  EXPECT_EQ(m, "<?xml version=\"1.0\" encoding=\"gbk\"?>\r\n"
               "<business id=\"10004\" comment=\"查询当前未开票号\">\r\n"
               "<body yylxdm=\"1\">\r\n"
               "  <kpzdbs>K&amp;1</kpzdbs>\r\n"
               "  <fplxdm>007</fplxdm>\r\n"
               "</body>\r\n"
               "</business>");
  // An empty value is written as an opening and a closing tag, not as a self-closing one.
  EXPECT_TRUE(参数设置报文("a", "8", "p").contains("\r\n  <servlettype></servlettype>\r\n</body>"));
  // Margins may be negative or zero and are written as plain numbers.
  EXPECT_TRUE(页边距设置报文("004", -12, 0).contains("  <top>-12</top>\r\n  <left>0</left>"));
}

TEST(TaxMessages, EachMessageCarriesItsValuesAndSurvivesGbk) {
  struct Case {
    QString request, id;
    // Lists just the elements worth checking. Others in the request are not looked at.
    QMap<QString, QString> values;
  } cases[] = {
      {参数设置报文("kp.example.cn", "8001", "秘&密"), "20001",
       {{"servletip", "kp.example.cn"}, {"servletport", "8001"}, {"keypwd", "秘&密"}, {"servlettype", ""}}},
      {查询当前未开票号报文("K1", "004"), "10004", {{"kpzdbs", "K1"}, {"fplxdm", "004"}}},
      {页边距设置报文("007", 5, -3), "20003", {{"fplxdm", "007"}, {"top", "5"}, {"left", "-3"}}},
      {发票打印报文("K1", "007", "1440", "00000012"), "20004",
       {{"kpzdbs", "K1"}, {"fpdm", "1440"}, {"fphm", "00000012"}, {"dylx", "0"}, {"dyfs", "0"}, {"printername", ""}}},
      {发票作废报文("K1", "004", "4403", "00000007", "300.00", "王开"), "10009",
       {{"zflx", "1"}, {"fpdm", "4403"}, {"fphm", "00000007"}, {"hjje", "300.00"}, {"zfr", "王开"}}},
      {发票开具报文(sample()), "10008",
       {{"fpqqlsh", "D01202600000001"}, {"kplx", "0"}, {"tspz", "00"}, {"ghdwmc", "星河&咖啡<店>"},
        {"ghdwsbh", "91440300X"}, {"ghdwdzdh", ""}, {"xhdwmc", "晴廊物业"}, {"spmc", "物业费"}, {"ggxh", "202601-202603"},
        {"spbm", "304080101"}, {"hjje", "330.00"}, {"hjse", "19.46"}, {"jshj", "349.46"}, {"kce", ""},
        {"skr", "661234567890李收"}, {"fhr", ""}, {"kpr", "王开"}, {"yfpdm", ""}, {"yfphm", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id.toStdString());
    // What the client receives: GBK bytes, decoded back unchanged.
    const QString received = taxclient::fromGbk(taxclient::toGbk(c.request));
    EXPECT_EQ(received, c.request);
    QString id;
    const auto v = leaves(received, &id);
    EXPECT_EQ(id, c.id);
    for (auto it = c.values.begin(); it != c.values.end(); ++it) {
      // Needed because value() returns an empty text for a missing key: an expected "" such as
      // ghdwdzdh would pass even if the element were absent.
      ASSERT_TRUE(v.contains(it.key())) << it.key().toStdString();
      EXPECT_EQ(v.value(it.key()), it.value()) << it.key().toStdString();
    }
  }
}

TEST(TaxMessages, IssueLinesAndRedInvoice) {
  发票开具内容 c = sample();
  QString m = 发票开具报文(c);
  int groups = 0;
  leaves(m, nullptr, &groups);
  EXPECT_EQ(groups, 2);
  // The count matches the number of lines, and the groups are numbered from 1.
  EXPECT_TRUE(m.contains("  <fyxm count = \"2\">\r\n    <group xh = \"1\">\r\n      <fphxz>0</fphxz>\r\n      <spmc>物业费</spmc>"));
  EXPECT_TRUE(m.contains("    <group xh = \"2\">"));
  EXPECT_TRUE(m.contains("      <zzstsgl></zzstsgl>\r\n    </group>\r\n  </fyxm>"));
  c.行.clear();
  // Without lines the fyxm element is still written, with count 0 and no group.
  EXPECT_TRUE(发票开具报文(c).contains("  <fyxm count = \"0\">\r\n  </fyxm>"));
  // Red: kplx 1 for any mode but exactly 正数票开具, the original split at the first bar.
  c.开票类型 = "负数票开具";
  // Has two bars on purpose: the code is the part before the first, and all the rest, 00000003|x,
  // goes into the number.
  c.原发票标记 = "144031900111|00000003|x";
  auto v = leaves(发票开具报文(c));
  EXPECT_EQ(v.value("kplx"), "1");
  EXPECT_EQ(v.value("yfpdm"), "144031900111");
  EXPECT_EQ(v.value("yfphm"), "00000003|x");
}

TEST(TaxMessages, RepliesAreReadByElement) {
  struct Case {
    const char* name;
    QString reply;
    bool success;
    // An empty message means the text is not compared for that case. Code and number are compared
    // each time, and an empty one stands for an element that is absent.
    QString message, code, number;
  } cases[] = {
      {"success", "<business id=\"10004\"><body><returncode>0</returncode><returnmsg>查询成功</returnmsg>"
                  "<dqfpdm>1440</dqfpdm><dqfphm>00000001</dqfphm></body></business>",
       true, "查询成功", "1440", "00000001"},
      {"failure", "<business><body><returncode>1</returncode><returnmsg>无可用发票</returnmsg></body></business>", false,
       "无可用发票", "", ""},
      {"negated", "<business><body><returnmsg>开具不成功</returnmsg></body></business>", false, "开具不成功", "", ""},
      {"not yet", "<business><body><returnmsg>发票未成功开具</returnmsg></body></business>", false, "发票未成功开具", "", ""},
      {"成功 outside returnmsg", "<business><body><returnmsg>失败</returnmsg><bz>成功</bz></body></business>", false, "失败",
       "", ""},
      {"no returnmsg", "<business><body><returncode>0</returncode><dqfpdm>1</dqfpdm></body></business>", false, "", "1", ""},
      // The message text is cut at a mark of its own; the invoice code and
      // number are still read by element.
      {"bracket in the text", "<business><body><returnmsg>成功【dqfpdm】</returnmsg><dqfpdm>9</dqfpdm><dqfphm>8</dqfphm></body></business>",
       true, "成功", "9", "8"},
      {"bracket in a refusal", "<business><body><returnmsg>无可用发票【卷1】</returnmsg></body></business>", false,
       "无可用发票", "", ""},
      {"line breaks dropped", "<business>\r\n<body>\r\n<returnmsg>无可用\r\n发票</returnmsg>\r\n</body></business>", false,
       "无可用发票", "", ""},
      {"not XML", "成功 <returnmsg>", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Success hangs on the text of returnmsg: it must report 成功 without a negation such as 不成功 or
    // 未成功. A returncode of 0 without a message is not enough, and neither is 成功 in another
    // element.
    const 税控回复 r = 解析税控回复(c.reply);
    EXPECT_EQ(r.成功, c.success);
    if (!c.message.isEmpty()) { EXPECT_EQ(r.信息, c.message); }
    EXPECT_EQ(r.value("dqfpdm"), c.code);
    EXPECT_EQ(r.value("dqfphm"), c.number);
  }
  // An absent message is told apart by has(), since value() would give an empty text either way.
  EXPECT_FALSE(解析税控回复("<business><body/></business>").has("returnmsg"));
  EXPECT_FALSE(解析税控回复("<business><body/></business>").有返回信息);
}

TEST(TaxMessages, MessageTextByMarks) {
  struct Case {
    const char* name;
    QString reply;
    // No value means the element is missing, which differs from a text that happens to be empty.
    std::optional<QString> value;
  } cases[] = {
      {"plain", "<returnmsg>查询成功</returnmsg>", QString("查询成功")},
      {"cut at a mark", "<returnmsg>失败【原因】</returnmsg>", QString("失败")},
      {"name again in the text", "<returnmsg>无returnmsg</returnmsg>", QString("无")},
      {"line breaks", "<returnmsg>A\r\nB</returnmsg>", QString("AB")},
      {"character data as it stands", "<returnmsg>A&amp;B</returnmsg>", QString("A&amp;B")},
      {"no such element", "<returncode>1</returncode>", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on the raw text and not on parsed XML. The value ends at the next mark, be it 【 or the
    // element name itself, so 无returnmsg gives 无. Line breaks are dropped and &amp; stays
    // undecoded.
    EXPECT_EQ(分段取值(c.reply, "returnmsg"), c.value);
  }
}

TEST(TaxMessages, ExchangeThroughTheClient) {
  // The test keeps its own pointer, so it can steer the replies after the client is installed.
  auto sim = std::make_shared<taxclient::SimulatedTaxClient>();
  taxclient::install(sim);
  税控交换结果 r = 税控报文交换(查询当前未开票号报文("K1", "007"));
  EXPECT_TRUE(r.成功());
  EXPECT_EQ(r.回复.value("dqfphm"), "00000001");
  sim->answerNotSuccessfulNext();
  r = 税控报文交换(查询当前未开票号报文("K1", "007"));
  // Two levels are kept apart: the call went through, but the reply reports a failure, so 成功() is
  // false.
  EXPECT_TRUE(r.调用成功);
  EXPECT_FALSE(r.成功());
  EXPECT_TRUE(r.信息().contains("不成功"));
  // Here the call itself fails, so there is no reply, and 信息() gives the error text of the call
  // instead.
  sim->failNextCall("动态库不可用");
  r = 税控报文交换(查询当前未开票号报文("K1", "007"));
  EXPECT_FALSE(r.调用成功);
  EXPECT_EQ(r.信息(), "动态库不可用");
  // A long reply is taken whole (the buffer is far above 2000 bytes).
  r = 税控报文交换(发票开具报文(sample()));
  // Succeeds again, so the failure set above lasted for one call only.
  EXPECT_TRUE(r.成功());
  sim->failNext(QString(3000, QChar(0x6210)));  // 3000 Chinese characters, 6000 GBK bytes
  r = 税控报文交换(查询当前未开票号报文("K1", "007"));
  EXPECT_EQ(r.信息().size(), 3000);
  // The client is installed for the whole process. Taking it out keeps it from answering in later
  // tests.
  taxclient::install(nullptr);
}
