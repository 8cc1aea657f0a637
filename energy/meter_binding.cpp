/*
 * Reads and writes the bindings of meters to units of lease contracts. One group of functions
 * lists meters, contract units or buildings as tree rows, and a second turns one binding or meter
 * into the texts of a panel. The last group takes a binding through its life: 检查关联 tests the
 * input, 保存关联 adds or changes, 终止关联 sets the end date, and 删除关联 removes bindings only once they
 * have ended. In the queries a contract counts as approved when 流转结束日期 is set and 流转通过 is 1, and
 * as running while 合同中止日期 is null. Values are bound by position, so each parameter list must
 * follow the order of the question marks in its SQL.
 */
#include "energy/meter_binding.h"

#include "property/property_common.h"
#include "toolkit/clock/clock.h"

namespace energy {

namespace {

// A null that still carries the text type, so that an empty box is stored as NULL and not as an
// empty string.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant textOrNull(const QString& s) { return s.isEmpty() ? nullText() : QVariant(s); }

// The caller picks the text for NULL to suit the column: "0" for a reading, "1" for a multiplier,
// nothing where the box should stay empty.
QString plain(const Query& q, const QString& field, const QString& whenNull) {
  return q.isNull(field) ? whenNull : q.money(field).toPlainString();
}

// The user's buildings of an office: "l" is 楼表.
property::Condition 楼宇条件(const QString& 管理处, const QString& 楼域范围列表) {
  property::Condition c = property::楼域范围条件("l.L_ID", 楼域范围列表);
  // The office's question mark now stands before those of the scope, so its value must go to the
  // front of the list too; moving only one of them would bind values to the wrong places.
  c.sql = "l.管理处 = ? AND " + c.sql;
  c.params.prepend(管理处);
  return c;
}

}  // namespace

// Only a null party drops the brackets. With contract "HT01", a null party gives "HT01" and an
// empty one "HT01【】", which is why the readers keep NULL as a null string.
QString 合同文本(const QString& 合同编号, const QString& 对方单位) {
  return 对方单位.isNull() ? 合同编号 : 合同编号 + "【" + 对方单位 + "】";
}

// Takes the number back out of a text built by 合同文本: "HT01【甲方】" gives "HT01", and a text without
// the bracket is returned whole.
QString 合同文本编号(const QString& text) {
  const qsizetype at = text.indexOf("【");
  return at < 0 ? text : text.left(at);
}

Money 前导数值(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool point = false, digit = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else break;
  }
  // A lone sign or point is no number and counts as zero without being parsed.
  if (!digit) return Money();
  return Money::parse(t.left(i)).value_or(Money());
}

// The namespace is spelled out because inside the member the bare name finds the member itself,
// which takes no arguments.
QString 关联表具行::合同文本() const { return energy::合同文本(合同编号, 对方单位); }
QString 终止关联行::合同文本() const { return energy::合同文本(合同编号, 对方单位); }
QString 合同单元行::合同文本() const { return energy::合同文本(合同编号, 对方单位); }
QString 合同单元行::单元文本() const {
  // With address "1栋", room "302" and meter "D001" the text is "1栋302室<D001>"; without a meter it
  // ends in "<无关联表具>".
  return DZ + 室 + "室" + (表具编号.isEmpty() ? QString("<无关联表具>") : "<" + 表具编号 + ">");
}

std::vector<收费项目行> 读取抄表收费项目(const Database& db) {
  Query q = db.query(
      "SELECT DH, XM FROM SetupSFXM WHERE 收费类别 IN ('日常收费', '代收费') AND 终止日期 IS NULL ORDER BY DH");
  std::vector<收费项目行> out;
  while (q.next()) out.push_back({q.text("DH"), q.text("XM")});
  return out;
}

