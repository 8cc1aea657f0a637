#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include "common/session.h"
#include "output/excel_export.h"
#include "output/excel_export_window.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/zip_entries.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/office/workbook_writer.h"
#include "toolkit/ui/file_dialog.h"

using office::CellRange;

namespace {

// A report grid with two heading rows: "收费" over "应收" and "实收", and
// "备注" in both heading rows; then the body rows.
void fillReport(FlexGrid& g, int bodyRows) {
  g.setCols(4);
  g.setRows(2 + bodyRows);
  g.setFixedRows(2);
  g.setRowTexts(0, {"房号", "收费", "收费", "备注"});
  g.setRowTexts(1, {"房号", "应收", "实收", "备注"});
  g.setColWidth(0, 1200);
  g.setColWidth(1, 1500);
  g.setColWidth(2, 18000);
  g.setColWidth(3, 2400);
  for (int r = 0; r < bodyRows; ++r)
    g.setRowTexts(2 + r, {QString("A%1").arg(r, 4, 10, QChar('0')), QString::number(r) + ".50", "0", "备'注"});
}

struct Dialogs {
  ~Dialogs() {
    filedialog::setRunner(nullptr);
    frmToExcel::显示工作簿() = [](const QString&) {};
  }
};

}  // namespace

TEST(ExcelExport, TwoThousandRowsWithMergedHeadings) {
  QTemporaryDir dir;
  FlexGrid g;
  fillReport(g, 2000);
  Excel输出选项 o;
  o.文件 = dir.filePath("report.xlsx");
  o.工作表 = "收款";
  o.标题 = "收款汇总表";
  o.副标题 = "2024年1月";
  o.日期 = QDate(2024, 2, 3);
  o.列 = {0, 1, 2, 3};
  QString error;
  ASSERT_TRUE(网格输出到工作簿(g, o, &error)) << error.toStdString();

  office::SheetReader reader;
  ASSERT_TRUE(reader.open(o.文件, &error)) << error.toStdString();
  ASSERT_EQ(reader.sheetNames(), QStringList({"Sheet1", "收款"}));
  const office::ReadSheet& s = reader.sheet(1);
  EXPECT_EQ(s.text(0, 0), "收款汇总表");
  EXPECT_EQ(s.text(1, 0), "2024年1月");
  EXPECT_EQ(s.text(2, 0), "打印日期：2024年02月03日");
  // Headings from sheet row 4; "收费" merged across, "房号" and "备注" down.
  EXPECT_EQ(s.text(3, 1), "收费");
  EXPECT_EQ(s.text(3, 2), "");
  EXPECT_EQ(s.text(4, 1), "应收");
  EXPECT_EQ(s.text(4, 2), "实收");
  EXPECT_EQ(s.mergeAt(3, 2), (CellRange{3, 1, 3, 2}));
  EXPECT_EQ(s.mergeAt(4, 0), (CellRange{3, 0, 4, 0}));
  EXPECT_EQ(s.mergeAt(4, 3), (CellRange{3, 3, 4, 3}));
  EXPECT_EQ(s.text(4, 0), "");
  EXPECT_EQ(s.mergeAt(0, 3), (CellRange{0, 0, 0, 3}));
  EXPECT_EQ(s.mergeAt(2, 3), (CellRange{2, 0, 2, 3}));
  EXPECT_FALSE(s.mergeAt(5, 1).has_value());
  // Every body row, codes kept as text, amounts as numbers with their decimals.
  EXPECT_EQ(s.text(5, 0), "A0000");
  EXPECT_EQ(s.text(2004, 0), "A1999");
  EXPECT_EQ(s.text(2004, 1), "1999.50");
  EXPECT_EQ(s.number(2004, 1), 1999.5);
  EXPECT_EQ(s.text(2004, 3), "备'注");
  EXPECT_EQ(s.text(2005, 0), "");
  // Widths: twips / 120, at most 140.
  // (the file keeps a width that fills whole pixels: 12.5 is stored as 12.57)
  EXPECT_NEAR(s.columnWidths.at(0), 10, 0.1);
  EXPECT_NEAR(s.columnWidths.at(1), 12.5, 0.1);
  EXPECT_NEAR(s.columnWidths.at(2), 140, 0.1);
  EXPECT_NEAR(s.columnWidths.at(3), 20, 0.1);
  // Borders and sizes on the table, title sizes, alignment.
  EXPECT_EQ(s.cell(2004, 3)->style.border, true);
  EXPECT_EQ(s.cell(2004, 3)->style.fontSize, 10.5);
  EXPECT_EQ(s.cell(0, 0)->style.fontSize, 14);
  EXPECT_EQ(s.cell(2, 0)->style.hAlign, office::HAlign::Right);
  EXPECT_EQ(s.cell(3, 1)->style.hAlign, office::HAlign::Center);
}

