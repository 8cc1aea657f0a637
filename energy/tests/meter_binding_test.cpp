// Meter bindings without the window: the save's checks and its two paths,
// the binding tree's two views, the units offered for a new binding, and
// ending and deleting one binding.
#include <QMutex>
#include <barrier>
#include <functional>

#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "tests/support/fixed_clock.h"

#include "energy/tests/binding_fixture.h"

using namespace energy;

namespace {

// Baseline that passes the whole check, so a case needs to spoil only the field it is about. The
// surcharge and subsidy flags stay at their defaults. The attribute "0002" differs from the "0001"
// these tests expect in the register for a fresh meter, so a save that writes the attribute can be
// seen.
关联输入 validInput() {
  关联输入 in;
  in.起始抄见数 = "100";
  in.起始年月 = "202405";
  in.倍率 = "1";
  // With 0 the fixed price is required; the cases below show that 2 and -1 do without it.
  in.处理流程 = 0;
  in.固定单价 = "1.2345";
  in.项目ID = "04";
  in.固定补贴金额 = "0";
  in.附加费费率 = "0";
  in.谷时起始抄见数 = "0";
  in.属性编号 = "0002";
  return in;
}

// Every test starts with meter E1, not yet bound, and unit 101 of building A held by the running
// contract HT-01. Tests add their own bindings and further units.
class Binding : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    meter("E1", 1);
    u101 = unit(A, "101");
    hz = contract("HT-01", "晴廊咖啡");
    link(hz, u101);
  }
  qint64 u101 = 0, hz = 0;
};

}  // namespace

// Each case pins the message, the box that gets the focus and whether the multiplier is set back
// to 1. Where two fields are wrong, the expected message shows which check comes first: an empty
// month is reported before a multiplier of "0".
TEST(BindingChecks, FirstFailingCheckInOrder) {
  struct Case {
    const char* what;
    std::function<void(关联输入&)> change;
    QString message;
    关联检查::焦点 focus;
    // Expected only for the multipliers "" and "0". Those cases name no focus box, so this flag is
    // what tells them from the other failures without a focus.
    bool multiplierReset;
  };
  // The multiplier is judged as text: "" and "0" are refused, while "0.0" and "-1" pass. The
  // surcharge rate is judged by value, as "0.00" is refused. A start reading of two blanks counts
  // as filled in, but a month of two blanks fails on its format.
  const std::vector<Case> cases = {
      {"valid", [](关联输入&) {}, "", 关联检查::无, false},
      {"empty start reading", [](关联输入& i) { i.起始抄见数 = ""; }, "初始抄见数不能为空,请输入数据!",
       关联检查::初始抄见数, false},
      {"blank start reading is no empty box", [](关联输入& i) { i.起始抄见数 = "  "; }, "", 关联检查::无, false},
      {"blank month is no month", [](关联输入& i) { i.起始年月 = "  "; },
       "起始年月输入格式错误,请重新输入! 格式为YYYYMM", 关联检查::起始年月, false},
      {"empty month before bad multiplier", [](关联输入& i) { i.起始年月 = ""; i.倍率 = "0"; },
       "起始年月不能为空,请输入!", 关联检查::起始年月, false},
      {"month 13", [](关联输入& i) { i.起始年月 = "201313"; }, "起始年月输入格式错误,请重新输入! 格式为YYYYMM",
       关联检查::起始年月, false},
      {"year alone", [](关联输入& i) { i.起始年月 = "2013"; }, "起始年月输入格式错误,请重新输入! 格式为YYYYMM",
       关联检查::起始年月, false},
      {"hyphen", [](关联输入& i) { i.起始年月 = "2013-05"; }, "起始年月输入格式错误,请重新输入! 格式为YYYYMM",
       关联检查::起始年月, false},
      {"May 2013 passes", [](关联输入& i) { i.起始年月 = "201305"; }, "", 关联检查::无, false},
      {"multiplier empty", [](关联输入& i) { i.倍率 = ""; }, "倍率不能为 0 , 如果无倍率,即默认为 1 ", 关联检查::无,
       true},
      {"multiplier 0", [](关联输入& i) { i.倍率 = "0"; }, "倍率不能为 0 , 如果无倍率,即默认为 1 ", 关联检查::无, true},
      {"multiplier 0.0 passes", [](关联输入& i) { i.倍率 = "0.0"; }, "", 关联检查::无, false},
      {"negative multiplier passes", [](关联输入& i) { i.倍率 = "-1"; }, "", 关联检查::无, false},
      {"a year before 1900 is a month too", [](关联输入& i) { i.起始年月 = "189912"; }, "", 关联检查::无, false},
      {"multiplier 0.5 passes", [](关联输入& i) { i.倍率 = "0.5"; }, "", 关联检查::无, false},
      {"fixed price formula without price", [](关联输入& i) { i.固定单价 = ""; }, "请输入固定单价!", 关联检查::固定单价,
       false},
      {"calculated price needs none", [](关联输入& i) { i.固定单价 = ""; i.处理流程 = 2; }, "", 关联检查::无, false},
      {"no formula needs none", [](关联输入& i) { i.固定单价 = ""; i.处理流程 = -1; }, "", 关联检查::无, false},
      {"no item", [](关联输入& i) { i.项目ID = ""; }, "请设置对应收费项目", 关联检查::无, false},
      {"surcharge without rate", [](关联输入& i) { i.收附加费 = true; i.附加费项目ID = "10"; i.附加费费率 = "0.00"; },
       "请输入附加费费率", 关联检查::附加费费率, false},
      {"surcharge without item", [](关联输入& i) { i.收附加费 = true; i.附加费费率 = "0.05"; },
       "请设置附加费对应收费项目", 关联检查::无, false},
      {"unticked surcharge is not checked", [](关联输入& i) { i.附加费费率 = ""; }, "", 关联检查::无, false},
  };
  for (const Case& c : cases) {
    // A fresh baseline for each case, so that one case's change does not leak into the next.
    关联输入 in = validInput();
    c.change(in);
    const 关联检查 r = 检查关联(in);
    EXPECT_EQ(r.消息, c.message) << c.what;
    EXPECT_EQ(r.焦点框, c.focus) << c.what;
    EXPECT_EQ(r.倍率置1, c.multiplierReset) << c.what;
  }
}

