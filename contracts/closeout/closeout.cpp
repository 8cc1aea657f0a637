#include "contracts/closeout/closeout.h"

#include <algorithm>

#include "billing/receivable_generation.h"
#include "billing/receivable_rules.h"
#include "collection/deposit_claims.h"
#include "common/month_closing_check.h"
#include "platform/settlement_push.h"
#include "toolkit/db/database.h"
#include "toolkit/db/serial.h"

namespace closeout {

namespace {

QString marks(size_t n) {
  QStringList m;
  for (size_t i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(", ");
}

QVariant money(const Money& m) { return QVariant::fromValue(m); }
QVariant textOrNull(const QString& t) { return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t); }
// A claim line's text as the line shows it: empty text, never NULL (a line
// whose item has no account stores an empty account).
QVariant 明细文本(const QString& t) { return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t); }

// Aborts the confirmation's transaction with a refusal.
struct 拒绝 {
  结账状态 状态;
  QString 入库单编号, 票据编号;  // of 预开未收款
};

}  // namespace

// ---- contracts ----------------------------------------------------------------------

std::vector<待结账合同> 可结账合同列表(const Database& db, const QString& 管理处代号, const std::vector<qint64>& 楼域范围) {
  std::vector<待结账合同> out;
  if (楼域范围.empty()) return out;
  QVariantList params{管理处代号};
  for (qint64 l : 楼域范围) params << l;
  Query q = db.query(
      "SELECT DISTINCT h.合同编号, h.对方单位, h.合同中止日期, h.合同状态 FROM 合同信息 h "
      "INNER JOIN 合同单元信息 u ON u.合同ID = h.ID INNER JOIN 室表 s ON s.S_ID = u.单元ID "
      "WHERE h.区域代号 = ? AND s.L_ID IN (" + marks(楼域范围.size()) + ") AND h.结账日期 IS NULL "
      "AND h.合同中止日期 IS NOT NULL AND h.合同生效日期 IS NOT NULL "
      "ORDER BY h.合同中止日期 DESC, h.合同编号",
      params);
  while (q.next())
    out.push_back({q.text("合同编号"), q.text("对方单位"), q.text("合同状态"), q.date("合同中止日期")});
  return out;
}

bool 中止审批中(const QString& 合同状态) { return 合同状态.contains(QStringLiteral("中止提交")); }

int 结账合同::租赁天数() const {
  if (!起租日期.isValid() || !合同中止日期.isValid()) return 0;
  return int(起租日期.daysTo(合同中止日期)) + 1;
}

std::optional<结账合同> 读取结账合同(const Database& db, const QString& 合同编号) {
  Query q = db.query(
      "SELECT 合同编号, 合同名称, 对方单位, 区域代号, 起租日期, 合同中止日期, 面积 FROM 合同信息 WHERE 合同编号 = ?",
      {合同编号});
  if (!q.next()) return std::nullopt;
  结账合同 c;
  c.合同编号 = q.text("合同编号");
  c.合同名称 = q.text("合同名称");
  c.对方单位 = q.text("对方单位");
  c.区域代号 = q.text("区域代号");
  c.起租日期 = q.date("起租日期");
  c.合同中止日期 = q.date("合同中止日期");
  c.面积 = q.isNull("面积") ? Money() : q.money("面积");
  return c;
}

管理处部门 读取管理处部门(const Database& db, const QString& 管理处代号) {
  Query q = db.query(
      "SELECT g.对应部门代号, b.职能部门类别代号 FROM 设置管理处 g INNER JOIN 职能部门new b "
      "ON g.对应部门代号 = b.职能部门编号 WHERE g.GYD_DH = ?",
      {管理处代号});
  if (!q.next()) return {};
  return {q.text(0).trimmed(), q.text(1).trimmed()};
}

// ---- segments -----------------------------------------------------------------------

