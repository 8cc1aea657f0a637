/*
 * Backs the editing of a contract item's charging segments and of the WYZJ receivable rows tied to
 * them by 收费时段ID. Typed segment text goes through 检查时段录入, which builds the 时段设置 that 保存时段 stores.
 * Edited receivable rows must pass 检查应收编辑 before 保存应收编辑, because the save parses the same texts
 * without testing them again. Stored rows are read into structs, and separate functions turn those
 * into list cells. Refusals come back as result values, and a writer that refuses returns before
 * its commit, so nothing of its transaction stays.
 */
#include "billing/charge_standards.h"
#include "billing/receivable_generation.h"

#include <QDateTime>
#include <algorithm>
#include <QRegularExpression>

#include "billing/receivable_rules.h"
#include "common/month_closing_check.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/clock/clock.h"

namespace billing {

namespace {

const QString k系统提示 = QStringLiteral("系统提示");
const QString k减免提示 = QStringLiteral("【提示】每个减免月份都要设置减免天数，整月减免请输入0。天数之间用“，”隔开。");
// A null that still has the string type; it is bound wherever an empty text or a missing value has
// to reach the database as NULL.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// Both segment queries select this list and 读时段 reads it by column name, so a column read there
// must also be named here.
const QString k时段列 = QString(k收费时段列) +
                      ", 计量单位, 收款方式, 附加费项目代号, 附加费项目名称, 附加费费率, 通知单打印起始月份, 通知单打印月份数";

时段设置 读时段(Query& q) {
  时段设置 s;
  // Fills only the inherited part of the struct; the columns added by 时段设置 follow below.
  static_cast<收费时段&>(s) = 读取时段列(q);
  // These flags let 时段列表行 leave a cell blank for a stored NULL instead of printing a number.
  s.单价为空 = q.isNull("单价");
  s.固定金额为空 = q.isNull("固定金额");
  s.计费间隔为空 = q.isNull("计费间隔");
  s.计费日期为空 = q.isNull("计费日期");
  // Stored values 0, 0, NULL make the way of charging unknown, while 0, 0, 0 do not and are left
  // to 类别() to name.
  s.方式不明 = !s.按抄见数 && !s.按面积 && !s.按数量 &&
               (q.isNull("按抄见数") || q.isNull("按面积") || q.isNull("按数量"));
  s.计量单位 = q.text("计量单位");
  s.附加费项目代号 = q.text("附加费项目代号");
  s.附加费项目名称 = q.text("附加费项目名称");
  s.附加费费率 = q.value("附加费费率");
  s.通知单打印月份数 = q.value("通知单打印月份数");
  s.通知单打印起始月份 = q.text("通知单打印起始月份");
  return s;
}

// Null is tested before the conversion so that a missing value gives an empty cell.
QString 数值文本(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  return Money::fromVariant(v).toPlainString();
}

QVariant 文本或空(const QString& t) { return t.isEmpty() ? kNull : QVariant(t); }

// The leading number of a text ("12.5元" gives "12.5"); "" when none.
QString 前导数字文本(const QString& text) {
  // Anchored at the start, so " -.5kg" gives "-.5" and "1,200" gives "1", but "abc12" gives
  // nothing.
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Leaves 值 empty, which is how the caller tells a refusal from a segment that may be stored.
时段检查结果 拒绝(const QString& message, const QString& focus, int buttons = vbInformation,
                  const QString& title = k系统提示) {
  时段检查结果 r;
  r.消息 = message;
  r.焦点 = focus;
  r.按钮 = buttons;
  r.标题 = title;
  return r;
}

// Takes off one trailing comma, so "1,2," counts as two entries and not three.
QString 去尾逗号(QString t) {
  t = t.trimmed();
  if (t.endsWith(',')) t.chop(1);
  return t;
}

// The entries of a comma list; a list left empty by the trimming has none.
QStringList 逗号分项(const QString& t) { return t.isEmpty() ? QStringList() : t.split(','); }

}  // namespace

// ---- reading and listing -------------------------------------------------------

std::vector<时段设置> 读取项目时段(const Database& db, const QString& 合同编号, const QString& 项目代号) {
  std::vector<时段设置> out;
  // ID breaks ties between equal start dates, which keeps the list order stable from one reading
  // to the next.
  Query q = db.query("SELECT " + k时段列 + " FROM 合同收费标准设置 WHERE 合同编号 = ? AND 收费项目代号 = ? ORDER BY 起始日期, ID",
                     {合同编号, 项目代号});
  while (q.next()) out.push_back(读时段(q));
  return out;
}

std::optional<时段设置> 读取时段设置(const Database& db, qint64 ID) {
  Query q = db.query("SELECT " + k时段列 + " FROM 合同收费标准设置 WHERE ID = ?", {ID});
  if (!q.next()) return std::nullopt;
  return 读时段(q);
}

QStringList 时段列表行(const 时段设置& s, int 序) {
  const 收费方式类别 k = s.类别();
  // Decides whether the amount cell shows 固定金额 or 单价, and which of the two NULL flags can blank
  // it.
  const bool fixed = k == 收费方式类别::固定每间隔 || k == 收费方式类别::固定按天;
  auto date = [](const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); };
  auto number = [](const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); };
  // The cells are positional. A NULL late-fee rate shows "0", whereas a NULL interval, billing day
  // or term stays blank; an interval of 3 reads "3月" and a term of 10 reads "10天".
  return {QString::number(序),
          date(s.起始日期),
          date(s.终止日期),
          s.方式不明 ? QString() : 收费方式文本(k),
          s.方式不明 || (fixed ? s.固定金额为空 : s.单价为空) ? QString() : (fixed ? s.固定金额 : s.单价).toString(3),
          s.减免月份,
          s.减免天数,
          s.计费间隔为空 ? QString() : QString::number(s.计费间隔) + "月",
          s.计费日期为空 ? QString() : QString::number(s.计费日期),
          number(s.账期).isEmpty() ? QString() : number(s.账期) + "天",
          s.滞纳金费率.isNull() ? QString("0") : 数值文本(s.滞纳金费率),
          number(s.通知单打印月份数),
          s.通知单打印起始月份,
          s.首月独立 ? "是" : "否",
          QString::number(s.ID)};
}

