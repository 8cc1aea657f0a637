// The readings window as a meter reader uses it: choosing office, building,
// kind and month, typing readings into the grid, saving, billing with the
// push, the refusals on the way, and the reading sheet out and back in.
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>

#include "common/session.h"
#include "energy/energy.h"
#include "energy/meter_reading_window.h"
#include "energy/reading_sheet.h"
#include "energy/tests/reading_fixture.h"
#include "tests/support/fake_http_server.h"
#include "toolkit/office/tests/biff8_writer.h"
#include "toolkit/office/tests/minimal_xlsx.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "toolkit/clock/clock.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/window_registry.h"
#include "tests/support/mouse.h"

using namespace energy;
namespace C = 分表列;

namespace {

class ReadingWindow : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    WindowRegistry& reg = windowRegistry();
    if (!reg.has("frm表具抄见数输入")) energy::register_windows(reg);
  }
  void TearDown() override {
    filedialog::setRunner(nullptr);
    windowRegistry().closeAll();
    for (const QString& f : QDir(settings::dataDir()).entryList({"数据推送失败*"})) QDir(settings::dataDir()).remove(f);
    ReadingFixture::TearDown();
  }
  frm表具抄见数输入* open(const QString& month = "202403") {
    auto* w = dynamic_cast<frm表具抄见数输入*>(windowRegistry().get("frm表具抄见数输入"));
    EXPECT_NE(w, nullptr);
    windowRegistry().show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
    w->CbLou->setCurrentIndex(w->CbLou->findData(A));
    w->Text1->setText(month);
    w->Combo2->setCurrentIndex(w->Combo2->findText("电表"));
    return w;
  }
  // The window opened on 202403, laid out at a size that shows every button.
  frm表具抄见数输入* openShown() {
    frm表具抄见数输入* w = open();
    w->resize(1200, 700);
    QApplication::processEvents();
    return w;
  }
  int rowOf(frm表具抄见数输入* w, const QString& meter) {
    for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
      if (w->MSFlexGrid1->TextMatrix(r, C::表具编号) == meter) return r;
    ADD_FAILURE() << "no row " << meter.toStdString();
    return 1;
  }
  // Clicks the cell and types the text followed by Enter.
  void type(frm表具抄见数输入* w, int row, int col, const QString& text) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(col);
    w->MSFlexGrid1_Click();
    ASSERT_TRUE(w->Text2->isVisible());
    w->Text2->selectAll();
    // Key by key, through the editor's key filter.
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w->Text2, &press);
    }
    w->Text2_Enter();
  }
  void pushTo(const QString& path) {
    db.exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
    db.exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {server.url(path)});
    db.exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  }
  FakeHttpServer server;
};

// The mouse on a grid cell or a button, as a person clicks it.
void clickAt(QWidget* target, QPoint at) { sendClick(target, at); }
void clickCell(FlexGrid* g, int row, int col) {
  static_cast<QAbstractItemView*>(g)->scrollTo(g->model()->index(row, col));
  clickAt(g->viewport(), g->visualRect(g->model()->index(row, col)).center());
}
void clickButton(QAbstractButton* b) {
  ASSERT_TRUE(b->isVisible() && b->isEnabled());
  clickAt(b, b->rect().center());
}
// Keys into the widget that has the focus.
void keys(const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
  }
}
void key(Qt::Key k, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  QApplication::processEvents();
}

}  // namespace

// A date typed and left with Tab instead of Enter never reaches the cell:
// Tab moves the focus to the grid without a key message, the editor staying
// over the cell, and 存盘 refuses with the date message alone and opens the
// editor on that cell again with the default date.
TEST_F(ReadingWindow, ADateLeftWithoutEnterIsRefusedAndItsCellOpenedAgain) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  w->resize(1200, 700);
  QApplication::processEvents();
  const int e1 = rowOf(w, "E1");
  clickCell(w->MSFlexGrid1, e1, C::本月);
  ASSERT_TRUE(w->Text2->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), w->Text2);
  keys("130");
  key(Qt::Key_Return, "\r");
  ASSERT_EQ(w->MSFlexGrid1->Col(), C::抄表日期);
  const QString offered = w->Text2->text();
  EXPECT_TRUE(读取日期(offered).isValid()) << offered.toStdString();
  keys("2024-03-25");
  EXPECT_EQ(w->Text2->text(), "2024-03-25");
  key(Qt::Key_Tab, "\t");
  EXPECT_TRUE(w->Text2->isVisible());
  EXPECT_EQ(w->Text2->text(), "2024-03-25");
  EXPECT_EQ(QApplication::focusWidget(), w->MSFlexGrid1);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::抄表日期), "");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();

  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄表日期格式错误或为空,请重新输入", vbOK, "系统提示");
  clickButton(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(boxes.calls().size(), 2u) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 0);
  // The editor is open on that date cell, offering the default date.
  EXPECT_TRUE(w->Text2->isVisible());
  EXPECT_EQ(w->MSFlexGrid1->Row(), e1);
  EXPECT_EQ(w->MSFlexGrid1->Col(), C::抄表日期);
  EXPECT_EQ(w->Text2->text(), offered);
  EXPECT_EQ(QApplication::focusWidget(), w->Text2);

  // Enter takes the date; the save goes through.
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::抄表日期), offered);
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'E1' AND 本月抄见数 = 130"), 1);
}

TEST_F(ReadingWindow, TypingSavingAndBillingWithThePush) {
  pushTo("/push");
  server.respond("/push", {.status = 200, .body = R"({"code":"200","message":"success"})"});
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  EXPECT_EQ(w->Caption(), "抄见数输入");
  EXPECT_TRUE(w->中台推送标志());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  const int e1 = rowOf(w, "E1");
  type(w, e1, C::本月, "130");
  // Along the row the editor moves on to the date, offered as today.
  EXPECT_EQ(w->MSFlexGrid1->Col(), C::抄表日期);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::耗量), "30.00");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收金额), "37.04");
  w->Text2->setText("2024-03-25");
  w->Text2_Enter();
  saveScreenshot(w, "meter_readings_typed");

  // Billing before saving is refused.
  boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
  boxes.expect("当前抄表数据存在未保存的状态，请先保存数据！");
  w->Command4_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ"), 0);

  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  w->Command1_Click();
  EXPECT_FALSE(w->MSFlexGrid1->TextMatrix(e1, C::读数ID).isEmpty());

  boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
  boxes.expect("应收账生成完毕！\n数据推送成功！");
  w->Command4_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收生成), "是");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'E1'"), 1);
  ASSERT_EQ(server.requests().size(), 1u);
  const QByteArray body = server.requests()[0].body;
  EXPECT_TRUE(body.startsWith("{\"billId\":\"")) << body.toStdString();
  EXPECT_TRUE(body.contains("\"money\":\"37.04\""));
  EXPECT_FALSE(body.contains('\n'));
  EXPECT_FALSE(w->Command9->isEnabled());

  // A billed row opens no editor; a second run bills and pushes nothing.
  w->MSFlexGrid1->setRow(e1);
  w->MSFlexGrid1->setCol(C::本月);
  w->MSFlexGrid1_Click();
  EXPECT_FALSE(w->Text2->isVisible());
  boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
  w->Command4_Click();
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'E1'"), 1);
  EXPECT_TRUE(boxes.done());
}

