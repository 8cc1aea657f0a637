/*
 * Builds and shows the receipts-and-refunds list. 收退款明细统计 turns the display names into item codes,
 * reads the collected rows of the period, lays the sums from 票据退款 beside the receipt lines and
 * folds the other rows into groups, then sorts everything and drops repeats. 填充收退款网格 writes the
 * result by fixed column numbers, so it depends on the column order in 收退款网格格式.
 */
#include "reports/collection/refund_detail_report.h"

#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <tuple>

#include "reports/collection/collected_money.h"
#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::collection {

namespace {

// The codes of the items that carry the chosen display names.
QStringList 项目代号(const Database& db, const QStringList& names) {
  QStringList out;
  // No names give no codes, so the condition is not built from an empty list.
  if (names.isEmpty()) return out;
  const 绑定条件 c = 文本列表条件("显示名称", names);
  Query q = db.query("SELECT DH FROM SetupSFXM WHERE " + c.sql + " ORDER BY DH", c.params);
  while (q.next()) out << q.text("DH");
  return out;
}

// What was refunded of each receipt and item: receivable rows paid in the
// period that carry a refund date, summed by book, number and item.
using 退款键 = std::tuple<QString, QString, QString>;
std::map<退款键, Money> 票据退款(const Database& db, const QDate& from, const QDate& to) {
  std::map<退款键, Money> out;
  // The upper bound is the start of the day after `to`, exclusive: with `to` = 31 March, a payment
  // at 23:59 that day still counts and one at 00:00 on 1 April does not.
  Query q = db.query(
      "SELECT 票据入库单编号, 发票号码, ZJ_LX, SUM(ZJ_JE) AS 退款金额 FROM WYZJ WHERE ZJ_SKRQ >= ? AND ZJ_SKRQ < ? "
      "AND ZJ_TKRQ IS NOT NULL GROUP BY 票据入库单编号, 发票号码, ZJ_LX",
      {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))});
  // A NULL sum is kept as zero, so the receipt line still finds an entry.
  while (q.next())
    out[{q.text("票据入库单编号"), q.text("发票号码"), q.text("ZJ_LX")}] =
        q.isNull("退款金额") ? Money() : q.money("退款金额");
  return out;
}

// For a contract, building A栋, room 101 and payer 甲 give "A栋101室 甲". The text is also part of the
// group key below.
QString 付款人文本(const 实收行& r) {
  return r.来源 == 实收来源::合同 ? r.楼宇地址 + r.室 + "室" + " " + r.付款人 : r.付款人;
}

// Serves both as sort order and as the test for equal rows, so it must cover every field of 收退款行;
// a field left out would let rows that differ only there be dropped. The has_value parts keep a
// missing value apart from an empty or zero one.
auto 排序键(const 收退款行& r) {
  return std::make_tuple(r.入库单编号, r.票据编号, r.付款人, r.项目, r.摘要.value_or(QString()), r.摘要.has_value(),
                         r.金额, r.金额为空, r.收款日期, r.收款人, r.退款金额.value_or(Money()),
                         r.退款金额.has_value());
}

}  // namespace

