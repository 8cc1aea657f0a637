/*
 * Shortens a list of months, or any other long text, to fit the invoice's model field. Text that
 * fits is returned at once, text without commas is cut by width, and a list is folded into runs by
 * comparing the number at the start of neighbouring entries.
 */
#include "invoicing/model_text.h"

#include <QStringList>

namespace invoicing {

namespace {

// The leading whole number of a text, 0 when none.
qint64 整数值(const QString& s) {
  qint64 v = 0;
  int i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // Stops taking digits once v reaches 2^58, so v * 10 + 9 cannot overflow 64 bits.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < (qint64(1) << 58); ++i) v = v * 10 + (s[i].unicode() - '0');
  return negative ? -v : v;
}

QString 后两位(const QString& s) { return s.right(2); }

}  // namespace

int 显示宽度(const QString& s) {
  int w = 0;
  for (QChar c : s) w += c.unicode() < 127 ? 1 : 2;
  return w;
}

QString 规格型号处理(const QString& GGXH) {
  constexpr int kWidth = 40;
  if (显示宽度(GGXH) <= kWidth) return GGXH;
  const QStringList p = GGXH.split(',');
  if (p.size() < 2) {
    QString out;
    int w = 0;
    for (QChar c : GGXH) {
      w += c.unicode() < 127 ? 1 : 2;
      if (w > kWidth) break;
      out += c;
    }
    return out;
  }
  const int n = int(p.size());
  // Equal and falling numbers continue a run too, since any difference up to 1 counts.
  auto continues = [&](int i) {
    const qint64 d = 整数值(p[i]) - 整数值(p[i - 1]);
    return d <= 1 || d == 13;
  };
  QString out = p[0];
  int runStart = 0;
  // The last entry is left to the code after the loop, which also closes the open run. The months
  // 202301 to 202305 and 202307 are 41 wide; they give "202301", then "-05", then ",202307", so
  // "202301-05,202307".
  for (int i = 1; i < n - 1; ++i) {
    if (continues(i)) continue;
    // A run of one entry is already written in full and gets no "-" part.
    if (runStart == i - 1) out += "," + p[i];
    else out += "-" + 后两位(p[i - 1]) + "," + p[i];
    runStart = i;
  }
  if (continues(n - 1)) {
    out += "-" + 后两位(p[n - 1]);
  } else {
    if (runStart < n - 2) out += "-" + 后两位(p[n - 2]);
    out += "," + p[n - 1];
  }
  return out.left(kWidth);
}

}  // namespace invoicing
