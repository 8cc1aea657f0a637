#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "output/format_picture.h"
#include "output/print_engine.h"
#include "tests/support/test_database.h"
#include "toolkit/print/recording_canvas.h"

namespace {

打印项信息 item(const QString& kind, const QString& content, float T, float L, float W = 0, float H = 0) {
  打印项信息 i;
  i.类别 = kind;
  i.名称 = kind;
  i.内容 = content;
  i.T = T;
  i.L = L;
  i.W = W;
  i.H = H;
  i.字体 = "宋体";
  i.字号 = "10";
  i.行间距 = 1;
  return i;
}

打印项信息 line(const QString& kind, float T, float L, float W, float H, const QString& style = "1",
             const QString& width = "1") {
  打印项信息 i = item(kind, "", T, L, W, H);
  i.字体 = style;
  i.字号 = width;
  return i;
}

class PrintEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    Database& d = t.db();
    // Tables of the test only (kept between tests on a PostgreSQL server).
    d.exec("CREATE TABLE IF NOT EXISTS 演示合同 (合同编号 TEXT, 客户名称 TEXT, 地址 TEXT)");
    d.exec("CREATE TABLE IF NOT EXISTS 演示欠费 (合同编号 TEXT, 项目 TEXT, 金额 NUMERIC(19,4))");
    d.exec("DELETE FROM 演示合同");
    d.exec("DELETE FROM 演示欠费");
    d.exec("INSERT INTO 演示合同 VALUES ('C1', 'O''Brien 商行', '晴廊路1号')");
    d.exec("INSERT INTO 演示合同 VALUES ('C2', '晴廊超市', '晴廊路2号')");
    格式.Sql = "SELECT 合同编号, 客户名称, 地址 FROM 演示合同";
    格式.LSql = "SELECT 项目, 金额 FROM 演示欠费";
    格式.头部 = 60;
    格式.列表 = 7.5;
    格式.底部 = 40;
    项.resize(1);
  }
  void addRows(const QString& contract, int n) {
    for (int i = 0; i < n; ++i)
      t.db().exec("INSERT INTO 演示欠费 VALUES (?, ?, ?)",
                  {contract, QString("项目%1").arg(i + 1, 2, 10, QChar('0')), i % 3 == 0 ? QVariant() : QVariant("10.25")});
  }
  bool print(const 打印条件& main = {"合同编号 = ?", {"C1"}},
             const 打印条件& list = {"合同编号 = ? ORDER BY 项目", {"C1"}}) {
    return 打印(canvas, t.db(), 格式, 项, main, list, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
  }
  std::vector<CanvasItem> texts(const QString& text) const {
    std::vector<CanvasItem> out;
    for (const CanvasItem& i : canvas.itemsOfKind(ItemKind::Text))
      if (i.text == text) out.push_back(i);
    return out;
  }
  TestDatabase t;
  打印格式信息 格式;
  std::vector<打印项信息> 项;
  // 280 mm high, so with a bottom band of 40 the band starts at 240.
  RecordingCanvas canvas{PageSetup{Paper::Custom, QSizeF(210, 280), PageOrientation::Portrait}};
};

}  // namespace

TEST_F(PrintEngine, FixedItemsOfEveryKindAndAlignment) {
  项.push_back(item("文字", "催缴通知单", 10, 20, 100));
  项.back().对齐 = 2;
  项.back().字号 = "";
  项.push_back(item("时间", "", 20, 20, 60));
  项.back().FormatString = "yyyy年mm月dd日 hh:nn";
  项.push_back(item("字段", "客户名称", 30, 20, 80));
  项.back().对齐 = 1;
  项.push_back(item("底部页码", "", 0, 150, 20));
  项.back().对齐 = 1;
  项.push_back(item("底部页数", "", 5, 150, 20));
  项.back().FormatString = "共0页";
  项.push_back(item("底部字段", "地址", 10, 20, 80));
  项.push_back(line("线段", 40, 20, 190, 40, "2", "0.5"));
  项.push_back(line("底部线段", 1, 20, 190, 1));
  ASSERT_TRUE(print());

  const CanvasItem title = texts("催缴通知单").at(0);
  EXPECT_EQ(title.scale, ScaleUnit::Millimeters);
  EXPECT_EQ(title.font.size, 9.0);  // empty size: 9 points
  EXPECT_NEAR(title.x, 20 + (100 - title.width) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(title.y, 10);
  EXPECT_EQ(texts("2024年03月05日 14:07").size(), 1u);
  const CanvasItem name = texts("O'Brien 商行").at(0);
  EXPECT_NEAR(name.x + name.width, 100, 1e-9);
  // Page number: a blank for the sign, right alignment without it.
  const CanvasItem page = texts(" 1").at(0);
  EXPECT_DOUBLE_EQ(page.y, 240);
  canvas.FontSize(10);
  canvas.ScaleMode(ScaleUnit::Millimeters);
  EXPECT_NEAR(page.x, 170 - canvas.TextWidth("1"), 1e-9);
  EXPECT_DOUBLE_EQ(texts("共1页").at(0).y, 245);
  EXPECT_DOUBLE_EQ(texts("晴廊路1号").at(0).y, 250);
  const auto lines = canvas.itemsOfKind(ItemKind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].drawStyle, LineStyle::Dash);
  EXPECT_EQ(lines[0].drawWidth, 2);
  EXPECT_DOUBLE_EQ(lines[0].x2, 190);
  EXPECT_DOUBLE_EQ(lines[1].y, 241);
  EXPECT_DOUBLE_EQ(lines[1].y2, 241);
  EXPECT_EQ(lines[1].drawWidth, 4);
  EXPECT_EQ(canvas.pageCount(), 1);
}