TEST_F(ReadingWindow, AFailedPushIsRepeatedWithExactlyTheRowsAwaitingIt) {
  struct Case {
    const char* name;
    FakeHttpServer::Response first;
    const char* sendError;  // the sender's error, shown first; none when a reply came
  };
  const Case cases[] = {
      {"refused", {.status = 200, .body = R"({"code":"500","message":"超过2000条"})"}, nullptr},
      {"timed out", {.delayMs = 3000}, "请求超时（1 秒）"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("DELETE FROM WYZJ");
    db.exec("DELETE FROM 单元抄表信息");
    const QString path = QString("/p%1").arg(++n);
    pushTo(path);
    server.respond(path, c.first);
    server.respond(path, {.status = 200, .body = R"({"code":"500"})"});
    server.respond(path, {.status = 200, .body = R"({"code":"200"})"});
    MsgBoxScript boxes;
    frm表具抄见数输入* w = open();
    w->设置推送超时(1);
    type(w, rowOf(w, "E1"), C::本月, "130");
    w->Text2_Enter();  // the reading date offered: today
    boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
    w->Command1_Click();
    boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
    if (c.sendError) boxes.expect(c.sendError, vbOK, msgbox::applicationTitle());
    boxes.expect("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！");
    w->Command4_Click();
    EXPECT_TRUE(w->Command9->isEnabled());
    EXPECT_EQ(w->待推送().size(), 1u);
    // The rows stay billed; the repeat sends the same row once more.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 单据生成 = 1"), 1);
    const size_t before = server.requests().size();
    boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！");
    clickButton(w->Command9);
    ASSERT_EQ(server.requests().size(), before + 1);
    EXPECT_EQ(server.requests().back().body.count("\"billId\""), 1);
    EXPECT_TRUE(w->Command9->isEnabled());
    // A save clears the marks: the next repeat posts an empty body.
    boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
    clickButton(w->Command1);
    EXPECT_TRUE(w->待推送().empty());
    boxes.expect("数据重新推送成功！");
    clickButton(w->Command9);
    ASSERT_EQ(server.requests().size(), before + 2);
    EXPECT_TRUE(server.requests().back().body.isEmpty()) << server.requests().back().body.toStdString();
    EXPECT_FALSE(w->Command9->isEnabled());
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    windowRegistry().closeAll();
  }
}

// A push that sends no row (the grid was saved since) and fails is logged
// under the office of the last row the window sent.
TEST_F(ReadingWindow, AnEmptyFailedPushIsLoggedUnderTheOfficeLastSent) {
  pushTo("/refuse");
  for (int i = 0; i < 2; ++i) server.respond("/refuse", {.status = 200, .body = R"({"code":"500"})"});
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  type(w, rowOf(w, "E1"), C::本月, "130");
  w->Text2_Enter();
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
  boxes.expect("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！");
  clickButton(w->Command4);
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！");
  clickButton(w->Command9);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_TRUE(server.requests().back().body.isEmpty());
  const QDir logs(settings::dataDir());
  EXPECT_TRUE(logs.entryList({"数据推送失败()*"}).isEmpty()) << logs.entryList({"数据推送失败*"}).join(" ").toStdString();
  QString all;
  for (const QString& f : logs.entryList({"数据推送失败(01)_*.Log"})) {
    QFile file(logs.filePath(f));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    all += QString::fromUtf8(file.readAll());
  }
  // Both failures are recorded, the second with the empty message.
  EXPECT_EQ(all.count("返回时间："), 2) << all.toStdString();
  // The message is logged as built: the first "{" on the line of
  // "推送数据报文=", the object over three lines, two empty lines after it;
  // the empty message is a line break alone.
  QStringList records = all.split("返回时间：", Qt::SkipEmptyParts);
  ASSERT_EQ(records.size(), 2);
  std::sort(records.begin(), records.end(), [](const QString& a, const QString& b) {
    return a.contains("billId") > b.contains("billId");
  });
  const QString& sent = records[0];
  EXPECT_TRUE(sent.contains("数据推送失败，\n接口返回值：{\"code\":\"500\"}，\n接口地址=")) << sent.toStdString();
  const qsizetype at = sent.indexOf("推送数据报文=");
  ASSERT_GE(at, 0) << sent.toStdString();
  EXPECT_TRUE(sent.mid(at).startsWith("推送数据报文={\n\"billId\":\"")) << sent.toStdString();
  EXPECT_TRUE(sent.endsWith("\"deleted\":False\n}\n\n\n")) << sent.toStdString();
  EXPECT_EQ(sent.mid(at).count('\n'), 5) << sent.toStdString();
  EXPECT_TRUE(records[1].endsWith("接口地址=" + server.url("/refuse") + "，\n推送数据报文=\n\n\n")) << records[1].toStdString();
}

// A push without an address looks nothing up: the office of the last row
// sent stays as it was (none yet), so a later empty push that fails is logged
// with no office between the parentheses.
TEST_F(ReadingWindow, APushWithoutAnAddressLeavesTheLastOfficeSent) {
  pushTo("/refuse");
  db.exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
  server.respond("/refuse", {.status = 200, .body = R"({"code":"500"})"});
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  type(w, rowOf(w, "E1"), C::本月, "130");
  w->Text2_Enter();
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
  boxes.expect("没有配置TORVANE数据推送接口地址！").expect("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！");
  clickButton(w->Command4);
  // The address is set; a save clears the grid's marks, so the re-push sends
  // no row.
  pushTo("/refuse");
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  boxes.expect("数据重新推送失败！\n请点击【数据重新推送】按钮！");
  clickButton(w->Command9);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(server.requests().back().body.isEmpty());
  const QDir logs(settings::dataDir());
  EXPECT_EQ(logs.entryList({"数据推送失败()_*.Log"}).size(), 1) << logs.entryList({"数据推送失败*"}).join(" ").toStdString();
  EXPECT_TRUE(logs.entryList({"数据推送失败(01)*"}).isEmpty()) << logs.entryList({"数据推送失败*"}).join(" ").toStdString();
}

// Without an address to push to, the push says so in a box of its own and
// the run then reports the failed push; nothing is sent.
TEST_F(ReadingWindow, AMissingPushAddressIsToldBeforeTheFailedPush) {
  const struct {
    const char* name;
    QVariant value;  // the setting's value; none: no row at all
    bool row;
    const char* told;
  } cases[] = {
      {"no row", {}, false, "没有配置TORVANE数据推送接口地址！"},
      {"empty", QString(""), true, "TORVANE数据推送接口地址为空！"},
      {"null", QVariant(QMetaType::fromType<QString>()), true, "TORVANE数据推送接口地址为空！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db.exec("DELETE FROM WYZJ");
    db.exec("DELETE FROM 单元抄表信息");
    pushTo("/unused");
    db.exec("DELETE FROM 系统设置表 WHERE 名称 = 'TORVANE推送中间接口'");
    if (c.row) db.exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('TORVANE推送中间接口', ?)", {c.value});
    MsgBoxScript boxes;
    frm表具抄见数输入* w = open();
    type(w, rowOf(w, "E1"), C::本月, "130");
    w->Text2_Enter();
    boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
    clickButton(w->Command1);
    boxes.expect("请确认金额精度为[分]\n是否要继续？", vbYes).expect("您确定要生成应收账吗？", vbYes);
    boxes.expect(c.told).expect("应收账生成完毕！\n数据推送失败！\n请点击【数据重新推送】按钮！");
    clickButton(w->Command4);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_TRUE(w->Command9->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 单据生成 = 1"), 1);
    EXPECT_TRUE(server.requests().empty());
    windowRegistry().closeAll();
  }
}

TEST_F(ReadingWindow, ClosedMonthAndBilledRowsAreRefused) {
  db.exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202403')");
  reading(b1, "HT-01", "E1", "202403", "100", "130", "30", "37.04", true);
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(rowOf(w, "E1"), C::应收生成), "是");
  boxes.expect("202403已经封帐,不能再生成该月份的单据！");
  w->Command4_Click();
  const int e1 = rowOf(w, "E1");
  w->MSFlexGrid1->setRow(e1);
  boxes.expect("您确定要删除表具【E1】的数据吗？", vbYes).expect("该表具【E1】应收已经生成，不能删除！");
  w->Command5_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The run is timed from the click: the time the questions stay open counts
// in the elapsed seconds the status bar shows.
TEST_F(ReadingWindow, TheBillingTimeCountsFromTheClick) {
  reading(b1, "HT-01", "E1", "202403", "100", "130", "30", "37.04");
  const QDate day(2024, 3, 31);
  FixedClock clock(QDateTime(day, QTime(10, 0, 0)));
  frm表具抄见数输入* w = open();
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(rowOf(w, "E1"), C::应收生成), "否");
  QStringList seen;
  msgbox::setResponder([&](const MsgBoxCall& call) {
    seen << call.text;
    // The cashier reads the precision question for 7.25 seconds.
    if (call.text.startsWith("请确认金额精度为")) {
      clock.set(QDateTime(day, QTime(10, 0, 7, 250)));
      return vbYes;
    }
    return call.buttonSet() == vbYesNo ? vbYes : vbOK;
  });
  const auto restore = qScopeGuard([] { msgbox::setResponder(nullptr); });
  clickButton(w->Command4);
  EXPECT_EQ(seen, QStringList({"请确认金额精度为[分]\n是否要继续？", "您确定要生成应收账吗？", "应收账生成完毕！"}));
  EXPECT_EQ(w->panelText(6), "生成单据完成!耗时7.25秒");
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 表具编号 = 'E1'"), 1);
}

// The save too is timed from the click: the time its question stays open
// counts in the elapsed seconds the status bar shows.
TEST_F(ReadingWindow, TheSaveTimeCountsFromTheClick) {
  const QDate day(2024, 3, 31);
  FixedClock clock(QDateTime(day, QTime(10, 0, 0)));
  frm表具抄见数输入* w = openShown();
  clickCell(w->MSFlexGrid1, rowOf(w, "E1"), C::本月);
  ASSERT_EQ(QApplication::focusWidget(), w->Text2);
  keys("130");
  key(Qt::Key_Return, "\r");
  ASSERT_EQ(w->MSFlexGrid1->Col(), C::抄表日期);
  keys("2024-03-25");
  key(Qt::Key_Return, "\r");
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(rowOf(w, "E1"), C::抄表日期), "2024-03-25");
  QStringList seen;
  msgbox::setResponder([&](const MsgBoxCall& call) {
    seen << call.text;
    if (call.text == "您确定要存盘当前的抄表数据吗？") {
      clock.set(QDateTime(day, QTime(10, 0, 3, 125)));
      return vbYes;
    }
    return vbOK;
  });
  const auto restore = qScopeGuard([] { msgbox::setResponder(nullptr); });
  clickButton(w->Command1);
  EXPECT_EQ(seen, QStringList({"您确定要存盘当前的抄表数据吗？", "抄见数存盘完毕，可以生成应收账！"}));
  EXPECT_EQ(w->panelText(6), "数据保存完成! 耗时3.125秒");
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'E1'"), 1);
}

namespace {
// The rows of a March sheet: the month, the heading row and E1's row on row
// 5, ending with the cell `f5`.
QByteArray e1Sheet(const QByteArray& f5) {
  return "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t> 抄表年月：202403</t></is></c></row>"
         "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>序</t></is></c></row>"
         "<row r=\"5\"><c r=\"A5\"><v>1</v></c><c r=\"D5\" t=\"inlineStr\"><is><t>E1</t></is></c>" +
         f5 + "</row>";
}
}  // namespace

TEST_F(ReadingWindow, AnImportThatOverflowsNamesItsRowAndClearsTheWaitPanel) {
  QTemporaryDir dir;
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  const std::vector<分表行> before = w->分表行集();
  const QByteArray rows = e1Sheet("<c r=\"F5\" t=\"inlineStr\"><is><t>922337203685477.5807</t></is></c>");
  const QString file = dir.filePath("overflow.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(file, "抄见数输入", rows));
  filedialog::setRunner([&](const filedialog::Request&) { return file; });
  boxes.expect("以下行的数据格式错误，没有导入任何数据：\n第5行（E1）：本月见抄数");
  w->Command8_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_NE(w->Picture2, nullptr);
  EXPECT_FALSE(w->Picture2->isVisible());
  EXPECT_EQ(w->分表行集(), before);
}

TEST_F(ReadingWindow, AnImportedReadingWidensItsColumn) {
  QTemporaryDir dir;
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  const QByteArray rows = e1Sheet("<c r=\"F5\"><v>123456789012</v></c>");
  const QString file = dir.filePath("wide.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(file, "抄见数输入", rows));
  const int wide = QFontMetrics(w->font()).horizontalAdvance("123456789012.00") * 15 + 90;
  ASSERT_LT(w->MSFlexGrid1->ColWidth(C::本月), wide);
  filedialog::setRunner([&](const filedialog::Request&) { return file; });
  boxes.expect("202403月份 电表 抄表数据导入成功!");
  w->Command8_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(rowOf(w, "E1"), C::本月), "123456789012.00");
  EXPECT_GE(w->MSFlexGrid1->ColWidth(C::本月), wide);
}

// A cancelled dialog is told and changes nothing.
TEST_F(ReadingWindow, ACancelledImportIsToldAndChangesNothing) {
  frm表具抄见数输入* w = openShown();
  ASSERT_GE(w->MSFlexGrid1->Rows(), 2);
  const std::vector<分表行> before = w->分表行集();
  int asked = 0;
  filedialog::setRunner([&](const filedialog::Request& r) {
    ++asked;
    EXPECT_EQ(r.mode, filedialog::Request::Open);
    return QString();
  });
  MsgBoxScript boxes;
  boxes.expect("您没有选择要导入的抄表数据Excel文件！", vbOK, "系统提示");
  clickButton(w->Command8);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w->分表行集(), before);
}

// A tenant grid without a row offers no dialog at all.
TEST_F(ReadingWindow, AnEmptyTenantGridOffersNoDialog) {
  db.exec("DELETE FROM 单元表具设置");
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 1);
  int asked = 0;
  filedialog::setRunner([&](const filedialog::Request&) {
    ++asked;
    return QString();
  });
  clickButton(w->Command8);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

TEST_F(ReadingWindow, TheSheetGoesOutAndComesBackIn) {
  QTemporaryDir dir;
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  const QString file = dir.filePath("抄见数.xlsx");
  filedialog::setRunner([&](const filedialog::Request&) { return file; });
  boxes.expect("分表抄见数导出成功!");
  w->Command3_Click();
  ASSERT_TRUE(QFileInfo::exists(file));

  // Filled by hand: E1 reads 130 on 2024-03-26 at 1.23456 a unit.
  std::vector<分表行> rows = w->分表行集();
  row(rows, "E1")[C::本月] = "130";
  row(rows, "E1")[C::抄表日期] = "2024-03-26";
  row(rows, "E1")[C::单价] = "1.23456";
  抄见数表抬头 head{"电表", "202403", "晴廊中心", QDate(2024, 3, 31)};
  QStringList headings;
  for (int c = 0; c < w->MSFlexGrid1->Cols(); ++c) headings << w->MSFlexGrid1->TextMatrix(0, c);
  const QString filled = dir.filePath("filled.xlsx");
  ASSERT_TRUE(写分表抄见数表(filled, head, headings, rows, nullptr));
  filedialog::setRunner([&](const filedialog::Request&) { return filled; });
  boxes.expect("202403月份 电表 抄表数据导入成功!");
  w->Command8_Click();
  const int e1 = rowOf(w, "E1");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::本月), "130.00");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::抄表日期), "2024-03-26");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::单价), "1.2346");  // four decimals, not two
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::耗量), "30.00");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收金额), "37.04");

  // The same sheet in another month is refused, the grid unchanged.
  w->Text1->setText("202404");
  boxes.expect("选择的抄表数据文件不是导入年月的抄表数据，\r\n请重新选择导入数据文件或导入年月！");
  w->Command8_Click();
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The exported sheet: the title in 微软雅黑 bold, each column as wide as its
// grid column (twips / 110), and the plain columns as a spreadsheet takes
// typed text: numbers as numbers, dates as dates, the rest as text.
TEST_F(ReadingWindow, TheExportedSheetKeepsTheGridsWidthsAndPlainValues) {
  namespace U = 总表列;
  QTemporaryDir dir;
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  const QString file = dir.filePath("分表.xlsx");
  filedialog::setRunner([&](const filedialog::Request&) { return file; });
  w->MSFlexGrid1->setColWidth(C::倍率, 1100);
  // A customer over two lines goes out on one; a location that reads as a
  // number is taken as the spreadsheet takes it.
  w->MSFlexGrid1->setTextMatrix(rowOf(w, "E1"), C::客户, "晴廊\r\n商贸");
  w->MSFlexGrid1->setTextMatrix(rowOf(w, "E1"), C::座落, "1001");
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1->setCol(C::本月);
  // The progress bar counts the grid's rows, heading included, while the
  // sheet is written, and is gone afterwards.
  boxes.expect("分表抄见数导出成功!");
  clickButton(w->Command3);
  // The current cell is the last one written out.
  EXPECT_EQ(w->MSFlexGrid1->Row(), w->MSFlexGrid1->Rows() - 1);
  EXPECT_EQ(w->MSFlexGrid1->Col(), C::应收生成);
  EXPECT_FALSE(w->ProgressBar1->isVisible());
  EXPECT_EQ(w->ProgressBar1->maximum(), w->MSFlexGrid1->Rows());
  EXPECT_EQ(w->ProgressBar1->value(), w->MSFlexGrid1->Rows() - 1);
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(file));
  const office::ReadSheet* sh = reader.sheet("抄见数输入");
  ASSERT_NE(sh, nullptr);
  ASSERT_NE(sh->cell(0, 0), nullptr);
  EXPECT_EQ(sh->cell(0, 0)->style.fontName.value_or(""), "微软雅黑");
  EXPECT_TRUE(sh->cell(0, 0)->style.bold.value_or(false));
  EXPECT_DOUBLE_EQ(sh->columnWidths.at(C::倍率), 10.0);
  EXPECT_NEAR(sh->columnWidths.at(C::表具编号), w->MSFlexGrid1->ColWidth(C::表具编号) / 110.0, 0.05);
  const int e1 = rowOf(w, "E1") + 3;  // grid row r is sheet row r + 4
  ASSERT_NE(sh->cell(e1, C::序), nullptr);
  EXPECT_EQ(sh->cell(e1, C::序)->number.value_or(-1), rowOf(w, "E1"));
  ASSERT_NE(sh->cell(e1, C::倍率), nullptr);
  EXPECT_EQ(sh->cell(e1, C::倍率)->number.value_or(-1), 1.0);
  ASSERT_NE(sh->cell(e1, C::对应项目), nullptr);
  EXPECT_FALSE(sh->cell(e1, C::对应项目)->number.has_value());
  EXPECT_EQ(sh->cell(e1, C::对应项目)->text, "电费");
  ASSERT_NE(sh->cell(e1, C::客户), nullptr);
  EXPECT_EQ(sh->cell(e1, C::客户)->text, "晴廊商贸");
  ASSERT_NE(sh->cell(e1, C::座落), nullptr);
  EXPECT_EQ(sh->cell(e1, C::座落)->number.value_or(-1), 1001.0);

  // The upper sheet's date is a date.
  meter("GG", 1);
  clickButton(w->Check2);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_GE(g->Rows(), 2);
  g->setTextMatrix(1, U::抄表日期, "2024-03-25");
  const QString upper = dir.filePath("上级表.xlsx");
  filedialog::setRunner([&](const filedialog::Request&) { return upper; });
  boxes.expect("上级表抄见数导出成功!");
  clickButton(w->Command3);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  office::SheetReader up;
  ASSERT_TRUE(up.open(upper));
  const office::ReadCell* date = up.sheet("抄见数输入")->cell(4, U::抄表日期);
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->number.value_or(0), double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 25))));
}

