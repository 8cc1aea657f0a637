// Tenant meters of building A座 of office 01: E1 bound to unit 101 of HT-01
// (晴廊咖啡, fixed price 1.2345, multiplier 1, start reading 100) and E2
// bound to unit 102 of HT-02 (晴廊书店) with a 10 % surcharge of item 10.
// Helpers store readings and receivable rows directly.
#pragma once

#include "energy/meter_readings.h"
#include "energy/tests/binding_fixture.h"

// Builds a chain of rows in the test database that reading tests start from: two sub-meters under
// P1, each bound to a unit and a contract linked to that unit. SetUp keeps the generated ids, and
// tests pass a binding id to reading() to store a month's row. grid() then loads the month through
// 读取分表, and row() picks one meter out of that result. A row stored after grid() needs another
// grid() call to be seen.
class ReadingFixture : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    meter("P1", 1);
    meter("E1", 2, "P1");
    meter("E2", 2, "P1");
    db.exec("UPDATE 电表设置 SET 属性 = '0002' WHERE 电表编号 IN ('E1', 'E2')");
    u101 = unit(A, "101");
    u102 = unit(A, "102");
    c1 = contract("HT-01", "晴廊咖啡");
    c2 = contract("HT-02", "晴廊书店");
    db.exec("UPDATE 合同信息 SET 区域代号 = '01', 客户编号 = 'K1', 座落 = '[A座]101' WHERE ID = ?", {c1});
    db.exec("UPDATE 合同信息 SET 区域代号 = '01', 客户编号 = 'K2', 座落 = '[A座]102' WHERE ID = ?", {c2});
    link(c1, u101);
    link(c2, u102);
    b1 = binding("E1", u101, "HT-01");
    b2 = binding("E2", u102, "HT-02");
    // The rate is a fraction, 0.1 for 10 %. Only E2's binding gets it, so E1 serves as the case
    // without surcharge.
    db.exec("UPDATE 单元表具设置 SET 收附加费 = 1, 附加费费率 = 0.1, 附加费项目ID = '10', 固定单价 = 2 WHERE 设置ID = ?",
            {b2});
  }
  energy::抄表选择 sel(const QString& month = "202403", int decimals = 2) const {
    return {"01", A, "晴廊路8号A座", "电表", month, decimals};
  }
  qint64 reading(qint64 bindingId, const QString& contractNo, const QString& meterNo, const QString& month,
                 const QString& prev, const QString& now, const QString& use, const QString& amount, bool billed = false,
                 const QString& surcharge = {}) {
    // Nothing is calculated: use and amount go in as passed, at multiplier 1 and price 1.2345 for
    // either meter. Month "202403" gives the reading date 2024-03-25. An empty surcharge leaves
    // its rate, amount and item all NULL.
    return db.insert(
        "INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 抄表日期, "
        "耗量, 倍率, 单价, 应收, 单据生成, 收费项目, 附加费率, 附加金额, 附加收费项目) VALUES (?, ?, '01', ?, '电表', ?, "
        "?, ?, ?, ?, 1, 1.2345, ?, ?, '04', ?, ?, ?)",
        {contractNo, bindingId, month, meterNo, prev, now, month.left(4) + "-" + month.right(2) + "-25 00:00:00", use,
         amount, billed ? 1 : 0, surcharge.isEmpty() ? QVariant() : QVariant("0.1"),
         surcharge.isEmpty() ? QVariant() : QVariant(surcharge), surcharge.isEmpty() ? QVariant() : QVariant("10")},
        "ID");
  }
  std::vector<energy::分表行> grid(const QString& month = "202403", int decimals = 2) {
    return energy::读取分表(db, sel(month, decimals)).行;
  }
  energy::分表行& row(std::vector<energy::分表行>& rows, const QString& meterNo) {
    for (energy::分表行& r : rows)
      if (energy::干净表号(r[energy::分表列::表具编号]) == meterNo) return r;
    ADD_FAILURE() << "no row for " << meterNo.toStdString();
    // ADD_FAILURE does not stop the test, so a reference must still be returned; this row is
    // shared by later misses.
    static energy::分表行 none;
    return none;
  }

  qint64 u101 = 0, u102 = 0, c1 = 0, c2 = 0, b1 = 0, b2 = 0;
};
