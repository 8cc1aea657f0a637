// Notice layouts: element numbering, the numbers of the layout files, the
// paper size a format is shown at, the round trips page -> rows -> page and
// page -> file -> page, a save that fails half way, line picking and the
// alignments.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QTemporaryDir>
#include <vector>

#include "notices/notice_layout.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_database.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

using namespace notices;

namespace {

TEST(NoticeLayout, SmallestFreeNumber) {
  struct Case {
    std::vector<int> used;
    int next;
  } cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{4, 1}, 2}};
  for (const Case& c : cases) EXPECT_EQ(最小空号(c.used), c.next);

  // On the page: deleting number 2 of 1, 2, 3 gives the next element number 2.
  版面 page;
  page.添加(k合计字段, "合计金额", "C");
  const quint64 second = page.添加(k合计字段, "合计金额", "C").uid;
  page.添加(k合计字段, "合计金额", "C");
  ASSERT_TRUE(page.删除(second));
  EXPECT_EQ(page.添加(k合计字段, "合计金额", "C").编号, 2);
  EXPECT_EQ(page.划线().编号, 1);
  EXPECT_EQ(page.划线().编号, 2);
}

TEST(NoticeLayout, OneDecimalNumbers) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{12.25, "12.3"}, {0.3, ".3"}, {0.0, ".0"}, {0.5, ".5"}, {-1.45, "-1.5"}, {12.34, "12.3"}, {110, "110.0"},
               // Written from the single-precision value: 2.35 is 2.3499999 there.
               {2.35, "2.3"}, {0.15, ".2"}, {-0.04, "-.0"}};
  for (const Case& c : cases) EXPECT_EQ(一位小数文本(c.v), c.text) << c.v;
  EXPECT_DOUBLE_EQ(一位小数(12.34), 12.3);
}

// The font size of an element line: the shortest text of the size in single
// precision.
TEST(NoticeLayout, FontSizesAreWrittenShortestInSinglePrecision) {
  struct Case {
    double size;
    QString text;
  };
  const std::vector<Case> cases = {
      {9, "9"}, {10.5, "10.5"}, {0, "0"}, {double(10.3f), "10.3"}, {12.123456789, "12.123457"}, {7.25, "7.25"}};
  for (const Case& c : cases) {
    通知单元素信息 e;
    e.sFieldName = "合同编号";
    e.iIndex = 1;
    e.iYesNo = -1;
    e.dx = 12;
    e.dy = 5;
    e.sFontName = "宋体";
    e.dFontsize = c.size;
    e.sDataType = "T";
    EXPECT_EQ(布局文件行(e), "合同编号,1,-1,12.0,5.0,0,0,宋体," + c.text + ",T") << c.size;
  }
}

TEST(NoticeLayout, PaperSizePrecedence) {
  QTemporaryDir dir;
  struct Case {
    QVariant w, h;
    const char* file;  // nullptr: no paper file
    int 宽, 长;
    纸张尺寸::来源类型 from;
    const char* fileAfter;
  } cases[] = {
      {210, 297, "120,80", 210, 297, 纸张尺寸::数据库, "120,80"},
      {210, QVariant(), "120,80", 120, 80, 纸张尺寸::纸张文件, "120,80"},
      {QVariant(), 297, nullptr, 100, 100, 纸张尺寸::默认, "100,100"},
      {0, 0, "150.5,200.5", 150, 200, 纸张尺寸::纸张文件, "150.5,200.5"},
      {QVariant(), QVariant(), nullptr, 100, 100, 纸张尺寸::默认, "100,100"},
      {150.5, 200.5, nullptr, 150, 200, 纸张尺寸::数据库, nullptr},
      {151.5, 297, nullptr, 152, 297, 纸张尺寸::数据库, nullptr},
  };
  int i = 0;
  for (const Case& c : cases) {
    const QString path = 纸张文件(dir.path(), QString("格式%1").arg(++i));
    if (c.file) textfile::writeText(path, QString(c.file) + "\r\n");
    const 纸张尺寸 s = 决定纸张(c.w, c.h, path);
    EXPECT_EQ(s.宽, c.宽) << i;
    EXPECT_EQ(s.长, c.长) << i;
    EXPECT_EQ(s.来源, c.from) << i;
    if (c.fileAfter)
      EXPECT_EQ(textfile::readLines(path).value(0), c.fileAfter) << i;
    else
      EXPECT_FALSE(QFile::exists(path)) << i;
  }
}

