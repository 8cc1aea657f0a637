// The payment request sheet and the payment voucher of an expense claim.
#include <optional>
#include <cmath>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/amount_in_words.h"
#include "common/print_output.h"
#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "tests/support/user.h"
#include "toolkit/print/recording_canvas.h"
#include "vouchers/voucher_print_payment_window.h"
#include "vouchers/voucher_print_request_window.h"

using namespace vouchers;

namespace {

QStringList textsOf(const std::vector<CanvasItem>& items) {
  QStringList out;
  for (const CanvasItem& it : items)
    if (it.kind == ItemKind::Text) out << it.text;
  return out;
}

const CanvasItem* findText(const std::vector<CanvasItem>& items, const QString& text) {
  for (const CanvasItem& it : items)
    if (it.kind == ItemKind::Text && it.text == text) return &it;
  return nullptr;
}

TEST(RequestReason, SplitsByBreaksAndWidth) {
  RecordingCanvas c;
  c.ScaleMode(ScaleUnit::Millimeters);
  CanvasFont f;
  f.size = 11.25;
  c.Font(f);
  // A wide character is 11.25 pt = 3.97 mm here: the 37th reaches 146 mm.
  const double wide = 11.25 * 20 / (1440.0 / 25.4);
  const int perLine = int(std::ceil(146.0 / wide));
  ASSERT_EQ(perLine, 37);
  const QString forty = QString(40, QChar(0x7406));  // 理 × 40
  struct Case {
    QString text;
    QStringList lines;
  };
  for (const Case& k : std::vector<Case>{
           {"", {}},
           {"退还押金", {"退还押金"}},
           {forty, {forty.left(perLine), forty.mid(perLine)}},
           {"第一行\r\n第二行", {"第一行", "第二行"}},
           {"甲\r\n\r\n乙", {"甲", "", "乙"}},
           {"\n甲乙", {"甲乙"}},
           {forty.left(36) + "\r\n尾", {forty.left(36), "尾"}},
       }) {
    SCOPED_TRACE(k.text.toStdString());
    EXPECT_EQ(理由分行(c, k.text), k.lines);
  }
}

// Departments D01 and D02, posts P1 (held by 1001 until 2024-06-30, then by
// 1002), P2 (held by 1003) and P3 (nobody), and claims with lines.
class ClaimSheets : public ::testing::Test {
 protected:
  TestDatabase tdb;
  Database& db = tdb.db();

  void SetUp() override {
    登录测试用户();
    数据库连接 = db;
    公司名称 = "晴廊商管有限公司";
    for (auto [code, name] : std::vector<std::pair<QString, QString>>{{"D01", "商管一部"}, {"D02", "财务部"}})
      db.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES (?, ?)", {code, name});
    for (auto [no, name] : std::vector<std::pair<QString, QString>>{{"1001", "张明"}, {"1002", "李华"}, {"1003", "王芳"}})
      db.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)", {no, name});
    for (auto [post, dept, emp] : std::vector<std::tuple<QString, QString, QString>>{
             {"P1", "D01", "1002"}, {"P2", "D02", "1003"}, {"P3", "D02", ""}})
      db.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES (?, ?, ?, ?)",
              {post, "岗位" + post, dept, emp.isEmpty() ? QVariant() : QVariant(emp)});
    db.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 入岗日期, 离岗日期) VALUES ('1001', 'P1', '2020-01-01 00:00:00', '2024-06-30 00:00:00')");
    db.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 入岗日期) VALUES ('1002', 'P1', '2024-07-01 00:00:00')");
    db.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 入岗日期) VALUES ('1003', 'P2', '2021-01-01 00:00:00')");
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2241', '其他应付款-押金')");
  }
  void TearDown() override {
    print_output::setDialogRunner(nullptr);
    数据库连接 = Database();
    公司名称.clear();
  }

  qint64 claim(const QString& method, int lines, const QString& reason = "退还押金") {
    const qint64 id = db.insert(
        "INSERT INTO 报销单表 (报销单编号, 部门代号, 报销日期, 报批日期, 付款方式, 报销人, 制单人, 银行卡号, 对方单位名称, 对方帐号, "
        "对方银行, 凭证编号, 申请付款理由, 合同编号, 合同总金额, 本次请款金额) "
        "VALUES (?, 'D01', '2024-07-05 00:00:00', '2024-07-04 00:00:00', ?, '赵强', '张明', '6222000011112222', "
        "'晴廊咖啡有限公司', '1100200030004000', '工商银行晴廊支行', ?, ?, 'HT2024-0001', 12000, 3000)",
        {QString("BX-%1-%2").arg(method).arg(lines), method, QString("FK-%1-%2").arg(method).arg(lines), reason},
        "报销单ID");
    for (int i = 1; i <= lines; ++i) {
      // Every third line's account is missing from the chart.
      const qint64 line = db.insert("INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES (?, ?, ?, ?)",
                                    {id, i % 3 == 0 ? "9999" : "2241", QString("退押金%1").arg(i),
                                     Money::fromRaw(i * 1000000 + 5000).toVariant()});
      if (i <= 2) db.exec("INSERT INTO 报销附件 (报销单明细ID, 附件数量) VALUES (?, ?)", {line, i + 1});
    }
    return id;
  }
  // The settlement's hand-over of one claim to the payment voucher window.
  static void handOver(frm财务凭证打印& w, qint64 claimId) {
    w.Tag = "报销单";
    w.Command4[1]->setProperty("Tag", QString::number(claimId));
  }
  void step(qint64 claimId, int no, const QVariant& level, const QString& dept, const QString& post,
            const QVariant& approver, const QString& day) {
    db.exec("INSERT INTO 报销单审批 (报销单ID, 部门代号, 岗位代号, 审批环节序号, 层次, 审批人, 审批日期) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {claimId, dept, post, no, level, approver, day.isEmpty() ? QVariant() : QVariant(day + " 10:00:00")});
  }
};

