#include "owners/owner_standards.h"

#include <limits>

namespace owners {

namespace {

// An empty box is stored empty (NULL); anything typed, blanks included, as typed.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(); }

void 锁定收费标准(const Database& db) {
  if (db.engine() == Engine::Postgres && db.inTransaction()) db.exec("LOCK TABLE WYDJ IN SHARE ROW EXCLUSIVE MODE");
}

std::vector<收费标准行> 读取(const Database& db, const QString& where, const QVariantList& params) {
  Query q = db.query("SELECT ID, ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 终止日期, 备注 FROM WYDJ WHERE " +
                         where + " ORDER BY ID",
                     params);
  std::vector<收费标准行> rows;
  while (q.next()) {
    收费标准行 r;
    r.ID = q.integer("ID");
    r.ZH_ID = q.integer("ZH_ID");
    r.StDate = q.date("StDate");
    r.DH = q.text("DH");
    r.JE = q.money("JE");
    r.计算方式 = q.text("计算方式");
    r.精度 = q.text("精度");
    r.取舍 = q.text("取舍");
    r.收费部门 = q.text("收费部门");
    r.终止日期 = q.date("终止日期");
    r.备注 = q.text("备注");
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

std::vector<收费标准行> 读取收费标准(const Database& db, qint64 ZH_ID) { return 读取(db, "ZH_ID = ?", {ZH_ID}); }

bool 期间重叠(const QDate& 起a, const QDate& 止a, const QDate& 起b, const QDate& 止b) {
  // The billed months as [first, end): a stop bills no longer from its month.
  const auto month = [](const QDate& d) { return qint64(d.year()) * 12 + d.month() - 1; };
  const qint64 a0 = 起a.isValid() ? month(起a) : std::numeric_limits<qint64>::min();
  const qint64 a1 = 止a.isValid() ? month(止a) : std::numeric_limits<qint64>::max();
  const qint64 b0 = 起b.isValid() ? month(起b) : std::numeric_limits<qint64>::min();
  const qint64 b1 = 止b.isValid() ? month(止b) : std::numeric_limits<qint64>::max();
  // A standard stopped in its own first month bills nothing.
  if (a0 >= a1 || b0 >= b1) return false;
  return a0 < b1 && b0 < a1;
}

收费标准保存结果 保存收费标准(const Database& db, const 收费标准输入& in) {
  收费标准保存结果 r;
  Transaction tx(db);
  锁定收费标准(db);
  const QDate stop = in.ID == 0 ? QDate() : in.终止日期;
  for (const 收费标准行& other : 读取(db, "ZH_ID = ? AND DH = ? AND ID <> ?", {in.ZH_ID, in.DH, in.ID}))
    if (期间重叠(in.StDate, stop, other.StDate, other.终止日期)) {
      r.状态 = 收费标准保存状态::期间重叠;
      r.重叠 = other;
      return r;
    }
  const QVariant 计算方式 = in.按面积 ? QVariant(k按面积) : QVariant();
  if (in.ID == 0) {
    r.ID = db.insert(
        "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 计算方式, 精度, 取舍, 收费部门, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {in.ZH_ID, dbvalue::stored(in.StDate), in.DH, in.JE.toVariant(), 计算方式, textOrNull(in.精度),
         textOrNull(in.取舍), textOrNull(in.收费部门), textOrNull(in.备注)});
  } else {
    // A precision or rounding mode left unchosen keeps what is stored.
    if (db.exec(
            "UPDATE WYDJ SET StDate = ?, DH = ?, JE = ?, 计算方式 = ?, 精度 = COALESCE(?, 精度), "
            "取舍 = COALESCE(?, 取舍), 收费部门 = ?, 终止日期 = ?, 备注 = ? WHERE ID = ? AND ZH_ID = ?",
            {dbvalue::stored(in.StDate), in.DH, in.JE.toVariant(), 计算方式, textOrNull(in.精度), textOrNull(in.取舍),
             textOrNull(in.收费部门), dateOrNull(in.终止日期), textOrNull(in.备注), in.ID, in.ZH_ID}) == 0) {
      r.状态 = 收费标准保存状态::未找到;
      return r;
    }
    r.ID = in.ID;
  }
  tx.commit();
  return r;
}

std::vector<qint64> 删除收费项目标准(const Database& db, qint64 ZH_ID, const QString& DH) {
  Transaction tx(db);
  std::vector<qint64> ids;
  for (const 收费标准行& s : 读取(db, "ZH_ID = ? AND DH = ?", {ZH_ID, DH})) ids.push_back(s.ID);
  db.exec("DELETE FROM WYDJ WHERE ZH_ID = ? AND DH = ?", {ZH_ID, DH});
  tx.commit();
  return ids;
}

}  // namespace owners
