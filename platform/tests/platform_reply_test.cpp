// The middle platform's success test, as a table of replies.
#include <gtest/gtest.h>

#include "platform/platform_reply.h"
#include "toolkit/net/http_client.h"

TEST(PlatformReply, TheFirstOfCodeStatusResultStateDecides) {
  struct Case {
    const char* body;
    bool accepted;
    int status = 200;
    bool complete = true;  // the whole reply arrived and was read
  };
  const Case cases[] = {
      // A refusal that carries 200 or "success" elsewhere stays a refusal.
      {R"({"code":"500","message":"参数错误","total":200})", false},
      {R"({"code":500,"rows":[1,200]})", false},
      {R"({"code":"E01","message":"失败","data":{"status":"success"}})", false},
      {R"({"code":"500","message":"success"})", false},
      {R"({"status":"fail","result":"success"})", false},  // status comes before result
      {R"({"result":"fail","code":"200"})", true},        // code comes first, wherever it stands
      {R"({"state":"error","msg":"success"})", false},
      // The deciding member says success.
      {R"({"code":200,"status":"ok"})", true},
      {R"({"code":"200","message":"success"})", true},
      {R"({"result":"success"})", true},
      {R"({"Code":" 200 "})", true},
      {R"({"STATUS":"Success"})", true},
      {R"({"state":"SUCCESS","code_text":"500"})", true},
      {R"({"code":200.0})", true},
      {R"({"result":"success","message":"ok"})", true, 201},
      {R"({"result":"success"})", true, 204},
      {R"(  {"result" : "success"}  )", true},
      // Spelled twice in two cases: both have to say success.
      {R"({"code":"200","CODE":"500"})", false},
      {R"({"code":"200","Code":200})", true},
      // Not a success value.
      {R"({"code":"2000"})", false},
      {R"({"code":2000})", false},
      {R"({"code":200.5})", false},
      {R"({"result":"unsuccessful"})", false},
      {R"({"result":true})", false},
      {R"({"code":null})", false},
      {R"({"code":[200]})", false},
      {R"({"code":{"value":200}})", false},
      // None of the four: a top-level member's whole value.
      {R"({"msg":"success"})", true},
      {R"({"ret":200})", true},
      {R"({"success":true,"200":1})", false},  // names of members are no values
      {R"({"msg":"fail","data":{"msg":"success"}})", false},
      {R"({"msg":"success rate 200"})", false},
      {"{}", false},
      // Not a JSON object: the whole body.
      {"success", true},
      {"200", true},
      {" \r\nsuccess\r\n", true},
      {"2000", false},
      {"unsuccessful", false},
      {"fail", false},
      {"success!", false},
      {"<html>200 success</html>", false},
      {"<result>success</result>", false},
      {R"("success")", false},
      {R"(["success"])", false},
      {"[]", false},
      {R"({"result":"success")", false},  // malformed JSON is not plain text either
      {"", false},
      {"  \r\n", false},
      // The exchange itself failed: an error status, or a reply cut short.
      {R"({"result":"success"})", false, 500},
      {"success", false, 404},
      {"200", false, 302},
      {R"({"result":"success"})", false, 200, false},
      {"success", false, 200, false},
      {"success", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << (c.complete ? " " : " incomplete ") << c.body);
    net::HttpResult r;
    r.status = c.status;
    r.complete = c.complete;
    r.ok = c.complete && c.status >= 200 && c.status < 300;
    r.text = QString::fromUtf8(c.body);
    r.body = r.text.toUtf8();
    EXPECT_EQ(中台回复成功(r), c.accepted);
  }
}
