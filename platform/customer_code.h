// The customer-code request to the middle platform: after a new customer is
// stored, or a customer renamed, in an office that exchanges data with the
// platform, the customer is announced to it with one request. Nothing of the
// reply is stored; the customer's platform code reaches 客户信息.companyCode
// from outside the program.
//
// The request body is one JSON object on one line, members in this order:
//   {"companyId":"<客户编号>","data":{"companyCode":"<对应中台编号>",
//    "companyName":"<客户名称>","projectCode":"<office project code>",
//    "buildingCode":"","buildingArea":"","industry":""}}
// Every value is a JSON string, escaped as JSON requires; CR LF pairs inside
// a value are removed first.
//
// The reply is accepted when the HTTP status is 2xx and the reply is a JSON
// object whose member "result" is the string "success". A word "success" or
// "200" elsewhere in the reply (a message, an error text) does not count.
//
// Each failed request appends one record to "获取中台编号失败_<yyyyMMddHHmmss>.Log"
// in the data folder: the time, the reply, the address and the request as
// built (one member a line). A failure without a reply (refused, time-out)
// also has the exchange written there by the sender.
#pragma once

#include <QString>

class Database;

namespace net {
struct HttpResult;
}

// The request: the body as sent, and the form with line breaks for the log.
struct 获取中台编号报文 {
  QString 发送;
  QString 日志;
};
获取中台编号报文 生成获取中台编号报文(const QString& 客户编号, const QString& 中台编号,
                                    const QString& 客户名称, const QString& 项目编号);

// Whether the platform accepted the request (see above).
bool 中台回复成功(const net::HttpResult& reply);

enum class 中台编号结果 {
  成功,
  未配置地址,  // no 'TORVANE客户ID中间接口' row, or its value is empty: nothing sent
  失败,        // sent, but refused, unanswered or not accepted; logged
};

struct 中台编号请求结果 {
  中台编号结果 结果 = 中台编号结果::失败;
  bool 无回复 = false;  // no HTTP reply came (refused connection, time-out, busy)
  QString 错误;         // why there was no reply; empty otherwise
  int 状态 = 0;         // the HTTP status; 0 without a reply
  QString 返回;         // the reply text
  QString 地址;         // the endpoint used
  QString 日志文件;     // the failure log written; empty on success
  bool 成功() const { return 结果 == 中台编号结果::成功; }
};

// The endpoint of the customer-code request: 值 of the 系统设置表 row
// 'TORVANE客户ID中间接口' (NULL as empty); read afresh by every request.
QString 中台客户编号接口地址(const Database& db);

// Sends the request for a customer of the office (its project code from the
// platform's project dictionary) and reports the outcome. Shows nothing; the
// caller tells the user. timeoutSeconds 0 takes the settings' time-out.
中台编号请求结果 获取中台编号(const Database& db, const QString& 管理处代号, const QString& 客户编号,
                            const QString& 客户名称, const QString& 中台编号,
                            int timeoutSeconds = 0);