TEST_F(PrintEngine, PictureItemsPaintTheirPixelsAtTheirSize) {
  项.push_back(item("图片", "255 -1 0\r\n65280 65280 65280\r\n", 12, 30, 10, 5));
  项.push_back(item("底部图片", "255\r\n", 2, 40, 3, 3));
  ASSERT_TRUE(print());
  const auto pictures = canvas.itemsOfKind(ItemKind::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_DOUBLE_EQ(pictures[0].x, 30);
  EXPECT_DOUBLE_EQ(pictures[0].y, 12);
  EXPECT_NEAR(pictures[0].width, 10, 0.2);
  EXPECT_NEAR(pictures[0].height, 5, 0.2);
  const QImage& img = pictures[0].image;
  EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 0, 0));
  // A skipped pixel keeps the system's window background colour.
  ASSERT_NE(QApplication::palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
  EXPECT_EQ(img.pixelColor(1, 0), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(img.pixelColor(2, 0), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(2, 1), QColor(0, 255, 0));
  EXPECT_DOUBLE_EQ(pictures[1].y, 242);
}

TEST(PixelText, RowsNeedTheirLineBreak) {
  const QColor back(1, 2, 3);
  QImage a = 像素文本图片("0 -1 255\r\n", 10, 10, back);
  EXPECT_EQ(a.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(a.pixelColor(1, 0), back);
  EXPECT_EQ(a.pixelColor(2, 0), QColor(255, 0, 0));
  QImage b = 像素文本图片("0 -1 255", 10, 10, back);
  EXPECT_EQ(b.pixelColor(0, 0), back);
  QImage c = 像素文本图片("255  255\r\nx 16711680\r\n", 10, 10, back);
  EXPECT_EQ(c.pixelColor(1, 0), QColor(0, 0, 0));
  EXPECT_EQ(c.pixelColor(2, 0), QColor(255, 0, 0));
  EXPECT_EQ(c.pixelColor(0, 1), QColor(0, 0, 0));
  EXPECT_EQ(c.pixelColor(1, 1), QColor(0, 0, 255));
  // The text form of an image draws that image.
  QImage d = 像素文本图片(图片像素文本(c.copy(0, 0, 3, 2)), 10, 10, back);
  EXPECT_EQ(d.copy(0, 0, 3, 2), c.copy(0, 0, 3, 2).convertToFormat(d.format()));
}

TEST_F(PrintEngine, ListRowsPagesSumsAndCapitals) {
  addRows("C1", 23);  // 22 rows a page: a band of 180 mm, rows of 7.5 counted as 8
  addRows("C2", 2);
  项.push_back(item("页码", "", 5, 150, 20));
  项.back().FormatString = "第0页";
  项.push_back(item("页数", "", 10, 150, 20));
  项.back().FormatString = "共0页";
  项.push_back(item("合计", "金额", 20, 20, 50));
  项.back().FormatString = "#,##0.00";
  项.push_back(item("底部大写", "金额", 0, 20, 100));
  项.push_back(item("序号", "", 1, 10, 8));
  项.push_back(item("列表字段", "项目", 1, 20, 30));
  项.push_back(item("列表字段", "金额", 1, 60, 30));
  项.back().FormatString = "0.00";
  项.back().对齐 = 1;
  项.push_back(item("列表文字", "元", 1, 92, 5));
  项.push_back(line("列表线段", 0, 15, 15, 0));            // vertical
  项.push_back(line("列表线段", 7.5, 10, 120, 7.5, "3"));  // horizontal, dotted
  项.push_back(line("列表线段", 1, 10, 120, 2));           // neither: never drawn
  // 23 rows: 22 on page 1, one on page 2 at the top of the band, numbered 23;
  // the second page holds something, so the caller breaks the page.
  EXPECT_TRUE(print());
  EXPECT_EQ(canvas.Page(), 2);
  EXPECT_EQ(texts("共2页").size(), 2u);
  EXPECT_EQ(texts("第2页").size(), 1u);
  const auto row23 = texts(" 23");
  ASSERT_EQ(row23.size(), 1u);
  EXPECT_EQ(row23[0].page, 2);
  EXPECT_DOUBLE_EQ(row23[0].y, 61);
  const auto row22 = texts(" 22").at(0);
  EXPECT_EQ(row22.page, 1);
  EXPECT_DOUBLE_EQ(row22.y, 60 + 21 * 7.5 + 1);
  // Nulls sum as 0: 15 of the 23 rows hold 10.25.
  EXPECT_EQ(texts("153.75").size(), 2u) << canvas.texts().mid(0, 8).join("/").toStdString();
  EXPECT_EQ(texts("壹佰伍拾叁圆柒角伍分").size(), 2u);
  EXPECT_EQ(texts("壹佰伍拾叁圆柒角伍分")[0].y, 240);
  EXPECT_EQ(texts("10.25").size(), 15u);
  EXPECT_EQ(texts("0.00").size(), 0u);
  // Vertical lines over the whole band on both pages; horizontal lines per row.
  int vertical = 0, horizontal = 0;
  for (const CanvasItem& l : canvas.itemsOfKind(ItemKind::Line)) {
    if (l.x == l.x2) {
      ++vertical;
      EXPECT_DOUBLE_EQ(l.y, 60);
      EXPECT_DOUBLE_EQ(l.y2, 240);
    } else {
      ++horizontal;
      EXPECT_EQ(l.drawStyle, LineStyle::Dot);
    }
  }
  EXPECT_EQ(vertical, 2);
  EXPECT_EQ(horizontal, 23);
}

TEST_F(PrintEngine, AFullLastPageEndsWithANewPage) {
  addRows("C1", 22);
  项.push_back(item("序号", "", 1, 10, 8));
  项.push_back(item("列表字段", "项目", 1, 20, 30));
  项.push_back(item("页数", "", 10, 150, 20));
  EXPECT_FALSE(print());
  EXPECT_EQ(canvas.Page(), 2);
  EXPECT_EQ(canvas.pageCount(), 1);
  EXPECT_EQ(texts(" 1").size(), 2u);  // page count 1 and row 1
}

TEST_F(PrintEngine, RowsPerPageFollowTheRoundedHeights) {
  struct Case { float head, row, foot; int perPage; };
  // Band 180: 7.5 counts as 8 (22 rows), 6.5 as 6 (30 rows); 0: one row a page.
  for (const Case& k : {Case{60, 7.5f, 40, 22}, Case{60, 6.5f, 40, 30}, Case{60, 0, 40, 1}}) {
    SCOPED_TRACE(k.row);
    canvas.clear();
    RecordingCanvas fresh{PageSetup{Paper::Custom, QSizeF(210, 280), PageOrientation::Portrait}};
    格式.头部 = k.head;
    格式.列表 = k.row;
    格式.底部 = k.foot;
    t.db().exec("DELETE FROM 演示欠费");
    addRows("C1", k.perPage + 1);
    项.resize(1);
    项.push_back(item("序号", "", 0, 10, 8));
    项.push_back(item("列表字段", "项目", 0, 20, 30));
    打印(fresh, t.db(), 格式, 项, {"合同编号 = ?", {"C1"}}, {"合同编号 = ?", {"C1"}});
    int onFirst = 0;
    for (const CanvasItem& i : fresh.itemsOnPage(1)) onFirst += i.text.startsWith("项目");
    EXPECT_EQ(onFirst, k.perPage);
    EXPECT_EQ(fresh.pageCount(), 2);
  }
}

TEST_F(PrintEngine, WrappedFieldsBreakAtTheWidth) {
  t.db().exec("UPDATE 演示合同 SET 地址 = ? WHERE 合同编号 = 'C1'", {QString("甲乙丙丁戊\r\n己庚辛壬\r\n癸")});
  打印项信息 it = item("字段", "地址", 30, 20, 0);
  // Four characters of 10 points reach the width exactly.
  canvas.ScaleMode(ScaleUnit::Millimeters);
  canvas.FontSize(10);
  it.W = float(canvas.TextWidth("甲乙丙丁")) - 0.01f;
  it.行间距 = 2;
  it.换行 = true;
  it.对齐 = 2;
  项.push_back(it);
  print();
  const double pitch = canvas.TextHeight("的") * 2;
  const auto drawn = canvas.itemsOfKind(ItemKind::Text);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].text, "甲乙丙丁");
  EXPECT_EQ(drawn[1].text, "戊");
  EXPECT_EQ(drawn[2].text, "己庚辛壬");
  EXPECT_EQ(drawn[3].text, "癸");
  for (const CanvasItem& d : drawn) EXPECT_DOUBLE_EQ(d.x, 20);
  EXPECT_NEAR(drawn[1].y, 30 + pitch, 1e-6);
  EXPECT_NEAR(drawn[2].y, 30 + 2 * pitch, 1e-6);
  EXPECT_NEAR(drawn[3].y, 30 + 4 * pitch, 1e-6);  // a full line is followed by an empty one
}