项目合计 项目时段合计(const std::vector<时段设置>& 时段, const Money& 租赁面积, 精度 p) {
  项目合计 t;
  for (const 时段设置& s : 时段) {
    // daysTo leaves out one end, hence the 1: January 1 to January 31 gives 30 + 1 = 31. A segment
    // lacking a valid date adds no days, but its amount is still summed.
    if (s.起始日期.isValid() && s.终止日期.isValid()) t.天数 += int(s.起始日期.daysTo(s.终止日期)) + 1;
    t.金额 += 时段金额(s, 租赁面积, p).金额;
  }
  return t;
}

Money 前导金额(const QString& text) {
  const QString n = 前导数字文本(text);
  if (n.isEmpty()) return {};
  // A number that Money cannot parse becomes 0, so callers that test isZero treat it like an empty
  // box.
  return Money::parse(n).value_or(Money());
}

int 前导整数(const QString& text) {
  const Money m = 前导金额(text);
  // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
  const Money r = m.rounded(0, Rounding::HalfToEven);
  const qint64 units = r.raw() / 10000;
  // Values beyond the 16-bit range are held at its ends, so "40000" gives 32767.
  if (units > 32767 || units < -32768) return units > 0 ? 32767 : -32768;
  return int(units);
}

// ---- waived months ------------------------------------------------------------

bool 减免天数合法(int 月份, int 天数, QString* 消息) {
  // 检查时段录入 has refused months above 12 by now, but a blank or zero entry still arrives here as 0
  // and passes.
  if (月份 < 1 || 月份 > 12) return true;
  int limit = 31;
  QString text = "大月减免天数不可能>31天";
  if (月份 == 2) {
    limit = 28;
    text = "二月减免天数不可能>28天";
  } else if (月份 == 4 || 月份 == 6 || 月份 == 9 || 月份 == 11) {
    limit = 30;
    text = "小月减免天数不可能>30天";
  }
  // Only the upper limit is tested, so 0 passes; the editor's hint uses 0 for waiving the whole
  // month.
  if (天数 <= limit) return true;
  if (消息) *消息 = text;
  return false;
}