TEST(NoticeLayout, APaperSizeIsADecimalNumberOfMillimetresUpTo2000) {
  struct Case {
    const char* text;
    std::optional<double> mm;
  } cases[] = {
      {"210", 210},      {" 150.5 ", 150.5}, {".5", 0.5},    {"+20", 20},   {"2000", 2000}, {"2000.0", 2000},
      {"2000.0001", {}}, {"2147483648", {}}, {"0", {}},      {"0.000", {}}, {"-5", {}},     {"1e10", {}},
      {"1E3", {}},       {"150mm", {}},      {"", {}},       {"abc", {}},   {"1.2.3", {}},  {"inf", {}},
      {"nan", {}},       {"0x10", {}},       {"１５０", {}}, {"1 50", {}},  {"-0", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(纸张毫米(QString::fromUtf8(c.text)), c.mm) << c.text;
}

TEST(NoticeLayout, APaperSizeThatIsNoSizeIsRefused) {
  QTemporaryDir dir;
  struct Case {
    QVariant w, h;
    const char* file;  // nullptr: no paper file
    纸张尺寸::来源类型 from;
  } cases[] = {
      {QVariant(), QVariant(), "2147483648,2147483648", 纸张尺寸::纸张文件},
      {QVariant(), QVariant(), "-100,100", 纸张尺寸::纸张文件},
      {QVariant(), QVariant(), "1e10,100", 纸张尺寸::纸张文件},
      {QVariant(), QVariant(), "100,0", 纸张尺寸::纸张文件},
      {QVariant(), QVariant(), "0.3,100", 纸张尺寸::纸张文件},  // 0 mm when rounded
      {QVariant(), QVariant(), "100", 纸张尺寸::纸张文件},
      {QVariant(), QVariant(), "", 纸张尺寸::纸张文件},
      {-210, 297, "120,80", 纸张尺寸::数据库},
      {210, 2000.5, nullptr, 纸张尺寸::数据库},
      {1e10, 297, nullptr, 纸张尺寸::数据库},
      {2147483648.0, QVariant(), "120,80", 纸张尺寸::数据库},
      {"二百", 297, "120,80", 纸张尺寸::数据库},
  };
  int i = 0;
  for (const Case& c : cases) {
    const QString path = 纸张文件(dir.path(), QString("格式%1").arg(++i));
    if (c.file) textfile::writeText(path, QString(c.file) + "\r\n");
    const 纸张尺寸 s = 决定纸张(c.w, c.h, path);
    EXPECT_EQ(s.问题, "纸张的宽和长须是大于 0 的毫米数，请先在“打印纸张设置”中设置纸张尺寸！") << i;
    EXPECT_EQ(s.宽, 0) << i;
    EXPECT_EQ(s.长, 0) << i;
    EXPECT_EQ(s.来源, c.from) << i;
    if (c.file) {
      EXPECT_EQ(textfile::readLines(path).value(0), c.file) << i;  // left as it was
    }
  }
  // The largest paper, and a stored size as text with four decimals.
  const 纸张尺寸 big = 决定纸张(QString("2000.0000"), QString("1999.5000"), dir.filePath("none.INI"));
  EXPECT_TRUE(big.问题.isEmpty());
  EXPECT_EQ(big.宽, 2000);
  EXPECT_EQ(big.长, 2000);
  // A format whose name cannot be a file takes 100 × 100 where the file would serve.
  const 纸张尺寸 none = 决定纸张(QVariant(), QVariant(), QString());
  EXPECT_EQ(none.宽, 100);
  EXPECT_EQ(none.来源, 纸张尺寸::默认);
  EXPECT_EQ(决定纸张(-1, 100, QString()).问题, k纸张尺寸问题);
}

// A page with every kind the designer places, positioned on purpose.
版面 样本版面() {
  版面 page;
  page.页宽 = 210;
  page.页长 = 140;
  版面元素& doc = page.添加(k单据字段, "合同编号", "T");
  doc.左 = 12.34;
  doc.上 = 0.3;
  版面元素& office = page.添加(k管理处信息, "收款银行", "T");
  office.左 = 30;
  office.上 = 10.05;
  office.字体 = "黑体";
  office.字号 = 10.5;
  page.量(office);
  // Three lines numbered 1, 2 and 4.
  for (int i = 0; i < 4; ++i) page.划线();
  page.删除(page.列表[k线][2].uid);
  page.列表[k线][0] = {k线, 1, page.列表[k线][0].uid, {}, 0, 0, 0, 0, {}, 0, {}, 10, 20, 110, 20};
  page.列表[k线][1].x1 = 5, page.列表[k线][1].y1 = 30, page.列表[k线][1].x2 = 5, page.列表[k线][1].y2 = 60.25;
  page.添加(k文字, "收费通知单", "文字1").左 = 70;
  版面元素& copy = page.添加(k文字, "客户联", "文字2");
  copy.左 = 150;
  copy.上 = 5;
  版面元素& item = page.添加(k收费项目字段, "本月应收_01 租金", "01 租金");
  item.左 = 40;
  page.添加(k打印日期字段, "2020/1/1", "T").左 = 160;
  版面元素& total = page.添加(k合计字段, "合计金额", "C");
  total.左 = 100;
  total.上 = 120;
  page.添加(k大写金额字段, "合计金额(大写)", "C").上 = 125;
  版面元素& bar = page.添加(k条码, "条码", "T");
  bar.左 = 150;
  bar.上 = 100.5;
  page.添加(k明细项目, "明细本月应收", "").上 = 80;
  return page;
}

// What the page shows, element by element, as text: kind, number, caption,
// position (to 0.1 mm; a total by its right edge), font and tag.
QStringList 所见(const 版面& page) {
  QStringList out;
  for (int kind = 1; kind <= 10; ++kind) {
    for (const 版面元素& e : page.列表[kind]) {
      if (kind == k线) {
        out << QString("3 #%1 (%2,%3)-(%4,%5)")
                   .arg(e.编号)
                   .arg(一位小数文本(e.x1), 一位小数文本(e.y1), 一位小数文本(e.x2), 一位小数文本(e.y2));
        continue;
      }
      const double x = kind == k合计字段 ? e.左 + e.宽 : e.左;
      out << QString("%1 #%2 %3 (%4,%5) %6 %7 [%8]")
                 .arg(kind)
                 .arg(e.编号)
                 .arg(e.标题, 一位小数文本(x), 一位小数文本(e.上), kind == k条码 ? QString() : e.字体)
                 .arg(kind == k条码 ? 0 : e.字号)
                 .arg(e.标记);
    }
  }
  return out;
}

QStringList 期望() {
  const QString today = Clock::today().toString("yyyy-MM-dd");
  return QStringList{
      "1 #1 合同编号 (12.3,.3) 宋体 9 [T]",
      "2 #1 收款银行 (30.0,10.1) 黑体 10.5 [T]",
      "3 #1 (10.0,20.0)-(110.0,20.0)",
      "3 #2 (5.0,30.0)-(5.0,60.3)",
      "3 #3 (5.0,5.0)-(55.0,5.0)",
      "4 #1 收费通知单 (70.0," + 一位小数文本((140 - 量文字("收费通知单", "宋体", 9).height()) / 2) + ") 宋体 9 [文字0]",
      "4 #2 客户联 (150.0,5.0) 宋体 9 [文字1]",
      "5 #1 本月应收_01 租金 (40.0," + 一位小数文本((140 - 量文字("本月应收_01 租金", "宋体", 9).height()) / 2) +
          ") 宋体 9 [01 租金]",
      "6 #1 " + today + " (160.0," + 一位小数文本((140 - 量文字("2020/1/1", "宋体", 9).height()) / 2) + ") 宋体 9 [T]",
      "7 #1 合计金额 (" + 一位小数文本(100 + 量文字("合计金额", "宋体", 9).width()) + ",120.0) 宋体 9 [C]",
      "8 #1 合计金额(大写) (" + 一位小数文本((210 - 量文字("合计金额(大写)", "宋体", 9).width()) / 2) +
          ",125.0) 宋体 9 [C]",
      "9 #1 条码 (150.0,100.5)  0 [T]",
      "10 #1 明细本月应收 (" + 一位小数文本((210 - 量文字("明细本月应收", "宋体", 9).width()) / 2) + ",80.0) 宋体 9 []",
  };
}

TEST(NoticeLayout, RecordsOfThePage) {
  const std::vector<通知单元素信息> r = 样本版面().记录();
  ASSERT_EQ(r.size(), 13u);
  // Lines are renamed by their place in the line list, texts likewise.
  EXPECT_EQ(r[2].sFieldName, "线0");
  EXPECT_EQ(r[3].sFieldName, "线1");
  EXPECT_EQ(r[4].sFieldName, "线2");
  EXPECT_EQ(r[5].sFieldName, "文字0");
  EXPECT_EQ(r[5].sDataType, "收费通知单");
  EXPECT_EQ(r[6].sFieldName, "文字1");
  EXPECT_EQ(r[6].sDataType, "客户联");
  EXPECT_EQ(r[8].sFieldName, "打印日期");
  EXPECT_EQ(r[11].sFieldName, "条码");
  EXPECT_EQ(r[9].iIndex, k合计字段);
  EXPECT_NEAR(r[9].dx, 100 + 量文字("合计金额", "宋体", 9).width(), 1e-9);  // the right edge
  EXPECT_EQ(r[3].iIndex, k线);
  EXPECT_DOUBLE_EQ(r[3].dY1, 60.25);
}

TEST(NoticeLayout, PageRowsPage) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  const 版面 page = 样本版面();
  // Rows the designer does not show stay through a save.
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1, sDataType) VALUES "
      "('租金通知', '标志', 99, -1, 5, 5, 0, 0, 'logo.bmp')");
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1) VALUES "
      "('租金通知', '座落', 1, 0, 1, 2, 0, 0)");
  t.db().exec(
      "INSERT INTO 通知单类型设置 (类型名称, sFieldName, iIndex, iYesNo, dx, dy, dX1, dY1) VALUES "
      "('租金通知', '旧字段', 1, -1, 1, 2, 0, 0)");

  EXPECT_TRUE(保存通知单布局(t.db(), "租金通知", "210", "140", page.记录()));
  // A format first stored by the designer has no kind: the format window
  // lists it under neither.
  EXPECT_TRUE(t.db().scalar("SELECT 按显示名 FROM 通知单类型 WHERE 类型名称 = '租金通知'").isNull());
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM 通知单类型 WHERE 类型名称 = '租金通知' AND 按显示名 IN (0, 1)"));
  EXPECT_DOUBLE_EQ(t.db().scalar("SELECT dx FROM 通知单类型设置 WHERE sFieldName = '合同编号'").toDouble(), 12.3);
  EXPECT_FALSE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE sFieldName = '旧字段'"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 99 AND sDataType = 'logo.bmp'"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iYesNo = 0 AND sFieldName = '座落'"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE iIndex = 3 AND sFontName IS NULL AND sDataType IS NULL"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE sFieldName = '明细本月应收' AND sDataType IS NULL"));

  版面 back;
  back.页宽 = 210;
  back.页长 = 140;
  const std::vector<通知单元素信息> rows = 读取通知单布局(t.db(), "租金通知");
  EXPECT_EQ(rows.size(), 15u);  // the thirteen, the picture and the hidden field
  for (const 通知单元素信息& r : rows) back.载入(r);
  EXPECT_EQ(所见(back), 期望());

  // A second save keeps the picture and the hidden field again.
  EXPECT_FALSE(保存通知单布局(t.db(), "租金通知", "abc", "", back.记录()));
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 通知单类型设置 WHERE 类型名称 = '租金通知'")), 15);
  EXPECT_EQ(t.db().scalar("SELECT 纸宽 FROM 通知单类型 WHERE 类型名称 = '租金通知'").toDouble(), 210);
  EXPECT_EQ(t.db().scalar("SELECT 纸长 FROM 通知单类型 WHERE 类型名称 = '租金通知'").toDouble(), 297);
}