TEST(ReadingSheet, ABadRowChangesNothingAndUnknownMetersArePassedOver) {
  QTemporaryDir dir;
  分表行 a, b, x;
  a[C::序] = "1";
  a[C::表具编号] = "E1";
  a[C::上月] = "100.00";
  a[C::倍率] = "1";
  a[C::单价] = "1.0000";
  b = a;
  b[C::序] = "2";
  b[C::表具编号] = "E2";
  x = a;
  x[C::序] = "3";
  x[C::表具编号] = "E9";
  QStringList headings{"序", "座落", "客户", "表具编号", "上月见抄数", "本月见抄数", "抄表日期"};
  while (headings.size() < 17) headings << "h";
  const 抄见数表抬头 head{"电表", "202403", "晴廊中心", QDate(2024, 3, 31)};
  std::vector<分表行> sheet{a, b, x};
  sheet[0][C::本月] = "120";
  sheet[0][C::抄表日期] = "2024-03-25";
  sheet[1][C::本月] = "150";
  sheet[1][C::抄表日期] = "2024-13-45";  // no date
  const QString bad = dir.filePath("bad.xlsx");
  ASSERT_TRUE(写分表抄见数表(bad, head, headings, sheet, nullptr));
  std::vector<分表行> grid{a, b};
  const std::vector<分表行> before = grid;
  导入结果 r = 读分表抄见数表(bad, "202403", 2, QDate(2024, 3, 31), grid);
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.消息.contains("第6行（E2）：抄表日期")) << r.消息.toStdString();
  EXPECT_EQ(grid, before);

  sheet[1][C::抄表日期] = "";
  const QString good = dir.filePath("good.xlsx");
  ASSERT_TRUE(写分表抄见数表(good, head, headings, sheet, nullptr));
  r = 读分表抄见数表(good, "202403", 1, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  // E9 is in no grid row: passed over, nothing said.
  EXPECT_EQ(r.更新, 2);
  EXPECT_TRUE(r.已生成.isEmpty());
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0][C::本月], "120.00");
  EXPECT_EQ(grid[0][C::应收金额], "20.0");
  EXPECT_EQ(grid[1][C::抄表日期], "2024-03-31");  // no date: today
  EXPECT_EQ(grid[1][C::耗量], "50.00");
}