int 减免天数计算(int 月份, int 年份) {
  if (月份 < 1 || 月份 > 12) return 0;
  if (月份 == 2) return 年份 % 4 == 0 ? 29 : 28;
  if (月份 == 4 || 月份 == 6 || 月份 == 9 || 月份 == 11) return 30;
  return 31;
}

// ---- the editor's check ------------------------------------------------------

时段检查结果 检查时段录入(const 时段录入& in, const QString& 合同编号, bool 新增) {
  // Before the waived months are looked at, their boxes keep what was typed.
  auto early = [&](const QString& message, const QString& focus) {
    时段检查结果 r = 拒绝(message, focus);
    r.减免月份 = in.减免月份;
    r.减免天数 = in.减免天数;
    return r;
  };
  const std::optional<QDate> start = property::解析日期(in.起始日期);
  if (!start) return early("请输入时段开始日期！", "Text4(0)");
  const std::optional<QDate> end = property::解析日期(in.终止日期);
  if (!end) return early("请输入时段结束日期！", "Text4(1)");
  // Text that does not begin with a number reads as 0 and is refused like an empty box. "0.5" gets
  // past this test and is stopped further down, where the interval must be at least 1.
  if (in.计费间隔.trimmed().isEmpty() || 前导金额(in.计费间隔).isZero())
    return early("请输入计费间隔月份数！", "Text5(1)");
  if (in.计费日期.trimmed().isEmpty() || 前导金额(in.计费日期).isZero())
    return early("请输入计费间隔日期！", "Text5(2)");
  if (in.按固定价格 && 前导金额(in.收费标准).isZero()) return early("请输入收费标准！", "Text1(0)");
  // The 抄见数 choice is left out of this test, so such a segment is accepted with a price of 0.
  if (!in.按固定价格 && (in.数量 == 时段录入::面积 || in.数量 == 时段录入::实际数量) && 前导金额(in.单价).isZero())
    return early("单价不能为0！", "Text3(0)");
  if (!in.按固定价格 && !in.附加费项目.isEmpty() && 前导金额(in.附加费费率).isZero())
    return early("请输入附加费率！", "Text3(2)");

  // Waived months and their days, one day entry per month.
  时段检查结果 kept;
  // Working copies: they are trimmed step by step, and the trimmed texts go both into the segment
  // and back into the boxes.
  QString months = in.减免月份, days = in.减免天数;
  const QString app;  // the program's title
  if (!months.isEmpty()) {
    months = 去尾逗号(months);
    const QStringList ms = 逗号分项(months);
    // Captures both texts by reference, so a refusal returns them as far as they have been
    // trimmed: months already without the trailing comma, days still as typed until their own
    // trimming.
    auto refuse = [&](const QString& m, int buttons, const QString& title) {
      时段检查结果 r = 拒绝(m, "", buttons, title);
      r.减免月份 = months;
      r.减免天数 = days;
      return r;
    };
    for (const QString& m : ms)
      if (前导金额(m) > Money::fromInt(12)) return refuse("减免的月份不会大于12，请核对！", vbInformation, k系统提示);
    if (days.isEmpty()) return refuse("必须输入对应每个减免月份的减免天数，请核对！\n" + k减免提示, vbOKOnly, app);
    days = 去尾逗号(days);
    const QStringList ds = 逗号分项(days);
    // Months "1,2" with days "10," leave two entries against one and are refused; "1,2," with
    // "10,0" match.
    if (ds.size() != ms.size()) return refuse("对应每个减免月份的减免天数设置有误，请核对！\n" + k减免提示, vbOKOnly, app);
    // Months and days are paired by position: with "2,4" and "28,30" the 28 is held against
    // February and the 30 against April.
    for (qsizetype i = 0; i < ms.size(); ++i) {
      QString message;
      if (!减免天数合法(前导整数(ms[i]), 前导整数(ds[i]), &message)) return refuse(message, vbOKOnly, app);
    }
  } else if (!days.isEmpty()) {
    时段检查结果 r = 拒绝("您没有指定减免月份，请核对！\n【提示】每个减免月份之间用“，”隔开。", "", vbOKOnly, app);
    r.减免天数 = days;
    return r;
  }
  auto withTexts = [&](时段检查结果 r) {
    r.减免月份 = months;
    r.减免天数 = days;
    return r;
  };
  if (前导金额(in.计费间隔) < Money::fromInt(1)) return withTexts(拒绝("计费间隔至少为1个月！", "Text5(1)"));
  if (前导金额(in.账期).isZero()) return withTexts(拒绝("账期不能为0！", "Text5(3)"));
  const QString noticeMonth = in.打印起始月份.trimmed();
  // Only a new segment needs an item picked here, because 保存时段 takes the item code of an existing
  // one from its stored row.
  if (新增 && !in.收费项目.contains(' ')) return withTexts(拒绝("请先选择收费项目！", ""));

  时段设置 s;
  s.合同编号 = 合同编号;
  // Splits at the first blank: "A01 水费" gives the code "A01" and the name "水费". Without a blank
  // the whole text is the code.
  const qsizetype blank = in.收费项目.indexOf(' ');
  s.收费项目代号 = blank < 0 ? in.收费项目 : in.收费项目.left(blank);
  s.收费项目名称 = blank < 0 ? QString() : in.收费项目.mid(blank + 1);
  s.起始日期 = *start;
  s.终止日期 = *end;
  // The three quantity flags stay false in this branch; that marks a fixed charge and keeps 保存时段
  // from adding the unit and surcharge columns.
  if (in.按固定价格) {
    s.固定金额 = 前导金额(in.收费标准);
    s.单价 = 前导金额(in.固定单价);
    s.按天计费 = in.按天计费;
    s.说明 = in.固定说明;
  } else {
    s.按抄见数 = in.数量 == 时段录入::抄见数;
    s.按面积 = in.数量 == 时段录入::面积;
    s.按数量 = in.数量 == 时段录入::实际数量;
    // Charging by day in this branch applies to area only; the check box is ignored for the other
    // quantities.
    s.按天计费 = s.按面积 && in.数量为租赁天数;
    s.单价 = 前导金额(in.单价);
    s.计量单位 = in.计量单位;
    s.说明 = in.数量说明;
    if (!in.附加费项目.isEmpty()) {
      const qsizetype b = in.附加费项目.indexOf(' ');
      s.附加费项目代号 = b < 0 ? in.附加费项目 : in.附加费项目.left(b);
      s.附加费项目名称 = b < 0 ? QString() : in.附加费项目.mid(b + 1);
      s.附加费费率 = 前导金额(in.附加费费率).toVariant();
    }
  }
  s.减免月份 = months;
  s.减免天数 = days;
  s.计费间隔 = 前导整数(in.计费间隔);
  s.计费日期 = 前导整数(in.计费日期);
  s.账期 = 前导整数(in.账期);
  // An empty box stores a rate of 1, while a typed "0" stores 0.
  s.滞纳金费率 = in.滞纳金费率.trimmed().isEmpty() ? QVariant(1) : 前导金额(in.滞纳金费率).toVariant();
  // An empty box gives an invalid QVariant, which 保存时段 turns into NULL.
  s.通知单打印月份数 = in.打印月份数.trimmed().isEmpty() ? QVariant() : QVariant(前导整数(in.打印月份数));
  s.通知单打印起始月份 = noticeMonth;
  s.首月独立 = in.首月独立;

  // A segment the generator cannot walk (a start after its end, a billing
  // day past the month, a waived month outside 1–12) is stored as typed:
  // the generation names what it cannot walk when it is asked for rows.
  时段检查结果 ok = withTexts({});
  // The only place where 值 is set, so a caller finding it filled knows that every test above has
  // passed.
  ok.值 = s;
  return ok;
}

