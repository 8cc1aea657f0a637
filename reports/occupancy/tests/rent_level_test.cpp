#include <gtest/gtest.h>

#include <QDateTime>

#include "reports/occupancy/rent_level.h"
#include "tests/support/test_database.h"

using namespace reports::occupancy;

namespace {

QDate d(int m, int day) { return QDate(2026, m, day); }
QVariant at(const QDate& day) { return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant(); }

class Rent : public ::testing::Test {
 protected:
  struct Row {
    QVariant area;
    QString unitRent, monthRent;
    QDate from, to;
  };
  // A contract of `office` with its 合同单元 rows, each on a unit of its own.
  void contract(const QString& office, const QDate& start, const QDate& end, const QDate& terminated,
                const std::vector<Row>& rows) {
    Database& db = t.db();
    const qint64 id = db.insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期, 合同中止日期) VALUES (?, ?, ?, ?, ?)",
        {QString("K%1").arg(++contracts_), office, at(start), at(end), at(terminated)}, "ID");
    const qint64 cu = db.insert("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, 0, ?)",
                                {id, at(start)}, "ID");
    for (const Row& r : rows) {
      const qint64 unit = db.insert("INSERT INTO 单元信息 (面积) VALUES (?)", {r.area}, "ID");
      db.exec("INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 终止日期, 单位租金, 月租金) "
              "VALUES (?, ?, ?, ?, ?, ?)",
              {cu, unit, at(r.from), at(r.to), r.unitRent, r.monthRent});
    }
  }
  RentSample on(const QDate& day, const QStringList& offices) {
    const RentData data = RentData::load(t.db(), offices);
    RentSweep sweep(data, day, day);
    return sweep.next();
  }
  TestDatabase t;
  int contracts_ = 0;
};

}  // namespace

TEST_F(Rent, AverageByAreaAndByEveryLetUnit) {
  contract("01", d(3, 1), QDate(), QDate(),
           {{"50", "40", "2000", d(3, 1), QDate()}, {"0", "30", "1000", d(3, 1), QDate()}});
  const RentSample s = on(d(3, 5), {"01"});
  EXPECT_EQ(s.actual.average(RateBasis::Area).toString4(), "40.0000");
  // The unit without an area is a let unit too: 3000 / 2.
  EXPECT_EQ(s.actual.average(RateBasis::Count).toString4(), "1500.0000");
  EXPECT_EQ(s.actual.leasedArea.toString2(), "50.00");
  EXPECT_EQ(s.theoretical.average(RateBasis::Count).toString4(), "1500.0000");
}

TEST_F(Rent, AreaWeightedAverageKeepsFullPrecision) {
  // Each product 0.0001 × 0.5 = 0.00005 would round to 0.0001 on its own and
  // double the average; summed exactly the average is the rent itself.
  contract("01", d(3, 1), QDate(), QDate(),
           {{"0.0001", "0.5", "0", d(3, 1), QDate()}, {"0.0001", "0.5", "0", d(3, 1), QDate()}});
  EXPECT_EQ(on(d(3, 2), {"01"}).actual.average(RateBasis::Area).toString4(), "0.5000");
}

TEST_F(Rent, DaysARowCountsInEachMode) {
  // Rent from 03-10, agreed end 03-20, terminated 03-15; the row itself runs
  // from 03-01 to 03-18.
  contract("01", d(3, 10), d(3, 20), d(3, 15), {{"10", "5", "100", d(3, 1), d(3, 18)}});
  struct Case {
    QDate day;
    int actual, theoretical;
  };
  const Case cases[] = {
      {d(3, 9), 0, 0},   // before the rent starts
      {d(3, 10), 1, 1},  // the first day of rent counts
      {d(3, 14), 1, 1},
      {d(3, 15), 0, 1},  // terminated that day: no longer in the actual mode
      {d(3, 17), 0, 1},
      {d(3, 18), 0, 0},  // the row's end day counts in neither
  };
  const RentData data = RentData::load(t.db(), {"01"});
  RentSweep sweep(data, d(3, 9), d(3, 18));
  std::map<QDate, RentSample> byDay;
  for (int i = 0; i < 10; ++i) {
    const RentSample s = sweep.next();
    byDay[s.day] = s;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
    const RentSample& s = byDay.at(c.day);
    EXPECT_EQ(s.actual.units, c.actual);
    EXPECT_EQ(s.theoretical.units, c.theoretical);
    // The sweep agrees with a fresh one started on that day.
    EXPECT_EQ(on(c.day, {"01"}).actual.units, c.actual);
  }
}

TEST_F(Rent, OnlyContractsOfTheTickedOffices) {
  contract("01", d(3, 1), QDate(), QDate(), {{"50", "40", "2000", d(3, 1), QDate()}});
  contract("02", d(3, 1), QDate(), QDate(), {{"100", "10", "1000", d(3, 1), QDate()}});
  EXPECT_EQ(on(d(3, 2), {"01"}).actual.average(RateBasis::Area).toString4(), "40.0000");
  EXPECT_EQ(on(d(3, 2), {"02"}).actual.average(RateBasis::Area).toString4(), "10.0000");
  // (50 × 40 + 100 × 10) / 150
  EXPECT_EQ(on(d(3, 2), {"01", "02"}).actual.average(RateBasis::Area).toString4(), "20.0000");
  EXPECT_EQ(on(d(3, 2), {"03"}).actual.average(RateBasis::Count).toString4(), "0.0000");
}

TEST(RentAverageArea, ThreeDecimals) {
  struct Case {
    const char* sum;
    int days;
    const char* text;
  };
  const Case cases[] = {{"0", 5, "0.000"}, {"100", 3, "33.333"}, {"200", 3, "66.667"}, {"150", 2, "75.000"},
                        {"0.0005", 1, "0.001"}};
  for (const Case& c : cases) EXPECT_EQ(averageAreaText(*Money::parse(c.sum), c.days), c.text) << c.sum;
}
