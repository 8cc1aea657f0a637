// Time-of-use master meters of office 01 with sub-meters bound to units of
// lease contracts, and helpers that store bills directly.
#pragma once

#include "energy/electricity_price.h"
#include "energy/tests/binding_fixture.h"

class PriceFixture : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    meter("M", 1);
    meter("N", 1);
    db.exec("UPDATE 电表设置 SET 分时电表 = 1, 单价测算 = 2, 安装日期 = '2024-01-01 00:00:00' WHERE 电表编号 IN ('M', 'N')");
    meter("M-1", 2, "M");
    meter("M-2", 2, "M");
    meter("N-1", 2, "N");
  }
  // A stored bill: 基本 and 尖峰 lines, the other periods 0 kWh.
  qint64 bill(const QString& master, const QString& month, const QVariant& jbKwh, const QVariant& jbPrice,
              const QVariant& jfKwh, const QVariant& jfPrice, const QVariant& adjustment = {},
              const QVariant& subsidyRate = {}, int serial = 0) {
    auto v = [](const QVariant& x) { return x.isValid() ? x : QVariant(QMetaType::fromType<QString>()); };
    return db.insert(
        "INSERT INTO 分时电表信息 (总表编号, 年月, 电费账单序号, 基本电费千瓦时, 基本电费单价, 尖峰电费千瓦时, 尖峰电费单价, "
        "力率调整金额, 财务补贴折扣) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {master, month, serial, v(jbKwh), v(jbPrice), v(jfKwh), v(jfPrice), v(adjustment), v(subsidyRate)}, "ID");
  }
  Money price(qint64 bindingId) {
    return Money::fromVariant(db.scalar("SELECT 固定单价 FROM 单元表具设置 WHERE 设置ID = ?", {bindingId}));
  }
};
