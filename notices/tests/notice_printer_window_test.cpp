// The notice window's drawing side: choosing a format loads its layout (and
// refuses a malformed layout file), a click on a notice draws it, a click on
// the page halves it, the navigation buttons, printing a range into a PDF
// file through the print dialog, and the detail pane with its filter.
#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/print_output.h"
#include "notices/notices.h"
#include "notices/payment_notice_window.h"
#include "notices/tests/payment_notice_fixture.h"
#include "output/output.h"
#include "tests/support/export_dialog.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/screenshot.h"
#include "tests/support/user.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/window_registry.h"

using namespace notices;
using namespace payment_notice_fixture;

namespace {

class NoticePrinterWindow : public NoticeFixture {
 protected:
  void SetUp() override {
    NoticeFixture::SetUp();
    Database& db = t.db();
    const char* parties[] = {"甲公司", "乙公司", "丙公司"};
    for (int i = 0; i < 3; ++i) {
      const QString no = QString("C%1").arg(i + 1);
      contract(no, parties[i], {室A1});
      const qint64 id = db.insert(
          "INSERT INTO 收费通知单信息 (单据年月, 本月应收, 合同编号, 生成日期, 格式, 通用格式) VALUES "
          "('200511', ?, ?, '2005-11-20 00:00:00', ?, ?)",
          {100 * (i + 1), no, i == 2 ? "能耗费通知单" : "租赁通知单", i == 2 ? "能耗费通知单" : "租赁通知单"}, "ID");
      db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 表具编号, 单价, 实耗数, 收费通知ID) "
              "VALUES (?, '03', '200511', ?, 'M1', 0.25, 13, ?)",
              {no, 100 * (i + 1), id});
    }
    db.exec("INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, "
            "dFontsize, sDataType) VALUES ('租赁通知单', '合计金额', 7, -1, 150, 40, 0, 0, '宋体', 10, 'C')");
    db.exec("INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (90, '坏格式', 0)");  // no element rows
    db.exec("INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (91, '文件格式', 0)");
    // Names a file can carry on this system, and one that climbs out of the folder.
    db.exec("INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (92, ' 文件:格式?', 0)");
    db.exec("INSERT INTO 通知单类型 (ID, 类型名称, 按显示名) VALUES (93, '../文件格式', 0)");
    WindowRegistry& reg = windowRegistry();
    if (!reg.has(k通知单打印窗口)) register_windows(reg);
    w = dynamic_cast<frm付款通知单打印*>(reg.get(k通知单打印窗口));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(reg.show(w, OpenHow::Front), w);
  }
  void TearDown() override {
    print_output::setDialogRunner({});
    windowRegistry().closeAll();
    NoticeFixture::TearDown();
  }
  void list(const QString& format) {
    choose(w->Combo2, "01 晴廊中心");
    choose(w->Combo1, format);
    w->Text5[0]->setText("200511");
    choose(w->Combo3, "晴廊路88号A座");
    w->Combo3_Click();
  }
  QStringList drawn() { return drawnTexts(w->picPrint); }
  frm付款通知单打印* w = nullptr;
};

TEST_F(NoticePrinterWindow, ClickDrawsZoomHalvesNavigationMoves) {
  MsgBoxScript boxes;
  list("租赁通知单");
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_FALSE(w->Command7->isEnabled());
  EXPECT_EQ(w->picPrint->宽毫米(), 210);
  EXPECT_EQ(w->picPrint->高毫米(), 140);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 3);
  w->MSFlexGrid1->setRow(2);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(drawn(), QStringList({"乙公司", "200.00"}));
  EXPECT_EQ(w->panelText(1), "共有 2 张单据,显示第 2 张");
  w->picPrint_Click();
  EXPECT_EQ(w->panelText(3), "50%");
  EXPECT_EQ(w->picPrint->宽毫米(), 105);
  const auto items = w->picPrint->画布().items();
  ASSERT_FALSE(items.empty());
  EXPECT_DOUBLE_EQ(items[0].x, 10);
  EXPECT_DOUBLE_EQ(items[0].font.size, 5);
  saveScreenshot(w, "notice_preview_half");
  // A click on the list comes back to full size.
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  EXPECT_EQ(w->panelText(3), "100%");
  EXPECT_EQ(drawn(), QStringList({"甲公司", "100.00"}));
  w->Command6_Click(1);  // previous on row 1 stays on row 1
  EXPECT_EQ(w->MSFlexGrid1->Row(), 1);
  w->Command6_Click(3);
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  EXPECT_EQ(drawn(), QStringList({"乙公司", "200.00"}));
  EXPECT_TRUE(boxes.done());
}

