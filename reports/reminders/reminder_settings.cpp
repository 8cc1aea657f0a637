/*
 * Reads and writes the two reminder settings tables, keyed by department and post. The readers
 * give nullopt when the post has no row, so a caller can tell a setting never saved from one
 * switched off. Both save functions pass through upsert and differ just in table, columns and
 * values. Typed days go through a parser that takes the number at the start of the text.
 */
#include "reports/reminders/reminder_settings.h"

#include <stdexcept>

#include "toolkit/db/database.h"

namespace reports {

std::optional<合同提醒> 读取合同提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号) {
  Query q = db.query("SELECT 提前天数, 启用提醒 FROM 合同提醒设置 WHERE 部门代号 = ? AND 岗位代号 = ?",
                     {部门代号, 岗位代号});
  if (!q.next()) return std::nullopt;
  合同提醒 r;
  r.天数为空 = q.isNull("提前天数");
  if (!r.天数为空) r.提前天数 = q.money("提前天数");
  // Only a stored 1 switches the reminder on; NULL and other numbers read as off.
  r.启用提醒 = !q.isNull("启用提醒") && q.integer("启用提醒") == 1;
  return r;
}

std::optional<bool> 读取欠费提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号) {
  Query q = db.query("SELECT 启用提醒 FROM 欠费提醒设置 WHERE 部门代号 = ? AND 岗位代号 = ?", {部门代号, 岗位代号});
  if (!q.next()) return std::nullopt;
  return !q.isNull("启用提醒") && q.integer("启用提醒") == 1;
}

namespace {
保存结果 upsert(const Database& db, const QString& table, const QString& dept, const QString& post,
                const QString& setColumns, const QVariantList& values) {
  const bool existed =
      db.exists("SELECT 1 FROM " + table + " WHERE 部门代号 = ? AND 岗位代号 = ?", {dept, post});
  // Table and column names become part of the SQL text, so they must be constants of the code,
  // separated by bare commas. The values are bound in the same order: "提前天数,启用提醒" adds two marks
  // after the two key marks.
  QStringList columns = setColumns.split(',');
  QStringList marks, updates;
  for (const QString& c : columns) {
    marks << "?";
    updates << c + " = excluded." + c;
  }
  QVariantList params{dept, post};
  params += values;
  db.exec("INSERT INTO " + table + " (部门代号, 岗位代号, " + columns.join(", ") + ") VALUES (?, ?, " +
              marks.join(", ") + ") ON CONFLICT (部门代号, 岗位代号) DO UPDATE SET " + updates.join(", "),
          params);
  return existed ? 保存结果::修改 : 保存结果::新增;
}
}  // namespace

保存结果 保存合同提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号, Money 提前天数,
                          bool 启用提醒) {
  return upsert(db, "合同提醒设置", 部门代号, 岗位代号, "提前天数,启用提醒", {提前天数.toVariant(), 启用提醒 ? 1 : 0});
}

Money 开头数值(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  QString number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  auto digit = [&](qsizetype k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  int whole = 0, decimals = 0;
  for (; digit(i); ++i, ++whole) number += text[i];
  // A point counts only with a digit behind it, so "15." gives 15. Decimals after the eighth are
  // read but dropped: "1.123456789" gives 1.12345678.
  if (i < text.size() && text[i] == '.' && digit(i + 1)) {
    if (whole == 0) number += '0';  // ".5" is 0.5
    number += text[i++];
    for (; digit(i); ++i)
      if (++decimals <= 8) number += text[i];
  }
  if (whole == 0 && decimals == 0) return Money();
  // A number beyond what the days column holds is an overflow, not a
  // shorter number.
  const std::optional<Money> value = Money::parse(number);
  if (!value) throw std::out_of_range("溢出");
  return *value;
}

保存结果 保存欠费提醒设置(const Database& db, const QString& 部门代号, const QString& 岗位代号, bool 启用提醒) {
  return upsert(db, "欠费提醒设置", 部门代号, 岗位代号, "启用提醒", {启用提醒 ? 1 : 0});
}

}  // namespace reports