std::vector<收退款行> 收退款明细统计(const Database& db, const 收退款条件& c) {
  实收条件 k;
  k.起始 = c.起始;
  k.终止 = c.终止;
  k.收费项目 = 项目代号(db, c.显示名称);
  k.收款方式 = c.收款方式;
  const QString dept = 管理处部门(db, c.管理处);
  // An office without a department leaves k.部门 as it was constructed; the office itself is passed
  // either way.
  if (!dept.isEmpty()) k.部门 = QStringList{dept};
  k.管理处 = QStringList{c.管理处};
  k.含车位 = false;
  k.登记含业主行 = true;
  const std::vector<实收行> rows = 读取实收明细(db, k);
  const std::map<退款键, Money> refunds = 票据退款(db, c.起始, c.终止);

  std::vector<收退款行> out;
  // Rows without a receipt: one per payer, item, day, cashier and refund date.
  struct 分组 {
    收退款行 row;
    月份跨度 月份;
  };
  std::map<std::tuple<QString, QString, QDateTime, QString, QDateTime>, 分组> groups;
  for (const 实收行& r : rows) {
    if (r.来源 == 实收来源::票据行) {
      收退款行 l{r.入库单编号, r.票据编号, r.付款人, r.项目,       std::nullopt,
                 r.金额,       r.收款日期, r.收款人, std::nullopt, r.金额为空};
      if (!r.摘要为空) l.摘要 = r.摘要;
      if (auto it = refunds.find({r.入库单编号, r.票据编号, r.收费项目代号}); it != refunds.end()) l.退款金额 = it->second;
      out.push_back(l);
      continue;
    }
    const QString payer = 付款人文本(r);
    auto [it, fresh] = groups.try_emplace(std::make_tuple(payer, r.XM, r.收款时刻, r.收款人, r.退款时刻));
    分组& g = it->second;
    if (fresh) {
      // The refund starts at zero, not absent, and 金额为空 starts true so that the first stored
      // amount can clear it.
      g.row = {QString(), QString(), payer, r.XM, std::nullopt, Money(), r.收款日期, r.收款人, Money(), true};
    }
    g.row.金额 += r.金额;
    // Stays true only while no row had an amount: NULL then 50 gives true, then false, and the
    // cell shows the sum.
    g.row.金额为空 = g.row.金额为空 && r.金额为空;
    // A row with a refund date counts its own amount as refunded: 200 collected and refunded adds
    // 200 to both columns.
    if (r.退款日期.isValid()) g.row.退款金额 = *g.row.退款金额 + r.金额;
    g.月份.加(r);
  }
  // The month text is taken only now, when each group has seen all its rows.
  for (auto& [key, g] : groups) {
    g.row.摘要 = g.月份.文本();
    out.push_back(g.row);
  }
  std::sort(out.begin(), out.end(), [](const 收退款行& a, const 收退款行& b) { return 排序键(a) < 排序键(b); });
  // std::unique removes only neighbours, so it relies on the sort above using the same key.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const 收退款行& a, const 收退款行& b) { return 排序键(a) == 排序键(b); }),
            out.end());
  return out;
}

// Column 6 must stay the collected amount and column 9 the refunded one, since the total is read
// from and written to those numbers.
QString 收退款网格格式() {
  return "^序 |<票据簿编号|<票据号码  |<付款人                    |<收费项目          |<摘    要                    "
         "|>收款金额       |<收款日期  |<收款人|>退款金额       ";
}

void 填充收退款网格(FlexGrid& grid, const std::vector<收退款行>& rows) {
  grid.setRows(1);
  const QFontMetrics fm(grid.font());
  for (const 收退款行& d : rows) {
    // Rows() counts the heading, so its value before growing is both the new row's index and its
    // running number, starting at 1.
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setRowTexts(row, {QString::number(row), d.入库单编号, d.票据编号, d.付款人, d.项目,
                           d.摘要 ? "[" + *d.摘要 + "]" : QString(), d.金额为空 ? QString() : d.金额.toString2(),
                           d.收款日期.toString("yyyy-MM-dd"), d.收款人, d.退款金额.value_or(Money()).toString2()});
    for (int c = 1; c <= 4; ++c) {
      const int w = fm.horizontalAdvance(grid.TextMatrix(row, c)) * FlexGrid::kTwipsPerPixel + 95;
      if (w > grid.ColWidth(c)) grid.setColWidth(c, w);
    }
  }
  if (grid.Rows() > 1) {
    // The sums are complete before the 合计 row is added, so the loop meets data rows only.
    Money collected, refunded;
    for (int r = 1; r < grid.Rows(); ++r) {
      collected += Money::parseOrZero(grid.TextMatrix(r, 6));
      refunded += Money::parseOrZero(grid.TextMatrix(r, 9));
    }
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 1, "合计");
    grid.setTextMatrix(row, 6, collected.toString2());
    grid.setTextMatrix(row, 9, refunded.toString2());
  }
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int c = 0; c <= 2; ++c) grid.setMergeCol(c, true);
}

}  // namespace reports::collection
