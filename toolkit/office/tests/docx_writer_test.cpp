#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

  // A folder where the file should go: it stays as it was, and nothing new
  // is left beside it.
  QDir(dir.path()).mkpath(QStringLiteral("folder.docx/inside"));
  error.clear();
  EXPECT_FALSE(writeDocx(dir.filePath(QStringLiteral("folder.docx")), docxParagraphs({"x"}), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.docx"))).isDir());
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("folder.docx"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("inside")});
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});

  // Names up to the longest a folder takes (255 bytes): the working copies
  // the writer makes beside the file are named longer, so near the limit the
  // write fails at one step or another. Whichever step fails, the existing
  // file keeps its bytes and no working copy is left; a write that succeeds
  // leaves only the new document.
  for (int length = 230; length <= 255; ++length) {
    SCOPED_TRACE(length);
    QTemporaryDir folder;
    const QString name = QString(length - 5, u'a') + QStringLiteral(".docx");
    const QString old = folder.filePath(name);
    {
      QFile f(old);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.errorString().toStdString();
      f.write("old bytes");
    }
    error.clear();
    const bool written = writeDocx(old, docxParagraphs({"new"}), &error);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    if (written) {
      DocxTemplate doc;
      ASSERT_TRUE(doc.open(old, &error)) << error.toStdString();
      EXPECT_EQ(doc.bodyText(), QStringLiteral("new"));
    } else {
      EXPECT_FALSE(error.isEmpty());
      QFile f(old);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), QByteArray("old bytes"));
    }
    // A name too long for any working copy beside it cannot be written.
    if (length > 250) {
      EXPECT_FALSE(written);
    }
  }
}
