/*
 * Turns receipts into rows of a print workbook and deals with the receipt numbers used for them.
 * The checks come first, then the page or the batch grid is converted to 打印票据 records, and these
 * are written into a copy of the template. After printing, the caller lists the books with free
 * numbers, hands the numbers out and records them in the database. The functions keep no state
 * between calls: the batch belongs to the caller, file failures come back through out parameters,
 * and refusals as texts or results.
 */
#include "receipts/print_file_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

#include "toolkit/db/database.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/output_file.h"
#include "toolkit/office/workbook_update.h"
#include "toolkit/settings/settings.h"

namespace receipts {

// Lines end with "|" and their values are separated by commas: "租金,100,|水费,20,五月|" gives two
// lines, the first with an empty 备注. A text without "|" gives none. Missing values become empty,
// and an empty piece between two "|" still counts towards 最多.
std::vector<明细行> 明细行列表(const QString& 明细数据, int 最多) {
  std::vector<明细行> out;
  const QStringList parts = 明细数据.split('|');
  // The text after the last "|" is no line.
  for (int n = 0; n + 1 < parts.size() && int(out.size()) < 最多; ++n) {
    const QStringList v = parts[n].split(',');
    out.push_back({v.value(0), v.value(1), v.value(2)});
  }
  return out;
}

票据模板设置 读取票据模板设置(const QString& path) {
  const QStringList l = textfile::readLines(path);
  票据模板设置 s;
  // A value is known only by its line position, so this order must stay the same as the list in
  // 保存票据模板设置; a change on one side would mix up the settings.
  QString* fields[] = {&s.模板文件, &s.导出文件夹, &s.开票项目, &s.发票种类,
                       &s.收款方名称, &s.收款方证件号码, &s.主管税务机关, &s.付款方证件类型};
  for (int i = 0; i < 8 && i < l.size(); ++i) *fields[i] = l[i];
  return s;
}

bool 保存票据模板设置(const QString& path, const 票据模板设置& s, QString* error) {
  const QStringList lines = {s.模板文件, s.导出文件夹, s.开票项目, s.发票种类,
                             s.收款方名称, s.收款方证件号码, s.主管税务机关, s.付款方证件类型};
  // A line break inside a value would move each later value down a line when the file is read
  // back, so it is refused before anything is written.
  for (const QString& l : lines)
    if (l.contains('\n') || l.contains('\r')) {
      if (error) *error = "设置内容不能换行";
      return false;
    }
  if (!textfile::writeText(path, lines.join("\r\n") + "\r\n")) {
    if (error) *error = "无法写入 " + path;
    return false;
  }
  return true;
}

// Reports the first problem in a fixed order. A wholly empty line is allowed, but one with any
// value needs both 开票项目说明 and 金额: a third line holding just a 备注 is refused with "第3行".
QString 单张检查(const 单张票据& r) {
  if (r.开票项目.isEmpty() || r.发票种类.isEmpty()) return "请选择开票项目及发票种类";
  if (r.付款方名称.isEmpty()) return "没有输入付款方名称";
  if (r.付款方证件类型.isEmpty()) return "没有选择付款方证件";
  for (int n = 0; n < 5; ++n) {
    const 明细行& l = r.行[size_t(n)];
    if (!l.空() && (l.开票项目说明.isEmpty() || l.金额.isEmpty()))
      return "第" + QString::number(n + 1) + "行发票明细数据不完整";
  }
  return {};
}

// The records are checked before the grid, so a missing payer is reported ahead of an incomplete
// line. Records are counted from 1 in the messages; a grid row is named by its own 序号 text.
QString 批量检查(const QString& 开票项目, const QString& 发票种类, const std::vector<批量票据信息>& batch,
                 const std::vector<批量明细格>& 网格) {
  if (开票项目.isEmpty() || 发票种类.isEmpty()) return "请选择开票项目及发票种类";
  for (size_t k = 0; k < batch.size(); ++k) {
    const 批量票据信息& r = batch[k];
    const QString no = QString::number(k + 1);
    if (r.付款方类型.isEmpty()) return "第" + no + "份发票的收款方式没有选择";
    if (r.付款方名称.isEmpty()) return "第" + no + "份发票没有输入付款方名称";
    if (r.付款方证件类型.isEmpty()) return "第" + no + "份发票没有选择付款方证件";
  }
  for (const 批量明细格& g : 网格)
    if (!g.行.空() && (g.行.开票项目说明.isEmpty() || g.行.金额.isEmpty()))
      return "第" + g.序号 + "份发票明细数据不完整";
  return {};
}

打印票据 单张打印票据(const 单张票据& r) {
  打印票据 p;
  p.序号 = 1;
  // The order is that of columns B to J, so the phone number lands in E and the certificate number
  // in H, the two columns that 填写打印文件 gives the text format.
  p.栏 = {r.发票种类, r.开票项目, r.单位 ? "1 单位" : "0 个人", r.付款方手机号码, r.付款方名称,
          r.付款方证件类型, r.付款方证件号码, r.合计金额, r.附注};
  p.号码为文本 = true;
  // The lines up to the first without 开票项目说明.
  for (const 明细行& l : r.行) {
    if (l.开票项目说明.isEmpty()) break;
    p.行.push_back(l);
  }
  return p;
}

namespace {
// Columns B to J of a batch receipt (J, the note, stays empty).
std::array<QString, 9> 批量票据栏(const QString& 发票种类, const 批量票据信息& r) {
  // 发票种类 is one value for the whole batch, while 开票项目 comes from each record.
  return {发票种类, r.开票项目, r.付款方类型, r.付款方手机号码, r.付款方名称,
          r.付款方证件类型, r.付款方证件号码, r.合计金额, QString()};
}
}  // namespace

// Walks the grid once: five rows numbered 1 and five numbered 2 give two receipts. A receipt whose
// rows are all empty is still in the result, with no lines.
std::optional<std::vector<打印票据>> 网格打印票据(const QString& 发票种类, const std::vector<批量票据信息>& batch,
                                             const std::vector<批量明细格>& 网格) {
  std::vector<打印票据> out;
  for (const 批量明细格& g : 网格) {
    bool number = false;
    // Text that is no number gives k = 0, which differs from each valid 序号, so such a row reaches
    // the refusal below.
    const int k = g.序号.trimmed().toInt(&number);
    if (out.empty() || out.back().序号 != k) {
      // A row that names no receipt of the batch ends the fill.
      if (!number || k < 1 || k > int(batch.size())) return std::nullopt;
      const 批量票据信息& r = batch[size_t(k - 1)];
      打印票据 p;
      p.序号 = k;
      p.栏 = 批量票据栏(发票种类, r);
      out.push_back(p);
    }
    // A row lacking either value adds no line; the blank filler rows of a receipt drop out here.
    if (!g.行.开票项目说明.isEmpty() && !g.行.金额.isEmpty()) out.back().行.push_back(g.行);
  }
  return out;
}

// Builds the receipts straight from the records, without the grid. It takes at most five lines of
// each, the default limit of 明细行列表, and leaves out those lacking 开票项目说明 or 金额.
std::vector<打印票据> 批量打印票据(const QString& 发票种类, const std::vector<批量票据信息>& batch) {
  std::vector<打印票据> out;
  for (size_t k = 0; k < batch.size(); ++k) {
    const 批量票据信息& r = batch[k];
    打印票据 p;
    p.序号 = int(k + 1);
    p.栏 = 批量票据栏(发票种类, r);
    for (const 明细行& l : 明细行列表(r.明细数据))
      if (!l.开票项目说明.isEmpty() && !l.金额.isEmpty()) p.行.push_back(l);
    out.push_back(p);
  }
  return out;
}

QString 单张文件名(const QString& 付款方名称) {
  QString name = 付款方名称;
  // "\r\n" goes before "\n"; the other way round its "\r" would stay behind. A lone "\r" is kept
  // here and then refused by 可作文件名.
  name.remove(' ').remove("\r\n").remove('\n');
  return name + ".xlsx";
}

// Besides the listed characters, all control characters below 32 are refused, tabs included.
bool 可作文件名(const QString& 文件名) {
  for (const QChar c : 文件名)
    if (QString("\\/:*?\"<>|").contains(c) || c.unicode() < 32) return false;
  return true;
}

QString 批量文件名(const QDateTime& 时间) { return "批处理票据打印文件" + 时间.toString("yyyyMMddHHmmss") + ".xlsx"; }

namespace {
// Clears the failure kind at the start and returns a function that fills in the reason and gives
// back false, so a caller can write "return fail(...)". Both pointers may be null.
auto 失败(QString* error, 打印文件失败* kind) {
  if (kind) *kind = 打印文件失败::无;
  return [error, kind](打印文件失败 k, const QString& why) {
    if (error) *error = why;
    if (kind) *kind = k;
    return false;
  };
}
}  // namespace

// The type of the template is checked before the target is touched, so a wrong template does not
// cost an earlier print file.
bool 复制模板文件(const QString& templatePath, const QString& target, QString* error, 打印文件失败* kind) {
  const auto fail = 失败(error, kind);
  // The copy is edited as an .xlsx package, which a legacy .xls is not.
  if (QFileInfo(templatePath).suffix().compare("xlsx", Qt::CaseInsensitive) != 0)
    return fail(打印文件失败::文件, "模板文件须为 .xlsx 工作簿：" + templatePath);
  // An earlier file of the name goes, and the template's copy takes its
  // place; a copy that is then not filled stays as the template left it.
  if (QFile::exists(target) && !QFile::remove(target))
    return fail(打印文件失败::文件, "导出的打印文件打开之中，无法删除，请先关闭" + target);
  if (!office::copyWorkingFile(templatePath, target)) return fail(打印文件失败::文件, "无法复制模板文件到 " + target);
  // Adds the owner's write permission in case the copy came out read-only; it must later be
  // replaced by the filled file and deleted after printing.
  QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
  return true;
}

bool 写打印文件(const QString& templatePath, const QString& target, const std::vector<打印票据>& receipts,
                QString* error, 打印文件失败* kind, bool 单张) {
  // The second step runs only if the copy succeeded, so the reported kind is that of the step that
  // failed.
  return 复制模板文件(templatePath, target, error, kind) && 填写打印文件(target, receipts, error, kind, 单张);
}

// Reads the sheet from the copy, rebuilds it in memory with the receipts in place of the old data,
// puts it into a second copy and swaps that in for the target. Until the swap the target remains
// as the template left it.
bool 填写打印文件(const QString& target, const std::vector<打印票据>& receipts, QString* error, 打印文件失败* kind,
                  bool 单张) {
  const auto fail = 失败(error, kind);
  office::SheetReader reader;
  QString why;
  if (!reader.open(target, &why)) return fail(打印文件失败::填写, "模板文件无法读取：" + why);
  const office::ReadSheet* sheet = reader.sheet("GDDSFP");
  if (!sheet) return fail(打印文件失败::非打印模板, "模板文件不是票据打印模板文件，请核对");

  office::WorkbookWriter w;
  const int s = w.addSheet("GDDSFP", &why);
  if (s < 0) return fail(打印文件失败::填写, why);
  bool single = 单张;
  // One receipt that asks for text numbers switches the format on for the sheet. The parameter is
  // needed too, because an empty list of receipts cannot ask.
  for (const 打印票据& r : receipts) single = single || r.号码为文本;
  // The sheet as the template has it, except the values of columns A to M
  // below row 1, which are emptied (their formats stay). A single receipt
  // gives the whole of columns E and H the text format, the heading's cells
  // among them (their values stay).
  auto style = [&](int row, int col) {
    // Rows and columns count from 0 here, so 4 is column E and 7 is column H. The template's own
    // format is kept, and only its number format is changed.
    const office::ReadCell* c = sheet->cell(row, col);
    office::CellStyle st = c ? c->style : office::CellStyle{};
    if (single && (col == 4 || col == 7)) st.numberFormat = QStringLiteral("@");
    return st;
  };
  for (const auto& [at, cell] : sheet->cells) {
    const auto [row, col] = at;
    // Row 0 is the heading. Data cells of columns A to M keep just their format, which clears old
    // values that the new receipts might not reach; other cells are carried over with their value,
    // as number or text.
    if (row > 0 && col <= 12) {
      const office::CellStyle st = style(row, col);
      if (!st.isEmpty()) w.setStyle(s, row, col, st);
    } else if (cell.number) {
      w.setNumber(s, row, col, *cell.number, style(row, col));
    } else {
      w.setText(s, row, col, cell.text, style(row, col));
    }
  }
  // The sheet is put in as a whole, so its merges, widths and heights have to be carried over as
  // well.
  for (const office::CellRange& m : sheet->merges) w.merge(s, m);
  for (const auto& [col, width] : sheet->columnWidths) w.setColumnWidth(s, col, width);
  for (const auto& [row, height] : sheet->rowHeights) w.setRowHeight(s, row, height);
  // The row moves on per line, not per receipt. A receipt with two lines followed by one with a
  // single line uses rows 1 and 2, then 3, counted from 0.
  int row = 1;
  for (const 打印票据& r : receipts) {
    w.setNumber(s, row, 0, r.序号, style(row, 0));
    for (int c = 0; c < 9; ++c) w.setText(s, row, c + 1, r.栏[size_t(c)], style(row, c + 1));
    for (const 明细行& l : r.行) {
      w.setText(s, row, 10, l.开票项目说明, style(row, 10));
      w.setText(s, row, 11, l.金额, style(row, 11));
      w.setText(s, row, 12, l.备注, style(row, 12));
      ++row;
    }
  }
  // Filled under a temporary name and put in place only when whole.
  const QString temp = target + ".part.xlsx";
  // Clears a leftover of an interrupted run. The temporary file lies beside the target, so putting
  // it in place is a rename within one folder.
  QFile::remove(temp);
  if (!office::copyWorkingFile(target, temp)) return fail(打印文件失败::填写, "无法复制模板文件到 " + temp);
  // The temporary file is a full copy, so it brings the template's other sheets along and only
  // this one is replaced.
  if (!office::addOrReplaceSheets(temp, w, &why)) {
    QFile::remove(temp);
    return fail(打印文件失败::填写, "打印文件写入失败：" + why);
  }
  // QFile::rename does not overwrite an existing file, so the target is removed first.
  if (!QFile::remove(target) || !QFile::rename(temp, target)) {
    QFile::remove(temp);
    return fail(打印文件失败::文件, "无法保存打印文件 " + target);
  }
  return true;
}

namespace {

// The books of one department of the receipt type with their free counts,
// in book order; books without free numbers are left out.
void 部门票据簿(const Database& db, const QString& 部门, const QString& 类型, std::vector<可用票据簿>& out,
              std::set<QString>& seen) {
  // DISTINCT keeps a number from being counted twice when several 票据领用清单 rows lead to the same
  // book. The inner join on unused numbers is what drops the exhausted books.
  Query q = db.query(
      "SELECT l.入库单编号 AS 入库单编号, COUNT(DISTINCT p.ID) AS 剩余 FROM 票据领用记录 r "
      "INNER JOIN 票据领用清单 l ON r.票据领用记录编号 = l.领用记录编号 "
      "INNER JOIN 票据入库单 b ON l.入库单编号 = b.入库单编号 "
      "INNER JOIN 票据 p ON p.入库单编号 = l.入库单编号 AND p.开票日期 IS NULL AND p.作废日期 IS NULL "
      "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ? AND b.票据类型编号 = ? "
      "GROUP BY l.入库单编号 ORDER BY l.入库单编号",
      {部门, 类型});
  while (q.next()) {
    const QString book = q.text("入库单编号");
    // The set spans all departments of one call, so a book reachable through two of them is listed
    // once, with the first one found.
    if (!seen.insert(book).second) continue;
    out.push_back({book, int(q.integer("剩余"))});
  }
}

}  // namespace

std::vector<可用票据簿> 可用票据簿列表(const Database& db, const QString& 部门编号, const QString& 票据类型) {
  std::vector<可用票据簿> out;
  可用票据簿列表(db, 部门编号, 票据类型, out);
  return out;
}

void 可用票据簿列表(const Database& db, const QString& 部门编号, const QString& 票据类型,
                    std::vector<可用票据簿>& out) {
  // Without a receipt type there is nothing to look for, and no query is run.
  if (票据类型.isEmpty()) return;
  std::set<QString> seen;
  // Books already in the caller's list count as seen, so they are not added a second time.
  for (const 可用票据簿& b : out) seen.insert(b.入库单编号);
  部门票据簿(db, 部门编号, 票据类型, out, seen);
  // The department's own books are already in the list at this point; those of the sharing
  // departments follow in the order of their settings.
  QStringList lenders;
  Query q = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {部门编号});
  while (q.next()) lenders << q.text(0).trimmed();
  for (const QString& d : lenders) 部门票据簿(db, d, 票据类型, out, seen);
}

