/*
 * Fills the window registry it is given, pairing a text name with a factory that creates the
 * window, so a renamed entry must also be renamed wherever the registry is asked for it.
 */
#include "invoicing/einvoice_preview.h"
#include "invoicing/exchange_window.h"
#include "invoicing/interface_file_window.h"
#include "invoicing/invoicing.h"
#include "invoicing/mock_invoice_window.h"
#include "invoicing/office_key_window.h"
#include "invoicing/pos_title_window.h"
#include "invoicing/register_window.h"
#include "invoicing/tax_invoice_window.h"
#include "invoicing/tax_item_window.h"
#include "invoicing/tax_key_window.h"
#include "invoicing/tax_server_window.h"
#include "toolkit/ui/window_registry.h"

namespace invoicing {
void register_windows(WindowRegistry& r) {
  r.add("frm开票服务器及纳税人设置", [] { return new frm开票服务器及纳税人设置; });
  r.add("frm开票部门对应税控钥匙设置", [] { return new frm开票部门对应税控钥匙设置; });
  r.add("frm管理处对应税控钥匙设置", [] { return new frm管理处对应税控钥匙设置; });
  r.add("frm开票项目设置New", [] { return new frm开票项目设置New; });
  r.add("frm票据打印", [] { return new frm票据打印; });
  r.add("frm增值税发票打印", [] { return new frm增值税发票打印; });
  // One class serves these kinds, under a name derived from the kind. The lambda copies kind,
  // because a reference to the loop variable would dangle once the loop has ended.
  for (预览种类 kind : {预览种类::普通, 预览种类::租赁, 预览种类::建筑})
    r.add(预览窗口名(kind), [kind] { return new Frm开票预览(kind); });
  r.add("frm票据查询New", [] { return new Frm票据查询New; });
  r.add("frmPOS机抬头库", [] { return new FrmPOS机抬头库; });
  r.add(k百旺增值税发票打印窗口, [] { return new frm百旺增值税发票打印; });
  r.add(k内部凭证换票窗口, [] { return new frm内部凭证换税控发票处理; });
}
}  // namespace invoicing
