#include "reports/collection/collection_summary.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::collection {

namespace {

实收条件 来源条件(const 汇总条件& c) {
  实收条件 k;
  k.起始 = c.起始;
  k.终止 = c.终止;
  k.收费项目 = c.收费项目;
  k.收款方式 = c.收款方式;
  for (const 汇总管理处& o : c.管理处) {
    if (!o.部门.isEmpty() && !k.部门.contains(o.部门)) k.部门 << o.部门;
    if (!k.管理处.contains(o.代号)) k.管理处 << o.代号;
  }
  k.含应收行 = c.方式 != 汇总方式::按部门;
  k.合同经全部单元 = true;
  return k;
}

int 位置(const 汇总条件& c, const QString& office) {
  for (size_t i = 0; i < c.管理处.size(); ++i)
    if (c.管理处[i].代号 == office) return int(i);
  return -1;
}

}  // namespace

std::vector<QString> 归属管理处(const 实收行& r, const 汇总条件& c) {
  std::vector<QString> out;
  const auto add = [&](const QString& office) {
    if (std::find(out.begin(), out.end(), office) == out.end()) out.push_back(office);
  };
  if (r.来源 != 实收来源::票据行) {
    if (c.方式 != 汇总方式::按部门 && 位置(c, r.管理处) >= 0) add(r.管理处);
    return out;
  }
  if (c.方式 == 汇总方式::按部门 && !r.票据管理处.trimmed().isEmpty()) return out;
  for (const 汇总管理处& o : c.管理处) {
    if (o.部门.isEmpty() || o.部门 != r.部门) continue;
    if (c.方式 == 汇总方式::按管理项目 && r.票据管理处 != o.代号) continue;
    add(o.代号);
  }
  return out;
}

std::vector<汇总管理处> 汇总管理处列表(const Database& db, const QStringList& 列表文本, int* 停在) {
  std::vector<汇总管理处> out;
  if (停在) *停在 = -1;
  for (const QString& text : 列表文本) {
    const QString code = text.section(' ', 0, 0).trimmed();
    if (停在) {
      Query q = db.query("SELECT 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?", {code});
      if (q.next() && q.isNull("对应部门代号")) {
        *停在 = int(out.size());
        return out;
      }
    }
    out.push_back({code, text.section(' ', 1), 管理处部门(db, code)});
  }
  return out;
}

汇总结果 收款汇总统计(const Database& db, const 汇总条件& c) {
  // Each part summed on its own: a group comes from one part only, since
  // 来源 is one of the grouping columns. The item's category and name
  // depend on its code alone: the rows are grouped by the code and the item
  // joined to the groups, so the engine sorts or hashes the rows on the
  // short keys only: the parts read no item and join none to their lines.
  // Each part is its own statement, all of one state of the data: as one
  // union of four PostgreSQL counts them one large statement and compiles
  // it to machine code for longer than its largest part takes to read.
  实收条件 source = 来源条件(c);
  source.含项目 = false;
  汇总结果 out;
  // office position, category, item code, source -> row: each source sums
  // an item on its own, so its receipts and its rows collected without a
  // receipt stand as rows of their own, side by side, equal sums included.
  std::map<std::tuple<int, QString, QString, int>, 汇总行> rows;
  ReadTransaction snapshot(db);
  for (const 实收语句& part : 实收来源分句(db.dialect(), source)) {
    // A part that gives a row once per office also sums the rows under
    // their first office, which the total takes.
    const QString once = part.按管理处重复
                             ? "SUM(CASE WHEN 首 = 1 THEN 金额 END) AS 总金额, SUM(CASE WHEN 首 = 1 THEN 收入 END) AS 总收入"
                             : "SUM(金额) AS 总金额, SUM(收入) AS 总收入";
    Query q = db.query(
        "SELECT g.来源, g.部门, g.票据管理处, g.管理处, g.收费项目代号, s.收费类别, s.XM, g.金额, g.收入, g.总金额, "
        "g.总收入 FROM (SELECT 来源, 部门, 票据管理处, 管理处, 收费项目代号, SUM(金额) AS 金额, SUM(收入) AS 收入, " +
            once + " FROM (" + part.sql +
            ") m GROUP BY 来源, 部门, 票据管理处, 管理处, 收费项目代号) g "
            "LEFT JOIN SetupSFXM s ON s.DH = g.收费项目代号",
        part.params);
    while (q.next()) {
      实收行 r;
      r.来源 = 实收来源(q.integer("来源"));
      r.部门 = q.text("部门");
      r.票据管理处 = q.text("票据管理处");
      r.管理处 = q.text("管理处");
      const std::vector<QString> offices = 归属管理处(r, c);
      if (offices.empty()) continue;
      const Money je = q.money("金额"), sr = q.money("收入");
      // The grouping columns decide the blocks, so a group is the money of
      // lines that all land in the same blocks: the total takes it once.
      out.合计金额 += q.money("总金额");
      out.合计收入 += q.money("总收入");
      for (size_t place = 0; place < c.管理处.size(); ++place) {
        const QString& office = c.管理处[place].代号;
        if (std::find(offices.begin(), offices.end(), office) == offices.end()) continue;
        const int at = int(place);
        汇总行& row = rows[{at, q.text("收费类别"), q.text("收费项目代号"), int(r.来源)}];
        row.块 = at;
        row.来源 = r.来源;
        row.管理处 = office;
        row.管理处名称 = c.管理处[at].名称;
        row.收费类别 = q.text("收费类别");
        row.收费项目代号 = q.text("收费项目代号");
        row.XM = q.text("XM");
        row.金额 += je;
        row.收入 += sr;
        row.金额为空 = row.金额为空 && q.isNull("金额");
        row.收入为空 = row.收入为空 && q.isNull("收入");
      }
    }
  }
  for (auto& [key, row] : rows) out.行.push_back(row);
  return out;
}

