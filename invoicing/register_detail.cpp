/*
 * Loads a receipt with its lines as display text, works out which register buttons its state
 * allows, and finds its download address. The queries identify a receipt by book number and
 * receipt number together. 按钮规则 uses no database: it decides from the item texts and flags its
 * caller has gathered.
 */
#include "invoicing/register_detail.h"

#include <stdexcept>

#include "toolkit/db/database.h"

namespace invoicing {

namespace {
QString 日期(Query& q, const char* f) { return q.isNull(f) ? QString() : q.date(f).toString("yyyy-MM-dd"); }
// A null amount shows as "0.00", whereas 日期 leaves a null date empty.
QString 金额(Query& q, const char* f) { return q.isNull(f) ? QStringLiteral("0.00") : q.money(f).toString2(); }
std::optional<QString> 可空(Query& q, const char* f) {
  return q.isNull(f) ? std::nullopt : std::optional<QString>(q.text(f));
}
}  // namespace

std::optional<票据明细> 读取票据明细(const Database& db, const QString& 入库单编号, const QString& 票据编号) {
  // The inner join yields one row per line with the receipt's columns repeated, and no row for a
  // receipt without lines. The 行 aliases keep a line's ID, 金额 and 税额 apart from the receipt's own.
  Query q = db.query(
      "SELECT P.ID, P.付款人, P.开票日期, P.开票人, P.金额, P.税额, P.税号, P.地址, P.账号, P.备注, P.收款日期, P.收款人, "
      "P.收款方式, P.无需打印票据, P.作废日期, P.作废人, P.作废原因, P.PDFURL, "
      "L.ID AS 行ID, L.项目, L.摘要, L.单位, L.数量, L.单价, L.金额 AS 行金额, L.税率, L.税额 AS 行税额, L.科目代号, L.应税科目 "
      "FROM 票据 P JOIN 票据开票数据 L ON L.票据ID = P.ID WHERE P.票据编号 = ? AND P.入库单编号 = ? ORDER BY L.ID",
      {票据编号, 入库单编号});
  std::optional<票据明细> out;
  while (q.next()) {
    // The first row fills the receipt's fields; that row and those after it each append one line,
    // in order of line ID.
    if (!out) {
      票据明细 d;
      d.ID = q.integer("ID");
      d.付款人 = q.text("付款人");
      d.开票日期 = 日期(q, "开票日期");
      d.开票人 = q.text("开票人");
      d.金额 = 金额(q, "金额");
      d.税额 = 金额(q, "税额");
      d.税号 = q.text("税号");
      d.地址 = q.text("地址");
      d.账号 = q.text("账号");
      d.备注 = q.text("备注");
      if (!q.isNull("收款日期")) d.收款日期 = q.date("收款日期");
      d.收款人 = 可空(q, "收款人");
      d.收款方式 = 可空(q, "收款方式");
      d.无需打印票据 = !q.isNull("无需打印票据") && q.boolean("无需打印票据");
      d.作废日期 = 日期(q, "作废日期");
      d.作废人 = q.text("作废人");
      d.作废原因 = 可空(q, "作废原因");
      d.PDFURL = 可空(q, "PDFURL");
      out = d;
    }
    票据明细行 l;
    l.ID = q.integer("行ID");
    l.项目 = q.text("项目");
    l.摘要 = q.text("摘要");
    l.单位 = q.text("单位");
    l.数量 = q.isNull("数量") ? QStringLiteral("0") : Money::fromVariant(q.value("数量")).toPlainString();
    l.单价 = 金额(q, "单价");
    l.金额 = 金额(q, "行金额");
    l.税率 = 金额(q, "税率");
    l.税额 = 金额(q, "行税额");
    l.科目代号 = q.text("科目代号");
    l.应税科目 = q.text("应税科目");
    out->行.push_back(l);
  }
  return out;
}

int 摘要行数(int w, int c) {
  // Guards the division and remainder below against a zero width. With c = 1000, w = 2000 gives 3
  // and w = 2500 gives 4.
  if (c <= 0) return 1;
  return w / c + 1 + (w % c != 0 ? 1 : 0);
}

bool 是否人工销账(const Database& db, const QString& 入库单编号, const QString& 票据编号) {
  return db.exists("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND 发票流水号 = ?",
                   {入库单编号, 票据编号, QStringLiteral("人工全电发票销账")});
}

按钮状态 按钮规则(const 按钮条件& c) {
  按钮状态 s;
  const QString& n = c.票据号文本;
  // Tested first, so a voided number that also carries "换票" stays locked.
  const bool 已封 = n.contains("已生成凭证") || n.contains("已作废");
  s.作废可见 = true;
  s.重开可见 = c.找到 && c.无需打印票据;
  if (已封) {
    s.作废可用 = s.收款确认可用 = s.重开可用 = false;
    s.更改方式可见 = false;
  } else if (n.contains("预开")) {
    s.作废可用 = s.收款确认可用 = s.重开可用 = true;
    s.更改方式可见 = true;
  } else if (n.contains("已使用") && !n.contains("换票")) {
    s.作废可用 = s.重开可用 = true;
    s.更改方式可见 = true;
  } else {
    // Reached by 未使用, 已核销 and "已使用 换票", among others; confirming payment and reopening keep their
    // default of false.
    s.作废可用 = true;
    s.更改方式可见 = true;
  }
  // Must follow the chain above, whose values it overrides: a 预开 number of such a book ends with
  // voiding and payment confirmation off, and with reopening on only for a manual write-off.
  if (c.票据簿文本.contains("全电发票")) {
    // An e-invoice is voided at the tax service only; a manual write-off
    // may be reopened while it is neither vouchered nor voided.
    s.作废可用 = s.收款确认可用 = false;
    s.重开可用 = c.人工销账 && !已封;
    s.查看PDF可用 = true;
  }
  if (c.票据簿文本.contains("PC小票") && n.contains("换票")) s.作废可用 = false;
  // These rules hold for every book: a tax-control book's voiding, hidden
  // while the book is chosen, is back in sight once a number is shown.
  return s;
}

std::optional<QString> 发票下载地址(const Database& db, const QString& 入库单编号, const QString& 票据编号) {
  Query q = db.query("SELECT PDFURL, SPURL FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {入库单编号, 票据编号});
  // A missing receipt throws, so an empty result means only that the receipt holds neither
  // address.
  if (!q.next()) throw std::runtime_error("票据不存在");
  const QString pdf = q.text("PDFURL"), sp = q.text("SPURL");
  if (!pdf.isEmpty()) return pdf;
  if (!sp.isEmpty()) return sp;
  return std::nullopt;
}

}  // namespace invoicing