TEST_F(PrintEngine, AMainQueryWithoutRecordsPrintsNothing) {
  项.push_back(item("字段", "客户名称", 30, 20, 80));
  项.push_back(item("文字", "标题", 10, 20, 80));
  EXPECT_FALSE(print({"合同编号 = ?", {"C9"}}));
  EXPECT_TRUE(canvas.items().empty());
}

TEST_F(PrintEngine, BoundValuesWithQuotesAreData) {
  项.push_back(item("字段", "合同编号", 30, 20, 80));
  ASSERT_TRUE(print({"客户名称 = ?", {"O'Brien 商行"}}));
  EXPECT_EQ(canvas.texts(), QStringList({"C1"}));
  // A value that would break out of a pasted condition finds nothing.
  canvas.clear();
  EXPECT_FALSE(print({"客户名称 = ?", {"x' OR '1'='1"}}));
}

TEST_F(PrintEngine, StatementsOtherThanOneSelectAreRefused) {
  项.push_back(item("字段", "客户名称", 30, 20, 80));
  const QStringList refused = {
      "DELETE FROM 演示合同",
      "SELECT 客户名称 FROM 演示合同; DELETE FROM 演示合同",
      "SELECT 客户名称 FROM 演示合同;DROP TABLE 演示合同;",
      "UPDATE 演示合同 SET 客户名称 = 'x'",
      "WITH x AS (DELETE FROM 演示合同 RETURNING *) SELECT * FROM x",
      "SELECT 客户名称 INTO 副本 FROM 演示合同",
      "PRAGMA writable_schema = 1",
      "SELECT '未完 FROM 演示合同",
  };
  for (const QString& sql : refused) {
    SCOPED_TRACE(sql.toStdString());
    格式.Sql = sql;
    try {
      print();
      ADD_FAILURE() << "ran";
    } catch (const 格式语句错误& e) {
      EXPECT_TRUE(e.message().startsWith("打印格式的查询语句没有执行："));
    }
  }
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 演示合同")), 2);
  // Keywords inside literals and quoted names, comments and a trailing ';' are fine.
  for (const QString& sql : {QString("SELECT 客户名称, 'DELETE; DROP' AS 注 FROM 演示合同;"),
                             QString("WITH c AS (SELECT * FROM 演示合同) SELECT 客户名称 FROM c -- update"),
                             QString("SELECT 客户名称 /* insert; */ FROM 演示合同")}) {
    SCOPED_TRACE(sql.toStdString());
    QString why;
    EXPECT_TRUE(是单条查询语句(sql, &why)) << why.toStdString();
    格式.Sql = sql;
    canvas.clear();
    EXPECT_TRUE(print());
    EXPECT_EQ(canvas.texts(), QStringList({"O'Brien 商行"}));
  }
}

