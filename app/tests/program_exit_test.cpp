// The program ends as it should: a user who logs in and leaves through the
// menu gets exit status 0, and the embedded database is left checkpointed
// (no write-ahead log waiting for the next start).
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramExit, LoggingInAndLeavingThroughTheMenuEndsWithStatusZero) {
  if (qEnvironmentVariableIsSet("QL_TEST_PG")) GTEST_SKIP() << "the embedded database is SQLite";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QL_DATA_DIR", home.path() + "/data");
  env.insert("QL_SETTINGS_FILE", home.path() + "/settings.conf");
  env.remove("QL_EXIT_WHEN_SHOWN");
  QProcess program;
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QCoreApplication::applicationDirPath() + "/ql_exit_probe", {});
  ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
  ASSERT_TRUE(program.waitForFinished(120000)) << "the program did not end";
  const std::string output = program.readAll().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "crashed at exit:\n" << output;
  EXPECT_EQ(program.exitCode(), 0) << output;

  const QString database = home.path() + "/data/qinglang.db";
  EXPECT_TRUE(QFileInfo::exists(database)) << "the first login creates the embedded database";
  const QFileInfo wal(database + "-wal");
  EXPECT_TRUE(!wal.exists() || wal.size() == 0) << "the write-ahead log was left with " << wal.size() << " bytes";
}
