// An income voucher is never built over money it cannot book: when an amount
// of a receipt it would stamp finds no credit line (an account missing from
// the chart, no nature setting for the receivable's month, an empty tax
// account), the build is refused naming the receipts and causes, and nothing
// is written or stamped. A voucher whose every amount has its line books
// the net income and the VAT of every receipt it stamps.
#include <QApplication>

#include "common/session.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"
#include "vouchers/income_voucher_window.h"
#include "vouchers/tests/voucher_fixture.h"
#include "vouchers/vouchers.h"

using namespace vouchers;

namespace {

class Refusal : public VoucherFixture {
 public:
  using VoucherFixture::db;
  using VoucherFixture::receipt;
  // A collected non-routine receipt of 1060 with 60 VAT.
  qint64 plain(const QString& no) {
    R x;
    x.no = no;
    x.issued = x.collected = "2024-03-10";
    return receipt(x);
  }
  // A collected routine receipt: 物业费 of `month`, 530 of which 30 VAT.
  qint64 routine(const QString& no, const QString& month) {
    R x;
    x.no = no;
    x.issued = x.collected = "2024-03-10";
    x.amount = "530";
    x.tax = "30";
    x.routine = true;
    const qint64 id = receipt(x);
    const qint64 row = receivable(month, "530", "B1", no);
    db.exec("UPDATE WYZJ SET 收入 = 500 WHERE ZJ_ID = ?", {row});
    return id;
  }
  // Receipts of another office, many times this office's: on PostgreSQL the
  // build then finds this office's receipts one by one by their key rather
  // than by reading them all.
  void otherOffice() {
    for (int i = 0; i < 60; ++i) {
      R x;
      x.no = QString("9%1").arg(i, 3, 10, QChar('0'));
      x.dept = "D02";
      x.issued = x.collected = "2024-03-10";
      receipt(x);
    }
    if (db.engine() == Engine::Postgres) db.exec("ANALYZE 票据");
  }
  // A stamp other than the earlier voucher's of the fixtures, or a voucher.
  bool anyStamp() {
    const QString earlier = "I202402000001";
    return count("收入凭证") > 0 ||
           dbvalue::integer(db.scalar(
               "SELECT COUNT(*) FROM 票据 WHERE COALESCE(收款凭证编号, ?) <> ? OR COALESCE(税额凭证编号, ?) <> ? "
               "OR 退票凭证编号 IS NOT NULL OR 内换凭证编号 IS NOT NULL",
               {earlier, earlier, earlier, earlier})) > 0;
  }
};

struct Case {
  const char* name;
  std::function<void(Refusal&)> arrange;
  QString receipt;  // "B1 0201"
  QString why;
};

}  // namespace