void 结账票据簿(const Database& db, const QString& 部门编号, const QString& 票据类型代号, QStringList& out) {
  const QString books =
      "SELECT b.入库单编号, t.票据类型 FROM 票据领用记录 r "
      "INNER JOIN 票据领用清单 l ON r.票据领用记录编号 = l.领用记录编号 "
      "INNER JOIN 票据入库单 b ON l.入库单编号 = b.入库单编号 "
      "INNER JOIN 票据类型 t ON b.票据类型编号 = t.票据类型代号 "
      "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND t.定额 = 0 AND r.领用部门代号 = ? ";
  auto list = [&](Query q) {
    while (q.next()) out << q.text(0) + " " + q.text(1);
  };
  list(db.query(books + "ORDER BY b.入库单编号, l.ID", {部门编号}));
  Query shared = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {部门编号});
  QStringList owners;
  while (shared.next()) owners << shared.text(0).trimmed();
  for (const QString& d : owners)
    list(db.query(books + "AND t.票据类型代号 = ? ORDER BY b.入库单编号, l.ID", {d, 票据类型代号}));
}

std::vector<billing::收费时段> 读取结账时段(const Database& db, const QString& 合同编号) {
  std::vector<billing::收费时段> out;
  Query q = db.query(
      QString("SELECT ") + billing::k收费时段列 +
          " FROM 合同收费标准设置 WHERE 合同编号 = ? AND (固定金额 <> 0 OR (按天计费 = 1 AND 按面积 = 1)) "
          "ORDER BY 收费项目代号, 起始日期, ID",
      {合同编号});
  while (q.next()) out.push_back(billing::读取时段列(q));
  return out;
}

QString 计算方式文本(const billing::收费时段& s) {
  if (!s.按抄见数 && !s.按面积 && !s.按数量)
    return s.按天计费 ? QStringLiteral("租赁天数×收费标准") : QStringLiteral("月份数×收费标准");
  return QStringLiteral("租赁天数×租赁面积×收费标准");
}

Money 收费标准(const billing::收费时段& s) {
  return (!s.按抄见数 && !s.按面积 && !s.按数量) ? s.固定金额 : s.单价;
}

QSet<qint64> 无收费标准时段(const Database& db, const QString& 合同编号) {
  QSet<qint64> out;
  Query q = db.query(
      "SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = ? AND (CASE WHEN COALESCE(按抄见数, 0) = 0 AND "
      "COALESCE(按面积, 0) = 0 AND COALESCE(按数量, 0) = 0 THEN 固定金额 ELSE 单价 END) IS NULL",
      {合同编号});
  while (q.next()) out.insert(q.integer("ID"));
  return out;
}

std::optional<int> 减免计数(const QString& 减免天数) {
  const QString text = 减免天数.trimmed();
  if (text.isEmpty()) return 0;
  int sum = 0;
  for (const QString& entry : text.split(',')) {
    bool ok = false;
    const int n = entry.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 100000) return std::nullopt;
    sum += n;
  }
  return sum;
}