// Money counts in ten-thousandths: "1.2345" is raw 12345 and "0.1" is raw 1000. Parsing stops at
// the first character that is not part of the number, so "12abc" gives 12, and text without a
// leading number gives zero instead of an error.
TEST(BindingChecks, LeadingNumberIsExact) {
  EXPECT_EQ(前导数值("1.2345"), Money::fromRaw(12345));
  EXPECT_EQ(前导数值("0.1"), Money::fromRaw(1000));
  EXPECT_EQ(前导数值("12abc"), Money::fromInt(12));
  EXPECT_EQ(前导数值("abc"), Money());
  EXPECT_EQ(前导数值("-3.5"), -Money::fromRaw(35000));
  EXPECT_EQ(前导数值(""), Money());
}

TEST_F(Binding, NewBindingThenTheSameRowAgainWithItsAttribute) {
  // The register's attribute is emptied first, so the "0002" found there after the save can only
  // have come from the save.
  db.exec("UPDATE 电表设置 SET 属性 = NULL WHERE 电表编号 = 'E1'");
  关联输入 in = validInput();
  in.固定补贴 = true;
  in.固定补贴金额 = "12.5";
  in.收附加费 = true;
  in.附加费费率 = "0.0525";
  in.附加费项目ID = "10";
  in.谷时起始抄见数 = "20.125";
  // Key 0 means the panel shows no stored binding. The save then looks for a current row of this
  // meter itself and inserts one only if there is none.
  const 关联保存结果 first = 保存关联(db, "E1", "电表", u101, "HT-01", 0, in);
  // Stops the test on failure, because the rest reads the row through the returned key.
  ASSERT_EQ(first.结果, 关联保存结果::新增);
  Query q = db.query("SELECT * FROM 单元表具设置 WHERE 设置ID = ?", {first.设置ID});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("单元ID"), u101);
  EXPECT_EQ(q.text("合同编号"), "HT-01");
  EXPECT_EQ(q.text("表具属性编号"), "0002");
  EXPECT_EQ(q.text("表具种类"), "电表");
  EXPECT_EQ(q.text("起始年月"), "202405");
  EXPECT_EQ(q.money("固定单价"), Money::fromRaw(12345));
  // 0.0525 is 525 ten-thousandths; a column rounded to two decimals would lose the last digits.
  EXPECT_EQ(q.money("附加费费率"), Money::fromRaw(525));
  EXPECT_EQ(q.money("固定补贴金额"), Money::fromRaw(125000));
  EXPECT_EQ(q.money("谷时起始抄见数"), Money::fromRaw(201250));
  EXPECT_EQ(q.text("附加费项目ID"), "10");
  EXPECT_EQ(q.integer("处理流程"), 0);
  // An empty end date is what makes a binding current.
  EXPECT_TRUE(q.isNull("终止日期"));
  // The remark was left empty in the input and is stored as NULL, not as an empty string.
  EXPECT_TRUE(q.isNull("备注"));
  EXPECT_TRUE(q.isNull("CZY_ID"));
  EXPECT_EQ(column("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'E1'").toString(), "0002");

  // Saved again from the panel without a key: the same current row changes.
  in.属性编号 = "0001";
  in.备注 = "改为总表计量";
  in.处理流程 = -1;
  // The key is still 0, yet the expected result is a change with the first key: the current
  // binding is found by its meter, and no second row appears.
  const 关联保存结果 second = 保存关联(db, "E1", "电表", u101, "HT-01", 0, in);
  EXPECT_EQ(second.结果, 关联保存结果::修改);
  EXPECT_EQ(second.设置ID, first.设置ID);
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置").toInt(), 1);
  // The attribute goes two ways on a second save: the binding keeps the "0002" it was created
  // with, while the meter's register takes the new "0001".
  EXPECT_EQ(column("SELECT 表具属性编号 FROM 单元表具设置").toString(), "0002");  // kept
  EXPECT_EQ(column("SELECT 处理流程 FROM 单元表具设置").toInt(), -1);
  EXPECT_EQ(column("SELECT 备注 FROM 单元表具设置").toString(), "改为总表计量");
  EXPECT_EQ(column("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'E1'").toString(), "0001");
}