// A total is stored by its right edge and comes back with that edge where it
// was, measured in the font it was stored with (not the template's 9 pt).
TEST(NoticeLayout, ALoadedTotalKeepsItsRightEdgeInItsOwnFont) {
  for (const double size : {9.0, 14.0, 20.0}) {
    版面 page;
    page.页宽 = 210;
    page.页长 = 140;
    通知单元素信息 r;
    r.sFieldName = "合计金额";
    r.iIndex = k合计字段;
    r.dx = 120;
    r.dy = 30;
    r.sFontName = "宋体";
    r.dFontsize = size;
    r.sDataType = "C";
    page.载入(r);
    ASSERT_EQ(page.列表[k合计字段].size(), 1u);
    const 版面元素& e = page.列表[k合计字段][0];
    EXPECT_DOUBLE_EQ(e.字号, size);
    EXPECT_NEAR(e.宽, 量文字("合计金额", "宋体", size).width(), 1e-9);
    EXPECT_NEAR(e.左 + e.宽, 120, 1e-9) << size;
    EXPECT_NEAR(page.记录()[0].dx, 120, 1e-9) << size;
  }
}

// A barcode keeps its picture's font: a row that held another font is
// stored again with the template's, moved or not, at the place it had.
TEST(NoticeLayout, ABarcodeIsStoredWithItsPicturesFont) {
  for (const double moveBy : {0.0, 2.0}) {
    版面 page;
    page.页宽 = 210;
    page.页长 = 140;
    通知单元素信息 r;
    r.sFieldName = "条码";
    r.iIndex = k条码;
    r.dx = 150;
    r.dy = 100.5;
    r.sFontName = "黑体";
    r.dFontsize = 12;
    r.sDataType = "T";
    page.载入(r);
    ASSERT_EQ(page.列表[k条码].size(), 1u);
    page.列表[k条码][0].左 += moveBy;
    const std::vector<通知单元素信息> out = page.记录();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].sFieldName, "条码");
    EXPECT_EQ(out[0].sFontName, k模板字体) << moveBy;
    EXPECT_DOUBLE_EQ(out[0].dFontsize, k模板字号) << moveBy;
    EXPECT_DOUBLE_EQ(out[0].dx, 150 + moveBy);
    EXPECT_DOUBLE_EQ(out[0].dy, 100.5);
    EXPECT_EQ(out[0].sDataType, "T");
  }
}

