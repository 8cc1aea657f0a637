// Drawing notices on the recording canvas: header types, the total's right
// edge, charge-item fields in both modes, detail fields with their pitch and
// the continuation page, the Codabar barcode decoded from its boxes, layout
// precedence and malformed files, printing a range, a data failure that
// withdraws the job, a PDF file, the notice data set and the detail list.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "common/amount_in_words.h"
#include "notices/notice_printer.h"
#include "notices/tests/payment_notice_fixture.h"
#include "toolkit/db/database.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/print/recording_canvas.h"
#include "toolkit/settings/settings.h"

using namespace notices;
using payment_notice_fixture::NoticeFixture;

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so one point is about 0.3528 mm. The expected
// positions below rest on this: a 10 point line is 1.25 × 10 × 0.3528 = 4.4097 mm high.
constexpr double kMmPerPoint = 25.4 / 72.0;

// Builds one layout element. The kind goes into iIndex and decides which family of fields the name
// is looked up in. iYesNo, dX1 and dY1 keep the struct's own defaults, so tests that hide an
// element or draw a line set them afterwards.
通知单元素信息 元素(const QString& name, int kind, double dx, double dy, const QString& type = {},
                    const QString& font = "宋体", double size = 10) {
  通知单元素信息 e;
  e.sFieldName = name;
  e.iIndex = kind;
  e.dx = dx;
  e.dy = dy;
  e.sFontName = font;
  e.dFontsize = size;
  e.sDataType = type;
  return e;
}

// Holds a canvas, a layout, the notice's data and the contents that tie them together. The
// contents point at members of the same object, so a copy or a move would leave them pointing at
// the old one; tests change the members in place and call run again.
struct 画 {
  RecordingCanvas canvas;
  std::vector<通知单元素信息> elements;
  通知单数据 data;
  通知单行信息 record;
  通知单绘制内容 c;
  绘制结果 result;
  画() {
    canvas.ScaleMode(ScaleUnit::Millimeters);
    c.元素 = &elements;
    c.数据 = &data;
    c.列表记录 = &record;
  }
  // Draws the notice once and returns its texts in drawing order. The job of an earlier run is
  // ended and its items dropped first, so one object can serve many cases without counting old
  // texts. Lines, boxes and pictures are read from the canvas itself, and what could not be drawn
  // from result.
  std::vector<CanvasItem> run(int BL = 1) {
    canvas.EndDoc();
    canvas.clear();
    canvas.ScaleMode(ScaleUnit::Millimeters);
    result = PrintSource(canvas, BL, c);
    return canvas.itemsOfKind(ItemKind::Text);
  }
};

// Line height of "等" on the recording canvas at `points`, in mm.
double 行高(double points) { return 1.25 * points * kMmPerPoint; }
// Width of a text of narrow characters at `points`, in mm.
double 窄宽(const QString& t, double points) { return t.size() * 0.5 * points * kMmPerPoint; }

// No fixed number of decimals is applied: 85.5 gets no trailing zero, and 12.34567 keeps all five
// decimals. The area goes in as a double, unlike the amounts, which arrive as text.
TEST(NoticeRenderer, AnAreaDrawsInItsShortestDecimalForm) {
  const std::pair<double, const char*> cases[] = {
      {120, "120"}, {85.5, "85.5"}, {0, "0"}, {12.34567, "12.34567"}, {1234.125, "1234.125"}};
  for (const auto& [area, drawn] : cases) {
    画 d;
    d.record.面积 = area;
    d.elements = {元素("面积", 1, 40, 30, "T", "宋体", 12)};
    const auto texts = d.run(1);
    ASSERT_EQ(texts.size(), 1u) << area;
    EXPECT_EQ(texts[0].text, QString(drawn)) << area;
  }
}

// The type selects how the header value is cut or formatted: L4 and R2 take the first four and the
// last two characters of 202403, C gives 1234.5 two decimals but passes the words of 大写 through.
// An unknown type, an empty type or an unknown field draws nothing at all.
TEST(NoticeRenderer, HeaderTypesAtBothScales) {
  struct Case {
    const char* field;
    const char* type;
    const char* drawn;  // nullptr: nothing drawn
  } cases[] = {
      {"合同编号", "T", "HT-7"},      {"面积", "N", "85.5"},          {"生成日期", "YYYY", "2024"},
      {"生成日期", "MM", "03"},       {"生成日期", "DD", "05"},       {"本月应收", "C", "1234.50"},
      {"单据年月", "L4", "2024"},     {"单据年月", "R2", "03"},       {"客户名称", "XZ", nullptr},
      {"客户名称", "", nullptr},      {"单据付款日期", "T", "2024-04-10"}, {"大写", "C", "壹佰"},
      {"无此字段", "T", nullptr},
  };
  for (int BL : {1, 2}) {
    for (const Case& k : cases) {
      // A new object per case keeps texts and fonts of one case out of the next.
      画 d;
      d.record.合同编号 = "HT-7";
      d.record.面积 = 85.5;
      d.record.生成日期 = "2024-03-05";
      d.record.本月应收 = "1234.5";
      d.record.单据年月 = "202403";
      d.record.客户名称 = "甲";
      d.record.大写 = "壹佰";
      d.c.付款日期 = QDate(2024, 4, 10);
      d.elements = {元素(k.field, 1, 40, 30, k.type, "宋体", 12)};
      const auto texts = d.run(BL);
      const std::string at = std::string(k.field) + "/" + k.type + " BL " + std::to_string(BL);
      if (!k.drawn) {
        EXPECT_TRUE(texts.empty()) << at;
        continue;
      }
      ASSERT_EQ(texts.size(), 1u) << at;
      EXPECT_EQ(texts[0].text, QString(k.drawn)) << at;
      // BL divides the position and the font size alike: at BL 2 the element at 40, 30 in 12
      // points lands at 20, 15 in 6 points.
      EXPECT_DOUBLE_EQ(texts[0].x, 40.0 / BL) << at;
      EXPECT_DOUBLE_EQ(texts[0].y, 30.0 / BL) << at;
      EXPECT_DOUBLE_EQ(texts[0].font.size, 12.0 / BL) << at;
    }
  }
}

// A hidden element must be skipped before its font is applied. The third element has neither font
// name nor size and so inherits: 黑体 16 from the first, where 宋体 8 would show that the hidden
// second one had touched the canvas.
TEST(NoticeRenderer, HiddenElementKeepsTheFontOfTheLastShown) {
  画 d;
  d.elements = {元素("文字0", 4, 10, 10, "甲", "黑体", 16), 元素("文字1", 4, 10, 20, "乙", "宋体", 8),
                元素("文字2", 4, 10, 30, "丙", "", 0)};
  d.elements[1].iYesNo = 0;
  const auto texts = d.run();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "丙");
  EXPECT_EQ(texts[1].font.name, "黑体");
  EXPECT_DOUBLE_EQ(texts[1].font.size, 16);
}

// dx of the total is its right edge, not its left. The sum x + width must give 150 at BL 1 and 75
// at BL 2, so the text width has to be measured with the font already scaled.
TEST(NoticeRenderer, TotalEndsAtItsPosition) {
  for (int BL : {1, 2}) {
    画 d;
    d.data.合计文本 = "1234.50";
    d.elements = {元素("合计金额", 7, 150, 40, "C")};
    const auto texts = d.run(BL);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "1234.50");
    EXPECT_NEAR(texts[0].x + texts[0].width, 150.0 / BL, 1e-9) << BL;
  }
}