// A "#0.00" or "0.0000" column takes the grid text in its pattern: a number
// rounded to the pattern's decimals, half away from zero; a text that is no
// number as it stands; an empty text leaves the cell empty.
TEST(ReadingSheet, NumberColumnsTakeTheTextInTheirPattern) {
  QTemporaryDir dir;
  分表行 a;
  a[C::序] = "1";
  a[C::表具编号] = "E1";
  a[C::上月] = "100.125";
  a[C::耗量] = "12.344";
  a[C::单价] = "0.66255";
  a[C::固定补额] = "无";
  QStringList headings;
  while (headings.size() < 17) headings << "h";
  const 抄见数表抬头 head{"电表", "202403", "晴廊中心", QDate(2024, 3, 31)};
  const QString file = dir.filePath("forms.xlsx");
  ASSERT_TRUE(写分表抄见数表(file, head, headings, {a}, nullptr));
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(file));
  const office::ReadSheet* sh = reader.sheet("抄见数输入");
  ASSERT_NE(sh, nullptr);
  const struct {
    int col;
    std::optional<double> number;
    QString text;
  } cases[] = {{C::上月, 100.13, "100.13"},
               {C::耗量, 12.34, "12.34"},
               {C::单价, 0.6626, "0.6626"},
               {C::固定补额, std::nullopt, "无"}};
  for (const auto& c : cases) {
    const office::ReadCell* cell = sh->cell(4, c.col);
    ASSERT_NE(cell, nullptr) << c.col;
    EXPECT_EQ(cell->number, c.number) << c.col;
    EXPECT_EQ(cell->text, c.text) << c.col;
  }
  const office::ReadCell* empty = sh->cell(4, C::本月);
  EXPECT_TRUE(empty == nullptr || (empty->text.isEmpty() && !empty->number)) << C::本月;
}

TEST(ReadingSheet, InlineStringCellsAreImportedAndAnUnreadableCellChangesNothing) {
  QTemporaryDir dir;
  // A sheet as other programs write it: every text an inline string.
  auto inl = [](const char* ref, const QByteArray& text) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  };
  auto sheetWith = [&](const QByteArray& f5) {
    return "<row r=\"1\">" + inl("A1", "电表分表抄见数一览表") + "</row><row r=\"2\">" + inl("A2", " 抄表年月：202403") +
           "</row><row r=\"4\">" + inl("A4", "序") + inl("D4", "表具编号") + inl("F4", "本月见抄数") +
           "</row><row r=\"5\"><c r=\"A5\"><v>1</v></c>" + inl("D5", "E1") + f5 + inl("G5", "2024-03-25") +
           "<c r=\"J5\" t=\"inlineStr\"><is><r><t>1.2</t></r><r><t>5</t></r></is></c></row>";
  };
  分表行 a;
  a[C::序] = "1";
  a[C::表具编号] = "E1";
  a[C::上月] = "100.00";
  a[C::倍率] = "1";
  a[C::单价] = "1.0000";
  a[C::本月] = "101.00";
  a[C::应收金额] = "1.00";

  // F5 holds a shared string that the file does not have.
  const QString bad = dir.filePath("bad.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(bad, "抄见数输入", sheetWith("<c r=\"F5\" t=\"s\"><v>7</v></c>"), ""));
  std::vector<分表行> grid{a};
  const std::vector<分表行> before = grid;
  导入结果 r = 读分表抄见数表(bad, "202403", 2, QDate(2024, 3, 31), grid);
  EXPECT_FALSE(r.成功);
  EXPECT_TRUE(r.消息.contains("单元格 F5 无法读取")) << r.消息.toStdString();
  EXPECT_EQ(r.更新, 0);
  EXPECT_EQ(grid, before);

  // F5 holds a reading in hexadecimal (read as 0 before) or one too large
  // for a number (read as inf): the file is refused by cell.
  for (const char* reading : {"0x10", "1e309"}) {
    SCOPED_TRACE(reading);
    const QString number = dir.filePath("number.xlsx");
    ASSERT_TRUE(minimal_xlsx::write(number, "抄见数输入", sheetWith(QByteArray("<c r=\"F5\"><v>") + reading + "</v></c>"), ""));
    r = 读分表抄见数表(number, "202403", 2, QDate(2024, 3, 31), grid);
    EXPECT_FALSE(r.成功);
    EXPECT_TRUE(r.消息.contains(QString("第5行第6列数值格式错误：") + reading)) << r.消息.toStdString();
    EXPECT_EQ(r.更新, 0);
    EXPECT_EQ(grid, before);
  }

  const QString good = dir.filePath("good.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(good, "抄见数输入", sheetWith(inl("F5", "130"))));
  r = 读分表抄见数表(good, "202403", 2, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.更新, 1);
  EXPECT_EQ(grid[0][C::本月], "130.00");
  EXPECT_EQ(grid[0][C::抄表日期], "2024-03-25");
  EXPECT_EQ(grid[0][C::单价], "1.2500");
  EXPECT_EQ(grid[0][C::耗量], "30.00");
  EXPECT_EQ(grid[0][C::应收金额], "37.50");
}

