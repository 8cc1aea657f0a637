/*
 * Reads, searches, saves and marks as deleted the rows of POS机抬头库 through the Database handed in,
 * keeping no state between calls. The two list queries and both updates require 作废日期 to be null,
 * while the prefix and key look-ups also reach deleted rows. A save checks its boxes before it
 * touches the database and returns a refusal as a value, which 消息 turns into text.
 */
#include "invoicing/pos_titles.h"

#include "common/blanks.h"
#include "toolkit/db/database.h"

namespace invoicing {

namespace {

// A LIKE pattern that matches the text literally ('!' escapes).
QString literal(const QString& text) {
  // Holds only for a LIKE that declares ESCAPE '!'. The escape character is escaped too, so "5%!"
  // becomes "5!%!!".
  QString out;
  for (const QChar c : text) {
    if (c == '!' || c == '%' || c == '_') out += '!';
    out += c;
  }
  return out;
}

std::vector<POS抬头条目> entries(Query q) {
  std::vector<POS抬头条目> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("名称")});
  return out;
}

std::optional<QString> optText(const Query& q, const char* field) {
  if (q.isNull(field)) return std::nullopt;
  return q.text(field);
}

// A null QVariant is bound as SQL NULL, which optText later reads back as an empty optional.
QVariant nullIfEmpty(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

}  // namespace

std::vector<POS抬头条目> 读取POS抬头列表(const Database& db) {
  return entries(db.query("SELECT ID, 名称 FROM POS机抬头库 WHERE 作废日期 IS NULL ORDER BY 名称, ID"));
}

std::vector<POS抬头条目> 查找POS抬头(const Database& db, const QString& 关键字) {
  const QString key = 去首尾空格(关键字);
  // Without this return a blank keyword would give the pattern "%%", which matches any text.
  if (key.isEmpty()) return {};
  const QString pattern = "%" + literal(key) + "%";
  return entries(db.query(
      "SELECT ID, 名称 FROM POS机抬头库 WHERE 作废日期 IS NULL AND (纳税人识别号 LIKE ? ESCAPE '!' OR "
      "名称 LIKE ? ESCAPE '!' OR 地址和电话 LIKE ? ESCAPE '!') ORDER BY 名称, ID",
      {pattern, pattern, pattern}));
}

std::optional<qint64> 按税号前缀查找POS抬头(const Database& db, const QString& 前缀) {
  if (前缀.isEmpty()) return std::nullopt;
  Query q = db.query("SELECT ID FROM POS机抬头库 WHERE 纳税人识别号 LIKE ? ESCAPE '!' ORDER BY ID", {literal(前缀) + "%"});
  if (!q.next()) return std::nullopt;
  return q.integer("ID");
}

std::optional<POS抬头> 读取POS抬头(const Database& db, qint64 id) {
  Query q = db.query(
      "SELECT ID, 名称, 纳税人识别号, 地址和电话, 开户行及账户, 手机号码, 电子信箱 FROM POS机抬头库 "
      "WHERE ID = ?",
      {id});
  if (!q.next()) return std::nullopt;
  POS抬头 t;
  t.ID = q.integer("ID");
  t.名称 = q.text("名称");
  t.纳税人识别号 = q.text("纳税人识别号");
  t.地址和电话 = optText(q, "地址和电话");
  t.开户行及账户 = optText(q, "开户行及账户");
  t.手机号码 = optText(q, "手机号码");
  t.电子信箱 = optText(q, "电子信箱");
  return t;
}

QString POS抬头保存结果::消息() const {
  // Indexed by 字段, so the order must follow POS抬头输入 and kPOS抬头列长度: 字段 1 gives "纳税人识别号最多50个字！".
  // Only 过长 reads it, as 已不存在 carries -1.
  static const char* names[] = {"纳税人名称", "纳税人识别号", "纳税人地址及电话", "纳税人银行及账号", "手机号码", "电子信箱"};
  switch (状态) {
    case POS抬头保存状态::已保存: return "POS机抬头信息保存成功！";
    case POS抬头保存状态::缺名称: return "必须填写纳税人名称！";
    case POS抬头保存状态::缺税号: return "必须填写纳税人识别号！";
    case POS抬头保存状态::过长:
      return QString::fromUtf8(names[字段]) + "最多" + QString::number(kPOS抬头列长度[size_t(字段)]) + "个字！";
    case POS抬头保存状态::已不存在: return "该抬头已被删除，请刷新抬头库！";
  }
  return {};
}

POS抬头保存结果 保存POS抬头(const Database& db, std::optional<qint64> id, const POS抬头输入& boxes) {
  POS抬头输入 v = boxes;
  // Only blanks are trimmed: a tab or a full-width space is part of the text.
  for (size_t i = 2; i < v.size(); ++i) v[i] = 去首尾空格(v[i]);
  POS抬头保存结果 r;
  if (去首尾空格(v[0]).isEmpty()) return {POS抬头保存状态::缺名称, 0, 0};
  if (去首尾空格(v[1]).isEmpty()) return {POS抬头保存状态::缺税号, 0, 1};
  // Runs after the trimming, so outer blanks count towards the limit for name and tax id but not
  // for the optional boxes. The first box that is too long is the one reported.
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].size() > kPOS抬头列长度[i]) return {POS抬头保存状态::过长, 0, int(i)};
  const QVariantList values = {v[0], v[1], nullIfEmpty(v[2]), nullIfEmpty(v[3]), nullIfEmpty(v[4]), nullIfEmpty(v[5])};
  if (!id) {
    r.ID = db.insert("INSERT INTO POS机抬头库 (名称, 纳税人识别号, 地址和电话, 开户行及账户, 手机号码, 电子信箱) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     values, "ID");
    return r;
  }
  QVariantList params = values;
  // The key goes last because its placeholder follows the six column values.
  params << *id;
  if (db.exec("UPDATE POS机抬头库 SET 名称 = ?, 纳税人识别号 = ?, 地址和电话 = ?, 开户行及账户 = ?, 手机号码 = ?, "
              "电子信箱 = ? WHERE ID = ? AND 作废日期 IS NULL",
              params) != 1)
    return {POS抬头保存状态::已不存在, 0, -1};
  r.ID = *id;
  return r;
}

bool 删除POS抬头(const Database& db, qint64 id, const QDateTime& 时间) {
  // The null check keeps the first deletion time: a second call matches no row and returns false.
  return db.exec("UPDATE POS机抬头库 SET 作废日期 = ? WHERE ID = ? AND 作废日期 IS NULL", {时间, id}) == 1;
}

}  // namespace invoicing
