/*
 * Reads contract rent rows once and turns them into running daily sums, from which average rents
 * are computed. The sweep's constructor books each row as an addition on its first day and a
 * subtraction on its end day, separately for actual and agreed ends. Each later step adds that
 * day's changes to the totals, so the days must be taken in order. Sums stay in integers until an
 * average is rounded.
 */
#include "reports/occupancy/rent_level.h"

#include <algorithm>

#include "toolkit/db/database.h"
#include "toolkit/db/schema.h"

namespace reports::occupancy {

void register_rent_tables(Schema& s) {
  s.table("单元信息").identity("ID").decimal("面积");
  s.table("合同单元")
      .identity("ID")
      .integer("合同单元信息ID")
      .integer("单元ID")
      .datetime("设置日期")
      .datetime("终止日期")
      .money("单位租金")
      .money("月租金")
      .index({"合同单元信息ID"});
}

namespace {

QDate earlier(const QDate& a, const QDate& b) {
  if (!a.isValid()) return b;
  if (!b.isValid()) return a;
  return std::min(a, b);
}

// a / b rounded half away from zero; b > 0.
__int128 divRound(__int128 a, __int128 b) {
  // Integer division truncates toward zero, so the rounding works on the magnitude and restores
  // the sign: -5 / 2 becomes (10 + 2) / 4 = 3, then -3.
  const bool negative = a < 0;
  if (negative) a = -a;
  const __int128 q = (2 * a + b) / (2 * b);
  return negative ? -q : q;
}

}  // namespace

RentData RentData::load(const Database& db, const QStringList& offices) {
  RentData data;
  QStringList codes = offices;
  codes.removeDuplicates();
  if (codes.isEmpty()) return data;
  QStringList marks;
  QVariantList params;
  for (const QString& c : codes) {
    marks << "?";
    params << c;
  }
  Query q = db.query(
      "SELECT 单元信息.面积, 合同单元.单位租金, 合同单元.月租金, 合同单元.设置日期, "
      "合同单元.终止日期 AS 单元终止日期, 合同信息.起租日期, 合同信息.终止日期 AS 约定终止日期, "
      "合同信息.合同中止日期 FROM 合同单元 "
      "INNER JOIN 合同单元信息 ON 合同单元.合同单元信息ID = 合同单元信息.ID "
      "INNER JOIN 合同信息 ON 合同信息.ID = 合同单元信息.合同ID "
      "INNER JOIN 单元信息 ON 合同单元.单元ID = 单元信息.ID "
      "WHERE 合同信息.区域代号 IN (" + marks.join(", ") + ") AND 合同信息.起租日期 IS NOT NULL "
      "AND 合同单元.设置日期 IS NOT NULL",
      params);
  auto day = [&](const char* field) { return q.isNull(field) ? QDate() : q.date(field); };
  while (q.next()) {
    RentRow r;
    r.area = q.isNull("面积") ? Money() : q.money("面积");
    r.unitRent = q.isNull("单位租金") ? Money() : q.money("单位租金");
    r.monthRent = q.isNull("月租金") ? Money() : q.money("月租金");
    // The query excludes rows where either start date is null, so both are present here; the end
    // dates may be missing and then leave the row open.
    r.from = std::max(day("设置日期"), day("起租日期"));
    const QDate rowEnd = day("单元终止日期");
    r.actualEnd = earlier(rowEnd, day("合同中止日期"));
    r.agreedEnd = earlier(rowEnd, day("约定终止日期"));
    data.rows.push_back(r);
  }
  return data;
}

Money RentTally::average(RateBasis basis) const {
  if (basis == RateBasis::Count) {
    if (units == 0) return Money();
    return monthRent.div(units);
  }
  if (leasedArea.raw() <= 0) return Money();
  // areaRent is in 1e-8, the area in 1e-4: the quotient is in 1e-4.
  return Money::fromRaw(std::int64_t(divRound(areaRent, leasedArea.raw())));
}

void RentSweep::apply(RentTally& t, const RentRow& r, int sign) {
  // A row without area still counts in units and monthRent, so it affects the average by count but
  // not the one by area.
  if (r.area.raw() > 0) {
    t.leasedArea += sign > 0 ? r.area : -r.area;
    t.unitsWithArea += sign;
  }
  t.units += sign;
  // Widened before multiplying: 50.0000 at 3.2000 is 500000 × 32000 = 1.6e10 in units of 1e-8.
  t.areaRent += __int128(r.area.raw()) * r.unitRent.raw() * sign;
  t.monthRent += sign > 0 ? r.monthRent : -r.monthRent;
}

RentSweep::RentSweep(const RentData& data, const QDate& from, const QDate& to) : day_(from) {
  const int n = std::max<qint64>(0, from.daysTo(to) + 1);
  // The extra slot keeps the vectors non-empty even when the range has no days.
  actualDelta_.assign(std::size_t(n) + 1, RentTally());
  agreedDelta_.assign(std::size_t(n) + 1, RentTally());
  auto place = [&](std::vector<RentTally>& deltas, const RentRow& r, const QDate& end) {
    // For a range of 1 to 10 March, a row from 3 March ending 6 March is added at index 2 and
    // subtracted at index 5, so it counts on the 3rd, 4th and 5th. A row begun earlier is booked
    // at index 0.
    const QDate start = std::max(r.from, from);
    // Drops rows over before they could count; past this check the end index is greater than the
    // start index and never negative.
    if (end.isValid() && end <= start) return;
    const qint64 s = from.daysTo(start);
    if (s >= n) return;
    apply(deltas[std::size_t(s)], r, +1);
    if (end.isValid()) {
      const qint64 e = from.daysTo(end);
      if (e < n) apply(deltas[std::size_t(e)], r, -1);
    }
  };
  for (const RentRow& r : data.rows) {
    place(actualDelta_, r, r.actualEnd);
    place(agreedDelta_, r, r.agreedEnd);
  }
}

namespace {
void add(RentTally& t, const RentTally& d) {
  t.leasedArea += d.leasedArea;
  t.unitsWithArea += d.unitsWithArea;
  t.units += d.units;
  t.areaRent += d.areaRent;
  t.monthRent += d.monthRent;
}
}  // namespace

RentSample RentSweep::next() {
  RentSample s;
  s.day = day_;
  // Calls beyond the range find no more changes and repeat the last totals.
  if (std::size_t(index_) < actualDelta_.size()) {
    add(actual_, actualDelta_[std::size_t(index_)]);
    add(agreed_, agreedDelta_[std::size_t(index_)]);
  }
  s.actual = actual_;
  s.theoretical = agreed_;
  ++index_;
  day_ = day_.addDays(1);
  return s;
}

QString averageAreaText(const Money& areaSum, int days) {
  if (days <= 0) return QStringLiteral("0.000");
  // areaSum is in 1e-4; the average to 1e-3.
  const __int128 thousandths = divRound(__int128(areaSum.raw()), __int128(10) * days);
  // The sign is split off because v / 1000 would lose it for values between -1 and 0. A sum of
  // 100.0000 over 3 days gives 33333 thousandths, shown as 33.333.
  const bool negative = thousandths < 0;
  const qint64 v = qint64(negative ? -thousandths : thousandths);
  return QString("%1%2.%3").arg(negative ? "-" : "").arg(v / 1000).arg(v % 1000, 3, 10, QChar('0'));
}

}  // namespace reports::occupancy