TEST_F(PrintEngine, QueriesRunReadOnly) {
  格式查询结果 r = 运行格式查询(t.db(), "SELECT COUNT(*) AS n FROM 演示合同", {"合同编号 <> ?", {"C9"}});
  EXPECT_EQ(r.行.at(0).at(0).toInt(), 2);
  EXPECT_EQ(r.列号("N"), 0);
  if (t.engine() == Engine::Postgres) {
    // A SELECT that would write (a sequence step) fails in the read-only transaction.
    t.db().exec("CREATE SEQUENCE IF NOT EXISTS 演示序号");
    EXPECT_THROW(运行格式查询(t.db(), "SELECT nextval('演示序号') AS n", {}), DbError);
  }
  // After a query the connection writes again.
  t.db().exec("INSERT INTO 演示合同 VALUES ('C3', 'x', 'y')");
  EXPECT_EQ(dbvalue::integer(t.db().scalar("SELECT COUNT(*) FROM 演示合同")), 3);
  EXPECT_FALSE(t.db().inTransaction());
}

// A stored statement built to hide further statements from the check. Each
// is refused and every customer row is still there; a plain SELECT of the
// same table runs.
TEST_F(PrintEngine, HiddenFurtherStatementsAreRefusedAndChangeNothing) {
  Database& db = t.db();
  db.exec("DELETE FROM 客户信息");
  for (const char* no : {"K1", "K2", "K3"})
    db.exec("INSERT INTO 客户信息 (客户编号, 客户名称) VALUES (?, ?)", {QString(no), "客户" + QString(no)});
  auto customers = [&] { return dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 客户信息")); };

  // PostgreSQL reads E'\'' as one quote, so the rest is not inside a text.
  const QString attack = "SELECT E'\\'' AS a; COMMIT; DELETE FROM 客户信息; SELECT 1 AS b --'";
  EXPECT_FALSE(是单条查询语句(attack));
  EXPECT_THROW(运行格式查询(db, attack, {}), 格式语句错误);
  EXPECT_THROW(运行格式查询(db, attack, {"1 = ?", {1}}), 格式语句错误);
  EXPECT_EQ(customers(), 3);

  // Texts that pass the check but that the engine reads as several
  // statements: the engine refuses them, prepared, before running any.
  if (db.engine() == Engine::Postgres) {
    // A server that reads backslashes in plain texts as escapes.
    db.exec("SET standard_conforming_strings = off");
    const QString hidden = "SELECT '\\'' AS a; COMMIT; DELETE FROM 客户信息; SELECT 1 AS b --'";
    EXPECT_TRUE(是单条查询语句(hidden));
    EXPECT_THROW(运行格式查询(db, hidden, {}), DbError);
    db.exec("SET standard_conforming_strings = on");
  } else {
    // SQLite has no E'' texts: there the first statement ends at the ';'
    // and the driver refuses the trailing ones instead of ignoring them.
    const QString hidden = "SELECT CAST(1 AS E'\\') AS a; DELETE FROM 客户信息; SELECT 1 AS b --'";
    EXPECT_TRUE(是单条查询语句(hidden));
    EXPECT_THROW(运行格式查询(db, hidden, {}), DbError);
  }
  EXPECT_EQ(customers(), 3);
  EXPECT_FALSE(db.inTransaction());

  const 格式查询结果 r = 运行格式查询(db, "SELECT 客户编号, 客户名称 FROM 客户信息", {"客户编号 = ?", {"K2"}});
  ASSERT_EQ(r.行.size(), 1u);
  EXPECT_EQ(dbvalue::text(r.行[0][r.列号("客户名称")]), "客户K2");
  db.exec("DELETE FROM 客户信息 WHERE 客户编号 = ?", {QString("K3")});  // the connection writes again
  EXPECT_EQ(customers(), 2);
}

TEST(FormatPicture, NumbersAndDates) {
  struct Case { const char* value; const char* picture; const char* expected; };
  for (const Case& c : {Case{"1234.5", "#0.00", "1234.50"}, Case{"1234.5", "#,##0.00", "1,234.50"},
                        Case{"-3.456", "0.00", "-3.46"}, Case{"0.4", "#", ""}, Case{"0.25", "0%", "25%"},
                        Case{"7", "第0页", "第7页"}, Case{"7", "00", "07"}, Case{"abc", "0.00", "abc"},
                        Case{"2024-03-05 14:07:09", "yyyy年mm月dd日", "2024年03月05日"},
                        Case{"2024-03-05 14:07:09", "hh:nn:ss", "14:07:09"},
                        Case{"2024-03-05 00:00:00", "yyyy-m-d", "2024-3-5"},
                        Case{"12.5", "", "12.5"}}) {
    EXPECT_EQ(picture::formatText(c.value, c.picture), QString(c.expected)) << c.value << " " << c.picture;
  }
}

namespace {
// A list field without a picture shows the number its column holds, the same
// on either engine: no stored decimals that are zero.
TEST_F(PrintEngine, AnUnformattedDecimalColumnShowsTheNumberItHolds) {
  t.db().exec("INSERT INTO 演示欠费 VALUES ('C1', '项目1', 10.25)");
  t.db().exec("INSERT INTO 演示欠费 VALUES ('C1', '项目2', 1000)");
  t.db().exec("INSERT INTO 演示欠费 VALUES ('C1', '项目3', NULL)");
  项.push_back(item("列表字段", "金额", 1, 60, 30));
  print();
  EXPECT_EQ(canvas.texts(), (QStringList{"10.25", "1000"}));
}
}  // namespace
