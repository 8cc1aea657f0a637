/*
 * Turns amounts, dates and texts into printed text under a picture string. Named formats are first
 * swapped for their spelled-out pattern. A number picture is then cut into sign sections, and the
 * chosen section into literal prefix, digit body and suffix; a date picture is walked in runs of
 * equal letters. The text entry point only decides which of the two readings applies and passes
 * the value on. No state is kept between calls.
 */
#include "output/format_picture.h"

#include <QRegularExpression>

#include "toolkit/db/database.h"

namespace picture {

namespace {

// Names match whatever their case or outer blanks; any other picture comes back untouched.
// Expanding twice is harmless, since no expansion is itself a name, and formatText relies on that.
QString named(const QString& p) {
  const QString k = p.trimmed().toLower();
  if (k == "fixed") return "0.00";
  if (k == "standard") return "#,##0.00";
  if (k == "percent") return "0.00%";
  if (k == "general number") return "0.####";
  if (k == "short date") return "yyyy-mm-dd";
  if (k == "long date") return "yyyy年m月d日";
  if (k == "short time") return "hh:nn";
  if (k == "long time") return "hh:nn:ss";
  if (k == "general date") return "yyyy-mm-dd hh:nn:ss";
  return p;
}

bool isNumberPicture(const QString& p) { return p.contains('0') || p.contains('#'); }

bool isDatePicture(const QString& p) {
  for (QChar c : p) {
    const QChar l = c.toLower();
    if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 'n' || l == 's') return true;
  }
  return false;
}

// Literal text of a picture: quoted parts and backslash escapes lose their marks.
QString literal(const QString& s) {
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {
      const int end = s.indexOf('"', i + 1);
      out += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
      // Lands on the closing quote, which the loop's own step then skips; an unclosed quote runs
      // to the end.
      i = end < 0 ? int(s.size()) : end;
    } else if (s[i] == '\\' && i + 1 < s.size()) {
      out += s[++i];
    } else {
      out += s[i];
    }
  }
  return out;
}

