/*
 * Serves the format window with checks on typed names and dates, and with reads and writes of its
 * tables through the caller's Database, keeping no state between calls. Charge items are tied to a
 * format by its name, while using departments are tied by its ID, so the two are looked up with
 * different keys. For the department tree, 读取部门 first gives a sorted list with parents filled in,
 * and 加载部门树 then turns that list into display order without touching the database.
 */
#include "notices/notice_formats.h"

#include <QRegularExpression>
#include <map>
#include <set>

#include "toolkit/db/database.h"

namespace notices {

namespace {
QString 名称字符问题(const QString& name) {
  static const QString bad = QStringLiteral("\\/:*?\"<>|");
  for (QChar c : name) {
    // Codes below 32 and code 127 are the ASCII control characters, so a tab or line break pasted
    // into a name is refused with the same message.
    if (bad.contains(c) || c.unicode() < 32 || c.unicode() == 127)
      return QStringLiteral("通知单格式名称不能含有 \\ / : * ? \" < > | 等字符！");
  }
  return {};
}
}  // namespace

QString 版面文件名问题(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("请输入通知单格式名称！");
  return 名称字符问题(name);
}

QString 格式名称问题(const QString& name) {
  if (name.trimmed().isEmpty()) return QStringLiteral("请输入通知单格式名称！");
  if (const QString chars = 名称字符问题(name); !chars.isEmpty()) return chars;
  if (name == "." || name == ".." || name.endsWith(' ') || name.endsWith('.') || name.startsWith(' '))
    return QStringLiteral("通知单格式名称不能以空格或句点开头或结尾！");
  return {};
}

bool 格式名称越出目录(const QString& name) {
  for (QChar c : name)
    if (c == '/' || c == '\\' || c.unicode() == 0) return true;
  return false;
}

std::vector<格式> 读取格式(const Database& db, bool 按显示名) {
  std::vector<格式> out;
  Query q = db.query("SELECT ID, 类型名称 FROM 通知单类型 WHERE 按显示名 = ? ORDER BY ID", {按显示名 ? 1 : 0});
  while (q.next()) out.push_back({q.integer("ID"), q.text("类型名称")});
  return out;
}

bool 格式存在(const Database& db, const QString& name) {
  return db.exists("SELECT 1 FROM 通知单类型 WHERE 类型名称 = ?", {name});
}

std::optional<qint64> 新增格式(const Database& db, const QString& name, bool 按显示名) {
  try {
    return db.insert("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES (?, ?)", {name, 按显示名 ? 1 : 0});
  } catch (const DbError& e) {
    // Only a clash with the unique index becomes nullopt. Other database errors pass on to the
    // caller, so a failed write is not mistaken for a name already taken.
    if (e.isUniqueViolation()) return std::nullopt;
    throw;
  }
}

void 删除格式(const Database& db, const QString& name) { db.exec("DELETE FROM 通知单类型 WHERE 类型名称 = ?", {name}); }

QStringList 项目词表(const Database& db, bool 按显示名) {
  QStringList out;
  if (按显示名) {
    Query q = db.query(
        "SELECT DISTINCT 显示名称 FROM SetupSFXM WHERE 显示名称 IS NOT NULL AND 显示名称 <> '' ORDER BY 显示名称");
    while (q.next()) out << q.text(0);
  } else {
    Query q = db.query("SELECT DH, XM FROM SetupSFXM ORDER BY DH");
    while (q.next()) out << q.text("DH") + " " + q.text("XM");
  }
  return out;
}

std::vector<格式项目> 读取格式项目(const Database& db, const QString& 类型) {
  std::vector<格式项目> out;
  Query q = db.query("SELECT ID, 收费项目, 显示明细 FROM 通知单类型对应收费项目 WHERE 类型 = ? ORDER BY 收费项目, ID",
                     {类型});
  while (q.next()) out.push_back({q.integer("ID"), q.text("收费项目"), q.integer("显示明细") != 0});
  return out;
}

qint64 保存格式项目(const Database& db, qint64 id, const QString& 类型, const QString& 收费项目, bool 显示明细) {
  // An update changes the item and its mark but leaves 类型 alone, so a row cannot be moved to
  // another format this way. ID 0 stands for a row not stored yet.
  if (id) {
    db.exec("UPDATE 通知单类型对应收费项目 SET 收费项目 = ?, 显示明细 = ? WHERE ID = ?", {收费项目, 显示明细 ? 1 : 0, id});
    return id;
  }
  return db.insert("INSERT INTO 通知单类型对应收费项目 (类型, 收费项目, 显示明细) VALUES (?, ?, ?)",
                   {类型, 收费项目, 显示明细 ? 1 : 0});
}

void 删除格式项目(const Database& db, qint64 id) {
  db.exec("DELETE FROM 通知单类型对应收费项目 WHERE ID = ?", {id});
}

std::vector<部门> 读取部门(const Database& db) {
  // The current parent: the row with the latest 起始日期 (the highest ID
  // among rows of the same date, so that a tie still gives one parent).
  std::map<QString, std::pair<QString, QString>> parent;  // code -> (date, parent)
  Query p = db.query("SELECT 职能部门编号, 上级部门编号, 起始日期, ID FROM 上级部门new ORDER BY ID");
  while (p.next()) {
    const QString code = p.text("职能部门编号");
    const QString date = p.text("起始日期");
    auto it = parent.find(code);
    // Rows arrive in ID order, so >= lets a later row replace an earlier one of the same date;
    // with > the lowest ID would win. The dates are compared as text.
    if (it == parent.end() || date >= it->second.first) parent[code] = {date, p.text("上级部门编号").trimmed()};
  }
  std::vector<部门> out;
  Query q = db.query("SELECT 职能部门编号, 职能部门名称 FROM 职能部门new WHERE 终止日期 IS NULL");
  while (q.next()) {
    部门 d{q.text("职能部门编号"), q.text("职能部门名称"), {}};
    auto it = parent.find(d.编号);
    // A department without a parent row keeps an empty 上级, which 加载部门树 takes as the mark of a
    // top-level department.
    if (it != parent.end()) d.上级 = it->second.second;
    out.push_back(d);
  }
  // Shorter codes come first and equal lengths go by text, so "2" stands before "10" and "10"
  // before "11". The tree functions scan the list in this order, which therefore also orders the
  // siblings.
  std::sort(out.begin(), out.end(), [](const 部门& a, const 部门& b) {
    return a.编号.size() != b.编号.size() ? a.编号.size() < b.编号.size() : a.编号 < b.编号;
  });
  return out;
}

void 添加下级部门(const std::vector<部门>& list, const QString& code, int depth, std::set<QString>& placed,
                  std::vector<树节点>& out) {
  for (const 部门& d : list) {
    // The self-parent test and `placed` keep the recursion finite: each call that goes deeper has
    // first added a new code to the set.
    if (d.上级 != code || d.编号 == code || placed.count(d.编号)) continue;
    placed.insert(d.编号);
    out.push_back({d, depth});
    添加下级部门(list, d.编号, depth + 1, placed, out);
  }
}

std::vector<树节点> 加载部门树(const std::vector<部门>& list) {
  std::vector<树节点> out;
  std::set<QString> placed;
  // Only departments with an empty parent start a branch. For A at the top, B under A and C under
  // B, the result is A at 0, B at 1 and C at 2.
  for (const 部门& d : list) {
    if (!d.上级.isEmpty() || placed.count(d.编号)) continue;
    placed.insert(d.编号);
    out.push_back({d, 0});
    添加下级部门(list, d.编号, 1, placed, out);
  }
  return out;
}

std::vector<使用部门> 读取使用部门(const Database& db, qint64 格式ID) {
  std::vector<使用部门> out;
  Query q = db.query(
      "SELECT ID, 部门代号, 部门名称, 设置日期 FROM 通知单使用部门设置 WHERE 通知单类型ID = ? AND 终止日期 IS NULL "
      "ORDER BY ID",
      {格式ID});
  while (q.next()) {
    // A missing or unreadable date is shown as empty text, and the assignment is still listed.
    const QDate d = q.date("设置日期");
    out.push_back({q.integer("ID"), q.text("部门代号"), q.text("部门名称"), d.isValid() ? d.toString("yyyy-MM-dd") : QString()});
  }
  return out;
}

std::optional<QDate> 解析日期(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression sep(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})$"));
  static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
  QRegularExpressionMatch m = sep.match(t);
  if (!m.hasMatch()) m = compact.match(t);
  if (!m.hasMatch()) return std::nullopt;
  // The patterns check only the shape, so "2024-02-30" gets this far and is turned down by
  // isValid. The separators need not match each other: "2024-3/5" is read as 5 March.
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

bool 新增使用部门(const Database& db, qint64 格式ID, const QString& code, const QString& name, const QDate& date,
                  const QString& user) {
  try {
    // The department code is stored twice, as 部门代号 and as 现行部门代号, so both hold the same value when
    // the assignment is made.
    db.exec(
        "INSERT INTO 通知单使用部门设置 (通知单类型ID, 部门代号, 部门名称, 设置日期, CzyDH, 现行部门代号) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {格式ID, code, name, date, user, code});
    return true;
  } catch (const DbError& e) {
    if (e.isUniqueViolation()) return false;
    throw;
  }
}

void 删除使用部门(const Database& db, qint64 id) {
  db.exec("DELETE FROM 通知单使用部门设置 WHERE ID = ?", {id});
}

}  // namespace notices
