// The contract text: a .docx template filled with the eight fields of the
// contract shown, through the dialog 合同打印 opened by 合同文本生成.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "common/amount_in_words.h"
#include "common/session.h"
#include "contracts/contract_text.h"
#include "contracts/contract_text_dialog.h"
#include "contracts/contract_window.h"
#include "contracts/contracts.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/office/docx_template.h"
#include "toolkit/office/docx_writer.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"
#include "toolkit/clock/clock.h"

using namespace contracts;

namespace {

// One run per piece: a placeholder given in pieces is split over runs with
// different formatting, as Word leaves it after an edit.
QByteArray runs(const QStringList& pieces) {
  QByteArray xml = "<w:p>";
  bool bold = false;
  for (const QString& p : pieces) {
    xml += "<w:r>";
    // The flag flips before it is tested, so the first run is bold, the second plain, and so on.
    // Neighbouring runs therefore always differ in formatting.
    if ((bold = !bold)) xml += "<w:rPr><w:b/></w:rPr>";
    // The preserve attribute keeps blanks at the edges of a piece, and escaping keeps characters
    // such as & or < in a piece from breaking the XML.
    xml += "<w:t xml:space=\"preserve\">" + p.toHtmlEscaped().toUtf8() + "</w:t></w:r>";
  }
  return xml + "</w:p>";
}

// The text of the document with its paragraphs joined by line feeds, the form the expected texts
// are written in. A failed open is recorded as a test failure, but the calling test goes on.
QString bodyOf(const QString& path) {
  office::DocxTemplate doc;
  QString error;
  EXPECT_TRUE(doc.open(path, &error)) << error.toStdString();
  return doc.bodyText();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Index 0 is left empty so that the fields can be addressed by their numbers 1 to 8: contract
// number, customer, location, area, amount, main clauses, start date and end date.
合同字段 sampleFields() {
  return {QString(),           "HT-2025-0007", "晴廊商贸有限公司", "晴廊路88号A座101", "72.50",
          "12345.60",          "一、租期一年。", "2025-01-01",      "2025-12-31"};
}

// The dialog works with state outside itself: the INI file holding the template path, the function
// that opens the finished document, and the global 合同打印字段. The fixture sets all three before a
// test and resets them afterwards, so that tests do not influence each other.
class ContractText : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(合同打印INI());
    // Stands in for the program that opens the document: it notes the path and reports success, so
    // no word processor starts during the tests.
    设置合同文件打开器([this](const QString& path) {
      opened << path;
      return true;
    });
    合同打印字段 = sampleFields();
  }
  void TearDown() override {
    // The opener captures this fixture, so it has to be replaced before the fixture is destroyed.
    // The same goes for the file dialog runner, which refers to local variables of its test.
    设置合同文件打开器({});
    filedialog::setRunner(nullptr);
    QFile::remove(合同打印INI());
    合同打印字段 = {};
  }
  QString templateWith(const QByteArray& body, const QString& name = "模板.docx") {
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(office::writeDocx(path, body, &error)) << error.toStdString();
    return path;
  }
  // Hidden files are included so that a leftover work file with a leading dot would be noticed.
  // Folders are not listed.
  QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
  // Form_Load comes first because it fills both boxes itself, the template from the INI file and
  // the output from the customer name. Set earlier, the given paths would be overwritten. The
  // dialog is not shown; the tests call its handlers directly.
  std::unique_ptr<frm合同打印> dialog(const QString& tpl, const QString& out) {
    auto d = std::make_unique<frm合同打印>();
    d->Form_Load();
    d->Text1[0]->setText(tpl);
    d->Text1[1]->setText(out);
    return d;
  }

  QTemporaryDir dir;
  // Paths handed to the opener, in order. An empty list means the run stopped before the document
  // was opened.
  QStringList opened;
};

}  // namespace