// Lists the meters not taken out of use, with one row for each current binding under a running,
// approved contract. A meter with several such bindings therefore appears several times.
std::vector<关联表具行> 读取表具关联树(const Database& db, const QString& 管理处, const QString& 种类) {
  // The current bindings are joined, not filtered after the join: a meter
  // whose bindings have all ended is listed unbound, ready to be bound again
  // (an ended binding that readings name is never deleted). A current binding
  // without contract (a large owner's) lists the meter unbound, once however
  // many it has; one of a terminated or unapproved contract is left out.
  const Dialect& d = db.dialect();
  // Sorting by length first puts "D9" before "D10". The order also keeps the rows of one meter
  // together, which the check for repeated unbound rows needs. The selected columns and the enum
  // below must stay in the same order.
  Query q = db.query(
      "SELECT m.电表编号, m.状态, b.设置ID, b.合同编号, c.对方单位, c.合同中止日期 "
      "FROM 电表设置 m "
      "LEFT JOIN 单元表具设置 b ON b.表具编号 = m.电表编号 AND b.终止日期 IS NULL "
      "LEFT JOIN 合同信息 c ON c.合同编号 = b.合同编号 "
      "WHERE m.管理处 = ? AND m.种类 = ? AND m.停用日期 IS NULL AND (b.设置ID IS NULL OR b.合同编号 IS NULL OR "
      "b.合同编号 = '' OR (c.合同中止日期 IS NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1)) "
      "ORDER BY " +
          d.length("m.电表编号") + ", m.电表编号, b.设置ID",
      {管理处, 种类});
  // The columns by position, as selected: a tree of thousands of meters.
  enum { k电表编号, k状态, k设置ID, k合同编号, k对方单位, k合同中止日期 };
  std::vector<关联表具行> out;
  QString unboundListed;  // the meter last listed unbound
  while (q.next()) {
    关联表具行 r;
    r.电表编号 = q.text(k电表编号);
    const QVariant state = q.value(k状态);
    // A meter without a stored state counts as not in use.
    r.在用 = !state.isNull() && dbvalue::integer(state) == 1;
    const QVariant contract = q.value(k合同编号);
    if (!contract.isNull() && !dbvalue::text(contract).isEmpty()) {
      r.设置ID = dbvalue::integer(q.value(k设置ID));
      r.合同编号 = dbvalue::text(contract);
      const QVariant party = q.value(k对方单位);
      r.对方单位 = party.isNull() ? QString() : dbvalue::text(party);
      r.合同已中止 = !q.value(k合同中止日期).isNull();
    } else {
      // A meter D1 with two current bindings but no contract on either comes as two rows, and the
      // second is skipped here. While the list is empty nothing can be a repeat, so a first meter
      // with an empty number is still listed.
      if (!out.empty() && unboundListed == r.电表编号) continue;
      unboundListed = r.电表编号;
    }
    out.push_back(std::move(r));
  }
  return out;
}

namespace {
关联表具行 meterRow(const Query& q) {
  关联表具行 r;
  r.电表编号 = q.text("电表编号");
  r.在用 = !q.isNull("状态") && q.integer("状态") == 1;
  return r;
}
// Called only when a binding applies; without the call the row stays as meterRow made it and shows
// the meter unbound.
void takeBinding(关联表具行& r, const Query& q) {
  r.设置ID = q.integer("设置ID");
  r.合同编号 = q.text("合同编号");
  r.对方单位 = q.isNull("对方单位") ? QString() : q.text("对方单位");
  r.合同已中止 = !q.isNull("合同中止日期");
}
// A binding on a unit of the user's buildings under its own running approved
// contract ("b" the binding, "c" the contract, "l" the building).
const QString kRunningBinding =
    "FROM 单元表具设置 b JOIN 合同信息 c ON c.合同编号 = b.合同编号 JOIN 室表 s ON s.S_ID = b.单元ID "
    "JOIN 楼表 l ON l.L_ID = s.L_ID "
    "WHERE b.ZH_ID IS NULL AND c.合同中止日期 IS NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 AND ";
}  // namespace

// Each meter gives exactly one row here. All meters are read first, then one query per meter looks
// for its binding, so the cost grows with the number of meters. kRunningBinding ends in "AND", so
// a condition must follow it directly.
std::vector<关联表具行> 逐表装入表具关联树(const Database& db, const QString& 管理处, const QString& 种类,
                                           const QString& 楼域范围列表) {
  const property::Condition scope = 楼宇条件(管理处, 楼域范围列表);
  std::vector<关联表具行> out;
  Query m = db.query("SELECT 电表编号, 状态 FROM 电表设置 WHERE 管理处 = ? AND 种类 = ? AND 停用日期 IS NULL",
                     {管理处, 种类});
  while (m.next()) out.push_back(meterRow(m));
  for (关联表具行& r : out) {
    // Kind and meter number come before the scope's values because their question marks stand
    // first in the SQL.
    QVariantList params{种类, r.电表编号};
    params += scope.params;
    // The unit is still in the contract.
    Query q = db.query("SELECT b.设置ID, b.合同编号, c.对方单位, c.合同中止日期 " + kRunningBinding +
                           "b.表具种类 = ? AND b.终止日期 IS NULL AND b.表具编号 = ? AND " + scope.sql +
                           " AND EXISTS (SELECT 1 FROM 合同单元信息 u WHERE u.合同ID = c.ID AND u.单元ID = s.S_ID "
                           "AND u.终止日期 IS NULL) ORDER BY b.设置ID",
                       params);
    // Only the first row is read, so among several matching bindings the one with the lowest 设置ID
    // is shown.
    if (q.next()) takeBinding(r, q);
  }
  return out;
}

