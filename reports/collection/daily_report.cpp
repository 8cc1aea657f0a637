/*
 * Builds the daily collection report of one office and lays it out in a grid. 收款日报统计 reads the
 * collections and the refunds separately: receipt lines are sorted and passed on one by one, while
 * rows without a receipt and all refunds are summed into groups by 合并 and turned into lines by 展开.
 * 填充日报网格 then writes both lists with their subtotals and a balance, working from the amounts as
 * shown in the cells.
 */
#include "reports/collection/daily_report.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "reports/collection/collected_money.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::collection {

namespace {

// A stored but empty summary still gives "[]"; only a missing one gives an empty text.
QString 括号(const 实收行& r) { return r.摘要为空 ? QString() : "[" + r.摘要 + "]"; }

// The payer of a row collected without a receipt: a contract's unit and
// tenant, a registration's holder or a space's owner.
QString 应收付款人(const 实收行& r) {
  // Address "A栋", room "301" and payer "甲" give "A栋301室 甲".
  if (r.来源 == 实收来源::合同) return r.楼宇地址 + r.室 + "室" + " " + r.付款人;
  return r.付款人;
}

// Groups receivable rows that share the key into one line with the summed
// amount and the first and last billing month as summary. Rows without a
// month take no part in the first and last; a group of such rows alone has
// no summary.
struct 分组 {
  日报行 row;
  月份跨度 月份;
};

void 合并(std::map<std::tuple<int, QString, QString, QString, QDateTime, QString, QString>, 分组>& groups,
          const 实收行& r, const QDateTime& day, bool refund) {
  // The separator keeps book and receipt number apart: "1" with "23" and "12" with "3" would
  // otherwise share a key. The key holds the full time and not just the date, so rows of one day
  // with different times stay separate lines.
  const auto key = std::make_tuple(int(r.来源), refund ? r.入库单编号 + "\x1f" + r.票据编号 : QString(),
                                   应收付款人(r), r.XM, day, r.收款人, r.收款方式);
  auto [it, fresh] = groups.try_emplace(key);
  分组& g = it->second;
  if (fresh) {
    g.row.入库单编号 = refund ? r.入库单编号 : QString();
    g.row.票据编号 = refund ? r.票据编号 : QString();
    g.row.付款人 = 应收付款人(r);
    g.row.项目 = r.XM;
    g.row.日期 = day.date();
    g.row.收款人 = r.收款人;
    g.row.收款方式 = r.收款方式;
    g.row.退款 = refund;
    // Starts true so that the "and" below can only clear it: the amount cell stays empty only if
    // none of the group's rows has a stored amount.
    g.row.金额为空 = true;
  }
  g.row.金额 += r.金额;
  g.row.金额为空 = g.row.金额为空 && r.金额为空;
  g.月份.加(r);
}

std::vector<日报行> 展开(std::map<std::tuple<int, QString, QString, QString, QDateTime, QString, QString>, 分组>& groups) {
  std::vector<日报行> out;
  // The lines come in key order: kind of source first, then receipt, payer, item and time.
  for (auto& [key, g] : groups) {
    g.row.摘要 = g.月份.有月份 ? "[" + g.月份.文本() + "]" : QString();
    out.push_back(g.row);
  }
  return out;
}

}  // namespace

QString 简洁金额(const Money& m) { return m.rounded(2).toPlainString(); }