TEST_F(ContractText, EveryPlaceholderOfEveryFieldIsFilledAlsoWhenSplitOverRuns) {
  struct Case {
    int field;
    QString value;
    QString capitals;  // what "{大写：name}" becomes
  };
  const Case cases[] = {
      {1, "HT-2025-0007", ""},  // not a number: counts as 0, which has no capitals
      {2, "晴廊商贸有限公司", ""},
      {3, "晴廊路88号A座101", ""},
      {4, "72.50", "柒拾贰圆伍角"},
      {5, "12345.60", "壹万贰仟叁佰肆拾伍圆陆角"},
      {6, "一、租期一年。", ""},
      {7, "2025-01-01", "贰仟零贰拾伍圆整"},  // the number at the start of the text
      {8, "", ""},
  };
  合同字段 fields;
  QByteArray body;
  QStringList expected;
  for (const Case& c : cases) {
    fields[size_t(c.field)] = c.value;
    const QString name = 字段名(c.field);
    ASSERT_FALSE(name.isEmpty());
    // Checks the conversion by itself first, so that a wrong amount text can be told apart from a
    // fault in the replacing.
    EXPECT_EQ(金额大写Var(c.value), c.capitals) << name.toStdString();
    // Whole, split over three runs, and twice in one paragraph.
    body += runs({name + "：{" + name + "}。"});
    // The name sits alone in the middle run, with the braces and the 大写 prefix in its neighbours.
    body += runs({"{大写：", name, "}"});
    // The name is cut after its first character. The last piece adds a second placeholder to the
    // same paragraph, and the square brackets show that the text around a placeholder survives.
    body += runs({"[{", name.left(1), name.mid(1) + "}]", "与[{" + name + "}]"});
    expected << name + "：" + c.value + "。" << c.capitals << "[" + c.value + "]与[" + c.value + "]";
  }
  // One more capitals placeholder, split inside its closing part. {未知字段} names no field, so it
  // must stay in the text and not be counted.
  body += runs({"{大写：合同金额", "} 不变的文字 {未知字段}"});
  expected << "壹万贰仟叁佰肆拾伍圆陆角 不变的文字 {未知字段}";
  const QString tpl = templateWith(body);
  const QByteArray before = bytesOf(tpl);
  const QString out = dir.filePath("合同.docx");
  const 合同文本结果 r = 生成合同文本(tpl, tpl, out, fields);
  ASSERT_TRUE(r.成功) << r.错误.toStdString();
  // Each field has three plain placeholders and one in capitals, which makes 8 * 4 = 32, and the
  // extra paragraph adds one: 33. A placeholder replaced by an empty value counts as well.
  EXPECT_EQ(r.替换数, 8 * 4 + 1);
  EXPECT_EQ(bodyOf(out), expected.join('\n'));
  EXPECT_EQ(bytesOf(tpl), before);  // the template itself is untouched
}

// One field's replacement: the capital-figures form first, then the plain
// form, every occurrence of each; other fields' placeholders stay.
TEST_F(ContractText, OneFieldsTwoPlaceholdersAreReplacedEverywhere) {
  const QString tpl =
      templateWith(runs({"{合同金额}", "与", "{大写：合同金额}"}) + runs({"再写{合同金额}", "{合同编号}"}));
  office::DocxTemplate doc;
  ASSERT_TRUE(doc.open(tpl));
  // Two plain placeholders and one in capitals make 3. {合同编号} belongs to another field and stays.
  EXPECT_EQ(替换(doc, "合同金额", "12345.60"), 3);
  EXPECT_EQ(doc.bodyText(), "12345.60与" + 金额大写Var("12345.60") + "\n再写12345.60{合同编号}");
  // A value that is no number gives the capitals of 0.
  ASSERT_TRUE(doc.open(tpl));
  // The document was opened again because the first call had already used up its placeholders. An
  // empty value still replaces all three, so the count is the same.
  EXPECT_EQ(替换(doc, "合同金额", ""), 3);
  EXPECT_EQ(doc.bodyText(), "与" + 金额大写Var("0") + "\n再写{合同编号}");
}

