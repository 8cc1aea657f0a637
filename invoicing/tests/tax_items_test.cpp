#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMutex>
#include <QTemporaryDir>

#include "tests/support/books_check.h"
#include "invoicing/tax_item_export.h"
#include "invoicing/tax_item_window.h"
#include "invoicing/tax_items.h"
#include "invoicing/tests/settings_fixture.h"
#include "invoicing/window_helpers.h"
#include "tests/support/concurrent.h"
#include "toolkit/office/sheet_reader.h"
#include "tests/support/screenshot.h"
#include "toolkit/ui/file_dialog.h"
#include "tests/support/user.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/ui/msgbox.h"

using namespace invoicing;

namespace {

class TaxItems : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Database& d = db();
    auto item = [&](const char* dh, const char* xm, const char* account, QVariant ended = {}) {
      d.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 对应科目, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {QString(dh), QString(xm), QString(xm), QString(account), ended});
    };
    item("02", "物业 管理费", "6002");
    item("01", "租金", "6001");
    item("10", "能耗费", "2245");
    item("11", "旧项目", "6009", "2022-01-01 00:00:00");
    d.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '租金收入'), ('6002', '物业\r\n收入'), "
           "('222101', '销项税额')");
  }
  QStringList stored(const QString& office) {
    QStringList out;
    Query q = db().query("SELECT DH, SKDH, SKXM, 税率, 应税科目, 零税率标识 FROM 税控盘收费项目设置 WHERE 管理处 = ? "
                         "ORDER BY DH",
                         {office});
    while (q.next())
      out << q.text("DH") + "/" + q.text("SKDH") + "/" + q.text("SKXM") + "/" +
                 Money::fromVariant(q.value("税率")).toPlainString() + "/" + q.text("应税科目") + "/[" +
                 q.text("零税率标识") + "]";
    return out;
  }
  static 税控项目输入 row(const QString& dh, const QString& code, const QString& name, const QString& rate,
                       const QString& account = {}) {
    税控项目输入 r;
    r.DH = dh;
    r.SKDH = code;
    r.SKXM = name;
    r.税率 = rate;
    r.应税科目 = account;
    return r;
  }
};

TEST_F(TaxItems, AccountNameLookupGivesTheNameOrEmpty) {
  EXPECT_EQ(读取科目名称(db(), "6001"), "租金收入");
  EXPECT_EQ(读取科目名称(db(), "222101"), "销项税额");
  EXPECT_EQ(读取科目名称(db(), "9999"), "");
  EXPECT_EQ(读取科目名称(db(), "600"), "");  // a code is matched whole
}