TEST(NoticeRenderer, OfficeLineTextDateCapitalsAndPicture) {
  QTemporaryDir dir;
  // 96 pixels at 96 dots per inch make one inch, which is where the 25.4 mm expected for the
  // picture's width comes from.
  QImage logo(96, 48, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
  画 d;
  d.c.联系电话 = "555-1";
  d.c.图片目录 = dir.path();
  d.c.今天 = QDate(2024, 5, 6);
  d.data.合计文本 = "120.50";
  d.elements = {元素("联系电话", 2, 20, 10), 元素("线0", 3, 10, 20), 元素("文字0", 4, 20, 30, "客户联"),
                元素("打印日期", 6, 20, 40, "T"), 元素("大写", 8, 20, 50, "C"), 元素("标志", 99, 100, 60, "logo.png"),
                元素("坏图", 99, 100, 60, "nothing.png")};
  // dX1 and dY1 are the line's end point, not its extent. With BL 2 the end at 190, 24 is expected
  // at 95, 12.
  d.elements[1].dX1 = 190;
  d.elements[1].dY1 = 24;
  const auto texts = d.run(2);
  QStringList drawn;
  for (const auto& t : texts) drawn << t.text;
  // Texts come out in the order of the elements. The capitals of kind 8 are made from the total's
  // text 120.50, not from the record's own 大写 field, which is left empty here.
  EXPECT_EQ(drawn, QStringList({"555-1", "客户联", "2024-05-06", 金额大写Var(QString("120.50"))}));
  const auto lines = d.canvas.itemsOfKind(ItemKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].x2, 95);
  EXPECT_DOUBLE_EQ(lines[0].y2, 12);
  const auto pictures = d.canvas.itemsOfKind(ItemKind::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_DOUBLE_EQ(pictures[0].x, 100);  // pictures are not divided by BL
  EXPECT_NEAR(pictures[0].width, 25.4, 0.5);
  // A picture that cannot be loaded does not stop the notice: the other elements are drawn, and
  // the missing one is reported by its file name in 未画出.
  ASSERT_EQ(d.result.未画出.size(), 1);
  EXPECT_TRUE(d.result.未画出[0].contains("nothing.png"));
}

// ---- charge-item fields ----

TEST(NoticeRenderer, DisplayNameFieldsPrintEveryUnitPrice) {
  // With 按显示名 set, kind 5 elements read the groups in 项目. The part of the name after the
  // underscore picks the display name, and one line is drawn per group of that name, here one per
  // unit price.
  画 d;
  d.c.按显示名 = true;
  // The values are, in order, the months, the display name, the amount, the period, the unit price
  // and the consumption. 电费 appears twice with different prices, while 水费 is there to show that
  // groups of another name are left out.
  d.data.项目 = {{"202401-202403", "电费", Money::parseOrZero("1234.5"), "从2024-01-01至2024-03-31止",
                 Money::parseOrZero("1.2"), Money::parseOrZero("12.6")},
                {"202403", "电费", Money::parseOrZero("80"), "至", Money::parseOrZero("0.8"), Money::parseOrZero("100")},
                {"202403", "水费", Money::parseOrZero("30"), "至", Money::parseOrZero("3"), Money::parseOrZero("10")}};
  // Each column has its own precision: amounts two decimals, unit prices four, consumption none,
  // so 12.6 is drawn as 13. A display name without a group, and a field this mode does not offer,
  // give no lines.
  struct Case {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"收费项目名称_电费", {"电费", "电费"}},
      {"项目应收年月_电费", {"202401-202403", "202403"}},
      {"本月应收_电费", {"1234.50", "80.00"}},
      {"日期范围_电费", {"从2024-01-01至2024-03-31止", "至"}},
      {"显示单价_电费", {"1.2000", "0.8000"}},
      {"显示实耗数_电费", {"13", "100"}},
      {"本月应收_燃气费", {}},
      {"牌照号_电费", {}},
  };
  for (int BL : {1, 2})
    for (const Case& k : cases) {
      d.elements = {元素(k.name, 5, 30, 40, "", "宋体", 10)};
      const auto texts = d.run(BL);
      QStringList drawn;
      for (const auto& t : texts) drawn << t.text;
      EXPECT_EQ(drawn, k.lines) << k.name;
      // BL works twice on the pitch: the font shrinks and the measured height is divided again. At
      // BL 2 a 5 point line is 2.2049 mm high, halved to 1.1024, and 1.5 times that gives rows
      // 1.6536 mm apart.
      const double h = 行高(10.0 / BL) / BL;
      for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_DOUBLE_EQ(texts[i].x, 30.0 / BL) << k.name;
        EXPECT_NEAR(texts[i].y, 40.0 / BL + double(i) * 1.5 * h, 1e-4) << k.name << " " << i;
      }
    }
}

// Makes a charge row with a code, a last reading and an amount. The fields left alone keep their
// defaults, so a test of the price or the subsidy sets these on the finished row.
通知单应收信息 应收(const QString& code, const char* last = "0", const char* amount = "0") {
  通知单应收信息 r;
  r.ZJ_LX = code;
  r.上次抄见数 = Money::parseOrZero(last);
  r.ZJ_JE = Money::parseOrZero(amount);
  return r;
}

TEST(NoticeRenderer, ItemByItemFields) {
  画 d;
  // An entry of List1 is the code, a blank and the name. Code 03 has rows below but no entry here,
  // which is the case of an item whose name cannot be found.
  d.c.List1 = {"01 租金", "02 电费"};
  d.data.应收 = {应收("01", "120", "100"), 应收("01", "0", "0"), 应收("02", "35.5", "7"), 应收("02", "9", "8"),
                应收("03", "1", "9")};
  d.data.应收[0].单价 = Money::parseOrZero("1.5");
  d.data.应收[0].固定补贴金额 = "12.5";
  d.data.应收[1].固定补贴金额 = "无";
  d.data.应收[0].附加费率 = "0.05";
  d.data.应收[0].附加费 = "3";
  // Without an item in the type column an element covers all rows; with one, only the rows of that
  // item. A zero reading or amount is drawn as "--", a zero price as 0.00. A subsidy that is a
  // number gets two decimals, other text such as 无 is drawn as it stands. 显示单价 and 上次抄见数 are not
  // fields of this mode.
  struct Case {
    const char* name;
    const char* type;
    QStringList lines;  // "" stands for a line with nothing written
  } cases[] = {
      {"上月抄见数", "", {" 120", "--", " 35.5", " 9", " 1"}},
      {"本月应收", "", {" 100", "--", " 7", " 8", " 9"}},
      {"上月抄见数_02 电费", "02 电费", {" 35.5", " 9"}},
      {"收费项目名称", "", {"01 租金", "01 租金", "02 电费", "02 电费"}},
      {"收费项目名称_01", "01", {}},
      // An item stored without its blank names no item, whatever the column.
      {"本月应收_02", "02", {}},
      {"单价_02", "02", {}},
      {"上月抄见数_02", "02", {}},
      {"单价", "", {"1.50", "0.00", "0.00", "0.00", "0.00"}},
      {"固定补贴金额", "", {"12.50", "无", "", "", ""}},
      {"附加费率", "", {"0.05", "", "", "", ""}},
      {"附加费", "", {"3", "", "", "", ""}},
      {"显示单价", "", {}},
      {"上次抄见数", "", {}},
  };
  for (const Case& k : cases) {
    d.elements = {元素(k.name, 5, 100, 50, k.type, "宋体", 10)};
    const auto texts = d.run();
    QStringList drawn;
    for (const auto& t : texts) drawn << t.text;
    QStringList expected;
    // A line with nothing written leaves no item on the canvas, so it is taken out of the
    // expectation. That it still keeps its place has to be checked through the y positions.
    for (const QString& s : k.lines)
      if (!s.isEmpty()) expected << s;
    EXPECT_EQ(drawn, expected) << k.name;
  }
  // Right alignment: the raw value's right edge at dx, so " 120" ends one
  // blank right of it and "--" starts the width of "0" left of it; line j
  // is 1.5 line heights below line 0 (j counts the rows of the element).
  d.elements = {元素("上月抄见数", 5, 100, 50, "", "宋体", 10)};
  auto texts = d.run();
  ASSERT_EQ(texts.size(), 5u);
  // In numbers: a narrow character at 10 points is 1.7639 mm wide, so "120" takes 5.2917 mm and
  // the text starts at 94.7083. The "--" of the next row starts at 98.2361.
  EXPECT_NEAR(texts[0].x, 100 - 窄宽("120", 10), 1e-9);
  EXPECT_NEAR(texts[1].x, 100 - 窄宽("0", 10), 1e-9);
  EXPECT_NEAR(texts[2].y, 50 + 3 * 行高(10), 1e-4);
  // 单价 1.5 is placed by the width of "1.5" and reaches one digit past dx.
  d.elements = {元素("单价", 5, 100, 50, "", "宋体", 10)};
  texts = d.run();
  EXPECT_NEAR(texts[0].x + texts[0].width, 100 + 窄宽("0", 10), 1e-9);
  // Item element: rows of its item only, without gaps.
  d.elements = {元素("本月应收_02 电费", 5, 100, 50, "02 电费", "宋体", 10)};
  texts = d.run(2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NEAR(texts[1].y - texts[0].y, 1.5 * 行高(5) / 2, 1e-4);
}

// The unformatted numbers are placed by their general text, without the
// leading zero of a fraction and without the sign's blank: " .5" ends one
// blank right of dx, "-.25" ends at dx.
TEST(NoticeRenderer, ItemByItemNumbersArePlacedByTheirGeneralText) {
  // One positive and one negative fraction per column, since the two differ in where they end. The
  // zero before the decimal point is dropped in both, and only the positive one has a leading
  // blank in place of a sign.
  画 d;
  d.c.List1 = {"01 电费"};
  d.data.应收 = {应收("01", "0.5", "0.75"), 应收("01", "-0.25", "-0.5")};
  d.data.应收[0].本次抄见数 = Money::parseOrZero("0.5");
  d.data.应收[0].实耗数 = Money::parseOrZero("0.5");
  d.data.应收[1].本次抄见数 = Money::parseOrZero("-0.25");
  d.data.应收[1].实耗数 = Money::parseOrZero("-0.25");
  struct Case {
    const char* name;
    QStringList texts;
    QStringList placedBy;
  } cases[] = {
      {"实耗数", {" .5", "-.25"}, {".5", "-.25"}},
      {"上月抄见数", {" .5", "-.25"}, {".5", "-.25"}},
      {"本月抄见数", {" .5", "-.25"}, {".5", "-.25"}},
      {"本月应收", {" .75", "-.5"}, {".75", "-.5"}},
      {"实耗数_01 电费", {" .5", "-.25"}, {".5", "-.25"}},
  };
  for (const Case& k : cases) {
    // The type column must name the item when the field name carries one; the row filter needs the
    // full entry "01 电费", not just the code.
    d.elements = {元素(k.name, 5, 100, 50, QString(k.name).contains('_') ? "01 电费" : "", "宋体", 10)};
    const auto texts = d.run();
    ASSERT_EQ(texts.size(), 2u) << k.name;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(texts[size_t(i)].text, k.texts[i]) << k.name;
      // ".5" is two characters or 3.5278 mm wide, so " .5" starts at 96.4722 and its third
      // character passes dx. "-.25" is 7.0556 mm wide, starts at 92.9444 and ends exactly at 100.
      EXPECT_NEAR(texts[size_t(i)].x, 100 - 窄宽(k.placedBy[i], 10), 1e-9) << k.name << " " << i;
    }
  }
}