日报结果 收款日报统计(const Database& db, const 日报条件& c) {
  日报结果 out;
  实收条件 k;
  k.起始 = c.起始;
  k.终止 = c.终止;
  k.收费项目 = c.收费项目;
  k.收款方式 = c.收款方式;
  k.收款人 = c.收款人;
  const QString dept = 管理处部门(db, c.管理处);
  if (!dept.isEmpty()) k.部门 = QStringList{dept};
  k.管理处 = QStringList{c.管理处};
  k.含车位 = false;
  k.登记含业主行 = true;
  std::vector<实收行> rows = 读取实收明细(db, k);

  // These point into rows, which must therefore not change until the lines have been copied out.
  std::vector<const 实收行*> lines;
  std::map<std::tuple<int, QString, QString, QString, QDateTime, QString, QString>, 分组> groups;
  for (const 实收行& r : rows) {
    if (r.来源 == 实收来源::票据行)
      lines.push_back(&r);
    else
      合并(groups, r, r.收款时刻, false);
  }
  // 键 comes last to settle the order of lines that share receipt and payer.
  std::stable_sort(lines.begin(), lines.end(), [](const 实收行* a, const 实收行* b) {
    return std::tie(a->入库单编号, a->票据编号, a->付款人, a->键) < std::tie(b->入库单编号, b->票据编号, b->付款人, b->键);
  });
  for (const 实收行* r : lines)
    out.收款.push_back({r->入库单编号, r->票据编号, r->付款人, r->项目, 括号(*r), r->金额, r->收款日期, r->收款人,
                        r->收款方式, false, r->金额为空});
  for (日报行& g : 展开(groups)) out.收款.push_back(g);

  std::vector<QDateTime> refundDays;
  // refundDays runs parallel to refunds: entry i is the refund time of row i.
  const std::vector<实收行> refunds = 读取退款明细(db, c.起始, c.终止, c.收费项目, {c.管理处}, &refundDays);
  std::map<std::tuple<int, QString, QString, QString, QDateTime, QString, QString>, 分组> refundGroups;
  for (size_t i = 0; i < refunds.size(); ++i) {
    // A refund row keeps its collection day in the key so that rows paid on
    // different days stay apart, and shows the refund day.
    实收行 r = refunds[i];
    // The collection time travels inside 收款人 because that field is part of the group key; the loop
    // below cuts it off again at the separator.
    r.收款人 += "\x1f" + r.收款时刻.toString(Qt::ISODate);
    合并(refundGroups, r, refundDays[i], true);
  }
  for (日报行& g : 展开(refundGroups)) {
    g.收款人 = g.收款人.section('\x1f', 0, 0);
    out.退款.push_back(g);
  }
  return out;
}

QString 日报网格格式() {
  return "^序 |<票据簿编号|<票据号码  |<付款人                    |<收费项目          |<摘    要                    "
         "|>收款金额       |<收款日期  |<收款人|>退款金额    |>退款日期     ";
}

void 填充日报网格(FlexGrid& grid, const 日报结果& r) {
  grid.setRows(1);
  const QColor grey(224, 224, 224);
  auto closing = [&](const QString& caption, int col, const Money& amount) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 3, caption);
    grid.setTextMatrix(row, col, amount.toString2());
    for (int c = 1; c < grid.Cols(); ++c) {
      grid.setCellBackColor(row, c, grey);
      grid.setCellFontBold(row, c, true);
    }
  };
  // Adds what the cells show, so a subtotal agrees with the column above it: two amounts of 1.004
  // count as 1.00 each and give 2.00, not 2.01. Empty cells count as zero.
  auto sumColumn = [&](int from, int to, int col) {
    Money sum;
    for (int row = from; row <= to; ++row) sum += Money::parseOrZero(grid.TextMatrix(row, col));
    return sum;
  };
  // A refund puts its amount and date in columns 9 and 10 and leaves 6 to 8 empty, so the two
  // kinds never share a sum column.
  auto add = [&](const 日报行& d) {
    const QString amount = d.金额为空 ? QString() : 简洁金额(d.金额);
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setRowTexts(
        row, {QString::number(row), d.入库单编号, d.票据编号, d.付款人, d.项目, d.摘要, d.退款 ? QString() : amount,
              d.退款 ? QString() : d.日期.toString("yyyy-MM-dd"), d.退款 ? QString() : d.收款人,
              d.退款 ? amount : QString(), d.退款 ? d.日期.toString("yyyy-MM-dd") : QString()});
  };
  Money collected, refunded;
  if (!r.收款.empty()) {
    for (const 日报行& d : r.收款) add(d);
    // Has to run before closing adds its row, or the range would take in the subtotal row.
    collected = sumColumn(1, grid.Rows() - 1, 6);
    closing("收款小计：", 6, collected);
  }
  if (!r.退款.empty()) {
    // Refunds start below the collection subtotal: after three collections in rows 1 to 3 and the
    // subtotal in row 4, first is 5.
    const int first = grid.Rows();
    for (const 日报行& d : r.退款) add(d);
    refunded = sumColumn(first, grid.Rows() - 1, 9);
    closing("退款小计：", 9, refunded);
  }
  // One list is enough for a balance; the side without rows counts as zero, so refunds alone give
  // a negative balance.
  if (!r.收款.empty() || !r.退款.empty())
    closing("余额：", 6, Money::parseOrZero(collected.toString2()) - Money::parseOrZero(refunded.toString2()));
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int c = 0; c <= 2; ++c) grid.setMergeCol(c, true);
}

}  // namespace reports::collection
