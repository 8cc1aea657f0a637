/*
 * Turns meter readings into the figures and pictures of the energy charts and writes them to paper
 * and workbooks. Readings are summed in SQL as exact quantities, either as shares per attribute
 * (能耗占比统计) or as month sums per attribute and year (能耗月度统计). The drawing functions take rows the
 * caller has prepared, work out a scale from the canvas size and the largest quantity, and draw
 * through Canvas in an order where pen width, line style and font carry over from call to call.
 * 图表页打印 and 写入图表工作簿 then lay out a finished grid and chart picture. Apart from the generator
 * behind 进程随机源, nothing here keeps state between calls.
 */
#include "energy/energy_charts.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "energy/meter_binding.h"
#include "toolkit/office/workbook_writer.h"

namespace energy {

// ---- colour table ----------------------------------------------------------

随机源 进程随机源() {
  // One generator serves the whole process, so every source handed out continues the same
  // sequence. Being default-seeded, it yields the same numbers after each program start.
  static std::mt19937 generator;
  return [] {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    return u(generator);
  };
}

int 随机序号(const 随机源& random, int n) {
  const int i = int(std::floor(random() * n));
  return std::clamp(i, 0, n - 1);
}

// The pie rule compares just red and blue; the other rule takes the squared distance over all
// three channels. Under the latter, (200,150,130) against (210,160,140) gives 300, below 400, and
// is rejected, while a step of 12 per channel gives 432 and passes.
bool 颜色相近检查(int r, int g, int b, const std::vector<QColor>& filled, 近色规则 rule) {
  for (const QColor& e : filled) {
    if (rule == 近色规则::饼图) {
      if (std::abs(r - e.red()) < 15 && b == e.blue()) return true;
    } else {
      const int dr = r - e.red(), dg = g - e.green(), db = b - e.blue();
      if (dr * dr + dg * dg + db * db < 20 * 20) return true;
    }
    // The grey test does not depend on e, but standing inside the loop it is skipped for an empty
    // table, so the first colour may be grey.
    if (std::abs(r - b) < 10 && std::abs(r - g) < 10 && std::abs(g - b) < 10) return true;
  }
  return false;
}

std::vector<QColor> 颜色表生成(const 随机源& random, 近色规则 rule) {
  return 颜色表生成(random, [rule](int r, int g, int b, const std::vector<QColor>& filled) {
    return 颜色相近检查(r, g, b, filled, rule);
  });
}

// Fills the table by redrawing until `reject` accepts, so a judgement that refuses everything
// would never return. `reject` sees the colours accepted so far. A given random sequence gives a
// given table, because the channels are drawn in the order red, green, blue.
std::vector<QColor> 颜色表生成(const 随机源& random, const 近色判断& reject) {
  std::vector<QColor> table;
  table.reserve(200);
  // Channels run from 120 to 255, which keeps the colours light.
  auto channel = [&] { return 120 + 随机序号(random, 136); };
  for (int i = 0; i < 200; ++i) {
    int r = 0, g = 0, b = 0;
    do {
      r = channel();
      g = channel();
      b = channel();
    } while (reject(r, g, b, table));
    table.emplace_back(r, g, b);
  }
  return table;
}

// ---- selection values --------------------------------------------------------

QString 项目代码(const QString& t) {
  // List entries read "code name", split at the first blank: "01 A 座" has the code "01" and the
  // name "A 座". Without a blank, both functions give the whole text.
  const int b = int(t.indexOf(' '));
  return b < 0 ? t : t.left(b);
}
QString 项目名称(const QString& t) {
  const int b = int(t.indexOf(' '));
  return b < 0 ? t : t.mid(b + 1);
}
// The number is rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4. The clamp keeps a huge
// typed number within int; it does not check for a valid month, so 13 comes back as 13.
int 月份数值(const QString& text) {
  const Money m = 前导数值(text);
  return int(std::clamp<qint64>(m.rounded(0, Rounding::HalfToEven).raw() / Money::kScale, -1000000, 1000000));
}
// The leading zero matters: year and month are joined into keys such as 年度 + "03", which are
// compared and looked up as text.
QString 两位月份(int m) { return QString("%1").arg(m, 2, 10, QChar('0')); }

// ---- meter tree --------------------------------------------------------------

QString 能耗表具::节点文本() const {
  QString t = 电表编号;
  if (有器具名称) t += " " + 器具名称;
  if (已绑定) t += " 【" + 绑定文本 + "】";
  return t;
}

// Being out of use outranks the level: such a meter gets icon 4 even at level 1.
int 能耗表具::图标() const {
  if (!在用) return 4;
  return 层级 == 1 ? 2 : 3;
}

// Reads the meters of one office and kind with the text of the unit each is bound to. The left
// join keeps unbound meters and returns a row per binding, so the loop folds these rows into one
// entry per meter. The office is bound twice, once for the buildings in the inner query and once
// for the meters.
std::vector<能耗表具> 读取能耗表具树(const Database& db, const QString& office, const QString& kind) {
  Query q = db.query(
      "SELECT m.电表编号, m.器具名称, m.类型, m.对应总表, m.状态, x.表具编号 AS 绑定表具, x.终止日期 AS 绑定终止, "
      "x.设置ID, x.室, x.姓名, x.说明, x.地址1, x.字1, x.地址2, x.字2, x.地址3, x.字3, x.地址4, x.字4 "
      "FROM 电表设置 m LEFT JOIN (SELECT b.表具编号, b.终止日期, b.设置ID, s.室, z.姓名, z.说明, l.地址1, l.字1, "
      "l.地址2, l.字2, l.地址3, l.字3, l.地址4, l.字4 FROM 单元表具设置 b INNER JOIN 业主表 z ON z.ZH_ID = b.ZH_ID "
      "INNER JOIN 室表 s ON s.S_ID = z.S_ID INNER JOIN 楼表 l ON l.L_ID = s.L_ID WHERE l.管理处 = ?) x "
      "ON x.表具编号 = m.电表编号 WHERE m.管理处 = ? AND m.种类 = ?",
      {office, office, kind});
  // Besides the meter, `current`, `ended` and `id` describe the binding whose text it now holds,
  // so a later row can be ranked against it.
  struct Found {
    能耗表具 m;
    bool current = false;
    QString ended;
    qint64 id = 0;
  };
  std::vector<Found> out;
  // Meter number to position in `out`; positions stay valid when the vector grows, where pointers
  // would not.
  std::map<QString, size_t> at;
  while (q.next()) {
    const QString no = q.text("电表编号");
    auto it = at.find(no);
    if (it == at.end()) {
      Found f;
      f.m.电表编号 = no;
      f.m.器具名称 = q.isNull("器具名称") ? QString() : q.text("器具名称");
      f.m.有器具名称 = !q.isNull("器具名称");
      f.m.对应总表 = q.text("对应总表");
      const qint64 level = q.isNull("类型") ? 0 : q.integer("类型");
      // A level that is missing or outside 1 … 999 becomes 0, which the sort below puts last and
      // 上级节点键 hangs under the root.
      f.m.层级 = level > 0 && level < 1000 ? int(level) : 0;
      f.m.在用 = !q.isNull("状态") && q.boolean("状态");
      it = at.emplace(no, out.size()).first;
      out.push_back(f);
    }
    // The left join found no binding: the meter stays listed without a binding text.
    if (q.isNull("绑定表具")) continue;
    Found& f = out[it->second];
    const bool current = q.isNull("绑定终止");
    const QString ended = q.text("绑定终止");
    const qint64 id = q.integer("设置ID");
    // The current binding wins; among ended ones the latest, then the newest row.
    const bool better = !f.m.已绑定 || (current && !f.current) ||
                        (current == f.current && (ended > f.ended || (ended == f.ended && id > f.id)));
    if (!better) continue;
    QString text;
    for (const char* c : {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"}) text += q.text(c);
    if (!q.isNull("室")) text += q.text("室") + "室";
    text += q.text("姓名");
    if (q.text("说明") == "迁出") text += "(迁出)";
    f.m.绑定文本 = text;
    f.m.已绑定 = true;
    f.current = current;
    f.ended = ended;
    f.id = id;
  }
  std::vector<能耗表具> meters;
  meters.reserve(out.size());
  for (Found& f : out) meters.push_back(std::move(f.m));
  // A row without a valid level goes last; numbers by their characters.
  std::stable_sort(meters.begin(), meters.end(), [](const 能耗表具& a, const 能耗表具& b) {
    const int la = a.层级 > 0 ? a.层级 : INT_MAX, lb = b.层级 > 0 ? b.层级 : INT_MAX;
    if (la != lb) return la < lb;
    return QString::compare(a.电表编号, b.电表编号, Qt::CaseSensitive) < 0;
  });
  return meters;
}

// A parent must match by number and stand exactly one level higher. A level 3 meter that names a
// level 1 meter, or one not in `listed`, goes under the root, so no meter drops out of the tree.
QString 上级节点键(const 能耗表具& m, const std::vector<能耗表具>& listed) {
  if (m.层级 <= 1 || m.对应总表.isEmpty()) return QStringLiteral("Root");
  for (const 能耗表具& p : listed)
    if (p.电表编号 == m.对应总表 && p.层级 == m.层级 - 1) return p.键();
  return QStringLiteral("Root");
}

// ---- consumption shares --------------------------------------------------------

namespace {

// 占位(3) gives "?, ?, ?". For 0 the text is empty, so callers skip the query rather than write an
// empty IN list.
QString 占位(int n) {
  QStringList q;
  for (int i = 0; i < n; ++i) q << "?";
  return q.join(", ");
}

QVariantList 值列表(const QStringList& values) {
  QVariantList v;
  for (const QString& s : values) v << s;
  return v;
}

// The exact sum of 耗量 + 谷时耗量 (an empty value counts 0). SQLite may hold a
// quantity as a binary fraction, so it is summed as whole ten-thousandths.
QString 总耗量和(const Database& db, const QString& r, const QString& condition = {}) {
  // On SQLite the sum comes back in raw units, 1.2345 as 12345, while other engines return a
  // decimal. 和值 makes the same distinction when reading, so the two must change together.
  const bool sqlite = db.engine() == Engine::SQLite;
  QString value = sqlite ? QString("CAST(ROUND(COALESCE(%1.耗量, 0) * 10000) AS INTEGER) + "
                                   "CAST(ROUND(COALESCE(%1.谷时耗量, 0) * 10000) AS INTEGER)")
                               .arg(r)
                         : QString("COALESCE(%1.耗量, 0) + COALESCE(%1.谷时耗量, 0)").arg(r);
  // Rows that fail the condition add 0 instead of being filtered out, which lets one query carry
  // two differently conditioned sums.
  if (!condition.isEmpty()) value = "CASE WHEN " + condition + " THEN " + value + " ELSE 0 END";
  return "SUM(" + value + ")";
}

Money 和值(const Database& db, const Query& q, const QString& field) {
  if (q.isNull(field)) return Money();
  if (db.engine() == Engine::SQLite) return Money::fromRaw(q.integer(field));
  return q.money(field);
}

}  // namespace

// Splits the consumption below the chosen meters by attribute. `own` is what the chosen meters
// read themselves, `bySub` what the meters directly under them read. With own 1000 and sub-meters
// of 600 and 300, the loss row holds 100, the shares are 6000, 3000 and 1000 ten-thousandths, and
// the total is 1000.
std::vector<占比行> 能耗占比统计(const Database& db, const 占比选择& s) {
  // The period is compared as text, so both months must have two digits.
  const QString lo = s.年度 + s.起始月, hi = s.年度 + s.截止月;
  const int n = int(s.表具.size());
  std::map<QString, Money> bySub;  // attribute code → the direct sub-meters' sum
  Money own;
  if (n > 0) {
    const QString list = "(" + 占位(n) + ")";
    const QVariantList meters = 值列表(s.表具);
    // Parameters follow the order of the placeholders in the text: the two lists in the sums, the
    // four plain conditions, then the two lists of the last condition.
    QVariantList params = meters;
    params += meters;
    params << s.管理处 << lo << hi << s.种类;
    params += meters;
    params += meters;
    Query q = db.query("SELECT m.属性 AS 属性, " + 总耗量和(db, "r", "m.电表编号 IN " + list) + " AS 自身, " +
                           总耗量和(db, "r", "m.对应总表 IN " + list) + " AS 下级 "
                           "FROM 单元抄表信息 r INNER JOIN 电表设置 m ON m.电表编号 = r.表具编号 "
                           "WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? AND r.表具种类 = ? "
                           "AND (m.电表编号 IN " + list + " OR m.对应总表 IN " + list + ") GROUP BY m.属性",
                       params);
    while (q.next()) {
      // Added before the attribute is checked, so a chosen meter without an attribute still counts
      // in `own`.
      own += 和值(db, q, "自身");
      if (!q.isNull("属性")) bySub[q.text("属性")] += 和值(db, q, "下级");
    }
  }
  std::vector<占比行> rows;
  Money running;
  Query a = db.query("SELECT 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? ORDER BY 编号", {s.种类});
  while (a.next()) {
    占比行 r;
    r.表具属性 = a.text("属性") + (!a.isNull("业户表") && a.boolean("业户表") ? "【单元表具】" : "");
    // An attribute without sub-meter readings keeps its row with a quantity of 0.
    const auto it = bySub.find(a.text("编号"));
    if (it != bySub.end()) r.耗量 = it->second;
    running += r.耗量;
    rows.push_back(r);
  }
  Money total = running;
  if (s.含负载损耗) {
    占比行 loss;
    loss.表具属性 = QStringLiteral("负载损耗");
    // Without a positive reading of the chosen meters the loss is 0. It turns negative when the
    // sub-meters together read more than the chosen ones.
    loss.耗量 = own > Money() ? own - running : Money();
    rows.push_back(loss);
    // With the loss row included, the shares refer to the chosen meters' own reading instead of
    // the sum of the attributes.
    total = own;
  }
  // A total of 0 has no shares, and skipping it avoids a division by zero.
  if (!total.isZero())
    for (占比行& r : rows) {
      // The product is formed in 128 bits, since a large raw quantity times 10000 could overflow
      // 64. Each share is rounded by itself, so three equal parts give 3333 each and add up to
      // 9999.
      const __int128 num = __int128(r.耗量.raw()) * 10000;
      r.万分比 = roundedDivide(num, total.raw(), Rounding::HalfAwayFromZero);
    }
  占比行 sum;
  sum.表具属性 = QStringLiteral("合计");
  sum.耗量 = total;
  sum.合计 = true;
  rows.push_back(sum);
  return rows;
}

// The sign is written separately because integer division would lose it: -5 has the whole part 0
// and must read "-0.05%". 1234 gives "12.34%".
QString 占比文本(qint64 v) {
  const qint64 a = v < 0 ? -v : v;
  return QString("%1%2.%3%").arg(v < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
}

// The way back from 占比文本: "12.34%" is 123400 in raw ten-thousandths, and dividing by 100 gives
// 1234.
qint64 占比数值(const QString& text) {
  QString t = text.trimmed();
  if (t.endsWith('%')) t.chop(1);
  return 前导数值(t).rounded(2).raw() / 100;
}

QString 数量文本(const Money& m) { return m.toPlainString(); }

// ---- monthly statistics per attribute ------------------------------------------

月度结果 能耗月度统计(const Database& db, const 月度选择& s) {
  月度结果 out;
  QStringList ranges;
  QVariantList params{s.管理处, s.种类, s.层级};
  for (const QString& y : s.年度) {
    ranges << "(r.年月 >= ? AND r.年月 <= ?)";
    params << y + s.起始月 << y + s.截止月;
  }
  // attribute → month code → sum
  std::map<QString, std::map<QString, Money>> sums;
  if (!ranges.isEmpty()) {
    Query q = db.query("SELECT m.属性 AS 属性, r.年月 AS 年月, " + 总耗量和(db, "r") +
                           " AS MMM FROM 单元抄表信息 r INNER JOIN 电表设置 m ON m.电表编号 = r.表具编号 "
                           "WHERE r.管理处 = ? AND r.表具种类 = ? AND m.类型 = ? AND (" + ranges.join(" OR ") +
                           ") GROUP BY m.属性, r.年月",
                       params);
    bool any = false;
    while (q.next()) {
      const Money v = 和值(db, q, "MMM");
      // The first sum is taken whatever its sign, so `any` is needed beside the comparison. The
      // query does not filter by s.属性, so the maximum also covers attributes that were not
      // selected.
      if (!any || v > out.最大耗量) out.最大耗量 = v;
      any = true;
      if (!q.isNull("属性")) sums[q.text("属性")][q.text("年月")] = v;
    }
  }
  struct Attr {
    QString 编号, 属性;
    bool 业户表;
  };
  std::vector<Attr> attrs;
  if (!s.属性.isEmpty()) {
    QVariantList p{s.种类};
    p += 值列表(s.属性);
    Query a = db.query("SELECT 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? AND 编号 IN (" +
                           占位(int(s.属性.size())) + ") ORDER BY 编号",
                       p);
    while (a.next())
      attrs.push_back({a.text("编号"), a.text("属性"), !a.isNull("业户表") && a.boolean("业户表")});
  }
  for (const QString& y : s.年度) {
    std::vector<月度行> rows;
    for (const Attr& a : attrs) {
      月度行 r{a.编号, a.属性, a.业户表, {}};
      const auto it = sums.find(a.编号);
      for (int m = s.首月; m <= s.末月; ++m) {
        Money v;
        if (it != sums.end()) {
          // A month without readings is absent from the map and stays 0.
          const auto jt = it->second.find(y + 两位月份(m));
          if (jt != it->second.end()) v = jt->second;
        }
        r.月耗量.push_back(v);
      }
      rows.push_back(r);
    }
    out.年度行.push_back(rows);
  }
  return out;
}

// ---- drawing ---------------------------------------------------------------

double 偶数舍入(double v) { return std::nearbyint(v); }

QString 图表数字(double v) {
  // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as 0.3. The leading blank stands where a
  // minus sign would: " 12.5 " but "-3 ".
  QString t = QString::number(v, 'g', 15);
  return (v < 0 ? t : " " + t) + " ";
}

namespace {
constexpr double kPi = 3.1415925;
// Across a trend dot: twice its radius of 30 twips (2 pixels each) and the pen.
constexpr int kDotPixels = 2 * 30 / 15 + 2;

// A black figure or caption at (x, y).
void 黑字(Canvas& c, double x, double y, const QString& text) {
  c.ForeColor(QColor(0, 0, 0));
  c.CurrentX(x);
  c.CurrentY(y);
  c.Print(text);
}

// How a scale caption is written: the trend writes a number with a blank on
// either side, the bar chart the whole number with one blank before it.
using 刻度文本 = QString (*)(double);
// The cast cuts off fractions; 横刻度 has already rounded the value it passes.
QString 直方刻度数字(double v) { return " " + QString::number(qint64(v)); }

// The axes of the trend and the bar chart, two pixels wide, from x = 400 down
// to y0 and along to SW, with 0 at the foot; the pen is one pixel wide after.
void 坐标轴(Canvas& c, double SW, double y0, 刻度文本 caption = 图表数字) {
  const QColor black(0, 0, 0);
  c.DrawWidth(2);
  c.Line(400, 0, 400, y0, black);
  c.Line(400, y0, SW, y0, black);
  c.DrawWidth(1);
  黑字(c, 0, y0 - 90, caption(0));
}

// `count` dotted lines `gap` apart above y0, line i captioned with i × step.
void 横刻度(Canvas& c, double SW, double y0, int count, double gap, double step, 刻度文本 caption = 图表数字) {
  // The dotted style stays set on return, so the month lines drawn next are dotted too. The bar
  // chart switches back to solid before its bars.
  c.DrawStyle(LineStyle::Dot);
  for (int i = 1; i <= count; ++i) {
    c.Line(400, y0 - i * gap, SW, y0 - i * gap, QColor(0, 0, 0));
    黑字(c, 0, y0 - i * gap, caption(偶数舍入(i * step)));
  }
}
}  // namespace

// The pie is an ellipse with half-axes r and b and a rim of height h. For W = 6000, mode 1 gives r
// 2000, b 1080, h 432 and the centre (3000, 1846); mode 2 gives r 1500, b 810, h 324 and the
// centre (3000, 960).
饼图几何 饼图几何值(double W, int mode) {
  饼图几何 g;
  g.r = mode == 1 ? W / 3 : W / 4;
  g.b = g.r * 0.54;
  g.h = g.b / 2.5;
  g.cx = 偶数舍入(W / 2);
  g.cy = 偶数舍入(mode == 1 ? W / 3.25 : W / 6.25);
  return g;
}

// Fills each slice with a fan of lines from the centre, half a unit apart in x. Angle 0 is the
// left end; slices run over the top to the right end and return along the bottom, where the rim is
// visible.
void 能耗饼图绘制(Canvas& c, double W, int mode, const std::vector<饼块>& rows) {
  const 饼图几何 g = 饼图几何值(W, mode);
  c.DrawWidth(2);
  auto upper = [&](double x) {
    const double k = (x - g.cx) / g.r;
    // At the ends of the ellipse rounding can push k just past 1; the max keeps the root from
    // becoming NaN.
    return g.cy - g.b * std::sqrt(std::max(0.0, 1 - k * k));
  };
  auto lower = [&](double x) {
    const double k = (x - g.cx) / g.r;
    return g.cy + g.b * std::sqrt(std::max(0.0, 1 - k * k));
  };
  auto text = [&](double x, double y, const QString& t) {
    c.CurrentX(x);
    c.CurrentY(y);
    c.Print(t);
  };
  double C = 0, a0 = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const 饼块& row = rows[i];
    const bool last = i + 1 == rows.size();
    // The last row closes the ring at 100 even when the rounded shares before it add up to 99.99.
    C = last ? 100 : C + double(row.万分比) / 100;
    const double a1 = last ? 2 * kPi : 2 * kPi * C / 100;
    // A slice without a positive share is not drawn, but its share still enters C and a0 moves on
    // below.
    if (row.万分比 > 0) {
      const QColor face = row.颜色;
      const QColor rim(std::max(0, face.red() - 60), std::max(0, face.green() - 60), std::max(0, face.blue() - 60));
      // These points lie on a circle of radius r. Their x limits the sweep and their y just tells
      // the upper half from the lower; the heights drawn come from `upper` and `lower`.
      const double x0 = g.cx - std::cos(a0) * g.r, y0 = g.cy - std::sin(a0) * g.r;
      const double x1 = g.cx - std::cos(a1) * g.r, y1 = g.cy - std::sin(a1) * g.r;
      // Sweeps from right to left, drawing the darker rim strip below the edge before the face
      // line. The last position is handed back for the caption.
      auto lowerPart = [&](double from, double to, double& lastX, double& lastY) {
        double x = from;
        for (; x >= to; x -= 0.5) {
          lastY = lower(x);
          c.Line(x, lastY, x, lastY + g.h, rim);
          c.Line(g.cx, g.cy, x, lastY, face);
        }
        lastX = x;
      };
      // The slice passes the right end: first its upper part as far as cx + r, then back along the
      // bottom to x1. A 40% slice after one of 30% runs from 0.6 π to 1.4 π and lands here.
      if (y0 <= g.cy && y1 > g.cy) {
        double x = x0, Y = g.cy;
        for (; x <= g.cx + g.r; x += 0.5) {
          Y = upper(x);
          c.Line(g.cx, g.cy, x, Y, face);
        }
        text(x + 200, Y - 200, row.属性文本);
        text(x + 200, Y, row.占比文本);
        double lx = 0, ly = 0;
        lowerPart(g.cx + g.r, x1, lx, ly);
      } else if (y0 > g.cy) {
        double x = x0, Y = lower(x0);
        lowerPart(x0, x1, x, Y);
        text(x + 200, Y + 100, row.属性文本);
        text(x + 200, Y, row.占比文本);
      } else {
        double x = x0, Y = upper(x0);
        for (; x <= x1; x += 0.5) {
          Y = upper(x);
          c.Line(g.cx, g.cy, x, Y, face);
        }
        text(x * 2 / 3, Y - 200, row.属性文本);
        text(x * 2 / 3, Y, row.占比文本);
      }
    }
    a0 = a1;
  }
}

// Draws a curve per row and returns the scale with the positions of the points. When there is
// something to draw, `months` must not be empty, because the first month is read for every row.
趋势几何 能耗环比趋势图绘制(Canvas& c, double SW, double SH, const QStringList& months, const std::vector<曲线行>& rows,
                          double 最大耗量) {
  趋势几何 g;
  const int C = int(months.size()) + 2;
  const double H = 偶数舍入(SH - 250), y0 = H;
  g.刻度间距 = long(偶数舍入(H / C));
  g.月间距 = long(偶数舍入((SW - 400) / (C - 1)));
  // The scale ends one part in C above the maximum: twelve months give C = 14, so a maximum of
  // 1400 gives a top of 1500.
  g.刻度上限 = 最大耗量 + 最大耗量 / C;
  // Entry 0 is a blank placeholder, so the real points start at index 1.
  g.点表.emplace_back();
  const QColor black(0, 0, 0), label(128, 0, 0);
  坐标轴(c, SW, y0);
  if (最大耗量 == 0) return g;  // no scale: the empty chart
  const double step = g.刻度上限 / C;
  const double dy = double(g.刻度间距), dx = double(g.月间距);
  横刻度(c, SW, y0, C, dy, step);
  for (int i = 1; i <= C - 2; ++i) {
    const double x = 400 + i * dx;
    c.Line(x, 0, x, y0, black);
    黑字(c, x - 150, y0 + 30, months[i - 1].left(2) + "月");
  }
  c.DrawWidth(2);
  for (const 曲线行& r : rows) {
    std::vector<double> xs, ys;
    for (int k = 0; k < int(months.size()); ++k) {
      const double v = k < int(r.值.size()) ? r.值[k] : 0;
      xs.push_back(400 + (k + 1) * dx);
      // With H = 3000 and a top of 1500, a value of 1400 lies 2800 above the axis, at y = 200. A
      // row shorter than the months counts 0 for the rest.
      ys.push_back(偶数舍入(y0 - v / g.刻度上限 * H));
    }
    auto point = [&](int k) {
      趋势点 p;
      p.耗量值 = k < int(r.值.size()) ? r.值[k] : 0;
      p.月份标签 = months[k].left(2) + "月份";
      p.横坐标 = long(xs[k]);
      p.纵坐标 = long(ys[k]);
      g.点表.push_back(p);
    };
    auto value = [&](int k) { return k < int(r.值.size()) ? r.值[k] : 0; };
    // The first month is recorded ahead of the loop, which starts at the second because a segment
    // needs a point before it.
    point(0);
    for (int k = 1; k < int(months.size()); ++k) {
      // A solid black dot at the month's point: the circle of radius 30
      // filled and drawn round with the two-pixel pen.
      c.DrawWidth(kDotPixels);
      c.PSet(xs[k], ys[k], black);
      // Back from the dot's wide pen, or the curve would be drawn as thick as the dot.
      c.DrawWidth(2);
      c.Line(xs[k - 1], ys[k - 1], xs[k], ys[k], r.颜色);
      c.ForeColor(label);
      // A month with 0 gets no figure.
      if (value(k - 1) != 0) {
        c.CurrentX(xs[k - 1] + 100);
        c.CurrentY(ys[k - 1] - 150);
        c.Print(图表数字(value(k - 1)));
      }
      if (value(k) != 0) {
        c.CurrentX(xs[k] + 100);
        c.CurrentY(ys[k] - 150);
        c.Print(图表数字(value(k)));
      }
      point(k);
    }
  }
  return g;
}

// Draws a group of bars per month, one bar per row, and returns the top of the scale, also when
// the chart stays empty. Twelve months make 15 bands, so a maximum of 1500 gives a top of 1600.
double 能耗同比直方图绘制(Canvas& c, double SW, double SH, const QStringList& months, const std::vector<直方行>& rows,
                         double 最大耗量) {
  const int n = int(months.size());
  const double T = 最大耗量 + 最大耗量 / (n + 3);
  const double S = T / (n + 3);
  const double H = 偶数舍入(SH - 250);
  const double G = 偶数舍入(H / (n + 3));
  const double W = 偶数舍入((SW - 400) / (n + 1));
  const QColor black(0, 0, 0);
  c.DrawStyle(LineStyle::Solid);
  坐标轴(c, SW, H, 直方刻度数字);
  if (最大耗量 <= 0 || rows.empty()) return T;  // nothing to scale: the empty chart
  横刻度(c, SW, H, n + 3, G, S, 直方刻度数字);
  for (int i = 1; i <= n; ++i) {
    c.Line(400 + i * W, 0, 400 + i * W, H, black);
    黑字(c, 400 + i * W - 150, H, months[i - 1].left(2) + "月");
  }
  c.DrawStyle(LineStyle::Solid);
  const int R = int(rows.size());
  // R is at least 1 here, as an empty result has already returned.
  const double w = 偶数舍入(W / R);
  const double h = c.TextHeight("年度");
  for (int k = 0; k < n; ++k) {
    const double L = 400 + k * W;
    for (int r = 1; r <= R; ++r) {
      const 直方行& row = rows[r - 1];
      const QString vt = k < row.值.size() ? row.值[k] : QString();
      const double v = 前导数值(vt).toDouble();
      // With H = 3000 and T = 1600, a value of 800 puts the bar's top at 1500, half way up.
      const double y = 偶数舍入(H - H * v / T);
      c.Line(L + w * (r - 1), H - 40, L + w * r, y, row.颜色, LineShape::FilledBox);
      c.ForeColor(QColor(128, 0, 0));
      const QString labels[3] = {row.年度, months[k].left(2) + "月", vt};
      for (int j = 0; j < 3; ++j) {
        // Year, month and value are stacked above the bar, the value lowest. A caption wider than
        // its bar gets a negative offset and sticks out equally on both sides.
        c.CurrentX(L + w * (r - 1) + (w - c.TextWidth(labels[j])) / 2);
        c.CurrentY(y - (3 - j) * h);
        c.Print(labels[j]);
      }
    }
  }
  return T;
}

// ---- the printed page --------------------------------------------------------

bool 纸张可用(const Canvas& c) { return c.ScaleWidth() > 0 && c.ScaleHeight() > 0; }

// Prints title, chart picture and grid below one another. The grid's width comes from the cells of
// the first row and its height from the first cell of each row, so rows are expected to share the
// heading's columns.
void 图表页打印(Canvas& c, const 图表页& p) {
  const double pageWidth = c.ScaleWidth();
  double W = 0, H = 0;
  if (!p.格.empty())
    for (const 页格& cell : p.格.front()) W += cell.宽;
  for (const auto& row : p.格)
    if (!row.empty()) H += row.front().高;
  const double X0 = (pageWidth - W) / 2;
  const double Y0 = p.标题带顶 + p.标题带高 + p.图高;
  // The font is set before TextWidth is asked, since centring depends on it.
  c.Font(p.标题字体);
  c.CurrentY(p.标题带顶 + p.标题顶);
  c.CurrentX((pageWidth - c.TextWidth(p.标题)) / 2);
  c.Print(p.标题);
  if (!p.图.isNull()) c.PaintPicture(p.图, (pageWidth - p.图宽) / 2 + 200, p.图顶, p.图宽, p.图高);
  for (const auto& row : p.格)
    for (const 页格& cell : row) {
      c.Font(cell.字体);
      // Text sits at an offset of 200 and the grid lines at 150, which leaves a margin of 50
      // between a line and its text.
      c.CurrentX(X0 + 200 + cell.左);
      c.CurrentY(Y0 + 200 + cell.顶);
      c.Print(cell.文字);
    }
  c.DrawWidth(1);
  c.DrawStyle(LineStyle::Solid);
  const QColor black(0, 0, 0);
  double lastY = 0, x1 = 0;
  for (const auto& row : p.格) {
    if (row.empty()) continue;
    lastY = std::round(Y0 + 150 + row.front().顶);
    x1 = std::round(X0 + 150 + row.front().左);
    c.Line(x1, lastY, std::round(x1 + W), lastY, black);
  }
  if (!p.格.empty()) c.Line(x1, lastY + 300, std::round(x1 + W), lastY + 300, black);
  if (!p.格.empty() && !p.格.front().empty()) {
    const auto& head = p.格.front();
    const double y1 = std::round(Y0 + 150 + head.front().顶);
    double x = 0;
    for (const 页格& cell : head) {
      x = std::round(X0 + 150 + cell.左);
      c.Line(x, y1, x, y1 + H + 100, black);
    }
    // The right border has no cell of its own, so it is placed from the last heading cell's left
    // line and width.
    const double right = x + head.back().宽 - 40;
    c.Line(right, y1, right, y1 + H + 100, black);
  }
}

// ---- the workbook --------------------------------------------------------------

QString 工作簿文件名(const QString& chosen) {
  // The chosen name less its extension (from the last dot of the file name),
  // saved with the workbook format's own extension.
  const QFileInfo fi(chosen);
  // The dot is searched in the file name alone, so a dot in a folder name is left as it is:
  // "a.b/表.v1.xls" becomes "a.b/表.v1.xlsx", and "a.b/表" becomes "a.b/表.xlsx".
  QString name = fi.fileName();
  const int dot = int(name.lastIndexOf('.'));
  if (dot >= 0) name = name.left(dot);
  return chosen.left(chosen.size() - fi.fileName().size()) + name + ".xlsx";
}

// Rows 0 to 2 hold title, office and period, row 3 the heading, and data starts at row 4. Values
// and fills go in first, fonts and borders over whole ranges afterwards. The result of the save is
// passed back to the caller.
bool 写入图表工作簿(const QString& path, const 图表工作簿& book, QString* error) {
  using namespace office;
  WorkbookWriter w;
  const int s = w.addSheet("Sheet1");
  const int C = int(book.表头.size());
  const int R = int(book.行.size()) + 1;  // grid rows, the heading included
  const QString font = QStringLiteral("微软雅黑");
  w.setText(s, 0, 0, book.标题, CellStyle().withAlign(HAlign::Center));
  // The max keeps the range valid when there are no columns.
  w.merge(s, {0, 0, 0, std::max(0, C - 1)});
  w.setText(s, 1, 0, book.管理处行, CellStyle().withAlign(HAlign::Left));
  w.merge(s, {1, 0, 1, 3});
  w.setText(s, 2, 0, book.期间行);
  w.merge(s, {2, 0, 2, 3});
  for (int i = 0; i < C; ++i) {
    w.setColumnWidth(s, i, 3.0 * book.表头[i].size());
    w.setText(s, 3, i, book.表头[i], CellStyle().withAlign(HAlign::Center).withFill(0xC0C0FF));
  }
  for (int r = 0; r < int(book.行.size()); ++r) {
    const QStringList& row = book.行[r];
    for (int i = 0; i < C; ++i) {
      const QString t = i < row.size() ? row[i] : QString();
      // A negative 文本列数 writes all cells as text, the first two columns left-aligned. Otherwise
      // that many columns are text and the rest become numbers rounded to whole units, so Excel
      // can calculate with them.
      if (book.文本列数 < 0) {
        w.setText(s, r + 4, i, t, CellStyle().withAlign(i < 2 ? HAlign::Left : HAlign::Right));
      } else if (i < book.文本列数) {
        w.setText(s, r + 4, i, t, CellStyle().withAlign(HAlign::Left));
      } else {
        w.setMoney(s, r + 4, i, 前导数值(t).rounded(0), CellStyle::format("#0"));
      }
    }
    // There may be fewer colours than rows, and a row may have none; such rows stay unfilled. The
    // fill starts at column 1, and the mask drops the alpha byte.
    const std::optional<QColor> fill = r < int(book.行色.size()) ? book.行色[r] : std::nullopt;
    if (fill)
      for (int i = 1; i < C; ++i) w.setStyle(s, r + 4, i, CellStyle().withFill(fill->rgb() & 0xFFFFFF));
  }
  w.setStyle(s, {0, 0, 0, std::max(0, C - 1)}, [&] {
    CellStyle st;
    st.fontName = font;
    st.bold = true;
    return st;
  }());
  w.setStyle(s, {1, 0, R + 3, std::max(0, C - 1)}, CellStyle().withFont(font, 10));
  // The borders run from the heading to the last data row: five data rows give R = 6 and the rows
  // 3 … 8.
  w.setStyle(s, {3, 0, R + 2, std::max(0, C - 1)}, CellStyle().withBorder());
  if (!book.图片.isEmpty()) {
    Picture p;
    p.row = R + 5;
    p.col = 0;
    p.bytes = book.图片;
    w.addPicture(s, p);
  }
  return w.save(path, error);
}

}  // namespace energy
