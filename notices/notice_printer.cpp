/*
 * Loads a notice format and the charges of one notice, draws them element by element on a canvas,
 * and builds a separate detail list. Database rows and text files fill the same ten-value element
 * records. The caller joins layout and data in a 通知单绘制内容, which PrintSource walks in stored order
 * and 打印通知单 requests page by page. The data must be read with the 按显示名 choice that drawing uses,
 * because each choice fills different lists. Load errors are thrown, while drawing errors are
 * collected as text unless the content asks to stop.
 */
#include "notices/notice_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/amount_in_words.h"
#include "notices/notice_formats.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/errors.h"

namespace notices {

// ---- the layout ----------------------------------------------------------------

namespace {

const QString k超出文件尾 = QStringLiteral("输入超出文件尾");
const QString k类型不匹配 = QStringLiteral("类型不匹配");

// A number of a layout or paper file: decimal with a point, blanks around
// dropped, an empty value 0.
double 文件数(const QString& value) {
  const QString t = value.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) throw 版面载入错误(k类型不匹配);
  return v;
}

int 文件整数(const QString& value) {
  const double v = 文件数(value);
  // Tested before the conversion, because turning a double outside the range of int into an int is
  // undefined in C++.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw 版面载入错误(QStringLiteral("溢出"));
  // In the default rounding mode a half goes to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  return int(std::nearbyint(v));
}

// The values of a file in order: each line split at its commas (an empty
// line one empty value), a text in double quotes whole, blanks around a
// value dropped. The line break that ends the last line ends no value.
QStringList 文件值(const QString& text) {
  QStringList lines = text.split('\n');
  for (QString& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  // "1,2" with its line break splits into "1,2" and an empty tail. Only that one tail is removed,
  // so a further blank line at the end still counts as an empty value.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QStringList out;
  for (const QString& line : lines) {
    const int n = int(line.size());
    int i = 0;
    while (true) {
      while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
      QString v;
      if (i < n && line[i] == '"') {
        // Commas and blanks inside the quotes belong to the value. Without a closing quote the
        // value runs to the end of the line; whatever stands between a closing quote and the next
        // comma is dropped.
        int end = int(line.indexOf('"', i + 1));
        if (end < 0) end = n;
        v = line.mid(i + 1, end - i - 1);
        i = int(line.indexOf(',', std::min(end + 1, n)));
        if (i < 0) i = n;
      } else {
        const int end = int(line.indexOf(',', i));
        v = line.mid(i, (end < 0 ? n : end) - i).trimmed();
        i = end < 0 ? n : end;
      }
      out << v;
      // After a trailing comma the loop runs once more with i equal to n, so "a," gives "a" and an
      // empty value.
      if (i >= n) break;
      ++i;  // the comma
    }
  }
  return out;
}

// A NULL counts as 0 only where required is false, which the callers use for the paper size and
// the font size; in the other numeric columns it stops the load.
double 行数值(const Query& q, const char* field, bool required) {
  if (q.isNull(field)) {
    if (required) throw 版面载入错误(QStringLiteral("无效使用 Null"));
    return 0;
  }
  bool ok = false;
  const double v = q.value(field).toDouble(&ok);
  if (!ok || !std::isfinite(v)) throw 版面载入错误(k类型不匹配);
  return v;
}

}  // namespace

// Returns false with layout untouched when the format has no row in 通知单类型; a format without
// element rows gives true and an empty list. A bad value throws midway, when layout may already
// hold the new paper size and some of the elements.
bool 读取数据库格式(const Database& db, const QString& format, 通知单版面& layout) {
  Query head = db.query("SELECT 纸宽, 纸长 FROM 通知单类型 WHERE 类型名称 = ?", {format});
  if (!head.next()) return false;
  layout.纸宽 = 行数值(head, "纸宽", false);
  layout.纸长 = 行数值(head, "纸长", false);
  // This order is also the drawing order. It matters beyond overlap: an element without a font
  // name is drawn in the font that the element before it left on the canvas.
  Query q = db.query(
      "SELECT sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType FROM 通知单类型设置 "
      "WHERE 类型名称 = ? ORDER BY iIndex, ID",
      {format});
  layout.元素.clear();
  while (q.next()) {
    通知单元素信息 e;
    if (q.isNull("sFieldName")) throw 版面载入错误(QStringLiteral("无效使用 Null"));
    e.sFieldName = q.text("sFieldName");
    e.iIndex = int(行数值(q, "iIndex", true));
    e.iYesNo = int(行数值(q, "iYesNo", true));
    e.dx = 行数值(q, "dx", true);
    e.dy = 行数值(q, "dy", true);
    e.dX1 = 行数值(q, "dX1", true);
    e.dY1 = 行数值(q, "dY1", true);
    e.sFontName = q.text("sFontName");
    e.dFontsize = 行数值(q, "dFontsize", false);
    e.sDataType = q.text("sDataType");
    layout.元素.push_back(e);
  }
  return true;
}

void 读取布局文件值(const QString& path, std::vector<通知单元素信息>& elements) {
  读取布局文本值(textfile::readText(path), elements);
}

// Counts off ten values at a time without regard to line ends, so one value too many or too few in
// a line shifts everything after it. The elements are appended to what the vector holds, and those
// read before an error stay in it.
void 读取布局文本值(const QString& text, std::vector<通知单元素信息>& elements) {
  const QStringList v = 文件值(text);
  for (qsizetype i = 0; i < v.size(); i += 10) {
    if (v.size() - i < 10) throw 版面载入错误(k超出文件尾);
    通知单元素信息 e;
    e.sFieldName = v[i];
    e.iIndex = 文件整数(v[i + 1]);
    e.iYesNo = 文件整数(v[i + 2]);
    e.dx = 文件数(v[i + 3]);
    e.dy = 文件数(v[i + 4]);
    e.dX1 = 文件数(v[i + 5]);
    e.dY1 = 文件数(v[i + 6]);
    e.sFontName = v[i + 7];
    e.dFontsize = 文件数(v[i + 8]);
    e.sDataType = v[i + 9];
    elements.push_back(e);
  }
}

// The first two values are width and length, on one line or on two; further values are ignored.
// With a single value the width is already stored when the exception is thrown.
void 读取纸张文件(const QString& path, 通知单版面& layout) {
  const QStringList v = 文件值(textfile::readText(path));
  if (v.isEmpty()) throw 版面载入错误(k超出文件尾);
  layout.纸宽 = 文件数(v[0]);
  if (v.size() < 2) throw 版面载入错误(k超出文件尾);
  layout.纸长 = 文件数(v[1]);
}

// Matches 收费项目 against the display names of SetupSFXM, whereas 读取格式项目条目 matches the same column
// against the codes DH. The reader has to fit what the format stores there.
QStringList 读取格式显示名称(const Database& db, const QString& format) {
  QStringList out;
  Query q = db.query(
      "SELECT DISTINCT t.收费项目 FROM 通知单类型对应收费项目 t WHERE t.类型 = ? AND t.收费项目 IN "
      "(SELECT 显示名称 FROM SetupSFXM WHERE 显示名称 IS NOT NULL) ORDER BY t.收费项目",
      {format});
  while (q.next()) out << q.text(0);
  return out;
}

// One marked display name yields the code of every SetupSFXM item that shares it. Sorting by
// length before text puts "2" ahead of "10", which a plain text order would reverse.
QStringList 读取显示明细项目(const Database& db, const QString& format) {
  QStringList out;
  const Dialect& d = db.dialect();
  Query q = db.query("SELECT x.DH, " + d.length("x.DH") +
                         " AS L FROM 通知单类型对应收费项目 t INNER JOIN SetupSFXM x ON x.显示名称 = t.收费项目 "
                         "WHERE t.类型 = ? AND t.显示明细 = 1 ORDER BY L, x.DH",
                     {format});
  while (q.next()) out << q.text("DH");
  return out;
}

// Each entry has the form "code name". 项目逐行 finds an entry of List1 by the part before its first
// blank, so a code containing a blank could not be found there.
QStringList 读取格式项目条目(const Database& db, const QString& format) {
  QStringList out;
  const Dialect& d = db.dialect();
  // One entry per row of the format's items: an item named twice is listed twice.
  Query q = db.query("SELECT x.DH, x.XM, " + d.length("x.DH") +
                         " AS L FROM 通知单类型对应收费项目 t "
                         "JOIN SetupSFXM x ON x.DH = t.收费项目 WHERE t.类型 = ? ORDER BY L, x.DH, t.ID",
                     {format});
  while (q.next()) out << q.text("DH") + " " + q.text("XM");
  return out;
}

// ---- number forms -----------------------------------------------------------

QString 通用数字(const Money& v) {
  // Drops the zero before the point and keeps one place for the sign: 0.5 becomes " .5", -0.5
  // becomes "-.5" and 12 becomes " 12". Callers that measure a width trim the leading blank first.
  QString s = v.toPlainString();
  if (s.startsWith("0.")) s = s.mid(1);
  else if (s.startsWith("-0.")) s = "-" + s.mid(2);
  return v.isNegative() ? s : " " + s;
}

// Passes the value through single precision and keeps seven significant digits: 1234567.89 is held
// as 1234567.875 and comes back as 1234568. Amounts of money are not sent through here, only
// readings and consumption.
Money 单精度(const Money& v) {
  if (v.isZero()) return v;
  // The nearest single, then its seven significant digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", double(float(v.toDouble())));
  return Money::fromDouble(std::strtod(text, nullptr));
}

// Brings numbers, and texts that can be read as numbers, to the one plain form of Money. NULL
// gives an empty text, and any other text is returned unchanged, its blanks included.
QString 数值文本(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return Money::fromVariant(v).toPlainString();
    default: {
      const QString t = v.toString();
      if (const auto m = Money::parse(t.trimmed()); m && !t.trimmed().isEmpty()) return m->toPlainString();
      return t;
    }
  }
}

