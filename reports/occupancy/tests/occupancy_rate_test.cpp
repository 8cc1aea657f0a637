/*
 * Checks the daily occupancy figures against a small stock of units, status rows and contracts
 * written to a test database. The fixture fills the tables, and a test adds or changes rows to
 * bring out one rule, then reads the tallies of a day. OccupancyData is loaded for a list of
 * offices, an OccupancySweep is started on a day, and each next() yields the following day. Actual
 * figures respect a contract's termination, theoretical ones only its agreed end.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "reports/occupancy/occupancy_rate.h"
#include "tests/support/test_database.h"

using namespace reports::occupancy;

namespace {

QDate d(int m, int day) { return QDate(2026, m, day); }
// An invalid QDate becomes SQL NULL, so passing QDate() to the helpers below means an open end or
// a missing start.
QVariant at(const QDate& day) { return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(); }

// Office 01: A and B of 100 m², C of 50 m² that cannot be let from 03-10.
// K1 lets A from 03-01 to 03-31 and is terminated on 03-15, its contract
// unit left open; K2 lets A again from 03-20.
class Occupancy : public ::testing::Test {
 protected:
  // The order matters: units need the building ids and contracts need the unit ids that the
  // earlier inserts return.
  void SetUp() override {
    Database& db = t.db();
    office("01");
    office("02");
    L1 = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('01', 'L1')", {}, "L_ID");
    L2 = db.insert("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('02', 'L2')", {}, "L_ID");
    A = unit(L1, "A", "100");
    B = unit(L1, "B", "100");
    C = unit(L1, "C", "50");
    status(A, d(1, 1), "可出租");
    status(B, d(1, 1), "可出租");
    status(C, d(1, 1), "可出租");
    // From this day the rentable stock falls from 250 m² in three units to 200 m² in two, so A
    // alone rises from 40 % to 50 % by area.
    status(C, d(3, 10), "不可出租");
    // The termination on 03-15 and the agreed end on 03-31 are what set the actual and theoretical
    // tallies apart, from 03-16 until K2 starts.
    contract("K1", "01", d(3, 1), d(3, 31), d(3, 15), {{A, d(3, 1), QDate()}});
    // Overlaps K1's agreed period from 03-20 to 03-31, so A is then under two contracts in the
    // theoretical tally.
    contract("K2", "01", d(3, 20), QDate(), QDate(), {{A, d(3, 20), QDate()}});
  }

  void office(const QString& code) {
    t.db().exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES (?, ?, 1)", {code, "处" + code});
  }
  qint64 unit(qint64 building, const QString& room, const QVariant& area, const QDate& closed = QDate()) {
    return t.db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积, 开始日期, 结束日期) VALUES (?, ?, ?, ?, ?)",
                         {building, room, area, at(d(1, 1)), at(closed)}, "S_ID");
  }
  // Adds a row and changes no earlier one; a unit's state on a day comes from its latest row up to
  // that day.
  void status(qint64 unit, const QDate& from, const QString& what) {
    t.db().exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)", {unit, at(from), what});
  }
  // The dates of the unit within the contract, which are separate from the contract's own; an
  // invalid `to` leaves it open.
  struct Let {
    qint64 unit;
    QDate from, to;
  };
  void contract(const QString& number, const QString& office, const QDate& start, const QDate& end,
                const QDate& terminated, const std::vector<Let>& lets) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期, 合同中止日期) VALUES (?, ?, ?, ?, ?)",
        {number, office, at(start), at(end), at(terminated)}, "ID");
    for (const Let& l : lets)
      t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
                  {id, l.unit, at(l.from), at(l.to)});
  }

  // Loads afresh on each call, so rows a test inserts between two samples show in the second one.
  DaySample sampleOn(const QDate& day, const QStringList& offices = {"01"}) {
    const OccupancyData data = OccupancyData::load(t.db(), offices);
    OccupancySweep sweep(data, day);
    return sweep.next();
  }

  TestDatabase t;
  qint64 L1 = 0, L2 = 0, A = 0, B = 0, C = 0;
};

// Works in whole hundredths of a percent and pads the remainder to two digits: 4003 gives 40 and
// 03, "40.03%", where an unpadded 3 would read "40.3%".
QString pct(const Tally& tally, RateBasis basis) {
  const qint64 bp = tally.basisPoints(basis);
  return QString("%1.%2%").arg(bp / 100).arg(bp % 100, 2, 10, QChar('0'));
}

TEST_F(Occupancy, RatesDayByDay) {
  struct Case {
    QDate day;
    const char* actualArea;
    const char* actualCount;
    const char* agreedArea;
    const char* agreedCount;
  };
  // On 03-01 A is let out of A, B and C: 100 / 250 m² is 40 %, and one unit of three is 33.33 %.
  const Case cases[] = {
      {d(2, 28), "0.00%", "0.00%", "0.00%", "0.00%"},
      {d(3, 1), "40.00%", "33.33%", "40.00%", "33.33%"},
      {d(3, 9), "40.00%", "33.33%", "40.00%", "33.33%"},
      {d(3, 10), "50.00%", "50.00%", "50.00%", "50.00%"},
      {d(3, 15), "50.00%", "50.00%", "50.00%", "50.00%"},  // the termination day still counts
      {d(3, 16), "0.00%", "0.00%", "50.00%", "50.00%"},
      {d(3, 20), "50.00%", "50.00%", "50.00%", "50.00%"},  // A under K1 and K2 counts once
      {d(4, 1), "50.00%", "50.00%", "50.00%", "50.00%"},
  };
  const OccupancyData data = OccupancyData::load(t.db(), {"01"});
  OccupancySweep sweep(data, d(2, 28));
  // The sweep moves one day per next(), so it must also be advanced on days without a case;
  // otherwise later cases would meet the wrong day.
  for (QDate day = d(2, 28); day <= d(4, 1); day = day.addDays(1)) {
    const DaySample s = sweep.next();
    ASSERT_EQ(s.day, day);
    for (const Case& c : cases) {
      if (c.day != day) continue;
      SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
      EXPECT_EQ(pct(s.actual, RateBasis::Area), c.actualArea);
      EXPECT_EQ(pct(s.actual, RateBasis::Count), c.actualCount);
      EXPECT_EQ(pct(s.theoretical, RateBasis::Area), c.agreedArea);
      EXPECT_EQ(pct(s.theoretical, RateBasis::Count), c.agreedCount);
    }
  }
}

TEST_F(Occupancy, TalliesAreExact) {
  const DaySample s = sampleOn(d(3, 1));
  EXPECT_EQ(s.actual.rentableArea, Money::fromInt(250));
  EXPECT_EQ(s.actual.rentableUnits, 3);
  EXPECT_EQ(s.actual.letArea, Money::fromInt(100));
  EXPECT_EQ(s.actual.letUnits, 1);
  EXPECT_DOUBLE_EQ(s.actual.rate(RateBasis::Area), 0.4);
}

// The rates are 50 %, 50 % and, on the day after the termination, 0 %, which average to 33.33 %.
TEST_F(Occupancy, SummaryOfThreeDays) {
  const OccupancyData data = OccupancyData::load(t.db(), {"01"});
  OccupancySweep sweep(data, d(3, 14));
  std::vector<double> actual;
  for (int i = 0; i < 3; ++i) actual.push_back(sweep.next().actual.rate(RateBasis::Area));
  const CurveSummary c = summarize(actual);
  EXPECT_EQ(percentText(c.average), "33.33%");
  EXPECT_EQ(percentText(c.highest), "50.00%");
  EXPECT_EQ(percentText(c.lowest), "0.00%");
}

// A unit's end day is already excluded, unlike the last day of a contract unit, which still
// counts.
TEST_F(Occupancy, UnitEndingThatDayIsNotCounted) {
  const qint64 e = unit(L1, "E", "100", d(3, 2));
  status(e, d(1, 1), "可出租");
  EXPECT_EQ(sampleOn(d(3, 1)).actual.rentableUnits, 4);
  EXPECT_EQ(sampleOn(d(3, 2)).actual.rentableUnits, 3);
}

// B stands in office 01, but K9 belongs to office 02: the contract's office decides whether it is
// considered, not the unit's.
TEST_F(Occupancy, ContractOfAnotherOfficeDoesNotLetTicked) {
  contract("K9", "02", d(1, 1), QDate(), QDate(), {{B, d(1, 1), QDate()}});
  const DaySample s = sampleOn(d(3, 1));
  EXPECT_EQ(s.actual.rentableUnits, 3);
  EXPECT_EQ(s.actual.letUnits, 1);
  // Ticking the other office too makes B let.
  EXPECT_EQ(sampleOn(d(3, 1), {"01", "02"}).actual.letUnits, 2);
}

TEST_F(Occupancy, LaterStatusRowDoesNotActEarly) {
  status(B, d(3, 5), "不可出租");
  EXPECT_EQ(sampleOn(d(3, 4)).actual.rentableUnits, 3);
  EXPECT_EQ(sampleOn(d(3, 5)).actual.rentableUnits, 2);
  // A unit let but not rentable counts neither way.
  status(A, d(3, 6), "不可出租");
  // B has been out since 03-05 and A is out from today, so only C stays rentable, and A leaves the
  // let units although K1 still runs.
  const DaySample s = sampleOn(d(3, 6));
  EXPECT_EQ(s.actual.rentableUnits, 1);
  EXPECT_EQ(s.actual.letUnits, 0);
}

// A is let throughout; B adds the second unit up to and including 03-05. The unit's own end binds
// the theoretical tally too.
TEST_F(Occupancy, ContractUnitEndsOnItsLastDay) {
  contract("K3", "01", d(3, 1), QDate(), QDate(), {{B, d(3, 1), d(3, 5)}});
  EXPECT_EQ(sampleOn(d(3, 5)).actual.letUnits, 2);
  EXPECT_EQ(sampleOn(d(3, 6)).actual.letUnits, 1);
  EXPECT_EQ(sampleOn(d(3, 6)).theoretical.letUnits, 1);
}

TEST_F(Occupancy, OfficeTickedTwiceCountsOnce) {
  const DaySample once = sampleOn(d(3, 1));
  const DaySample twice = sampleOn(d(3, 1), {"01", "01"});
  EXPECT_EQ(twice.actual.rentableUnits, once.actual.rentableUnits);
  EXPECT_EQ(twice.actual.letArea, once.actual.letArea);
}

// Units with a NULL area still count as rentable, but with no area in total both bases are
// expected to give 0.
TEST_F(Occupancy, NothingRentableGivesZero) {
  t.db().exec("UPDATE 室表 SET 建筑面积 = NULL");
  const DaySample s = sampleOn(d(3, 1));
  EXPECT_EQ(s.actual.rentableUnits, 3);
  EXPECT_EQ(s.actual.rate(RateBasis::Area), 0);
  EXPECT_EQ(s.actual.rate(RateBasis::Count), 0);
  // An empty office list selects no units at all.
  EXPECT_EQ(sampleOn(d(3, 1), {}).actual.rentableUnits, 0);
}

// The row inserted last decides. Counting B once per row would give four units and 350 m².
TEST_F(Occupancy, TwoStatusRowsOfOneDayCountTheUnitOnce) {
  status(B, d(3, 5), "不可出租");
  status(B, d(3, 5), "可出租");
  const DaySample s = sampleOn(d(3, 5));
  EXPECT_EQ(s.actual.rentableUnits, 3);
  EXPECT_EQ(s.actual.rentableArea, Money::fromInt(250));
}

TEST_F(Occupancy, StatusRowWithoutStatusIsNotRentable) {
  // B's latest row has no status: B counts neither as rentable nor as let,
  // even while a contract covers it; an earlier row no longer acts.
  t.db().exec("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, NULL)", {B, at(d(3, 2))});
  contract("K6", "01", d(3, 1), QDate(), QDate(), {{B, d(3, 1), QDate()}});
  EXPECT_EQ(sampleOn(d(3, 1)).actual.rentableUnits, 3);
  const DaySample s = sampleOn(d(3, 2));
  EXPECT_EQ(s.actual.rentableUnits, 2);
  // A with 100 m² and C with 50 m² remain; the let unit below is A, not B under K6.
  EXPECT_EQ(s.actual.rentableArea, Money::fromInt(150));
  EXPECT_EQ(s.actual.letUnits, 1);
}

TEST_F(Occupancy, LetFromTheLaterOfContractAndUnitStart) {
  // The contract unit starts before the rent does: let only from the rent start.
  contract("K4", "01", d(3, 5), QDate(), QDate(), {{B, d(3, 1), QDate()}});
  EXPECT_EQ(sampleOn(d(3, 4)).actual.letUnits, 1);
  EXPECT_EQ(sampleOn(d(3, 5)).actual.letUnits, 2);
  // A contract without a rent start lets nothing.
  contract("K5", "01", QDate(), QDate(), QDate(), {{C, d(1, 1), QDate()}});
  // Still A and B only: K5 adds nothing for C, although its contract unit has a start date.
  EXPECT_EQ(sampleOn(d(3, 5)).theoretical.letUnits, 2);
}

TEST_F(Occupancy, DecimalAreasAreSummedExactly) {
  t.db().exec("UPDATE 室表 SET 建筑面积 = ? WHERE S_ID = ?", {"85.55", B});
  t.db().exec("UPDATE 室表 SET 建筑面积 = ? WHERE S_ID = ?", {"64.2501", C});
  const DaySample s = sampleOn(d(3, 1));
  // 100 + 85.55 + 64.2501 = 249.8001; the raw value counts ten-thousandths, so no digit is lost.
  EXPECT_EQ(s.actual.rentableArea, Money::fromRaw(2498001));
  // 100 / 249.8001 = 40.03 %
  EXPECT_EQ(pct(s.actual, RateBasis::Area), "40.03%");
}

}  // namespace