TEST_F(TaxItems, IncompleteRowsAreFoundRowsWithoutCodeAreSkipped) {
  struct Case {
    QString code, name, rate;
    bool incomplete;
  };
  const std::vector<Case> cases = {{"", "", "", false},       {"304", "租", "6", false}, {"304", "", "6", true},
                                   {"", "租", "", true},       {"", "", "6", true},      {"304", "租", ".", true},
                                   {"304", "租", "6.5", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(首个不完整行({row("01", "1", "a", "6"), row("02", c.code, c.name, c.rate)}), c.incomplete ? 1 : -1)
        << c.code.toStdString() << "/" << c.name.toStdString() << "/" << c.rate.toStdString();
  }
  保存税控项目(db(), "01", {row("01", "3040502", "租金", "9", "6001"), row("02", "", "", "")});
  EXPECT_EQ(stored("01"), QStringList{"01/3040502/租金/9/6001/[]"});
}

TEST_F(TaxItems, SaveUpdatesThroughIdAndRollsBackWhole) {
  保存税控项目(db(), "01", {row("01", "1", "租金", "9")});
  auto rows = 读取管理处税控项目(db(), "01");
  ASSERT_EQ(rows.size(), 1u);
  税控项目输入 upd = row("01", "2", "租金二", "5.5");
  upd.ID = rows[0].ID;
  upd.零税率标识 = "1 ";
  保存税控项目(db(), "01", {upd});
  EXPECT_EQ(stored("01"), QStringList{"01/2/租金二/5.5//[1 ]"});
  // A second insert of the same item breaks the unique index: nothing of the
  // save lands, the update before it included.
  税控项目输入 again = upd;
  again.SKXM = "改了";
  EXPECT_THROW(保存税控项目(db(), "01", {again, row("01", "9", "重复", "1")}), DbError);
  EXPECT_EQ(stored("01"), QStringList{"01/2/租金二/5.5//[1 ]"});
}

TEST_F(TaxItems, ApplyReplacesEachTargetInItsOwnTransaction) {
  保存税控项目(db(), "01", {row("01", "1", "租金", "9", "6001"), row("02", "2", "物业", "6")});
  保存税控项目(db(), "02", {row("10", "7", "能耗", "13"), row("11", "8", "旧", "3")});
  std::vector<税控项目输入> grid;
  for (const 已存税控项目& s : 读取管理处税控项目(db(), "01")) {
    税控项目输入 r = row(s.DH, s.SKDH, s.SKXM, s.税率, s.应税科目);
    r.ID = s.ID;
    grid.push_back(r);
  }
  grid.push_back(row("10", "", "", ""));  // unsaved rows are not applied
  const 应用结果 ok = 应用税控项目(db(), grid, {"02"});
  EXPECT_EQ(ok.已应用, QStringList{"02"});
  EXPECT_TRUE(ok.失败.isEmpty());
  EXPECT_EQ(stored("02"), (QStringList{"01/1/租金/9/6001/[]", "02/2/物业/6//[]"}));

  // A failing insert for an office rolls that office back whole: its rows
  // (deleted first) are all there again.
  保存税控项目(db(), "03", {row("10", "7", "能耗", "13")});
  std::vector<税控项目输入> dup = grid;
  dup.push_back(dup[0]);  // the same item twice: the unique index refuses
  const 应用结果 bad = 应用税控项目(db(), dup, {"03"});
  EXPECT_TRUE(bad.已应用.isEmpty());
  ASSERT_EQ(bad.失败.size(), 1);
  EXPECT_TRUE(bad.失败[0].startsWith("03："));
  EXPECT_EQ(stored("03"), QStringList{"10/7/能耗/13//[]"});
}

TEST_F(TaxItems, NothingToApplyWritesNothing) {
  保存税控项目(db(), "02", {row("10", "7", "能耗", "13")});
  const 应用结果 r = 应用税控项目(db(), {row("01", "1", "租金", "9")}, {"02"});
  EXPECT_TRUE(r.无可应用);
  EXPECT_TRUE(r.已应用.isEmpty());
  EXPECT_EQ(stored("02"), QStringList{"10/7/能耗/13//[]"});
}

TEST_F(TaxItems, ChoiceListsStoreTheirCodes) {
  EXPECT_EQ(增值税特殊管理列表().size(), 14);
  EXPECT_EQ(特定约束类型代码列表().size(), 9);
  EXPECT_EQ(特定约束类型代码列表().at(7).left(2), "14");
  EXPECT_EQ(零税率标识列表().at(0).left(2), "1 ");
}

// ---- numbering ----------------------------------------------------------

TEST_F(TaxItems, NumberingSaveRulesTable) {
  struct Case {
    QString office, prefix, serial;
    编号保存结果 expected;
    int storedShown;
  };
  db().exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 20 WHERE GYD_DH = '04'");  // an ended office
  db().exec("UPDATE 设置管理处 SET 编号字 = 5, 起始编号 = 123 WHERE GYD_DH = '01'");
  const std::vector<Case> cases = {
      {"01", "", "1", 编号保存结果::为空, 0},
      {"01", "5", "", 编号保存结果::为空, 0},
      {"02", "7", "1", 编号保存结果::编号字已被使用, 0},   // an ended office's prefix counts
      {"02", "5", "1", 编号保存结果::编号字已被使用, 0},
      {"01", "5", "122", 编号保存结果::起始编号过小, 123},
      {"01", "5", "123", 编号保存结果::已保存, 123},      // its own prefix again
      {"01", "5", "200", 编号保存结果::已保存, 123},
      {"01", "6", "1", 编号保存结果::已保存, 0},          // a new prefix takes any serial
      {"01", "0", "1", 编号保存结果::数值无效, 0},
      {"01", "00", "1", 编号保存结果::数值无效, 0},
      {"01", "6", "0", 编号保存结果::数值无效, 0},
      {"01", "1a", "1", 编号保存结果::数值无效, 0},
      {"01", "6", "1.5", 编号保存结果::数值无效, 0},
      {"01", "1000", "1", 编号保存结果::数值无效, 0},
  };
  for (const Case& c : cases) {
    int shown = 0;
    EXPECT_EQ(保存导出文件编号(db(), c.office, c.prefix, c.serial, &shown), c.expected)
        << c.office.toStdString() << " " << c.prefix.toStdString() << " " << c.serial.toStdString();
    if (c.expected == 编号保存结果::起始编号过小) {
      EXPECT_EQ(shown, c.storedShown);
    }
  }
  const auto s = 读取导出文件编号(db(), "01");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->编号字.value_or(0), 6);
  EXPECT_EQ(s->起始编号.value_or(0), 1);
  // Digits with a leading zero (left behind by deleting the first digit)
  // are saved as the number they make.
  EXPECT_EQ(保存导出文件编号(db(), "01", "06", "007"), 编号保存结果::已保存);
  EXPECT_EQ(one("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '01'"), "6");
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'"), "7");
  EXPECT_EQ(编号说明("888", "1"), "【说明】导出文件的编号将从88800000001开始");
  EXPECT_EQ(编号说明("", "12"), "【说明】导出文件的编号将从00000012开始");
  EXPECT_EQ(编号说明("5", ""), "【说明】导出文件的编号将从5开始");
}