// A notice whose rows come to nothing is not drawn after a click on the
// list, which says so; the navigation buttons draw it all the same.
TEST_F(NoticePrinterWindow, ANoticeOfNothingIsToldOnAClickAndDrawnByTheButtons) {
  Database& db = t.db();
  contract("C4", "丁公司", {室A1});
  const qint64 id = db.insert(
      "INSERT INTO 收费通知单信息 (单据年月, 本月应收, 合同编号, 生成日期, 格式, 通用格式) VALUES "
      "('200511', 0, 'C4', '2005-11-20 00:00:00', '租赁通知单', '租赁通知单')",
      {}, "ID");
  db.exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES ('C4', '03', '200511', 0, ?)", {id});
  MsgBoxScript boxes;
  w->show();
  list("租赁通知单");
  int row = 0;
  for (int r = 1; r < w->MSFlexGrid1->Rows(); ++r)
    if (w->MSFlexGrid1->TextMatrix(r, 2) == "丁公司") row = r;
  ASSERT_GT(row, 0);
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 4);
  // Its neighbour, and the button that moves from there onto it.
  const int other = row == 1 ? 2 : row - 1;
  QPushButton* onto = w->Command6[row == 1 ? 1 : 2];
  // Another notice on the page first: the click clears it.
  user::clickCell(w->MSFlexGrid1, other, 1);
  ASSERT_FALSE(drawn().isEmpty());
  boxes.expect("所选客户本期【200511】无缴费数据！", vbOK, "系统提示");
  user::clickCell(w->MSFlexGrid1, row, 1);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
  ASSERT_FALSE(boxes.calls().empty());
  EXPECT_EQ(boxes.calls().back().icon(), vbInformation);
  EXPECT_TRUE(drawn().isEmpty());
  EXPECT_EQ(w->panelText(1), QString("共有 %1 张单据,显示第 %2 张").arg(w->MSFlexGrid1->Rows() - 1).arg(row));
  // The buttons move onto it and draw it, its total of 0 included.
  user::clickCell(w->MSFlexGrid1, other, 1);
  ASSERT_FALSE(drawn().isEmpty());
  user::click(onto);
  EXPECT_EQ(w->MSFlexGrid1->Row(), row);
  EXPECT_EQ(drawn(), QStringList({"丁公司", "0.00"}));
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