// ---- save and delete of a segment --------------------------------------------

时段保存结果 保存时段(const Database& db, const 时段设置& v, qint64 ID) {
  时段保存结果 out;
  Transaction tx(db);
  // Sets the key to itself, which changes no data but takes the row. It has to come before the
  // overlap query, or two savers could each find no overlap and both insert. No row touched means
  // that the contract is gone.
  if (db.exec("UPDATE 合同信息 SET 合同编号 = 合同编号 WHERE 合同编号 = ?", {v.合同编号}) < 1) {
    out.结果 = 时段保存结果::合同不存在;
    out.说明 = "该合同已不存在，不能保存收费时段！";
    return out;
  }
  QString code = v.收费项目代号;
  if (ID != 0) {
    Query q = db.query("SELECT 收费项目代号 FROM 合同收费标准设置 WHERE ID = ? AND 合同编号 = ?", {ID, v.合同编号});
    if (!q.next()) {
      out.结果 = 时段保存结果::时段不存在;
      out.说明 = "该收费时段已被删除，请重新选择收费项目！";
      return out;
    }
    // The overlap test for an existing segment uses the stored item code, not the one in v, and
    // the update below does not write the code or name either.
    code = q.text(0);
  }
  // Two ranges with both ends included meet when each starts no later than the other ends. Against
  // a stored January 1 to 31, a segment starting January 31 is refused and one starting February 1
  // passes. The ID test keeps an edited segment from colliding with itself.
  Query other = db.query(
      "SELECT 起始日期, 终止日期 FROM 合同收费标准设置 WHERE 合同编号 = ? AND 收费项目代号 = ? AND ID <> ? "
      "AND 起始日期 <= ? AND 终止日期 >= ? ORDER BY 起始日期",
      {v.合同编号, code, ID, v.终止日期, v.起始日期});
  if (other.next()) {
    out.结果 = 时段保存结果::时段重叠;
    out.说明 = QString("该时段与已设置的时段（从%1至%2）重叠，请核对！")
                   .arg(other.date("起始日期").toString("yyyy-MM-dd"), other.date("终止日期").toString("yyyy-MM-dd"));
    return out;
  }

  // cols and vals run in parallel and are bound by position, so every column added to one needs
  // its value at the same place in the other.
  QStringList cols = {"起始日期", "终止日期", "按天计费", "按数量", "按面积", "按抄见数", "单价", "固定金额", "说明",
                      "减免月份", "减免天数", "计费间隔", "计费日期", "账期", "滞纳金费率", "通知单打印月份数",
                      "通知单打印起始月份", "首月独立"};
  QVariantList vals = {v.起始日期, v.终止日期, v.按天计费 ? 1 : 0, v.按数量 ? 1 : 0, v.按面积 ? 1 : 0,
                       v.按抄见数 ? 1 : 0, v.单价.toVariant(), v.固定金额.toVariant(), 文本或空(v.说明),
                       文本或空(v.减免月份), 文本或空(v.减免天数), v.计费间隔, v.计费日期, v.账期, v.滞纳金费率,
                       v.通知单打印月份数.isValid() ? v.通知单打印月份数 : kNull, 文本或空(v.通知单打印起始月份),
                       v.首月独立 ? 1 : 0};
  if (v.按数量 || v.按面积 || v.按抄见数) {
    cols << "计量单位";
    vals << 文本或空(v.计量单位);
    if (!v.附加费项目代号.isEmpty()) {
      cols << "附加费项目代号" << "附加费项目名称" << "附加费费率";
      vals << v.附加费项目代号 << v.附加费项目名称 << v.附加费费率;
    }
  }
  if (ID == 0) {
    cols << "合同编号" << "收费项目代号" << "收费项目名称";
    vals << v.合同编号 << v.收费项目代号 << v.收费项目名称;
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i) marks << "?";
    out.ID = db.insert("INSERT INTO 合同收费标准设置 (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                       vals, "ID");
  } else {
    QStringList sets;
    for (const QString& c : cols) sets << c + " = ?";
    // Appended last because the placeholder of the WHERE clause follows those of the SET list.
    vals << ID;
    db.exec("UPDATE 合同收费标准设置 SET " + sets.join(", ") + " WHERE ID = ?", vals);
    out.ID = ID;
  }
  tx.commit();
  return out;
}