TEST_F(ClaimSheets, RequestSheetListsEveryStepByLevel) {
  const qint64 id = claim("现金", 2);
  step(id, 1, "部门审核", "D01", "P1", QVariant(), "2024-06-30");  // null approver: the post's employee
  step(id, 2, "部门审核", "D02", "P2", "王芳", "2024-07-01");
  step(id, 3, "财务审核", "D02", "PX", "孙七", "2024-07-02");  // post missing: not listed
  step(id, 4, "财务审核", "D02", "P3", "钱六", "2024-07-02");
  step(id, 5, "部门审核", "DX", "P2", "周八", "2024-07-03");   // department missing: not listed
  step(id, 6, "部门审核", "D01", "P1", "王芳", "");            // level returns; open
  step(id, 7, "", "D01", "P1", "吴九", "2024-07-04");          // an empty level is a level of its own
  step(id, 8, QVariant(), "D02", "P2", "郑十", "2024-07-05");  // a null level stays on the line
  const 付款申请书 s = 构建付款申请书(db, id, 3.7);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(s.页数, 1);
  struct Expect {
    QString text;
    double x, y;
  };
  for (const Expect& e : std::vector<Expect>{{"部门审核", 16.4, 207.4},
                                             {"李华 2024/06/30", 49.2, 207.4},
                                             {"王芳 2024/07/01", 84.2, 207.4},
                                             {"财务审核", 16.4, 207.4 + 2 * 3.7},
                                             {"钱六 2024/07/02", 49.2, 207.4 + 2 * 3.7},
                                             {"部门审核", 16.4, 207.4 + 4 * 3.7},
                                             {"王芳 ", 49.2, 207.4 + 4 * 3.7},
                                             {"", 16.4, 207.4 + 6 * 3.7},
                                             {"吴九 2024/07/04", 49.2, 207.4 + 6 * 3.7},
                                             {"郑十 2024/07/05", 84.2, 207.4 + 6 * 3.7}}) {
    SCOPED_TRACE(e.text.toStdString());
    const auto it = std::find_if(s.文本.begin(), s.文本.end(), [&](const 申请书文本& t) {
      return t.text == e.text && std::abs(t.y - e.y) < 1e-9;
    });
    ASSERT_NE(it, s.文本.end());
    EXPECT_NEAR(it->x, e.x, 1e-9);
    EXPECT_EQ(it->greyed, e.x != 16.4);  // the approval entries are greyed, their levels are not
  }
  // One rule between each two level lines, 1.5 lines below the upper one.
  int between = 0;
  for (const 申请书线& l : s.线)
    if (l.y1 == l.y2 && (std::abs(l.y1 - (207.4 + 1.5 * 3.7)) < 1e-9 || std::abs(l.y1 - (207.4 + 2 * 3.7 + 1.5 * 3.7)) < 1e-9))
      ++between;
  EXPECT_EQ(between, 2);
  // Values: "№" with the number, amounts as 0.00, blank for null.
  QStringList texts;
  for (const 申请书文本& t : s.文本) texts << t.text;
  // The steps without their post or department in the register are left out.
  for (const char* absent : {"孙七 2024/07/02", "周八 2024/07/03"})
    EXPECT_FALSE(texts.contains(QString::fromUtf8(absent))) << absent;
  EXPECT_TRUE(texts.contains("№BX-现金-2"));
  EXPECT_TRUE(texts.contains("12000.00"));
  EXPECT_TRUE(texts.contains("0.00"));  // null 预算
  EXPECT_TRUE(texts.contains("商管一部"));
}

