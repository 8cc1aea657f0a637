/*
 * Finds who owes charges and prepares the reminders, for contracts in one part and for owners in
 * the other. The contract part lists the contracts with unpaid charges and builds the conditions
 * and values for printing them. The owner part copies the open charges into a temporary work
 * table, reads the owners from it, gathers one owner's charges into a sheet and draws that sheet
 * on a canvas. The work table is shared by the owner steps: it must be created first, read on the
 * same database session and dropped last.
 */
#include "notices/dunning.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include "billing/receivable_rules.h"
#include "common/amount_in_words.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"

namespace notices {

namespace {
// The work table's name as a quoted identifier, so that any name the opener
// gives reads as that one table.
QString 表名(const QString& table) { return "\"" + QString(table).replace("\"", "\"\"") + "\""; }

// The marks of an IN list; none gives "NULL", which matches no row on
// either engine (PostgreSQL refuses an empty list).
QString marks(qsizetype n) {
  if (n == 0) return "NULL";
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << "?";
  return m.join(",");
}
}  // namespace

// A stopped contract shows 已中止 even when its end date has passed as well. The end date itself
// already counts as 已超期, and a contract without a valid end date gets no mark.
QString 催缴合同::状态标记(const QDate& today) const {
  if (已中止) return "   [已中止]";
  if (终止日期.isValid() && 终止日期 <= today) return "   [已超期]";
  return {};
}

std::vector<催缴合同> 读取催缴合同(const Database& db, qint64 L_ID, const QStringList& items, const QString& month) {
  std::vector<催缴合同> out;
  // With no charge items chosen nothing can be owed, so the query is skipped.
  if (items.isEmpty()) return out;
  // The values follow the order of the question marks in the SQL: L_ID, one per item, then the
  // month.
  QVariantList p{L_ID};
  for (const QString& i : items) p << i;
  p << month;
  // A contract may cover several units in L_ID, and DISTINCT lists it once. EXISTS asks only
  // whether an open charge is there, so the number of charges does not multiply the rows.
  Query q = db.query(
      "SELECT DISTINCT h.合同编号, h.对方单位, h.终止日期, h.合同中止日期 FROM 合同信息 h "
      "JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 r ON r.S_ID = u.单元ID WHERE r.L_ID = ? "
      "AND h.合同类型 IN (SELECT 合同类型编号 FROM 合同类型) AND EXISTS (SELECT 1 FROM WYZJ w WHERE w.合同编号 = "
      "h.合同编号 "
      "AND w.ZJ_LX IN (" +
          marks(items.size()) + ") AND w.ZJ_CNY <= ? AND " + db.dialect().noIndex("w.ZJ_SKRQ") +
          " IS NULL) ORDER BY h.合同编号",
      p);
  while (q.next()) out.push_back({q.text("合同编号"), q.text("对方单位"), q.date("终止日期"), !q.isNull("合同中止日期")});
  return out;
}

// Returns two conditions, each with its own values: the first selects the contract, the second its
// open charges up to the month. With two items the second reads IN (?,?) and carries four values:
// contract, item, item, month.
std::pair<打印条件, 打印条件> 催缴打印条件(const QString& 合同编号, const QStringList& items, const QString& month,
                                          bool 汇总) {
  打印条件 main{"合同信息.合同编号 = ?", {合同编号}};
  QVariantList p{合同编号};
  for (const QString& i : items) p << i;
  p << month;
  QString list = "合同信息.合同编号 = ? AND WYZJ.ZJ_LX IN (" + marks(items.size()) + ") AND WYZJ.ZJ_CNY <= ? AND " +
                 billing::应收未付条件("WYZJ");
  // GROUP BY has to stay at the very end, after the last condition, for the SQL to be valid.
  if (汇总) list += " GROUP BY SETUPSFXM.XM";
  return {main, 打印条件{list, p}};
}

// ---- the owner sheet -------------------------------------------------------

QString 创建业主催缴工作表(const Database& db, const QString& 管理处, const QStringList& items, const QString& month) {
  // The random number lets several work tables exist side by side. The name is all lower case, so
  // PostgreSQL finds the same table whether it is written bare, as here, or quoted by 表名. A
  // changed prefix must also be changed in 删除业主催缴工作表, or the table is no longer dropped.
  const QString name = QString("ql_owner_dunning_%1").arg(QRandomGenerator::global()->bounded(1u << 30));
  const Dialect& d = db.dialect();
  db.exec(d.createTempTable(name, "ZH_ID " + d.typeName(ColumnType::BigInt) + ", ZJ_LX " +
                                      d.typeName(ColumnType::Text, 10) + ", ZJ_CNY " + d.typeName(ColumnType::Text, 6) +
                                      ", ZJ_JE " + d.typeName(ColumnType::Money)));
  // The table exists even without items, so the later reads find no rows instead of failing on a
  // missing table.
  if (items.isEmpty()) return name;
  QVariantList p{管理处};
  for (const QString& i : items) p << i;
  p << month;
  // The charges are copied at this moment; the owner list and the sheets read the copy, so they
  // agree with each other even if WYZJ changes meanwhile.
  db.exec("INSERT INTO " + name +
              " (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT w.ZH_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE FROM WYZJ w "
              "JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 r ON r.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
              "WHERE b.管理处 = ? AND w.ZJ_LX IN (" +
              marks(items.size()) + ") AND w.ZJ_CNY <= ? AND " + billing::单户应收未收条件(d, "w"),
          p);
  return name;
}

void 删除业主催缴工作表(const Database& db, const QString& table) {
  // Only the names this program makes: never a table a caller names.
  static const QRegularExpression ours("^ql_owner_dunning_[0-9]+$");
  // Any other name is passed over without an error, and IF EXISTS lets the same table be dropped
  // twice.
  if (ours.match(table).hasMatch()) db.exec("DROP TABLE IF EXISTS " + table);
}

// Lists each owner in the work table once, in address order. Sorting by the length of a part
// before its text puts "9" ahead of "10". The lengths and parts are also selected because
// PostgreSQL demands that of ORDER BY expressions under DISTINCT.
std::vector<催缴业主> 读取催缴业主(const Database& db, const QString& table) {
  std::vector<催缴业主> out;
  const Dialect& d = db.dialect();
  QStringList zh, en;
  for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"}) {
    zh << "COALESCE(b." + QString::fromUtf8(c) + ", '')";
    en << "COALESCE(b." + QString::fromUtf8(c) + "_ENG, '')";
  }
  // The Chinese address puts 室 before 字, the English one the other way round. COALESCE turns a
  // missing part into empty text.
  zh << "COALESCE(r.室, '')" << "COALESCE(r.字, '')";
  en << "COALESCE(r.字_ENG, '')" << "COALESCE(r.室_ENG, '')";
  Query q =
      db.query("SELECT DISTINCT " + d.concat(zh) + " AS DZ, " + d.concat(en) + " AS DZ_ENG, o.姓名, o.ZH_ID, " +
               d.length("b.地址1") + " AS l1, b.地址1, " + d.length("b.地址2") + " AS l2, b.地址2, " +
               d.length("b.地址3") + " AS l3, b.地址3, " + d.length("b.地址4") + " AS l4, b.地址4, " +
               d.length("r.室") + " AS l5, r.室 FROM " + 表名(table) +
               " t JOIN 业主表 o ON o.ZH_ID = t.ZH_ID JOIN 室表 r ON r.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
               "ORDER BY l1, b.地址1, l2, b.地址2, l3, b.地址3, l4, b.地址4, l5, r.室, o.ZH_ID");
  while (q.next()) out.push_back({q.integer("ZH_ID"), q.text("姓名"), q.text("DZ"), q.text("DZ_ENG")});
  return out;
}