bool 时段已有收款(const Database& db, qint64 时段ID) {
  // The answer holds only for the moment of asking; 删除时段 makes its own test inside its
  // transaction.
  return db.exists("SELECT 1 FROM WYZJ WHERE 收费时段ID = ? AND NOT " + 应收未收条件(), {时段ID});
}

时段删除结果 删除时段(const Database& db, qint64 ID) {
  时段删除结果 out;
  Transaction tx(db);
  // Takes the segment's row before its receivables are counted, and shows by the count of touched
  // rows whether the segment still exists.
  if (db.exec("UPDATE 合同收费标准设置 SET 合同编号 = 合同编号 WHERE ID = ?", {ID}) != 1) {
    out.结果 = 时段删除结果::时段不存在;
    return out;
  }
  const int all = int(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?", {ID})));
  // The delete itself picks the open rows, and its count is compared with the total: with five
  // rows of which one is collected, four are deleted, 4 differs from 5, and leaving without a
  // commit brings the four back.
  const int deleted = db.exec("DELETE FROM WYZJ WHERE 收费时段ID = ? AND " + 单户应收未收条件(db.dialect()), {ID});
  if (deleted != all) {
    out.结果 = 时段删除结果::已有收款;
    return out;  // rolled back: the open rows stay as well
  }
  db.exec("DELETE FROM 合同收费标准设置 WHERE ID = ?", {ID});
  tx.commit();
  out.删除应收 = deleted;
  return out;
}

// ---- receivable rows ----------------------------------------------------------

std::vector<应收列表行> 读取时段应收(const Database& db, qint64 时段ID) {
  std::vector<应收列表行> out;
  // The segment's few rows are found by their segment and sorted; SQLite's
  // statistics, where most rows carry no segment, would otherwise walk the
  // whole table in the month index's order.
  Query q = db.query(
      "SELECT ZJ_ID, ZJ_NY, ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数, 费用说明, ZJ_SKRQ, 票据入库单编号, 发票号码, ZJ_TKRQ "
      "FROM WYZJ WHERE 收费时段ID = ? ORDER BY " + db.dialect().noIndex("ZJ_CNY") + ", ZJ_ID",
      {时段ID});
  while (q.next()) {
    应收列表行 r;
    r.ZJ_ID = q.integer("ZJ_ID");
    r.ZJ_NY = q.text("ZJ_NY");
    r.ZJ_CNY = q.text("ZJ_CNY");
    r.日期范围 = q.text("日期范围");
    // A NULL amount stays an empty optional, so the list shows a blank and 核对应收 leaves the row out
    // of its total.
    if (!q.isNull("ZJ_JE")) r.金额 = q.money("ZJ_JE");
    if (!q.isNull("单价")) r.单价 = q.money("单价");
    r.实耗数 = q.value("实耗数");
    r.费用说明 = q.text("费用说明");
    r.收款日期 = q.date("ZJ_SKRQ");
    r.退款日期 = q.date("ZJ_TKRQ");
    r.票据入库单编号 = q.text("票据入库单编号");
    r.发票号码 = q.text("发票号码");
    out.push_back(r);
  }
  return out;
}

QString 年月显示(const QString& m) {
  if (m.isEmpty()) return {};
  // 保存应收编辑 turns "2024-03" back into "202403" by joining the first four and last two characters,
  // so the two conversions must change together.
  return m.left(4) + "-" + m.right(2);
}

QStringList 应收列表单元(const 应收列表行& r, int 序) {
  auto date = [](const QDate& d) { return d.isValid() ? d.toString("yyyy-MM-dd") : QString(); };
  // 生成行单元 overwrites cells 4 and 5 by index, so amount and price must keep these places.
  return {QString::number(序),
          年月显示(r.ZJ_NY),
          年月显示(r.ZJ_CNY),
          r.日期范围,
          r.金额 ? r.金额->toPlainString() : QString(),
          r.单价 ? r.单价->toString4() : QString(),
          数值文本(r.实耗数),
          r.费用说明,
          date(r.收款日期),
          r.票据入库单编号,
          r.发票号码,
          date(r.退款日期),
          QString(),
          QString::number(r.ZJ_ID)};
}

void 生成行单元(QStringList& cells, bool 首月, const std::optional<Money>& 金额, const std::optional<Money>& 单价) {
  if (cells.size() < 6) return;
  // The amount cell is rewritten for the first month only; in other rows it keeps the text it
  // already had.
  if (首月) cells[4] = 金额 ? 金额->toString2() : QString();
  cells[5] = !单价 ? QString() : 首月 ? 单价->toString4() : 单价->toPlainString();
}

应收核对结果 核对应收(const std::vector<应收列表行>& rows, const Money& 时段金额) {
  应收核对结果 out;
  for (const 应收列表行& r : rows)
    if (r.金额) out.合计 += r.金额->rounded(2);
  // Each row is rounded before adding: three rows of 33.333 give 99.99 and do not agree with
  // 100.00, although their exact sum of 99.999 would round to it.
  out.相符 = out.合计.rounded(2) == 时段金额.rounded(2);
  return out;
}

QString 检查应收编辑(const std::vector<应收编辑行>& rows) {
  for (const 应收编辑行& r : rows) {
    const QString n = "第" + QString::number(r.序);
    const QString incomplete = n + "行数据不完整，请核对！";
    if (r.收费年月.isEmpty()) return incomplete;
    if (!r.收费年月.contains('-') || r.收费年月.size() != 7) return n + "行收费月份有误（YYYY-MM），请核对！";
    const Money month = 前导金额(r.收费年月.right(2));  // the number its last two characters begin with
    if (month < Money::fromInt(1) || month > Money::fromInt(12)) return n + "行收费月份有误（YYYYMM），请核对！";
    if (r.起止日期.isEmpty()) return incomplete;
    if (r.收费金额.isEmpty()) return incomplete;
    // 保存应收编辑 dereferences the parsed amount, price and quantity directly, so these three tests
    // must not become looser than Money::parse.
    if (!Money::parse(r.收费金额)) return n + "行收费金额有误，请核对！";
    if (r.单价.isEmpty()) return incomplete;
    if (!Money::parse(r.单价)) return n + "行单价有误，请核对！";
    if (r.数量.isEmpty()) return incomplete;
    if (!Money::parse(r.数量)) return n + "行数量有误，请核对！";
    if (r.说明.isEmpty()) return incomplete;
    // The collection date may be empty, but a text that is there must be a date, since the save
    // would otherwise store NULL for it.
    if (!r.收费日期.isEmpty() && !property::解析日期(r.收费日期)) return n + "行收款日期不正确，请核对！";
  }
  return {};
}

bool 月份已封帐(const Database& db, const QString& 部门, const QString& m) {
  // An empty month comes before every closing month: any closing of the
  // department covers it.
  if (m.isEmpty()) {
    封帐锁定(db);
    return db.exists("SELECT 1 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐日期 IS NOT NULL", {部门});
  }
  const QDate first = QDate::fromString(m + "01", "yyyyMMdd");
  // 封帐日期检查 answers whether the date is still open, hence the negation.
  if (first.isValid()) return !封帐日期检查(db, 部门, first);
  // A text that is no month (typed into the list, such as "2024-3") is
  // compared as text with the closings' months, as a month would be.
  封帐锁定(db);
  Query q = db.query("SELECT 封帐日期 FROM 封帐 WHERE 职能部门代号 = ? AND 封帐日期 IS NOT NULL", {部门});
  while (q.next()) {
    const QDate closed = dbvalue::date(q.value(0));
    // An unreadable closing date stops the whole operation, because skipping it could let a closed
    // month pass as open.
    if (!closed.isValid()) throw DbError(QStringLiteral("封帐日期不是有效的日期：") + q.text(0), {}, {}, false);
    // Compared character by character: "2024-3" sorts before "202401", as "-" comes before "0", so
    // a closing in January 2024 covers it and one in December 2023 does not.
    if (closed.toString("yyyyMM") >= m) return true;
  }
  return false;
}

应收保存结果 保存应收编辑(const Database& db, const QString& 部门, const 时段设置& 时段,
                          const std::vector<应收编辑行>& rows, const QString& 账期, const QString& 滞纳金费率) {
  应收保存结果 out;
  Transaction tx(db);
  // Taken once, so all rows updated by one save carry the same updatedate.
  const QDateTime now = Clock::now();
  for (const 应收编辑行& r : rows) {
    const QString month = r.收费年月.left(4) + r.收费年月.right(2);
    if (月份已封帐(db, 部门, month)) {
      out.结果 = 应收保存结果::月份已封帐;
      out.说明 = "第" + QString::number(r.序) + "行的收费月份已封帐，不能保存！";
      // The keys collected so far belong to rows that are rolled back on this return, so the
      // caller must not receive them.
      out.新ID.clear();
      return out;
    }
    const QVariant amount = Money::parse(r.收费金额)->toVariant();
    const QVariant price = Money::parse(r.单价)->toVariant();
    const QVariant quantity = Money::parse(r.数量)->toVariant();
    if (r.ZJ_ID != 0) {
      const std::optional<QDate> paid = property::解析日期(r.收费日期);
      // The conditions on segment and open state are part of the UPDATE, so a row collected or
      // deleted since it was listed matches nothing and the count is not 1.
      const int changed = db.exec(
          "UPDATE WYZJ SET 日期范围 = ?, ZJ_JE = ?, 单价 = ?, 实耗数 = ?, 费用说明 = ?, ZJ_SKRQ = ?, 票据入库单编号 = ?, "
          "发票号码 = ?, updatedate = ? WHERE ZJ_ID = ? AND 收费时段ID = ? AND " + 应收未收条件(),
          {r.起止日期, amount, price, quantity, r.说明, paid ? QVariant(*paid) : kNull, 文本或空(r.票据簿编号),
           文本或空(r.票据编号), now, r.ZJ_ID, 时段.ID});
      if (changed != 1) {
        out.结果 = 应收保存结果::已收款或已删除;
        out.说明 = "第" + QString::number(r.序) + "行应收帐已经收款或已被删除，不能修改！";
        out.新ID.clear();
        return out;
      }
      // One key is pushed for each row, which keeps 新ID in step with rows.
      out.新ID.push_back(r.ZJ_ID);
    } else {
      // The amount of an inserted row is rounded to two decimals, and its term and late-fee rate
      // come from the parameters, not from 时段.
      out.新ID.push_back(db.insert(
          "INSERT INTO WYZJ (收费时段ID, ZJ_LX, 合同编号, ZJ_CNY, 帐期, 收滞纳金费率, 实耗数, 单价, ZJ_JE, 日期范围, 费用说明) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {时段.ID, 时段.收费项目代号, 时段.合同编号, month, 前导整数(账期), 前导金额(滞纳金费率).toVariant(), quantity,
           price, Money::parse(r.收费金额)->rounded(2).toVariant(), r.起止日期, r.说明},
          "ZJ_ID"));
    }
  }
  tx.commit();
  return out;
}

