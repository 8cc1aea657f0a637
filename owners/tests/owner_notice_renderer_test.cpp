// Drawing an owner notice from layout elements onto a recording canvas.
#include <gtest/gtest.h>

#include "owners/owner_notice_renderer.h"
#include "toolkit/print/recording_canvas.h"

using namespace owners;
using notices::通知单元素信息;

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

通知单元素信息 E(int kind, const QString& name, double x, double y, const QString& type = {},
               const QString& font = {}, double size = 0) {
  通知单元素信息 e;
  e.iIndex = kind;
  e.sFieldName = name;
  e.dx = x;
  e.dy = y;
  e.sDataType = type;
  e.sFontName = font;
  e.dFontsize = size;
  return e;
}

Money M(const char* s) { return *Money::parse(s); }

struct 画 {
  RecordingCanvas canvas;
  std::vector<通知单元素信息> elements;
  业主通知单 notice;
  管理处资料 office{"01", "晴廊中心", "晴廊路88号", "021-1234"};
  通知数据 data;
  业主通知绘制内容 c;
  QString error;
  画() {
    notice.业主编号 = "Y1";
    notice.业主名称 = "甲";
    notice.单据年月 = "202403";
    notice.本月应收 = M("1234.5");
    notice.大写 = "壹仟贰佰叁拾肆元伍角";
    notice.生成日期 = "2024-03-05";
    c.元素 = &elements;
    c.通知单 = &notice;
    c.管理处 = &office;
    c.数据 = &data;
    c.今天 = QDate(2024, 4, 1);
  }
  std::vector<CanvasItem> run(int BL = 1) {
    canvas.clear();
    canvas.ScaleMode(ScaleUnit::Millimeters);
    canvas.FontName("宋体");
    canvas.FontSize(10);
    error = PrintSource(canvas, BL, c);
    return canvas.itemsOfKind(ItemKind::Text);
  }
  QStringList texts(int BL = 1) {
    QStringList out;
    for (const CanvasItem& i : run(BL)) out << i.text;
    return out;
  }
};

TEST(OwnerNoticeRenderer, NoticeFieldCodes) {
  struct Case {
    const char* field;
    const char* type;
    const char* drawn;  // nullptr: nothing
  } cases[] = {
      {"业主编号", "T", "Y1"},         {"业主名称", "N", "甲"},         {"生成日期", "YYYY", "2024"},
      {"生成日期", "MM", "03"},        {"生成日期", "DD", "05"},        {"本月应收", "C", "1234.50"},
      {"合计金额", "C", nullptr},    {"单据年月", "L4", "2024"},      {"单据年月", "R2", "03"},
      {"业主名称", "C", "甲"},         {"生成日期", "yyyy", nullptr},   {"业主编号", "X", nullptr},
      {"无此字段", "T", nullptr},      {"大写", "T", "壹仟贰佰叁拾肆元伍角"},
  };
  // 合计金额 is set by neither the search nor the generation: it draws
  // nothing although the notice has an amount.
  for (const Case& k : cases) {
    画 p;
    p.elements = {E(1, k.field, 20, 30, k.type)};
    const auto items = p.run();
    if (!k.drawn) {
      EXPECT_TRUE(items.empty()) << k.field << " " << k.type;
      continue;
    }
    ASSERT_EQ(items.size(), 1u) << k.field << " " << k.type;
    EXPECT_EQ(items[0].text, k.drawn);
    EXPECT_DOUBLE_EQ(items[0].x, 20);
    EXPECT_DOUBLE_EQ(items[0].y, 30);
  }
}

TEST(OwnerNoticeRenderer, EachKind) {
  画 p;
  p.data.HJJE = "1334.50";
  p.elements = {E(2, "区域名称", 1, 1), E(2, "办公地点", 1, 2), E(2, "联系电话", 1, 3), E(2, "别的", 1, 4),
                E(3, "", 5, 6), E(4, "", 7, 8, "业主缴费通知"), E(6, "", 9, 10), E(7, "", 80, 11),
                E(8, "大写", 1, 12, "T"), E(9, "", 1, 13)};
  p.elements[4].dX1 = 50;
  p.elements[4].dY1 = 6;
  const QStringList drawn = p.texts();
  EXPECT_EQ(drawn, QStringList({"晴廊中心", "晴廊路88号", "021-1234", "业主缴费通知", "2024-04-01", "1334.50"}));
  const auto lines = p.canvas.itemsOfKind(ItemKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].x, 5);
  EXPECT_DOUBLE_EQ(lines[0].x2, 50);
  // The total ends at its x.
  const auto items = p.canvas.itemsOfKind(ItemKind::Text);
  EXPECT_NEAR(items.back().x + items.back().width, 80, 1e-9);
  // A skipped element neither draws nor sets its font.
  画 q;
  q.elements = {E(4, "", 1, 1, "甲", "黑体", 20), E(4, "", 1, 2, "乙")};
  q.elements[0].iYesNo = 1;
  const auto qi = q.run();
  ASSERT_EQ(qi.size(), 1u);
  EXPECT_EQ(qi[0].font.name, "宋体");
  EXPECT_DOUBLE_EQ(qi[0].font.size, 10);
  // An empty total draws nothing.
  画 r;
  r.elements = {E(7, "", 80, 11)};
  EXPECT_TRUE(r.run().empty());
}

