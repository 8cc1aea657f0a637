/*
 * Carries a notice layout between three forms: database rows, lines of a text file and the
 * elements of a design page, with 通知单元素信息 as the record they share. 版面::载入 turns a record into an
 * element, the editing methods change elements found by uid, and 版面::记录 turns the page back into
 * records for 写布局文件 or 保存通知单布局. Text elements are measured from caption and font, so both must be
 * set before a size or a position derived from it is used. An element left as it was loaded gives
 * back its stored position, so loading and saving alone does not shift it.
 */
#include "notices/notice_layout.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

namespace notices {

// ---- numbers ------------------------------------------------------------------

double 一位小数(double v) {
  // Rounding works on the absolute value, so halves go away from zero: 0.25 gives 0.3 and -0.25
  // gives -0.3. The 1e-9 lifts products that binary arithmetic leaves a hair below the half.
  const double r = std::round(std::abs(v) * 10.0 + 1e-9) / 10.0;
  return v < 0 ? -r : r;
}

QString 一位小数文本(double v) {
  // The position as the layout keeps it, in single precision: 2.35 is held
  // as 2.3499999 and written 2.3. A negative value keeps its sign also when
  // it rounds to zero.
  const double single = double(float(v));
  const double r = 一位小数(single);
  QString s = QString::number(std::abs(r), 'f', 1);
  if (s.startsWith("0.")) s.remove(0, 1);
  return (single < 0 ? "-" : "") + s;
}

int 最小空号(const std::vector<int>& used) {
  // Numbers start at 1 and gaps are filled first: 1, 2, 4 gives 3, and an empty list gives 1.
  for (int n = 1;; ++n)
    if (std::find(used.begin(), used.end(), n) == used.end()) return n;
}

std::optional<double> 纸张毫米(const QString& text) {
  // Accepts plain decimals with an optional plus sign, such as "210", "210." or ".5". Exponents,
  // units and minus signs are refused, and the range test below then drops zero and values above
  // 2000.
  static const QRegularExpression re(QStringLiteral("^\\+?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
  const QString t = text.trimmed();
  if (!re.match(t).hasMatch()) return std::nullopt;
  const double v = t.toDouble();
  if (!(v > 0) || v > 2000) return std::nullopt;
  return v;
}

double 开头数值(const QString& text) {
  // Takes the number at the start and ignores what follows, so "210mm" gives 210. Text that does
  // not begin with a number gives 0, which 保存通知单布局 replaces by a default.
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// ---- paper size ---------------------------------------------------------------

QString 纸张文件(const QString& folder, const QString& format) { return QDir(folder).filePath(format + ".INI"); }
QString 布局文件(const QString& folder, const QString& format) { return QDir(folder).filePath(format + "Print.INI"); }

namespace {
// A whole number of millimetres: the nearest, a half going to the even number.
int 整毫米(double v) { return int(std::nearbyint(v)); }
}  // namespace

// The sources are tried in order: database, paper file, default of 100 by 100. A source holding an
// unusable size ends the search with a refusal instead of passing to the next, so a bad value is
// reported and not hidden behind a default.
纸张尺寸 决定纸张(const QVariant& 纸宽, const QVariant& 纸长, const QString& paperFile) {
  纸张尺寸 s;
  const auto refused = [&](纸张尺寸::来源类型 from) {
    s.宽 = s.长 = 0;
    s.来源 = from;
    s.问题 = k纸张尺寸问题;
    return s;
  };
  // A stored size: empty or a zero is not set; anything else is a size.
  bool storedBad = false;
  const auto stored = [&](const QVariant& v) {
    if (v.isNull()) return 0;
    const QString t = dbvalue::text(v);
    if (const std::optional<double> mm = 纸张毫米(t)) return 整毫米(*mm);
    bool number = false;
    // Both an unset and a bad value return 0, so this flag tells them apart. A stored 0 leaves it
    // alone, while "-5", "abc" or 3000 sets it.
    if (t.trimmed().toDouble(&number) != 0 || !number) storedBad = true;
    return 0;
  };
  s.宽 = stored(纸宽);
  s.长 = stored(纸长);
  if (storedBad) return refused(纸张尺寸::数据库);
  // Both sides must be set. A stored width with no length, or one like 0.4 that rounds to 0, falls
  // through to the file, which then supplies both sides.
  if (s.宽 != 0 && s.长 != 0) {
    s.来源 = 纸张尺寸::数据库;
    return s;
  }
  if (paperFile.isEmpty()) {  // a format whose name cannot be a file
    s.宽 = s.长 = 100;
    s.来源 = 纸张尺寸::默认;
    return s;
  }
  if (QFile::exists(paperFile)) {
    const QStringList lines = textfile::readLines(paperFile);
    const QStringList v = lines.isEmpty() ? QStringList() : lines.first().split(',');
    const std::optional<double> w = 纸张毫米(v.value(0)), h = 纸张毫米(v.value(1));
    // A missing second value reads as empty text and is refused like a bad one. The rounded size
    // is tested too, since 0.4 passes 纸张毫米 but becomes 0. The file is left as it stands.
    if (!w || !h || 整毫米(*w) == 0 || 整毫米(*h) == 0) return refused(纸张尺寸::纸张文件);
    s.宽 = 整毫米(*w);
    s.长 = 整毫米(*h);
    s.来源 = 纸张尺寸::纸张文件;
    return s;
  }
  // Reached only when the file does not exist. Once it is written, later calls read the size from
  // it and name 纸张文件 as the source.
  textfile::writeText(paperFile, "100,100\r\n");
  s.宽 = s.长 = 100;
  s.来源 = 纸张尺寸::默认;
  return s;
}

// ---- layout files -------------------------------------------------------------

QString 文件文本问题(const QString& text) {
  // The file format has no escape for a quote and holds one element per line, so either character
  // would change how 拆分 or the line reader cuts the text.
  if (text.contains('"')) return QStringLiteral("不能含有双引号");
  if (text.contains('\n') || text.contains('\r')) return QStringLiteral("不能含有换行");
  return {};
}

namespace {
QString 文本值(const QString& text) {
  if (const QString p = 文件文本问题(text); !p.isEmpty())
    throw std::invalid_argument(QStringLiteral("“%1”%2，无法写入版面文件").arg(text, p).toStdString());
  // Quotes keep a comma from splitting the value and protect blanks at the front, which 拆分 drops
  // from an unquoted value.
  if (text.contains(',') || text.startsWith(' ') || text.startsWith('\t') || text.endsWith(' ')) return '"' + text + '"';
  return text;
}

// A font size as the file holds it: the shortest text of its single-precision
// value (9, 10.5; a size of 10.3 kept in a double as 10.30000019 is 10.3).
QString 字号文本(double v) {
  char text[32];
  // to_chars writes no terminating zero, so the length has to come from the end pointer.
  const auto end = std::to_chars(text, text + sizeof text, float(v)).ptr;
  return QString::fromLatin1(text, int(end - text));
}

// The values of one line by the reading rule: separated by commas; blanks
// before a value dropped; a value that begins with a double quote runs to the
// next double quote.
std::optional<QStringList> 拆分(const QString& line) {
  // A comma at the very end still yields one more empty value, because the loop stops only after
  // adding a value. The line a, "b,c", gives a, then b,c, then an empty text, and an empty line
  // gives one empty value.
  QStringList out;
  int i = 0;
  const int n = int(line.size());
  while (true) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    QString v;
    if (i < n && line[i] == '"') {
      const int end = int(line.indexOf('"', i + 1));
      if (end < 0) return std::nullopt;
      v = line.mid(i + 1, end - i - 1);
      i = end + 1;
      while (i < n && line[i] == ' ') ++i;
      // Only blanks may stand between a closing quote and the next comma; other text there makes
      // the whole line unreadable.
      if (i < n && line[i] != ',') return std::nullopt;
    } else {
      const int end = int(line.indexOf(',', i));
      v = line.mid(i, (end < 0 ? n : end) - i);
      i = end < 0 ? n : end;
    }
    out << v;
    if (i >= n) break;
    ++i;  // the comma
  }
  return out;
}

std::optional<double> 数(const QString& v) {
  const QString t = v.trimmed();
  if (t.isEmpty()) return 0.0;
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}
}  // namespace

QString 布局文件行(const 通知单元素信息& e) {
  QStringList v;
  // A line has ten values whatever its kind, the number 解析布局行 insists on. A rule from (5, 5) to
  // (55, 5) ends in 5.0,5.0,55.0,5.0,,, because its font, size and tag are empty, while other
  // kinds write 0 for both end coordinates.
  v << 文本值(e.sFieldName) << QString::number(e.iIndex) << QString::number(e.iYesNo);
  v << 一位小数文本(e.dx) << 一位小数文本(e.dy);
  if (e.iIndex == k线) {
    v << 一位小数文本(e.dX1) << 一位小数文本(e.dY1) << "" << "";
  } else {
    v << "0" << "0" << 文本值(e.sFontName) << 字号文本(e.dFontsize);
  }
  v << 文本值(e.sDataType);
  return v.join(',');
}

std::optional<通知单元素信息> 解析布局行(const QString& line) {
  const std::optional<QStringList> v = 拆分(line);
  if (!v || v->size() != 10) return std::nullopt;
  通知单元素信息 e;
  e.sFieldName = (*v)[0];
  // Like the other numbers, an empty kind or shown flag reads as 0: the line
  // is kept and puts nothing on the page.
  const auto whole = [](const QString& t, bool* ok) {
    const QString v = t.trimmed();
    *ok = true;
    return v.isEmpty() ? 0 : v.toInt(ok);
  };
  bool ok1 = false, ok2 = false;
  e.iIndex = whole((*v)[1], &ok1);
  e.iYesNo = whole((*v)[2], &ok2);
  if (!ok1 || !ok2) return std::nullopt;
  // An empty number counts as 0 here, so the empty font size of a rule is accepted. Text that is
  // not a number rejects the line.
  const auto x = 数((*v)[3]), y = 数((*v)[4]), x1 = 数((*v)[5]), y1 = 数((*v)[6]), fs = 数((*v)[8]);
  if (!x || !y || !x1 || !y1 || !fs) return std::nullopt;
  e.dx = *x;
  e.dy = *y;
  e.dX1 = *x1;
  e.dY1 = *y1;
  e.sFontName = (*v)[7];
  e.dFontsize = *fs;
  e.sDataType = (*v)[9];
  return e;
}

布局文件内容 读取布局文件(const QString& path) {
  布局文件内容 out;
  const QStringList lines = textfile::readLines(path);
  // Blank lines are skipped but still counted, so the numbers in 错行 match the file as an editor
  // shows it, starting at 1.
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    if (auto e = 解析布局行(line))
      out.元素.push_back(*e);
    else
      out.错行.push_back(i + 1);
  }
  return out;
}

bool 写布局文件(const QString& path, const std::vector<通知单元素信息>& elements) {
  QString text;
  // The whole text is built before the file is opened. A value that 文本值 refuses throws here and
  // leaves the existing file unchanged.
  for (const 通知单元素信息& e : elements) text += 布局文件行(e) + "\r\n";
  return textfile::writeText(path, text);
}

QString 编辑文本为文件(const QString& text) {
  if (text.isEmpty()) return {};
  QString t = text;
  t.replace("\r\n", "\n");
  // One final line end is removed and one is added below, so "a" and "a" with a line break both
  // give a single line. Further empty lines at the end are kept.
  if (t.endsWith('\n')) t.chop(1);
  return t.split('\n').join("\r\n") + "\r\n";
}

// ---- the design page ----------------------------------------------------------

QString 今日日期文本() { return Clock::today().toString("yyyy-MM-dd"); }

QSizeF 量文字(const QString& text, const QString& fontName, double points) {
  QFont f(installedFontFamily(fontName));
  f.setPointSizeF(points > 0 ? points : k模板字号);
  const QFontMetricsF fm(f);
  const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96.0;
  const double w = text.isEmpty() ? 0.0 : fm.horizontalAdvance(text);
  // Pixels become millimetres through the screen's resolution: 96 pixels at 96 dpi are 25.4 mm. An
  // empty text has no width but keeps the height of a line.
  return {w * 25.4 / dpi, fm.height() * 25.4 / dpi};
}

// A picture of 183 by 59 pixels at 96 dpi, about 48.4 by 15.6 mm.
QSizeF 条码尺寸() { return {183 * 25.4 / 96.0, 59 * 25.4 / 96.0}; }

void 版面::清空() {
  // The uid counter is not reset, so a uid remembered from the earlier page does not match a new
  // element.
  for (auto& l : 列表) l.clear();
}

// The pointer leads into one of the vectors, so it must not be kept across an addition to or a
// removal from the page. A uid of 0 means no element.
版面元素* 版面::查找(quint64 uid) {
  if (!uid) return nullptr;
  for (auto& l : 列表)
    for (auto& e : l)
      if (e.uid == uid) return &e;
  return nullptr;
}

const 版面元素* 版面::查找(quint64 uid) const { return const_cast<版面*>(this)->查找(uid); }

void 版面::量(版面元素& e) const {
  // A rule is held by its two end points and has no box to measure.
  if (e.类别 == k线) return;
  const QSizeF s = e.类别 == k条码 ? 条码大小 : 量文字(e.标题, e.字体, e.字号);
  e.宽 = s.width();
  e.高 = s.height();
}

void 版面::居中(版面元素& e) const {
  e.左 = (页宽 - e.宽) / 2;
  e.上 = (页长 - e.高) / 2;
}

版面元素& 版面::添加(int kind, const QString& caption, const QString& tag) {
  std::vector<int> used;
  for (const auto& e : 列表[kind]) used.push_back(e.编号);
  版面元素 e;
  e.类别 = kind;
  e.编号 = 最小空号(used);
  e.uid = 下个uid_++;
  e.标题 = kind == k条码 ? QStringLiteral("条码") : caption;
  e.字体 = k模板字体;
  e.字号 = k模板字号;
  e.标记 = tag;
  e.登记标题 = e.标题;
  // Caption and font are set by now, as measuring needs them, and centring in turn needs the
  // measured size.
  量(e);
  居中(e);
  列表[kind].push_back(e);
  return 列表[kind].back();
}

版面元素& 版面::划线() {
  std::vector<int> used;
  for (const auto& e : 列表[k线]) used.push_back(e.编号);
  return 划线(最小空号(used));
}

版面元素& 版面::划线(int n) {
  版面元素 e;
  e.类别 = k线;
  e.编号 = n;
  e.uid = 下个uid_++;
  e.x1 = 5;
  e.y1 = 5;
  e.x2 = 55;
  e.y2 = 5;
  列表[k线].push_back(e);
  return 列表[k线].back();
}

bool 版面::删除(quint64 uid) {
  for (auto& l : 列表) {
    for (auto it = l.begin(); it != l.end(); ++it) {
      if (it->uid == uid) {
        l.erase(it);
        // Returning at once matters, because erase has made the iterator of this loop invalid.
        return true;
      }
    }
  }
  return false;
}

std::vector<通知单元素信息> 版面::记录() const {
  std::vector<通知单元素信息> out;
  for (int kind = 1; kind <= 10; ++kind) {
    // Counts from 0 within the kind and names rules and free texts by their place in the list, so
    // these names change when an earlier one is deleted.
    int pos = 0;
    for (const 版面元素& e : 列表[kind]) {
      通知单元素信息 r;
      r.iIndex = kind;
      r.iYesNo = -1;
      if (kind == k线) {
        r.sFieldName = "线" + QString::number(pos);
        r.dx = e.x1;
        r.dy = e.y1;
        r.dX1 = e.x2;
        r.dY1 = e.y2;
        r.dFontsize = 0;
      } else {
        // A total is stored by its right edge: left 80 and width 20 give dx 100. 载入 subtracts the
        // width again.
        r.dx = kind == k合计字段 ? e.左 + e.宽 : e.左;
        r.dy = e.上;
        r.sFontName = e.字体;
        r.dFontsize = e.字号;
        r.sDataType = e.标记;
        r.sFieldName = e.标题;
        if (kind == k文字) {
          r.sFieldName = "文字" + QString::number(pos);
          // For a free text the tag carries the words and the field name is only a running label;
          // 载入 swaps them back.
          r.sDataType = e.标题;
        } else if (kind == k打印日期字段) {
          r.sFieldName = "打印日期";
        } else if (kind == k条码) {
          r.sFieldName = "条码";
        }
      }
      // Positions worked out again from measured widths could drift from the stored ones, so the
      // stored record is used while the element's state equals the one taken on loading. After a
      // change, the values set above stand.
      if (e.原记录 && e.现状() == e.载入时) {  // untouched: as stored
        const 通知单元素信息& o = *e.原记录;
        r.dx = o.dx;
        r.dy = o.dy;
        r.dX1 = o.dX1;
        r.dY1 = o.dY1;
        // A barcode writes its picture's font, whatever its row held.
        if (kind != k线 && kind != k条码) {
          r.sFontName = o.sFontName;
          r.dFontsize = o.dFontsize;
        }
      }
      out.push_back(r);
      ++pos;
    }
  }
  return out;
}

void 版面::载入(const 通知单元素信息& r, bool 合计按模板字体) {
  // Rows not shown are ignored, and the range test must come before the kind is used as an index
  // into 列表.
  if (r.iYesNo == 0 || r.iIndex < 1 || r.iIndex > 10) return;
  版面元素 e;
  e.类别 = r.iIndex;
  e.编号 = int(列表[r.iIndex].size()) + 1;
  e.uid = 下个uid_++;
  e.字体 = k模板字体;
  e.字号 = k模板字号;
  if (r.iIndex == k线) {
    e.x1 = r.dx;
    e.y1 = r.dy;
    e.x2 = r.dX1;
    e.y2 = r.dY1;
    e.原记录 = r;
    e.载入时 = e.现状();
    列表[k线].push_back(e);
    return;
  }
  e.左 = r.dx;
  e.上 = r.dy;
  e.标题 = r.sFieldName;
  e.标记 = r.sDataType;
  switch (r.iIndex) {
    case k文字:
      e.标题 = r.sDataType;
      e.标记 = r.sFieldName;
      break;
    case k打印日期字段:
      // The caption is today's date instead of the stored name; 记录 writes the fixed name back, so
      // the date itself does not end up in the field name.
      e.标题 = 今日日期文本();
      break;
    case k合计字段:
      // Placed by its right edge at dx, its width measured in its own font
      // or, for a layout line, in the template's (the font follows below).
      if (!合计按模板字体) {
        if (!r.sFontName.isEmpty()) e.字体 = r.sFontName;
        if (r.dFontsize > 0) e.字号 = r.dFontsize;
      }
      量(e);
      // With template measuring, the left edge stays where this width puts it, even though the
      // element's own font is applied and measured below. If dx is 100 and the widths are 20 and
      // then 30, left is 80 and the right edge ends at 110.
      e.左 = r.dx - e.宽;
      break;
    case k条码:
      e.标题 = QStringLiteral("条码");
      break;
    default:
      break;
  }
  if (r.iIndex != k条码) {
    if (!r.sFontName.isEmpty()) e.字体 = r.sFontName;
    if (r.dFontsize > 0) e.字号 = r.dFontsize;
  }
  量(e);
  e.登记标题 = e.标题;
  e.原记录 = r;
  // Taken last, after the final font and size are in place; an earlier snapshot would make an
  // untouched element look changed to 记录.
  e.载入时 = e.现状();
  列表[r.iIndex].push_back(e);
}

const 版面元素* 版面::选线(double x, double y) const {
  auto between = [](double v, double a, double b) { return v >= std::min(a, b) - 1e-9 && v <= std::max(a, b) + 1e-9; };
  // The first hit in list order wins. A slanted rule is tested by the vertical distance at x, up
  // to 1.414: for (0, 0) to (10, 10), the point (5, 6) hits and (5, 6.5) does not. Level and
  // upright rules allow 1 to either side, and a rule of zero length is handled as upright.
  for (const 版面元素& l : 列表[k线]) {
    bool hit;
    if (l.x1 != l.x2 && l.y1 != l.y2)
      hit = std::abs(y - (l.y2 - l.y1) / (l.x2 - l.x1) * (x - l.x1) - l.y1) <= 1.414 && between(x, l.x1, l.x2);
    else if (l.y1 == l.y2 && l.x1 != l.x2)
      hit = std::abs(y - l.y1) <= 1 + 1e-9 && between(x, l.x1, l.x2);
    else
      hit = std::abs(x - l.x1) <= 1 + 1e-9 && between(y, l.y1, l.y2);
    if (hit) return &l;
  }
  return nullptr;
}

void 版面::对齐(const std::vector<quint64>& group, quint64 reference, 对齐方式 how) {
  const 版面元素* ref = 查找(reference);
  if (!ref || ref->类别 == k线) return;
  const 版面元素 r = *ref;
  for (quint64 id : group) {
    版面元素* m = 查找(id);
    // Unknown uids, the reference itself and rules are passed over. To align right, a reference
    // with left 10 and width 30 puts an element of width 20 at left 20.
    if (!m || m->uid == r.uid || m->类别 == k线) continue;
    switch (how) {
      case 左对齐: m->左 = r.左; break;
      case 右对齐: m->左 = r.左 + r.宽 - m->宽; break;
      case 上对齐: m->上 = r.上; break;
      case 下对齐: m->上 = r.上 + r.高 - m->高; break;
    }
  }
}

void 版面::拖动(quint64 uid, double dx, double dy, const std::vector<quint64>& group, bool 同名不动) {
  版面元素* e = 查找(uid);
  if (!e) return;
  e->左 += dx;
  e->上 += dy;
  for (quint64 id : group) {
    // The dragged element has already moved, so its own entry in the group is skipped to avoid
    // moving it twice.
    if (id == uid) continue;
    if (版面元素* m = 查找(id)) {
      if (同名不动 && m->标题 == e->标题) continue;
      m->左 += dx;
      m->上 += dy;
    }
  }
}

void 版面::拖线手柄(版面元素& l, int handle, double cx, double cy) {
  if (handle == 0) {
    l.x1 = cx;
    l.y1 = cy;
  } else if (handle == 2) {
    l.x2 = cx;
    l.y2 = cy;
  } else {
    // Any handle other than 0 and 2 moves the rule by its middle, keeping length and slope. Moving
    // (5, 5) to (55, 5) to the middle (40, 20) gives (15, 20) to (65, 20).
    const double hx = (l.x2 - l.x1) / 2, hy = (l.y2 - l.y1) / 2;
    l.x1 = cx - hx;
    l.y1 = cy - hy;
    l.x2 = cx + hx;
    l.y2 = cy + hy;
  }
}

// ---- the database -------------------------------------------------------------

std::vector<通知单元素信息> 读取通知单布局(const Database& db, const QString& format) {
  std::vector<通知单元素信息> out;
  Query q = db.query(
      "SELECT sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, sDataType FROM 通知单类型设置 "
      "WHERE 类型名称 = ? ORDER BY iIndex, ID",
      {format});
  // NULL and text that is not a number both read as 0, so a row with gaps is still returned.
  auto num = [&](const char* f) { return q.isNull(f) ? 0.0 : q.text(f).toDouble(); };
  while (q.next()) {
    通知单元素信息 e;
    e.sFieldName = q.text("sFieldName");
    e.iIndex = int(q.integer("iIndex"));
    // A NULL flag reads as not shown, and 载入 then leaves the row off the page.
    e.iYesNo = q.isNull("iYesNo") ? 0 : int(q.integer("iYesNo"));
    e.dx = num("dx");
    e.dy = num("dy");
    e.dX1 = num("dX1");
    e.dY1 = num("dY1");
    e.sFontName = q.text("sFontName");
    e.dFontsize = num("dFontsize");
    e.sDataType = q.text("sDataType");
    out.push_back(e);
  }
  return out;
}

bool 有布局行(const Database& db, const QString& format) {
  return db.exists("SELECT 1 FROM 通知单类型设置 WHERE 类型名称 = ?", {format});
}

bool 保存布局一次(const Database& db, const QString& format, double w, double h,
                  const std::vector<通知单元素信息>& elements);

bool 保存通知单布局(const Database& db, const QString& format, const QString& widthText, const QString& lengthText,
                    const std::vector<通知单元素信息>& elements) {
  double w = 开头数值(widthText), h = 开头数值(lengthText);
  // Empty or non-numeric input arrives as 0, and each side is then replaced separately: 210 for
  // the width, 297 for the length.
  if (w == 0) w = 210;
  if (h == 0) h = 297;
  // Two workstations storing a new format at once: the unique index on the
  // name lets one insert the format row; the other runs again and updates it.
  for (int attempt = 1;; ++attempt) {
    try {
      return 保存布局一次(db, format, w, h, elements);
    } catch (const DbError& e) {
      // At most three tries are made, and only for errors marked retryable. Each try runs the
      // whole transaction again, so a new attempt does not build on half of an earlier one.
      if (attempt >= 3 || !e.isRetryable()) throw;
    }
  }
}

bool 保存布局一次(const Database& db, const QString& format, double w, double h,
                  const std::vector<通知单元素信息>& elements) {
  auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
  // A free text's tag column holds its text, also an empty one; other empty tags are NULL.
  auto tag = [&](const 通知单元素信息& e) {
    return e.iIndex == k文字 ? QVariant(e.sDataType.isNull() ? QStringLiteral("") : e.sDataType) : text(e.sDataType);
  };
  Transaction t(db);
  bool added = false;
  // The update comes first, and its row count tells whether the format exists. Only a count of 0
  // leads to the insert, and that is what the return value reports.
  if (db.exec("UPDATE 通知单类型 SET 纸宽 = ?, 纸长 = ? WHERE 类型名称 = ?", {w, h, format}) == 0) {
    // A format first stored here has no kind of its own: 按显示名 stays unset.
    db.exec("INSERT INTO 通知单类型 (类型名称, 纸宽, 纸长) VALUES (?, ?, ?)", {format, w, h});
    added = true;
  }
  // Removes just the rows that the page can show, so hidden rows and rows of other kinds survive a
  // save. It must run before the inserts, which would otherwise be deleted with the old rows.
  db.exec("DELETE FROM 通知单类型设置 WHERE 类型名称 = ? AND iYesNo <> 0 AND iIndex BETWEEN 1 AND 10", {format});
  for (const 通知单元素信息& e : elements) {
    const bool line = e.iIndex == k线;
    db.exec(
        "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, dFontsize, "
        "sDataType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {format, e.sFieldName, e.iIndex, -1, 一位小数(e.dx), 一位小数(e.dy), line ? 一位小数(e.dX1) : 0.0,
         line ? 一位小数(e.dY1) : 0.0, line ? QVariant() : QVariant(e.sFontName),
         line ? QVariant() : QVariant(e.dFontsize), line ? QVariant() : tag(e)});
  }
  // Format size, deletion and new rows are committed together, so other connections do not see the
  // layout between the delete and the last insert as a finished state.
  t.commit();
  return added;
}

}  // namespace notices
