// The three energy chart windows on a small meter tree: selection checks,
// the grids, the drawn charts, the preview, the printed page and the
// workbook export.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRegularExpression>

#include "common/print_output.h"
#include "energy/energy_chart_windows.h"
#include "energy/tests/energy_charts_fixture.h"
#include "energy/tests/meter_tree_node.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/user.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/ui/file_dialog.h"

using namespace energy;

namespace {

// Loads the window, whose kinds come by name (水表 before 电表), and chooses 电表.
template <class Window>
void loadElectricity(Window& w) {
  w.Form_Load();
  EXPECT_EQ(w.Combo1->currentText(), "水表");  // kinds by name
  w.Combo1->setCurrentText("电表");
}

void tickAttributes(QListWidget* list, const QStringList& codes) {
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setCheckState(codes.contains(项目代码(list->item(i)->text())) ? Qt::Checked : Qt::Unchecked);
}

// Sets the year-on-year window to 2024 against 2023 for attribute 0001 at
// the office's level `level` over months `from` to `to`.
void chooseYearOnYear(frm能耗同比分析图表& w, int office, int level, const QString& from, const QString& to) {
  loadElectricity(w);
  w.resize(1400, 900);
  w.show();
  chooseItem(w.Combo3, "2024");
  w.Combo2->setCurrentIndex(office);
  w.List3->setCurrentRow(level);
  tickAttributes(w.List1, {"0001"});
  w.Combo4->setCurrentText(from);
  w.Combo5->setCurrentText(to);
}

// The share window shown, office 0 and meter M chosen for 2024, months 01 to 03.
void chooseShare(frm能耗分析统计图表& w) {
  loadElectricity(w);
  w.resize(1400, 900);
  w.show();
  w.Combo2->setCurrentIndex(0);
  node(w.TreeView1, "M")->setCheckState(0, Qt::Checked);
  w.Combo3->setCurrentText("2024");
  w.Combo4->setCurrentText("01");
  w.Combo5->setCurrentText("03");
}

std::vector<int> columnWidths(const FlexGrid* g) {
  std::vector<int> out;
  for (int c = 0; c < g->Cols(); ++c) out.push_back(g->ColWidth(c));
  return out;
}

// Runs the analysis and opens the preview: its `cols` columns keep the widths
// of the load, column `differing` narrower or wider than the result's.
template <class Window>
void expectPreviewKeepsLoadWidths(Window& w, int cols, int differing) {
  const std::vector<int> loaded = columnWidths(w.MSFlexGrid2);
  ASSERT_EQ(loaded.size(), size_t(cols));
  w.Command3_Click();
  ASSERT_EQ(w.MSFlexGrid1->Cols(), cols);
  w.Command4_Click();
  ASSERT_TRUE(w.面板->isVisible());
  ASSERT_EQ(w.MSFlexGrid2->Cols(), cols);
  EXPECT_NE(w.MSFlexGrid2->ColWidth(differing), w.MSFlexGrid1->ColWidth(differing));
  EXPECT_EQ(columnWidths(w.MSFlexGrid2), loaded);
}

struct FileAnswer {
  explicit FileAnswer(QString answer) {
    filedialog::setRunner([this, answer](const filedialog::Request& r) {
      asked = r;
      return answer;
    });
  }
  ~FileAnswer() { filedialog::setRunner(nullptr); }
  filedialog::Request asked;
};

}  // namespace

class EnergyChartWindows : public EnergyChartFixture {
 protected:
  void SetUp() override {
    EnergyChartFixture::SetUp();
    shareTree();
  }
};

TEST_F(EnergyChartWindows, ShareWindowFillsTheGridAndDrawsThePie) {
  MsgBoxScript boxes;
  frm能耗分析统计图表 w;
  loadElectricity(w);
  w.resize(1300, 800);
  w.show();
  EXPECT_EQ(w.Combo3->count(), 84);
  EXPECT_EQ(w.Combo3->itemText(0), "1996");
  EXPECT_EQ(w.Combo4->count(), 12);
  EXPECT_EQ(w.Combo2->currentIndex(), -1);
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 0);
  w.Combo2->setCurrentIndex(0);
  ASSERT_NE(node(w.TreeView1, "T"), nullptr);
  EXPECT_EQ(node(w.TreeView1, "T")->parent(), node(w.TreeView1, "S1"));
  // The root never stays ticked.
  w.TreeView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->checkState(0), Qt::Unchecked);
  node(w.TreeView1, "M")->setCheckState(0, Qt::Checked);
  w.Combo3->setCurrentText("2024");
  w.Combo4->setCurrentText("03");
  w.Combo5->setCurrentText("03");
  w.Command3_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 5);
  EXPECT_FALSE(w.MSFlexGrid1->isHidden());
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 2).trimmed(), "03月至03月耗量");
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(1), QStringList({"1", "照明", "400", "47.06%"}));
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(4), QStringList({"4", "合计", "850", ""}));
  EXPECT_EQ(w.勾选表具列表, QStringList{"M"});
  const QColor colour = w.MSFlexGrid1->CellBackColor(1, 2);
  EXPECT_EQ(colour, w.颜色表()[size_t(w.MSFlexGrid1->RowData(1))]);
  int faces = 0;
  for (const CanvasItem& it : w.Picture6->画布().items())
    if (it.kind == ItemKind::Line && it.color == colour) ++faces;
  EXPECT_GT(faces, 100);
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();

  // A kind change rebuilds the tree for that kind.
  w.Combo1->setCurrentText("水表");
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), "水表");
  EXPECT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 0);
}