// A reading or a price typed as text near the limit of an amount passes the
// number check but cannot be computed: its row is a bad row, named by what
// overflows, and the grid stays as it was.
TEST(ReadingSheet, ARowThatOverflowsAnAmountIsABadRow) {
  QTemporaryDir dir;
  auto inl = [](const char* ref, const QByteArray& text) {
    return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
  };
  auto sheetWith = [&](const QByteArray& f6, const QByteArray& j6) {
    return "<row r=\"2\">" + inl("A2", " 抄表年月：202403") + "</row><row r=\"4\">" + inl("A4", "序") +
           inl("D4", "表具编号") + "</row><row r=\"5\"><c r=\"A5\"><v>1</v></c>" + inl("D5", "E1") + inl("F5", "130") +
           "</row><row r=\"6\"><c r=\"A6\"><v>2</v></c>" + inl("D6", "E2") + inl("F6", f6) + inl("J6", j6) + "</row>";
  };
  分表行 a;
  a[C::表具编号] = "E1";
  a[C::上月] = "100.00";
  a[C::倍率] = "1";
  a[C::单价] = "1.0000";
  分表行 b = a;
  b[C::表具编号] = "E2";
  b[C::单价] = "2.0000";
  struct Case {
    QByteArray reading, price;
    const char* named;
  } cases[] = {
      {"922337203685477.5807", "", "第6行（E2）：本月见抄数"},  // twice the limit
      {"150", "922337203685477.5807", "第6行（E2）：单价"},     // 50 × the price
      {"1000000000100", "10000", "第6行（E2）：单价"},          // the product overflows
      {"-922337203685477.5807", "1", "第6行（E2）：本月见抄数"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const QString path = dir.filePath("overflow.xlsx");
    ASSERT_TRUE(minimal_xlsx::write(path, "抄见数输入", sheetWith(c.reading, c.price)));
    std::vector<分表行> grid{a, b};
    const std::vector<分表行> before = grid;
    const 导入结果 r = 读分表抄见数表(path, "202403", 2, QDate(2024, 3, 31), grid);
    EXPECT_FALSE(r.成功);
    EXPECT_EQ(r.消息, QString("以下行的数据格式错误，没有导入任何数据：\n") + c.named);
    EXPECT_EQ(r.更新, 0);
    EXPECT_EQ(grid, before);
  }

  // The largest figures that compute are taken.
  const QString path = dir.filePath("large.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(path, "抄见数输入", sheetWith("1000000000100", "900")));
  std::vector<分表行> grid{a, b};
  const 导入结果 r = 读分表抄见数表(path, "202403", 2, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.更新, 2);
  EXPECT_EQ(grid[0][C::应收金额], "30.00");
  EXPECT_EQ(grid[1][C::耗量], "1000000000000.00");
  EXPECT_EQ(grid[1][C::应收金额], "900000000000000.00");
}

namespace {
// A cell of a sheet's XML holding an inline string.
QByteArray inlineCell(const char* ref, const QByteArray& text) {
  return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
// A grid row of a meter read 100.00 before, multiplier 1, at 1.0000 a unit.
分表行 gridRow(const QString& meter) {
  分表行 r;
  r[C::表具编号] = meter;
  r[C::上月] = "100.00";
  r[C::倍率] = "1";
  r[C::单价] = "1.0000";
  return r;
}
}  // namespace

// F (reading) and J (price) of E1's sheet row, and what the grid row then
// holds; E1 showed 101.00 at 1.0000. A text without a number leaves the cell
// as it was, one that starts with a number and goes on is refused.
TEST(ReadingSheet, ATextWithoutANumberLeavesTheCellAndANumberWithMoreIsRefused) {
  QTemporaryDir dir;
  分表行 a = gridRow("E1");
  a[C::本月] = "101.00";
  const struct {
    QByteArray f, j;
    const char* reading;  // "" when refused
    const char* price;
  } cases[] = {
      {"130", "1.25", "130.00", "1.2500"},
      {"未抄", "1.25", "101.00", "1.2500"},
      {"130", "见合同", "130.00", "1.0000"},
      {"-", ".", "101.00", "1.0000"},
      {"1,234.5", "1.25", "", ""},
      {"130", "1.2元", "", ""},
      {"12吨", "", "", ""},
      {" 130 ", "", "130.00", "1.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f.toStdString() + " / " + c.j.toStdString());
    const QString path = dir.filePath("texts.xlsx");
    const QByteArray rows = "<row r=\"2\">" + inlineCell("A2", " 抄表年月：202403") + "</row><row r=\"4\">" +
                            inlineCell("A4", "序") + "</row><row r=\"5\"><c r=\"A5\"><v>1</v></c>" +
                            inlineCell("D5", "E1") + inlineCell("F5", c.f) + inlineCell("G5", "2024-03-25") +
                            inlineCell("J5", c.j) + "</row>";
    ASSERT_TRUE(minimal_xlsx::write(path, "抄见数输入", rows));
    std::vector<分表行> grid{a};
    const std::vector<分表行> before = grid;
    const 导入结果 r = 读分表抄见数表(path, "202403", 2, QDate(2024, 3, 31), grid);
    if (QByteArray(c.reading).isEmpty()) {
      EXPECT_FALSE(r.成功);
      EXPECT_TRUE(r.消息.startsWith("以下行的数据格式错误，没有导入任何数据：\n第5行（E1）：")) << r.消息.toStdString();
      EXPECT_EQ(grid, before);
      continue;
    }
    ASSERT_TRUE(r.成功) << r.消息.toStdString();
    EXPECT_EQ(grid[0][C::本月], c.reading);
    EXPECT_EQ(grid[0][C::单价], c.price);
    EXPECT_EQ(grid[0][C::抄表日期], "2024-03-25");
  }
}

// Two grid rows of one meter: the upper one takes the sheet row. Two sheet
// rows of one meter: both are taken in sheet order, so the lower one's
// non-zero figures and its date stand. A reading of 0 leaves the grid's
// reading but still writes the date (today when the cell is empty). Every
// grid row is worked out again: one without a reading shows no consumption
// and its subsidy, at the precision, as its amount.
TEST(ReadingSheet, RowsOfOneMeterAndRowsWithoutAReading) {
  QTemporaryDir dir;
  auto row = [](int r, const char* meter, const QByteArray& f, const QByteArray& g, const QByteArray& j) {
    const QByteArray n = QByteArray::number(r);
    return "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c>" + inlineCell(("D" + n).constData(), meter) +
           inlineCell(("F" + n).constData(), f) + inlineCell(("G" + n).constData(), g) +
           inlineCell(("J" + n).constData(), j) + "</row>";
  };
  const QByteArray rows = "<row r=\"2\">" + inlineCell("A2", " 抄表年月：202403") + "</row><row r=\"4\">" +
                          inlineCell("A4", "序") + "</row>" + row(5, "E1", "130", "2024-03-20", "2") +
                          row(6, "E1", "140", "2024-03-22", "") + row(7, "E3", "0", "", "3") +
                          row(8, "E3", "", "2024-03-23", "");
  const QString path = dir.filePath("twice.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(path, "抄见数输入", rows));
  分表行 first = gridRow("E1"), second = gridRow("E1"), none = gridRow("E2"), kept = gridRow("E3");
  none[C::固定补额] = "12.35";
  kept[C::本月] = "105.00";
  kept[C::抄表日期] = "2024-03-01";
  std::vector<分表行> grid{first, second, none, kept};
  const 导入结果 r = 读分表抄见数表(path, "202403", 1, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  // The upper E1 row: the second sheet row's reading and date over the
  // first's, the first's price (the second has none).
  EXPECT_EQ(grid[0][C::本月], "140.00");
  EXPECT_EQ(grid[0][C::抄表日期], "2024-03-22");
  EXPECT_EQ(grid[0][C::单价], "2.0000");
  EXPECT_EQ(grid[0][C::耗量], "40.00");
  EXPECT_EQ(grid[0][C::应收金额], "80.0");
  // The lower E1 row takes nothing from the sheet.
  EXPECT_EQ(grid[1][C::本月], "");
  EXPECT_EQ(grid[1][C::抄表日期], "");
  EXPECT_EQ(grid[1][C::单价], "1.0000");
  // A row without a reading: no consumption, its subsidy at one decimal.
  EXPECT_EQ(grid[2][C::耗量], "");
  EXPECT_EQ(grid[2][C::应收金额], "12.4");
  // Readings of 0 and empty keep 105.00; each sheet row writes its date.
  EXPECT_EQ(grid[3][C::本月], "105.00");
  EXPECT_EQ(grid[3][C::抄表日期], "2024-03-23");
  EXPECT_EQ(grid[3][C::单价], "3.0000");
  EXPECT_EQ(grid[3][C::耗量], "5.00");
  EXPECT_EQ(grid[3][C::应收金额], "15.0");
}

// A sheet without a "序" row is read from its first row and its month is not
// looked for; a billed grid row takes nothing and is named.
TEST(ReadingSheet, NoHeadingRowReadsFromTheFirstRowAndBilledRowsAreNamed) {
  QTemporaryDir dir;
  const QByteArray rows = "<row r=\"1\"><c r=\"A1\"><v>1</v></c>" + inlineCell("D1", "E1") + inlineCell("F1", "130") +
                          "</row><row r=\"2\"><c r=\"A2\"><v>2</v></c>" + inlineCell("D2", "E2") +
                          inlineCell("F2", "150") + "</row>";
  const QString path = dir.filePath("plain.xlsx");
  ASSERT_TRUE(minimal_xlsx::write(path, "抄见数", rows));
  分表行 a = gridRow("E1");
  分表行 b = gridRow("E2");
  b[C::本月] = "110.00";
  b[C::应收生成] = "是";
  std::vector<分表行> grid{a, b};
  const 导入结果 r = 读分表抄见数表(path, "209912", 2, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(grid[0][C::本月], "130.00");
  EXPECT_EQ(grid[0][C::抄表日期], "2024-03-31");
  EXPECT_EQ(grid[1][C::本月], "110.00");
  EXPECT_EQ(r.已生成, QStringList{"第2行 E2"});
}

// A number cell counts by its value, not by the decimals its format shows,
// and the row of a meter the grid does not list is passed over whatever its
// cells hold; a blank in column A is not an empty cell.
TEST(ReadingSheet, NumberCellsByValueAndUnlistedMetersWhateverTheyHold) {
  QTemporaryDir dir;
  office::WorkbookWriter x;
  const int s = x.addSheet("抄见数输入");
  x.setText(s, 1, 0, " 抄表年月：202403");
  x.setText(s, 3, 0, "序");
  x.setNumber(s, 4, 0, 1);
  x.setText(s, 4, 3, "E9");
  x.setText(s, 4, 5, "1,234.5");  // not a grid meter: its texts are not looked at
  x.setText(s, 4, 9, "1.2元");
  x.setText(s, 5, 0, " ");
  x.setText(s, 5, 3, "E1");
  x.setMoney(s, 5, 5, Money::parse("130.4").value(), office::CellStyle::format("0"));      // shown as 130
  x.setMoney(s, 5, 9, Money::parse("0.6625").value(), office::CellStyle::format("0.00"));  // shown as 0.66
  x.setText(s, 5, 6, "2024-03-25");
  const QString path = dir.filePath("formats.xlsx");
  ASSERT_TRUE(x.save(path));
  std::vector<分表行> grid{gridRow("E1")};
  const 导入结果 r = 读分表抄见数表(path, "202403", 2, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(r.更新, 1);
  EXPECT_EQ(grid[0][C::本月], "130.40");
  EXPECT_EQ(grid[0][C::单价], "0.6625");
  EXPECT_EQ(grid[0][C::耗量], "30.40");
  EXPECT_EQ(grid[0][C::应收金额], "20.14");
  // What the columns are widened to: the row with the sheet's figures, before
  // the recomputation.
  ASSERT_EQ(r.取入行.size(), 1u);
  EXPECT_EQ(r.取入行[0][C::本月], "130.40");
  EXPECT_EQ(r.取入行[0][C::耗量], "");
}

TEST(ReadingSheet, AnOldStyleWorkbookIsReadToo) {
  QTemporaryDir dir;
  Biff8Writer x;
  const int s = x.addSheet("抄见数输入");
  x.setText(s, 0, 0, "电表分表抄见数一览表");
  x.setText(s, 1, 0, " 抄表年月：202403");
  for (const auto& [col, text] : std::vector<std::pair<int, QString>>{{0, "序"}, {3, "表具编号"}, {5, "本月见抄数"}})
    x.setText(s, 3, col, text);
  x.setNumber(s, 4, 0, 1);
  x.setText(s, 4, 3, "E1");
  x.setNumber(s, 4, 5, 1350.5);
  x.setText(s, 4, 6, "2024-03-28");
  x.setNumber(s, 4, 9, 0.6125);
  const QString path = dir.filePath("old.xls");
  ASSERT_TRUE(x.save(path));
  分表行 a;
  a[C::表具编号] = "E1";
  a[C::上月] = "1200.00";
  a[C::倍率] = "2";
  a[C::固定补额] = "-5.00";
  a[C::附加费率] = "0.1";
  std::vector<分表行> grid{a};
  const 导入结果 r = 读分表抄见数表(path, "202403", 0, QDate(2024, 3, 31), grid);
  ASSERT_TRUE(r.成功) << r.消息.toStdString();
  EXPECT_EQ(grid[0][C::本月], "1350.50");
  EXPECT_EQ(grid[0][C::抄表日期], "2024-03-28");
  EXPECT_EQ(grid[0][C::单价], "0.6125");
  EXPECT_EQ(grid[0][C::耗量], "301.00");
  EXPECT_EQ(grid[0][C::应收金额], "179");
  EXPECT_EQ(grid[0][C::附加费], "18");
}

// The upper grid as a reader keys it: GG, a master meter without a binding,
// gets multiplier 80; P1, a parent meter also bound to a tenant, shows the
// tenant's reading. Saved, shown again and saved again, GG keeps its 80 and
// P1 keeps one row for the month with the tenant's amount.
TEST_F(ReadingWindow, TheUpperGridKeepsAStoredMultiplierAndATenantsReading) {
  namespace U = 总表列;
  meter("GG", 1);
  const qint64 p1 = binding("P1", u101, "HT-01");
  const qint64 tenant = reading(p1, "HT-01", "P1", "202403", "100", "130", "30", "37.04");
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  w->resize(1200, 700);
  clickButton(w->Check2);
  ASSERT_TRUE(w->Check2->isChecked());
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_TRUE(g->isVisible());
  ASSERT_EQ(g->Rows(), 3);
  ASSERT_EQ(g->TextMatrix(1, U::表具编号), "GG 总表");
  ASSERT_EQ(g->TextMatrix(2, U::表具编号), "P1 总表");
  EXPECT_EQ(g->TextMatrix(2, U::本月), "130");
  EXPECT_EQ(g->TextMatrix(2, U::金额), "37.04");
  EXPECT_EQ(g->TextMatrix(2, U::读数ID), QString::number(tenant));

  clickCell(g, 1, U::倍率);
  ASSERT_TRUE(w->Text3->isVisible());
  keys("80");
  key(Qt::Key_Return, "\r");
  clickCell(g, 1, U::本月);
  keys("10");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(g->TextMatrix(1, U::倍率), "80");
  EXPECT_EQ(g->TextMatrix(1, U::耗量), "800");
  const QString gg = "FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403'";
  const QString p1Rows = "SELECT COUNT(*) FROM 单元抄表信息 WHERE 表具编号 = 'P1' AND 年月 = '202403'";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
    clickButton(w->Command1);
    EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(Money::fromVariant(column("SELECT 倍率 " + gg)), Money::fromInt(80));
    EXPECT_EQ(count("SELECT COUNT(*) " + gg), 1);
    EXPECT_EQ(count(p1Rows), 1);
    EXPECT_EQ(Money::fromVariant(column("SELECT 应收 FROM 单元抄表信息 WHERE ID = ?", {tenant})).toString2(), "37.04");
    // Shown again: a month on and back.
    clickButton(w->Command7[1]);
    clickButton(w->Command7[0]);
    ASSERT_EQ(w->Text1->text(), "202403");
    EXPECT_EQ(g->TextMatrix(1, U::倍率), "80");
    EXPECT_EQ(g->TextMatrix(2, U::本月), "130");
  }
  // The reading shown is deleted, the tenant's unbilled one too; a billed
  // one stays.
  db.exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?", {tenant});
  clickCell(g, 2, U::表具编号);
  boxes.expect("是否要删除总表编号为【P1 总表】的抄表数据？", vbYes)
      .expect("该抄表数据已经生成应收或已分摊，不能删除！");
  clickButton(w->Command5);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count(p1Rows), 1);
  EXPECT_EQ(g->TextMatrix(2, U::本月), "130");
  db.exec("UPDATE 单元抄表信息 SET 单据生成 = 0 WHERE ID = ?", {tenant});
  boxes.expect("是否要删除总表编号为【P1 总表】的抄表数据？", vbYes);
  clickButton(w->Command5);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count(p1Rows), 0);
  EXPECT_EQ(g->TextMatrix(2, U::本月), "");
  EXPECT_EQ(g->TextMatrix(2, U::读数ID), QString::number(tenant));
}

// A master meter without a binding has no multiplier in a new month,
// whatever the register holds: a reading counts nothing until the walk
// reaches 倍率 and one is typed there.
TEST_F(ReadingWindow, ANewMonthOfAnUnboundMasterMeterCountsOnceAMultiplierIsTyped) {
  namespace U = 总表列;
  meter("GG", 1);
  db.exec("UPDATE 电表设置 SET 倍率 = 80 WHERE 电表编号 = 'GG'");
  frm表具抄见数输入* w = open();
  w->resize(1200, 700);
  clickButton(w->Check2);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_TRUE(g->isVisible());
  ASSERT_EQ(g->TextMatrix(1, U::表具编号), "GG 总表");
  EXPECT_EQ(g->TextMatrix(1, U::倍率), "");
  clickCell(g, 1, U::本月);
  ASSERT_TRUE(w->Text3->isVisible());
  keys("12.5");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(g->TextMatrix(1, U::耗量), "0");
  key(Qt::Key_Return, "\r");  // 抄表日期: today's date offered
  ASSERT_EQ(g->Col(), U::倍率);
  keys("80");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(g->TextMatrix(1, U::耗量), "1000");
  MsgBoxScript boxes;
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  const QString gg = "FROM 单元抄表信息 WHERE 表具编号 = 'GG' AND 年月 = '202403'";
  EXPECT_EQ(Money::fromVariant(column("SELECT 倍率 " + gg)), Money::fromInt(80));
  EXPECT_EQ(Money::fromVariant(column("SELECT 耗量 " + gg)), Money::fromInt(1000));
}

// An apportioned meter's row: its editor cannot change a text, but Enter
// still writes back what it was given (today's date in 抄表日期), works the
// consumption out of the readings and walks on.
TEST_F(ReadingWindow, ALockedUpperRowStillTakesEnter) {
  namespace U = 总表列;
  const qint64 p1 = binding("P1", u101, "HT-01");
  db.exec("UPDATE 单元表具设置 SET 分摊 = 1 WHERE 设置ID = ?", {p1});
  reading(p1, "HT-01", "P1", "202403", "100", "130", "99", "37.04");
  MsgBoxScript boxes;
  frm表具抄见数输入* w = open();
  w->resize(1200, 700);
  clickButton(w->Check2);
  FlexGrid* g = w->MSFlexGrid2;
  int row = 0;
  for (int r = 1; r < g->Rows(); ++r)
    if (g->TextMatrix(r, U::表具编号) == "P1 总表") row = r;
  ASSERT_GT(row, 0);
  ASSERT_EQ(g->TextMatrix(row, U::分摊), "√");
  ASSERT_EQ(Money::parseOrZero(g->TextMatrix(row, U::耗量)), Money::fromInt(99));
  clickCell(g, row, U::抄表日期);
  ASSERT_TRUE(w->Text3->isVisible());
  EXPECT_TRUE(w->Text3->isReadOnly());
  keys("1");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(g->TextMatrix(row, U::抄表日期), Clock::today().toString("yyyy-MM-dd"));
  EXPECT_EQ(Money::parseOrZero(g->TextMatrix(row, U::耗量)), Money::fromInt(30));
  EXPECT_EQ(g->TextMatrix(row, U::本月), "130");
  EXPECT_EQ(g->Col(), U::倍率);
  EXPECT_TRUE(w->Text3->isVisible());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The upper grid's date editor refuses a text that is no date, or none,
// with its own message and keeps the cell; a date typed with slashes is
// taken as typed and the walk goes on to 倍率.
TEST_F(ReadingWindow, TheUpperDateEditorRefusesANonDate) {
  namespace U = 总表列;
  meter("GG", 1);
  frm表具抄见数输入* w = open();
  w->resize(1200, 700);
  clickButton(w->Check2);
  FlexGrid* g = w->MSFlexGrid2;
  ASSERT_TRUE(g->isVisible());
  ASSERT_EQ(g->TextMatrix(1, U::表具编号), "GG 总表");
  clickCell(g, 1, U::抄表日期);
  ASSERT_TRUE(w->Text3->isVisible());
  EXPECT_EQ(w->Text3->text(), Clock::today().toString("yyyy-MM-dd"));
  MsgBoxScript boxes;
  keys("2024/02/30");
  boxes.expect("输入非法的抄表日期", vbOK, 程序名());
  key(Qt::Key_Return, "\r");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(g->TextMatrix(1, U::抄表日期), "");
  EXPECT_TRUE(w->Text3->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->Text3);
  w->Text3->selectAll();
  key(Qt::Key_Backspace, "\b");
  ASSERT_EQ(w->Text3->text(), "");
  boxes.expect("输入非法的抄表日期", vbOK, 程序名());
  key(Qt::Key_Return, "\r");
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(g->TextMatrix(1, U::抄表日期), "");
  keys("2024/02/29");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(g->TextMatrix(1, U::抄表日期), "2024/02/29");
  EXPECT_EQ(g->Col(), U::倍率);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The precision options recompute the amount of every tenant row, billed
// ones included, rounding to cents first: 1.2345 × 10 is 12.35, shown as
// 12.4 in 角 and 12 in 元.
TEST_F(ReadingWindow, APrecisionChangeRecomputesBilledRowsToo) {
  MsgBoxScript boxes;
  reading(b1, "HT-01", "E1", "202403", "100", "110", "10", "12.35", true);
  frm表具抄见数输入* w = openShown();
  const int e1 = rowOf(w, "E1");
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收生成), "是");
  clickButton(w->Option1[1]);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收金额), "12.4");
  clickButton(w->Option1[0]);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收金额), "12");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// A lowered reading turns its row blue; a consumption typed on such a row
// is then coloured by the rise alone: red above 30 % of last month's,
// otherwise the grid's own text colour, not the row's blue.
TEST_F(ReadingWindow, TheRiseColoursTheConsumptionOfALoweredRowToo) {
  MsgBoxScript boxes;
  reading(b1, "HT-01", "E1", "202402", "100", "200", "100", "123.45");
  reading(b1, "HT-01", "E1", "202403", "200", "150", "-50", "0");
  frm表具抄见数输入* w = openShown();
  const int e1 = rowOf(w, "E1");
  const QColor blue(0, 0, 255), red(255, 0, 0), normal = w->MSFlexGrid1->palette().color(QPalette::Text);
  ASSERT_EQ(w->MSFlexGrid1->CellForeColor(e1, C::表具编号), blue);
  struct Case {
    const char* use;
    QColor colour;
  };
  for (const Case& k : {Case{"125", normal}, Case{"131", red}}) {
    type(w, e1, C::耗量, k.use);
    EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::耗量), k.use);
    EXPECT_EQ(w->MSFlexGrid1->CellForeColor(e1, C::耗量), k.colour) << k.use;
    EXPECT_EQ(w->MSFlexGrid1->CellForeColor(e1, C::本月), blue) << k.use;
  }
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// A click on the input direction gives the open editor the focus back with
// its whole text selected, so the next key types it over.
TEST_F(ReadingWindow, TheInputDirectionHandsTheEditorBackReadyToTypeOver) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  clickCell(w->MSFlexGrid1, rowOf(w, "E1"), C::上月);
  ASSERT_TRUE(w->Text2->isVisible());
  const QString text = w->Text2->text();
  ASSERT_FALSE(text.isEmpty());
  w->Text2->deselect();
  w->Option2[1]->setFocus();
  clickButton(w->Option2[1]);
  QApplication::processEvents();
  ASSERT_TRUE(w->Text2->hasFocus());
  EXPECT_EQ(w->Text2->selectedText(), text);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// Enter in the month box runs the fill with the text as typed, without the
// month buttons' format check.
TEST_F(ReadingWindow, EnterInTheMonthBoxFillsWithoutACheck) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  ASSERT_GT(w->MSFlexGrid1->Rows(), 1);
  w->Text1->setFocus();
  w->Text1->selectAll();
  keys("2024-3");
  key(Qt::Key_Return, "\r");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(w->panelText(6).startsWith("记录数")) << w->panelText(6).toStdString();
  EXPECT_TRUE(w->panelText(6).contains(" 耗时")) << w->panelText(6).toStdString();
  // The month buttons do check it.
  boxes.expect("日期输入格式错误,请重新输入! 格式[yyyymm]");
  clickButton(w->Command7[1]);
  EXPECT_EQ(w->Text1->text(), "2024-3");
}