TEST(OwnerNoticeRenderer, ListColumnsKeyedCellsAndPitch) {
  画 p;
  通知明细 a, b;
  a.ZJ_LX = "01";
  a.XM = "物业费";
  a.单价 = M("0.5");
  a.ZJ_JE = M("100");
  a.实耗数 = M("-2");
  a.附加费率 = "0.1";
  a.附加费 = "3";
  b.ZJ_LX = "02";
  b.XM = "水费";
  b.单价 = M("12.25");
  b.ZJ_JE = M("7.5");
  p.data.明细 = {a, b};
  p.elements = {E(5, "收费项目", 10, 50, "", "黑体", 20), E(5, "单价", 60, 50), E(5, "本月应收", 90, 50),
                E(5, "附加费率", 120, 50), E(5, "实耗数_02", 5, 5, "02 水费"), E(5, "收费项目_03", 5, 6, "03 电费")};
  const auto items = p.run();
  ASSERT_EQ(items.size(), 8u);  // 水费 has no 附加费率: nothing for it
  // The pitch is 1.5 × the height of 等 in the canvas's font at the start (10 pt), not the column's 20 pt.
  const double pitch = 1.5 * 1.25 * 10 * kMmPerPoint;
  EXPECT_EQ(items[0].text, "物业费");
  EXPECT_EQ(items[1].text, "水费");
  EXPECT_NEAR(items[1].y - items[0].y, pitch, 1e-9);
  EXPECT_EQ(items[2].text, " .5 ");
  EXPECT_EQ(items[3].text, " 12.25 ");
  EXPECT_EQ(items[4].text, "100.00");
  EXPECT_EQ(items[5].text, "7.50");
  EXPECT_EQ(items[6].text, "0.1");  // 附加费率, never 附加费
  EXPECT_EQ(items[7].text, " 0 ");  // the keyed cell of 02 at its own place
  EXPECT_DOUBLE_EQ(items[7].x, 5);
  EXPECT_DOUBLE_EQ(items[7].y, 5);
}

TEST(OwnerNoticeRenderer, AKeyedCellWithoutABlankInItsKeyStopsTheDrawing) {
  画 p;
  通知明细 a;
  a.ZJ_LX = "01";
  a.单价 = M("3");
  p.data.明细 = {a};
  p.elements = {E(4, "", 1, 1, "前"), E(5, "单价_01", 5, 5, "01"), E(4, "", 1, 9, "后")};
  EXPECT_EQ(p.texts(), QStringList({"前"}));
  EXPECT_EQ(p.error, "无效的过程调用或参数");
  // With the blank the cell draws and the drawing goes on; a name that is no
  // column draws nothing whatever its key.
  p.elements = {E(4, "", 1, 1, "前"), E(5, "未知_01", 5, 4, "01"), E(5, "单价_01", 5, 5, "01 物业费"),
                E(4, "", 1, 9, "后")};
  EXPECT_EQ(p.texts(), QStringList({"前", " 3 ", "后"}));
  EXPECT_TRUE(p.error.isEmpty());
}

TEST(OwnerNoticeRenderer, HalfScaleAndDisplayNames) {
  画 p;
  p.c.按显示名 = true;
  p.data.合计 = {{"202402-202403", "物业费", M("88.8")}};
  p.elements = {E(5, "收费项目_物业费", 40, 60, "", "黑体", 12), E(5, "本月应收_物业费", 80, 60),
                E(5, "项目应收年月_物业费", 100, 60), E(5, "本月应收_水费", 80, 70), E(1, "业主编号", 20, 10, "T")};
  const auto items = p.run(2);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "物业费");
  EXPECT_DOUBLE_EQ(items[0].x, 20);
  EXPECT_DOUBLE_EQ(items[0].y, 30);
  EXPECT_DOUBLE_EQ(items[0].font.size, 6);
  EXPECT_EQ(items[1].text, "88.80");
  EXPECT_EQ(items[2].text, "202402-202403");
  EXPECT_DOUBLE_EQ(items[3].x, 10);
}