TEST_F(ContractText, AValueHoldingAPlaceholderGetsOnlyTheFieldsReplacedAfterIt) {
  // 主要条款 comes after 合同编号 and before 租赁面积 in the order of filling.
  合同字段 fields = sampleFields();
  // Field 6 is filled after field 1 and before field 4. {合同编号} therefore arrives too late and
  // stays as text, while {租赁面积} is still found and becomes 72.50.
  fields[6] = "面积{租赁面积}平方米，编号{合同编号}";
  const QString tpl = templateWith(office::docxParagraphs({"{主要条款}"}));
  const 合同文本结果 r = 生成合同文本(tpl, tpl, dir.filePath("合同.docx"), fields);
  ASSERT_TRUE(r.成功) << r.错误.toStdString();
  EXPECT_EQ(bodyOf(dir.filePath("合同.docx")), "面积72.50平方米，编号{合同编号}");
  // Fixes the order itself, since a different order would change the result for values that
  // contain placeholders.
  EXPECT_EQ(替换顺序, (std::array<int, 8>{1, 5, 7, 8, 2, 6, 4, 3}));
}

TEST_F(ContractText, ATemplateWithoutPlaceholdersGivesTheSameText) {
  // The empty paragraph in the middle must survive as an empty line. Finding nothing to replace is
  // a success with a count of 0, not an error.
  const QStringList text = {"房屋租赁合同", "", "甲方：（盖章）"};
  const QString tpl = templateWith(office::docxParagraphs(text));
  const 合同文本结果 r = 生成合同文本(tpl, tpl, dir.filePath("合同.docx"), sampleFields());
  ASSERT_TRUE(r.成功) << r.错误.toStdString();
  EXPECT_EQ(r.替换数, 0);
  EXPECT_EQ(bodyOf(dir.filePath("合同.docx")), text.join('\n'));
}

TEST_F(ContractText, TheTemplatePathIsKeptInTheIniFile) {
  EXPECT_EQ(读取合同模板路径(), QString());
  {
    auto d = dialog("", "");
    // Loads once more, because the helper has put its own text into the boxes after the first
    // load.
    d->Form_Load();
    EXPECT_EQ(d->Text1[0]->text(), QString());  // no INI: the box starts empty
    d->Text1[0]->setText("/srv/合同/租赁合同模板.docx");
    // Command3_Click stores the path from the template box as a single line, which the raw text of
    // the file confirms below.
    d->Command3_Click();
  }
  EXPECT_EQ(textfile::readText(合同打印INI()), QString("/srv/合同/租赁合同模板.docx\n"));
  // The next opening shows it; the output offered is the customer's name in the data folder.
  frm合同打印 again;
  again.Form_Load();
  EXPECT_EQ(again.Text1[0]->text(), QString("/srv/合同/租赁合同模板.docx"));
  EXPECT_EQ(again.Text1[1]->text(), settings::dataPath("晴廊商贸有限公司.docx"));

  // Only the first line up to a comma, without blanks around it.
  struct Case {
    QByteArray file;
    QString path;
  };
  // In the first row the line is cut at the comma and the leading blanks are dropped, which leaves
  // /srv/a; the second line is ignored. The next row loses its tab, the blank and the carriage
  // return. An empty file gives an empty path.
  const Case cases[] = {
      {"  /srv/a,b.docx  \n/srv/second.docx\n", "/srv/a"},
      {"\t/srv/模板.docx \r\n", "/srv/模板.docx"},
      {textfile::encodeGbk("D:\\合同\\模板.docx\r\n"), "D:\\合同\\模板.docx"},  // written by the older program
      {"", ""},
  };
  for (const Case& c : cases) {
    QFile f(合同打印INI());
    // Opened without text mode, so the bytes of a case reach the file as they are, including \r\n.
    // Truncating removes what the previous case left.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.file);
    f.close();
    EXPECT_EQ(读取合同模板路径(), c.path) << c.file.toStdString();
  }
}

