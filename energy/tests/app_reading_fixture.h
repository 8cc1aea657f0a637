// App readings of office 01 on top of the reading fixture: tenant meters E1
// (unit 101 of HT-01, named 咖啡店) and E2 (unit 102 of HT-02, multiplier 2),
// their master meter P1, a deviation rate of 10 % for 电表, and helpers that
// store monthly readings and add the app's rows directly.
#pragma once

#include "energy/app_reading_analysis.h"
#include "energy/tests/reading_fixture.h"

class AppReadingFixture : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    db.exec("UPDATE 电表设置 SET 器具名称 = '咖啡店' WHERE 电表编号 = 'E1'");
    db.exec("UPDATE 单元表具设置 SET 倍率 = 2 WHERE 设置ID = ?", {b2});
    db.exec("INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 表具种类, 差异率) VALUES ('01', '晴廊中心', '电表', 10)");
  }
  energy::抄见分析选择 pick(const QString& month = "202503") const {
    return {"01", month, "电表", {{A, "晴廊路8号A座"}, {B, "晴廊路8号B座"}}};
  }
  // A stored monthly reading; bindingId 0 stores a row without binding.
  qint64 stored(const QString& meterNo, const QString& month, const QString& now, const QString& use,
                qint64 bindingId = 0, const QString& contractNo = {}, const QString& price = {}) {
    const QVariant none(QMetaType::fromType<QString>());
    return db.insert(
        "INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 本月抄见数, 耗量, 单价) "
        "VALUES (?, ?, '01', ?, '电表', ?, ?, ?, ?)",
        {contractNo.isEmpty() ? none : QVariant(contractNo),
         bindingId ? QVariant(bindingId) : QVariant(QMetaType::fromType<qint64>()), month, meterNo, now, use,
         price.isEmpty() ? none : QVariant(price)},
        "ID");
  }
  // A reading left by the app; `checked` stamps it as imported already.
  qint64 app(const QString& meterNo, const QString& day, const QString& reading, const QByteArray& photo = {},
             const QString& office = "01", bool checked = false) {
    return db.insert(
        "INSERT INTO 能耗APP抄见数 (管理处ID, 表具种类, 表具编号, 抄表日期, 抄见数, 抄表人, 图片, 核对日期, 核对人) "
        "VALUES (?, '电表', ?, ?, ?, '抄表员王', ?, ?, ?)",
        {office, meterNo, day + " 09:30:00", reading,
         photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(photo),
         checked ? QVariant("2025-01-01 00:00:00") : QVariant(QMetaType::fromType<QString>()),
         checked ? QVariant("某人") : QVariant(QMetaType::fromType<QString>())},
        "ID");
  }
  QString text(const QString& sql, const QVariantList& params = {}) { return dbvalue::text(db.scalar(sql, params)); }
  QString number(const QString& sql, const QVariantList& params = {}) {
    const QVariant v = db.scalar(sql, params);
    return v.isNull() ? QString() : Money::fromVariant(v).toPlainString();
  }
  const energy::抄见分析行* rowOf(const std::vector<energy::抄见分析行>& rows, const QString& meterNo) {
    for (const auto& r : rows)
      if (r.记录.表具编号 == meterNo) return &r;
    return nullptr;
  }
};