// 申请日期 shows the claim's 报批日期 as it stands: the day, with its time of
// day when one was stored.
TEST_F(ClaimSheets, RequestDateStandsAsStored) {
  const qint64 id = claim("现金", 1);
  const auto dateCell = [&] {
    for (const 申请书文本& t : 构建付款申请书(db, id, 3.7).文本)
      if (t.value && std::abs(t.x - 35.5) < 1e-9 && std::abs(t.y - 83.1) < 1e-9) return std::optional<QString>(t.text);
    return std::optional<QString>();
  };
  EXPECT_EQ(dateCell().value_or("?"), "2024-07-04");
  db.exec("UPDATE 报销单表 SET 报批日期 = '2024-07-04 09:30:15' WHERE 报销单ID = ?", {id});
  EXPECT_EQ(dateCell().value_or("?"), "2024-07-04 09:30:15");
  db.exec("UPDATE 报销单表 SET 报批日期 = NULL WHERE 报销单ID = ?", {id});
  EXPECT_EQ(dateCell().value_or("?"), "");
}

TEST_F(ClaimSheets, LevelLinesPastTheFrameGoOnAPageTwo) {
  const qint64 id = claim("现金", 1);
  for (int i = 0; i < 12; ++i) step(id, i + 1, QString("第%1级").arg(i + 1), "D02", "P2", "王芳", "2024-07-01");
  const double h = 3.7;
  const 付款申请书 s = 构建付款申请书(db, id, h);
  EXPECT_EQ(s.页数, 2);
  int onOne = 0, onTwo = 0;
  for (const 申请书文本& t : s.文本) {
    if (!t.text.startsWith("第") || !t.text.endsWith("级")) continue;
    if (t.page == 1) {
      ++onOne;
      EXPECT_LE(t.y + h, k审批框底);
    } else {
      ++onTwo;
      EXPECT_GE(t.y, 39.2 - 1e-9);
      EXPECT_LE(t.y + h, k审批框底);
    }
  }
  EXPECT_EQ(onOne + onTwo, 12);
  EXPECT_GT(onTwo, 0);
  RecordingCanvas c;
  画付款申请书(c, s, 11.25, true);
  c.EndDoc();
  EXPECT_EQ(c.pageCount(), 2);
}

TEST_F(ClaimSheets, RequestPrintsTheReasonLineByLine) {
  const qint64 id = claim("现金", 1, "第一行理由\r\n第二行理由\r\n" + QString(40, QChar(0x7406)));
  const 付款申请书 s = 构建付款申请书(db, id, 3.7);
  RecordingCanvas c;
  画付款申请书(c, s, 11.25, true);
  const auto items = c.itemsOfKind(ItemKind::Text);
  std::vector<const CanvasItem*> reason;
  for (const CanvasItem& it : items)
    if (it.x == k理由左) reason.push_back(&it);
  ASSERT_EQ(reason.size(), 4u);
  EXPECT_EQ(reason[0]->text, "第一行理由");
  EXPECT_EQ(reason[1]->text, "第二行理由");
  const double H = reason[0]->height;
  for (size_t k = 0; k < reason.size(); ++k) EXPECT_NEAR(reason[k]->y, k理由上 + double(k) * (H + H / 5), 1e-9);
  EXPECT_EQ(reason[2]->text.size() + reason[3]->text.size(), 40);
  // Rules print 6 dots wide.
  for (const CanvasItem& l : c.itemsOfKind(ItemKind::Line)) EXPECT_EQ(l.drawWidth, 6);
}

// The printer writes every cell from its left, as the sheet places it: the
// titles at 93.7 and 91.0, the approval headings at 16.9 and 114.0, the
// amounts at their cells' left; the screen centres the titles and headings
// and right-aligns the amounts.
TEST_F(ClaimSheets, RequestPrintsEveryCellFromItsLeft) {
  const qint64 id = claim("现金", 1);
  const 付款申请书 s = 构建付款申请书(db, id, 3.7);
  RecordingCanvas printed, screen;
  画付款申请书(printed, s, 11.25, true);
  画付款申请书(screen, s, 11.25, false);
  const auto at = [](const RecordingCanvas& c, const QString& text) -> std::optional<CanvasItem> {
    for (const CanvasItem& it : c.itemsOfKind(ItemKind::Text))
      if (it.text == text) return it;
    return std::nullopt;
  };
  struct Case {
    QString text;
    double left;
  };
  for (const Case& k : std::vector<Case>{{"付款申请书", 91.0}, {"审批环节", 16.9}, {"审批意见", 114.0}}) {
    SCOPED_TRACE(k.text.toStdString());
    const std::optional<CanvasItem> p = at(printed, k.text);
    const std::optional<CanvasItem> v = at(screen, k.text);
    ASSERT_TRUE(p && v);
    EXPECT_NEAR(p->x, k.left, 1e-9);
    EXPECT_NEAR(v->x + v->width / 2,
                k.text == "审批环节"   ? (15.1 + 48.2) / 2
                : k.text == "审批意见" ? (48.2 + 191.0) / 2
                                       : (15.1 + 191.0) / 2,
                1e-6);
  }
  // An amount: from its cell's left on paper, ending at the cell's right on screen.
  const auto amount =
      std::find_if(s.文本.begin(), s.文本.end(), [](const 申请书文本& t) { return t.text == "12000.00"; });
  ASSERT_NE(amount, s.文本.end());
  const std::optional<CanvasItem> p = at(printed, "12000.00");
  const std::optional<CanvasItem> v = at(screen, "12000.00");
  ASSERT_TRUE(p && v);
  EXPECT_NEAR(p->x, amount->x, 1e-9);
  EXPECT_NEAR(v->x + v->width, amount->rightEdge, 1e-6);
}