// The office search chooses the office it finds, and the choice runs the
// office change also when the office found is the one already chosen: the
// push switch is read again and the building list refilled with none chosen.
TEST_F(ReadingWindow, TheOfficeSearchRunsTheOfficeChangeAlsoOnTheOfficeChosen) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  ASSERT_EQ(w->CbLou->currentData().toLongLong(), A);
  ASSERT_FALSE(w->中台推送标志());
  int first = -1;
  for (int i = 0; i < w->Combo1->count() && first < 0; ++i)
    if (w->Combo1->itemText(i).contains("晴廊中心")) first = i;
  ASSERT_EQ(first, w->Combo1->currentIndex());
  db.exec("UPDATE 设置管理处 SET 中台数据推送 = 1 WHERE GYD_DH = '01'");
  w->Text13->setFocus();
  keys("晴廊中心");
  clickButton(w->Command27);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w->Command27->text(), "下一个");
  EXPECT_EQ(w->Combo1->currentIndex(), first);
  EXPECT_TRUE(w->中台推送标志());
  EXPECT_EQ(w->CbLou->currentIndex(), -1);
  EXPECT_GE(w->CbLou->findData(A), 0);
}

// A month whose year or month is not a number stops the upper grid's fill
// with the error message; the grid keeps what it showed.
TEST_F(ReadingWindow, TheUpperGridKeepsItsRowsOnAMonthWithLetters) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  clickButton(w->Check2);
  ASSERT_TRUE(w->MSFlexGrid2->isVisible());
  const int rows = w->MSFlexGrid2->Rows();
  ASSERT_GT(rows, 1);
  const QString first = w->MSFlexGrid2->TextMatrix(1, 1);
  w->Text1->setFocus();
  w->Text1->selectAll();
  keys("20a403");
  boxes.expect("13 类型不匹配");
  key(Qt::Key_Return, "\r");
  EXPECT_EQ(w->MSFlexGrid2->Rows(), rows);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), first);
}