namespace {
int 月差(const QDate& from, const QDate& to) {
  return 12 * (to.year() - from.year()) + (to.month() - from.month());
}

// Days or months from the segment's start to `end`, the month count taking
// `plus` more, less the free count, never below 0.
std::optional<int> 计数(const billing::收费时段& s, const QDate& end, bool byDay, int plus) {
  const std::optional<int> free = 减免计数(s.减免天数);
  if (!free || !s.起始日期.isValid() || !end.isValid()) return std::nullopt;
  if (end < s.起始日期) return 0;
  const int n = byDay ? int(s.起始日期.daysTo(end)) + 1 : 月差(s.起始日期, end) + plus;
  return std::max(0, n - *free);
}

Money 计价(int count, bool byArea, const billing::收费时段& s, const Money& 面积) {
  if (byArea) return billing::面积金额(count, s.单价, 面积, 2);
  return s.固定金额.mul(count).rounded(2);
}

// A segment billed once a month from a day other than the 1st ends, as a
// rule, with a short interval that starts in its last month and that the
// generator bills whole. Months counted from start to end leave that
// interval out, so a settlement reaching the segment's own end would
// refund a month served and billed. It counts once the settlement runs to
// the segment's end in that same month.
bool 末段计入(const billing::收费时段& s, const QDate& 截至) {
  if (s.按天计费 || s.计费日期 == 1 || s.类别() != billing::收费方式类别::固定每间隔) return false;
  if (!截至.isValid() || !s.终止日期.isValid() || 截至 < s.终止日期) return false;
  // The intervals alone: the free count is taken off the count afterwards.
  billing::收费时段 plain = s;
  plain.减免月份.clear();
  plain.减免天数.clear();
  const std::vector<billing::计费区间> r = billing::计费区间表(plain);
  if (r.empty()) return false;
  const QDate last = r.back().起;
  return last.year() == 截至.year() && last.month() == 截至.month();
}

// `months` months of a segment billed once an interval: the amount times
// the months over the interval's months, to fen.
Money 月份额(const billing::收费时段& s, int months) {
  const __int128 fen = roundedDivide(static_cast<__int128>(s.固定金额.raw()) * months,
                                     static_cast<__int128>(std::max(1, s.计费间隔)) * 100, Rounding::HalfAwayFromZero);
  return Money::fromRaw(static_cast<std::int64_t>(fen) * 100);
}

// Whether the generator walks the segment and prices its rows.
bool 按生成计价(const billing::收费时段& s) {
  return billing::计价(s.类别()) && billing::检查时段(s) == billing::时段问题::无;
}

// What the generator bills for a segment it prices, for the period from its
// start up to `截至`: every interval of its schedule ending by that day as
// billed, the free months and days taken off by the generator itself. The
// interval the day interrupts is walked from its first day to `截至`, so
// the free days of its months up to then come off as the generator takes
// them; a per-day segment counts its days, one billed once an interval the
// months the settlement counts (the month difference from the interval's
// first day, plus one on the 1st), each a 计费间隔-th of the amount, never
// more than the interval. Past the segment's own end the schedule runs on.
Money 生成截至应收(const billing::收费时段& s, const QDate& 截至, const Money& 面积) {
  if (截至 < s.起始日期) return Money();
  billing::收费时段 full = s;
  if (截至 > s.终止日期) full.终止日期 = 截至.addMonths(s.计费间隔 + 1);
  Money due;
  for (const billing::应收行& row : billing::时段应收行(full, 面积, 2))
    if (row.区间.止 <= 截至) due += row.金额.value_or(Money());
  for (const billing::计费区间& f : billing::计费区间表(full)) {
    if (f.起 > 截至 || f.止 <= 截至) continue;
    billing::收费时段 part = s;
    part.起始日期 = f.起;
    part.终止日期 = 截至;
    part.首月独立 = false;
    part.计费间隔 = 120;
    part.计费日期 = f.起.day();
    for (const billing::应收行& row : billing::时段应收行(part, 面积, 2)) {
      if (s.类别() != billing::收费方式类别::固定每间隔) {
        due += row.金额.value_or(Money());
        continue;
      }
      const int months = std::clamp(月差(f.起, 截至) + (s.计费日期 == 1 ? 1 : 0), 0, s.计费间隔);
      due += 月份额(s, months);
    }
  }
  return due;
}
}  // namespace

std::optional<int> 结账计数(const billing::收费时段& s, const QDate& 截至) {
  return 计数(s, 截至, s.按天计费, (s.计费日期 == 1 || 末段计入(s, 截至)) ? 1 : 0);
}

std::optional<Money> 截至应收(const billing::收费时段& s, const QDate& 截至, const Money& 面积) {
  if (按生成计价(s) && 截至.isValid()) {
    const Money m = 生成截至应收(s, 截至, 面积);
    return m < Money() ? Money() : m;
  }
  const std::optional<int> n = 结账计数(s, 截至);
  if (!n) return std::nullopt;
  // Billed once an interval of several months, a month is its share.
  const bool share = s.类别() == billing::收费方式类别::固定每间隔 && s.计费间隔 > 1 && s.计费间隔 <= 120;
  const Money m = share ? 月份额(s, *n) : 计价(*n, s.按面积, s, 面积);
  return m < Money() ? Money() : m;
}

