#include "contracts/payment_terms.h"

#include <cmath>

#include "common/blanks.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"

namespace contracts {

namespace {

const QString k时段重叠 = QStringLiteral("设置的开始日期不能在已经设置的支付方式的时段中，请核对！");
const QString k合同不存在 = QStringLiteral("该合同已不存在或尚未保存，不能设置支付方式！");
const QString k记录不存在 = QStringLiteral("该支付方式已不存在（可能已被其他用户删除），请核对！");

// Holds the contract's row for the rest of the transaction, so that writers
// of the terms of one contract queue behind each other on both engines
// (SQLite's BEGIN IMMEDIATE already holds the database; on PostgreSQL the
// row lock does it). False when the contract is gone.
bool 锁定合同(const Database& db, qint64 合同ID) {
  return db.exec("UPDATE 合同信息 SET 合同编号 = 合同编号 WHERE ID = ?", {合同ID}) == 1;
}

// Another term of the contract and item whose period, both ends included,
// holds the new start date. Only the start is tested: a new term may reach
// into or over a later one.
bool 开始日期在已设时段中(const Database& db, qint64 合同ID, const 支付方式值& v) {
  return db.exists(
      "SELECT 1 FROM 合同支付方式设置 WHERE 合同ID = ? AND 收费项目代号 = ? AND 开始日期 <= ? AND 结束日期 >= ?",
      {合同ID, v.收费项目代号, v.开始日期, v.开始日期});
}

QVariantList 写入值(qint64 合同ID, const 支付方式值& v) {
  return {合同ID, v.收费项目代号, v.开始日期, v.结束日期, QVariant::fromValue(v.支付月份数), v.含本月 ? 1 : 0, v.备注};
}

// A plain decimal number: blanks around it, an optional sign, ASCII digits
// with at most one point, at least one digit.
bool 是数字(const QString& text) {
  const QString t = text.trimmed();
  int i = 0, digits = 0, points = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  for (; i < t.size(); ++i) {
    if (t[i] >= u'0' && t[i] <= u'9') ++digits;
    else if (t[i] == u'.' && points == 0) ++points;
    else return false;
  }
  return digits > 0;
}

// Rounds to a whole number, halves to the even one.
long long 四舍六入五成双(double v) {
  const double f = std::floor(v);
  const double diff = v - f;
  long long r = static_cast<long long>(f);
  if (diff > 0.5 || (diff == 0.5 && (r % 2 != 0))) ++r;
  return r;
}

}  // namespace

std::vector<收费项目条目> 读取合同收费项目(const Database& db, const QString& 合同编号) {
  std::vector<收费项目条目> out;
  Query q = db.query(
      "SELECT DISTINCT 合同编号, 收费项目代号, 收费项目名称 FROM 合同收费标准设置 WHERE 合同编号 = ? "
      "ORDER BY 收费项目代号, 收费项目名称",
      {合同编号});
  while (q.next()) out.push_back({q.text("收费项目代号"), q.text("收费项目名称")});
  return out;
}

QString 收费项目代号(const QString& 条目文本) {
  const qsizetype blank = 条目文本.indexOf(u' ');
  return blank < 0 ? 条目文本 : 条目文本.left(blank);
}

std::vector<支付方式行> 读取支付方式(const Database& db, qint64 合同ID) {
  std::vector<支付方式行> out;
  Query q = db.query(
      "SELECT p.ID, p.收费项目代号, s.XM, p.开始日期, p.结束日期, p.支付月份数, p.含本月, p.备注 "
      "FROM 合同支付方式设置 p INNER JOIN SetupSFXM s ON p.收费项目代号 = s.DH "
      "WHERE p.合同ID = ? ORDER BY p.收费项目代号, p.开始日期, p.ID",
      {合同ID});
  while (q.next()) {
    支付方式行 r;
    r.ID = q.integer("ID");
    r.收费项目代号 = q.text("收费项目代号");
    r.收费项目名称 = q.text("XM");
    r.开始日期 = q.date("开始日期");
    r.结束日期 = q.date("结束日期");
    r.支付月份数 = q.money("支付月份数");
    r.含本月 = q.boolean("含本月");
    r.备注 = q.text("备注");
    out.push_back(r);
  }
  return out;
}

支付方式检查结果 检查支付方式(const 支付方式录入& in) {
  支付方式检查结果 out;
  if (in.收费项目.isEmpty()) {
    out.错误 = "请选择收费项目！";
    return out;
  }
  const std::optional<QDate> start = property::解析日期(in.开始日期);
  if (!start) {
    out.错误 = "请输入正确的开始日期！";
    return out;
  }
  const std::optional<QDate> end = property::解析日期(in.结束日期);
  if (!end) {
    out.错误 = "请输入正确的结束日期！";
    return out;
  }
  // The two texts are compared as they stand, character by character:
  // "2024-9-30" sorts after "2024-10-01", and "2024-10-01" before "2024-9-30".
  if (in.开始日期 > in.结束日期) {
    out.错误 = "结束日期不能小于开始日期，请重新输入！";
    return out;
  }
  if (!是数字(in.支付月份数)) {
    out.错误 = "支付月份数只能输入数字，请核对！";
    return out;
  }
  const QString months = in.支付月份数.trimmed();
  const qsizetype point = months.indexOf(u'.');
  if (point >= 0 && months.size() - point - 1 > 4) {
    out.错误 = "支付月份数最多四位小数，请核对！";
    return out;
  }
  const std::optional<Money> value = Money::parse(months);
  if (!value) {
    out.错误 = "支付月份数超出范围，请核对！";
    return out;
  }
  // The remark loses its leading and trailing blanks only: line breaks, tabs
  // and full-width spaces stay as typed.
  out.值 = 支付方式值{收费项目代号(in.收费项目), *start, *end, *value, in.含本月, 去首尾空格(in.备注)};
  return out;
}

支付方式操作结果 添加支付方式(const Database& db, qint64 合同ID, const 支付方式值& v) {
  支付方式操作结果 r;
  Transaction tx(db);
  if (!锁定合同(db, 合同ID)) return {支付方式操作结果::合同不存在, 0, k合同不存在};
  if (开始日期在已设时段中(db, 合同ID, v)) return {支付方式操作结果::时段重叠, 0, k时段重叠};
  r.ID = db.insert(
      "INSERT INTO 合同支付方式设置 (合同ID, 收费项目代号, 开始日期, 结束日期, 支付月份数, 含本月, 备注) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      写入值(合同ID, v));
  tx.commit();
  return r;
}

支付方式操作结果 修改支付方式(const Database& db, qint64 合同ID, qint64 ID, const 支付方式值& v) {
  Transaction tx(db);
  if (!锁定合同(db, 合同ID)) return {支付方式操作结果::合同不存在, 0, k合同不存在};
  if (!db.exists("SELECT 1 FROM 合同支付方式设置 WHERE ID = ? AND 合同ID = ?", {ID, 合同ID}))
    return {支付方式操作结果::记录不存在, 0, k记录不存在};
  // A change is not tested against the other terms.
  QVariantList params = 写入值(合同ID, v);
  params << ID << 合同ID;
  if (db.exec("UPDATE 合同支付方式设置 SET 合同ID = ?, 收费项目代号 = ?, 开始日期 = ?, 结束日期 = ?, 支付月份数 = ?, "
              "含本月 = ?, 备注 = ? WHERE ID = ? AND 合同ID = ?",
              params) != 1)
    return {支付方式操作结果::记录不存在, 0, k记录不存在};
  tx.commit();
  return {支付方式操作结果::完成, ID, {}};
}

支付方式操作结果 删除支付方式(const Database& db, qint64 合同ID, qint64 ID) {
  Transaction tx(db);
  if (!锁定合同(db, 合同ID)) return {支付方式操作结果::合同不存在, 0, k合同不存在};
  if (db.exec("DELETE FROM 合同支付方式设置 WHERE ID = ? AND 合同ID = ?", {ID, 合同ID}) != 1)
    return {支付方式操作结果::记录不存在, 0, k记录不存在};
  tx.commit();
  return {支付方式操作结果::完成, ID, {}};
}

double 前导数值(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  const int begin = i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  bool point = false, digits = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= u'0' && text[i] <= u'9') digits = true;
    else if (text[i] == u'.' && !point) point = true;
    else break;
  }
  if (!digits) return 0;
  return text.mid(begin, i - begin).toDouble();
}

