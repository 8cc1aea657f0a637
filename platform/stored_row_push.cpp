/*
 * Turns rows of WYZJ into bill objects and sends them as one message. 推送库存行 drives the work: it
 * checks the endpoint, an empty list and the rows themselves, and only then builds the objects,
 * the message and the log label. The kind of push runs through every step and picks the contract
 * lookup, the text for a NULL and the remark's order. Rows are read beforehand by 读取库存推送行, while
 * contract values are looked up when the objects are built.
 */
#include "platform/stored_row_push.h"

#include <QRegularExpression>
#include <map>
#include <set>

#include "platform/platform_lookups.h"
#include "toolkit/db/database.h"

namespace {

// NULL and empty text stay distinct: a 日期范围 stored as '' counts as a period and goes out empty,
// while a NULL one is built from the month.
std::optional<QString> optText(const Query& q, const QString& field) {
  if (q.isNull(field)) return std::nullopt;
  return q.text(field);
}

std::optional<Money> optMoney(const Query& q, const QString& field) {
  if (q.isNull(field)) return std::nullopt;
  return q.money(field);
}

QString plain(const std::optional<Money>& v, const QString& ifNull) {
  return v ? v->toPlainString() : ifNull;
}

// Six digits are not enough: "202413" passes the pattern but fails on month 13. No value counts as
// invalid, so a NULL ZJ_CNY needs no check of its own.
bool validMonth(const std::optional<QString>& yyyymm) {
  static const QRegularExpression digits(QStringLiteral("^\\d{6}$"));
  if (!yyyymm || !digits.match(*yyyymm).hasMatch()) return false;
  const int month = yyyymm->right(2).toInt();
  return month >= 1 && month <= 12;
}

合同信息变体 variantOf(库存推送 k) {
  switch (k) {
    case 库存推送::结账删除:
    case 库存推送::结账差额:
    case 库存推送::停车拆分: return 合同信息变体::B;
    case 库存推送::应收调整:
    case 库存推送::复制: return 合同信息变体::C;
    case 库存推送::金额拆分: return 合同信息变体::D;
  }
  // Reached only by a value outside the enumerators, since each of the six has a case. With no
  // default label, a compiler can warn when a new kind lacks one.
  return 合同信息变体::C;
}

bool settlement(库存推送 k) { return k == 库存推送::结账删除 || k == 库存推送::结账差额; }

// The settlement pushes ignore the row's own 合同编号. For the others a NULL number becomes an empty
// key, which is looked up like any other.
QString contractOf(库存推送 k, const 库存推送行& r, const QString& handedOver) {
  return settlement(k) ? handedOver : r.合同编号.value_or(QString());
}

}  // namespace

// The reference handed out stays valid while later contracts are added, because std::map does not
// move its elements. An unknown contract is cached too, with its placeholders.
const 推送合同值& 推送合同缓存::get(const QString& 合同编号) {
  auto it = cache_.find(合同编号);
  if (it != cache_.end()) return it->second;
  推送合同值 v;
  v.合同 = 读取合同信息(db_, 合同编号, 变体_);
  if (!只读合同_) {
    // These lookups take the customer number, 座落, office code and ID out of the contract, so it
    // has to be read first.
    v.companyId = 读取客户中台编号(db_, v.合同.客户编号);
    v.units = 座落单元(v.合同.座落);
    v.项目 = 读取项目编号(db_, v.合同.管理处代号, v.合同.ID);
  }
  return cache_.emplace(合同编号, std::move(v)).first->second;
}

void 填写推送合同值(账单推送对象& o, const 推送合同值& c) {
  o.companyName = c.合同.对方单位;
  o.companyId = c.companyId;
  o.buildingArea = c.units;
  o.projectName = c.项目.项目名称;
  o.projectId = c.项目.项目编号;
  o.buildingCode = c.项目.zt_lyid;
}

