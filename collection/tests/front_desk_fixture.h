// A small office for the front-desk tests: office 01 with two buildings
// (晴廊路88号 "A" and 晴廊路9号 "B"), owners and a lessee, lease contracts in
// every state the contract tree tells apart, two garages with rented and
// owned spaces, and helpers that store receivable rows.
#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "common/session.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/clock/clock.h"

namespace front_desk_fixture {

// An invalid date becomes a null QString variant, so callers can pass {} for "no date";
// contract(), registration() and ownership() rely on this for open-ended or unsettled rows.
inline QVariant day(const QDate& d) {
  return d.isValid() ? QVariant(dbvalue::stored(d)) : QVariant(QMetaType::fromType<QString>());
}
// The null carries the QString type and is itself a QVariant, so it can stand as the other branch
// of a conditional beside QVariant(text).
inline QVariant null() { return QVariant(QMetaType::fromType<QString>()); }

// GoogleTest builds a new fixture object for each test, so rows a test adds or changes through its
// own database start over from SetUp().
class FrontDeskFixture : public ::testing::Test {
 protected:
  // The order matters: units need the building ids, owners the unit ids, and the lessee and
  // parking rows the owner ids returned by earlier inserts.
  void SetUp() override {
    Database& db = t.db();
    // The global connection is set before the login and the inserts; TearDown() replaces it again.
    数据库连接 = db;
    登录测试用户("收银员");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 中台数据推送) VALUES ('01', '晴廊中心', 1, 'D01', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '晴廊广场', 1, 'D01')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('04', '晴廊工坊', 1)");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('07', '晴廊公寓', 0, 'D07')");
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '晴廊大厦', 1, 'D07')");
    // Offices 01, 02 and 04 are linked to D01 here; 07 and 08 are not, and carry D07 only in their
    // own rows. Office 04 is the reverse: linked here, but with no department in its row.
    for (const char* o : {"01", "02", "04"})
      db.exec("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('D01', ?)", {QString(o)});
    // 1001 is granted department D07: the flat office 07 is not commercial.
    db.exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'D07', '公寓部', 'dede')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1001', '张明')");
    db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('1009', '赵敏')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P02', 'D01', '1001')");
    db.exec("INSERT INTO 岗位信息new (岗位代号, 职能部门代号, 工号) VALUES ('P01', 'D01', '1009')");
    // Item 06 goes in before 04, so insertion order differs from code order. Only 06 sets 合并开票项目.
    for (const char* sql : {"INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('01', '租金', '6001')",
                            "INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '6002')",
                            "INSERT INTO SetupSFXM (DH, XM, 对应科目, 合并开票项目) VALUES ('06', '停车费', '6004', 1)",
                            "INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('04', '电费', '2241')"})
      db.exec(sql);
    // Only building A has a 字1 value. HT1's place text uses it ("[A座]101室"), while HT2's uses the
    // street address.
    楼A = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('01', 'A', '晴廊路88号', 'A座')", {}, "L_ID");
    楼B = db.insert("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('01', 'B', '晴廊路9号')", {}, "L_ID");
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('1', '商铺')");
    // Only this unit has a 房屋性质, matching the 商铺 row above; the empty strings below are stored as
    // null.
    室A101 = unit(楼A, "101", "1");
    室A102 = unit(楼A, "102", "");
    // Room 1001 tells text order from numeric order: as text it comes before 101 and 102, as a
    // number after both.
    室A1001 = unit(楼A, "1001", "");
    室B101 = unit(楼B, "101", "");
    甲 = owner(室A101, "甲", "新进户");
    乙 = owner(室A1001, "乙", "新进户");
    // This owner is marked 迁出户, unlike the other two, and the id is not kept. B101 gets no owner
    // at all.
    owner(室A102, "丙", "迁出户");
    咖啡店 = db.insert("INSERT INTO 租赁户表 (ZH_ID, 户主名称, 联系电话) VALUES (?, '咖啡店', '555')", {甲}, "租赁ID");

    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('01', '租赁合同')");
    db.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('02', '物业合同')");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, 税号, 账号, 开票地址及电话) VALUES ('K1', '星河公司', 'TAX1', 'BANK1', NULL)");
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称, 税号, 账号, 开票地址及电话) VALUES ('K2', '云海', 'TAX2', NULL, '开票地址2')");
    // With fixedDay_ this is 2027-03-31, so HT1 ends on the current day and HT2 one day later, on
    // 2027-04-01, which is also the next month.
    const QDate today = Clock::today();
    contract("HT1", "K1", "星河公司", "[A座]101室", today, {}, "01", true, {室A101});
    contract("HT2", "K2", "云海", "晴廊路88号102", today.addDays(1), {}, "01", true, {室A102, 室B101});
    contract("HT3", "K1", "星河公司", "在审", {}, {}, "01", false, {室A101});
    contract("HT4", "K1", "星河公司", "旧约2024", today, QDate(2024, 5, 1), "01", true, {室A101});
    contract("HT5", "K1", "星河公司", "旧约2025", today, QDate(2025, 3, 1), "01", true, {室A102});
    contract("HT6", "K1", "星河公司", "物业", {}, {}, "02", true, {室A101});

    db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G2', '地面')");
    db.exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'G1', '地下')");
    // Space 002 is stored before 001, and garage G2 before G1, so a list in insertion order
    // differs from one sorted by number.
    登记1 = registration("G1", "002", "浙A2", "王二", {}, {});
    登记2 = registration("G1", "001", "浙A1", "王一", {}, {});
    registration("G1", "003", "浙A3", "业主的", 甲, {});
    registration("G1", "004", "浙A4", "已结", {}, QDate(2025, 1, 1));
    登记无牌 = registration("G2", "009", "", "", {}, {});
    // The five ownership rows vary the fee (150, zero, null), the settlement date and the linked
    // owner; only this first id is kept.
    产权1 = ownership("G1", "011", "产一", "150", {}, {});
    ownership("G1", "012", "零费", "0", {}, {});
    ownership("G1", "013", "无费", "", {}, {});
    ownership("G1", "014", "已结", "150", {}, QDate(2025, 1, 1));
    ownership("G1", "015", "业主的", "150", 甲, {});
  }
  // GoogleTest calls this before the fixture's members are destroyed, so the global is reset while
  // t still exists.
  void TearDown() override { 数据库连接 = Database(); }

  qint64 unit(qint64 building, const QString& room, const QString& nature) {
    return t.db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, ?, ?)",
                         {building, room, nature.isEmpty() ? null() : QVariant(nature)}, "S_ID");
  }
  qint64 owner(qint64 unit, const QString& name, const QString& note) {
    return t.db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明, 移动电话, 固定电话) VALUES (?, ?, ?, '139', '0571')",
                         {unit, name, note}, "ZH_ID");
  }
  // An unapproved contract leaves both 流转结束日期 and 流转通过 null; an approved one sets both. The
  // generated id is used only for the unit links, so tests refer to contracts by number.
  void contract(const QString& no, const QString& customer, const QString& party, const QString& place,
                const QDate& end, const QDate& terminated, const QString& type, bool approved,
                std::initializer_list<qint64> units) {
    const qint64 id = t.db().insert(
        "INSERT INTO 合同信息 (合同编号, 区域代号, 合同类型, 对方单位, 客户编号, 座落, 终止日期, 合同中止日期, 流转结束日期, 流转通过) "
        "VALUES (?, '01', ?, ?, ?, ?, ?, ?, ?, ?)",
        {no, type, party, customer, place, day(end), day(terminated),
         approved ? QVariant(dbvalue::stored(QDate(2024, 1, 1))) : null(), approved ? QVariant(1) : null()});
    // One link row per unit: HT2 gets two, in different buildings, and A101 is shared by HT1, HT3,
    // HT4 and HT6.
    for (qint64 u : units) t.db().exec("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)", {id, u});
  }
  // Passing {} as account gives an invalid QVariant, which is replaced by a null of type qint64; a
  // valid one is bound unchanged.
  qint64 registration(const QString& garage, const QString& space, const QString& plate, const QString& who,
                      const QVariant& account, const QDate& settled) {
    return t.db().insert(
        "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号, 车主姓名, 联系电话, ZH_ID, 结账日期) "
        "VALUES ('01', ?, ?, ?, ?, '138', ?, ?)",
        {garage, space, plate.isEmpty() ? null() : QVariant(plate), who.isEmpty() ? null() : QVariant(who),
         account.isValid() ? account : QVariant(QMetaType::fromType<qint64>()), day(settled)},
        "登记ID");
  }
  // Adds the parking space first, then the ownership row that points to it. The returned id is the
  // ownership's, not the space's.
  qint64 ownership(const QString& garage, const QString& space, const QString& who, const QString& fee,
                   const QVariant& account, const QDate& settled) {
    const qint64 s = t.db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', ?, ?)",
                                   {garage, space}, "ID");
    return t.db().insert(
        "INSERT INTO 车位产权 (车位ID, 费用, 产权人, 车牌号, 联系电话, ZH_ID, 结账日期) VALUES (?, ?, ?, 'P', '137', ?, ?)",
        {s, fee.isEmpty() ? null() : QVariant(fee), who, account.isValid() ? account : QVariant(QMetaType::fromType<qint64>()),
         day(settled)},
        "ID");
  }
  // A receivable row; `payer` names the payer column ("合同编号", "ZH_ID",
  // "ZL_ID", "DJ_ID", "CW_ID"); `state` one of "open", "paid", "settled",
  // "adjusted", "pre-issued", "refunded".
  qint64 row(const QString& payer, const QVariant& id, const QString& item, const QString& month,
             const QString& amount, const QString& state = "open", const QString& note = {}) {
    const QVariant when = dbvalue::stored(QDate(2026, 1, 5));
    // All columns start null, which is the "open" state. A misspelt state matches no branch and
    // also yields an open row, without an error.
    QVariant paid = null(), settled = null(), adjusted = null(), receipt = null(), refunded = null();
    if (state == "paid") paid = when;
    if (state == "settled") settled = when;
    if (state == "adjusted") adjusted = when;
    if (state == "pre-issued") receipt = "00000123";
    // The commas make this one statement, so all three assignments depend on the condition: a
    // refunded row is also paid and has a receipt number.
    if (state == "refunded") paid = when, refunded = when, receipt = "00000124";
    // A placeholder cannot stand for a column name, so payer is joined into the SQL and must be a
    // literal column of WYZJ. Only contract rows get a 日期范围: month "202703" gives "从202703起".
    return t.db().insert(
        "INSERT INTO WYZJ (" + payer +
            ", ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, ZJ_TZRQ, 发票号码, ZJ_TKRQ, 备注, 日期范围) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, item, month, amount, paid, settled, adjusted, receipt, refunded, note.isEmpty() ? null() : QVariant(note),
         payer == "合同编号" ? QVariant("从" + month + "起") : null()},
        "ZJ_ID");
  }

  // The tests run on a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  // Declared after fixedDay_, so the clock object is constructed before the database and destroyed
  // after it.
  TestDatabase t;
  qint64 楼A = 0, 楼B = 0;
  qint64 室A101 = 0, 室A102 = 0, 室A1001 = 0, 室B101 = 0;
  qint64 甲 = 0, 乙 = 0, 咖啡店 = 0;
  qint64 登记1 = 0, 登记2 = 0, 登记无牌 = 0, 产权1 = 0;
};

}  // namespace front_desk_fixture