std::optional<Money> 时段总金额(const billing::收费时段& s, const Money& 面积) {
  // A segment the generator prices shows what it bills: the sum of its rows.
  if (按生成计价(s))
    return billing::时段金额(s, 面积, 2).金额;
  const bool fixed = !s.固定金额.isZero();
  // Otherwise months count one more only when billing on the 1st, as the
  // settlement counts them: a year from the 15th to the 14th is twelve.
  const std::optional<int> n = 计数(s, s.终止日期, !fixed || s.按天计费, s.计费日期 == 1 ? 1 : 0);
  if (!n) return std::nullopt;
  const Money m = 计价(*n, !fixed, s, 面积);
  return m < Money() ? Money() : m;
}

QString 时段无法计算文本(const billing::收费时段& s) {
  const auto day = [](const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QStringLiteral("?"); };
  return "收费时段【" + s.收费项目代号 + " " + s.收费项目名称 + " " + day(s.起始日期) + " 至 " + day(s.终止日期) +
         "】的起止日期或减免天数【" + s.减免天数 + "】无法计算，请先在收费标准设置中核对！";
}

QDate 结账截至日期(const billing::收费时段& s, const QDate& 中止日期, bool 项目最后时段) {
  if (项目最后时段) return 中止日期;
  return std::min(s.终止日期, 中止日期);
}

// ---- settlement -----------------------------------------------------------------------

QString 处理文本(处理方式 p) {
  switch (p) {
    case 处理方式::补收: return QStringLiteral("补收");
    case 处理方式::退款: return QStringLiteral("退款");
    case 处理方式::无: break;
  }
  return {};
}

处理方式 结账行::处理() const {
  const Money d = 差额();
  if (d > Money()) return 处理方式::补收;
  if (d < Money()) return 处理方式::退款;
  return 处理方式::无;
}

QString 结账行::时段文本() const {
  return 起始日期.toString("yyyy-MM-dd") + " - " + 截至日期.toString("yyyy-MM-dd");
}

收付合计 读取时段收付(const Database& db, qint64 时段ID) {
  Query q = db.query(
      "SELECT SUM(ZJ_JE) AS YS, SUM(CASE WHEN ZJ_SKRQ IS NOT NULL THEN ZJ_JE ELSE 0 END) AS SS FROM WYZJ "
      "WHERE 收费时段ID = ?",
      {时段ID});
  收付合计 r;
  if (q.next()) {
    r.生成应收 = q.isNull("YS") ? Money() : q.money("YS");
    r.实收 = q.isNull("SS") ? Money() : q.money("SS");
  }
  return r;
}

结账计算结果 结账计算(const Database& db, const std::vector<billing::收费时段>& 时段, const QDate& 中止日期,
                   const Money& 面积) {
  结账计算结果 out;
  for (size_t i = 0; i < 时段.size(); ++i) {
    const billing::收费时段& s = 时段[i];
    const bool last = i + 1 == 时段.size() || 时段[i + 1].收费项目代号 != s.收费项目代号;
    结账行 r;
    r.时段ID = s.ID;
    r.项目代号 = s.收费项目代号;
    r.项目名称 = s.收费项目名称;
    r.起始日期 = s.起始日期;
    r.截至日期 = 结账截至日期(s, 中止日期, last);
    r.时段终止日期 = s.终止日期;
    const std::optional<Money> due = 截至应收(s, r.截至日期, 面积);
    if (!due) return {{}, 时段无法计算文本(s)};
    r.应收 = due->rounded(2);  // the amount as the list shows it
    const 收付合计 t = 读取时段收付(db, s.ID);
    r.生成应收 = t.生成应收;
    r.实收 = t.实收;
    out.行.push_back(r);
  }
  return out;
}

QString 补收摘要(const QString& 时段, const QString& 项目名称) { return "补收" + 时段 + "收费时段的" + 项目名称 + "款"; }
QString 退款摘要(const QString& 时段, const QString& 项目名称) { return "退" + 时段 + "收费时段多收的" + 项目名称 + "款"; }