// The preview page in its area (millimetres): centred where it fits; a bar
// where it overhangs, ranged 7 mm beyond the overhang; a vertical bar brings
// the horizontal one when the page no longer fits beside it (7 mm). The
// bars only move the page, and back at full size from 50 % the page is
// placed again.
TEST_F(NoticePrinterWindow, ThePreviewPageSitsInItsAreaWithTheBarsItNeeds) {
  MsgBoxScript boxes;
  list("租赁通知单");
  const double s = 预览页::每毫米像素();
  检查预览页(w, k预览页情形,
             [this](double pw, double ph) {
               // Stored to the thousandth, never above the size asked for.
               const double w0 = std::floor(pw * 1000) / 1000, h0 = std::floor(ph * 1000) / 1000;
               t.db().exec("UPDATE 通知单类型 SET 纸宽 = ?, 纸长 = ? WHERE 类型名称 = '租赁通知单'",
                           {QString::number(w0, 'f', 3), QString::number(h0, 'f', 3)});
               choose(w->Combo1, "能耗费通知单");
               choose(w->Combo1, "租赁通知单");
               return std::pair{w0, h0};
             });
  // 10 mm wider: dragging the thumb moves the page and draws nothing again.
  w->Combo3_Click();  // the format's choice emptied the notice list
  ASSERT_GT(w->MSFlexGrid1->Rows(), 1);
  w->MSFlexGrid1->setRow(1);
  w->MSFlexGrid1_Click();
  const int drawnAtStart = int(w->picPrint->画布().items().size());
  ASSERT_GT(drawnAtStart, 0);
  w->HScroll1->setSliderDown(true);
  w->HScroll1->setSliderPosition(6);
  w->HScroll1->setSliderDown(false);
  EXPECT_NEAR(w->picPrint->x() / s, -6, 0.5);
  EXPECT_EQ(int(w->picPrint->画布().items().size()), drawnAtStart);
  // At 50 % the half page fits and is centred; back at full size it gets its
  // bar again, its left edge at 0.
  w->picPrint_Click();
  EXPECT_EQ(w->panelText(3), "50%");
  EXPECT_FALSE(w->HScroll1->isVisible());
  w->Command6_Click(0);
  EXPECT_EQ(w->panelText(3), "100%");
  EXPECT_TRUE(w->HScroll1->isVisible());
  EXPECT_EQ(w->HScroll1->value(), 0);
  EXPECT_NEAR(w->picPrint->x() / s, 0, 0.5);
  EXPECT_TRUE(boxes.done()) << boxes.texts().join("|").toStdString();
}

TEST_F(NoticePrinterWindow, PrintsTheChosenRangeIntoAPdfFile) {
  MsgBoxScript boxes;
  list("租赁通知单");
  QTemporaryDir dir;
  const QString file = dir.filePath("range.pdf");
  printPagesToPdf(file, 2, 2, [](QPrintDialog& dialog) { EXPECT_EQ(dialog.maxPage(), 2); });
  w->Command3_Click();
  EXPECT_EQ(w->MSFlexGrid1->Row(), 2);
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
  // Cancelled: nothing printed, nothing said.
  pdf.close();
  ASSERT_TRUE(QFile::remove(file));
  print_output::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
  w->Command3_Click();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(boxes.done());
  print_output::currentPrinter().setOutputFileName({});
  print_output::currentPrinter().setPrintRange(QPrinter::AllPages);
}

TEST_F(NoticePrinterWindow, AFormatRowWithoutElementsLoadsAnEmptyLayoutAndNoFile) {
  textfile::writeText(settings::dataPath("坏格式Print.INI"), "文字0,4,-1,1.0,1.0,0,0,宋体,9,文件\r\n");
  MsgBoxScript boxes;
  list("租赁通知单");
  choose(w->Combo1, "坏格式");
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_TRUE(w->版面.元素.empty());
  EXPECT_EQ(w->picPrint->宽毫米(), 0);
  EXPECT_EQ(w->picPrint->高毫米(), 0);
  EXPECT_FALSE(QFile::exists(settings::dataPath("坏格式.INI")));
}

