// Files attached to a contract: added whole or not at all, listed by name,
// deleted, and only
// while the contract is still being prepared, checked again when writing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include <unistd.h>

#include "tests/support/books_check.h"
#include "contracts/contract_attachments.h"
#include "contracts/tests/contract_fixture.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/settings/settings.h"

using namespace contracts;
using namespace contract_fixture;

namespace {

class ContractAttachments : public ContractFixture {
 protected:
  void SetUp() override {
    ContractFixture::SetUp();
    QDir(settings::dataPath("Temp")).removeRecursively();
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QStringList names(qint64 contract) {
    QStringList out;
    for (const 合同附件& a : 读取附件列表(t.db(), contract)) out << a.名称 + "/" + a.类别;
    return out;
  }
  static QStringList tempFiles() {
    return QDir(settings::dataPath("Temp")).entryList(QDir::Files);
  }

  QTemporaryDir dir;
};

TEST_F(ContractAttachments, AddListOpenDelete) {
  const qint64 id = contract("H01", 未提交, {室A101});
  const qint64 other = contract("H02", 未提交, {室A102});
  const QByteArray scan("%PDF-1.4 scanned pages\x00\x01\x02", 27);
  const 附件操作结果 a = 添加附件(t.db(), id, file("扫描件.pdf", scan));
  ASSERT_EQ(a.结果, 附件操作结果::完成);
  const 附件操作结果 b = 添加附件(t.db(), id, file("平面图.dwg", "drawing"));
  ASSERT_EQ(b.结果, 附件操作结果::完成);
  ASSERT_EQ(添加附件(t.db(), other, file("其他.txt", "other")).结果, 附件操作结果::完成);
  EXPECT_EQ(names(id), QStringList({"扫描件.pdf/文件", "平面图.dwg/文件"}));
  // The file is stored whole, its zero bytes included; reading the list
  // writes nothing to disk.
  EXPECT_EQ(t.db().scalar("SELECT 附件 FROM 合同信息附件 WHERE ID = ?", {a.ID}).toByteArray(), scan);
  EXPECT_TRUE(tempFiles().isEmpty());

  ASSERT_EQ(删除附件(t.db(), id, a.ID).结果, 附件操作结果::完成);
  EXPECT_EQ(names(id), QStringList{"平面图.dwg/文件"});
  // An attachment of another contract is not deleted through this one.
  const qint64 otherAttachment = 读取附件列表(t.db(), other).front().ID;
  EXPECT_EQ(删除附件(t.db(), id, otherAttachment).结果, 附件操作结果::附件不存在);
  EXPECT_EQ(names(other), QStringList{"其他.txt/文件"});
}

TEST_F(ContractAttachments, AnUnreadableFileInsertsNothing) {
  const qint64 id = contract("H01", 未提交, {室A101});
  const 附件操作结果 missing = 添加附件(t.db(), id, dir.filePath("不存在.pdf"));
  EXPECT_EQ(missing.结果, 附件操作结果::文件不可读);
  EXPECT_TRUE(missing.说明.contains("不存在.pdf"));
  const 附件操作结果 folder = 添加附件(t.db(), id, dir.path());
  EXPECT_EQ(folder.结果, 附件操作结果::文件不可读);
  if (::geteuid() != 0) {  // root reads files whatever their permissions
    const QString locked = file("锁定.pdf", "secret");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    EXPECT_EQ(添加附件(t.db(), id, locked).结果, 附件操作结果::文件不可读);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件"), 0);
}

TEST_F(ContractAttachments, PicturesCarryTheirBytesForTheirTiles) {
  const qint64 id = contract("H01", 未提交, {室A101});
  t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '门面.png', ?, '图片')",
              {id, QByteArray("PNGDATA")});
  t.db().exec("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, '合同.pdf', ?, '文件')",
              {id, QByteArray("PDFDATA")});
  const auto rows = 读取附件列表(t.db(), id);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].图片, QByteArray("PNGDATA"));
  EXPECT_TRUE(rows[1].图片.isEmpty());
}

