#include "reports/invoicing/online_payments.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <functional>

#include "reports/report_common.h"
#include "toolkit/db/database.h"
#include "toolkit/office/workbook_writer.h"
#include "toolkit/ui/flex_grid.h"

namespace reports::invoicing {

namespace {
// The day of a stored date: read from the stored text's digits when it is in
// the stored form, else through the database layer.
QDate 日期(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') {
      const QDate d(QStringView(s).left(4).toInt(), QStringView(s).mid(5, 2).toInt(), QStringView(s).mid(8, 2).toInt());
      if (d.isValid()) return d;
    }
  }
  return dbvalue::date(v);
}
}  // namespace

std::vector<线上收费行> 查询线上收费(const Database& db, const 线上收费条件& c) {
  const Dialect& d = db.dialect();
  auto part = [](const QString& col) { return QString("COALESCE(l.%1, '')").arg(col); };
  const QString address = d.concat({part("地址1"), part("字1"), part("地址2"), part("字2"), part("地址3"), part("字3"),
                                    part("地址4"), part("字4")});
  const 绑定条件 offices = 文本列表条件("l2.管理处", c.管理处);
  QString order;
  switch (c.排序) {
    case 线上排序::收费日期升序: order = "w.ZJ_SKRQ"; break;
    case 线上排序::收费日期降序: order = "w.ZJ_SKRQ DESC"; break;
    case 线上排序::收费项目: order = "x.XM, w.ZJ_SKRQ"; break;
    case 线上排序::地址: order = "DZ, x.XM, w.ZJ_SKRQ"; break;
  }
  // Each contract's first unit in a chosen office: one line per receivable row.
  const QString sql =
      "SELECT w.ZJ_CNY, w.ZJ_SKRQ, w.ZJ_JE, w.交易订单号, x.XM, h.对方单位, s.室, s.字, " + address +
      " AS DZ FROM WYZJ w INNER JOIN SetupSFXM x ON x.DH = w.ZJ_LX "
      "INNER JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
      "INNER JOIN (SELECT f2.合同ID, MIN(f2.ID) AS 首单元 FROM 合同单元信息 f2 "
      "INNER JOIN 室表 s2 ON s2.S_ID = f2.单元ID INNER JOIN 楼表 l2 ON l2.L_ID = s2.L_ID WHERE " +
      offices.sql +
      " GROUP BY f2.合同ID) u ON u.合同ID = h.ID "
      "INNER JOIN 合同单元信息 f ON f.ID = u.首单元 INNER JOIN 室表 s ON s.S_ID = f.单元ID "
      "INNER JOIN 楼表 l ON l.L_ID = s.L_ID "
      "WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.交易订单号 IS NOT NULL "
      "ORDER BY " + order + ", w.ZJ_ID";
  QVariantList params = offices.params;
  params << QDateTime(c.起始, QTime(0, 0)) << QDateTime(c.终止.addDays(1), QTime(0, 0));

  std::vector<线上收费行> out;
  StatementTimeoutLift lift(db);
  Query q = db.query(sql, params);
  // Columns by position, in the order of the SELECT list.
  enum { ZJ_CNY, ZJ_SKRQ, ZJ_JE, 交易订单号, XM, 对方单位, 室, 字, DZ };
  while (q.next()) {
    线上收费行 r;
    const QVariant word = q.value(字);
    r.地址 = q.text(DZ) + " " + q.text(室) + (word.isNull() ? QString("室") : dbvalue::text(word));
    r.姓名 = q.text(对方单位);
    r.缴费日期 = 日期(q.value(ZJ_SKRQ));
    r.缴费项目 = q.text(XM);
    r.缴费年月 = q.text(ZJ_CNY);
    r.缴费金额 = Money::fromVariant(q.value(ZJ_JE));
    r.交易单号 = q.text(交易订单号);
    out.push_back(std::move(r));
  }
  return out;
}

QString 线上收费网格格式() {
  return "^序  |<地址                |<姓名     |<缴费日期         |<缴费项目             |<缴费年月 |>缴费金额    "
         "|<交易单号                                                 |";
}

QStringList 线上收费表头() {
  QStringList headings = 线上收费网格格式().split('|');
  for (QString& h : headings)
    if (!h.isEmpty() && QStringLiteral("^<>").contains(h.front())) h.remove(0, 1);
  return headings;
}

