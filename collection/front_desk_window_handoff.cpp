// The receipt panel's invoice choices: the invoice kind (全电发票 / 纸质发票),
// the buyer kind, and the tax-item settings with which the lines' tax data
// is refreshed.
#include "collection/front_desk_window.h"
#include "collection/posting.h"
#include "common/session.h"
#include "collection/receipt_lines.h"
#include "invoicing/register_window.h"
#include "invoicing/tax_item_window.h"
#include "toolkit/ui/window_registry.h"

using namespace collection;

namespace {

enum { 金额 = 5, 税率 = 6, 税额 = 7, 单价 = 4, 项目代号 = 10, 应税科目 = 11, 税控编码 = 12, 税控名称 = 13, 不含税单价 = 14,
       不含税金额 = 15 };

}  // namespace

void Frm前台收款处理::Option2_Click(int index) {
  // Leaving the write-off mode chooses 纸质发票 itself.
  if (Check8->isChecked()) Check8->setChecked(false);
  if (index == 1) {
    Check2->setEnabled(true);
    Check6->setEnabled(true);
    return;
  }
  for (int i = 0; i < Combo2->count(); ++i)
    if (Combo2->itemText(i).contains("全电发票")) {
      Combo2->setCurrentIndex(i);
      break;
    }
  if (Option7->parentWidget()) Option7->parentWidget()->setEnabled(true);
  Option7->setChecked(true);
  if (MSFlexGrid2->Rows() > 1 && !MSFlexGrid2->TextMatrix(1, 0).isEmpty()) 特定约束06处理();
  Check6->setChecked(false);
  Check6->setEnabled(false);
}

void Frm前台收款处理::Combo11_Click() {
  if (Combo11->currentIndex() < 0) return;
  Check9->setEnabled(true);
  Check9->setChecked(Combo11->currentText() == "单位");
}

// The register of the receipts issued by the department worked on.
void Frm前台收款处理::Command3_Click() {
  auto* w = dynamic_cast<Frm票据查询New*>(windowRegistry().get("frm票据查询New"));
  if (!w) return;
  // The department of the office chosen, also when the office has none;
  // the user's own department before any office is chosen.
  w->Combo4_Tag = Combo3->currentIndex() >= 0 ? 管理处部门代号 : 当前部门编号;
  w->Check1->setChecked(true);
  windowRegistry().show(w, OpenHow::Modal);
}

void Frm前台收款处理::Command22_Click() {
  const QString office = Combo3->currentText().contains(' ') ? Combo3->currentText().section(' ', 0, 0) : QString();
  if (auto* w = dynamic_cast<frm开票项目设置New*>(windowRegistry().get("frm开票项目设置New"))) {
    w->Combo1_Tag = office;
    // Not modal: the lines below take the settings as they stand now.
    windowRegistry().show(w, OpenHow::Front);
  }
  加载收费项目税控信息();
  FlexGrid* g = MSFlexGrid2;
  if (g->Rows() <= 1) return;
  for (int r = 1; r < g->Rows(); ++r) {
    const Money rate = 查找当前税率(g->TextMatrix(r, 项目代号));
    g->setTextMatrix(r, 应税科目, 当前应税科目);
    增值税计算(r);
    // The net values follow the new rate, so the line stays consistent.
    const Money amount = 前导数值(g->TextMatrix(r, 金额));
    g->setTextMatrix(r, 不含税单价, 不含税单价文本(前导数值(g->TextMatrix(r, 单价)), rate));
    g->setTextMatrix(r, 不含税金额, (amount - 含税额(amount, rate)).toString2());
  }
  合计开票行();
}

// The rate and VAT of a line at the rate last looked up, with that item's
// tax-control code and name.
void Frm前台收款处理::增值税计算(int row) {
  FlexGrid* g = MSFlexGrid2;
  const Money amount = 前导数值(g->TextMatrix(row, 金额));
  g->setTextMatrix(row, 税率, 当前税率.toString2());
  g->setTextMatrix(row, 税额, 含税额(amount, 当前税率).toString2());
  g->setTextMatrix(row, 税控编码, 当前税控商品编码);
  g->setTextMatrix(row, 税控名称, 当前税控项目名称);
}
