#include <gtest/gtest.h>

#include "reports/occupancy/curve_chart.h"
#include "toolkit/print/recording_canvas.h"

using namespace reports::occupancy;

namespace {

曲线图设置 rateSettings() {
  曲线图设置 s;
  s.标题后缀 = "出租率统计";
  s.标题字体 = "宋体";
  s.实际图例 = "实际出租率";
  s.理论图例 = "理论出租率";
  s.表头 = QStringList{"平均出租率", "最高出租率", "最低出租率"};
  s.纵轴标签 = [] {
    QStringList l;
    for (int k = 1; k <= 10; ++k) l << ("   " + QString::number(100 - 10 * (k - 1)) + "%").right(4);
    return l;
  };
  s.比例 = [](double v) { return v; };
  s.格式 = [](double v) { return QString::number(v * 100, 'f', 2) + "%"; };
  return s;
}

// The labelled marks as "i:text", and the unlabelled ones as "i".
QStringList marks(const 日期轴标注& a) {
  QStringList out;
  for (const auto& m : a.标记们) out << (m.文字.isEmpty() ? QString::number(m.i) : QString("%1:%2").arg(m.i).arg(m.文字));
  return out;
}

const CanvasItem* textAt(const RecordingCanvas& c, const QString& text) {
  for (const CanvasItem& it : c.items())
    if (it.kind == ItemKind::Text && it.text == text) return &it;
  return nullptr;
}

}  // namespace

TEST(CurveChartAxis, NodeTextAndLabelsByRangeLength) {
  struct Case {
    int days;
    const char* node;
    int labelled;        // marks carrying a label
    const char* first;   // label of the first mark
    const char* last;    // label of the last labelled mark
  };
  const QDate start(2026, 1, 1);
  const Case cases[] = {
      {2, "节点为天", 2, "26年1月1日", "26年1月2日"},
      {31, "节点为天", 2, "26年1月1日", "26年1月31日"},
      {32, "节点为月份", 1, "1/1", "1/1"},  // the 1st of February is the end date: no mark
      {500, "节点为月份", 17, "1/1", "5/1"},  // 2026-01-01 .. 2027-05-15: one label a month
      {501, "节点为月份", 2, "26/1/1", "27/5/16/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const 日期轴标注 a = 日期轴(start, start.addDays(c.days - 1));
    EXPECT_EQ(a.节点文字, c.node);
    QStringList labels;
    for (const auto& m : a.标记们)
      if (!m.文字.isEmpty()) labels << m.文字;
    ASSERT_EQ(labels.size(), c.labelled);
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
  }
  // Up to 31 days every day is a point; beyond, only the first day of a month.
  EXPECT_EQ(日期轴(start, start.addDays(30)).标记们.size(), 31u);
  EXPECT_EQ(日期轴(start, start.addDays(32)).标记们.size(), 2u);
  // Beyond 500 days the month marks lose their labels; the end has a label but no point.
  const 日期轴标注 longRange = 日期轴(start, start.addDays(500));
  EXPECT_EQ(marks(longRange).mid(1, 2), (QStringList{"32", "60"}));
  EXPECT_FALSE(longRange.标记们.back().点);
}

TEST(CurveChartAxis, MonthMarksNeverTheEndDate) {
  // 01-20 .. 03-10: the 20th of January, the 1st of February and the 1st of March.
  EXPECT_EQ(marks(日期轴(QDate(2026, 1, 20), QDate(2026, 3, 10))), (QStringList{"1:1/20", "13:2/1", "41:3/1"}));
  // A range whose last day is the first of a month: that day gets no mark.
  EXPECT_EQ(marks(日期轴(QDate(2026, 1, 20), QDate(2026, 3, 1))), (QStringList{"1:1/20", "13:2/1"}));
}

TEST(CurveChartFrame, TwoDaysDrawsBothEndsAndTheNodeText) {
  RecordingCanvas c;
  绘制坐标(c, "01 处01出租率统计", rateSettings(), QDate(2026, 3, 1), QDate(2026, 3, 2), 9345);
  const CanvasItem* title = textAt(c, "01 处01出租率统计");
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(title->y, 10);
  EXPECT_EQ(title->font.size, 16);
  EXPECT_NEAR(title->x + title->width / 2, 9345 / 2.0, 0.01);
  // Both end labels centred on their points, at 450 and 450 + 8440 / 2.
  const CanvasItem* from = textAt(c, "26年3月1日");
  const CanvasItem* to = textAt(c, "26年3月2日");
  ASSERT_TRUE(from && to);
  EXPECT_NEAR(from->x + from->width / 2, 450, 0.01);
  EXPECT_NEAR(to->x + to->width / 2, 4670, 0.01);
  EXPECT_DOUBLE_EQ(from->y, 4900);
  EXPECT_EQ(from->font.size, 7);
  const CanvasItem* node = textAt(c, "*节点为天*");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->color, chart::kNodeText);
  EXPECT_DOUBLE_EQ(node->y, 5100);
  // Value-axis labels right-aligned in four characters, from 100% down to 10%.
  QStringList labels;
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::Text))
    if (it.text.endsWith('%')) labels << it.text;
  EXPECT_EQ(labels.size(), 10);
  EXPECT_EQ(labels.front(), "100%");
  EXPECT_EQ(labels.back(), " 10%");
  // Axis points at 750 + (k - 1) × 408 and the two date points.
  std::vector<std::pair<double, double>> points;
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::Point)) points.emplace_back(it.x, it.y);
  EXPECT_EQ(points.size(), 12u);
  EXPECT_EQ(points[9], std::make_pair(450.0, 750.0 + 9 * 408));
  EXPECT_EQ(points[11], std::make_pair(4670.0, 4830.0));
}