TEST_F(ContractText, TheOutputOfferedIsNamedAfterTheCustomer) {
  // An empty customer name leaves just the extension.
  EXPECT_EQ(默认合同文件(""), settings::dataPath(".docx"));
  // The name as it stands: a "/" in it names a folder, and a folder that is
  // not there makes the copy fail with its message.
  EXPECT_EQ(默认合同文件("A/B 商行"), settings::dataDir() + "/A/B 商行.docx");
}

TEST_F(ContractText, MissingEntriesAndAMissingTemplateAreReportedBeforeAnythingIsWritten) {
  const QString out = dir.filePath("合同.docx");
  struct Case {
    QString tpl, out, message;
    int icon;
  };
  const QString missing = dir.filePath("没有的模板.docx");
  // The rows also fix the order of the checks. Blanks pass as an entry, so the second row fails
  // only when the file is looked for. In the third row the missing output is reported before the
  // missing template. The last row shows that a folder does not count as a template.
  const Case cases[] = {
      {"", out, "请输入合同模板文件的路径及文件名", vbInformation},
      {"   ", out, "未找到   无法打印合同，请确定合同模板文件的位置。", vbCritical},
      {missing, "", "请输入合同文件路径及文件名", vbInformation},
      {missing, out, "未找到" + missing + "无法打印合同，请确定合同模板文件的位置。", vbCritical},
      {dir.path(), out, "未找到" + dir.path() + "无法打印合同，请确定合同模板文件的位置。", vbCritical},
  };
  for (const Case& c : cases) {
    MsgBoxScript boxes;
    boxes.expect(c.message, vbOK, msgbox::applicationTitle());
    dialog(c.tpl, c.out)->Command1_Click();
    EXPECT_TRUE(boxes.done()) << c.message.toStdString();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), c.icon);
  }
  EXPECT_TRUE(filesInDir().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone again
}

TEST_F(ContractText, AnOutputPathNamingTheTemplateIsRefused) {
  const QString tpl = templateWith(office::docxParagraphs({"{合同编号}"}));
  const QByteArray before = bytesOf(tpl);
  ASSERT_TRUE(QFile::link(tpl, dir.filePath("链接.docx")));
  // The folder must exist for the path leading through 子目录/.. to resolve to the template.
  ASSERT_TRUE(QDir(dir.path()).mkdir("子目录"));
  // Four ways to name one file: the path itself, one with a dot step, one through a subfolder and
  // back, and a link. Comparing the path texts would catch only the first, and writing to any of
  // them would overwrite the template.
  for (const QString& out : {tpl, dir.path() + "/./模板.docx", dir.path() + "/子目录/../模板.docx", dir.filePath("链接.docx")}) {
    MsgBoxScript boxes;
    boxes.expect("合同文件与合同模板文件是同一个文件，请另选合同文件的路径及文件名。");
    dialog(tpl, out)->Command1_Click();
    EXPECT_TRUE(boxes.done()) << out.toStdString();
    EXPECT_EQ(bytesOf(tpl), before);
  }
  EXPECT_TRUE(opened.isEmpty());
  // The generator itself refuses it too.
  const 合同文本结果 r = 生成合同文本(tpl, tpl, tpl, sampleFields());
  EXPECT_FALSE(r.成功);
  EXPECT_FALSE(r.错误.isEmpty());
  EXPECT_EQ(bytesOf(tpl), before);
}