TEST(NoticeRenderer, BlankRecordOfANoticeWithoutRows) {
  画 d;
  d.c.List1 = {"01 租金"};
  // A notice without charge rows is drawn from one default record, as 读取通知单数据 supplies it. The
  // price then shows 0.00 and the consumption 0, readings and amount show "--", and the empty code
  // matches neither a name in List1 nor an item element.
  d.data.应收 = {通知单应收信息{}};
  struct Case {
    const char* name;
    QStringList lines;
  } cases[] = {{"单价", {"0.00"}},        {"实耗数", {" 0"}},         {"上月抄见数", {"--"}},
               {"本月抄见数", {"--"}},    {"本月应收", {"--"}},       {"收费项目名称", {}},
               {"本月应收_01 租金", {}}};
  for (const Case& k : cases) {
    d.elements = {元素(k.name, 5, 100, 50, QString(k.name).contains('_') ? "01 租金" : "")};
    const auto texts = d.run();
    QStringList drawn;
    // A text item that is empty counts as nothing drawn here, so the case does not depend on
    // whether the printer skips the call or writes an empty text.
    for (const auto& t : texts)
      if (!t.text.isEmpty()) drawn << t.text;
    EXPECT_EQ(drawn, k.lines) << k.name;
  }
}

// ---- detail-line fields ----

通知单明细信息 明细行(const QString& xm, const char* last, const char* used, const char* price) {
  // Only the name, last reading, consumption and price vary. Amount, multiplier and subsidy are
  // the same on every row, so a "--" among the expected lines can come only from a rule about the
  // row, not from its data.
  通知单明细信息 m;
  m.XM = xm;
  m.上次抄见数 = Money::parseOrZero(last);
  m.实耗数 = Money::parseOrZero(used);
  m.单价 = Money::parseOrZero(price);
  m.ZJ_JE = Money::parseOrZero("-12.3");
  m.倍率 = "80";
  m.固定补贴金额 = "20";
  return m;
}

TEST(NoticeRenderer, DetailFields) {
  画 d;
  d.c.按显示名 = true;
  // Three kinds of row: an ordinary one, one whose name contains 物业, and one with negative
  // consumption. 明细标志 must be set as well, since the rows are not drawn without it.
  d.data.明细 = {明细行("电费", "1234.5", "0.5", "2.5"), 明细行("物业管理费", "0", "0", "3"), 明细行("水费", "0", "-2", "1")};
  d.data.明细标志 = true;
  // On the 物业 row consumption, price, multiplier and subsidy give way to "--", although its price
  // is 3; the amount is still drawn. A last reading of 0 becomes "--" on any row. Names are
  // compared exactly: a trailing blank or digit makes the field unknown.
  struct Case {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"上月抄见数", {" 1234.5", "--", "--"}},
      {"实耗数", {" .5", "--", "-2"}},
      {"单价", {"2.50", "--", "1.00"}},
      {"倍率", {"80", "--", "80"}},
      {"固定补贴金额", {"20.00", "--", "20.00"}},
      {"明细本月应收", {"-12.30", "-12.30", "-12.30"}},
      {"明细项目名称 ", {}},
      {"明细项目名称1", {}},
  };
  for (const Case& k : cases) {
    d.elements = {元素(k.name, 10, 20, 50, "", "宋体", 10)};
    const auto texts = d.run();
    QStringList drawn;
    for (const auto& t : texts) drawn << t.text;
    EXPECT_EQ(drawn, k.lines) << k.name;
    for (size_t j = 0; j < texts.size(); ++j) {
      EXPECT_DOUBLE_EQ(texts[j].x, 20);
      EXPECT_NEAR(texts[j].y, 50 + double(j) * 1.5 * 行高(10), 1e-4);
    }
  }
  // The intermediate printer draws the values of "物业" lines like any other.
  d.c.物业明细横线 = false;
  // The last reading keeps its "--" in this mode too, because that mark comes from the value 0 and
  // not from the row's name.
  const Case plain[] = {
      {"实耗数", {" .5", " 0", "-2"}},
      {"单价", {"2.50", "3.00", "1.00"}},
      {"倍率", {"80", "80", "80"}},
      {"固定补贴金额", {"20.00", "20.00", "20.00"}},
      {"上月抄见数", {" 1234.5", "--", "--"}},
  };
  for (const Case& k : plain) {
    d.elements = {元素(k.name, 10, 20, 50, "", "宋体", 10)};
    QStringList drawn;
    for (const auto& t : d.run()) drawn << t.text;
    EXPECT_EQ(drawn, k.lines) << k.name;
  }
  // Put back so that the checks at the end of the test differ from the first ones by a single
  // setting at a time.
  d.c.物业明细横线 = true;
  // The subsidy is read as a number: a text that is none, or no text at
  // all, leaves its line empty; the rows below keep their places.
  {
    画 s;
    s.c.按显示名 = true;
    s.data.明细 = {明细行("电费", "1", "1", "1"), 明细行("水费", "1", "1", "1"), 明细行("气费", "1", "1", "1")};
    s.data.明细[0].固定补贴金额 = "无补贴";
    s.data.明细[1].固定补贴金额 = "";
    s.data.明细[2].固定补贴金额 = " 12.5 ";
    s.data.明细标志 = true;
    s.elements = {元素("固定补贴金额", 10, 20, 50, "", "宋体", 10)};
    const auto texts = s.run();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "12.50");
    // The one text drawn belongs to the third row, so it stands two pitches down, at 50 + 2 ×
    // 6.6146 = 63.2292 mm. The blanks around 12.5 do not keep it from being read as a number.
    EXPECT_NEAR(texts[0].y, 50 + 2 * 1.5 * 行高(10), 1e-4);
  }
  // Not drawn for an item-by-item format, nor without detail rows.
  d.elements = {元素("明细项目名称", 10, 20, 50)};
  d.c.按显示名 = false;
  EXPECT_TRUE(d.run().empty());
  d.c.按显示名 = true;
  // The rows themselves are still in 明细; the flag alone is enough to suppress them.
  d.data.明细标志 = false;
  EXPECT_TRUE(d.run().empty());
}