// A stored value that cannot be shown stops the upper grid's fill at its
// row: the rows before it stay, with their count, after the error box.
TEST_F(ReadingWindow, AnUpperFillThatFailsKeepsTheRowsAddedBeforeIt) {
  if (db.engine() != Engine::SQLite) GTEST_SKIP() << "only SQLite stores a reading beyond the range of an amount";
  meter("GG", 1);
  meter("ZZ", 1);
  db.exec("INSERT INTO 单元抄表信息 (管理处, 表具种类, 年月, 表具编号, 上月抄见数) VALUES ('01', '电表', '202404', 'ZZ', 1e20)");
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  clickButton(w->Check2);
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 4);  // GG, P1, ZZ in March
  boxes.expect(Money::kOutOfRange);
  clickButton(w->Command7[1]);  // on to April
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].buttonSet(), vbOKOnly);
  EXPECT_EQ(w->Text1->text(), "202404");
  ASSERT_EQ(w->MSFlexGrid2->Rows(), 3);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, 1), "GG 总表");
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(2, 1), "P1 总表");
  EXPECT_TRUE(w->panelText(6).startsWith("记录数2 耗时")) << w->panelText(6).toStdString();
}

// Enter writes the editor's text as typed: a reading is worth the number
// it begins with, and a date keeps the separators it was typed with until
// 存盘 reads it.
TEST_F(ReadingWindow, EnterWritesTheTextAsTyped) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  const int e1 = rowOf(w, "E1");
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::上月), "100.00");
  type(w, e1, C::本月, "130-");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::本月), "130.00");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::耗量), "30.00");
  type(w, e1, C::抄表日期, "2024/03/25");
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::抄表日期), "2024/03/25");
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}

// A reading without an amount is saved without a date.
TEST_F(ReadingWindow, AReadingWithoutAnAmountIsSavedWithoutADate) {
  db.exec("UPDATE 单元表具设置 SET 固定单价 = NULL WHERE 设置ID = ?", {b1});
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  const int e1 = rowOf(w, "E1");
  type(w, e1, C::本月, "130");
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::应收金额), "");
  ASSERT_EQ(w->MSFlexGrid1->TextMatrix(e1, C::抄表日期), "");
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ? AND 本月抄见数 = 130 AND 抄表日期 IS NULL", {b1}),
            1);
}

// Deleting an upper meter's reading empties its cells and keeps its key,
// so a save before the next fill writes nothing for it.
TEST_F(ReadingWindow, AnUpperDeleteKeepsTheKeyAndTheNextSaveWritesNothing) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  clickButton(w->Check2);
  ASSERT_GT(w->MSFlexGrid2->Rows(), 1);
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  const int before = count("SELECT COUNT(*) FROM 单元抄表信息");
  ASSERT_GT(before, 0);
  w->MSFlexGrid2->setRow(1);
  const QString key = w->MSFlexGrid2->TextMatrix(1, w->MSFlexGrid2->Cols() - 1);
  ASSERT_FALSE(key.isEmpty());
  boxes.expect("是否要删除总表编号为【" + w->MSFlexGrid2->TextMatrix(1, 1) + "】的抄表数据？", vbYes);
  clickButton(w->Command5);
  EXPECT_EQ(w->MSFlexGrid2->TextMatrix(1, w->MSFlexGrid2->Cols() - 1), key);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), before - 1);
  boxes.expect("您确定要存盘当前的抄表数据吗？", vbYes).expect("抄见数存盘完毕，可以生成应收账！");
  clickButton(w->Command1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), before - 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The sheet's place and proposed name take the whole office name after the