TEST_F(TaxItems, TwoWorkstationsTakingOnePrefixForTwoOfficesGetOneEach) {
  for (int round = 0; round < 4; ++round) {
    db().exec("UPDATE 设置管理处 SET 编号字 = NULL, 起始编号 = NULL");
    QMutex lock;
    QStringList saved, refused;
    const QStringList errors = 同时运行(t_.connection(), {"01", "02"}, [&](const Database& d, const QString& office) {
      const 编号保存结果 r = 保存导出文件编号(d, office, "9", "1");
      QMutexLocker l(&lock);
      (r == 编号保存结果::已保存 ? saved : refused) << office;
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM 设置管理处 WHERE 编号字 = 9"), "1");
  }
  EXPECT_BOOKS_BALANCE(t_.db());
}

// ---- export -----------------------------------------------------------------

TEST(TaxItemExport, TargetNameTakesTheXlsxExtension) {
  EXPECT_EQ(导出目标文件("/a.b/税控项目设置表_晴廊中心"), "/a.b/税控项目设置表_晴廊中心.xlsx");
  EXPECT_EQ(导出目标文件("/a.b/x.y.xls"), "/a.b/x.y.xlsx");
  EXPECT_EQ(导出目标文件("/tmp/x.xlsx"), "/tmp/x.xlsx");
}

TEST(TaxItemExport, OfficeNameIsWhatFollowsTheFirstBlankOrTheWholeEntry) {
  const struct {
    const char* entry;
    const char* name;
  } cases[] = {{"01 晴廊中心", "晴廊中心"}, {"01 晴廊 东区", "晴廊 东区"}, {"晴廊中心", "晴廊中心"}, {"01 ", ""}};
  for (const auto& c : cases) EXPECT_EQ(空格后或全文(c.entry), QString(c.name)) << c.entry;
}

TEST(TaxItemExport, WorkbookReadsBackWithTextsKeptAndNoKeyColumn) {
  QTemporaryDir dir;
  税控项目表 t;
  t.标题 = {"序", "收费项目", "显示名称", "应税科目", "税控盘对应项目编号", "税控盘对应项目名称", "税率（%）",
          "增值税特殊管理", "特定约束类型代码", "零税率标识"};
  for (int i = 0; i < 10; ++i) t.列宽.push_back(1100 + 110 * i);
  t.行 = {{"1", "01 租金", "租金", "0601 租金收入", "304050201000000000", "经营租赁", "9", "免税", "06", "1 "},
          {"2", "02 物业", "", "", "0123", "物业服务", "6.5", "", "", ""}};
  t.管理处名称 = "晴廊中心";
  const QString path = dir.filePath("out.xlsx");
  QString error;
  ASSERT_TRUE(导出税控项目设置表(t, path, &error)) << error.toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  ASSERT_EQ(reader.sheetNames(), QStringList{"税控项目设置报表"});
  const office::ReadSheet& s = reader.sheet(0);
  EXPECT_EQ(s.text(0, 0), "税控项目设置表");
  EXPECT_EQ(s.text(2, 0), " 管理处：晴廊中心");
  for (int c = 0; c < 10; ++c) EXPECT_EQ(s.text(3, c), t.标题[c]);
  EXPECT_EQ(s.text(3, 10), "");
  // Codes with leading zeros and long digit codes stay texts.
  EXPECT_EQ(s.text(4, 3), "0601 租金收入");
  EXPECT_EQ(s.text(4, 4), "304050201000000000");
  EXPECT_FALSE(s.number(4, 4).has_value());
  EXPECT_EQ(s.text(5, 4), "0123");
  EXPECT_FALSE(s.number(5, 4).has_value());
  EXPECT_EQ(s.text(4, 8), "06");
  EXPECT_EQ(s.text(4, 9), "1 ");
  EXPECT_EQ(s.number(4, 0).value_or(-1), 1);
  EXPECT_EQ(s.number(5, 6).value_or(-1), 6.5);
  EXPECT_EQ(s.text(4, 7), "免税");
  const auto used = s.usedRange();
  ASSERT_TRUE(used.has_value());
  EXPECT_EQ(used->lastCol, 9);  // the key column never reaches the workbook
  // The two data rows end at row 6; the font reaches one empty row further,
  // the borders end with the data.
  EXPECT_EQ(used->lastRow, 6);
  for (int c : {0, 9}) {
    const office::ReadCell* last = s.cell(5, c);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->style.fontSize.value_or(0), 9);
    EXPECT_TRUE(last->style.border.value_or(false));
    const office::ReadCell* below = s.cell(6, c);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->style.fontName.value_or(""), "微软雅黑");
    EXPECT_EQ(below->style.fontSize.value_or(0), 9);
    EXPECT_FALSE(below->style.border.value_or(false));
    EXPECT_EQ(below->text, "");
  }
  EXPECT_EQ(s.cell(7, 0), nullptr);
  ASSERT_TRUE(s.mergeAt(0, 5).has_value());
  EXPECT_EQ(s.mergeAt(0, 5)->lastCol, 9);
}

// The special VAT management column holds what "#0" makes of the grid's text.
TEST(TaxItemExport, SpecialManagementColumnHoldsTheWholeNumberItShows) {
  QTemporaryDir dir;
  税控项目表 t;
  t.标题 = {"序",        "收费项目",       "显示名称",         "应税科目",  "税控盘对应项目编号", "税控盘对应项目名称",
            "税率（%）", "增值税特殊管理", "特定约束类型代码", "零税率标识"};
  t.行 = {{"1", "01 租金", "", "", "1", "a", "9", "1.6", "", ""},
          {"2", "02 物业", "", "", "2", "b", "6", "2.5", "", ""},
          {"3", "03 水费", "", "", "3", "c", "3", "-0.5", "", ""},
          {"4", "04 电费", "", "", "4", "d", "13", "免税", "", ""},
          {"5", "05 燃气", "", "", "5", "e", "9", "05", "", ""}};
  const QString path = dir.filePath("out.xlsx");
  QString error;
  ASSERT_TRUE(导出税控项目设置表(t, path, &error)) << error.toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
  const office::ReadSheet& s = reader.sheet(0);
  EXPECT_EQ(s.number(4, 7).value_or(-99), 2);
  EXPECT_EQ(s.number(5, 7).value_or(-99), 3);
  EXPECT_EQ(s.number(6, 7).value_or(-99), -1);
  EXPECT_FALSE(s.number(7, 7).has_value());
  EXPECT_EQ(s.text(7, 7), "免税");
  // "#0" makes a number of a text with a leading zero too.
  EXPECT_EQ(s.number(8, 7).value_or(-99), 5);
}

