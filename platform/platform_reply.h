// The middle platform's success tests: one for the bill pushes, one for the
// customer-code request.
//
// The platform states no reply schema of its own. Both tests accept only an
// exchange that is ok (a complete reply with a 2xx status, see
// net::HttpClient); an empty reply is never accepted. Then they look at the
// reply's deciding members: the top-level members "code", "status",
// "result", "state" and "success" of a reply that is a JSON object (names in
// any letter case; "code" and "Code" are two members and both decide). A
// member says success when it is the number 200, the literal true, or a text
// that, blanks at either end left out, is "200" or "success" in any letter
// case ({"code":"2000"}, {"result":"unsuccessful"}, {"success":"true"} and
// {"code":[200]} do not). Other members, and members of nested objects and
// arrays, never decide.
//
// A reply object in which any object names a member twice is refused by
// both tests: a JSON reader keeps one of the two ({"code":"500",
// "code":"200"} would read as 200), so what the platform said cannot be
// told. Names are compared after their escapes are decoded.
//
// 中台推送回复成功, for every bill push (the charge-standard window's, the
// settlement, adjustment and split pushes, the front desk's and the meter
// billing's pushes):
//   - a JSON object succeeds only when it has at least one deciding member
//     and every deciding member says success: {"code":200,"status":"fail"}
//     and {"success":false,"msg":"success"} are refusals, {"msg":"success"}
//     (no deciding member) too;
//   - any other reply (not JSON, malformed JSON, JSON that is not an object)
//     succeeds only when its whole text, blanks at either end left out, is
//     "200": an error page that mentions "2000" is a refusal, and so is the
//     bare word "success".
//
// 中台编号回复成功, for the customer-code request:
//   - a JSON object refuses when one of its deciding members does not say
//     success, or when it repeats a name;
//   - otherwise the reply succeeds when its text contains "success" (lower
//     case) anywhere; "Success" alone does not.
#pragma once

namespace net {
struct HttpResult;
}

bool 中台推送回复成功(const net::HttpResult& reply);
bool 中台编号回复成功(const net::HttpResult& reply);