TEST(NoticeLayout, AnEmptiedFreeTextIsStoredAsEmptyTextOtherEmptyTagsAsNull) {
  TestDatabase t;
  版面 page;
  page.页宽 = 210;
  page.页长 = 140;
  page.添加(k文字, "", "文字1");
  page.添加(k单据字段, "合同编号", "");
  保存通知单布局(t.db(), "空文字", "210", "140", page.记录());
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE sFieldName = '文字0' AND sDataType = ''"));
  EXPECT_TRUE(t.db().exists("SELECT 1 FROM 通知单类型设置 WHERE sFieldName = '合同编号' AND sDataType IS NULL"));
}

TEST(NoticeLayout, PageFilePage) {
  QTemporaryDir dir;
  const QString path = 布局文件(dir.path(), "租金通知");
  const 版面 page = 样本版面();
  ASSERT_TRUE(写布局文件(path, page.记录()));
  const QStringList lines = textfile::readText(path).split("\r\n");
  EXPECT_EQ(lines.size(), 14);  // thirteen lines, each ended by CR LF
  EXPECT_EQ(lines[0], "合同编号,1,-1,12.3,.3,0,0,宋体,9,T");
  EXPECT_EQ(lines[2], "线0,3,-1,10.0,20.0,110.0,20.0,,,");
  EXPECT_EQ(lines[6], "文字1,4,-1,150.0,5.0,0,0,宋体,9,客户联");

  版面 back;
  back.页宽 = 210;
  back.页长 = 140;
  const 布局文件内容 file = 读取布局文件(path);
  EXPECT_TRUE(file.错行.empty());
  for (const 通知单元素信息& r : file.元素) back.载入(r);
  EXPECT_EQ(所见(back), 期望());
}

