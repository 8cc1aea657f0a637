// Contracts of office 01 with charge segments of item 05 (水费) billed by
// quantity: HT-Q1 (晴廊咖啡, price 1, 10 % surcharge of item 10) and HT-Q2
// (晴廊书店, price 2.5, no surcharge), both over 2024; helpers store entries
// and receivable rows directly.
#pragma once

#include "energy/quantity_entries.h"
#include "energy/tests/binding_fixture.h"

class QuantityFixture : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    c1 = contract("HT-Q1", "晴廊咖啡");
    c2 = contract("HT-Q2", "晴廊书店");
    db.exec("UPDATE 合同信息 SET 区域代号 = '01', 座落 = '[A座]101' WHERE ID = ?", {c1});
    db.exec("UPDATE 合同信息 SET 区域代号 = '01', 座落 = '[A座]102' WHERE ID = ?", {c2});
    segment("HT-Q1", "05", "2024-01-01", "2024-12-31", "1", "10", "10");
    segment("HT-Q2", "05", "2024-01-01", "2024-12-31", "2.5");
  }
  void segment(const QString& contractNo, const QString& item, const QString& from, const QString& to,
               const QString& price, const QString& surchargeItem = {}, const QString& rate = {}, int byQuantity = 1) {
    const QVariant none;
    db.exec("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期, 按数量, 单价, 附加费项目代号, "
            "附加费费率) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {contractNo, item, from + " 00:00:00", to.isEmpty() ? none : QVariant(to + " 00:00:00"), byQuantity, price,
             surchargeItem.isEmpty() ? none : QVariant(surchargeItem), rate.isEmpty() ? none : QVariant(rate)});
  }
  energy::数量选择 sel(const QString& month = "202403") const { return {"01", "05", month, false}; }
  energy::项目列表 items() const { return {{"04", "电费"}, {"05", "水费"}, {"10", "代收电费附加"}}; }
  std::vector<energy::数量行> grid(const QString& month = "202403") { return energy::读取数量表(db, sel(month), items()); }
  energy::数量行& row(std::vector<energy::数量行>& rows, const QString& contractNo) {
    for (energy::数量行& r : rows)
      if (r[energy::数量列::合同编号] == contractNo) return r;
    ADD_FAILURE() << "no row for " << contractNo.toStdString();
    static energy::数量行 none;
    return none;
  }
  // Types a quantity and a date into the contract's row, as the editor does.
  void enter(std::vector<energy::数量行>& rows, const QString& contractNo, const QString& quantity, int decimals = 2) {
    energy::数量行& r = row(rows, contractNo);
    r[energy::数量列::使用数] = quantity;
    r[energy::数量列::输入日期] = "2024-03-20";
    energy::数量录入重算(r, decimals);
  }
  // The grid with both contracts entered and saved.
  std::vector<energy::数量行> saved(const QString& q1 = "40", const QString& q2 = "3") {
    std::vector<energy::数量行> rows = grid();
    enter(rows, "HT-Q1", q1);
    enter(rows, "HT-Q2", q2);
    const energy::操作结果 r = energy::保存数量(db, sel(), items(), rows);
    EXPECT_TRUE(r.成功) << r.消息.toStdString();
    return rows;
  }
  QString text(const QString& sql, const QVariantList& params = {}) { return dbvalue::text(db.scalar(sql, params)); }
  QString amount(const QString& sql, const QVariantList& params = {}) {
    return Money::fromVariant(db.scalar(sql, params)).toString2();
  }

  qint64 c1 = 0, c2 = 0;
};