TEST_F(EnergyChartWindows, ShareWindowStartChecks) {
  struct Case {
    QStringList ticks;
    QString from, to;
    QString message;  // empty: accepted
  } cases[] = {
      {{"M", "S1"}, "03", "03", "勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！"},
      {{"S1", "S2"}, "05", "05", ""},
      {{"S1"}, "06", "05", "截至月份必须大于或等于开始月份!"},
      {{"S1"}, "03", "04", ""},
      {{"S1"}, "03", "05", ""},
      {{"S1"}, "03", "13", ""},  // the year's texts are not checked further
      {{}, "03", "05", "请勾选表具，必须是同级勾选！"},
  };
  frm能耗分析统计图表 w;
  loadElectricity(w);
  w.show();
  // Without an office nothing happens.
  {
    MsgBoxScript boxes;
    w.Command3_Click();
    EXPECT_TRUE(boxes.calls().empty());
  }
  w.Combo2->setCurrentIndex(0);
  for (const Case& c : cases) {
    MsgBoxScript boxes;
    if (!c.message.isEmpty()) boxes.expect(c.message, vbOK, "系统提示");
    for (const char* m : {"M", "S1", "S2", "S3", "T"}) node(w.TreeView1, m)->setCheckState(0, Qt::Unchecked);
    for (const QString& m : c.ticks) node(w.TreeView1, m)->setCheckState(0, Qt::Checked);
    w.MSFlexGrid1->setRows(1);
    w.Combo3->setCurrentText("2024");
    w.Combo4->setCurrentText(c.from);
    w.Combo5->setCurrentText(c.to);
    w.Command3_Click();
    EXPECT_TRUE(boxes.done()) << c.message.toStdString();
    EXPECT_EQ(w.MSFlexGrid1->Rows() > 1, c.message.isEmpty()) << c.message.toStdString();
    EXPECT_FALSE(w.Label2->isVisible());
  }
}

TEST_F(EnergyChartWindows, ShareWindowReportsAFailedQueryAndStaysUsable) {
  frm能耗分析统计图表 w;
  loadElectricity(w);
  w.show();
  w.Combo2->setCurrentIndex(0);
  node(w.TreeView1, "M")->setCheckState(0, Qt::Checked);
  db.exec("DROP TABLE 单元抄表信息");
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  w.Command3_Click();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("错误号: ")) << boxes.calls()[0].text.toStdString();
  EXPECT_FALSE(w.MSFlexGrid1->isHidden());
  EXPECT_FALSE(w.Label2->isVisible());
}

TEST_F(EnergyChartWindows, SharePreviewPrintAndWorkbook) {
  frm能耗分析统计图表 w;
  chooseShare(w);
  w.Check1->setChecked(true);
  w.Command3_Click();
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 6);
  std::vector<int> loaded;
  for (int c = 0; c < w.MSFlexGrid2->Cols(); ++c) loaded.push_back(w.MSFlexGrid2->ColWidth(c));
  w.Command4_Click();
  ASSERT_TRUE(w.面板->isVisible());
  // The preview grid keeps the widths it was given at load, not the result's.
  EXPECT_NE(w.MSFlexGrid2->ColWidth(2), w.MSFlexGrid1->ColWidth(2));
  ASSERT_EQ(w.MSFlexGrid2->Cols(), int(loaded.size()));
  for (int c = 0; c < w.MSFlexGrid2->Cols(); ++c) EXPECT_EQ(w.MSFlexGrid2->ColWidth(c), loaded[size_t(c)]) << c;
  EXPECT_EQ(w.MSFlexGrid2->Rows(), 6);
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(4, 1), "负载损耗");
  EXPECT_EQ(w.MSFlexGrid2->CellBackColor(4, 1), w.MSFlexGrid1->CellBackColor(4, 1));
  EXPECT_FALSE(w.预览图->画布().items().empty());

  // The page on a recording canvas.
  RecordingCanvas page({Paper::A4, {}, PageOrientation::Landscape});
  图表页打印(page, w.打印页());
  page.EndDoc();
  EXPECT_EQ(page.texts().front(), "能耗分析统计饼图");
  EXPECT_TRUE(page.texts().contains("负载损耗"));
  EXPECT_EQ(page.itemsOfKind(ItemKind::Picture).size(), 1u);
  EXPECT_EQ(page.itemsOfKind(ItemKind::Picture)[0].y, 930);

  // 打印 prints the page on one sheet (into a PDF here); a cancelled dialog prints nothing.
  QTemporaryDir printed;
  const QString pdf = printed.filePath("page.pdf");
  print_output::setDialogRunner([&](QDialog&) {
    QPrinter& printer = print_output::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return int(QDialog::Accepted);
  });
  w.Command5_Click();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  EXPECT_EQ(QString::fromLatin1(file.readAll()).count(pageObject), 1);
  file.close();
  QFile::remove(pdf);
  print_output::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
  w.Command5_Click();
  EXPECT_FALSE(QFile::exists(pdf));
  print_output::setDialogRunner(nullptr);

  // Cancelling the save dialog.
  QApplication::clipboard()->setText("剪贴板原文");
  {
    FileAnswer cancel("");
    MsgBoxScript boxes;
    boxes.expect("您取消了导出操作！", vbOK, "系统提示");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_EQ(QApplication::clipboard()->text(), "剪贴板原文");
    EXPECT_EQ(cancel.asked.folder, "能耗分析饼图数据2024年01至03月");
    EXPECT_TRUE(w.Command3->isEnabled() && w.Command4->isEnabled());
  }
  // Export under a chosen .xls name: written as .xlsx; the clipboard, which
  // a cancelled dialog left alone, ends empty.
  QTemporaryDir dir;
  const QString chosen = dir.filePath("a.b/能耗.xls");
  QDir().mkpath(dir.filePath("a.b"));
  {
    FileAnswer answer(chosen);
    MsgBoxScript boxes;
    boxes.expect("能耗统计分析饼图数据导出成功！", vbOK, "系统提示");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  office::SheetReader r;
  QString error;
  ASSERT_TRUE(r.open(dir.filePath("a.b/能耗.xlsx"), &error)) << error.toStdString();
  const office::ReadSheet& s = r.sheet(0);
  EXPECT_EQ(s.text(1, 0), " 管理处: 晴廊中心");
  EXPECT_EQ(s.text(2, 0), " 分析年度: 2024年    月份: 01 至 03 月");
  EXPECT_EQ(s.text(4, 3), "40.00%");
  EXPECT_EQ(s.text(7, 1), "负载损耗");
  EXPECT_TRUE(s.cell(7, 1)->style.fill.has_value());
  EXPECT_EQ(s.text(8, 1), "合计");
  EXPECT_FALSE(s.cell(8, 1)->style.fill.has_value());
  EXPECT_DOUBLE_EQ(s.columnWidths.at(2), 51);
  // A failed write is reported as such.
  {
    FileAnswer answer("/proc/能耗.xlsx");
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    w.Command6_Click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_NE(boxes.calls()[0].text, "您取消了导出操作！");
    EXPECT_NE(boxes.calls()[0].text, "能耗统计分析饼图数据导出成功！");
  }
}

