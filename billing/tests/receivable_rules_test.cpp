// The open-receivable rule on stored rows: each of its four marks closes a
// row on its own, other marks do not, and the condition can be negated and
// used with or without a table alias.
#include <gtest/gtest.h>

#include "billing/receivable_rules.h"
#include "tests/support/test_database.h"

namespace {

struct Case {
  const char* name;
  const char* column;  // the one column set on the row; nullptr: none
  const char* value;
  bool open;
};

const Case kCases[] = {
    {"新应收", nullptr, nullptr, true},
    {"已收款", "ZJ_SKRQ", "2024-03-05 00:00:00", false},
    {"已结账", "ZJ_JZRQ", "2024-03-05 00:00:00", false},
    {"已调整", "ZJ_TZRQ", "2024-03-05 00:00:00", false},
    {"已开票未收款", "发票号码", "00001234", false},
    {"空票号", "发票号码", "", false},
    {"已退款", "ZJ_TKRQ", "2024-03-05 00:00:00", true},
    {"已出通知单", "收费通知ID", "7", true},
    {"已记备注", "备注", "复制", true},
};

QStringList selected(Database& db, const QString& where) {
  QStringList out;
  Query q = db.query("SELECT ZJ_BZ FROM WYZJ w WHERE " + where + " ORDER BY ZJ_ID");
  while (q.next()) out << q.text("ZJ_BZ");
  return out;
}

TEST(ReceivableRules, EachOfTheFourMarksClosesARowAndNothingElseDoes) {
  TestDatabase t;
  Database& db = t.db();
  QStringList open, closed;
  for (const Case& c : kCases) {
    const qint64 id = db.insert("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ) VALUES ('H1', '01', "
                                "'202403', 100, ?)",
                                {QString(c.name)}, "ZJ_ID");
    if (c.column)
      db.exec(QString("UPDATE WYZJ SET %1 = ? WHERE ZJ_ID = ?").arg(QString::fromUtf8(c.column)),
              {QString(c.value), id});
    (c.open ? open : closed) << c.name;
  }
  EXPECT_EQ(selected(db, billing::应收未收条件("w")), open);
  // Negated as a whole: exactly the other rows.
  EXPECT_EQ(selected(db, "NOT " + billing::应收未收条件("w")), closed);
  // Without an alias it names the bare columns.
  QStringList bare;
  Query q = db.query("SELECT ZJ_BZ FROM WYZJ WHERE " + billing::应收未收条件() + " ORDER BY ZJ_ID");
  while (q.next()) bare << q.text("ZJ_BZ");
  EXPECT_EQ(bare, open);
}

}  // namespace