TEST_F(Refusal, AnAmountWithoutALineRefusesTheWholeVoucher) {
  const std::vector<Case> cases{
      {"account missing from the chart",
       [](Refusal& f) {
         f.plain("0201");
         f.db.exec("UPDATE 票据开票数据 SET 科目代号 = '6099' WHERE 票据编号 = '0201'");
       },
       "B1 0201", "【场地费】的科目6099不在财务科目中"},
      {"lines on a missing account that cancel out",
       [](Refusal& f) {
         f.plain("0201");
         f.db.exec("UPDATE 票据开票数据 SET 科目代号 = '6099' WHERE 票据编号 = '0201'");
         f.db.exec(
             "INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 应税科目, "
             "收费项目代号, 非日常) "
             "SELECT 票据ID, 入库单编号, 票据编号, 项目, -金额, -税额, 科目代号, 应税科目, 收费项目代号, 非日常 "
             "FROM 票据开票数据 WHERE 票据编号 = '0201'");
       },
       "B1 0201", "【场地费】的科目6099不在财务科目中"},
      {"empty tax account",
       [](Refusal& f) {
         f.plain("0201");
         f.db.exec("UPDATE 票据开票数据 SET 应税科目 = NULL WHERE 票据编号 = '0201'");
       },
       "B1 0201", "【场地费】的应税科目为空"},
      {"tax account missing from the chart",
       [](Refusal& f) {
         f.plain("0201");
         f.db.exec("UPDATE 票据开票数据 SET 应税科目 = '22210101' WHERE 票据编号 = '0201'");
       },
       "B1 0201", "【场地费】的应税科目22210101不在财务科目中"},
      {"no nature setting for the month",
       [](Refusal& f) {
         f.routine("0201", "202312");
         f.db.exec("DELETE FROM 收款年月性质对应科目设置 WHERE 性质 = '收历年'");
       },
       "B1 0201", "【物业费】202312月没有“收历年”的收款年月性质对应科目设置"},
      {"item with no nature setting at all",
       [](Refusal& f) {
         f.routine("0201", "202403");
         f.db.exec("UPDATE WYZJ SET ZJ_LX = '02' WHERE 发票号码 = '0201'");
       },
       "B1 0201", "【停车费】202403月没有“收当年”的收款年月性质对应科目设置"},
      {"nature setting whose account is missing",
       [](Refusal& f) {
         f.routine("0201", "202405");
         f.db.exec("DELETE FROM 财务科目 WHERE 科目代号 = '2203'");
       },
       "B1 0201", "【预收当年物业费】的科目2203不在财务科目中"},
      {"routine line with no receivable behind it",
       [](Refusal& f) {
         f.routine("0201", "202403");
         f.db.exec("DELETE FROM WYZJ WHERE 发票号码 = '0201'");
       },
       "B1 0201", "【物业费】没有对应的应收帐款"},
      {"receipt without printed lines",
       [](Refusal& f) {
         f.plain("0201");
         f.db.exec("DELETE FROM 票据开票数据 WHERE 票据编号 = '0201'");
       },
       "B1 0201", "没有开票明细"},
      {"routine lines short of their receipt",
       [](Refusal& f) {
         f.routine("0201", "202403");
         f.db.exec("UPDATE 票据 SET 金额 = 560 WHERE 票据编号 = '0201'");
       },
       "B1 0201", "开票明细金额合计530.00与票据金额560.00不符"},
      {"routine lines' VAT short of their receipt's",
       [](Refusal& f) {
         f.routine("0201", "202403");
         f.db.exec("UPDATE 票据 SET 税额 = 31 WHERE 票据编号 = '0201'");
       },
       "B1 0201", "开票明细税额合计30.00与票据税额31.00不符"},
      {"pre-issued invoice without printed lines",
       [](Refusal& f) {
         R x;
         x.no = "0201";
         x.issued = "2024-03-05";
         x.preIssued = true;
         f.receipt(x);
         f.db.exec("DELETE FROM 票据开票数据 WHERE 票据编号 = '0201'");
       },
       "B1 0201", "没有开票明细"},
      {"refund booked on a missing account",
       [](Refusal& f) {
         R x;
         x.no = "0201";
         x.issued = x.collected = "2024-02-10";
         x.collectStamp = x.taxStamp = "I202402000001";
         x.refunded = "2024-03-12";
         f.receipt(x);
         f.db.exec("UPDATE 票据开票数据 SET 科目代号 = '6099' WHERE 票据编号 = '0201'");
       },
       "B1 0201", "【场地费】的科目6099不在财务科目中"},
  };
  for (const Case& c : cases)
    for (bool manyOffices : {false, true}) {
      SCOPED_TRACE(c.name + std::string(manyOffices ? ", beside another office's receipts" : ""));
      for (const char* table : {"票据", "票据开票数据", "WYZJ", "收入凭证", "收款年月性质对应科目设置", "财务科目",
                                "SetupSFXM", "收款方式列表", "设置管理处", "票据类型", "票据入库单", "票据自定义格式"})
        db.exec(QString("DELETE FROM ") + table);
      SetUp();
      // A sound receipt beside it is not booked either.
      const qint64 sound = plain("0100");
      c.arrange(*this);
      if (manyOffices) otherOffice();
      try {
        生成收入凭证(db, input());
        ADD_FAILURE() << "built";
      } catch (const 凭证缺科目& e) {
        ASSERT_EQ(e.票据.size(), 1u);
        EXPECT_EQ(e.票据[0].入库单编号 + " " + e.票据[0].票据编号, c.receipt);
        EXPECT_EQ(e.票据[0].原因, QStringList{c.why});
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains(c.receipt + "：" + c.why)) << text.toStdString();
        EXPECT_FALSE(text.contains("0100")) << text.toStdString();
      }
      EXPECT_FALSE(anyStamp());
      EXPECT_TRUE(stampsOf(sound).empty());
    }
}

