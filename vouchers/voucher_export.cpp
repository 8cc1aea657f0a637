#include "vouchers/voucher_export.h"

#include <QFileInfo>

#include "toolkit/db/database.h"
#include "toolkit/office/workbook_writer.h"

namespace vouchers {

using office::CellStyle;
using office::HAlign;
using office::WorkbookWriter;

namespace {
const QString kFont = QStringLiteral("微软雅黑");
constexpr unsigned kHeadFill = 0xC0C0FF;  // red 192, green 192, blue 255
// Excel's column width of a width in twips (1,100 twips give 10).
double 列宽(int twips) { return twips / 110.0; }
// The title's font: bold, its size left at the sheet's default.
CellStyle 标题字体() {
  CellStyle c;
  c.fontName = kFont;
  c.bold = true;
  return c;
}
}  // namespace

std::vector<凭证导出行> 读取凭证明细(const Database& db, qint64 凭证ID) {
  std::vector<凭证导出行> out;
  Query q = db.query("SELECT 摘要, 科目代号, 科目名称, 借方金额, 贷方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY ID",
                     {凭证ID});
  auto text = [&](const char* c) { return q.isNull(c) ? std::nullopt : std::optional<QString>(q.text(c)); };
  auto money = [&](const char* c) { return q.isNull(c) ? std::nullopt : std::optional<Money>(q.money(c)); };
  while (q.next()) out.push_back({text("摘要"), text("科目代号"), text("科目名称"), money("借方金额"), money("贷方金额")});
  return out;
}

QString 导出文件名(const QString& chosen) {
  const QFileInfo f(chosen);
  const QString name = f.fileName();
  const qsizetype dot = name.lastIndexOf('.');
  const QString base = dot < 0 ? name : name.left(dot);
  const QString folder = chosen.left(chosen.size() - name.size());
  return folder + base + ".xlsx";
}

bool 导出凭证(const QString& path, const 凭证导出抬头& head, const std::vector<凭证导出行>& lines, QString* error) {
  WorkbookWriter wb;
  const int s = wb.addSheet("收入凭证", error);
  if (s < 0) return false;
  wb.setText(s, 0, 0, "收入凭证", CellStyle().withAlign(HAlign::Center));
  wb.merge(s, {0, 0, 0, 5});
  const QString cells[2][3] = {{"凭证编号:" + head.凭证编号, "生成日期:" + head.生成日期, "收款部门:" + head.收款部门},
                               {"收款方式:" + head.收款方式, "交审日期:" + head.交审日期, "附件数量:" + head.附件数量}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) {
      wb.setText(s, 1 + r, 2 * k, cells[r][k]);
      wb.merge(s, {1 + r, 2 * k, 1 + r, 2 * k + 1});
    }
  const QStringList heads{"序", "摘要", "科目代码", "科目名称", "借方金额", "贷方金额"};
  for (int c = 0; c < heads.size(); ++c)
    wb.setText(s, 3, c, heads[c], CellStyle().withAlign(HAlign::Center).withFill(kHeadFill));
  const int widths[] = {200, 2800, 2000, 2000, 1600, 1600};
  for (int c = 0; c < 6; ++c) wb.setColumnWidth(s, c, 列宽(widths[c]));
  const CellStyle amount = CellStyle::format("#0.00").withAlign(HAlign::Right);
  Money debit, credit;
  int row = 4;
  for (size_t k = 0; k < lines.size(); ++k, ++row) {
    const 凭证导出行& l = lines[k];
    wb.setNumber(s, row, 0, double(k + 1));
    if (l.摘要) wb.setText(s, row, 1, *l.摘要);
    if (l.科目代号) wb.setText(s, row, 2, *l.科目代号);
    if (l.科目名称) wb.setText(s, row, 3, *l.科目名称);
    wb.setStyle(s, row, 4, amount);
    wb.setStyle(s, row, 5, amount);
    if (l.借方) {
      wb.setMoney(s, row, 4, l.借方->rounded(2), amount);
      debit += *l.借方;
    }
    if (l.贷方) {
      wb.setMoney(s, row, 5, l.贷方->rounded(2), amount);
      credit += *l.贷方;
    }
  }
  wb.setNumber(s, row, 0, double(lines.size() + 1));
  wb.setText(s, row, 1, "合计");
  wb.setMoney(s, row, 4, debit.rounded(2), amount);
  wb.setMoney(s, row, 5, credit.rounded(2), amount);
  wb.setStyle(s, {row, 0, row, 5}, CellStyle().withFill(kHeadFill));
  wb.setStyle(s, {0, 0, 0, 5}, 标题字体());
  wb.setStyle(s, {1, 0, row, 5}, CellStyle().withFont(kFont, 9));
  wb.setStyle(s, {3, 0, row, 5}, CellStyle().withBorder());
  return wb.save(path, error);
}

bool 导出附件清单(const QString& path, const QString& 凭证编号, const QString& 生成日期,
                  const std::vector<QStringList>& grid, const std::vector<int>& widths, QString* error) {
  WorkbookWriter wb;
  const int s = wb.addSheet("凭证附件清单", error);
  if (s < 0) return false;
  const int n = int(widths.size());
  wb.setText(s, 0, 0, "凭证附件清单", CellStyle().withAlign(HAlign::Center));
  wb.merge(s, {0, 0, 0, n - 1});
  wb.setText(s, 2, 0, " 凭证编号：" + 凭证编号);
  wb.merge(s, {2, 0, 2, 2});
  wb.setText(s, 2, n - 4, "生成日期：" + 生成日期, CellStyle().withAlign(HAlign::Right));
  wb.merge(s, {2, n - 4, 2, n - 1});
  const CellStyle amount = CellStyle::format("#0.00").withAlign(HAlign::Right);
  for (size_t r = 0; r < grid.size(); ++r) {
    const int row = 3 + int(r);
    for (int c = 0; c < n && c < grid[r].size(); ++c) {
      const QString text = grid[r][c];
      if (r == 0) {
        wb.setText(s, row, c, text, CellStyle().withAlign(HAlign::Center));
      } else if (c >= 5 && c <= 7) {
        wb.setStyle(s, row, c, amount);
        if (const std::optional<Money> v = Money::parse(text)) wb.setMoney(s, row, c, v->rounded(2), amount);
        else if (!text.trimmed().isEmpty()) wb.setText(s, row, c, text, amount);
      } else if (bool whole = false; c == 0 && (text.toLongLong(&whole), whole)) {
        wb.setNumber(s, row, c, double(text.toLongLong()));  // the running number
      } else {
        wb.setText(s, row, c, text);  // receipt numbers, books and dates stay text
      }
    }
  }
  for (int c = 0; c < n; ++c) wb.setColumnWidth(s, c, 列宽(widths[size_t(c)]));
  const int last = 3 + int(grid.size()) - 1;
  wb.setStyle(s, {3, 0, 3, n - 1}, CellStyle().withFill(kHeadFill));
  if (grid.size() > 1) wb.setStyle(s, {last, 0, last, n - 1}, CellStyle().withFill(kHeadFill));
  wb.setStyle(s, {0, 0, 0, n - 1}, 标题字体());
  wb.setStyle(s, {1, 0, last + 1, n - 1}, CellStyle().withFont(kFont, 9));
  wb.setStyle(s, {3, 0, last, n - 1}, CellStyle().withBorder());
  return wb.save(path, error);
}

}  // namespace vouchers