// The claim number starts at 174.9 mm; only one that would run past the
// page's right edge ends at the frame's right edge instead. An approver
// recorded as empty text stays empty: only a null one gives way to the
// post's employee.
TEST_F(ClaimSheets, RequestClaimNumberAndRecordedApprover) {
  const qint64 shortNo = claim("现金", 1);
  const qint64 longNo = claim("现金", 2);
  db.exec("UPDATE 报销单表 SET 报销单编号 = ? WHERE 报销单ID = ?", {QString(30, QChar('9')), longNo});
  step(shortNo, 1, "部门审核", "D01", "P1", QString(""), "2024-06-30");
  step(shortNo, 2, "部门审核", "D01", "P1", QVariant(), "2024-07-01");
  for (const auto& [id, text, atStart] :
       std::vector<std::tuple<qint64, QString, bool>>{{shortNo, "№BX-现金-1", true}, {longNo, "№" + QString(30, QChar('9')), false}}) {
    SCOPED_TRACE(text.toStdString());
    const 付款申请书 s = 构建付款申请书(db, id, 3.7);
    for (const bool printer : {false, true}) {
      RecordingCanvas c;
      画付款申请书(c, s, 11.25, printer);
      const auto items = c.itemsOfKind(ItemKind::Text);
      const auto it = std::find_if(items.begin(), items.end(), [&](const CanvasItem& i) { return i.text == text; });
      ASSERT_NE(it, items.end());
      if (atStart) EXPECT_NEAR(it->x, 174.9, 1e-9);
      else EXPECT_NEAR(it->x + it->width, 191.0, 1e-6);
      EXPECT_LE(it->x + it->width, 210.0);
    }
  }
  QStringList texts;
  for (const 申请书文本& t : 构建付款申请书(db, shortNo, 3.7).文本) texts << t.text;
  EXPECT_TRUE(texts.contains(" 2024/06/30"));
  EXPECT_TRUE(texts.contains("李华 2024/07/01"));
}

// The claim is read with its department: a claim whose department is not in
// the register gives a sheet of the fixed texts alone, as no claim does.
TEST_F(ClaimSheets, RequestSheetNeedsTheClaimsDepartment) {
  const qint64 id = claim("现金", 1);
  const auto values = [&](qint64 claimId) {
    QStringList out;
    for (const 申请书文本& t : 构建付款申请书(db, claimId, 3.7).文本)
      if (t.value) out << t.text;
    return out;
  };
  ASSERT_TRUE(构建付款申请书(db, id, 3.7).found);
  EXPECT_TRUE(values(id).contains("№BX-现金-1"));
  db.exec("UPDATE 报销单表 SET 部门代号 = 'DX' WHERE 报销单ID = ?", {id});
  const 付款申请书 s = 构建付款申请书(db, id, 3.7);
  EXPECT_FALSE(s.found);
  EXPECT_TRUE(values(id).isEmpty());
  EXPECT_TRUE(s.理由.isEmpty());
  QStringList fixedTexts;
  for (const 申请书文本& t : s.文本) fixedTexts << t.text;
  EXPECT_TRUE(fixedTexts.contains("合同编号"));
}

TEST_F(ClaimSheets, RequestWindowFollowsTheHandOver) {
  MsgBoxScript boxes;
  const qint64 a = claim("现金", 1);
  const qint64 b = claim("银行-网上银行", 1);
  frm一事一报凭证打印 w;
  w.Tag = QString::number(a);
  w.Form_Activate();
  EXPECT_TRUE(textsOf(w.Picture3->画布().items()).contains("№BX-现金-1"));
  w.Form_Activate();  // activating again keeps the sheet
  w.Tag = QString::number(b);
  w.Form_Activate();  // a new claim handed over while open is built
  EXPECT_TRUE(textsOf(w.Picture3->画布().items()).contains("№BX-银行-网上银行-1"));
  EXPECT_FALSE(textsOf(w.Picture3->画布().items()).contains("№BX-现金-1"));

  boxes.expect("没有找到要打印的报销单，付款申请书为空！");
  w.Tag = "987654";
  w.Form_Activate();
  EXPECT_FALSE(w.申请书().found);
  EXPECT_TRUE(textsOf(w.Picture3->画布().items()).contains("付款申请书"));
  EXPECT_FALSE(textsOf(w.Picture3->画布().items()).filter(QRegularExpression("^№")).size());
  EXPECT_TRUE(boxes.done());

  // 打印 and 关闭 stand where the bar was designed to hold them.
  EXPECT_EQ(w.Command1->geometry(), QRect(528, 6, 85, 23));
  EXPECT_EQ(w.Command2->geometry(), QRect(652, 6, 85, 23));
  EXPECT_EQ(w.Command1->parentWidget(), w.Picture2);

  // "<" and ">" change the reason's size only, within bounds.
  w.Tag = QString::number(a);
  w.Form_Activate();
  const double before = w.理由字号;
  w.Command3_Click(1);
  EXPECT_DOUBLE_EQ(w.理由字号, before + 1);
  for (int i = 0; i < 40; ++i) w.Command3_Click(0);
  EXPECT_GE(w.理由字号, 6);
}

