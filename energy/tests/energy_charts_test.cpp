// The energy charts without widgets: the share statistics, the monthly
// statistics, the meter tree, the colour table, the scales and drawings on a
// recording canvas, the printed page and the workbook read back.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <zip.h>

#include "energy/energy_charts.h"
#include "energy/tests/energy_charts_fixture.h"
#include "tests/support/zip_entries.h"
#include "toolkit/office/sheet_reader.h"
#include "toolkit/print/recording_canvas.h"

using namespace energy;

namespace {

// One run of the share statistics: whether load loss is asked for, and the texts expected row by
// row, the total row last. The share text of the total is left blank because the loop replaces
// that row's share with a blank before comparing.
struct ShareCase {
  bool loss;
  std::vector<std::pair<QString, QString>> rows;  // quantity, share
};

// Putting the row names into one list lets a single comparison check their order and their number
// together.
QStringList names(const std::vector<占比行>& rows) {
  QStringList n;
  for (const 占比行& r : rows) n << r.表具属性;
  return n;
}

}  // namespace

TEST_F(EnergyChartFixture, SharesOfTheSubMetersWithAndWithoutLoadLoss) {
  shareTree();
  // S1 counts 300 + 100 valley = 400 and S2 450, so without loss the shares are taken of 850: 400
  // / 850 = 47.06%. T hangs under S1, not M, and its 80 stays out, leaving 插座 at 0. With loss the
  // master's 1000 is the base and the loss is 1000 - 850 = 150, which takes in the 50 of S3, a
  // meter without an attribute.
  const ShareCase cases[] = {
      {false, {{"400", "47.06%"}, {"450", "52.94%"}, {"0", "0.00%"}, {"850", ""}}},
      {true, {{"400", "40.00%"}, {"450", "45.00%"}, {"0", "0.00%"}, {"150", "15.00%"}, {"1000", ""}}},
  };
  for (const ShareCase& c : cases) {
    const auto rows = 能耗占比统计(db, {"01", "电表", "2024", "03", "03", {"M"}, c.loss});
    const QStringList expected = c.loss ? QStringList{"照明", "空调【单元表具】", "插座", "负载损耗", "合计"}
                                        : QStringList{"照明", "空调【单元表具】", "插座", "合计"};
    // This has to stop the test on a mismatch, since the loop below indexes c.rows by the same
    // positions and would run past its end if there were more rows.
    ASSERT_EQ(names(rows), expected) << c.loss;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(数量文本(rows[i].耗量), c.rows[i].first) << c.loss << " row " << i;
      // A share without a value becomes -1, which matches none of the expected texts, so a missing
      // share fails here instead of being dereferenced.
      EXPECT_EQ(rows[i].合计 ? QString() : 占比文本(rows[i].万分比.value_or(-1)), c.rows[i].second) << c.loss << " row " << i;
    }
    // 合计 is the sum of its rows.
    Money sum;
    for (size_t i = 0; i + 1 < rows.size(); ++i) sum += rows[i].耗量;
    EXPECT_EQ(sum, rows.back().耗量);
  }
}

// The loss is not cut off at zero: 100 - 103.1 = -3.1, or -3.10% of the master's 100. With it the
// total still comes to 103.1 - 3.1 = 100.
TEST_F(EnergyChartFixture, SubMetersAboveTheMasterGiveANegativeLoss) {
  meter("M", 1, {}, "0001");
  meter("S1", 2, "M", "0001");
  reading("M", "202403", "100");
  reading("S1", "202403", "103.1");
  // The period runs from month 01 to 03 although there is a reading for March alone; months
  // without readings add nothing.
  const auto rows = 能耗占比统计(db, {"01", "电表", "2024", "01", "03", {"M"}, true});
  // Three attributes of the kind 电表, then the loss, then the total; 用水 belongs to 水表 and gets no
  // row. Index 3 below is therefore the loss.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(数量文本(rows[3].耗量), "-3.1");
  EXPECT_EQ(占比文本(*rows[3].万分比), "-3.10%");
  EXPECT_EQ(占比文本(*rows[0].万分比), "103.10%");
  EXPECT_EQ(数量文本(rows.back().耗量), "100");
}