// The number of rows does not cause a page break: rows run on below the paper's edge and stay on
// the notice's own page. This keeps one notice to one page, which the count of pages in a printed
// range relies on.
TEST(NoticeRenderer, EveryRowIsDrawnOnTheNoticesPageBelowThePaperToo) {
  画 d;
  d.c.按显示名 = true;
  for (int i = 0; i < 40; ++i) d.data.明细.push_back(明细行(QString("项目%1").arg(i), "1", "1", "1"));
  d.data.明细标志 = true;
  d.elements = {元素("明细项目名称", 10, 20, 50, "", "宋体", 10)};
  const auto texts = d.run();
  ASSERT_EQ(texts.size(), 40u);
  const double h = 行高(10);
  for (size_t j = 0; j < texts.size(); ++j) {
    EXPECT_EQ(texts[j].text, QString("项目%1").arg(j));
    EXPECT_EQ(texts[j].page, 1);
    EXPECT_NEAR(texts[j].y, 50 + double(j) * 1.5 * h, 1e-4);
  }
  // 297 mm is the length of an A4 sheet. The last of the 40 rows stands at 50 + 39 × 6.6146 =
  // 307.97 mm, so the test does reach past the edge.
  EXPECT_GT(texts.back().y, 297);
  // Charge-item rows alike.
  画 items;
  for (int i = 0; i < 12; ++i) items.data.应收.push_back(应收("01", "1", "5"));
  items.elements = {元素("本月应收", 5, 100, 40, "", "宋体", 10)};
  const auto rows = items.run();
  ASSERT_EQ(rows.size(), 12u);
  for (const CanvasItem& t : rows) EXPECT_EQ(t.page, 1);
  EXPECT_NEAR(rows.back().y, 40 + 11 * 1.5 * h, 1e-4);
}

// ---- the barcode ----

// Reads a Codabar text back from the bars drawn: each character is four
// bars with three spaces, narrow or wide, after a gap.
QString 解码(const std::vector<CanvasItem>& boxes, int BL) {
  // The seven marks alternate bar, space, bar and so on, 1 meaning wide. A digit has one wide bar
  // and one wide space; A and B have one wide bar and two wide spaces, which makes them wider than
  // a digit. For example 0011010 is A, with the second bar and the second and third spaces wide.
  static const std::map<QString, QChar> patterns = {
      {"0000011", '0'}, {"0000110", '1'}, {"0001001", '2'}, {"1100000", '3'}, {"0010010", '4'}, {"1000010", '5'},
      {"0100001", '6'}, {"0100100", '7'}, {"0110000", '8'}, {"1001000", '9'}, {"0011010", 'A'}, {"0101001", 'B'}};
  // The sizes are those at BL 1 in mm, so they are divided before comparing. The tolerance of
  // 0.001 mm is far below the difference between narrow and wide.
  auto near = [&](double v, double size) { return std::abs(v - size / BL) < 1e-3; };
  QString out;
  // Takes four boxes per character and needs them sorted by x, as spaces are the distances between
  // neighbours. A failed check returns a word ending in "?" in place of the text, so a comparison
  // in a test shows which kind of measure was off.
  for (size_t i = 0; i + 3 < boxes.size() + 0 && i < boxes.size(); i += 4) {
    QString p;
    for (size_t k = 0; k < 4; ++k) {
      const CanvasItem& b = boxes[i + k];
      const double w = b.x2 - b.x;
      if (near(w, 0.2805)) p += '0';
      else if (near(w, 0.7735)) p += '1';
      else return "bar?";
      if (k < 3) {
        const double s = boxes[i + k + 1].x - b.x2;
        if (near(s, 0.4488)) p += '0';
        else if (near(s, 1.0489)) p += '1';
        else return "space?";
      }
    }
    // The gap between characters is a size of its own, between the narrow and the wide space. It
    // is checked from the second character on; the gap in front of the first is checked by the
    // barcode test.
    if (i > 0 && !near(boxes[i].x - boxes[i - 1].x2, 0.561)) return "gap?";
    auto it = patterns.find(p);
    if (it == patterns.end()) return "pattern?";
    out += it->second;
  }
  return out;
}

TEST(NoticeBarcode, DecodesFromItsBoxes) {
  // The text, the characters drawn between the start A and the stop B, and
  // how many of them are A or B (4.7226 mm each, a digit 4.1225 mm).
  struct Case {
    const char* text;
    const char* drawn;
    int letters;
  };
  // Characters outside the digits and capital A and B are left out without an error: "12-3x4"
  // gives 1234, and of "a1bC2D 3" only 123 remains. An empty text still gives a symbol, made of
  // start and stop alone.
  const Case cases[] = {{"", "", 0},
                        {"7", "7", 0},
                        {"0123456789", "0123456789", 0},
                        {"12-3x4", "1234", 0},
                        {"1A2B3", "1A2B3", 2},
                        {"a1bC2D 3", "123", 0}};
  for (int BL : {1, 2})
    for (const Case& k : cases) {
      RecordingCanvas canvas;
      canvas.ScaleMode(ScaleUnit::Millimeters);
      QString code = k.text;
      BarPrint(canvas, BL, code, 30, 40);
      // The caller's text is left as it was.
      EXPECT_EQ(code, QString(k.text)) << k.text;
      // One white point first, at the code's lower left corner.
      const auto points = canvas.itemsOfKind(ItemKind::Point);
      ASSERT_EQ(points.size(), 1u) << k.text;
      EXPECT_NEAR(points[0].x, 30.0 / BL, 1e-9);
      // The bars are 7 mm high, so the lower edge of a code placed at 40 is 47, divided by BL like
      // the rest.
      EXPECT_NEAR(points[0].y, 47.0 / BL, 1e-9);
      EXPECT_EQ(points[0].color, QColor(255, 255, 255));
      auto boxes = canvas.itemsOfKind(ItemKind::FilledBox);
      // Sorting by x frees the decoding from the order in which the bars were drawn.
      std::sort(boxes.begin(), boxes.end(), [](const CanvasItem& a, const CanvasItem& b) { return a.x < b.x; });
      const QString drawn = k.drawn;
      EXPECT_EQ(解码(boxes, BL), "A" + drawn + "B") << k.text << " BL " << BL;
      ASSERT_FALSE(boxes.empty());
      // The symbol begins one gap after X and grows to the right.
      EXPECT_NEAR(boxes.front().x, (30.0 + 0.561) / BL, 1e-5) << k.text;
      const double width = boxes.back().x2 - 30.0 / BL;
      const int digits = int(drawn.size()) - k.letters;
      // The width is counted from X and includes the leading gap. 9.4452 is the start and the
      // stop, 2 × 4.7226. For "1A2B3" at BL 1 this gives 9.4452 + 3 × 4.1225 + 2 × 4.7226 =
      // 31.2579 mm.
      EXPECT_NEAR(width, (9.4452 + digits * 4.1225 + k.letters * 4.7226) / BL, 2e-4) << k.text;
      // The drawing position is left at the lower right corner of the last bar.
      EXPECT_NEAR(canvas.CurrentX(), boxes.back().x2, 1e-9);
      EXPECT_NEAR(canvas.CurrentY(), 47.0 / BL, 1e-9);
      for (const CanvasItem& b : boxes) {
        EXPECT_NEAR(b.y, 40.0 / BL, 1e-5);
        EXPECT_NEAR(b.y2, 47.0 / BL, 1e-9);
        EXPECT_EQ(b.color, QColor(0, 0, 0));
      }
    }
}