TEST_F(NoticePrinterWindow, AFormatWithoutItsRowReadsItsFiles) {
  // The format's files start absent, whatever another test left in the folder.
  QFile::remove(settings::dataPath("文件格式Print.INI"));
  QFile::remove(settings::dataPath("文件格式.INI"));
  MsgBoxScript boxes;
  list("租赁通知单");
  const auto before = w->版面;
  t.db().exec("DELETE FROM 通知单类型 WHERE 类型名称 = '文件格式'");
  // No layout file: printing goes off, the loaded layout stays.
  boxes.expect("未找到文件格式Print.INI,请设置这个格式\n你不能打印单据");
  choose(w->Combo1, "文件格式");
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->版面.元素, before.元素);
  EXPECT_EQ(w->版面.纸宽, 210);
  // Values that end inside an element: an error box; the elements before stay.
  const QString line = "文字0,4,-1,1.0,1.0,0,0,宋体,9,文件\r\n";
  textfile::writeText(settings::dataPath("文件格式Print.INI"), line + "文字1,4,-1\r\n");
  choose(w->Combo1, "坏格式");
  boxes.expect("输入超出文件尾");
  choose(w->Combo1, "文件格式");
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls().back().icon(), vbCritical);
  ASSERT_EQ(w->版面.元素.size(), 1u);
  EXPECT_EQ(w->版面.元素[0].sDataType, "文件");
  // A whole file without a paper file: said, written and used.
  textfile::writeText(settings::dataPath("文件格式Print.INI"), line + line);
  choose(w->Combo1, "坏格式");
  boxes.expect("收费通知单纸张尺寸未设置\n将采用默认的100mm×100mm尺寸纸张");
  choose(w->Combo1, "文件格式");
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Command3->isEnabled());
  EXPECT_EQ(w->版面.元素.size(), 2u);
  EXPECT_EQ(w->picPrint->宽毫米(), 100);
  EXPECT_EQ(textfile::readLines(settings::dataPath("文件格式.INI")).value(0), "100,100");
}

// A format kept in files is found by its name whatever characters the name
// holds, unless the name leads out of the program's folder.
TEST_F(NoticePrinterWindow, AFileLayoutIsFoundByAnyNameThatStaysInTheFolder) {
  const QString line = "文字0,4,-1,1.0,1.0,0,0,宋体,9,文件\r\n";
  const QString odd = " 文件:格式?";
  textfile::writeText(settings::dataPath(odd + "Print.INI"), line);
  textfile::writeText(settings::dataPath(odd + ".INI"), "120,80\r\n");
  // The climbing name's file exists where it points, one folder up.
  const QString outside = settings::dataPath("../文件格式Print.INI");
  textfile::writeText(outside, line + line);
  t.db().exec("DELETE FROM 通知单类型 WHERE ID IN (92, 93)");
  MsgBoxScript boxes;
  choose(w->Combo1, odd);
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w->Command3->isEnabled());
  ASSERT_EQ(w->版面.元素.size(), 1u);
  EXPECT_EQ(w->版面.纸宽, 120);
  EXPECT_EQ(w->版面.纸长, 80);
  // The editor opens the same file, and a save writes it back.
  user::click(w->Command11);
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "文字0,4,-1,1.0,1.0,0,0,宋体,9,文件\n");
  user::click(w->Command8[1]);
  boxes.expect("未找到../文件格式Print.INI,请设置这个格式\n你不能打印单据");
  choose(w->Combo1, "../文件格式");
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->Command3->isEnabled());
  EXPECT_EQ(w->版面.元素.size(), 1u);  // the layout loaded before stays
  boxes.expect("未找到../文件格式Print.INI,请设置这个格式\n你无法修改格式文件");
  user::click(w->Command11);
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->PicTxt->isVisible());
  // An editor opened for one format writes nothing out of the folder for
  // the climbing one chosen meanwhile.
  choose(w->Combo1, odd);
  user::click(w->Command11);
  ASSERT_TRUE(w->PicTxt->isVisible());
  boxes.expect("未找到../文件格式Print.INI,请设置这个格式\n你不能打印单据");
  choose(w->Combo1, "../文件格式");
  ASSERT_TRUE(w->PicTxt->isVisible());
  boxes.expect("../文件格式Print.INI 无法写入");
  user::click(w->Command8[0]);
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(textfile::readText(outside), line + line);
  for (const QString& f : {settings::dataPath(odd + "Print.INI"), settings::dataPath(odd + ".INI"), outside})
    QFile::remove(f);
}