// Given a key, the save changes only the panel's own values. Unit, contract and the binding's
// attribute stay as first stored, although the call passes others.
TEST_F(Binding, ResaveKeepsUnitContractAndAttributeAndWritesNoAttributeAsNull) {
  const qint64 id = binding("E1", u101, "HT-01");
  关联输入 in = validInput();
  // An empty attribute is written to the register as NULL, which the last expectation checks, and
  // leaves the binding's own "0002" alone.
  in.属性编号 = "";
  // Another unit in the panel does not move the binding shown.
  const 关联保存结果 r = 保存关联(db, "E1", "电表", unit(B, "202"), "HT-XX", id, in);
  // HT-XX is not created in this test, and the save still succeeds: for an existing binding the
  // contract passed in is not written to the row.
  EXPECT_EQ(r.结果, 关联保存结果::修改);
  Query q = db.query("SELECT 单元ID, 合同编号, 表具属性编号, 起始年月 FROM 单元表具设置 WHERE 设置ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.integer("单元ID"), u101);
  EXPECT_EQ(q.text("合同编号"), "HT-01");
  EXPECT_EQ(q.text("表具属性编号"), "0002");
  EXPECT_EQ(q.text("起始年月"), "202405");
  EXPECT_TRUE(column("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'E1'").isNull());
}

// Round trip from the stored row through the panel texts and the input back to the row. If the
// display rounded a value, saving without any edit would change the stored price.
TEST_F(Binding, DisplayedBindingSavedUnchangedKeepsFourDecimals) {
  const qint64 id = binding("E1", u101, "HT-01");
  db.exec("UPDATE 单元表具设置 SET 固定单价 = 0.8765, 收附加费 = 1, 附加费费率 = 0.05, 附加费项目ID = '10', 固定补贴 = 1, "
          "固定补贴金额 = 30, 分摊 = 1 WHERE 设置ID = ?",
          {id});
  const std::optional<关联面板值> v = 读取关联(db, id);
  ASSERT_TRUE(v);
  // The price keeps all four decimals, whereas the subsidy is shown with two, so 30 becomes
  // "30.00".
  EXPECT_EQ(v->固定单价, "0.8765");
  EXPECT_EQ(v->固定补贴金额, "30.00");
  EXPECT_EQ(v->附加费费率, "0.05");
  EXPECT_EQ(v->倍率, "1");
  EXPECT_EQ(v->属性编号, "0001");  // the meter's attribute
  EXPECT_TRUE(v->分摊 && v->收附加费 && v->固定补贴);
  EXPECT_EQ(v->备注, "");
  // Copies the panel field by field, as a save without edits would. The remark is not copied and
  // stays empty, which matches the empty remark read above and ends as NULL in the row.
  关联输入 in;
  in.起始抄见数 = v->起始抄见数;
  in.起始年月 = v->起始年月;
  in.倍率 = v->倍率;
  in.固定单价 = v->固定单价;
  in.固定补贴金额 = v->固定补贴金额;
  in.附加费费率 = v->附加费费率;
  in.谷时起始抄见数 = v->谷时起始抄见数;
  in.处理流程 = v->处理流程;
  in.项目ID = v->项目ID;
  in.附加费项目ID = v->附加费项目ID;
  in.收附加费 = v->收附加费;
  in.固定补贴 = v->固定补贴;
  in.分摊 = v->分摊;
  in.属性编号 = v->属性编号;
  // The texts the panel produces must themselves pass the check, or a displayed binding could not
  // be saved again unchanged.
  ASSERT_EQ(检查关联(in).消息, "");
  ASSERT_EQ(保存关联(db, "E1", "电表", u101, "HT-01", id, in).结果, 关联保存结果::修改);
  Query q = db.query("SELECT * FROM 单元表具设置 WHERE 设置ID = ?", {id});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.money("固定单价"), Money::fromRaw(8765));
  EXPECT_EQ(q.money("附加费费率"), Money::fromRaw(500));
  EXPECT_EQ(q.money("固定补贴金额"), Money::fromInt(30));
  EXPECT_TRUE(q.boolean("分摊"));
  EXPECT_TRUE(q.isNull("备注"));
}

// With no current binding the panel is filled from the meter's register row: start reading,
// multiplier, and the month of the installation date, so 2024-03-05 gives "202403".
TEST_F(Binding, UnboundMeterPrefillsItsRegisterValues) {
  db.exec("UPDATE 电表设置 SET 单价测算 = 2, 固定补贴数 = 15, 倍率 = 40, 初始数 = 860.5, 安装日期 = '2024-03-05 00:00:00' "
          "WHERE 电表编号 = 'E1'");
  const std::optional<关联面板值> v = 读取表具初值(db, "E1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->起始抄见数, "860.5");
  EXPECT_EQ(v->起始年月, "202403");
  EXPECT_EQ(v->倍率, "40");
  EXPECT_EQ(v->备注, "");
  db.exec("UPDATE 电表设置 SET 状态 = 0, 停用日期 = '2024-06-30 00:00:00', 停用原因 = '拆除', 安装日期 = NULL "
          "WHERE 电表编号 = 'E1'");
  // The note joins the stop date and the reason without a separator between them.
  EXPECT_EQ(读取表具初值(db, "E1")->备注, "停用日期:2024-06-30拆除");
  // Without an installation date the start month is shown as "0", not as an empty text.
  EXPECT_EQ(读取表具初值(db, "E1")->起始年月, "0");
  // An unknown meter number yields no value at all, which differs from a known meter with empty
  // columns.
  EXPECT_FALSE(读取表具初值(db, "NONE"));
}

// A stopped meter with neither stop date nor reason notes today's date and
// "无停用原因"; a meter in use notes nothing. The register's empty start
// readings show 0 and an empty multiplier 1.
TEST_F(Binding, AStoppedMeterWithoutDateOrReasonNotesTodayAndNoReason) {
  // Pins today for the length of the test, because the note falls back to the current date.
  // Without it the expected text would depend on the day of the run.
  FixedClock day{QDate(2028, 2, 29)};
  db.exec("UPDATE 电表设置 SET 状态 = 0, 停用日期 = NULL, 停用原因 = NULL, 初始数 = NULL, 谷时初始数 = NULL, 倍率 = NULL, "
          "安装日期 = NULL WHERE 电表编号 = 'E1'");
  std::optional<关联面板值> v = 读取表具初值(db, "E1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->备注, "停用日期:2028-02-29无停用原因");
  EXPECT_EQ(v->起始抄见数, "0");
  EXPECT_EQ(v->谷时起始抄见数, "0");
  EXPECT_EQ(v->起始年月, "0");
  EXPECT_EQ(v->倍率, "1");
  // Only the status changes here; date and reason stay empty. The note must therefore hang on the
  // status and not on the missing stop date.
  db.exec("UPDATE 电表设置 SET 状态 = 1 WHERE 电表编号 = 'E1'");
  v = 读取表具初值(db, "E1");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->备注, "");
}

TEST_F(Binding, UnboundMeterPutsItsPriceModeIntoThePriceBox) {
  // A meter never bound shows the mode and subsidy formatted, one whose
  // bindings have all ended as stored; empty columns show 0.
  struct Case {
    const char* name;
    const char* mode;
    const char* subsidy;
    // Adds a binding that has already ended, which switches the expected texts from formatted to
    // as stored: mode 2 shows "2" instead of "2.0000".
    bool ended;
    const char* price;
    const char* shownSubsidy;
  };
  for (const Case& c : {Case{"never bound", "2", "15", false, "2.0000", "15.00"},
                        Case{"never bound, empty", "NULL", "NULL", false, "0", "0"},
                        Case{"bindings ended", "2", "15.5", true, "2", "15.5"},
                        Case{"bindings ended, empty", "NULL", "NULL", true, "0", "0"}}) {
    SCOPED_TRACE(c.name);
    // The cases share one meter, so bindings of an earlier case must go first; otherwise "never
    // bound" would no longer hold.
    db.exec("DELETE FROM 单元表具设置");
    // Mode and subsidy are spliced in as SQL text rather than bound, so that the word NULL in the
    // table becomes a real empty column.
    db.exec(QString("UPDATE 电表设置 SET 单价测算 = %1, 固定补贴数 = %2 WHERE 电表编号 = 'E1'").arg(c.mode, c.subsidy));
    if (c.ended) binding("E1", u101, "HT-01", "2024-03-31");
    const std::optional<关联面板值> v = 读取表具初值(db, "E1");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->固定单价, c.price);
    EXPECT_EQ(v->固定补贴金额, c.shownSubsidy);
  }
}