// ---- accounts -----------------------------------------------------------------------------

std::vector<科目对照信息> 读取科目对照表(const Database& db) {
  std::vector<科目对照信息> out;
  Query q = db.query(
      "SELECT s.DH, s.对应科目, k.科目名称 FROM SETUPSFXM s INNER JOIN 财务科目 k ON s.对应科目 = k.科目代号 "
      "ORDER BY s.ID");
  while (q.next()) out.push_back({q.text(0), q.text(1), q.text(2)});
  // With no item the table holds one empty entry.
  if (out.empty()) out.push_back({});
  return out;
}

科目对照信息 查找科目(const std::vector<科目对照信息>& 表, const QString& DH) {
  for (const 科目对照信息& k : 表)
    if (k.DH == DH) return k;
  return {};
}

// ---- bank accounts -------------------------------------------------------------------------

std::optional<收款银行> 读取收款银行(const Database& db, const QString& 对方单位) {
  Query q = db.query("SELECT 对方单位, 开户银行, 银行帐号 FROM 银行帐号 WHERE 对方单位 = ? ORDER BY ID", {对方单位});
  if (!q.next()) return std::nullopt;
  return 收款银行{q.text(0), q.text(1), q.text(2)};
}

银行保存 保存收款银行(const Database& db, const 收款银行& b) {
  Transaction tx(db);
  const QVariant first = db.scalar("SELECT MIN(ID) FROM 银行帐号 WHERE 对方单位 = ?", {b.对方单位});
  银行保存 r;
  if (first.isNull() || !first.isValid()) {
    db.exec("INSERT INTO 银行帐号 (对方单位, 开户银行, 银行帐号) VALUES (?, ?, ?)", {b.对方单位, b.开户银行, b.银行帐号});
    r = 银行保存::已添加;
  } else {
    db.exec("UPDATE 银行帐号 SET 开户银行 = ?, 银行帐号 = ? WHERE ID = ?", {b.开户银行, b.银行帐号, first});
    r = 银行保存::已替换;
  }
  tx.commit();
  return r;
}

// ---- confirmation ---------------------------------------------------------------------------

QString 报销单编号(int 年份, const QString& 部门编号, qint64 流水号) {
  return QString::number(年份) + "-" + 部门编号 + "-" + QString::number(流水号).rightJustified(6, '0');
}

QString 结账状态文本(结账状态 s) {
  switch (s) {
    case 结账状态::已结账: return {};
    case 结账状态::月份已封帐: return QStringLiteral("该月已封帐,不能收款！");
    case 结账状态::合同已变: return QStringLiteral("该合同已经结账或已不存在，结账数据未做任何修改！");
    case 结账状态::票据已用: return QStringLiteral("所选票据已被使用或作废，请重新选择票据！结账数据未做任何修改。");
    case 结账状态::应收已变: return QStringLiteral("该合同的应收帐款已被修改，请重新结账！结账数据未做任何修改。");
    case 结账状态::报销无明细: return QStringLiteral("至少有一条详细内容！");
    case 结账状态::预开未收款: return 预开未收款文本(QStringLiteral("入库单编号"), QStringLiteral("票据编号"));
  }
  return {};
}

QString 预开未收款文本(const QString& 入库单编号, const QString& 票据编号) {
  return "预开票据【" + 入库单编号 + "/" + 票据编号 + "】尚未收款，请先做收款确认或重开后再结账！";
}

QString 结账结果文本(const 结账结果& r) {
  if (r.状态 == 结账状态::预开未收款) return 预开未收款文本(r.预开入库单编号, r.预开票据编号);
  return 结账状态文本(r.状态);
}

namespace {
bool 处理行(const 结账行& l) { return l.处理() != 处理方式::无; }
bool 删除后续行(const 结账行& l) { return 处理行(l) || l.应收 < l.生成应收; }
}  // namespace