TEST(NoticeLayout, TextsThatWouldShiftAFile) {
  QTemporaryDir dir;
  const QString path = 布局文件(dir.path(), "甲");
  通知单元素信息 text{"文字0", k文字, -1, 10, 10, 0, 0, "宋体", 9, "租金,管理费"};
  通知单元素信息 field{" 合同编号", k单据字段, -1, 10, 20, 0, 0, "Noto Sans, CJK", 9, "T"};
  ASSERT_TRUE(写布局文件(path, {text, field}));
  EXPECT_EQ(textfile::readLines(path).value(0), "文字0,4,-1,10.0,10.0,0,0,宋体,9,\"租金,管理费\"");
  const 布局文件内容 back = 读取布局文件(path);
  ASSERT_EQ(back.元素.size(), 2u);
  EXPECT_EQ(back.元素[0].sDataType, "租金,管理费");
  EXPECT_EQ(back.元素[1].sFieldName, " 合同编号");
  EXPECT_EQ(back.元素[1].sFontName, "Noto Sans, CJK");
  EXPECT_EQ(back.元素[1].dy, 20);

  // A quote or a line break has no form in the file: refused, nothing written.
  for (const QString& bad : {QString("他说\"好\""), QString("两\n行")}) {
    通知单元素信息 e = text;
    e.sDataType = bad;
    EXPECT_THROW(写布局文件(path, {field, e}), std::invalid_argument);
  }
  EXPECT_EQ(读取布局文件(path).元素.size(), 2u);

  // Malformed lines are reported by number and leave the others in place.
  textfile::writeText(path,
                      "合同编号,1,-1,1.0,2.0,0,0,宋体,9,T\r\n"
                      "租金,管理费,4,-1,1.0,2.0,0,0,宋体,9,x\r\n"
                      "\r\n"
                      "合同名称,1,-1,abc,2.0,0,0,宋体,9,T\r\n"
                      "座落,1,-1,3.0,4.0,0,0,宋体,9,T\r\n");
  const 布局文件内容 mixed = 读取布局文件(path);
  EXPECT_EQ(mixed.错行, (std::vector<int>{2, 4}));
  ASSERT_EQ(mixed.元素.size(), 2u);
  EXPECT_EQ(mixed.元素[1].sFieldName, "座落");
  EXPECT_EQ(mixed.元素[1].dx, 3.0);

  // An empty number of any field reads as 0, the kind and the shown flag
  // included: such a line is kept and shows nothing.
  textfile::writeText(path,
                      "合同编号,,-1,1.0,2.0,0,0,宋体,9,T\r\n"
                      "座落,1,,3.0,4.0,,,宋体,,T\r\n"
                      "线1,3,-1,1.0,2.0,30.0,2.0,,,\r\n");
  const 布局文件内容 empties = 读取布局文件(path);
  EXPECT_TRUE(empties.错行.empty());
  ASSERT_EQ(empties.元素.size(), 3u);
  EXPECT_EQ(empties.元素[0].iIndex, 0);
  EXPECT_EQ(empties.元素[0].iYesNo, -1);
  EXPECT_EQ(empties.元素[1].iIndex, k单据字段);
  EXPECT_EQ(empties.元素[1].iYesNo, 0);
  EXPECT_EQ(empties.元素[1].dFontsize, 0);
  EXPECT_EQ(empties.元素[2].dX1, 30.0);
  版面 shown;
  for (const 通知单元素信息& r : empties.元素) shown.载入(r);
  EXPECT_EQ(shown.列表[k单据字段].size(), 0u);
  EXPECT_EQ(shown.列表[k线].size(), 1u);
}