TEST(NoticeBarcode, TheElementDrawsTheNoticeNumber) {
  画 d;
  // Kind 9 takes its text from 通知单号码 of the contents; the element supplies the position.
  d.elements = {元素("条码", 9, 130, 178)};
  d.c.通知单号码 = "2051";
  d.run();
  auto boxes = d.canvas.itemsOfKind(ItemKind::FilledBox);
  std::sort(boxes.begin(), boxes.end(), [](const CanvasItem& a, const CanvasItem& b) { return a.x < b.x; });
  EXPECT_EQ(解码(boxes, 1), "A2051B");
  d.c.通知单号码.clear();
  d.run();
  // An empty number differs from an empty text given to BarPrint: the element draws no bars, not
  // even start and stop, and is reported as not drawn.
  EXPECT_TRUE(d.canvas.itemsOfKind(ItemKind::FilledBox).empty());
  ASSERT_EQ(d.result.未画出.size(), 1);
}

// ---- printing a range ----

通知单绘制内容 名字内容(const std::vector<通知单元素信息>& elements, const 通知单行信息& record) {
  // The result holds pointers to the caller's elements and record. Both must outlive the printing
  // call, which is why the tests keep them as locals outside the callback.
  通知单绘制内容 c;
  c.元素 = &elements;
  c.列表记录 = &record;
  return c;
}

TEST(NoticePrinting, PagesTwoToFourOfTen) {
  const std::vector<通知单元素信息> elements = {元素("客户名称", 1, 20, 20, "T")};
  // Eleven entries for ten notices: index 0 stays unused so that the row number given to the
  // callback is the index.
  std::vector<通知单行信息> rows(11);
  for (int i = 1; i <= 10; ++i) rows[size_t(i)].客户名称 = QString("客户%1").arg(i);
  RecordingCanvas printer;
  QList<int> asked;
  // The callback is asked once per notice, in rising order and for the range alone. Three notices
  // must give three pages, without an empty one before or after, and one ended job.
  const 打印结果 r = 打印通知单(printer, 2, 4, [&](int row) {
    asked << row;
    return 名字内容(elements, rows[size_t(row)]);
  });
  EXPECT_TRUE(r.完成);
  EXPECT_EQ(r.已打印, 3);
  EXPECT_EQ(asked, QList<int>({2, 3, 4}));
  EXPECT_EQ(printer.pageCount(), 3);
  EXPECT_EQ(printer.endedJobs(), 1);
  const auto texts = printer.itemsOfKind(ItemKind::Text);
  ASSERT_EQ(texts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[size_t(i)].text, QString("客户%1").arg(i + 2));
    // Pages count from 1 within the job, whatever row the range starts at: notice 2 is on page 1.
    // The scale is checked on every page because the positions are in millimetres.
    EXPECT_EQ(texts[size_t(i)].page, i + 1);
    EXPECT_EQ(texts[size_t(i)].scale, ScaleUnit::Millimeters);
  }
}

TEST(NoticePrinting, ADataFailureWithdrawsTheJob) {
  const std::vector<通知单元素信息> elements = {元素("客户名称", 1, 20, 20, "T")};
  通知单行信息 record;
  record.客户名称 = "甲";
  RecordingCanvas printer;
  // Rows 1 and 2 are delivered before row 3 throws. The error must not leave 打印通知单: it comes back
  // as 问题 with the notice's number and the database's message, and the job is killed, not ended,
  // so that a partial range is not printed.
  const 打印结果 r = 打印通知单(printer, 1, 5, [&](int row) {
    if (row == 3) throw DbError("连接已断开", "08006", "SELECT", false);
    return 名字内容(elements, record);
  });
  EXPECT_FALSE(r.完成);
  EXPECT_TRUE(r.问题.contains("第 3 张")) << r.问题.toStdString();
  EXPECT_TRUE(r.问题.contains("连接已断开"));
  EXPECT_EQ(printer.killedJobs(), 1);
  EXPECT_EQ(printer.endedJobs(), 0);
}

TEST(NoticePrinting, WritesAPdfFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("notices.pdf");
  const std::vector<通知单元素信息> elements = {元素("客户名称", 1, 20, 20, "T"), 元素("线0", 3, 10, 30)};
  通知单行信息 record;
  record.客户名称 = "晴廊咖啡";
  {
    // The inner block ends before the file is read. The canvas is destroyed first and the writer
    // after it, and the PDF is complete only once painting on the writer has ended.
    QPdfWriter writer(file);
    PainterCanvas canvas(&writer);
    const 打印结果 r = 打印通知单(canvas, 1, 2, [&](int) { return 名字内容(elements, record); });
    ASSERT_TRUE(r.完成);
    EXPECT_EQ(canvas.pageCount(), 2);
  }
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The page tree has the type /Pages, so the character after /Page must not be an s; otherwise
  // the tree node would be counted as a third page.
  EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")), 2);
}

// ---- layout loading ----

TEST(NoticeLayoutLoading, TheDatabaseRowGivesPaperAndElementsEvenWithoutRows) {
  TestDatabase t;
  const Database& db = t.db();
  // Inserts one element row with the font, size and data type left NULL. dx is a QVariant so that
  // a row without a coordinate can be stored too.
  const auto row = [&](const char* format, const QVariant& dx, int kind) {
    db.exec(
        "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sFontName, "
        "dFontsize, sDataType) VALUES (?, '客户名称', ?, -1, ?, 20, 0, 0, NULL, NULL, NULL)",
        {format, kind, dx});
  };
  // The width 7 and the element 旧 are marks: after a call they show whether the layout was left
  // alone or replaced.
  通知单版面 layout;
  layout.纸宽 = 7;
  layout.元素 = {元素("旧", 4, 1, 1, "T")};
  // No row: nothing changes.
  EXPECT_FALSE(读取数据库格式(db, "无行", layout));
  EXPECT_EQ(layout.纸宽, 7);
  EXPECT_EQ(layout.元素.size(), 1u);
  // A row without paper and without element rows: 0 × 0 and no elements.
  db.exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('空行', 0)");
  EXPECT_TRUE(读取数据库格式(db, "空行", layout));
  EXPECT_EQ(layout.纸宽, 0);
  EXPECT_EQ(layout.纸长, 0);
  EXPECT_TRUE(layout.元素.empty());
  // Paper as stored, not rounded; elements by kind; empty font, size and
  // data text read as empty and 0.
  db.exec("INSERT INTO 通知单类型 (类型名称, 按显示名, 纸宽, 纸长) VALUES ('有行', 0, 210.5, 140)");
  // Kind 7 is stored before kind 1, so the order found below comes from sorting by iIndex and not
  // from the order of insertion.
  row("有行", 30, 7);
  row("有行", 10, 1);
  ASSERT_TRUE(读取数据库格式(db, "有行", layout));
  EXPECT_EQ(layout.纸宽, 210.5);
  EXPECT_EQ(layout.纸长, 140);
  ASSERT_EQ(layout.元素.size(), 2u);
  EXPECT_EQ(layout.元素[0].iIndex, 1);
  EXPECT_EQ(layout.元素[1].dx, 30);
  EXPECT_EQ(layout.元素[0].sFontName, "");
  EXPECT_EQ(layout.元素[0].dFontsize, 0);
  // A row without a coordinate fails after the rows before it are in.
  db.exec("INSERT INTO 通知单类型 (类型名称, 按显示名) VALUES ('缺坐标', 0)");
  row("缺坐标", 5, 1);
  row("缺坐标", QVariant(), 2);
  EXPECT_THROW(读取数据库格式(db, "缺坐标", layout), 版面载入错误);
  // The elements of 有行 are gone and the first row of 缺坐标 is in, so a caller that catches the error
  // holds a partly filled layout, not the former one.
  ASSERT_EQ(layout.元素.size(), 1u);
  EXPECT_EQ(layout.元素[0].dx, 5);
}

