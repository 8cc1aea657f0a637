/*
 * Runs the title library against a test database: saving, refused saves, lists and searches,
 * deletion, and an edit racing a delete. Each test works on the TestDatabase of its own fixture
 * object, calls the library's functions and then reads the rows back or counts them in SQL. The
 * exact counts and name lists assume that 发票抬头库 starts empty and holds just what the test itself
 * added.
 */
#include "tests/support/books_check.h"
#include "invoicing/title_library.h"

#include <gtest/gtest.h>

#include <QMutex>

#include "tests/support/concurrent.h"
#include "tests/support/test_database.h"

using namespace invoicing;

namespace {

struct TitleLibrary : ::testing::Test {
  TestDatabase t;
  // Uses EXPECT because ASSERT_* needs a function returning void. A refused save is reported here,
  // but the test goes on with ID 0.
  qint64 add(const QString& name, const QString& taxNo) {
    const 抬头保存结果 r = 保存抬头(t.db(), std::nullopt, {name, taxNo, "", "", "", "", ""});
    EXPECT_EQ(r.状态, 抬头保存状态::已保存);
    return r.ID;
  }
  static QStringList names(const std::vector<抬头条目>& list) {
    QStringList out;
    for (const 抬头条目& e : list) out << e.名称;
    return out;
  }
};

}  // namespace

TEST_F(TitleLibrary, SaveStoresTheBoxesAsTheLibraryKeepsThem) {
  const 抬头保存结果 r = 保存抬头(t.db(), std::nullopt,
                                  {"星河\r\n咖啡 ", "91440300X ", "  深圳南山\r\n88号  ", "   ", " py ", "", " a@b.cn "});
  ASSERT_EQ(r.状态, 抬头保存状态::已保存);
  EXPECT_EQ(r.消息(), "发票抬头信息保存成功！");
  const std::optional<发票抬头> got = 读取抬头(t.db(), r.ID);
  ASSERT_TRUE(got);
  // Name and number lose their line breaks only; the others are trimmed
  // and a blank box is NULL.
  EXPECT_EQ(got->纳税人名称, "星河咖啡 ");
  EXPECT_EQ(got->纳税人识别号, "91440300X ");
  EXPECT_EQ(got->地址电话, std::optional<QString>("深圳南山88号"));
  EXPECT_FALSE(got->银行账号);
  EXPECT_EQ(got->拼音, std::optional<QString>("py"));
  EXPECT_FALSE(got->手机号码);
  EXPECT_EQ(got->电子信箱, std::optional<QString>("a@b.cn"));

  // An edit rewrites the row in place; two titles may share a tax number.
  const qint64 other = add("晨光文具", "91440300X ");
  // The boxes replace the whole row: the address and e-mail saved above are passed empty here and
  // have to come back as NULL, not with their old values.
  const 抬头保存结果 e = 保存抬头(t.db(), r.ID, {"星河咖啡", "91440300Y", "", "招行 6225", "", "13800000000", ""});
  ASSERT_EQ(e.状态, 抬头保存状态::已保存);
  EXPECT_EQ(e.ID, r.ID);
  const std::optional<发票抬头> edited = 读取抬头(t.db(), r.ID);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->纳税人识别号, "91440300Y");
  EXPECT_FALSE(edited->地址电话);
  EXPECT_EQ(edited->银行账号, std::optional<QString>("招行 6225"));
  EXPECT_EQ(edited->手机号码, std::optional<QString>("13800000000"));
  EXPECT_FALSE(edited->电子信箱);
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 2);
  EXPECT_NE(other, r.ID);
}

TEST_F(TitleLibrary, RefusalsWriteNothing) {
  const qint64 kept = add("晨光文具", "9144");
  struct Case {
    const char* name;
    std::optional<qint64> id;
    抬头输入 boxes;
    抬头保存状态 state;
    // Index of the refused box in 抬头输入, or -1 when the refusal concerns the row and not a box.
    int field;
    // With nullptr the wording is left open and the message only has to be non-empty.
    const char* message;
  };
  // One character more than the 200 the address column takes.
  const QString tooLong(201, QChar(u'长'));
  const Case cases[] = {
      {"blank name", std::nullopt, {"  ", "9144", "", "", "", "", ""}, 抬头保存状态::缺名称, 0, "必须填写纳税人名称！"},
      {"blank number", std::nullopt, {"甲", " \r\n ", "", "", "", "", ""}, 抬头保存状态::缺税号, 1, "必须填写纳税人识别号！"},
      {"address too long", std::nullopt, {"甲", "1", tooLong, "", "", "", ""}, 抬头保存状态::过长, 2, nullptr},
      {"edit of a deleted title", kept + 100, {"甲", "1", "", "", "", "", ""}, 抬头保存状态::已不存在, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const 抬头保存结果 r = 保存抬头(t.db(), c.id, c.boxes);
    EXPECT_EQ(r.状态, c.state);
    EXPECT_EQ(r.字段, c.field);
    if (c.message) { EXPECT_EQ(r.消息(), c.message); }
    EXPECT_FALSE(r.消息().isEmpty());
  }
  // Just the row added at the start is left, so neither the refused inserts nor the edit of an
  // absent key created one.
  EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 1);
  EXPECT_EQ(读取抬头(t.db(), kept)->纳税人名称, "晨光文具");
}

