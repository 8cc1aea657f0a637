#include "reports/invoicing/invoice_detail.h"

#include <QFontMetrics>
#include <QHash>

#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::invoicing {

namespace {

// "yyyy-MM-dd" of a stored date: the stored text's own first ten characters
// when it is in the stored form, else the date read and written out.
QString 日期文本(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') return s.left(10);
  }
  const QDate d = dbvalue::date(v);
  return d.isValid() ? d.toString("yyyy-MM-dd") : QString();
}

// The statement of one of the two sources. `book` joins the registered
// books; otherwise the receipt's 入库单编号 must be the number word of a
// custom format. A number word shared by the formats of several departments
// still lists each line once (EXISTS, not a join).
std::vector<开票明细行> 读取(const Database& db, const 开票条件& c, bool book) {
  const 绑定条件 items = 文本列表条件("k.收费项目代号", c.收费项目);
  const 绑定条件 types = 文本列表条件(book ? "r.票据类型编号" : "p.入库单编号", c.票据类型);
  const 绑定条件 methods = 文本列表条件("p.收款方式", c.收款方式);
  QString sql =
      "SELECT p.入库单编号, p.票据编号, p.付款人, k.项目, k.摘要, k.金额, k.税额, p.开票日期, p.开票人, p.收款日期, "
      "p.收款方式" +
      QString(book ? ", p.发票代码" : "") +
      " FROM 票据 p INNER JOIN 票据开票数据 k ON k.票据ID = p.ID "
      "INNER JOIN 设置管理处 g ON g.对应部门代号 = p.开票部门编号 " +
      QString(book ? "INNER JOIN 票据入库单 r ON r.入库单编号 = p.入库单编号 " : "") +
      "INNER JOIN SetupSFXM x ON x.DH = k.收费项目代号 "
      "WHERE g.GYD_DH = ? AND p.开票日期 >= ? AND p.开票日期 < ? "
      "AND p.退票日期 IS NULL AND p.作废日期 IS NULL AND p.内换日期 IS NULL AND " +
      items.sql + " AND " + types.sql;
  if (!book) sql += " AND EXISTS (SELECT 1 FROM 票据自定义格式 f WHERE f.编号字 = p.入库单编号)";
  QVariantList params{c.管理处, QDateTime(c.起始, QTime(0, 0)), QDateTime(c.终止.addDays(1), QTime(0, 0))};
  params << items.params << types.params;
  if (c.仅未收款) {
    sql += " AND (p.收款方式 IS NULL OR p.收款方式 = '') AND p.收款日期 IS NULL AND p.预开 = 1";
  } else {
    sql += " AND " + methods.sql;
    params << methods.params;
  }
  sql += " ORDER BY p.开票日期, p.入库单编号, p.票据编号, p.付款人, k.ID";

  std::vector<开票明细行> out;
  Query q = db.query(sql, params);
  // Columns by position, in the order of the SELECT list.
  enum { 入库单编号, 票据编号, 付款人, 项目, 摘要, 金额, 税额, 开票日期, 开票人, 收款日期, 收款方式, 发票代码 };
  while (q.next()) {
    开票明细行 l;
    l.票据簿编号 = q.text(入库单编号);
    if (book && l.票据簿编号 == "全电发票") {
      const QString code = q.text(发票代码);
      if (!code.isEmpty()) l.票据簿编号 += code == "01" ? "(专票)" : "(普票)";
    }
    l.票据号码 = q.text(票据编号);
    l.付款人 = q.text(付款人);
    l.收费项目 = q.text(项目);
    const QVariant summary = q.value(摘要);
    l.摘要 = summary.isNull() ? QString() : "[" + dbvalue::text(summary) + "]";
    l.金额 = Money::fromVariant(q.value(金额));
    l.税额 = Money::fromVariant(q.value(税额));
    l.开票日期 = 日期文本(q.value(开票日期));
    l.收款日期 = 日期文本(q.value(收款日期));
    l.开票人 = q.text(开票人);
    l.收款方式 = q.text(收款方式);
    out.push_back(std::move(l));
  }
  return out;
}