void 填充线上收费网格(FlexGrid& grid, const std::vector<线上收费行>& rows, const QFontMetrics* fm) {
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  grid.setRows(1);
  grid.setRows(int(rows.size()) + 1 + (rows.empty() ? 0 : 1));
  std::vector<int> widths(8);
  for (int c = 0; c < 8; ++c) widths[size_t(c)] = grid.ColWidth(c);
  std::vector<QHash<QString, int>> measured(8);
  Money total;
  int r = 0;
  for (const 线上收费行& row : rows) {
    ++r;
    // The total sums the stored amounts; each line shows its own at two decimals.
    const Money shown = row.缴费金额.rounded(2);
    total += row.缴费金额;
    const QStringList texts{QString::number(r), row.地址, row.姓名, row.缴费日期.toString("yyyy-MM-dd"), row.缴费项目,
                            row.缴费年月, shown.toString2(), row.交易单号};
    grid.setRowTexts(r, texts);
    if (!fm) continue;
    // The serial numbers widen only with their count of digits: the last is measured.
    for (int c = r == int(rows.size()) ? 0 : 1; c < 8; ++c) {
      auto& cache = measured[size_t(c)];
      auto it = cache.constFind(texts[c]);
      const int w = it != cache.constEnd()
                        ? *it
                        : *cache.insert(texts[c], fm->horizontalAdvance(texts[c]) * FlexGrid::kTwipsPerPixel + 90);
      widths[size_t(c)] = std::max(widths[size_t(c)], w);
    }
  }
  if (!rows.empty()) {
    // Each line became the current row as it was added: the last one is.
    grid.setRow(r);
    ++r;
    grid.setTextMatrix(r, 1, "合计");
    grid.setTextMatrix(r, 6, total.toString2());
  }
  if (fm)
    for (int c = 0; c < 8; ++c)
      if (widths[size_t(c)] > grid.ColWidth(c)) grid.setColWidth(c, widths[size_t(c)]);
  grid.setRedraw(redraw);
}

QString 线上收费文件名(const QString& chosen) {
  // Everything from the first point of the file name on goes; the folders
  // keep theirs.
  const QString name = QFileInfo(chosen).fileName();
  const QString folder = chosen.left(chosen.size() - name.size());
  const int dot = name.indexOf('.');
  return folder + (dot >= 0 ? name.left(dot) : name) + ".xlsx";
}

bool 导出线上收费工作簿(const FlexGrid& grid, const QString& title, const QDate& from, const QDate& to,
                        const QString& path, QString* error, const std::function<void(int)>& progress) {
  using namespace office;
  WorkbookWriter wb;
  const int s = wb.addSheet("Sheet1", error);
  if (s < 0) return false;
  const int n = grid.Rows();
  const unsigned kBlue = 0xC0C0FF;
  const QString font = "微软雅黑";
  wb.setText(s, 0, 0, title, CellStyle().withAlign(HAlign::Center));
  wb.merge(s, {0, 0, 0, 7});
  wb.setStyle(s, {1, 0, 1, 2}, CellStyle().withAlign(HAlign::Left));
  wb.merge(s, {1, 0, 1, 2});
  wb.setText(s, 2, 0, " 收费日期: " + from.toString("yyyy-MM-dd") + " 至 " + to.toString("yyyy-MM-dd"));
  wb.merge(s, {2, 0, 2, 2});
  // The headings as the layout writes them, the blanks after each included.
  const QStringList headings = 线上收费表头();
  for (int k = 0; k < 8; ++k) {
    wb.setColumnWidth(s, k, grid.ColWidth(k) / 110.0);
    wb.setText(s, 3, k, headings.value(k), CellStyle().withAlign(HAlign::Center).withFill(kBlue));
  }
  const QDate excelEpoch(1899, 12, 30);
  for (int i = 1; i < n; ++i) {
    if (progress) progress(i);
    const int row = i + 3;
    for (int k = 0; k < 8; ++k) {
      const QString text = grid.TextMatrix(i, k);
      switch (k) {
        case 3: {
          const QDate day = QDate::fromString(text, "yyyy-MM-dd");
          const CellStyle style = CellStyle::format("yyyy-mm-dd").withAlign(HAlign::Center);
          if (day.isValid())
            wb.setNumber(s, row, k, double(excelEpoch.daysTo(day)), style);
          else
            wb.setText(s, row, k, text, style);
          break;
        }
        case 6: {
          const CellStyle style = CellStyle::format("#0.00").withAlign(HAlign::Right);
          if (const auto m = Money::parse(text))
            wb.setMoney(s, row, k, *m, style);
          else
            wb.setText(s, row, k, text, style);
          break;
        }
        case 0: {
          // A line number goes in as a number, as a typed one would; the
          // totals line leaves it empty.
          bool whole = false;
          const int number = text.toInt(&whole);
          if (whole)
            wb.setNumber(s, row, k, double(number));
          else
            wb.setText(s, row, k, text);
          break;
        }
        default:
          // Months and order numbers of digits only stay text, every digit kept.
          wb.setText(s, row, k, text);
      }
    }
  }
  // The totals line, the fonts and the ruled block (heading to totals).
  for (int k = 0; k < 8; ++k) wb.setStyle(s, n + 2, k, CellStyle().withFill(kBlue));
  wb.setStyle(s, {1, 0, n + 3, 7}, CellStyle().withFont(font, 9));
  CellStyle heading;
  heading.fontName = font;  // the size stays the sheet's default
  heading.bold = true;
  wb.setStyle(s, {0, 0, 0, 7}, heading);
  wb.setStyle(s, {3, 0, n + 2, 7}, CellStyle().withBorder());
  return wb.save(path, error);
}

}  // namespace reports::invoicing