std::optional<预开票据键> 未收款预开票据(const Database& db, const QDate& 中止日期, const std::vector<结账行>& 行) {
  const QString M = 中止日期.toString("yyyyMM");
  const QString issued =
      "SELECT P.入库单编号, P.票据编号 FROM WYZJ Z INNER JOIN 票据 P ON P.入库单编号 = Z.票据入库单编号 "
      "AND P.票据编号 = Z.发票号码 WHERE P.开票日期 IS NOT NULL AND P.收款日期 IS NULL AND P.退票日期 IS NULL "
      "AND P.作废日期 IS NULL AND Z.收费时段ID = ? AND ";
  const QString later = "(Z.ZJ_CNY > ? AND Z.ZJ_SKRQ IS NULL)";
  for (const 结账行& l : 行) {
    if (!删除后续行(l)) continue;
    const QString where =
        处理行(l) ? "((Z.ZJ_CNY <= ? AND " + billing::应收未付条件("Z") + ") OR " + later + ")" : later;
    const QVariantList params = 处理行(l) ? QVariantList{l.时段ID, M, M} : QVariantList{l.时段ID, M};
    Query q = db.query(issued + where + " ORDER BY Z.ZJ_CNY, Z.ZJ_ID", params);
    if (q.next()) return 预开票据键{q.text(0), q.text(1)};
  }
  return std::nullopt;
}

namespace {

struct 行金额 {
  qint64 id;
  Money je;
};

std::vector<行金额> 读取行(const Database& db, const QString& sql, const QVariantList& params) {
  std::vector<行金额> out;
  Query q = db.query(sql, params);
  while (q.next()) out.push_back({q.integer("ZJ_ID"), q.isNull("ZJ_JE") ? Money() : q.money("ZJ_JE")});
  return out;
}

// Updates exactly the rows read; anything else means they changed meanwhile.
void 更新行(const Database& db, const QString& set, QVariantList params, const std::vector<行金额>& rows,
          const QString& still) {
  if (rows.empty()) return;
  for (const 行金额& r : rows) params << r.id;
  QString sql = "UPDATE WYZJ SET " + set + " WHERE ZJ_ID IN (" + marks(rows.size()) + ")";
  if (!still.isEmpty()) sql += " AND " + still;
  if (db.exec(sql, params) != int(rows.size())) throw 拒绝{结账状态::应收已变};
}

Money 合计(const std::vector<行金额>& rows) {
  Money m;
  for (const 行金额& r : rows) m += r.je;
  return m;
}

}  // namespace

int 应收帐删除(const Database& db, qint64 时段ID, const QString& 中止月份) {
  return db.exec("DELETE FROM WYZJ WHERE 收费时段ID = ? AND ZJ_CNY > ? AND ZJ_SKRQ IS NULL", {时段ID, 中止月份});
}

