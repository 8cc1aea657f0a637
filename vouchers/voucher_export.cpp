#include "vouchers/voucher_export.h"

#include "toolkit/office/workbook_writer.h"

namespace vouchers {

using office::CellStyle;
using office::WorkbookWriter;

bool 导出凭证(const QString& path, const 凭证抬头& head, const std::vector<凭证页>& pages, QString* error) {
  WorkbookWriter wb;
  const int s = wb.addSheet("凭证", error);
  if (s < 0) return false;
  CellStyle bold;
  bold.bold = true;
  wb.setText(s, 0, 0, head.转帐 ? "转帐凭证" : "收款凭证", bold);
  wb.merge(s, {0, 0, 0, 4});
  wb.setText(s, 1, 0, "凭证编号：" + head.凭证编号);
  wb.setText(s, 1, 2, "凭证日期：" + head.凭证日期);
  wb.setText(s, 2, 0, "核算单位：" + head.部门);
  if (!head.转帐) wb.setText(s, 2, 2, "收款方式：" + head.收款方式);
  const QStringList heads{"摘要", "科目代码", "科目名称", "借方金额", "贷方金额"};
  for (int c = 0; c < heads.size(); ++c) wb.setText(s, 4, c, heads[c], bold);
  int row = 5;
  Money debit, credit;
  for (const 凭证页& p : pages)
    for (const 凭证行& l : p) {
      wb.setText(s, row, 0, l.摘要);
      wb.setText(s, row, 1, l.科目代号);
      wb.setText(s, row, 2, l.科目名称);
      if (l.借方) wb.setMoney(s, row, 3, *l.借方), debit += *l.借方;
      if (l.贷方) wb.setMoney(s, row, 4, *l.贷方), credit += *l.贷方;
      ++row;
    }
  wb.setText(s, row, 0, "合计", bold);
  wb.setMoney(s, row, 3, debit);
  wb.setMoney(s, row, 4, credit);
  wb.setText(s, row + 1, 0, "制单人：" + head.制单人);
  wb.setColumnWidth(s, 0, 36);
  wb.setColumnWidth(s, 2, 24);
  wb.setColumnWidth(s, 3, 14);
  wb.setColumnWidth(s, 4, 14);
  return wb.save(path, error);
}

bool 导出附件(const QString& path, const 凭证抬头& head, const std::vector<附件行>& rows, QString* error) {
  WorkbookWriter wb;
  const int s = wb.addSheet("附件清单", error);
  if (s < 0) return false;
  CellStyle bold;
  bold.bold = true;
  wb.setText(s, 0, 0, head.凭证编号 + " 附件清单", bold);
  const QStringList heads{"序", "票据簿", "票据", "付款人", "开票日期", "金额", "税额", "收入"};
  for (int c = 0; c < heads.size(); ++c) wb.setText(s, 1, c, heads[c], bold);
  int row = 2;
  Money a, t;
  for (const 附件行& r : rows) {
    wb.setNumber(s, row, 0, row - 1);
    wb.setText(s, row, 1, r.票据簿);
    wb.setText(s, row, 2, r.票据);
    wb.setText(s, row, 3, r.付款人);
    wb.setText(s, row, 4, r.开票日期);
    wb.setMoney(s, row, 5, r.金额.rounded(2));
    wb.setMoney(s, row, 6, r.税额.rounded(2));
    wb.setMoney(s, row, 7, r.收入().rounded(2));
    a += r.金额.rounded(2);
    t += r.税额.rounded(2);
    ++row;
  }
  wb.setText(s, row, 1, "合计", bold);
  wb.setMoney(s, row, 5, a);
  wb.setMoney(s, row, 6, t);
  wb.setMoney(s, row, 7, a - t);
  for (int c : {1, 2, 3}) wb.setColumnWidth(s, c, 22);
  return wb.save(path, error);
}

}  // namespace vouchers