TEST(NoticeLayout, EditorTextBecomesTheFile) {
  EXPECT_EQ(编辑文本为文件("a\r\nb\r\n"), "a\r\nb\r\n");
  EXPECT_EQ(编辑文本为文件("a\nb"), "a\r\nb\r\n");
  EXPECT_EQ(编辑文本为文件(""), "");
  EXPECT_EQ(编辑文本为文件("\n"), "\r\n");
  EXPECT_EQ(编辑文本为文件("x"), "x\r\n");
}

TEST(NoticeLayout, SaveFailingAfterItsDeleteKeepsTheOldRows) {
  // On a fixed day: a 31st, after a month of 28 days.
  FixedClock fixedDay_{QDate(2027, 3, 31)};
  TestDatabase t;
  版面 page;
  page.添加(k单据字段, "合同编号", "T");
  ASSERT_TRUE(保存通知单布局(t.db(), "租金通知", "210", "297", page.记录()));
  if (t.engine() == Engine::SQLite) {
    t.db().exec(
        "CREATE TRIGGER refuse_bad BEFORE INSERT ON 通知单类型设置 WHEN NEW.sFieldName = '坏' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    t.db().exec(
        "CREATE FUNCTION refuse_bad() RETURNS trigger AS $$ BEGIN IF NEW.sFieldName = '坏' THEN RAISE EXCEPTION "
        "'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    t.db().exec("CREATE TRIGGER refuse_bad BEFORE INSERT ON 通知单类型设置 FOR EACH ROW EXECUTE FUNCTION refuse_bad()");
  }
  版面 changed;
  changed.添加(k单据字段, "客户名称", "T");
  changed.添加(k单据字段, "坏", "T");
  EXPECT_THROW(保存通知单布局(t.db(), "租金通知", "100", "100", changed.记录()), DbError);
  const std::vector<通知单元素信息> rows = 读取通知单布局(t.db(), "租金通知");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sFieldName, "合同编号");
  EXPECT_EQ(t.db().scalar("SELECT 纸宽 FROM 通知单类型 WHERE 类型名称 = '租金通知'").toDouble(), 210);
  if (t.engine() == Engine::Postgres) {
    t.db().exec("DROP TRIGGER refuse_bad ON 通知单类型设置");
    t.db().exec("DROP FUNCTION refuse_bad()");
  }
}

