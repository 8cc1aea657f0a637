#include <gtest/gtest.h>

#include <QFile>

#include "app/login.h"
#include "app/passwords.h"
#include "demo/demo_data.h"
#include "tests/support/test_database.h"
#include "toolkit/office/docx_template.h"
#include "toolkit/settings/settings.h"

TEST(DemoData, LoadsOnceIntoAnEmptyDatabase) {
  TestDatabase t;
  Database& db = t.db();
  EXPECT_TRUE(demo::loadIfEmpty(db));
  EXPECT_FALSE(demo::loadIfEmpty(db));
  // Three employees, passwords stored as hashes only, each equal to the user code.
  Query q = db.query("SELECT 工号, 帐号密码 FROM 员工档案 ORDER BY 工号");
  int n = 0;
  while (q.next()) {
    ++n;
    EXPECT_TRUE(passwords::isHash(q.text("帐号密码")));
    EXPECT_TRUE(passwords::verify(q.text("工号"), q.text("帐号密码")));
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(读取岗位(db, "1001").size(), 2u);
  EXPECT_EQ(读取岗位(db, "1002").size(), 1u);
  EXPECT_EQ(读取岗位(db, "1003").size(), 0u);
  // Eleven current charge items; every menu control named for the manager's group.
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM SetupSFXM WHERE 终止日期 IS NULL")), 11);
  EXPECT_EQ(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM GroupPrivilege WHERE GroupID = 'G01' AND Memo = 'qinglang'")), 107);
}

TEST(DemoData, StatementsSkipCommentsAndJoinLines) {
  EXPECT_EQ(demo::statements("-- note\nINSERT INTO a\n VALUES (1);\n\nINSERT INTO b VALUES ('x;y');\n"),
            QStringList({"INSERT INTO a\n VALUES (1)", "INSERT INTO b VALUES ('x;y')"}));
}

TEST(DemoData, RowsReferToRowsThatExist) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  struct Check { const char* what; const char* sql; };
  const Check checks[] = {
      {"units without their building",
       "SELECT COUNT(*) FROM 室表 WHERE L_ID IS NULL OR L_ID NOT IN (SELECT L_ID FROM 楼表)"},
      {"buildings of unknown offices",
       "SELECT COUNT(*) FROM 楼表 WHERE 管理处 NOT IN (SELECT GYD_DH FROM 设置管理处)"},
      {"status rows of unknown units",
       "SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID NOT IN (SELECT S_ID FROM 室表)"},
      {"scope rows of unknown buildings",
       "SELECT COUNT(*) FROM 楼域范围设置 WHERE L_ID NOT IN (SELECT L_ID FROM 楼表)"},
      {"customers of unknown offices",
       "SELECT COUNT(*) FROM 客户信息 WHERE 区域 NOT IN (SELECT GYD_DH FROM 设置管理处)"},
      {"customers of unknown attributes",
       "SELECT COUNT(*) FROM 客户信息 WHERE 客户属性 IS NOT NULL AND 客户属性 NOT IN (SELECT 编号 FROM 客户属性)"},
      {"contracts of unknown types",
       "SELECT COUNT(*) FROM 合同信息 WHERE 合同类型 NOT IN (SELECT 合同类型编号 FROM 合同类型)"},
      {"meter bindings of unknown contracts or units",
       "SELECT COUNT(*) FROM 单元表具设置 WHERE 合同编号 NOT IN (SELECT 合同编号 FROM 合同信息) "
       "OR 单元ID IS NULL OR 单元ID NOT IN (SELECT S_ID FROM 室表)"},
      // Upper-level meters' readings carry no binding.
      {"readings of unknown bindings or of another contract",
       "SELECT COUNT(*) FROM 单元抄表信息 r WHERE r.设置ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM 单元表具设置 b "
       "WHERE b.设置ID = r.设置ID AND b.合同编号 = r.合同编号)"},
      {"receivables of unknown contracts or charge items",
       "SELECT COUNT(*) FROM WYZJ WHERE 合同编号 NOT IN (SELECT 合同编号 FROM 合同信息) "
       "OR ZJ_LX NOT IN (SELECT DH FROM SetupSFXM)"},
      {"receipt lines of unknown receipts or charge items",
       "SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID IS NULL OR 票据ID NOT IN (SELECT ID FROM 票据) "
       "OR 收费项目代号 NOT IN (SELECT DH FROM SetupSFXM)"},
  };
  for (const Check& c : checks) EXPECT_EQ(dbvalue::integer(db.scalar(c.sql)), 0) << c.what;
  EXPECT_GT(dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 室表")), 20);
}

TEST(DemoData, OwnerAndTenantsOfTheDemoUnits) {
  TestDatabase t;
  Database& db = t.db();
  ASSERT_TRUE(demo::loadIfEmpty(db));
  auto count = [&](const QString& sql) { return dbvalue::integer(db.scalar(sql)); };
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 业主编号 = 'YZ0001' AND 业主属性 = 'S-1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主属性 WHERE 编号 = 'S-1' AND 颜色 > 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = 'YZ0001' AND 中止日期 IS NULL"), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE 业主编号 = 'YZ0001'"), 3);
  // Every owner account of a holding still open is current ("新进户"), as the
  // owner views read it; the one transferred holding's account moved out on
  // its transfer date.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 z INNER JOIN 业主产业 h ON h.S_ID = z.S_ID AND h.业主编号 = z.业主编号 "
                  "WHERE h.中止日期 IS NULL AND (z.说明 IS NULL OR z.说明 <> '新进户')"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 z INNER JOIN 业主产业 h ON h.S_ID = z.S_ID AND h.业主编号 = z.业主编号 "
                  "WHERE z.说明 = '迁出' AND z.迁出注记日期 = h.转让日期 AND h.中止日期 IS NOT NULL"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主表 WHERE 说明 IS NULL OR 说明 NOT IN ('新进户', '迁出')"), 0);
  // A terminated owner holds nothing open.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 WHERE 终止 = 1 AND 中止日期 IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主信息 o INNER JOIN 业主产业 h ON h.业主编号 = o.业主编号 "
                  "WHERE o.终止 = 1 AND h.中止日期 IS NULL"),
            0);
  // Owner charge standards per area and fixed, one stopped; no two of one
  // item of an account share a day.
  // Two on units of the register, nine for the owner-billing rounding cases.
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE 计算方式 = '单价*建筑面积'"), 11);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE 计算方式 IS NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ WHERE 终止日期 IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ a INNER JOIN WYDJ b ON a.ZH_ID = b.ZH_ID AND a.DH = b.DH AND a.ID < b.ID "
                  "WHERE (b.终止日期 IS NULL OR a.StDate < b.终止日期) AND (a.终止日期 IS NULL OR b.StDate < a.终止日期)"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM WYDJ d LEFT JOIN 业主表 z ON z.ZH_ID = d.ZH_ID WHERE z.ZH_ID IS NULL"), 0);
  // The demo contracts are lease contracts: their type is the one named so.
  EXPECT_GE(count("SELECT COUNT(*) FROM 合同信息"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 c WHERE NOT EXISTS (SELECT 1 FROM 合同类型 t "
                  "WHERE t.合同类型编号 = c.合同类型 AND t.合同类型 = '租赁合同')"),
            0);
  // Customers are companies ("单位") or persons ("个人").
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户类别 IS NULL OR 客户类别 NOT IN ('单位', '个人')"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 客户信息 WHERE 客户编号 IN ('SY0001', 'SY0002')"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息 c INNER JOIN 客户信息 k ON c.客户编号 = k.客户编号 "
                  "WHERE c.合同编号 IN ('HT2025-0001', 'HT2025-0002')"),
            2);
  // The contract save writes no end date on a unit row; only a termination
  // (on its date) ends one. So every unit row of a contract that was not
  // terminated is open (38 rows); the others end on their contract's
  // termination date.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 l INNER JOIN 合同信息 c ON l.合同ID = c.ID "
                  "WHERE l.终止日期 IS NULL"),
            38);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 l INNER JOIN 合同信息 c ON l.合同ID = c.ID "
                  "WHERE l.终止日期 IS NOT NULL AND (c.合同中止日期 IS NULL OR l.终止日期 <> c.合同中止日期)"),
            0);
  // The units are found by name; each one found is a current unit.
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同单元信息 l LEFT JOIN 室表 s ON l.单元ID = s.S_ID "
                  "WHERE s.S_ID IS NULL OR s.结束日期 IS NOT NULL"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 业主产业 h INNER JOIN 室表 s ON h.S_ID = s.S_ID "
                  "WHERE s.结束日期 IS NOT NULL OR (h.面积 IS NULL AND s.建筑面积 IS NOT NULL)"),
            0);
}

