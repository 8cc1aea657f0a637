// Meters of office 01 bound to units of lease contracts: buildings A座 and
// B座 of office 01 in the clerk's building scope, C座 outside it, charge
// items, and helpers that add units, contracts and bindings directly.
#pragma once

#include "energy/meter_binding.h"
#include "energy/tests/meter_fixture.h"

// Inserts lease-contract rows straight into the test database, on top of what the meter fixture
// sets up. Ids returned by one helper feed the next: a building id goes to scope and unit, a unit
// id to link and binding, a contract id to link. A binding carries its contract as a number in
// text, so binding neither looks the contract up nor creates the link row.
class BindingFixture : public MeterFixture {
 protected:
  void SetUp() override {
    MeterFixture::SetUp();
    attribute("0001", 1, "电表", "总表");
    attribute("0002", 2, "电表", "商铺用电", true);
    A = building("01", "A座");
    B = building("01", "B座");
    C = building("01", "C座");
    scope(A);
    scope(B);
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('04', '电费', '日常收费'), ('05', '水费', '日常收费'), "
            "('10', '代收电费附加', '代收费'), ('9', '押金', '押金类')");
  }
  qint64 building(const QString& office, const QString& name) {
    return db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES (?, ?, '晴廊路8号', ?)", {office, name, name},
                     "L_ID");
  }
  void scope(qint64 l) { db.exec("INSERT INTO 楼域范围设置 (工号, L_ID) VALUES ('1001', ?)", {l}); }
  qint64 unit(qint64 l, const QString& room) {
    return db.insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {l, room}, "S_ID");
  }
  // An approved running contract unless told otherwise.
  qint64 contract(const QString& no, const QString& party, bool approved = true, const QString& terminated = {}) {
    // A null party is stored as NULL, but an empty non-null string stays empty text. An unapproved
    // contract gets flag 0 and no end date. Pass terminated as a bare date: 2024-02-10 is stored
    // as 2024-02-10 00:00:00.
    return db.insert(
        "INSERT INTO 合同信息 (合同编号, 对方单位, 流转结束日期, 流转通过, 合同中止日期) VALUES (?, ?, ?, ?, ?)",
        {no, party.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(party),
         approved ? QVariant("2024-01-05 00:00:00") : QVariant(QMetaType::fromType<QString>()), approved ? 1 : 0,
         terminated.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(terminated + " 00:00:00")},
        "ID");
  }
  void link(qint64 contractId, qint64 unitId, const QString& ended = {}) {
    db.exec("INSERT INTO 合同单元信息 (合同ID, 单元ID, 终止日期) VALUES (?, ?, ?)",
            {contractId, unitId,
             ended.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ended + " 00:00:00")});
  }
  qint64 binding(const QString& meterNo, qint64 unitId, const QString& contractNo, const QString& ended = {},
                 const QString& start = "202401", const QString& kind = "电表") {
    // Attribute 0002 and charge item 04 are fixed here and come from SetUp. Passing another kind
    // changes 表具种类 alone; the attribute stays 0002.
    return db.insert(
        "INSERT INTO 单元表具设置 (单元ID, 合同编号, 表具编号, 表具种类, 表具属性编号, 项目ID, 处理流程, 起始年月, "
        "起始抄见数, 倍率, 固定单价, 收附加费, 固定补贴, 分摊, 终止日期) VALUES (?, ?, ?, ?, '0002', '04', 0, ?, 100, 1, "
        "1.2345, 0, 0, 0, ?)",
        {unitId, contractNo, meterNo, kind, start,
         ended.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ended + " 00:00:00")},
        "设置ID");
  }
  QVariant column(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }

  // Zero until SetUp stores the inserted buildings' ids.
  qint64 A = 0, B = 0, C = 0;
};
