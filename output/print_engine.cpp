#include "output/print_engine.h"

#include <QHash>
#include <QSqlField>
#include <QSqlRecord>
#include <QSet>
#include <cmath>

#include "common/amount_in_words.h"
#include "output/format_picture.h"

// ------------------------------------------------------------ statements

namespace {

// The statement with string literals, quoted names and comments blanked out,
// so that keywords and ';' are only seen in the statement itself.
QString codeOnly(const QString& sql, bool* unterminated) {
  QString out;
  *unterminated = false;
  const int n = int(sql.size());
  for (int i = 0; i < n;) {
    const QChar c = sql[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const QChar close = c == '[' ? QChar(']') : c;
      // PostgreSQL's E'…' takes backslash escapes (E'\'' is one quote), when
      // the E starts a word.
      auto wordChar = [](QChar x) { return x.isLetterOrNumber() || x == '_' || x == '$'; };
      const bool escapes = c == '\'' && i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') &&
                           (i < 2 || !wordChar(sql[i - 2]));
      int j = i + 1;
      for (;;) {
        if (j >= n) { *unterminated = true; break; }
        if (escapes && sql[j] == '\\') { j += 2; continue; }
        if (sql[j] == close) {
          if (close != ']' && j + 1 < n && sql[j + 1] == close) { j += 2; continue; }
          break;
        }
        ++j;
      }
      out += ' ';
      i = j + 1;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
      out += ' ';
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
      if (end < 0) { *unterminated = true; i = n; }
      else i = end + 2;
      out += ' ';
    } else if (c == '$' && i + 1 < n && (sql[i + 1] == '$' || sql[i + 1].isLetter())) {
      // PostgreSQL dollar quoting: $tag$ … $tag$.
      const int tagEnd = int(sql.indexOf('$', i + 1));
      if (tagEnd < 0) { out += c; ++i; continue; }
      const QString tag = sql.mid(i, tagEnd - i + 1);
      bool word = true;
      for (QChar t : tag.mid(1, tag.size() - 2)) word = word && (t.isLetterOrNumber() || t == '_');
      if (!word) { out += c; ++i; continue; }
      const int end = int(sql.indexOf(tag, tagEnd + 1));
      if (end < 0) { *unterminated = true; i = n; }
      else i = end + int(tag.size());
      out += ' ';
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

const QSet<QString>& refusedWords() {
  static const QSet<QString> words = {
      "INSERT", "UPDATE", "DELETE", "MERGE", "UPSERT", "DROP", "CREATE", "ALTER", "TRUNCATE", "GRANT",
      "REVOKE", "INTO", "ATTACH", "DETACH", "PRAGMA", "VACUUM", "REINDEX", "EXEC", "EXECUTE", "CALL",
      "COPY", "LOCK", "COMMIT", "ROLLBACK", "BEGIN", "SAVEPOINT", "RELEASE", "DO", "NOTIFY", "LISTEN",
      "SECURITY", "OWNER", "SHUTDOWN"};
  return words;
}

QStringList words(const QString& code) {
  QStringList out;
  QString w;
  for (QChar c : code) {
    if (c.isLetterOrNumber() || c == '_') {
      w += c;
    } else if (!w.isEmpty()) {
      out << w.toUpper();
      w.clear();
    }
  }
  if (!w.isEmpty()) out << w.toUpper();
  return out;
}

// A decimal's text without the trailing zeros of its fraction, nor a point
// left alone: "10.2500" is "10.25", "1000.0000" is "1000". A text with an
// exponent ("1.5e+20", a float column) stays as it is.
QString 小数文本(QString t) {
  if (!t.contains('.') || t.contains('e', Qt::CaseInsensitive)) return t;
  while (t.endsWith('0')) t.chop(1);
  if (t.endsWith('.')) t.chop(1);
  return t;
}

QString withoutTrailingSemicolon(QString sql) {
  sql = sql.trimmed();
  while (sql.endsWith(';')) {
    sql.chop(1);
    sql = sql.trimmed();
  }
  return sql;
}

}  // namespace

bool 是单条查询语句(const QString& sql, QString* reason) {
  auto refuse = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  bool unterminated = false;
  QString code = codeOnly(sql, &unterminated).trimmed();
  if (unterminated) return refuse(QStringLiteral("语句中有未结束的引号或注释"));
  if (code.endsWith(';')) code.chop(1);
  if (code.contains(';')) return refuse(QStringLiteral("只能有一条语句（语句中间不能有分号）"));
  const QStringList w = words(code);
  if (w.isEmpty()) return refuse(QStringLiteral("语句为空"));
  if (w.first() != "SELECT" && w.first() != "WITH") return refuse(QStringLiteral("只能是SELECT查询，不能是%1").arg(w.first()));
  if (w.first() == "WITH" && !w.contains("SELECT")) return refuse(QStringLiteral("WITH之后没有SELECT查询"));
  for (const QString& word : w)
    if (refusedWords().contains(word)) return refuse(QStringLiteral("查询中不能有%1").arg(word));
  return true;
}

int 格式查询结果::列号(const QString& name) const {
  for (int i = 0; i < 列.size(); ++i)
    if (列[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

格式查询结果 运行格式查询(const Database& db, const QString& 语句, const 打印条件& 条件) {
  QString sql = withoutTrailingSemicolon(语句);
  // On a line of its own, so that a statement ending in a "--" comment does
  // not swallow the condition.
  if (!条件.isEmpty()) sql += "\n Where " + 条件.条件;
  QString why;
  if (!是单条查询语句(sql, &why))
    throw 格式语句错误(QStringLiteral("打印格式的查询语句没有执行：%1。\n%2").arg(why, sql));

  // Read-only where the engine offers it, so even a statement that slipped
  // through the check cannot change data.
  struct ReadOnly {
    const Database& db;
    bool pgTransaction = false;
    bool sqliteQueryOnly = false;
    explicit ReadOnly(const Database& d) : db(d) {
      if (db.engine() == Engine::Postgres) {
        if (!db.inTransaction()) {
          db.exec("BEGIN READ ONLY");
          pgTransaction = true;
        }
      } else {
        db.exec("PRAGMA query_only = 1");
        sqliteQueryOnly = true;
      }
    }
    ~ReadOnly() {
      try {
        if (pgTransaction) db.exec("ROLLBACK");
        if (sqliteQueryOnly) db.exec("PRAGMA query_only = 0");
      } catch (...) {
      }
    }
  } readOnly(db);

  // Prepared, so that the engine itself refuses a text holding more than one
  // statement before running any of it (the check above is only a first
  // filter), and nothing could end the read-only transaction.
  格式查询结果 r;
  Query q = db.querySingleStatement(sql, 条件.isEmpty() ? QVariantList{} : 条件.参数);
  for (int i = 0; i < q.columnCount(); ++i) r.列 << q.columnName(i);
  // A decimal column comes as text with all its stored decimals on
  // PostgreSQL ("10.2500"); its value reads as the number it holds ("10.25"),
  // as it does on SQLite.
  std::vector<bool> decimal(size_t(r.列.size()), false);
  if (db.engine() == Engine::Postgres) {
    const QSqlRecord rec = q.record();
    for (int i = 0; i < r.列.size() && i < rec.count(); ++i)
      decimal[size_t(i)] = rec.field(i).metaType().id() == QMetaType::Double;
  }
  while (q.next()) {
    QVariantList row;
    row.reserve(r.列.size());
    for (int i = 0; i < r.列.size(); ++i) {
      QVariant v = q.value(i);
      if (decimal[size_t(i)] && !v.isNull() && v.typeId() == QMetaType::QString) v = 小数文本(v.toString());
      row << v;
    }
    r.行.push_back(std::move(row));
  }
  return r;
}

// ------------------------------------------------------------ drawing

namespace {

const QStringList kFieldKinds = {"字段", "底部字段", "合计", "大写", "底部合计", "底部大写"};

bool isListItem(const QString& kind) { return kind == "序号" || kind.contains("列表"); }

double fontSizeOf(const 打印项信息& it) {
  if (it.字号.trimmed().isEmpty()) return 9.0;
  bool ok = false;
  const double v = it.字号.trimmed().toDouble(&ok);
  return ok && v > 0 ? v : 9.0;
}

void setFont(Canvas& c, const 打印项信息& it) {
  CanvasFont f;
  f.name = it.字体;
  f.size = fontSizeOf(it);
  f.bold = it.粗体;
  f.italic = it.斜体;
  f.underline = it.下划线;
  f.strikethru = it.删除线;
  c.Font(f);
}

void setPen(Canvas& c, const 打印项信息& it) {
  LineStyle style = LineStyle::Solid;
  try {
    style = lineStyleFromCode(int(std::nearbyint(it.字体.trimmed().toDouble())) - 1);
  } catch (const std::invalid_argument&) {
  }
  c.DrawStyle(style);
  const double width = std::nearbyint(4.0 * it.字号.trimmed().toDouble());
  c.DrawWidth(std::max(1, int(width)));
}

// A text placed by the item's alignment; `measured` is the part whose width
// decides the place (a number's sign blank is not measured).
void place(Canvas& c, const 打印项信息& it, double y, const QString& text, const QString& measured) {
  const double w = c.TextWidth(measured);
  double x = it.L;
  if (it.对齐 == 1) x = it.L + it.W - w;
  else if (it.对齐 == 2) x = it.L + (it.W - w) / 2;
  c.CurrentX(x);
  c.CurrentY(y);
  c.PrintInline(text);
}

void placeText(Canvas& c, const 打印项信息& it, double y, const QString& text) { place(c, it, y, text, text); }

// A number: formatted by the picture, or its plain text after a blank for the sign.
void placeNumber(Canvas& c, const 打印项信息& it, double y, const Money& value) {
  if (!it.FormatString.isEmpty()) {
    placeText(c, it, y, picture::formatNumber(value, it.FormatString));
    return;
  }
  const QString plain = picture::plainNumber(value);
  place(c, it, y, value.isNegative() ? plain : " " + plain, plain);
}

void placeWrapped(Canvas& c, const 打印项信息& it, double y, const QString& value) {
  const double pitch = c.TextHeight(QStringLiteral("的")) * it.行间距;
  auto draw = [&](const QString& s) {
    c.CurrentX(it.L);
    c.CurrentY(y);
    c.PrintInline(s);
  };
  for (const QString& paragraph : value.split(QStringLiteral("\r\n"))) {
    QString buffer;
    for (QChar ch : paragraph) {
      buffer += ch;
      if (c.TextWidth(buffer) >= it.W) {
        draw(buffer);
        y += pitch;
        buffer.clear();
      }
    }
    if (!buffer.isEmpty()) draw(buffer);
    y += pitch;
  }
}

Money moneyOf(const QVariant& v) {
  try {
    return Money::fromVariant(v);
  } catch (...) {
    return Money::parseOrZero(dbvalue::text(v));
  }
}

struct Document {
  QHash<QString, QStringList> names;  // kind → column names, in item order
  QHash<QString, QString> fields;     // main record values
  std::vector<QHash<QString, QString>> rows;
  QHash<QString, Money> sums;
  QHash<QString, QString> capitals;
  std::vector<const 打印项信息*> listItems;
  std::vector<const 打印项信息*> verticalLines, horizontalLines;
};

QString valueOf(const 格式查询结果& r, const QVariantList& row, const QString& name) {
  const int i = r.列号(name);
  return i < 0 ? QString() : dbvalue::text(row[i]);
}

}  // namespace

bool 打印(Canvas& c, const Database& db, const 打印格式信息& 格式, const std::vector<打印项信息>& 项,
        const 打印条件& 主条件, const 打印条件& 列表条件, const QDateTime& 现在) {
  // 1. Set-up.
  c.ScaleMode(ScaleUnit::Millimeters);
  const double pageHeight = c.ScaleHeight();
  const double footerTop = pageHeight - 格式.底部;

  // 2. Rows per page: the band and the row height rounded to whole
  // millimetres (halves to even) decide how many rows fit.
  int R = 1;
  if (格式.列表 != 0) {
    const double band = std::nearbyint(pageHeight - 格式.头部 - 格式.底部);
    const double row = std::nearbyint(格式.列表);
    R = row > 0 ? int(std::floor(band / row)) : 1;
    if (R < 1) R = 1;
  }

  // 3. Sorting the items.
  Document d;
  for (size_t i = 1; i < 项.size(); ++i) {
    const 打印项信息& it = 项[i];
    if (kFieldKinds.contains(it.类别)) {
      if (!it.内容.isEmpty()) d.names[it.类别] << it.内容;
    } else if (it.类别 == "列表线段") {
      if (it.L == it.W) d.verticalLines.push_back(&it);
      else if (it.T == it.H) d.horizontalLines.push_back(&it);
    } else if (isListItem(it.类别)) {
      d.listItems.push_back(&it);
      if (it.类别 == "列表字段" && !it.内容.isEmpty()) d.names["列表字段"] << it.内容;
    }
  }

  // 4. The main record.
  if (!格式.Sql.trimmed().isEmpty() && (!d.names["字段"].isEmpty() || !d.names["底部字段"].isEmpty())) {
    const 格式查询结果 main = 运行格式查询(db, 格式.Sql, 主条件);
    if (main.行.empty()) return false;
    for (const QString& kind : {QStringLiteral("字段"), QStringLiteral("底部字段")})
      for (const QString& name : d.names[kind]) d.fields[name] = valueOf(main, main.行.front(), name);
  }

  // 5. The list and its sums.
  bool listRan = false;
  QStringList sumNames = d.names["合计"] + d.names["大写"] + d.names["底部合计"] + d.names["底部大写"];
  sumNames.removeDuplicates();  // one sum per column, however many items show it
  if (!格式.LSql.trimmed().isEmpty() && (!d.names["列表字段"].isEmpty() || !sumNames.isEmpty())) {
    const 格式查询结果 list = 运行格式查询(db, 格式.LSql, 列表条件);
    listRan = true;
    for (const QString& name : sumNames) d.sums[name] = Money();
    for (const QVariantList& record : list.行) {
      QHash<QString, QString> row;
      for (const QString& name : d.names["列表字段"]) row[name] = valueOf(list, record, name);
      d.rows.push_back(std::move(row));
      for (const QString& name : sumNames) {
        const int col = list.列号(name);
        if (col >= 0) d.sums[name] += moneyOf(record[col]);
      }
    }
    for (const QString& name : d.names["大写"] + d.names["底部大写"])
      d.capitals[name] = 金额大写Var(d.sums[name].toPlainString());
  }

  // 6. Page count.
  const int N = int(d.rows.size());
  // Without list fields no list band is drawn and no page is started, so the
  // rows give no further pages: such a format prints its one page.
  const int P = listRan && !d.names["列表字段"].isEmpty() ? std::max(1, (N + R - 1) / R) : 1;

  // 7. Pages.
  bool drewOnPage = false;
  const QColor background = 图片底色();
  auto drawKind = [&](const 打印项信息& it, const QString& kind, double y, int p) {
    if (kind == "文字") {
      placeText(c, it, y, it.内容);
    } else if (kind == "时间") {
      placeText(c, it, y, it.FormatString.isEmpty() ? picture::generalDateTime(现在)
                                                      : picture::formatDateTime(现在, it.FormatString));
    } else if (kind == "页码") {
      placeNumber(c, it, y, Money::fromInt(p));
    } else if (kind == "页数") {
      placeNumber(c, it, y, Money::fromInt(P));
    } else if (kind == "字段") {
      if (it.内容.isEmpty()) return;
      const QString value = d.fields.value(it.内容);
      if (it.换行) placeWrapped(c, it, y, value);
      else placeText(c, it, y, picture::formatText(value, it.FormatString));
    } else if (kind == "合计") {
      if (it.内容.isEmpty()) return;
      placeNumber(c, it, y, d.sums.value(it.内容));
    } else if (kind == "大写") {
      if (it.内容.isEmpty()) return;
      placeText(c, it, y, d.capitals.value(it.内容));
    } else if (kind == "图片") {
      c.PaintPicture(像素文本图片(it.内容, it.W, it.H, background), it.L, y);
    } else if (kind == "线段") {
      setPen(c, it);
      const double offset = y - it.T;  // 0 at the page top, the footer top in the bottom band
      c.Line(it.L, y, it.W, offset + it.H);
    } else {
      return;
    }
    drewOnPage = true;
  };

  int next = 0;  // the first list row not yet drawn
  for (int p = 1; p <= P; ++p) {
    for (size_t i = 1; i < 项.size(); ++i) {
      const 打印项信息& it = 项[i];
      if (isListItem(it.类别)) continue;
      setFont(c, it);
      const bool footer = it.类别.contains("底部");
      const double y = footer ? footerTop + it.T : it.T;
      drawKind(it, footer ? QString(it.类别).remove("底部") : it.类别, y, p);
    }
    if (d.names["列表字段"].isEmpty()) continue;
    for (const 打印项信息* line : d.verticalLines) {
      setPen(c, *line);
      c.Line(line->L, 格式.头部, line->L, footerTop);
      drewOnPage = true;
    }
    for (int k = 0; next < N; ++k) {
      const double rowTop = 格式.头部 + k * 格式.列表;
      for (const 打印项信息* line : d.horizontalLines) {
        setPen(c, *line);
        c.Line(line->L, rowTop + line->T, line->W, rowTop + line->T);
        drewOnPage = true;
      }
      const QHash<QString, QString>& row = d.rows[size_t(next)];
      for (const 打印项信息* it : d.listItems) {
        setFont(c, *it);
        const double y = rowTop + it->T;
        if (it->类别 == "序号") {
          placeNumber(c, *it, y, Money::fromInt(next + 1));
        } else if (it->类别 == "列表字段") {
          if (it->内容.isEmpty()) continue;
          placeText(c, *it, y, picture::formatText(row.value(it->内容), it->FormatString));
        } else if (it->类别 == "列表文字") {
          placeText(c, *it, y, it->内容);
        } else {
          continue;
        }
        drewOnPage = true;
      }
      ++next;
      if (k + 1 == R) {
        c.NewPage();
        drewOnPage = false;
        break;
      }
    }
  }
  return drewOnPage;
}