// ---- the window ---------------------------------------------------------------

class ItemWindow : public TaxItems {
 protected:
  void open(const QString& office) {
    w = std::make_unique<frm开票项目设置New>();
    w->Form_Load();
    w->Combo1_Tag = office;
    w->Form_Activate();
  }
  void TearDown() override {
    w.reset();
    filedialog::setRunner(nullptr);
    TaxItems::TearDown();
  }
  void type(int row, int col, const QString& text) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(col);
    w->MSFlexGrid1_Click();
    ASSERT_TRUE(w->Text1->isVisibleTo(w.get()));
    w->Text1->setText(text);
    w->Text1_Enter();
  }
  std::unique_ptr<frm开票项目设置New> w;
};

TEST_F(ItemWindow, LoadsItemsLocatesTheOfficeAndSaves) {
  open("01");
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 1), "01 租金");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(2, 3), "6002 物业收入");
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->List1->count(), 1);
  EXPECT_EQ(w->MSFlexGrid1->ColWidth(10), 0);
  type(2, 4, "304");
  // Enter moves on to the name, filled with the item name's first word.
  EXPECT_EQ(w->Text1->text(), "物业");
  w->Text1_Enter();
  w->Text1->setText("6");
  w->Text1_Enter();
  EXPECT_FALSE(w->Label2[0]->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("您确定要保存当前设置吗？", vbYes, "系统提示");
  boxes.expect("管理处【晴廊中心】的税控项目设置保存成功！", vbOK, "系统提示");
  w->Command1->click();
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(stored("01"), QStringList{"02/304/物业/6/6002/[]"});
  EXPECT_FALSE(w->MSFlexGrid1->TextMatrix(2, 10).isEmpty());
  EXPECT_TRUE(w->Label2[0]->isEnabled());
  w->resize(1100, 500);
  saveScreenshot(w.get(), "tax_item_window");
}

TEST_F(ItemWindow, IncompleteRowIsRefusedAndSpecialManagementNeedsCodeAndName) {
  open("01");
  type(1, 6, "9");
  {
    MsgBoxScript boxes;
    boxes.expect("您确定要保存当前设置吗？", vbYes, "系统提示");
    boxes.expect("第1行，数据不完整，请核对！", vbOK, "系统提示");
    w->Command1->click();
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_TRUE(stored("01").isEmpty());
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(7);
  w->MSFlexGrid1_Click();
  w->Command3_Click();
  ASSERT_TRUE(w->Picture2->isVisibleTo(w.get()));
  w->Text2->setText("免税");
  MsgBoxScript boxes;
  boxes.expect("请先输入“税控盘对应项目编号”！", vbOK, "系统提示");
  w->Command6_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid1->Col(), 4);
  // The zero-rate entry "1 免税" is kept as "1 " and found again.
  w->MSFlexGrid1->setCol(9);
  w->MSFlexGrid1_Click();
  w->Command3_Click();
  w->Text2->setText("1 免税");
  w->Command6_Click();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 9), "1 ");
  w->MSFlexGrid1_Click();
  w->Command3_Click();
  EXPECT_EQ(w->Text2->text(), "1 免税");
}

TEST_F(ItemWindow, ApplyWithoutTicksRefusesAndWithoutSavedRowsWritesNothing) {
  open("01");
  {
    MsgBoxScript boxes;
    boxes.expect("您没有选择要应用的项目，请选择项目后再应用", vbOK);
    w->Command4_Click();
    ASSERT_TRUE(boxes.done());
  }
  const QString target = w->List1->item(0)->text().section(' ', 0, 0);
  db().exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES (?, 'Z9', '1', '旧', 6)", {target});
  w->List1->item(0)->setCheckState(Qt::Checked);
  w->Label2_Click(0);
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  MsgBoxScript boxes;
  boxes.expect("一旦应用到所选项目，将会覆盖所选项目原有设置\n是否要继续应用？", vbYes);
  // Nothing was saved for this office: nothing is written, the ticked
  // office keeps its rows, and the apply is reported as any other.
  boxes.expect("税控项目设置已应用到所选的管理处！", vbOK, "系统提示");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 税控盘收费项目设置 WHERE 管理处 = ?", {target}).toInt(), 1);
  EXPECT_TRUE(w->Picture1->isHidden());
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
}