// Does the work in one query instead of one per meter. It has no test of 停用日期, so stopped meters
// are listed as well.
std::vector<关联表具行> 装入电表关联树(const Database& db, const QString& 管理处, const QString& 种类,
                                       const QString& 楼域范围列表, bool 仅已终止) {
  const property::Condition scope = 楼宇条件(管理处, 楼域范围列表);
  // The scope condition sits in the joined subquery, ahead of the outer WHERE, so its values go in
  // before office and kind.
  QVariantList params = scope.params;
  params << 管理处 << 种类;
  Query q = db.query(
      "SELECT m.电表编号, m.状态, x.设置ID, x.合同编号, x.对方单位, x.合同中止日期, x.终止日期 FROM 电表设置 m LEFT "
      "JOIN "
      "(SELECT b.表具编号, b.设置ID, b.合同编号, b.终止日期, c.对方单位, c.合同中止日期 " +
          kRunningBinding + "b.表具种类 = '电表' AND " + (仅已终止 ? "b.终止日期 IS NOT NULL AND " : "") + scope.sql +
          ") x ON x.表具编号 = m.电表编号 WHERE m.管理处 = ? AND m.种类 = ? ORDER BY m.电表编号, x.设置ID",
      params);
  std::vector<关联表具行> out;
  while (q.next()) {
    // A meter with several bindings comes as several rows, which the ORDER BY keeps side by side.
    // Only the first of them makes a list entry.
    if (!out.empty() && out.back().电表编号 == q.text("电表编号")) continue;
    关联表具行 r = meterRow(q);
    if (!q.isNull("设置ID") && q.isNull("终止日期")) takeBinding(r, q);
    out.push_back(std::move(r));
  }
  return out;
}

// Gives one row per ended binding, so a meter can appear more than once. Whether the contract is
// approved or still running is not tested; a terminated one is only marked in 合同已中止. Bindings of
// owner accounts (ZH_ID set) are left out.
std::vector<终止关联行> 读取终止关联树(const Database& db, const QString& 管理处, const QString& 种类,
                                  const QString& 楼域范围列表) {
  const Dialect& d = db.dialect();
  const property::Condition scope = 楼宇条件(管理处, 楼域范围列表);
  QVariantList params{种类};
  params += scope.params;
  Query q = db.query(
      "SELECT b.设置ID, b.表具编号, b.合同编号, c.对方单位, c.合同中止日期 "
      "FROM 单元表具设置 b JOIN 合同信息 c ON c.合同编号 = b.合同编号 "
      "JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
      "WHERE b.终止日期 IS NOT NULL AND b.表具种类 = ? AND b.ZH_ID IS NULL AND " + scope.sql +
          " ORDER BY " + d.length("b.表具编号") + ", b.表具编号, b.设置ID",
      params);
  std::vector<终止关联行> out;
  while (q.next()) {
    终止关联行 r;
    r.设置ID = q.integer("设置ID");
    r.表具编号 = q.text("表具编号");
    r.合同编号 = q.text("合同编号");
    r.对方单位 = q.isNull("对方单位") ? QString() : q.text("对方单位");
    r.合同已中止 = !q.isNull("合同中止日期");
    out.push_back(std::move(r));
  }
  return out;
}