std::vector<库存推送行> 读取库存推送行(const Database& db, const std::vector<qint64>& ids) {
  std::vector<库存推送行> rows;
  std::set<qint64> seen;
  for (qint64 id : ids) {
    // Keys {5, 3, 5} give the rows 5, 3: the first mention fixes the place. One query per key
    // keeps the order of the keys.
    if (!seen.insert(id).second) continue;
    Query q = db.query(
        "SELECT ZJ_ID, ZJ_CNY, ZJ_LX, 日期范围, ZJ_SKRQ, 上次抄见数, 本次抄见数, 倍率, 单价, 实耗数, ZJ_JE, "
        "固定补贴金额, 合同编号, 备注, ZJ_BZ FROM WYZJ WHERE ZJ_ID = ?",
        {id});
    if (!q.next()) continue;
    库存推送行 r;
    r.ZJ_ID = q.integer("ZJ_ID");
    r.ZJ_CNY = optText(q, "ZJ_CNY");
    r.ZJ_LX = optText(q, "ZJ_LX");
    r.日期范围 = optText(q, "日期范围");
    if (!q.isNull("ZJ_SKRQ")) r.ZJ_SKRQ = q.date("ZJ_SKRQ");
    r.上次抄见数 = optMoney(q, "上次抄见数");
    r.本次抄见数 = optMoney(q, "本次抄见数");
    r.倍率 = optMoney(q, "倍率");
    r.单价 = optMoney(q, "单价");
    r.实耗数 = optMoney(q, "实耗数");
    r.ZJ_JE = optMoney(q, "ZJ_JE");
    r.固定补贴金额 = optMoney(q, "固定补贴金额");
    r.合同编号 = optText(q, "合同编号");
    r.备注 = optText(q, "备注");
    r.ZJ_BZ = optText(q, "ZJ_BZ");
    rows.push_back(std::move(r));
  }
  return rows;
}

QString 月份日期范围(const QString& yyyymm) {
  if (!validMonth(yyyymm)) return {};
  const QDate first(yyyymm.left(4).toInt(), yyyymm.right(2).toInt(), 1);
  // A month on and a day back finds the last day in any month: 202402 goes to 2024/3/1 and back to
  // 2024/2/29.
  const QDate last = first.addMonths(1).addDays(-1);
  return "从" + first.toString("yyyy/M/d") + "至" + last.toString("yyyy/M/d") + "止";
}

QStringList 库存推送问题(库存推送 k, const std::vector<库存推送行>& rows) {
  QStringList problems;
  for (const 库存推送行& r : rows) {
    // Gathers everything wrong with one row into one line: a 复制 row 17 without item and amount
    // gives "应收账17的收费项目、金额为空或有误，不能推送！".
    QStringList missing;
    // The month is needed where the period is built from it; a row with a
    // period of its own sends its month as stored, and the parking split
    // builds no period at all.
    if (k != 库存推送::停车拆分 && !r.日期范围 && !validMonth(r.ZJ_CNY)) missing << QStringLiteral("收费年月");
    if (!r.ZJ_LX || r.ZJ_LX->isEmpty()) missing << QStringLiteral("收费项目");
    // A row the settlement deletes goes with its amount as stored, none
    // for a row not yet billed (metered or counted later).
    if (!r.ZJ_JE && k != 库存推送::结账删除) missing << QStringLiteral("金额");
    if (!missing.isEmpty())
      problems << "应收账" + QString::number(r.ZJ_ID) + "的" + missing.join("、") + "为空或有误，不能推送！";
  }
  return problems;
}