// Gathers one owner's rows into items, relying on ORDER BY to bring rows of one charge type
// together by month. Rows 202401 with 100.00 and 202402 with 50.00 become "202401[100.00]
// 202402[50.00]" with 合计 150.00.
业主催缴单 读取业主催缴单(const Database& db, const QString& table, const 催缴业主& owner) {
  业主催缴单 s;
  s.业主 = owner;
  Query q = db.query("SELECT x.XM, x.XM_ENG, t.ZJ_CNY, t.ZJ_JE FROM " + 表名(table) +
                         " t JOIN SetupSFXM x ON x.DH = t.ZJ_LX WHERE t.ZH_ID = ? ORDER BY t.ZJ_LX, t.ZJ_CNY",
                     {owner.ZH_ID});
  while (q.next()) {
    const QString xm = q.text("XM");
    const Money je = q.money("ZJ_JE");
    const QString entry = q.text("ZJ_CNY") + "[" + je.toString2() + "]";
    // Only the last item is compared, and by its printed name, so neighbouring types with the same
    // name share one item.
    if (s.项目.empty() || s.项目.back().XM != xm) {
      s.项目.push_back({xm, q.text("XM_ENG"), entry, je});
    } else {
      // The space between entries matters: monthBox splits the text there to wrap it.
      s.项目.back().月份金额 += " " + entry;
      s.项目.back().合计 += je;
    }
    s.合计 += je;
  }
  // The capitals of the total as shown: the shared rule writes no sign.
  s.大写 = 金额大写(s.合计.toString2());
  return s;
}