TEST_F(ContractText, AnUnreadableTemplateIsReportedAndLeavesNoFile) {
  const QString notWord = dir.filePath("不是文档.docx");
  {
    QFile f(notWord);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text, not a Word document");
  }
  const QString out = dir.filePath("合同.docx");
  MsgBoxScript boxes;
  // Only the beginning of the message is known in advance, so the box is accepted unscripted and
  // then examined.
  boxes.allowUnexpected();
  dialog(notWord, out)->Command1_Click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  const MsgBoxCall& box = boxes.calls()[0];
  EXPECT_EQ(box.icon(), vbCritical);
  EXPECT_TRUE(box.text.startsWith("无法打开合同模板 " + notWord)) << box.text.toStdString();
  EXPECT_FALSE(box.text.contains("-1"));
  // Only the unreadable template is there: neither an output nor a work file was left behind.
  EXPECT_EQ(filesInDir(), QStringList{"不是文档.docx"});
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A kept output that cannot be read stays as it was.
  const QString tpl = templateWith(office::docxParagraphs({"{合同编号}"}));
  ASSERT_TRUE(QFile::copy(notWord, out));
  MsgBoxScript again;
  // Answering No makes the kept file the one to be filled, so this time the output and not the
  // template fails to open. That gives two boxes, the question and then the error.
  again.expect(out + "已经存在，是否要新建这个文件？", vbNo, 程序名());
  again.allowUnexpected();
  dialog(tpl, out)->Command1_Click();
  ASSERT_EQ(again.calls().size(), 2u);
  EXPECT_EQ(again.calls()[1].icon(), vbCritical);
  EXPECT_EQ(bytesOf(out), bytesOf(notWord));
  EXPECT_EQ(filesInDir(), (QStringList{"不是文档.docx", "合同.docx", "模板.docx"}));
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ContractText, AFailedWriteIsReportedAndLeavesNoPartFile) {
  const QString tpl = templateWith(office::docxParagraphs({"{合同编号}"}));
  // The output's folder does not exist.
  {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    dialog(tpl, dir.filePath("没有的文件夹/合同.docx"))->Command1_Click();
    // A single box: the output does not exist yet, so there is no question about replacing it.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].icon(), vbCritical);
    EXPECT_TRUE(boxes.calls()[0].text.contains("不存在")) << boxes.calls()[0].text.toStdString();
    EXPECT_FALSE(boxes.calls()[0].text.contains("-1"));
  }
  // The output names a folder: the folder stays as it is.
  QDir(dir.path()).mkdir("合同文件夹");
  {
    MsgBoxScript boxes;
    // A folder also counts as an existing output and leads to the question. After Yes the writing
    // fails, and the error is the second box.
    boxes.expect(dir.filePath("合同文件夹") + "已经存在，是否要新建这个文件？", vbYes, 程序名());
    boxes.allowUnexpected();
    dialog(tpl, dir.filePath("合同文件夹"))->Command1_Click();
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].icon(), vbCritical);
  }
  EXPECT_TRUE(QFileInfo(dir.filePath("合同文件夹")).isDir());
  EXPECT_EQ(filesInDir(), QStringList{"模板.docx"});
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ContractText, AnExistingOutputIsRenewedOrKeptAndFilledFurther) {
  const QString tpl = templateWith(office::docxParagraphs({"编号{合同编号}", "租户{客户名称}"}));
  const QString out = dir.filePath("合同.docx");
  // A file kept from earlier: the user wrote into it, one placeholder is left.
  ASSERT_TRUE(office::writeDocx(out, office::docxParagraphs({"编号HT-OLD", "手写的补充条款", "租户{客户名称}"})));

  {  // No: the kept file goes on, only its remaining placeholders are filled.
    // The contract number was already filled in as HT-OLD, so it has no placeholder left and keeps
    // the old value although the contract shown has another number. The handwritten paragraph
    // stays too.
    MsgBoxScript boxes;
    boxes.expect(out + "已经存在，是否要新建这个文件？", vbNo, 程序名());
    auto d = dialog(tpl, out);
    d->Command1_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls()[0].buttons, vbYesNo + vbExclamation);
  }
  EXPECT_EQ(bodyOf(out), "编号HT-OLD\n手写的补充条款\n租户晴廊商贸有限公司");
  EXPECT_EQ(opened, QStringList{out});

  {  // Yes: a new copy of the template, filled.
    // A new copy drops everything the user had written: the added clause is gone and both fields
    // come from the contract shown.
    MsgBoxScript boxes;
    boxes.expect(out + "已经存在，是否要新建这个文件？", vbYes, 程序名());
    dialog(tpl, out)->Command1_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(bodyOf(out), "编号HT-2025-0007\n租户晴廊商贸有限公司");
  EXPECT_EQ(opened, (QStringList{out, out}));
  // Neither way leaves a backup or work file next to the two documents.
  EXPECT_EQ(filesInDir(), (QStringList{"合同.docx", "模板.docx"}));
}