TEST_F(ClaimSheets, RequestWindowPrintsToPdf) {
  const qint64 id = claim("现金", 1);
  step(id, 1, "部门审核", "D01", "P1", QVariant(), "2024-07-01");
  QTemporaryDir dir;
  const QString path = dir.filePath("request.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return int(QDialog::Accepted);
  });
  frm一事一报凭证打印 w;
  w.Tag = QString::number(id);
  w.Form_Activate();
  w.resize(1000, 1200);
  saveScreenshot(&w, "request_print");
  w.Command1_Click();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  if (!qEnvironmentVariableIsEmpty("QL_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("QL_KEEP_PDF") + "/request.pdf");

  // A printer that fails is reported; a cancelled dialog says nothing.
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  const QString nowhere = dir.filePath("no/such/folder/request.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    print_output::currentPrinter().setOutputFileName(nowhere);
    return int(QDialog::Accepted);
  });
  w.Command1_Click();
  EXPECT_FALSE(QFile::exists(nowhere));
  EXPECT_EQ(boxes.calls().size(), 1u);
  print_output::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
  w.Command1_Click();
  EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST_F(ClaimSheets, RequestWindowPrintsTheEmptySheetOfAClaimNotFound) {
  QTemporaryDir dir;
  const QString path = dir.filePath("empty.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return int(QDialog::Accepted);
  });
  frm一事一报凭证打印 w;
  w.Tag = "987654";
  w.resize(1000, 1200);
  w.show();
  {
    MsgBoxScript boxes;
    boxes.expect("没有找到要打印的报销单，付款申请书为空！");
    w.Form_Activate();
    EXPECT_TRUE(boxes.done());
  }
  // 打印 asks nothing more: the sheet goes out with its fixed texts.
  MsgBoxScript boxes;
  user::click(w.Command1);
  EXPECT_TRUE(boxes.calls().empty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

TEST_F(ClaimSheets, PostHolderOnTheApprovalDay) {
  struct Case {
    QString code;
    int kind;
    QString day;
    QString name;
  };
  for (const Case& k : std::vector<Case>{{"P1", 2, "2024-06-30", "张明"},
                                         {"P1", 2, "2024-07-01", "李华"},
                                         {"P1", 2, "2019-12-31", ""},
                                         {"P1", 2, "", "李华"},
                                         {"P3", 2, "2024-07-01", ""},
                                         {"D02", 1, "", "财务部"},
                                         {"DX", 1, "", ""},
                                         {"P1", 3, "2024-07-01", ""}}) {
    SCOPED_TRACE((k.code + " " + k.day).toStdString());
    EXPECT_EQ(查询名称(db, k.code, k.kind, k.day), k.name);
  }
}

// A name that cannot be read is reported in its own box and left out; the
// rest of the sheet is still read.
TEST_F(ClaimSheets, ANameThatCannotBeReadIsReportedAndLeftOut) {
  const qint64 id = claim("现金", 1);
  step(id, 1, "审核", "D02", "P1", QVariant(), "2024-07-02");
  db.exec("DROP TABLE 岗位员工new");
  MsgBoxScript boxes;
  boxes.expectStartingWith("错误号：", vbOK, "提示");
  const auto v = 读取付款凭证(db, id);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  EXPECT_TRUE(boxes.texts().value(0).contains("\r\n错误描述："));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].buttons & vbInformation, vbInformation);
  ASSERT_TRUE(v.has_value());
  ASSERT_EQ(v->审批.size(), 1u);
  EXPECT_EQ(v->审批.front(), std::make_pair(QString("财务部"), QString()));
  EXPECT_FALSE(v->行.empty());
}