TEST_F(TitleLibrary, ListSearchPrefixAndDelete) {
  const qint64 b = add("北方_贸易", "9144B");
  const qint64 a = add("阿里100%商行", "9144A12");
  add("东方贸易", "9133");
  // The expected order goes by code point (东 U+4E1C, 北 U+5317, 阿 U+963F). Pinyin order would put
  // 阿里 first, and the order of insertion would put 北方 first.
  EXPECT_EQ(names(读取抬头列表(t.db())), QStringList({"东方贸易", "北方_贸易", "阿里100%商行"}));

  struct Case {
    const char* keyword;
    QStringList found;
  };
  // The keyword is trimmed before the search, so " 贸易 " finds two names, while three blanks become
  // an empty keyword that finds nothing instead of everything.
  const Case cases[] = {
      {" 贸易 ", {"东方贸易", "北方_贸易"}},
      {"_", {"北方_贸易"}},       // no wildcard
      {"%", {"阿里100%商行"}},     // no wildcard
      {"0%商", {"阿里100%商行"}},
      {"西方", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(names(查找抬头(t.db(), c.keyword)), c.found);
  }

  EXPECT_EQ(按税号前缀查找抬头(t.db(), "9144A"), std::optional<qint64>(a));
  EXPECT_EQ(按税号前缀查找抬头(t.db(), "9144B"), std::optional<qint64>(b));
  EXPECT_FALSE(按税号前缀查找抬头(t.db(), "44"));  // a prefix, not a part
  EXPECT_FALSE(按税号前缀查找抬头(t.db(), ""));
  // As a wildcard, "_" would stand for the A or the B and match both 9144 numbers that go on with
  // a letter.
  EXPECT_FALSE(按税号前缀查找抬头(t.db(), "9144_"));

  EXPECT_TRUE(删除抬头(t.db(), a));
  EXPECT_FALSE(删除抬头(t.db(), a));
  EXPECT_FALSE(读取抬头(t.db(), a));
  EXPECT_EQ(names(读取抬头列表(t.db())), QStringList({"东方贸易", "北方_贸易"}));
}

// Two workstations: one edits a title while the other deletes it. The edit
// never brings the title back, and each side is told what happened.
TEST_F(TitleLibrary, AnEditRacingADeleteNeverRecreatesTheTitle) {
  // Which side gets to the row first can differ from round to round, so the race is repeated. Each
  // round has to leave the table empty, or the count at its end would be wrong for the next.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    const qint64 id = add("星河咖啡", "9144");
    QMutex lock;
    std::optional<抬头保存状态> edited;
    bool deleted = false;
    const QStringList errors = 同时运行(t.connection(), {"edit", "delete"}, [&](const Database& db, const QString& side) {
      if (side == "edit") {
        const 抬头保存结果 r = 保存抬头(db, id, {"星河咖啡(新)", "9144", "", "", "", "", ""});
        // Taken only after the database call has returned: it guards the shared result without
        // making the two sides take turns on the row.
        QMutexLocker l(&lock);
        edited = r.状态;
      } else {
        const bool d = 删除抬头(db, id);
        QMutexLocker l(&lock);
        deleted = d;
      }
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // True in either order, because an edit leaves the row and its key in place for the delete to
    // find.
    EXPECT_TRUE(deleted);
    ASSERT_TRUE(edited);
    // Edit first gives 已保存 and the row is deleted afterwards; delete first leaves the UPDATE no
    // row and gives 已不存在.
    EXPECT_TRUE(*edited == 抬头保存状态::已保存 || *edited == 抬头保存状态::已不存在);
    EXPECT_EQ(t.db().scalar("SELECT COUNT(*) FROM 发票抬头库").toInt(), 0);
  }
  EXPECT_BOOKS_BALANCE(t.db());
}