// The preview panel is dragged by its own surface, its title bar included:
// the grabbed point stays under the pointer. A press on its caption, its
// close picture, the page's title band, the pie or the grid moves nothing.
TEST_F(EnergyChartWindows, SharePreviewIsDraggedByItsOwnSurfaceOnly) {
  frm能耗分析统计图表 w;
  chooseShare(w);
  user::click(w.Command3);
  ASSERT_GT(w.MSFlexGrid1->Rows(), 1);
  user::click(w.Command4);
  ASSERT_TRUE(w.面板->isVisible());
  const QPoint start = w.面板->pos();
  user::drag(w.面板, QPoint(300, 10), QPoint(260, 40));
  EXPECT_EQ(w.面板->pos(), start + QPoint(-40, 30));
  // A bare part of the panel between the pie and the buttons.
  user::drag(w.面板, QPoint(60, 45), QPoint(80, 50));
  EXPECT_EQ(w.面板->pos(), start + QPoint(-20, 35));
  const std::vector<std::pair<QWidget*, const char*>> parts = {
      {w.面板标题, "caption"}, {w.Image1_0, "close picture"}, {w.页标题带, "title band"},
      {w.页标题, "title"},     {w.预览图, "pie"},             {w.MSFlexGrid2, "grid"}};
  for (const auto& [part, what] : parts) {
    const QPoint at = w.面板->pos();
    const QPoint from = part->mapTo(w.面板, part->rect().center());
    user::drag(w.面板, from, from + QPoint(25, 25));
    EXPECT_EQ(w.面板->pos(), at) << what;
    ASSERT_TRUE(w.面板->isVisible()) << what;
  }
}