TEST_F(NoticePrinterWindow, TheLayoutEditorShowsSavesAndLoadsTheFormatsFile) {
  MsgBoxScript boxes;
  // No file for the chosen format: said, and the editor stays closed.
  QFile::remove(settings::dataPath("坏格式Print.INI"));
  choose(w->Combo1, "坏格式");
  boxes.expect("未找到坏格式Print.INI,请设置这个格式\n你无法修改格式文件");
  w->Command11->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_FALSE(w->PicTxt->isVisible());
  // A format whose layout is in the database: the editor shows the file's
  // lines, and saving at once gives the file back with its last line ended.
  const QString path = settings::dataPath("租赁通知单Print.INI");
  textfile::writeText(path, "客户名称,1,-1,5.0,5.0,.0,.0,宋体,9,T\r\n合同编号,1,-1,5.0,9.0,.0,.0,宋体,9,T");
  choose(w->Combo1, "租赁通知单");
  ASSERT_FALSE(w->版面.元素.empty());
  EXPECT_EQ(w->版面.元素.back().sFieldName, "合计金额");  // the database's elements
  w->Command11->click();
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "客户名称,1,-1,5.0,5.0,.0,.0,宋体,9,T\n合同编号,1,-1,5.0,9.0,.0,.0,宋体,9,T\n");
  w->Command8[0]->click();
  EXPECT_EQ(textfile::readText(path),
            "客户名称,1,-1,5.0,5.0,.0,.0,宋体,9,T\r\n合同编号,1,-1,5.0,9.0,.0,.0,宋体,9,T\r\n");
  // The file's elements now stand for the layout; the panel stays open.
  ASSERT_EQ(w->版面.元素.size(), 2u);
  EXPECT_EQ(w->版面.元素[0].sFieldName, "客户名称");
  EXPECT_EQ(w->版面.元素[1].sFieldName, "合同编号");
  EXPECT_EQ(w->版面.元素[1].dy, 9.0);
  EXPECT_TRUE(w->PicTxt->isVisible());
  w->Command8[1]->click();
  EXPECT_FALSE(w->PicTxt->isVisible());
  EXPECT_TRUE(boxes.done());
  QFile::remove(path);
}

TEST_F(NoticePrinterWindow, WithoutAFormatTheEditorOpensTheFolderOwnPrintIni) {
  MsgBoxScript boxes;
  ASSERT_EQ(w->Combo1->currentIndex(), -1);
  textfile::writeText(settings::dataPath("Print.INI"), "客户名称,1,-1,5.0,5.0,.0,.0,宋体,9,T\r\n");
  w->Command11->click();
  EXPECT_TRUE(boxes.done());
  ASSERT_TRUE(w->PicTxt->isVisible());
  EXPECT_EQ(w->Text4->toPlainText(), "客户名称,1,-1,5.0,5.0,.0,.0,宋体,9,T\n");
  QFile::remove(settings::dataPath("Print.INI"));
}