QString 汇总网格格式() {
  return "^序    |<管理项目名称          |<项目类别                 |<收费项目                |>金额            "
         "|>税额          |>收入            |^查看 |管理处代号+收费项目代号";
}

void 填充汇总网格(FlexGrid& grid, const 汇总结果& result, bool 合计行) {
  const std::vector<汇总行>& rows = result.行;
  grid.setRows(1);
  Money je, tax, sr;
  auto closing = [&](const QString& caption, const Money& a, const Money& t, const Money& n, const QColor& back) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setRowTexts(row, {QString::number(row), caption, {}, {}, a.toString2(), t.toString2(), n.toString2()});
    for (int col = 1; col < grid.Cols(); ++col) grid.setCellBackColor(row, col, back);
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const 汇总行& r = rows[i];
    const int row = grid.Rows();
    grid.setRows(row + 1);
    // A sum of no stored value shows an empty cell.
    const QString a = r.金额为空 ? QString() : r.金额.toString2(), n = r.收入为空 ? QString() : r.收入.toString2();
    // The tax and every sum come from the cells as shown.
    const Money shownA = Money::parseOrZero(a), shownN = Money::parseOrZero(n);
    const QString t = (shownA - shownN).toString2();
    grid.setRowTexts(row, {QString::number(row), r.管理处名称, r.收费类别, r.XM, a, t, n, "明细",
                           r.管理处 + " " + r.收费项目代号});
    grid.setCellForeColor(row, 7, QColor(0, 0, 255));
    je += shownA;
    sr += shownN;
    tax += Money::parseOrZero(t);
    if (i + 1 == rows.size() || rows[i + 1].块 != r.块 || rows[i + 1].管理处 != r.管理处) {
      closing("小计", je, tax, sr, QColor(0xE0, 0xE0, 0xE0));
      je = tax = sr = Money();
    }
  }
  if (合计行 && grid.Rows() > 1) {
    const Money a = result.合计金额.rounded(2), n = result.合计收入.rounded(2);
    closing("合计", a, a - n, n, grid.palette().button().color());
  }
  grid.setColWidth(8, 0);
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  grid.setMergeCol(1, true);
  grid.setMergeCol(2, true);
}

