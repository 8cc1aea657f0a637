// Refunds: the amount rules, the claim and voucher numbers, the rows
// written, one refund per line, and two workstations at once.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMutex>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <barrier>

#include "common/print_output.h"
#include "renovation/refund.h"
#include "renovation/refund_voucher.h"
#include "renovation/refund_voucher_window.h"
#include "toolkit/print/recording_canvas.h"
#include "renovation/tests/renovation_fixture.h"
#include "tests/support/books_check.h"
#include "tests/support/concurrent.h"
#include "toolkit/db/database.h"
#include "toolkit/money/money.h"

using namespace renovation;

namespace {

class Refund : public RenovationFixture {
 protected:
  qint64 reg = 0, fee = 0, fee2 = 0;
  void SetUp() override {
    RenovationFixture::SetUp();
    reg = registration(Reg{}, {unit(A, "101")});
    fee = addFee("3000.50");
    fee2 = addFee("200");
  }
  qint64 addFee(const QString& amount) {
    return db.insert("INSERT INTO 装修收款 (装修ID, 收费项目, 科目编号, 金额, 处理结束) VALUES (?, '装修押金', '2244', ?, 0)",
                     {reg, amount});
  }
  退款录入 input(qint64 id, const QString& amount) const {
    退款录入 in;
    in.收款ID = id;
    in.部门编号 = "D01";
    in.岗位类别编号 = "GL";
    in.姓名 = "张明";
    in.工号 = "1001";
    in.摘要 = "退装修押金";
    in.科目代号 = "2244";
    in.报销人 = "甲公司";
    in.金额 = amount;
    in.退款日期 = QDate(2025, 12, 30);
    in.现在 = QDateTime(QDate(2026, 1, 5), QTime(9, 30, 0));
    return in;
  }
  void claim(const QVariant& number, const QVariant& serial, const QVariant& voucher, const QVariant& voucherSerial) {
    db.exec("INSERT INTO 报销单表 (报销单编号, 流水号, 凭证编号, 凭证流水号, 部门代号) VALUES (?, ?, ?, ?, 'X')",
            {number, serial, voucher, voucherSerial});
  }
  int claims() { return db.scalar("SELECT COUNT(*) FROM 报销单表").toInt(); }
};

TEST_F(Refund, Amounts) {
  struct Case {
    const char* amount;
    QString refusal;
  };
  const std::vector<Case> cases = {
      {"3000.51", "所退金额不能大于收款金额，请核对"},
      {"-5", "退款金额不能小于0"},
      {"-0.01", "退款金额不能小于0"},
      {"", "请输入正确的退款金额"},
      {"12元", "请输入正确的退款金额"},
      {"3000.50", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const int before = claims();
    const 退款结果 r = 保存退款(db, input(fee, c.amount));
    EXPECT_EQ(r.拒绝, c.refusal);
    EXPECT_EQ(claims(), before + (c.refusal.isEmpty() ? 1 : 0));
    EXPECT_EQ(db.scalar("SELECT 处理结束 FROM 装修收款 WHERE ID = ?", {fee}).toInt(), c.refusal.isEmpty() ? 1 : 0);
  }
}

// A refund of nothing is taken: it finishes the line with 0 refunded.
TEST_F(Refund, ANothingRefundFinishesTheLine) {
  const 退款结果 r = 保存退款(db, input(fee2, "0"));
  ASSERT_TRUE(r.已保存()) << r.拒绝.toStdString();
  Query f = db.query("SELECT 处理结束, 退款金额, 退款支付凭证编号 FROM 装修收款 WHERE ID = ?", {fee2});
  ASSERT_TRUE(f.next());
  EXPECT_EQ(f.integer("处理结束"), 1);
  EXPECT_EQ(f.money("退款金额"), Money());
  EXPECT_FALSE(f.isNull("退款金额"));
  EXPECT_EQ(f.text("退款支付凭证编号"), r.凭证编号);
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 金额 FROM 报销单明细 WHERE 报销单ID = ?", {r.报销单ID})), Money());
}

TEST_F(Refund, RowsWritten) {
  退款录入 in = input(fee2, "150");  // a part refund also finishes the line
  in.预算 = false;
  const 退款结果 r = 保存退款(db, in);
  ASSERT_TRUE(r.已保存()) << r.拒绝.toStdString();
  EXPECT_EQ(r.报销单编号, "D01-00000001");  // an empty table starts at 1
  EXPECT_EQ(r.凭证编号, "TK-202600000001");  // the saving year, not the refund date's
  Query c = db.query("SELECT * FROM 报销单表 WHERE 报销单ID = ?", {r.报销单ID});
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.integer("流水号"), 1);
  EXPECT_EQ(c.integer("凭证流水号"), 1);
  EXPECT_EQ(c.text("凭证编号"), r.凭证编号);
  EXPECT_EQ(c.text("部门类别编号"), "GL");
  EXPECT_EQ(c.text("部门代号"), "D01");
  EXPECT_EQ(c.text("报销费用类别"), "装修收费");
  EXPECT_EQ(c.text("报销类型"), "非预算");
  EXPECT_EQ(c.text("付款方式"), "现金");
  EXPECT_EQ(c.date("报销日期"), QDate(2025, 12, 30));
  EXPECT_EQ(c.date("报批日期"), QDate(2025, 12, 30));
  EXPECT_EQ(c.date("财务支付确认日期"), QDate(2026, 1, 5));
  EXPECT_EQ(c.date("审批日期"), QDate(2026, 1, 5));
  EXPECT_EQ(c.text("报销单类型"), "装修退款");
  EXPECT_EQ(c.integer("审批通过"), 1);
  EXPECT_EQ(c.integer("一事一报"), 0);
  EXPECT_EQ(c.text("备注"), "退装修押金 /");  // no explanation
  EXPECT_EQ(c.text("制单人"), "张明");
  EXPECT_EQ(c.text("报销人"), "甲公司");
  Query line = db.query("SELECT * FROM 报销单明细 WHERE 报销单ID = ?", {r.报销单ID});
  ASSERT_TRUE(line.next());
  EXPECT_EQ(line.text("科目代号"), "2244");
  EXPECT_EQ(line.text("摘要"), "退装修押金");
  EXPECT_EQ(line.money("金额"), Money::parse("150").value());
  EXPECT_EQ(line.text("CzyDH"), "1001");
  Query att = db.query("SELECT * FROM 报销附件 WHERE 报销单明细ID = ?", {line.integer("ID")});
  ASSERT_TRUE(att.next());
  EXPECT_EQ(att.text("附件类型"), "装修押金装修退款");
  EXPECT_EQ(att.text("项目"), "装修押金");
  EXPECT_EQ(att.money("金额"), Money::parse("150").value());
  EXPECT_EQ(att.integer("附件数量"), 1);
  Query f = db.query("SELECT * FROM 装修收款 WHERE ID = ?", {fee2});
  ASSERT_TRUE(f.next());
  EXPECT_EQ(f.integer("处理结束"), 1);
  EXPECT_EQ(f.date("退款日期"), QDate(2025, 12, 30));
  EXPECT_EQ(f.money("退款金额"), Money::parse("150").value());
  EXPECT_EQ(f.text("退款支付凭证编号"), r.凭证编号);
  EXPECT_TRUE(f.isNull("退款说明"));
  EXPECT_EQ(f.money("金额"), Money::parse("200").value());  // the collected amount stays
}

TEST_F(Refund, NumbersShareOneSerialAndSkipTakenOnes) {
  claim("D02-00000041", 41, {}, {});             // another department's claim
  claim("D01-00000043", {}, "TK-202600000005", {});  // numbers written by hand elsewhere
  claim({}, {}, {}, 4);
  const 退款结果 first = 保存退款(db, input(fee, "10"));
  ASSERT_TRUE(first.已保存());
  EXPECT_EQ(first.报销单编号, "D01-00000042");
  EXPECT_EQ(first.凭证编号, "TK-202600000006");  // 5 comes after 4 but is taken
  退款录入 in = input(fee2, "10");
  in.说明 = "工程取消";
  const 退款结果 second = 保存退款(db, in);
  ASSERT_TRUE(second.已保存());
  EXPECT_EQ(second.报销单编号, "D01-00000044");  // 43 is taken
  EXPECT_EQ(second.凭证编号, "TK-202600000007");
  EXPECT_EQ(db.scalar("SELECT 备注 FROM 报销单表 WHERE 报销单ID = ?", {second.报销单ID}).toString(), "退装修押金 /工程取消");
}

TEST_F(Refund, ALineIsRefundedOnce) {
  ASSERT_TRUE(保存退款(db, input(fee, "100")).已保存());
  const 退款结果 again = 保存退款(db, input(fee, "100"));
  EXPECT_EQ(again.拒绝, "该收费已经退款或已处理结束，不能再退款");
  EXPECT_EQ(claims(), 1);
  db.exec("UPDATE 装修收款 SET 处理结束 = 1 WHERE ID = ?", {fee2});  // settled otherwise
  EXPECT_FALSE(保存退款(db, input(fee2, "100")).已保存());
  EXPECT_EQ(保存退款(db, input(999999, "1")).拒绝, "该收费数据已不存在，不能退款");
  EXPECT_EQ(claims(), 1);
}

TEST_F(Refund, AnExplanationTooLongForTheClaimIsRefused) {
  退款录入 in = input(fee, "1");
  in.说明 = QString(497, u'说');  // 5 + 2 + 497 > 500
  EXPECT_EQ(保存退款(db, in).拒绝, "摘要和相关情况说明合计不能超过498个字");
  // The amount is checked first: one above the collected amount says so.
  in.金额 = "3000.51";
  EXPECT_EQ(保存退款(db, in).拒绝, "所退金额不能大于收款金额，请核对");
  in.金额 = "1";
  in.说明.chop(4);
  EXPECT_TRUE(保存退款(db, in).已保存());
}

// Two workstations: the same line at once is refunded once; two lines at
// once get numbers of their own.
TEST_F(Refund, TwoWorkstations) {
  for (bool sameLine : {true, false}) {
    SCOPED_TRACE(sameLine ? "same line" : "two lines");
    db.exec("DELETE FROM 报销附件");
    db.exec("DELETE FROM 报销单明细");
    db.exec("DELETE FROM 报销单表");
    db.exec("UPDATE 装修收款 SET 处理结束 = 0, 退款支付凭证编号 = NULL");
    QMutex lock;
    QStringList errors;
    int saved = 0;
    std::barrier together(2);
    errors << 同时运行(tdb.connection(), {"W1", "W2"}, [&](const Database& conn, const QString& side) {
      const qint64 line = sameLine || side == "W1" ? fee : fee2;
      together.arrive_and_wait();
      try {
        const 退款结果 r = 保存退款(conn, input(line, "100"));
        QMutexLocker l(&lock);
        if (r.已保存()) ++saved;
        else if (!sameLine || r.拒绝 != "该收费已经退款或已处理结束，不能再退款") errors << side + ": " + r.拒绝;
      } catch (const std::exception& e) {
        QMutexLocker l(&lock);
        errors << side + ": " + QString::fromUtf8(e.what());
      }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(saved, sameLine ? 1 : 2);
    EXPECT_EQ(claims(), saved);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT 报销单编号) FROM 报销单表").toInt(), saved);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT 凭证编号) FROM 报销单表").toInt(), saved);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM 报销单明细").toInt(), saved);
  }
  EXPECT_BOOKS_BALANCE(tdb.db());
}

}  // namespace

