// Master meters of office 01 for the apportionment tests, with sub-meter
// readings and the tenants' metered receivables of 202403.
#pragma once

#include "energy/apportionment.h"
#include "energy/tests/binding_fixture.h"

// Seeds one office's meters, tenants, bindings, readings and receivables before each test, and
// gives the tests helpers to load a master's sub-meter rows, spread its difference and save the
// shares. SetUp keeps the new row ids in members, through which helpers and tests address those
// rows again. Tests that bill the shares call saved() first. M dereferences its parse result
// unchecked, so its text must be a valid amount.
inline Money M(const char* s) { return *Money::parse(s); }

// Office 01: master M1 with S1 (A座 101, HT-01 晴廊咖啡, subsidy 20) and S2
// (B座 201, HT-02 晴廊书店, a 5 % surcharge of item 10); M2 another master.
class Apportion : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    meter("M1", 0);
    meter("M2", 0);
    meter("S1", 2, "M1");
    meter("S2", 2, "M1");
    u1 = unit(A, "101");
    u2 = unit(B, "201");
    c1 = contract("HT-01", "晴廊咖啡");
    c2 = contract("HT-02", "晴廊书店");
    link(c1, u1);
    link(c2, u2);
    b1 = binding("S1", u1, "HT-01");
    b2 = binding("S2", u2, "HT-02");
    db.exec("UPDATE 单元表具设置 SET 收附加费 = 1, 附加费费率 = 5, 附加费项目ID = '10' WHERE 设置ID = ?", {b2});
    // The readings come after the bindings: while b1 is still 0, a master's binding id of 0 would
    // match it and take HT-01.
    m1 = reading(0, "M1", "1000", "1000");
    m2 = reading(0, "M2", "50", "80");
    reading(b1, "S1", "250", "300", "20");
    reading(b2, "S2", "160", "200");
    w1 = 插入测试应收行(db, "202403", {{"合同编号", "HT-01"}, {"ZJ_LX", "04"}, {"表具编号", "S1"}, {"ZJ_JE", "300"},
                                       {"费用说明", "电费"}});
    w2 = 插入测试应收行(db, "202403", {{"合同编号", "HT-02"}, {"ZJ_LX", "04"}, {"表具编号", "S2"}, {"ZJ_JE", "200"}});
  }
  qint64 reading(qint64 bindingId, const QString& meterNo, const QString& use, const QString& amount,
                 const QString& subsidy = {}, const QString& month = "202403") {
    const QString contractNo = bindingId == b1 ? "HT-01" : bindingId == b2 ? "HT-02" : QString();
    auto nul = [](const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); };
    // 应收 is stored as passed, not worked out from 耗量 and the fixed 1.2: S2 has 160 and 200.
    return db.insert(
        "INSERT INTO 单元抄表信息 (合同编号, 设置ID, 管理处, 年月, 表具种类, 表具编号, 耗量, 单价, 应收, 固定补贴金额, "
        "分摊, 单据生成) VALUES (?, ?, '01', ?, '电表', ?, ?, 1.2, ?, ?, 0, 0)",
        {nul(contractNo), bindingId ? QVariant(bindingId) : QVariant(QMetaType::fromType<qint64>()), month, meterNo, use,
         amount, nul(subsidy)},
        "ID");
  }
  energy::差额分摊范围 scope(const QString& month = "202403") const { return {"01", "电表", month}; }
  energy::下级表明细 load(const QString& master = "M1", const char* amount = "1000") {
    return energy::读取下级表明细(db, scope(), master, M(amount));
  }
  // Loads M1, spreads by own use at 分 and saves.
  energy::下级表明细 saved() {
    energy::下级表明细 d = load();
    // The subsidy lowers S1's weight: of the 500 left over, S1 gets 500 × 280 / 480 = 291.67 and
    // S2 208.33.
    const auto c = energy::计算分摊(d, energy::分摊方式::按自用金额, 2, 0.5);
    for (std::size_t i = 0; i < d.行.size(); ++i) d.行[i].分摊金额 = c.分摊金额[i];
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value; after a
    // failed save the rows are still returned.
    EXPECT_EQ(energy::保存差额分摊(db, scope(), "M1", m1, d.行, "张明", QDateTime({2024, 3, 31}, {9, 0})).结果,
              energy::分摊写入结果::完成);
    return d;
  }
  Money money(const QString& sql, const QVariantList& p = {}) { return Money::fromVariant(db.scalar(sql, p)); }
  Money je(qint64 id) { return money("SELECT ZJ_Je FROM WYZJ WHERE ZJ_ID = ?", {id}); }

  qint64 u1 = 0, u2 = 0, c1 = 0, c2 = 0, b1 = 0, b2 = 0, m1 = 0, m2 = 0, w1 = 0, w2 = 0;
};

