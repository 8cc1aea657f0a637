#include "energy/reading_sheet.h"

#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"

#include <QRegularExpression>
#include <stdexcept>

namespace energy {

namespace {

using office::CellRange;
using office::CellStyle;
using office::HAlign;

enum class Form { Plain, Text, OneLine, Num2, Num4 };

const QString kSheet = QStringLiteral("抄见数输入");
const QString kFont = QStringLiteral("微软雅黑");

// A text as a spreadsheet takes it when typed: a plain number as a number,
// a date "yyyy-mm-dd" as a date, anything else as text.
void writePlain(office::WorkbookWriter& w, int s, int r, int c, const QString& t) {
  static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
  static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
  if (number.match(t).hasMatch()) {
    if (const std::optional<Money> m = Money::parse(t)) {
      w.setMoney(s, r, c, *m, CellStyle::format(QString()));
      return;
    }
  }
  if (date.match(t).hasMatch()) {
    if (const QDate d = QDate::fromString(t, "yyyy-M-d"); d.isValid()) {
      w.setNumber(s, r, c, double(QDate(1899, 12, 30).daysTo(d)), CellStyle::format("yyyy-mm-dd"));
      return;
    }
  }
  w.setText(s, r, c, t);
}

template <class Row>
bool writeSheet(const QString& path, const 抄见数表抬头& head, const QStringList& headings,
                const std::vector<Row>& rows, const std::vector<Form>& forms, const QString& title, int rightBlock,
                QString* error, const 导出进度& 进度) {
  office::WorkbookWriter w;
  const int s = w.addSheet(kSheet, error);
  if (s < 0) return false;
  const int n = int(forms.size());
  CellStyle titleStyle = CellStyle().withBold().withAlign(HAlign::Center);
  titleStyle.fontName = kFont;  // the size stays the workbook's
  w.setText(s, 0, 0, head.种类 + title, titleStyle);
  w.merge(s, {0, 0, 0, n - 1});
  w.setText(s, 1, 0, " 抄表年月：" + head.月份);
  w.merge(s, {1, 0, 1, 2});
  w.setText(s, 2, 0, " 表具地点：" + head.地点);
  w.merge(s, {2, 0, 2, 2});
  w.setText(s, 2, n - rightBlock, "导出日期：" + head.导出日期.toString("yyyy-MM-dd"),
            CellStyle().withAlign(HAlign::Right));
  w.merge(s, {2, n - rightBlock, 2, n - 1});
  for (int c = 0; c < n; ++c)
    w.setText(s, 3, c, headings.value(c), CellStyle().withAlign(HAlign::Center).withFill(0xC0C0FF));
  for (size_t r = 0; r < rows.size(); ++r) {
    if (进度) 进度(int(r) + 1);
    const int sr = int(r) + 4;
    for (int c = 0; c < n; ++c) {
      const QString t = rows[r][c];
      switch (forms[size_t(c)]) {
        case Form::Num2:
        case Form::Num4: {
          const int d = forms[size_t(c)] == Form::Num2 ? 2 : 4;
          const CellStyle st = CellStyle::format(d == 2 ? "#0.00" : "0.0000").withAlign(HAlign::Right);
          // The text in the pattern goes in: a number rounded to the
          // pattern's decimals, any other text as it stands.
          const std::optional<Money> v = Money::parse(t.trimmed());
          if (t.isEmpty()) w.setStyle(s, sr, c, st);
          else if (v) w.setMoney(s, sr, c, v->rounded(d), st);
          else w.setText(s, sr, c, t, st);
          break;
        }
        case Form::Text: w.setText(s, sr, c, t, CellStyle::format("@")); break;
        // Line breaks typed into the grid (CR LF) go; the rest is taken as
        // a spreadsheet takes a typed text.
        case Form::OneLine: writePlain(w, s, sr, c, QString(t).remove("\r\n")); break;
        case Form::Plain: writePlain(w, s, sr, c, t); break;
      }
    }
  }
  const int last = int(rows.size()) + 3;
  w.setStyle(s, CellRange{1, 0, last + 1, n - 1}, CellStyle().withFont(kFont, 9));
  w.setStyle(s, CellRange{3, 0, last, n - 1}, CellStyle().withBorder());
  for (int c = 0; c < n; ++c)
    w.setColumnWidth(s, c, size_t(c) < head.列宽.size() ? head.列宽[size_t(c)] / 110.0 : (c == 0 ? 5 : 12));
  return w.save(path, error);
}

}  // namespace

bool 写分表抄见数表(const QString& path, const 抄见数表抬头& head, const QStringList& headings,
                    const std::vector<分表行>& rows, QString* error, const 导出进度& 进度) {
  const std::vector<Form> forms{Form::Plain, Form::OneLine, Form::OneLine, Form::Text,  Form::Num2, Form::Num2,
                                Form::Text,  Form::Num2,    Form::Plain,   Form::Num4,  Form::Num2, Form::Plain,
                                Form::Num2,  Form::Plain,   Form::Num2,    Form::Plain, Form::Plain};
  return writeSheet(path, head, headings, rows, forms, "分表抄见数一览表", 5, error, 进度);
}

bool 写总表抄见数表(const QString& path, const 抄见数表抬头& head, const QStringList& headings,
                    const std::vector<总表行>& rows, QString* error, const 导出进度& 进度) {
  const std::vector<Form> forms{Form::Plain, Form::Text, Form::Num2, Form::Num2, Form::Plain,
                                Form::Num2,  Form::Num2, Form::Num2, Form::Num2, Form::Plain};
  return writeSheet(path, head, headings, rows, forms, "上级表抄见数一览表", 4, error, 进度);
}

namespace {
// A date cell: a serial number or a text date.
QDate sheetDate(const office::ReadSheet& sh, int r, int c, bool* ok) {
  *ok = true;
  const office::ReadCell* cell = sh.cell(r, c);
  if (!cell || cell->text.trimmed().isEmpty()) return {};
  const QDate byText = 读取日期(cell->text);
  if (byText.isValid()) return byText;
  if (cell->number && *cell->number > 0 && *cell->number < 2958466)
    return QDate(1899, 12, 30).addDays(qint64(*cell->number));
  *ok = false;
  return {};
}
// A number cell: its number, or 0 (the grid keeps its value) when the text
// holds no number at all. A text that starts with a number and goes on with
// other characters ("1,234.5", "12吨") is refused rather than read as its
// leading number.
bool sheetNumber(const office::ReadSheet& sh, int r, int c, Money* out) {
  *out = Money();
  const office::ReadCell* cell = sh.cell(r, c);
  if (!cell) return true;
  // A number cell is read by its value, not by the decimals its format shows.
  if (cell->number) {
    try {
      *out = Money::fromDouble(*cell->number);
      return true;
    } catch (const std::out_of_range&) {
      return false;
    }
  }
  const QString t = cell->text.trimmed();
  if (t.isEmpty()) return true;
  // Plain digits only: a thousands separator is one of the other characters.
  if (const std::optional<Money> m = t.contains(',') ? std::nullopt : Money::parse(t)) {
    *out = *m;
    return true;
  }
  static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d|\\.\\d)"));
  return !leadingNumber.match(t).hasMatch();
}
}  // namespace