TEST_F(EnergyChartFixture, ExactDecimalsAndEmptyReadingsCountZero) {
  meter("M", 1, {}, "0001");
  meter("S1", 2, "M", "0001");
  meter("S2", 2, "M", "0002");
  // Ten readings of 0.1 must give exactly 1; added as binary doubles they end a little below it.
  for (int i = 0; i < 10; ++i) reading("S1", "202403", "0.1");
  // Normal and valley consumption have to be taken as zero separately: in SQL null + 0.2 is null,
  // and the 0.2 would be lost. The next reading has both parts null and adds nothing.
  reading("S2", "202403", {}, "0.2");
  reading("S2", "202403", {}, {});
  const auto rows = 能耗占比统计(db, {"01", "电表", "2024", "03", "03", {"M"}, false});
  EXPECT_EQ(数量文本(rows[0].耗量), "1");
  EXPECT_EQ(数量文本(rows[1].耗量), "0.2");
  EXPECT_EQ(数量文本(rows.back().耗量), "1.2");
  // No consumption at all: no shares.
  const auto none = 能耗占比统计(db, {"01", "电表", "2023", "03", "03", {"M"}, true});
  for (const 占比行& r : none) EXPECT_FALSE(r.万分比.has_value());
}

TEST_F(EnergyChartFixture, MonthlySumsAndTheMaximumOfTheLevel) {
  meter("A", 2, "M", "0001");
  meter("B", 2, "M", "0001");
  meter("C", 2, "M", "0003");  // not ticked
  meter("D", 3, "A", "0001");  // another level
  reading("A", "202403", "100");
  reading("B", "202403", "50", "20");
  reading("C", "202404", "500");
  reading("D", "202403", "9000");
  reading("A", "202303", "7");
  // Years come in the order they are asked for, so 年度行[0] is 2024 and 年度行[1] is 2023. The months
  // are passed both as texts and as numbers, then follow the level 2 and the ticked attributes.
  // 月耗量 is indexed from the first month of the period: 0 is March.
  const 月度结果 r = 能耗月度统计(db, {"01", "电表", {"2024", "2023"}, "03", "05", 3, 5, 2, {"0001", "0002"}});
  ASSERT_EQ(r.年度行.size(), 2u);
  ASSERT_EQ(r.年度行[0].size(), 2u);
  EXPECT_EQ(r.年度行[0][0].显示名(true), "照明");
  // The flag asks for the mark of tenants' meters, which 空调 carries and 照明 does not, even when the
  // flag is true.
  EXPECT_EQ(r.年度行[0][1].显示名(true), "空调【单元表具】");
  EXPECT_EQ(r.年度行[0][1].显示名(false), "空调");
  // A gives 100 and B 50 + 20 valley, together 170. The 9000 of D is on level 3 and enters neither
  // this sum nor the maximum below.
  EXPECT_EQ(数量文本(r.年度行[0][0].月耗量[0]), "170");
  EXPECT_EQ(数量文本(r.年度行[0][0].月耗量[1]), "0");
  EXPECT_EQ(数量文本(r.年度行[1][0].月耗量[0]), "7");
  EXPECT_EQ(r.最大耗量, Money::fromInt(500));  // from the unticked attribute
}