TEST_F(EnergyChartWindows, MonthOnMonthChecksGridAndChart) {
  frm能耗环比分析图表 w;
  loadElectricity(w);
  w.show();
  ASSERT_EQ(w.List1->count(), 3);
  EXPECT_EQ(w.List1->item(1)->text(), "0002 空调【单元表具】");
  EXPECT_EQ(w.List2->count(), 0);
  w.Combo2->setCurrentIndex(0);
  ASSERT_EQ(w.List2->count(), 3);
  EXPECT_EQ(w.List2->item(1)->text(), "2 第2层级表具");
  w.List2->setCurrentRow(1);
  w.Combo3->setCurrentText("2024");
  {
    MsgBoxScript boxes;
    boxes.expect("请勾选表具属性!", vbOK, "系统提示");
    w.Command3_Click();
    EXPECT_TRUE(boxes.done());
  }
  tickAttributes(w.List1, {"0001", "0002"});
  struct Case {
    QString from, to, message;
  } cases[] = {
      {"03", "03", "环比截至月份必须大于环比开始月份!"},
      {"03", "04", "环比月份数必须是连续三个月及以上的能耗数据!"},
      {"03", "05", ""},
  };
  for (const Case& c : cases) {
    MsgBoxScript boxes;
    if (!c.message.isEmpty()) boxes.expect(c.message, vbOK, "系统提示");
    w.Combo4->setCurrentText(c.from);
    w.Combo5->setCurrentText(c.to);
    w.Command3_Click();
    EXPECT_TRUE(boxes.done()) << c.message.toStdString();
    EXPECT_FALSE(w.Label2->isVisible());
  }
  ASSERT_EQ(w.MSFlexGrid1->Cols(), 5);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 2), "03月能耗        ");
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(1), QStringList({"1", "照明", "400", "0", "0"}));
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(2), QStringList({"2", "空调【单元表具】", "450", "0", "0"}));
  EXPECT_EQ(w.最大耗量, Money::fromInt(450));
  EXPECT_EQ(w.几何.点表.size(), 7u);
  EXPECT_TRUE(w.面板->isHidden());
  w.Command4_Click();
  EXPECT_TRUE(w.面板->isVisible());
  EXPECT_EQ(w.MSFlexGrid2->Cols(), 5);
  EXPECT_EQ(w.MSFlexGrid2->CellAlignment(1, 2), FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(w.工作簿().行色.size(), 2u);
  // A kind change lists that kind's attributes; the levels stay those of
  // the kind shown when the office was chosen.
  w.List1->item(0)->setCheckState(Qt::Checked);
  w.Combo1->setCurrentText("水表");
  EXPECT_EQ(w.List1->count(), 1);
  EXPECT_EQ(w.List1->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(w.List2->count(), 3);
}

// "开始分析" checks the office, hides the preview, checks the attributes and
// the levels, then the months; a rejected run keeps the table shown.
TEST_F(EnergyChartWindows, MonthOnMonthStartChecksInTheirOrder) {
  db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('气表')");  // a kind without attributes
  frm能耗环比分析图表 w;
  w.Form_Load();
  w.resize(1400, 900);
  w.show();
  // "全选" over an empty attribute list is unticked again.
  user::choose(w.Combo1, "气表");
  ASSERT_EQ(w.List1->count(), 0);
  user::click(w.Check1);
  EXPECT_FALSE(w.Check1->isChecked());
  user::choose(w.Combo1, "电表");
  ASSERT_EQ(w.List1->count(), 3);
  user::tickRow(w.List1, 0, true);
  user::type(w.Combo3, "2024");
  user::type(w.Combo4, "03");
  user::type(w.Combo5, "05");
  const auto heading = [&](int col) { return w.MSFlexGrid1->TextMatrix(0, col).trimmed(); };
  const auto quietRun = [&](const char* what) {
    MsgBoxScript boxes;
    user::click(w.Command3);
    EXPECT_TRUE(boxes.calls().empty()) << what << ": " << boxes.texts().join("|").toStdString();
    EXPECT_FALSE(w.Label2->isVisible()) << what;
  };
  // No office chosen: nothing at all, attributes ticked or not.
  ASSERT_EQ(w.Combo2->currentIndex(), -1);
  quietRun("no office");
  EXPECT_EQ(heading(2), "起始月份");
  // An office without meters of the kind: no levels, and no message.
  user::choose(w.Combo2, "02");
  EXPECT_EQ(w.List2->count(), 0);
  quietRun("no levels");
  EXPECT_EQ(heading(2), "起始月份");
  user::choose(w.Combo2, "01");
  ASSERT_GT(w.List2->count(), 0);
  quietRun("analysis");
  ASSERT_EQ(w.MSFlexGrid1->Cols(), 5);
  EXPECT_EQ(heading(2), "03月能耗");
  EXPECT_EQ(heading(4), "05月能耗");
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
  user::click(w.Command4);
  ASSERT_TRUE(w.面板->isVisible());
  const QPoint at = w.面板->pos();
  user::click(w.Command4);  // already open: nothing
  EXPECT_TRUE(w.面板->isVisible());
  EXPECT_EQ(w.面板->pos(), at);
  // A rejected month range hides the preview and keeps the table.
  user::type(w.Combo5, "04");
  {
    MsgBoxScript boxes;
    boxes.expect("环比月份数必须是连续三个月及以上的能耗数据!", vbOK, "系统提示");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.面板->isHidden());
  EXPECT_FALSE(w.Label2->isVisible());
  EXPECT_EQ(heading(4), "05月能耗");
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 2);
  // No attribute ticked: the message, and an open preview is hidden all the same.
  user::type(w.Combo5, "05");
  user::click(w.Command4);
  ASSERT_TRUE(w.面板->isVisible());
  user::tickRow(w.List1, 0, false);
  {
    MsgBoxScript boxes;
    boxes.expect("请勾选表具属性!", vbOK, "系统提示");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_TRUE(w.面板->isHidden());
  EXPECT_EQ(heading(4), "05月能耗");
}

TEST_F(EnergyChartWindows, YearOnYearYearsAndEmptyResult) {
  frm能耗同比分析图表 w;
  loadElectricity(w);
  w.show();
  chooseItem(w.Combo3, "2024");
  ASSERT_EQ(w.List2->count(), 4);
  EXPECT_EQ(w.List2->item(0)->text(), "2023 前一年度");
  EXPECT_EQ(w.List2->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(w.List2->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(w.List2->item(3)->text(), "2020 前四年度");
  // A typed year leaves the earlier years of the year chosen before.
  w.Combo3->setEditText("2021");
  EXPECT_EQ(w.List2->item(3)->text(), "2020 前四年度");
  chooseItem(w.Combo3, "2024");
  w.Combo2->setCurrentIndex(0);
  w.List3->setCurrentRow(1);
  tickAttributes(w.List1, {"0001", "0002"});
  w.List2->item(2)->setCheckState(Qt::Checked);
  w.Combo4->setCurrentText("03");
  w.Combo5->setCurrentText("04");
  {
    MsgBoxScript boxes;
    w.Command3_Click();
    EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  }
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 7);
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(1), QStringList({"1", "照明", "2024", "400", "0"}));
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(2), QStringList({"2", "照明", "2023", "0", "0"}));
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(3), QStringList({"3", "照明", "2021", "0", "0"}));
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(4, 1), "空调【单元表具】");
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(5, 1), "空调");
  EXPECT_FALSE(w.Picture6->画布().items().empty());
  // No readings in any compared year; a typed year is the current year
  // beside the earlier years of the year chosen before.
  w.Combo3->setEditText("2020");
  MsgBoxScript boxes;
  boxes.expect("无画直方图统计数据!", vbOK, "系统提示");
  w.Command3_Click();
  EXPECT_TRUE(boxes.done());
  // The preview draws an empty chart without failing.
  w.Command4_Click();
  EXPECT_TRUE(w.面板->isVisible());
  {
    MsgBoxScript months;
    months.expect("同比截至月份必须大于或等于同比开始月份!", vbOK, "系统提示");
    w.Combo4->setCurrentText("05");
    w.Combo5->setCurrentText("03");
    w.Command3_Click();
    EXPECT_TRUE(months.done());
  }
}