TEST(ContractAttachmentNames, FileNameIsThePartAfterTheLastSeparator) {
  EXPECT_EQ(文件名("C:\\合同\\扫描件.pdf"), QString("扫描件.pdf"));
  EXPECT_EQ(文件名("/home/张明/合同/扫描件.pdf"), QString("扫描件.pdf"));
  EXPECT_EQ(文件名("扫描件.pdf"), QString("扫描件.pdf"));
}

// Adding and deleting are offered while the contract is being prepared;
// when another workstation has submitted, terminated or voided it since,
// nothing is written.
TEST_F(ContractAttachments, WritesOnlyWhileTheContractIsStillBeingPrepared) {
  struct Case { const char* what; const char* change; };
  const Case cases[] = {
      {"submitted", "UPDATE 合同信息 SET 合同状态 = '审批中', 提交日期 = '2026-01-05 00:00:00' WHERE ID = ?"},
      {"terminated", "UPDATE 合同信息 SET 合同中止日期 = '2026-01-05 00:00:00' WHERE ID = ?"},
      {"voided", "UPDATE 合同信息 SET 作废日期 = '2026-01-05 00:00:00' WHERE ID = ?"},
      {"deleted", "DELETE FROM 合同信息 WHERE ID = ?"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 id = contract(QString("H%1").arg(++n), 未提交, {室A101});
    const 附件操作结果 kept = 添加附件(t.db(), id, file("意向书.pdf", "intent"));
    ASSERT_EQ(kept.结果, 附件操作结果::完成);
    EXPECT_TRUE(附件可修改(t.db(), id));
    // The other workstation moves the contract on.
    Database second = t.openSecond();
    second.exec(c.change, {id});
    EXPECT_FALSE(附件可修改(t.db(), id));
    EXPECT_EQ(添加附件(t.db(), id, file("补充.pdf", "more")).结果, 附件操作结果::合同状态已变);
    EXPECT_EQ(删除附件(t.db(), id, kept.ID).结果, 附件操作结果::合同状态已变);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), 1);
  }
  EXPECT_BOOKS_BALANCE(t.db());
}

// Two workstations at once: one keeps adding files while the other submits
// the contract. Every add reported done is stored, none is stored after the
// submission refused one, and the refusals come only after it.
TEST_F(ContractAttachments, AddsRacingASubmissionKeepTheirWord) {
  const qint64 id = contract("H01", 未提交, {室A101});
  const QString path = file("页.pdf", "page");
  const ConnectionSpec target = t.connection();
  std::atomic<bool> failed{false};
  std::atomic<int> done{0};
  std::vector<附件操作结果::种类> results;
  std::thread adder([&] {
    QString error;
    Database db = Database::open(target, &error);
    try {
      // On until a few adds after the first refusal.
      int refused = 0;
      for (int i = 0; i < 5000 && refused < 5; ++i) {
        results.push_back(添加附件(db, id, path).结果);
        if (results.back() == 附件操作结果::完成) ++done;
        else ++refused;
        // A clerk's pace leaves the other workstation its turn at the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    } catch (...) {
      failed = true;
      done = 1000;
    }
    db.close();
  });
  std::thread submitter([&] {
    while (done.load() < 5) std::this_thread::yield();
    QString error;
    Database db = Database::open(target, &error);
    try {
      db.exec("UPDATE 合同信息 SET 合同状态 = '审批中', 提交日期 = '2026-01-05 00:00:00' WHERE ID = ?", {id});
    } catch (...) {
      failed = true;
    }
    db.close();
  });
  adder.join();
  submitter.join();
  ASSERT_FALSE(failed.load()) << "a statement failed under contention";
  const auto firstRefusal = std::find(results.begin(), results.end(), 附件操作结果::合同状态已变);
  ASSERT_NE(firstRefusal, results.end());
  EXPECT_EQ(std::count(firstRefusal, results.end(), 附件操作结果::完成), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM 合同信息附件 WHERE 合同ID = ?", {id}), done.load());
  EXPECT_GE(done.load(), 5);
}

}  // namespace