TEST_F(ItemWindow, ExportWritesTheGridAndCancelSaysSo) {
  QTemporaryDir dir;
  保存税控项目(db(), "01", {row("01", "0304", "租金", "9", "6001")});
  open("01");
  QString asked;
  filedialog::setRunner([&](const filedialog::Request& r) {
    asked = r.folder;
    return QString();
  });
  {
    MsgBoxScript boxes;
    boxes.expect("您取消了导出操作！", vbOK, "系统提示");
    w->Command16->click();
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_EQ(asked, "税控项目设置表_晴廊中心");
  EXPECT_TRUE(w->Command16->isVisibleTo(w.get()));
  filedialog::setRunner([&](const filedialog::Request&) { return dir.filePath("表.1"); });
  MsgBoxScript boxes;
  boxes.expect("税控项目设置表导出成功！", vbOK, "系统提示");
  w->Command16->click();
  ASSERT_TRUE(boxes.done());
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(dir.filePath("表.xlsx")));
  // The heading row holds the grid's headings as the grid has them.
  for (int c = 0; c < 10; ++c) EXPECT_EQ(reader.sheet(0).text(3, c), w->MSFlexGrid1->TextMatrix(0, c)) << c;
  EXPECT_EQ(reader.sheet(0).text(3, 0), "序  ");
  EXPECT_EQ(reader.sheet(0).text(4, 4), "0304");
  EXPECT_EQ(reader.sheet(0).text(4, 1), "01 租金");
  EXPECT_EQ(reader.sheet(0).usedRange()->lastCol, 9);
}

// 定位 turns into 下一个 and goes on after the office found; a click on the
// key box empties it and starts the search again from the top.
TEST_F(ItemWindow, AClickOnTheLocateBoxStartsTheSearchAgain) {
  open("01");
  w->Text3->setText("晴廊");
  w->Command7->click();
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  EXPECT_EQ(w->Command7->text(), "下一个");
  w->Command7->click();
  EXPECT_EQ(w->Combo1->currentText(), "02 晴廊广场");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w->Text3, &press);
  EXPECT_EQ(w->Text3->text(), "");
  EXPECT_EQ(w->Command7->text(), "定位");
  w->Text3->setText("晴廊");
  w->Command7->click();
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
}

TEST_F(ItemWindow, NumberingPanelShowsDefaultsAndSaves) {
  open("02");
  w->Label2_Click(2);
  EXPECT_TRUE(w->Picture4->isVisibleTo(w.get()));
  EXPECT_EQ(w->Text5[0]->text(), "888");
  EXPECT_EQ(w->Text5[1]->text(), "1");
  EXPECT_EQ(w->Label1[11]->text(), "【说明】导出文件的编号将从88800000001开始");
  // Digits only, no "0" at the start, at most three digits in the prefix.
  auto typeKeys = [](QLineEdit* box, const QString& keys) {
    for (QChar c : keys) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  };
  for (QLineEdit* box : w->Text5) {
    box->clear();
    typeKeys(box, "0a1.0");
    EXPECT_EQ(box->text(), "10");
  }
  typeKeys(w->Text5[0], "05");
  EXPECT_EQ(w->Text5[0]->text(), "100");
  // A "0" over a selection from the start is refused as at the start.
  w->Text5[1]->selectAll();
  typeKeys(w->Text5[1], "0");
  EXPECT_EQ(w->Text5[1]->text(), "10");
  w->Text5[1]->setSelection(1, 1);
  typeKeys(w->Text5[1], "0");
  EXPECT_EQ(w->Text5[1]->text(), "10");
  EXPECT_EQ(w->Label1[11]->text(), "【说明】导出文件的编号将从10000000010开始");
  w->Text5[1]->clear();
  EXPECT_EQ(w->Label1[11]->text(), "【说明】导出文件的编号将从100开始");
  w->Text5[0]->setText("12");
  w->Text5[1]->setText("34");
  w->Command10_Click();
  EXPECT_FALSE(w->Picture4->isVisibleTo(w.get()));
  EXPECT_EQ(one("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '02'"), "12");
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '02'"), "34");
}

// The panel's refusals are plain boxes (OK only, no icon, the program's
// title) and keep the panel open with nothing saved.
TEST_F(ItemWindow, NumberingPanelRefusalsArePlainBoxes) {
  db().exec("UPDATE 设置管理处 SET 编号字 = 7, 起始编号 = 20 WHERE GYD_DH = '04'");
  db().exec("UPDATE 设置管理处 SET 编号字 = 5, 起始编号 = 123 WHERE GYD_DH = '02'");
  open("02");
  w->Label2_Click(2);
  struct Case {
    QString prefix, serial, message;
  };
  const std::vector<Case> cases = {
      {"", "1", "编号字和起始编号不能为空"},
      {"7", "1", "[7]已经被其他项目使用，请设置另外的编号字"},
      {"5", "122", "起始编号必须大于等于123"},
  };
  for (const Case& c : cases) {
    MsgBoxScript boxes;
    boxes.expect(c.message);
    w->Text5[0]->setText(c.prefix);
    w->Text5[1]->setText(c.serial);
    w->Command10_Click();
    ASSERT_TRUE(boxes.done()) << c.message.toStdString();
    EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly) << c.message.toStdString();
    EXPECT_EQ(boxes.calls()[0].title, msgbox::applicationTitle()) << c.message.toStdString();
    EXPECT_TRUE(w->Picture4->isVisibleTo(w.get()));
  }
  EXPECT_EQ(one("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '02'"), "5");
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '02'"), "123");
}

