// The middle platform's success test, as a table of replies.
#include <gtest/gtest.h>

#include "platform/platform_reply.h"
#include "toolkit/net/http_client.h"

TEST(PlatformReply, AcceptedOnlyWhenSuccessOr200IsAWholeValue) {
  struct Case {
    const char* body;
    bool accepted;
    int status = 200;
    bool complete = true;  // the whole reply arrived and was read
  };
  const Case cases[] = {
      // JSON: a whole value, at any depth, as a string or the number 200.
      {R"({"result":"success"})", true},
      {R"({"code":"200","message":"success"})", true},
      {R"({"code":200})", true},
      {R"({"code":200.0})", true},
      {R"({"code":"500","data":{"items":[{"state":"success"}]}})", true},
      {R"(["fail","200"])", true},
      {R"(  {"result" : "success"}  )", true},
      {R"("success")", true},
      {R"({"result":"success","message":"ok"})", true, 201},
      {R"({"result":"success"})", true, 204},
      // Plain text: the whole body, blanks at either end left out.
      {"success", true},
      {"200", true},
      {" \r\nsuccess\r\n", true},
      // Not a whole value, not that value, or not a value at all.
      {R"({"result":"unsuccessful"})", false},
      {R"({"code":"2000"})", false},
      {R"({"code":2000})", false},
      {R"({"code":200.5})", false},
      {R"({"code":"200 "})", false},
      {R"({"result":"Success"})", false},
      {R"({"result":"SUCCESS"})", false},
      {R"({"success":true,"200":1})", false},  // names of members are no values
      {R"({"result":"fail","message":"success rate 200"})", false},
      {R"({"result":true})", false},
      {R"({"result":"success")", false},  // malformed JSON is not plain text either
      {"unsuccessful", false},
      {"2000", false},
      {"fail", false},
      {"Success", false},
      {"success!", false},
      {"<html>200 success</html>", false},
      {"<result>success</result>", false},
      {"", false},
      {"  \r\n", false},
      {"[]", false},
      {"{}", false},
      // The exchange itself failed: an error status, or a reply not whole.
      {R"({"result":"success"})", false, 500},
      {"success", false, 404},
      {"200", false, 302},
      {R"({"result":"success"})", false, 200, false},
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