TEST_F(EnergyChartFixture, TreeShowsTheCurrentBindingAndHangsOrphansUnderTheRoot) {
  db.exec("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '晴廊路', '1号')");
  const qint64 L = dbvalue::integer(db.scalar("SELECT MAX(L_ID) FROM 楼表"));
  db.exec("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101'), (?, '102')", {L, L});
  const qint64 s101 = dbvalue::integer(db.scalar("SELECT S_ID FROM 室表 WHERE 室 = '101'"));
  const qint64 s102 = dbvalue::integer(db.scalar("SELECT S_ID FROM 室表 WHERE 室 = '102'"));
  // The two owners differ in 说明: the one marked 迁出 is shown with that word in brackets after the
  // name, the new one with the name alone.
  db.exec("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '周立', '迁出'), (?, '王芳', '新进户')", {s101, s102});
  const qint64 gone = dbvalue::integer(db.scalar("SELECT ZH_ID FROM 业主表 WHERE 姓名 = '周立'"));
  const qint64 now = dbvalue::integer(db.scalar("SELECT ZH_ID FROM 业主表 WHERE 姓名 = '王芳'"));
  meter("M", 1, {}, "0001", true, "总表");
  meter("S", 2, "M", "0001", false);
  meter("O", 2, "X", "0001");  // its parent is not in the register
  // S has an ended binding and an open one, and the open one must win. M has just an ended
  // binding, which is still shown for want of another.
  db.exec("INSERT INTO 单元表具设置 (表具编号, 表具种类, ZH_ID, 终止日期) VALUES ('S', '电表', ?, '2024-01-01 00:00:00')", {gone});
  db.exec("INSERT INTO 单元表具设置 (表具编号, 表具种类, ZH_ID) VALUES ('S', '电表', ?)", {now});
  db.exec("INSERT INTO 单元表具设置 (表具编号, 表具种类, ZH_ID, 终止日期) VALUES ('M', '电表', ?, '2024-01-01 00:00:00')", {gone});
  const auto tree = 读取能耗表具树(db, "01", "电表");
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].节点文本(), "M 总表 【晴廊路1号101室周立(迁出)】");
  // M is in use and gives 2; S was added with inUse false and gives 4.
  EXPECT_EQ(tree[0].图标(), 2);
  EXPECT_EQ(tree[1].电表编号, "O");
  // X is not in the register, so O would have no node to hang from; the root takes it and the
  // meter stays visible.
  EXPECT_EQ(上级节点键(tree[1], tree), "Root");
  EXPECT_EQ(tree[2].节点文本(), "S 【晴廊路1号102室王芳】");
  EXPECT_EQ(tree[2].图标(), 4);
  // The key joins L, the parent's level 1 and its number M, so the parent must be looked up in the
  // tree to learn its level.
  EXPECT_EQ(上级节点键(tree[2], tree), "L1M");
  EXPECT_TRUE(读取能耗表具树(db, "02", "电表").empty());
}