// The window as a person meets it: shown, the office of the tag loaded.
class ShownItemWindow : public TaxItems {
 protected:
  void open(const QString& office) {
    w = std::make_unique<frm开票项目设置New>();
    w->Combo1_Tag = office;
    w->Form_Load();
    w->resize(1100, 600);
    w->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    TaxItems::TearDown();
  }
  std::unique_ptr<frm开票项目设置New> w;
};

// Each item row widens the columns but the account and the tax goods code to
// its text plus 90 twips; those two keep their designed widths.
TEST_F(ShownItemWindow, ItemRowsWidenTheirColumnsButTheAccountAndTheCode) {
  const QString longName = "超长收费项目名称用来撑开这一列的宽度";
  const QString longAccount = "超长的科目名称用来证明应税科目这一列不会被撑开的宽度";
  db().exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('7001', ?)", {longAccount});
  db().exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 对应科目) VALUES ('20', ?, '', '7001')", {longName});
  frm开票项目设置New fresh;
  const int designedAccount = fresh.MSFlexGrid1->ColWidth(3);
  const int designedItem = fresh.MSFlexGrid1->ColWidth(1);
  open("01");
  FlexGrid* g = w->MSFlexGrid1;
  const QFontMetricsF fm(g->font());
  int widest = 0;
  for (int r = 1; r < g->Rows(); ++r)
    widest = std::max(widest, int(std::ceil(fm.horizontalAdvance(g->TextMatrix(r, 1)))) * 15 + 90);
  ASSERT_GT(widest, designedItem);
  EXPECT_EQ(g->ColWidth(1), widest);
  EXPECT_EQ(g->ColWidth(3), designedAccount);
  EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 3), "7001 " + longAccount);
}

// The account panel: opened from the drop-down of column 3 with the cell's
// account chosen, a picked account goes into the cell and the editor moves
// on; the panel follows a drag and its close picture hides it.
TEST_F(ShownItemWindow, AccountPanelPicksDragsAndCloses) {
  open("01");
  ASSERT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  user::clickCell(w->MSFlexGrid1, 1, 3);
  ASSERT_TRUE(w->Command3->isVisible());
  user::click(w->Command3);
  ASSERT_TRUE(w->Picture5->isVisible());
  EXPECT_EQ(w->Picture5->y(), (w->MSFlexGrid1->height() - w->Picture5->height()) / 2);
  EXPECT_EQ(w->Text6->text(), "6001 租金收入");
  ASSERT_NE(w->TreeView1->currentItem(), nullptr);
  EXPECT_EQ(w->TreeView1->currentItem()->text(0), "6001 租金收入");
  // The tree shows an account name as stored, line breaks included.
  const auto split = w->TreeView1->findItems("6002 物业\r\n收入", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(split.size(), 1);
  QTreeWidgetItem* tax = w->TreeView1->findItems("222101 销项税额", Qt::MatchExactly | Qt::MatchRecursive).value(0);
  ASSERT_NE(tax, nullptr);
  user::clickNode(w->TreeView1, tax);
  EXPECT_EQ(w->Text6->text(), "222101 销项税额");
  user::click(w->Command11);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, 3), "222101 销项税额");
  EXPECT_EQ(w->MSFlexGrid1->Col(), 4);
  EXPECT_TRUE(w->Text1->isVisible());
  EXPECT_FALSE(w->Picture5->isVisible());

  user::clickCell(w->MSFlexGrid1, 2, 3);
  user::click(w->Command3);
  ASSERT_TRUE(w->Picture5->isVisible());
  const QPoint before = w->Picture5->pos();
  auto mouse = [&](QEvent::Type t, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(at), QPointF(w->Picture5->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w->Picture5, &e);
  };
  mouse(QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {23, 13}, Qt::LeftButton);
  EXPECT_EQ(w->Picture5->pos(), before + QPoint(20, 10));
  mouse(QEvent::MouseButtonRelease, {3, 3}, Qt::NoButton);
  mouse(QEvent::MouseMove, {40, 40}, Qt::NoButton);
  EXPECT_EQ(w->Picture5->pos(), before + QPoint(20, 10));  // the drag ended with the release
  user::click(w->Image5);
  EXPECT_FALSE(w->Picture5->isVisible());
  EXPECT_FALSE(w->Text1->isVisible());
  EXPECT_FALSE(w->Command3->isVisible());
}

// Choosing another office closes the editor and the choice and apply panels,
// not the account panel.
TEST_F(ShownItemWindow, ChoosingAnOfficeLeavesTheAccountPanelOpen) {
  open("01");
  user::clickCell(w->MSFlexGrid1, 1, 3);
  user::click(w->Command3);
  ASSERT_TRUE(w->Picture5->isVisible());
  user::choose(w->Combo1, "02 ");
  EXPECT_EQ(w->Combo1->currentText(), "02 晴廊广场");
  EXPECT_TRUE(w->Picture5->isVisible());
  EXPECT_FALSE(w->Text1->isVisible());
  EXPECT_FALSE(w->Command3->isVisible());
}

