/*
 * Reads, searches, saves and deletes rows of 发票抬头库 on the connection the caller passes in. The
 * full list and the keyword search share one row reader, and both searches escape the user's text
 * before it goes into a LIKE pattern. A save checks and cleans all boxes before its single INSERT
 * or UPDATE, so a refusal writes nothing. Values are bound by position: the order of 抬头输入, k抬头列长度
 * and the column lists in both statements must stay the same.
 */
#include "invoicing/title_library.h"

#include "toolkit/db/database.h"

namespace invoicing {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

std::vector<抬头条目> entries(Query q) {
  std::vector<抬头条目> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("纳税人名称")});
  return out;
}

// A LIKE pattern that matches the text literally ('!' escapes).
QString literal(QString text) {
  // "!" has to be doubled first. Done last, it would turn the "!%" made from "%" into "!!%", a
  // literal "!" followed by a live wildcard.
  text.replace("!", "!!").replace("%", "!%").replace("_", "!_");
  return text;
}

std::optional<QString> optText(const Query& q, const QString& field) {
  if (q.isNull(field)) return std::nullopt;
  return q.text(field);
}

// trimmed() also strips CR and LF, so " \r\n " counts as blank before any line break is removed.
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

QString 抬头保存结果::消息() const {
  switch (状态) {
    case 抬头保存状态::已保存: return QStringLiteral("发票抬头信息保存成功！");
    case 抬头保存状态::缺名称: return QStringLiteral("必须填写纳税人名称！");
    case 抬头保存状态::缺税号: return QStringLiteral("必须填写纳税人识别号！");
    case 抬头保存状态::过长: return QStringLiteral("输入的内容超过了允许的长度！");
    case 抬头保存状态::已不存在: return QStringLiteral("该发票抬头已被删除，请刷新抬头库！");
  }
  return {};
}

std::vector<抬头条目> 读取抬头列表(const Database& db) {
  return entries(db.query("SELECT ID, 纳税人名称 FROM 发票抬头库 ORDER BY 纳税人名称, ID"));
}

std::vector<抬头条目> 查找抬头(const Database& db, const QString& 关键字) {
  const QString key = 关键字.trimmed();
  // An empty key would give the pattern "%%", which matches every name.
  if (key.isEmpty()) return {};
  return entries(db.query("SELECT ID, 纳税人名称 FROM 发票抬头库 WHERE 纳税人名称 LIKE ? ESCAPE '!' "
                          "ORDER BY 纳税人名称, ID",
                          {"%" + literal(key) + "%"}));
}

std::optional<qint64> 按税号前缀查找抬头(const Database& db, const QString& 前缀) {
  if (前缀.isEmpty()) return std::nullopt;
  Query q = db.query("SELECT ID FROM 发票抬头库 WHERE 纳税人识别号 LIKE ? ESCAPE '!' ORDER BY ID",
                     {literal(前缀) + "%"});
  // When several numbers share the prefix, the title with the lowest ID is returned.
  if (!q.next()) return std::nullopt;
  return q.integer("ID");
}

std::optional<发票抬头> 读取抬头(const Database& db, qint64 id) {
  Query q = db.query(
      "SELECT ID, 纳税人名称, 纳税人识别号, 地址电话, 银行账号, 拼音, 手机号码, 电子信箱 FROM 发票抬头库 WHERE ID = ?",
      {id});
  if (!q.next()) return std::nullopt;
  发票抬头 t;
  t.ID = q.integer("ID");
  t.纳税人名称 = q.text("纳税人名称");
  t.纳税人识别号 = q.text("纳税人识别号");
  t.地址电话 = optText(q, "地址电话");
  t.银行账号 = optText(q, "银行账号");
  t.拼音 = optText(q, "拼音");
  t.手机号码 = optText(q, "手机号码");
  t.电子信箱 = optText(q, "电子信箱");
  return t;
}

抬头保存结果 保存抬头(const Database& db, std::optional<qint64> id, const 抬头输入& boxes) {
  // Starts as 已保存 with ID 0 and 字段 -1, so the successful paths only fill in the ID.
  抬头保存结果 r;
  if (blank(boxes[0])) {
    r.状态 = 抬头保存状态::缺名称;
    r.字段 = 0;
    return r;
  }
  if (blank(boxes[1])) {
    r.状态 = 抬头保存状态::缺税号;
    r.字段 = 1;
    return r;
  }
  QVariantList values;
  for (size_t i = 0; i < boxes.size(); ++i) {
    QString v = QString(boxes[i]).remove(kCrLf);
    if (i >= 2) v = v.trimmed();
    // Measured on the cleaned text: an address of 200 characters plus a CR LF pair still fits,
    // whereas blanks around a name count.
    if (v.size() > k抬头列长度[i]) {
      r.状态 = 抬头保存状态::过长;
      r.字段 = int(i);
      return r;
    }
    // A null QVariant binds as NULL; an empty QString would be stored as an empty text.
    values << (i >= 2 && v.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v));
  }
  if (!id) {
    r.ID = db.insert(
        "INSERT INTO 发票抬头库 (纳税人名称, 纳税人识别号, 地址电话, 银行账号, 拼音, 手机号码, 电子信箱) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        values, "ID");
    return r;
  }
  // The key belongs to the eighth placeholder, in the WHERE clause, so it is appended after the
  // seven boxes.
  values << *id;
  const int changed = db.exec(
      "UPDATE 发票抬头库 SET 纳税人名称 = ?, 纳税人识别号 = ?, 地址电话 = ?, 银行账号 = ?, 拼音 = ?, 手机号码 = ?, "
      "电子信箱 = ? WHERE ID = ?",
      values);
  // The UPDATE itself tells whether the title still exists, which leaves no gap between a check
  // and the write for a delete to slip into.
  if (changed == 0) {
    r.状态 = 抬头保存状态::已不存在;
    return r;
  }
  r.ID = *id;
  return r;
}

bool 删除抬头(const Database& db, qint64 id) { return db.exec("DELETE FROM 发票抬头库 WHERE ID = ?", {id}) > 0; }

}  // namespace invoicing
