/*
 * Moves attachment bytes between files, one blob column and temporary copies, and checks what is
 * stored, written or reported at each step. addRow inserts a row and returns its ID, and field
 * turns that ID into the descriptor taken by the functions under test. Tests then compare the
 * result through stored, which reads the database, or readFile, which reads the disk. Expected
 * message boxes are queued in a MsgBoxScript before the call that shows them. The Temp folder lies
 * outside the fixture's own directory, so tests compare its listing before and after a call and do
 * not assume it is empty.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/attachments.h"
#include "tests/support/msgbox_script.h"
#include "tests/support/test_database.h"
#include "toolkit/settings/settings.h"

namespace {

// The lambda runs once, on the first call; later fixtures get a reference to the same static
// schema, which outlives them.
const Schema& attachmentSchema() {
  static Schema s = [] {
    Schema schema;
    schema.table("测试附件").identity("ID").text("名称", 100).blob("附件");
    return schema;
  }();
  return s;
}

// The seed fixes the sequence, so a failing size can be repeated with the same bytes. The buffer
// starts uninitialised and the loop must fill each position; values run from 0 to 255, so zero
// bytes and non-text bytes can occur.
QByteArray someBytes(qsizetype n, quint32 seed) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator gen(seed);
  for (qsizetype i = 0; i < n; ++i) b[i] = char(gen.bounded(256));
  return b;
}

// The ASSERT macros need a void function and leave only this helper: after a failure here the
// calling test still runs on. Opening with WriteOnly empties an existing file, and the QFile
// destructor closes it, so the bytes can be read once this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The marker keeps a file that cannot be opened apart from an empty one in a failed comparison.
QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
  return f.readAll();
}

// GoogleTest builds a new fixture for each test, so rows and files in dir_ do not carry over from
// one test to the next.
class AttachmentTest : public ::testing::Test {
 protected:
  AttachmentTest() : tdb_(attachmentSchema()), db(tdb_.db()) {}

  // The default is a null that still has the byte-array type, so a row added without a value holds
  // NULL in 附件, not an empty blob.
  qint64 addRow(const QString& name, const QVariant& value = QVariant(QMetaType::fromType<QByteArray>())) {
    return db.insert("INSERT INTO 测试附件 (名称, 附件) VALUES (?, ?)", {name, value});
  }
  二进制字段 field(qint64 id) const { return {"测试附件", "ID", id, "附件"}; }
  // The stored value, or "<null>".
  QByteArray stored(qint64 id) {
    // The marker stands for a read that returned false, which happens for a null value and also
    // for an ID without a row.
    QByteArray b;
    return 读取二进制字段(db, field(id), b) ? b : QByteArray("<null>");
  }

  // tdb_ must stay declared before db: members are initialised in this order, and db is a
  // reference obtained from tdb_.
  TestDatabase tdb_;
  Database& db;
  QTemporaryDir dir_;
};

}  // namespace

TEST_F(AttachmentTest, RoundTripKeepsEveryByte) {
  // The sizes lie on both sides of the eight-byte limit for writing out, and on and off multiples
  // of 2048: 4096 is exactly two such pieces, while 5000 is two and 904 bytes more.
  for (qsizetype size : {qsizetype(1), qsizetype(5), qsizetype(7), qsizetype(8), qsizetype(2048),
                         qsizetype(4096), qsizetype(5000), qsizetype(10 * 1024 * 1024)}) {
    const QByteArray bytes = someBytes(size, quint32(size));
    const QString source = dir_.filePath(QString("in_%1.bin").arg(size));
    writeFile(source, bytes);
    const qint64 id = addRow("文件.bin");
    MsgBoxScript boxes;
    ASSERT_TRUE(保存文件到二进制字段(db, field(id), source)) << size;
    // Starting with old content shows that a read replaces the buffer; appending to it would fail
    // the comparison.
    QByteArray read = "earlier";
    ASSERT_TRUE(读取二进制字段(db, field(id), read)) << size;
    // Comparing inside EXPECT_TRUE keeps a failure from printing up to ten megabytes of data.
    EXPECT_TRUE(read == bytes) << "read back, size " << size << " got " << read.size();
    const QString target = dir_.filePath(QString("out_%1.bin").arg(size));
    if (size <= 7) {
      // Seven bytes or fewer are read back but never written out.
      EXPECT_FALSE(二进制字段存为文件(db, field(id), target)) << size;
      EXPECT_FALSE(QFile::exists(target)) << size;
      continue;
    }
    ASSERT_TRUE(二进制字段存为文件(db, field(id), target)) << size;
    EXPECT_TRUE(readFile(target) == bytes) << "written out, size " << size;
  }
}

TEST_F(AttachmentTest, AValueBeyondWhatASixteenBitPieceCountReachesIsReadWhole) {
  // 32,769 pieces of 2048 bytes: one byte more than a 16-bit piece counter
  // could fetch.
  QByteArray bytes(qsizetype(32769) * 2048, 'a');
  // The first and last bytes differ from the filler, so a lost or shifted end shows up even though
  // the rest is uniform. The whole value is 32,769 * 2048 = 67,110,912 bytes.
  bytes[0] = 'F';
  bytes[bytes.size() - 1] = 'L';
  const qint64 id = addRow("大文件.bin", bytes);
  QByteArray read;
  ASSERT_TRUE(读取二进制字段(db, field(id), read));
  EXPECT_EQ(read.size(), bytes.size());
  EXPECT_TRUE(read == bytes);
}

TEST_F(AttachmentTest, SevenBytesAreNotWrittenOutEightAre) {
  MsgBoxScript boxes;
  const qint64 seven = addRow("七.bin", QByteArray("1234567"));
  const qint64 eight = addRow("八.bin", QByteArray("12345678"));
  const QString target = dir_.filePath("out.bin");
  // The seven-byte value must be tried first: both calls share the target, and the eight-byte one
  // creates it.
  EXPECT_FALSE(二进制字段存为文件(db, field(seven), target));
  EXPECT_FALSE(QFile::exists(target));
  ASSERT_TRUE(二进制字段存为文件(db, field(eight), target));
  EXPECT_EQ(readFile(target), QByteArray("12345678"));
  // The temporary copy of a short value is not left behind either.
  const QString temp = QFileInfo(settings::dataPath("Temp")).absoluteFilePath();
  // Temp may already hold copies from other tests, so the listing itself is the baseline.
  const QStringList before = QDir(temp).entryList(QDir::Files);
  EXPECT_TRUE(二进制字段存为临时文件(db, field(seven), "七.bin").isEmpty());
  EXPECT_EQ(QDir(temp).entryList(QDir::Files), before);
  EXPECT_TRUE(boxes.done());
}

TEST_F(AttachmentTest, EmptyFileLeavesTheValueAsItWas) {
  const QString empty = dir_.filePath("empty.bin");
  writeFile(empty, {});
  MsgBoxScript boxes;
  const qint64 fresh = addRow("空.bin");
  // Storing an empty file counts as success but writes nothing: the column stays null, so the read
  // that follows returns false.
  EXPECT_TRUE(保存文件到二进制字段(db, field(fresh), empty));
  QByteArray untouched = "as it was";
  EXPECT_FALSE(读取二进制字段(db, field(fresh), untouched));
  // A read that returns false must leave the caller's buffer alone.
  EXPECT_EQ(untouched, "as it was");
  EXPECT_FALSE(二进制字段存为文件(db, field(fresh), dir_.filePath("never.bin")));
  EXPECT_FALSE(QFile::exists(dir_.filePath("never.bin")));

  const qint64 filled = addRow("旧.bin", QByteArray("old value"));
  EXPECT_TRUE(保存文件到二进制字段(db, field(filled), empty));
  EXPECT_EQ(stored(filled), "old value");
}

TEST_F(AttachmentTest, FailedReadStoresNothingAndKeepsTheEarlierValue) {
  const qint64 id = addRow("合同.pdf", QByteArray("earlier bytes"));
  const QString missing = dir_.filePath("no such file.pdf");
  {
    MsgBoxScript boxes;
    boxes.expect("文件不存在：" + missing, vbOK, "写图像数据出错!");
    EXPECT_FALSE(保存文件到二进制字段(db, field(id), missing));
    // A fatal check, because the next line indexes the first recorded call.
    ASSERT_TRUE(boxes.done());
    EXPECT_EQ(boxes.calls()[0].icon(), vbInformation);
  }
  // The earlier bytes survive only if the file is read successfully before the row is touched.
  EXPECT_EQ(stored(id), "earlier bytes");
  {
    // A folder cannot be read as a file.
    MsgBoxScript boxes;
    boxes.expect("不是文件：" + dir_.path(), vbOK, "写图像数据出错!");
    EXPECT_FALSE(保存文件到二进制字段(db, field(id), dir_.path()));
    EXPECT_TRUE(boxes.done());
  }
  EXPECT_EQ(stored(id), "earlier bytes");
}

// No row is added here, so ID 4711 matches nothing. Storing must then report the missing record
// and return false, although the source file itself is readable.
TEST_F(AttachmentTest, MissingRowIsReportedNotIgnored) {
  const QString source = dir_.filePath("a.bin");
  writeFile(source, "12345");
  MsgBoxScript boxes;
  boxes.expect("要保存附件的记录不存在", vbOK, "写图像数据出错!");
  EXPECT_FALSE(保存文件到二进制字段(db, field(4711), source));
  EXPECT_TRUE(boxes.done());
  QByteArray b = "kept";
  EXPECT_FALSE(读取二进制字段(db, field(4711), b));
  EXPECT_EQ(b, "kept");
  EXPECT_FALSE(二进制字段存为文件(db, field(4711), dir_.filePath("x.bin")));
}

TEST_F(AttachmentTest, StoringRunsInsideTheCallersTransaction) {
  const QString source = dir_.filePath("a.bin");
  writeFile(source, "12345");
  const qint64 id = addRow("a.bin", QByteArray("before"));
  MsgBoxScript boxes;
  {
    // Leaving the scope without commit undoes the change. The value goes from "before" to "12345"
    // inside the block and back to "before" after it, which would fail if the storing function
    // committed by itself.
    Transaction t(db);
    ASSERT_TRUE(保存文件到二进制字段(db, field(id), source));
    EXPECT_EQ(stored(id), "12345");
  }  // rolled back
  EXPECT_EQ(stored(id), "before");
  {
    Transaction t(db);
    ASSERT_TRUE(保存文件到二进制字段(db, field(id), source));
    t.commit();
  }
  EXPECT_EQ(stored(id), "12345");
}

TEST_F(AttachmentTest, WritingOutReplacesAnOlderFileAndReportsBadPaths) {
  const qint64 id = addRow("a.bin", QByteArray("12345678"));
  const QString target = dir_.filePath("out.bin");
  // The old file has 24 characters and the new value 8, so without truncation 16 old characters
  // would remain at the end.
  writeFile(target, "a much longer older file");
  MsgBoxScript boxes;
  ASSERT_TRUE(二进制字段存为文件(db, field(id), target));
  EXPECT_EQ(readFile(target), "12345678");

  const QString bad = dir_.filePath("no/such/folder/out.bin");
  // The message ends in system text that varies, so it cannot be queued word for word; it is
  // recorded and its start checked below.
  boxes.allowUnexpected();
  EXPECT_FALSE(二进制字段存为文件(db, field(id), bad));
  EXPECT_FALSE(QFile::exists(bad));
  // The text carries the system's description after the path.
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("无法创建文件：" + bad)) << boxes.calls()[0].text.toStdString();
  EXPECT_EQ(boxes.calls()[0].title, "下载文件出错!");
  EXPECT_EQ(boxes.calls()[0].icon(), vbCritical);
}

// The plain form: the description alone, an OK button, no icon and the
// program's own title, for a path that cannot be written and for a
// temporary folder that cannot be made; nothing is written either way.
TEST_F(AttachmentTest, ThePlainFormShowsTheDescriptionAlone) {
  const qint64 id = addRow("a.bin", QByteArray("12345678"));
  // Applied to both failures, so the unwritable path and the unusable folder must show the same
  // bare form.
  auto plain = [](const MsgBoxCall& call) {
    EXPECT_EQ(call.buttonSet(), vbOKOnly);
    EXPECT_EQ(call.icon(), 0);
    EXPECT_EQ(call.title, msgbox::applicationTitle());
  };
  MsgBoxScript boxes;
  boxes.allowUnexpected();
  const QString bad = dir_.filePath("no/such/folder/out.bin");
  EXPECT_FALSE(二进制字段存为文件(db, field(id), bad, 写出失败提示::仅说明));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(boxes.calls()[0].text.startsWith("无法创建文件：" + bad));
  plain(boxes.calls()[0]);

  // A file where the temporary folder should be: the folder cannot be made.
  const QString temp = settings::dataPath("Temp");
  // The folder has to go before a file can take its name. Copies left there by other tests go with
  // it.
  QDir(temp).removeRecursively();
  writeFile(temp, "not a folder");
  EXPECT_EQ(二进制字段存为临时文件(db, field(id), "a.bin", 写出失败提示::仅说明), "");
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].text, "无法在临时文件夹中创建文件：" + temp);
  plain(boxes.calls()[1]);
  // The usual form of the same failure.
  EXPECT_EQ(二进制字段存为临时文件(db, field(id), "a.bin"), "");
  ASSERT_EQ(boxes.calls().size(), 3u);
  EXPECT_EQ(boxes.calls()[2].title, "下载文件出错!");
  EXPECT_EQ(boxes.calls()[2].icon(), vbCritical);
  // Removing the blocking file lets a later call create the Temp folder again.
  QFile::remove(temp);
}

TEST_F(AttachmentTest, SameNamedAttachmentsGetTheirOwnTemporaryFiles) {
  const qint64 a = addRow("合同.pdf", QByteArray("first contract"));
  const qint64 b = addRow("合同.pdf", QByteArray("second contract"));
  MsgBoxScript boxes;
  const QString pathA = 二进制字段存为临时文件(db, field(a), "合同.pdf");
  const QString pathB = 二进制字段存为临时文件(db, field(b), "合同.pdf");
  ASSERT_FALSE(pathA.isEmpty());
  ASSERT_FALSE(pathB.isEmpty());
  EXPECT_NE(pathA, pathB);
  const QString temp = QFileInfo(settings::dataPath("Temp")).absoluteFilePath();
  // What tells the two copies apart sits between the base name and the extension, so the file
  // still starts with 合同_ and still ends in pdf.
  for (const QString& p : {pathA, pathB}) {
    EXPECT_EQ(QFileInfo(p).absolutePath(), temp) << p.toStdString();
    EXPECT_TRUE(QFileInfo(p).fileName().startsWith("合同_")) << p.toStdString();
    EXPECT_EQ(QFileInfo(p).suffix(), "pdf");
  }
  EXPECT_EQ(readFile(pathA), "first contract");
  EXPECT_EQ(readFile(pathB), "second contract");

  // A name with folders in it stays inside Temp.
  const QString sneaky = 附件临时文件(field(a), "../../etc/passwd");
  EXPECT_EQ(QFileInfo(sneaky).absolutePath(), temp);
  // Only a path is computed here and nothing is written. Separators and reserved characters must
  // not lead out of Temp, yet the extension has to survive.
  const QString odd = 附件临时文件(field(a), "..\\a:b?.txt");
  EXPECT_EQ(QFileInfo(odd).absolutePath(), temp);
  EXPECT_EQ(QFileInfo(odd).suffix(), "txt");

  // A null value writes no temporary file.
  const qint64 none = addRow("空.pdf");
  const int before = int(QDir(temp).entryList(QDir::Files).size());
  EXPECT_EQ(二进制字段存为临时文件(db, field(none), "空.pdf"), "");
  EXPECT_EQ(int(QDir(temp).entryList(QDir::Files).size()), before);
}

// Every opening writes the attachment's one copy again, in place of a new
// file each time; a value written to the attachment meanwhile replaces it.
TEST_F(AttachmentTest, EachAttachmentKeepsOneCopyThatTheNextOpeningReplaces) {
  const qint64 id = addRow("平面图.png", QByteArray("first drawing"));
  const qint64 other = addRow("平面图.png", QByteArray("another drawing"));
  MsgBoxScript boxes;
  const QDir temp(settings::dataPath("Temp"));
  const QString copy = 二进制字段存为临时文件(db, field(id), "平面图.png");
  ASSERT_FALSE(copy.isEmpty());
  const QStringList once = temp.entryList(QDir::Files);
  EXPECT_EQ(二进制字段存为临时文件(db, field(id), "平面图.png"), copy);
  EXPECT_EQ(temp.entryList(QDir::Files), once);
  EXPECT_EQ(readFile(copy), "first drawing");

  // The attachment stored again from a file: the next opening replaces the
  // copy, and the other attachment of that name keeps its own.
  const QString source = dir_.filePath("平面图.png");
  writeFile(source, "second drawing");
  ASSERT_TRUE(保存文件到二进制字段(db, field(id), source));
  const QString otherCopy = 二进制字段存为临时文件(db, field(other), "平面图.png");
  EXPECT_EQ(二进制字段存为临时文件(db, field(id), "平面图.png"), copy);
  EXPECT_EQ(readFile(copy), "second drawing");
  EXPECT_EQ(readFile(otherCopy), "another drawing");
  // once already counts the first copy. Only the first opening of the other attachment adds a
  // file; the repeated openings of id reuse theirs.
  EXPECT_EQ(temp.entryList(QDir::Files).size(), once.size() + 1);

  // A value that is gone leaves no out-of-date copy to be opened.
  db.exec("UPDATE 测试附件 SET 附件 = NULL WHERE ID = ?", {id});
  // An empty result alone is not enough: the copy from the earlier openings is still on disk, and
  // this call has to delete it.
  EXPECT_EQ(二进制字段存为临时文件(db, field(id), "平面图.png"), "");
  EXPECT_FALSE(QFile::exists(copy));
  EXPECT_TRUE(boxes.calls().empty()) << boxes.texts().join(" | ").toStdString();
}

// Identifiers cannot be bound as statement parameters, so they end up in the SQL text and must be
// checked first. The cases cover the table, the key column, an empty value column and a name that
// starts with a digit.
TEST_F(AttachmentTest, TableAndColumnNamesMustBePlainIdentifiers) {
  QByteArray b;
  EXPECT_THROW(读取二进制字段(db, {"测试附件; DROP TABLE 测试附件", "ID", 1, "附件"}, b), std::invalid_argument);
  // A source file that does not exist would give a message and false, so the exception shows that
  // the names are checked before the file is opened.
  EXPECT_THROW(保存文件到二进制字段(db, {"测试附件", "ID = ID OR 1", 1, "附件"}, "x"), std::invalid_argument);
  EXPECT_THROW(二进制字段存为文件(db, {"测试附件", "ID", 1, ""}, "x"), std::invalid_argument);
  EXPECT_THROW(读取二进制字段(db, {"测试附件", "1ID", 1, "附件"}, b), std::invalid_argument);
}