// The first and last month are compared as typed: a last month below the
// first one is refused also when both round to the same month.
TEST_F(EnergyChartWindows, YearOnYearComparesTheMonthsAsTyped) {
  frm能耗同比分析图表 w;
  chooseYearOnYear(w, 0, 1, "3.4", "3.2");
  {
    MsgBoxScript boxes;
    boxes.expect("同比截至月份必须大于或等于同比开始月份!", vbOK, "系统提示");
    user::click(w.Command3);
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 1);  // no run
  EXPECT_FALSE(w.Label2->isVisible());
  // Typed the other way round, the months round to one month column.
  w.Combo4->setCurrentText("3.2");
  w.Combo5->setCurrentText("3.4");
  // (The statistics read the month texts as they stand, which name no month.)
  MsgBoxScript boxes;
  boxes.expect("无画直方图统计数据!", vbOK, "系统提示");
  user::click(w.Command3);
  EXPECT_TRUE(boxes.done());
  ASSERT_EQ(w.MSFlexGrid1->Cols(), 4);
  EXPECT_EQ(w.MSFlexGrid1->TextMatrix(0, 3).left(5), "03月能耗");
  EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
}

// The office lists of the chart windows hold the commercial offices that
// belong to the user's department (设置管理处.对应部门代号), not the ones it
// is assigned to manage; with the special-audit right every commercial one.
TEST_F(EnergyChartWindows, OfficeListsHoldTheDepartmentsOwnOffices) {
  db.exec("UPDATE 设置管理处 SET 对应部门代号 = 'D02' WHERE GYD_DH = '02'");  // assigned to D01, belongs to D02
  db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES "
          "('03', '晴廊东苑', 1, 'D01'), ('10', '晴廊公寓', 1, 'D01'), ('04', '晴廊住宅', 0, 'D01')");
  const auto items = [](const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  };
  {
    frm能耗分析统计图表 share;
    share.Form_Load();
    EXPECT_EQ(items(share.Combo2), QStringList({"01 晴廊中心", "03 晴廊东苑", "10 晴廊公寓"}));
    frm能耗同比分析图表 year;
    year.Form_Load();
    EXPECT_EQ(items(year.Combo2), items(share.Combo2));
    frm能耗环比分析图表 month;
    month.Form_Load();
    EXPECT_EQ(items(month.Combo2), items(share.Combo2));
    EXPECT_EQ(month.Combo2->currentIndex(), -1);
  }
  专项审核权限 = true;
  frm能耗同比分析图表 all;
  all.Form_Load();
  EXPECT_EQ(items(all.Combo2), QStringList({"01 晴廊中心", "02 晴廊广场", "03 晴廊东苑", "10 晴廊公寓"}));
}

// Sums that all lie below zero leave the year-on-year chart nothing to draw:
// the largest sum of the compared years starts from 0.
TEST_F(EnergyChartWindows, YearOnYearSumsBelowZeroDrawNothing) {
  meter("N1", 1, {}, "0001", true, {}, "02");
  reading("N1", "202403", "-30", {}, "02");
  reading("N1", "202303", "-5", {}, "02");
  frm能耗同比分析图表 w;
  chooseYearOnYear(w, 1, 0, "03", "03");
  ASSERT_EQ(w.Combo2->currentText().left(2), "02");
  ASSERT_EQ(w.List3->count(), 1);
  MsgBoxScript boxes;
  boxes.expect("无画直方图统计数据!", vbOK, "系统提示");
  w.Command3_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_EQ(w.最大耗量, Money());
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(1), QStringList({"1", "照明", "2024", "-30"}));
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(2), QStringList({"2", "照明", "2023", "-5"}));
  EXPECT_TRUE(w.Picture6->画布().items().empty());
  EXPECT_FALSE(w.Label2->isVisible());
}

// The year-on-year preview copies the texts and colours of the result; its
// columns keep the widths of the summary heading it was given at load.
TEST_F(EnergyChartWindows, YearOnYearPreviewKeepsItsLoadWidths) {
  frm能耗同比分析图表 w;
  chooseYearOnYear(w, 0, 1, "03", "05");
  expectPreviewKeepsLoadWidths(w, 6, 1);  // 45 blanks against the load's 46
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, 3), w.MSFlexGrid1->TextMatrix(0, 3));
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, 3), "400");
  EXPECT_EQ(w.MSFlexGrid2->CellAlignment(1, 3), FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(w.MSFlexGrid2->CellBackColor(1, 1), w.MSFlexGrid1->CellBackColor(1, 1));
}

