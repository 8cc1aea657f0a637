/*
 * Loads units with their status changes and let periods into memory, then replays them one day at
 * a time into tallies, from which rates, curve figures and percent texts are derived. The load
 * relies on its SQL ordering: statuses arrive by unit and date, which both the merging of same-day
 * rows and the forward-moving cursor of the sweep need. The sweep keeps a reference to the loaded
 * data and a position per unit, so the data must outlive it and keep its units unchanged.
 */
#include "reports/occupancy/occupancy_rate.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "toolkit/db/database.h"

namespace reports::occupancy {

namespace {

QString placeholders(qsizetype n) {
  QStringList marks;
  for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
  return marks.join(", ");
}

QVariantList bound(const QStringList& values) {
  QVariantList out;
  for (const QString& v : values) out << v;
  return out;
}

// The earlier of two end days, an invalid one being open-ended.
QDate earlierEnd(const QDate& a, const QDate& b) {
  if (!a.isValid()) return b;
  if (!b.isValid()) return a;
  return std::min(a, b);
}

}  // namespace

OccupancyData OccupancyData::load(const Database& db, const QStringList& offices) {
  OccupancyData data;
  QStringList codes = offices;
  // The office list may hold an office twice, and without any code the query would end in an empty
  // IN (), so no ticks give empty data and rates of 0.
  codes.removeDuplicates();
  if (codes.isEmpty()) return data;
  const QString in = placeholders(codes.size());
  const QVariantList params = bound(codes);

  // Maps a unit id to its index in data.units; an index stays valid while the vector grows, a
  // pointer would not.
  std::unordered_map<qint64, std::size_t> byId;
  Query units = db.query(
      "SELECT 室表.S_ID, 室表.建筑面积, 室表.开始日期, 室表.结束日期 FROM 室表 "
      "INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
      "WHERE 楼表.管理处 IN (" + in + ") AND 室表.开始日期 IS NOT NULL ORDER BY 室表.S_ID",
      params);
  while (units.next()) {
    UnitHistory u;
    u.id = units.integer("S_ID");
    u.area = units.money("建筑面积");
    u.opened = units.date("开始日期");
    u.closed = units.isNull("结束日期") ? QDate() : units.date("结束日期");
    byId.emplace(u.id, data.units.size());
    data.units.push_back(std::move(u));
  }

  Query statuses = db.query(
      "SELECT 单元出租状态.单元ID, 单元出租状态.设置日期, 单元出租状态.状态 FROM 单元出租状态 "
      "INNER JOIN 室表 ON 室表.S_ID = 单元出租状态.单元ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
      "WHERE 楼表.管理处 IN (" + in + ") AND 单元出租状态.设置日期 IS NOT NULL "
      "ORDER BY 单元出租状态.单元ID, 单元出租状态.设置日期",
      params);
  while (statuses.next()) {
    const auto it = byId.find(statuses.integer("单元ID"));
    // Units without a 开始日期 were left out above, but their status rows are still selected here.
    if (it == byId.end()) continue;
    auto& list = data.units[it->second].statuses;
    const QDate from = statuses.date("设置日期");
    // A row without a status is in force from its date, but the unit counts
    // neither as rentable nor as let under it.
    const bool rentable = !statuses.isNull("状态") && statuses.text("状态").trimmed() != kNotRentable;
    // Several rows of one day: the unit is rentable when any of them says so.
    if (!list.empty() && list.back().from == from)
      list.back().rentable = list.back().rentable || rentable;
    else
      list.push_back({from, rentable});
  }

  Query lets = db.query(
      "SELECT 合同单元信息.单元ID, 合同单元信息.起始日期, 合同单元信息.终止日期 AS 单元终止日期, "
      "合同信息.起租日期, 合同信息.终止日期, 合同信息.合同中止日期 FROM 合同单元信息 "
      "INNER JOIN 合同信息 ON 合同单元信息.合同ID = 合同信息.ID "
      "WHERE 合同信息.区域代号 IN (" + in + ") AND 合同信息.起租日期 IS NOT NULL "
      "AND 合同单元信息.起始日期 IS NOT NULL",
      params);
  auto day = [&](const char* field) { return lets.isNull(field) ? QDate() : lets.date(field); };
  while (lets.next()) {
    // A let needs both its contract's 区域代号 and its unit's building among the offices; units
    // outside the loaded set are skipped.
    const auto it = byId.find(lets.integer("单元ID"));
    if (it == byId.end()) continue;
    UnitHistory& u = data.units[it->second];
    const QDate from = std::max(day("起始日期"), day("起租日期"));
    const QDate unitEnd = day("单元终止日期");
    // An invalid date means no limit: a unit end of 30 June with a termination on 15 May gives 15
    // May, and with no termination 30 June.
    u.actualLets.push_back({from, earlierEnd(unitEnd, day("合同中止日期"))});
    u.agreedLets.push_back({from, earlierEnd(unitEnd, day("终止日期"))});
  }
  return data;
}

double Tally::rate(RateBasis basis) const {
  // Either figure being zero yields 0 on both bases, so units without any area give 0 even by
  // count.
  if (rentableArea.isZero() || rentableUnits == 0) return 0;
  if (basis == RateBasis::Count) return double(letUnits) / double(rentableUnits);
  return double(letArea.raw()) / double(rentableArea.raw());
}

qint64 Tally::basisPoints(RateBasis basis) const {
  if (rentableArea.isZero() || rentableUnits == 0) return 0;
  // An area of 10^15 raw units times 10000 no longer fits in 64 bits.
  __int128 num, den;
  if (basis == RateBasis::Count) {
    num = letUnits;
    den = rentableUnits;
  } else {
    num = letArea.raw();
    den = rentableArea.raw();
  }
  num *= 10000;
  // Adding half the divisor before the truncating division rounds: 2 of 3 units give (40000 + 3) /
  // 6 = 6667.
  return qint64((2 * num + den) / (2 * den));
}

DaySample OccupancySweep::next() {
  DaySample s;
  s.day = day_;
  for (std::size_t i = 0; i < data_.units.size(); ++i) {
    const UnitHistory& u = data_.units[i];
    // The cursor moves forward and stops after the last status dated on or before the day, so a
    // sweep that starts late catches up in its first call. 0 means no status yet, which counts as
    // not rentable.
    std::size_t& at = statusAt_[i];
    while (at < u.statuses.size() && u.statuses[at].from <= day_) ++at;
    if (at == 0 || !u.statuses[at - 1].rentable) continue;
    if (u.opened > day_ || (u.closed.isValid() && u.closed <= day_)) continue;
    s.actual.rentableArea += u.area;
    s.actual.rentableUnits += 1;
    // Asks whether some period covers the day, so overlapping contracts add the unit's area once.
    auto covered = [&](const std::vector<LetPeriod>& periods) {
      return std::any_of(periods.begin(), periods.end(), [&](const LetPeriod& p) { return p.covers(day_); });
    };
    if (covered(u.actualLets)) {
      s.actual.letArea += u.area;
      s.actual.letUnits += 1;
    }
    if (covered(u.agreedLets)) {
      s.theoretical.letArea += u.area;
      s.theoretical.letUnits += 1;
    }
  }
  // Both modes share the rentable figures; they differ in what counts as let.
  s.theoretical.rentableArea = s.actual.rentableArea;
  s.theoretical.rentableUnits = s.actual.rentableUnits;
  day_ = day_.addDays(1);
  return s;
}

CurveSummary summarize(const std::vector<double>& values) {
  CurveSummary c;
  if (values.empty()) return c;
  // Starting from the first value keeps 0 from becoming the lowest of an all-positive curve.
  c.highest = c.lowest = values.front();
  double sum = 0;
  for (double v : values) {
    sum += v;
    c.highest = std::max(c.highest, v);
    c.lowest = std::min(c.lowest, v);
  }
  c.average = sum / double(values.size());
  return c;
}

QString percentText(double fraction) {
  return QString::number(fraction * 100.0, 'f', 2) + "%";
}

}  // namespace reports::occupancy