TEST_F(NoticePrinterWindow, DetailPaneListsFiltersAndKeepsToTheMode) {
  MsgBoxScript boxes;
  textfile::writeText(settings::dataPath("能耗费通知单明细清单尾部.INI"), "\r\n注：A\r\n\r\nB\r\n");
  list("能耗费通知单");
  EXPECT_TRUE(w->Command7->isEnabled());
  ASSERT_EQ(w->MSFlexGrid1->Rows(), 2);
  w->MSFlexGrid1->setRow(1);
  w->Command7_Click();
  EXPECT_TRUE(w->PicMX->isVisible());
  EXPECT_EQ(w->Text1->toPlainText(), "注：A\n\nB");
  ASSERT_EQ(w->MSFlexGrid3->Cols(), 14);
  ASSERT_EQ(w->MSFlexGrid3->Rows(), 3);  // one row and the total
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 9), "3.20");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 1), "总计");
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(2, 13), "300.00");
  saveScreenshot(w, "notice_detail_pane");
  // 保存格式 is there to press and writes nothing: the footer file is the
  // older notice window's.
  ASSERT_TRUE(w->Command14->isEnabled());
  w->Text1->setPlainText("改过的尾部");
  w->Command14->click();
  EXPECT_EQ(textfile::readText(settings::dataPath("能耗费通知单明细清单尾部.INI")), "\r\n注：A\r\n\r\nB\r\n");
  // Text typed without a choice in the list does not filter on nothing, and
  // the filter says nothing about it.
  const QString status = w->panelText(2);
  w->Text2->setText("电费");
  w->Command19_Click();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 3);
  EXPECT_EQ(w->panelText(2), status);
  // A choice filters by display name: 能耗费 is the only item.
  ASSERT_EQ(w->List3->count(), 1);
  w->List3->item(0)->setSelected(true);
  EXPECT_EQ(w->Text2->text(), "能耗费");
  EXPECT_EQ(w->明细筛选项目列表, QStringList({"能耗费"}));
  w->Command19_Click();
  EXPECT_EQ(w->MSFlexGrid3->Rows(), 3);
  // The grid still in the parking layout takes the rental one first.
  w->MSFlexGrid3->setRows(1);
  w->MSFlexGrid3->setCols(5);
  w->Command19_Click();
  EXPECT_EQ(w->MSFlexGrid3->Cols(), 14);
  EXPECT_EQ(w->MSFlexGrid3->TextMatrix(1, 9), "3.20");
  w->Command17_Click();
  EXPECT_FALSE(w->PicMX->isVisible());
  EXPECT_TRUE(boxes.done());
}

// The detail filter's keys and names come from the entries clicked in the
// item list, and stay through a change of format until the list is clicked
// again.
TEST_F(NoticePrinterWindow, TheDetailFilterKeepsItsChoiceThroughAFormatChange) {
  MsgBoxScript boxes;
  list("能耗费通知单");
  user::clickCell(w->MSFlexGrid1, 1, 1);
  user::click(w->Command7);
  user::click(w->Command18);
  ASSERT_TRUE(w->List3->isVisible());
  user::clickRow(w->List3, 0);
  EXPECT_EQ(w->Text2->text(), "能耗费");
  EXPECT_EQ(w->明细筛选项目列表, QStringList({"能耗费"}));
  user::click(w->Command19);
  EXPECT_FALSE(w->List3->isVisible());
  // Another format refills the item list; the filter stays as chosen.
  choose(w->Combo1, "租赁通知单");
  ASSERT_EQ(w->List3->count(), 3);
  EXPECT_EQ(w->Text2->text(), "能耗费");
  EXPECT_EQ(w->明细筛选项目列表, QStringList({"能耗费"}));
  // Item by item, the key is the code and the name what follows it.
  user::click(w->Command18);
  user::clickRow(w->List3, 0);
  EXPECT_EQ(w->Text2->text(), "租金");
  EXPECT_EQ(w->明细筛选项目列表, QStringList({"01"}));
  EXPECT_TRUE(boxes.done());
}

// 导出明细 titles the workbook by column 2 of the notice list's current row:
// the customer of the notice shown, or, with no notice listed, the heading
// of that column.
TEST_F(NoticePrinterWindow, TheDetailExportIsTitledByTheNoticeListsCurrentRow) {
  if (!windowRegistry().has("frmToExcel")) output::register_windows(windowRegistry());
  MsgBoxScript boxes;
  struct Case {
    bool listed;
    QString title;
  };
  for (const Case& c : {Case{false, QString("客户姓名") + QString(10, ' ') + "明细清单"}, Case{true, "丙公司明细清单"}}) {
    SCOPED_TRACE(c.title.toStdString());
    if (c.listed) list("能耗费通知单");
    else choose(w->Combo1, "能耗费通知单");
    ASSERT_EQ(w->MSFlexGrid1->Rows(), c.listed ? 2 : 1);
    if (c.listed) user::clickCell(w->MSFlexGrid1, 1, 1);
    user::click(w->Command7);
    ASSERT_TRUE(w->PicMX->isVisible());
    const 导出对话框所见 d = 打开导出对话框([&] { user::click(w->Command15); });
    ASSERT_TRUE(d.seen);
    EXPECT_TRUE(d.modal);
    EXPECT_EQ(d.title, c.title);
    EXPECT_EQ(d.sheet, "客户信息一览表");
    EXPECT_EQ(d.tag, "");
    EXPECT_EQ(d.ticks, QStringList(14, "√"));
    user::click(w->Command17);
  }
  EXPECT_TRUE(boxes.done());
}