// Saving over a workbook of the same name asks first; declining ends the
// export with the error box and leaves the file as it was.
TEST_F(EnergyChartWindows, ExportAsksBeforeReplacingAWorkbook) {
  frm能耗同比分析图表 w;
  chooseYearOnYear(w, 0, 1, "03", "03");
  w.Command3_Click();
  w.Command4_Click();
  QTemporaryDir dir;
  const QString kept = dir.filePath("同比.xlsx");
  {
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  const QString question = "此位置中已经存在名为“同比.xlsx”的文件。是否替换该文件？";
  {
    FileAnswer answer(dir.filePath("同比.xls"));
    MsgBoxScript boxes;
    boxes.expect(question, vbNo, "系统提示");
    boxes.expectStartingWith("错误号: 1004错误描述: ", vbOK, "系统提示");
    QApplication::clipboard()->setText("剪贴板原文");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(answer.asked.confirmOverwrite);  // the dialog leaves the question to the save
  }
  EXPECT_EQ(QFileInfo(kept).size(), 3);
  // The question comes at the save, when the sheet has been filled: the
  // clipboard that carried the chart is empty, the grid on its last row.
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  EXPECT_EQ(w.MSFlexGrid1->Row(), w.MSFlexGrid1->Rows() - 1);
  EXPECT_FALSE(w.Label2->isVisible());
  EXPECT_TRUE(w.Command3->isEnabled() && w.Command4->isEnabled());
  {
    FileAnswer answer(dir.filePath("同比.xls"));
    MsgBoxScript boxes;
    boxes.expect(question, vbYes, "系统提示");
    boxes.expect("能耗年度同比数据导出成功！", vbOK, "系统提示");
    w.MSFlexGrid1->setRow(1);
    w.MSFlexGrid1->setCol(3);
    QApplication::clipboard()->setText("剪贴板原文");
    w.Command6_Click();
    EXPECT_TRUE(boxes.done());
  }
  // The chart went into the sheet by way of the clipboard, which is left empty.
  EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
  // The export leaves the grid on the last row, column 1.
  EXPECT_EQ(w.MSFlexGrid1->Row(), w.MSFlexGrid1->Rows() - 1);
  EXPECT_EQ(w.MSFlexGrid1->Col(), 1);
  office::SheetReader r;
  QString error;
  ASSERT_TRUE(r.open(kept, &error)) << error.toStdString();
  EXPECT_EQ(r.sheet(0).text(0, 0), "能耗年度同比分析数据");
  EXPECT_EQ(r.sheet(0).text(2, 0), " 同比月份: 03 至 03 月");
}

// Each compared year's list holds the ticked attributes' months of the range
// and 0 outside it; the current year's names carry the tenants' mark, the
// earlier years' do not; the largest sum is that of any compared year.
TEST_F(EnergyChartWindows, YearOnYearListsPerComparedYear) {
  reading("S2", "202304", "900");
  reading("S2", "202302", "5000");  // before the range
  frm能耗同比分析图表 w;
  chooseYearOnYear(w, 0, 1, "03", "04");
  tickAttributes(w.List1, {"0001", "0002"});
  w.List2->item(2)->setCheckState(Qt::Checked);  // 2021 前三年度
  MsgBoxScript boxes;
  w.Command3_Click();
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join("|").toStdString();
  EXPECT_EQ(w.同比年度数组, QStringList({"2024", "2023", "2021"}));
  ASSERT_EQ(w.同比数据[1].size(), 2u);
  const auto& 空调2023 = w.同比数据[1][1];
  EXPECT_EQ(空调2023.属性名称, "空调");
  EXPECT_EQ(空调2023.统计年度, "2023");
  EXPECT_EQ(空调2023.月耗量[3], Money::fromInt(900));
  EXPECT_EQ(空调2023.月耗量[1], Money());  // February lies outside the range
  EXPECT_EQ(w.同比数据[0][1].属性名称, "空调【单元表具】");
  EXPECT_EQ(w.同比数据[0][1].月耗量[2], Money::fromInt(450));
  EXPECT_EQ(w.最大耗量, Money::fromInt(900));
  // The chart's scale top: the largest sum and one (2 months + 3)th of it.
  EXPECT_DOUBLE_EQ(w.刻度上限, 1080);
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 7);
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(5), QStringList({"5", "空调", "2023", "0", "900"}));
  EXPECT_EQ(w.MSFlexGrid1->RowTexts(6), QStringList({"6", "空调", "2021", "0", "0"}));
}

// A statistics query that fails is reported with its number and description;
// the run stops with the busy label hidden.
TEST_F(EnergyChartWindows, TrendWindowsReportAFailedStatisticsRun) {
  frm能耗同比分析图表 year;
  chooseYearOnYear(year, 0, 1, "03", "03");
  frm能耗环比分析图表 month;
  loadElectricity(month);
  month.show();
  month.Combo2->setCurrentIndex(0);
  month.List2->setCurrentRow(1);
  tickAttributes(month.List1, {"0001"});
  month.Combo4->setCurrentText("01");
  month.Combo5->setCurrentText("03");
  db.exec("DROP TABLE 单元抄表信息");
  for (能耗趋势窗体* w : std::initializer_list<能耗趋势窗体*>{&year, &month}) {
    MsgBoxScript boxes;
    boxes.expectStartingWith("错误号: ", vbOK, "系统提示");
    w->Command3_Click();
    EXPECT_TRUE(boxes.done());
    EXPECT_FALSE(w->Label2->isVisible());
    EXPECT_TRUE(w->Picture6->画布().items().empty());
  }
}