TEST(EnergyChartColours, TablesOfLightDistinctColoursFromAnInjectedSource) {
  // A fixed seed makes the run repeatable, so a failure can be reproduced.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(0, 1);
  const 随机源 source = [&] { return u(gen); };
  for (近色规则 rule : {近色规则::饼图, 近色规则::趋势}) {
    const std::vector<QColor> t = 颜色表生成(source, rule);
    ASSERT_EQ(t.size(), 200u);
    for (size_t i = 0; i < t.size(); ++i) {
      for (int c : {t[i].red(), t[i].green(), t[i].blue()}) {
        EXPECT_GE(c, 120);
        EXPECT_LE(c, 255);
      }
      if (i == 0) continue;
      // Each colour is tested against the entries ahead of it, which is what the table had when
      // that colour was accepted. Testing against the whole table would compare the colour with
      // itself.
      const std::vector<QColor> before(t.begin(), t.begin() + long(i));
      EXPECT_FALSE(颜色相近检查(t[i].red(), t[i].green(), t[i].blue(), before, rule)) << i;
    }
  }
  // The nearness test of the trend windows.
  const std::vector<QColor> one{QColor(200, 150, 130)};
  // The differences are 10, 10 and 5, which is near. In the next check red alone differs, by 30,
  // and that is enough to set the colours apart.
  EXPECT_TRUE(颜色相近检查(210, 160, 135, one, 近色规则::趋势));
  EXPECT_FALSE(颜色相近检查(230, 150, 130, one, 近色规则::趋势));
  // The channels lie within 8 of each other, and that alone rejects the colour, though it differs
  // from the entry by 20, 35 and 58.
  EXPECT_TRUE(颜色相近检查(180, 185, 188, one, 近色规则::趋势));  // near grey
  EXPECT_FALSE(颜色相近检查(180, 185, 188, {}, 近色规则::趋势));   // the first entry is taken as drawn
  // The pie rule is a different test: green is 100 apart here, yet the colour counts as near
  // because red and blue are close.
  EXPECT_TRUE(颜色相近检查(205, 250, 130, one, 近色规则::饼图));
  // A candidate is drawn again however often it is rejected: 3,000 draws of
  // the first entry's colour are passed over, and the next entry is the first
  // candidate far enough from it.
  std::vector<double> draws;
  // Turns a wanted colour back into the draws that produce it, for channels of 120 to 255, which
  // are 136 values. For 200 the draw is 80.5 / 136; times 136 and cut to a whole number it gives
  // 80, and 120 + 80 = 200. The added half keeps rounding errors from slipping to a neighbouring
  // value.
  auto colour = [&](int r, int g, int b) {
    for (int c : {r, g, b}) draws.push_back((c - 120 + 0.5) / 136);
  };
  colour(200, 150, 130);
  for (int i = 0; i < 3000; ++i) colour(201, 151, 131);
  colour(130, 240, 170);
  std::mt19937 rest(11);
  size_t next = 0;
  // Once the prepared draws are used up the generator takes over, since the table still needs 198
  // more colours.
  const std::vector<QColor> stubborn =
      颜色表生成([&] { return next < draws.size() ? draws[next++] : u(rest); }, 近色规则::趋势);
  ASSERT_EQ(stubborn.size(), 200u);
  EXPECT_EQ(stubborn[0], QColor(200, 150, 130));
  EXPECT_EQ(stubborn[1], QColor(130, 240, 170));
  // 0.9999 * 181 is 180.98, cut to 180, so the index stays below the count even for a draw close
  // to 1.
  EXPECT_EQ(随机序号([] { return 0.9999; }, 181), 180);
}

TEST(EnergyChartDrawing, TrendScaleOfThreeMonths) {
  RecordingCanvas c;
  const std::vector<曲线行> rows{{{500, 1000, 0}, QColor(200, 150, 130)}};
  const 趋势几何 g = 能耗环比趋势图绘制(c, 8190, 3105, {"01", "02", "03"}, rows, 1000);
  // The top is 1000 * 1.2 = 1200 in five steps of 240, and the drawing height 2855 gives 2855 / 5
  // = 571 for each step.
  EXPECT_EQ(g.刻度间距, 571);
  EXPECT_EQ(g.月间距, 1948);
  EXPECT_DOUBLE_EQ(g.刻度上限, 1200);
  const QStringList texts = c.texts();
  for (const char* t : {" 0 ", " 240 ", " 480 ", " 720 ", " 960 ", " 1200 ", "01月", "02月", "03月", " 500 ", " 1000 "})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  // Entry 0 is a placeholder and the points start at 1, so three months give four entries.
  ASSERT_EQ(g.点表.size(), 4u);
  EXPECT_EQ(g.点表[1].横坐标, 2348);
  // 500 / 1200 * 2855 rounds to 1190 and 2855 - 1190 = 1665, as y grows downwards. For 1000 it is
  // 2855 - 2379 = 476.
  EXPECT_EQ(g.点表[1].纵坐标, 1665);
  EXPECT_EQ(g.点表[2].纵坐标, 476);
  EXPECT_EQ(g.点表[3].月份标签, "03月份");
  int coloured = 0;
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::Line))
    if (it.color == QColor(200, 150, 130)) ++coloured;
  // Three points are joined by two lines in the row's colour; the axes have another colour.
  EXPECT_EQ(coloured, 2);
  // No consumption: the axes only, nothing divides by zero.
  RecordingCanvas empty;
  const 趋势几何 e = 能耗环比趋势图绘制(empty, 8190, 3105, {"01", "02", "03"}, rows, 0);
  EXPECT_EQ(empty.itemsOfKind(ItemKind::Line).size(), 2u);
  EXPECT_EQ(empty.texts(), QStringList{" 0 "});
  EXPECT_EQ(e.点表.size(), 1u);
}