TEST(NoticeLayout, LinePicking) {
  版面 page;
  page.划线() = {k线, 1, page.列表[k线].empty() ? 0 : page.列表[k线][0].uid, {}, 0, 0, 0, 0, {}, 0, {}, 10, 20, 110, 20};
  page.列表[k线][0].uid = 101;
  版面元素& v = page.划线();
  v.uid = 102, v.x1 = 50, v.y1 = 0, v.x2 = 50, v.y2 = 40;
  版面元素& s = page.划线();
  s.uid = 103, s.x1 = 0, s.y1 = 50, s.x2 = 40, s.y2 = 90;  // slope 1
  struct Case {
    double x, y;
    quint64 picked;  // 0: none
  } cases[] = {
      {30, 19.1, 101},   {30, 18.9, 0},    {30, 20.9, 101},  {110, 20, 101}, {110.1, 20, 0}, {10, 20, 101},
      {50.9, 10, 102},   {51.1, 10, 0},    {50, 40, 102},    {50, 40.1, 0},  {50, 20, 101},  // crossing: first listed
      {20, 71.4, 103},   {20, 71.5, 0},    {41, 91, 0},
  };
  for (const Case& c : cases) {
    const 版面元素* l = page.选线(c.x, c.y);
    EXPECT_EQ(l ? l->uid : 0, c.picked) << c.x << "," << c.y;
  }
}

TEST(NoticeLayout, LineHandles) {
  版面元素 l;
  l.类别 = k线;
  l.x1 = 10, l.y1 = 20, l.x2 = 30, l.y2 = 20;
  版面::拖线手柄(l, 1, 25, 25);  // the middle moves the whole line
  EXPECT_EQ(QRectF(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)), QRectF(QPointF(15, 25), QPointF(35, 25)));
  版面::拖线手柄(l, 0, 0, 0);  // the start alone
  EXPECT_EQ(QPointF(l.x2, l.y2), QPointF(35, 25));
  EXPECT_EQ(QPointF(l.x1, l.y1), QPointF(0, 0));
  版面::拖线手柄(l, 2, 0, 0);  // onto the other end: zero length is allowed
  EXPECT_EQ(QPointF(l.x2, l.y2), QPointF(0, 0));
}

TEST(NoticeLayout, Alignments) {
  版面 page;
  auto put = [&](double left, double top, double w, double h) {
    版面元素& e = page.添加(k单据字段, "x", "T");
    e.左 = left, e.上 = top, e.宽 = w, e.高 = h;
    return e.uid;
  };
  const quint64 a = put(5, 5, 10, 4), b = put(70, 12, 20, 6), c = put(0, 30, 30, 8), ref = put(50, 40, 20, 10);
  struct Case {
    版面::对齐方式 how;
    double expect[3];
    bool left;  // the lefts, else the tops
  } cases[] = {
      {版面::左对齐, {50, 50, 50}, true},
      {版面::右对齐, {60, 50, 40}, true},
      {版面::上对齐, {40, 40, 40}, false},
      {版面::下对齐, {46, 44, 42}, false},
  };
  for (const Case& k : cases) {
    版面 copy = page;
    copy.对齐({a, b, c, ref}, ref, k.how);
    const quint64 ids[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(k.left ? copy.查找(ids[i])->左 : copy.查找(ids[i])->上, k.expect[i]) << k.how;
    EXPECT_EQ(copy.查找(ref)->左, 50);  // the reference stays
    EXPECT_EQ(copy.查找(ref)->上, 40);
  }
  // Members gone from the page are passed over; a reference gone moves nothing.
  版面 copy = page;
  copy.删除(b);
  copy.对齐({a, b, c}, ref, 版面::左对齐);
  EXPECT_EQ(copy.查找(a)->左, 50);
  copy.删除(ref);
  copy.对齐({a, c}, ref, 版面::上对齐);
  EXPECT_EQ(copy.查找(a)->上, 5);
  copy.拖动(ref, 3, 3, {a, c});  // dragging a deleted element does nothing
  EXPECT_EQ(copy.查找(a)->左, 50);
}

}  // namespace