// The share and month-on-month windows open maximised and keep the size the
// user gives them afterwards: becoming active again does not maximise them.
TEST_F(EnergyChartWindows, ShareAndMonthOnMonthWindowsOpenMaximisedOnly) {
  for (const bool share : {true, false}) {
    QMdiArea area;
    area.resize(1200, 800);
    QWidget* window = share ? static_cast<QWidget*>(new frm能耗分析统计图表) : new frm能耗环比分析图表;
    QMdiSubWindow* sub = area.addSubWindow(window);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    area.show();
    other->showNormal();
    sub->show();
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized()) << share;
    sub->showNormal();
    area.setActiveSubWindow(other);
    QApplication::processEvents();
    area.setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), sub);
    EXPECT_FALSE(sub->isMaximized()) << share;
  }
}

// The colour checks of the two windows: the share window draws a candidate
// again when its red lies within 15 of a filled entry's and its blue equals
// it, the month-on-month window when it lies near a filled entry; both when
// it is grey, once the table holds a colour. The tables they build pass
// their own checks.
TEST_F(EnergyChartWindows, ColourChecksOfTheShareAndMonthOnMonthWindows) {
  const std::vector<QColor> none, one{QColor(200, 150, 130)};
  struct Case {
    int r, g, b;
    bool share, trend;
  };
  const Case cases[] = {
      {214, 240, 130, true, false},   // red within 15, blue equal, far away otherwise
      {215, 240, 130, false, false},  // red 15 off
      {200, 150, 131, false, true},   // blue one off: not the same blue, but near
      {180, 183, 185, true, true},    // grey
      {250, 250, 250, true, true},    // grey
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frm能耗分析统计图表::颜色相近判断(c.r, c.g, c.b, one), c.share) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(frm能耗环比分析图表::颜色相近判断(c.r, c.g, c.b, one), c.trend) << c.r << "," << c.g << "," << c.b;
  }
  EXPECT_FALSE(frm能耗分析统计图表::颜色相近判断(200, 200, 200, none));
  EXPECT_FALSE(frm能耗环比分析图表::颜色相近判断(200, 200, 200, none));

  frm能耗分析统计图表 share;
  share.Form_Load();
  frm能耗环比分析图表 trend;
  trend.Form_Load();
  for (const auto& [table, check] :
       {std::pair{&share.颜色表(), &frm能耗分析统计图表::颜色相近判断}, {&trend.颜色表(), &frm能耗环比分析图表::颜色相近判断}}) {
    ASSERT_EQ(table->size(), 200u);
    for (size_t i = 0; i < table->size(); ++i) {
      const std::vector<QColor> before(table->begin(), table->begin() + long(i));
      const QColor c = (*table)[i];
      EXPECT_FALSE(check(c.red(), c.green(), c.blue(), before)) << i;
    }
  }
}

// The month-on-month preview takes the result's counts, texts and colours,
// but keeps the column widths of its heading at load.
TEST_F(EnergyChartWindows, MonthOnMonthPreviewKeepsItsLoadWidths) {
  frm能耗环比分析图表 w;
  loadElectricity(w);
  w.resize(1400, 900);
  w.show();
  w.Combo2->setCurrentIndex(0);
  w.List2->setCurrentRow(1);
  w.Combo3->setCurrentText("2024");
  tickAttributes(w.List1, {"0001", "0002"});
  w.Combo4->setCurrentText("03");
  w.Combo5->setCurrentText("05");
  expectPreviewKeepsLoadWidths(w, 5, 2);  // "起始月份" against "03月能耗"
  EXPECT_EQ(w.MSFlexGrid2->TextMatrix(0, 2), w.MSFlexGrid1->TextMatrix(0, 2));
  EXPECT_EQ(w.MSFlexGrid2->CellBackColor(2, 1), w.MSFlexGrid1->CellBackColor(2, 1));
}

// A workbook that cannot be written is reported with the spreadsheet's
// number of a failed save.
TEST_F(EnergyChartWindows, AShareWorkbookThatCannotBeSavedIsReportedAs1004) {
  frm能耗分析统计图表 w;
  chooseShare(w);
  w.Command3_Click();
  w.Command4_Click();
  QTemporaryDir dir;
  FileAnswer answer(dir.filePath("没有的文件夹/占比.xls"));
  MsgBoxScript boxes;
  boxes.expectStartingWith("错误号: 1004错误描述: ", vbOK, "系统提示");
  w.Command6_Click();
  EXPECT_TRUE(boxes.done());
  EXPECT_TRUE(w.Command3->isEnabled() && w.Command4->isEnabled());
  EXPECT_FALSE(w.Label2->isVisible());
}

// The condition frames' captions are dark blue; the check box inside keeps
// its black text.
TEST_F(EnergyChartWindows, ConditionFramesAreCaptionedInDarkBlue) {
  frm能耗分析统计图表 share;
  frm能耗环比分析图表 trend;
  for (QGroupBox* f : {share.Frame1, trend.Frame1, trend.层级框})
    EXPECT_EQ(f->palette().color(QPalette::WindowText), QColor(0, 0, 192)) << f->objectName().toStdString();
  for (QCheckBox* c : {share.Check1, trend.Check1})
    EXPECT_EQ(c->palette().color(QPalette::WindowText), QColor(Qt::black));
  // The preview panels' title bar labels by their names.
  EXPECT_EQ(share.面板->findChild<QLabel*>("Label4"), share.面板标题);
  EXPECT_EQ(trend.面板->findChild<QLabel*>("Label5"), trend.面板标题);
  EXPECT_EQ(trend.面板标题->text(), "打印预览/导出");
}

