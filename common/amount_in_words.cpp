#include "common/amount_in_words.h"

#include <array>

#include "toolkit/db/database.h"

namespace {

// An exact decimal read from text: value = digits × 10^scale, digits without
// leading zeros ("" for zero).
struct Decimal {
  QString digits;
  long long scale = 0;
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The leading number of a text, the way the classic Val() reads it: blanks
// are skipped anywhere, the sign is dropped by the caller, the first
// character that cannot continue the number ends it.
Decimal leadingNumber(const QString& text) {
  QString chars;  // the text without blanks
  for (QChar c : text)
    if (!isBlank(c)) chars += c;
  int i = 0;
  const int n = int(chars.size());
  if (i < n && (chars[i] == u'+' || chars[i] == u'-')) ++i;
  QString mantissa;
  long long fractionDigits = 0;
  bool any = false;
  while (i < n && isDigit(chars[i])) { mantissa += chars[i++]; any = true; }
  if (i < n && chars[i] == u'.') {
    ++i;
    while (i < n && isDigit(chars[i])) { mantissa += chars[i++]; ++fractionDigits; any = true; }
  }
  long long exponent = 0;
  if (any && i < n && (chars[i] == u'e' || chars[i] == u'E')) {
    int j = i + 1;
    bool negative = false;
    if (j < n && (chars[j] == u'+' || chars[j] == u'-')) negative = chars[j++] == u'-';
    if (j < n && isDigit(chars[j])) {
      while (j < n && isDigit(chars[j])) {
        // Beyond a few thousand the value is out of every range anyway.
        if (exponent < 100000) exponent = exponent * 10 + chars[j].digitValue();
        ++j;
      }
      if (negative) exponent = -exponent;
    }
  }
  Decimal d;
  int first = 0;
  while (first < mantissa.size() && mantissa[first] == u'0') ++first;
  d.digits = mantissa.mid(first);
  d.scale = exponent - fractionDigits;
  // Trailing zeros only move the scale.
  while (!d.digits.isEmpty() && d.digits.back() == u'0') {
    d.digits.chop(1);
    ++d.scale;
  }
  return d;
}

// Drops the last `count` digits, rounding half away from zero.
QString dropRounded(const QString& digits, long long count) {
  if (count <= 0) return digits;
  if (count > digits.size()) return {};
  QString kept = digits.left(digits.size() - count);
  if (digits[digits.size() - count] >= u'5') {
    int k = int(kept.size()) - 1;
    while (k >= 0 && kept[k] == u'9') kept[k--] = u'0';
    if (k >= 0)
      kept[k] = QChar(kept[k].unicode() + 1);
    else
      kept.prepend(u'1');
  }
  return kept;
}

constexpr std::array<const char16_t*, 10> kDigits = {u"零", u"壹", u"贰", u"叁", u"肆",
                                                     u"伍", u"陆", u"柒", u"捌", u"玖"};
constexpr std::array<const char16_t*, 19> kUnits = {u"毫", u"厘", u"分", u"角", u"圆", u"拾", u"佰",
                                                    u"仟", u"万", u"拾", u"佰", u"仟", u"亿", u"拾",
                                                    u"佰", u"仟", u"万", u"拾", u"佰"};

}  // namespace

QString 金额大写(const QString& 金额) {
  Decimal d = leadingNumber(金额);
  if (d.digits.isEmpty()) return {};
  // Fifteen significant digits, then four decimals, each half away from zero.
  if (d.digits.size() > 15) {
    const long long dropped = d.digits.size() - 15;
    d.digits = dropRounded(d.digits, dropped);
    d.scale += dropped;
  }
  // Ten-thousandths as a digit string; more than 19 digits is 10^15 or more.
  QString units;
  if (d.scale >= -4) {
    if (d.digits.size() + d.scale + 4 > 19) return {};
    units = d.digits + QString(int(d.scale + 4), u'0');
  } else {
    units = dropRounded(d.digits, -4 - d.scale);
    if (units.isEmpty() || units.size() > 19) return {};
  }
  // Four decimals always; no digit before the point below one.
  if (units.size() < 4) units = QString(4 - units.size(), u'0') + units;

  QString result, last;
  const int n = int(units.size());
  for (int p = 0; p < n; ++p) {
    const int digit = units[n - 1 - p].digitValue();
    const QString capital = QString::fromUtf16(kDigits[digit]);
    if (digit != 0 || p == 4 || p == 8 || p == 12 || p == 16) {
      last = QString::fromUtf16(kUnits[p]);
      result.prepend(last);
    }
    if (!(digit == 0 && (last.isEmpty() || last == u"零" || last == u"圆" || last == u"万" || last == u"亿"))) {
      result.prepend(capital);
      last = capital;
    }
  }
  result.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
  if (result.startsWith(u"零")) result.remove(0, 1);
  if (result.endsWith(u"圆")) result += u"整";
  return result;
}

QString 金额大写Var(const QVariant& 金额) {
  if (!金额.isValid() || 金额.isNull()) return 金额大写(QString());
  if (金额.metaType() == QMetaType::fromType<Money>()) return 金额大写(金额.value<Money>().toPlainString());
  if (金额.typeId() == QMetaType::Double || 金额.typeId() == QMetaType::Float)
    return 金额大写(QString::number(金额.toDouble(), 'g', 15));
  return 金额大写(金额.toString());
}