TEST_F(ContractText, WithoutAProgramToOpenItTheUserIsToldWhereTheFileIs) {
  // Replaces the opener of SetUp by one that reports failure. The document is already written by
  // then, so the message has to name its path, and its content is checked at the end.
  设置合同文件打开器([](const QString&) { return false; });
  const QString tpl = templateWith(office::docxParagraphs({"{合同编号}"}));
  const QString out = dir.filePath("合同.docx");
  MsgBoxScript boxes;
  boxes.expect("合同文件已生成：" + out + "\n本机没有找到能打开 Word 文档的程序，请用文字处理软件打开它。");
  dialog(tpl, out)->Command1_Click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].icon(), vbCritical);
  EXPECT_EQ(bodyOf(out), "HT-2025-0007");
}

TEST_F(ContractText, BrowsingFillsTheBoxesAndCancelKeepsThem) {
  auto d = dialog("/srv/旧模板.docx", "/srv/旧合同.docx");
  QList<filedialog::Request> asked;
  QString answer = "/srv/新模板.docx";
  // Takes the place of the real file dialog. It captures the answer by reference, so changing the
  // variable between clicks decides what the next dialog returns; an empty answer means cancelled.
  filedialog::setRunner([&](const filedialog::Request& r) {
    asked << r;
    return answer;
  });
  d->Command2_Click();
  EXPECT_EQ(d->Text1[0]->text(), QString("/srv/新模板.docx"));
  answer = "/srv/新合同.docx";
  d->Command4_Click();
  EXPECT_EQ(d->Text1[1]->text(), QString("/srv/新合同.docx"));
  answer.clear();  // cancelled
  d->Command2_Click();
  d->Command4_Click();
  EXPECT_EQ(d->Text1[0]->text(), QString("/srv/新模板.docx"));
  EXPECT_EQ(d->Text1[1]->text(), QString("/srv/新合同.docx"));
  // Two choices and two cancelled dialogs make four requests, in the order of the clicks: 0 and 2
  // come from the template box, 1 and 3 from the output box.
  ASSERT_EQ(asked.size(), 4);
  EXPECT_EQ(asked[0].mode, filedialog::Request::Open);
  EXPECT_EQ(asked[0].folder, QString("/srv/旧模板.docx"));
  EXPECT_EQ(asked[1].mode, filedialog::Request::Save);
  EXPECT_FALSE(asked[1].confirmOverwrite);  // an existing file is taken without a question
  // The output file's browse offers its file name alone.
  EXPECT_EQ(asked[1].folder, QString("旧合同.docx"));
  EXPECT_TRUE(asked[0].filter.contains("*.docx"));
}

// From the contract window: 合同文本生成 hands the boxes of the contract shown
// to the dialog.
class ContractTextFromWindow : public contract_fixture::ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    QFile::remove(合同打印INI());
    // The registry outlives a single test, so the windows are registered only if an earlier test
    // has not done it.
    if (!windowRegistry().has("Frm合同信息")) contracts::register_windows(windowRegistry());
    设置合同文件打开器([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    设置合同文件打开器({});
    // The window is deleted before the base class ends its part, so it does not outlive the
    // fixture it was opened in.
    if (ChildWindow* w = windowRegistry().instance("Frm合同信息")) delete w;
    合同打印字段 = {};
    ContractFixture::TearDown();
  }
  QStringList opened;
  QTemporaryDir dir;
};