TEST_F(Binding, BindingWithoutPriceOrSubsidyShowsZero) {
  const qint64 id = binding("E1", u101, "HT-01");
  // Empties both amounts. The panel is expected to show a plain "0", without the decimals a stored
  // subsidy gets.
  db.exec("UPDATE 单元表具设置 SET 固定单价 = NULL, 固定补贴金额 = NULL WHERE 设置ID = ?", {id});
  const std::optional<关联面板值> v = 读取关联(db, id);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->固定单价, "0");
  EXPECT_EQ(v->固定补贴金额, "0");
}

// The save touches two tables, the meter's register and the bindings, and must change both or
// neither. Each of the three failures is followed by a look at the register, where "0001" proves
// that the attempted "0002" was undone.
TEST_F(Binding, AFailingWriteLeavesNeitherBindingNorAttribute) {
  // The contract was terminated meanwhile: refused after the meter row was
  // changed.
  const qint64 gone = unit(A, "102");
  // The unit is still linked to the contract, but the contract itself ended on 2024-04-30, and
  // that alone must make the save fail.
  link(contract("HT-08", "晴廊花店", true, "2024-04-30"), gone);
  关联输入 in = validInput();
  in.属性编号 = "0002";
  EXPECT_EQ(保存关联(db, "E1", "电表", gone, "HT-08", 0, in).结果, 关联保存结果::单元已不可用);
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置").toInt(), 0);
  EXPECT_EQ(column("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'E1'").toString(), "0001");

  // The binding shown was ended meanwhile.
  const qint64 id = binding("E1", u101, "HT-01", "2024-05-31");
  // A key whose row has an end date is refused too; the save does not fall back to inserting a new
  // current binding for the same unit.
  EXPECT_EQ(保存关联(db, "E1", "电表", u101, "HT-01", id, in).结果, 关联保存结果::单元已不可用);
  EXPECT_EQ(column("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'E1'").toString(), "0001");

  // The engine refuses the binding's write.
  db.exec("DROP TABLE 单元表具设置");
  // With its table gone the binding's write raises an error in place of a result. The register is
  // all that is left to compare, and it must still hold the old attribute.
  EXPECT_THROW(保存关联(db, "E1", "电表", u101, "HT-01", 0, in), DbError);
  EXPECT_EQ(column("SELECT 属性 FROM 电表设置 WHERE 电表编号 = 'E1'").toString(), "0001");
}

// Builds one meter per rule and compares the whole list, so a row too many, a row missing or a
// wrong order fails alike. W1 is a water meter and must not show up among the electricity meters.
TEST_F(Binding, TreeListsEveryMeterOncePerCurrentBindingOrUnbound) {
  meter("E10", 1);
  meter("E2S3", 1);     // a number holding "S"
  meter("E3", 1, {}, "01", "电表", false);  // not in use
  meter("E4", 1);
  meter("E5", 1);
  meter("E6", 1);
  meter("E7", 1);
  meter("E8", 1);
  db.exec("UPDATE 电表设置 SET 停用日期 = '2024-01-01 00:00:00' WHERE 电表编号 = 'E8'");  // stopped: left out
  meter("W1", 1, {}, "01", "水表");
  const qint64 u2 = unit(A, "102"), u3 = unit(A, "103");
  const qint64 plain = contract("HT-02", QString());  // no counterparty
  link(plain, u2);
  const qint64 ended = contract("HT-03", "旧租户", true, "2024-04-30");
  link(ended, u3);
  contract("HT-04", "待审租户", false);
  const qint64 e2 = binding("E2S3", u2, "HT-02");
  binding("E4", u101, "HT-01", "2024-02-29");  // all ended: listed unbound
  binding("E5", u3, "HT-03");                  // contract terminated: left out
  binding("E6", u101, "HT-04");                // contract not approved: left out
  // Two current bindings on one meter give two rows with the same number, one for each contract.
  const qint64 e7a = binding("E7", u101, "HT-01");
  const qint64 e7b = binding("E7", u2, "HT-02");
  // A large owner's current bindings, without contract: the meter once
  // unbound, beside its contract binding.
  meter("E9", 1);
  meter("E11", 1);
  const qint64 owner = binding("E9", u3, "HT-01");
  const qint64 e9 = binding("E9", u101, "HT-01");
  // Two owner bindings on E11 must still give a single unbound row, not one each.
  const qint64 owner2 = binding("E11", u3, "HT-01"), owner3 = binding("E11", u2, "HT-01");
  // The helper makes contract bindings; clearing the contract and setting ZH_ID turns these three
  // into owner bindings.
  for (const qint64 id : {owner, owner2, owner3})
    db.exec("UPDATE 单元表具设置 SET 合同编号 = NULL, ZH_ID = 1 WHERE 设置ID = ?", {id});
  const std::vector<关联表具行> rows = 读取表具关联树(db, "01", "电表");
  QStringList got;
  // Each row becomes number, key, contract text, in use and terminated. Key 0 stands for an
  // unbound row.
  for (const 关联表具行& r : rows)
    got << QString("%1|%2|%3|%4|%5").arg(r.电表编号).arg(r.设置ID).arg(r.合同文本()).arg(r.在用).arg(r.合同已中止);
  // Shorter numbers come first, so E9 precedes E10 and E2S3 is last with its four characters. For
  // E9 the unbound row precedes the contract row. HT-02 has no counterparty and is therefore shown
  // without brackets.
  EXPECT_EQ(got, QStringList({
                     "E1|0||1|0",
                     "E3|0||0|0",
                     "E4|0||1|0",
                     QString("E7|%1|HT-01【晴廊咖啡】|1|0").arg(e7a),
                     QString("E7|%1|HT-02|1|0").arg(e7b),
                     "E9|0||1|0",
                     QString("E9|%1|HT-01【晴廊咖啡】|1|0").arg(e9),
                     "E10|0||1|0",
                     "E11|0||1|0",
                     QString("E2S3|%1|HT-02|1|0").arg(e2),
                 }));
}