// The apply panel opens below the link; its close picture hides it and gives
// the grid back.
TEST_F(ShownItemWindow, ApplyPanelClosePictureEnablesTheGrid) {
  open("01");
  // Of the header's links only "应用到其他项目" shows.
  EXPECT_TRUE(w->Label2[0]->isVisible());
  EXPECT_FALSE(w->Label2[1]->isVisible());
  EXPECT_FALSE(w->Label2[2]->isVisible());
  user::click(w->Label2[0]);
  ASSERT_TRUE(w->Picture1->isVisible());
  EXPECT_FALSE(w->MSFlexGrid1->isEnabled());
  // Its left at the link's, its top 90 twips below the link.
  const QRect link(w->Label2[0]->mapTo(w->body(), QPoint(0, 0)), w->Label2[0]->size());
  EXPECT_EQ(w->Picture1->pos(), QPoint(link.left(), link.top() + link.height() + 6));
  user::click(w->Image1);
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  // The forwarder nothing in the window calls does what the close picture does.
  user::click(w->Label2[0]);
  ASSERT_FALSE(w->MSFlexGrid1->isEnabled());
  w->转发关闭图片单击(w->Picture1);
  EXPECT_FALSE(w->Picture1->isVisible());
  EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
}

// The numbering panel, reached only from its (hidden) link, closes by its
// close picture as by 关闭, the grid enabled again.
TEST_F(ShownItemWindow, NumberingPanelClosesByItsPictureAndItsButton) {
  open("01");
  for (QAbstractButton* close : std::initializer_list<QAbstractButton*>{w->Image4, w->Command14}) {
    w->Label2_Click(2);
    ASSERT_TRUE(w->Picture4->isVisible());
    ASSERT_FALSE(w->MSFlexGrid1->isEnabled());
    user::click(close);
    EXPECT_FALSE(w->Picture4->isVisible());
    EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
  }
}

// 保存 at the left, 退出 as far from the right edge, whatever the size.
TEST_F(ShownItemWindow, BottomBarKeepsItsMarginsOnResize) {
  open("01");
  for (const QSize size : {QSize(1100, 600), QSize(800, 500)}) {
    w->resize(size);
    QApplication::processEvents();
    const int inner = w->body()->width();
    const int left = w->Command1->x();
    EXPECT_EQ(inner - (w->Command2->x() + w->Command2->width()), left);
  }
}

// The grid fills the window from the header bar down to the bottom bar, at
// the full inner width; the export's progress bar spans the width less
// twice its left.
TEST_F(ShownItemWindow, GridAndProgressBarFollowTheWindowSize) {
  open("01");
  for (const QSize size : {QSize(1100, 600), QSize(800, 500)}) {
    w->resize(size);
    QApplication::processEvents();
    const int inner = w->body()->width(), high = w->body()->height();
    const int header = w->头栏->height(), bottom = w->底栏->height();
    ASSERT_GT(header, 0);
    ASSERT_GT(bottom, 0);
    EXPECT_EQ(w->MSFlexGrid1->geometry(), QRect(0, header, inner, high - header - bottom)) << size.width();
    EXPECT_EQ(w->底栏->geometry(), QRect(0, high - bottom, inner, bottom));
    EXPECT_EQ(w->ProgressBar1->width(), inner - 2 * w->ProgressBar1->x());
    EXPECT_GT(w->ProgressBar1->x(), 0);
  }
}

// The office list filled from the offices granted to the user (nothing in
// the window calls it): each office as code and name, none chosen.
// Changing the office: the new office's rows replace the codes, names, rates,
// attributes and keys of every row; an account the new office does not name
// stays as it was shown; what is then typed is inserted for the new office
// and leaves the first office's rows alone. An account stored that is not in
// the chart is not shown.
TEST_F(ShownItemWindow, ChangingTheOfficeKeepsTheAccountsShownAndWritesForTheNewOffice) {
  保存税控项目(db(), "01", {row("01", "0304", "租金", "9", "222101"), row("02", "0305", "物业", "6", "9999")});
  open("01");
  ASSERT_EQ(w->Combo1->currentText(), "01 晴廊中心");
  FlexGrid* g = w->MSFlexGrid1;
  EXPECT_EQ(g->TextMatrix(1, 1), "01 租金");
  EXPECT_EQ(g->TextMatrix(1, 3), "222101 销项税额");
  EXPECT_EQ(g->TextMatrix(1, 4), "0304");
  // 9999 is no account: the item's own account stays.
  EXPECT_EQ(g->TextMatrix(2, 3), "6002 物业收入");
  EXPECT_EQ(g->TextMatrix(2, 4), "0305");
  EXPECT_FALSE(g->TextMatrix(2, 10).isEmpty());

  user::choose(w->Combo1, "02 ");
  ASSERT_EQ(w->Combo1->currentText(), "02 晴廊广场");
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 4; c <= 10; ++c) EXPECT_EQ(g->TextMatrix(r, c), "") << r << "," << c;
  EXPECT_EQ(g->TextMatrix(1, 3), "222101 销项税额");
  EXPECT_EQ(g->TextMatrix(3, 3), "2245 ");

  user::clickCell(g, 1, 4);
  ASSERT_TRUE(w->Text1->isVisible());
  user::typeKeys("0401x.");  // the code takes digits only
  EXPECT_EQ(w->Text1->text(), "0401");
  user::press(Qt::Key_Return, "\r");
  EXPECT_EQ(w->Text1->text(), "租金");  // the name offered from the item
  user::press(Qt::Key_Return, "\r");
  user::typeKeys("1.5.0");  // one point only
  EXPECT_EQ(w->Text1->text(), "1.50");
  user::press(Qt::Key_Return, "\r");
  MsgBoxScript boxes;
  boxes.expect("您确定要保存当前设置吗？", vbYes, "系统提示");
  boxes.expect("管理处【晴廊广场】的税控项目设置保存成功！", vbOK, "系统提示");
  user::click(w->Command1);
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(stored("02"), QStringList{"01/0401/租金/1.5/222101/[]"});
  EXPECT_EQ(stored("01"), QStringList({"01/0304/租金/9/222101/[]", "02/0305/物业/6/9999/[]"}));
  EXPECT_FALSE(g->TextMatrix(1, 10).isEmpty());
}

