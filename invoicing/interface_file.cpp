/*
 * Turns invoice rows and a buyer into the XML text for an outside invoicing program, reads that
 * program's one-line answer, and runs the queries behind export numbers and blank receipts. A
 * receipt counts as blank while 开票日期 and 作废日期 are both NULL. The updates repeat that test in their
 * WHERE clause, so a receipt used elsewhere in the meantime is left alone. No state is kept
 * between calls: it lives in the database and the small settings files.
 */
#include "invoicing/interface_file.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include "toolkit/money/money.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

namespace invoicing {

QString 导出文件编号(int prefix, qint64 serial) {
  // Prefix 12 and serial 345 give "1200000345"; a serial of more than eight digits is written in
  // full, so the number grows longer.
  return QString::number(prefix) + QString("%1").arg(serial, 8, 10, QChar('0'));
}

static QString esc(const QString& s) {
  QString o = s;
  // The ampersand goes first: replaced last, it would turn a "&lt;" just written into "&amp;lt;".
  o.replace('&', "&amp;");
  o.replace('<', "&lt;");
  o.replace('>', "&gt;");
  return o;
}

namespace {

// Cells are read to twelve decimals, more than any of them holds.
constexpr int kCellDecimals = 12;

// The leading number of `cell` divided by (1 + rate), to six decimals, half
// away from zero, exact.
QString 不含税六位(const QString& cell, __int128 rate) {
  // Cell, rate and 1 all carry twelve decimals, so that scale cancels in the quotient and the
  // factor 1000000 leaves millionths: 113 at rate 0.13 gives 100000000, which is 100 with six
  // decimals.
  const __int128 one = decimal::leading(QStringLiteral("1"), kCellDecimals);
  return decimal::text(
      Money::roundedQuotient(decimal::leading(cell, kCellDecimals) * 1000000, one + rate, Rounding::HalfAwayFromZero),
      6);
}

}  // namespace

QString 接口文件文本(const QString& no, const 接口购方& b, const std::vector<接口发票行>& rows, const QString& person,
                  const QString& version) {
  QStringList l;
  // One arg() call fills both places in a single pass, so a value that contains "%1" stays as
  // typed.
  auto tag = [&](const char* t, const QString& v) { l << QString("<%1>%2</%1>").arg(t, esc(v)); };
  l << "<?xml version=\"1.0\" encoding=\"GBK\" ?>" << "<Kp>" << "<Version>2.0</Version>" << "<Fpxx>" << "<Zsl>1</Zsl>"
    << "<Fpsj>" << "<Fp>";
  tag("Djh", no);
  tag("Gfmc", b.名称);
  tag("Gfsh", b.纳税人识别号);
  tag("Gfyhzh", b.开户行及账号);
  tag("Gfdzdh", b.地址电话);
  tag("Bz", b.备注);
  tag("Fhr", person);
  tag("Skr", person);
  tag("Spbmbbh", version);
  l << "<Hsbz>0</Hsbz>" << "<Sgbz>0</Sgbz>" << "<Spxx>";
  int n = 0;
  for (const 接口发票行& r : rows) {
    // The rate is read per row, so one invoice can mix rates; price and amount are then divided
    // and rounded independently.
    const __int128 rate = decimal::leading(r.税率, kCellDecimals);
    l << "<Sph>";
    tag("Xh", QString::number(++n));
    tag("Spmc", r.项目);
    tag("Ggxh", r.规格型号);
    tag("Jldw", r.单位);
    tag("Spbm", r.商品编码);
    l << "<Qyspbm>01</Qyspbm>" << "<Syyhzcbz>0</Syyhzcbz>" << "<Lslbz></Lslbz>" << "<Yhzcsm></Yhzcsm>";
    tag("Dj", 不含税六位(r.单价, rate));
    tag("Sl", r.数量);
    tag("Je", 不含税六位(r.金额, rate));
    tag("Slv", r.税率);
    l << "<Kce></Kce>" << "</Sph>";
  }
  l << "</Spxx>" << "</Fp>" << "</Fpsj>" << "</Fpxx>" << "</Kp>";
  return l.join("\r\n") + "\r\n";
}

// The line "a,b",c gives a,b and the line a , b gives a. A quote that is not closed takes the rest
// of the line.
static QString value(const QString& line) {
  const QString t = line.trimmed();
  if (t.startsWith('"')) {
    const int end = t.indexOf('"', 1);
    return end < 0 ? t.mid(1) : t.mid(1, end - 1);
  }
  const int comma = t.indexOf(',');
  return (comma < 0 ? t : t.left(comma)).trimmed();
}

std::optional<std::array<QString, 4>> 读取接口配置(const QString& path) {
  if (!QFile::exists(path)) return std::nullopt;
  const QStringList lines = textfile::readLines(path);
  std::array<QString, 4> out;
  // A file of fewer than four lines leaves the remaining values empty; only a missing file gives
  // nullopt.
  for (int i = 0; i < 4 && i < lines.size(); ++i) out[size_t(i)] = value(lines[i]);
  return out;
}

std::optional<QString> 读取首值(const QString& path) {
  if (!QFile::exists(path)) return std::nullopt;
  const QStringList lines = textfile::readLines(path);
  return lines.isEmpty() ? QString() : value(lines.first());
}

bool 写入单行文件(const QString& path, const QString& text) {
  // UTF-8, as every settings file the program writes: its readers take UTF-8
  // first, and GBK bytes can be valid UTF-8 of other characters.
  return textfile::writeText(path, text + "\r\n");
}

std::optional<开票结果> 解析结果行(const QString& line) {
  // Count and number are the first and third comma fields of the text after the second full-width
  // colon: "甲：乙：1，丙，00123" gives count 1 and number 00123.
  const QStringList parts = line.split(QChar(0xFF1A));  // "："
  if (parts.size() < 3) return std::nullopt;
  const QStringList fields = parts[2].split(QChar(0xFF0C));  // "，"
  if (fields.size() < 3) return std::nullopt;
  // The count is the number the field begins with ("1", "1.0", " 2张");
  // a field that begins with none is no result line.
  static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch m = leading.match(fields[0]);
  if (!m.hasMatch()) return std::nullopt;
  return 开票结果{m.captured(1).toDouble(), fields[2].trimmed()};
}

bool 有导出文件编号规则(const Database& db, const QString& office) {
  Query q = db.query("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = ?", {office});
  return q.next() && !q.isNull("编号字");
}

std::optional<QString> 领取导出文件编号(const Database& db, const QString& office) {
  // Another workstation may take the number between the SELECT and the UPDATE; the UPDATE then
  // matches no row, and the next pass reads the new value in a fresh transaction.
  for (int attempt = 0; attempt < 20; ++attempt) {
    Transaction t(db);
    Query q = db.query("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?", {office});
    if (!q.next() || q.isNull("编号字")) return std::nullopt;
    const int prefix = int(q.integer("编号字"));
    // A NULL 起始编号 counts as 1: serial 1 is handed out and 2 is stored. It needs its own UPDATE
    // because "= NULL" matches no row in SQL.
    const bool empty = q.isNull("起始编号");
    const qint64 serial = empty ? 1 : q.integer("起始编号");
    const int n = empty ? db.exec("UPDATE 设置管理处 SET 起始编号 = 2 WHERE GYD_DH = ? AND 起始编号 IS NULL", {office})
                        : db.exec("UPDATE 设置管理处 SET 起始编号 = ? WHERE GYD_DH = ? AND 起始编号 = ?",
                                  {serial + 1, office, serial});
    if (n == 1) {
      t.commit();
      return 导出文件编号(prefix, serial);
    }
  }
  throw std::runtime_error("导出文件编号被其他工作站同时领取，请再试一次");
}

void 票据入库单列表(const Database& db, const QString& dept, const QString& type,
                    const std::function<void(const QString&)>& add) {
  auto books = [&](const QString& d) {
    Query q = db.query(
        "SELECT 票据领用清单.入库单编号 FROM 票据领用清单 "
        "INNER JOIN 票据领用记录 ON 票据领用记录.票据领用记录编号 = 票据领用清单.领用记录编号 "
        "INNER JOIN 票据入库单 ON 票据入库单.入库单编号 = 票据领用清单.入库单编号 "
        "WHERE 票据领用清单.核销日期 IS NULL AND 票据领用清单.归还日期 IS NULL AND 票据领用记录.领用部门代号 = ? "
        "AND 票据入库单.票据类型编号 = ? ORDER BY 票据领用清单.入库单编号",
        {d, type});
    while (q.next()) add(q.text(0));
  };
  books(dept);
  Query s = db.query("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID", {dept});
  QStringList shared;
  while (s.next()) shared << s.text(0).trimmed();
  for (const QString& d : shared) books(d);
}

QStringList 票据入库单列表(const Database& db, const QString& dept, const QString& type) {
  QStringList out;
  票据入库单列表(db, dept, type, [&](const QString& b) { out << b; });
  return out;
}

std::vector<空白票据> 未开票据(const Database& db, const QString& book, const QString& upto) {
  // The limit compares text, so it follows the numeric order only among numbers of equal length:
  // "9" sorts after "10".
  Query q = db.query(
      "SELECT ID, 票据编号 FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL AND 票据编号 <= ? "
      "ORDER BY 票据编号",
      {book, upto});
  std::vector<空白票据> out;
  while (q.next()) out.push_back({q.integer("ID"), q.text("票据编号")});
  return out;
}

QStringList 定位票据(const Database& db, const QString& number, const QStringList& books) {
  QStringList out;
  // An empty list would produce "IN ()", which is not standard SQL. With two books the marks are
  // "?, ?" and the values follow them in order: number, book, book.
  if (books.isEmpty()) return out;
  QStringList marks;
  QVariantList p = {number};
  for (const QString& b : books) {
    marks << "?";
    p << b;
  }
  Query q = db.query("SELECT 入库单编号 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (" + marks.join(", ") +
                         ") AND 开票日期 IS NULL AND 作废日期 IS NULL AND 核销日期 IS NULL ORDER BY 入库单编号",
                     p);
  while (q.next()) out << q.text(0);
  return out;
}

int 作废空白票据(const Database& db, const std::vector<qint64>& ids, const QString& user) {
  const QDateTime now = Clock::now();
  int n = 0;
  Transaction t(db);
  // A receipt issued or voided since it was listed is skipped without an error, so the count can
  // be lower than the number of IDs.
  for (qint64 id : ids)
    n += db.exec("UPDATE 票据 SET 作废日期 = ?, 作废原因 = '打印错误', 作废人 = ? WHERE ID = ? AND 开票日期 IS NULL "
                 "AND 作废日期 IS NULL",
                 {now, user, id});
  t.commit();
  return n;
}

bool 标记已开票(const Database& db, const QString& book, const QString& number) {
  // The date is stored as midnight. If two workstations stamp the same receipt, the second updates
  // no row and gets false.
  return db.exec("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = ? AND 票据编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL",
                 {QDateTime(Clock::today(), QTime(0, 0)), book, number}) > 0;
}

}  // namespace invoicing