// Finds the unit a binding belongs to, or nothing when the binding is not of this meter, the
// building lies outside the user's scope or office, or no fitting contract holds the unit. That
// contract is sought by unit alone, so it need not be the one the binding names.
std::optional<关联单元> 读取关联单元(const Database& db, const QString& 电表编号, qint64 设置ID, const QString& 管理处,
                                     const QString& 楼域范围列表, bool 履行中) {
  const property::Condition scope = 楼宇条件(管理处, 楼域范围列表);
  QVariantList params{设置ID, 电表编号};
  params += scope.params;
  // Some approved contract holds the unit: for the current view one that
  // runs and still holds it.
  const QString held =
      " AND EXISTS (SELECT 1 FROM 合同单元信息 u JOIN 合同信息 c ON c.ID = u.合同ID WHERE u.单元ID = s.S_ID AND "
      "c.流转结束日期 IS NOT NULL AND c.流转通过 = 1" +
      QString(履行中 ? " AND c.合同中止日期 IS NULL AND u.终止日期 IS NULL" : "") + ")";
  // The text in held adds no question marks, so the parameters end with those of the scope.
  Query q = db.query("SELECT s.L_ID, s.S_ID, s.室, " + property::楼宇地址SQL("l") +
                         " AS DZ FROM 单元表具设置 b JOIN 室表 s ON s.S_ID = b.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                         "WHERE b.设置ID = ? AND b.表具编号 = ? AND " +
                         scope.sql + held,
                     params);
  if (!q.next()) return std::nullopt;
  关联单元 u;
  u.L_ID = q.integer("L_ID");
  u.S_ID = q.integer("S_ID");
  u.设置ID = 设置ID;
  u.室 = q.text("室");
  u.DZ = q.text("DZ");
  return u;
}

// Lists the approved contracts with their units and the meters now bound there. The binding is
// joined by unit only: a unit with two current bindings gives two rows for the same contract, and
// one with none gives a single row with a NULL meter number.
std::vector<合同单元行> 读取合同单元树(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                bool 已中止) {
  const Dialect& d = db.dialect();
  const property::Condition scope = 楼宇条件(管理处, 楼域范围列表);
  // Every link of a contract to a unit is taken, also one that has ended.
  const QString state = 已中止 ? "c.合同中止日期 IS NOT NULL" : "c.合同中止日期 IS NULL";
  const QVariantList params = scope.params;
  // The address is put together once per row, in the inner query, and the
  // rows are ordered by it outside.
  Query q = db.query(
      "SELECT t.合同编号, t.对方单位, t.合同中止日期, t.L_ID, t.S_ID, t.室, t.DZ, t.表具编号 FROM ("
      "SELECT c.合同编号, c.对方单位, c.合同中止日期, s.L_ID, s.S_ID, s.室, " + property::楼宇地址SQL("l") +
          " AS DZ, b.表具编号 "
          "FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 s ON s.S_ID = u.单元ID "
          "JOIN 楼表 l ON l.L_ID = s.L_ID "
          "LEFT JOIN 单元表具设置 b ON b.单元ID = s.S_ID AND b.终止日期 IS NULL "
          "WHERE c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 AND " + state + " AND " + scope.sql +
          ") t ORDER BY t.合同编号, " + d.length("t.DZ") + ", t.DZ, COALESCE(t.室, ''), t.S_ID, t.表具编号",
      params);
  // The columns by position, as selected: the units of thousands of contracts.
  enum { k合同编号, k对方单位, k合同中止日期, kL_ID, kS_ID, k室, kDZ, k表具编号 };
  std::vector<合同单元行> out;
  while (q.next()) {
    合同单元行 r;
    r.合同编号 = q.text(k合同编号);
    const QVariant party = q.value(k对方单位);
    r.对方单位 = party.isNull() ? QString() : dbvalue::text(party);
    r.合同中止日期 = dbvalue::date(q.value(k合同中止日期));
    r.L_ID = dbvalue::integer(q.value(kL_ID));
    r.S_ID = dbvalue::integer(q.value(kS_ID));
    r.室 = q.text(k室);
    r.DZ = q.text(kDZ);
    r.表具编号 = q.text(k表具编号);
    out.push_back(std::move(r));
  }
  return out;
}