TEST_F(ContractTextFromWindow, TheShownContractIsWrittenFromTheTemplate) {
  contract("H06", contract_fixture::履行中, {室A101});
  t.db().exec("UPDATE 合同信息 SET 主要条款 = '按月支付租金' WHERE 合同编号 = 'H06'");
  const QString tpl = dir.filePath("模板.docx");
  // Nine placeholders: the eight fields once each, and the amount a second time in capitals.
  ASSERT_TRUE(office::writeDocx(tpl, office::docxParagraphs({"{合同编号} {客户名称} {坐落}", "{租赁面积} {合同金额} {大写：合同金额}",
                                                             "{主要条款}", "{合同起始日期}至{合同终止日期}"})));
  // Stored beforehand, so that the dialog finds the template in the INI file and nobody has to
  // type a path.
  ASSERT_TRUE(保存合同模板路径(tpl));

  auto* w = dynamic_cast<Frm合同信息*>(windowRegistry().get("Frm合同信息"));
  ASSERT_NE(w, nullptr);
  w->Form_Load();
  w->show();
  EXPECT_FALSE(w->Command30->isEnabled());  // nothing shown yet
  // Choosing the office fills the tree. The blank after 01 keeps a longer code that begins with
  // the same digits from matching.
  for (int i = 0; i < w->Combo1->count(); ++i)
    if (w->Combo1->itemText(i).startsWith("01 ")) w->Combo1->setCurrentIndex(i);
  ASSERT_EQ(w->TreeView1->topLevelItemCount(), 1);
  w->TreeView1_NodeClick(w->TreeView1->topLevelItem(0));
  ASSERT_TRUE(w->Command30->isEnabled());

  // The window works with the current date, so the expected lease dates are counted from the clock
  // here and not from a fixed day.
  const QDate today = Clock::today();
  const QString from = today.addDays(-100).toString("yyyy-MM-dd"), to = today.addDays(265).toString("yyyy-MM-dd");
  const QString out = settings::dataPath("租户H06.docx");
  // The output lies in the data folder, not in the temporary one. A file left by an earlier run
  // would bring up the question about replacing it, so it is removed here and again at the end.
  QFile::remove(out);
  QString shownTemplate, shownOutput;
  bool modal = false;
  // The click further down blocks until the dialog closes, so the work inside the dialog has to be
  // scheduled first. The timer fires in the dialog's own event loop, and the captured locals are
  // still alive because the click has not returned yet.
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<frm合同打印*>(windowRegistry().instance("frm合同打印"));
    if (!d) return;
    modal = d->isModal() && d->isVisible();
    shownTemplate = d->Text1[0]->text();
    shownOutput = d->Text1[1]->text();
    saveScreenshot(d, "contract_text_dialog");
    d->Command1_Click();
    // Closes the dialog; without this the click would not return.
    d->Command5_Click();
  });
  w->Command30->click();  // returns when the dialog has closed
  EXPECT_TRUE(modal);
  EXPECT_EQ(shownTemplate, tpl);
  EXPECT_EQ(shownOutput, out);
  // The window has copied its boxes into the global fields, with index 0 left empty.
  EXPECT_EQ(合同打印字段, (合同字段{QString(), "H06", "租户H06", "晴廊路88号A座", "72.50", "12000.50", "按月支付租金", from, to}));
  EXPECT_EQ(opened, QStringList{out});
  EXPECT_EQ(bodyOf(out), QString("H06 租户H06 晴廊路88号A座\n72.50 12000.50 壹万贰仟圆伍角\n按月支付租金\n%1至%2").arg(from, to));
  // The closed dialog is deleted through a deferred event, which does not run by itself here.
  // Sending it now lets the next check see that the registry has let go of the dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windowRegistry().instance("frm合同打印"), nullptr);
  QFile::remove(out);
}