// Only a maximum of 0 leaves no scale; sums below zero are drawn on the
// scale they give (its top below zero).
TEST(EnergyChartDrawing, TrendOfSumsBelowZeroIsDrawn) {
  RecordingCanvas c;
  const std::vector<曲线行> rows{{{-500, -1000, 0}, QColor(200, 150, 130)}};
  const 趋势几何 g = 能耗环比趋势图绘制(c, 8190, 3105, {"01", "02", "03"}, rows, -500);
  EXPECT_DOUBLE_EQ(g.刻度上限, -600);
  ASSERT_EQ(g.点表.size(), 4u);
  EXPECT_EQ(g.点表[1].纵坐标, 2855 - 2379);  // -500 / -600 of the height 2855, rounded
  EXPECT_EQ(g.点表[3].纵坐标, 2855);
  const QStringList texts = c.texts();
  // A negative number has its sign where a positive one has a leading blank. The sum of -1000 lies
  // beyond the scale's top of -600, and its label and both lines are drawn all the same.
  for (const char* t : {"-120 ", "-600 ", "-500 ", "-1000 ", "03月"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  int coloured = 0;
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::Line))
    if (it.color == QColor(200, 150, 130)) ++coloured;
  EXPECT_EQ(coloured, 2);
}

TEST(EnergyChartDrawing, TrendDotsAreRoundAndLeaveOutEachRowsFirstMonth) {
  RecordingCanvas c;
  const std::vector<曲线行> rows{{{500, 1000, 0}, QColor(200, 150, 130)}, {{0, 250, 750}, QColor(130, 150, 200)}};
  const 趋势几何 g = 能耗环比趋势图绘制(c, 8190, 3105, {"01", "02", "03"}, rows, 1000);
  std::vector<std::pair<long, long>> dots;
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::Point)) {
    EXPECT_EQ(it.color, QColor(0, 0, 0));
    // The circle of radius 30 twips (2 pixels) drawn with the 2-pixel pen.
    EXPECT_EQ(it.drawWidth, 6);
    dots.emplace_back(long(it.x), long(it.y));
  }
  // Points are stored row after row, three to a row from index 1, so 1 and 4 are the first months
  // and the dots expected are 2, 3, 5 and 6. The comparison also fixes their drawing order.
  std::vector<std::pair<long, long>> expected;
  for (size_t i = 1; i < g.点表.size(); ++i)
    if ((i - 1) % 3 != 0) expected.emplace_back(g.点表[i].横坐标, g.点表[i].纵坐标);
  EXPECT_EQ(dots, expected);
  // No square stands in for a dot, and the lines keep the 2-pixel pen.
  EXPECT_TRUE(c.itemsOfKind(ItemKind::FilledBox).empty());
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::Line)) {
    if (it.color == QColor(130, 150, 200)) {
      EXPECT_EQ(it.drawWidth, 2);
    }
  }
}

