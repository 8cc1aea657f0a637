/*
 * Checks a typed split list and writes splits and merges of units. Both writes take the same path
 * inside one transaction: lock, check again, end the old units, insert the new ones with their
 * status rows, then replace the owner's open holdings. Ending the old units compares the number of
 * changed rows with the number expected, and a mismatch throws 单元写入拒绝 before the commit. The new
 * S_IDs come from the inserts, so the status, holding and equipment rows that refer to them have
 * to follow.
 */
#include "property/unit_split_merge.h"

#include <QSet>

namespace property {

// One placeholder per value of an IN list: n = 3 gives "?, ?, ?".
static QString marks(int n) {
  QStringList m;
  for (int i = 0; i < n; ++i) m << "?";
  return m.join(", ");
}

QString 已有当前单元(const Database& db, qint32 楼域, const QStringList& 室列表) {
  // An empty list would produce "IN ()", which PostgreSQL rejects.
  if (室列表.isEmpty()) return {};
  QVariantList p{楼域};
  for (const QString& s : 室列表) p << s;
  Query q = db.query("SELECT 室 FROM 室表 WHERE L_ID = ? AND 室 IN (" + marks(int(室列表.size())) +
                         ") AND 结束日期 IS NULL",
                     p);
  // When several numbers are taken, the query sets no order, so any one of them may be named.
  return q.next() ? q.text("室") : QString();
}

QString 检查拆分列表(const std::vector<拆分列表行>& 行, QStringList* 新编号) {
  // Cleared first, so the caller finds no numbers after a failed check; they are filled in only at
  // the end.
  if (新编号) 新编号->clear();
  // The heading, two units and the entry row.
  if (行.size() + 1 < 4) return "拆分至少有两个单元";
  // The size test above guarantees at least three rows, so back() is valid and two unit rows
  // precede it.
  const 拆分列表行& entry = 行.back();
  if (!entry.室.isEmpty() || !entry.面积.isEmpty()) return "请输入完整数据，并在输入单元编号后按回车键";
  QStringList numbers;
  // Stops before the entry row; the message counts rows from 1, so index 0 is reported as row 1.
  for (size_t i = 0; i + 1 < 行.size(); ++i) {
    // An area the key filter let through but that is no number ("." or "-")
    // counts as missing.
    if (行[i].室.isEmpty() || 行[i].面积.isEmpty() || !读取面积(行[i].面积, "面积").值)
      return "请输入单元编号及面积，出现在第" + QString::number(i + 1) + "行";
    numbers << 行[i].室;
  }
  // A number named twice in the list is not refused: each row becomes a unit.
  if (新编号) *新编号 = numbers;
  return {};
}

namespace {

// The first number named twice in the list, or empty text.
QString repeated(const QStringList& numbers) {
  // The value whose second mention comes first is returned: 101, 102, 102, 101 gives 102.
  QSet<QString> seen;
  for (const QString& n : numbers) {
    if (seen.contains(n)) return n;
    seen.insert(n);
  }
  return {};
}

// The first of the units (S_ID, number) that is not current any more; empty
// text when all are.
QString notCurrent(const Database& db, const std::vector<std::pair<qint32, QString>>& units) {
  for (const auto& [id, number] : units)
    if (!db.exists("SELECT S_ID FROM 室表 WHERE S_ID = ? AND 结束日期 IS NULL", {id})) return number;
  return {};
}

}  // namespace

std::vector<qint32> 执行单元拆分(const Database& db, const 单元拆分& s) {
  std::vector<qint32> ids;
  QStringList numbers;
  for (const auto& u : s.新单元) numbers << u.first;
  Transaction tx(db);
  锁定单元表(db);
  if (!notCurrent(db, {{s.旧单元ID, s.旧室}}).isEmpty()) throw 单元写入拒绝(单元写入拒绝::单元已变更, s.旧室);
  // The old unit is still current at this point, so its own number counts as taken in its
  // building: splitting 101 into 101 and 102 is refused with 101.
  if (const QString taken = 已有当前单元(db, s.楼域, numbers); !taken.isEmpty())
    throw 单元写入拒绝(单元写入拒绝::编号已存在, taken);
  // The old unit ends first; that it was still current decides.
  if (db.exec("UPDATE 室表 SET 结束日期 = ? WHERE S_ID = ? AND 结束日期 IS NULL", {s.拆分日期, s.旧单元ID}) != 1)
    throw 单元写入拒绝(单元写入拒绝::单元已变更, s.旧室);
  const QVariant owner = s.业主编号.isEmpty() ? QVariant() : QVariant(s.业主编号);
  // ids follows the order of s.新单元; the holdings below rely on that to give ids[i] the area of
  // entry i.
  for (const auto& [室, 面积] : s.新单元)
    ids.push_back(
        qint32(db.insert("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 业主编号) VALUES (?, ?, ?, ?, ?, ?)",
                         {s.楼域, 室, 非空文本(s.层次), 面积.toVariant(), s.拆分日期, owner}, "S_ID")));
  for (qint32 id : ids)
    db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租')", {id, s.拆分日期});
  if (!s.业主编号.isEmpty()) {
    for (size_t i = 0; i < ids.size(); ++i)
      db.exec("INSERT INTO 业主产业 (S_ID, 起始日期, 起始分摊日期, 面积, 业主编号, 备注) VALUES (?, ?, ?, ?, ?, ?)",
              {ids[i], s.拆分日期, s.拆分日期, s.新单元[i].second.toVariant(), s.业主编号, "拆分自 " + s.旧室});
    // Touches only holdings still open; those ended earlier keep their dates and remark.
    db.exec("UPDATE 业主产业 SET 中止日期 = ?, 停止分摊日期 = ?, 备注 = '拆分撤销' WHERE S_ID = ? AND 中止日期 IS NULL",
            {s.拆分日期, s.拆分日期, s.旧单元ID});
  }
  tx.commit();
  return ids;
}

QString 合并备注(const 单元合并& m) {
  QStringList numbers;
  for (const auto& u : m.旧单元) numbers << u.second;
  return "原" + numbers.join("、") + " 合并而成";
}

qint32 执行单元合并(const Database& db, const 单元合并& m) {
  QStringList oldNumbers;
  QVariantList oldIds;
  for (const auto& u : m.旧单元) {
    oldNumbers << QString::number(u.first);
    oldIds << u.first;
  }
  // A unit listed twice has to be caught before the update: IN (5, 5) changes one row where two
  // are expected, which would be reported as 单元已变更 instead of 编号重复.
  if (const QString twice = repeated(oldNumbers); !twice.isEmpty()) {
    for (const auto& u : m.旧单元)
      if (QString::number(u.first) == twice) throw 单元写入拒绝(单元写入拒绝::编号重复, u.second);
  }
  // Shared by three statements; oldIds must be bound last, after the values of the SET list.
  const QString inOld = "(" + marks(int(oldIds.size())) + ")";
  Transaction tx(db);
  锁定单元表(db);
  if (const QString gone = notCurrent(db, m.旧单元); !gone.isEmpty())
    throw 单元写入拒绝(单元写入拒绝::单元已变更, gone);
  if (!已有当前单元(db, m.楼域, {m.新室}).isEmpty()) throw 单元写入拒绝(单元写入拒绝::编号已存在, m.新室);
  // The old units end first; that every one of them was still current decides.
  {
    // The row count does not tell which unit was missing, so the exception names the first of the
    // list.
    QVariantList p{m.合并日期};
    p << oldIds;
    if (db.exec("UPDATE 室表 SET 结束日期 = ? WHERE S_ID IN " + inOld + " AND 结束日期 IS NULL", p) !=
        int(oldIds.size()))
      throw 单元写入拒绝(单元写入拒绝::单元已变更, m.旧单元.front().second);
  }
  const bool hasOwner = !m.业主姓名.isEmpty();
  const qint32 id = qint32(db.insert(
      "INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 业主编号, 备注) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {m.楼域, m.新室, m.层次.isEmpty() ? QVariant() : QVariant(m.层次), m.面积.toVariant(), m.合并日期,
       hasOwner ? QVariant(m.业主编号) : QVariant(), m.备注.isEmpty() ? QVariant() : QVariant(m.备注)},
      "S_ID"));
  db.exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, '可出租')", {id, m.合并日期});
  if (hasOwner) {
    db.exec("INSERT INTO 业主产业 (S_ID, 起始日期, 起始分摊日期, 业主编号, 面积, 备注) VALUES (?, ?, ?, ?, ?, ?)",
            {id, m.合并日期, m.合并日期, m.业主编号, m.面积.toVariant(), 合并备注(m)});
    QVariantList p{m.合并日期, m.合并日期, 日期文本(m.今天) + " 合并单元撤销"};
    p << oldIds;
    db.exec("UPDATE 业主产业 SET 中止日期 = ?, 停止分摊日期 = ?, 备注 = ? WHERE S_ID IN " + inOld +
                " AND 中止日期 IS NULL",
            p);
  }
  if (m.合并设备) {
    // Holds the nine selected columns by position, in the same order as the insert after 单元ID. A
    // further column needs the array size, the loop bound, both column lists and the placeholders
    // changed together.
    struct Row { QVariant v[9]; };
    std::vector<Row> rows;
    Query q = db.query("SELECT 编号, 名称, 数量, 规格, 型号, 品牌, 日期, 报废日期, 备注 FROM 单元设施设备 WHERE 单元ID IN " +
                           inOld + " ORDER BY ID",
                       oldIds);
    while (q.next()) {
      Row r;
      for (int i = 0; i < 9; ++i) r.v[i] = q.value(i);
      rows.push_back(r);
    }
    // Inserting starts only after the last row has been read, so reading and writing 单元设施设备 do not
    // interleave. The old units keep their own rows.
    for (const Row& r : rows) {
      QVariantList p{id};
      for (const QVariant& v : r.v) p << v;
      db.exec("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 数量, 规格, 型号, 品牌, 日期, 报废日期, 备注) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              p);
    }
  }
  tx.commit();
  return id;
}

}  // namespace property