导入结果 读分表抄见数表(const QString& path, const QString& 月份, int decimals, const QDate& today,
                      std::vector<分表行>& rows) {
  导入结果 res;
  office::SheetReader reader;
  QString error;
  if (!reader.open(path, &error)) {
    // The error's number, then its description: the reader gives no
    // number, and a box shows none then (errorBoxText), so the description
    // stands alone.
    res.消息 = error;
    return res;
  }
  const office::ReadSheet* sh = nullptr;
  for (const office::ReadSheet& s : reader.sheets())
    if (s.name.contains("抄见数")) {
      sh = &s;
      break;
    }
  if (!sh) {
    res.消息 = "您选择的Excel表不是能耗抄见数输入表，请重新选择！";
    return res;
  }
  // Every row down to the last of the used range is looked at, also when
  // the used range begins below the first row.
  const std::optional<CellRange> used = sh->usedRange();
  const int last = used ? used->lastRow : -1;
  int heading = -1;
  bool monthSeen = false;
  for (int r = 0; r <= last; ++r) {
    const QString a = sh->text(r, 0);
    if (a.contains("序")) {
      if (!monthSeen) {
        res.消息 = "选择的抄表数据文件不是导入年月的抄表数据，\r\n请重新选择导入数据文件或导入年月！";
        return res;
      }
      heading = r;
      break;
    }
    if (a.contains(月份)) monthSeen = true;
  }
  // Without a heading row the data rows begin at the first row.
  struct Taken {
    size_t row;
    Money reading, price;
    QDate date;
  };
  std::vector<Taken> taken;
  std::vector<int> sheetRows;  // the sheet row (from 0) of each taken row
  QStringList bad;
  for (int r = heading + 1; r <= last && !sh->text(r, 0).isEmpty(); ++r) {
    const QString key = sh->text(r, 3);
    size_t i = 0;
    while (i < rows.size() && rows[i][分表列::表具编号] != key) ++i;
    if (i == rows.size()) continue;  // a meter the grid does not list
    Taken t{i, {}, {}, {}};
    bool dateOk = true;
    t.date = sheetDate(*sh, r, 6, &dateOk);
    const bool readingOk = sheetNumber(*sh, r, 5, &t.reading);
    const bool priceOk = sheetNumber(*sh, r, 9, &t.price);
    if (!dateOk || !readingOk || !priceOk) {
      QStringList what;
      if (!readingOk) what << "本月见抄数";
      if (!dateOk) what << "抄表日期";
      if (!priceOk) what << "单价";
      bad << QString("第%1行（%2）：%3").arg(r + 1).arg(key, what.join("、"));
      continue;
    }
    taken.push_back(t);
    sheetRows.push_back(r);
  }
  // The sheet's figures go into a copy of the grid: a reading or a price
  // whose row cannot be computed within the range of an amount (a reading
  // near the limit, a product past it) makes its sheet row a bad row too.
  std::vector<分表行> next = rows;
  std::vector<int> from(rows.size(), -1);  // the sheet row each grid row took its figures from
  std::vector<分表行>* shown = nullptr;
  const auto take = [&](分表行& g, const Taken& t, bool reading, bool price) {
    if (reading && !t.reading.isZero()) g[分表列::本月] = 定格(t.reading, 2);
    g[分表列::抄表日期] = (t.date.isValid() ? t.date : today).toString("yyyy-MM-dd");
    if (price && !t.price.isZero()) g[分表列::单价] = 定格(t.price, 4);
    if (shown) shown->push_back(g);
    导入重算(g, decimals);
  };
  const auto computes = [&](分表行 g, const Taken& t, bool reading, bool price) {
    try {
      take(g, t, reading, price);
      return true;
    } catch (const std::out_of_range&) {
      return false;
    }
  };
  for (size_t k = 0; k < taken.size(); ++k) {
    const Taken& t = taken[k];
    分表行& g = next[t.row];
    if (g[分表列::应收生成] == "是") {
      res.已生成 << QString("第%1行 %2").arg(sheetRows[k] + 1).arg(g[分表列::表具编号]);
      continue;
    }
    if (computes(g, t, true, true)) {
      shown = &res.取入行;
      take(g, t, true, true);
      shown = nullptr;
      from[t.row] = sheetRows[k];
      ++res.更新;
      continue;
    }
    // The reading when it overflows with the grid's price; the price when it
    // overflows with the grid's reading or with this one.
    QStringList what;
    if (!computes(g, t, true, false)) what << "本月见抄数";
    if (what.isEmpty() || !computes(g, t, false, true)) what << "单价";
    bad << QString("第%1行（%2）：%3").arg(sheetRows[k] + 1).arg(g[分表列::表具编号], what.join("、"));
  }
  for (size_t i = 0; i < next.size(); ++i) {
    if (from[i] >= 0 || next[i][分表列::应收生成] == "是") continue;
    try {
      导入重算(next[i], decimals);
    } catch (const std::out_of_range&) {
      bad << QString("表具 %1：%2").arg(next[i][分表列::表具编号], QString::fromUtf8(Money::kOutOfRange));
    }
  }
  if (!bad.isEmpty()) {
    res.更新 = 0;
    res.取入行.clear();
    res.消息 = "以下行的数据格式错误，没有导入任何数据：\n" + bad.join("\n");
    return res;
  }
  rows = std::move(next);
  res.成功 = true;
  return res;
}

}  // namespace energy
