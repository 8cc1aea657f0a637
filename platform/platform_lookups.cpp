/*
 * Each lookup runs one query, reads at most its first row and falls back to a fixed value when no
 * row comes. The contract lookup takes its fallbacks from a table chosen by variant, while the
 * others use the same fallback for every caller.
 */
#include "platform/platform_lookups.h"

#include "toolkit/db/database.h"

bool 读取中台推送开关(const Database& db, const QString& 管理处代号) {
  Query q = db.query("SELECT 中台数据推送 FROM 设置管理处 WHERE GYD_DH = ?", {管理处代号});
  if (!q.next()) return false;
  // NULL is tested first, so an unset switch counts as off whatever boolean() makes of NULL.
  return !q.isNull("中台数据推送") && q.boolean("中台数据推送");
}

QString 读取管理处项目编号(const Database& db, const QString& 管理处代号) {
  // ID settles ties between rows of the same l_id, which keeps the choice repeatable.
  Query q = db.query("SELECT 项目编号 FROM 澜栖中台接口字典 WHERE gyd_dh = ? ORDER BY l_id, ID",
                     {管理处代号});
  return q.next() ? q.text("项目编号") : QString();
}

namespace {

// What each variant puts in place of a missing contract or a NULL value.
struct 变体规则 {
  QString 无合同座落;
  QString 空管理处;   // NULL office name or code
  QString 空对方;     // NULL counterparty or customer number
};

变体规则 规则(合同信息变体 v) {
  switch (v) {
    case 合同信息变体::A: return {QString(), 中台未知, 中台未知};
    case 合同信息变体::B: return {中台未知, QString(), QString()};
    case 合同信息变体::C: return {中台未知, 中台未知, 中台未知};
    case 合同信息变体::D: return {QString(), QString(), 中台未知};
  }
  return {};
}

// Only NULL is replaced; a stored empty text stays empty.
QString textOr(const Query& q, const QString& field, const QString& ifNull) {
  return q.isNull(field) ? ifNull : q.text(field);
}

}  // namespace

推送合同信息 读取合同信息(const Database& db, const QString& 合同编号, 合同信息变体 变体) {
  const 变体规则 r = 规则(变体);
  推送合同信息 c;
  // Filled in before the query so that the early return carries them. Under variant B a missing
  // contract thus gives 未知 as the office name, while a contract whose office name is NULL gives
  // empty text.
  c.管理处代号 = c.管理处名称 = c.对方单位 = c.客户编号 = 中台未知;
  c.座落 = r.无合同座落;
  Query q = db.query(
      "SELECT h.ID, h.对方单位, h.客户编号, h.座落, g.GYD_DH, g.GYD_Name "
      "FROM 合同信息 h JOIN 设置管理处 g ON h.区域代号 = g.GYD_DH "
      "WHERE h.合同编号 = ?",
      {合同编号});
  if (!q.next()) return c;
  c.管理处名称 = textOr(q, "GYD_Name", r.空管理处);
  c.管理处代号 = textOr(q, "GYD_DH", r.空管理处);
  c.对方单位 = textOr(q, "对方单位", r.空对方);
  c.客户编号 = textOr(q, "客户编号", r.空对方);
  // This fallback does not depend on the variant: under A, a NULL 座落 gives 未知 although a missing
  // contract gives empty text.
  c.座落 = textOr(q, "座落", 中台未知);
  c.ID = q.integer("ID");
  return c;
}

中台项目信息 读取项目编号(const Database& db, const QString& 管理处代号, qint64 合同ID) {
  中台项目信息 p;
  // The units are matched in a subquery rather than joined, so several units in one building do
  // not repeat its dictionary row.
  Query q = db.query(
      "SELECT 项目名称, 项目编号, zt_lyid FROM 澜栖中台接口字典 "
      "WHERE gyd_dh = ? AND l_id IN ("
      "  SELECT l.L_ID FROM 合同单元信息 u "
      "  JOIN 室表 s ON u.单元ID = s.S_ID "
      "  JOIN 楼表 l ON s.L_ID = l.L_ID "
      "  WHERE u.合同ID = ?) "
      "ORDER BY l_id, ID",
      {管理处代号, 合同ID});
  if (!q.next()) return p;
  p.项目名称 = textOr(q, "项目名称", 中台未知);
  p.项目编号 = textOr(q, "项目编号", 中台未知);
  p.zt_lyid = textOr(q, "zt_lyid", 中台未知);
  return p;
}

QString 读取客户中台编号(const Database& db, const QString& 客户编号) {
  Query q = db.query("SELECT companyCode FROM 客户信息 WHERE 客户编号 = ?", {客户编号});
  return q.next() ? textOr(q, "companyCode", 中台未知) : 中台未知;
}

QString 读取收费项目名称(const Database& db, const QString& 收费项目代号) {
  Query q = db.query("SELECT XM FROM SetupSFXM WHERE DH = ?", {收费项目代号});
  return q.next() ? textOr(q, "XM", 中台未知) : 中台未知;
}
