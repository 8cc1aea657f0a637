/*
 * Loads a receipt format by reading its header row first and then its lines, texts and fields by
 * 格式ID, and saves one by writing the header first so that its key exists for the elements. An ID
 * of 0 decides between insert and update, for the header and for each element alike. The save
 * works on a copy and hands it back only after the commit, so the caller's format gets new IDs
 * only when they are really stored. Two functions at the end delete single elements outside that
 * save.
 */
#include "receipts/receipt_format.h"

namespace receipts {

namespace {

// Numbers go through QVariant, so a NULL column reads as 0 and not as the default set in the
// struct.
double num(const Query& q, const QString& field) { return q.value(field).toDouble(); }

// Fills the header alone: the three element lists stay empty until readChildren runs on the
// result.
票据格式 header(const Query& q) {
  票据格式 f;
  f.ID = q.integer("ID");
  f.部门编号 = q.text("部门编号");
  f.格式名称 = q.text("格式名称");
  f.高 = num(q, "高");
  f.宽 = num(q, "宽");
  f.编号字 = q.text("编号字");
  f.票据管理 = q.integer("票据管理") != 0;
  f.份数 = int(q.integer("份数"));
  return f;
}

// The trailing space matters, since each caller appends its WHERE clause directly. The columns
// must cover every name that header() reads.
const char* kHeader = "SELECT ID, 部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数 FROM 票据自定义格式 ";

// Appends to the lists of f, so it expects a fresh header whose ID is set. The values are pushed
// in the member order of each struct, which must change together with these braces. ORDER BY ID
// keeps elements in a stable order from one load to the next.
void readChildren(const Database& db, 票据格式& f) {
  Query l = db.query("SELECT ID, X1, Y1, X2, Y2, W FROM 票据自定义格式线 WHERE 格式ID = ? ORDER BY ID", {f.ID});
  while (l.next())
    f.线.push_back({l.integer("ID"), num(l, "X1"), num(l, "Y1"), num(l, "X2"), num(l, "Y2"), int(l.integer("W"))});
  Query t = db.query("SELECT ID, 内容, L, T, 字体, 字号, 粗体 FROM 票据自定义格式文字 WHERE 格式ID = ? ORDER BY ID", {f.ID});
  while (t.next())
    f.文字.push_back({t.integer("ID"), t.text("内容"), num(t, "L"), num(t, "T"), t.text("字体"), num(t, "字号"),
                      t.integer("粗体") != 0});
  Query c = db.query("SELECT ID, 内容, L, T, W, 行, 字体, 字号, 粗体 FROM 票据自定义格式内容 WHERE 格式ID = ? ORDER BY ID",
                     {f.ID});
  while (c.next())
    f.内容.push_back({c.integer("ID"), c.text("内容"), num(c, "L"), num(c, "T"), num(c, "W"), int(c.integer("行")),
                      c.text("字体"), num(c, "字号"), c.integer("粗体") != 0});
}

}  // namespace

const QStringList& 字段名称() {
  static const QStringList names{"项目",   "摘要", "计量单位", "数量",     "单价",     "金额",     "税率",
                                 "税额",   "付款人", "地址",   "户名",     "合计金额", "大写",     "备注",
                                 "开票方式", "收款方式", "开票日期", "票据编号", "开票人"};
  return names;
}

// Depends on the order of 字段名称(): 税额 at index 7 is a line field, 付款人 at index 8 is not. An unknown
// name gives -1 and is refused by the first test.
bool 是行字段(const QString& 内容) { return 字段名称().indexOf(内容) >= 0 && 字段名称().indexOf(内容) < 8; }

std::vector<票据格式> 部门格式列表(const Database& db, const QString& 部门编号) {
  std::vector<票据格式> out;
  Query q = db.query(QString(kHeader) + "WHERE 部门编号 = ? ORDER BY ID", {部门编号});
  while (q.next()) out.push_back(header(q));
  return out;
}

std::optional<票据格式> 读取格式(const Database& db, const QString& 格式名称, const QString& 部门编号) {
  // Only the department's own layout: a user without a department (the
  // superuser) finds only one stored under the empty department.
  Query q = db.query(QString(kHeader) + "WHERE 部门编号 = ? AND 格式名称 = ?", {部门编号, 格式名称});
  if (!q.next()) return std::nullopt;
  票据格式 f = header(q);
  readChildren(db, f);
  return f;
}

std::optional<票据格式> 读取格式按名称(const Database& db, const QString& 格式名称, const QString& 优先部门) {
  // The CASE puts the preferred department at 0 and others at 1, then the lowest ID wins. With ID
  // 3 in another department and ID 7 in the preferred one, 7 is returned; without 7, it is 3.
  Query q = db.query(QString(kHeader) +
                         "WHERE 格式名称 = ? ORDER BY CASE WHEN 部门编号 = ? THEN 0 ELSE 1 END, ID",
                     {格式名称, 优先部门});
  if (!q.next()) return std::nullopt;
  票据格式 f = header(q);
  readChildren(db, f);
  return f;
}

std::optional<票据格式> 读取格式(const Database& db, qint64 ID) {
  Query q = db.query(QString(kHeader) + "WHERE ID = ?", {ID});
  if (!q.next()) return std::nullopt;
  票据格式 f = header(q);
  readChildren(db, f);
  return f;
}

// The first failed check supplies the message. 份数 matters only when 票据管理 is set, and a new format
// (ID 0) needs no refresh.
QString 格式保存检查(const 票据格式& f, bool 份数为空, bool 已刷新) {
  // A name or code of blanks is not empty: both are stored as typed.
  if (f.格式名称.isEmpty()) return "请输入自定义票据格式名称";
  if (f.票据管理 && (份数为空 || f.份数 == 0)) return "必须输入票据入库时的每本票据的票据份数";
  if (f.编号字.isEmpty()) return "请输入" + f.格式名称 + "的票据类别编号";
  if (f.ID != 0 && !已刷新) return "请先按[刷新]调出" + f.格式名称 + "，再修改和保存";
  return {};
}

namespace {

// Each family's rows: a stored one updated by its ID, a new one inserted
// under the format and given the ID it got.
void 线保存(const Database& db, const QVariant& key, std::vector<格式线>& lines) {
  for (格式线& l : lines) {
    // The values follow the placeholders: the insert puts the format's key in front of them, the
    // update puts the line's ID behind them.
    const QVariantList v{l.X1, l.Y1, l.X2, l.Y2, l.W};
    if (l.ID == 0)
      l.ID = db.insert("INSERT INTO 票据自定义格式线 (格式ID, X1, Y1, X2, Y2, W) VALUES (?, ?, ?, ?, ?, ?)",
                       QVariantList{key} + v);
    else
      db.exec("UPDATE 票据自定义格式线 SET X1 = ?, Y1 = ?, X2 = ?, Y2 = ?, W = ? WHERE ID = ?", v + QVariantList{l.ID});
  }
}

void 文字保存(const Database& db, const QVariant& key, std::vector<格式文字>& texts) {
  for (格式文字& t : texts) {
    const QVariantList v{t.内容, t.L, t.T, t.字体, t.字号, t.粗体 ? 1 : 0};
    if (t.ID == 0)
      t.ID = db.insert("INSERT INTO 票据自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       QVariantList{key} + v);
    else
      db.exec("UPDATE 票据自定义格式文字 SET 内容 = ?, L = ?, T = ?, 字体 = ?, 字号 = ?, 粗体 = ? WHERE ID = ?",
              v + QVariantList{t.ID});
  }
}

void 内容保存(const Database& db, const QVariant& key, std::vector<格式内容>& fields) {
  for (格式内容& c : fields) {
    const QVariantList v{c.内容, c.L, c.T, c.W, c.行, c.字体, c.字号, c.粗体 ? 1 : 0};
    if (c.ID == 0)
      c.ID = db.insert(
          "INSERT INTO 票据自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          QVariantList{key} + v);
    else
      db.exec("UPDATE 票据自定义格式内容 SET 内容 = ?, L = ?, T = ?, W = ?, 行 = ?, 字体 = ?, 字号 = ?, 粗体 = ? WHERE ID = ?",
              v + QVariantList{c.ID});
  }
}

}  // namespace

格式保存结果 保存格式(const Database& db, 票据格式& f, const 已删除元素& 删除) {
  // IDs assigned during the save go into this copy. If f received them and the save then failed, a
  // retry would try to update rows that were never stored.
  票据格式 saved = f;
  // An element deleted meanwhile (on another workstation) is updated by its
  // ID like the others and so stays deleted; the rest is saved.
  try {
    Transaction tx(db);
    if (saved.ID == 0) {
      // Checked only for a new format; an update never writes 部门编号 or 格式名称, so it cannot cause a
      // name clash.
      if (db.exists("SELECT 1 FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ?", {saved.部门编号, saved.格式名称}))
        return {false, saved.格式名称 + "已经存在，请输入新的格式名称", 0};
      saved.ID = db.insert(
          "INSERT INTO 票据自定义格式 (部门编号, 格式名称, 高, 宽, 编号字, 票据管理, 份数) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {saved.部门编号, saved.格式名称, saved.高, saved.宽, saved.编号字, saved.票据管理 ? 1 : 0, saved.份数});
    } else if (db.exec("UPDATE 票据自定义格式 SET 高 = ?, 宽 = ?, 编号字 = ?, 票据管理 = ?, 份数 = ? WHERE ID = ?",
                       {saved.高, saved.宽, saved.编号字, saved.票据管理 ? 1 : 0, saved.份数, saved.ID}) != 1) {
      // No row matched the ID, so the header is gone; stopping here, before the commit, avoids
      // storing elements under a format that does not exist.
      return {false, "自定义票据格式" + saved.格式名称 + "已不存在，没有保存", 0};
    }
    const QVariant key = saved.ID;
    // Matching 格式ID as well keeps an ID belonging to another format from being deleted.
    for (qint64 id : 删除.线) db.exec("DELETE FROM 票据自定义格式线 WHERE ID = ? AND 格式ID = ?", {id, key});
    for (qint64 id : 删除.文字) db.exec("DELETE FROM 票据自定义格式文字 WHERE ID = ? AND 格式ID = ?", {id, key});
    for (qint64 id : 删除.内容) db.exec("DELETE FROM 票据自定义格式内容 WHERE ID = ? AND 格式ID = ?", {id, key});
    线保存(db, key, saved.线);
    文字保存(db, key, saved.文字);
    内容保存(db, key, saved.内容);
    tx.commit();
  } catch (const DbError& e) {
    // The database error becomes a message here instead of reaching the caller, and f is still as
    // it was passed in.
    return {false, 用户可读说明(e), 0, e.isConnectionLost()};
  }
  f = std::move(saved);
  return {true, {}, f.ID};
}

// The flag picks the table, because the same ID can occur in both.
void 删除格式元素(const Database& db, bool 文字, qint64 ID) {
  db.exec(文字 ? "DELETE FROM 票据自定义格式文字 WHERE ID = ?" : "DELETE FROM 票据自定义格式内容 WHERE ID = ?", {ID});
}

void 删除格式线(const Database& db, qint64 ID) { db.exec("DELETE FROM 票据自定义格式线 WHERE ID = ?", {ID}); }

}  // namespace receipts
