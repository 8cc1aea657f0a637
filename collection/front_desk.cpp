/*
 * Reads from the database what the collection front desk offers and shows: offices and choice
 * lists, the trees of payers, one payer's details and the open receivables. The trees come back as
 * flat lists in which a parent stands before its children and each child names its parent's key,
 * so the order of the vector matters. The contract tree lists terminated contracts only as years,
 * and the contracts of one year, like the units of one building, are read by separate functions
 * under a parent key the caller passes in. Receivables of every payer kind go through one query
 * builder, whose first seven columns are decoded by position in a shared row reader. The queries
 * written here are all SELECTs.
 */
#include "collection/front_desk.h"

#include <QHash>
#include <QStringBuilder>
#include <algorithm>
#include <functional>

#include "billing/receivable_rules.h"
#include "common/authorised_offices.h"
#include "common/payment_methods.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/db/row_scan.h"

namespace collection {

namespace {

// "length(x), x" for each column, NULL counting as empty text, so both
// engines order alike.
QString byLengthThenValue(const Dialect& d, const QStringList& columns) {
  // Length first makes numbers kept as text sort as numbers: "2" comes before "10", which plain
  // text order would reverse. The column names go into the SQL as they are, so they must be names
  // or aliases valid in the caller's query.
  QStringList parts;
  for (const QString& c : columns) {
    const QString v = "COALESCE(" + c + ", '')";
    parts << d.length(v) << v;
  }
  return parts.join(", ");
}

// The buildings of the contract tree are ordered by 楼编号 by length then
// value, 路 by value, then 弄, 支弄 and 号 each by length then value.
QString contractBuildingOrder(const Dialect& d, const QString& t) {
  return byLengthThenValue(d, {t + ".楼编号"}) + ", COALESCE(" + t + ".路, ''), " +
         byLengthThenValue(d, {t + ".弄", t + ".支弄", t + ".号"});
}

// The same yyyyMMdd form that date112 gives in SQL, so that dates can be compared as text.
QString dayText(const QDate& d) { return d.toString("yyyyMMdd"); }

// The lease contracts of the office's buildings: 合同信息 with its units,
// their buildings and its contract type.
const char* kLeaseFrom =
    " FROM 合同信息 h"
    " INNER JOIN 合同单元信息 u ON h.ID = u.合同ID"
    " INNER JOIN 室表 s ON u.单元ID = s.S_ID"
    " INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号"
    " WHERE t.合同类型 = '租赁合同' AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1";

}  // namespace

// ---- offices and lists ----------------------------------------------------------

std::vector<管理处信息> 前台管理处列表(const Database& db, const QString& 部门编号, const QString& 工号,
                                  bool 专项审核权限) {
  // With the special right the department's offices are the whole answer. Otherwise the offices
  // authorised to the employee follow them, and an office found in both lists appears twice.
  std::vector<管理处信息> offices = 读取部门管理处(db, 部门编号, 专项审核权限);
  if (专项审核权限) return offices;
  for (管理处信息& o : 授权非商用管理处(db, 工号)) offices.push_back(std::move(o));
  return offices;
}

std::vector<管理处信息> 授权非商用管理处(const Database& db, const QString& 工号) {
  std::vector<管理处信息> out;
  // This call loads the shared list 授权管理处列表 for the employee, so it must come before the loop. The
  // entries read are 1 up to and including the upper bound; index 0 is not used.
  读取授权管理处(db, 工号);
  for (int i = 1; i <= 授权管理处上界(); ++i) {
    const 授权管理处信息& g = 授权管理处列表[size_t(i)];
    if (g.商用物业 != 1) out.push_back({g.GYD_DH, g.Gyd_name});
  }
  return out;
}

QString 自定义票据过滤(const Database& db, const QString& 部门编号, const QString& 格式名称) {
  Query q = db.query("SELECT 编号字, 票据管理 FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ?", {部门编号, 格式名称});
  // An unknown format and one with 票据管理 at 0 both give an empty filter. Otherwise the result is
  // the trimmed 编号字, a space and the format name, for example "A 收据".
  if (!q.next() || q.integer("票据管理") == 0) return {};
  return q.text("编号字").trimmed() + " " + 格式名称;
}

// The number beside each text tells the kinds of entry apart: 1 for a receipt type, 2 for one of
// the department's custom formats, 0 for the closing choice of recording no receipt.
std::vector<列表项> 票据类型列表(const Database& db, const QString& 部门编号) {
  std::vector<列表项> out;
  const Dialect& d = db.dialect();
  Query q = db.query("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY " +
                     byLengthThenValue(d, {"票据类型代号"}));
  while (q.next()) out.push_back({q.text("票据类型代号") + " " + q.text("票据类型"), 1});
  Query f = db.query("SELECT 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID", {部门编号});
  while (f.next()) out.push_back({f.text("格式名称"), 2});
  out.push_back({k不记录票据信息, 0});
  return out;
}

std::vector<列表项> 收款方式列表(const Database& db) {
  std::vector<列表项> out;
  for (const 收款方式信息& m : 读取收款方式(db)) out.push_back({m.收款方式, m.ID});
  return out;
}

int 默认收款方式(const std::vector<列表项>& 方式) {
  // The loop does not stop at a match, so the last method containing 现金 wins: for 现金, 刷卡, 现金支票 the
  // result is 2. Without a match, or with an empty list, it is -1, which callers must not use as
  // an index.
  int chosen = -1;
  for (size_t i = 0; i < 方式.size(); ++i)
    if (方式[i].文本.contains(QStringLiteral("现金"))) chosen = int(i);
  return chosen;
}

QStringList 开票人员(const Database& db, const QString& 部门编号) {
  QStringList out;
  // There is one row per post, so someone holding two posts in the department is listed twice. A
  // post without an employee record is dropped by the inner join.
  Query q = db.query(
      "SELECT e.姓名 FROM 岗位信息new p INNER JOIN 员工档案 e ON p.工号 = e.工号"
      " WHERE p.职能部门代号 = ? ORDER BY p.岗位代号, p.ID",
      {部门编号});
  while (q.next()) out << q.text("姓名");
  return out;
}

// ---- trees -------------------------------------------------------------------------

std::vector<树节点> 业户树(const Database& db, const QString& 管理处) {
  // Only the buildings are listed, as top nodes with "$" and the L_ID as key.
  const Dialect& d = db.dialect();
  std::vector<树节点> out;
  Query q = db.query("SELECT L_ID, " + property::楼宇地址SQL("楼表") + " AS 地址 FROM 楼表 WHERE 管理处 = ? ORDER BY " +
                         byLengthThenValue(d, {"地址1", "地址2", "地址3", "地址4"}) + ", L_ID",
                     {管理处});
  while (q.next()) out.push_back({"$" + q.text("L_ID"), {}, q.text("地址"), 图片楼宇, {}});
  return out;
}

std::vector<树节点> 车位树(const Database& db, const QString& 管理处) {
  // The space nodes of each garage number, made under their group as the
  // rows are read (fields by position, each text put together in one go):
  // an office of a thousand spaces reads them at the pace of the rows.
  using Groups = QHash<QString, std::vector<树节点>>;
  // Both maps are keyed by garage number, rented spaces apart from owned ones, so that the garage
  // loop below can place each set under its own group.
  Groups rented, owned;
  size_t spaces = 0;
  // Both queries must select the same five fields in the same order: id, garage number, space
  // number, plate, name. The parent key made here has to equal the group key made in the garage
  // loop: registration 57 in garage 3 becomes "D57" under "C3 DJ", an owned space goes under "W3
  // CQ".
  const auto read = [&spaces](Query q, QChar kind, QChar groupKind, const QString& groupTail, Groups* into) {
    const QString space = QStringLiteral("车位："), plate = QStringLiteral(" 车牌：");
    while (q.next()) {
      const QString id = q.text(0), garage = q.text(1);
      (*into)[garage].push_back({kind % id, groupKind % garage % groupTail,
                                 space % q.text(2) % plate % q.text(3) % u' ' % q.text(4), 图片车位, id});
      ++spaces;
    }
  };
  const QString rentedTail = QStringLiteral(" DJ"), ownedTail = QStringLiteral(" CQ");
  read(db.query("SELECT 登记ID, 车库编号, 车位编号, 牌照号, 车主姓名 FROM 车位申请登记表"
                " WHERE 管理处 = ? AND ZH_ID IS NULL AND 结账日期 IS NULL ORDER BY 车库编号, 车位编号, 登记ID",
                {管理处}),
       u'D', u'C', rentedTail, &rented);
  // Owned spaces are listed only while not closed, with a fee other than zero and with no ZH_ID.
  read(db.query("SELECT p.ID, s.车库编号, s.车位编号, p.车牌号, p.产权人 FROM 车位产权 p"
                " INNER JOIN 车位说明表 s ON p.车位ID = s.ID"
                " WHERE p.结账日期 IS NULL AND p.费用 IS NOT NULL AND p.费用 <> 0 AND s.管理处 = ? AND p.ZH_ID IS NULL"
                " ORDER BY s.车库编号, s.车位编号, p.ID",
                {管理处}),
       u'Q', u'W', ownedTail, &owned);
  std::vector<树节点> out;
  out.reserve(spaces);
  // Called once per garage row, so spaces whose garage number is not in 车库名 for this office do not
  // reach the tree. A number without spaces adds nothing, and its group stays empty.
  const auto append = [&out](const Groups& groups, const QString& no) {
    const auto it = groups.constFind(no);
    if (it != groups.cend()) out.insert(out.end(), it->begin(), it->end());
  };
  Query q = db.query("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY 车库编号, ID", {管理处});
  while (q.next()) {
    const QString no = q.text(0);
    // Declared as QString and not auto: with QStringBuilder, % yields an expression that refers to
    // its operands, and auto would keep that instead of the text.
    const QString garage = u'K' % no;
    out.push_back({garage, {}, no % u' ' % q.text(1), 图片楼宇, {}});
    out.push_back({u'C' % no % rentedTail, garage, QStringLiteral("出租车位"), 图片车位组, {}});
    append(rented, no);
    out.push_back({u'W' % no % ownedTail, garage, QStringLiteral("产权车位"), 图片车位组, {}});
    append(owned, no);
  }
  return out;
}

QString 合同显示文本(const QString& 座落, const QString& 合同编号, bool 显示座落) {
  if (!显示座落) return 合同编号;
  // What follows the first "]" is shown: "[东区]3号楼" becomes "3号楼". A location without a bracket is
  // shown whole.
  const qsizetype bracket = 座落.indexOf(']');
  return bracket < 0 ? 座落 : 座落.mid(bracket + 1);
}

std::vector<树节点> 合同树(const Database& db, const QString& 管理处, const QString& 楼域范围, bool 显示座落,
                        const QDate& 今天) {
  const Dialect& d = db.dialect();
  QString scopeSql;
  QVariantList scopeParams;
  if (!楼域范围.isEmpty()) {
    // The condition names l.L_ID, so both queries below have to give 楼表 the alias l.
    const property::Condition c = property::楼域范围条件("l.L_ID", 楼域范围);
    scopeSql = " AND " + c.sql;
    scopeParams = c.params;
  }
  // Both queries take this same list, so in each the placeholder for the office must come before
  // those of the scope.
  QVariantList params{管理处};
  params += scopeParams;

  // One pass over the office's lease contracts, current and terminated, in
  // the order of the current ones; a contract with several units in one
  // building comes once per unit, next to each other, and is taken once.
  QHash<QString, std::vector<树节点>> contracts;  // by L_ID
  QHash<QString, QStringList> years;
  {
    RowScan q(
        db, QString("SELECT s.L_ID, h.合同编号, h.对方单位, ") + d.date112("h.终止日期") + " AS 止, h.座落, substr(" +
            d.date112("h.合同中止日期") + ", 1, 4) AS 年" + kLeaseFrom +
            " AND s.L_ID IN (SELECT l.L_ID FROM 楼表 l WHERE l.管理处 = ?" + scopeSql + ") ORDER BY s.L_ID, " +
            (显示座落 ? QString("COALESCE(h.座落, ''), h.合同编号") : QString("h.合同编号")),
        params);
    // Fields by position (0 L_ID, 1 合同编号, 2 对方单位, 3 止, 4 座落, 5 年),
    // each node's texts put together in one go: an office of thousands of
    // contracts reads them at the pace of the rows.
    const QString today = dayText(今天), overdue = QStringLiteral(" [已超期]");
    // The last contract taken is remembered to skip its further units. This works only because the
    // ORDER BY puts them next to each other; with another order the same key would be added again.
    QString lastL, lastNo;
    while (q.next()) {
      const QString L = q.text(0), no = q.text(1);
      // A termination year means the contract has ended. It leaves just its year under the
      // building, once however many contracts ended in it; 中止合同 reads the contracts themselves.
      if (!q.isNull(5)) {
        QStringList& ys = years[L];
        const QString y = q.text(5);
        if (!ys.contains(y)) ys << y;
        continue;
      }
      if (L == lastL && no == lastNo) continue;
      lastL = L;
      lastNo = no;
      // Both dates are yyyyMMdd text. A contract that ends today is already marked: 20240531
      // against 20240531 is overdue.
      const QString place = q.text(4), end = q.text(3);
      QString text = 合同显示文本(place, no, 显示座落) % u' ' % q.text(2);
      if (!end.isEmpty() && end <= today) text += overdue;
      // The building is part of the key because a contract with units in two buildings appears
      // under both, and keys must differ: "H" + number + "L7" and "H" + number + "L9". The parent
      // key stays empty until the building is written out below.
      contracts[L].push_back({u'H' % no % u'L' % L, {}, std::move(text), 图片合同, place % QStringLiteral("$$") % no});
    }
    // Newest year first.
    for (QStringList& ys : years) std::sort(ys.begin(), ys.end(), std::greater<QString>());
  }
  std::vector<树节点> out;
  size_t nodes = 0;
  for (const auto& list : contracts) nodes += list.size();
  for (const auto& ys : years) nodes += size_t(ys.size());
  out.reserve(nodes);
  // The buildings set the order of the tree. One without any contract still gets its node and both
  // group nodes.
  RowScan q(db,
            "SELECT l.L_ID, " + property::楼宇地址SQL("l") + " AS 地址 FROM 楼表 l WHERE l.管理处 = ?" + scopeSql + " ORDER BY " +
                contractBuildingOrder(d, "l") + ", l.L_ID",
            params);
  while (q.next()) {
    const QString L = q.text(0);
    const QString building = u'L' % L;
    out.push_back({building, {}, q.text(1), 图片楼宇, {}});
    const QString current = building % QStringLiteral(" LX");
    out.push_back({current, building, QStringLiteral("履行中合同"), 图片履行中, {}});
    // Each building is read once: its contract nodes are moved, not copied.
    if (const auto it = contracts.find(L); it != contracts.end())
      for (树节点& n : *it) {
        // The parent key can be filled in here because the group node has just been added, which
        // keeps parent before child.
        n.上级键 = current;
        out.push_back(std::move(n));
      }
    const QString ended = u'Z' % L % QStringLiteral(" ZZ");
    out.push_back({ended, building, QStringLiteral("已中止合同"), 图片已中止, {}});
    if (const auto it = years.constFind(L); it != years.cend())
      for (const QString& y : *it) out.push_back({u'@' % y % u'L' % L, ended, y % u'年', 图片合同, {}});
  }
  return out;
}

std::vector<树节点> 业户单元(const Database& db, qint64 L_ID, const QString& 上级键) {
  const Dialect& d = db.dialect();
  std::vector<树节点> out;
  // Lessees are read beforehand and kept by their owner's ZH_ID, so one query serves the whole
  // building instead of one per unit.
  QHash<qint64, std::vector<树节点>> lessees;
  {
    Query q = db.query(
        "SELECT z.租赁ID, z.ZH_ID, z.户主名称 FROM 租赁户表 z INNER JOIN 业主表 y ON z.ZH_ID = y.ZH_ID"
        " INNER JOIN 室表 s ON y.S_ID = s.S_ID WHERE s.L_ID = ? AND y.说明 = '新进户' ORDER BY z.租赁ID",
        {L_ID});
    while (q.next())
      lessees[q.integer("ZH_ID")].push_back(
          {"#" + q.text("租赁ID"), {}, "租户 " + q.text("户主名称"), 图片租户, {}});
  }
  // The condition on y.说明 also removes the units for which the left join found no owner, so only
  // units with a 新进户 owner are listed.
  Query q = db.query(
      "SELECT s.S_ID, s.室, s.字, y.ZH_ID, y.姓名 FROM 室表 s LEFT JOIN 业主表 y ON s.S_ID = y.S_ID"
      " WHERE y.说明 = '新进户' AND s.L_ID = ? ORDER BY " +
          d.length("COALESCE(s.室, '')") + ", s.室, y.ZH_ID",
      {L_ID});
  while (q.next()) {
    // Without a 室 the unit text is empty, even if 字 holds something.
    const QString unit = q.isNull("室") ? QString() : q.text("室") + q.text("字");
    const QString key = "@" + q.text("S_ID") + " " + q.text("ZH_ID");
    out.push_back({key, 上级键, unit + " " + q.text("姓名"), 图片业户, {}});
    // value() gives an empty list for an owner without lessees. The nodes are copies, so setting
    // the parent key leaves the map as it was.
    for (树节点 n : lessees.value(q.integer("ZH_ID"))) {
      n.上级键 = key;
      out.push_back(std::move(n));
    }
  }
  return out;
}

std::vector<树节点> 中止合同(const Database& db, qint64 L_ID, const QString& 年份文本, bool 显示座落,
                          const QString& 上级键) {
  const Dialect& d = db.dialect();
  std::vector<树节点> out;
  // DISTINCT reduces a contract with several units in the building to one row. 年份文本 is compared
  // with the 年 included, as in the year nodes of 合同树: "2023年", not "2023".
  Query q = db.query(
      QString("SELECT DISTINCT h.合同编号, h.对方单位, h.座落") + kLeaseFrom +
          " AND h.合同中止日期 IS NOT NULL AND s.L_ID = ? AND " + d.concat({"substr(" + d.date112("h.合同中止日期") + ", 1, 4)", "'年'"}) +
          " = ? ORDER BY h.合同编号",
      {L_ID, 年份文本});
  const QString L = QString::number(L_ID);
  while (q.next()) {
    const QString no = q.text("合同编号"), place = q.text("座落");
    // Key and "place$$number" data take the same form as for the current contracts in 合同树, so both
    // kinds of node can be handled alike.
    out.push_back({"H" + no + "L" + L, 上级键, 合同显示文本(place, no, 显示座落) + " " + q.text("对方单位"), 图片合同,
                   place + "$$" + no});
  }
  return out;
}

// ---- payers -------------------------------------------------------------------------

std::optional<业户资料> 读取业户(const Database& db, qint64 ZH_ID) {
  // 房屋性质 is joined with a left join, so an owner whose unit has no matching entry in FWXZK is
  // still found, with that field empty.
  Query q = db.query("SELECT " + db.dialect().concat({property::楼宇地址SQL("l"), "COALESCE(s.室, '')", "COALESCE(s.字, '')"}) +
                         " AS 地址, y.姓名, f.FWXZ_XZ, y.移动电话, y.固定电话 FROM 楼表 l"
                         " INNER JOIN 室表 s ON l.L_ID = s.L_ID INNER JOIN 业主表 y ON y.S_ID = s.S_ID"
                         " LEFT JOIN FWXZK f ON s.房屋性质 = f.FWXZ_DH WHERE y.ZH_ID = ?",
                     {ZH_ID});
  if (!q.next()) return std::nullopt;
  return 业户资料{q.text("地址"), q.text("姓名"), q.text("FWXZ_XZ"), q.text("移动电话"), q.text("固定电话")};
}

std::optional<租赁户资料> 读取租赁户(const Database& db, qint64 租赁ID) {
  // Here FWXZK is an inner join: a lessee whose unit has no matching 房屋性质 gives nullopt, just as
  // an unknown id does.
  Query q = db.query("SELECT z.ZH_ID, " +
                         db.dialect().concat({property::楼宇地址SQL("l"), "COALESCE(s.室, '')", "COALESCE(s.字, '')"}) +
                         " AS 地址, z.户主名称, f.FWXZ_XZ, z.联系电话 FROM 楼表 l"
                         " INNER JOIN 室表 s ON l.L_ID = s.L_ID INNER JOIN 业主表 y ON y.S_ID = s.S_ID"
                         " INNER JOIN 租赁户表 z ON y.ZH_ID = z.ZH_ID"
                         " INNER JOIN FWXZK f ON s.房屋性质 = f.FWXZ_DH WHERE z.租赁ID = ?",
                     {租赁ID});
  if (!q.next()) return std::nullopt;
  return 租赁户资料{q.integer("ZH_ID"), q.text("地址"), q.text("户主名称"), q.text("FWXZ_XZ"), q.text("联系电话")};
}

std::optional<车位登记资料> 读取车位登记(const Database& db, qint64 登记ID) {
  Query q = db.query("SELECT 车位编号, 车主姓名, 联系电话, 牌照号 FROM 车位申请登记表 WHERE 登记ID = ?", {登记ID});
  if (!q.next()) return std::nullopt;
  return 车位登记资料{q.text("车位编号"), q.text("车主姓名"), q.text("联系电话"), q.text("牌照号")};
}

std::optional<车位产权资料> 读取车位产权(const Database& db, qint64 ID) {
  Query q = db.query("SELECT 车牌号, 产权人, 联系电话 FROM 车位产权 WHERE ID = ?", {ID});
  if (!q.next()) return std::nullopt;
  return 车位产权资料{q.text("车牌号"), q.text("产权人"), q.text("联系电话")};
}

std::optional<客户开票资料> 读取客户开票资料(const Database& db, const QString& 合同编号) {
  Query q = db.query(
      "SELECT k.税号, k.账号, k.开票地址及电话 FROM 客户信息 k INNER JOIN 合同信息 h ON k.客户编号 = h.客户编号"
      " WHERE h.合同编号 = ?",
      {合同编号});
  if (!q.next()) return std::nullopt;
  客户开票资料 r{q.text("税号"), q.text("账号"), std::nullopt};
  // NULL is kept apart from empty text: the optional stays unset only when the customer has no
  // value stored.
  if (!q.isNull("开票地址及电话")) r.开票地址及电话 = q.text("开票地址及电话");
  return r;
}

// ---- receivables ----------------------------------------------------------------------

应收行 读应收行(const Query& q) {
  // By position: a payer's rows are read at each click, and a field found by
  // its name costs more than its value.
  应收行 r;
  // Positions 0 to 6 follow the column list `common` in 读取应收; change the two together.
  r.ZJ_ID = dbvalue::integer(q.value(0));
  r.收费项目代号 = q.text(1);
  r.应收年月 = q.text(2);
  // A NULL amount leaves r.金额 at its default value.
  if (const QVariant amount = q.value(3); !amount.isNull()) r.金额 = Money::fromVariant(amount);
  r.项目 = q.text(4);
  r.对应科目 = q.text(5);
  r.合并开票 = dbvalue::boolean(q.value(6));
  return r;
}

std::vector<应收行> 读取应收(const Database& db, 应收种类 种类, const QStringList& 付款人, bool 按应收年月) {
  // The condition is written for the alias w, which each FROM below must give to WYZJ. It brings
  // no parameters, so params holds those of the payer alone.
  const QString open = billing::单户应收未收条件(db.dialect(), "w");
  QString from, payer, select, order;
  QVariantList params;
  const QString common = "w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, i.XM, i.对应科目, i.合并开票项目";
  switch (种类) {
    case 应收种类::合同:
      select = common + ", w.日期范围, w.备注";
      from = " FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH";
      payer = "w.合同编号 = ?";
      params << 付款人.value(0);
      order = 按应收年月 ? "w.ZJ_CNY" : "w.ZJ_LX, w.ZJ_CNY";
      break;
    case 应收种类::业户:
    case 应收种类::租赁户: {
      bool ok = false;
      const qint64 id = 付款人.value(0).toLongLong(&ok);
      // A payer id that is not a number, or an empty list, returns no rows without asking the
      // database.
      if (!ok) return {};
      // The registration and its garage; a registration whose garage is
      // missing counts as none (the remark then holds only the id).
      select = common + ", w.DJ_ID, k.ID AS 车库ID, k.车库名, d.车位编号, d.牌照号";
      // The garage is matched on office and number together, since the number is looked up within
      // its office.
      from = " FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH"
             " LEFT JOIN 车位申请登记表 d ON w.DJ_ID = d.登记ID"
             " LEFT JOIN 车库名 k ON d.管理处 = k.管理处 AND d.车库编号 = k.车库编号";
      // An owner's rows exclude those charged to a lessee, which carry a ZL_ID and are read under
      // the lessee.
      payer = 种类 == 应收种类::业户 ? "w.ZH_ID = ? AND w.ZL_ID IS NULL" : "w.ZL_ID = ?";
      params << id;
      order = 按应收年月 ? "w.ZJ_CNY" : "i.XM, w.ZJ_CNY";
      break;
    }
    case 应收种类::车位登记:
    case 应收种类::车位产权: {
      const bool reg = 种类 == 应收种类::车位登记;
      // Several spaces can be asked for at once: the ids are joined with commas and turned into
      // one condition. If that yields no parameters there is nothing to look for, and the result
      // is empty.
      const property::Condition ids = property::楼域范围条件(reg ? "w.DJ_ID" : "w.CW_ID", 付款人.join(","));
      if (ids.params.isEmpty()) return {};
      select = common + ", w.备注, x.车库编号, x.车位编号, x.牌照号";
      // Both variants call their joined source x and give it the same three column names, so one
      // select list and one set of positions serve both.
      from = reg ? " FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH"
                   " LEFT JOIN 车位申请登记表 x ON w.DJ_ID = x.登记ID"
                 : " FROM WYZJ w INNER JOIN SetupSFXM i ON w.ZJ_LX = i.DH"
                   " LEFT JOIN (SELECT p.ID, s.车库编号, s.车位编号, p.车牌号 AS 牌照号 FROM 车位产权 p"
                   " INNER JOIN 车位说明表 s ON p.车位ID = s.ID) x ON w.CW_ID = x.ID";
      payer = ids.sql;
      params = ids.params;
      order = 按应收年月 ? "w.ZJ_CNY" : "i.XM, w.ZJ_CNY";
      break;
    }
  }
  // w.ZJ_ID comes last in the order so that rows equal in month and item keep a fixed sequence.
  Query q = db.query("SELECT " + select + from + " WHERE " + payer + " AND " + open + " ORDER BY " + order + ", w.ZJ_ID",
                     params);
  std::vector<应收行> out;
  // The fields after the seven of 读应收行, by position as `select` lists them.
  const auto isNull = [&](int i) { return q.value(i).isNull(); };
  while (q.next()) {
    应收行 r = 读应收行(q);
    switch (种类) {
      case 应收种类::合同:  // 7 日期范围, 8 备注
        r.备注 = q.text(7) + q.text(8);
        break;
      case 应收种类::业户:
      case 应收种类::租赁户:  // 7 DJ_ID, 8 车库ID, 9 车库名, 10 车位编号, 11 牌照号
        if (!isNull(7)) {
          // Registration 57 for space 12 with plate A1 in garage 东库 reads "东库 第12(A1) 57". Without
          // a garage, space and plate are left out too, which gives " 第() 57". A row without a
          // registration has no remark.
          const bool found = !isNull(8);
          r.备注 = q.text(9) + " 第" + (found ? q.text(10) : QString()) + "(" + (found ? q.text(11) : QString()) + ") " +
                   q.text(7);
        }
        break;
      default: {  // 7 备注, 8 车库编号, 9 车位编号, 10 牌照号
        // Each part is added only if its field is not NULL, for example "车库:2 车位:15 车牌:A1"
        // followed by the row's own remark.
        QString s;
        if (!isNull(8)) s += "车库:" + q.text(8);
        if (!isNull(9)) s += " 车位:" + q.text(9);
        if (!isNull(10)) s += " 车牌:" + q.text(10);
        if (!isNull(7)) s += " " + q.text(7);
        r.备注 = s;
      }
    }
    out.push_back(std::move(r));
  }
  return out;
}

// Compares yyyyMM text, so a receivable falls due on the first day of its month: 202405 is due
// from 1 May 2024. An empty month counts as due.
bool 已到期(const QString& 应收年月, const QDate& 今天) { return 应收年月 <= 今天.toString("yyyyMM"); }

}  // namespace collection