std::vector<账单推送对象> 库存推送对象(const Database& db, 库存推送 k, const QString& 操作,
                                   const std::vector<库存推送行>& rows, const QString& 合同编号) {
  std::vector<账单推送对象> objects;
  推送合同缓存 contracts(db, variantOf(k), k == 库存推送::停车拆分);
  const bool deleting = 操作 == 推送删除操作;
  for (const 库存推送行& r : rows) {
    账单推送对象 o;
    o.billId = QString::number(r.ZJ_ID);
    o.billMonth = r.ZJ_CNY.value_or(QString());
    o.feeType = r.ZJ_LX.value_or(QString());
    const QString built = r.日期范围 ? *r.日期范围 : 月份日期范围(o.billMonth);
    const QString 备注 = r.备注.value_or(QString()), ZJ_BZ = r.ZJ_BZ.value_or(QString());
    // The cache lives for this call, so rows sharing a contract cost one set of lookups.
    const 推送合同值& c = contracts.get(contractOf(k, r, 合同编号));
    switch (k) {
      case 库存推送::结账删除:
      case 库存推送::结账差额:
        o.receivableDate = built;
        o.unitPrice = plain(r.单价, "");
        o.sumNum = plain(r.实耗数, "1");
        o.money = plain(r.ZJ_JE, "");
        // A deleted row goes without its remark.
        if (k == 库存推送::结账差额) o.remark = ZJ_BZ + 备注;
        o.deleted = k == 库存推送::结账删除;
        break;
      case 库存推送::应收调整:
      case 库存推送::复制:
        o.payDate = r.ZJ_SKRQ ? r.ZJ_SKRQ->toString("yyyy/M/d") : QString();
        o.receivableDate = built;
        o.lastNum = plain(r.上次抄见数, "");
        o.nowNum = plain(r.本次抄见数, "");
        o.powerNum = plain(r.倍率, "");
        o.unitPrice = plain(r.单价, "");
        o.sumNum = plain(r.实耗数, "1");
        // The empty text for a NULL amount is not reached through 推送库存行, which refuses such a row
        // for this kind first.
        o.money = r.ZJ_JE ? r.ZJ_JE->toString2() : QString();
        o.fixedMoney = plain(r.固定补贴金额, "");
        o.remark = 备注 + ZJ_BZ;
        // 复制 shares this branch but stays current even when 操作 is "删除".
        o.deleted = k == 库存推送::应收调整 && deleting;
        break;
      case 库存推送::停车拆分:
        o.停车形式 = true;
        o.receivableDate = r.日期范围.value_or(中台未知);
        o.unitPrice = plain(r.单价, "");
        o.sumNum = plain(r.实耗数, "");
        o.money = r.ZJ_JE ? r.ZJ_JE->toString2() : QString();
        o.remark = 备注 + ZJ_BZ;
        o.deleted = deleting;
        break;
      case 库存推送::金额拆分:
        o.receivableDate = built;
        o.unitPrice = plain(r.单价, "1");
        o.sumNum = plain(r.实耗数, "1");
        o.money = r.ZJ_JE ? r.ZJ_JE->toString2() : QString();
        o.remark = 备注 + ZJ_BZ;
        break;
    }
    // The parking split's cache holds the contract alone, so companyId, units and 项目 are empty
    // there and 填写推送合同值 would send blanks. Office and customer number come straight from the
    // contract instead.
    if (k == 库存推送::停车拆分) {
      o.projectName = c.合同.管理处名称;
      o.projectId = c.合同.管理处代号;
      o.companyName = c.合同.对方单位;
      o.companyId = c.合同.客户编号;
    } else {
      填写推送合同值(o, c);
    }
    objects.push_back(std::move(o));
  }
  return objects;
}

QString 库存推送标签(库存推送 k, const QString& 操作) {
  switch (k) {
    case 库存推送::结账删除: return QStringLiteral("删除数据推送失败，");
    case 库存推送::结账差额: return QStringLiteral("差额数据推送失败，");
    case 库存推送::应收调整:
      // An adjustment names its operation only for "删除", while the parking split puts whatever
      // operation it was given into the label.
      return 操作 == 推送删除操作 ? "应收调整数据推送失败(" + 操作 + ")，" : QStringLiteral("应收调整数据推送失败，");
    case 库存推送::复制: return QStringLiteral("复制数据推送失败，");
    case 库存推送::停车拆分: return "拆分数据推送失败(" + 操作 + ")，";
    case 库存推送::金额拆分: return QStringLiteral("拆分数据推送失败，");
  }
  return {};
}

账单推送结果 推送库存行(const Database& db, 库存推送 k, const QString& 操作, const std::vector<库存推送行>& rows,
                      const QString& 合同编号, int timeoutSeconds) {
  账单推送结果 r;
  const 推送地址 a = 读取推送地址(db);
  if (a.状态 != 推送地址状态::有地址) {
    r.结果 = a.状态 == 推送地址状态::未配置 ? 推送结果::未配置地址 : 推送结果::地址为空;
    return r;
  }
  r.地址 = a.地址;
  if (rows.empty()) {
    r.结果 = 推送结果::成功;
    return r;
  }
  r.问题 = 库存推送问题(k, rows);
  if (!r.问题.isEmpty()) {
    r.结果 = 推送结果::行不完整;
    return r;
  }
  const bool leadingBreak = !(settlement(k) || k == 库存推送::金额拆分);
  const 推送数据报文 m = 生成推送数据报文(库存推送对象(db, k, 操作, rows, 合同编号), leadingBreak);
  // rows.back() needs a row, which the early return for an empty list guarantees. The contract is
  // read again because the cache ended with 库存推送对象.
  const QString office =
      读取合同信息(db, contractOf(k, rows.back(), 合同编号), variantOf(k)).管理处代号;
  return 发送推送数据报文(db, m, office, 库存推送标签(k, 操作), timeoutSeconds);
}
