/*
 * Turns a receipt format into a page of positioned boxes, fills them from one receipt's data and
 * draws the result on a canvas. The page must be built first, since filling only writes into boxes
 * that already exist, found by family and tag. Filling also returns the header and lines as
 * values, apart from the texts put in the boxes. Drawing reads nothing but the page, so a box text
 * changed after filling is drawn as changed.
 */
#include "receipts/receipt_page.h"

#include "collection/receipt_lines.h"
#include "common/amount_in_words.h"
#include "toolkit/print/recording_canvas.h"

namespace receipts {

namespace {

// A blank name becomes 宋体 and a size of zero or less becomes 9, so a format with unset font values
// still gets a usable font.
CanvasFont fontOf(const QString& name, double size, bool bold) {
  CanvasFont f;
  f.name = name.trimmed().isEmpty() ? QStringLiteral("宋体") : name;
  f.size = size > 0 ? size : 9;
  f.bold = bold;
  return f;
}

// The page's own font: the width test and line height of a broken summary.
CanvasFont pageFont() { return fontOf(QStringLiteral("宋体"), 9, false); }

// Fills each box of the family tagged with this line number; a format without such a box simply
// does not show the value.
void writeLineBoxes(票据页& page, 字段族 family, int line, const QString& text) {
  const QString tag = QString::number(line);
  for (页面框& b : page.框)
    if (b.族 == family && b.标签 == tag) b.文本 = text;
}

}  // namespace

// The match is exact and untrimmed. Text outside the table is not an error: it becomes a receipt
// field known by that text.
字段族 字段族Of(const QString& 内容) {
  static const std::pair<const char*, 字段族> map[] = {
      {"项目", 字段族::项目}, {"摘要", 字段族::摘要}, {"计量单位", 字段族::计量单位}, {"数量", 字段族::数量},
      {"单价", 字段族::单价}, {"金额", 字段族::金额}, {"税额", 字段族::税额},         {"税率", 字段族::税率}};
  for (const auto& [name, family] : map)
    if (内容 == QString::fromUtf8(name)) return family;
  return 字段族::票据字段;
}

double 字段框高(const CanvasFont& font, const QString& 内容) {
  RecordingCanvas measure;
  measure.Font(font);
  return measure.TextHeight(内容.isEmpty() ? QStringLiteral("的") : 内容) / 48.6;
}

票据页 生成票据页(const 票据格式& f) {
  票据页 page;
  page.宽 = f.宽;
  page.高 = f.高;
  page.线 = f.线;
  for (const 格式文字& t : f.文字) page.文字.push_back({t.内容, t.L, t.T, fontOf(t.字体, t.字号, t.粗体)});
  for (const 格式内容& c : f.内容) {
    页面框 b;
    b.族 = 字段族Of(c.内容);
    // A line field on row 3 is tagged "3", the same text the loader makes from its counter, which
    // starts at 1.
    b.标签 = b.族 == 字段族::票据字段 ? c.内容 : QString::number(c.行);
    b.L = c.L;
    b.T = c.T;
    b.W = c.W;
    b.字体 = fontOf(c.字体, c.字号, c.粗体);
    b.H = 字段框高(b.字体, c.内容);
    page.框.push_back(b);
  }
  return page;
}

// Boxes sharing a name all get the text. Right alignment is only switched on here; a later call
// without it leaves the box right-aligned.
bool 写票据字段(票据页& page, const QString& name, const QString& text, bool rightAligned) {
  bool any = false;
  for (页面框& b : page.框) {
    if (b.族 != 字段族::票据字段 || b.标签 != name) continue;
    b.文本 = text;
    if (rightAligned) b.右对齐 = true;
    any = true;
  }
  return any;
}

std::optional<QString> 票据字段文本(const 票据页& page, const QString& name) {
  for (const 页面框& b : page.框)
    if (b.族 == 字段族::票据字段 && b.标签 == name) return b.文本;
  return std::nullopt;
}

QString 格式名称Of(const QString& 票据类型) {
  // "A B" gives "B". Two blanks in a row enclose an empty word, so "A  B" gives an empty name.
  if (!票据类型.contains(' ')) return 票据类型;
  return 票据类型.section(' ', 1, 1);
}

QString 数值文本(const Money& m) { return m.toPlainString(); }

装载结果 装载前台收款数据(票据页& page, const 前台收款数据& d) {
  装载结果 r;
  r.头.收款方式 = d.收款方式;
  const QDate issued = d.开票日期.value_or(d.收款日期);
  r.头.开票日期 = issued;
  r.头.收款日期 = d.收款日期;
  r.头.预开 = d.预开;
  r.头.地址 = d.地址;
  r.头.税额 = collection::前导数值(d.税额合计);
  r.头.合同编号 = d.合同编号;
  r.头.ZH_ID = d.ZH_ID;
  r.头.DJ_ID = d.DJ_ID;
  r.头.CW_ID = d.CW_ID;
  Money total;
  int i = 0;
  for (const auto& row : d.行) {
    ++i;
    // Rows may be shorter than the columns read below; a missing cell counts as empty text instead
    // of indexing past the end.
    auto cell = [&](int c) { return c < row.单元.size() ? row.单元[c] : QString(); };
    开票数据信息 l;
    l.项目 = cell(0);
    l.摘要 = cell(1);
    l.单位 = cell(2);
    l.数量 = collection::前导数值(cell(3));
    l.单价 = collection::前导数值(cell(4));
    l.金额 = collection::前导数值(cell(5));
    l.税率 = collection::前导数值(cell(6));
    l.税额 = collection::前导数值(cell(7));
    l.科目代号 = cell(9);
    l.收费项目代号 = cell(10);
    l.应税科目 = cell(11);
    l.非日常 = row.日常 ? 0 : 1;
    // The line is stored and added to the total before its box is looked for. With 3 item boxes
    // and 5 rows, four lines are returned and totalled, three are shown, and the flag tells the
    // caller to refuse printing.
    r.行.push_back(l);
    total += l.金额;
    const QString tag = QString::number(i);
    const bool hasItemBox = std::any_of(page.框.begin(), page.框.end(),
                                        [&](const 页面框& b) { return b.族 == 字段族::项目 && b.标签 == tag; });
    if (!hasItemBox) {
      r.行数不足 = true;
      break;
    }
    writeLineBoxes(page, 字段族::项目, i, l.项目);
    writeLineBoxes(page, 字段族::摘要, i, l.摘要);
    writeLineBoxes(page, 字段族::计量单位, i, l.单位);
    // The exchange's boxes show its grid's texts as they stand.
    const bool asShown = d.来源 == 票据来源::内换票处理;
    writeLineBoxes(page, 字段族::数量, i, asShown ? cell(3) : 数值文本(l.数量));
    writeLineBoxes(page, 字段族::单价, i, asShown ? cell(4) : 数值文本(l.单价));
    writeLineBoxes(page, 字段族::金额, i, asShown ? cell(5) : 数值文本(l.金额));
    // The exchange leaves the rate and tax boxes empty; the large-owner
    // receipt shows the rate to two decimals and the tax as plain text.
    if (d.来源 == 票据来源::大业主收款) {
      // The rate is a fraction, so it is multiplied by 100 before the percent sign: 0.09 stands
      // for 9 percent.
      writeLineBoxes(page, 字段族::税率, i, "  " + l.税率.mul(Money::fromInt(100)).toString2() + "%");
      writeLineBoxes(page, 字段族::税额, i, 数值文本(l.税额));
    } else if (d.来源 == 票据来源::前台收款) {
      writeLineBoxes(page, 字段族::税率, i, l.税率.mul(Money::fromInt(100)).toString(0) + "%");
      writeLineBoxes(page, 字段族::税额, i, l.税额.toString2());
    }
  }
  r.头.金额 = total;
  写票据字段(page, "付款人", d.付款人);
  写票据字段(page, "合计金额", total.toString2(), true);
  // The words come from the same two-decimal text as the figure, so both state one amount.
  写票据字段(page, "大写", 金额大写Var(total.toString2()));
  写票据字段(page, "备注", d.备注);
  写票据字段(page, "开票日期", issued.toString("yyyy-MM-dd"));
  写票据字段(page, "票据编号", d.来源 == 票据来源::内换票处理 ? k内换编号占位 : k编号占位);
  写票据字段(page, "开票人", d.开票人);
  if (d.来源 == 票据来源::内换票处理) return r;  // no address, name, method or issue mode
  写票据字段(page, "地址", d.地址);
  if (!d.户名.isEmpty()) 写票据字段(page, "户名", d.户名);
  // An advance receipt shows no payment method, but the returned header still carries it.
  写票据字段(page, "收款方式", d.预开 ? QString() : d.收款方式);
  if (d.来源 == 票据来源::前台收款) 写票据字段(page, "开票方式", d.预开 ? QStringLiteral("预开") : QString());
  return r;
}

void 打印票据页(Canvas& c, const 票据页& page) {
  c.ScaleMode(ScaleUnit::Millimeters);
  for (const 格式线& l : page.线) {
    c.DrawWidth(std::max(1, l.W));
    c.Line(l.X1, l.Y1, l.X2, l.Y2, QColor(Qt::black));
  }
  c.DrawWidth(1);
  auto at = [&c](const CanvasFont& font, double x, double y, const QString& text) {
    if (text.isEmpty()) return;
    c.Font(font);
    c.CurrentX(x);
    c.CurrentY(y);
    c.PrintInline(text);
  };
  for (const 页面文字& t : page.文字) at(t.字体, t.L, t.T, t.内容);
  auto family = [&page](字段族 f) {
    std::vector<const 页面框*> out;
    for (const 页面框& b : page.框)
      if (b.族 == f) out.push_back(&b);
    return out;
  };
  auto rightAligned = [&](const 页面框& b) {
    // The font is set before measuring because the text width depends on it. With L 100, W 30 and
    // a text 12 wide, drawing starts at 118.
    c.Font(b.字体);
    at(b.字体, b.L + b.W - c.TextWidth(b.文本), b.T, b.文本);
  };
  for (const 页面框* b : family(字段族::票据字段)) {
    if (b->右对齐) rightAligned(*b);
    else at(b->字体, b->L, b->T, b->文本);
  }
  for (const 页面框* b : family(字段族::项目)) at(b->字体, b->L, b->T, b->文本);
  const std::vector<const 页面框*> summaries = family(字段族::摘要);
  for (const 页面框* b : summaries) {
    // Width test, breaking and line height in the page's own font.
    c.Font(pageFont());
    // The page font is chosen again for each summary because at() leaves the canvas in the box's
    // font, which would change this height and the width test.
    const double lineHeight = c.TextHeight(QStringLiteral("的"));
    const auto twips = [&c](const QString& s) {
      return int(units::mmToTwips(c.TextWidth(s)));
    };
    if (c.TextWidth(b->文本) > b->W) {
      // Breaking finishes before the first piece is drawn, so its measurements still use the page
      // font.
      const QStringList lines =
          collection::规格型号处理(b->文本, int(units::mmToTwips(summaries.front()->W)), twips);
      // Pieces after the fourth are not drawn. With T 40 and a line height of 4, they start at 40,
      // 44, 48 and 52.
      for (int k = 0; k < std::min<int>(4, int(lines.size())); ++k)
        at(b->字体, b->L, b->T + k * lineHeight, lines[k]);
    } else {
      at(b->字体, b->L, b->T, b->文本);
    }
  }
  for (const 页面框* b : family(字段族::计量单位)) at(b->字体, b->L, b->T, b->文本);
  // These families are right-aligned whatever the box's own flag says; that flag matters only for
  // receipt fields.
  for (字段族 f : {字段族::数量, 字段族::单价, 字段族::金额, 字段族::税率, 字段族::税额})
    for (const 页面框* b : family(f)) rightAligned(*b);
  c.EndDoc();
}

}  // namespace receipts