TEST_F(ClaimSheets, PaymentVoucherPayee) {
  struct Case {
    QString method;
    QString caption;
    QStringList values;
    double x, size;
  };
  for (const Case& k : std::vector<Case>{
           {"现金", "受款人：", {"赵强", "6222000011112222"}, 135, 10.5},
           {"银行-网上银行", "对方单位：", {"晴廊咖啡有限公司", "1100200030004000", "工商银行晴廊支行"}, 138, 9},
           {"", "对方单位：", {"晴廊咖啡有限公司", "1100200030004000", "工商银行晴廊支行"}, 138, 9}}) {
    SCOPED_TRACE(k.method.toStdString());
    const auto v = 读取付款凭证(db, claim(k.method, 1));
    ASSERT_TRUE(v.has_value());
    RecordingCanvas c;
    画付款凭证(c, *v, 0);
    const auto items = c.itemsOfKind(ItemKind::Text);
    const CanvasItem* cap = findText(items, k.caption);
    ASSERT_NE(cap, nullptr);
    EXPECT_DOUBLE_EQ(cap->x, 121);
    for (const QString& value : k.values) {
      const CanvasItem* it = findText(items, value);
      ASSERT_NE(it, nullptr) << value.toStdString();
      EXPECT_DOUBLE_EQ(it->x, k.x);
      EXPECT_DOUBLE_EQ(it->font.size, k.size);
    }
    // The attachment count: the sheets of the claim's one line.
    const auto count = std::find_if(items.begin(), items.end(), [](const CanvasItem& it) { return it.x == 177; });
    ASSERT_NE(count, items.end());
    EXPECT_EQ(count->text, "2");
  }
}

TEST_F(ClaimSheets, NineLinesGoOverTwoSheetsWithOneTotal) {
  const auto v = 读取付款凭证(db, claim("现金", 9));
  ASSERT_TRUE(v.has_value());
  ASSERT_EQ(v->行.size(), 9u);  // the lines on account 9999 too
  EXPECT_EQ(v->张数(), 2);
  Money total;
  for (int i = 1; i <= 9; ++i) total += Money::fromRaw(i * 1000000 + 5000);
  RecordingCanvas c;
  画付款凭证全部(c, {*v});
  c.EndDoc();
  EXPECT_EQ(c.pageCount(), 2);
  const QStringList one = textsOf(c.itemsOnPage(1)), two = textsOf(c.itemsOnPage(2));
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE((i <= 7 ? one : two).contains(QString("退押金%1").arg(i))) << i;
  EXPECT_FALSE(one.contains(total.toString2()));
  EXPECT_TRUE(one.filter(QRegularExpression("^大写：")).isEmpty());
  EXPECT_TRUE(two.contains(total.toString2()));
  EXPECT_TRUE(two.contains("大写：" + 金额大写(total.toString2())));
  EXPECT_TRUE(one.contains("2241") && one.contains("9999"));
  EXPECT_TRUE(one.contains("其他应付款-押金"));
}

TEST_F(ClaimSheets, NegativeTotalKeepsItsSign) {
  const qint64 id = claim("现金", 0);
  db.exec("INSERT INTO 报销单明细 (报销单ID, 科目代号, 摘要, 金额) VALUES (?, '2241', '冲回', -150.5)", {id});
  const auto v = 读取付款凭证(db, id);
  RecordingCanvas c;
  画付款凭证(c, *v, 0);
  EXPECT_TRUE(textsOf(c.items()).contains("大写：负" + 金额大写("150.50")));
  EXPECT_TRUE(textsOf(c.items()).contains("-150.50"));
}

TEST_F(ClaimSheets, ApprovalsWrapAt135) {
  const qint64 id = claim("现金", 1);
  for (int i = 1; i <= 9; ++i) step(id, i, "审核", i % 2 ? "D01" : "D02", i % 2 ? "P1" : "P2", QVariant(), "2024-07-0" + QString::number(i));
  step(id, 10, "审核", "D02", "P3", QVariant(), "2024-07-10");  // nobody on the post that day
  step(id, 11, "审核", "D02", "P2", QVariant(), "");            // open: not on the voucher
  const auto v = 读取付款凭证(db, id);
  ASSERT_EQ(v->审批.size(), 10u);
  EXPECT_EQ(v->审批.front(), std::make_pair(QString("财务部"), QString()));  // the last step first
  RecordingCanvas c;
  画付款凭证(c, *v, 0);
  const auto items = c.itemsOfKind(ItemKind::Text);
  const CanvasItem* head = findText(items, "审批：");
  ASSERT_NE(head, nullptr);
  std::vector<const CanvasItem*> rows;
  for (const CanvasItem& it : items)
    if (it.x == 11 && it.y >= head->y && !it.text.startsWith("大写")) rows.push_back(&it);
  ASSERT_GE(rows.size(), 2u);
  QString all;
  for (size_t k = 0; k < rows.size(); ++k) {
    all += rows[k]->text;
    EXPECT_LE(c.TextWidth(rows[k]->text), 135 + 1e-9);
    if (k) { EXPECT_NEAR(rows[k]->y, rows[k - 1]->y + rows[k - 1]->height + 2.5, 1e-9); }
  }
  EXPECT_TRUE(all.startsWith("财务部  |  "));
  EXPECT_EQ(all.count(" |  "), 10);
  EXPECT_TRUE(all.contains("商管一部 李华 |  "));  // 李华 holds P1 from 2024-07-01
  EXPECT_FALSE(all.contains("张明"));
}