// entry's first blank, blanks of the name included.
TEST_F(ReadingWindow, TheExportNamesTheWholeOfficeName) {
  db.exec("UPDATE 设置管理处 SET GYD_Name = '晴廊 中心' WHERE GYD_DH = '01'");
  QTemporaryDir dir;
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm表具抄见数输入*>(windowRegistry().get("frm表具抄见数输入"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊 中心"));
  ASSERT_EQ(w->Combo1->currentText(), "01 晴廊 中心");
  w->CbLou->setCurrentIndex(w->CbLou->findData(A));
  w->Text1->setText("202403");
  w->Combo2->setCurrentIndex(w->Combo2->findText("电表"));
  ASSERT_GE(w->MSFlexGrid1->Rows(), 2);
  QString proposed;
  const QString file = dir.filePath("reads.xlsx");
  filedialog::setRunner([&](const filedialog::Request& r) {
    proposed = r.folder;
    return file;
  });
  boxes.expect("分表抄见数导出成功!");
  clickButton(w->Command3);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(proposed, "电表抄见数【晴廊 中心 " + w->CbLou->currentText() + "】_202403");
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(file));
  const office::ReadCell* place = reader.sheet("抄见数输入")->cell(2, 0);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->text, " 表具地点：晴廊 中心 " + w->CbLou->currentText());
}

// The export writes under the chosen name less its extension, in the chosen
// folder even when its name holds a point, and keeps four buttons out of
// the way while it runs; cancelling brings them back too.
TEST_F(ReadingWindow, TheExportDropsTheChosenExtensionAndHidesItsButtonsMeanwhile) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("a.b"));
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  bool hiddenMeanwhile = false;
  QString proposed;
  filedialog::setRunner([&](const filedialog::Request& r) {
    proposed = r.folder;
    hiddenMeanwhile = !w->Command3->isVisible() && !w->Command6->isVisible() && !w->Command8->isVisible() &&
                      !w->Command9->isVisible();
    return dir.filePath("a.b/reads.xls");
  });
  boxes.expect("分表抄见数导出成功!");
  clickButton(w->Command3);
  EXPECT_TRUE(hiddenMeanwhile);
  EXPECT_EQ(proposed, "电表抄见数【晴廊中心 " + w->CbLou->currentText() + "】_202403");
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("a.b/reads.xlsx")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.b/reads.xls")));
  for (QPushButton* b : {w->Command3, w->Command6, w->Command8, w->Command9}) EXPECT_TRUE(b->isVisible());

  filedialog::setRunner([&](const filedialog::Request&) { return dir.filePath("plain"); });
  boxes.expect("分表抄见数导出成功!");
  clickButton(w->Command3);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("plain.xlsx")));

  filedialog::setRunner([&](const filedialog::Request&) { return QString(); });
  boxes.expect("您取消了导出操作！");
  clickButton(w->Command3);
  for (QPushButton* b : {w->Command3, w->Command6, w->Command8, w->Command9}) EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// Both grids lie on top of each other between the two strips: 60 twips
// narrower than the window and 45 twips above the bottom strip.
TEST_F(ReadingWindow, TheGridsFollowTheWindowsSize) {
  frm表具抄见数输入* w = open();
  for (const QSize size : {QSize(1150, 650), QSize(1350, 780)}) {
    SCOPED_TRACE(size.width());
    w->resize(size);
    QApplication::processEvents();
    for (FlexGrid* g : {w->MSFlexGrid1, w->MSFlexGrid2}) {
      EXPECT_EQ(g->geometry(), w->MSFlexGrid1->geometry());
      EXPECT_EQ(g->width(), w->body()->width() - 4);
      EXPECT_EQ(w->Picture1->y() - (g->y() + g->height()), 45 / 15);
    }
    EXPECT_EQ(w->Picture1->y() + w->Picture1->height(), w->body()->height());
    EXPECT_GE(w->MSFlexGrid1->y(), w->Check2->mapTo(w->body(), QPoint(0, w->Check2->height())).y());
  }
  saveScreenshot(w, "meter_readings_sized");
}

// The month buttons step over the year's ends with a four-digit year and a
// two-digit month, and refuse a text that is no month, leaving it and the
// repeat-push button as they were.
TEST_F(ReadingWindow, TheMonthButtonsStepOverTheYearAndRefuseANonMonth) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  const struct {
    const char* from;
    int button;
    const char* to;
  } steps[] = {{"202412", 1, "202501"}, {"202501", 0, "202412"}, {"202409", 1, "202410"},
               {"202410", 0, "202409"}};
  for (const auto& s : steps) {
    w->Text1->setText(s.from);
    clickButton(w->Command7[size_t(s.button)]);
    EXPECT_EQ(w->Text1->text(), s.to) << s.from;
  }
  for (const char* bad : {"20241", "2024011", "202413", "2024-1", "abcdef"}) {
    w->Text1->setText(bad);
    boxes.expect("日期输入格式错误,请重新输入! 格式[yyyymm]", vbOK, 程序名());
    clickButton(w->Command7[0]);
    EXPECT_EQ(w->Text1->text(), bad);
  }
  EXPECT_TRUE(boxes.done());
}

// In the tenant view a meter kind needs a building first; the upper view
// needs none. Ticking the box disables the building list, the import and the
// billing and shows the upper grid; unticking gives them back.
TEST_F(ReadingWindow, TheUpperViewNeedsNoBuildingAndLocksTheTenantControls) {
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm表具抄见数输入*>(windowRegistry().get("frm表具抄见数输入"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  w->resize(1200, 700);
  QApplication::processEvents();
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  w->Text1->setText("202403");
  ASSERT_EQ(w->CbLou->currentIndex(), -1);
  boxes.expect("请选择小区或者楼号！", vbOK, 程序名());
  w->Combo2->setCurrentIndex(w->Combo2->findText("电表"));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  // With a building the kind fills the tenant grid.
  w->CbLou->setCurrentIndex(w->CbLou->findData(A));
  ASSERT_GT(w->MSFlexGrid1->Rows(), 1);
  clickButton(w->Check2);
  EXPECT_FALSE(w->CbLou->isEnabled());
  EXPECT_FALSE(w->Command8->isEnabled());
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_TRUE(w->MSFlexGrid2->isVisible());
  EXPECT_FALSE(w->MSFlexGrid1->isVisible());
  // A kind chosen again in the upper view asks for no building.
  w->Combo2->setCurrentIndex(-1);
  w->Combo2->setCurrentIndex(w->Combo2->findText("电表"));
  // The precision option leaves both grids alone while the upper one is shown.
  const QString amount = w->MSFlexGrid1->TextMatrix(1, C::应收金额);
  clickButton(w->Option1[0]);
  EXPECT_EQ(w->MSFlexGrid1->TextMatrix(1, C::应收金额), amount);
  clickButton(w->Check2);
  EXPECT_TRUE(w->CbLou->isEnabled());
  EXPECT_TRUE(w->Command8->isEnabled());
  EXPECT_TRUE(w->Command4->isEnabled());
  EXPECT_TRUE(w->MSFlexGrid1->isVisible());
  EXPECT_TRUE(boxes.calls().size() == 1) << boxes.texts().join("|").toStdString();
}

// An operator without a building scope cannot choose an office: the scope
// message, and the office list left without a choice.
TEST_F(ReadingWindow, AnOperatorWithoutABuildingScopeChoosesNoOffice) {
  MsgBoxScript boxes;
  db.exec("DELETE FROM 楼域范围设置");
  auto* w = dynamic_cast<frm表具抄见数输入*>(windowRegistry().get("frm表具抄见数输入"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  boxes.expect("账号【" + 当前工号 + "】未设置楼域范围！\n请先去进行楼域范围设置！", vbOK, "系统提示");
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w->Combo1->currentIndex(), -1);
  EXPECT_EQ(w->CbLou->count(), 0);
}

// The office search steps through every office holding the keyword in list
// order, ends with "定位结束！" and the caption "定位", and then starts over
// at the first match.
TEST_F(ReadingWindow, TheOfficeSearchStepsThroughTheMatchesAndStartsOver) {
  MsgBoxScript boxes;
  frm表具抄见数输入* w = openShown();
  std::vector<int> matches;
  for (int i = 0; i < w->Combo1->count(); ++i)
    if (w->Combo1->itemText(i).contains("晴廊")) matches.push_back(i);
  ASSERT_GE(matches.size(), 2u);
  w->Text13->setFocus();
  keys("晴廊");
  for (int round = 0; round < 2; ++round) {
    for (int m : matches) {
      clickButton(w->Command27);
      EXPECT_EQ(w->Combo1->currentIndex(), m) << round;
      EXPECT_EQ(w->Command27->text(), "下一个");
    }
    boxes.expect("定位结束！", vbOK, "系统提示");
    clickButton(w->Command27);
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(w->Command27->text(), "定位");
  }
}

// A reload whose fill returns at once (no meter kind chosen) leaves the
// count panel's text and appends its time to it, once per reload.
TEST_F(ReadingWindow, AReloadThatFillsNothingAppendsItsTimeOnceMore) {
  MsgBoxScript boxes;
  auto* w = dynamic_cast<frm表具抄见数输入*>(windowRegistry().get("frm表具抄见数输入"));
  ASSERT_NE(w, nullptr);
  windowRegistry().show(w, OpenHow::Front);
  w->Combo1->setCurrentIndex(w->Combo1->findText("01 晴廊中心"));
  w->CbLou->setCurrentIndex(w->CbLou->findData(A));
  const QString first = w->panelText(6);
  EXPECT_EQ(first.count(" 耗时"), 1) << first.toStdString();
  EXPECT_TRUE(first.startsWith(" 耗时") && first.endsWith("秒")) << first.toStdString();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(w->Text1, &enter);
  const QString second = w->panelText(6);
  EXPECT_TRUE(second.startsWith(first)) << second.toStdString();
  EXPECT_EQ(second.count(" 耗时"), 2) << second.toStdString();
  EXPECT_EQ(w->MSFlexGrid1->Rows(), 1);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
}