应收删除结果 删除应收(const Database& db, const QString& 部门, qint64 时段ID, qint64 ZJ_ID) {
  Transaction tx(db);
  const QVariant month = db.scalar("SELECT ZJ_CNY FROM WYZJ WHERE ZJ_ID = ? AND 收费时段ID = ?", {ZJ_ID, 时段ID});
  // When no such row exists, month is invalid and the closing test is skipped; the delete then
  // matches nothing and the last query reports 不存在.
  if (month.isValid() && 月份已封帐(db, 部门, dbvalue::text(month))) return 应收删除结果::已封帐;
  if (db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ? AND 收费时段ID = ? AND " + 应收未收条件(), {ZJ_ID, 时段ID}) == 1) {
    tx.commit();
    return 应收删除结果::已删除;
  }
  // Reached when the delete matched nothing: a row that is still there was no longer open,
  // otherwise it is gone.
  return db.exists("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND 收费时段ID = ?", {ZJ_ID, 时段ID}) ? 应收删除结果::已收款
                                                                                     : 应收删除结果::不存在;
}

std::vector<QString> 应收年月序列(const QString& 起始月, int 每期月数, int 行数) {
  std::vector<QString> out;
  QDate m = QDate::fromString(起始月 + "01", "yyyyMMdd");
  int c = 0;
  for (int i = 0; i < 行数; ++i) {
    // 每期月数 is both the rows per month and the step. From "202401" with 3 and seven rows, the
    // fourth row moves on to 202404 and the seventh to 202407. With 0 the test holds for every
    // row, but adding 0 months stays on the first.
    if (每期月数 <= c) {
      m = m.addMonths(每期月数);
      c = 0;
    }
    out.push_back(m.toString("yyyyMM"));
    ++c;
  }
  return out;
}

void 写入应收年月(const Database& db, const std::vector<qint64>& ids, const std::vector<QString>& months) {
  Transaction tx(db);
  // Pairs keys and months by position and stops at the shorter list; key 0 marks a row that is not
  // stored yet.
  for (size_t i = 0; i < ids.size() && i < months.size(); ++i)
    if (ids[i] != 0) db.exec("UPDATE WYZJ SET ZJ_NY = ? WHERE ZJ_ID = ?", {months[i], ids[i]});
  tx.commit();
}

}  // namespace billing