TEST_F(Refusal, AReceiptWithoutLinesIsNamedAsAMissingAccountIs) {
  plain("0601");
  db.exec("DELETE FROM 票据开票数据 WHERE 票据编号 = '0601'");
  try {
    生成收入凭证(db, input());
    ADD_FAILURE() << "built";
  } catch (const 凭证缺科目& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              "以下票据有金额找不到凭证科目，凭证不能生成，票据未作凭证标记：\nB1 0601：没有开票明细"
              "\n请补全票据的开票明细后重新获取数据。");
  }
  // Beside a missing account, both are named and both remedies offered.
  plain("0602");
  db.exec("UPDATE 票据开票数据 SET 科目代号 = '6099' WHERE 票据编号 = '0602'");
  try {
    生成收入凭证(db, input());
    ADD_FAILURE() << "built";
  } catch (const 凭证缺科目& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              "以下票据有金额找不到凭证科目，凭证不能生成，票据未作凭证标记：\nB1 0601：没有开票明细"
              "\nB1 0602：【场地费】的科目6099不在财务科目中"
              "\n请补全财务科目、收款年月性质对应科目设置、收费项目的应税科目或票据的开票明细后重新获取数据。");
  }
  EXPECT_FALSE(anyStamp());
}

TEST_F(Refusal, ZeroAmountsAndReceiptsOutsideTheScopeDoNotRefuse) {
  // No VAT: an empty tax account loses nothing.
  R x;
  x.no = "0301";
  x.issued = x.collected = "2024-03-10";
  x.tax = "0";
  receipt(x);
  db.exec("UPDATE 票据开票数据 SET 应税科目 = NULL WHERE 票据编号 = '0301'");
  // Another department's and a voided receipt's missing accounts are not this voucher's.
  x.no = "0302";
  x.tax = "60";
  x.dept = "D02";
  receipt(x);
  x.no = "0303";
  x.dept = "D01";
  x.voided = "2024-03-11";
  receipt(x);
  db.exec("UPDATE 票据开票数据 SET 科目代号 = '6099', 应税科目 = NULL WHERE 票据编号 IN ('0302', '0303')");
  // A receipt of nothing without lines has nothing to lose.
  x.no = "0304";
  x.voided.clear();
  x.amount = x.tax = "0";
  receipt(x);
  db.exec("DELETE FROM 票据开票数据 WHERE 票据编号 = '0304'");
  const 收入凭证草稿 v = 生成收入凭证(db, input());
  EXPECT_EQ(lines(v), (std::map<QString, QString>{{"场地费@6051", "1060.00"}}));
  // Its VAT of nil is stamped with the collection: nothing is lost.
  std::set<int> roads;
  for (const 票据印记& m : v.印记) roads.insert(int(m.道));
  EXPECT_EQ(roads, (std::set<int>{int(票据道::收款), int(票据道::税额)}));
}

