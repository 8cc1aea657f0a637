/*
 * Reads an office's lease contracts for display and works out which actions a contract offers.
 * 读取合同列表 combines the office, the conditions from 选项条件 and the building scope into one query. The
 * number of a listed contract leads through 读取合同 to its full row, and that row's ID selects its
 * unit rows. The three 读取合同单元 overloads share one query and differ only in the end-date condition
 * they append. 显示规则 works on the loaded row and a given day without touching the database, so its
 * answer is only as fresh as that row.
 */
#include "contracts/contract_register.h"

#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

namespace contracts {

QString 状态选项标题(状态选项 o) {
  // Indexed by the enum value, so the order must match 状态选项; a new option needs its title at the
  // same position.
  static const char* const titles[] = {"履行中", "已中止", "新合同", "审批中", "待签约", "待生效", "审批未通过", "全部"};
  return QString::fromUtf8(titles[int(o)]);
}

QString 合同列表行::节点文本() const {
  QString text = 合同编号 + " " + 对方单位;
  if (已中止) text += " " + 合同状态;
  return text;
}

namespace {

// The conditions an option adds on 合同信息 (alias h), with their values.
property::Condition 选项条件(状态选项 o) {
  using namespace 合同状态;
  switch (o) {
    case 状态选项::履行中:
      return {"h.合同中止日期 IS NULL AND h.合同生效日期 IS NOT NULL AND h.合同状态 = ?", {履行中}};
    case 状态选项::已中止:
      // 合同中止提交 sets the termination date together with 中止提交, so a contract appears here as soon as
      // its termination is requested.
      return {"h.合同中止日期 IS NOT NULL AND h.合同状态 IN (?, ?)", {已中止, 中止提交}};
    case 状态选项::新合同:
      return {"h.合同中止日期 IS NULL AND h.提交日期 IS NULL AND h.合同状态 = ?", {未提交}};
    case 状态选项::审批中:
      return {"h.提交日期 IS NOT NULL AND h.流转结束日期 IS NULL AND h.合同状态 = ?", {审批中}};
    case 状态选项::待签约:
      // Tests no status text: approved and without a signing date is enough.
      return {"h.提交日期 IS NOT NULL AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1 AND h.合同签订日期 IS NULL", {}};
    case 状态选项::待生效:
      return {"h.提交日期 IS NOT NULL AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1 AND h.合同签订日期 IS NOT NULL "
              "AND h.合同生效日期 IS NULL AND h.合同状态 = ?",
              {签约完成}};
    case 状态选项::审批未通过:
      return {"h.提交日期 IS NOT NULL AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 0 AND h.合同状态 = ?",
              {审批不通过}};
    // Falls through to a condition that is always true, so the caller can join it with AND like
    // the others.
    case 状态选项::全部:
      break;
  }
  return {"1 = 1", {}};
}

QString 两位小数(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("0.00");
  return Money::fromVariant(v).toString2();
}

}  // namespace

std::vector<合同列表行> 读取合同列表(const Database& db, const QString& 管理处代号, const QString& 楼域范围串,
                              状态选项 选项) {
  std::vector<合同列表行> rows;
  const property::Condition scope = property::楼域范围条件("s.L_ID", 楼域范围串);
  // A scope condition without bound values means no building was given; the list is then empty and
  // no query runs.
  if (scope.params.isEmpty()) return rows;
  const property::Condition option = 选项条件(选项);
  // A contract is listed once however many of its units lie in the scope.
  // The office's contracts drive: each one's units are looked up by the
  // contract (OFFSET 0 keeps PostgreSQL from turning the test into a join
  // over every office's contract units, which grows with the others).
  const QString sql =
      "SELECT h.合同编号, h.对方单位, h.合同中止日期, h.合同状态 FROM 合同信息 h "
      "INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号 "
      "WHERE h.区域代号 = ? AND t.合同类型 = '租赁合同' AND " +
      option.sql +
      " AND EXISTS (SELECT 1 FROM 合同单元信息 u INNER JOIN 室表 s ON u.单元ID = s.S_ID "
      "WHERE u.合同ID = h.ID AND " +
      scope.sql + " LIMIT 1 OFFSET 0) ORDER BY h.合同编号";
  // Values are bound by position: office, option, scope, in the order their placeholders stand in
  // the SQL.
  QVariantList params{管理处代号};
  params += option.params;
  params += scope.params;
  Query q = db.query(sql, params);
  // ORDER BY puts equal numbers next to each other, so remembering one is enough to drop repeats.
  QString last;
  while (q.next()) {
    合同列表行 r;
    r.合同编号 = q.text("合同编号");
    // Two types named "租赁合同" under one code would list a contract twice.
    if (!rows.empty() && r.合同编号 == last) continue;
    r.对方单位 = q.text("对方单位");
    r.合同状态 = q.text("合同状态");
    r.已中止 = !q.isNull("合同中止日期");
    last = r.合同编号;
    rows.push_back(r);
  }
  return rows;
}

std::optional<合同记录> 读取合同(const Database& db, const QString& 合同编号) {
  Query q = db.query("SELECT * FROM 合同信息 WHERE 合同编号 = ? ORDER BY ID", {合同编号});
  if (!q.next()) return std::nullopt;
  合同记录 r;
  r.ID = q.integer("ID");
  r.合同编号 = q.text("合同编号");
  r.合同名称 = q.text("合同名称");
  r.对方单位 = q.text("对方单位");
  r.客户编号 = q.text("客户编号");
  r.座落 = q.text("座落");
  r.主要条款 = q.text("主要条款");
  r.对方签约人 = q.text("对方签约人");
  r.签约人 = q.text("签约人");
  r.合同状态 = q.text("合同状态");
  r.中止原因 = q.text("中止原因");
  r.存档合同编号 = q.text("存档合同编号");
  r.续签原合同编号 = q.text("续签原合同编号");
  r.对应续约合同编号 = q.text("对应续约合同编号");
  r.面积文本 = 两位小数(q.value("面积"));
  r.合同金额文本 = 两位小数(q.value("合同金额"));
  r.起租日期 = q.date("起租日期");
  r.终止日期 = q.date("终止日期");
  r.提交日期 = q.date("提交日期");
  r.流转结束日期 = q.date("流转结束日期");
  r.合同签订日期 = q.date("合同签订日期");
  r.合同生效日期 = q.date("合同生效日期");
  r.合同中止日期 = q.date("合同中止日期");
  r.作废日期 = q.date("作废日期");
  // NULL stays an empty optional, keeping "no result yet" apart from a refusal.
  if (!q.isNull("流转通过")) r.流转通过 = q.boolean("流转通过");
  return r;
}

namespace {

// 条件 is appended after the contract test, so params must start with the contract ID. The inner
// joins leave out a unit row whose 室表 or 楼表 row does not exist.
std::vector<合同单元行> 合同单元行列表(const Database& db, const QString& 条件, const QVariantList& params) {
  std::vector<合同单元行> rows;
  Query q = db.query("SELECT u.ID, u.单元ID, u.终止日期, s.室, s.建筑面积, " + property::楼宇地址SQL("l") +
                         " AS 楼域 FROM 合同单元信息 u INNER JOIN 室表 s ON u.单元ID = s.S_ID "
                         "INNER JOIN 楼表 l ON s.L_ID = l.L_ID WHERE u.合同ID = ?" +
                         条件 + " ORDER BY u.ID",
                     params);
  while (q.next()) {
    合同单元行 r;
    r.行ID = q.integer("ID");
    r.单元ID = q.integer("单元ID");
    r.楼域 = q.text("楼域");
    r.单元名称 = q.text("室");
    r.面积 = q.isNull("建筑面积") ? QString() : Money::fromVariant(q.value("建筑面积")).toPlainString();
    r.终止日期 = q.date("终止日期");
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

std::vector<合同单元行> 读取合同单元(const Database& db, qint64 合同ID) {
  return 合同单元行列表(db, QString(), {合同ID});
}

// For 截至日 31 May the bound is 1 June 00:00, exclusive: an end at 31 May 15:00 is listed, one at 1
// June 00:00 is not.
std::vector<合同单元行> 读取合同单元(const Database& db, qint64 合同ID, const QDate& 截至日) {
  // An end date is compared as a day: one stored with a time of day on the
  // day itself still counts as not after it.
  return 合同单元行列表(db, " AND (u.终止日期 IS NULL OR u.终止日期 < ?)", {合同ID, 截至日.addDays(1)});
}

std::vector<合同单元行> 读取合同单元(const Database& db, qint64 合同ID, const QDateTime& 截至时刻) {
  return 合同单元行列表(db, " AND (u.终止日期 IS NULL OR u.终止日期 <= ?)", {合同ID, 截至时刻});
}

// The blocks run in order and later ones override earlier ones: dates first propose signing,
// taking effect or termination, then the workflow stage and a waiting renewal withdraw them. An
// unsubmitted contract, for example, gets Command18 from its missing signing date and loses it
// again below, while 日历按钮 stays 15.
操作状态 显示规则(const 合同记录& r, const QDate& today) {
  操作状态 s;
  // Signing and taking effect, from the three status dates.
  const bool 签订 = r.合同签订日期.isValid(), 生效 = r.合同生效日期.isValid(), 中止 = r.合同中止日期.isValid();
  s.Command18标题 = 签订 ? "合同生效" : "合同签订";
  if (!签订) {
    s.Command18 = true;
    s.日历按钮 = 15;
  } else if (!生效) {
    s.Command18 = true;
    s.日历按钮 = 26;
  } else if (!中止) {
    s.Command19 = true;
    s.日历按钮 = 12;
  } else {
    s.日历按钮 = 0;
  }
  s.状态文本 = r.合同状态;
  if (r.合同状态 == 合同状态::履行中) {
    // The end day itself counts as expired: with 终止日期 equal to today the suffix already appears.
    if (r.终止日期.isValid() && r.终止日期 <= today) s.状态文本 += "(已到期)";
    s.Command19 = true;
  }
  // Where the contract stands in its workflow.
  s.Command9标题 = "提交";
  const bool 已提交 = r.提交日期.isValid(), 流转结束 = r.流转结束日期.isValid();
  // Tested before the submission date, so a voided contract that was never submitted gets no edit
  // or delete buttons.
  if (中止 || r.作废日期.isValid()) {
    s.Command18 = s.Command19 = false;
  } else if (!已提交) {
    s.Command2 = s.Command9 = s.Command3 = s.Command10 = true;
    s.Command18 = s.Command19 = false;
    s.编辑按钮 = s.单元按钮可见 = true;
  } else if (!流转结束) {
    s.Command9标题 = "流转情况";
    s.Command9 = true;
    s.Command18 = s.Command19 = false;
  } else if (r.流转通过.value_or(false)) {
    // The only submitted stage that keeps Command18 and Command19 as set above. An ended approval
    // without a recorded result is handled like a refusal.
    s.Command9标题 = "流转情况";
    s.Command9 = s.Command10 = true;
  } else {
    s.Command9标题 = "流转情况";
    s.Command9 = true;
    s.Command18 = s.Command19 = false;
  }
  // A renewal waiting to take effect on either side.
  if (!中止 && !r.对应续约合同编号.isEmpty()) {
    // Must follow the blocks that set Command19. 合同中止提交 repeats this test in its UPDATE, so the
    // request would be refused there too.
    s.说明 = "说明：有未生效的续签合同，不能中止合同！";
    s.Command19 = false;
  } else if (!生效 && !r.续签原合同编号.isEmpty()) {
    s.说明 = "说明：续签合同生效将继承原合同的租赁单元以及表具，并中止原合同！";
    s.续签原合同 = r.续签原合同编号;
  }
  return s;
}

// Depends on the chosen list option, not on the contract's own status: under 全部 even an
// unsubmitted contract gives {16}. For 新合同 the result is 0 to 10, 13, 15 and 16.
std::vector<int> 可编辑字段(状态选项 o) {
  switch (o) {
    case 状态选项::新合同: {
      std::vector<int> all;
      for (int i = 0; i <= 16; ++i)
        if (i != 11 && i != 12 && i != 14) all.push_back(i);
      return all;
    }
    case 状态选项::履行中:
      return {15};
    default:
      return {16};
  }
}

}  // namespace contracts
