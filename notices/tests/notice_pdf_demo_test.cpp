// On the demo data, on a workstation without a printer: 付费通知单打印
// generates the notice of a contract and writes it to a PDF file through the
// output chooser; the notice's receivable rows carry the notice.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <tuple>

#include "demo/demo_data.h"
#include "notices/notices.h"
#include "notices/payment_notice_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/pdf_output.h"
#include "tests/support/test_database.h"
#include "tests/support/test_session.h"
#include "toolkit/ui/window_registry.h"

namespace {

TEST(NoticePdfDemo, ANoticeIsWrittenToPdfWithoutAPrinter) {
  // The demo writes its layout files into the data folder: a folder of its
  // own, so that the other tests of this program keep theirs.
  QTemporaryDir data;
  struct Restore {
    QByteArray dataDir = qgetenv("QL_DATA_DIR");
    ~Restore() {
      windowRegistry().closeAll();
      数据库连接 = Database();
      qputenv("QL_DATA_DIR", dataDir);
    }
  } restore;
  qputenv("QL_DATA_DIR", data.path().toLocal8Bit());
  TestDatabase t;
  ASSERT_TRUE(demo::loadIfEmpty(t.db()));
  数据库连接 = t.db();
  登录测试用户();
  WindowRegistry& reg = windowRegistry();
  if (!reg.has(k通知单打印窗口)) notices::register_windows(reg);
  QTemporaryDir dir;
  PdfWithoutPrinter pdf(dir.filePath("通知单.pdf"));
  {
    auto* w = dynamic_cast<frm付款通知单打印*>(reg.get(k通知单打印窗口));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w->Combo2->setCurrentIndex(w->Combo2->findText("01 ", Qt::MatchStartsWith));
    w->Combo1->setCurrentIndex(w->Combo1->findText("租赁通知单"));
    ASSERT_GE(w->Combo1->currentIndex(), 0);
    w->Command4_Click();
    // Every contract due this month.
    const qint64 before = dbvalue::integer(t.db().scalar("SELECT COALESCE(MAX(ID), 0) FROM 收费通知单信息"));
    w->Check3->setChecked(true);
    boxes.expect("您确定要生成付款通知单吗？", vbYes, "系统提示");
    w->Command2_Click();
    const qint64 made = dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 收费通知单信息 WHERE ID > ?", {before}));
    ASSERT_GT(made, 0) << boxes.texts().join(" | ").toStdString();
    // Each new notice's receivable rows carry it.
    EXPECT_EQ(dbvalue::integer(t.db().scalar(
                  "SELECT COUNT(*) FROM 收费通知单信息 n WHERE n.ID > ? AND NOT EXISTS "
                  "(SELECT 1 FROM WYZJ w WHERE w.收费通知ID = n.ID)",
                  {before})),
              0);
    // The list of the first building with notices.
    for (int i = 0; i < w->Combo3->count() && w->MSFlexGrid1->Rows() <= 1; ++i) {
      w->Combo3->setCurrentIndex(i);
      w->Combo3_Click();
    }
    ASSERT_GT(w->MSFlexGrid1->Rows(), 1);

    w->Command3_Click();
    ASSERT_EQ(pdf.asked.size(), 1u);
    EXPECT_TRUE(pdf.asked[0].printers.isEmpty());
    const QByteArray bytes = pdf.written();
    EXPECT_TRUE(bytes.startsWith("%PDF")) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(pdfPageCount(bytes), w->MSFlexGrid1->Rows() - 1);
    EXPECT_GE(pdfPageCount(bytes), 1);
    for (const QString& text : boxes.texts()) EXPECT_FALSE(text.contains("失败") || text.contains("错误")) << text.toStdString();
    // The demo's other formats draw from their rows in the database as well.
    for (const auto& [format, width, length] :
         {std::tuple<QString, double, double>{"能耗费通知单", 210, 297}, {"停车通知单", 180, 100}}) {
      w->Combo1->setCurrentIndex(w->Combo1->findText(format));
      EXPECT_GE(w->版面.元素.size(), 8u) << format.toStdString();
      EXPECT_EQ(w->picPrint->宽毫米(), width) << format.toStdString();
      EXPECT_EQ(w->picPrint->高毫米(), length) << format.toStdString();
      EXPECT_TRUE(w->Command3->isEnabled()) << format.toStdString();
    }
    reg.closeAll();
  }
}

}  // namespace
