// The business messages of the tax-control client and the reading of its
// replies. Requests are built as text (lines joined by CR LF) and sent as
// GBK bytes through taxclient::client().
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace invoicing {

// "007" for a type name holding "普通发票", "004" for "专用发票", "" otherwise.
QString 发票类型代码(const QString& 类型名称);
// The code messages 10004 and 20003 derive: "007" for 普通发票, else "004".
QString 推定发票类型代码(const QString& 类型名称);

// Character data of an element: &, < and > as entities.
QString xml转义(const QString& value);

QString 参数设置报文(const QString& 服务器地址, const QString& 服务器端口, const QString& 钥匙密码);
QString 查询当前未开票号报文(const QString& 钥匙标识, const QString& 类型代码);
QString 页边距设置报文(const QString& 类型代码, int 上边距, int 左边距);

// What message 10008 carries.
struct 发票开具内容 {
  QString 钥匙标识, 类型代码, 请求流水号;
  QString 开票类型;     // "正数票开具" or "负数票开具"
  QString 原发票标记;   // red invoice: original code "|" original number
  QString 销方税号, 销方名称, 销方地址电话, 销方银行账号;
  std::array<QString, 4> 购方{};  // name, tax number, address and phone, bank and account
  // The invoice lines: columns 0 item, 1 model (规格型号), 2 unit, 3 quantity,
  // 4 unit price, 5 amount, 6 rate, 7 tax, 8 tax goods code, as the grid holds them.
  std::vector<std::array<QString, 9>> 行;
  QString 合计金额, 合计税额, 价税合计, 备注, 收款人, 复核人, 开票人;
};
QString 发票开具报文(const 发票开具内容& c);
QString 发票打印报文(const QString& 钥匙标识, const QString& 类型代码, const QString& 发票代码, const QString& 发票号码);
QString 发票作废报文(const QString& 钥匙标识, const QString& 类型代码, const QString& 发票代码, const QString& 发票号码,
                     const QString& 合计金额, const QString& 作废人);

// The message text of a reply as it is shown: every CR LF pair dropped,
// each occurrence of `name` (also inside a longer name or the text itself)
// replaced by a mark "【", the text split at every mark, piece 1 taken and
// every ">" and "</" removed from it. nullopt when there is no piece 1.
std::optional<QString> 分段取值(const QString& reply, const QString& name);

// A reply read by element. 成功 only when returnmsg holds "成功" and no
// negation of it ("不成功", "未成功"); a reply that is not XML, or has no
// returnmsg, is a failure.
struct 税控回复 {
  bool 成功 = false;
  bool 可解析 = false;
  // The message text as 分段取值 gives it for returnmsg, or what went wrong
  // reading the reply when it has none.
  QString 信息;
  bool 有返回信息 = false;  // 信息 is the reply's own message text
  QMap<QString, QString> 元素;  // first value of each element name
  QString value(const QString& name) const { return 元素.value(name); }
  bool has(const QString& name) const { return 元素.contains(name); }
};
税控回复 解析税控回复(const QString& reply);

// One exchange with the process-wide client. When the client cannot be called,
// 调用成功 is false with the error's number and description.
struct 税控交换结果 {
  bool 调用成功 = false;
  int 错误代码 = 0;
  QString 错误描述;
  QString 回复文本;
  税控回复 回复;
  bool 成功() const { return 调用成功 && 回复.成功; }
  // The text a failure message shows: returnmsg, or the call's error.
  QString 信息() const { return 调用成功 ? 回复.信息 : 错误描述; }
};
税控交换结果 税控报文交换(const QString& request);

}  // namespace invoicing