// The month-on-month workbook takes the chosen file name less its last
// extension, with the workbook's own extension; a dot in a folder name stays.
TEST_F(EnergyChartWindows, MonthOnMonthWorkbookDropsOnlyTheLastExtension) {
  frm能耗环比分析图表 w;
  loadElectricity(w);
  w.resize(1400, 900);
  w.show();
  user::choose(w.Combo2, w.Combo2->itemText(0));
  user::clickRow(w.List2, 1);
  user::type(w.Combo3, "2024");
  user::tickRow(w.List1, 0, true);
  user::type(w.Combo4, "03");
  user::type(w.Combo5, "05");
  user::click(w.Command3);
  ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
  user::click(w.Command4);
  ASSERT_TRUE(w.面板->isVisible());
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("a.b"));
  struct Case {
    QString chosen, written, other;
  } cases[] = {
      {"a.b/v1.2.xls", "a.b/v1.2.xlsx", "a.b/v1.xlsx"},
      {"a.b/环比.xlsx", "a.b/环比.xlsx", ""},
      {"a.b/环比数据", "a.b/环比数据.xlsx", ""},
  };
  for (const Case& c : cases) {
    {
      FileAnswer answer(dir.filePath(c.chosen));
      MsgBoxScript boxes;
      boxes.expect("能耗环比数据导出成功！", vbOK, "系统提示");
      user::click(w.Command6);
      EXPECT_TRUE(boxes.done()) << c.chosen.toStdString();
      EXPECT_EQ(answer.asked.folder, "能耗环比数据2024年03至05月");
    }
    office::SheetReader r;
    QString error;
    ASSERT_TRUE(r.open(dir.filePath(c.written), &error)) << c.chosen.toStdString() << ": " << error.toStdString();
    EXPECT_EQ(r.sheet(0).text(0, 0), "能耗环比分析趋势数据");
    if (!c.other.isEmpty()) {
      EXPECT_FALSE(QFileInfo::exists(dir.filePath(c.other))) << c.other.toStdString();
    }
  }
}

TEST_F(EnergyChartWindows, AYearOrMonthTypedAndEnteredIsNotAPick) {
  frm能耗同比分析图表 w;
  loadElectricity(w);
  w.show();
  chooseItem(w.Combo3, "2024");
  const int years = w.Combo3->count(), months = w.Combo4->count();
  // Typed and confirmed with Enter, a year is no pick from the list: the
  // earlier years stay those of 2024, and the list offers no new entry.
  for (const QString& typed : {QStringLiteral("2021"), QStringLiteral("2090")}) {
    user::type(w.Combo3, typed);
    user::press(Qt::Key_Return);
    EXPECT_EQ(w.Combo3->currentText(), typed);
    ASSERT_EQ(w.List2->count(), 4);
    EXPECT_EQ(w.List2->item(0)->text(), "2023 前一年度") << typed.toStdString();
    EXPECT_EQ(w.List2->item(3)->text(), "2020 前四年度") << typed.toStdString();
    EXPECT_EQ(w.Combo3->count(), years);
  }
  user::type(w.Combo4, "7");
  user::press(Qt::Key_Return);
  EXPECT_EQ(w.Combo4->currentText(), "7");
  EXPECT_EQ(w.Combo4->count(), months);
  // A pick from the list still rebuilds them.
  chooseItem(w.Combo3, "2022");
  EXPECT_EQ(w.List2->item(0)->text(), "2021 前一年度");
}

// The attribute and level lists of the trend windows are emptied only once
// their query is open: a read that fails says so and leaves the list shown.
TEST_F(EnergyChartWindows, TrendListsKeepWhatTheyShowedWhenTheirReadFails) {
  frm能耗同比分析图表 year;
  loadElectricity(year);
  frm能耗环比分析图表 month;
  loadElectricity(month);
  for (能耗趋势窗体* w : std::initializer_list<能耗趋势窗体*>{&year, &month}) {
    w->resize(1400, 900);
    w->show();
    user::choose(w->Combo2, "01");
  }
  const auto texts = [](const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  };
  const QStringList attributes = texts(month.List1), levels = texts(month.List2);
  ASSERT_FALSE(attributes.isEmpty());
  ASSERT_FALSE(levels.isEmpty());
  EXPECT_EQ(texts(year.List1), attributes);
  EXPECT_EQ(texts(year.List3), levels);
  db.exec("DROP TABLE 表具属性设置");
  db.exec("DROP TABLE 电表设置");
  for (能耗趋势窗体* w : std::initializer_list<能耗趋势窗体*>{&year, &month}) {
    QListWidget* levelList = w == &year ? year.List3 : month.List2;
    {
      MsgBoxScript boxes;
      boxes.expectStartingWith("错误号: ", vbOK, "系统提示");
      user::choose(w->Combo1, "水表", Qt::MatchExactly);
      EXPECT_TRUE(boxes.done());
    }
    EXPECT_EQ(texts(w->List1), attributes);
    {
      MsgBoxScript boxes;
      boxes.expectStartingWith("错误号: ", vbOK, "系统提示");
      user::choose(w->Combo2, "01");
      EXPECT_TRUE(boxes.done());
    }
    EXPECT_EQ(texts(levelList), levels);
  }
}
