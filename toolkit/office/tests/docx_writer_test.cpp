#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "toolkit/office/docx_template.h"
#include "toolkit/office/docx_writer.h"

using namespace office;

TEST(DocxWriter, WrittenDocumentOpensWithItsParagraphs) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("模板.docx"));
  const QStringList paragraphs = {QStringLiteral("租赁合同 <{合同编号}> & \"附件\""), QString(),
                                  QStringLiteral("  前后空格  ")};
  QString error;
  ASSERT_TRUE(writeDocx(path, docxParagraphs(paragraphs), &error)) << error.toStdString();
  DocxTemplate doc;
  ASSERT_TRUE(doc.open(path, &error)) << error.toStdString();
  EXPECT_EQ(doc.bodyText(), paragraphs.join('\n'));
  EXPECT_EQ(doc.replace({{QStringLiteral("{合同编号}"), QStringLiteral("HT-1")}}), 1);
  EXPECT_EQ(doc.bodyText().section('\n', 0, 0), QStringLiteral("租赁合同 <HT-1> & \"附件\""));
  // Only the document itself is left in the folder: no temporary file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("模板.docx")});
}

TEST(DocxWriter, FailureLeavesTheOldFileAndNoNewOne) {
  QTemporaryDir dir;
  QString error;
  EXPECT_FALSE(writeDocx(dir.filePath(QStringLiteral("no/such/folder/a.docx")), docxParagraphs({"x"}), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no/such/folder/a.docx"))));

  // A read-only folder: the existing file keeps its bytes.
  QDir(dir.path()).mkdir(QStringLiteral("ro"));
  const QString old = dir.filePath(QStringLiteral("ro/a.docx"));
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old bytes");
  }
  QFile::setPermissions(dir.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFile(dir.filePath(QStringLiteral("ro/probe"))).open(QIODevice::WriteOnly)) GTEST_SKIP() << "running as root";
  error.clear();
  EXPECT_FALSE(writeDocx(old, docxParagraphs({"new"}), &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(old);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old bytes"));
  QFile::setPermissions(dir.filePath(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
