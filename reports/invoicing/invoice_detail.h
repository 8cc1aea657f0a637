// The invoicing detail report: the invoice lines of the receipts that an
// office's department issued in a range of issue dates, of the chosen charge
// items, receipt types and payment methods. Lines of registered receipt books
// come first, then those of receipts printed in custom formats. Refunded,
// voided and internally exchanged receipts are never listed.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;
class FlexGrid;
class QFontMetrics;

namespace reports::invoicing {

struct 开票条件 {
  QString 管理处;            // office code; its 对应部门代号 is the issuing department
  QDate 起始, 终止;          // issue dates, whole days, both included
  QStringList 收费项目;      // SetupSFXM.DH
  QStringList 票据类型;      // 票据类型代号 (and the 编号字 of custom formats)
  QStringList 收款方式;      // ignored when 仅未收款
  bool 仅未收款 = false;     // only pre-issued receipts not yet paid
};

// One invoice line as the grid shows it. Amounts are the stored ones, NULL
// read as 0.
struct 开票明细行 {
  QString 票据簿编号, 票据号码, 付款人, 收费项目, 摘要;  // 摘要 in brackets, empty when NULL
  Money 金额, 税额;
  QString 开票日期, 收款日期;  // "yyyy-MM-dd"
  QString 开票人, 收款方式;
  Money 不含税金额() const { return 金额.rounded(2) - 税额.rounded(2); }
};

// The lines of the report, registered books first (ordered by issue date,
// book, number, payer), then custom formats (the same order).
std::vector<开票明细行> 开票统计(const Database& db, const 开票条件& c);

// The grid layout of the report grid and the payer grid.
QString 开票网格格式();

struct 开票合计 {
  Money 金额, 税额, 不含税金额;
};

// The sum of lines as the grid shows them (each amount at two decimals).
开票合计 合计(const std::vector<const 开票明细行*>& lines);

// Empties the grid to its heading row and writes one row per line, numbered
// from 1, then (when there are lines) the 合计 row in grey bold. Columns
// widen to their texts measured with `fm` plus 90 twips, never narrower;
// `fm` null leaves the widths alone.
void 填充开票网格(FlexGrid& grid, const std::vector<const 开票明细行*>& lines, const QFontMetrics* fm,
                  bool greyTotals = true);

// The lines whose payer holds `text` (exact, case-sensitive), in order.
std::vector<const 开票明细行*> 付款人筛选(const std::vector<开票明细行>& lines, const QString& text);

}  // namespace reports::invoicing