// With five receipts, 起始 = 2 and two free numbers, the receipts at index 2 and 3 get numbers and 4
// is returned. A caller can pass that value as 起始 with the next book. A negative 起始 counts as 0.
int 分配票据号(std::vector<批量票据信息>& batch, int 起始, const QString& 入库单编号, const std::vector<号项>& 空白) {
  size_t p = 0;
  int k = std::max(0, 起始);
  for (; k < int(batch.size()); ++k) {
    if (p >= 空白.size()) return k;
    批量票据信息& r = batch[size_t(k)];
    r.票据编号 = 空白[p].票据编号;
    r.票据ID = QString::number(空白[p].ID);
    // A printed number entered earlier belonged to the former receipt number, so it is dropped
    // with it.
    r.实际票据编号.clear();
    r.入库单编号 = 入库单编号;
    ++p;
  }
  return k;
}

// Compares the ID and not the visible number. Receipts without a number have an empty ID and do
// not clash with each other.
bool 票据冲突(const std::vector<批量票据信息>& batch, int 本张, const QString& 票据ID) {
  for (int k = 0; k < int(batch.size()); ++k)
    if (k != 本张 && !票据ID.isEmpty() && batch[size_t(k)].票据ID == 票据ID) return true;
  return false;
}

记录结果简 记录实际票据编号(const Database& db, const std::vector<批量票据信息>& batch) {
  if (batch.empty()) return {false, "没有需要记录的票据"};
  // The whole batch is checked before the transaction starts, so a missing or repeated number is
  // refused without touching the database.
  std::set<qint64> ids;
  for (size_t k = 0; k < batch.size(); ++k) {
    bool ok = false;
    const qint64 id = batch[k].票据ID.toLongLong(&ok);
    if (!ok) return {false, "第" + QString::number(k + 1) + "份票据没有确认票据编号"};
    if (!ids.insert(id).second)
      return {false, batch[k].票据编号 + "号票据已经被选择，请选择其他编号票据"};
  }
  try {
    Transaction tx(db);
    for (size_t k = 0; k < batch.size(); ++k) {
      const 批量票据信息& r = batch[k];
      const QVariant printed = r.实际票据编号.isEmpty() ? QVariant() : QVariant(r.实际票据编号);
      // Test and change are one statement: a number issued or voided meanwhile matches no row, the
      // count is not 1, and the return skips the commit. The issue date is not set here, so
      // recording the same batch again still matches.
      if (db.exec("UPDATE 票据 SET 实际票据编号 = ? WHERE ID = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
                  {printed, r.票据ID.toLongLong()}) != 1)
        return {false, "第" + QString::number(k + 1) + "份票据的 " + r.票据编号 +
                           " 号票据已被使用或作废，请重新选择票据编号"};
    }
    tx.commit();
    return {true, {}};
  } catch (const DbError& e) {
    // The database's own number is passed on; refusals keep the default -1, by which a caller can
    // tell the two apart.
    return {false, 用户可读说明(e), e.number()};
  }
}

}  // namespace receipts