// A claim whose department is not in the register (or no claim at all) gives
// no voucher: the sheet stops before the claim's values, the window says so
// in its own box, and nothing is printed or stamped.
TEST_F(ClaimSheets, PaymentVoucherNeedsTheClaimAndItsDepartment) {
  const qint64 id = claim("现金", 1);
  ASSERT_TRUE(读取付款凭证(db, id).has_value());
  db.exec("UPDATE 报销单表 SET 部门代号 = 'DX' WHERE 报销单ID = ?", {id});
  EXPECT_FALSE(读取付款凭证(db, id).has_value());
  EXPECT_FALSE(读取付款凭证(db, id + 100).has_value());

  RecordingCanvas c;
  画付款凭证格式(c);
  const QStringList texts = c.texts();
  for (const char* t : {"核  算  凭  证", "凭证类型：付款凭证", "核算单位：", "付款方式：", "摘   要", "合计"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  for (const char* t : {"赵强", "现金", "审批："}) EXPECT_FALSE(texts.contains(QString::fromUtf8(t))) << t;

  frm财务凭证打印 w;
  handOver(w, id);
  {
    MsgBoxScript boxes;
    boxes.expect("没有找到要打印的报销单或其核算单位！", vbOK, "晴廊商管");
    w.Form_Activate();
    ASSERT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly);
  }
  EXPECT_FALSE(w.Command4[0]->isEnabled());
  {
    MsgBoxScript boxes;
    w.Command1->click();
    EXPECT_TRUE(boxes.calls().empty());
  }
  EXPECT_TRUE(db.scalar("SELECT 凭证打印日期 FROM 报销单表 WHERE 报销单ID = ?", {id}).isNull());
}

// A failure while the sheet is read is the window's own box: the error's
// description, an OK button, no icon, the program's title.
TEST_F(ClaimSheets, PaymentWindowReportsAFailedReadInItsOwnBox) {
  const qint64 id = claim("现金", 1);
  db.exec("DROP TABLE 报销附件");  // the attachment count is read with the claim
  frm财务凭证打印 w;
  handOver(w, id);
  MsgBoxScript boxes;
  boxes.expectStartingWith("", vbOK, "晴廊商管");
  w.Form_Activate();
  ASSERT_TRUE(boxes.done());
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly);
  EXPECT_FALSE(boxes.calls()[0].text.startsWith("错误号"));
  EXPECT_FALSE(boxes.calls()[0].text.isEmpty());
}