// Unlike 数字两位小数, this keeps a text that is no number, so a remark stored in a number field is
// still printed.
QString 两位小数文本(const QString& text) {
  if (text.trimmed().isEmpty()) return text;
  if (const auto m = Money::parse(text.trimmed())) return m->toString2();
  return text;
}

namespace {
// A text read as a number with two decimals; a text that is no number (the
// empty one too) gives nothing to print.
QString 数字两位小数(const QString& text) {
  if (const auto m = Money::parse(text)) return m->toString2();
  return {};
}
}  // namespace

// ---- the data set -------------------------------------------------------------

namespace {

// The whole trimmed text has to fit one of the forms. A date followed by a time fits none, which
// is why 单据字段 passes only the first ten characters.
std::optional<QDate> 读日期(const QString& t) {
  for (const char* f : {"yyyy-MM-dd", "yyyy-M-d", "yyyy/M/d", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return std::nullopt;
}

// The start and end date of a period "从<start>至<end>止": the text from its
// second character to the first "至", and the text between the first "至"
// and the first "止". A period not of that form fails the whole read, as the
// server's date conversion does.
std::pair<QDate, QDate> 期间(const QString& range) {
  const qsizetype to = range.indexOf(QStringLiteral("至"));
  const qsizetype stop = range.indexOf(QStringLiteral("止"));
  // In "从2024-01-01至2024-03-31止" the first "至" is at 11 and "止" at 22, so mid(1, 10) and mid(12,
  // 10) are the two dates. The first character is skipped without being checked.
  const std::optional<QDate> from = to >= 1 ? 读日期(range.mid(1, to - 1)) : std::nullopt;
  const std::optional<QDate> end = to >= 0 && stop > to ? 读日期(range.mid(to + 1, stop - to - 1)) : std::nullopt;
  if (!from || !end) throw std::runtime_error(QStringLiteral("日期范围“%1”不能转换为日期").arg(range).toStdString());
  return {*from, *end};
}

// Shared by both queries of 读取通知单数据, so each must call the charge table w and the joined parking
// table c. The c columns are NULL when no parking record matches DJ_ID.
const char* const kDataColumns =
    "w.ZJ_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.日期范围, w.表具种类, w.表具编号, w.上次抄见数, w.本次抄见数, w.实耗数, "
    "w.单价, w.倍率, w.固定补贴金额, w.附加费率, w.附加费, w.分摊金额, w.备注, w.费用说明, w.帐期, c.车位编号, "
    "c.车库编号, c.牌照号, c.停车证编号";

}  // namespace

// With 按显示名 the charges are gathered into 项目, one entry per display name (and unit price with
// 分单价), and selected rows are also copied to 明细. Otherwise each charge row becomes one record of
// 应收. 合计文本 is worked out from all rows in both cases.
通知单数据 读取通知单数据(const Database& db, qint64 ID, bool 按显示名, const QStringList& 显示明细项目,
                          const 通知单读取方式& how) {
  const bool 分单价 = how.分单价;
  通知单数据 d;
  Money total;
  bool 有金额 = false;  // SUM over rows without any amount is no amount at all
  if (按显示名) {
    Query q = db.query(QStringLiteral("SELECT ") + kDataColumns +
                           ", x.DH, x.XM, x.显示名称 FROM WYZJ w LEFT JOIN SetupSFXM x ON x.DH = w.ZJ_LX "
                           "LEFT JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID WHERE w.收费通知ID = ? "
                           "ORDER BY x.显示名称, w.单价, w.ZJ_ID",
                       {ID});
    struct 组 {
      通知单项目信息 r;
      QString 起月, 止月;
      std::optional<QDate> 起, 止;
    };
    std::vector<组> groups;
    // Maps a name and price key to a position in groups, so the groups keep the order in which the
    // query first meets them.
    std::map<std::pair<QString, QString>, size_t> index;
    const QSet<QString> detail(显示明细项目.begin(), 显示明细项目.end());
    while (q.next()) {
      const Money je = q.money("ZJ_JE");
      total += je;
      有金额 = 有金额 || !q.isNull("ZJ_JE");
      // This test must stay below the summing, or the total would lose the amounts of unknown
      // items.
      if (q.isNull("DH")) continue;  // an item SetupSFXM does not know counts in the total only
      const QString name = q.text("显示名称");
      // Without 分单价 the key is empty and rows with different prices share a group. With it, a NULL
      // price gets the key "null" and does not merge with a price of 0.
      const QString priceKey =
          !分单价 ? QString() : q.isNull("单价") ? QString("null") : q.money("单价").toPlainString();
      auto [it, added] = index.try_emplace({name, priceKey}, groups.size());
      if (added) {
        groups.push_back({});
        groups.back().r.显示名称 = name;
        if (分单价) groups.back().r.单价 = q.money("单价");
      }
      // Taken only after the push_back above, which can move the groups in memory and leave an
      // earlier reference dangling.
      组& g = groups[it->second];
      g.r.ZJ_JE += je;
      if (分单价) g.r.实耗数 += q.money("实耗数");
      const QString month = q.text("ZJ_CNY");
      if (!month.isEmpty()) {
        // Months are compared as text, which gives calendar order only while they share one
        // fixed-width form such as "202403".
        if (g.起月.isEmpty() || month < g.起月) g.起月 = month;
        if (g.止月.isEmpty() || month > g.止月) g.止月 = month;
      }
      if (!q.isNull("日期范围")) {
        const auto [from, to] = 期间(q.text("日期范围"));
        if (!g.起 || from < *g.起) g.起 = from;
        if (!g.止 || to > *g.止) g.止 = to;
      }
      // An empty list of detail items selects no rows unless 无明细项目取全部 is set, in which case it
      // selects every row that reached this point.
      if (detail.contains(q.text("ZJ_LX")) || (detail.isEmpty() && how.无明细项目取全部)) {
        通知单明细信息 m;
        m.ZJ_LX = q.text("ZJ_LX");
        m.XM = q.text("XM");
        m.ZJ_CNY = month;
        m.ZJ_JE = je;
        m.日期范围 = q.text("日期范围");
        m.表具种类 = q.text("表具种类");
        m.表具编号 = q.text("表具编号");
        m.上次抄见数 = q.money("上次抄见数");
        m.本次抄见数 = q.money("本次抄见数");
        m.实耗数 = q.money("实耗数");
        m.单价 = q.money("单价");
        m.倍率 = 数值文本(q.value("倍率"));
        m.固定补贴金额 = 数值文本(q.value("固定补贴金额"));
        m.附加费率 = 数值文本(q.value("附加费率"));
        m.附加费 = 数值文本(q.value("附加费"));
        m.分摊金额 = 数值文本(q.value("分摊金额"));
        m.备注 = q.text("备注");
        m.费用说明 = q.text("费用说明");
        m.车位编号 = q.text("车位编号");
        m.车库编号 = q.text("车库编号");
        m.牌照号 = q.text("牌照号");
        m.停车证编号 = q.text("停车证编号");
        m.帐期 = 数值文本(q.value("帐期"));
        d.明细.push_back(std::move(m));
      }
    }
    for (组& g : groups) {
      // Months 202401 to 202403 give "202401-202403", a single month is shown once, and a group
      // without any month shows "-".
      g.r.项目应收年月 = g.起月 == g.止月 ? (g.起月.isEmpty() ? QString("-") : g.起月) : g.起月 + "-" + g.止月;
      QString range;
      // The earliest start and latest end make one span, and gaps between the rows' periods are
      // not shown. A group without periods is left with "至" alone.
      if (g.起) range += (how.期间只用至 ? "" : "从") + g.起->toString("yyyy-MM-dd");
      range += "至";
      if (g.止) range += g.止->toString("yyyy-MM-dd") + (how.期间只用至 ? "" : "止");
      g.r.日期范围 = range;
      d.项目.push_back(std::move(g.r));
    }
    // The blank group has an empty display name, and as the list is no longer empty, code that
    // expects at least one group still finds one.
    if (d.项目.empty() && how.无行留空组) d.项目.push_back({});
    d.明细标志 = !d.明细.empty();
  } else {
    Query q = db.query(QStringLiteral("SELECT ") + kDataColumns +
                           " FROM WYZJ w LEFT JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID WHERE w.收费通知ID = ? "
                           "ORDER BY w.ZJ_LX, w.ZJ_ID",
                       {ID});
    while (q.next()) {
      通知单应收信息 r;
      // A NULL code becomes "0", so an element stored for the item "0" also picks up these rows;
      // with 空代号留空 they stay without a code.
      r.ZJ_LX = q.isNull("ZJ_LX") && !how.空代号留空 ? QString("0") : q.text("ZJ_LX");
      r.上次抄见数 = q.money("上次抄见数");
      r.本次抄见数 = q.money("本次抄见数");
      r.实耗数 = q.money("实耗数");
      r.单价 = q.money("单价");
      r.ZJ_JE = q.money("ZJ_JE");
      total += r.ZJ_JE;
      有金额 = 有金额 || !q.isNull("ZJ_JE");
      r.日期范围 = q.text("日期范围");
      r.费用说明 = q.text("费用说明");
      r.倍率 = 数值文本(q.value("倍率"));
      r.固定补贴金额 = 数值文本(q.value("固定补贴金额"));
      r.附加费率 = 数值文本(q.value("附加费率"));
      r.附加费 = 数值文本(q.value("附加费"));
      r.分摊金额 = 数值文本(q.value("分摊金额"));
      r.表具种类 = q.text("表具种类");
      r.表具编号 = q.text("表具编号");
      r.车位编号 = q.text("车位编号");
      r.车库编号 = q.text("车库编号");
      r.牌照号 = q.text("牌照号");
      r.停车证编号 = q.text("停车证编号");
      r.ZJ_CNY = q.text("ZJ_CNY");
      r.帐期 = 数值文本(q.value("帐期"));
      d.应收.push_back(std::move(r));
    }
    // The blank record makes a whole-column element draw one row even without charges; its zero
    // readings appear as "--" unless 项目数值原样 is set.
    if (d.应收.empty()) d.应收.push_back({});
  }
  // Without any amount the text is "0"; amounts that cancel out still go through toString2 and
  // keep their two decimals.
  d.合计文本 = 有金额 ? total.toString2() : QString("0");
  return d;
}

// ---- drawing ------------------------------------------------------------------

namespace {

// Draws one page. It keeps references to the canvas and the content, so both must outlive it. The
// canvas font and the line height h carry over from element to element, which makes the order of
// the steps in run() matter.
class 绘制器 {
 public:
  绘制器(Canvas& s, int bl, const 通知单绘制内容& c) : S(s), BL(bl), c(c) {}

  绘制结果 run() {
    if (!c.元素) return out;
    for (const 通知单元素信息& e : *c.元素) {
      // Only -1 means visible; 0 and any other value skip the element, its font change included.
      if (e.iYesNo != -1) continue;
      步骤(e, "字体", [&] {
        // An empty font name leaves both font and size as they are, so a stored size has no effect
        // without a name.
        if (!e.sFontName.isEmpty()) {
          S.FontName(e.sFontName);
          S.FontSize(e.dFontsize / BL);
        }
      });
      // Measured after the font step, because 行 spaces the rows of this element by the height of
      // its own font.
      h = float(S.TextHeight(QStringLiteral("等")) / BL);
      步骤(e, "", [&] { 画(e); });
    }
    return out;
  }

 private:
  // Runs one step of an element. With 错误中止 an exception leaves run() and ends the page; otherwise
  // it is noted with the element's name and kind and drawing goes on. A failed font step does not
  // prevent the element from being drawn with the font the canvas then has.
  void 步骤(const 通知单元素信息& e, const QString& what, const std::function<void()>& fn) {
    if (c.错误中止) return fn();
    try {
      fn();
    } catch (...) {
      QString text = currentExceptionText();
      out.未画出 << QStringLiteral("%1（%2）%3：%4").arg(e.sFieldName).arg(e.iIndex).arg(what, text);
    }
  }
  void 未画(const 通知单元素信息& e, const QString& why) {
    out.未画出 << QStringLiteral("%1（%2）：%3").arg(e.sFieldName).arg(e.iIndex).arg(why);
  }

  void 写(double x, double y, const QString& text) {
    if (text.isEmpty()) return;  // nothing to see; the position is the next text's
    S.CurrentX(x);
    S.CurrentY(y);
    S.Print(text);
  }

  // Row j of a multi-row element whose first row stands at `base`, 1.5 line
  // heights a row; rows below the paper run past its bottom.
  void 行(int j, double x, double base, const QString& text, bool rightAligned = false, double w = 0) {
    // With h = 4 and base = 50, rows 0, 1 and 2 stand at 50, 56 and 62. For right-aligned text x
    // is the right edge and w the width to step back.
    写(rightAligned ? x - w : x, base + j * 1.5 * double(h), text);
  }

  void 画(const 通知单元素信息& e) {
    const double X = e.dx / BL, Y = e.dy / BL;
    switch (e.iIndex) {
      case k图片: {
        // A relative path is resolved against 图片目录 when that is set, otherwise against the working
        // directory of the process. An unreadable picture is reported and the page goes on.
        QString path = e.sDataType;
        if (QFileInfo(path).isRelative() && !c.图片目录.isEmpty()) path = QDir(c.图片目录).filePath(path);
        const QImage image(path);
        if (image.isNull()) return 未画(e, "图片文件 " + e.sDataType + " 无法读取");
        S.PaintPicture(image, e.dx, e.dy);
        return;
      }
      case k单据字段: return 单据字段(e, X, Y);
      case k管理处信息: {
        S.CurrentX(X);
        S.CurrentY(Y);
        const std::map<QString, QString> office = {{"区域名称", c.区域名称}, {"办公地点", c.办公地点},
                                                   {"联系电话", c.联系电话}, {"收款单位", c.收款单位},
                                                   {"收款银行", c.收款银行}, {"收款账号", c.收款账号}};
        if (auto it = office.find(e.sFieldName); it != office.end()) S.Print(it->second);
        return;
      }
      case k线: S.Line(e.dx / BL, e.dy / BL, e.dX1 / BL, e.dY1 / BL); return;
      case k文字: return 写(X, Y, e.sDataType);
      case k收费项目字段: return c.按显示名 ? 项目按显示名(e) : 项目逐行(e);
      case k打印日期字段: return 写(X, Y, c.今天.toString("yyyy-MM-dd"));
      case k合计字段: {
        const QString total = c.数据 ? c.数据->合计文本 : QString();
        // The stored place of a total is its right edge, so the text starts one text width to the
        // left, and short and long totals end at the same point.
        return 写(X - S.TextWidth(total), Y, total);
      }
      case k大写金额字段: return 写(X, Y, 金额大写Var(c.数据 ? c.数据->合计文本 : QString()));
      case k条码: {
        // Only the ASCII digits of the notice number are encoded; letters, dashes and full-width
        // digits are left out of the barcode.
        QString code;
        for (QChar ch : c.通知单号码)
          if (ch >= '0' && ch <= '9') code += ch;
        if (code.isEmpty()) return 未画(e, "没有通知单号码，条码未画");
        BarPrint(S, BL, code, e.dx, e.dy);
        return;
      }
      case k明细项目: return c.画明细项目 ? 明细(e) : void();
      default: return;
    }
  }

  // First finds the value by field name, then shapes it by the type in sDataType. Without a list
  // record only 单据付款日期 has a value. An unknown field gives an empty text, and an unknown type
  // prints nothing.
  void 单据字段(const 通知单元素信息& e, double X, double Y) {
    QString v;
    if (const 通知单行信息* r = c.列表记录) {
      const QString& n = e.sFieldName;
      if (n == "合同编号") v = r->合同编号;
      else if (n == "客户编号") v = r->客户编号;
      else if (n == "客户名称") v = r->客户名称;
      else if (n == "座落") v = r->座落;
      else if (n == "单据年月") v = r->单据年月;
      else if (n == "本月应收") v = r->本月应收;
      else if (n == "合计金额") v = r->合计金额;
      else if (n == "大写") v = r->大写;
      else if (n == "生成日期") v = r->生成日期;
      // The area in its shortest decimal form, all its decimals kept.
      else if (n == "面积") v = QString::number(r->面积, 'g', 15);
      else if (n == "单据付款日期") v = c.付款日期.toString("yyyy-MM-dd");
    } else if (e.sFieldName == "单据付款日期") {
      v = c.付款日期.toString("yyyy-MM-dd");
    }
    const QString& t = e.sDataType;
    if (t == "T" || t == "N") return 写(X, Y, v);
    if (t == "YYYY" || t == "MM" || t == "DD") {
      std::optional<QDate> d = 读日期(v.left(10));
      // "202403" fits no date form by itself; with "01" added it reads as 2024-03-01, enough for
      // the year and month parts, while DD gives "01".
      if (!d && v.size() == 6) d = 读日期(v + "01");  // a month "YYYYMM"
      if (!d) return 未画(e, "“" + v + "”不是日期");
      return 写(X, Y, d->toString(t == "YYYY" ? "yyyy" : t == "MM" ? "MM" : "dd"));
    }
    if (t == "C") {
      const auto m = Money::parse(v.trimmed());
      return 写(X, Y, m && !v.trimmed().isEmpty() ? m->toString2() : v);
    }
    // L4 and R2 cut by position without checking for a date: "202403" gives "2024" and "03".
    if (t == "L4") return 写(X, Y, v.left(4));
    if (t == "R2") return 写(X, Y, v.right(2));
  }

  // ---- charge-item fields ----

  void 项目按显示名(const 通知单元素信息& e) {
    static const QStringList fields = {"收费项目名称", "项目应收年月", "本月应收", "日期范围", "显示单价", "显示实耗数"};
    QString field;
    for (const QString& f : fields)
      if (e.sFieldName.startsWith(f)) {
        field = f;
        break;
      }
    if (field.isEmpty() || !c.数据) return;
    if (!c.汇总分单价 && (field == "显示单价" || field == "显示实耗数")) return;  // groups without a price
    // In "本月应收_水费" the part after the first underscore names the group, here 水费. Without an
    // underscore the whole field name is compared with the display names.
    const qsizetype us = e.sFieldName.indexOf('_');
    const QString name = us < 0 ? e.sFieldName : e.sFieldName.mid(us + 1);
    int line = 0;
    // Every group of the display name (one per unit price), 1.5 lines apart.
    for (const 通知单项目信息& r : c.数据->项目) {
      if (r.显示名称 != name) continue;
      QString v;
      if (field == "收费项目名称") v = r.显示名称;
      else if (field == "项目应收年月") v = r.项目应收年月;
      else if (field == "本月应收") v = r.ZJ_JE.toString2();
      else if (field == "日期范围") v = r.日期范围;
      else if (field == "显示单价") v = r.单价.toString4();
      else v = r.实耗数.toString(0);
      行(line++, e.dx / BL, e.dy / BL, v);
    }
  }

  // Draws a column of the charge records. A field name with an underscore restricts it to one
  // item, whose code is taken from sDataType; without one, every record is drawn.
  void 项目逐行(const 通知单元素信息& e) {
    // Tested in this order: 附加费率 before 附加费.
    static const QStringList fields = {"收费项目名称", "项目应收年月", "日期范围", "费用说明", "账期",
                                       "单价", "实耗数", "上月抄见数", "本月抄见数", "本月应收",
                                       "倍率", "固定补贴金额", "附加费率", "附加费", "分摊数",
                                       "表具种类", "表具编号", "牌照号", "停车证编号", "车位编号", "车库编号"};
    static const QSet<QString> right = {"单价", "实耗数", "上月抄见数", "本月抄见数", "本月应收",
                                        "倍率", "固定补贴金额", "附加费率", "附加费", "分摊数"};
    QString field;
    for (const QString& f : fields)
      if (e.sFieldName.startsWith(f)) {
        field = f;
        break;
      }
    if (field.isEmpty() || !c.数据) return;
    const bool item = e.sFieldName.contains('_');
    QString code;
    if (item) {
      // The item is stored as "code name"; without the blank it names no item.
      const qsizetype blank = e.sDataType.indexOf(' ');
      if (blank < 0) return;
      code = e.sDataType.left(blank);
    }
    int line = 0;
    for (size_t j = 0; j < c.数据->应收.size(); ++j) {
      const 通知单应收信息& r = c.数据->应收[j];
      if (item && r.ZJ_LX != code) continue;
      // For one item the matching records are packed from row 0; a whole column uses the record's
      // own index, so columns side by side stay level. The row is used up even when nothing is
      // written for it.
      const int row = item ? line++ : int(j);
      bool write = true;
      // v is the text printed and raw the text whose width places it when the field is
      // right-aligned. A branch for such a field must set both, or the text would start at the
      // stored place.
      QString v, raw;
      // A number without a format is placed by its general text without
      // the sign's blank (".5" for 0.5, "-2" for -2).
      auto general = [](const Money& m) { return 通用数字(m).trimmed(); };
      auto reading = [&](const Money& m) {
        raw = general(m);
        // A zero is printed as "--" but still placed by the width of the zero's own text.
        v = m.isZero() ? QString("--") : 通用数字(m);
      };
      // A number after its blank; right-aligned by the number alone.
      auto number = [&](const Money& m) {
        v = 通用数字(m);
        raw = v.trimmed();
      };
      // The branches are tried in order, so those for 项目数值原样 must stand before the plain branch of
      // the same field, or the option would have no effect.
      if (field == "收费项目名称") {
        write = false;
        // Prints the whole "code name" entry whose code matches; a record whose code is not in
        // List1 gets no name.
        for (const QString& entry : c.List1)
          if (entry.section(' ', 0, 0) == r.ZJ_LX) {
            v = entry;
            write = true;
            break;
          }
      } else if (field == "项目应收年月") v = r.ZJ_CNY;
      else if (field == "日期范围") v = r.日期范围;
      else if (field == "费用说明") v = r.费用说明;
      else if (field == "账期") v = r.帐期;
      else if (c.项目数值原样 && field == "单价") number(r.单价);
      else if (field == "单价") raw = r.单价.toPlainString(), v = r.单价.toString2();
      else if (c.项目数值原样 && field == "实耗数") number(单精度(r.实耗数));
      else if (field == "实耗数") raw = general(单精度(r.实耗数)), v = 通用数字(单精度(r.实耗数));
      else if (c.项目数值原样 && field == "上月抄见数") number(单精度(r.上次抄见数));
      else if (c.项目数值原样 && field == "本月抄见数") number(单精度(r.本次抄见数));
      else if (c.项目数值原样 && field == "本月应收") number(r.ZJ_JE);
      else if (field == "上月抄见数") reading(单精度(r.上次抄见数));
      else if (field == "本月抄见数") reading(单精度(r.本次抄见数));
      else if (field == "本月应收") reading(r.ZJ_JE);
      else if (field == "倍率") v = raw = r.倍率;
      else if (c.项目数值原样 && field == "固定补贴金额") v = raw = r.固定补贴金额;
      else if (field == "固定补贴金额") raw = r.固定补贴金额, v = 两位小数文本(r.固定补贴金额);
      else if (field == "附加费率") v = raw = r.附加费率;
      else if (field == "附加费") v = raw = r.附加费;
      else if (field == "分摊数") v = raw = r.分摊金额;
      else if (field == "表具种类") v = r.表具种类;
      else if (field == "表具编号") v = r.表具编号;
      else if (field == "牌照号") v = r.牌照号;
      else if (field == "停车证编号") v = r.停车证编号;
      else if (field == "车位编号") v = r.车位编号;
      else if (field == "车库编号") v = r.车库编号;
      if (!write) continue;
      if (right.contains(field)) {
        const double w = S.TextWidth(raw);
        行(row, e.dx / BL, e.dy / BL, v, true, w / BL);
      } else {
        行(row, e.dx / BL, e.dy / BL, v);
      }
    }
  }

  // ---- detail-line fields ----

  void 明细(const 通知单元素信息& e) {
    // Detail lines exist only in data read with 按显示名, so in the other mode these elements draw
    // nothing.
    if (!c.按显示名 || !c.数据 || !c.数据->明细标志) return;
    static const QSet<QString> names = {"明细项目名称", "明细应收年月", "明细本月应收", "明细日期范围", "表具种类",
                                        "表具编号", "上月抄见数", "本月抄见数", "实耗数", "单价", "倍率",
                                        "固定补贴金额", "附加费率", "附加费", "分摊数", "备注", "说明",
                                        "车库编号", "车位编号", "牌照号", "停车证编号", "账期"};
    const QString& f = e.sFieldName;
    if (!names.contains(f)) return;
    for (size_t j = 0; j < c.数据->明细.size(); ++j) {
      const 通知单明细信息& r = c.数据->明细[j];
      // With 物业明细横线 set, rows whose item name contains 物业 show "--" for consumption, unit price,
      // multiplier and fixed subsidy.
      const bool property = c.物业明细横线 && r.XM.contains(QStringLiteral("物业"));
      QString v;
      if (f == "明细项目名称") v = r.XM;
      else if (f == "明细应收年月") v = r.ZJ_CNY;
      else if (f == "明细本月应收") v = r.ZJ_JE.toString2();
      else if (f == "明细日期范围") v = r.日期范围;
      else if (f == "表具种类") v = r.表具种类;
      else if (f == "表具编号") v = r.表具编号;
      else if (f == "上月抄见数") v = r.上次抄见数.isZero() ? "--" : 通用数字(单精度(r.上次抄见数));
      else if (f == "本月抄见数") v = r.本次抄见数.isZero() ? "--" : 通用数字(单精度(r.本次抄见数));
      else if (f == "实耗数") v = property ? "--" : 通用数字(单精度(r.实耗数));
      else if (f == "单价") v = property ? "--" : r.单价.toString2();
      else if (f == "倍率") v = property ? "--" : r.倍率;
      else if (f == "固定补贴金额") v = property ? "--" : 数字两位小数(r.固定补贴金额);
      else if (f == "附加费率") v = r.附加费率;
      else if (f == "附加费") v = r.附加费;
      else if (f == "分摊数") v = r.分摊金额;
      else if (f == "备注") v = r.备注;
      else if (f == "说明") v = r.费用说明;
      else if (f == "车库编号") v = r.车库编号;
      else if (f == "车位编号") v = r.车位编号;
      else if (f == "牌照号") v = r.牌照号;
      else if (f == "停车证编号") v = r.停车证编号;
      else if (f == "账期") v = r.帐期;
      // An empty value leaves its row blank instead of closing the gap, since the row is the
      // record's index; so all detail columns stay level.
      if (v.isEmpty()) continue;
      行(int(j), e.dx / BL, e.dy / BL, v);
    }
  }

  Canvas& S;
  int BL;
  const 通知单绘制内容& c;
  float h = 0;
  绘制结果 out;
};

// Codabar patterns: bar, space, bar, space, bar, space, bar; 1 = wide.
const char* 条码图案(QChar ch) {
  // '3' is "1100000": a wide bar, a wide space, then five narrow parts. Any character without a
  // pattern gives nullptr, which BarPrint passes over.
  switch (ch.unicode()) {
    case '0': return "0000011";
    case '1': return "0000110";
    case '2': return "0001001";
    case '3': return "1100000";
    case '4': return "0010010";
    case '5': return "1000010";
    case '6': return "0100001";
    case '7': return "0100100";
    case '8': return "0110000";
    case '9': return "1001000";
    case 'A': return "0011010";
    case 'B': return "0101001";
    default: return nullptr;
  }
}

}  // namespace

绘制结果 PrintSource(Canvas& Source, int BL, const 通知单绘制内容& c) {
  // BL divides every coordinate in the drawing code, so a value below 1 is raised to 1 to rule out
  // a division by zero.
  if (BL < 1) BL = 1;
  return 绘制器(Source, BL, c).run();
}

// Draws the digits as a Codabar symbol 7 mm high with its top-left corner at (X, Y), before
// scaling by BL.
void BarPrint(Canvas& Source, int BL, const QString& BarCode, double X, double Y) {
  const float bl = float(BL < 1 ? 1 : BL);
  const float mag = 1.7f;
  const float narrowBar = 0.165f * mag / bl, wideBar = 0.455f * mag / bl;
  const float narrowSpace = 0.264f * mag / bl, wideSpace = 0.617f * mag / bl;
  const float gap = 0.33f * mag / bl, height = 7.0f / bl;
  const double bottom = (Y + 7) / bl;
  Source.PSet(X / bl, bottom, QColor(255, 255, 255));
  // Drawing starts from the canvas position after the white point, and x then follows the right
  // edge of the last bar.
  double x = Source.CurrentX();
  // A and B are the start and stop characters that a Codabar symbol needs around its digits.
  const QString symbol = "A" + BarCode + "B";
  for (QChar ch : symbol) {
    const char* p = 条码图案(ch);
    if (!p) continue;
    for (int i = 0; i < 7; i += 2) {
      // Even places of the pattern are bars, odd ones spaces; before the first bar comes the gap
      // between characters instead. At BL 1 a '0' takes 0.561 for the gap, 1.615 for bars and
      // 1.9465 for spaces, about 4.12 mm.
      const double left = x + (i == 0 ? double(gap) : double(p[i - 1] == '1' ? wideSpace : narrowSpace));
      const double w = p[i] == '1' ? wideBar : narrowBar;
      Source.Line(left, bottom - height, left + w, bottom, QColor(0, 0, 0), LineShape::FilledBox);
      x = left + w;
    }
  }
}

// ---- printing a range ---------------------------------------------------------

打印结果 打印通知单(Canvas& printer, int from, int to, const std::function<通知单绘制内容(int)>& prepare, int 线宽) {
  打印结果 r;
  for (int p = from; p <= to; ++p) {
    通知单绘制内容 c;
    // The data of a page is fetched before the page is begun. If that fails, the whole document is
    // dropped, pages already drawn included, although 已打印 keeps their count.
    try {
      c = prepare(p);
    } catch (...) {
      printer.KillDoc();
      r.问题 = QStringLiteral("第 %1 张通知单的数据无法读取，打印已取消：%2").arg(p).arg(currentExceptionText());
      return r;
    }
    // A new page is begun only between notices, so the document does not open with a blank sheet.
    // Scale and pen width are set again for every page.
    if (p > from) printer.NewPage();
    printer.ScaleMode(ScaleUnit::Millimeters);
    if (线宽 > 0) printer.DrawWidth(线宽);
    const 绘制结果 drawn = PrintSource(printer, 1, c);
    for (const QString& s : drawn.未画出) r.未画出 << QStringLiteral("第%1张：%2").arg(p).arg(s);
    ++r.已打印;
  }
  printer.EndDoc();
  r.完成 = true;
  return r;
}

// ---- the detail list ----------------------------------------------------------

namespace {
QString 百分比(const Money& share, const Money& total) {
  // share / total in hundredths of a percent, rounded half away from zero.
  const __int128 num = __int128(share.raw()) * 10000;
  // The total must not be 0, which the caller checks. For 2 of 3, 20000 / 3 leaves 6666 with
  // remainder 2; twice the remainder reaches 3, so the result is 6667, shown as "66.67%".
  const __int128 den = __int128(total.raw());
  __int128 q = num / den;
  const __int128 rem = num % den;
  if (rem != 0 && 2 * (rem < 0 ? -rem : rem) >= (den < 0 ? -den : den)) q += ((num < 0) != (den < 0)) ? -1 : 1;
  return Money::fromRaw(std::int64_t(q) * 100).toString2() + "%";
}
}  // namespace

QString 明细尾部文件(const QString& folder, const QString& format) {
  return QDir(folder).filePath(format + "明细清单尾部.INI");
}

QString 读取明细尾部(const QString& path) {
  const QStringList lines = textfile::readLines(path);
  // Empty lines before the first text are lost; the rest are joined once.
  qsizetype first = 0;
  while (first < lines.size() && lines[first].isEmpty()) ++first;
  return lines.mid(first).join('\n');
}

bool 保存明细尾部(const QString& path, const QString& text) {
  QString t = text;
  // Existing CR LF pairs are first reduced to LF, otherwise the next step would turn them into CR
  // CR LF.
  t.replace("\r\n", "\n");
  t.replace('\n', "\r\n");
  return textfile::writeText(path, t + "\r\n");
}

// Reads the charge rows of one notice as text cells, 13 per row for 租赁 and 4 otherwise, with the
// amount ZJ_JE last in both. Empty keys mean all items; otherwise they are display names or codes,
// depending on 按显示名.
明细清单 读取明细清单(const Database& db, qint64 ID, bool 租赁, bool 按显示名, const QStringList& keys,
                      bool 联车位) {
  明细清单 out;
  QString sql =
      "SELECT x.显示名称, w.表具编号, w.上次抄见数, w.本次抄见数, w.抄表日期, w.倍率, w.实耗数, w.单价, w.固定补贴金额, "
      "w.分摊金额, w.ZJ_JE, w.ZJ_CNY FROM WYZJ w INNER JOIN SetupSFXM x ON x.DH = w.ZJ_LX ";
  if (联车位)
    sql += "LEFT JOIN 车位申请登记表 c ON c.登记ID = w.DJ_ID "
           "LEFT JOIN 车库名 g ON g.车库编号 = c.车库编号 AND g.管理处 = c.管理处 ";
  sql += "WHERE w.收费通知ID = ?";
  QVariantList params{ID};
  if (!keys.isEmpty()) {
    QStringList marks;
    // One placeholder per key, added in the same order as the parameters; the notice ID must stay
    // first because its placeholder comes earlier in the text.
    for (const QString& k : keys) {
      marks << "?";
      params << k;
    }
    sql += QStringLiteral(" AND %1 IN (%2)").arg(按显示名 ? "x.显示名称" : "x.DH", marks.join(", "));
  }
  sql += " ORDER BY w.ZJ_CNY, w.ZJ_LX, w.ZJ_ID";
  // The rows are read whole before the share totals are asked for: one
  // connection runs one statement at a time.
  struct 行值 {
    QStringList cells;
    QString month;
    QVariant share;
  };
  std::vector<行值> rows;
  {
    Query q = db.query(sql, params);
    while (q.next()) {
      行值 r;
      QStringList& cells = r.cells;
      auto money2 = [&](const char* f) { return q.isNull(f) ? QString() : q.money(f).toString2(); };
      auto plain = [&](const char* f) { return q.isNull(f) ? QString() : q.money(f).toPlainString(); };
      r.month = q.text("ZJ_CNY");
      if (租赁) {
        cells << q.text("显示名称") << q.text("表具编号") << plain("上次抄见数") << plain("本次抄见数")
              << (q.isNull("抄表日期") ? QString() : q.date("抄表日期").toString("yyyy-MM-dd")) << plain("倍率");
        // A row without a meter number gets three blank cells for consumption, price and product,
        // which keeps the later cells at their fixed positions.
        if (!cells[1].isEmpty()) {
          cells << plain("实耗数") << (q.isNull("单价") ? QString() : q.money("单价").toString(3));
          if (q.isNull("单价") || q.isNull("实耗数")) {
            cells << QString();
          } else {
            // Rounded once, from the exact product, to one decimal.
            const Money own =
                Money::fromWide(Money::roundedQuotient(__int128(q.money("单价").raw()) * q.money("实耗数").raw(),
                                                       __int128(Money::kScale) * 1000, Rounding::HalfToEven) *
                                1000);
            // For 12.5 × 3.3 the exact product 41.25 is a tie and goes to the even tenth, 41.2,
            // shown as "41.20".
            cells << own.toString2();
          }
        } else {
          cells << QString() << QString() << QString();
        }
        // The blank second cell here is cells[10], filled with the percentage further down; adding
        // a cell before it would move that index.
        cells << money2("固定补贴金额") << QString() << money2("分摊金额") << money2("ZJ_JE");
        r.share = q.value("分摊金额");
      } else {
        cells << q.text("显示名称") << plain("ZJ_JE") << q.text("ZJ_CNY") << money2("ZJ_JE");
      }
      rows.push_back(std::move(r));
    }
  }
  Money total;
  for (行值& r : rows) {
    // The percentage relates the row's share to all shares that month under the main meters this
    // meter belongs to. Without a share, a meter number or a total other than 0 the cell stays
    // blank.
    if (租赁 && !r.share.isNull() && !r.cells[1].isEmpty()) {
      const Money groupTotal = Money::fromVariant(db.scalar(
          "SELECT SUM(分摊金额) FROM 差额分摊 WHERE 年月 = ? AND 总表编号 IN "
          "(SELECT 总表编号 FROM 差额分摊 WHERE 表具编号 = ? AND 年月 = ?)",
          {r.month, r.cells[1], r.month}));
      if (!groupTotal.isZero()) r.cells[10] = 百分比(Money::fromVariant(r.share), groupTotal);
    }
    // Adds up the printed two-decimal amounts, so the total agrees with the visible column. It
    // must run before the cells are moved away.
    total += Money::parseOrZero(r.cells.last());
    out.行.push_back(std::move(r.cells));
  }
  // A total of 0 is not reported, whether there were no rows or the amounts cancelled out.
  if (!total.isZero()) {
    out.有合计 = true;
    out.合计 = total.toString2();
  }
  return out;
}

}  // namespace notices