// Two ended bindings of one meter, one of them in building C, which the scope leaves out. Both the
// ended view and the unit lookup must hide that one.
TEST_F(Binding, EndedViewAndUnitsFollowTheBuildingScope) {
  const qint64 outside = unit(C, "301");
  link(hz, outside);
  const qint64 id = binding("E1", u101, "HT-01", "2024-03-31");
  const qint64 hidden = binding("E1", outside, "HT-01", "2024-02-29");
  // Terminating the contract must not remove its ended binding from this view; the row is only
  // marked as terminated.
  db.exec("UPDATE 合同信息 SET 合同中止日期 = '2024-04-30 00:00:00' WHERE 合同编号 = 'HT-01'");
  const QString scopeList = QString("%1,%2").arg(A).arg(B);
  const std::vector<终止关联行> rows = 读取终止关联树(db, "01", "电表", scopeList);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].设置ID, id);
  EXPECT_TRUE(rows[0].合同已中止);
  // An empty scope means no buildings, not all of them.
  EXPECT_TRUE(读取终止关联树(db, "01", "电表", "").empty());
  EXPECT_TRUE(读取终止关联树(db, "01", "水表", scopeList).empty());
  // The last argument picks the view: false for ended bindings, true for current ones.
  const std::optional<关联单元> u = 读取关联单元(db, "E1", id, "01", scopeList, false);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->S_ID, u101);
  EXPECT_EQ(u->文本(), "晴廊路8号A座101室");
  EXPECT_FALSE(读取关联单元(db, "E1", hidden, "01", scopeList, false));
  EXPECT_FALSE(读取关联单元(db, "E1", id, "01", "", false));
  EXPECT_FALSE(读取关联单元(db, "E1", id, "02", scopeList, false));
}

// Walks one binding through four states of its contract. The current view needs a running,
// approved contract that still holds the unit; the ended view needs only the approval.
TEST_F(Binding, AUnitNodeNeedsAnApprovedContractHoldingTheUnit) {
  const QString scopeList = QString("%1,%2").arg(A).arg(B);
  const qint64 id = binding("E1", u101, "HT-01");
  struct Case {
    const char* name;
    const char* change;
    bool current, ended;  // a unit node in the view of current bindings, of ended ones
  };
  for (const Case& c :
       {Case{"held by its running contract", "", true, true},
        Case{"the unit left the contract", "UPDATE 合同单元信息 SET 终止日期 = '2024-03-31 00:00:00'", false, true},
        Case{"the contract terminated", "UPDATE 合同信息 SET 合同中止日期 = '2024-04-30 00:00:00'", false, true},
        Case{"the contract not approved", "UPDATE 合同信息 SET 流转通过 = 0", false, false}}) {
    SCOPED_TRACE(c.name);
    // Puts link and contract back to the running state before each case, since all cases work on
    // the same rows and the changes would otherwise add up.
    db.exec("UPDATE 合同单元信息 SET 终止日期 = NULL");
    db.exec("UPDATE 合同信息 SET 合同中止日期 = NULL, 流转通过 = 1");
    if (*c.change) db.exec(c.change);
    EXPECT_EQ(读取关联单元(db, "E1", id, "01", scopeList, true).has_value(), c.current);
    EXPECT_EQ(读取关联单元(db, "E1", id, "01", scopeList, false).has_value(), c.ended);
  }
}

// A contract's units stay on offer after their link has ended, as room 102 shows. Left out are the
// unapproved contract HT-06, the units of building C and, in the running view, the terminated
// HT-07.
TEST_F(Binding, UnitsOfferedForABinding) {
  const qint64 u901 = unit(A, "901"), u1001 = unit(A, "1001"), b1 = unit(B, "101"), gone = unit(A, "102");
  const qint64 outside = unit(C, "301");
  const qint64 big = contract("HT-05", "晴廊书店");
  link(big, u901);
  link(big, u1001);
  link(big, b1);
  link(big, gone, "2024-03-31");  // left the contract
  link(big, unit(A, "103"), "2099-12-31");  // leaves some day
  link(big, outside);
  const qint64 pending = contract("HT-06", "审批中", false);
  link(pending, unit(A, "105"));
  const qint64 stopped = contract("HT-07", QString(), true, "2024-04-30");
  link(stopped, unit(B, "110"));
  meter("W9", 1, {}, "01", "水表");
  // Gives room 901 a water meter, so its line shows W9 where the other units show the text for no
  // meter.
  binding("W9", u901, "HT-05", {}, "202401", "水表");
  const QString scopeList = QString("%1,%2").arg(A).arg(B);
  auto texts = [&](bool terminated, const QString& scopeText) {
    QStringList out;
    for (const 合同单元行& r : 读取合同单元树(db, "01", scopeText, terminated))
      out << r.合同文本() + " " + r.单元文本();
    return out;
  };
  // Within a contract the units follow the address as text, so room 1001 comes before 102 and 901.
  EXPECT_EQ(texts(false, scopeList), QStringList({
                                          "HT-01【晴廊咖啡】 晴廊路8号A座101室<无关联表具>",
                                          "HT-05【晴廊书店】 晴廊路8号A座1001室<无关联表具>",
                                          "HT-05【晴廊书店】 晴廊路8号A座102室<无关联表具>",
                                          "HT-05【晴廊书店】 晴廊路8号A座103室<无关联表具>",
                                          "HT-05【晴廊书店】 晴廊路8号A座901室<W9>",
                                          "HT-05【晴廊书店】 晴廊路8号B座101室<无关联表具>",
                                      }));
  EXPECT_EQ(texts(true, scopeList), QStringList({"HT-07 晴廊路8号B座110室<无关联表具>"}));
  EXPECT_TRUE(texts(false, "").isEmpty());
  // The unit whose link has ended is offered, and taken, like the others.
  关联输入 in = validInput();
  // Link end and contract end are treated differently: this unit left HT-05 on 2024-03-31 and is
  // accepted because the contract itself still runs.
  const 关联保存结果 saved = 保存关联(db, "E1", "电表", gone, "HT-05", 0, in);
  EXPECT_EQ(saved.结果, 关联保存结果::新增);
  EXPECT_EQ(column("SELECT 单元ID FROM 单元表具设置 WHERE 表具编号 = 'E1'").toLongLong(), gone);
}