// An element is ten values, and a line break merely separates values like a comma. A line with too
// few values therefore borrows from the next one, and the shortage shows at the end of the text as
// a read past the file's end.
TEST(NoticeLayoutLoading, TheLayoutFileIsOneStreamOfValues) {
  const QString line = "文字0,4,-1,1.5,.0,0,0,宋体,9,文件";
  struct Case {
    QString text;
    int elements;         // read, before any failure
    const char* failure;  // nullptr: reads whole
  } cases[] = {
      {"", 0, nullptr},
      {line + "\r\n", 1, nullptr},
      {line + "\r\n" + line, 2, nullptr},        // the last line without its line break
      {line + "\r\n\r\n", 1, "输入超出文件尾"},  // an empty line is one more value
      {"a,4,-1,1,2,0,0,宋体,9\r\n" + line + "\r\n", 1, "输入超出文件尾"},
      {"文字0,4,-1,x,1,0,0,宋体,9,文件\r\n", 0, "类型不匹配"},
      {line + "\r\n文字1,4,-1\r\n", 1, "输入超出文件尾"},
  };
  for (const Case& c : cases) {
    std::vector<通知单元素信息> got;
    if (c.failure) {
      try {
        读取布局文本值(c.text, got);
        ADD_FAILURE() << c.text.toStdString();
      } catch (const 版面载入错误& e) {
        EXPECT_EQ(e.description(), c.failure) << c.text.toStdString();
      }
    } else {
      读取布局文本值(c.text, got);
    }
    // Elements completed before the failure stay in the vector. An element is added only when all
    // ten values are read: the line with x as a coordinate adds none.
    EXPECT_EQ(int(got.size()), c.elements) << c.text.toStdString();
  }
  // A line of nine values takes its tenth from the next line; ".0" is 0; a
  // quoted text keeps its comma and blanks around values are dropped.
  std::vector<通知单元素信息> got;
  EXPECT_THROW(读取布局文本值("a,4,-1,1,2,0,0,宋体,9\r\n" + line + "\r\n", got), 版面载入错误);
  ASSERT_EQ(got.size(), 1u);
  // The tenth value of the first element is the name that opens the second line. The second
  // element then has nine values left, and its tenth is missing.
  EXPECT_EQ(got[0].sDataType, "文字0");
  got.clear();
  读取布局文本值("\"甲,乙\", 4 ,-1,1.5,.0,0,0, 宋体 ,9,文件\r\n", got);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].sFieldName, "甲,乙");
  EXPECT_EQ(got[0].iIndex, 4);
  EXPECT_EQ(got[0].dx, 1.5);
  EXPECT_EQ(got[0].dy, 0);
  EXPECT_EQ(got[0].sFontName, "宋体");
}

TEST(NoticeLayoutLoading, ThePaperFileGivesWidthThenLength) {
  QTemporaryDir dir;
  const QString path = dir.filePath("纸.INI");
  通知单版面 layout;
  textfile::writeText(path, "150.5,90\r\n");
  读取纸张文件(path, layout);
  EXPECT_EQ(layout.纸宽, 150.5);
  EXPECT_EQ(layout.纸长, 90);
  // One number: the width is read, then the file ends.
  textfile::writeText(path, "120\r\n");
  EXPECT_THROW(读取纸张文件(path, layout), 版面载入错误);
  // The failed read has already replaced the width, while the length is still the 90 of the file
  // before. The two numbers are stored as they are read, not together at the end.
  EXPECT_EQ(layout.纸宽, 120);
  EXPECT_EQ(layout.纸长, 90);
  textfile::writeText(path, "宽,100\r\n");
  EXPECT_THROW(读取纸张文件(path, layout), 版面载入错误);
}

// ---- the data set and the detail list ----

