#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>

#include "common/session.h"
#include "invoicing/interface_file.h"
#include "invoicing/interface_file_window.h"
#include "invoicing/tests/settings_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"
#include "invoicing/tax_item_window.h"

namespace {

class InterfaceWindow : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    Database& d = db();
    d.exec("UPDATE 设置管理处 SET 编号字 = 5, 起始编号 = 123 WHERE GYD_DH = '01'");
    d.exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('ZP', '增值税专用发票', 0)");
    d.exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'ZP')");
    d.exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D01')");
    d.exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'B1')");
    for (const char* no : {"0001", "0002", "0003", "0004"})
      d.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {QString(no)});
    importDir = dir.filePath("import");
    resultDir = dir.filePath("result");
    QDir().mkpath(importDir);
    QDir().mkpath(resultDir);
    QDir().mkpath(settings::dataDir());
    QFile cfg(settings::dataPath("TEST.Cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(("\"" + importDir + "\"\r\n\"" + resultDir + "\"\r\nx\r\n\"" + dir.filePath("manual") + "\"\r\n").toUtf8());
    cfg.close();
    QFile other(QDir(resultDir).filePath("someone-else_开票结果.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QFile::remove(settings::dataPath("ZPDYPJLX.INI"));
  }
  void TearDown() override {
    QFile::remove(settings::dataPath("TEST.Cfg"));
    QFile::remove(settings::dataPath("ZPDYPJLX.INI"));
    SettingsFixture::TearDown();
  }
  // The window loaded with one line of goods code `code`, the office and
  // configuration `tag`, and the remembered type ZP chosen (nothing asked).
  void ready(frm增值税发票打印& w, const QString& tag, const QString& code, const QString& price = "10") {
    w.Form_Load();
    w.MSFlexGrid1->AddItem({"租金", "", "月", "1", price, price, "0.06", "0.6", code});
    w.MSFlexGrid2->setProperty("Tag", tag);
    w.Label1[0]->setProperty("Tag", "ZP 增值税专用发票");
    w.Combo1->setCurrentIndex(0);
    w.Combo1_Click();
  }
  QTemporaryDir dir;
  QString importDir, resultDir;
};