std::vector<明细行> 收款汇总明细(const Database& db, const 汇总条件& c, const QString& 管理处,
                             const QString& 收费项目代号) {
  汇总条件 one = c;
  one.收费项目 = QStringList{收费项目代号};
  // The office's own collections whatever the summary's grouping: every
  // receipt of its department and its rows collected without a receipt.
  one.方式 = 汇总方式::不分部门;
  const std::vector<实收行> rows = 读取实收明细(db, 来源条件(one));
  std::vector<明细行> lines;
  struct 组 {
    明细行 row;
    月份跨度 月份;
  };
  // Rows without a receipt group by their stored collection time, as the
  // daily report groups them.
  std::map<std::tuple<int, QString, QString, QDateTime, QString, QString>, 组> groups;
  for (const 实收行& r : rows) {
    const std::vector<QString> offices = 归属管理处(r, one);
    if (std::find(offices.begin(), offices.end(), 管理处) == offices.end()) continue;
    if (r.来源 == 实收来源::票据行) {
      lines.push_back({r.入库单编号, r.票据编号, r.付款人, r.项目, r.摘要, r.金额, r.收入, r.收款日期, r.收款人,
                       r.开票人, r.开票日期, r.收款方式, r.备注, r.金额为空, r.收入为空});
      continue;
    }
    auto [it, fresh] = groups.try_emplace({int(r.来源), r.付款人, r.XM, r.收款时刻, r.收款人, r.收款方式});
    组& g = it->second;
    if (fresh) {
      g.row.付款人 = r.付款人;
      g.row.项目 = r.XM;
      g.row.收款日期 = r.收款日期;
      g.row.收款人 = r.收款人;
      g.row.收款方式 = r.收款方式;
      g.row.金额为空 = g.row.收入为空 = true;
    }
    g.row.金额 += r.金额;
    g.row.收入 += r.收入;
    g.row.金额为空 = g.row.金额为空 && r.金额为空;
    g.row.收入为空 = g.row.收入为空 && r.收入为空;
    g.月份.加(r);
  }
  std::vector<明细行> out;
  for (auto& [key, g] : groups) {
    g.row.摘要 = g.月份.文本();
    out.push_back(g.row);
  }
  std::stable_sort(out.begin(), out.end(), [](const 明细行& a, const 明细行& b) { return a.付款人 < b.付款人; });
  std::stable_sort(lines.begin(), lines.end(), [](const 明细行& a, const 明细行& b) {
    return std::tie(a.入库单编号, a.票据编号, a.付款人) < std::tie(b.入库单编号, b.票据编号, b.付款人);
  });
  out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

QString 明细网格格式() {
  return "^序    |<票据簿编号|<票据号码  |<付款人                    |<收费项目          |<摘    要                              "
         "|>金额         |>税额         |>收入         |<收款日期        |<收款人    |<开票人    |<开票日期        "
         "|<收款方式    |<备注   ";
}

void 填充明细网格(FlexGrid& grid, const std::vector<明细行>& rows) {
  grid.setRows(1);
  Money je, tax, sr;
  for (const 明细行& r : rows) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    const QString a = r.金额为空 ? QString() : r.金额.toString2(), n = r.收入为空 ? QString() : r.收入.toString2();
    const QString t = (Money::parseOrZero(a) - Money::parseOrZero(n)).toString2();
    grid.setRowTexts(row, {QString::number(row), r.入库单编号, r.票据编号, r.付款人, r.项目, 摘要简化(r.摘要), a, t, n,
                           r.收款日期.toString("yyyy-MM-dd"), r.收款人, r.开票人, r.开票日期.toString("yyyy-MM-dd"),
                           r.收款方式, r.备注});
    je += Money::parseOrZero(a);
    tax += Money::parseOrZero(t);
    sr += Money::parseOrZero(n);
  }
  if (!rows.empty()) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setRowTexts(row, {{}, "合计", {}, {}, {}, {}, je.toString2(), tax.toString2(), sr.toString2()});
    for (int col = 1; col < grid.Cols(); ++col) grid.setCellBackColor(row, col, grid.palette().button().color());
  }
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  for (int col = 0; col <= 2; ++col) grid.setMergeCol(col, true);
}

namespace {
// The month number of a part that is numeric and, written "0000-00", names
// a month ("YYYYMM"), or nothing.
std::optional<int> 月序(const QString& part) {
  const QString t = part.trimmed();
  if (t.size() != 6) return std::nullopt;
  for (QChar ch : t)
    if (ch < '0' || ch > '9') return std::nullopt;
  const int year = t.left(4).toInt(), month = t.mid(4).toInt();
  if (month < 1 || month > 12) return std::nullopt;
  return year * 12 + month - 1;
}
}  // namespace

QString 摘要简化(const QString& text) {
  if (!text.contains(',')) return text;
  const QStringList parts = text.split(',');
  // Parts 0 to n; the walk never starts a step at part n, the one after the
  // last comma: it shows only when it continues a run of months.
  const int n = int(parts.size()) - 1;
  QString result;
  auto append = [&](const QString& piece) {
    if (!result.isEmpty()) result += ",";
    result += piece;
  };
  int i = 0;
  while (i <= n - 1) {
    const std::optional<int> start = 月序(parts[i]);
    if (!start) {
      append(parts[i]);
      ++i;
      continue;
    }
    const QString first = parts[i];
    QString last = first;
    int lastMonth = *start;
    int j = i + 1;
    while (j <= n) {
      const std::optional<int> m = 月序(parts[j]);
      if (!m || (*m != lastMonth + 1 && *m != lastMonth)) break;
      if (*m == lastMonth + 1) {
        lastMonth = *m;
        last = parts[j];
      }
      ++j;
    }
    append(last == first ? first : first + "-" + last);
    i = j;
  }
  return result;
}

}  // namespace reports::collection