催缴单抬头 读取催缴单抬头(const Database& db, const QString& 管理处) {
  催缴单抬头 h;
  Query q = db.query("SELECT 办公地址, 办公地址_ENG, Gyd_name, GYD_Name_eng, 联系电话1, 单位名称, 开户银行, 银行账号 "
                     "FROM 设置管理处 WHERE GYD_DH = ?",
                     {管理处});
  // Without a matching row the heading keeps its default values and the sheet can still be drawn.
  // 公司名称 and 公司英文名称 are not among the fields read here.
  if (q.next()) {
    h.办公地址 = q.text("办公地址");
    h.办公地址_ENG = q.text("办公地址_ENG");
    h.管理处名称 = q.text("Gyd_name");
    h.管理处英文名称 = q.text("GYD_Name_eng");
    h.联系电话 = q.text("联系电话1");
    h.单位名称 = q.text("单位名称");
    h.开户银行 = q.text("开户银行");
    h.银行账号 = q.text("银行账号");
  }
  return h;
}

namespace {

// Sets the complete font on each call, because the canvas keeps the font of the previous text.
void text(Canvas& c, double x, double y, const QString& s, const QString& font = "宋体", double size = 9,
          bool bold = false) {
  c.FontName(font);
  c.FontSize(size);
  c.FontBold(bold);
  c.CurrentX(x);
  c.CurrentY(y);
  c.Print(s);
}

// The months-and-amounts text in its box: on one line when it fits,
// otherwise wrapped entry by entry. Printed, the font shrinks a point at a
// time (not below the floor) until the lines fit the box's height; on screen
// the box keeps its font and shows the lines that fit in it.
void monthBox(Canvas& c, double x, double y, const QString& s, bool 屏幕) {
  constexpr double W = 107.7, H = 11.4;
  c.FontName("宋体");
  c.FontBold(false);
  c.FontSize(9);
  if (c.TextWidth(s) <= W) {
    text(c, x, y, s);
    return;
  }
  const QStringList entries = s.split(' ', Qt::SkipEmptyParts);
  // Counts how many entries, from the first on, fit in one line at the current font size. The
  // result is at least 1, since it is used as a divisor.
  const auto perLine = [&] {
    int n = 0;
    QString line;
    for (const QString& e : entries) {
      if (n > 0 && c.TextWidth(line + e + " ") > W) break;
      line += e + " ";
      ++n;
    }
    return std::max(n, 1);
  };
  // Rounds up: 7 entries at 3 per line give (7 + 2) / 3 = 3 lines.
  int lines = int((entries.size() + perLine() - 1) / perLine());
  while (!屏幕 && lines * c.TextHeight("8") >= H && c.FontSize() - 1 >= k最小字号) {
    c.FontSize(c.FontSize() - 1);
    // A smaller font fits more entries in a line, so the count is taken again after each step.
    lines = int((entries.size() + perLine() - 1) / perLine());
  }
  double top = y;
  QString line;
  const auto put = [&] {
    if (屏幕 && top + c.TextHeight("8") > y + H) return;  // below the box's edge
    c.CurrentX(x);
    c.CurrentY(top);
    c.Print(line);
  };
  for (const QString& e : entries) {
    // An entry is never split: one wider than the box still gets a line of its own.
    if (!line.isEmpty() && c.TextWidth(line + e + " ") > W) {
      put();
      top += c.TextHeight("8");
      line.clear();
    }
    line += e + " ";
  }
  // The loop prints a line only when the next entry overflows it, so the last line is still
  // waiting here.
  put();
}

}  // namespace