TEST(ExcelExport, OnlyTickedColumnsInTheirOrder) {
  QTemporaryDir dir;
  FlexGrid g;
  fillReport(g, 3);
  Excel输出选项 o{dir.filePath("cols.xlsx"), "表", "标题", "", QDate(2024, 1, 1), {0, 3}};
  QString error;
  ASSERT_TRUE(网格输出到工作簿(g, o, &error)) << error.toStdString();
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(o.文件));
  const office::ReadSheet& s = reader.sheet(1);
  EXPECT_EQ(s.text(5, 0), "A0000");
  EXPECT_EQ(s.text(5, 1), "备'注");
  EXPECT_EQ(s.text(5, 2), "");
  EXPECT_EQ(s.mergeAt(0, 1), (CellRange{0, 0, 0, 1}));
}

TEST(ExcelExport, ANewWorkbookHoldsItsDefaultFirstSheetBeforeTheNamedOne) {
  QTemporaryDir dir;
  FlexGrid g;
  fillReport(g, 1);
  struct Case {
    const char* sheet;
    QStringList names;
  } const cases[] = {
      {"收款", {"Sheet1", "收款"}},
      // The named sheet is the default one.
      {"Sheet1", {"Sheet1"}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    Excel输出选项 o{dir.filePath(QString("new%1.xlsx").arg(++i)), c.sheet, "标题", "", QDate(2024, 1, 1), {0, 1}};
    QString error;
    ASSERT_TRUE(网格输出到工作簿(g, o, &error)) << error.toStdString();
    office::SheetReader reader;
    ASSERT_TRUE(reader.open(o.文件));
    ASSERT_EQ(reader.sheetNames(), c.names);
    const office::ReadSheet& named = reader.sheet(int(c.names.size()) - 1);
    EXPECT_EQ(named.text(0, 0), "标题");
    EXPECT_EQ(named.text(5, 0), "A0000");
    if (c.names.size() == 2) {
      EXPECT_EQ(reader.sheet(0).text(0, 0), "") << "the default sheet stays empty";
    }
  }
}

TEST(ExcelExport, AddsToAndReplacesSheetsOfAnExistingWorkbook) {
  QTemporaryDir dir;
  const QString file = dir.filePath("book.xlsx");
  {
    // A sheet with a formula, as another program saves it.
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "已有");
    worksheet_write_string(ws, 0, 0, "别动", nullptr);
    worksheet_write_number(ws, 1, 1, 42, nullptr);
    worksheet_write_formula_num(ws, 2, 1, "=B2*2", nullptr, 84);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  }
  const QByteArray existingSheet = zipEntry(file, "xl/worksheets/sheet1.xml");
  ASSERT_TRUE(existingSheet.contains("<f>B2*2</f>"));
  FlexGrid g;
  fillReport(g, 2);
  Excel输出选项 o{file, "收款", "第一次", "", QDate(2024, 1, 1), {0, 1}};
  QString error;
  ASSERT_TRUE(网格输出到工作簿(g, o, &error)) << error.toStdString();
  // The same sheet again replaces it; the other sheet stays as it was,
  // formula included.
  g.setTextMatrix(2, 0, "B9");
  o.标题 = "第二次";
  ASSERT_TRUE(网格输出到工作簿(g, o, &error)) << error.toStdString();
  EXPECT_EQ(zipEntry(file, "xl/worksheets/sheet1.xml"), existingSheet);

  office::SheetReader reader;
  ASSERT_TRUE(reader.open(file));
  ASSERT_EQ(reader.sheetNames(), QStringList({"已有", "收款"}));
  EXPECT_EQ(reader.sheet(0).text(0, 0), "别动");
  EXPECT_EQ(reader.sheet(0).number(1, 1), 42.0);
  EXPECT_EQ(reader.sheet(0).number(2, 1), 84.0);
  EXPECT_EQ(reader.sheet(1).text(0, 0), "第二次");
  EXPECT_EQ(reader.sheet(1).text(5, 0), "B9");
  EXPECT_EQ(reader.sheet(1).mergeAt(4, 0), (CellRange{3, 0, 4, 0}));
  EXPECT_EQ(reader.sheet(1).cell(5, 1)->style.border, true);
}