// A saved row whose code, name and rate are emptied is not deleted: the save
// skips it without a word and the reload shows what is stored.
TEST_F(ShownItemWindow, AnEmptiedSavedRowIsSkippedAndShownAgain) {
  保存税控项目(db(), "01", {row("01", "0304", "租金", "9", "222101")});
  open("01");
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->TextMatrix(1, 4), "0304");
  user::clickCell(g, 1, 4);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(w->Text1->isVisible());
    w->Text1->selectAll();
    user::typeKeys("");
    user::press(Qt::Key_Return, "\r");
  }
  EXPECT_EQ(g->TextMatrix(1, 4), "");
  EXPECT_EQ(g->TextMatrix(1, 5), "");
  EXPECT_EQ(g->TextMatrix(1, 6), "");
  MsgBoxScript boxes;
  boxes.expect("您确定要保存当前设置吗？", vbYes, "系统提示");
  boxes.expect("管理处【晴廊中心】的税控项目设置保存成功！", vbOK, "系统提示");
  user::click(w->Command1);
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(stored("01"), QStringList{"01/0304/租金/9/222101/[]"});
  EXPECT_EQ(g->TextMatrix(1, 4), "0304");
  EXPECT_EQ(g->TextMatrix(1, 5), "租金");
  EXPECT_EQ(g->TextMatrix(1, 6), "9");
}

// The office named by the opener is found by containment; one that no
// entry contains ends the search at once and leaves no office chosen.
TEST_F(ShownItemWindow, ThePresetOfficeIsLocatedByContainment) {
  struct Case {
    QString tag;
    QString message;  // empty: an office is chosen
    QString chosen;
  };
  const Case cases[] = {
      {"2", "", "02 晴廊广场"},
      {"99", "定位结束！", ""},
      {"", "请输入项目关键字！", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag.toStdString());
    MsgBoxScript boxes;
    if (!c.message.isEmpty()) boxes.expect(c.message, vbOK, "系统提示");
    open(c.tag);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Combo1->currentText(), c.chosen);
    EXPECT_EQ(w->Command1->isEnabled(), !c.chosen.isEmpty());
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_EQ(w->Command7->text(), "定位");
  }
}

TEST_F(ShownItemWindow, OfficeListFromTheGrantedOffices) {
  db().exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称, 应用名称) VALUES ('1001', 'D01', '商管一部', 'dede')");
  open("01");
  w->从授权管理处填充管理处列表();
  QStringList entries;
  for (int i = 0; i < w->Combo1->count(); ++i) entries << w->Combo1->itemText(i);
  EXPECT_EQ(entries, (QStringList{"01 晴廊中心", "03 晴廊公寓", "02 晴廊广场"}));
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
}

}  // namespace

namespace {

// Loading the window opens the connection anew from the connection string:
// what lived only on the old connection is gone, the items are read on the
// new one.
TEST_F(ShownItemWindow, LoadingOpensTheConnectionAnew) {
  连接字符串 = t_.connectionString();
  数据库连接.exec("CREATE TEMP TABLE 连接标记 (x INTEGER)");
  open("01");
  连接字符串.clear();
  EXPECT_THROW(数据库连接.scalar("SELECT COUNT(*) FROM 连接标记"), DbError);
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 4);
  EXPECT_EQ(w->Combo1->currentText(), "01 晴廊中心");
}

// The file rename nothing in the window calls: Enter renames, any other key
// does not, and a name already taken leaves both files.
TEST_F(ShownItemWindow, EnterRenamesTheChosenFile) {
  QTemporaryDir dir;
  auto make = [&](const QString& name) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(name.toUtf8());
  };
  make("甲.txt");
  make("丙.txt");
  open("01");
  EXPECT_FALSE(w->文件列表_回车改名('a', dir.path(), "甲.txt", "乙.txt"));
  EXPECT_TRUE(QFile::exists(dir.filePath("甲.txt")));
  EXPECT_TRUE(w->文件列表_回车改名(13, dir.path(), "甲.txt", "乙.txt"));
  EXPECT_FALSE(QFile::exists(dir.filePath("甲.txt")));
  EXPECT_TRUE(QFile::exists(dir.filePath("乙.txt")));
  EXPECT_FALSE(w->文件列表_回车改名(13, dir.path(), "乙.txt", "丙.txt"));
  EXPECT_TRUE(QFile::exists(dir.filePath("乙.txt")));
  QFile kept(dir.filePath("丙.txt"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("丙.txt"));
}

}  // namespace