void 画业主催缴单(Canvas& c, const 业主催缴单& s, const 催缴单抬头& h, const QColor& dataColour, bool 屏幕) {
  // Every position below, and the box size in monthBox, is in millimetres, so the scale must be
  // set before anything is drawn.
  c.ScaleMode(ScaleUnit::Millimeters);
  const double lines[13][4] = {
      {17.5, 52.9, 180.4, 52.9}, {17.5, 61.4, 180.4, 61.4}, {17.5, 52.9, 17.5, 158.8},  {180.4, 52.9, 180.4, 158.8},
      {104.2, 52.9, 104.2, 61.4}, {17.5, 70.4, 180.4, 70.4}, {51.3, 61.4, 51.3, 109.5},  {159.8, 61.4, 159.8, 123.3},
      {17.5, 83.1, 180.4, 83.1}, {17.5, 96.3, 180.4, 96.3}, {17.5, 109.5, 180.4, 109.5}, {17.5, 123.3, 180.4, 123.3},
      {17.5, 158.8, 180.4, 158.8}};
  c.ForeColor(Qt::black);
  for (const auto& l : lines) c.Line(l[0], l[1], l[2], l[3]);
  text(c, 66.7, 13.8, h.公司名称, "幼圆", 12, true);
  text(c, 56.1, 18.5, h.公司英文名称, "宋体", 10.5);
  text(c, 80.2, 26.5, "催 缴 通 知", "黑体", 15, true);
  text(c, 79.1, 31.8, "Payment Notice", "幼圆", 12, true);
  text(c, 17.5, 40.2, "尊敬的业主，您有以下的款项尚未支付，请您在收到本通知后，即到我服务中心缴纳。谢谢！", "宋体", 10.5);
  text(c, 17.5, 45.0,
       "The respected owner, you have the following found not yet paid, please pay the fee as soon as possible");
  text(c, 17.5, 48.2, "after you receiving this notice. Thanks!");
  text(c, 19.1, 54.0, "业主：", "宋体", 10.5);
  text(c, 19.1, 57.7, "Owner:");
  text(c, 105.8, 54.0, "地址：", "宋体", 10.5);
  text(c, 105.8, 57.7, "Address:");
  text(c, 31.5, 62.4, "项目", "宋体", 10.5);
  text(c, 32.0, 66.7, "Item");
  text(c, 86.8, 62.4, "尚未缴款的月份及金额", "宋体", 10.5);
  if (!屏幕) text(c, 80.7, 66.1, "Not yet pays for month & amount");
  text(c, 165.6, 62.4, "金 额", "宋体", 10.5);
  text(c, 165.6, 66.7, "Amount");
  text(c, 18.8, 113.2, "合计(大写)：", "宋体", 10.5, true);
  text(c, 19.1, 118.0, "Sum total (capital letter) :");
  text(c, 19.1, 125.4, "备注：缴费地址", "宋体", 10.5);
  text(c, 19.1, 129.6, "Note: Payment Address");
  text(c, 19.1, 145.0, "银行账号：", "宋体", 10.5);
  text(c, 19.1, 149.2, "Bank account:");
  text(c, 19.1, 134.4, "联系电话：", "宋体", 10.5);
  text(c, 19.1, 139.2, "Telephone:");

  // From here on the owner's data is drawn in the caller's colour, over the fixed form printed in
  // black.
  c.ForeColor(dataColour);
  text(c, 30.2, 55.0, s.业主.姓名, "宋体", 10.5, true);
  text(c, 119.1, 54.0, s.业主.DZ);
  text(c, 119.1, 57.7, s.业主.DZ_ENG);
  // The tops of each item line's name, English name, month box and total.
  const double rows[3][4] = {{72.0, 76.7, 71.4, 74.6}, {85.2, 90.0, 84.1, 87.3}, {98.4, 103.2, 97.4, 100.5}};
  // The form has three item rows; the limit keeps the index inside the table of positions.
  for (size_t i = 0; i < std::min<size_t>(3, s.项目.size()); ++i) {
    const 催缴项目行& r = s.项目[i];
    text(c, 19.1, rows[i][0], r.XM);
    text(c, 19.1, rows[i][1], r.XM_ENG);
    monthBox(c, i == 0 ? 52.7 : 52.4, rows[i][2], r.月份金额, 屏幕);
    text(c, 177.0, rows[i][3], r.合计.toString2());
  }
  text(c, 43.4, 113.2, s.大写, "宋体", 10.5, true);
  text(c, 176.7, 115.4, s.合计.toString2(), "宋体", 9, true);
  text(c, 46.6, 125.9, h.办公地址);
  text(c, 54.5, 129.6, h.办公地址_ENG);
  text(c, 130.7, 160.3, h.管理处名称);
  text(c, 36.0, 139.2, h.联系电话);
  text(c, 36.0, 134.9, h.联系电话);
  text(c, 130.7, 164.0, h.管理处英文名称);
  text(c, 42.3, 145.0, h.单位名称);
  text(c, 42.3, 149.2, h.开户银行);
  text(c, 101.6, 149.2, h.银行账号);
  // Black is restored so that later drawing on this canvas does not inherit the data colour.
  c.ForeColor(Qt::black);
}

// Brings a page range into 1 to count and puts it in order: 5 to 2 of 3 pages becomes 2 to 3. A
// count of 0 gives 1 to 1, so the caller must check for an empty list itself.
std::pair<int, int> 催缴打印范围(int from, int to, int count) {
  from = std::clamp(from, 1, std::max(count, 1));
  to = std::clamp(to, 1, std::max(count, 1));
  if (from > to) std::swap(from, to);
  return {from, to};
}

}  // namespace notices