// Widens columns to their texts; a text measured once is not measured again.
class 列宽器 {
 public:
  列宽器(FlexGrid& g, const QFontMetrics* fm) : g_(g), fm_(fm), widths_(size_t(g.Cols())), cache_(size_t(g.Cols())) {
    for (int c = 0; c < g.Cols(); ++c) widths_[size_t(c)] = g.ColWidth(c);
  }
  void 量(int col, const QString& text) {
    if (!fm_ || text.isEmpty()) return;
    auto& cache = cache_[size_t(col)];
    auto it = cache.constFind(text);
    const int w = it != cache.constEnd() ? *it : *cache.insert(text, fm_->horizontalAdvance(text) * FlexGrid::kTwipsPerPixel + 90);
    if (w > widths_[size_t(col)]) widths_[size_t(col)] = w;
  }
  void 完成(int lastCol) {
    if (!fm_) return;
    for (int c = 0; c <= lastCol && c < g_.Cols(); ++c)
      if (widths_[size_t(c)] > g_.ColWidth(c)) g_.setColWidth(c, widths_[size_t(c)]);
  }

 private:
  FlexGrid& g_;
  const QFontMetrics* fm_;
  std::vector<int> widths_;
  std::vector<QHash<QString, int>> cache_;
};

}  // namespace

std::vector<开票明细行> 开票统计(const Database& db, const 开票条件& c) {
  std::vector<开票明细行> out = 读取(db, c, true);
  std::vector<开票明细行> custom = 读取(db, c, false);
  out.insert(out.end(), std::make_move_iterator(custom.begin()), std::make_move_iterator(custom.end()));
  return out;
}

QString 开票网格格式() {
  return "^序  |<票据簿编号   |<票据号码      |<付款人                    |<收费项目              |<摘    要          "
         "              |>金额              |>税额         |>不含税金额      |<开票日期      |<开票人|<收款日期      "
         "|<收款方式  |";
}

开票合计 合计(const std::vector<const 开票明细行*>& lines) {
  开票合计 t;
  for (const 开票明细行* l : lines) {
    t.金额 += l->金额.rounded(2);
    t.税额 += l->税额.rounded(2);
    t.不含税金额 += l->不含税金额();
  }
  return t;
}

void 填充开票网格(FlexGrid& grid, const std::vector<const 开票明细行*>& lines, const QFontMetrics* fm, bool greyTotals) {
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  grid.setRows(1);
  const int last = grid.Cols() - 2;  // the final column is the empty one
  列宽器 widths(grid, fm);
  grid.setRows(int(lines.size()) + 1 + (lines.empty() ? 0 : 1));
  int r = 0;
  for (const 开票明细行* l : lines) {
    ++r;
    const QStringList texts{QString::number(r), l->票据簿编号, l->票据号码, l->付款人, l->收费项目, l->摘要,
                            l->金额.toString2(), l->税额.toString2(), l->不含税金额().toString2(), l->开票日期,
                            l->开票人, l->收款日期, l->收款方式};
    grid.setRowTexts(r, texts);
    // The serial numbers widen only with their count of digits: the last is measured.
    for (int c = 1; c <= last && c < texts.size(); ++c) widths.量(c, texts[c]);
  }
  widths.量(0, QString::number(r));
  if (!lines.empty()) {
    const 开票合计 t = 合计(lines);
    ++r;
    grid.setTextMatrix(r, 1, "合计");
    grid.setTextMatrix(r, 6, t.金额.toString2());
    grid.setTextMatrix(r, 7, t.税额.toString2());
    grid.setTextMatrix(r, 8, t.不含税金额.toString2());
    for (int c : {1, 6, 7, 8}) widths.量(c, grid.TextMatrix(r, c));
    if (greyTotals)
      for (int c = 1; c < grid.Cols(); ++c) {
        grid.setCellBackColor(r, c, QColor(224, 224, 224));
        grid.setCellFontBold(r, c, true);
      }
  }
  widths.完成(last);
  grid.setRedraw(redraw);
}

std::vector<const 开票明细行*> 付款人筛选(const std::vector<开票明细行>& lines, const QString& text) {
  std::vector<const 开票明细行*> out;
  for (const 开票明细行& l : lines)
    if (l.付款人.contains(text, Qt::CaseSensitive)) out.push_back(&l);
  return out;
}

}  // namespace reports::invoicing