#include "common/session.h"
#include "renovation/registration_window.h"
#include "toolkit/ui/twips.h"
#include "renovation/renovation.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "toolkit/clock/clock.h"
#include "toolkit/ui/window_registry.h"

namespace {

class RefundPanel : public Refund {
 protected:
  frm装修登记* w = nullptr;
  void SetUp() override {
    Refund::SetUp();
    db.exec("UPDATE 装修收款 SET 收费项目代号 = '08' WHERE 装修ID = ?", {reg});
    db.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2244', '其他应付款-装修押金')");
    db.exec("INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目) VALUES ('08', '装修押金', '装修收费', '2244')");
    登录测试用户();
    数据库连接 = db;
    WindowRegistry& r = windowRegistry();
    if (!r.has("frm装修登记")) renovation::register_windows(r);
    w = dynamic_cast<frm装修登记*>(r.get("frm装修登记"));
    ASSERT_NE(w, nullptr);
    r.show(w, OpenHow::Front);
    w->Combo1->setCurrentIndex(0);
    w->点击节点("K" + QString::number(reg));
  }
  void TearDown() override {
    windowRegistry().closeAll();
    数据库连接 = Database();
  }
  void pick(int row) {
    w->MSFlexGrid1->setRow(row);
    w->MSFlexGrid1->setCol(1);
    w->MSFlexGrid1_Click();
  }
};

TEST_F(RefundPanel, RefundALineThenShowItsVoucher) {
  MsgBoxScript boxes;
  FlexGrid* g = w->MSFlexGrid1;
  ASSERT_EQ(g->Rows(), 4);  // two fee lines and the entry line
  pick(3);  // the entry line: no panel
  w->Command10_Click();
  EXPECT_TRUE(w->Picture2->isHidden());
  pick(1);
  ASSERT_TRUE(w->Command10->isEnabled());
  w->Command10->click();
  EXPECT_FALSE(w->Picture2->isHidden());
  EXPECT_EQ(w->Picture2->pos(), QPoint(twips::px(5190), twips::px(2040)));  // over the fee area
  for (QLineEdit* further : w->Text4) EXPECT_FALSE(further->isEnabled());   // the further lines only show
  EXPECT_EQ(w->Text3[0]->text(), "退装修押金");
  EXPECT_EQ(w->Text3[1]->text(), "2244");
  EXPECT_EQ(w->Text3[2]->text(), "其他应付款-装修押金");
  EXPECT_EQ(w->Text3[3]->text(), "3000.50");
  EXPECT_EQ(w->Label1_19->text(), "<保存时自动获取>");
  EXPECT_EQ(w->Label1_23->text(), "制单人：" + 当前姓名);
  EXPECT_EQ(w->Text5->text(), "甲公司");
  EXPECT_TRUE(w->Option2[0]->isChecked());
  EXPECT_TRUE(w->Command6->isEnabled());
  EXPECT_FALSE(w->Command15->isEnabled());  // nothing saved to print yet
  EXPECT_EQ(w->DTPicker1->date(), Clock::today());
  w->Text3[3]->setText("3000.51");
  boxes.expect("所退金额不能大于收款金额，请核对");
  w->Command6->click();
  EXPECT_EQ(claims(), 0);
  w->Text3[3]->setText("3000.5");
  w->Option2[1]->setChecked(true);
  w->Text6->setPlainText("工程取消");
  w->Command6->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(claims(), 1);
  const QString voucher = db.scalar("SELECT 凭证编号 FROM 报销单表").toString();
  EXPECT_EQ(voucher, "TK-" + QString::number(Clock::today().year()) + "00000001");
  EXPECT_EQ(w->Label1_19->text(), voucher);
  EXPECT_FALSE(w->Command6->isEnabled());
  ASSERT_TRUE(w->Command15->isEnabled());
  EXPECT_EQ(g->TextMatrix(1, 10), "OK");
  // The voucher goes to the print window with its six values.
  std::array<QString, 12> printed;
  QTimer::singleShot(0, [&] {
    auto* v = dynamic_cast<frm装修退款凭证*>(windowRegistry().instance("frm装修退款凭证"));
    ASSERT_NE(v, nullptr);
    EXPECT_NE(QApplication::activeModalWidget(), nullptr);
    printed = v->凭证文字();
    v->Command2->click();
  });
  w->DTPicker1->setDate(QDate(2025, 12, 30));
  w->Command15->click();
  EXPECT_EQ(printed[2], "甲公司");
  EXPECT_EQ(printed[4], "2025-12-30");
  EXPECT_EQ(printed[5], "退装修押金");
  EXPECT_EQ(printed[6], "3000.50");
  EXPECT_EQ(printed[8], "叁仟圆伍角");
  EXPECT_EQ(printed[11], "No." + voucher);
  EXPECT_EQ(printed[0], "装修退款凭证");
  // The next click on the line no longer offers a refund.
  pick(1);
  EXPECT_FALSE(w->Command10->isEnabled());
  // Loaded again, the refunded line shows its stored voucher read-only.
  w->Command14->click();
  EXPECT_TRUE(w->Picture2->isHidden());
  w->点击节点("K" + QString::number(reg));
  g->setRow(1);
  w->Command10_Click();
  EXPECT_EQ(w->Label1_19->text(), voucher);
  EXPECT_EQ(w->Text3[3]->text(), "3000.50");
  EXPECT_TRUE(w->Option2[1]->isChecked());
  EXPECT_EQ(w->Text6->toPlainText(), "工程取消");
  EXPECT_FALSE(w->DTPicker1->isEnabled());
  EXPECT_FALSE(w->Command6->isEnabled());
  EXPECT_TRUE(w->Command15->isEnabled());
}

// 打印 on the voucher window prints it: a printer that writes a file gets a
// page.
TEST_F(RefundPanel, TheVoucherWindowPrints) {
  MsgBoxScript boxes;
  QTemporaryDir dir;
  const QString pdf = dir.filePath("voucher.pdf");
  auto* v = dynamic_cast<frm装修退款凭证*>(windowRegistry().get("frm装修退款凭证"));
  ASSERT_NE(v, nullptr);
  windowRegistry().show(v, OpenHow::Front);
  v->Label1[2]->setText("甲公司");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(v->Command1->isEnabled());
  v->Command1->click();
  print_output::setDialogRunner(nullptr);
  print_output::currentPrinter().setOutputFormat(QPrinter::NativeFormat);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  EXPECT_TRUE(boxes.done());
  v->Command2->click();
  EXPECT_FALSE(v->isVisible());
}

// The printed voucher: the table's lines and every caption at its cell, in
// the printer's one colour; an empty value prints nothing.
TEST(RefundVoucher, DrawsItsCaptionsAtTheirCells) {
  std::array<QString, 12> texts;
  for (size_t i = 0; i < 退款凭证格表.size(); ++i) texts[i] = 退款凭证格表[i].文字;
  texts[2] = "甲公司";
  texts[6] = "150.00";
  texts[11] = "No.TK-202600000001";
  RecordingCanvas c;
  绘制退款凭证(c, texts);
  auto find = [&](const QString& t) -> const CanvasItem* {
    for (const CanvasItem& i : c.items())
      if (i.text == t) return &i;
    return nullptr;
  };
  ASSERT_TRUE(find("甲公司"));
  EXPECT_EQ(find("甲公司")->x, 1600);
  EXPECT_EQ(find("甲公司")->y, 1020);
  ASSERT_TRUE(find("No.TK-202600000001"));
  EXPECT_EQ(find("No.TK-202600000001")->x, 6600);
  ASSERT_TRUE(find("装修退款凭证"));
  EXPECT_TRUE(find("装修退款凭证")->font.bold);
  EXPECT_EQ(find("装修退款凭证")->font.name, "宋体");
  EXPECT_EQ(c.texts().size(), 6 + 3);  // the fixed captions and the three values given
  EXPECT_EQ(c.itemsOfKind(ItemKind::Line).size(), 退款凭证线表.size());
  for (const CanvasItem& i : c.items()) EXPECT_EQ(i.color, QColor(Qt::black));
}

}  // namespace
