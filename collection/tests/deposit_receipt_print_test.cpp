// The fixed-format deposit receipt on a recording canvas: texts at their
// positions in millimetres with their fonts, amounts with two decimals, the
// total in capitals, lines 3 and 4 blank with two lines, and the full ruling.
#include <gtest/gtest.h>

#include "collection/deposit_receipt_print.h"
#include "common/amount_in_words.h"
#include "toolkit/print/recording_canvas.h"

using namespace collection;

namespace {

// Returns the first text item that matches as a whole, or nullptr. The pointer leads into the
// given list, so that list must outlive it.
const CanvasItem* find(const std::vector<CanvasItem>& items, const QString& text) {
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Text && i.text == text) return &i;
  return nullptr;
}

押金收据 sample() {
  std::array<std::array<QString, 6>, 4> grid{};
  grid[0] = {"租赁押金", "A座203", "项", "2", "1000", "2000"};
  grid[1] = {"装修押金", "", "", "1", "", "300.5"};
  grid[3] = {"水电押金", "", "", "1", "5", "5"};  // after an empty line: not printed
  // The office is passed with its code in front and the amounts without fixed decimals, so that
  // filling has something to cut and to format.
  return 填写押金收据("01 晴廊中心", "00000007", "星河公司", "晴廊路88号", grid, "2300.5", "李华", "转账", "2026-03-05");
}

}  // namespace

TEST(DepositReceiptPrint, FillingTakesTheLinesUpToTheFirstEmptyAndFormatsAmounts) {
  const 押金收据 r = sample();
  EXPECT_EQ(r.小区, "晴廊中心");
  EXPECT_EQ(r.行[0], (std::array<QString, 6>{"租赁押金", "A座203", "项", "2", "1000.00", "2000.00"}));
  // An empty unit price stays empty instead of becoming 0.00, while 300.5 is filled up to 300.50.
  EXPECT_EQ(r.行[1], (std::array<QString, 6>{"装修押金", "", "", "1", "", "300.50"}));
  EXPECT_EQ(r.行[3][0], "");
  EXPECT_EQ(r.合计, "2300.50");
  EXPECT_EQ(r.合计大写, "贰仟叁佰圆伍角");
  std::array<std::array<QString, 6>, 4> none{};
  // An office name without a code is kept whole, and an empty grid is accepted.
  EXPECT_EQ(填写押金收据("晴廊中心", "", "", "", none, "", "", "", "").小区, "晴廊中心");
}

TEST(DepositReceiptPrint, TextsAndRulesStandAtTheirMillimetres) {
  RecordingCanvas c;
  打印押金收据(c, sample());
  const auto& items = c.items();
  struct At {
    QString text;
    double x, y;
  };
  // Positions are in millimetres. The two item lines stand 11.3 mm apart: 47.4 and 58.7.
  const At expected[] = {{"押 金 收 据", 83.9, 11.1}, {"小   区：", 12.4, 20.1}, {"晴廊中心", 25.1, 20.4},
                         {"00000007", 133.1, 20.1},   {"星河公司", 25.1, 25.9}, {"晴廊路88号", 133.3, 25.7},
                         {"押金项目", 25.1, 36.0},    {"金额", 175.9, 36.0},    {"租赁押金", 8.7, 47.4},
                         {"项", 113.2, 47.6},         {"1000.00", 155.3, 47.4}, {"2000.00", 181.5, 47.4},
                         {"装修押金", 8.7, 58.7},     {"300.50", 181.5, 58.7},  {"2300.50", 177.3, 92.9},
                         {金额大写("2300.50"), 36.2, 92.6}, {"李华", 26.2, 102.7}, {"转账", 97.6, 102.9},
                         {"2026-03-05", 170.4, 102.9}};
  for (const At& a : expected) {
    const CanvasItem* i = find(items, a.text);
    // Must stop the test here, as the checks below read through the pointer.
    ASSERT_NE(i, nullptr) << a.text.toStdString();
    EXPECT_EQ(i->scale, ScaleUnit::Millimeters);
    EXPECT_NEAR(i->x, a.x, 1e-9) << a.text.toStdString();
    EXPECT_NEAR(i->y, a.y, 1e-9) << a.text.toStdString();
    EXPECT_EQ(i->font.name, "微软雅黑");
  }
  const CanvasItem* title = find(items, "押 金 收 据");
  EXPECT_TRUE(title->font.bold);
  EXPECT_DOUBLE_EQ(title->font.size, 14.25);
  EXPECT_FALSE(find(items, "租赁押金")->font.bold);
  EXPECT_DOUBLE_EQ(find(items, "租赁押金")->font.size, 9.0);
  EXPECT_EQ(find(items, "水电押金"), nullptr);
  // Empty cells print nothing: two lines of six cells less the empty ones.
  int cells = 0;
  for (const CanvasItem& i : items)
    if (i.kind == ItemKind::Text && i.y > 47 && i.y < 85) ++cells;
  // The band from 47 to 85 mm leaves out the column captions at 36.0 and the totals from 92.6 on.
  // The first line fills all 6 cells; the second has only item, quantity and amount, which makes
  // 3.
  EXPECT_EQ(cells, 6 + 3);
  const auto lines = c.itemsOfKind(ItemKind::Line);
  // The checks below go by index, so they rely on the drawing order as well as on the count of 15:
  // index 6 ends the first seven, 13 the next four and three, and 14 is the single last one.
  ASSERT_EQ(lines.size(), 7u + 4u + 3u + 1u);
  EXPECT_NEAR(lines[0].x, 6.9, 1e-9);
  EXPECT_NEAR(lines[6].y, 100.5, 1e-9);
  EXPECT_NEAR(lines[6].x2, 192.1, 1e-9);
  EXPECT_NEAR(lines[13].y2, 100.8, 1e-9);  // the column before the figures
  EXPECT_NEAR(lines[14].x, 34.1, 1e-9);
  for (const CanvasItem& l : lines) EXPECT_EQ(l.drawWidth, 1);
}
