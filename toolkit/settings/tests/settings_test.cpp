/*
 * Runs the settings store, the text and INI file helpers and the data folder against real files,
 * checking both what is read back and the permission bits left on disk. Paths come from
 * settings::dataPath or from a QTemporaryDir. Tests that need their own data folder or store point
 * QL_DATA_DIR or QL_SETTINGS_FILE at it and put the saved value back as their last step, since the
 * environment is shared by the whole process. Helpers that narrow an existing file and helpers
 * that leave its mode alone are tested side by side.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "toolkit/settings/settings.h"

TEST(Settings, StoreReadsWhatWasWrittenAndFallsBack) {
  // Needs a store without a DBConfig section, so nothing may write one to the same store before
  // this test.
  EXPECT_FALSE(settings::hasSection("DBConfig"));
  EXPECT_EQ(settings::get("DBConfig", "Svr", "none"), "none");
  settings::set("DBConfig", "Svr", "db.local");
  EXPECT_TRUE(settings::hasSection("DBConfig"));
  EXPECT_EQ(settings::get("DBConfig", "Svr"), "db.local");
  settings::set("CompanyName", "Name", "晴廊物业");
  EXPECT_EQ(settings::get("CompanyName", "Name"), "晴廊物业");
}

TEST(TextFile, DecodesUtf8AndGbk) {
  const QString path = settings::dataPath("gbk.ini");
  const QString text = "页眉=晴廊商管\n第二行";
  {
    // The inner scope closes the file, which flushes it before readLines opens the same path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(textfile::encodeGbk(text));
  }
  // No encoding is passed in, so the reader has to recognise GBK from the bytes alone.
  EXPECT_EQ(textfile::readLines(path), QStringList({"页眉=晴廊商管", "第二行"}));
  // The closing line break ends the second line; it must not yield an empty third one.
  ASSERT_TRUE(textfile::writeText(path, "甲\r\n乙\r\n"));
  EXPECT_EQ(textfile::readLines(path), QStringList({"甲", "乙"}));
  EXPECT_TRUE(textfile::readLines(settings::dataPath("missing.ini")).isEmpty());
}

TEST(IniFile, ReadsAndWritesKeysBySection) {
  const QString path = settings::dataPath("t.ini");
  // The same key stands in both sections, so a lookup that ignored the section would show up. The
  // spaces in "x = 1" must not end up in the value.
  ASSERT_TRUE(textfile::writeText(path, "[A]\nx = 1\n[B]\nx=2\n"));
  IniFile ini(path);
  EXPECT_EQ(ini.value("A", "x"), "1");
  // Section and key names match without regard to case: "b" and "X" find x under [B].
  EXPECT_EQ(ini.value("b", "X"), "2");
  EXPECT_EQ(ini.value("C", "x", "none"), "none");
  // Three cases in one save: a new key in an existing section, a changed value, and a section that
  // does not exist yet.
  ini.setValue("A", "y", "新");
  ini.setValue("B", "x", "3");
  ini.setValue("C", "z", "4");
  ASSERT_TRUE(ini.save());
  // A second object reads the file afresh, so the checks see what was saved and not what the first
  // one holds in memory.
  IniFile again(path);
  EXPECT_EQ(again.value("A", "y"), "新");
  EXPECT_EQ(again.value("A", "x"), "1");
  EXPECT_EQ(again.value("B", "x"), "3");
  EXPECT_EQ(again.value("C", "z"), "4");
}

namespace {
// The permission bits that matter: owner, group, others (Qt repeats the
// owner's bits as the "user" bits for the file's owner).
QFileDevice::Permissions modeOf(const QString& path) {
  // For a 0600 file that the current user owns, Qt reports 0x6600; clearing the user bits leaves
  // 0x6000, which equals kOwnerOnlyFile.
  return QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}
// Mode 0600. Folders add ExeOwner, because a folder cannot be entered without it.
constexpr auto kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}  // namespace

TEST(DataFolder, IsCreatedForTheUserOnly) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QByteArray saved = qgetenv("QL_DATA_DIR");
  // Two levels are missing, so dataDir() has to create the parent as well.
  const QString dir = root.path() + "/deep/data";
  qputenv("QL_DATA_DIR", dir.toLocal8Bit());
  EXPECT_EQ(settings::dataDir(), dir);
  EXPECT_EQ(modeOf(dir), kOwnerOnlyFile | QFileDevice::ExeOwner);
  // An existing folder is left as it is.
  const QString shared = root.path() + "/shared";
  // Mode 0750: the group rights are what a wrongly applied narrowing would remove.
  ASSERT_TRUE(QDir().mkdir(shared, kOwnerOnlyFile | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup));
  qputenv("QL_DATA_DIR", shared.toLocal8Bit());
  // Called only for its effect on the folder.
  settings::dataDir();
  EXPECT_EQ(modeOf(shared), kOwnerOnlyFile | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
  qputenv("QL_DATA_DIR", saved);
}

TEST(DataFolder, PrivateFilesAreTheUsersOnly) {
  const QString path = settings::dataPath("private.Log");
  // A file left by an earlier run would bring its old mode and lines along, and the first open
  // below has to create it.
  QFile::remove(path);
  {
    QFile f(path);
    ASSERT_TRUE(settings::openPrivateFile(f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text));
    f.write("第一行\n");
  }
  EXPECT_EQ(modeOf(path), kOwnerOnlyFile);
  {
    // The second open finds the file in place and must append to it, not start it again.
    QFile f(path);
    ASSERT_TRUE(settings::openPrivateFile(f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text));
    f.write("第二行\n");
  }
  EXPECT_EQ(textfile::readLines(path), QStringList({"第一行", "第二行"}));
  // An existing file keeps the permissions it has.
  const QString other = settings::dataPath("shared.txt");
  {
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Mode 0644, wider than openPrivateFile gives a file it creates.
  const auto readable = kOwnerOnlyFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(other, readable));
  QFile f(other);
  ASSERT_TRUE(settings::openPrivateFile(f, QIODevice::WriteOnly | QIODevice::Append));
  EXPECT_EQ(modeOf(other), readable);
}

TEST(Settings, EveryWriteLeavesTheStoreTheUsersOnlyAndItsFolderAsItWas) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QByteArray saved = qgetenv("QL_SETTINGS_FILE");
  // Modes 0644 for the store and 0755 for its folder.
  const auto readable = kOwnerOnlyFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const auto folderMode = kOwnerOnlyFile | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;

  // A new store in an existing folder that others may list.
  const QString folder = root.path() + "/config";
  ASSERT_TRUE(QDir().mkdir(folder, folderMode));
  const QString store = folder + "/晴廊平台2011.conf";
  qputenv("QL_SETTINGS_FILE", store.toLocal8Bit());
  settings::set("DBConfig", "PWD", "秘密");
  EXPECT_EQ(modeOf(store), kOwnerOnlyFile);
  EXPECT_EQ(modeOf(folder), folderMode);
  EXPECT_EQ(settings::get("DBConfig", "PWD"), "秘密");

  // A store made readable by others is narrowed by the next write.
  ASSERT_TRUE(QFile::setPermissions(store, readable));
  // Writes to another section, so the password checked below also shows that a rewrite keeps the
  // other entries.
  settings::set("税控钥匙", "保护密钥", "a2V5");
  EXPECT_EQ(modeOf(store), kOwnerOnlyFile);
  EXPECT_EQ(modeOf(folder), folderMode);
  EXPECT_EQ(settings::get("DBConfig", "PWD"), "秘密");

  // A folder the write has to create is the user's only.
  const QString deep = root.path() + "/new/config/晴廊平台2011.conf";
  qputenv("QL_SETTINGS_FILE", deep.toLocal8Bit());
  settings::set("DBConfig", "UID", "sa");
  EXPECT_EQ(modeOf(deep), kOwnerOnlyFile);
  // One shared bit is enough to fail this. It looks at the direct parent, new/config.
  EXPECT_FALSE(modeOf(QFileInfo(deep).absolutePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                         QFileDevice::ExeGroup | QFileDevice::ExeOther));
  qputenv("QL_SETTINGS_FILE", saved);
}

TEST(Settings, AWiderStoreIsNarrowedAtStartUpAndAMissingOneIsLeftMissing) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QByteArray saved = qgetenv("QL_SETTINGS_FILE");
  const QString store = root.filePath("store.conf");
  qputenv("QL_SETTINGS_FILE", store.toLocal8Bit());
  // A missing store counts as success and must not be created by the call.
  EXPECT_TRUE(settings::protectStore());
  EXPECT_FALSE(QFile::exists(store));
  {
    QFile f(store);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DBConfig]\nPWD=x\n");
  }
  // Modes before and after: 0644 and 0622 become 0600, 0600 stays, and 0440 becomes 0400. Group
  // and other bits go, while the owner's bits are neither added nor removed.
  const struct {
    QFileDevice::Permissions before, after;
  } cases[] = {
      {kOwnerOnlyFile | QFileDevice::ReadGroup | QFileDevice::ReadOther, kOwnerOnlyFile},
      {kOwnerOnlyFile | QFileDevice::WriteGroup | QFileDevice::WriteOther, kOwnerOnlyFile},
      {kOwnerOnlyFile, kOwnerOnlyFile},
      {QFileDevice::ReadOwner | QFileDevice::ReadGroup, QFileDevice::ReadOwner},  // no write right is added
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(QFile::setPermissions(store, c.before));
    EXPECT_TRUE(settings::protectStore());
    EXPECT_EQ(modeOf(store), c.after) << int(c.before);
  }
  // The last case left the store at 0400; this gives the owner the write right back.
  QFile::setPermissions(store, kOwnerOnlyFile);
  EXPECT_EQ(settings::get("DBConfig", "PWD"), "x");
  qputenv("QL_SETTINGS_FILE", saved);
}

TEST(TextFile, EveryFileWrittenIsTheUsersOnly) {
  const QString fresh = settings::dataPath("合同打印.INI");
  QFile::remove(fresh);
  ASSERT_TRUE(textfile::writeText(fresh, "模板.docx\n"));
  EXPECT_EQ(modeOf(fresh), kOwnerOnlyFile);
  // An older file that others could read is rewritten for the user only.
  const QString old = settings::dataPath("报表编号.INI");
  ASSERT_TRUE(textfile::writeText(old, "1\n"));
  ASSERT_TRUE(QFile::setPermissions(old, kOwnerOnlyFile | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // Unlike openPrivateFile, which keeps an existing file's mode, writeBytes narrows it.
  ASSERT_TRUE(textfile::writeBytes(old, "2\r\n"));
  EXPECT_EQ(modeOf(old), kOwnerOnlyFile);
  EXPECT_EQ(textfile::readLines(old), QStringList{"2"});
  IniFile ini(old);
  ini.setValue("A", "x", "1");
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(modeOf(old), kOwnerOnlyFile);
  // A file that cannot be written says why.
  QString why;
  // The parent folders do not exist, and writeBytes reports that instead of creating them.
  EXPECT_FALSE(textfile::writeBytes(settings::dataPath("no/such/folder/x.ini"), "x", &why));
  EXPECT_FALSE(why.isEmpty());
}

TEST(DataFolder, ASubfolderIsCreatedForTheUserOnly) {
  // Starts without the folder, so that the next call has to create it.
  QDir(settings::dataPath("Temp")).removeRecursively();
  const QString temp = settings::dataSubfolder("Temp");
  EXPECT_EQ(temp, settings::dataPath("Temp"));
  EXPECT_EQ(modeOf(temp), kOwnerOnlyFile | QFileDevice::ExeOwner);
  EXPECT_EQ(settings::dataSubfolder("Temp"), temp);  // there already
  // With the parent missing too, the result is an empty string and not a path.
  EXPECT_EQ(settings::dataSubfolder("no/such"), QString());
}
