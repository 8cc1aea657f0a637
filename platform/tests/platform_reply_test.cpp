// The middle platform's two success tests, each as a table of replies.
#include <gtest/gtest.h>

#include "platform/platform_reply.h"
#include "toolkit/net/http_client.h"

namespace {

struct Case {
  const char* body;
  bool accepted;
  int status = 200;
  bool complete = true;  // the whole reply arrived and was read
};

net::HttpResult reply(const Case& c) {
  net::HttpResult r;
  r.status = c.status;
  r.complete = c.complete;
  r.ok = c.complete && c.status >= 200 && c.status < 300;
  r.text = QString::fromUtf8(c.body);
  r.body = r.text.toUtf8();
  return r;
}

}  // namespace

TEST(PlatformReply, APushSucceedsOnlyWhenEveryDecidingMemberSaysSoOrTheBodyIs200) {
  const Case cases[] = {
      // Every deciding member present says success.
      {R"({"code":200})", true},
      {R"({"code":"200","message":"success"})", true},
      {R"({"code":200,"status":"success","result":"SUCCESS","state":" 200 ","success":true})", true},
      {R"({"result":"success"})", true},
      {R"({"success":true})", true},
      {R"({"Code":" 200 "})", true},
      {R"({"STATUS":"Success"})", true},
      {R"({"code":200.0})", true},
      {R"({"code":"200","Code":200})", true},  // two spellings, both say success
      {R"({"code":"200","data":{"code":"500","rows":[1,2]}})", true},  // nested members do not decide
      {R"(  {"result" : "success"}  )", true},
      {R"({"result":"success","message":"ok"})", true, 201},
      {R"({"result":"success"})", true, 204},
      // One deciding member says something else.
      {R"({"success":false,"msg":"success"})", false},
      {R"({"code":200,"status":"fail"})", false},
      {R"({"code":200,"status":"ok"})", false},
      {R"({"status":"fail","result":"success"})", false},
      {R"({"result":"fail","code":"200"})", false},
      {R"({"code":"200","CODE":"500"})", false},
      {R"({"code":"200","success":false})", false},
      {R"({"code":"500","message":"参数错误","total":200})", false},
      {R"({"code":"500","message":"超过2000条，success"})", false},
      {R"({"code":500,"rows":[1,200]})", false},
      {R"({"code":"E01","message":"失败","data":{"status":"success"}})", false},
      {R"({"code":"2000"})", false},
      {R"({"code":2000})", false},
      {R"({"code":200.5})", false},
      {R"({"code":0,"success":true})", false},
      {R"({"result":"unsuccessful"})", false},
      {R"({"success":"true"})", false},
      {R"({"success":1})", false},
      {R"({"code":null})", false},
      {R"({"code":[200]})", false},
      {R"({"code":{"value":200}})", false},
      {R"({"status":""})", false},
      // A repeated member name: a reader keeps one of them.
      {R"({"code":"500","code":"200"})", false},
      {R"({"code":"200","code":"200"})", false},
      {R"({"co\u0064e":"500","code":"200"})", false},  // the same name, escaped
      {R"({"code":"200","msg":"a","msg":"b"})", false},
      {R"({"code":"200","data":{"id":1,"id":2}})", false},
      {R"({"code":"200","rows":[{"id":1},{"id":1,"id":2}]})", false},
      {R"({"code":"200","rows":[{"id":1},{"id":1}]})", true},  // one name in two objects is no repetition
      {R"({"code":"200","a\"b":1,"a\\b":2})", true},
      // No deciding member.
      {R"({"msg":"success"})", false},
      {R"({"ret":200})", false},
      {R"({"data":{"code":"200"}})", false},
      {R"({"200":"success"})", false},
      {"{}", false},
      // Not a JSON object: the whole body is "200".
      {"200", true},
      {" \r\n200\r\n", true},
      {"2000", false},
      {"error 2000: 200 rows refused", false},
      {"<html>200 success</html>", false},
      {"success", false},
      {"fail", false},
      {R"("200")", false},
      {R"([200])", false},
      {R"(["success"])", false},
      {"[]", false},
      {"true", false},
      {"null", false},
      {R"({"code":"200")", false},  // malformed JSON
      {R"({"code":"200"} 200)", false},
      {"", false},
      {"  \r\n", false},
      // The exchange itself failed: an error status, or a reply cut short.
      {R"({"code":"200"})", false, 500},
      {"200", false, 404},
      {"200", false, 302},
      {R"({"code":"200"})", false, 200, false},
      {"200", false, 200, false},
      {"200", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << (c.complete ? " " : " incomplete ") << c.body);
    EXPECT_EQ(中台推送回复成功(reply(c)), c.accepted);
  }
}

TEST(PlatformReply, ACustomerCodeReplySucceedsWhenItSaysSuccessAndNoDecidingMemberSaysOtherwise) {
  const Case cases[] = {
      // The lower-case word, and nothing that refuses.
      {R"({"result":"success"})", true},
      {R"({"code":"200","message":"success"})", true},
      {R"({"success":true})", true},  // the member's name carries the word
      {R"({"msg":"success"})", true},
      {R"({"msg":"fail","data":{"msg":"success"}})", true},  // no deciding member: the word anywhere
      {R"({"code":"200","data":{"status":"success","code":"E1"}})", true},  // nested members do not decide
      {"success", true},
      {" \r\nsuccess\r\n", true},
      {"<result>success</result>", true},
      {R"(["success"])", true},
      {R"("success")", true},
      {R"({"result":"success")", true},  // malformed JSON is text like any other
      // Without the lower-case word.
      {R"({"code":200})", false},
      {R"({"STATUS":"Success"})", false},
      {"Success", false},
      {"SUCCESS", false},
      {"200", false},
      {"ok", false},
      {"{}", false},
      // A deciding member that says something else refuses.
      {R"({"success":false,"msg":"success"})", false},
      {R"({"code":200,"status":"fail","msg":"success"})", false},
      {R"({"code":"500","message":"success"})", false},
      {R"({"code":"2000","message":"success"})", false},
      {R"({"status":"fail","result":"success"})", false},
      {R"({"result":"unsuccessful"})", false},
      {R"({"Code":"E1","msg":"success"})", false},
      {R"({"state":null,"msg":"success"})", false},
      // A repeated member name refuses.
      {R"({"code":"500","code":"200","msg":"success"})", false},
      {R"({"result":"success","data":{"x":1,"x":2}})", false},
      // Nothing, or a failed exchange.
      {"", false},
      {"  \r\n", false},
      {R"({"result":"success"})", false, 500},
      {"success", false, 404},
      {R"({"result":"success"})", false, 200, false},
      {"success", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << (c.complete ? " " : " incomplete ") << c.body);
    EXPECT_EQ(中台编号回复成功(reply(c)), c.accepted);
  }
}