TEST_F(NoticePrinterWindow, TheDetailPaneFollowsThePreviewAreaWhenTheLeftPanelHidesAndShows) {
  MsgBoxScript boxes;
  list("能耗费通知单");
  w->MSFlexGrid1->setRow(1);
  w->Command7->click();
  ASSERT_TRUE(w->PicMX->isVisible());
  const int narrow = w->PicMX->width();
  EXPECT_EQ(w->PicMX->x(), w->PicBOX->x());
  // The grid 400 twips in and 800 narrower than the pane, the greeting and
  // the footer on its left, the footer 50 twips under it.
  const int inside = w->PicMX->contentsRect().x();
  auto place = [&] {
    return QList<int>{w->MSFlexGrid3->x() - inside,
                      w->PicMX->width() - w->MSFlexGrid3->width(),
                      w->Label8->x() - w->MSFlexGrid3->x(),
                      w->Text1->x() - w->MSFlexGrid3->x(),
                      w->Text1->y() - (w->MSFlexGrid3->y() + w->MSFlexGrid3->height()),
                      w->Text1->width() - w->MSFlexGrid3->width()};
  };
  const QList<int> placed{27, 53, 0, 0, 3, 0};
  EXPECT_EQ(place(), placed);
  // Opened beside the left panel: as wide as the window less the panel and
  // 20 twips more, over the preview area and the bottom strip; the grid as
  // high as the panel less its top and 2,000 twips; the bar at the bottom.
  const QWidget* leftPane = w->findChild<QWidget*>("LeftPane");
  ASSERT_NE(leftPane, nullptr);
  EXPECT_EQ(narrow, w->body()->width() - leftPane->width() + 1);
  EXPECT_EQ(w->PicMX->y(), w->PicBOX->y());
  EXPECT_EQ(w->PicMX->height(), w->PicBOX->height() + w->Picture2->height());
  EXPECT_EQ(w->MSFlexGrid3->height(), w->PicMX->height() - w->PicMX->y() - 133);
  EXPECT_EQ(w->PicmxAction->geometry().bottom(), w->PicMX->contentsRect().bottom());
  EXPECT_EQ(w->PicmxAction->width(), w->PicMX->contentsRect().width());
  w->Command29->click();
  EXPECT_GT(w->PicMX->width(), narrow);
  EXPECT_EQ(w->PicMX->width(), w->PicBOX->width());
  EXPECT_EQ(w->PicMX->x(), w->PicBOX->x());
  EXPECT_EQ(place(), placed);
  const int wideGrid = w->MSFlexGrid3->width();
  EXPECT_TRUE(w->Command28->isVisible());
  w->Command28->click();
  // Restoring gives the panel the preview area's place; the grid and the
  // footer box keep their width until the panel opens again.
  EXPECT_EQ(w->PicMX->width(), w->PicBOX->width());
  EXPECT_LT(w->PicMX->width(), narrow);
  EXPECT_EQ(w->PicMX->x(), w->PicBOX->x());
  EXPECT_EQ(w->MSFlexGrid3->width(), wideGrid);
  EXPECT_EQ(w->Text1->width(), wideGrid);
  EXPECT_TRUE(w->PicMX->isVisible());
  w->Command17->click();
  w->Command7->click();
  EXPECT_EQ(w->PicMX->width(), narrow);
  EXPECT_EQ(place(), placed);
  EXPECT_TRUE(boxes.done());
}

}  // namespace