// What the window has not got stops the drawing at the first element that
// needs it: what was drawn before stays, nothing after it is drawn.
TEST(OwnerNoticeRenderer, AMissingNoticeOfficeFormatOrLinesStopsTheDrawing) {
  通知明细 a;
  a.ZJ_LX = "01";
  a.XM = "物业费";
  struct Case {
    const char* what;
    int kind;
    const char* name;
    const char* type;
    const char* error;
  } cases[] = {
      {"no notice current", 1, "业主编号", "T", "下标越界"},
      {"no office chosen", 2, "区域名称", "", "下标越界"},
      {"no format chosen", 5, "收费项目", "", "无效的属性数组索引"},
      {"no lines read", 5, "收费项目", "", "下标越界"},
      {"no totals read", 5, "收费项目_物业费", "", "下标越界"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    画 p;
    p.data.明细 = {a};
    const QString what = k.what;
    if (what == "no notice current") p.c.通知单 = nullptr;
    if (what == "no office chosen") p.c.管理处 = nullptr;
    if (what == "no format chosen") p.c.按显示名.reset();
    if (what == "no lines read") p.data.明细.clear();
    if (what == "no totals read") p.c.按显示名 = true;
    p.elements = {E(4, "", 1, 1, "前"), E(k.kind, k.name, 1, 2, k.type), E(4, "", 1, 3, "后")};
    EXPECT_EQ(p.texts(), QStringList({"前"}));
    EXPECT_EQ(p.error, QString(k.error));
  }
  // With everything at hand the same layout draws whole.
  画 p;
  p.data.明细 = {a};
  p.elements = {E(1, "业主编号", 1, 1, "T"), E(2, "区域名称", 1, 2), E(5, "收费项目", 1, 3)};
  EXPECT_EQ(p.texts(), QStringList({"Y1", "晴廊中心", "物业费"}));
  EXPECT_TRUE(p.error.isEmpty());
  // Line by line, an element that names no column reads no line.
  p.data.明细.clear();
  p.elements = {E(5, "未知", 1, 1), E(4, "", 1, 2, "后")};
  EXPECT_EQ(p.texts(), QStringList({"后"}));
  EXPECT_TRUE(p.error.isEmpty());
}

TEST(OwnerNoticeRenderer, AScaleOfZeroDrawsNothing) {
  画 p;
  p.elements = {E(4, "", 1, 1, "甲")};
  EXPECT_TRUE(p.run(0).empty());
  EXPECT_EQ(p.error, "除数为零");
  // A negative divisor is a divisor like any other: the text lands at the
  // coordinates divided by it.
  const std::vector<CanvasItem> drawn = p.run(-1);
  EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "甲");
  EXPECT_DOUBLE_EQ(drawn[0].x, -1);
  EXPECT_DOUBLE_EQ(drawn[0].y, -1);
}

// The one empty line a notice without rows keeps: numbers draw as 0, the
// amount as 0.00, texts as nothing, each once on the list's first line.
TEST(OwnerNoticeRenderer, TheEmptyLineOfANoticeWithoutRows) {
  画 p;
  p.data.明细 = {通知明细{}};
  p.elements = {E(5, "收费项目", 10, 50), E(5, "单价", 60, 50), E(5, "实耗数", 70, 50), E(5, "本月应收", 90, 50)};
  const auto items = p.run();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, " 0 ");
  EXPECT_EQ(items[1].text, " 0 ");
  EXPECT_EQ(items[2].text, "0.00");
  for (const CanvasItem& i : items) EXPECT_DOUBLE_EQ(i.y, 50);
}

// Per display name, a name without "_" is sought whole.
TEST(OwnerNoticeRenderer, ADisplayNameWithoutAnUnderscoreIsTheWholeName) {
  画 p;
  p.c.按显示名 = true;
  p.data.合计 = {{"202403", "本月应收", M("12")}, {"202403", "物业费", M("30")}};
  p.elements = {E(5, "本月应收", 40, 60), E(5, "本月应收_物业费", 40, 70)};
  EXPECT_EQ(p.texts(), QStringList({"12.00", "30.00"}));
}

TEST(OwnerNoticeRenderer, NumberForm) {
  EXPECT_EQ(通知数字(M("0.5")), " .5 ");
  EXPECT_EQ(通知数字(M("-0.5")), "-.5 ");
  EXPECT_EQ(通知数字(M("0")), " 0 ");
  EXPECT_EQ(通知数字(M("1234.5678")), " 1234.568 ");
  EXPECT_EQ(通知数字(M("-12")), "-12 ");
  // Seven significant digits also past seven integer digits: then with an
  // exponent, as a single is printed.
  EXPECT_EQ(通知数字(M("9999999")), " 9999999 ");
  EXPECT_EQ(通知数字(M("1234567.5")), " 1234568 ");
  EXPECT_EQ(通知数字(M("12345678")), " 1.234568E+07 ");
  EXPECT_EQ(通知数字(M("-12345678")), "-1.234568E+07 ");
  EXPECT_EQ(通知数字(M("10000000")), " 1E+07 ");
  EXPECT_EQ(通知数字(M("9999999.6")), " 1E+07 ");
  EXPECT_EQ(通知数字(M("150000000")), " 1.5E+08 ");
}

}  // namespace
