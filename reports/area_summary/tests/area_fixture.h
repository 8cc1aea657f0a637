// Two offices of 商管一部 with hand-worked receivable rows for June 2024, a
// third office without contracts, and rows no summary may take: an item not
// chosen, a contract without units, a row without a contract.
#pragma once

#include <QDateTime>

#include "reports/tests/report_fixture.h"
#include "tests/support/test_database.h"

namespace area_fixture {

// Midnight, so a detail list shows such a date without a time of day; a test that needs one passes
// its own QDateTime.
inline QDateTime on(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Adds one receivable row. A date left out is an invalid QVariant and goes in as NULL, meaning not
// paid, not refunded and so on. The contract is not looked up here, so a row may name one that
// does not exist.
inline void 应收(Database& db, const QString& contract, const QString& item, const QString& month,
                 const QString& amount, const QVariant& paid = {}, const QVariant& refunded = {},
                 const QVariant& settled = {}, const QVariant& adjusted = {}) {
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, ZJ_JZRQ, ZJ_TZRQ) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {contract, item, month, amount, paid, refunded, settled, adjusted});
}

inline void 建立(Database& db) {
  using namespace report_fixture;
  office(db, "01", "中心");
  office(db, "02", "广场");
  office(db, "03", "空楼");
  item(db, "01", "租金", "租赁类");
  item(db, "02", "物业费", "物业类");
  item(db, "03", "停车费", "停车类");
  const qint64 b1 = building(db, "01", "1", "中山路1号");
  const qint64 b2 = building(db, "02", "2", "淮海路2号");
  const qint64 u1 = unit(db, b1, "101"), u2 = unit(db, b2, "201"), u3 = unit(db, b2, "202"),
               u4 = unit(db, b1, "102");
  const std::vector<std::pair<qint64, const char*>> areas{{u1, "100.5"}, {u2, "50.25"}, {u3, "30"}, {u4, "20"}};
  // HT3 holds 30 and 20, which a detail list shows as 50.00.
  for (const auto& [u, a] : areas) db.exec("UPDATE 室表 SET 建筑面积 = ? WHERE S_ID = ?", {a, u});
  contract(db, "HT1", "甲公司", "01", {u1});
  contract(db, "HT2", "乙公司", "02", {u2});
  contract(db, "HT3", "丙公司", "01", {u3, u4});  // its first unit lies in office 02
  contract(db, "HT4", "丁公司", "01", {});

  // Office 01.
  应收(db, "HT1", "01", "202312", "1000", on(2023, 12, 20));
  // Refunded but never paid: it lowers the collections before 2024 from 1000 to 800 and still
  // counts as 200 outstanding.
  应收(db, "HT1", "01", "202311", "200", {}, on(2023, 12, 10));
  应收(db, "HT1", "01", "202403", "500.1234", on(2024, 6, 3));
  应收(db, "HT1", "02", "202404", "300.005", on(2024, 4, 10), on(2024, 6, 15));
  应收(db, "HT1", "01", "202409", "800", on(2024, 5, 10));
  应收(db, "HT1", "02", "202502", "600", on(2023, 11, 20));
  应收(db, "HT1", "01", "202406", "400.0025");
  // Settled and adjusted in June, so it stays in August's income (150) but leaves the prepaid
  // balance at 800.
  应收(db, "HT1", "02", "202408", "150", on(2024, 5, 10), {}, on(2024, 6, 20), on(2024, 6, 20));
  应收(db, "HT1", "03", "202403", "99.9999", on(2024, 6, 3));
  // Office 02.
  应收(db, "HT2", "01", "202312", "700");
  应收(db, "HT2", "01", "202401", "250.5", on(2023, 12, 28));
  应收(db, "HT2", "02", "202406", "333.3333", on(2024, 6, 30));
  应收(db, "HT2", "01", "202412", "120", {}, {}, on(2024, 3, 1));
  // These two rows differ only in the item, so the run counts them together; rounded one by one
  // they leave 0.00, where their exact sum 0.0098 would show 0.01.
  应收(db, "HT3", "01", "202405", "0.0049", on(2024, 5, 31));
  应收(db, "HT3", "02", "202405", "0.0049", on(2024, 5, 31));
  应收(db, "HT3", "01", "202407", "210", on(2024, 6, 5));
  // Taken by no summary.
  应收(db, "HT4", "01", "202403", "999", on(2024, 6, 3));
  应收(db, "HTX", "01", "202403", "888", on(2024, 6, 3));
}

}  // namespace area_fixture
