// The middle platform's success test, shared by every request sent to the
// platform (the customer-code request, the bill pushes).
//
// The platform states no reply schema of its own; its replies carry the word
// "success" or the code "200". A reply is accepted when the exchange is ok (a
// complete reply with a 2xx status, see net::HttpClient) and
//   - the reply is JSON and one of its values, at any depth (a member of any
//     object or an element of any array, the whole reply included), is the
//     string "success" or "200", or the number 200, as in
//     {"code":"200","message":"success"}, {"result":"success"}, {"code":200};
//   - or the reply is not JSON and its whole text, blanks at either end
//     left out, is "success" or "200".
// Names of members do not count ({"success":false}), nor does the word within a
// longer value ("unsuccessful", "2000", "success rate 200"), nor another case
// ("Success"). An empty reply is not accepted.
#pragma once

namespace net {
struct HttpResult;
}

bool 中台回复成功(const net::HttpResult& reply);