TEST(DemoData, DatesRelativeToTheLoadingDay) {
  const QDate day(2025, 2, 27);
  EXPECT_EQ(demo::withDates("VALUES ('{today}', '{today+2}', '{today-58}', '{todays}')", day),
            "VALUES ('2025-02-27 00:00:00', '2025-03-01 00:00:00', '2024-12-31 00:00:00', '{todays}')");
  // Months counted in calendar months: across a year's end, and from the
  // last day of a long month into a short one.
  EXPECT_EQ(demo::withDates("('{month}', '{month-1}', '{month-2}', '{month+11}')", QDate(2025, 2, 28)),
            "('202502', '202501', '202412', '202601')");
  EXPECT_EQ(demo::withDates("('{month-1}', '{month-2}')", QDate(2025, 3, 31)), "('202502', '202501')");
}

TEST(DemoData, AContractTemplateWithEveryPlaceholderIsReadyOnFirstStart) {
  const QString tpl = settings::dataPath("合同模板.docx");
  const QString ini = settings::dataPath("合同打印.INI");
  QFile::remove(tpl);
  QFile::remove(ini);
  demo::installFiles();
  EXPECT_EQ(textfile::readLines(ini), QStringList{tpl});
  office::DocxTemplate doc;
  QString error;
  ASSERT_TRUE(doc.open(tpl, &error)) << error.toStdString();
  const QString text = doc.bodyText();
  for (const char* name : {"合同编号", "客户名称", "坐落", "租赁面积", "合同金额", "主要条款", "合同起始日期", "合同终止日期"})
    EXPECT_TRUE(text.contains("{" + QString::fromUtf8(name) + "}")) << name;
  EXPECT_TRUE(text.contains("{大写：合同金额}"));

  // A later start keeps what the user has chosen or changed.
  ASSERT_TRUE(textfile::writeText(ini, "/srv/我的模板.docx\n"));
  QFile::remove(tpl);
  {
    QFile f(tpl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("changed by the user");
  }
  demo::installFiles();
  EXPECT_EQ(textfile::readText(ini), QString("/srv/我的模板.docx\n"));
  EXPECT_EQ(textfile::readText(tpl), QString("changed by the user"));
  QFile::remove(tpl);
  QFile::remove(ini);
}