TEST(ExcelExport, FileNamesAreSteeredToXlsx) {
  QTemporaryDir dir;
  EXPECT_EQ(xlsx文件名(dir.filePath("a.xls")), dir.filePath("a.xlsx"));
  EXPECT_EQ(xlsx文件名(dir.filePath("a")), dir.filePath("a.xlsx"));
  EXPECT_EQ(xlsx文件名(dir.filePath("a.XLSX")), dir.filePath("a.XLSX"));
  // An existing workbook of another format is not overwritten with .xlsx contents.
  for (const char* name : {"old.xls", "old.ods"}) {
    QFile old(dir.filePath(name));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("legacy");
    old.close();
    EXPECT_EQ(xlsx文件名(old.fileName()), old.fileName());
    FlexGrid g;
    fillReport(g, 1);
    QString error;
    EXPECT_FALSE(网格输出到工作簿(g, {old.fileName(), "表", "标题", "", QDate(2024, 1, 1), {0}}, &error)) << name;
    EXPECT_TRUE(error.contains(".xlsx")) << name;
    old.open(QIODevice::ReadOnly);
    EXPECT_EQ(old.readAll(), QByteArray("legacy")) << name;
  }
}

// ---------------------------------------------------------------- the dialog

// Created in the main window's work area, the dialog stands centred in it.
TEST(ExportDialogPlace, OpensCentredInTheMainWindow) {
  QMdiArea area;
  area.resize(1400, 900);
  area.show();
  auto* dialog = new frmToExcel;
  QMdiSubWindow* sub = area.addSubWindow(dialog);
  dialog->placeInWorkArea();
  sub->show();
  QApplication::processEvents();
  const QRect v = area.viewport()->rect();
  EXPECT_LE(std::abs(sub->geometry().left() - (v.width() - sub->width()) / 2), 1);
  EXPECT_LE(std::abs(sub->geometry().top() - (v.height() - sub->height()) / 2), 1);
  EXPECT_GT(sub->geometry().left(), 0);
}

class ExportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    frmToExcel::显示工作簿() = [this](const QString& f) { shown << f; };
    grid.setCols(3);
    grid.setRows(4);
    grid.setFixedRows(2);
    // Two heading rows: 金额 over 应收 / 实收, and 备注 repeated.
    grid.setRowTexts(0, {"金额", "金额", "备注"});
    grid.setRowTexts(1, {"应收", "实收", "备注"});
    grid.setRowTexts(2, {"1.00", "2.00", "x"});
    grid.setRowTexts(3, {"3.00", "4.00", "y"});
    w.Tag = "2024年1月";
    w.Config(grid, "收款", "收款表");
  }
  Dialogs reset;
  QTemporaryDir dir;
  FlexGrid grid;
  frmToExcel w;
  QStringList shown;
};

TEST_F(ExportDialog, ConfigFillsTheChooser) {
  EXPECT_EQ(w.Grid1->RowTexts(0), QStringList({"金额(应收)", "金额(实收)", "备注"}));
  EXPECT_EQ(w.Grid1->RowTexts(1), QStringList({"√", "√", "√"}));
  EXPECT_EQ(w.Text1[1]->text(), "收款表");
  EXPECT_EQ(w.Text1[2]->text(), "收款");
  EXPECT_TRUE(w.Text1[0]->text().isEmpty());
  EXPECT_TRUE(w.Check1->isChecked());
  // The tick row is in sight above the grid's scroll bar, and the grid inside the dialog.
  EXPECT_GE(w.Grid1->viewport()->height(), w.Grid1->RowHeight(0) / 15 + w.Grid1->RowHeight(1) / 15);
  EXPECT_LE(w.Grid1->geometry().bottom(), w.height());
  // A column without heading is hidden and not ticked.
  FlexGrid other;
  other.setCols(2);
  other.setRows(2);
  other.setRowTexts(0, {"名称", ""});
  w.Config(other, "表", "标题");
  EXPECT_EQ(w.Grid1->RowTexts(1), QStringList({"√", ""}));
  EXPECT_EQ(w.Grid1->ColWidth(1), 0);
}

// A caller that prepares the chooser itself offers every column of its grid,
// ticked at the grid's width, under the first heading row's texts alone.
TEST_F(ExportDialog, PreparedChooserKeepsEveryColumnAsTheGridHasIt) {
  FlexGrid other;
  other.setCols(3);
  other.setRows(3);
  other.setFixedRows(2);
  other.setRowTexts(0, {"金额", "", "备注"});
  other.setRowTexts(1, {"应收", "代码", "说明"});
  other.setColWidth(0, 1500);
  other.setColWidth(1, 0);
  other.setColWidth(2, 2400);
  w.ConfigAllColumns(other, "明细", "明细表");
  EXPECT_EQ(w.Grid1->RowTexts(0), QStringList({"金额", "", "备注"}));
  EXPECT_EQ(w.Grid1->RowTexts(1), QStringList({"√", "√", "√"}));
  EXPECT_EQ(w.Grid1->ColWidth(0), 1500);
  EXPECT_EQ(w.Grid1->ColWidth(1), 0);
  EXPECT_EQ(w.Grid1->ColWidth(2), 2400);
  EXPECT_EQ(w.Grid.data(), &other);
  EXPECT_EQ(w.Text1[1]->text(), "明细表");
  EXPECT_EQ(w.Text1[2]->text(), "明细");
}