class NoticeData : public NoticeFixture {
 protected:
  // Inserts the head of a notice and returns its ID, which ties the charge rows to it. The default
  // contract is the one metered writes.
  qint64 notice(const QString& contract = "C1") {
    return t.db().insert(
        "INSERT INTO 收费通知单信息 (单据年月, 合同编号, 格式, 通用格式) VALUES ('202403', ?, '能耗费通知单', "
        "'能耗费通知单')",
        {contract}, "ID");
  }
  // Inserts one charge row of contract C1 for the notice. An empty QVariant is stored as NULL;
  // rent rows pass it for price and consumption, and leaving out the range gives a row without a
  // period.
  qint64 metered(qint64 id, const QString& item, const QString& month, const QString& amount, const QVariant& price,
                 const QVariant& used, const QVariant& meter = {}, const QVariant& range = {},
                 const QVariant& share = {}) {
    return t.db().insert(
        "INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 单价, 实耗数, 表具编号, 日期范围, 分摊金额, 收费通知ID) "
        "VALUES ('C1', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {item, month, amount, price, used, meter, range, share, id}, "ZJ_ID");
  }
};

TEST_F(NoticeData, GroupsByDisplayNameAndUnitPrice) {
  const qint64 id = notice();
  // Four rows make three groups: the two at price 1.2 join, 0.8 stands alone, and rent has no
  // price.
  metered(id, "03", "202401", "120.25", "1.2", "100.25", "M1", "从2024-01-01至2024-01-31止");
  metered(id, "03", "202402", "120", "1.2", "100", "M1", "从2024-02-01至2024-02-29止");
  metered(id, "03", "202403", "80.1", "0.8", "100.1", "M1");  // no period
  metered(id, "01", "202403", "-440.85", QVariant(), QVariant());
  // The last list names the item codes whose rows go into 明细. The groups and the total cover all
  // rows whatever the list says, which is why rent is in 项目 but not among the three detail rows.
  const 通知单数据 d = 读取通知单数据(t.db(), id, true, {"03"});
  ASSERT_EQ(d.项目.size(), 3u);
  // Groups of one display name follow each other by rising unit price, so 0.8 stands before 1.2
  // although its row was inserted later.
  const 通知单项目信息& low = d.项目[1];
  const 通知单项目信息& high = d.项目[2];
  EXPECT_EQ(d.项目[0].显示名称, "租金");
  EXPECT_EQ(d.项目[0].日期范围, "至");
  EXPECT_EQ(d.项目[0].项目应收年月, "202403");
  EXPECT_EQ(low.单价.toPlainString(), "0.8");
  EXPECT_EQ(low.日期范围, "至");
  EXPECT_EQ(high.显示名称, "能耗费");
  // The months run from the first to the last of the group, and the period from the earliest start
  // to the latest end. Amount and consumption are sums: 120.25 + 120 and 100.25 + 100.
  EXPECT_EQ(high.项目应收年月, "202401-202402");
  EXPECT_EQ(high.日期范围, "从2024-01-01至2024-02-29止");
  EXPECT_EQ(high.ZJ_JE.toPlainString(), "240.25");
  EXPECT_EQ(high.实耗数.toPlainString(), "200.25");
  EXPECT_EQ(d.明细.size(), 3u);
  EXPECT_TRUE(d.明细标志);
  // 120.25 + 120 + 80.1 - 440.85 = -120.50. A negative total is kept with its sign.
  EXPECT_EQ(d.合计文本, "-120.50");
  // No item marked for detail display: no detail rows, or, for the
  // intermediate printer, every row of a known item.
  EXPECT_FALSE(读取通知单数据(t.db(), id, true, {}).明细标志);
  const 通知单数据 all = 读取通知单数据(t.db(), id, true, {}, {.无明细项目取全部 = true});
  EXPECT_TRUE(all.明细标志);
  EXPECT_EQ(all.明细.size(), 4u);
  EXPECT_EQ(读取通知单数据(t.db(), id, true, {"03"}, {.无明细项目取全部 = true}).明细.size(), 3u);
}

TEST_F(NoticeData, APeriodNotOfTheFormFailsTheDisplayNameRead) {
  // The forms that fail: an empty text, a missing end, 止 in the wrong place, a day that is no
  // number, no start date, and no closing 止. An empty text is not the same as NULL, which simply
  // means no period.
  for (const char* range : {"", "从2024-01-01", "从2024-01-01止至2024-01-31", "从2024-01-01至2024-01-3X止",
                            "从至2024-01-31止", "从2024-01-01至2024-01-31"}) {
    // A new notice for each form, so that one bad row cannot make the next case fail. The valid
    // first row shows that a single bad period is enough to fail the whole read.
    const qint64 id = notice();
    metered(id, "03", "202401", "120", "1.2", "100", "M1", "从2024-01-01至2024-01-31止");
    metered(id, "03", "202402", "120", "1.2", "100", "M1", QString::fromUtf8(range));
    EXPECT_THROW(读取通知单数据(t.db(), id, true, {"03"}), std::runtime_error) << range;
    // An item-by-item read does not convert the periods.
    EXPECT_EQ(读取通知单数据(t.db(), id, false, {}).应收.size(), 2u) << range;
  }
  // A period starting with another character than "从" reads from the second.
  const qint64 id = notice();
  metered(id, "03", "202401", "120", "1.2", "100", "M1", "自2024-01-05至2024-01-31止");
  EXPECT_EQ(读取通知单数据(t.db(), id, true, {"03"}).项目.at(0).日期范围, "从2024-01-05至2024-01-31止");
}

// A display name's period: "从…至…止" on the payment notice, the bare dates
// joined by "至" on the older printers; a part without a date stays empty.
TEST_F(NoticeData, AGroupsPeriodWithOrWithoutItsFrame) {
  const qint64 id = notice();
  metered(id, "03", "202401", "120", "1.2", "100", "M1", "从2024-01-01至2024-01-31止");
  metered(id, "03", "202402", "120", "1.2", "100", "M1", "从2024-02-01至2024-02-29止");
  metered(id, "01", "202402", "500", QVariant(), QVariant());  // rent: no period
  const struct {
    bool 从止;
    const char* energy;
    const char* rent;
  } cases[] = {{true, "从2024-01-01至2024-02-29止", "至"}, {false, "2024-01-01至2024-02-29", "至"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.energy);
    // 分单价 is off so that the two energy rows form one group in any case; 期间只用至 then decides on the
    // frame alone.
    const 通知单数据 d = 读取通知单数据(t.db(), id, true, {}, {.分单价 = false, .期间只用至 = !c.从止});
    ASSERT_EQ(d.项目.size(), 2u);
    EXPECT_EQ(d.项目[0].显示名称, "租金");
    EXPECT_EQ(d.项目[0].日期范围, c.rent);
    EXPECT_EQ(d.项目[1].日期范围, c.energy);
  }
}

TEST_F(NoticeData, GroupsByDisplayNameAloneForTheOlderPrinters) {
  // The same rows as in the test by unit price, so that the results can be compared: the groups at
  // 1.2 and 0.8 now fall together into one of 120.25 + 120 + 80.1 = 320.35.
  const qint64 id = notice();
  metered(id, "03", "202401", "120.25", "1.2", "100.25", "M1", "从2024-01-01至2024-01-31止");
  metered(id, "03", "202402", "120", "1.2", "100", "M1", "从2024-02-01至2024-02-29止");
  metered(id, "03", "202403", "80.1", "0.8", "100.1", "M1");  // no period
  metered(id, "01", "202403", "-440.85", QVariant(), QVariant());
  const 通知单数据 d = 读取通知单数据(t.db(), id, true, {"03"}, {.分单价 = false});
  ASSERT_EQ(d.项目.size(), 2u);
  EXPECT_EQ(d.项目[0].显示名称, "租金");
  EXPECT_EQ(d.项目[0].ZJ_JE.toPlainString(), "-440.85");
  const 通知单项目信息& energy = d.项目[1];
  EXPECT_EQ(energy.显示名称, "能耗费");
  EXPECT_EQ(energy.ZJ_JE.toPlainString(), "320.35");
  EXPECT_EQ(energy.项目应收年月, "202401-202403");
  // The row without a period adds nothing to the period, which ends in February, yet its month
  // still extends the month range to 202403.
  EXPECT_EQ(energy.日期范围, "从2024-01-01至2024-02-29止");
  // A group over several prices has no single one, so the price stays zero.
  EXPECT_TRUE(energy.单价.isZero());
  EXPECT_EQ(d.明细.size(), 3u);
  EXPECT_EQ(d.合计文本, "-120.50");

  // Drawn: one line per display name; the price columns have no value.
  画 p;
  p.c.按显示名 = true;
  // This setting has to agree with the 分单价 the data was read with. It makes the price and
  // consumption columns draw nothing, where they would otherwise print the zero price.
  p.c.汇总分单价 = false;
  p.data = d;
  const struct {
    const char* name;
    QStringList lines;
  } cases[] = {
      {"本月应收_能耗费", {"320.35"}},
      {"项目应收年月_能耗费", {"202401-202403"}},
      {"收费项目名称_能耗费", {"能耗费"}},
      {"显示单价_能耗费", {}},
      {"显示实耗数_能耗费", {}},
  };
  for (const auto& k : cases) {
    p.elements = {元素(k.name, 5, 30, 40)};
    QStringList drawn;
    for (const auto& t : p.run()) drawn << t.text;
    EXPECT_EQ(drawn, k.lines) << k.name;
  }
}

TEST_F(NoticeData, ItemByItemRowsAndTheBlankRecord) {
  const qint64 id = notice();
  metered(id, "03", "202403", "12.5", "0.25", "50", "M1");
  metered(id, "99", "202403", "7.5", QVariant(), QVariant());  // an item SetupSFXM does not know
  const 通知单数据 d = 读取通知单数据(t.db(), id, false, {});
  // A code without an entry among the charge items still gives its row and counts in the total:
  // 12.5 + 7.5 = 20.00.
  ASSERT_EQ(d.应收.size(), 2u);
  EXPECT_EQ(d.应收[0].ZJ_LX, "03");
  EXPECT_EQ(d.应收[0].单价.toPlainString(), "0.25");
  EXPECT_EQ(d.应收[1].ZJ_LX, "99");
  EXPECT_EQ(d.合计文本, "20.00");
  const 通知单数据 none = 读取通知单数据(t.db(), notice(), false, {});
  // One blank record stands in for the missing rows, so that the columns have something to draw.
  // Code that counts rows must look at ZJ_LX, since the size is 1 here too.
  ASSERT_EQ(none.应收.size(), 1u);
  EXPECT_TRUE(none.应收[0].ZJ_LX.isEmpty());
  EXPECT_EQ(none.合计文本, "0");
}

// The total is the sum of the amounts the rows hold: rows without any amount
// give no sum ("0", as a notice without rows), one amount among them a sum.
TEST_F(NoticeData, RowsWithoutAnAmountGiveTheTotalOfNoRows) {
  // A row whose amount is NULL, which is not the same as an amount of 0.
  const auto unpriced = [&](qint64 id, const char* item) {
    t.db().exec("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES ('C1', ?, '202403', NULL, ?)",
                {QString::fromUtf8(item), id});
  };
  const qint64 empty = notice();
  unpriced(empty, "03");
  unpriced(empty, "99");
  // One NULL and one 0: a sum exists and is zero, hence 0.00 with decimals, where the notice with
  // NULL alone gives the bare 0.
  const qint64 one = notice();
  unpriced(one, "03");
  metered(one, "03", "202404", "0", "1", "5", "M1");
  const struct {
    qint64 id;
    const char* total;
  } cases[] = {{empty, "0"}, {one, "0.00"}};
  for (const auto& c : cases)
    for (bool byName : {false, true}) {
      SCOPED_TRACE(std::string(c.total) + (byName ? " by display name" : " item by item"));
      const 通知单数据 d = 读取通知单数据(t.db(), c.id, byName, {}, {.无明细项目取全部 = true});
      EXPECT_EQ(d.合计文本, c.total);
    }
  // The rows are read all the same.
  EXPECT_EQ(读取通知单数据(t.db(), empty, false, {}).应收.size(), 2u);
}

TEST_F(NoticeData, ParkingRowsCarryTheirRegistrationsPermitNumber) {
  const qint64 id = notice();
  const qint64 reg = t.db().insert(
      "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号, 停车证编号) "
      "VALUES ('01', 'G1', 'B-7', '王五', '沪A1', 'TC-77')",
      {}, "登记ID");
  // The row is tied to its registration by DJ_ID and carries no contract, so it must be found by
  // the notice's ID.
  t.db().exec("INSERT INTO WYZJ (DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收费通知ID) VALUES (?, '03', '202403', 200, ?)", {reg, id});
  metered(id, "03", "202403", "5", "1", "5", "M2");  // a row of no registration
  const 通知单数据 items = 读取通知单数据(t.db(), id, false, {});
  ASSERT_EQ(items.应收.size(), 2u);
  QStringList permits;
  for (const 通知单应收信息& r : items.应收) permits << r.车位编号 + "/" + r.牌照号 + "/" + r.停车证编号;
  // Sorted because the order of these two rows is not part of what is tested.
  permits.sort();
  // The two adjacent literals join to "//", the row without a registration, whose three fields are
  // empty.
  EXPECT_EQ(permits, QStringList({"/" "/", "B-7/沪A1/TC-77"}));
  const 通知单数据 byName = 读取通知单数据(t.db(), id, true, {"03"});
  QStringList detail;
  for (const 通知单明细信息& m : byName.明细) detail << m.停车证编号;
  detail.sort();
  EXPECT_EQ(detail, QStringList({"", "TC-77"}));
}

TEST_F(NoticeData, DetailListFill) {
  const qint64 id = notice();
  metered(id, "03", "202403", "3.25", "0.25", "13", "M1", {}, "120");
  metered(id, "03", "202403", "5", "1", "5", "M2", {}, "40");
  metered(id, "01", "202403", "300", QVariant(), QVariant());
  // Stores one meter's share under a master meter. Rows with the same 总表编号 form the group that a
  // percentage is taken of.
  auto share = [&](const char* master, const char* meter, const char* amount) {
    t.db().exec("INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 分摊金额) VALUES ('01', '202403', '电表', ?, ?, ?)",
                {QString(master), QString(meter), QString(amount)});
  };
  // M1 has 120 of the 120 + 360 = 480 under Z1, hence the 25.00% below. M9 has no charge row in
  // this notice but still counts in the group.
  share("Z1", "M1", "120");
  share("Z1", "M9", "360");
  share("Z2", "M2", "0");  // a group whose shares sum to 0
  // The two flags choose the metered or the parking layout, and whether the filter list holds
  // display names or codes. An empty list filters nothing.
  明细清单 list = 读取明细清单(t.db(), id, true, true, {});
  ASSERT_EQ(list.行.size(), 3u);
  const QStringList& m1 = list.行[1];
  ASSERT_EQ(m1.size(), 13);
  EXPECT_EQ(m1[0], "能耗费");
  EXPECT_EQ(m1[1], "M1");
  EXPECT_EQ(m1[6], "13");
  EXPECT_EQ(m1[7], "0.250");
  EXPECT_EQ(m1[8], "3.20");  // 3.25 to one decimal, the half to the even digit
  EXPECT_EQ(m1[10], "25.00%");
  EXPECT_EQ(m1[12], "3.25");
  EXPECT_EQ(list.行[2][10], "");  // zero group total
  EXPECT_EQ(list.行[0][0], "租金");
  EXPECT_EQ(list.行[0][6], "");  // not metered
  EXPECT_TRUE(list.有合计);
  // 3.25 + 5 + 300: the total adds the charged amounts, not the rounded 3.20 shown in the own-use
  // column.
  EXPECT_EQ(list.合计, "308.25");
  // Filters: by display name, by code.
  EXPECT_EQ(读取明细清单(t.db(), id, true, true, {"租金"}).行.size(), 1u);
  EXPECT_EQ(读取明细清单(t.db(), id, true, false, {"03"}).行.size(), 2u);
  // Parking layout.
  const 明细清单 parking = 读取明细清单(t.db(), id, false, true, {"租金"});
  ASSERT_EQ(parking.行.size(), 1u);
  // The parking layout has four columns: name, price, month and amount. The amount appears with
  // two decimals here, while the 300 in the second column has none.
  EXPECT_EQ(parking.行[0], QStringList({"租金", "300", "202403", "300.00"}));
  // Rows that cancel out: no total row.
  const qint64 zero = notice();
  metered(zero, "01", "202403", "50", QVariant(), QVariant());
  metered(zero, "01", "202403", "-50", QVariant(), QVariant());
  const 明细清单 cancelled = 读取明细清单(t.db(), zero, true, true, {});
  EXPECT_EQ(cancelled.行.size(), 2u);
  // The rows are listed although they cancel out; it is the sum of zero that suppresses the total.
  EXPECT_FALSE(cancelled.有合计);
}

// 0.6625 × 4.9057 is 3.25002625: 3.3, where rounding to four decimals first
// would leave a half for the even digit (3.2).
TEST_F(NoticeData, OwnUseRoundsTheExactProductOnce) {
  const qint64 id = notice();
  metered(id, "03", "202403", "3.25", "0.6625", "4.9057", "M1");
  // The contrast to M1: 0.25 × 13 is exactly 3.25, a true half, and goes to the even digit as
  // 3.20.
  metered(id, "03", "202403", "3.25", "0.25", "13", "M2");
  const 明细清单 list = 读取明细清单(t.db(), id, true, true, {});
  ASSERT_EQ(list.行.size(), 2u);
  QStringList own;
  for (const QStringList& r : list.行) own << r[1] + "=" + r[8];
  own.sort();
  EXPECT_EQ(own, QStringList({"M1=3.30", "M2=3.20"}));
}

TEST(NoticeNumbers, AReadingKeepsSevenSignificantDigits) {
  // The digits before the decimal point use up part of the seven: 12345.6789 keeps two decimals,
  // 1234.5678 three. 999.9999 has just seven digits and is unchanged. The blank in front stands in
  // the sign's place.
  const std::pair<const char*, const char*> cases[] = {
      {"12345.6789", " 12345.68"}, {"1234.5678", " 1234.568"}, {"-1234.5678", "-1234.568"},
      {"999.9999", " 999.9999"},   {"0.5", " .5"},              {"120", " 120"},
      {"0", " 0"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(通用数字(单精度(Money::parseOrZero(in))), QString(out)) << in;
}

TEST(NoticeRenderer, ReadingsAndConsumptionDrawAsSinglesAmountsInFull) {
  // Detail lines of a display-name format.
  画 d;
  d.c.按显示名 = true;
  d.data.明细 = {明细行("电费", "12345.6789", "1234.5678", "1")};
  d.data.明细标志 = true;
  const std::pair<const char*, const char*> detail[] = {{"上月抄见数", " 12345.68"}, {"实耗数", " 1234.568"}};
  for (const auto& [name, drawn] : detail) {
    d.elements = {元素(name, 10, 20, 50, "", "宋体", 10)};
    const auto texts = d.run();
    ASSERT_EQ(texts.size(), 1u) << name;
    EXPECT_EQ(texts[0].text, QString(drawn)) << name;
  }
  // Columns of an item-code format: the readings and the consumption as
  // singles, placed by the width of their seven digits; the amount, a
  // double, keeps every decimal.
  画 items;
  // The reading and the amount are given the same number, so the two columns show the difference:
  // 12345.68 for the reading, 12345.6789 for the amount.
  items.data.应收 = {应收("01", "12345.6789", "12345.6789")};
  items.data.应收[0].本次抄见数 = Money::parseOrZero("23456.7891");
  items.data.应收[0].实耗数 = Money::parseOrZero("1234.5678");
  const struct {
    const char* name;
    const char* drawn;
    const char* placedBy;
  } columns[] = {{"上月抄见数", " 12345.68", "12345.68"},
                 {"本月抄见数", " 23456.79", "23456.79"},
                 {"实耗数", " 1234.568", "1234.568"},
                 {"本月应收", " 12345.6789", "12345.6789"}};
  for (const auto& k : columns) {
    items.elements = {元素(k.name, 5, 100, 50, "", "宋体", 10)};
    const auto texts = items.run();
    ASSERT_EQ(texts.size(), 1u) << k.name;
    EXPECT_EQ(texts[0].text, QString(k.drawn)) << k.name;
    // Placement uses the shortened text without its blank: "12345.68" is 8 characters or 14.111 mm
    // wide, so the drawn text starts at 85.889. Measuring the full number would move the column to
    // the left.
    EXPECT_NEAR(texts[0].x, 100 - 窄宽(k.placedBy, 10), 1e-9) << k.name;
  }
}

TEST(NoticeNumbers, GeneralNumericForm) {
  // A number that is not negative gets a blank where the minus would stand, and a fraction loses
  // the zero before its point. Zero itself keeps its digit, and whole numbers have no decimal
  // point.
  const std::pair<const char*, const char*> cases[] = {
      {"120", " 120"}, {"35.5", " 35.5"}, {"0.5", " .5"}, {"-0.5", "-.5"}, {"-2", "-2"}, {"0", " 0"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(通用数字(Money::parseOrZero(in)), QString(out)) << in;
}

}  // namespace
