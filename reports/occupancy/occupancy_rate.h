// Occupancy of the ticked offices, day by day.
//
// The letting-status history, the units and the live contract units of the
// offices are read once (OccupancyData::load); OccupancySweep then walks the
// days of a range and tallies, for each day, the rentable units and the let
// ones. A unit counts once on a day however many contract units cover it.
// Areas are kept as exact decimals (Money, four places).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "toolkit/money/money.h"

class Database;

namespace reports::occupancy {

inline const QString kNotRentable = QStringLiteral("不可出租");

enum class RateBasis { Area, Count };  // 按面积, 按套数

// One period during which a contract unit lets its unit: from `from` to
// `to` inclusive (an invalid `to` is open-ended).
struct LetPeriod {
  QDate from;
  QDate to;
  bool covers(const QDate& d) const { return from <= d && (!to.isValid() || d <= to); }
};

struct StatusChange {
  QDate from;
  bool rentable = false;
};

struct UnitHistory {
  qint64 id = 0;
  Money area;        // 建筑面积; empty counts as 0
  QDate opened;      // 开始日期
  QDate closed;      // 结束日期: gone from this day; invalid while it exists
  std::vector<StatusChange> statuses;   // by date
  std::vector<LetPeriod> actualLets;    // ended by a termination when there is one
  std::vector<LetPeriod> agreedLets;    // ended by the agreed end date
};

struct OccupancyData {
  std::vector<UnitHistory> units;

  // Reads the units of the buildings of `offices`, their status rows and the
  // contract units of contracts of `offices`. Throws DbError.
  static OccupancyData load(const Database& db, const QStringList& offices);
};

struct Tally {
  Money rentableArea;
  int rentableUnits = 0;
  Money letArea;
  int letUnits = 0;

  // The rate as a fraction (0.25 for 25 %); 0 when nothing is rentable.
  double rate(RateBasis basis) const;
  // The rate in hundredths of a percent, rounded half up (5000 for 50.00 %).
  qint64 basisPoints(RateBasis basis) const;
};

struct DaySample {
  QDate day;
  Tally actual;
  Tally theoretical;
};

// Walks the days from `from` on, one sample per call of next().
class OccupancySweep {
 public:
  OccupancySweep(const OccupancyData& data, QDate from) : data_(data), day_(from), statusAt_(data.units.size(), 0) {}
  DaySample next();

 private:
  const OccupancyData& data_;
  QDate day_;
  std::vector<std::size_t> statusAt_;  // per unit: status rows already in force
};

// Average, highest and lowest of a curve.
struct CurveSummary {
  double average = 0;
  double highest = 0;
  double lowest = 0;
};

CurveSummary summarize(const std::vector<double>& values);

// "#0.00%" of a fraction: 0.5 gives "50.00%".
QString percentText(double fraction);

}  // namespace reports::occupancy
