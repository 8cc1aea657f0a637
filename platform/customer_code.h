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
// The reply is judged by the customer-code request's success test,
// 中台编号回复成功 (platform_reply.h): a complete 2xx reply that contains
// "success", unless it is a JSON object whose code, status, result, state or
// success member says otherwise or that repeats a member name.
//
// Each failed request appends one record, and only that one, to
// "获取中台编号失败_<yyyyMMddHHmmss>.Log" in the data folder: the time, the
// reply (its first 4 KiB), the address and the request as built (one member
// a line).
#pragma once

#include <QString>

#include "platform/platform_reply.h"

class Database;

// The request: the body as sent, and the form with line breaks for the log.
struct 获取中台编号报文 {
  QString 发送;
  QString 日志;
};
获取中台编号报文 生成获取中台编号报文(const QString& 客户编号, const QString& 中台编号,
                                    const QString& 客户名称, const QString& 项目编号);

enum class 中台编号结果 {
  成功,
  未配置地址,  // no 'TORVANE客户ID中间接口' row, or its value is empty: nothing sent
  失败,        // sent, but refused, unanswered or not accepted; logged
};

struct 中台编号请求结果 {
  中台编号结果 结果 = 中台编号结果::失败;
  // No complete reply came: refused connection, time-out, busy, or a reply
  // cut short, unreadable or refused as too large.
  bool 无回复 = false;
  QString 错误;         // why there was no complete reply; empty otherwise
  bool 错误已提示 = false;  // the sender has shown 错误 in its own box already
  int 状态 = 0;         // the HTTP status; 0 when none came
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