// The window: print stamps only after the job went through.
TEST_F(ClaimSheets, PaymentWindowStampsOnlyAfterAPrintedJob) {
  MsgBoxScript boxes;
  const qint64 id = claim("现金", 9);
  frm财务凭证打印 w;
  w.Tag = "报销单";
  w.Command1->setProperty("Tag", QString());
  w.Command4[1]->setProperty("Tag", QString::number(id));
  w.打印日期 = QDate(2024, 8, 1);
  w.Form_Activate();
  EXPECT_EQ(w.页数, 2);
  EXPECT_TRUE(w.Command4[1]->isEnabled());
  w.Command4_Click(1);
  EXPECT_EQ(w.Label1->text(), "第 2 张 共 2 张");
  saveScreenshot(&w, "payment_voucher_print");

  const auto stamp = [&] { return db.scalar("SELECT 凭证打印日期 FROM 报销单表 WHERE 报销单ID = ?", {id}); };
  // A job that fails part-way: nothing stamped, and no box of the window's
  // own (the print run reports its failure).
  RecordingCanvas failing;
  w.打印输出 = [&](const DrawFunction& draw) {
    try {
      draw(failing);
      throw std::runtime_error("打印机脱机");
    } catch (...) {
      failing.KillDoc();
      return false;
    }
  };
  w.Command1_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_TRUE(stamp().isNull());
  EXPECT_EQ(failing.killedJobs(), 1);

  QTemporaryDir dir;
  const QString path = dir.filePath("payment.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return int(QDialog::Accepted);
  });
  w.打印输出 = [&](const DrawFunction& draw) {
    return print_output::run(PrintTarget::printer(), [](Canvas&) { return true; }, draw);
  };
  w.Command1_Click();
  EXPECT_EQ(dbvalue::date(stamp()), QDate(2024, 8, 1));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  EXPECT_EQ(QString::fromLatin1(pdf).count(pageObject), 2);
  if (!qEnvironmentVariableIsEmpty("QL_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("QL_KEEP_PDF") + "/payment.pdf");

  // A later print replaces the day; a cancelled dialog stamps nothing new
  // and says nothing.
  w.打印日期 = QDate(2024, 9, 2);
  print_output::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
  w.Command1_Click();
  EXPECT_EQ(dbvalue::date(stamp()), QDate(2024, 8, 1));
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(boxes.calls().empty());
}

// Every sheet drawn reads its claim again: an approval decided after the
// window opened shows when the user pages and on the print; a claim whose
// department has gone stops the sheet with the window's box.
TEST_F(ClaimSheets, PaymentWindowReadsTheClaimForEverySheetDrawn) {
  const qint64 id = claim("现金", 9);
  frm财务凭证打印 w;
  handOver(w, id);
  w.show();
  w.activateWindow();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(w.页数, 2);
  const auto texts = [&] { return textsOf(w.Picture1->画布().items()).join("|"); };
  EXPECT_FALSE(texts().contains("商管一部 王芳"));
  step(id, 1, "审核", "D01", "P2", QVariant(), "2024-07-10");
  user::click(w.Command4[1]);  // ">"
  EXPECT_EQ(w.当前页, 2);
  EXPECT_TRUE(texts().contains("商管一部 王芳 |  ")) << texts().toStdString();

  step(id, 2, "审核", "D02", "P1", QVariant(), "2024-07-11");
  RecordingCanvas printed;
  w.打印输出 = [&](const DrawFunction& draw) {
    draw(printed);
    printed.EndDoc();
    return true;
  };
  user::click(w.Command1);
  EXPECT_EQ(printed.pageCount(), 2);
  EXPECT_TRUE(textsOf(printed.itemsOnPage(1)).join("|").contains("财务部 李华 |  商管一部 王芳 |  "));

  db.exec("DELETE FROM 职能部门new WHERE 职能部门编号 = 'D01'");
  {
    MsgBoxScript boxes;
    boxes.expect("没有找到要打印的报销单或其核算单位！", vbOK);
    user::click(w.Command4[2]);  // "|<"
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(texts().contains("凭证类型：付款凭证"));
  EXPECT_FALSE(texts().contains("商管一部"));
  EXPECT_FALSE(texts().contains("退押金1"));
}

TEST_F(ClaimSheets, PaymentWindowIgnoresOtherModes) {
  const qint64 id = claim("现金", 1);
  frm财务凭证打印 w;
  w.Command4[1]->setProperty("Tag", QString::number(id));
  w.报销单ID数组 = {id};
  for (const QString mode : {"", "报销支付确认", "其他"}) {
    for (const QString kind : {"", "支票"}) {
      w.Tag = mode;
      w.Command1->setProperty("Tag", kind);
      w.Form_Activate();
      EXPECT_TRUE(w.Picture1->画布().items().empty()) << mode.toStdString() << kind.toStdString();
      EXPECT_EQ(w.页数, 0);
    }
  }
}

TEST_F(ClaimSheets, PaymentConfirmationModePagesThroughTheTickedClaims) {
  const qint64 cash = claim("现金", 1), bank = claim("网上银行", 9);
  frm财务凭证打印 w;
  w.Tag = "报销支付确认";
  w.Command1->setProperty("Tag", QString("现金"));
  // Nothing ticked: nothing shown.
  w.Form_Activate();
  EXPECT_EQ(w.页数, 0);
  EXPECT_TRUE(w.Picture1->画布().items().empty());
  // Two ticked claims in list order (one no longer stored): three sheets.
  w.报销单ID数组 = {bank, 987654, cash};
  w.Form_Activate();
  ASSERT_EQ(w.凭证().size(), 2u);
  EXPECT_EQ(w.凭证()[0].报销单ID, bank);
  EXPECT_EQ(w.页数, 3);
  EXPECT_EQ(w.Label1->text(), "第 1 张 共 3 张");
  EXPECT_FALSE(w.Label1->isHidden());
  for (QPushButton* b : w.Command4) EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(textsOf(w.Picture1->画布().items()).contains("FK-网上银行-9"));
  w.Command4_Click(3);
  EXPECT_EQ(w.Label1->text(), "第 3 张 共 3 张");
  EXPECT_TRUE(textsOf(w.Picture1->画布().items()).contains("FK-现金-1"));
  w.Command4_Click(0);
  EXPECT_EQ(w.Label1->text(), "第 2 张 共 3 张");
  // Printing prints every sheet and stamps both claims.
  int pages = 0;
  w.打印输出 = [&](const DrawFunction& draw) {
    RecordingCanvas c;
    draw(c);
    pages = c.pageCount();
    return true;
  };
  w.打印日期 = QDate(2024, 8, 3);
  w.Command1_Click();
  EXPECT_EQ(pages, 3);
  for (qint64 id : {cash, bank})
    EXPECT_EQ(dbvalue::date(db.scalar("SELECT 凭证打印日期 FROM 报销单表 WHERE 报销单ID = ?", {id})), QDate(2024, 8, 3));
}

}  // namespace