namespace {
// A contract without a termination date has an invalid date here and gets no ending.
QString 中止后缀(const QDate& d) { return d.isValid() ? QStringLiteral(" 合同已中止") : QString(); }

// Runs the same query once per building in scope. A building without matching rows stays in the
// result with an empty list of nodes.
std::vector<楼宇树楼宇> 楼宇树(const Database& db, const QString& 管理处, const QString& 楼域范围列表, bool 已中止,
                               bool 按合同) {
  const Dialect& d = db.dialect();
  // The unit's link and its contract, approved; running or terminated.
  const QString state = 已中止 ? "(c.合同中止日期 IS NOT NULL OR u.终止日期 IS NOT NULL)"
                               : "c.合同中止日期 IS NULL AND u.终止日期 IS NULL";
  // The conditions on c in the WHERE clause drop the rows that the left joins fill with NULL, so a
  // unit without an approved contract is not listed.
  const QString from =
      " FROM 室表 s LEFT JOIN 合同单元信息 u ON u.单元ID = s.S_ID LEFT JOIN 合同信息 c ON c.ID = u.合同ID "
      "WHERE s.L_ID = ? AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 AND " +
      state;
  // DISTINCT makes a contract with three units in the building appear once instead of three times.
  // The contract form selects neither S_ID nor 室, so the loop below must not read them then.
  const QString sql = 按合同 ? "SELECT DISTINCT c.合同编号, c.对方单位, c.合同中止日期" + from + " ORDER BY c.合同编号"
                             : "SELECT s.S_ID, s.室, c.合同编号, c.对方单位, c.合同中止日期" + from + " ORDER BY " +
                                   d.length("COALESCE(s.室, '')") + ", s.室, s.S_ID";
  std::vector<楼宇树楼宇> out;
  for (const property::范围楼宇& b : property::范围内楼宇(db, 管理处, 楼域范围列表)) {
    楼宇树楼宇 building{b.L_ID, b.地址, {}};
    Query q = db.query(sql, {b.L_ID});
    while (q.next()) {
      楼宇树节点 n;
      if (!按合同) {
        n.S_ID = q.integer("S_ID");
        n.室 = q.text("室");
      }
      n.合同编号 = q.text("合同编号");
      n.对方单位 = q.text("对方单位");
      n.合同中止日期 = q.date("合同中止日期");
      building.节点.push_back(std::move(n));
    }
    out.push_back(std::move(building));
  }
  return out;
}
}  // namespace

// Room "302", contract "HT01" and party "甲方" give "302【HT01 甲方】", followed by " 合同已中止" once the
// contract has a termination date.
QString 楼宇树节点::单元文本() const { return 室 + "【" + 合同编号 + " " + 对方单位 + "】" + 中止后缀(合同中止日期); }
QString 楼宇树节点::合同文本() const { return 合同编号 + "【" + 对方单位 + "】" + 中止后缀(合同中止日期); }

std::vector<楼宇树楼宇> 读取楼宇单元树(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                       bool 已中止) {
  return 楼宇树(db, 管理处, 楼域范围列表, 已中止, false);
}

std::vector<楼宇树楼宇> 读取楼宇合同树(const Database& db, const QString& 管理处, const QString& 楼域范围列表,
                                       bool 已中止) {
  return 楼宇树(db, 管理处, 楼域范围列表, 已中止, true);
}

namespace {
// The columns of a binding that both panel displays show alike.
template <class Values>
void takeBindingColumns(Values& v, const Query& q) {
  v.起始抄见数 = plain(q, "起始抄见数", "0");
  v.谷时起始抄见数 = plain(q, "谷时起始抄见数", "0");
  v.项目ID = q.text("项目ID");
  v.固定补贴 = q.boolean("固定补贴");
  v.收附加费 = q.boolean("收附加费");
  v.附加费项目ID = q.text("附加费项目ID");
  v.分摊 = q.boolean("分摊");
  // A missing multiplier shows as 1, the factor that changes nothing, while missing readings show
  // as 0.
  v.倍率 = plain(q, "倍率", "1");
  v.终止日期 = property::日期文本(q.date("终止日期"));
  v.备注 = q.text("备注");
}
}  // namespace

std::optional<关联面板值> 读取关联(const Database& db, qint64 设置ID) {
  // A binding whose meter is no longer in the register shows nothing.
  Query q = db.query(
      "SELECT b.*, m.属性 AS 表具属性 FROM 单元表具设置 b JOIN 电表设置 m ON m.电表编号 = b.表具编号 "
      "WHERE b.设置ID = ?",
      {设置ID});
  if (!q.next()) return std::nullopt;
  关联面板值 v;
  v.电表编号 = q.text("表具编号");
  // The attribute comes from the meter register, not from the binding's own 表具属性编号; 保存关联 writes
  // the register's value on each save.
  v.属性编号 = q.text("表具属性");
  takeBindingColumns(v, q);
  // The "0" shown for a missing month does not pass 是年月, so the binding cannot pass 检查关联 again
  // until a real month is entered.
  v.起始年月 = q.isNull("起始年月") ? QString("0") : q.text("起始年月");
  v.处理流程 = q.isNull("处理流程") ? -1 : int(q.integer("处理流程"));
  // The price with the four decimals the unit-price calculation writes.
  v.固定单价 = q.isNull("固定单价") ? QString("0") : q.money("固定单价").toString4();
  v.固定补贴金额 = q.isNull("固定补贴金额") ? QString("0") : q.money("固定补贴金额").toString2();
  v.附加费费率 = plain(q, "附加费费率", "0");
  return v;
}

