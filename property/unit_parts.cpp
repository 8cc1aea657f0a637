/*
 * Reads, checks, saves and deletes the equipment and detail lines of a unit, and keeps a list of
 * detail names in a template file. In both lists an ID of 0 marks a line not yet stored: saving
 * inserts those and updates the others within one transaction. Saving deletes nothing, so a line
 * taken off a list needs its own delete call.
 */
#include "property/unit_parts.h"

#include <stdexcept>

#include "property/property_common.h"
#include "toolkit/money/money.h"
#include "toolkit/settings/settings.h"

namespace property {

static QVariant 文本或空(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

std::vector<设备行> 读取设施设备(const Database& db, qint64 单元ID) {
  std::vector<设备行> out;
  Query q = db.query("SELECT ID, 编号, 名称, 规格, 型号, 数量, 备注 FROM 单元设施设备 WHERE 单元ID = ? ORDER BY ID", {单元ID});
  while (q.next()) {
    设备行 r;
    r.ID = q.integer("ID");
    r.编号 = q.text("编号");
    r.名称 = q.text("名称");
    r.规格 = q.text("规格");
    r.型号 = q.text("型号");
    // A NULL quantity becomes empty text, which keeps it distinct from 0.
    r.数量 = q.isNull("数量") ? QString() : q.money("数量").toPlainString();
    r.备注 = q.text("备注");
    out.push_back(r);
  }
  return out;
}

// A quantity is any number, a negative one included: only what is no
// number is refused.
static 数值输入 读取数量(const QString& text) { return 读取数值(text, "数量"); }

// Returns the message for the first bad line, counted from 1, or an empty string when all lines
// pass.
QString 设施设备检查(const std::vector<设备行>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const 数值输入 n = 读取数量(lines[i].数量);
    if (n.错误.isEmpty()) continue;
    // Depends on the wording 读取数值 uses for its error; any other text falls through to the general
    // message below.
    if (n.错误.startsWith("数量必须是数字"))
      return QString("第%1行的数量“%2”不是数字，请输入正确的数量！").arg(i + 1).arg(lines[i].数量);
    return QString("第%1行的%2").arg(i + 1).arg(n.错误);
  }
  return {};
}

void 保存设施设备(const Database& db, qint64 单元ID, const std::vector<设备行>& lines) {
  // Checked before the transaction opens, so a bad quantity throws with nothing written.
  const QString why = 设施设备检查(lines);
  if (!why.isEmpty()) throw std::invalid_argument(why.toStdString());
  auto 数量值 = [](const QString& t) {
    const auto m = 读取数量(t).值;
    return m ? m->toVariant() : QVariant();
  };
  Transaction tx(db);
  // New lines first, then the changed ones.
  for (const 设备行& r : lines)
    if (r.ID == 0)
      db.exec("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {单元ID, 非空文本(r.编号), 文本或空(r.名称), 文本或空(r.规格), 文本或空(r.型号), 数量值(r.数量),
               文本或空(r.备注)});
  // Matches by ID alone and leaves 单元ID as stored; the parameter serves only the inserts.
  for (const 设备行& r : lines)
    if (r.ID != 0)
      db.exec("UPDATE 单元设施设备 SET 编号 = ?, 名称 = ?, 规格 = ?, 型号 = ?, 数量 = ?, 备注 = ? WHERE ID = ?",
              {非空文本(r.编号), 文本或空(r.名称), 文本或空(r.规格), 文本或空(r.型号), 数量值(r.数量), 文本或空(r.备注),
               r.ID});
  tx.commit();
}

void 删除设施设备(const Database& db, qint64 ID) { db.exec("DELETE FROM 单元设施设备 WHERE ID = ?", {ID}); }

std::vector<详细行> 读取单元详细(const Database& db, qint64 S_ID) {
  std::vector<详细行> out;
  Query q = db.query("SELECT ID, 名称, 大小, 备注 FROM 室详细 WHERE S_ID = ? ORDER BY ID", {S_ID});
  while (q.next()) out.push_back({q.integer("ID"), q.text("名称"), q.text("大小"), q.text("备注")});
  return out;
}

void 保存单元详细(const Database& db, qint64 S_ID, const std::vector<详细行>& lines) {
  Transaction tx(db);
  for (const 详细行& r : lines) {
    // Unlike the equipment update, this one also writes S_ID, so a stored line is assigned to the
    // unit given.
    if (r.ID != 0)
      db.exec("UPDATE 室详细 SET 名称 = ?, 大小 = ?, 备注 = ?, S_ID = ? WHERE ID = ?",
              {文本或空(r.名称), 文本或空(r.大小), 文本或空(r.备注), S_ID, r.ID});
    else
      db.exec("INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) VALUES (?, ?, ?, ?)",
              {S_ID, 文本或空(r.名称), 文本或空(r.大小), 文本或空(r.备注)});
  }
  tx.commit();
}

void 删除单元详细(const Database& db, qint64 ID) { db.exec("DELETE FROM 室详细 WHERE ID = ?", {ID}); }

QString 详细模板路径() { return settings::dataPath("SXX.INI"); }

QStringList 读取详细模板(const QString& path) {
  const QStringList lines = textfile::readLines(path);
  // Only the first line counts. Without this test an empty one would split into a single empty
  // name instead of no names.
  if (lines.isEmpty() || lines.first().isEmpty()) return {};
  return lines.first().split(',');
}

// The comma is the separator, so a name must not contain one: "A,B" would read back as two names.
bool 保存详细模板(const QString& path, const QStringList& names) {
  return textfile::writeText(path, names.join(',') + "\r\n");
}

}  // namespace property
