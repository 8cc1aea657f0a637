// The invoice-title library (发票抬头库): buyer titles the front desk copies
// into the buyer boxes of an invoice. Two titles may carry the same tax
// number; the library checks only that a title has a name and a tax number.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Database;

namespace invoicing {

// A title as stored; an optional column is empty when it is NULL.
struct 发票抬头 {
  qint64 ID = 0;
  QString 纳税人名称, 纳税人识别号;
  std::optional<QString> 地址电话, 银行账号, 拼音, 手机号码, 电子信箱;
};

// One entry of the title list: the key and the name shown.
struct 抬头条目 {
  qint64 ID = 0;
  QString 名称;
};

// Every title, in name order.
std::vector<抬头条目> 读取抬头列表(const Database& db);
// The titles whose name contains the keyword (blanks at either end left
// out), in name order; nothing for an empty keyword. The keyword matches as
// typed: "%" and "_" are no wildcards.
std::vector<抬头条目> 查找抬头(const Database& db, const QString& 关键字);
// A title whose tax number begins with the text (as given); none when the
// text is empty or no number begins with it.
std::optional<qint64> 按税号前缀查找抬头(const Database& db, const QString& 前缀);
std::optional<发票抬头> 读取抬头(const Database& db, qint64 id);

// The seven boxes of the edit panel, in this order: name, tax number,
// address and phone, bank and account, pinyin, mobile phone, e-mail.
using 抬头输入 = std::array<QString, 7>;
// The columns of the boxes: the first two and the last five's maximum length.
inline constexpr std::array<int, 7> k抬头列长度 = {200, 50, 200, 200, 50, 50, 100};

enum class 抬头保存状态 {
  已保存,
  缺名称,    // "必须填写纳税人名称！"
  缺税号,    // "必须填写纳税人识别号！"
  过长,      // a box holds more than its column takes
  已不存在,  // the title being edited was deleted meanwhile
};
struct 抬头保存结果 {
  抬头保存状态 状态 = 抬头保存状态::已保存;
  qint64 ID = 0;    // the row saved
  int 字段 = -1;    // the box a refusal names
  QString 消息() const;
};

// Saves a title: a new row when id is empty, otherwise the row with that key
// (still there, or the save says so). Name and tax number lose their CR LF
// pairs and are kept otherwise as typed; each other box is trimmed after its
// CR LF pairs are removed and stored as NULL when blank. Throws DbError.
抬头保存结果 保存抬头(const Database& db, std::optional<qint64> id, const 抬头输入& boxes);

// Deletes a title; false when it was already gone. Throws DbError.
bool 删除抬头(const Database& db, qint64 id);

}  // namespace invoicing
