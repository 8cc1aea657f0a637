// The POS title library (POS机抬头库): buyer titles the front desk copies into
// its buyer boxes. A deleted title keeps its row with 作废日期 set and is no
// longer listed, found or picked.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class Database;

namespace invoicing {

struct POS抬头 {
  qint64 ID = 0;
  QString 名称, 纳税人识别号;
  std::optional<QString> 地址和电话, 开户行及账户, 手机号码, 电子信箱;
};

struct POS抬头条目 {
  qint64 ID = 0;
  QString 名称;
};

// The valid titles in name order.
std::vector<POS抬头条目> 读取POS抬头列表(const Database& db);
// The valid titles whose tax id, name or address and telephone contain the
// keyword (taken as typed: "%" and "_" are no wildcards), in name order;
// nothing for a blank keyword.
std::vector<POS抬头条目> 查找POS抬头(const Database& db, const QString& 关键字);
// The first title (by key, deleted ones included) whose tax id begins with
// the text; none for an empty text.
std::optional<qint64> 按税号前缀查找POS抬头(const Database& db, const QString& 前缀);
// A title by its key, deleted or not; none when no row has the key.
std::optional<POS抬头> 读取POS抬头(const Database& db, qint64 id);

// The edit boxes in order: name, tax id, address and telephone, bank and
// account, mobile number, e-mail; and the longest text each column takes.
using POS抬头输入 = std::array<QString, 6>;
inline constexpr std::array<int, 6> kPOS抬头列长度 = {200, 50, 200, 200, 50, 100};

enum class POS抬头保存状态 { 已保存, 缺名称, 缺税号, 过长, 已不存在 };
struct POS抬头保存结果 {
  POS抬头保存状态 状态 = POS抬头保存状态::已保存;
  qint64 ID = 0;   // the row saved
  int 字段 = -1;   // the box a refusal names (index into POS抬头输入)
  QString 消息() const;
};
// Saves a title: a new row when id is empty, else the valid row with that
// key. Name and tax id are stored as the boxes hold them (refused when blank
// after trimming); the four optional boxes are trimmed and stored as Null
// when empty.
POS抬头保存结果 保存POS抬头(const Database& db, std::optional<qint64> id, const POS抬头输入& boxes);
// Marks a valid title deleted; false when it was missing or deleted already.
bool 删除POS抬头(const Database& db, qint64 id, const QDateTime& 时间);

}  // namespace invoicing
