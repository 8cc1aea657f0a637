// The fully digital e-invoice (全电发票) as the front desk asks for it: the
// PC receipt number message and its reply, the e-invoice request and its
// reply, their failure logs, the tidying of the buyer's boxes, and the rules
// of the lines with a special constraint (06 lease of real estate, 03
// construction service).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class Database;

namespace invoicing {

// Names of the settings rows (系统设置表.名称) of the e-invoice service.
inline constexpr const char* kPC小票接口 = "获取PC小票接口";
inline constexpr const char* k全电发票客户ID = "全电发票客户ID";
inline constexpr const char* k全电发票PC开票接口 = "全电发票PC开票接口";
// The book every e-invoice is recorded in, and the receipt type it belongs to
// (found by this text in the receipt-type list).
inline constexpr const char* kPC小票 = "PC小票";

// A settings value: nullopt when the row is missing, an empty optional text
// (has_value, but the inner optional empty) when its 值 is Null.
struct 设置值 {
  bool 有行 = false;
  std::optional<QString> 值;
};
设置值 读取系统设置(const Database& db, const QString& 名称);

// Every CR LF pair removed, blanks trimmed at both ends, then every remaining
// CR and LF removed.
QString 清理文本(const QString& text);
// Every blank, CR and LF removed.
QString 挤压文本(const QString& text);

// ---- the PC receipt number ----------------------------------------------------------

// The form body of the number request: "cid=" and the client id,
// percent-encoded.
QString PC小票请求体(const QString& 客户ID);

// A reply of the services: a flat JSON object, its members in the order
// written. Values are kept as written (a string without its quotes and with
// its escapes resolved); 是字符串 tells a string from a number or a word.
struct 回复成员 {
  QString 键, 值;
  bool 是字符串 = false;
};
// nullopt when the text is not one flat JSON object (blanks around it are
// allowed; nested objects and arrays are not).
std::optional<std::vector<回复成员>> 解析回复(const QString& reply);

// The service accepted the exchange: the reply is a flat object whose first
// value is the number 0.
bool 回复成功(const QString& reply);

// The longest receipt number a receipt row holds (票据.票据编号).
inline constexpr int k票据编号长度 = 50;
// The PC receipt number of a number reply: the second value, a non-empty
// string of an accepted reply, at most k票据编号长度 characters and without
// control characters. nullopt when the reply was refused or carries no
// number that can be recorded.
std::optional<QString> PC小票号码(const QString& reply);

// ---- the e-invoice request ---------------------------------------------------------------

struct 全电发票请求 {
  QString orderNum, title, nsrsbh, cid, fplxdm, type, sydw;
};
// The request of a receipt number from the front desk's boxes as they stand:
// buyer name and tax number cleaned, 普票 → "02" else "01", buyer kind
// "个人" → "1" else "2", 事业单位 → "1" else "0".
全电发票请求 全电发票请求内容(const QString& 票据编号, const QString& 购方名称, const QString& 购方税号,
                              const QString& 客户ID, bool 普票, const QString& 购方类别, bool 事业单位);
// The JSON body: the seven keys in their order, every value a string
// (escaped), no blanks between the tokens.
QString 全电发票请求体(const 全电发票请求& r);

// ---- failure logs --------------------------------------------------------------------------

// Writes the reply (its bounded excerpt, every one of `保密值` masked) and a
// line break to prefix + "YYYYMMDDHHMMSS" + ".Log" in the data folder,
// replacing a file of that name. Returns the path; empty when it cannot be
// written.
QString 写电子发票日志(const QString& 前缀, const QString& 回复, const QDateTime& 时间,
                      const QStringList& 保密值 = {});

// ---- lines with a special constraint -------------------------------------------------------

// The lines' special-constraint codes (the last column of the line grid),
// one per line in grid order.
int 特定约束行数(const QStringList& 行代码, const QString& 代码);
// The lone-line rule: no line of the code, or exactly one line which is the
// invoice's only line.
bool 特定约束检查(const QStringList& 行代码, const QString& 代码);

// The lease period of a 06 line from the billing months of the chosen
// receivables ("YYYYMM" joined by ",", in grid order): the first day of the
// first month to the last day of the last; the current month of `今天` when
// the list is empty (or holds no month).
std::pair<QDate, QDate> 租赁期间(const QString& 所选应收年月, const QDate& 今天);

}  // namespace invoicing
