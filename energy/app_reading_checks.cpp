/*
 * Turns cell text into exact numbers and judges consumptions against their references. 抄见数检查 makes
 * two passes, first counting the readings per meter and month, then marking each row, so a mark
 * depends on the whole list handed in.
 */
#include "energy/app_reading_checks.h"

#include <QHash>

namespace energy {

Money 格值(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  QString lead;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) lead += t[i++];
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      lead += c;
    } else if (c == '.' && !point) {
      point = true;
      lead += c;
    } else {
      break;
    }
  }
  if (!digits) return Money();
  // Completes a bare point, as "12." becomes "12" and "-.5" becomes "-0.5".
  if (lead.endsWith('.')) lead.chop(1);
  if (lead.startsWith('.') || lead.startsWith("-.") || lead.startsWith("+.")) lead.insert(lead.indexOf('.'), '0');
  return Money::parse(lead).value_or(Money());
}

bool 耗量在差异率内(const Money& 本期, const Money& 参考, const std::optional<Money>& 差异率) {
  if (参考.isZero()) return true;
  // The tolerance is the distance itself times the rate: 参考 ± |本期 − 参考| × 差异率 / 100.
  // So the reading passes when it equals the reference or when the rate is 100 or more.
  const __int128 diff = (本期 - 参考).abs().raw();
  const __int128 rate = 差异率 ? 差异率->raw() : 0;
  // Both sides stay whole numbers, so nothing is rounded: at a distance of 5 and a rate of 20 the
  // test is 5 × 100 <= 5 × 20, which fails, while a distance of 0 gives 0 <= 0 and passes.
  return diff * Money::kScale * 100 <= diff * rate;
}

std::vector<抄见检查标记> 抄见数检查(const std::vector<抄见检查行>& rows, bool 租户表) {
  std::vector<抄见检查标记> marks(rows.size());
  QHash<QString, int> readsOfMonth;
  auto key = [](const 抄见检查行& r) { return r.表具编号 + QChar(0x1f) + r.抄表日期.toString("yyyyMM"); };
  for (const 抄见检查行& r : rows) ++readsOfMonth[key(r)];
  for (size_t i = 0; i < rows.size(); ++i) {
    const 抄见检查行& r = rows[i];
    抄见检查标记& m = marks[i];
    m.同期值比较 = 耗量在差异率内(r.本期耗量, r.上年同期耗量, r.差异率);
    m.平均值比较 = 耗量在差异率内(r.本期耗量, r.平均耗量, r.差异率);
    m.耗量正常 = m.平均值比较;
    m.重复抄表 = readsOfMonth.value(key(r)) > 1;
    if (m.重复抄表 && 租户表) m.耗量正常 = false;
  }
  return marks;
}

}  // namespace energy