// Supplies the panel's first values from the meter's own register row, for use when no binding is
// read. Nothing comes back when the number is not in the register.
std::optional<关联面板值> 读取表具初值(const Database& db, const QString& 电表编号) {
  Query q = db.query("SELECT * FROM 电表设置 WHERE 电表编号 = ?", {电表编号});
  if (!q.next()) return std::nullopt;
  // A meter never bound, or bound without a contract, shows its price mode
  // and subsidy formatted; one whose bindings have all ended, as stored.
  const bool formatted = db.exists("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = ? AND 终止日期 IS NULL", {电表编号}) ||
                         !db.exists("SELECT 1 FROM 单元表具设置 WHERE 表具编号 = ?", {电表编号});
  关联面板值 v;
  v.电表编号 = q.text("电表编号");
  v.属性编号 = q.text("属性");
  v.起始抄见数 = plain(q, "初始数", "0");
  v.谷时起始抄见数 = plain(q, "谷时初始数", "0");
  const QDate installed = q.date("安装日期");
  // A meter installed on 15 March 2024 proposes "202403" as its first month; without a date the
  // text is "0".
  v.起始年月 = installed.isValid() ? installed.toString("yyyyMM") : QString("0");
  if (formatted) {
    v.固定单价 = q.isNull("单价测算") ? QString("0") : q.money("单价测算").toString4();
    v.固定补贴金额 = q.isNull("固定补贴数") ? QString("0") : q.money("固定补贴数").toString2();
  } else {
    v.固定单价 = plain(q, "单价测算", "0");
    v.固定补贴金额 = plain(q, "固定补贴数", "0");
  }
  v.倍率 = plain(q, "倍率", "1");
  const bool inUse = !q.isNull("状态") && q.integer("状态") == 1;
  if (!inUse) {
    const QDate stopped = q.date("停用日期");
    const QString reason = q.text("停用原因");
    // A stopped meter explains itself in the remark. When no stop date is stored, today's date
    // stands in its place, so the text can differ from day to day.
    v.备注 = "停用日期:" + property::日期文本(stopped.isValid() ? stopped : Clock::today()) +
             (reason.isEmpty() ? QString("无停用原因") : reason);
  }
  return v;
}

// Looks the binding up by unit, or by contract when 单元ID is 0. There is no test of 终止日期, so an
// ended binding can be shown; of several matches the one with the lowest 设置ID is taken.
std::optional<单元关联面板值> 显示单元关联(const Database& db, const QString& 种类, qint64 单元ID,
                                           const QString& 电表编号, const QString& 合同编号) {
  const QString select =
      "SELECT b.*, a.属性 AS 器具属性, a.业户表 FROM 单元表具设置 b LEFT JOIN 表具属性设置 a ON b.表具属性编号 = "
      "a.编号 "
      "WHERE b.表具种类 = ? AND b.表具编号 = ? AND ";
  Query q = 单元ID != 0 ? db.query(select + "b.单元ID = ? ORDER BY b.设置ID", {种类, 电表编号, 单元ID})
                        : db.query(select + "b.合同编号 = ? ORDER BY b.设置ID", {种类, 电表编号, 合同编号});
  if (!q.next()) return std::nullopt;
  单元关联面板值 v;
  const bool tenants = q.boolean("业户表");
  v.电表编号 = 电表编号;
  v.属性文本 = q.text("器具属性") + (tenants ? "[租户用]" : "");
  v.合同设置 = !tenants;
  // Both NULL and an empty number show as "0000", so this text can mean that no attribute is set.
  v.属性编号 = q.isNull("表具属性编号") || q.text("表具属性编号").isEmpty() ? QString("0000") : q.text("表具属性编号");
  takeBindingColumns(v, q);
  v.起始年月 = q.text("起始年月");
  const int flow = q.isNull("处理流程") ? -1 : int(q.integer("处理流程"));
  // Only 0, 1 and 2 are known formulas; any other stored number is shown as -1, like none.
  v.处理流程 = flow >= 0 && flow <= 2 ? flow : -1;
  // Unlike in 读取关联, a missing price stays empty instead of becoming "0", and a stored one is shown
  // with three decimals.
  v.固定单价 = q.isNull("固定单价") ? QString() : q.money("固定单价").toString(3);
  if (!q.isNull("固定补贴金额")) v.固定补贴金额 = q.money("固定补贴金额").toString2();
  v.附加费费率 = plain(q, "附加费费率", "");
  return v;
}

