// Average rent of the let units of the ticked offices, day by day.
//
// The rows of 合同单元 of the offices' contracts are read once
// (RentData::load) with their contract's dates; RentSweep then gives, for
// each day of a range, the sums of the rows that count on that day, once with
// the contracts ended at their termination (actual) and once at their agreed
// end (theoretical). A row counts from its first day and no longer on its end
// day. Areas and rents are exact decimals; the area-weighted sum is kept at
// full precision.
#pragma once

#include <QDate>
#include <QStringList>
#include <vector>

#include "reports/occupancy/occupancy_rate.h"
#include "toolkit/money/money.h"

class Database;
class Schema;

namespace reports::occupancy {

// 合同单元 and 单元信息, read by the average-rent window only.
void register_rent_tables(Schema& s);

struct RentRow {
  Money area;       // 单元信息.面积; empty counts as 0
  Money unitRent;   // 单位租金
  Money monthRent;  // 月租金
  QDate from;       // the later of the row's 设置日期 and the contract's 起租日期
  QDate actualEnd;  // first day it no longer counts with terminations; invalid: open
  QDate agreedEnd;  // the same with the agreed end dates
};

struct RentData {
  std::vector<RentRow> rows;
  // The rows of 合同单元 of the contracts whose 区域代号 is one of `offices`.
  // Throws DbError.
  static RentData load(const Database& db, const QStringList& offices);
};

// The sums of one day in one mode.
struct RentTally {
  Money leasedArea;        // 面积 of the rows with an area above 0
  int unitsWithArea = 0;   // those rows
  int units = 0;           // every row that counts
  __int128 areaRent = 0;   // Σ 面积 × 单位租金, in 1e-8
  Money monthRent;         // Σ 月租金

  // The average on a basis, to four decimals (half away from zero): by area
  // Σ 面积 × 单位租金 / Σ 面积, by count Σ 月租金 / the number of let units.
  // 0 when the divisor is 0.
  Money average(RateBasis basis) const;
};

struct RentSample {
  QDate day;
  RentTally actual;
  RentTally theoretical;
};

// The days from `from` to `to`, one sample per call of next(). Memory grows
// with the days and the rows, never with their product.
class RentSweep {
 public:
  RentSweep(const RentData& data, const QDate& from, const QDate& to);
  RentSample next();

 private:
  static void apply(RentTally& t, const RentRow& r, int sign);
  QDate day_;
  int index_ = 0;
  std::vector<RentTally> actualDelta_, agreedDelta_;
  RentTally actual_, agreed_;
};

// "0.000" of a leased-area sum over n days.
QString averageAreaText(const Money& areaSum, int days);

}  // namespace reports::occupancy