// Ending is addressed by contract, meter and kind, not by key, so it has to pick the current row
// and leave the date of the earlier one alone.
TEST_F(Binding, EndingOneBindingKeepsEarlierEndDates) {
  const qint64 earlier = binding("E1", u101, "HT-01", "2024-01-31", "202301");
  const qint64 current = binding("E1", u101, "HT-01", {}, "202402");
  // A day before the start month is taken as it is.
  EXPECT_EQ(终止关联(db, "HT-01", "E1", "电表", QDate(2024, 1, 15)), "");
  EXPECT_EQ(dbvalue::date(column("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {current})), QDate(2024, 1, 15));
  EXPECT_EQ(dbvalue::date(column("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {earlier})),
            QDate(2024, 1, 31));
  // With every matching row already ended the call returns a message and writes nothing, so
  // 2024-01-15 stays. With no matching row, as for HT-09 below, the message says the binding was
  // deleted.
  EXPECT_EQ(终止关联(db, "HT-01", "E1", "电表", QDate(2024, 6, 30)), "该表具关联已经终止！");
  EXPECT_EQ(dbvalue::date(column("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {current})), QDate(2024, 1, 15));
  EXPECT_EQ(终止关联(db, "HT-09", "E1", "电表", QDate(2024, 6, 30)), "该表具关联已被删除！");
}

// Four current bindings of E1: two match contract, meter and kind and get the date, one differs in
// kind and one in contract.
TEST_F(Binding, EndingEndsEveryCurrentBindingOfTheContractMeterAndKind) {
  const qint64 u102 = unit(A, "102");
  link(hz, u102);
  const qint64 first = binding("E1", u101, "HT-01", {}, "202401");
  const qint64 second = binding("E1", u102, "HT-01", {}, "202402");
  const qint64 water = binding("E1", u101, "HT-01", {}, "202401", "水表");
  const qint64 other = binding("E1", u101, "HT-02", {}, "202401");
  EXPECT_EQ(终止关联(db, "HT-01", "E1", "电表", QDate(2024, 5, 31)), "");
  auto ended = [&](qint64 id) { return dbvalue::date(column("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?", {id})); };
  EXPECT_EQ(ended(first), QDate(2024, 5, 31));
  EXPECT_EQ(ended(second), QDate(2024, 5, 31));
  // An invalid date is how an empty end date reads back, so these two bindings are still current.
  EXPECT_FALSE(ended(water).isValid());
  EXPECT_FALSE(ended(other).isValid());
}

// One key is given, but every ended binding of the same contract, meter and kind goes with it.
// Rows with readings, current rows and rows of another kind must survive.
TEST_F(Binding, DeletingRemovesTheEndedBindingsOfTheContractMeterAndKind) {
  const qint64 read = binding("E1", u101, "HT-01", "2024-01-31", "202301");
  const qint64 unread = binding("E1", u101, "HT-01", "2024-02-29", "202402");
  const qint64 current = binding("E1", u101, "HT-01", {}, "202403");
  binding("E1", u101, "HT-01", "2023-12-31", "202312");  // ended too, no readings: goes with it
  const qint64 water = binding("E1", u101, "HT-01", "2023-11-30", "202311", "水表");  // another kind stays
  // Ties a reading to the first binding by its key, which blocks deleting that binding and also
  // keeps it when a sibling is deleted.
  db.exec("INSERT INTO 单元抄表信息 (设置ID, 合同编号, 年月, 表具编号) VALUES (?, 'HT-01', '202301', 'E1')", {read});
  EXPECT_EQ(删除关联(db, read), "该表具关联已有抄表记录，不能删除！");
  EXPECT_EQ(删除关联(db, current), "当前关联不能删除，请先终止关联！");
  // Removes this row and the one ended on 2023-12-31, leaving three of the five.
  EXPECT_EQ(删除关联(db, unread), "");
  QList<qint64> left;
  for (Query q = db.query("SELECT 设置ID FROM 单元表具设置 ORDER BY 设置ID"); q.next();) left << q.integer("设置ID");
  EXPECT_EQ(left, QList<qint64>({read, current, water}));
}

// Both sides save the same new binding with key 0 at the same moment. One must insert and the
// other must find that row and change it, without an error on either side.
TEST_F(Binding, TwoWorkstationsBindingTheSameMeterAtOnceMakeOneBinding) {
  constexpr int kMeters = 12;
  for (int i = 0; i < kMeters; ++i) meter(QString("C%1").arg(i), 1);
  QMutex lock;
  QStringList errors;
  QMap<QString, int> added;
  // Holds each side until both have arrived, so the two saves for one meter start together in each
  // of the twelve rounds.
  std::barrier together(2);
  errors << 同时运行(t.connection(), {"W1", "W2"}, [&](const Database& conn, const QString& side) {
    for (int i = 0; i < kMeters; ++i) {
      // Stands outside the try block: a side whose save throws a standard exception still reaches
      // the next round, so the other is not left waiting.
      together.arrive_and_wait();
      try {
        关联输入 in = validInput();
        in.备注 = side;
        const 关联保存结果 r = 保存关联(conn, QString("C%1").arg(i), "电表", u101, "HT-01", 0, in);
        // Taken only after the save, so the lock guards the shared counters without putting the
        // saves themselves in sequence.
        QMutexLocker l(&lock);
        if (r.结果 == 关联保存结果::新增) ++added[QString("C%1").arg(i)];
        else if (r.结果 != 关联保存结果::修改) errors << side + ": unexpected result";
      } catch (const std::exception& e) {
        QMutexLocker l(&lock);
        errors << side + ": " + QString::fromUtf8(e.what());
      }
    }
  });
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  // Exactly one insert per meter. Together with the row counts below this rules out both a
  // duplicate and a lost binding.
  for (int i = 0; i < kMeters; ++i) EXPECT_EQ(added.value(QString("C%1").arg(i)), 1) << i;
  EXPECT_EQ(column("SELECT COUNT(*) FROM 单元表具设置 WHERE 终止日期 IS NULL").toInt(), kMeters);
  EXPECT_EQ(column("SELECT COUNT(DISTINCT 表具编号) FROM 单元表具设置").toInt(), kMeters);
  EXPECT_BOOKS_BALANCE(t.db());
}

// A unit's binding for the panel, by unit or, with unit 0, by contract: the
// attribute stored with the binding by name, empty columns left empty.
TEST_F(Binding, AUnitsBindingIsFoundByUnitOrByContract) {
  // The binding has already ended, and the lookup must find it all the same.
  const qint64 id = binding("E1", u101, "HT-01", "2024-05-31", "202401");
  db.exec(
      "UPDATE 单元表具设置 SET 固定单价 = 1.2345, 附加费费率 = 0.05, 收附加费 = 1, 附加费项目ID = '10', 处理流程 = 2, "
      "倍率 = NULL, 备注 = '北墙' WHERE 设置ID = ?",
      {id});
  // With a unit given the contract plays no part: HT-99 does not match the row, and the binding is
  // still found.
  const std::optional<单元关联面板值> byUnit = 显示单元关联(db, "电表", u101, "E1", "HT-99");
  ASSERT_TRUE(byUnit.has_value());
  // The name belongs to the "0002" stored with the binding, not to the attribute in the meter's
  // register.
  EXPECT_EQ(byUnit->属性文本, "商铺用电[租户用]");
  EXPECT_EQ(byUnit->属性编号, "0002");
  EXPECT_FALSE(byUnit->合同设置);
  EXPECT_EQ(byUnit->起始抄见数, "100");
  EXPECT_EQ(byUnit->谷时起始抄见数, "0");
  EXPECT_EQ(byUnit->起始年月, "202401");
  // This panel shows the price with three decimals, so 1.2345 becomes "1.235"; the panel values
  // read by key keep all four.
  EXPECT_EQ(byUnit->固定单价, "1.235");
  EXPECT_EQ(byUnit->附加费费率, "0.05");
  EXPECT_TRUE(byUnit->收附加费);
  EXPECT_EQ(byUnit->附加费项目ID, "10");
  EXPECT_EQ(byUnit->项目ID, "04");
  EXPECT_EQ(byUnit->处理流程, 2);
  EXPECT_EQ(byUnit->倍率, "1");
  EXPECT_EQ(byUnit->终止日期, "2024-05-31");
  EXPECT_EQ(byUnit->备注, "北墙");
  // The lookup by unit gives no subsidy at all, while the one by contract below returns it with
  // two decimals, 3.456 as "3.46".
  EXPECT_FALSE(byUnit->固定补贴金额.has_value());

  // By contract; an attribute that is no tenants' one, or none at all.
  db.exec(
      "UPDATE 单元表具设置 SET 表具属性编号 = '0001', 起始年月 = NULL, 附加费费率 = NULL, 固定补贴金额 = 3.456 "
      "WHERE 设置ID = ?",
      {id});
  std::optional<单元关联面板值> byContract = 显示单元关联(db, "电表", 0, "E1", "HT-01");
  ASSERT_TRUE(byContract.has_value());
  EXPECT_EQ(byContract->属性文本, "总表");
  EXPECT_TRUE(byContract->合同设置);
  EXPECT_EQ(byContract->起始年月, "");
  EXPECT_EQ(byContract->附加费费率, "");
  EXPECT_EQ(byContract->固定补贴金额, std::optional<QString>("3.46"));
  db.exec("UPDATE 单元表具设置 SET 表具属性编号 = NULL WHERE 设置ID = ?", {id});
  byContract = 显示单元关联(db, "电表", 0, "E1", "HT-01");
  ASSERT_TRUE(byContract.has_value());
  // A missing attribute becomes the code "0000" with an empty name.
  EXPECT_EQ(byContract->属性编号, "0000");
  EXPECT_EQ(byContract->属性文本, "");

  // Each of these misses on one point: the contract when no unit is given, the kind, and the unit.
  // The last shows that an unknown unit does not fall back to the matching contract.
  EXPECT_FALSE(显示单元关联(db, "电表", 0, "E1", "HT-99").has_value());
  EXPECT_FALSE(显示单元关联(db, "水表", u101, "E1", "HT-01").has_value());
  EXPECT_FALSE(显示单元关联(db, "电表", u101 + 1000, "E1", "HT-01").has_value());
}

// The two other fillers of the first view. E1 is bound to unit 101 of HT-01;
// E2 to a unit of C座, outside the clerk's buildings; E3 to a unit that left
// HT-03; E4's binding has ended; E5 has none; E6 is stopped.
TEST_F(Binding, TheOtherFillersOfTheFirstView) {
  meter("E2", 1);
  meter("E3", 1);
  meter("E4", 1);
  meter("E5", 1, {}, "01", "电表", false);
  meter("E6", 1);
  db.exec("UPDATE 电表设置 SET 停用日期 = '2024-02-01 00:00:00' WHERE 电表编号 = 'E6'");
  const qint64 e1 = binding("E1", u101, "HT-01");
  const qint64 uc = unit(C, "301");
  link(hz, uc);
  binding("E2", uc, "HT-01");
  const qint64 u102 = unit(A, "102");
  const qint64 h3 = contract("HT-03", {});
  link(h3, u102, "2024-03-31");
  const qint64 e3 = binding("E3", u102, "HT-03");
  binding("E4", u101, "HT-01", "2024-04-30");
  const QString scopeList = QString("%1,%2").arg(A).arg(B);
  // Writes an unbound meter as its bare number and adds contract and key only to a bound one. The
  // list is sorted, so these expectations say nothing about the order the fillers return.
  auto texts = [](std::vector<关联表具行> rows) {
    QStringList out;
    for (const 关联表具行& r : rows)
      out << r.电表编号 + (r.在用 ? "" : "(停)") +
                 (r.设置ID ? "→" + r.合同文本() + "#" + QString::number(r.设置ID) : "");
    out.sort();
    return out;
  };
  const QString id1 = QString::number(e1);
  // This filler shows E2 and E3 unbound, since one unit is out of scope and the other has left its
  // contract, and it omits the stopped E6.
  EXPECT_EQ(texts(逐表装入表具关联树(db, "01", "电表", scopeList)),
            QStringList({"E1→HT-01【晴廊咖啡】#" + id1, "E2", "E3", "E4", "E5(停)"}));
  // The second filler differs in two points: E3 keeps its binding although the unit left HT-03,
  // and the stopped E6 is listed.
  EXPECT_EQ(
      texts(装入电表关联树(db, "01", "电表", scopeList, false)),
      QStringList({"E1→HT-01【晴廊咖啡】#" + id1, "E2", "E3→HT-03#" + QString::number(e3), "E4", "E5(停)", "E6"}));
  // Only ended bindings are looked at: none is shown with its contract.
  EXPECT_EQ(texts(装入电表关联树(db, "01", "电表", scopeList, true)),
            QStringList({"E1", "E2", "E3", "E4", "E5(停)", "E6"}));
  // Without buildings in scope no meter is shown bound.
  EXPECT_EQ(texts(逐表装入表具关联树(db, "01", "电表", "")), QStringList({"E1", "E2", "E3", "E4", "E5(停)"}));
}

// The by-building trees of the unit selection: the office's buildings of the
// scope in building order (the older address parts after the number, each
// by its length first), their units of approved contracts by the length of
// the room number, or their contracts once each; running and terminated.
TEST_F(Binding, ByBuildingTreesOfTheUnitSelection) {
  // Both buildings get the same number and road, so only this part decides. "9" is shorter than
  // "10", which puts B before A; comparing as plain text would turn them round.
  db.exec("UPDATE 楼表 SET 楼编号 = '1', 路 = '晴廊路', 弄 = '10' WHERE L_ID = ?", {A});
  db.exec("UPDATE 楼表 SET 楼编号 = '1', 路 = '晴廊路', 弄 = '9' WHERE L_ID = ?", {B});
  const qint64 big = contract("HT-05", "晴廊书店");
  link(big, unit(A, "1001"));
  link(big, unit(B, "101"));
  link(big, unit(A, "102"), "2024-03-31");  // left the contract
  unit(A, "103");                           // let to no one
  link(contract("HT-06", "审批中", false), unit(A, "105"));
  link(contract("HT-07", QString(), true, "2024-04-30"), unit(B, "110"));
  link(big, unit(C, "301"));  // outside the scope
  const QString scopeList = QString("%1,%2").arg(A).arg(B);
  // A scope left out is a null string and stands for buildings A and B. An empty string is not
  // null, so the last expectation can pass a truly empty scope.
  auto tree = [&](bool contracts, bool terminated, const QString& scopeText = {}) {
    QStringList out;
    const auto buildings = contracts ? 读取楼宇合同树(db, "01", scopeText.isNull() ? scopeList : scopeText, terminated)
                                     : 读取楼宇单元树(db, "01", scopeText.isNull() ? scopeList : scopeText, terminated);
    for (const 楼宇树楼宇& b : buildings) {
      QStringList nodes;
      for (const 楼宇树节点& n : b.节点) nodes << (contracts ? n.合同文本() : n.单元文本());
      out << b.DZ + ":" + nodes.join("|");
    }
    return out;
  };
  // Here rooms go by the length of the number first, so 101 precedes 1001. Room 103 has no
  // contract and 105 an unapproved one, so neither appears.
  EXPECT_EQ(tree(false, false), QStringList({"晴廊路8号B座:101【HT-05 晴廊书店】",
                                             "晴廊路8号A座:101【HT-01 晴廊咖啡】|1001【HT-05 晴廊书店】"}));
  // The terminated tree also takes a unit that left a running contract: room 102 of HT-05 is
  // listed, but without the note that marks HT-07 as terminated.
  EXPECT_EQ(tree(false, true),
            QStringList({"晴廊路8号B座:110【HT-07 】 合同已中止", "晴廊路8号A座:102【HT-05 晴廊书店】"}));
  EXPECT_EQ(tree(true, false),
            QStringList({"晴廊路8号B座:HT-05【晴廊书店】", "晴廊路8号A座:HT-01【晴廊咖啡】|HT-05【晴廊书店】"}));
  EXPECT_EQ(tree(true, true), QStringList({"晴廊路8号B座:HT-07【】 合同已中止", "晴廊路8号A座:HT-05【晴廊书店】"}));
  EXPECT_TRUE(tree(false, false, "").isEmpty());
}