TEST_F(Refusal, EveryLinePresentBooksNetIncomeAndVatOfEveryStampedReceipt) {
  otherOffice();
  const qint64 a = plain("0401");
  const qint64 b = routine("0402", "202403");
  const qint64 c = routine("0403", "202405");
  const qint64 d = routine("0404", "202312");
  for (qint64 id : {a, b, c, d}) db.exec("UPDATE 票据 SET 收款方式 = 'POS' WHERE ID = ?", {id});
  // A routine line stored without its mark is booked through its rows too.
  db.exec("UPDATE 票据开票数据 SET 非日常 = NULL WHERE 票据ID = ?", {c});
  收入凭证输入 in = input({"POS"});
  in.计手续费 = true;
  in.方式名称 = "POS";
  in.手续费科目代号 = "6603";
  in.手续费科目名称 = "财务费用-手续费";
  in.手续费 = Money::parseOrZero("0.006");
  const 收入凭证草稿 v = 生成收入凭证(db, in);
  // Written out from the receipts: net 1000 + 3 × 500, VAT 60 + 3 × 30.
  EXPECT_EQ(lines(v), (std::map<QString, QString>{{"场地费@6051", "1000.00"},
                                                  {"收当年物业费@6001", "500.00"},
                                                  {"预收当年物业费@2203", "500.00"},
                                                  {"收历年物业费@6002", "500.00"},
                                                  {"增值税额@2221", "150.00"},
                                                  {"POS手续费@6603", "-15.90"}}));  // 0.006 × 2650.00
  const 保存结果 s = 保存收入凭证(db, v, "POS", clerk());
  for (qint64 id : {a, b, c, d})
    EXPECT_EQ(stampsOf(id), (std::set<QString>{"收款=" + s.凭证编号, "税额=" + s.凭证编号})) << id;
  // The credit lines other than the fee carry every stamped receipt's amount,
  // net income plus VAT, to the cent.
  const Money stamped = Money::fromVariant(
      db.scalar("SELECT SUM(金额) FROM 票据 WHERE 收款凭证编号 = ? AND 税额凭证编号 = ?", {s.凭证编号, s.凭证编号}));
  const Money credited = Money::fromVariant(
      db.scalar("SELECT SUM(贷方金额) FROM 收入凭证明细 WHERE 凭证ID = ? AND 摘要 <> 'POS手续费'", {s.ID}));
  EXPECT_EQ(stamped.toString2(), "2650.00");
  EXPECT_EQ(credited.toString2(), "2650.00");
  EXPECT_EQ(Money::fromVariant(db.scalar("SELECT 金额 FROM 收入凭证 WHERE ID = ?", {s.ID})).toString2(), "2634.10");
  // The fee by the method's stored rate is what its stamps give again.
  EXPECT_EQ(收入凭证差异(db, s.凭证编号), QStringList());
}

// Through the window: 获取数据 shows the refusal and leaves nothing to save.
TEST_F(Refusal, TheWindowShowsTheRefusalAndSavesNothing) {
  plain("0501");
  db.exec("UPDATE 票据开票数据 SET 应税科目 = '22210101' WHERE 票据编号 = '0501'");
  登录测试用户();
  数据库连接 = db;
  WindowRegistry& r = windowRegistry();
  if (!r.has("frm收入凭证")) vouchers::register_windows(r);
  auto* w = dynamic_cast<frm收入凭证*>(r.get("frm收入凭证"));
  ASSERT_NE(w, nullptr);
  r.show(w, OpenHow::Front);
  w->DTPicker1->setDate(cutoff);
  w->Option1[0]->setChecked(true);
  w->ImageCombo1->setCurrentIndex(w->ImageCombo1->findText("现金"));
  MsgBoxScript boxes;
  boxes.expect(
      "以下票据有金额找不到凭证科目，凭证不能生成，票据未作凭证标记：\nB1 "
      "0501：【场地费】的应税科目22210101不在财务科目中"
      "\n请补全财务科目、收款年月性质对应科目设置或收费项目的应税科目后重新获取数据。",
      vbOK, "系统提示");
  w->Command2->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->Label6[0]->text(), "总计：0.00");
  w->Command3_Click();
  EXPECT_EQ(count("收入凭证"), 0);
  EXPECT_FALSE(anyStamp());
  r.closeAll();
  数据库连接 = Database();
}