结束日期推算 推算结束日期(const QString& 开始日期, const QString& 支付月份数, const QString& 合同终止日期) {
  结束日期推算 out;
  const std::optional<QDate> start = property::解析日期(开始日期);
  if (!开始日期.isEmpty() && !start) {
    out.错误 = "开始日期格式设置不正确，请核对！";
    return out;
  }
  const double v = 前导数值(支付月份数);
  if (v == 0 || v > 12) return out;
  const std::optional<QDate> end = property::解析日期(合同终止日期);
  if (!start || !end) return out;
  const long long m = 四舍六入五成双(v);
  // A months value that rounds to nothing (above 0, at most one half) has
  // no payment date to walk to: the end date stays as it is.
  if (m == 0) return out;
  const long long n = (end->year() - start->year()) * 12LL + end->month() - start->month() + 1;
  if (m < 0 || n < 0) {
    out.结束日期 = 开始日期;
    return out;
  }
  QDate d;
  for (long long k = 0; k <= n; k += m) {
    d = start->addMonths(int(k));
    if (d > *end) {
      d = d.addMonths(int(-m));
      break;
    }
  }
  out.结束日期 = property::日期文本(d);
  return out;
}

QString 租赁期限说明(const QString& 承租方, const QString& 起租日期, const QString& 终止日期,
                     const QString& 租赁面积) {
  // On one line: CR LF pairs, and the line feeds this platform's boxes end
  // their lines with, are taken out; a carriage return alone stays.
  QString tenant = 承租方;
  tenant.remove(QStringLiteral("\r\n"));
  tenant.remove(u'\n');
  const std::optional<QDate> a = property::解析日期(起租日期), b = property::解析日期(终止日期);
  const QString days = a && b ? QString::number(a->daysTo(*b) + 1) : QString();
  return tenant + "   承租期：从" + 起租日期 + " 至 " + 终止日期 + ",共计" + days + " 天     租赁面积：" + 租赁面积;
}

}  // namespace contracts
