// The middle platform's success test, shared by every request sent to the
// platform (the customer-code request, the bill pushes).
//
// The platform states no reply schema of its own; its replies carry the word
// "success" or the code "200". A reply is accepted only when the exchange is
// ok (a complete reply with a 2xx status, see net::HttpClient) and:
//   - the reply is a JSON object: the first of the top-level members "code",
//     "status", "result", "state" (in this order, names in any letter case)
//     that the object has decides alone. It is a success value: the number
//     200, or a text that, blanks at either end left out, is "200" or
//     "success" in any letter case. So {"code":200,"status":"ok"} is
//     accepted and {"code":"500","message":"参数错误","total":200} is not.
//     An object with none of the four is accepted when one of its top-level
//     members holds a success value as its whole value ({"msg":"success"}).
//     Nested objects and arrays never count ({"code":"E01","data":
//     {"status":"success"}}, {"code":500,"rows":[1,200]} are refusals);
//   - the reply is anything else (not JSON, or JSON that is not an object):
//     its whole text, blanks at either end left out, is a success value
//     ("success", "200").
// A longer text ("unsuccessful", "2000") is no success value, nor is a
// member's name ({"success":true}). An empty reply is not accepted.
#pragma once

namespace net {
struct HttpResult;
}

bool 中台回复成功(const net::HttpResult& reply);