TEST(EnergyChartDrawing, YearOnYearBarsOfTheWorkedExample) {
  RecordingCanvas c;
  const std::vector<直方行> rows{{"2024", {"600", "0", "10"}, QColor(130, 200, 150)},
                                 {"2023", {"1200", "5", "10"}, QColor(150, 130, 200)},
                                 {"2024", {"0", "0", "0"}, QColor(200, 200, 130)},
                                 {"2023", {"1", "1", "1"}, QColor(220, 140, 140)}};
  // The maximum of 1200 gives a top of 1400, divided into six steps of 233.33 whose labels are
  // rounded: 467 for 466.67.
  EXPECT_DOUBLE_EQ(能耗同比直方图绘制(c, 10020, 2730, {"01", "02", "03"}, rows, 1200), 1400);
  const QStringList texts = c.texts();
  // The scale: the whole numbers with one blank before them, 0 at the foot.
  for (const char* t : {" 0", " 233", " 467", " 700", " 933", " 1167", " 1400"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(texts.contains(" 233 "));
  bool found = false, zero = false;
  for (const CanvasItem& it : c.itemsOfKind(ItemKind::FilledBox)) {
    // A row has the same colour in each month, so the position picks out the January bar of the
    // second row. The third row's bar starts at 1602, where this one ends.
    if (it.color == QColor(150, 130, 200) && it.x == 1001 && it.x2 == 1602) {
      EXPECT_EQ(it.y, 2440);
      EXPECT_EQ(it.y2, 354);
      found = true;
    }
    // A zero quantity still gets a visible strip, from the foot at 2440 down to 2480.
    if (it.color == QColor(200, 200, 130) && it.x == 1602) zero = it.y == 2440 && it.y2 == 2480;
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(zero);
  RecordingCanvas empty;
  能耗同比直方图绘制(empty, 10020, 2730, {"01"}, rows, 0);
  EXPECT_TRUE(empty.itemsOfKind(ItemKind::FilledBox).empty());
}

TEST(EnergyChartDrawing, PieGeometryAndLabels) {
  // The sizes follow from the width: r is a quarter of 12300, b is 0.54 of r, h is 0.4 of b, and
  // cx is half the width.
  const 饼图几何 g = 饼图几何值(12300, 2);
  EXPECT_DOUBLE_EQ(g.r, 3075);
  EXPECT_DOUBLE_EQ(g.b, 1660.5);
  EXPECT_NEAR(g.h, 664.2, 1e-9);
  EXPECT_EQ(g.cx, 6150);
  EXPECT_EQ(g.cy, 1968);
  RecordingCanvas c;
  // Shares are in ten-thousandths, so 10000 is the full pie. The slice has two texts, its name and
  // its percentage.
  能耗饼图绘制(c, 12300, 2, {{10000, "照明", "100.00%", QColor(200, 150, 130)}});
  const auto texts = c.itemsOfKind(ItemKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "照明");
  EXPECT_GT(texts[0].x, 6150 + 3075 + 200);  // right of the right end
  // The body of the pie is filled by drawing lines side by side, hence their large number.
  EXPECT_GT(c.itemsOfKind(ItemKind::Line).size(), 10000u);
  // Zero and negative shares draw nothing; the last row closes the pie.
  RecordingCanvas d;
  能耗饼图绘制(d, 12300, 2, {{0, "a", "0.00%", Qt::red}, {-5, "b", "-0.05%", Qt::red}});
  EXPECT_TRUE(d.items().empty());
  RecordingCanvas up;
  能耗饼图绘制(up, 12300, 2, {{1000, "a", "10.00%", Qt::red}, {2000, "b", "20.00%", Qt::blue}, {7000, "c", "70.00%", Qt::green}});
  const auto upperLabels = up.itemsOfKind(ItemKind::Text);
  // Two texts for each of three slices, so index 2 is the name of slice b.
  ASSERT_EQ(upperLabels.size(), 6u);
  EXPECT_LT(upperLabels[2].x, 6150);  // a slice in the upper half labels at two thirds of its end
}

// A paper the printer gives no size cannot take the page; A4 either way can.
TEST(EnergyChartPage, APaperWithoutASizeCannotTakeThePage) {
  EXPECT_TRUE(纸张可用(RecordingCanvas({Paper::A4, {}, PageOrientation::Landscape})));
  EXPECT_TRUE(纸张可用(RecordingCanvas({Paper::A4, {}, PageOrientation::Portrait})));
  EXPECT_FALSE(纸张可用(RecordingCanvas({Paper::Custom, QSizeF(0, 0), PageOrientation::Portrait})));
  EXPECT_FALSE(纸张可用(RecordingCanvas({Paper::Custom, QSizeF(210, 0), PageOrientation::Portrait})));
}

TEST(EnergyChartPage, RulesAndTextsOfThePrintedPage) {
  RecordingCanvas c({Paper::A4, {}, PageOrientation::Landscape});
  图表页 p;
  p.标题带顶 = 420;
  p.标题带高 = 450;
  p.标题 = "能耗分析统计饼图";
  p.标题字体 = {"微软雅黑", 12, true};
  p.标题顶 = 75;
  p.图 = QImage(820, 322, QImage::Format_RGB32);
  p.图宽 = 12300;
  p.图顶 = 930;
  p.图高 = 4830;
  for (int r = 0; r < 2; ++r) {
    std::vector<页格> row;
    // Cell positions are relative to the table, 1000 wide and 300 high each, so the table measures
    // 2000 by 600.
    for (int col = 0; col < 2; ++col) row.push_back({QString("%1%2").arg(r).arg(col), {}, col * 1000.0, r * 300.0, 1000, 300});
    p.格.push_back(row);
  }
  图表页打印(c, p);
  c.EndDoc();
  const double pageW = c.ScaleWidth();
  const auto pics = c.itemsOfKind(ItemKind::Picture);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_NEAR(pics[0].x, (pageW - 12300) / 2 + 200, 1e-6);
  EXPECT_EQ(pics[0].y, 930);
  // The table is centred by its own width of 2000 and starts below the title band and the picture:
  // 420 + 450 + 4830 = 5700.
  const double X0 = (pageW - 2000) / 2, Y0 = 420 + 450 + 4830;
  const auto texts = c.itemsOfKind(ItemKind::Text);
  // The title comes first, then the four cells row by row, so index 4 is the cell in the second
  // row and column. The title's y is the band's top 420 plus 75.
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].y, 495);
  EXPECT_NEAR(texts[4].x, X0 + 200 + 1000, 1e-6);
  EXPECT_NEAR(texts[4].y, Y0 + 200 + 300, 1e-6);
  const auto lines = c.itemsOfKind(ItemKind::Line);
  // Horizontal rules are recorded first, one above each row and one at the bottom, then the
  // vertical ones, one left of each column and the right border.
  ASSERT_EQ(lines.size(), 3u + 3u);
  EXPECT_EQ(lines[2].y - lines[1].y, 300);      // the bottom rule 300 below the last row's
  EXPECT_EQ(lines[3].y2 - lines[3].y, 600 + 100);  // vertical rules 100 below the rows
  EXPECT_EQ(lines[5].x, lines[4].x + 1000 - 40);   // the right border
  EXPECT_EQ(c.pageCount(), 1);
}

TEST(EnergyChartWorkbook, FileNameKeepsFoldersAndDots) {
  EXPECT_EQ(工作簿文件名("/tmp/a.b/能耗2024.xls"), "/tmp/a.b/能耗2024.xlsx");
  EXPECT_EQ(工作簿文件名("/tmp/a.b/能耗.XLSX"), "/tmp/a.b/能耗.xlsx");
  // The dot in the folder a.b must not be taken for the start of an extension; cutting there would
  // lose the file name.
  EXPECT_EQ(工作簿文件名("/tmp/a.b/能耗数据2024年01至03月"), "/tmp/a.b/能耗数据2024年01至03月.xlsx");
  EXPECT_EQ(工作簿文件名("/tmp/能耗.2024"), "/tmp/能耗.xlsx");  // any extension gives way
  EXPECT_EQ(工作簿文件名("/tmp/能耗.2024.xls"), "/tmp/能耗.2024.xlsx");
  // Only the file name's last extension goes; the folders' dots are kept.
  EXPECT_EQ(工作簿文件名("/tmp/a.b/v1.2.xls"), "/tmp/a.b/v1.2.xlsx");
  EXPECT_EQ(工作簿文件名("/tmp/a.b/环比数据"), "/tmp/a.b/环比数据.xlsx");
}

TEST(EnergyChartWorkbook, TrendWorkbookReadsBack) {
  QTemporaryDir dir;
  图表工作簿 b;
  b.标题 = "能耗环比分析趋势数据";
  b.管理处行 = " 管理处: 晴廊中心";
  b.期间行 = " 环比年度: 2024年   月份: 01 至 03 月";
  // Column widths come from the header's length, blanks included, at 3 a character: 4 + 46 = 50
  // characters give 150, and the 3 of the first header give 9.
  b.表头 = QStringList{"序  ", "表具属性" + QString(46, ' '), "01月能耗        ", "02月能耗        ", "03月能耗        "};
  b.行 = {{"1", "照明", "1234.5", "0", "7"}, {"2", "空调", "1", "2", "3"}, {"3", "插座", "0", "0", "0"}};
  b.行色 = {QColor(200, 150, 130), QColor(130, 200, 150), QColor(150, 130, 200)};
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  b.图片 = png;
  const QString path = dir.filePath("trend.xlsx");
  QString error;
  ASSERT_TRUE(写入图表工作簿(path, b, &error)) << error.toStdString();
  office::SheetReader r;
  ASSERT_TRUE(r.open(path, &error)) << error.toStdString();
  const office::ReadSheet& s = r.sheet(0);
  EXPECT_EQ(s.text(0, 0), "能耗环比分析趋势数据");
  // Five columns: the title is merged through the last one, index 4, while the line below it is
  // merged no further than index 3.
  EXPECT_TRUE(s.mergeAt(0, 4).has_value());
  EXPECT_TRUE(s.mergeAt(1, 3).has_value());
  EXPECT_FALSE(s.mergeAt(1, 4).has_value());
  // The quantity is stored as a whole number with the half rounded up: 1234.5 becomes 1235.
  EXPECT_EQ(s.number(4, 2), 1235);
  EXPECT_EQ(s.text(4, 1), "照明");
  EXPECT_EQ(s.cell(3, 0)->style.fill, 0xC0C0FFu);
  // The sum is 0xC89682, the row's colour 200, 150, 130 in hexadecimal. It marks the attribute's
  // cell, while the number cell beside it has no fill.
  EXPECT_EQ(s.cell(4, 1)->style.fill, 0xC896 * 256u + 0x82);
  EXPECT_FALSE(s.cell(4, 0)->style.fill.has_value());
  EXPECT_EQ(s.cell(6, 4)->style.border, true);
  EXPECT_EQ(s.cell(3, 0)->style.border, true);
  // Row 7 is the first below the three data rows 4 to 6; a cell that does not exist and one
  // without a border setting both pass.
  EXPECT_NE(s.cell(7, 0) ? s.cell(7, 0)->style.border.value_or(false) : false, true);
  EXPECT_DOUBLE_EQ(s.columnWidths.at(1), 150);
  EXPECT_DOUBLE_EQ(s.columnWidths.at(0), 9);
  // The picture from memory at A(R + 6): R = 4, so row 10, 0-based 9.
  const QByteArray drawing = zipEntry(path, "xl/drawings/drawing1.xml");
  EXPECT_TRUE(drawing.contains("<xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>9</xdr:row>"))
      << drawing.left(400).toStdString();
}

// A meter's name follows its number with a blank whenever one is stored,
// an empty one too; without a stored name the number stands alone.
TEST_F(EnergyChartFixture, TreeTextTakesAStoredEmptyNameWithItsBlank) {
  meter("M", 1, {}, "0001");
  meter("N", 1, {}, "0001");
  // meter() stores null for an empty name, so a stored empty text has to be set afterwards.
  db.exec("UPDATE 电表设置 SET 器具名称 = '' WHERE 电表编号 = 'N'");
  const auto tree = 读取能耗表具树(db, "01", "电表");
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].节点文本(), "M");
  EXPECT_EQ(tree[1].节点文本(), "N ");
}