namespace {

// Rewrites the receivable rows of one processed line and returns the key of
// the difference row it wrote (0 when none).
qint64 应收帐调整(const Database& db, const 结账确定录入& in, const 结账行& line, bool 补收) {
  const QString M = in.合同.合同中止日期.toString("yyyyMM");
  // Not collected, settled or adjusted; a receipt number the row carries is
  // taken over (a row on an uncollected receipt has refused the settlement).
  const QString open = billing::应收未付条件();
  const std::vector<行金额> opened = 读取行(
      db, "SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE 收费时段ID = ? AND ZJ_CNY <= ? AND " + open + " ORDER BY ZJ_ID",
      {line.时段ID, M});
  const bool withReceipt = 补收 && in.票据.has_value();
  QString set = "ZJ_SKRQ = ?, ZJ_BZ = ?, 收款方式 = ?, 收款人 = ?";
  QVariantList params{in.今天, QStringLiteral("结账补收"), in.收款方式, in.姓名};
  if (withReceipt) {
    set += ", 票据入库单编号 = ?, 发票号码 = ?";
    params << in.票据->入库单编号 << in.票据->票据编号;
  }
  更新行(db, set, params, opened, open);

  const std::vector<行金额> collected = 读取行(
      db, "SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE 收费时段ID = ? AND ZJ_CNY > ? AND ZJ_SKRQ IS NOT NULL ORDER BY ZJ_ID",
      {line.时段ID, M});
  更新行(db, "ZJ_TKRQ = ?, ZJ_TZRQ = ?, ZJ_JZRQ = ?, ZJ_BZ = ?",
        {in.今天, in.今天, in.合同.合同中止日期, QStringLiteral("结账退款")}, collected, "ZJ_SKRQ IS NOT NULL");

  应收帐删除(db, line.时段ID, M);

  const Money R = line.差额() - 合计(opened) + 合计(collected);
  if (R == Money()) return 0;
  QVariantList row{M, money(R), in.今天, in.今天, line.时段ID, in.合同.合同编号, line.项目代号};
  if (补收) {
    row << (withReceipt ? QVariant(in.票据->票据编号) : textOrNull({}))
        << (withReceipt ? QVariant(in.票据->入库单编号) : textOrNull({})) << QStringLiteral("结账补收差额")
        << in.收款方式 << in.姓名;
  } else {
    row << textOrNull({}) << textOrNull({}) << QStringLiteral("结账退款差额") << in.退款方式 << in.制单人;
  }
  return db.insert(
      "INSERT INTO WYZJ (ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_BDRQ, 收费时段ID, 合同编号, ZJ_LX, 发票号码, 票据入库单编号, ZJ_BZ, "
      "收款方式, 收款人) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      row, "ZJ_ID");
}

// Holds every row of the lines' segments for the rest of the transaction
// (SQLite: the write lock BEGIN IMMEDIATE took), so a collection or a
// pre-issued receipt of another workstation waits for the settlement, and
// one that committed first is seen by every statement after this one.
void 锁定时段应收(const Database& db, const std::vector<结账行>& lines) {
  if (db.engine() != Engine::Postgres || !db.inTransaction() || lines.empty()) return;
  QVariantList ids;
  for (const 结账行& l : lines) ids << l.时段ID;
  db.exec("UPDATE WYZJ SET 收费时段ID = 收费时段ID WHERE 收费时段ID IN (" + marks(lines.size()) + ")", ids);
}

void 保存票据(const Database& db, const 结账确定录入& in) {
  const 结账票据& p = *in.票据;
  Money total;
  for (const 票据行& l : p.行) total += l.金额;
  const int n = db.exec(
      "UPDATE 票据 SET 开票部门编号 = ?, 开票日期 = ?, 付款人 = ?, 金额 = ?, 收款日期 = ?, 开票人 = ?, 无需打印票据 = 1, "
      "收款人 = ?, 收款方式 = ? WHERE ID = ? AND 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
      {in.部门编号, in.今天, in.合同.对方单位.trimmed(), money(total), in.今天, in.姓名, in.姓名, in.收款方式, p.票据ID,
       p.入库单编号, p.票据编号});
  if (n != 1) throw 拒绝{结账状态::票据已用};
  for (const 票据行& l : p.行)
    db.exec(
        "INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 摘要, 金额, 科目代号, 收费项目代号, 非日常) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {p.票据编号, p.入库单编号, p.票据ID, textOrNull(l.项目), textOrNull(l.摘要), money(l.金额),
         textOrNull(l.科目代号), l.收费项目代号.isNull() ? QStringLiteral("") : l.收费项目代号});
}

void 保存报销(const Database& db, const 结账确定录入& in, 结账结果& r) {
  const 结账报销& c = *in.报销;
  if (c.行.empty()) throw 拒绝{结账状态::报销无明细};
  const auto [n, number] =
      collection::取报销单编号(db, [&](qint64 s) { return 报销单编号(in.报销日期.year(), in.部门编号, s); });
  Money total;
  QString reason;
  for (const 报销行& l : c.行) {
    total += l.金额;
    reason += l.摘要 + "\r\n";
  }
  r.报销单ID = db.insert(
      "INSERT INTO 报销单表 (报销单编号, 部门类别编号, 部门代号, 流水号, 报销费用类别, 报销类型, 报销日期, 付款方式, "
      "对方单位名称, 对方银行, 对方帐号, 合同编号, 合同名称, 乙方, 出票单位, 申请付款理由, 本次请款金额, 制单人, 报销人, "
      "备注, 一事一报, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {number, in.部门类别代号, in.部门编号, n, QStringLiteral("合同结账退款"), QStringLiteral("非预算"), in.报销日期,
       QStringLiteral("银行-网上银行"), c.对方单位名称, c.对方银行, c.对方帐号, in.合同.合同编号,
       textOrNull(in.合同.合同名称), in.合同.对方单位, c.对方单位名称,
       c.一事一报 ? QVariant(reason) : textOrNull({}),
       c.一事一报 ? money(total.rounded(2)) : QVariant(QMetaType::fromType<QString>()), in.姓名, in.姓名, QString(""),
       c.一事一报 ? 1 : 0, in.工号, in.现在},
      "报销单ID");
  r.报销单编号 = number;
  r.流水号 = n;
  for (const 报销行& l : c.行)
    r.报销明细ID.push_back(db.insert(
        "INSERT INTO 报销单明细 (报销单ID, 摘要, 科目代号, 金额, CzyDH, Updatedate) VALUES (?, ?, ?, ?, ?, ?)",
        {r.报销单ID, 明细文本(l.摘要), 明细文本(l.科目代号), money(l.金额), in.工号, in.现在}, "ID"));
}

}  // namespace