// Testing each character first keeps out signs and blanks that toInt would accept. "202412"
// passes; "202413" fails on the month and "2024-1" on the dash.
bool 是年月(const QString& text) {
  if (text.size() != 6) return false;
  for (QChar c : text)
    if (c < '0' || c > '9') return false;
  const int year = text.left(4).toInt(), month = text.mid(4).toInt();
  return year >= 0 && month >= 1 && month <= 12;
}

// The first rule broken decides the message and the box named with it, so the order of the tests
// is the order in which the user is led through the input. An empty result means the input may be
// saved.
关联检查 检查关联(const 关联输入& in) {
  // Only an empty box is missing: one of blanks goes on to the next checks
  // (a month of blanks is no month).
  if (in.起始抄见数.isEmpty()) return {"初始抄见数不能为空,请输入数据!", 关联检查::初始抄见数};
  if (in.起始年月.isEmpty()) return {"起始年月不能为空,请输入!", 关联检查::起始年月};
  if (!是年月(in.起始年月)) return {"起始年月输入格式错误,请重新输入! 格式为YYYYMM", 关联检查::起始年月};
  // An empty box or exactly "0" is refused; "0.0" or a negative multiplier
  // is stored as typed.
  if (in.倍率.isEmpty() || in.倍率 == "0")
    return {"倍率不能为 0 , 如果无倍率,即默认为 1 ", 关联检查::无, true};
  // Only formula 0 multiplies by the fixed price, so only there is one required. "0.00" and "abc"
  // both read as zero and are refused.
  if (in.处理流程 == 0 && 前导数值(in.固定单价).isZero()) return {"请输入固定单价!", 关联检查::固定单价};
  if (in.项目ID.isEmpty()) return {"请设置对应收费项目", 关联检查::无};
  if (in.收附加费 && 前导数值(in.附加费费率).isZero()) return {"请输入附加费费率", 关联检查::附加费费率};
  if (in.收附加费 && in.附加费项目ID.isEmpty()) return {"请设置附加费对应收费项目", 关联检查::无};
  return {};
}