// Expects bare digits, without sign or fraction. A comma goes in wherever a multiple of three
// digits remains: "1234567" gets one before the 2 and the 5.
QString group(const QString& digits) {
  QString out;
  for (int i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

QString formatNumber(const Money& value, const QString& pictureText) {
  QString p = named(pictureText);
  if (p.isEmpty()) return plainNumber(value);
  // Sections: positive;negative;zero.
  const QStringList sections = p.split(';');
  Money v = value;
  bool negativeSection = false;
  p = sections[0];
  // A missing or empty section falls back to the first. A negative section brings its own marks,
  // so no minus is added: -5 under "0.00;(0.00)" prints "(5.00)".
  if (v.isNegative() && sections.size() > 1 && !sections[1].isEmpty()) {
    p = sections[1];
    negativeSection = true;
  }
  if (v.isZero() && sections.size() > 2 && !sections[2].isEmpty()) p = sections[2];
  if (!isNumberPicture(p)) return literal(p);

  int first = -1, last = -1;
  for (int i = 0; i < p.size(); ++i)
    if (p[i] == '0' || p[i] == '#') {
      if (first < 0) first = i;
      last = i;
    }
  // A point or comma right before the first placeholder belongs to the number.
  while (first > 0 && (p[first - 1] == '.' || p[first - 1] == ',')) --first;
  // "¥#,##0.00元" splits into "¥", "#,##0.00" and "元".
  const QString prefix = p.left(first), body = p.mid(first, last - first + 1), suffix = p.mid(last + 1);
  const bool percent = prefix.contains('%') || suffix.contains('%');
  const int point = int(body.indexOf('.'));
  const QString intPart = point < 0 ? body : body.left(point);
  const QString decPart = point < 0 ? QString() : body.mid(point + 1);
  // Each '0' is a digit that must show, each '#' one that may: 2.5 under "0.0##" stays "2.5".
  const int required = int(decPart.count('0'));
  const int decimals = int(decPart.count('0') + decPart.count('#'));
  const int minInt = int(intPart.count('0'));
  const bool grouping = intPart.contains(',');

  if (percent) v = v.mul(100);
  // The amount is asked for at most four decimals; a longer picture is filled up with zeros.
  QString text = v.abs().toString(std::min(decimals, 4));
  if (decimals > 4) text += QString(decimals - 4, '0');
  QString whole = text.section('.', 0, 0), frac = text.section('.', 1, 1);
  while (frac.size() > required && frac.endsWith('0')) frac.chop(1);
  while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
  // Without a '0' before the point, 0.5 under "#.##" prints ".5".
  if (whole == "0" && minInt == 0) whole.clear();
  while (whole.size() < minInt) whole.prepend('0');
  // Grouping follows the padding so that filled-in zeros count too: 12 under "0,000" gives
  // "0,012".
  if (grouping) whole = group(whole);
  QString number = whole;
  if (!frac.isEmpty() || (point >= 0 && decimals == 0)) number += '.' + frac;
  // Tested on the rounded digits, so -0.001 under "0.00" prints "0.00" and not "-0.00".
  const bool showsNonZero = number.contains(QRegularExpression("[1-9]"));
  const QString sign = (value.isNegative() && !negativeSection && showsNonZero) ? "-" : "";
  return literal(prefix) + sign + number + literal(suffix);
}

QString formatDateTime(const QDateTime& value, const QString& pictureText) {
  const QString p = named(pictureText);
  if (p.isEmpty()) return generalDateTime(value);
  QString out;
  // An 'm' or 'mm' means minutes once an hour has been written, otherwise the month; the first
  // minutes written this way clear the flag.
  bool afterHour = false;
  const QDate d = value.date();
  const QTime t = value.time();
  for (int i = 0; i < p.size();) {
    const QChar c = p[i].toLower();
    int run = 1;
    while (i + run < p.size() && p[i + run].toLower() == c) ++run;
    if (p[i] == '"' || p[i] == '\\') {
      int end = i + 1;
      if (p[i] == '"') {
        end = int(p.indexOf('"', i + 1));
        end = end < 0 ? int(p.size()) : end + 1;
      } else {
        end = std::min(int(p.size()), i + 2);
      }
      out += literal(p.mid(i, end - i));
      i = end;
      continue;
    }
    auto two = [](int n) { return QString::number(n).rightJustified(2, '0'); };
    if (c == 'y') {
      out += run >= 3 ? QString::number(d.year()) : two(d.year() % 100);
    } else if (c == 'm') {
      if (afterHour && run <= 2) {
        out += run == 2 ? two(t.minute()) : QString::number(t.minute());
        afterHour = false;
      } else {
        // Three or more letters give the month with its sign, "1月" for January, even after an
        // hour.
        out += run == 1 ? QString::number(d.month()) : run == 2 ? two(d.month()) : QString::number(d.month()) + "月";
      }
    } else if (c == 'd') {
      out += run == 1 ? QString::number(d.day()) : two(d.day());
    } else if (c == 'h') {
      out += run == 1 ? QString::number(t.hour()) : two(t.hour());
      afterHour = true;
    } else if (c == 'n') {
      out += run == 1 ? QString::number(t.minute()) : two(t.minute());
    } else if (c == 's') {
      out += run == 1 ? QString::number(t.second()) : two(t.second());
    } else {
      out += QString(run, p[i]);
    }
    i += run;
  }
  return out;
}

QString formatText(const QString& value, const QString& pictureText) {
  const QString p = named(pictureText);
  if (p.isEmpty()) return value;
  if (isNumberPicture(p)) {
    // Blanks are trimmed for parsing only; text that is no number returns with them.
    if (const auto m = Money::parse(value.trimmed())) return formatNumber(*m, p);
    return value;
  }
  // Reached only by pictures without '0' or '#', as the number test comes first.
  if (isDatePicture(p)) {
    const QDateTime dt = dbvalue::dateTime(value);
    if (dt.isValid()) return formatDateTime(dt, p);
  }
  return value;
}

QString plainNumber(const Money& value) { return value.toPlainString(); }

// These are Qt's pattern letters, not picture letters: here MM is the month and mm the minutes.
QString generalDateTime(const QDateTime& value) { return value.toString("yyyy-MM-dd HH:mm:ss"); }

}  // namespace picture