TEST_F(ExportDialog, BrowseThenExportWritesTheWorkbookAndShowsIt) {
  filedialog::setRunner([&](const filedialog::Request& r) {
    EXPECT_EQ(r.mode, filedialog::Request::Save);
    EXPECT_TRUE(r.filter.contains("*.xlsx"));
    EXPECT_TRUE(r.filter.startsWith("Excel Flie *.xls"));
    // Choosing an existing workbook asks nothing: the sheet goes into it.
    EXPECT_FALSE(r.confirmOverwrite);
    return dir.filePath("out.xls");
  });
  w.Command1_Click();
  EXPECT_EQ(w.Text1[0]->text(), dir.filePath("out.xlsx"));
  // Untick the middle column with a double click.
  w.Grid1->setCol(1);
  w.Grid1_Click();
  w.Grid1_DblClick();
  MsgBoxScript boxes;
  w.输出按钮->click();
  EXPECT_TRUE(boxes.calls().empty());
  EXPECT_EQ(shown, QStringList({dir.filePath("out.xlsx")}));
  office::SheetReader reader;
  ASSERT_TRUE(reader.open(dir.filePath("out.xlsx")));
  ASSERT_EQ(reader.sheetNames(), QStringList({"Sheet1", "收款"}));
  const office::ReadSheet& s = reader.sheet(1);
  EXPECT_EQ(s.text(1, 0), "2024年1月");
  EXPECT_EQ(s.text(3, 0), "金额");
  EXPECT_EQ(s.text(3, 1), "备注");
  EXPECT_EQ(s.mergeAt(4, 1), (CellRange{3, 1, 4, 1}));
  EXPECT_EQ(s.text(6, 1), "y");
}

TEST_F(ExportDialog, FailuresAreReportedAndTheDialogStaysOpen) {
  MsgBoxScript boxes;
  // No file name: the first box is titled with the program's name.
  设置程序名("晴廊导出测试");
  boxes.expect("请确定输出的文件名", vbOK, "晴廊导出测试").expect("输出到Execl失败: ");
  w.输出按钮->click();
  设置程序名(QString());
  // An unwritable folder: the failure says why, and nothing is left behind.
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkpath(locked));
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const bool canStillWrite = QFile(locked + "/probe").open(QIODevice::WriteOnly);  // running as root
  QFile::remove(locked + "/probe");
  const QString target = canStillWrite ? dir.filePath("missing/folder/out.xlsx") : locked + "/out.xlsx";
  w.Text1[0]->setText(target);
  boxes.allowUnexpected();
  w.输出按钮->click();
  ASSERT_EQ(boxes.calls().size(), 3u);
  const QString message = boxes.calls()[2].text;
  EXPECT_TRUE(message.startsWith("输出到Execl失败: "));
  EXPECT_GT(message.size(), QString("输出到Execl失败: ").size());
  EXPECT_EQ(boxes.calls()[2].icon(), vbInformation);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_TRUE(QDir(QFileInfo(target).path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(shown.isEmpty());
  // The dialog stays open for another try.
  EXPECT_FALSE(w.lastError().isEmpty());
  // No columns ticked: a failure, not a silent success. The new workbook,
  // made first, stays with its default sheet alone.
  for (int c = 0; c < 3; ++c) w.Grid1->setTextMatrix(1, c, "");
  w.Text1[0]->setText(dir.filePath("none.xlsx"));
  EXPECT_FALSE(w.To_Execl(&grid));
  {
    office::SheetReader reader;
    ASSERT_TRUE(reader.open(dir.filePath("none.xlsx")));
    EXPECT_EQ(reader.sheetNames(), QStringList({"Sheet1"}));
  }
  // An empty title stops before anything is written.
  MsgBoxScript more;
  more.expect("请输入标题内容");
  w.Text1[1]->clear();
  w.输出按钮->click();
  EXPECT_TRUE(more.done());
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A name of blanks is a name: the dialog does not ask for one, and the
// export fails with the reason and writes nothing.
TEST_F(ExportDialog, ANameOfBlanksFailsTheExport) {
  MsgBoxScript boxes;
  boxes.expect("输出到Execl失败: 文件名无效", vbOK);
  w.Text1[0]->setText("   ");
  const QDir here(QDir::currentPath());
  const QStringList before = here.entryList(QDir::Files | QDir::Hidden);
  w.输出按钮->click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  EXPECT_EQ(here.entryList(QDir::Files | QDir::Hidden), before);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(w.lastError(), "文件名无效");
}