结账结果 结账确定(const Database& db, const 结账确定录入& in, 结账推送* 推送) {
  return withSerialRetry([&]() -> 结账结果 {
    结账结果 r;
    try {
      NumberedTransaction tx(db);
      tx.describe("结账", "合同 " + in.合同.合同编号, "合同结帐处理");
      if (db.exec("UPDATE 合同信息 SET 结账日期 = ? WHERE 合同编号 = ? AND 结账日期 IS NULL AND 合同中止日期 IS NOT NULL",
                  {in.今天, in.合同.合同编号}) != 1)
        throw 拒绝{结账状态::合同已变};
      锁定时段应收(db, in.行);
      // The lines were computed from what the receivables held then.
      结账推送范围 scope{in.合同.合同编号, in.合同.合同中止日期, {}};
      for (const 结账行& l : in.行) {
        const 收付合计 now = 读取时段收付(db, l.时段ID);
        if (now.生成应收 != l.生成应收 || now.实收 != l.实收) throw 拒绝{结账状态::应收已变};
        if (l.处理() != 处理方式::无 || l.应收 < l.生成应收) scope.时段.push_back({l.时段ID, l.项目代号});
      }
      // A receipt pre-issued meanwhile by another workstation is seen here.
      if (const std::optional<预开票据键> p = 未收款预开票据(db, in.合同.合同中止日期, in.行))
        throw 拒绝{结账状态::预开未收款, p->入库单编号, p->票据编号};
      if (推送) 推送->记下删除行(db, scope);

      bool 有补收 = false;
      for (const 结账行& l : in.行) 有补收 = 有补收 || l.处理() == 处理方式::补收;
      // Only the receipt is refused in a closed month; a settlement that
      // records no receipt goes on.
      if (有补收 && in.票据 && !封帐日期检查(db, in.部门编号, in.今天)) throw 拒绝{结账状态::月份已封帐};
      if (有补收 && in.票据) 保存票据(db, in);
      if (in.报销) 保存报销(db, in, r);

      for (const 结账行& l : in.行) {
        switch (l.处理()) {
          case 处理方式::补收:
          case 处理方式::退款:
            if (const qint64 id = 应收帐调整(db, in, l, l.处理() == 处理方式::补收)) r.差额行ID.push_back(id);
            break;
          case 处理方式::无:
            if (l.应收 < l.生成应收) 应收帐删除(db, l.时段ID, in.合同.合同中止日期.toString("yyyyMM"));
            break;
        }
      }
      tx.commit();
    } catch (const 拒绝& e) {
      结账结果 refused{e.状态};
      refused.预开入库单编号 = e.入库单编号;
      refused.预开票据编号 = e.票据编号;
      return refused;
    }
    if (推送) 推送->记下差额行(db, in.今天);
    return r;
  });
}

}  // namespace closeout