TEST(CurveChartPlot, ValueOnePlotsOnTheTopLineAndZeroOnTheAxis) {
  RecordingCanvas c;
  const 曲线图设置 s = rateSettings();
  曲线绘制器 plot;
  const double step = float(8440.0 / 3);
  plot.绘点(c, s, false, 1, step, 1.0);
  plot.绘点(c, s, true, 1, step, 0.0);
  plot.绘点(c, s, false, 2, step, 0.5);
  plot.绘点(c, s, true, 2, step, 1.0);
  ASSERT_EQ(c.items().size(), 4u);
  EXPECT_EQ(c.items()[0].kind, ItemKind::Point);
  EXPECT_DOUBLE_EQ(c.items()[0].y, 750);
  EXPECT_EQ(c.items()[0].color, chart::kTheoretical);
  EXPECT_EQ(c.items()[0].drawWidth, 2);
  EXPECT_DOUBLE_EQ(c.items()[1].y, 4830);
  EXPECT_EQ(c.items()[1].drawWidth, 1);
  // Each curve goes on from its own previous point.
  const CanvasItem& theo = c.items()[2];
  EXPECT_EQ(theo.kind, ItemKind::Line);
  EXPECT_DOUBLE_EQ(theo.y, 750);
  EXPECT_DOUBLE_EQ(theo.y2, 750 + 0.5 * 4080);
  EXPECT_DOUBLE_EQ(theo.x2, 450 + step);
  const CanvasItem& act = c.items()[3];
  EXPECT_DOUBLE_EQ(act.y, 4830);
  EXPECT_DOUBLE_EQ(act.y2, 750);
  EXPECT_EQ(act.color, chart::kActual);
}

TEST(CurveChartTable, FiguresUnderTheirCurvesCaptions) {
  RecordingCanvas c;
  const CurveSummary actual = summarize({0.5, 0.5, 0.0});
  const CurveSummary theoretical = summarize({0.5, 0.5, 0.5});
  绘制数字表(c, rateSettings(), actual, theoretical);
  EXPECT_EQ(c.texts(), (QStringList{"33.33%", "50.00%", "0.00%", "50.00%", "50.00%", "50.00%"}));
  const auto& items = c.items();
  EXPECT_NEAR(items[0].x + items[0].width / 2, 720 + 650, 0.01);
  EXPECT_NEAR(items[5].x + items[5].width / 2, 7220 + 650, 0.01);
  EXPECT_EQ(items[0].color, chart::kActual);
  EXPECT_EQ(items[3].color, chart::kTheoretical);
}

TEST(CurveChartCursor, DropChoosesTheDateOnItsLeft) {
  struct Case {
    double cursorX, step;
    int last;
    std::optional<int> chosen;
  };
  const double step = float(8440.0 / 10);  // 844
  const Case cases[] = {
      {450, step, 10, 1},
      {450 + 843, step, 10, 1},          // just before the second date
      {450 + 844, step, 10, 2},
      {450 + 2.5 * 844, step, 10, 3},    // between two dates: the left one
      {99999, step, 10, 10},              // right of the last date
      {450, 0, 0, std::nullopt},          // before any run: nothing, and no division by zero
      {1000, 0.4, 20000, std::nullopt},   // an x step that rounds to 0
      {456, 2.5, 5000, 4},                // the step 2.5 rounds to 2 (half to even): 6 / 2 + 1
      {452.5, 3, 5000, 1},                // the offset 2.5 rounds to 2: 2 / 3 + 1
      {450, step, 0, 0},                  // only the blank entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorX);
    EXPECT_EQ(光标落点(c.cursorX, c.step, c.last), c.chosen);
  }
}