// Writes the attribute to the meter register and the rest to the binding, in one transaction.
// Numbers are read with 前导数值, so text that is no number is stored as 0; 检查关联 should have passed
// the input before.
关联保存结果 保存关联(const Database& db, const QString& 电表编号, const QString& 种类, qint64 单元ID,
                    const QString& 合同编号, qint64 设置ID, const 关联输入& in) {
  Transaction t(db);
  // The meter row first: it also holds two workstations binding the same
  // meter one after the other.
  if (db.exec("UPDATE 电表设置 SET 属性 = ? WHERE 电表编号 = ?", {textOrNull(in.属性编号), 电表编号}) == 0)
    return {关联保存结果::表具不存在};
  qint64 id = 设置ID;
  // An id of 0 means that the caller knows of no binding. A current one of the same meter and unit
  // is then changed instead of adding a second beside it.
  if (id == 0) {
    Query q = db.query(
        "SELECT 设置ID FROM 单元表具设置 WHERE 表具编号 = ? AND 单元ID = ? AND 终止日期 IS NULL ORDER BY 设置ID",
        {电表编号, 单元ID});
    if (q.next()) id = q.integer("设置ID");
  }
  // These 16 values are matched by position with the names in columns below, for the UPDATE as
  // well as the INSERT. A new column needs its entry at the same place in both, and one more
  // question mark in the INSERT.
  const QVariantList values{
      textOrNull(in.项目ID),
      种类,
      电表编号,
      in.起始年月,
      前导数值(in.起始抄见数).toVariant(),
      in.收附加费 ? 1 : 0,
      前导数值(in.附加费费率).toVariant(),
      in.固定补贴 ? 1 : 0,
      前导数值(in.固定单价).toVariant(),
      textOrNull(in.备注),
      前导数值(in.谷时起始抄见数).toVariant(),
      前导数值(in.倍率).toVariant(),
      in.处理流程,
      textOrNull(in.附加费项目ID),
      前导数值(in.固定补贴金额).toVariant(),
      in.分摊 ? 1 : 0,
  };
  const QString columns =
      "项目ID, 表具种类, 表具编号, 起始年月, 起始抄见数, 收附加费, 附加费费率, 固定补贴, 固定单价, 备注, "
      "谷时起始抄见数, 倍率, 处理流程, 附加费项目ID, 固定补贴金额, 分摊";
  关联保存结果 result;
  if (id != 0) {
    QString set;
    // Turns the name list into "项目ID = ?, 表具种类 = ?, …". It splits at a comma with one blank, so
    // columns must keep exactly that separator.
    for (const QString& c : columns.split(", ")) set += (set.isEmpty() ? "" : ", ") + c + " = ?";
    QVariantList params = values;
    params << id;
    // The test of 终止日期 guards against a binding ended or deleted since the panel was filled: no
    // row changes and the caller is told instead of an ended binding being revived.
    if (db.exec("UPDATE 单元表具设置 SET " + set + ", 终止日期 = NULL WHERE 设置ID = ? AND 终止日期 IS NULL",
                params) == 0)
      return {关联保存结果::单元已不可用};
    result = {关联保存结果::修改, id};
  } else {
    // A new binding only on a unit of the contract as the unit selection
    // offered it: approved and running.
    if (!db.exists("SELECT 1 FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID WHERE c.合同编号 = ? AND "
                   "u.单元ID = ? AND c.合同中止日期 IS NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1",
                   {合同编号, 单元ID}))
      return {关联保存结果::单元已不可用};
    // Unit, contract and 表具属性编号 are written only when a binding is added; a later change leaves
    // them as they were. With the 16 values they fill the 19 places of the INSERT.
    QVariantList params{单元ID, 合同编号, textOrNull(in.属性编号)};
    params += values;
    const qint64 newId = db.insert("INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具属性编号, " + columns +
                                       ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                   params, "设置ID");
    result = {关联保存结果::新增, newId};
  }
  t.commit();
  return result;
}

// Ends each current binding of this contract, meter and kind, and returns an empty text when at
// least one was ended. Otherwise a second look tells a binding that no longer exists from one that
// had already ended.
QString 终止关联(const Database& db, const QString& 合同编号, const QString& 电表编号, const QString& 种类,
               const QDate& 终止日期) {
  // The day is not compared with the start month: a binding may end before it.
  if (db.exec("UPDATE 单元表具设置 SET 终止日期 = ? WHERE 合同编号 = ? AND 表具编号 = ? AND 表具种类 = ? "
              "AND 终止日期 IS NULL",
              {dbvalue::stored(终止日期), 合同编号, 电表编号, 种类}) > 0)
    return {};
  if (!db.exists("SELECT 1 FROM 单元表具设置 WHERE 合同编号 = ? AND 表具编号 = ? AND 表具种类 = ?",
                 {合同编号, 电表编号, 种类}))
    return "该表具关联已被删除！";
  return "该表具关联已经终止！";
}

// Returns an empty text when the binding is gone, also if it was gone before, and otherwise the
// reason for refusing. Suppose one contract, meter and kind has ended bindings 5, 8 and 9 and
// readings name 8: deleting 5 removes 5 and 9 and keeps 8, while deleting 8 is refused.
QString 删除关联(const Database& db, qint64 设置ID) {
  Transaction t(db);
  Query q = db.query("SELECT 合同编号, 表具编号, 表具种类, 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {设置ID});
  if (!q.next()) return {};  // already gone
  if (q.isNull("终止日期")) return "当前关联不能删除，请先终止关联！";
  // Readings point to their binding by 设置ID, so removing one that is in use would leave them
  // without it.
  if (db.exists("SELECT 1 FROM 单元抄表信息 WHERE 设置ID = ?", {设置ID})) return "该表具关联已有抄表记录，不能删除！";
  // Every ended binding of the contract, meter and kind goes; one that
  // readings name, and a current one, stay.
  db.exec(
      "DELETE FROM 单元表具设置 WHERE 合同编号 = ? AND 表具编号 = ? AND 表具种类 = ? AND 终止日期 IS NOT NULL "
      "AND NOT EXISTS (SELECT 1 FROM 单元抄表信息 r WHERE r.设置ID = 单元表具设置.设置ID)",
      {q.text("合同编号"), q.text("表具编号"), q.text("表具种类")});
  t.commit();
  return {};
}

}  // namespace energy
