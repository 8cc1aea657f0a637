/*
 * Lists receivable rows of WYZJ and changes them by hand: save, delete, re-date, copy and split.
 * The readers share one column list, from which each listed row also gets a fingerprint text. Save
 * and delete hand that text back, and inside a transaction the row is locked, read again and
 * compared before anything is written. Save and delete also ask the month closings first. A
 * refusal is a status returned before the commit, so callers must look at the status and not
 * expect an exception.
 */
#include "billing/receivable_adjustment.h"

#include <QRegularExpression>

#include "billing/receivable_rules.h"
#include "toolkit/db/database.h"

namespace billing {

namespace {

// 列表行 and 版本 read their fields by name from this list, so a column dropped here breaks both. Two
// invoice dates are selected: the receipt's, under the alias 票据开票日期, is the one listed, while the
// row's own 开票日期 goes into the fingerprint.
const QString kListColumns = QStringLiteral(
    "A.ZJ_ID, A.ZJ_CNY, A.ZJ_HM, A.ZJ_JE, A.ZJ_SKRQ, A.ZJ_DX, A.收款方式, F.FWXZ_XZ, A.ZJ_BZ, A.ZJ_JZRQ, A.ZJ_TZRQ, "
    "A.ZJ_TKRQ, A.ZJ_BDRQ, P.开票日期 AS 票据开票日期, A.票据入库单编号, A.发票号码, A.表具编号, A.表具种类, A.备注, "
    "A.FWXZ_DH, A.收款人, A.凭证编号, A.分摊金额, A.开票日期, A.updatedate, A.合同编号, A.DJ_ID, A.ZJ_LX");
const QString kListFrom = QStringLiteral(
    " FROM WYZJ A LEFT JOIN FWXZK F ON A.FWXZ_DH = F.FWXZ_DH "
    "LEFT JOIN 票据 P ON A.票据入库单编号 = P.入库单编号 AND A.发票号码 = P.票据编号 ");

// The columns a writer may change, as one text: what the row looked like.
QString 版本(const Query& q) {
  // NULL becomes the character 0x01 and the parts are joined with 0x1f, so NULL differs from an
  // empty text and neighbouring fields cannot run together. The order of the fields matters only
  // in that both sides of a comparison must use the same one.
  QStringList parts;
  for (const char* c : {"ZJ_CNY", "ZJ_HM", "ZJ_SKRQ", "ZJ_DX", "收款方式", "ZJ_BZ", "ZJ_JZRQ", "ZJ_TZRQ", "ZJ_TKRQ",
                        "ZJ_BDRQ", "票据入库单编号", "发票号码", "表具编号", "表具种类", "备注", "FWXZ_DH", "收款人",
                        "凭证编号", "开票日期", "updatedate", "合同编号", "ZJ_LX", "DJ_ID"}) {
    const QString f = QString::fromUtf8(c);
    parts << (q.isNull(f) ? QStringLiteral("\x01") : q.text(f));
  }
  // Amounts are compared as text with four decimals, so a change too small to show in a
  // two-decimal list still counts as a change.
  for (const char* c : {"ZJ_JE", "分摊金额"}) {
    const QString f = QString::fromUtf8(c);
    parts << (q.isNull(f) ? QStringLiteral("\x01") : q.money(f).toString4());
  }
  return parts.join(QChar(0x1f));
}

调整列表行 列表行(const Query& q) {
  调整列表行 r;
  r.ZJ_ID = q.integer("ZJ_ID");
  r.ZJ_CNY = q.text("ZJ_CNY");
  r.ZJ_HM = q.text("ZJ_HM");
  // Keeps a NULL amount apart from a stored zero, since ZJ_JE alone would look alike for both.
  r.有金额 = !q.isNull("ZJ_JE");
  if (r.有金额) r.ZJ_JE = q.money("ZJ_JE");
  r.ZJ_SKRQ = q.date("ZJ_SKRQ");
  r.ZJ_JZRQ = q.date("ZJ_JZRQ");
  r.ZJ_TZRQ = q.date("ZJ_TZRQ");
  r.ZJ_TKRQ = q.date("ZJ_TKRQ");
  r.ZJ_BDRQ = q.date("ZJ_BDRQ");
  r.开票日期 = q.date("票据开票日期");
  r.ZJ_DX = q.text("ZJ_DX");
  r.收款方式 = q.text("收款方式");
  r.FWXZ_XZ = q.text("FWXZ_XZ");
  r.ZJ_BZ = q.text("ZJ_BZ");
  r.票据入库单编号 = q.text("票据入库单编号");
  r.发票号码 = q.text("发票号码");
  r.表具编号 = q.text("表具编号");
  r.表具种类 = q.text("表具种类");
  r.备注 = q.text("备注");
  r.FWXZ_DH = q.text("FWXZ_DH");
  r.版本 = 版本(q);
  return r;
}

// A NULL sorts as the lowest value, as the database of the older program
// sorts it (last when descending), on either engine.
const QString kContractOrder = QStringLiteral(
    "A.ZJ_CNY, CASE WHEN A.ZJ_JE IS NULL THEN 1 ELSE 0 END, A.ZJ_JE DESC, "
    "CASE WHEN A.ZJ_SKRQ IS NULL THEN 1 ELSE 0 END, A.ZJ_SKRQ DESC, A.ZJ_ID");
// Like the contract order but without the amount; ZJ_ID settles ties, so rows of one month and
// date keep a steady order.
const QString kParkingOrder =
    QStringLiteral("A.ZJ_CNY, CASE WHEN A.ZJ_SKRQ IS NULL THEN 1 ELSE 0 END, A.ZJ_SKRQ DESC, A.ZJ_ID");

// The pieces are pasted together as text: kListFrom and a given join must end in a blank because
// WHERE follows directly, and columns need their alias, as several tables are joined.
std::vector<调整列表行> 读取列表(const Database& db, const QString& where, const QVariantList& params,
                                 const QString& order = kContractOrder, const QString& join = {}) {
  std::vector<调整列表行> out;
  Query q = db.query("SELECT " + kListColumns + kListFrom + join + "WHERE " + where + " ORDER BY " + order, params);
  while (q.next()) out.push_back(列表行(q));
  return out;
}

// A typed text as it stands; an empty box is NULL.
QVariant 文本或空(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// Unreadable text turns into NULL as well. The save relies on 检查调整编辑 having refused such text
// first, so there only an empty box arrives as NULL.
QVariant 日期或空(const QString& s) {
  const QDate d = 解析输入日期(s);
  return d.isValid() ? QVariant(d) : QVariant();
}
bool 有文本(const Query& q, const char* field) { return !q.text(QString::fromUtf8(field)).trimmed().isEmpty(); }

// Takes the row's write lock for the rest of the transaction; false when
// there is no such row.
bool 锁定行(const Database& db, qint64 id) {
  // Setting ZJ_HM to itself changes no data, but the count tells whether the row exists, and what
  // is read afterwards cannot be altered by another writer before the transaction ends.
  return db.exec("UPDATE WYZJ SET ZJ_HM = ZJ_HM WHERE ZJ_ID = ?", {id}) == 1;
}

// To be called after 锁定行 has succeeded: the result of next() is not checked, so for a missing row
// the query returned would stand on no row.
Query 读取锁定行(const Database& db, qint64 id) {
  Query q = db.query("SELECT " + kListColumns + kListFrom + "WHERE A.ZJ_ID = ?", {id});
  q.next();
  return q;
}

// The row carries a later state than collection: a receipt or its book,
// a settlement, a refund, a voucher.
bool 已结转(const Query& q) {
  return 有文本(q, "发票号码") || 有文本(q, "票据入库单编号") || !q.isNull("ZJ_JZRQ") || !q.isNull("ZJ_TKRQ") ||
         有文本(q, "凭证编号");
}

// The same test as 已结转, written for a WHERE clause; a state added to one belongs in the other too.
// It starts with AND and uses bare column names, so it has to follow a condition in a statement on
// WYZJ alone.
const QString kNotFurther = QStringLiteral(
    " AND (发票号码 IS NULL OR 发票号码 = '') AND (票据入库单编号 IS NULL OR 票据入库单编号 = '') "
    "AND ZJ_JZRQ IS NULL AND ZJ_TKRQ IS NULL AND (凭证编号 IS NULL OR 凭证编号 = '')");

}  // namespace

// The patterns test only the shape and QDate tests the calendar: "2024/2/30" matches but gives an
// invalid date, and "202435" matches neither pattern. An invalid date is the only sign of failure.
QDate 解析输入日期(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression sep("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$");
  static const QRegularExpression packed("^(\\d{4})(\\d{2})(\\d{2})$");
  QRegularExpressionMatch m = sep.match(t);
  if (!m.hasMatch()) m = packed.match(t);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool 有效年月(const QString& text) {
  static const QRegularExpression re("^\\d{6}$");
  if (!re.match(text).hasMatch()) return false;
  // "202413" has six digits but no thirteenth month, so it fails here. The text is not trimmed,
  // unlike a typed date.
  return QDate(text.left(4).toInt(), text.right(2).toInt(), 1).isValid();
}

std::vector<调整列表行> 读取合同应收(const Database& db, const QString& 合同编号, const QString& ZJ_LX) {
  return 读取列表(db, "A.合同编号 = ? AND A.ZJ_LX = ?", {合同编号, ZJ_LX});
}

std::vector<调整列表行> 读取停车应收(const Database& db, qint64 DJ_ID, const QString& ZJ_LX) {
  std::vector<调整列表行> out;
  // Has its own query because the registration's columns are needed beside the listed ones. The
  // outer join keeps a row whose registration is gone, with an empty 停车说明.
  Query q =
      db.query("SELECT " + kListColumns + ", R.车库编号 AS 登记车库, R.车位编号 AS 登记车位, R.牌照号 AS 登记牌照" +
                   kListFrom + "LEFT JOIN 车位申请登记表 R ON A.DJ_ID = R.登记ID WHERE A.DJ_ID = ? AND A.ZJ_LX = ? " +
                   "ORDER BY " + kParkingOrder,
               {DJ_ID, ZJ_LX});
  while (q.next()) {
    调整列表行 r = 列表行(q);
    if (!q.isNull("登记车库")) r.停车说明 += "车库:" + q.text("登记车库");
    if (!q.isNull("登记车位")) r.停车说明 += " 车位:" + q.text("登记车位");
    if (!q.isNull("登记牌照")) r.停车说明 += " 车牌:" + q.text("登记牌照");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<调整列表行> 读取登记应收(const Database& db, const QString& 标识, const QString& 种类,
                                     const QString& ZJ_LX) {
  bool number = false;
  const qint64 id = 标识.trimmed().toLongLong(&number);
  if (!number) return {};
  return 读取列表(db, QString(种类 == "登记" ? "A.DJ_ID" : "A.CW_ID") + " = ? AND A.ZJ_LX = ?", {id, ZJ_LX},
                  "A.ZJ_CNY, A.ZJ_ID", "INNER JOIN SetupSFXM X ON A.ZJ_LX = X.DH ");
}

std::optional<调整列表行> 读取调整行(const Database& db, qint64 ZJ_ID) {
  const auto rows = 读取列表(db, "A.ZJ_ID = ?", {ZJ_ID});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Returns the first problem found, so the order of the tests decides which message the clerk sees.
// A date box holding only blanks is refused, since it is neither empty nor a date.
std::optional<字段问题> 检查调整编辑(const 应收编辑& e, bool 有收费项目, bool 查票据) {
  if (!有效年月(e.应收年月)) return 字段问题{e.应收年月 + "为非法年月！", 编辑字段::应收年月};
  // A box of blanks is not empty: the write then fails on it as on any text
  // that is no amount or date.
  if (e.应收.isEmpty()) return 字段问题{"请输入应收金额！", 编辑字段::应收};
  const std::pair<const QString*, 编辑字段> dates[] = {
      {&e.收款日期, 编辑字段::收款日期}, {&e.结帐日期, 编辑字段::结帐日期}, {&e.调整日期, 编辑字段::调整日期},
      {&e.退款日期, 编辑字段::退款日期}, {&e.补打日期, 编辑字段::补打日期}, {&e.开票日期, 编辑字段::开票日期}};
  for (const auto& [text, field] : dates)
    if (!text->isEmpty() && !解析输入日期(*text).isValid()) return 字段问题{*text + "为非法日期！", field};
  if (!e.退款日期.isEmpty() && e.收款日期.isEmpty())
    return 字段问题{"单据未收过款，不能做退款处理！", 编辑字段::退款日期};
  if (查票据 && (!e.票据号码.isEmpty() || !e.票据簿编号.isEmpty()))
    return 字段问题{"票据簿编号或票据编号不能输入或修改！\n只能在前台收款中选择或重开票据！", 编辑字段::无};
  if (!有收费项目) return 字段问题{"请选择收费项目！", 编辑字段::无};
  return std::nullopt;
}

namespace {

// The closing dates of the department; one that is not a date closes
// everything (no date lies after it).
std::vector<QDate> 封帐日期表(const Database& db, const QString& 部门编号) {
  std::vector<QDate> out;
  Query q = db.query("SELECT 封帐日期 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐日期 IS NOT NULL", {部门编号});
  // The far-off date stands in for an unreadable closing, so the callers' test "closed >= date"
  // holds for whatever date was typed.
  while (q.next()) {
    const QDate d = dbvalue::date(q.value(0));
    out.push_back(d.isValid() ? d : QDate(9999, 12, 31));
  }
  return out;
}

封帐状态 保存封帐检查(const Database& db, const QString& 部门编号, const 应收编辑& e, bool 新增) {
  if (部门编号.isEmpty()) return 封帐状态::未封帐;
  封帐锁定(db);
  const QDate 收款 = 解析输入日期(e.收款日期), 补打 = 解析输入日期(e.补打日期);
  // A late bill skips the month test, so it may name a month already closed. Both dates must be
  // covered by the same closing: with 补打 on 10 March and 收款 on 5 March, a closing on 7 March lets
  // it pass and one on 31 March refuses it. Without 收款日期 the 补打 date decides alone.
  if (新增 && !e.补打日期.trimmed().isEmpty()) {
    for (const QDate& closed : 封帐日期表(db, 部门编号))
      if (closed >= 补打 && (!收款.isValid() || closed >= 收款)) return 封帐状态::日期已封帐;
    return 封帐状态::未封帐;
  }
  // Strictly later: a closing of 202403 refuses a row of 202402 here but not one of 202403, which
  // is left to the date test below.
  if (db.exists("SELECT 1 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐年月 > ?", {部门编号, e.应收年月}))
    return 封帐状态::月份已封帐;
  if (!收款.isValid()) return 封帐状态::未封帐;
  for (const QDate& closed : 封帐日期表(db, 部门编号))
    if (closed >= 收款) return 封帐状态::日期已封帐;
  return 封帐状态::未封帐;
}

}  // namespace

调整保存结果 保存应收行(const Database& db, const 应收保存& in) {
  调整保存结果 out;
  // The field checks need no database and run before the transaction opens; the parking window is
  // let off the rule that receipt fields stay empty.
  if (auto p = 检查调整编辑(in.字段, !in.ZJ_LX.isEmpty(), !in.停车)) {
    out.问题 = *p;
    return out;
  }
  const 应收编辑& e = in.字段;
  const QDate 收款 = 解析输入日期(e.收款日期);

  Transaction tx(db);
  switch (保存封帐检查(db, in.部门编号, e, in.新增)) {
    case 封帐状态::月份已封帐: return {保存状态::月份已封帐};
    case 封帐状态::日期已封帐: return {保存状态::日期已封帐};
    case 封帐状态::未封帐: break;
  }
  // A new row belongs to the contract (or registration) chosen: without one
  // it would be a receivable of nobody's.
  if (in.新增 && (in.停车 ? in.DJ_ID <= 0 : in.合同编号.isEmpty())) return {保存状态::无付款对象};
  // Remembers whether the stored row had a collection date before this save, because 收款人 is
  // written only when the date is first set. For a new row it stays false.
  bool 已有收款 = false;
  if (!in.新增) {
    if (in.ZJ_ID <= 0 || !锁定行(db, in.ZJ_ID)) return {保存状态::行不存在};
    Query q = 读取锁定行(db, in.ZJ_ID);
    // Compared only after the lock is held; compared earlier, another user could still change the
    // row between the test and the update.
    if (版本(q) != in.版本) return {保存状态::行已变更};
    已有收款 = !q.isNull("ZJ_SKRQ");
  }
  const auto 金额 = Money::parse(e.应收);
  if (!金额) return {保存状态::金额无法转换};

  // cols and vals run in parallel and are bound by position, so whatever is added to one must be
  // added to the other at the same place.
  QStringList cols = {"ZJ_CNY",  "ZJ_JE",   "ZJ_SKRQ",  "ZJ_DX",      "ZJ_JZRQ",   "ZJ_TZRQ",
                      "ZJ_TKRQ", "ZJ_BDRQ", "开票日期", "发票号码",   "备注",      "票据入库单编号",
                      "ZJ_BZ",   "CZY_ID",  "interacted", "updatedate"};
  QVariantList vals = {e.应收年月,
                       金额->toVariant(),
                       日期或空(e.收款日期),
                       文本或空(e.大写),
                       日期或空(e.结帐日期),
                       日期或空(e.调整日期),
                       日期或空(e.退款日期),
                       日期或空(e.补打日期),
                       日期或空(e.开票日期),
                       文本或空(e.票据号码),
                       文本或空(e.备注),
                       文本或空(e.票据簿编号),
                       文本或空(e.说明),
                       in.工号,
                       false,
                       in.今天};
  if (!in.停车) {
    cols << "表具编号"
         << "表具种类";
    vals << 文本或空(e.表具编号) << 文本或空(e.表具种类);
  }
  // With no method chosen the column is left out of the statement altogether, so an update does
  // not overwrite the stored method with NULL.
  if (!e.收款方式.isEmpty()) {
    cols << "收款方式";
    vals << e.收款方式;
  }
  if (收款.isValid() && !已有收款) {
    cols << "收款人";
    vals << in.姓名;
  }
  // The house-nature box is not saved: a new row has none, and a changed
  // row keeps the nature it was collected under, which the reports and the
  // large-owner collection group and find it by.
  if (in.新增) {
    cols << "FWXZ_DH";
    vals << QVariant();
    if (in.停车) {
      cols << "DJ_ID";
      vals << in.DJ_ID;
    } else {
      cols << "合同编号";
      vals << in.合同编号;
    }
    cols << "ZJ_LX";
    vals << in.ZJ_LX;
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << "?";
    out.ZJ_ID = db.insert("INSERT INTO WYZJ (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", vals, "ZJ_ID");
    out.编号 = QString::number(out.ZJ_ID).rightJustified(8, '0');
    // The number is made from the ZJ_ID, which is known only after the insert, hence a second
    // statement: ID 123 becomes "00000123". An ID longer than eight digits is not cut.
    db.exec("UPDATE WYZJ SET ZJ_HM = ? WHERE ZJ_ID = ?", {out.编号, out.ZJ_ID});
  } else {
    cols << "ZJ_HM";
    vals << 文本或空(e.编号);
    QStringList sets;
    for (const QString& c : cols) sets << c + " = ?";
    // Goes in last, because the placeholder of the WHERE clause follows those of the SET list.
    // Contract, registration and charge item are not among the columns, so a change cannot move a
    // row to another payer or item.
    vals << in.ZJ_ID;
    if (db.exec("UPDATE WYZJ SET " + sets.join(", ") + " WHERE ZJ_ID = ?", vals) != 1) return {保存状态::行不存在};
    out.ZJ_ID = in.ZJ_ID;
    out.编号 = QString::number(out.ZJ_ID).rightJustified(8, '0');
  }
  tx.commit();
  out.状态 = 保存状态::已保存;
  return out;
}

封帐状态 删除封帐检查(const Database& db, const QString& 部门编号, const QString& 年月, const QString& 收款日期) {
  return 应收封帐检查(db, 部门编号, 年月, {解析输入日期(收款日期)});
}

删除状态 删除应收行(const Database& db, qint64 ZJ_ID, const QString& 版本文本, const QString& 部门编号, bool 停车,
                    const QString& 年月, const QString& 收款日期, const std::function<bool()>& 推送删除) {
  Transaction tx(db);
  switch (删除封帐检查(db, 部门编号, 年月, 收款日期)) {
    case 封帐状态::月份已封帐: return 删除状态::月份已封帐;
    case 封帐状态::日期已封帐: return 删除状态::日期已封帐;
    case 封帐状态::未封帐: break;
  }
  if (!锁定行(db, ZJ_ID)) return 删除状态::行不存在;
  Query q = 读取锁定行(db, ZJ_ID);
  // An empty fingerprint skips the comparison; the state tests below still apply.
  if (!版本文本.isEmpty() && 版本(q) != 版本文本) return 删除状态::行已变更;
  // A row that money or a receipt has reached stays, the parking window's
  // too: deleted, a collection would lose the row it paid and the reports
  // of collected money would no longer add up to the receipts.
  if (停车 && 有文本(q, "凭证编号")) return 删除状态::已收款;
  if (!q.isNull("ZJ_SKRQ")) return 删除状态::已收款;
  if (有文本(q, "发票号码")) return 删除状态::已用票据;
  // Both NULL and zero count as not apportioned.
  if (!q.isNull("分摊金额") && !q.money("分摊金额").isZero()) return 删除状态::有分摊;
  if (已结转(q) || !q.isNull("ZJ_TZRQ")) return 删除状态::已结转;
  // Asked after the tests above, so the callback never hears of a row they refuse; when it returns
  // false the function leaves before the delete.
  if (推送删除 && !推送删除()) return 删除状态::推送失败;
  if (db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {ZJ_ID}) != 1) return 删除状态::行已变更;
  // Meter readings billed into the row are set back to unbilled, or they would go on pointing at a
  // row that no longer exists.
  if (!停车) db.exec("UPDATE 单元抄表信息 SET 单据生成 = ?, 单据ID = NULL WHERE 单据ID = ?", {false, ZJ_ID});
  tx.commit();
  return 删除状态::已删除;
}

批量结果 批量修改收款日期(const Database& db, const std::vector<qint64>& ids, const std::optional<QDate>& 日期) {
  批量结果 out;
  Transaction tx(db);
  // Only a row that nothing has taken further: a date cleared on a row that
  // a receipt, settlement, refund or voucher has booked would open it to be
  // collected and booked a second time.
  for (qint64 id : ids) {
    if (!锁定行(db, id)) {
      ++out.不存在跳过;
      continue;
    }
    // The condition sits in the update itself, so a count of 0 for a row just locked means it was
    // taken further, not that it is missing. Setting a date leaves payee and method alone;
    // clearing it empties all three.
    const int n =
        日期 ? db.exec("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?" + kNotFurther, {*日期, id})
             : db.exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款人 = NULL, 收款方式 = NULL WHERE ZJ_ID = ?" + kNotFurther,
                       {id});
    if (n == 1) {
      out.已修改.push_back(id);
      // Read after the update and pushed together with the ID, so 版本[i] describes the row 已修改[i].
      out.版本.push_back(版本(读取锁定行(db, id)));
    } else {
      ++out.已处理跳过;
    }
  }
  tx.commit();
  return out;
}

批量结果 复制应收行(const Database& db, const std::vector<qint64>& ids, const Money& 金额, const QString& 工号,
                    const QDate& 今天) {
  批量结果 out;
  Transaction tx(db);
  const int 本月 = 今天.toString("yyyyMM").toInt();
  for (qint64 id : ids) {
    Query q = db.query(
        "SELECT 合同编号, ZJ_CNY, ZJ_LX, 表具种类, 表具编号, DJ_ID, CW_ID, 收费时段ID, 设置ID, 客户编号, ZJ_BZ, GYD "
        "FROM WYZJ WHERE ZJ_ID = ?",
        {id});
    if (!q.next()) {
      ++out.不存在跳过;
      continue;
    }
    // Months compare as numbers: copied in 202405, a row of 202403 gets today as ZJ_BDRQ, one of
    // 202405 gets NULL. A month that is no number reads as 0 and so counts as earlier.
    const bool 补打 = 本月 > q.text("ZJ_CNY").toInt();
    auto v = [&](const char* f) { return q.value(QString::fromUtf8(f)); };
    // Here 已修改 collects the IDs of the new rows, not of those copied. Collection date, receipt and
    // voucher are not in the column list, so the copy does not inherit them. An ID given twice is
    // copied twice.
    out.已修改.push_back(db.insert(
        "INSERT INTO WYZJ (合同编号, ZJ_CNY, ZJ_LX, ZJ_JE, ZJ_BDRQ, 表具种类, 表具编号, DJ_ID, CW_ID, 收费时段ID, "
        "设置ID, 客户编号, ZJ_BZ, updatedate, GYD, 备注, CZY_ID) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {v("合同编号"), v("ZJ_CNY"), v("ZJ_LX"), 金额.toVariant(), 补打 ? QVariant(今天) : QVariant(), v("表具种类"),
         v("表具编号"), v("DJ_ID"), v("CW_ID"), v("收费时段ID"), v("设置ID"), v("客户编号"), v("ZJ_BZ"), 今天, v("GYD"),
         QStringLiteral("复制"), 工号},
        "ZJ_ID"));
  }
  tx.commit();
  return out;
}

拆分结果 拆分应收行(const Database& db, qint64 ZJ_ID, const Money& 原金额, const QStringList& amounts,
                    const QString& FWXZ_DH, const QString& 工号, const QDateTime& 现在) {
  拆分结果 out;
  Money total;
  for (const QString& text : amounts) {
    out.金额.push_back(前导金额(text));
    total += out.金额.back();
  }
  out.合计 = total;
  // Compared as two-decimal text and before the transaction opens, so a wrong sum touches no row:
  // 100.00 may become 60 and 40, but not 60 and 39.99.
  if (amounts.isEmpty() || total.toString2() != 原金额.toString2()) {
    out.状态 = 拆分状态::合计不符;
    return out;
  }
  Transaction tx(db);
  if (!锁定行(db, ZJ_ID)) {
    out.状态 = 拆分状态::行不存在;
    return out;
  }
  Query q = 读取锁定行(db, ZJ_ID);
  // The row must still be what the front desk listed: open, of that amount.
  if (!q.isNull("ZJ_SKRQ") || 已结转(q) || !q.isNull("ZJ_TZRQ") || q.money("ZJ_JE").toString2() != 原金额.toString2()) {
    out.状态 = 拆分状态::行已变更;
    return out;
  }
  // The row split keeps the first amount; the WHERE clause tests its state once more, and any
  // count but 1 ends the split before a part is inserted.
  if (db.exec("UPDATE WYZJ SET ZJ_JE = ?, ZJ_BZ = ? WHERE ZJ_ID = ? AND " + 应收未收条件() + kNotFurther,
              {out.金额[0].toVariant(), QStringLiteral("被拆分"), ZJ_ID}) != 1) {
    out.状态 = 拆分状态::行已变更;
    return out;
  }
  // The parts belong to the same payer and bill as the row split.
  const QStringList copied = {"ZJ_LX", "ZJ_CNY", "ZJ_NY", "DJ_ID", "CW_ID", "收费项目ID", "收费时段ID", "合同编号",
                              "设置ID", "客户编号", "表具编号", "表具种类", "日期范围", "业主编号", "ZH_ID", "ZL_ID",
                              "GYD", "收费部门", "FWXZ_DH"};
  // Read after the update, which does no harm: the two columns it changed, ZJ_JE and ZJ_BZ, are
  // not among those copied.
  Query src = db.query("SELECT " + copied.join(", ") + " FROM WYZJ WHERE ZJ_ID = ?", {ZJ_ID});
  src.next();
  QStringList cols = copied;
  cols << "ZJ_JE" << "CZY_ID" << "备注" << "updatedate" << "interacted";
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << "?";
  const QString sql = "INSERT INTO WYZJ (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
  // Starts at 1 because amount 0 stays on the row split. For 60, 30 and 10 it adds two rows; a
  // single amount adds none.
  for (size_t i = 1; i < out.金额.size(); ++i) {
    QVariantList vals;
    for (const QString& c : copied)
      vals << (c == u"FWXZ_DH" && !FWXZ_DH.trimmed().isEmpty() ? QVariant(FWXZ_DH.trimmed()) : src.value(c));
    // Same order as the five columns appended to cols above.
    vals << out.金额[i].toVariant() << 工号 << QStringLiteral("拆分") << 现在 << false;
    out.新行.push_back(db.insert(sql, vals, "ZJ_ID"));
  }
  tx.commit();
  out.状态 = 拆分状态::已保存;
  return out;
}

}  // namespace billing