TEST_F(InterfaceWindow, AutomaticExportLocatesTheIssuedNumberAndCompletes) {
  frm增值税发票打印 w;
  w.Tag = "票据调换";
  w.Form_Load();
  EXPECT_EQ(w.Combo1->currentIndex(), -1);  // no remembered type
  w.MSFlexGrid1->AddItem({"租金", "", "月", "1", "10.6", "10.6", "0.06", "0.6", "304050202"});
  w.MSFlexGrid2->setTextMatrix(1, 1, "禾丰&餐饮");
  w.MSFlexGrid2->setProperty("Tag", "01 TEST");
  w.等待秒数 = 10;
  {
    MsgBoxScript boxes;
    boxes.expect(QString("您选择了ZP 增值税专用发票这个票据类型，为增票的票据类型，是否要保存这个选择？\n"
                         "(保存这个选择后，以后每次进入这个窗体时就不必选择了)\n\n[是] 保存     [否] 不保存"),
                 vbNo);
    w.Combo1->setCurrentIndex(0);
    w.Combo1_Click();
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_FALSE(QFile::exists(settings::dataPath("ZPDYPJLX.INI")));
  EXPECT_EQ(w.Combo2->count(), 1);
  // The outside program answers a moment later.
  QTimer::singleShot(300, [&] {
    QFile r(QDir(resultDir).filePath("500000123_开票结果.txt"));
    if (r.open(QIODevice::WriteOnly)) r.write(textfile::encodeGbk("开票：成功：1，0，0003\r\n"));
  });
  MsgBoxScript boxes;
  boxes.expect("请核对票据入库单编号");
  w.Command1_Click();
  ASSERT_TRUE(boxes.done());
  QFile xml(QDir(importDir).filePath("500000123.XML"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  const QString text = textfile::decode(xml.readAll());
  EXPECT_TRUE(text.contains("<Gfmc>禾丰&amp;餐饮</Gfmc>\r\n"));
  EXPECT_TRUE(text.contains("<Dj>10.000000</Dj>"));
  // The result folder was emptied before the export: an older file is gone.
  EXPECT_FALSE(QFile::exists(QDir(resultDir).filePath("someone-else_开票结果.txt")));
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'"), "124");
  EXPECT_EQ(w.Text1->text(), "0003");
  ASSERT_EQ(w.List1->count(), 2);  // the blanks below the located one
  EXPECT_EQ(w.Text1->property("Tag").toLongLong(),
            db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0003'").toLongLong());
  EXPECT_TRUE(w.Command2->isEnabled());
  saveScreenshot(&w, "interface_file_window");
  w.List1->item(0)->setSelected(true);
  {
    MsgBoxScript b2;
    b2.expect("作废处理完成");
    w.Command4_Click();
    ASSERT_TRUE(b2.done());
  }
  EXPECT_EQ(one("SELECT 票据编号 FROM 票据 WHERE 作废日期 IS NOT NULL"), "0001");
  w.Command2_Click();
  EXPECT_EQ(one("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), "1");
  EXPECT_EQ(one("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0003' AND 开票日期 IS NOT NULL"), "1");
}

// The wait ends at the first text file in the emptied result folder; when it
// is not this export's result the clerk locates the number by hand.
// The type is remembered only on Yes; the remembered type is chosen at load
// and picking it again asks nothing; a remembered text that names no type
// chooses nothing.
TEST_F(InterfaceWindow, TheRememberedTypeIsChosenWithoutAskingAndAnotherIsAskedOnce) {
  db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('PT', '增值税普通发票', 0)");
  const QString path = settings::dataPath("ZPDYPJLX.INI");
  auto question = [](const QString& type) {
    return "您选择了" + type +
           "这个票据类型，为增票的票据类型，是否要保存这个选择？\n"
           "(保存这个选择后，以后每次进入这个窗体时就不必选择了)\n\n[是] 保存     [否] 不保存";
  };
  {
    MsgBoxScript boxes;
    frm增值税发票打印 w;
    w.Form_Load();
    w.show();
    ASSERT_EQ(w.Combo1->currentIndex(), -1);
    EXPECT_EQ(w.Combo2->count(), 0);
    boxes.expect(question("ZP 增值税专用发票"), vbYes);
    user::choose(w.Combo1, "ZP ");
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(invoicing::读取首值(path).value_or("?"), "ZP 增值税专用发票");
    EXPECT_EQ(w.Combo2->count(), 1);
    user::choose(w.Combo1, "ZP ");  // the remembered one again: nothing asked
    boxes.expect(question("PT 增值税普通发票"), vbNo);
    user::choose(w.Combo1, "PT ");
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w.Combo2->count(), 0);  // no book of that type
    EXPECT_EQ(invoicing::读取首值(path).value_or("?"), "ZP 增值税专用发票");
    EXPECT_EQ(boxes.calls().size(), 2u);
  }
  {
    MsgBoxScript boxes;
    frm增值税发票打印 w;
    w.Form_Load();
    EXPECT_EQ(w.Combo1->currentText(), "ZP 增值税专用发票");
    EXPECT_EQ(w.Combo2->count(), 1);
    EXPECT_EQ(w.Combo2->currentIndex(), -1);  // no book chosen
    EXPECT_TRUE(boxes.calls().empty());
  }
  ASSERT_TRUE(invoicing::写入单行文件(path, "XX 已停用的票据"));
  {
    MsgBoxScript boxes;
    frm增值税发票打印 w;
    w.Form_Load();
    EXPECT_EQ(w.Combo1->currentIndex(), -1);
    EXPECT_EQ(w.Combo2->count(), 0);
    EXPECT_TRUE(boxes.calls().empty());
  }
}

// The remembered type is read back as it was saved, also a name whose GBK
// bytes would read as other UTF-8 characters ("专票" is D7 A8 C6 B1), and
// the front desk, which reads the same file, finds the same entry.
TEST_F(InterfaceWindow, TheRememberedTypeReadsBackAsSaved) {
  db().exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES ('ZQ', '专票', 0)");
  const QString path = settings::dataPath("ZPDYPJLX.INI");
  {
    MsgBoxScript boxes;
    boxes.expect(
        "您选择了ZQ 专票这个票据类型，为增票的票据类型，是否要保存这个选择？\n"
        "(保存这个选择后，以后每次进入这个窗体时就不必选择了)\n\n[是] 保存     [否] 不保存",
        vbYes);
    frm增值税发票打印 w;
    w.Form_Load();
    w.show();
    user::choose(w.Combo1, "ZQ ");
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_EQ(invoicing::读取首值(path).value_or("?"), "ZQ 专票");
  EXPECT_EQ(textfile::readLines(path).value(0), "ZQ 专票");
  MsgBoxScript boxes;
  frm增值税发票打印 again;
  again.Form_Load();
  EXPECT_EQ(again.Combo1->currentText(), "ZQ 专票");
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(InterfaceWindow, AnyTextFileEndsTheWaitAndAnotherNameLeadsToTheManualLocate) {
  frm增值税发票打印 w;
  ready(w, "01 TEST", "304050202", "10.6");
  w.等待秒数 = 20;
  QElapsedTimer waited;
  QTimer::singleShot(300, [&] {
    QFile r(QDir(resultDir).filePath("LOG.TXT"));
    if (r.open(QIODevice::WriteOnly)) r.write("x");
  });
  const QString expected = QDir(resultDir).filePath("500000123_开票结果.txt");
  MsgBoxScript boxes;
  boxes.expect("未找到" + QDir::toNativeSeparators(expected) + "文件");
  waited.start();
  w.Command1_Click();
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_LT(waited.elapsed(), 15000);
  EXPECT_EQ(boxes.calls()[0].icon(), 0);
  EXPECT_EQ(w.Text1->text(), "");
  EXPECT_EQ(w.Label1[5]->text(), "请手动定位票据编号");
  EXPECT_FALSE(w.Picture1->isHidden());
  EXPECT_FALSE(QFile::exists(QDir(resultDir).filePath("someone-else_开票结果.txt")));
}

// The manual folder is emptied before the numbering rule is checked.
TEST_F(InterfaceWindow, ManualExportEmptiesItsFolderBeforeTheNumberingCheck) {
  const QString manual = dir.filePath("manual");
  QDir().mkpath(manual);
  QFile old(QDir(manual).filePath("400000001.XML"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  frm增值税发票打印 w;
  ready(w, "02 TEST", "304");  // office 02 has no prefix
  MsgBoxScript boxes;
  boxes.expect("未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
  w.Command5_Click();
  ASSERT_TRUE(boxes.done());
  EXPECT_TRUE(QDir(manual).entryList(QDir::Files).isEmpty());
}

// A failing book list shows the error's description and number, titled with
// the program's name.
TEST_F(InterfaceWindow, BookListFailureShowsDescriptionAndNumber) {
  frm增值税发票打印 w;
  w.Form_Load();
  db().exec("DROP TABLE 票据共用设置");
  MsgBoxScript boxes;
  boxes.expect(
      "您选择了ZP 增值税专用发票这个票据类型，为增票的票据类型，是否要保存这个选择？\n"
      "(保存这个选择后，以后每次进入这个窗体时就不必选择了)\n\n[是] 保存     [否] 不保存",
      vbNo);
  boxes.expectStartingWith("", vbOK, 程序名());
  w.Combo1->setCurrentIndex(0);
  w.Combo1_Click();
  ASSERT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].icon(), vbInformation);
  EXPECT_TRUE(boxes.calls()[1].text.contains("票据共用设置")) << boxes.calls()[1].text.toStdString();
  EXPECT_EQ(w.Combo2->count(), 1);  // the department's own book was listed before the failure
}

TEST_F(InterfaceWindow, RefusalsBeforeAnyFileIsWritten) {
  frm增值税发票打印 w;
  w.Form_Load();
  w.MSFlexGrid1->AddItem({"租金", "", "月", "1", "10", "10", "0.06", "0.6", ""});
  {
    MsgBoxScript boxes;
    boxes.expect("请选择票据类型");
    w.Command1_Click();
    ASSERT_TRUE(boxes.done());
  }
  w.Label1[0]->setProperty("Tag", "ZP 增值税专用发票");
  w.Combo1->setCurrentIndex(0);
  w.Combo1_Click();
  w.MSFlexGrid2->setProperty("Tag", "01 NONE");
  {
    MsgBoxScript boxes;
    boxes.expect("未找到“" + QDir::toNativeSeparators(settings::dataPath("NONE.Cfg")) +
                 "”这个接口配置文件，暂时无法打印\n按取消打印后，按[开票项目设置]按钮，点击[接口文件目录设置]进行设置");
    w.Command1_Click();
    ASSERT_TRUE(boxes.done());
  }
  // The numbering rule is asked for before the goods codes, in both modes.
  w.MSFlexGrid2->setProperty("Tag", "02 TEST");  // office 02 has no prefix
  for (auto export_ : {&frm增值税发票打印::Command1_Click, &frm增值税发票打印::Command5_Click}) {
    MsgBoxScript boxes;
    boxes.expect("未设置导出文件编号规则，请先设置规则。暂时无法导出文件");
    (w.*export_)();
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  w.MSFlexGrid2->setProperty("Tag", "01 TEST");
  {
    MsgBoxScript boxes;
    boxes.expect("未设置租金项目的商品编号，暂时无法打印\n按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置");
    w.Command1_Click();
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_TRUE(QDir(importDir).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'"), "123");
}

TEST_F(InterfaceWindow, ManualExportKeepsItsNumberWhenTriedAgain) {
  frm增值税发票打印 w;
  ready(w, "01 TEST", "304");
  w.Command5_Click();
  const QString manual = dir.filePath("manual");
  EXPECT_TRUE(QFile::exists(QDir(manual).filePath("500000123.XML")));
  EXPECT_EQ(w.Label1[3]->text(), "手动导入，导入文件：" + QDir::toNativeSeparators(QDir(manual).filePath("500000123.XML")));
  EXPECT_FALSE(w.Command2->isEnabled());
  {
    MsgBoxScript boxes;
    boxes.expect("是否继续尝试打印？", vbYes);
    w.Command7_Click();
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.Command5->isEnabled());
  w.Command5_Click();
  // The same number again, and the office's serial raised only once.
  EXPECT_EQ(QDir(manual).entryList(QDir::Files), QStringList{"500000123.XML"});
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'"), "124");
  {
    MsgBoxScript boxes;
    boxes.expect("请输入票据编号");
    w.Command6_Click();
    ASSERT_TRUE(boxes.done());
  }
  MsgBoxScript boxes;
  boxes.expect("请定位票据");
  w.Command2_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(one("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), "0");
}

// A goods code of blanks is a goods code: the export goes on and writes it.
TEST_F(InterfaceWindow, AGoodsCodeOfBlanksIsWrittenAsItStands) {
  frm增值税发票打印 w;
  ready(w, "01 TEST", "   ");
  w.show();
  MsgBoxScript boxes;
  user::click(w.Command5);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  QFile xml(QDir(dir.filePath("manual")).filePath("500000123.XML"));
  ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
  EXPECT_TRUE(textfile::decode(xml.readAll()).contains("<Spbm>   </Spbm>\r\n"));
}

// A result line whose count is 0: the two exports can be tried again, and
// 取消打印 stays disabled.
TEST_F(InterfaceWindow, ACountOfNoneEndsInTheFailedExport) {
  frm增值税发票打印 w;
  ready(w, "01 TEST", "304");
  w.等待秒数 = 10;
  QTimer::singleShot(300, [&] {
    QFile r(QDir(resultDir).filePath("500000123_开票结果.txt"));
    if (r.open(QIODevice::WriteOnly)) r.write(textfile::encodeGbk("开票：失败：0，0，\r\n"));
  });
  w.show();
  MsgBoxScript boxes;
  boxes.expect("批量导出失败");
  user::click(w.Command1);
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.Command5->isEnabled());
  EXPECT_FALSE(w.Command3->isEnabled());
  EXPECT_TRUE(w.Picture1->isHidden());
}

// 打印完成 after a manual export: the caller's tag decides whether the located
// receipt is stamped issued and whether a result is handed back.
TEST_F(InterfaceWindow, CompletionFollowsTheCallersTag) {
  struct Case {
    QString tag;
    bool stamped, handedBack;
  };
  const QString id = db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0003'").toString();
  for (const Case& c : {Case{"前台收款", false, true}, Case{"内换票处理", true, true}, Case{"票据调换", true, false},
                        Case{"其他", false, false}}) {
    db().exec("UPDATE 票据 SET 开票日期 = NULL");
    // Closing deletes the window: what it handed back is read as it closes.
    auto* shown = new frm增值税发票打印;
    frm增值税发票打印& w = *shown;
    QString handed;
    bool closed = false;
    QObject::connect(shown, &ChildWindow::closed, [&] {
      handed = shown->打印结果;
      closed = true;
    });
    w.Tag = c.tag;
    ready(w, "01 TEST", "304");
    w.show();
    user::click(w.Command5);
    {
      MsgBoxScript boxes;
      boxes.expect("请输入票据编号");
      user::click(w.Command6);
      ASSERT_TRUE(boxes.done());
    }
    user::type(w.Text1, "0003");
    {
      MsgBoxScript boxes;
      boxes.expect("请核对票据入库单编号");
      user::press(Qt::Key_Return);
      ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    }
    user::click(w.Command2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), c.stamped ? "1" : "0")
        << c.tag.toStdString();
    if (c.stamped) {
      EXPECT_EQ(one("SELECT 票据编号 FROM 票据 WHERE 开票日期 IS NOT NULL"), "0003");
    }
    ASSERT_TRUE(closed) << c.tag.toStdString();
    EXPECT_EQ(handed, c.handedBack ? "B1,0003," + id : QString()) << c.tag.toStdString();
  }
}

// Locating a number and completing each open the process-wide connection
// anew from the connection string (a table of the old session is gone).
TEST_F(InterfaceWindow, LocateAndCompletionOpenTheConnectionAnew) {
  连接字符串 = t_.connectionString();
  struct Forget {
    ~Forget() { 连接字符串.clear(); }
  } forget;
  frm增值税发票打印 w;
  w.Tag = "内换票处理";
  ready(w, "01 TEST", "304");
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w.Command5_Click();
    w.Command6_Click();
  }
  const auto marked = [] {
    try {
      数据库连接.scalar("SELECT COUNT(*) FROM 连接标记");
      return true;
    } catch (const DbError&) {
      return false;
    }
  };
  数据库连接.exec("CREATE TEMP TABLE 连接标记 (x INTEGER)");
  ASSERT_TRUE(marked());
  w.Text1->setText("0003");
  {
    MsgBoxScript boxes;
    boxes.expect("请核对票据入库单编号");
    w.票据定位();
    ASSERT_TRUE(boxes.done());
  }
  EXPECT_FALSE(marked());
  EXPECT_EQ(w.Combo2->currentText(), "B1");
  数据库连接.exec("CREATE TEMP TABLE 连接标记 (x INTEGER)");
  w.Command2_Click();
  EXPECT_FALSE(marked());
  EXPECT_EQ(one("SELECT COUNT(*) FROM 票据 WHERE 票据编号 = '0003' AND 开票日期 IS NOT NULL"), "1");
}

// A blank list that cannot be read shows the error's description, and the
// pointer comes back from the hourglass.
TEST_F(InterfaceWindow, AFailingBlankListShowsTheDescriptionAndRestoresThePointer) {
  frm增值税发票打印 w;
  ready(w, "01 TEST", "304");
  w.show();
  user::click(w.Command5);
  db().exec("DROP TABLE 票据");
  MsgBoxScript boxes;
  boxes.expectStartingWith("");
  user::choose(w.Combo2, "B1");
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(boxes.calls()[0].text.contains("票据")) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(w.List1->count(), 0);
}

// A configuration that names no result folder stops the automatic export
// before anything is emptied or written: the working folder keeps its files
// and the office's number is not taken.
TEST_F(InterfaceWindow, AnAutomaticExportWithoutAResultFolderEmptiesNothing) {
  QFile cfg(settings::dataPath("NORESULT.Cfg"));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write(("\"" + importDir + "\"\r\n\"\"\r\nx\r\n\"" + dir.filePath("manual") + "\"\r\n").toUtf8());
  cfg.close();
  struct Restore {
    QString cfg, cwd = QDir::currentPath();
    ~Restore() {
      QDir::setCurrent(cwd);
      QFile::remove(cfg);
    }
  } restore{cfg.fileName()};
  const QString work = dir.filePath("work");
  QDir().mkpath(work);
  ASSERT_TRUE(QDir::setCurrent(work));
  QFile keep(QDir(work).filePath("keep.txt"));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.close();
  frm增值税发票打印 w;
  ready(w, "01 NORESULT", "304");
  w.等待秒数 = 1;
  w.show();
  MsgBoxScript boxes;
  boxes.expect("“" + QDir::toNativeSeparators(cfg.fileName()) + "”未设置自动导入目录或开票结果目录，暂时无法导出文件");
  user::click(w.Command1);
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(QFile::exists(QDir(work).filePath("keep.txt")));
  EXPECT_TRUE(QDir(importDir).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(one("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'"), "123");
  EXPECT_TRUE(w.Command1->isEnabled());
  EXPECT_TRUE(w.Command3->isEnabled());
}

// The blank list is emptied only once it has been read: a read that fails
// leaves the blanks shown, and 标志为废票 stays usable on them.
TEST_F(InterfaceWindow, AFailingBlankListKeepsTheBlanksShown) {
  frm增值税发票打印 w;
  ready(w, "01 TEST", "304");
  w.show();
  user::click(w.Command5);
  {
    MsgBoxScript boxes;
    boxes.expect("请输入票据编号");
    user::click(w.Command6);
    ASSERT_TRUE(boxes.done());
  }
  {
    MsgBoxScript boxes;
    boxes.expect("请核对票据入库单编号");
    user::type(w.Text1, "0003");
    user::press(Qt::Key_Return);
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(w.List1->count(), 2);
  db().exec("DROP TABLE 票据");
  MsgBoxScript boxes;
  boxes.expectStartingWith("");
  user::choose(w.Combo2, "B1");
  ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(w.List1->count(), 2);
  EXPECT_EQ(w.List1->item(0)->text(), "0001");
  EXPECT_EQ(w.List1->item(1)->text(), "0002");
  EXPECT_TRUE(w.Command4->isEnabled());
}

// Opened in the work area, the window has no control box: it closes through
// its own buttons.
TEST_F(InterfaceWindow, OpensWithoutAControlBox) {
  QMdiArea area;
  area.resize(1200, 800);
  const std::vector<ChildWindow*> windows = {new frm增值税发票打印, new frm开票项目设置New};
  for (ChildWindow* w : windows) {
    QMdiSubWindow* sub = area.addSubWindow(w);
    w->Form_Load();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint) << w->windowName().toStdString();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint) << w->windowName().toStdString();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinMaxButtonsHint) << w->windowName().toStdString();
  }
}

}  // namespace
